// Fuzzes the two picture decoders of the workshop with the same bytes, and assembles what decodes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "workshop/VeduvezWorkshopAppearance.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  auto sheet = VeduvezWorkshopAppearance::Decode(bytes);
  if (sheet.Ok()) (void)VeduvezWorkshopAppearance::Assemble(&*sheet.Value)->Portrait();
  auto part = VeduvezWorkshopAppearance::DecodePart(bytes);
  if (part.Ok()) (void)VeduvezWorkshopAppearance::FitPart(*part.Value, 46, 46, 1.3f, 1, true);
  return 0;
}

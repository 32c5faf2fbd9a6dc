// Fuzzes the reading of a work's "person.json": parse, then validate against a fixed key.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/services/JsonRecord.h"
#include "workshop/VeduvezWorkshopLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > VeduvezWorkshopLibrary::RecordLimit) return 0;
  VeduvezWorkshopRecord record;
  record.Format = 0;
  if (!engine::JsonRecord::Read(std::string_view(reinterpret_cast<const char*>(data), size), record)) return 0;
  (void)VeduvezWorkshopLibrary::Validate(&record, "0123456789abcdef0123456789abcdef");
  if (record.Title) (void)VeduvezWorkshopLibrary::Utf16Length(*record.Title);
  return 0;
}

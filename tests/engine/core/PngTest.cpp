/*
 * Encodes a small image to PNG bytes and reads it back, then feeds the decoder damaged bytes and
 * expects a refusal with a message. Sample makes the pixels, while Put32 and Crc patch a header so
 * that its checksum still matches. The damaged inputs start from one good encoding, apart from a
 * three-byte one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Png.h"

using namespace engine;

namespace {

// Each pixel gets its own colour, so swapped rows or columns show up in the comparison; x = 4, y =
// 2 gives 200, 200, 7, 173.
PixelImage Sample() {
  PixelImage img;
  img.width = 5;
  img.height = 3;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      img.rgba.insert(img.rgba.end(), {static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 100),
                                       static_cast<uint8_t>(7), static_cast<uint8_t>(255 - x * 20 - y)});
  return img;
}

uint32_t Crc(const uint8_t* p, size_t n) {
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
  }
  return c ^ 0xffffffffu;
}

// Most significant byte first, as PNG stores its integers: 100000 becomes 00 01 86 A0. The four
// bytes must already exist.
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  v[at] = static_cast<uint8_t>(x >> 24);
  v[at + 1] = static_cast<uint8_t>(x >> 16);
  v[at + 2] = static_cast<uint8_t>(x >> 8);
  v[at + 3] = static_cast<uint8_t>(x);
}

}  // namespace

TEST(Png, RoundTripKeepsPixelsAndRowOrder) {
  PixelImage img = Sample();
  std::vector<uint8_t> bytes;
  std::string err;
  ASSERT_TRUE(EncodePng(img, bytes, &err)) << err;
  PixelImage back;
  ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), back, &err)) << err;
  EXPECT_EQ(back.width, 5);
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(back.rgba, img.rgba);
  // Row 0 is the bottom: the file's first (top) row holds our last row.
  PixelImage wrong = img;
  // 59 bytes no longer match 5 x 3 x 4 = 60.
  wrong.rgba.pop_back();
  EXPECT_FALSE(EncodePng(wrong, bytes, &err));
}

TEST(Png, HostileFilesAreRefusedWithAMessage) {
  std::vector<uint8_t> good;
  ASSERT_TRUE(EncodePng(Sample(), good));
  // IHDR sits right after the 8-byte signature: length, "IHDR", width, height, ...
  ASSERT_EQ(std::memcmp(good.data() + 12, "IHDR", 4), 0);
  size_t idat = 0;
  for (size_t i = 8; i + 8 < good.size(); ++i)
    if (std::memcmp(good.data() + i, "IDAT", 4) == 0) {
      idat = i;
      break;
    }
  ASSERT_GT(idat, 0u);

  std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<uint8_t> huge = good;  // 100000 x 100000 with a correct CRC
  Put32(huge, 16, 100000);
  Put32(huge, 20, 100000);
  // The CRC covers the 4 type bytes and 13 data bytes from offset 12, so it must come after both
  // sizes are patched.
  Put32(huge, 29, Crc(huge.data() + 12, 17));
  std::vector<uint8_t> badCrc = good;
  badCrc[idat + 6] ^= 0x5a;  // a byte of the compressed data, CRC left as it was
  std::vector<uint8_t> notPng = {1, 2, 3};

  struct Case {
    const char* name;
    const std::vector<uint8_t>* bytes;
  } cases[] = {{"truncated", &truncated}, {"oversized header", &huge}, {"bad CRC", &badCrc}, {"not a PNG", &notPng}};
  for (const Case& c : cases) {
    PixelImage out;
    std::string err;
    EXPECT_FALSE(DecodePng(c.bytes->data(), c.bytes->size(), out, &err)) << c.name;
    EXPECT_FALSE(err.empty()) << c.name;
    // A refused file leaves the output image empty.
    EXPECT_EQ(out.width, 0) << c.name;
    EXPECT_TRUE(out.rgba.empty()) << c.name;
  }
  PixelImage out;
  EXPECT_FALSE(DecodePng(nullptr, 0, out));
}

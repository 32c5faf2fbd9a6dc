/*
 * Reads character drawings from PNG bytes, edits them piece by piece and turns them into a
 * character layout. A sheet is one picture that holds the pieces in grid slots; Slot derives each
 * position from the built-in layout returned by Basis(), and cutting, pasting and assembling all
 * go through it. Decode accepts a whole sheet, while DecodePart prepares a loose picture that
 * ReplacePart fits into one slot of a copied sheet. Assemble and Portrait then read the slots
 * back. Where a sheet is passed by pointer, a null or wrongly sized one stands for the default
 * appearance, not for an error.
 */
#include "workshop/VeduvezWorkshopAppearance.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Png.h"

namespace {

using Picture = VeduvezWorkshopPicture;

const char* kSizeWindow = "图片为空或超过 8 MB。";
const char* kUnreadable = "无法读取图片内容。";

bool InWindow(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= VeduvezWorkshopAppearance::MinimumFileBytes &&
         bytes.size() <= VeduvezWorkshopAppearance::MaximumFileBytes;
}

bool HasSignature(const std::vector<uint8_t>& bytes) {
  static const uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

// The first chunk's type follows 8 signature bytes and a 4 byte length, hence offset 12. The 24
// bytes also cover the width at 16 and the height at 20 that the callers read.
bool HeaderFirst(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 24 && bytes[12] == 'I' && bytes[13] == 'H' && bytes[14] == 'D' && bytes[15] == 'R';
}

// Decodes with libpng's own limits set to the side the caller allows.
bool DecodeTo(const std::vector<uint8_t>& bytes, int maxSide, int width, int height, Picture& out) {
  engine::PixelImage image;
  if (!engine::DecodePng(bytes.data(), bytes.size(), image, nullptr, maxSide)) return false;
  if (image.width != width || image.height != height) return false;
  out.Width = image.width;
  out.Height = image.height;
  // Pixels is sized before the raw copy, which relies on Pixel being four bytes in the same order
  // as the decoder's rgba data.
  out.Pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  std::memcpy(out.Pixels.data(), image.rgba.data(), image.rgba.size());
  return true;
}

Picture Blank(const char* name, int width, int height) {
  Picture p;
  p.Name = name;
  p.Width = width;
  p.Height = height;
  p.Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Pixel(0, 0, 0, 0));
  return p;
}

std::vector<Pixel> DefaultPiece(int index) {
  const auto& basis = VeduvezWorkshopAppearance::Basis();
  const VeduvezIntRect r = basis->Pieces[static_cast<size_t>(index)].Rect;
  std::vector<Pixel> pixels = basis->SafePaint(index);
  // Forced to the exact piece size, padded with clear pixels or cut, because PasteSlot silently
  // ignores a buffer of any other length.
  pixels.resize(static_cast<size_t>(r.width) * static_cast<size_t>(r.height), Pixel(0, 0, 0, 0));
  return pixels;
}

// Copies the slot row by row into its own buffer. Pixels outside the sheet stay clear, and an
// index that Slot refuses gives an empty buffer.
std::vector<Pixel> CutSlot(const Picture& sheet, int index) {
  const VeduvezIntRect s = VeduvezWorkshopAppearance::Slot(index);
  std::vector<Pixel> out(static_cast<size_t>(s.width) * static_cast<size_t>(s.height), Pixel(0, 0, 0, 0));
  for (int r = 0; r < s.height; ++r)
    for (int c = 0; c < s.width; ++c) {
      const int x = s.x + c, y = s.y + r;
      if (x >= 0 && y >= 0 && x < sheet.Width && y < sheet.Height)
        out[static_cast<size_t>(r) * static_cast<size_t>(s.width) + static_cast<size_t>(c)] = sheet.At(x, y);
    }
  return out;
}

void PasteSlot(Picture& sheet, int index, const std::vector<Pixel>& pixels) {
  const VeduvezIntRect s = VeduvezWorkshopAppearance::Slot(index);
  if (pixels.size() != static_cast<size_t>(s.width) * static_cast<size_t>(s.height)) return;
  for (int r = 0; r < s.height; ++r)
    for (int c = 0; c < s.width; ++c) {
      const int x = s.x + c, y = s.y + r;
      // Clear pixels are written as well, so nothing of the slot's earlier piece shows through.
      if (x >= 0 && y >= 0 && x < sheet.Width && y < sheet.Height)
        sheet.Pixels[static_cast<size_t>(y) * static_cast<size_t>(sheet.Width) + static_cast<size_t>(x)] =
            pixels[static_cast<size_t>(r) * static_cast<size_t>(s.width) + static_cast<size_t>(c)];
    }
}

bool IsSheet(const Picture* sheet) {
  return sheet && sheet->Valid() && sheet->Width == VeduvezWorkshopAppearance::SheetWidth() &&
         sheet->Height == VeduvezWorkshopAppearance::SheetHeight();
}

}  // namespace

const std::shared_ptr<const VeduvezCharacterLayout>& VeduvezWorkshopAppearance::Basis() {
  return VeduvezCharacterLayout::VonnelPerson();
}

int VeduvezWorkshopAppearance::CellSize() {
  int largest = 0;
  for (const auto& piece : Basis()->Pieces) largest = std::max({largest, piece.Rect.width, piece.Rect.height});
  // At least 16 more than the longest side, rounded up to a multiple of 8: 50 gives (50 + 16 + 7)
  // / 8 = 9, so 72. Changing the largest piece can change the grid, and sheets drawn on the former
  // grid then fail the size checks.
  return 8 * ((largest + 16 + 7) / 8);
}

int VeduvezWorkshopAppearance::SheetWidth() { return Columns * CellSize(); }

int VeduvezWorkshopAppearance::SheetHeight() {
  const int pieces = static_cast<int>(Basis()->Pieces.size());
  // Rounds the row count up, so a partly filled last row still gets space: 10 pieces in 4 columns
  // would need 13 / 4 = 3 rows.
  return CellSize() * ((pieces + Columns - 1) / Columns);
}

VeduvezIntRect VeduvezWorkshopAppearance::Slot(int index) {
  const auto& pieces = Basis()->Pieces;
  if (index < 0 || index >= static_cast<int>(pieces.size())) return {};
  const VeduvezIntRect r = pieces[static_cast<size_t>(index)].Rect;
  const int cell = CellSize();
  const int column = index % Columns, row = index / Columns;
  // Piece 0 sits in the row with the highest y. With cells of 72 and 3 rows, row 0 starts at 216 -
  // 72 = 144 and row 2 at 0. The piece is centred in its cell.
  return {cell * column + (cell - r.width) / 2, SheetHeight() - cell * (row + 1) + (cell - r.height) / 2, r.width,
          r.height};
}

VeduvezWorkshopPicture VeduvezWorkshopAppearance::Template() {
  Picture sheet = Blank("Veduvez Drawing Sheet", SheetWidth(), SheetHeight());
  for (int i = 0; i < PieceCount; ++i) PasteSlot(sheet, i, DefaultPiece(i));
  return sheet;
}

uint32_t VeduvezWorkshopAppearance::ReadSize(const std::vector<uint8_t>& bytes, size_t index) {
  // index is compared first, because the unsigned subtraction would wrap around if it were past
  // the end. The 0 for a short buffer fails the callers' size tests.
  if (index > bytes.size() || bytes.size() - index < 4) return 0;
  return (static_cast<uint32_t>(bytes[index]) << 24) | (static_cast<uint32_t>(bytes[index + 1]) << 16) |
         (static_cast<uint32_t>(bytes[index + 2]) << 8) | static_cast<uint32_t>(bytes[index + 3]);
}

VeduvezWorkshopResult<VeduvezWorkshopPicture> VeduvezWorkshopAppearance::Decode(const std::vector<uint8_t>& bytes) {
  using R = VeduvezWorkshopResult<Picture>;
  if (!InWindow(bytes)) return R::Fail(kSizeWindow);
  if (!HasSignature(bytes)) return R::Fail("请选择 PNG 图片。");
  const int w = SheetWidth(), h = SheetHeight();
  // The size is read from the header before decoding, so a picture of the wrong size is refused
  // without unpacking it.
  if (!HeaderFirst(bytes) || ReadSize(bytes, 16) != static_cast<uint32_t>(w) ||
      ReadSize(bytes, 20) != static_cast<uint32_t>(h))
    return R::Fail("底图尺寸应为 " + std::to_string(w) + " × " + std::to_string(h) + "，请勿缩放图片。");
  Picture sheet;
  if (!DecodeTo(bytes, std::max(w, h), w, h, sheet)) return R::Fail(kUnreadable);
  sheet.Name = "Veduvez Imported Appearance";
  // A single fully clear pixel is enough; a drawing on an opaque background has none.
  if (std::none_of(sheet.Pixels.begin(), sheet.Pixels.end(), [](Pixel p) { return p.a == 0; }))
    return R::Fail("图片需要透明背景，请使用导出的绘制底图。");
  for (int i = 0; i < PieceCount; ++i) {
    const auto piece = CutSlot(sheet, i);
    if (std::none_of(piece.begin(), piece.end(), [](Pixel p) { return p.a > 0; }))
      return R::Fail("第 " + std::to_string(i + 1) + " 个部件没有可见像素，请补全后导入。");
  }
  return R::Success(std::move(sheet));
}

VeduvezWorkshopResult<VeduvezWorkshopPicture> VeduvezWorkshopAppearance::DecodePart(
    const std::vector<uint8_t>& bytes) {
  using R = VeduvezWorkshopResult<Picture>;
  if (!InWindow(bytes)) return R::Fail(kSizeWindow);
  if (!HasSignature(bytes)) return R::Fail("请选择 PNG 图片，建议使用透明背景。");
  const uint32_t hw = ReadSize(bytes, 16), hh = ReadSize(bytes, 20);
  // Compared as unsigned, so a value above the int range is refused before the casts below.
  if (!HeaderFirst(bytes) || hw < 1 || hh < 1 || hw > static_cast<uint32_t>(MaximumSide) ||
      hh > static_cast<uint32_t>(MaximumSide))
    return R::Fail("图片的宽和高均不能超过 2048 像素。");
  Picture full;
  if (!DecodeTo(bytes, MaximumSide, static_cast<int>(hw), static_cast<int>(hh), full)) return R::Fail(kUnreadable);
  // Starts with an inverted box that the first visible pixel replaces; if maxX is still -1
  // afterwards, there was none.
  int minX = full.Width, minY = full.Height, maxX = -1, maxY = -1;
  for (int y = 0; y < full.Height; ++y)
    for (int x = 0; x < full.Width; ++x)
      if (full.At(x, y).a > 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  if (maxX < 0) return R::Fail("这张图片完全透明，请选择有可见内容的图片。");
  const int cw = maxX - minX + 1, ch = maxY - minY + 1;
  // The cap of 1 means the cropped picture is shrunk when its longer side exceeds PreparedSide but
  // is not enlarged.
  const double k = std::min(static_cast<double>(PreparedSide) / std::max(cw, ch), 1.0);
  const int width = std::max(1, static_cast<int>(std::nearbyint(k * cw)));
  const int height = std::max(1, static_cast<int>(std::nearbyint(k * ch)));
  Picture out = Blank("Veduvez Part Source", width, height);
  for (int r = 0; r < height; ++r) {
    // Samples at the middle of each target row: 10 source rows onto 4 give 1, 3, 6 and 8.
    const int sy = std::min(ch - 1, static_cast<int>(std::floor((r + 0.5) * ch / height)));
    for (int c = 0; c < width; ++c) {
      const int sx = std::min(cw - 1, static_cast<int>(std::floor((c + 0.5) * cw / width)));
      out.Pixels[static_cast<size_t>(r) * static_cast<size_t>(width) + static_cast<size_t>(c)] =
          full.At(minX + sx, minY + sy);
    }
  }
  return R::Success(std::move(out));
}

VeduvezWorkshopPicture VeduvezWorkshopAppearance::ExtractPart(const VeduvezWorkshopPicture* sheet, int index) {
  const VeduvezIntRect s = Slot(index);
  Picture part;
  part.Width = s.width;
  part.Height = s.height;
  if (IsSheet(sheet)) {
    part.Name = "Veduvez Saved Part";
    part.Pixels = CutSlot(*sheet, index);
  } else {
    part.Name = "Veduvez Default Part";
    if (s.width > 0) part.Pixels = DefaultPiece(index);
  }
  return part;
}

std::array<bool, VeduvezWorkshopAppearance::PieceCount> VeduvezWorkshopAppearance::CustomParts(
    const VeduvezWorkshopPicture* sheet) {
  std::array<bool, PieceCount> custom{};
  if (!IsSheet(sheet)) return custom;
  for (int i = 0; i < PieceCount; ++i) {
    const auto mine = CutSlot(*sheet, i);
    const auto base = DefaultPiece(i);
    for (size_t p = 0; p < mine.size() && p < base.size(); ++p) {
      const Pixel a = mine[p], b = base[p];
      // Colour counts only where the pixel is visible, since a clear pixel looks the same whatever
      // colour it stores. One difference marks the piece as custom.
      if (a.a != b.a || (a.a > 0 && (a.r != b.r || a.g != b.g || a.b != b.b))) {
        custom[static_cast<size_t>(i)] = true;
        break;
      }
    }
  }
  return custom;
}

VeduvezWorkshopResult<std::vector<Pixel>> VeduvezWorkshopAppearance::FitPart(const VeduvezWorkshopPicture& source,
                                                                             int width, int height, float scale,
                                                                             int turns, bool mirrored) {
  using R = VeduvezWorkshopResult<std::vector<Pixel>>;
  const char* kEmpty = "图片缩放后没有可见内容，请换一张主体更清晰的图片。";
  if (!source.Valid() || width < 1 || height < 1) return R::Fail(kEmpty);
  // Brings negative turns into 0 to 3: -1 gives (-1 + 4) % 4 = 3.
  const int t = ((turns % 4) + 4) % 4;
  const double tw = (t % 2) ? source.Height : source.Width;
  const double th = (t % 2) ? source.Width : source.Height;
  const double fit = std::min(width / tw, height / th);
  // scale is relative to the size at which the whole picture just fits, and a non-finite one
  // counts as 1. A 100 by 50 source in a 40 by 40 piece fits at 0.4; scale 2 gives 0.8, so 80 by
  // 40, and 20 are cut off on each side.
  const double s = std::clamp(std::isfinite(scale) ? static_cast<double>(scale) : 1.0, 0.5, 2.0) * fit;
  std::vector<Pixel> out(static_cast<size_t>(width) * static_cast<size_t>(height), Pixel(0, 0, 0, 0));
  bool visible = false;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      // Works backwards from each target pixel to the source, so enlarging leaves no holes. u and
      // v are offsets from the centre in source pixels.
      double u = (c + 0.5 - width / 2.0) / s;
      const double v = (r + 0.5 - height / 2.0) / s;
      // Because the mapping runs backwards, undoing the mirror first means that the picture is
      // turned first and mirrored afterwards.
      if (mirrored) u = -u;
      double x = u, y = v;
      if (t == 1) x = v, y = -u;
      else if (t == 2) x = -u, y = -v;
      else if (t == 3) x = -v, y = u;
      // Kept as double until the range test has passed, so no out-of-range value is cast to int.
      // floor sends small negative positions to -1, not to 0.
      const double fx = std::floor(x + source.Width / 2.0), fy = std::floor(y + source.Height / 2.0);
      if (fx < 0 || fy < 0 || fx >= source.Width || fy >= source.Height) continue;
      const Pixel p = source.At(static_cast<int>(fx), static_cast<int>(fy));
      out[static_cast<size_t>(r) * static_cast<size_t>(width) + static_cast<size_t>(c)] = p;
      visible = visible || p.a > 0;
    }
  if (!visible) return R::Fail(kEmpty);
  return R::Success(std::move(out));
}

VeduvezWorkshopResult<VeduvezWorkshopPicture> VeduvezWorkshopAppearance::ReplacePart(
    const VeduvezWorkshopPicture* sheet, int index, const VeduvezWorkshopPicture* source, float scale,
    int quarterTurns, bool mirrored) {
  using R = VeduvezWorkshopResult<Picture>;
  const VeduvezIntRect s = Slot(index);
  if (s.width < 1) return R::Fail("作品格式不受支持。");
  // Works on a copy, so the caller's sheet is unchanged. Without a usable sheet the other pieces
  // start from the defaults.
  Picture result = IsSheet(sheet) ? *sheet : Template();
  std::vector<Pixel> pixels;
  if (source) {
    auto fitted = FitPart(*source, s.width, s.height, scale, quarterTurns, mirrored);
    if (!fitted.Ok()) return R::Fail(fitted.Error);
    pixels = std::move(*fitted.Value);
  } else {
    pixels = DefaultPiece(index);
  }
  PasteSlot(result, index, pixels);
  result.Name = "Veduvez Assembled Appearance";
  return R::Success(std::move(result));
}

std::shared_ptr<const VeduvezCharacterLayout> VeduvezWorkshopAppearance::Assemble(
    const VeduvezWorkshopPicture* sheet) {
  const auto& basis = Basis();
  if (!IsSheet(sheet)) return basis;
  // Cut once and held by shared_ptr, because the callback below lives on in the layout after this
  // function returns, when the sheet may be gone.
  auto pieces = std::make_shared<std::vector<std::vector<Pixel>>>();
  for (int i = 0; i < PieceCount; ++i) pieces->push_back(CutSlot(*sheet, i));
  return std::make_shared<const VeduvezCharacterLayout>(
      basis->Width, basis->Height, basis->PixelsPerUnit, basis->Pieces,
      [pieces](int index) {
        if (index < 0 || index >= static_cast<int>(pieces->size())) return std::vector<Pixel>{};
        return (*pieces)[static_cast<size_t>(index)];
      },
      basis->HandPixel);
}

VeduvezWorkshopPicture VeduvezWorkshopAppearance::Portrait(const VeduvezWorkshopPicture* sheet) {
  const auto layout = Assemble(sheet);
  Picture p;
  p.Name = "Veduvez Workshop Portrait";
  p.Width = layout->Width;
  p.Height = layout->Height;
  p.Pixels = layout->Portrait();
  return p;
}

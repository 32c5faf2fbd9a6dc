#pragma once
// The person part sheet: one square RGBA picture holding each of the default
// person's 13 body pieces in the middle of its own cell, and the single-picture
// decoder every other kind of work uses. Pure functions of their inputs.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "workshop/VeduvezWorkshopPicture.h"
#include "workshop/VeduvezWorkshopResult.h"

class VeduvezWorkshopAppearance {
 public:
  static constexpr int Columns = 4;
  static constexpr size_t MaximumFileBytes = 8388608;
  static constexpr size_t MinimumFileBytes = 33;
  /// Longest side a single picture may declare, and the side it is shrunk to.
  static constexpr int MaximumSide = 2048;
  static constexpr int PreparedSide = 256;
  static constexpr int PieceCount = 13;

  /// The default person's layout the sheet is cut for.
  static const std::shared_ptr<const VeduvezCharacterLayout>& Basis();
  static int CellSize();
  static int SheetWidth();
  static int SheetHeight();
  /// Rectangle of piece `index` in the sheet (y from the bottom); empty for a bad index.
  static VeduvezIntRect Slot(int index);

  /// The sheet with every piece's default painting ("Veduvez Drawing Sheet").
  static VeduvezWorkshopPicture Template();
  /// Unsigned big-endian 32-bit number at `index` (0 when the bytes end first).
  static uint32_t ReadSize(const std::vector<uint8_t>& bytes, size_t index);
  /// Checks and decodes a stored or imported sheet.
  static VeduvezWorkshopResult<VeduvezWorkshopPicture> Decode(const std::vector<uint8_t>& bytes);
  /// Checks, decodes, crops to the visible pixels and shrinks a picked picture.
  static VeduvezWorkshopResult<VeduvezWorkshopPicture> DecodePart(const std::vector<uint8_t>& bytes);

  /// The pixels of one piece: the sheet's slot, or the default painting without a sheet.
  static VeduvezWorkshopPicture ExtractPart(const VeduvezWorkshopPicture* sheet, int index);
  /// Per piece: the sheet's slot differs from the default painting.
  static std::array<bool, PieceCount> CustomParts(const VeduvezWorkshopPicture* sheet);
  /// A new sheet with one piece replaced by a fitted picture (or restored without one).
  static VeduvezWorkshopResult<VeduvezWorkshopPicture> ReplacePart(const VeduvezWorkshopPicture* sheet, int index,
                                                                   const VeduvezWorkshopPicture* source, float scale,
                                                                   int quarterTurns, bool mirrored);
  /// A picture scaled, turned and mirrored into a width x height piece.
  static VeduvezWorkshopResult<std::vector<Pixel>> FitPart(const VeduvezWorkshopPicture& source, int width, int height,
                                                           float scale, int turns, bool mirrored);
  /// The character layout a sheet gives (the default person's own without one).
  static std::shared_ptr<const VeduvezCharacterLayout> Assemble(const VeduvezWorkshopPicture* sheet);
  /// The whole assembled person ("Veduvez Workshop Portrait").
  static VeduvezWorkshopPicture Portrait(const VeduvezWorkshopPicture* sheet);
};

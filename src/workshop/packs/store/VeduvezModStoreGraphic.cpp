/*
 * Draws the panels, cards, tags, scroll bars and cover pictures of the pack store from plain boxes
 * and cut-corner plates, without image files. Configure stores which part and variant to show;
 * Build later clears the mesh, sets up the shared pen_ and hands the whole-pixel size to one Draw
 * method. A cover first paints a backdrop, then DrawDesign adds the picture of a known variant,
 * and DrawGeneric steps in for the others. Shapes are painted in call order, so a later one covers
 * an earlier one.
 */
#include "workshop/packs/store/VeduvezModStoreGraphic.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr uint32_t Shadow = 0x12232C, Ink = 0x182B36, Deep = 0x203642, Teal = 0x294E55, Edge = 0x54747D;
constexpr uint32_t Rim = 0x87A5A5, Navy = 0x2D4856, Gold = 0xE7B65B, Mint = 0xA9D7BE, Sea = 0x4B8B87;
constexpr uint32_t Snow = 0xF4FAFE, SnowShade = 0xC7E3EF;

// floor(x) mod n of a loop value (never negative here).
int Mod(float x, int n) { return static_cast<int>(std::floor(x)) % n; }

// x = from, from + step, ... while below `limit`.
template <class Draw>
void Steps(float from, float step, float limit, Draw draw) {
  // The limit is exclusive: from 10 in steps of 12 below 75 draws at 10, 22, 34, 46, 58 and 70. A
  // start at or past the limit draws nothing, so narrow covers simply lose their repeated details.
  for (float x = from; x < limit; x += step) draw(x);
}

}  // namespace

const std::array<uint32_t, 6>& VeduvezModStoreGraphic::Accents() {
  static const std::array<uint32_t, 6> accents = {0xE7B65B, 0x78B8C9, 0xD98570, 0x8BC49F, 0xB29BD4, 0xD6AA73};
  return accents;
}

// Variants 8 and -8 both give index 2, the colour 0xD98570, so any int has an accent.
uint32_t VeduvezModStoreGraphic::Accent(int variant) {
  // The magnitude, taken in a wider type so that the lowest int has one too.
  return Accents()[static_cast<size_t>(std::llabs(static_cast<long long>(variant)) % 6)];
}

// Draws nothing itself; it marks the vertices dirty, and the shapes are made when the mesh is next
// populated.
void VeduvezModStoreGraphic::Configure(Part part, int variant) {
  part_ = part;
  variant_ = variant;
  SetVerticesDirty();
}

void VeduvezModStoreGraphic::OnPopulateMesh(engine::VertexHelper& vh) { Build(vh, GetPixelAdjustedRect()); }

void VeduvezModStoreGraphic::Build(engine::VertexHelper& vh, engine::Rect r) {
  vh.Clear();
  // Plate and Box take no mesh argument, so the pen must be set before any Draw method runs.
  pen_ = {&vh, r, GetColor()};
  const float w = std::floor(r.width), h = std::floor(r.height);
  // Anything under 4 pixels either way leaves the cleared mesh empty.
  if (w >= 4 && h >= 4) {
    switch (part_) {
      case Part::Frame: DrawFrame(w, h); break;
      case Part::Card: DrawCard(w, h); break;
      case Part::Cover: DrawCover(w, h); break;
      case Part::Tag: DrawTag(w, h); break;
      case Part::ScrollTrack:
        Plate(0, 0, w, h, Ink, 1);
        Box(1, 1, w - 2, h - 2, Deep);
        break;
      case Part::ScrollThumb:
        Plate(0, 0, w, h, Ink, 1);
        Plate(1, 1, w - 2, h - 2, Sea, 1);
        Box(1, 2, w - 2, 1, Mint);
        Box(1, h / 2, w - 2, 1, Mint);
        break;
    }
  }
  // The helper belongs to the caller, so the pointer is dropped before returning.
  pen_.Mesh = nullptr;
}

void VeduvezModStoreGraphic::Rivet(float x, float y) const {
  Plate(x, y, 4, 4, Ink, 1);
  Box(x + 1, y + 1, 2, 2, Gold);
}

// A span of 16 gives rows 11, 16 and 8 pixels wide. The last row is span - 8, so the span must
// exceed 8; the calls here pass 10 to 22.
void VeduvezModStoreGraphic::Cloud(float x, float y, float span) const {
  Box(x + 2, y, span - 5, 4, Snow);
  Box(x, y + 2, span, 3, Snow);
  Box(x + 3, y + 5, span - 8, 2, Snow);
  Box(x + 1, y + 1, span - 2, 1, SnowShade);
}

// The given point is the top of the upright stroke, so the cross reaches one pixel to its left and
// right.
void VeduvezModStoreGraphic::Star(float x, float y) const {
  Box(x, y, 1, 3, 0xC8402E);
  Box(x - 1, y + 1, 3, 1, 0xC8402E);
}

// The nested plates form the border: Ink shows for 1 pixel, Rim for 2, then Navy fills the inside.
// At w = 400 the shadow ends at 400 and the Ink plate at 398, which leaves a 2-pixel shadow edge.
// Header, tab strip and list well have fixed places, and the well's inner plate takes what is
// left, h - 147, so the frame must be taller than that.
void VeduvezModStoreGraphic::DrawFrame(float w, float h) const {
  Plate(3, 4, w - 3, h - 4, Shadow, 6);
  Plate(0, 0, w - 2, h - 3, Ink, 6);
  Plate(1, 1, w - 4, h - 5, Rim, 5);
  Plate(3, 3, w - 8, h - 9, Navy, 4);
  Box(8, 2, w - 20, 1, 0xC4DDC6);
  // header
  Plate(8, 8, w - 20, 44, Teal, 3);
  Box(12, 9, w - 28, 1, Sea);
  Box(12, 53, 38, 2, Gold);
  Box(52, 53, w - 68, 1, Edge);
  // tab strip
  Plate(8, 60, w - 20, 38, Ink, 2);
  Box(11, 61, w - 26, 1, Teal);
  // list well
  Plate(8, 103, w - 20, h - 143, Ink, 3);
  Plate(10, 105, w - 24, h - 147, Deep, 2);
  Box(12, 104, w - 28, 1, Edge);
  Box(12, h - 38, w - 28, 1, Edge);
  Rivet(5, 5);
  // The right and lower rivets are placed from w and h but allow for the shadow, as the Ink plate
  // already ends at w - 2 and h - 3.
  Rivet(w - 12, 5);
  Rivet(5, h - 13);
  Rivet(w - 12, h - 13);
}

// The Edge plate shows as a 1-pixel border around the fill. The divider starts at a fixed 98 and
// ends at w - 10, so it has a length only on cards wider than 108.
void VeduvezModStoreGraphic::DrawCard(float w, float h) const {
  Plate(1, 2, w - 1, h - 2, Shadow, 3);
  Plate(0, 0, w - 2, h - 3, Edge, 3);
  Plate(1, 1, w - 4, h - 5, 0x29434F, 2);
  Box(2, 8, 3, h - 18, Accent(variant_));
  Box(98, 78, w - 108, 1, Edge);
}

void VeduvezModStoreGraphic::DrawTag(float w, float h) const {
  Plate(0, 0, w, h, Ink, 2);
  Plate(1, 1, w - 2, h - 2, Teal, 1);
  Box(3, 2, 2, h - 4, Accent(variant_));
}

void VeduvezModStoreGraphic::DrawCover(float w, float h) const {
  Plate(0, 0, w, h, Ink, 3);
  Plate(2, 2, w - 4, h - 4, Teal, 2);
  // Fills from 62 percent of the height down to the 3-pixel border: at h = 100 from 62 to 97.
  Box(3, 0.62f * h, w - 6, h - 0.62f * h - 3, Deep);
  Steps(6, 9, w - 5, [&](float x) { Box(x, 0.62f * h + 5 + 3 * Mod(x, 3), 2, 2, Navy); });
  // DrawDesign must return false before it draws anything, or the generic picture would land on
  // top of a half-made one.
  if (!DrawDesign(w, h)) DrawGeneric(w, h);
}

// A variant without a case, such as 0 to 5 or 23, falls to the default and returns false. Most
// sizes are fixed pixel offsets from the edges, so the designs expect a cover well above Build's
// 4-pixel minimum.
bool VeduvezModStoreGraphic::DrawDesign(float w, float h) const {
  // Hides the backdrop but leaves its 3-pixel edge visible, 2 of Ink and 1 of Teal.
  const auto field = [&](uint32_t rgb) { Box(3, 3, w - 6, h - 6, rgb); };
  const float c = w / 2;  // the centre line of the court and the emblem
  switch (variant_) {
    case 6:  // camera people
      // No field call here, so the backdrop of DrawCover stays visible behind these lines.
      Steps(10, 12, w - 5, [&](float x) { Box(x, 5, 1, h - 12, 0x345762); });
      Box(6, 6, 8, 1, Mint);
      Box(6, 6, 1, 7, Mint);
      Box(w - 14, 6, 8, 1, Mint);
      Box(w - 7, 6, 1, 7, Mint);
      Box(7, h - 13, w - 14, 1, Edge);
      return true;
    case 7:  // stick warriors
      field(0xA4BAC1);
      for (int i = 0; i < 5; ++i) {
        // Five equal blocks share w - 8, each 16 wide at w = 88. Their tops run 17, 23, 29, 17,
        // 23, and a cap inset by 3 pixels on both sides sits 4 higher.
        const float x = (w - 8) * static_cast<float>(i) / 5 + 4, top = 6.0f * static_cast<float>(i % 3) + 17;
        Box(x, top, (w - 8) / 5, h - top - 4, 0x879FA9);
        Box(x + 3, top - 4, (w - 8) / 5 - 6, 4, 0x879FA9);
      }
      Box(3, h - 24, w - 6, 21, 0xC8DAD6);
      Box(6, h - 25, w - 12, 1, 0xE7EDE1);
      return true;
    case 8:  // ninja
      field(0xFFDF9B);
      Steps(6, 6, h - 5, [&](float y) { Steps(6, 6, w - 5, [&](float x) { Box(x, y, 1, 1, 0xEFAF72); }); });
      Box(3, h - 12, w - 6, 9, 0xF08355);
      Box(6, h - 14, w - 12, 2, 0x283249);
      return true;
    case 9:  // sorcerers
      field(0xB9C9CD);
      Box(3, 0.54f * h, w - 6, 0.46f * h - 3, 0x9CABB9);
      Steps(8, 14, w - 7, [&](float x) {
        Box(x, 0.3f * h, 1, 0.5f * h, 0x8C9EAE);
        Box(x + 2, 0.3f * h + 3, 2, 3, 0xDDE3D8);
      });
      Box(8, 13, w - 16, 3, 0x6D788F);
      Box(13, 17, w - 26, 2, 0x8191A1);
      // The posts have height h - 25 from 16, so they end at h - 9, just where the ground strip
      // begins.
      Box(17, 16, 3, h - 25, 0x8191A1);
      Box(w - 20, 16, 3, h - 25, 0x8191A1);
      Box(3, h - 9, w - 6, 6, 0x526777);
      Box(7, h - 10, w - 14, 1, 0xE8E6D2);
      return true;
    case 10:  // slayers
      field(0xC9C0DF);
      Box(3, 0.55f * h, w - 6, 0.45f * h - 3, 0xA9B7C4);
      Steps(7, 10, w - 6, [&](float x) {
        // The start positions 7, 17, 27, 37 leave 3, 1, 3, 1 after division by 4, so the lengths
        // alternate between 17 and 11.
        const float l = 3.0f * static_cast<float>(Mod(x, 4)) + 8;
        Box(x, 3, 1, l, 0x76618B);
        Box(x - 1, 6, 3, l - 3, 0x9579B2);
        Box(x, l + 2, 2, 3, 0xEEE1F2);
      });
      Box(3, h - 8, w - 6, 5, 0x506870);
      Box(7, h - 10, w - 14, 1, 0xF2E8E3);
      return true;
    case 11:  // reapers
      field(0xD8E8EF);
      Box(3, 3, w - 6, 5, 0xF3A35D);
      Steps(7, 12, w - 6, [&](float x) {
        // Positions 7, 19, 31, 43 give heights 9, 14, 12, 10. Since the box starts at h - 9 - t,
        // each one stands on the same ground line whatever its height.
        const float t = static_cast<float>(Mod(x, 7)) + 9;
        Box(x, h - 9 - t, 7, t, 0xB7CBD8);
        Box(x + 2, h - 7 - t, 1, 3, 0xF7F4E9);
      });
      Box(3, h - 9, w - 6, 6, 0x6F8296);
      Box(7, h - 11, w - 14, 1, 0xF7F4E9);
      return true;
    case 12:  // hunters
      field(0xE2EAD1);
      Box(3, 3, w - 6, 5, 0x6DA586);
      Steps(8, 13, w - 8, [&](float x) {
        // The same device with other numbers: 8, 21, 34, 47, 60 give 12, 13, 14, 15, 10. The two
        // crown boxes are tied to the trunk's height and move with it.
        const float t = static_cast<float>(Mod(x, 6)) + 10;
        Box(x + 2, h - 9 - t, 2, t, 0x91AF9C);
        Box(x - 1, h - 12 - t, 8, 5, 0xB5CDB0);
        Box(x + 1, h - 15 - t, 4, 4, 0xB5CDB0);
      });
      Box(3, h - 9, w - 6, 6, 0x6C8C78);
      Box(7, h - 11, w - 14, 1, 0xF8E4A6);
      return true;
    case 13:  // basketball
      field(0xD7DFD2);
      Steps(9, 14, w - 7, [&](float x) {
        Box(x, 5, 8, 11, 0x9ABFC4);
        Box(x + 1, 6, 6, 1, 0xF4F1DB);
        Box(x + 4, 6, 1, 9, 0xC8DCD4);
      });
      Box(3, h - 17, w - 6, 14, 0xD6B081);
      Steps(5, 9, w - 4, [&](float x) { Box(x, h - 16, 1, 12, 0xB98F69); });
      Box(5, h - 8, w - 10, 1, 0xFFEFCE);
      Box(c, h - 16, 1, 12, 0xFFEFCE);
      // Everything from here is set around the centre line: at w = 80 the board runs from 31 to
      // 49. Each smaller box leaves a thin outline of the one before, so the order matters.
      Box(c - 9, 8, 18, 12, 0x7E9296);
      Box(c - 8, 9, 16, 10, 0xF2EEE0);
      Box(c - 3, 13, 6, 5, 0xAABBB7);
      Box(c - 2, 14, 4, 3, 0xF2EEE0);
      Box(c - 4, 19, 8, 2, 0xB66154);
      Box(c - 3, 21, 1, 4, 0xF2EEE0);
      Box(c + 2, 21, 1, 4, 0xF2EEE0);
      Box(c - 2, 25, 4, 1, 0xF2EEE0);
      return true;
    case 14:  // martial arts
      field(0xBFE2EF);
      Box(3, 3, w - 6, 0.18f * h, 0x9BD0E6);
      Box(3, 0.3f * h, w - 6, 0.2f * h, 0xAEDBEB);
      Cloud(6, 6, 16);
      Cloud(27, 8, 12);
      Cloud(45, 5, 13);
      Cloud(61, 12, 10);
      Box(4, h - 26, 20, 7, 0x89BD70);
      Box(6, h - 23, 16, 4, 0x9DCA81);
      Box(w - 28, h - 24, 24, 5, 0x7CB464);
      Box(w - 26, h - 21, 20, 2, 0x9DCA81);
      Box(3, h - 19, w - 6, 16, 0x74B35A);
      Box(3, h - 19, w - 6, 2, 0x5D9A47);
      Steps(6, 11, w - 6, [&](float x) { Box(x, h - 16 + static_cast<float>(Mod(x, 3)), 1, 3, 0x5D9A47); });
      Steps(10, 17, w - 8, [&](float x) { Box(x, h - 13, 1, 1, 0xFFF2C9); });
      // The first three plates share the centre (w - 9, 63), and the last lies one pixel up and
      // left of it as a highlight. Their y is fixed while the ground follows h, so another cover
      // height shifts the two against each other.
      Plate(w - 16, 56, 14, 14, 0xC25C1C, 4);
      Plate(w - 15, 57, 12, 12, 0xF0842C, 4);
      Plate(w - 13, 59, 8, 8, 0xFFB356, 3);
      Plate(w - 12, 60, 4, 4, 0xFFE0A4, 2);
      // The stars come after the plates, which would otherwise cover them.
      Star(w - 11, 61);
      Star(w - 7, 64);
      Star(w - 11, 67);
      Star(w - 15, 64);
      Box(w - 19, 70, 1, 1, 0xFFF3C8);
      Box(w - 5, 54, 1, 1, 0xFFF3C8);
      return true;
    case 15:  // armoured demigods (no closing line)
      field(0xB1BEC7);
      Box(3, 3, w - 6, 4, 0x384655);
      Box(5, 7, w - 10, 1, 0xD9B970);
      Steps(9, 16, w - 8, [&](float x) {
        // Each column is three shapes around one axis: 7 wide, then 3, then a 1-pixel light line.
        Plate(x, 10, 7, h - 22, 0x8596A6, 3);
        Box(x + 2, 15, 3, h - 31, 0x65798D);
        Box(x + 3, 16, 1, h - 34, 0xC1D7DA);
      });
      Box(3, h - 10, w - 6, 7, 0x435467);
      Box(6, h - 11, w - 12, 1, 0xE6CC8B);
      Box(c - 12, 10, 24, 2, 0xD9B970);
      Box(c - 8, 13, 16, 2, 0xD9B970);
      Plate(c - 3, 10, 6, 8, 0xF3DFAB, 2);
      return true;
    case 16:  // warlords
      field(0xBAD9D9);
      Box(3, 3, w - 6, 0.2f * h, 0xE8D8B4);
      Cloud(6, 7, 15);
      Cloud(31, 5, 13);
      Cloud(55, 10, 15);
      Box(3, 0.45f * h, w - 6, 0.55f * h - 3, 0x568B9C);
      Box(3, 0.55f * h, w - 6, 0.45f * h - 3, 0x3E7188);
      Steps(0.48f * h, 8, h - 6, [&](float y) {
        Steps(5 + 5.0f * static_cast<float>(Mod(y, 2)), 15, w - 7, [&](float x) {
          Box(x, y, 8, 1, 0x9FC6C7);
          Box(x + 3, y + 2, 6, 1, 0x79AEBB);
        });
      });
      Box(3, h - 10, w - 6, 7, 0x294E63);
      Box(7, h - 11, w - 14, 1, 0xD8D8B4);
      return true;
    case 17:  // hero team
      field(0x8EB9CF);
      Box(3, 0.3f * h, w - 6, 0.7f * h - 3, 0x6B8FA9);
      Steps(5, 11, w - 8, [&](float x) {
        // Positions 5, 16, 27, 38 give tops 17, 13, 25, 21, an uneven skyline that is the same at
        // every rebuild.
        const float top = 4.0f * static_cast<float>(Mod(x, 4)) + 13;
        Box(x, top, 8, h - top - 8, 0x405B78);
        // Window rows start 4 below the block's own top and stop before h - 13, so they stay clear
        // of the ground strip.
        Steps(top + 4, 7, h - 13, [&](float y) {
          Box(x + 2, y, 1, 2, 0xA6DCE3);
          Box(x + 5, y, 1, 2, 0x82B9D0);
        });
      });
      Box(3, h - 10, w - 6, 7, 0x26374D);
      Box(5, h - 11, w - 10, 1, 0xCEF1EE);
      return true;
    case 18:  // combat helicopter
      field(0x526C78);
      Cloud(7, 10, 16);
      Cloud(43, 7, 20);
      Box(3, h - 15, w - 6, 12, 0x293F49);
      Box(7, h - 13, w - 14, 1, 0xE8B866);
      return true;
    case 19:  // gunship
      field(0x2C405B);
      Cloud(6, 8, 18);
      Cloud(43, 14, 22);
      Box(3, h - 17, w - 6, 14, 0x18232F);
      Steps(7, 13, w - 10, [&](float x) { Box(x, h - 12, 7, 2, 0xD9B974); });
      Box(5, 5, w - 10, 1, 0x7E99AC);
      return true;
    case 20:  // chain sword
      field(0x302E37);
      Steps(8, 12, h - 10, [&](float y) {
        Box(4, y, w - 8, 1, 0x48444B);
        Box(c, y + 1, 1, 10, 0x48444B);
      });
      Box(4, h - 10, w - 8, 6, 0xE6B85C);
      // Dark blocks 5 wide at every tenth pixel turn the gold bar into even stripes.
      Steps(5, 10, w - 8, [&](float x) { Box(x, h - 10, 5, 6, 0x202833); });
      Box(5, 5, w - 10, 1, 0xAC3E3B);
      return true;
    case 21:  // gatling gun
      field(0x273944);
      Steps(8, 12, w - 5, [&](float x) { Box(x, 5, 1, h - 15, 0x3B5360); });
      Steps(9, 12, h - 12, [&](float y) { Box(5, y, w - 10, 1, 0x3B5360); });
      Box(4, h - 11, w - 8, 7, 0x182830);
      Steps(9, 9, w - 10, [&](float x) {
        Box(x, h - 10, 3, 5, 0xC79C51);
        Box(x, h - 10, 3, 1, 0xF1D28A);
      });
      Box(5, 5, w - 10, 1, 0x7C9C87);
      return true;
    case 22:  // rune sword
      field(0x172C46);
      Steps(7, 13, w - 8, [&](float x) {
        // Positions 7, 20, 33, 46 give 20, 8, 12, 16. The inner box starts 4 higher and is 4
        // taller, so both end at h - 5.
        const float l = 4.0f * static_cast<float>(Mod(x, 4)) + 8;
        Box(x, h - l - 5, 7, l, 0x315E7B);
        Box(x + 2, h - l - 9, 3, l + 4, 0x548CA3);
        Box(x + 2, h - l - 9, 2, 3, 0xB7E8EE);
      });
      Box(5, 5, w - 10, 1, 0x6BBBD7);
      Box(5, h - 6, w - 10, 2, 0x9BDFEC);
      Box(14, 13, 1, 5, 0xA6DFEA);
      Box(12, 15, 5, 1, 0xA6DFEA);
      Box(w - 16, 22, 1, 5, 0xA6DFEA);
      Box(w - 18, 24, 5, 1, 0xA6DFEA);
      return true;
    case 24:  // jet fighter
      field(0x344559);
      Box(3, 3, w - 6, 0.3f * h, 0x526378);
      Cloud(7, 9, 18);
      Cloud(w - 29, 15, 21);
      Box(3, h - 15, w - 6, 12, 0x222935);
      Box(5, h - 14, w - 10, 1, 0x7E8B96);
      Steps(8, 13, w - 10, [&](float x) { Box(x, h - 9, 7, 1, 0xD7A363); });
      Box(5, 5, w - 10, 1, 0xB7535B);
      return true;
    default:
      return false;
  }
}

void VeduvezModStoreGraphic::DrawGeneric(float w, float h) const {
  const uint32_t accent = Accent(variant_);
  // The same remainder as in Accent, so a design always meets the same accent: variant 23 gives 5,
  // the last design with 0xD6AA73.
  const int k = static_cast<int>(std::llabs(static_cast<long long>(variant_)) % 6);
  // Shapes in fractions of the cover: x and widths of w, y and heights of h; cut 0 draws a box.
  struct Shape {
    float x, y, sw, sh;
    // Zero is taken as a marker, so pure black cannot be used as a colour in the table.
    uint32_t rgb;  ///< 0 stands for the accent
    float cut;
  };
  // Built once and shared by all graphics. The list needs one design for each of the six
  // remainders, and within a design later shapes cover earlier ones.
  static const std::vector<Shape> designs[6] = {
      {{0.12f, 0.25f, 0.24f, 0.37f, 0x9B673B, 0}, {0.09f, 0.19f, 0.3f, 0.1f, 0, 0}, {0.18f, 0.42f, 0.09f, 0.2f, Ink, 0},
       {0.57f, 0.28f, 0.2f, 0.34f, Edge, 0}, {0.54f, 0.2f, 0.26f, 0.1f, Gold, 0}},
      {{0.15f, 0.45f, 0.7f, 0.12f, 0, 0}, {0.25f, 0.34f, 0.35f, 0.12f, Rim, 0}, {0.18f, 0.57f, 0.14f, 0.18f, Ink, 0},
       {0.65f, 0.36f, 0.12f, 0.08f, 0xFFF5DC, 0}, {0.76f, 0.47f, 0.13f, 0.05f, 0xFFDC87, 0}},
      {{0.13f, 0.35f, 0.72f, 0.3f, Ink, 3}, {0.2f, 0.25f, 0.42f, 0.18f, 0, 0}, {0.48f, 0.18f, 0.28f, 0.08f, Rim, 0},
       {0.18f, 0.62f, 0.18f, 0.13f, Shadow, 0}, {0.61f, 0.62f, 0.18f, 0.13f, Shadow, 0}},
      {{0.35f, 0.16f, 0.3f, 0.3f, 0, 4}, {0.39f, 0.28f, 0.22f, 0.07f, Ink, 0}, {0.28f, 0.46f, 0.44f, 0.29f, Edge, 3},
       {0.35f, 0.51f, 0.3f, 0.07f, 0, 0}},
      {{0.2f, 0.25f, 0.2f, 0.45f, 0, 0}, {0.48f, 0.34f, 0.3f, 0.36f, 0xD8C8A5, 0}, {0.56f, 0.22f, 0.14f, 0.12f, Gold, 0},
       {0.26f, 0.15f, 0.08f, 0.1f, Mint, 0}, {0.57f, 0.48f, 0.12f, 0.22f, 0x9B673B, 0}},
      {{0.17f, 0.4f, 0.66f, 0.3f, 0x9B673B, 0}, {0.14f, 0.3f, 0.16f, 0.14f, 0, 0}, {0.28f, 0.2f, 0.16f, 0.14f, 0xD8C8A5, 0},
       {0.42f, 0.3f, 0.16f, 0.14f, 0, 0}, {0.56f, 0.2f, 0.16f, 0.14f, 0xD8C8A5, 0}, {0.7f, 0.3f, 0.16f, 0.14f, 0, 0},
       {0.43f, 0.48f, 0.15f, 0.22f, Ink, 0}},
  };
  for (const Shape& s : designs[k]) {
    const uint32_t rgb = s.rgb ? s.rgb : accent;
    // Position and size scale with the cover, but the cut is passed on unscaled. At 100 by 80 the
    // first shape of design 0 lies at (12, 20) and measures 24 by 29.6.
    if (s.cut > 0) Plate(s.x * w, s.y * h, s.sw * w, s.sh * h, rgb, s.cut);
    else Box(s.x * w, s.y * h, s.sw * w, s.sh * h, rgb);
  }
  Box(5, 5, w - 10, 1, Rim);
  Box(5, h - 7, 0.35f * w, 2, accent);
}

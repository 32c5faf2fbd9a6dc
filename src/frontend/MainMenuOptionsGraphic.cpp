/*
 * Builds the mesh of one console plate from flat rectangles, back to front: dark border, lighter
 * rim, face, then the highlight and shadow lines. Style picks the colours and how far
 * OnPopulateMesh goes: a button stops there, a handle adds grips, a card adds rivets, and a panel
 * also gets an accent and vents.
 */
#include "frontend/MainMenuOptionsGraphic.h"

using engine::Rect;

namespace {
constexpr uint32_t kWarm = 0xEDB66E;

Rect Inset(Rect r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }
}  // namespace

void MainMenuOptionsGraphic::Quad(engine::VertexHelper& vh, Rect r, uint32_t hex) const {
  // Written as a negated test so that NaN sizes are dropped along with zero and negative ones.
  if (!(r.width > 0) || !(r.height > 0)) return;
  const engine::Color own = GetColor();
  const engine::Color c{((hex >> 16) & 0xFF) / 255.0f * own.r, ((hex >> 8) & 0xFF) / 255.0f * own.g,
                        (hex & 0xFF) / 255.0f * own.b, own.a};
  vh.AddRect(r, engine::ToColor32(c));
}

// Three rectangles leave a 6 by 6 notch at each corner without overlapping, so a translucent
// colour isn't blended twice.
void MainMenuOptionsGraphic::Plate(engine::VertexHelper& vh, Rect r, uint32_t hex) const {
  Quad(vh, {r.x + 6, r.y, r.width - 12, r.height}, hex);
  Quad(vh, {r.x, r.y + 6, 6, r.height - 12}, hex);
  Quad(vh, {r.x + r.width - 6, r.y + 6, 6, r.height - 12}, hex);
}

void MainMenuOptionsGraphic::Rivet(engine::VertexHelper& vh, float px, float py) const {
  Quad(vh, {px - 4, py - 4, 8, 8}, 0x08141E);
  Quad(vh, {px - 3, py - 2, 6, 5}, 0x637B85);
  Quad(vh, {px - 2, py, 4, 1}, 0x243B49);
}

void MainMenuOptionsGraphic::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  const Rect r = GetPixelAdjustedRect();
  // From 24 up, the lines' width of r.width - 22 stays positive.
  if (r.width < 24 || r.height < 24) return;
  const bool control = Style == Surface::Button || Style == Surface::Handle;
  Plate(vh, r, 0x08141E);
  // Insets of 3 and then 6 leave two visible rings of 3 pixels each.
  Plate(vh, Inset(r, 3), control ? 0x9CB3B5 : 0x47616D);
  const uint32_t face = Style == Surface::Panel  ? 0x172A38
                        : Style == Surface::Card ? 0x10212E
                        : Style == Surface::Button ? 0x314B5A
                                                   : 0xEDB66E;
  Plate(vh, Inset(r, 6), face);
  Quad(vh, {r.x + 11, r.y + r.height - 8, r.width - 22, 2}, 0x607885);
  Quad(vh, {r.x + 11, r.y + 6, r.width - 22, 3}, 0x0B1822);
  if (Style == Surface::Button) return;
  if (Style == Surface::Handle) {
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    for (float dx : {-5.0f, 0.0f, 5.0f}) Quad(vh, {cx + dx - 1, cy - 7, 2, 14}, 0x805D3E);
    return;
  }
  Rivet(vh, r.x + 14, r.y + 14);
  Rivet(vh, r.x + r.width - 14, r.y + 14);
  Rivet(vh, r.x + 14, r.y + r.height - 14);
  Rivet(vh, r.x + r.width - 14, r.y + r.height - 14);
  if (Style != Surface::Panel) return;
  Quad(vh, {r.x + 30, r.y + r.height - 8, 70, 3}, kWarm);
  for (int k = 0; k < 5; ++k) Quad(vh, {r.x + r.width - 75 + 8 * k, r.y + 12, 4, 5}, 0x607885);
}

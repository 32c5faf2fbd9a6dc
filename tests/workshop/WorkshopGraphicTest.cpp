// The workshop surface: its primitives, its easing and its pixels drawn on a canvas.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Png.h"
#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/Golden.h"
#include "workshop/MainMenuWorkshopGraphic.h"

namespace {

using engine::Color32;
using engine::Rect;
using engine::VertexHelper;
using G = MainMenuWorkshopGraphic;
using S = MainMenuWorkshopGraphic::Surface;

TEST(WorkshopGraphic, PrimitivesDrawNothingForDegenerateRectangles) {
  VertexHelper vh;
  // With a corner of 3 the limit is 6: a width of 6 draws nothing, while 6.5 below draws three
  // quads, 12 vertices.
  G::Plate(vh, {0, 0, 6, 10}, 3, G::C(0xFFFFFF));  // width at most twice the corner
  G::Quad(vh, {0, 0, 0, 5}, G::C(0xFFFFFF));
  G::RoundedPlate(vh, {0, 0, 5, 0}, 4, G::C(0xFFFFFF));
  EXPECT_EQ(vh.CurrentVertCount(), 0);
  G::Plate(vh, {0, 0, 6.5f, 10}, 3, G::C(0xFFFFFF));
  EXPECT_EQ(vh.CurrentVertCount(), 12);

  G g;
  // A side under 2 units, in either direction, leaves these styles without any vertices.
  for (S style : {S::Backdrop, S::Card, S::CreationCard, S::TransparencyGrid, S::CategoryIcon}) {
    g.Style = style;
    VertexHelper none;
    g.Draw(none, {0, 0, 1.9f, 40});
    g.Draw(none, {0, 0, 40, 1.5f});
    EXPECT_EQ(none.CurrentVertCount(), 0) << static_cast<int>(style);
  }
}

TEST(WorkshopGraphic, RoundedPlateClampsItsRadiusAndCostsFiftyFiveQuadsAndFortyEightTriangles) {
  VertexHelper full;
  G::RoundedPlate(full, {0, 0, 100, 40}, 12, G::C(0x336699));
  // Quads have four vertices and six indices, triangles three of each: 220 + 144 = 364 vertices
  // and 330 + 144 = 474 indices.
  EXPECT_EQ(full.CurrentVertCount(), 55 * 4 + 48 * 3);
  EXPECT_EQ(full.CurrentIndexCount(), 55 * 6 + 48 * 3);
  VertexHelper vh;
  // The radius of 16 is cut to half the shorter side, 4 / 2 = 2.
  G::RoundedPlate(vh, {0, 0, 10, 4}, 16, G::C(0x336699));
  // Radius 2 leaves the solid body's two side strips without height.
  EXPECT_EQ(vh.CurrentVertCount(), 53 * 4 + 48 * 3);
  // Radius 2, feather 0.75: the solid body is inset by 0.75 with corners of 1.25.
  const auto& v = vh.Vertices();
  // The first vertex starts after the inset and the corner: 0.75 + (2 - 0.75) = 2.
  EXPECT_FLOAT_EQ(v[0].position.x, 0.75f + 1.25f);
  EXPECT_FLOAT_EQ(v[0].position.y, 0.75f);
  // The feather lies inside the rectangle, so the outermost vertices fall on 0 and 10 and the
  // plate never spills over its bounds.
  float minX = 99, maxX = -99;
  for (const auto& p : v) {
    minX = std::min(minX, p.position.x);
    maxX = std::max(maxX, p.position.x);
  }
  EXPECT_NEAR(minX, 0, 1e-5);
  EXPECT_NEAR(maxX, 10, 1e-5);
  // The feather's outer edge is clear, its inner edge the ink.
  bool clearSeen = false;
  // The clear edge keeps the ink's red, green and blue, so the fade changes opacity alone and does
  // not drift towards black.
  for (const auto& p : v) clearSeen |= p.color == Color32{0x33, 0x66, 0x99, 0};
  EXPECT_TRUE(clearSeen);
}

TEST(WorkshopGraphic, DashedCardIsACardAndAnIdleUnavailableRowIsInvisible) {
  G card, dashed;
  card.Style = S::Card;
  dashed.Style = S::DashedCard;
  VertexHelper a, b;
  card.Draw(a, {0, 0, 120, 60});
  dashed.Draw(b, {0, 0, 120, 60});
  // Has to stop the test on a mismatch, since the loop indexes both meshes by the first one's
  // count.
  ASSERT_EQ(a.CurrentVertCount(), b.CurrentVertCount());
  for (int i = 0; i < a.CurrentVertCount(); ++i) {
    EXPECT_EQ(a.Vertices()[static_cast<size_t>(i)].position, b.Vertices()[static_cast<size_t>(i)].position);
    EXPECT_EQ(a.Vertices()[static_cast<size_t>(i)].color, b.Vertices()[static_cast<size_t>(i)].color);
  }
  G row;
  row.Style = S::ListRow;
  row.Available = false;
  VertexHelper r;
  row.Draw(r, {0, 0, 200, 40});
  // The idle row still emits its vertices, all with alpha 0, so the mesh is not empty even though
  // nothing shows.
  ASSERT_GT(r.CurrentVertCount(), 0);
  for (const auto& v : r.Vertices()) EXPECT_EQ(v.color.a, 0);
  row.Available = true;
  VertexHelper on;
  row.Draw(on, {0, 0, 200, 40});
  // 0.4 x 255 = 102. Vertex 4 below is the first of the second quad.
  EXPECT_EQ(on.Vertices()[0].color.a, 102);  // 0.4 of full
  EXPECT_EQ(on.Vertices()[4].color.a, 110);  // the accent bar
}

// Hosts one button face on a canvas in a headless window, so its easing runs through real engine
// frames. Members are destroyed in reverse order, which releases the window before the engine.
struct Easing : ::testing::Test {
  engine::Engine eng;
  std::unique_ptr<engine::Window> window;
  engine::Ref<G> g;
  void SetUp() override {
    std::string err;
    window = engine::Window::Create(true, 320, 200, "graphic", err);
    ASSERT_TRUE(window) << err;
    engine::RectTransform* canvas = engine::CreateUiObject("Canvas");
    canvas->Owner().AddComponent<engine::Canvas>();
    engine::RectTransform* r = engine::CreateUiObject("Face", canvas);
    r->SetSizeDelta({120, 48});
    g = r->Owner().AddComponent<G>();
    g.Get()->Style = S::Button;
  }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) eng.RunFrame(dt);
  }
  // Measured from the rectangle's own bottom, so the result does not depend on where the face sits
  // on the canvas.
  float FaceBottom() {  // the outer plate's first vertex sits at y + 1 + press
    return g.Get()->Mesh().Vertices()[0].position.y - g.Get()->GetRectTransform()->GetRect().y;
  }
};

TEST_F(Easing, PressRaisesAnAvailableFaceAndNeverAnUnavailableOne) {
  engine::PointerEventData e;
  G& face = *g.Get();
  face.Available = false;
  face.OnPointerDown(e);
  // Ten frames would be ample for the press to come in, so a value of exactly 0 shows that it
  // never started.
  Frames(10);
  EXPECT_EQ(face.Press(), 0);
  face.Available = true;
  face.OnPointerDown(e);
  // 1/64 is exact in binary, so four frames add up to 1/16 s without rounding and the press
  // reaches exactly 1.
  Frames(4, 1.0 / 64);  // 1/16 s
  EXPECT_FLOAT_EQ(face.Press(), 1);
  // A full press adds one unit to the resting offset of 1, giving 2.
  EXPECT_NEAR(FaceBottom(), 2, 1e-4);
  face.OnPointerEnter(e);
  // No pointer-up event is sent: leaving the face is enough to end the press, so it cannot stay
  // stuck when the pointer is released elsewhere.
  face.OnPointerExit(e);  // leaving also lets go
  Frames(4, 1.0 / 64);
  EXPECT_FLOAT_EQ(face.Press(), 0);
  EXPECT_NEAR(FaceBottom(), 1, 1e-4);
}

TEST_F(Easing, SelectionAndHoverEachKeepTheHighlight) {
  engine::PointerEventData p;
  engine::BaseEventData b;
  G& face = *g.Get();
  face.OnSelect(b);
  face.OnPointerEnter(p);
  face.OnPointerExit(p);
  // The highlight has two independent reasons, selection and hover. The target falls to 0 only
  // when both are gone, which is why each one is removed while the other still holds.
  EXPECT_EQ(face.TargetFocus(), 1);  // still selected
  Frames(6, 1.0 / 60);               // 0.1 s brings it in fully
  EXPECT_FLOAT_EQ(face.Focus(), 1);
  face.OnDeselect(b);
  EXPECT_EQ(face.TargetFocus(), 0);
  face.OnPointerEnter(p);
  face.OnDeselect(b);
  EXPECT_EQ(face.TargetFocus(), 1);  // hovered
  face.OnPointerExit(p);
  EXPECT_EQ(face.TargetFocus(), 0);
  // Three frames are 0.05 s of the 0.1 s fade, so the focus has to be somewhere between the ends.
  Frames(3);
  const float half = face.Focus();
  EXPECT_GT(half, 0);
  EXPECT_LT(half, 1);
  // Once settled the mesh is no longer marked for rebuilding.
  Frames(10);
  (void)face.Mesh();
  // Reading the mesh above brings it up to date; a further frame with nothing easing must not mark
  // it again, or an idle face would be rebuilt every frame.
  Frames(1);
  EXPECT_FALSE(face.Dirty());
}

TEST(WorkshopGraphicPixels, StylesOnACanvasAtTheirStatedPoints) {
  engine::Engine eng;
  std::string err;
  auto window = engine::Window::Create(true, 400, 160, "graphic", err);
  ASSERT_TRUE(window) << err;
  engine::RectTransform* canvas = engine::CreateUiObject("Canvas");
  canvas->Owner().AddComponent<engine::Canvas>();
  // Places a face by its lower-left corner in canvas units, which match window pixels here, so the
  // sample points below can be read straight from the rectangles.
  auto add = [&](S style, Rect r, int category = 0, bool available = true) {
    engine::RectTransform* t = engine::CreateUiObject("Face", canvas);
    t->Place({0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
    G* g = t->Owner().AddComponent<G>();
    g->Style = style;
    g->CategoryIndex = category;
    g->Available = available;
    return g;
  };
  add(S::Backdrop, {0, 0, 400, 160});
  add(S::Card, {10, 10, 60, 40});
  add(S::EmptySlot, {80, 10, 40, 40});
  add(S::TransparencyGrid, {130, 10, 40, 40});
  add(S::CategoryIcon, {180, 10, 38, 38}, 2);
  add(S::PrimaryButton, {230, 10, 80, 40});
  // This card and the assembly stage have no sampled points below; only the picture hash at the
  // end covers them.
  add(S::CreationCard, {10, 60, 120, 90});
  add(S::Well, {140, 60, 60, 40}, 0, false);
  add(S::AssemblyStage, {210, 60, 180, 96});
  for (int i = 0; i < 3; ++i) eng.RunFrame(1.0 / 60);
  engine::PixelImage shot;
  ASSERT_TRUE(window->Capture(shot));
  const auto dir = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "workshop";
  std::filesystem::create_directories(dir);
  // Written before the checks, so the picture is there to look at when one of them fails.
  engine::WritePngFile((dir / "surfaces.png").string(), shot);
  auto at = [&](int x, int yUp) {
    // Four bytes per pixel, and row 0 is the bottom one, so y can be used as given without
    // flipping.
    const size_t i = (static_cast<size_t>(yUp) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) * 4;  // rows bottom first
    return Color32{shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2], shot.rgba[i + 3]};
  };
  EXPECT_EQ(at(5, 0), (Color32{0x0B, 0x17, 0x20, 255}));     // backdrop, bottom band
  EXPECT_EQ(at(5, 159), (Color32{0x10, 0x1F, 0x29, 255}));   // top band
  EXPECT_EQ(at(11, 30), (Color32{0x2A, 0x40, 0x4B, 255}));   // card: outer plate 1 in
  EXPECT_EQ(at(40, 30), (Color32{0x11, 0x1F, 0x29, 255}));   // card face
  // Compared with a neighbouring backdrop pixel of the same row, because the backdrop's colour
  // changes with height.
  EXPECT_EQ(at(10, 10), at(5, 10));                           // the notched corner shows the backdrop
  EXPECT_EQ(at(100, 30), (Color32{0x71, 0x8E, 0x94, 255}));  // the plus of the empty slot
  EXPECT_EQ(at(90, 20), (Color32{0x10, 0x1E, 0x27, 255}));   // the slot
  // Two neighbouring squares have to differ, which shows that the grid alternates.
  EXPECT_EQ(at(135, 15), (Color32{0x1B, 0x2C, 0x36, 255}));  // grid square (0, 0)
  EXPECT_EQ(at(145, 15), (Color32{0x26, 0x3A, 0x46, 255}));  // square (1, 0)
  EXPECT_EQ(at(199, 20), (Color32{0x0C, 0x1D, 0x28, 255}));  // the building's door cut-out
  EXPECT_EQ(at(190, 25), (Color32{0xE6, 0xB5, 0x6C, 255}));  // its block in the accent
  EXPECT_EQ(at(270, 30), (Color32{0xD8, 0xA6, 0x61, 255}));  // primary face
  EXPECT_EQ(at(170, 80), (Color32{0x0D, 0x1B, 0x24, 255}));  // well face
  // Only the rim is sampled here for the unavailable state; the face above has its own colour.
  EXPECT_EQ(at(141, 80), (Color32{0x2A, 0x40, 0x4B, 255}));  // unavailable well rim
  std::vector<Color32> pixels(static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height));
  // The bytes are copied as they stand, which needs Color32 to be four bytes in red, green, blue,
  // alpha order.
  std::memcpy(pixels.data(), shot.rgba.data(), shot.rgba.size());
  // The hash catches a change in any pixel but not where it is; the sampled points above help to
  // locate it.
  testsupport::ExpectGolden("workshop/surfaces.txt", {{"surfaces_400x160", testsupport::PixelHash(pixels)}});
}

}  // namespace

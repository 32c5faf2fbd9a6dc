#include <gtest/gtest.h>

#include "support/Golden.h"
#include "support/PixelPng.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "body/VitalsRig.h"
#include "engine/core/Png.h"

using engine::Vec2;
using vitals_test::PersonRig;

namespace {
using namespace vitals_test::pieces;

// World point of pixel (x, y) of a piece image (the sprite's pivot is its centre).
Vec2 PixelPoint(PersonRig& rig, int index, float x, float y) {
  const auto& r = rig.layout->Pieces[index].Rect;
  return rig.Piece(index).TransformPoint(Vec2{x - r.width / 2.0f, y - r.height / 2.0f} / 48.0f);
}

int PaintAll(VeduvezSkinPainter& s) {
  int n = 0;
  while (s.ProcessStroke()) ++n;
  return n;
}
}  // namespace

TEST(SkinPainter, PunctureFootprintOpensTheCoreOnly) {
  PersonRig rig;
  VeduvezSkinPainter& skin = *rig.vitals->Skin(kChest);
  const int w = 42;
  // Dose 30 is strength 1 before the puncture factor of 1.35; semi-axes 4.35 by 3.57 pixels.
  skin.Paint(VeduvezInjuryKind::Puncture, PixelPoint(rig, kChest, 21.5f, 27.5f), 30, {1, 0});
  ASSERT_EQ(PaintAll(skin), 1);
  const auto& depth = skin.Depth();
  const auto* art = skin.Art();
  ASSERT_NE(art, nullptr);
  EXPECT_GE(depth[27 * w + 21], 1.0f) << "the core breaks the skin";
  EXPECT_FLOAT_EQ(depth[27 * w + 21 + 6], 0) << "beyond the rim along the axis";
  EXPECT_FLOAT_EQ(depth[(27 + 5) * w + 21], 0) << "beyond the rim across the axis";
  int touched = 0;
  for (size_t i = 0; i < depth.size(); ++i) {
    if (depth[i] > 0) ++touched;
    if (depth[i] == 0) {
      EXPECT_EQ(skin.Pixels()[i], art->Base[i]);
    }
  }
  EXPECT_GT(touched, 12);
  EXPECT_LT(touched, 80);
}

TEST(SkinPainter, WeakBluntBlowOnlyBruises) {
  PersonRig rig;
  VeduvezSkinPainter& skin = *rig.vitals->Skin(kChest);
  skin.Paint(VeduvezInjuryKind::Blunt, PixelPoint(rig, kChest, 21, 27), 6, {0, -1});
  PaintAll(skin);
  float most = 0;
  for (float d : skin.Depth()) most = std::max(most, d);
  EXPECT_GT(most, 0);
  EXPECT_LT(most, 1);
  for (size_t i = 0; i < skin.Depth().size(); ++i)
    EXPECT_EQ(skin.Pixels()[i].a, skin.Art()->Base[i].a) << "bruises keep the outline";
}

TEST(SkinPainter, PassageMarksEntryChannelAndExit) {
  PersonRig rig;
  VeduvezSkinPainter& skin = *rig.vitals->Skin(kChest);
  skin.RecordPassage(PixelPoint(rig, kChest, 4, 27), PixelPoint(rig, kChest, 38, 27), 43);
  ASSERT_EQ(PaintAll(skin), 1);
  const auto& depth = skin.Depth();
  for (int x : {5, 21, 37}) EXPECT_GT(depth[27 * 42 + x], 0) << x;
  // The entry hole is 0.24 units (11.5 pixels) across; far above the channel nothing is marked.
  EXPECT_FLOAT_EQ(depth[(27 + 16) * 42 + 21], 0);
}

TEST(SkinPainter, StrokeBesideThePieceLandsOnItsEdge) {
  PersonRig rig;
  VeduvezSkinPainter& skin = *rig.vitals->Skin(kChest);
  Vec2 anchored = [&] {
    skin.Paint(VeduvezInjuryKind::Blunt, PixelPoint(rig, kChest, 21, 27), 1, {1, 0});
    skin.ProcessStroke();
    return skin.AnchorToSurface({-10, 27.3f});
  }();
  EXPECT_FLOAT_EQ(anchored.x, 0.5f);
  EXPECT_FLOAT_EQ(anchored.y, 27.5f);
}

TEST(SkinPainter, FullRepairRestoresTheArtAndUploadsOncePerFrame) {
  PersonRig rig;
  auto& v = *rig.vitals;
  VeduvezSkinPainter& skin = *v.Skin(kChest);
  skin.QueueSurfaceRepair(1);
  EXPECT_EQ(skin.PendingStrokes(), 0) << "nothing to repair on a fresh piece";
  auto* drawer = rig.Part(kChest)->Renderer.Get();
  auto catalogSprite = drawer->GetSprite();

  v.Injure(kChest, VeduvezInjurySpec(VeduvezInjuryKind::Blast, 60, rig.Position(kChest), {1, 0}, 1));
  v.Injure(kChest, VeduvezInjurySpec(VeduvezInjuryKind::Cut, 60, rig.Position(kChest), {0, 1}, 1));
  rig.Frames(1);
  EXPECT_TRUE(skin.HasTexture());
  EXPECT_EQ(skin.Uploads(), 1);
  EXPECT_NE(drawer->GetSprite(), catalogSprite);
  EXPECT_EQ(skin.SkinTexture()->Name(), "Character skin 1");
  rig.Frames(2);
  EXPECT_EQ(skin.Uploads(), 1) << "nothing changed, nothing uploaded";

  skin.QueueSurfaceRepair(1);
  rig.Frames(1);
  EXPECT_EQ(skin.Uploads(), 2);
  for (size_t i = 0; i < skin.Depth().size(); ++i) {
    EXPECT_FLOAT_EQ(skin.Depth()[i], 0);
    EXPECT_EQ(skin.Pixels()[i], skin.Art()->Base[i]);
  }
  skin.Release();
  skin.Release();
  EXPECT_EQ(drawer->GetSprite(), catalogSprite);
  EXPECT_FALSE(skin.HasTexture());
}

TEST(SkinPainter, StrokeBudgetPerFrame) {
  PersonRig rig;
  auto& v = *rig.vitals;
  for (int k = 0; k < 10; ++k)
    v.Injure(kFarThigh, VeduvezInjurySpec(VeduvezInjuryKind::Blunt, 10, rig.Position(kFarThigh), {1, 0}, 1));
  VeduvezSkinPainter& skin = *v.Skin(kFarThigh);
  EXPECT_EQ(skin.PendingStrokes(), 10);
  rig.Frames(1);
  EXPECT_EQ(skin.PendingStrokes(), 4);
  rig.Frames(1);
  EXPECT_EQ(skin.PendingStrokes(), 0);

  // A tuning of 0 strokes still paints one per frame.
  auto tuning = std::make_shared<VeduvezCharacterTuning>();
  tuning->PaintOpsPerFrame = 0;
  PersonRig slow(false, {0, 2.6f}, false, tuning);
  for (int k = 0; k < 3; ++k)
    slow.vitals->Injure(kFarThigh, VeduvezInjurySpec(VeduvezInjuryKind::Blunt, 10, slow.Position(kFarThigh), {1, 0}, 1));
  slow.Frames(1);
  EXPECT_EQ(slow.vitals->Skin(kFarThigh)->PendingStrokes(), 2);
}

TEST(SkinPainter, ASecondSetUpWithFewerPiecesStartsTheBudgetOver) {
  auto tuning = std::make_shared<VeduvezCharacterTuning>();
  tuning->PaintOpsPerFrame = 1;
  PersonRig rig(0, {0, 2.6f}, false, tuning);
  auto& v = *rig.vitals;
  auto blow = [&](int i) {
    v.Injure(i, VeduvezInjurySpec(VeduvezInjuryKind::Blunt, 10, rig.Position(i), {1, 0}, 1));
  };
  // One stroke a frame: the cursor rests on the near foot, which still waits.
  blow(kNearShin);
  blow(kNearFoot);
  rig.Frames(1);
  ASSERT_EQ(v.Skin(kNearFoot)->PendingStrokes(), 1);
  // Set up again on the first three pieces only: the head's stroke is the one painted next.
  auto full = rig.layout;
  std::vector<VeduvezCharacterLayout::Piece> three(full->Pieces.begin(), full->Pieces.begin() + 3);
  v.Initialize(rig.body, nullptr, tuning, -1,
               std::make_shared<const VeduvezCharacterLayout>(64, 240, 48, three,
                                                              [full](int i) { return full->PaintPiece(i); }));
  ASSERT_EQ(v.PartCount(), 3);
  blow(kHead);
  ASSERT_EQ(v.Skin(kHead)->PendingStrokes(), 1);
  rig.Frames(1);
  EXPECT_EQ(v.Skin(kHead)->PendingStrokes(), 0);
}

TEST(SkinPainter, DeathDarkensTheTint) {
  PersonRig rig;
  rig.vitals->Injure(0, VeduvezInjurySpec(VeduvezInjuryKind::Blunt, 500, rig.Position(0), {1, 0}, 1));
  ASSERT_TRUE(rig.vitals->IsDead());
  engine::Color c = rig.Part(kChest)->Renderer->GetColor();
  EXPECT_NEAR(c.r, 0.76f, 1e-5f);
  EXPECT_NEAR(c.g, 0.76f, 1e-5f);
  EXPECT_FLOAT_EQ(c.a, 1);
  rig.vitals->SetHighlight(kChest, true);
  c = rig.Part(kChest)->Renderer->GetColor();
  EXPECT_NEAR(c.r, 0.82f * 0.76f, 1e-5f);
  EXPECT_NEAR(c.b, 0.89f * 0.76f, 1e-5f);
}

namespace {
// Writes the picture four times enlarged, for looking at it.
void WriteLarge(const std::string& name, const std::vector<Pixel>& pixels, int w, int h) {
  testsupport::WritePixelsPng(std::string(VARROWICK_TEST_OUTPUT_DIR) + "/body/" + name + ".png", pixels, w, h, 4);
}
}  // namespace

// Each hash was recorded after looking at the written PNG; VARROWICK_UPDATE_GOLDEN=1 rewrites the file.
TEST(SkinPainter, PaintedWoundsMatchTheirReviewedHashes) {
  PersonRig rig;
  auto& v = *rig.vitals;
  for (int i : {kChest, kFarThigh})
    v.Skin(i)->SetArt(std::make_shared<const VeduvezDamageArt::Piece>(
        VeduvezDamageArt::Paint(*rig.layout, false, i, false, false, true)));
  auto hit = [&](int piece, VeduvezInjuryKind kind, float amount, Vec2 pixel, Vec2 dir) {
    VeduvezInjurySpec s(kind, amount, PixelPoint(rig, piece, pixel.x, pixel.y), dir, 1);
    v.Injure(piece, s);
  };
  hit(kChest, VeduvezInjuryKind::Puncture, 30, {12, 40}, {1, 0});
  hit(kChest, VeduvezInjuryKind::Blunt, 60, {30, 16}, {0, -1});
  hit(kChest, VeduvezInjuryKind::Blast, 40, {28, 38}, {1, 1});
  VeduvezInjurySpec shot(VeduvezInjuryKind::Puncture, 20, PixelPoint(rig, kChest, 2, 26), {1, 0}, 1);
  shot.Projectile = true;
  shot.SurfaceDose = 43;
  shot.PassageDistance = 40 / 48.0f;
  v.Injure(kChest, shot);
  hit(kFarThigh, VeduvezInjuryKind::Cut, 80, {9, 30}, {0.2f, -1});
  VeduvezInjurySpec blade(VeduvezInjuryKind::Cut, 30, rig.Position(kFarThigh), {1, 0}, 1);
  blade.Edged = true;
  blade.EdgeSpan = 0.1f;
  blade.EdgeDepth = 0.1f;
  blade.EdgeLocalPoint = {0, -0.25f};
  v.Injure(kFarThigh, blade);
  v.Injure(kFarThigh, blade);
  v.Sever(kFarThigh + 1);
  rig.Frames(4);

  std::map<std::string, uint64_t> actual;
  for (int i : {kChest, kFarThigh}) {
    VeduvezSkinPainter& s = *v.Skin(i);
    ASSERT_EQ(s.PendingStrokes(), 0);
    std::string name = "skin_piece" + std::to_string(i);
    WriteLarge(name, s.Pixels(), s.Art()->Width, s.Art()->Height);
    actual[name] = testsupport::PixelHash(s.Pixels());
  }
  testsupport::ExpectGolden("body/skin.txt", actual);
}

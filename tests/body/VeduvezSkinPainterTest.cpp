#include <gtest/gtest.h>

#include "support/Golden.h"
#include "support/PixelPng.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "body/VitalsRig.h"
#include "engine/core/Png.h"
#include "engine/core/Random.h"

using engine::Vec2;
using vitals_test::PersonRig;

namespace {
using namespace vitals_test::pieces;

// World point of pixel (x, y) of a piece image (the sprite's pivot is its centre).
Vec2 PixelPoint(PersonRig& rig, int index, float x, float y) {
  const auto& r = rig.layout->Pieces[index].Rect;
  return rig.Piece(index).TransformPoint(Vec2{x - r.width / 2.0f, y - r.height / 2.0f} / 48.0f);
}

// The hashes as source text, to paste into a table when pictures are meant to change.
std::string Printed(const std::vector<uint64_t>& hashes) {
  std::string out;
  for (uint64_t h : hashes) out += std::to_string(h) + "ull, ";
  return out;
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

TEST(SkinPainter, AnIdleVisualPassHoldsOnlyUntilAStrokeIsQueued) {
  // Once a pass leaves every painter without work, the vitals skip the passes until a stroke is
  // queued: a stroke queued on the painter itself, by any of its ways, must still be painted and
  // uploaded in the next frame, however many idle frames came before.
  PersonRig rig;
  auto& v = *rig.vitals;
  struct Case {
    const char* name;
    int piece;
    std::function<void(VeduvezSkinPainter&, Vec2)> queue;
  };
  const Case cases[] = {
      {"paint", kChest, [](VeduvezSkinPainter& s, Vec2 at) { s.Paint(VeduvezInjuryKind::Blunt, at, 20, {1, 0}); }},
      {"stump", kFarThigh, [](VeduvezSkinPainter& s, Vec2 at) { s.PaintStump(at); }},
      {"passage", kNearThigh, [](VeduvezSkinPainter& s, Vec2 at) { s.RecordPassage(at - Vec2{0.1f, 0}, at + Vec2{0.1f, 0}, 30); }},
      {"repair", kChest, [](VeduvezSkinPainter& s, Vec2) { s.QueueSurfaceRepair(1); }},
  };
  for (const Case& c : cases) {
    rig.Frames(3);
    VeduvezSkinPainter& skin = *v.Skin(c.piece);
    ASSERT_EQ(skin.PendingStrokes(), 0) << c.name;
    const int uploads = skin.Uploads();
    c.queue(skin, rig.Position(c.piece));
    ASSERT_EQ(skin.PendingStrokes(), 1) << c.name;
    rig.Frames(1);
    EXPECT_EQ(skin.PendingStrokes(), 0) << c.name;
    EXPECT_EQ(skin.Uploads(), uploads + 1) << c.name;
  }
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

TEST(SkinPainter, TheTextureHoldsThePictureAfterEveryFrameOfStrokes) {
  // Only the changed run of pixels is uploaded: a pixel it missed would show
  // as the texture falling behind the painter's own picture.
  PersonRig rig;
  auto& v = *rig.vitals;
  VeduvezSkinPainter& skin = *v.Skin(kChest);
  struct Blow {
    VeduvezInjuryKind kind;
    float dose;
    Vec2 pixel;
    Vec2 direction;
  };
  // The lowest pixel of the piece, to be opened: the first of the changed run is
  // then an opened pixel, not the rim of a bruise.
  const auto* art = skin.Art();
  ASSERT_NE(art, nullptr);
  const auto lowest = static_cast<int>(
      std::find_if(art->Base.begin(), art->Base.end(), [](Pixel p) { return p.a != 0; }) - art->Base.begin());
  const Vec2 lowestPixel{static_cast<float>(lowest % art->Width) + 0.5f, static_cast<float>(lowest / art->Width) + 0.5f};
  const Blow blows[] = {
      {VeduvezInjuryKind::Blunt, 6, {21, 27}, {0, -1}},   // a bruise in the middle
      {VeduvezInjuryKind::Puncture, 60, lowestPixel, {1, 0}},
      {VeduvezInjuryKind::Puncture, 30, {5, 3}, {1, 0}},  // opened near the bottom rows
      {VeduvezInjuryKind::Cut, 60, {36, 50}, {0, 1}},     // and near the top
      {VeduvezInjuryKind::Blunt, 20, {3, 40}, {1, 1}},    // a deeper bruise at the left edge
      {VeduvezInjuryKind::Blast, 60, {21, 27}, {1, 0}},   // over the first one
  };
  int uploads = skin.Uploads();
  for (const Blow& b : blows) {
    skin.Paint(b.kind, PixelPoint(rig, kChest, b.pixel.x, b.pixel.y), b.dose, b.direction);
    rig.Frames(1);
    ASSERT_TRUE(skin.HasTexture());
    EXPECT_GT(skin.Uploads(), uploads) << static_cast<int>(b.kind);
    uploads = skin.Uploads();
    EXPECT_TRUE(skin.SkinTexture()->Pixels() == skin.Pixels()) << static_cast<int>(b.kind);
  }
  ASSERT_GE(skin.Depth()[static_cast<size_t>(lowest)], 1.0f) << "the lowest pixel opened";
  skin.QueueSurfaceRepair(0.5f);
  rig.Frames(1);
  EXPECT_TRUE(skin.SkinTexture()->Pixels() == skin.Pixels()) << "a partial repair";
  // Painted again after a release, the new texture starts from the intact art.
  skin.Release();
  skin.Paint(VeduvezInjuryKind::Blunt, PixelPoint(rig, kChest, 10, 12), 6, {1, 0});
  rig.Frames(1);
  ASSERT_TRUE(skin.HasTexture());
  EXPECT_TRUE(skin.SkinTexture()->Pixels() == skin.Pixels()) << "after a release";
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

namespace {
// One bullet passage across a piece, in image pixels of that piece.
struct PassageCase {
  const char* name;
  int piece;
  Vec2 entry, exit;
  float dose;
};

// Passages along and across the pieces, slanted, barely moving, starting or ending off the piece,
// weak and strong, some over the same spot so that later ones break through the earlier.
const PassageCase kPassages[] = {
    {"level through the chest", kChest, {4, 27}, {38, 27}, 43},
    {"upright through the chest", kChest, {21, 2}, {21, 52}, 60},
    {"slanted 30 degrees", kChest, {3, 10}, {39, 30.8f}, 25},
    {"slanted 45 degrees", kChest, {2, 2}, {40, 40}, 90},
    {"steep back and up", kChest, {30, 50}, {18, 4}, 12},
    {"again over the first", kChest, {5, 26.6f}, {37, 28.1f}, 120},
    {"barely moving", kPelvis, {19.2f, 20.1f}, {19.2001f, 20.1f}, 43},
    {"a point", kPelvis, {8.5f, 30.5f}, {8.5f, 30.5f}, 70},
    {"from off the piece", kHead, {-20, 10}, {30, 33}, 50},
    {"out past the far side", kHead, {23, 23}, {80, 40}, 200},
    {"along a thin forearm", kNearForearm, {6, 1}, {6.4f, 37}, 30},
    {"across a thin forearm", kNearForearm, {-4, 18}, {16, 19}, 500},
    {"stretched thigh, slanted", kNearThigh, {2, 5}, {16, 44}, 43},
    {"stretched thigh, across", kNearThigh, {0, 24}, {18, 22}, 8},
    {"mirrored shin", kFarShin, {14, 3}, {1, 40}, 65},
};

uint64_t PaintingHash(PersonRig& rig) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) h = (h ^ ((v >> (8 * k)) & 0xffu)) * 1099511628211ull;
  };
  for (int i = 0; i < static_cast<int>(rig.layout->Pieces.size()); ++i) {
    const VeduvezSkinPainter& skin = *rig.vitals->Skin(i);
    for (float d : skin.Depth()) mix(std::bit_cast<uint32_t>(d));
    for (const Pixel& p : skin.Pixels()) mix(p.r | (p.g << 8) | (p.b << 16) | (static_cast<uint32_t>(p.a) << 24));
  }
  return h;
}
}  // namespace

TEST(SkinPainter, PassagesPaintTheRecordedPicturesOverATableOfShots) {
  PersonRig rig;
  // A stretched and a mirrored piece: their pixels are not square in the world.
  rig.Piece(kNearThigh).SetLocalScale({1.6f, 0.7f});
  rig.Piece(kFarShin).SetLocalScale({-1, 1.3f});
  std::vector<uint64_t> hashes;
  for (const PassageCase& c : kPassages) {
    SCOPED_TRACE(c.name);
    VeduvezSkinPainter& skin = *rig.vitals->Skin(c.piece);
    skin.RecordPassage(PixelPoint(rig, c.piece, c.entry.x, c.entry.y), PixelPoint(rig, c.piece, c.exit.x, c.exit.y),
                       c.dose);
    ASSERT_EQ(PaintAll(skin), 1);
    hashes.push_back(PaintingHash(rig));
  }
  // Measured once and kept: any change to a passage's pixels shows here.
  const std::vector<uint64_t> expected = {
      6348207897115769394ull, 9776271054811694620ull, 8970412661967012083ull, 53231204412084053ull,
      1502699845387440361ull, 4466078024793371878ull, 8384644863533956927ull, 6124341364492736787ull,
      12161048328436317792ull, 11659074339350875110ull, 15237570811068209349ull, 6171510904160767464ull,
      8559080469650332663ull, 5955483901157027453ull, 5995176590585447991ull};
  EXPECT_EQ(hashes, expected) << Printed(hashes);
}

TEST(SkinPainter, StrokesPaintTheRecordedPicturesOverATableOfKindsAndAxes) {
  struct StrokeCase {
    VeduvezInjuryKind kind;
    int piece;
    Vec2 at;       // image pixels
    float dose;
    float degrees;  // the blow's direction in the world
  };
  using K = VeduvezInjuryKind;
  const StrokeCase strokes[] = {
      {K::Puncture, kChest, {21, 27}, 30, 0},   {K::Stab, kChest, {10, 12}, 80, 35},
      {K::Cut, kChest, {21, 40}, 90, 0},        {K::Cut, kChest, {30, 20}, 120, 62},
      {K::Cut, kChest, {8, 44}, 40, 135},       {K::Blast, kPelvis, {19, 20}, 70, 200},
      {K::Burn, kHead, {23, 23}, 60, 90},       {K::Frost, kHead, {5, 40}, 25, -30},
      {K::Blunt, kNearThigh, {9, 24}, 45, 15},  {K::Blunt, kNearThigh, {1, 2}, 200, 270},
      {K::Cut, kFarShin, {8, 23}, 150, 100},    {K::Stab, kNearForearm, {6, 19}, 500, 171},
      {K::Puncture, kChest, {21.4f, 27.2f}, 300, 10},
  };
  PersonRig rig;
  rig.Piece(kNearThigh).SetLocalScale({1.6f, 0.7f});
  rig.Piece(kFarShin).SetLocalScale({-1, 1.3f});
  std::vector<uint64_t> hashes;
  for (const StrokeCase& c : strokes) {
    VeduvezSkinPainter& skin = *rig.vitals->Skin(c.piece);
    const float a = c.degrees * engine::kDeg2Rad;
    skin.Paint(c.kind, PixelPoint(rig, c.piece, c.at.x, c.at.y), c.dose, {std::cos(a), std::sin(a)});
    ASSERT_EQ(PaintAll(skin), 1);
    hashes.push_back(PaintingHash(rig));
  }
  rig.vitals->Sever(kNearForearm);  // both sides of the cut get a stump
  PaintAll(*rig.vitals->Skin(kNearForearm));
  PaintAll(*rig.vitals->Skin(kNearUpperArm));
  hashes.push_back(PaintingHash(rig));
  // Measured once and kept: any change to a stroke's pixels shows here.
  const std::vector<uint64_t> expected = {
      4404167911685567872ull, 2841951170928009806ull, 14776043798192230108ull, 5843087040006547571ull,
      16175529563713471166ull, 5746617819561198838ull, 15262045553589393957ull, 3777459797688543184ull,
      5235320495986661496ull, 491036926886754604ull, 1857373111871791750ull, 4947013045329647868ull,
      11642603247815450618ull, 17525829968072632815ull};
  EXPECT_EQ(hashes, expected) << Printed(hashes);
}

TEST(SkinPainter, RepeatedBruisesPaintTheRecordedPicturesOverOpenedAndSettledSkin) {
  // Heaps press the same pieces step after step: weak strokes land again and again on skin that earlier
  // ones settled or opened, and the strengths around the one where an open frame stops deepening.
  struct Run {
    VeduvezInjuryKind kind;
    int piece;
    Vec2 at;  // image pixels
    float dose;
    float degrees;
    int times;
  };
  using K = VeduvezInjuryKind;
  const Run runs[] = {
      {K::Blunt, kChest, {21, 27}, 1, 90, 150},    {K::Blunt, kChest, {21, 27}, 250, 0, 1},
      {K::Blunt, kChest, {21, 27}, 1, 90, 150},    {K::Blunt, kChest, {10, 12}, 18, 40, 60},
      {K::Blunt, kChest, {10, 12}, 21, 40, 40},    {K::Puncture, kChest, {30, 40}, 2, 90, 80},
      {K::Puncture, kChest, {30, 40}, 8, 10, 60},  {K::Puncture, kChest, {30, 40}, 20, 10, 30},
      {K::Blast, kPelvis, {19, 20}, 3, 0, 100},    {K::Blast, kPelvis, {19, 20}, 300, 0, 1},
      {K::Blast, kPelvis, {16, 23}, 3, 0, 100},    {K::Burn, kHead, {23, 23}, 2, 0, 120},
      {K::Burn, kHead, {23, 23}, 200, 0, 1},       {K::Frost, kHead, {21, 25}, 5, 0, 120},
      {K::Burn, kHead, {21, 25}, 19, 0, 40},       {K::Blunt, kNearThigh, {9, 24}, 1, 90, 300},
      {K::Blunt, kNearThigh, {9, 24}, 400, 90, 1}, {K::Blunt, kNearThigh, {9, 24}, 1, 90, 200},
      // Strengths either side of 1, where a plain stroke stops being sure to stay a bruise.
      {K::Blunt, kPelvis, {16, 23}, 30, 45, 60},   {K::Blunt, kPelvis, {16, 23}, 31, 45, 30},
      {K::Blast, kHead, {12, 30}, 22, 0, 60},      {K::Burn, kHead, {12, 30}, 26, 0, 40},
  };
  PersonRig rig;
  rig.Piece(kNearThigh).SetLocalScale({1.6f, 0.7f});
  std::vector<uint64_t> hashes;
  int settled = 0;
  for (const Run& c : runs) {
    VeduvezSkinPainter& skin = *rig.vitals->Skin(c.piece);
    const float a = c.degrees * engine::kDeg2Rad;
    for (int i = 0; i < c.times; ++i) {
      skin.Paint(c.kind, PixelPoint(rig, c.piece, c.at.x, c.at.y), c.dose, {std::cos(a), std::sin(a)});
      ASSERT_EQ(PaintAll(skin), 1);
    }
    for (float d : skin.Depth()) settled += d >= 1;
    hashes.push_back(PaintingHash(rig));
  }
  EXPECT_GT(settled, 500) << "the weak strokes must fall on opened skin";
  // Measured once and kept: any change to these pixels shows here.
  const std::vector<uint64_t> expected = {
      2738507119609967459ull,  13699993751949528807ull, 8402663098918907889ull,  8184660288751746686ull,
      9445231034698366565ull,  17506479281372249494ull, 15765097385124258302ull, 2377664094657427956ull,
      16707961819117408321ull, 14572711715554935300ull, 12238280995497893036ull, 13620921788256653926ull,
      12731523531063824828ull, 12005660648155333032ull, 4332650648351914952ull,  11189155854965113481ull,
      11409994660844877697ull, 13432395600135177262ull, 13139027352242052548ull, 5716502180021978570ull,
      8155728674288772440ull,  5408766435529692768ull};
  EXPECT_EQ(hashes, expected) << Printed(hashes);
}

namespace {
uint64_t SkinHash(const VeduvezSkinPainter& skin) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) h = (h ^ ((v >> (8 * k)) & 0xffu)) * 1099511628211ull;
  };
  for (float d : skin.Depth()) mix(std::bit_cast<uint32_t>(d));
  for (const Pixel& p : skin.Pixels()) mix(p.r | (p.g << 8) | (p.b << 16) | (static_cast<uint32_t>(p.a) << 24));
  return h;
}

// Two passages across a piece painted with `art`, given in the art's own pixels; the strokes' seeds
// are drawn from the same start each time.
uint64_t PaintPassages(PersonRig& rig, int piece, const VeduvezDamageArt::Piece& art) {
  VeduvezSkinPainter& skin = *rig.vitals->Skin(piece);
  engine::Random::InitState(77);
  auto world = [&](float x, float y) {
    return rig.Piece(piece).TransformPoint(Vec2{x - art.Width / 2.0f, y - art.Height / 2.0f} / 48.0f);
  };
  skin.RecordPassage(world(3, 12), world(37, 30), 43);
  skin.RecordPassage(world(20, 2), world(22, 50), 90);
  EXPECT_EQ(PaintAll(skin), 2);
  return SkinHash(skin);
}
}  // namespace

// The painters of one art and piece index share its measured runs and block noise; a painter of the
// same art under another index has noise of its own, whichever of them paints first.
TEST(SkinPainter, PaintersOfOneArtPaintAsEachWouldAlone) {
  std::shared_ptr<const VeduvezDamageArt::Piece> art;
  uint64_t chestAlone = 0, pelvisAlone = 0;
  {
    PersonRig rig;
    art = std::make_shared<const VeduvezDamageArt::Piece>(
        VeduvezDamageArt::Paint(*rig.layout, false, kChest, false, false, false));
    rig.vitals->Skin(kPelvis)->SetArt(art);
    pelvisAlone = PaintPassages(rig, kPelvis, *art);
  }
  {
    PersonRig rig;
    rig.vitals->Skin(kChest)->SetArt(art);
    chestAlone = PaintPassages(rig, kChest, *art);
  }
  ASSERT_NE(chestAlone, pelvisAlone);  // the index's noise shows in these passages
  for (bool chestFirst : {true, false}) {
    SCOPED_TRACE(chestFirst ? "chest first" : "pelvis first");
    PersonRig rig;
    for (int piece : {kChest, kPelvis}) rig.vitals->Skin(piece)->SetArt(art);
    if (chestFirst) {
      EXPECT_EQ(PaintPassages(rig, kChest, *art), chestAlone);
    }
    EXPECT_EQ(PaintPassages(rig, kPelvis, *art), pelvisAlone);
    if (!chestFirst) {
      EXPECT_EQ(PaintPassages(rig, kChest, *art), chestAlone);
    }
  }
}

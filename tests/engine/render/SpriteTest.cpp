#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/Release.h"
#include "engine/render/Shader.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using render_test::RenderFixture;

namespace {

std::shared_ptr<Texture> Solid(Color32 c, int w = 2, int h = 2) {
  return Texture::Create(w, h, std::vector<Color32>(static_cast<size_t>(w * h), c), "solid");
}

// A sprite one unit square, drawn by a renderer on a new object.
SpriteRenderer* Square(const std::shared_ptr<Texture>& tex, Vec2 at, SceneObject* parent = nullptr) {
  auto* obj = SceneObject::Create("square", parent);
  obj->SetPosition(at);
  auto* r = obj->AddComponent<SpriteRenderer>();
  r->SetSprite(Sprite::FromTexture(tex, static_cast<float>(tex->Width())));
  return r;
}

}  // namespace

TEST(TextureRun, ReplacesOnlyItsPixelsCutToThePicture) {
  const Color32 old{1, 2, 3, 4};
  std::vector<Color32> painted(12);
  for (size_t i = 0; i < painted.size(); ++i) painted[i] = {static_cast<uint8_t>(10 + i), 0, 0, 255};
  struct Case {
    size_t first, count, size;
    size_t from, to;  // the pixels that take the painted colours
  };
  const Case cases[] = {
      {0, 12, 12, 0, 12},   // the whole picture
      {4, 3, 12, 4, 7},     // a run in the middle rows
      {0, 1, 12, 0, 1},     // the first pixel only
      {9, 10, 12, 9, 12},   // a run past the end is cut
      {12, 1, 12, 0, 0},    // one that starts past the end does nothing
      {5, 0, 12, 0, 0},     // nor an empty one
      {0, 12, 11, 0, 0},    // a picture of the wrong size is ignored
  };
  for (const Case& c : cases) {
    auto t = Texture::Create(4, 3, std::vector<Color32>(12, old));
    std::vector<Color32> source(painted.begin(), painted.begin() + static_cast<long>(c.size));
    t->SetPixels(source, c.first, c.count);
    for (size_t i = 0; i < 12; ++i)
      EXPECT_EQ(t->Pixels()[i], i >= c.from && i < c.to ? painted[i] : old) << c.first << "+" << c.count << " @" << i;
  }
}

TEST_F(RenderFixture, RowZeroOfATextureShowsAtTheBottom) {
  MakeCamera(1);  // the 64 px target shows -1..1 on both axes
  // 4 x 4 texture: row 0 red, everything else blue, stretched over the whole view.
  std::vector<Color32> px(16, Color32{0, 0, 255, 255});
  for (int x = 0; x < 4; ++x) px[x] = {255, 0, 0, 255};
  auto tex = Texture::Create(4, 4, px, "rows");
  auto* obj = SceneObject::Create("picture");
  auto* r = obj->AddComponent<SpriteRenderer>();
  r->SetSprite(Sprite::FromTexture(tex, 2));  // 2 units across
  PixelImage img = Frame();
  EXPECT_EQ(At(img, 32, 2), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(img, 32, 60), (Color32{0, 0, 255, 255}));
}

TEST_F(RenderFixture, NoCameraKeepsTheClearAndCameraClearsWithItsBackground) {
  auto tex = Solid({255, 255, 255, 255});
  Square(tex, {0, 0});
  window->Clear({10, 20, 30, 255});
  PixelImage img = Frame();
  EXPECT_EQ(At(img, 32, 32), (Color32{10, 20, 30, 255}));
  MakeCamera(4, {0, 1, 0, 1});
  img = Frame();
  EXPECT_EQ(At(img, 2, 2), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(At(img, 32, 32), (Color32{255, 255, 255, 255}));
}

// Two overlapping squares A (red) and B (green) at the centre; which one shows.
struct SortCase {
  const char* name;
  int layerA, orderA, layerB, orderB;
  bool aFirstCreated;
  bool expectBOnTop;
};

TEST_F(RenderFixture, SortingByLayerOrderAndCreation) {
  const SortCase cases[] = {
      {"higher order on top", 0, 5, 0, 6, true, true},
      {"lower order below", 0, 7, 0, 6, true, false},
      {"layer beats order", 1, -100, 0, 100, true, false},
      {"tie goes to the later made", 0, 0, 0, 0, true, true},
      {"tie goes to the later made (B first)", 0, 0, 0, 0, false, false},
  };
  MakeCamera(4);
  auto red = Solid({255, 0, 0, 255}), green = Solid({0, 255, 0, 255});
  for (const SortCase& c : cases) {
    SpriteRenderer *a = nullptr, *b = nullptr;
    if (c.aFirstCreated) {
      a = Square(red, {0, 0});
      b = Square(green, {0, 0});
    } else {
      b = Square(green, {0, 0});
      a = Square(red, {0, 0});
    }
    a->SetSortingLayer(c.layerA);
    a->SetSortingOrder(c.orderA);
    b->SetSortingLayer(c.layerB);
    b->SetSortingOrder(c.orderB);
    PixelImage img = Frame();
    EXPECT_EQ(At(img, 32, 32), c.expectBOnTop ? (Color32{0, 255, 0, 255}) : (Color32{255, 0, 0, 255})) << c.name;
    Destroy(&a->Owner());
    Destroy(&b->Owner());
    eng->RunFrame(1.0 / 60.0);
  }
}

TEST_F(RenderFixture, SortingGroupDrawsItsMembersAsOneBlock) {
  // Members at orders 0 and 100 and an outside sprite at 50 covering both:
  // ungrouped they interleave with it; in a group at order 60 both draw over it.
  MakeCamera(4);
  auto red = Solid({255, 0, 0, 255}), green = Solid({0, 255, 0, 255}), blue = Solid({0, 0, 255, 255});
  auto* root = SceneObject::Create("group");
  auto* group = root->AddComponent<SortingGroup>();
  group->SetSortingOrder(60);
  group->SetEnabled(false);
  auto* low = Square(red, {-1, 0}, root);
  low->SetSortingOrder(0);
  auto* high = Square(green, {1, 0}, root);
  high->SetSortingOrder(100);
  auto* outside = Square(blue, {0, 0});
  outside->Owner().SetLocalScale(Vec2{4, 1});
  outside->SetSortingOrder(50);
  const Color32 r{255, 0, 0, 255}, g{0, 255, 0, 255}, b{0, 0, 255, 255};
  struct Case {
    bool grouped;
    int groupOrder;
    Color32 left, right;
  } cases[] = {
      {false, 60, b, g},  // interleaved: low under, high over the outside sprite
      {true, 60, r, g},   // the group as one block above 50
      {true, 40, b, b},   // the group as one block below 50
      {true, 50, b, b},   // a tie goes by creation: the group was made first, so it draws first
  };
  for (const Case& c : cases) {
    group->SetEnabled(c.grouped);
    group->SetSortingOrder(c.groupOrder);
    PixelImage img = Frame();
    EXPECT_EQ(At(img, 24, 32), c.left) << c.grouped << " " << c.groupOrder;
    EXPECT_EQ(At(img, 40, 32), c.right) << c.grouped << " " << c.groupOrder;
  }
}

TEST_F(RenderFixture, NestedGroupsAndOutermostLookup) {
  auto* outer = SceneObject::Create("outer");
  auto* og = outer->AddComponent<SortingGroup>();
  auto* mid = SceneObject::Create("mid", outer);
  auto* inner = SceneObject::Create("inner", mid);
  auto* ig = inner->AddComponent<SortingGroup>();
  auto* leaf = SceneObject::Create("leaf", inner);
  EXPECT_EQ(SortingGroup::Nearest(*leaf), ig);
  EXPECT_EQ(SortingGroup::Outermost(*leaf), og);
  EXPECT_EQ(SortingGroup::Outermost(*mid), og);
  EXPECT_EQ(SortingGroup::Nearest(*SceneObject::Create("alone")), nullptr);

  // An inner group at a high order still draws below an outer member at a
  // higher order, because it sorts inside the outer group.
  MakeCamera(4);
  auto red = Solid({255, 0, 0, 255}), green = Solid({0, 255, 0, 255});
  ig->SetSortingOrder(5);
  auto* inLeaf = Square(red, {0, 0}, leaf);
  inLeaf->SetSortingOrder(1000);
  auto* sibling = Square(green, {0, 0}, outer);
  sibling->SetSortingOrder(6);
  EXPECT_EQ(At(Frame(), 32, 32), (Color32{0, 255, 0, 255}));
  ig->SetSortingOrder(7);
  EXPECT_EQ(At(Frame(), 32, 32), (Color32{255, 0, 0, 255}));
}

TEST_F(RenderFixture, FlipsAndNegativeScaleMirrorAboutThePivot) {
  MakeCamera(1);
  // Left column red, right column green.
  auto tex = Texture::Create(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}});
  auto* obj = SceneObject::Create("pic");
  auto* r = obj->AddComponent<SpriteRenderer>();
  r->SetSprite(Sprite::FromTexture(tex, 1));  // 2 units: the whole view
  const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255};
  PixelImage img = Frame();
  EXPECT_EQ(At(img, 10, 32), red);
  EXPECT_EQ(At(img, 54, 32), green);
  r->SetFlipX(true);
  img = Frame();
  EXPECT_EQ(At(img, 10, 32), green);
  EXPECT_EQ(At(img, 54, 32), red);
  r->SetFlipX(false);
  obj->SetLocalScale(Vec2{-1, 1});  // no back-face culling: still drawn, mirrored
  img = Frame();
  EXPECT_EQ(At(img, 10, 32), green);
  EXPECT_EQ(At(img, 54, 32), red);
  // Top row blue: flip y brings it down.
  obj->SetLocalScale(Vec2{1, 1});
  tex->SetPixel(0, 1, {0, 0, 255, 255});
  tex->SetPixel(1, 1, {0, 0, 255, 255});
  tex->Apply();
  r->SetFlipY(true);
  img = Frame();
  EXPECT_EQ(At(img, 10, 10), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(At(img, 10, 54), red);
}

TEST_F(RenderFixture, TintHiddenAndReleasedThingsDrawNothingOrTinted) {
  MakeCamera(4);
  auto tex = Solid({255, 255, 255, 255});
  auto* r = Square(tex, {0, 0});
  r->SetColor({1, 0.5f, 0, 1});
  EXPECT_EQ(At(Frame(), 32, 32), (Color32{255, 128, 0, 255}));
  r->SetForcedHidden(true);
  EXPECT_EQ(At(Frame(), 32, 32), (Color32{0, 0, 0, 255}));
  r->SetForcedHidden(false);
  r->SetColor(Color::White());
  auto texCopy = tex;
  Release(texCopy);
  Release(texCopy);  // twice is harmless
  EXPECT_EQ(texCopy, nullptr);
  EXPECT_TRUE(tex->IsDestroyed());
  EXPECT_EQ(At(Frame(), 32, 32), (Color32{0, 0, 0, 255}));
  auto white = Texture::White();
  Release(white);  // the shared white texture never goes away
  EXPECT_FALSE(Texture::White()->IsDestroyed());
}

TEST_F(RenderFixture, TiledSpriteRepeatsOverItsSize) {
  MakeCamera(2);  // 16 px per unit
  // 2 x 1 texture: left red, right green; 1 unit wide sprite, pivot at centre.
  auto tex = Texture::Create(2, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}});
  auto* obj = SceneObject::Create("ground");
  auto* r = obj->AddComponent<SpriteRenderer>();
  r->SetSprite(Sprite::FromTexture(tex, 2));  // 1 x 0.5 units
  r->SetDrawMode(SpriteDrawMode::Tiled);
  r->SetSize({3, 0.5f});  // x -1.5..1.5: tiles at -1.5..-0.5, -0.5..0.5, 0.5..1.5
  PixelImage img = Frame();
  const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255};
  for (float x : {-1.25f, -0.25f, 0.75f}) EXPECT_EQ(At(img, static_cast<int>(32 + x * 16), 32), red) << x;
  for (float x : {-0.75f, 0.25f, 1.25f}) EXPECT_EQ(At(img, static_cast<int>(32 + x * 16), 32), green) << x;
  EXPECT_EQ(At(img, 32 + 28, 32), (Color32{0, 0, 0, 255}));  // beyond the size
}

TEST_F(RenderFixture, CameraMapsBetweenWorldAndScreen) {
  MakeTarget(200, 100);
  Camera* cam = MakeCamera(5);
  cam->Owner().SetPosition(Vec3{3, 2, -10});
  EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
  Vec3 s = cam->WorldToScreenPoint({3, 2, 0});
  EXPECT_FLOAT_EQ(s.x, 100);
  EXPECT_FLOAT_EQ(s.y, 50);
  EXPECT_FLOAT_EQ(s.z, 10);
  s = cam->WorldToScreenPoint({4, 7, 0});  // 10 px per unit, y up
  EXPECT_FLOAT_EQ(s.x, 110);
  EXPECT_FLOAT_EQ(s.y, 100);
  Vec3 w = cam->ScreenToWorldPoint({0, 0, 10});
  EXPECT_FLOAT_EQ(w.x, -7);
  EXPECT_FLOAT_EQ(w.y, -3);
  EXPECT_FLOAT_EQ(w.z, 0);
  Vec3 v = cam->WorldToViewportPoint({13, 2, 0});
  EXPECT_FLOAT_EQ(v.x, 1);
  EXPECT_FLOAT_EQ(v.y, 0.5f);
  cam->SetOrthographicSize(-1);  // ignored
  EXPECT_FLOAT_EQ(cam->OrthographicSize(), 5);
  EXPECT_EQ(Camera::Main(), cam);
}

TEST_F(RenderFixture, ReleaseHelperTakesEveryKindOfResourceTwice) {
  auto tex = Texture::Create(1, 1, {}, "t");
  auto sprite = Sprite::FromTexture(tex, 1);
  auto mat = Material::Find("Sprites-Default")->Copy(tex);
  auto* obj = SceneObject::Create("o");
  auto* comp = obj->AddComponent<SpriteRenderer>();
  Ref<SceneObject> ref(SceneObject::Create("r"));
  for (int i = 0; i < 2; ++i) {
    Release(sprite);
    Release(mat);
    Release(tex);
    Release(comp);
    Release(ref);
  }
  EXPECT_EQ(sprite, nullptr);
  EXPECT_EQ(comp, nullptr);
  EXPECT_FALSE(ref.WasSet() && ref.Alive());
  eng->RunFrame(1.0 / 60.0);  // deferred destruction happens here
  EXPECT_EQ(obj->GetComponent<SpriteRenderer>(), nullptr);
  // Built-in materials survive a release of a handle to them; unknown names find nothing.
  auto shared = Material::Find("Additive");
  Release(shared);
  EXPECT_FALSE(Material::Find("Additive")->IsDestroyed());
  EXPECT_EQ(Material::Find("VeduvezLiquidSurface"), nullptr);
  EXPECT_FALSE(Shader::IsSupported("VeduvezLiquidSurface"));
}

TEST_F(RenderFixture, SpriteGeometryOverrideDrawsOnlyItsTriangles) {
  MakeCamera(1);
  auto tex = Solid({255, 255, 255, 255}, 32, 32);
  auto sprite = Sprite::FromTexture(tex, 16);  // 2 x 2 units: the whole view
  // A diamond through the middles of the rect's sides.
  ASSERT_TRUE(sprite->OverrideGeometry({{16, 0}, {32, 16}, {16, 32}, {0, 16}}, {0, 1, 2, 0, 2, 3}));
  EXPECT_FALSE(sprite->OverrideGeometry({{0, 0}}, {0, 1, 2}));  // index out of range: unchanged
  auto* r = SceneObject::Create("diamond")->AddComponent<SpriteRenderer>();
  r->SetSprite(sprite);
  PixelImage img = Frame();
  EXPECT_EQ(At(img, 32, 32), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(At(img, 32, 3), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(At(img, 3, 3), (Color32{0, 0, 0, 255}));  // a corner the diamond leaves out
  EXPECT_EQ(At(img, 60, 60), (Color32{0, 0, 0, 255}));
  // Straight into a draw list: the item's vertex range is the one its triangles
  // use, also when they leave out the first and last vertices, and for a tiled
  // sprite's many quads.
  auto inner = Sprite::FromTexture(tex, 16);
  ASSERT_TRUE(inner->OverrideGeometry({{0, 0}, {16, 0}, {32, 16}, {16, 32}, {32, 32}}, {2, 3, 1}));
  r->SetSprite(inner);
  auto* tiled = SceneObject::Create("tiles")->AddComponent<SpriteRenderer>();
  tiled->SetSprite(Sprite::FromTexture(tex, 32));
  tiled->SetDrawMode(SpriteDrawMode::Tiled);
  tiled->SetSize({2.5f, 1.5f});
  DrawList list;
  list.BeginItem({}, nullptr, BlendMode::Normal);
  list.AddVertex({}, {}, {});
  list.AddTriangle(0, 0, 0);
  r->BuildDrawItems(list);
  tiled->BuildDrawItems(list);
  ASSERT_EQ(list.Items().size(), 3u);
  EXPECT_EQ(render_test::ExpectItemRangeIsItsTriangles(list, 1, "part of an override"), 2u);
  EXPECT_EQ(list.Items()[1].lowest, 1u);
  EXPECT_EQ(list.Items()[1].highest, 3u);
  EXPECT_EQ(render_test::ExpectItemRangeIsItsTriangles(list, 2, "tiles"), 0u);
  EXPECT_EQ(list.Items()[2].indexCount, 9u * 6u);  // 3 x 3 tiles, those at the edges cut
}

// Sprites wholly outside the view are left out of the draw list before their
// triangles are made; the picture is the one drawn with all of them, including
// the rotated, flipped, scaled and tiled ones that reach in by a pixel or less,
// and those under turned and scaled parents (whose map their siblings share),
// also after the parents moved between two builds of one list.
TEST_F(RenderFixture, OffScreenSpritesAreLeftOutWithoutChangingThePicture) {
  Camera* cam = MakeCamera(4);  // 8 px per unit, the view -4..4 on both axes
  std::vector<Color32> px(12);
  for (int i = 0; i < 12; ++i) px[i] = {static_cast<uint8_t>(40 + i * 17), static_cast<uint8_t>(200 - i * 9), 90, 255};
  auto tex = Texture::Create(4, 3, px, "edge");
  SceneObject* parents[3] = {SceneObject::Create("turned"), SceneObject::Create("scaled"), nullptr};
  parents[0]->SetLocalRotation(17);
  parents[0]->SetPosition(Vec2{0.3f, -0.2f});
  parents[1]->SetLocalScale(Vec2{1.3f, 0.8f});
  parents[2] = SceneObject::Create("nested", parents[0]);
  parents[2]->SetLocalRotation(-40);
  parents[2]->SetLocalPosition({0.5f, 0.1f, 0});
  int n = 0;
  for (float along = -5.0f; along <= 5.0f; along += 0.83f) {
    for (float out = 4.0f; out <= 5.4f; out += 0.07f, ++n) {
      const Vec2 spots[4] = {{out, along}, {-out, along}, {along, out}, {along, -out}};
      // Runs of siblings under one parent, then some at the root.
      SceneObject* parent = n / 3 % 4 < 3 ? parents[n / 3 % 4] : nullptr;
      SpriteRenderer* r = Square(tex, spots[n % 4], parent);
      r->Owner().SetLocalRotation(static_cast<float>(n * 23 % 90));
      r->SetFlipX(n % 3 == 0);
      if (n % 5 == 0) r->Owner().SetLocalScale(Vec2{1.6f, 0.7f});
      if (n % 7 == 0) {
        r->SetDrawMode(SpriteDrawMode::Tiled);
        r->SetSize({2.3f, 0.8f});
      }
    }
  }
  DrawList kept;
  auto draw = [&](DrawList& list, bool cull) {
    list.Clear();
    list.SetTransform(cam->WorldToDevice());
    list.SetView(cull ? 64 : 0, cull ? 64 : 0);
    for (Renderer* r : Renderer::All())
      if (r->IsVisible()) r->BuildDrawItems(list);
    list.Sort();
    SoftwareRasterizer raster;
    raster.Reset(64, 64, {0, 0, 0, 255});
    for (uint32_t i : list.Order()) {
      const DrawList::Item& it = list.Items()[i];
      raster.DrawTriangles(*it.texture, it.blend, nullptr, list.Vertices().data() + it.firstVertex,
                           list.Indices().data() + it.firstIndex, it.indexCount);
    }
    return std::make_pair(raster.Pixels(), std::make_pair(list.Culled(), static_cast<int>(list.Items().size())));
  };
  for (int round = 0; round < 2; ++round) {
    DrawList fresh;
    auto [culledPicture, culledCounts] = draw(kept, true);
    auto [fullPicture, fullCounts] = draw(fresh, false);
    EXPECT_EQ(culledPicture, fullPicture) << round;
    EXPECT_EQ(fullCounts.first, 0);
    EXPECT_GT(culledCounts.first, n / 4);                    // most of the ring lies outside
    EXPECT_GT(culledCounts.second, 0);                       // and some of it reaches in
    EXPECT_EQ(culledCounts.first + culledCounts.second, n);  // every sprite either drawn or left out
    EXPECT_EQ(fullCounts.second, n);
    // The parents move: what their children's maps were last time no longer holds.
    parents[0]->SetLocalRotation(-33);
    parents[0]->SetPosition(Vec2{-0.9f, 0.6f});
    parents[1]->SetLocalScale(Vec2{0.6f, 1.5f});
    parents[2]->SetLocalPosition({-1.2f, 0.4f, 0});
  }
}

// A child is culled by its own parent's place as it is in this build: siblings
// share their parent's map, but neither a sprite under another parent between
// them nor a list kept from the last build may take it over.
TEST_F(RenderFixture, ChildrenAreCulledWhereTheirOwnParentIsNow) {
  Camera* cam = MakeCamera(4);  // the view -4..4 on both axes
  auto tex = Solid({200, 40, 40, 255});
  auto* near = SceneObject::Create("near");
  auto* far = SceneObject::Create("far");
  far->SetPosition(Vec2{12, 0});
  SpriteRenderer* a = Square(tex, {12, 1}, far);   // off-screen
  SpriteRenderer* b = Square(tex, {0, 1}, near);   // in view, after a sibling of another parent
  SpriteRenderer* c = Square(tex, {13, -1}, far);  // off-screen again
  DrawList list;
  auto drawn = [&] {
    list.Clear();
    list.SetTransform(cam->WorldToDevice());
    list.SetView(64, 64);
    std::vector<const Renderer*> out;
    for (Renderer* r : {static_cast<Renderer*>(a), static_cast<Renderer*>(b), static_cast<Renderer*>(c)}) {
      const size_t before = list.Items().size();
      r->BuildDrawItems(list);
      if (list.Items().size() > before) out.push_back(r);
    }
    return out;
  };
  EXPECT_EQ(drawn(), (std::vector<const Renderer*>{b}));
  // Left out once, the far ones are tested by their parent's map from now on.
  EXPECT_EQ(drawn(), (std::vector<const Renderer*>{b}));
  // The far parent comes into view and the near one leaves it.
  far->SetPosition(Vec2{-0.5f, 0});
  near->SetPosition(Vec2{20, 0});
  EXPECT_EQ(drawn(), (std::vector<const Renderer*>{a, c}));
}

// Long sprites whose centres lie well outside the view but which reach into it,
// by their own scale, turn or flip or by their parent's scale, are drawn; the
// same moved out of reach are left out. Each was left out far away the build
// before, so it is tested without its own world map first.
TEST_F(RenderFixture, LongSpritesReachingIntoTheViewAreDrawn) {
  Camera* cam = MakeCamera(4);  // 8 px per unit, the view -4..4 on both axes
  auto tex = Solid({40, 200, 40, 255});
  struct Case {
    Vec2 scale;
    float turn;
    Vec2 parentScale;
    bool flip;
  };
  // Each reaches 1.5 units from its centre along x once turned and scaled.
  const Case cases[] = {
      {{3, 0.5f}, 0, {1, 1}, false},
      {{0.5f, 3}, 90, {1, 1}, false},
      {{-3, 0.5f}, 180, {1, 1}, true},
      {{1, 0.5f}, 0, {3, 1}, false},
      {{0.5f, 1}, 90, {3, 2}, false},
  };
  for (const Case& c : cases) {
    for (float centre : {5.2f, 5.9f}) {  // reaching 0.3 units (2.4 px) in, and 0.4 units short of the view
      auto* parent = SceneObject::Create("parent");
      parent->SetLocalScale(c.parentScale);
      SpriteRenderer* r = Square(tex, {centre + 30, 0.3f}, parent);
      r->Owner().SetLocalScale(c.scale);
      r->Owner().SetLocalRotation(c.turn);
      r->SetFlipX(c.flip);
      DrawList list;
      auto build = [&] {
        list.Clear();
        list.SetTransform(cam->WorldToDevice());
        list.SetView(64, 64);
        r->BuildDrawItems(list);
      };
      build();
      ASSERT_EQ(list.Items().size(), 0u);
      r->Owner().SetPosition(Vec2{centre, 0.3f});
      build();
      EXPECT_EQ(list.Items().size(), centre < 5.5f ? 1u : 0u)
          << centre << " scale " << c.scale.x << "," << c.scale.y << " turn " << c.turn << " parent "
          << c.parentScale.x;
    }
  }
}

// The sorting groups a renderer sorts under follow the tree from frame to frame:
// a group added to a parent, the renderer moved out and back, the group
// destroyed, and a group above a parent that was moved under it.
TEST_F(RenderFixture, SortingGroupsFollowTheTreeAsItChanges) {
  MakeCamera(4);
  auto red = Solid({255, 0, 0, 255}), blue = Solid({0, 0, 255, 255});
  auto* parent = SceneObject::Create("parent");
  auto* other = SceneObject::Create("other");
  auto* top = SceneObject::Create("top");
  SpriteRenderer* member = Square(red, {0, 0}, parent);
  member->SetSortingOrder(100);
  SpriteRenderer* outside = Square(blue, {0, 0});
  outside->SetSortingOrder(50);
  const Color32 r{255, 0, 0, 255}, b{0, 0, 255, 255};
  EXPECT_EQ(At(Frame(), 32, 32), r);  // no group: 100 over 50
  auto* group = parent->AddComponent<SortingGroup>();
  group->SetSortingOrder(40);
  // More groups made after it in the same frame, elsewhere: the parent's is not the latest.
  for (int i = 0; i < 3; ++i) SceneObject::Create("elsewhere")->AddComponent<SortingGroup>();
  EXPECT_EQ(At(Frame(), 32, 32), b) << "group added";
  member->Owner().SetParent(other);
  EXPECT_EQ(At(Frame(), 32, 32), r) << "moved out of the group";
  member->Owner().SetParent(parent);
  EXPECT_EQ(At(Frame(), 32, 32), b) << "moved back";
  Destroy(group);
  EXPECT_EQ(At(Frame(), 32, 32), r) << "group destroyed";
  top->AddComponent<SortingGroup>()->SetSortingOrder(40);
  EXPECT_EQ(At(Frame(), 32, 32), r) << "a group elsewhere";
  parent->SetParent(top);
  EXPECT_EQ(At(Frame(), 32, 32), b) << "the parent moved under a group";
}

// The list sorts as one stable sort of all its items would, however much of it
// comes already in order: wholly, but for a tail, not at all, with ties (the
// same key twice keeps the order the items were added in) in and after the
// ordered part.
TEST(DrawListSort, MatchesOneStableSortOfTheWholeList) {
  struct Case {
    const char* name;
    std::vector<int> orders;  // each item's sorting order; its id is its order modulo 100
  };
  const std::vector<Case> cases = {
      {"in order", {1, 2, 3, 4, 5}},
      {"a tail out of order", {1, 3, 5, 7, 6, 2, 0, 8}},
      {"backwards", {9, 7, 5, 3, 1}},
      {"ties in and after the ordered part", {1, 2, 2, 4, 2, 1, 4, 0}},
      {"one item", {3}},
      {"none", {}},
  };
  for (const Case& c : cases) {
    DrawList list;
    for (int order : c.orders) {
      SortKey key;
      key.levels[0] = {0, order, 0, static_cast<uint32_t>(order % 100)};
      key.count = 1;
      list.BeginItem(key, nullptr, BlendMode::Normal);
    }
    std::vector<uint32_t> expected(c.orders.size());
    for (uint32_t i = 0; i < expected.size(); ++i) expected[i] = i;
    std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) { return c.orders[a] < c.orders[b]; });
    list.Sort();
    EXPECT_EQ(list.Order(), expected) << c.name;
  }
}

// From frame to frame the drawn order follows the renderers' orders as they
// change, as renderers are hidden and shown again, and as new ones come in
// between the others: three squares overlap in pairs and all at the centre.
TEST_F(RenderFixture, DrawOrderFollowsChangesFromFrameToFrame) {
  MakeCamera(4);  // 8 px per unit
  const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
  SpriteRenderer* squares[] = {Square(Solid(red), {-0.25f, 0}), Square(Solid(green), {0, 0}),
                               Square(Solid(blue), {0.25f, 0})};
  for (SpriteRenderer* s : squares) s->Owner().SetLocalScale(Vec2{2, 2});
  SpriteRenderer* late = nullptr;
  struct Step {
    const char* name;
    int red, green, blue;  // sorting orders
    bool greenShown;
    int lateOrder;  // a white square made at this step's order (none when below 0)
    Color32 left, centre, right;  // at x = -0.9, 0 and +0.9 units
  };
  const Step steps[] = {
      {"blue on top", 0, 1, 2, true, -1, green, blue, blue},
      {"reversed", 2, 1, 0, true, -1, red, red, green},
      {"green over both", 1, 2, 0, true, -1, green, green, green},
      {"green hidden", 1, 2, 0, false, -1, red, red, blue},
      {"green shown again at the bottom", 1, -5, 0, true, -1, red, red, blue},
      {"a new square between", 0, 1, 3, true, 2, white, blue, blue},
      {"the same again", 0, 1, 3, true, -1, white, blue, blue},
  };
  for (const Step& s : steps) {
    squares[0]->SetSortingOrder(s.red);
    squares[1]->SetSortingOrder(s.green);
    squares[2]->SetSortingOrder(s.blue);
    squares[1]->SetForcedHidden(!s.greenShown);
    if (s.lateOrder >= 0) {
      late = Square(Solid(white), {-0.5f, 0});
      late->SetSortingOrder(s.lateOrder);
      late->Owner().SetLocalScale(Vec2{0.75f, 0.75f});
    }
    PixelImage img = Frame();
    EXPECT_EQ(At(img, 32 - 7, 32), s.left) << s.name;
    EXPECT_EQ(At(img, 32, 32), s.centre) << s.name;
    EXPECT_EQ(At(img, 32 + 7, 32), s.right) << s.name;
  }
}

// Items that share a texture but lie far apart in the list (the sorting brings
// them together) are drawn as one batch that hands over only their own
// vertices, not everything made between them.
TEST_F(RenderFixture, ABatchOfItemsFarApartHandsOverOnlyItsOwnVertices) {
  MakeCamera(4);  // 8 px per unit
  auto red = Solid({255, 0, 0, 255}), green = Solid({0, 255, 0, 255});
  SpriteRenderer* first = Square(red, {-3, 3});
  constexpr int kBetween = 40;
  for (int i = 0; i < kBetween; ++i) Square(green, {-3.5f + 0.15f * static_cast<float>(i), -2})->SetSortingOrder(1);
  SpriteRenderer* last = Square(red, {3, 3});
  PixelImage img = Frame();
  const RenderStats& stats = RenderModule::Current()->LastStats();
  EXPECT_EQ(stats.drawCalls, 2);  // the two red squares together, then the green row
  EXPECT_EQ(stats.vertices, 4 * (kBetween + 2));
  EXPECT_EQ(At(img, 8, 56), (Color32{255, 0, 0, 255}));   // first, at (-3, 3)
  EXPECT_EQ(At(img, 56, 56), (Color32{255, 0, 0, 255}));  // last, at (3, 3)
  EXPECT_EQ(At(img, 32, 16), (Color32{0, 255, 0, 255}));  // the green row at y = -2
  EXPECT_EQ(At(img, 32, 32), (Color32{0, 0, 0, 255}));
  // The same batch with the two apart in the list only by what is drawn with them.
  Destroy(&first->Owner());
  Destroy(&last->Owner());
  eng->RunFrame(1.0 / 60.0);
  Square(red, {-3, 3});
  Square(red, {3, 3});
  img = Frame();
  EXPECT_EQ(RenderModule::Current()->LastStats().vertices, 4 * (kBetween + 2));
  EXPECT_EQ(At(img, 8, 56), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(img, 56, 56), (Color32{255, 0, 0, 255}));
}

// Frames drawn straight into the headless target build on the picture the last
// one left there: each is still what a fresh target shows, as a square moves
// over a still backdrop, and after the target was cleared between two frames.
TEST_F(RenderFixture, FramesBuildingOnTheTargetMatchAFreshOne) {
  MakeCamera(4, {0, 0, 1, 1});
  SpriteRenderer* back = Square(Solid({200, 200, 200, 255}), {0, 0});
  back->SetSortingOrder(-1);
  back->Owner().SetLocalScale({16, 16});  // the whole view
  Ref<SceneObject> mover(&Square(Solid({255, 0, 0, 255}), {-2, -2})->Owner());
  const Color32 backdrop{200, 200, 200, 255}, red{255, 0, 0, 255};
  PixelImage img;
  for (int i = 0; i < 4; ++i) {
    mover.Get()->SetPosition(Vec2{-2.0f + static_cast<float>(i), -2.0f});
    img = Frame();
    // The square is one unit (8 px) across, centred at (16 + 8i, 16) px from the bottom left.
    EXPECT_EQ(At(img, 16 + 8 * i, 16), red) << "frame " << i;
    if (i > 0) {
      EXPECT_EQ(At(img, 16 + 8 * i - 6, 16), backdrop) << "frame " << i << ": where the square was";
    }
  }
  const PixelImage still = Frame();
  EXPECT_EQ(Frame().rgba, still.rgba);
  window->Clear({9, 9, 9, 255});
  window->Present();  // carried out now, after the frame
  EXPECT_EQ(Frame().rgba, still.rgba) << "the cleared target was built on";
  mover.Get()->SetPosition(Vec2{2, 2});
  window->Clear({9, 9, 9, 255});
  window->Present();
  img = Frame();
  EXPECT_EQ(At(img, 48, 48), red);
  EXPECT_EQ(At(img, 40, 16), backdrop);
  EXPECT_EQ(At(img, 2, 62), backdrop);
}

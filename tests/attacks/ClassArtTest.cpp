// A fighter class's art painted ahead on a worker thread: a show takes the
// pixels painted ahead (waiting for them when they are not ready) and never
// paints them again; the pictures are the same bytes as painted on the spot;
// two fighters of a class paint once; the last share still destroys the
// texture, and art dropped before its paint was taken leaves nothing behind.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AttackFixture.h"
#include "attacks/VeduvezAttackEffects.h"
#include "attacks/ninja/VeduvezPellucorVisuals.h"
#include "common/PixelSpriteOutline.h"
#include "engine/core/Engine.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace attack_test {
namespace {

// A small picture whose every texel differs, so a wrong or shifted paint shows.
std::vector<Pixel> Gradient(int side) {
  std::vector<Pixel> px(static_cast<size_t>(side * side));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      px[static_cast<size_t>(y * side + x)] =
          Pixel(static_cast<uint8_t>(4 * x), static_cast<uint8_t>(4 * y), static_cast<uint8_t>(x ^ y), 200);
  return px;
}

// Counts its paints and where they ran; a paint may be held back by `delay`.
struct CountingPaint {
  std::atomic<int> calls{0};
  std::atomic<bool> offMain{false};
  std::chrono::milliseconds delay{0};
  std::thread::id main = std::this_thread::get_id();

  attack_fx::ArtPiece Piece(const std::string& key) {
    return attack_fx::SquareArt(key, 16, 16, [this] {
      ++calls;
      if (std::this_thread::get_id() != main) offMain = true;
      std::this_thread::sleep_for(delay);
      return Gradient(16);
    });
  }
};

// Uploads until done (a generous real-time bound for slow builds).
bool UploadAll(attack_fx::ClassArt& art) {
  for (int i = 0; i < 2000; ++i) {
    if (art.Upload()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

struct ClassArtTest : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};
};

TEST_F(ClassArtTest, PaintsAheadOffTheMainThreadAndTheShowTakesTheSamePixels) {
  CountingPaint paint;
  const attack_fx::ArtPiece piece = paint.Piece("class art test ahead");
  attack_fx::ClassArt art({piece});
  ASSERT_TRUE(UploadAll(art));
  ASSERT_TRUE(art.Held(0));
  std::shared_ptr<engine::Sprite> shown = attack_fx::SharedSprite(piece);
  EXPECT_EQ(shown.get(), art.Held(0).get());
  EXPECT_EQ(paint.calls.load(), 1);
  EXPECT_TRUE(paint.offMain.load());
  ASSERT_TRUE(shown && shown->GetTexture());
  EXPECT_EQ(shown->GetTexture()->Pixels(), Gradient(16));
  attack_fx::ReleaseShared(shown);
}

// Shown before the worker is done, with the paint slowed down: the show waits for the pixels painted ahead.
TEST_F(ClassArtTest, AShowBeforeThePaintIsDoneWaitsForIt) {
  CountingPaint paint;
  paint.delay = std::chrono::milliseconds(60);
  const attack_fx::ArtPiece piece = paint.Piece("class art test early show");
  attack_fx::ClassArt art({piece});
  std::shared_ptr<engine::Sprite> shown = attack_fx::SharedSprite(piece);
  ASSERT_TRUE(shown && shown->GetTexture());
  EXPECT_EQ(shown->GetTexture()->Pixels(), Gradient(16));
  EXPECT_TRUE(art.Upload());
  EXPECT_EQ(art.Held(0).get(), shown.get());
  EXPECT_EQ(paint.calls.load(), 1);
  attack_fx::ReleaseShared(shown);
}

TEST_F(ClassArtTest, TwoFightersOfAClassPaintOnce) {
  CountingPaint paint;
  const attack_fx::ArtPiece piece = paint.Piece("class art test twice");
  attack_fx::ClassArt first({piece});
  attack_fx::ClassArt second({piece});
  ASSERT_TRUE(UploadAll(first));
  ASSERT_TRUE(UploadAll(second));
  EXPECT_EQ(first.Held(0).get(), second.Held(0).get());
  EXPECT_EQ(paint.calls.load(), 1);
}

// Whichever share goes last, the texture goes with it: the class art's or a show's.
TEST_F(ClassArtTest, TheLastShareDestroysTheTexture) {
  for (const bool artGoesFirst : {true, false}) {
    CountingPaint paint;
    const attack_fx::ArtPiece piece = paint.Piece("class art test release");
    attack_fx::ClassArt art({piece});
    ASSERT_TRUE(UploadAll(art));
    std::shared_ptr<engine::Sprite> shown = attack_fx::SharedSprite(piece);
    ASSERT_TRUE(shown);
    const std::shared_ptr<engine::Texture> texture = shown->GetTexture();
    if (artGoesFirst) {
      art.Release();
      EXPECT_FALSE(texture->IsDestroyed());
      attack_fx::ReleaseShared(shown);
    } else {
      attack_fx::ReleaseShared(shown);
      EXPECT_FALSE(texture->IsDestroyed());
      art.Release();
    }
    EXPECT_TRUE(texture->IsDestroyed()) << artGoesFirst;
  }
}

// Art dropped while its paint is still running keeps nothing: a later show paints its own picture.
TEST_F(ClassArtTest, ArtDroppedBeforeItsPaintIsTakenLeavesNothing) {
  CountingPaint paint;
  paint.delay = std::chrono::milliseconds(30);
  const attack_fx::ArtPiece piece = paint.Piece("class art test dropped");
  { attack_fx::ClassArt art({piece}); }
  const int before = paint.calls.load();
  std::shared_ptr<engine::Sprite> shown = attack_fx::SharedSprite(piece);
  ASSERT_TRUE(shown && shown->GetTexture());
  EXPECT_EQ(shown->GetTexture()->Pixels(), Gradient(16));
  EXPECT_EQ(paint.calls.load(), before + 1);
  attack_fx::ReleaseShared(shown);
}

// A trimmed piece is fitted when its sprite is made, ahead of its first show, with the outline the picture's
// own fit gives (its cores' table is the same bands); an untrimmed piece keeps its rectangle.
TEST_F(ClassArtTest, TrimmedArtIsMadeFittedWithThePicturesOwnOutline) {
  constexpr int kSide = 32;
  std::vector<Pixel> blob(static_cast<size_t>(kSide * kSide));  // paint in the upper right only
  for (int y = 20; y < 29; ++y)
    for (int x = 18; x < 30; ++x) blob[static_cast<size_t>(y * kSide + x)] = Pixel(250, 240, 200, uint8_t(9 * (x + y)));
  attack_fx::ArtPiece trimmed = attack_fx::SquareArt("class art test trimmed", kSide, kSide, [&] { return blob; }, true);
  attack_fx::ArtPiece plain = attack_fx::SquareArt("class art test untrimmed", kSide, kSide, [&] { return blob; });
  attack_fx::ClassArt art({trimmed, plain});
  ASSERT_TRUE(UploadAll(art));
  ASSERT_TRUE(art.Held(0) && art.Held(1));
  std::shared_ptr<engine::Sprite> own = attack_fx::SpriteFromPixels(blob, kSide, kSide, "class art test own fit");
  ASSERT_TRUE(own && pixel_outline::FitToPaint(*own));
  EXPECT_EQ(art.Held(0)->GeometryTriangles(), own->GeometryTriangles());
  EXPECT_EQ(art.Held(0)->GeometryVertices(), own->GeometryVertices());
  EXPECT_TRUE(art.Held(1)->GeometryTriangles().empty());
  std::shared_ptr<engine::Sprite> shown = attack_fx::SharedSprite(trimmed);
  EXPECT_EQ(shown.get(), art.Held(0).get());
  attack_fx::ReleaseShared(shown);
  attack_fx::ReleaseShared(own);
}

// A fighter made in a world has its class's pictures painted by the time it first shows them: the show's own
// painter never runs, the pixels are the class's, and they go when the fighter does.
TEST_F(DummyWorld, AFighterHasItsClassArtPaintedWhenItIsMade) {
  VeduvezBody* fighter = Stand(0, "ninja_pellan");
  ASSERT_TRUE(fighter && fighter->SpecialAttack());
  const std::vector<attack_fx::ArtPiece> pieces = VeduvezPellucorVisuals::ArtPieces();
  int calls = 0;
  std::vector<std::shared_ptr<engine::Sprite>> shown;
  for (const attack_fx::ArtPiece& piece : pieces) {
    attack_fx::ArtPiece stand = piece;
    stand.Paint = [&calls] {
      ++calls;
      return std::vector<Pixel>{};
    };
    shown.push_back(attack_fx::SharedSprite(stand));
    ASSERT_TRUE(shown.back() && shown.back()->GetTexture()) << piece.Key;
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(shown[1]->GetTexture()->Pixels(), VeduvezPellucorVisuals::Paint(1));
  const std::shared_ptr<engine::Texture> texture = shown[0]->GetTexture();
  for (auto& s : shown) attack_fx::ReleaseShared(s);
  EXPECT_FALSE(texture->IsDestroyed());  // the fighter still holds its class's art
  world->Remove(fighter);
  Frames(2);
  EXPECT_TRUE(texture->IsDestroyed());
}

}  // namespace
}  // namespace attack_test

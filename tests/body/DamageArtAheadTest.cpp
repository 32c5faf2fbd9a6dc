#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezDamageArt.h"
#include "body/VeduvezDamageArtAhead.h"
#include "body/VitalsRig.h"

namespace {

using Piece = VeduvezDamageArt::Piece;

void ExpectSameArt(const Piece& a, const Piece& b) {
  EXPECT_EQ(a.Width, b.Width);
  EXPECT_EQ(a.Height, b.Height);
  EXPECT_EQ(a.Surface, b.Surface);
  EXPECT_EQ(a.OpaqueCount, b.OpaqueCount);
  EXPECT_TRUE(a.Base == b.Base);
  EXPECT_TRUE(a.Hurt == b.Hurt);
  EXPECT_TRUE(a.Inner == b.Inner);
  EXPECT_TRUE(a.Interior == b.Interior);
  EXPECT_TRUE(a.Structure == b.Structure);
}

// Taken as soon as it is started, half-way, or after the worker is through: the same layers as painting
// each piece here, and every piece only once for the worker.
TEST(DamageArtAhead, GivesThePiecesPaintedHereWhenEverTaken) {
  const auto layout = vitals_test::TestLayout();
  const int n = static_cast<int>(layout->Pieces.size());
  ASSERT_GT(n, 4);
  auto paint = [layout](int i) { return VeduvezDamageArt::Paint(*layout, false, i, false, false, false); };
  for (int takenAfter : {0, n / 2, n}) {
    SCOPED_TRACE(takenAfter);
    std::vector<std::atomic<int>> calls(static_cast<size_t>(n));
    VeduvezDamageArtAhead ahead(
        [&](int i) {
          ++calls[static_cast<size_t>(i)];
          return paint(i);
        },
        std::vector<bool>(static_cast<size_t>(n), true));
    if (takenAfter == n)
      while (!ahead.Finished()) std::this_thread::yield();
    for (int i = 0; i < n; ++i) {
      const auto piece = ahead.Take(i);
      ASSERT_TRUE(piece);
      ExpectSameArt(*piece, paint(i));
    }
    for (int i = 0; i < n; ++i) {
      EXPECT_LE(calls[static_cast<size_t>(i)].load(), 2) << i;
      if (takenAfter == n) {
        EXPECT_EQ(calls[static_cast<size_t>(i)].load(), 1) << i;
      }
    }
  }
}

// A caller never waits for the worker: the piece the worker is stuck on is painted by the caller, and
// the pieces not wanted are left to the caller too.
TEST(DamageArtAhead, NeverWaitsForThePieceInTheWorkersHands) {
  std::mutex m;
  std::condition_variable cv;
  bool open = false;
  std::atomic<bool> workerOnFirst{false};
  std::vector<std::atomic<int>> workerCalls(4);
  const std::thread::id caller = std::this_thread::get_id();
  auto layout = vitals_test::TestLayout();
  {
    VeduvezDamageArtAhead ahead(
        [&](int i) {
          if (std::this_thread::get_id() != caller) {
            ++workerCalls[static_cast<size_t>(i)];
            if (i == 0) {
              workerOnFirst = true;
              std::unique_lock<std::mutex> lock(m);
              cv.wait(lock, [&] { return open; });
            }
          }
          return VeduvezDamageArt::Paint(*layout, false, i, false, false, false);
        },
        {true, false, true, true});
    while (!workerOnFirst) std::this_thread::yield();
    const auto first = ahead.Take(0);  // the gate is still shut: painted here
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width, layout->Pieces[0].Rect.width);
    EXPECT_TRUE(ahead.Take(1));
    EXPECT_FALSE(ahead.Finished());
    {
      std::lock_guard<std::mutex> lock(m);
      open = true;
    }
    cv.notify_all();
    while (!ahead.Finished()) std::this_thread::yield();
    EXPECT_TRUE(ahead.Take(2));
    EXPECT_TRUE(ahead.Take(3));
    EXPECT_TRUE(ahead.Take(7));  // past the pieces: painted here as asked
  }
  EXPECT_EQ(workerCalls[0].load(), 1);
  EXPECT_EQ(workerCalls[1].load(), 0);
  EXPECT_EQ(workerCalls[2].load(), 1);
  EXPECT_EQ(workerCalls[3].load(), 1);
}

// Nothing wanted starts no worker; going away with every piece pending stops the worker.
TEST(DamageArtAhead, StartsNothingForNothingAndStopsWhenDropped) {
  std::atomic<int> calls{0};
  auto layout = vitals_test::TestLayout();
  auto paint = [&](int i) {
    ++calls;
    return VeduvezDamageArt::Paint(*layout, false, i, false, false, false);
  };
  {
    VeduvezDamageArtAhead none(paint, {false, false});
    EXPECT_TRUE(none.Finished());
  }
  EXPECT_EQ(calls.load(), 0);
  { VeduvezDamageArtAhead dropped(paint, std::vector<bool>(64, true)); }
  EXPECT_LE(calls.load(), 64);
  VeduvezDamageArtAhead empty(nullptr, {true});
  EXPECT_TRUE(empty.Finished());
  EXPECT_FALSE(empty.Take(0));
}

}  // namespace

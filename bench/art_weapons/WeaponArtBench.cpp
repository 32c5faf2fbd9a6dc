// Paints every weapon and prop sprite, the gatling's twelve rotor frames and the
// crate with its damage looks, again and again on one core: how long the
// slowest painter and the whole set take. The drawer paints at most one card
// per frame, so the slowest single painter is the figure that matters.
#include <chrono>
#include <cstdio>
#include <string>

#include "art/weapons/VeduvezCrateArt.h"
#include "art/weapons/VeduvezGatlingArt.h"
#include "art/weapons/VeduvezWeaponArt.h"

int main() {
  using Clock = std::chrono::steady_clock;
  constexpr int kRounds = 200;
  double slowest = 0, total = 0;
  std::string slowestId;
  size_t sink = 0;
  for (const VeduvezItemSprite& art : VeduvezWeaponArt::All()) {
    const auto start = Clock::now();
    for (int r = 0; r < kRounds; ++r) sink += art.Paint().size();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kRounds;
    total += ms;
    if (ms > slowest) slowest = ms, slowestId = art.Id;
  }
  auto start = Clock::now();
  for (int r = 0; r < kRounds; ++r)
    for (int d = 0; d < VeduvezGatlingArt::RotorFrames; ++d)
      sink += VeduvezGatlingArt::Paint(VeduvezGatlingArt::FramePhase(d)).size();
  const double rotor = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kRounds;
  start = Clock::now();
  for (int r = 0; r < kRounds; ++r) {
    auto crate = VeduvezCrateArt::Paint();
    VeduvezCrateArt::ApplyStrikeMark(crate, {14, 16}, 0.8f, static_cast<uint32_t>(r));
    VeduvezCrateArt::ApplyDamageStage(crate, 2, static_cast<uint32_t>(r));
    VeduvezCrateArt::ApplyChar(crate, 0.6f, static_cast<uint32_t>(r));
    sink += crate.size();
  }
  const double crate = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kRounds;
  std::printf("art_weapons: all %zu painters %.3f ms, gatling rotor frames %.3f ms, damaged crate %.3f ms\n",
              VeduvezWeaponArt::All().size(), total, rotor, crate);
  std::printf("art_weapons: %zu pixels painted\n", sink);
  std::printf("art_weapons: slowest painter %s\n", slowestId.c_str());
  std::printf("art_weapons: %.3f ms\n", slowest);
  return 0;
}

// Paints every piece of every fighter, their capes and portraits, on one core:
// how long the slowest fighter's 13 pieces take (what one placement paints
// when nothing is cached) and the catalog picture of the slowest portrait.
#include <chrono>
#include <cstdio>
#include <string>

#include "art/skins/VeduvezSkins.h"

int main() {
  using Clock = std::chrono::steady_clock;
  using Roster = VeduvezSkins::Roster;
  constexpr int kRounds = 5;
  double slowestPieces = 0, slowestPortrait = 0, total = 0;
  std::string piecesId, portraitId;
  size_t sink = 0, fighters = 0;
  for (int r = 0; r <= static_cast<int>(Roster::Tennarow); ++r)
    for (const auto& id : VeduvezSkins::Ids(static_cast<Roster>(r))) {
      const auto& layout = *VeduvezSkins::Layout(static_cast<Roster>(r), id);
      ++fighters;
      auto start = Clock::now();
      for (int k = 0; k < kRounds; ++k)
        for (int i = 0; i < 13; ++i) sink += layout.PaintPiece(i).size();
      const double pieces = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kRounds;
      start = Clock::now();
      for (int k = 0; k < kRounds; ++k) sink += VeduvezSkins::Portrait(static_cast<Roster>(r), id).size();
      const double portrait = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kRounds;
      total += pieces;
      if (pieces > slowestPieces) slowestPieces = pieces, piecesId = id;
      if (portrait > slowestPortrait) slowestPortrait = portrait, portraitId = id;
    }
  std::printf("art_skins: %zu fighters, all pieces %.2f ms, %zu pixels painted\n", fighters, total, sink);
  std::printf("art_skins: slowest portrait (with its cape) %s %.3f ms\n", portraitId.c_str(), slowestPortrait);
  std::printf("art_skins: slowest fighter %s\n", piecesId.c_str());
  std::printf("art_skins: %.3f ms\n", slowestPieces);
  return 0;
}

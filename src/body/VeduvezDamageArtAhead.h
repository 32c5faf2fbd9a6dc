#pragma once
// Damage art painted ahead: the layers of a person row's pieces are painted on a
// worker thread from the moment its first person is set up, so a piece's first
// wound finds them made instead of painting them in the frame of the hit.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "body/VeduvezDamageArt.h"

/// The damage art of one person row's pieces, painted in piece order on one worker thread.
class VeduvezDamageArtAhead {
 public:
  /// Paints piece `index`; it reads nothing but what it holds, so it may run on the worker.
  using Painter = std::function<VeduvezDamageArt::Piece(int index)>;

  /// Starts painting every piece i with wanted[i] set.
  VeduvezDamageArtAhead(Painter paint, std::vector<bool> wanted);
  /// Stops after the piece in hand and waits for it.
  ~VeduvezDamageArtAhead();
  VeduvezDamageArtAhead(const VeduvezDamageArtAhead&) = delete;
  VeduvezDamageArtAhead& operator=(const VeduvezDamageArtAhead&) = delete;

  /// Piece `index`, once: the worker's when it is done, else painted here. A piece the worker is still
  /// on is painted here too rather than waited for, so a caller never waits longer than painting it.
  std::shared_ptr<const VeduvezDamageArt::Piece> Take(int index);
  /// True once the worker is through (or never started).
  bool Finished() const { return finished_.load(std::memory_order_acquire); }

 private:
  enum State : int { Waiting, Painting, Painted, Taken };
  void Work();

  Painter paint_;
  std::vector<std::atomic<int>> states_;
  // Written by the worker before it marks a piece Painted, read by Take only after seeing that mark.
  std::vector<std::shared_ptr<const VeduvezDamageArt::Piece>> painted_;
  std::atomic<bool> stop_{false}, finished_{false};
  std::thread worker_;
};

/*
 * Paints the wanted pieces on one worker thread while callers collect them, with one atomic state
 * per piece deciding who owns it. The worker moves a piece from Waiting through Painting to
 * Painted; a taker swaps in Taken and uses the stored result only if it displaced Painted.
 */
#include "body/VeduvezDamageArtAhead.h"

#include <system_error>
#include <utility>

VeduvezDamageArtAhead::VeduvezDamageArtAhead(Painter paint, std::vector<bool> wanted)
    : paint_(std::move(paint)), states_(wanted.size()), painted_(wanted.size()) {
  bool any = false;
  for (size_t i = 0; i < wanted.size(); ++i) {
    // Unwanted pieces start as Taken, so the worker's exchange from Waiting fails and Take paints
    // them itself.
    states_[i].store(wanted[i] ? Waiting : Taken, std::memory_order_relaxed);
    any |= wanted[i];
  }
  if (!any || !paint_) {
    finished_ = true;
    return;
  }
  try {
    worker_ = std::thread([this] { Work(); });
  } catch (const std::system_error&) {
    // No thread to be had: every piece is painted when it is taken.
    finished_ = true;
  }
}

VeduvezDamageArtAhead::~VeduvezDamageArtAhead() {
  stop_ = true;
  // The worker uses the members, so it must end before they are destroyed.
  if (worker_.joinable()) worker_.join();
}

void VeduvezDamageArtAhead::Work() {
  for (size_t i = 0; i < states_.size() && !stop_.load(std::memory_order_relaxed); ++i) {
    int waiting = Waiting;
    if (!states_[i].compare_exchange_strong(waiting, Painting, std::memory_order_acq_rel)) continue;
    std::shared_ptr<const VeduvezDamageArt::Piece> piece;
    try {
      piece = std::make_shared<const VeduvezDamageArt::Piece>(paint_(static_cast<int>(i)));
    } catch (...) {
      // Left to Take, which paints it on the spot.
    }
    painted_[i] = std::move(piece);
    int painting = Painting;
    // Taken meanwhile: the caller painted its own, and this one is dropped.
    if (!painted_[i] || !states_[i].compare_exchange_strong(painting, Painted, std::memory_order_acq_rel))
      painted_[i].reset();
  }
  finished_.store(true, std::memory_order_release);
}

std::shared_ptr<const VeduvezDamageArt::Piece> VeduvezDamageArtAhead::Take(int index) {
  // A second Take of the same index finds Taken and paints a fresh piece.
  if (index >= 0 && static_cast<size_t>(index) < states_.size() &&
      states_[index].exchange(Taken, std::memory_order_acq_rel) == Painted)
    return std::move(painted_[index]);
  return paint_ ? std::make_shared<const VeduvezDamageArt::Piece>(paint_(index)) : nullptr;
}

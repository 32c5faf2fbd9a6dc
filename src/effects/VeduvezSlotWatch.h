#pragma once
// A pool slot's watch on its object: a byte that is set while the object is
// active in the scene and cleared the moment it is switched off or destroyed
// (the engine's enable and disable callbacks). A busy pool's search reads the
// byte instead of looking the object up; a clear byte only says "look".
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/VeduvezSpritePool.h"
#include "engine/core/Component.h"

/// Keeps one slot's mark of a pool's shared table.
class VeduvezSlotWatch : public engine::Component {
 public:
  using Marks = sprite_pool::Marks;
  VeduvezSlotWatch(std::shared_ptr<Marks> marks, int slot) : marks_(std::move(marks)), slot_(slot) {}
  const char* TypeName() const override { return "VeduvezSlotWatch"; }
  void OnEnable() override { Mark(1); }
  void OnDisable() override { Mark(0); }
  void OnDestroy() override { Mark(0); }

 private:
  void Mark(uint8_t on) {
    if (!marks_ || slot_ < 0 || static_cast<size_t>(slot_) >= marks_->On.size()) return;
    marks_->Write(static_cast<size_t>(slot_), on);
  }
  std::shared_ptr<Marks> marks_;
  int slot_;
};

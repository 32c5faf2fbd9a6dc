#pragma once
// A war beacon as the firework show sees it, for tests: it records the show's calls with the show clock.
#include "effects/VeduvezFireworkShow.h"
#include "effects/VeduvezFireworkSource.h"
#include "engine/core/Component.h"

namespace effects_test {

/// A war beacon as the show sees it, recording the show's calls with the show clock.
class FakeBeacon : public engine::Component, public VeduvezFireworkSource {
 public:
  VeduvezFireworkShow* show = nullptr;
  bool available = true, busy = false, spent = false;
  float launchedAt = -1, destroyedAt = -1, endedAt = -1;
  int presents = 0;
  engine::Component& SourceComponent() override { return *this; }
  bool Available() const override { return available && !spent; }
  bool IsBusy() const override { return busy; }
  engine::Vec2 MuzzlePoint() const override { return {4, 2.9f}; }
  engine::Vec2 BasePoint() const override { return {4, 0.5f}; }
  void BeginPresentation(const std::shared_ptr<engine::Sprite>&) override { busy = true; }
  void Present(float, float, float) override { ++presents; }
  void EndPresentation() override {
    busy = false;
    endedAt = show->Clock();
  }
  void NotifyLaunched() override { launchedAt = show->Clock(); }
  void SelfDestruct() override {
    spent = true;
    destroyedAt = show->Clock();
  }
};

}  // namespace effects_test

#pragma once
// The analytics bridge's caller: starts the outside statistics service only
// after a stored privacy consent, reports pause and resume after that, and
// finishes it when the app quits. No game events are ever sent.
#include <string>
#include <vector>

#include "engine/core/Component.h"

/// Lives on the kept object "Veduvez Analytics" from before the first screen to the end.
class VeduvezAnalytics : public engine::Component {
 public:
  static constexpr const char* BridgeClass = "com.veduvez.analytics.VeduvezAnalyticsBridge";

  /// Load time: creates the kept object unless a bridge caller already exists.
  static void Create();

  bool Initialized() const { return initialized_; }
  bool Paused() const { return paused_; }

  const char* TypeName() const override { return "VeduvezAnalytics"; }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void InitializeAfterConsent();
  void InvokeLifecycle(const std::string& method, const std::vector<bool>& args);

  bool initialized_ = false;
  bool paused_ = false;
  bool started_ = false;
  int grantedHandler_ = 0;
};

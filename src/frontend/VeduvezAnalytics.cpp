/*
 * Three events can start the statistics service: the first Update, a consent granted during the
 * run, and a resume from pause. All of them go through InitializeAfterConsent, which checks the
 * consent itself and does nothing once it has succeeded. Pause and quit reach the bridge only
 * after that success. Exceptions derived from std::exception are caught around the bridge calls
 * and logged by type name.
 */
#include "frontend/VeduvezAnalytics.h"

#include <exception>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/AnalyticsBridge.h"
#include "engine/services/AndroidActivity.h"
#include "frontend/VeduvezPrivacyConsent.h"

namespace {
constexpr engine::Logger kLog{""};

#ifdef NDEBUG
constexpr bool kDevelopmentBuild = false;
#else
constexpr bool kDevelopmentBuild = true;
#endif

// On Android the bridge is reached through the running activity; the desktop
// stand-in records its calls without one.
#ifdef __ANDROID__
constexpr bool kNeedsActivity = true;
#else
constexpr bool kNeedsActivity = false;
#endif

bool CallerExists(engine::Scene& scene) {
  for (engine::SceneObject* root : scene.Roots())
    if (!root->GetComponentsInChildren<VeduvezAnalytics>(true).empty()) return true;
  return false;
}
}  // namespace

void VeduvezAnalytics::Create() {
  engine::Engine* eng = engine::Engine::Current();
  if (!eng || CallerExists(eng->GetScene())) return;
  engine::SceneObject* obj = engine::SceneObject::Create("Veduvez Analytics");
  obj->AddComponent<VeduvezAnalytics>();
  engine::KeepAcrossScreens(obj);
}

void VeduvezAnalytics::OnEnable() {
  // Handler ids start at 1, so 0 means not registered, and a repeated enable does not register
  // twice.
  if (grantedHandler_ != 0) return;
  // The handler holds a Ref and not a bare pointer, because Accept calls copies of the handlers
  // and may still run this one after its removal.
  engine::Ref<VeduvezAnalytics> self(this);
  grantedHandler_ = VeduvezPrivacyConsent::AddGranted([self] {
    if (VeduvezAnalytics* a = self.Get()) a->InitializeAfterConsent();
  });
}

void VeduvezAnalytics::OnDisable() {
  if (grantedHandler_ != 0) VeduvezPrivacyConsent::RemoveGranted(grantedHandler_);
  grantedHandler_ = 0;
}

void VeduvezAnalytics::Update() {
  // Before the first frame: a consent stored by an earlier run starts the service now.
  if (started_) return;
  // Registered handlers run only on a new Accept, so a consent already stored has to be looked up
  // here, once.
  started_ = true;
  InitializeAfterConsent();
}

void VeduvezAnalytics::InitializeAfterConsent() {
  if (initialized_ || !VeduvezPrivacyConsent::HasConsent()) return;
  try {
    const engine::AndroidActivity* activity = engine::AndroidActivity::Current();
    if (kNeedsActivity && !activity) return;
    engine::AnalyticsBridge::Initialize(activity, kDevelopmentBuild, !paused_);
    // Set only after Initialize has returned; a missing activity or an exception leaves it false,
    // and a later grant or resume tries again.
    initialized_ = true;
  } catch (const std::exception& e) {
    kLog.Warning(std::string("Veduvez statistics could not initialize: ") + typeid(e).name());
  }
}

void VeduvezAnalytics::InvokeLifecycle(const std::string& method, const std::vector<bool>& args) {
  try {
    const engine::AndroidActivity* activity = engine::AndroidActivity::Current();
    if (kNeedsActivity && !activity) return;
    // Any other method name, or setPaused without exactly one argument, is ignored.
    if (method == "setPaused" && args.size() == 1)
      engine::AnalyticsBridge::SetPaused(activity, args[0]);
    else if (method == "finish")
      engine::AnalyticsBridge::Finish(activity);
  } catch (const std::exception& e) {
    kLog.Warning(std::string("Veduvez statistics lifecycle unavailable: ") + typeid(e).name());
  }
}

void VeduvezAnalytics::OnApplicationPause(bool paused) {
  // Recorded even before initialization, since a service started while the app is paused must be
  // told so through !paused_.
  paused_ = paused;
  if (initialized_)
    InvokeLifecycle("setPaused", {paused});
  else if (!paused)
    InitializeAfterConsent();
}

void VeduvezAnalytics::OnApplicationQuit() {
  if (initialized_) InvokeLifecycle("finish", {});
}

#pragma once
// A fighter's special attack run headless on the sandbox screen as a player
// starts it: a tap on the fighter, a tap on the person panel's special-attack
// button, a tap on a standing dummy, replayed as input-script lines; pictures
// taken at named phases (the attack's status text on entering one, and how
// long after it), for looking at. Every fighter family's scene tests use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "body/VeduvezCharacterAttack.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sandbox/VeduvezSandbox.h"
#include "scene/VeduvezButton.h"
#include "scene/VeduvezCharacterControls.h"
#include "scene/VeduvezObjectPanel.h"
#include "scene/VeduvezSceneController.h"
#include "support/ContentPacks.h"
#include "support/PixelPng.h"
#include "world/VeduvezObjectWorld.h"

namespace attack_scene {

using engine::Vec2;

constexpr int W = 960, H = 540;

/// One fighter's run: its id, where the dummy stands, and when to take the pictures (the attack's
/// status text on entering a phase, and how long after it).
struct Run {
  const char* id;
  float distance;
  std::vector<std::pair<std::string, float>> shots;  // status text, seconds after it first shows
  float seconds = 4.6f;                              // the run's length
  float minDamage = 20;                              // the dummy's worst piece lost at least this much
};

inline std::string At(Vec2 screen) { return std::to_string(screen.x) + " " + std::to_string(H - screen.y); }

/// A tap at a screen point (y up), `start` seconds from now.
inline std::string Tap(double start, Vec2 screen) {
  return std::to_string(start) + " mouse_move " + At(screen) + "\n" + std::to_string(start + 0.02) +
         " mouse_down left\n" + std::to_string(start + 0.08) + " mouse_up left\n";
}

inline void PlayRun(const Run& run) {
  const std::filesystem::path dir = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "attacks";
  std::filesystem::create_directories(dir);
  const std::filesystem::path quit = dir / (std::string(run.id) + "-script.txt");
  { std::ofstream(quit) << run.seconds << " quit\n"; }
  engine::AppOptions options;
  options.headless = true;
  options.inputFile = quit.string();
  options.width = W;
  options.height = H;
  engine::Ref<VeduvezSceneController> controller;
  engine::Ref<VeduvezBody> fighter, dummy;
  std::vector<std::string> statuses;
  std::vector<std::string> taken;
  size_t nextShot = 0;
  double due = -1;
  float damage = 0;
  {
    engine::Application app(options);
    std::string err;
    ASSERT_TRUE(app.Init(err)) << err;
    app.GetEngine().RegisterScreen("VeduvezScene", [&controller] { controller = VeduvezSandbox::CreateScreen(); });
    int frame = 0;
    engine::InputScript taps;
    bool playing = false;
    double tapStart = 0;
    auto play = [&](const std::string& text) {
      std::string error;
      ASSERT_TRUE(engine::InputScript::Parse(text, taps, error)) << error;
      playing = true;
      tapStart = frame / 60.0;
    };
    app.AddFramePump([&] {
      ++frame;
      const double now = frame / 60.0;
      VeduvezSceneController* c = controller.Get();
      VeduvezObjectWorld* world = c ? c->Objects() : nullptr;
      if (!world) return;
      if (playing) playing = !taps.ReplayInto(app.GetEngine().GetModule<engine::InputSystem>(), now - tapStart + 1e-6) &&
                             !taps.Finished();
      engine::Camera* cam = engine::Camera::Main();
      auto screen = [&](VeduvezBody* b) {
        const engine::RigidBody* rb = b ? VeduvezPart::RigidBodyOf(*b) : nullptr;
        const engine::Vec3 p = cam->WorldToScreenPoint(engine::Vec3{rb ? rb->Position() : Vec2{}, 0});
        return Vec2(p.x, p.y);
      };
      if (frame == 10) {
        fighter = world->Spawn(VeduvezObjectCatalog::IndexOf(run.id), {-4, 2.6f});
        dummy = world->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {-4 + run.distance, 2.6f});
      }
      if (!fighter.Get() || !dummy.Get() || !cam) return;
      // The player: select the fighter, press its attack button, pick the dummy.
      if (frame == 80) play(Tap(0, screen(fighter.Get())));
      if (frame == 110) {
        auto* panel = c->ObjectPanel();
        auto* controls = panel ? dynamic_cast<VeduvezCharacterControls*>(panel->Characters()) : nullptr;
        VeduvezButton* button = controls ? controls->AttackButton() : nullptr;
        ASSERT_TRUE(button && button->Owner().ActiveInHierarchy()) << run.id << ": no attack button";
        Vec2 corners[4];
        button->Rect()->GetWorldCorners(corners);
        play(Tap(0, (corners[0] + corners[2]) * 0.5f));
      }
      if (frame == 140) play(Tap(0, screen(dummy.Get())));
      if (auto* panel = c->ObjectPanel())
        if (engine::Text* status = panel->StatusText(); status && (statuses.empty() || statuses.back() != status->GetText()))
          statuses.push_back(status->GetText());
      const VeduvezCharacterAttack* attack = fighter.Get()->SpecialAttack();
      if (!attack || nextShot >= run.shots.size()) return;
      const std::string phase = attack->IsBusy() ? attack->Status() : "";
      if (due < 0 && phase == run.shots[nextShot].first) due = now + run.shots[nextShot].second;
      if (due >= 0 && now + 1e-9 >= due) {
        const std::string name = std::string(run.id) + "-" + std::to_string(nextShot + 1) + ".png";
        app.RequestScreenshot((dir / name).string());
        taken.push_back(name);
        ++nextShot;
        due = -1;
      }
      if (const VeduvezCharacterVitals* v = dummy.Get()->Vitals())
        for (int i = 0; i < v->PartCount(); ++i) damage = std::max(damage, v->State(i).MaxDurability() - v->State(i).Durability);
    });
    ASSERT_TRUE(app.GetEngine().LoadScreenNow("VeduvezScene"));
    EXPECT_EQ(app.Run(), 0);
  }
  // The player's path went through the panel's own texts.
  auto said = [&](const std::string& text) { return std::find(statuses.begin(), statuses.end(), text) != statuses.end(); };
  EXPECT_TRUE(said("特殊攻击 · 点击按钮，再选择存活人物目标")) << run.id;
  EXPECT_TRUE(said("特殊攻击 · 已发动")) << run.id;
  EXPECT_EQ(taken.size(), run.shots.size()) << run.id;
  EXPECT_GT(damage, run.minDamage) << run.id << ": the dummy was not struck";
  for (const std::string& name : taken) {
    const engine::PixelImage shot = testsupport::ReadPngFile(dir / name);
    EXPECT_EQ(shot.width, W) << name;
  }
}

}  // namespace attack_scene

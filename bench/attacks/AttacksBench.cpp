// Every fighter whose special attack is built, side by side on the sandbox
// screen, each using it against a standing dummy of its own at the same
// moment; every frame from the start until all have cooled down is stepped
// and drawn by the software path at 1280 x 720 and timed. The worst frame is
// the figure, the mean beside it. VARROWICK_BENCH_FIGHTERS narrows the line-up.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "attacks/VeduvezAttacks.h"
#include "body/VeduvezCharacterAttack.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/Window.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"
#include "maps/MapTheme.h"
#include "sandbox/VeduvezSandbox.h"
#include "scene/VeduvezSceneController.h"
#include "workshop/packs/VeduvezInstalledMods.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

int main() {
  constexpr double kFrame = 1.0 / 60.0;
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "varrowick-bench-attacks";
  setenv("VARROWICK_DATA_DIR", data.c_str(), 1);
  setenv("VARROWICK_CACHE_DIR", (data / "cache").c_str(), 1);
  std::string err;
  auto window = engine::Window::Create(true, 1280, 720, "bench", err);
  if (!window) {
    std::fprintf(stderr, "attacks: %s\n", err.c_str());
    return 1;
  }
  for (const auto& pack : VeduvezInstalledMods::Packs()) {
    VeduvezInstalledMods::Install(pack.Id);
    VeduvezInstalledMods::Enable(pack.Id);
  }
  using Clock = std::chrono::steady_clock;
  std::vector<double> frames;
  double idle = 0;
  size_t fighters = 0;
  int started = 0;
  {
    engine::EngineConfig config;
    config.randomSeed = 7;
    engine::Engine eng(config);
    engine::Settings::SetInt(MapTheme::SelectionKey, 0);
    engine::UiScreen::SetSizeOverride(1280, 720);
    eng.GetModule<engine::UiModule>();
    VeduvezSceneController* scene = VeduvezSceneController::CreateScreen();
    VeduvezObjectWorld* world = scene->Objects();
    VeduvezSandbox::Install(*world);
    auto frame = [&] {
      const auto start = Clock::now();
      window->Clear({0, 0, 0, 255});
      eng.RunFrame(kFrame);
      window->Present();
      return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    for (int i = 0; i < 2; ++i) frame();
    const VeduvezAttackService* service = VeduvezAttackService::Of(*world);
    std::vector<std::string> ids = service ? service->Ids() : std::vector<std::string>{};
    // VARROWICK_BENCH_FIGHTERS="id,id": only those fighters, to time one family's attacks alone.
    if (const char* only = std::getenv("VARROWICK_BENCH_FIGHTERS"); only && *only) {
      const std::string list = std::string(",") + only + ",";
      std::erase_if(ids, [&](const std::string& id) { return list.find("," + id + ",") == std::string::npos; });
    }
    fighters = ids.size();
    // Pairs across the visible middle of the world, each dummy 8 units to its fighter's right.
    std::vector<std::pair<VeduvezBody*, VeduvezBody*>> pairs;
    const float span = 12.0f;
    for (size_t i = 0; i < ids.size(); ++i) {
      const float x = -0.5f * span * static_cast<float>(ids.size()) + span * static_cast<float>(i);
      VeduvezBody* fighter = world->Spawn(VeduvezObjectCatalog::IndexOf(ids[i]), {x, 2.6f});
      VeduvezBody* dummy = world->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {x + 8, 2.6f});
      pairs.push_back({fighter, dummy});
    }
    for (int i = 0; i < 60; ++i) idle = std::max(idle, frame());
    for (auto& [fighter, dummy] : pairs)
      if (fighter && dummy && fighter->SpecialAttack() && fighter->SpecialAttack()->TryAttack(*dummy)) ++started;
    auto busy = [&] {
      for (auto& [fighter, dummy] : pairs)
        if (fighter && fighter->SpecialAttack() && fighter->SpecialAttack()->IsBusy()) return true;
      return false;
    };
    // The attacks, then a second of their bursts fading.
    for (int i = 0; i < 60 * 8 && busy(); ++i) frames.push_back(frame());
    for (int i = 0; i < 60; ++i) frames.push_back(frame());
    engine::UiScreen::SetSizeOverride(0, 0);
  }
  std::vector<size_t> order(frames.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return frames[a] > frames[b]; });
  for (size_t k = 0; k < 5 && k < order.size(); ++k)
    std::printf("attacks: slow frame %zu after the start: %.2f ms\n", order[k], frames[order[k]]);
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  double total = 0, worst = 0;
  for (double f : frames) {
    total += f;
    worst = std::max(worst, f);
  }
  std::printf("attacks: %zu fighters with attacks, %d started, %zu frames timed; worst %.2f ms before they started\n",
              fighters, started, frames.size(), idle);
  std::printf("attacks: %.2f ms worst frame (mean %.2f ms)\n", worst,
              frames.empty() ? 0.0 : total / static_cast<double>(frames.size()));
  return 0;
}

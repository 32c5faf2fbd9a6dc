/*
 * Wires the front end into the map selection and the sandbox world through callbacks, and runs the
 * start-up steps. Through the hooks those two obtain menu fonts, and the map selection also its
 * buttons. OnSubsystemRegistration resets the settings and consent state; BeforeFirstScreen
 * initialises the settings, then creates the analytics.
 */
#include "frontend/FrontEndStartup.h"

#include "engine/ui/RectTransform.h"
#include "frontend/MainMenuButton.h"
#include "frontend/MainMenuButtonGraphic.h"
#include "frontend/MenuFont.h"
#include "frontend/VeduvezAnalytics.h"
#include "frontend/VeduvezPrivacyConsent.h"
#include "frontend/VeduvezSettings.h"
#include "maps/MapSelectionController.h"
#include "world/VeduvezObjectWorld.h"

namespace frontend_startup {

void InstallScreenSlots(VeduvezObjectWorld& world) {
  world.Screen().CreateFont = [] { return MenuFont::Create(); };
  world.Screen().ReleaseFont = [](std::shared_ptr<engine::Font>& font) { MenuFont::Release(font); };
}

void InstallHooks() {
  MapSelectionController::FrontEndHooks hooks;
  hooks.createFont = [] { return MenuFont::Create(); };
  hooks.makeButton = [](engine::RectTransform* rect, engine::RectTransform* content, engine::Text* label,
                        bool primary) -> engine::Button* {
    // Both components go on the rectangle's own object, and the graphic comes first because the
    // button takes it as its target and in Configure.
    auto* graphic = rect->Owner().AddComponent<MainMenuButtonGraphic>();
    graphic->Configure(primary ? MainMenuButtonGraphic::Symbol::Play : MainMenuButtonGraphic::Symbol::Back, primary,
                       false);
    auto* button = rect->Owner().AddComponent<MainMenuButton>();
    button->SetTargetGraphic(graphic);
    button->SetTransition(engine::SelectableTransition::None);
    button->Configure(graphic, content, label, nullptr, primary);
    return button;
  };
  hooks.layoutButton = [](engine::Button* button, float scale) {
    // The hook receives a plain Button, so a null pointer or a button of another type is left as
    // it is.
    if (auto* menu = dynamic_cast<MainMenuButton*>(button)) menu->SetLayout(scale);
  };
  MapSelectionController::SetFrontEndHooks(std::move(hooks));
}

void OnSubsystemRegistration() {
  VeduvezSettings::ResetStatics();
  VeduvezPrivacyConsent::ResetStatics();
}

void BeforeFirstScreen() {
  VeduvezSettings::Initialize();
  VeduvezAnalytics::Create();
}

}  // namespace frontend_startup

/*
 * Answers questions about the built-in fighters by roster and id through one static table. Of
 * turns a roster into an Entry with its ids and function pointers; the public methods call
 * whichever pointer they need and fall back to the default person or to nullopt where it is null.
 * Ids are not checked here but passed on to the roster's own functions. Portrait joins two of
 * these answers, the layout and the cape, into one picture.
 */
#include "art/skins/VeduvezSkins.h"

#include "art/skins/VeduvezHunterArt.h"
#include "art/skins/VeduvezKalverinArt.h"
#include "art/skins/VeduvezKelmorrowArt.h"
#include "art/skins/VeduvezNinjaArt.h"
#include "art/skins/VeduvezOrrenfellArt.h"
#include "art/skins/VeduvezPirateCrewArt.h"
#include "art/skins/VeduvezQuorrethArt.h"
#include "art/skins/VeduvezSlayerArt.h"
#include "art/skins/VeduvezTennarowArt.h"
#include "art/skins/VeduvezWarlordArt.h"
#include "art/skins/VeduvezWistralArt.h"
#include "art/skins/VeduvezYarrowenArt.h"

using Roster = VeduvezSkins::Roster;
using LayoutFor = const VeduvezSkinLayout::LayoutPtr& (*)(const std::string&);

namespace {

using Cape = VeduvezSkins::Cape;

// The true flag asks for the cape behaviour's default rect; CapeRect still places the cape in the
// portrait.
std::optional<Cape> StickCape(const std::string& id) {
  if (!VeduvezYarrowenArt::HasCape(id)) return std::nullopt;
  return Cape{VeduvezYarrowenArt::PaintCape(id), VeduvezYarrowenArt::CapeRect, true};
}
// Has no test in front, unlike the cape and the backdrop, so a Kalverin portrait is composited
// over a mantle for whichever id is asked.
std::optional<Cape> Mantle(const std::string& id) {
  return Cape{VeduvezKalverinArt::PaintMantle(id), VeduvezKalverinArt::MantleRect(id), false};
}
std::optional<Cape> Backdrop(const std::string& id) {
  if (!VeduvezOrrenfellArt::HasBackdrop(id)) return std::nullopt;
  return Cape{VeduvezOrrenfellArt::PaintBackdrop(id), VeduvezOrrenfellArt::BackdropRect, false};
}
std::optional<VeduvezIntRect> HeldProp(const std::string& id) {
  VeduvezIntRect bounds;
  // bounds is read only once TryForearmBounds has returned true.
  return VeduvezOrrenfellArt::TryForearmBounds(id, bounds) ? std::optional<VeduvezIntRect>(bounds) : std::nullopt;
}

/// One roster as the catalog sees it.
struct Entry {
  // An empty list is what makes Built answer false.
  std::vector<std::string> ids;
  LayoutFor layout = nullptr;
  // Null means the whole roster goes without. A function set here can still answer nullopt for a
  // single id.
  std::optional<VeduvezSkins::Cape> (*cape)(const std::string&) = nullptr;
  std::optional<VeduvezIntRect> (*forearm)(const std::string&) = nullptr;
};

const Entry& Of(Roster roster) {
  // Filled on the first call and constant from then on, so the references that Of and Ids hand out
  // stay valid.
  static const std::vector<Entry> entries = [] {
    // One slot for each Roster value, indexed by the enum's number and not by the order of the
    // lines below: Yarrowen is number 3 although it is filled eighth. Adding a roster means
    // raising this size as well, or its assignment would write past the end.
    std::vector<Entry> e(12);
    e[static_cast<int>(Roster::Ninja)] = {{"ninja_pellan", "ninja_ozzerin", "ninja_tiwen", "ninja_dunmere",
                                           "ninja_solvik", "ninja_ruvane"},
                                          &VeduvezNinjaArt::For};
    e[static_cast<int>(Roster::Quorreth)] = {{"quorreth_kestrin", "quorreth_tolvar", "quorreth_vessik",
                                              "quorreth_nerrith", "quorreth_ombrel", "quorreth_garruth"},
                                             &VeduvezQuorrethArt::For};
    e[static_cast<int>(Roster::PirateCrew)] = {{"pirate_tamsel", "pirate_kerrow", "pirate_ystrel", "pirate_brannoc",
                                                "pirate_veddrin", "pirate_plimmet"},
                                               &VeduvezPirateCrewArt::For};
    e[static_cast<int>(Roster::Kelmorrow)] = {{"kelmorrow_tollivan", "kelmorrow_ruskel", "kelmorrow_pavrin",
                                               "kelmorrow_nolvar", "kelmorrow_jostrel", "kelmorrow_bodrin"},
                                              &VeduvezKelmorrowArt::For};
    e[static_cast<int>(Roster::Slayer)] = {{"slayer_preslin", "slayer_aulwen", "slayer_hobrine", "slayer_drummet",
                                            "slayer_sarvek", "slayer_lettrel"},
                                           &VeduvezSlayerArt::For};
    e[static_cast<int>(Roster::Hunter)] = {{"hunter_tavvo", "hunter_zerrin", "hunter_sallowen", "hunter_mostrel",
                                            "hunter_quevin", "hunter_darrak"},
                                           &VeduvezHunterArt::For};
    e[static_cast<int>(Roster::Wistral)] = {{"wistral_varnel", "wistral_teppra", "wistral_wynstrel", "wistral_hadrow",
                                             "wistral_okkalin", "wistral_fenstral"},
                                            &VeduvezWistralArt::For};
    // Members left out of the braces keep their null default, so this roster has capes but no
    // forearm boxes.
    e[static_cast<int>(Roster::Yarrowen)] = {{"stick_warrior", "stick_mage", "stick_spartan", "stick_skull"},
                                             &VeduvezYarrowenArt::For, &StickCape};
    e[static_cast<int>(Roster::Kalverin)] = {{"kalverin_ostreval", "kalverin_carrad", "kalverin_tennaven",
                                              "kalverin_ferrovane", "kalverin_galdren", "kalverin_quarrin"},
                                             &VeduvezKalverinArt::For, &Mantle};
    e[static_cast<int>(Roster::Orrenfell)] = {{"orrenfell_korvath", "orrenfell_stromhal", "orrenfell_brenvik",
                                               "orrenfell_mavrok", "orrenfell_selvira", "orrenfell_darrowin"},
                                              &VeduvezOrrenfellArt::For, &Backdrop, &HeldProp};
    e[static_cast<int>(Roster::Warlord)] = {{"warlord_dravos", "warlord_selkor", "warlord_hollifax", "warlord_quessor",
                                             "warlord_tobrec", "warlord_ilvane", "warlord_marrok"},
                                            &VeduvezWarlordArt::For};
    e[static_cast<int>(Roster::Tennarow)] = {{"tennarow_velspar", "tennarow_thessan", "tennarow_brombel",
                                              "tennarow_calvenn", "tennarow_lorreck", "tennarow_anvrel"},
                                             &VeduvezTennarowArt::For};
    return e;
  }();
  static const Entry none;
  const int i = static_cast<int>(roster);
  // A number outside the table gets the shared empty entry: the caller sees no ids and null
  // pointers, and nothing is read out of bounds.
  return i >= 0 && i < static_cast<int>(entries.size()) ? entries[i] : none;
}

}  // namespace

const std::vector<std::string>& VeduvezSkins::Ids(Roster roster) { return Of(roster).ids; }

const VeduvezSkinLayout::LayoutPtr& VeduvezSkins::Layout(Roster roster, const std::string& id) {
  const Entry& e = Of(roster);
  // A roster without a layout function wears the default person whatever the id is.
  return e.layout ? e.layout(id) : VeduvezCharacterLayout::VonnelPerson();
}

std::vector<Pixel> VeduvezSkins::Portrait(Roster roster, const std::string& id) {
  // Asked for before the cape, so an unknown id meets the roster's error or fallback here first.
  const auto& layout = *Layout(roster, id);
  if (const auto cape = CapeOf(roster, id)) return VeduvezSkinLayout::PortraitOver(layout, cape->Pixels, cape->Rect);
  return layout.Portrait();
}

std::optional<VeduvezSkins::Cape> VeduvezSkins::CapeOf(Roster roster, const std::string& id) {
  const Entry& e = Of(roster);
  return e.cape ? e.cape(id) : std::nullopt;
}

std::optional<VeduvezIntRect> VeduvezSkins::ForearmBounds(Roster roster, const std::string& id) {
  const Entry& e = Of(roster);
  // Orrenfell is the one roster that sets this pointer; for the others the id is not looked at.
  return e.forearm ? e.forearm(id) : std::nullopt;
}

#include "art/skins/VeduvezSkins.h"

#include "art/skins/VeduvezHunterArt.h"
#include "art/skins/VeduvezKelmorrowArt.h"
#include "art/skins/VeduvezNinjaArt.h"
#include "art/skins/VeduvezPirateCrewArt.h"
#include "art/skins/VeduvezQuorrethArt.h"
#include "art/skins/VeduvezSlayerArt.h"
#include "art/skins/VeduvezWistralArt.h"

using Roster = VeduvezSkins::Roster;
using LayoutFor = const VeduvezSkinLayout::LayoutPtr& (*)(const std::string&);

namespace {

/// One roster as the catalog sees it.
struct Entry {
  std::vector<std::string> ids;
  LayoutFor layout = nullptr;
  std::optional<VeduvezSkins::Cape> (*cape)(const std::string&) = nullptr;
  std::optional<VeduvezIntRect> (*forearm)(const std::string&) = nullptr;
};

const Entry& Of(Roster roster) {
  static const std::vector<Entry> entries = [] {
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
    return e;
  }();
  static const Entry none;
  const int i = static_cast<int>(roster);
  return i >= 0 && i < static_cast<int>(entries.size()) ? entries[i] : none;
}

}  // namespace

const std::vector<std::string>& VeduvezSkins::Ids(Roster roster) { return Of(roster).ids; }

const VeduvezSkinLayout::LayoutPtr& VeduvezSkins::Layout(Roster roster, const std::string& id) {
  const Entry& e = Of(roster);
  return e.layout ? e.layout(id) : VeduvezCharacterLayout::VonnelPerson();
}

std::vector<Pixel> VeduvezSkins::Portrait(Roster roster, const std::string& id) {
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
  return e.forearm ? e.forearm(id) : std::nullopt;
}

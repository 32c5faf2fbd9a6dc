/*
 * Holds the fixed stats of the melee items and answers two questions about them: which row belongs
 * to an id, and what kind of blow a given spot on the head deals. The rows are built on the first
 * call of Table and shared from then on. The constructor derives a speed limit and a repeat
 * interval that the rows do not spell out.
 */
#include "weapons/VeduvezMeleeProfile.h"

#include <cmath>

using engine::Rect;
using engine::Vec2;
using E = VeduvezMeleeProfile::Effect;
using I = VeduvezInjuryKind;

VeduvezMeleeProfile::VeduvezMeleeProfile(std::string id, Vec2 grip, Rect handle, Rect head, I kind, float damage,
                                         float impulse, float stagger, float swingDuration, std::optional<Vec2> support,
                                         E special)
    : Id(std::move(id)),
      Grip(grip),
      Support(support),
      Handle(handle),
      Head(head),
      Kind(kind),
      Special(special),
      Damage(damage),
      Impulse(impulse),
      Stagger(stagger),
      SwingDuration(swingDuration) {
  // Stabbing items count from a lower speed than the rest. The limit follows the row's own kind,
  // so the spear keeps 0.45 even for a blow that KindAt turns into a cut.
  SpeedThreshold = kind == I::Stab ? 0.45f : 1.1f;
  switch (special) {
    case E::Saw:
    case E::Chain: Interval = 0.12f; break;
    case E::FrostBlade: Interval = 0.3f; break;
    case E::None: Interval = 0.22f; break;
    // Flame and Frost land here and get the longest pause.
    default: Interval = 0.4f; break;
  }
}

// The table is const and never resized, so the addresses that For hands out stay valid until
// static destruction.
const std::vector<VeduvezMeleeProfile>& VeduvezMeleeProfile::Table() {
  using P = VeduvezMeleeProfile;
  const std::optional<Vec2> none;
  static const std::vector<P> table = {
      P("sword", {24, 32}, {4, 24, 40, 17}, {44, 23, 96, 19}, I::Cut, 48, 0.65f, 0.2f, 1.0f, none, E::None),
      P("spear", {44, 29}, {4, 23, 140, 13}, {144, 15, 44, 29}, I::Stab, 39, 0.8f, 0.22f, 1.12f, Vec2(94, 29), E::None),
      P("machete", {23, 42}, {4, 31, 38, 22}, {42, 17, 82, 36}, I::Cut, 52, 0.7f, 0.22f, 0.95f, none, E::None),
      P("circular_saw", {40, 82}, {8, 37, 53, 49}, {45, 8, 54, 54}, I::Cut, 22, 0.25f, 0.08f, 1.1f, Vec2(84, 75), E::Saw),
      P("ostrivel", {25, 36}, {4, 14, 72, 44}, {76, 18, 108, 36}, I::Cut, 26, 0.3f, 0.1f, 1.18f, none, E::Chain),
      P("kaltheris", {23, 48}, {4, 35, 78, 27}, {82, 29, 132, 39}, I::Cut, 64, 0.85f, 0.22f, 1.2f, Vec2(43, 48),
        E::FrostBlade),
      P("flame_staff", {35, 40}, {4, 34, 100, 13}, {104, 23, 43, 43}, I::Burn, 90, 0.35f, 0.12f, 1.15f, none, E::Flame),
      P("frost_staff", {35, 40}, {4, 34, 100, 13}, {104, 25, 43, 43}, I::Frost, 70, 0.3f, 0.12f, 1.15f, none, E::Frost),
      P("baseball_bat", {27, 25}, {4, 18, 42, 14}, {46, 12, 78, 26}, I::Blunt, 29, 1.5f, 0.36f, 1.0f, none, E::None),
      P("heavy_hammer", {28, 40}, {4, 33, 82, 15}, {84, 8, 42, 64}, I::Blunt, 58, 2.5f, 0.6f, 1.45f, Vec2(66, 40),
        E::None),
      P("axe", {27, 47}, {4, 41, 82, 13}, {72, 10, 49, 57}, I::Cut, 43, 1.1f, 0.3f, 1.16f, none, E::None),
      P("short_baton", {26, 21}, {4, 12, 43, 18}, {47, 14, 125, 13}, I::Blunt, 21, 0.85f, 0.28f, 0.8f, none, E::None),
      P("hammer_axe", {28, 40}, {4, 33, 82, 15}, {78, 6, 54, 68}, I::Cut, 49, 1.8f, 0.42f, 1.3f, Vec2(66, 40), E::None),
      P("wooden_club", {27, 33}, {4, 26, 40, 14}, {44, 14, 80, 38}, I::Blunt, 27, 1.2f, 0.32f, 1.05f, none, E::None),
      P("tennis_racket", {24, 40}, {4, 32, 52, 16}, {55, 11, 69, 59}, I::Blunt, 12, 1.1f, 0.2f, 0.85f, none, E::None),
  };
  return table;
}

// Linear search; an unknown id gives nullptr, which the caller must check.
const VeduvezMeleeProfile* VeduvezMeleeProfile::For(const std::string& id) {
  for (const VeduvezMeleeProfile& p : Table())
    if (p.Id == id) return &p;
  return nullptr;
}

I VeduvezMeleeProfile::KindAt(Vec2 pixel, Vec2 motion) const {
  // The face depends on the height of the hit: on the hammer_axe a point at y 41 is Blunt, one at
  // y 42 is Cut.
  if (Id == "hammer_axe") return pixel.y < 42 ? I::Blunt : I::Cut;
  if (Id == "axe" && pixel.y > 40) return I::Blunt;
  // A thrust needs enough forward motion: (0.7, 1) stays Stab, while (0.5, 1) becomes Cut because
  // 0.5 < 0.6, as does a straight pull backward.
  if (Id == "spear" && motion.x < 0.6f * std::fabs(motion.y)) return I::Cut;
  return Kind;
}

#pragma once
// The one blast model through which every explosion hurts, pushes and sets off
// what is around it. A blast is measured before it acts: every reachable piece
// and vehicle module is sampled first, then the contacts are applied, so that
// nothing the blast moves or breaks changes what the same blast sees. Chain
// reactions run through the fuses it primes, in later physics steps.
#include "common/VeduvezBattleFaction.h"
#include "engine/core/Math.h"

class VeduvezBody;
class VeduvezObjectWorld;
class VeduvezPart;

/// Static blast model; world units, injury units.
struct VeduvezExplosionDamage {
  static constexpr float DefaultRadius = 7.5f;
  static constexpr float BlastDose = 82;
  static constexpr float BlastImpulse = 2.6f;
  static constexpr float SpallDamage = 19;

  /// One blast of the core model, passed for the duration of the call only.
  struct Blast {
    /// Never affected (none: nobody is spared).
    VeduvezBody* Source = nullptr;
    engine::Vec2 Center;
    float Radius = DefaultRadius, Dose = BlastDose, Shove = BlastImpulse;
    /// The share of the dose that crates, breakable items and guns take.
    float PropShare = 1;
    /// Spall rays fly out too, and vehicles are thrown harder.
    bool Fragments = false;
    /// Only this body is reached (none: everything in range).
    VeduvezBody* OnlyBody = nullptr;
    /// The side the blast fights for; none: the source's.
    VeduvezBattleFaction Faction;
    /// The axis of a shaped blast; zero for a round one.
    engine::Vec2 Direction;
    /// Spares what carries the source (a vehicle's own rounds).
    bool ProtectCarrier = false;

    /// A round blast of that reach, dose and shove, everything else as above.
    static Blast Of(VeduvezBody* source, engine::Vec2 center, float radius, float dose, float shove) {
      Blast b;
      b.Source = source;
      b.Center = center;
      b.Radius = radius;
      b.Dose = dose;
      b.Shove = shove;
      return b;
    }
  };
  /// The core blast: every public entry is a preset of it.
  static void Distribute(VeduvezObjectWorld* world, const Blast& blast);
  /// An explosive round's blast.
  static void ApplyRound(VeduvezObjectWorld* world, VeduvezBody* source, engine::Vec2 center, float radius, float dose,
                         float impulse, const VeduvezBattleFaction& faction, bool protectCarrier);
  /// The remote charge's blast.
  static void ApplyCharge(VeduvezObjectWorld* world, VeduvezBody* source, engine::Vec2 center);
  /// An explosive's blast, shaped along a direction (zero for none).
  static void ApplyExplosive(VeduvezObjectWorld* world, VeduvezBody* source, engine::Vec2 center, float radius,
                             float dose, float impulse, engine::Vec2 direction);
  /// A fan of fragment rays (an even fan of ±0.35 rad round a direction, else round the circle).
  static void ApplyFragments(VeduvezObjectWorld* world, VeduvezBody* source, engine::Vec2 center, float radius,
                             int count, engine::Vec2 direction);
  /// Share of a piece's seven sample points in clear line from the centre, 0..1.
  static float Exposure(VeduvezObjectWorld* world, VeduvezBody* source, VeduvezPart* part, engine::Vec2 center);
  /// How much of a shaped blast reaches a point: 0.08 off the axis up to 1 within a cosine of 0.94.
  static float DirectionShare(engine::Vec2 center, engine::Vec2 point, engine::Vec2 direction);
};

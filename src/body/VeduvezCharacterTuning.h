#pragma once
// Every threshold, rate and scale of the injury engine in one record.
// A person keeps the record it was created with and never changes it.
#include <memory>
#include <vector>

#include "body/VeduvezInjuryKind.h"
#include "engine/core/Math.h"

/// Settings of the vitals: rates per second, durations in seconds, distances in world units.
class VeduvezCharacterTuning {
 public:
  /// Base values of one piece row.
  struct PartRow {
    float Durability = 90;
    float Blood = 85;
    bool Equipment = false;
    PartRow() = default;
    PartRow(float durability, float blood, bool equipment)
        : Durability(durability), Blood(blood), Equipment(equipment) {}
  };

  VeduvezCharacterTuning();

  /// The process-wide shared record with the defaults.
  static const std::shared_ptr<const VeduvezCharacterTuning>& Defaults();

  float KindMultiplier(VeduvezInjuryKind kind) const;
  float PartScale(int index) const;
  /// Row min(index, rows - 1) (row 0 for a negative index); a made-up row when there are none.
  PartRow RowFor(int index) const;

  // Core, blood, oxygen and consciousness.
  float CoreCapacity = 900;
  float ExsanguinationShare = 0.18f;
  float OxygenCapacity = 100;
  float OxygenDrain = 6;
  float OxygenRecover = 22;
  float OxygenCoreDrain = 55;
  float DownBloodShare = 0.35f;
  float RiseBloodShare = 0.55f;
  float DownRecoverSeconds = 1.5f;

  // Restoration.
  float RestoreDuration = 2.8f;
  float RestoreReattachGrace = 0.25f;
  float RestoreTissueFloor = 0.48f;
  float RestoreBloodFloor = 0.64f;
  float RestoreCoreFloor = 0.62f;
  float RestoreOxygenFloor = 0.72f;

  // Wounds.
  int WoundCapPerPart = 4;
  float WoundRate = 0.65f;
  float SevereWoundRate = 1.3f;
  float SevereWoundAmount = 14;
  float CutClotSeconds = 8;
  float WoundClotSeconds = 30;
  float BlastWoundAmount = 12;
  float StumpWoundRate = 2.4f;
  float StumpSettledRate = 0.3f;
  float StumpSettleSeconds = 20;

  // Necrosis.
  float NecrosisDurabilityPerSecond = 3;
  float NecrosisSpreadSeconds = 6;
  float NecrosisSpreadChance = 0.7f;
  float NecrosisSpreadKeep = 0.6f;

  // Contacts and crushing.
  float CollisionDeadZone = 2.6f;
  float CollisionThreshold = 1.2f;
  float CollisionScale = 0.75f;
  float CollisionCap = 55;
  float CollisionCooldown = 0.18f;
  float CrushDosePerEnergy = 8;

  // Damage scaling.
  float PunctureScale = 1;
  float StabScale = 0.8f;
  float CutScale = 0.5f;
  float BluntScale = 0.7f;
  float BlastScale = 1.1f;
  float HeadScale = 0.6f;
  float ChestScale = 0.55f;
  float TorsoScale = 0.4f;
  float LimbScale = 0.34f;
  float EquipmentScale = 0.3f;
  float CoreBluntShare = 1;
  float CoreSharpShare = 0.25f;
  float EdgeRegionBlend = 0.7f;
  float EdgeBleedThreshold = 34;
  float EdgeFinishBudget = 18;
  float EdgeFinishGain = 0.64f;
  float EdgeInnerGain = 0.29f;

  // Trauma and pain.
  float TraumaPerDamage = 22;
  float TraumaPerImpact = 30;
  float TraumaCap = 16000;
  float TraumaDecay = 520;
  float PainHitMin = 8;
  float PainHitMax = 22;
  float PainNeighborMin = 2;
  float PainNeighborMax = 6;
  float PainDecayPerSecond = 40;  // carried; the person controller decays pain itself
  float PainClamp = 28;           // carried; the person controller clamps pain itself

  // Skin painting.
  int PaintOpsPerFrame = 6;
  float DeadBrightness = 0.76f;
  float SkinStrengthReference = 30;
  float SkinStrengthCeiling = 1.6f;
  float SkinEdgeStrengthReference = 8.5f;
  float SkinEdgeTierScatter = 0.9f;
  float SkinBluntStrengthCeiling = 1.25f;
  float SkinCoreShare = 0.28f;
  float SkinRingShare = 0.36f;
  float SkinCoreSharpen = 2.6f;
  float SkinBruiseScatter = 0.6f;
  float SkinBreachScatter = 0.24f;
  float SkinRimScatter = 0.18f;
  float SkinStructureShare = 0.3f;
  float SkinWornTint = 0.68f;
  float SkinRepairSpan = 3.2f;
  float ShotSurfaceRadius = 0.24f;
  float ShotChannelRadius = 0.095f;
  float ShotEnergyReference = 43;

  // Joints, tearing and fractures.
  float StrapSlack = 0.05f;
  float TearRatioBase = 1.45f;  // carried; nothing reads it
  float TearHealthFloor = 0.55f;
  float FractureExcessDegrees = 12;
  float FractureDwellSeconds = 0.1f;
  float FractureRealignSeconds = 1.2f;
  float FractureDurabilityShare = 0.4f;
  float TearStrengthPerMass = 620;
  float TearStrengthFloor = 60;
  float TearInstantRatio = 3;
  float TearFatigueDivisor = 0.5f;
  float DragTearSafetyShare = 0.5f;
  float DragTearGuardShare = 2.5f;

  // Appearance and surface.
  engine::Color JuiceColor{70 / 255.0f, 200 / 255.0f, 121 / 255.0f, 1.0f};
  int Surface = 6;  // the ballistic surface kind of flesh

  /// Per-piece base values; piece i takes row min(i, rows - 1).
  std::vector<PartRow> Parts;
};

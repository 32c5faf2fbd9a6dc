#pragma once
#include "engine/core/Math.h"

class VeduvezCharacterTuning;

/// One open wound of a piece: position and axes piece-local, rates in blood per second, times in seconds.
struct VeduvezOpenWound {
  engine::Vec2 Local;
  float Rate = 0;          ///< bleed rate at full flow; 0 once clotted
  float Age = 0;           ///< seconds since opening (slowed by frost)
  float Clot = 0;          ///< clotting time left; 0 = never clots or closed
  engine::Vec2 OutflowAxis;
  float JetRemaining = 0;
  float VisualCredit = 0;  ///< leak-drop credit, a drop costs 1
  bool Severe = false;
  bool Stump = false;
  float EdgeLoad = 0;      ///< accumulated blade load
  float EdgeReach = 0;     ///< reach of the blade wound, world units
  float EdgeAspect = 0;
  engine::Vec2 EdgeAxis;

  /// Still bleeding: severe, or clotting not finished.
  bool Open() const { return Severe || Clot > 0; }
  /// Current bleed rate at full flow; stumps settle over their age.
  float ActiveRate(const VeduvezCharacterTuning& tuning) const;
};

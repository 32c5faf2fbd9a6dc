#pragma once
#include <cstdint>

/// Why a person died; None while alive (or revived).
enum class VeduvezDeathCause : int32_t {
  None = 0,
  HeadDestroyed = 1,
  CoreDepleted = 2,
  HeadDetached = 3,
  Exsanguination = 4,
};

/*
 * Logs a missing prerequisite before asserting, so the message comes first; with NDEBUG defined
 * the assert vanishes and the caller gets false.
 */
#include "world/VeduvezInstallRequirement.h"

#include <cassert>
#include <string>

#include "engine/core/Log.h"

bool VeduvezRequireInstalled(bool present, std::string_view install, std::string_view prerequisite) {
  if (present) return true;
  engine::Log::Error("Veduvez install: ",
                     std::string(install) + " needs " + std::string(prerequisite) + " installed first");
  assert(!"an install is missing its prerequisite");
  return false;
}

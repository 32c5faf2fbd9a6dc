#pragma once
// What every subsystem's install checks before it joins a world: the installs
// it builds on must already be there. One that is missing is a wiring fault,
// never a reason to skip work quietly.
#include <string_view>

/// True when `present`; otherwise logs "<install> needs <prerequisite> installed first" as an
/// error and, in a debug build, stops at an assertion. The install then refuses and changes nothing.
bool VeduvezRequireInstalled(bool present, std::string_view install, std::string_view prerequisite);

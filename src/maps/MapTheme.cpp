/*
 * Keeps the chosen theme in the settings, validating on both read and write, so a stored 7 loads
 * as 0.
 */
#include "maps/MapTheme.h"

#include "engine/core/Settings.h"

const std::array<std::string, MapTheme::Count>& MapTheme::Names() {
  static const std::array<std::string, Count> names{"浮空群岛", "赤沙遗迹", "夜色港湾"};
  return names;
}

int MapTheme::Load() { return Validate(engine::Settings::GetInt(SelectionKey, 0)); }

void MapTheme::Save(int index) {
  engine::Settings::SetInt(SelectionKey, Validate(index));
  engine::Settings::Save();
}

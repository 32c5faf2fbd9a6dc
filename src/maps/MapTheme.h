#pragma once
// The three map themes of the sandbox and the player's stored choice.
#include <array>
#include <string>

/// The static vocabulary of map themes: 0 floating islands, 1 red-sand ruins, 2 night harbour.
class MapTheme {
 public:
  static constexpr int Count = 3;
  static constexpr const char* SelectionKey = "SelectedMap";  ///< stored int of the chosen theme
  static constexpr const char* SelectionScene = "GameScene";
  static constexpr const char* VeduvezScene = "VeduvezScene";
  static constexpr const char* MenuScene = "SampleScene";
  /// Display names by theme.
  static const std::array<std::string, Count>& Names();

  /// The index when 0 <= index < Count, else 0.
  static constexpr int Validate(int index) { return index >= 0 && index < Count ? index : 0; }
  static const std::string& Name(int index) { return Names()[Validate(index)]; }
  /// The stored choice (0 when absent), validated.
  static int Load();
  /// Stores the validated index and writes the settings out at once.
  static void Save(int index);
};

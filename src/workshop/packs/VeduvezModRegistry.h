#pragma once
// The content-pack registry: which built-in packs the player installed and
// switched on, kept in "VeduvezModRegistry.json" in the persistent data folder.
// Read once per run; every change rewrites the whole file through the engine's
// atomic write (staged, flushed to disk, renamed over the old one), so a stopped
// save or a power loss leaves the old file or the new.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

/// State of a pack; an installed pack always reads as Enabled or Disabled.
enum class VeduvezModState : int32_t { Missing = 0, Installed = 1, Disabled = 2, Enabled = 3 };

/// A pack operation's outcome: ok, or the message of what went wrong.
struct VeduvezModResult {
  std::string Error;  ///< empty when ok
  bool Ok() const { return Error.empty(); }
};

/// One pack the registry knows.
struct VeduvezModRegistryEntry {
  std::optional<std::string> Id;
  std::optional<std::string> Version;
  bool Installed = false;
  bool Enabled = false;

  template <class Self, class Visit>
  static void JsonFields(Self& self, Visit& v) {
    v("Id", self.Id);
    v("Version", self.Version);
    v("Installed", self.Installed);
    v("Enabled", self.Enabled);
  }
};

/// The registry file's root record.
struct VeduvezModRegistryData {
  int32_t Format = 1;
  std::optional<std::vector<VeduvezModRegistryEntry>> Entries = std::vector<VeduvezModRegistryEntry>{};

  template <class Self, class Visit>
  static void JsonFields(Self& self, Visit& v) {
    v("Format", self.Format);
    v("Entries", self.Entries);
  }
};

class VeduvezModRegistry {
 public:
  static std::string FilePath();
  /// The cached registry, loaded on first use.
  static const VeduvezModRegistryData& Data();
  static const VeduvezModRegistryEntry* Find(const std::string& id);
  static VeduvezModState State(const std::string& id);
  static bool IsInstalled(const std::string& id) { return State(id) != VeduvezModState::Missing; }
  static bool IsEnabled(const std::string& id) { return State(id) == VeduvezModState::Enabled; }
  /// Each change is undone in memory when its save fails.
  static VeduvezModResult Install(const std::string& id, const std::string& version);
  static VeduvezModResult SetEnabled(const std::string& id, bool enabled);
  static VeduvezModResult Uninstall(const std::string& id);
  static VeduvezModResult Save();
  /// Removes what interrupted saves of this or an earlier version left beside the
  /// file (its staging copies); run at start-up.
  static void RemoveStaleStaging();
  /// Drops the cache so the next use reads the file again (tests).
  static void ForgetCache();

 private:
  static VeduvezModRegistryData& Cache();
  static std::recursive_mutex& Gate();
};

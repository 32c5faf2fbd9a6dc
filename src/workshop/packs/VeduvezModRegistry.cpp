/*
 * Holds the installed packs in one process-wide record that is read from a JSON file on first use
 * and written back whole after a change. Install, SetEnabled and Uninstall lock Gate, edit the
 * entries through Changed, and Changed calls Save and restores the earlier entries if that fails.
 * Lookups go through Cache, which also remembers whether an existing file was unusable, so that
 * Save can set it aside.
 */
#include "workshop/packs/VeduvezModRegistry.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/services/JsonRecord.h"

namespace fs = std::filesystem;

namespace {

struct Loaded {
  // Empty means not read yet, which differs from a registry that was read and has no entries.
  std::optional<VeduvezModRegistryData> data;
  bool broken = false;  // a file was there but could not be used: kept aside by the first save
};

Loaded& Loading() {
  static Loaded loaded;
  return loaded;
}

}  // namespace

// Recursive because a change holds the lock while Save takes it again on the same thread.
std::recursive_mutex& VeduvezModRegistry::Gate() {
  static std::recursive_mutex gate;
  return gate;
}

std::string VeduvezModRegistry::FilePath() {
  return (engine::Files::DataFolder() / "VeduvezModRegistry.json").string();
}

// Entries holds a list whichever way this returns, which is why callers dereference it without a
// test.
VeduvezModRegistryData& VeduvezModRegistry::Cache() {
  Loaded& s = Loading();
  if (s.data) return *s.data;
  s.data = VeduvezModRegistryData{};
  const fs::path path = FilePath();
  std::error_code ec;
  if (!fs::exists(path, ec)) return *s.data;
  std::string text;
  VeduvezModRegistryData read;
  // The defaults would pass for a good file, so Format and Entries are cleared first: a file that
  // supplies neither then fails the checks below.
  read.Format = 0;
  read.Entries.reset();
  if (engine::Files::ReadText(path, text, 16u << 20) && engine::JsonRecord::Read(text, read) && read.Format == 1 &&
      read.Entries) {
    s.data = std::move(read);
  } else {
    s.broken = true;
  }
  return *s.data;
}

const VeduvezModRegistryData& VeduvezModRegistry::Data() { return Cache(); }

void VeduvezModRegistry::ForgetCache() {
  std::lock_guard<std::recursive_mutex> lock(Gate());
  Loading() = Loaded{};
}

// The pointer leads into the cached list, so a later install, uninstall or ForgetCache can leave
// it dangling.
const VeduvezModRegistryEntry* VeduvezModRegistry::Find(const std::string& id) {
  if (id.empty()) return nullptr;
  for (const auto& e : *Cache().Entries)
    if (e.Id && *e.Id == id) return &e;
  return nullptr;
}

VeduvezModState VeduvezModRegistry::State(const std::string& id) {
  const VeduvezModRegistryEntry* e = Find(id);
  if (!e || !e->Installed) return VeduvezModState::Missing;
  return e->Enabled ? VeduvezModState::Enabled : VeduvezModState::Disabled;
}

namespace {

// Callers hold Gate. When the change returns false nothing is written and the result is ok.
template <class Change>
VeduvezModResult Changed(std::vector<VeduvezModRegistryEntry>& entries, Change change) {
  const auto before = entries;
  if (!change()) return {};
  VeduvezModResult saved = VeduvezModRegistry::Save();
  if (!saved.Ok()) entries = before;  // a failed save keeps nothing
  return saved;
}

}  // namespace

VeduvezModResult VeduvezModRegistry::Install(const std::string& id, const std::string& version) {
  std::lock_guard<std::recursive_mutex> lock(Gate());
  auto& entries = *Cache().Entries;
  return Changed(entries, [&] {
    // The cast is sound because the cached entries themselves are not const.
    VeduvezModRegistryEntry* e = const_cast<VeduvezModRegistryEntry*>(Find(id));
    if (!e) {
      entries.push_back({});
      // Fetched after the push, which may have moved the whole list.
      e = &entries.back();
      e->Id = id;
    }
    e->Version = version;
    e->Installed = true;
    e->Enabled = true;
    return true;
  });
}

VeduvezModResult VeduvezModRegistry::SetEnabled(const std::string& id, bool enabled) {
  std::lock_guard<std::recursive_mutex> lock(Gate());
  // Found before Changed runs; the copy taken there leaves this list in place, so the pointer
  // still holds inside the change.
  auto* e = const_cast<VeduvezModRegistryEntry*>(Find(id));
  if (!e || !e->Installed) return {"内容包尚未安装。"};
  return Changed(*Cache().Entries, [&] {
    e->Enabled = enabled;
    return true;
  });
}

VeduvezModResult VeduvezModRegistry::Uninstall(const std::string& id) {
  std::lock_guard<std::recursive_mutex> lock(Gate());
  auto& entries = *Cache().Entries;
  return Changed(entries, [&] {
    for (auto it = entries.begin(); it != entries.end(); ++it)
      if (!id.empty() && it->Id && *it->Id == id) {
        entries.erase(it);
        return true;
      }
    // An id that is not listed counts as success without a save.
    return false;
  });
}

VeduvezModResult VeduvezModRegistry::Save() {
  std::lock_guard<std::recursive_mutex> lock(Gate());
  const fs::path path = FilePath();
  // Calling Cache here also loads the file if needed, so the broken flag is settled before it is
  // tested.
  const std::string text = engine::JsonRecord::Write(Cache());
  // A registry that could not be read is kept beside the new one, never silently lost.
  if (Loading().broken) {
    if (auto r = engine::Files::Move(path, path.string() + ".broken", true); r) Loading().broken = false;
  }
  if (auto r = engine::Files::WriteAtomic(path, text); !r) return {"无法保存内容包记录：" + r.error};
  return {};
}

void VeduvezModRegistry::RemoveStaleStaging() {
  const fs::path path = FilePath();
  engine::Files::RemoveStaleTemporaries(path);
  // Earlier versions staged the file under this one name.
  const fs::path pending = path.string() + ".pending";
  std::error_code ec;
  // symlink_status does not follow links, so a link or folder of that name is left alone.
  if (fs::is_regular_file(fs::symlink_status(pending, ec))) fs::remove(pending, ec);
}

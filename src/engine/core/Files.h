#pragma once
// The two folders the game may write and the file operations it uses. Every
// save goes through WriteAtomic: a temporary name beside the target, then a rename.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

/// Outcome of a file operation: ok, or a message for the log.
struct FileResult {
  bool ok = true;
  std::string error;
  int code = 0;  ///< the system's error number when one is known (ENOSPC, EACCES, ...), else 0
  explicit operator bool() const { return ok; }
  static FileResult Ok() { return {}; }
  static FileResult Fail(std::string e, int code = 0) { return {false, std::move(e), code}; }
};

class Files {
 public:
  /// $VARROWICK_DATA_DIR, else $XDG_DATA_HOME/varrowick, else ~/.local/share/varrowick.
  static fs::path DataFolder();
  /// $VARROWICK_CACHE_DIR, else $XDG_CACHE_HOME/varrowick, else ~/.cache/varrowick.
  static fs::path CacheFolder();
  /// The folder of what the game loads by resource path: $VARROWICK_RESOURCE_DIR, else
  /// "resources" in the working folder, else the source tree's resources/ of this build.
  static fs::path ResourceFolder();
  /// A resource file: ResourceFolder()/resourcePath + extension (for example ".png").
  static fs::path ResourceFile(std::string_view resourcePath, std::string_view extension);

  static bool Exists(const fs::path& p);
  static bool IsFolder(const fs::path& p);
  static FileResult CreateFolder(const fs::path& p);
  /// Removes a file or a whole folder; a missing path is not an error.
  static FileResult Delete(const fs::path& p);
  /// Moves a file or folder; the target must not exist unless `replace`.
  static FileResult Move(const fs::path& from, const fs::path& to, bool replace = false);
  static FileResult ReadBytes(const fs::path& p, std::vector<uint8_t>& out, uint64_t maxBytes = UINT64_MAX);
  static FileResult ReadText(const fs::path& p, std::string& out, uint64_t maxBytes = UINT64_MAX);
  /// Writes to a unique temporary name in the same folder, flushes, then renames into place.
  static FileResult WriteAtomic(const fs::path& p, const void* data, size_t size);
  static FileResult WriteAtomic(const fs::path& p, std::string_view text) {
    return WriteAtomic(p, text.data(), text.size());
  }
  static FileResult WriteAtomic(const fs::path& p, const std::vector<uint8_t>& bytes) {
    return WriteAtomic(p, bytes.data(), bytes.size());
  }
  /// Removes what an interrupted WriteAtomic of `target` left beside it: files named
  /// `target` + ".tmp-<pid>-<n>" whose writing process no longer runs. Nothing else is
  /// touched. Returns how many were removed.
  static int RemoveStaleTemporaries(const fs::path& target);
  /// Entries of a folder (names only), sorted; empty when missing.
  static std::vector<std::string> List(const fs::path& folder);
};

}  // namespace engine

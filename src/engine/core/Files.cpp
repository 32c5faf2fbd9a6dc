/*
 * Finds the game's folders from the environment and wraps file operations, reporting failures
 * through FileResult. Folder lookups take the first variable that is set and not empty. Reads
 * check type and size before allocating. Saves go to a temporary file whose name carries the
 * process id and a counter; RemoveStaleTemporaries parses that same pattern, so the two must
 * change together.
 */
#include "engine/core/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {
// The override is used as it stands, while the shared base folders get the game's own subfolder:
// XDG_CACHE_HOME=/c gives /c/varrowick. Without HOME the base falls back to /tmp.
fs::path FromEnv(const char* override, const char* xdg, const char* homeSuffix) {
  if (const char* v = std::getenv(override); v && *v) return fs::path(v);
  if (const char* v = std::getenv(xdg); v && *v) return fs::path(v) / "varrowick";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / homeSuffix / "varrowick";
}
}  // namespace

fs::path Files::DataFolder() { return FromEnv("VARROWICK_DATA_DIR", "XDG_DATA_HOME", ".local/share"); }
fs::path Files::CacheFolder() { return FromEnv("VARROWICK_CACHE_DIR", "XDG_CACHE_HOME", ".cache"); }

fs::path Files::ResourceFolder() {
  if (const char* dir = std::getenv("VARROWICK_RESOURCE_DIR"); dir && *dir) return fs::path(dir);
  if (IsFolder("resources")) return fs::path("resources");
#ifdef VARROWICK_BUILT_RESOURCES
  return fs::path(VARROWICK_BUILT_RESOURCES);
#else
  return fs::path("resources");
#endif
}

fs::path Files::ResourceFile(std::string_view resourcePath, std::string_view extension) {
  // The extension is appended as text, so a dot in the resource name survives: "ui/v1.2" with
  // ".png" gives "ui/v1.2.png".
  std::string name(resourcePath);
  name += extension;
  return ResourceFolder() / fs::path(name);
}

bool Files::Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

bool Files::IsFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

FileResult Files::CreateFolder(const fs::path& p) {
  std::error_code ec;
  fs::create_directories(p, ec);
  if (ec && !fs::is_directory(p))
    return FileResult::Fail("cannot create folder " + p.string() + ": " + ec.message(), ec.value());
  return FileResult::Ok();
}

FileResult Files::Delete(const fs::path& p) {
  std::error_code ec;
  fs::remove_all(p, ec);
  if (ec) return FileResult::Fail("cannot delete " + p.string() + ": " + ec.message());
  return FileResult::Ok();
}

FileResult Files::Move(const fs::path& from, const fs::path& to, bool replace) {
  std::error_code ec;
  if (!fs::exists(from, ec)) return FileResult::Fail("cannot move missing " + from.string());
  if (fs::exists(to, ec)) {
    if (!replace) return FileResult::Fail("cannot move onto existing " + to.string());
    // A rename can replace an existing file but not a folder with content, so a target folder is
    // removed first.
    if (fs::is_directory(to, ec)) fs::remove_all(to, ec);
  }
  if (to.has_parent_path()) fs::create_directories(to.parent_path(), ec);
  fs::rename(from, to, ec);
  if (ec)
    return FileResult::Fail("cannot move " + from.string() + " to " + to.string() + ": " + ec.message(), ec.value());
  return FileResult::Ok();
}

FileResult Files::ReadBytes(const fs::path& p, std::vector<uint8_t>& out, uint64_t maxBytes) {
  out.clear();
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return FileResult::Fail("not a file: " + p.string());
  uint64_t size = fs::file_size(p, ec);
  if (ec) return FileResult::Fail("cannot read " + p.string() + ": " + ec.message());
  if (size > maxBytes) return FileResult::Fail("file too large: " + p.string());
  FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) return FileResult::Fail("cannot open " + p.string());
  out.resize(size);
  // The size is taken before opening, so a file that shrank meanwhile gives a short read; out is
  // then emptied rather than left partly filled.
  size_t got = size ? std::fread(out.data(), 1, size, f) : 0;
  std::fclose(f);
  if (got != size) {
    out.clear();
    return FileResult::Fail("short read of " + p.string());
  }
  return FileResult::Ok();
}

FileResult Files::ReadText(const fs::path& p, std::string& out, uint64_t maxBytes) {
  std::vector<uint8_t> bytes;
  FileResult r = ReadBytes(p, bytes, maxBytes);
  out.assign(bytes.begin(), bytes.end());
  return r;
}

FileResult Files::WriteAtomic(const fs::path& p, const void* data, size_t size) {
  static std::atomic<uint32_t> counter{0};
  std::error_code ec;
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  fs::path tmp = p;
  // The process id separates running games and the counter separates writes within one, so two
  // saves of the same target do not share a temporary file.
  tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    const int err = errno;
    return FileResult::Fail("cannot write " + tmp.string() + ": " + std::strerror(err), err);
  }
  int err = 0;
  // Keeps the first error and lets the later calls run, so the stream is closed even when the
  // write failed.
  auto check = [&err](bool fine) {
    if (!fine && !err) err = errno ? errno : EIO;
  };
  check(size == 0 || std::fwrite(data, 1, size, f) == size);
  check(std::fflush(f) == 0);
  // The data must reach the disk before the rename; otherwise a power cut could leave the final
  // name on incomplete contents.
  check(::fsync(::fileno(f)) == 0);
  check(std::fclose(f) == 0);
  if (err) {
    fs::remove(tmp, ec);
    return FileResult::Fail("cannot write " + p.string() + ": " + std::strerror(err), err);
  }
  fs::rename(tmp, p, ec);
  if (ec) {
    // Code and message are copied first because the remove below overwrites ec.
    const int code = ec.value();
    const std::string why = ec.message();
    fs::remove(tmp, ec);
    return FileResult::Fail("cannot replace " + p.string() + ": " + why, code);
  }
  return FileResult::Ok();
}

int Files::RemoveStaleTemporaries(const fs::path& target) {
  const std::string prefix = target.filename().string() + ".tmp-";
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  int removed = 0;
  for (const std::string& name : List(folder)) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    // Exactly "<pid>-<n>" after the prefix, as WriteAtomic names them.
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    // For the target save.dat, save.dat.tmp-812-3 parses as pid 812 and n 3; save.dat.tmp-812 and
    // save.dat.tmp-812-3x are skipped.
    long long pid = 0, n = 0;
    auto a = std::from_chars(first, last, pid);
    if (a.ec != std::errc() || a.ptr == last || *a.ptr != '-' || pid <= 0) continue;
    auto b = std::from_chars(a.ptr + 1, last, n);
    if (b.ec != std::errc() || b.ptr != last || a.ptr + 1 == last) continue;
    // A writer that still runs (this game included) may be about to rename it.
    if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    // Only ESRCH from the null signal gets this far: EPERM would mean the process exists under
    // another user.
    std::error_code ec;
    if (fs::is_regular_file(folder / name, ec) && fs::remove(folder / name, ec)) ++removed;
  }
  return removed;
}

std::vector<std::string> Files::List(const fs::path& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  // A missing or unreadable folder sets ec at once, so the list stays empty; an error midway keeps
  // the names found so far.
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    out.push_back(it->path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine

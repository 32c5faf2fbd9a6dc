/*
 * Stores works on disk as one folder per key, holding numbered revision folders with a record file
 * and, for works with their own picture, an image file. Save builds a revision in a staging folder
 * and moves it to the next number once its files are written, then prunes old ones. Read goes from
 * the newest revision back and uses those that ReadRevision can prove, under the same Validate
 * that Save applies. A marker file beside the revisions keeps a work out of the game until it is
 * saved for the game again. CatalogWorks turns the remaining game versions into catalog rows.
 */
#include "workshop/VeduvezWorkshopLibrary.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Png.h"
#include "engine/services/Guid.h"
#include "engine/services/JsonRecord.h"
#include "workshop/VeduvezWorkshopAppearance.h"
#include "world/VeduvezObjectCatalog.h"

namespace fs = std::filesystem;

namespace {

const char* kUnsupported = "作品格式不受支持。";

// Empty by default, which lets each step of a save through.
std::function<bool(int)>& SaveFault() {
  static std::function<bool(int)> fault;
  return fault;
}

// A step of a save; false when the test seam makes it fail.
bool StepAllowed(int step) { return !SaveFault() || !SaveFault()(step); }

// Keeps the name beside the number, because the folder cannot be found from the number alone: "7"
// and "007" both parse as 7.
struct Folder {
  std::string name;
  int64_t number = 0;
};

// Subfolder names of a folder; false with the file system's message on failure.
bool ListFolders(const fs::path& folder, std::vector<std::string>& names, std::string& error) {
  names.clear();
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // A separate error code, so an entry whose type cannot be read is passed over without ending
    // the walk.
    std::error_code dirEc;
    if (it->is_directory(dirEc)) names.push_back(it->path().filename().string());
  }
  if (ec) {
    error = ec.message();
    return false;
  }
  // Directory order is unspecified; sorting gives callers the same order each time.
  std::sort(names.begin(), names.end());
  return true;
}

// The revision folders of a work, newest first: by number, ties by name.
bool ListRevisions(const fs::path& work, std::vector<Folder>& revisions, std::string& error) {
  std::vector<std::string> names;
  revisions.clear();
  if (!ListFolders(work, names, error)) return false;
  for (const auto& name : names) {
    int64_t n = 0;
    // Folders whose names are not entirely a number are left out here, so they never count as
    // revisions.
    if (VeduvezWorkshopLibrary::TryRevisionNumber(name, n)) revisions.push_back({name, n});
  }
  // Save relies on this order to find the latest number at the front. Comparing numbers puts "10"
  // before "9", which comparing names would reverse.
  std::sort(revisions.begin(), revisions.end(), [](const Folder& a, const Folder& b) {
    return a.number != b.number ? a.number > b.number : a.name > b.name;
  });
  return true;
}

// Covers Unicode spaces as well as ASCII, so a title made only of ideographic spaces (U+3000)
// counts as empty.
bool IsBlank(char32_t c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0xA0 || c == 0x3000 || c == 0x2028 || c == 0x2029 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x1680 || c == 0x202F || c == 0x205F || c == 0x85;
}

// Decodes one UTF-8 sequence at `i` (a bad or cut byte reads as itself); advances `i`.
char32_t NextCodePoint(const std::string& s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The lead byte tells how many bytes follow: 0xE6 gives 2. A stray continuation byte gives 0 and
  // stands for itself.
  size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  // A sequence cut off by the end of the text is not followed, which keeps the loop below inside
  // the string.
  if (extra > 0 && i + extra >= s.size()) extra = 0;
  // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 following bytes.
  // For E6 9D 90 that is 6, then 0x19D, then 0x6750.
  char32_t c = extra == 0 ? b : (b & (0x3Fu >> extra));
  for (size_t k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
  // Advances by at least one byte, so callers' loops end on malformed text too.
  i += 1 + extra;
  return c;
}

}  // namespace

std::string VeduvezWorkshopLibrary::Trim(const std::string& s) {
  // These start values cross over, so a text with nothing but blanks ends with begin not below end
  // and gives an empty string. For two spaces, "a b" and one space, begin becomes 2 and end 5, and
  // the inner space stays.
  size_t begin = s.size(), end = 0;
  for (size_t i = 0; i < s.size();) {
    const size_t at = i;
    if (IsBlank(NextCodePoint(s, i))) continue;
    begin = std::min(begin, at);
    end = i;
  }
  return begin < end ? s.substr(begin, end - begin) : std::string();
}

namespace {

// Counts in units of 100 nanoseconds from a fixed offset before the clock's epoch, so one second
// adds 10,000,000.
int64_t NowTicks() {
  using namespace std::chrono;
  const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  return since / 100 + 621355968000000000LL;
}

// Reads and proves one revision: its record, and its picture when it has one.
VeduvezWorkshopStatus ReadRevision(const fs::path& folder, const std::string& key, VeduvezWorkshopRecord& record,
                                   std::optional<std::vector<uint8_t>>& picture, bool gameVersions, bool& skipped) {
  skipped = false;
  picture.reset();
  const fs::path file = folder / VeduvezWorkshopLibrary::RecordFile;
  std::error_code ec;
  // The size is asked first, so an oversized record is refused without being loaded.
  const uintmax_t size = fs::file_size(file, ec);
  if (ec) return VeduvezWorkshopStatus::Fail(ec.message());
  if (size > VeduvezWorkshopLibrary::RecordLimit) return VeduvezWorkshopStatus::Fail("作品信息过大。");
  std::string text;
  // The limit is passed again because the file can change after its size was read; a text longer
  // than the limit tells that case from other read errors.
  if (auto r = engine::Files::ReadText(file, text, VeduvezWorkshopLibrary::RecordLimit); !r) {
    return VeduvezWorkshopStatus::Fail(text.size() > VeduvezWorkshopLibrary::RecordLimit ? "作品信息过大。" : r.error);
  }
  record = VeduvezWorkshopRecord{};
  record.Format = 0;  // a file without a usable Format is refused, not taken as the current one
  if (!engine::JsonRecord::Read(text, record)) return VeduvezWorkshopStatus::Fail(kUnsupported);
  // The record must carry the key of the folder it lies in, so a revision copied into another
  // work's folder is refused.
  if (auto v = VeduvezWorkshopLibrary::Validate(&record, key); !v.Ok()) return v;
  // Decided before the picture is touched: a revision not meant for the game costs no decoding,
  // and a damaged picture in it is not reported to the game.
  if (gameVersions && !record.InGame) {
    skipped = true;
    return {};
  }
  // A record that claims a picture needs a readable one; otherwise the whole revision fails and
  // the caller can fall back to an older one.
  if (record.CustomAppearance) {
    auto bytes = VeduvezWorkshopLibrary::ReadImage(folder / VeduvezWorkshopLibrary::AppearanceFile);
    if (!bytes.Ok()) return VeduvezWorkshopStatus::Fail(bytes.Error);
    auto decoded = VeduvezWorkshopLibrary::IsSingleImage(record) ? VeduvezWorkshopAppearance::DecodePart(*bytes.Value)
                                                                 : VeduvezWorkshopAppearance::Decode(*bytes.Value);
    if (!decoded.Ok()) return VeduvezWorkshopStatus::Fail(decoded.Error);
    // Decoding only proves the picture. The file's own bytes are handed on, and callers decode
    // them again when they need pixels.
    picture = std::move(bytes.Value);
  }
  return {};
}

// The work (and revision) an issue line is about, for the log: a player finds the folder by it.
std::string WorkNamed(const std::string& key, const std::string& revision) {
  return "（作品 " + key + (revision.empty() ? "" : "，修订 " + revision) + "）";
}

// Zero-padded to 20 digits, which is enough for any int64_t, so for the positive numbers Save
// assigns, name order equals number order.
std::string Padded(int64_t number) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%020lld", static_cast<long long>(number));
  return buffer;
}

}  // namespace

fs::path VeduvezWorkshopLibrary::Root() { return engine::Files::DataFolder() / "WorkshopPeople"; }

fs::path VeduvezWorkshopLibrary::ExcludedPath(const fs::path& work) { return work / ExcludedMarker; }

// Counts UTF-16 code units, the measure the title and notes limits use: "材料" is 2 although it
// takes 6 bytes, and a character above U+FFFF counts as 2.
size_t VeduvezWorkshopLibrary::Utf16Length(const std::string& text) {
  size_t units = 0;
  for (size_t i = 0; i < text.size();) units += NextCodePoint(text, i) > 0xFFFF ? 2 : 1;
  return units;
}

bool VeduvezWorkshopLibrary::TryRevisionNumber(const std::string& name, int64_t& number) {
  if (name.empty()) return false;
  const char* first = name.data();
  const char* last = name.data() + name.size();
  // std::from_chars accepts a minus sign but no plus, so a leading plus is skipped by hand.
  if (*first == '+') ++first;
  if (first == last) return false;
  auto [end, ec] = std::from_chars(first, last, number);
  // The whole name must be consumed and fit: "12a" and numbers beyond int64_t are refused. The
  // number is meaningful only when this returns true.
  return ec == std::errc() && end == last;
}

void VeduvezWorkshopLibrary::SetSaveFault(std::function<bool(int)> fault) { SaveFault() = std::move(fault); }

// Shared by Save and ReadRevision, so a record is held to the same rules when written and when
// read back. A change that tightens them also makes stored revisions unreadable.
VeduvezWorkshopStatus VeduvezWorkshopLibrary::Validate(const VeduvezWorkshopRecord* r, const std::string& key) {
  using S = VeduvezWorkshopStatus;
  if (!r || r->Format != 1 || !r->Key || *r->Key != key || !engine::Guid::IsValid(key)) return S::Fail(kUnsupported);
  // A person has no kind, so a missing or empty one is valid.
  const std::string kind = r->Kind.value_or("");
  if (!kind.empty() && kind != "building" && kind != "item" && kind != "ranged_weapon") return S::Fail(kUnsupported);
  // Buildings and items must have a picture. The finite check is needed because NaN would slip
  // through both range comparisons. A building size of 0 is allowed and Draft::Create reads it as
  // 2; an item size of 0 is not.
  if (IsBuilding(*r) && (!r->CustomAppearance || !std::isfinite(r->BuildingSize) ||
                         (r->BuildingSize != 0 && (r->BuildingSize < 0.5f || r->BuildingSize > 8)) ||
                         r->BuildingStrength < 0 || r->BuildingStrength > 3))
    return S::Fail(kUnsupported);
  if (IsItem(*r) && (!r->CustomAppearance || !std::isfinite(r->ItemSize) || r->ItemSize < 0.5f || r->ItemSize > 8 ||
                     !std::isfinite(r->ItemMass) || r->ItemMass < 0.5f || r->ItemMass > 20 || r->ItemStrength < 0 ||
                     r->ItemStrength > 3))
    return S::Fail(kUnsupported);
  if (IsWeapon(*r)) {
    // A weapon record without settings is passed on as null, leaving the verdict to the weapon's
    // own validation.
    if (auto w = VeduvezWorkshopWeapon::Validate(r->Weapon ? &*r->Weapon : nullptr); !w.Ok()) return w;
  }
  // Emptiness is judged on the trimmed title, but its length on the title as stored.
  if (!r->Title || Trim(*r->Title).empty() || Utf16Length(*r->Title) > TitleLimit ||
      (r->Notes && Utf16Length(*r->Notes) > NotesLimit))
    return S::Fail("请填写 1–48 字的作品名称，简介不超过 600 字。");
  return {};
}

VeduvezWorkshopResult<std::vector<uint8_t>> VeduvezWorkshopLibrary::ReadImage(const fs::path& path) {
  using R = VeduvezWorkshopResult<std::vector<uint8_t>>;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return R::Fail(std::error_code(errno, std::generic_category()).message());
  std::vector<uint8_t> bytes;
  std::string error;
  // Stays -1 when seeking fails, so both kinds of failure meet in the check below.
  long length = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
  if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
    error = "图片读取未完成。";
  } else if (static_cast<size_t>(length) < VeduvezWorkshopAppearance::MinimumFileBytes ||
             static_cast<size_t>(length) > VeduvezWorkshopAppearance::MaximumFileBytes) {
    error = "图片为空或超过 8 MB。";
  } else {
    // Allocated only after the length passed the limits, so an oversized file never claims memory.
    bytes.resize(static_cast<size_t>(length));
    size_t filled = 0;
    while (filled < bytes.size()) {
      const size_t n = std::fread(bytes.data() + filled, 1, bytes.size() - filled, file);
      // Zero means end of file or a read error; either way the shortfall is reported below instead
      // of returning a partly filled buffer.
      if (n == 0) break;
      filled += n;
    }
    if (filled < bytes.size()) error = "图片读取未完成。";
  }
  // Errors are collected in a string rather than returned at once, so each path after opening
  // reaches this close.
  std::fclose(file);
  if (!error.empty()) return R::Fail(error);
  return R::Success(std::move(bytes));
}

// Returns at most one entry per work. With gameVersions it is the newest readable revision saved
// for the game, and excluded works are left out; otherwise it is the newest readable revision of
// any sort. One unreadable work or revision is noted and does not stop the others.
std::vector<VeduvezWorkshopEntry> VeduvezWorkshopLibrary::Read(bool gameVersions, std::vector<std::string>* issues,
                                                                bool nameWorks) {
  std::vector<VeduvezWorkshopEntry> result;
  const auto note = [&](const std::string& line) {
    if (issues) issues->push_back(line);
  };
  const fs::path root = Root();
  std::error_code ec;
  // A root that does not exist yet is an empty library, not an issue.
  if (!fs::is_directory(root, ec)) return result;
  std::vector<std::string> works;
  std::string error;
  if (!ListFolders(root, works, error)) {
    note("无法读取作品目录：" + error);
    return result;
  }
  for (const std::string& key : works) {
    // Folders not named by a valid key are ignored silently.
    if (!engine::Guid::IsValid(key)) continue;
    const fs::path work = root / key;
    const bool excluded = fs::exists(ExcludedPath(work), ec);
    if (gameVersions && excluded) continue;
    std::vector<Folder> revisions;
    if (!ListRevisions(work, revisions, error)) {
      note("一份作品无法读取：" + error + (nameWorks ? WorkNamed(key, "") : ""));
      continue;
    }
    std::optional<VeduvezWorkshopEntry> entry;
    for (const Folder& revision : revisions) {
      VeduvezWorkshopRecord record;
      std::optional<std::vector<uint8_t>> picture;
      bool skipped = false;
      auto status = ReadRevision(work / revision.name, key, record, picture, gameVersions, skipped);
      if (!status.Ok()) {
        note("一份作品修订无法读取：" + status.Error + (nameWorks ? WorkNamed(key, revision.name) : ""));
        // Falls back to the next older revision, so a damaged newest one does not hide the work.
        continue;
      }
      if (skipped) continue;
      // The first readable revision supplies the content; later passes only look for a game
      // version. With revision 7 not for the game and 6 for it, the editor gets the content of 7
      // with HasGameVersion true, while the game gets 6.
      if (!entry) entry = VeduvezWorkshopEntry{record, std::move(picture), false, false};
      if (record.InGame) {
        entry->HasGameVersion = true;
        break;
      }
    }
    if (!entry) continue;
    // A game version can exist and still be switched off by the marker, which is why the two flags
    // are separate.
    entry->GameEnabled = entry->HasGameVersion && !excluded;
    result.push_back(std::move(*entry));
  }
  return result;
}

VeduvezWorkshopStatus VeduvezWorkshopLibrary::Save(const std::string& key, const std::string& title,
                                                   const std::string& notes, const VeduvezWorkshopPicture* sheet,
                                                   bool inGame, bool building, int objectStrength, bool item,
                                                   float objectSize, float itemMass,
                                                   const VeduvezWorkshopWeaponSettings* weapon) {
  using S = VeduvezWorkshopStatus;
  // The three kinds exclude each other; a non-null weapon pointer acts as the weapon flag, and
  // none of them means a person.
  if ((building && item) || ((building || item) && weapon)) return S::Fail("作品类型无效。");
  VeduvezWorkshopRecord record;
  record.Key = key;
  record.Title = Trim(title);
  record.Notes = notes;
  record.InGame = inGame;
  record.CustomAppearance = sheet != nullptr;
  if (weapon) record.Kind = "ranged_weapon";
  else if (building) record.Kind = "building";
  else if (item) record.Kind = "item";
  if (weapon) record.Weapon = weapon->Copy();
  // Sizes, strengths and mass that do not belong to the chosen kind are written as fixed neutral
  // values, whatever the caller passed.
  record.BuildingSize = building ? objectSize : 2;
  record.BuildingStrength = building ? objectStrength : 0;
  record.ItemStrength = item ? objectStrength : 0;
  record.ItemSize = item ? objectSize : 1;
  record.ItemMass = item ? itemMass : 1;
  record.SavedUtc = NowTicks();
  // Validation and PNG encoding both come before the first folder is created, so a refused work
  // leaves nothing on disk.
  if (auto v = Validate(&record, key); !v.Ok()) return v;
  std::vector<uint8_t> png;
  if (sheet) {
    engine::PixelImage image{sheet->Width, sheet->Height, {}};
    if (sheet->Valid()) {
      image.rgba.resize(sheet->Pixels.size() * 4);
      std::memcpy(image.rgba.data(), sheet->Pixels.data(), image.rgba.size());
    }
    std::string error;
    if (!engine::EncodePng(image, png, &error)) return S::Fail("无法保存图片：" + error);
  }

  // The key was validated as 32 hexadecimal digits: it cannot leave the root.
  // File-system failures reach the player as a short reason; the path and errno go to the log.
  const auto diskFailure = [](const engine::FileResult& r) {
    engine::Log::Warning("Veduvez Workshop: ", "save failed: " + r.error);
    return S::Fail(WriteFailureReason(r.code));
  };
  const fs::path work = Root() / key;
  if (auto r = engine::Files::CreateFolder(work); !r) return diskFailure(r);
  std::vector<Folder> revisions;
  std::string error;
  if (!ListRevisions(work, revisions, error)) return diskFailure(engine::FileResult::Fail("cannot list " + work.string() + ": " + error));
  // Negative folder names parse as numbers too; the floor of 0 keeps them from pulling the count
  // down, so the first assigned revision is 1.
  const int64_t latest = revisions.empty() ? 0 : std::max<int64_t>(0, revisions.front().number);

  // Lies in the same work folder as its destination, so the final move stays within one parent.
  // The fresh Guid keeps it apart from the staging folders of other saves.
  const fs::path staging = work / (std::string(PendingPrefix) + engine::Guid::New().ToString());
  S status;
  bool written = false;
  // Runs as an immediately called lambda so that any early return still reaches the staging
  // cleanup below. The numbered steps are the points where SetSaveFault can interrupt a save.
  [&] {
    if (!StepAllowed(1)) return void(status = S::Fail("保存被中断。"));
    if (auto r = engine::Files::CreateFolder(staging); !r) return void(status = diskFailure(r));
    if (!StepAllowed(2)) return void(status = S::Fail("保存被中断。"));
    if (sheet) {
      if (auto r = engine::Files::WriteAtomic(staging / AppearanceFile, png); !r) return void(status = diskFailure(r));
    }
    if (!StepAllowed(3)) return void(status = S::Fail("保存被中断。"));
    if (auto r = engine::Files::WriteAtomic(staging / RecordFile, engine::JsonRecord::Write(record)); !r)
      return void(status = diskFailure(r));
    if (!StepAllowed(4)) return void(status = S::Fail("保存被中断。"));
    // Checked before adding one, because signed overflow is undefined.
    if (latest == INT64_MAX) return void(status = S::Fail("作品修订编号已用尽。"));
    const int64_t next = latest + 1;
    if (!StepAllowed(5)) return void(status = S::Fail("保存被中断。"));
    // This move publishes the revision: until then its files sit under a staging name that Read
    // does not take for a revision.
    if (auto r = engine::Files::Move(staging, work / Padded(next)); !r) return void(status = diskFailure(r));
    // From here on the save counts as successful; later trouble with the marker or with pruning
    // does not turn it into a failure.
    written = true;
    if (!StepAllowed(6)) return;
    // Saving for the game is the one way back into it; a marker that will not go is logged, the revision stands.
    if (inGame) {
      if (auto r = engine::Files::Delete(ExcludedPath(work)); !r)
        engine::Log::Warning("Veduvez Workshop: ", r.error);
    }
  }();
  std::error_code ec;
  // Clears what an interrupted save left. After a successful move the path is gone and this does
  // nothing.
  fs::remove_all(staging, ec);
  if (!written) return status;

  // Keep the two newest in-game and the two newest other revisions; the first problem ends it quietly.
  if (!ListRevisions(work, revisions, error)) return {};
  int inGameSeen = 0, otherSeen = 0;
  for (const Folder& revision : revisions) {
    VeduvezWorkshopRecord r;
    std::optional<std::vector<uint8_t>> picture;
    bool skipped = false;
    // An unreadable revision ends the pruning, so neither it nor anything older is deleted.
    if (!ReadRevision(work / revision.name, key, r, picture, false, skipped).Ok()) break;
    int& seen = r.InGame ? inGameSeen : otherSeen;
    // The two sorts are counted separately. With 5 and 1 for the game and 4, 3 and 2 not, only 2
    // is deleted: it is the third of its sort, while 1 is still the second game version.
    if (++seen > 2) {
      if (!engine::Files::Delete(work / revision.name)) break;
    }
  }
  return {};
}

// Maps errno values to a short reason for the player: no space or quota left, no permission or a
// read-only file system, and a general one for the rest.
std::string VeduvezWorkshopLibrary::WriteFailureReason(int code) {
  switch (code) {
    case ENOSPC:
    case EDQUOT: return "存储空间不足，请清理后重试。";
    case EACCES:
    case EPERM:
    case EROFS: return "存储位置不可写入，请检查权限后重试。";
    default: return "无法写入存储，请检查存储空间后重试。";
  }
}

void VeduvezWorkshopLibrary::RemoveStaleStaging() {
  const fs::path root = Root();
  std::vector<std::string> works;
  std::string error;
  if (!fs::is_directory(root) || !ListFolders(root, works, error)) return;
  const auto now = fs::file_time_type::clock::now();
  for (const std::string& key : works) {
    if (!engine::Guid::IsValid(key)) continue;
    const fs::path work = root / key;
    // ExcludeFromGame writes the marker through WriteAtomic, so temporaries belonging to that path
    // are tidied here as well.
    engine::Files::RemoveStaleTemporaries(ExcludedPath(work));
    std::vector<std::string> names;
    if (!ListFolders(work, names, error)) continue;
    for (const std::string& name : names) {
      const std::string_view prefix(PendingPrefix);
      // Requires exactly the prefix followed by a 32-character Guid, the form Save creates, so
      // revisions and unrelated folders are not touched.
      if (name.size() != prefix.size() + 32 || name.compare(0, prefix.size(), prefix) != 0 ||
          !engine::Guid::IsValid(name.substr(prefix.size())))
        continue;
      std::error_code ec;
      const auto written = fs::last_write_time(work / name, ec);
      // A recent folder may belong to a save still in progress, so it is left alone, as is one
      // whose time cannot be read.
      if (ec || now - written < std::chrono::seconds(StaleStagingSeconds)) continue;
      if (auto r = engine::Files::Delete(work / name); !r) engine::Log::Warning("Veduvez Workshop: ", r.error);
    }
  }
}

VeduvezWorkshopStatus VeduvezWorkshopLibrary::Delete(const std::string& key) {
  // The key becomes part of a path that is deleted recursively; the Guid check stops something
  // like "../x" from leading out of the root.
  if (!engine::Guid::IsValid(key)) return VeduvezWorkshopStatus::Fail("作品编号无效。");
  const fs::path work = Root() / key;
  std::error_code ec;
  if (!fs::is_directory(work, ec)) return VeduvezWorkshopStatus::Fail("作品已不存在。");
  if (auto r = engine::Files::Delete(work); !r) return VeduvezWorkshopStatus::Fail(r.error);
  return {};
}

VeduvezWorkshopStatus VeduvezWorkshopLibrary::ExcludeFromGame(const std::string& key) {
  if (!engine::Guid::IsValid(key)) return VeduvezWorkshopStatus::Fail("作品编号无效。");
  const fs::path work = Root() / key;
  std::error_code ec;
  if (!fs::is_directory(work, ec)) return VeduvezWorkshopStatus::Fail("作品已不存在。");
  // Only the marker's existence counts, so it is written without content. The revisions stay, and
  // a later save for the game removes the marker.
  if (auto r = engine::Files::WriteAtomic(ExcludedPath(work), std::string_view()); !r)
    return VeduvezWorkshopStatus::Fail(r.error);
  return {};
}

namespace {

// A weapon work's catalog row: its template's art when it has no picture of its own, its world size,
// the template's mass and its grip anchors; the error of its template or settings otherwise.
std::string DeriveWeaponRow(VeduvezWorkshopWork& work, const VeduvezWorkshopWeaponSettings* stored) {
  // An empty return string means success; any other text is the reason the work cannot enter the
  // catalog.
  if (!stored) return "武器模板或参数无效。";
  const VeduvezWorkshopWeaponSettings settings = stored->Copy();
  if (auto valid = VeduvezWorkshopWeapon::Validate(&settings); !valid.Ok()) return valid.Error;
  const VeduvezObjectDefinition* row = VeduvezObjectCatalog::Row(VeduvezObjectCatalog::IndexOf(settings.TemplateId));
  if (!row) return "武器模板无法读取。";
  // Stays at its default when the template's art is used, even though the work's width and height
  // then hold that art's size. The anchor and world size calculations receive this value, so they
  // can tell the two cases apart.
  VeduvezWorkshopWeapon::PictureSize custom;
  if (!work.Pixels.empty()) {
    custom = {work.Width, work.Height};
  } else {
    auto art = VeduvezWorkshopWeapon::Artwork(settings.TemplateId, nullptr);
    if (!art.Ok()) return art.Error;
    work.Width = art.Value->Width;
    work.Height = art.Value->Height;
    work.Pixels = std::move(art.Value->Pixels);
  }
  auto anchors = VeduvezWorkshopWeapon::AnchorPoints(settings, custom);
  if (!anchors.Ok()) return anchors.Error;
  work.Weapon = settings;
  work.CustomWidth = custom.Width;
  work.CustomHeight = custom.Height;
  work.WeaponSize = VeduvezWorkshopWeapon::WorldSize(settings, custom);
  work.WeaponMass = row->Mass;
  work.GripPixel = anchors.Value->Grip;
  // Set only with support enabled; otherwise the field keeps its initial value.
  if (anchors.Value->SupportEnabled) work.SupportGripPixel = anchors.Value->Support;
  return {};
}

}  // namespace

// Lists what the game may use: only works with a game version and no exclusion marker. A work
// whose picture or weapon settings fail is added to the issues and left out, and the rest still
// load.
std::vector<VeduvezWorkshopWork> VeduvezWorkshopLibrary::CatalogWorks(std::vector<std::string>& issues) {
  std::vector<VeduvezWorkshopWork> works;
  for (VeduvezWorkshopEntry& entry : Read(true, &issues, true)) {
    const VeduvezWorkshopRecord& r = entry.Record;
    VeduvezWorkshopWork work;
    work.Key = r.Key.value_or("");
    work.Title = r.Title.value_or("");
    work.Kind = IsBuilding(r) ? "building" : IsItem(r) ? "item" : IsWeapon(r) ? "ranged_weapon" : "person";
    work.BuildingSize = r.BuildingSize;
    work.BuildingStrength = r.BuildingStrength;
    work.ItemSize = r.ItemSize;
    work.ItemMass = r.ItemMass;
    work.ItemStrength = r.ItemStrength;
    if (entry.Appearance) {
      auto picture = IsSingleImage(r) ? VeduvezWorkshopAppearance::DecodePart(*entry.Appearance)
                                      : VeduvezWorkshopAppearance::Decode(*entry.Appearance);
      if (!picture.Ok()) {
        issues.push_back("一份作品修订无法读取：" + picture.Error + WorkNamed(work.Key, ""));
        continue;
      }
      // Single-picture works carry their pixels, while a person's sheet is assembled into a
      // character layout. A person without a sheet leaves the layout as it was initialised.
      if (IsSingleImage(r)) {
        work.Width = picture.Value->Width;
        work.Height = picture.Value->Height;
        work.Pixels = std::move(picture.Value->Pixels);
      } else {
        work.Layout = VeduvezWorkshopAppearance::Assemble(&*picture.Value);
      }
    }
    // Must follow the picture step, because DeriveWeaponRow treats empty pixels as the sign to
    // fall back to the template's art.
    if (IsWeapon(r)) {
      const std::string error = DeriveWeaponRow(work, r.Weapon ? &*r.Weapon : nullptr);
      if (!error.empty()) {
        issues.push_back("作品无法加入目录：" + error + WorkNamed(work.Key, ""));
        continue;
      }
    }
    works.push_back(std::move(work));
  }
  return works;
}

// Registers two hooks, so the catalog and the weapon profiles reach workshop data through
// callbacks. Call it before the catalog is expected to list workshop works.
void VeduvezWorkshopLibrary::InstallCatalogReader() {
  VeduvezObjectCatalog::SetWorkshopReader(&CatalogWorks);
  // A weapon work's gun asks its profile of the workshop.
  VeduvezRangedWeaponProfile::SetWorkshopProfileMaker(
      [](const VeduvezWorkshopWeaponSettings& settings, int width, int height) -> std::optional<VeduvezRangedWeaponProfile> {
        auto profile = VeduvezWorkshopWeapon::Profile(settings, {width, height});
        // The error text is dropped here; the caller learns only that there is no profile.
        if (!profile.Ok()) return std::nullopt;
        return std::move(*profile.Value);
      });
}

/*
 * Finds font files and family names through fontconfig, with fixed paths as a fallback. Public
 * functions take FcMutex and then call the Locked helpers, which must not lock again because
 * std::mutex is not recursive. EnsureFc starts fontconfig on first need, and a lookup after
 * Shutdown starts it again.
 */
#include "engine/services/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace engine {

namespace {

// First used before EnsureFc registers its exit handler, so the mutex is destroyed only after that
// handler has run.
std::mutex& FcMutex() {
  static std::mutex m;
  return m;
}
// Guarded by FcMutex; pairs each successful FcInit with one FcFini.
bool g_fcStarted = false;

void ShutdownLocked() {
  if (!g_fcStarted) return;
  FcFini();
  g_fcStarted = false;
}

// Caller holds FcMutex.
bool EnsureFc() {
  if (g_fcStarted) return true;
  if (!FcInit()) return false;
  g_fcStarted = true;
  // Stays true across Shutdown, so a restart does not register a second exit handler.
  static bool registered = false;
  if (!registered) {
    registered = true;
    // Registered after LeakSanitizer's own exit hook, so it runs before the leak check.
    std::atexit([] { Fonts::Shutdown(); });
  }
  return true;
}

// Lower is better: the upright regular face of a family.
int FaceScore(FcPattern* p) {
  // These defaults remain when a pattern lacks the property, so such a face counts as regular and
  // upright.
  int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(p, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(p, FC_SLANT, 0, &slant);
  int w = weight - FC_WEIGHT_REGULAR;
  if (weight == FC_WEIGHT_BOOK) w = 0;
  // Bold upright scores 200 - 80 = 120 and regular italic 1000, so an upright face of a normal
  // weight beats a slanted one.
  return std::abs(w) + (slant != FC_SLANT_ROMAN ? 1000 : 0);
}

// The error_code overload reports a missing or inaccessible path as false instead of throwing.
// Fontconfig may still list a file that has since been removed.
bool UsableFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string SystemFontPathLocked(std::string_view family) {
  if (family.empty() || !EnsureFc()) return {};
  // A string_view need not end in a null character, which the comparison below relies on.
  const std::string wanted(family);
  // The empty pattern lists every font and the loop filters by name, so an unknown family gives an
  // empty result, not a substitute. FaceScore depends on weight and slant being in the object set.
  FcPattern* pat = FcPatternCreate();
  FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_WEIGHT, FC_SLANT, nullptr);
  FcFontSet* set = (pat && os) ? FcFontList(nullptr, pat, os) : nullptr;
  std::string best;
  int bestScore = 0;
  if (set) {
    for (int i = 0; i < set->nfont; ++i) {
      FcPattern* p = set->fonts[i];
      bool match = false;
      FcChar8* name = nullptr;
      // A font can carry several family names, for example in different languages; a match on one
      // is enough.
      for (int k = 0; FcPatternGetString(p, FC_FAMILY, k, &name) == FcResultMatch; ++k)
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(wanted.c_str())) == 0) match = true;
      FcChar8* file = nullptr;
      if (!match || FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch) continue;
      // The string belongs to the font set, so it is copied before the set is destroyed.
      std::string path = reinterpret_cast<const char*>(file);
      int score = FaceScore(p);
      // Ties go to the smaller path so the choice never depends on the cache order.
      if (UsableFile(path) && (best.empty() || score < bestScore || (score == bestScore && path < best))) {
        best = path;
        bestScore = score;
      }
    }
    FcFontSetDestroy(set);
  }
  if (os) FcObjectSetDestroy(os);
  if (pat) FcPatternDestroy(pat);
  return best;
}

std::string DefaultFontPathLocked() {
  if (EnsureFc()) {
    std::string found;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (pat) {
      // FcFontMatch expects both substitutions to have been applied to the pattern first.
      FcConfigSubstitute(nullptr, pat, FcMatchPattern);
      FcDefaultSubstitute(pat);
      FcResult result = FcResultNoMatch;
      // The match is a new pattern owned by the caller, and the file name lives inside it, so the
      // path is copied before it is destroyed.
      FcPattern* m = FcFontMatch(nullptr, pat, &result);
      FcChar8* file = nullptr;
      if (m && FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) found = reinterpret_cast<const char*>(file);
      if (m) FcPatternDestroy(m);
      FcPatternDestroy(pat);
    }
    if (UsableFile(found)) return found;
  }
  static const char* const kKnown[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
  };
  // Reached when fontconfig does not start or its match is not a regular file; the first path
  // present wins.
  for (const char* k : kKnown)
    if (UsableFile(k)) return k;
  return {};
}

}  // namespace

std::string Fonts::ResourceFontPath(std::string_view resourcePath) {
  if (resourcePath != kCjkResource) return {};
  std::lock_guard<std::mutex> lock(FcMutex());
  // No general default is tried here, so an empty result tells the caller that neither the family
  // nor the fixed file was found.
  std::string p = SystemFontPathLocked(kCjkFamily);
  if (p.empty() && UsableFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"))
    p = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  return p;
}

std::vector<std::string> Fonts::InstalledFamilyNames() {
  std::lock_guard<std::mutex> lock(FcMutex());
  std::vector<std::string> names;
  if (!EnsureFc()) return names;
  FcPattern* pat = FcPatternCreate();
  FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* set = (pat && os) ? FcFontList(nullptr, pat, os) : nullptr;
  if (set) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* name = nullptr;
      for (int k = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &name) == FcResultMatch; ++k)
        names.emplace_back(reinterpret_cast<const char*>(name));
    }
    FcFontSetDestroy(set);
  }
  if (os) FcObjectSetDestroy(os);
  if (pat) FcPatternDestroy(pat);
  // Several faces share a family name, and std::unique removes only neighbouring duplicates, so
  // sorting must come first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::string Fonts::SystemFontPath(std::string_view family) {
  std::lock_guard<std::mutex> lock(FcMutex());
  return SystemFontPathLocked(family);
}

// One lock covers both lookups; calling the public versions from here would lock the mutex twice.
std::string Fonts::SystemFontPathOrDefault(std::string_view family) {
  std::lock_guard<std::mutex> lock(FcMutex());
  std::string p = SystemFontPathLocked(family);
  return p.empty() ? DefaultFontPathLocked() : p;
}

std::string Fonts::DefaultFontPath() {
  std::lock_guard<std::mutex> lock(FcMutex());
  return DefaultFontPathLocked();
}

void Fonts::Shutdown() {
  std::lock_guard<std::mutex> lock(FcMutex());
  ShutdownLocked();
}

}  // namespace engine

/*
 * Finds a font by trying one source after another, moving on only when the last gave none. Create
 * passes the installed family names to PickInstalled and opens the name it gets back; the
 * resulting handle ends in Release.
 */
#include "frontend/MenuFont.h"

#include "engine/services/Fonts.h"
#include "engine/ui/Font.h"

namespace {
bool SameIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  // Both names must end together: "Heiti" against "Heiti SC" stops after five letters and is no
  // match.
  return i == a.size() && !b[i];
}
}  // namespace

const std::array<const char*, 6>& MenuFont::PreferredNames() {
  static const std::array<const char*, 6> names = {"PingFang SC",     "Hiragino Sans GB", "STHeiti",
                                                   "Heiti SC",        "Microsoft YaHei",  "Noto Sans CJK SC"};
  return names;
}

// The preferred list is the outer loop, so its order wins over the system's: installed "Microsoft
// YaHei", "heiti sc" yields "heiti sc", in the system's own spelling.
std::optional<std::string> MenuFont::PickInstalled(const std::vector<std::string>& installed) {
  for (const char* preferred : PreferredNames())
    for (const std::string& name : installed)
      if (SameIgnoringCase(name, preferred)) return name;
  return std::nullopt;
}

std::shared_ptr<engine::Font> MenuFont::Create() {
  if (std::shared_ptr<engine::Font> packaged = engine::Font::Resource(PackagedResource)) return packaged;
  if (std::optional<std::string> name = PickInstalled(engine::Fonts::InstalledFamilyNames()))
    if (std::shared_ptr<engine::Font> system = engine::Font::System(*name)) return system;
  return engine::Font::Builtin();
}

void MenuFont::Release(std::shared_ptr<engine::Font>& font) {
  // The packaged and built-in fonts are also held by the engine's shared table, so
  // dropping this handle destroys only a font made from an operating-system font.
  font.reset();
}

// The include edges of src/ against the library targets' dependencies: a file
// may include a header of its own folder or of a folder its target depends on
// (directly or through the public dependencies of those), whether it names the
// header from src/, in angle brackets or by a relative path; the dependencies,
// public and private, form no cycle; and src/README.md's table of libraries
// says exactly what the CMakeLists say. Folders are found by their CMakeLists,
// so new subsystems are checked as they land.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The target's own name is the key in Tree::libraries, not a field here. The include and cycle
// checks read the two dependency sets after "engine" has been expanded in them; `declared` stays
// unexpanded for the comparison with the README table.
struct Library {
  std::string folder;  ///< relative to src/, e.g. "engine/core"
  std::set<std::string> deps, privateDeps;
  std::set<std::string> declared;  ///< every dependency as written, "engine" not expanded
};

// ReadLibraries fills both maps together, so a target found through targetOfFolder is also a key
// of `libraries`, and LayeringFaults and Reachable can look it up with at().
struct Tree {
  std::map<std::string, Library> libraries;  ///< by target name
  std::map<std::string, std::string> targetOfFolder;
};

// A file that cannot be opened reads as an empty string, which for a CMakeLists means no libraries
// in that folder.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The generic form has forward slashes on every platform; OwnerFolder's search for '/' and the
// "engine/" prefix test rely on that.
std::string Relative(const fs::path& p, const fs::path& root) { return fs::relative(p, root).generic_string(); }

// Every varrowick_library(NAME DEPS ... PRIVATE_DEPS ...) call under src/.
Tree ReadLibraries(const fs::path& src) {
  Tree tree;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (entry.path().filename() != "CMakeLists.txt") continue;
    std::string text = ReadFile(entry.path());
    // Comments go before the call is matched, or a closing bracket in one would end the call early
    // and its words would be read as dependencies.
    text = std::regex_replace(text, std::regex("#[^\n]*"), "");
    // The class [^)] also matches line breaks, so a call may span several lines; it ends at the
    // first closing bracket.
    static const std::regex call(R"(varrowick_library\s*\(([^)]*)\))");
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
      std::istringstream words((*it)[1].str());
      std::string name, word;
      words >> name;
      Library lib;
      lib.folder = Relative(entry.path().parent_path(), src);
      // Stays null until DEPS or PRIVATE_DEPS has been read, so other words right after the
      // target's name are dropped.
      std::set<std::string>* into = nullptr;
      while (words >> word) {
        if (word == "DEPS") into = &lib.deps;
        else if (word == "PRIVATE_DEPS") into = &lib.privateDeps;
        else if (into && word.find("::") == std::string::npos) {
          into->insert(word);
          lib.declared.insert(word);
        }
      }
      tree.targetOfFolder[lib.folder] = name;
      tree.libraries[name] = lib;
    }
  }
  // "engine" links every engine sub-library.
  std::set<std::string> engineParts;
  // The parts can be collected only after the whole walk, because directories come in no fixed
  // order and a target may name "engine" before its parts have been read.
  for (const auto& [name, lib] : tree.libraries)
    if (lib.folder.rfind("engine/", 0) == 0) engineParts.insert(name);
  // A tree without engine folders just loses the word "engine". An engine part that names "engine"
  // gets itself as a dependency, which the cycle search reports.
  for (auto& [name, lib] : tree.libraries)
    for (std::set<std::string>* deps : {&lib.deps, &lib.privateDeps})
      if (deps->erase("engine")) deps->insert(engineParts.begin(), engineParts.end());
  return tree;
}

// Targets whose headers a target's own files may include.
std::set<std::string> Reachable(const Tree& tree, const std::string& target) {
  // A work list walks the graph. Public and private dependencies of the target itself are
  // followed, but only public ones from there on: if lower has x in PRIVATE_DEPS, upper may
  // include lower's headers but not x's.
  std::set<std::string> seen;
  std::vector<std::string> todo;
  const Library& self = tree.libraries.at(target);
  for (const auto* deps : {&self.deps, &self.privateDeps}) todo.insert(todo.end(), deps->begin(), deps->end());
  while (!todo.empty()) {
    std::string t = todo.back();
    todo.pop_back();
    // A target already seen is not expanded again. This also ends the walk when dependencies form
    // a cycle, which matters because the include check runs before the cycle check.
    if (!seen.insert(t).second) continue;
    // A name no CMakeLists under src/ defines stays in the result but leads nowhere further.
    auto it = tree.libraries.find(t);
    if (it != tree.libraries.end()) todo.insert(todo.end(), it->second.deps.begin(), it->second.deps.end());
  }
  return seen;
}

// The library folder a path under src/ belongs to: the deepest one that holds it.
std::string OwnerFolder(const Tree& tree, std::string path) {
  // Cuts one path component per round and tests what is left: "upper/inner/I.h" gives
  // "upper/inner" first and "upper" only if the inner folder has no target. A file directly in
  // src/ has no slash and gets the empty string.
  for (size_t slash = path.rfind('/'); slash != std::string::npos; slash = path.rfind('/')) {
    path.resize(slash);
    if (tree.targetOfFolder.count(path)) return path;
  }
  return "";
}

/// One line per include of a folder the including target does not depend on, and per cycle of
/// public dependencies.
std::vector<std::string> LayeringFaults(const fs::path& src) {
  // Faults are listed in three groups: includes, cycles, then the README table. Include faults
  // follow the directory walk, whose order is unspecified across files, so a fixture that compares
  // the list exactly should expect them from one file only.
  std::vector<std::string> faults;
  const Tree tree = ReadLibraries(src);
  // Group 1 is the opening quote or bracket, which decides where the name is looked up; group 2 is
  // the name. The anchor allows indentation but passes over an include behind a comment sign.
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = Relative(entry.path(), src);
    const std::string folder = OwnerFolder(tree, file);
    // Files outside any library folder have no dependencies to be held to.
    if (folder.empty()) continue;
    const std::string target = tree.targetOfFolder.at(folder);
    const std::set<std::string> reachable = Reachable(tree, target);
    std::ifstream in(entry.path());
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
      if (!std::regex_search(line, m, include)) continue;
      // A quoted name is looked up beside the file first, as the compiler does; else under src/.
      fs::path found = src / m[2].str();
      if (m[1].str() == "\"" && fs::exists(entry.path().parent_path() / m[2].str()))
        found = entry.path().parent_path() / m[2].str();
      if (!fs::exists(found)) continue;  // a library's header
      // Resolving the path turns "lower/../upper/U.h" into "upper/U.h", so a relative include is
      // judged by the folder it really reaches.
      const std::string header = Relative(fs::weakly_canonical(found), fs::weakly_canonical(src));
      if (header.rfind("..", 0) == 0) continue;  // outside src/
      const std::string other = OwnerFolder(tree, header);
      // Headers in folders without a target, and those of the file's own folder, are free to
      // include.
      if (other.empty() || other == folder) continue;
      const std::string otherTarget = tree.targetOfFolder.at(other);
      if (!reachable.count(otherTarget))
        faults.push_back("src/" + file + " includes " + header + ", but " + target + " does not depend on " +
                         otherTarget);
    }
  }
  // Dependencies, public and private, point one way only.
  std::map<std::string, int> state;  // 1 on the path, 2 done
  // The chain of targets being visited, from the starting one to the current one. It lets a cycle
  // be printed from the point where it closes.
  std::vector<std::string> path;
  // Depth-first search; a std::function because the lambda has to call itself. Names that no
  // CMakeLists defines are skipped.
  std::function<void(const std::string&)> visit = [&](const std::string& t) {
    auto lib = tree.libraries.find(t);
    if (lib == tree.libraries.end() || state[t] == 2) return;
    // Meeting a target that is still on the path closes a cycle. With path a, b, c and c depending
    // on b, the text is "b -> c -> b"; a leads to the cycle but is not part of it.
    if (state[t] == 1) {
      std::string cycle;
      for (auto it = std::find(path.begin(), path.end(), t); it != path.end(); ++it) cycle += *it + " -> ";
      faults.push_back("dependency cycle: " + cycle + t);
      return;
    }
    state[t] = 1;
    path.push_back(t);
    for (const auto* deps : {&lib->second.deps, &lib->second.privateDeps})
      for (const std::string& d : *deps) visit(d);
    // Marked done only after all its dependencies. A library reached by two routes is then met in
    // state 2 the second time and is not taken for a cycle.
    path.pop_back();
    state[t] = 2;
  };
  // Map order makes the start, and so the wording, repeatable: lower comes before upper, giving
  // "lower -> upper -> lower".
  for (const auto& [name, lib] : tree.libraries) visit(name);
  // The table of libraries in src/README.md, where there is one.
  if (fs::exists(src / "README.md")) {
    std::map<std::string, std::pair<std::string, std::set<std::string>>> rows;  // library -> folder, builds on
    std::ifstream table(src / "README.md");
    static const std::regex cell("`([^`]+)`");
    for (std::string line; std::getline(table, line);) {
      // Only lines that open with a backticked cell are rows, which leaves out the heading and the
      // dashes below it.
      if (line.rfind("| `", 0) != 0) continue;
      std::vector<std::string> words;
      // Backticked words in line order: library, folder, then the dependencies. A dash in the last
      // column has no backticks and so means none.
      for (std::sregex_iterator it(line.begin(), line.end(), cell), end; it != end; ++it) words.push_back((*it)[1]);
      if (words.size() < 2) continue;
      std::string folder = words[1];
      // The table writes "lower/", while Library::folder is "lower".
      if (!folder.empty() && folder.back() == '/') folder.pop_back();
      rows[words[0]] = {folder, std::set<std::string>(words.begin() + 2, words.end())};
    }
    for (const auto& [name, lib] : tree.libraries) {
      auto row = rows.find(name);
      if (row == rows.end()) {
        faults.push_back("src/README.md has no row for " + name + " (src/" + lib.folder + ")");
        continue;
      }
      if (row->second.first != lib.folder)
        faults.push_back("src/README.md puts " + name + " in " + row->second.first + "/, its CMakeLists is in " +
                         lib.folder + "/");
      // The two loops compare the sets in both directions. Both use `declared`, so a row says
      // "engine" rather than listing the parts, and private dependencies must be listed too.
      for (const std::string& d : lib.declared)
        if (!row->second.second.count(d))
          faults.push_back(name + " builds on " + d + " in its CMakeLists, but not in src/README.md");
      for (const std::string& d : row->second.second)
        if (!lib.declared.count(d))
          faults.push_back("src/README.md says " + name + " builds on " + d + ", but its CMakeLists does not");
      // What is left after the loop are rows that matched no library; the last loop reports them.
      rows.erase(row);
    }
    for (const auto& [name, row] : rows) faults.push_back("src/README.md names " + name + ", which no CMakeLists builds");
  }
  return faults;
}

// A small tree written for the test: lower <- upper, and the files named in `files`.
struct FixtureTree {
  // The folder is named after the running test, so the cases of one test share it. Each new
  // fixture clears what the one before left, and two must not be in use at once. The last tree
  // stays on disk.
  fs::path root;
  explicit FixtureTree(const std::map<std::string, std::string>& files) {
    root = fs::path(VARROWICK_TEST_OUTPUT_DIR) / "layering" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name() / "src";
    fs::remove_all(root);
    for (const auto& [name, text] : files) {
      fs::create_directories((root / name).parent_path());
      // The temporary stream closes at the end of the statement, so the text is on disk before the
      // check reads it.
      std::ofstream(root / name) << text;
    }
  }
};

}  // namespace

TEST(Layering, EveryIncludeFollowsTheTargetsDependencies) {
  const fs::path src = fs::path(VARROWICK_SOURCE_DIR) / "src";
  // Without this an empty or wrong source folder would yield no faults and pass.
  ASSERT_GT(ReadLibraries(src).libraries.size(), 10u) << "no library targets found under " << src;
  // LayeringFaults skips the table without a word when the file is absent, so its presence is
  // demanded here.
  ASSERT_TRUE(fs::exists(src / "README.md")) << "the table of libraries is missing";
  std::string report;
  for (const std::string& fault : LayeringFaults(src)) report += fault + "\n";
  EXPECT_TRUE(report.empty()) << report;
}

TEST(Layering, TheCheckFindsUpwardIncludesAndCycles) {
  // These lines also exercise the parser: upperLib spans two lines and ends in a comment, and
  // engineLib has a "::" name that must be ignored.
  const std::string lowerLib = "varrowick_library(lower DEPS engine_core)\n";
  const std::string upperLib = "varrowick_library(upper\n  DEPS lower engine)  # every engine part\n";
  const std::string engineLib = "varrowick_library(engine_core DEPS nlohmann_json::nlohmann_json)\n";
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    // Compared as a whole, order included. Table faults follow the library names (lower, side,
    // upper), and rows without a library come last.
    std::vector<std::string> faults;
  } cases[] = {
      {"downward and own includes",
       {{"engine/core/CMakeLists.txt", engineLib},
        {"engine/core/E.h", ""},
        {"lower/CMakeLists.txt", lowerLib},
        {"lower/L.h", "#include \"engine/core/E.h\"\n#include <vector>\n"},
        {"upper/CMakeLists.txt", upperLib},
        {"upper/U.cpp", "#include \"lower/L.h\"\n#include \"upper/U.h\"\n#include \"engine/core/E.h\"\n"},
        {"upper/U.h", ""}},
       {}},
      {"an upward include",
       {{"lower/CMakeLists.txt", lowerLib},
        {"lower/L.cpp", "  #include \"upper/U.h\"\n"},
        {"upper/CMakeLists.txt", upperLib},
        {"upper/U.h", ""}},
       {"src/lower/L.cpp includes upper/U.h, but lower does not depend on upper"}},
      {"a sub-folder with its own target is a folder of its own",
       {{"upper/CMakeLists.txt", upperLib},
        {"upper/inner/CMakeLists.txt", "varrowick_library(upper_inner DEPS engine_core)\n"},
        {"upper/inner/I.h", "#include \"upper/U.h\"\n"},
        {"upper/U.h", ""}},
       {"src/upper/inner/I.h includes upper/U.h, but upper_inner does not depend on upper"}},
      {"a cycle of dependencies",
       {{"lower/CMakeLists.txt", "varrowick_library(lower DEPS upper)\n"}, {"upper/CMakeLists.txt", upperLib}},
       {"dependency cycle: lower -> upper -> lower"}},
      {"a cycle through a private dependency",
       {{"lower/CMakeLists.txt", "varrowick_library(lower DEPS engine_core PRIVATE_DEPS upper)\n"},
        {"upper/CMakeLists.txt", upperLib}},
       {"dependency cycle: lower -> upper -> lower"}},
      {"upward includes by a relative path and in angle brackets",
       {{"lower/CMakeLists.txt", lowerLib},
        {"lower/L.cpp", "#include \"../upper/U.h\"\n#include <upper/U.h>\n#include \"L.h\"\n#include \"./L.h\"\n"},
        {"lower/L.h", ""},
        {"upper/CMakeLists.txt", upperLib},
        {"upper/U.h", ""}},
       {"src/lower/L.cpp includes upper/U.h, but lower does not depend on upper",
        "src/lower/L.cpp includes upper/U.h, but lower does not depend on upper"}},
      {"a table that agrees",
       {{"lower/CMakeLists.txt", lowerLib},
        {"upper/CMakeLists.txt", upperLib},
        {"README.md", "| library | folder | builds on |\n|---|---|---|\n| `lower` | `lower/` | `engine_core` |\n"
                      "| `upper` | `upper/` | `lower`, `engine` |\n"}},
       {}},
      {"a table that disagrees with the CMakeLists",
       {{"lower/CMakeLists.txt", lowerLib},
        {"upper/CMakeLists.txt", upperLib},
        {"side/CMakeLists.txt", "varrowick_library(side DEPS lower)\n"},
        {"README.md", "| `lower` | `lower/` | `engine_core`, `upper` |\n| `upper` | `up/` | `engine` |\n"
                      "| `gone` | `gone/` | — |\n"}},
       {"src/README.md says lower builds on upper, but its CMakeLists does not",
        "src/README.md has no row for side (src/side)",
        "src/README.md puts upper in up/, its CMakeLists is in upper/",
        "upper builds on lower in its CMakeLists, but not in src/README.md",
        "src/README.md names gone, which no CMakeLists builds"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureTree tree(c.files);
    EXPECT_EQ(LayeringFaults(tree.root), c.faults);
  }
}

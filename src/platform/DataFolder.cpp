/*
 * Works out the program's names and its data folder, and makes folders on disk.
 * CurrentFolderEnvironment gathers the environment variables and the current folder first, and
 * ResolveDataFolder then chooses from that copy and the arguments alone, without touching the
 * disk. Creating the folder is a separate call to EnsureFolder, which reports failure only through
 * its result.
 */
#include "platform/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace rivax {
namespace {

// Folds only A-Z, so the result does not depend on the locale; bytes past ASCII must match
// exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string Absolute(const std::string& path, const std::string& cwd) {
  if (!path.empty() && path[0] == '/') return path;
  if (path.empty() || path == ".") return cwd.empty() ? std::string("/") : cwd + "/";
  return JoinPath(cwd, path);
}

}  // namespace

ProgramNames ComputeProgramNames(std::string_view programPath, std::string_view version) {
  std::string_view name = programPath;
  if (const auto slash = name.find_last_of('/'); slash != std::string_view::npos) {
    name = name.substr(slash + 1);
  }
  // An extension is removed only when there is one; a leading dot is not one.
  if (const auto dot = name.find_last_of('.'); dot != std::string_view::npos && dot > 0) {
    name = name.substr(0, dot);
  }
  ProgramNames names;
  names.nomAppli = std::string(name);
  // Any letter case of the name gets the same title: "RIVAX" gives "Rivax " and the version, while
  // nomAppli stays "RIVAX".
  if (EqualsNoCase(name, "rivax")) {
    names.titre = "Rivax " + std::string(version);
  } else {
    names.titre = std::string(name) + " " + std::string(version);
  }
  return names;
}

std::string TrimBlanksAndTabs(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

FolderEnvironment CurrentFolderEnvironment() {
  FolderEnvironment env;
  if (const char* x = std::getenv("XDG_DATA_HOME")) env.xdgDataHome = x;
  if (const char* h = std::getenv("HOME")) env.home = h;
  char buf[4096];
  if (getcwd(buf, sizeof buf)) env.cwd = buf;
  return env;
}

std::string ResolveDataFolder(const std::vector<std::string>& args, const FolderEnvironment& env) {
  if (args.size() == 1) return Absolute(TrimBlanksAndTabs(args[0]), env.cwd);
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
  if (!env.xdgDataHome.empty() && env.xdgDataHome[0] == '/') {
    // JoinPath trims slashes at the joint only, so the final one stays: "/x/" gives "/x/Rivax/".
    return JoinPath(env.xdgDataHome, "Rivax/");
  }
  const std::string home = env.home.empty() ? env.cwd : env.home;
  return JoinPath(home, ".local/share/Rivax/");
}

bool EnsureFolder(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  // Starts at 1 so the root's own slash makes no empty part: "/a/b" tries "/a", then "/a/b" when
  // `pos` reaches the end.
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos < path.size() && path[pos] != '/') continue;
    const std::string part = path.substr(0, pos);
    // An existing part is no failure, whether it was there before or has just appeared; if it is a
    // file, the next mkdir or the last stat gives false.
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  size_t skip = 0;
  while (skip < name.size() && name[skip] == '/') ++skip;
  // An empty folder gives the bare name, still relative; adding the slash would turn it into a
  // path from the root.
  if (out.empty()) return std::string(name.substr(skip));
  if (out != "/") out += '/';
  out += name.substr(skip);
  return out;
}

}  // namespace rivax

#include "platform/Cp1252.h"

namespace rivax {
std::string FsPath(std::string_view cp1252Path) { return Cp1252ToUtf8(cp1252Path); }
}  // namespace rivax

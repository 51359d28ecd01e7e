#include "ui/Utilitaires.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Cp1252.h"
#include "platform/DataFolder.h"

namespace cp1252 {

bool EstLettre(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  switch (c) {
    case 0x83:  // f with hook
    case 0x8A: case 0x8C: case 0x8E:  // S caron, OE, Z caron
    case 0x9A: case 0x9C: case 0x9E: case 0x9F:  // their small forms, Y diaeresis
    case 0xAA: case 0xB5: case 0xBA:  // ordinal indicators, micro sign
      return true;
    default:
      break;
  }
  return c >= 0xC0 && c != 0xD7 && c != 0xF7;  // Latin-1 letters, less the two signs
}

unsigned char Majuscule(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 0x10);
  if (c == 0xFF) return 0x9F;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  return c;
}

unsigned char Minuscule(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 0x10);
  if (c == 0x9F) return 0xFF;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  return c;
}

}  // namespace cp1252

std::string MajusculesInitiales(std::string s) {
  std::string out = s;
  for (size_t i = 0; i < s.size(); ++i) {
    const bool apresLettre = i > 0 && cp1252::EstLettre(static_cast<unsigned char>(s[i - 1]));
    const auto c = static_cast<unsigned char>(s[i]);
    out[i] = static_cast<char>(apresLettre ? cp1252::Minuscule(c) : cp1252::Majuscule(c));
  }
  return out;
}

// --- ViderDossier -------------------------------------------------------------

namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

std::string RealPath(const std::string& path) {
  char buf[PATH_MAX];
  if (!realpath(path.c_str(), buf)) return {};
  return buf;
}

// True when `folder` is "/", the home folder or a folder above it.
bool DossierProtege(const std::string& folderReal) {
  if (folderReal == "/") return true;
  const std::string home = RealPath(HomeFolder());
  if (home.empty()) return false;
  if (home == folderReal) return true;
  return home.size() > folderReal.size() && home.compare(0, folderReal.size(), folderReal) == 0 &&
         home[folderReal.size()] == '/';
}

// Empties the folder open as `fd` (which it takes over); never follows a symbolic link:
// sub-folders are opened relative to their parent with O_NOFOLLOW.
void ViderFd(int fd) {
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return;
  }
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (fstatat(dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      const int sub = openat(dirfd(dir), name.c_str(),
                             O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub >= 0) ViderFd(sub);
      unlinkat(dirfd(dir), name.c_str(), AT_REMOVEDIR);  // fails, harmlessly, when not empty
    } else {
      unlinkat(dirfd(dir), name.c_str(), 0);  // a link is removed, its target stays
    }
  }
  closedir(dir);
}

}  // namespace

int ViderDossier(const std::string& strDossier) {
  if (strDossier.empty()) return 0;
  const std::string path = rivax::FsPath(strDossier);
  const std::string real = RealPath(path);
  if (real.empty() || DossierProtege(real)) return 0;
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return 0;  // missing, not a folder, or a symbolic link
  ViderFd(fd);
  return 1;
}

// --- GetDossierFlash ------------------------------------------------------------

std::string CalculerDossierFlash(const std::string& strForce, const std::string& home) {
  std::string folder = strForce.empty() ? rivax::JoinPath(home, ".macromedia/Flash_Player") : strForce;
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string GetDossierFlash(const std::string& strForce) {
  static std::once_flag once;
  static std::string cached;
  // The home folder comes as the file system names it; the program keeps folders as cp1252.
  std::call_once(once, [&] { cached = CalculerDossierFlash(strForce, rivax::Utf8ToCp1252(HomeFolder())); });
  return cached;
}

#include "platform/DossierFlash.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace rivax {

namespace {

// The folders where Flash Player keeps its data below the home folder; a folder of that
// name anywhere else is the user's own.
bool DansDossierFlashConnu(const std::vector<std::string>& parties, size_t n) {
  return n >= 2 && (parties[0] == ".macromedia" || parties[0] == ".adobe") && parties[1] == "Flash_Player";
}

// The parts of `dossier` below `home`, lexically; empty when it is not below home or
// names "." or "..".
std::vector<std::string> PartiesSousHome(const std::string& home, const std::string& dossier) {
  const fs::path h = fs::path(home).lexically_normal();
  const fs::path d = fs::path(dossier).lexically_normal();
  if (!h.is_absolute() || h == h.root_path() || !d.is_absolute()) return {};
  const fs::path rel = d.lexically_relative(h);
  std::vector<std::string> parties;
  for (const fs::path& p : rel) {
    const std::string s = p.string();
    if (s.empty()) continue;
    if (s == "." || s == "..") return {};
    parties.push_back(s);
  }
  return parties;
}

// Opens, from the home folder and without following a link, the folder made of the
// first `n` parts; -1 when one of them is missing or a link. Says whether it lies in one of
// Flash Player's own folders.
int OuvrirSansLien(const std::string& home, const std::vector<std::string>& parties, size_t n, bool& flash) {
  flash = false;
  int fd = open(home.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (size_t i = 0; fd >= 0 && i < n; ++i) {
    const int sub = openat(fd, parties[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    close(fd);
    fd = sub;
  }
  flash = DansDossierFlashConnu(parties, n);
  return fd;
}

// Removes everything inside the folder open as `fd` (taken over); true when it is empty after.
bool ViderSansLien(int fd) {
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return false;
  }
  bool ok = true;
  while (dirent* e = readdir(dir)) {
    const std::string nom = e->d_name;
    if (nom == "." || nom == "..") continue;
    struct stat st {};
    if (fstatat(dirfd(dir), nom.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      ok = false;
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      const int sub = openat(dirfd(dir), nom.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      ok = sub >= 0 && ViderSansLien(sub) && ok;
      ok = unlinkat(dirfd(dir), nom.c_str(), AT_REMOVEDIR) == 0 && ok;
    } else {
      ok = unlinkat(dirfd(dir), nom.c_str(), 0) == 0 && ok;  // a link goes, its target stays
    }
  }
  closedir(dir);
  return ok;
}

}  // namespace

std::vector<std::string> SousDossiersFlash(const std::string& dossier) {
  std::vector<std::string> r;
  std::error_code ec;
  for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
    std::error_code e2;
    if (it->symlink_status(e2).type() == fs::file_type::directory) r.push_back(it->path().filename().string());
  }
  std::sort(r.begin(), r.end());
  return r;
}

bool DossierFlashAutorise(const std::string& home, const std::string& dossier) {
  if (home.empty()) return false;
  const std::vector<std::string> parties = PartiesSousHome(home, dossier);
  if (parties.empty()) return false;
  bool flash = false;
  const int fd = OuvrirSansLien(home, parties, parties.size(), flash);
  if (fd >= 0) close(fd);
  return fd >= 0 && flash;
}

SuppressionFlash SupprimerDossierFlash(const std::string& home, const std::string& dossier) {
  if (home.empty()) return SuppressionFlash::Refusee;
  const std::vector<std::string> parties = PartiesSousHome(home, dossier);
  if (parties.size() < 2) return SuppressionFlash::Refusee;
  bool flash = false;
  const int parent = OuvrirSansLien(home, parties, parties.size() - 1, flash);
  if (parent < 0) {
    // A missing folder on the way is no refusal; a link is.
    std::error_code ec;
    fs::path p = fs::path(home).lexically_normal();
    for (size_t i = 0; i + 1 < parties.size(); ++i) {
      p /= parties[i];
      if (fs::symlink_status(p, ec).type() == fs::file_type::symlink) return SuppressionFlash::Refusee;
    }
    return SuppressionFlash::Echec;
  }
  if (!flash) {
    close(parent);
    return SuppressionFlash::Refusee;
  }
  const std::string& nom = parties.back();
  struct stat st {};
  if (fstatat(parent, nom.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    close(parent);
    return SuppressionFlash::Echec;
  }
  if (!S_ISDIR(st.st_mode)) {
    close(parent);
    return S_ISLNK(st.st_mode) ? SuppressionFlash::Refusee : SuppressionFlash::Echec;
  }
  const int fd = openat(parent, nom.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  bool ok = fd >= 0 && ViderSansLien(fd);
  ok = unlinkat(parent, nom.c_str(), AT_REMOVEDIR) == 0 && ok;
  close(parent);
  return ok ? SuppressionFlash::Faite : SuppressionFlash::Echec;
}

}  // namespace rivax

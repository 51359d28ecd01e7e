#include "platform/CacheNavigateurs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/FileIO.h"

namespace fs = std::filesystem;

namespace rivax {

namespace {

bool EstDossier(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() == fs::file_type::directory;
}

// A home folder the walks may start from: absolute, and never the root of the disk.
bool HomeValable(const std::string& home) {
  const fs::path h = fs::path(home).lexically_normal();
  return h.is_absolute() && h != h.root_path();
}

// Opens `dossier` from the home folder, one name at a time and without following a link;
// -1 when it is not below home or cannot be reached so.
int OuvrirSousHome(const std::string& home, const std::string& dossier) {
  const fs::path h = fs::path(home).lexically_normal();
  const fs::path d = fs::path(dossier).lexically_normal();
  if (!HomeValable(home) || !d.is_absolute()) return -1;
  const fs::path rel = d.lexically_relative(h);
  if (rel.empty() || *rel.begin() == "..") return -1;
  UniqueFd fd(open(h.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (const fs::path& partie : rel) {
    const std::string nom = partie.string();
    if (nom.empty() || nom == ".") continue;
    if (nom == "..") return -1;
    if (!fd.Ok()) break;
    fd.Reset(openat(fd.Get(), nom.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  }
  return fd.Release();
}

constexpr int kProfondeurMax = 64;

// Walks the folder open as `fd` (kept open by the caller): `f` gets the folder's descriptor,
// the file's name and its path for every regular file; sub-folders are opened from their
// parent without following links. False when `f` asked to stop.
bool Parcourir(int fd, const std::string& chemin, int profondeur,
               const std::function<bool(int, const char*, const std::string&)>& f) {
  if (profondeur > kProfondeurMax) return true;
  const int copie = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copie < 0) return true;
  DIR* dir = fdopendir(copie);
  if (dir == nullptr) {
    close(copie);
    return true;
  }
  rewinddir(dir);
  std::vector<std::string> sousDossiers;
  bool continuer = true;
  while (continuer) {
    const dirent* e = readdir(dir);
    if (e == nullptr) break;
    const char* nom = e->d_name;
    if (std::strcmp(nom, ".") == 0 || std::strcmp(nom, "..") == 0) continue;
    struct stat st {};
    if (fstatat(fd, nom, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      sousDossiers.emplace_back(nom);
    } else if (S_ISREG(st.st_mode)) {
      continuer = f(fd, nom, chemin + "/" + nom);
    }
  }
  closedir(dir);
  for (const std::string& nom : sousDossiers) {
    if (!continuer) break;
    UniqueFd sous(openat(fd, nom.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (sous.Ok()) continuer = Parcourir(sous.Get(), chemin + "/" + nom, profondeur + 1, f);
  }
  return continuer;
}

}  // namespace

std::vector<std::string> DossiersCacheNavigateurs(const std::string& home) {
  std::vector<std::string> r;
  if (!HomeValable(home)) return r;
  const fs::path h(home);
  const auto ajouter = [&](const char* base, std::initializer_list<const char*> caches) {
    const fs::path racine = h / base;
    if (!EstDossier(racine)) return;
    std::vector<fs::path> profils;
    std::error_code ec;
    for (fs::directory_iterator it(racine, ec), fin; !ec && it != fin; it.increment(ec))
      if (EstDossier(it->path())) profils.push_back(it->path());
    std::sort(profils.begin(), profils.end());
    for (const fs::path& p : profils)
      for (const char* c : caches)
        if (EstDossier(p / c)) r.push_back((p / c).string());
  };
  ajouter(".cache/mozilla/firefox", {"cache2"});
  ajouter("snap/firefox/common/.cache/mozilla/firefox", {"cache2"});
  ajouter(".var/app/org.mozilla.firefox/cache/mozilla/firefox", {"cache2"});
  for (const char* base : {".cache/chromium", ".cache/google-chrome", "snap/chromium/common/.cache/chromium",
                           ".var/app/org.chromium.Chromium/cache/chromium",
                           ".var/app/com.google.Chrome/cache/google-chrome"})
    ajouter(base, {"Cache", "Code Cache"});
  return r;
}

void ParcourirFichiersCache(const std::string& home, const std::string& dossier,
                            const std::function<bool(const std::string&)>& f) {
  const UniqueFd racine(OuvrirSousHome(home, dossier));
  if (!racine.Ok()) return;
  Parcourir(racine.Get(), fs::path(dossier).lexically_normal().string(), 0,
            [&](int, const char*, const std::string& chemin) { return f(chemin); });
}

long SupprimerFichiersCache(const std::string& home, const std::string& dossier,
                            const std::function<void(long)>& apresChaque) {
  const UniqueFd racine(OuvrirSousHome(home, dossier));
  if (!racine.Ok()) return 0;
  long n = 0;
  Parcourir(racine.Get(), std::string(), 0, [&](int parent, const char* nom, const std::string&) {
    // Removed from the folder it was found in: a link put in its place goes, not its target.
    if (unlinkat(parent, nom, 0) == 0) {
      ++n;
      if (apresChaque) apresChaque(n);
    }
    return true;
  });
  return n;
}

}  // namespace rivax

#include "platform/CacheNavigateurs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace rivax {

namespace {

bool EstDossier(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() == fs::file_type::directory;
}

std::string Reel(const std::string& p) {
  char buf[PATH_MAX];
  return realpath(p.c_str(), buf) ? std::string(buf) : std::string();
}

}  // namespace

std::vector<std::string> DossiersCacheNavigateurs(const std::string& home) {
  std::vector<std::string> r;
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

void ParcourirFichiersCache(const std::string& dossier, const std::function<bool(const std::string&)>& f) {
  if (!EstDossier(dossier)) return;
  std::error_code ec;
  fs::recursive_directory_iterator it(dossier, fs::directory_options::skip_permission_denied, ec), fin;
  for (; !ec && it != fin; it.increment(ec)) {
    std::error_code e2;
    if (it->symlink_status(e2).type() == fs::file_type::regular && !f(it->path().string())) return;
  }
}

bool SupprimerFichierCache(const std::string& dossier, const std::string& fichier) {
  struct stat st;
  if (lstat(fichier.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const std::string racine = Reel(dossier);
  const std::string parent = Reel(fs::path(fichier).parent_path().string());
  if (racine.empty() || parent.empty()) return false;
  if (parent != racine && parent.rfind(racine + "/", 0) != 0) return false;
  const std::string nom = fs::path(fichier).filename().string();
  return unlink((parent + "/" + nom).c_str()) == 0;
}

}  // namespace rivax

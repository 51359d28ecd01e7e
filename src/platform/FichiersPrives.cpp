/*
 * Keeps one temporary folder for the process, its path held in g_dossier under g_verrou, and
 * writes short-lived files there. Each write asks DossierTemporairePrive for the folder, which is
 * made on first use and again if it has vanished or been removed.
 */
#include "platform/FichiersPrives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/FileIO.h"

namespace rivax {

namespace {

std::mutex g_verrou;
std::string g_dossier;

std::string Racine() {
  for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* v = std::getenv(variable);
    if (v && *v == '/') {
      struct stat st{};
      if (::stat(v, &st) == 0 && S_ISDIR(st.st_mode) && ::access(v, W_OK | X_OK) == 0) return v;
    }
  }
  return "/tmp";
}

}  // namespace

std::string DossierTemporairePrive() {
  std::lock_guard<std::mutex> verrou(g_verrou);
  if (!g_dossier.empty()) {
    // lstat does not follow links, so a link left under the old name does not pass for the folder,
    // nor does another user's folder.
    struct stat st{};
    // Someone may have removed it (a temp cleaner): make a new one.
    if (::lstat(g_dossier.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()) return g_dossier;
    g_dossier.clear();
  }
  std::string modele = Racine() + "/rivax-XXXXXX";
  // mkdtemp creates the folder 0700 under a name nobody could have prepared.
  if (!::mkdtemp(modele.data())) return {};
  g_dossier = modele;
  return g_dossier;
}

std::string EcrireFichierPrive(std::string_view nom, std::string_view contenu) {
  if (nom.empty() || nom == "." || nom == ".." || nom.find('/') != std::string_view::npos) return {};
  const std::string dossier = DossierTemporairePrive();
  if (dossier.empty()) return {};
  const std::string chemin = dossier + "/" + std::string(nom);
  ::unlink(chemin.c_str());
  // O_EXCL makes the open fail if the name came back after the unlink, instead of writing into
  // that file.
  UniqueFd fd(::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd.Ok()) return {};
  // A failed close counts as a failed write.
  if (!WriteAll(fd.Get(), contenu) || !fd.Close()) {
    ::unlink(chemin.c_str());
    return {};
  }
  return chemin;
}

void SupprimerDossierTemporairePrive() {
  std::lock_guard<std::mutex> verrou(g_verrou);
  if (g_dossier.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(g_dossier, ec);
  g_dossier.clear();
}

}  // namespace rivax

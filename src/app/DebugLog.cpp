/*
 * Writes debug messages to numbered text files. Choisir picks a path and tries to create the file;
 * Ecrire then appends to that path, opening and closing it for each message. Ecrire does not
 * create files, so messages for a missing one are silently dropped.
 */
#include "app/DebugLog.h"

#include <cerrno>
#include <exception>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DataFolder.h"

namespace {
std::mutex g_verrouLog;
}  // namespace

std::string CDebugLog::Choisir(const std::string& dossier, int32_t niveau) {
  // Level -9 shares the names of level 0, such as LOGRIVAX0_1.TXT.
  const int32_t categorie = niveau == -9 ? 0 : niveau;
  std::string chemin;
  for (int32_t n = 1; n <= kNumeroMax; ++n) {
    char nom[64];
    std::snprintf(nom, sizeof nom, "LOGRIVAX%d_%d.TXT", categorie, n);
    chemin = rivax::JoinPath(dossier, nom);
    struct stat st {};
    // Stops at the first unused number. If all are taken, the last path is returned and its file
    // is appended to.
    if (lstat(rivax::FsPath(chemin).c_str(), &st) != 0) break;
  }
  // Never empties an existing file: creation fails when it is there.
  const int fd = open(rivax::FsPath(chemin).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) close(fd);
  return chemin;
}

void CDebugLog::Ecrire(const std::string& chemin, int categorie, std::string_view message) {
  if (chemin.empty()) return;
  if (message.size() > kLongueurMax) message = message.substr(0, kLongueurMax);
  std::string ligne;
  ligne.reserve(message.size() + 16);
  if (categorie == 13) {
    const std::time_t maintenant = std::time(nullptr);
    std::tm local {};
    localtime_r(&maintenant, &local);
    char heure[32];
    std::strftime(heure, sizeof heure, "%H:%M:%S   ", &local);
    ligne += heure;
  }
  ligne += message;
  ligne += "\r\n";

  std::lock_guard<std::mutex> verrou(g_verrouLog);
  const int fd = open(rivax::FsPath(chemin).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return;
  size_t fait = 0;
  // write may accept only part of the line, so the rest is sent again.
  while (fait < ligne.size()) {
    const ssize_t n = write(fd, ligne.data() + fait, ligne.size() - fait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    fait += static_cast<size_t>(n);
  }
  close(fd);
}

std::string TexteExceptionEnCours() {
  // Rethrows the current exception to learn its type, so call it only while one is being handled;
  // otherwise `throw` ends the program.
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "exception inconnue";
  }
}

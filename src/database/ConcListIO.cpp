// Reading and writing a base file: CConcList::Read and CConcList::Write.
//
// A read takes the whole file into memory under an exclusive lock and parses it from
// there, so no allocation can exceed the file's size. A write builds the file a piece
// at a time, writes each piece to a new file beside the old one and reads it back, syncs
// the new file and renames it over the old one: a failed or interrupted write leaves the
// old file as it was. A base file that is a symbolic link is written through it.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "app/Config.h"
#include "database/Archive.h"
#include "database/ConcList.h"
#include "database/PasswordPrompt.h"
#include "platform/Cp1252.h"
#include "platform/DataFolder.h"
#include "platform/FileIO.h"

namespace {

// The pieces a base file is written in: large enough for few system calls, small enough
// to stay in the processor's cache while written and read back.
constexpr size_t kTailleMorceau = size_t{1} << 20;

bool EstDossier(const std::string& dossier) {
  if (dossier.empty()) return false;
  struct stat st {};
  return ::stat(rivax::FsPath(dossier).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Once a file is read, its texts lie in the first `gardes` bytes of its buffer: the whole
// pages after them (and the byte that may end the last text) go back to the system. The
// buffer is still held, and its size kept, so no other part of the program sees a change.
void RendreApres(rivax::FileBytes& octets, size_t gardes) {
  if (gardes >= octets.Size()) return;
  const long page = ::sysconf(_SC_PAGESIZE);
  if (page <= 0) return;
  const auto taille = static_cast<uintptr_t>(page);
  const auto debut = reinterpret_cast<uintptr_t>(octets.Data());
  const uintptr_t premier = (debut + gardes + 1 + taille - 1) / taille * taille;
  const uintptr_t fin = (debut + octets.Size()) / taille * taille;
  if (fin > premier) ::madvise(reinterpret_cast<void*>(premier), fin - premier, MADV_DONTNEED);
}

}  // namespace

bool CConcList::Read(const std::string& dossier, const std::string& nom, bool demanderPassword) {
  g_config.Log(1, "CConcList::Read %s - %s", dossier.c_str(), nom.c_str());
  m_bChargee = 1;
  m_bPasswordRefuse = false;
  if (demanderPassword) m_bProtege = 0;
  if (!EstDossier(dossier)) return false;

  m_repertoire = dossier;
  const std::string chemin = dossier + (nom.empty() ? m_nomFichier : nom);
  g_config.Log(1, "lecture de la base %s", chemin.c_str());

  rivax::FileBytes contenu;
  bool enTete = false;
  {
    rivax::UniqueFd fd = rivax::OpenRegularFile(rivax::FsPath(chemin));
    if (!fd.Ok()) return false;
    // No other reader or writer of this program while the file is read.
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return false;
    if (m_bLoginsLotsSeuls) {
      const std::optional<bool> lu = LireTete(fd.Get());
      if (lu.has_value() && !*lu) return false;
      enTete = lu.has_value();
    }
    if (!enTete && !contenu.Read(fd.Get())) return false;
  }
  if (enTete) {
    // parsed from the file's head
  } else if (m_bLoginsLotsSeuls) {
    CArchive ar{std::string_view(contenu.Data(), contenu.Size())};
    Serialize(ar);
  } else {
    // The contests' texts borrow the file's bytes: the base keeps them, from before the
    // first contest is read, so a file that stops on an error leaves no text dangling.
    m_tamponsFichiers.liste.push_back(std::move(contenu));
    rivax::FileBytes& octets = m_tamponsFichiers.liste.back();
    CArchive ar{octets.Data(), octets.Size()};
    // The texts are gathered at the start of the bytes: the rest goes, whether the file was
    // read whole or stopped on an error.
    try {
      Serialize(ar);
    } catch (...) {
      RendreApres(octets, ar.TextesGardes());
      throw;
    }
    RendreApres(octets, ar.TextesGardes());
  }
  g_config.Log(1, "lecture de la base %s OK", chemin.c_str());

  if (demanderPassword && m_bProtege != 0) {
    IPasswordPrompt* prompt = GetPasswordPrompt();
    const std::string reponse = prompt ? prompt->DemanderPassword() : std::string();
    if (!VerifierPassword(reponse)) {
      // Nothing of the refused file stays; its protection stays so it is never written back.
      Clear();
      m_sites.clear();
      m_blocNotes.clear();
      m_bChargee = 0;
      m_bPasswordRefuse = true;
      if (prompt) prompt->SignalerPasswordIncorrect();
      return false;
    }
  }
  g_config.Log(1, "CConcList::Read FIN");
  return true;
}

// Logins and prizes head the file, before the contests that make most of its size: a
// prefix is read and parsed, four times longer each time the parse runs past its end, so
// an archive's contests are never read. The base is put back as it was before each new
// try. A parse that needs the whole file is left to the whole read (nothing).
std::optional<bool> CConcList::LireTete(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto taille = static_cast<size_t>(st.st_size);
  const CConcList avant = *this;
  std::string tete;
  for (size_t prefixe = kTailleMorceau; prefixe < taille; prefixe *= 4) {
    const size_t debut = tete.size();
    tete.resize(prefixe);
    size_t lus = debut;
    while (lus < prefixe) {
      const ssize_t r = ::pread(fd, tete.data() + lus, prefixe - lus, static_cast<off_t>(lus));
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return false;
      if (r == 0) break;
      lus += static_cast<size_t>(r);
    }
    if (lus < prefixe) break;  // the file shrank meanwhile: the whole read decides
    try {
      CArchive ar{std::string_view(tete.data(), tete.size())};
      Serialize(ar);
      return true;
    } catch (const CArchiveException& e) {
      if (e.m_cause != CArchiveException::endOfFile) throw;
      *this = avant;
    }
  }
  return std::nullopt;
}

bool CConcList::Write(const std::string& dossier, const std::string& nom, int32_t sections) {
  return Write(dossier, nom, sections, {});
}

bool CConcList::Write(const std::string& dossier, const std::string& nom, int32_t sections,
                      const std::function<void()>& avantRemplacement) {
  g_config.Log(10, "CConcList::Write %s - %s", dossier.c_str(), nom.c_str());
  if (!EstDossier(dossier)) {
    g_config.Log(10, "acc\xE8s au dossier impossible : %s", dossier.c_str());
    return false;
  }
  const std::string chemin = dossier + (nom.empty() ? m_nomFichier : nom);
  // A base whose password was refused holds none of its file: writing it would wipe the file.
  if (m_bChargee == 0 && m_bPasswordRefuse) {
    g_config.Log(10, "base non charg\xE9" "e (mot de passe refus\xE9), pas de sauvegarde : %s", chemin.c_str());
    return false;
  }
  g_config.Log(10, "sauvegarde de la base %s", chemin.c_str());

  auto impossible = [&] {
    g_config.Log(10, "cr\xE9" "ation du fichier impossible : %s", chemin.c_str());
    return false;
  };
  // A base that is a symbolic link (into a synced folder, onto another disk) is saved through
  // it: the new file is written beside the file the link leads to and renamed over that one,
  // so the link stays. A link that leads nowhere gets nothing: the base would land where it
  // is not looked for.
  std::string cheminFs;
  switch (rivax::FollowLinks(rivax::FsPath(chemin), cheminFs)) {
    case rivax::LinkEnd::Reached: break;
    case rivax::LinkEnd::Dangling:
      g_config.Log(10, "lien vers un fichier introuvable : %s -> %s", chemin.c_str(),
                   rivax::Utf8ToCp1252(cheminFs).c_str());
      return impossible();
    case rivax::LinkEnd::Loop: return impossible();
  }
  const std::string dossierFs = rivax::FolderOf(cheminFs);

  // The old file: it must be writable (a read-only base stays untouched), no read may
  // hold it, and the new file takes its permissions.
  // Anything but a regular file under the name (a folder, a FIFO) is never replaced.
  rivax::OpenFailure echec;
  rivax::UniqueFd ancien = rivax::OpenRegularFile(cheminFs, &echec);
  mode_t mode = 0600;
  if (ancien.Ok()) {
    struct stat st {};
    if (::fstat(ancien.Get(), &st) != 0) return impossible();
    // A file without any write permission is read-only even for a user the system lets through.
    if (::access(cheminFs.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0) return impossible();
    if (::flock(ancien.Get(), LOCK_EX | LOCK_NB) != 0) return impossible();
    mode = st.st_mode & 07777;
  } else if (echec.refusal != rivax::OpenRefusal::Missing) {
    return impossible();
  }

  std::string modele = cheminFs + ".nouveau-XXXXXX";
  rivax::UniqueFd nouveau(::mkostemp(modele.data(), O_CLOEXEC));
  if (!nouveau.Ok()) return impossible();
  rivax::TempFileGuard garde(modele);
  m_sections = sections;

  // The file is built, written and checked a piece at a time, so it is never whole in
  // memory: each piece is written, started towards the disk (the sync then has little left
  // to wait for), and read back through a second descriptor against the bytes meant, on a
  // thread of its own while the next piece is built. The new file replaces the old one only
  // when every byte read back is the one meant.
  auto ecritureImpossible = [&] {
    g_config.Log(10, "\xE9" "criture du fichier impossible : %s", chemin.c_str());
    return false;
  };
  auto relectureIncorrecte = [&] {
    g_config.Log(10, "relecture du fichier \xE9" "crit incorrecte : %s", chemin.c_str());
    return false;
  };
  if (::fchmod(nouveau.Get(), mode) != 0) return ecritureImpossible();
  rivax::UniqueFd verif(::open(modele.c_str(), O_RDONLY | O_CLOEXEC));
  if (!verif.Ok()) return relectureIncorrecte();
  {
    rivax::PieceWriter ecrivain(nouveau.Get(), verif.Get());
    CArchive ar([&ecrivain](std::string& morceau) { return ecrivain.Put(morceau); }, kTailleMorceau);
    Serialize(ar);
    const bool ecrit = ar.Flush();
    if (!(ecrivain.Finish() && ecrit)) return ecrivain.ReadBackFailed() ? relectureIncorrecte() : ecritureImpossible();
  }
  if (!(::fsync(nouveau.Get()) == 0 && nouveau.Close())) return ecritureImpossible();
  if (!rivax::ReadAtEnd(verif.Get())) return relectureIncorrecte();
  if (avantRemplacement) avantRemplacement();
  if (::rename(modele.c_str(), cheminFs.c_str()) != 0) {
    g_config.Log(10, "\xE9" "criture du fichier impossible : %s", chemin.c_str());
    return false;
  }
  garde.Keep();
  // The old file, unless a copy keeps it, goes with its last close: its space is given back
  // off the save's path, once no lock of this program is left on it.
  ::flock(ancien.Get(), LOCK_UN);
  rivax::CloseInBackground(ancien.Release());
  rivax::SyncFolder(dossierFs);
  g_config.Log(10, "sauvegarde de la base %s OK", chemin.c_str());
  return true;
}

/*
 * Backs up a base file by keeping rotating numbered copies and a numbered history series beside
 * it. FaireCopies does the work for both the direct and the worker entry points: it picks the
 * numbered target, copies, then decides from file sizes whether the history grows. Each copy is
 * made under a temporary name and renamed over its target, as a hard link or as bytes. One worker
 * at most runs at a time, held by a single static object, and SauvegarderCopies and
 * CopiesPourRestauration wait for it before touching the copies. Leftover temporary names are
 * recognised by their exact shape and removed separately.
 */
#include "database/Sauvegarde.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "app/Config.h"
#include "app/DebugLog.h"
#include "database/ConcList.h"
#include "platform/Cp1252.h"
#include "platform/DataFolder.h"
#include "platform/FileIO.h"

namespace rivax {
namespace {

bool Existe(const std::string& chemin) {
  struct stat st {};
  return ::stat(FsPath(chemin).c_str(), &st) == 0;
}

int LienSysteme(const char* source, const char* cible) {
  return ::linkat(AT_FDCWD, source, AT_FDCWD, cible, AT_SYMLINK_FOLLOW);
}

// Never null: RemplacerFonctionLien puts LienSysteme back when given nullptr, so LierFichier calls
// it without a test.
FonctionLien g_lien = &LienSysteme;

// The copies made on a worker (the start-up's). Joined by whoever touches the copies next,
// and at the latest when the program's statics go.
class CopiesEnFond {
 public:
  // Destroying a std::thread that is still joinable ends the program, hence the wait here.
  ~CopiesEnFond() { Attendre(); }
  // False when no thread could be started.
  bool Lancer(std::function<void()> travail) {
    // Done before the lock, because Attendre takes the same mutex, which is not recursive. It also
    // leaves m_fil free to be assigned: assigning over a joinable thread would end the program.
    Attendre();
    std::lock_guard<std::mutex> l(m_verrou);
    try {
      m_fil = std::thread(std::move(travail));
    } catch (const std::system_error&) {
      return false;
    }
    return true;
  }
  void Attendre() {
    std::lock_guard<std::mutex> l(m_verrou);
    // A thread cannot join itself, so a call made from the worker's own work skips the join.
    if (m_fil.joinable() && m_fil.get_id() != std::this_thread::get_id()) m_fil.join();
  }

 private:
  std::mutex m_verrou;
  std::thread m_fil;
};

CopiesEnFond& EnFond() {
  static CopiesEnFond copies;
  return copies;
}

// A copy by the chosen mode; `erreur` gets the system error of a failure.
bool Copier(const std::string& source, const std::string& cible, ModeCopie mode, int& erreur) {
  if (mode == ModeCopie::LienSiPossible) {
    bool lienImpossible = false;
    if (LierFichier(source, cible, erreur, lienImpossible)) return true;
    // Bytes are tried only when the link call failed. If the link was made but could not be
    // renamed over the target, the copy fails here.
    if (!lienImpossible) return false;
  }
  return CopierFichier(source, cible, &erreur);
}

}  // namespace

void RemplacerFonctionLien(FonctionLien lien) { g_lien = lien ? lien : &LienSysteme; }

bool LierFichier(const std::string& source, const std::string& cible, int& erreur, bool& lienImpossible) {
  const std::string src = FsPath(source);
  const std::string dst = FsPath(cible);
  lienImpossible = false;
  // A free name beside the target: a link cannot take the place of an existing name.
  static std::atomic<unsigned> compteur{0};
  std::string temp;
  for (int essai = 0;; ++essai) {
    char suffixe[48];
    // The pid keeps processes apart and the counter keeps calls apart, so two copies of one target
    // do not share a temporary name.
    std::snprintf(suffixe, sizeof suffixe, ".lien-%ld-%u", static_cast<long>(::getpid()), compteur++);
    temp = dst + suffixe;
    if (g_lien(src.c_str(), temp.c_str()) == 0) break;
    // A name already taken leads to a try with the next number, up to 101 tries in all; any other
    // error ends the loop at once.
    if (errno != EEXIST || essai == 100) {
      erreur = errno ? errno : EIO;
      lienImpossible = true;
      return false;
    }
  }
  // The copy replaced, held open so that giving its space back happens off this path.
  UniqueFd remplacee(::open(dst.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (std::rename(temp.c_str(), dst.c_str()) != 0) {
    erreur = errno ? errno : EIO;
    ::unlink(temp.c_str());
    return false;
  }
  CloseInBackground(remplacee.Release());
  SyncFolderOf(dst);
  erreur = 0;
  return true;
}

std::string NomCopieNumerotee(const std::string& dossier, const std::string& nom, int32_t n) {
  char numero[16];
  // Two digits are a minimum: copy 7 ends in "07" but copy 100 in "100", which SupprimerRestes
  // allows for.
  std::snprintf(numero, sizeof numero, "%02d", n);
  return dossier + nom + numero;
}

std::string NomCopieHisto(const std::string& dossier, const std::string& nom, int32_t n) {
  std::string racine = nom;
  if (racine.size() > 3 && (racine.compare(racine.size() - 3, 3, ".DB") == 0 ||
                            racine.compare(racine.size() - 3, 3, ".db") == 0))
    racine.resize(racine.size() - 3);
  char numero[16];
  std::snprintf(numero, sizeof numero, "%04d", n);
  return dossier + "histo/" + racine + ".SVG" + numero;
}

bool DateFichier(const std::string& chemin, int64_t& nanosecondes) {
  struct stat st {};
  if (::stat(FsPath(chemin).c_str(), &st) != 0) return false;
  // Widened to 64 bits before the multiplication, so that the seconds in nanoseconds do not
  // overflow a narrower type.
  nanosecondes = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

int64_t TailleFichier(const std::string& chemin) {
  struct stat st {};
  if (::stat(FsPath(chemin).c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool CopierFichier(const std::string& source, const std::string& cible, int* erreur) {
  return CopierFichierFs(FsPath(source), FsPath(cible), erreur);
}

// Each failing step breaks out of the one-pass loop to the common end, which closes what is still
// open and removes the temporary file. The target changes only at the rename, after the contents,
// mode and dates are set and synced.
bool CopierFichierFs(const std::string& src, const std::string& dst, int* erreur) {
  int err = 0;
  std::string temp = dst + ".XXXXXX";
  int in = -1, out = -1;
  bool ok = false;
  struct stat st {};
  do {
    in = OpenRegularFile(src).Release();
    if (in < 0 || ::fstat(in, &st) != 0) break;
    out = ::mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0) {
      // No file was created, so the empty name tells the clean-up that there is nothing to remove.
      temp.clear();
      break;
    }
    // Inside the kernel when the file system allows it, else through a buffer.
    bool lu = true;
    off_t copie = 0;
    while (copie < st.st_size) {
      // Null offsets make the call advance both descriptors' own positions, so each turn goes on
      // where the last one stopped.
      const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(st.st_size - copie), 0);
      if (n <= 0) break;
      copie += n;
    }
    if (copie != 0 && copie != st.st_size) lu = false;  // stopped half-way: no second pass over it
    char buffer[1 << 16];
    // Runs only when the kernel copied nothing, so both descriptors are still at their start; it
    // reads to the end of the file.
    for (; lu && copie == 0;) {
      const ssize_t n = ::read(in, buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        lu = false;
        break;
      }
      if (!WriteAll(out, buffer, static_cast<size_t>(n))) {
        lu = false;
        break;
      }
    }
    if (!lu) break;
    const struct timespec dates[2] = {st.st_atim, st.st_mtim};
    // The dates are set after the last write, which would otherwise move the modification time,
    // and the sync comes before the rename so that the target's name does not reach unwritten
    // contents.
    if (::fchmod(out, st.st_mode & 0777) != 0 || ::futimens(out, dates) != 0 || ::fsync(out) != 0) break;
    const int fd = out;
    // Cleared before the close, so that the clean-up does not close the same descriptor twice if
    // this close fails.
    out = -1;
    if (::close(fd) != 0) break;
    if (std::rename(temp.c_str(), dst.c_str()) != 0) break;
    temp.clear();
    SyncFolderOf(dst);
    ok = true;
  } while (false);
  // Taken before the closes and the unlink below, which could change errno.
  if (!ok) err = errno ? errno : EIO;
  if (in >= 0) ::close(in);
  if (out >= 0) ::close(out);
  if (!temp.empty()) ::unlink(temp.c_str());
  if (erreur) *erreur = ok ? 0 : err;
  return ok;
}

int32_t ChoisirCopieNumerotee(const std::string& dossier, const std::string& nom, int32_t nbSvg) {
  int32_t choisie = 0;
  int64_t plusAncienne = 0;
  for (int32_t n = 1; n <= nbSvg; ++n) {
    int64_t date = 0;
    if (!DateFichier(NomCopieNumerotee(dossier, nom, n), date)) return n;
    // Strictly older, so the lowest number wins a tie: with dates 50, 20, 20 for copies 1 to 3,
    // copy 2 is chosen.
    if (choisie == 0 || date < plusAncienne) {
      choisie = n;
      plusAncienne = date;
    }
  }
  return choisie;
}

std::vector<CopieNumerotee> CopiesPourRestauration(const std::string& dossier, const std::string& nom) {
  AttendreCopiesEnFond();
  std::vector<CopieNumerotee> copies;
  for (int32_t n = 1; n <= 99; ++n) {
    CopieNumerotee c;
    c.numero = n;
    const std::string chemin = NomCopieNumerotee(dossier, nom, n);
    if (!DateFichier(chemin, c.date)) continue;
    c.taille = TailleFichier(chemin);
    copies.push_back(c);
  }
  // Newest first, the lowest number first among equal times; then one copy per time.
  std::stable_sort(copies.begin(), copies.end(),
                   [](const CopieNumerotee& a, const CopieNumerotee& b) { return a.date > b.date; });
  // After the sort equal times are neighbours, so comparing with the last one kept is enough:
  // copies 3 and 5 at time 70 and copy 1 at 40 give 3, then 1.
  std::vector<CopieNumerotee> offertes;
  for (const auto& c : copies)
    if (offertes.empty() || offertes.back().date != c.date) offertes.push_back(c);
  return offertes;
}

namespace {

bool FaireCopies(const std::string& dossier, const std::string& nom, int32_t nbSvg, int32_t seuilKo, ModeCopie mode) {
  const std::string base = dossier + nom;
  const int64_t taille = TailleFichier(base);
  if (taille < 0) return true;  // nothing to copy yet
  if (taille < kTailleMinCopie) return true;

  bool resultat = true;
  const int32_t cible = ChoisirCopieNumerotee(dossier, nom, nbSvg);
  int erreur = 0;
  if (!Copier(base, NomCopieNumerotee(dossier, nom, cible), mode, erreur)) {
    // The base went away between the size check and the copy: the same case as no base at all, not
    // a failure.
    if (erreur == ENOENT && !Existe(base)) return true;
    g_config.Log(1, "erreur CopyFile : %u", static_cast<unsigned>(erreur));
    resultat = false;
  }

  const std::string histo = dossier + "histo";
  if (!Existe(histo)) {
    // A new history folder gets its first copy whatever the threshold says.
    if (::mkdir(FsPath(histo).c_str(), 0700) == 0) Copier(base, NomCopieHisto(dossier, nom, 1), mode, erreur);
    return resultat;
  }
  int64_t derniereTaille = 0;
  int32_t suivant = 0;
  // Goes through all numbers without stopping at a gap, so the highest one counts: with 1, 2 and 5
  // present, the size compared is that of 5 and the next number is 6.
  for (int32_t n = 1; n <= kNumeroHistoMax + 1; ++n) {
    const int64_t t = TailleFichier(NomCopieHisto(dossier, nom, n));
    if (t >= 0) {
      derniereTaille = t;
      suivant = n + 1;
    }
  }
  const int64_t ecart = taille > derniereTaille ? taille - derniereTaille : derniereTaille - taille;
  // A threshold of zero or less stops the history here. With 100, the size must differ by more
  // than 102,400 bytes, up or down; in an empty folder the base's whole size is the difference.
  if (seuilKo > 0 && ecart > static_cast<int64_t>(seuilKo) * 1024) {
    if (suivant == 0) suivant = 1;
    // With copy 998 present the next number would be 999: the whole series is removed and starts
    // again at 1.
    if (suivant > kNumeroHistoMax) {
      for (int32_t n = 1; n <= kNumeroHistoMax + 1; ++n) ::unlink(FsPath(NomCopieHisto(dossier, nom, n)).c_str());
      suivant = 1;
    }
    Copier(base, NomCopieHisto(dossier, nom, suivant), mode, erreur);
  }
  return resultat;
}

}  // namespace

bool SauvegarderCopies(const std::string& dossier, const std::string& nom, int32_t nbSvg, int32_t seuilKo,
                       ModeCopie mode) {
  if (nbSvg <= 0 || dossier.empty()) return false;
  AttendreCopiesEnFond();
  return FaireCopies(dossier, nom, nbSvg, seuilKo, mode);
}

bool SauvegarderCopiesEnFond(const std::string& dossier, const std::string& nom, int32_t nbSvg, int32_t seuilKo,
                             std::function<void(bool)> fin, std::function<void()> avant) {
  if (nbSvg <= 0 || dossier.empty()) return false;
  // Everything is captured by value, since the work can outlive this call and its arguments.
  auto travail = [dossier, nom, nbSvg, seuilKo, fin = std::move(fin), avant = std::move(avant)] {
    // Nothing thrown here may leave the worker: it would end the program.
    bool ok = false;
    try {
      if (avant) avant();
      ok = FaireCopies(dossier, nom, nbSvg, seuilKo, ModeCopie::Octets);
    } catch (...) {
      ok = false;
      try {
        g_config.Log(1, "exception copie de sauvegarde : %s", TexteExceptionEnCours().c_str());
      } catch (...) {
      }
    }
    try {
      // Called after a failure too, with false, so the caller hears of the end in both cases.
      if (fin) fin(ok);
    } catch (...) {
      try {
        g_config.Log(1, "exception fin copie de sauvegarde : %s", TexteExceptionEnCours().c_str());
      } catch (...) {
      }
    }
  };
  // A system short of threads makes the copies here instead.
  if (!EnFond().Lancer(travail)) travail();
  return true;
}

void AttendreCopiesEnFond() { EnFond().Attendre(); }

namespace {

bool Chiffres(const std::string& s, size_t debut, size_t n) {
  if (s.size() < debut + n) return false;
  for (size_t i = debut; i < debut + n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// What a copy stopped before its rename leaves after the name of its target `cible`: the file
// it was writing, "." and mkstemp's six letters or digits, or the link it was making,
// ".lien-" pid "-" number.
bool ResteDeCopie(const std::string& suite) {
  if (suite.size() == 7 && suite[0] == '.') {
    for (size_t i = 1; i < 7; ++i)
      if (!std::isalnum(static_cast<unsigned char>(suite[i]))) return false;
    return true;
  }
  const std::string lien = ".lien-";
  if (suite.compare(0, lien.size(), lien) != 0) return false;
  const size_t tiret = suite.find('-', lien.size());
  // Both numbers must have at least one digit, as Chiffres accepts a length of zero. In
  // ".lien-4242-7" the second dash is at 10, leaving "4242" and "7".
  if (tiret == std::string::npos || tiret == lien.size() || tiret + 1 == suite.size()) return false;
  return Chiffres(suite, lien.size(), tiret - lien.size()) && Chiffres(suite, tiret + 1, suite.size() - tiret - 1);
}

// Removes from `dossier` the leftovers of copies whose target is `prefixe` followed by
// `chiffres` digits (or three, from copy 100 on when `chiffres` is 2).
void SupprimerRestes(const std::string& dossier, const std::string& prefixe, size_t chiffres) {
  // Names are gathered first and removed after the walk, so the folder does not change while it is
  // being read.
  std::vector<std::string> restes;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(FsPath(dossier), ec)) {
    const std::string nom = e.path().filename().string();
    if (nom.compare(0, prefixe.size(), prefixe) != 0 || !e.is_regular_file(ec)) continue;
    for (size_t n = chiffres; n <= std::max<size_t>(chiffres, 3); ++n) {
      // "Rivax.DB07.aB3xYz" matches with two digits and the rest ".aB3xYz"; the finished copy
      // "Rivax.DB07" leaves an empty rest and stays.
      if (Chiffres(nom, prefixe.size(), n) && ResteDeCopie(nom.substr(prefixe.size() + n))) {
        restes.push_back(nom);
        break;
      }
    }
  }
  for (const std::string& nom : restes)
    if (::unlink((FsPath(dossier) + nom).c_str()) == 0)
      g_config.Log(1, "fichier d'une copie de sauvegarde interrompue supprim\xE9 : %s%s", dossier.c_str(),
                   Utf8ToCp1252(nom).c_str());
}

}  // namespace

void SupprimerCopiesInterrompues(const std::string& dossier, const std::string& nom) {
  if (dossier.empty()) return;
  SupprimerRestes(dossier, FsPath(nom), 2);
  const std::string histo = NomCopieHisto(dossier, nom, 1);
  const size_t barre = histo.find_last_of('/');
  // "histo/Rivax.SVG0001" gives the prefix "Rivax.SVG", so the naming rule stays in NomCopieHisto
  // alone.
  const std::string racine = histo.substr(barre + 1, histo.size() - barre - 1 - 4);  // less the four digits
  SupprimerRestes(histo.substr(0, barre + 1), FsPath(racine), 4);
}

bool SauvegarderAvantRemplacement(const CConcList& base, const std::string& dossierEcrit, int32_t seuilKo) {
  if (base.m_nbSvg == 0 || base.m_repertoire.empty()) return false;
  // Only the file the save replaces may be taken as a link: any other stays in use.
  const ModeCopie mode = base.m_repertoire == dossierEcrit ? ModeCopie::LienSiPossible : ModeCopie::Octets;
  return SauvegarderCopies(base.m_repertoire, base.m_nomFichier, base.m_nbSvg, seuilKo, mode);
}

void TailleAffichee(int64_t octets, double& valeur, const char*& unite) {
  // The limit is 1000 ko, not 1 Mo: 1,024,000 bytes show as 1000.00 ko, and one byte more as about
  // 0.98 Mo.
  if (octets > 1024000) {
    valeur = static_cast<double>(octets) / 1048576.0;
    unite = "Mo";
  } else {
    valeur = static_cast<double>(octets) / 1024.0;
    unite = "ko";
  }
}

}  // namespace rivax

// An empty name stands for the base's own file. The copies are made by their bytes, the default
// mode, as no rename over the base is implied here.
bool CConcList::Sauvegarder(const std::string& nom, int32_t seuilKo) {
  if (m_nbSvg == 0 || m_repertoire.empty()) return false;
  return rivax::SauvegarderCopies(m_repertoire, nom.empty() ? m_nomFichier : nom, m_nbSvg, seuilKo);
}

/*
 * Reads, saves, restores and recovers contest bases on disk. LireBase turns a read into an outcome
 * and, on failure, may set m_bLectureEchouee, which OnSvg tests before replacing the file.
 * RestaurerSvg tries the numbered copies through LireBase and hands the accepted one to
 * RemplacerContenuBase. AdopterSauvegardeInterrompue works on files alone and has to run before
 * the base is read, since it may rename another file over it. Names kept in cp1252 go through
 * rivax::FsPath before a system call, while variables ending in Fs are already in the file
 * system's form.
 */
#include "database/SauvegardeBase.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <vector>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "database/Archive.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "database/FichierBase.h"
#include "database/Sauvegarde.h"
#include "platform/Cp1252.h"
#include "platform/DataFolder.h"
#include "platform/FileIO.h"

const char* const CSauvegardeBase::kAdresseSupport = "support@rivax.fr";

namespace {

const char* const kSuffixeTemp = "_temp";

// access follows symbolic links, so a link leading nowhere answers false. F_OK asks only for
// existence, not for the right to read.
bool Existe(const std::string& chemin) { return ::access(rivax::FsPath(chemin).c_str(), F_OK) == 0; }

std::string DateCopie(int64_t nanosecondes) {
  // The division drops the fraction of a second: 1700000000999999999 gives 1700000000.
  const time_t t = static_cast<time_t>(nanosecondes / 1000000000);
  std::tm tm{};
  localtime_r(&t, &tm);
  char texte[64];
  // Local time, day first, as in "05.03.2024 à 18:07": 18 bytes in cp1252, well within the 64 of
  // the buffer.
  std::strftime(texte, sizeof texte, "%d.%m.%Y \xE0 %H:%M", &tm);
  return texte;
}

// A base name that is a symbolic link leading to nothing (the disk it led to unplugged, the
// synced folder moved): said as such, never taken for a base not made yet.
bool LienBrise(const std::string& chemin, rivax::OpenFailure& echec) {
  std::string cible;
  if (rivax::FollowLinks(rivax::FsPath(chemin), cible) != rivax::LinkEnd::Dangling) return false;
  // The target goes back to cp1252 because it ends up in the program's messages and logs.
  echec = rivax::OpenFailure{rivax::OpenRefusal::BrokenLink, ENOENT, rivax::Utf8ToCp1252(cible)};
  return true;
}

}  // namespace

// Read answers only true or false or throws, so the reason for a failure is worked out afterwards.
// The order of the tests matters: password first, then whether the file can be opened, then
// whether it exists.
LectureBase LireBase(CConcList& base, const std::string& dossier, const std::string& nom, bool demanderPassword,
                     rivax::OpenFailure* pourquoi) {
  if (pourquoi) *pourquoi = rivax::OpenFailure{};
  try {
    if (base.Read(dossier, nom, demanderPassword)) return LectureBase::Ok;
    // A refused password returns before the file is probed and does not set m_bLectureEchouee
    // here.
    if (base.m_bPasswordRefuse) return LectureBase::Refusee;
    // A file that is there but could not be opened or locked must not be saved over blindly.
    const std::string chemin = dossier + (nom.empty() ? base.m_nomFichier : nom);
    rivax::OpenFailure echec;
    // Opened only to learn the reason of the failure through echec; the descriptor returned is not
    // kept.
    rivax::OpenRegularFile(rivax::FsPath(chemin), &echec);
    // A link leading nowhere first shows up as a missing file; LienBrise then rewrites echec as
    // BrokenLink, with the target's name, before the test below.
    if (echec.refusal == rivax::OpenRefusal::Missing) LienBrise(chemin, echec);
    if (echec.Unreadable()) {
      g_config.Log(1, "base %s illisible : %s", chemin.c_str(), rivax::DescribeOpenFailure(echec).c_str());
      base.m_bLectureEchouee = true;
      if (pourquoi) *pourquoi = echec;
      return LectureBase::Inaccessible;
    }
    // The file exists and can be opened, yet Read gave nothing, for instance because another
    // reader holds it. The outcome is still Absente, but the mark makes OnSvg ask before replacing
    // that file.
    if (Existe(chemin)) base.m_bLectureEchouee = true;
    return LectureBase::Absente;
  } catch (const std::exception& e) {
    g_config.Log(1, "exception lecture base %s", e.what());
    // The base may hold the part read before the error, so it is marked as incomplete.
    base.m_bLectureEchouee = true;
    return LectureBase::Illisible;
  }
}

bool LireBaseAnnexe(CConcList& base, const std::string& dossier, const std::string& nom) {
  // Kept aside because the reset below assigns a fresh CConcList, which would lose the mode the
  // caller had set.
  const bool loginsLotsSeuls = base.GetLoginsLotsSeuls();
  bool lue = false;
  try {
    lue = base.Read(dossier, nom, false);
  } catch (const std::exception& e) {
    g_config.Log(1, "base %s illisible : %s", nom.c_str(), e.what());
  }
  if (!lue) {
    // What a damaged file gave before its error stays out of the figures.
    base = CConcList();
    base.SetLoginsLotsSeuls(loginsLotsSeuls);
  }
  return lue;
}

// f runs while the file is locked and mapped. A std::exception thrown by f itself ends the walk
// and gives false, just as damage in the file does.
bool ParcourirConcoursBase(const std::string& dossier, const std::string& nom,
                           const std::function<void(const CConcours&)>& f) {
  rivax::UniqueFd fd = rivax::OpenRegularFile(rivax::FsPath(dossier + nom));
  if (!fd.Ok()) return false;
  // As for a whole read: no writer of this program while the file is walked.
  if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return false;
  struct stat st {};
  // The size is taken from the open descriptor, once the lock is held. An empty file has to be
  // turned away here since mmap refuses a length of zero, and the test also keeps a negative size
  // from reaching the cast below.
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
  const auto taille = static_cast<size_t>(st.st_size);
  void* p = ::mmap(nullptr, taille, PROT_READ, MAP_PRIVATE, fd.Get(), 0);
  if (p == MAP_FAILED) return false;
  ::madvise(p, taille, MADV_SEQUENTIAL);
  bool lu = true;
  try {
    // The archive reads straight from the mapping through a view, so it lives inside the try block
    // and is gone before munmap.
    CArchive ar{std::string_view(static_cast<const char*>(p), taille)};
    FichierBase::ParcourirConcours(ar, f);
  } catch (const std::exception& e) {
    g_config.Log(1, "base %s illisible : %s", nom.c_str(), e.what());
    lu = false;
  }
  ::munmap(p, taille);
  return lu;
}

// Whatever must survive is copied out of base before the move assignment overwrites it, then put
// back. With sites A and B in base and B and C in lue, the result holds A from base, and B and C
// from lue.
void RemplacerContenuBase(CConcList& base, CConcList&& lue) {
  std::vector<CDonneesSite> sites;
  // The walk relies on a position kept inside base, and an empty name ends it.
  for (std::string nom = base.GetPremierSite(); !nom.empty(); nom = base.GetSiteSuivant())
    if (!lue.ExistsSite(nom)) sites.push_back(base.GetSite(nom));
  // OnSvg builds the path it writes from m_nomFichier, so taking the name held by lue could send
  // the next save to another file.
  const std::string nomFichier = base.m_nomFichier;
  const std::string repertoire = base.m_repertoire;
  const int32_t nbSvg = base.m_nbSvg;
  // The series of launches under way goes on over the new content.
  const std::vector<CCleConcours> lances = base.GetLances();
  base = std::move(lue);
  base.m_nomFichier = nomFichier;
  base.m_repertoire = repertoire;
  base.m_nbSvg = nbSvg;
  // Drops the launches that came with lue, so that only those of base are added back.
  base.ClearLances();
  for (const CCleConcours& cle : lances) base.AddLance(cle);
  // The new content was read whole, so the next save need not ask for a confirmation on account of
  // the old one.
  base.m_bLectureEchouee = false;
  for (auto& site : sites) base.SetSite(site);
}

// The refusals come first and touch no file. After them, Write does the replacement and calls back
// for the copies; the messages wait until it has returned.
bool CSauvegardeBase::OnSvg(CConcList& base) {
  m_config.Log(10, "   OnSvg - 1");
  const std::string titre = AppTexts().m_titre2;
  const std::string dossier = m_config.m_repSvg;
  const std::string nom = base.m_nomFichier;
  const std::string cheminBase = dossier + nom;
  // The literals are cut after \xE9 when the next letter is also a hexadecimal digit, like the d
  // of "der": the escape would otherwise swallow it.
  const std::string erreurBase =
      "Impossible d'acc\xE9" "der \xE0 la base de concours !\n\nVeuillez v\xE9rifier que le r\xE9pertoire sp\xE9" "cifi\xE9\n"
      "dans les options est valide :\n\n" + dossier + "\n\net que le fichier Rivax.DB n'est pas en lecture seule";

  // Tested before the question below, so that nobody is asked to confirm a save that cannot take
  // place.
  if (rivax::OpenFailure lien; LienBrise(cheminBase, lien)) {
    m_config.Log(10, "   OnSvg - base non enregistr\xE9" "e : lien vers %s introuvable", lien.linkTarget.c_str());
    m_demandes.Message(titre,
                       "Impossible d'enregistrer la base de concours : le fichier " + cheminBase +
                           " est un lien vers " + lien.linkTarget +
                           ", qui est introuvable.\n\nRebranchez le disque ou remettez en place le dossier o\xF9 "
                           "se trouve la base (ou corrigez le lien), puis enregistrez \xE0 nouveau.",
                       IconeMessage::Attention);
    return false;
  }
  if (base.m_bLectureEchouee) {
    const std::string question =
        "La base de concours n'a pas pu \xEAtre lue enti\xE8rement : l'enregistrer maintenant remplacerait le fichier " +
        cheminBase + " par ce qui a pu en \xEAtre lu.\n\nVoulez-vous vraiment enregistrer la base ?";
    if (!m_demandes.Question(titre, question, true)) {
      m_config.Log(10, "   OnSvg - base non enregistr\xE9" "e (lecture incompl\xE8te)");
      return false;
    }
  }

  // The base is written beside its file, synced and read back whole; the copies of the file
  // as it stands are made just before the new file replaces it.
  bool copieOk = true;
  // copieOk starts true so that a Write failing before it reaches the callback reports only the
  // base, not a copy that was never tried.
  const bool ecrite =
      base.Write(dossier, nom, SVG_TOUT, [&] {
        // The callback returns nothing, so a failed copy does not tell Write to stop: the failure
        // is remembered here and shown afterwards, even when the base itself was saved.
        copieOk = rivax::SauvegarderAvantRemplacement(base, dossier, m_config.m_svgincompress);
        m_config.Log(10, "   OnSvg - 2");
      });
  m_config.Log(10, "   OnSvg - 3");
  if (!copieOk) {
    m_demandes.Message(titre,
                       "L'enregistrement de la copie de sauvegarde a \xE9" "chou\xE9 !\n\nVeuillez v\xE9rifier que le "
                       "r\xE9pertoire sp\xE9" "cifi\xE9 dans les\noptions est valide :\n\n" +
                           dossier + "\n\net qu'aucun fichier Rivax.DBxx n'est en lecture seule",
                       IconeMessage::Information);
  }
  if (!ecrite) {
    m_demandes.Message(titre, erreurBase, IconeMessage::Attention);
    return false;
  }
  // File and memory now agree, so later saves go without the question. After a failed write the
  // mark stays as it was.
  base.m_bLectureEchouee = false;
  return true;
}

// Only the base in memory changes here; its file on disk stays as it is until a save.
bool CSauvegardeBase::RestaurerSvg(CConcList& base) {
  const std::string titre = AppTexts().m_titre2;
  const std::string dossier = m_config.m_repSvg;
  const std::string nom = base.m_nomFichier;
  for (const rivax::CopieNumerotee& copie : rivax::CopiesPourRestauration(dossier, nom)) {
    char numero[16];
    // At least two digits: copy 3 of Rivax.DB is read from Rivax.DB03, copy 12 from Rivax.DB12.
    std::snprintf(numero, sizeof numero, "%02d", static_cast<int>(copie.numero));
    // A new list on each turn, because LireBase adds to what its base holds: a copy passed over
    // must leave nothing in the next one.
    CConcList lue;
    lue.m_nomFichier = nom;
    // A copy is passed over without a message when it does not read whole or holds 10 contests or
    // fewer; 11 is the smallest count offered.
    if (LireBase(lue, dossier, nom + numero, true) != LectureBase::Ok || lue.GetNbConcours() <= 10) continue;

    double taille = 0;
    const char* unite = "";
    rivax::TailleAffichee(copie.taille, taille, unite);
    char mesure[64];
    std::snprintf(mesure, sizeof mesure, "%.2f %s (%d concours)", taille, unite, static_cast<int>(lue.GetNbConcours()));
    const std::string texte = "Rivax a trouv\xE9 la copie de sauvegarde suivante :\n    nom : " + nom + numero +
                              "\n    date : " + DateCopie(copie.date) + "\n    taille : " + mesure +
                              "\n\nAppuyez sur le bouton 'OK' pour que Rivax remplace la base actuelle par ce fichier ou "
                              "sur 'SUIVANT' pour rechercher une autre copie de sauvegarde.";
    const FinMessageDlg fin = m_demandes.MessageDlg(texte, "", "", "Suivant", 3);
    // Action is the answer of the third button, "Suivant": this copy is dropped and the next one
    // is tried.
    if (fin == FinMessageDlg::Action) continue;
    if (fin == FinMessageDlg::Annule) {
      m_demandes.Message(titre, "Op\xE9ration annul\xE9" "e", IconeMessage::Information);
      return false;
    }
    // The copy read and counted above becomes the base; it is not read a second time.
    RemplacerContenuBase(base, std::move(lue));
    m_config.Log(1, "base restaur\xE9" "e depuis %s", (dossier + nom + numero).c_str());
    m_demandes.MessageDlg(
        "La base a \xE9t\xE9 restaur\xE9" "e avec succ\xE8s : vous pouvez reprendre une utilisation normale de Rivax et "
        "sauvegarder en quittant.",
        "", "", "", 1);
    return true;
  }
  // Reached when the list runs out, whether the copies were unusable or the user passed over them.
  m_demandes.MessageDlg(
      "Aucune copie de sauvegarde n'est utilisable mais il reste d'autres solutions. QUITTEZ Rivax SANS SAUVEGARDER et "
      "envoyez-moi un mail en cliquant sur le lien ci-dessous avec le fichier Rivax.DB en pi\xE8" "ce jointe.",
      "cliquez ici pour envoyer un mail ...",
      std::string("mailto:") + kAdresseSupport + "?subject=base d\xE9" "fectueuse", "", 1);
  return false;
}

bool CSauvegardeBase::AdopterSauvegardeInterrompue(const std::string& dossier, const std::string& nom) {
  // What a finished save puts in place is the base file, or the file it leads to when it is
  // a symbolic link (the link stays). A link that leads nowhere gets nothing.
  std::string cibleFs;
  if (rivax::FollowLinks(rivax::FsPath(dossier + nom), cibleFs) != rivax::LinkEnd::Reached) {
    g_config.Log(10, "base %s%s : lien vers un fichier introuvable", dossier.c_str(), nom.c_str());
    return false;
  }
  // A rename changes the folder of the target, which may differ from the link's own, so this is
  // the folder to sync.
  const std::string dossierCibleFs = rivax::FolderOf(cibleFs);
  bool adopte = false;
  const std::string temp = dossier + nom + kSuffixeTemp;
  g_config.Log(10, "verif existence fichier : %s", temp.c_str());
  if (Existe(temp)) {
    g_config.Log(10, "fichier trouv\xE9");
    CConcList verif;
    // verif serves only to prove that the file reads whole; its content is thrown away. With any
    // outcome but Ok the file is renamed, not deleted.
    if (LireBase(verif, dossier, nom + kSuffixeTemp, false) != LectureBase::Ok) {
      const std::string aCote = temp + ".illisible";
      std::rename(rivax::FsPath(temp).c_str(), rivax::FsPath(aCote).c_str());
      g_config.Log(10, "fichier incomplet mis de c\xF4t\xE9 : %s", aCote.c_str());
    } else if (std::rename(rivax::FsPath(temp).c_str(), cibleFs.c_str()) != 0) {
      // The base file is replaced in one step; it is never deleted first.
      g_config.Log(10, "fichier non renomm\xE9 : %s", temp.c_str());
    } else {
      // Syncing the folder is what makes the rename itself last through a power cut.
      rivax::SyncFolder(dossierCibleFs);
      g_config.Log(10, "base supprim\xE9" "e");
      g_config.Log(10, "fichier renomm\xE9");
      // From here on the base is settled, and the loop at the end removes the .nouveau- files
      // without reading them.
      adopte = true;
    }
  }

  // New files of a write stopped before its rename ("<name>.nouveau-XXXXXX"), beside the file
  // the write was to replace (the base file, or the file its link leads to): the newest that
  // reads whole finishes that save; the others are half-written and go.
  struct Candidat {
    std::string dossier;  // cp1252, with its separator
    std::string nom;      // cp1252
    int64_t date = 0;
  };
  std::vector<std::pair<std::string, std::string>> lieux{{dossier, nom}};
  // When the two paths are equal there is a single place to search, and adding it again would list
  // its files twice.
  if (cibleFs != rivax::FsPath(dossier + nom)) {
    // "/mnt/d/Rivax.DB" splits into "/mnt/d/" and "Rivax.DB". Without a slash, npos + 1 wraps to
    // 0: the folder is empty and the name is the whole path.
    const size_t slash = cibleFs.find_last_of('/');
    const std::string dossierCible = rivax::Utf8ToCp1252(cibleFs.substr(0, slash + 1));
    const std::string nomCible = rivax::Utf8ToCp1252(cibleFs.substr(slash + 1));
    // Only a name the program's texts can hold is read back and renamed.
    if (rivax::FsPath(dossierCible + nomCible) == cibleFs) lieux.emplace_back(dossierCible, nomCible);
  }
  std::vector<Candidat> candidats;
  for (const auto& [dossierLieu, nomLieu] : lieux) {
    const std::string prefixe = rivax::FsPath(nomLieu + ".nouveau-");
    std::error_code ec;
    // An empty folder name means the current directory, which the iterator needs spelled out.
    const std::string dossierFs = dossierLieu.empty() ? std::string(".") : rivax::FsPath(dossierLieu);
    // With ec given, a folder that cannot be opened yields an empty walk instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(dossierFs, ec)) {
      const std::string fichier = e.path().filename().string();
      // rfind with position 0 can match only at the start, so this keeps the names beginning with
      // the prefix.
      if (fichier.rfind(prefixe, 0) != 0 || !e.is_regular_file(ec)) continue;
      Candidat c;
      c.dossier = dossierLieu;
      c.nom = rivax::Utf8ToCp1252(fichier);
      rivax::DateFichier(c.dossier + c.nom, c.date);
      candidats.push_back(std::move(c));
    }
  }
  // Sorted across both places together, newest first. Renaming and deleting start only after the
  // folders have been walked, so the walk never meets its own changes.
  std::sort(candidats.begin(), candidats.end(), [](const Candidat& a, const Candidat& b) { return a.date > b.date; });
  for (const Candidat& c : candidats) {
    const std::string chemin = c.dossier + c.nom;
    CConcList verif;
    // With files dated 30 (damaged), 20 (whole) and 10, the first is removed, the second becomes
    // the base, and the third is removed unread because adopte is then true.
    if (!adopte && LireBase(verif, c.dossier, c.nom, false) == LectureBase::Ok &&
        std::rename(rivax::FsPath(chemin).c_str(), cibleFs.c_str()) == 0) {
      rivax::SyncFolder(dossierCibleFs);
      g_config.Log(1, "enregistrement interrompu termin\xE9 : %s", chemin.c_str());
      adopte = true;
      // The file now bears the base's name, so the removal below is skipped.
      continue;
    }
    ::unlink(rivax::FsPath(chemin).c_str());
    g_config.Log(1, "fichier d'un enregistrement interrompu supprim\xE9 : %s", chemin.c_str());
  }
  return adopte;
}

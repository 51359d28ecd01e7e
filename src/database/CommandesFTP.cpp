/*
 * Runs the FTP export and import of the base and of the archive, from the user's command to the
 * closing message. Each command first gets the account, then runs the transfer behind a wait
 * window. An export sends the saved file; an import receives into a temporary file beside the
 * bases, reads it as a base to check it, asks the user, and only then replaces the base in memory
 * or the archive on disk. A scope guard deletes the temporary file when the import returns, and a
 * separate clean-up handles those left by a killed program.
 */
#include "database/CommandesFTP.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "database/Sauvegarde.h"
#include "database/SauvegardeBase.h"
#include "database/TransfertFTP.h"
#include "platform/Cp1252.h"
#include "platform/DataFolder.h"
#include "platform/FileIO.h"

namespace {

const char* const kBase = "Rivax.DB";
const char* const kArchive = "ArcRivax.DB";
const char* const kSautLignes = "\r\n\r\n";
const char* const kPrefixeTemp = "RivaxFTP.";
const char* const kFichierIllisible = "le fichier re\xE7u n'est pas une base Rivax lisible";

std::string TitreExport() { return AppTexts().m_titre2 + " - export FTP"; }
std::string TitreImport() { return AppTexts().m_titre2 + " - import FTP"; }

// "%.1lf %s" of a file size, in ko up to 1,024,000 bytes, in Mo above.
std::string Taille(int64_t octets) {
  double valeur = 0;
  const char* unite = "";
  rivax::TailleAffichee(octets, valeur, unite);
  char texte[48];
  std::snprintf(texte, sizeof texte, "%.1f %s", valeur, unite);
  return texte;
}

// Removes the download's file when the command ends, whatever happened.
class Effaceur {
 public:
  explicit Effaceur(std::string chemin) : m_chemin(std::move(chemin)) {}
  ~Effaceur() {
    // An empty path stands for a file that could not be created, so there is nothing to delete.
    if (!m_chemin.empty()) ::unlink(rivax::FsPath(m_chemin).c_str());
  }
  // A copy would delete the file as soon as the first of the two guards ended, while the other
  // still needs it.
  Effaceur(const Effaceur&) = delete;
  Effaceur& operator=(const Effaceur&) = delete;

 private:
  std::string m_chemin;
};

}  // namespace

bool CCommandesFTP::OuvrirCompte(Compte& compte) {
  compte.motDePasse = m_config.m_pwdFTP;
  compte.dossier = m_config.m_folderFTP;
  // With a stored password the dialog is skipped and the folder of the options is used as it is.
  if (!compte.motDePasse.empty()) return true;
  std::string motDePasse;
  std::string dossier = compte.dossier;
  if (!m_demandes.CompteFTP(m_config.m_serverFTP, m_config.m_loginFTP, motDePasse, dossier)) return false;
  compte.motDePasse = motDePasse;  // for this command only
  compte.dossier = dossier;
  // Unlike the password, the folder typed in the dialog goes back into the options. When the
  // dialog returns false, this is not reached and the options are unchanged.
  m_config.m_folderFTP = dossier;
  return true;
}

void CCommandesFTP::NettoyerTemporaires(const std::string& dossier) {
  // "RivaxFTP." and six letters or digits (mkstemp's), optionally followed by the same again
  // (the file a download was receiving beside it).
  auto suffixe = [](const std::string& nom, size_t debut) {
    if (nom.size() < debut + 6) return false;
    for (size_t i = debut; i < debut + 6; ++i)
      if (!std::isalnum(static_cast<unsigned char>(nom[i]))) return false;
    return true;
  };
  std::error_code ec;
  // The paths are gathered first and deleted after the walk, so the folder does not change under
  // the iterator.
  std::vector<std::string> restes;
  for (const auto& e : std::filesystem::directory_iterator(rivax::FsPath(dossier), ec)) {
    const std::string nom = e.path().filename().string();
    if (nom.rfind(kPrefixeTemp, 0) != 0 || !e.is_regular_file(ec)) continue;
    const size_t debut = std::strlen(kPrefixeTemp);
    // The prefix has 9 characters, so a name is 15 long ("RivaxFTP.aB3dE9") or 22 long
    // ("RivaxFTP.aB3dE9.Zk81Qp"), with the second dot at index 15. Other lengths are left alone,
    // which protects a user's file that merely starts with the prefix.
    const bool ok = suffixe(nom, debut) && (nom.size() == debut + 6 ||
                                            (nom.size() == debut + 13 && nom[debut + 6] == '.' && suffixe(nom, debut + 7)));
    if (ok) restes.push_back(e.path().string());
  }
  for (const std::string& chemin : restes)
    if (::unlink(chemin.c_str()) == 0)
      g_config.Log(1, "fichier d'un transfert FTP interrompu supprim\xE9 : %s", rivax::Utf8ToCp1252(chemin).c_str());
}

std::string CCommandesFTP::FichierTemporaire() {
  std::string modele = rivax::FsPath(m_config.m_repSvg + kPrefixeTemp + "XXXXXX");
  // mkostemp writes the six characters over the X's and creates the file, so the name is taken
  // from here on. The descriptor is closed at once because the download is given the path.
  const int fd = ::mkostemp(modele.data(), O_CLOEXEC);
  if (fd < 0) return {};
  ::close(fd);
  // Only the file name comes from the filesystem form of the path; the folder is put back as the
  // options spell it. The import commands rely on this when they cut m_repSvg off the front to get
  // the bare name.
  return m_config.m_repSvg + modele.substr(modele.find_last_of('/') + 1);
}

// A failed transfer also returns true, with its text in erreur. Callers must test both: false ends
// the command without a message, a non-empty erreur opens one.
bool CCommandesFTP::Telecharger(const Compte& compte, const char* fichier, const std::string& temp,
                                const char* attente, std::string& erreur) {
  const std::string serveur = m_config.m_serverFTP;
  if (temp.empty()) {
    erreur = std::string("impossible de cr\xE9" "er un fichier dans ") + m_config.m_repSvg;
    return true;
  }
  const std::string distant = compte.dossier + fichier;
  const std::string login = m_config.m_loginFTP;
  const LimitesFTP limites = LimitesFTP::Courantes();
  // A failure names the file the download is for, not the temporary one.
  const std::string nomme = m_config.m_repSvg + fichier;
  // The worker uses these locals by reference, so it must have finished with them by the time
  // AttendreReseau returns.
  const bool termine = m_demandes.AttendreReseau(attente + serveur + " ...", [&] {
    erreur = RecupererFichierFTP(distant, temp, serveur, login, compte.motDePasse, limites, nomme);
  });
  m_demandes.FermerAttente();
  return termine;
}

bool CCommandesFTP::Exporter(const std::string& fichier, const char* attente, const char* fin, const char* echec) {
  Compte compte;
  if (!OuvrirCompte(compte)) return false;
  // The worker gets copies: the options belong to the window's thread.
  const std::string local = m_config.m_repSvg + fichier;
  const std::string distant = compte.dossier + fichier;
  const std::string serveur = m_config.m_serverFTP;
  const std::string login = m_config.m_loginFTP;
  LimitesFTP limites = LimitesFTP::Courantes();
  // Past the deletion of the former copy, "Annuler" no longer stops the export: the window
  // says it is finishing.
  const std::string texteFin = fin + serveur + " ...";
  // The callback holds texteFin by reference, so that string must outlive the transfer; limites is
  // a local copy, and the callback is gone with it when the command ends.
  limites.sansRetour = [this, &texteFin] { m_demandes.AttenteSansAnnulation(texteFin); };
  std::string erreur;
  const bool termine = m_demandes.AttendreReseau(attente + serveur + " ...", [&] {
    erreur = EnvoyerFichierFTP(local, distant, serveur, login, compte.motDePasse, limites);
  });
  m_demandes.FermerAttente();
  // Every ending says what the server holds, a cancel included: the failure text does.
  if (!erreur.empty()) {
    m_demandes.Message(TitreExport(), echec + std::string(kSautLignes) + erreur, IconeMessage::Attention);
    return false;
  }
  std::string texte = "Export termin\xE9 avec succ\xE8s";
  // No error and yet not finished means the cancel came once the new copy was in place, so the
  // result is still a success, with a note added.
  if (!termine)
    texte += std::string(kSautLignes) + "Annulation trop tardive : le serveur a d\xE9j\xE0 la nouvelle copie de " +
             distant + ".";
  m_demandes.Message(TitreExport(), texte, IconeMessage::Information);
  return true;
}

bool CCommandesFTP::OnExporterBaseFTP() {
  return Exporter(kBase, "  Export de la base Rivax sur ", "  Fin de l'export de la base Rivax sur ",
                  "Rivax n'a pas pu exporter la base :");
}

bool CCommandesFTP::OnExporterArchiveFTP() {
  return Exporter(kArchive, "  Export de l'archive Rivax sur ", "  Fin de l'export de l'archive Rivax sur ",
                  "Rivax n'a pas pu exporter l'archive :");
}

bool CCommandesFTP::OnImporterBaseFTP(CConcList& base) {
  Compte compte;
  if (!OuvrirCompte(compte)) return false;
  const std::string temp = FichierTemporaire();
  // Set up before the download so that a cancel, a failure, a refusal and a success all delete the
  // file.
  Effaceur effaceur(temp);
  const std::string nomTemp = temp.substr(m_config.m_repSvg.size());
  std::string erreur;
  if (!Telecharger(compte, kBase, temp, "  Import de la base Rivax depuis ", erreur)) return false;

  CConcList recue;
  recue.m_nomFichier = kBase;
  // The file is read only after a download without error; otherwise the network's message would be
  // replaced by the one about an unreadable file.
  if (erreur.empty() && LireBase(recue, m_config.m_repSvg, nomTemp, true) != LectureBase::Ok) erreur = kFichierIllisible;
  if (!erreur.empty()) {
    m_demandes.Message(TitreImport(), "Rivax n'a pas pu importer la base :" + std::string(kSautLignes) + erreur,
                       IconeMessage::Attention);
    return false;
  }
  char texte[512];
  std::snprintf(texte, sizeof texte,
                "Rivax a import\xE9 une base avec succ\xE8s :\n    taille : %s\n    %ld concours (base actuelle : "
                "%ld)\n\nSouhaitez-vous que Rivax remplace la base actuelle par ce fichier ?",
                Taille(rivax::TailleFichier(temp)).c_str(), static_cast<long>(recue.GetNbConcours()),
                static_cast<long>(base.GetNbConcours()));
  if (!m_demandes.Question(TitreImport(), texte, false)) return false;
  // The base read and checked above becomes the current one; it keeps its own folder.
  RemplacerContenuBase(base, std::move(recue));
  m_config.Log(20, "mise \xE0 jour liste apr\xE8s import FTP");
  m_demandes.SetNbNew(-1);
  m_demandes.QuitterTriIntelligent();
  // The list is refilled last, once the base holds its new contests and QuitterTriIntelligent has
  // been called, so it is built from the final state.
  m_demandes.RemplirListe();
  return true;
}

bool CCommandesFTP::OnImporterArchiveFTP() {
  Compte compte;
  if (!OuvrirCompte(compte)) return false;
  const std::string temp = FichierTemporaire();
  Effaceur effaceur(temp);
  const std::string nomTemp = temp.substr(m_config.m_repSvg.size());
  std::string erreur;
  if (!Telecharger(compte, kArchive, temp, "  Import de l'archive Rivax depuis ", erreur)) return false;

  bool remplacee = false;
  if (erreur.empty()) {
    // This base serves only to check the file and count its contests. What replaces the archive is
    // the downloaded file itself, copied byte for byte, unlike the base import, which moves the
    // contests read.
    CConcList recue;
    if (LireBase(recue, m_config.m_repSvg, nomTemp, true) != LectureBase::Ok) {
      erreur = kFichierIllisible;
    } else {
      CConcList actuelle;
      // A current archive that is absent or unreadable does not stop the import; the question then
      // shows 0 for it.
      const bool lue = LireBase(actuelle, m_config.m_repSvg, kArchive, true) == LectureBase::Ok;
      char texte[512];
      std::snprintf(texte, sizeof texte,
                    "Rivax a import\xE9 une archive avec succ\xE8s :\n    taille : %s\n    %ld concours (archive "
                    "actuelle : %ld)\n\nSouhaitez-vous que Rivax remplace l'archive actuelle par ce fichier ?",
                    Taille(rivax::TailleFichier(temp)).c_str(), static_cast<long>(recue.GetNbConcours()),
                    static_cast<long>(lue ? actuelle.GetNbConcours() : 0));
      if (m_demandes.Question(TitreImport(), texte, false)) {
        // An archive that is a symbolic link is replaced through it: the link stays, and one
        // leading nowhere gets nothing.
        const std::string archive = m_config.m_repSvg + kArchive;
        std::string cibleFs;
        // cibleFs receives the path at the end of the links, and the copy is written there.
        // Copying to the archive's own name is avoided even when it is a plain file.
        const rivax::LinkEnd fin = rivax::FollowLinks(rivax::FsPath(archive), cibleFs);
        if (fin == rivax::LinkEnd::Reached && rivax::CopierFichierFs(rivax::FsPath(temp), cibleFs))
          remplacee = true;
        else if (fin == rivax::LinkEnd::Dangling)
          erreur = "l'archive " + archive + " est un lien vers " + rivax::Utf8ToCp1252(cibleFs) + ", qui est introuvable";
        else
          erreur = "impossible de remplacer l'archive existante";
      }
    }
  }
  if (!erreur.empty()) {
    m_demandes.Message(TitreImport(), "Rivax n'a pas pu importer l'archive :" + std::string(kSautLignes) + erreur,
                       IconeMessage::Attention);
    return false;
  }
  // Still false when the user refused: no message is shown in that case, and the local archive has
  // not been touched.
  return remplacee;
}

#include "mainwindow/Demarrage.h"

#include "app/Config.h"
#include "database/CommandesFTP.h"
#include "database/ConcList.h"
#include "database/Sauvegarde.h"
#include "ui/MessageDlg.h"

namespace rivax {

namespace {
const char* const kNomBase = "Rivax.DB";
const char* const kNomBaseBis = "Rivaxbis.DB";
const char* const kLienPlusInfos = "cliquez ici pour plus d'informations ...";

std::string Majuscules(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}
}  // namespace

CDemarrage::CDemarrage(IOperationsDemarrage& ops, CConcList& principale, CConcList& secondaire)
    : m_ops(ops), m_principale(principale), m_secondaire(secondaire) {}

std::string CDemarrage::AvertissementNomProgramme(const std::string& nomAppli) {
  const std::string nom = Majuscules(nomAppli + ".EXE");
  if (nom == "RIVAX.EXE" || nom == "RIVAXRD.EXE") return {};
  return "Ce programme devrait s'appeler RIVAX.EXE et non pas " + nom +
         ", ce qui peut poser des probl\xE8mes (en particulier lors de la mise \xE0 jour de Rivax). "
         "Il est donc fortement conseill\xE9 de renommer Rivax en RIVAX.EXE";
}

std::string CDemarrage::AvertissementReglagesEndommages(bool copieGardee) {
  std::string texte = "Le fichier de r\xE9glages Rivax.ini \xE9tait endommag\xE9 : les r\xE9glages lisibles ont \xE9t\xE9 repris";
  if (copieGardee) texte += " et une copie du fichier ab\xEEm\xE9 a \xE9t\xE9 gard\xE9" "e sous le nom Rivax.ini.illisible";
  return texte + ".";
}

std::string CDemarrage::ErreurReglagesIllisibles(const std::string& chemin, const std::string& pourquoi) {
  return "Rivax ne peut pas lire son fichier de r\xE9glages " + chemin + " : " + pourquoi +
         ".\n\nV\xE9rifiez ses droits d'acc\xE8s ou remplacez-le par un fichier de r\xE9glages valide, puis "
         "relancez Rivax.";
}

std::string CDemarrage::ErreurCopieDemarrage(const std::string& repSvg) {
  return "L'enregistrement de la copie de sauvegarde a \xE9" "chou\xE9. Veuillez v\xE9rifier que le "
         "r\xE9pertoire sp\xE9" "cifi\xE9 dans les options est valide :\n" +
         repSvg + "\n\net qu'aucun fichier Rivax.DBxx n'est en lecture seule";
}

std::string CDemarrage::ErreurBaseIllisible(const std::string& chemin, const std::string& pourquoi) {
  return "Rivax ne peut pas lire la base des concours " + chemin + " : " + pourquoi +
         ".\n\nV\xE9rifiez ses droits d'acc\xE8s ou restaurez une sauvegarde, puis relancez Rivax.";
}

ResultatDemarrage CDemarrage::Executer(const std::string& dossierDonnees, CConcList*& courante,
                                       bool& basePrincipale) {
  ResultatDemarrage res;
  res.cheminIni = m_ops.LireReglages(dossierDonnees);
  m_ops.InitLog(dossierDonnees);
  const ParametresDemarrage p = m_ops.Parametres();
  if (!p.reglagesIllisibles.empty()) {
    // Nothing is read around it nor written over it: the user sets it right first.
    g_config.Log(2, "fichier de param\xE8tres illisible : %s (%s)", res.cheminIni.c_str(), p.reglagesIllisibles.c_str());
    m_ops.MessageDlg(ErreurReglagesIllisibles(res.cheminIni, p.reglagesIllisibles), {}, {}, {}, MSGDLG_ERREUR);
    res.continuer = false;
    res.codeSortie = kSortieFichierIllisible;
    return res;
  }
  m_ops.FixerDossierFlash();

  m_ops.LireLiensExternes();
  if (p.reglagesEndommages) {
    // Said here, once the log is open: the settings search runs before it is.
    g_config.Log(2, "fichier de param\xE8tres endommag\xE9 : %s (copie %s)", res.cheminIni.c_str(),
                 p.copieReglagesGardee ? "gard\xE9" "e" : "impossible");
    m_ops.Avertir(AvertissementReglagesEndommages(p.copieReglagesGardee));
  }
  if (p.alertExeName) {
    const std::string avertissement = AvertissementNomProgramme(p.nomAppli);
    if (!avertissement.empty()) m_ops.Avertir(avertissement);
  }
  g_config.Log(2, "fichier config : %s", res.cheminIni.c_str());
  g_config.Log(13, "fin de lecture du fichier config : %s", res.cheminIni.c_str());
  if (p.cleanStartup) m_ops.NettoyerTemporaires();
  m_ops.ConnecterCompte();

  m_principale.Clear();
  m_secondaire.Clear();
  m_principale.m_nomFichier = kNomBase;
  m_secondaire.m_nomFichier = kNomBaseBis;
  g_config.Log(1, "fichier config : %s", res.cheminIni.c_str());
  g_config.Log(1, "r\xE9p : %s / base : %s", p.repSvg.c_str(), kNomBase);

  // A save cut short leaves "Rivax.DB_temp" (or a new file of ours beside the base): taken as
  // the base only when it reads whole. The secondary base is saved the same way.
  CSauvegardeBase::AdopterSauvegardeInterrompue(p.repSvg, kNomBase);
  CSauvegardeBase::AdopterSauvegardeInterrompue(p.repSvg, kNomBaseBis);
  // An FTP import stopped by the program's end leaves its download beside the bases, and a
  // backup copy stopped in its middle the file it was writing.
  CCommandesFTP::NettoyerTemporaires(p.repSvg);
  SupprimerCopiesInterrompues(p.repSvg, kNomBase);
  SupprimerCopiesInterrompues(p.repSvg, kNomBaseBis);
  m_principale.Clear();
  m_secondaire.Clear();

  // Secondary base: quietly, whatever happens.
  basePrincipale = false;
  courante = &m_secondaire;
  g_config.Log(13, "### BASE SECONDAIRE ###");
  m_secondaire.SetNbSvg(p.nbsvg);
  g_config.Log(13, "d\xE9" "but lecture base");
  switch (m_ops.LireBase(m_secondaire, p.repSvg, {}, true, nullptr)) {
    case ::LectureBase::Ok: g_config.Log(13, "fin lecture base"); break;
    case ::LectureBase::Absente:
    case ::LectureBase::Inaccessible:  // never written over: its saves refuse such a file
    case ::LectureBase::Refusee: g_config.Log(13, "probl\xE8me lecture base"); break;
    case ::LectureBase::Illisible: g_config.Log(13, "exception lecture base"); break;
  }

  // Main base.
  g_config.Log(13, "d\xE9" "but lecture base");
  basePrincipale = true;
  courante = &m_principale;
  g_config.Log(13, "### BASE PRINCIPALE ###");
  m_principale.SetNbSvg(p.nbsvg);
  std::string pourquoi;
  res.lecturePrincipale = m_ops.LireBase(m_principale, p.repSvg, {}, true, &pourquoi);

  switch (res.lecturePrincipale) {
    case ::LectureBase::Ok:
      g_config.Log(13, "fin lecture base");
      g_config.Log(13, "d\xE9" "but copie sauvegarde");
      g_config.Log(1, "cr\xE9" "ation d'une copie de sauvegarde");
      if (!m_ops.Sauvegarder(m_principale, p.svgincompress)) {
        g_config.Log(13, "d\xE9" "but probl\xE8me copie sauvegarde");
        m_ops.MessageDlg(ErreurCopieDemarrage(p.repSvg), {}, {}, {}, MSGDLG_ATTENTION);
        g_config.Log(13, "fin probl\xE8me copie sauvegarde");
      }
      g_config.Log(13, "fin copie sauvegarde");
      break;
    case ::LectureBase::Refusee:
      if (p.firsttime) break;
      // The password was refused: end here, saving nothing.
      res.continuer = false;
      res.codeSortie = kSortiePasswordRefuse;
      return res;
    case ::LectureBase::Inaccessible:
      // There, but not to be read, even on a first run (a base copied into a new folder): the
      // run ends before anything could be saved over it.
      g_config.Log(13, "base illisible : %s%s (%s)", p.repSvg.c_str(), kNomBase, pourquoi.c_str());
      m_ops.MessageDlg(ErreurBaseIllisible(p.repSvg + kNomBase, pourquoi), {}, {}, {}, MSGDLG_ERREUR);
      res.continuer = false;
      res.codeSortie = kSortieFichierIllisible;
      return res;
    case ::LectureBase::Absente:
      if (p.firsttime) break;  // a first run has no base yet
      g_config.Log(13, "d\xE9" "but probl\xE8me lecture base");
      m_ops.MessageDlg(
          "Impossible d'acc\xE9" "der \xE0 la base de concours ! Si c'est votre premi\xE8re utilisation, ne "
          "tenez pas compte de ce message, sinon v\xE9rifiez que le r\xE9pertoire sp\xE9" "cifi\xE9 dans les "
          "options est valide :\n" +
              p.repSvg +
              "\n\nNE SAUVEGARDEZ PAS VOS MODIFICATIONS EN QUITTANT\net envoyez-moi un mail \xE0 " +
              p.adresseSupport,
          kLienPlusInfos, m_ops.LienAide(), {}, MSGDLG_ATTENTION);
      g_config.Log(13, "fin probl\xE8me lecture base");
      break;
    case ::LectureBase::Illisible: {
      g_config.Log(13, "d\xE9" "but probl\xE8me exception lecture base");
      const bool restaurer = m_ops.MessageDlg(
          "Erreur lors de la lecture de la base de concours !\n\nAppuyez sur le bouton 'RESTAURER' pour que "
          "Rivax essaie de r\xE9" "cup\xE9rer la derni\xE8re base correcte disponible ou cliquez sur le lien "
          "ci-dessous pour voir la marche \xE0 suivre conseill\xE9" "e.\n\nNE SAUVEGARDEZ PAS EN QUITTANT\n"
          "SAUF SI RIVAX VOUS LE DEMANDE",
          kLienPlusInfos, m_ops.LienAide(), "Restaurer", MSGDLG_ERREUR);
      g_config.Log(13, "fin probl\xE8me exception lecture base");
      if (restaurer) {
        g_config.Log(13, "d\xE9" "but restauration base");
        m_ops.RestaurerSvg();
        g_config.Log(13, "fin restauration base");
      }
      break;
    }
  }
  // The pending merge file goes into the main base once that base is read (or known to be
  // absent): its contests and prizes win, and no identity of either file is lost. A base
  // whose password was refused is left alone.
  if (p.mergeDB && res.lecturePrincipale != ::LectureBase::Refusee) m_ops.FusionDemarrage(m_principale, p.repSvg);
  g_config.Log(1, "base charg\xE9" "e");
  basePrincipale = true;
  courante = &m_principale;
  return res;
}

}  // namespace rivax

#pragma once
// The preparation of a run, before the main window exists: settings, log, links of the
// web service, account login, recovery of an interrupted save, the secondary and then
// the main base, and the start-up backup copy. What it needs of the settings, the bases,
// the network and the user comes through IOperationsDemarrage, so that the decisions
// are tested without a display or a network.
#include <cstdint>
#include <string>

#include "database/SauvegardeBase.h"

class CConcList;

namespace rivax {

// What the start-up reads of the settings once they are read.
struct ParametresDemarrage {
  std::string repSvg;          // base folder, ends with '/'
  int32_t nbsvg = 20;
  int32_t svgincompress = 100;
  bool mergeDB = false;
  bool firsttime = false;
  bool alertExeName = true;
  bool cleanStartup = false;
  bool reglagesEndommages = false;  // the settings file was damaged: what could be read was taken
  bool copieReglagesGardee = false; // and a copy of it was kept as "Rivax.ini.illisible"
  std::string reglagesIllisibles;   // why the settings file there could not be read ("" when it was)
  std::string nomAppli;        // program name
  std::string adresseSupport;  // mail address given in the base-reading message
};

class IOperationsDemarrage {
 public:
  virtual ~IOperationsDemarrage() = default;
  // Finds and reads the settings; returns the path later writes go to. A settings file that
  // is there but cannot be read is left unread (Parametres().reglagesIllisibles says why).
  virtual std::string LireReglages(const std::string& dossierDonnees) = 0;
  virtual void InitLog(const std::string& dossierDonnees) = 0;
  // Fixes the Flash Player folder of the run from the settings just read.
  virtual void FixerDossierFlash() = 0;
  virtual ParametresDemarrage Parametres() = 0;
  // Both fail silently; they may finish later (LienAide waits for the links).
  virtual void LireLiensExternes() = 0;
  virtual void ConnecterCompte() = 0;
  // The help page of the base-reading messages.
  virtual std::string LienAide() = 0;
  virtual void NettoyerTemporaires() = 0;
  // Adds the file's contents to `base`; for an inaccessible file, `pourquoi` says why.
  virtual ::LectureBase LireBase(CConcList& base, const std::string& dossier, const std::string& nom,
                                 bool demanderPassword, std::string* pourquoi) = 0;
  // Brings the pending merge file of `dossier` into the main base, already read.
  virtual void FusionDemarrage(CConcList& base, const std::string& dossier) = 0;
  // Starts the start-up copy of the main base; false when it failed. The copy may go on
  // after the call (on a worker): a failure found then is told with ErreurCopieDemarrage.
  virtual bool Sauvegarder(CConcList& base, int32_t seuilKo) = 0;
  // An exclamation box brought to the front.
  virtual void Avertir(const std::string& texte) = 0;
  // The program's message dialog; true when its action button closed it.
  virtual bool MessageDlg(const std::string& texte, const std::string& lienTexte, const std::string& lienUrl,
                          const std::string& action, int nKind) = 0;
  virtual void RestaurerSvg() = 0;
};

struct ResultatDemarrage {
  bool continuer = true;
  int codeSortie = 0;          // when not continuing
  std::string cheminIni;       // settings path for later writes
  ::LectureBase lecturePrincipale = ::LectureBase::Ok;
};

// Exit status of a run ended by a refused password on the main base.
constexpr int kSortiePasswordRefuse = 2;
// Exit status of a run ended because its settings file or main base is there but cannot be read.
constexpr int kSortieFichierIllisible = 3;

class CDemarrage {
 public:
  CDemarrage(IOperationsDemarrage& ops, CConcList& principale, CConcList& secondaire);

  // Runs the steps in order. `courante` and `basePrincipale` are the current base and its
  // flag: the main base when it returns.
  ResultatDemarrage Executer(const std::string& dossierDonnees, CConcList*& courante, bool& basePrincipale);

  // The warning about the executable's name, or "" when the name is right.
  static std::string AvertissementNomProgramme(const std::string& nomAppli);
  // The warning about a damaged settings file, with or without the mention of its copy.
  static std::string AvertissementReglagesEndommages(bool copieGardee);
  // The errors that end the run: the settings file or the main base `chemin` is there but
  // cannot be read, for the reason `pourquoi`.
  static std::string ErreurReglagesIllisibles(const std::string& chemin, const std::string& pourquoi);
  static std::string ErreurBaseIllisible(const std::string& chemin, const std::string& pourquoi);
  // The start-up copy of the base into the folder `repSvg` failed.
  static std::string ErreurCopieDemarrage(const std::string& repSvg);

 private:
  IOperationsDemarrage& m_ops;
  CConcList& m_principale;
  CConcList& m_secondaire;
};

}  // namespace rivax

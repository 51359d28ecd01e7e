#pragma once
// The start-up's operations on the real settings, bases, web service and windows.
// The two requests to the web service (links and account login) run on workers while
// the bases are read and the main window is made; Terminer waits for them a bounded time,
// then stops them, and only then are their results put into the options.
#include <array>
#include <atomic>
#include <cstdint>
#include <future>
#include <string>

#include "mainwindow/Demarrage.h"

class CDemandesUtilisateur;
class wxWindow;

class COperationsDemarrage : public rivax::IOperationsDemarrage {
 public:
  explicit COperationsDemarrage(CDemandesUtilisateur& demandes);
  ~COperationsDemarrage() override;

  std::string LireReglages(const std::string& dossierDonnees) override;
  void InitLog(const std::string& dossierDonnees) override;
  void FixerDossierFlash() override;
  rivax::ParametresDemarrage Parametres() override;
  void LireLiensExternes() override;
  void ConnecterCompte() override;
  std::string LienAide() override;
  void NettoyerTemporaires() override;
  ::LectureBase LireBase(CConcList& base, const std::string& dossier, const std::string& nom,
                         bool demanderPassword, std::string* pourquoi) override;
  void FusionDemarrage(CConcList& base, const std::string& dossier) override;
  bool Sauvegarder(CConcList& base, int32_t seuilKo) override;
  void Avertir(const std::string& texte) override;
  bool MessageDlg(const std::string& texte, const std::string& lienTexte, const std::string& lienUrl,
                  const std::string& action, int nKind) override;
  void RestaurerSvg() override;

  // Tells the start-up copy's failure found on its worker, over `parent` when it is shown,
  // unless it was told already; false when there is nothing to tell. The end of the run
  // calls it once the copy is over, for a failure found after the main loop ended.
  static bool DireEchecCopie(wxWindow* parent);
  static bool EchecCopieADire();

  // Waits up to `delaiMs` for the requests, stops them past it, and stores what came back
  // (the links in m_extref, the account id in m_uid).
  void Terminer(int delaiMs);
  // Whether both requests are over (answered or failed): Terminer then waits for nothing.
  bool Repondu() const;

  // The longest the start-up waits for the web service.
  static constexpr int kAttenteMaxMs = 4000;

  // Support address given in the base-reading message.
  static const char* const kAdresseSupport;

 private:
  using Liens = std::array<std::string, 24>;
  CDemandesUtilisateur& m_demandes;
  std::atomic<bool> m_arret{false};
  std::future<bool> m_futurLiens;
  std::future<int32_t> m_futurUid;  // -1: no id
  Liens m_liens{};
  bool m_liensLus = false;
  std::string m_reglagesIllisibles;  // why the settings file there could not be read
};

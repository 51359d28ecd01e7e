#pragma once
// The base operations' questions answered by the program's own boxes and dialogs over a
// parent window: message boxes, the message dialog, the wait window, the FTP account dialog
// and the import preview in its daily-reset mode. A window that also has a contest list
// derives from it for the list services (empty here), and may give the parent late
// through Parent() (a window not made yet is no parent).
#include <wx/window.h>

#include "database/DemandesUtilisateur.h"

class CConfig;

class CDemandesDialogues : public CDemandesUtilisateur {
 public:
  CDemandesDialogues(wxWindow* parent, CConfig& config) : m_parent(parent), m_config(config) {}

  void Message(const std::string& titre, const std::string& texte, IconeMessage icone) override;
  bool Question(const std::string& titre, const std::string& texte, bool nonParDefaut) override;
  FinMessageDlg MessageDlg(const std::string& texte, const std::string& lien, const std::string& adresse,
                           const std::string& action, int type) override;
  void AfficherAttente(const std::string& texte) override;
  void FermerAttente() override;
  bool AttendreReseau(const std::string& texte, const std::function<void()>& travail) override;
  void AttenteSansAnnulation(const std::string& texte) override;
  bool CompteFTP(const std::string& serveur, const std::string& compte, std::string& motDePasse,
                 std::string& dossier) override;
  bool ApercuReinitJournaliers(CConcList& journaliers) override;
  // The daily bulletin window comes with the bulletin pages; until then the request is logged.
  void BulletinDuJour() override;

 protected:
  // The window the boxes and dialogs open over; null for none.
  virtual wxWindow* Parent() const { return m_parent; }

  wxWindow* m_parent;
  CConfig& m_config;
};

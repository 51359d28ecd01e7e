#pragma once
// What the base operations ask of the user and of the main window, answered with the
// program's message boxes, the wait window and the main window's contest list.
#include "database/DemandesUtilisateur.h"

class CRivaxDlg;
class wxWindow;

class CDemandesFenetre : public CDemandesUtilisateur {
 public:
  // `fenetre` may be null while the main window is not made yet.
  explicit CDemandesFenetre(CRivaxDlg* fenetre) : m_fenetre(fenetre) {}

  void Message(const std::string& titre, const std::string& texte, IconeMessage icone) override;
  bool Question(const std::string& titre, const std::string& texte, bool nonParDefaut) override;
  FinMessageDlg MessageDlg(const std::string& texte, const std::string& lien, const std::string& adresse,
                           const std::string& action, int type) override;
  void AfficherAttente(const std::string& texte) override;
  void FermerAttente() override;
  bool CompteFTP(const std::string& serveur, const std::string& compte, std::string& motDePasse,
                 std::string& dossier) override;
  bool ApercuReinitJournaliers(CConcList& journaliers) override;
  void BulletinDuJour() override;

  void RemplirListe() override;
  void MajCompteurs() override;
  void AjouterConcours(const CConcours& c) override;
  void SetNbNew(int32_t n) override;
  bool SelectionnerConcours(uint32_t cleListe) override;
  void SelectionnerLigne(int32_t ligne) override;
  void SupprimerLigne(uint32_t cleListe) override;
  void SetConsultation(bool consultation) override;
  void QuitterTriIntelligent() override;
  void Redessiner(bool actif) override;

 private:
  wxWindow* Parent() const;
  CRivaxDlg* m_fenetre;
};

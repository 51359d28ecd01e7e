#pragma once
// What the base operations ask of the user and of the main window: the program's boxes
// and dialogs (CDemandesDialogues) over the main window once it is made, and the main
// window's contest list and detail panel.
#include "ui/DemandesDialogues.h"

class CRivaxDlg;

class CDemandesFenetre : public CDemandesDialogues {
 public:
  // `fenetre` may be null, or not made yet: the boxes then open without a parent.
  explicit CDemandesFenetre(CRivaxDlg* fenetre);

  ReponseTroisVoies QuestionOuiNonAnnuler(const std::string& titre, const std::string& texte) override;
  void RemplirListe() override;
  void MajCompteurs() override;
  void AjouterConcours(const std::vector<CConcours>& concours) override;
  void MettreAJourConcours(const std::vector<CConcours>& concours) override;
  void SetNbNew(int32_t n) override;
  bool SelectionnerConcours(uint32_t cleListe) override;
  void SelectionnerLigne(int32_t ligne) override;
  void SupprimerLigne(uint32_t cleListe) override;
  void SetConsultation(bool consultation) override;
  void QuitterTriIntelligent() override;
  void BulletinDuJour() override;
  void Redessiner(bool actif) override;

 protected:
  wxWindow* Parent() const override;

 private:
  CRivaxDlg* m_fenetre;
};

#pragma once
// "Lots gagnés": the prizes of the current base in a virtual list with the check-box filter
// or the text search, and the fields of one prize. Every change goes to the base at once;
// rows listed from the archive are shown and never edited.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/ListeLots.h"
#include "ui/DialogueModal.h"
#include "ui/InfoBulles.h"

class CCheckComboBox;
class CConcList;
class CConfig;
class CLot;
class wxBitmapButton;
class wxButton;
class wxChoice;
class wxOwnerDrawnComboBox;
class wxDatePickerCtrl;
class wxImageList;
class wxListEvent;
class wxStaticText;
class wxTextCtrl;
namespace rivax {
class DemandeMenu;
}

constexpr int IDD_GESTION_LOTS = 148;
constexpr int IDC_LOTS_FERMER = 1;
constexpr int IDC_LOTS_NOUVEAU = 12, IDC_LOTS_MODIFIER = 13, IDC_LOTS_DETRUIRE = 14;
constexpr int IDC_LOTS_FILTRE = 1005, IDC_LOTS_COMPTEUR = 1007, IDC_LOTS_HOP = 1033;
constexpr int IDC_LOTS_LIBELLE_DATE = 1047, IDC_LOTS_LIBELLE_SITE = 1048, IDC_LOTS_LIBELLE_VALEUR = 1049,
              IDC_LOTS_LIBELLE_REVENTE = 1050, IDC_LOTS_AIDE_MONTANT = 1051;
constexpr int IDC_LOTS_RESUME_SITES = 1075, IDC_LOTS_LISTE = 1077, IDC_LOTS_CATEGORIE = 1078,
              IDC_LOTS_DESCRIPTION = 1079, IDC_LOTS_VALEUR = 1080, IDC_LOTS_TYPE = 1081, IDC_LOTS_LOGIN = 1082,
              IDC_LOTS_REVENTE = 1083, IDC_LOTS_DATE = 1084, IDC_LOTS_GRAPHES = 1086, IDC_LOTS_RESUME = 1087,
              IDC_LOTS_EXPORT = 1088, IDC_LOTS_RECHERCHE = 1089, IDC_LOTS_ETAT = 1090, IDC_LOTS_SITE = 1094,
              IDC_LOTS_TEXTE_RECHERCHE = 1188, IDC_LOTS_GROUPE = 1190;
// Context menus.
constexpr int IDM_LOTS_COPIER = 32822;
constexpr int IDM_LOTS_PORTEE_BASE = 32893, IDM_LOTS_PORTEE_ARCHIVE = 32894, IDM_LOTS_PORTEE_ATTENTE = 32895;

constexpr int LOTS_LARGEUR_MIN = 628, LOTS_HAUTEUR_MIN = 425;

class CListeLotsCtrl;

class CGestionLotsDlg : public CDialogueModal {
 public:
  CGestionLotsDlg(CConcList* pConcList, CConfig* pConfig, wxWindow* pParent);
  ~CGestionLotsDlg() override;

  // The prize to create as soon as the window opens: a type position above 2 gives
  // "concours Internet". Called before the window is shown.
  void PreparerNouveauLot(const std::string& strSite, int nTypeIndex, const std::string& strDescription);

  // Current time in seconds; the system clock when empty (tests give their own).
  std::function<int64_t()> m_maintenant;

  // What the list shows, for tests and the export.
  const rivax::lots::CListeLots& Modele() const { return *m_modele; }
  int32_t IdLotCourant() const { return m_idLotCourant; }
  bool LectureSeule() const { return m_lectureSeule; }

 private:
  void CreerControles();
  void Placer();
  void RemplirCombos();
  void ElargirColonnes();
  void ConstruireFiltre();
  std::unordered_set<int32_t> Coches() const;

  void RemplirListe();
  void AfficherCompteur();
  void ActiverStatistiques();
  void SelectionnerLigne(long ligne);
  long LigneSelectionnee() const;
  // The prize of a row, from the base it was listed from; false when it is gone.
  bool LotDeLigne(long ligne, CLot& lot) const;
  long LigneDuLot(int32_t idLot) const;
  void InsererEnTete(const CLot& lot);
  void RafraichirLigne(const CLot& lot);
  void SupprimerLigne(long ligne);

  void AfficherLot(const CLot& lot, bool archive);
  void SetLectureSeule(bool lectureSeule);
  void RegleCategorie();
  bool LireChamps(CLot& lot) const;
  // False, after saying so at the field, when an amount field holds no amount.
  bool MontantsLisibles();

  void OnClicListe(bool edition);
  void OnToucheListe(wxListEvent& e);
  void OnColonne(int colonne);
  void OnNouveau();
  void OnModifier();
  void OnDetruire();
  void OnCopierLot();
  void AjouterLot(CLot lot);
  // The keyboard to the first field, the date: the fields were just made editable.
  void AllerAuPremierChamp();
  void OnBasculerRecherche();
  // Buttons 1087, 1075 and 1086: the prize summaries, the per-site summary, the charts.
  void OnStatistiques(int id);
  void OnLancerRecherche(int portee);
  void OnPortee(int commande);
  void OnExporterCSV();
  void OnMenuContextuel(wxWindow* fenetre, const rivax::DemandeMenu& demande);
  void Fermer();
  int64_t Maintenant() const;

  CConcList* m_pConcList;
  CConfig* m_pConfig;
  std::unique_ptr<CConcList> m_listeArchive;  // archive prizes and logins, for scope 2
  std::unique_ptr<rivax::lots::CListeLots> m_modele;
  std::vector<std::string> m_sites;    // entries of the site combo, in order
  std::vector<int32_t> m_idsLogins;    // login combo position -> login id
  std::vector<int32_t> m_idsFiltre;    // every entry id of the filter drop-down

  std::string m_strSiteNouveauLot, m_strDescriptionNouveauLot;
  int m_nTypeConcNouveauLot = 1;
  int m_nPorteeRecherche = rivax::lots::PORTEE_BASE;
  bool m_bModeRecherche = false;
  int32_t m_idLotCourant = -1;    // prize shown in the fields; -1 none
  bool m_courantArchive = false;  // ... listed from the archive: read-only
  bool m_lectureSeule = true;
  int64_t m_dateCourante = 0;     // stored time of the prize shown

  CCheckComboBox* m_checkCombo = nullptr;
  wxTextCtrl* m_texteRecherche = nullptr;
  wxButton* m_hop = nullptr;
  wxBitmapButton* m_btnRecherche = nullptr;
  wxStaticText* m_compteur = nullptr;
  CListeLotsCtrl* m_liste = nullptr;
  std::unique_ptr<wxImageList> m_imagesEtats;
  wxDatePickerCtrl* m_date = nullptr;
  wxChoice* m_comboType = nullptr;
  wxChoice* m_comboCategorie = nullptr;
  wxChoice* m_comboLogin = nullptr;
  // Drawn by wx over a plain array: a native combo takes a time per entry that grows with
  // the entries already there, seconds for thousands of sites.
  wxOwnerDrawnComboBox* m_comboSite = nullptr;
  wxTextCtrl* m_description = nullptr;
  wxChoice* m_comboEtat = nullptr;
  wxTextCtrl* m_valeur = nullptr;
  wxTextCtrl* m_revente = nullptr;
  wxButton* m_btnModifier = nullptr;
  wxButton* m_btnDetruire = nullptr;
  CInfoBulles m_bulles;
};

class CRivaxDlg;

// The prizes button: the manager over the current base.
void GererLots(CRivaxDlg& fenetre);
// "Nouveau lot pour ce concours": the manager creating, as it opens, a prize of the shown
// contest's site with the panel's prizes text. A prize from a contest is an Internet one.
void NouveauLotDuConcours(CRivaxDlg& fenetre);

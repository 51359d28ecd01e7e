#pragma once
// The filter controls of the main window: filter combo 1031, identity combo 1099, search
// edit 1057, buttons 1141 "Rechercher" and 1033 "hop". The window creates and places
// those controls; this object binds their events, keeps the display filter
// (CFiltreConcours) in step with them, gives the filter to the contest list and runs the
// searches: the scopes of the "Recherche" popup, the base-and-archive searches, F3, the
// same-site and duplicate modes and the advanced search.
//
// How the main window uses it (after creating the controls and the list):
//   m_filtres = std::make_unique<CControleurFiltre>(m_filtre, m_filtreLogin, m_texteRecherche,
//                                                   rechercher, hop, liste);
//   m_filtres->RemplirComboFiltres();     // personal filters into the combo
//   m_filtres->RemplirComboLogins();      // identities of the current base into 1099
//   ... the list's ParametrerListe then chooses the view's filter through the controller.
// Menu commands go to the On... members; F3 to BasculerRecherche.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/Filtre.h"
#include "mainwindow/FiltreConcours.h"

class CConcList;
class CListeConcours;
class wxButton;
class wxChoice;
class wxCommandEvent;
class wxControlWithItems;
class wxTextCtrl;

// Commands of the "Recherche" and "Filtres concours" popups.
constexpr int ID_CHERCHER_OUVERTS = 32786;
constexpr int ID_CHERCHER_TERMINES = 32785;
constexpr int ID_CHERCHER_AFFICHES = 32795;
constexpr int ID_CHERCHER_BASE_ARCHIVES = 32796;
constexpr int ID_FILTRES_PERSONNELS = 32799;
constexpr int ID_CHERCHER_TOUTE_LA_BASE = 32809;
constexpr int ID_RECHERCHE_AVANCEE = 32901;
constexpr int ID_CHERCHER_A_FAIRE = 32911;
constexpr int ID_CHERCHER_FAITS_1AN = 32917;

// The name of the archive base in the base folder.
extern const char* const kNomArchive;  // "ArcRivax.DB"

// Reads the archive base `dossier` + "ArcRivax.DB" once and adds its contests to `base`,
// marked as archive copies (never replacing a contest of the base). With `unAnSeulement`,
// only those whose end shows 365 days or less before the user's today. Returns the number of
// archive contests read, -1 when the archive could not be read.
int32_t AjouterArchive(CConcList& base, const std::string& dossier, bool unAnSeulement, int64_t maintenant);

class CControleurFiltre {
 public:
  CControleurFiltre(wxChoice* filtre, wxChoice* filtreLogin, wxTextCtrl* texte, wxButton* rechercher,
                    wxButton* hop, CListeConcours* liste);
  ~CControleurFiltre();
  CControleurFiltre(const CControleurFiltre&) = delete;
  CControleurFiltre& operator=(const CControleurFiltre&) = delete;

  CFiltreConcours& Filtre() { return m_filtre; }
  // Copies the options the filter reads from the options record (at start, after the options).
  void LireOptions();

  // ---- the combos ---------------------------------------------------------------------
  // Rebuilds the combo from the personal filters of the options; keeps the chosen entry.
  int32_t RemplirComboFiltres();
  // The identities of the current base into combo 1099 (their id as item data).
  void RemplirComboLogins();
  // Chooses a combo position and applies it, as a view does.
  void ChoisirFiltre(int32_t position);

  // ---- handlers -----------------------------------------------------------------------
  void OnSelchangeFiltre();
  void OnSelchangeFiltreSpecial();
  void OnHop();
  void OnRechercher();
  void BasculerRecherche();  // F3
  // The search commands, by their command id (ID_CHERCHER_...).
  void Chercher(int commande);
  void OnRechercheAvancee();
  void OnFiltresPersonnels();
  // The context-menu modes, for one refill: the contests of the site of `c` (with
  // `aFaire`, only those to do), the potential duplicates of `c`. The row of `c` is
  // selected again when it is still listed.
  void FiltrerMemeSite(const CConcours& c, bool aFaire);
  void FiltrerDoublons(const CConcours& c);

  // ---- what the window provides -------------------------------------------------------
  // The advanced search dialog: edits the search filter; true on "Chercher", with
  // `ajouter` set when the search is to join the personal filters.
  std::function<bool(CFiltre& recherche, bool& ajouter)> m_ouvrirRechercheAvancee;
  // The personal filters dialog: edits the list; true on "Valider".
  std::function<bool(std::vector<CFiltre>& filtres)> m_ouvrirFiltresPersonnels;
  // Folder of the bases, holding the archive; empty: the options' folder.
  std::string m_dossierArchive;

 private:
  void LireControles();
  void EcrireControles();
  void RemplirListe();
  void AppliquerPortee(int commande);
  std::string DossierArchive() const;

  CFiltreConcours m_filtre;
  CFiltre m_copiePerso;  // the personal filter in use, copied from the options
  wxChoice* m_combo;
  wxChoice* m_comboLogin;
  wxTextCtrl* m_texte;
  wxButton* m_rechercher;
  wxButton* m_hop;
  CListeConcours* m_liste;
};

#pragma once
// The contest list of the main window (list 1006): a virtual report list drawn from a
// row model (ListeConcoursModel.h), so a base of any size creates no widget row.
//
// How the main window uses it:
//   auto* liste = new CListeConcours(this);          // 18 columns, images, styles
//   liste->SetOptions(OptionsListeDepuisConfig(g_config));
//   liste->SetFiltre([this](int32_t s, const CConcours& c, int64_t j) { return AfficherConcours(s, c, j); });
//   liste->m_surSelection = ...;   // show the contest in the detail panel (row -1: none)
//   liste->m_surCompteurs = ...;   // text of the counters static 1010
//   liste->SetDemarre(true);        // once the start-up tasks have run
//   liste->ParametrerListe(vue);    // apply the current view (fills the list)
// The list sorts itself on a header click and toggles the smart sort on F2 (or through
// OnTriIntelligent from the menu). The views' tab control is COngletsVues (OngletsVues.h).
//
// Column numbers are the list's own (0 site ... 16 state, 17 smart-sort key), whatever
// order the view shows them in. Item values are CleListe(source, ident).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/listctrl.h>

#include "app/Environnement.h"
#include "mainwindow/ListeConcoursModel.h"
#include "mainwindow/RivaxIds.h"
#include "mainwindow/VuesListe.h"

class CConfig;

// Header menu: 5300 + column shows or hides a column, 5317 restores the default columns.
constexpr int ID_COLONNE_LISTE_PREMIERE = 5300;
constexpr int ID_CONFIG_PAR_DEFAUT = 5317;

// The list options of the options record.
COptionsListe OptionsListeDepuisConfig(const CConfig& config);

class CListeConcours : public wxListCtrl {
 public:
  explicit CListeConcours(wxWindow* parent, wxWindowID id = IDC_LISTE_CONCOURS,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  CListeConcoursModel& Modele() { return m_modele; }
  const CListeConcoursModel& Modele() const { return m_modele; }
  void SetOptions(const COptionsListe& options);
  void SetFiltre(FiltreAffichage filtre) { m_modele.SetFiltre(std::move(filtre)); }
  void SetEtatIP(std::function<int32_t(const std::string&)> etatIP) { m_modele.SetEtatIP(std::move(etatIP)); }
  // A fill asked before the start-up tasks have run is refused.
  void SetDemarre(bool demarre) { m_bDemarre = demarre; }

  // ---- rows ---------------------------------------------------------------------
  // Adds the contest's row at the top when the display filter accepts it.
  bool AjouterConcours(const CConcours& c);
  // The same for each contest in turn (the last one ends at the top), the list changed once.
  void AjouterConcours(const std::vector<CConcours>& concours);
  // Rewrites the contest's row, or removes it when the filter now refuses it (true);
  // then, with `selectionnerSuivante`, selects the row that took its place.
  bool MiseAJourLigne(const CConcours& c, bool selectionnerSuivante);
  // Rewrites the rows of these contests (removing those the filter now refuses), the list
  // changed once.
  void MiseAJourLignes(const std::vector<CConcours>& concours);
  // Removes the row of an item value, if any.
  void SupprimerLigne(uint32_t cle);
  // Selects only that row (the last one when beyond), focused and scrolled into view,
  // and reports it through m_surSelection (-1 when the list is empty).
  bool SelectionnerLigne(int32_t ligne);
  bool SelectionnerConcours(uint32_t cle);
  // Rebuilds every row from the current base through the display filter, sorts by the
  // view's sort, selects the first row and rewrites the counters.
  void RemplirListe();
  void MajCompteurs();
  std::string TexteCompteurs() const { return m_modele.TexteCompteurs(); }

  uint32_t CleDeLigne(int32_t ligne) const;      // item value of a row, 0 outside
  int32_t LigneDeCle(uint32_t cle) const { return m_modele.Trouver(cle); }
  int32_t LigneSelectionnee() const;             // first selected row, -1 none
  std::vector<uint32_t> ClesSelectionnees() const;
  std::vector<uint32_t> ClesAffichees() const { return m_modele.Cles(); }
  // Text and image of a cell by list column (tests, exports, tooltips).
  std::string TexteCellule(int32_t ligne, int32_t colonne) const { return m_modele.Texte(ligne, colonne); }
  int32_t ImageCellule(int32_t ligne, int32_t colonne) const { return m_modele.Image(ligne, colonne); }

  // ---- sorts ----------------------------------------------------------------------
  void TrierListe(int32_t colonne, bool init);
  void OnTriIntelligent();
  void OnColumnclickListe(int32_t colonne);

  // ---- columns and views ------------------------------------------------------------
  int32_t LargeurColonne(int32_t colonne) const;
  // A default width of a column for the list's font (CVuesListe::LargeurParDefaut). A new
  // list's columns start at their defaults; "Config. par défaut" stores the defaults into
  // the view; a view's own widths are applied as stored.
  int32_t LargeurParDefaut(int32_t colonne, int32_t largeur) const;
  CMesuresListe Mesures() const;
  void SetLargeurColonne(int32_t colonne, int32_t largeur);
  // Columns 0 to 17 in the order shown, first shown first.
  std::array<int32_t, NB_COLONNES_LISTE> OrdreColonnes() const { return m_ordre; }
  void SetOrdreColonnes(const std::array<int32_t, NB_COLONNES_LISTE>& ordre);
  // The list column shown at a position of the header, and back.
  int32_t ColonneAffichee(int32_t position) const;
  int32_t PositionColonne(int32_t colonne) const;

  // Applies a view: its widths (`largeurFenetre` bounds them), its order, its filter
  // (through m_choisirFiltre, which refills; without it the list refills itself) and
  // its sort.
  void ParametrerListe(const CEnvironnement& vue, int32_t largeurFenetre = -1);
  // Stores the list's widths, order and sort, and `filtre`, into a view.
  void SauverParametresListe(CEnvironnement& vue, int32_t filtre) const;
  // Switches to view n: stores the current one, ends a smart sort, applies n. False
  // when n is the current view or out of range.
  bool ChangerVue(CVuesListe& vues, int32_t n);
  // Header menu commands (5300 + column, 5317).
  void BasculerColonne(int32_t colonne);
  void ConfigParDefaut(CVuesListe& vues);
  // The views the header menu's default command applies to; none disables it.
  void SetVues(CVuesListe* vues) { m_vues = vues; }
  // Runs a header menu command (5300 + column or 5317).
  void OnCommandeEntete(int32_t commande);

  // ---- what the main window is told ---------------------------------------------------
  std::function<void(int32_t ligne, uint32_t cle)> m_surSelection;
  std::function<void(const std::string& texte)> m_surCompteurs;
  // The filter entry of a view is chosen in the filter combo, which refills the list.
  std::function<void(int32_t filtre)> m_choisirFiltre;
  // Number of entries of the filter combo (a view's filter past the last two opens
  // entry 1); without it, every filter is kept.
  std::function<int32_t()> m_nbEntreesFiltre;
  // The selected filter entry, stored into the view left by a switch.
  std::function<int32_t()> m_lireFiltre;
  // Filter entry of the current view when no combo is attached.
  int32_t FiltreCourant() const { return m_filtreSansCombo; }

 protected:
  wxString OnGetItemText(long item, long column) const override;
  int OnGetItemColumnImage(long item, long column) const override;
  int OnGetItemImage(long item) const override;

 private:
  void CreerColonnes();
  void MettreAJourEntetes();
  // Runs a change of rows keeping the selected and focused contests selected.
  void ChangerLignes(const std::function<void()>& changement);
  void OnClicEntete(wxListEvent& event);
  void OnTouche(wxKeyEvent& event);
  void OnClicDroitEntete(wxListEvent& event);
  // Header mouse: a click sorts when the button comes up on the column where it went
  // down; released over another column, the column moves there (drag and drop).
  void BrancherEntete();
  int32_t PositionSousX(int x, bool* surBord) const;
  void OnEnteteBas(wxMouseEvent& event);
  void OnEnteteHaut(wxMouseEvent& event);
  // Shows the list length warning over the main window once it stands at its place.
  void AvertirLimite(std::string texte);
  CListeConcoursModel m_modele;
  // The length warning waiting for the main window to stand at its place (the last one
  // asked for).
  std::string m_avertissementDiffere;
  bool m_bDemarre = false;
  int32_t m_filtreSansCombo = 2;
  CVuesListe* m_vues = nullptr;
  wxWindow* m_entete = nullptr;
  int32_t m_positionSaisie = -1;  // header position where the button went down
  std::array<int32_t, NB_COLONNES_LISTE> m_ordre{};     // column shown at each position
  std::array<int32_t, NB_COLONNES_LISTE> m_largeurs{};  // by list column
};

// The one contest list of the main window, for the windows and commands that read it.
extern CListeConcours* g_listeConcours;

#pragma once
// "Filtres évolués": edits the personal filters of the filter combo or, in search mode
// ("Recherche avancée"), the criteria of the advanced search. The rules live in
// CFiltresEvoluesModele; this window holds the controls and forwards to it.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/Filtre.h"
#include "mainwindow/FiltresEvoluesModele.h"
#include "ui/DialogueModal.h"

class CConcList;
class CControleurFiltre;
class CHyperLink;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxFocusEvent;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

constexpr int IDD_FILTRES_EVOLUES = 175;
constexpr int IDC_FE_EXPLICATION = 1007;
constexpr int IDC_FE_AIDE = 1033;
constexpr int IDC_FE_CADRE = 1150;
constexpr int IDC_FE_NOM = 1153;
constexpr int IDC_FE_JOURS = 1154;
constexpr int IDC_FE_COCHE_TEXTE = 1163;
constexpr int IDC_FE_TEXTE = 1164;
constexpr int IDC_FE_ARCHIVES = 1165;
constexpr int IDC_FE_EXCLURE_IP = 1166;
constexpr int IDC_FE_AJOUTER = 1312;
constexpr int IDC_FE_SUPPRIMER = 1313;
constexpr int IDC_FE_COCHE_DATE = 1314;
constexpr int IDC_FE_LOGIN = 1321;
constexpr int IDC_FE_LIBELLE_JOURS = 1330;
constexpr int IDC_FE_LISTE = 1331;
constexpr int IDC_FE_CRITERES = 1332;
constexpr int IDC_FE_AJOUTER_AUX_FILTRES = 3;
// Box and combo of each criterion, in the order of CritereFiltre.
constexpr std::array<std::pair<int, int>, NB_CRITERES_COMBO> kIdsCriteres = {{
    {1315, 1316}, {1317, 1318}, {1319, 1320}, {1322, 1323}, {1324, 1325}, {1326, 1327},
    {1328, 1329}, {1337, 1338}, {1335, 1336}, {1339, 1340}, {1333, 1334},
}};

class CFiltresEvoluesDlg : public CDialogueModal {
 public:
  // Filter mode edits a copy of `filtres`; search mode edits a copy of `recherche`.
  CFiltresEvoluesDlg(const CConcList* base, const std::vector<CFiltre>& filtres, const CFiltre& recherche,
                     bool modeRecherche, wxWindow* parent);
  ~CFiltresEvoluesDlg() override;

  // After "Valider": the list (filter mode) or the search's criteria (search mode).
  const std::vector<CFiltre>& Filtres() const { return m_modele.Filtres(); }
  CFiltre FiltreRecherche() const { return m_modele.FiltreRecherche(); }
  // Closed by "Ajouter aux filtres" (search mode only).
  bool IsAjoutAuxFiltres() const { return m_bAjoutAuxFiltres; }

 private:
  void CreerControles();
  void PasserEnModeRecherche();
  ChampsFiltre LireChamps() const;
  void EcrireChamps(const ChampsFiltre& champs);
  void AfficherFiltre(int32_t index);
  void SauverFiltre();
  void ActiverControles();
  void OnAjouterFiltre();
  void OnSupprimerFiltre();
  void OnSelchangeFiltres();
  bool Renommer();
  void OnKillfocusNom(wxFocusEvent& e);
  void OnOK();

  CFiltresEvoluesModele m_modele;
  std::vector<std::pair<int32_t, std::string>> m_logins;
  bool m_bAjoutAuxFiltres = false;

  wxListBox* m_liste = nullptr;
  wxTextCtrl* m_nom = nullptr;
  std::array<wxCheckBox*, NB_CRITERES_COMBO> m_coches{};
  std::array<wxChoice*, NB_CRITERES_COMBO> m_combos{};
  wxChoice* m_login = nullptr;
  wxCheckBox* m_cocheDate = nullptr;
  wxTextCtrl* m_jours = nullptr;
  wxStaticText* m_libelleJours = nullptr;
  wxCheckBox* m_cocheTexte = nullptr;
  wxTextCtrl* m_texte = nullptr;
  wxCheckBox* m_archive = nullptr;
  wxCheckBox* m_exclureIP = nullptr;
};

// Gives the filter controller its two dialogs, owned by `parent`.
void BrancherFiltresEvolues(CControleurFiltre& filtres, const CConcList* const* base, wxWindow* parent);

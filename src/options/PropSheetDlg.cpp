#include "options/PropSheetDlg.h"

#include <algorithm>
#include <functional>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include "app/Config.h"
#include "options/FabriquePages.h"
#include "options/OptPageDlg.h"
#include "ui/Accessibilite.h"
#include "ui/BoutonsDialogue.h"
#include "ui/RetraitOnglets.h"
#include "ui/MessageBoxes.h"
#include "ui/PlacementFenetre.h"
#include "ui/WxText.h"

namespace {
const FabriqueModeleOption kFabriquesModeles[] = {
    CreerModeleOptionsGenerales, CreerModeleOptionsComptes,  CreerModeleOptionsConcours,
    CreerModeleOptionsSites,     CreerModeleOptionsArchives, CreerModeleOptionsCookies,
};
const FabriquePanneauOption kFabriquesPanneaux[] = {
    CreerPanneauOptionsGenerales, CreerPanneauOptionsComptes,  CreerPanneauOptionsConcours,
    CreerPanneauOptionsSites,     CreerPanneauOptionsArchives, CreerPanneauOptionsCookies,
};
}  // namespace

CPropSheetDlg::CPropSheetDlg(CConcList* pConcList, CConfig* pConfig, const std::string& caption, wxWindow* parent,
                             int premierePage)
    : CDialogueModal(parent, wxID_ANY, ToWx(caption), wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pConcList(pConcList),
      m_pConfig(pConfig) {
  // Every model first: a page never shown still writes back what it copied.
  for (int i = 0; i < kNbPagesOptions; ++i) {
    const auto page = static_cast<PageOptions>(i);
    std::unique_ptr<COptPage> modele;
    for (FabriqueModeleOption fabrique : kFabriquesModeles) {
      modele = fabrique(page, pConcList, pConfig);
      if (modele) break;
    }
    m_pages.push_back(modele ? std::move(modele) : std::make_unique<COptPage>(page, pConcList, pConfig));
  }
  Monter(premierePage);
}

CPropSheetDlg::CPropSheetDlg(CConcList* pConcList, CConfig* pConfig, const std::string& caption, wxWindow* parent,
                             std::vector<PageApportee> pages, int premierePage)
    : CDialogueModal(parent, wxID_ANY, ToWx(caption), wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pConcList(pConcList),
      m_pConfig(pConfig),
      m_apportees(std::move(pages)) {
  for (PageApportee& page : m_apportees) m_pages.push_back(std::move(page.modele));
  Monter(premierePage);
}

void CPropSheetDlg::Monter(int premierePage) {
  m_onglets = new wxNotebook(this, wxID_ANY);
  for (const auto& page : m_pages) {
    auto* feuille = new wxPanel(m_onglets);
    feuille->SetSizer(new wxBoxSizer(wxVERTICAL));
    m_onglets->AddPage(feuille, ToWx(page->GetTitre()), false);
    m_feuilles.push_back(feuille);
    m_panneaux.push_back(nullptr);
  }
  m_onglets->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    if (e.GetEventObject() == m_onglets && e.GetSelection() != wxNOT_FOUND) Construire(e.GetSelection());
    e.Skip();
  });

  auto* boutons = BoutonsValiderAnnuler(this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);

  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(m_onglets, wxSizerFlags(1).Expand().Border(wxALL, 6));
  racine->Add(boutons, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 6));
  SetSizer(racine);
  SetMinClientSize(wxSize(560, 420));
  rivax::RangeeValiderAnnuler(this);

  // The options' pages are measured before the sheet shows; a caller's pages (the daily
  // bulletin's text and web page) take the size of the first, so that no web view is made
  // and loaded for a tab the user may never open.
  if (m_apportees.empty()) MesurerPages();
  SetActivePage(premierePage >= 0 && premierePage < GetPageCount() ? premierePage : 0);
  Fit();
  // Never smaller than that size, every control whole (within the screen): the window manager
  // may first frame a new window at its minimum size, and a sheet made smaller would crush
  // its page.
  wxSize minimum = GetSize();
  minimum.DecTo(rivax::ZoneEcranPour(GetRect()).GetSize());
  SetMinSize(minimum);
  rivax::CentrerSurProprietaire(this, GetParent());
}

void CPropSheetDlg::MesurerPages() {
  // Each page's window made with its values, measured and let go: every tab is then at
  // least as large as the largest page. (The windows are made again as their tabs first
  // show; a window kept from here would take the keys and the lookups of a hidden tab.)
  wxSize plusGrande;
  for (int i = 0; i < GetPageCount(); ++i) {
    COptPageDlg* panneau = Fabriquer(i, m_feuilles[static_cast<size_t>(i)]);
    if (!panneau) continue;
    panneau->TransferDataToWindow();
    plusGrande.IncTo(panneau->GetBestSize());
    panneau->Destroy();
  }
  for (wxPanel* feuille : m_feuilles) feuille->SetMinSize(plusGrande);
}

COptPageDlg* CPropSheetDlg::Fabriquer(int index, wxPanel* feuille) {
  COptPage& modele = *m_pages[static_cast<size_t>(index)];
  if (!m_apportees.empty()) {
    auto fabrique = m_apportees[static_cast<size_t>(index)].panneau;
    return fabrique ? fabrique(feuille, modele) : nullptr;
  }
  for (FabriquePanneauOption fabrique : kFabriquesPanneaux)
    if (COptPageDlg* panneau = fabrique(feuille, modele)) return panneau;
  return nullptr;
}

CPropSheetDlg::~CPropSheetDlg() { rivax::SupprimerPagesOnglets(m_onglets); }

void CPropSheetDlg::Construire(int index) {
  if (index < 0 || index >= GetPageCount() || m_panneaux[static_cast<size_t>(index)]) return;
  wxPanel* feuille = m_feuilles[static_cast<size_t>(index)];
  COptPageDlg* panneau = Fabriquer(index, feuille);
  if (!panneau) return;  // a page still to come: an empty tab
  panneau->TransferDataToWindow();
  feuille->GetSizer()->Add(panneau, wxSizerFlags(1).Expand());
  // Made as its tab first shows: read by a screen reader as the sheet's other controls.
  rivax::RendreAccessible(panneau);
  // A tab not yet given its size by the notebook (before the sheet first shows) takes its
  // best one now: laid out in the tab's first, tiny size, the page's controls would reach
  // GTK with less room than they need.
  wxSize taille = feuille->GetSize();
  if (taille.x < feuille->GetBestSize().x || taille.y < feuille->GetBestSize().y) {
    taille.IncTo(feuille->GetBestSize());
    feuille->SetSize(taille);
  }
  feuille->Layout();
  m_panneaux[static_cast<size_t>(index)] = panneau;
  DonnerLettres(panneau);
  if (IsShown()) Agrandir(feuille);
}

void CPropSheetDlg::DonnerLettres(COptPageDlg* panneau) {
  std::vector<wxButton*> boutons;
  const std::function<void(wxWindow*)> chercher = [&](wxWindow* w) {
    for (wxWindow* enfant : w->GetChildren()) {
      if (enfant->IsTopLevel()) continue;
      // A button of a sign alone ("...") has no letter to show.
      if (auto* b = dynamic_cast<wxButton*>(enfant); b && !rivax::SansTexte(b)) boutons.push_back(b);
      chercher(enfant);
    }
  };
  chercher(panneau);
  if (!boutons.empty()) rivax::LettresBoutons(this, boutons, panneau);
}

void CPropSheetDlg::Agrandir(wxPanel* feuille) {
  // A page grown past what the sheet took for it (the user made the sheet smaller) grows
  // the sheet back to fit it, as far as the screen allows, and keeps it on the screen.
  const wxSize besoin = feuille->GetSizer()->GetMinSize();
  const wxSize dispo = feuille->GetClientSize();
  const wxSize manque(std::max(0, besoin.x - dispo.x), std::max(0, besoin.y - dispo.y));
  if (manque.x == 0 && manque.y == 0) return;
  const int ecranIndex = wxDisplay::GetFromWindow(this);
  const wxRect ecran = wxDisplay(ecranIndex == wxNOT_FOUND ? 0u : static_cast<unsigned>(ecranIndex)).GetClientArea();
  wxRect cadre = GetRect();
  cadre.SetWidth(std::min(cadre.width + manque.x, ecran.width));
  cadre.SetHeight(std::min(cadre.height + manque.y, ecran.height));
  cadre.x = std::clamp(cadre.x, ecran.x, ecran.GetRight() + 1 - cadre.width);
  cadre.y = std::clamp(cadre.y, ecran.y, ecran.GetBottom() + 1 - cadre.height);
  SetSize(cadre);
  Layout();
}

void CPropSheetDlg::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  Construire(index);
  m_onglets->ChangeSelection(static_cast<size_t>(index));
}

int CPropSheetDlg::GetActiveIndex() const { return m_onglets->GetSelection(); }

void CPropSheetDlg::OnOK() {
  for (COptPageDlg* panneau : m_panneaux)
    if (panneau) panneau->TransferDataFromWindow();
  for (int i = 0; i < GetPageCount(); ++i) {
    const std::string message = m_pages[static_cast<size_t>(i)]->Verifier();
    if (message.empty()) continue;
    m_pConfig->Log(7, "options : valeur refus\xE9" "e (page %d)", i);
    SetActivePage(i);
    MessageRivax(message, wxOK | wxICON_EXCLAMATION, this);
    return;
  }
  if (!m_apportees.empty()) {
    for (const auto& page : m_pages) page->Ecrire();
  } else {
    for (PageOptions page : OrdreEcriturePagesOptions()) m_pages[static_cast<size_t>(page)]->Ecrire();
  }
  EndModal(wxID_OK);
}

/*
 * Sorts cookie names into three list boxes: unknown, to keep and to delete. The boxes are filled
 * from the member vectors in the constructor and hold the working state while the dialog is open;
 * each row shows a shortened name but carries the whole one as client data. Moves go through
 * DeplacerLigne, then refresh m_toutTrie and the counters, and the OK button is enabled only while
 * no unknown cookie is left. Fin copies the boxes back into the vectors on both OK and Cancel, so
 * the return code alone tells the two apart.
 */
#include "contestwindow/CookiesMgrDlg.h"

#include <algorithm>
#include <functional>
#include <string>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/clntdata.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/Config.h"
#include "ui/BoutonsDialogue.h"
#include "ui/HyperLink.h"
#include "ui/MessageBoxes.h"
#include "ui/PlacementFenetre.h"
#include "ui/PolicePixels.h"
#include "ui/WxText.h"

namespace {

enum class Motif { Haut, Bas, DoubleHaut, DoubleBas, Balai };

// The buttons' small pictures: one arrow moves the selection, two move everything, the
// broom empties a list.
wxBitmap Dessiner(Motif m) {
  const int l = 16, h = 12;
  wxBitmap bmp(l, h, 24);
  {
    // The enclosing block destroys this DC before the mask is made, which releases the bitmap; a
    // bitmap still selected into a DC must not be used elsewhere.
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(wxColour(0, 0, 128)));
    dc.SetBrush(wxBrush(wxColour(0, 0, 128)));
    // x is the column of the tip and the head reaches 4 pixels to each side. The double arrows at
    // 4 and 11 thus cover columns 0 to 8 and 7 to 15, which just fits the 16-pixel width.
    const auto fleche = [&](int x, bool haut) {
      if (haut) {
        const wxPoint p[] = {{x, 1}, {x - 4, 6}, {x + 4, 6}};
        dc.DrawPolygon(3, p);
        dc.DrawRectangle(x - 1, 6, 3, 5);
      } else {
        const wxPoint p[] = {{x, 10}, {x - 4, 5}, {x + 4, 5}};
        dc.DrawPolygon(3, p);
        dc.DrawRectangle(x - 1, 1, 3, 5);
      }
    };
    switch (m) {
      case Motif::Haut: fleche(8, true); break;
      case Motif::Bas: fleche(8, false); break;
      case Motif::DoubleHaut: fleche(4, true), fleche(11, true); break;
      case Motif::DoubleBas: fleche(4, false), fleche(11, false); break;
      case Motif::Balai:
        dc.SetPen(wxPen(wxColour(128, 64, 0), 2));
        dc.DrawLine(12, 1, 7, 7);
        dc.SetPen(wxPen(wxColour(200, 160, 0)));
        dc.SetBrush(wxBrush(wxColour(200, 160, 0)));
        {
          const wxPoint p[] = {{7, 6}, {2, 11}, {10, 11}};
          dc.DrawPolygon(3, p);
        }
        break;
    }
  }
  // White pixels become transparent, so a picture cannot use white as a visible colour.
  bmp.SetMask(new wxMask(bmp, *wxWHITE));
  return bmp;
}

// What a row shows of a cookie's name "user@host/path": the site as the user knows it, the
// path only when it is more than "/". The whole name rides along as the row's data.
wxString NomAffiche(const std::string& nom) {
  // "user@host/" shows as "host", while "user@host/a/" keeps "host/a/" because its first slash is
  // not the last character. A name with nothing after the @ is shown whole, so that no row is
  // blank.
  const size_t arobase = nom.find('@');
  std::string site = arobase == std::string::npos ? nom : nom.substr(arobase + 1);
  if (site.size() > 1 && site.find('/') == site.size() - 1) site.pop_back();
  return ToWx(site.empty() ? nom : site);
}

// The list box owns the client data object and frees it when the row is deleted or the list is
// cleared.
void Ajouter(wxListBox* lb, const wxString& affiche, const wxString& nom) {
  lb->Append(affiche, new wxStringClientData(nom));
}

// Falls back to the visible text when a row has no data. The name is returned by value, so it
// stays valid after the row is gone.
wxString NomLigne(wxListBox* lb, unsigned i) {
  const auto* d = static_cast<const wxStringClientData*>(lb->GetClientObject(i));
  return d ? d->GetData() : lb->GetString(i);
}

// Row `i` of `de` goes to `vers` (which sorts it), its whole name with it.
void DeplacerLigne(wxListBox* de, unsigned i, wxListBox* vers) {
  // Add before deleting: Delete frees the row's data, and the name could no longer be read from
  // it.
  Ajouter(vers, de->GetString(i), NomLigne(de, i));
  de->Delete(i);
}

// "<n> <suffixe>": the count before a fixed text.
std::string Compteur(unsigned n, const char* suffixe) { return std::to_string(static_cast<int>(n)) + suffixe; }

}  // namespace

CCookiesMgrDlg::CCookiesMgrDlg(std::vector<std::string>& conserver, std::vector<std::string>& supprimer,
                               std::vector<std::string>& inconnus, bool gerer, wxWindow* parent)
    : m_conserver(conserver), m_supprimer(supprimer), m_inconnus(inconnus), m_gerer(gerer) {
  Create(parent, wxID_ANY, ToWx("Rivax - Gestion des cookies"), wxDefaultPosition, wxDefaultSize,
         wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  auto* racine = new wxBoxSizer(wxVERTICAL);
  auto* cadre = new wxStaticBoxSizer(wxVERTICAL, this);
  cadre->Add(new wxStaticText(cadre->GetStaticBox(), wxID_ANY,
                              ToWx("D\xE9placez les cookies inconnus (liste du haut) vers l'une des deux listes : \n"
                                   "* \xE0 gauche les cookies \xE0 conserver\n"
                                   "* \xE0 droite les cookies \xE0 supprimer automatiquement")),
             wxSizerFlags().Border(wxALL, 4));
  racine->Add(cadre, wxSizerFlags().Expand().Border(wxALL, 8));

  // Sorting means that an appended row can land at any position, so a row index does not survive
  // an insertion. The extended style allows several rows to be selected, hence the index array in
  // DeplacerSelection.
  const long style = wxLB_SORT | wxLB_EXTENDED | wxLB_HSCROLL;
  m_lbInconnus = new wxListBox(this, IDC_CM_INCONNUS, wxDefaultPosition, wxSize(560, 140), 0, nullptr, style);
  racine->Add(m_lbInconnus, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, 8));

  const auto bouton = [&](int id, Motif m, const char* bulle) {
    auto* b = new wxBitmapButton(this, id, Dessiner(m));
    b->SetToolTip(ToWx(bulle));
    return b;
  };
  auto* barre = new wxBoxSizer(wxHORIZONTAL);
  auto* paireG = new wxBoxSizer(wxVERTICAL);
  paireG->Add(bouton(IDC_CM_CONSERVER_VERS_INCONNUS, Motif::Haut, "remettre la s\xE9lection dans les inconnus"));
  paireG->Add(bouton(IDC_CM_SEL_VERS_CONSERVER, Motif::Bas, "conserver la s\xE9lection"));
  barre->Add(paireG);
  barre->Add(bouton(IDC_CM_TOUT_VERS_CONSERVER, Motif::DoubleBas, "conserver tous les inconnus"),
             wxSizerFlags().CentreVertical().Border(wxLEFT, 4));
  barre->Add(bouton(IDC_CM_TOUT_CONSERVER_VERS_INCONNUS, Motif::DoubleHaut, "remettre toute la liste dans les inconnus"),
             wxSizerFlags().CentreVertical());
  barre->Add(bouton(IDC_CM_VIDER_CONSERVER, Motif::Balai, "vider la liste"), wxSizerFlags().CentreVertical());
  m_nbConserver = new wxStaticText(this, IDC_CM_NB_CONSERVER, "", wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
  m_nbSupprimer = new wxStaticText(this, IDC_CM_NB_SUPPRIMER, "", wxDefaultPosition, wxDefaultSize,
                                   wxST_NO_AUTORESIZE);
  wxFont police = rivax::PolicePixels(GetFont(), 13);
  police.SetNumericWeight(600);
  m_nbConserver->SetFont(police);
  m_nbSupprimer->SetFont(police);
  barre->Add(m_nbConserver, wxSizerFlags(1).CentreVertical().Border(wxRIGHT, 12));
  barre->Add(m_nbSupprimer, wxSizerFlags(1).CentreVertical().Border(wxLEFT, 12));
  barre->Add(bouton(IDC_CM_VIDER_SUPPRIMER, Motif::Balai, "vider la liste"), wxSizerFlags().CentreVertical());
  barre->Add(bouton(IDC_CM_TOUT_VERS_SUPPRIMER, Motif::DoubleBas, "supprimer tous les inconnus"),
             wxSizerFlags().CentreVertical());
  barre->Add(bouton(IDC_CM_TOUT_SUPPRIMER_VERS_INCONNUS, Motif::DoubleHaut, "remettre toute la liste dans les inconnus"),
             wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
  auto* paireD = new wxBoxSizer(wxVERTICAL);
  paireD->Add(bouton(IDC_CM_SUPPRIMER_VERS_INCONNUS, Motif::Haut, "remettre la s\xE9lection dans les inconnus"));
  paireD->Add(bouton(IDC_CM_SEL_VERS_SUPPRIMER, Motif::Bas, "supprimer la s\xE9lection"));
  barre->Add(paireD);
  racine->Add(barre, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8));

  auto* listes = new wxBoxSizer(wxHORIZONTAL);
  m_lbConserver = new wxListBox(this, IDC_CM_CONSERVER, wxDefaultPosition, wxSize(270, 140), 0, nullptr, style);
  m_lbSupprimer = new wxListBox(this, IDC_CM_SUPPRIMER, wxDefaultPosition, wxSize(270, 140), 0, nullptr, style);
  listes->Add(m_lbConserver, wxSizerFlags(1).Expand().Border(wxRIGHT, 10));
  listes->Add(m_lbSupprimer, wxSizerFlags(1).Expand());
  racine->Add(listes, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, 8));

  // Needs the three list boxes to exist, and must come before SetSizerAndFit, which works out the
  // dialog's size from the minimum sizes set here.
  ElargirListes(parent);

  auto* bas = new wxBoxSizer(wxHORIZONTAL);
  auto* liens = new wxBoxSizer(wxVERTICAL);
  liens->Add(new CHyperLink(this, IDC_CM_LIEN_COOKIE, "qu'est-ce qu'un cookie ?", g_config.m_extref[5]));
  liens->Add(new CHyperLink(this, IDC_CM_LIEN_GESTION, "comment g\xE9rer les cookies dans Rivax ?", g_config.m_extref[4]));
  bas->Add(liens, wxSizerFlags(1).Border(wxLEFT, 20));
  // Here m_gerer changes the wording of the button, not what it does.
  m_ok = new wxButton(this, wxID_OK, ToWx(m_gerer ? "Valider" : "Supprimer"));
  m_ok->SetDefault();
  bas->Add(m_ok, wxSizerFlags().Bottom().Border(wxRIGHT, 4));
  auto* annuler = new wxButton(this, wxID_CANCEL, ToWx("Annuler"));
  bas->Add(annuler, wxSizerFlags().Bottom());
  racine->Add(bas, wxSizerFlags().Expand().Border(wxALL, 8));
  SetSizerAndFit(racine);
  rivax::RangeeBoutons(this, {m_ok, annuler}, annuler);

  const auto remplir = [](wxListBox* lb, const std::vector<std::string>& v) {
    for (const std::string& s : v) Ajouter(lb, NomAffiche(s), ToWx(s));
  };
  remplir(m_lbInconnus, m_inconnus);
  remplir(m_lbConserver, m_conserver);
  remplir(m_lbSupprimer, m_supprimer);
  // Set before MajCompteurs, which reads it to enable or disable OK; a dialog opened without
  // unknown cookies can be confirmed at once.
  m_toutTrie = m_inconnus.empty();
  MajCompteurs();

  // Button events travel up to the dialog, so one binding per id there is enough. The handler
  // keeps its own copy of f, which therefore outlives this helper.
  const auto lier = [this](int id, std::function<void()> f) {
    Bind(wxEVT_BUTTON, [f](wxCommandEvent&) { f(); }, id);
  };
  lier(IDC_CM_SEL_VERS_CONSERVER, [this] { DeplacerSelection(m_lbInconnus, m_lbConserver); });
  lier(IDC_CM_SEL_VERS_SUPPRIMER, [this] { DeplacerSelection(m_lbInconnus, m_lbSupprimer); });
  lier(IDC_CM_CONSERVER_VERS_INCONNUS, [this] { DeplacerSelection(m_lbConserver, m_lbInconnus); });
  lier(IDC_CM_SUPPRIMER_VERS_INCONNUS, [this] { DeplacerSelection(m_lbSupprimer, m_lbInconnus); });
  lier(IDC_CM_TOUT_VERS_CONSERVER, [this] { DeplacerTout(m_lbInconnus, m_lbConserver); });
  lier(IDC_CM_TOUT_VERS_SUPPRIMER, [this] { DeplacerTout(m_lbInconnus, m_lbSupprimer); });
  lier(IDC_CM_TOUT_CONSERVER_VERS_INCONNUS, [this] { DeplacerTout(m_lbConserver, m_lbInconnus); });
  lier(IDC_CM_TOUT_SUPPRIMER_VERS_INCONNUS, [this] { DeplacerTout(m_lbSupprimer, m_lbInconnus); });
  lier(IDC_CM_VIDER_CONSERVER, [this] { OnViderConserver(); });
  lier(IDC_CM_VIDER_SUPPRIMER, [this] { OnViderSupprimer(); });
  // These handlers do not skip the event, so the toolkit's default closing does not run and Fin
  // gets to read the lists first.
  lier(wxID_OK, [this] { Fin(wxID_OK); });
  lier(wxID_CANCEL, [this] { Fin(wxID_CANCEL); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Fin(wxID_CANCEL); });
}

void CCookiesMgrDlg::ElargirListes(wxWindow* parent) {
  // The toolkit's list box clips a row wider than itself, without a scroll bar: each list is
  // made wide enough for the longest name it may come to hold (names move between the three),
  // as far as the screen allows.
  int plusLong = 0;
  for (const std::vector<std::string>* noms : {&m_inconnus, &m_conserver, &m_supprimer})
    for (const std::string& nom : *noms) plusLong = std::max(plusLong, m_lbInconnus->GetTextExtent(NomAffiche(nom)).x);
  // The row's own margins and room for a vertical scroll bar.
  const int besoin = plusLong + 24 + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_lbInconnus);
  // The two lower lists side by side, with the dialog's margins and the gap between them.
  const wxRect ecran = rivax::ZoneEcranPour(parent ? parent->GetScreenRect() : wxRect());
  // The screen limit wins even over the 270 minimum. On a screen 1280 wide the limit is (1280 -
  // 50) / 2 = 615: a need of 700 gives 615, a need of 150 gives 270.
  const int bas = std::min(std::max(270, besoin), (ecran.width - 2 * 8 - 10 - 24) / 2);
  m_lbConserver->SetMinSize(wxSize(bas, 140));
  m_lbSupprimer->SetMinSize(wxSize(bas, 140));
  // The upper list spans both lower ones and their gap of 10, but is at least 560 wide: two lists
  // of 615 give 1240, two of 270 give 560 rather than 550.
  m_lbInconnus->SetMinSize(wxSize(std::max(560, 2 * bas + 10), 140));
}

void CCookiesMgrDlg::DeplacerSelection(wxListBox* de, wxListBox* vers) {
  wxArrayInt choix;
  de->GetSelections(choix);
  // Rows are then taken from the highest index down, because deleting one shifts those after it.
  // With 1 and 3 selected, removing 1 first would leave the second row at index 2. This relies on
  // `de` and `vers` being different lists.
  std::sort(choix.begin(), choix.end());
  for (size_t i = choix.size(); i-- > 0;) DeplacerLigne(de, static_cast<unsigned>(choix[i]), vers);
  // Tests the unknown list whichever way the rows went, since a move can either empty it or fill
  // it again.
  m_toutTrie = m_lbInconnus->IsEmpty();
  MajCompteurs();
}

void CCookiesMgrDlg::DeplacerTout(wxListBox* de, wxListBox* vers) {
  // Going backwards keeps the remaining indexes valid; the test before the decrement also ends the
  // loop at once on an empty list, without the unsigned index wrapping round.
  for (unsigned i = de->GetCount(); i-- > 0;) DeplacerLigne(de, i, vers);
  m_toutTrie = m_lbInconnus->IsEmpty();
  MajCompteurs();
}

void CCookiesMgrDlg::OnViderConserver() {
  if (!QuestionRivax("Voulez-vous r\xE9initialiser la liste des cookies \xE0 conserver ?", this)) return;
  // The names are dropped, not returned to the unknown list, so m_toutTrie needs no update.
  m_lbConserver->Clear();
  MajCompteurs();
}

void CCookiesMgrDlg::OnViderSupprimer() {
  if (!QuestionRivax("Voulez-vous r\xE9initialiser la liste des cookies \xE0 supprimer ?", this)) return;
  // As with the list to keep, the rows are discarded and the state of OK does not change.
  m_lbSupprimer->Clear();
  MajCompteurs();
}

void CCookiesMgrDlg::MajCompteurs() {
  m_nbConserver->SetLabel(ToWx(Compteur(m_lbConserver->GetCount(), " \xE0 conserver")));
  m_nbSupprimer->SetLabel(ToWx(Compteur(m_lbSupprimer->GetCount(), " \xE0 supprimer")));
  // Callers that move rows must update m_toutTrie first, or the button would reflect the state
  // before the move.
  m_ok->Enable(m_toutTrie);
}

void CCookiesMgrDlg::RecupererListes() {
  const auto lire = [](wxListBox* lb, std::vector<std::string>& v) {
    // Each vector is rebuilt from the whole names rather than the shortened labels, and comes out
    // in the order of the sorted list, not the order it had on entry.
    v.clear();
    for (unsigned i = 0; i < lb->GetCount(); ++i) v.push_back(FromWx(NomLigne(lb, i)));
  };
  lire(m_lbConserver, m_conserver);
  lire(m_lbSupprimer, m_supprimer);
  lire(m_lbInconnus, m_inconnus);
}

void CCookiesMgrDlg::Fin(int code) {
  RecupererListes();
  // EndModal is valid only while the dialog runs modally. Otherwise the window is just hidden and
  // the code is lost, though the vectors have been updated.
  if (IsModal()) EndModal(code);
  else Hide();
}

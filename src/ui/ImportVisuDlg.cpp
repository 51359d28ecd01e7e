/*
 * Lets the user choose, in a sortable list, which new contests to import or which daily ones to
 * reset. The constructor builds the controls, and ShowModal then calls Initialiser, which restores
 * the saved layout, creates the model and fills the list. The model holds the choices and the row
 * order; the handlers change the model first and then refresh the view, through MajCompteur for
 * images and count, or RemplirListe when the order changes. A row's position in the control is its
 * index in the model, and the code relies on the two staying equal. Nothing is applied to the
 * contest list or saved to the settings before OnImporter.
 */
#include "ui/ImportVisuDlg.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/Config.h"
#include "app/Vocabulaire.h"
#include "database/ConcList.h"
#include "ui/BoutonsDialogue.h"
#include "ui/ColonneListe.h"
#include "ui/PlacementFenetre.h"
#include "ui/WxText.h"

namespace {

// Kept between two openings: the first press of "tout/rien" chooses every row.
bool g_bToutRien = false;

// Image numbers follow one another in the image list: 0 to 2 are the choice states, 3 the daily
// mark, 4 to 9 the channels, 10 the other channels and 11 to 16 the ratings, hence 17. Adding a
// channel image shifts the numbers after it.
constexpr int kImageJournalier = 3;
constexpr int kImageSupport = 4;         // + channel, 0..5
constexpr int kImageSupportAutre = 10;   // channels above 5
constexpr int kImageRating = 11;         // + rating, 0..5
constexpr int kNbImages = 17;
constexpr int kTailleImage = 16;

// `largeur` serves when the settings hold no width for the column; 0 keeps the column hidden.
struct Colonne {
  const char* titre;
  int format;
  int largeur;
};
// The order is that of the model's `textes`, as the same index reads both. The literal "D\xE9"
// "but" is cut in two because the 'b' would otherwise be read as a further hexadecimal digit.
const Colonne kColonnes[CImportVisuModele::kNbColonnes] = {
    {"Id", wxLIST_FORMAT_RIGHT, 70},  {"Site", wxLIST_FORMAT_LEFT, 111},  {"Url", wxLIST_FORMAT_LEFT, 0},
    {"D\xE9" "but", wxLIST_FORMAT_LEFT, 70}, {"Fin", wxLIST_FORMAT_LEFT, 70}, {"Support", wxLIST_FORMAT_LEFT, 70},
    {"Type", wxLIST_FORMAT_LEFT, 70},  {"Rating / Lots", wxLIST_FORMAT_LEFT, 220}, {"R\xE9ponses", wxLIST_FORMAT_LEFT, 0},
    {"Commentaires", wxLIST_FORMAT_LEFT, 0},
};

// The small images of the list, drawn here: choice states, daily mark, channels, ratings.
wxBitmap Image(int n) {
  // Each image is drawn on white, and white is then masked out. A shape drawn in white, like the
  // letter of the daily mark, therefore lets the row's background through.
  wxBitmap bmp(kTailleImage, kTailleImage);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (n == 0) {  // dropped
    dc.SetPen(wxPen(wxColour(200, 30, 30), 3));
    dc.DrawLine(3, 3, 13, 13);
    dc.DrawLine(13, 3, 3, 13);
  } else if (n == 1) {  // imported as ignored
    dc.SetPen(wxPen(wxColour(120, 120, 120), 1));
    dc.SetBrush(wxBrush(wxColour(170, 170, 170)));
    dc.DrawCircle(8, 8, 6);
  } else if (n == 2) {  // chosen
    dc.SetPen(wxPen(wxColour(20, 150, 40), 3));
    dc.DrawLine(2, 8, 6, 12);
    dc.DrawLine(6, 12, 14, 3);
  } else if (n == kImageJournalier) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(40, 90, 200)));
    dc.DrawRectangle(2, 2, 12, 12);
    dc.SetTextForeground(*wxWHITE);
    dc.DrawText("J", 5, 1);
  } else if (n >= kImageSupport && n <= kImageSupportAutre) {
    // One colour for each number from kImageSupport to kImageSupportAutre, 7 in all; widening that
    // range needs as many colours here.
    static const wxColour couleurs[] = {{60, 120, 220}, {230, 140, 20}, {60, 90, 160}, {30, 160, 220},
                                        {200, 40, 40},  {130, 60, 170}, {120, 120, 120}};
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(couleurs[n - kImageSupport]));
    dc.DrawCircle(8, 8, 6);
  } else if (n >= kImageRating) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(230, 180, 0)));
    // One bar per rating point, 3 pixels apart: image 14 is rating 3, with bars at x = 1, 4 and 7.
    // Rating 0 gives an empty image, and the fifth bar ends within the 16 pixels.
    for (int i = 0; i < n - kImageRating; ++i) dc.DrawRectangle(1 + 3 * i, 5, 2, 6);
  }
  // The bitmap must leave the DC before a mask is made from it.
  dc.SelectObject(wxNullBitmap);
  bmp.SetMask(new wxMask(bmp, *wxWHITE));
  return bmp;
}

}  // namespace

// Only the controls are made here. Titles, columns and rows wait for Initialiser, because they
// depend on m_bReinitJournaliers and the saved settings.
CImportVisuDlg::CImportVisuDlg(CConfig* config, CConcList* liste, wxWindow* parent)
    : CDialogueModal(parent, wxID_ANY, ToWx("Import des nouveaux concours depuis Tirelune"), wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_config(config),
      m_liste(liste),
      m_nbConcours(liste ? liste->GetNbConcours() : 0) {
  SetMinSize(wxSize(577, 347));
  m_message = new wxStaticText(this, IDC_IMPORT_COMPTEUR, "  ...");
  m_importer = new wxButton(this, wxID_OK, "Importer");
  auto* annuler = new wxButton(this, wxID_CANCEL, "Annuler");
  // Enter outside the list cancels by default, so an import needs a deliberate press on its
  // button.
  annuler->SetDefault();
  m_listeCtrl = new wxListCtrl(this, IDC_IMPORT_LISTE, wxDefaultPosition, wxDefaultSize,
                               wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN);
  m_listeCtrl->SetBackgroundColour(*wxWHITE);
  m_aide = new wxStaticText(
      this, IDC_IMPORT_AIDE, ToWx("double-cliquez sur un concours pour d\xE9sactiver / r\xE9\x61" "ctiver l'import de ce concours ..."));
  // wxRB_GROUP starts the group that m_mode1 joins, being created next without the flag; a radio
  // button created between the two would join it too.
  m_mode0 = new wxRadioButton(this, IDC_IMPORT_MODE0, ToWx("ne pas importer les concours non s\xE9lectionn\xE9s"),
                              wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_mode1 = new wxRadioButton(this, IDC_IMPORT_MODE1, ToWx("importer et ignorer les concours non s\xE9lectionn\xE9s"));
  auto* toutRien = new wxButton(this, IDC_IMPORT_TOUTRIEN, ToWx("s\xE9lectionner tout/rien"));

  // The count widens, OK and Cancel follow the right edge, the list grows, the help text and
  // the radios follow the bottom edge and "tout/rien" the bottom right corner.
  auto* haut = new wxBoxSizer(wxHORIZONTAL);
  haut->Add(m_message, wxSizerFlags(1).CentreVertical());
  haut->Add(m_importer, wxSizerFlags().Border(wxLEFT));
  haut->Add(annuler, wxSizerFlags().Border(wxLEFT));
  auto* radios = new wxBoxSizer(wxVERTICAL);
  radios->Add(m_aide);
  radios->Add(m_mode0, wxSizerFlags().Border(wxTOP, 4));
  radios->Add(m_mode1, wxSizerFlags().Border(wxTOP, 2));
  auto* bas = new wxBoxSizer(wxHORIZONTAL);
  bas->Add(radios, wxSizerFlags(1));
  bas->Add(toutRien, wxSizerFlags().Bottom());
  auto* tout = new wxBoxSizer(wxVERTICAL);
  tout->Add(haut, wxSizerFlags().Expand().Border(wxALL, 7));
  tout->Add(m_listeCtrl, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, 7));
  tout->Add(bas, wxSizerFlags().Expand().Border(wxALL, 7));
  SetSizer(tout);
  SetSize(ConvertDialogToPixels(wxSize(380, 199)));
  AgrandirAuBesoin();
  rivax::RangeeBoutons(this, {m_importer, annuler, toutRien}, annuler);

  auto* images = new wxImageList(kTailleImage, kTailleImage, true, kNbImages);
  for (int i = 0; i < kNbImages; ++i) images->Add(Image(i));
  // AssignImageList hands the images to the control, which deletes them; SetImageList would leave
  // that to the dialog.
  m_listeCtrl->AssignImageList(images, wxIMAGE_LIST_SMALL);

  m_listeCtrl->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CImportVisuDlg::OnDblclkListe, this);
  m_listeCtrl->Bind(wxEVT_LIST_KEY_DOWN, &CImportVisuDlg::OnKeydownListe, this);
  Bind(wxEVT_CHAR_HOOK, &CImportVisuDlg::OnCharHook, this);
  m_listeCtrl->Bind(wxEVT_LIST_COL_CLICK, &CImportVisuDlg::OnColumnclickListe, this);
  // This handler takes the place of the dialog's own treatment of wxID_OK, so it has to end the
  // dialog itself.
  Bind(wxEVT_BUTTON, &CImportVisuDlg::OnImporter, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CImportVisuDlg::OnToutRien, this, IDC_IMPORT_TOUTRIEN);
  Bind(wxEVT_RADIOBUTTON, &CImportVisuDlg::OnModeImport, this, IDC_IMPORT_MODE0);
  Bind(wxEVT_RADIOBUTTON, &CImportVisuDlg::OnModeImport, this, IDC_IMPORT_MODE1);
}

CImportVisuDlg::~CImportVisuDlg() = default;

// Never narrower than its help text, radios and buttons need (the help text is wider than
// the default size in some fonts, and wider still for the daily reset).
void CImportVisuDlg::AgrandirAuBesoin() {
  // The best size comes from the sizer, so it reflects the labels and hidden controls of the
  // moment, and a change to them calls for a new call. With a best size of 640 x 300 the minimum
  // becomes 640 x 347. The window itself is enlarged if needed, never shrunk.
  const wxSize besoin = GetBestSize();
  SetMinSize(wxSize(std::max(577, besoin.x), std::max(347, besoin.y)));
  const wxSize taille = GetSize();
  if (taille.x < GetMinSize().x || taille.y < GetMinSize().y)
    SetSize(wxSize(std::max(taille.x, GetMinSize().x), std::max(taille.y, GetMinSize().y)));
}

// The set-up runs here and not in the constructor, so that what is set on the object in between
// counts. Show each object once: Initialiser inserts the columns every time it runs.
int CImportVisuDlg::ShowModal() {
  Initialiser();
  return CDialogueModal::ShowModal();
}

void CImportVisuDlg::Initialiser() {
  for (int c = 0; c < CImportVisuModele::kNbColonnes; ++c) {
    int largeur = kColonnes[c].largeur;
    // A negative stored width means none was saved. A stored 0 is kept, and leaves the column
    // hidden.
    if (m_config && m_config->m_colImport[static_cast<size_t>(c)] >= 0) largeur = m_config->m_colImport[static_cast<size_t>(c)];
    m_listeCtrl->InsertColumn(c, ToWx(kColonnes[c].titre), kColonnes[c].format, largeur);
  }
  bool tailleSauvee = false;
  if (m_config) {
    int x = -1, y = -1, l = -1, h = -1;
    // The text is "x;y;width;height", as OnImporter writes it. With fewer than four numbers read,
    // as from an empty setting, the size and place stay at their defaults.
    if (std::sscanf(m_config->m_configImport.c_str(), "%d;%d;%d;%d", &x, &y, &l, &h) == 4) {
      tailleSauvee = l != -1 && h != -1;
      // The size is set before the monitors are tested, because the test uses the window's final
      // size.
      if (tailleSauvee) SetSize(std::max(l, GetMinSize().x), std::max(h, GetMinSize().y));
      // The stored corner when the window lies whole on a monitor there; else over its owner.
      bool surUnEcran = false;
      for (unsigned i = 0; i < wxDisplay::GetCount() && !surUnEcran; ++i)
        surUnEcran = wxDisplay(i).GetGeometry().Contains(wxRect(wxPoint(x, y), GetSize()));
      if (x != -1 && y != -1 && surUnEcran) rivax::OuvrirA(this, wxPoint(x, y));
    }
  }
  // The title names where the contests come from: the first contest's source tells.
  if (!m_bReinitJournaliers) {
    // An empty list gives -1, which matches none of the sources, and the title then names no
    // origin.
    const int32_t source = m_liste && m_liste->GetNbConcours() > 0 ? m_liste->GetConcours(0).m_source : -1;
    const char* origine = source == kSourceTirelune     ? " depuis Tirelune"
                          : source == kSourceFichierXml ? " depuis un fichier XML"
                          : source == kSourceFichierCsv ? " depuis un fichier CSV"
                          : source == kSourceM6         ? " depuis M6"
                                                        : "";
    SetTitle(ToWx(std::string("Import des nouveaux concours") + origine));
  }
  if (m_bReinitJournaliers) {
    SetTitle(ToWx("R\xE9initialisation des concours journaliers"));
    m_aide->SetLabel(ToWx("         double-cliquez sur un concours pour d\xE9sactiver / r\xE9\x61" "ctiver la r\xE9initialisation "
                          "de ce concours ..."));
    // A daily reset has no choice to offer for the contests left out, so the radios go. The longer
    // help text may need a wider window, hence the new call to AgrandirAuBesoin after the labels
    // have changed.
    rivax::RenommerBouton(m_importer, ToWx("R\xE9init."));
    m_mode0->Hide();
    m_mode1->Hide();
    AgrandirAuBesoin();
  }
  // Setting a radio button from code sends no event, so OnModeImport does not run and the mode is
  // passed to the model directly.
  const bool ignores = m_config && m_config->m_importIgnores;
  (ignores ? m_mode1 : m_mode0)->SetValue(true);
  // The model must exist before RemplirListe, ElargirSites and MajCompteur, which all read it.
  m_modele = std::make_unique<CImportVisuModele>(*m_liste, ignores, m_bReinitJournaliers);
  RemplirListe();
  // A date column too narrow for a whole date ("2028.0...") widens to show it.
  const int largeurDate = m_listeCtrl->GetTextExtent("0000.00.00").GetWidth() + FromDIP(16);
  // The test for more than 0 leaves a column the user has hidden as it is; the same holds for the
  // name columns below.
  for (int c : {3, 4})
    if (m_listeCtrl->GetColumnWidth(c) > 0 && m_listeCtrl->GetColumnWidth(c) < largeurDate)
      m_listeCtrl->SetColumnWidth(c, largeurDate);
  // The channel and kind columns draw a small image before their name: too narrow for the
  // longest name ("IG+...", "Faceb..."), they widen to show every name whole.
  const auto largeurNoms = [this](const auto& noms) {
    int l = 0;
    for (const char* nom : noms) l = std::max(l, m_listeCtrl->GetTextExtent(ToWx(nom)).GetWidth());
    // The widest name, plus the image and some room for the margins around both.
    return l + kTailleImage + FromDIP(24);
  };
  const std::pair<int, int> colonnesNoms[] = {{5, largeurNoms(EntryChannelNames)},
                                              {6, largeurNoms(ContestKindShortNames)}};
  for (const auto& [c, largeur] : colonnesNoms)
    if (m_listeCtrl->GetColumnWidth(c) > 0 && m_listeCtrl->GetColumnWidth(c) < largeur)
      m_listeCtrl->SetColumnWidth(c, largeur);
  // Comes after the other columns have their final widths, since it adds them up to size the
  // window.
  ElargirSites(tailleSauvee);
  MajCompteur();
  Layout();
}

// Imported sites often share their first words ("Femme Actuelle ...", "Office de
// Tourisme ..."): a site column the user never sized grows to show the widest site name
// whole, up to the prizes' width; and a window the user never sized grows to show every
// column whole, within the monitor's work area.
void CImportVisuDlg::ElargirSites(bool tailleSauvee) {
  // These are indexes into kColonnes and must follow its order.
  constexpr int kSite = 1, kLots = 7;
  if (!m_config || m_config->m_colImport[kSite] < 0) {
    const auto& lignes = m_modele->Lignes();
    const int besoin =
        LargeurDesTextes(m_listeCtrl, lignes.size(), [&](size_t i) -> const std::string& { return lignes[i].textes[kSite]; });
    // The limit is the prizes column's present width or its default, whichever is larger. With
    // names needing 300 and prizes at 220, the site column goes from 111 to 220; with names
    // needing 90 it stays at 111.
    const int largeur = std::min(besoin, std::max(m_listeCtrl->GetColumnWidth(kLots), FromDIP(kColonnes[kLots].largeur)));
    if (largeur > m_listeCtrl->GetColumnWidth(kSite)) m_listeCtrl->SetColumnWidth(kSite, largeur);
  }
  if (tailleSauvee) return;
  // The list must have its real size before its client width is measured below.
  Layout();
  // The sum starts with the width of a vertical scroll bar, so that its appearance does not cover
  // the last column. Columns adding up to 800 in a client width of 560 make the window 240 wider.
  int colonnes = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_listeCtrl);
  for (int c = 0; c < CImportVisuModele::kNbColonnes; ++c) colonnes += m_listeCtrl->GetColumnWidth(c);
  const int manque = colonnes - m_listeCtrl->GetClientSize().x;
  if (manque <= 0) return;
  wxSize taille = GetSize();
  taille.x += manque;
  wxWindow* proprietaire = GetParent() ? wxGetTopLevelParent(GetParent()) : nullptr;
  // The widened window is cut back to the work area of the owner's monitor, or of its own when it
  // has no owner; the list then scrolls sideways.
  taille.DecTo(rivax::ZoneEcranPour(proprietaire ? proprietaire->GetRect() : GetRect()).GetSize());
  SetSize(taille);
}

// Rows are inserted in the model's order, which BasculerSelection and MajCompteur count on.
// Sorting therefore goes through the model and a refill, not through the control's own sort.
// Emptying the list also drops the selection.
void CImportVisuDlg::RemplirListe() {
  m_listeCtrl->Freeze();
  m_listeCtrl->DeleteAllItems();
  long index = 0;
  for (const auto& ligne : m_modele->Lignes()) {
    const CConcours c = m_liste->GetConcoursCle(ligne.cle);
    const long item = m_listeCtrl->InsertItem(index++, ToWx(ligne.textes[0]), ligne.image);
    m_listeCtrl->SetItemData(item, static_cast<long>(ligne.cleListe));
    for (int col = 1; col < CImportVisuModele::kNbColonnes; ++col)
      m_listeCtrl->SetItem(item, col, ToWx(ligne.textes[static_cast<size_t>(col)]));
    // Channels 0 to 5 take images 4 to 9, so channel 2 shows image 6; a number outside that range,
    // negative ones included, takes image 10.
    m_listeCtrl->SetItemColumnImage(item, 5, c.m_support > 5 || c.m_support < 0 ? kImageSupportAutre
                                                                                : kImageSupport + c.m_support);
    m_listeCtrl->SetItemColumnImage(item, 6, (c.m_flags & CONC_JOURNALIER) ? kImageJournalier : -1);
    // The upper limit is 17 - 1 - 11 = 5, so a rating of 9 shows image 16 and a negative one image
    // 11. Without the clamp the number could fall outside the image list or on a channel's image.
    m_listeCtrl->SetItemColumnImage(item, 7, kImageRating + std::clamp(c.m_rating, 0, kNbImages - 1 - kImageRating));
  }
  m_listeCtrl->Thaw();
}

// To be called after each change to the model: it brings the count, the import button and the
// choice images back in line with it. Texts are not rewritten, so a change of order needs
// RemplirListe first.
void CImportVisuDlg::MajCompteur() {
  m_message->SetLabel(ToWx(m_modele->TexteCompteur()));
  m_importer->Enable(m_modele->ConfirmationPossible());
  // The row images follow the model.
  const auto& lignes = m_modele->Lignes();
  for (size_t i = 0; i < lignes.size(); ++i) m_listeCtrl->SetItemImage(static_cast<long>(i), lignes[i].image);
}

void CImportVisuDlg::BasculerSelection() {
  // With several rows selected, the first one is taken. With none, there is nothing to toggle.
  const long ligne = m_listeCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (ligne < 0) return;
  m_modele->Basculer(static_cast<size_t>(ligne));
  MajCompteur();
}

void CImportVisuDlg::OnDblclkListe(wxListEvent&) { BasculerSelection(); }

void CImportVisuDlg::OnKeydownListe(wxListEvent& event) {
  // Space stops here; other keys go on to the list, which needs them to move through the rows.
  if (event.GetKeyCode() == WXK_SPACE)
    BasculerSelection();
  else
    event.Skip();
}

void CImportVisuDlg::OnCharHook(wxKeyEvent& event) {
  // Enter on the list chooses or leaves out its row, as a double click does; it must not
  // reach the default button, which would cancel the whole import.
  const int touche = event.GetKeyCode();
  if (touche == WXK_RETURN || touche == WXK_NUMPAD_ENTER) {
    // The focus may sit on an inner window of the list control, so the parents are climbed until
    // the list or the dialog is met.
    for (wxWindow* w = wxWindow::FindFocus(); w && w != this; w = w->GetParent()) {
      if (w == m_listeCtrl) {
        BasculerSelection();
        // Returning without Skip ends the key's journey. The list would otherwise also report the
        // row as activated, and the second toggle would follow the first.
        return;
      }
    }
  }
  event.Skip();
}

void CImportVisuDlg::OnColumnclickListe(wxListEvent& event) {
  const int colonne = event.GetColumn();
  // A click beside the columns gives -1. Columns after the prizes, index 7, do not sort.
  if (colonne < 0 || colonne > 7) return;
  m_modele->Trier(colonne);
  // The rows change places, so the whole list is written again before the images are matched by
  // index.
  RemplirListe();
  MajCompteur();
}

void CImportVisuDlg::OnToutRien(wxCommandEvent&) {
  m_modele->ToutRien(g_bToutRien);
  MajCompteur();
}

void CImportVisuDlg::OnModeImport(wxCommandEvent&) {
  // Both radio buttons come here, so the mode is read from m_mode1's state and not from the button
  // that sent the event.
  m_modele->ChangerMode(m_mode1->GetValue() ? 1 : 0);
  MajCompteur();
}

void CImportVisuDlg::OnImporter(wxCommandEvent&) {
  // The choices are applied before the dialog closes, so the caller finds the list up to date when
  // it receives wxID_OK.
  m_modele->Appliquer(*m_liste);
  if (m_config) {
    // Mode, window place and column widths are stored here, so cancelling keeps the settings of
    // the last import.
    m_config->m_importIgnores = m_modele->Mode() == 1;
    const wxRect r = GetRect();
    char texte[96];
    // Same format as the one Initialiser reads. Four 32-bit numbers take at most 11 characters
    // each, which with three separators and the final zero makes 48, well within the buffer.
    std::snprintf(texte, sizeof texte, "%d;%d;%d;%d", r.x, r.y, r.width, r.height);
    m_config->m_configImport = texte;
    for (int c = 0; c < 9; ++c) m_config->m_colImport[static_cast<size_t>(c)] = m_listeCtrl->GetColumnWidth(c);
  }
  EndModal(wxID_OK);
}

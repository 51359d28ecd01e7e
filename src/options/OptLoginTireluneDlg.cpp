/*
 * Builds the account page, exchanges its fields with the model and runs the login test without
 * blocking the window. OnTest copies the fields into the model and starts a worker; its answer
 * comes back through CallAfter to FinRequete, which joins the thread and starts a half-second
 * timer, and AfficherResultat then shows the text and enables the controls again. Widgets and
 * model are touched on the GUI thread, while the worker uses copies. The shared Jeton can outlive
 * the page, so an answer still queued when the page closes finds a null page and is dropped.
 */
#include "options/OptLoginTireluneDlg.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "app/Config.h"
#include "net/ServiceTL.h"
#include "options/ComptesIds.h"
#include "ui/HyperLink.h"
#include "ui/MessageBoxes.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

namespace {

constexpr int kHauteurResultat = 60;  // the result box, for the three lines of the short texts

// The picture shown until the first test: a coin under a crescent, the site's name beside.
wxBitmap DessinerImageTirelune() {
  wxBitmap bmp(150, 56);
  wxMemoryDC dc(bmp);
  dc.SetBackground(wxBrush(wxColour(250, 246, 232)));
  dc.Clear();
  dc.SetPen(wxPen(wxColour(170, 130, 20), 2));
  dc.SetBrush(wxBrush(wxColour(240, 196, 60)));
  dc.DrawCircle(28, 30, 18);
  // A second disc in the background colour, without outline and shifted up and right, covers part
  // of the gold one and leaves the crescent.
  dc.SetBrush(wxBrush(wxColour(250, 246, 232)));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawCircle(36, 24, 14);
  dc.SetTextForeground(wxColour(120, 80, 10));
  dc.SetFont(wxFontInfo(13).Bold());
  dc.DrawText("Tirelune", 54, 18);
  // The bitmap must leave the device context before it is handed out: wxWidgets does not allow a
  // bitmap to be used elsewhere while it is selected.
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

// Line ends become a single \n, which is also the separator HauteurPour counts paragraphs by.
wxString TexteAffiche(const std::string& texte) {
  wxString s = ToWx(texte);
  s.Replace("\r\n", "\n");
  return s;
}

// The result box has no scroll bar: it grows to show a longer text whole (the service out of
// reach) and keeps its first height for the short ones. The height a text needs in it:
int HauteurPour(const wxTextCtrl* boite, const wxString& texte, int hauteurMin) {
  const int largeur = boite->GetSize().x - 16;  // the frame and the text's margins
  int lignes = 0;
  // The '\0' turns off wxSplit's escape character, so a backslash in the text stays an ordinary
  // character.
  for (const wxString& paragraphe : wxSplit(texte, '\n', '\0')) {
    // Counted before the words are looked at, so a blank paragraph still takes a line.
    ++lignes;
    int x = 0;
    for (const wxString& mot : wxSplit(paragraphe, ' ', '\0')) {
      const int l = boite->GetTextExtent(mot + " ").x;
      // With 134 pixels to fill, words of 60, 50 and 40 give x = 110, then 150 is too wide: a
      // second line starts at x = 40. The x > 0 test keeps a word wider than the box from adding
      // an empty line before it.
      if (x > 0 && x + l > largeur) {
        ++lignes;
        x = 0;
      }
      x += l;
    }
  }
  return std::max(hauteurMin, lignes * boite->GetCharHeight() + 16);
}

// The tallest the result box becomes: the place kept for it from the start, so that a test's
// result moves no row of the page.
int HauteurMaxResultat(const wxTextCtrl* boite) {
  int hauteur = HauteurPour(boite, TexteAffiche(kServiceTLInjoignable), kHauteurResultat);
  // Statuses are tried from 0 up to the first one without a text, so the loop relies on
  // TexteResultatLoginTL returning nullptr at some point and on its known statuses following one
  // another without a gap.
  for (int32_t statut = 0; const char* texte = TexteResultatLoginTL(statut); ++statut)
    hauteur = std::max(hauteur, HauteurPour(boite, TexteAffiche(texte), kHauteurResultat));
  return hauteur;
}

void Montrer(wxChoice* choix, int32_t index) {
  // A stored index the list does not hold leaves nothing chosen, and the option unchanged.
  choix->SetSelection(index >= 0 && static_cast<unsigned>(index) < choix->GetCount() ? index : wxNOT_FOUND);
}

// With nothing chosen the index keeps its value. A stored 9, which Montrer cannot show in a list
// of six, therefore comes back as 9 instead of being replaced by wxNOT_FOUND.
void Lire(const wxChoice* choix, int32_t& index) {
  if (choix->GetSelection() != wxNOT_FOUND) index = choix->GetSelection();
}

}  // namespace

COptLoginTireluneDlg::COptLoginTireluneDlg(wxWindow* parent, COptLoginTireluneModele& modele)
    : COptPageDlg(parent, modele), m_m(modele), m_jeton(std::make_shared<Jeton>()) {
  // The worker's callback reaches the page through this pointer alone, which the destructor
  // clears.
  m_jeton->page = this;
  auto* racine = new wxBoxSizer(wxVERTICAL);
  const wxSizerFlags ligne = wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8);
  auto* intro = new wxStaticText(
      this, wxID_ANY,
      ToWx("saisissez ici vos pseudo et mot de passe 'Tirelune' afin de pouvoir importer les concours de ce site :"));
  ReplierEnFrancais(intro, 480);
  racine->Add(intro, ligne);

  auto* compte = new wxBoxSizer(wxHORIZONTAL);
  auto* champs = new wxFlexGridSizer(2, wxSize(8, 6));
  champs->Add(new wxStaticText(this, wxID_ANY, ToWx("pseudo :")), wxSizerFlags().CentreVertical());
  m_pseudo = new wxTextCtrl(this, IDC_TL_PSEUDO, wxEmptyString, wxDefaultPosition, wxSize(160, -1));
  champs->Add(m_pseudo);
  champs->Add(new wxStaticText(this, wxID_ANY, ToWx("mot de passe :")), wxSizerFlags().CentreVertical());
  m_password = new wxTextCtrl(this, IDC_TL_PASSWORD, wxEmptyString, wxDefaultPosition, wxSize(160, -1),
                              wxTE_PASSWORD);
  champs->Add(m_password);
  compte->Add(champs, wxSizerFlags().CentreVertical());
  m_test = new wxButton(this, IDC_TL_TEST, ToWx("test"));
  compte->Add(m_test, wxSizerFlags().CentreVertical().Border(wxLEFT, 8));
  // The picture, replaced by the result once a test ran.
  auto* zone = new wxBoxSizer(wxHORIZONTAL);
  m_image = new wxStaticBitmap(this, IDC_TL_IMAGE, DessinerImageTirelune());
  zone->Add(m_image, wxSizerFlags().CentreVertical());
  m_resultat = new wxTextCtrl(this, IDC_TL_RESULTAT, wxEmptyString, wxDefaultPosition, wxSize(150, kHauteurResultat),
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_CENTRE | wxTE_NO_VSCROLL);
  m_resultat->Hide();
  zone->Add(m_resultat, wxSizerFlags().CentreVertical());
  // A hidden control takes no room in its sizer, so the height is reserved on the zone itself; the
  // -1 leaves the width to its content.
  zone->SetMinSize(wxSize(-1, HauteurMaxResultat(m_resultat)));
  compte->Add(zone, wxSizerFlags().CentreVertical().Border(wxLEFT, 16));
  racine->Add(compte, ligne);

  std::string url = m_m.Config() ? m_m.Config()->m_urlTL : std::string();
  if (url.empty()) url = CConfig::UrlTLIntegree();
  auto* lien = new CHyperLink(this, IDC_TL_INSCRIPTION, "cliquez ici pour vous inscrire au site 'Tirelune'", url);
  lien->SetUnderline(true);
  lien->SetVisited(false);
  racine->Add(lien, ligne);

  auto* seuils = new wxFlexGridSizer(2, wxSize(8, 6));
  // Adds one label and list pair to the two-column grid. The position of an item is the number
  // stored in the option, so inserting or reordering items changes the meaning of saved settings.
  const auto combo = [&](const char* libelle, int id, std::initializer_list<const char*> items) {
    seuils->Add(new wxStaticText(this, wxID_ANY, ToWx(libelle)), wxSizerFlags().CentreVertical());
    auto* c = new wxChoice(this, id);
    for (const char* item : items) c->Append(ToWx(item));
    seuils->Add(c, wxSizerFlags().Expand());
    return c;
  };
  const std::initializer_list<const char*> ignore = {"(AUCUN)",           "1 \xE9toile ou moins",
                                                     "2 \xE9toiles ou moins", "3 \xE9toiles ou moins",
                                                     "4 \xE9toiles ou moins", "(TOUS)"};
  // Here the position is not the number of stars: 0 is never, 1 means three stars or more, 3 means
  // five stars. In the "ignorer" lists positions 1 to 4 do match the stars.
  m_prio = combo("consid\xE9rer comme 'prioritaire' tout concours ...", IDC_TL_RATING_PRIO,
                 {"( jamais )", "3 \xE9toiles ou plus", "4 \xE9toiles ou plus", "5 \xE9toiles "});
  m_site = combo("'ignorer' directement \xE0 l'import les concours \"site\"", IDC_TL_RATING_SITE, ignore);
  m_blog = combo("'ignorer' directement \xE0 l'import les concours \"blog\"", IDC_TL_RATING_BLOG, ignore);
  m_fb = combo("'ignorer' directement \xE0 l'import les concours facebook ", IDC_TL_RATING_FB, ignore);
  m_tw = combo("'ignorer' directement \xE0 l'import les concours twitter", IDC_TL_RATING_TW, ignore);
  racine->Add(seuils, ligne);

  m_reimporter = new wxButton(this, IDC_TL_REIMPORTER, ToWx("r\xE9importer"));
  racine->Add(m_reimporter, wxSizerFlags().Border(wxALL, 8));
  SetSizer(racine);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnTest(); }, IDC_TL_TEST);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReimporter(); }, IDC_TL_REIMPORTER);
  // The timer was given no other owner, so it receives its own event and the handler is bound on
  // it.
  m_pause.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { AfficherResultat(); });
}

// The timer stops first and the page pointer is cleared, so neither the pause nor a queued answer
// can call into a dying page. The worker must be joined before m_worker is destroyed, since
// destroying a joinable std::thread ends the program. The wait window is closed only if it is
// still the one this page opened.
COptLoginTireluneDlg::~COptLoginTireluneDlg() {
  m_pause.Stop();
  m_jeton->page = nullptr;
  ArreterWorker();
  if (m_attente && GetFenetreAttente() == m_attente) FermerFenetreAttente();
}

// Blocks the GUI thread until the worker returns. The stop flag is never lowered again, so this is
// for the end of the page's life and not for cancelling one test; once it is set, a worker that
// has not yet posted its answer gives up posting it.
void COptLoginTireluneDlg::ArreterWorker() {
  if (!m_worker.joinable()) return;
  m_jeton->arret = true;  // the transfer stops within a second
  m_worker.join();
}

bool COptLoginTireluneDlg::TransferDataToWindow() {
  m_pseudo->ChangeValue(ToWx(m_m.m_loginTL));
  m_password->ChangeValue(ToWx(m_m.m_pwdTL));
  Montrer(m_prio, m_m.m_ratingprioTL);
  Montrer(m_site, m_m.m_ratingignosite);
  Montrer(m_blog, m_m.m_ratingignoblog);
  Montrer(m_fb, m_m.m_ratingignofb);
  Montrer(m_tw, m_m.m_ratingignotw);
  m_resultat->ChangeValue(TexteAffiche(m_m.m_resultat));
  return true;
}

bool COptLoginTireluneDlg::TransferDataFromWindow() {
  m_m.m_loginTL = FromWx(m_pseudo->GetValue());
  m_m.m_pwdTL = FromWx(m_password->GetValue());
  Lire(m_prio, m_m.m_ratingprioTL);
  Lire(m_site, m_m.m_ratingignosite);
  Lire(m_blog, m_m.m_ratingignoblog);
  Lire(m_fb, m_m.m_ratingignofb);
  Lire(m_tw, m_m.m_ratingignotw);
  return true;
}

void COptLoginTireluneDlg::OnTest() {
  // A test lasts from the thread's start to the end of the pause: the worker stays joinable until
  // FinRequete, then the timer runs until AfficherResultat. Assigning a new thread over a joinable
  // one would end the program.
  if (m_worker.joinable() || m_pause.IsRunning()) return;
  // The test works on what is typed now, even if it has not been validated; the trimming is done
  // in the model, hence the way there and back.
  TransferDataFromWindow();
  m_m.PreparerTest();
  TransferDataToWindow();  // the edits show the pseudo and password without their blanks
  m_test->Disable();
  m_reimporter->Disable();
  m_pseudo->Disable();
  m_password->Disable();

  // A wait window already on screen belongs to someone else: m_attente then stays null, and this
  // page neither changes its text nor closes it.
  if (!FenetreAttenteAffichee()) {
    AfficherFenetreAttente(this);
    m_attente = GetFenetreAttente();
    if (m_attente) {
      const wxRect page = GetScreenRect();
      const int largeur = m_attente->GetSize().x;
      m_attente->Move(page.x + (page.width - largeur) / 2, page.y + 90);
    }
  }
  if (m_attente && GetFenetreAttente() == m_attente) SetTexteFenetreAttente("  Connexion \xE0 Tirelune ...");

  // The service and its connection settings are copied here, on the thread owning the options.
  const CServiceTL service = CServiceTL::DepuisConfig(*m_m.Config(), &m_jeton->arret);
  const std::string pseudo = m_m.m_loginTL, motDePasse = m_m.m_pwdTL;
  // The lambda holds its own copies and a share of the Jeton, which keeps the stop flag given to
  // the service alive as long as the thread runs.
  m_worker = std::thread([service, pseudo, motDePasse, jeton = m_jeton] {
    CReponseLoginTLN reponse;
    const bool faite = service.Login(pseudo, motDePasse, reponse);
    if (jeton->arret) return;
    // Widgets may not be touched from the worker, so the answer is queued for the GUI thread. The
    // page pointer is tested there, where the destructor also clears it, so the two cannot
    // overlap.
    wxTheApp->CallAfter([jeton, faite, reponse] {
      if (jeton->page) jeton->page->FinRequete(faite, reponse);
    });
  });
}

void COptLoginTireluneDlg::FinRequete(bool requeteFaite, const CReponseLoginTLN& reponse) {
  // Posting this call was the worker's last act, so the join hardly waits; it makes m_worker free
  // for another test.
  if (m_worker.joinable()) m_worker.join();
  m_requeteFaite = requeteFaite;
  m_reponse = reponse;
  if (m_attente && GetFenetreAttente() == m_attente)
    SetTexteFenetreAttente("  V\xE9rification du pseudo et du mot de passe");
  m_pause.StartOnce(500);
}

void COptLoginTireluneDlg::AfficherResultat() {
  // The model turns the answer into m_resultat first, because the text and the height of the box
  // below are taken from it.
  m_m.ResultatTest(m_requeteFaite, m_reponse);
  if (m_attente && GetFenetreAttente() == m_attente) FermerFenetreAttente();
  m_attente = nullptr;
  m_image->Hide();
  const wxString texte = TexteAffiche(m_m.m_resultat);
  m_resultat->ChangeValue(texte);
  m_resultat->SetMinSize(wxSize(m_resultat->GetSize().x, HauteurPour(m_resultat, texte, kHauteurResultat)));
  m_resultat->Show();
  // The picture gave way to the box and its minimum height may have changed, so the sizers must
  // place them again.
  Layout();
  m_resultat->Refresh();
  m_test->Enable();
  m_reimporter->Enable();
  m_pseudo->Enable();
  m_password->Enable();
}

void COptLoginTireluneDlg::OnReimporter() {
  m_m.Reimporter();
  // The literal is cut after \xE9 because the next letter, e, is a hexadecimal digit and would be
  // read as part of the escape.
  MessageRivax("R\xE9importez maintenant les concours de Tirelune sans vous inqui\xE9ter du nombre indiqu\xE9 : seuls "
               "les concours qui ne sont pas d\xE9j\xE0 en base seront r\xE9" "ellement ajout\xE9s !",
               wxOK | wxICON_INFORMATION, this);
}

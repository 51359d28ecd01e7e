/*
 * Shows pages of smileys from a web address and copies the code of the one whose number is typed.
 * Choosing a page resets the load state, starts a timer and asks the web view for the address; the
 * view's callbacks or the timer then settle the state. That state decides whether the window may
 * close, so every way a load can end has to set m_pret or m_fermable. Copying is separate: it
 * takes the code from the configuration and does not wait for the page.
 */
#include "tools/BrowserIconsDlg.h"

#include <cctype>
#include <cstdio>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "ui/BoutonsDialogue.h"
#include "ui/HyperLink.h"
#include "ui/MessageBoxes.h"
#include "ui/Utilitaires.h"
#include "ui/VueWeb.h"
#include "ui/WxText.h"

namespace {

// The pages come from the web service: only a web address is ever loaded.
bool AdresseWeb(const std::string& url) {
  if (!hyperlink::AdresseAcceptee(url)) return false;
  std::string debut = url.substr(0, 8);
  for (char& c : debut) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return debut.rfind("http://", 0) == 0 || debut.rfind("https://", 0) == 0;
}

// The typed number, or 0 when it is not a whole number from 1 to 999.
unsigned NumeroSmiley(const wxString& texte) {
  const std::string t = FromWx(texte);
  // At most nine digits, so the conversion cannot overflow: 999999999 fits in 32 bits. "007" gives
  // 7, while "0" and "1000" give 0.
  if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return 0;
  const unsigned long n = std::stoul(t);
  return n >= 1 && n <= 999 ? static_cast<unsigned>(n) : 0;
}

}  // namespace

std::string CBrowserIconsDlg::TitreFenetre() { return "Smileys - " + AppTexts().m_titre2; }

CBrowserIconsDlg::CBrowserIconsDlg(int attenteMs)
    : wxDialog(nullptr, IDD_SMILEYS, ToWx(TitreFenetre()), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX | wxRESIZE_BORDER),
      m_attenteMs(attenteMs) {
  auto* racine = new wxBoxSizer(wxHORIZONTAL);
  m_web = CreerVueWeb(this, IDC_SMILEYS_NAVIGATEUR, wxString(), wxSize(520, 440));
  // Without a web view, an empty panel of the same id and size keeps the layout, and the copy part
  // still works.
  if (m_web) {
    racine->Add(m_web->Fenetre(), wxSizerFlags(1).Expand().Border(wxALL, 8));
  } else {
    racine->Add(new wxPanel(this, IDC_SMILEYS_NAVIGATEUR, wxDefaultPosition, wxSize(520, 440)),
                wxSizerFlags(1).Expand().Border(wxALL, 8));
  }

  constexpr int kLargeur = 250;
  auto* droite = new wxBoxSizer(wxVERTICAL);
  m_statut = new wxStaticText(this, IDC_SMILEYS_STATUT, wxString(), wxDefaultPosition, wxSize(kLargeur, -1),
                              wxST_NO_AUTORESIZE | wxALIGN_RIGHT);
  droite->Add(m_statut, wxSizerFlags().Expand().Border(wxBOTTOM, 8));
  auto* pages = new wxBoxSizer(wxHORIZONTAL);
  for (int i = 0; i < 6; ++i) {
    // Only the first button opens a group, so the six exclude each other.
    m_pages[i] = new wxRadioButton(this, kIdsPagesSmileys[i], std::to_string(i + 1), wxDefaultPosition, wxDefaultSize,
                                   i == 0 ? wxRB_GROUP : 0);
    pages->Add(m_pages[i], wxSizerFlags().Border(wxRIGHT, 6));
  }
  droite->Add(pages, wxSizerFlags().Border(wxBOTTOM, 12));

  wxFont grosChiffre = GetFont();
  grosChiffre.SetPointSize(grosChiffre.GetPointSize() * 2);
  grosChiffre.MakeBold();
  // Adds one numbered instruction to the right column. It captures local variables by reference,
  // so it must not outlive the constructor.
  auto etape = [&](int n, const std::string& texte) {
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    auto* chiffre = new wxStaticText(this, wxID_ANY, std::to_string(n));
    chiffre->SetFont(grosChiffre);
    ligne->Add(chiffre, wxSizerFlags().Border(wxRIGHT, 8));
    auto* t = new wxStaticText(this, wxID_ANY, ToWx(texte));
    // Wrapped to 250 - 40 = 210 pixels, which leaves room for the large digit beside the text.
    ReplierEnFrancais(t, kLargeur - 40);
    ligne->Add(t, wxSizerFlags(1));
    droite->Add(ligne, wxSizerFlags().Expand().Border(wxBOTTOM, 8));
  };
  etape(1, "passez le curseur de votre souris au-dessus du smiley qui vous int\xE9resse");
  etape(2, "saisissez son num\xE9ro ci-dessous et cliquez sur le bouton \"copier\"");
  auto* code = new wxBoxSizer(wxHORIZONTAL);
  code->Add(new wxStaticText(this, wxID_ANY, ToWx("code du smiley :")), wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
  // The validator only keeps out characters that are not digits; an empty field or a number out of
  // range is caught when copying.
  m_numero = new wxTextCtrl(this, IDC_SMILEYS_NUMERO, "1", wxDefaultPosition, wxSize(60, -1), 0,
                            wxTextValidator(wxFILTER_DIGITS));
  code->Add(m_numero, wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
  auto* copier = new wxButton(this, wxID_OK, "Copier");
  copier->SetDefault();
  code->Add(copier, wxSizerFlags().CentreVertical());
  droite->Add(code, wxSizerFlags().Border(wxLEFT | wxBOTTOM, 8).Border(wxBOTTOM, 16));
  etape(3, "retournez sur votre forum et collez le smiley (Ctrl + V) dans votre message ");
  racine->Add(droite, wxSizerFlags().Border(wxTOP | wxRIGHT | wxBOTTOM, 8));
  SetSizerAndFit(racine);

  // The event is not skipped, so the dialog stays open after a copy and another smiley can be
  // chosen.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopier(); }, wxID_OK);
  // Editing the number clears the status, so a message about the smiley copied before does not
  // stay beside a new number.
  m_numero->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Statut({}); });
  for (int i = 0; i < 6; ++i)
    m_pages[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { ChargerPage(i); });
  if (m_web) {
    m_web->m_surNavigation = [this](const wxString& adresse) { OnNavigue(adresse); };
    m_web->m_surChargement = [this](const wxString& adresse) { OnCharge(adresse); };
    m_web->m_surErreur = [this](const wxString& adresse, bool annule, const wxString& message) {
      OnErreur(adresse, annule, message);
    };
  }
  // A timeout allows closing but does not count as a failure: m_echec stays false, so a page that
  // arrives late is still accepted and clears the message.
  m_attente.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (m_pret) return;
    g_config.Log(13, "smileys : pas de r\xE9ponse de %s", m_adresse.c_str());
    m_fermable = true;
    Statut("le site Rivax ne r\xE9pond pas ...");
  });
  // Escape asks to close, as the close box does: both wait for the page.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE && !e.HasAnyModifiers()) Close();
    else e.Skip();
  });
  rivax::RangeeBoutons(this, {copier}, nullptr);
  // A close that cannot be vetoed goes through even while a page is loading. Destroy lets
  // wxWidgets delete the window once its pending events are handled.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    if (!Fermable() && e.CanVeto()) {
      e.Veto();
      return;
    }
    Destroy();
  });

  m_handle = CRepertoireFenetres::Instance().Enregistrer(this, [] { return TitreFenetre(); }, this);
  // Comes last, since the load may report through the callbacks and the timer bound above.
  ChargerPage(0);
}

CBrowserIconsDlg::~CBrowserIconsDlg() {
  m_attente.Stop();
  // The view goes after this window's own part: what it still reports finds nobody.
  if (m_web) {
    m_web->m_surNavigation = nullptr;
    m_web->m_surChargement = nullptr;
    m_web->m_surErreur = nullptr;
  }
  CRepertoireFenetres::Instance().Retirer(m_handle);
}

void CBrowserIconsDlg::Statut(const std::string& texte) { m_statut->SetLabel(ToWx(texte)); }

void CBrowserIconsDlg::SelectionnerNumero() {
  m_numero->SetFocus();
  m_numero->SelectAll();
}

// Starts a load for a page index from 0 to 5. The window cannot be closed again until this load
// settles, even if the previous page had loaded.
void CBrowserIconsDlg::ChargerPage(int page) {
  m_pret = false;
  m_fermable = false;
  m_echec = false;
  // The previous page's wait must not run out during this one.
  m_attente.Stop();
  m_pages[page]->SetValue(true);
  // The index counts from 0 and the address from 1: the first button asks for page 1.
  m_adresse = g_config.AdresseExtref(1, page + 1);
  if (!m_web || !AdresseWeb(m_adresse)) {
    // Nothing to load: an empty page, and the window may close.
    g_config.Log(13, "smileys : adresse de page refus\xE9" "e (%s)", m_adresse.c_str());
    // With no address, PageAutre is true for whatever the view reports, so the blank page below is
    // not taken for loaded smileys. The log line above needs the address before it goes.
    m_adresse.clear();
    m_fermable = true;
    if (m_web) m_web->AfficherHtml("<html><body></body></html>");
    Statut("les smileys ne sont pas disponibles");
    SelectionnerNumero();
    return;
  }
  Statut("connexion au site Rivax ...");
  // Started before the load is asked for, so that an answer, however quick, finds a running timer
  // to stop. In the other order, the timer could start after the page had arrived and would be
  // left running.
  m_attente.StartOnce(m_attenteMs);
  m_web->Charger(wxString::FromUTF8(rivax::Cp1252ToUtf8(m_adresse)));
  SelectionnerNumero();
}

// The web view's own blank page, loaded when it starts, and the empty page put in place of
// a refused address are not the smileys.
bool CBrowserIconsDlg::PageAutre(const wxString& adresse) const {
  return m_adresse.empty() || adresse.StartsWith("about:");
}

// Only changes the status, and only while a load is pending; a navigation after the page has
// loaded or failed leaves the status alone.
void CBrowserIconsDlg::OnNavigue(const wxString& adresse) {
  if (!m_pret && !m_echec && !PageAutre(adresse)) Statut("chargement des smileys ...");
}

void CBrowserIconsDlg::OnCharge(const wxString& adresse) {
  // After a failure the engine shows its own error page: the failure's status stays.
  if (PageAutre(adresse) || m_echec) return;
  m_attente.Stop();
  // From here the window may close, even if the timer had already reported no answer.
  m_pret = true;
  Statut({});
}

void CBrowserIconsDlg::OnErreur(const wxString& adresse, bool annule, const wxString& message) {
  // Cancelled: another page was asked meanwhile. No address: the empty page in place of a
  // refused one.
  if (annule || PageAutre(adresse)) return;
  g_config.Log(13, "smileys : chargement impossible de %s (%s)", m_adresse.c_str(), FromWx(message).c_str());
  m_attente.Stop();
  m_fermable = true;
  // Stays set until the next ChargerPage, so the load event of an error page cannot mark the
  // smileys as loaded.
  m_echec = true;
  Statut("les smileys n'ont pas pu \xEAtre charg\xE9s");
}

// Checks the number, asks the configuration for its code and puts that on the clipboard. Each
// failure shows a message and returns, so the success status appears only after a copy that
// worked.
void CBrowserIconsDlg::OnCopier() {
  const unsigned n = NumeroSmiley(m_numero->GetValue());
  if (n == 0) {
    MessageRivax("Entrez un nombre entier compris entre 1 et 999.", wxOK | wxICON_EXCLAMATION, this);
    SelectionnerNumero();
    return;
  }
  const std::string code = g_config.AdresseExtref(2, n);
  if (code.empty()) {
    g_config.Log(13, "smileys : pas de code pour le smiley %u", n);
    MessageRivax("Le code des smileys n'est pas disponible actuellement.", wxOK | wxICON_EXCLAMATION, this);
    return;
  }
  if (!CopierDansPressePapiers(code)) {
    g_config.Log(13, "smileys : presse-papiers indisponible");
    MessageRivax("Le presse-papiers n'est pas disponible.", wxOK | wxICON_EXCLAMATION, this);
    return;
  }
  // The number is selected again so that typing the next one replaces it.
  SelectionnerNumero();
  char texte[64];
  // With n at most 999 the text takes 32 characters and its end mark, well within the 64.
  std::snprintf(texte, sizeof texte, "vous pouvez coller le smiley %u", n);
  Statut(texte);
}

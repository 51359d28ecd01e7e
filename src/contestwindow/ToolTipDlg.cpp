/*
 * Runs the window of one contest: it shows what the main window sends, lets the user change login
 * states and answers, and sends the result back. RecevoirMessage takes the data piece by piece;
 * CWC_AFFICHER puts it in the controls and marks the window filled, then MontrerRempli shows it
 * and opens the page if asked. Buttons and menus meet in Commande. The table m_logins is shared by
 * the list, the histogram, the address filling and the return. EnvoyerRetour must run before the
 * window closes, because OnClose sends nothing. Comments are fetched on a thread that finds the
 * window again by its handle.
 */
#include "contestwindow/ToolTipDlg.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/Config.h"
#include "app/MessagesFenetres.h"
#include "app/TextUtils.h"
#include "app/Vocabulaire.h"
#include "contestwindow/Anticookies.h"
#include "contestwindow/AutoQSDlg.h"
#include "contestwindow/HistogramCtrl.h"
#include "contestwindow/IdsFenetreConcours.h"
#include "contestwindow/ListEditCtrl.h"
#include "contestwindow/MenusConcours.h"
#include "contestwindow/PropositionsQS.h"
#include "contestwindow/QuickFormDlg.h"
#include "contestwindow/UrlConcours.h"
#include "database/CleConcours.h"
#include "net/AdresseWeb.h"
#include "net/PageWeb.h"
#include "net/Pollers.h"
#include "net/ReponsesTL.h"
#include "net/RequetesTL.h"
#include "platform/ProcessLauncher.h"
#include "ui/BoutonsDialogue.h"
#include "ui/DialogueModal.h"
#include "ui/DynamicIds.h"
#include "ui/HyperLink.h"
#include "ui/InfoSiteDlg.h"
#include "ui/MessageBoxes.h"
#include "ui/ModeleMenuWx.h"
#include "ui/NoteTLNDlg.h"
#include "ui/OuvrirMenu.h"
#include "ui/PolicePixels.h"
#include "ui/Utilitaires.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

extern bool g_bLancement;  // the main window's launch switch

using namespace idconc;

namespace {

// Heights of the two reduced sizes. The smaller one is also the window's minimum height, set in
// Construire, so that Reduire can reach it.
constexpr int kHauteurIntermediaire = 209;
constexpr int kHauteurMinimale = 57;
constexpr int kHauteurLigne = 14;

// Upper-cases byte by byte, so the length never changes. Accented letters lie 0x20 above their
// capitals: 0xE9 (é) gives 0xC9 (É). 0xF7 is the division sign and stays as it is. Three letters
// lie only 0x10 above, as 0x9C (œ) to 0x8C (Œ), and 0xFF (ÿ) has its capital at 0x9F.
std::string MajusculesCp1252(std::string s) {
  for (char& c : s) {
    // Plain char may be signed, and then the comparisons with 0xE0 and above would fail for
    // accented letters.
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) c = static_cast<char>(u - 0x20);
    else if (u == 0x9A || u == 0x9C || u == 0x9E) c = static_cast<char>(u - 0x10);
    else if (u == 0xFF) c = static_cast<char>(0x9F);
  }
  return s;
}

wxButton* PetitBouton(wxWindow* parent, int id, const char* texte, const char* bulle) {
  auto* b = new wxButton(parent, id, ToWx(texte), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  b->SetToolTip(ToWx(bulle));
  return b;
}

}  // namespace

CToolTipDlg::CToolTipDlg(CConfig& config)
    : wxDialog(nullptr, wxID_ANY, "[...]", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxRESIZE_BORDER | wxCLOSE_BOX | wxSYSTEM_MENU),
      m_config(config) {
  Construire();
  // The title is given as a function because it changes after registration: CWC_AFFICHER replaces
  // "[...]" with the contest number and the site.
  m_handle = CRepertoireFenetres::Instance().Enregistrer(this, [this] { return FromWx(GetTitle()); }, this);
}

CToolTipDlg::~CToolTipDlg() {
  m_arret->store(true);  // a running transfer ends within a second
  // Destroying a std::thread that is still joinable ends the program, so the thread is joined even
  // when its work finished long ago. The stop flag is raised first to keep this wait short.
  if (m_threadCommentaires.joinable()) m_threadCommentaires.join();
  CRepertoireFenetres::Instance().Retirer(m_handle);
}

void CToolTipDlg::Construire() {
  auto* haut = new wxBoxSizer(wxVERTICAL);

  auto* ligneInfo = new wxBoxSizer(wxHORIZONTAL);
  m_info = new wxStaticText(this, kInfo, ToWx(m_strInfo));
  ligneInfo->Add(m_info, wxSizerFlags(1).CenterVertical());
  ligneInfo->Add(PetitBouton(this, kReduire, "-", "R\xE9" "duire la fen\xEAtre"));
  ligneInfo->Add(PetitBouton(this, kAgrandir, "+", "Agrandir la fen\xEAtre"));
  haut->Add(ligneInfo, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 4));

  auto* ligneTexte = new wxBoxSizer(wxHORIZONTAL);
  m_texte = new wxTextCtrl(this, kTexte, {}, wxDefaultPosition, wxSize(-1, 110), wxTE_MULTILINE | wxTE_READONLY);
  // A size of zero or less keeps the control's default font.
  if (m_config.m_sizRep > 0) {
    m_texte->SetFont(rivax::PolicePixels(m_texte->GetFont(), m_config.m_sizRep));
  }
  ligneTexte->Add(m_texte, wxSizerFlags(1).Expand());
  auto* boutons = new wxBoxSizer(wxVERTICAL);
  m_btnBascule = PetitBouton(this, kBasculeTexte, "R/L", "R\xE9ponses / lots");
  m_btnNotes = PetitBouton(this, kNotesSite, "N", "Notes du site");
  m_btnNotesVides = PetitBouton(this, kNotesSiteVides, "n", "Notes du site");
  m_btnCommentaires = PetitBouton(this, kCommentaires, "C", "Commentaires sur le concours");
  m_btnInfosTLN = PetitBouton(this, kInfosTLN, "i", "Infos sur le site");
  m_btnOuvrir = PetitBouton(this, kOuvrir, "www", "Ouvrir la page du concours");
  for (wxButton* b : {m_btnBascule, m_btnNotes, m_btnNotesVides, m_btnCommentaires, m_btnInfosTLN, m_btnOuvrir}) {
    boutons->Add(b, wxSizerFlags().Expand());
  }
  m_btnNotes->Disable();
  m_btnNotesVides->Hide();
  m_btnNotesVides->Disable();
  m_btnCommentaires->Hide();
  m_btnInfosTLN->Hide();
  m_btnOuvrir->Disable();
  ligneTexte->Add(boutons, wxSizerFlags().Border(wxLEFT, 3));
  haut->Add(ligneTexte, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxTOP, 4));

  auto* verdicts = new wxBoxSizer(wxHORIZONTAL);
  auto* fait = new wxButton(this, kFait, "Concours fait");
  verdicts->Add(fait, wxSizerFlags(1));
  auto* ignore = new wxButton(this, kIgnore, ToWx("Concours ignor\xE9"));
  verdicts->Add(ignore, wxSizerFlags(1).Border(wxLEFT, 3));
  m_btnFermer = new wxButton(this, kFermer, "Fermer");
  m_btnFermer->SetDefault();
  verdicts->Add(m_btnFermer, wxSizerFlags(1).Border(wxLEFT, 3));
  haut->Add(verdicts, wxSizerFlags().Expand().Border(wxALL, 4));

  m_bas = new wxPanel(this);
  auto* bas = new wxBoxSizer(wxVERTICAL);
  bas->Add(new wxStaticLine(m_bas, kSeparateur), wxSizerFlags().Expand());
  // Two lines wrapped to the window's width, so the text never widens the window.
  m_consigne = new wxStaticText(m_bas, kConsigne, ToWx(m_strConsigne), wxDefaultPosition, wxDefaultSize,
                                wxST_NO_AUTORESIZE);
  m_consigne->SetMinSize(wxSize(60, 2 * m_consigne->GetCharHeight() + 2));
  // Each resize folds the original sentence again, not the label already folded, so old line
  // breaks disappear when the window widens. The width never counts as less than 60.
  m_consigne->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    ReplierEnFrancais(m_consigne, ToWx(m_strConsigne), std::max(e.GetSize().x, 60));
    e.Skip();
  });
  m_consigne->Hide();
  bas->Add(m_consigne, wxSizerFlags().Expand().Border(wxTOP, 2));
  // The IP alert's line comes between the instruction and the list when a launch asks
  // for it (AlerteIP).
  m_liste = new CListEditCtrl(m_bas, kLogins, m_logins);
  bas->Add(m_liste, wxSizerFlags(1).Expand().Border(wxTOP, 2));
  m_histo = new CHistogramCtrl(m_bas, kHistogramme, wxSize(-1, 14));
  bas->Add(m_histo, wxSizerFlags().Expand().Border(wxTOP, 2));
  m_bas->SetSizer(bas);
  m_bas->Hide();
  haut->Add(m_bas, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 4));

  SetSizer(haut);
  // Escape and the close box drop the window's changes; "Fermer" hands them back first.
  rivax::RangeeBoutons(this, {fait, ignore, m_btnFermer, m_btnOuvrir}, nullptr);
  // The lower panel is still hidden and takes no part in this minimum; AdapterHauteur makes room
  // for it once there are logins.
  SetClientSize(std::max(haut->CalcMin().x, 320), haut->CalcMin().y);
  SetMinSize(wxSize(300, kHauteurMinimale));

  m_liste->m_surDoubleClic = [this](int row) { OnDoubleClicListe(row); };
  m_liste->m_surEspace = [this](int row) { OnDblclkLogins(row); };
  m_liste->m_surFinEdition = [this](int row, const std::string& t) { OnFinEdition(row, t); };
  // A click on the histogram only fills an answer being edited. With no cell editor open it does
  // nothing.
  m_histo->m_surClic = [this](int32_t v) {
    if (CInPlaceEdit* e = m_liste->Editeur()) e->SetValue(wxString::Format("%d", v));
  };

  // A button's id is the command itself, while a menu id must first be converted back by
  // CommandeDeWxId. Command events climb from child windows, so one binding is enough for the
  // whole dialog.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { Commande(e.GetId()); });
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) { Commande(CommandeDeWxId(e.GetId())); });
  Bind(wxEVT_CONTEXT_MENU, &CToolTipDlg::OnContextMenu, this);
  Bind(wxEVT_CLOSE_WINDOW, &CToolTipDlg::OnClose, this);
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE) {
      Close();
      return;
    }
    // F4 opens the quick form, then goes on as usual.
    if (e.GetKeyCode() == WXK_F4 && !e.HasAnyModifiers()) DemanderQuickform();
    // This hook sees keys before the focused control does, so an open cell editor must be ruled
    // out or the letter could not be typed there.
    if (m_bQS && !e.HasAnyModifiers() && e.GetKeyCode() == 'Q' && !m_liste->Editeur()) {
      AutoQS();
      return;  // consumed, whatever the answer
    }
    e.Skip();
  });
}

// A text that is not a valid contest message is dropped. Several cases only store their value,
// such as the texts and the dates, and count on CWC_AFFICHER to put it in the controls. After that
// point m_bRempli is true, and the cases that may come late update the window themselves.
void CToolTipDlg::RecevoirMessage(const std::string& texte) {
  const std::optional<MessageConcours> msg = CopyDataMessage::LireVersConcours(texte);
  if (!msg) return;
  const std::string& p = msg->payload;
  switch (msg->commande) {
    case CWC_CLE: m_cle = CopyDataMessage::LireNombre(p, 0); break;
    case CWC_SITE: m_strSite = p; break;
    case CWC_URL: {
      const std::optional<PageConcours> page = CopyDataMessage::LirePage(p);
      if (!page) break;
      m_cOuverture = page->ouverture;
      m_bNePasOuvrir = page->nePasOuvrir;
      m_strUrl = page->url;
      m_strBrowser = page->navigateur;
      m_btnOuvrir->Enable(!m_strUrl.empty());
      m_btnOuvrir->Show(!m_strUrl.empty());
      // The page opens once the window shows: the user sees the window first, whatever the browser does.
      m_bOuvertureEnAttente = !m_bNePasOuvrir && m_cOuverture == 'e';
      // An address that arrives once the window is visible opens now. During the filling, the
      // pending flag waits for MontrerRempli.
      if (m_bRempli && IsShown()) OuvertureDemandee();
      break;
    }
    case CWC_TEXTES: {
      std::tie(m_strReponses, m_strLots) = CopyDataMessage::LireTextes(p);
      break;
    }
    case CWC_DATES: m_strInfo = p; break;
    case CWC_NB_LOGINS: {
      m_nbLogins = CopyDataMessage::LireNombre(p, 0);
      // The number of visible rows is settled once, while it is still -1, and later counts keep
      // it. With 12 logins, a setting of 5 shows 5 rows, 0 shows all 12, and 20 is cut to 12.
      if (m_nbLoginsAffiches == -1) {
        m_nbLoginsAffiches = m_config.m_nblogmax;
        if (m_nbLoginsAffiches < 1) m_nbLoginsAffiches = m_nbLogins;  // none shown would hide them all
        if (m_nbLoginsAffiches > m_nbLogins) m_nbLoginsAffiches = m_nbLogins;
        if (m_nbLoginsAffiches < m_nbLogins) m_liste->SetColumnWidth(0, 102);
      }
      if (m_nbLogins < 1) break;
      // The alert takes the place of the instruction, so the instruction stays hidden if the alert
      // came first.
      m_consigne->Show(m_strAlerteIP.empty());
      m_bas->Show();
      m_logins.Vider();
      m_liste->Rafraichir();
      AdapterHauteur();
      break;
    }
    case CWC_LOGIN: {
      const std::optional<LigneLoginLue> ligne = CopyDataMessage::LireLigneLogin(p);
      if (!ligne) break;
      // The first message for an id creates its row and holds the name. In later ones for the same
      // id, valeur says which field the text fills, so the order of the messages matters.
      if (!m_logins.Connu(ligne->id)) {
        const PremiereLigneLogin premiere = CopyDataMessage::LirePremiereLigne(ligne->texte);
        m_logins.AjouterLogin(ligne->id, ligne->valeur, premiere.nom, premiere.automatise);
        m_liste->Rafraichir();
      } else {
        m_logins.SetInfo(ligne->id, ligne->valeur, CopyDataMessage::LireChampLogin(ligne->valeur, ligne->texte));
      }
      break;
    }
    case CWC_OPTIONS: {
      const OptionsConcours o = CopyDataMessage::LireOptions(p);
      m_bQS = o.modeQS != 0;
      m_bJournalier = o.journalier;
      m_bPrio = o.prio;
      m_logins.SetQS(m_bQS);
      m_logins.SetJournalier(m_bJournalier);
      m_liste->SetColonneReponse(m_bQS);
      // The lock needs both the tie-breaker question and the setting. BasculerQS applies the same
      // rule when the question is switched by hand.
      m_bVerrouQS = m_bQS && m_config.m_lockQS;
      m_liste->SetVerrou(m_bVerrouQS);
      MajConsigne();
      // The histogram strip is left out without a tie-breaker, or when it is not wanted.
      if ((!m_bQS && m_nbLogins > 0) || o.modeQS == 2) m_histo->Hide();
      m_nModeQS = o.qsSemiAuto;
      AdapterHauteur();
      break;
    }
    case CWC_NOTES_SITE:
      // Stored without outer blanks, because EditerNotes compares it with a text trimmed the same
      // way.
      m_strNotesSite = std::string(SansBlancsAuxBouts(p));
      MajBoutonsNotes();
      break;
    case CWC_INFOS_TLN:
      m_strInfosTLN = p;
      // The site's information page may come after the window showed.
      if (m_bRempli) {
        m_btnInfosTLN->Show(!m_strInfosTLN.empty());
        Layout();
      }
      break;
    case CWC_ALERTE_IP: {
      // The first letter of the payload picks the second line: 'R' or 'O'. With another letter, or
      // none, the alert keeps its first line only.
      m_strAlerteIP = "ATTENTION : CONCOURS DEJA FAIT AVEC CETTE IP\r\n";
      if (!p.empty() && p[0] == 'R') m_strAlerteIP += "VOUS SEREZ SANS DOUTE ELIMINE DU CONCOURS";
      else if (!p.empty() && p[0] == 'O') m_strAlerteIP += "VERIFIEZ LES INFO DISPONIBLES SUR CE SITE";
      AlerteIP()->Show();
      m_consigne->Hide();
      RafraichirControles();
      break;
    }
    case CWC_AFFICHER: {
      m_btnInfosTLN->Show(!m_strInfosTLN.empty());
      // The key holds the source in its top 8 bits and the contest number in the low 24:
      // 0x02000123 is source 2, contest 291.
      const int32_t source = m_cle >> 24, ident = m_cle & 0xFFFFFF;
      m_btnCommentaires->Show(source == kSourceTirelune && g_setConcoursNotes.Contient(ident));
      m_strTitrePrincipal = p;
      SetTitle(ToWx("[" + std::to_string(ident) + "] " + m_strSite));
      MajHistogramme(0);
      RafraichirControles();
      if (m_nbLogins > 0) AdapterHauteur();  // the rows are there now: their real height
      // From here double-clicks change login states; until now OnDblclkLogins ignored them.
      m_bRempli = true;
      Layout();
      if (m_config.m_posInterm && m_config.m_posIntermDefaut) Reduire();
      // Shown at the sequence's end, which comes after the place the main window gives it:
      // it maps there at once instead of at the toolkit's place first, and before the main
      // window redraws what the launch changed. A sequence without its end shows it once the
      // messages under way are handled.
      m_bAMontrer = true;
      CallAfter([this] { MontrerRempli(); });
      break;
    }
    case CWC_FIN: MontrerRempli(); break;
    default: break;  // unknown numbers
  }
}

// Both CWC_FIN and the deferred call of CWC_AFFICHER come here. The first one clears the flag, so
// the second does nothing, and a CWC_FIN without a filled window shows nothing.
void CToolTipDlg::MontrerRempli() {
  if (!m_bAMontrer) return;
  m_bAMontrer = false;
  Show();
  OuvertureDemandee();
}

wxStaticText* CToolTipDlg::AlerteIP() {
  if (m_alerte) return m_alerte;
  // Made the first time a launch asks for it: its bold face is a font lookup of its own,
  // which would hold up every window that has no alert.
  m_alerte = new wxStaticText(m_bas, kAlerteIP, {}, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
  wxFont gras = m_alerte->GetFont();
  gras.SetWeight(wxFONTWEIGHT_BOLD);
  m_alerte->SetFont(rivax::PolicePixels(gras, 14));
  m_alerte->SetForegroundColour(wxColour(211, 35, 35));
  m_alerte->Hide();
  // After the separator and the instruction, above the list.
  m_bas->GetSizer()->Insert(2, m_alerte, wxSizerFlags().Expand().Border(wxTOP, 2));
  return m_alerte;
}

// Gives the list room for the chosen number of rows, at least one, then fits the window to its
// content. The height follows the content both ways, but the width only grows: a window 500 wide
// whose content needs 320 stays at 500.
void CToolTipDlg::AdapterHauteur() {
  if (m_bas->IsShown()) {
    m_liste->SetMinSize(wxSize(m_liste->LargeurColonnes(), m_liste->HauteurPour(std::max(m_nbLoginsAffiches, 1))));
  }
  const wxSize taille = GetSizer()->ComputeFittingWindowSize(this);
  SetSize(std::max(GetSize().x, taille.x), taille.y);
  Layout();
}

// Copies the stored strings to the controls. It tests m_alerte rather than calling AlerteIP, so a
// refresh does not create the alert line in a window that has no alert.
void CToolTipDlg::RafraichirControles() {
  m_info->SetLabel(ToWx(m_strInfo));
  ReplierEnFrancais(m_consigne, ToWx(m_strConsigne), std::max(m_consigne->GetSize().x, 60));
  if (m_alerte) m_alerte->SetLabel(ToWx(m_strAlerteIP));
  RafraichirTexte();
  m_liste->Rafraichir();
}

void CToolTipDlg::RafraichirTexte() {
  // The letter case is applied to a copy. The original texts stay intact for the address filling
  // and for going back to the default case, where m_nCasse is 0.
  std::string t = m_bAfficherLots ? m_strLots : m_strReponses;
  if (m_nCasse == 1) t = ToLowerCp1252(t);
  else if (m_nCasse == 2) t = MajusculesCp1252(t);
  else if (m_nCasse == 3) t = MajusculesInitiales(t);
  m_texte->ChangeValue(ToWx(t));
}

// Keeps exactly one of the two notes buttons visible and enabled, depending on whether there are
// notes. Both lead to EditerNotes.
void CToolTipDlg::MajBoutonsNotes() {
  const bool notes = !m_strNotesSite.empty();
  m_btnNotes->Show(notes);
  m_btnNotes->Enable(notes);
  m_btnNotesVides->Show(!notes);
  m_btnNotesVides->Enable(!notes);
  Layout();
}

// The end of the sentence depends on m_bQS, so this must run after that flag changes.
void CToolTipDlg::MajConsigne() {
  m_strConsigne = std::string("double-cliquez sur un login pour le faire changer de statut ") +
                  (m_bQS ? "et saisir la r\xE9ponse \xE0 la question subsidiaire :" : ":");
  ReplierEnFrancais(m_consigne, ToWx(m_strConsigne), std::max(m_consigne->GetSize().x, 60));
}

// The bars are computed again from the whole table. The argument is the answer just entered, or 0
// when there is none to point to.
void CToolTipDlg::MajHistogramme(int32_t h) { m_histo->SetHistogramme(CalculerHistogramme(m_logins, h)); }

// Sizes are 2 for full, 1 for intermediate and 0 for minimal. With the intermediate position
// enabled the steps are 2, 1, 0; without it, 2 goes straight to 0. The full height is saved on
// leaving size 2, because Agrandir needs it to come back.
void CToolTipDlg::Reduire() {
  if (m_nTaille == 2) m_nHauteurPleine = GetSize().y;
  if (m_nTaille == 2 && m_config.m_posInterm) {
    m_nTaille = 1;
    SetSize(-1, -1, -1, kHauteurIntermediaire);
  } else if (m_nTaille > 0) {
    m_nTaille = 0;
    SetSize(-1, -1, -1, kHauteurMinimale);
  }
}

// Climbs the same steps in reverse and does nothing at full size. From the intermediate size it
// goes to full even if that position has been disabled since.
void CToolTipDlg::Agrandir() {
  if (m_nTaille == 0 && m_config.m_posInterm) {
    m_nTaille = 1;
    SetSize(-1, -1, -1, kHauteurIntermediaire);
  } else if (m_nTaille < 2) {
    m_nTaille = 2;
    SetSize(-1, -1, -1, m_nHauteurPleine);
  }
}

// Opens the page at most once for each request. The pending flag is cleared first, because the
// opening may show a message box, during which other events are handled. m_bOuvertureAuto is
// raised only around the call, so that OuvrirConcours can tell this from a click.
void CToolTipDlg::OuvertureDemandee() {
  if (!m_bOuvertureEnAttente) return;
  m_bOuvertureEnAttente = false;
  m_bOuvertureAuto = true;
  OuvrirConcours();
  m_bOuvertureAuto = false;
}

void CToolTipDlg::OuvrirConcours() {
  // The launch switch only holds back the first opening. Once an attempt has reached the browser,
  // m_bPremiereOuverture is false and later clicks pass whatever the switch says.
  if ((m_bPremiereOuverture && !g_bLancement) || m_strUrl.empty()) {
    m_config.Log(8, "Internet d\xE9sactiv\xE9 ou URL vide !");
    return;
  }
  if (m_strUrl.find("[[") != std::string::npos) m_config.Log(8, "template = %s", m_strUrl.c_str());
  const std::string url = RemplirUrlConcours(m_logins, {m_strSite, m_strUrl, m_strReponses, m_strLots});
  m_config.Log(8, "URL concours = %s", url.c_str());
  // The check is made on the filled address, the one the browser will receive, and not on the
  // template.
  if (!AdresseOuvrable(url)) {
    m_config.Log(8, "adresse refus\xE9" "e (ni http ni https) : %s", url.c_str());
    return;
  }
  // The launch made the checks already for a page it opens itself.
  if (!m_bOuvertureAuto && !CAnticookies(this).VerifierAvantOuverture(url)) return;
  std::string erreur;
  // An empty entry and the "(par défaut)" label both mean the system's default browser, handled in
  // the other branch.
  if (!m_strBrowser.empty() && m_strBrowser != "(par d\xE9" "faut)") {
    m_config.Log(8, "Browser = %s", m_strBrowser.c_str());
    // The main window's way of starting a browser: the entry split into its words.
    if (!LancerNavigateur(m_strBrowser, url, rivax::ProcessLauncher(), &erreur)) {
      MessageRivax("Le browser configur\xE9 pour ce site n'est pas correct :\n" + m_strBrowser,
                   wxOK | wxICON_EXCLAMATION, this);
    }
  } else {
    const int r = CHyperLink::OpenUrlSansAttendre(url, this);
    // Results of 32 or less are errors, as with ShellExecute on Windows.
    if (r <= 32) CHyperLink::ShowOpenError(r, this);
  }
  m_bPremiereOuverture = false;
}

void CToolTipDlg::EditerNotes() {
  CInfoSiteDlg dlg(m_strSite, m_strNotesSite, nullptr, &m_config, this);
  // Whole notes or nothing: a return never cuts them on the way back.
  dlg.SetLongueurMax(CopyDataMessage::kNotesSiteMax);
  if (dlg.ShowModal() != wxID_OK) return;
  std::string notes = dlg.m_strNotes;
  // Leading blanks go, trailing ones stay. If the text is all blanks the search gives npos, and
  // erasing from 0 to npos empties it.
  notes.erase(0, notes.find_first_not_of(" \t\r\n"));
  if (notes.find_first_not_of(" \t\r\n") == std::string::npos) notes.clear();
  // An OK that changed nothing leaves the notes unsent: the window's copy may be older
  // than notes written meanwhile from the main window.
  if (SansBlancsAuxBouts(notes) == m_strNotesSite) return;
  m_strNotesSite = notes;
  // Tells EnvoyerRetour to include the notes. Without this flag a return leaves them out.
  m_bNotesEditees = true;
  MajBoutonsNotes();
}

void CToolTipDlg::AfficherInfosTLN() {
  const CCleConcours cle = CleDeListe(static_cast<uint32_t>(m_cle));
  CNoteTLNDlg dlg(std::string("info Rivax concours ") + SourceSiteName(cle.m_source) + " [" +
                      std::to_string(cle.m_ident) + "]",
                  &m_config, 0, this);
  dlg.m_strTexte = m_strInfosTLN;
  dlg.m_bMiseEnForme = m_config.m_affRTF;
  dlg.ShowModal();
  // The formatting choice is kept however the dialog was closed, and FinCommentaires starts from
  // the same setting.
  m_config.m_affRTF = dlg.m_bMiseEnForme;
}

void CToolTipDlg::AutoQS() {
  CAutoQSDlg dlg(m_nbLogins, m_config.m_autofillQS, this);
  if (dlg.ShowModal() != wxID_OK) return;
  const auto ecrits = AppliquerAutoQS(m_logins, dlg.Minimum(), dlg.Pas(), m_nbLogins, m_config.m_autofillQS);
  // Each pair holds a row and the answer written there. The last one becomes the current row and
  // the value given to the histogram.
  if (!ecrits.empty()) {
    m_liste->SetLigneCourante(ecrits.back().first);
    MajHistogramme(ecrits.back().second);
  }
  m_liste->Rafraichir();
}

void CToolTipDlg::ChargerCommentaires() {
  // A finished thread stays joinable until it is joined, and assigning a new one over it would end
  // the program. The button, disabled during a fetch, tells a running thread from a finished one.
  if (m_threadCommentaires.joinable()) {
    if (!m_btnCommentaires->IsEnabled()) return;  // a fetch is running
    m_threadCommentaires.join();
  }
  const int32_t ident = m_cle & 0xFFFFFF;
  const std::string racine = m_config.m_urlTL.empty() ? CConfig::UrlTLIntegree() : m_config.m_urlTL;
  const std::string url = UrlCommTL(racine, ident);
  const CParamsConnexion params = CParamsConnexion::DepuisConfig(m_config, m_arret.get());
  AfficherFenetreAttente(this);
  SetTexteFenetreAttente("  Chargement des commentaires sur le concours [" + std::to_string(ident) + "] ...");
  m_btnCommentaires->Disable();
  const int handle = m_handle;
  // The thread takes copies and never the window itself. It also shares ownership of the stop
  // flag, because params holds only a plain pointer to it.
  m_threadCommentaires = std::thread([url, params, handle, arret = m_arret] {
    CPageWeb page(url, params);
    std::string texte, erreur;
    const bool ok = page.GetPage(texte, erreur);
    // After a stop request nothing is posted. Otherwise the result goes through CallAfter, since
    // windows may only be touched from the main thread.
    if (arret->load()) return;
    wxTheApp->CallAfter([handle, ok, texte] {
      // The window may have closed meanwhile: it is found again by its handle.
      auto* fenetre = dynamic_cast<CToolTipDlg*>(CRepertoireFenetres::Instance().FenetreDe(handle));
      if (fenetre) fenetre->FinCommentaires(ok, texte);
    });
  });
}

// The waiting window is closed and the button enabled before anything else, so each outcome,
// whether failure, no comments or a text to show, leaves the window ready for another fetch.
void CToolTipDlg::FinCommentaires(bool ok, const std::string& page) {
  FermerFenetreAttente();
  m_btnCommentaires->Enable();
  if (!ok || page.empty()) {
    MessageRivax("Impossible d'acc\xE9" "der aux commentaires sur ce concours !\n\nLe probl\xE8me est peut-\xEAtre d\xFB "
                 "\xE0 des difficult\xE9s d'acc\xE8s\nau site Tirelune, r\xE9" "essayez plus tard.",
                 wxOK | wxICON_INFORMATION, this);
    return;
  }
  const std::string commentaires = ConvertirCommentaires(page);
  if (commentaires.empty()) {
    MessageRivax("Ce concours n'a aucun commentaire.", wxOK | wxICON_INFORMATION, this);
    return;
  }
  CNoteTLNDlg dlg("Tirelune [" + std::to_string(m_cle & 0xFFFFFF) + "]", &m_config, 0, this);
  dlg.m_strTexte = HtmlVersTexte(commentaires);
  dlg.m_bMiseEnForme = m_config.m_affRTF;
  dlg.ShowModal();
  m_config.m_affRTF = dlg.m_bMiseEnForme;
}

// Without the answer column a double-click only changes the state. With it, a row that becomes
// played also gets an answer, proposed or typed, and a row that leaves that state loses its own. A
// locked row that already has an answer other than "-" is left alone.
void CToolTipDlg::OnDoubleClicListe(int row) {
  if (!m_liste->ColonneReponse()) {
    OnDblclkLogins(row);
    return;
  }
  const std::string& reponse = m_logins.Ligne(row).reponse;
  if (m_liste->Verrou() && !reponse.empty() && reponse != "-") return;  // answers locked
  OnDblclkLogins(row);
  if (!m_bRempli) return;
  // The state is read again here because OnDblclkLogins has just changed it.
  if (m_logins.Ligne(row).statut != statut::kAJoue) {
    m_logins.SetReponse(row, "");
    m_liste->RefreshItem(row);
    return;
  }
  bool propose = false;
  // A proposal is tried only in a non-zero mode and for an empty answer. If no value comes out,
  // the cell editor opens instead.
  if (m_nModeQS != 0 && m_logins.Ligne(row).reponse.empty()) {
    if (const std::optional<int32_t> v = ProposerReponseQS(m_logins, m_nModeQS)) {
      m_logins.SetReponse(row, std::to_string(*v));
      m_liste->RefreshItem(row);
      MajHistogramme(*v);
      propose = true;
    }
  }
  if (!propose) m_liste->EditerCellule(row, 2);
}

// The space key comes here directly, so it changes the state without asking for an answer.
// ChangerEtat returns nothing when there is no change to show, and a negative result makes the
// histogram be computed again.
void CToolTipDlg::OnDblclkLogins(int row) {
  if (!m_bRempli || row < 0) return;
  const std::optional<int32_t> etat = m_logins.ChangerEtat(row);
  if (!etat) return;
  if (*etat < 0) MajHistogramme(0);
  m_liste->RefreshItem(row);
}

void CToolTipDlg::OnFinEdition(int, const std::string& texte) { MajHistogramme(LireNombre(texte)); }

CToolTipDlg::Zone CToolTipDlg::ZoneSous(const wxPoint& ecran) const {
  // The list and the histogram sit in a panel that may be hidden. IsShown alone would still be
  // true for them then, so visibility on the screen is tested.
  if (m_liste->IsShownOnScreen() && m_liste->GetScreenRect().Contains(ecran)) return Zone::Logins;
  if (m_histo->IsShownOnScreen() && m_histo->GetScreenRect().Contains(ecran)) return Zone::Histogramme;
  if (m_btnOuvrir->IsShown() && m_btnOuvrir->GetScreenRect().Contains(ecran)) return Zone::Ouvrir;
  if (m_btnBascule->GetScreenRect().Contains(ecran)) return Zone::Affichage;
  if (m_btnFermer->GetScreenRect().Contains(ecran)) return Zone::Fermer;
  return Zone::General;
}

// Climbs from the given window to the dialog, so a child of one of these controls counts as that
// control. Without a match, controle remains the given window, which may be null.
CToolTipDlg::Zone CToolTipDlg::ZoneDe(const wxWindow* w, const wxWindow*& controle) const {
  controle = w;
  for (const wxWindow* c = w; c && c != this; c = c->GetParent()) {
    const std::pair<const wxWindow*, Zone> zones[] = {{m_liste, Zone::Logins},      {m_histo, Zone::Histogramme},
                                                      {m_btnOuvrir, Zone::Ouvrir},  {m_btnBascule, Zone::Affichage},
                                                      {m_btnFermer, Zone::Fermer}};
    for (const auto& [fenetre, zone] : zones) {
      if (c != fenetre) continue;
      controle = c;
      return zone;
    }
  }
  return Zone::General;
}

void CToolTipDlg::OnContextMenu(wxContextMenuEvent& event) {
  const rivax::DemandeMenu demande = rivax::DemandeMenu::De(event);
  // A right click gives the zone by its place; the Menu key by the control that has the
  // keyboard, whose menu then shows at that control.
  const wxWindow* controle = this;
  Zone zone = Zone::General;
  if (demande.ParClavier()) {
    const wxWindow* source = dynamic_cast<const wxWindow*>(event.GetEventObject());
    zone = ZoneDe(source ? source : wxWindow::FindFocus(), controle);
    // No window may have the focus; the menu then opens at the dialog.
    if (!controle) controle = this;
  } else {
    zone = ZoneSous(*demande.PointClic());
  }
  ModeleMenu modele;
  switch (zone) {
    case Zone::Logins: {
      // From the keyboard the row is the one the keys are on.
      if (demande.ParClavier())
        m_liste->SetLigneCourante(static_cast<int>(m_liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)));
      const int row = m_liste->LigneCourante();
      if (row >= 0 && row < m_logins.NbLignes()) {
        // A copy is kept because Commande reads the chosen value from it after the menu has been
        // used.
        if (const InfosLogin* infos = m_logins.Infos(m_logins.Ligne(row).id)) m_loginMenu = *infos;
      }
      modele = MenuLogin(m_loginMenu);
      break;
    }
    // The map links each menu id to its text, and Commande looks the chosen id up in it.
    case Zone::Histogramme: modele = MenuReponses(m_logins, m_mapMenuReponses); break;
    case Zone::Ouvrir: modele = MenuNettoyage(); break;
    case Zone::Affichage: modele = MenuAffichage(); break;
    case Zone::Fermer: modele = MenuVerdict(m_bJournalier); break;
    case Zone::General:
      modele = MenuGeneral({m_bQS, m_bJournalier, m_bPrio, m_bVerrouQS, m_config.m_lockQS, m_nModeQS});
      break;
  }
  if (modele.empty()) return;
  std::unique_ptr<wxMenu> menu = CreerMenuWx(modele);
  rivax::OuvrirMenu(this, *menu, controle, demande);
}

// Asks before erasing. A refusal returns false and leaves the table as it was.
bool CToolTipDlg::LibererStatut(const std::string& s) {
  if (!QuestionRivax("Attention, cette op\xE9ration ne peut pas \xEAtre annul\xE9" "e et va supprimer les informations "
                     "que vous avez d\xE9j\xE0 saisies.\n\nConfirmez-vous la suppression des informations courantes ?",
                     this)) {
    return false;
  }
  m_logins.LibererStatut(s);
  return true;
}

// Marks each free login as played. With the tie-breaker question a row also needs a proposed
// answer: it is marked first, then set free again if no value is found. Each answer is stored
// before the next row is handled, so later proposals are computed from a table that already
// contains it.
void CToolTipDlg::MarquerLibresJoue() {
  for (int r = 0; r < m_logins.NbLignes(); ++r) {
    if (!m_logins.Ligne(r).statut.empty()) continue;
    m_logins.SetStatut(r, statut::kAJoue);
    if (!m_bQS) continue;
    m_liste->SetLigneCourante(r);
    if (const std::optional<int32_t> v = ProposerReponseQS(m_logins, m_nModeQS)) {
      m_logins.SetReponse(r, std::to_string(*v));
      MajHistogramme(*v);
    } else {
      m_logins.SetStatut(r, statut::kLibre);
    }
  }
}

void CToolTipDlg::BasculerQS() {
  // The question is asked only when switching off would erase answers already entered. It comes
  // before any change, so a refusal leaves everything as it was.
  if (m_bQS && m_logins.ADesReponses() &&
      !QuestionRivax("Attention, cette op\xE9ration ne peut pas \xEAtre annul\xE9" "e et va supprimer les informations "
                     "que vous avez d\xE9j\xE0 saisies dans la colonne r\xE9ponse.\n\nConfirmez-vous l'annulation "
                     "de l'option question subsidiaire pour ce concours ?",
                     this)) {
    return;
  }
  m_bQS = !m_bQS;
  if (m_bQS) {
    // Asked only when the option is switched on. The answer goes to the main window with the
    // return.
    m_bQSSite = QuestionRivax("Souhaitez-vous que Rivax active syst\xE9matiquement l'option 'question subsidiaire' "
                              "pour tous les concours '" + m_strSite + "' qui seront import\xE9s \xE0 partir de "
                              "maintenant ?", this, true);
  }
  m_logins.SetQS(m_bQS);
  m_liste->SetColonneReponse(m_bQS);
  MajConsigne();
  m_histo->Show(m_bQS);
  m_bVerrouQS = m_bQS && m_config.m_lockQS;
  m_liste->SetVerrou(m_bVerrouQS);
  m_logins.ReecrireReponsesQS();
  AdapterHauteur();
  RafraichirControles();
  MajHistogramme(0);
}

// Login fields and answer values are tried first: they only copy to the clipboard and return. The
// fixed commands come next and end with a list refresh, while an unknown id returns without one.
void CToolTipDlg::Commande(int id) {
  if (id >= kLoginNom && id <= kLoginBloc) {
    CopierDansPressePapiers(ValeurMenuLogin(m_loginMenu, id));
    return;
  }
  if (auto it = m_mapMenuReponses.find(id); it != m_mapMenuReponses.end()) {
    CopierDansPressePapiers(it->second);
    return;
  }
  switch (id) {
    case kReduire: Reduire(); break;
    case kAgrandir: Agrandir(); break;
    case kBasculeTexte: m_bAfficherLots = !m_bAfficherLots; RafraichirTexte(); break;
    case kNotesSite:
    case kNotesSiteVides: EditerNotes(); break;
    case kInfosTLN: AfficherInfosTLN(); break;
    case kCommentaires: ChargerCommentaires(); break;
    case kOuvrir: OuvrirConcours(); break;
    case kFait: Verdict(MWC_FAIT); break;
    case kIgnore: Verdict(MWC_IGNORE); break;
    case kFermer: FermerAvecQuestion(); break;
    case kBasculerJournalier:
      m_bJournalier = !m_bJournalier;
      m_logins.SetJournalier(m_bJournalier);  // the state cycle and "ignoré (ajd)" follow it
      break;
    case kBasculerQS: BasculerQS(); break;
    case kBasculerPrio: m_bPrio = !m_bPrio; break;
    case kLibresJoue: MarquerLibresJoue(); break;
    case kLibresIgnore: m_logins.MarquerLibres(m_logins.TexteIgnore()); break;
    case kLibresDesactive: m_logins.MarquerLibres(statut::kDesactive); break;
    case kJoueLibres: LibererStatut(statut::kAJoue); break;
    case kIgnoresLibres: LibererStatut(m_logins.TexteIgnore()); break;
    case kDesactivesLibres: LibererStatut(statut::kDesactive); break;
    // Steps through 0, 1, 2 and back to 0.
    case kModeQS: m_nModeQS = (m_nModeQS + 1) % 3; break;
    case kAfficherReponses: m_bAfficherLots = false; RafraichirTexte(); break;
    case kAfficherLots: m_bAfficherLots = true; RafraichirTexte(); break;
    case kVerrouQS:
      if (m_bQS && m_config.m_lockQS) m_liste->SetVerrou(m_bVerrouQS = !m_bVerrouQS);
      break;
    case kMinuscules: m_nCasse = 1; RafraichirTexte(); break;
    case kMajuscules: m_nCasse = 2; RafraichirTexte(); break;
    case kCapitalise: m_nCasse = 3; RafraichirTexte(); break;
    case kCasseDefaut: m_nCasse = 0; RafraichirTexte(); break;
    case kFaitAujourdhui:
      // The free logins are marked before FermerAvecQuestion counts those that remain free.
      m_logins.MarquerLibres(statut::kIgnoreAjd);
      FermerAvecQuestion();
      break;
    // Sends the current state but leaves the window open, unlike the verdict commands.
    case kTransmettre: EnvoyerRetour(MWC_FERMER); break;
    case kCookiesFlash: CAnticookies(this).CookiesFlash(true); break;
    case kToutSupprimer: CAnticookies(this).ToutSupprimer(rivax::ProcessLauncher()); break;
    case kCookies: CAnticookies(this).CookiesClassiques(rivax::ProcessLauncher()); break;
    case kFichiersTemp: CAnticookies(this).FichiersTemporaires(true); break;
    default: return;
  }
  // Closing commands get here too. The list still exists then, because Destroy on a top-level
  // window normally postpones the deletion.
  m_liste->Rafraichir();
}

// Gathers the states, the flags and any edited notes, and sends them without closing. If no
// message is received, the notes stay marked as edited and go with the next return.
void CToolTipDlg::EnvoyerRetour(int32_t verdict) {
  RetourConcours retour;
  int libres = 0;
  retour.cle = m_cle;
  retour.etats = EtatsRetour(m_logins, m_nbLogins, libres);
  if (m_bNotesEditees) retour.notesSite = m_strNotesSite;
  retour.verdict = verdict;
  retour.drapeaux = {m_bQS, m_bQSSite, m_bJournalier, m_bPrio};
  const std::vector<std::string> messages = CopyDataMessage::MessagesRetour(retour);
  CRepertoireFenetres& rep = CRepertoireFenetres::Instance();
  size_t recus = 0;
  if (!m_strTitrePrincipal.empty()) {
    recus = rep.EnvoyerParTitre(m_strTitrePrincipal, messages);
  } else if (const std::optional<int> principale = rep.FenetrePrincipale()) {
    recus = rep.Envoyer(*principale, messages);  // closed before it was filled
  }
  // Delivered notes are in the base: a later return of this window leaves them alone.
  if (recus > 0) m_bNotesEditees = false;
}

// Sending comes first, because closing withdraws the window from the directory and destroys it.
void CToolTipDlg::Verdict(int32_t commande) {
  EnvoyerRetour(commande);
  Close(true);
}

// EtatsRetour is called here only for its count of free logins, which helps decide whether to ask;
// EnvoyerRetour builds the states again. Answering no still sends the return and closes, with
// MWC_FERMER as the verdict.
void CToolTipDlg::FermerAvecQuestion() {
  int libres = 0;
  EtatsRetour(m_logins, m_nbLogins, libres);
  int32_t verdict = MWC_FERMER;
  if (DemanderFait(libres, m_bNePasOuvrir, m_bJournalier) &&
      QuestionRivax("Tous les logins ont jou\xE9 ou ont \xE9t\xE9 d\xE9sactiv\xE9s pour ce concours.\n"
                    "Souhaitez-vous marquer ce concours comme fait ?",
                    this)) {
    verdict = MWC_FAIT;
  }
  Verdict(verdict);
}

void CToolTipDlg::OnClose(wxCloseEvent&) {
  // The close box and Escape abandon the window's changes: nothing is sent. The main
  // window counts the window out when it leaves the directory.
  if (CInPlaceEdit* e = m_liste->Editeur()) e->Terminer();
  Hide();
  // Withdrawn now rather than in the destructor, which runs later. A comments page that arrives in
  // between looks up the handle and finds no window to show itself in.
  CRepertoireFenetres::Instance().Retirer(m_handle);
  Destroy();
}

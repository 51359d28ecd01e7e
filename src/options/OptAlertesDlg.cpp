/*
 * Shows the alert options and holds the user on the page while a number is out of range. The two
 * transfer methods move values between the controls and the model, never to the configuration.
 * When the tab changes away from this page, OnChangementOnglet reads the controls into the model,
 * has Verifier judge them and, if there is a message, goes back to this tab and focuses the number
 * at fault.
 */
#include "options/OptAlertesDlg.h"

#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "mainwindow/ImagesListe.h"
#include "options/OptConcoursIds.h"
#include "ui/MessageBoxes.h"

namespace {

// Images of the contest list shown beside the two numbers: the end-date icon and the
// approximate end.
constexpr int kImageDateLimite = 1, kImageDLPApprox = 21;

// Blanks around are ignored; what is not a number reads as one out of range.
int32_t LireNombre(const wxTextCtrl* edit) {
  long valeur = 0;
  const wxString texte = edit->GetValue().Strip(wxString::both);
  // The range test matters where long has 64 bits: "3000000000" then converts well but does not
  // fit in int32_t. So " 12 " gives 12, while an empty field and "3000000000" both give
  // kPasUnNombre, which the model's check then refuses.
  if (texte.empty() || !texte.ToLong(&valeur) || valeur < INT32_MIN || valeur > INT32_MAX)
    return COptAlertesModele::kPasUnNombre;
  return static_cast<int32_t>(valeur);
}

}  // namespace

COptAlertesDlg::COptAlertesDlg(wxWindow* parent, COptAlertesModele& modele) : COptPageDlg(parent, modele), m_m(modele) {
  auto* racine = new wxBoxSizer(wxVERTICAL);
  const wxSizerFlags titre = wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 8);
  const wxSizerFlags section = wxSizerFlags().Border(wxLEFT | wxRIGHT, 24);
  const wxSizerFlags ligne = wxSizerFlags().Expand().Border(wxTOP, 4);
  const wxSizerFlags centre = wxSizerFlags().CentreVertical();
  const wxSizerFlags espace = wxSizerFlags().CentreVertical().Border(wxLEFT, 4);

  racine->Add(new wxStaticText(this, wxID_ANY, ToWx("afficher les informations suivantes dans le bulletin du jour :")),
              titre);
  auto* bulletin = new wxBoxSizer(wxVERTICAL);
  // Each box is registered together with the model's own flag, so one call on m_cases in each
  // transfer method serves them all, and a new box needs no other line there.
  bulletin->Add(m_cases.Ajouter(this, IDC_ALERT_DERNIER_JOUR, "les concours \xE0 faire qui terminent le jour m\xEAme",
                                m_m.m_alertDernierJour),
                ligne);
  bulletin->Add(
      m_cases.Ajouter(this, IDC_ALERT_JOURNALIERS, "la liste des concours journaliers", m_m.m_alertJournaliers), ligne);
  bulletin->Add(m_cases.Ajouter(this, IDC_ALERT_PENSE_BETE,
                                "les notes du jour (enregistr\xE9"
                                "es dans le pense-b\xEAte)",
                                m_m.m_alertPenseBete),
                ligne);
  racine->Add(bulletin, section);

  auto* lancement = new wxBoxSizer(wxVERTICAL);
  lancement->Add(m_cases.Ajouter(this, IDC_ALERT_BULLETIN_JOUR,
                                 "afficher le bulletin du jour au premier lancement de la journ\xE9"
                                 "e",
                                 m_m.m_alertBulletinJour),
                 ligne);
  lancement->Add(m_cases.Ajouter(this, IDC_ALERT_BULLETIN_WARNING,
                                 "afficher le bulletin du jour \xE0 chaque lancement de Rivax s'il reste des "
                                 "informations importantes pour la journ\xE9"
                                 "e",
                                 m_m.m_alertBulletinWarning),
                 ligne);
  racine->AddSpacer(8);
  racine->Add(lancement, titre);

  // Builds one row of icon, text, number and text, and returns the edit beside the sizer because
  // the transfer methods need it later. The validator filters typed characters to digits but still
  // lets the field be empty or hold too large a number, so LireNombre has its own checks.
  const auto nombre = [&](int id, int image, const char* avant, const char* apres) {
    auto* s = new wxBoxSizer(wxHORIZONTAL);
    s->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(ImageListe(image))), centre);
    s->Add(new wxStaticText(this, wxID_ANY, ToWx(avant)), espace);
    auto* edit = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(50, -1), wxTE_RIGHT,
                                wxTextValidator(wxFILTER_DIGITS));
    s->Add(edit, espace);
    s->Add(new wxStaticText(this, wxID_ANY, ToWx(apres)), espace);
    return std::make_pair(s, edit);
  };
  auto* icones = new wxBoxSizer(wxVERTICAL);
  icones->Add(m_cases.Ajouter(this, IDC_ALERT_DLP_ROUGE,
                              "afficher l'ic\xF4ne \"date limite\" en rouge si c'est vraiment le dernier jour",
                              m_m.m_warningdernierjour),
              ligne);
  auto [offset, editOffset] =
      nombre(IDC_ALERT_OFFSET_DLP, kImageDateLimite, "afficher l'ic\xF4ne \"date limite\" \xE0 partir de",
             "jour(s) avant  la date de fin");
  m_offsetDLP = editOffset;
  icones->Add(offset, ligne);
  auto [secu, editSecu] = nombre(IDC_ALERT_SECU_DLP, kImageDLPApprox, "prolonger les DLP approximatives de",
                                 "jour(s) apr\xE8s DLP estim\xE9"
                                 "e");
  m_secuDLP = editSecu;
  icones->Add(secu, ligne);
  icones->Add(m_cases.Ajouter(this, IDC_ALERT_DLP_DERNIER_JOUR,
                              "toujours afficher les DLP approximatives en \"date limite\" / dernier jour",
                              m_m.m_DLPdernierjour),
              ligne);
  racine->AddSpacer(8);
  racine->Add(icones, titre);
  SetSizer(racine);

  // ClasseurDe also sets m_onglet, the index the handler compares with the event's. The handler is
  // bound on the tab control because its events go up to parent windows, not down to the pages.
  m_classeur = ClasseurDe(this, &m_onglet);
  if (m_classeur) m_classeur->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &COptAlertesDlg::OnChangementOnglet, this);
}

COptAlertesDlg::~COptAlertesDlg() {
  // Unbind finds the entry by the same event, method and object as the constructor's Bind, so the
  // two lines must change together.
  if (m_classeur) m_classeur->Unbind(wxEVT_BOOKCTRL_PAGE_CHANGED, &COptAlertesDlg::OnChangementOnglet, this);
}

void COptAlertesDlg::OnChangementOnglet(wxBookCtrlEvent& e) {
  // Skip comes before the early returns so that other handlers of the tab change run in every
  // case.
  e.Skip();
  // Tab events from another book control are dropped, and so are changes that do not leave this
  // page. With m_onglet at 5, a change from 5 to 2 goes on, while 2 to 5 or 3 to 2 stops here.
  if (e.GetEventObject() != m_classeur || e.GetOldSelection() != m_onglet || e.GetSelection() == m_onglet) return;
  // Verifier reads the model, so what was just typed must be copied there first; otherwise the
  // check would judge the earlier numbers.
  TransferDataFromWindow();
  const std::string message = m_m.Verifier();
  if (message.empty()) return;
  // The page comes back once the tab control has finished its change (a veto of the
  // change is not reliable with GTK), then the message shows over it.
  CallAfter([this, message] {
    // ChangeSelection, unlike SetSelection, sends no page-changed event, so returning to the tab
    // does not set off this handler or others again. The message was captured by value because the
    // function that made it has ended by now.
    m_classeur->ChangeSelection(static_cast<size_t>(m_onglet));
    MessageRivax(message, wxOK | wxICON_EXCLAMATION, this);
    // When both numbers are wrong, Verifier reports the prolongation first; testing that one here
    // keeps the focus on the field the message speaks of.
    const bool secu =
        m_m.m_secuDLPapprox < COptAlertesModele::kSecuMin || m_m.m_secuDLPapprox > COptAlertesModele::kSecuMax;
    (secu ? m_secuDLP : m_offsetDLP)->SetFocus();
  });
}

bool COptAlertesDlg::TransferDataToWindow() {
  m_cases.Montrer();
  m_offsetDLP->ChangeValue(wxString::Format("%d", static_cast<int>(m_m.m_offsetDLP)));
  m_secuDLP->ChangeValue(wxString::Format("%d", static_cast<int>(m_m.m_secuDLPapprox)));
  return true;
}

// Returns true even for a number out of range: refusing it is left to Verifier. An unreadable
// field stores kPasUnNombre, so the model does not silently keep its old number.
bool COptAlertesDlg::TransferDataFromWindow() {
  m_cases.Lire();
  m_m.m_offsetDLP = LireNombre(m_offsetDLP);
  m_m.m_secuDLPapprox = LireNombre(m_secuDLP);
  return true;
}

/*
 * Collects a problem report in a form and sends it as a mail without freezing the interface.
 * OnEnvoyer checks the form through ChampManquant, copies it and the program's state with Lire and
 * Contexte, then starts a detached thread that works on those copies alone. The thread talks to
 * the interface only through functions queued on the main thread: progress texts for the wait
 * window, then Terminer with the result. m_enCours blocks a second send and closing meanwhile, and
 * the shared flag m_vivant tells queued functions whether the dialog still exists.
 */
#include "ui/SupportDlg.h"

#include <thread>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "platform/DataFolder.h"
#include "ui/BoutonsDialogue.h"
#include "ui/MessageBoxes.h"
#include "ui/MessageDlg.h"
#include "ui/NoteTLNDlg.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

namespace {

// The parent window owns the label and destroys it, so callers need not keep the pointer.
wxStaticText* Texte(wxWindow* parent, const char* texte) { return new wxStaticText(parent, wxID_ANY, ToWx(texte)); }

// An address field's value without the blanks around it.
std::string Adresse(const wxTextCtrl* champ) { return FromWx(champ->GetValue().Strip(wxString::both)); }

}  // namespace

// The platform text is read once into m_plateforme, so the label shown and the report sent carry
// the same words.
CSupportDlg::CSupportDlg(wxWindow* parent, const std::string& cheminReglages)
    : CDialogueModal(parent, IDD_SUPPORT, "Support Rivax"),
      m_cheminReglages(cheminReglages),
      m_plateforme(mailsupport::Plateforme()) {
  const int largeur = ConvertDialogToPixels(wxSize(276, 0)).x;
  auto* haut = new wxBoxSizer(wxVERTICAL);

  auto* intro = Texte(this,
                      "En cas de probl\xE8me avec Rivax, cette interface permet d'envoyer les informations "
                      "n\xE9" "cessaires \xE0 leur r\xE9solution ... Merci de tout renseigner et v\xE9rifier au mieux, "
                      "ces informations seront tr\xE8s utiles !");
  ReplierEnFrancais(intro, largeur);
  haut->Add(intro);
  haut->Add(new wxStaticLine(this), wxSizerFlags().Expand().Border(wxTOP | wxBOTTOM, 6));

  auto* grille = new wxFlexGridSizer(2, wxSize(8, 6));
  grille->AddGrowableCol(1);
  const wxSizerFlags etiquette = wxSizerFlags().CentreVertical();
  const wxSizerFlags champ = wxSizerFlags().Expand().CentreVertical();

  grille->Add(Texte(this, "Messagerie utilis\xE9" "e :"), etiquette);
  auto* messageries = new wxBoxSizer(wxHORIZONTAL);
  const char* const kMessageries[] = {"Outlook", "Incredimail", "autre (AOL, etc)"};
  // The identifiers are computed, IDC_SUPPORT_OUTLOOK + i giving 1271, 1272 and 1273, so the three
  // constants must stay consecutive and in the order of the labels. wxRB_GROUP on the first button
  // alone makes the three exclude one another.
  for (int i = 0; i < 3; ++i) {
    m_messagerie[i] = new wxRadioButton(this, IDC_SUPPORT_OUTLOOK + i, ToWx(kMessageries[i]), wxDefaultPosition,
                                        wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    messageries->Add(m_messagerie[i], wxSizerFlags().Border(wxRIGHT, 10));
  }
  m_messagerie[0]->SetValue(true);
  grille->Add(messageries, etiquette);

  grille->Add(Texte(this, "Email d'\xE9mission :"), etiquette);
  m_email = new wxTextCtrl(this, IDC_SUPPORT_EMAIL);
  grille->Add(m_email, champ);

  grille->Add(Texte(this, "Email de destination\n(une seule adresse) :"), etiquette);
  m_destination = new wxTextCtrl(this, IDC_SUPPORT_DESTINATION, ToWx(mailsupport::AdresseSupport()));
  grille->Add(m_destination, champ);

  // The system, as the report gives it: nothing to choose on this platform.
  grille->Add(Texte(this, "Syst\xE8me :"), etiquette);
  auto* plateforme = new wxStaticText(this, IDC_SUPPORT_PLATEFORME, ToWx(m_plateforme), wxDefaultPosition,
                                      wxDefaultSize, wxST_ELLIPSIZE_END);
  plateforme->SetToolTip(ToWx(m_plateforme));
  grille->Add(plateforme, champ);

  grille->Add(Texte(this, "Firewall (\"pare-feu\") :"), etiquette);
  auto* firewall = new wxBoxSizer(wxHORIZONTAL);
  // wxRB_GROUP opens a second group here; without it these two buttons would join the mail
  // program's group, and choosing one would clear the answer given there.
  m_firewallAucun = new wxRadioButton(this, IDC_SUPPORT_FIREWALL_AUCUN, "aucun", wxDefaultPosition, wxDefaultSize,
                                      wxRB_GROUP);
  m_firewallOui = new wxRadioButton(this, IDC_SUPPORT_FIREWALL_OUI, "oui :");
  m_firewallAucun->SetValue(true);
  m_nomFirewall = new wxTextCtrl(this, IDC_SUPPORT_NOM_FIREWALL);
  firewall->Add(m_firewallAucun, wxSizerFlags().CentreVertical().Border(wxRIGHT, 10));
  firewall->Add(m_firewallOui, wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
  firewall->Add(m_nomFirewall, wxSizerFlags(1).CentreVertical());
  grille->Add(firewall, champ);
  haut->Add(grille, wxSizerFlags().Expand());

  haut->Add(Texte(this, "Description du probl\xE8me :"), wxSizerFlags().Border(wxTOP, 8));
  // This is the only row of the column with a proportion, so it takes the extra height if the
  // window grows.
  m_description = new wxTextCtrl(this, IDC_SUPPORT_DESCRIPTION, wxEmptyString, wxDefaultPosition,
                                 wxSize(largeur, ConvertDialogToPixels(wxSize(0, 60)).y), wxTE_MULTILINE);
  haut->Add(m_description, wxSizerFlags().Proportion(1).Expand().Border(wxTOP, 3));
  haut->Add(new wxStaticLine(this), wxSizerFlags().Expand().Border(wxTOP | wxBOTTOM, 6));

  haut->Add(Texte(this, "Fichiers \xE0 joindre au mail :"));
  auto* fichiers = new wxBoxSizer(wxHORIZONTAL);
  m_config = new wxCheckBox(this, IDC_SUPPORT_CONFIG, "fichier de configuration (Rivax.INI)");
  m_base = new wxCheckBox(this, IDC_SUPPORT_BASE, "base de concours (Rivax.DB)");
  fichiers->Add(m_config, wxSizerFlags().Border(wxRIGHT, 12));
  fichiers->Add(m_base);
  haut->Add(fichiers, wxSizerFlags().Border(wxTOP, 4));
  auto* sauvegardes = new wxBoxSizer(wxHORIZONTAL);
  m_sauvegardes = new wxCheckBox(this, IDC_SUPPORT_SAUVEGARDES, "copies de sauvegarde (Rivax.DBxx) :");
  // The count cannot leave 1 to 5, so a send never goes with half the form read.
  m_nbSauvegardes = new wxSpinCtrl(this, IDC_SUPPORT_NB_SAUVEGARDES, "1", wxDefaultPosition, wxDefaultSize,
                                   wxSP_ARROW_KEYS, 1, 5, 1);
  sauvegardes->Add(m_sauvegardes, wxSizerFlags().CentreVertical().Border(wxRIGHT, 6));
  sauvegardes->Add(m_nbSauvegardes, wxSizerFlags().CentreVertical().Border(wxRIGHT, 4));
  sauvegardes->Add(Texte(this, "fichiers"), wxSizerFlags().CentreVertical());
  haut->Add(sauvegardes, wxSizerFlags().Border(wxTOP, 4));
  haut->Add(Texte(this, "merci de n'envoyer QUE le n\xE9" "cessaire, sinon ma bo\xEEte mails va exploser :-)"),
            wxSizerFlags().Border(wxTOP, 4));
  haut->Add(new wxStaticLine(this), wxSizerFlags().Expand().Border(wxTOP | wxBOTTOM, 6));

  auto* bas = new wxBoxSizer(wxHORIZONTAL);
  m_copie = new wxCheckBox(this, IDC_SUPPORT_COPIE, "recevoir une copie du mail");
  bas->Add(m_copie, wxSizerFlags(1).CentreVertical());
  auto* envoyer = new wxButton(this, wxID_OK, "Envoyer");
  envoyer->SetDefault();
  m_annuler = new wxButton(this, wxID_CANCEL, "Annuler");
  bas->Add(envoyer, wxSizerFlags().Border(wxRIGHT, 6));
  bas->Add(m_annuler);
  haut->Add(bas, wxSizerFlags().Expand());
  auto* cadre = new wxBoxSizer(wxVERTICAL);
  cadre->Add(haut, wxSizerFlags(1).Expand().Border(wxALL, 10));
  SetSizerAndFit(cadre);
  rivax::RangeeBoutons(this, {envoyer, m_annuler}, m_annuler);

  // The two dependent fields follow their radio button or check box through update events, so no
  // click handler has to keep them in step.
  m_nomFirewall->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_firewallOui->GetValue()); });
  m_nbSauvegardes->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_sauvegardes->GetValue()); });
  // Matches the initial state, "aucun" chosen and backups unticked, before the first update event
  // arrives.
  m_nomFirewall->Disable();
  m_nbSauvegardes->Disable();
  // "Envoyer" sends and keeps the dialog; only "Annuler" / "Fermer" ends it.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEnvoyer(); }, wxID_OK);
  // A close request is refused during a send, unless the system does not allow a refusal; Skip
  // then lets the normal closing go on.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    if (m_enCours && e.CanVeto()) e.Veto();
    else e.Skip();
  });
  CentreOnParent();
}

// The worker and its queued functions hold the same shared flag, so it outlives the dialog. Once
// it is false they no longer touch the destroyed window.
CSupportDlg::~CSupportDlg() { *m_vivant = false; }

// Must run on the main thread, as it reads controls; OnEnvoyer calls it before starting the
// worker.
mailsupport::Formulaire CSupportDlg::Lire() const {
  mailsupport::Formulaire f;
  // The result is the index of the chosen button, 0 to 2; 0 also stands when neither of the last
  // two is chosen.
  f.messagerie = m_messagerie[1]->GetValue() ? 1 : m_messagerie[2]->GetValue() ? 2 : 0;
  f.email = Adresse(m_email);
  f.destination = Adresse(m_destination);
  f.firewall = m_firewallOui->GetValue();
  f.nomFirewall = FromWx(m_nomFirewall->GetValue());
  f.description = FromWx(m_description->GetValue());
  f.joindreBase = m_base->GetValue();
  f.joindreReglages = m_config->GetValue();
  f.joindreSauvegardes = m_sauvegardes->GetValue();
  f.nbSauvegardes = m_nbSauvegardes->GetValue();
  f.copie = m_copie->GetValue();
  return f;
}

// Gathers on the main thread what the worker will need from the program's globals, so that the
// thread does not read them through this dialog.
mailsupport::Contexte CSupportDlg::Contexte() const {
  mailsupport::Contexte c;
  c.titre = AppTexts().m_titre2;
  c.plateforme = m_plateforme;
  c.executable = AppTexts().m_cheminExe;
  c.repSvg = g_config.m_repSvg;
  // Falls back on the usual name when no contest list is loaded or the list has no file name yet.
  c.nomBase = g_pConcList && !g_pConcList->m_nomFichier.empty() ? g_pConcList->m_nomFichier : std::string("Rivax.DB");
  // An empty path, the constructor's default, means Rivax.ini in the data folder.
  c.cheminReglages =
      m_cheminReglages.empty() ? rivax::JoinPath(AppTexts().m_dossier, "Rivax.ini") : m_cheminReglages;
  c.serveur = mailsupport::ServeurSupport();
  c.boiteTest = mailsupport::BoiteTest();
  c.siteAccueil = mailsupport::AdresseSite();
  c.connexion = CParamsConnexion::DepuisConfig(g_config);
  return c;
}

// The first field a support mail cannot go without, and what to say of it; null when the
// form can be sent.
wxTextCtrl* CSupportDlg::ChampManquant(std::string& message) const {
  // A field holding only spaces or line ends counts as empty.
  const auto vide = [](const wxTextCtrl* t) { return t->GetValue().Strip(wxString::both).empty(); };
  // The order of the tests decides which field is reported: description, then sender, then
  // destination. The message is set only when a field is returned, and the caller moves the focus
  // to that field.
  if (vide(m_description)) {
    message = "D\xE9" "crivez le probl\xE8me avant d'envoyer le mail de support.";
    return m_description;
  }
  // A pasted line end or anything else around an address would reach the mail's commands
  // and headers: only a plain address goes.
  if (!mailsupport::AdresseValide(Adresse(m_email))) {
    message = "Indiquez votre adresse e-mail (nom@domaine.fr) : c'est \xE0 elle que la r\xE9ponse sera envoy\xE9" "e.";
    return m_email;
  }
  if (!mailsupport::AdresseValide(Adresse(m_destination))) {
    message = "Indiquez l'adresse de destination du mail de support (une seule adresse, nom@domaine.fr).";
    return m_destination;
  }
  return nullptr;
}

void CSupportDlg::OnEnvoyer() {
  // A second request during a send would start another worker on the same dialog.
  if (m_enCours) return;
  std::string message;
  if (wxTextCtrl* manquant = ChampManquant(message)) {
    MessageRivax(message, wxOK | wxICON_EXCLAMATION, this, AppTexts().m_titre2 + " - support");
    manquant->SetFocus();
    return;
  }
  // Set only after the checks, because the early return above would otherwise leave the dialog
  // unable to send or close. Terminer clears it.
  m_enCours = true;
  // Constant copies taken before the thread starts: the worker captures them by value and reads no
  // control.
  const mailsupport::Formulaire f = Lire();
  const mailsupport::Contexte c = Contexte();
  AfficherFenetreAttente(this);
  SetTexteFenetreAttente("  Analyse de l'installation de Rivax ...");
  // Terminer undoes this and the wait window, so each path of the worker has to lead there while
  // the dialog lives.
  Disable();
  // Two sends and a page fetch may each take seconds: they run here, the window answers.
  std::thread([this, f, c, vivant = m_vivant] {
    // Called from the worker, so it only queues the text. It captures the flag and not the dialog,
    // and the flag is tested when the queued function runs, since the dialog may have gone in
    // between.
    const auto etape = [vivant](const std::string& texte) {
      if (!wxTheApp) return;
      wxTheApp->CallAfter([vivant, texte] {
        if (*vivant) SetTexteFenetreAttente(texte);
      });
    };
    // The long part, on the worker thread. The captured dialog pointer is not used here, only
    // passed on to the queued function below.
    const mailsupport::Issue issue = mailsupport::Envoyer(f, c, etape);
    // No application object means the program is ending, with no event queue left to receive the
    // result.
    if (!wxTheApp) return;
    wxTheApp->CallAfter([this, vivant, issue] {
      if (*vivant) Terminer(issue);
    });
  }).detach();
}

// Runs on the main thread once the worker is done. The wait window is closed and the dialog
// enabled before any message appears, since the messages take this dialog as their parent. No
// branch ends the dialog: the user can correct the form and send again.
void CSupportDlg::Terminer(const mailsupport::Issue& issue) {
  FermerFenetreAttente();
  Enable();
  m_enCours = false;
  if (issue.envoye) {
    // Once a mail has gone or been prepared there is nothing left to cancel, so the button now
    // offers to close.
    rivax::RenommerBouton(m_annuler, "Fermer");
    // Success has two forms: on the direct route Rivax sent the mail itself, on the other the mail
    // is only prepared and the user must attach the files and send it.
    if (issue.route == mailsupport::Route::Directe) {
      MessageRivax("Rivax a envoy\xE9 avec succ\xE8s le mail de support\nmerci et \xE0 bient\xF4t :-)",
                   wxOK | wxICON_INFORMATION, this, AppTexts().m_titre2 + " - support");
    } else {
      CMessageDlg(
          "L'envoi direct d'un mail par Rivax n'est pas possible : peut-\xEAtre qu'un firewall ne lui autorise pas "
          "cette action. N\xE9" "anmoins Rivax a pr\xE9par\xE9 le mail : merci d'y ajouter les pi\xE8" "ces jointes "
          "indiqu\xE9" "es en fin de mail avant de l'envoyer",
          "", "", "", MSGDLG_INFO, this)
          .ShowModal();
    }
    return;
  }
  if (issue.tropGros || issue.pieceIllisible) {
    // Fewer files, or readable ones, will go: the window keeps what was filled in for the
    // next try.
    MessageRivax(issue.erreur, wxOK | wxICON_EXCLAMATION, this, AppTexts().m_titre2 + " - support");
    return;
  }
  // A refusal gives the server's own words first.
  CMessageDlg((issue.refus ? issue.erreur + "\n\n" : std::string()) +
              "Rivax n'est pas parvenu \xE0 envoyer automatiquement le mail de support, ni m\xEAme \xE0 le g\xE9n\xE9rer "
              "pour vous. Ce mail va \xEAtre affich\xE9 \xE0 l'\xE9" "cran d\xE8s que vous aurez ferm\xE9 ce message : "
              "copiez-collez le dans un mail et envoyez-le moi \xE0 l'adresse suivante : " +
                  mailsupport::AdresseSupport() + "\n\nmerci et \xE0 bient\xF4t :-)",
              "", "", "", MSGDLG_INFO, this)
      .ShowModal();
  // Last resort when no route worked: the report is shown under the mail's subject for the user to
  // copy. The fields are filled before ShowModal, which returns only once the note is closed.
  CNoteTLNDlg note(issue.sujet, &g_config, 10, this);
  note.m_bMiseEnForme = 0;
  note.m_strTexte = issue.rapport;
  note.ShowModal();
}

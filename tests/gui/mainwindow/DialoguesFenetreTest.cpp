// The main window's dialogs hold the main window only: a floating window of the program
// (a contest window, the quickbar...) keeps taking clicks and keys while one is open.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "ui/ModalHelper.h"
#include "mainwindow/DemandesFenetre.h"
#include "mainwindow/OngletsVues.h"
#include "ui/FTPConnectDlg.h"
#include "ui/MessageDlg.h"
#include "ui/NoteTLNDlg.h"
#include "ui/TemplateConcPeriodiqueDlg.h"
#include "ui/VerifPasswordDlg.h"

namespace {

void Cliquer(const wxPoint& ou) {
  wxUIActionSimulator sim;
  sim.MouseMove(ou);
  sim.MouseClick();
}

// A plain top-level window of the program, away from the main window.
struct Flottante {
  wxFrame* cadre = nullptr;
  wxButton* bouton = nullptr;
  wxTextCtrl* texte = nullptr;
  int clics = 0;

  Flottante() {
    cadre = new wxFrame(nullptr, wxID_ANY, "Flottante", wxPoint(1000, 40), wxSize(320, 200));
    auto* panneau = new wxPanel(cadre);
    bouton = new wxButton(panneau, wxID_ANY, "Compter", wxPoint(10, 10), wxSize(120, 40));
    texte = new wxTextCtrl(panneau, wxID_ANY, "", wxPoint(10, 70), wxSize(260, 34));
    bouton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++clics; });
    cadre->Show();
  }
  ~Flottante() { cadre->Destroy(); }

  // A user clicks the button; true when the click reached it.
  bool CliquerBouton() {
    const int avant = clics;
    Cliquer(guitest::Centre(bouton));
    return guitest::WaitFor([&] { return clics > avant; }, 2000);
  }
  // A user clicks into the edit and types; true when the text shows there.
  bool Taper(const std::string& mot) {
    Cliquer(guitest::Centre(texte));
    texte->SetFocus();
    guitest::Pump();
    wxUIActionSimulator().Text(mot.c_str());
    return guitest::WaitFor([&] { return texte->GetValue().ToStdString().find(mot) != std::string::npos; }, 2000);
  }
};

// The dialog shown over the main window, if any.
wxDialog* DialogueOuvert(wxWindow* fenetre) {
  for (wxWindow* w : wxTopLevelWindows) {
    auto* d = dynamic_cast<wxDialog*>(w);
    if (d && d != fenetre && d->IsShownOnScreen() && d->IsModal()) return d;
  }
  return nullptr;
}

// Runs `ouvrir` (which opens a dialog of the main window and returns when it ends) while
// `agir` acts on the open dialog; a guard ends the dialog after a bound.
void PendantDialogue(wxWindow* fenetre, const std::function<void(wxDialog*)>& agir,
                     const std::function<void()>& ouvrir) {
  wxTimer garde;
  garde.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (wxDialog* d = DialogueOuvert(fenetre)) d->EndModal(-1);
  });
  garde.StartOnce(20000);
  bool vu = false;
  wxTheApp->CallAfter([&] {
    wxDialog* d = nullptr;
    vu = guitest::WaitFor([&] { return (d = DialogueOuvert(fenetre)) != nullptr; }, 10000);
    if (!vu) return;
    d->Move(1000, 400);  // clear of the main window and of the floating window
    guitest::WaitFor([&] { return d->GetScreenPosition() == wxPoint(1000, 400); });
    agir(d);
  });
  ouvrir();
  EXPECT_TRUE(vu) << "no dialog showed";
}

struct DialoguesFenetre : testing::Test {
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* fenetre = nullptr;
  int clicsFenetre = 0;

  void SetUp() override {
    CConfig c = mwtest::ReglagesParDefaut();
    c.m_configListe = "0;0;900;700";
    mwtest::EcrireReglages(s.data.Path(), c);
    mwtest::EcrireBase(s.data.Path(), 3);
    fenetre = f.Ouvrir();
    ASSERT_TRUE(fenetre->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor([&] { return fenetre->IsShownOnScreen(); }));
    // A click that reaches the main window's "Importer" button is counted (and goes no
    // further: the import itself is not what these tests look at).
    fenetre->FindWindow(IDC_IMPORTER)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++clicsFenetre; });
  }
  bool CliquerFenetre() {
    const int avant = clicsFenetre;
    Cliquer(guitest::Centre(fenetre->FindWindow(IDC_IMPORTER)));
    return guitest::WaitFor([&] { return clicsFenetre > avant; }, 1000);
  }
};

}  // namespace

TEST_F(DialoguesFenetre, FloatingWindowTakesClicksAndKeysWhileTheFtpAccountIsAsked) {
  ASSERT_TRUE(CliquerFenetre()) << "the main window's button takes no click to begin with";
  Flottante flottante;
  ASSERT_TRUE(guitest::WaitFor([&] { return flottante.cadre->IsShownOnScreen(); }));

  bool clicFlottante = false, toucheFlottante = false, clicFenetre = true, fenetreActive = true;
  std::string motDePasse, dossier = "/concours";
  bool reponse = false;
  PendantDialogue(fenetre, [&](wxDialog* d) {
    clicFlottante = flottante.CliquerBouton();
    toucheFlottante = flottante.Taper("abc");
    fenetreActive = fenetre->IsEnabled();
    clicFenetre = CliquerFenetre();
    // The dialog still answers: password typed, "Valider" clicked.
    auto* champ = guitest::Find<wxTextCtrl>(d, IDC_FTP_MOTDEPASSE);
    Cliquer(guitest::Centre(champ));
    champ->SetFocus();
    guitest::Pump();
    wxUIActionSimulator().Text("secret");
    guitest::WaitFor([&] { return champ->GetValue() == "secret"; });
    Cliquer(guitest::Centre(d->FindWindow(wxID_OK)));
  }, [&] { reponse = fenetre->Demandes().CompteFTP("ftp.exemple.org", "alice", motDePasse, dossier); });

  EXPECT_TRUE(clicFlottante) << "the floating window took no click while the dialog was open";
  EXPECT_TRUE(toucheFlottante) << "the floating window took no key while the dialog was open";
  EXPECT_EQ(flottante.clics, 1);
  EXPECT_FALSE(fenetreActive);
  EXPECT_FALSE(clicFenetre) << "the main window took a click while its dialog was open";
  EXPECT_TRUE(reponse);
  EXPECT_EQ(motDePasse, "secret");
  EXPECT_EQ(dossier, "/concours");
  // Back to the main window: enabled, and its button answers again.
  EXPECT_TRUE(fenetre->IsEnabled());
  EXPECT_TRUE(CliquerFenetre());
}

// Every dialog the main window opens, through the path that opens it.
TEST_F(DialoguesFenetre, EveryDialogOfTheMainWindowHoldsItAlone) {
  Flottante flottante;
  ASSERT_TRUE(guitest::WaitFor([&] { return flottante.cadre->IsShownOnScreen(); }));
  CConcList journaliers;
  CConcours c;
  c.m_source = 3;
  c.m_ident = 7;
  c.m_site = "journalier";
  journaliers.AddConcours(c, false);

  const struct {
    const char* nom;
    std::function<void()> ouvrir;
  } cas[] = {
      {"message", [&] { fenetre->Demandes().MessageDlg("Un message", "", "", "Agir", MSGDLG_ATTENTION); }},
      {"compte FTP",
       [&] {
         std::string mdp, dossier;
         fenetre->Demandes().CompteFTP("ftp.exemple.org", "alice", mdp, dossier);
       }},
      {"aper\xC3\xA7u des journaliers", [&] { fenetre->Demandes().ApercuReinitJournaliers(journaliers); }},
      {"mod\xC3\xA8le p\xC3\xA9riodique",
       [&] {
         std::string texte = "6|7|0|0";
         EditerParametresPeriodique(texte, 7, fenetre);
       }},
      {"note",
       [&] {
         CNoteTLNDlg note("Note", nullptr, 0, fenetre);
         note.m_strTexte = "texte";
         note.ShowModal();
       }},
      {"nom de vue",
       [&] {
         auto* onglets = dynamic_cast<COngletsVues*>(fenetre->FindWindow(IDC_ONGLETS_VUES));
         ASSERT_NE(onglets, nullptr);
         onglets->OnCommandeVue(ID_RENOMMER_VUE_PREMIERE);
       }},
      {"mot de passe",
       [&] {
         wxWindow* avant = wxTheApp->GetTopWindow();
         wxTheApp->SetTopWindow(fenetre);
         PromptPasswordFenetres().DemanderPassword();
         wxTheApp->SetTopWindow(avant);
       }},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    bool clic = false, fenetreActive = true;
    PendantDialogue(fenetre, [&](wxDialog* d) {
      clic = flottante.CliquerBouton();
      fenetreActive = fenetre->IsEnabled();
      d->EndModal(wxID_CANCEL);
    }, k.ouvrir);
    EXPECT_TRUE(clic) << "the floating window took no click";
    EXPECT_FALSE(fenetreActive) << "the main window stayed enabled under its dialog";
    EXPECT_TRUE(fenetre->IsEnabled());
    EXPECT_EQ(DialogueOuvert(fenetre), nullptr);
  }
}

// The dialogs of the base operations, driven with real clicks and keys: the import preview
// in its import and daily-reset modes, the periodic template editor and the FTP account.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "ModalHelper.h"
#include "app/AppTexts.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "ui/DemandesDialogues.h"
#include "ui/FTPConnectDlg.h"
#include "ui/ImportVisuDlg.h"
#include "ui/MessageBoxes.h"
#include "ui/TemplateConcPeriodiqueDlg.h"
#include "ui/WxText.h"

namespace {

// Builds a contest whose key is {16, ident}, the pair the tests later look up with ExistsConcours.
// CONC_JOURNALIER is always or'ed in, so Conc(2, CONC_SPECIAL) carries both flags and a plain
// Conc(1) is already a daily contest.
CConcours Conc(int32_t ident, int32_t flags = 0) {
  CConcours c;
  c.m_source = 16;
  c.m_ident = ident;
  c.m_site = "Site " + std::to_string(ident);
  c.m_flags = flags | CONC_JOURNALIER;
  c.m_lots = "un voyage";
  return c;
}

// Asks the helper for no event pumping, so a caller that wants to read the effect of a click must
// first call WaitFor or Pump. The closing click on OK or Annuler needs neither, being the last
// step of its lambda.
void Click(wxWindow* w) { guitest::Cliquer(w, {.pompe = guitest::Pompe::Aucune}); }

// Double click on row `ligne` of a list.
void DoubleClicLigne(wxListCtrl* liste, long ligne) {
  // A failed assertion here returns from this helper only; the calling test goes on.
  wxRect r;
  ASSERT_TRUE(liste->GetItemRect(ligne, r));
  wxUIActionSimulator sim;
  // The item rectangle is in the list's client coordinates while the simulator wants screen ones,
  // hence the conversion. The point is 30 pixels into the row and at half its height.
  sim.MouseMove(liste->ClientToScreen(wxPoint(r.x + 30, r.y + r.height / 2)));
  sim.MouseDblClick();
}

// Gives a label without its mnemonic marks, in the program's own single-byte text, which is why
// the expected strings write accented letters as escapes such as \xE9.
std::string Texte(wxWindow* w) { return FromWx(wxControl::RemoveMnemonics(w->GetLabel())); }

// Each test gets a new fixture, hence a new config. The recorded messages and queued answers live
// outside it, so they are cleared both before and after each test, or one left over would answer
// the next test's box.
struct DialoguesBase : testing::Test {
  void SetUp() override {
    AppTexts().m_titre2 = "Rivax v3.4";
    msgtest::Oublier();
    // The -1 values mark a placement and column widths that were never saved; the tests compare
    // against them to tell whether a dialog wrote its settings back.
    config.m_configImport = "-1;-1;-1;-1";
    config.m_colImport.fill(-1);
    config.m_importIgnores = false;
  }
  void TearDown() override { msgtest::Oublier(); }
  CConfig config;
};

// The special contest starts left out, so 3 rows give a first count of 2. Leaving out contest 3
// brings it to 1, and OK removes both from the list, which ends with contest 1 alone.
TEST_F(DialoguesBase, DailyResetModeDropsTheRowsLeftOut) {
  CConcList journaliers;
  journaliers.AddConcours(Conc(1), false);
  journaliers.AddConcours(Conc(2, CONC_SPECIAL), false);
  journaliers.AddConcours(Conc(3), false);
  CImportVisuDlg dlg(&config, &journaliers, nullptr);
  dlg.SetModeReinitJournaliers();

  std::string titre, aide, bouton, compteurAvant, compteurApres;
  bool radiosCachees = false;
  // The lambda runs while the dialog is open and copies what it sees into locals, checked once the
  // dialog has closed. The counter has to be read at two moments, before and after the double
  // click, so it cannot be left for the end.
  const int rc = guitest::RunModal(dlg, [&] {
    titre = FromWx(dlg.GetTitle());
    aide = Texte(dlg.FindWindow(IDC_IMPORT_AIDE));
    bouton = Texte(dlg.FindWindow(wxID_OK));
    // The two mode buttons still exist in this mode and are merely hidden; FindWindow must find
    // them for this line to work.
    radiosCachees = !dlg.FindWindow(IDC_IMPORT_MODE0)->IsShown() && !dlg.FindWindow(IDC_IMPORT_MODE1)->IsShown();
    compteurAvant = Texte(dlg.FindWindow(IDC_IMPORT_COMPTEUR));
    auto* liste = guitest::Find<wxListCtrl>(&dlg, IDC_IMPORT_LISTE);
    // Rows are 3, 2, 1: leave contest 3 out as well.
    DoubleClicLigne(liste, 0);
    // The double click is handled only when events are processed, so the counter is read after the
    // model has gone from 2 chosen contests to 1.
    guitest::WaitFor([&] { return dlg.Modele()->NbChoisies() == 1; });
    compteurApres = Texte(dlg.FindWindow(IDC_IMPORT_COMPTEUR));
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_EQ(titre, "R\xE9initialisation des concours journaliers");
  // A hex escape takes in every hex digit that follows it. The "a" after \xE9 is therefore written
  // \x61, and the literal is closed before "ctiver" because c is a hex digit too.
  EXPECT_EQ(aide, "         double-cliquez sur un concours pour d\xE9sactiver / r\xE9\x61" "ctiver la r\xE9initialisation "
                  "de ce concours ...");
  EXPECT_EQ(bouton, "R\xE9init.");
  EXPECT_TRUE(radiosCachees);
  EXPECT_EQ(compteurAvant, "  2 concours \xE0 r\xE9initialiser ...");
  EXPECT_EQ(compteurApres, "  1 concours \xE0 r\xE9initialiser ...");
  EXPECT_EQ(journaliers.GetNbConcours(), 1);
  EXPECT_TRUE(journaliers.ExistsConcours({16, 1}));
  EXPECT_NE(config.m_configImport, "-1;-1;-1;-1") << "the placement is kept";
  EXPECT_GT(config.m_colImport[1], 0);
  EXPECT_EQ(config.m_colImport[9], -1) << "the last column's width is not saved";
}

// The special contest would be removed by OK in this mode, so finding it still there shows that
// the list is changed on acceptance and not when the preview opens. The placement is not saved
// either.
TEST_F(DialoguesBase, CancelChangesNothing) {
  CConcList journaliers;
  journaliers.AddConcours(Conc(1, CONC_SPECIAL), false);
  CImportVisuDlg dlg(&config, &journaliers, nullptr);
  dlg.SetModeReinitJournaliers();
  const int rc = guitest::RunModal(dlg, [&] { Click(dlg.FindWindow(wxID_CANCEL)); });
  EXPECT_EQ(rc, wxID_CANCEL);
  EXPECT_EQ(journaliers.GetNbConcours(), 1);
  EXPECT_EQ(config.m_configImport, "-1;-1;-1;-1");
}

// With m_importIgnores false the preview opens in the mode that skips ignored contests, and having
// nothing to import it disables OK. The second mode takes them in: 0 to do plus 2 ignored makes 2,
// and OK stores that choice in the config.
TEST_F(DialoguesBase, ImportModeWithOnlyIgnoredContests) {
  CConcList nouveaux;
  nouveaux.AddConcours(Conc(1, CONC_IGNORE), false);
  nouveaux.AddConcours(Conc(2, CONC_IGNORE), false);
  CImportVisuDlg dlg(&config, &nouveaux, nullptr);
  bool actifMode0 = true, actifMode1 = false;
  std::string compteur, titre;
  const int rc = guitest::RunModal(dlg, [&] {
    titre = FromWx(dlg.GetTitle());
    // Must be read before the click on the other mode, which enables the button.
    actifMode0 = dlg.FindWindow(wxID_OK)->IsEnabled();
    Click(dlg.FindWindow(IDC_IMPORT_MODE1));
    guitest::WaitFor([&] { return dlg.FindWindow(wxID_OK)->IsEnabled(); });
    actifMode1 = dlg.FindWindow(wxID_OK)->IsEnabled();
    compteur = Texte(dlg.FindWindow(IDC_IMPORT_COMPTEUR));
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_EQ(titre, "Import des nouveaux concours depuis Tirelune");
  EXPECT_FALSE(actifMode0);
  EXPECT_TRUE(actifMode1);
  EXPECT_EQ(compteur, "  2 nouveaux concours seront import\xE9s : 0 \xE0 faire / 2 ignor\xE9s ...");
  EXPECT_EQ(nouveaux.GetNbConcours(), 2);
  EXPECT_TRUE(config.m_importIgnores);
}

// The contests are 1 beta, 2 Alpha and 3 gamma, and the list opens from the last to the first. The
// first row thus changes from gamma to Alpha on sorting, so the wait below cannot succeed before
// the sort is done.
TEST_F(DialoguesBase, PreviewSortsByAHeaderAndTogglesWithTheSpaceBar) {
  CConcList nouveaux;
  const char* sites[] = {"beta", "Alpha", "gamma"};
  for (int32_t i = 1; i <= 3; ++i) {
    CConcours c = Conc(i);
    c.m_site = sites[i - 1];
    nouveaux.AddConcours(c, false);
  }
  CImportVisuDlg dlg(&config, &nouveaux, nullptr);
  std::vector<std::string> avant, apres;
  int choisiesApresEspace = -1;
  const int rc = guitest::RunModal(dlg, [&] {
    auto* liste = guitest::Find<wxListCtrl>(&dlg, IDC_IMPORT_LISTE);
    for (long i = 0; i < liste->GetItemCount(); ++i) avant.push_back(FromWx(liste->GetItemText(i, 1)));
    // A click on the "Site" header: the list's header is above its first row.
    wxRect r;
    liste->GetItemRect(0, r);
    // Halfway across the second column: with widths of 60 and 100 this gives 60 + 50 = 110.
    const int xSite = liste->GetColumnWidth(0) + liste->GetColumnWidth(1) / 2;
    wxUIActionSimulator sim;
    // Half a row height above the first row falls inside the header: a row at y 24 and 20 high
    // gives 14.
    sim.MouseMove(liste->ClientToScreen(wxPoint(xSite, r.y - r.height / 2)));
    sim.MouseClick();
    guitest::WaitFor([&] { return FromWx(liste->GetItemText(0, 1)) == "Alpha"; });
    for (long i = 0; i < liste->GetItemCount(); ++i) apres.push_back(FromWx(liste->GetItemText(i, 1)));
    // Select the first row and press space: it is left out.
    sim.MouseMove(liste->ClientToScreen(wxPoint(30, r.y + r.height / 2)));
    sim.MouseClick();
    // Space acts on the selected row, so the key must wait until the click has selected one. The
    // rectangle taken before the sort still serves, since sorting changes what row 0 holds and not
    // where it lies.
    guitest::WaitFor([&] { return liste->GetSelectedItemCount() == 1; });
    sim.Char(WXK_SPACE);
    guitest::WaitFor([&] { return dlg.Modele()->NbChoisies() == 2; });
    choisiesApresEspace = dlg.Modele()->NbChoisies();
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_EQ(avant, (std::vector<std::string>{"gamma", "Alpha", "beta"}));
  EXPECT_EQ(apres, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
  EXPECT_EQ(choisiesApresEspace, 2);
  EXPECT_FALSE(nouveaux.ExistsConcours({16, 2})) << "Alpha, left out, is not imported";
  EXPECT_EQ(nouveaux.GetNbConcours(), 2);
}

// Enter works as a toggle on the selected row, taking the count from 3 to 2 and back to 3. All
// three contests are therefore imported when OK is finally clicked.
TEST_F(DialoguesBase, EnterOnThePreviewListTogglesTheRowAndKeepsTheDialogOpen) {
  CConcList nouveaux;
  for (int32_t i = 1; i <= 3; ++i) nouveaux.AddConcours(Conc(i), false);
  CImportVisuDlg dlg(&config, &nouveaux, nullptr);
  int apresEntree = -1, apresSeconde = -1;
  bool ouvert = false, ouvertSansLigne = false;
  const int rc = guitest::RunModal(dlg, [&] {
    auto* liste = guitest::Find<wxListCtrl>(&dlg, IDC_IMPORT_LISTE);
    wxUIActionSimulator sim;
    // The list has the focus but no row is selected yet: Enter does nothing.
    liste->SetFocus();
    guitest::Pump();
    sim.Char(WXK_RETURN);
    // Nothing is expected to change, so there is no condition to wait for; pumping gives a wrong
    // close the time to happen before IsShown is read.
    guitest::Pump();
    ouvertSansLigne = dlg.IsShown();
    wxRect r;
    liste->GetItemRect(0, r);
    sim.MouseMove(liste->ClientToScreen(wxPoint(30, r.y + r.height / 2)));
    sim.MouseClick();
    guitest::WaitFor([&] { return liste->GetSelectedItemCount() == 1; });
    sim.Char(WXK_RETURN);
    guitest::WaitFor([&] { return dlg.Modele()->NbChoisies() == 2; });
    apresEntree = dlg.Modele()->NbChoisies();
    ouvert = dlg.IsShown();
    sim.Char(WXK_RETURN);
    guitest::WaitFor([&] { return dlg.Modele()->NbChoisies() == 3; });
    apresSeconde = dlg.Modele()->NbChoisies();
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(rc, wxID_OK) << "Enter must not press the default button (Annuler)";
  EXPECT_TRUE(ouvertSansLigne);
  EXPECT_TRUE(ouvert);
  EXPECT_EQ(apresEntree, 2);
  EXPECT_EQ(apresSeconde, 3);
  EXPECT_EQ(nouveaux.GetNbConcours(), 3);
}

// The values set on the members before the dialog opens fill its fields, and OK copies the fields
// back. 0 and 1000 lie just outside the accepted range of 1 to 999, and each is refused with a
// message while the dialog stays open; 14 is then accepted.
TEST_F(DialoguesBase, TemplateEditorKeepsNumbersWithinRange) {
  CTemplateConcPeriodiqueDlg dlg(42, nullptr);
  dlg.m_nDuree = 7;
  dlg.m_nPeriode = 7;
  dlg.m_bConfirmer = true;
  std::string titre, periode, duree;
  bool coche = false, resteOuvert0 = false, resteOuvert1000 = false;
  // Starts as something other than the expected empty text, so the check cannot pass if the lambda
  // never ran.
  std::string ecrases = "?";
  // One answer for each refused value; they must be queued before the boxes appear.
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  const int rc = guitest::RunModal(dlg, [&] {
    titre = FromWx(dlg.GetTitle());
    ecrases = guitest::ControlesEcrases(&dlg);
    auto* champPeriode = guitest::Find<wxTextCtrl>(&dlg, IDC_PERIODIQUE_PERIODE);
    auto* champDuree = guitest::Find<wxTextCtrl>(&dlg, IDC_PERIODIQUE_DUREE);
    periode = FromWx(champPeriode->GetValue());
    duree = FromWx(champDuree->GetValue());
    coche = guitest::Find<wxCheckBox>(&dlg, IDC_PERIODIQUE_CONFIRMER)->GetValue();
    wxUIActionSimulator sim;
    Click(champPeriode);
    guitest::WaitFor([&] { return champPeriode->HasFocus(); });
    // Typing replaces the selection. Without it the 0 would join the 7 already there, and 70 is a
    // valid period that OK would accept.
    champPeriode->SelectAll();
    sim.Text("0");
    guitest::Pump();
    Click(dlg.FindWindow(wxID_OK));
    guitest::Pump();
    // Read after the pump, so the click on OK has been handled: still being modal means the value
    // was refused.
    resteOuvert0 = dlg.IsModal();
    champPeriode->SetFocus();
    champPeriode->SelectAll();
    sim.Text("1000");
    guitest::Pump();
    Click(dlg.FindWindow(wxID_OK));
    guitest::Pump();
    resteOuvert1000 = dlg.IsModal();
    champPeriode->SetFocus();
    champPeriode->SelectAll();
    sim.Text("14");
    guitest::Pump();
    Click(dlg.FindWindow(IDC_PERIODIQUE_CONFIRMER));
    guitest::Pump();
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_EQ(titre, "Concours p\xE9riodique [42]");
  EXPECT_EQ(ecrases, "") << "every text and control whole";
  EXPECT_EQ(periode, "7");
  EXPECT_EQ(duree, "7");
  EXPECT_TRUE(coche);
  EXPECT_TRUE(resteOuvert0);
  EXPECT_TRUE(resteOuvert1000);
  EXPECT_EQ(msgtest::MessagesVus(), (std::vector<std::string>{"Entrez un entier compris entre 1 et 999.",
                                                                "Entrez un entier compris entre 1 et 999."}));
  EXPECT_EQ(dlg.m_nPeriode, 14);
  EXPECT_EQ(dlg.m_nDuree, 7);
  EXPECT_FALSE(dlg.m_bConfirmer);
}

// The third field is the confirmation, which goes from 1 to 0 when the box is clicked. The fourth,
// the last start, must come back unchanged in the rebuilt text.
TEST_F(DialoguesBase, TemplateTextRoundTripKeepsTheLastStart) {
  std::string texte = "7|7|1|4102444800";
  bool vu = false;
  // EditerParametresPeriodique creates its own dialog and returns only when it closes, so the
  // steps are queued beforehand and run from the dialog's event loop.
  wxTheApp->CallAfter([&] {
    CTemplateConcPeriodiqueDlg* dlg = nullptr;
    // The dialog is found by its type among the top-level windows, as the test holds no pointer to
    // it. It counts as found only once it is on screen, since clicks need a visible target.
    guitest::WaitFor([&] {
      for (wxWindow* w : wxTopLevelWindows)
        if ((dlg = dynamic_cast<CTemplateConcPeriodiqueDlg*>(w)) && dlg->IsShownOnScreen()) return true;
      return false;
    });
    if (!dlg) return;
    vu = FromWx(guitest::Find<wxTextCtrl>(dlg, IDC_PERIODIQUE_DUREE)->GetValue()) == "7";
    Click(dlg->FindWindow(IDC_PERIODIQUE_CONFIRMER));
    guitest::Pump();
    Click(dlg->FindWindow(wxID_OK));
  });
  EXPECT_TRUE(EditerParametresPeriodique(texte, 12, nullptr));
  EXPECT_TRUE(vu);
  EXPECT_EQ(texte, "7|7|0|4102444800");
}

// The server and account are shown but cannot be edited here; the password and folder can, and OK
// returns them in the dialog's members.
TEST_F(DialoguesBase, FtpAccountShowsTheOptionsAndReturnsWhatWasTyped) {
  CFTPConnectDlg dlg("ftp.exemple.fr", "moi", "", "/", nullptr);
  bool serveurFige = false, compteFige = false, masque = false;
  const int rc = guitest::RunModal(dlg, [&] {
    serveurFige = !dlg.FindWindow(IDC_FTP_SERVEUR)->IsEnabled();
    compteFige = !dlg.FindWindow(IDC_FTP_COMPTE)->IsEnabled();
    masque = dlg.FindWindow(IDC_FTP_MOTDEPASSE)->HasFlag(wxTE_PASSWORD);
    // Without a window manager the keys go to the window under the pointer: click first.
    auto* mdp = guitest::Find<wxTextCtrl>(&dlg, IDC_FTP_MOTDEPASSE);
    Click(mdp);
    guitest::WaitFor([&] { return mdp->HasFocus(); });
    wxUIActionSimulator sim;
    sim.Text("s3cret");
    guitest::WaitFor([&] { return mdp->GetValue() == "s3cret"; });
    auto* dossier = guitest::Find<wxTextCtrl>(&dlg, IDC_FTP_DOSSIER);
    Click(dossier);
    guitest::WaitFor([&] { return dossier->HasFocus(); });
    // The field already holds "/", so without the selection the typed text would be added to it,
    // for example "//svg/".
    dossier->SelectAll();
    sim.Text("/svg/");
    guitest::WaitFor([&] { return dossier->GetValue() == "/svg/"; });
    guitest::Pump();
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_EQ(FromWx(dlg.GetTitle()), "Connexion au site FTP");
  EXPECT_TRUE(serveurFige);
  EXPECT_TRUE(compteFige);
  EXPECT_TRUE(masque);
  EXPECT_EQ(dlg.m_strMotDePasse, "s3cret");
  EXPECT_EQ(dlg.m_strDossier, "/svg/");
}

// The queued answers are used in order, one for each box: Oui makes Question return true, Non
// makes it false, Ok closes the message and Action becomes FinMessageDlg::Action. The log keeps
// the text of each box and not its title.
TEST_F(DialoguesBase, TheOperationsQuestionsReachTheProgramsBoxesAndDialogs) {
  CDemandesDialogues demandes(nullptr, config);
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);
  msgtest::ProchaineReponse(msgtest::Reponse::Non);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  msgtest::ProchaineReponse(msgtest::Reponse::Action);
  EXPECT_TRUE(demandes.Question("Rivax v3.4", "Oui ?", true));
  EXPECT_FALSE(demandes.Question("Rivax v3.4", "Non ?", false));
  demandes.Message("Rivax v3.4 - export FTP", "Export termin\xE9 avec succ\xE8s", IconeMessage::Information);
  EXPECT_EQ(demandes.MessageDlg("copie", "", "", "Suivant", 3), FinMessageDlg::Action);
  EXPECT_EQ(msgtest::MessagesVus(),
            (std::vector<std::string>{"Oui ?", "Non ?", "Export termin\xE9 avec succ\xE8s", "copie"}));

  // The daily reset's preview opens in its mode over the temporary base.
  CConcList journaliers;
  journaliers.AddConcours(Conc(1), false);
  journaliers.AddConcours(Conc(2, CONC_SPECIAL), false);
  std::string titre;
  // Queued before ApercuReinitJournaliers, which blocks until its preview is closed. OK is clicked
  // without touching a row, so just the special contest, left out from the start, is removed and 1
  // of 2 remains.
  wxTheApp->CallAfter([&] {
    CImportVisuDlg* dlg = nullptr;
    guitest::WaitFor([&] {
      for (wxWindow* w : wxTopLevelWindows)
        if ((dlg = dynamic_cast<CImportVisuDlg*>(w)) && dlg->IsShownOnScreen()) return true;
      return false;
    });
    if (!dlg) return;
    titre = FromWx(dlg->GetTitle());
    Click(dlg->FindWindow(wxID_OK));
  });
  EXPECT_TRUE(demandes.ApercuReinitJournaliers(journaliers));
  EXPECT_EQ(titre, "R\xE9initialisation des concours journaliers");
  EXPECT_EQ(journaliers.GetNbConcours(), 1);
}

}  // namespace

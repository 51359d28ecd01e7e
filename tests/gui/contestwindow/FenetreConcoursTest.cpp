/*
 * Drives the contest window through the text commands that feed it, and checks what it shows and
 * what it sends back. The fixture registers a recording receiver as the main window and builds the
 * contest window through the installed factory; Lancer then sends the commands that fill and show
 * it. Tests act on it with simulated input, posted events or direct commands, and compare the
 * receiver's texts with the expected return. Modal dialogs run their own loop, so AgirDansLaBoucle
 * must be armed before they open. A test that tries several cases destroys the window and renews
 * `handle` and `fenetre` together.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <wx/timer.h>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "MenusAuClavier.h"
#include "ui/ModalHelper.h"
#include "fakes/RecordingLauncher.h"
#include "support/LocalPeer.h"
#include "support/PopupsX11.h"
#include "support/TempDir.h"
#include "net/Pollers.h"
#include "ui/NoteTLNDlg.h"
#include "app/Config.h"
#include "app/MessagesFenetres.h"
#include "contestwindow/AutoQSDlg.h"
#include "contestwindow/FenetreConcours.h"
#include "contestwindow/IdsFenetreConcours.h"
#include "contestwindow/ListEditCtrl.h"
#include "contestwindow/ToolTipDlg.h"
#include "database/DonneesLogin.h"
#include "ui/HyperLink.h"
#include "ui/MessageBoxes.h"
#include "ui/RepertoireFenetres.h"
#include "ui/WxText.h"

// Kept outside the anonymous namespace so that the program's other sources can link to it. Tests
// that turn it on turn it off again at their end, since it outlives the fixture.
bool g_bLancement = false;  // the main window's launch switch: pages never open here

namespace {

// Serves both as the title under which the receiver is registered and as the payload of
// CWC_AFFICHER, so the two agree.
const std::string kTitrePrincipal = "Rivax v3.4 - base";

// Stands for the main window: records every text it gets.
struct Principale : IRecepteurMessages {
  std::vector<std::string> recus;
  void RecevoirMessage(const std::string& texte) override { recus.push_back(texte); }
};

// `etat` holds the login's state: -1 is free, -2 ignored, -3 disabled, and zero or more means
// played, the number being the answer to the tie-breaker question.
struct Login {
  int32_t id;
  std::string nom;
  int32_t etat;
};

// Each test gets a hidden contest window that has received no command yet, and a main window that
// only records. The directory of windows and the recorded messages are global, so they are emptied
// both before and after.
struct FenetreConcoursTest : testing::Test {
  void SetUp() override {
    CRepertoireFenetres::Instance().ToutRetirer();
    msgtest::Oublier();
    handlePrincipale = CRepertoireFenetres::Instance().Enregistrer(
        &principale, [] { return kTitrePrincipal; }, nullptr, true);
    // Must come before the factory is asked for, both here and wherever a test builds another
    // window.
    InstallerFenetreConcours(config);
    // The factory returns a directory handle, with 0 for failure, and the window itself is then
    // looked up by that handle.
    handle = FabriqueFenetreConcoursActuelle()(nullptr);
    ASSERT_NE(handle, 0);
    fenetre = dynamic_cast<CToolTipDlg*>(CRepertoireFenetres::Instance().FenetreDe(handle));
    ASSERT_NE(fenetre, nullptr);
  }
  void TearDown() override {
    // Stopped first: the timer's action may refer to local variables of a test that has already
    // ended.
    minuterie.Stop();
    // Many tests close the window themselves, after which `fenetre` points to a destroyed object.
    // The handle is therefore checked before the pointer is used.
    if (CRepertoireFenetres::Instance().Existe(handle)) fenetre->Destroy();
    // wxWidgets deletes a top-level window later, from the event loop. Pumping lets that happen
    // before the directory is emptied.
    guitest::Pump();
    CRepertoireFenetres::Instance().ToutRetirer();
    msgtest::Oublier();
  }

  // Delivers one command through the directory, as the main window does, and fails the test if the
  // handle no longer accepts it.
  void Envoyer(int32_t commande, const std::string& texte) {
    ASSERT_TRUE(CRepertoireFenetres::Instance().Envoyer(handle, CopyDataMessage::VersConcours(commande, texte)));
  }

  // The launch's sequence for contest 16/11 of site "jeux.fr".
  void Lancer(const std::vector<Login>& logins, const std::string& options = "000", const std::string& url = "",
              const std::string& cle = "268435467") {
    // The default key 268435467 is 16 × 2^24 + 11: source 16, contest 11. The number 11 is the one
    // seen in the window's title.
    Envoyer(CWC_CLE, cle);
    Envoyer(CWC_SITE, "jeux.fr");
    Envoyer(CWC_TEXTES, CopyDataMessage::TexteTextes("R\xE9ponse A", "Un v\xE9lo"));
    Envoyer(CWC_DATES, "concours du 01.12.2026 au 31.12.2026");
    if (!alerte.empty()) Envoyer(CWC_ALERTE_IP, alerte);
    // The count goes out before the logins themselves, and it must agree with the number of logins
    // sent below.
    Envoyer(CWC_NB_LOGINS, std::to_string(logins.size()));
    // A fourth digit is added to the three given, so "100" is sent as "1000". In these tests the
    // first digit concerns the tie-breaker and the second marks a daily contest.
    Envoyer(CWC_OPTIONS, options + "0");
    for (const Login& l : logins) {
      CDonneesLogin d;
      d.m_id = l.id;
      d.m_login = l.nom;
      d.m_nom = "Nom" + l.nom;
      // One login may need several lines; each goes out as its own CWC_LOGIN, in order.
      auto lignes = CopyDataMessage::LignesLogin(d, l.etat, false);
      ASSERT_TRUE(lignes);
      for (const std::string& ligne : *lignes) Envoyer(CWC_LOGIN, ligne);
    }
    // Payload: "e", an opening mark ("X" for not opened), the address, a bar and the browser
    // entry. The literal is cut after \xE9 because the "f" of "faut" is also a hexadecimal digit
    // and would be read as part of the escape.
    Envoyer(CWC_URL, page.empty() ? "eX" + url + "|(par d\xE9" "faut)" : page);
    Envoyer(CWC_NOTES_SITE, "  notes du site  ");
    Envoyer(CWC_INFOS_TLN, "");
    Envoyer(CWC_AFFICHER, kTitrePrincipal);
    Envoyer(CWC_FIN, "");
    // The window is shown by the commands above; tests that use the mouse, the keyboard or sizes
    // need it on the screen.
    ASSERT_TRUE(guitest::WaitFor([&] { return fenetre->IsShownOnScreen(); }));
  }

  // Builds the return for the default key, which is padded to 12 characters: a "04" line, one "03"
  // line per login, then the closing line, where `fin` 1 gives "01", 2 gives "02" and anything
  // else "00". `lettres` ends that line. Edited notes travel in a "05" line, which this helper
  // does not build.
  std::vector<std::string> RetourAttendu(const std::vector<std::string>& charges, int32_t fin, const std::string& lettres) {
    std::vector<std::string> v{"04|   268435467|"};
    for (const std::string& c : charges) v.push_back("03|   268435467|" + c);
    v.push_back((fin == 1 ? "01" : fin == 2 ? "02" : "00") + std::string("|   268435467|") + lettres);
    return v;
  }

  // Double-clicks a row of the list with the real mouse.
  void DoubleCliquer(int row) {
    CListEditCtrl* liste = fenetre->Liste();
    wxRect r;
    ASSERT_TRUE(liste->GetItemRect(row, r));
    wxUIActionSimulator sim;
    // 20 pixels from the row's left edge and half its height down falls inside the first column of
    // that row.
    sim.MouseMove(liste->ClientToScreen(wxPoint(r.x + 20, r.y + r.height / 2)));
    // The move is handled before the click, so that the list receives the click at the new place.
    guitest::Pump();
    sim.MouseDblClick();
    guitest::Pump();
  }

  // Runs `act` from a timer until it returns true: modal windows run their own loop, in
  // which the test's own waits do not run.
  void AgirDansLaBoucle(std::function<bool()> act) {
    // `act` is copied into the handler because it runs after this call has returned; what it
    // captures by reference must still exist then. Bind adds a handler without replacing an
    // earlier one, so a test calls this once.
    minuterie.Bind(wxEVT_TIMER, [this, act](wxTimerEvent&) {
      if (act()) minuterie.Stop();
    });
    // Tried every 50 ms: `act` returns false while its dialog is not there yet, and is simply
    // called again.
    minuterie.Start(50);
  }

  // Returns the first shown top-level window of type T, or null. A timer action uses the null to
  // know that its dialog has not opened yet.
  template <typename T>
  static T* FenetreOuverte() {
    for (wxWindow* w : wxTopLevelWindows) {
      if (auto* t = dynamic_cast<T*>(w); t && t->IsShown()) return t;
    }
    return nullptr;
  }

  // Columns: 0 is the login, 1 the state in words, 2 the answer.
  std::string Cellule(int row, int col) { return FromWx(fenetre->Liste()->GetItemText(row, col)); }

  std::string page;  // the page command's payload, when a test gives its own
  std::string alerte;  // the IP alert's payload, when the launch sends one
  wxTimer minuterie;
  // The window reads this very object and not a copy taken at installation: tests change m_urlTL
  // or m_nblogmax after SetUp and expect the effect.
  CConfig config;
  Principale principale;
  int handlePrincipale = 0;
  int handle = 0;
  // Not owned: the window is destroyed by its own closing or by Destroy. Check Existe(handle)
  // before using it after anything that may close the window.
  CToolTipDlg* fenetre = nullptr;
};

TEST_F(FenetreConcoursTest, WindowFedByTheLaunchShowsTextsAndIdentities) {
  EXPECT_EQ(fenetre->GetTitle(), "[...]");
  EXPECT_FALSE(fenetre->IsShown());
  // Sent as zoe, Bob, dan and shown as Bob, dan, zoe: rows are sorted by name without regard to
  // case, so row numbers do not follow the order of sending.
  Lancer({{7, "zoe", -1}, {3, "Bob", 1250}, {4, "dan", -3}}, "100");

  EXPECT_EQ(fenetre->GetTitle(), "[11] jeux.fr");
  auto* info = guitest::Find<wxStaticText>(fenetre, idconc::kInfo);
  EXPECT_EQ(FromWx(info->GetLabel()), "concours du 01.12.2026 au 31.12.2026");
  EXPECT_EQ(FromWx(guitest::Find<wxTextCtrl>(fenetre, idconc::kTexte)->GetValue()), "R\xE9ponse A");
  // Two buttons share this role: one is shown when the site has notes, the other when it has none.
  // The launch sent notes, so the first one shows.
  EXPECT_TRUE(guitest::Find<wxButton>(fenetre, idconc::kNotesSite)->IsShown());
  EXPECT_FALSE(guitest::Find<wxButton>(fenetre, idconc::kNotesSiteVides)->IsShown());
  EXPECT_FALSE(guitest::Find<wxButton>(fenetre, idconc::kOuvrir)->IsEnabled());  // no address

  CListEditCtrl* liste = fenetre->Liste();
  ASSERT_TRUE(liste->IsShownOnScreen());
  ASSERT_EQ(liste->GetItemCount(), 3);
  EXPECT_EQ(Cellule(0, 0), "Bob");
  EXPECT_EQ(Cellule(0, 1), "a jou\xE9");
  EXPECT_EQ(Cellule(0, 2), "1250");
  EXPECT_EQ(Cellule(1, 1), "d\xE9sactiv\xE9");
  EXPECT_EQ(Cellule(2, 0), "zoe");
  EXPECT_EQ(Cellule(2, 1), "");
  auto* consigne = guitest::Find<wxStaticText>(fenetre, idconc::kConsigne);
  wxString libelle = consigne->GetLabel();
  libelle.Replace("\n", " ");  // wrapped to the window's width
  libelle.Replace("  ", " ");
  libelle.Replace(wxString(wxUniChar(0xA0)), " ");  // the space before ":" does not break
  EXPECT_EQ(FromWx(libelle),
            "double-cliquez sur un login pour le faire changer de statut et saisir la r\xE9ponse \xE0 la question "
            "subsidiaire :");

  EXPECT_LT(fenetre->GetSize().x, 450);  // the instruction wraps instead of widening the window
  // The prizes button switches the text.
  wxCommandEvent clic(wxEVT_BUTTON, idconc::kBasculeTexte);
  // The event is handed straight to the button's handler, so its effect is complete when
  // ProcessEvent returns and no wait is needed.
  guitest::Find<wxButton>(fenetre, idconc::kBasculeTexte)->GetEventHandler()->ProcessEvent(clic);
  EXPECT_EQ(FromWx(guitest::Find<wxTextCtrl>(fenetre, idconc::kTexte)->GetValue()), "Un v\xE9lo");
}

// The instruction ends with " :": at whatever width the user gives the window, the colon
// stays on its word's line.
TEST_F(FenetreConcoursTest, TheInstructionsColonNeverStartsALine) {
  Lancer({{7, "zoe", -1}, {3, "Bob", 1250}}, "100");
  auto* consigne = guitest::Find<wxStaticText>(fenetre, idconc::kConsigne);
  ASSERT_TRUE(consigne->IsShownOnScreen());
  const int hauteur = fenetre->GetSize().y;
  int lignesVues = 0;
  // Tries widths 3 pixels apart from the minimum to 700, as each width can break the text at
  // another word.
  for (int largeur = fenetre->GetMinSize().x; largeur <= 700; largeur += 3) {
    fenetre->SetSize(largeur, hauteur);
    guitest::Pump();
    // The '\0' turns off wxSplit's escape character, so a backslash in the label would stay as it
    // is.
    const wxArrayString lignes = wxSplit(consigne->GetLabel(), '\n', '\0');
    lignesVues = std::max(lignesVues, static_cast<int>(lignes.size()));
    for (const wxString& ligne : lignes)
      EXPECT_FALSE(ligne.Strip(wxString::leading).StartsWith(":")) << largeur << " px: \"" << consigne->GetLabel() << "\"";
  }
  // Guards the test itself: if no width wrapped the text, the check on the colon would pass
  // without having tested anything.
  EXPECT_GE(lignesVues, 2) << "the widths tried wrap the instruction";
}

TEST_F(FenetreConcoursTest, NoLoginsLeavesTheListHidden) {
  Lancer({});
  EXPECT_FALSE(fenetre->Liste()->IsShownOnScreen());
  const int avant = fenetre->GetSize().y;
  Envoyer(12, "rien");  // an unknown command changes nothing
  // A second end command to a window already shown must not lay it out at another height.
  Envoyer(CWC_FIN, "");
  EXPECT_EQ(fenetre->GetSize().y, avant);
  EXPECT_EQ(fenetre->GetTitle(), "[11] jeux.fr");
}

TEST_F(FenetreConcoursTest, DoubleClickAndSpaceChangeStatesAndFaitSendsTheWholeReturn) {
  // Sorted by name, bob is row 0 and zoe row 1. Without a tie-breaker a double click goes from
  // free to played without opening an editor.
  Lancer({{7, "zoe", -1}, {3, "bob", -1}});
  DoubleCliquer(1);  // zoe: free -> played
  ASSERT_TRUE(guitest::WaitFor([&] { return Cellule(1, 1) == "a jou\xE9"; }));
  DoubleCliquer(0);  // bob: free -> played -> ignored
  ASSERT_TRUE(guitest::WaitFor([&] { return Cellule(0, 1) == "a jou\xE9"; }));
  // The space key on the selected row moves the state on too.
  fenetre->Liste()->SetFocus();
  guitest::Pump();
  wxUIActionSimulator().Char(WXK_SPACE);
  ASSERT_TRUE(guitest::WaitFor([&] { return Cellule(0, 1) == "ignor\xE9"; }));

  wxUIActionSimulator sim;
  // Aims 10 pixels right and 5 down from the button's corner, so this is a real click on "Fait"
  // and not a direct command.
  sim.MouseMove(guitest::Find<wxButton>(fenetre, idconc::kFait)->GetScreenRect().GetPosition() + wxPoint(10, 5));
  guitest::Pump();
  sim.MouseClick();
  // Sending the return also closes the window, so only `principale` may be read from here on.
  ASSERT_TRUE(guitest::WaitFor([&] { return !CRepertoireFenetres::Instance().Existe(handle); }));
  // Unedited notes never go back.
  EXPECT_EQ(principale.recus, RetourAttendu({"00000003|-00000000002", "00000007|000000000000"}, 1, ""));
}

TEST_F(FenetreConcoursTest, DoubleClickBeforeTheDisplayCommandChangesNothing) {
  Envoyer(CWC_CLE, "268435467");
  Envoyer(CWC_NB_LOGINS, "1");
  Envoyer(CWC_OPTIONS, "0000");
  CDonneesLogin d;
  d.m_id = 5;
  d.m_login = "eve";
  const auto lignes = CopyDataMessage::LignesLogin(d, -1, false);
  ASSERT_TRUE(lignes);
  for (const std::string& l : *lignes) Envoyer(CWC_LOGIN, l);
  // Called directly because the window was never told to show itself, so there is no row to click.
  // The stored state must remain -1, free.
  fenetre->OnDblclkLogins(0);
  EXPECT_EQ(fenetre->Logins().EtatMemorise(5), -1);
}

TEST_F(FenetreConcoursTest, VerdictsSendTheReturnEscapeAndCloseBoxAbandonIt) {
  struct Cas {
    const char* comment;
    std::function<void(CToolTipDlg*)> fermer;
    // The verdict expected in the closing line, passed on to RetourAttendu.
    int32_t fin;  // -1: nothing sent
  } cas[] = {
      {"close box", [](CToolTipDlg* f) { f->Close(); }, -1},
      {"Escape",
       [](CToolTipDlg* f) {
         // Escape is a real key press, so the keyboard must be in this window first.
         f->Liste()->SetFocus();
         guitest::Pump();
         wxUIActionSimulator().Char(WXK_ESCAPE);
       },
       -1},
      {"Concours ignor\xE9", [](CToolTipDlg* f) { f->Commande(idconc::kIgnore); }, 2},
      {"Fermer", [](CToolTipDlg* f) { f->Commande(idconc::kFermer); }, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.comment);
    // The first round replaces the fixture's own window; the later rounds find theirs already
    // closed.
    if (handle != 0 && CRepertoireFenetres::Instance().Existe(handle)) fenetre->Destroy();
    guitest::Pump();
    // Emptied for each case, so that an abandoned return is seen as no text at all.
    principale.recus.clear();
    handle = FabriqueFenetreConcoursActuelle()(nullptr);
    fenetre = dynamic_cast<CToolTipDlg*>(CRepertoireFenetres::Instance().FenetreDe(handle));
    Lancer({{7, "zoe", 12}}, "100");
    c.fermer(fenetre);
    ASSERT_TRUE(guitest::WaitFor([&] { return !CRepertoireFenetres::Instance().Existe(handle); }));
    if (c.fin < 0) {
      EXPECT_TRUE(principale.recus.empty());
    } else {
      // zoe's answer 12 comes back padded to 12 digits, and the capital "Q" reflects the
      // tie-breaker flag the launch sent in "100".
      EXPECT_EQ(principale.recus, RetourAttendu({"00000007|000000000012"}, c.fin, "Q"));
    }
  }
}

TEST_F(FenetreConcoursTest, FermerAsksWhenAllPlayedAfterTheLaunchOpenedThePage) {
  g_bLancement = false;
  // The only login is already played, so nothing is left to do in this contest. Lancer sends the
  // mark "X", and the next command replaces it.
  Lancer({{7, "zoe", 3}}, "000");
  // The page counts as opened by the launch when the open mark was not "X".
  Envoyer(CWC_URL, "e |(par d\xE9" "faut)");
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);
  fenetre->Commande(idconc::kFermer);
  ASSERT_TRUE(guitest::WaitFor([&] { return !CRepertoireFenetres::Instance().Existe(handle); }));
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  // Fermer alone returns "00", as the verdicts test shows; answering Oui turns it into "01", the
  // same closing line as "Fait".
  EXPECT_EQ(principale.recus.back(), "01|   268435467|");
}

TEST_F(FenetreConcoursTest, AnswerEditorTakesDigitsOnlyAndEscapeNeverClosesTheWindow) {
  // Rows are bob (0, answer 100) and zoe (1, free). The first option digit gives the list its
  // answer column, which is what makes the editor open.
  Lancer({{7, "zoe", -1}, {3, "bob", 100}}, "100");
  DoubleCliquer(1);  // zoe played: one answer only, so the editor opens
  CListEditCtrl* liste = fenetre->Liste();
  ASSERT_TRUE(guitest::WaitFor([&] { return liste->Editeur() && liste->Editeur()->HasFocus(); }));
  wxUIActionSimulator sim;
  sim.Text("4a2b");
  guitest::Pump();
  // The editor disappears when an edit ends, so each condition checks the pointer before using it.
  // Of "4a2b" only the digits 4 and 2 are kept.
  ASSERT_TRUE(guitest::WaitFor([&] { return liste->Editeur() && liste->Editeur()->GetValue() == "42"; }));
  sim.Char(WXK_RETURN);
  ASSERT_TRUE(guitest::WaitFor([&] { return liste->Editeur() == nullptr && Cellule(1, 2) == "42"; }));
  EXPECT_TRUE(CRepertoireFenetres::Instance().Existe(handle));  // Enter did not press "Fermer"

  // Too many digits are held at 2^31-1; Escape empties the cell and keeps the window.
  ASSERT_NE(liste->EditerCellule(1, 2), nullptr);
  ASSERT_TRUE(guitest::WaitFor([&] { return liste->Editeur() && liste->Editeur()->HasFocus(); }));
  // Eleven nines exceed a signed 32-bit number, so the field is held at 2147483647, the largest
  // value an answer can take.
  sim.Text("99999999999");
  ASSERT_TRUE(guitest::WaitFor([&] { return liste->Editeur() && liste->Editeur()->GetValue() == "2147483647"; }));
  sim.Char(WXK_ESCAPE);
  ASSERT_TRUE(guitest::WaitFor([&] { return liste->Editeur() == nullptr; }));
  guitest::Pump();
  // Escape does not bring back the earlier 42: the cell ends up empty, while the login stays
  // marked as played.
  EXPECT_EQ(Cellule(1, 2), "");
  EXPECT_TRUE(CRepertoireFenetres::Instance().Existe(handle));
  EXPECT_EQ(Cellule(1, 1), "a jou\xE9");  // the marks are kept
  EXPECT_TRUE(principale.recus.empty());
}

TEST_F(FenetreConcoursTest, EditedSiteNotesGoBackWholeAndOverlongOnesAreRefused) {
  Lancer({});
  // Notes longer than a message can carry are refused at the dialog's OK, with a message.
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  // Tells the two rounds of the timer apart: the first types notes that are too long, the second
  // notes that fit.
  bool trop = false;
  AgirDansLaBoucle([&] {
    wxDialog* dlg = nullptr;
    for (wxWindow* w : wxTopLevelWindows) {
      auto* d = dynamic_cast<wxDialog*>(w);
      // The notes dialog has the bare site name as its title, while the contest window is called
      // "[11] jeux.fr", so the two cannot be confused.
      if (d && d->GetTitle() == "jeux.fr" && d->IsShown()) dlg = d;
    }
    if (!dlg) return false;
    wxTextCtrl* texte = nullptr;
    for (wxWindow* c : dlg->GetChildren()) {
      if (auto* t = dynamic_cast<wxTextCtrl*>(c)) texte = t;
    }
    if (!trop) {
      // 8001 characters, one more than the 8000 the message names as the limit.
      texte->SetValue(wxString('x', 8001));
      wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
      ok.SetEventObject(dlg->FindWindow(wxID_OK));
      dlg->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
      trop = true;
      return false;  // still open: the next round types notes that fit
    }
    texte->SetValue("nouvelles notes\nsur deux lignes");
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dlg->FindWindow(wxID_OK));
    dlg->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    return true;
  });
  // Returns only once the dialog has closed, so both rounds of the timer have run by the next
  // line.
  fenetre->Commande(idconc::kNotesSite);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0].rfind("Les notes du site d\xE9passent 8000 caract\xE8res", 0), 0u);

  fenetre->Commande(idconc::kFait);
  ASSERT_TRUE(guitest::WaitFor([&] { return !CRepertoireFenetres::Instance().Existe(handle); }));
  // The line break typed as "\n" comes back as "\r\n" in the "05" line, which stands between the
  // opening line and the closing one.
  EXPECT_EQ(principale.recus,
            (std::vector<std::string>{"04|   268435467|", "05|   268435467|nouvelles notes\r\nsur deux lignes",
                                      "01|   268435467|"}));
}

// Notes go back only when an OK changed them, and once: a later return of the same window
// must not write its copy over notes changed since in the main window.
TEST_F(FenetreConcoursTest, SiteNotesGoBackOnlyWhenChangedAndOnlyOnce) {
  Lancer({});
  // One text for each opening of the dialog. The launch sent "  notes du site  " with spaces
  // around it, and typing it without them must count as unchanged.
  std::vector<std::string> saisies = {"notes du site", "nouvelles"};  // unchanged OK, then a change
  AgirDansLaBoucle([&] {
    wxDialog* dlg = nullptr;
    for (wxWindow* w : wxTopLevelWindows) {
      auto* d = dynamic_cast<wxDialog*>(w);
      if (d && d->GetTitle() == "jeux.fr" && d->IsShown()) dlg = d;
    }
    if (!dlg || saisies.empty()) return false;
    for (wxWindow* c : dlg->GetChildren()) {
      if (auto* t = dynamic_cast<wxTextCtrl*>(c)) t->SetValue(saisies.front());
    }
    saisies.erase(saisies.begin());
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dlg->FindWindow(wxID_OK));
    dlg->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    // False after the first dialog keeps the timer alive for the second one; it stops when no text
    // is left.
    return saisies.empty();
  });
  fenetre->Commande(idconc::kNotesSite);
  // Transmettre sends a return without closing the window, which allows several returns to be
  // compared. The first has no "05" line, as the notes did not change.
  fenetre->Commande(idconc::kTransmettre);
  EXPECT_EQ(principale.recus, (std::vector<std::string>{"04|   268435467|", "00|   268435467|"}));
  principale.recus.clear();
  fenetre->Commande(idconc::kNotesSite);
  fenetre->Commande(idconc::kTransmettre);
  EXPECT_EQ(principale.recus,
            (std::vector<std::string>{"04|   268435467|", "05|   268435467|nouvelles", "00|   268435467|"}));
  principale.recus.clear();
  // A third return after the notes were sent: the "05" line must not appear again.
  fenetre->Commande(idconc::kFait);
  ASSERT_TRUE(guitest::WaitFor([&] { return !CRepertoireFenetres::Instance().Existe(handle); }));
  EXPECT_EQ(principale.recus, (std::vector<std::string>{"04|   268435467|", "01|   268435467|"}));
}

TEST_F(FenetreConcoursTest, CommentsComeFromTheMakerSiteWithoutHoldingTheWindow) {
  auto service = testsupport::LocalPeer::Start("fake_service.py");
  ASSERT_TRUE(service);
  // Set before the launch, so the comments are fetched from a local server whose output can be
  // read afterwards.
  config.m_urlTL = service->Url("/");
  // Adds the contest's number to the set of contests with comments; the button is expected to be
  // shown for it.
  g_setConcoursNotes.Ajouter(1001);
  // 268436457 is 16 × 2^24 + 1001, and 1001 is the number found again in the dialog's title and in
  // the request.
  Lancer({}, "000", "", "268436457");  // source 16, ident 1001
  auto* bouton = guitest::Find<wxButton>(fenetre, idconc::kCommentaires);
  ASSERT_TRUE(bouton->IsShown());

  std::string titre, texte;
  AgirDansLaBoucle([&] {
    CNoteTLNDlg* note = FenetreOuverte<CNoteTLNDlg>();
    if (!note) return false;
    // Title and text are copied out here, because the dialog cannot be read once EndModal has let
    // it go.
    titre = FromWx(note->GetTitle());
    texte = note->m_strTexte;
    note->EndModal(wxID_CANCEL);
    return true;
  });
  wxCommandEvent clic(wxEVT_BUTTON, idconc::kCommentaires);
  bouton->GetEventHandler()->ProcessEvent(clic);
  // The click returns before the answer arrives, so the wait covers the request, the opening of
  // the dialog and the timer's action, up to 15 seconds.
  ASSERT_TRUE(guitest::WaitFor([&] { return !titre.empty(); }, 15000));
  EXPECT_EQ(titre, "Tirelune [1001]");
  EXPECT_NE(texte.find("Gagn\xE9 un v\xE9lo"), std::string::npos) << texte;
  EXPECT_NE(service->Output().find("GET /import/comm.php?commid=1001"), std::string::npos);
}

TEST_F(FenetreConcoursTest, UnreachableCommentsGiveTheirMessage) {
  // A port on which nothing listens makes the connection fail without needing a network.
  config.m_urlTL = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/";
  g_setConcoursNotes.Ajouter(1001);
  Lancer({}, "000", "", "268436457");
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  fenetre->Commande(idconc::kCommentaires);
  ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 1; }, 15000));
  EXPECT_EQ(msgtest::MessagesVus()[0].rfind("Impossible d'acc\xE9" "der aux commentaires sur ce concours !", 0), 0u);
  // After a failure the button must be usable again, so that the user can retry.
  EXPECT_TRUE(guitest::Find<wxButton>(fenetre, idconc::kCommentaires)->IsEnabled());
}

TEST_F(FenetreConcoursTest, SwitchingTheTieBreakerOnAsksForTheSiteAndSendsLowercaseQ) {
  // The launch says "000", no tie-breaker, so zoe's answer column shows "-" although her state is
  // 5.
  Lancer({{7, "zoe", 5}, {3, "bob", -1}}, "000");
  EXPECT_EQ(Cellule(1, 2), "-");
  // Oui applies the change to the whole site. The return then carries a small "q", where a
  // tie-breaker already set by the launch gives a capital "Q".
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);  // every contest of the site
  fenetre->Commande(idconc::kBasculerQS);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_NE(msgtest::MessagesVus()[0].find("'jeux.fr'"), std::string::npos);
  EXPECT_EQ(Cellule(1, 2), "0");  // played: answer 0
  EXPECT_EQ(Cellule(0, 2), "");
  EXPECT_TRUE(guitest::Find<wxWindow>(fenetre, idconc::kHistogramme)->IsShown());
  fenetre->Commande(idconc::kFait);
  ASSERT_TRUE(guitest::WaitFor([&] { return !CRepertoireFenetres::Instance().Existe(handle); }));
  EXPECT_EQ(principale.recus.back(), "01|   268435467|q");
}

TEST_F(FenetreConcoursTest, ReduceAndEnlargeWalkTheThreeHeights) {
  // Turns on the middle height. The steps are full, 209, 57, 57 again because there is nothing
  // smaller, then back through 209 to full.
  config.m_posInterm = true;
  Lancer({{7, "zoe", -1}}, "000");
  const int pleine = fenetre->GetSize().y;
  const std::pair<int, int> pas[] = {{idconc::kReduire, 209}, {idconc::kReduire, 57}, {idconc::kReduire, 57},
                                     {idconc::kAgrandir, 209}, {idconc::kAgrandir, pleine}};
  int n = 0;
  for (const auto& [id, hauteur] : pas) {
    fenetre->Commande(id);
    // C++17 does not let a lambda capture a structured binding, so the height is copied under
    // another name.
    EXPECT_TRUE(guitest::WaitFor([&, attendue = hauteur] { return fenetre->GetSize().y == attendue; }))
        << "step " << n << ": " << fenetre->GetSize().y << " instead of " << hauteur;
    ++n;
  }
}

TEST_F(FenetreConcoursTest, QKeyFillsTheAnswersWithAProgression) {
  // Five rows in name order: three free, "c" disabled and "d" already answered with 7.
  Lancer({{1, "a", -1}, {2, "b", -1}, {3, "c", -3}, {4, "d", 7}, {5, "e", -1}}, "100");
  std::string premier, dernier;
  AgirDansLaBoucle([&] {
    CAutoQSDlg* dlg = FenetreOuverte<CAutoQSDlg>();
    if (!dlg) return false;
    // SetValue sends a text event, so the first and last values are up to date when their labels
    // are read just below.
    guitest::Find<wxTextCtrl>(dlg, CAutoQSDlg::IDC_QS_MIN)->SetValue("100");
    guitest::Find<wxTextCtrl>(dlg, CAutoQSDlg::IDC_QS_PAS)->SetValue("10");
    premier = FromWx(guitest::Find<wxStaticText>(dlg, CAutoQSDlg::IDC_PREMIER)->GetLabel());
    dernier = FromWx(guitest::Find<wxStaticText>(dlg, CAutoQSDlg::IDC_DERNIER)->GetLabel());
    // The answers are filled in only after the dialog ends with OK.
    dlg->EndModal(wxID_OK);
    return true;
  });
  fenetre->Liste()->SetFocus();
  guitest::Pump();
  wxUIActionSimulator().Char('q');
  ASSERT_TRUE(guitest::WaitFor([&] { return Cellule(4, 2) == "150"; }));
  EXPECT_EQ(premier, "110");
  EXPECT_EQ(dernier, "150");
  // Row r gets 100 + 10 × (r + 1), so the first answer is 110 and the last 150. The disabled "c"
  // keeps "-" but uses up its place: 130 is skipped. The 7 of "d" is replaced by 140.
  const std::vector<std::string> attendu = {"110", "120", "-", "140", "150"};  // "c" is disabled: skipped
  for (int r = 0; r < 5; ++r) EXPECT_EQ(Cellule(r, 2), attendu[r]) << r;
  EXPECT_EQ(Cellule(3, 1), "a jou\xE9");
}

TEST_F(FenetreConcoursTest, PageOpensAtOnceOnlyWhenAskedAndOnlyForWebAddresses) {
  struct Cas {
    const char* pourquoi;
    std::string page;
    bool lancement;
    // The expected launches, each as a program followed by its arguments; an empty list means that
    // nothing was started.
    std::vector<std::vector<std::string>> attendu;
  } cas[] = {
      {"template filled with the first free login", "e https://jeux.fr/?n=[[login.nom]]|(par d\xE9" "faut)", true,
       {{"xdg-open", "https://jeux.fr/?n=Nomb%20o"}}},
      {"the browser follows the last bar", "e https://a.fr/x|y|firefox", true, {{"firefox", "https://a.fr/x|y"}}},
      {"mark X: not opened", "eXhttps://jeux.fr/|(par d\xE9" "faut)", true, {}},
      {"launching switched off", "e https://jeux.fr/|(par d\xE9" "faut)", false, {}},
      {"not a web address", "e file:///etc/passwd|(par d\xE9" "faut)", true, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.pourquoi);
    if (CRepertoireFenetres::Instance().Existe(handle)) fenetre->Destroy();
    guitest::Pump();
    // Created before the window, so that it is in place when the launch opens the page.
    testsupport::RecordingLauncher lanceur;
    g_bLancement = c.lancement;
    page = c.page;
    handle = FabriqueFenetreConcoursActuelle()(nullptr);
    fenetre = dynamic_cast<CToolTipDlg*>(CRepertoireFenetres::Instance().FenetreDe(handle));
    // "a" is already played, so the first free login is "b o". Its name is "Nomb o", and the space
    // becomes %20 in the address.
    Lancer({{1, "a", 4}, {2, "b o", -1}});
    EXPECT_EQ(lanceur.calls, c.attendu);
  }
  g_bLancement = false;
}

// The contest window opens its page as the main window does: the same address rule and
// the same way of starting a browser (its entry split into words, texts in UTF-8).
TEST_F(FenetreConcoursTest, PageOpensByTheMainWindowsRuleWhateverTheAddress) {
  const char* const defaut = "(par d\xE9" "faut)";
  struct Cas {
    std::string url;
    std::string navigateur;
    // Empty for addresses with a control character or without a host. For the others, é leaves as
    // the two UTF-8 bytes C3 A9, a quoted path with a space stays one word, and %u is replaced by
    // the address instead of the address being added at the end.
    std::vector<std::vector<std::string>> attendu;
  } cas[] = {
      {"https://jeux.fr/a\nb", defaut, {}},
      {"https://jeux.fr/a\nb", "firefox", {}},
      {"https://jeux.fr/\x1B[31m", "firefox", {}},
      {"https://jeux.fr/\x07", defaut, {}},
      {"http:///etc/passwd", defaut, {}},
      {"https://jeux.fr/caf\xE9", defaut, {{"xdg-open", "https://jeux.fr/caf\xC3\xA9"}}},
      {"https://jeux.fr/caf\xE9", "navigateur --private-window",
       {{"navigateur", "--private-window", "https://jeux.fr/caf\xC3\xA9"}}},
      {"https://jeux.fr/x", "\"/opt/mon nav/nav\" --url=%u", {{"/opt/mon nav/nav", "--url=https://jeux.fr/x"}}},
  };
  g_bLancement = true;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.url + " | " + c.navigateur);
    if (CRepertoireFenetres::Instance().Existe(handle)) fenetre->Destroy();
    guitest::Pump();
    testsupport::RecordingLauncher lanceur;
    page = "e " + c.url + "|" + c.navigateur;
    handle = FabriqueFenetreConcoursActuelle()(nullptr);
    fenetre = dynamic_cast<CToolTipDlg*>(CRepertoireFenetres::Instance().FenetreDe(handle));
    Lancer({});
    EXPECT_EQ(lanceur.calls, c.attendu);
    // A refused address is passed over silently: no browser starts and no message appears.
    EXPECT_TRUE(msgtest::MessagesVus().empty());
  }
  g_bLancement = false;
}

// A stand-in opener for the page: it notes whether the window showed while it still ran
// (the test says so by a file once it sees the window), waiting at most 1.8 s for it, less
// than the launcher's own check of the opener; then it ends with `code`, a success only
// once the test frees it (a browser that stays).
struct OuvreurTemoin {
  // Declared before `programme`, whose initial value is built from it. The folder holds the script
  // and the files through which script and test signal to each other.
  testsupport::TempDir dir;
  std::string programme = dir.File("ouvreur");
  // The script runs in three steps. It waits up to 1.8 s for "vu", written by the test; it creates
  // "vu-pendant" if "vu" came in time; then it ends. With code 0 it first stays until "libre"
  // exists, for at most 20 s more. With another code it ends as soon as "vu" exists, so the
  // failure comes after the window showed.
  OuvreurTemoin(int code) {
    testsupport::WriteFile(programme, "#!/bin/sh\n"
                                      "d='" + dir.Path() + "'\n"
                                      "fin=$(( $(date +%s%N) + 1800000000 ))\n"
                                      "while [ ! -e \"$d/vu\" ] && [ $(date +%s%N) -lt $fin ]; do sleep 0.01; done\n"
                                      "[ -e \"$d/vu\" ] && touch \"$d/vu-pendant\"\n"
                                      "while [ " + std::string(code == 0 ? "-e" : "! -e") + " \"$d/vu\" ] && [ ! -e \"$d/libre\" ] && [ $(date +%s%N) -lt $((fin + 20000000000)) ]; do sleep 0.01; done\n"
                                      "exit " + std::to_string(code) + "\n");
    // A written file is not executable by itself, and the launcher has to run it.
    chmod(programme.c_str(), 0755);
  }
  void FenetreVue() { testsupport::WriteFile(dir.File("vu"), ""); }
  void Liberer() { testsupport::WriteFile(dir.File("libre"), ""); }
  // True only if the script saw the signal within its 1.8 s, that is, if the window did not wait
  // for the script to end.
  bool VuePendant() const { return testsupport::FileExists(dir.File("vu-pendant")); }
};

// Whatever the browser does, the contest window shows and answers first: the page's opener
// runs beside it, and an opener that fails still says so, once it has.
TEST_F(FenetreConcoursTest, WindowShowsAndAnswersWhileThePageOpens) {
  const char* const defaut = "(par d\xE9" "faut)";
  struct Cas {
    const char* pourquoi;
    int code;
    bool parDefaut;  // the desktop's opener (xdg-open) rather than the site's browser entry
    bool message;
  } cas[] = {
      {"the desktop's opener blocks", 0, true, false},
      {"the desktop's opener fails once the window shows", 3, true, true},
      {"the browser entry blocks", 0, false, false},
  };
  g_bLancement = true;
  const std::string ancienPath = getenv("PATH") ? getenv("PATH") : "";
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.pourquoi);
    if (CRepertoireFenetres::Instance().Existe(handle)) fenetre->Destroy();
    guitest::Pump();
    msgtest::Oublier();
    OuvreurTemoin ouvreur(c.code);
    if (c.parDefaut) {
      // The script is placed under the name xdg-open in a folder put first in PATH, so it is found
      // before the desktop's own.
      ASSERT_EQ(symlink(ouvreur.programme.c_str(), ouvreur.dir.File("xdg-open").c_str()), 0);
      setenv("PATH", (ouvreur.dir.Path() + ":" + ancienPath).c_str(), 1);
    }
    // A browser entry is split at blanks: a program whose path holds one is quoted. The entry
    // is the program's text: the stand-in's name as the program holds it (cp1252).
    page = "e https://jeux.fr/c1|" +
           (c.parDefaut ? std::string(defaut) : "\"" + testsupport::NomProgramme(ouvreur.programme) + "\"");
    handle = FabriqueFenetreConcoursActuelle()(nullptr);
    fenetre = dynamic_cast<CToolTipDlg*>(CRepertoireFenetres::Instance().FenetreDe(handle));
    if (c.message) msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    Lancer({});
    // Lancer returns only once the window is on the screen, so this signal really means "shown".
    ouvreur.FenetreVue();
    // Put back at once, so that the changed search path lasts no longer than the launch that needs
    // it.
    setenv("PATH", ancienPath.c_str(), 1);
    EXPECT_TRUE(guitest::WaitFor([&] { return ouvreur.VuePendant(); })) << "the window showed only after the opener";
    if (c.message) {
      ASSERT_TRUE(guitest::WaitFor([&] { return !msgtest::MessagesVus().empty(); }));
      EXPECT_EQ(msgtest::MessagesVus()[0], hyperlink::TexteErreur(hyperlink::kAucunProgramme));
    } else {
      // The window answers a real click while the opener still runs.
      auto* bascule = guitest::Find<wxButton>(fenetre, idconc::kBasculeTexte);
      wxUIActionSimulator sim;
      sim.MouseMove(bascule->GetScreenRect().GetPosition() + wxPoint(4, 4));
      guitest::Pump();
      sim.MouseClick();
      EXPECT_TRUE(guitest::WaitFor([&] {
        return FromWx(guitest::Find<wxTextCtrl>(fenetre, idconc::kTexte)->GetValue()) == "Un v\xE9lo";
      }));
      EXPECT_TRUE(msgtest::MessagesVus().empty());
    }
    // Lets a script that is still waiting end now rather than at its 20 s limit.
    ouvreur.Liberer();
  }
  g_bLancement = false;
}

TEST_F(FenetreConcoursTest, OpenButtonOpensTheMarkedPageAndReportsABadBrowser) {
  testsupport::RecordingLauncher lanceur;
  // Makes each start fail, which is how the error message for the site's browser entry is reached.
  lanceur.ok = false;
  g_bLancement = true;
  // The mark "X" keeps the launch from opening the page, so the list of calls is still empty until
  // the button is pressed.
  page = "eXhttps://jeux.fr/c1|navigateur-absent";
  Lancer({});
  EXPECT_TRUE(lanceur.calls.empty());
  auto* ouvrir = guitest::Find<wxButton>(fenetre, idconc::kOuvrir);
  ASSERT_TRUE(ouvrir->IsEnabled());
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  wxCommandEvent clic(wxEVT_BUTTON, idconc::kOuvrir);
  ouvrir->GetEventHandler()->ProcessEvent(clic);
  EXPECT_EQ(lanceur.calls, (std::vector<std::vector<std::string>>{{"navigateur-absent", "https://jeux.fr/c1"}}));
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0], "Le browser configur\xE9 pour ce site n'est pas correct :\nnavigateur-absent");
  g_bLancement = false;
}

TEST_F(FenetreConcoursTest, ListShowsAtMostTheRowsOfTheOptionAndNarrowsItsFirstColumn) {
  struct Cas {
    int nblogmax, logins, colonne0, lignes;
  } cas[] = {{10, 25, 102, 10}, {10, 4, 120, 4}};
  // With a limit of 10, 25 logins show 10 rows and a first column of 102, while 4 logins show 4
  // rows and keep 120. All 25 are in the list; only the visible part is limited.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.logins);
    if (CRepertoireFenetres::Instance().Existe(handle)) fenetre->Destroy();
    guitest::Pump();
    // Set before the window is built and filled, since it decides the height of the list.
    config.m_nblogmax = c.nblogmax;
    handle = FabriqueFenetreConcoursActuelle()(nullptr);
    fenetre = dynamic_cast<CToolTipDlg*>(CRepertoireFenetres::Instance().FenetreDe(handle));
    std::vector<Login> logins;
    for (int i = 1; i <= c.logins; ++i) logins.push_back({i, "login" + std::to_string(100 + i), -1});
    Lancer(logins);
    CListEditCtrl* liste = fenetre->Liste();
    EXPECT_EQ(liste->GetItemCount(), c.logins);
    EXPECT_EQ(liste->GetColumnWidth(0), c.colonne0);
    EXPECT_TRUE(guitest::WaitFor([&] { return liste->GetCountPerPage() == c.lignes; }))
        << liste->GetCountPerPage();
  }
}

TEST_F(FenetreConcoursTest, HistogramStripShowsOnlyForATieBreakerWithItsOptionOn) {
  // Option "200" separates the two effects: the answer column shows 1500 as with "100", but the
  // histogram strip stays hidden. With "000" both are off.
  const std::pair<std::string, bool> cas[] = {{"100", true}, {"200", false}, {"000", false}};
  for (const auto& [options, visible] : cas) {
    SCOPED_TRACE(options);
    if (CRepertoireFenetres::Instance().Existe(handle)) fenetre->Destroy();
    guitest::Pump();
    handle = FabriqueFenetreConcoursActuelle()(nullptr);
    fenetre = dynamic_cast<CToolTipDlg*>(CRepertoireFenetres::Instance().FenetreDe(handle));
    Lancer({{1, "a", 1500}}, options);
    EXPECT_EQ(guitest::Find<wxWindow>(fenetre, idconc::kHistogramme)->IsShownOnScreen(), visible);
    EXPECT_EQ(Cellule(0, 2), options[0] == '0' ? "-" : "1500");  // the answer column follows the flag
  }
}

// A contest done before from the same address: the alert stands above the identities in
// place of the instruction, and every identity row still shows below it.
TEST_F(FenetreConcoursTest, IpAlertStandsAboveTheIdentitiesInPlaceOfTheInstruction) {
  const std::pair<std::string, std::string> cas[] = {
      {"R", "VOUS SEREZ SANS DOUTE ELIMINE DU CONCOURS"},
      {"O", "VERIFIEZ LES INFO DISPONIBLES SUR CE SITE"},
      {"?", ""},
      {"", ""},  // no alert
  };
  for (const auto& [lettre, suite] : cas) {
    // Each letter selects the second line of the alert. "?" still gives the first line, followed
    // by an empty one, while an empty payload means that Lancer sends no alert command.
    SCOPED_TRACE(lettre);
    if (CRepertoireFenetres::Instance().Existe(handle)) fenetre->Destroy();
    guitest::Pump();
    handle = FabriqueFenetreConcoursActuelle()(nullptr);
    fenetre = dynamic_cast<CToolTipDlg*>(CRepertoireFenetres::Instance().FenetreDe(handle));
    alerte = lettre;
    Lancer({{1, "a", -1}, {2, "b", -1}, {3, "c", -1}});
    CListEditCtrl* liste = fenetre->Liste();
    // Three visible rows for three logins: the alert must not take its room from the list.
    ASSERT_TRUE(guitest::WaitFor([&] { return liste->IsShownOnScreen() && liste->GetCountPerPage() >= 3; }))
        << liste->GetCountPerPage();
    // The client area in screen coordinates, the same system as GetScreenRect, so that the
    // rectangles can be compared.
    const wxRect client(fenetre->ClientToScreen(wxPoint(0, 0)), fenetre->GetClientSize());
    EXPECT_TRUE(client.Contains(liste->GetScreenRect())) << "the list reaches past the window";
    // Without an alert this control may be absent or merely hidden; both are accepted below.
    auto* texte = dynamic_cast<wxStaticText*>(fenetre->FindWindow(idconc::kAlerteIP));
    auto* consigne = guitest::Find<wxStaticText>(fenetre, idconc::kConsigne);
    if (lettre.empty()) {
      EXPECT_TRUE(consigne->IsShownOnScreen());
      EXPECT_FALSE(texte && texte->IsShownOnScreen());
      continue;
    }
    ASSERT_NE(texte, nullptr);
    EXPECT_TRUE(texte->IsShownOnScreen());
    EXPECT_FALSE(consigne->IsShownOnScreen());
    EXPECT_EQ(FromWx(texte->GetLabel()), "ATTENTION : CONCOURS DEJA FAIT AVEC CETTE IP\r\n" + suite);
    const wxRect r = texte->GetScreenRect();
    EXPECT_GT(r.height, 0);
    EXPECT_LE(r.GetBottom(), liste->GetScreenRect().GetTop()) << "the alert is not above the list";
    EXPECT_TRUE(client.Contains(r));
  }
}

TEST_F(FenetreConcoursTest, ContextMenuZonesFollowTheControlsUnderThePoint) {
  Lancer({{1, "a", 10}}, "100", "https://jeux.fr/");
  using Zone = CToolTipDlg::Zone;
  const std::pair<int, Zone> cas[] = {{idconc::kLogins, Zone::Logins},     {idconc::kHistogramme, Zone::Histogramme},
                                      {idconc::kOuvrir, Zone::Ouvrir},     {idconc::kBasculeTexte, Zone::Affichage},
                                      {idconc::kFermer, Zone::Fermer},     {idconc::kFait, Zone::General},
                                      {idconc::kTexte, Zone::General}};
  for (const auto& [id, zone] : cas) {
    wxWindow* w = fenetre->FindWindow(id);
    ASSERT_NE(w, nullptr) << id;
    // ZoneSous takes a screen point. Controls without a menu of their own, such as "Fait" and the
    // text, must fall back to the general zone.
    EXPECT_EQ(fenetre->ZoneSous(guitest::Centre(w)), zone) << id;
  }
}

TEST_F(FenetreConcoursTest, DoneForTodayMarksFreeLoginsAndClosesWithoutAsking) {
  page = "e https://jeux.fr/|(par d\xE9" "faut)";  // opened by the launch (switched off here)
  // The second option digit makes this a daily contest. Login "a" is played and "b" is still free.
  Lancer({{1, "a", 10}, {2, "b", -1}}, "010");
  fenetre->Commande(idconc::kFaitAujourdhui);
  ASSERT_TRUE(guitest::WaitFor([&] { return !CRepertoireFenetres::Instance().Existe(handle); }));
  EXPECT_TRUE(msgtest::MessagesVus().empty());  // a daily contest never gets the question
  // The free "b" goes back as ignored, -2, and the answer 10 of "a" as 0 because there is no
  // tie-breaker. The closing line is "00" with the letter "J", not the "01" of "Fait".
  EXPECT_EQ(principale.recus, RetourAttendu({"00000001|000000000000", "00000002|-00000000002"}, 0, "J"));
}

}  // namespace

TEST_F(FenetreConcoursTest, SiteInformationArrivingAfterTheWindowShowedShowsItsButton) {
  Lancer({{3, "Bob", 0}});
  auto* infos = guitest::Find<wxButton>(fenetre, idconc::kInfosTLN);
  ASSERT_NE(infos, nullptr);
  EXPECT_FALSE(infos->IsShown());  // the launch had no text yet
  // Lancer already sent this command with an empty text; sending it again with content must update
  // a window that is on display.
  Envoyer(CWC_INFOS_TLN, "[b]R\xE8gles du site[/b]");
  EXPECT_TRUE(guitest::WaitFor([&] { return infos->IsShownOnScreen(); }));
}

// A keyboard user's menus: the Menu key and Shift+F10 open the menu of the control that has
// the keyboard, at that control, wherever the pointer is (logins list, histogram, the open
// and display buttons, "Fermer", any other control the general menu); a right click still
// opens the menu of the control under the pointer, at the pointer.
TEST_F(FenetreConcoursTest, TheMenuKeyOpensTheFocusedControlsMenuAtItARightClickAtThePointer) {
  using namespace idconc;
  // Started before Lancer shows the window, since the test needs it to become active and to
  // receive real key presses.
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  // A daily tie-breaker contest with one answer given: every zone has its menu.
  Lancer({{1, "alice", 1200}, {2, "bruno", -1}}, "110", "https://jeux.fr/");
  testsupport::PopupsX11 x;
  ASSERT_TRUE(x.Ok());
  CListEditCtrl* liste = fenetre->Liste();
  ASSERT_TRUE(guitest::WaitFor([&] { return fenetre->IsActive() && liste->IsShownOnScreen(); }));
  ASSERT_EQ(Cellule(0, 0), "alice");
  // The list's menu is about the selected login, so alice is selected and given the focus mark
  // before any menu opens.
  liste->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  const struct {
    const char* nom;
    int id;
    // Only the beginning of each menu is compared. The histogram's shows "1200  alice" and no
    // bruno, who has not answered.
    std::vector<std::string> premiers;  // the menu's first items
  } cas[] = {
      {"logins list: the selected login's data", kLogins, {"alice", "-", "Nom pr\xE9nom : Nomalice"}},
      {"histogram: the answers given", kHistogramme, {"1200  alice"}},
      {"open button: the cleaning", kOuvrir, {"Transmettre les modifications \xE0 la base "}},
      {"display toggle: the case", kBasculeTexte, {"Afficher en minuscules"}},
      {"Fermer: the verdicts", kFermer,
       {"Fermer cette fen\xEAtre", "Consid\xE9rer comme 'fait' pour aujourd'hui",
        "Consid\xE9rer comme 'fait' d\xE9" "finitivement"}},
      {"done button: the general menu", kFait, {"Afficher les r\xE9ponses", "Afficher les lots"}},
  };
  guitest::MenusVus menus(x);
  for (const auto& c : cas) {
    wxWindow* controle = fenetre->FindWindow(c.id);
    ASSERT_NE(controle, nullptr) << c.nom;
    for (const guitest::ToucheX11& t : {guitest::kToucheMenu, guitest::kShiftF10}) {
      SCOPED_TRACE(std::string(c.nom) + ", " + guitest::NomTouche(t));
      // The pointer is parked in a corner, far from the control, so a menu opened at the pointer
      // could not pass for one opened at the control.
      x.DeplacerPointeur(guitest::kPointeurAuCoin.x, guitest::kPointeurAuCoin.y);
      // The focus is brought by Tab from the text field, as a keyboard user would do it, which
      // also checks that Tab reaches the control.
      ASSERT_TRUE(guitest::FocaliserParTab(fenetre->FindWindow(kTexte), controle)) << "Tab does not reach it";
      guitest::AttendreMenuAuControle(menus.Touche(t), controle, c.premiers);
    }
  }
  // A right click decides by the place, whatever has the keyboard.
  fenetre->FindWindow(kTexte)->SetFocus();
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.nom) + ", right click");
    wxWindow* controle = fenetre->FindWindow(c.id);
    wxPoint ou = guitest::Centre(controle);
    wxRect ligne;
    // The centre of the list might lie below its two rows, so the click goes to the first row, 20
    // pixels in and 4 down.
    if (c.id == kLogins && liste->GetItemRect(0, ligne))
      ou = liste->ClientToScreen(ligne.GetPosition()) + wxPoint(20, 4);  // on the first row
    guitest::AttendreMenuAuPointeur(menus.ClicDroit(ou), ou, c.premiers);
  }
}

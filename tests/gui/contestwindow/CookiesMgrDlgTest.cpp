// The cookie manager as a user meets it: sorted lists, OK held back until every cookie is
// sorted, the arrows and brooms, the counters, and Cancel storing nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "app/Config.h"
#include "contestwindow/Anticookies.h"
#include "contestwindow/CookiesMgrDlg.h"
#include "contestwindow/DemandesNettoyage.h"
#include "platform/KeyStore.h"
#include "support/MagasinsCookies.h"
#include "support/TempDir.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalHelper.h"
#include "ui/WxText.h"

namespace {

using Liste = std::vector<std::string>;

// The click passes Pompe::Aucune, so a caller must itself wait for the effect, with ClickPuis or
// WaitFor, or call Pump before it looks at a list.
void Click(wxWindow* w) { guitest::Cliquer(w, {.pompe = guitest::Pompe::Aucune}); }

// Reads the rows in display order, converted to the program's single-byte text. A missing list
// gives the same empty result as a list without rows.
Liste Contenu(wxWindow* dlg, int id) {
  Liste r;
  auto* lb = guitest::Find<wxListBox>(dlg, id);
  for (unsigned i = 0; lb && i < lb->GetCount(); ++i) r.push_back(FromWx(lb->GetString(i)));
  return r;
}

// The id must name an existing static text, since the result of Find is used directly. Expected
// labels are written in the same single-byte encoding, where \xE0 is "à".
std::string Texte(wxWindow* dlg, int id) { return FromWx(guitest::Find<wxStaticText>(dlg, id)->GetLabel()); }

// Clicks a button and waits until the list `id` holds `n` entries.
void ClickPuis(wxWindow* dlg, int bouton, int id, size_t n) {
  // The wait looks at the number of rows and not at their content, so `n` must differ from the
  // count before the click. Otherwise the wait ends at once and proves nothing about the move.
  Click(dlg->FindWindow(bouton));
  EXPECT_TRUE(guitest::WaitFor([&] { return Contenu(dlg, id).size() == n; })) << bouton;
}

}  // namespace

// Rows show each cookie's site (its path only when there is one beyond "/"), never the login
// name of the stored "user@host/path"; the lists handed back keep the stored names.
TEST(CookiesMgrDlg, OkWaitsUntilEveryCookieIsSortedAndTheArrowsMoveWhatIsSelected) {
  // Three unknown cookies given out of order, one with a path. The rows become a.com (0),
  // m.com/jeu (1) and z.com (2), and the row numbers used below rely on that order.
  Liste conserver = {"anne@keep.com/"}, supprimer = {}, inconnus = {"anne@z.com/", "anne@a.com/", "anne@m.com/jeu"};
  // With false as fourth argument OK reads "Supprimer"; the broom test passes true and finds
  // "Valider".
  CCookiesMgrDlg dlg(conserver, supprimer, inconnus, false, nullptr);
  const int rc = guitest::RunModal(dlg, [&] {
    auto* ok = guitest::Find<wxButton>(&dlg, wxID_OK);
    EXPECT_EQ(ok->GetLabelText(), "Supprimer");
    EXPECT_FALSE(ok->IsEnabled());
    EXPECT_EQ(Contenu(&dlg, IDC_CM_INCONNUS), (Liste{"a.com", "m.com/jeu", "z.com"})) << "sorted";
    EXPECT_EQ(Contenu(&dlg, IDC_CM_CONSERVER), (Liste{"keep.com"}));
    EXPECT_EQ(Texte(&dlg, IDC_CM_NB_CONSERVER), "1 \xE0 conserver");
    EXPECT_EQ(Texte(&dlg, IDC_CM_NB_SUPPRIMER), "0 \xE0 supprimer");

    // Nothing selected: the arrow moves nothing.
    Click(dlg.FindWindow(IDC_CM_SEL_VERS_SUPPRIMER));
    // No row is expected to move, so there is no new count to wait for. Pumping handles the click
    // before the list is read again.
    guitest::Pump();
    EXPECT_EQ(Contenu(&dlg, IDC_CM_INCONNUS).size(), 3u);

    auto* haut = guitest::Find<wxListBox>(&dlg, IDC_CM_INCONNUS);
    // The second SetSelection adds to the first because the list takes several selections at once:
    // rows 0 and 2 both move, and m.com/jeu stays behind.
    haut->SetSelection(0);
    haut->SetSelection(2);
    ClickPuis(&dlg, IDC_CM_SEL_VERS_SUPPRIMER, IDC_CM_SUPPRIMER, 2);
    EXPECT_EQ(Contenu(&dlg, IDC_CM_SUPPRIMER), (Liste{"a.com", "z.com"}));
    EXPECT_EQ(Texte(&dlg, IDC_CM_NB_SUPPRIMER), "2 \xE0 supprimer");
    // One cookie, m.com/jeu, is still unknown, so OK stays disabled although two have been sorted.
    EXPECT_FALSE(ok->IsEnabled());

    // Emptying the keep list sends keep.com back among the unknown ones: 1 left + 1 returned = 2,
    // sorted again by what the rows show.
    ClickPuis(&dlg, IDC_CM_TOUT_CONSERVER_VERS_INCONNUS, IDC_CM_INCONNUS, 2);
    EXPECT_EQ(Contenu(&dlg, IDC_CM_INCONNUS), (Liste{"keep.com", "m.com/jeu"}));
    ClickPuis(&dlg, IDC_CM_TOUT_VERS_CONSERVER, IDC_CM_CONSERVER, 2);
    EXPECT_TRUE(guitest::WaitFor([&] { return ok->IsEnabled(); })) << "the last one sorted enables OK";
    EXPECT_EQ(Texte(&dlg, IDC_CM_NB_CONSERVER), "2 \xE0 conserver");

    // Row 1 of the delete list is z.com. Sending it back makes the unknown list non-empty again,
    // which must disable OK after it had been enabled.
    guitest::Find<wxListBox>(&dlg, IDC_CM_SUPPRIMER)->SetSelection(1);
    ClickPuis(&dlg, IDC_CM_SUPPRIMER_VERS_INCONNUS, IDC_CM_INCONNUS, 1);
    EXPECT_FALSE(ok->IsEnabled());
    ClickPuis(&dlg, IDC_CM_TOUT_VERS_SUPPRIMER, IDC_CM_SUPPRIMER, 2);
    EXPECT_TRUE(guitest::WaitFor([&] { return ok->IsEnabled(); }));
    Click(ok);
  });
  // The caller's three vectors are changed in place by the dialog. They hold the stored names,
  // login part included, and not the shorter texts of the rows.
  ASSERT_EQ(rc, wxID_OK);
  EXPECT_EQ(conserver, (Liste{"anne@keep.com/", "anne@m.com/jeu"}));
  EXPECT_EQ(supprimer, (Liste{"anne@a.com/", "anne@z.com/"}));
  EXPECT_TRUE(inconnus.empty());
}

// A cookie's name reads whole in whichever list it is moved to (the toolkit's list clips a
// longer row without a scroll bar), and a name longer than the screen leaves the window on it.
TEST(CookiesMgrDlg, EveryListShowsTheLongestNameWholeWithinTheScreen) {
  const struct {
    const char* quoi;
    std::string nom;
    std::string affiche;
    // False for the name of 400 letters: no list can show it whole on the screen, so only the
    // window's position and size are checked for it.
    bool entier;
  } cas[] = {
      {"a long name", "anne@concours.marque-tres-longue-avec-un-nom-interminable.example.com/jeu/2026/",
       "concours.marque-tres-longue-avec-un-nom-interminable.example.com/jeu/2026/", true},
      {"a name longer than the screen", "anne@" + std::string(400, 'x') + ".example.com/",
       std::string(400, 'x') + ".example.com", false},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.quoi);
    // Two unknown cookies, so that moving the long one takes the keep list from 1 to 2 rows while
    // a short one stays where it was.
    Liste conserver = {"anne@keep.com/"}, supprimer, inconnus = {k.nom, "anne@a.com/"};
    CCookiesMgrDlg dlg(conserver, supprimer, inconnus, false, nullptr);
    guitest::RunModal(dlg, [&] {
      auto* haut = guitest::Find<wxListBox>(&dlg, IDC_CM_INCONNUS);
      const int ligne = haut->FindString(ToWx(k.affiche));
      ASSERT_NE(ligne, wxNOT_FOUND);
      // Measured with the list's own font, so the comparison below holds whatever font the desktop
      // gives.
      const int largeur = haut->GetTextExtent(haut->GetString(static_cast<unsigned>(ligne))).x;
      haut->SetSelection(ligne);
      ClickPuis(&dlg, IDC_CM_SEL_VERS_CONSERVER, IDC_CM_CONSERVER, 2);
      for (int id : {IDC_CM_INCONNUS, IDC_CM_CONSERVER, IDC_CM_SUPPRIMER}) {
        // All three lists are measured after the move, including those that do not hold the long
        // name, because the name may be moved to any of them. The client width leaves the borders
        // out.
        const int vu = dlg.FindWindow(id)->GetClientSize().x;
        if (k.entier) {
          EXPECT_GE(vu, largeur + 8) << id << ": " << vu << " for a row of " << largeur;
        }
      }
      // GetFromWindow gives wxNOT_FOUND, which is -1, for a window on no display. The max turns
      // that into display 0 before the cast to unsigned, where -1 would become a huge index.
      const wxRect ecran = wxDisplay(static_cast<unsigned>(std::max(0, wxDisplay::GetFromWindow(&dlg)))).GetClientArea();
      const wxRect r = dlg.GetScreenRect();
      EXPECT_TRUE(ecran.Contains(r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
      Click(dlg.FindWindow(wxID_CANCEL));
    });
  }
}

// The unknown list starts empty, so OK is enabled from the start. Three broom clicks follow: a No
// that keeps the 3 rows, then a Yes for each list.
TEST(CookiesMgrDlg, TheBroomsAskFirstAndANoChangesNothing) {
  Liste conserver = {"k1", "k2"}, supprimer = {"s1", "s2", "s3"}, inconnus;
  // The recorded messages are shared between tests, and the counts below need to start from zero.
  msgtest::Oublier();
  CCookiesMgrDlg dlg(conserver, supprimer, inconnus, true, nullptr);
  const int rc = guitest::RunModal(dlg, [&] {
    EXPECT_EQ(wxControl::RemoveMnemonics(dlg.FindWindow(wxID_OK)->GetLabel()), "Valider");
    EXPECT_TRUE(dlg.FindWindow(wxID_OK)->IsEnabled());
    // The answer is queued before the click, since the question is asked while the click is being
    // handled.
    msgtest::ProchaineReponse(msgtest::Reponse::Non);
    Click(dlg.FindWindow(IDC_CM_VIDER_SUPPRIMER));
    // After a No the list must not change, so the recorded question is the only sign that the
    // click has been handled.
    EXPECT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 1; }));
    EXPECT_EQ(Contenu(&dlg, IDC_CM_SUPPRIMER).size(), 3u);
    msgtest::ProchaineReponse(msgtest::Reponse::Oui);
    ClickPuis(&dlg, IDC_CM_VIDER_SUPPRIMER, IDC_CM_SUPPRIMER, 0);
    EXPECT_EQ(Texte(&dlg, IDC_CM_NB_SUPPRIMER), "0 \xE0 supprimer");
    EXPECT_TRUE(Contenu(&dlg, IDC_CM_INCONNUS).empty()) << "emptied, not moved";
    msgtest::ProchaineReponse(msgtest::Reponse::Oui);
    ClickPuis(&dlg, IDC_CM_VIDER_CONSERVER, IDC_CM_CONSERVER, 0);
    Click(dlg.FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ(rc, wxID_CANCEL);
  EXPECT_EQ(msgtest::MessagesVus(),
            (Liste{"Voulez-vous r\xE9initialiser la liste des cookies \xE0 supprimer ?",
                   "Voulez-vous r\xE9initialiser la liste des cookies \xE0 supprimer ?",
                   "Voulez-vous r\xE9initialiser la liste des cookies \xE0 conserver ?"}));
  EXPECT_TRUE(conserver.empty()) << "Cancel still hands the lists back";
  EXPECT_TRUE(supprimer.empty());
  msgtest::Oublier();
}

TEST(CookiesMgrDlg, CancelInACookiePassLeavesTheStoredListsAsTheyWere) {
  testsupport::TempDir home;
  const std::string ff = testsupport::CreerProfilFirefox(home.Path(), "p");
  testsupport::AjouterCookie(ff, testsupport::SchemaTest::FirefoxActuel, "new.com", "/");
  rivax::KeyStore store;
  store.CreateKey(CListesCookies::CleRacine() + "Conserver\\");
  store.SetValue(CListesCookies::CleRacine() + "Conserver\\", "0", "anne@old.com/");
  CDemandesNettoyage demandes(nullptr);
  CNettoyeurCookies nettoyeur(store, demandes, home.Path(), "anne");
  int resultat = 0;
  // AntiCookies does not return while its dialog is open, so the user's part is queued first and
  // runs inside the dialog's own event loop.
  wxTheApp->CallAfter([&] {
    wxDialog* dlg = nullptr;
    ASSERT_TRUE(guitest::WaitFor([&] {
      // The dialog is recognised by one of its controls, as the test holds no pointer to it.
      for (wxWindow* w : wxTopLevelWindows)
        if (w->FindWindow(IDC_CM_INCONNUS) && w->IsShownOnScreen())
          dlg = static_cast<wxDialog*>(w);
      return dlg != nullptr;
    }));
    EXPECT_EQ(Contenu(dlg, IDC_CM_INCONNUS), (Liste{"new.com"}));
    Click(dlg->FindWindow(IDC_CM_TOUT_VERS_SUPPRIMER));
    // OK becoming enabled shows that the move has taken place, so Cancel is pressed with a real
    // change pending.
    EXPECT_TRUE(guitest::WaitFor([&] { return dlg->FindWindow(wxID_OK)->IsEnabled(); }));
    Click(dlg->FindWindow(wxID_CANCEL));
  });
  resultat = nettoyeur.AntiCookies(true, false, false);
  // A cancelled pass returns -1. The keep key has only its value "0", the delete key has none, and
  // the cookie is still in the profile.
  EXPECT_EQ(resultat, -1);
  EXPECT_EQ(store.ValueNames(CListesCookies::CleRacine() + "Conserver\\"), (Liste{"0"}));
  EXPECT_TRUE(store.ValueNames(CListesCookies::CleRacine() + "Supprimer\\").empty());
  EXPECT_EQ(testsupport::LignesCookies(ff, testsupport::SchemaTest::FirefoxActuel).size(), 1u);
}

TEST(Anticookies, APageOpensOnceItsCookiesAreErasedOrTheUserSaysYes) {
  testsupport::TempDir home;
  const std::string ff = testsupport::CreerProfilFirefox(home.Path(), "p");
  testsupport::AjouterCookie(ff, testsupport::SchemaTest::FirefoxActuel, ".concours.com", "/");
  rivax::KeyStore store;
  CAnticookies anticookies(nullptr, store, home.Path(), "anne");
  // g_config is shared by the whole program, so the three settings are saved here and put back at
  // the end.
  const bool check = g_config.m_checkCookies, efface = g_config.m_autoeraseCookies,
             flash = g_config.m_checkCookiesFlash;
  g_config.m_checkCookies = true;
  g_config.m_autoeraseCookies = false;
  g_config.m_checkCookiesFlash = false;
  msgtest::Oublier();
  msgtest::ProchaineReponse(msgtest::Reponse::Non);
  EXPECT_FALSE(anticookies.VerifierAvantOuverture("http://www.concours.com/jeu"));
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0].rfind("Attention, votre PC contient un cookie qui correspond", 0), 0u);
  // Only the host counts: here it is autre.fr, and concours.com merely appears in the query.
  EXPECT_TRUE(anticookies.VerifierAvantOuverture("http://autre.fr/?site=concours.com")) << "no question";

  g_config.m_autoeraseCookies = true;
  // With automatic erasing on, the matching cookie is deleted before the check. The call returns
  // true, the message count stays at 1 and the profile has no cookie row left.
  EXPECT_TRUE(anticookies.VerifierAvantOuverture("http://www.concours.com/jeu"));
  EXPECT_EQ(msgtest::MessagesVus().size(), 1u) << "erased first: nothing left to ask about";
  EXPECT_TRUE(testsupport::LignesCookies(ff, testsupport::SchemaTest::FirefoxActuel).empty());
  g_config.m_checkCookies = check;
  g_config.m_autoeraseCookies = efface;
  g_config.m_checkCookiesFlash = flash;
  msgtest::Oublier();
}

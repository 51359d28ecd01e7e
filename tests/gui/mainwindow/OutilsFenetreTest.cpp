// The main window's tool, help and contest commands as the user runs them: the options'
// reactions to a new base folder, the advanced filters, help pages and the download
// section through the recording launcher, backup copies, archive counts, the copy of a
// contest, page sources from a local peer, the personal notes file and the smileys.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "app/Config.h"
#include "contestwindow/Anticookies.h"
#include "contestwindow/CookiesMgrDlg.h"
#include "contestwindow/ListesCookies.h"
#include "database/PasswordPrompt.h"
#include "fakes/RecordingLauncher.h"
#include "mainwindow/CommandesDynamiques.h"
#include "mainwindow/FiltresEvoluesDlg.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/NotesPerso.h"
#include "options/OptListeModele.h"
#include "options/PropSheetDlg.h"
#include "platform/CookieStore.h"
#include "platform/FichiersPrives.h"
#include "platform/KeyStore.h"
#include "support/LocalPeer.h"
#include "support/MagasinsCookies.h"
#include "ui/DynamicIds.h"
#include "ui/NoteTLNDlg.h"
#include "mainwindow/PanneauDetail.h"
#include "ui/RepertoireFenetres.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

namespace fs = std::filesystem;

namespace {

using mwtest::Clic;
using mwtest::Commande;
using mwtest::Messages;
using mwtest::Repondeur;
using mwtest::Vu;

// The match is on the exact extension ".DBsvg" in the folder itself, subfolders left aside. The
// directory iterator gives no fixed order, so callers compare the number of names or a list of one
// name.
std::vector<std::string> CopiesSauvegarde(const std::string& dossier) {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(dossier))
    if (e.path().extension() == ".DBsvg") v.push_back(e.path().filename().string());
  return v;
}

// The window over a base of `n` contests in the session's folder.
struct Ouverte {
  // The session is declared before the window so that it is built first and destroyed last: the
  // window closes while the session still exists.
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = nullptr;
  // The settings and the base must be on disk before Ouvrir, since the window loads them as it
  // starts. The reglages function edits the default settings before they are written.
  explicit Ouverte(int n = 3, std::function<void(CConfig&)> reglages = {}) {
    CConfig c = mwtest::ReglagesParDefaut();
    if (reglages) reglages(c);
    mwtest::EcrireReglages(s.data.Path(), c);
    mwtest::EcrireBase(s.data.Path(), n);
    dlg = f.Ouvrir();
  }
};

// Answers every password question with a wrong word.
struct PromptFaux : IPasswordPrompt {
  // This initialiser runs before the constructor's body, so it keeps the prompt that was in place
  // before this one. The destructor puts it back, which requires such objects to be destroyed in
  // the reverse order of their creation.
  IPasswordPrompt* avant = GetPasswordPrompt();
  PromptFaux() { SetPasswordPrompt(this); }
  ~PromptFaux() override { SetPasswordPrompt(avant); }
  std::string DemanderPassword() override { return "faux"; }
  void SignalerPasswordIncorrect() override {}
};

// Runs the options command, the folder of the bases chosen on the first page.
void ChoisirDossierDansOptions(CRivaxDlg* dlg, const std::string& dossier) {
  // The responder has to exist before OnOptions is called: the sheet is answered while that call
  // runs, and Vu is read as soon as it returns.
  Repondeur<CPropSheetDlg> r([&](CPropSheetDlg& sheet) {
    // The cast is made on a pointer, so a first page of another type gives null and a failed check
    // instead of an exception.
    auto* page = dynamic_cast<COptListeModele*>(&sheet.GetPage(0));
    ASSERT_NE(page, nullptr);
    // The path goes in through NomProgramme, the same conversion the tests apply to the value they
    // expect in m_repSvg.
    page->ChoisirDossier(testsupport::NomProgramme(dossier));
    Clic(sheet.FindWindow(wxID_OK));
  });
  dlg->OnOptions();
  EXPECT_TRUE(r.Vu());
}

}  // namespace

// ---- the options' reactions to a new folder of the bases -----------------------------------

TEST(OutilsFenetre, OptionsKeepTheBaseWhenTheFolderIsTheSameByAnotherSpellingOrALink) {
  Ouverte o(3);
  ASSERT_TRUE(o.dlg->DemarrageReussi());
  const std::string d = o.s.data.Path();
  // The link stands beside the data folder and not inside it, under the folder's own path plus
  // "-lien", so the test unlinks it itself at the end.
  ASSERT_EQ(::symlink(d.c_str(), (d + "-lien").c_str()), 0);
  // The two spellings need different work to be recognised. "/./" can be reduced by tidying the
  // text of the path, whereas "-lien/" leads to the same folder through the file system alone, so
  // comparing strings would not be enough.
  for (const std::string& autre : {d + "/./", d + "-lien/"}) {
    // The record is emptied in each pass, so the check for no message concerns this spelling and
    // not the one before.
    msgtest::Oublier();
    ChoisirDossierDansOptions(o.dlg, autre);
    EXPECT_TRUE(msgtest::MessagesVus().empty()) << autre << Messages();
    EXPECT_EQ(g_pConcList->GetNbConcours(), 3) << autre;
  }
  ::unlink((d + "-lien").c_str());
}

TEST(OutilsFenetre, OptionsOfferTheBaseFoundInTheNewFolder) {
  struct Cas {
    const char* quoi;
    msgtest::Reponse reponse;
    // The two bases differ in size, 3 contests in the current one and 2 in the found one, so the
    // count alone tells which base is in memory after the answer.
    int32_t nbAttendu;
  };
  const Cas cas[] = {
      {"Oui: the found base becomes the current one", msgtest::Reponse::Oui, 2},
      {"Non: the current base stays, for the next save to write there", msgtest::Reponse::Non, 3},
  };
  for (const Cas& c : cas) {
    Ouverte o(3);
    ASSERT_TRUE(o.dlg->DemarrageReussi());
    // "rivax" is another folder than the data folder's own letters.
    const std::string autre = o.s.data.Path() + "/rivax";
    fs::create_directory(autre);
    mwtest::EcrireBase(autre, 2);
    msgtest::Oublier();
    // The answer is queued before the options run, because the question is asked during that call.
    msgtest::ProchaineReponse(c.reponse);
    ChoisirDossierDansOptions(o.dlg, autre);
    // The literal is cut after \xE9 because a hexadecimal escape takes in as many hexadecimal
    // digits as follow: the "c" of "cifier" would otherwise become part of the character. The same
    // cut recurs in other texts here, before "c", "e", "d" and "f".
    EXPECT_TRUE(Vu("Il y a d\xE9j\xE0 une base Rivax dans le r\xE9pertoire de sauvegarde\nque vous venez de "
                   "sp\xE9" "cifier.\n\n    base actuelle    : 3 concours\n    base en question : 2 concours"))
        << c.quoi << Messages();
    EXPECT_EQ(g_pConcList->GetNbConcours(), c.nbAttendu) << c.quoi;
    // The list control is checked as well as the base, so a base replaced in memory without a
    // refresh of the rows would be noticed.
    EXPECT_EQ(o.dlg->Liste()->GetItemCount(), c.nbAttendu) << c.quoi;
    // The folder changes with both answers. After Non the 3 contests stay in memory while the
    // setting already points to the new folder.
    EXPECT_EQ(g_config.m_repSvg, testsupport::NomProgramme(autre) + "/") << c.quoi;
    CConfig relu;
    // The settings are read again from the ini file into a fresh object, which shows that the new
    // folder reached the disk and not just g_config.
    relu.ReadIni(o.dlg->CheminIni());
    EXPECT_EQ(relu.m_repSvg, testsupport::NomProgramme(autre) + "/") << c.quoi;
  }
}

TEST(OutilsFenetre, OptionsUndoTheFolderChangeWhenTheBaseThereCannotBeRead) {
  struct Cas {
    const char* quoi;
    bool endommagee;
  };
  // Both cases put a Rivax.DB in the new folder that cannot be loaded, one for its content and one
  // for its password. They must end alike: old folder, old base, file untouched.
  for (const Cas& c : {Cas{"damaged file", true}, Cas{"refused password", false}}) {
    Ouverte o(3);
    ASSERT_TRUE(o.dlg->DemarrageReussi());
    const std::string ancien = g_config.m_repSvg;
    const std::string autre = o.s.data.Path() + "/autre";
    fs::create_directory(autre);
    if (c.endommagee) {
      std::ofstream(autre + "/Rivax.DB", std::ios::binary) << "pas une base Rivax du tout, des octets au hasard";
    } else {
      // This base is sound but written with the password "secret", and PromptFaux answers "faux",
      // so the reading fails on the password and not on the data.
      mwtest::EcrireBase(autre, 2, "Rivax.DB", "secret");
    }
    // The size is taken before the options run, as the reference for the check after the save.
    const auto avant = fs::file_size(autre + "/Rivax.DB");
    PromptFaux prompt;
    msgtest::Oublier();
    // Two answers are queued, which leaves room for a second box in the same pass. The check below
    // looks for one text among whatever was shown.
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    ChoisirDossierDansOptions(o.dlg, autre);
    EXPECT_TRUE(Vu("La base Rivax du r\xE9pertoire de sauvegarde que vous venez de sp\xE9" "cifier\nn'a pas pu "
                   "\xEAtre lue")) << c.quoi << Messages();
    EXPECT_EQ(g_config.m_repSvg, ancien) << c.quoi;
    EXPECT_EQ(g_pConcList->GetNbConcours(), 3) << c.quoi;
    // A save goes to the old folder: the file there is left whole.
    o.dlg->OnBoutonSvg();
    EXPECT_EQ(fs::file_size(autre + "/Rivax.DB"), avant) << c.quoi;
  }
}

TEST(OutilsFenetre, OptionsToAnEmptyFolderAskNothing) {
  Ouverte o(3);
  ASSERT_TRUE(o.dlg->DemarrageReussi());
  const std::string autre = o.s.data.Path() + "/vide";
  fs::create_directory(autre);
  msgtest::Oublier();
  ChoisirDossierDansOptions(o.dlg, autre);
  EXPECT_TRUE(msgtest::MessagesVus().empty()) << Messages();
  // An empty folder is accepted as the new place for the base, and the 3 contests in memory are
  // kept. With no base there to compare, no question is needed.
  EXPECT_EQ(g_config.m_repSvg, testsupport::NomProgramme(autre) + "/");
  EXPECT_EQ(g_pConcList->GetNbConcours(), 3);
}

// "Supprimer les cookies Flash" says what it found: nothing to delete when there is no Flash
// store at all, and the success only once the store's folders are gone.
TEST(OutilsFenetre, FlashCookiesCommandSaysWhatItFound) {
  Ouverte o(3);
  ASSERT_TRUE(o.dlg->DemarrageReussi());
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  const fs::path flash = fs::path(home) / ".macromedia" / "Flash_Player";
  // The first run needs a home folder with no Flash store. remove_all does not fail when the path
  // is already absent.
  fs::remove_all(flash);
  msgtest::Oublier();
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  EXPECT_TRUE(o.dlg->ExecuterCommande(IDM_COOKIES_FLASH));
  // The wait pumps events until the box has been recorded, so the test does not depend on the
  // message being there when the command returns.
  ASSERT_TRUE(guitest::WaitFor([] { return msgtest::MessagesVus().size() == 1; }));
  // rfind with position 0 can match at the very start alone, so a result of 0 means that the
  // message begins with this text, whatever follows it.
  EXPECT_EQ(msgtest::MessagesVus()[0].rfind("Aucun cookie Flash n'a \xE9t\xE9 trouv\xE9", 0), 0u)
      << msgtest::MessagesVus()[0];

  // The record is not cleared between the two runs: the second message is therefore expected at
  // index 1, once the size has reached 2.
  fs::create_directories(flash / "jeux.example");
  std::ofstream(flash / "jeux.example" / "settings.sol") << "sol";
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  EXPECT_TRUE(o.dlg->ExecuterCommande(IDM_COOKIES_FLASH));
  ASSERT_TRUE(guitest::WaitFor([] { return msgtest::MessagesVus().size() == 2; }));
  EXPECT_EQ(msgtest::MessagesVus()[1], "Tous les cookies Flash ont \xE9t\xE9 supprim\xE9s !");
  EXPECT_FALSE(fs::exists(flash / "jeux.example"));
}

// "Supprimer les cookies classiques" says so when there is nothing to delete (no browser
// store, or only cookies of the keep list); when there is, they go without that message and
// the kept ones stay.
TEST(OutilsFenetre, ClassicCookiesCommandSaysWhenThereIsNothingToDelete) {
  Ouverte o(3);
  ASSERT_TRUE(o.dlg->DemarrageReussi());
  // The rest of the test relies on the built-in cookie cleaning, so it stops here if that is not
  // in use.
  ASSERT_TRUE(CAnticookies::Integre());
  const std::string home = rivax::DossierPersonnel();
  ASSERT_FALSE(home.empty());
  // The first run must find no browser store under .mozilla. The profile is created after it, for
  // the second and third runs.
  fs::remove_all(fs::path(home) / ".mozilla");
  const std::string rien = "Aucun cookie \xE0 supprimer n'a \xE9t\xE9 trouv\xE9";
  msgtest::Oublier();
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  EXPECT_TRUE(o.dlg->ExecuterCommande(IDM_COOKIES_CLASSIQUES));
  ASSERT_TRUE(guitest::WaitFor([] { return msgtest::MessagesVus().size() == 1; }));
  EXPECT_EQ(msgtest::MessagesVus()[0].rfind(rien, 0), 0u) << msgtest::MessagesVus()[0];

  const std::string ff = testsupport::CreerProfilFirefox(home, "p");
  testsupport::AjouterCookie(ff, testsupport::SchemaTest::FirefoxActuel, ".garde.fr", "/");
  testsupport::AjouterCookie(ff, testsupport::SchemaTest::FirefoxActuel, ".pub.fr", "/");
  const std::string utilisateur = rivax::NomUtilisateurSession();
  rivax::KeyStore& listes = g_config.Miroir();
  // The two list keys are created before values are set in them. The doubled backslash is a single
  // one in the key's name, where it ends the path.
  for (const char* liste : {"Conserver\\", "Supprimer\\"}) listes.CreateKey(CListesCookies::CleRacine() + liste);
  // An entry has the form user@host/path, with the host written without the leading dot that the
  // cookie carries: the cookie ".garde.fr" with path "/" matches the entry ending in "@garde.fr/".
  listes.SetValue(CListesCookies::CleRacine() + "Conserver\\", "0", utilisateur + "@garde.fr/");
  listes.SetValue(CListesCookies::CleRacine() + "Supprimer\\", "0", utilisateur + "@pub.fr/");
  // No answer is queued for this run, since one cookie can be deleted and the "nothing found" box
  // is not expected.
  EXPECT_TRUE(o.dlg->ExecuterCommande(IDM_COOKIES_CLASSIQUES));
  ASSERT_TRUE(guitest::WaitFor(
      [&] { return testsupport::LignesCookies(ff, testsupport::SchemaTest::FirefoxActuel).size() == 1; }));
  // The events still waiting are handled before the messages are counted, so a box that came just
  // after the deletion would be seen. The count must still be the 1 of the first run.
  guitest::Pump();
  EXPECT_EQ(msgtest::MessagesVus().size(), 1u) << msgtest::MessagesVus().back();

  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  EXPECT_TRUE(o.dlg->ExecuterCommande(IDM_COOKIES_CLASSIQUES));  // the kept one alone is left
  ASSERT_TRUE(guitest::WaitFor([] { return msgtest::MessagesVus().size() == 2; }));
  EXPECT_EQ(msgtest::MessagesVus()[1].rfind(rien, 0), 0u) << msgtest::MessagesVus()[1];
  EXPECT_EQ(testsupport::LignesCookies(ff, testsupport::SchemaTest::FirefoxActuel).size(), 1u);
  // The profile is removed so that nothing run later in this home folder finds its cookies.
  fs::remove_all(fs::path(home) / ".mozilla");
}

// Firefox's profiles of today live in ~/.config/mozilla/firefox: "Supprimer les cookies
// classiques" finds them there, asks about the unlisted ones in the manager, and deletes
// exactly the cookies to delete.
TEST(OutilsFenetre, ClassicCookiesCommandCleansTheProfilesOfTheSettingsFolder) {
  unsetenv("XDG_CONFIG_HOME");  // as on most desktops: ~/.config
  Ouverte o(3);
  ASSERT_TRUE(o.dlg->DemarrageReussi());
  ASSERT_TRUE(CAnticookies::Integre());
  const std::string home = rivax::DossierPersonnel();
  ASSERT_FALSE(home.empty());
  const std::string ff = testsupport::CreerProfilFirefox(home, "k3x9.default-esr", false, ".config/mozilla/firefox");
  const std::string utilisateur = rivax::NomUtilisateurSession();
  rivax::KeyStore& listes = g_config.Miroir();
  for (const char* liste : {"Conserver\\", "Supprimer\\"}) listes.CreateKey(CListesCookies::CleRacine() + liste);
  // 17 cookies: 8 listed to delete, 6 to keep, 3 unlisted.
  std::vector<std::string> gardes;
  // The cookies to delete are stored with a leading dot and listed without it: ".pub0.fr" in the
  // store, "pub0.fr/" after the "@" in the list.
  for (int i = 0; i < 8; ++i) {
    const std::string hote = "pub" + std::to_string(i) + ".fr";
    testsupport::AjouterCookie(ff, testsupport::SchemaTest::FirefoxActuel, "." + hote, "/");
    listes.SetValue(CListesCookies::CleRacine() + "Supprimer\\", std::to_string(i), utilisateur + "@" + hote + "/");
  }
  // These hosts have no leading dot and their path is "/jeu", so the match with the keep list is
  // tested on a second form of cookie.
  for (int i = 0; i < 6; ++i) {
    const std::string hote = "garde" + std::to_string(i) + ".fr";
    testsupport::AjouterCookie(ff, testsupport::SchemaTest::FirefoxActuel, hote, "/jeu");
    listes.SetValue(CListesCookies::CleRacine() + "Conserver\\", std::to_string(i), utilisateur + "@" + hote + "/jeu");
    // gardes gathers the hosts expected to survive. The unlisted ones join it below, because the
    // responder moves them to the keep list: 6 + 3 = 9.
    gardes.push_back(hote);
  }
  for (int i = 0; i < 3; ++i) {
    gardes.push_back("inconnu" + std::to_string(i) + ".fr");
    testsupport::AjouterCookie(ff, testsupport::SchemaTest::FirefoxActuel, gardes.back(), "/");
  }
  ASSERT_EQ(testsupport::LignesCookies(ff, testsupport::SchemaTest::FirefoxActuel).size(), 17u);

  msgtest::Oublier();
  std::vector<std::string> inconnusMontres;
  // The unknown hosts are copied before the click that moves them to the keep list, as the list
  // box no longer shows them afterwards. OK is clicked once it has become enabled.
  Repondeur<CCookiesMgrDlg> gestionnaire([&](CCookiesMgrDlg& mgr) {
    auto* haut = dynamic_cast<wxListBox*>(mgr.FindWindow(IDC_CM_INCONNUS));
    ASSERT_NE(haut, nullptr);
    for (unsigned i = 0; i < haut->GetCount(); ++i) inconnusMontres.push_back(FromWx(haut->GetString(i)));
    Clic(mgr.FindWindow(IDC_CM_TOUT_VERS_CONSERVER));
    wxWindow* ok = mgr.FindWindow(wxID_OK);
    ASSERT_TRUE(guitest::WaitFor([&] { return ok->IsEnabled(); }));
    Clic(ok);
  });
  // Answers the box that says nothing was found, should it come.
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  EXPECT_TRUE(o.dlg->ExecuterCommande(IDM_COOKIES_CLASSIQUES));
  ASSERT_TRUE(guitest::WaitFor([&] { return gestionnaire.Vu(); }, 10000)) << Messages();
  EXPECT_EQ(inconnusMontres, (std::vector<std::string>{"inconnu0.fr", "inconnu1.fr", "inconnu2.fr"}));
  // Of the 17 cookies the 8 listed for deletion must go, which leaves 9. The longer limit covers
  // the work that goes on after the manager has closed.
  ASSERT_TRUE(guitest::WaitFor(
      [&] { return testsupport::LignesCookies(ff, testsupport::SchemaTest::FirefoxActuel).size() == 9; }, 10000));
  guitest::Pump();
  EXPECT_TRUE(msgtest::MessagesVus().empty()) << Messages();
  // What is left is the kept cookies, still readable by the browser's store.
  std::vector<std::string> restes;
  for (const auto& s : rivax::TrouverMagasinsCookies(home)) {
    std::vector<rivax::EntreeCookie> e;
    std::string erreur;
    ASSERT_TRUE(s->Lire(e, &erreur)) << erreur;
    for (const auto& c : e) restes.push_back(c.host);
  }
  std::sort(gardes.begin(), gardes.end());
  // Only gardes is sorted, so this also expects the store to give its hosts in order: garde0 to
  // garde5, then inconnu0 to inconnu2. The cookies were added in that same order.
  EXPECT_EQ(restes, gardes);
}

// ---- advanced filters through the filter controller -----------------------------------------

TEST(OutilsFenetre, AdvancedSearchAddedToTheFiltersGetsAFreeName) {
  // The one filter already present bears the name that a plain count would give to the second
  // filter, "<nouveau 2>". The new one must therefore move on to "<nouveau 3>".
  Ouverte o(3, [](CConfig& c) { c.m_filtres = {FiltreVide("<nouveau 2>")}; });
  ASSERT_TRUE(o.dlg->DemarrageReussi());
  wxWindow* parent = nullptr;
  Repondeur<CFiltresEvoluesDlg> r([&](CFiltresEvoluesDlg& d) {
    // The parent is noted while the dialog exists and compared after it has closed; the pointer
    // kept is that of the main window, which outlives the dialog.
    parent = d.GetParent();
    Clic(d.FindWindow(IDC_FE_AJOUTER_AUX_FILTRES));
  });
  Commande(o.dlg, IDM_RECHERCHE_AVANCEE);
  ASSERT_TRUE(r.Vu());
  EXPECT_EQ(parent, o.dlg);
  ASSERT_EQ(g_config.m_filtres.size(), 2u);
  EXPECT_EQ(g_config.m_filtres[1].m_nom, "<nouveau 3>");
}

TEST(OutilsFenetre, PersonalFiltersValidatedReplaceTheOptionsFilters) {
  Ouverte o(3, [](CConfig& c) { c.m_filtres = {FiltreVide("Jeux")}; });
  ASSERT_TRUE(o.dlg->DemarrageReussi());
  size_t nb = 0;
  Repondeur<CFiltresEvoluesDlg> r([&](CFiltresEvoluesDlg& d) {
    // The count is taken before the deletion, to show that the dialog had opened with the one
    // filter of the options.
    nb = guitest::Find<wxListBox>(&d, IDC_FE_LISTE)->GetCount();
    Clic(d.FindWindow(IDC_FE_SUPPRIMER));
    // OK must wait until the row has gone, or the dialog could be validated with the filter still
    // in it. If the wait runs out, the check on m_filtres at the end fails.
    guitest::WaitFor([&] { return guitest::Find<wxListBox>(&d, IDC_FE_LISTE)->GetCount() == 0; });
    Clic(d.FindWindow(wxID_OK));
  });
  Commande(o.dlg, IDM_FILTRES_PERSO);
  ASSERT_TRUE(r.Vu());
  EXPECT_EQ(nb, 1u);
  EXPECT_TRUE(g_config.m_filtres.empty());
}

// ---- help pages, web pages, the download section ----------------------------------------------

TEST(OutilsFenetre, HelpCommandsOpenTheirReferenceOrShowTheFailureBox) {
  Ouverte o(1);
  ASSERT_TRUE(o.dlg->DemarrageReussi());
  struct Cas {
    const char* quoi;
    int commande;
    // index is the position in m_extref that the command is expected to read. echec is null
    // exactly in the case where the page opens.
    size_t index;
    std::string adresse;
    bool ouverte;
    const char* echec;
  };
  const char* aide = "L'aide en ligne n'est pas accessible actuellement.";
  const Cas cas[] = {
      {"empty reference table", IDM_AIDE_EN_LIGNE, 14, "", false, aide},
      {"not a web address", IDM_AIDE_FILTRES, 6, "file:///etc/passwd", false, aide},
      {"help page", IDM_AIDE_COOKIES, 4, "https://aide.exemple.org/cookies", true, nullptr},
      {"forum", IDM_FORUM, 22, "", false, "Le forum de Rivax n'est pas accessible actuellement."},
      {"museum", 32896, 21, "javascript:alert(1)", false,
       "Le mus\xE9" "e des instants gagnants n'est pas accessible actuellement."},
  };
  for (const Cas& c : cas) {
    // A new launcher in each pass starts with no recorded call, and it notes the command instead
    // of starting a browser.
    testsupport::RecordingLauncher lanceur;
    // The whole table is emptied before one entry is filled, so an address that opens can have
    // come from that index alone. A command reading another index would show its failure box.
    g_config.m_extref.fill("");
    g_config.m_extref[c.index] = c.adresse;
    msgtest::Oublier();
    if (c.echec) msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    Commande(o.dlg, c.commande);
    if (c.ouverte) {
      ASSERT_EQ(lanceur.calls.size(), 1u) << c.quoi;
      // The address is the last element of the recorded command line, after the program's name.
      EXPECT_EQ(lanceur.calls[0].back(), c.adresse) << c.quoi;
    } else {
      EXPECT_TRUE(lanceur.calls.empty()) << c.quoi;
      EXPECT_TRUE(Vu(c.echec)) << c.quoi << Messages();
    }
  }
}

TEST(OutilsFenetre, UpdateMakesOneBackupCopyAndOpensTheDownloadSection) {
  // The site's root is replaced by a loopback address before the window opens. The address
  // expected below is this root followed by "Rivax/download/".
  setenv("RIVAX_URL_SITE", "http://127.0.0.1:9/site/", 1);
  for (const bool ouvre : {true, false}) {
    Ouverte o(2);
    ASSERT_TRUE(o.dlg->DemarrageReussi());
    testsupport::RecordingLauncher lanceur;
    // The launcher is told to succeed in the first pass and to fail in the second. The backup copy
    // is expected in both, so it does not depend on the download section opening.
    lanceur.ok = ouvre;
    msgtest::Oublier();
    if (!ouvre) msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    Commande(o.dlg, IDM_METTRE_A_JOUR);
    EXPECT_EQ(CopiesSauvegarde(o.s.data.Path()).size(), 1u) << ouvre;
    ASSERT_EQ(lanceur.calls.size(), 1u);
    EXPECT_EQ(lanceur.calls[0].back(), "http://127.0.0.1:9/site/Rivax/download/");
    // Vu must be the opposite of ouvre: the message is required when the launch fails and
    // forbidden when it succeeds.
    EXPECT_EQ(Vu("Rivax n'a pas pu r\xE9" "cup\xE9rer RivaxUpdate"), !ouvre) << Messages();
  }
  unsetenv("RIVAX_URL_SITE");
}

// ---- backup copy, archive counts ------------------------------------------------------------------

TEST(OutilsFenetre, BackupCopiesOfTheSameSecondMakeOneFileNamedAfterTheClock) {
  Ouverte o(2);
  ASSERT_TRUE(o.dlg->DemarrageReussi());
  // The clock is frozen so that both copies get the same name. The instant is 23:30 UTC on 1 March
  // 2026, which is 00:30 on 2 March in Paris: a name built from UTC would read 20260301-233000 and
  // fail the check.
  o.dlg->m_maintenant = [] { return int64_t{1772407800}; };  // 00:30:00 in Paris
  Commande(o.dlg, IDM_COPIE_SAUVEGARDE);
  EXPECT_TRUE(FenetreAttenteAffichee());
  // The wait window is up when the command returns and closes as events are handled. The second
  // copy is asked for after that, so the two do not overlap.
  EXPECT_TRUE(guitest::WaitFor([] { return !FenetreAttenteAffichee(); }));
  Commande(o.dlg, IDM_COPIE_SAUVEGARDE);
  guitest::WaitFor([] { return !FenetreAttenteAffichee(); });
  EXPECT_EQ(CopiesSauvegarde(o.s.data.Path()), std::vector<std::string>{"Rivax_v34_20260302-003000.DBsvg"});
  std::ifstream a(o.s.Fichier("Rivax.DB"), std::ios::binary), b(o.s.Fichier("Rivax_v34_20260302-003000.DBsvg"),
                                                                  std::ios::binary);
  // The copy is compared with the base byte for byte, both being opened in binary mode. The empty
  // braces stand for the end-of-stream iterator.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
}

TEST(OutilsFenetre, ArchiveCountsWithoutArchive) {
  Ouverte o(3);
  ASSERT_TRUE(o.dlg->DemarrageReussi());
  msgtest::Oublier();
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  Commande(o.dlg, IDM_INFOS_ARCHIVES);
  EXPECT_TRUE(Vu("Il y a actuellement 3 concours r\xE9" "f\xE9renc\xE9s :\n\n3 concours dans la base et\n"
                 "0 concours dans les archives.")) << Messages();
}

// ---- commands on contests -------------------------------------------------------------------------

TEST(OutilsFenetre, CopyOfTheFirstOfThreeSelectedContests) {
  Ouverte o(3);
  ASSERT_TRUE(o.dlg->DemarrageReussi());
  CListeConcours* liste = o.dlg->Liste();
  ASSERT_EQ(liste->GetItemCount(), 3);
  for (int i = 0; i < 3; ++i) liste->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  // The key of the first selected row is noted before the command, since the copy adds a row and
  // may move the selection.
  const CCleConcours premier = CleDeListe(liste->CleDeLigne(liste->LigneSelectionnee()));
  Commande(o.dlg, IDM_COPIER_CONCOURS);
  ASSERT_EQ(g_pConcList->GetNbConcours(), 4);
  // The fixture's contests have the keys {3, 1} to {3, 3}, so the copy is expected under the next
  // number, {3, 4}.
  ASSERT_TRUE(g_pConcList->ExistsConcours({3, 4}));
  const CConcours copie = g_pConcList->GetConcoursCle({3, 4});
  EXPECT_EQ(copie.m_comm.str(), "copie de [" + std::to_string(premier.m_ident) + "]");
  EXPECT_EQ(copie.m_url, g_pConcList->GetConcoursCle(premier).m_url);
  // Both identities of the fixture are disabled: -2 each.
  EXPECT_EQ(copie.m_etatsLogins, (std::map<int32_t, int32_t>{{1, -2}, {2, -2}}));
  EXPECT_EQ(liste->GetItemCount(), 4);
}

// A rules address from the base that is a mail address reaches the mail program without
// the fields that would attach the user's files.
TEST(OutilsFenetre, RulesMailAddressFromTheBaseReachesTheMailProgramWithoutAttachments) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::EcrireBase(s.data.Path(), 1);
  {
    // The contest is changed in the file through a separate list, in its own block, before the
    // window opens. The address thus reaches the window by the ordinary reading of the base.
    CConcList base;
    base.m_nomFichier = "Rivax.DB";
    ASSERT_TRUE(base.Read(s.data.Programme() + "/", "", false));
    CConcours c = base.GetConcoursCle({3, 1});
    // The attachment fields come in several disguises: "%61ttach" is "attach" once decoded,
    // "attachment" follows a second question mark, and "x-attach" follows "&amp;" written as in
    // HTML. The scheme is in capitals too. Subject and body must remain, and the scheme comes out
    // in lower case.
    c.m_regl = "MAILTO:jeu@organisateur.fr?subject=R%C3%A8glement&%61ttach=/home/u/.ssh/id_rsa"
               "?attachment=/etc/shadow&amp;x-attach=~/.gnupg&body=Bonjour";
    base.UpdateConcours(c);
    base.Write(s.data.Programme() + "/", "", SVG_TOUT);
  }
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->Liste()->GetItemCount() == 1; }));
  dlg->Liste()->SelectionnerLigne(0);
  // The detail panel is filled some time after the row is selected, so the command waits until the
  // rules address is there.
  ASSERT_TRUE(guitest::WaitFor([&] { return !dlg->Detail()->Modele().m_strRegl.empty(); }));
  testsupport::RecordingLauncher lanceur;
  Commande(dlg, IDM_ACCEDER_REGLEMENT);
  ASSERT_EQ(lanceur.calls.size(), 1u);
  // The whole command line is compared, so an extra argument would fail as surely as a leftover
  // field.
  EXPECT_EQ(lanceur.calls[0], (std::vector<std::string>{
                                  "xdg-open", "mailto:jeu@organisateur.fr?subject=R%C3%A8glement&body=Bonjour"}));
  EXPECT_TRUE(msgtest::MessagesVus().empty()) << Messages();
}

TEST(OutilsFenetre, PageSourcesOfTwoContestsGoToTwoConsecutivePrivateFiles) {
  testsupport::TempDir pages;
  std::ofstream(pages.File("a.html")) << "<html>page A</html>";
  std::ofstream(pages.File("b.html")) << "<html>page B</html>";
  std::string raison;
  auto pair = testsupport::LocalPeer::Start("http_files.py", {pages.Path()}, 15000, &raison);
  // Start returns an empty pointer when the peer cannot run, and raison then says why.
  ASSERT_TRUE(pair) << raison;
  Ouverte o(2);
  ASSERT_TRUE(o.dlg->DemarrageReussi());
  // The addresses are set in the base in memory, once the window is open, because the peer's
  // address is known only at run time. Contest 1 gets a.html and contest 2 gets b.html.
  for (int32_t i : {1, 2}) {
    CConcours c = g_pConcList->GetConcoursCle({3, i});
    c.m_url = pair->Url(i == 1 ? "/a.html" : "/b.html");
    g_pConcList->UpdateConcours(c);
  }
  CListeConcours* liste = o.dlg->Liste();
  for (int i = 0; i < 2; ++i) liste->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  testsupport::RecordingLauncher lanceur;
  Commande(o.dlg, IDM_VOIR_CODE_SOURCE);
  ASSERT_TRUE(guitest::WaitFor([&] { return lanceur.calls.size() == 2; }, 10000));
  std::vector<int> numeros;
  std::string contenus;
  // The contents are joined and searched afterwards, so the test does not fix which page is opened
  // first. The file numbers, on the other hand, must follow the order of the launches.
  for (const auto& appel : lanceur.calls) {
    const fs::path chemin = appel.back();
    const std::string nom = chemin.filename().string();
    ASSERT_EQ(nom.rfind("Rivaxsource", 0), 0u) << nom;
    // "Rivaxsource" has 11 letters, so the number starts at position 11. stoi stops at the first
    // character that is not a digit, which leaves the extension out: "12.txt" gives 12.
    numeros.push_back(std::stoi(nom.substr(11)));
    EXPECT_EQ(chemin.parent_path().string() + "/", rivax::DossierTemporairePrive() + "/");
    struct stat st{};
    // lstat describes the path itself, so a symbolic link would not pass with the mode of its
    // target. The mask 0777 drops the file type bits, and 0600 is reading and writing for the
    // owner alone.
    ASSERT_EQ(::lstat(chemin.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::ifstream f(chemin);
    contenus += std::string(std::istreambuf_iterator<char>(f), {});
  }
  EXPECT_EQ(numeros[1], numeros[0] + 1);
  EXPECT_NE(contenus.find("page A"), std::string::npos);
  EXPECT_NE(contenus.find("page B"), std::string::npos);
}

// ---- the personal notes file ------------------------------------------------------------------------

TEST(OutilsFenetre, NotesFileIsWrittenPrivatelyAndReadBack) {
  Ouverte o(1);
  ASSERT_TRUE(o.dlg->DemarrageReussi());
  CDonneesSite s("Amazon");
  s.m_notes = "code promo\r\nligne 2";
  // The notes go into the base in memory, from which the command builds its file. GetNotesSites
  // gives the reference text for the comparison below.
  g_pConcList->SetSite(s);
  testsupport::RecordingLauncher lanceur;
  ASSERT_TRUE(o.dlg->ExecuterCommande(IdCommandeDynamique(ActionDynamique::ExporterNotesSites)));
  ASSERT_EQ(lanceur.calls.size(), 1u);
  const std::string chemin = lanceur.calls[0].back();
  EXPECT_EQ(fs::path(chemin).filename().string().rfind("Rivax impression notes perso ", 0), 0u);
  struct stat st{};
  ASSERT_EQ(::stat(chemin.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::ifstream f(chemin, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), g_pConcList->GetNotesSites());

  // Read back: the site that has notes keeps them, a new one is created.
  testsupport::TempDir dir;
  const std::string fichier = dir.File("notes.TXT");
  // This file is in UTF-8: the sign before a site's name takes two bytes, C2 A4, and the accented
  // letter C3 A9. The last check expects the single byte E9, so the reading must convert the text.
  std::ofstream(fichier, std::ios::binary) << "\xC2\xA4 Amazon\n----\nautre\n\n\xC2\xA4 Nouveau site\n----\nn\xC3\xA9" "e\n\n";
  // The function stands in for the file dialog and returns the path to import.
  o.dlg->m_choisirFichierNotes = [&] { return testsupport::NomProgramme(fichier); };
  msgtest::Oublier();
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  ASSERT_TRUE(o.dlg->ExecuterCommande(IdCommandeDynamique(ActionDynamique::ImporterNotesSites)));
  // Both sites in the file count as found. Amazon already has notes, so its text in the file,
  // "autre", is dropped and it makes the 1 kept; "Nouveau site" is created.
  EXPECT_TRUE(Vu("2 notes persos ont \xE9t\xE9 trouv\xE9" "es dont 1 ont \xE9t\xE9 conserv\xE9" "es.")) << Messages();
  EXPECT_EQ(g_pConcList->GetSite("Amazon").m_notes, "code promo\r\nligne 2");
  EXPECT_EQ(g_pConcList->GetSite("Nouveau site").m_notes, "n\xE9" "e");
}

TEST(OutilsFenetre, NotesFileRefusedWhenMissingTooShortOrTooLarge) {
  Ouverte o(1);
  ASSERT_TRUE(o.dlg->DemarrageReussi());
  testsupport::TempDir dir;
  // This file has the right layout but just 10 bytes, so it is refused for its length. The unnamed
  // stream closes at the end of the statement, which puts the text on disk before the import.
  std::ofstream(dir.File("court.txt")) << "\xA4 A\n----\nx";
  {
    // The block closes the stream, so the file has its full size before it is read. The heading
    // takes 12 bytes and the filler alone has the maximum size, which puts the file 12 bytes over
    // the limit.
    std::ofstream gros(dir.File("gros.txt"), std::ios::binary);
    gros << "\xA4 Gros\n----\n";
    gros << std::string(kTailleMaxNotesPerso, 'x');
  }
  for (const std::string& chemin : {dir.File("absent.txt"), dir.File("court.txt"), dir.File("gros.txt")}) {
    const std::string nom = testsupport::NomProgramme(chemin);
    // The lambda refers to nom, which lives for one pass. That holds because the import is called
    // within the same pass and the next one installs a new function.
    o.dlg->m_choisirFichierNotes = [&] { return nom; };
    msgtest::Oublier();
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    o.dlg->ImporterNotesPerso();
    EXPECT_TRUE(Vu("Fichier incorrect ou inexistant :\r\n" + nom)) << chemin << Messages();
  }
  // The large file begins with a valid heading, so this shows that a refused file is not read in
  // part.
  EXPECT_FALSE(g_pConcList->ExistsSite("Gros"));
}

// ---- floating tools and commands of later windows ---------------------------------------------------

namespace {
// The directory of windows wants a receiver with each entry. This one ignores what it is sent, as
// the test needs just the window.
struct Recepteur : IRecepteurMessages {
  void RecevoirMessage(const std::string&) override {}
};
}  // namespace

TEST(OutilsFenetre, SmileysCommandBringsTheOpenWindowForward) {
  Ouverte o(1);
  ASSERT_TRUE(o.dlg->DemarrageReussi());
  const std::string titre = "Smileys - " + o.dlg->GetTitre();
  // The frame is created hidden, so the first command has something to show. Its title is the one
  // the main window's title leads to, and the directory gets the same text through the callback.
  auto* smileys = new wxFrame(nullptr, wxID_ANY, ToWx(titre));
  Recepteur r;
  const int h = CRepertoireFenetres::Instance().Enregistrer(&r, [titre] { return titre; }, smileys);
  // The count runs over the top-level windows bearing this title. It must stay at 1, which tells a
  // window brought forward from a second one opened beside it.
  auto compter = [&] {
    int n = 0;
    for (wxWindow* w : wxTopLevelWindows)
      if (FromWx(w->GetLabel()) == titre) ++n;
    return n;
  };
  Commande(o.dlg, IDM_SMILEYS);
  EXPECT_TRUE(guitest::WaitFor([&] { return smileys->IsShown(); }));
  smileys->Iconize(true);
  Commande(o.dlg, IDM_SMILEYS);
  EXPECT_EQ(compter(), 1);
  EXPECT_TRUE(smileys->IsShown());
  // The entry is withdrawn before the frame is destroyed, so the directory does not keep a pointer
  // to a dead window or to the local receiver.
  CRepertoireFenetres::Instance().Retirer(h);
  smileys->Destroy();
}

TEST(OutilsFenetre, EveryCommandOfTheToolTablesIsKnown) {
  Ouverte o(1);
  ASSERT_TRUE(o.dlg->DemarrageReussi());
  // Commands of the list's menu are known and open no box here.
  for (int id : {IDM_VOIR_CONCOURS_SITE, IDM_VOIR_A_FAIRE_SITE,
                 IDM_VOIR_DOUBLONS, IDM_CONFIGURER_SITE}) {
    msgtest::Oublier();
    EXPECT_TRUE(o.dlg->ExecuterCommande(id)) << id;
    EXPECT_TRUE(msgtest::MessagesVus().empty()) << id << Messages();
  }
  // The launcher is in place before the site command, which is expected to open one page: the
  // launch is recorded and no browser starts.
  testsupport::RecordingLauncher lanceur;
  EXPECT_TRUE(o.dlg->ExecuterCommande(IDM_SITE_TIRELUNE));
  ASSERT_EQ(lanceur.calls.size(), 1u);
}

TEST(OutilsFenetre, CommentsOfTheShownContestLoadOnAWorker) {
  std::string raison;
  auto service = testsupport::LocalPeer::Start("fake_service.py", {}, 15000, &raison);
  ASSERT_TRUE(service) << raison;
  Ouverte o(1);
  ASSERT_TRUE(o.dlg->DemarrageReussi());
  struct Cas {
    const char* quoi;
    int32_t ident;
    std::string racine;
    const char* message;  // null: the note window opens
  };
  const Cas cas[] = {
      {"comments shown in the note window", 1001, service->Url("/"), nullptr},
      {"empty answer", 1003, service->Url("/"), "Impossible d'acc\xE9" "der aux commentaires sur ce concours !"},
      {"service out of reach", 1001, "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/",
       "Impossible d'acc\xE9" "der aux commentaires sur ce concours !"},
  };
  for (const Cas& c : cas) {
    // The cases work on a copy of the fixture's contest given another number, 1001 or 1003, by
    // which the local service picks its answer.
    CConcours concours = g_pConcList->GetConcoursCle({3, 1});
    concours.m_ident = c.ident;
    g_pConcList->AddConcours(concours, true);
    // The contest is put straight into the detail panel, without selecting a row, because the
    // command concerns the contest shown there.
    o.dlg->Detail()->AfficherDetail(concours);
    g_config.m_urlTL = c.racine;
    msgtest::Oublier();
    if (c.message) msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    std::string titre, texte;
    // The responder is set up in the failing cases too, where Vu must stay false. It copies the
    // title and text before closing the window, since they cannot be read from it afterwards.
    Repondeur<CNoteTLNDlg> note([&](CNoteTLNDlg& d) {
      titre = FromWx(d.GetTitle());
      texte = d.m_strTexte;
      d.EndModal(wxID_CANCEL);
    });
    o.dlg->ExecuterCommande(IDC_COMMENTAIRES_SITE);
    if (c.message) {
      // The command returns before the worker has finished, so both branches wait for the outcome,
      // a message or the note window, before checking it.
      EXPECT_TRUE(guitest::WaitFor([] { return !msgtest::MessagesVus().empty(); }, 10000)) << c.quoi;
      EXPECT_TRUE(Vu(c.message)) << c.quoi << Messages();
      EXPECT_FALSE(note.Vu()) << c.quoi;
    } else {
      ASSERT_TRUE(guitest::WaitFor([&] { return note.Vu(); }, 10000)) << c.quoi;
      EXPECT_EQ(titre, "Tirelune [1001]");
      EXPECT_NE(texte.find("Gagn\xE9 un v\xE9lo"), std::string::npos) << texte;
    }
    // Whatever the outcome, the wait window must be gone by the time the result is shown.
    EXPECT_FALSE(FenetreAttenteAffichee()) << c.quoi;
  }
}

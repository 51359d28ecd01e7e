// The "Général", "Internet" and "Outils" pages without windows: what a page takes from
// the stored options, what it refuses, and what "Valider" writes back.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "app/Config.h"
#include "database/ConcList.h"
#include "options/OptInternetModele.h"
#include "options/OptListeModele.h"
#include "options/OptToolsModele.h"
#include "options/SaisiePassword.h"

namespace {

// ---- "Général" -------------------------------------------------------------------------

struct CasGeneral {
  // Given to SCOPED_TRACE, so that a failure inside the loop names its case.
  const char* quoi;
  int32_t timer, svgincompress;                   // stored
  // State of the two boxes just after construction. There is no stored flag for them: 15 gives a
  // ticked box and 0 an empty one.
  bool timerActifVu, incompressActifVu;           // shown
  std::function<void(COptListeModele&)> saisie;   // what the user changes, if anything
  int32_t timerEcrit, incompressEcrit;            // written back
};

// Zero is the stored form of "off", so the box is derived from the number on loading and the
// number is forced to 0 on writing when the box is off. In "checked and set", 0 and 0 load with
// both boxes off, the user ticks them and enters 1 and 500, and 1 and 500 are written.
TEST(PageGenerale, PeriodicSaveAndHistoryCopiesGoBackAsZeroWhenOff) {
  const auto rien = [](COptListeModele&) {};
  const CasGeneral cas[] = {
      {"both on", 15, 250, true, true, rien, 15, 250},
      {"both off", 0, 0, false, false, rien, 0, 0},
      // Unchecking stores 0 whatever the edit still shows.
      {"unchecked", 15, 250, true, true, [](COptListeModele& m) { m.m_timerActif = m.m_incompressActif = false; }, 0,
       0},
      // Checking with the edit at 0 stores 0: still no periodic save, and not refused.
      {"checked at 0", 0, 0, false, false, [](COptListeModele& m) { m.m_timerActif = m.m_incompressActif = true; },
       0, 0},
      {"checked and set", 0, 0, false, false,
       [](COptListeModele& m) {
         // The ticks are needed along with the numbers: with the boxes left off, Ecrire would
         // write 0 for both.
         m.m_timerActif = m.m_incompressActif = true;
         m.m_timer = 1;
         m.m_svgincompress = 500;
       },
       1, 500},
  };
  for (const CasGeneral& c : cas) {
    SCOPED_TRACE(c.quoi);
    CConfig config;
    // 10 lies within the accepted 3 to 99, so the number of copies cannot be what Verifier refuses
    // below.
    config.m_nbsvg = 10;
    config.m_timer = c.timer;
    config.m_svgincompress = c.svgincompress;
    // Ecrire takes no argument and writes through the pointers given to the constructor, so the
    // base and the options must outlive the page.
    CConcList base;
    COptListeModele page(&base, &config);
    EXPECT_EQ(page.m_timerActif, c.timerActifVu);
    EXPECT_EQ(page.m_incompressActif, c.incompressActifVu);
    EXPECT_EQ(page.m_timer, c.timer);
    c.saisie(page);
    // An empty text means accepted. A 0 passes here even with its box ticked, although the lowest
    // values of the range test are 1 and 100.
    EXPECT_EQ(page.Verifier(), "");
    page.Ecrire();
    EXPECT_EQ(config.m_timer, c.timerEcrit);
    EXPECT_EQ(config.m_svgincompress, c.incompressEcrit);
  }
}

TEST(PageGenerale, OtherOptionsGoBackAsShown) {
  CConfig config;
  config.m_nbsvg = 20;
  config.m_repSvg = "/data/copies/";
  config.m_afficheIP = true;
  config.m_afficheDate = false;
  config.m_alertVersions = true;
  // A page can be built without a base; the password part then has nothing to load from.
  COptListeModele page(nullptr, &config);
  EXPECT_EQ(page.m_nbsvg, 20);
  EXPECT_EQ(page.m_repSvg, "/data/copies/");
  page.m_nbsvg = 3;
  page.m_afficheIP = false;
  page.m_afficheDate = true;
  page.m_alertVersions = false;
  page.Ecrire();  // without a base, only the options
  EXPECT_EQ(config.m_nbsvg, 3);
  // Not edited and already ending with a slash, so it must come back unchanged, without a second
  // slash.
  EXPECT_EQ(config.m_repSvg, "/data/copies/");
  EXPECT_FALSE(config.m_afficheIP);
  EXPECT_TRUE(config.m_afficheDate);
  EXPECT_FALSE(config.m_alertVersions);
}

TEST(PageGenerale, RangesRefusedWithAFrenchMessage) {
  struct Cas {
    // The bounds are tried on both sides: 2 and 3, 99 and 100 for the copies, 99 and 100, 500 and
    // 501 for the history threshold.
    int32_t nbsvg, timer, incompress;
    bool timerActif, incompressActif;
    bool refuse;
  };
  const Cas cas[] = {
      {3, 1, 100, true, true, false},    // lowest values
      {99, 99, 500, true, true, false},  // highest values
      {2, 5, 200, true, true, true},     // too few copies
      {100, 5, 200, true, true, true},   // too many copies
      {10, 100, 200, true, true, true},  // period too long
      {10, 100, 200, false, true, false},  // ... but the periodic save is off
      {10, 5, 99, true, true, true},     // history threshold too small
      {10, 5, 501, true, true, true},    // history threshold too large
      {10, 5, 501, true, false, false},  // ... but history copies are off
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.nbsvg << " " << c.timer << " " << c.incompress);
    // Left at its defaults, because the five fields that the table varies are overwritten in the
    // page below.
    CConfig config;
    COptListeModele page(nullptr, &config);
    page.m_nbsvg = c.nbsvg;
    page.m_timer = c.timer;
    page.m_svgincompress = c.incompress;
    page.m_timerActif = c.timerActif;
    page.m_incompressActif = c.incompressActif;
    // Verifier returns the message itself, so a non-empty text is a refusal. A period of 100
    // exceeds 99 and is refused with its box on; with the box off the same 100 is ignored and the
    // text is empty.
    EXPECT_EQ(!page.Verifier().empty(), c.refuse);
  }
  CConfig config;
  // The 150 comes from the stored options and not from the user: loading does not bring it into
  // range, and Verifier reports it.
  config.m_nbsvg = 150;
  EXPECT_EQ(COptListeModele(nullptr, &config).Verifier(),
            "La valeur de \xAB nb de copies de sauvegarde \xBB doit \xEAtre comprise entre 3 et 99.");
}

// Protection is stored when the box is on and the password is not empty. If either is missing,
// Ecrire clears both the flag and the password: "Secret" with the box turned off leaves 0 and an
// empty password in the base.
TEST(PageGenerale, ProtectionNeedsAPassword) {
  struct Cas {
    const char* quoi;
    int32_t protegeStocke;
    const char* passwordStocke;
    // What the page holds after loading. It differs from the stored pair for an unprotected base,
    // where the leftover "reste" loads as an empty password.
    bool protegeVu;
    const char* passwordVu;
    std::function<void(COptListeModele&)> saisie;
    int32_t protegeEcrit;
    const char* passwordEcrit;
  };
  const Cas cas[] = {
      {"protected, untouched", 1, "Secret", true, "Secret", [](COptListeModele&) {}, 1, "Secret"},
      // A password left in an unprotected base is not taken for the page's.
      {"unprotected", 0, "reste", false, "", [](COptListeModele&) {}, 0, ""},
      // The box on with an empty password stores an unprotected base.
      {"box on, no password", 0, "", false, "", [](COptListeModele& m) { m.m_protege = true; }, 0, ""},
      {"box off", 1, "Secret", true, "Secret", [](COptListeModele& m) { m.m_protege = false; }, 0, ""},
      {"new password", 0, "", false, "",
       [](COptListeModele& m) {
         const std::string nouveau = "N\xE9uf";
         // The new password also turns the box on: the case never sets m_protege, yet the base
         // ends up protected.
         m.PasswordSaisi(&nouveau);
       },
       1, "N\xE9uf"},
      // An empty new password removes the protection.
      {"emptied", 1, "Secret", true, "Secret",
       [](COptListeModele& m) {
         // A pointer to an empty string is an answer, while a null pointer is a cancelled dialog.
         // The two must stay distinct, since the first clears the password and the second keeps
         // it.
         const std::string vide;
         m.PasswordSaisi(&vide);
       },
       0, ""},
      // Cancelling the password dialog leaves the password and sets the box from it.
      {"dialog cancelled", 1, "Secret", true, "Secret",
       [](COptListeModele& m) {
         m.m_protege = false;
         // The box was just turned off, but "Secret" is still there, so the cancelled dialog puts
         // it back on and Ecrire stores 1.
         m.PasswordSaisi(nullptr);
       },
       1, "Secret"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    CConfig config;
    config.m_nbsvg = 10;
    CConcList base;
    base.m_bProtege = c.protegeStocke;
    base.m_password = c.passwordStocke;
    COptListeModele page(&base, &config);
    EXPECT_EQ(page.m_protege, c.protegeVu);
    EXPECT_EQ(page.m_password, c.passwordVu);
    c.saisie(page);
    // Edits stay in the model until Ecrire, so closing the page without validating needs no undo.
    EXPECT_EQ(base.m_password, c.passwordStocke) << "nothing written before Valider";
    page.Ecrire();
    EXPECT_EQ(base.m_bProtege, c.protegeEcrit);
    EXPECT_EQ(base.m_password, c.passwordEcrit);
  }
}

TEST(PageGenerale, AChosenFolderEndsWithASlash) {
  // Chosen folder, then expected stored folder. The accented path is in single-byte text, where
  // \xE9 is one character, and its last byte must not upset the test for a final slash.
  const std::pair<const char*, const char*> cas[] = {
      {"/home/anne/bases", "/home/anne/bases/"},
      {"/home/anne/bases/", "/home/anne/bases/"},
      {"/", "/"},  // the root gets no second slash
      {"/home/\xE9t\xE9", "/home/\xE9t\xE9/"},
  };
  for (const auto& [choisi, attendu] : cas) {
    CConfig config;
    config.m_nbsvg = 10;
    // A value unlike any expected one, so a choice that was ignored would show up as "/avant/".
    config.m_repSvg = "/avant/";
    COptListeModele page(nullptr, &config);
    page.ChoisirDossier(choisi);
    // The folder is read only after this call, so the test does not settle whether ChoisirDossier
    // or Ecrire adds the slash.
    page.Ecrire();
    EXPECT_EQ(config.m_repSvg, attendu);
  }
}

// ---- the new-password dialog's rule ------------------------------------------------------

TEST(SaisiePassword, OldPasswordIgnoresCaseNewOneMustMatchExactly) {
  struct Cas {
    const char* base;
    const char* ancien;
    const char* nouveau;
    const char* confirmation;
    ResultatSaisiePassword attendu;
  };
  using R = ResultatSaisiePassword;
  // The old password is matched whatever its letter case, the confirmation character for
  // character. \xC9t\xE9 and \xE9T\xC9 differ in the case of all three letters and must still
  // match, which a conversion limited to the ASCII letters would miss.
  const Cas cas[] = {
      {"", "", "abc", "abc", R::Valide},                   // no password yet
      {"Secret", "Secret", "abc", "abc", R::Valide},
      {"Secret", "sECRET", "abc", "abc", R::Valide},       // other letter case
      {"\xC9t\xE9", "\xE9T\xC9", "abc", "abc", R::Valide}, // accented letters too
      {"Secret", "Secre", "abc", "abc", R::AncienIncorrect},
      {"Secret", "", "abc", "abc", R::AncienIncorrect},
      {"Secret", "Secret", "abc", "ABC", R::ConfirmationDifferente},
      {"Secret", "Secret", "", "", R::Valide},              // removes the protection
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.base << " / " << c.ancien << " / " << c.confirmation);
    CConcList base;
    // The first character of an empty string is its terminating zero, so the base is marked
    // protected only when the case gives it a password.
    base.m_bProtege = *c.base ? 1 : 0;
    base.m_password = c.base;
    EXPECT_EQ(VerifierSaisiePassword(&base, c.ancien, c.nouveau, c.confirmation), c.attendu);
  }
}

// ---- "Internet" ---------------------------------------------------------------------------

TEST(PageInternet, FtpFolderEndsWithASlash) {
  // A slash is added when the last character is neither a slash nor a backslash: "concours"
  // becomes "concours/". Empty text has no last character to look at and needs its own handling,
  // which gives "/".
  const std::pair<const char*, const char*> cas[] = {
      {"", "/"},  // an empty folder becomes the root
      {"/", "/"},
      {"concours", "concours/"},
      {"/www/concours/", "/www/concours/"},
      {"www\\concours\\", "www\\concours\\"},  // a backslash is kept as an ending
  };
  for (const auto& [saisi, attendu] : cas) {
    CConfig config;
    config.m_freqDaemons = 5;
    config.m_folderFTP = "/avant/";
    COptInternetModele page(nullptr, &config);
    // Loading leaves the stored folder as it is; the ending is looked at again on writing.
    EXPECT_EQ(page.m_folderFTP, "/avant/");
    page.m_folderFTP = saisi;
    page.Ecrire();
    EXPECT_EQ(config.m_folderFTP, attendu);
  }
}

TEST(PageInternet, AccountAndFrequencyGoBackAsShown) {
  CConfig config;
  config.m_freqDaemons = 7;
  config.m_loginFTP = "anne";
  // The ampersand and the blank would be altered by any encoding for an address or a markup file,
  // so they show that the password travels unchanged.
  config.m_pwdFTP = "p&ss word";
  config.m_serverFTP = "ftp.exemple.fr";
  // Already ends with a slash, so the rule of the previous test leaves it alone and it can be
  // compared as stored.
  config.m_folderFTP = "pub/";
  COptInternetModele page(nullptr, &config);
  EXPECT_EQ(page.m_freqDaemons, 7);
  EXPECT_EQ(page.m_pwdFTP, "p&ss word");
  page.m_freqDaemons = 20;
  page.m_serverFTP = "ftp.autre.fr";
  EXPECT_EQ(config.m_serverFTP, "ftp.exemple.fr") << "nothing written before Valider";
  page.Ecrire();
  EXPECT_EQ(config.m_freqDaemons, 20);
  EXPECT_EQ(config.m_loginFTP, "anne");
  EXPECT_EQ(config.m_pwdFTP, "p&ss word");
  EXPECT_EQ(config.m_serverFTP, "ftp.autre.fr");
  EXPECT_EQ(config.m_folderFTP, "pub/");
}

TEST(PageInternet, FrequencyOnlyFrom1To20) {
  // Frequency, then whether it is refused: both bounds, their outer neighbours and a negative
  // value.
  const std::pair<int32_t, bool> cas[] = {{0, true}, {1, false}, {20, false}, {21, true}, {-3, true}};
  for (const auto& [freq, refuse] : cas) {
    CConfig config;
    config.m_freqDaemons = freq;
    // The model is built straight from the stored value, so an out-of-range frequency has to be
    // reported and not quietly corrected on loading.
    EXPECT_EQ(!COptInternetModele(nullptr, &config).Verifier().empty(), refuse) << freq;
  }
}

// ---- "Outils" -----------------------------------------------------------------------------

TEST(PageOutils, BrowserWrittenOnlyOnceThePageShowed) {
  CConfig config;
  // The literal is cut after \xE9 because f and a are hexadecimal digits: without the cut the
  // escape would run on as \xE9fa.
  config.m_browser = {"(par d\xE9" "faut)", "", "firefox", "", "chromium"};
  config.m_defaultBrowser = 2;
  config.m_qbpos = 3;
  config.m_qbontop = true;
  config.m_qfstart = true;
  COptToolsModele page(nullptr, &config);
  // Empty names are left out: slots 0, 2 and 4 become list positions 0, 1 and 2, so a position in
  // this list is not the slot number in m_browser.
  EXPECT_EQ(page.NomsBrowsers(), (std::vector<std::string>{"(par d\xE9" "faut)", "firefox", "chromium"}));
  EXPECT_EQ(page.m_qbpos, 3);
  page.m_qbpos = 5;
  page.m_synchroAtomk = true;
  page.Ecrire();  // the page never showed: the browser stays
  // Only the browser is held back; the options checked next are written even though the page never
  // showed.
  EXPECT_EQ(config.m_defaultBrowser, 2);
  EXPECT_EQ(config.m_qbpos, 5);
  EXPECT_TRUE(config.m_qbontop);
  EXPECT_TRUE(config.m_qfstart);
  EXPECT_TRUE(config.m_synchroAtomk);

  // 0 is a real choice, the first entry, and must be stored. It therefore cannot also mean that
  // the page never showed.
  page.m_defaultBrowser = 0;  // what the shown page's list holds
  page.Ecrire();
  EXPECT_EQ(config.m_defaultBrowser, 0);
}

TEST(PagesOptions, WriteOrderPutsGeneralFirstAndLeavesArchivesOut) {
  const std::vector<PageOptions>& ordre = OrdreEcriturePagesOptions();
  // One less than the number of pages, for the one left out. ASSERT, because front() below needs a
  // list that is not empty.
  ASSERT_EQ(ordre.size(), static_cast<size_t>(kNbPagesOptions - 1));
  EXPECT_EQ(ordre.front(), PageOptions::General);
  // One counter per page value. Together with the size check, this catches a page listed twice in
  // place of a missing one.
  std::vector<int> vues(kNbPagesOptions, 0);
  for (PageOptions p : ordre) ++vues[static_cast<size_t>(p)];
  for (int i = 0; i < kNbPagesOptions; ++i)
    EXPECT_EQ(vues[static_cast<size_t>(i)], i == static_cast<int>(PageOptions::Archives) ? 0 : 1) << i;
}

}  // namespace

// The "Cookies", "Raccourcis" and "Aide-mémoire" pages without windows: what each takes
// from the stored options and what "Valider" writes back.
#include <gtest/gtest.h>

#include <functional>

#include "app/Config.h"
#include "options/FabriquePages.h"
#include "options/OptCookiesModele.h"
#include "options/OptLegendeModele.h"
#include "options/OptRaccourcisModele.h"

// Page models are exercised here as a dialog would use them: a CConfig is filled, a model is built
// on it, its public fields are changed in the user's place, and Ecrire carries the result back to
// the CConfig. The stored options must be in place before the model is built, because its fields
// are read from them at that point. The first test runs this path from a table of callbacks, and
// the next ones look at enabled controls, shortcut keys and the tooltips switch. The last one
// checks how CreerModeleOptionsCookies picks a model from a page value.
TEST(PageCookies, WritesThePathOnlyForTheOutsideProgramAndEraseOnlyWithItsCheck) {
  struct Cas {
    const char* quoi;
    std::function<void(CConfig&)> stocke;
    std::function<void(COptCookiesModele&)> saisie;
    std::function<void(const CConfig&)> attendu;
  };
  // For a case where the user changes nothing: whatever differs afterwards comes from loading and
  // writing alone.
  const auto rien = [](auto&) {};
  const Cas cas[] = {
      {"built-in chosen erases the stored path",
       [](CConfig& c) { c.m_choixAntiCookie = 1, c.m_antiCookies = "/usr/bin/nettoie"; },
       [](COptCookiesModele& m) { m.m_choix = 0; },
       [](const CConfig& c) { EXPECT_EQ(c.m_choixAntiCookie, 0); EXPECT_EQ(c.m_antiCookies, ""); }},
      {"outside program keeps its path",
       [](CConfig& c) { c.m_choixAntiCookie = 1, c.m_antiCookies = "/usr/bin/nettoie"; }, rien,
       [](const CConfig& c) { EXPECT_EQ(c.m_choixAntiCookie, 1); EXPECT_EQ(c.m_antiCookies, "/usr/bin/nettoie"); }},
      // "optimiser" is shown off when "toujours lancer" was off, and then stored off.
      {"smart without always",
       [](CConfig& c) { c.m_tjrslancerAntiCookies = false, c.m_smartAntiCookies = true; }, rien,
       [](const CConfig& c) { EXPECT_FALSE(c.m_smartAntiCookies); }},
      {"smart ticked again",
       [](CConfig& c) { c.m_tjrslancerAntiCookies = false, c.m_smartAntiCookies = true; },
       [](COptCookiesModele& m) { m.m_tjrslancer = m.m_smart = true; },
       [](const CConfig& c) { EXPECT_TRUE(c.m_smartAntiCookies); EXPECT_TRUE(c.m_tjrslancerAntiCookies); }},
      {"erase without its check",
       [](CConfig& c) { c.m_checkCookies = c.m_autoeraseCookies = c.m_checkCookiesFlash = c.m_autoeraseCookiesFlash = true; },
       [](COptCookiesModele& m) { m.m_check = m.m_checkFlash = false; },
       [](const CConfig& c) {
         // The user cleared only the two checks, so the erase options must be dropped by the model
         // itself. Otherwise an erase would stay stored without the check it depends on.
         EXPECT_FALSE(c.m_autoeraseCookies);
         EXPECT_FALSE(c.m_autoeraseCookiesFlash);
         EXPECT_FALSE(c.m_checkCookies);
       }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    CConfig config;
    c.stocke(config);
    // Built after stocke, since later changes to config would not be what the page took in.
    COptCookiesModele m(nullptr, &config);
    c.saisie(m);
    m.Ecrire();
    c.attendu(config);
  }
}

TEST(PageCookies, EnablesTheDependentControlsFromWhatItShows) {
  CConfig config;
  config.m_choixAntiCookie = 0;
  config.m_tjrslancerAntiCookies = false;
  config.m_checkCookies = true;
  config.m_checkCookiesFlash = false;
  COptCookiesModele m(nullptr, &config);
  EXPECT_FALSE(m.CheminActif());
  EXPECT_FALSE(m.SmartActif());
  EXPECT_TRUE(m.AutoeraseActif());
  EXPECT_FALSE(m.AutoeraseFlashActif());
  // Only the model's field changes and config still holds 0, so a true CheminActif shows that the
  // answer follows the page's current state and not the stored option.
  m.m_choix = 1;
  EXPECT_TRUE(m.CheminActif());
  EXPECT_EQ(std::string(COptCookiesModele::FiltresProgramme()), "Executables (*.exe)|*.exe|Tous les fichiers (*.*)|*");
}

TEST(PageRaccourcis, ATickedKeyStoresItsFunctionAndAnUntickedOneMinusOne) {
  CConfig config;
  // The index is the key number minus one: F5 to F8 are slots 4 to 7, shown as ticks 0 to 3. With
  // -1 everywhere first, slot 3 has a known value for the last check.
  config.m_raccourciF.fill(-1);
  config.m_raccourciF[4] = 9;   // F5: "pense-bête"
  config.m_raccourciF[5] = 3;   // F6, unticked below
  config.m_raccourciF[6] = -1;  // F7, ticked below without a choice
  config.m_raccourciF[7] = 42;  // F8: outside the list
  COptRaccourcisModele m(nullptr, &config);
  EXPECT_EQ(COptRaccourcisModele::Fonctions().size(), 10u);
  EXPECT_EQ(COptRaccourcisModele::Fonctions()[9], "pense-b\xEAte");
  // The stored 9, 3 and 42 tick their keys and -1 does not. 42 counts as ticked although the ten
  // functions have indices 0 to 9.
  EXPECT_EQ(m.m_coche, (std::array<bool, 4>{true, true, false, true}));
  m.m_coche[1] = false;
  m.m_coche[2] = true;
  // Has to follow the tick changes and precede Ecrire, because F7 has just been ticked while its
  // stored function was -1.
  m.Normaliser();  // what showing the page or ticking a key does
  m.Ecrire();
  EXPECT_EQ(config.m_raccourciF[4], 9);
  EXPECT_EQ(config.m_raccourciF[5], -1);
  EXPECT_EQ(config.m_raccourciF[6], 0) << "ticked without a choice: bloc-notes";
  EXPECT_EQ(config.m_raccourciF[7], 0) << "outside the list: bloc-notes";
  EXPECT_EQ(config.m_raccourciF[3], -1) << "F4 is not this page's";
}

TEST(PageAideMemoire, WritesTheTooltipsSwitchAndLinksToTheSite) {
  CConfig config;
  config.m_activTips = true;
  // Slot 9 of m_extref is the one AdresseSite reads.
  config.m_extref[9] = "https://rivax.example/";
  COptLegendeModele m(&config);
  EXPECT_TRUE(m.m_activTips);
  EXPECT_EQ(m.AdresseSite(), "https://rivax.example/");
  m.m_activTips = false;
  m.Ecrire();
  EXPECT_FALSE(config.m_activTips);
}

TEST(PagesCookies, TheGroupMakesItsThreePagesAndNoOther) {
  CConfig config;
  for (PageOptions p : {PageOptions::Cookies, PageOptions::Raccourcis, PageOptions::AideMemoire}) {
    auto m = CreerModeleOptionsCookies(p, nullptr, &config);
    // ASSERT rather than EXPECT, so that a null model ends the test before the next line
    // dereferences it.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Page(), p);
  }
  // A page of another group gives a null pointer and not some default model, so a caller has to
  // test the result.
  EXPECT_EQ(CreerModeleOptionsCookies(PageOptions::General, nullptr, &config), nullptr);
}

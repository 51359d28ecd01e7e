// The "Concours", "Conc. spéciaux", "Alertes", "Recherche" and "Adresse IP" pages without
// windows: what each page shows of the stored options, what it refuses, and what
// "Valider" writes back.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "app/Config.h"
#include "options/FabriquePages.h"
#include "options/OptAlertesModele.h"
#include "options/OptGo2UrlModele.h"
#include "options/OptIPModele.h"
#include "options/OptListeModele.h"
#include "options/OptQSModele.h"
#include "options/OptRechModele.h"

namespace {

// ---- "Concours" ------------------------------------------------------------------------

TEST(PageConcours, OptionsGoBackAsShown) {
  CConfig config;
  config.m_recapDroite = true;
  config.m_recapOnTop = false;
  config.m_logoSupport = true;
  config.m_posInterm = true;
  config.m_posIntermDefaut = true;
  config.m_pasAffDebutFutur = true;
  config.m_journPremiersDLP = false;
  config.m_journPremiersF2 = true;
  config.m_recapDecal = true;
  config.m_lockQS = false;
  config.m_viewlogins = true;
  // The page copies the options as it is built, each bool becoming the 0 or 1 of a check box, so
  // the configuration has to be filled before this line. No base is needed here.
  COptGo2UrlModele page(nullptr, &config);
  EXPECT_EQ(page.m_recapDroite, 1);
  EXPECT_EQ(page.m_pasViewLogins, 0) << "the box says the inverse of the option";
  EXPECT_EQ(page.m_posIntermDefaut, 1);
  EXPECT_TRUE(page.PosIntermDefautActif());

  // These edits touch the page alone; the configuration sees them at Ecrire. The boxes left out
  // must come back with their stored value.
  page.m_recapDroite = 0;
  page.m_recapOnTop = 1;
  page.m_journPremiersDLP = 1;
  page.m_lockQS = 1;
  page.m_pasViewLogins = 1;
  // An empty text means that the page has nothing to refuse.
  EXPECT_EQ(page.Verifier(), "");
  page.Ecrire();
  EXPECT_FALSE(config.m_recapDroite);
  EXPECT_TRUE(config.m_recapOnTop);
  EXPECT_TRUE(config.m_logoSupport) << "carried without a control";
  EXPECT_TRUE(config.m_posInterm);
  EXPECT_TRUE(config.m_posIntermDefaut);
  EXPECT_TRUE(config.m_pasAffDebutFutur);
  EXPECT_TRUE(config.m_journPremiersDLP);
  EXPECT_TRUE(config.m_journPremiersF2);
  EXPECT_TRUE(config.m_recapDecal);
  EXPECT_TRUE(config.m_lockQS);
  EXPECT_FALSE(config.m_viewlogins);
}

TEST(PageConcours, DefaultMiddlePositionNeedsThreeSizes) {
  // A row follows one pass through the page: the stored options, the boxes they show, an edit, and
  // the options written back.
  struct Cas {
    const char* quoi;
    bool posInterm, posIntermDefaut;     // stored
    int posIntermVu, posIntermDefautVu;  // shown
    std::function<void(COptGo2UrlModele&)> saisie;
    bool posIntermEcrit, posIntermDefautEcrit;
  };
  // The edit that does nothing, for rows where an untouched page is written back.
  const auto rien = [](COptGo2UrlModele&) {};
  // The default is written only if the three sizes are ticked too. In "three sizes unticked" the
  // page still holds m_posIntermDefaut at 1 when Ecrire runs, and false is stored all the same.
  // Building the page corrects nothing: the correction comes with the writing.
  const Cas cas[] = {
      {"both on", true, true, 1, 1, rien, true, true},
      // A settings file holding the default without the three sizes: shown ticked, stored off.
      {"default without three sizes", false, true, 0, 1, rien, false, false},
      {"three sizes unticked", true, true, 1, 1, [](COptGo2UrlModele& p) { p.m_posInterm = 0; }, false, false},
      {"default ticked", true, false, 1, 0, [](COptGo2UrlModele& p) { p.m_posIntermDefaut = 1; }, true, true},
      {"both ticked", false, false, 0, 0, [](COptGo2UrlModele& p) { p.m_posInterm = p.m_posIntermDefaut = 1; }, true,
       true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    CConfig config;
    config.m_posInterm = c.posInterm;
    config.m_posIntermDefaut = c.posIntermDefaut;
    COptGo2UrlModele page(nullptr, &config);
    // The boxes are checked before the edit, while they still show what was stored.
    EXPECT_EQ(page.m_posInterm, c.posIntermVu);
    EXPECT_EQ(page.m_posIntermDefaut, c.posIntermDefautVu);
    c.saisie(page);
    page.Ecrire();
    EXPECT_EQ(config.m_posInterm, c.posIntermEcrit);
    EXPECT_EQ(config.m_posIntermDefaut, c.posIntermDefautEcrit);
  }
}

// ---- "Conc. spéciaux" --------------------------------------------------------------------

TEST(PageConcoursSpeciaux, SemiAutomaticEntryAndItsWay) {
  // The page splits one stored number into a box and a pair of radios, and Ecrire folds them back
  // into one number.
  struct Cas {
    const char* quoi;
    int32_t stocke;
    int semiAutoVu, radioVu;
    std::function<void(COptQSModele&)> saisie;
    int32_t ecrit;
  };
  const auto rien = [](COptQSModele&) {};
  // The value of m_radioQS when neither way is chosen.
  const int aucun = COptQSModele::kAucunRadio;
  // Any stored value other than 0 ticks the box, and 1 or 2 selects radio 0 or 1. Writing goes the
  // other way: radio plus one when the box is ticked and a radio chosen, otherwise 0. So "ticked,
  // second way" has radio 1 and stores 2, while a stored 3 ticks the box, selects nothing and
  // comes back as 0.
  const Cas cas[] = {
      {"off", 0, 0, aucun, rien, 0},
      {"constant step", 1, 1, 0, rien, 1},
      {"minimum and maximum", 2, 1, 1, rien, 2},
      // Ticked without choosing a way: still off.
      {"ticked without a radio", 0, 0, aucun, [](COptQSModele& p) { p.m_semiAuto = 1; }, 0},
      {"ticked, second way", 0, 0, aucun,
       [](COptQSModele& p) {
         // Both fields are needed: the row above shows that the box alone stores 0.
         p.m_semiAuto = 1;
         p.m_radioQS = 1;
       },
       2},
      {"unticked with a way chosen", 2, 1, 1, [](COptQSModele& p) { p.m_semiAuto = 0; }, 0},
      // A value no radio stands for (settings edited by hand): ticked, no way, stored off.
      {"unknown stored way", 3, 1, aucun, rien, 0},
      {"negative stored way", -1, 1, aucun, rien, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    CConfig config;
    config.m_QSsemiAuto = c.stocke;
    COptQSModele page(nullptr, &config);
    EXPECT_EQ(page.m_semiAuto, c.semiAutoVu);
    EXPECT_EQ(page.m_radioQS, c.radioVu);
    // The radios are enabled by the box alone, even when no way is selected, as with a stored 3.
    EXPECT_EQ(page.RadiosActifs(), c.semiAutoVu != 0);
    c.saisie(page);
    page.Ecrire();
    EXPECT_EQ(config.m_QSsemiAuto, c.ecrit);
  }
}

TEST(PageConcoursSpeciaux, DailyResetIsOffOnOrAskingFirst) {
  // Again one stored number behind two boxes: the reset itself, and the question asked before it.
  struct Cas {
    const char* quoi;
    int32_t stocke;
    int reinitVu, confirmerVu;
    std::function<void(COptQSModele&)> saisie;
    int32_t ecrit;
  };
  const auto rien = [](COptQSModele&) {};
  // A stored 2 ticks both boxes and any other value except 0 ticks the reset alone, so 7 is shown
  // as plain "on" and written back as 1. On writing, an unticked reset gives 0 whatever the other
  // box holds; otherwise the question makes the difference between 2 and 1.
  const Cas cas[] = {
      {"off", 0, 0, 0, rien, 0},
      {"on", 1, 1, 0, rien, 1},
      {"asking first", 2, 1, 1, rien, 2},
      {"ask ticked", 1, 1, 0, [](COptQSModele& p) { p.m_reinitConfirmer = 1; }, 2},
      {"ask unticked", 2, 1, 1, [](COptQSModele& p) { p.m_reinitConfirmer = 0; }, 1},
      // The reset off wins over a ticked "ask first".
      {"reset unticked", 2, 1, 1, [](COptQSModele& p) { p.m_reinit = 0; }, 0},
      {"reset ticked", 0, 0, 0, [](COptQSModele& p) { p.m_reinit = 1; }, 1},
      {"unknown stored value", 7, 1, 0, rien, 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    CConfig config;
    config.m_reinitJournaliers = c.stocke;
    COptQSModele page(nullptr, &config);
    EXPECT_EQ(page.m_reinit, c.reinitVu);
    EXPECT_EQ(page.m_reinitConfirmer, c.confirmerVu);
    // The second box is enabled by the reset, not by its own state.
    EXPECT_EQ(page.ConfirmerActif(), c.reinitVu != 0);
    c.saisie(page);
    page.Ecrire();
    EXPECT_EQ(config.m_reinitJournaliers, c.ecrit);
  }
}

TEST(PageConcoursSpeciaux, DistributionViewAndHelpAddress) {
  CConfig config;
  config.m_visuQS = true;
  // The help address is not an edit of the page: it is copied from entry 10 of m_extref when the
  // page is built.
  config.m_extref[10] = "https://aide.example/qs";
  COptQSModele page(nullptr, &config);
  EXPECT_EQ(page.m_visuQS, 1);
  EXPECT_EQ(page.m_urlAide, "https://aide.example/qs");
  page.m_visuQS = 0;
  page.Ecrire();
  EXPECT_FALSE(config.m_visuQS);
}

// ---- "Alertes" ---------------------------------------------------------------------------

TEST(PageAlertes, OptionsGoBackAsShown) {
  CConfig config;
  config.m_alertDernierJour = true;
  config.m_alertJournaliers = false;
  config.m_alertPenseBete = true;
  config.m_alertBulletinJour = false;
  config.m_alertBulletinWarning = true;
  config.m_warningdernierjour = false;
  // Two different numbers, so that a page mixing up the two edits would be noticed.
  config.m_offsetDLP = 3;
  config.m_secuDLPapprox = 7;
  config.m_DLPdernierjour = true;
  COptAlertesModele page(nullptr, &config);
  EXPECT_EQ(page.m_offsetDLP, 3);
  EXPECT_EQ(page.m_secuDLPapprox, 7);
  EXPECT_EQ(page.m_alertPenseBete, 1);
  page.m_alertDernierJour = 0;
  page.m_alertJournaliers = 1;
  page.m_alertBulletinJour = 1;
  page.m_warningdernierjour = 1;
  page.m_DLPdernierjour = 0;
  // Both new numbers sit on a limit of their range, the upper one for the first and the lower one
  // for the second, and must still be accepted.
  page.m_offsetDLP = 10;
  page.m_secuDLPapprox = 0;
  // Ecrire is meant to follow an accepted check, so the test stops here if the page refuses its
  // values.
  ASSERT_EQ(page.Verifier(), "");
  page.Ecrire();
  EXPECT_FALSE(config.m_alertDernierJour);
  EXPECT_TRUE(config.m_alertJournaliers);
  EXPECT_TRUE(config.m_alertPenseBete);
  EXPECT_TRUE(config.m_alertBulletinJour);
  EXPECT_TRUE(config.m_alertBulletinWarning);
  EXPECT_TRUE(config.m_warningdernierjour);
  EXPECT_FALSE(config.m_DLPdernierjour);
  EXPECT_EQ(config.m_offsetDLP, 10);
  EXPECT_EQ(config.m_secuDLPapprox, 0);
}

TEST(PageAlertes, NumbersOutOfRangeAreRefused) {
  // Accented letters and quotation marks are single bytes written as hexadecimal escapes. Such an
  // escape takes in every hexadecimal digit after it, so a rewording that puts a digit or a letter
  // from a to f right behind one must split the literal.
  const std::string offset =
      "La valeur de \xAB afficher l'ic\xF4ne \"date limite\" \xE0 partir de \xBB doit \xEAtre comprise entre 0 et 10.";
  const std::string secu =
      "La valeur de \xAB prolonger les DLP approximatives \xBB doit \xEAtre comprise entre 0 et 15.";
  struct Cas {
    int32_t offsetDLP, secuDLPapprox;
    std::string message;
  };
  // Both ends of each range are allowed, 0 to 10 and 0 to 15. Verifier returns a single message:
  // with 11 and 16 both wrong, only the one about the extension appears. The last row checks that
  // the extreme integers are refused like any other value out of range.
  const Cas cas[] = {
      {0, 0, ""},
      {10, 15, ""},
      {11, 5, offset},
      {-1, 5, offset},  // an edit holding no number
      {5, 16, secu},
      {5, COptAlertesModele::kPasUnNombre, secu},
      {11, 16, secu},  // the extension is checked first
      {INT32_MAX, INT32_MIN, secu},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.offsetDLP << " " << c.secuDLPapprox);
    CConfig config;
    COptAlertesModele page(nullptr, &config);
    // The numbers go straight into the page, and Verifier judges these and not the stored ones.
    page.m_offsetDLP = c.offsetDLP;
    page.m_secuDLPapprox = c.secuDLPapprox;
    EXPECT_EQ(page.Verifier(), c.message);
  }
  // A settings file edited by hand: the page copies the value and refuses it as it is.
  CConfig config;
  config.m_offsetDLP = 11;
  EXPECT_EQ(COptAlertesModele(nullptr, &config).Verifier(), offset);
}

// ---- "Recherche" -------------------------------------------------------------------------

TEST(PageRecherche, ArchivesByDefaultOnlyWhenStoredAsOne) {
  struct Cas {
    int32_t stocke;
    int vu;
    int32_t ecrit;
  };
  // The box is not a test for "other than 0": a stored 2 or -1 shows it unticked, and writing the
  // untouched page then replaces that value by 0.
  for (const Cas& c : {Cas{0, 0, 0}, Cas{1, 1, 1}, Cas{2, 0, 0}, Cas{-1, 0, 0}}) {
    SCOPED_TRACE(c.stocke);
    CConfig config;
    config.m_rechDefaut = c.stocke;
    COptRechModele page(nullptr, &config);
    EXPECT_EQ(page.m_rechDefaut, c.vu);
    page.Ecrire();
    EXPECT_EQ(config.m_rechDefaut, c.ecrit);
  }
}

TEST(PageRecherche, AutomaticRenameNeedsTheDuplicateCheck) {
  struct Cas {
    bool alertDoublons, chgtAuto;
    bool chgtAutoEcrit;
  };
  // In the second row the rename is stored on without the check it depends on; merely writing the
  // page back turns it off.
  for (const Cas& c : {Cas{true, true, true}, Cas{false, true, false}, Cas{true, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.alertDoublons << c.chgtAuto);
    CConfig config;
    config.m_alertDoublons = c.alertDoublons;
    config.m_chgtAutoSiDoublon = c.chgtAuto;
    COptRechModele page(nullptr, &config);
    // The rename box is enabled by the duplicate check alone, whether or not it is ticked itself.
    EXPECT_EQ(page.ChgtAutoActif(), c.alertDoublons);
    page.Ecrire();
    EXPECT_EQ(config.m_alertDoublons, c.alertDoublons);
    EXPECT_EQ(config.m_chgtAutoSiDoublon, c.chgtAutoEcrit);
  }
}

TEST(PageRecherche, SensitivityIsTwentySixMinusTheSliderPosition) {
  struct Cas {
    const char* quoi;
    int32_t stocke;
    // Wider than the stored value because the subtraction can leave 32 bits: 26 - INT32_MIN is
    // 2147483674, above INT32_MAX.
    int64_t positionVue;
    std::function<void(COptRechModele&)> saisie;
    int32_t ecrit;
  };
  const auto rien = [](COptRechModele&) {};
  // The same subtraction serves both ways. A stored 15 is shown at 26 - 15 = 11; moving the slider
  // to 15 stores 11, and moving it to 1 stores 25. An untouched page gets its value back exactly,
  // as 5 becomes 21 and then 5 again, even at the two ends of the integer range.
  const Cas cas[] = {
      {"middle", 15, 11, rien, 15},
      {"slider fully right", 15, 11, [](COptRechModele& p) { p.m_sensib = 15; }, 11},
      {"slider fully left", 15, 11, [](COptRechModele& p) { p.m_sensib = 1; }, 25},
      // Outside the slider's range: a page never shown writes back what it copied (the
      // window shows it at the slider's end, see the display test).
      {"stored 5, page never shown", 5, 21, rien, 5},
      {"lowest stored value", INT32_MIN, int64_t{26} - INT32_MIN, rien, INT32_MIN},
      {"highest stored value", INT32_MAX, int64_t{26} - INT32_MAX, rien, INT32_MAX},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    CConfig config;
    config.m_doublonSensib = c.stocke;
    COptRechModele page(nullptr, &config);
    EXPECT_EQ(page.m_sensib, c.positionVue);
    c.saisie(page);
    page.Ecrire();
    EXPECT_EQ(config.m_doublonSensib, c.ecrit);
  }
}

TEST(PageRecherche, OtherOptionsGoBackAsShown) {
  CConfig config;
  config.m_rechSsAccent = true;
  config.m_doublonRech = true;
  config.m_doublonAlerte = false;
  config.m_doublonComm = true;
  COptRechModele page(nullptr, &config);
  EXPECT_TRUE(page.DoublonsActifs());
  // Three boxes change and m_doublonRech is left alone, so it must come back as it was stored.
  page.m_rechSsAccent = 0;
  page.m_doublonAlerte = 1;
  page.m_doublonComm = 0;
  page.Ecrire();
  EXPECT_FALSE(config.m_rechSsAccent);
  EXPECT_TRUE(config.m_doublonRech);
  EXPECT_TRUE(config.m_doublonAlerte);
  EXPECT_FALSE(config.m_doublonComm);
}

// ---- "Adresse IP" ------------------------------------------------------------------------

TEST(PageAdresseIP, AlertsStoredOnlyWithTheTitleBarIP) {
  // m_afficheIP belongs to another page; this page only reads it when it writes.
  struct Cas {
    const char* quoi;
    bool afficheIP;                     // as "Général" has just written it
    int alertIP, sitesOnly, sitesSurs;  // shown
    bool alertIPEcrit, sitesOnlyEcrit, sitesSursEcrit;
  };
  // Each option depends on the one before: the alert needs the title bar IP, and the two choices
  // about sites need the alert. In "alert off" both choices are ticked and the title IP is on, yet
  // all three are stored false.
  const Cas cas[] = {
      {"all on", true, 1, 1, 1, true, true, true},       {"title IP off", false, 1, 1, 1, false, false, false},
      {"alert off", true, 0, 1, 1, false, false, false}, {"only watched sites", true, 1, 1, 0, true, true, false},
      {"all off", true, 0, 0, 0, false, false, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    CConfig config;
    // Everything starts on, so a false found at the end was written by Ecrire and not simply left
    // there.
    config.m_alertIP = config.m_alertIPSitesOnly = config.m_alertIPSitesSurs = true;
    COptIPModele page(nullptr, &config);
    EXPECT_EQ(page.m_alertIP, 1);
    page.m_alertIP = c.alertIP;
    page.m_alertIPSitesOnly = c.sitesOnly;
    page.m_alertIPSitesSurs = c.sitesSurs;
    // Set after the page was built and edited: Ecrire has to read the option at that moment and
    // not rely on an earlier copy.
    config.m_afficheIP = c.afficheIP;
    page.Ecrire();
    EXPECT_EQ(config.m_alertIP, c.alertIPEcrit);
    EXPECT_EQ(config.m_alertIPSitesOnly, c.sitesOnlyEcrit);
    EXPECT_EQ(config.m_alertIPSitesSurs, c.sitesSursEcrit);
  }
}

TEST(PageAdresseIP, SeesTheTitleBarIPThatGeneralWritesFirst) {
  for (const bool afficheIP : {true, false}) {
    SCOPED_TRACE(afficheIP);
    CConfig config;
    config.m_nbsvg = 10;
    // The stored option is the opposite of the tick made below, so each pass shows whether the old
    // or the new value was used.
    config.m_afficheIP = !afficheIP;
    config.m_alertIP = config.m_alertIPSitesOnly = true;
    COptListeModele generale(nullptr, &config);
    COptIPModele ip(nullptr, &config);
    // AlerteActivable asks the configuration each time. That is why it ignores the tick in the
    // other page and changes its answer only after the writing below.
    EXPECT_EQ(ip.AlerteActivable(), !afficheIP) << "the stored option, not the page's";
    generale.m_afficheIP = afficheIP;
    EXPECT_EQ(ip.AlerteActivable(), !afficheIP) << "an unvalidated tick does not count";
    // "Valider" writes in the sheet's order.
    for (PageOptions p : OrdreEcriturePagesOptions()) {
      // The order matters. With the title bar IP newly ticked, an IP page written first would
      // still read the stored false and would store its alerts off.
      if (p == PageOptions::General) generale.Ecrire();
      if (p == PageOptions::AdresseIP) ip.Ecrire();
    }
    EXPECT_EQ(config.m_afficheIP, afficheIP);
    EXPECT_EQ(config.m_alertIP, afficheIP);
    EXPECT_EQ(config.m_alertIPSitesOnly, afficheIP);
    EXPECT_EQ(ip.AlerteActivable(), afficheIP) << "as a sheet opened afterwards sees it";
  }
}

// ---- the group's maker -------------------------------------------------------------------

TEST(FabriqueOptionsConcours, MakesItsFivePagesOnly) {
  CConfig config;
  for (int i = 0; i < kNbPagesOptions; ++i) {
    // The loop relies on the page values running from 0 to kNbPagesOptions - 1 without a gap.
    const auto page = static_cast<PageOptions>(i);
    const auto modele = CreerModeleOptionsConcours(page, nullptr, &config);
    // A page that joins or leaves this group has to be changed here as well as in the maker.
    const bool duGroupe = page == PageOptions::Concours || page == PageOptions::ConcoursSpeciaux ||
                          page == PageOptions::Alertes || page == PageOptions::Recherche ||
                          page == PageOptions::AdresseIP;
    ASSERT_EQ(modele != nullptr, duGroupe) << i;
    // For a page outside the group null is the expected answer, already checked above, and there
    // is no model to look at.
    if (!modele) continue;
    EXPECT_EQ(modele->Page(), page);
    // Titles are looked up by the page's number, so that table must follow the order of the
    // enumeration.
    EXPECT_EQ(modele->GetTitre(), TitresPagesOptions()[static_cast<size_t>(i)]);
  }
}

// ---- check boxes of the pages ---------------------------------------------------------------

// A check box of a page and the option it shows as it is.
template <class Page>
struct Case {
  // Shown in the failure messages to name the box.
  const char* nom;
  // Pointers to members let one function check pages of different classes: the box is an int of
  // the page, the option a bool of the configuration. The pair must be a plain copy, since an
  // inverted or dependent box would fail.
  int Page::*cas;
  bool CConfig::*option;
};

// Each option alone set shows its own box alone ticked, and each box alone ticked writes
// its own option alone: a box tied to a neighbour's option fails here.
template <class Page, size_t N>
void ChaqueCaseSonOption(const Case<Page> (&cases)[N]) {
  for (const Case<Page>& c : cases) {
    SCOPED_TRACE(c.nom);
    CConfig config;
    // Every option of the table is cleared first, so no default value can tick a second box.
    for (const Case<Page>& a : cases) config.*a.option = false;
    config.*c.option = true;
    Page lue(nullptr, &config);
    // Rows are recognised by their address, which works because both loops take references into
    // the same array; a copy in either loop would never match.
    for (const Case<Page>& a : cases) EXPECT_EQ(lue.*a.cas, &a == &c ? 1 : 0) << a.nom;

    // Cleared again so that the second page starts with all its boxes unticked. The option found
    // true at the end then comes from the tick and from Ecrire.
    config.*c.option = false;
    Page page(nullptr, &config);
    page.*c.cas = 1;
    page.Ecrire();
    for (const Case<Page>& a : cases) EXPECT_EQ(config.*a.option, &a == &c) << a.nom;
  }
}

TEST(CasesDesPages, EachBoxCarriesItsOwnOption) {
  using A = COptAlertesModele;
  // A new box that copies its option unchanged gets a row here; the size of the table is deduced
  // by the template.
  const Case<A> alertes[] = {
      {"alertDernierJour", &A::m_alertDernierJour, &CConfig::m_alertDernierJour},
      {"alertJournaliers", &A::m_alertJournaliers, &CConfig::m_alertJournaliers},
      {"alertPenseBete", &A::m_alertPenseBete, &CConfig::m_alertPenseBete},
      {"alertBulletinJour", &A::m_alertBulletinJour, &CConfig::m_alertBulletinJour},
      {"alertBulletinWarning", &A::m_alertBulletinWarning, &CConfig::m_alertBulletinWarning},
      {"warningdernierjour", &A::m_warningdernierjour, &CConfig::m_warningdernierjour},
      {"DLPdernierjour", &A::m_DLPdernierjour, &CConfig::m_DLPdernierjour},
  };
  ChaqueCaseSonOption(alertes);

  // The middle position by default and the logins' box are not plain copies: tested above.
  using G = COptGo2UrlModele;
  const Case<G> concours[] = {
      {"recapDroite", &G::m_recapDroite, &CConfig::m_recapDroite},
      {"recapOnTop", &G::m_recapOnTop, &CConfig::m_recapOnTop},
      {"logoSupport", &G::m_logoSupport, &CConfig::m_logoSupport},
      {"posInterm", &G::m_posInterm, &CConfig::m_posInterm},
      {"pasAffDebutFutur", &G::m_pasAffDebutFutur, &CConfig::m_pasAffDebutFutur},
      {"journPremiersDLP", &G::m_journPremiersDLP, &CConfig::m_journPremiersDLP},
      {"journPremiersF2", &G::m_journPremiersF2, &CConfig::m_journPremiersF2},
      {"recapDecal", &G::m_recapDecal, &CConfig::m_recapDecal},
      {"lockQS", &G::m_lockQS, &CConfig::m_lockQS},
  };
  ChaqueCaseSonOption(concours);

  using R = COptRechModele;
  // The archives box, the automatic rename and the slider are left out because they are not plain
  // copies: each has its own test above.
  const Case<R> recherche[] = {
      {"rechSsAccent", &R::m_rechSsAccent, &CConfig::m_rechSsAccent},
      {"alertDoublons", &R::m_alertDoublons, &CConfig::m_alertDoublons},
      {"doublonRech", &R::m_doublonRech, &CConfig::m_doublonRech},
      {"doublonAlerte", &R::m_doublonAlerte, &CConfig::m_doublonAlerte},
      {"doublonComm", &R::m_doublonComm, &CConfig::m_doublonComm},
  };
  ChaqueCaseSonOption(recherche);
}

}  // namespace

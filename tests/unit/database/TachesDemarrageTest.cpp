// The daily reset of daily contests and the daily alert check, on an injected clock. "Now"
// is a local time of the zone the test runs in; a contest's end is written as the day the
// list shows it (its UTC date), so every expected value holds in every zone.
#include <gtest/gtest.h>

#include <ctime>

#include "app/Config.h"
#include "database/ConcList.h"
#include "platform/Jours.h"
#include "database/ReinitJournaliers.h"
#include "database/VerifAlertes.h"
#include "fakes/DemandesUtilisateurFake.h"
#include "support/TempDir.h"
#include "support/Dates.h"

using testsupport::DemandesUtilisateurFake;

namespace {

using testsupport::Local;
using testsupport::Utc;

// Seconds in one day, the unit in which contest dates are counted here.
constexpr int64_t J = 86400;

// Builds a contest under the key {16, ident}, started 30 days before its end. The states go
// straight into the map, so the count of marked logins has to be recomputed before the contest is
// handed over.
CConcours Conc(int32_t ident, int32_t flags, int64_t fin, std::map<int32_t, int32_t> etats = {}) {
  CConcours c;
  c.m_source = 16;
  c.m_ident = ident;
  c.m_flags = flags;
  c.m_debut = fin - 30 * J;
  c.m_fin = fin;
  c.m_etatsLogins = std::move(etats);
  c.RecompterLoginsMarques();
  return c;
}

// Each call to Reinit or Alerte makes a new checker, so whatever one run passes on to the next
// goes through config_, base_ or demandes_. That lets a test replay several starts of the program
// by calling them in turn with different times.
class Demarrage : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = CConfig();
    config_.m_dateDerniereUtilisation = rivax::MinuitLocal(Local(2026, 3, 9, 12));
    // A date long past, so the next-alert date holds nothing back unless a test moves it.
    config_.m_dateProchaineAlerte = Local(2003, 1, 1);
    config_.m_alertJournaliers = true;
    config_.m_alertPenseBete = true;
    config_.m_alertBulletinJour = false;
    config_.m_offsetDLP = 3;
    // Only logins 1, 2 and 3 exist. Login 9, used in some contests below, is left unknown on
    // purpose.
    for (int32_t id : {1, 2, 3}) {
      CDonneesLogin l;
      l.m_id = id;
      ASSERT_TRUE(base_.AddLogin(l));
    }
  }
  int32_t Reinit(int64_t maintenant) { return CReinitJournaliers(base_, config_, demandes_).ReinitJournaliers(maintenant); }
  bool Alerte(int64_t maintenant) { return CVerifAlertes(base_, config_, demandes_).VerifAlertes(maintenant); }
  std::map<int32_t, int32_t> Etats(int32_t ident) { return base_.GetConcoursCle({16, ident}).m_etatsLogins; }

  CConfig config_;
  CConcList base_;
  DemandesUtilisateurFake demandes_;
  const int64_t lendemain_ = Local(2026, 3, 10, 0, 10);  // ten minutes into the next local day
};

TEST_F(Demarrage, ResetFreesPlayedAndIgnoredStatesOfDailyContestsOnly) {
  config_.m_reinitJournaliers = 1;
  const int64_t fin = Utc(2026, 4, 1);
  // Login 1 (state 5) and login 2 (state -2) go back to -1. State -3 stays, and so does login 9's
  // state 4, since the base has no such login.
  base_.AddConcours(Conc(1, CONC_JOURNALIER, fin, {{1, 5}, {2, -2}, {3, -3}, {9, 4}}), false);
  base_.AddConcours(Conc(2, CONC_JOURNALIER | CONC_FAIT, fin, {{1, 0}}), false);
  base_.AddConcours(Conc(3, CONC_JOURNALIER | CONC_IGNORE, fin, {{1, 0}}), false);
  base_.AddConcours(Conc(4, 0, fin, {{1, 0}}), false);
  base_.AddConcours(Conc(5, CONC_JOURNALIER, Utc(2026, 1, 1), {{2, 7}}), false);  // ended: still reset
  base_.AddConcours(Conc(6, CONC_JOURNALIER, fin, {{1, -1}, {2, -3}, {9, 3}}), false);  // nothing to free

  // The result counts contests, not states: contest 1 frees two states but counts once, and
  // contest 5 adds the second.
  EXPECT_EQ(Reinit(lendemain_), 2);
  EXPECT_EQ(Etats(1), (std::map<int32_t, int32_t>{{1, -1}, {2, -1}, {3, -3}, {9, 4}}));
  EXPECT_EQ(base_.GetConcoursCle({16, 1}).m_nbLoginsMarques, 2);
  EXPECT_EQ(Etats(2), (std::map<int32_t, int32_t>{{1, 0}}));
  EXPECT_EQ(Etats(3), (std::map<int32_t, int32_t>{{1, 0}}));
  EXPECT_EQ(Etats(4), (std::map<int32_t, int32_t>{{1, 0}}));
  EXPECT_EQ(Etats(5), (std::map<int32_t, int32_t>{{2, -1}}));
  EXPECT_EQ(Etats(6), (std::map<int32_t, int32_t>{{1, -1}, {2, -3}, {9, 3}}));
  EXPECT_EQ(demandes_.appels, (std::vector<std::string>{"QuitterTriIntelligent", "RemplirListe"}));
  // The day is recorded as its local midnight, not as the 00:10 of the run.
  EXPECT_EQ(config_.m_dateDerniereUtilisation, Local(2026, 3, 10));
  EXPECT_EQ(demandes_.nbApercus, 0);
}

TEST_F(Demarrage, ResetRunsOnceAtTheFirstStartOfALocalDay) {
  config_.m_reinitJournaliers = 1;
  config_.m_alertBulletinJour = true;
  base_.AddConcours(Conc(1, CONC_JOURNALIER, Utc(2026, 4, 1), {{1, 5}}), false);
  // 23:30 on the 9th in Paris is already the 10th in UTC, but not a new local day.
  EXPECT_EQ(Reinit(Local(2026, 3, 9, 23, 30)), 0);
  EXPECT_EQ(Etats(1).at(1), 5);
  EXPECT_EQ(demandes_.nbBulletins, 0);
  EXPECT_TRUE(demandes_.appels.empty());

  EXPECT_EQ(Reinit(lendemain_), 1);
  EXPECT_EQ(demandes_.nbBulletins, 1) << "the bulletin opens before the reset";
  EXPECT_EQ(demandes_.appels.front(), "BulletinDuJour");

  // A contest with a state still to free: the 0 that follows can then only come from the day
  // already being recorded, not from a lack of work.
  base_.AddConcours(Conc(2, CONC_JOURNALIER, Utc(2026, 4, 1), {{1, 5}}), false);
  EXPECT_EQ(Reinit(lendemain_ + 3600), 0) << "second start of the day";
  EXPECT_EQ(demandes_.nbBulletins, 1);
}

// The log of a start that is not the first of the day holds the reset's two lines only, and
// a quiet alert check its first line only.
TEST_F(Demarrage, QuietRunsLogTheirBoundsOnly) {
  testsupport::TempDir dossier;
  config_.m_debug = 13;
  config_.m_cheminLog = dossier.File("LOGRIVAX1_1.TXT");
  ASSERT_TRUE(testsupport::WriteFile(config_.m_cheminLog, ""));  // made by the log's start
  config_.m_reinitJournaliers = 1;
  // The reset's day is already recorded and the next alert is due only tomorrow, so both runs at
  // 00:10 on the 10th have nothing to do.
  config_.m_dateDerniereUtilisation = Local(2026, 3, 10);
  config_.m_dateProchaineAlerte = Local(2026, 3, 11);
  base_.AddConcours(Conc(1, CONC_JOURNALIER, Utc(2026, 4, 1), {{1, 5}}), false);
  Alerte(lendemain_);
  Reinit(lendemain_);
  std::vector<std::string> lignes;
  std::string texte = testsupport::ReadFile(config_.m_cheminLog);
  // Cuts the log at each line feed; a last piece without one would be dropped. What precedes the
  // first run of three blanks is removed, so the comparison does not depend on how a line begins.
  for (size_t debut = 0, fin; (fin = texte.find('\n', debut)) != std::string::npos; debut = fin + 1) {
    std::string ligne = texte.substr(debut, fin - debut);
    while (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    const size_t blancs = ligne.find("   ");
    lignes.push_back(blancs == std::string::npos ? ligne : ligne.substr(blancs + 3));
  }
  // The alert check's line comes first because it was run first. The literals are split after \xE9
  // where a "b" follows, as that letter is a hexadecimal digit and would be read as part of the
  // escape.
  EXPECT_EQ(lignes, (std::vector<std::string>{"d\xE9" "but v\xE9rif alertes", "d\xE9" "but r\xE9init journaliers",
                                               "fin r\xE9init journaliers"}));
}

TEST_F(Demarrage, OptionOffStillRecordsTheDay) {
  // With the reset off, the bulletin stays closed even though its own option is on.
  config_.m_reinitJournaliers = 0;
  config_.m_alertBulletinJour = true;
  base_.AddConcours(Conc(1, CONC_JOURNALIER, Utc(2026, 4, 1), {{1, 5}}), false);
  EXPECT_EQ(Reinit(lendemain_), 0);
  EXPECT_EQ(demandes_.nbBulletins, 0);
  EXPECT_EQ(config_.m_dateDerniereUtilisation, Local(2026, 3, 10));
  config_.m_reinitJournaliers = 1;
  EXPECT_EQ(Reinit(lendemain_ + 7200), 0) << "switched on later the same day: nothing before tomorrow";
  EXPECT_EQ(Etats(1).at(1), 5);
}

TEST_F(Demarrage, PreviewChoosesWhatIsResetAndCancelResetsNothing) {
  config_.m_reinitJournaliers = 2;
  const int64_t fin = Utc(2026, 4, 1);
  base_.AddConcours(Conc(1, CONC_JOURNALIER, fin, {{1, 5}}), false);
  base_.AddConcours(Conc(2, CONC_JOURNALIER | CONC_SPECIAL, fin, {{2, 1}}), false);
  base_.AddConcours(Conc(3, CONC_JOURNALIER, fin, {{1, -3}}), false);
  std::vector<CCleConcours> montres;
  // The preview gets a list of the contests about to be reset, and what it removes from that list
  // is spared. Contest 3 is not in it, as its only state, -3, is never freed.
  demandes_.apercu = [&](CConcList& journaliers) {
    for (int32_t i = 0; i < journaliers.GetNbConcours(); ++i) montres.push_back(journaliers.GetCle(i));
    journaliers.DeleteConcours({16, 2});  // left out by the user
    return true;
  };
  EXPECT_EQ(Reinit(lendemain_), 1);
  EXPECT_EQ(montres, (std::vector<CCleConcours>{{16, 1}, {16, 2}}));
  EXPECT_EQ(Etats(1).at(1), -1);
  // Contest 2 keeps its state 1, and it is still in the base: the deletion touched the preview's
  // list only.
  EXPECT_EQ(Etats(2).at(2), 1);

  // Cancelled: nothing reset, the day recorded all the same.
  base_.UpdateConcours(Conc(1, CONC_JOURNALIER, fin, {{1, 5}}));
  // The first run recorded the 10th. Without this step back to the 9th, the second run would stop
  // at the day check and never reach the preview.
  config_.m_dateDerniereUtilisation = Local(2026, 3, 9);
  demandes_.apercu = [](CConcList&) { return false; };
  demandes_.appels.clear();
  EXPECT_EQ(Reinit(lendemain_), 0);
  EXPECT_EQ(Etats(1).at(1), 5);
  EXPECT_TRUE(demandes_.appels.empty()) << "no refill after a cancel";
  EXPECT_EQ(config_.m_dateDerniereUtilisation, Local(2026, 3, 10));
}

TEST_F(Demarrage, PreviewIsSkippedWhenNothingIsToReset) {
  config_.m_reinitJournaliers = 2;
  base_.AddConcours(Conc(1, CONC_JOURNALIER, Utc(2026, 4, 1), {{1, -1}}), false);
  EXPECT_EQ(Reinit(lendemain_), 0);
  EXPECT_EQ(demandes_.nbApercus, 0);
  // The list is refilled even though nothing was reset, unlike after a cancelled preview.
  EXPECT_EQ(demandes_.appels, (std::vector<std::string>{"QuitterTriIntelligent", "RemplirListe"}));
}

// With an offset of 3 days and "now" on 10 March, a contest ending on the 13th raises the alert
// and one ending on the 14th does not.
TEST_F(Demarrage, AlertTable) {
  const int64_t maintenant = Local(2026, 3, 10, 9);
  struct Cas {
    const char* quoi;
    bool warning, dernierJour, journaliers;
    CConcours c;
    bool alerte;
  } cas[] = {
      {"contests are not looked at without the warning option", false, true, true,
       Conc(1, CONC_JOURNALIER, Utc(2026, 4, 1)), false},
      {"a daily contest to play", true, false, true, Conc(1, CONC_JOURNALIER, Utc(2026, 4, 1)), true},
      {"an ended daily contest is not to play", true, true, true, Conc(1, CONC_JOURNALIER, Utc(2026, 3, 1)), false},
      {"a daily contest never ends soon", true, true, false, Conc(1, CONC_JOURNALIER, Utc(2026, 3, 11)), false},
      {"ended yesterday counts as ending soon", true, true, false, Conc(1, 0, Utc(2026, 3, 9, 12)), true},
      {"ends in three days", true, true, false, Conc(1, 0, Utc(2026, 3, 13, 12)), true},
      {"ends in four days", true, true, false, Conc(1, 0, Utc(2026, 3, 14, 12)), false},
      {"ending soon needs its option", true, false, true, Conc(1, 0, Utc(2026, 3, 11)), false},
      {"done never counts", true, true, true, Conc(1, CONC_FAIT, Utc(2026, 3, 11)), false},
      {"ignored never counts", true, true, true, Conc(1, CONC_IGNORE | CONC_JOURNALIER, Utc(2026, 4, 1)), false},
  };
  for (const auto& c : cas) {
    // A new list and a new fake for each case, so that the bulletin count starts from zero and no
    // earlier contest weighs on the result. The options live in the shared config_, so all three
    // are set again each time.
    CConcList base;
    base.AddConcours(c.c, false);
    config_.m_alertBulletinWarning = c.warning;
    config_.m_alertDernierJour = c.dernierJour;
    config_.m_alertJournaliers = c.journaliers;
    DemandesUtilisateurFake d;
    EXPECT_EQ(CVerifAlertes(base, config_, d).VerifAlertes(maintenant), c.alerte) << c.quoi;
    EXPECT_EQ(d.nbBulletins, c.alerte ? 1 : 0) << c.quoi;
  }
}

TEST_F(Demarrage, ADayNoteForTodayAndTheNextAlertDate) {
  const int64_t maintenant = Local(2026, 3, 10, 9);
  const int64_t aujourdhui = Local(2026, 3, 10);
  EXPECT_FALSE(Alerte(maintenant));
  // The note is filed under the local midnight of its day, while the check runs at 09:00.
  base_.AddPenseBete(aujourdhui, "anniversaire");
  EXPECT_TRUE(Alerte(maintenant));
  config_.m_alertPenseBete = false;
  EXPECT_FALSE(Alerte(maintenant));
  config_.m_alertPenseBete = true;

  config_.m_dateProchaineAlerte = Local(2026, 3, 11);  // "not again today"
  EXPECT_FALSE(Alerte(maintenant));
  EXPECT_FALSE(Alerte(Local(2026, 3, 10, 23, 59)));
  // A next-alert date equal to today's midnight no longer blocks: the check runs again the same
  // day.
  config_.m_dateProchaineAlerte = aujourdhui;  // closed without the box ticked
  EXPECT_TRUE(Alerte(maintenant));
  // One bulletin for each of the two checks that returned true; the refused ones opened none.
  EXPECT_EQ(demandes_.nbBulletins, 2);
}

}  // namespace

// The daily bulletin's plain text and styled runs, on an injected clock: ten in the morning of
// the zone the test runs in, the contests' ends written as the days the list shows.
#include <gtest/gtest.h>

#include "database/ConcList.h"
#include "support/Dates.h"
#include "tools/BulletinJour.h"

namespace {

using testsupport::Local;
using testsupport::Utc;

// Sunday 12 November 2023, 10:00 local.
const int64_t kMaintenant = Local(2023, 11, 12, 10);

// Every contest gets the same source, hence the same name after its site in the expected lines;
// the ident is the number in brackets. The start is set 30 days before the end, so at kMaintenant
// all the contests below have begun.
CConcours Conc(int32_t ident, const char* site, int32_t flags, int64_t fin) {
  CConcours c;
  c.m_source = 16;
  c.m_ident = ident;
  c.m_site = site;
  c.m_flags = flags;
  c.m_debut = fin - 30 * 86400;
  c.m_fin = fin;
  return c;
}

// Six contests placed around kMaintenant. Contests 5 and 6 end today as 1 does, and 6 is daily as
// 4 is, so their flags alone can keep them out of the expected texts.
class Bulletin : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(base_.AddConcours(Conc(1, "fin{aujourd'hui}\\", 0, Utc(2023, 11, 12, 18)), false));
    ASSERT_TRUE(base_.AddConcours(Conc(2, "fini", 0, Utc(2023, 11, 11, 18)), false));
    ASSERT_TRUE(base_.AddConcours(Conc(3, "dans2jours", 0, Utc(2023, 11, 14, 18)), false));
    ASSERT_TRUE(base_.AddConcours(Conc(4, "quotidien", CONC_JOURNALIER, Utc(2023, 12, 30)), false));
    ASSERT_TRUE(base_.AddConcours(Conc(5, "fait", CONC_FAIT, Utc(2023, 11, 12, 18)), false));
    ASSERT_TRUE(base_.AddConcours(Conc(6, "ignore", CONC_IGNORE | CONC_JOURNALIER, Utc(2023, 11, 12, 18)), false));
  }
  CConcList base_;
};

// Joins the runs into the text as shown, dropping the styles, to compare the wording across run
// boundaries.
std::string Vu(const BulletinJour& b) {
  std::string s;
  for (const BulletinRun& r : b.runs) s += r.texte;
  return s;
}

TEST_F(Bulletin, TexteSelonLesOptions) {
  base_.AddPenseBete(Local(2023, 11, 12), "note {du} jour\r\nsuite");
  struct Cas {
    const char* nom;
    BulletinOptions options;
    std::string texte;
  };
  // A section ends with its own line break and two more part it from the next, in a fixed order:
  // ends, daily contests, note.
  const std::string fin0 = "Ces concours se terminent :\r\n\r\n* fin{aujourd'hui}\\   Tirelune [1]\r\n";
  // Two days ahead of the 12th reaches contest 3 on the 14th, but not contest 4 on 30 December.
  const std::string fin2 = fin0 + "* dans2jours   Tirelune [3]\r\n";
  const std::string journ = "Ces concours sont journaliers :\r\n\r\n* quotidien   Tirelune [4]\r\n";
  const std::string note = "dimanche 12.11.2023 :\r\n\r\nnote {du} jour\r\nsuite";
  const Cas cas[] = {
      // Ending today counts with 0 days ahead; the contest ended yesterday never shows.
      {"fin, 0 jour", {true, false, false, 0}, fin0},
      {"fin, 2 jours", {true, false, false, 2}, fin2},
      {"journaliers seuls", {false, true, false, 0}, journ},
      {"note seule", {false, false, true, 0}, note},
      {"tout", {true, true, true, 0}, fin0 + "\r\n\r\n" + journ + "\r\n\r\n" + note},
      // Each section keeps its own days ahead when both are asked.
      {"fin, 2 jours, et journaliers", {true, true, false, 2}, fin2 + "\r\n\r\n" + journ},
      {"rien", {false, false, false, 0}, "\r\n(aucun \xE9v\xE9nement aujourd'hui)\r\n"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(ConstruireBulletin(base_, c.options, kMaintenant).texte, c.texte);
  }
}

TEST_F(Bulletin, RunsStylesEtTextesTelsQueSaisis) {
  base_.AddPenseBete(Local(2023, 11, 12), "a\\b {c}");
  const BulletinJour b = ConstruireBulletin(base_, {true, false, true, 0}, kMaintenant);
  // Runs break lines with "\n" where the text has "\r\n", and neighbouring pieces of one style
  // form a single run. Only one break follows the date here, against two in the text. Braces and
  // backslashes come out as typed, with no escaping.
  const std::vector<BulletinRun> attendu = {
      {"Ces concours se terminent", true, true, false},
      {" :\n\n* ", false, false, false},
      {"fin{aujourd'hui}\\", true, false, false},
      {"   Tirelune [1]\n\n\n", false, false, false},
      {"dimanche 12.11.2023 :", true, false, false},
      {"\na\\b {c}", false, false, false},
  };
  EXPECT_EQ(b.runs, attendu);
}

// A daily section that was asked for stays when it has no contest, with a message in place of its
// lines.
TEST_F(Bulletin, AucunConcoursEnItaliquePuisLaNote) {
  CConcList vide;
  vide.AddPenseBete(Local(2023, 11, 12), "courses");
  const BulletinJour b = ConstruireBulletin(vide, {false, true, true, 0}, kMaintenant);
  EXPECT_EQ(b.texte,
            "Ces concours sont journaliers :\r\n\r\n(aucun concours)\r\n\r\n\r\ndimanche 12.11.2023 :\r\n\r\ncourses");
  ASSERT_GE(b.runs.size(), 3u);
  // Runs 0 and 1 are the heading and the plain " :" with its breaks, so the message is run 2; its
  // last flag is the italic one.
  EXPECT_EQ(b.runs[2], (BulletinRun{"(aucun concours)", false, false, true}));
  EXPECT_EQ(Vu(b), "Ces concours sont journaliers :\n\n(aucun concours)\n\n\ndimanche 12.11.2023 :\ncourses");
}

TEST_F(Bulletin, RienDuToutEnItalique) {
  CConcList vide;
  // A note option with no note for today leaves the bulletin empty.
  const BulletinJour b = ConstruireBulletin(vide, {false, false, true, 0}, kMaintenant);
  EXPECT_EQ(b.texte, "\r\n(aucun \xE9v\xE9nement aujourd'hui)\r\n");
  ASSERT_FALSE(b.runs.empty());
  // The message is the very first run: the line break that opens the text has no run before it.
  EXPECT_EQ(b.runs[0], (BulletinRun{"(aucun \xE9v\xE9nement aujourd'hui)", false, false, true}));
}

// The dates are all Sundays, with day and month padded to two digits. Where clocks change, the
// last two days have 23 and 25 hours, so counting in steps of 86400 seconds could land on a
// neighbouring day.
TEST(TitreJour, NomEtDate) {
  EXPECT_EQ(TitreJourBulletin(rivax::Jour::Date(1972, 11, 12)), "dimanche 12.11.1972 :");
  EXPECT_EQ(TitreJourBulletin(rivax::Jour::Date(2024, 3, 31)), "dimanche 31.03.2024 :");  // summer time starts
  EXPECT_EQ(TitreJourBulletin(rivax::Jour::Date(2023, 10, 29)), "dimanche 29.10.2023 :");  // and ends
}

}  // namespace

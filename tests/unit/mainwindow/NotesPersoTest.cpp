// The personal site notes file: the base's text read back (round trips) and hostile files.
#include <gtest/gtest.h>

#include "database/ConcList.h"
#include "mainwindow/NotesPerso.h"

namespace {

// ASSERT_TRUE in a void helper only leaves the helper, so a failed SetSite marks the test as
// failed but the caller goes on.
void Noter(CConcList& base, const std::string& nom, const std::string& notes) {
  CDonneesSite s(nom);
  s.m_notes = notes;
  ASSERT_TRUE(base.SetSite(s));
}

// The three notes differ on purpose: a line break inside a note, a cp1252 accent on one line, and
// both in the last block, where the end of the text is close.
CConcList BaseNotee() {
  CConcList base;
  Noter(base, "Amazon", "code promo\r\nligne 2");
  Noter(base, "Bingo Jeux", "r\xE9" "ponse : 42");
  Noter(base, "Zeste", "derni\xE8re ligne\r\nfin");
  return base;
}

}  // namespace

TEST(NotesPerso, ReadingTheWrittenFileIntoTheSameBaseKeepsNone) {
  CConcList base = BaseNotee();
  const std::string texte = PreparerTexteNotesPerso(base.GetNotesSites());
  const ResultatNotesPerso r = ImporterNotesPerso(base, texte);
  EXPECT_EQ(r.trouvees, 3);
  // Every block is found, but the base already holds the same notes, so none counts as kept.
  EXPECT_EQ(r.conservees, 0);
  EXPECT_EQ(base.GetSite("Amazon").m_notes, "code promo\r\nligne 2");
}

TEST(NotesPerso, ReadingIntoABaseWithoutNotesRestoresEveryNoteWithItsLineBreaks) {
  const CConcList source = BaseNotee();
  CConcList base;
  // Amazon exists with an empty note while the other two sites are unknown, so the import must
  // both fill a site and create some.
  Noter(base, "Amazon", "");
  const ResultatNotesPerso r = ImporterNotesPerso(base, PreparerTexteNotesPerso(source.GetNotesSites()));
  EXPECT_EQ(r.trouvees, 3);
  EXPECT_EQ(r.conservees, 3);
  EXPECT_EQ(base.GetSite("Amazon").m_notes, "code promo\r\nligne 2");
  EXPECT_EQ(base.GetSite("Bingo Jeux").m_notes, "r\xE9" "ponse : 42");
  // The last block too, and the unknown sites were created.
  EXPECT_TRUE(base.ExistsSite("Zeste"));
  EXPECT_EQ(base.GetSite("Zeste").m_notes, "derni\xE8re ligne\r\nfin");
  // Comparing the whole written text also covers the order of the blocks and their layout, which
  // the checks on single notes would miss.
  EXPECT_EQ(base.GetNotesSites(), source.GetNotesSites());
}

TEST(NotesPerso, NameOverTwoLinesBecomesOneName) {
  CConcList base;
  // The line break with its indent and the double blank each shrink to one blank. The text already
  // has bare LF, so it goes in without the preparing step.
  const ResultatNotesPerso r = ImporterNotesPerso(base, "\xA4 Grand\n   Jeu  Noel\n----\nnotes\n\n");
  EXPECT_EQ(r.trouvees, 1);
  ASSERT_TRUE(base.ExistsSite("Grand Jeu Noel"));
  EXPECT_EQ(base.GetSite("Grand Jeu Noel").m_nom, "Grand Jeu Noel");
  EXPECT_EQ(base.GetSite("Grand Jeu Noel").m_notes, "notes");
}

// Files a user may give: each row says what it guards.
TEST(NotesPerso, HostileFiles) {
  struct Cas {
    const char* quoi;
    std::string octets;
    // The first number counts the blocks recognised, the second those stored; the row with an
    // empty name gives 1 and 0.
    int32_t trouvees, conservees;
    const char* site;   // checked when not null
    const char* notes;
  };
  const Cas cas[] = {
      {"LF only (a Linux editor)", "\xA4 Alpha\n----\nun\ndeux\n\n\xA4 Beta\n----\ntrois\n\n", 2, 2, "Alpha",
       "un\r\ndeux"},
      {"CR LF folded before parsing", "\xA4 Alpha\r\n----\r\nun\r\ndeux\r\n\r\n", 1, 1, "Alpha", "un\r\ndeux"},
      {"UTF-8 file turned into cp1252", "\xC2\xA4 Caf\xC3\xA9\n----\nd\xC3\xA9j\xC3\xA0 vu\n\n", 1, 1,
       "Caf\xE9", "d\xE9j\xE0 vu"},
      {"cp1252 file kept as it is", "\xA4 Caf\xE9\n----\nd\xE9j\xE0\n\n", 1, 1, "Caf\xE9", "d\xE9j\xE0"},
      // Reading past the text was a crash.
      {"block cut short after the dashes", "\xA4 Alpha\n----", 1, 1, "Alpha", ""},
      {"block cut after the dashes' line end", "\xA4 Alpha\n----\n", 1, 1, "Alpha", ""},
      {"next block within five characters", "\xA4 Alpha\n----\xA4 Beta\n----\nb\n\n", 2, 2, "Alpha", ""},
      {"currency sign and blank alone at the end", "\xA4 Alpha\n----\na\n\n\xA4 ", 1, 1, "Alpha", "a"},
      {"currency sign alone", "\xA4 ", 0, 0, nullptr, nullptr},
      {"no block at all", "juste du texte sans bloc du tout\n", 0, 0, nullptr, nullptr},
      {"name without dashes", "\xA4 Alpha\nnotes sans tirets\n", 0, 0, nullptr, nullptr},
      {"empty name is found, not kept", "\xA4 \n----\nnotes\n\n", 1, 0, nullptr, nullptr},
  };
  for (const Cas& c : cas) {
    // A new base for each row keeps the sites and counts of one row out of the next.
    CConcList base;
    const ResultatNotesPerso r = ImporterNotesPerso(base, PreparerTexteNotesPerso(c.octets));
    EXPECT_EQ(r.trouvees, c.trouvees) << c.quoi;
    EXPECT_EQ(r.conservees, c.conservees) << c.quoi;
    // Rows without a site have null in both pointers, so only their counts are compared.
    if (c.site) {
      EXPECT_EQ(base.GetSite(c.site).m_notes, c.notes) << c.quoi;
    }
  }
}

TEST(NotesPerso, PreparingFoldsOnlyCrLf) {
  // The CR LF pair becomes one LF, while the lone CR between b and c and the final LF pass
  // unchanged.
  EXPECT_EQ(PreparerTexteNotesPerso("a\r\nb\rc\n"), "a\nb\rc\n");
  // Invalid UTF-8 (a lone continuation byte) stays cp1252.
  EXPECT_EQ(PreparerTexteNotesPerso("\xE9t\xE9 \xC3"), "\xE9t\xE9 \xC3");
}

// Paris is one hour ahead in winter, so the instant reads 00:30 on the 2nd; the name puts the day
// before the month.
TEST(NotesPerso, FileNameHasTheLocalDate) {
  // 2026-03-01 23:30 UTC is already the 2nd in Paris.
  EXPECT_EQ(NomFichierNotesPerso(1772407800), "Rivax impression notes perso 02-03-2026.txt");
}

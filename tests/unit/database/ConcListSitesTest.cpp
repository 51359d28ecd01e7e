/*
 * Checks the site records of a base: how spellings of one name meet in a single record, what an
 * update replaces, and how the walk over the sites behaves. Lookups go through a normalised key,
 * while the record keeps the name as last written. The walk starts with GetPremierSite and goes on
 * with GetSiteSuivant; its position belongs to the base, so several bases can be walked at once
 * and a base can change during its walk.
 */
#include <gtest/gtest.h>

#include "database/ConcList.h"

namespace {

// The base is not const because walking moves its position. An empty base returns early, otherwise
// the empty string from GetPremierSite would be listed as a name.
std::vector<std::string> Parcours(CConcList& base) {
  std::vector<std::string> noms;
  if (base.GetNbSites() == 0) return noms;
  noms.push_back(base.GetPremierSite());
  for (int32_t i = 1; i < base.GetNbSites(); ++i) noms.push_back(base.GetSiteSuivant());
  return noms;
}

}  // namespace

TEST(ConcListSites, OneRecordPerNormalisedName) {
  CConcList base;
  ASSERT_TRUE(base.AddSite("Jeux Du Soleil"));
  EXPECT_TRUE(base.ExistsSite("jeuxdusoleil"));
  EXPECT_TRUE(base.ExistsSite("  JEUX du  soleil!"));
  // False means that no record was added; the spelling stored first stays.
  EXPECT_FALSE(base.AddSite("jeuxdusoleil"));
  EXPECT_EQ(base.GetNbSites(), 1);
  EXPECT_EQ(base.GetNomSite("jeuxdusoleil"), "Jeux Du Soleil");
  EXPECT_EQ(base.GetNomSite("inconnu"), "");
  // The key is lower case, without accents, spaces or punctuation: the apostrophe, hyphen, space
  // and exclamation mark all go.
  EXPECT_EQ(CConcList::CleSite("L'\xC9t\xE9-Jeux !"), "letejeux");
}

TEST(ConcListSites, SetSiteTrimsAndUpdatesAnotherSpelling) {
  CConcList base;
  CDonneesSite site("  Site A  ");
  site.m_notes = "\r\n notes \t";
  site.m_bQS = true;
  site.m_loginsDesactives = {3, 1};
  ASSERT_TRUE(base.SetSite(site));
  EXPECT_EQ(site.m_nom, "Site A");  // the caller's copy is trimmed too
  EXPECT_EQ(site.m_notes, "notes");

  CDonneesSite autre("SITE-a");
  autre.m_bIgnorer = true;
  autre.m_navigateur = 3;
  autre.m_loginsDesactives = {7};
  // False here means an existing record was updated, not that the call failed. "SITE-a" and "Site
  // A" share the key "sitea".
  EXPECT_FALSE(base.SetSite(autre));
  const CDonneesSite s = base.GetSite("site a");
  EXPECT_EQ(s.m_nom, "SITE-a");
  // The update replaces the whole record: notes and m_bQS, not set in `autre`, go back to empty
  // and false.
  EXPECT_EQ(s.m_notes, "");
  EXPECT_TRUE(s.m_bIgnorer);
  EXPECT_FALSE(s.m_bQS);
  EXPECT_EQ(s.m_navigateur, 3);
  EXPECT_EQ(s.m_loginsDesactives, std::vector<int32_t>{7});
  EXPECT_EQ(base.GetNbSites(), 1);
}

TEST(ConcListSites, EmptyNamesAreRefused) {
  CConcList base;
  // The last name is not blank, but nothing of it is left in the key, so it is refused like the
  // others.
  for (const char* nom : {"", "   ", " - ! ? "}) {
    CDonneesSite site(nom);
    site.m_notes = "  n  ";
    EXPECT_FALSE(base.SetSite(site)) << nom;
    // The refusal comes before any trimming of the caller's record.
    EXPECT_EQ(site.m_notes, "  n  ");  // left untouched
    EXPECT_FALSE(base.AddSite(nom));
    EXPECT_FALSE(base.SetNomSite(nom));
  }
  EXPECT_EQ(base.GetNbSites(), 0);
}

TEST(ConcListSites, UnknownSiteGivesTheDefaultRecord) {
  CConcList base;
  const CDonneesSite s = base.GetSite(" Nouveau Site ");
  EXPECT_EQ(s.m_nom, " Nouveau Site ");  // exactly as passed
  EXPECT_FALSE(s.m_bIgnorer || s.m_bQS || s.m_bJournalier || s.m_bQuickform || s.m_bVerifIP);
  EXPECT_EQ(s.m_navigateur, 0);
  EXPECT_EQ(base.GetNbSites(), 0);  // nothing stored
}

TEST(ConcListSites, RenameAndNotes) {
  CConcList base;
  base.AddSite("mon site");
  // SetNomSite changes the spelling of a known site only: "autre site" has another key and matches
  // nothing, while "Mon  Site" still gives "monsite".
  EXPECT_FALSE(base.SetNomSite("autre site"));
  EXPECT_TRUE(base.SetNomSite("Mon  Site"));
  EXPECT_EQ(base.GetNomSite("monsite"), "Mon  Site");
  EXPECT_FALSE(base.HasNotesSite("monsite"));
  EXPECT_FALSE(base.HasNotesSite("absent"));
  EXPECT_EQ(base.GetNotesSites(), "");

  CDonneesSite a("Site A");
  a.m_notes = "N";
  base.SetSite(a);
  EXPECT_TRUE(base.HasNotesSite("sitea"));
  // "Mon  Site" has no notes and is left out of the text.
  EXPECT_EQ(base.GetNotesSites(), "\xA4 Site A\r\n----\r\nN\r\n\r\n");

  CDonneesSite b("B");
  b.m_notes = "ligne 1\r\nligne 2";
  base.SetSite(b);
  // The notes follow key order, not the order of adding: "b" comes before "sitea".
  EXPECT_EQ(base.GetNotesSites(),
            "\xA4 B\r\n----\r\nligne 1\r\nligne 2\r\n\r\n\xA4 Site A\r\n----\r\nN\r\n\r\n");
}

TEST(ConcListSites, WalkInKeyOrderThenEmpty) {
  CConcList base;
  // Added out of order on purpose. As a signed char 0x9C would be -100 and sort before the
  // letters.
  for (const char* nom : {"Zorro", "\x9C" "uvre", "abc", "Mid"}) base.AddSite(nom);
  // Keys compare as unsigned bytes: the oe ligature (0x9C) comes after every ASCII letter.
  EXPECT_EQ(Parcours(base), (std::vector<std::string>{"abc", "Mid", "Zorro", "\x9C" "uvre"}));
  // Asking again after the end keeps giving an empty string and does not restart the walk.
  EXPECT_EQ(base.GetSiteSuivant(), "");
  EXPECT_EQ(base.GetSiteSuivant(), "");
  EXPECT_EQ(base.GetPremierSite(), "abc");  // a new walk starts over
}

TEST(ConcListSites, EachBaseKeepsItsOwnWalk) {
  CConcList a, b;
  for (const char* nom : {"a1", "a2", "a3"}) a.AddSite(nom);
  {
    // A temporary base walked in the middle of another walk, then dropped.
    CConcList temporaire;
    temporaire.AddSite("t1");
    EXPECT_EQ(a.GetPremierSite(), "a1");
    EXPECT_EQ(temporaire.GetPremierSite(), "t1");
    EXPECT_EQ(temporaire.GetSiteSuivant(), "");
  }
  b.AddSite("b1");
  EXPECT_EQ(b.GetPremierSite(), "b1");
  // The walk of `a` resumes after a1, although two other bases were walked since and one of them
  // is gone.
  EXPECT_EQ(a.GetSiteSuivant(), "a2");
  EXPECT_EQ(a.GetSiteSuivant(), "a3");
  EXPECT_EQ(a.GetSiteSuivant(), "");
}

TEST(ConcListSites, WalkSurvivesChangesAndEmptyBases) {
  CConcList base;
  EXPECT_EQ(base.GetSiteSuivant(), "");  // no walk started
  EXPECT_EQ(base.GetPremierSite(), "");  // no site at all
  EXPECT_EQ(base.GetSiteSuivant(), "");
  base.AddSite("b");
  base.AddSite("d");
  EXPECT_EQ(base.GetPremierSite(), "b");
  // The position is at "b": "c" sorts after it and is still ahead, whereas "a" sorts before it and
  // waits for a new walk.
  base.AddSite("c");  // added behind the position: the walk meets it
  base.AddSite("a");  // added before it: the walk does not go back
  EXPECT_EQ(base.GetSiteSuivant(), "c");
  EXPECT_EQ(base.GetSiteSuivant(), "d");
  EXPECT_EQ(base.GetSiteSuivant(), "");
}

TEST(ConcListSites, ClearKeepsSites) {
  CConcList base;
  base.AddSite("reste");
  // Clear() spares the sites, so code that needs a base without any cannot rely on it.
  base.Clear();
  EXPECT_EQ(base.GetNbSites(), 1);
}

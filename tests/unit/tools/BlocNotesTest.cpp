// The notepad's pages: split and join, the page menu's limits, refused separators.
#include <gtest/gtest.h>

#include "tools/BlocNotes.h"

namespace {

using P = PageBlocNotes;

TEST(BlocNotes, DecouperEtJoindre) {
  struct Cas {
    const char* texte;
    std::vector<P> pages;
    const char* rejoint;  // the text saved unchanged
  };
  const Cas cas[] = {
      // An empty notepad is one page titled "page 1"; saved, it keeps only that title.
      {"", {{"page 1", ""}}, "page 1|%|"},
      // No title marker: the whole text is page 1.
      {"libre\r\ntexte", {{"page 1", "libre\r\ntexte"}}, "page 1|%|libre\r\ntexte"},
      {"A|%|a\r\nb|#|B|%|", {{"A", "a\r\nb"}, {"B", ""}}, "A|%|a\r\nb|#|B|%|"},
      // A title marker of a later page does not name an untitled earlier one.
      {"sans|#|T|%|t", {{"page 1", "sans"}, {"T", "t"}}, "page 1|%|sans|#|T|%|t"},
      // Only the first marker separates title and text.
      {"T|%|x|%|y", {{"T", "x|%|y"}}, "T|%|x|%|y"},
      {"|#|", {{"page 1", ""}, {"page 2", ""}}, "page 1|%||#|page 2|%|"},
      // Overlapping markers never cut outside the page.
      {"|%|#|", {{"page 1", "|%"}, {"page 2", ""}}, "page 1|%||%|#|page 2|%|"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    const auto pages = DecouperBlocNotes(c.texte);
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(JoindreBlocNotes(pages), c.rejoint);
    EXPECT_EQ(DecouperBlocNotes(JoindreBlocNotes(pages)), pages);
  }
}

TEST(BlocNotes, AjouterJusquaSixSupprimerJusquaUne) {
  CBlocNotes b("");
  for (int i = 2; i <= 6; ++i) ASSERT_TRUE(b.Ajouter(""));
  EXPECT_EQ(b.Pages().back().titre, "page 6");
  EXPECT_EQ(b.PageAffichee(), 5u);
  EXPECT_FALSE(b.AjoutPossible());
  EXPECT_FALSE(b.Ajouter(""));  // no seventh page
  EXPECT_EQ(b.Pages().size(), 6u);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(b.SupprimerDerniere());
  EXPECT_FALSE(b.SuppressionPossible());
  EXPECT_FALSE(b.SupprimerDerniere());
  EXPECT_EQ(b.Pages().size(), 1u);
  EXPECT_EQ(b.PageAffichee(), 0u);
}

TEST(BlocNotes, SupprimerEnleveLaDerniereQuellePageSoitAffichee) {
  CBlocNotes b("A|%|a|#|B|%|b|#|C|%|c");
  ASSERT_TRUE(b.SupprimerDerniere());  // page 1 shown: C goes
  EXPECT_EQ(b.Pages(), (std::vector<P>{{"A", "a"}, {"B", "b"}}));
  EXPECT_EQ(b.PageAffichee(), 0u);
  b.ChangerPage(1, "a");
  ASSERT_TRUE(b.SupprimerDerniere());  // the page shown goes: A is shown
  EXPECT_EQ(b.PageAffichee(), 0u);
}

TEST(BlocNotes, TexteGardeEntreLesPagesSauveSeulementParSauver) {
  const std::string origine = "A|%|a|#|B|%|b";
  CBlocNotes b(origine);
  b.ChangerPage(1, "a modifi\xE9");
  b.ChangerPage(0, "b modifi\xE9");
  EXPECT_EQ(b.Pages()[0].texte, "a modifi\xE9");
  b.ChangerPage(7, "ignor\xE9");  // no such page: nothing moves
  EXPECT_EQ(b.PageAffichee(), 0u);
  std::string resultat, erreur;
  ASSERT_TRUE(b.Sauver("a final", resultat, erreur));
  EXPECT_EQ(resultat, "A|%|a final|#|B|%|b modifi\xE9");
}

TEST(BlocNotes, Renommer) {
  CBlocNotes b("");
  EXPECT_EQ(b.Renommer(0, "abcdefghijklmnopqrstuvwxy"), "");  // 25 characters
  EXPECT_EQ(b.Pages()[0].titre, "abcdefghijklmnopqrs");
  EXPECT_EQ(b.Renommer(0, ""), "");
  EXPECT_EQ(b.Pages()[0].titre, "abcdefghijklmnopqrs");
  for (const char* nom : {"a|%|b", "|#|"}) {
    SCOPED_TRACE(nom);
    EXPECT_NE(b.Renommer(0, nom), "");
    EXPECT_EQ(b.Pages()[0].titre, "abcdefghijklmnopqrs");
  }
  // A separator cut off by the 19-character limit is no separator.
  EXPECT_EQ(b.Renommer(0, "abcdefghijklmnopqr|%|"), "");
  EXPECT_EQ(b.Pages()[0].titre, "abcdefghijklmnopqr|");
  CBlocNotes longue("un titre bien plus long que dix-neuf|%|x");
  EXPECT_EQ(longue.TexteOnglet(0), "un titre bien plus ");
}

TEST(BlocNotes, SauverRefuseUnSeparateurDePageDansUnTexte) {
  CBlocNotes b("A|%|a|#|Courses|%|b");
  b.ChangerPage(1, "lait |#| oeufs");
  std::string resultat = "avant", erreur;
  EXPECT_FALSE(b.Sauver("a", resultat, erreur));
  EXPECT_EQ(resultat, "avant");
  EXPECT_NE(erreur.find("'A'"), std::string::npos) << erreur;
  // Nothing typed is lost: both texts stay in their pages.
  EXPECT_EQ(b.Pages()[0].texte, "lait |#| oeufs");
  EXPECT_EQ(b.Pages()[1].texte, "a");
}

}  // namespace

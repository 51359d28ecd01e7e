/*
 * Checks the logic of the Quickform editor apart from its window: inserting a token, listing
 * further tokens, composing the e-mail command and naming the editor. Inserer returns the new text
 * together with the selection to set, so caret behaviour can be compared as data. Autres yields
 * the entries that MenuAutres turns into a menu, whose command ids must stay distinct.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "contestwindow/ModeleEditeurQuickform.h"

namespace {

using namespace editeurqf;

TEST(EditeurQuickform, Insertion) {
  // The first token is 13 characters long and the second 12, so 13 is the boundary between them
  // and n is 25.
  const std::string t = "[[login.nom]][[login.cp]]";
  const long n = static_cast<long>(t.size());
  // debut and fin are the ends of the selection, equal for a plain caret. With 200 and 13, 200 is
  // cut to 25 and the ends are swapped, so "x" replaces the second token.
  struct Cas {
    const char* quoi;
    long debut, fin;
    std::string insere;
    bool autoTab;
    Insertion attendu;
  } cas[] = {
      {"caret in the middle, auto-tab: inserted with its tab, left selected", 13, 13, "[[login.ville]]", true,
       {"[[login.nom]][[login.ville]]{TAB}[[login.cp]]", 13, 13 + 20}},
      {"caret at the end: appended, caret after it", n, n, "{ENTER}", false,
       {t + "{ENTER}", n + 7, n + 7}},
      {"a selection is replaced", 0, 13, "{TAB}", false, {"{TAB}[[login.cp]]", 0, 5}},
      {"auto-tab adds nothing after a tab", n, n, "{TAB}", true, {t + "{TAB}", n + 5, n + 5}},
      {"the e-mail dialog cancelled inserts the tab alone", n, n, "", true, {t + "{TAB}", n + 5, n + 5}},
      {"a selection made backwards, or beyond the text, is taken in order", 200, 13, "x", false,
       {"[[login.nom]]x", 13, 14}},
  };
  for (const Cas& c : cas) EXPECT_EQ(Inserer(t, c.debut, c.fin, c.insere, c.autoTab), c.attendu) << c.quoi;
}

TEST(EditeurQuickform, OthersMenu) {
  const std::vector<Autre> sans = Autres({});
  EXPECT_EQ(sans.front().texte, "[[login.datenaiss:1:2]]");
  EXPECT_EQ(sans.front().id, ID_PREMIER_AUTRE);
  const auto parenthese = std::find_if(sans.begin(), sans.end(),
                                       [](const Autre& a) { return a.libelle == "<parenth\xE8se droite>"; });
  ASSERT_NE(parenthese, sans.end());
  EXPECT_EQ(parenthese->texte, "{RIGHTPAREN}");
  EXPECT_TRUE(sans.back().email);

  // Extra fields come first with their separator; 25 of them still leave every fixed item
  // its own command.
  std::vector<std::string> champs;
  for (int i = 0; i < 25; ++i) champs.push_back("champ" + std::to_string(i));
  const std::vector<Autre> avec = Autres(champs);
  EXPECT_EQ(avec[0].texte, "[[login.champ0]]");
  // The fields fill indexes 0 to 24, the separator with id 0 takes 25, and the fixed items start
  // at 26.
  EXPECT_EQ(avec[25].id, 0);
  EXPECT_EQ(avec[26].texte, "[[login.datenaiss:1:2]]");
  std::vector<int> ids = IdsDuMenu(MenuAutres(avec));
  // Sorting brings equal ids together, so adjacent_find reaches the end only when none repeats.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  EXPECT_EQ(ids.size(), 25u + 21u);
}

TEST(EditeurQuickform, EmailCommand) {
  EXPECT_EQ(CommandeEmail("a@b.fr", "Inscription"),
            "{EMAIL a@b.fr?subject=Inscription}{DELAY 200}{APPACTIVATE Inscription}{DELAY 200}{TAB}{TAB}{TAB}");
  // An empty address or subject falls back to a default, and the default subject also serves as
  // the window title to activate.
  EXPECT_EQ(CommandeEmail("", ""), std::string("{EMAIL ") + kAdresseParDefaut +
                                       "?subject=objet}{DELAY 200}{APPACTIVATE objet}{DELAY 200}{TAB}{TAB}{TAB}");
}

TEST(EditeurQuickform, CaptionAndName) {
  EXPECT_EQ(TitreEditeur(3), "Quickform #3");
  EXPECT_EQ(NomInitial("", 3), "<3>");
  EXPECT_EQ(NomInitial("nom", 3), "nom");
  EXPECT_EQ(Boutons().size(), 13u);
  EXPECT_EQ(Boutons()[0].id, 1352);
  EXPECT_EQ(Boutons()[12].id, 1364);
}

}  // namespace

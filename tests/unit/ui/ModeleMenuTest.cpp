#include <gtest/gtest.h>

#include "ui/ModeleMenu.h"

namespace {

using E = ElementMenu;

std::vector<std::string> Textes(const ModeleMenu& m) {
  std::vector<std::string> t;
  for (const E& e : m) t.push_back(e.EstSeparateur() ? "-" : e.texte);
  return t;
}

E Colonne(E e) {
  e.nouvelleColonne = true;
  return e;
}

}  // namespace

// Two columns with the same ids (captions, then values) fold row by row into one; the
// separators of both columns stay one separator.
TEST(ModeleMenu, TwoColumnsFoldIntoOne) {
  const ModeleMenu m{
      E::Commande(4201, "Nom :"), E::Separateur(), E::Commande(4202, "Ville :", false),
      Colonne(E::Commande(4201, "Dupont Jean")), E::Separateur(), E::Commande(4202, "Lyon"),
  };
  const ModeleMenu plat = MenuSansColonnes(m);
  EXPECT_EQ(Textes(plat), (std::vector<std::string>{"Nom : Dupont Jean", "-", "Ville : Lyon"}));
  EXPECT_EQ(plat[0].id, 4201);
  EXPECT_FALSE(plat[2].actif);  // the state of the first column's item
  for (const E& e : plat) EXPECT_FALSE(e.nouvelleColonne);
}

// Columns of unequal length keep their extra items; a value column item that is empty
// leaves no trailing blank.
TEST(ModeleMenu, UnevenColumnsAndEmptyValues) {
  const ModeleMenu m{E::Commande(1, "Tel :"), E::Commande(2, "Mail :"), E::Commande(3, "Fin"),
                     Colonne(E::Commande(1, "")), E::Commande(2, "a@b")};
  EXPECT_EQ(Textes(MenuSansColonnes(m)), (std::vector<std::string>{"Tel :", "Mail : a@b", "Fin"}));

  // A column break in a sub-popup is folded as well.
  const ModeleMenu sous{E::SousMenu("jean", {E::Commande(1, "A"), Colonne(E::Commande(1, "B"))})};
  EXPECT_EQ(Textes(MenuSansColonnes(sous)[0].elements), (std::vector<std::string>{"A B"}));
}

// A right-hand column that is a key stays; any other text after a tab joins the left
// part, since GTK would drop it.
TEST(ModeleMenu, RightHandTextThatIsNoKeyJoinsTheLabel) {
  struct Cas {
    std::string texte, attendu;
  } cas[] = {
      {"Marquer comme fait\tCtrl+F", "Marquer comme fait\tCtrl+F"},
      {"Faire une copie\tCtrl+2", "Faire une copie\tCtrl+2"},
      {"jean\t  a jou\xE9    ", "jean  a jou\xE9"},
      {"jean\t  -    ", "jean  -"},
      {"jean\t    ", "jean"},
      {"sans colonne", "sans colonne"},
  };
  for (const Cas& c : cas) {
    const ModeleMenu plat = MenuSansColonnes({E::SousMenu(c.texte, {E::Commande(1, c.texte)})});
    EXPECT_EQ(plat[0].texte, c.attendu) << c.texte;
    EXPECT_EQ(plat[0].elements[0].texte, c.attendu) << c.texte;
  }
}

TEST(ModeleMenu, KeysTheToolkitUnderstands) {
  struct Cas {
    const char* texte;
    bool raccourci;
  } cas[] = {
      {"Ctrl+P", true},  {"Ctrl+2", true},        {"Ctrl+Shift+F2", true}, {"F12", true},
      {"F13", false},    {"F0", false},           {"Ctrl+", false},        {"", false},
      {"  a jou\xE9    ", false}, {"Ctrl+p", false}, {"Meta+P", false},    {"Ctrl+PP", false},
  };
  for (const Cas& c : cas) EXPECT_EQ(EstRaccourciClavier(c.texte), c.raccourci) << c.texte;
}

TEST(ModeleMenu, FindsCommandsInSubPopups) {
  ModeleMenu m{E::Commande(1, "a"), E::SousMenu("s", {E::Separateur(), E::Commande(5, "b")}), E::Commande(5, "c")};
  ASSERT_NE(TrouverCommande(m, 5), nullptr);
  EXPECT_EQ(TrouverCommande(m, 5)->texte, "b");  // the first one, in menu order
  EXPECT_EQ(TrouverCommande(m, 0), nullptr);     // a separator or sub-popup is no command
  TrouverCommande(m, 1)->actif = false;
  EXPECT_FALSE(m[0].actif);
  EXPECT_EQ(IdsDuMenu(m), (std::vector<int>{1, 5, 5}));
  EXPECT_NE(TrouverSousMenu(m, "s"), nullptr);
  EXPECT_EQ(TrouverSousMenu(m, "a"), nullptr);
}

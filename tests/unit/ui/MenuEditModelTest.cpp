/*
 * Checks the edit menu as plain data, before any toolkit menu exists. ConstruireMenuEdit turns a
 * text, its numbered answers and the field's state into items, and fills a map from answer number
 * to full answer. The items carry shortened texts while the map keeps whole ones, so the two must
 * agree on the numbers. The ids of the answers also have to survive the conversion to toolkit ids
 * and back.
 */
#include <gtest/gtest.h>

#include "ui/DynamicIds.h"
#include "ui/MenuEditModel.h"

namespace {

std::vector<std::string> Textes(const std::vector<MenuEditItem>& items) {
  std::vector<std::string> t;
  for (const MenuEditItem& i : items) t.push_back(i.separateur ? "-" : i.texte);
  return t;
}

using Rep = std::vector<std::pair<int, std::string>>;

}  // namespace

TEST(MenuEditModel, AnswersUnderCopyAndPaste) {
  std::map<int, std::string> reponses;
  const auto items = ConstruireMenuEdit("(1) oui (2) non", Rep{{1, "oui"}, {2, "non"}}, {}, reponses);
  EXPECT_EQ(Textes(items), (std::vector<std::string>{"Copier tout", "Coller", "-", " 1.  oui", " 2.  non"}));
  EXPECT_EQ(items[3].id, 4001);
  EXPECT_EQ(items[4].id, 4002);
  EXPECT_EQ(reponses, (std::map<int, std::string>{{1, "oui"}, {2, "non"}}));
}

// Without numbered answers the text itself becomes answer 1, unless it is empty or "-". The map is
// emptied on each call: "bleu" is gone after the next one.
TEST(MenuEditModel, TextWithoutNumbering) {
  std::map<int, std::string> reponses;
  auto items = ConstruireMenuEdit("bleu", Rep{}, {}, reponses);
  EXPECT_EQ(Textes(items), (std::vector<std::string>{"Copier tout", "Coller", "-", "bleu"}));
  EXPECT_EQ(items.back().id, 4001);
  EXPECT_EQ(reponses[1], "bleu");
  for (const char* vide : {"", "-"}) {
    items = ConstruireMenuEdit(vide, Rep{}, {}, reponses);
    EXPECT_EQ(Textes(items), (std::vector<std::string>{"Copier tout", "Coller"})) << vide;
    EXPECT_TRUE(reponses.empty());
  }
}

// A selection turns "Copier tout" into "Copier", and the size flag adds its three items as a group
// between separators.
TEST(MenuEditModel, FlagsAndStates) {
  std::map<int, std::string> reponses;
  MenuEditEtat etat;
  etat.taille = true;
  etat.selection = true;
  etat.lectureSeule = true;
  auto items = ConstruireMenuEdit("x", Rep{{1, "a"}}, etat, reponses);
  EXPECT_EQ(Textes(items),
            (std::vector<std::string>{"Copier", "Coller", "-", "R\xE9" "duire la taille du texte",
                                      "Augmenter la taille du texte", "Revenir \xE0 la taille par d\xE9" "faut", "-",
                                      " 1.  a"}));
  EXPECT_TRUE(items[1].grise);  // read-only: no paste

  // Size 12 greys the return to default, 8 greys reducing and 32 greys enlarging; 10 and 30 lie
  // between and grey nothing.
  struct Cas {
    int taille;
    bool moins, plus, defaut;
  } cas[] = {{12, false, false, true}, {8, true, false, false}, {10, false, false, false},
             {30, false, false, false}, {32, false, true, false}};
  for (const Cas& c : cas) {
    etat.tailleTexte = c.taille;
    items = ConstruireMenuEdit("", Rep{}, etat, reponses);
    ASSERT_EQ(items.size(), 6u);  // no trailing separator without answers
    EXPECT_EQ(items[3].grise, c.moins) << c.taille;
    EXPECT_EQ(items[4].grise, c.plus) << c.taille;
    EXPECT_EQ(items[5].grise, c.defaut) << c.taille;
  }

  MenuEditEtat aucun;
  aucun.copier = aucun.coller = false;
  EXPECT_EQ(Textes(ConstruireMenuEdit("x", Rep{{1, "a"}}, aucun, reponses)), (std::vector<std::string>{" 1.  a"}));
}

// Up to 30 characters stay whole. A longer text is cut at a blank or comma from position 30 on if
// it has one, otherwise after 29 characters: "court, puis " is 12, plus 17.
TEST(MenuEditModel, ItemTextsAreShortened) {
  struct Cas {
    std::string texte, attendu;
  } cas[] = {
      {std::string(30, 'a'), std::string(30, 'a')},
      {std::string(31, 'a'), std::string(29, 'a') + " (...)"},
      {std::string(35, 'a') + " suite", std::string(35, 'a') + " (...)"},
      {std::string(30, 'a') + ",b", std::string(30, 'a') + " (...)"},
      {"court, puis " + std::string(30, 'b'), "court, puis " + std::string(17, 'b') + " (...)"},
  };
  for (const Cas& c : cas) EXPECT_EQ(CouperTexteMenu(c.texte), c.attendu) << c.texte;

  std::map<int, std::string> reponses;
  const std::string longue(40, 'x');
  auto items = ConstruireMenuEdit("", Rep{{3, longue}}, {}, reponses);
  // The number counts in the length: the prefix takes 5 characters, which leaves 24 of the 29.
  EXPECT_EQ(items.back().texte, " 3.  " + std::string(24, 'x') + " (...)");
  EXPECT_EQ(reponses[3], longue);  // the clipboard gets the whole answer
  items = ConstruireMenuEdit("", Rep{{12, "z"}}, {}, reponses);
  EXPECT_EQ(items.back().texte, "12.  z");
}

// A lone "&" in a menu label marks a shortcut letter and a tab starts the accelerator text, so the
// first is doubled and the second becomes a blank. "\r\n" gives two blanks, one for each
// character.
TEST(MenuEditModel, LabelsFromDataAreEscaped) {
  EXPECT_EQ(LibelleMenu("Tom & Jerry\tx\r\ny"), "Tom && Jerry x  y");
  EXPECT_EQ(LibelleMenu("&&"), "&&&&");
}

// Answer 1 has id 4001, so answers from 999 on would fall in 4999 to 5999, which wxWidgets keeps
// for its own ids. They are moved out of it, and the way back must give the same command.
TEST(DynamicIds, AnswerIdsStayOutOfTheToolkitRange) {
  for (int n : {1, 2, 998, 999, 1000, 1500, 1999}) {
    const int id = WxIdDeCommande(ID_REP_PREMIERE + n);
    EXPECT_TRUE(id < 4999 || id > 5999) << n;
    EXPECT_EQ(CommandeDeWxId(id), ID_REP_PREMIERE + n);
  }
  // Commands that are not answers pass unchanged in both directions.
  for (int c : {3995, 3999, 1124, 6000}) {
    EXPECT_EQ(WxIdDeCommande(c), c);
    EXPECT_EQ(CommandeDeWxId(c), c);
  }
  // An answer number too large for the table gets no item.
  std::map<int, std::string> reponses;
  // Answer 2000 is left out of both the items and the map, so answer 1 is still the last item.
  const auto items = ConstruireMenuEdit("", Rep{{1, "a"}, {2000, "b"}}, {}, reponses);
  EXPECT_EQ(items.back().id, 4001);
  EXPECT_EQ(reponses.count(2000), 0u);
}

#include <gtest/gtest.h>

#include "contestwindow/ModeleQuickform.h"
#include "database/Concours.h"
#include "database/DonneesLogin.h"

namespace {

using namespace quickform;

CDonneesLogin Elise() {
  CDonneesLogin l;
  l.m_id = 1;
  l.m_login = "elise";
  l.m_nom = "Martin";
  l.m_prenom = "\xC9lise";
  l.m_ville = "Lyon";
  l.m_email = "elise+jeux@exemple.fr";
  l.m_infosSuppl = {{"pseudo", "lili"}, {"twitter", "@lili"}};
  return l;
}

std::vector<std::string> Textes(const ModeleMenu& m) {
  std::vector<std::string> v;
  for (const ElementMenu& e : m) v.push_back(e.EstSeparateur() ? "-" : e.texte);
  return v;
}

TEST(Quickform, SeriesPaging) {
  // Two series: the next-series button twice comes back to the first.
  EXPECT_EQ(PageSuivante(0, 2), 8);
  EXPECT_EQ(PageSuivante(8, 2), 0);
  // Twenty series stored: the pages stop after 72 templates.
  int page = 0, pages = 1;
  while ((page = PageSuivante(page, 20)) != 0) ++pages;
  EXPECT_EQ(pages, 9);
  // No series at all: always the first page, whose buttons hold nothing.
  EXPECT_EQ(PageSuivante(0, 0), 0);
  std::vector<QuickformTemplate> t(16);
  EXPECT_EQ(Template(t, 8, 7), &t[15]);
  EXPECT_EQ(Template(t, 16, 0), nullptr);
  EXPECT_EQ(Template({}, 0, 0), nullptr);
}

TEST(Quickform, ValueMenuOfAFilledMacro) {
  const CDonneesLogin l = Elise();
  const std::string r = Expanser("[[login.nom]]{ENTER}*sep*{ENTER}[[login.ville]]", &l, nullptr, 0);
  const MenuValeurs m = ConstruireMenuValeurs(r);
  EXPECT_EQ(Textes(m.menu), (std::vector<std::string>{"Martin", "-", "Lyon", "-", "..."}));
  EXPECT_EQ(m.valeurs.at(ID_PREMIERE_VALEUR), "Martin");
  EXPECT_EQ(m.valeurs.at(ID_PREMIERE_VALEUR + 1), "Lyon");
  EXPECT_EQ(m.valeurs.at(ID_TOUT), "Martin\r\n\r\nLyon");
}

TEST(Quickform, ValueMenuKeyWords) {
  struct Cas {
    const char* remplie;
    std::vector<std::string> menu;
  } cas[] = {
      // Moves and tabs are not values; the named characters are.
      {"a{TAB}b{UP}{LEFTPAREN}c{RIGHTPAREN}{TILDE}{CARET}", {"a b(c)~^"}},
      {"  {HOME}x{END}  ", {"x"}},
      // One piece: no "..." item.
      {"seul", {"seul"}},
      // Nothing to copy: no menu at all, not even its separators.
      {"", {}},
      {"{ENTER}*sep*{ENTER}", {}},
      {"{TAB}{TAB}", {}},
  };
  for (const Cas& c : cas) EXPECT_EQ(Textes(ConstruireMenuValeurs(c.remplie).menu), c.menu) << c.remplie;
}

TEST(Quickform, FillingNeedsAnIdentityAndKeepsValuesLiteral) {
  const CDonneesLogin l = Elise();
  EXPECT_EQ(Expanser("[[login.nom]]", nullptr, nullptr, 0), "");
  EXPECT_EQ(Expanser("", &l, nullptr, 0), "");
  // The "+" of an address stays in the filled text; sending it literally is the sender's work.
  EXPECT_EQ(Expanser("[[login.email]]", &l, nullptr, 0), "elise+jeux@exemple.fr");
  // A contest's line breaks become Enter keys; a vertical tab a blank.
  CConcours c;
  c.m_reponses = "un\r\ndeux";
  c.m_site = "a\vb";
  EXPECT_EQ(Expanser("[[concours.reponses]]|[[concours.nom]]", &l, &c, 0), "un{ENTER}deux|a b");
}

TEST(Quickform, InfosMacroEndsWithTheExtraFields) {
  const CDonneesLogin l = Elise();
  EXPECT_EQ(MacroInfos({}).find("*sep*{ENTER}[[login.email]]") != std::string::npos, true);
  const std::string m = MacroInfos({"pseudo", "twitter"});
  EXPECT_TRUE(m.ends_with("[[login.telport]]{ENTER}*sep*{ENTER}[[login.pseudo]]{ENTER}[[login.twitter]]"));
  const MenuValeurs v = ConstruireMenuValeurs(Expanser(m, &l, nullptr, 0));
  const std::vector<std::string> t = Textes(v.menu);
  ASSERT_GE(t.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(t.end() - 5, t.end()),
            (std::vector<std::string>{"-", "lili", "@lili", "-", "..."}));
}

TEST(Quickform, ButtonMenuAndEdits) {
  QuickformTemplate vide, nomme{"adresse", "[[login.adresse]]"};
  const ModeleMenu mv = MenuBouton(&vide, 0);
  EXPECT_EQ(Textes(mv), (std::vector<std::string>{"<vide>", "-", "D\xE9" "finir ce raccourci", "Supprimer ce raccourci",
                                                  "D\xE9placer le raccourci \xE0 gauche",
                                                  "D\xE9placer le raccourci \xE0 droite"}));
  for (int id : {ID_SUPPRIMER, ID_GAUCHE, ID_DROITE}) EXPECT_FALSE(TrouverCommande(mv, id)->actif) << id;
  EXPECT_TRUE(TrouverCommande(mv, ID_DEFINIR)->actif);
  const ModeleMenu mn = MenuBouton(&nomme, 7);
  EXPECT_EQ(TrouverCommande(mn, ID_DEFINIR + 7)->texte, "Modifier ce raccourci");
  EXPECT_TRUE(TrouverCommande(mn, ID_GAUCHE + 7)->actif);
  EXPECT_FALSE(TrouverCommande(mn, ID_DROITE + 7)->actif);
  // A button beyond the stored templates offers nothing to edit.
  EXPECT_FALSE(TrouverCommande(MenuBouton(nullptr, 2), ID_DEFINIR + 2)->actif);

  EXPECT_EQ(QuestionSuppression(nomme), "Etes-vous s\xFBr de vouloir supprimer ce raccourci \"adresse\" ?");
  EXPECT_EQ(NomApresEdition("", 3), "<3>");
  EXPECT_EQ(NomApresEdition("cp", 3), "cp");
  std::vector<QuickformTemplate> t(16);
  t[8].m_nom = "a";
  t[9].m_nom = "b";
  EXPECT_TRUE(Deplacer(t, 8, 1, -1));
  EXPECT_EQ(t[8].m_nom, "b");
  EXPECT_FALSE(Deplacer(t, 8, 0, -1));
}

}  // namespace

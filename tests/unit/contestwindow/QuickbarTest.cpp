#include <gtest/gtest.h>

#include <optional>

#include "contestwindow/ModeleQuickbar.h"

namespace {

using namespace quickbar;

QuickbarSlot Concours(const std::string& nom, int32_t source, int32_t id, bool tips = true, bool cookies = false) {
  QuickbarSlot s;
  s.m_nom = nom;
  s.m_source = source;
  s.m_idconc = id;
  s.m_withtips = tips;
  s.m_anticookies = cookies;
  return s;
}

QuickbarSlot Site(const std::string& nom, const std::string& url) {
  QuickbarSlot s;
  s.m_nom = nom;
  s.m_source = 3;
  s.m_idconc = -1;
  s.m_url = url;
  return s;
}

std::vector<std::string> Textes(const ModeleMenu& m) {
  std::vector<std::string> v;
  for (const ElementMenu& e : m) v.push_back(e.EstSeparateur() ? "-" : e.texte);
  return v;
}

TEST(Quickbar, PlacementByOption) {
  const Taille propre{200, 60}, ecran{1600, 1200};
  const Rectangle principale{300, 400, 800, 600}, travail{0, 30, 1600, 1130};
  struct Cas {
    int qbpos;
    std::string coord;
    Point attendu;
  } cas[] = {
      {0, "120;80", {120, 80}},
      {0, "5000;-3", {0, 0}},      // off the screen: both become 0
      {0, "1560;1160", {1560, 1160}},  // 40 pixels from the edges still shows
      {0, "1561;1161", {0, 0}},
      {0, "n'importe quoi", {0, 0}},
      {0, "99999999999999999999;5", {0, 5}},  // no overflow
      {1, "", {300 + 800 - 200, 400 - 60}},   // above the main window's top-right corner
      {2, "500;500", {1, 1}},
      {3, "", {1600 - 200, 0}},
      {4, "", {0, 30 + 1130 - 60}},
      {5, "", {1600 - 200, 30 + 1130 - 60}},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(Placement(c.qbpos, c.coord, propre, principale, ecran, travail), c.attendu)
        << c.qbpos << " " << c.coord;
  EXPECT_EQ(TexteCoordonnees({12, -4}), "12;-4");
}

// A window that would cover the quickbar opens beside it: below, else above, else to its
// side, whole in the work area.
TEST(Quickbar, AWindowOpensClearOfTheQuickbar) {
  const Rectangle travail{0, 0, 1366, 740};
  const Taille forme{300, 200};
  struct Cas {
    Point voulu;
    Rectangle barre;
    Point attendu;
    const char* pourquoi;
  } cas[] = {
      {{600, 300}, {1, 1, 400, 50}, {600, 300}, "apart already"},
      {{1, 1}, {1, 1, 400, 50}, {1, 51}, "same corner: just below"},
      {{1, 600}, {1, 690, 400, 50}, {1, 490}, "no room below: just above"},
      {{0, 0}, {0, 0, 400, 740}, {400, 0}, "as high as the area: beside it"},
      {{1300, 700}, {1, 1, 400, 50}, {1066, 540}, "off the area's corner: pulled back whole"},
  };
  for (const Cas& c : cas) EXPECT_EQ(APartDeLaQuickbar(c.voulu, forme, c.barre, travail), c.attendu) << c.pourquoi;
}

// A first place clear of what it must leave in view: the highest free place, then the
// leftmost, whole in the work area; none when everything is taken.
TEST(Quickbar, AFreePlaceCoversNothingToLeaveInView) {
  const Rectangle travail{0, 30, 1000, 700};
  const Taille forme{300, 100};
  const Rectangle barre{0, 30, 460, 75};
  const Rectangle combo{150, 110, 320, 34};
  struct Cas {
    std::vector<Rectangle> aEviter;
    std::optional<Point> attendu;
    const char* pourquoi;
  } cas[] = {
      {{}, Point{0, 30}, "nothing: the area's corner, below its top panel"},
      {{barre, combo}, Point{470, 30}, "beside the quickbar and the combo, at the top"},
      {{barre, combo, {460, 0, 540, 120}}, Point{470, 120}, "the top taken: lower, right of the combo"},
      {{{300, 30, 700, 100}}, Point{0, 30}, "touching a control's edge is no cover"},
      {{{0, 30, 1000, 650}}, std::nullopt, "not 100 px free anywhere"},
      {{{0, 30, 1000, 600}}, Point{0, 630}, "the strip left at the bottom"},
  };
  for (const Cas& c : cas) {
    const std::optional<Point> p = PlaceLibre(forme, travail, c.aEviter);
    EXPECT_EQ(p.has_value(), c.attendu.has_value()) << c.pourquoi;
    if (p && c.attendu) {
      EXPECT_EQ(*p, *c.attendu) << c.pourquoi << ": " << p->x << "," << p->y;
    }
  }
}

TEST(Quickbar, ButtonTextsAndActions) {
  const QuickbarSlot vide;
  EXPECT_EQ(TexteBouton(vide), "<vide>");
  EXPECT_EQ(ActionDuSlot(vide), Action::Rien);
  EXPECT_EQ(TexteBouton(Site("Mon site", "https://a.fr")), "Mon site");
  EXPECT_EQ(ActionDuSlot(Site("Mon site", "https://a.fr")), Action::Adresse);
  EXPECT_EQ(TexteBouton(Concours("jeux.fr", 16, 4521)), "jeux.fr - Tirelune [4521]");
  EXPECT_EQ(ActionDuSlot(Concours("jeux.fr", 16, 4521)), Action::Concours);
  // A used slot with contest id 0 shows its name and does nothing.
  EXPECT_EQ(ActionDuSlot(Concours("x", 3, 0)), Action::Rien);
  EXPECT_EQ(TexteBouton(Concours("x", 3, 0)), "x");
}

TEST(Quickbar, LaunchMessages) {
  // Cookie flag: the Flash cleaning (command 7) first, then the launch (6); the contest
  // window not wanted gives the digit 1 before "launch".
  const auto m = MessagesLancement(Concours("jeux.fr", 16, 4521, false, true));
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], "07|           0|00000000|1launch");
  EXPECT_EQ(m[1], "06|          16|00004521|1launch");
  EXPECT_EQ(MessagesLancement(Concours("jeux.fr", 3, 12, true, false)),
            std::vector<std::string>{"06|           3|00000012|0launch"});
  EXPECT_TRUE(MessagesLancement(Site("s", "https://a.fr")).empty());
  EXPECT_TRUE(MessagesLancement(QuickbarSlot{}).empty());
}

TEST(Quickbar, ButtonMenus) {
  const ModeleMenu site = MenuBouton(Site("Mon site", "https://a.fr"), 0);
  EXPECT_EQ(Textes(site), (std::vector<std::string>{"Mon site", "-", "Supprimer ce raccourci",
                                                    "D\xE9placer le raccourci \xE0 gauche",
                                                    "D\xE9placer le raccourci \xE0 droite"}));
  EXPECT_TRUE(site[0].parDefaut);
  const ModeleMenu concours = MenuBouton(Concours("jeux.fr", 16, 4521, false, true), 7);
  EXPECT_EQ(IdsDuMenu(concours), (std::vector<int>{2508, 2528, 2608, 2548, 2568, 2588}));
  EXPECT_EQ(concours[0].texte, "jeux.fr - Tirelune [4521]");
  EXPECT_FALSE(TrouverCommande(concours, ID_FENETRE_CONCOURS + 7)->coche);
  EXPECT_TRUE(TrouverCommande(concours, ID_ANTICOOKIES + 7)->coche);
  // Moving stops at the page's edges, for sites and contests alike.
  for (const QuickbarSlot& s : {Site("a", "u"), Concours("b", 3, 5)}) {
    EXPECT_FALSE(TrouverCommande(MenuBouton(s, 0), ID_GAUCHE)->actif);
    EXPECT_TRUE(TrouverCommande(MenuBouton(s, 0), ID_DROITE)->actif);
    EXPECT_TRUE(TrouverCommande(MenuBouton(s, 7), ID_GAUCHE + 7)->actif);
    EXPECT_FALSE(TrouverCommande(MenuBouton(s, 7), ID_DROITE + 7)->actif);
  }
  // A name with "&" shows it instead of making an accelerator.
  EXPECT_EQ(MenuBouton(Site("A&B", "u"), 1)[0].texte, "A&&B");
}

TEST(Quickbar, DeletionAndMoves) {
  EXPECT_EQ(QuestionSuppression(Site("Mon site", "u")),
            "Etes-vous s\xFBr de vouloir supprimer cet acc\xE8s rapide\r\nau site \"Mon site\" ?");
  EXPECT_EQ(QuestionSuppression(Concours("jeux.fr", 16, 4521)),
            "Etes-vous s\xFBr de vouloir supprimer cet acc\xE8s rapide\r\nau concours jeux.fr - Tirelune [4521] ?");
  QuickbarSlot s = Site("Mon site", "https://a.fr");
  ViderSlot(s);
  EXPECT_EQ(s.m_nom, "");
  EXPECT_EQ(s.m_url, "");
  EXPECT_EQ(s.m_source, -1);
  EXPECT_EQ(s.m_idconc, 0);
  EXPECT_EQ(TexteBouton(s), "<vide>");

  std::vector<QuickbarSlot> slots(16);
  for (int i = 0; i < 16; ++i) slots[static_cast<size_t>(i)] = Concours("s" + std::to_string(i), 3, i + 1);
  // Page 2 holds slots 9 to 16; its first button cannot go left into page 1.
  EXPECT_FALSE(Deplacer(slots, 8, 0, -1));
  EXPECT_FALSE(Deplacer(slots, 0, 7, +1));
  EXPECT_TRUE(Deplacer(slots, 8, 0, +1));
  EXPECT_EQ(slots[8].m_nom, "s9");
  EXPECT_EQ(slots[9].m_nom, "s8");
  std::vector<QuickbarSlot> court(3);
  EXPECT_FALSE(Deplacer(court, 0, 2, +1));  // a shorter list is never read beyond its end
  EXPECT_EQ(PageSuivante(0), 8);
  EXPECT_EQ(PageSuivante(8), 0);
}

}  // namespace

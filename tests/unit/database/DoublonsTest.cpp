/*
 * Holds the duplicate search of the contest base to its scoring rule and to a plain pairwise
 * comparison. A reference and a candidate are each turned into a prepared form, the two forms give
 * a score, and a score above the caller's threshold makes a duplicate. The base keeps forms
 * between searches, so the tests pin the score on single pairs, then the list a search returns,
 * then which forms survive reads and changes. The last test alters random bases step by step and
 * checks each search against the uncached answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "database/CacheDoublons.h"
#include "database/ConcList.h"

using namespace rivax;

namespace {

CConcours Conc(int32_t source, int32_t ident, std::string site, std::string url, std::string lots,
               std::string reponses) {
  CConcours c;
  c.m_source = source;
  c.m_ident = ident;
  c.m_site = std::move(site);
  c.m_url = std::move(url);
  c.m_lots = std::move(lots);
  c.m_reponses = std::move(reponses);
  return c;
}

// The sides are not interchangeable: the share of matched words is taken over the reference's
// words.
double Score(const CConcours& ref, const CConcours& cand) {
  return ScoreDoublon(PreparerReference(ref), PreparerCandidat(cand));
}

// Each score is a sum: 3 for the same site or -2 for another, 3 for the same host, 2 for the same
// whole address, then, for prizes and for answers, 2 per reference word found in the candidate
// plus 4 times the share found. With "voyage voyage tablette" against "voyage", two of three words
// match: 4 + 4 * 2/3.
TEST(Doublons, ScoreTable) {
  const std::string u = "http://www.jeux.fr/concours/12";
  struct Cas {
    const char* quoi;
    CConcours ref, cand;
    double score;
  } cas[] = {
      {"empty addresses are equal hosts and addresses", Conc(0, 1, "S", "", "", ""), Conc(0, 2, "S", "", "", ""), 8},
      {"site names ignore case", Conc(0, 1, "MonSite", u, "", ""), Conc(0, 2, "monsite", u, "", ""), 8},
      {"a blank makes another site", Conc(0, 1, "Mon Site", u, "", ""), Conc(0, 2, "MonSite", u, "", ""), 3},
      {"address case is ignored", Conc(0, 1, "S", u, "", ""), Conc(0, 2, "S", "HTTP://WWW.JEUX.FR/Concours/12", "", ""), 8},
      {"same host, other page", Conc(0, 1, "S", u, "", ""), Conc(0, 2, "S", "http://www.jeux.fr/autre", "", ""), 6},
      {"other host", Conc(0, 1, "S", u, "", ""), Conc(0, 2, "S", "http://www.jeu.fr/concours/12", "", ""), 3},
      {"8 characters or fewer: the whole address is the host", Conc(0, 1, "S", "http://a", "", ""),
       Conc(0, 2, "S", "http://a/b", "", ""), 6},
      {"the slash is searched from index 8 on", Conc(0, 1, "S", "ftp://a/b/c", "", ""),
       Conc(0, 2, "S", "ftp://a/c/c", "", ""), 3},
      {"6 letters make a word, 5 do not", Conc(0, 1, "A", "x", "un voyage et un stylo", ""),
       Conc(0, 2, "B", "y", "stylo voyage", ""), -2 + 2 + 4},
      {"a repeated word counts each time", Conc(0, 1, "A", "x", "voyage voyage tablette", ""),
       Conc(0, 2, "B", "y", "voyage", ""), -2 + 4 + 8.0 / 3},
      {"fourteen points at most, plus the share", Conc(0, 1, "A", "x", "aaaaaa bbbbbb cccccc dddddd eeeeee ffffff gggggg hhhhhh", ""),
       Conc(0, 2, "B", "y", "aaaaaa bbbbbb cccccc dddddd eeeeee ffffff gggggg hhhhhh", ""), -2 + 14 + 4},
      {"accents and punctuation are normalised", Conc(0, 1, "A", "x", "", "T\xE9l\xE9vision !"),
       Conc(0, 2, "B", "y", "", "la TELEVISION."), -2 + 2 + 4},
      {"laissez and coordonnees are no answers words", Conc(0, 1, "A", "x", "", "laissez vos coordonn\xE9\x65s"),
       Conc(0, 2, "B", "y", "", "laissez vos coordonnees"), -2},
      {"but they are prizes words", Conc(0, 1, "A", "x", "laissez vos coordonn\xE9\x65s", ""),
       Conc(0, 2, "B", "y", "laissez vos coordonnees", ""), -2 + 4 + 4},
      {"the candidate's blanks are removed", Conc(0, 1, "A", "x", "", "semaine"),
       Conc(0, 2, "B", "y", "", "une se maine"), -2 + 2 + 4},
      {"no word: the share counts 0", Conc(0, 1, "A", "x", "", "-"), Conc(0, 2, "B", "y", "", "-"), -2},
      {"part of the words", Conc(0, 1, "A", "x", "", "aaaaaa bbbbbb cccccc dddddd"),
       Conc(0, 2, "B", "y", "", "bbbbbb dddddd aaaaaa"), -2 + 6 + 3},
  };
  for (const auto& c : cas) EXPECT_DOUBLE_EQ(Score(c.ref, c.cand), c.score) << c.quoi;
}

TEST(Doublons, StrictlyAboveTheThreshold) {
  // -2 + 5 + 18 + 4 = 25.
  const CConcours ref = Conc(0, 1, "A", "", "aaaaaa bbbbbb cccccc dddddd eeeeee ffffff gggggg", "hhhhhh iiiiii");
  // All seven prizes words match: the maximum of 14 plus a full share of 4. One of two answers
  // words matches: 2 + 4 * 1/2. The answers still add points once the prizes have reached their
  // maximum.
  const CConcours cand = Conc(0, 2, "B", "", "aaaaaa bbbbbb cccccc dddddd eeeeee ffffff gggggg", "hhhhhh");
  EXPECT_DOUBLE_EQ(Score(ref, cand), 25);
  EXPECT_FALSE(CConcList::CompterDoublons(ref, cand, 25));
  EXPECT_TRUE(CConcList::CompterDoublons(ref, cand, 24));
}

TEST(Doublons, SearchListsKeysInKeyOrderAndNeverTheContestItself) {
  CConcList base;
  const CConcours c = Conc(3, 5, "Site", "http://s.fr/a", "voyage tablette", "semaine");
  // Added out of key order, with c's own key among them. All four score 3 + 5 + 8 + 6 = 22 against
  // a threshold of 15, so only its key keeps (3, 5) out.
  for (auto cle : {CCleConcours(16, 2), CCleConcours(3, 5), CCleConcours(0, 9), CCleConcours(3, 1)}) {
    CConcours x = c;
    x.SetCle(cle);
    if (cle == CCleConcours(3, 1)) x.m_bSupprime = true;  // archive copies are scored too
    base.AddConcours(x, false);
  }
  base.AddConcours(Conc(1, 1, "Autre", "http://o.fr", "rien", "rien"), false);
  // The leftover key and the -1 show that a search replaces both outputs instead of adding to
  // them.
  std::vector<CCleConcours> cles{CCleConcours(9, 9)};
  int32_t nb = -1;
  EXPECT_TRUE(base.RechercherDoublons(c, 15, cles, nb));
  EXPECT_EQ(nb, 3);
  EXPECT_EQ(cles, (std::vector<CCleConcours>{{0, 9}, {3, 1}, {16, 2}}));

  EXPECT_FALSE(base.RechercherDoublons(Conc(7, 7, "Z", "http://z", "", ""), 15, cles, nb));
  EXPECT_EQ(nb, 0);
  EXPECT_TRUE(cles.empty());
}

// Reading the base by position, as the contest list does at each fill, keeps the cached
// comparison forms; a change through the access for changes drops that contest's forms only,
// and the next search sees the change.
TEST(Doublons, ReadingByPositionKeepsTheCachedFormsAndAChangeDropsThem) {
  CConcList base;
  for (int32_t i = 1; i <= 40; ++i) {
    base.AddConcours(Conc(16, i, "Site" + std::to_string(i), "http://s" + std::to_string(i) + ".fr/jeu", "coffret",
                          "bouteille"),
                     false);
  }
  const CConcours ref = Conc(4, 999, "Jeux", "http://jeux.fr/a", "voyage tablette croisiere", "semaine");
  std::vector<CCleConcours> cles;
  int32_t nb = 0;
  EXPECT_FALSE(base.RechercherDoublons(ref, 15, cles, nb));
  // A running total of forms computed, not the number held: recomputing one later makes it 41. The
  // reference's form is not counted.
  const size_t formes = base.GetNbFormesDoublonsCalculees();
  EXPECT_EQ(formes, 40u);

  // A fill of the list: every contest read by position, from the last one.
  int64_t somme = 0;
  for (int32_t pos = base.GetNbConcours() - 1; pos >= 0; --pos) {
    const CConcours* c = base.GetPtrConcours(pos);
    ASSERT_NE(c, nullptr);
    // Each ident is read by both routes, pointer and GetConcours, hence twice the sum 820 below.
    somme += c->m_ident + base.GetConcours(pos).m_ident;
  }
  EXPECT_EQ(somme, 2 * (40 * 41 / 2));
  EXPECT_FALSE(base.RechercherDoublons(ref, 15, cles, nb));
  EXPECT_EQ(base.GetNbFormesDoublonsCalculees(), formes) << "a fill must not make the next search start over";

  // A change in place.
  CConcours* p = base.GetPtrConcoursModif(9);
  ASSERT_NE(p, nullptr);
  // The base gets no call after these writes, so asking for the pointer must itself be enough to
  // drop the cached form.
  p->m_site = ref.m_site;
  p->m_url = ref.m_url;
  p->m_lots = ref.m_lots;
  p->m_reponses = ref.m_reponses;
  // The contest now scores 8 + 10 + 6 = 24; a stale form would leave it at -2 and the search would
  // find nothing.
  EXPECT_TRUE(base.RechercherDoublons(ref, 15, cles, nb));
  EXPECT_EQ(cles, std::vector<CCleConcours>{CCleConcours(16, 10)});
  EXPECT_EQ(base.GetNbFormesDoublonsCalculees(), formes + 1);
}

// The search over cached forms gives what a plain comparison of every contest gives, while
// the base changes under every route a contest can change by.
TEST(Doublons, CachedSearchEqualsThePlainOneOnRandomBases) {
  // Words from both sides of the rules: "bon", "achat" and "Paris" are too short to count, and
  // "laissez" counts in prizes but not in answers.
  const std::vector<std::string> mots = {"voyage", "tablette", "semaine", "week-end", "t\xE9l\xE9viseur", "bon", "achat",
                                         "coffret", "cadeau", "Paris", "croisi\xE8re", "laissez", "smartphone"};
  const std::vector<std::string> sites = {"Jeux", "jeux", "Mon Site", "MonSite", "Autre"};
  const std::vector<std::string> urls = {"", "http://a.fr/1", "http://a.fr/2", "HTTP://A.FR/1", "http://b.fr/1", "http://x"};
  std::mt19937 rng(1234);
  auto pick = [&](const std::vector<std::string>& v) { return v[rng() % v.size()]; };
  auto texte = [&]() {
    std::string t;
    for (int i = 0, n = static_cast<int>(rng() % 8); i < n; ++i) t += pick(mots) + (rng() % 3 ? " " : ". ");
    return t;
  };
  auto concours = [&](int32_t ident) {
    return Conc(static_cast<int32_t>(rng() % 3), ident, pick(sites), pick(urls), texte(), texte());
  };

  for (int tour = 0; tour < 5; ++tour) {
    CConcList base;
    for (int32_t i = 1; i <= 200; ++i) base.AddConcours(concours(i), false);
    for (int etape = 0; etape < 200; ++etape) {
      // Idents run from 0 to 219 but the base starts with 1 to 200, so the reference may or may
      // not carry a stored key.
      const CConcours ref = concours(static_cast<int32_t>(rng() % 220));
      const int32_t seuil = 5 + static_cast<int32_t>(rng() % 15);
      std::vector<CCleConcours> attendu;
      // CompterDoublons is called without a base object, so the expected list cannot depend on
      // that base's cached forms.
      for (int32_t p = 0; p < base.GetNbConcours(); ++p) {
        const CConcours cand = base.GetConcours(p);
        if (cand.GetCle() != ref.GetCle() && CConcList::CompterDoublons(ref, cand, seuil)) attendu.push_back(cand.GetCle());
      }
      // The walk follows positions, while the search answers in key order.
      std::sort(attendu.begin(), attendu.end());
      std::vector<CCleConcours> obtenu;
      int32_t nb = 0;
      base.RechercherDoublons(ref, seuil, obtenu, nb);
      ASSERT_EQ(obtenu, attendu) << "tour " << tour << " etape " << etape;

      // Change the base by one of its routes.
      CConcours autre = concours(static_cast<int32_t>(rng() % 220));
      // With no contest stored, the draws of a position below would compute rng() % 0, which is
      // undefined.
      if (base.GetNbConcours() == 0) {
        base.AddConcours(autre, false);
        continue;
      }
      switch (rng() % 6) {
        case 0: base.AddConcours(std::move(autre), false); break;
        case 1: base.AddConcours(autre, true); break;
        case 2:
          // Borrows a stored key so that the update has a contest to replace.
          autre.SetCle(base.GetCle(static_cast<int32_t>(rng() % base.GetNbConcours())));
          base.UpdateConcours(autre);
          break;
        // The key may be absent: 3 sources by 220 idents make 660 keys, of which 200 are stored at
        // first.
        case 3: base.DeleteConcours(autre.GetCle()); break;
        case 4:
          if (CConcours* p = base.GetPtrConcoursModif(static_cast<int32_t>(rng() % base.GetNbConcours()))) {
            p->m_lots = autre.m_lots;
            p->m_site = autre.m_site;
          }
          break;
        case 5:
          // About one step in 120, so that bases have time to change by the other routes before
          // they are emptied.
          if (rng() % 20 == 0) base.Clear();
          break;
      }
    }
  }
}

}  // namespace

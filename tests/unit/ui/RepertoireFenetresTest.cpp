/*
 * Checks the process-wide directory that passes text messages to registered windows. Registering a
 * receiver with a title function yields a handle; messages then go out by that handle or by the
 * start of a title, and the result tells how much was delivered. Local receivers record what
 * reaches them, and the fixture empties the shared directory around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/RepertoireFenetres.h"

namespace {

struct Recepteur : IRecepteurMessages {
  std::vector<std::string> recus;
  std::function<void(const std::string&)> pendant;
  void RecevoirMessage(const std::string& texte) override {
    recus.push_back(texte);
    if (pendant) pendant(texte);
  }
};

// Receivers are locals of a test body and are already destroyed when TearDown runs, so it drops
// the pointers still registered before another test can send through them.
class RepertoireFenetres : public ::testing::Test {
 protected:
  void SetUp() override { rep.ToutRetirer(); }
  void TearDown() override { rep.ToutRetirer(); }
  CRepertoireFenetres& rep = CRepertoireFenetres::Instance();
};

TEST_F(RepertoireFenetres, RemiseDirecteEtRetrait) {
  Recepteur r;
  int h = rep.Enregistrer(&r, [] { return std::string("[...]"); });
  EXPECT_NE(h, 0);
  EXPECT_TRUE(rep.Envoyer(h, "01|5"));
  EXPECT_EQ(r.recus, std::vector<std::string>{"01|5"});
  rep.Retirer(h);
  EXPECT_FALSE(rep.Existe(h));
  EXPECT_FALSE(rep.Envoyer(h, "02|x"));
  EXPECT_EQ(r.recus.size(), 1u);
  // Handles are never reused, so a late send cannot reach a newer window.
  Recepteur r2;
  EXPECT_NE(rep.Enregistrer(&r2, nullptr), h);
}

TEST_F(RepertoireFenetres, RechercheParDebutDeTitre) {
  Recepteur principale, autre, concours;
  std::string titrePrincipale = "Rivax 3.4 - base.dat - IP 1.2.3.4";
  int hp = rep.Enregistrer(&principale, [&] { return titrePrincipale; }, nullptr, true);
  int ha = rep.Enregistrer(&autre, [] { return std::string("RIVAX 3.4 - AUTRE"); });
  rep.Enregistrer(&concours, [] { return std::string("[12] site.fr"); });
  EXPECT_EQ(rep.FenetrePrincipale(), hp);

  struct Cas {
    const char* titre;
    std::vector<int> attendu;
  };
  // "Rivax 3.4 - bas" is exactly 15 characters, so the X in "basX" is the sixteenth and is not
  // compared.
  const Cas cas[] = {
      {"rivax 3.4 - base.dat - IP 9.9.9.9", {hp}},  // 15 first characters, any case
      {"Rivax 3.4 - bas", {hp}},
      {"Rivax 3.4 - basX", {hp}},
      {"rivax 3.4 - aut", {ha}},
      {"Rivax", {hp, ha}},          // a shorter title is compared whole
      {"Rivax 3.5", {}},
      {"", {}},                     // an empty title reaches nobody
  };
  for (const auto& c : cas) EXPECT_EQ(rep.ParPrefixeTitre(c.titre), c.attendu) << c.titre;

  // The title is read at each search: a title that changed is still found.
  titrePrincipale = "Rivax 3.4 - autre.dat";
  // These 13 characters now fit both "Rivax 3.4 - autre.dat" and "RIVAX 3.4 - AUTRE", hence two
  // deliveries.
  EXPECT_EQ(rep.EnvoyerParTitre("Rivax 3.4 - a", "04|   1|"), 2u);
  EXPECT_EQ(principale.recus.size(), 1u);
}

TEST_F(RepertoireFenetres, SuiteRemiseEntiereEtArreteeSiLaFenetreDisparait) {
  Recepteur r;
  int h = rep.Enregistrer(&r, [] { return std::string("[1] a"); });
  EXPECT_EQ(rep.Envoyer(h, std::vector<std::string>{"a", "b", "c"}), 3u);
  EXPECT_EQ(r.recus, (std::vector<std::string>{"a", "b", "c"}));
  r.recus.clear();
  // The hook runs after the text is recorded, so "b" still counts as delivered; the handle is gone
  // before "c", giving 2.
  r.pendant = [&](const std::string& t) {
    if (t == "b") rep.Retirer(h);
  };
  EXPECT_EQ(rep.Envoyer(h, std::vector<std::string>{"a", "b", "c"}), 2u);
  EXPECT_EQ(r.recus, (std::vector<std::string>{"a", "b"}));
}

}  // namespace

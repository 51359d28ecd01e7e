// Reading a base lets its contests' texts borrow the file's bytes: each string is moved
// back over its length and ended in place. These tests hold the borrowed texts to what
// a copy would give, and check that no text outlives the bytes it borrows (the asan
// preset runs them too).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/Archive.h"
#include "database/ConcList.h"
#include "support/TempDir.h"

using testsupport::TempDir;

namespace {

TEST(LectureEnPlace, EveryLengthFormReadsWholeAndTheNextFieldIsIntact) {
  const std::vector<size_t> longueurs = {0, 1, 254, 255, 65533, 65534, 70000};
  CArchive ecrit;
  for (size_t i = 0; i < longueurs.size(); ++i) {
    ecrit.WriteString(std::string(longueurs[i], static_cast<char>('a' + i)));
    ecrit.WriteInt(static_cast<int32_t>(1000 + i));
  }
  // A UTF-16 string ("\xE9t\xE9") and its marker: it becomes a text of its own.
  const char utf16[] = {'\xFF', '\xFE', '\xFF', 3, '\xE9', 0, 't', 0, '\xE9', 0};
  ecrit.WriteRaw(std::string_view(utf16, sizeof utf16));
  ecrit.WriteInt(77);

  std::string octets = ecrit.Buffer();
  CArchive ar{octets};
  std::vector<CTexte> textes;
  for (size_t i = 0; i < longueurs.size(); ++i) {
    textes.push_back(ar.ReadTexte());
    EXPECT_EQ(ar.ReadInt(), static_cast<int32_t>(1000 + i)) << longueurs[i];
  }
  CTexte converti = ar.ReadTexte();
  EXPECT_EQ(ar.ReadInt(), 77);
  EXPECT_EQ(ar.Remaining(), 0u);

  for (size_t i = 0; i < longueurs.size(); ++i) {
    EXPECT_EQ(textes[i], std::string(longueurs[i], static_cast<char>('a' + i))) << longueurs[i];
    EXPECT_EQ(textes[i].c_str()[longueurs[i]], '\0') << longueurs[i];
    if (longueurs[i] > 0) {
      EXPECT_TRUE(textes[i].Emprunte()) << longueurs[i];
      EXPECT_GE(textes[i].data(), octets.data());
      EXPECT_LT(textes[i].data(), octets.data() + octets.size());
    }
  }
  EXPECT_EQ(converti, "\xE9t\xE9");
  EXPECT_FALSE(converti.Emprunte());
}

TEST(LectureEnPlace, AReadOnlyArchiveGivesTextsOfTheirOwn) {
  CArchive ecrit;
  ecrit.WriteString("site");
  const std::string octets = ecrit.Buffer();
  CArchive ar{std::string_view(octets)};
  const CTexte t = ar.ReadTexte();
  EXPECT_EQ(t, "site");
  EXPECT_FALSE(t.Emprunte());
}

TEST(LectureEnPlace, ARepeatedKeyKeepsTheFirstContestAndTheOrderOfTheFile) {
  // Sources interleaved, numbers going down and up: the map stays whole whatever the order.
  const std::vector<CCleConcours> cles = {{16, 1000005}, {3, 1000009}, {16, 1000002}, {3, 1000001},
                                          {16, 1000007}, {3, 1000012}, {16, 1000003}, {0, 1000004}};
  CConcList b;
  for (const CCleConcours& cle : cles) {
    CConcours c;
    c.SetCle(cle);
    c.m_site = "site " + std::to_string(cle.m_ident);
    b.AddConcours(c, false);
  }
  CArchive ecrit;
  b.Serialize(ecrit);
  std::string octets = ecrit.Buffer();
  // The fifth contest (16, 1000007) takes the key of the first one.
  const auto remplacer = [&octets](int32_t de, int32_t par) {
    const std::string a(reinterpret_cast<const char*>(&de), 4), n(reinterpret_cast<const char*>(&par), 4);
    const size_t pos = octets.find(a);
    ASSERT_NE(pos, std::string::npos);
    octets.replace(pos, 4, n);
  };
  remplacer(1000007, 1000005);

  CConcList lue;
  CArchive ar{octets};
  lue.Serialize(ar);
  ASSERT_EQ(lue.GetNbConcours(), 7);
  std::vector<CCleConcours> attendues = cles;
  attendues.erase(attendues.begin() + 4);
  for (int32_t i = 0; i < lue.GetNbConcours(); ++i) {
    EXPECT_EQ(lue.GetCle(i), attendues[static_cast<size_t>(i)]) << i;
    const CConcours c = lue.GetConcoursCle(attendues[static_cast<size_t>(i)]);
    EXPECT_EQ(c.m_site, "site " + std::to_string(c.m_ident)) << i;  // the first (16, 1000005) stayed
  }
  EXPECT_FALSE(lue.ExistsConcours({16, 1000007}));
}

class LectureBase : public ::testing::Test {
 protected:
  void SetUp() override {
    CConcList b;
    for (int32_t i = 1; i <= 50; ++i) {
      CConcours c;
      c.m_source = i % 2 ? 3 : 16;
      c.m_ident = i;
      c.m_site = "Site num\xE9ro " + std::to_string(i);
      c.m_url = "https://exemple.fr/jeu/" + std::to_string(i);
      c.m_reponses = i % 5 ? "1) oui 2) non" : "-";
      c.m_comm = std::string(static_cast<size_t>(i) * 10, 'c');
      c.m_etatsLogins = {{1, 0}, {2, i}};
      b.AddConcours(c, false);
    }
    ASSERT_TRUE(b.Write(m_dossier.Path() + "/", "Rivax.DB", SVG_TOUT));
  }

  static void VerifierConcours(const CConcours& c) {
    const int32_t i = c.m_ident;
    EXPECT_EQ(c.m_site, "Site num\xE9ro " + std::to_string(i));
    EXPECT_EQ(c.m_url, "https://exemple.fr/jeu/" + std::to_string(i));
    EXPECT_EQ(c.m_comm, std::string(static_cast<size_t>(i) * 10, 'c'));
    EXPECT_EQ(c.m_etatsLogins, (std::map<int32_t, int32_t>{{1, 0}, {2, i}}));
  }

  std::string Dossier() const { return m_dossier.Path() + "/"; }

  TempDir m_dossier;
};

TEST_F(LectureBase, TextsBorrowTheFileAndCopiesOutliveTheBase) {
  auto base = std::make_unique<CConcList>();
  ASSERT_TRUE(base->Read(Dossier(), "Rivax.DB", false));
  ASSERT_EQ(base->GetNbConcours(), 50);
  EXPECT_TRUE(base->GetPtrConcours(0)->m_site.Emprunte());

  std::vector<CConcours> copies;
  for (int32_t i = 0; i < base->GetNbConcours(); ++i) copies.push_back(base->GetConcours(i));
  CConcList copieBase = *base;
  CConcList deplacee;
  {
    CConcList lue;
    ASSERT_TRUE(lue.Read(Dossier(), "Rivax.DB", false));
    deplacee = std::move(lue);  // the bytes go with the contests
  }
  base.reset();

  for (const CConcours& c : copies) {
    EXPECT_FALSE(c.m_site.Emprunte());
    VerifierConcours(c);
  }
  for (CConcList* b : {&copieBase, &deplacee}) {
    ASSERT_EQ(b->GetNbConcours(), 50);
    for (int32_t i = 0; i < b->GetNbConcours(); ++i) VerifierConcours(*b->GetPtrConcours(i));
  }
}

TEST_F(LectureBase, AContestMovedIntoAnotherBaseTakesItsTextsAlong) {
  CConcList destination;
  {
    CConcList lue;
    ASSERT_TRUE(lue.Read(Dossier(), "Rivax.DB", false));
    for (int32_t i = 0; i < lue.GetNbConcours(); ++i) destination.AddConcours(std::move(*lue.GetPtrConcoursModif(i)), false);
  }
  ASSERT_EQ(destination.GetNbConcours(), 50);
  for (int32_t i = 0; i < destination.GetNbConcours(); ++i) VerifierConcours(*destination.GetPtrConcours(i));
}

TEST_F(LectureBase, AFileCutShortKeepsTheContestsReadBeforeTheCut) {
  const std::string chemin = m_dossier.File("Rivax.DB");
  const std::string octets = testsupport::ReadFile(chemin);
  ASSERT_TRUE(testsupport::WriteFile(chemin, octets.substr(0, octets.size() * 2 / 3)));

  CConcList base;
  EXPECT_THROW(base.Read(Dossier(), "Rivax.DB", false), CArchiveException);
  ASSERT_GT(base.GetNbConcours(), 10);
  for (int32_t i = 0; i < base.GetNbConcours(); ++i) VerifierConcours(*base.GetPtrConcours(i));
  // Changing a contest read in place writes nothing into the other contests' bytes.
  CConcours* premier = base.GetPtrConcoursModif(0);
  premier->m_site += std::string(300, 'x');
  premier->m_url = "";
  for (int32_t i = 1; i < base.GetNbConcours(); ++i) VerifierConcours(*base.GetPtrConcours(i));
  base.Clear();
  EXPECT_EQ(base.GetNbConcours(), 0);
}

}  // namespace

// Reading a base lets its contests' texts borrow the file's bytes: each string is moved
// back behind the ones before it and ended in place. These tests hold the borrowed texts to what
// a copy would give, and check that no text outlives the bytes it borrows (the asan
// preset runs them too).
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/Archive.h"
#include "database/ConcList.h"
#include "support/TempDir.h"

using testsupport::TempDir;

namespace {

TEST(LectureEnPlace, EveryLengthFormReadsWholeAndTheNextFieldIsIntact) {
  const std::vector<size_t> longueurs = {0, 1, 254, 255, 0x1FF, CTexte::kEmpruntMax, CTexte::kEmpruntMax + 1,
                                         65533, 65534, 70000};
  // A number first, as a record's fields start: the first text is then kept in place too.
  CArchive ecrit;
  ecrit.WriteInt(999);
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
  EXPECT_EQ(ar.ReadInt(), 999);
  std::vector<CTexte> textes;
  for (size_t i = 0; i < longueurs.size(); ++i) {
    textes.push_back(ar.ReadTexte());
    EXPECT_EQ(ar.ReadInt(), static_cast<int32_t>(1000 + i)) << longueurs[i];
  }
  CTexte converti = ar.ReadTexte();
  EXPECT_EQ(ar.ReadInt(), 77);
  EXPECT_EQ(ar.Remaining(), 0u);

  // The borrowed texts lie one after the other at the start of the bytes, each behind its
  // length and ended by its NUL: what follows them is of no more use. A longer one than a
  // borrow may be has bytes of its own.
  size_t gardes = 0;
  for (size_t i = 0; i < longueurs.size(); ++i) {
    EXPECT_EQ(textes[i], std::string(longueurs[i], static_cast<char>('a' + i))) << longueurs[i];
    EXPECT_EQ(textes[i].size(), longueurs[i]);
    EXPECT_EQ(textes[i].c_str()[longueurs[i]], '\0') << longueurs[i];
    if (longueurs[i] > CTexte::kEmpruntMax) {
      EXPECT_FALSE(textes[i].Emprunte()) << longueurs[i];
    } else if (longueurs[i] > 0) {
      EXPECT_TRUE(textes[i].Emprunte()) << longueurs[i];
      // At an even address: one more byte when the next one is odd.
      const char* attendu = octets.data() + gardes + CTexte::kTeteEmprunt;
      if (reinterpret_cast<uintptr_t>(attendu) % 2 != 0) ++attendu;
      EXPECT_EQ(textes[i].data(), attendu) << longueurs[i];
      gardes = static_cast<size_t>(attendu - octets.data()) + longueurs[i] + 1;
    }
  }
  EXPECT_EQ(ar.TextesGardes(), gardes);
  EXPECT_EQ(converti, "\xE9t\xE9");
  EXPECT_FALSE(converti.Emprunte());
}

TEST(LectureEnPlace, ATextWithNoRoomBehindItGetsBytesOfItsOwn) {
  // Texts one after the other with nothing between them: the first has no room for its
  // length bytes, the next ones have what the texts before gave up.
  CArchive ecrit;
  for (const char* t : {"un", "deux", "trois", "quatre"}) ecrit.WriteString(t);
  std::string octets = ecrit.Buffer();
  CArchive ar{octets};
  std::vector<CTexte> textes;
  for (int i = 0; i < 4; ++i) textes.push_back(ar.ReadTexte());
  EXPECT_EQ(textes, (std::vector<CTexte>{"un", "deux", "trois", "quatre"}));
  EXPECT_FALSE(textes[0].Emprunte());
  EXPECT_LE(ar.TextesGardes(), octets.size());
  for (const CTexte& t : textes) {
    if (t.Emprunte()) {
      EXPECT_LE(t.data() + t.size(), octets.data() + ar.TextesGardes());
    }
  }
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

TEST_F(LectureBase, ABaseReadThenReplacedOrAssignedLetsItsContestsGo) {
  // A base read again after a failed read is replaced by an empty one: its file's bytes
  // may go before its contests, whose texts must not read them then.
  CConcList base;
  ASSERT_TRUE(base.Read(Dossier(), "Rivax.DB", false));
  base = CConcList();
  EXPECT_EQ(base.GetNbConcours(), 0);
  ASSERT_TRUE(base.Read(Dossier(), "Rivax.DB", false));
  CConcList autre;
  ASSERT_TRUE(autre.Read(Dossier(), "Rivax.DB", false));
  base = std::move(autre);
  ASSERT_EQ(base.GetNbConcours(), 50);
  for (int32_t i = 0; i < base.GetNbConcours(); ++i) VerifierConcours(*base.GetPtrConcours(i));
  base = CConcList(base);
  for (int32_t i = 0; i < base.GetNbConcours(); ++i) VerifierConcours(*base.GetPtrConcours(i));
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

TEST(LectureEnPlace, TheReadBaseKeepsOnlyItsTextsInMemory) {
  // Contests with many identity states, and a long notepad: most of the file is not text.
  CConcList b;
  for (int32_t i = 1; i <= 30; ++i) {
    CConcours c;
    c.m_source = 3;
    c.m_ident = i;
    c.m_site = "Site " + std::to_string(i);
    c.m_url = "https://exemple.fr/" + std::to_string(i);
    c.m_regl = i % 2 ? "" : "https://exemple.fr/reglement.pdf";
    c.m_lots = std::string(static_cast<size_t>(i) * 7, 'l');
    c.m_reponses = "1) oui";
    c.m_comm = i % 3 ? "" : "vu";
    std::map<int32_t, int32_t> etats;
    for (int32_t id = 1; id <= 400; ++id) etats[id] = id % 3 - 1;
    c.m_etatsLogins = etats;
    b.AddConcours(c, false);
  }
  b.SetBlocNotes(std::string(200000, 'n'));
  TempDir dossier;
  ASSERT_TRUE(b.Write(dossier.Path() + "/", "Rivax.DB", SVG_TOUT));
  const size_t tailleFichier = testsupport::ReadFile(dossier.File("Rivax.DB")).size();

  CConcList lue;
  ASSERT_TRUE(lue.Read(dossier.Path() + "/", "Rivax.DB", false));
  ASSERT_EQ(lue.GetNbConcours(), 30);
  EXPECT_EQ(lue.GetBlocNotes(), std::string(200000, 'n'));

  // The texts follow one another from the start of the file's bytes, in the file's order.
  const char* const debut = lue.GetPtrConcours(0)->m_site.data() - CTexte::kTeteEmprunt;
  const char* suivant = debut + CTexte::kTeteEmprunt;
  for (int32_t i = 0; i < lue.GetNbConcours(); ++i) {
    const CConcours& c = *lue.GetPtrConcours(i);
    const CConcours& attendu = b.GetConcoursCle(c.GetCle());
    EXPECT_EQ(c.m_etatsLogins, attendu.m_etatsLogins) << i;
    const CTexte* lus[] = {&c.m_site, &c.m_url, &c.m_urlLead, &c.m_regl, &c.m_lots,
                           &c.m_principe, &c.m_reponses, &c.m_comm, &c.m_periodique};
    const CTexte* ecrits[] = {&attendu.m_site, &attendu.m_url, &attendu.m_urlLead, &attendu.m_regl, &attendu.m_lots,
                              &attendu.m_principe, &attendu.m_reponses, &attendu.m_comm, &attendu.m_periodique};
    for (size_t k = 0; k < std::size(lus); ++k) {
      EXPECT_EQ(*lus[k], *ecrits[k]) << i << " " << k;
      if (lus[k]->empty()) continue;
      EXPECT_TRUE(lus[k]->data() == suivant || lus[k]->data() == suivant + 1) << i << " " << k;
      EXPECT_EQ(lus[k]->data()[lus[k]->size()], '\0');
      suivant = lus[k]->data() + lus[k]->size() + 1 + CTexte::kTeteEmprunt;
    }
  }

  // The whole pages past the texts no longer take memory.
  const auto taillePage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t premier = (reinterpret_cast<uintptr_t>(suivant) + taillePage - 1) / taillePage * taillePage;
  const uintptr_t fin = (reinterpret_cast<uintptr_t>(debut) + tailleFichier) / taillePage * taillePage;
  ASSERT_GT(fin, premier + 40 * taillePage);
  std::vector<unsigned char> residentes((fin - premier) / taillePage);
  ASSERT_EQ(mincore(reinterpret_cast<void*>(premier), fin - premier, residentes.data()), 0);
  size_t nbResidentes = 0;
  for (unsigned char r : residentes) nbResidentes += r & 1;
  EXPECT_EQ(nbResidentes, 0u) << "of " << residentes.size();
}

}  // namespace

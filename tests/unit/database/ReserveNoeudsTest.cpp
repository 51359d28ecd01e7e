// The contests of a base read from a file live in one reserve of nodes. These tests hold the
// reserve to what the heap gives (distinct blocks, reuse, foreign blocks left alone) and a
// base so read to what any base does when it is copied, moved, changed, cleared and read
// again. Under the address sanitizer a base's nodes come from the heap, so that it catches
// what goes wrong with one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/ConcList.h"
#include "database/ReserveNoeuds.h"
#include "support/TempDir.h"

#ifdef RIVAX_NOEUDS_SUR_LE_TAS
#include <sanitizer/asan_interface.h>
#endif

using rivax::ReserveNoeuds;
using testsupport::TempDir;

namespace {

TEST(ReserveNoeuds, HandsOutDistinctBlocksOfOneSizeThenNone) {
  ReserveNoeuds reserve(3 * 216);
  ASSERT_GE(reserve.Octets(), 3u * 216);
  const size_t nb = reserve.Octets() / 216;
  std::set<uintptr_t> blocs;
  for (size_t i = 0; i < nb; ++i) {
    void* p = reserve.Prendre(216, 8);
    ASSERT_NE(p, nullptr) << i;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
    EXPECT_TRUE(blocs.insert(reinterpret_cast<uintptr_t>(p)).second) << "a block handed out twice";
    std::fill_n(static_cast<char*>(p), 216, 'x');  // the whole block is usable
  }
  EXPECT_EQ(reserve.Prendre(216, 8), nullptr) << "no room left";
  // Another size is never handed out: the blocks are all of the first one's size.
  ReserveNoeuds autre(4096);
  ASSERT_NE(autre.Prendre(48, 8), nullptr);
  EXPECT_EQ(autre.Prendre(64, 8), nullptr);
}

TEST(ReserveNoeuds, TakesBackItsOwnBlocksOnlyAndHandsThemOutAgain) {
  ReserveNoeuds reserve(4096);
  void* a = reserve.Prendre(64, 8);
  void* b = reserve.Prendre(64, 8);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  int surLaPile = 0;
  std::vector<char> surLeTas(64);
  EXPECT_FALSE(reserve.Rendre(&surLaPile));
  EXPECT_FALSE(reserve.Rendre(surLeTas.data()));
  // A block of the mapping never handed out is not one of its blocks either.
  EXPECT_FALSE(reserve.Rendre(static_cast<char*>(b) + 64));
  EXPECT_TRUE(reserve.Rendre(a));
  EXPECT_EQ(reserve.Prendre(64, 8), a);
  // Past the large page's size, the room starts on its boundary.
  ReserveNoeuds grande(size_t{5} << 20);
  void* p = grande.Prendre(216, 8);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % (uintptr_t{1} << 21), 0u);
}

CConcours Concours(int32_t source, int32_t ident) {
  CConcours c;
  c.m_source = source;
  c.m_ident = ident;
  c.m_site = "Site " + std::to_string(ident % 17);
  c.m_url = "http://exemple.fr/" + std::to_string(ident);
  c.m_lots = std::string(ident % 50, 'l');
  c.m_etatsLogins = {{1, ident % 3}, {2, 0}};
  c.RecompterLoginsMarques();
  return c;
}

// The contests' keys and a text of each, in the base's order.
std::vector<std::pair<int32_t, std::string>> Contenu(const CConcList& b) {
  std::vector<std::pair<int32_t, std::string>> v;
  for (int32_t i = 0; i < b.GetNbConcours(); ++i) {
    const CConcours* c = b.GetPtrConcours(i);
    v.emplace_back(c->m_source * 1000000 + c->m_ident, std::string(c->m_url) + "|" + std::string(c->m_lots));
  }
  return v;
}

class BaseLue : public ::testing::Test {
 protected:
  void SetUp() override {
    CConcList b;
    for (int32_t i = 1; i <= 300; ++i) b.AddConcours(Concours(i % 3 == 0 ? 4 : 16, i), false);
    ASSERT_TRUE(b.Write(d.Path() + "/", "Rivax.DB", SVG_TOUT));
    attendu = Contenu(b);
    ASSERT_TRUE(lue.Read(d.Path() + "/", "Rivax.DB", false));
    ASSERT_EQ(Contenu(lue), attendu);
  }
  TempDir d;
  CConcList lue;
  std::vector<std::pair<int32_t, std::string>> attendu;
};

TEST_F(BaseLue, CopiesOutliveTheBaseReadAndItsCopiesInto) {
  auto copie = std::make_unique<CConcList>(lue);
  CConcList assignee;
  assignee.AddConcours(Concours(4, 999999), false);
  assignee = lue;
  // A base read takes a copy into its own nodes, and keeps them when the copy goes.
  CConcList autre;
  ASSERT_TRUE(autre.Read(d.Path() + "/", "Rivax.DB", false));
  CConcList petite;
  petite.AddConcours(Concours(16, 5), false);
  autre = petite;
  lue = CConcList();  // the base read and its reserve go
  EXPECT_EQ(Contenu(*copie), attendu);
  EXPECT_EQ(Contenu(assignee), attendu);
  EXPECT_EQ(Contenu(autre), Contenu(petite));
  copie.reset();
  EXPECT_EQ(Contenu(assignee), attendu);
}

TEST_F(BaseLue, MovedAndSwappedBasesKeepTheirContests) {
  CConcList deplacee(std::move(lue));
  EXPECT_EQ(Contenu(deplacee), attendu);
  CConcList autre;
  autre.AddConcours(Concours(16, 7), false);
  const auto contenuAutre = Contenu(autre);
  std::swap(deplacee, autre);
  EXPECT_EQ(Contenu(autre), attendu);
  EXPECT_EQ(Contenu(deplacee), contenuAutre);
  deplacee = std::move(autre);
  EXPECT_EQ(Contenu(deplacee), attendu);
  deplacee.AddConcours(Concours(16, 100000), false);
  EXPECT_EQ(deplacee.GetNbConcours(), 301);
}

TEST_F(BaseLue, RemovedContestsMakeRoomForNewOnesBeyondTheReserve) {
  for (int32_t i = 1; i <= 300; i += 2) ASSERT_TRUE(lue.DeleteConcours({i % 3 == 0 ? 4 : 16, i}));
  ASSERT_EQ(lue.GetNbConcours(), 150);
  // More than were removed: the reserve's blocks given back, then the heap.
  for (int32_t i = 1; i <= 400; ++i) ASSERT_TRUE(lue.AddConcours(Concours(0, i), false));
  for (int32_t i = 1; i <= 400; ++i) EXPECT_EQ(lue.GetConcoursCle({0, i}).m_url, Concours(0, i).m_url) << i;
  for (int32_t i = 2; i <= 300; i += 2)
    EXPECT_EQ(lue.GetConcoursCle({i % 3 == 0 ? 4 : 16, i}).m_lots, Concours(0, i).m_lots) << i;
  EXPECT_EQ(lue.GetNbConcours(), 550);
}

TEST_F(BaseLue, ClearedBaseTakesNewContestsAndReadsItsFileAgain) {
  lue.Clear();
  EXPECT_EQ(lue.GetNbConcours(), 0);
  lue.AddConcours(Concours(16, 1), false);
  EXPECT_EQ(lue.GetNbConcours(), 1);
  lue.Clear();
  ASSERT_TRUE(lue.Read(d.Path() + "/", "Rivax.DB", false));
  EXPECT_EQ(Contenu(lue), attendu);
  // Read again over the contests it holds: the file's own are already there.
  ASSERT_TRUE(lue.Read(d.Path() + "/", "Rivax.DB", false));
  EXPECT_EQ(Contenu(lue), attendu);
}

// Under the address sanitizer each contest of a base read from a file is a heap block of its
// own, ending where the contest ends: a node lost with its texts is then reported as a leak,
// as any other lost object of the program is.
TEST_F(BaseLue, UnderTheSanitizerEachNodeIsAHeapBlockOfItsOwn) {
#ifndef RIVAX_NOEUDS_SUR_LE_TAS
  GTEST_SKIP() << "only under the address sanitizer";
#else
  std::set<uintptr_t> blocs;
  for (int32_t i = 0; i < lue.GetNbConcours(); ++i) {
    SCOPED_TRACE(i);
    auto* c = const_cast<CConcours*>(lue.GetPtrConcours(i));
    void* debut = nullptr;
    size_t taille = 0;
    const char* ou = __asan_locate_address(c, nullptr, 0, &debut, &taille);
    ASSERT_STREQ(ou, "heap");
    EXPECT_EQ(static_cast<char*>(debut) + taille, reinterpret_cast<char*>(c) + sizeof(CConcours));
    EXPECT_TRUE(blocs.insert(reinterpret_cast<uintptr_t>(debut)).second);
  }
#endif
}

// A node overflowing into the next and a node read after it was handed out again are each
// reported under the address sanitizer, as they would be of any other object.
TEST_F(BaseLue, UnderTheSanitizerAFaultWithANodeIsReported) {
#ifndef RIVAX_NOEUDS_SUR_LE_TAS
  GTEST_SKIP() << "only under the address sanitizer";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* quoi;
    std::function<void(CConcList&)> faute;
    const char* rapport;
  } cas[] = {
      {"a read just past a node's end",
       [](CConcList& b) {
         const char* fin = reinterpret_cast<const char*>(b.GetPtrConcours(10)) + sizeof(CConcours);
         [[maybe_unused]] const volatile char lu = *fin;
       },
       "heap-buffer-overflow"},
      {"a read of a node handed out again",
       [](CConcList& b) {
         const CConcours* ancien = b.GetPtrConcours(10);
         ASSERT_TRUE(b.DeleteConcours(ancien->GetCle()));
         ASSERT_TRUE(b.AddConcours(Concours(4, 999999), false));
         [[maybe_unused]] const volatile int32_t lu = ancien->m_ident;
       },
       "heap-use-after-free"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    EXPECT_DEATH(c.faute(lue), c.rapport);
  }
#endif
}

}  // namespace

/*
 * Checks the plain rules of the database records, with no file on disk. Keys are compared and
 * packed into 32-bit list values and back; new records are read field by field; small helpers are
 * run on hand-built records and their results compared with fixed values. The tests share no
 * state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "database/CleConcours.h"
#include "database/Concours.h"
#include "database/DonneesLogin.h"
#include "database/DonneesSite.h"
#include "database/Lot.h"
#include "database/PenseBete.h"
#include "support/Dates.h"

TEST(RecordsKey, OrderIsSourceThenIdentSigned) {
  // Written in ascending order, neighbours being compared both ways. {-1, 7} comes first, which an
  // unsigned comparison of the source would break.
  const CCleConcours ordre[] = {{-1, 7}, {0, 0}, {3, 5}, {3, 12}, {4, 1}, {16, 2}};
  for (size_t i = 0; i + 1 < std::size(ordre); ++i) {
    EXPECT_LT(ordre[i], ordre[i + 1]) << i;
    EXPECT_FALSE(ordre[i + 1] < ordre[i]) << i;
  }
  EXPECT_EQ(CCleConcours(3, 12), CCleConcours(3, 12));
  EXPECT_NE(CCleConcours(3, 12), CCleConcours(12, 3));
  EXPECT_EQ(CCleConcours(), CCleConcours(0, 0));
}

TEST(RecordsKey, ListValuePacksAndUnpacks) {
  struct Cas {
    CCleConcours cle;
    uint32_t valeur;
  } cas[] = {
      {{16, 2999999}, (16u << 24) | 2999999u},  // largest allowed ident of the service
      {{3, 1}, (3u << 24) | 1u},
      {{0, 0}, 0u},
      {{-1, 5}, 0xFF000005u},  // a negative source keeps its sign on the way back
  };
  // The source fills the top 8 bits and the ident the low 24, so {3, 1} gives 0x03000001 and
  // unpacks to the same key.
  for (const auto& c : cas) {
    EXPECT_EQ(CleListe(c.cle), c.valeur);
    EXPECT_EQ(CleDeListe(c.valeur), c.cle);
  }
  // An ident beyond 24 bits loses its high bits: the ident range excludes it.
  EXPECT_EQ(CleDeListe(CleListe(1, 0x1000005)), CCleConcours(1, 5));
}

TEST(RecordsContest, NewRecordIsEmpty) {
  const CConcours c;
  EXPECT_EQ(c.GetCle(), CCleConcours());
  EXPECT_TRUE(c.m_site.empty() && c.m_reponses.empty() && c.m_periodique.empty());
  EXPECT_TRUE(c.m_etatsLogins.empty());
  EXPECT_EQ(c.m_type, 0);
  EXPECT_EQ(c.m_support, 0);
  EXPECT_EQ(c.m_debut, 0);
  EXPECT_EQ(c.m_fin, 0);
  EXPECT_EQ(c.m_flags, 0);
  EXPECT_EQ(c.m_nbLoginsMarques, 0);
  EXPECT_EQ(c.m_rating, 0);
  EXPECT_FALSE(c.m_bSupprime);
}

TEST(RecordsContest, MarkedIdentitiesCountEveryStateButFree) {
  CConcours c;
  // A state of 0 counts as marked: identities 2, 3 and 4 make 3, and the free identity 1 is left
  // out.
  c.m_etatsLogins = {{1, ETAT_LOGIN_LIBRE}, {2, 0}, {3, ETAT_LOGIN_IGNORE}, {4, 1250}};
  c.RecompterLoginsMarques();
  EXPECT_EQ(c.m_nbLoginsMarques, 3);
  c.m_etatsLogins[5] = ETAT_LOGIN_DESACTIVE;
  // Counts the map as it stands, so identity 5 is seen without another RecompterLoginsMarques.
  EXPECT_EQ(c.CompterLoginsMarques(), 4);
}

TEST(RecordsContest, StoredFlagsDropOnlyTheNewMark) {
  CConcours c;
  c.m_flags = 0x1C5;
  // 0x1C5 and 0x145 differ by bit 0x80 alone.
  EXPECT_EQ(c.GetFlagsStockes(), 0x145);
  c.m_flags = CONC_FAIT | CONC_IGNORE | CONC_JOURNALIER | CONC_QS | CONC_PRIO | CONC_SPECIAL | 0x40 |
              CONC_NOUVEAU | CONC_PERIODIQUE | CONC_DLP_APPROX | CONC_AUTOMATISE;
  // Bit 0x40, which is set here without a name, is kept too: 0x77F lacks just 0x80 below 0x800.
  EXPECT_EQ(c.GetFlagsStockes(), 0x77F);
}

TEST(RecordsContest, UserSources) {
  for (int s = -1; s <= 17; ++s) EXPECT_EQ(EstSourcePerso(s), s == 0 || s == 3 || s == 4) << s;
}

TEST(RecordsOthers, NewRecordsHoldZeros) {
  const CDonneesLogin l;
  EXPECT_EQ(l.m_id, 0);
  EXPECT_EQ(l.m_flags, 0);
  EXPECT_FALSE(l.EstActif());  // flags 0: "totalement désactivé"
  EXPECT_TRUE(l.m_infosSuppl.empty());
  const CLot lot;
  EXPECT_EQ(lot.m_id, 0);
  EXPECT_EQ(lot.m_date, 0);
  EXPECT_EQ(lot.m_idLogin, 0);
  EXPECT_EQ(lot.m_etat, 0);
  const CDonneesSite site("Site");
  EXPECT_EQ(site.m_nom, "Site");
  EXPECT_FALSE(site.m_bIgnorer || site.m_bQS || site.m_bJournalier || site.m_bQuickform || site.m_bVerifIP);
  EXPECT_TRUE(site.m_loginsDesactives.empty());
  EXPECT_EQ(site.m_navigateur, 0);
}

TEST(RecordsOthers, PrizeChannelAndState) {
  struct Cas {
    int32_t typeConc;
    bool telephone;
  } cas[] = {{0, true}, {1, false}, {2, false}, {3, true}, {7, true}};
  for (const auto& c : cas) {
    CLot lot;
    lot.m_typeConc = c.typeConc;
    EXPECT_EQ(lot.EstTelephone(), c.telephone) << c.typeConc;
  }
  CLot lot;
  // An abandoned prize answers true to EstRecu, unlike a new one in state 0.
  EXPECT_FALSE(lot.EstRecu());
  lot.m_etat = LOT_ABANDONNE;
  EXPECT_TRUE(lot.EstRecu());
}

TEST(RecordsOthers, NoteDayIsTheUtcDay) {
  using testsupport::kJourSecondes;
  const int64_t jour = 19723 * kJourSecondes;  // a midnight UTC
  // 23:30 UTC is already the next day in Paris, so rounding by local time there would give another
  // key.
  EXPECT_EQ(rivax::CleNoteArrondie(jour + 23 * 3600 + 30 * 60), jour);                       // 23:30 UTC
  EXPECT_EQ(rivax::CleNoteArrondie(jour + kJourSecondes + 10 * 60), jour + kJourSecondes);  // 00:10 next day
  EXPECT_EQ(rivax::CleNoteArrondie(jour), jour);
  // Division that truncates toward zero would give day 0 here instead of the day before.
  EXPECT_EQ(rivax::CleNoteArrondie(-1), -kJourSecondes);  // before 1970 still rounds down
}

TEST(RecordsOrder, TextKeysSortByUnsignedBytes) {
  // The file stores maps keyed by texts in unsigned byte order: accented cp1252
  // letters (0xE9) come after every ASCII letter.
  std::map<std::string, int> m{{"\xE9t\xE9", 1}, {"zebre", 2}, {"abc", 3}, {"\x80", 4}};
  // The digits follow the map's order: abc (3), zebre (2), 0x80 (4), then 0xE9 (1).
  std::string ordre;
  for (const auto& [k, v] : m) ordre += std::to_string(v);
  EXPECT_EQ(ordre, "3241");
  EXPECT_LT(std::string("z"), std::string("\xE9"));
}

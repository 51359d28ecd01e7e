/*
 * Exercises CConcList, the in-memory base that holds contests, identities, prizes and day notes
 * together, through its public calls and fields. Each test builds its own base, fills it with
 * records from the small builders below and reads them back by key, number or position, so no
 * state passes from one test to the next. Contests are found by a (source, ident) key, while a
 * position is only a rank in the order of addition and shifts after a deletion. Return values are
 * checked along with the contents, because some calls store data and still return false. The day
 * tests pass the current moment in, so their results do not depend on the clock.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "database/ConcList.h"
#include "support/Dates.h"

namespace {

// Sets only the key and the site. The other fields keep the defaults of CConcours, so a test
// states just the values it is about.
CConcours Concours(int32_t source, int32_t ident, const std::string& site = "site") {
  CConcours c;
  c.m_source = source;
  c.m_ident = ident;
  c.m_site = site;
  return c;
}

// The caller picks the number because the base does not take just any: it must be at least
// GetIdLoginSuivant().
CDonneesLogin Login(int32_t id, const std::string& login = "pseudo") {
  CDonneesLogin l;
  l.m_id = id;
  l.m_login = login;
  l.m_flags = LOGIN_ACTIF;
  return l;
}

// An idLogin of -1 means no identity, the same value the base writes for an identity it does not
// hold. The description carries the number, so a stored prize never looks like an empty record.
CLot Lot(int32_t id, int32_t idLogin = -1, int32_t etat = 0) {
  CLot lot;
  lot.m_id = id;
  lot.m_idLogin = idLogin;
  lot.m_etat = etat;
  lot.m_description = "lot " + std::to_string(id);
  return lot;
}

using testsupport::Local;
using testsupport::Utc;
using testsupport::kJourSecondes;

// Reads the keys from position 0 to the last, so one comparison of vectors checks both which
// contests remain and their order.
std::vector<CCleConcours> Ordre(const CConcList& base) {
  std::vector<CCleConcours> cles;
  for (int32_t i = 0; i < base.GetNbConcours(); ++i) cles.push_back(base.GetCle(i));
  return cles;
}

}  // namespace

// ---- contests ------------------------------------------------------------------------

TEST(ConcListContests, AddRefusesAKnownKeyAndReplacesOnlyWhenAsked) {
  CConcList base;
  CConcours a = Concours(3, 1, "premier");
  a.m_rating = 4;
  ASSERT_TRUE(base.AddConcours(a, false));

  CConcours b = Concours(3, 1, "second");
  b.m_rating = 9;
  EXPECT_FALSE(base.AddConcours(b, false));
  EXPECT_EQ(base.GetConcoursCle({3, 1}).m_site, "premier");

  // False here means that no new key came in, not that nothing was stored: the record is replaced
  // all the same. A caller must not take it for a failure.
  EXPECT_FALSE(base.AddConcours(b, true));
  const CConcours stocke = base.GetConcoursCle({3, 1});
  EXPECT_EQ(stocke.m_site, "second");
  EXPECT_EQ(stocke.m_rating, 4);  // replacing updates: the rating stays
  EXPECT_EQ(base.GetNbConcours(), 1);
}

TEST(ConcListContests, AddByMoveFollowsTheSameRules) {
  CConcList base;
  CConcours a = Concours(3, 1, "premier");
  a.m_rating = 4;
  ASSERT_TRUE(base.AddConcours(std::move(a), false));
  CConcours b = Concours(3, 1, "second");
  b.m_rating = 9;
  // The temporary copy gives AddConcours something to move from while b stays whole for the second
  // call.
  EXPECT_FALSE(base.AddConcours(CConcours(b), false));
  EXPECT_EQ(base.GetConcoursCle({3, 1}).m_site, "premier");
  EXPECT_FALSE(base.AddConcours(CConcours(b), true));
  EXPECT_EQ(base.GetConcoursCle({3, 1}).m_site, "second");
  EXPECT_EQ(base.GetConcoursCle({3, 1}).m_rating, 4);
  EXPECT_EQ(base.GetCle(0), CCleConcours(3, 1));
  EXPECT_EQ(base.GetNbConcours(), 1);
}

TEST(ConcListContests, UpdateTakesEveryFieldButKeyAndRating) {
  CConcList base;
  CConcours c = Concours(16, 42);
  c.m_rating = 3;
  c.m_regl = "http://ancien/reglement";
  ASSERT_TRUE(base.AddConcours(c, false));

  // Copying c keeps the key, by which UpdateConcours finds the record. The fields set next are
  // read back one by one further down, so a field the update forgets shows up; a new field of
  // CConcours needs a line in both lists.
  CConcours n = c;
  n.m_regl = "http://nouveau/reglement";
  n.m_rating = 5;
  n.m_url = "u";
  n.m_urlLead = "ul";
  n.m_type = 4;
  n.m_support = 2;
  n.m_debut = 100;
  n.m_fin = 200;
  n.m_lots = "lots";
  n.m_reponses = "(1) a";
  n.m_principe = "p";
  n.m_comm = "c";
  n.m_flags = CONC_FAIT | CONC_PRIO;
  n.m_periodique = "7|7|1|0";
  n.m_bSupprime = true;
  // Three entries, yet the count read back below is 2: having an entry is not enough to be
  // counted, its state decides. The map itself must come back whole.
  n.m_etatsLogins = {{1, -1}, {2, 0}, {3, -3}};
  n.m_nbLoginsMarques = 99;  // the base recounts, it does not trust this
  ASSERT_TRUE(base.UpdateConcours(n));

  const CConcours s = base.GetConcoursCle({16, 42});
  EXPECT_EQ(s.m_regl, "http://nouveau/reglement");
  EXPECT_EQ(s.m_rating, 3);
  EXPECT_EQ(s.m_nbLoginsMarques, 2);
  EXPECT_EQ(s.m_url, "u");
  EXPECT_EQ(s.m_urlLead, "ul");
  EXPECT_EQ(s.m_type, 4);
  EXPECT_EQ(s.m_support, 2);
  EXPECT_EQ(s.m_debut, 100);
  EXPECT_EQ(s.m_fin, 200);
  EXPECT_EQ(s.m_lots, "lots");
  EXPECT_EQ(s.m_reponses, "(1) a");
  EXPECT_EQ(s.m_principe, "p");
  EXPECT_EQ(s.m_comm, "c");
  EXPECT_EQ(s.m_flags, CONC_FAIT | CONC_PRIO);
  EXPECT_EQ(s.m_periodique, "7|7|1|0");
  EXPECT_TRUE(s.m_bSupprime);
  EXPECT_EQ(s.m_etatsLogins, n.m_etatsLogins);

  // An update never inserts: an unknown key gives false and the base still holds one contest.
  EXPECT_FALSE(base.UpdateConcours(Concours(16, 43)));
  EXPECT_EQ(base.GetNbConcours(), 1);
}

TEST(ConcListContests, PositionsFollowAdditionAndCloseGaps) {
  CConcList base;
  base.AddConcours(Concours(16, 9), false);  // A
  base.AddConcours(Concours(3, 2), false);   // B
  base.AddConcours(Concours(4, 1), false);   // C
  // B leaves position 1 and C moves from 2 to 1, so an index kept across a deletion then names
  // another contest.
  ASSERT_TRUE(base.DeleteConcours({3, 2}));
  EXPECT_EQ(base.GetCle(1), CCleConcours(4, 1));
  EXPECT_EQ(base.GetConcours(1).m_ident, 1);
  EXPECT_FALSE(base.DeleteConcours({3, 2}));
  // The count is the first index past the end; with -1 below, both bounds are covered.
  EXPECT_FALSE(base.DeleteConcoursIndex(base.GetNbConcours()));
  EXPECT_FALSE(base.DeleteConcoursIndex(-1));
  // Removing by position must also remove the key, otherwise ExistsConcours would still find (16,
  // 9) at the end of the test.
  ASSERT_TRUE(base.DeleteConcoursIndex(0));
  EXPECT_EQ(Ordre(base), std::vector<CCleConcours>{CCleConcours(4, 1)});
  EXPECT_FALSE(base.ExistsConcours({16, 9}));
}

TEST(ConcListContests, DeletingManyKeepsTheOrderOfTheRest) {
  CConcList base;
  for (int32_t i = 1; i <= 10; ++i) base.AddConcours(Concours(3, i), false);
  // Unknown keys and repeats are ignored; the count says what went.
  const int32_t n = base.DeleteConcoursListe({{3, 2}, {3, 9}, {3, 2}, {16, 1}, {3, 5}});
  // Five keys were passed, but the second (3, 2) finds nothing left to remove and (16, 1) was
  // never there: 5 - 2 = 3.
  EXPECT_EQ(n, 3);
  std::vector<CCleConcours> attendu;
  for (int32_t i : {1, 3, 4, 6, 7, 8, 10}) attendu.emplace_back(3, i);
  EXPECT_EQ(Ordre(base), attendu);
  EXPECT_EQ(base.DeleteConcoursListe({}), 0);
}

// Every position gives the contest of its key, whatever happened to the base since the last walk.
void ExpectPositionsMatchKeys(CConcList& base) {
  // GetCle, GetPtrConcours and GetConcours must agree at each position, so a pointer or an index
  // that outlived a change shows up as a mismatch.
  for (int32_t i = 0; i < base.GetNbConcours(); ++i) {
    const CConcours* c = base.GetPtrConcours(i);
    // A fatal assertion leaves only this helper, not the test that called it. It also needs a
    // function that returns void.
    ASSERT_NE(c, nullptr) << i;
    EXPECT_EQ(c->GetCle(), base.GetCle(i)) << i;
    EXPECT_EQ(base.GetConcours(i).GetCle(), base.GetCle(i)) << i;
  }
}

TEST(ConcListContests, WalkByPositionStaysRightThroughChanges) {
  CConcList base;
  for (int32_t i = 1; i <= 6; ++i) base.AddConcours(Concours(3, i), false);
  // This first walk comes before any change on purpose: whatever the base may remember from a walk
  // is then in place and can go stale in the steps that follow.
  ExpectPositionsMatchKeys(base);
  base.AddConcours(Concours(16, 40), false);  // added after a walk
  CConcours moved = Concours(4, 7);
  base.AddConcours(std::move(moved), false);
  ExpectPositionsMatchKeys(base);
  ASSERT_TRUE(base.DeleteConcours({3, 2}));
  ExpectPositionsMatchKeys(base);
  ASSERT_TRUE(base.DeleteConcoursIndex(0));
  ExpectPositionsMatchKeys(base);
  // The base now holds (3, 3) to (3, 6), then (16, 40) and (4, 7). Taking out two from the middle
  // leaves (3, 3), (3, 5), (3, 6) and (4, 7), which must close up without a gap.
  EXPECT_EQ(base.DeleteConcoursListe({{3, 4}, {16, 40}}), 2);
  ExpectPositionsMatchKeys(base);

  // A copy walks its own contests, not the original's.
  CConcList copie = base;
  // Both bases are written at position 0, the original first. If the copy still pointed at the
  // original's records, base would read back "copie".
  base.GetPtrConcoursModif(0)->m_site = "original";
  copie.GetPtrConcoursModif(0)->m_site = "copie";
  EXPECT_EQ(base.GetConcours(0).m_site, "original");
  ExpectPositionsMatchKeys(copie);
  // From here on only the destination is read, as a moved-from object makes no promise about its
  // contents.
  CConcList deplacee = std::move(copie);
  ExpectPositionsMatchKeys(deplacee);
  EXPECT_EQ(deplacee.GetConcours(0).m_site, "copie");

  base.Clear();
  // Position 0 was valid a moment ago, so this checks that no pointer survives Clear. The next
  // contest added takes position 0 again.
  EXPECT_EQ(base.GetPtrConcours(0), nullptr);
  base.AddConcours(Concours(3, 99), false);
  ExpectPositionsMatchKeys(base);
}

TEST(ConcListContests, DeletingManyIsLinear) {
  // 200,000 contests removed at once: one vector search per key would take minutes.
  CConcList base;
  std::vector<CCleConcours> cles;
  for (int32_t i = 1; i <= 200000; ++i) {
    base.AddConcours(Concours(16, i), false);
    // Even idents go and odd ones stay, so the removals are spread over the whole base. Position 0
    // is then ident 1 and position 1 is ident 3.
    if (i % 2 == 0) cles.emplace_back(16, i);
  }
  EXPECT_EQ(base.DeleteConcoursListe(cles), 100000);
  EXPECT_EQ(base.GetNbConcours(), 100000);
  EXPECT_EQ(base.GetCle(1), CCleConcours(16, 3));
}

TEST(ConcListContests, GettersOutsideTheBaseGiveEmptyRecords) {
  CConcList base;
  base.AddConcours(Concours(3, 1, "seul"), false);
  // With a single contest, 1 is the first index past the end.
  EXPECT_EQ(base.GetConcours(1).GetCle(), CCleConcours());
  EXPECT_EQ(base.GetConcours(-1).m_site, "");
  EXPECT_EQ(base.GetConcoursCle({3, 2}).m_site, "");
  EXPECT_EQ(base.GetPtrConcours(1), nullptr);
  EXPECT_EQ(base.GetPtrConcours(-5), nullptr);
  EXPECT_EQ(base.GetPtrConcoursModif(1), nullptr);
  EXPECT_EQ(base.GetCle(7), CCleConcours());
  EXPECT_EQ(base.GetLogin(3).m_id, 0);
  EXPECT_EQ(base.GetLot(0).m_id, 0);
  EXPECT_EQ(base.GetLotParId(12).m_description, "");
  // All five start at true, so the check below passes only if the call writes false to each of
  // them, even for an unknown key.
  bool f = true, i = true, b = true, t = true, j = true;
  base.GetEtatConcours({9, 9}, &f, &i, &b, &t, &j, 3);
  EXPECT_FALSE(f || i || b || t || j);
  EXPECT_EQ(base.GetNbConcours(), 1);  // nothing was created by the lookups
}

TEST(ConcListContests, PointerChangesTheStoredContest) {
  CConcList base;
  base.AddConcours(Concours(3, 1), false);
  // The pointer leads into the base itself, so the change shows without a call to UpdateConcours.
  CConcours* p = base.GetPtrConcoursModif(0);
  ASSERT_NE(p, nullptr);
  // The single byte \xE9 is é in code page 1252. It is not valid UTF-8, so it must come back as a
  // raw byte, unconverted.
  p->m_comm = "modifi\xE9";
  EXPECT_EQ(base.GetConcours(0).m_comm, "modifi\xE9");
}

TEST(ConcListContests, NextIdentOfASource) {
  CConcList base;
  // A source without contests has a largest ident of 0, hence 1 as its first number.
  EXPECT_EQ(base.GetIdentSuivant(3), 1);
  base.AddConcours(Concours(3, 4), false);
  base.AddConcours(Concours(3, 9), false);
  CConcours archive = Concours(3, 12);
  archive.m_bSupprime = true;  // archive copies count here
  base.AddConcours(archive, false);
  // Sources 4 and 2 hold larger idents than source 3. A maximum taken over the whole base would
  // give 70 instead of 12.
  base.AddConcours(Concours(4, 50), false);
  base.AddConcours(Concours(2, 70), false);
  EXPECT_EQ(base.GetIdentMax(3), 12);
  EXPECT_EQ(base.GetIdentSuivant(3), 13);
  EXPECT_EQ(base.GetIdentMax(16), 0);
  EXPECT_EQ(base.GetIdentMax(4), 50);
  EXPECT_EQ(base.GetNbConcours(), 5);
  // The archive copy is one of the five contests but not an active one: 5 - 1 = 4.
  EXPECT_EQ(base.GetNbConcoursActifs(), 4);
  // The largest int has no successor: the next ident stays put instead of overflowing.
  base.AddConcours(Concours(5, INT32_MAX), false);
  EXPECT_EQ(base.GetIdentSuivant(5), INT32_MAX);
}

TEST(ConcListContests, LaunchedSet) {
  CConcList base;
  EXPECT_FALSE(base.EstLance({3, 1}));
  // The base is empty here: a key can be marked as launched without a contest behind it. Adding it
  // twice is the same as adding it once.
  base.AddLance({3, 1});
  base.AddLance({3, 1});
  EXPECT_TRUE(base.EstLance({3, 1}));
  base.ClearLances();
  EXPECT_FALSE(base.EstLance({3, 1}));
}

// ---- days ------------------------------------------------------------------------------

TEST(ConcListDays, StateAroundTheEndDay) {
  CConcList base;
  // The current moment is built in local time and the ends in UTC, because today is the user's day
  // while an end day is a UTC date.
  const int64_t maintenant = Local(2024, 6, 15, 14);
  CConcours demain = Concours(3, 1);
  demain.m_fin = Utc(2024, 6, 16, 12);
  demain.m_flags = CONC_JOURNALIER | CONC_FAIT;
  base.AddConcours(demain, false);
  bool fait, ignore, bientot, termine, journalier;
  // The number before the current moment is how many days ahead count as soon. Today is the 15th
  // and the end is the 16th: with 0 the contest is not soon over, with 1 it is, since 15 + 1
  // reaches 16.
  base.GetEtatConcours({3, 1}, &fait, &ignore, &bientot, &termine, &journalier, 0, maintenant);
  EXPECT_TRUE(fait);
  EXPECT_FALSE(ignore);
  EXPECT_TRUE(journalier);
  EXPECT_FALSE(termine);
  EXPECT_FALSE(bientot);
  base.GetEtatConcours({3, 1}, &fait, &ignore, &bientot, &termine, &journalier, 1, maintenant);
  EXPECT_TRUE(bientot);

  // The end day is the UTC date of the end: 23:30 UTC on the 15th is already the 16th
  // in Paris, but the contest still ends on the 15th.
  CConcours tard = Concours(3, 2);
  tard.m_fin = Utc(2024, 6, 15, 23, 30);
  base.AddConcours(tard, false);
  // At 10:00 on the 16th the end day, the 15th, is past. In Paris the end falls at 01:30 on the
  // 16th, so an end day read in local time would leave the contest still running.
  base.GetEtatConcours({3, 2}, &fait, &ignore, &bientot, &termine, &journalier, 0,
                       Local(2024, 6, 16, 10));
  EXPECT_TRUE(termine);
  EXPECT_TRUE(bientot);  // over is also soon over
}

TEST(ConcListDays, StatsCountWhatIsLeftToday) {
  CConcList base;
  const int64_t maintenant = Local(2024, 6, 15, 9);
  CConcours aujourdhui = Concours(3, 1);
  aujourdhui.m_fin = Utc(2024, 6, 15, 20);
  CConcours hier = Concours(3, 2);
  hier.m_fin = Utc(2024, 6, 14, 20);
  hier.m_flags = CONC_FAIT;
  base.AddConcours(aujourdhui, false);
  base.AddConcours(hier, false);
  int32_t faits, aFaire, termines, journaliers;
  // The counts overlap: the contest of the 14th is both done and over, while the one ending today
  // is still to do. They need not add up to the total returned.
  EXPECT_EQ(base.GetStatsConcours(&faits, &aFaire, &termines, &journaliers, maintenant), 2);
  EXPECT_EQ(faits, 1);
  EXPECT_EQ(aFaire, 1);
  EXPECT_EQ(termines, 1);
  EXPECT_EQ(journaliers, 0);

  CConcours journalier = Concours(3, 3);  // running daily contest: to do today and daily
  journalier.m_fin = Utc(2024, 7, 1, 12);
  journalier.m_flags = CONC_JOURNALIER;
  CConcours ignore = Concours(3, 4);  // ignored: counts for nothing but the total
  ignore.m_fin = Utc(2024, 6, 15, 12);
  ignore.m_flags = CONC_IGNORE | CONC_JOURNALIER;
  CConcours plusTard = Concours(3, 5);  // ends later, not daily: nothing to do today
  plusTard.m_fin = Utc(2024, 6, 20, 12);
  CConcours archive = Concours(3, 6);  // archive copy: not counted at all
  archive.m_fin = Utc(2024, 6, 15, 12);
  archive.m_bSupprime = true;
  for (const auto& c : {journalier, ignore, plusTard, archive}) base.AddConcours(c, false);
  // The two first contests plus three of the new ones make 5, the archive copy being left out. To
  // do today are the one ending today and the running daily one. The ignored contest is daily too,
  // yet the daily count stays at 1.
  EXPECT_EQ(base.GetStatsConcours(&faits, &aFaire, &termines, &journaliers, maintenant), 5);
  EXPECT_EQ(faits, 1);
  EXPECT_EQ(aFaire, 2);
  EXPECT_EQ(termines, 1);
  EXPECT_EQ(journaliers, 1);
}

// ---- identities ------------------------------------------------------------------------

TEST(ConcListLogins, NumbersOnlyGrow) {
  CConcList base;
  EXPECT_EQ(base.GetIdLoginSuivant(), 1);
  // A number must be above 0. GetLogin answers an unknown number with a record whose id is 0, so 0
  // could not stand for a real identity.
  EXPECT_FALSE(base.AddLogin(Login(0)));
  EXPECT_FALSE(base.AddLogin(Login(-3)));
  ASSERT_TRUE(base.AddLogin(Login(6)));
  EXPECT_EQ(base.GetIdLoginSuivant(), 7);
  // 5 is free but below the next number, 7, so it is refused. Skipping ahead is allowed: 9 is
  // accepted below and moves the next number to 10.
  EXPECT_FALSE(base.AddLogin(Login(5)));
  EXPECT_FALSE(base.AddLogin(Login(6)));
  EXPECT_TRUE(base.AddLogin(Login(9)));
  EXPECT_EQ(base.GetIdLoginSuivant(), 10);
  // Deleting leaves the next number alone: numbers are never reused.
  EXPECT_TRUE(base.DeleteLogin(9));
  EXPECT_FALSE(base.DeleteLogin(9));
  EXPECT_EQ(base.GetIdLoginSuivant(), 10);
  // 9 is no longer held, but it is below the next number. Refusing it keeps a record that still
  // refers to 9 from coming to mean another identity.
  EXPECT_FALSE(base.AddLogin(Login(9)));
  EXPECT_EQ(base.GetIdsLogins(), std::vector<int32_t>{6});
}

TEST(ConcListLogins, TheLargestNumberIsRefused) {
  // Its successor does not exist; storing it would overflow the next number.
  CConcList base;
  EXPECT_FALSE(base.AddLogin(Login(INT32_MAX)));
  // This is the highest number accepted. The next number becomes INT32_MAX, which is itself
  // refused, so the base can take no further identity.
  ASSERT_TRUE(base.AddLogin(Login(INT32_MAX - 1)));
  EXPECT_EQ(base.GetIdLoginSuivant(), INT32_MAX);
  EXPECT_EQ(base.GetIdsLogins(), std::vector<int32_t>{INT32_MAX - 1});
}

TEST(ConcListLogins, UpdateReplacesEveryField) {
  CConcList base;
  base.AddLogin(Login(2, "avant"));
  CDonneesLogin n = Login(2, "apres");
  n.m_nom = "Dupont";
  n.m_flags = 0xF;
  n.m_reserve1 = "r1";
  n.m_infosSuppl = {{"pointure", "42"}};
  ASSERT_TRUE(base.UpdateLogin(n));
  const CDonneesLogin s = base.GetLogin(2);
  EXPECT_EQ(s.m_login, "apres");
  EXPECT_EQ(s.m_nom, "Dupont");
  EXPECT_EQ(s.m_flags, 0xF);
  EXPECT_EQ(s.m_reserve1, "r1");
  EXPECT_EQ(s.m_infosSuppl, n.m_infosSuppl);
  // As with contests, an update does not create the record it fails to find.
  EXPECT_FALSE(base.UpdateLogin(Login(3)));
  EXPECT_FALSE(base.ExistsLogin(3));
}

// ---- prizes ------------------------------------------------------------------------------

TEST(ConcListPrizes, AddResults) {
  CConcList base;
  // The identity has to be there before the prize that names it, or the prize would be stored with
  // -1.
  base.AddLogin(Login(1));
  ASSERT_TRUE(base.AddLot(Lot(5, 1), false));
  EXPECT_EQ(base.GetLotParId(5).m_idLogin, 1);

  // Number in use, no renumbering: nothing stored, false.
  EXPECT_FALSE(base.AddLot(Lot(5), false));
  EXPECT_EQ(base.GetNbLots(), 1);

  // Number in use, renumbering: stored under the largest + 1, still false.
  EXPECT_FALSE(base.AddLot(Lot(5), true));
  EXPECT_EQ(base.GetNbLots(), 2);
  EXPECT_TRUE(base.ExistsLot(6));
  EXPECT_EQ(base.GetLot(1).m_id, 6);

  // A number of 1,000,000 or more is never stored, and the caller is told.
  EXPECT_FALSE(base.AddLot(Lot(1000000), false));
  EXPECT_FALSE(base.AddLot(Lot(INT32_MAX), false));
  EXPECT_EQ(base.GetNbLots(), 2);
  // 999,999 is the last number accepted, just under the limit.
  EXPECT_TRUE(base.AddLot(Lot(999999), false));
  EXPECT_TRUE(base.AddLot(Lot(-4), false));  // negative numbers are stored

  // An identity the base does not hold becomes -1.
  ASSERT_TRUE(base.AddLot(Lot(7, 3), false));
  EXPECT_EQ(base.GetLotParId(7).m_idLogin, -1);
}

TEST(ConcListPrizes, RenumberingNeverReachesTheLimit) {
  // A prize numbered 1,000,000 would be dropped by the next read of the file.
  CConcList base;
  base.AddLot(Lot(1), false);
  base.AddLot(Lot(2), false);
  base.AddLot(Lot(4), false);
  base.AddLot(Lot(999999), false);
  // The largest number plus one would be 999,999 + 1 = 1,000,000, which is over the limit. The
  // prize gets 3 instead, the first free number after 1 and 2.
  EXPECT_FALSE(base.AddLot(Lot(2), true));
  EXPECT_TRUE(base.ExistsLot(3));
  EXPECT_FALSE(base.ExistsLot(1000000));
  EXPECT_EQ(base.GetNbLots(), 5);
}

TEST(ConcListPrizes, OrderNextNumberAndStats) {
  CConcList base;
  EXPECT_EQ(base.GetIdLotSuivant(), 1);
  // The next number is never below 1: the largest here is -2, and -2 + 1 would give -1.
  base.AddLot(Lot(-2), false);
  EXPECT_EQ(base.GetIdLotSuivant(), 1);
  base.AddLot(Lot(10, -1, LOT_RECU), false);
  base.AddLot(Lot(3, -1, LOT_EN_ATTENTE), false);
  base.AddLot(Lot(4, -1, LOT_VENDU), false);
  EXPECT_EQ(base.GetIdLotSuivant(), 11);
  // Starts at a value no count can have, so a call that left it unwritten could not pass.
  int32_t recus = -1;
  EXPECT_EQ(base.GetStatsLots(&recus), 4);
  EXPECT_EQ(recus, 2);

  // Prize 10 was second in order of addition, after -2, so 3 and 4 each move up one position.
  ASSERT_TRUE(base.DeleteLot(10));
  EXPECT_FALSE(base.DeleteLot(10));
  EXPECT_EQ(base.GetLot(1).m_id, 3);
  EXPECT_EQ(base.GetLot(2).m_id, 4);
  // The next number follows the largest prize still held: with 10 gone it falls from 11 to 4 + 1 =
  // 5. Prize numbers can therefore be used again, unlike identity numbers.
  EXPECT_EQ(base.GetIdLotSuivant(), 5);

  CLot n = Lot(3, -1, LOT_DONNE);
  n.m_valeur = "20 \x80";
  ASSERT_TRUE(base.UpdateLot(n));
  EXPECT_EQ(base.GetLotParId(3).m_valeur, "20 \x80");
  EXPECT_FALSE(base.UpdateLot(Lot(77)));
}

TEST(ConcListPrizes, Categories) {
  CConcList base;
  // Valid indexes run from 0 to 17. Both 18 and -1 lie outside and give "DIV", the same code as 13
  // and 14.
  EXPECT_EQ(base.GetNbCategories(), 18);
  struct Cas {
    int32_t index;
    const char* code;
  } codes[] = {{0, "ALM"}, {7, "CD"}, {13, "DIV"}, {14, "DIV"}, {15, "FCO"},
               {17, "FDV"}, {18, "DIV"}, {-1, "DIV"}};
  for (const auto& c : codes) EXPECT_EQ(base.GetCategorie(c.index), c.code) << c.index;
  // The search ignores case, as "alm" and "Fte" show.
  EXPECT_EQ(base.GetIndexCategorie("alm"), 0);
  EXPECT_EQ(base.GetIndexCategorie("Fte"), 16);
  // This code is found at 14, although GetCategorie(14) gives "DIV": going from code to index and
  // back does not always return the same code.
  EXPECT_EQ(base.GetIndexCategorie("---"), 14);
  // An unknown code gives 17, the last index, and not -1. The two directions fall back
  // differently, since an unknown index gives "DIV" and not the code at 17.
  EXPECT_EQ(base.GetIndexCategorie("XYZ"), 17);
  EXPECT_EQ(base.GetIndexCategorie(""), 17);
}

// ---- notes, clear, password ------------------------------------------------------------

TEST(ConcListNotes, OneNotePerDay) {
  CConcList base;
  const int64_t jour = Utc(2024, 3, 10, 0);
  EXPECT_TRUE(base.AddPenseBete(jour + 3600, "  premier  "));
  // 3600 and 7200 seconds after midnight are the same UTC day, so this text replaces the first.
  // False means replaced, not refused, and the line end is trimmed before storing.
  EXPECT_FALSE(base.AddPenseBete(jour + 7200, "second\r\n"));
  // 50,000 seconds is 13:53:20 on the same day, so any moment of the day finds its note. One
  // second before midnight belongs to the 9th, which has none.
  EXPECT_EQ(base.GetPenseBete(jour + 50000), "second");
  EXPECT_EQ(base.GetPenseBete(jour - 1), "");
  EXPECT_TRUE(base.AddPenseBete(jour + 3 * kJourSecondes, ""));  // an empty text is a note too

  EXPECT_EQ(base.GetPenseBeteSuivant(jour - 5 * kJourSecondes), jour);
  // The search is strictly after the day asked about: from 10 March it skips that day's own note
  // and gives the 13th. Results are midnights in UTC, and -1 means there is no note that way.
  EXPECT_EQ(base.GetPenseBeteSuivant(jour + 10), jour + 3 * kJourSecondes);
  EXPECT_EQ(base.GetPenseBeteSuivant(jour + 3 * kJourSecondes), -1);
  EXPECT_EQ(base.GetPenseBetePrecedent(jour + 3 * kJourSecondes + 5), jour);
  EXPECT_EQ(base.GetPenseBetePrecedent(jour + 100), -1);
}

TEST(ConcListClear, KeepsSettingsAndNotepad) {
  CConcList base;
  base.m_nomFichier = "Rivax.DB";
  base.m_password = "secret";
  base.m_bProtege = 1;
  base.SetNbSvg(5);
  // A negative count is ignored and the 5 set before stays.
  base.SetNbSvg(-1);
  EXPECT_EQ(base.m_nbSvg, 5);
  base.SetBlocNotes("page|%|texte");
  // Number 4 moves the next number to 5, so reading 1 after Clear proves that the counter
  // restarted. Clear is the one step in these tests that lets identity numbers begin again.
  base.AddLogin(Login(4));
  base.AddLot(Lot(2), false);
  base.AddConcours(Concours(3, 1), false);
  base.AddPenseBete(86400 * 3, "note");
  base.AddLance({3, 1});
  base.m_infosSuppl = {"pointure"};
  base.m_dernierIdImport = 1234;

  base.Clear();
  EXPECT_EQ(base.GetNbLogins(), 0);
  EXPECT_EQ(base.GetIdLoginSuivant(), 1);
  EXPECT_EQ(base.GetNbLots(), 0);
  EXPECT_EQ(base.GetNbConcours(), 0);
  EXPECT_EQ(base.GetPenseBete(86400 * 3), "");
  EXPECT_TRUE(base.m_infosSuppl.empty());
  EXPECT_EQ(base.GetDernierIdImport(), 0);
  EXPECT_EQ(base.GetBlocNotes(), "page|%|texte");
  // The mark outlives the contest: (3, 1) is gone from the base, yet it still counts as launched
  // until ClearLances.
  EXPECT_TRUE(base.EstLance({3, 1}));
  EXPECT_EQ(base.m_nomFichier, "Rivax.DB");
  EXPECT_EQ(base.m_password, "secret");
  EXPECT_EQ(base.m_nbSvg, 5);
  EXPECT_EQ(base.GetCategorie(0), "ALM");
}

TEST(ConcListPassword, CaseIsIgnoredByTheCp1252Table) {
  CConcList base;
  // Folding only the ASCII letters would keep \xC9 and \xE9 apart and fail the second case below.
  // A \x escape swallows every hex digit after it; t and Z are not hex digits, so they can follow
  // directly, but a letter from a to f could not.
  base.m_password = "\xC9t\xE9Z\x8C";  // ÉtéZŒ
  struct Cas {
    const char* saisi;
    bool accepte;
  } cas[] = {
      {"\xC9t\xE9Z\x8C", true},
      {"\xE9T\xC9z\x9C", true},   // éTÉzœ: accented capitals fold too
      {"et\xE9z\x9C", false},      // a plain e is not an é
      {"\xC9t\xE9Z", false},
      {"", false},
  };
  for (const auto& c : cas) EXPECT_EQ(base.VerifierPassword(c.saisi), c.accepte) << c.saisi;
  base.m_password.clear();
  EXPECT_TRUE(base.VerifierPassword(""));
}

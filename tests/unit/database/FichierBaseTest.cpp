/*
 * Checks the binary layout of the contest base from both sides: what Serialize writes is compared
 * with byte strings assembled by hand through Octets, and such strings are loaded back and
 * inspected field by field. One Serialize call serves both directions: an archive built empty
 * collects bytes, one built on bytes feeds them in. Builders for a current file, for older
 * versions and for random bases supply the inputs. The last tests hold
 * FichierBase::ParcourirConcours, which hands contests to a callback without filling a base, to
 * the results of a full load. Where a builder and its test share numbers, they must change
 * together.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

#include "BaseBytes.h"
#include "database/Archive.h"
#include "database/ConcList.h"
#include "database/FichierBase.h"

using basebytes::Octets;

namespace {

// Works on a copy because Serialize also loads, and so cannot be called on a const base.
std::string Stocker(const CConcList& base) {
  CConcList copie = base;
  CArchive ar;
  copie.Serialize(ar);
  return ar.Buffer();
}

// Loads the bytes into the base and checks that the whole file was read.
void Charger(CConcList& base, const std::string& octets) {
  // The error raised by a file that ends too soon is not caught here, so it fails the calling
  // test.
  CArchive ar{std::string_view(octets)};
  base.Serialize(ar);
  // Without this check, a loader that stops early and raises nothing would pass unseen. EXPECT
  // lets the caller go on to its field checks.
  EXPECT_EQ(ar.Remaining(), 0u) << "bytes left after loading";
}

// Starts from an empty base; tests that need values in place before the load call Charger on a
// base of their own.
CConcList Charge(const std::string& octets) {
  CConcList base;
  Charger(base, octets);
  return base;
}

// One record of each kind, with the values the golden file below spells out.
CConcList BaseUnDeChaque() {
  CConcList b;
  CDonneesLogin l;
  l.m_id = 1;
  l.m_login = "jdupont";
  l.m_flags = LOGIN_DESACTIVE_TW;  // inactive, Twitter off: stored as "#@jdupont"
  l.m_nom = "Dupont";
  l.m_prenom = "Jean";
  l.m_adresse = "3 rue des Lilas";
  l.m_cp = "75011";
  l.m_ville = "Paris";
  l.m_email = "jean@example.fr";
  l.m_datenaiss = "01/02/1980";
  l.m_telfixe = "0102030405";
  l.m_telport = "0607080910";
  l.m_reserve1 = "r1";
  l.m_reserve3 = "r3";
  l.m_infosSuppl = {{"\xE9quipe", "Lyon"}, {"pointure", "42"}};
  // The adds are checked with EXPECT because a failing ASSERT returns without a value, which a
  // function returning a base does not allow.
  EXPECT_TRUE(b.AddLogin(l));

  CLot lot;
  lot.m_id = 1;
  lot.m_date = 1700000000;
  lot.m_typeConc = 1;
  lot.m_site = "Jeux.fr";
  lot.m_categorie = "CIN";
  lot.m_description = "Deux places de cin\xE9ma";
  lot.m_idLogin = 1;
  lot.m_etat = 2;
  lot.m_valeur = "20";
  EXPECT_TRUE(b.AddLot(lot, false));

  CConcours c;
  c.m_source = 3;
  c.m_ident = 7;
  c.m_site = "Jeux.fr";
  c.m_url = "http://jeux.fr/c7";
  c.m_regl = "http://jeux.fr/r";
  c.m_rating = 4;
  c.m_debut = 1700000000;
  c.m_fin = 1700600000;
  c.m_lots = "Un v\xE9lo";
  c.m_type = 1;
  c.m_support = 2;
  c.m_principe = "Cliquez";
  c.m_reponses = "1) bleu";
  c.m_comm = "ok";
  c.m_flags = 0x1C5;  // the new mark 0x80 is not stored, 0x40 is
  // Given as 2 then 1, but the map orders by identity number, so the file holds 1, 12, 2, -1.
  c.m_etatsLogins = {{2, -1}, {1, 12}};
  EXPECT_TRUE(b.AddConcours(c, false));
  b.m_dernierIdImport = 1234;

  CDonneesSite s("Jeux.fr");
  // In the file these flags share two numbers: two of them make the first number 3, the remaining
  // one makes the second number 1.
  s.m_bQS = s.m_bJournalier = s.m_bIgnorer = true;
  s.m_navigateur = 2;
  s.m_loginsDesactives = {1};
  s.m_notes = "Bon site";
  EXPECT_TRUE(b.SetSite(s));

  // The time lies 5000 seconds into a day. The file and the later lookup both expect the start of
  // that day, 19675 * 86400 = 1699920000.
  EXPECT_TRUE(b.AddPenseBete(19675LL * 86400 + 5000, "Poster la lettre"));
  b.SetBlocNotes("page|%|texte");
  return b;
}

// The last reserved text is a parameter because loading drops it: "r3" gives the bytes of a first
// write, "" those written again after a load.
std::string FichierUnDeChaque(const std::string& reserve3) {
  Octets o;
  o.I32(24).I32(0);
  // identities: count, entry, next id
  o.I32(1).I32(1).S("#@jdupont").S("Dupont").S("Jean").S("3 rue des Lilas").S("75011").S("Paris");
  o.S("jean@example.fr").S("01/02/1980").S("0102030405").S("0607080910").S("r1").S(reserve3);
  o.I32(2).S("pointure").S("42").S("\xE9quipe").S("Lyon");  // unsigned byte order of the names
  o.I32(2);
  // prizes: the site comes before the category
  o.I32(1).I32(1).T64(1700000000).I32(1).S("Jeux.fr").S("CIN").S("Deux places de cin\xE9ma");
  o.I32(1).I32(2).S("20").S("");
  // contests: rating after the rules, prizes before kind and channel
  o.I32(1).I32(0).I32(3).I32(7).S("Jeux.fr").S("http://jeux.fr/c7").S("").S("http://jeux.fr/r").I32(4);
  o.T64(1700000000).T64(1700600000).S("Un v\xE9lo").I32(1).I32(2).S("Cliquez").S("1) bleu").S("ok").S("");
  // 0x145 is 0x1C5 without 0x80. The number of identity states follows, then each state as an
  // identity number and its value.
  o.I32(0x145).I32(2).I32(1).I32(12).I32(2).I32(-1);
  o.I32(1234);
  // site records
  o.I32(1).S("Jeux.fr").S("Bon site").I32(3).I32(1).I32(0).I32(2).I32(1).I32(1);
  // dated notes, notepad
  o.I32(1).T64(19675LL * 86400).S("Poster la lettre");
  o.S("page|%|texte");
  return o.str();
}

}  // namespace

// Nine 4-byte numbers make 36 bytes, and the empty notepad adds its single length byte. The 1 is
// the next identity id of a base that has no identity yet.
TEST(FichierBase, EmptyBaseIsThirtySevenBytes) {
  Octets attendu;
  attendu.I32(24).I32(0).I32(0).I32(1).I32(0).I32(0).I32(0).I32(0).I32(0).S("");
  const std::string octets = Stocker(CConcList());
  EXPECT_EQ(octets.size(), 37u);
  EXPECT_EQ(octets, attendu.str());
}

// Comparing whole files pins the order and width of every field. A round trip alone would not
// notice a field moved in the writer and the reader at once, since files already on disk are not
// part of it.
TEST(FichierBase, OneRecordOfEachKindFollowsTheFileOrder) {
  EXPECT_EQ(Stocker(BaseUnDeChaque()), FichierUnDeChaque("r3"));
}

TEST(FichierBase, HandAssembledFileLoadsEveryField) {
  const CConcList b = Charge(FichierUnDeChaque("r3"));
  ASSERT_EQ(b.GetNbLogins(), 1);
  const CDonneesLogin l = b.GetLogin(1);
  EXPECT_EQ(l.m_login, "jdupont");
  EXPECT_EQ(l.m_flags, LOGIN_DESACTIVE_TW);
  EXPECT_EQ(l.m_telport, "0607080910");
  EXPECT_EQ(l.m_reserve1, "r1");
  EXPECT_EQ(l.m_reserve3, "");  // stored, never read back
  EXPECT_EQ(l.m_infosSuppl.size(), 2u);
  // The base keeps its own list of extra-field names, filled while identities load, in the order
  // the names are met.
  EXPECT_EQ(b.m_infosSuppl, (std::vector<std::string>{"pointure", "\xE9quipe"}));
  EXPECT_EQ(b.GetIdLoginSuivant(), 2);

  ASSERT_EQ(b.GetNbLots(), 1);
  const CLot lot = b.GetLot(0);
  EXPECT_EQ(lot.m_site, "Jeux.fr");
  EXPECT_EQ(lot.m_categorie, "CIN");
  EXPECT_EQ(lot.m_date, 1700000000);
  EXPECT_EQ(lot.m_etat, 2);

  ASSERT_EQ(b.GetNbConcours(), 1);
  const CConcours c = b.GetConcours(0);
  EXPECT_EQ(c.GetCle(), CCleConcours(3, 7));
  EXPECT_EQ(c.m_regl, "http://jeux.fr/r");
  EXPECT_EQ(c.m_rating, 4);
  EXPECT_EQ(c.m_lots, "Un v\xE9lo");
  EXPECT_EQ(c.m_type, 1);
  EXPECT_EQ(c.m_support, 2);
  EXPECT_EQ(c.m_principe, "Cliquez");
  EXPECT_EQ(c.m_flags, 0x145);
  // This count is not in the file; it is worked out from the states. Of the two loaded, 12 counts
  // and -1 does not.
  EXPECT_EQ(c.m_nbLoginsMarques, 1);
  EXPECT_EQ(c.m_etatsLogins.at(1), 12);
  EXPECT_EQ(b.GetDernierIdImport(), 1234);

  ASSERT_EQ(b.GetNbSites(), 1);
  // Asked for in lower case although the file says "Jeux.fr": site lookup ignores case.
  const CDonneesSite s = b.GetSite("jeux.fr");
  EXPECT_TRUE(s.m_bQS && s.m_bJournalier && s.m_bIgnorer);
  EXPECT_FALSE(s.m_bQuickform || s.m_bVerifIP);
  EXPECT_EQ(s.m_navigateur, 2);
  EXPECT_EQ(s.m_loginsDesactives, std::vector<int32_t>{1});
  EXPECT_EQ(b.GetPenseBete(19675LL * 86400), "Poster la lettre");
  EXPECT_EQ(b.GetBlocNotes(), "page|%|texte");

  // Written again, only the reserved text that loading drops differs.
  EXPECT_EQ(Stocker(b), FichierUnDeChaque(""));
}

TEST(FichierBase, PasswordIsStoredScrambledWithFillers) {
  CConcList b;
  b.m_bProtege = 1;
  b.m_password = "Ab\xE9";
  const std::string octets = Stocker(b);
  // Version and protection take bytes 0 to 7, so byte 8 is the length. Three characters are stored
  // as six bytes, at offsets 9 to 14.
  ASSERT_EQ(static_cast<unsigned char>(octets[8]), 6u);  // string of twice the length
  const std::string stocke = octets.substr(9, 6);
  // Odd positions of the stored text hold fillers, which change from one write to the next, so
  // only their range can be checked.
  for (int k : {1, 3, 5}) {
    EXPECT_GE(stocke[k], 48);
    EXPECT_LE(stocke[k], 117);
  }
  EXPECT_EQ(stocke.find("Ab"), std::string::npos);
  // Whatever the fillers, the password comes back.
  std::string autresFillers = octets;
  // Positions 1, 3 and 5 of the stored text are offsets 10, 12 and 14 of the file. 'u' is 117, the
  // top of the filler range, so a reader that used the fillers would return another password here.
  for (int k : {10, 12, 14}) autresFillers[k] = 'u';
  for (const std::string& f : {octets, autresFillers}) {
    const CConcList lu = Charge(f);
    EXPECT_EQ(lu.m_bProtege, 1);
    EXPECT_EQ(lu.m_password, "Ab\xE9");
  }
  // Every byte value survives.
  std::string tous;
  // The counter is an int because a char could not reach 256 and the loop would not end.
  for (int c = 1; c < 256; ++c) tous += static_cast<char>(c);
  EXPECT_EQ(FichierBase::PasswordDeStocke(FichierBase::PasswordStocke(tous)), tous);
}

TEST(FichierBase, IdentityFlagsTravelAsLoginPrefixes) {
  // Prefixes come in the fixed order #, $, !, @. '#' marks the absence of LOGIN_ACTIF while the
  // others each mark a flag that is set, so 0 gives "#marie" and 0xF, with all four flags, gives
  // "$!@marie".
  struct Case {
    int32_t flags;
    const char* stocke;
  } cases[] = {
      {LOGIN_ACTIF, "marie"},
      {LOGIN_ACTIF | LOGIN_DESACTIVE_FB, "!marie"},
      {LOGIN_AUTOMATISE | LOGIN_DESACTIVE_TW, "#$@marie"},
      {0, "#marie"},
      {0xF, "$!@marie"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stocke);
    CConcList b;
    CDonneesLogin l;
    l.m_id = 1;
    l.m_login = "marie";
    l.m_flags = c.flags;
    b.AddLogin(l);
    const std::string octets = Stocker(b);
    // The length byte is part of the search so that the match covers the whole stored login:
    // "marie" alone would also be found inside "#marie", but 5 followed by "marie" is not.
    EXPECT_NE(octets.find(std::string(1, static_cast<char>(strlen(c.stocke))) + c.stocke), std::string::npos);
    const CDonneesLogin lu = Charge(octets).GetLogin(1);
    EXPECT_EQ(lu.m_login, "marie");
    EXPECT_EQ(lu.m_flags, c.flags);
  }
}

// ---------------------------------------------------------------------------------
// Older versions

namespace {

// One identity, prize, contest, site record and note in the layout of `v`.
std::string FichierVersion(int v) {
  // Each conditional block exists only from the version that introduced it, and a field that is
  // absent takes no bytes at all. A wrong gate therefore shifts everything read after it. The same
  // limits appear as columns in the VersionGates table. Times go through T with the version
  // because older files hold them in 4 bytes.
  Octets o;
  o.I32(v);
  // Before 17 the protection number is missing along with the password, so the identity count
  // directly follows the version.
  if (v >= 17) o.I32(1).S(FichierBase::PasswordStocke("secret"));
  o.I32(1).I32(1).S("$marie").S("Martin").S("Marie").S("").S("").S("").S("").S("").S("").S("").S("").S("x");
  o.I32(0).I32(2);
  o.I32(1).I32(5).T(v, 1700000000).I32(2).S("Jeux.fr").S("LIV").S("Un livre").I32(1).I32(1).S("15").S("");
  o.I32(1).I32(0).I32(16).I32(42).S("Jeux.fr").S("https://www.facebook.com/jeu");
  if (v >= 22) o.S("http://lead");
  if (v >= 21) o.S("http://regl").I32(3);
  o.T(v, -100).T(v, 1700086400).S("Un v\xE9lo");
  if (v >= 23) {
    o.I32(4).I32(1).S("Cliquez");
  } else {
    // A single text stands where version 23 has kind, channel and principle, which the loader must
    // then work out from the rest of the contest.
    o.S("tirage");  // the former kind text
  }
  // The first text is stored as the answers in all versions. It has no numbered answers, so for
  // files before 23 the loader takes it as the principle and puts "-" in the answers.
  o.S("Instant GAGNANT : cliquez").S("comm").S("").I32(CONC_FAIT);
  o.I32(1).I32(1).I32(0);
  if (v >= 20) o.I32(777);
  o.I32(1).S("Jeux.fr").S("notes").I32(1).I32(0);
  if (v >= 18) o.I32(1);
  if (v >= 19) o.I32(3);
  o.I32(0);
  // An hour past midnight and blanks on both sides: the load is expected to bring the note back to
  // the start of its day and to trim its text.
  o.I32(1).T(v, 19000LL * 86400 + 3600).S("  note  ");
  if (v >= 16) o.S("bloc");
  return o.str();
}

}  // namespace

TEST(FichierBase, VersionGates) {
  struct Case {
    int version;
    bool password;
    bool urlLead;
    bool reglRating;
    bool typeSupport;  // as stored; else the old-version repair
    bool dernierId;
    bool verifIP;
    bool navigateur;
    bool blocNotes;
  } cases[] = {
      {15, false, false, false, false, false, false, false, false},
      {16, false, false, false, false, false, false, false, true},
      {17, true, false, false, false, false, false, false, true},
      {19, true, false, false, false, false, true, true, true},
      {20, true, false, false, false, true, true, true, true},
      {21, true, false, true, false, true, true, true, true},
      {22, true, true, true, false, true, true, true, true},
      {23, true, true, true, true, true, true, true, true},
      {24, true, true, true, true, true, true, true, true},
      {25, true, true, true, true, true, true, true, true},  // newer files read as 24
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    CConcList b;
    // Set before the load so that a section the file lacks can be told from one read as zero or
    // empty: version 15 must leave both 55 and "avant" in place.
    b.m_dernierIdImport = 55;
    b.SetBlocNotes("avant");
    Charger(b, FichierVersion(c.version));

    EXPECT_EQ(b.m_bProtege, c.password ? 1 : 0);
    EXPECT_EQ(b.m_password, c.password ? "secret" : "");
    const CDonneesLogin l = b.GetLogin(1);
    EXPECT_EQ(l.m_login, "marie");
    EXPECT_EQ(l.m_flags, LOGIN_ACTIF | LOGIN_AUTOMATISE);
    EXPECT_EQ(b.GetLotParId(5).m_date, 1700000000);

    const CConcours k = b.GetConcoursCle({16, 42});
    EXPECT_EQ(k.m_urlLead, c.urlLead ? "http://lead" : "");
    EXPECT_EQ(k.m_regl, c.reglRating ? "http://regl" : "");
    EXPECT_EQ(k.m_rating, c.reglRating ? 3 : 0);
    // Read as unsigned, the four bytes of -100 would give 4294967196.
    EXPECT_EQ(k.m_debut, -100);  // 4-byte times keep their sign
    EXPECT_EQ(k.m_fin, 1700086400);
    if (c.typeSupport) {
      EXPECT_EQ(k.m_type, 4);
      EXPECT_EQ(k.m_support, 1);
      EXPECT_EQ(k.m_principe, "Cliquez");
      EXPECT_EQ(k.m_reponses, "Instant GAGNANT : cliquez");
    } else {
      EXPECT_EQ(k.m_type, 1);     // "instant gagnant" in any case
      EXPECT_EQ(k.m_support, 2);  // the address names facebook
      EXPECT_EQ(k.m_principe, "Instant GAGNANT : cliquez");
      EXPECT_EQ(k.m_reponses, "-");
    }
    EXPECT_EQ(k.m_flags, CONC_FAIT);
    // The only state is 0, and it counts as marked: with the -1 of the golden file, this shows
    // that zero is on the counted side.
    EXPECT_EQ(k.m_nbLoginsMarques, 1);
    EXPECT_EQ(b.GetDernierIdImport(), c.dernierId ? 777 : 55);

    const CDonneesSite s = b.GetSite("Jeux.fr");
    EXPECT_TRUE(s.m_bQS);
    EXPECT_EQ(s.m_bVerifIP, c.verifIP);
    EXPECT_EQ(s.m_navigateur, c.navigateur ? 3 : 0);
    EXPECT_EQ(b.GetPenseBete(19000LL * 86400), "note");
    EXPECT_EQ(b.GetBlocNotes(), c.blocNotes ? "bloc" : "avant");
  }
}

// The text already holds numbered answers, so the repair for files before 23 leaves it where it is
// and the principle stays empty. Neither the text nor the address gives a hint, so kind and
// channel stay 0, and the former kind text is dropped.
TEST(FichierBase, OldContestWithNumberedAnswersKeepsThem) {
  Octets o;
  o.I32(22).I32(0).I32(0).I32(-1).I32(0);
  o.I32(1).I32(0).I32(3).I32(1).S("s").S("http://site/jeu").S("").S("").I32(0).T(22, 0).T(22, 0).S("").S("kind");
  o.S("1) rouge 2) vert").S("").S("").I32(0).I32(0);
  o.I32(0).I32(0).I32(0).S("");
  const CConcours c = Charge(o.str()).GetConcoursCle({3, 1});
  EXPECT_EQ(c.m_reponses, "1) rouge 2) vert");
  EXPECT_EQ(c.m_principe, "");
  EXPECT_EQ(c.m_type, 0);
  EXPECT_EQ(c.m_support, 0);
}

// ---------------------------------------------------------------------------------
// Repairs and drops on loading

namespace {

// Version 24, no password, no identity and a next id of -1. The caller goes on with the prize
// count.
Octets DebutSansIdentite() {
  Octets o;
  o.I32(24).I32(0).I32(0).I32(-1);
  return o;
}

// Returns the stream it was given, so calls can be chained. Each contest gets position 0 and
// source 3; the tests tell them apart by ident and flags.
Octets& Concours(Octets& o, int32_t ident, int32_t flags) {
  o.I32(0).I32(3).I32(ident).S("s").S("u").S("").S("").I32(0).T64(0).T64(0).S("").I32(0).I32(0).S("");
  return o.S("-").S("").S("").I32(flags).I32(0);
}

// a and b carry two flags each, so 3 and 3 set all four. The closing 0 is the count of disabled
// identities.
Octets& Site(Octets& o, const char* nom, const char* notes, int32_t a, int32_t b, int32_t ip, int32_t nav) {
  return o.S(nom).S(notes).I32(a).I32(b).I32(ip).I32(nav).I32(0);
}

}  // namespace

TEST(FichierBase, RepairsOnLoading) {
  Octets o = DebutSansIdentite();
  o.I32(3);
  o.I32(1).T64(0).I32(1).S("").S("").S("").I32(-1).I32(7).S("").S("");  // state 7 -> 3
  o.I32(2).T64(0).I32(1).S("").S("").S("").I32(-1).I32(5).S("").S("");  // state 5 stays
  o.I32(1000000).T64(0).I32(1).S("").S("").S("").I32(-1).I32(0).S("").S("");  // number out of range
  o.I32(4);
  Concours(o, 3000000, 0);   // dropped
  Concours(o, 0, 0);         // dropped
  Concours(o, -5, 0);        // negative idents pass
  Concours(o, 9, 0x1C5);     // flags as stored
  o.I32(0);
  o.I32(7);
  Site(o, "jeuxfr", "", 0, 0, 0, 0);           // nothing but a normalised name: dropped
  Site(o, "blancsfr", "   ", 0, 0, 0, 0);      // notes of blanks: nothing once trimmed, dropped
  Site(o, " bordfr ", "", 0, 0, 0, 0);         // blanks around a normalised name: dropped
  Site(o, "Quiz.fr", "", 0, 0, 0, 0);          // a capital: kept
  Site(o, "tout.fr", "", 3, 3, 1, 0);          // all four flags: cleared, kept
  Site(o, "navfr", "", 0, 0, 0, 9);            // browser out of range: 0, and then dropped
  Site(o, "ipdeux.fr", "", 0, 0, 2, 0);        // IP check only when 1, yet kept for the 2
  o.I32(2).T64(86400).S("   ").T64(2 * 86400).S("");  // an empty text is dropped, blanks trimmed first
  o.S("");
  // A dropped record still has to be read to its last byte, or the next one would start at the
  // wrong offset. Charge also checks that nothing is left over.
  const CConcList b = Charge(o.str());

  EXPECT_EQ(b.GetNbLots(), 2);
  EXPECT_EQ(b.GetLotParId(1).m_etat, 3);
  EXPECT_EQ(b.GetLotParId(2).m_etat, 5);
  EXPECT_EQ(b.GetNbConcours(), 2);
  // Idents 0 and 3000000 are refused while -5 passes: zero is excluded by itself, not as the lower
  // end of a range.
  EXPECT_TRUE(b.ExistsConcours({3, -5}));
  EXPECT_EQ(b.GetConcoursCle({3, 9}).m_flags, 0x1C5);
  EXPECT_FALSE(b.ExistsSite("jeuxfr"));
  EXPECT_FALSE(b.ExistsSite("blancsfr"));
  EXPECT_FALSE(b.ExistsSite("bordfr"));
  EXPECT_TRUE(b.ExistsSite("quiz.fr"));
  ASSERT_TRUE(b.ExistsSite("tout.fr"));
  const CDonneesSite tout = b.GetSite("tout.fr");
  EXPECT_FALSE(tout.m_bQS || tout.m_bJournalier || tout.m_bIgnorer || tout.m_bQuickform || tout.m_bVerifIP);
  // The browser number is repaired before the test for an empty record: 9 becomes 0, nothing
  // remains and the record goes.
  EXPECT_FALSE(b.ExistsSite("navfr"));
  ASSERT_TRUE(b.ExistsSite("ipdeux.fr"));
  // Here the order is the other way round: the stored 2 counts as content when the record is kept,
  // although it loads as false.
  EXPECT_FALSE(b.GetSite("ipdeux.fr").m_bVerifIP);
  EXPECT_EQ(b.GetPenseBetes().size(), 1u);  // "   " is kept as an empty note by the base
}

TEST(FichierBase, StoreDropsTheNewMarkAndArchiveCopies) {
  CConcList b;
  CConcours c;
  c.m_source = 3;
  for (int ident : {1, 2, 3}) {
    c.m_ident = ident;
    c.m_flags = CONC_NOUVEAU | CONC_FAIT;
    // Only ident 2 is an archive copy; it sits in the middle so that leaving it out opens a gap
    // between the other two.
    c.m_bSupprime = ident == 2;
    b.AddConcours(c, false);
  }
  const std::string octets = Stocker(b);
  const CConcList lu = Charge(octets);
  EXPECT_EQ(lu.GetNbConcours(), 2);
  EXPECT_FALSE(lu.ExistsConcours({3, 2}));
  EXPECT_EQ(lu.GetConcoursCle({3, 3}).m_flags, CONC_FAIT);
  // The positions keep the gap the archive copy left.
  const size_t premier = 4 * 5;  // version, protection, no identity, next id, no prize
  // The count comes first and must already exclude the archive copy, 2 and not 3, or a reader
  // would look for a third contest in the bytes that follow. The 0 is the position of the first
  // contest.
  EXPECT_EQ(octets.substr(premier, 8), Octets().I32(2).I32(0).str());
}

TEST(FichierBase, EmptyExtraFieldsAndReservedTextDoNotSurvive) {
  CConcList b;
  CDonneesLogin l;
  l.m_id = 3;
  l.m_login = "x";
  l.m_reserve3 = "r";
  l.m_infosSuppl = {{"vide", ""}, {"plein", "v"}};
  b.AddLogin(l);
  const CConcList lu = Charge(Stocker(b));
  const CDonneesLogin r = lu.GetLogin(3);
  EXPECT_EQ(r.m_reserve3, "");
  EXPECT_EQ(r.m_infosSuppl, (std::map<std::string, std::string>{{"plein", "v"}}));
  // The list of names is rebuilt from what the file holds, so a name whose only value was empty
  // disappears from it too.
  EXPECT_EQ(lu.m_infosSuppl, std::vector<std::string>{"plein"});
  EXPECT_EQ(lu.GetIdLoginSuivant(), 4);
}

TEST(FichierBase, LoginsAndPrizesOnlyLeavesTheRestUntouched) {
  CConcList b;
  b.SetLoginsLotsSeuls(true);
  b.m_dernierIdImport = 9;
  b.SetBlocNotes("mien");
  const std::string octets = FichierUnDeChaque("r3");
  // The archive is opened here and not through Charger, so this test makes no demand on the number
  // of bytes left unread.
  CArchive lecture{std::string_view(octets)};
  b.Serialize(lecture);
  EXPECT_EQ(b.GetNbLogins(), 1);
  EXPECT_EQ(b.GetNbLots(), 1);
  EXPECT_EQ(b.GetNbConcours(), 0);
  EXPECT_EQ(b.GetNbSites(), 0);
  EXPECT_TRUE(b.GetPenseBetes().empty());
  EXPECT_EQ(b.GetBlocNotes(), "mien");
  EXPECT_EQ(b.GetDernierIdImport(), 9);
}

TEST(FichierBase, LoadingIntoAFullBaseFollowsTheBaseRules) {
  CConcList b = BaseUnDeChaque();
  CConcours autre = b.GetConcours(0);
  // Differs from the "ok" in the file, so that the check below can tell the contest already in the
  // base from the loaded one. The base is not emptied before loading.
  autre.m_comm = "mien";
  b.UpdateConcours(autre);
  Charger(b, FichierUnDeChaque("r3"));
  EXPECT_EQ(b.GetNbLogins(), 1);
  EXPECT_EQ(b.GetNbLots(), 1);
  EXPECT_EQ(b.GetNbConcours(), 1);
  EXPECT_EQ(b.GetConcours(0).m_comm, "mien");  // an existing key is not replaced
  EXPECT_EQ(b.m_infosSuppl.size(), 2u);         // names are not listed twice
}

// ---------------------------------------------------------------------------------
// Round trip

namespace {

std::string TexteAleatoire(std::mt19937& r, size_t max) {
  // The literal is split after \x9C because a hex escape takes in every hex digit that follows;
  // joined, the digits would become part of it.
  static const std::string lettres = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJ\xE9\xE8\xEA\xE0\xE7\x80\x9C" "0123456789.,;:!?'()";
  std::string s(r() % (max + 1), ' ');
  for (char& c : s) c = lettres[r() % lettres.size()];
  return s;
}

// The leading letter keeps the text from being empty or blank, which loading drops for some
// fields, and keeps a login from starting with '!', which would be read back as a flag prefix. The
// result can be max + 1 long.
std::string TexteNonVide(std::mt19937& r, size_t max) {
  return "t" + TexteAleatoire(r, max);
}

CConcList BaseAleatoire(std::mt19937& r) {
  CConcList b;
  int32_t id = 1;
  for (int i = 0, n = static_cast<int>(r() % 6); i < n; ++i) {
    CDonneesLogin l;
    l.m_id = id;
    // Steps of 1 to 3 leave gaps yet never repeat an id. The first identity, if there is one, has
    // id 1, which the prizes below rely on.
    id += 1 + static_cast<int32_t>(r() % 3);
    l.m_login = TexteNonVide(r, 12);
    l.m_flags = static_cast<int32_t>(r() % 16);
    // m_reserve3 is left out because loading drops it, and the second write would then differ from
    // the first.
    for (std::string* s : {&l.m_nom, &l.m_prenom, &l.m_adresse, &l.m_cp, &l.m_ville, &l.m_email, &l.m_datenaiss,
                           &l.m_telfixe, &l.m_telport, &l.m_reserve1}) {
      *s = TexteAleatoire(r, 20);
    }
    for (int k = 0, m = static_cast<int>(r() % 3); k < m; ++k) l.m_infosSuppl[TexteNonVide(r, 5)] = TexteNonVide(r, 9);
    b.AddLogin(l);
  }
  for (int i = 0, n = static_cast<int>(r() % 8); i < n; ++i) {
    CLot lot;
    // From -20 to 479, so negative and repeated numbers occur. AddLot settles them before anything
    // is written.
    lot.m_id = static_cast<int32_t>(r() % 500) - 20;
    // Runs from -2000000000 to 10884901885, which covers times before 1970 and times too large for
    // 32 bits. The cast comes first so that the product is computed in 64 bits.
    lot.m_date = static_cast<int64_t>(r()) * 3 - 2000000000LL;
    lot.m_typeConc = static_cast<int32_t>(r() % 4);
    lot.m_categorie = b.GetCategorie(static_cast<int32_t>(r() % 18));
    lot.m_site = TexteAleatoire(r, 15);
    lot.m_description = TexteAleatoire(r, 300);
    // A prize names identity 1 only when the base has it; otherwise -1 stands for none.
    lot.m_idLogin = b.ExistsLogin(1) ? 1 : -1;
    lot.m_etat = static_cast<int32_t>(r() % 6);
    lot.m_valeur = TexteAleatoire(r, 5);
    lot.m_revente = TexteAleatoire(r, 5);
    b.AddLot(lot, false);
  }
  for (int i = 0, n = static_cast<int>(r() % 40); i < n; ++i) {
    CConcours c;
    c.m_source = static_cast<int32_t>(r() % 17);
    // Between 1 and 2999999, within what a load accepts, so no contest is lost between the two
    // writes.
    c.m_ident = 1 + static_cast<int32_t>(r() % 2999999);
    for (CTexte* s : {&c.m_site, &c.m_url, &c.m_urlLead, &c.m_regl, &c.m_lots, &c.m_reponses, &c.m_principe,
                           &c.m_comm, &c.m_periodique}) {
      *s = TexteAleatoire(r, 60);
    }
    if (r() % 10 == 0) c.m_comm = TexteAleatoire(r, 70000);  // crosses the long length form
    c.m_type = static_cast<int32_t>(r() % 7);
    c.m_support = static_cast<int32_t>(r() % 7);
    // Up to 34359738360, beyond 32 bits, so a time cut to 4 bytes would show.
    c.m_debut = static_cast<int64_t>(r()) << 3;
    c.m_fin = c.m_debut + r() % 10000000;
    c.m_rating = static_cast<int32_t>(r() % 6);
    // The mask leaves out 0x80, the new mark, which is not stored.
    c.m_flags = static_cast<int32_t>(r() & 0x77F);
    for (int k = 0, m = static_cast<int>(r() % 4); k < m; ++k) {
      c.m_etatsLogins[1 + static_cast<int32_t>(r() % 9)] = static_cast<int32_t>(r() % 50) - 3;
    }
    // The states were put straight into the map, which leaves the count of marked identities
    // behind.
    c.RecompterLoginsMarques();
    b.AddConcours(c, false);
  }
  b.m_dernierIdImport = static_cast<int32_t>(r() % 100000);
  for (int i = 0, n = static_cast<int>(r() % 5); i < n; ++i) {
    CDonneesSite s("Site " + TexteNonVide(r, 8));  // a blank: never the normalised form
    s.m_notes = r() % 2 ? TexteNonVide(r, 40) : "";
    s.m_bQS = r() % 2;
    s.m_bJournalier = r() % 2;
    s.m_bIgnorer = r() % 2;
    s.m_bQuickform = false;  // so that the all-flags repair never applies
    s.m_bVerifIP = r() % 2;
    s.m_navigateur = static_cast<int32_t>(r() % 5);
    for (int k = 0, m = static_cast<int>(r() % 3); k < m; ++k) s.m_loginsDesactives.push_back(static_cast<int32_t>(r() % 9));
    b.SetSite(s);
  }
  for (int i = 0, n = static_cast<int>(r() % 5); i < n; ++i) {
    b.AddPenseBete(static_cast<int64_t>(r()) * 40, TexteNonVide(r, 50));
  }
  b.SetBlocNotes(TexteAleatoire(r, 300));
  return b;  // no password: its fillers differ from one write to the next
}

}  // namespace

TEST(FichierBase, RandomBasesSurviveWriteAndRead) {
  std::mt19937 r(20261214);
  for (int essai = 0; essai < 200; ++essai) {
    SCOPED_TRACE(essai);
    const CConcList b = BaseAleatoire(r);
    const std::string octets = Stocker(b);
    const CConcList lu = Charge(octets);
    // Equal bytes after a second write show that loading lost nothing the file holds. They cannot
    // show a field that the writer itself leaves out, so the comparisons below go back to the
    // original base.
    ASSERT_EQ(Stocker(lu), octets);
    ASSERT_EQ(lu.GetNbConcours(), b.GetNbConcours());
    for (int32_t i = 0; i < b.GetNbConcours(); ++i) {
      const CConcours x = b.GetConcours(i);
      const CConcours y = lu.GetConcours(i);
      EXPECT_EQ(x.GetCle(), y.GetCle());
      EXPECT_EQ(x.m_comm, y.m_comm);
      EXPECT_EQ(x.m_fin, y.m_fin);
      EXPECT_EQ(x.m_etatsLogins, y.m_etatsLogins);
    }
    EXPECT_EQ(lu.GetNbLogins(), b.GetNbLogins());
    EXPECT_EQ(lu.GetNbSites(), b.GetNbSites());
    EXPECT_EQ(lu.GetPenseBetes(), b.GetPenseBetes());
  }
}

// The contest walk reads what a whole load keeps of each contest, past any head the file
// has: identities with their extra fields, prizes with long descriptions, long texts.
TEST(FichierBase, WalkGivesTheContestsALoadKeeps) {
  std::mt19937 r(20261215);
  for (int essai = 0; essai < 100; ++essai) {
    SCOPED_TRACE(essai);
    CConcList b = BaseAleatoire(r);
    // Every third base has a password, so the walk has to get past heads with and without one.
    if (essai % 3 == 0) {
      b.m_bProtege = 1;
      b.m_password = "secret";
    }
    CConcours hors;  // an identifier a load drops
    hors.m_source = 1;
    hors.m_ident = 3000000;
    // The writer stores this contest, so the walk meets it in the bytes and must leave it out as a
    // load does; otherwise the two counts below would differ by one.
    b.AddConcours(hors, false);
    const std::string octets = Stocker(b);
    const CConcList lu = Charge(octets);
    std::vector<CConcours> vus;
    CArchive ar{std::string_view(octets)};
    FichierBase::ParcourirConcours(ar, [&](const CConcours& c) { vus.push_back(c); });
    EXPECT_EQ(ar.Remaining(), 0u);
    ASSERT_EQ(static_cast<int32_t>(vus.size()), lu.GetNbConcours());
    for (size_t i = 0; i < vus.size(); ++i) {
      const CConcours attendu = lu.GetConcours(static_cast<int32_t>(i));
      EXPECT_EQ(vus[i].GetCle(), attendu.GetCle());
      EXPECT_EQ(vus[i].m_fin, attendu.m_fin);
      EXPECT_EQ(vus[i].m_flags, attendu.m_flags);
      EXPECT_EQ(vus[i].m_etatsLogins, attendu.m_etatsLogins);
      // The walk does not hand over the comment, even where the written base has one of many
      // thousand characters.
      EXPECT_TRUE(vus[i].m_comm.empty());
    }
  }
}

TEST(FichierBase, WalkReadsEveryVersionAndStopsOnACut) {
  for (int v : {15, 16, 17, 19, 20, 21, 22, 23, 24, 25}) {
    SCOPED_TRACE(v);
    const std::string octets = FichierVersion(v);
    std::vector<CConcours> vus;
    CArchive ar{std::string_view(octets)};
    FichierBase::ParcourirConcours(ar, [&](const CConcours& c) { vus.push_back(c); });
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].GetCle(), (CCleConcours{16, 42}));
    EXPECT_EQ(vus[0].m_fin, 1700086400);
    EXPECT_EQ(vus[0].m_flags, CONC_FAIT);
    EXPECT_EQ(vus[0].m_etatsLogins, (std::map<int32_t, int32_t>{{1, 0}}));

    // The whole file is read (a walk past the last byte would raise), and a cut anywhere,
    // inside the contest or after it, raises the archive's error as a load does.
    EXPECT_EQ(ar.Remaining(), 0u);
    // Without its last byte the file is cut after the contests. With 60 bytes gone, version 15
    // ends inside the contest's flags, while version 24, whose tail is longer, ends just after the
    // count of site records.
    for (size_t moins : {1, 60}) {
      const std::string coupe = octets.substr(0, octets.size() - moins);
      CArchive arCoupe{std::string_view(coupe)};
      EXPECT_THROW(FichierBase::ParcourirConcours(arCoupe, [](const CConcours&) {}), CArchiveException);
    }
  }
}

// A UTF-16 string in the head is gone past by its count of units, not of bytes.
TEST(FichierBase, WalkGoesPastUtf16Strings) {
  // The name below announces 3 units, which take 6 bytes. A walk that skipped only 3 bytes would
  // read the rest of the name as string lengths, and every later count would be wrong.
  Octets o;
  o.I32(24).I32(0);
  o.I32(1).I32(1).S("marie");
  o.Raw(std::string("\xFF\xFE\xFF\x03", 4)).Raw(std::string("M\0a\0r\0", 6));  // three UTF-16 units
  // Ten empty texts complete the twelve that each identity has, before its extra-field count.
  for (int k = 0; k < 10; ++k) o.S("");
  o.I32(0).I32(2).I32(0);
  o.I32(1).I32(0).I32(3).I32(7).S("a.fr").S("").S("").S("").I32(0).T64(0).T64(1800000000).S("").I32(0).I32(0);
  o.S("").S("").S("").S("").I32(CONC_IGNORE).I32(0);
  o.I32(0).I32(0).I32(0).S("");  // what follows the contests
  std::vector<CConcours> vus;
  CArchive ar{std::string_view(o.str())};
  FichierBase::ParcourirConcours(ar, [&](const CConcours& c) { vus.push_back(c); });
  EXPECT_EQ(ar.Remaining(), 0u);
  ASSERT_EQ(vus.size(), 1u);
  EXPECT_EQ(vus[0].GetCle(), (CCleConcours{3, 7}));
  EXPECT_EQ(vus[0].m_fin, 1800000000);
  EXPECT_EQ(vus[0].m_flags, CONC_IGNORE);
  // A full load of the same bytes converts the name instead of skipping it, which shows that the
  // hand-made string is well formed.
  EXPECT_EQ(Charge(o.str()).GetLogin(1).m_nom, "Mar");
}

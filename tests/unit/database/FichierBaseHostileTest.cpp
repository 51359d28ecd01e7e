// Damaged and hostile base files: every one must end in the archive's error or in a
// loaded base, never in a crash, a huge allocation or a long loop.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BaseBytes.h"
#include "ChargementBase.h"
#include "app/Config.h"
#include "database/Archive.h"
#include "database/ConcList.h"
#include "support/TempDir.h"

using basebytes::Octets;
using chargement::Charger;
using chargement::ChargerAvecLog;
using chargement::Stocker;

namespace {

CConcList BaseMoyenne() {
  CConcList b;
  for (int32_t id = 1; id <= 3; ++id) {
    CDonneesLogin l;
    l.m_id = id;
    l.m_login = "login" + std::to_string(id);
    l.m_flags = LOGIN_ACTIF;
    l.m_nom = "Nom";
    l.m_infosSuppl["pointure"] = "4" + std::to_string(id);
    b.AddLogin(l);
  }
  for (int32_t id = 1; id <= 4; ++id) {
    CLot lot;
    lot.m_id = id;
    lot.m_description = "Un lot";
    lot.m_idLogin = 1;
    b.AddLot(lot, false);
  }
  for (int32_t ident = 1; ident <= 12; ++ident) {
    CConcours c;
    c.m_source = 16;
    c.m_ident = ident;
    c.m_site = "Site " + std::to_string(ident % 3);
    c.m_url = "https://exemple.fr/jeu" + std::to_string(ident);
    c.m_reponses = "1) oui 2) non";
    c.m_etatsLogins = {{1, 0}, {2, -2}};
    b.AddConcours(c, false);
  }
  CDonneesSite s("Site Un");
  s.m_loginsDesactives = {1, 2};
  b.SetSite(s);
  b.AddPenseBete(86400 * 3, "note");
  b.SetBlocNotes("bloc");
  return b;
}

// Version 24, no password, no identity; then what the case appends.
Octets Debut() {
  Octets o;
  o.I32(24).I32(0);
  return o;
}

Octets& ConcoursDebut(Octets& o, int32_t ident) {
  return o.I32(0).I32(3).I32(ident).S("s").S("u").S("").S("").I32(0).T64(0).T64(0).S("").I32(0).I32(0).S("");
}

}  // namespace

TEST(FichierBaseHostile, EveryTruncationRaisesTheArchiveError) {
  const std::string octets = Stocker(BaseMoyenne());
  for (size_t taille = 0; taille < octets.size(); ++taille) {
    CConcList b;
    EXPECT_FALSE(Charger(b, octets.substr(0, taille))) << "cut at " << taille;
  }
  // The sections read before the cut stay in the base, with the records of the cut one
  // that were whole before it.
  CConcList b;
  EXPECT_FALSE(Charger(b, octets.substr(0, octets.size() / 2)));
  EXPECT_EQ(b.GetNbLogins(), 3);
  EXPECT_EQ(b.GetNbLots(), 4);
}

namespace {

// A version-24 file of kParSection records in every section, assembled by hand, with
// the offsets where each record and each inner list starts.
constexpr int32_t kParSection = 12;

struct FichierDecoupe {
  std::string octets;
  std::map<std::string, std::vector<size_t>> reperes;
};

FichierDecoupe FichierPlein() {
  const std::string texte(40, 't');  // records well above their smallest size
  Octets o = Debut();
  std::map<std::string, std::vector<size_t>> r;
  auto marque = [&](const char* repere) { r[repere].push_back(o.str().size()); };

  o.I32(kParSection);
  for (int32_t id = 1; id <= kParSection; ++id) {
    marque("login");
    o.I32(id).S("login" + std::to_string(id));
    for (int k = 0; k < 11; ++k) o.S(texte);
    marque("login.infos");
    o.I32(2).S("pointure").S("42").S("taille").S("M");
  }
  marque("login");  // the end of the records: the next identity id follows
  o.I32(kParSection + 1);

  o.I32(kParSection);
  for (int32_t id = 1; id <= kParSection; ++id) {
    marque("lot");
    o.I32(id).T64(86400 * id).I32(0).S("Site").S("VOY").S(texte).I32(1).I32(0).S("10").S("");
  }

  o.I32(kParSection);
  for (int32_t ident = 1; ident <= kParSection; ++ident) {
    marque("concours");
    o.I32(ident - 1).I32(16).I32(ident).S("Site").S("https://jeu.fr/" + std::to_string(ident)).S("").S(texte);
    o.I32(3).T64(1700000000).T64(1800000000).S(texte).I32(0).I32(0).S(texte).S("1) oui").S(texte).S("").I32(0);
    marque("concours.etats");
    o.I32(3).I32(1).I32(0).I32(2).I32(-2).I32(3).I32(5);
  }
  marque("concours");  // the end of the records: the last import id follows
  o.I32(77);

  o.I32(kParSection);
  for (int32_t i = 1; i <= kParSection; ++i) {
    marque("site");
    o.S("Site " + std::to_string(i)).S(texte).I32(1).I32(0).I32(0).I32(2);
    marque("site.desactives");
    o.I32(2).I32(1).I32(2);
  }

  o.I32(kParSection);
  for (int32_t i = 1; i <= kParSection; ++i) {
    marque("note");
    o.T64(86400 * (100 + i)).S(texte);
  }
  marque("bloc");
  o.S(texte);
  return {o.str(), r};
}

}  // namespace

// A file cut inside any section keeps every record before the cut: the counts announce
// more than the data holds, and the records are read until the data runs out.
TEST(FichierBaseHostile, ACutKeepsTheRecordsBeforeIt) {
  enum Section { kLogins, kLots, kConcours, kSites, kNotes, kBloc };
  struct Coupe {
    const char* quoi;
    Section section;
    const char* repere;
    int rang;       // which record of the section
    size_t plus;    // bytes into it
    int32_t gardes; // records of the cut section kept
  } coupes[] = {
      {"inside the first identity", kLogins, "login", 0, 9, 0},
      {"inside the third identity", kLogins, "login", 2, 30, 2},
      {"inside the extra fields of the second identity", kLogins, "login.infos", 1, 6, 1},
      {"before the next identity id", kLogins, "login", kParSection, 2, kParSection},
      {"inside the second prize", kLots, "lot", 1, 20, 1},
      {"inside the last prize", kLots, "lot", kParSection - 1, 3, kParSection - 1},
      {"inside the third contest", kConcours, "concours", 2, 50, 2},
      {"inside the identity states of the second contest", kConcours, "concours.etats", 1, 10, 1},
      {"before the last import id", kConcours, "concours", kParSection, 1, kParSection},
      {"inside the second site record", kSites, "site", 1, 12, 1},
      {"inside the disabled identities of the third site record", kSites, "site.desactives", 2, 5, 2},
      {"inside the fourth note", kNotes, "note", 3, 10, 3},
      {"inside the notepad", kBloc, "bloc", 0, 5, 0},
  };
  const FichierDecoupe f = FichierPlein();
  {
    CConcList entiere;
    ASSERT_TRUE(Charger(entiere, f.octets));
    ASSERT_EQ(entiere.GetNbConcours(), kParSection);
    ASSERT_EQ(entiere.GetNbSites(), kParSection);
  }
  for (const Coupe& c : coupes) {
    SCOPED_TRACE(c.quoi);
    const size_t taille = f.reperes.at(c.repere).at(static_cast<size_t>(c.rang)) + c.plus;
    ASSERT_LT(taille, f.octets.size());
    CConcList b;
    EXPECT_FALSE(Charger(b, f.octets.substr(0, taille))) << "the cut still reaches the caller";
    auto attendus = [&c](Section s) { return s < c.section ? kParSection : s == c.section ? c.gardes : 0; };
    EXPECT_EQ(b.GetNbLogins(), attendus(kLogins));
    EXPECT_EQ(b.GetNbLots(), attendus(kLots));
    EXPECT_EQ(b.GetNbConcours(), attendus(kConcours));
    EXPECT_EQ(b.GetNbSites(), attendus(kSites));
    EXPECT_EQ(static_cast<int32_t>(b.GetPenseBetes().size()), attendus(kNotes));
    EXPECT_EQ(b.GetBlocNotes(), "");
    // The records kept are the first ones of their section, whole.
    for (int32_t i = 1; i <= attendus(kLogins); ++i) EXPECT_EQ(b.GetLogin(i).m_infosSuppl.size(), 2u) << i;
    for (int32_t i = 1; i <= attendus(kLots); ++i) EXPECT_EQ(b.GetLot(i - 1).m_id, i);
    for (int32_t i = 1; i <= attendus(kConcours); ++i) {
      EXPECT_EQ(b.GetConcoursCle({16, i}).m_etatsLogins.size(), 3u) << i;
    }
    for (int32_t i = 1; i <= attendus(kSites); ++i) {
      EXPECT_EQ(b.GetSite("Site " + std::to_string(i)).m_loginsDesactives, (std::vector<int32_t>{1, 2})) << i;
    }
    EXPECT_EQ(b.m_dernierIdImport, c.section > kConcours ? 77 : 0);
  }
}

TEST(FichierBaseHostile, HugeCountsAndLengthsFailAtOnce) {
  struct Case {
    const char* what;
    std::string octets;
  } cases[] = {
      {"identity count", Debut().I32(INT_MAX).I32(1).str()},
      {"prize count", Debut().I32(0).I32(-1).I32(INT_MAX).str()},
      {"contest count", Debut().I32(0).I32(-1).I32(0).I32(0x7FFFFFF0).I32(0).str()},
      {"site count", Debut().I32(0).I32(-1).I32(0).I32(0).I32(0).I32(INT_MAX).str()},
      {"note count", Debut().I32(0).I32(-1).I32(0).I32(0).I32(0).I32(0).I32(INT_MAX).str()},
      {"extra-field count",
       Debut().I32(1).I32(1).S("a").S("").S("").S("").S("").S("").S("").S("").S("").S("").S("").S("").I32(INT_MAX).str()},
      {"identity-state count", [] {
         Octets o = Debut().I32(0).I32(-1).I32(0).I32(1);
         return ConcoursDebut(o, 1).S("-").S("").S("").I32(0).I32(INT_MAX).str();
       }()},
      {"disabled-identity count",
       Debut().I32(0).I32(-1).I32(0).I32(0).I32(0).I32(1).S("Site").S("").I32(0).I32(0).I32(0).I32(0).I32(INT_MAX).str()},
      {"password of 4 GiB", Octets().I32(24).I32(1).Raw("\xFF\xFF\xFF\xFE\xFF\xFF\xFF").str()},
      {"contest text of 2^62 bytes", [] {
         Octets o = Debut().I32(0).I32(-1).I32(0).I32(1);
         return ConcoursDebut(o, 1).Raw(std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 7)).Raw(std::string("\0\0\0\0\0\0\0\x40", 8)).str();
       }()},
      {"notepad of 65,535 bytes, 3 present", Debut().I32(0).I32(-1).I32(0).I32(0).I32(0).I32(0).I32(0).Raw("\xFF\xFF\xFF\xFF\xFF\0\0abc").str()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto debut = std::chrono::steady_clock::now();
    CConcList b;
    EXPECT_FALSE(Charger(b, c.octets));
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(1));
  }
}

TEST(FichierBaseHostile, NegativeCountsReadNoEntry) {
  Octets o = Debut();
  o.I32(-1).I32(-1);  // identities
  o.I32(-7);          // prizes
  o.I32(1);
  ConcoursDebut(o, 5).S("-").S("").S("").I32(0).I32(INT_MIN);  // no identity state
  o.I32(3);                                                     // last import id
  o.I32(1).S("Site").S("n").I32(0).I32(0).I32(0).I32(0).I32(-4);  // no disabled identity
  o.I32(-1);  // notes
  o.S("fin");
  CConcList b;
  std::string log;
  ASSERT_TRUE(ChargerAvecLog(b, o.str(), log));
  EXPECT_EQ(b.GetNbConcours(), 1);
  EXPECT_TRUE(b.GetConcoursCle({3, 5}).m_etatsLogins.empty());
  EXPECT_TRUE(b.ExistsSite("site"));
  EXPECT_EQ(b.GetBlocNotes(), "fin");
  // The log shows the counts as the file holds them.
  for (const char* ligne : {"chargement de la base - -1 logins\r\n", "chargement de la base - -1 logins OK",
                            "chargement de la base - -7 lots\r\n", "chargement de la base - -7 lots OK",
                            "chargement de la base - -1 notes\r\n"}) {
    EXPECT_NE(log.find(ligne), std::string::npos) << ligne << "\n" << log;
  }
}

// A stored next identity id at the 32-bit limit must not turn later walks into two
// billion steps, nor an identity of that number into an overflow.
TEST(FichierBaseHostile, IdentityNumbersAtTheLimit) {
  Octets o = Debut();
  o.I32(3);
  for (int32_t id : {-4, 2, INT_MAX}) {
    o.I32(id).S("x").S("").S("").S("").S("").S("").S("").S("").S("").S("").S("").S("").I32(0);
  }
  o.I32(INT_MAX);
  o.I32(0).I32(0).I32(0).I32(0).I32(0).S("");
  CConcList b;
  ASSERT_TRUE(Charger(b, o.str()));
  EXPECT_EQ(b.GetNbLogins(), 1);
  EXPECT_TRUE(b.ExistsLogin(2));
  EXPECT_EQ(b.GetIdLoginSuivant(), INT_MAX);

  const auto debut = std::chrono::steady_clock::now();
  const std::string ecrit = Stocker(b);
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(1));
  CConcList relu;
  ASSERT_TRUE(Charger(relu, ecrit));
  EXPECT_EQ(relu.GetNbLogins(), 1);
  EXPECT_EQ(relu.GetIdLoginSuivant(), INT_MAX);
}

TEST(FichierBaseHostile, Utf16TextsAreConvertedOnLoading) {
  Octets o = Debut().I32(0).I32(-1).I32(0).I32(1);
  ConcoursDebut(o, 1);
  o.Raw(std::string("\xFF\xFE\xFF\x05" "C\0a\0f\0\xE9\0\xAC\x20", 14));  // "Café€" in UTF-16
  o.S("").S("").I32(0).I32(0).I32(0).I32(0).I32(0).S("");
  CConcList b;
  ASSERT_TRUE(Charger(b, o.str()));
  EXPECT_EQ(b.GetConcoursCle({3, 1}).m_reponses, "Caf\xE9\x80");
}

// Random damage to a valid file: each load ends loaded or in the archive's error, and
// the sanitizer build checks that nothing reads or writes out of bounds meanwhile.
TEST(FichierBaseHostile, RandomlyDamagedFiles) {
  const std::string sain = Stocker(BaseMoyenne());
  std::mt19937 r(4242);
  int charges = 0;
  for (int essai = 0; essai < 3000; ++essai) {
    std::string octets = sain;
    for (int k = 0, n = 1 + static_cast<int>(r() % 6); k < n; ++k) {
      const size_t pos = r() % octets.size();
      switch (r() % 4) {
        case 0: octets[pos] = static_cast<char>(r()); break;
        case 1: octets[pos] = '\xFF'; break;
        case 2: octets.erase(pos, 1 + r() % 8); break;
        default: octets.insert(pos, std::string(1 + r() % 4, static_cast<char>(r()))); break;
      }
      if (octets.empty()) octets = "x";
    }
    CConcList b;
    if (Charger(b, octets)) ++charges;
    Stocker(b);  // whatever was loaded can be written
  }
  EXPECT_GT(charges, 0);
}

/*
 * Checks how a template text gets its fields replaced by an identity's data, a contest's data and
 * the date. The fixture refills both records before each test, and its two helpers pass just one
 * of them, so the tests also show what becomes of fields whose record is null. The current time is
 * an argument, which keeps ages and dates reproducible. The last test calls RemplacerChamp, the
 * replacement of a single field, directly on a string.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "app/Template.h"
#include "database/Concours.h"
#include "database/DonneesLogin.h"
#include "support/Dates.h"

namespace {

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Six different letters, so that a substring shows where it was taken: 2:3 gives BCD.
    m_login.m_nom = "ABCDEF";
    m_login.m_prenom = "Jean";
    m_login.m_adresse = "3 rue Haute";
    m_login.m_cp = "75001";
    m_login.m_ville = "Paris";
    m_login.m_email = "j@exemple.fr";
    m_login.m_telfixe = "0102030405";
    m_login.m_telport = "0607080910";
    m_login.m_datenaiss = "12/05/1980";
    m_concours.m_site = "Le Site";
    m_concours.m_url = "https://exemple.fr/jeu";
    m_concours.m_reponses = "(1) oui (2) non";
    m_concours.m_fin = testsupport::Utc(2024, 6, 30, 12);  // shown as 30 June in every zone
  }

  // Seconds since 1970 of a local (Paris) time; noon unless told.
  static int64_t Local(int y, int mo, int d, int h = 12, int mi = 0) { return testsupport::Local(y, mo, d, h, mi); }

  std::string Login(const std::string& modele, int64_t now) {
    return RemplirTemplate(&m_login, nullptr, modele, false, now);
  }
  std::string Concours(const std::string& modele, bool rtf = false) {
    return RemplirTemplate(nullptr, &m_concours, modele, rtf, Local(2024, 5, 11));
  }

  CDonneesLogin m_login;
  CConcours m_concours;
};

}  // namespace

// Substrings take a start counted from 1 and a length: 7:4 on 12/05/1980 gives 1980. A start below
// 1 is moved to 1 with the length kept, so -4:2 still gives two letters. The age is 2024 - 1980 =
// 44, less one because the birthday is a day away.
TEST_F(TemplateTest, IdentityFields) {
  const int64_t now = Local(2024, 5, 11);
  struct Case {
    const char* modele;
    std::string attendu;
    const char* why;
  } cases[] = {
      {"[[login.nom]] [[login.prenom]], [[login.adresse]] [[login.cp]] [[login.ville]]",
       "ABCDEF Jean, 3 rue Haute 75001 Paris", "plain fields"},
      {"[[login.email]]|[[login.telfixe]]|[[login.telport]]", "j@exemple.fr|0102030405|0607080910", ""},
      {"[[login.datenaiss]] [[login.age]]", "12/05/1980 43", "day before the birthday"},
      {"[[login.datenaiss:7:4]]-[[login.datenaiss:4:2]]-[[login.datenaiss:1:2]]", "1980-05-12", "parts of the date"},
      {"[[login.nom:2:3]]", "BCD", "substring"},
      {"[[login.nom:0:2]]", "AB", "start 0 counts as 1"},
      {"[[login.nom:-4:2]]", "AB", "negative start counts as 1"},
      {"[[login.nom:10:3]]", "", "start beyond the end"},
      {"[[login.nom:3]]", "", "no length"},
      {"[[login.nom:2:0]]", "", "zero length"},
      {"[[login.nom:5:99]]", "EF", "value ends first"},
      {"[[login.nom: 2 : 3]]", "BCD", "numbers read like atol"},
      {"[[login.nomjf]]", "ABCDEF", "unknown tail after a standard name: the name wins"},
      {"[[login.nom [[login.prenom]] x", "ABCDEF x", "unclosed field swallows the next"},
      {"[[login.nom", "[[login.nom", "never closed: unchanged"},
      {"<|login.prenom|> <|date|>", "Jean 11/05/2024", "settings-file spelling"},
      {"[[login.inconnu]] [[concours.nom]] [[concours.rep1]]", "[[login.inconnu]] [[concours.nom]] ",
       "unknown identity field stays; without a contest only the answers go"},
      {"[[LOGIN.NOM]]", "[[LOGIN.NOM]]", "names are small letters only"},
  };
  for (const auto& c : cases) EXPECT_EQ(Login(c.modele, now), c.attendu) << c.modele << " " << c.why;
}

// Month and day have to be compared together. By the day alone, 31 January would already give 44
// and 1 December still 43.
TEST_F(TemplateTest, AgeTurnsOnTheLocalBirthday) {
  const std::string m = "[[login.age]]";
  EXPECT_EQ(Login(m, Local(2024, 5, 11, 23, 59)), "43");
  EXPECT_EQ(Login(m, Local(2024, 5, 12, 0, 30)), "44");  // in Paris still 11 May in UTC
  EXPECT_EQ(Login(m, Local(2024, 1, 31)), "43");        // earlier month, later day
  EXPECT_EQ(Login(m, Local(2024, 12, 1)), "44");        // later month, earlier day
}

// Date and age both depend on a readable year: without one they come out empty, so no age is
// counted from year 0.
TEST_F(TemplateTest, BirthDateForms) {
  struct Case {
    const char* naissance;
    std::string attendu;
  } cases[] = {
      {"12.05.1980", "12/05/1980|43"},  // other separators are rebuilt with slashes
      {"12/05/", "|"},                  // no year: both empty
      {"", "|"},
      {"12/05/abcd", "|"},
      {"01/01/2000 env.", "01/01/2000 env.|24"},  // the year is the number the rest begins with
  };
  for (const auto& c : cases) {
    m_login.m_datenaiss = c.naissance;
    EXPECT_EQ(Login("[[login.datenaiss]]|[[login.age]]", Local(2024, 5, 11)), c.attendu) << c.naissance;
  }
}

// Extra fields replace the plain form before the standard ones do, so nomjf gives MARTIN instead
// of falling to login.nom by its prefix. The substring form still reads m_nom, hence ABC and not
// Sur.
TEST_F(TemplateTest, ExtraFieldsComeFirst) {
  m_login.m_infosSuppl["nomjf"] = "MARTIN";
  m_login.m_infosSuppl["nom"] = "Surnom";
  EXPECT_EQ(Login("[[login.nomjf]]/[[login.nom]]/[[login.nom:1:3]]", Local(2024, 5, 11)), "MARTIN/Surnom/ABC");
}

// The search must go on behind the inserted value; searching that value again would find the same
// field without end.
TEST_F(TemplateTest, ValueHoldingItsOwnFieldIsInsertedOnce) {
  m_login.m_nom = "[[login.nom]]!";
  EXPECT_EQ(Login("[[login.nom]] [[login.nom]]", Local(2024, 5, 11)), "[[login.nom]]! [[login.nom]]!");
}

TEST_F(TemplateTest, NoIdentityLeavesIdentityFields) {
  EXPECT_EQ(RemplirTemplate(nullptr, nullptr, "[[login.nom]] [[login.age]] [[date]]", false, Local(2024, 5, 11)),
            "[[login.nom]] [[login.age]] 11/05/2024");
}

TEST_F(TemplateTest, ContestFields) {
  m_concours.m_site = "Site\r\nDeux";
  m_concours.m_url = "https://a.fr/x\r\ny";
  // A line break becomes %0D%0A, or \par and a blank when rtf is true; the address then also gets
  // a \par in front. An answer the contest lacks gives an empty text, while rep20 is no known
  // field and stays.
  struct Case {
    const char* modele;
    bool rtf;
    std::string attendu;
  } cases[] = {
      {"[[concours.nom]]", false, "Site%0D%0ADeux"},
      {"[[concours.nom]]", true, "Site\\par Deux"},
      {"[[concours.adresse]]", false, "https://a.fr/x%0D%0Ay"},
      {"[[concours.adresse]]", true, "\\par https://a.fr/x\\par y"},
      {"[[concours.dlp]]", false, "30/06/2024"},
      {"[[concours.reponses]]", false, "(1) oui (2) non"},
      {"<|concours.rep1|>,[[concours.rep2]],[[concours.rep3]],[[concours.rep20]]", false,
       "oui,non,,[[concours.rep20]]"},
  };
  for (const auto& c : cases) EXPECT_EQ(Concours(c.modele, c.rtf), c.attendu) << c.modele;
}

// The end date is the day the list shows, in every zone: a contest of a CSV file ending on
// the 31st is stored at the next day's local midnight, which is 23:00 UTC on the 31st in
// Paris, and a date picked in the panel is stored at 00:00:01 UTC, the evening before west
// of UTC; both were typed as another day than the one shown.
TEST_F(TemplateTest, EndDateIsTheDayTheListShows) {
  // Local time would fail here: 23:00 UTC on the 31st is already 1 January in Paris and
  // Kiritimati, and 00:00:01 UTC is still 30 December in Martinique. The UTC day is the 31st for
  // both dates.
  for (const char* zone : {"Europe/Paris", "America/Martinique", "Pacific/Kiritimati"}) {
    testsupport::FuseauHoraire fuseau(zone);
    m_concours.m_fin = testsupport::Utc(2024, 12, 31, 23);
    EXPECT_EQ(Concours("[[concours.dlp]]"), "31/12/2024") << zone;
    m_concours.m_fin = testsupport::Utc(2024, 12, 31, 0, 0, 1);
    EXPECT_EQ(Concours("[[concours.dlp]]"), "31/12/2024") << zone;
  }
}

// An answer ends where the next number in sequence begins, so the 13 in "3- 13-15" starts no new
// answer. Without a usable run from 1, the whole text becomes answer 1 and the others are empty.
TEST_F(TemplateTest, Answers) {
  struct Case {
    const char* reponses;
    std::string attendu;  // rep1|rep2|rep3
  } cases[] = {
      {"(1) oui (2) non", "oui|non|"},
      {"bleu", "bleu||"},                          // unnumbered: the whole text is answer 1
      {"le chat\r\nnoir", "le chat%0D%0Anoir||"},  // ... as converted for an address
      {"R\xE9ponses : 1- oui\r\n2- non 3- 13-15", "oui|non|13-15"},
      {"(1)(2) x", "(1)(2) x||"},                  // the run stops at the empty first answer
      {"(2) x (3) y", "(2) x (3) y||"},            // numbering must begin at 1
      {"", "||"},
  };
  for (const auto& c : cases) {
    m_concours.m_reponses = c.reponses;
    EXPECT_EQ(Concours("[[concours.rep1]]|[[concours.rep2]]|[[concours.rep3]]"), c.attendu) << c.reponses;
  }
}

TEST_F(TemplateTest, NineteenAnswerFields) {
  std::string reponses, modele, attendu;
  // Goes one past the last field. Answer names must match whole: rep2 may not stand in for rep20,
  // though login.nom does for login.nomjf. Answer 20 is not inserted, yet its number still ends
  // answer 19.
  for (int k = 1; k <= 20; ++k) {
    reponses += "(" + std::to_string(k) + ") r" + std::to_string(k) + " ";
    modele += "[[concours.rep" + std::to_string(k) + "]];";
    attendu += k <= 19 ? "r" + std::to_string(k) + ";" : "[[concours.rep20]];";
  }
  m_concours.m_reponses = reponses;
  EXPECT_EQ(Concours(modele), attendu);
  // The time can be 0 because this template holds no date or age. The nineteen known fields vanish
  // and leave their semicolons.
  EXPECT_EQ(RemplirTemplate(nullptr, nullptr, modele, false, 0), std::string(19, ';') + "[[concours.rep20]];");
}

// Both field spellings may be mixed in one template. The blank in Le Site goes into the address
// unchanged, unlike a line break.
TEST_F(TemplateTest, IdentityAndContestTogether) {
  const std::string modele =
      "https://exemple.fr/f?n=<|login.nom|>&p=[[login.prenom]]&a=[[login.datenaiss:7:4]]&s=[[concours.nom]]"
      "&r=[[concours.rep2]]&d=[[date]]";
  EXPECT_EQ(RemplirTemplate(&m_login, &m_concours, modele, false, Local(2024, 5, 12)),
            "https://exemple.fr/f?n=ABCDEF&p=Jean&a=1980&s=Le Site&r=non&d=12/05/2024");
}

// A field runs to the first ]] after its opening, whatever lies between. So [[k:2]] ends before
// the x, has a start but no length, and gives nothing.
TEST(RemplacerChamp, FormsAndUnclosedFields) {
  struct Case {
    const char* texte;
    std::string attendu;
  } cases[] = {
      {"[[k]] [[k]]", "v1234 v1234"},
      {"[[k:2:2]]", "12"},
      {"[[k:2]] x:3]]", " x:3]]"},  // the second colon is looked for in the field only
      {"[[k [[k]]", "v1234"},
      {"a [[k", "a [[k"},
      {"[[kx]]", "v1234"},
      {"[k]]", "[k]]"},
  };
  for (const auto& c : cases) {
    // A copy, because RemplacerChamp changes the string in place.
    std::string t = c.texte;
    RemplacerChamp(t, "k", "v1234");
    EXPECT_EQ(t, c.attendu) << c.texte;
  }
}

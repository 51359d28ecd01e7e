// The key operations of the options record: lookups with their fallback to the
// mirror, setters and their traces, the credential scrambler and address patterns.
#include <gtest/gtest.h>

#include "ConfigTestSupport.h"

using configtest::Preparer;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

class ConfigStore : public ::testing::Test {
 protected:
  void SetUp() override {
    miroir = std::make_shared<rivax::KeyStore>();
    Preparer(config, miroir, dir.Path());
  }
  void Fichier(const std::string& texte) {
    ASSERT_TRUE(WriteFile(dir.File("Rivax.ini"), texte));
    config.ReadIni(dir.File("Rivax.ini"));
  }
  void Miroir(const char* section, const char* cle, const char* valeur) {
    miroir->CreateKey(CConfig::CleSection(section));
    miroir->SetValue(CConfig::CleSection(section), cle, valeur);
  }
  TempDir dir;
  std::shared_ptr<rivax::KeyStore> miroir;
  CConfig config;
};

}  // namespace

TEST_F(ConfigStore, FallbackOrderStartingFromAnEmptyMirror) {
  Fichier("\n[S]\npresent=fichier\nvide=\nblancs=   \nnombre=12\n");
  // In the file: the file decides.
  EXPECT_EQ(config.GetIniString("S", "present", "d"), "fichier");
  EXPECT_EQ(config.GetIniLong("S", "nombre", 5), 12);
  // Absent from the file and from the mirror: the default; the section key now exists.
  EXPECT_EQ(config.GetIniString("S", "absent", "d"), "d");
  EXPECT_EQ(config.GetIniLong("S", "absent", 5), 5);
  EXPECT_TRUE(config.GetIniBool("S", "absent", true));
  EXPECT_TRUE(miroir->KeyExists(CConfig::CleSection("S")));
  // An empty text in the file, nothing in the mirror: empty, not the default.
  EXPECT_EQ(config.GetIniString("S", "vide", "d"), "");
  EXPECT_EQ(config.GetIniString("S", "blancs", "d"), "");
  // Now the mirror holds values: absent keys and empty texts take them.
  Miroir("S", "absent", "du miroir");
  Miroir("S", "vide", "m1");
  Miroir("S", "blancs", "m2");
  Miroir("S", "present", "jamais");
  EXPECT_EQ(config.GetIniString("S", "absent", "d"), "du miroir");
  EXPECT_EQ(config.GetIniString("S", "vide", "d"), "m1");
  EXPECT_EQ(config.GetIniString("S", "blancs", "d"), "m2");
  EXPECT_EQ(config.GetIniString("S", "present", "d"), "fichier");
  // A mirror that refuses access: the default.
  miroir->SetUnavailable(true);
  EXPECT_EQ(config.GetIniString("S", "absent", "d"), "d");
  EXPECT_TRUE(g_cleRegistre.empty());
}

TEST_F(ConfigStore, BooleansAndNumbers) {
  Fichier("\n[S]\nun=1\nzeroun=01\noui=yes\nvide=\ndeux=2\nespace= 1\nsigne=-7x\nrien=abc\n"
          "grand=99999999999\n");
  struct Cas {
    const char* cle;
    bool booleen;
    int32_t nombre;
  } cas[] = {{"un", true, 1},      {"zeroun", true, 1},  {"oui", false, 0},  {"vide", false, 0},
             {"deux", false, 2},   {"espace", true, 1},  {"signe", false, -7}, {"rien", false, 0},
             {"grand", false, INT32_MAX}};
  for (const auto& c : cas) {
    EXPECT_EQ(config.GetIniBool("S", c.cle, true), c.booleen) << c.cle;
    EXPECT_EQ(config.GetIniLong("S", c.cle, 42), c.nombre) << c.cle;
  }
  // In the mirror, anything but a text beginning with "0" is true, the empty text too.
  struct CasMiroir {
    const char* valeur;
    bool attendu;
  } miroirs[] = {{"0", false}, {"0x", false}, {"", true}, {"1", true}, {"non", true}};
  for (const auto& m : miroirs) {
    Miroir("M", "b", m.valeur);
    EXPECT_EQ(config.GetIniBool("M", "b", false), m.attendu) << '"' << m.valeur << '"';
  }
}

TEST_F(ConfigStore, TextValuesStopAtATabAndLoseTheirBlanks) {
  Fichier("\n[S]\na=  deux mots  \nb=avant\tapres\n");
  EXPECT_EQ(config.GetIniString("S", "a", ""), "deux mots");
  EXPECT_EQ(config.GetIniString("S", "b", ""), "avant");
}

TEST_F(ConfigStore, SettersWriteTheTextAndTheMirrorWithTraces) {
  config.m_debug = 15;
  config.InitLog(dir.Path());
  config.SetSection("S");
  config.SetIniBool("b", true);
  config.SetIniLong("n", -12);
  config.SetIniString("t", "valeur\tet\nfin");
  config.SetIniString("pwdTL", "{rvx1}xyz");
  EXPECT_TRUE(config.DeleteRegValue("absente"));
  const std::string cle = CConfig::CleSection("S");
  EXPECT_EQ(miroir->GetValue(cle, "b"), "1");
  EXPECT_EQ(miroir->GetValue(cle, "n"), "-12");
  EXPECT_EQ(miroir->GetValue(cle, "t"), "valeur et fin");
  EXPECT_TRUE(config.DeleteRegValue("n"));
  EXPECT_FALSE(miroir->GetValue(cle, "n"));

  const std::string log = ReadFile(config.m_cheminLog);
  EXPECT_NE(log.find("d\xE9" "but SetIniBool b avec TRUE\r\nok SetIniBool b\r\n"), std::string::npos);
  EXPECT_NE(log.find("d\xE9" "but SetIniLong n avec -12\r\n"), std::string::npos);
  EXPECT_NE(log.find("d\xE9" "but SetIniString t avec valeur et fin\r\n"), std::string::npos);
  EXPECT_NE(log.find("d\xE9" "but SetIniString pwdTL\r\nok SetIniString pwdTL\r\n"), std::string::npos);
  EXPECT_EQ(log.find("xyz"), std::string::npos);

  // A mirror that refuses access: the text still gets its lines.
  miroir->SetUnavailable(true);
  config.SetSection("T");
  config.SetIniLong("x", 3);
  EXPECT_FALSE(config.DeleteRegValue("x"));
}

TEST(ConfigScrambler, RoundTripOfEveryByteWithBothShifts) {
  CConfig c;
  c.m_encrypt = true;
  std::string tous;
  for (int i = 0; i < 256; ++i) tous += static_cast<char>(i);
  for (int decalage : {CConfig::kDecalageTL, CConfig::kDecalageFTP}) {
    const std::string brouille = c.EncryptValue(tous, decalage);
    EXPECT_EQ(brouille.size(), 3 * tous.size());
    EXPECT_EQ(brouille.find_first_not_of("01234567klmn"), std::string::npos);
    EXPECT_EQ(CConfig::DecryptValue(brouille, decalage), tous);
  }
  EXPECT_NE(c.EncryptValue("abc", CConfig::kDecalageTL), c.EncryptValue("abc", CConfig::kDecalageFTP));
  EXPECT_EQ(c.EncryptValue("", CConfig::kDecalageTL), "");
  EXPECT_EQ(CConfig::DecryptValue("", CConfig::kDecalageTL), "");
  c.m_encrypt = false;
  EXPECT_EQ(c.EncryptValue("Jos\xE9phine", CConfig::kDecalageTL), "Jos\xE9phine");
  // What is not a scrambled text comes back as it is (a plain value of an older file).
  for (const char* clair : {"motdepasse", "ab", "999", "zzz"}) {
    EXPECT_EQ(CConfig::DecryptValue(clair, CConfig::kDecalageTL), clair);
  }
}

TEST(ConfigExtref, AddressPatternsAcceptOneIntegerConversionOnly) {
  struct Cas {
    const char* modele;
    int64_t valeur;
    const char* attendu;  // nullptr: refused
  } cas[] = {
      {"https://s.fr/smileys.php?page=%d", 3, "https://s.fr/smileys.php?page=3"},
      {"https://s.fr/p%ld.html", 12, "https://s.fr/p12.html"},
      {":smiley%03d:", 7, ":smiley007:"},
      {"%-4d|", 5, "5   |"},
      {"%x-%%", 255, "ff-%"},
      {"%5.3d", -4, " -004"},
      {"100%% %i", -2, "100% -2"},
      {"%u", -1, "4294967295"},
      {"https://s.fr/%s", 1, nullptr},     // a text conversion would read a pointer
      {"%d%d", 1, nullptr},                // two conversions
      {"%n", 1, nullptr},                  // writes memory
      {"sans conversion", 1, nullptr},
      {"%", 1, nullptr},
      {"%999999d", 1, nullptr},            // absurd width
      {"%*d", 1, nullptr},                 // width from an argument
      {"%f", 1, nullptr},
      {"", 1, nullptr},
  };
  for (const auto& c : cas) {
    std::string resultat = "avant";
    const bool ok = CConfig::FormaterAvecEntier(c.modele, c.valeur, resultat);
    EXPECT_EQ(ok, c.attendu != nullptr) << c.modele;
    EXPECT_EQ(resultat, c.attendu ? c.attendu : "") << c.modele;
  }
  CConfig config;
  config.m_extref[1] = "https://s.fr/?p=%d";
  config.m_extref[2] = "%s%n";
  EXPECT_EQ(config.AdresseExtref(1, 4), "https://s.fr/?p=4");
  EXPECT_EQ(config.AdresseExtref(2, 4), "");
  EXPECT_EQ(config.AdresseExtref(24, 4), "");
}

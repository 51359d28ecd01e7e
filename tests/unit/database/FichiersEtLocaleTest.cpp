// The interface runs under a French locale; the files it writes must not notice. A base and a
// settings file written under fr_FR.UTF-8 are the bytes written under "C".
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "app/Config.h"
#include "database/ConcList.h"
#include "support/Dates.h"
#include "support/TempDir.h"
#include "unit/app/ConfigTestSupport.h"

namespace {

using testsupport::TempDir;

// Sets a locale for the length of a scope, then gives the process its own back.
class LocaleDuProcessus {
 public:
  LocaleDuProcessus() {
    const char* actuelle = std::setlocale(LC_ALL, nullptr);
    m_avant = actuelle ? actuelle : "C";
  }
  ~LocaleDuProcessus() { std::setlocale(LC_ALL, m_avant.c_str()); }
  bool Mettre(const char* nom) { return std::setlocale(LC_ALL, nom) != nullptr; }

 private:
  std::string m_avant;
};

// A base with what a locale could touch: dates on both sides of 1970 and 2038, large and
// negative numbers, accented texts, an identity's extra fields.
CConcList BaseVariee() {
  CConcList base;
  base.m_nomFichier = "Rivax.DB";
  CDonneesLogin l;
  l.m_id = 1;
  l.m_login = "h\xE9l\xE8ne";
  l.m_nom = "L\xE9vesque";
  l.m_prenom = "H\xE9l\xE8ne";
  l.m_adresse = "12, all\xE9" "e des Ch\xEAnes";
  l.m_cp = "75011";
  l.m_ville = "Paris";
  l.m_datenaiss = "07/03/1981";
  l.m_infosSuppl = {{"t\xE9l\xE9phone bureau", "01 23 45 67 89"}, {"taille", "1,75"}};
  base.AddLogin(l);
  const int64_t moments[] = {testsupport::Local(2026, 12, 14, 13, 45), testsupport::Utc(1969, 12, 31, 23),
                             testsupport::Utc(2040, 2, 29, 12), 0};
  int ident = 1;
  for (int64_t debut : moments) {
    CConcours c;
    c.m_source = 16;
    c.m_ident = 2999999 - ident;
    c.m_site = "caf\xE9-" + std::to_string(ident);
    c.m_url = "https://exemple.fr/jeu?id=" + std::to_string(ident);
    c.m_lots = "1 500,50 \x80 en bons d'achat";
    c.m_reponses = "r\xE9ponse \xAB B \xBB";
    c.m_principe = "Quiz de d\xE9" "cembre";
    c.m_debut = debut;
    c.m_fin = debut + 30 * 86400;
    c.m_flags = 0x204;
    c.m_rating = -3;
    base.AddConcours(c, false);
    ++ident;
  }
  return base;
}

// Settings with dates, negative and large numbers and accented texts; no password (their
// protection draws a fresh nonce on every write).
void ReglagesVaries(CConfig& c) {
  c.m_configListe = "-8;-8;1616;1176";
  c.m_fenLots = -2;
  c.m_nbaffichmax = 1000000;
  c.m_dateProchaineAlerte = testsupport::Local(2026, 12, 14);
  c.m_dateDerniereUtilisation = testsupport::Local(2024, 2, 29);
  c.m_loginTL = "Jos\xE9phine";
  c.m_repSvg = "/home/h\xE9l\xE8ne/sauvegardes/";
  CFiltre f;
  f.m_nom = "D\xE9" "cembre";
  f.m_texte = "no\xEBl [[x]] 1,5";
  f.m_date = -30;
  c.m_filtres = {f};
  c.m_alarmes = {{20, CAlarme{1230, true, false, "appeler \xE0 12h30"}}};
  c.m_mapIP = {{CCleConcours(16, 1234), "82.1.2.3"}};
}

std::string EcrireBase(const TempDir& dir) {
  CConcList base = BaseVariee();
  EXPECT_TRUE(base.Write(dir.Path() + "/", "", SVG_TOUT));
  const std::string octets = testsupport::ReadFile(dir.File("Rivax.DB"));
  std::remove(dir.File("Rivax.DB").c_str());
  return octets;
}

std::string EcrireReglages(const TempDir& dir) {
  CConfig c;
  configtest::Preparer(c, std::make_shared<rivax::KeyStore>(), dir.Path());
  c.ReadIni("/nonexistent/Rivax.ini");
  ReglagesVaries(c);
  EXPECT_TRUE(c.WriteIni(dir.File("Rivax.ini")));
  const std::string octets = testsupport::ReadFile(dir.File("Rivax.ini"));
  std::remove(dir.File("Rivax.ini").c_str());
  return octets;
}

TEST(FichiersEtLocale, BaseAndSettingsWrittenUnderFrenchAreTheBytesWrittenUnderC) {
  TempDir dir;
  LocaleDuProcessus locale;
  ASSERT_TRUE(locale.Mettre("C"));
  const std::string baseC = EcrireBase(dir);
  const std::string reglagesC = EcrireReglages(dir);
  ASSERT_FALSE(baseC.empty());
  ASSERT_FALSE(reglagesC.empty());

  if (!locale.Mettre("fr_FR.UTF-8")) GTEST_SKIP() << "locale fr_FR.UTF-8 absente (scripts/install-deps l'installe)";
  const std::string baseFr = EcrireBase(dir);
  const std::string reglagesFr = EcrireReglages(dir);

  EXPECT_TRUE(baseFr == baseC) << "the base changed with the locale";
  EXPECT_EQ(reglagesFr, reglagesC);
}

}  // namespace

// The options record as a whole: the default file, the round trip of every key, the
// start-up search, lists that must not come back from the mirror, and damaged input.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "support/Chemins.h"
#include "ConfigTestSupport.h"
#include "support/Dates.h"

using configtest::Preparer;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Month and day count from 1, as in the date keys: Minuit(2025, 1, 5) is what the key value
// 20250105 must give. The same function supplies the dates put into the record and the ones
// expected back.
int64_t Minuit(int annee, int mois, int jour) { return testsupport::MinuitSelonMktime(annee, mois, jour); }

// Every stored field set to a value that differs from its default, lists included.
void Remplir(CConfig& c) {
  c.m_configListe = "10;20;800;600";
  c.m_configLots = "1;2;3;4";
  c.m_colLots = {11, 12, 13, 14, 15, 16, 17, 18, 19};
  c.m_colLotsTri = 3;
  c.m_configImport = "5;6;7;8";
  c.m_colImport = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
  c.m_fullScreen = true;
  c.m_dualScreen = 2;
  c.m_journPremiersDLP = true;
  c.m_journPremiersF2 = false;
  c.m_activTips = false;
  c.m_pasAffDebutFutur = true;
  c.m_triDLPpuisNom = false;
  c.m_fenLots = -2;
  c.m_notecx = 640;
  c.m_notecy = 480;
  c.m_nbaffichmax = 5000;
  c.m_sizRep = 18;
  CFiltre f1;
  f1.m_nom = "Mes journaliers";
  f1.m_typeconc = 1; f1.m_supportconc = 2; f1.m_statut = 3; f1.m_login = 4; f1.m_termine = 5;
  f1.m_journalier = 6; f1.m_prioritaire = 7; f1.m_special = 8; f1.m_automatise = 9; f1.m_nouveau = 10;
  f1.m_QS = 11; f1.m_ipsite = 12; f1.m_date = 13;
  // The brackets look like a section header and 0xE9 is a single byte outside ASCII, so this text
  // shows that the value comes back byte for byte and not reinterpreted.
  f1.m_texte = "voiture [[x]] \xE9t\xE9";
  f1.m_archive = false;
  CFiltre f2;
  f2.m_nom = "Archives";
  f2.m_archive = true;
  f2.m_texte = "tout";
  c.m_filtres = {f1, f2};
  // The URL holds two more = signs and an &, so it survives only if the line is split at its first
  // =. The second watcher has an empty URL, which must come back empty without losing the entry.
  c.m_espions = {CEspion{"Espion", "https://exemple.fr/page?a=1&b=2", "gagnant", 3, false, false},
                 CEspion{"Second", "", "mot", 1, true, true}};
  // Index i goes with the key raccourciF(i+1), so index 4 is raccourciF5. -1 means no shortcut and
  // is not written, while 0 is a real value that has to be kept.
  c.m_raccourciF.fill(-1);
  c.m_raccourciF[4] = 0; c.m_raccourciF[5] = 9; c.m_raccourciF[6] = 4; c.m_raccourciF[7] = 7;
  c.m_dynUrls = {CDynUrl{"Google", "https://www.google.fr/search?q=%s"}, CDynUrl{"Wiki", "https://fr.wikipedia.org/"}};
  c.m_alertJournaliers = false; c.m_alertDernierJour = true; c.m_alertDoublons = true; c.m_alertPenseBete = false;
  c.m_alertBulletinJour = false; c.m_alertBulletinWarning = true;
  // A date key is eight digits, year, month and day, so only a midnight can come back equal; a
  // time of day would be lost.
  c.m_dateProchaineAlerte = Minuit(2025, 1, 5);
  c.m_alertVersions = false; c.m_alertIP = true; c.m_alertIPSitesOnly = true; c.m_alertIPSitesSurs = true;
  c.m_chgtAutoSiDoublon = false; c.m_rechSsAccent = false; c.m_logoSupport = false; c.m_synchroAtomk = true;
  c.m_alertExeName = false; c.m_recapDroite = true; c.m_recapOnTop = false; c.m_recapDecal = true;
  c.m_timerMultiOpen = 4500;
  c.m_posInterm = false; c.m_posIntermDefaut = true; c.m_viewlogins = false;
  c.m_nblogmax = 12;
  c.m_lockQS = true; c.m_autofillQS = true;
  c.m_nbsvg = 42;
  c.m_repSvg = "/srv/bases/";
  c.m_timer = 15; c.m_svgincompress = 250;
  c.m_visuQS = false;
  c.m_QSsemiAuto = 2;
  c.m_useProxy = 1; c.m_proxyName = "proxy.local"; c.m_proxyPort = "3128";
  c.m_doublonRech = true; c.m_doublonSensib = 20; c.m_doublonAlerte = true; c.m_doublonComm = true;
  c.m_ignoreAuto = true; c.m_importIgnores = false; c.m_exportsAllowed = true; c.m_encrypt = true;
  c.m_loginTL = "Jos\xE9phine"; c.m_pwdTL = "s\xE9same-TL";
  c.m_ratingprioTL = 2; c.m_ratingignosite = 1; c.m_ratingignoblog = 5; c.m_ratingignofb = 3; c.m_ratingignotw = 4;
  c.m_importM6 = true;
  c.m_urlTL = CConfig::UrlTLIntegree();  // not stored: the reader always sets it
  c.m_serverFTP = "ftp.exemple.fr"; c.m_loginFTP = "compte"; c.m_pwdFTP = "motdepasse-FTP"; c.m_folderFTP = "/bases/";
  // Slots keep their position: with 0 and 9 filled and the rest empty, a reader that packed the
  // entries together would fail the comparison. An idconc of -1 goes with a slot that holds a URL,
  // and 0 marks an empty slot.
  c.m_quickbar.assign(16, QuickbarSlot{});
  c.m_quickbar[0] = QuickbarSlot{"Concours A", 16, 1234, "", true, false};
  c.m_quickbar[9] = QuickbarSlot{"Un site", 3, -1, "https://site.fr/", true, true};
  c.m_qbstart = true; c.m_qbontop = true; c.m_qbnoms = true; c.m_qbpos = 5; c.m_qbcoord = "100;200";
  // The reader makes eight templates for each series, so 3 here must go with the 24 templates
  // assigned below. With another size the vectors would differ after a reload even if no text were
  // lost.
  c.m_qfnbseries = 3;
  c.m_quickformTemplates.assign(24, QuickformTemplate{});
  c.m_quickformTemplates[0] = QuickformTemplate{"Nom", "[[login.nom]]{TAB}[[login.prenom]]"};
  c.m_quickformTemplates[23] = QuickformTemplate{"Dernier", "[[date]]"};
  c.m_qfstart = true; c.m_qfontop = true; c.m_qfcoord = "300;400"; c.m_qfloginactif = 2;
  c.m_dateDerniereUtilisation = Minuit(2024, 2, 29);
  c.m_reinitJournaliers = 2;
  c.m_afficheDate = true; c.m_affRTF = false; c.m_firsttime = false;
  c.m_idmsgRivax = 77;
  c.m_startdelayedthread = true;
  c.m_rechDefaut = 1; c.m_offsetDLP = 7;
  c.m_warningdernierjour = false; c.m_DLPdernierjour = true;
  c.m_secuDLPapprox = 9;
  c.m_ratingTXT = true;
  c.m_chronocoord = "50;60"; c.m_chronoontop = true;
  c.m_simulIPvar = true; c.m_afficheIP = true;
  c.m_lastIP = "82.1.2.3";
  // The second address is full of colons, which is why the fields of an IP entry are separated by
  // semicolons. The map is keyed by the pair of numbers, here 16 and 1234.
  c.m_mapIP = {{CCleConcours(16, 1234), "82.1.2.3"}, {CCleConcours(0, 7), "2001:db8:85a3::8a2e:370:7334"}};
  // The reader numbers the alarms from 20 in file order, so the keys must be 20 and 21 for the
  // maps to compare equal. Both have their first flag set, because the writer leaves out alarms
  // where it is false.
  c.m_alarmes = {{20, CAlarme{1230, true, false, "appeler le concours radio"}},
                 {21, CAlarme{480, true, true, "r\xE9veil"}}};
  c.m_nepaslancerIE = true; c.m_tjrslancerAntiCookies = true;
  c.m_antiCookies = "/usr/bin/nettoyeur";
  c.m_smartAntiCookies = true;
  c.m_choixAntiCookie = 1;
  c.m_checkCookies = false; c.m_autoeraseCookies = true; c.m_checkCookiesFlash = false;
  c.m_autoeraseCookiesFlash = true; c.m_cleanStartup = true;
  c.m_folderFlash = "/home/u/.macromedia";
  c.m_serveurSMTP = "smtp.exemple.fr";
  c.m_freqDaemons = 13;
  // The literal is split after \xE9 because f is a hexadecimal digit: written in one piece, the
  // escape would swallow it. Entry 0 must be exactly this text, since the reader puts it back
  // whatever the file says.
  c.m_browser = {"(par d\xE9" "faut)", "epiphany", "firefox-esr", "chromium", "opera"};
  c.m_defaultBrowser = 3;
  c.m_debug = 7;
  CEnvironnement v1;
  v1.m_nomtab = "Tous";
  v1.m_colTri = 6;
  // Personal filters start at 19, so 19 means m_filtres[0]. That filter must exist and not be an
  // archive one, or the reader falls back to 2: with f1 and f2 above, 20 would point to the
  // archive filter and would not come back.
  v1.m_filtre = 19;  // personal filter 0
  for (int i = 0; i < 17; ++i) v1.m_colListe[static_cast<size_t>(i)] = 30 + i;
  // The reversed order, 16 down to 0, differs from the default yet is still a permutation of the
  // 17 columns. Anything with a repeated position would be replaced by the default order on
  // reading.
  for (int i = 0; i < 17; ++i) v1.m_colListePos[static_cast<size_t>(i)] = 16 - i;
  CEnvironnement v2;
  v2.m_nomtab = "Journaliers";
  v2.m_filtre = 5;
  c.m_environnements = {v1, v2};
  // Must equal the number of views above, as the reader takes the number of [EnvironnementN]
  // sections to load from this count.
  c.m_nbdisplayents = 2;
}

// Field by field, so that a failure names the key that was lost.
void ExpectMemes(const CConfig& a, const CConfig& b) {
// #f turns the member name into text for the failure message. EXPECT is used and not ASSERT so
// that one lost key does not hide the others. A new stored field has to be added both here and in
// Remplir, otherwise its loss goes unnoticed.
#define EQ(f) EXPECT_EQ(a.f, b.f) << #f
  EQ(m_configListe); EQ(m_nbdisplayents); EQ(m_environnements); EQ(m_configLots); EQ(m_colLots);
  EQ(m_colLotsTri); EQ(m_configImport); EQ(m_colImport); EQ(m_fullScreen); EQ(m_dualScreen);
  EQ(m_journPremiersDLP); EQ(m_journPremiersF2); EQ(m_activTips); EQ(m_pasAffDebutFutur); EQ(m_triDLPpuisNom);
  EQ(m_fenLots); EQ(m_notecx); EQ(m_notecy); EQ(m_nbaffichmax); EQ(m_sizRep); EQ(m_filtres); EQ(m_espions);
  EQ(m_raccourciF); EQ(m_dynUrls); EQ(m_alertJournaliers); EQ(m_alertDernierJour); EQ(m_alertDoublons);
  EQ(m_alertPenseBete); EQ(m_alertBulletinJour); EQ(m_alertBulletinWarning); EQ(m_dateProchaineAlerte);
  EQ(m_alertVersions); EQ(m_alertIP); EQ(m_alertIPSitesOnly); EQ(m_alertIPSitesSurs); EQ(m_chgtAutoSiDoublon);
  EQ(m_rechSsAccent); EQ(m_logoSupport); EQ(m_synchroAtomk); EQ(m_alertExeName); EQ(m_recapDroite);
  EQ(m_recapOnTop); EQ(m_recapDecal); EQ(m_timerMultiOpen); EQ(m_posInterm); EQ(m_posIntermDefaut);
  EQ(m_viewlogins); EQ(m_nblogmax); EQ(m_lockQS); EQ(m_autofillQS); EQ(m_nbsvg); EQ(m_repSvg); EQ(m_timer);
  EQ(m_svgincompress); EQ(m_visuQS); EQ(m_QSsemiAuto); EQ(m_useProxy); EQ(m_proxyName);
  EQ(m_proxyPort); EQ(m_doublonRech); EQ(m_doublonSensib); EQ(m_doublonAlerte); EQ(m_doublonComm);
  EQ(m_ignoreAuto); EQ(m_importIgnores); EQ(m_exportsAllowed); EQ(m_encrypt); EQ(m_urlTL); EQ(m_loginTL);
  EQ(m_pwdTL); EQ(m_ratingprioTL); EQ(m_ratingignosite); EQ(m_ratingignoblog); EQ(m_ratingignofb);
  EQ(m_ratingignotw); EQ(m_importM6); EQ(m_serverFTP); EQ(m_loginFTP); EQ(m_pwdFTP); EQ(m_folderFTP);
  EQ(m_quickbar); EQ(m_qbstart); EQ(m_qbontop); EQ(m_qbnoms); EQ(m_qbpos); EQ(m_qbcoord);
  EQ(m_quickformTemplates); EQ(m_qfstart); EQ(m_qfontop); EQ(m_qfcoord); EQ(m_qfloginactif); EQ(m_qfnbseries);
  EQ(m_dateDerniereUtilisation); EQ(m_reinitJournaliers); EQ(m_afficheDate); EQ(m_affRTF); EQ(m_firsttime);
  EQ(m_idmsgRivax); EQ(m_startdelayedthread); EQ(m_rechDefaut); EQ(m_offsetDLP); EQ(m_warningdernierjour);
  EQ(m_DLPdernierjour); EQ(m_secuDLPapprox); EQ(m_ratingTXT); EQ(m_chronocoord); EQ(m_chronoontop);
  EQ(m_simulIPvar); EQ(m_afficheIP); EQ(m_mapIP); EQ(m_alarmes); EQ(m_nepaslancerIE);
  EQ(m_tjrslancerAntiCookies); EQ(m_antiCookies); EQ(m_smartAntiCookies); EQ(m_choixAntiCookie);
  EQ(m_checkCookies); EQ(m_autoeraseCookies); EQ(m_checkCookiesFlash); EQ(m_autoeraseCookiesFlash);
  EQ(m_cleanStartup); EQ(m_folderFlash); EQ(m_serveurSMTP); EQ(m_freqDaemons); EQ(m_browser);
  EQ(m_defaultBrowser); EQ(m_debug);
#undef EQ
}

// Gives a test its own folder, an empty mirror and a record wired to both. The settings live in
// two places, the file and the mirror, and the tests take one of them away to see what the other
// holds on its own: they unlink the file, or pass Relancer a new store. GoogleTest builds a new
// fixture for each test, so nothing carries over.
class ConfigIni : public ::testing::Test {
 protected:
  void SetUp() override {
    // No path is given, so this mirror stays in memory. Tests that need it to survive a restart
    // build their own store on a file.
    miroir = std::make_shared<rivax::KeyStore>();
    Preparer(config, miroir, dir.Path());
  }
  // A second record, as at the next start: the same mirror and key, nothing in memory.
  std::unique_ptr<CConfig> Relancer(std::shared_ptr<rivax::KeyStore> m = nullptr) {
    auto c = std::make_unique<CConfig>();
    // Without an argument the fixture's mirror is shared, so what config wrote is visible to the
    // new record. Passing a new KeyStore leaves the file as the only source.
    Preparer(*c, m ? m : miroir, dir.Path());
    return c;
  }
  // Only builds the path; the file exists once a test or the program has written it.
  std::string Ini() const { return dir.File("Rivax.ini"); }

  // Declared first, so the folder is made before the mirror and the record and destroyed after
  // them.
  TempDir dir;
  std::shared_ptr<rivax::KeyStore> miroir;
  CConfig config;
};

}  // namespace

TEST_F(ConfigIni, DefaultFileIsTheGoldenOne) {
  // The folder is empty and so is the mirror, so the search has to write a default file itself.
  // This also relies on the current folder holding no Rivax.ini, since the search would use that
  // one.
  const std::string chemin = config.ChercherEtLireIni(dir.Path());
  EXPECT_EQ(chemin, Ini());
  EXPECT_EQ(ReadFile(chemin), ReadFile(std::string(RIVAX_SOURCE_DIR) + "/tests/fixtures/settings/default.ini"));
  struct stat st {};
  ASSERT_EQ(stat(chemin.c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permissions. Only the owner may read or write
  // the file, which holds account names and protected passwords.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ConfigIni, NothingAnywhereGivesEveryDefaultAndCreatesTheFile) {
  config.ReadIni(Ini());
  // A plain ReadIni with neither file nor mirror leaves 666, and the search then brings it to 20.
  // The two values tell which path a record went through, and the damaged file test below counts
  // on the 20.
  EXPECT_EQ(config.m_nbsvg, 666);
  config.ChercherEtLireIni(dir.Path());
  EXPECT_EQ(config.m_nbsvg, 20);
  ASSERT_EQ(config.m_environnements.size(), 1u);
  EXPECT_EQ(config.m_environnements[0], (CEnvironnement{"vue 1", 4, 2, CEnvironnement::DefaultLargeurs(),
                                                        CEnvironnement::DefaultOrdre()}));
  EXPECT_EQ(config.m_quickbar, std::vector<QuickbarSlot>(16));
  EXPECT_EQ(config.m_quickformTemplates.size(), 16u);
  EXPECT_EQ(config.m_browser[0], "(par d\xE9" "faut)");
  EXPECT_EQ(config.m_browser[3], "chrome");
  EXPECT_EQ(config.m_repSvg, configtest::kDossierDonnees);
  EXPECT_EQ(config.m_dateProchaineAlerte, Minuit(2003, 1, 1));
  EXPECT_TRUE(testsupport::FileExists(Ini()));
}

TEST_F(ConfigIni, EveryKeyRoundTripsThroughTheFileAlone) {
  Remplir(config);
  // The passwords must come back too when the mirror is empty, so reading them may not depend on
  // anything kept in the mirror.
  ASSERT_TRUE(config.WriteIni(Ini()));
  // An empty mirror: whatever the file forgot would come back as a default.
  auto lu = Relancer(std::make_shared<rivax::KeyStore>());
  lu->ReadIni(Ini());
  ExpectMemes(config, *lu);
}

TEST_F(ConfigIni, EveryKeyRoundTripsThroughTheMirrorAlone) {
  Remplir(config);
  ASSERT_TRUE(config.WriteIni(Ini()));
  // The unlink is asserted because a file left in place would supply the values and the mirror
  // would not be tested at all.
  ASSERT_EQ(unlink(Ini().c_str()), 0);
  auto lu = Relancer();
  lu->ReadIni(Ini());
  ExpectMemes(config, *lu);
}

TEST_F(ConfigIni, ReadingTwiceGivesTheSameRecord) {
  Remplir(config);
  ASSERT_TRUE(config.WriteIni(Ini()));
  auto lu = Relancer();
  lu->ReadIni(Ini());
  // The second read must replace the lists and not add to them: with an append, the two filters
  // would become four.
  lu->ReadIni(Ini());
  ExpectMemes(config, *lu);
}

TEST_F(ConfigIni, SearchUsesTheCurrentFolderWhenTheDataFolderHasNoSettings) {
  TempDir courant;
  ASSERT_TRUE(WriteFile(courant.File("Rivax.ini"), "\r\n[Rivax]\r\nnbsvg=7\r\n"));
  char ancien[4096];
  ASSERT_TRUE(getcwd(ancien, sizeof ancien));
  // The current folder belongs to the whole process, so it is put back right after the search and
  // before the expectations. Otherwise later tests would start in a folder that belongs to this
  // one.
  ASSERT_EQ(chdir(courant.Path().c_str()), 0);
  const std::string chemin = config.ChercherEtLireIni(dir.Path());
  ASSERT_EQ(chdir(ancien), 0);
  EXPECT_EQ(chemin, courant.File("Rivax.ini"));
  EXPECT_EQ(config.m_nbsvg, 7);
  EXPECT_FALSE(testsupport::FileExists(Ini()));  // nothing created in the data folder
}

TEST_F(ConfigIni, MirrorAloneCountsAsFoundAndCreatesNoFile) {
  Remplir(config);
  config.WriteIni(Ini());
  unlink(Ini().c_str());
  auto lu = Relancer();
  // The path returned is the one in the data folder although no file is there; the values come
  // from the mirror, hence 42 and not the default 20.
  EXPECT_EQ(lu->ChercherEtLireIni(dir.Path()), Ini());
  EXPECT_EQ(lu->m_nbsvg, 42);
  EXPECT_FALSE(testsupport::FileExists(Ini()));
}

// Each row deletes the last entry of one list and restarts, with the file and the
// mirror as the writer left them, then with the mirror alone (file lost).
TEST_F(ConfigIni, DeletedListEntriesDoNotComeBackFromTheMirror) {
  struct Cas {
    const char* liste;
    // The lambdas below capture nothing, so they convert to plain function pointers. vider empties
    // the whole list, and compter tells how many entries a record holds after the restart.
    void (*vider)(CConfig&);
    size_t (*compter)(const CConfig&);
  } cas[] = {
      {"watchers", [](CConfig& c) { c.m_espions.clear(); }, [](const CConfig& c) { return c.m_espions.size(); }},
      {"named URLs", [](CConfig& c) { c.m_dynUrls.clear(); }, [](const CConfig& c) { return c.m_dynUrls.size(); }},
      {"filters", [](CConfig& c) { c.m_filtres.clear(); }, [](const CConfig& c) { return c.m_filtres.size(); }},
      {"alarms", [](CConfig& c) { c.m_alarmes.clear(); }, [](const CConfig& c) { return c.m_alarmes.size(); }},
      {"IP history", [](CConfig& c) { c.m_mapIP.clear(); }, [](const CConfig& c) { return c.m_mapIP.size(); }},
      {"quickbar slots",
       [](CConfig& c) { c.m_quickbar.assign(16, QuickbarSlot{}); },
       [](const CConfig& c) {
         // The bar has 16 slots even when empty, so its size says nothing. A slot counts when its
         // idconc is not 0, which includes the URL slots at -1.
         size_t n = 0;
         for (const auto& s : c.m_quickbar) n += s.m_idconc != 0;
         return n;
       }},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.liste);
    TempDir d;
    // The mirror is on a file here, because the later blocks build new stores that must find what
    // the first one saved.
    const std::string fichier = d.File("mirror.keys");
    const std::string ini = d.File("Rivax.ini");
    {
      CConfig c;
      Preparer(c, std::make_shared<rivax::KeyStore>(fichier), d.Path());
      // Two writes are needed: the first puts the entries into the file and the mirror, the second
      // has to remove them from both. With only the second there would be nothing stale to come
      // back. The block then ends, so the record and its store are gone before the restart.
      Remplir(c);
      c.WriteIni(ini);
      k.vider(c);
      c.WriteIni(ini);
    }
    {
      CConfig c;  // restart: a new process reads the files
      Preparer(c, std::make_shared<rivax::KeyStore>(fichier), d.Path());
      c.ReadIni(ini);
      EXPECT_EQ(k.compter(c), 0u);
    }
    // With the file gone, an entry the second write had left in the mirror would show up now.
    unlink(ini.c_str());
    {
      CConfig c;
      Preparer(c, std::make_shared<rivax::KeyStore>(fichier), d.Path());
      c.ReadIni(ini);
      EXPECT_EQ(k.compter(c), 0u) << "from the mirror alone";
    }
  }
}

TEST_F(ConfigIni, FewerFiltersAndAlarmsLeaveNoStaleEntries) {
  // Thirty filters then three: the entries numbered 4 to 30 must leave the mirror, as the file
  // that no longer has them is deleted before the read.
  for (int i = 0; i < 30; ++i) {
    CFiltre f;
    f.m_nom = "f" + std::to_string(i);
    config.m_filtres.push_back(f);
  }
  // Alarm 21 has its first flag false and is not stored, so the first write keeps a and c. Once 22
  // is erased the second write keeps a alone, and c must not come back from the mirror.
  config.m_alarmes = {{20, {600, true, false, "a"}}, {21, {601, false, false, "b"}}, {22, {602, true, false, "c"}}};
  config.WriteIni(Ini());
  config.m_filtres.resize(3);
  config.m_alarmes.erase(22);
  config.WriteIni(Ini());
  unlink(Ini().c_str());
  auto lu = Relancer();
  lu->ReadIni(Ini());
  EXPECT_EQ(lu->m_filtres.size(), 3u);
  ASSERT_EQ(lu->m_alarmes.size(), 1u);
  EXPECT_EQ(lu->m_alarmes.begin()->second.m_texte, "a");
}

TEST_F(ConfigIni, PasswordsNeverAppearInTheFileTheMirrorOrTheLog) {
  const std::string pwdTL = "Secret-TL-\xE9-1234";
  const std::string pwdFTP = "Secret-FTP-5678";
  for (bool encrypt : {false, true}) {
    SCOPED_TRACE(encrypt ? "scrambling on" : "scrambling off");
    TempDir d;
    const std::string ini = d.File("Rivax.ini");
    auto store = std::make_shared<rivax::KeyStore>(d.File("mirror.keys"));
    CConfig c;
    Preparer(c, store, d.Path());
    c.m_debug = -9;
    c.InitLog(d.Path());
    c.ReadIni(ini);
    // Set again because m_debug is itself a stored option: the read just above replaced it, and
    // the log must still be detailed when WriteIni runs.
    c.m_debug = -9;
    // This option scrambles the account names, but the passwords must carry the {rvx1} form
    // whether it is on or off.
    c.m_encrypt = encrypt;
    c.m_pwdTL = pwdTL;
    c.m_pwdFTP = pwdFTP;
    ASSERT_TRUE(c.WriteIni(ini));
    c.ReadIni(ini);
    EXPECT_EQ(c.m_pwdTL, pwdTL);
    EXPECT_EQ(c.m_pwdFTP, pwdFTP);

    const std::string texte = ReadFile(ini);
    const std::string miroirTexte = ReadFile(d.File("mirror.keys"));
    const std::string log = ReadFile(c.m_cheminLog);
    // The log must hold something, and in particular a line on the password being stored; without
    // that, not finding the secret in it would prove nothing.
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.find("SetIniString pwdTL"), std::string::npos);
    // The third string is the start of both passwords, so a value that was cut or only partly
    // hidden is caught as well.
    for (const std::string& secret : {pwdTL, pwdFTP, std::string("Secret")}) {
      EXPECT_EQ(texte.find(secret), std::string::npos) << secret;
      EXPECT_EQ(miroirTexte.find(secret), std::string::npos) << secret;
      EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
    EXPECT_NE(texte.find("pwdTL={rvx1}"), std::string::npos);
    EXPECT_NE(texte.find("pwdFTP={rvx1}"), std::string::npos);
  }
}

TEST_F(ConfigIni, OlderPasswordFormsAreStillRead) {
  CConfig brouilleur;
  brouilleur.m_encrypt = true;
  // Builds the scrambled form through the record's own EncryptValue, with the option on, so that
  // the row below holds what a file with encrypt=1 would contain. The encrypt key of a row decides
  // how a value without {rvx1} is read: as it stands, or unscrambled. One with {rvx1} that this
  // key cannot open gives an empty password, not the raw text.
  const std::string brouille = brouilleur.EncryptValue("ancien", CConfig::kDecalageTL);
  struct Cas {
    const char* nom;
    std::string sources;
    std::string attendu;
  } cas[] = {
      {"plain, scrambling off", "encrypt=0\r\npwdTL=clair", "clair"},
      {"scrambled, scrambling on", "encrypt=1\r\npwdTL=" + brouille, "ancien"},
      {"protected by another key", "encrypt=0\r\npwdTL={rvx1}AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", ""},
      {"empty", "encrypt=1\r\npwdTL=", ""},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    ASSERT_TRUE(WriteFile(Ini(), "\r\n[Rivax]\r\nnbsvg=5\r\n\r\n[Sources]\r\n" + k.sources + "\r\n"));
    auto c = Relancer(std::make_shared<rivax::KeyStore>());
    c->ReadIni(Ini());
    EXPECT_EQ(c->m_pwdTL, k.attendu);
  }
  // The next write stores the plain one protected.
  ASSERT_TRUE(WriteFile(Ini(), "\r\n[FTP]\r\npwdFTP=clair\r\n"));
  config.ReadIni(Ini());
  config.WriteIni(Ini());
  // The word must be gone from the whole file after one read and one write, while the read that
  // follows still gives it back.
  EXPECT_EQ(ReadFile(Ini()).find("clair"), std::string::npos);
  config.ReadIni(Ini());
  EXPECT_EQ(config.m_pwdFTP, "clair");
}

TEST_F(ConfigIni, ScrambledAccountNamesAndEmptyValues) {
  // With this on, the names are scrambled in the file as well. The option is stored too, so the
  // next ReadIni knows it has to unscramble them.
  config.m_encrypt = true;
  config.m_loginTL = "Jos\xE9phine";
  config.m_loginFTP = "";
  config.WriteIni(Ini());
  const std::string texte = ReadFile(Ini());
  EXPECT_EQ(texte.find("Jos\xE9phine"), std::string::npos);
  EXPECT_NE(texte.find("loginFTP=\r\n"), std::string::npos);  // empty stays empty
  config.ReadIni(Ini());
  EXPECT_EQ(config.m_loginTL, "Jos\xE9phine");
  EXPECT_EQ(config.m_loginFTP, "");
}

// Values read from a hand-made file: each row is a [Rivax] or other line and what the
// record holds afterwards.
TEST_F(ConfigIni, ReadingRules) {
  // One row is a file, a check on the record read from it, and the rule shown when the check
  // fails. A row gives only the keys it needs; the others take their defaults, as the mirror is
  // empty.
  struct Cas {
    std::string fichier;
    std::function<bool(const CConfig&)> verifie;
    const char* regle;
  } cas[] = {
      {"[Rivax]\nnblogmax=3", [](const CConfig& c) { return c.m_nblogmax == 99; }, "nblogmax below 4 is 99"},
      {"[Rivax]\nnblogmax=4", [](const CConfig& c) { return c.m_nblogmax == 4; }, "nblogmax 4 stays"},
      {"[Rivax]\nfreqDaemons=0", [](const CConfig& c) { return c.m_freqDaemons == 8; }, "freqDaemons 0"},
      {"[Rivax]\nfreqDaemons=21", [](const CConfig& c) { return c.m_freqDaemons == 8; }, "freqDaemons 21"},
      {"[Rivax]\nfreqDaemons=20", [](const CConfig& c) { return c.m_freqDaemons == 20; }, "freqDaemons 20"},
      {"[Rivax]\nalertDoublons=0\nchgtAutoSiDoublon=1", [](const CConfig& c) { return !c.m_chgtAutoSiDoublon; },
       "chgtAutoSiDoublon needs alertDoublons"},
      {"[Rivax]\nchoixAntiCookie=1\nantiCookies=", [](const CConfig& c) { return c.m_choixAntiCookie == 0; },
       "external cleaner without a path"},
      {"[Rivax]\nchoixAntiCookie=1\nantiCookies=/usr/bin/x", [](const CConfig& c) { return c.m_choixAntiCookie == 1; },
       "external cleaner with a path"},
      {"[Rivax]\nbrowser0=firefox\nbrowser3=", [](const CConfig& c) {
         // Entry 0 is a fixed text, so the firefox in the file is ignored, and an empty entry 3
         // takes its default.
         return c.m_browser[0] == "(par d\xE9" "faut)" && c.m_browser[3] == "chrome"; }, "browser rules"},
      {"[Rivax]\nrepSvg=**", [](const CConfig& c) { return c.m_repSvg == "**"; }, "only * alone is replaced"},
      {"[Rivax]\ndateProchaineAlerte=20250105", [](const CConfig& c) {
         return c.m_dateProchaineAlerte == Minuit(2025, 1, 5); }, "date of eight digits"},
      {"[Rivax]\ndateProchaineAlerte=2025015", [](const CConfig& c) {
         return c.m_dateProchaineAlerte == Minuit(2003, 1, 1); }, "seven digits keep the default"},
      {"[Rivax]\ndateProchaineAlerte=20251305", [](const CConfig& c) {
         return c.m_dateProchaineAlerte == Minuit(2003, 1, 1); }, "month 13 keeps the default"},
      {"[Rivax]\ndateProchaineAlerte=20230231", [](const CConfig& c) {
         // A day past the end of its month is carried over: February 2023 has 28 days, so the 31st
         // becomes 3 March. A month past 12 is refused instead, as the row above shows.
         return c.m_dateProchaineAlerte == Minuit(2023, 3, 3); }, "31 February rolls over"},
      {"[Rivax]\ndateProchaineAlerte=19690101", [](const CConfig& c) {
         return c.m_dateProchaineAlerte == Minuit(2003, 1, 1); }, "before 1970"},
      {"[Rivax]\nmergeDB=1", [](const CConfig& c) { return c.m_mergeDB; }, "mergeDB is read"},
      {"[Affichage]\nnomtab=Vieux\nfiltre=7", [](const CConfig& c) {
         // Without nbdisplayents the reader makes a single view and takes its keys from
         // [Affichage] itself, not from an [EnvironnementN] section.
         return c.m_nbdisplayents == 1 && c.m_environnements.size() == 1 &&
                c.m_environnements[0].m_nomtab == "Vieux" && c.m_environnements[0].m_filtre == 7; },
       "no view count: the view is in [Affichage]"},
      {"[Filtres]\nnom1=a\nnom2=b\nnom3=c\n[Affichage]\nnbdisplayents=1\n[Environnement1]\nfiltre=25",
       [](const CConfig& c) { return c.m_environnements[0].m_filtre == 2; }, "filter beyond the personal ones"},
      {"[Filtres]\nnom1=a\nnom2=b\narchive2=1\n[Affichage]\nnbdisplayents=1\n[Environnement1]\nfiltre=20",
       [](const CConfig& c) { return c.m_environnements[0].m_filtre == 2; }, "filter with the archives"},
      {"[Filtres]\nnom1=a\n[Affichage]\nnbdisplayents=1\n[Environnement1]\nfiltre=19",
       [](const CConfig& c) { return c.m_environnements[0].m_filtre == 19; }, "personal filter kept"},
      {"[Affichage]\nnbdisplayents=1\n[Environnement1]\ncolListe=1;2;3;4;5;6", [](const CConfig& c) {
         const auto& l = c.m_environnements[0].m_colListe;
         // Six values fill indexes 0 to 5, and the missing ones, 6 to 16, become -1.
         return l[5] == 6 && l[6] == -1 && l[16] == -1; }, "six widths"},
      {"[Affichage]\nnbdisplayents=1\n[Environnement1]\ncolListePos=0;0;0", [](const CConfig& c) {
         const auto& p = c.m_environnements[0].m_colListePos;
         // Position 0 is given three times, so the list is dropped as a whole and column i is back
         // at position i for the 17 columns.
         for (int i = 0; i < 17; ++i) if (p[static_cast<size_t>(i)] != i) return false;
         return true; }, "repeated positions"},
      {"[Affichage]\nnbdisplayents=1\n[Environnement1]\ncolListePos=1;2;1", [](const CConfig& c) {
         return c.m_environnements[0].m_colListePos == CEnvironnement::DefaultOrdre(); },
       "an order that is no permutation gives the default order"},
      {"[Affichage]\nnbdisplayents=1000000", [](const CConfig& c) { return c.m_environnements.size() == 10; },
       "view count bounded"},
      {"[Affichage]\ncolLots=-1;-1;-1;-1;-1;-1;-1;-1;-1;", [](const CConfig& c) {
         // The ; after the ninth value neither adds a tenth nor makes the list invalid.
         return c.m_colLots == std::array<int32_t, 9>{-1, -1, -1, -1, -1, -1, -1, -1, -1}; }, "final ;"},
      {"[IP]\nNbConcours=3\n1=16;1234;82.66.1.2\n2=abc\n3=3;5;2001:db8::ff00:42:8329",
       [](const CConfig& c) {
         // Three entries are announced and two kept: abc lacks the fields and is skipped without
         // stopping the read. In the next row a text of 46 characters is too long, yet its key
         // stays, with an empty text.
         return c.m_mapIP.size() == 2 && c.m_mapIP.at(CCleConcours(16, 1234)) == "82.66.1.2" &&
                c.m_mapIP.at(CCleConcours(3, 5)) == "2001:db8::ff00:42:8329"; }, "IP entries"},
      {"[IP]\nNbConcours=1\n1=1;2;" + std::string(46, '1'),
       [](const CConfig& c) { return c.m_mapIP.at(CCleConcours(1, 2)).empty(); }, "IP text too long"},
      {"[Alarmes]\nNbAlarmes=2\n1=1230|1|0|appeler le standard\n2=0|1|0|rien",
       [](const CConfig& c) {
         // The alarm whose first number is 0 is dropped, and the one that is left takes key 20.
         return c.m_alarmes.size() == 1 && c.m_alarmes.count(20) &&
                c.m_alarmes.at(20) == CAlarme{1230, true, false, "appeler le standard"}; }, "alarms"},
      {"[Alarmes]\nNbAlarmes=1\n1=600|1|1|a|b|" + std::string(300, 'x'),
       [](const CConfig& c) {
         // Only the first three bars separate fields; later ones belong to the text. The cut
         // leaves 199 characters, here the 4 of a|b| and 195 of the 300 x.
         const auto& t = c.m_alarmes.at(20).m_texte;
         return t.size() == 199 && t.starts_with("a|b|"); }, "alarm text cut"},
      {"[Quickform]\nqfnbseries=3\nnom2=x\ntempl2=[[login.nom]]", [](const CConfig& c) {
         // Three series of eight make 24 templates, and nom2 with templ2 lands at index 1, since
         // the keys count from 1.
         return c.m_quickformTemplates.size() == 24 && c.m_quickformTemplates[1].m_texte == "[[login.nom]]"; },
       "templates with their fields"},
      {"[Quickform]\nqfnbseries=2000000000", [](const CConfig& c) {
         // The count is limited to 9 before it sizes the list, giving 9 x 8 = 72. Two thousand
         // million times eight would not fit in 32 bits.
         return c.m_qfnbseries == 9 && c.m_quickformTemplates.size() == 72; }, "series bounded"},
      {"[Watchers]\nnom1=a\ntext1=   \nnom2=b\ntext2= mot \nnom4=d\ntext4=x", [](const CConfig& c) {
         // The first watcher has only blanks as its keyword and is dropped, and the blanks around
         // mot are trimmed. The missing number 3 does not end the read, so entry 4 is found and
         // becomes index 1.
         return c.m_espions.size() == 2 && c.m_espions[0].m_texte == "mot" && c.m_espions[0].m_url.empty() &&
                c.m_espions[1].m_nom == "d"; }, "watchers: blank keyword dropped, holes kept"},
      {"[Filtres]\nnom1=a\ntexte1=x [[y]]", [](const CConfig& c) { return c.m_filtres[0].m_texte == "x [[y]]"; },
       "brackets come back as written"},
      {"[Raccourcis]\nraccourciF5=3", [](const CConfig& c) {
         return c.m_raccourciF[4] == 3 && c.m_raccourciF[5] == -1; }, "function keys"},
      {"[Sources]\nuseProxy=2", [](const CConfig& c) { return c.m_useProxy == 2; }, "useProxy as stored"},
      {"[Sources]\nurlTL=https://ailleurs.example/", [](const CConfig& c) {
         return c.m_urlTL == "https://www.tirelune.fr/"; }, "urlTL is built in"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.regle);
    // Lines end here with a bare LF, while the program writes CR LF; the reader has to take both.
    ASSERT_TRUE(WriteFile(Ini(), "\n" + k.fichier + "\n"));
    auto c = Relancer(std::make_shared<rivax::KeyStore>());
    c->ReadIni(Ini());
    EXPECT_TRUE(k.verifie(*c));
  }
}

TEST_F(ConfigIni, WritingRules) {
  config.ChercherEtLireIni(dir.Path());
  // Above the limit: WriteIni lowers it to 99 in the record itself as well as in the file, so
  // memory and file agree after a save.
  config.m_nbsvg = 150;
  // The key is read but written back as 0 whatever the record holds, so a 1 set by hand in the
  // file lasts only until the next write.
  config.m_mergeDB = true;
  config.m_simulIPvar = false;
  config.m_importM6 = false;
  config.m_quickbar[0] = QuickbarSlot{"c", 16, 1234, "", true, false};
  config.m_quickbar[1] = QuickbarSlot{"u", 3, -1, "https://a.fr/", true, false};
  // An idconc of 0 makes the slot empty, so it gets no idconc3 key although it has a name.
  config.m_quickbar[2] = QuickbarSlot{"vide", 16, 0, "", false, false};
  config.m_quickformTemplates[3] = QuickformTemplate{"", "sans nom"};
  CFiltre f;
  f.m_nom = "F";
  // A criterion at 0 is left out of the file, while -1 is a real value and is written.
  f.m_typeconc = 0;
  f.m_statut = -1;
  config.m_filtres = {f};
  config.m_raccourciF[5] = -1;
  config.m_alarmes = {{20, {100, true, false, "a"}}, {21, {200, false, false, "b"}}, {22, {300, false, false, "c"}}};
  // Tab, CR and LF are replaced one for one, hence a single blank between a and b and two between
  // b and c. A raw line end would start a new line in the file and cut the value short.
  config.m_proxyName = "a\tb\r\nc";
  config.WriteIni(Ini());
  const std::string t = ReadFile(Ini());
  EXPECT_EQ(config.m_nbsvg, 99);
  EXPECT_NE(t.find("\r\nnbsvg=99\r\n"), std::string::npos);
  EXPECT_NE(t.find("\r\nmergeDB=0\r\n"), std::string::npos);
  EXPECT_EQ(t.find("simulIPvar"), std::string::npos);
  EXPECT_EQ(t.find("importM6"), std::string::npos);
  EXPECT_EQ(t.find("exportsAllowed"), std::string::npos);
  EXPECT_NE(t.find("\r\nidconc1=1234\r\n"), std::string::npos);
  EXPECT_NE(t.find("\r\nidconc2=-1\r\n"), std::string::npos);
  EXPECT_EQ(t.find("idconc3"), std::string::npos);
  EXPECT_EQ(t.find("sans nom"), std::string::npos);
  EXPECT_EQ(t.find("typeconc1"), std::string::npos);
  EXPECT_NE(t.find("\r\nstatut1=-1\r\n"), std::string::npos);
  EXPECT_EQ(t.find("raccourciF6"), std::string::npos);
  EXPECT_NE(t.find("\r\nNbAlarmes=1\r\n1=100|1|0|a\r\n"), std::string::npos);
  EXPECT_NE(t.find("\r\nproxyName=a b  c\r\n"), std::string::npos);  // a value never breaks its line
  // A key left out of the file must leave the mirror too. The reader falls back to the mirror for
  // a missing key, so an old value there would come back.
  EXPECT_FALSE(miroir->GetValue(CConfig::CleSection("Rivax"), "simulIPvar").has_value());
  EXPECT_FALSE(miroir->GetValue(CConfig::CleSection("Quickbar"), "idconc3").has_value());
  // More than 20 daily alarms: 20 are kept.
  config.m_alarmes.clear();
  // Keys 20 to 44, with the first flag set so that none is left out for another reason; only the
  // limit can bring 25 down to 20.
  for (int i = 0; i < 25; ++i) config.m_alarmes[20 + i] = CAlarme{60 + i, true, false, "x"};
  config.WriteIni(Ini());
  config.ReadIni(Ini());
  EXPECT_EQ(config.m_alarmes.size(), 20u);
}

TEST_F(ConfigIni, LongValuesAreKeptWhole) {
  config.m_folderFlash = std::string(1500, 'f');
  config.m_quickformTemplates.assign(16, {});
  config.m_quickformTemplates[0] = {"long", std::string(5000, 't')};
  // Two series match the 16 templates assigned above.
  config.m_qfnbseries = 2;
  config.WriteIni(Ini());
  auto lu = Relancer(std::make_shared<rivax::KeyStore>());
  lu->ReadIni(Ini());
  EXPECT_EQ(lu->m_folderFlash, config.m_folderFlash);
  EXPECT_EQ(lu->m_quickformTemplates[0].m_texte.size(), 5000u);
  // First read from the file alone, now from the mirror alone: neither may cut a long value.
  unlink(Ini().c_str());
  auto duMiroir = Relancer();
  duMiroir->ReadIni(Ini());
  EXPECT_EQ(duMiroir->m_folderFlash, config.m_folderFlash);
}

TEST_F(ConfigIni, DamagedSettingsFilesGiveTheDefaults) {
  std::string binaire;
  // 37 is odd, so the product takes each of the 256 byte values once in every 256 steps. The 4096
  // bytes therefore hold NUL, line ends, brackets and = signs, sixteen times over.
  for (int i = 0; i < 4096; ++i) binaire += static_cast<char>((i * 37) & 0xFF);
  // Cut at a fixed length, with no regard for line ends. What is left comes from the default file,
  // so the values expected below hold for this case too.
  const std::string tronque = ReadFile(std::string(RIVAX_SOURCE_DIR) + "/tests/fixtures/settings/default.ini").substr(0, 1234);
  struct Cas {
    const char* nom;
    std::string octets;
  } cas[] = {{"empty", ""}, {"binary", binaire}, {"truncated", tronque}, {"no line end", "[Rivax]"},
             {"brackets only", "[[[[]]]]\n[\n]\n=\n==\n[Rivax\nnbsvg"}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    ASSERT_TRUE(WriteFile(Ini(), k.octets));
    auto c = Relancer(std::make_shared<rivax::KeyStore>());
    c->ReadIni(Ini());
    EXPECT_EQ(c->m_freqDaemons, 8);
    EXPECT_EQ(c->m_environnements.size(), 1u);
    EXPECT_EQ(c->m_quickbar.size(), 16u);
  }
}

// The first 200 bytes of a file the program wrote, garbled three ways, with no mirror to
// help: every key beyond them is read, the lost ones take their defaults, the damaged file
// is kept byte for byte beside the new one, and the next start finds a sound file.
TEST_F(ConfigIni, ADamagedSettingsFileKeepsWhatCanBeReadAndACopy) {
  Remplir(config);
  ASSERT_TRUE(config.WriteIni(Ini()));
  const std::string sain = ReadFile(Ini());
  // Makes sure that most of the file lies beyond the 200 bytes about to be replaced.
  ASSERT_GT(sain.size(), 2000u);
  std::string aleatoire;
  uint32_t x = 12345;
  // A small generator with a fixed seed, so a failure can be repeated with the same bytes. The
  // 32-bit unsigned product wraps, which is well defined, and the top byte of the result is kept.
  for (int i = 0; i < 200; ++i) aleatoire += static_cast<char>((x = x * 1103515245 + 12345) >> 24);
  std::string texte;
  while (texte.size() < 200) texte += "Lorem [ipsum] dolor = sit amet, ";
  const struct {
    const char* nom;
    std::string debut;
  } cas[] = {{"zeros", std::string(200, '\0')}, {"random bytes", aleatoire}, {"printable text", texte.substr(0, 200)}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    // Replaces the first 200 bytes and moves nothing, so the rest of the file stays as the writer
    // left it.
    const std::string abime = k.debut + sain.substr(200);
    ASSERT_TRUE(WriteFile(Ini(), abime));
    // Removes the copy made by the previous row; otherwise the one checked below might not belong
    // to this damage.
    unlink((Ini() + ".illisible").c_str());
    auto c = Relancer(std::make_shared<rivax::KeyStore>());
    // The search is called and not ReadIni alone, because the copy and the new file are checked
    // too. A start from here must behave as the program's own does.
    EXPECT_EQ(c->ChercherEtLireIni(dir.Path()), Ini());
    EXPECT_TRUE(c->m_iniEndommage);
    EXPECT_TRUE(c->m_iniCopieGardee);
    // Views with their sort and widths, the window placements, the dates, the lists.
    EXPECT_EQ(c->m_environnements, config.m_environnements);
    EXPECT_EQ(c->m_nbdisplayents, config.m_nbdisplayents);
    EXPECT_EQ(c->m_configListe, config.m_configListe);
    EXPECT_EQ(c->m_configLots, config.m_configLots);
    EXPECT_EQ(c->m_colLots, config.m_colLots);
    EXPECT_EQ(c->m_colImport, config.m_colImport);
    EXPECT_EQ(c->m_qbcoord, config.m_qbcoord);
    EXPECT_EQ(c->m_dateProchaineAlerte, config.m_dateProchaineAlerte);
    EXPECT_EQ(c->m_dateDerniereUtilisation, config.m_dateDerniereUtilisation);
    EXPECT_EQ(c->m_filtres, config.m_filtres);
    EXPECT_EQ(c->m_alarmes, config.m_alarmes);
    EXPECT_EQ(c->m_loginTL, config.m_loginTL);
    EXPECT_EQ(c->m_pwdTL, config.m_pwdTL);
    EXPECT_EQ(c->m_firsttime, config.m_firsttime);
    // Keys of the garbled bytes themselves: their defaults, and a sound file all the same.
    EXPECT_EQ(c->m_nbsvg, 20);
    EXPECT_EQ(c->m_repSvg, configtest::kDossierDonnees);

    EXPECT_EQ(ReadFile(Ini() + ".illisible"), abime);
    CIniStore relu;
    // Loaded without a record, to check that the file now in place is judged sound on its own,
    // before the next start confirms it.
    EXPECT_EQ(relu.Charger(Ini()), CIniStore::Chargement::Ok);
    auto suivant = Relancer(std::make_shared<rivax::KeyStore>());
    suivant->ChercherEtLireIni(dir.Path());
    EXPECT_FALSE(suivant->m_iniEndommage);
    EXPECT_EQ(suivant->m_environnements, config.m_environnements);
    EXPECT_EQ(suivant->m_nbsvg, 20);
  }
}

TEST_F(ConfigIni, HugeCountsDoNotHangTheStart) {
  // 2147483647 is the largest 32-bit signed integer. The counts come from the file and cannot be
  // believed: a loop that visited that many entries, or an allocation of that size, would block
  // the start.
  ASSERT_TRUE(WriteFile(Ini(), "\n[IP]\nNbConcours=2147483647\n[Alarmes]\nNbAlarmes=2147483647\n"
                               "[Quickform]\nqfnbseries=2147483647\n[Affichage]\nnbdisplayents=2147483647\n"));
  const auto debut = std::chrono::steady_clock::now();
  config.ReadIni(Ini());
  // A wide limit, meant to tell a bounded read from an endless one and not to measure speed.
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(20));
  EXPECT_TRUE(config.m_mapIP.empty());
  EXPECT_EQ(config.m_environnements.size(), 10u);
}

TEST_F(ConfigIni, AnUnreadableMirrorIsSetAsideAndRebuilt) {
  const std::string fichier = dir.File("mirror.keys");
  // The length is given because the text starts with a zero byte; without it the string would stop
  // there and the file would be empty.
  ASSERT_TRUE(WriteFile(fichier, std::string("\x00\x01garbage\n", 10)));
  auto store = std::make_shared<rivax::KeyStore>(fichier);
  CConfig c;
  Preparer(c, store, dir.Path());
  c.ChercherEtLireIni(dir.Path());
  EXPECT_TRUE(store->WasSetAside());
  EXPECT_EQ(c.m_nbsvg, 20);
  // A second store on the same path shows that the default reached the rebuilt mirror file and not
  // just the memory of the first store.
  auto relu = std::make_shared<rivax::KeyStore>(fichier);
  EXPECT_EQ(relu->GetValue(CConfig::CleSection("Rivax"), "nbsvg"), "20");
}

TEST_F(ConfigIni, TheMirrorFileIsWrittenByWriteIniOnly) {
  const std::string fichier = dir.File("mirror.keys");
  auto store = std::make_shared<rivax::KeyStore>(fichier);
  CConfig c;
  Preparer(c, store, dir.Path());
  ASSERT_TRUE(WriteFile(Ini(), "\n[Rivax]\nnbsvg=5\n"));
  c.ReadIni(Ini());  // falls back to the mirror for nearly every key
  // Looking up missing keys in the mirror must not create its file; only the WriteIni below may.
  EXPECT_FALSE(testsupport::FileExists(fichier));
  c.WriteIni(Ini());
  struct stat avant {};
  ASSERT_EQ(stat(fichier.c_str(), &avant), 0);
  c.ReadIni(Ini());
  c.ReadIni(Ini());
  struct stat apres {};
  ASSERT_EQ(stat(fichier.c_str(), &apres), 0);
  // A file put in place of another has a different inode number, so equal numbers show that the
  // two reads did not swap the mirror file.
  EXPECT_EQ(avant.st_ino, apres.st_ino);  // not replaced by the reads
}

// A record made in code holds what a start without any settings gives, so that a record
// built and written by the program (or a test) is not one of zeros.
TEST_F(ConfigIni, ABuiltRecordHoldsWhatAMissingFileGives) {
  // ReadIni is used and not the search, which would raise the expected values to those of a first
  // start: m_nbsvg would be 20, where a built record holds 666.
  config.ReadIni(dir.File("absent.ini"));
  const CConfig construit;
  ExpectMemes(config, construit);
}

// The preparation of a run: recovery of an interrupted save, the order of the reads and
// what each outcome of the main base's read leads to.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Config.h"
#include "database/ConcList.h"
#include "database/FusionArchive.h"
#include "mainwindow/Demarrage.h"
#include "platform/FileIO.h"
#include "support/DroitsFichiers.h"
#include "support/TempDir.h"
#include "ui/MessageDlg.h"

namespace {

// Scripted outcomes of a base read, each turned into one LectureBase value by Ops::LireBase. Ok
// has to stay first: a file name with no entry in the map gets the zero value, which must mean a
// successful read.
enum class Issue { Ok, Echec, Exception, PasswordRefuse, Inaccessible };

struct Ops : rivax::IOperationsDemarrage {
  rivax::ParametresDemarrage p;
  std::map<std::string, Issue> issues;  // by file name ("" = the base's own)
  bool sauvegardeReussie = true;
  // The answer given to every message dialog of the run; true means the offered action, such as
  // the restore, was taken.
  bool actionChoisie = false;
  // Steps in call order. A read is noted with its file name, plus " (mot de passe)" when pwd is
  // true, and a copy with its threshold. Parametres, LienAide and MessageDlg add nothing here, so
  // the last entry can still be the base's read after an error dialog was shown.
  std::vector<std::string> faits;
  std::vector<int> messages;  // kinds of the message dialogs shown
  std::vector<std::string> textes;  // and their texts
  bool fichiersReels = false;  // reads and merges the real files of the folder

  std::string LireReglages(const std::string& d) override {
    faits.push_back("reglages");
    return d + "/Rivax.ini";
  }
  void InitLog(const std::string&) override { faits.push_back("log"); }
  void FixerDossierFlash() override { faits.push_back("flash"); }
  rivax::ParametresDemarrage Parametres() override { return p; }
  void LireLiensExternes() override { faits.push_back("extref"); }
  void ConnecterCompte() override { faits.push_back("login"); }
  std::string LienAide() override { return "http://aide/"; }
  void NettoyerTemporaires() override { faits.push_back("temporaires"); }
  LectureBase LireBase(CConcList& base, const std::string& dossier, const std::string& nom, bool pwd,
                       std::string* pourquoi) override {
    // An empty name is resolved to the base's own file name before the step is noted and the
    // outcome looked up, so tests key issues with names such as "Rivax.DB".
    const std::string fichier = nom.empty() ? base.m_nomFichier : nom;
    faits.push_back("lire " + fichier + (pwd ? " (mot de passe)" : ""));
    if (fichiersReels) {
      rivax::OpenFailure echec;
      // The leading :: reaches the free function. Unqualified, the name would find this override,
      // whose last parameter is a string pointer and not an OpenFailure pointer.
      const LectureBase lue = ::LireBase(base, dossier, nom, pwd, &echec);
      if (pourquoi) *pourquoi = rivax::DescribeOpenFailure(echec);
      return lue;
    }
    if (pourquoi) *pourquoi = "la raison";
    // operator[] adds Ok for a name that was not set, so a test that scripts only "Rivax.DB" gets
    // a secondary base that reads well.
    switch (issues[fichier]) {
      case Issue::Ok: return LectureBase::Ok;
      case Issue::Echec: return LectureBase::Absente;
      case Issue::Exception: return LectureBase::Illisible;
      case Issue::PasswordRefuse: return LectureBase::Refusee;
      case Issue::Inaccessible: return LectureBase::Inaccessible;
    }
    return LectureBase::Absente;
  }
  void FusionDemarrage(CConcList& base, const std::string& dossier) override {
    faits.push_back("fusion");
    // The step is noted in both modes, but the bases change only with real files; the scripted
    // tests look at the order alone.
    if (fichiersReels) CFusionArchive::FusionDemarrage(base, dossier);
  }
  bool Sauvegarder(CConcList&, int32_t seuil) override {
    faits.push_back("copie " + std::to_string(seuil));
    return sauvegardeReussie;
  }
  // Twenty bytes are enough to tell the warnings apart: "Ce programme devrait" is exactly 20, and
  // so is "Le fichier de r\xE9glag", its accented letter being a single byte.
  void Avertir(const std::string& t) override { faits.push_back("avertir " + t.substr(0, 20)); }
  // Kind and text go to their own lists at the same index, so messages[0] and textes[0] describe
  // the same dialog.
  bool MessageDlg(const std::string& t, const std::string&, const std::string&, const std::string&, int k) override {
    messages.push_back(k);
    textes.push_back(t);
    return actionChoisie;
  }
  void RestaurerSvg() override { faits.push_back("restaurer"); }
};

// Each test gets its own folder, operations and pair of bases. Several runs inside one test share
// them: faits and messages keep growing unless ops is replaced, and the two bases are not reset at
// all.
struct Demarrage : testing::Test {
  testsupport::TempDir dir;
  Ops ops;
  CConcList principale, secondaire;
  CConcList* courante = nullptr;
  bool basePrincipale = false;

  // Also called by hand in the loops, after ops = Ops{} has wiped these parameters. "rivax" is a
  // name that raises no warning, and the threshold of 100 is what shows up as "copie 100".
  void SetUp() override {
    ops.p.repSvg = dir.Path() + "/";
    ops.p.nomAppli = "rivax";
    ops.p.svgincompress = 100;
  }
  // A new CDemarrage is built for each run; courante and basePrincipale are filled in by the call
  // and checked afterwards.
  rivax::ResultatDemarrage Executer() {
    rivax::CDemarrage d(ops, principale, secondaire);
    return d.Executer(dir.Path(), courante, basePrincipale);
  }
};

}  // namespace

TEST_F(Demarrage, ReadsSecondaryThenMainMakesTheStartupCopyThenMerges) {
  ops.p.mergeDB = true;
  const auto r = Executer();
  EXPECT_TRUE(r.continuer);
  EXPECT_EQ(r.cheminIni, dir.Path() + "/Rivax.ini");
  const std::vector<std::string> attendus = {"reglages",
                                             "log",
                                             "flash",
                                             "extref",
                                             "login",
                                             "lire Rivaxbis.DB (mot de passe)",
                                             "lire Rivax.DB (mot de passe)",
                                             "copie 100",
                                             "fusion"};
  // Comparing the whole list also proves what did not happen: no warning, no restore and no
  // cleaning of temporary files during this run.
  EXPECT_EQ(ops.faits, attendus);
  EXPECT_EQ(courante, &principale);
  EXPECT_TRUE(basePrincipale);
  EXPECT_TRUE(ops.messages.empty());
}

TEST_F(Demarrage, OutcomesOfTheMainBaseRead) {
  struct Cas {
    const char* pourquoi;
    Issue issue;
    bool firsttime;
    bool action;
    bool continuer;
    std::vector<int> messages;
    bool restaure;
  };
  // After the label come the read's outcome, the first-run flag, the dialog's answer, then what is
  // expected: going on or not, the dialogs shown, and the restore. The same refused password ends
  // a later run but not a first one, and declining or taking the restore makes no difference to
  // going on.
  const Cas cas[] = {
      {"refused password ends the run with a failure status", Issue::PasswordRefuse, false, false, false, {}, false},
      {"refused password on a first run goes on", Issue::PasswordRefuse, true, false, true, {}, false},
      {"no base on a first run: nothing shown", Issue::Echec, true, false, true, {}, false},
      {"no base later: a warning", Issue::Echec, false, false, true, {MSGDLG_ATTENTION}, false},
      {"damaged base: restore offered, declined", Issue::Exception, false, false, true, {MSGDLG_ERREUR}, false},
      {"damaged base: restore offered, taken", Issue::Exception, false, true, true, {MSGDLG_ERREUR}, true},
  };
  for (const Cas& c : cas) {
    // Starts the case with empty lists and no scripted outcome. SetUp has to follow, because the
    // new object has lost the folder, program name and threshold.
    ops = Ops{};
    SetUp();
    // Only the main base gets the outcome; the secondary one reads Ok in every case.
    ops.issues["Rivax.DB"] = c.issue;
    ops.p.firsttime = c.firsttime;
    ops.actionChoisie = c.action;
    const auto r = Executer();
    EXPECT_EQ(r.continuer, c.continuer) << c.pourquoi;
    // The exit status is checked only for a run that stops.
    if (!c.continuer) {
      EXPECT_EQ(r.codeSortie, rivax::kSortiePasswordRefuse) << c.pourquoi;
    }
    EXPECT_EQ(ops.messages, c.messages) << c.pourquoi;
    const bool restaure = std::find(ops.faits.begin(), ops.faits.end(), "restaurer") != ops.faits.end();
    EXPECT_EQ(restaure, c.restaure) << c.pourquoi;
    // No start-up copy of a base that did not read.
    EXPECT_EQ(ops.faits.back().rfind("copie", 0) == 0, false) << c.pourquoi;
  }
}

// Both bases read Ok by default here, so the single dialog can come only from the failed copy.
TEST_F(Demarrage, FailedStartupCopyWarnsAndGoesOn) {
  ops.sauvegardeReussie = false;
  EXPECT_TRUE(Executer().continuer);
  EXPECT_EQ(ops.messages, std::vector<int>{MSGDLG_ATTENTION});
}

// The reads are scripted here but the files are real: the recovery works on the disk by itself,
// outside the recorded operations. That is why a text such as "ancienne base", which is no valid
// base, can stand for the old file without upsetting the run.
TEST_F(Demarrage, AdoptsTheTemporaryFileOfASaveOnlyWhenItReadsWhole) {
  const std::string dossier = dir.Path() + "/";
  const std::string base = dir.File("Rivax.DB"), temp = dir.File("Rivax.DB_temp");
  CConcList nouvelle;
  // The list takes the temporary file's name because Write, given an empty name below, writes to
  // the list's own file.
  nouvelle.m_nomFichier = "Rivax.DB_temp";
  CConcours c;
  c.m_source = 3;
  c.m_ident = 1;
  c.m_site = "un site";
  c.m_reponses = "des r\xE9ponses assez longues pour que la base ait du corps";
  ASSERT_TRUE(nouvelle.AddConcours(c, false));
  ASSERT_TRUE(nouvelle.Write(dossier, "", SVG_TOUT));
  const std::string entiere = testsupport::ReadFile(temp);
  // With more than 40 bytes, the half kept further down is at least 20 bytes long, so that part
  // tests a truncated file and not an empty one.
  ASSERT_GT(entiere.size(), 40u);

  // Whole: it replaces the base before the bases are read.
  testsupport::WriteFile(base, "ancienne base");
  Executer();
  EXPECT_EQ(testsupport::ReadFile(base), entiere);
  EXPECT_FALSE(testsupport::FileExists(temp));

  // Cut short by a crash: the base stays as it was.
  testsupport::WriteFile(base, "ancienne base");
  // The first run consumed the temporary file, so it is written again, cut in half. It must be
  // deleted without being adopted, otherwise it would be found again at the next start.
  testsupport::WriteFile(temp, entiere.substr(0, entiere.size() / 2));
  Executer();
  EXPECT_EQ(testsupport::ReadFile(base), "ancienne base");
  EXPECT_FALSE(testsupport::FileExists(temp));
}

TEST_F(Demarrage, FinishesAnInterruptedSaveOfTheSecondaryBase) {
  // A save of the secondary base stopped between its check and its rename leaves its new file.
  const std::string dossier = dir.Path() + "/";
  CConcList bis;
  bis.m_nomFichier = "Rivaxbis.DB";
  CConcours c;
  c.m_source = 3;
  c.m_ident = 7;
  c.m_site = "site de la base secondaire";
  ASSERT_TRUE(bis.AddConcours(c, false));
  // The explicit name overrides the list's own, so the content is a complete secondary base stored
  // under the new file's name, with a suffix after ".nouveau-".
  ASSERT_TRUE(bis.Write(dossier, "Rivaxbis.DB.nouveau-AbC123", SVG_TOUT));
  const std::string entiere = testsupport::ReadFile(dir.File("Rivaxbis.DB.nouveau-AbC123"));
  testsupport::WriteFile(dir.File("Rivaxbis.DB"), "ancienne base secondaire");
  Executer();
  EXPECT_EQ(testsupport::ReadFile(dir.File("Rivaxbis.DB")), entiere);
  EXPECT_FALSE(testsupport::FileExists(dir.File("Rivaxbis.DB.nouveau-AbC123")));
}

// Case is ignored in the name and "RivaxRD" is accepted too. Another name is quoted in capitals
// with .EXE added: "rivax-copie" becomes RIVAX-COPIE.EXE.
TEST_F(Demarrage, WarnsAboutTheProgramsName) {
  EXPECT_EQ(rivax::CDemarrage::AvertissementNomProgramme("rivax"), "");
  EXPECT_EQ(rivax::CDemarrage::AvertissementNomProgramme("RivaxRD"), "");
  const std::string t = rivax::CDemarrage::AvertissementNomProgramme("rivax-copie");
  EXPECT_EQ(t.rfind("Ce programme devrait s'appeler RIVAX.EXE et non pas RIVAX-COPIE.EXE, ", 0), 0u);
  ops.p.nomAppli = "autre";
  Executer();
  // Right after the links are asked for.
  const auto apres = std::find(ops.faits.begin(), ops.faits.end(), "extref") - ops.faits.begin() + 1;
  // If "extref" were missing, find would return the end and apres would be the size plus one; the
  // assertion then stops the test before the list is indexed out of bounds.
  ASSERT_LT(apres, static_cast<long>(ops.faits.size()));
  EXPECT_EQ(ops.faits[apres], "avertir Ce programme devrait");
}

// A damaged settings file is said once, before any other warning; without its copy the
// message does not promise one.
TEST_F(Demarrage, WarnsOnceAboutADamagedSettingsFile) {
  // Both causes of a warning are set together so that their order can be checked: the settings
  // file first, then the program's name.
  ops.p.reglagesEndommages = true;
  ops.p.nomAppli = "autre";
  Executer();
  const auto apres = std::find(ops.faits.begin(), ops.faits.end(), "extref") - ops.faits.begin() + 1;
  // Two entries are read from here, so the bound covers apres + 1.
  ASSERT_LT(apres + 1, static_cast<long>(ops.faits.size()));
  EXPECT_EQ(ops.faits[apres], "avertir Le fichier de r\xE9glag");
  EXPECT_EQ(ops.faits[apres + 1], "avertir Ce programme devrait");
  EXPECT_EQ(std::count(ops.faits.begin(), ops.faits.end(), "avertir Le fichier de r\xE9glag"), 1);
  EXPECT_EQ(rivax::CDemarrage::AvertissementReglagesEndommages(false),
            "Le fichier de r\xE9glages Rivax.ini \xE9tait endommag\xE9 : les r\xE9glages lisibles ont \xE9t\xE9 repris.");
}

TEST_F(Demarrage, MergeFileRunsOnlyWhenAskedAndNeverIntoARefusedBase) {
  struct Cas {
    const char* pourquoi;
    bool mergeDB;
    Issue issue;
    bool firsttime;
    bool fusion;
  };
  const Cas cas[] = {
      {"option off", false, Issue::Ok, false, false},
      {"base read", true, Issue::Ok, false, true},
      {"no base yet on a first run", true, Issue::Echec, true, true},
      {"damaged base, after the restore offer", true, Issue::Exception, false, true},
      {"refused password on a first run", true, Issue::PasswordRefuse, true, false},
  };
  for (const Cas& c : cas) {
    ops = Ops{};
    SetUp();
    ops.p.mergeDB = c.mergeDB;
    ops.p.firsttime = c.firsttime;
    ops.issues["Rivax.DB"] = c.issue;
    // Matters for the damaged base only: the restore is taken there, and the merge must still
    // follow it.
    ops.actionChoisie = true;
    Executer();
    const auto fusion = std::find(ops.faits.begin(), ops.faits.end(), "fusion");
    EXPECT_EQ(fusion != ops.faits.end(), c.fusion) << c.pourquoi;
    // The merge operation deals with its file itself; reading it through LireBase as well would
    // show up here.
    EXPECT_EQ(std::count(ops.faits.begin(), ops.faits.end(), "lire MergeRivax.DB"), 0) << c.pourquoi;
    if (fusion != ops.faits.end()) {
      EXPECT_EQ(fusion + 1, ops.faits.end()) << c.pourquoi << ": the last step";
    }
  }
}

// Goes through the real files: two bases are written to disk, read and merged by a run, then
// compared in memory. Identity 1 and contest 1 exist on both sides, and the two conflicts are
// settled in opposite ways: the base keeps its identity, while the merge file's contest replaces
// the base's.
TEST_F(Demarrage, MergeFileAtStartUpKeepsTheIdentitiesOfBothFiles) {
  const std::string dossier = dir.Path() + "/";
  // These helpers must return void, since a failed ASSERT leaves with a plain return. It leaves
  // only the helper, and the test itself carries on.
  auto identite = [](CConcList& b, int32_t id, const std::string& nom) {
    CDonneesLogin l;
    l.m_id = id;
    l.m_login = nom;
    ASSERT_TRUE(b.AddLogin(l));
  };
  auto concours = [](CConcList& b, int32_t ident, const std::string& site, std::map<int32_t, int32_t> etats) {
    CConcours c;
    c.m_source = 16;
    c.m_ident = ident;
    c.m_site = site;
    c.m_etatsLogins = std::move(etats);
    // The states were assigned straight to the map, so the count of marked identities has to be
    // worked out again before the contest is added.
    c.RecompterLoginsMarques();
    ASSERT_TRUE(b.AddConcours(c, false));
  };
  // The merge file's identity numbers run higher than the base's: read after it, the base's
  // identities 1 and 3 were refused.
  CConcList fusion;
  fusion.m_nomFichier = "MergeRivax.DB";
  identite(fusion, 1, "alice ailleurs");
  identite(fusion, 2, "bruno");
  identite(fusion, 5, "eva");
  // This contest refers to identity 5, which only the merge file has, while the base's contest 1
  // refers to its own identity 3.
  concours(fusion, 1, "de la fusion", {{5, 0}});
  concours(fusion, 3, "seulement fusion", {});
  ASSERT_TRUE(fusion.Write(dossier, "", SVG_TOUT));
  CConcList base;
  base.m_nomFichier = "Rivax.DB";
  identite(base, 1, "alice");
  identite(base, 3, "chlo\xE9");
  concours(base, 1, "de la base", {{3, 0}});
  concours(base, 2, "seulement base", {});
  base.SetBlocNotes("bloc-notes de la base");
  ASSERT_TRUE(base.Write(dossier, "", SVG_TOUT));
  // Copies of both files taken before the run, to show at the end that not one byte changed.
  const std::string fichierFusion = testsupport::ReadFile(dir.File("MergeRivax.DB"));
  const std::string fichierBase = testsupport::ReadFile(dir.File("Rivax.DB"));

  // Both switches are needed: this one makes the operations touch the real files, and mergeDB
  // makes the start-up ask for the merge.
  ops.fichiersReels = true;
  ops.p.mergeDB = true;
  ASSERT_TRUE(Executer().continuer);

  // The union of both files: 1 is shared, 3 comes from the base, 2 and 5 from the merge file.
  EXPECT_EQ(principale.GetIdsLogins(), (std::vector<int32_t>{1, 2, 3, 5}));
  EXPECT_EQ(principale.GetLogin(1).m_login, "alice") << "the base's own identity on a shared number";
  EXPECT_EQ(principale.GetLogin(3).m_login, "chlo\xE9");
  // The highest number is now 5, so the next one must be 6 or more, or a new identity would take a
  // number already in use.
  EXPECT_GE(principale.GetIdLoginSuivant(), 6);
  EXPECT_EQ(principale.GetConcoursCle({16, 1}).m_site, "de la fusion") << "the merge file's contest wins";
  EXPECT_TRUE(principale.ExistsConcours({16, 2}));
  EXPECT_TRUE(principale.ExistsConcours({16, 3}));
  EXPECT_EQ(principale.GetBlocNotes(), "bloc-notes de la base");
  // Both files stay as they were: the merge lives in memory until the next save.
  EXPECT_EQ(testsupport::ReadFile(dir.File("MergeRivax.DB")), fichierFusion);
  EXPECT_EQ(testsupport::ReadFile(dir.File("Rivax.DB")), fichierBase);
}

namespace {

// Logs only `categorie` to a file of its own while it lives.
struct LogCategorie {
  // These two initialisers save the settings before the constructor's body overwrites them; the
  // destructor puts them back.
  int32_t debug = g_config.m_debug;
  std::string chemin = g_config.m_cheminLog;
  LogCategorie(int32_t categorie, const std::string& fichier) {
    // Starts from an empty file, so the lines read back belong to this object's lifetime.
    testsupport::WriteFile(fichier, "");
    g_config.m_debug = categorie;
    g_config.m_cheminLog = fichier;
  }
  // Runs on an early return from a failed ASSERT too, so the next tests get the usual log settings
  // back.
  ~LogCategorie() {
    g_config.m_debug = debug;
    g_config.m_cheminLog = chemin;
  }
};

}  // namespace

// The recovery of an interrupted save says what it found and did, in the closing's category.
TEST_F(Demarrage, RecoveryOfAnInterruptedSaveIsLoggedStepByStep) {
  testsupport::TempDir logs;
  const std::string dossier = dir.Path() + "/";
  const std::string temp = dossier + "Rivax.DB_temp";
  {
    // The inner block ends the redirection before the file is read, so nothing later in the test
    // is logged to it.
    LogCategorie log(10, logs.File("sans.txt"));
    Executer();
  }
  // Nothing to recover: only the look for the file.
  const std::vector<std::string> sans = testsupport::ReadCrlfLines(logs.File("sans.txt"));
  // front() on an empty list would be undefined, hence a check that stops the test.
  ASSERT_FALSE(sans.empty());
  EXPECT_EQ(sans.front(), "verif existence fichier : " + temp);
  EXPECT_EQ(std::count(sans.begin(), sans.end(), std::string("fichier trouv\xE9")), 0);

  CConcList nouvelle;
  nouvelle.m_nomFichier = "Rivax.DB_temp";
  CConcours c;
  c.m_source = 3;
  c.m_ident = 1;
  c.m_site = "un site";
  ASSERT_TRUE(nouvelle.AddConcours(c, false));
  ASSERT_TRUE(nouvelle.Write(dossier, "", SVG_TOUT));
  testsupport::WriteFile(dir.File("Rivax.DB"), "ancienne base");
  {
    LogCategorie log(10, logs.File("avec.txt"));
    Executer();
  }
  const std::vector<std::string> lignes = testsupport::ReadCrlfLines(logs.File("avec.txt"));
  // The word ending in "\xE9" "e" is split in two because a hexadecimal escape swallows every hex
  // digit after it: written in one piece, the final e would become part of the escape.
  const std::vector<std::string> attendues = {"verif existence fichier : " + temp, "fichier trouv\xE9",
                                              "base supprim\xE9" "e", "fichier renomm\xE9"};
  // Guarantees the four lines copied next. Only the start of the log is compared, so further lines
  // of the same category may follow.
  ASSERT_GE(lignes.size(), attendues.size());
  EXPECT_EQ(std::vector<std::string>(lignes.begin(), lignes.begin() + 4), attendues);
}

// A main base that is there but cannot be read ends the run with an error that names it and
// says why, first run or not, before anything could be saved over it; the secondary base
// stays quiet. A base that is not there at all keeps the first run's silence.
TEST_F(Demarrage, AMainBaseThatCannotBeReadEndsTheRunAndIsLeftAlone) {
  const std::string base = dir.File("Rivax.DB");
  // Each case puts something different at the base's path, then gives the first-run flag and the
  // reason expected in the message. The FIFO has no writer, so a plain blocking open for reading
  // would hang the test instead of failing it.
  const struct {
    const char* quoi;
    std::function<void()> preparer;
    bool firsttime;
    const char* raison;  // "" when the run goes on
  } cas[] = {
      {"a FIFO, never waited on", [&] { ASSERT_EQ(::mkfifo(base.c_str(), 0600), 0); }, false,
       "ce n'est pas un fichier ordinaire (tube, p\xE9riph\xE9rique ou socket)"},
      {"a folder", [&] { ASSERT_EQ(::mkdir(base.c_str(), 0700), 0); }, false, "c'est un dossier, pas un fichier"},
      {"a folder on a first run", [&] { ASSERT_EQ(::mkdir(base.c_str(), 0700), 0); }, true,
       "c'est un dossier, pas un fichier"},
      {"no right to read it, on a first run (a base copied into a new folder)",
       [&] {
         ASSERT_TRUE(testsupport::WriteFile(base, "une base"));
         ASSERT_EQ(::chmod(base.c_str(), 0), 0);
       },
       true, "acc\xE8s refus\xE9 (droits de lecture insuffisants)"},
      {"none at all on a first run", [] {}, true, ""},
  };
  // Removing the read right with chmod 0 refuses only a process bound by permission bits, which
  // root is not; the test stops here if that cannot be arranged.
  testsupport::PermissionsAppliquees permissions;
  ASSERT_TRUE(permissions.Ok());
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    ops = Ops{};
    SetUp();
    // Clears what the previous case left, be it a FIFO, a folder or an unreadable file, and
    // accepts that nothing is there.
    std::filesystem::remove_all(base);
    c.preparer();
    struct stat avant {};
    // lstat looks at the entry without opening it, so it cannot block on the FIFO and works
    // without the right to read.
    const bool present = ::lstat(base.c_str(), &avant) == 0;
    ops.fichiersReels = true;
    ops.p.firsttime = c.firsttime;
    // The merge is asked for so that its absence from the steps means something.
    ops.p.mergeDB = true;
    const auto r = Executer();
    // An empty reason marks the case without a base: the run goes on silently, and there is no
    // file to compare.
    if (*c.raison == '\0') {
      EXPECT_TRUE(r.continuer);
      EXPECT_TRUE(ops.messages.empty());
      continue;
    }
    EXPECT_FALSE(r.continuer);
    EXPECT_EQ(r.codeSortie, rivax::kSortieFichierIllisible);
    EXPECT_EQ(r.lecturePrincipale, LectureBase::Inaccessible);
    ASSERT_EQ(ops.messages, std::vector<int>{MSGDLG_ERREUR});
    // The reason is the text the real read handed back through pourquoi, placed between the file's
    // full path and the advice.
    EXPECT_EQ(ops.textes[0], "Rivax ne peut pas lire la base des concours " + dir.Path() + "/Rivax.DB : " + c.raison +
                                 ".\n\nV\xE9rifiez ses droits d'acc\xE8s ou restaurez une sauvegarde, puis relancez Rivax.");
    // Neither its start-up copy nor the merge: the read of the base is the last step.
    EXPECT_EQ(ops.faits.back(), "lire Rivax.DB (mot de passe)");
    struct stat apres {};
    // A failed ASSERT inside preparer leaves only that lambda, so a setup that created nothing is
    // caught here, before avant is relied on.
    ASSERT_TRUE(present);
    ASSERT_EQ(::lstat(base.c_str(), &apres), 0);
    // A file replaced through a rename would normally show another inode, even with the same name
    // and content; the mode shows that its rights were not changed either.
    EXPECT_EQ(apres.st_ino, avant.st_ino);
    EXPECT_EQ(apres.st_mode, avant.st_mode);
  }
}

// A settings file that cannot be read is said before anything else is done: no base is
// read, no link asked for, and the run ends.
TEST_F(Demarrage, ASettingsFileThatCannotBeReadEndsTheRunFirst) {
  // A non-empty reason is what marks the settings as unreadable; the message repeats it word for
  // word.
  ops.p.reglagesIllisibles = "c'est un dossier, pas un fichier";
  const auto r = Executer();
  EXPECT_FALSE(r.continuer);
  EXPECT_EQ(r.codeSortie, rivax::kSortieFichierIllisible);
  // The settings are read and the log opened, then nothing more: even the step that normally comes
  // next, "flash", is absent.
  EXPECT_EQ(ops.faits, (std::vector<std::string>{"reglages", "log"}));
  ASSERT_EQ(ops.messages, std::vector<int>{MSGDLG_ERREUR});
  EXPECT_EQ(ops.textes[0], "Rivax ne peut pas lire son fichier de r\xE9glages " + dir.Path() +
                               "/Rivax.ini : c'est un dossier, pas un fichier.\n\nV\xE9rifiez ses droits d'acc\xE8s ou "
                               "remplacez-le par un fichier de r\xE9glages valide, puis relancez Rivax.");
}

// The archive actions of the options without windows, on an injected clock under
// TZ=Europe/Paris: which contests and prizes an age selects, the texts told, and what
// reaches the base and the archive files, also when the archive cannot be read or written.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "app/Config.h"
#include "database/ConcList.h"
#include "database/SauvegardeBase.h"
#include "fakes/DemandesUtilisateurFake.h"
#include "options/ArchivesCommun.h"
#include "options/OptArchivAdvancedModele.h"
#include "options/OptArchivLotsModele.h"
#include "options/OptArchivModele.h"
#include "support/Dates.h"
#include "support/TempDir.h"

using namespace testsupport;

namespace {

// The literal is cut after \xE9 because a hex escape takes every hex digit that follows it: the
// "e" of the next piece would otherwise join the escape. The other split literals of these tests
// have the same reason.
const char* const kConfirmation = "Attention, cette action ne peut pas \xEAtre annul\xE9" "e ... confirmez-vous ?";

// Noon of 15 June 2026 in Paris: the clock of every test unless it says otherwise.
int64_t Maintenant() { return Local(2026, 6, 15, 12, 0); }

// The source is fixed at 16, so a contest is found again under the key {16, ident}. The three
// texts are never empty, which lets the cleaning tests see which of them were emptied.
CConcours Conc(int32_t ident, int64_t fin, bool ignore = false, const std::string& site = "S") {
  CConcours c;
  c.m_source = 16;
  c.m_ident = ident;
  c.m_site = site;
  c.m_debut = fin - 40 * 86400;
  c.m_fin = fin;
  c.m_lots = "un voyage";
  c.m_reponses = "bleu";
  c.m_comm = "jou\xE9";
  if (ignore) c.m_flags |= CONC_IGNORE;
  return c;
}

// Only the number, date, state and description vary between prizes; the rest is the same for all
// the tests.
CLot Lot(int32_t id, int64_t date, int32_t etat, const std::string& description = "lot") {
  CLot l;
  l.m_id = id;
  l.m_date = date;
  l.m_typeConc = LOT_INTERNET;
  l.m_etat = etat;
  l.m_description = description;
  l.m_idLogin = -1;
  return l;
}

// Limits the size of the files this process writes, as a full disk would, for one scope.
class LimiteEcriture {
 public:
  // The signal must be ignored before the limit drops: by default SIGXFSZ ends the process,
  // whereas once ignored an oversized write just fails with an error that the code under test can
  // report.
  explicit LimiteEcriture(rlim_t octets) {
    m_signal = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_avant);
    // Starting from the old values keeps the hard limit as it was. Only the soft limit goes down,
    // so the destructor can raise it again without privileges.
    rlimit l = m_avant;
    l.rlim_cur = octets;
    ::setrlimit(RLIMIT_FSIZE, &l);
  }
  // Undone in reverse order: the old limit is back before the signal regains its former handling.
  ~LimiteEcriture() {
    ::setrlimit(RLIMIT_FSIZE, &m_avant);
    std::signal(SIGXFSZ, m_signal);
  }

 private:
  rlimit m_avant{};
  void (*m_signal)(int) = nullptr;
};

// Gives each test its own temporary directory, an empty base, scripted answers and a page on the
// fixed clock. Files written by one test are therefore never seen by another.
class Archives : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory must end in "/", because Chemin and the expected messages simply append the
    // file name to it.
    config_.m_repSvg = dir_.Path() + "/";
    config_.m_svgincompress = 0;
    base_.m_nomFichier = "Rivax.DB";
    base_.m_repertoire = config_.m_repSvg;
    base_.SetNbSvg(3);
    // Replacing the clock pins "today" to 15 June 2026, which all the ages worked out below rely
    // on.
    page_.m_horloge = Maintenant;
  }
  std::string Chemin(const std::string& nom = "Rivax.DB") const { return config_.m_repSvg + nom; }
  // Takes the list by value, so giving it the archive's name leaves the caller's list alone. A
  // failed ASSERT leaves only this helper: the test itself goes on, with the failure recorded.
  void EcrireArchive(CConcList archive) {
    archive.m_nomFichier = "ArcRivax.DB";
    ASSERT_TRUE(archive.Write(config_.m_repSvg, "ArcRivax.DB", SVG_TOUT));
  }
  // Reads the file into a fresh list, so the checks that follow see what is on disk and not what
  // is still in memory. A failed read is recorded as a test failure but a list is returned all the
  // same.
  CConcList Lire(const std::string& nom) {
    CConcList b;
    b.m_nomFichier = nom;
    EXPECT_EQ(LireBase(b, config_.m_repSvg, nom, false), LectureBase::Ok) << nom;
    return b;
  }
  // Keeps only what was told, leaving out the questions that Textes() also lists. Tests that do
  // not care about the confirmation compare against this.
  std::vector<std::string> Messages() const {
    std::vector<std::string> t;
    for (const auto& v : demandes_.vus)
      if (v.quoi == "message") t.push_back(v.texte);
    return t;
  }

  // The order matters: page_ holds the addresses of base_ and config_, so it is declared after
  // them and destroyed before them.
  TempDir dir_;
  CConfig config_;
  CConcList base_;
  DemandesUtilisateurFake demandes_;
  COptArchivModele page_{&base_, &config_};
};

// ---- ages ------------------------------------------------------------------------------

// Rows written for Paris's clock (its midnights and changes of offset), then for zones far
// from it.
TEST(AgeArchives, DaysFromTheLocalTodayToTheUtcDateOfTheRecord) {
  struct Cas {
    const char* quoi;
    int64_t maintenant, date, age;
  };
  // Set before the table is built, so that the Local calls in its rows run under this zone. The
  // inner blocks below switch zones for their own scope only.
  testsupport::FuseauHoraire paris("Europe/Paris");
  const Cas cas[] = {
      {"ended yesterday", Maintenant(), Utc(2026, 6, 14, 12), 1},
      {"ended today", Maintenant(), Utc(2026, 6, 15, 1), 0},
      // 00:30 in Paris on the 15th is still the 14th in UTC: the UTC date counts.
      {"just after local midnight", Maintenant(), Local(2026, 6, 15, 0, 30), 1},
      {"just after midnight, seen at 00:05", Local(2026, 6, 15, 0, 5), Utc(2026, 6, 14, 23, 59), 1},
      {"ends tomorrow", Maintenant(), Utc(2026, 6, 16, 0), -1},
      {"a year ago", Maintenant(), Utc(2025, 6, 15, 8), 365},
      // The night the clocks go forward has 23 hours, the one they go back 25: still one day.
      {"yesterday over the spring change", Local(2026, 3, 29, 12), Utc(2026, 3, 28, 12), 1},
      {"yesterday over the autumn change", Local(2026, 10, 25, 12), Utc(2026, 10, 24, 12), 1},
      {"a month over the spring change", Local(2026, 4, 15, 12), Utc(2026, 3, 15, 12), 31},
  };
  // The record's date comes first, the clock second. Both are int64_t, so swapping them would
  // compile and turn the sign of the age round.
  for (const Cas& c : cas) EXPECT_EQ(archives::AgeEnJours(c.date, c.maintenant), c.age) << c.quoi;
  {
    // 22:00 on the 14th in Martinique is the 15th in UTC: today is still the 14th.
    testsupport::FuseauHoraire martinique("America/Martinique");
    // Both records are compared with the local 14th: one dated the 14th gives 0, and one dated the
    // 13th gives 1 even though it is a single minute from midnight.
    EXPECT_EQ(archives::AgeEnJours(Utc(2026, 6, 14, 12), Utc(2026, 6, 15, 2)), 0);
    EXPECT_EQ(archives::AgeEnJours(Utc(2026, 6, 13, 23, 59), Utc(2026, 6, 15, 2)), 1);
  }
  {
    // 09:00 on the 15th in Kiritimati is the 14th in UTC: today is already the 15th.
    testsupport::FuseauHoraire kiritimati("Pacific/Kiritimati");
    EXPECT_EQ(archives::AgeEnJours(Utc(2026, 6, 14, 12), Utc(2026, 6, 14, 19)), 1);
    // This record lies five hours after the clock, yet its UTC date is the 15th like the local
    // today, so its age is 0 and not negative.
    EXPECT_EQ(archives::AgeEnJours(Utc(2026, 6, 15, 0, 0, 1), Utc(2026, 6, 14, 19)), 0);
  }
}

// A contest is taken when its age is at least the one asked for. With criterion 0, age 1 takes
// contests 1 and 2, age 2 only contest 2, age 3 none. Criterion 1 keeps the ignored ones, so age 1
// takes contest 2 alone. Contest 3 has a negative age and is never reached, ignored or not.
TEST_F(Archives, SelectionByAgeAndCriterion) {
  base_.AddConcours(Conc(1, Utc(2026, 6, 14, 12)), false);        // age 1
  base_.AddConcours(Conc(2, Utc(2026, 6, 13, 12), true), false);  // age 2, ignored
  base_.AddConcours(Conc(3, Utc(2026, 7, 1, 12), true), false);   // to come
  CConcours copie = Conc(4, Utc(2020, 1, 1, 12), true);
  copie.m_bSupprime = true;  // an archive copy shown in the base is never selected
  base_.AddConcours(copie, false);
  struct Cas {
    int32_t age, critere, attendu;
  } const cas[] = {
      {1, 0, 2}, {2, 0, 1}, {3, 0, 0}, {1, 1, 1}, {3, 1, 0},
  };
  for (const Cas& c : cas) {
    page_.m_age = c.age;
    page_.m_critere = c.critere;
    // Called this way the selection only counts, which is why the rows can share one base: a
    // removal in the first row would falsify the next ones.
    EXPECT_EQ(page_.SelectionnerConcours(true, false, nullptr), c.attendu) << c.age << " " << c.critere;
  }
  EXPECT_EQ(base_.GetNbConcours(), 4) << "simulating removes nothing";
}

// ---- the page's actions -----------------------------------------------------------------

TEST_F(Archives, EveryActionRefusesAMissingCriterionOrARefusedAge) {
  // Old enough for any age the page accepts, so only the refusals can keep this contest in the
  // base at the end.
  base_.AddConcours(Conc(1, Utc(2020, 1, 1)), false);
  const std::string debut =
      "Vous devez d'abord pr\xE9" "ciser les crit\xE8res\npermettant de s\xE9lectionner les concours\n";
  // No criterion has been set on the page yet, and that is what these three calls are refused for.
  page_.Simuler(demandes_);
  page_.Purger(demandes_);
  page_.Archiver(demandes_);
  EXPECT_EQ(demandes_.Textes(), (std::vector<std::string>{debut + "concern\xE9s !", debut + "\xE0 supprimer !",
                                                          debut + "\xE0 archiver !"}));
  // An age the page's range refuses, or no number at all, runs nothing either.
  page_.m_critere = 0;
  // 0 and 366 are the first values outside 1 to 365. The last pair has a valid 30 but says that no
  // number could be read, so the flag must refuse by itself.
  for (const auto& [age, lu] : {std::pair{0, true}, std::pair{366, true}, std::pair{30, false}}) {
    demandes_ = DemandesUtilisateurFake();
    // Yes is ready for every question: if an action went past the refusal, it would really remove
    // or move the contest.
    demandes_.reponsesQuestions = {true, true};
    page_.m_age = age;
    page_.m_ageLu = lu;
    page_.Purger(demandes_);
    page_.Archiver(demandes_);
    // Two entries for two actions means one message each and no confirmation asked. It is an
    // ASSERT because the next lines index the list.
    ASSERT_EQ(demandes_.vus.size(), 2u);
    EXPECT_EQ(demandes_.vus[0].texte, "La valeur de \xAB nombre de jours \xBB doit \xEAtre comprise entre 1 et 365.");
    EXPECT_EQ(demandes_.vus[0].quoi, "message");
  }
  EXPECT_EQ(base_.GetNbConcours(), 1);
  EXPECT_FALSE(FileExists(Chemin("ArcRivax.DB")));
}

// Simulates three times: with no archive file, with five contests archived, and with an age that
// matches nothing. The texts also have to agree in number, "sera concerné par une purge" for one
// contest and "seront concernés" for two.
TEST_F(Archives, SimulationTexts) {
  page_.m_age = 1;
  page_.m_critere = 0;
  base_.AddConcours(Conc(1, Utc(2026, 6, 14, 12)), false);
  base_.AddConcours(Conc(2, Utc(2026, 7, 14, 12)), false);
  page_.Simuler(demandes_);
  // Age 14, so it joins contest 1 in the selection: 2 of 3 contests go, 1 stays, and the archive
  // would hold 5 + 2 = 7.
  base_.AddConcours(Conc(3, Utc(2026, 6, 1, 12)), false);
  CConcList archive;
  for (int32_t i = 100; i < 105; ++i) archive.AddConcours(Conc(i, Utc(2025, 1, 1)), false);
  // Written between two simulations on the same page, so the second must look at the file again
  // instead of keeping the earlier "empty" answer.
  EcrireArchive(archive);
  page_.Simuler(demandes_);
  // The oldest contest of the base is 14 days old. The archived ones, 530 days old, would pass
  // this age but are not candidates.
  page_.m_age = 200;
  page_.Simuler(demandes_);
  EXPECT_EQ(demandes_.Textes(),
            (std::vector<std::string>{
                "L'archive est actuellement vide.\n\n1 concours r\xE9pondant aux crit\xE8res\nsera concern\xE9 par une "
                "purge ou un\narchivage si vous effectuez l'une de\nces deux op\xE9rations.\n\nIl restera alors 1 "
                "concours en base.",
                "L'archive contient d\xE9j\xE0 5 concours.\n\n2 concours r\xE9pondant aux crit\xE8res\nseront "
                "concern\xE9s par une purge ou un\narchivage si vous effectuez l'une de\nces deux op\xE9rations.\n\nIl "
                "restera alors 1 concours en base\net l'archive contiendra 7 concours.",
                "Aucun concours ne correspond \xE0 ces crit\xE8res."}));
  EXPECT_EQ(demandes_.vus[0].icone, static_cast<int>(IconeMessage::Information));
  EXPECT_EQ(base_.GetNbConcours(), 3);
}

TEST_F(Archives, PurgeRemovesAtOnceOnlyOnceConfirmedAndWritesNoFile) {
  // These three are 14 days old and selected at age 1; contest 4 ends 15 days after the clock and
  // must survive.
  for (int32_t i = 1; i <= 3; ++i) base_.AddConcours(Conc(i, Utc(2026, 6, 1)), false);
  base_.AddConcours(Conc(4, Utc(2026, 6, 30)), false);
  page_.m_age = 1;
  page_.m_critere = 0;
  // Answering No must leave the question as the only text and all four contests in place.
  demandes_.reponsesQuestions = {false};
  page_.Purger(demandes_);
  EXPECT_EQ(base_.GetNbConcours(), 4);
  EXPECT_EQ(demandes_.Textes(), std::vector<std::string>{kConfirmation});

  demandes_ = DemandesUtilisateurFake();
  demandes_.reponsesQuestions = {true};
  page_.Purger(demandes_);
  EXPECT_EQ(base_.GetNbConcours(), 1);
  EXPECT_TRUE(base_.ExistsConcours({16, 4}));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0],
            "3 concours r\xE9pondant \xE0 ces crit\xE8res\nviennent d'\xEAtre supprim\xE9s.\n\nIl reste actuellement 1 "
            "concours en base.");
  // One more old contest, to get the singular form of the text. The base goes back from 2 to 1.
  base_.AddConcours(Conc(5, Utc(2026, 6, 1)), false);
  demandes_ = DemandesUtilisateurFake();
  demandes_.reponsesQuestions = {true};
  page_.Purger(demandes_);
  EXPECT_EQ(Messages()[0],
            "1 concours r\xE9pondant \xE0 ces crit\xE8res\nvient d'\xEAtre supprim\xE9.\n\nIl reste actuellement 1 "
            "concours en base.");
  EXPECT_FALSE(FileExists(Chemin())) << "the base reaches its file at the next save";
}

TEST_F(Archives, ArchivingMovesTheContestsAndSavesBothFiles) {
  // 1 May is 45 days before the clock, well past the age of 10 used here; contest 4 is still to
  // come and stays.
  for (int32_t i = 1; i <= 3; ++i) base_.AddConcours(Conc(i, Utc(2026, 5, 1)), false);
  base_.AddConcours(Conc(4, Utc(2026, 6, 30)), false);
  page_.m_age = 10;
  page_.m_critere = 0;
  demandes_.reponsesQuestions = {true};
  page_.Archiver(demandes_);  // no archive yet: it is created
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "3 concours r\xE9pondant \xE0 ces crit\xE8res\nviennent d'\xEAtre d\xE9plac\xE9s vers "
                            "l'archive.\n\nIl reste actuellement 1 concours en base,\nl'archive contenant maintenant 3 "
                            "concours."});
  EXPECT_EQ(base_.GetNbConcours(), 1);
  // Read back from disk: archiving saves both files at once, unlike the purge, which leaves the
  // base's file for later.
  EXPECT_EQ(Lire("ArcRivax.DB").GetNbConcours(), 3);
  EXPECT_EQ(Lire("Rivax.DB").GetNbConcours(), 1);

  // The second round must add to the existing archive, not start it again: 3 + 1 = 4.
  base_.AddConcours(Conc(5, Utc(2026, 5, 1)), false);
  demandes_ = DemandesUtilisateurFake();
  demandes_.reponsesQuestions = {true};
  page_.Archiver(demandes_);
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "1 concours r\xE9pondant \xE0 ces crit\xE8res\nvient d'\xEAtre d\xE9plac\xE9 vers "
                            "l'archive.\n\nIl reste actuellement 1 concours en base,\nl'archive contenant maintenant 4 "
                            "concours."});
  EXPECT_EQ(Lire("ArcRivax.DB").GetNbConcours(), 4);
  EXPECT_EQ(Lire("Rivax.DB").GetNbConcours(), 1);
}

// The key may now be another contest: the archive's copy stays, and so does the base's.
TEST_F(Archives, AContestWhoseKeyTheArchiveHoldsStaysInTheBase) {
  CConcList archive;
  // Same key {16, 7} as a contest of the base, with a different site so that the two can be told
  // apart afterwards.
  archive.AddConcours(Conc(7, Utc(2024, 1, 1), false, "ancien 7"), false);
  EcrireArchive(archive);
  base_.AddConcours(Conc(7, Utc(2026, 5, 1), false, "nouveau 7"), false);
  base_.AddConcours(Conc(8, Utc(2026, 5, 1)), false);
  page_.m_age = 10;
  page_.m_critere = 0;
  demandes_.reponsesQuestions = {true};
  page_.Archiver(demandes_);
  EXPECT_EQ(base_.GetConcoursCle({16, 7}).m_site, "nouveau 7");
  EXPECT_FALSE(base_.ExistsConcours({16, 8}));
  const CConcList relue = Lire("ArcRivax.DB");
  EXPECT_EQ(relue.GetConcoursCle({16, 7}).m_site, "ancien 7");
  EXPECT_TRUE(relue.ExistsConcours({16, 8}));
  // The age selects both contests, but the text counts only the one really moved: 1 moved, 1 left
  // in the base, 1 + 1 = 2 in the archive.
  EXPECT_EQ(Messages().back(),
            "1 concours r\xE9pondant \xE0 ces crit\xE8res\nvient d'\xEAtre d\xE9plac\xE9 vers l'archive.\n\nIl reste "
            "actuellement 1 concours en base,\nl'archive contenant maintenant 2 concours.");
  EXPECT_EQ(Lire("Rivax.DB").GetConcoursCle({16, 7}).m_site, "nouveau 7");
}

// An archive that exists but cannot be read, or cannot be written, is never replaced and
// nothing leaves the base: both files stay byte for byte.
TEST_F(Archives, AnUnreadableOrUnwritableArchiveChangesNothing) {
  // Thirty contests, so that an archive receiving them is sure to outgrow the small limit set
  // further down.
  for (int32_t i = 1; i <= 30; ++i) base_.AddConcours(Conc(i, Utc(2026, 5, 1)), false);
  ASSERT_TRUE(base_.Write(config_.m_repSvg, "", SVG_TOUT));
  // The bytes on disk before any action; both failures below are compared with them.
  const std::string fichierBase = ReadFile(Chemin());
  page_.m_age = 10;
  page_.m_critere = 0;

  // The length is given because the text contains null bytes: without it the string would stop
  // after its first character.
  const std::string abimee = std::string("\x18\0\0\0abc", 7);
  ASSERT_TRUE(WriteFile(Chemin("ArcRivax.DB"), abimee));
  demandes_.reponsesQuestions = {true};
  page_.Archiver(demandes_);
  EXPECT_EQ(Messages(), std::vector<std::string>{"L'archive " + Chemin("ArcRivax.DB") +
                                                 " existe mais n'a pas pu \xEAtre lue : aucun concours n'a \xE9t\xE9 "
                                                 "d\xE9plac\xE9."});
  EXPECT_EQ(ReadFile(Chemin("ArcRivax.DB")), abimee);
  EXPECT_EQ(ReadFile(Chemin()), fichierBase);
  EXPECT_EQ(base_.GetNbConcours(), 30);

  CConcList petite;
  petite.AddConcours(Conc(100, Utc(2024, 1, 1)), false);
  EcrireArchive(petite);
  const std::string archive = ReadFile(Chemin("ArcRivax.DB"));
  demandes_ = DemandesUtilisateurFake();
  demandes_.reponsesQuestions = {true};
  {
    // Leaves room for the archive as it stands plus 20 bytes, too little for 30 more contests, so
    // the save fails while writing. The block ends before the checks, since a test report sent to
    // a file would come under the same limit.
    LimiteEcriture limite(archive.size() + 20);
    page_.Archiver(demandes_);
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{"L'archive " + Chemin("ArcRivax.DB") +
                                                 " n'a pas pu \xEAtre enregistr\xE9" "e : aucun concours n'a \xE9t\xE9 "
                                                 "d\xE9plac\xE9."});
  // A write that failed partway must not show in the archive: the former content is still whole.
  EXPECT_EQ(ReadFile(Chemin("ArcRivax.DB")), archive);
  EXPECT_EQ(ReadFile(Chemin()), fichierBase);
  EXPECT_EQ(base_.GetNbConcours(), 30);
}

// The archive took the contests but the base could not be saved: no success text, and the
// base file still holds them (nothing is lost), to be rewritten at the next save.
TEST_F(Archives, ABaseThatCannotBeSavedIsReportedInsteadOfSuccess) {
  base_.AddConcours(Conc(1, Utc(2026, 5, 1)), false);
  base_.AddConcours(Conc(2, Utc(2026, 6, 30)), false);
  // Makes the base far larger than the 4096 bytes allowed below, while an archive of one contest
  // fits. The archive's save thus succeeds and the base's fails, in that order.
  base_.SetBlocNotes(std::string(60000, 'n'));
  ASSERT_TRUE(base_.Write(config_.m_repSvg, "", SVG_TOUT));
  const std::string fichierBase = ReadFile(Chemin());
  page_.m_age = 10;
  page_.m_critere = 0;
  demandes_.reponsesQuestions = {true};
  {
    LimiteEcriture limite(4096);
    page_.Archiver(demandes_);
  }
  EXPECT_EQ(ReadFile(Chemin()), fichierBase);
  // After this failure contest 1 is in both files. The archive is saved first for that reason: a
  // failure between the two saves leaves a duplicate, not a loss.
  EXPECT_TRUE(Lire("ArcRivax.DB").ExistsConcours({16, 1}));
  const std::vector<std::string> m = Messages();
  ASSERT_EQ(m.size(), 2u);
  // Compares only the start: rfind from position 0 returns 0 just when the text begins with these
  // words.
  EXPECT_EQ(m[0].rfind("Impossible d'acc\xE9" "der \xE0 la base de concours !", 0), 0u) << m[0];
  EXPECT_EQ(m[1], "1 concours a \xE9t\xE9 d\xE9plac\xE9 vers l'archive, mais la base n'a pas pu \xEAtre "
                  "enregistr\xE9" "e : son fichier contient encore ce(s) concours jusqu'\xE0 son prochain "
                  "enregistrement.");
}

// ---- cleaning the archive ---------------------------------------------------------------

class NettoyageArchive : public Archives {
 protected:
  // The base fixture's SetUp has to be called by hand, as this one overrides it; without it the
  // archive directory would not be set.
  void SetUp() override {
    Archives::SetUp();
    avance_.m_horloge = Maintenant;
  }
  // Takes the configuration only: the cleaning works on the archive file and does not involve the
  // base in memory.
  COptArchivAdvancedModele avance_{&config_};
};

TEST_F(NettoyageArchive, RemovingTheIgnoredOnesAndEmptyingTheOthers) {
  CConcList archive;
  archive.AddConcours(Conc(1, Utc(2026, 1, 1)), false);
  archive.AddConcours(Conc(2, Utc(2026, 1, 1), true), false);
  archive.AddConcours(Conc(3, Utc(2026, 6, 14, 12)), false);  // age 1
  archive.AddConcours(Conc(4, Utc(2026, 6, 20), true), false);  // to come
  // The count covers removed and modified contests together. In the first row contests 1, 2 and 3
  // are old enough: 2 is removed, 1 and 3 are emptied, which makes 3. In the third row nothing is
  // checked, yet the three selected still count. In the last, contest 3 is only one day old, which
  // leaves 2.
  struct Cas {
    const char* quoi;
    int32_t critere, age;
    bool supprimer, lots, reponses, comm;
    int32_t touches;
    std::vector<int32_t> restent;
  } const cas[] = {
      // 1253 with criterion 0: the ignored go, the others only lose what is checked.
      {"remove ignored, empty prizes", 0, 1, true, true, false, false, 3, {1, 3, 4}},
      {"ignored only, emptied", 1, 0, false, false, true, true, 1, {1, 2, 3, 4}},
      {"age 0 takes nothing to come", 0, 0, false, false, false, false, 3, {1, 2, 3, 4}},
      {"age 2 leaves yesterday's", 0, 2, false, true, true, true, 2, {1, 2, 3, 4}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    // The cleaning changes the list it is given, so each row works on its own copy.
    CConcList a = archive;
    avance_.m_critere = c.critere;
    avance_.m_age = c.age;
    avance_.m_supprimerIgnores = c.supprimer;
    avance_.m_lots = c.lots;
    avance_.m_reponses = c.reponses;
    avance_.m_commentaires = c.comm;
    EXPECT_EQ(avance_.NettoyerArchive(a), c.touches);
    std::vector<int32_t> restent;
    for (int32_t i = 0; i < a.GetNbConcours(); ++i) restent.push_back(a.GetCle(i).m_ident);
    // Only which contests remain matters here, not their order in the list.
    std::sort(restent.begin(), restent.end());
    EXPECT_EQ(restent, c.restent);
    for (int32_t i = 0; i < a.GetNbConcours(); ++i) {
      const CConcours x = a.GetConcours(i);
      // Works out again, for each contest left, whether the row's criterion and age select it.
      // Contest 4 ends in five days, so its age of -5 keeps it out even at age 0.
      const bool touche = (c.critere == 0 || (x.m_flags & CONC_IGNORE)) &&
                          archives::AgeEnJours(x.m_fin, Maintenant()) >= c.age;
      // Reads as (selected and checked) ? empty : unchanged. A field that was not checked must
      // therefore keep its text even in a selected contest.
      EXPECT_EQ(std::string(x.m_lots), touche && c.lots ? "" : "un voyage") << x.m_ident;
      EXPECT_EQ(std::string(x.m_reponses), touche && c.reponses ? "" : "bleu") << x.m_ident;
      EXPECT_EQ(std::string(x.m_comm), touche && c.comm ? "" : "jou\xE9") << x.m_ident;
    }
  }
}

TEST_F(NettoyageArchive, ButtonTextsAndRefusals) {
  // No criterion is set for any of these three calls, so their texts show the order of the checks:
  // a negative age first, with its own text, then the range of 0 to 999, and the criterion last,
  // once the age is accepted.
  avance_.m_age = -1;
  avance_.Nettoyer(demandes_);
  avance_.m_age = 1000;
  avance_.Nettoyer(demandes_);
  avance_.m_age = 0;
  avance_.Nettoyer(demandes_);
  EXPECT_EQ(demandes_.Textes(),
            (std::vector<std::string>{"Vous devez pr\xE9" "ciser un nombre de jours POSITIF, merci.",
                                      "La valeur de \xAB nombre de jours \xBB doit \xEAtre comprise entre 0 et 999.",
                                      "Vous devez d'abord pr\xE9" "ciser les crit\xE8res\npermettant de s\xE9lectionner "
                                      "les concours\n\xE0 traiter !"}));
  EXPECT_FALSE(FileExists(Chemin("ArcRivax.DB")));

  CConcList archive;
  for (int32_t i = 1; i <= 3; ++i) {
    CConcours c = Conc(i, Utc(2026, 1, 1), i == 3);
    // Three comments of 1000 characters make up nearly all of the archive, hence the fall from 3.2
    // to 0.2 ko once they are emptied.
    c.m_comm = std::string(1000, 'c');
    archive.AddConcours(c, false);
  }
  EcrireArchive(archive);
  avance_.m_critere = 0;
  avance_.m_commentaires = true;
  demandes_ = DemandesUtilisateurFake();
  demandes_.reponsesQuestions = {true};
  avance_.Nettoyer(demandes_);
  // The waiting text follows the steps in order: loading, treatment, saving. It must be closed
  // again at the end.
  EXPECT_EQ(demandes_.attentes, (std::vector<std::string>{"  Chargement de l'archive ...", "  Traitement de l'archive ...",
                                                          "  Sauvegarde de l'archive ..."}));
  EXPECT_FALSE(demandes_.attenteOuverte);
  EXPECT_EQ(Messages(), std::vector<std::string>{"3 concours r\xE9pondant \xE0 ces crit\xE8res\nviennent d'\xEAtre "
                                                 "modifi\xE9s dans l'archive.\n\nL'archive est pass\xE9" "e de 3.2 ko "
                                                 "\xE0 0.2 ko."});
  demandes_ = DemandesUtilisateurFake();
  demandes_.reponsesQuestions = {true};
  // Only contest 3 is ignored, so it alone is removed. The text still says "modified", and the
  // size stays at 0.2 ko because the loss disappears in the rounding.
  avance_.m_critere = 1;
  avance_.m_supprimerIgnores = true;
  avance_.Nettoyer(demandes_);
  EXPECT_EQ(Messages(), std::vector<std::string>{"1 concours r\xE9pondant \xE0 ces crit\xE8res\nvient d'\xEAtre "
                                                 "modifi\xE9 dans l'archive.\n\nL'archive est pass\xE9" "e de 0.2 ko "
                                                 "\xE0 0.2 ko."});
  EXPECT_EQ(Lire("ArcRivax.DB").GetNbConcours(), 2);
}

TEST_F(NettoyageArchive, AnUnreadableOrUnwritableArchiveStaysByteIdentical) {
  avance_.m_critere = 0;
  avance_.m_commentaires = true;
  const std::string abimee = std::string("\x18\0\0\0abc", 7);
  ASSERT_TRUE(WriteFile(Chemin("ArcRivax.DB"), abimee));
  demandes_.reponsesQuestions = {true};
  avance_.Nettoyer(demandes_);
  EXPECT_EQ(Messages(), std::vector<std::string>{"L'archive " + Chemin("ArcRivax.DB") +
                                                 " existe mais n'a pas pu \xEAtre lue : elle n'a pas \xE9t\xE9 "
                                                 "modifi\xE9" "e."});
  EXPECT_EQ(ReadFile(Chemin("ArcRivax.DB")), abimee);
  // The waiting text was opened for the loading, so it must also be closed when the loading fails.
  EXPECT_FALSE(demandes_.attenteOuverte);

  CConcList archive;
  CConcours c = Conc(1, Utc(2026, 1, 1));
  c.m_lots = std::string(20000, 'l');  // the cleaning keeps the prizes: the file stays as large
  archive.AddConcours(c, false);
  EcrireArchive(archive);
  const std::string avant = ReadFile(Chemin("ArcRivax.DB"));
  demandes_ = DemandesUtilisateurFake();
  demandes_.reponsesQuestions = {true};
  {
    // Below the 20000 characters of prizes that the cleaning keeps, so the cleaned archive cannot
    // be written in full.
    LimiteEcriture limite(4096);
    avance_.Nettoyer(demandes_);
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{"L'archive " + Chemin("ArcRivax.DB") +
                                                 " n'a pas pu \xEAtre enregistr\xE9" "e : elle est rest\xE9" "e telle "
                                                 "qu'elle \xE9tait."});
  EXPECT_EQ(ReadFile(Chemin("ArcRivax.DB")), avant);
}

// ---- moving prizes ------------------------------------------------------------------------

class ArchivageLots : public Archives {
 protected:
  void SetUp() override {
    Archives::SetUp();
    lots_.m_horloge = Maintenant;
  }
  // Unlike the cleaning, moving prizes needs the base too, since they leave it for the archive.
  COptArchivLotsModele lots_{&base_, &config_};
};

TEST_F(ArchivageLots, SelectionByAgeAndState) {
  base_.AddLot(Lot(1, Utc(2025, 1, 1), LOT_EN_ATTENTE), false);
  base_.AddLot(Lot(2, Utc(2025, 1, 1), LOT_VENDU), false);
  base_.AddLot(Lot(3, Utc(2026, 6, 14, 12), LOT_RECU), false);  // age 1
  // Prizes 1 and 2 are 530 days old, prize 3 one day. With criterion 0, age 1 takes all three and
  // age 2 the two old ones. Criterion 1 also looks at the state and drops one prize from each
  // count: 3 becomes 2 at age 1, and 2 becomes 1 at age 365.
  struct Cas {
    int32_t age, critere, attendu;
  } const cas[] = {{1, 0, 3}, {1, 1, 2}, {2, 0, 2}, {365, 1, 1}, {9999, 0, 0}};
  for (const Cas& c : cas) {
    lots_.m_age = c.age;
    lots_.m_critere = c.critere;
    EXPECT_EQ(lots_.SelectionnerLots(true, nullptr), c.attendu) << c.age << " " << c.critere;
  }
  EXPECT_EQ(base_.GetNbLots(), 3);
}

// The result says whether the dialog may close: false only for the missing criterion, true when
// nothing matches, when the user declines and when the prizes are moved. The steps build on each
// other, as each one starts from the base and archive left by the one before.
TEST_F(ArchivageLots, TextsAndAnswers) {
  lots_.m_age = 120;
  EXPECT_FALSE(lots_.Archiver(demandes_)) << "without a criterion the dialog stays open";
  EXPECT_EQ(demandes_.Textes(), std::vector<std::string>{"Vous devez d'abord pr\xE9" "ciser les crit\xE8res\npermettant "
                                                         "de s\xE9lectionner les lots \xE0 archiver !"});
  lots_.m_critere = 0;
  demandes_ = DemandesUtilisateurFake();
  EXPECT_TRUE(lots_.Archiver(demandes_));
  EXPECT_EQ(demandes_.Textes(), std::vector<std::string>{"Aucun lot ne correspond \xE0 ces crit\xE8res."});

  base_.AddLot(Lot(1, Utc(2025, 1, 1), LOT_RECU), false);
  // Only 14 days old, so the age of 120 leaves it in the base while prize 1 goes.
  base_.AddLot(Lot(2, Utc(2026, 6, 1), LOT_RECU), false);
  demandes_ = DemandesUtilisateurFake();  // answers No: closes, nothing moved
  EXPECT_TRUE(lots_.Archiver(demandes_));
  EXPECT_EQ(demandes_.Textes(),
            std::vector<std::string>{"L'archive ne contient actuellement aucun lot.\n\n1 lot r\xE9pondant aux crit\xE8res "
                                     "sera concern\xE9\npar un archivage si vous validez l'op\xE9ration.\n\nIl restera "
                                     "alors 1 lot dans la base principale.\n\nConfirmez-vous l'op\xE9ration ?"});
  EXPECT_EQ(demandes_.attentes, std::vector<std::string>{"  Chargement et analyse de l'archive ..."});
  EXPECT_EQ(base_.GetNbLots(), 2);
  EXPECT_FALSE(FileExists(Chemin("ArcRivax.DB")));

  demandes_ = DemandesUtilisateurFake();
  // Two answers, for two questions in a row: the summary with its counts, then the general
  // warning.
  demandes_.reponsesQuestions = {true, true};
  EXPECT_TRUE(lots_.Archiver(demandes_));
  EXPECT_EQ(demandes_.Textes().back(), "1 lot vient d'\xEAtre d\xE9plac\xE9 vers l'archive.");
  EXPECT_FALSE(demandes_.attenteOuverte);
  EXPECT_EQ(base_.GetNbLots(), 1);
  EXPECT_EQ(Lire("ArcRivax.DB").GetNbLots(), 1);
  EXPECT_EQ(Lire("Rivax.DB").GetNbLots(), 1);

  for (int32_t id = 10; id < 13; ++id) base_.AddLot(Lot(id, Utc(2025, 2, 1), LOT_DONNE), false);
  // With the lower age the 14-day-old prize left earlier is taken as well: 1 + 3 = 4 move, none
  // stays, and the archive grows from 1 to 5.
  lots_.m_age = 10;
  demandes_ = DemandesUtilisateurFake();
  demandes_.reponsesQuestions = {true, true};
  EXPECT_TRUE(lots_.Archiver(demandes_));
  // Here the questions are compared too, which fixes their order: summary, warning, then the
  // result.
  EXPECT_EQ(demandes_.Textes(),
            (std::vector<std::string>{
                "L'archive contient d\xE9j\xE0 1 lot.\n\n4 lots r\xE9pondant aux crit\xE8res seront concern\xE9s\npar un "
                "archivage si vous validez l'op\xE9ration.\n\nIl restera alors 0 lot dans la base principale\net "
                "l'archive contiendra 5 lots.\n\nConfirmez-vous l'op\xE9ration ?",
                kConfirmation, "4 lots viennent d'\xEAtre d\xE9plac\xE9s vers l'archive."}));
  EXPECT_EQ(base_.GetNbLots(), 0);
  EXPECT_EQ(Lire("ArcRivax.DB").GetNbLots(), 5);
}

// A prize whose number the archive already uses goes in under a free number, and leaves
// the base only then.
TEST_F(ArchivageLots, APrizeNumberTheArchiveUsesIsRenumbered) {
  CConcList archive;
  archive.AddLot(Lot(5, Utc(2024, 1, 1), LOT_RECU, "ancien 5"), false);
  EcrireArchive(archive);
  base_.AddLot(Lot(5, Utc(2025, 1, 1), LOT_RECU, "nouveau 5"), false);
  base_.AddLot(Lot(6, Utc(2025, 1, 1), LOT_RECU, "six"), false);
  lots_.m_critere = 0;
  demandes_.reponsesQuestions = {true, true};
  EXPECT_TRUE(lots_.Archiver(demandes_));
  EXPECT_EQ(base_.GetNbLots(), 0);
  const CConcList relue = Lire("ArcRivax.DB");
  ASSERT_EQ(relue.GetNbLots(), 3);
  // The number 5 still belongs to the prize that was archived first; the newcomer had to give way.
  EXPECT_EQ(relue.GetLotParId(5).m_description, "ancien 5");
  // The free number given to the newcomer is not fixed by this test, so the prizes are recognised
  // by their descriptions, sorted to ignore their order.
  std::vector<std::string> descriptions;
  for (int32_t i = 0; i < relue.GetNbLots(); ++i) descriptions.push_back(relue.GetLot(i).m_description);
  std::sort(descriptions.begin(), descriptions.end());
  EXPECT_EQ(descriptions, (std::vector<std::string>{"ancien 5", "nouveau 5", "six"}));
  EXPECT_EQ(demandes_.Textes().back(), "2 lots viennent d'\xEAtre d\xE9plac\xE9s vers l'archive.");
}

TEST_F(ArchivageLots, AnUnreadableOrUnwritableArchiveLeavesBothFiles) {
  // The descriptions alone add up to 20 x 50 = 1000 characters, far more than the 20 spare bytes
  // allowed below.
  for (int32_t id = 1; id <= 20; ++id) base_.AddLot(Lot(id, Utc(2025, 1, 1), LOT_RECU, std::string(50, 'd')), false);
  ASSERT_TRUE(base_.Write(config_.m_repSvg, "", SVG_TOUT));
  const std::string fichierBase = ReadFile(Chemin());
  lots_.m_critere = 0;
  const std::string abimee = std::string("\x18\0\0\0abc", 7);
  ASSERT_TRUE(WriteFile(Chemin("ArcRivax.DB"), abimee));
  demandes_.reponsesQuestions = {true, true};
  EXPECT_TRUE(lots_.Archiver(demandes_));
  // The whole list of texts is this one message: the archive is read before anything is asked, so
  // the two answers stay unused.
  EXPECT_EQ(demandes_.Textes(), std::vector<std::string>{"L'archive " + Chemin("ArcRivax.DB") +
                                                         " existe mais n'a pas pu \xEAtre lue : aucun lot n'a \xE9t\xE9 "
                                                         "d\xE9plac\xE9."});
  EXPECT_EQ(ReadFile(Chemin("ArcRivax.DB")), abimee);

  CConcList petite;
  petite.AddLot(Lot(900, Utc(2024, 1, 1), LOT_RECU), false);
  EcrireArchive(petite);
  const std::string archive = ReadFile(Chemin("ArcRivax.DB"));
  demandes_ = DemandesUtilisateurFake();
  demandes_.reponsesQuestions = {true, true};
  {
    LimiteEcriture limite(archive.size() + 20);
    // True even though the save failed: the dialog closes and the message alone tells that nothing
    // moved.
    EXPECT_TRUE(lots_.Archiver(demandes_));
  }
  EXPECT_EQ(demandes_.Textes().back(), "L'archive " + Chemin("ArcRivax.DB") +
                                           " n'a pas pu \xEAtre enregistr\xE9" "e : aucun lot n'a \xE9t\xE9 d\xE9plac\xE9.");
  EXPECT_FALSE(demandes_.attenteOuverte);
  EXPECT_EQ(ReadFile(Chemin("ArcRivax.DB")), archive);
  EXPECT_EQ(ReadFile(Chemin()), fichierBase);
  // The prizes must still be in memory as well, otherwise the next save of the base would drop
  // them from its file.
  EXPECT_EQ(base_.GetNbLots(), 20);
}

}  // namespace

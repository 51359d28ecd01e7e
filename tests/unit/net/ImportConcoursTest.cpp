/*
 * Runs the import driver, CImportConcours, against an in-memory base with scripted user answers,
 * and checks what reaches the base, the message boxes and the list calls. A run goes from a source
 * call that fills a temporary base, through a three-way question and perhaps a preview, to a merge
 * that repairs dates, reports doubtful addresses, aligns site spellings, applies site defaults and
 * notes duplicates. Answers must be queued before the run that uses them, and the recorded calls
 * pile up until a test clears them. The duplicate tests also compare the driver's results with the
 * base's own search, and the last tests cover re-reading one contest and the command that asks for
 * a count first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "app/TextUtils.h"
#include "app/Vocabulaire.h"
#include "database/ConcList.h"
#include "fakes/DemandesUtilisateurFake.h"
#include "net/ImportConcours.h"
#include "support/Dates.h"

using testsupport::DemandesUtilisateurFake;
using testsupport::Local;

namespace {

// The driver's idea of now in each test. The hour is mid-afternoon, so adding or removing whole
// days lands well inside a day and not on a midnight boundary.
const int64_t kMaintenant = Local(2026, 12, 14, 15, 0, 0);
constexpr int64_t kJour = 86400;

// Builds a contest that the merge accepts without a message: it began yesterday, ends in ten days
// and has an http address. A test then changes only the fields it is about, so a message seen in
// its run comes from that change.
CConcours Conc(int32_t source, int32_t ident, const std::string& site, const std::string& url = "http://jeux.fr/a",
               int64_t fin = kMaintenant + 10 * kJour) {
  CConcours c;
  c.m_source = source;
  c.m_ident = ident;
  c.m_site = site;
  c.m_url = url;
  c.m_debut = kMaintenant - kJour;
  c.m_fin = fin;
  c.m_lots = "Un lot";
  c.m_reponses = "-";
  c.m_flags = CONC_NOUVEAU;
  return c;
}

// A driver over a base, scripted answers and sources that hand over fixed contests.
class Import : public ::testing::Test {
 protected:
  // Runs before each test. The box titles are built from a shared application text, so it is
  // replaced here by a known one and put back in TearDown; otherwise the changed title would stay
  // for tests that run later in the same process.
  void SetUp() override {
    titre_ = AppTexts().m_titre2;
    AppTexts().m_titre2 = "Rivax v3.4";
    // A last import number other than 0 keeps the first-import warning out of the way. It also
    // explains the 501 in the expected reads: the site is asked from the next number on.
    base.m_dernierIdImport = 500;
    // Every check of the merge off unless a test turns it on.
    config.m_alertDoublons = config.m_chgtAutoSiDoublon = config.m_ignoreAuto = false;
    config.m_doublonRech = config.m_doublonAlerte = config.m_doublonComm = false;
    // Duplicate scores are compared with this threshold, and it counts only when m_doublonRech is
    // on. Tests that search for duplicates set their own value.
    config.m_doublonSensib = 15;
  }
  void TearDown() override { AppTexts().m_titre2 = titre_; }

  // Each source call fills the temporary base with `lus` and reports `nb` (the count read
  // when -2) and `message`.
  CImportConcours Driver(int32_t nb = -2, std::string message = "Lu.") {
    CSourcesImport s;
    auto remplir = [this, nb, message](CConcList& temp) {
      for (const CConcours& c : lus) temp.AddConcours(c, false);
      // The number goes on the temporary base, where a source leaves it. The tests then check
      // whether the driver carries it over to the real base, which depends on the source and on
      // how the run ends.
      temp.m_dernierIdImport = dernierIdLu;
      // The reported count may disagree with what was put in the temporary base. That lets a test
      // simulate a failure with -1 while `lus` still holds contests.
      return CLectureImport{nb == -2 ? temp.GetNbConcours() : nb, message};
    };
    s.tirelune = [this, remplir](CConcList& temp, int32_t minId, int32_t maxId) {
      appels.push_back("tirelune " + std::to_string(minId) + " " + std::to_string(maxId));
      return remplir(temp);
    };
    s.csv = [this, remplir](CConcList& temp, int32_t premier) {
      appels.push_back("csv " + std::to_string(premier));
      return remplir(temp);
    };
    s.xml = [this, remplir](CConcList& temp, int32_t dernier, bool flux) {
      appels.push_back("xml " + std::to_string(dernier) + (flux ? " flux" : ""));
      return remplir(temp);
    };
    CImportConcours d(config, base, demandes, s, [this](CConcList& temp) {
      appels.push_back("apercu " + std::to_string(temp.GetNbConcours()));
      return apercu(temp);
    });
    // A fixed clock makes the date repairs repeatable: "tomorrow" is exactly kMaintenant plus
    // 86400 seconds.
    d.m_maintenant = [] { return kMaintenant; };
    // Left empty, the driver keeps the millisecond clock it was built with. Only the wait-text
    // test replaces it.
    if (horlogeMs) d.m_horlogeMs = horlogeMs;
    // This hook and the next one write into the fake's own call list, not into `appels`, so that
    // their order relative to the list calls of the merge can be checked in one sequence.
    d.m_relancerCompteurNouveaux = [this] { demandes.appels.push_back("relance"); };
    d.m_surFusion = [this](bool debut) { demandes.appels.push_back(debut ? "fusion" : "fin fusion"); };
    return d;
  }

  // Goes through the configuration because ImporterConcours takes no argument and picks its source
  // from m_sourceImport. Each call builds a new driver, so nothing kept inside a driver passes
  // from one import to the next, while the base and the recorded calls do.
  void Importer(int32_t source, int32_t nb = -2, std::string message = "Lu.") {
    config.m_sourceImport = source;
    Driver(nb, std::move(message)).ImporterConcours();
  }

  // Keeps only the boxes with a plain message, in the order shown. The yes/no and three-way
  // questions are left out, so after a successful merge the last entry is the summary.
  std::vector<std::string> Messages() const {
    std::vector<std::string> t;
    for (const auto& v : demandes.vus)
      if (v.quoi == "message") t.push_back(v.texte);
    return t;
  }

  CConfig config;
  CConcList base;
  // Plays the user and the screen: it hands out the queued answers, and records the boxes in
  // `vus`, the list calls in `appels` and the wait texts in `attentes`. When the queue of yes/no
  // answers is empty it answers No, which some tests rely on.
  DemandesUtilisateurFake demandes;
  // What the next source call will read. It is not emptied between imports, so a test that imports
  // twice reads the same contests again unless it assigns new ones.
  std::vector<CConcours> lus;
  int32_t dernierIdLu = 0;
  // Stands for the preview window. It may change the temporary base, and its result tells the
  // driver whether to go on with the merge.
  std::function<bool(CConcList&)> apercu = [](CConcList&) { return true; };
  // Calls made to the sources and the preview, with their arguments. This is separate from
  // demandes.appels, which holds the calls made towards the contest list.
  std::vector<std::string> appels;
  std::function<int64_t()> horlogeMs;
  std::string titre_;
};

// DemanderIntegration is called directly, without a driver. The count selects the wording,
// singular for 1 and plural above, and the kind of box: a question when there is something to
// integrate, an information at 0, a warning at -1. With no message and nothing read it returns
// Annuler silently, so an abandoned file choice does not raise an empty box.
TEST_F(Import, LastQuestionOfEverySource) {
  const std::string une =
      "\n\n'Oui' pour l'int\xE9grer directement,\n'Non' pour en voir les d\xE9tails avant de l'int\xE9grer,\n"
      "'Annuler' pour ne pas int\xE9grer ce concours.";
  const std::string plusieurs =
      "\n\n'Oui' pour les int\xE9grer directement,\n'Non' pour en voir la liste avant de les int\xE9grer,\n"
      "'Annuler' pour ne pas int\xE9grer ces concours.";
  const struct {
    int32_t nb;
    std::string message;
    ReponseTroisVoies reponse;
    ChoixImport choix;
    std::string quoi;  // what shows: "" nothing
    std::string texte;
    int icone;
  } cas[] = {
      {1, "Un.", ReponseTroisVoies::Oui, ChoixImport::Oui, "question3", "Un." + une, 3},
      {3, "Trois.", ReponseTroisVoies::Non, ChoixImport::Non, "question3", "Trois." + plusieurs, 3},
      {2, "Deux.", ReponseTroisVoies::Annuler, ChoixImport::Annuler, "question3", "Deux." + plusieurs, 3},
      {0, "Rien.", ReponseTroisVoies::Oui, ChoixImport::Ok, "message", "Rien.", 0},           // information
      {-1, "Injoignable.", ReponseTroisVoies::Oui, ChoixImport::Ok, "message", "Injoignable.", 1},  // warning
      {0, "", ReponseTroisVoies::Oui, ChoixImport::Annuler, "", "", 0},    // no file chosen: nothing shows
      {-1, "", ReponseTroisVoies::Oui, ChoixImport::Annuler, "", "", 0},
  };
  for (const auto& c : cas) {
    // A new fake per case, because the answer queued next is not consumed in the cases that show a
    // plain message or nothing. With a shared one it would be given to a later question.
    DemandesUtilisateurFake d;
    d.reponsesTroisVoies.push_back(c.reponse);
    EXPECT_EQ(DemanderIntegration(d, kTitreImportCSV, {c.nb, c.message}), c.choix) << c.nb << c.message;
    if (c.quoi.empty()) {
      EXPECT_TRUE(d.vus.empty());
      continue;
    }
    ASSERT_EQ(d.vus.size(), 1u);
    EXPECT_EQ(d.vus[0].quoi, c.quoi);
    EXPECT_EQ(d.vus[0].titre, "Rivax v3.4 - import CSV");
    EXPECT_EQ(d.vus[0].texte, c.texte);
    EXPECT_EQ(d.vus[0].icone, c.icone) << c.message;
  }
}

// The start number differs by source. The site is asked from the last import number plus one (500
// gives 501), CSV gets the first free ident of source 4 (41 gives 42), and XML gets the highest
// ident already used by its own source: 7 for source 0, 12 for source 1, the latter flagged as a
// feed. Source 3 has nothing to read from and makes no call.
TEST_F(Import, SourcesGetTheirArguments) {
  base.AddConcours(Conc(4, 41, "A"), false);
  base.AddConcours(Conc(0, 7, "A"), false);
  base.AddConcours(Conc(1, 12, "A"), false);
  for (int32_t source : {16, 4, 0, 1, 3}) Importer(source);
  EXPECT_EQ(appels, (std::vector<std::string>{"tirelune 501 999999999", "csv 42", "xml 7", "xml 12 flux"}));
  EXPECT_EQ(demandes.vus.size(), 4u);  // each source's "nothing" box; none for source 3
  EXPECT_EQ(demandes.vus[0].titre, "Rivax v3.4 - import Tirelune");
  EXPECT_EQ(demandes.vus[1].titre, "Rivax v3.4 - import CSV");
  EXPECT_EQ(demandes.vus[2].titre, "Rivax v3.4 - import XML");
}

// An answer that ends the run (a message read, or Cancel) changes nothing at all.
TEST_F(Import, EndingAnswersLeaveTheBaseUntouched) {
  base.AddConcours(Conc(16, 1, "Vieux"), false);
  lus = {Conc(16, 2, "Nouveau")};
  dernierIdLu = 600;
  // The generation is compared besides the count and the last number, so that an edit which leaves
  // both unchanged is noticed as well.
  const uint64_t avant = base.GenerationConcours();
  // The temporary base does hold a contest and the number 600 here, yet the count of -1 decides:
  // nothing is merged and the last import number stays at 500.
  Importer(16, -1, "Impossible de contacter le serveur.");  // Ok on the warning box
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Annuler);
  Importer(16);
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Non);
  apercu = [](CConcList&) { return false; };  // preview closed without importing
  Importer(16);
  EXPECT_EQ(base.GetNbConcours(), 1);
  EXPECT_EQ(base.m_dernierIdImport, 500);
  EXPECT_EQ(base.GenerationConcours(), avant);
  EXPECT_TRUE(demandes.appels.empty());  // no list call, the NEW count untouched
  EXPECT_FALSE(demandes.attenteOuverte);
}

// Every contest read had ended: nothing to integrate, but the next import asks after them.
TEST_F(Import, EveryRecordEndedStillMovesTheLastImportNumber) {
  dernierIdLu = 620;
  Importer(16, 0, "Il semblerait qu'aucun nouveau concours...");
  EXPECT_EQ(base.m_dernierIdImport, 620);
  EXPECT_EQ(demandes.appels, (std::vector<std::string>{"SetNbNew 0"}));
  EXPECT_EQ(base.GetNbConcours(), 0);
  // A file source never touches it.
  dernierIdLu = 700;
  Importer(4, 0, "Rien.");
  EXPECT_EQ(base.m_dernierIdImport, 620);
}

TEST_F(Import, FirstImportFromTheSiteAsksFirst) {
  base.m_dernierIdImport = 0;
  lus = {Conc(16, 2, "Nouveau")};
  // No yes/no answer is queued, so the fake says No and the run stops before the source is called.
  Importer(16);  // No to the warning: nothing read
  EXPECT_TRUE(appels.empty());
  ASSERT_EQ(demandes.vus.size(), 1u);
  EXPECT_EQ(demandes.vus[0].quoi, "question");
  EXPECT_NE(demandes.vus[0].texte.find("PLUSIEURS MINUTES"), std::string::npos);
  demandes.reponsesQuestions.push_back(true);
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
  dernierIdLu = 510;
  Importer(16);
  // Only one call in all, from the second run: 0 plus one gives 1, so the whole site is read.
  EXPECT_EQ(appels, (std::vector<std::string>{"tirelune 1 999999999"}));
  EXPECT_EQ(base.m_dernierIdImport, 510);
}

// The wait text follows a long merge ten times a second rather than once per contest (its
// drawing cost a quarter of the merge); the first and last contests always show.
TEST_F(Import, MergeWaitTextFollowsTheClockNotEveryContest) {
  const struct {
    int64_t msParContest;
    size_t attendus;  // wait texts of the contests
    int32_t premier;  // first ident read
  } cas[] = {{10, 2 + 49, 2001}, {150, 500, 3001}};
  // The base is not emptied between the cases, so the expected total grows to 500 and then 1000.
  // The cases start at idents 2001 and 3001 so that the second adds contests and does not modify
  // those of the first.
  size_t nb = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.msParContest);
    demandes.attentes.clear();
    lus.clear();
    // Each contest has its own site and address, so none resembles another and the run is a plain
    // series of additions.
    for (int32_t i = 0; i < 500; ++i) {
      const std::string n = std::to_string(c.premier + i);
      lus.push_back(Conc(16, c.premier + i, "Site " + n, "http://jeux" + n + ".fr/a"));
    }
    dernierIdLu = c.premier + 499;
    int64_t t = 0;
    // Holds references to `t` and `c`, so the import has to run within this iteration, while both
    // still exist.
    horlogeMs = [&t, &c] { return t += c.msParContest; };
    demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
    Importer(16);
    nb += 500;
    EXPECT_EQ(base.GetNbConcours(), static_cast<int32_t>(nb));
    std::vector<std::string> textes;
    // The source and the other steps may post wait texts too, so only those about a contest being
    // integrated are counted.
    for (const auto& a : demandes.attentes)
      if (a.find("int\xE9gration du concours") != std::string::npos) textes.push_back(a);
    EXPECT_EQ(textes.size(), c.attendus);
    ASSERT_FALSE(textes.empty());
    EXPECT_EQ(textes.front(), "  V\xE9rification et int\xE9gration du concours [" + std::to_string(c.premier) + "] ...");
    EXPECT_EQ(textes.back(),
              "  V\xE9rification et int\xE9gration du concours [" + std::to_string(c.premier + 499) + "] ...");
  }
}

TEST_F(Import, MergeAddsTheContestsAndSumsUp) {
  base.AddConcours(Conc(4, 9, "Existant"), false);
  // Mixes sources in one read: two contests with idents from the site, and one of source 4 with
  // ident 0, which has to be numbered against the base. That source's highest ident is 9 there, so
  // it becomes 4/10.
  lus = {Conc(16, 1001, "Alpha"), Conc(16, 1002, "Beta"), Conc(4, 0, "Gamma")};
  lus[1].m_reponses = "rouge, vert.";
  dernierIdLu = 530;
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
  Importer(16);
  EXPECT_EQ(base.GetNbConcours(), 4);
  EXPECT_TRUE(base.ExistsConcours({4, 10}));  // ident 0: the next free ident of its source
  EXPECT_EQ(base.GetConcoursCle({16, 1002}).m_reponses, "rouge, vert");  // the final "." goes
  EXPECT_EQ(base.m_dernierIdImport, 530);
  // Pins the whole order of calls. The added rows go to the list in one call with their final
  // keys, and everything lies between the two fusion hooks, so whatever a listener suspends at the
  // start is resumed only after the counters and the selection are done.
  EXPECT_EQ(demandes.appels,
            (std::vector<std::string>{"fusion", "AjouterConcours 16/1001 16/1002 4/10", "SetNbNew 0",
                                      "MajCompteurs", "SelectionnerLigne 0",
                                      "MajCompteurs", "relance", "SetNbNew 0", "fin fusion"}));
  // The text shows 10 and not 0, so the ident has to be assigned before the wait text is written.
  EXPECT_EQ(demandes.attentes.back(), "  V\xE9rification et int\xE9gration du concours [10] ...");
  EXPECT_FALSE(demandes.attenteOuverte);
  ASSERT_FALSE(demandes.vus.empty());
  EXPECT_EQ(demandes.vus.back().texte, "L'import a r\xE9ussi :\r\n- 3 nouveaux concours ont \xE9t\xE9 ajout\xE9s");
  EXPECT_EQ(demandes.vus.back().titre, "Rivax v3.4");
}

TEST_F(Import, PreviewDecidesWhatIsMerged) {
  lus = {Conc(16, 1, "A"), Conc(16, 2, "B")};
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Non);
  // The preview removes a contest from the temporary base and answers with DeleteConcours's
  // result, true on success. The merge then works on what is left, so only 16/2 arrives and the
  // summary counts one.
  apercu = [](CConcList& temp) { return temp.DeleteConcours({16, 1}); };
  Importer(16);
  EXPECT_EQ(appels, (std::vector<std::string>{"tirelune 501 999999999", "apercu 2"}));
  EXPECT_FALSE(base.ExistsConcours({16, 1}));
  EXPECT_TRUE(base.ExistsConcours({16, 2}));
  EXPECT_EQ(demandes.vus.back().texte, "L'import a r\xE9ussi :\r\n- 1 nouveau concours a \xE9t\xE9 ajout\xE9");
}

// A contest already in the base takes the site's data and keeps what the user added.
TEST_F(Import, ContestOfTheSameKeyIsModified) {
  CConcours e = Conc(16, 1001, "Ancien", "http://ancien.fr/");
  e.m_comm = "Mon commentaire";
  // The flags split in two groups at the merge. Done, ignored and priority belong to the user and
  // stay; CONC_JOURNALIER follows the site, which does not set it, so it goes.
  e.m_flags = CONC_FAIT | CONC_IGNORE | CONC_JOURNALIER | CONC_PRIO;
  e.m_etatsLogins = {{1, 0}, {2, -2}};
  e.m_nbLoginsMarques = 2;
  e.m_rating = 2;
  base.AddConcours(e, false);
  CConcours c = Conc(16, 1001, "Nouveau", "http://nouveau.fr/", kMaintenant + 30 * kJour);
  c.m_comm = "Texte du site";
  // CONC_QS and CONC_DLP_APPROX come over from the site, while CONC_NOUVEAU does not: a contest
  // that was already in the base is not new again.
  c.m_flags = CONC_NOUVEAU | CONC_QS | CONC_DLP_APPROX;
  c.m_lots = "Une voiture";
  // The second contest is a real addition, so the summary has to count one added and one modified
  // apart, and the list has to add one row while rewriting another.
  lus = {c, Conc(16, 1002, "Autre")};
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
  Importer(16);
  const CConcours m = base.GetConcoursCle({16, 1001});
  EXPECT_EQ(m.m_site, "Nouveau");
  EXPECT_EQ(m.m_url, "http://nouveau.fr/");
  EXPECT_EQ(m.m_fin, kMaintenant + 30 * kJour);
  EXPECT_EQ(m.m_lots, "Une voiture");
  EXPECT_EQ(m.m_comm, "Mon commentaire");
  EXPECT_EQ(m.m_flags, CONC_FAIT | CONC_IGNORE | CONC_PRIO | CONC_QS | CONC_DLP_APPROX);
  EXPECT_EQ(m.m_etatsLogins, (std::map<int32_t, int32_t>{{1, 0}, {2, -2}}));
  EXPECT_EQ(m.m_rating, 2);
  EXPECT_EQ(demandes.vus.back().texte,
            "L'import a r\xE9ussi :\r\n- 1 nouveau concours a \xE9t\xE9 ajout\xE9"
            "\r\n- 1 concours d\xE9j\xE0 en base a \xE9t\xE9 modifi\xE9\r\n");
  EXPECT_EQ(std::count(demandes.appels.begin(), demandes.appels.end(), "AjouterConcours 16/1002"), 1)
      << "the changed contest gets no second row";
  EXPECT_EQ(std::count(demandes.appels.begin(), demandes.appels.end(), "MettreAJourConcours 16/1001"), 1)
      << "the changed contest's row is rewritten";
}

// Days as the list shows them against the user's today: an end shown more than 360 days
// ago, or on a day before the start's, becomes tomorrow; the times of day decide nothing.
TEST_F(Import, DatesAreRepairedAgainstNow) {
  const int64_t demain = kMaintenant + kJour;
  const rivax::Jour aujourdhui = rivax::JourLocal(kMaintenant);
  // Turns a displayed day and a time of day into a timestamp, so the cases can sit on the first or
  // last second of a day.
  auto affiche = [](rivax::Jour j, int heure, int minute = 0, int seconde = 0) {
    return rivax::DebutAffiche(j) + heure * 3600 + minute * 60 + seconde;
  };
  const int64_t ilYA361 = affiche(aujourdhui - 361, 23, 59, 59), ilYA360 = affiche(aujourdhui - 360, 0, 0, 0);
  const struct {
    int64_t debut, fin;
    int64_t finAttendue;
    std::vector<std::string> motifs;  // the messages, in order, by a word of each
  } cas[] = {
      {ilYA361 - 400 * kJour, ilYA361, demain, {"plus d'un an"}},  // shown 361 days ago, at its last second
      {ilYA360 - 400 * kJour, ilYA360, ilYA360, {}},               // shown 360 days ago, at its first
      // The end before the start is repaired first, so the second test passes.
      {kMaintenant, ilYA361, demain, {"ant\xE9rieure"}},
      {kMaintenant - kJour, kMaintenant + kJour, kMaintenant + kJour, {}},
      // An end on the start's day, earlier in it, is no error.
      {affiche(aujourdhui + 3, 12), affiche(aujourdhui + 3, 0, 0, 1), affiche(aujourdhui + 3, 0, 0, 1), {}},
  };
  int32_t ident = 1;
  for (const auto& c : cas) {
    // A new ident per case, since the base is kept: with the same key the later cases would modify
    // the first contest and not add one.
    CConcours x = Conc(4, ident, "S");
    x.m_debut = c.debut;
    x.m_fin = c.fin;
    lus = {x};
    demandes.vus.clear();
    demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
    Importer(4);
    EXPECT_EQ(base.GetConcoursCle({4, ident}).m_fin, c.finAttendue) << ident;
    // The boxes were cleared before the import, so what remains once the summary is taken off is
    // exactly the date messages of this case.
    auto messages = Messages();
    messages.pop_back();  // the summary
    ASSERT_EQ(messages.size(), c.motifs.size()) << ident;
    for (size_t i = 0; i < messages.size(); ++i) {
      EXPECT_NE(messages[i].find(c.motifs[i]), std::string::npos) << messages[i];
      EXPECT_EQ(messages[i].rfind("Erreur probable sur le concours S [" + std::to_string(ident) + "] :\n", 0), 0u);
    }
    ++ident;
  }
}

// The tests on the address read a normalised copy, but the stored address must stay as received,
// blanks and capitals included. The last case breaks both rules and fixes the order of the
// messages: the prefix first, then the session id.
TEST_F(Import, DoubtfulAddressesAreReportedNotChanged) {
  const struct {
    const char* url;
    bool prefixe;  // "préfixe manquant" reported
    bool session;  // session id reported
  } cas[] = {
      {"HTTP://JEUX.FR/A", false, false},  // capitals pass: the test works on the normalised text
      {"https://jeux.fr/a", false, false},
      {"mailto:jeu@jeux.fr", false, false},
      {"www.jeux.fr", true, false},  // a bare host name
      {"ftp://jeux.fr", true, false},
      {"http://jeux.fr/?PHPSESSID=12", false, true},
      {"http://jeux.fr/?session_id=12", false, true},
      {"http://jeux.fr/?CFID=3", false, true},
      {"http://quizclub.fr/?sessid=12", false, false},  // quizclub keeps its id
      {" www.jeux.fr/?sessionid=1", true, true},
  };
  int32_t ident = 1;
  for (const auto& c : cas) {
    lus = {Conc(4, ident, "S", c.url)};
    demandes.vus.clear();
    demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
    Importer(4);
    EXPECT_EQ(base.GetConcoursCle({4, ident}).m_url, c.url);
    auto messages = Messages();
    messages.pop_back();
    std::vector<std::string> attendus;
    const std::string tete = "Attention au concours S [" + std::to_string(ident) + "] :\n";
    // The literal is cut after \xE9 because a hexadecimal escape takes all the hex digits that
    // follow it, and the "f" of "fixe" is one. Joining the two pieces would change the character
    // or fail to compile.
    if (c.prefixe) attendus.push_back(tete + "l'URL de ce concours semble incorrecte (pr\xE9" "fixe manquant ou inconnu) !");
    if (c.session)
      attendus.push_back(tete + "l'URL de ce concours contient vraisemblablement\nun identifiant de session, pensez "
                                "\xE0 le supprimer !");
    EXPECT_EQ(messages, attendus) << c.url;
    ++ident;
  }
}

// Sites are compared without regard to capitals, accents, hyphens or blanks, so "jeux vidéos"
// meets "Jeux-Vidéos". A known spelling may come from a site record or merely from a contest of
// the base, and both kinds are tried here.
TEST_F(Import, SiteSpellingOfTheBase) {
  config.m_alertDoublons = true;
  base.AddConcours(Conc(4, 1, "Jeux-Vid\xE9os"), false);  // known from a contest only
  CDonneesSite enregistre("Caf\xE9 Gourmand");
  base.SetSite(enregistre);
  // Asked: Yes takes the contest's spelling and records the site; No keeps the contest's own.
  lus = {Conc(16, 1, "jeux vid\xE9os"), Conc(16, 2, "CAFE gourmand"), Conc(16, 3, "Jeux Videos")};
  // Two answers for three questions: the first contest gets Yes, the second No, and the third
  // falls back on the fake's default No.
  demandes.reponsesQuestions = {true, false};
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
  Importer(16);
  EXPECT_EQ(base.GetConcoursCle({16, 1}).m_site, "Jeux-Vid\xE9os");
  EXPECT_EQ(base.GetConcoursCle({16, 2}).m_site, "CAFE gourmand");
  EXPECT_TRUE(base.ExistsSite("Jeux-Vid\xE9os"));
  EXPECT_EQ(base.GetNomSite("jeux videos"), "Jeux-Vid\xE9os");
  ASSERT_GE(demandes.vus.size(), 3u);
  // Index 0 is the three-way question about the whole import, so the questions about sites begin
  // at 1.
  EXPECT_EQ(demandes.vus[1].texte,
            "Il y a un site \"Jeux-Vid\xE9os\" dans la liste des sites existants.\nVoulez-vous associer votre "
            "concours \xE0 ce site plut\xF4t qu'\xE0 \"jeux vid\xE9os\" ?");
  // The sentence opens with 16 characters, up to and including the quotation mark, so position 16
  // means that the proposed name is the one quoted first and not the contest's own spelling, which
  // comes later.
  EXPECT_EQ(demandes.vus[2].texte.find("Caf\xE9 Gourmand"), 16u);
  // The third had no answer left (No): the site record found by the first now answers for it.
  EXPECT_EQ(demandes.vus[3].texte.find("Jeux-Vid\xE9os"), 16u);
  EXPECT_EQ(base.GetConcoursCle({16, 3}).m_site, "Jeux Videos");

  // Automatic change: no question.
  config.m_chgtAutoSiDoublon = true;
  demandes.vus.clear();
  lus = {Conc(16, 4, "cafe-gourmand")};
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
  Importer(16);
  EXPECT_EQ(base.GetConcoursCle({16, 4}).m_site, "Caf\xE9 Gourmand");
  EXPECT_EQ(demandes.vus.size(), 2u);  // the question of the source and the summary
}

TEST_F(Import, SiteDefaultsAndIdentities) {
  CDonneesLogin l;
  // One identity for each reason to be disabled, and one automated. What matters is the pairing
  // with the contest's support: 2 looks at LOGIN_DESACTIVE_FB, 3 at LOGIN_DESACTIVE_TW.
  const struct {
    int32_t id, flags;
  } logins[] = {{1, LOGIN_ACTIF},
                {2, 0},  // wholly disabled
                {3, LOGIN_ACTIF | LOGIN_DESACTIVE_FB},
                {4, LOGIN_ACTIF | LOGIN_DESACTIVE_TW},
                {5, LOGIN_ACTIF | LOGIN_AUTOMATISE}};
  for (const auto& x : logins) {
    l.m_id = x.id;
    l.m_login = "l" + std::to_string(x.id);
    l.m_flags = x.flags;
    ASSERT_TRUE(base.AddLogin(l));
  }
  CDonneesSite s("Jeux");
  s.m_bQS = s.m_bIgnorer = s.m_bJournalier = true;
  s.m_loginsDesactives = {1};
  base.SetSite(s);
  config.m_ignoreAuto = true;

  CConcours fb = Conc(16, 1, "Jeux");
  fb.m_support = 2;
  fb.m_flags |= CONC_AUTOMATISE;
  CConcours tw = Conc(16, 2, "Autre");
  tw.m_support = 3;
  tw.m_etatsLogins = {{2, 5}};  // a state already held stays
  lus = {fb, tw};
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
  Importer(16);
  const CConcours a = base.GetConcoursCle({16, 1});
  EXPECT_EQ(a.m_flags & (CONC_QS | CONC_IGNORE | CONC_JOURNALIER), CONC_QS | CONC_IGNORE | CONC_JOURNALIER);
  // State -2 means disabled. Identity 1 is disabled by the site, 2 is not active, 3 is barred on
  // support 2; identity 4 is barred only on support 3 and so gets no entry. Identity 5 gets 0
  // because both it and the contest are automated.
  EXPECT_EQ(a.m_etatsLogins, (std::map<int32_t, int32_t>{{1, -2}, {2, -2}, {3, -2}, {5, 0}}));
  // The counter has to equal the number of entries in the map, here four, so it must be kept in
  // step whenever states are added.
  EXPECT_EQ(a.m_nbLoginsMarques, 4);
  const CConcours b = base.GetConcoursCle({16, 2});
  EXPECT_EQ(b.m_flags & (CONC_QS | CONC_IGNORE | CONC_JOURNALIER), 0);
  // On support 3 it is identity 4 that is disabled. Identity 1 has no entry since the other site
  // does not exclude it, nor has 5 since this contest is not automated. The state 5 that identity
  // 2 already held is not overwritten with -2.
  EXPECT_EQ(b.m_etatsLogins, (std::map<int32_t, int32_t>{{2, 5}, {4, -2}}));
  EXPECT_EQ(b.m_nbLoginsMarques, 2);

  // Without the automatic ignore option the site's "ignore" default is not applied.
  config.m_ignoreAuto = false;
  lus = {Conc(16, 3, "Jeux")};
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
  Importer(16);
  EXPECT_EQ(base.GetConcoursCle({16, 3}).m_flags & CONC_IGNORE, 0);
}

// Contests built here share address, prizes and answers whatever their key and site, so they score
// far above the threshold of 5 used with them, even with different site names.
CConcours Doublon(int32_t source, int32_t ident, const std::string& site) {
  CConcours c = Conc(source, ident, site, "http://www.grandjeu.fr/concours/noel");
  c.m_lots = "Une console de jeux portable et des manettes";
  c.m_reponses = "decembre, cheminee, chocolat";
  return c;
}

TEST_F(Import, DuplicateWarningListsSixAtMost) {
  config.m_doublonRech = config.m_doublonAlerte = config.m_doublonComm = true;
  config.m_doublonSensib = 5;
  // Seven duplicates, one more than the box lists, spread over sources 0 and 4, which both carry
  // the label "fichier". The box stops at six and adds "(...)", while the comment names all seven.
  for (int32_t i = 1; i <= 7; ++i) base.AddConcours(Doublon(i <= 4 ? 0 : 4, i, "Grand Jeu " + std::to_string(i)), false);
  base.AddConcours(Conc(4, 50, "Sans rapport", "http://ailleurs.fr/"), false);
  CConcours c = Doublon(16, 1001, "Grand Jeu");
  c.m_comm = "Du site";
  lus = {c};
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
  Importer(16);
  auto messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  // As with the address message, the literal is cut after \xE9 because the next letter, "e", is a
  // hex digit and would be read as part of the escape.
  EXPECT_EQ(messages[0],
            "Attention le concours Grand Jeu [1001] fait peut-\xEAtre doublon avec\nles concours suivants :\n\n"
            "* fichier [1] : Grand Jeu 1\n* fichier [2] : Grand Jeu 2\n* fichier [3] : Grand Jeu 3\n"
            "* fichier [4] : Grand Jeu 4\n* fichier [5] : Grand Jeu 5\n* fichier [6] : Grand Jeu 6\n(...)\n"
            "\nCette information a \xE9t\xE9 sauvegard\xE9" "e dans le commentaire\nde ce concours.");
  // The note goes after the site's own comment, behind a separator line, so the text received is
  // kept.
  EXPECT_EQ(base.GetConcoursCle({16, 1001}).m_comm,
            "Du site\r\n------\r\ndoublon possible avec fichier [1], fichier [2], fichier [3], fichier [4], "
            "fichier [5], fichier [6], fichier [7]");

  // One duplicate, no warning shown, nothing written.
  config.m_doublonAlerte = config.m_doublonComm = false;
  CConcList seul;
  seul.AddConcours(Doublon(4, 1, "Grand Jeu"), false);
  base = seul;
  // Assigning another list replaces the last import number too, so it is set again to avoid the
  // first-import question.
  base.m_dernierIdImport = 500;
  lus = {Doublon(16, 1002, "Grand Jeu")};
  demandes.vus.clear();
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
  Importer(16);
  EXPECT_EQ(Messages().size(), 1u);  // the summary only
  EXPECT_EQ(base.GetConcoursCle({16, 1002}).m_comm, "");
}

// The run's own caches answer what the base itself answers, also after contests were
// added and a contest's site changed during the run.
TEST_F(Import, RunCachesAnswerAsTheBase) {
  config.m_doublonRech = config.m_doublonComm = config.m_alertDoublons = true;
  config.m_chgtAutoSiDoublon = true;
  config.m_doublonSensib = 5;
  const char* sites[] = {"Grand Jeu", "grand-jeu", "Petit Jeu", "GRAND JEU", "Autre"};
  // Texts sharing some of their words, one word twice in some, so the counts vary.
  const char* mots[] = {"console", "tablette", "voyage", "chocolat", "bicyclette", "cheminee", "ordinateur"};
  // Picks words by remainders of `i`, so that contests share none, some or all of them in a
  // repeatable way. For i = 8 the prizes use words 1 and 3, then word 1 again because 8 is a
  // multiple of 4, and the answers use words 3 and 5.
  auto varie = [&](CConcours c, int32_t i) {
    c.m_lots = std::string(mots[i % 7]) + " et " + mots[(i * 3) % 7] + (i % 4 == 0 ? std::string(" ") + mots[i % 7] : "");
    c.m_reponses = std::string(mots[(i + 2) % 7]) + ", " + mots[(i * 5) % 7];
    if (i % 6 == 0) c.m_url = "http://www.grandjeu.fr/autre";
    return c;
  };
  // The base spans three blocks of 64 contests, the last one partly filled.
  for (int32_t i = 0; i < 150; ++i) {
    CConcours c = i % 3 ? Doublon(4, 100 + i, sites[i % 5]) : Conc(4, 100 + i, sites[i % 5]);
    base.AddConcours(i % 2 ? varie(c, i) : c, false);
  }
  for (int32_t i = 0; i < 20; ++i) {
    CConcours c = i % 2 ? Doublon(16, 200 + i, sites[(i + 2) % 5]) : Conc(16, 200 + i, sites[(i + 1) % 5]);
    lus.push_back(i % 3 ? varie(c, i + 1) : c);
  }
  // Key 4/103 is already in the base, so this one is modified. The next contest spells the new
  // site differently and must still be given "Tout Nouveau", which works only if what the run
  // remembers of sites follows the change.
  CConcours change = Doublon(4, 103, "Tout Nouveau");  // a contest of the base whose site changes
  lus.push_back(change);
  lus.push_back(Doublon(16, 300, "tout-nouveau"));

  // What the base's own search gives, contest after contest, on a copy run by hand.
  CConcList attendu = base;
  std::vector<std::string> commentaires;
  CConcList temp;
  for (const CConcours& c : lus) temp.AddConcours(c, false);
  for (int32_t i = 0; i < temp.GetNbConcours(); ++i) {
    CConcours c = temp.GetConcours(i);
    std::string premier;
    // Takes the first contest in base order whose normalised site matches, since several spellings
    // of one site coexist in the base and the choice between them must be the same as the
    // driver's.
    for (int32_t j = 0; j < attendu.GetNbConcours() && premier.empty(); ++j) {
      const CConcours* b = attendu.GetPtrConcours(j);
      if (PreparerTexte(b->m_site, true) == PreparerTexte(c.m_site, true)) premier = b->m_site;
    }
    if (!premier.empty()) c.m_site = premier;
    std::vector<CCleConcours> cles;
    int32_t nb = 0;
    std::string comm;
    if (attendu.RechercherDoublons(c, 5, cles, nb))
      for (const auto& k : cles) comm += std::to_string(k.m_source) + "/" + std::to_string(k.m_ident) + " ";
    // A modified contest keeps its own comment: only the site is compared for it.
    const bool ajoute = attendu.AddConcours(c, false);
    commentaires.push_back(c.m_site + " : " + (ajoute ? comm : ""));
    if (!ajoute) {
      // For a modified contest, only the fields that influence later comparisons are copied: site,
      // address, prizes and answers. The others play no part in the result compared.
      CConcours e = attendu.GetConcoursCle(c.GetCle());
      e.m_site = c.m_site;
      e.m_url = c.m_url;
      e.m_lots = c.m_lots;
      e.m_reponses = c.m_reponses;
      attendu.UpdateConcours(e);
    }
  }

  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
  Importer(16);
  std::vector<std::string> obtenus;
  for (int32_t i = 0; i < temp.GetNbConcours(); ++i) {
    // Looked up by key, because the position in the base has nothing to do with the order of
    // reading. The keys are the same on both sides, as no contest here has ident 0.
    const CConcours c = base.GetConcoursCle(temp.GetCle(i));
    std::string comm;
    const std::string texte = c.m_comm;
    const size_t p = texte.find("doublon possible avec ");
    // Labels back into keys: the base's sources here are 4 ("fichier ") and 16 ("").
    if (p != std::string::npos) {
      // 22 is the length of the marker, its final blank included, so `reste` starts at the first
      // label.
      std::string reste = texte.substr(p + 22);
      size_t q = 0;
      while (q < reste.size()) {
        size_t f = reste.find(", ", q);
        if (f == std::string::npos) f = reste.size();
        const std::string label = reste.substr(q, f - q);
        const bool fichier = label.rfind("fichier ", 0) == 0;
        const size_t o = label.find('[');
        // Takes what stands between the brackets. For "fichier [103]" the bracket is at 8 and the
        // length is 13, so 13 - 8 - 2 = 3 characters from position 9 give "103", and the key
        // becomes "4/103".
        comm += std::string(fichier ? "4/" : "16/") + label.substr(o + 1, label.size() - o - 2) + " ";
        q = f + 2;
      }
    }
    obtenus.push_back(std::string(c.m_site) + " : " + comm);
  }
  EXPECT_EQ(obtenus, commentaires);
}

// What the import noted of an imported contest's duplicates: the labels after the marker
// of its comment, empty when none.
std::string DoublonsNotes(const CConcours& c) {
  const std::string comm = c.m_comm;
  const std::string marque = "doublon possible avec ";
  const size_t p = comm.find(marque);
  return p == std::string::npos ? std::string() : comm.substr(p + marque.size());
}

// A duplicate's label in the notes: its source's prefix and its ident.
std::string Etiquette(int32_t source, int32_t ident) {
  // The parentheses build a std::string first, so the sum is valid whether the prefix is a string
  // or a plain character pointer.
  return SourceSitePrefix(source) + ("[" + std::to_string(ident) + "]");
}

// A base of `nb` contests (4/1 to 4/nb) that share nothing with the contests of the cases
// below: other site, other host, no word of six letters. Each scores -2.
void RemplirSansRapport(CConcList& base, int32_t nb) {
  for (int32_t i = 1; i <= nb; ++i) {
    CConcours c = Conc(4, i, "Autre " + std::to_string(i), "http://ailleurs" + std::to_string(i) + ".fr/x");
    c.m_lots = "rien";
    base.AddConcours(c, false);
  }
}

// Each case sets a contest of the base (4/131, the last of three blocks of 64 contests)
// and an imported one (16/900) apart from their site, address, prizes and answers, which
// by default differ in all (score -2). The import must find the contest of the base at
// the threshold `noteA` and not at `pasA`, the score lying between them.
TEST_F(Import, DuplicateCasesScoreAsTheirSiteAddressAndWords) {
  struct Cas {
    const char* quoi;
    std::function<void(CConcours& deBase, CConcours& importe)> preparer;
    // A contest is a duplicate only when its score is strictly above the threshold. The same
    // address on another site gives -2 + 5 = 3, found at 2 and not at 3. Of the three words
    // "voyage, voyage et console", two are found: 2 x 2 + 4 x 2/3 = 6.67, less 2 for the site
    // gives 4.67, between 4 and 5.
    int32_t noteA, pasA;
  };
  // For words, each one found adds 2, up to 14, and the share found adds up to 4, separately for
  // prizes and answers. One word out of one gives 2 + 4. The last case has eight words in each
  // text: 16 is capped at 14, so the total is 3 + 5 + 18 + 18 = 44.
  const std::vector<Cas> cas = {
      {"the same address in other capitals (+5)",
       [](CConcours& b, CConcours& i) {
         b.m_url = "http://www.Jeu.fr/Noel";
         i.m_url = "http://www.jeu.fr/noel";
       },
       2, 3},
      {"the same host, the address with a final slash (+3)",
       [](CConcours& b, CConcours& i) {
         b.m_url = "http://www.jeu.fr/noel/";
         i.m_url = "http://www.jeu.fr/noel";
       },
       0, 1},
      {"the same host in other capitals, other pages (+3)",
       [](CConcours& b, CConcours& i) {
         b.m_url = "HTTP://WWW.JEU.FR/a";
         i.m_url = "http://www.jeu.fr/b";
       },
       0, 1},
      {"two empty addresses (+5)",
       [](CConcours& b, CConcours& i) {
         b.m_url = "";
         i.m_url = "";
       },
       2, 3},
      {"an imported address of 8 characters is its own host (+3)",
       [](CConcours& b, CConcours& i) {
         b.m_url = "http://a/b";
         i.m_url = "http://a";
       },
       0, 1},
      {"the same site in other capitals (+3)",
       [](CConcours& b, CConcours& i) {
         b.m_site = "MonSite";
         i.m_site = "monsite";
       },
       2, 3},
      {"a site written with a blank is another site (-2), the address the same (+5)",
       [](CConcours& b, CConcours& i) {
         b.m_site = "Mon Site";
         i.m_site = "MonSite";
         b.m_url = i.m_url = "http://www.jeu.fr/noel";
       },
       2, 3},
      {"other dates, everything else the same (+3 +5)",
       [](CConcours& b, CConcours& i) {
         b.m_site = i.m_site;
         b.m_url = i.m_url;
         b.m_debut = kMaintenant - 200 * kJour;
         b.m_fin = kMaintenant - 100 * kJour;
       },
       7, 8},
      {"an archive copy is scored like the others (+3 +5)",
       [](CConcours& b, CConcours& i) {
         b.m_site = i.m_site;
         b.m_url = i.m_url;
         b.m_bSupprime = true;
       },
       7, 8},
      {"a prize word of six letters, shared (2 + 4)",
       [](CConcours& b, CConcours& i) { b.m_lots = i.m_lots = "Un voyage"; }, 3, 4},
      {"a word of five letters never counts, the site the same (+3)",
       [](CConcours& b, CConcours& i) {
         b.m_site = i.m_site;
         b.m_lots = i.m_lots = "stylo";
       },
       2, 3},
      {"an answer word found across the blanks of the contest of the base (2 + 4)",
       [](CConcours& b, CConcours& i) {
         b.m_reponses = "une se maine";
         i.m_reponses = "Semaine";
       },
       3, 4},
      {"laissez among the answers is no word, the site the same (+3)",
       [](CConcours& b, CConcours& i) {
         b.m_site = i.m_site;
         b.m_reponses = i.m_reponses = "laissez";
       },
       2, 3},
      {"laissez among the prizes is a word (2 + 4)",
       [](CConcours& b, CConcours& i) { b.m_lots = i.m_lots = "laissez"; }, 3, 4},
      {"a word twice in the imported prizes counts twice (4 + 8/3)",
       [](CConcours& b, CConcours& i) {
         b.m_lots = "voyage";
         i.m_lots = "voyage, voyage et console";
       },
       4, 5},
      {"every criterion at its highest: 3 + 5 + (14 + 4) twice, the 2 a word capped at 14",
       [](CConcours& b, CConcours& i) {
         b.m_site = i.m_site;
         b.m_url = i.m_url;
         b.m_lots = i.m_lots = "tablette console voyage bicyclette montres jumelles cheminee chocolat";
         b.m_reponses = i.m_reponses = "decembre janvier fevrier septembre novembre octobre juillet vacances";
       },
       43, 44},
  };
  config.m_doublonRech = config.m_doublonComm = true;
  for (const Cas& k : cas) {
    for (const int32_t seuil : {k.noteA, k.pasA}) {
      SCOPED_TRACE(std::string(k.quoi) + ", threshold " + std::to_string(seuil));
      // Rebuilt for each threshold, because the import adds 16/900 to the base; kept, it would be
      // modified the second time and its comment left as it was.
      base = CConcList();
      base.m_dernierIdImport = 500;
      RemplirSansRapport(base, 130);
      CConcours deBase = Conc(4, 131, "Site du concours", "http://www.site.fr/jeu");
      CConcours importe = Conc(16, 900, "Site importe", "http://www.importe.fr/jeu");
      deBase.m_lots = importe.m_lots = "-";
      // Applied after the defaults and before the contest is added, so a case may copy a field
      // from one contest to the other and need not state the rest.
      k.preparer(deBase, importe);
      base.AddConcours(deBase, false);
      lus = {importe};
      config.m_doublonSensib = seuil;
      demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
      Importer(16);
      EXPECT_EQ(DoublonsNotes(base.GetConcoursCle({16, 900})), seuil == k.noteA ? "fichier [131]" : "");
      // The base's own search agrees.
      std::vector<CCleConcours> cles;
      int32_t nb = 0;
      // By now the base contains the imported contest too. The count is still 1 or 0, so the
      // search has to leave out the contest with the same key, which would match itself on site
      // and address.
      base.RechercherDoublons(importe, seuil, cles, nb);
      EXPECT_EQ(nb, seuil == k.noteA ? 1 : 0);
    }
  }
}

// Under every score, every contest is a duplicate: the whole base, in key order, each once,
// with the contests the same import added before, and never the contest itself.
TEST_F(Import, ThresholdUnderEveryScoreListsTheWholeBaseInKeyOrder) {
  config.m_doublonRech = config.m_doublonComm = true;
  // The lowest score in use is -2, for another site and nothing in common, and -2 is above -3, so
  // no contest can be skipped, not even by a shortcut that rules out a whole block.
  config.m_doublonSensib = -3;
  RemplirSansRapport(base, 130);
  base.AddConcours(Conc(0, 7, "Perso"), false);  // a source before the file's
  // Read in the order 901, 900, against the order of the keys. The first cannot list the second,
  // which is not in the base yet, whereas the second lists the first, at its place by key.
  lus = {Conc(16, 901, "Premier"), Conc(16, 900, "Second")};
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
  Importer(16);
  std::string attendu = Etiquette(0, 7);
  for (int32_t i = 1; i <= 130; ++i) attendu += ", " + Etiquette(4, i);
  EXPECT_EQ(DoublonsNotes(base.GetConcoursCle({16, 901})), attendu);
  EXPECT_EQ(DoublonsNotes(base.GetConcoursCle({16, 900})), attendu + ", " + Etiquette(16, 901));
}

// A contest of the base that the import changes is compared by what it became, and a
// contest the import added is found by the contests after it.
TEST_F(Import, ContestsChangedOrAddedByTheImportAreComparedAsTheyBecame) {
  config.m_doublonRech = config.m_doublonComm = true;
  // A shared site alone is enough here: 3 is above 2. A different site with nothing else in common
  // stays at -2.
  config.m_doublonSensib = 2;
  RemplirSansRapport(base, 130);
  CConcours change = Conc(4, 70, "Nouveau site", "http://www.nouveau.fr/jeu");  // 4/70 was "Autre 70"
  change.m_lots = "rien";
  CConcours ajoute = Conc(16, 901, "Nouveau site", "http://www.ailleurs.fr/");
  ajoute.m_lots = "rien";
  CConcours dernier = Conc(16, 902, "Nouveau site", "http://www.nouveau.fr/jeu");
  dernier.m_lots = "rien";
  CConcours ancien = Conc(16, 903, "Autre 71", "http://ailleurs70.fr/x");  // what 4/70 no longer is
  ancien.m_lots = "rien";
  lus = {change, ajoute, dernier, ancien};
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
  Importer(16);
  EXPECT_EQ(DoublonsNotes(base.GetConcoursCle({16, 901})), "fichier [70]");  // the same site: 3
  // 4/70 matches by its new site and its new address, 3 + 5 = 8, and 16/901 by its site alone, 3.
  EXPECT_EQ(DoublonsNotes(base.GetConcoursCle({16, 902})), "fichier [70], " + Etiquette(16, 901));
  // 4/71 by its site (3); not 4/70, which its old address would have made one (-2 + 5).
  EXPECT_EQ(DoublonsNotes(base.GetConcoursCle({16, 903})), "fichier [71]");
}

// Base for the tests that read one contest again. The stored contest and the one the site returns
// share the key 16/1001 and differ in nearly all the rest, so each field shows whose value was
// kept.
class Reimport : public Import {
 protected:
  void SetUp() override {
    // Called first: it sets the title and the configuration, and the base must be prepared before
    // contests are added for these tests.
    Import::SetUp();
    CConcours e = Conc(16, 1001, "Mon site", "http://ancien.fr/");
    e.m_comm = "A moi";
    e.m_flags = CONC_FAIT | CONC_PRIO;
    e.m_etatsLogins = {{1, 0}, {3, -2}};
    e.m_nbLoginsMarques = 2;
    e.m_rating = 3;
    base.AddConcours(e, false);
    base.AddConcours(Conc(4, 7, "Fichier"), false);
    // A contest of a source other than the site, like 4/7 above. Both are there to be refused.
    base.AddConcours(Conc(3, 8, "Perso"), false);
    CConcours i = Conc(16, 1001, "Site du site", "http://nouveau.fr/", kMaintenant + 40 * kJour);
    i.m_debut = kMaintenant - 5 * kJour;
    i.m_lots = "Nouveau lot";
    i.m_comm = "Commentaire du site";
    i.m_flags = CONC_NOUVEAU | CONC_QS;
    i.m_type = 3;
    lus = {i};
  }
  // `m` receives the updated contest when the result is true. A new driver is built for each call.
  bool Reimporter(const CCleConcours& cle, CConcours& m) { return Driver().Reimporter(cle, m); }
};

TEST_F(Reimport, KeepsWhatTheUserAddedAndTakesTheSiteData) {
  const CConcours avant = base.GetConcoursCle({16, 1001});
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
  CConcours m;
  ASSERT_TRUE(Reimporter({16, 1001}, m));
  // Reading a single contest passes its ident as the lower bound and -1 as the upper one, unlike
  // an import, which asks for a range.
  EXPECT_EQ(appels, (std::vector<std::string>{"tirelune 1001 -1"}));
  const CConcours e = base.GetConcoursCle({16, 1001});
  EXPECT_EQ(e.m_url, "http://nouveau.fr/");
  EXPECT_EQ(e.m_fin, kMaintenant + 40 * kJour);
  EXPECT_EQ(e.m_lots, "Nouveau lot");
  EXPECT_EQ(e.m_type, 3);
  // Stricter than the merge: the site name and the start are kept as well, and no flag of the site
  // is taken, so CONC_QS does not appear.
  EXPECT_EQ(e.m_site, "Mon site");
  EXPECT_EQ(e.m_debut, avant.m_debut);
  EXPECT_EQ(e.m_comm, "A moi");
  EXPECT_EQ(e.m_flags, CONC_FAIT | CONC_PRIO);
  EXPECT_EQ(e.m_etatsLogins, avant.m_etatsLogins);
  EXPECT_EQ(e.m_rating, 3);
  EXPECT_EQ(m.m_url, e.m_url);
  // Reading an old contest again says nothing about the newest one, so the last import number must
  // not move. No list call is made either: the caller gets the contest in `m`.
  EXPECT_EQ(base.m_dernierIdImport, 500);
  EXPECT_TRUE(demandes.appels.empty());
  EXPECT_EQ(Messages().size(), 0u);
}

// The refusal comes before any read. The sentence ends with the label of the source, "fichier "
// for 4 and nothing for 3, hence the final blank in both texts.
TEST_F(Reimport, OnlyForMakerSiteContests) {
  CConcours m;
  EXPECT_FALSE(Reimporter({4, 7}, m));
  EXPECT_FALSE(Reimporter({3, 8}, m));
  EXPECT_TRUE(appels.empty());
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Cette fonction n'est pas utilisable pour les concours fichier ",
                                                  "Cette fonction n'est pas utilisable pour les concours "}));
  EXPECT_EQ(demandes.vus[0].titre, "Rivax v3.4");
}

TEST_F(Reimport, CancelOrClosedPreviewChangesNothing) {
  const CConcours avant = base.GetConcoursCle({16, 1001});
  CConcours m;
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Annuler);
  EXPECT_FALSE(Reimporter({16, 1001}, m));
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Non);
  apercu = [](CConcList&) { return false; };
  EXPECT_FALSE(Reimporter({16, 1001}, m));
  // The source now reports 0 contests with a message, so a plain box replaces the question and
  // there is nothing to update; the stored contest stays.
  lus.clear();  // the site no longer lists it
  EXPECT_FALSE(Reimporter({16, 1001}, m));
  EXPECT_EQ(appels.back(), "tirelune 1001 -1");
  EXPECT_EQ(base.GetConcoursCle({16, 1001}).m_url, avant.m_url);
  EXPECT_EQ(base.GetConcoursCle({16, 1001}).m_fin, avant.m_fin);
}

TEST_F(Reimport, SessionIdIsReportedAndUpdatedAllTheSame) {
  lus[0].m_url = "http://nouveau.fr/jeu.php?PHPSESSID=abc";
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
  CConcours m;
  ASSERT_TRUE(Reimporter({16, 1001}, m));
  // Unlike the merge, the sentence gives only the ident and no site name. The address is reported
  // and stored as received.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Attention au concours [1001] :\nl'URL de ce concours contient "
                                                  "vraisemblablement\nun identifiant de session, pensez \xE0 le "
                                                  "supprimer !"}));
  EXPECT_EQ(base.GetConcoursCle({16, 1001}).m_url, "http://nouveau.fr/jeu.php?PHPSESSID=abc");
}

// A count the service could not give is a failure, said as one: with the account set, the
// service alone; without it, the account too. Nothing is imported.
TEST_F(Import, MakerSiteCommandSaysAnUnreachableService) {
  const std::string injoignable = "Impossible de contacter le serveur Tirelune (ou le temps de r\xE9ponse est trop long).";
  const std::string compte =
      "\n\nAvant de pouvoir importer des concours, veuillez aussi renseigner\n"
      "vos pseudo et mot de passe dans l'onglet 'Tirelune' des options.";
  struct Cas {
    const char* login;
    const char* pwd;
    std::string attendu;
  } cas[] = {
      {"joueur", "secret", injoignable},
      {"", "", injoignable + compte},
      {"joueur", "", injoignable + compte},
  };
  for (const Cas& c : cas) {
    demandes.vus.clear();
    config.m_loginTL = c.login;
    config.m_pwdTL = c.pwd;
    config.m_sourceImport = 4;
    EXPECT_FALSE(Driver().PreparerImportTirelune([](int32_t) { return CImportConcours::NB_NOUVEAUX_INJOIGNABLE; }));
    EXPECT_EQ(Messages(), std::vector<std::string>{c.attendu}) << c.login << "/" << c.pwd;
    EXPECT_EQ(config.m_sourceImport, 4);
  }
  EXPECT_TRUE(appels.empty());
}

TEST_F(Import, MakerSiteCommandAsksTheCountFirst) {
  lus = {Conc(16, 1, "A")};
  config.m_sourceImport = 4;
  int32_t demande = -1;
  // The callback receives the last import number, so the service can count what came after it.
  // With 0 the command says so, returns false, and no contest is read.
  EXPECT_FALSE(Driver().PreparerImportTirelune([&](int32_t dernier) {
    demande = dernier;
    return 0;
  }));
  EXPECT_EQ(demande, 500);
  EXPECT_TRUE(appels.empty());
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Aucun concours n'a \xE9t\xE9 mis en ligne depuis votre dernier import."}));
  demandes.reponsesTroisVoies.push_back(ReponseTroisVoies::Oui);
  // The same driver is kept for both steps: PreparerImportTirelune returns true and sets the
  // source to 16, then ImporterConcours reads that setting. The driver works on the fixture's own
  // configuration, which is why the change can be checked there.
  CImportConcours d = Driver();
  ASSERT_TRUE(d.PreparerImportTirelune([](int32_t) { return 3; }));
  d.ImporterConcours();
  EXPECT_EQ(appels, (std::vector<std::string>{"tirelune 501 999999999"}));
  EXPECT_EQ(config.m_sourceImport, 16);
  EXPECT_TRUE(base.ExistsConcours({16, 1}));
}

}  // namespace

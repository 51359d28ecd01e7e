// The launch as the contest window receives it: a recording window endpoint, a
// recording process launcher, scripted answers; every option restored after each test.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Config.h"
#include "app/MessagesFenetres.h"
#include "database/ConcList.h"
#include "fakes/DemandesUtilisateurFake.h"
#include "fakes/RecordingLauncher.h"
#include "mainwindow/LancementConcours.h"
#include "platform/Jours.h"

namespace {

using M = CopyDataMessage;

// Stands in for the real windows: handles count up from 1 and are not reused, and a test closes a
// window by erasing its handle from ouvertes.
struct FenetresDeTest : IFenetresConcours {
  std::map<int, std::vector<std::string>> recus;
  std::vector<std::string> placements;
  std::set<int> ouvertes;
  int prochain = 1;
  bool disponible = true;
  int Creer() override {
    // Handle 0 tells the launch that no window could be made.
    if (!disponible) return 0;
    ouvertes.insert(prochain);
    return prochain++;
  }
  // Messages are recorded even for a closed handle, so a launch that forgot to ask Existe first
  // would be caught by the tests.
  void Envoyer(int handle, const std::string& texte) override { recus[handle].push_back(texte); }
  bool Existe(int handle) const override { return ouvertes.count(handle) != 0; }
  void Placer(int handle, bool aDroite, int y, bool dessus) override {
    placements.push_back(std::to_string(handle) + (aDroite ? " droite " : " gauche ") + std::to_string(y) +
                         (dessus ? " dessus" : ""));
  }
};

// Outside actions are written to one journal as short texts, so a test can check their order as
// well as their presence.
struct ServicesDeTest : IServicesLancement {
  std::map<std::string, int32_t> statuts;
  std::vector<std::string> journal;
  // A site missing from the map gives false with the status set to 0, which is distinct from a
  // site whose status is known.
  bool EtatIPSite(const std::string& site, int32_t& statut) override {
    statut = 0;
    auto it = statuts.find(site);
    if (it == statuts.end()) return false;
    statut = it->second;
    return true;
  }
  // Sites whose information page is still to be loaded; the loads asked, in order.
  std::set<std::string> aCharger;
  // Kept with their continuations so that a test decides when, and in which state of the windows,
  // each page arrives.
  std::vector<std::pair<std::string, std::function<void(const std::string&)>>> chargements;
  // A site listed in aCharger answers false with an empty text, which sends the launch to
  // ChargerInfosSite.
  bool InfosSiteConnues(const std::string& site, std::string& infos) override {
    infos = aCharger.count(site) ? "" : "infos " + site;
    return !aCharger.count(site);
  }
  void ChargerInfosSite(const std::string& site, std::function<void(const std::string&)> suite) override {
    chargements.emplace_back(site, std::move(suite));
  }
  std::string TitreApplication() override { return "Rivax 3.4"; }
  std::string Titre() override { return "Rivax 3.4 - base"; }
  void OuvrirQuickform() override { journal.push_back("quickform"); }
  bool OuvrirAdresse(const std::string& url) override {
    journal.push_back("adresse " + url);
    return true;
  }
  // The continuation runs at once, inside the call, so a whole series is finished when LancerSerie
  // returns and the tests never wait.
  void PlusTard(int ms, std::function<void()> suite) override {
    journal.push_back("pause " + std::to_string(ms));
    suite();
  }
};

// Plays the cookie store: a type with no entry gives 0, nothing found.
struct CookiesDeTest : ICookiesLancement {
  std::map<int, int> trouves;  // type -> result while not erased
  std::vector<std::string> journal;
  int Verifier(const std::string&, int type, bool effacer) override {
    journal.push_back("verifier " + std::to_string(type) + (effacer ? " effacer" : ""));
    // Erasing comes before the lookup, so an erasing call already reports 0 and later checks of
    // that type do too.
    if (effacer) trouves.erase(type);
    auto it = trouves.find(type);
    return it == trouves.end() ? 0 : it->second;
  }
  void NettoyerAvantSerie() override { journal.push_back("nettoyer"); }
};

// Holds one launch object wired to the fakes, with a base of one identity (3) and one contest
// (source 16, ident 11). The configuration is global, so it is copied before each test and put
// back after it.
class LancementConcours : public ::testing::Test {
 protected:
  void SetUp() override {
    sauvegarde = g_config;
    // Options the cases rely on, whatever their defaults.
    g_config.m_viewlogins = true;
    g_config.m_visuQS = false;
    g_config.m_QSsemiAuto = 0;
    g_config.m_recapDroite = g_config.m_recapOnTop = g_config.m_recapDecal = false;
    g_config.m_checkCookies = g_config.m_checkCookiesFlash = false;
    g_config.m_autoeraseCookies = g_config.m_autoeraseCookiesFlash = false;
    g_config.m_alertIP = g_config.m_alertIPSitesOnly = g_config.m_alertIPSitesSurs = false;
    g_config.m_nepaslancerIE = false;
    g_config.m_tjrslancerAntiCookies = g_config.m_smartAntiCookies = false;
    g_config.m_choixAntiCookie = 0;
    g_config.m_antiCookies.clear();
    g_config.m_timerMultiOpen = 0;
    g_config.m_browser = {};
    CDonneesLogin l;
    l.m_id = 3;
    l.m_login = "moi";
    l.m_flags = LOGIN_ACTIF;
    base.AddLogin(l);
    base.AddConcours(Concours(11), false);
  }
  void TearDown() override { g_config = sauvegarde; }

  // Builds the same contest for any ident, so two of them differ only by ident and address. Tests
  // change the returned copy freely without touching the one in the base.
  static CConcours Concours(int32_t ident) {
    CConcours c;
    c.m_source = 16;
    c.m_ident = ident;
    c.m_site = "site.fr";
    c.m_url = "https://jeu.example/" + std::to_string(ident);
    c.m_reponses = "r\xE9ponses";
    c.m_lots = "un v\xE9lo";
    c.m_debut = rivax::DebutJourUTC(2026, 6, 1);
    // The end lies at 23:00 on the last day rather than at its start, so the contest is still open
    // during 30 June.
    c.m_fin = rivax::DebutJourUTC(2026, 6, 30) + 23 * 3600;
    c.m_etatsLogins = {{3, 7}};
    return c;
  }
  // Indexing the map creates an empty entry for an unknown handle, here as in the two helpers
  // below, so check the size or emptiness of recus before calling them.
  std::vector<std::string> Recus(int handle = 1) { return fenetres.recus[handle]; }
  // The commands of a window's messages, in order.
  std::vector<int32_t> Commandes(int handle = 1) {
    std::vector<int32_t> v;
    for (const auto& t : fenetres.recus[handle]) v.push_back(M::LireVersConcours(t)->commande);
    return v;
  }
  // Gives the payload of the first message with that command. The "<absent>" marker keeps a
  // message never sent apart from one sent with an empty payload.
  std::string Payload(int32_t commande, int handle = 1) {
    for (const auto& t : fenetres.recus[handle])
      if (M::LireVersConcours(t)->commande == commande) return M::LireVersConcours(t)->payload;
    return "<absent>";
  }

  CConfig sauvegarde;
  CConcList base;
  FenetresDeTest fenetres;
  ServicesDeTest services;
  CookiesDeTest cookies;
  testsupport::DemandesUtilisateurFake demandes;
  testsupport::RecordingLauncher lanceur;
  rivax::CHistoriqueIP histo;
  // Declared last because it is built on references to the members above, which must exist before
  // it and outlive it. The base is handed over as a function.
  CLancementConcours lancement{demandes, fenetres, services, cookies, histo, [this] { return &base; }, lanceur};
};

TEST_F(LancementConcours, SequenceAuOctetPres) {
  ASSERT_TRUE(lancement.LancerConcours(base.GetConcoursCle({16, 11}), 1));
  // Each message is a command code, a bar and a payload. The first payload packs the contest key,
  // source times 2^24 plus ident: 16 * 16777216 + 11 = 268435467. In the 07 messages the number is
  // not padded to a fixed width, so 10 and 11 make the field one character longer than 9. The
  // literal with "faut" is split because f is a hex digit and would be read as part of the escape
  // before it.
  const std::vector<std::string> attendu = {
      "01|268435467",
      "02|site.fr",
      "04|r\xE9ponses||un v\xE9lo",
      "05|concours du 01.06.2026 au 30.06.2026",
      "06|1",
      "08|0000",
      "07|00000003|000000000007|moi||\\",
      "07|00000003|000000000001|",
      "07|00000003|000000000002|",
      "07|00000003|000000000003|",
      "07|00000003|000000000004|",
      "07|00000003|000000000005|",
      "07|00000003|000000000006|",
      "07|00000003|000000000007|",
      "07|00000003|000000000008|",
      "07|00000003|000000000009|",
      "07|00000003|0000000000010| \r\n\r\n ",
      "07|00000003|0000000000011|",
      "03|e https://jeu.example/11|(par d\xE9" "faut)",
      "09|",
      "10|infos site.fr",
      "00|Rivax 3.4",
      "-1|",
  };
  EXPECT_EQ(Recus(), attendu);
  EXPECT_EQ(fenetres.placements, std::vector<std::string>{"1 gauche 0"});
  // Launching also marks the contest as launched in the base, which the cleaning before a series
  // relies on.
  EXPECT_TRUE(base.EstLance({16, 11}));
}

TEST_F(LancementConcours, TextesSelonLeConcoursEtLesOptions) {
  CDonneesSite s("site.fr");
  s.m_notes = "  mes notes \r\n";
  s.m_navigateur = 2;
  base.SetSite(s);
  g_config.m_browser[2] = "firefox";
  // This value shows as the last digit of the options payload: 2 in the rows below, against 0 in
  // the plain sequence.
  g_config.m_QSsemiAuto = 2;

  // Each row edits a fresh contest, launches it with the given status and checks one command's
  // payload only.
  struct Cas {
    const char* quoi;
    std::function<void(CConcours&)> changer;
    int statut;
    int32_t commande;
    std::string payload;
  };
  // For the address, "e " lets the window open the page and "eX" holds it back, for status 4 or an
  // archived copy. The lead address contains a bar of its own, so the browser's name is what
  // follows the last bar, not the second field.
  const Cas cas[] = {
      {"answers '-' send the principle", [](CConcours& c) { c.m_reponses = "-"; c.m_principe = "le principe"; },
       1, CWC_TEXTES, "le principe||un v\xE9lo"},
      {"tie-breaker without histogram", [](CConcours& c) { c.m_flags = CONC_QS | CONC_PRIO; }, 1, CWC_OPTIONS,
       "2012"},
      {"daily dates", [](CConcours& c) { c.m_flags = CONC_JOURNALIER; }, 1, CWC_DATES,
       "concours journalier du 01.06.2026 au 30.06.2026"},
      {"a done contest is not opened by its window", [](CConcours&) {}, 4, CWC_URL,
       "eXhttps://jeu.example/11|firefox"},
      {"an archive copy is not opened by its window", [](CConcours& c) { c.m_bSupprime = true; }, 1, CWC_URL,
       "eXhttps://jeu.example/11|firefox"},
      {"the lead address goes first", [](CConcours& c) { c.m_urlLead = "https://lead.example/?a=1|b"; }, 1,
       CWC_URL, "e https://lead.example/?a=1|b|firefox"},
      {"site notes trimmed", [](CConcours&) {}, 1, CWC_NOTES_SITE, "mes notes"},
  };
  for (const auto& c : cas) {
    // Only the messages are cleared; handles keep growing from one row to the next.
    fenetres.recus.clear();
    CConcours conc = Concours(11);
    c.changer(conc);
    ASSERT_TRUE(lancement.LancerConcours(conc, c.statut));
    // Creer has already moved prochain on, so the window just made is the one before it.
    const int h = fenetres.prochain - 1;
    EXPECT_EQ(Payload(c.commande, h), c.payload) << c.quoi;
  }
  // With the histogram option on, the first digit for a tie-breaker contest is 1 instead of 2; the
  // third is 0 because the contest lacks CONC_PRIO.
  g_config.m_visuQS = true;
  CConcours qs = Concours(11);
  qs.m_flags = CONC_QS;
  lancement.LancerConcours(qs, 1);
  EXPECT_EQ(Payload(CWC_OPTIONS, fenetres.prochain - 1), "1002");
}

TEST_F(LancementConcours, AlerteIPSurLeSiteDuConcoursLance) {
  g_config.m_alertIP = true;
  g_config.m_alertIPSitesSurs = true;
  histo.ChangementIP("1.1.1.1");
  // The alert needs the address recorded for this contest to equal the latest one, so both are set
  // to the same value. Status 3 for the site then gives "R".
  histo.m_map[{16, 11}] = "1.1.1.1";
  services.statuts = {{"site.fr", 3}, {"sur.fr", 1}};

  ASSERT_TRUE(lancement.LancerConcours(base.GetConcoursCle({16, 11}), 1));
  // Right after the dates, with the launched site's rule.
  const auto cmds = Commandes(1);
  // Stops the test here if messages are missing, since the next lines index up to 4.
  ASSERT_GE(cmds.size(), 5u);
  EXPECT_EQ(cmds[3], CWC_DATES);
  EXPECT_EQ(cmds[4], CWC_ALERTE_IP);
  EXPECT_EQ(Payload(CWC_ALERTE_IP, 1), "R");

  // A safe site is not checked, whatever the shown contest.
  CConcours sur = Concours(11);
  // Same key as before, so the recorded address still matches; the site's status of 1 alone makes
  // the difference.
  sur.m_site = "sur.fr";
  lancement.LancerConcours(sur, 1);
  EXPECT_EQ(Payload(CWC_ALERTE_IP, 2), "<absent>");

  // Another address than the recorded one: no alert.
  histo.m_derniere = "2.2.2.2";
  lancement.LancerConcours(base.GetConcoursCle({16, 11}), 1);
  EXPECT_EQ(Payload(CWC_ALERTE_IP, 3), "<absent>");

  // Only sites marked for the check, when asked so.
  histo.m_derniere = "1.1.1.1";
  // The addresses match again, so the silence comes from this option: the site has no record
  // asking for the check until one is stored just below. Each launch opens a new window, hence
  // handles 4 and 5.
  g_config.m_alertIPSitesOnly = true;
  lancement.LancerConcours(base.GetConcoursCle({16, 11}), 1);
  EXPECT_EQ(Payload(CWC_ALERTE_IP, 4), "<absent>");
  CDonneesSite s("site.fr");
  s.m_bVerifIP = true;
  base.SetSite(s);
  lancement.LancerConcours(base.GetConcoursCle({16, 11}), 1);
  EXPECT_EQ(Payload(CWC_ALERTE_IP, 5), "R");
}

TEST_F(LancementConcours, QuestionsCookiesEtSession) {
  g_config.m_checkCookies = true;
  cookies.trouves = {{2, 2}};
  // The scripted No makes the launch return false before any window gets a message.
  demandes.reponsesQuestions = {false};
  EXPECT_FALSE(lancement.LancerConcours(base.GetConcoursCle({16, 11}), 1));
  EXPECT_TRUE(fenetres.recus.empty());
  ASSERT_EQ(demandes.vus.size(), 1u);
  // Compares the first 50 bytes only, leaving the rest of the wording free to change.
  EXPECT_EQ(demandes.vus[0].texte.substr(0, 50), "Attention, votre PC contient un cookie qui corresp");

  // Erased automatically: no question any more.
  g_config.m_autoeraseCookies = true;
  EXPECT_TRUE(lancement.LancerConcours(base.GetConcoursCle({16, 11}), 1));
  // The journal was not cleared, so it covers both launches. The check after the erasing one finds
  // nothing, which is why the second launch goes on without asking. Type 2 alone appears because
  // the Flash check is off.
  EXPECT_EQ(cookies.journal, (std::vector<std::string>{"verifier 2", "verifier 2", "verifier 2 effacer",
                                                       "verifier 2"}));

  struct Cas {
    const char* url;
    bool message;
  };
  // A parameter merely called session is not enough, and the address with sessid next to quizclub
  // is let through as well.
  const Cas cas[] = {{"https://a.fr/jeu.php?PHPSESSID=12", true},
                     {"https://a.fr/?session_id=4", true},
                     {"https://a.fr/?CFID=4", true},
                     {"https://a.fr/?sessid=1&quizclub=2", false},
                     {"https://a.fr/?session=1", false}};
  for (const auto& c : cas) EXPECT_EQ(UrlAvecIdentifiantSession(c.url), c.message) << c.url;
}

TEST_F(LancementConcours, FenetresCompteesJusquAFermetureEtCascade) {
  // With this option each window already open shifts the next one by 18: the second is placed at
  // 18, and once both are closed the third starts again at 0.
  g_config.m_recapDecal = true;
  g_config.m_recapDroite = true;
  g_config.m_recapOnTop = true;
  lancement.LancerConcours(base.GetConcoursCle({16, 11}), 1);
  lancement.LancerConcours(base.GetConcoursCle({16, 11}), 1);
  EXPECT_EQ(lancement.NbFenetresConcours(), 2);
  EXPECT_EQ(fenetres.placements, (std::vector<std::string>{"1 droite 0 dessus", "2 droite 18 dessus"}));
  // However a window goes (verdict, close box, Escape), it leaves the count.
  fenetres.ouvertes.erase(1);
  // No closing call is made on the launch object: the count has to come from asking whether each
  // handle still exists.
  EXPECT_EQ(lancement.NbFenetresConcours(), 1);
  fenetres.ouvertes.erase(2);
  EXPECT_EQ(lancement.NbFenetresConcours(), 0);
  lancement.LancerConcours(base.GetConcoursCle({16, 11}), 1);
  EXPECT_EQ(fenetres.placements.back(), "3 droite 0 dessus");

  // No contest window available: logged, nothing sent.
  fenetres.disponible = false;
  fenetres.recus.clear();
  // The launch still returns true: a window that cannot be made is not a refusal, and false is
  // what ends a series.
  EXPECT_TRUE(lancement.LancerConcours(base.GetConcoursCle({16, 11}), 1));
  EXPECT_TRUE(fenetres.recus.empty());
}

TEST_F(LancementConcours, InfosDuSiteAChargerEnvoyeesQuandEllesArrivent) {
  services.aCharger = {"site.fr"};
  ASSERT_TRUE(lancement.LancerConcours(base.GetConcoursCle({16, 11}), 1));
  ASSERT_TRUE(lancement.LancerConcours(base.GetConcoursCle({16, 11}), 1));
  // Both windows are complete without waiting for the page.
  EXPECT_EQ(Payload(CWC_INFOS_TLN, 1), "");
  EXPECT_EQ(Recus(1).back(), "-1|");
  // Two windows on the same site make two requests, each with a continuation tied to its own
  // window.
  ASSERT_EQ(services.chargements.size(), 2u);
  EXPECT_EQ(services.chargements[0].first, "site.fr");

  // The page comes: the first window, still open, gets it; the closed one gets nothing.
  fenetres.ouvertes.erase(2);
  for (auto& [site, suite] : services.chargements) suite("[b]r\xE8gles[/b]");
  EXPECT_EQ(Recus(1).back(), "10|[b]r\xE8gles[/b]");
  // Its last message is still the closing "-1|", so the late page was not sent to the closed
  // window.
  EXPECT_EQ(Recus(2).back(), "-1|");
}

TEST_F(LancementConcours, SerieAvecPausesNettoyageEtQuickform) {
  base.AddConcours(Concours(12), false);
  base.AddConcours(Concours(13), false);
  g_config.m_timerMultiOpen = 3000;
  // Each row pairs a contest key with the status to launch it under.
  const std::vector<ConcoursALancer> rows = {{CleListe(16, 11), 1}, {CleListe(16, 12), 1}, {CleListe(16, 13), 1}};
  lancement.LancerSerie(rows);
  EXPECT_EQ(fenetres.recus.size(), 3u);
  // Three contests make two pauses: the wait falls between launches, with none after the last.
  EXPECT_EQ(services.journal, (std::vector<std::string>{"pause 3000", "pause 3000"}));

  // Smart cleaning: contests launched since the last cleaning clean first.
  services.journal.clear();
  g_config.m_tjrslancerAntiCookies = true;
  g_config.m_smartAntiCookies = true;
  // Empties the launched list, so the first series below finds nothing launched and skips the
  // cleaning although the option is on.
  base.ClearLances();
  lancement.LancerSerie({rows[0]});
  EXPECT_TRUE(cookies.journal.empty());
  lancement.LancerSerie({rows[1], rows[0]});
  EXPECT_EQ(cookies.journal, std::vector<std::string>{"nettoyer"});
  // Cleaning is followed by its own pause of 500, which comes before the 3000 between the two
  // contests.
  EXPECT_EQ(services.journal.front(), "pause 500");
  EXPECT_EQ(base.GetLances().size(), 2u);  // emptied, then the two launched again

  // An outside cleaner is started by its argv.
  g_config.m_choixAntiCookie = 1;
  // Two contests are in the launched list at this point, so this series must clean first, now with
  // the outside program instead of the built-in cleaning.
  g_config.m_antiCookies = "/opt/nettoyeur";
  lancement.LancerSerie({rows[0]});
  ASSERT_EQ(lanceur.calls.size(), 1u);
  EXPECT_EQ(lanceur.calls[0], std::vector<std::string>{"/opt/nettoyeur"});

  // The quick form opens at the end when a launched site asks for it; a refusal ends all.
  g_config.m_tjrslancerAntiCookies = false;
  CDonneesSite s("site.fr");
  s.m_bQuickform = true;
  base.SetSite(s);
  services.journal.clear();
  lancement.LancerSerie({rows[0]});
  // A single row has no pause between launches and cleaning is off, so the quick form is the only
  // action left.
  EXPECT_EQ(services.journal, std::vector<std::string>{"quickform"});
  services.journal.clear();
  g_config.m_checkCookies = true;
  // No answer is scripted, and the question then counts as refused. The refusal comes at the first
  // contest, so the series opens no window, makes no pause and leaves the quick form shut.
  cookies.trouves = {{2, 2}};
  const size_t avant = fenetres.recus.size();
  lancement.LancerSerie(rows);
  EXPECT_EQ(fenetres.recus.size(), avant);
  EXPECT_TRUE(services.journal.empty());
}

TEST_F(LancementConcours, OuvrirSansFenetre) {
  const int64_t maintenant = rivax::HeureLocale(2026, 6, 10, 12);
  // The position in this list is the browser number used by the rows: 0 goes to the system
  // browser, 3 is left empty on purpose, and %u marks where the address goes.
  g_config.m_browser = {"", "firefox --new-window %u", "\"/opt/mon nav/nav\"", "", "navigateur --private-window"};

  // A row expects either a program's argv, a system browser call, or one message to the user with
  // nothing started.
  struct Cas {
    const char* quoi;
    int navigateur;
    std::string url;
    std::vector<std::vector<std::string>> argv;
    std::vector<std::string> journal;
    size_t messages;
  };
  // Addresses are checked before either way of opening: control characters are refused for the
  // system browser too. An accented letter stored as the single byte E9 reaches the program as
  // UTF-8, C3 A9.
  const Cas cas[] = {
      {"system browser", 0, "https://jeu.example/11", {}, {"adresse https://jeu.example/11"}, 0},
      {"template with the address in place", 1, "https://jeu.example/11",
       {{"firefox", "--new-window", "https://jeu.example/11"}}, {}, 0},
      {"quoted path, address appended", 2, "https://jeu.example/11", {{"/opt/mon nav/nav", "https://jeu.example/11"}},
       {}, 0},
      {"an address that is not a web one is refused", 1, "file:///etc/passwd", {}, {}, 1},
      {"a browser name that cannot name a program", 3, "https://jeu.example/11", {}, {}, 1},
      // The same rule and the same launch as the contest window's.
      {"a browser entry with its arguments", 4, "https://jeu.example/caf\xE9",
       {{"navigateur", "--private-window", "https://jeu.example/caf\xC3\xA9"}}, {}, 0},
      {"a line feed", 4, "https://jeu.example/a\nb", {}, {}, 1},
      {"an ESC", 1, "https://jeu.example/\x1B[31m", {}, {}, 1},
      {"a BEL to the system browser", 0, "https://jeu.example/\x07", {}, {}, 1},
  };
  for (const auto& c : cas) {
    lanceur.calls.clear();
    services.journal.clear();
    demandes.vus.clear();
    g_config.m_defaultBrowser = c.navigateur;
    CConcours conc = Concours(11);
    conc.m_url = c.url;
    // OuvrirConcours takes only the source and ident and reads the contest from the base, so the
    // row's address must be stored there first.
    base.UpdateConcours(conc);
    lancement.OuvrirConcours(16, 11, false, maintenant);
    EXPECT_EQ(lanceur.calls, c.argv) << c.quoi;
    EXPECT_EQ(services.journal, c.journal) << c.quoi;
    EXPECT_EQ(demandes.vus.size(), c.messages) << c.quoi;
    EXPECT_TRUE(fenetres.recus.empty()) << c.quoi;
  }

  // Past its end: asked first; No opens nothing, Yes opens the window.
  g_config.m_defaultBrowser = 0;
  services.journal.clear();
  // The contest ends on 30 June, so 2 July is past it, whereas the date used in the loop falls
  // inside its dates and raises no question.
  const int64_t apres = rivax::HeureLocale(2026, 7, 2, 12);
  lancement.OuvrirConcours(16, 11, true, apres);
  EXPECT_EQ(demandes.vus.back().quoi, "question");
  EXPECT_TRUE(fenetres.recus.empty());
  // The question is asked again at each opening; the earlier No is not remembered.
  demandes.reponsesQuestions = {true};
  lancement.OuvrirConcours(16, 11, true, apres);
  EXPECT_EQ(fenetres.recus.size(), 1u);
  // A contest not in the base: nothing at all.
  demandes.vus.clear();
  lancement.OuvrirConcours(16, 99, true, apres);
  EXPECT_TRUE(demandes.vus.empty());
}

// The entry is cut at spaces, with quotes keeping a word whole, even an empty one. The address
// replaces a placeholder inside its word, as in --url=U, or is added as a last word when there is
// none. An empty entry gives an empty argv, not one holding only the address.
TEST(ArgvNavigateur, DecoupageSansShell) {
  struct Cas {
    const char* nom;
    std::vector<std::string> argv;
  };
  const Cas cas[] = {
      {"firefox", {"firefox", "U"}},
      {"  chromium   --incognito ", {"chromium", "--incognito", "U"}},
      {"nav --url=%s --x", {"nav", "--url=U", "--x"}},
      {"\"/a b/c\" \"\"", {"/a b/c", "", "U"}},
      {"a;rm -rf ~", {"a;rm", "-rf", "~", "U"}},  // no shell: just words
      {"", {}},
  };
  for (const auto& c : cas) EXPECT_EQ(ArgvNavigateur(c.nom, "U"), c.argv) << c.nom;
}

}  // namespace

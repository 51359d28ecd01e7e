// What closing the main window does for each answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Config.h"
#include "mainwindow/Fermeture.h"

namespace {
struct Actions : rivax::IActionsFermeture {
  rivax::ReponseFermeture reponse = rivax::ReponseFermeture::Oui;
  bool sauvegardeReussie = true;
  bool reglagesEnErreur = false;
  std::vector<std::string> faits;

  void EnvoyerFeedback() override { faits.push_back("feedback"); }
  rivax::ReponseFermeture Demander() override {
    faits.push_back("question");
    return reponse;
  }
  bool SauverBasePrincipale() override {
    faits.push_back("base");
    return sauvegardeReussie;
  }
  void SauverBaseSecondaire() override { faits.push_back("bis"); }
  void ArreterThreads() override { faits.push_back("threads"); }
  void LireControles() override { faits.push_back("controles"); }
  void SauverPlacement() override { faits.push_back("placement"); }
  void SauverVue() override { faits.push_back("vue"); }
  void SauverHistoriqueIP() override { faits.push_back("ip"); }
  void EcrireReglages() override {
    faits.push_back("ini");
    if (reglagesEnErreur) throw std::runtime_error("disque plein");
  }
  std::string CheminReglages() override { return "/donnees/Rivax.ini"; }
  void Log(const std::string& texte) override { journal.push_back(texte); }
  std::vector<std::string> journal;
};
using V = std::vector<std::string>;
}  // namespace

TEST(Fermeture, EachAnswerDoesItsSteps) {
  struct Cas {
    const char* pourquoi;
    rivax::ReponseFermeture reponse;
    bool sauvegardeReussie;
    rivax::IssueFermeture issue;
    V faits;
  };
  const Cas cas[] = {
      {"Yes saves everything, then the settings", rivax::ReponseFermeture::Oui, true, rivax::IssueFermeture::Fermee,
       V{"feedback", "question", "base", "threads", "bis", "controles", "placement", "vue", "ip", "ini"}},
      {"No saves neither base nor layout but still writes the settings", rivax::ReponseFermeture::Non, true,
       rivax::IssueFermeture::Fermee, V{"feedback", "question", "threads", "ini"}},
      {"Cancel leaves the pollers running", rivax::ReponseFermeture::Annuler, true,
       rivax::IssueFermeture::ResteOuverte, V{"feedback", "question"}},
      {"a failed save keeps the window open with nothing else done", rivax::ReponseFermeture::Oui, false,
       rivax::IssueFermeture::ResteOuverte, V{"feedback", "question", "base"}},
  };
  for (const Cas& c : cas) {
    Actions a;
    a.reponse = c.reponse;
    a.sauvegardeReussie = c.sauvegardeReussie;
    EXPECT_EQ(rivax::Fermer(a), c.issue) << c.pourquoi;
    EXPECT_EQ(a.faits, c.faits) << c.pourquoi;
  }
}

TEST(Fermeture, AnErrorWritingTheSettingsStillCloses) {
  Actions a;
  a.reglagesEnErreur = true;
  EXPECT_EQ(rivax::Fermer(a), rivax::IssueFermeture::Fermee);
  EXPECT_EQ(a.faits.back(), "ini");
}

// The log says where the settings go once per closing, before writing them, for Yes and No.
TEST(Fermeture, LogNamesTheSettingsFileOnce) {
  for (auto reponse : {rivax::ReponseFermeture::Oui, rivax::ReponseFermeture::Non}) {
    Actions a;
    a.reponse = reponse;
    rivax::Fermer(a);
    int fois = 0;
    for (const std::string& l : a.journal)
      if (l.rfind("OnClose - 4a", 0) == 0) ++fois;
    EXPECT_EQ(fois, 1);
    const auto ligne = std::find(a.journal.begin(), a.journal.end(), "OnClose - 4a : fichier config = /donnees/Rivax.ini");
    ASSERT_NE(ligne, a.journal.end());
    EXPECT_EQ(*(ligne + 1), "OnClose - 4b");
    EXPECT_EQ(a.journal.back(), "OnClose - 4c");
  }
}

TEST(HistoriqueIP, ANewAddressForgetsTheContestsOfOthers) {
  rivax::CHistoriqueIP h;
  h.m_map = {{{3, 1}, "1.1.1.1"}, {{3, 2}, "2.2.2.2"}, {{3, 3}, ""}};
  EXPECT_EQ(h.ChangementIP({}), "") << "nothing reported yet";
  EXPECT_EQ(h.m_map.size(), 3u) << "asking changes nothing";
  EXPECT_EQ(h.ChangementIP("2.2.2.2"), "2.2.2.2");
  // Played from another address: forgotten; without an address: kept.
  EXPECT_EQ(h.m_map, (std::map<CCleConcours, std::string>{{{3, 2}, "2.2.2.2"}, {{3, 3}, ""}}));
  h.m_map[{3, 4}] = "9.9.9.9";
  EXPECT_EQ(h.ChangementIP("2.2.2.2"), "2.2.2.2");
  EXPECT_EQ(h.m_map.size(), 3u) << "the same address again forgets nothing";
  EXPECT_EQ(h.ChangementIP({}), "2.2.2.2");
}

TEST(Fermeture, IpHistoryAndLastAddressGoToTheSettings) {
  struct Cas {
    const char* pourquoi;
    bool alerte;
    const char* signalee;  // the last address reported during the run, "" when none
    std::map<CCleConcours, std::string> mapIP;
    const char* lastIP;
  };
  const Cas cas[] = {
      {"alert on: the contests with an address and the last address", true, "5.6.7.8",
       {{{3, 1}, "5.6.7.8"}}, "5.6.7.8"},
      {"alert on, no address this run: the last address is empty", true, "", {{{3, 1}, "5.6.7.8"}}, ""},
      {"alert off: no history and the settings' address kept", false, "5.6.7.8", {}, "1.2.3.4"},
  };
  for (const Cas& c : cas) {
    CConfig config;
    config.m_alertIP = c.alerte;
    config.m_lastIP = "1.2.3.4";
    config.m_mapIP = {{{9, 9}, "ancienne"}};
    rivax::CHistoriqueIP h;
    h.m_map = {{{3, 1}, "5.6.7.8"}, {{3, 2}, ""}};
    h.ChangementIP(c.signalee);
    rivax::SauverHistoriqueIP(config, h);
    EXPECT_EQ(config.m_mapIP, c.mapIP) << c.pourquoi;
    EXPECT_EQ(config.m_lastIP, c.lastIP) << c.pourquoi;
  }
}

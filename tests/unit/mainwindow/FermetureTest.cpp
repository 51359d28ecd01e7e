// What closing the main window does for each answer.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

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
  void Log(const std::string&) override {}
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

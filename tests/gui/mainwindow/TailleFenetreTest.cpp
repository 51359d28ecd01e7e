// The main window at its minimum size: GTK gives no control less than its smallest size
// (it says so on the error output with a critical or a negative-size warning).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"

namespace {

// What the process writes on its error output while it lives.
class CaptureErreurs {
 public:
  explicit CaptureErreurs(const std::string& fichier) : m_fichier(fichier) {
    std::fflush(stderr);
    m_ancien = ::dup(STDERR_FILENO);
    const int fd = ::open(fichier.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
  ~CaptureErreurs() { Fin(); }
  std::string Fin() {
    if (m_ancien >= 0) {
      std::fflush(stderr);
      ::dup2(m_ancien, STDERR_FILENO);
      ::close(m_ancien);
      m_ancien = -1;
    }
    return testsupport::ReadFile(m_fichier);
  }

 private:
  std::string m_fichier;
  int m_ancien = -1;
};

}  // namespace

TEST(TailleFenetre, AtTheMinimumSizeNoControlIsSqueezedBelowItsSmallestSize) {
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_configListe = "0;0;1;1";  // gives the minimum size
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 5);

  CaptureErreurs capture(s.Fichier("stderr.txt"));
  {
    mwtest::Fenetre f;
    CRivaxDlg* dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
    EXPECT_EQ(dlg->GetSize(), wxSize(LARGEUR_MIN_RIVAX, HAUTEUR_MIN_RIVAX));
    // A contest shown, then edited, at that size; then larger and back.
    dlg->Liste()->SelectionnerLigne(0);
    guitest::Pump();
    dlg->Detail()->SetConsultation(false);
    guitest::Pump();
    dlg->SetSize(1200, 900);
    guitest::Pump();
    dlg->SetSize(LARGEUR_MIN_RIVAX, HAUTEUR_MIN_RIVAX);
    guitest::Pump();
    dlg->Detail()->SetConsultation(true);
    guitest::Pump();
  }
  const std::string erreurs = capture.Fin();
  EXPECT_EQ(erreurs.find("Gtk-CRITICAL"), std::string::npos) << erreurs;
  EXPECT_EQ(erreurs.find("Negative content"), std::string::npos) << erreurs;
}

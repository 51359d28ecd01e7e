// The main window at its minimum size: GTK gives no control less than its smallest size
// (it says so on the error output with a critical or a negative-size warning).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <wx/checkbox.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "ui/WxText.h"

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

// Every check box shown in `w` and below, with the width it has and the one GTK needs.
void CasesTropEtroites(wxWindow* w, std::string& rapport) {
  if (auto* c = dynamic_cast<wxCheckBox*>(w); c && c->IsShown() && c->GetSize().x < c->GetBestSize().x)
    rapport += FromWx(c->GetLabel()) + " " + std::to_string(c->GetSize().x) + "<" +
               std::to_string(c->GetBestSize().x) + "; ";
  for (wxWindow* enfant : w->GetChildren()) CasesTropEtroites(enfant, rapport);
}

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
    auto taille = [&](int cx, int cy) {
      dlg->SetSize(cx, cy);
      EXPECT_TRUE(guitest::WaitFor([&] { return dlg->GetSize() == wxSize(cx, cy); })) << cx << "x" << cy;
      guitest::Pump();
    };
    taille(dlg->GetMinSize().x, dlg->GetMinSize().y);
    // A contest shown, then edited, at that size; then larger and back.
    dlg->Liste()->SelectionnerLigne(0);
    guitest::Pump();
    dlg->Detail()->SetConsultation(false);
    guitest::Pump();
    std::string etroites;
    CasesTropEtroites(dlg, etroites);
    EXPECT_EQ(etroites, "");
    // The lists to choose from show their longest entry whole ("instant gagnant").
    for (int id : {IDC_SUPPORT, IDC_TYPE}) {
      wxWindow* choix = dlg->Detail()->FindWindow(id);
      ASSERT_NE(choix, nullptr) << id;
      EXPECT_GE(choix->GetSize().x, choix->GetBestSize().x) << id;
    }
    taille(1200, 900);
    taille(dlg->GetMinSize().x, dlg->GetMinSize().y);
    dlg->Detail()->SetConsultation(true);
    guitest::Pump();
  }
  // GTK reports a control given less than its smallest size on the error output. (A
  // scrollbar critical has been seen once under heavy load while the window first
  // shows; it is not one of the window's own controls and is left out here.)
  const std::string erreurs = capture.Fin();
  EXPECT_EQ(erreurs.find("in GtkCheckButton"), std::string::npos) << erreurs;
  EXPECT_EQ(erreurs.find("Negative content"), std::string::npos) << erreurs;
}

// The real program started and closed again and again, as a user who opens it to look and
// closes it at once, under a window manager: every run ends cleanly, whichever way it is
// closed, with nothing from the toolkit or the sanitizers on its error output.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "ProgrammeRivax.h"
#include "support/Chemins.h"
#include "support/TempDir.h"
#include "support/X11Windows.h"

// Named, so that nothing here meets the helpers of another test file compiled with it.
namespace demarragefermeture {

constexpr const char* kTitre = "Rivax v3.4";
constexpr int kDelaiMs = 30000;

// What must never be on the program's error output.
std::string Defauts(const std::string& erreurs) {
  std::string trouves;
  for (const char* marque : {"-CRITICAL", "-ERROR", "AddressSanitizer", "runtime error:", "LeakSanitizer",
                             "rivax-test: variable"}) {
    for (size_t p = erreurs.find(marque); p != std::string::npos; p = erreurs.find(marque, p + 1)) {
      const size_t debut = erreurs.rfind('\n', p) == std::string::npos ? 0 : erreurs.rfind('\n', p) + 1;
      trouves += erreurs.substr(debut, erreurs.find('\n', p) - debut) + "\n";
    }
  }
  return trouves;
}

// A folder as a user's holds it: settings and a base of `n` contests, all listed at once.
void Preparer(const std::string& dossier, int n) {
  CConfig c = mwtest::ReglagesParDefaut();
  c.m_nbaffichmax = 100000;
  mwtest::EcrireReglages(dossier, c);
  mwtest::EcrireBase(dossier, n);
}

// The library that watches the program's environment (and cuts its display when asked),
// loaded into it.
std::string Surveillance() {
  return std::string("LD_PRELOAD=") + RIVAX_BINARY_DIR + "/tests/librivax_test_interpositions.so";
}

// The sanitizers' runtime wants to come first among the program's libraries; the watcher
// comes before it.
std::string OrdreLibrairies() {
  const char* options = std::getenv("ASAN_OPTIONS");
  return std::string("ASAN_OPTIONS=") + (options && *options ? std::string(options) + ":" : "") +
         "verify_asan_link_order=0";
}

enum class Fermeture {
  CaseDeFermeture,      // the close box as soon as the window shows, "Non" by its letter
  CaseApresUnMoment,    // the same once the start-up's delayed tasks ran
  Echap,                // Escape in the window, then "Non"
  Signal,               // SIGTERM, as a session that ends
};


// The reading of the fonts' configuration, started on a thread to win time, looked up the
// environment while the start (the toolkit's included) still added variables to it: glibc
// then moves the environment and frees the old block, and the program died on the
// reader's side, once in a few dozen starts on a loaded machine. No variable is added or
// removed once a thread was started.
TEST(DemarrageFermetureProcess, NoVariableIsAddedToTheEnvironmentOnceAThreadRuns) {
  mwtest::Session s;
  testsupport::X11Session x;
  ASSERT_TRUE(x.Ok());
  Preparer(s.data.Path(), 50);

  guitest::ProgrammeRivax p(s.data.Path(), {Surveillance(), OrdreLibrairies()});
  ASSERT_TRUE(p.Lance());
  unsigned long fenetre = 0;
  ASSERT_TRUE(guitest::WaitFor([&] { return (fenetre = x.Find(kTitre)) != 0; }, kDelaiMs)) << p.Erreurs();
  ASSERT_TRUE(x.RequestClose(fenetre));
  unsigned long question = 0;
  ASSERT_TRUE(guitest::WaitFor([&] { return (question = x.FindOther(kTitre, fenetre)) != 0; }, kDelaiMs));
  ASSERT_TRUE(x.PressKey(question, "n", "Alt_L"));
  EXPECT_EQ(p.Fin(kDelaiMs), 0);
  ASSERT_NE(p.Erreurs().find("rivax-test: environnement surveill"), std::string::npos)
      << "the watcher was not loaded:\n" << p.Erreurs();
  EXPECT_EQ(Defauts(p.Erreurs()), "");
}

// Start-and-close cycles, each on a fresh folder, closed each way a user closes it, some
// while the start-up's copy of the base is still under way on its worker.
TEST(DemarrageFermetureProcess, StartAndCloseCyclesEndCleanlyWhicheverWayTheyClose) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret()) << "openbox is needed (scripts/install-deps installs it)";
  testsupport::X11Session x;
  ASSERT_TRUE(x.Ok());
  setenv("RIVAX_URL_TL", "http://127.0.0.1:9/", 1);
  const struct {
    Fermeture fermeture;
    int concours;
  } cycles[] = {
      {Fermeture::CaseDeFermeture, 2000}, {Fermeture::Signal, 2000},           {Fermeture::Echap, 2000},
      {Fermeture::CaseApresUnMoment, 2000}, {Fermeture::CaseDeFermeture, 20000}, {Fermeture::Signal, 300},
      {Fermeture::Echap, 20000},           {Fermeture::CaseDeFermeture, 300},
  };
  int numero = 0;
  for (const auto& c : cycles) {
    SCOPED_TRACE("cycle " + std::to_string(++numero));
    testsupport::TempDir dossier;
    Preparer(dossier.Path(), c.concours);
    guitest::ProgrammeRivax p(dossier.Path(), {Surveillance(), OrdreLibrairies()});
    ASSERT_TRUE(p.Lance());
    unsigned long fenetre = 0;
    ASSERT_TRUE(guitest::WaitFor([&] { return (fenetre = x.Find(kTitre)) != 0; }, kDelaiMs)) << p.Erreurs();

    if (c.fermeture == Fermeture::Signal) {
      ASSERT_EQ(kill(p.Pid(), SIGTERM), 0);
      int etat = 0;
      ASSERT_TRUE(p.Fin(kDelaiMs, etat)) << "still running after SIGTERM";
      EXPECT_TRUE(WIFSIGNALED(etat) ? WTERMSIG(etat) == SIGTERM : WIFEXITED(etat)) << "wait status " << etat;
    } else {
      if (c.fermeture == Fermeture::CaseApresUnMoment) {
        ASSERT_FALSE(p.Ligne("rivax: ligne", kDelaiMs).empty()) << "the start-up never ended";
      }
      if (c.fermeture == Fermeture::Echap) {
        ASSERT_TRUE(x.PressKey(fenetre, "Escape"));
      } else {
        ASSERT_TRUE(x.RequestClose(fenetre));
      }
      unsigned long question = 0;
      ASSERT_TRUE(guitest::WaitFor([&] { return (question = x.FindOther(kTitre, fenetre)) != 0; }, kDelaiMs))
          << "no closing question";
      ASSERT_TRUE(x.PressKey(question, "n", "Alt_L"));
      int etat = 0;
      ASSERT_TRUE(p.Fin(kDelaiMs, etat)) << "still running after the closing question";
      EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << "wait status " << etat;
    }
    EXPECT_EQ(Defauts(p.Erreurs()), "") << p.Erreurs();
  }
}

// The display there when the program checks it and gone when the toolkit starts (a server
// that ends, or refuses its clients past its limit): the toolkit's complaint used to be shown
// in a box of its own, which without a display stopped the program on a trap after a run
// of criticals. It is said on the error output and the program ends with a failure status.
TEST(DemarrageFermetureProcess, ADisplayGoneBeforeTheToolkitStartsIsSaidOnTheConsoleWithoutATrap) {
  mwtest::Session s;
  Preparer(s.data.Path(), 3);
  guitest::ProgrammeRivax p(s.data.Path(), {Surveillance(), OrdreLibrairies(), "RIVAX_TEST_AFFICHAGE_COUPE=1"});
  ASSERT_TRUE(p.Lance());
  int etat = 0;
  ASSERT_TRUE(p.Fin(kDelaiMs, etat)) << p.Erreurs();
  ASSERT_TRUE(WIFEXITED(etat)) << "ended by signal " << (WIFSIGNALED(etat) ? WTERMSIG(etat) : 0) << "\n" << p.Erreurs();
  EXPECT_NE(WEXITSTATUS(etat), 0);
  EXPECT_NE(p.Erreurs().find("DISPLAY"), std::string::npos) << p.Erreurs();
  EXPECT_EQ(Defauts(p.Erreurs()), "") << p.Erreurs();
  EXPECT_EQ(p.Erreurs().find("-WARNING"), std::string::npos) << p.Erreurs();
}

}  // namespace demarragefermeture

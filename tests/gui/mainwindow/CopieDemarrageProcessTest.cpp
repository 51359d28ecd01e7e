// The start-up's backup copy of the base, made on a worker while the window is made, seen
// from outside the real program: its failures are told, and what a copy stopped in its
// middle left is gone at the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "ProgrammeRivax.h"
#include "support/TempDir.h"
#include "support/X11Windows.h"

// Named, so that nothing here meets the helpers of another test file compiled with it.
namespace copiedemarrage {

constexpr const char* kTitre = "Rivax v3.4";
constexpr int kDelaiMs = 30000;

// Settings keeping `nbsvg` numbered copies, and a base large enough to be copied.
void Preparer(const std::string& dossier, int nbsvg) {
  CConfig c = mwtest::ReglagesParDefaut();
  c.m_nbsvg = nbsvg;
  c.m_repSvg = testsupport::NomProgramme(dossier) + "/";
  c.WriteIni(testsupport::NomProgramme(dossier) + "/Rivax.ini");
  mwtest::EcrireBase(dossier, 300);
  ASSERT_GE(std::filesystem::file_size(dossier + "/Rivax.DB"), 10240u);
}

// The topmost window of the program's title that is none of `sauf`; 0 when none came in time.
unsigned long AttendreFenetre(testsupport::X11Session& x, std::vector<unsigned long> sauf = {},
                              int delaiMs = kDelaiMs) {
  unsigned long id = 0;
  guitest::WaitFor([&] {
    for (const auto& w : x.TopLevels())
      if (w.title == kTitre && std::find(sauf.begin(), sauf.end(), w.id) == sauf.end()) id = w.id;
    return id != 0;
  }, delaiMs);
  return id;
}

// The program's main window, once it shows; 0 when it did not in time.
unsigned long AttendrePrincipale(testsupport::X11Session& x) {
  unsigned long id = 0;
  guitest::WaitFor([&] { return (id = x.Find(kTitre)) != 0; }, kDelaiMs);
  return id;
}

// Closes the main window by its close box and answers "Non" with its letter; the question's
// window in `question`.
void FermerSansSauver(testsupport::X11Session& x, unsigned long fenetre, unsigned long& question) {
  ASSERT_TRUE(x.RequestClose(fenetre));
  question = AttendreFenetre(x, {fenetre});
  ASSERT_NE(question, 0u) << "no closing question";
  ASSERT_TRUE(x.PressKey(question, "n", "Alt_L"));
}


// The copy's place is taken by a folder, so the copy fails; it ends only once the run's loop
// has ended (the user closed the window at once). The failure is told before the program
// ends: it used to be queued to a loop that had ended, and never shown.
TEST(CopieDemarrageProcess, AFailureFoundAfterTheWindowClosedIsToldBeforeTheProgramEnds) {
  mwtest::Session s;
  testsupport::X11Session x;
  ASSERT_TRUE(x.Ok());
  Preparer(s.data.Path(), 1);
  std::filesystem::create_directory(s.Fichier("Rivax.DB01"));
  const std::string porte = s.Fichier("porte");

  guitest::ProgrammeRivax p(s.data.Path(), {"RIVAX_TEST_COPIE_ATTENTE=" + porte});
  ASSERT_TRUE(p.Lance());
  const unsigned long fenetre = AttendrePrincipale(x);
  ASSERT_NE(fenetre, 0u);
  unsigned long question = 0;
  FermerSansSauver(x, fenetre, question);
  if (HasFatalFailure()) return;
  ASSERT_FALSE(p.Ligne("rivax: fin de la boucle", kDelaiMs).empty()) << "the run's loop never ended";
  ASSERT_TRUE(testsupport::WriteFile(porte, ""));

  const unsigned long boite = AttendreFenetre(x, {fenetre, question});
  ASSERT_NE(boite, 0u) << "the program ended without telling the failed copy (exit " << p.Fin(0) << ")";
  EXPECT_EQ(p.Fin(500), -1) << "the program ended under its box";
  ASSERT_TRUE(x.PressKey(boite, "Return"));
  EXPECT_EQ(p.Fin(kDelaiMs), 0);
  EXPECT_TRUE(std::filesystem::is_directory(s.Fichier("Rivax.DB01")));
}

// With nothing wrong, the same late end of the copy tells nothing and the program just ends.
TEST(CopieDemarrageProcess, ACopyEndingAfterTheWindowClosedEndsTheProgramQuietly) {
  mwtest::Session s;
  testsupport::X11Session x;
  ASSERT_TRUE(x.Ok());
  Preparer(s.data.Path(), 1);
  const std::string porte = s.Fichier("porte");

  guitest::ProgrammeRivax p(s.data.Path(), {"RIVAX_TEST_COPIE_ATTENTE=" + porte});
  ASSERT_TRUE(p.Lance());
  const unsigned long fenetre = AttendrePrincipale(x);
  ASSERT_NE(fenetre, 0u);
  unsigned long question = 0;
  FermerSansSauver(x, fenetre, question);
  if (HasFatalFailure()) return;
  ASSERT_FALSE(p.Ligne("rivax: fin de la boucle", kDelaiMs).empty());
  EXPECT_EQ(p.Fin(300), -1) << "the program ended before its copy was whole";
  ASSERT_TRUE(testsupport::WriteFile(porte, ""));
  EXPECT_EQ(p.Fin(kDelaiMs), 0);
  EXPECT_EQ(testsupport::ReadFile(s.Fichier("Rivax.DB01")), testsupport::ReadFile(s.Fichier("Rivax.DB")));
}

// An exception on the copy's worker used to end the program at once (nothing may leave a
// thread). It is caught there and told as a failed copy, over the window, and the run goes
// on: the user still closes it and saves.
TEST(CopieDemarrageProcess, AnExceptionOnTheCopysWorkerIsToldAsAFailureAndTheRunGoesOn) {
  mwtest::Session s;
  testsupport::X11Session x;
  ASSERT_TRUE(x.Ok());
  Preparer(s.data.Path(), 2);
  const std::string porte = s.Fichier("porte");

  guitest::ProgrammeRivax p(s.data.Path(), {"RIVAX_TEST_COPIE_ATTENTE=" + porte, "RIVAX_TEST_COPIE_EXCEPTION=1"});
  ASSERT_TRUE(p.Lance());
  const unsigned long fenetre = AttendrePrincipale(x);
  ASSERT_NE(fenetre, 0u);
  ASSERT_TRUE(testsupport::WriteFile(porte, ""));
  const unsigned long boite = AttendreFenetre(x, {fenetre});
  ASSERT_NE(boite, 0u) << "no box for the failed copy (exit " << p.Fin(0) << ")\n" << p.Erreurs();
  ASSERT_TRUE(x.PressKey(boite, "Return"));
  ASSERT_TRUE(guitest::WaitFor([&] { return x.StackIndex(boite) < 0; }, kDelaiMs));
  EXPECT_FALSE(std::filesystem::exists(s.Fichier("Rivax.DB01"))) << "the copy was said failed";

  // Closed with "Oui": the save makes its copy and writes the base.
  ASSERT_TRUE(x.RequestClose(fenetre));
  const unsigned long question = AttendreFenetre(x, {fenetre, boite});
  ASSERT_NE(question, 0u);
  ASSERT_TRUE(x.PressKey(question, "Return"));
  EXPECT_EQ(p.Fin(kDelaiMs), 0) << p.Erreurs();
  EXPECT_TRUE(std::filesystem::exists(s.Fichier("Rivax.DB01")));
}

// A copy stopped in its middle (the program killed while the window was made) leaves the
// file it was writing beside its target; the next start removes it, and leaves alone what
// is not such a file.
TEST(CopieDemarrageProcess, TheNextStartRemovesWhatACopyStoppedInItsMiddleLeft) {
  mwtest::Session s;
  testsupport::X11Session x;
  ASSERT_TRUE(x.Ok());
  Preparer(s.data.Path(), 20);
  std::filesystem::create_directory(s.Fichier("histo"));
  const std::string base = testsupport::ReadFile(s.Fichier("Rivax.DB"));
  for (const char* reste : {"Rivax.DB01.k3Xq9Z", "Rivax.DB02.lien-4711-0", "histo/Rivax.SVG0001.Ab12Cd"})
    ASSERT_TRUE(testsupport::WriteFile(s.Fichier(reste), base.substr(0, base.size() / 2)));
  ASSERT_TRUE(testsupport::WriteFile(s.Fichier("Rivax.DB01.txt"), "mes notes"));

  guitest::ProgrammeRivax p(s.data.Path());
  ASSERT_TRUE(p.Lance());
  const unsigned long fenetre = AttendrePrincipale(x);
  ASSERT_NE(fenetre, 0u);
  unsigned long question = 0;
  FermerSansSauver(x, fenetre, question);
  if (HasFatalFailure()) return;
  EXPECT_EQ(p.Fin(kDelaiMs), 0);

  for (const char* reste : {"Rivax.DB01.k3Xq9Z", "Rivax.DB02.lien-4711-0", "histo/Rivax.SVG0001.Ab12Cd"})
    EXPECT_FALSE(std::filesystem::exists(s.Fichier(reste))) << reste;
  EXPECT_EQ(testsupport::ReadFile(s.Fichier("Rivax.DB01.txt")), "mes notes");
  EXPECT_EQ(testsupport::ReadFile(s.Fichier("Rivax.DB01")), base) << "this start's own copy";
}

}  // namespace copiedemarrage

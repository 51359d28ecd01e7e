// The real program on a prepared data folder, seen and answered from outside through the
// X server.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include "support/Chemins.h"
#include "ApparitionsFenetres.h"
#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "support/X11Windows.h"

extern char** environ;

namespace {

constexpr const char* kTitre = "Rivax v3.4";
constexpr int kDelaiMs = 30000;

struct Programme {
  pid_t pid = -1;
  int sortie = -1;  // the program's standard output, when read
  // With `lireSortie`, the program tells on its standard output the windows it shows each time
  // its loop goes idle ("rivax: idle N<tab>title...").
  explicit Programme(const std::string& dossier, bool lireSortie = false) {
    std::string exe = RIVAX_EXE, arg = dossier;
    char* argv[] = {exe.data(), arg.data(), nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    int tube[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (lireSortie && pipe2(tube, O_CLOEXEC) == 0) {
      env.emplace_back("RIVAX_SIGNAL_IDLE=1");
      posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
    }
    std::vector<char*> cenv;
    for (std::string& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    if (posix_spawn(&pid, RIVAX_EXE, &actions, nullptr, argv, cenv.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (tube[1] >= 0) close(tube[1]);
    sortie = tube[0];
  }
  ~Programme() {
    if (pid > 0 && kill(pid, 0) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (sortie >= 0) close(sortie);
  }
  // The first line of its output beginning with `debut`; empty when none came in time.
  std::string Ligne(const std::string& debut, int delaiMs) {
    std::string ligne;
    const bool vue = guitest::WaitFor([&] {
      pollfd p{sortie, POLLIN, 0};
      while (poll(&p, 1, 0) > 0) {
        char c = 0;
        if (read(sortie, &c, 1) != 1) return false;
        if (c != '\n') {
          m_lu += c;
          continue;
        }
        ligne.swap(m_lu);
        m_lu.clear();
        if (ligne.rfind(debut, 0) == 0) return true;
      }
      return false;
    }, delaiMs);
    return vue ? ligne : std::string();
  }
  // Exit status, -1 when still running after the delay.
  int Fin(int delaiMs, const std::function<void()>& pendant = {}) {
    int status = 0;
    const bool fini = guitest::WaitFor([&] {
      if (pendant) pendant();
      return waitpid(pid, &status, WNOHANG) == pid;
    }, delaiMs);
    if (!fini) return -1;
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
  }

 private:
  std::string m_lu;  // the line being read
};

// Asks the program's main window to close and presses Return on the question that comes
// (it has the program's title too; its default button is "Oui"), then waits for the end.
void FermerEnSauvant(testsupport::X11Session& x, Programme& p) {
  unsigned long fenetre = 0;
  ASSERT_TRUE(guitest::WaitFor([&] { return (fenetre = x.Find(kTitre)) != 0; }, kDelaiMs));
  ASSERT_TRUE(x.RequestClose(fenetre));
  unsigned long question = 0;
  ASSERT_TRUE(guitest::WaitFor([&] { return (question = x.FindOther(kTitre, fenetre)) != 0; }, kDelaiMs));
  ASSERT_TRUE(x.PressKey(question, "Return"));
  EXPECT_EQ(p.Fin(kDelaiMs), 0);
}

}  // namespace

TEST(MainWindowProcess, ClosingWithYesWritesTheBaseAndTheSettings) {
  mwtest::Session s;
  testsupport::X11Session x;
  ASSERT_TRUE(x.Ok());
  CConfig c = mwtest::ReglagesParDefaut();
  c.m_configListe = "-1;-1;-1;-1";
  mwtest::EcrireReglages(s.data.Path(), c);
  mwtest::EcrireBase(s.data.Path(), 3);

  Programme p(s.data.Path());
  FermerEnSauvant(x, p);
  if (HasFatalFailure()) return;

  // The base was written again (through its copy) and reads whole; the settings hold the placement.
  CConcList relue;
  relue.m_nomFichier = "Rivax.DB";
  ASSERT_TRUE(relue.Read(s.data.Programme() + "/", "", false));
  EXPECT_EQ(relue.GetNbConcours(), 3);
  const std::string ini = testsupport::ReadFile(s.Fichier("Rivax.ini"));
  EXPECT_NE(ini.find("configListe=160;120;1280;960"), std::string::npos) << ini;
  EXPECT_NE(ini.find("firsttime=0"), std::string::npos);
}

TEST(MainWindowProcess, ARefusedPasswordEndsTheProgramWithAFailureStatus) {
  mwtest::Session s;
  testsupport::X11Session x;
  ASSERT_TRUE(x.Ok());
  CConfig c = mwtest::ReglagesParDefaut();
  c.m_firsttime = false;  // a first run would go on with an empty base
  mwtest::EcrireReglages(s.data.Path(), c);
  mwtest::EcrireBase(s.data.Path(), 2, "Rivax.DB", "secret");
  const std::string avant = testsupport::ReadFile(s.Fichier("Rivax.DB"));

  Programme p(s.data.Path());
  // Every question gets Return: an empty password, then the "wrong password" box.
  const int status = p.Fin(kDelaiMs, [&] {
    for (const auto& w : x.TopLevels())
      if (w.title == "Mot de passe Rivax" || w.title == kTitre) x.PressKey(w.id, "Return");
  });
  EXPECT_EQ(status, 2);
  // The base is left as it was.
  EXPECT_EQ(testsupport::ReadFile(s.Fichier("Rivax.DB")), avant);
}

namespace {

ino_t Inode(const std::string& chemin) {
  struct stat st {};
  return stat(chemin.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::set<std::string> Fichiers(const std::string& dossier) {
  std::set<std::string> noms;
  for (const auto& e : std::filesystem::directory_iterator(dossier)) noms.insert(e.path().filename().string());
  return noms;
}

// Whether a library whose file name holds `nom` is mapped into the process.
bool BibliothequeChargee(pid_t pid, const std::string& nom) {
  return testsupport::ReadFile("/proc/" + std::to_string(pid) + "/maps").find(nom) != std::string::npos;
}

}  // namespace

// The toolkit draws a check box's mark from an SVG icon, and loads its SVG reader (the image
// library's module and librsvg) the first time it draws one: the first contest shown after
// start-up waited for it on the GUI thread. The program has it loaded soon after its window
// shows, before any contest shows (an empty base: the welcome text stays).
TEST(MainWindowProcess, TheSvgReaderIsLoadedSoonAfterTheWindowShowsBeforeAnyContest) {
  mwtest::Session s;
  testsupport::X11Session x;
  ASSERT_TRUE(x.Ok());
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::EcrireBase(s.data.Path(), 0);

  Programme p(s.data.Path());
  ASSERT_TRUE(guitest::WaitFor([&] { return x.Find(kTitre) != 0; }, kDelaiMs));
  EXPECT_TRUE(guitest::WaitFor([&] { return BibliothequeChargee(p.pid, "librsvg"); }, 10000))
      << "the SVG reader was not loaded 10 s after the window showed";
  FermerEnSauvant(x, p);
}

// `rivax A`, closed, then `rivax B` where B holds a base and no settings: the second run
// shows, copies and saves B's base, and writes settings that name B, leaving A alone.
TEST(MainWindowProcess, EachDataFolderKeepsItsOwnSettingsAndBase) {
  mwtest::Session s;
  testsupport::TempDir b;
  testsupport::X11Session x;
  ASSERT_TRUE(x.Ok());
  const std::string a = s.data.Path();
  mwtest::EcrireBase(a, 3);
  mwtest::EcrireBase(b.Path(), 5);

  auto lancerEtFermer = [&](const std::string& dossier) {
    Programme p(dossier);
    FermerEnSauvant(x, p);
  };

  lancerEtFermer(a);
  ASSERT_NE(testsupport::ReadFile(a + "/Rivax.ini").find("repSvg=" + testsupport::NomProgramme(a) + "/\r\n"),
            std::string::npos);
  const ino_t baseA = Inode(a + "/Rivax.DB");
  const std::set<std::string> fichiersA = Fichiers(a);
  const ino_t baseB = Inode(b.File("Rivax.DB"));

  lancerEtFermer(b.Path());
  const std::string iniB = testsupport::ReadFile(b.File("Rivax.ini"));
  EXPECT_NE(iniB.find("repSvg=" + b.Programme() + "/\r\n"), std::string::npos) << iniB;
  EXPECT_EQ(Inode(a + "/Rivax.DB"), baseA) << "A's base was written by the run on B";
  EXPECT_EQ(Fichiers(a), fichiersA) << "the run on B made files in A";
  EXPECT_NE(Inode(b.File("Rivax.DB")), baseB) << "B's base was not saved at closing";
  CConcList relue;
  relue.m_nomFichier = "Rivax.DB";
  ASSERT_TRUE(relue.Read(b.Programme() + "/", "", false));
  EXPECT_EQ(relue.GetNbConcours(), 5);
}

// A base too large for the first view's list limit and over the size warning: the list's
// warning comes over the shown window, the size warning only once it is answered, and
// the program then closes as usual. Under the list's message box, the size warning used
// to open with no click reaching either box.
TEST(MainWindowProcess, TheStartUpWarningsComeOneAfterTheOtherOverTheWindow) {
  mwtest::Session s;
  testsupport::X11Session x;
  ASSERT_TRUE(x.Ok());
  CConfig c = mwtest::ReglagesParDefaut();
  c.m_nbaffichmax = 2;
  mwtest::EcrireReglages(s.data.Path(), c);
  {
    CConcList base;
    base.m_nomFichier = "Rivax.DB";
    const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
    for (int i = 1; i <= 60; ++i) {
      CConcours cc;
      cc.m_source = 3;
      cc.m_ident = i;
      cc.m_site = "site " + std::to_string(i);
      cc.m_debut = maintenant - 7 * 86400;
      cc.m_fin = maintenant + 86400;
      for (int l = 0; l < 2000; ++l) cc.m_lots += "un lot de plus, le num\xE9ro " + std::to_string(l) + "\r\n";
      base.AddConcours(cc, false);
    }
    base.Write(s.data.Programme() + "/", "", SVG_TOUT);
  }
  ASSERT_GT(std::filesystem::file_size(s.Fichier("Rivax.DB")), 3000000u);

  Programme p(s.data.Path());
  // The main window is the largest window of the program's title; a box is any other.
  auto fenetres = [&] {
    std::vector<std::pair<unsigned long, int>> v;  // id, area
    for (const auto& w : x.TopLevels()) {
      int gx = 0, gy = 0, gw = 0, gh = 0;
      if (w.title == kTitre && x.Geometry(w.id, gx, gy, gw, gh)) v.emplace_back(w.id, gw * gh);
    }
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return v;
  };
  // Each warning in turn shows over the main window, alone, and is answered.
  for (const char* touche : {"Return", "Escape"}) {
    unsigned long boite = 0;
    ASSERT_TRUE(guitest::WaitFor([&] {
      const auto v = fenetres();
      if (v.size() == 2 && v[0].second > 4 * v[1].second) boite = v[1].first;
      return boite != 0;
    }, kDelaiMs)) << "no box over the main window (waiting for the one answered with " << touche << "); windows:" << [&] {
      std::string t;
      for (const auto& w : x.TopLevels()) {
        int gx = 0, gy = 0, gw = 0, gh = 0;
        x.Geometry(w.id, gx, gy, gw, gh);
        t += " [" + w.title + " " + std::to_string(gw) + "x" + std::to_string(gh) + "]";
      }
      return t;
    }();
    // The size warning's timer comes round while the user reads: nothing opens over the box.
    ASSERT_FALSE(guitest::WaitFor([&] { return fenetres().size() > 2; }, 3000)) << "a second box opened over the first";
    ASSERT_TRUE(x.PressKey(boite, touche));
    ASSERT_TRUE(guitest::WaitFor([&] { return x.StackIndex(boite) < 0; }, kDelaiMs));
  }
  FermerEnSauvant(x, p);
}

// Under a window manager, the program's main window appears at the placement it saved from
// its first frame, its start-up's wait window before it (it showed at the screen's top-left
// corner, then jumped to its place).
TEST(MainWindowProcess, TheMainWindowAppearsAtItsSavedPlaceFromItsFirstFrame) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret()) << "openbox is needed (scripts/install-deps installs it)";
  mwtest::Session s;
  CConfig c = mwtest::ReglagesParDefaut();
  c.m_configListe = "202;154;900;600";
  mwtest::EcrireReglages(s.data.Path(), c);
  mwtest::EcrireBase(s.data.Path(), 3);
  guitest::ApparitionsFenetres apparitions;
  ASSERT_TRUE(apparitions.Pret());

  Programme p(s.data.Path());
  unsigned long cadre = 0;
  ASSERT_TRUE(guitest::WaitFor([&] { return (cadre = apparitions.CadreTitre(kTitre)) != 0; }, kDelaiMs));
  std::optional<wxRect> place;
  EXPECT_TRUE(guitest::WaitFor([&] {
    place = apparitions.Cadre(cadre);
    return place && place->GetPosition() == wxPoint(202, 154);
  }, kDelaiMs)) << "at " << (place ? place->x : -1) << "," << (place ? place->y : -1);
  const std::optional<wxRect> premier = apparitions.PremierCadre(cadre);
  ASSERT_TRUE(premier.has_value()) << "never seen mapped";
  EXPECT_EQ(premier->GetPosition(), wxPoint(202, 154)) << "first appeared at " << premier->x << "," << premier->y;
}

// The start-up's wait window is gone from the screen by the time the main window first
// shows: it stayed over it until the toolkit deleted it at the next idle time.
TEST(MainWindowProcess, TheStartUpWaitWindowIsGoneWhenTheMainWindowShows) {
  mwtest::Session s;
  CConfig c = mwtest::ReglagesParDefaut();
  mwtest::EcrireReglages(s.data.Path(), c);
  mwtest::EcrireBase(s.data.Path(), 3);

  Programme p(s.data.Path(), true);
  ASSERT_GE(p.sortie, 0);
  const std::string premiere = p.Ligne("rivax: idle", kDelaiMs);
  ASSERT_FALSE(premiere.empty()) << "the program never went idle with its window shown";
  EXPECT_EQ(premiere, std::string("rivax: idle 1\t") + kTitre);
}

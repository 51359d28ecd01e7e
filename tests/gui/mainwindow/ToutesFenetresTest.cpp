// Every window of the program, opened one after the other through the command a user
// gives, on the two commonest screens under a real window manager: each is on the screen
// and whole (no control with less room than it needs) and GTK has nothing to complain of.
// On the laptop's screen a screen reader listens, as it does for a blind user: it reads
// every control of each window once the window shows, and neither GTK nor its accessibility
// layer (ATK) has anything to complain of.
//
// The test runs itself once per screen size, as a child process on a private X server
// with openbox; the child opens the windows and reports, the parent reads its error output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "EcranPrive.h"
#include "GuiTest.h"
#include "LecteurEcran.h"
#include "ParcoursFenetres.h"
#include "MainWindowTestSupport.h"
#include "contestwindow/FenetreConcours.h"
#include "contestwindow/IdsFenetreConcours.h"
#include "contestwindow/ModeleQuickform.h"
#include "mainwindow/CommandesDynamiques.h"
#include "mainwindow/ControleurFiltre.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/OngletsVues.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxIds.h"
#include "tools/GestionLotsDlg.h"
#include "options/ComptesIds.h"
#include "options/DonneesDefautSite.h"
#include "options/OptArchivDlg.h"
#include "options/OptSitesDlg.h"
#include "options/OptionsCookiesIds.h"
#include "options/OptionsIds.h"
#include "options/PropSheetDlg.h"
#include "platform/CookieStore.h"
#include "ui/AboutDlg.h"
#include "ui/Accessibilite.h"
#include "ui/DynamicIds.h"
#include "ui/InfoSupp.h"
#include "ui/InterfaceFrancaise.h"
#include "ui/WxText.h"
#include "ui/MessageBoxes.h"
#include "ui/WaitWindow.h"
#include "support/LocalPeer.h"
#include "support/MagasinsCookies.h"
#include "support/Processus.h"
#include "support/TempDir.h"
#include "support/X11Windows.h"

namespace {

constexpr const char* kVariableEnfant = "RIVAX_TOUTES_FENETRES_ECRAN";

using parcours::DuToolkit;
using parcours::Fenetres;
using parcours::Fermer;
using parcours::Ligne;


// Multi-line edits shown below `w` that cannot show two lines of their text whole.
void EditsEcrases(wxWindow* w, std::string& rapport) {
  for (wxWindow* enfant : w->GetChildren()) {
    if (enfant->IsTopLevel() || !enfant->IsShown()) continue;
    if (auto* t = dynamic_cast<wxTextCtrl*>(enfant); t && t->IsMultiLine()) {
      const int ligne = t->GetTextExtent("Ag").y;
      if (t->GetClientSize().y < 2 * ligne + 8)
        rapport += "multi-line edit " + std::to_string(t->GetId()) + " " + std::to_string(t->GetClientSize().y) +
                   " high for lines of " + std::to_string(ligne) + "; ";
      continue;
    }
    EditsEcrases(enfant, rapport);
  }
}

// What is wrong with a shown window: off the screen, larger than it, not over its owner, or
// a control short of room (on every page of a sheet, each page shown in turn).
wxRect Cadre(wxWindow* w) {
  if (!DuToolkit(w)) return w->GetRect();
  testsupport::X11Session x;
  const auto fenetres = x.TopLevels();
  wxRect r;
  // The toolkit's helper windows of one pixel are passed over.
  for (auto it = fenetres.rbegin(); it != fenetres.rend(); ++it)
    if (x.Geometry(it->id, r.x, r.y, r.width, r.height) && r.width > 1 && r.height > 1) return r;
  return {};
}

std::string Defauts(wxWindow* w, wxWindow* proprietaire) {
  std::string defauts;
  const wxRect ecran = wxDisplay(0u).GetGeometry();
  const wxRect r = Cadre(w);
  if (r.width > ecran.width || r.height > ecran.height)
    defauts += "larger than the screen: " + std::to_string(r.width) + "x" + std::to_string(r.height) + "; ";
  else if (!ecran.Contains(r))
    defauts += "off the screen at " + std::to_string(r.x) + "," + std::to_string(r.y) + "; ";
  // Over its owner: its centre on the owner, or, for a small owner at the screen's edge
  // (where a centred window would leave the screen), the owner's centre under it.
  const wxRect p = proprietaire ? proprietaire->GetRect() : wxRect();
  if (proprietaire && !p.Contains(wxPoint(r.x + r.width / 2, r.y + r.height / 2)) &&
      !r.Contains(wxPoint(p.x + p.width / 2, p.y + p.height / 2)))
    defauts += "not over its owner: " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
               std::to_string(r.width) + "x" + std::to_string(r.height) + "; ";
  if (auto* feuille = dynamic_cast<CPropSheetDlg*>(w)) {
    const wxSize taille = feuille->GetSize();
    for (int i = 0; i < feuille->GetPageCount(); ++i) {
      feuille->SetActivePage(i);
      guitest::Pump();
      std::string page = guitest::ControlesEcrases(feuille);
      EditsEcrases(feuille, page);
      if (!page.empty()) defauts += "page " + std::to_string(i) + ": " + page;
    }
    if (feuille->GetSize() != taille) defauts += "the sheet changed size while its pages were walked; ";
    return defauts;
  }
  defauts += guitest::ControlesEcrases(w);
  EditsEcrases(w, defauts);
  return defauts;
}

// Whether a window has drawn itself on the screen: a paint asked of it once, then that paint
// seen and the event loop gone idle after it (before its first paint a window shows black
// inside its frame). The toolkit's own dialogs paint without telling the program: for them,
// the loop gone idle once.
class Peinture {
 public:
  bool Faite(wxWindow* w) {
    if (w == fenetre_) return *etat_ == Etat::Inactif;
    fenetre_ = w;
    etat_ = std::make_shared<Etat>(Etat::Attendue);
    auto inactif = [etat = etat_] { wxTheApp->CallAfter([etat] { *etat = Etat::Inactif; }); };
    if (DuToolkit(w)) {
      *etat_ = Etat::Peinte;
      inactif();
      return false;
    }
    w->Bind(wxEVT_PAINT, [etat = etat_, inactif](wxPaintEvent& e) {
      e.Skip();
      if (*etat != Etat::Attendue) return;
      *etat = Etat::Peinte;
      inactif();
    });
    w->Refresh();
    return false;
  }

 private:
  enum class Etat { Attendue, Peinte, Inactif };
  wxWindow* fenetre_ = nullptr;
  std::shared_ptr<Etat> etat_;
};

}  // namespace

// The child: one screen, every window of the table.
TEST(ToutesFenetres, UnEcran) {
  const char* ecran = std::getenv(kVariableEnfant);
  if (!ecran) GTEST_SKIP() << "run by EveryWindowIsWholeOn*Screen on a screen of its own";
  // In French whatever the user's locale, as the program starts: dates, the toolkit's own
  // dialogs and their buttons.
  guitest::CaptureErreurs erreurs;
  // With a screen reader, the controls are named as the program names them at its start.
  if (guitest::EnfantAccessible()) rivax::SuivreAccessibilite();
  parcours::Session session;
  std::string erreur;
  CRivaxDlg* dlg = session.Ouvrir(&erreur);
  ASSERT_NE(dlg, nullptr) << erreur;
  // Where a screen reader listens, it reads each window before the window is looked at:
  // what its questions bring out is that window's.
  const bool lecteur = guitest::EnfantAccessible();
  if (lecteur) {
    EXPECT_TRUE(guitest::EtapeAccessible("main window", erreurs.Avant())) << "the screen reader did not read the main window";
  }
  EXPECT_EQ(Defauts(dlg, nullptr), "") << "main window";
  guitest::SaveScreenshot(std::string("every-window-") + ecran + "-main");
  if (const char* dossier = std::getenv("RIVAX_TOUTES_FENETRES_CAPTURES")) {
    EXPECT_TRUE(guitest::SaveScreenshotAs(std::string(dossier) + "/" + ecran + "-main window.png"));
  }
  size_t lu = erreurs.Lu().size();
  auto nouvelles = [&] {
    const std::string tout = erreurs.Lu();
    const std::string neuves = tout.substr(std::min(lu, tout.size()));
    lu = tout.size();
    return guitest::PlaintesGtk(neuves);
  };
  EXPECT_EQ(nouvelles(), "") << "main window";

  const auto debut = std::chrono::steady_clock::now();
  // While a window is looked into, its rows alone: those whose name holds one of the texts
  // of that variable, separated by '|'.
  std::vector<std::string> seules;
  if (const char* v = std::getenv("RIVAX_TOUTES_FENETRES_LIGNES")) {
    std::string texte = v;
    for (size_t de = 0;;) {
      const size_t fin = texte.find('|', de);
      seules.push_back(texte.substr(de, fin == std::string::npos ? std::string::npos : fin - de));
      if (fin == std::string::npos) break;
      de = fin + 1;
    }
  }
  for (const Ligne& ligne : parcours::Table()) {
    if (!seules.empty() && std::none_of(seules.begin(), seules.end(), [&](const std::string& s) {
          return std::string(ligne.nom).find(s) != std::string::npos;
        }))
      continue;
    SCOPED_TRACE(ligne.nom);
    std::printf("every-window %s: %s at %lld ms\n", ecran, ligne.nom,
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - debut)
                                            .count()));
    std::fflush(stdout);
    std::string defauts;
    bool lu = true;
    const bool vu = parcours::Parcourir(*dlg, ligne, [&](wxWindow& w, wxWindow* proprietaire) {
      if (lecteur) lu = guitest::EtapeAccessible(ligne.nom, erreurs.Avant());
      // For a person to look at them (never in a run): the whole screen, window manager's
      // frames included, once the window has drawn itself and its loop has gone idle.
      if (const char* dossier = std::getenv("RIVAX_TOUTES_FENETRES_CAPTURES")) {
        Peinture peinture;
        guitest::WaitFor([&] { return peinture.Faite(&w); });
        // The row's name may hold quotes or spaces: the file's name keeps its letters only.
        std::string fichier = std::string(ecran) + "-" + ligne.nom;
        for (char& c : fichier)
          if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
        const std::string chemin = std::string(dossier) + "/" + fichier + ".png";
        EXPECT_TRUE(guitest::SaveScreenshotAs(chemin)) << chemin;
      }
      defauts = Defauts(&w, ligne.surProprietaire ? proprietaire : nullptr);
    });
    EXPECT_TRUE(vu) << "no window showed";
    EXPECT_TRUE(lu) << "the screen reader did not read the window";
    EXPECT_EQ(defauts, "");
    EXPECT_EQ(nouvelles(), "");
    const auto& messages = msgtest::MessagesVus();
    EXPECT_EQ(messages.size(), ligne.reponses.size())
        << "a message box showed: " << (messages.empty() ? std::string() : messages.back());
    msgtest::Oublier();
  }
}

namespace {

// Every window of the table, on a screen of the given size of its own, in a child process.
void VerifierSurUnEcran(int largeur, int hauteur) {
  const std::string taille = std::to_string(largeur) + "x" + std::to_string(hauteur);
  const ecranprive::Enfant enfant =
      ecranprive::LancerSurUnEcran(largeur, hauteur, "ToutesFenetres.UnEcran", kVariableEnfant, taille, 400);
  ASSERT_EQ(enfant.probleme, "");
  const std::string& sortie = enfant.sortie;
  EXPECT_TRUE(enfant.reussi)
      << "the windows' checks failed (their report is above)"
      << (enfant.arrete ? "; the child was stopped, its error output's end:\n" +
                              sortie.substr(sortie.size() > 4000 ? sortie.size() - 4000 : 0)
                        : std::string());
  EXPECT_EQ(guitest::PlaintesGtk(sortie), "");
}

}  // namespace

// One test per screen, each well within a test's time even on a loaded machine.
// On the laptop's screen with a screen reader: the child stops at each window (the main
// window first) until the reader has read every object of its windows, as a screen reader's
// review of a window reads them; it read something of each, and neither GTK nor ATK
// complained meanwhile (the child checks that window by window, and the test its whole
// output).
TEST(ToutesFenetres, EveryWindowIsWholeOnALaptopScreenAndReadByAScreenReader) {
  if (std::getenv(kVariableEnfant)) GTEST_SKIP() << "the child's own run";
  ecranprive::EcranPrive ecran(1366, 768, true);
  ASSERT_FALSE(ecran.Display().empty()) << "Xvfb did not start";
  ASSERT_TRUE(ecran.GestionnairePret()) << "openbox is needed (scripts/install-deps installs it)";
  guitest::CLecteurEcran lecteur;
  ASSERT_FALSE(lecteur.Adresse().empty()) << "no accessibility bus (at-spi2-core and python3-pyatspi are needed): "
                                          << lecteur.Entendu();
  guitest::CEnfantAccessible enfant(lecteur, "ToutesFenetres.UnEcran",
                                    {"DISPLAY=" + ecran.Display(), std::string(kVariableEnfant) + "=1366x768"});
  ASSERT_NE(enfant.Pid(), -1);
  std::vector<std::string> etapes;
  for (std::string etape; !(etape = enfant.EtapeSuivante()).empty();) {
    etapes.push_back(etape);
    const std::vector<guitest::ObjetLu> objets = lecteur.Arbre(enfant.Pid());
    // The reader's review, for whoever reads the run.
    std::printf("screen reader, %s: %zu objects\n", etape.c_str(), objets.size());
    EXPECT_FALSE(objets.empty()) << etape << ": the screen reader read nothing";
    enfant.Continuer();
  }
  EXPECT_TRUE(enfant.Terminer()) << "the windows' checks failed (their report is above); the child's error output's end:\n"
                                 << enfant.Erreurs().substr(enfant.Erreurs().size() > 4000 ? enfant.Erreurs().size() - 4000 : 0);
  EXPECT_EQ(guitest::PlaintesGtk(enfant.Erreurs()), "");
  if (!std::getenv("RIVAX_TOUTES_FENETRES_LIGNES")) {
    EXPECT_EQ(etapes.size(), parcours::Table().size() + 1) << "windows read: " << etapes.size();
  }
}

TEST(ToutesFenetres, EveryWindowIsWholeOnAFullHdScreen) {
  if (std::getenv(kVariableEnfant)) GTEST_SKIP() << "the child's own run";
  VerifierSurUnEcran(1920, 1080);
}

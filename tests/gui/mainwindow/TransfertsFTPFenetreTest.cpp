// The main window's FTP commands against servers that misbehave: a transfer runs behind the
// wait window while the main window keeps painting, "Annuler" or a bound ends it, endless data
// is refused, a full quota leaves the remote copy whole, and each failure says what happened.
// The account is the options' own, with its password stored: no dialog comes first.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <wx/button.h>
#include <wx/eventfilter.h>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "TouchesX11.h"
#include "MainWindowTestSupport.h"
#include "mainwindow/ListeConcours.h"
#include "support/LocalPeer.h"
#include "support/TempDir.h"
#include "support/X11Windows.h"
#include "ui/MessageBoxes.h"
#include "ui/WaitWindow.h"

namespace {

using mwtest::Commande;
using mwtest::Messages;

const std::string kConnexion =
    "erreur dans l'ouverture de la connexion FTP, v\xE9rifiez les informations d'acc\xE8s vers votre compte FTP !";

struct FtpHostile : testing::Test {
  mwtest::Session s;
  testsupport::TempDir distant;
  std::unique_ptr<testsupport::LocalPeer> peer;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = nullptr;

  std::string Racine() const { return distant.Path() + "/racine"; }
  std::string Serveur() const { return "127.0.0.1:" + std::to_string(peer->Port()); }

  // The peer in the given hostile mode, and the window with the account in its options.
  void Ouvrir(const std::vector<std::string>& mode) {
    std::filesystem::create_directory(Racine());
    Demarrer(mode);
    CConfig reglages = mwtest::ReglagesParDefaut();
    reglages.m_serverFTP = Serveur();
    reglages.m_loginFTP = "compte";
    reglages.m_pwdFTP = "motdepasse";
    reglages.m_folderFTP = "/";
    mwtest::EcrireReglages(s.data.Path(), reglages);
    mwtest::EcrireBase(s.data.Path(), 2);
    dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 2; }));
  }
  void Demarrer(const std::vector<std::string>& mode) {
    std::vector<std::string> args = {Racine(), "compte", "motdepasse"};
    args.insert(args.end(), mode.begin(), mode.end());
    std::string erreur;
    peer = testsupport::LocalPeer::Start("ftp_server.py", args, 15000, &erreur);
    ASSERT_TRUE(peer) << erreur;
  }
  // Files an import left in the data folder.
  std::vector<std::string> Restes() const {
    std::vector<std::string> restes;
    for (const auto& e : std::filesystem::directory_iterator(s.data.Path()))
      if (e.path().filename().string().rfind("RivaxFTP", 0) == 0) restes.push_back(e.path().filename().string());
    return restes;
  }
};

// Bounds for the tests: a second and a half per window, and no more than 64 ko received.
void BornesCourtes() {
  setenv("RIVAX_FTP_FENETRE_MS", "1500", 1);
  setenv("RIVAX_FTP_TAILLE_MAX", "65536", 1);
}

}  // namespace

// A server that drips its replies and its data: the command runs behind the wait window, the
// main window repaints what was covered meanwhile, and "Annuler" ends the command at once,
// quietly, with nothing left in the data folder. Nothing else would end it within the test.
TEST_F(FtpHostile, WhileAServerDripsTheWindowPaintsAndAnnulerEndsIt) {
  setenv("RIVAX_FTP_FENETRE_MS", "600000", 1);  // no bound comes before the click
  Ouvrir({"--drip-data", "2", "--drip-control", "40"});
  mwtest::EcrireBase(Racine(), 30);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);  // a box would be a failure: recorded, not waited on
  // Shared with the handlers: the window may paint again after the test, before it goes.
  auto compteur = std::make_shared<std::atomic<int>>(0);
  std::atomic<int>& peintures = *compteur;
  std::function<void(wxWindow*)> compter = [&](wxWindow* w) {
    w->Bind(wxEVT_PAINT, [compteur](wxPaintEvent& e) {
      e.Skip();
      ++*compteur;
    });
    for (wxWindow* enfant : w->GetChildren()) compter(enfant);
  };
  compter(dlg);
  const wxRect fenetre = dlg->GetScreenRect();
  const std::string titre = "  Import de la base Rivax depuis " + Serveur() + " ...";

  // The window's thread is inside the command meanwhile: the user acts from outside.
  std::atomic<bool> repeinte{false}, clique{false}, transfertVu{false};
  std::thread utilisateur([&] {
    testsupport::X11Session x;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    unsigned long id = 0;
    int gx = 0, gy = 0, gw = 0, gh = 0;
    while (std::chrono::steady_clock::now() < limite) {
      id = x.Find(titre);
      if (id && x.Geometry(id, gx, gy, gw, gh) && gh > 45) break;  // shown with its button
      id = 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!id) return;
    // The data is dripping by now.
    while (std::chrono::steady_clock::now() < limite && peer->Output().find("CMD RETR") == std::string::npos)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    transfertVu = peer->Output().find("CMD RETR") != std::string::npos;
    // Another window passes over the main window and goes: what it covered is painted again.
    const int avant = peintures;
    const unsigned long cache = x.CreateCoveringWindow(fenetre.x, fenetre.y, fenetre.width, fenetre.height / 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    x.DestroyWindow(cache);
    while (std::chrono::steady_clock::now() < limite && peintures == avant)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    repeinte = peintures > avant;
    x.Click(gx + gw / 2, gy + gh - 18);
    clique = true;
  });
  Commande(dlg, IDM_FTP_IMPORTER_BASE);
  utilisateur.join();
  ASSERT_TRUE(clique) << "no wait window with a button";
  EXPECT_TRUE(transfertVu) << peer->Output();
  EXPECT_TRUE(repeinte) << "the main window did not repaint during the transfer";
  EXPECT_TRUE(msgtest::MessagesVus().empty()) << Messages();
  EXPECT_FALSE(FenetreAttenteAffichee());
  EXPECT_TRUE(dlg->IsEnabled());
  EXPECT_EQ(g_pConcList->GetNbConcours(), 2);
  EXPECT_EQ(dlg->Liste()->GetItemCount(), 2);
  EXPECT_TRUE(Restes().empty());
}

// Without a click, the stall bound ends a server that drips, in the login as in the data, and
// the message says the server was too slow; nothing is left behind.
TEST_F(FtpHostile, TheStallBoundEndsADripWithoutAClick) {
  BornesCourtes();
  Ouvrir({"--drip-control", "2"});
  mwtest::EcrireBase(Racine(), 30);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  Commande(dlg, IDM_FTP_IMPORTER_BASE);
  EXPECT_EQ(msgtest::MessagesVus(),
            std::vector<std::string>{"Rivax n'a pas pu importer la base :\r\n\r\nle serveur " + Serveur() +
                                     " ne r\xE9pond pas ou trop lentement\r\n\r\n" + kConnexion +
                                     "\r\n(erreur 28 : d\xE9lai d\xE9pass\xE9)"});

  peer.reset();
  Demarrer({"--drip-data", "2"});
  g_config.m_serverFTP = Serveur();
  msgtest::Oublier();
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  Commande(dlg, IDM_FTP_IMPORTER_BASE);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  const std::string& texte = msgtest::MessagesVus()[0];
  // What happened comes first; the file the transfer was for, and the code, after it.
  EXPECT_EQ(texte.rfind("Rivax n'a pas pu importer la base :\r\n\r\nle transfert n'avance plus : moins de 2 ko en "
                        "1.5 s\r\n\r\nimpossible de trouver le fichier /Rivax.DB ou impossible de le sauvegarder sous le "
                        "nom ",
                        0),
            0u)
      << texte;
  EXPECT_EQ(texte.substr(texte.size() - 29), "\r\n(erreur 28 : d\xE9lai d\xE9pass\xE9)") << texte;
  EXPECT_EQ(g_pConcList->GetNbConcours(), 2);
  EXPECT_TRUE(Restes().empty());
}

TEST_F(FtpHostile, EndlessDataIsRefusedAtTheCapAndLeavesNoFile) {
  BornesCourtes();
  Ouvrir({"--endless"});
  mwtest::EcrireBase(Racine(), 3);
  mwtest::EcrireBase(Racine(), 3, "ArcRivax.DB");
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  Commande(dlg, IDM_FTP_IMPORTER_BASE);
  Commande(dlg, IDM_FTP_IMPORTER_ARCHIVE);
  ASSERT_EQ(msgtest::MessagesVus().size(), 2u) << Messages();
  for (const std::string& texte : msgtest::MessagesVus()) {
    EXPECT_NE(texte.find(" :\r\n\r\nle fichier d\xE9passe la taille maximale accept\xE9" "e (64 ko)\r\n\r\nimpossible "),
              std::string::npos)
        << texte;
    EXPECT_NE(texte.find("\r\n(erreur 63 : taille maximale d\xE9pass\xE9" "e)"), std::string::npos) << texte;
  }
  EXPECT_EQ(msgtest::MessagesVus()[1].rfind("Rivax n'a pas pu importer l'archive :", 0), 0u);
  EXPECT_EQ(g_pConcList->GetNbConcours(), 2);
  EXPECT_FALSE(testsupport::FileExists(s.Fichier("ArcRivax.DB")));
  EXPECT_TRUE(Restes().empty());
}

// The account's quota is full: the server refuses the upload part way. The copy it held
// before stays byte for byte, no partial one is left, and the message says the export failed.
TEST_F(FtpHostile, AFullQuotaLeavesTheRemoteCopyAsItWas) {
  Ouvrir({"--quota", "300"});
  std::string ancienne("copie d'hier\0\r\n", 16);
  for (int i = 0; i < 256; ++i) ancienne += static_cast<char>(i);
  testsupport::WriteFile(Racine() + "/Rivax.DB", ancienne);
  mwtest::EcrireBase(s.data.Path(), 10);  // the base as saved: larger than the quota leaves
  ASSERT_GT(testsupport::ReadFile(s.Fichier("Rivax.DB")).size(), 300u);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  Commande(dlg, IDM_FTP_EXPORTER_BASE);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  const std::string& texte = msgtest::MessagesVus()[0];
  EXPECT_EQ(texte.rfind("Rivax n'a pas pu exporter la base :\r\n\r\nerreur lors de l'enregistrement du fichier ", 0), 0u)
      << texte;
  EXPECT_NE(texte.find("La copie pr\xE9" "c\xE9" "dente sur le serveur, s'il y en a une, reste inchang\xE9" "e."),
            std::string::npos)
      << texte;
  EXPECT_EQ(testsupport::ReadFile(Racine() + "/Rivax.DB"), ancienne);
  std::vector<std::string> distants;
  for (const auto& e : std::filesystem::directory_iterator(Racine())) distants.push_back(e.path().filename().string());
  EXPECT_EQ(distants, std::vector<std::string>{"Rivax.DB"});
}

// Servers that answer as pure-ftpd does, on several lines (greeting, login, the confirmation
// of an upload, renames), and one that will not rename over a file: an export the server
// holds short is said failed and the copy it had stays; the others are said done and the
// server holds the base byte for byte.
TEST_F(FtpHostile, ExportsToServersThatAnswerAsPureFtpdDoes) {
  Ouvrir({"--multiline", "--short-upload", "100"});
  const std::string base = testsupport::ReadFile(s.Fichier("Rivax.DB"));
  ASSERT_GT(base.size(), 100u);
  testsupport::WriteFile(Racine() + "/Rivax.DB", "copie d'hier");
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  Commande(dlg, IDM_FTP_EXPORTER_BASE);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  const std::string& texte = msgtest::MessagesVus()[0];
  EXPECT_EQ(texte.rfind("Rivax n'a pas pu exporter la base :\r\n\r\nerreur lors de l'enregistrement du fichier ", 0), 0u)
      << texte;
  EXPECT_NE(texte.find("(erreur 18 : le serveur n'a re\xE7u que " + std::to_string(base.size() - 100) + " octets sur " +
                       std::to_string(base.size()) + ")"),
            std::string::npos)
      << texte;
  EXPECT_EQ(testsupport::ReadFile(Racine() + "/Rivax.DB"), "copie d'hier");

  for (const std::vector<std::string>& mode :
       {std::vector<std::string>{"--multiline"}, std::vector<std::string>{"--multiline", "--no-rename-over"}}) {
    SCOPED_TRACE(mode.back());
    peer.reset();
    Demarrer(mode);
    g_config.m_serverFTP = Serveur();
    testsupport::WriteFile(Racine() + "/Rivax.DB", "copie d'hier");
    msgtest::Oublier();
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    Commande(dlg, IDM_FTP_EXPORTER_BASE);
    EXPECT_EQ(msgtest::MessagesVus(), std::vector<std::string>{"Export termin\xE9 avec succ\xE8s"});
    EXPECT_EQ(testsupport::ReadFile(Racine() + "/Rivax.DB"), base);
    std::vector<std::string> distants;
    for (const auto& e : std::filesystem::directory_iterator(Racine())) distants.push_back(e.path().filename().string());
    EXPECT_EQ(distants, std::vector<std::string>{"Rivax.DB"});
  }
}

namespace {

// The window of the program titled `titre` as the X server shows it, framed by the window
// manager or not, with its place on the screen; 0 when none is shown.
unsigned long FenetreX(const std::string& titre, int& x, int& y, int& largeur, int& hauteur) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 0;
  const Atom nom = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
  std::function<::Window(::Window, int)> chercher = [&](::Window parent, int profondeur) -> ::Window {
    ::Window racine = 0, pere = 0, *enfants = nullptr;
    unsigned int nb = 0;
    if (profondeur > 3 || !XQueryTree(d, parent, &racine, &pere, &enfants, &nb)) return 0;
    ::Window trouvee = 0;
    for (unsigned int i = 0; i < nb && !trouvee; ++i) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(d, enfants[i], &a) || a.map_state != IsViewable) continue;
      Atom type = 0;
      int format = 0;
      unsigned long n = 0, reste = 0;
      unsigned char* valeur = nullptr;
      if (XGetWindowProperty(d, enfants[i], nom, 0, 1024, False, utf8, &type, &format, &n, &reste, &valeur) ==
              Success &&
          valeur) {
        if (std::string(reinterpret_cast<char*>(valeur), n) == titre) trouvee = enfants[i];
        XFree(valeur);
      }
      if (!trouvee) trouvee = chercher(enfants[i], profondeur + 1);
    }
    if (enfants) XFree(enfants);
    return trouvee;
  };
  const ::Window w = chercher(DefaultRootWindow(d), 0);
  if (w) {
    XWindowAttributes a;
    ::Window enfant = 0;
    XGetWindowAttributes(d, w, &a);
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &enfant);
    largeur = a.width;
    hauteur = a.height;
  }
  XCloseDisplay(d);
  return w;
}

// Whether the X keyboard focus is on `fenetre` or inside it.
bool FocusX(unsigned long fenetre) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  ::Window focus = 0;
  int retour = 0;
  XGetInputFocus(d, &focus, &retour);
  bool dedans = false;
  for (::Window w = focus; w != 0 && w != PointerRoot && !dedans;) {
    dedans = w == fenetre;
    ::Window racine = 0, parent = 0, *enfants = nullptr;
    unsigned int nb = 0;
    if (!XQueryTree(d, w, &racine, &parent, &enfants, &nb)) break;
    if (enfants) XFree(enfants);
    if (parent == racine) break;
    w = parent;
  }
  XCloseDisplay(d);
  return dedans;
}

}  // namespace

// On a desktop (a window manager gives the keyboard): the wait window of a transfer has the
// keyboard as soon as it offers "Annuler", Escape or Alt with the button's letter cancels the
// transfer quietly, and the main window has the keyboard back afterwards.
TEST_F(FtpHostile, TheWaitWindowHasTheKeyboardAndEscapeOrAltACancels) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret()) << "openbox is needed (scripts/install-deps installs it)";
  setenv("RIVAX_FTP_FENETRE_MS", "600000", 1);  // only the user ends it,
  setenv("RIVAX_FTP_DELAI_MS", "45000", 1);     // or this bound should the test fail
  Ouvrir({"--drip-data", "2"});
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsActive(); }));
  const std::string titre = "  Import de la base Rivax depuis " + Serveur() + " ...";
  const struct {
    const char* nom;
    guitest::ToucheX11 touche;
  } cas[] = {{"Escape", {XK_Escape, NoSymbol}}, {"Alt+A", {XK_a, XK_Alt_L}}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    mwtest::EcrireBase(Racine(), 30);
    msgtest::Oublier();
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);

    std::atomic<bool> vue{false}, clavier{false}, fermeeParEchap{false}, commandeFinie{false};
    std::thread utilisateur([&] {
      testsupport::X11Session x;
      auto attendre = [](const std::function<bool()>& condition, int secondes) {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(secondes);
        while (!condition() && std::chrono::steady_clock::now() < limite)
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return condition();
      };
      unsigned long id = 0;
      int gx = 0, gy = 0, gw = 0, gh = 0;
      // Shown with its button, the data dripping.
      vue = attendre([&] { return (id = FenetreX(titre, gx, gy, gw, gh)) != 0 && gh > 45; }, 40) &&
            attendre([&] { return peer->Output().find("CMD RETR") != std::string::npos; }, 40);
      if (!vue) return;
      clavier = attendre([&] { return FocusX(id); }, 5);
      guitest::AppuyerX11(c.touche.touche, c.touche.modificateur);
      fermeeParEchap = attendre([&] { return commandeFinie.load(); }, 5);
      if (!fermeeParEchap) x.Click(gx + gw / 2, gy + gh - 18);  // ends the test all the same
    });
    Commande(dlg, IDM_FTP_IMPORTER_BASE);
    commandeFinie = true;
    utilisateur.join();
    ASSERT_TRUE(vue) << "no wait window with a button";
    EXPECT_TRUE(clavier) << "the wait window did not have the keyboard";
    EXPECT_TRUE(fermeeParEchap) << c.nom << " did not cancel";
    EXPECT_TRUE(msgtest::MessagesVus().empty()) << Messages();
    EXPECT_FALSE(FenetreAttenteAffichee());
    EXPECT_EQ(g_pConcList->GetNbConcours(), 2);
    EXPECT_TRUE(Restes().empty());
    EXPECT_TRUE(guitest::WaitFor([&] { return dlg->IsActive(); })) << "the main window did not get the keyboard back";
  }
}

// A refused password and a server that is not there read apart.
TEST_F(FtpHostile, ARefusedPasswordAndAClosedPortGiveDifferentMessages) {
  Ouvrir({});
  g_config.m_pwdFTP = "faux";
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  Commande(dlg, IDM_FTP_EXPORTER_BASE);
  g_config.m_pwdFTP = "motdepasse";
  const std::string fermee = "127.0.0.1:" + std::to_string(testsupport::ClosedPort());
  g_config.m_serverFTP = fermee;
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  Commande(dlg, IDM_FTP_EXPORTER_BASE);
  const std::string debut = "Rivax n'a pas pu exporter la base :\r\n\r\n" + kConnexion;
  EXPECT_EQ(msgtest::MessagesVus(),
            (std::vector<std::string>{
                debut + "\r\n(erreur 530 : compte ou mot de passe refus\xE9 par le serveur, r\xE9ponse du serveur : "
                        "\xAB Authentication failed. \xBB)",
                debut + "\r\n(erreur 111 : le serveur " + fermee +
                    " refuse la connexion : aucun serveur FTP ne r\xE9pond \xE0 cette adresse)"}));
}

namespace {

// Waits on the test's own thread, bounded.
bool Attendre(const std::function<bool()>& condition, int secondes) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(secondes);
  while (!condition() && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return condition();
}

std::vector<std::string> Noms(const std::string& dossier) {
  std::vector<std::string> noms;
  for (const auto& e : std::filesystem::directory_iterator(dossier)) noms.push_back(e.path().filename().string());
  std::sort(noms.begin(), noms.end());
  return noms;
}

// Counts, on the window's thread, the clicks that reach the wait window beside its button: a
// click there after one on "Annuler" is dealt with after it, so once it is counted the window
// has had the first one.
class ClicsAttente : public wxEventFilter {
 public:
  ClicsAttente() { wxEvtHandler::AddFilter(this); }
  ~ClicsAttente() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& e) override {
    auto* w = dynamic_cast<wxWindow*>(e.GetEventObject());
    if (e.GetEventType() == wxEVT_LEFT_UP && w && GetFenetreAttente() && wxGetTopLevelParent(w) == GetFenetreAttente() &&
        !dynamic_cast<wxButton*>(w))
      ++nombre;
    return Event_Skip;
  }
  std::atomic<int> nombre{0};
};

}  // namespace

// A server that will not rename over a file gets its former copy deleted before the rename.
// "Annuler" clicked there, the server holding its answer to the rename until the window has
// had the click: the window says the export is finishing, the server ends with the new base
// under its own name and nothing else, and the export is said done.
TEST_F(FtpHostile, AnnulerOnceTheFormerCopyIsDeletedStillPutsTheNewBaseInPlace) {
  setenv("RIVAX_FTP_FENETRE_MS", "600000", 1);  // no bound ends the hold
  const std::string relache = distant.Path() + "/relache";
  // The first rename is refused (a copy is there); the second, after the deletion, is held.
  Ouvrir({"--no-rename-over", "--hold", "RNFR", "2", relache});
  testsupport::WriteFile(Racine() + "/Rivax.DB", "copie d'hier");
  const std::string base = testsupport::ReadFile(s.Fichier("Rivax.DB"));
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  const std::string titre = "  Export de la base Rivax sur " + Serveur() + " ...";
  const std::string titreFin = "  Fin de l'export de la base Rivax sur " + Serveur() + " ...";
  ClicsAttente clics;

  std::atomic<bool> retenu{false}, finVue{false}, clique{false}, vuParLaFenetre{false};
  std::thread utilisateur([&] {
    testsupport::X11Session x;
    retenu = Attendre([&] { return peer->Output().find("HOLD RNFR") != std::string::npos; }, 40);
    unsigned long id = 0;
    if (retenu) {
      finVue = Attendre([&] { return (id = x.Find(titreFin)) != 0; }, 5);
      if (!id) id = x.Find(titre);
    }
    int gx = 0, gy = 0, gw = 0, gh = 0;
    if (id && x.Geometry(id, gx, gy, gw, gh)) {
      x.Click(gx + gw / 2, gy + gh - 18);
      clique = true;
      const int avant = clics.nombre;
      x.Click(gx + gw / 2, gy + 6);
      vuParLaFenetre = Attendre([&] { return clics.nombre > avant; }, 10);
    }
    testsupport::WriteFile(relache, "");
  });
  Commande(dlg, IDM_FTP_EXPORTER_BASE);
  utilisateur.join();
  ASSERT_TRUE(retenu) << peer->Output();
  ASSERT_TRUE(clique) << "no wait window";
  EXPECT_TRUE(finVue) << "the wait window did not say the export was finishing";
  EXPECT_TRUE(vuParLaFenetre);
  EXPECT_NE(peer->Output().find("RELEASE RNFR"), std::string::npos) << peer->Output();
  EXPECT_EQ(msgtest::MessagesVus(), std::vector<std::string>{"Export termin\xE9 avec succ\xE8s"});
  EXPECT_EQ(Noms(Racine()), std::vector<std::string>{"Rivax.DB"});
  EXPECT_EQ(testsupport::ReadFile(Racine() + "/Rivax.DB"), base);
  EXPECT_FALSE(FenetreAttenteAffichee());
  EXPECT_TRUE(dlg->IsEnabled());
}

// Escape before the deletion, the server holding the login of the connection that would
// delete: the server keeps its former copy and nothing else, and the message says so.
TEST_F(FtpHostile, EscapeBeforeTheFormerCopyIsDeletedKeepsItAndSaysSo) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret()) << "openbox is needed (scripts/install-deps installs it)";
  setenv("RIVAX_FTP_FENETRE_MS", "600000", 1);
  const std::string relache = distant.Path() + "/relache";
  Ouvrir({"--no-rename-over", "--hold", "PASS", "2", relache});
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsActive(); }));
  testsupport::WriteFile(Racine() + "/Rivax.DB", "copie d'hier");
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  const std::string titre = "  Export de la base Rivax sur " + Serveur() + " ...";

  std::atomic<bool> retenu{false}, clavier{false}, commandeFinie{false};
  std::thread utilisateur([&] {
    unsigned long id = 0;
    int gx = 0, gy = 0, gw = 0, gh = 0;
    retenu = Attendre([&] { return peer->Output().find("HOLD PASS") != std::string::npos; }, 40) &&
             Attendre([&] { return (id = FenetreX(titre, gx, gy, gw, gh)) != 0; }, 10);
    if (retenu) {
      clavier = Attendre([&] { return FocusX(id); }, 5);
      guitest::AppuyerX11(XK_Escape);
    }
    Attendre([&] { return commandeFinie.load(); }, 20);
    testsupport::WriteFile(relache, "");
  });
  Commande(dlg, IDM_FTP_EXPORTER_BASE);
  commandeFinie = true;
  utilisateur.join();
  ASSERT_TRUE(retenu) << peer->Output();
  EXPECT_TRUE(clavier) << "the wait window did not have the keyboard";
  EXPECT_EQ(msgtest::MessagesVus(),
            std::vector<std::string>{"Rivax n'a pas pu exporter la base :\r\n\r\nerreur lors de l'enregistrement du "
                                     "fichier " + s.data.ProgrammeFichier("Rivax.DB") + " vers /Rivax.DB\r\n(erreur 42 : "
                                     "transfert annul\xE9)\r\nLa copie pr\xE9" "c\xE9" "dente sur le serveur, s'il y en a "
                                     "une, reste inchang\xE9" "e."});
  EXPECT_EQ(Noms(Racine()), std::vector<std::string>{"Rivax.DB"});
  EXPECT_EQ(testsupport::ReadFile(Racine() + "/Rivax.DB"), "copie d'hier");
  EXPECT_TRUE(guitest::WaitFor([&] { return peer->Output().find("HOLD GONE PASS") != std::string::npos; }))
      << peer->Output();
}

// A server that drops the connection right after deleting its former copy: the new one stays
// under the name it was sent to, and the message says the server has no Rivax.DB any more and
// the name it holds the new base under.
TEST_F(FtpHostile, AServerThatDropsAfterTheDeletionHasTheUserToldWhatItHolds) {
  Ouvrir({"--no-rename-over", "--drop-after", "DELE"});
  testsupport::WriteFile(Racine() + "/Rivax.DB", "copie d'hier");
  const std::string base = testsupport::ReadFile(s.Fichier("Rivax.DB"));
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  Commande(dlg, IDM_FTP_EXPORTER_BASE);
  const std::vector<std::string> noms = Noms(Racine());
  ASSERT_EQ(noms.size(), 1u);
  EXPECT_EQ(noms[0].rfind("Rivax.DB.envoi-", 0), 0u) << noms[0];
  EXPECT_EQ(testsupport::ReadFile(Racine() + "/" + noms[0]), base);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u) << Messages();
  const std::string& texte = msgtest::MessagesVus()[0];
  EXPECT_EQ(texte.rfind("Rivax n'a pas pu exporter la base :\r\n\r\nerreur lors de l'enregistrement du fichier ", 0), 0u)
      << texte;
  const std::string fin = "\r\nLe serveur n'a plus de fichier /Rivax.DB : la copie pr\xE9" "c\xE9" "dente a \xE9t\xE9 "
                          "supprim\xE9" "e, et la nouvelle, compl\xE8te, y est rest\xE9" "e sous le nom /" + noms[0] +
                          ". Relancez l'export, ou renommez ce fichier en /Rivax.DB sur le serveur.";
  ASSERT_GE(texte.size(), fin.size()) << texte;
  EXPECT_EQ(texte.substr(texte.size() - fin.size()), fin) << texte;
}

// An import of a file the server does not have: the message names the file the user knows,
// never the download's temporary file.
TEST_F(FtpHostile, AFailedImportNamesTheFileTheUserKnows) {
  Ouvrir({});
  const struct {
    int commande;
    const char* debut;
    const char* fichier;
  } cas[] = {{IDM_FTP_IMPORTER_BASE, "Rivax n'a pas pu importer la base :", "Rivax.DB"},
             {IDM_FTP_IMPORTER_ARCHIVE, "Rivax n'a pas pu importer l'archive :", "ArcRivax.DB"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.fichier);
    msgtest::Oublier();
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    Commande(dlg, c.commande);
    ASSERT_EQ(msgtest::MessagesVus().size(), 1u) << Messages();
    const std::string& texte = msgtest::MessagesVus()[0];
    EXPECT_EQ(texte.rfind(std::string(c.debut) + "\r\n\r\nimpossible de trouver le fichier /" + c.fichier +
                              " ou impossible de le sauvegarder sous le nom " + s.data.ProgrammeFichier(c.fichier) +
                              "\r\n(erreur 550 : ",
                          0),
              0u)
        << texte;
    EXPECT_EQ(texte.find("RivaxFTP"), std::string::npos) << texte;
  }
  EXPECT_TRUE(Restes().empty());
}

// A run killed during an import leaves its download in the data folder: the next start
// removes it, and leaves the user's own files.
TEST(FtpDemarrage, TheStartRemovesWhatAKilledImportLeft) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::EcrireBase(s.data.Path(), 2);
  for (const char* nom : {"RivaxFTP.abc123", "RivaxFTP.abc123.Qw3rT9", "RivaxFTP notes.txt"})
    testsupport::WriteFile(s.Fichier(nom), "reste");
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  EXPECT_FALSE(testsupport::FileExists(s.Fichier("RivaxFTP.abc123")));
  EXPECT_FALSE(testsupport::FileExists(s.Fichier("RivaxFTP.abc123.Qw3rT9")));
  EXPECT_TRUE(testsupport::FileExists(s.Fichier("RivaxFTP notes.txt")));
  EXPECT_EQ(g_pConcList->GetNbConcours(), 2);
}

namespace {

// The size as the export's messages give it.
std::string TailleDite(size_t octets) {
  if (octets >= 1024) return std::to_string((octets + 512) / 1024) + " ko";
  return std::to_string(octets) + " octets";
}

}  // namespace

// The main window's FTP commands where a reply is lost, refused or short of room, one peer told
// command by command where to fail: each message box says what the server's folder then holds.
TEST_F(FtpHostile, EachMessageSaysWhatTheServerHoldsWhenAReplyFails) {
  const std::string controle = distant.Path() + "/controle";
  auto regler = [&](const std::string& reglages) {
    ASSERT_TRUE(testsupport::WriteFile(controle + ".tmp", reglages + "\n"));
    std::filesystem::rename(controle + ".tmp", controle);
  };
  auto vider = [&] {
    for (const auto& e : std::filesystem::directory_iterator(Racine())) std::filesystem::remove(e.path());
  };
  auto commande = [&](int id) {
    msgtest::Oublier();
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    Commande(dlg, id);
    EXPECT_EQ(msgtest::MessagesVus().size(), 1u) << Messages();
    return msgtest::MessagesVus().empty() ? std::string() : msgtest::MessagesVus().back();
  };
  regler("");
  Ouvrir({"--control", controle});
  const std::string base = testsupport::ReadFile(s.Fichier("Rivax.DB"));
  const std::string hier = "copie d'hier";
  const std::string echec = "Rivax n'a pas pu exporter la base :\r\n\r\nerreur lors de l'enregistrement du fichier " +
                            s.data.ProgrammeFichier("Rivax.DB") + " vers /Rivax.DB\r\n";
  const std::string inchangee =
      "\r\nLa copie pr\xE9" "c\xE9" "dente sur le serveur, s'il y en a une, reste inchang\xE9" "e.";
  using Contenu = std::map<std::string, std::string>;
  auto contenu = [&] {
    Contenu c;
    for (const auto& e : std::filesystem::directory_iterator(Racine()))
      c[e.path().filename().string()] = testsupport::ReadFile(e.path().string());
    return c;
  };

  // The rename over the former copy done, its reply lost: the server holds the new base, and
  // the export is said done (it was once said to leave the former copy unchanged).
  testsupport::WriteFile(Racine() + "/Rivax.DB", hier);
  regler("fault RNTO after");
  EXPECT_EQ(commande(IDM_FTP_EXPORTER_BASE), "Export termin\xE9 avec succ\xE8s");
  EXPECT_EQ(contenu(), (Contenu{{"Rivax.DB", base}}));

  // A server that will not rename over a file answers 421 to every deletion: the reason is that
  // 421, not the refused rename's 553, and the upload it keeps is named.
  vider();
  testsupport::WriteFile(Racine() + "/Rivax.DB", hier);
  regler("no-rename-over\nfault DELE 421 1 0");
  const std::string texte = commande(IDM_FTP_EXPORTER_BASE);
  Contenu tient = contenu();
  ASSERT_EQ(tient.size(), 2u) << texte;
  const std::string envoi = std::next(tient.begin())->first;
  EXPECT_EQ(envoi.rfind("Rivax.DB.envoi-", 0), 0u) << envoi;
  EXPECT_EQ(tient, (Contenu{{"Rivax.DB", hier}, {envoi, base}}));
  EXPECT_EQ(texte, echec + "(erreur 421 : le serveur a ferm\xE9 la connexion, r\xE9ponse du serveur : \xAB Service not "
                           "available, closing control connection. \xBB)" + inchangee + "\r\nLa nouvelle copie, "
                           "compl\xE8te, est rest\xE9" "e sur le serveur sous le nom /" + envoi + " : un prochain export "
                           "r\xE9ussi la supprimera.");

  // The next good export deletes that upload once it is older than the export, here aged two
  // days; one written just now (another computer's export under way) stays.
  std::filesystem::last_write_time(Racine() + "/" + envoi,
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
  testsupport::WriteFile(Racine() + "/Rivax.DB.envoi-fr3sh0", "en cours");
  regler("");
  EXPECT_EQ(commande(IDM_FTP_EXPORTER_BASE), "Export termin\xE9 avec succ\xE8s");
  EXPECT_EQ(contenu(), (Contenu{{"Rivax.DB", base}, {"Rivax.DB.envoi-fr3sh0", "en cours"}}));

  // An import that finds no Rivax.DB names the base another computer's export left under the
  // name it was sent to.
  vider();
  mwtest::EcrireBase(Racine(), 40);
  std::filesystem::rename(Racine() + "/Rivax.DB", Racine() + "/Rivax.DB.envoi-ab12cd");
  const size_t tailleReste = testsupport::ReadFile(Racine() + "/Rivax.DB.envoi-ab12cd").size();
  const std::string import = commande(IDM_FTP_IMPORTER_BASE);
  EXPECT_EQ(import.rfind("Rivax n'a pas pu importer la base :\r\n\r\nimpossible de trouver le fichier /Rivax.DB ", 0), 0u)
      << import;
  const std::string nomme = "\r\nLe serveur n'a pas de fichier /Rivax.DB, mais il a /Rivax.DB.envoi-ab12cd (" +
                            TailleDite(tailleReste) + "), une copie envoy\xE9" "e par un export sous un nom provisoire et "
                            "qui n'a pas \xE9t\xE9 renomm\xE9" "e : renommez-la en /Rivax.DB sur le serveur pour l'importer.";
  ASSERT_GE(import.size(), nomme.size()) << import;
  EXPECT_EQ(import.substr(import.size() - nomme.size()), nomme) << import;
  EXPECT_EQ(g_pConcList->GetNbConcours(), 2);
  EXPECT_TRUE(Restes().empty());

  // A quota that holds either copy but not both: the message says the export needs room for
  // both, with the base's size, and the former copy stays.
  vider();
  testsupport::WriteFile(Racine() + "/Rivax.DB", hier);
  regler("quota " + std::to_string(base.size() + hier.size() - 1));
  EXPECT_EQ(commande(IDM_FTP_EXPORTER_BASE),
            echec + "(erreur 552 : espace insuffisant sur le serveur, r\xE9ponse du serveur : \xAB Quota exceeded. \xBB)" +
                inchangee + "\r\nLe temps du transfert, l'export a besoin sur le serveur de la place de deux copies : la "
                "nouvelle (" + TailleDite(base.size()) + ") y arrive sous un autre nom avant de remplacer la pr\xE9" "c\xE9"
                "dente (12 octets).");
  EXPECT_EQ(contenu(), (Contenu{{"Rivax.DB", hier}}));
}

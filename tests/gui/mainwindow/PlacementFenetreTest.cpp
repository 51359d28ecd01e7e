// Where the main window and the windows it opens appear under a real window manager: the
// placement saved at closing, pulled back whole onto the screen when it no longer fits; the
// windows it opens over it, the boxes and file choosers over the window that asks, the
// contest windows at the screen's edge, the prize manager, and the quick form beside the
// quickbar.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include <wx/dirdlg.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include <wx/generic/msgdlgg.h>

#include <dlfcn.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "ApparitionsFenetres.h"
#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "contestwindow/FenetreConcours.h"
#include "database/ConcList.h"
#include "database/Lot.h"
#include "contestwindow/QuickBarDlg.h"
#include "contestwindow/QuickFormDlg.h"
#include "contestwindow/ToolTipDlg.h"
#include "mainwindow/CopieEcranFenetre.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/RivaxIds.h"
#include "options/OptPageDlg.h"
#include "options/OptionsIds.h"
#include "options/PropSheetDlg.h"
#include "support/TempDir.h"
#include "tools/GestionLotsDlg.h"
#include "tools/ResumeConcoursDlg.h"
#include "ui/DynamicIds.h"
#include "ui/PlacementFenetre.h"
#include "ui/WxText.h"

namespace {

struct CasPlacement {
  const char* sauve;
  wxPoint attendu;  // -1 for "the screen's size less the window's", -2 for "centred"
  wxSize taille = wxDefaultSize;  // the frame's size, when the case sets it
};

// How far the centre of `r` lies from the centre of `sous`, the larger of both axes.
int EcartDesCentres(const wxRect& r, const wxRect& sous) {
  const wxPoint ecart = (r.GetPosition() + r.GetSize() / 2) - (sous.GetPosition() + sous.GetSize() / 2);
  return std::max(std::abs(ecart.x), std::abs(ecart.y));
}

std::string Texte(const wxRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// The window stands on the screen where the program believes it is: the toolkit's position
// (asked for) is the frame's corner, the client area's origin is asked of the X server and
// lies within the frame's borders of it. Clicks computed from the window land on it.
bool EnPlace(const wxWindow* w) {
  if (!w->IsShownOnScreen()) return false;
  const wxPoint bord = w->ClientToScreen(wxPoint(0, 0)) - w->GetPosition();
  return bord.x >= 0 && bord.x < 16 && bord.y >= 0 && bord.y < 48;
}

// The main window under openbox at a placement that leaves room around it, with `regler`'s
// settings, shown.
struct PrincipaleSousGestionnaire {
  guitest::GestionnaireFenetres wm;
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = nullptr;

  // Every window of this run gone before the next one starts (they leave at idle time).
  ~PrincipaleSousGestionnaire() {
    for (wxWindow* w : wxTopLevelWindows)
      if (w != dlg) w->Destroy();
    f.dlg.reset();
    guitest::WaitFor([] { return wxTopLevelWindows.empty(); });
    g_bQuickbar = false;
  }

  void Ouvrir(const std::function<void(CConfig&)>& regler = {}, int nbConcours = 3) {
    ASSERT_TRUE(wm.Pret()) << "openbox is needed (scripts/install-deps installs it)";
    CConfig reglages = mwtest::ReglagesParDefaut();
    reglages.m_configListe = "260;140;900;560";
    reglages.m_nepaslancerIE = true;
    reglages.m_checkCookies = reglages.m_checkCookiesFlash = false;
    if (regler) regler(reglages);
    mwtest::EcrireReglages(s.data.Path(), reglages);
    mwtest::EcrireBase(s.data.Path(), nbConcours);
    dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    // A loaded machine's window manager may take seconds to frame the window. Settled too: a
    // window shown after the program's first one is laid out for a moment at a smaller width
    // than its frame's, its buttons elsewhere than where they are drawn next.
    ASSERT_TRUE(guitest::WaitFor([&] {
      return dlg->GetPosition() == wxPoint(260, 140) && EnPlace(dlg) && rivax::PlacementEtabli(dlg);
    }, 20000))
        << "frame at " << Texte(dlg->GetRect()) << ", client at " << dlg->ClientToScreen(wxPoint(0, 0)).x << ","
        << dlg->ClientToScreen(wxPoint(0, 0)).y;
  }
};

// What a box told of where it stood over its owner once the window manager had placed it.
struct BoiteVue {
  bool vue = false, centree = false;
  wxRect boite, proprietaire;
};

// Watches for the program's message box (it runs its own loop), waits until it stands
// centred over `proprietaire`'s window (bounded) and closes it with OK.
struct GuetteurBoite {
  BoiteVue v;
  mwtest::Repondeur<wxGenericMessageDialog> repondeur;
  explicit GuetteurBoite(std::function<wxWindow*()> proprietaire)
      : repondeur([this, proprietaire](wxGenericMessageDialog& b) {
          v.vue = true;
          v.centree = guitest::WaitFor([&] {
            wxWindow* p = proprietaire();
            if (!p) return false;
            v.boite = b.GetRect();
            v.proprietaire = p->GetRect();
            return EcartDesCentres(v.boite, v.proprietaire) <= 1;
          });
          b.EndModal(wxID_OK);
        }) {}
};

}  // namespace

// The main window opens at its saved placement, pulled back whole onto the screen when it
// no longer fits, or centred at a first start, at its saved size unless that is below its
// minimum; it maps there at that size from its first frame (it showed at the screen's corner
// first, then jumped; then at its minimum width, then grew).
TEST(PlacementFenetre, TheSavedPlacementIsRestoredWholeOnScreen) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret()) << "openbox is needed (scripts/install-deps installs it)";
  const wxRect ecran = wxDisplay().GetGeometry();
  const CasPlacement cas[] = {
      // The process's first window, as the main window is at the program's start: the toolkit
      // holds its showing back until the window manager has told the size of its frame.
      {"202;154;900;600", {202, 154}, {900, 600}},
      // Less tall than the window's minimum height (580): the minimum.
      {"202;154;900;560", {202, 154}, {900, 580}},
      // The window manager's own first choice would be this corner's neighbour.
      {"0;0;900;600", {0, 0}},
      {"350;90;900;600", {350, 90}},
      // Overhanging the bottom-right corner: moved back until whole.
      {"1200;900;900;600", {-1, -1}},
      // Saved on a monitor since removed: the top-left corner of the screen.
      {"99999;99999;900;600", {0, 0}},
      // A first start: centred on the screen.
      {"", {-2, -2}},
  };
  for (const CasPlacement& c : cas) {
    mwtest::Session s;
    CConfig reglages = mwtest::ReglagesParDefaut();
    reglages.m_configListe = c.sauve;
    mwtest::EcrireReglages(s.data.Path(), reglages);
    mwtest::EcrireBase(s.data.Path(), 3);
    guitest::ApparitionsFenetres apparitions;
    ASSERT_TRUE(apparitions.Pret());
    mwtest::Fenetre f;
    CRivaxDlg* dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
    const wxSize taille = dlg->GetSize();
    const bool centre = c.attendu.x == -2;
    const wxPoint attendu(c.attendu.x == -1 ? ecran.GetRight() + 1 - taille.x : c.attendu.x,
                          c.attendu.y == -1 ? ecran.GetBottom() + 1 - taille.y : c.attendu.y);
    auto enPlace = [&] {
      return centre ? EcartDesCentres(dlg->GetRect(), wxDisplay().GetClientArea()) <= 1 : dlg->GetPosition() == attendu;
    };
    EXPECT_TRUE(guitest::WaitFor(enPlace)) << c.sauve << ": at " << Texte(dlg->GetRect());
    // Still there once the window manager is done with it.
    guitest::WaitFor([] { return false; }, 300);
    const wxRect r = dlg->GetRect();
    EXPECT_TRUE(enPlace()) << c.sauve << ": at " << Texte(r);
    EXPECT_TRUE(ecran.Contains(r)) << c.sauve;
    if (c.taille.IsFullySpecified()) {
      EXPECT_EQ(r.GetSize(), c.taille) << c.sauve << ": at " << Texte(r);
    }
    std::optional<wxRect> premier;
    EXPECT_TRUE(guitest::WaitFor([&] { return (premier = apparitions.PremierCadre(dlg)).has_value(); }))
        << c.sauve << ": never seen mapped";
    if (premier) {
      EXPECT_EQ(*premier, r) << c.sauve << ": first appeared as " << Texte(*premier) << ", then stood as " << Texte(r);
    }
  }
}

// The daily bulletin asked for by the first start of the day opens once the main window
// shows, centred over it and whole on the screen (it opened before the window, alone, its
// corner at the screen's centre).
TEST(PlacementFenetre, TheStartUpBulletinOpensCentredOverTheShownMainWindow) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret()) << "openbox is needed (scripts/install-deps installs it)";
  const wxRect ecran = wxDisplay().GetGeometry();
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_configListe = "40;30;1100;800";
  reglages.m_reinitJournaliers = 1;
  reglages.m_alertBulletinJour = true;
  reglages.m_dateDerniereUtilisation = 0;
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 3);

  bool principaleAffichee = false, centre = false;
  wxRect bulletin, principale;
  CRivaxDlg* dlg = nullptr;
  mwtest::Repondeur<CPropSheetDlg> repondeur([&](CPropSheetDlg& b) {
    principaleAffichee = dlg && dlg->IsShownOnScreen();
    if (principaleAffichee) {
      // Once the window manager has placed both.
      centre = guitest::WaitFor([&] {
        bulletin = b.GetRect();
        principale = dlg->GetRect();
        const wxPoint ecart = (bulletin.GetPosition() + bulletin.GetSize() / 2) -
                              (principale.GetPosition() + principale.GetSize() / 2);
        return std::abs(ecart.x) <= 1 && std::abs(ecart.y) <= 1;
      });
    }
    b.EndModal(wxID_CANCEL);
  });
  mwtest::Fenetre f;
  dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return repondeur.Vu(); }, 10000));
  EXPECT_TRUE(principaleAffichee) << "the bulletin came before the main window";
  EXPECT_TRUE(centre) << "bulletin " << bulletin.x << "," << bulletin.y << " " << bulletin.width << "x" << bulletin.height
                      << " over " << principale.x << "," << principale.y << " " << principale.width << "x"
                      << principale.height;
  EXPECT_TRUE(ecran.Contains(bulletin));
}

// The start-up's bulletin is made while the main window settles at its place, and opens once
// it has: a main window that moves meanwhile (sent elsewhere by the program or the window
// manager) has the bulletin open over where it stands then, not over where it stood when the
// bulletin was made.
TEST(PlacementFenetre, TheStartUpBulletinOpensOverTheMainWindowMovedWhileItSettled) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret()) << "openbox is needed (scripts/install-deps installs it)";
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_configListe = "40;30;900;600";
  reglages.m_reinitJournaliers = 1;
  reglages.m_alertBulletinJour = true;
  reglages.m_dateDerniereUtilisation = 0;
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 3);

  // Once the main window shows, it is sent to another place every 40 ms for half a second
  // (it cannot settle meanwhile: the bulletin is made in between), until the bulletin shows.
  CRivaxDlg* dlg = nullptr;
  int deplacements = 0;
  wxPoint derniere;
  wxTimer guet;
  guet.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!dlg || !dlg->IsShownOnScreen() || deplacements >= 12) return;
    for (wxWindow* w : wxTopLevelWindows)
      if (dynamic_cast<CPropSheetDlg*>(w) && w->IsShown()) return;
    ++deplacements;
    derniere = wxPoint(40 + 30 * deplacements, 30 + 20 * deplacements);
    rivax::OuvrirA(dlg, derniere);
  });
  guet.Start(40);
  bool centre = false;
  wxRect bulletin, principale;
  mwtest::Repondeur<CPropSheetDlg> repondeur([&](CPropSheetDlg& b) {
    centre = guitest::WaitFor([&] {
      bulletin = b.GetRect();
      principale = dlg->GetRect();
      return principale.GetPosition() == derniere && EcartDesCentres(bulletin, principale) <= 1;
    });
    b.EndModal(wxID_CANCEL);
  });
  mwtest::Fenetre f;
  dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return repondeur.Vu(); }, 10000));
  guet.Stop();
  EXPECT_GT(deplacements, 1);
  EXPECT_TRUE(centre) << "bulletin " << Texte(bulletin) << " over " << Texte(principale);
}

// The boxes the program shows open centred over the window that asks, whole on the screen
// (they opened at the screen's top-left or bottom-right corner): the list's warning at
// start-up, the screen copy's report once the main window is back, the quickbar's help.
static void BoitesCentrees(bool auDemarrage) {
  const wxRect ecran = wxDisplay().GetGeometry();
  const struct {
    const char* quoi;
    std::function<void(CConfig&)> regler;
    // Does what the user does; the window the box belongs over.
    std::function<wxWindow*(CRivaxDlg*)> faire;
  } cas[] = {
      {"the list's limit reached by the start-up's fill", [](CConfig& c) { c.m_nbaffichmax = 2; },
       [](CRivaxDlg* dlg) -> wxWindow* { return dlg; }},
      {"the screen copy's report", {},
       [](CRivaxDlg* dlg) -> wxWindow* {
         static testsupport::TempDir dossier;
         copieecran::Choix choix;
         choix.sauver = true;
         choix.fichier = dossier.ProgrammeFichier("ecran.bmp");
         CopieEcranApres(dlg, choix);
         return dlg;
       }},
      {"the quickbar's help", [](CConfig& c) { c.m_qbcoord = "600;420"; },
       [](CRivaxDlg* dlg) -> wxWindow* {
         guitest::Cliquer(dlg->FindWindow(IDC_QUICKBAR));
         CQuickBarDlg* q = nullptr;
         if (!guitest::WaitFor([&] { return (q = CQuickBarDlg::Ouverte()) && q->IsShownOnScreen(); }, 20000))
           return nullptr;
         guitest::WaitFor([&] { return q->GetPosition() == wxPoint(600, 420) && EnPlace(q); });
         guitest::Cliquer(q->FindWindow(CQuickBarDlg::IDC_AIDE), {.pompe = guitest::Pompe::Aucune});
         return q;
       }},
  };
  for (const auto& c : cas) {
    // The start-up's box is the first row.
    if (auDemarrage != (&c == &cas[0])) continue;
    PrincipaleSousGestionnaire p;
    // Watching from the start: the start-up's box comes as the window shows.
    wxWindow* proprietaire = nullptr;
    GuetteurBoite guetteur([&]() -> wxWindow* { return proprietaire ? proprietaire : p.dlg; });
    ASSERT_NO_FATAL_FAILURE(p.Ouvrir(c.regler, 5));
    proprietaire = c.faire(p.dlg);
    ASSERT_NE(proprietaire, nullptr) << c.quoi;
    EXPECT_TRUE(guitest::WaitFor([&] { return guetteur.repondeur.Vu(); }, 20000)) << c.quoi;
    EXPECT_TRUE(guetteur.v.centree) << c.quoi << ": box " << Texte(guetteur.v.boite) << " over "
                                    << Texte(guetteur.v.proprietaire);
    EXPECT_TRUE(ecran.Contains(guetteur.v.boite)) << c.quoi;
  }
}

TEST(PlacementFenetre, MessageBoxesOpenCentredOverTheWindowThatAsks) { BoitesCentrees(false); }

// The start-up's box waits until the main window stands at its saved placement (on a loaded
// machine it came while the window still had the toolkit's first place and size, and stayed
// centred there).
TEST(PlacementFenetre, TheStartUpListWarningOpensCentredOverTheMainWindow) { BoitesCentrees(true); }

// The start-up's bulletin and list warning come one after the other, each centred over the
// main window at its place: the second waits until the first is closed (it opened over it).
TEST(PlacementFenetre, TheStartUpBoxesComeOneAfterTheOther) {
  PrincipaleSousGestionnaire p;
  bool bulletinVu = false, bulletinCentre = false, boiteSousBulletin = false, bulletinSousBoite = false;
  wxRect bulletin, principale;
  mwtest::Repondeur<CPropSheetDlg> repondeur([&](CPropSheetDlg& b) {
    bulletinVu = true;
    bulletinCentre = guitest::WaitFor([&] {
      bulletin = b.GetRect();
      principale = p.dlg->GetRect();
      return EcartDesCentres(bulletin, principale) <= 1 && EnPlace(p.dlg);
    });
    // Long enough for a box asked meanwhile to show over it.
    boiteSousBulletin = guitest::WaitFor([] {
      for (wxWindow* w : wxTopLevelWindows)
        if (dynamic_cast<wxGenericMessageDialog*>(w) && w->IsShownOnScreen()) return true;
      return false;
    }, 1000);
    b.EndModal(wxID_CANCEL);
  });
  GuetteurBoite guetteur([&]() -> wxWindow* {
    for (wxWindow* w : wxTopLevelWindows)
      if (dynamic_cast<CPropSheetDlg*>(w) && w->IsShown()) bulletinSousBoite = true;
    return p.dlg;
  });
  ASSERT_NO_FATAL_FAILURE(p.Ouvrir([](CConfig& c) {
    c.m_nbaffichmax = 2;
    c.m_reinitJournaliers = 1;
    c.m_alertBulletinJour = true;
    c.m_dateDerniereUtilisation = 0;
  }, 5));
  ASSERT_TRUE(guitest::WaitFor([&] { return repondeur.Vu() && guetteur.repondeur.Vu(); }, 20000))
      << "bulletin " << repondeur.Vu() << ", box " << guetteur.repondeur.Vu();
  EXPECT_TRUE(bulletinCentre) << "bulletin " << Texte(bulletin) << " over " << Texte(principale);
  EXPECT_TRUE(guetteur.v.centree) << "box " << Texte(guetteur.v.boite) << " over " << Texte(guetteur.v.proprietaire);
  EXPECT_FALSE(boiteSousBulletin) << "the list's warning opened over the bulletin";
  EXPECT_FALSE(bulletinSousBoite) << "the bulletin opened over the list's warning";
}

// Contest windows open at the screen's left edge, or its right edge when the options say
// so, each further one 18 pixels lower when asked (they opened centred over the list), and
// appear there from their first frame (they showed at the toolkit's place first, then jumped).
TEST(PlacementFenetre, ContestWindowsOpenAtTheEdgeTheOptionsChoose) {
  const wxRect zone = wxDisplay(0u).GetClientArea();
  PrincipaleSousGestionnaire p;
  guitest::ApparitionsFenetres apparitions;
  ASSERT_TRUE(apparitions.Pret());
  ASSERT_NO_FATAL_FAILURE(p.Ouvrir([&](CConfig& c) {
    c.m_viewlogins = true;
    c.m_recapDecal = true;
  }));
  InstallerFenetreConcours(g_config);
  std::vector<CToolTipDlg*> faites;
  const struct {
    bool droite;
    int ligne;
    int decalage;  // windows opened before it
  } cas[] = {{false, 0, 0}, {false, 1, 1}, {true, 2, 2}};
  for (const auto& c : cas) {
    // The options as the user leaves them in the options sheet, read at each launch.
    g_config.m_recapDroite = c.droite;
    ASSERT_TRUE(p.dlg->Liste()->SelectionnerLigne(c.ligne));
    p.dlg->ExecuterCommande(IDM_LANCER_CONCOURS);
    CToolTipDlg* fc = nullptr;
    ASSERT_TRUE(guitest::WaitFor([&] {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* t = dynamic_cast<CToolTipDlg*>(w);
            t && t->IsShownOnScreen() && std::find(faites.begin(), faites.end(), t) == faites.end())
          fc = t;
      return fc != nullptr;
    }));
    faites.push_back(fc);
    const wxPoint attendu(c.droite ? zone.GetRight() + 1 - fc->GetSize().x : zone.x, zone.y + 18 * c.decalage);
    EXPECT_TRUE(guitest::WaitFor([&] { return fc->GetPosition() == attendu && EnPlace(fc); }))
        << (c.droite ? "right" : "left") << " window " << c.ligne << " at " << Texte(fc->GetRect());
    std::optional<wxPoint> premiere;
    EXPECT_TRUE(guitest::WaitFor([&] { return (premiere = apparitions.PremierePlace(fc)).has_value(); }))
        << "window " << c.ligne << " never seen mapped";
    if (premiere) {
      EXPECT_EQ(*premiere, attendu) << (c.droite ? "right" : "left") << " window " << c.ligne << " first appeared at "
                                    << premiere->x << "," << premiere->y;
    }
    // Still there once the window manager is done with it.
    guitest::WaitFor([] { return false; }, 300);
    EXPECT_EQ(fc->GetPosition(), attendu);
  }
  DefinirFabriqueFenetreConcours({});
}

namespace {

// The sizes of the window manager's frame around `w` (left, right, top, bottom), as the
// manager writes them on the window for the toolkit; nothing when it wrote none.
std::optional<std::array<long, 4>> CotesCadre(const wxWindow* w) {
  using FenetreDuWidget = void* (*)(void*);
  using XidDeFenetre = unsigned long (*)(void*);
  static const auto fenetreDuWidget = reinterpret_cast<FenetreDuWidget>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  static const auto xid = reinterpret_cast<XidDeFenetre>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
  void* gdk = fenetreDuWidget && xid && w->GetHandle() ? fenetreDuWidget(w->GetHandle()) : nullptr;
  Display* dpy = gdk ? XOpenDisplay(nullptr) : nullptr;
  if (!dpy) return std::nullopt;
  std::optional<std::array<long, 4>> cotes;
  Atom type = None;
  int format = 0;
  unsigned long n = 0, reste = 0;
  unsigned char* valeur = nullptr;
  if (XGetWindowProperty(dpy, xid(gdk), XInternAtom(dpy, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL,
                         &type, &format, &n, &reste, &valeur) == Success &&
      valeur && n == 4) {
    const long* v = reinterpret_cast<const long*>(valeur);
    cotes = std::array<long, 4>{v[0], v[1], v[2], v[3]};
  }
  if (valeur) XFree(valeur);
  XCloseDisplay(dpy);
  return cotes;
}

// A window framed as the program's windows are, shown, then closed while the toolkit still
// hears of it, as a closed contest window often is (it goes at the next idle time): letting
// it go, the window manager writes its frame's sizes as nothing, and the toolkit takes
// them for the frames of every window of that kind. The next one it shows, it holds back
// until the manager has told it those sizes.
void FermerUneFenetreEncadree() {
  wxDialog w(nullptr, wxID_ANY, "une autre", wxDefaultPosition, wxSize(320, 200),
             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  w.Show();
  ASSERT_TRUE(guitest::WaitFor([&] {
    const auto c = CotesCadre(&w);
    return c && (*c)[2] > 0;
  }));
  w.Hide();
  ASSERT_TRUE(guitest::WaitFor([&] {
    const auto c = CotesCadre(&w);
    return c && (*c)[2] == 0;
  }));
  // The toolkit has heard it.
  for (int i = 0; i < 5; ++i) guitest::Pump();
}

// The first frame a window was mapped in and the frame it stands in once settled (bounded);
// the room its sizer's content needs inside, and the room inside its first frame, once
// settled and a moment later.
struct CadresVus {
  std::optional<wxRect> premier, etabli;
  wxSize besoin, dedansPremier, dedansEtabli, dedansApres;
  void Lire(guitest::ApparitionsFenetres& apparitions, wxTopLevelWindow* w) {
    guitest::WaitFor([&] { return EnPlace(w) && rivax::PlacementEtabli(w); });
    premier = apparitions.PremierCadre(w);
    etabli = apparitions.Cadre(w);
    if (w->GetSizer()) besoin = w->GetSizer()->GetMinSize();
    const wxSize cadre = w->GetSize() - w->GetClientSize();
    if (premier) dedansPremier = premier->GetSize() - cadre;
    dedansEtabli = w->GetClientSize();
    guitest::WaitFor([] { return false; }, 600);
    dedansApres = w->GetClientSize();
  }
  // Every row of the content whole inside, from the first frame on.
  void VerifierContenuEntier(const char* quoi) const {
    ASSERT_TRUE(besoin.x > 0 && besoin.y > 0) << quoi << ": no content measured";
    const auto entier = [&](const wxSize& dedans) { return dedans.x >= besoin.x && dedans.y >= besoin.y; };
    const auto texte = [](const wxSize& t) { return std::to_string(t.x) + " x " + std::to_string(t.y); };
    EXPECT_TRUE(entier(dedansPremier)) << quoi << ": " << texte(dedansPremier) << " inside its first frame, "
                                       << texte(besoin) << " needed";
    EXPECT_TRUE(entier(dedansEtabli)) << quoi << ": " << texte(dedansEtabli) << " inside once settled, "
                                      << texte(besoin) << " needed";
    EXPECT_TRUE(entier(dedansApres)) << quoi << ": " << texte(dedansApres) << " inside a moment later, "
                                     << texte(besoin) << " needed";
  }
};

}  // namespace

// A contest window opened by a double click on the list and the options sheet opened from
// the options menu, each just after another window was closed, appear at their own size
// from their first frame: they showed at their minimum size, then grew an instant later.
// Their content stays whole inside the frame from that first frame on: sized to their
// content before the frame's sizes were known, they lost the frame's thickness inside (the
// contest window's last identity row was cut).
TEST(PlacementFenetre, AWindowOpenedAfterAnotherClosedAppearsAtItsSizeFromItsFirstFrame) {
  PrincipaleSousGestionnaire p;
  guitest::ApparitionsFenetres apparitions;
  ASSERT_TRUE(apparitions.Pret());
  ASSERT_NO_FATAL_FAILURE(p.Ouvrir([](CConfig& c) { c.m_viewlogins = true; }));
  InstallerFenetreConcours(g_config);
  ASSERT_TRUE(guitest::WaitFor([&] { return p.dlg->IsEnabled() && p.dlg->IsActive() && EnPlace(p.dlg); }));

  // A contest window: a double click on the list's second row.
  ASSERT_NO_FATAL_FAILURE(FermerUneFenetreEncadree());
  wxRect ligne;
  ASSERT_TRUE(p.dlg->Liste()->GetItemRect(1, ligne));
  guitest::CliquerEn(p.dlg->Liste()->ClientToScreen(wxPoint(ligne.x + ligne.width / 3, ligne.y + ligne.height / 2)),
                     {.double_ = true});
  CToolTipDlg* fc = nullptr;
  ASSERT_TRUE(guitest::WaitFor([&] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* t = dynamic_cast<CToolTipDlg*>(w); t && t->IsShownOnScreen()) fc = t;
    return fc != nullptr;
  }));
  CadresVus concours;
  concours.Lire(apparitions, fc);
  ASSERT_TRUE(concours.premier.has_value()) << "the contest window was never seen mapped";
  ASSERT_TRUE(concours.etabli.has_value());
  EXPECT_EQ(concours.premier->GetSize(), concours.etabli->GetSize())
      << "contest window: first appeared as " << Texte(*concours.premier) << ", then stood as "
      << Texte(*concours.etabli);
  EXPECT_EQ(concours.premier->GetPosition(), concours.etabli->GetPosition());
  concours.VerifierContenuEntier("contest window");
  fc->Close();

  // The options sheet: the options button's menu, its first item.
  ASSERT_NO_FATAL_FAILURE(FermerUneFenetreEncadree());
  ASSERT_TRUE(guitest::WaitFor([&] { return p.dlg->IsEnabled() && p.dlg->IsActive(); }));
  CadresVus feuille;
  mwtest::Repondeur<CPropSheetDlg> repondeur([&](CPropSheetDlg& f) {
    feuille.Lire(apparitions, &f);
    f.EndModal(wxID_CANCEL);
  });
  int menus = 0;
  const auto choisir = [&](wxMenuEvent& e) {
    e.Skip();
    if (e.GetMenu() && e.GetMenu()->GetParent()) return;
    ++menus;
    p.dlg->CallAfter([] {
      wxUIActionSimulator sim;
      sim.Char(WXK_DOWN);
      sim.Char(WXK_RETURN);
    });
  };
  p.dlg->Bind(wxEVT_MENU_OPEN, choisir);
  guitest::Cliquer(p.dlg->FindWindow(IDC_OPTIONS), {.bouton = wxMOUSE_BTN_RIGHT});
  const bool vu = guitest::WaitFor([&] { return repondeur.Vu(); }, 10000);
  p.dlg->Unbind(wxEVT_MENU_OPEN, choisir);
  ASSERT_EQ(menus, 1);
  ASSERT_TRUE(vu) << "no options sheet";
  ASSERT_TRUE(feuille.premier.has_value()) << "the options sheet was never seen mapped";
  ASSERT_TRUE(feuille.etabli.has_value());
  EXPECT_EQ(feuille.premier->GetSize(), feuille.etabli->GetSize())
      << "options sheet: first appeared as " << Texte(*feuille.premier) << ", then stood as "
      << Texte(*feuille.etabli);
  EXPECT_EQ(feuille.premier->GetPosition(), feuille.etabli->GetPosition());
  feuille.VerifierContenuEntier("options sheet");
  DefinirFabriqueFenetreConcours({});
}

// The prize manager opens at the placement it saved when that lies whole on the screen, and
// otherwise (first opening, a placement from a larger screen) centred over the main window
// at the size its controls ask for (it opened at the screen's corner, at its smallest size).
TEST(PlacementFenetre, ThePrizeManagerOpensWhereSavedOrCentredOverTheMainWindow) {
  const wxRect ecran = wxDisplay().GetGeometry();
  const struct {
    const char* sauve;
    bool restaure;
  } cas[] = {
      {"", false},
      {"-1;-1;-1;-1", false},
      {"120;90;900;560", true},
      {"3000;2000;700;480", false},  // saved on a larger screen
  };
  PrincipaleSousGestionnaire p;
  guitest::ApparitionsFenetres apparitions;
  ASSERT_TRUE(apparitions.Pret());
  ASSERT_NO_FATAL_FAILURE(p.Ouvrir());
  for (const auto& c : cas) {
    // As the settings hold it when the window opens (it saves its own at closing).
    g_config.m_configLots = c.sauve;
    ASSERT_TRUE(guitest::WaitFor([&] { return p.dlg->IsEnabled() && p.dlg->IsActive() && EnPlace(p.dlg); }));
    bool vu = false, place = false;
    wxRect r, principale;
    std::optional<wxPoint> premiere;
    mwtest::Repondeur<CGestionLotsDlg> repondeur([&](CGestionLotsDlg& d) {
      vu = true;
      place = guitest::WaitFor([&] {
        r = d.GetRect();
        principale = p.dlg->GetRect();
        return c.restaure ? r == wxRect(120, 90, 900, 560) : EcartDesCentres(r, principale) <= 1;
      });
      premiere = apparitions.PremierePlace(&d);
      d.EndModal(wxID_CANCEL);
    });
    guitest::Cliquer(p.dlg->FindWindow(IDC_LOTS));
    ASSERT_TRUE(guitest::WaitFor([&] { return repondeur.Vu(); }, 10000)) << c.sauve;
    EXPECT_TRUE(place) << "\"" << c.sauve << "\": " << Texte(r) << " over " << Texte(principale);
    // There from its first frame.
    ASSERT_TRUE(premiere.has_value()) << c.sauve;
    EXPECT_EQ(*premiere, r.GetPosition()) << c.sauve << ": first appeared at " << premiere->x << "," << premiere->y;
    EXPECT_TRUE(ecran.Contains(r)) << c.sauve;
    if (!c.restaure) {
      EXPECT_GT(r.width, LOTS_LARGEUR_MIN) << c.sauve;
    }
  }
}

// On its first opening the prize manager shows every column of its list, each wide enough
// for the sites, prize types and logins it lists (it opened at its smallest size, with the
// site and type columns cut and the last ones out of view).
TEST(PlacementFenetre, ThePrizeManagerFirstOpensWithEveryColumnWhole) {
  PrincipaleSousGestionnaire p;
  ASSERT_NO_FATAL_FAILURE(p.Ouvrir());
  g_config.m_configLots = "-1;-1;-1;-1";
  g_config.m_colLots.fill(-1);
  // A prize of each type (the separator row of the types is none), with a long site name.
  const auto& codes = g_pConcList->m_categoriesLots;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (i == static_cast<size_t>(CATEGORIE_SEPARATEUR)) continue;
    CLot l;
    l.m_id = static_cast<int32_t>(i + 1);
    l.m_date = static_cast<int64_t>(std::time(nullptr)) - static_cast<int64_t>(i) * 86400;
    l.m_typeConc = LOT_INTERNET;
    l.m_categorie = codes[i];
    l.m_site = i % 2 ? "Radio Nostalgie C\xF4te d'Azur" : "Le Parisien";
    l.m_description = "un lot";
    l.m_idLogin = 1;
    ASSERT_TRUE(g_pConcList->AddLot(l, false)) << i;
  }
  ASSERT_TRUE(guitest::WaitFor([&] { return p.dlg->IsEnabled() && p.dlg->IsActive() && EnPlace(p.dlg); }));
  bool vu = false;
  wxRect r;
  std::string coupes;
  int largeurs = 0, visible = 0;
  mwtest::Repondeur<CGestionLotsDlg> repondeur([&](CGestionLotsDlg& d) {
    vu = true;
    guitest::WaitFor([&] { return EnPlace(&d) && EcartDesCentres(d.GetRect(), p.dlg->GetRect()) <= 1; });
    r = d.GetRect();
    auto* liste = dynamic_cast<wxListCtrl*>(d.FindWindow(IDC_LOTS_LISTE));
    if (liste) {
      visible = liste->GetClientSize().x;
      for (int c = 0; c < liste->GetColumnCount(); ++c) largeurs += liste->GetColumnWidth(c);
      // The list draws a text whole when it leaves a few pixels on each side.
      for (long ligne = 0; ligne < liste->GetItemCount(); ++ligne)
        for (int c : {1, 3, 4, 5}) {
          const wxString texte = liste->GetItemText(ligne, c);
          if (liste->GetTextExtent(texte).x + 8 > liste->GetColumnWidth(c))
            coupes += "\"" + FromWx(texte) + "\" in " + std::to_string(liste->GetColumnWidth(c)) + " px; ";
        }
    }
    d.EndModal(wxID_CANCEL);
  });
  guitest::Cliquer(p.dlg->FindWindow(IDC_LOTS));
  ASSERT_TRUE(guitest::WaitFor([&] { return repondeur.Vu(); }, 10000));
  ASSERT_TRUE(vu);
  EXPECT_GT(largeurs, 0);
  EXPECT_LE(largeurs, visible) << "the columns need " << largeurs << " px, the list shows " << visible;
  EXPECT_EQ(coupes, "");
  EXPECT_TRUE(wxDisplay().GetClientArea().Contains(r)) << Texte(r);
}

// A window that holds the main window keeps the keyboard: a click on the held main window
// (the window manager gives it the focus) hands the focus back to it. The contest statistics,
// opened from the counters' menu, once showed without the focus, the keys reaching nothing.
TEST(PlacementFenetre, AClickOnTheHeldMainWindowLeavesTheFocusInTheContestStatistics) {
  PrincipaleSousGestionnaire p;
  ASSERT_NO_FATAL_FAILURE(p.Ouvrir());
  ASSERT_TRUE(guitest::WaitFor([&] { return p.dlg->IsEnabled() && p.dlg->IsActive() && EnPlace(p.dlg); }));
  int activations = 0;
  const auto compter = [&](wxActivateEvent& e) {
    e.Skip();
    if (e.GetActive()) ++activations;
  };
  p.dlg->Bind(wxEVT_ACTIVATE, compter);
  bool vu = false, active = false, activeApres = false, cliquee = false;
  mwtest::Repondeur<CResumeConcoursDlg> repondeur([&](CResumeConcoursDlg& d) {
    vu = true;
    active = guitest::WaitFor([&] { return d.IsActive(); });
    // On the main window's list, beside the statistics.
    const wxRect stats = d.GetScreenRect();
    wxPoint ou = p.dlg->Liste()->GetScreenPosition() + wxPoint(20, 40);
    if (stats.Contains(ou)) ou = p.dlg->GetScreenPosition() + wxPoint(p.dlg->GetSize().x - 20, 40);
    activations = 0;
    guitest::CliquerEn(ou);
    cliquee = guitest::WaitFor([&] { return activations > 0; });
    // Settled: active, and still so a moment later.
    activeApres = guitest::WaitFor([&] { return d.IsActive() && !p.dlg->IsActive(); }) &&
                  !guitest::WaitFor([&] { return !d.IsActive(); }, 500);
    d.EndModal(wxID_OK);
  });
  wxTheApp->CallAfter([&] { EXPECT_TRUE(p.dlg->ExecuterCommande(IDM_STATS_CONCOURS)); });
  ASSERT_TRUE(guitest::WaitFor([&] { return repondeur.Vu(); }, 10000));
  p.dlg->Unbind(wxEVT_ACTIVATE, compter);
  ASSERT_TRUE(vu);
  EXPECT_TRUE(active) << "opened without the focus";
  ASSERT_TRUE(cliquee) << "the click never reached the main window";
  EXPECT_TRUE(activeApres) << "the held main window kept the focus";
}

// The quick form and the quickbar both start at the screen's top-left corner: the quick form
// opens beside the quickbar, leaving its buttons in view, and where it was saved when the
// quickbar is elsewhere.
TEST(PlacementFenetre, TheQuickFormLeavesTheQuickbarInView) {
  const struct {
    const char* qbcoord;
    const char* qfcoord;
    bool aSaPlace;  // the quick form at its saved corner
  } cas[] = {
      {"1;1", "1;1", false},
      {"700;500", "40;60", true},
  };
  for (const auto& c : cas) {
    PrincipaleSousGestionnaire p;
    guitest::ApparitionsFenetres apparitions;
    ASSERT_TRUE(apparitions.Pret());
    ASSERT_NO_FATAL_FAILURE(p.Ouvrir([&](CConfig& conf) {
      conf.m_qbcoord = c.qbcoord;
      conf.m_qfcoord = c.qfcoord;
    }));
    guitest::Cliquer(p.dlg->FindWindow(IDC_QUICKBAR));
    CQuickBarDlg* q = nullptr;
    const bool vu = guitest::WaitFor([&] { return (q = CQuickBarDlg::Ouverte()) && q->IsShownOnScreen(); });
    ASSERT_TRUE(vu);
    // Where it opened (its height may still settle as its buttons take their size).
    const wxPoint barre = q->GetPosition();
    p.dlg->OuvrirQuickform();
    CQuickFormDlg* qf = nullptr;
    ASSERT_TRUE(guitest::WaitFor([&] {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* t = dynamic_cast<CQuickFormDlg*>(w); t && t->IsShownOnScreen()) qf = t;
      return qf != nullptr;
    }));
    wxRect forme;
    const bool ok = guitest::WaitFor([&] {
      forme = qf->GetRect();
      return c.aSaPlace ? forme.GetPosition() == wxPoint(40, 60) : !forme.Intersects(q->GetRect());
    });
    EXPECT_TRUE(ok) << c.qfcoord << ": quick form " << Texte(forme) << ", quickbar " << Texte(q->GetRect());
    // Both there from their first frame.
    for (const wxTopLevelWindow* w : {static_cast<wxTopLevelWindow*>(q), static_cast<wxTopLevelWindow*>(qf)}) {
      std::optional<wxPoint> premiere;
      ASSERT_TRUE(guitest::WaitFor([&] { return (premiere = apparitions.PremierePlace(w)).has_value(); }));
      EXPECT_EQ(*premiere, w->GetPosition()) << c.qfcoord << ": " << w->GetTitle().utf8_string() << " first appeared at "
                                             << premiere->x << "," << premiere->y;
    }
    EXPECT_EQ(q->GetPosition(), barre) << "the quickbar stays where it opened";
    EXPECT_TRUE(wxDisplay().GetGeometry().Contains(forme));
  }
}

namespace {

// The toolkit's own choosers (files, folders) are no top-level windows of the program: they
// are known while their modal run lasts.
class ChoixEnCours : public wxModalDialogHook {
 public:
  wxDialog* choix = nullptr;
  ChoixEnCours() { Register(); }
  ~ChoixEnCours() override { Unregister(); }

 protected:
  int Enter(wxDialog* d) override {
    if (dynamic_cast<wxFileDialogBase*>(d) || dynamic_cast<wxDirDialogBase*>(d)) choix = d;
    return wxID_NONE;
  }
  void Exit(wxDialog* d) override {
    if (d == choix) choix = nullptr;
  }
};

}  // namespace

// The file and folder choosers open centred over the window that asks, there from their
// first frame (the toolkit's chooser opened at the screen's top-left corner).
TEST(PlacementFenetre, FileChoosersOpenCentredOverTheWindowThatAsks) {
  PrincipaleSousGestionnaire p;
  guitest::ApparitionsFenetres apparitions;
  ASSERT_TRUE(apparitions.Pret());
  ASSERT_NO_FATAL_FAILURE(p.Ouvrir());
  const wxRect ecran = wxDisplay().GetGeometry();
  const struct {
    const char* quoi;
    // Does what the user does (`vu`: the chooser came and went); the window the chooser
    // belongs over.
    std::function<wxWindow*(CRivaxDlg*, const std::function<bool()>& vu)> ouvrir;
  } cas[] = {
      {"CSV import",
       [](CRivaxDlg* d, const std::function<bool()>&) -> wxWindow* {
         d->ExecuterCommande(IDM_IMPORT_CSV);
         return d;
       }},
      {"XML import",
       [](CRivaxDlg* d, const std::function<bool()>&) -> wxWindow* {
         d->ExecuterCommande(IDM_IMPORT_XML);
         return d;
       }},
      {"XML export",
       [](CRivaxDlg* d, const std::function<bool()>&) -> wxWindow* {
         d->ExecuterCommande(IDM_EXPORTER_XML);
         return d;
       }},
      // Over the options sheet, not over the main window below it.
      {"the options' backup folder",
       [](CRivaxDlg* d, const std::function<bool()>& vu) -> wxWindow* {
         wxWindow* feuille = nullptr;
         mwtest::Repondeur<CPropSheetDlg> repondeur([&](CPropSheetDlg& f) {
           feuille = &f;
           f.SetActivePage(0);
           guitest::WaitFor([&] { return EnPlace(&f) && rivax::PlacementEtabli(&f); });
           guitest::Cliquer(f.Panneau(0)->FindWindow(IDC_OPT_REPSVG_MODIFIER));
           guitest::WaitFor(vu, 10000);
           f.EndModal(wxID_CANCEL);
         });
         guitest::Cliquer(d->FindWindow(IDC_OPTIONS));
         guitest::WaitFor([&] { return repondeur.Vu(); }, 10000);
         return feuille;
       }},
  };
  for (const auto& c : cas) {
    ChoixEnCours enCours;
    bool vu = false, centre = false, fini = false;
    wxRect premier, cadre, proprietaire;
    wxWindow* attendu = nullptr;  // the window it belongs over, once known
    wxTimer guet;
    guet.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (vu || !enCours.choix) return;
      const std::optional<wxRect> r = apparitions.PremierCadre(enCours.choix);
      if (!r) return;
      vu = true;
      premier = *r;
      wxDialog* choix = enCours.choix;
      // The window that asked is the one below it (the options sheet runs over the main window).
      wxWindow* p = choix->GetParent() ? wxGetTopLevelParent(choix->GetParent()) : nullptr;
      centre = guitest::WaitFor([&] {
        if (!p) return false;
        cadre = apparitions.Cadre(choix).value_or(wxRect());
        proprietaire = p->GetRect();
        return EcartDesCentres(cadre, proprietaire) <= 1;
      });
      attendu = p;
      choix->EndModal(wxID_CANCEL);
      fini = true;
    });
    guet.Start(50);
    wxWindow* demandeur = c.ouvrir(p.dlg, [&] { return fini; });
    guet.Stop();
    ASSERT_TRUE(vu) << c.quoi << ": no chooser seen";
    EXPECT_EQ(attendu, demandeur) << c.quoi << ": the chooser's owner";
    EXPECT_TRUE(centre) << c.quoi << ": chooser " << Texte(cadre) << " over " << Texte(proprietaire);
    EXPECT_EQ(premier.GetPosition(), cadre.GetPosition())
        << c.quoi << ": first appeared at " << Texte(premier) << ", then stood at " << Texte(cadre);
    EXPECT_TRUE(ecran.Contains(cadre)) << c.quoi;
  }
}

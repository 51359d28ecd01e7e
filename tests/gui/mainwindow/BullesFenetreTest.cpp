// The main window's tooltips as a user meets them: each control of the top row and of the
// detail panel carries its text, the real pointer resting on a button brings the tip up on
// the screen, and the option switches them all off and on again.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include <wx/choice.h>
#include <wx/tooltip.h>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "TouchesX11.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "support/PopupsX11.h"
#include "ui/DialogueModal.h"
#include "ui/ModalHelper.h"
#include "ui/PlacementFenetre.h"
#include "ui/WxText.h"

namespace {

// The texts a user reads, as the window's help gives them (cp1252).
const struct {
  int id;
  const char* texte;
} kAttendues[] = {
    {IDC_SVG, "sauvegarde"},
    {IDC_APROPOS, "\xE0 propos de Rivax"},
    {IDC_CHANGER_BASE, "permet de passer de la base principale \xE0 la secondaire et vice-versa"},
    {IDC_OPTIONS, "options"},
    {IDC_LOTS, "gestions des lots"},
    {IDC_OUTILS, "outils"},
    {IDC_QUICKBAR, "quickbar"},
    {IDC_INFOS_SITE, "informations Rivax sur le site"},
    {IDC_NOTES_SITE, "notes personnelles sur le site"},
    {IDC_NOTES_SITE2, "notes personnelles sur le site"},
    {IDC_LANCER, "lancement du concours"},
    {IDC_COMMENTAIRES_SITE, "commentaires du site"},
    {IDC_IMPORTER, "importe les concours du site Tirelune"},
    {IDC_RECHERCHER, "recherche de concours"},
    {IDC_HOP, "lancer la recherche des concours\ncontenant le texte saisi \xE0 gauche"},
    {IDC_FILTRE, "filtre d'affichage des concours"},
    {IDC_FERMER, "fermeture de Rivax"},
    {IDC_ICONE_IP, "vert : pas de v\xE9rification d'IP\norange : v\xE9rification possible\nrouge : v\xE9rification "
                   "d'IP syst\xE9matique"},
};

// A tip read without the breaks that fit it to its width.
std::string SurUneLigne(std::string s) {
  std::replace(s.begin(), s.end(), '\n', ' ');
  return s;
}

std::string Bulle(const wxWindow* w) { return w && w->GetToolTip() ? FromWx(w->GetToolTip()->GetTip()) : ""; }

class BullesFenetre : public ::testing::Test {
 protected:
  void Ouvrir(bool tips) {
    CConfig reglages = mwtest::ReglagesParDefaut();
    reglages.m_configListe = "0;0;1;1";
    reglages.m_activTips = tips;
    mwtest::EcrireReglages(s.data.Path(), reglages);
    mwtest::EcrireBase(s.data.Path(), 3);
    dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
    ASSERT_TRUE(x11.Ok());
  }

  wxWindow* Controle(int id) { return dlg->FindWindow(id); }

  // Every control of the table with its text; "" when all of them do.
  std::string TextesManquants() {
    std::string manque;
    for (const auto& a : kAttendues) {
      if (!Controle(a.id)) {
        manque += std::to_string(a.id) + " absent\n";
        continue;
      }
      const std::string bulle = Bulle(Controle(a.id));
      if (SurUneLigne(bulle) != SurUneLigne(a.texte)) manque += std::to_string(a.id) + ": \"" + bulle + "\"\n";
    }
    return manque;
  }
  // Every control of the table without a tip of the table; "" when none has one.
  std::string TextesRestants() {
    std::string reste;
    for (const auto& a : kAttendues)
      if (SurUneLigne(Bulle(Controle(a.id))).find(SurUneLigne(a.texte).substr(0, 10)) != std::string::npos)
        reste += std::to_string(a.id) + ": \"" + Bulle(Controle(a.id)) + "\"\n";
    return reste;
  }

  // The pointer away from the window, where no tip can show.
  void PointeurAuLoin() {
    const wxRect r = dlg->GetScreenRect();
    x11.DeplacerPointeur(r.GetRight() + 50, r.GetBottom() + 50);
    ASSERT_TRUE(guitest::WaitFor([&] { return x11.Infobulles().empty(); }));
  }
  // The pointer coming to rest on a control, as a hand on the mouse brings it.
  void PointeurSur(wxWindow* w) {
    const wxRect r = w->GetScreenRect();
    x11.DeplacerPointeur(r.x + r.width / 2 - 1, r.y + r.height / 2 - 1);
    guitest::Pump();
    x11.DeplacerPointeur(r.x + r.width / 2, r.y + r.height / 2);
  }

  mwtest::Session s;
  mwtest::Fenetre f;
  testsupport::PopupsX11 x11;
  CRivaxDlg* dlg = nullptr;
};

}  // namespace

TEST_F(BullesFenetre, WithTipsOnEveryControlCarriesItsText) {
  Ouvrir(true);
  EXPECT_EQ(TextesManquants(), "");
  // The search button's text keeps its own break between its two lines.
  EXPECT_NE(Bulle(Controle(IDC_HOP)).find("concours\ncontenant"), std::string::npos) << Bulle(Controle(IDC_HOP));
  EXPECT_TRUE(dlg->Bulles().Actif());
}

TEST_F(BullesFenetre, WithTipsOffNoControlHasOneUntilTheyAreSwitchedOn) {
  Ouvrir(false);
  // The panel's buttons included, which are made with their own tips.
  EXPECT_EQ(TextesRestants(), "");
  dlg->ActiverToolTips(true);
  EXPECT_EQ(TextesManquants(), "");
}

TEST_F(BullesFenetre, ThePointerOnAButtonBringsItsTipUpUntilTipsAreOff) {
  Ouvrir(true);
  wxWindow* options = Controle(IDC_OPTIONS);
  PointeurAuLoin();

  // On: the tip comes up by the pointer.
  const auto debut = std::chrono::steady_clock::now();
  PointeurSur(options);
  ASSERT_TRUE(guitest::WaitFor([&] { return !x11.Infobulles().empty(); }, 10000)) << "no tooltip window";
  const auto delai =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - debut).count();
  const auto bulle = x11.Infobulles().front();
  const wxRect bouton = options->GetScreenRect();
  EXPECT_LT(std::abs(bulle.x + bulle.w / 2 - (bouton.x + bouton.width / 2)), 200) << bulle.x << " " << bulle.w;
  EXPECT_LT(std::abs(bulle.y - bouton.GetBottom()), 100) << bulle.y;
  PointeurAuLoin();

  // Off: the texts are gone and resting on the button shows nothing, for three times as
  // long as the tip took to come up.
  dlg->ActiverToolTips(false);
  EXPECT_EQ(TextesRestants(), "");
  PointeurSur(options);
  const int attente = std::max(1500, 3 * static_cast<int>(delai));
  EXPECT_FALSE(guitest::WaitFor([&] { return !x11.Infobulles().empty(); }, attente)) << "a tooltip showed";
  PointeurAuLoin();

  // On again: the texts and the tip come back.
  dlg->ActiverToolTips(true);
  EXPECT_EQ(TextesManquants(), "");
  PointeurSur(options);
  EXPECT_TRUE(guitest::WaitFor([&] { return !x11.Infobulles().empty(); }, 10000)) << "no tooltip window";
  PointeurAuLoin();
}

TEST_F(BullesFenetre, AFilterTooNarrowForItsEntryNamesItWhetherTipsAreOnOrOff) {
  Ouvrir(false);
  auto* filtre = guitest::Find<wxChoice>(dlg, IDC_FILTRE);
  ASSERT_NE(filtre, nullptr);
  ASSERT_GT(filtre->GetCount(), 1u);
  filtre->Enable();
  const wxRect r = filtre->GetRect();
  filtre->SetSize(r.x, r.y, 30, r.height);  // narrower than any entry
  filtre->SetSelection(1);
  wxCommandEvent choix(wxEVT_CHOICE, IDC_FILTRE);
  choix.SetEventObject(filtre);
  choix.SetInt(1);
  filtre->ProcessWindowEvent(choix);
  const std::string entree = FromWx(filtre->GetString(1));
  EXPECT_EQ(Bulle(filtre), entree);
  dlg->ActiverToolTips(true);
  EXPECT_EQ(Bulle(filtre), "filtre d'affichage des concours\n" + entree);
  dlg->ActiverToolTips(false);
  EXPECT_EQ(Bulle(filtre), entree);
}

// Under a window manager, the pointer resting on a control brings its tip up, then a key
// opens a dialog over the window (Escape, the closing question): the tip goes as the dialog
// opens and does not stay drawn over it.
TEST_F(BullesFenetre, ATipShownWhenADialogOpensGoesAway) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  rivax::SuivreDialoguesModaux();  // as the program does at its start
  Ouvrir(true);
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsActive() && rivax::PlacementEtabli(dlg); }));
  for (int id : {IDC_FILTRE, IDC_FERMER}) {
    SCOPED_TRACE(id);
    PointeurAuLoin();
    guitest::Cliquer(dlg->Liste(), {.dedans = wxPoint(20, 40)});
    PointeurSur(Controle(id));
    ASSERT_TRUE(guitest::WaitFor([&] { return !x11.Infobulles().empty(); }, 10000)) << "no tooltip window";
    bool vue = false, bulleRestee = true;
    guitest::Surveillance surveillance;
    surveillance.Quand([] { return guitest::BoiteOuverte() && guitest::BoiteOuverte()->IsActive(); }, [&] {
      vue = true;
      bulleRestee = !guitest::WaitFor([&] { return x11.Infobulles().empty(); });
      guitest::AppuyerX11(XK_a, XK_Alt_L);
    });
    guitest::AppuyerX11(XK_Escape);
    ASSERT_TRUE(guitest::WaitFor([&] { return vue && !guitest::BoiteOuverte(); }, 15000));
    EXPECT_FALSE(bulleRestee) << "the tip stayed over the closing question";
    EXPECT_TRUE(dlg->IsShown());
  }
}

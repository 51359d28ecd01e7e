// The quickbar as a user meets it beside the real main window: its placement, a click on
// a contest button launching the contest through the main window (its page opened by the
// recording launcher, or its contest window made), the page switch, a slot emptied from
// its menu, the main window's quickbar button, the address prompt of an empty slot, and
// every slot's name shown whole under its button, the bar whole on the screen.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "app/MessagesFenetres.h"
#include "contestwindow/ModeleQuickbar.h"
#include "contestwindow/QuickBarDlg.h"
#include "fakes/RecordingLauncher.h"
#include "mainwindow/CommandesDynamiques.h"
#include "mainwindow/RivaxDlg.h"
#include "tools/SourceViewerDlg.h"
#include "ui/NewLabel.h"
#include "ui/RepertoireFenetres.h"
#include "ui/WxText.h"

namespace {

// A contest window that records what it receives; shown at the display command.
class FenetreEnregistreuse : public wxFrame, public IRecepteurMessages {
 public:
  FenetreEnregistreuse() : wxFrame(nullptr, wxID_ANY, "[...]", wxDefaultPosition, wxSize(220, 160)) {
    handle = CRepertoireFenetres::Instance().Enregistrer(this, [this] { return FromWx(GetTitle()); }, this);
  }
  ~FenetreEnregistreuse() override { CRepertoireFenetres::Instance().Retirer(handle); }
  void RecevoirMessage(const std::string& texte) override {
    recus.push_back(texte);
    const auto m = CopyDataMessage::LireVersConcours(texte);
    if (m && m->commande == CWC_CLE) cle = CopyDataMessage::LireNombre(m->payload, 0);
    if (m && m->commande == CWC_AFFICHER) Show();
  }
  std::vector<std::string> recus;
  int32_t cle = 0;
  int handle = 0;
};

QuickbarSlot Concours(int32_t ident, bool tips) {
  QuickbarSlot s;
  s.m_nom = "site " + std::to_string(ident);
  s.m_source = 3;
  s.m_idconc = ident;
  s.m_withtips = tips;
  return s;
}

std::string Texte(const wxRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

CNewLabel* Nom(wxWindow* q, int i) {
  return dynamic_cast<CNewLabel*>(q->FindWindow(CQuickBarDlg::IDC_PREMIER_LABEL + i));
}

// Longer than the room a label under a button had before its strip was sized from the names.
const std::string kNomLong = "Grand jeu de l'\xE9t\xE9 des Magasins R\xE9unis";

struct QuickbarFenetre : testing::Test {
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = nullptr;
  testsupport::RecordingLauncher lanceur;
  std::vector<FenetreEnregistreuse*> faites;

  void Ouvrir(const std::function<void(CConfig&)>& regler = {}) {
    CConfig reglages = mwtest::ReglagesParDefaut();
    reglages.m_nepaslancerIE = true;
    reglages.m_checkCookies = reglages.m_checkCookiesFlash = false;
    reglages.m_quickbar[1] = Concours(2, false);
    reglages.m_quickbar[9] = Concours(3, true);
    if (regler) regler(reglages);
    mwtest::EcrireReglages(s.data.Path(), reglages);
    mwtest::EcrireBase(s.data.Path(), 3);
    dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
    DefinirFabriqueFenetreConcours([this](wxWindow*) {
      faites.push_back(new FenetreEnregistreuse());
      return faites.back()->handle;
    });
  }
  void TearDown() override {
    DefinirFabriqueFenetreConcours({});
    for (wxWindow* w : wxTopLevelWindows)
      if (dynamic_cast<FenetreEnregistreuse*>(w) || dynamic_cast<CQuickBarDlg*>(w)) w->Destroy();
    guitest::Pump();
    g_bQuickbar = false;
  }
  CQuickBarDlg* OuvrirQuickbar() {
    Cliquer(dlg->FindWindow(IDC_QUICKBAR));
    CQuickBarDlg* q = nullptr;
    EXPECT_TRUE(guitest::WaitFor([&] { return (q = CQuickBarDlg::Ouverte()) && q->IsShownOnScreen(); }));
    return q;
  }
  static void Cliquer(wxWindow* w, bool droit = false) {
    guitest::Cliquer(w, {.bouton = droit ? wxMOUSE_BTN_RIGHT : wxMOUSE_BTN_LEFT});
  }
  static wxWindow* Bouton(CQuickBarDlg* q, int i) { return q->FindWindow(quickbar::ID_LANCER + i); }
};

}  // namespace

TEST_F(QuickbarFenetre, OpensWhereItsOptionSaysWithItsTitleAndButtons) {
  Ouvrir([](CConfig& c) { c.m_qbcoord = "5000;-3"; });
  CQuickBarDlg* q = OuvrirQuickbar();
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(g_bQuickbar);
  EXPECT_EQ(q->GetPosition(), wxPoint(0, 0));  // off the screen: brought to the corner
  EXPECT_EQ(FromWx(q->GetTitle()), "Quickbar - " + dlg->GetTitre());
  // Slot 2 holds a contest; slot 1 is empty and disabled.
  EXPECT_FALSE(Bouton(q, 0)->IsEnabled());
  EXPECT_EQ(FromWx(Bouton(q, 0)->GetToolTipText()), "<vide>");
  EXPECT_TRUE(Bouton(q, 1)->IsEnabled());
  EXPECT_EQ(FromWx(Bouton(q, 1)->GetToolTipText()), "site 2 - [2]");
  // Names are not shown by default.
  EXPECT_FALSE(q->FindWindow(CQuickBarDlg::IDC_PREMIER_LABEL + 1)->IsShown());

  // The top-right corner of the screen. (Moved first, so it covers no button of the main window.)
  q->Move(500, 700);
  ASSERT_TRUE(guitest::WaitFor([&] { return q->GetPosition() == wxPoint(500, 700); }));
  Cliquer(dlg->FindWindow(IDC_QUICKBAR));
  ASSERT_TRUE(guitest::WaitFor([] { return !CQuickBarDlg::Ouverte(); }));
  EXPECT_FALSE(g_bQuickbar);
  EXPECT_EQ(g_config.m_qbcoord, "500;700");
  g_config.m_qbpos = 3;
  g_config.m_qbnoms = true;
  q = OuvrirQuickbar();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->GetPosition(), wxPoint(wxDisplay(0u).GetGeometry().width - q->GetSize().x, 0));
  auto* label = dynamic_cast<CNewLabel*>(q->FindWindow(CQuickBarDlg::IDC_PREMIER_LABEL + 1));
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->IsShown());
  EXPECT_EQ(label->GetText(), "site 2");
}

// Each button has room for its number on every page, names shown or not, and GTK has
// nothing to complain of while the bar is drawn and refreshed.
TEST_F(QuickbarFenetre, EveryButtonHasRoomForItsNumberOnEveryPage) {
  guitest::CaptureErreurs erreurs;
  Ouvrir([](CConfig& c) {
    c.m_qbcoord = "300;200";
    c.m_qbnoms = true;
  });
  CQuickBarDlg* q = OuvrirQuickbar();
  ASSERT_NE(q, nullptr);
  do {
    const int page = q->Page();
    SCOPED_TRACE(page);
    EXPECT_TRUE(guitest::WaitFor([&] { return guitest::ControlesEcrases(q).empty(); }));
    EXPECT_EQ(guitest::ControlesEcrases(q), "");
    EXPECT_EQ(Bouton(q, 0)->GetLabel(), std::to_string(page + 1));
    q->Refresh();
    q->Update();
    Cliquer(q->FindWindow(CQuickBarDlg::IDC_PAGE_SUIVANTE));
    ASSERT_TRUE(guitest::WaitFor([&] { return q->Page() != page; }));
  } while (q->Page() != 0);
  EXPECT_EQ(guitest::PlaintesGtk(erreurs.Fin()), "");
}

TEST_F(QuickbarFenetre, ContestButtonLaunchesThroughTheMainWindow) {
  Ouvrir([](CConfig& c) { c.m_qbcoord = "600;500"; });
  CQuickBarDlg* q = OuvrirQuickbar();
  ASSERT_NE(q, nullptr);
  // Without the contest window: the contest's page opens in the browser.
  Cliquer(Bouton(q, 1));
  ASSERT_TRUE(guitest::WaitFor([&] { return !lanceur.calls.empty(); }));
  EXPECT_EQ(lanceur.calls.back().back(), "https://exemple.org/2");
  EXPECT_TRUE(faites.empty());

  // Page 2: slot 10 wants its contest window, which the launch makes and feeds.
  Cliquer(q->FindWindow(CQuickBarDlg::IDC_PAGE_SUIVANTE));
  ASSERT_TRUE(guitest::WaitFor([&] { return q->Page() == 8; }));
  EXPECT_EQ(Bouton(q, 0)->GetLabel(), "9");
  EXPECT_EQ(FromWx(Bouton(q, 1)->GetToolTipText()), "site 3 - [3]");
  Cliquer(Bouton(q, 1));
  ASSERT_TRUE(guitest::WaitFor([&] { return faites.size() == 1 && faites[0]->IsShownOnScreen(); }));
  EXPECT_FALSE(faites[0]->recus.empty());
  EXPECT_EQ(faites[0]->recus.back(), "-1|");
}

TEST_F(QuickbarFenetre, MenuCommandsChangeTheSlotsAndClosingKeepsThePosition) {
  Ouvrir([](CConfig& c) { c.m_qbcoord = "300;200"; });
  CQuickBarDlg* q = OuvrirQuickbar();
  ASSERT_NE(q, nullptr);
  // Move slot 2 to the left: button 1 now holds it.
  q->Commande(quickbar::ID_GAUCHE + 1);
  EXPECT_TRUE(Bouton(q, 0)->IsEnabled());
  EXPECT_FALSE(Bouton(q, 1)->IsEnabled());
  EXPECT_EQ(g_config.m_quickbar[0].m_idconc, 2);
  // Flags flip; a refused deletion keeps the slot, an accepted one empties it.
  q->Commande(quickbar::ID_FENETRE_CONCOURS + 0);
  EXPECT_TRUE(g_config.m_quickbar[0].m_withtips);
  msgtest::ProchaineReponse(msgtest::Reponse::Non);
  q->Commande(quickbar::ID_SUPPRIMER + 0);
  EXPECT_EQ(g_config.m_quickbar[0].m_idconc, 2);
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);
  q->Commande(quickbar::ID_SUPPRIMER + 0);
  EXPECT_EQ(msgtest::MessagesVus().back(),
            "Etes-vous s\xFBr de vouloir supprimer cet acc\xE8s rapide\r\nau concours site 2 - [2] ?");
  EXPECT_EQ(g_config.m_quickbar[0].m_source, -1);
  EXPECT_FALSE(Bouton(q, 0)->IsEnabled());
  EXPECT_EQ(FromWx(Bouton(q, 0)->GetToolTipText()), "<vide>");

  q->Move(150, 120);
  ASSERT_TRUE(guitest::WaitFor([&] { return q->GetPosition() == wxPoint(150, 120); }));
  q->Close();
  ASSERT_TRUE(guitest::WaitFor([] { return !CQuickBarDlg::Ouverte(); }));
  EXPECT_EQ(g_config.m_qbcoord, "150;120");
  EXPECT_FALSE(g_bQuickbar);
}

TEST_F(QuickbarFenetre, EmptySlotCommandAsksForAnAddressThenOpensIt) {
  Ouvrir();
  const int commande = IdCommandeDynamique(ActionDynamique::QuickbarLancer, 4);
  // A name without address leaves the slot as it was.
  auto repondre = [](const std::string& url, const std::string& nom) {
    wxTheApp->CallAfter([url, nom] {
      CSourceViewerDlg* prompt = nullptr;
      ASSERT_TRUE(guitest::WaitFor([&] {
        for (wxWindow* w : wxTopLevelWindows)
          if ((prompt = dynamic_cast<CSourceViewerDlg*>(w)) && prompt->IsShownOnScreen()) return true;
        return false;
      }));
      EXPECT_EQ(FromWx(prompt->GetTitle()), "Associer une URL \xE0 ce raccourci");
      EXPECT_TRUE(prompt->FindWindow(CSourceViewerDlg::IDC_NOM)->IsShown());
      EXPECT_FALSE(prompt->FindWindow(CSourceViewerDlg::IDC_VALIDER_SANS_FERMER)->IsShown());
      auto taper = [](wxTextCtrl* champ, const std::string& texte) {
        champ->SetFocus();
        champ->SelectAll();
        guitest::Pump();
        if (!texte.empty()) wxUIActionSimulator().Text(texte.c_str());
        EXPECT_TRUE(guitest::WaitFor([&] { return FromWx(champ->GetValue()) == texte; }));
      };
      taper(guitest::Find<wxTextCtrl>(prompt, CSourceViewerDlg::IDC_URL), url);
      taper(guitest::Find<wxTextCtrl>(prompt, CSourceViewerDlg::IDC_NOM), nom);
      QuickbarFenetre::Cliquer(prompt->FindWindow(wxID_OK));
    });
  };
  repondre("", "Mon site");
  dlg->ExecuterCommande(commande);
  EXPECT_EQ(g_config.m_quickbar[4].m_idconc, 0);
  EXPECT_EQ(g_config.m_quickbar[4].m_source, -1);

  repondre("https://exemple.org/jeux", "Mon site");
  dlg->ExecuterCommande(commande);
  EXPECT_EQ(g_config.m_quickbar[4].m_nom, "Mon site");
  EXPECT_EQ(g_config.m_quickbar[4].m_url, "https://exemple.org/jeux");
  EXPECT_EQ(g_config.m_quickbar[4].m_source, 3);
  EXPECT_EQ(g_config.m_quickbar[4].m_idconc, -1);

  // Now the same command opens the address without asking.
  dlg->ExecuterCommande(commande);
  ASSERT_FALSE(lanceur.calls.empty());
  EXPECT_EQ(lanceur.calls.back().back(), "https://exemple.org/jeux");
}

// Names shown, the main window's button opens the bar with every name whole under its own
// button: the strip is as tall as the longest name of either page, so the bar keeps its size
// from one page to the other and while its timer refreshes it, and opened at the bottom
// corner of the work area it lies whole on the screen.
TEST_F(QuickbarFenetre, EveryNameShowsWholeUnderItsButtonOnBothPages) {
  Ouvrir([](CConfig& c) {
    c.m_qbnoms = true;
    c.m_qbpos = 5;  // the bottom-right corner
    c.m_quickbar[9].m_nom = kNomLong;
  });
  CQuickBarDlg* q = OuvrirQuickbar();
  ASSERT_NE(q, nullptr);
  ASSERT_TRUE(guitest::WaitForSteadySize(q));
  const wxRect ecran = wxDisplay(q).GetGeometry();
  EXPECT_TRUE(ecran.Contains(q->GetRect())) << Texte(q->GetRect());
  const wxSize taille = q->GetSize();
  const int hauteurNom = Nom(q, 1)->TaillePour(kNomLong).y;

  for (int page : {0, 8}) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(guitest::WaitFor([&] { return q->Page() == page; }));
    ASSERT_TRUE(guitest::WaitForSteadySize(q));
    EXPECT_EQ(guitest::ControlesEcrases(q), "");
    EXPECT_EQ(q->GetSize(), taille);
    EXPECT_EQ(Nom(q, 1)->GetText(), page == 0 ? "site 2" : kNomLong);
    EXPECT_EQ(Nom(q, 0)->GetText(), "");  // an empty slot shows no name
    for (int i = 0; i < quickbar::kNbBoutons; ++i) {
      SCOPED_TRACE(i);
      const wxRect bouton = Bouton(q, i)->GetScreenRect();
      const wxRect nom = Nom(q, i)->GetScreenRect();
      // Under its own button, centred on it, tall enough for the longest name.
      EXPECT_GT(nom.y, bouton.GetBottom());
      EXPECT_NEAR(nom.x + nom.width / 2, bouton.x + bouton.width / 2, 2);
      EXPECT_GE(nom.height, hauteurNom);
    }
    Cliquer(q->FindWindow(CQuickBarDlg::IDC_PAGE_SUIVANTE));
  }
  ASSERT_TRUE(guitest::WaitFor([&] { return q->Page() == 0; }));

  // What the timer does every five seconds changes nothing that is already shown.
  auto tailles = std::make_shared<int>(0);
  q->Bind(wxEVT_SIZE, [tailles](wxSizeEvent& e) {
    ++*tailles;
    e.Skip();
  });
  q->Rafraichir();
  guitest::Pump();
  EXPECT_EQ(*tailles, 0);
  EXPECT_EQ(q->GetSize(), taille);
}

// With no slot named, or the names not shown, no strip is left under the buttons.
TEST_F(QuickbarFenetre, NoStripWithoutAName) {
  const struct {
    const char* cas;
    bool noms;
    bool sansNom;
  } cas[] = {
      {"names not shown", false, false},
      {"names shown, none given", true, true},
  };
  Ouvrir();
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    g_config.m_qbnoms = c.noms;
    if (c.sansNom)
      for (QuickbarSlot& slot : g_config.m_quickbar) slot.m_nom.clear();
    CQuickBarDlg* q = OuvrirQuickbar();
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(guitest::WaitForSteadySize(q));
    const int basBoutons = Bouton(q, 0)->GetScreenRect().GetBottom();
    const int basFenetre = q->ClientToScreen(wxPoint(0, q->GetClientSize().y)).y;
    EXPECT_LE(basFenetre - basBoutons, q->FromDIP(4));
    EXPECT_FALSE(Nom(q, 1)->IsShown());
    q->Fermer();
    ASSERT_TRUE(guitest::WaitFor([] { return !CQuickBarDlg::Ouverte(); }));
  }
}

// A slot named through the main window's address prompt while the bar is open at the bottom
// of the screen: within the bar's refresh its name shows whole, the bar grown under it and
// kept whole on the screen.
TEST_F(QuickbarFenetre, ASlotNamedInThePromptShowsWholeOnTheScreen) {
  Ouvrir([](CConfig& c) {
    c.m_qbnoms = true;
    c.m_qbpos = 4;  // the bottom-left corner
  });
  CQuickBarDlg* q = OuvrirQuickbar();
  ASSERT_NE(q, nullptr);
  ASSERT_TRUE(guitest::WaitForSteadySize(q));
  const wxRect ecran = wxDisplay(q).GetGeometry();
  const int hauteur = q->GetSize().y;

  wxTheApp->CallAfter([] {
    CSourceViewerDlg* prompt = nullptr;
    ASSERT_TRUE(guitest::WaitFor([&] {
      for (wxWindow* w : wxTopLevelWindows)
        if ((prompt = dynamic_cast<CSourceViewerDlg*>(w)) && prompt->IsShownOnScreen()) return true;
      return false;
    }));
    guitest::Find<wxTextCtrl>(prompt, CSourceViewerDlg::IDC_URL)->SetValue("https://exemple.org/jeux");
    guitest::Find<wxTextCtrl>(prompt, CSourceViewerDlg::IDC_NOM)->SetValue(ToWx(kNomLong));
    QuickbarFenetre::Cliquer(prompt->FindWindow(wxID_OK));
  });
  dlg->ExecuterCommande(IdCommandeDynamique(ActionDynamique::QuickbarLancer, 4));
  ASSERT_EQ(g_config.m_quickbar[4].m_nom, kNomLong);

  // The bar's five-second refresh shows it.
  ASSERT_TRUE(guitest::WaitFor([&] { return Nom(q, 4)->GetText() == kNomLong; }));
  ASSERT_TRUE(guitest::WaitForSteadySize(q));
  EXPECT_EQ(guitest::ControlesEcrases(q), "");
  EXPECT_GE(Nom(q, 4)->GetSize().y, Nom(q, 4)->TaillePour(kNomLong).y);
  EXPECT_GT(q->GetSize().y, hauteur);
  EXPECT_TRUE(guitest::WaitFor([&] { return ecran.Contains(q->GetRect()); })) << "grown to " << Texte(q->GetRect());
}

// The contest list on screen: a base shows its rows, a header click sorts, F2 gives the
// smart sort, a view switch restores its columns, the display limit warns once.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ctime>
#include <memory>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
// The generic box needs the toolkit's message box declarations first.
#include <wx/generic/msgdlgg.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "BoiteMessageLue.h"
#include "GuiTest.h"
#include "database/ConcList.h"
#include "database/DonneesLogin.h"
#include "mainwindow/ListeConcours.h"
#include "ui/DynamicIds.h"
#include "mainwindow/OngletsVues.h"
#include "mainwindow/VuesListe.h"
#include "mainwindow/ImagesListe.h"
#include "support/Dates.h"
#include "support/TempDir.h"
#include "ui/WxText.h"
#include "ui/MessageBoxes.h"
#include "ui/WaitWindow.h"
#include "unit/app/ConfigTestSupport.h"

namespace {

// Noon UTC of a calendar date.
int64_t Utc(int a, int m, int j) { return testsupport::Utc(a, m, j, 12); }

CConcours Concours(int32_t ident, const std::string& site, int jourFin, int32_t flags = 0) {
  CConcours c;
  c.m_source = 16;
  c.m_ident = ident;
  c.m_site = site;
  c.m_url = "https://example.org/" + std::to_string(ident);
  c.m_debut = Utc(2026, 6, 1);
  c.m_fin = Utc(2026, 6, jourFin);
  c.m_flags = flags;
  return c;
}

// A frame holding the list and its view tabs over a small base, on 10 June 2026.
class CadreListe : public wxFrame {
 public:
  CadreListe() : wxFrame(nullptr, wxID_ANY, "liste", wxPoint(10, 10), wxSize(900, 600)) {
    CDonneesLogin l;
    l.m_id = 1;
    base.AddLogin(l);
    base.AddConcours(Concours(1, "Gamma", 20), false);
    base.AddConcours(Concours(2, "alpha", 12), false);
    base.AddConcours(Concours(3, "Beta", 15, CONC_FAIT), false);  // done: not "to do"
    base.AddConcours(Concours(4, "Gamma", 11), false);
    base.AddConcours(Concours(5, "Delta", 25), false);
    envs.resize(2);
    envs[0].m_nomtab = "principale";
    envs[1].m_nomtab = "autre";
    envs[1].m_colListe = {150, 30, 0, 0, 90, 0, 0, 0, 0, 0, 0, 40, 16, 16, 0, 0, 60};
    envs[1].m_colListePos = {0, 4, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    envs[1].m_colTri = -4;
    vues = std::make_unique<CVuesListe>(envs, nbVues);
    liste = new CListeConcours(this);
    liste->Modele().SetBase(&base);
    liste->Modele().SetMaintenant(Utc(2026, 6, 10));
    liste->SetFiltre([](int32_t s, const CConcours&, int64_t) { return EstStatutAFaire(s); });
    liste->SetVues(vues.get());
    liste->m_surCompteurs = [this](const std::string& t) { compteurs = t; };
    liste->m_surSelection = [this](int32_t, uint32_t cle) { selection = cle; };
    onglets = new COngletsVues(this, liste, vues.get());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(liste, 1, wxEXPAND);
    sizer->Add(onglets, 0, wxEXPAND);
    SetSizer(sizer);
    Show();
    liste->SetDemarre(true);
    liste->ParametrerListe(vues->VueCourante());
  }

  // A point of the header of a list column, on screen, `part` of the way across it.
  wxPoint CentreEntete(int32_t colonne, double part = 0.5) const {
    int x = 0;
    const int32_t pos = liste->PositionColonne(colonne);
    for (int p = 0; p < pos; ++p) x += liste->GetColumnWidth(p);
    int hauteur = 20;
    for (wxWindow* w : liste->GetChildren())
      if (w->GetPosition().y == 0 && w->GetSize().y < 60) hauteur = w->GetSize().y;
    return liste->ClientToScreen(wxPoint(x + static_cast<int>(liste->GetColumnWidth(pos) * part), hauteur / 2));
  }

  std::vector<std::string> Colonne(int32_t colonne) const {
    std::vector<std::string> v;
    for (int i = 0; i < liste->GetItemCount(); ++i) v.push_back(liste->GetItemText(i, liste->PositionColonne(colonne)).ToStdString());
    return v;
  }

  CConcList base;
  std::vector<CEnvironnement> envs;
  int32_t nbVues = 2;
  std::unique_ptr<CVuesListe> vues;
  CListeConcours* liste = nullptr;
  COngletsVues* onglets = nullptr;
  std::string compteurs;
  uint32_t selection = 0;
};

class ListeConcoursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_nColonneTri = 4;
    g_nSensTri = 1;
    g_bTriIntelligent = false;
    msgtest::Oublier();
    cadre = new CadreListe();
    ASSERT_TRUE(guitest::WaitFor([&] { return cadre->IsShownOnScreen(); }));
    guitest::Pump();
  }
  void TearDown() override {
    cadre->Destroy();
    guitest::Pump();
  }
  CadreListe* cadre = nullptr;
};

TEST_F(ListeConcoursTest, UneBaseAfficheSesLignes) {
  CListeConcours* l = cadre->liste;
  ASSERT_EQ(l->GetItemCount(), 4) << "the done contest is filtered out";
  // The default view shows the ident column first.
  EXPECT_EQ(l->ColonneAffichee(0), 1);
  wxListItem entete;
  entete.SetMask(wxLIST_MASK_TEXT);
  l->GetColumn(0, entete);
  EXPECT_EQ(entete.GetText(), "Id");
  l->GetColumn(1, entete);
  EXPECT_EQ(entete.GetText(), "Site");
  EXPECT_EQ(cadre->Colonne(0), (std::vector<std::string>{"Gamma", "alpha", "Gamma", "Delta"})) << "by end date";
  EXPECT_EQ(l->GetItemText(0, 0), "4");
  EXPECT_EQ(l->GetItemText(0, l->PositionColonne(4)), "2026.06.11");
  EXPECT_EQ(l->LigneSelectionnee(), 0);
  EXPECT_EQ(cadre->selection, CleListe(16, 4));
  EXPECT_EQ(cadre->compteurs.rfind("5 concours en base (4 affich\xE9s)\n5 concours actifs ", 0), 0u);
  // The status image shows in the first column of the row (ending soon: a triangle).
  wxRect r;
  ASSERT_TRUE(l->GetItemRect(0, r));
  EXPECT_EQ(l->ImageCellule(0, 1), 1) << "ends tomorrow";
  EXPECT_EQ(l->ImageCellule(3, 1), 0);
}

TEST_F(ListeConcoursTest, UnClicSurUnEnteteTrie) {
  wxUIActionSimulator sim;
  sim.MouseMove(cadre->CentreEntete(0, 0.2));
  sim.MouseClick();
  ASSERT_TRUE(guitest::WaitFor([&] { return cadre->Colonne(0).front() == "alpha"; }));
  EXPECT_EQ(cadre->Colonne(0), (std::vector<std::string>{"alpha", "Delta", "Gamma", "Gamma"}));
  EXPECT_EQ(cadre->liste->LigneSelectionnee(), 2) << "the selection follows its contest";
  // The second click lands away from the first, so that it is not taken for a double click.
  sim.MouseMove(cadre->CentreEntete(0, 0.8));
  sim.MouseClick();
  ASSERT_TRUE(guitest::WaitFor([&] { return cadre->Colonne(0).front() == "Gamma"; }));
  EXPECT_EQ(cadre->Colonne(0), (std::vector<std::string>{"Gamma", "Gamma", "Delta", "alpha"}));
  // Equal texts keep their order: contest 4 (selected at the start) leads the Gammas again.
  EXPECT_EQ(cadre->liste->CleDeLigne(cadre->liste->LigneSelectionnee()), CleListe(16, 4))
      << "the selected contest stays selected";
}

TEST_F(ListeConcoursTest, UnGlisserDEnteteDeplaceLaColonne) {
  CListeConcours* l = cadre->liste;
  ASSERT_EQ(l->PositionColonne(0), 1);
  const std::vector<std::string> avant = cadre->Colonne(0);
  wxUIActionSimulator sim;
  sim.MouseMove(cadre->CentreEntete(0));
  sim.MouseDown();
  sim.MouseMove(cadre->CentreEntete(4));
  sim.MouseUp();
  // Shown: Id, Site, Url (hidden), Début, Fin; Site dropped on Fin takes its place.
  ASSERT_TRUE(guitest::WaitFor([&] { return l->PositionColonne(0) == 4; }));
  EXPECT_EQ(l->ColonneAffichee(0), 1);
  EXPECT_EQ(l->ColonneAffichee(1), 2);
  EXPECT_EQ(l->ColonneAffichee(3), 4);
  wxListItem entete;
  entete.SetMask(wxLIST_MASK_TEXT);
  l->GetColumn(4, entete);
  EXPECT_EQ(entete.GetText(), "Site");
  EXPECT_EQ(cadre->Colonne(0), avant) << "moving a column does not sort";
  CEnvironnement vue;
  l->SauverParametresListe(vue, 1);
  EXPECT_EQ(vue.m_colListePos[4], 0) << "the view keeps the new order";
}

TEST_F(ListeConcoursTest, F2DonneLeTriIntelligent) {
  cadre->liste->SetFocus();
  guitest::Pump();
  wxUIActionSimulator sim;
  sim.Char(WXK_F2);
  ASSERT_TRUE(guitest::WaitFor([] { return g_bTriIntelligent; }));
  EXPECT_EQ(cadre->Colonne(0), (std::vector<std::string>{"Gamma", "        Gamma", "alpha", "Delta"}));
  sim.Char(WXK_F2);
  ASSERT_TRUE(guitest::WaitFor([] { return !g_bTriIntelligent; }));
  EXPECT_EQ(cadre->Colonne(0), (std::vector<std::string>{"Gamma", "alpha", "Gamma", "Delta"}));
}

TEST_F(ListeConcoursTest, UnChangementDeVueRestaureSesColonnes) {
  CListeConcours* l = cadre->liste;
  l->SetLargeurColonne(0, 123);
  cadre->onglets->SetSelection(1);  // as a click on the tab
  ASSERT_TRUE(guitest::WaitFor([&] { return cadre->vues->Courante() == 1; }));
  EXPECT_EQ(l->ColonneAffichee(0), 0);
  EXPECT_EQ(l->ColonneAffichee(1), 4);
  EXPECT_EQ(l->LargeurColonne(0), 150);
  EXPECT_EQ(l->LargeurColonne(16), 60);
  EXPECT_EQ(cadre->Colonne(1), (std::vector<std::string>{"5", "1", "2", "4"})) << "sorted down by end date";
  wxListItem entete;
  entete.SetMask(wxLIST_MASK_TEXT);
  l->GetColumn(1, entete);
  EXPECT_EQ(entete.GetText(), "Fin");
  EXPECT_EQ(cadre->envs[0].m_colListe[0], 123) << "the view left was stored";

  l->SetLargeurColonne(16, 75);
  cadre->onglets->SetSelection(0);
  ASSERT_TRUE(guitest::WaitFor([&] { return cadre->vues->Courante() == 0; }));
  EXPECT_EQ(l->ColonneAffichee(0), 1);
  EXPECT_EQ(l->LargeurColonne(0), 123);
  EXPECT_EQ(cadre->Colonne(1), (std::vector<std::string>{"4", "2", "1", "5"}));
  EXPECT_EQ(cadre->envs[1].m_colListe[16], 75);
  EXPECT_EQ(cadre->envs[1].m_colTri, -4);
}

TEST_F(ListeConcoursTest, LaLimiteDAffichagePrevientUneFois) {
  COptionsListe o;
  o.m_nbaffichmax = 2;
  cadre->liste->SetOptions(o);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  cadre->liste->RemplirListe();
  EXPECT_EQ(cadre->liste->GetItemCount(), 2);
  // Once the window stands at its place (it has just been shown).
  ASSERT_TRUE(guitest::WaitFor([] { return !msgtest::MessagesVus().empty(); }));
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0].rfind("Attention : la liste est trop longue, seuls les 2 premiers", 0), 0u);
}

// The warning's text, written with CR LF line ends, shows its three lines and no blank
// line between them (each CR LF drew two breaks).
TEST_F(ListeConcoursTest, LAvertissementDeLimiteSAfficheEnTroisLignes) {
  COptionsListe o;
  o.m_nbaffichmax = 2;
  cadre->liste->SetOptions(o);
  guitest::BoiteMessageLue boite;
  cadre->liste->RemplirListe();
  ASSERT_TRUE(guitest::WaitFor([&] { return boite.Vue(); }));
  const std::string& lu = boite.Texte();
  // One label per line or one for the whole text: the lines read alike.
  EXPECT_EQ(lu.find('\r'), std::string::npos) << lu;
  EXPECT_EQ(lu.find("\n\n"), std::string::npos) << lu;
  EXPECT_NE(lu.find("Attention : la liste est trop longue, seuls les 2 premiers concours\nseront affich"),
            std::string::npos)
      << lu;
}

// The warning comes over the new rows: the list is filled and drawn behind the box, not left
// frozen and half painted while the box waits for its answer.
TEST_F(ListeConcoursTest, LAvertissementDeLimiteVientSurLaListeRemplie) {
  COptionsListe o;
  o.m_nbaffichmax = 2;
  cadre->liste->SetOptions(o);
  // Twice: the second fill finds the window settled at its place, as every fill after the
  // start-up does.
  for (int fois = 0; fois < 2; ++fois) {
    guitest::BoiteMessageLue boite;
    bool gelee = true;
    long lignes = -1;
    boite.PendantLaBoite([&] {
      gelee = cadre->liste->IsFrozen();
      lignes = cadre->liste->GetItemCount();
    });
    cadre->liste->RemplirListe();
    ASSERT_TRUE(guitest::WaitFor([&] { return boite.Vue(); })) << fois;
    EXPECT_FALSE(gelee) << fois;
    EXPECT_EQ(lignes, 2) << fois;
  }
}

// The first fill runs before the main window shows: its warning comes once the window is
// on screen, not alone before it.
TEST_F(ListeConcoursTest, LaLimiteAtteinteAvantLAffichageAttendLaFenetre) {
  COptionsListe o;
  o.m_nbaffichmax = 2;
  cadre->liste->SetOptions(o);
  cadre->Hide();
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  cadre->liste->RemplirListe();
  EXPECT_EQ(cadre->liste->GetItemCount(), 2);
  EXPECT_TRUE(msgtest::MessagesVus().empty());
  cadre->Show();
  ASSERT_TRUE(guitest::WaitFor([] { return !msgtest::MessagesVus().empty(); }));
  EXPECT_EQ(msgtest::MessagesVus()[0].rfind("Attention : la liste est trop longue, seuls les 2 premiers", 0), 0u);
}

// A short fill, as most searches are, shows no wait window; one that lasts gets it while
// it runs, and it is gone afterwards.
TEST_F(ListeConcoursTest, LaFenetreDAttenteNeVientQuePourUnRemplissageQuiDure) {
  bool attenteVue = false;
  std::chrono::microseconds parConcours{0};
  cadre->liste->SetFiltre([&](int32_t s, const CConcours&, int64_t) {
    attenteVue = attenteVue || FenetreAttenteAffichee();
    const auto fin = std::chrono::steady_clock::now() + parConcours;
    while (std::chrono::steady_clock::now() < fin) {
    }
    return EstStatutAFaire(s);
  });
  cadre->liste->RemplirListe();
  EXPECT_EQ(cadre->liste->GetItemCount(), 4);
  EXPECT_FALSE(attenteVue);

  // 400 contests at a millisecond each: the window comes at the progress step past 150 ms.
  for (int32_t i = 6; i <= 400; ++i) cadre->base.AddConcours(Concours(i, "Epsilon", 20), false);
  parConcours = std::chrono::milliseconds(1);
  cadre->liste->RemplirListe();
  EXPECT_EQ(cadre->liste->GetItemCount(), 399);
  EXPECT_TRUE(attenteVue);
  EXPECT_FALSE(FenetreAttenteAffichee());
}

TEST_F(ListeConcoursTest, MenuDEnteteMasqueEtRestaure) {
  CListeConcours* l = cadre->liste;
  EXPECT_EQ(l->LargeurColonne(2), 0);
  l->OnCommandeEntete(ID_COLONNE_LISTE_PREMIERE + 2);
  EXPECT_EQ(l->LargeurColonne(2), 16);
  l->OnCommandeEntete(ID_COLONNE_LISTE_PREMIERE + 2);
  EXPECT_EQ(l->LargeurColonne(2), 0);
  l->OnCommandeEntete(ID_CONFIG_PAR_DEFAUT);
  EXPECT_EQ(l->LargeurColonne(0), l->LargeurParDefaut(0, 108));
  EXPECT_EQ(l->LargeurColonne(6), l->LargeurParDefaut(6, 45));
  EXPECT_EQ(l->ColonneAffichee(0), 1);
}

TEST_F(ListeConcoursTest, LesAutresCommandesPassentALaFenetre) {
  // A menu popped up over the list sends its commands to the list first: the header's are
  // the list's own, every other one reaches the window that holds the list.
  int recues = 0;
  cadre->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++recues; }, 32904);
  wxCommandEvent autre(wxEVT_MENU, 32904);
  cadre->liste->GetEventHandler()->ProcessEvent(autre);
  EXPECT_EQ(recues, 1);
  wxCommandEvent entete(wxEVT_MENU, WxIdDeCommande(ID_COLONNE_LISTE_PREMIERE + 2));
  cadre->liste->GetEventHandler()->ProcessEvent(entete);
  EXPECT_EQ(recues, 1);
  EXPECT_EQ(cadre->liste->LargeurColonne(2), 16);
}

TEST_F(ListeConcoursTest, LIconeDeStatutSeVoit) {
  // Row 0 ends tomorrow: its status cell (first column of the default view) shows the
  // yellow triangle.
  CListeConcours* l = cadre->liste;
  wxRect r;
  ASSERT_TRUE(l->GetItemRect(0, r));
  // One copy of the cell's screen area per poll, so the loop keeps pumping paints.
  const auto jaune = [&] {
    const wxPoint haut = l->ClientToScreen(wxPoint(r.x, r.y));
    wxBitmap bitmap(22, r.height, 24);
    {
      wxScreenDC ecran;
      wxMemoryDC dc(bitmap);
      dc.Blit(0, 0, 22, r.height, &ecran, haut.x, haut.y);
    }
    const wxImage image = bitmap.ConvertToImage();
    for (int x = 0; x < image.GetWidth(); ++x)
      for (int y = 0; y < image.GetHeight(); ++y)
        if (image.GetRed(x, y) > 200 && image.GetGreen(x, y) > 150 && image.GetBlue(x, y) < 90) return true;
    return false;
  };
  // Wait for the rows' window to paint, then look.
  bool peint = false;
  for (wxWindow* w : l->GetChildren())
    if (w->GetPosition().y > 0)
      w->Bind(wxEVT_PAINT, [&peint](wxPaintEvent& e) {
        e.Skip();
        peint = true;
      });
  l->Refresh();
  ASSERT_TRUE(guitest::WaitFor([&] { return peint; }));
  EXPECT_TRUE(guitest::WaitFor(jaune)) << "no yellow triangle in the status cell of row 0";
}

TEST_F(ListeConcoursTest, LesImagesDessineesNeSontPasVides) {
  for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26, 27, 28, 29, 30,
                31, 32, 36, 45, 46, 47, 48, 49}) {
    const wxImage img = ImageListe(i);
    ASSERT_TRUE(img.IsOk());
    int opaques = 0;
    for (int k = 0; k < TAILLE_IMAGE_LISTE * TAILLE_IMAGE_LISTE; ++k) opaques += img.GetAlpha()[k] > 128;
    EXPECT_GT(opaques, 8) << "image " << i;
  }
  const wxImage vide = ImageListe(0);
  for (int k = 0; k < TAILLE_IMAGE_LISTE * TAILLE_IMAGE_LISTE; ++k) ASSERT_EQ(vide.GetAlpha()[k], 0);
}

TEST_F(ListeConcoursTest, UneLigneQuiQuitteLeFiltreCedeSaPlaceALaSuivante) {
  CListeConcours* l = cadre->liste;
  l->OnTriIntelligent();  // Gamma(4), "        Gamma"(1), alpha, Delta
  ASSERT_EQ(l->GetItemText(1, 1), "        Gamma");
  l->SelectionnerLigne(0);
  CConcours c = cadre->base.GetConcoursCle({16, 4});
  c.m_flags |= CONC_FAIT;
  cadre->base.UpdateConcours(c);
  EXPECT_TRUE(l->MiseAJourLigne(c, true));
  ASSERT_EQ(l->GetItemCount(), 3);
  EXPECT_EQ(l->LigneSelectionnee(), 0);
  EXPECT_EQ(cadre->selection, CleListe(16, 1));
  EXPECT_EQ(l->GetItemText(0, 1), "Gamma") << "the row taking the place loses its indentation";
  EXPECT_FALSE(l->SelectionnerConcours(CleListe(16, 4)));
  EXPECT_TRUE(l->SelectionnerConcours(CleListe(16, 5)));
  EXPECT_EQ(l->LigneSelectionnee(), 2);
  l->SupprimerLigne(CleListe(16, 5));
  EXPECT_EQ(l->GetItemCount(), 2);
  EXPECT_TRUE(l->AjouterConcours(Concours(9, "Omega", 13)));
  EXPECT_EQ(l->GetItemText(0, 1), "Omega");
  EXPECT_FALSE(l->AjouterConcours(Concours(10, "Fini", 2))) << "ended: refused by the filter";
}

// Contests added together, as an import hands them over: each comes at the top in turn
// (the last one first), those the filter refuses are left out, and the selected contest
// stays selected on the row it moved to.
TEST_F(ListeConcoursTest, DesConcoursAjoutesEnsembleArriventEnTeteEtLaSelectionSuit) {
  CListeConcours* l = cadre->liste;
  const int avant = l->GetItemCount();
  ASSERT_TRUE(l->SelectionnerConcours(CleListe(16, 2)));
  const int32_t ligneAvant = l->LigneSelectionnee();
  const std::vector<CConcours> ajoutes = {Concours(7, "Omega", 13), Concours(8, "Fini", 2), Concours(9, "Psi", 14)};
  for (const CConcours& c : ajoutes) cadre->base.AddConcours(c, false);
  l->AjouterConcours(ajoutes);
  ASSERT_EQ(l->GetItemCount(), avant + 2) << "ended: refused by the filter";
  EXPECT_EQ(l->GetItemText(0, 1), "Psi");
  EXPECT_EQ(l->GetItemText(1, 1), "Omega");
  EXPECT_EQ(l->LigneSelectionnee(), ligneAvant + 2);
  EXPECT_EQ(l->CleDeLigne(l->LigneSelectionnee()), CleListe(16, 2));
}

TEST_F(ListeConcoursTest, UnRemplissageAvantLeDemarrageEstRefuse) {
  CListeConcours* l = cadre->liste;
  l->SetDemarre(false);
  cadre->base.AddConcours(Concours(30, "Nouveau", 14), false);
  l->RemplirListe();
  EXPECT_EQ(l->GetItemCount(), 4) << "the rows stay as they were";
  l->SetDemarre(true);
  l->RemplirListe();
  EXPECT_EQ(l->GetItemCount(), 5);
}

bool NomDeTest(wxWindow*, const std::string& titre, std::string& nom) {
  EXPECT_EQ(titre, "Renommer la vue 'autre'");
  nom = "un nom de vingt-cinq car.";
  return true;
}

TEST_F(ListeConcoursTest, MenuDesOnglets) {
  COngletsVues* o = cadre->onglets;
  o->OnCommandeVue(ID_AJOUTER_VUE);
  ASSERT_EQ(o->GetPageCount(), 3u);
  EXPECT_EQ(o->GetPageText(2), "vue 3");
  EXPECT_EQ(cadre->vues->Courante(), 0);
  EXPECT_EQ(cadre->nbVues, 3);

  o->m_demanderNom = NomDeTest;
  o->OnCommandeVue(ID_RENOMMER_VUE_PREMIERE + 1);
  EXPECT_EQ(o->GetPageText(1), "un nom de vingt-cin");
  EXPECT_EQ(cadre->envs[1].m_nomtab, "un nom de vingt-cin");

  // Deleting the current last view makes the new last one current and applies it.
  o->ChoisirVue(2);
  ASSERT_EQ(cadre->vues->Courante(), 2);
  o->OnCommandeVue(ID_SUPPRIMER_VUE);
  EXPECT_EQ(o->GetPageCount(), 2u);
  EXPECT_EQ(cadre->vues->Courante(), 1);
  EXPECT_EQ(o->GetSelection(), 1);
  EXPECT_EQ(cadre->liste->ColonneAffichee(1), 4) << "the layout of view 1 is applied";
  o->OnCommandeVue(ID_SUPPRIMER_VUE);
  o->OnCommandeVue(ID_SUPPRIMER_VUE);
  EXPECT_EQ(o->GetPageCount(), 1u) << "the only view stays";
}

// A view stored from the list, written to the settings file, read back and applied to a
// new list gives the same columns and sort.
TEST_F(ListeConcoursTest, UneVueStockeeRelueSAppliquePareil) {
  CListeConcours* l = cadre->liste;
  l->SetOrdreColonnes({4, 0, 1, 11, 2, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17});
  l->SetLargeurColonne(0, 140);
  l->SetLargeurColonne(11, 0);
  l->SetLargeurColonne(9, 55);
  l->TrierListe(0, true);
  l->TrierListe(0, false);  // downward on the site: stored as 0, reopens upward
  CEnvironnement& vue = cadre->envs[0];
  l->SauverParametresListe(vue, 5);
  EXPECT_EQ(vue.m_colTri, 0);
  EXPECT_EQ(vue.m_filtre, 5);

  testsupport::TempDir dir;
  CConfig ecrit;
  configtest::Preparer(ecrit, std::make_shared<rivax::KeyStore>(), dir.Path());
  ecrit.m_environnements = cadre->envs;
  ecrit.m_nbdisplayents = 2;
  ASSERT_TRUE(ecrit.WriteIni(dir.ProgrammeFichier("Rivax.ini")));
  CConfig lu;
  configtest::Preparer(lu, std::make_shared<rivax::KeyStore>(), dir.Path());
  lu.ReadIni(dir.ProgrammeFichier("Rivax.ini"));
  ASSERT_EQ(lu.m_environnements.size(), 2u);

  auto* autre = new CListeConcours(cadre);
  autre->Modele().SetBase(&cadre->base);
  autre->Modele().SetMaintenant(Utc(2026, 6, 10));
  autre->SetDemarre(true);
  autre->ParametrerListe(lu.m_environnements[0], 2000);
  EXPECT_EQ(autre->OrdreColonnes(), l->OrdreColonnes());
  for (int c = 0; c < 17; ++c) EXPECT_EQ(autre->LargeurColonne(c), l->LargeurColonne(c)) << c;
  EXPECT_EQ(autre->FiltreCourant(), 5);
  EXPECT_EQ(g_nColonneTri, 0);
  EXPECT_EQ(g_nSensTri, 1);
  EXPECT_EQ(autre->TexteCellule(0, 0), "alpha");
  autre->Destroy();
}

}  // namespace

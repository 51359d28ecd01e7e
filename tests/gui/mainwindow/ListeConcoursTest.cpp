// The contest list on screen: a base shows its rows, a header click sorts, F2 gives the
// smart sort, a view switch restores its columns, the display limit warns once.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "database/ConcList.h"
#include "database/DonneesLogin.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/OngletsVues.h"
#include "mainwindow/VuesListe.h"
#include "ui/MessageBoxes.h"

namespace {

int64_t Utc(int a, int m, int j) {
  std::tm tm{};
  tm.tm_year = a - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = j;
  tm.tm_hour = 12;
  return static_cast<int64_t>(timegm(&tm));
}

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
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0].rfind("Attention : la liste est trop longue, seuls les 2 premiers", 0), 0u);
}

TEST_F(ListeConcoursTest, MenuDEnteteMasqueEtRestaure) {
  CListeConcours* l = cadre->liste;
  EXPECT_EQ(l->LargeurColonne(2), 0);
  l->OnCommandeEntete(ID_COLONNE_LISTE_PREMIERE + 2);
  EXPECT_EQ(l->LargeurColonne(2), 16);
  l->OnCommandeEntete(ID_COLONNE_LISTE_PREMIERE + 2);
  EXPECT_EQ(l->LargeurColonne(2), 0);
  l->OnCommandeEntete(ID_CONFIG_PAR_DEFAUT);
  EXPECT_EQ(l->LargeurColonne(0), 108);
  EXPECT_EQ(l->LargeurColonne(6), 45);
  EXPECT_EQ(l->ColonneAffichee(0), 1);
}

}  // namespace

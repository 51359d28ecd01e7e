// The filter controls on screen: the search typed in its edit shows the matching rows,
// F3 goes back to the filter it left, a separator puts the combo back on "to do".
#include <gtest/gtest.h>

#include "CadreConcours.h"

using testcadre::Cadre;
using testcadre::Concours;

namespace {

struct FiltreRecherche : testing::Test {
  Cadre cadre;
  void SetUp() override {
    cadre.base.AddConcours(Concours(1, "Jardin Alpha", "une tondeuse"), false);
    cadre.base.AddConcours(Concours(2, "Cuisine Beta", "un robot"), false);
    cadre.base.AddConcours(Concours(3, "Gamma", "tondeuse et robot"), false);
    CConcours fait = Concours(4, "Delta", "un v\xE9lo");
    fait.m_flags = CONC_FAIT;
    cadre.base.AddConcours(fait, false);
    cadre.Ouvrir();
    ASSERT_TRUE(guitest::WaitFor([&] { return cadre.Affiche(); }));
    ASSERT_TRUE(guitest::WaitFor([&] { return cadre.liste->Modele().NbLignes() == 4; }));
  }
};

}  // namespace

TEST_F(FiltreRecherche, TypingASearchShowsTheMatchingRows) {
  Cadre::Cliquer(cadre.rechercher);
  ASSERT_TRUE(guitest::WaitFor([&] { return cadre.texte->IsShownOnScreen() && cadre.hop->IsShownOnScreen(); }));
  EXPECT_FALSE(cadre.rechercher->IsShown());
  EXPECT_EQ(cadre.filtre->GetSelection(), static_cast<int>(cadre.filtre->GetCount()) - 1);
  // Entering the search does not refill the list.
  EXPECT_EQ(cadre.liste->Modele().NbLignes(), 4);

  Cadre::Cliquer(cadre.texte);
  wxUIActionSimulator sim;
  sim.Text("TONDEUSE");
  ASSERT_TRUE(guitest::WaitFor([&] { return cadre.texte->GetValue() == "TONDEUSE"; }));
  Cadre::Cliquer(cadre.hop);
  EXPECT_TRUE(guitest::WaitFor([&] { return cadre.liste->Modele().NbLignes() == 2; }));
  EXPECT_EQ(cadre.Sites(), (std::vector<std::string>{"Gamma", "Jardin Alpha"}));

  // Two terms, and an accent typed where the contest has none.
  cadre.texte->SetValue(wxString::FromUTF8("robot&&tondéuse"));
  Cadre::Cliquer(cadre.hop);
  EXPECT_TRUE(guitest::WaitFor([&] { return cadre.liste->Modele().NbLignes() == 1; }));
  EXPECT_EQ(cadre.Sites(), (std::vector<std::string>{"Gamma"}));

  // Enter in the edit runs the search too.
  cadre.texte->SetValue({});
  Cadre::Cliquer(cadre.texte);
  sim.Text("[4]");
  ASSERT_TRUE(guitest::WaitFor([&] { return cadre.texte->GetValue() == "[4]"; }));
  sim.Char(WXK_RETURN);
  EXPECT_TRUE(guitest::WaitFor([&] { return cadre.Sites() == std::vector<std::string>{"Delta"}; }));
}

TEST_F(FiltreRecherche, F3LeavesTheSearchForTheFilterItCameFrom) {
  cadre.controleur->ChoisirFiltre(FILTRE_A_FAIRE);
  ASSERT_TRUE(guitest::WaitFor([&] { return cadre.liste->Modele().NbLignes() == 3; }));
  cadre.controleur->BasculerRecherche();
  EXPECT_TRUE(guitest::WaitFor([&] { return cadre.texte->IsShownOnScreen(); }));
  cadre.texte->SetValue("robot");
  Cadre::Cliquer(cadre.hop);
  EXPECT_TRUE(guitest::WaitFor([&] { return cadre.liste->Modele().NbLignes() == 2; }));
  cadre.controleur->BasculerRecherche();
  EXPECT_EQ(cadre.filtre->GetSelection(), FILTRE_A_FAIRE);
  EXPECT_TRUE(guitest::WaitFor([&] { return cadre.liste->Modele().NbLignes() == 3; }));
  EXPECT_TRUE(cadre.rechercher->IsShown());
  EXPECT_FALSE(cadre.texte->IsShown());
}

TEST_F(FiltreRecherche, SeparatorAndIdentityEntriesLeaveTheListAlone) {
  cadre.filtre->SetSelection(14);  // "------"
  cadre.controleur->OnSelchangeFiltre();
  EXPECT_EQ(cadre.filtre->GetSelection(), FILTRE_A_FAIRE);
  EXPECT_EQ(cadre.liste->Modele().NbLignes(), 4);
  cadre.filtre->SetSelection(cadre.controleur->Filtre().PositionIdentite());
  cadre.controleur->OnSelchangeFiltre();
  EXPECT_TRUE(guitest::WaitFor([&] { return cadre.filtreLogin->IsShownOnScreen(); }));
  EXPECT_EQ(cadre.liste->Modele().NbLignes(), 4);
}

TEST_F(FiltreRecherche, SameSiteAndDuplicateViewsLastOneRefill) {
  CConcours autre = Concours(5, "GAMMA !", "une tondeuse et un robot");
  cadre.base.AddConcours(autre, false);
  cadre.controleur->FiltrerMemeSite(cadre.base.GetConcoursCle({16, 3}), false);
  EXPECT_TRUE(guitest::WaitFor([&] { return cadre.Sites() == std::vector<std::string>{"GAMMA !", "Gamma"}; }));
  EXPECT_EQ(cadre.texte->GetValue(), wxString::FromUTF8("(même site)"));
  EXPECT_EQ(cadre.liste->LigneSelectionnee(), cadre.liste->LigneDeCle(CleListe(16, 3)));
  EXPECT_TRUE(cadre.controleur->Filtre().m_filtreSite.empty());

  g_config.m_doublonSensib = 1;
  cadre.controleur->LireOptions();
  cadre.controleur->FiltrerDoublons(cadre.base.GetConcoursCle({16, 3}));
  EXPECT_TRUE(guitest::WaitFor([&] { return cadre.liste->LigneDeCle(CleListe(16, 5)) >= 0; }));
  EXPECT_EQ(cadre.liste->LigneDeCle(CleListe(16, 2)), -1);
  EXPECT_EQ(cadre.controleur->Filtre().m_doublonRef, nullptr);
}

TEST_F(FiltreRecherche, IdentityFilterShowsWhatThatIdentityHasStillToPlay) {
  for (int id : {1, 2}) {
    CDonneesLogin l;
    l.m_id = id;
    l.m_login = id == 1 ? "alice" : "bruno";
    cadre.base.AddLogin(l);
  }
  CConcours joue = cadre.base.GetConcoursCle({16, 1});
  joue.m_etatsLogins[1] = 0;  // alice played contest 1
  joue.m_nbLoginsMarques = 1;
  cadre.base.UpdateConcours(joue);
  cadre.controleur->RemplirComboLogins();
  cadre.filtre->SetSelection(cadre.controleur->Filtre().PositionIdentite());
  cadre.controleur->OnSelchangeFiltre();
  ASSERT_TRUE(guitest::WaitFor([&] { return cadre.filtreLogin->IsShownOnScreen(); }));
  cadre.filtreLogin->SetSelection(0);  // alice
  cadre.controleur->OnSelchangeFiltreSpecial();
  // Contest 4 is done, contest 1 played by alice: two left.
  EXPECT_TRUE(guitest::WaitFor([&] { return cadre.Sites() == std::vector<std::string>{"Cuisine Beta", "Gamma"}; }));
  cadre.filtreLogin->SetSelection(1);  // bruno
  cadre.controleur->OnSelchangeFiltreSpecial();
  EXPECT_TRUE(guitest::WaitFor([&] { return cadre.liste->Modele().NbLignes() == 3; }));
}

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

// A base large enough for the search to share its contests among threads and for its rows to
// take several MB: Return in the edit shows every matching contest once, in end-date order,
// the first row selected; then a narrower search, and the wide one again in the room the
// rows kept.
TEST(FiltreRechercheGrandeBase, ReturnShowsEveryMatchingContestInEndDateOrder) {
  Cadre cadre;
  g_config.m_nbaffichmax = 100000;
  const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
  constexpr int32_t kNb = 30000;
  for (int32_t i = 1; i <= kNb; ++i) {
    CConcours c = Concours(i, "Site " + std::to_string(i % 400), i % 6 == 0 ? "un v\xE9lo" : "un robot");
    c.m_fin = maintenant + (2 + (i * 7) % 40) * 86400;
    cadre.base.AddConcours(c, false);
  }
  cadre.Ouvrir();
  ASSERT_TRUE(guitest::WaitFor([&] { return cadre.Affiche(); }));
  ASSERT_TRUE(guitest::WaitFor([&] { return cadre.liste->Modele().NbLignes() == kNb; }, 60000));
  Cadre::Cliquer(cadre.rechercher);
  ASSERT_TRUE(guitest::WaitFor([&] { return cadre.texte->IsShownOnScreen(); }));

  // Whether the rows are the contests with a robot (else a bike) to win, each once, by end date.
  auto verifier = [&](int32_t attendues, bool robot) {
    const CListeConcoursModel& m = cadre.liste->Modele();
    ASSERT_EQ(m.NbLignes(), attendues);
    std::vector<uint8_t> vus(kNb + 1, 0);
    for (int32_t r = 0; r < m.NbLignes(); ++r) {
      const int32_t ident = CleDeListe(m.Ligne(r).m_cle).m_ident;
      ASSERT_TRUE(ident >= 1 && ident <= kNb) << r;
      ASSERT_EQ(vus[ident]++, 0) << "contest " << ident << " shown twice";
      ASSERT_EQ(ident % 6 != 0, robot) << "contest " << ident;
      if (r > 0) {
        ASSERT_LE(m.Ligne(r - 1).m_fin, m.Ligne(r).m_fin) << r;
      }
    }
    EXPECT_EQ(cadre.liste->LigneSelectionnee(), 0);
  };

  wxUIActionSimulator sim;
  const struct {
    const char* texte;
    int32_t lignes;
    bool robot;
  } recherches[] = {{"robot", kNb - kNb / 6, true}, {"velo", kNb / 6, false}, {"robot", kNb - kNb / 6, true}};
  for (const auto& r : recherches) {
    cadre.texte->SetValue({});
    Cadre::Cliquer(cadre.texte);
    sim.Text(r.texte);
    ASSERT_TRUE(guitest::WaitFor([&] { return cadre.texte->GetValue() == r.texte; }));
    const int32_t avant = cadre.liste->Modele().NbLignes();
    sim.Char(WXK_RETURN);
    // The list is filled at once by the search: done as soon as its rows changed.
    ASSERT_TRUE(guitest::WaitFor([&] { return cadre.liste->Modele().NbLignes() != avant; }, 60000)) << r.texte;
    verifier(r.lignes, r.robot);
  }
}

// The site synthesis as a user meets it: the three top-four lists, a tie won by the name
// that sorts first, "Site" and "site" apart, the rate list kept to sites of more than three
// contests, and "Copier".
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/stattext.h>

#include "StatsDlgSupport.h"
#include "tools/FenetresStats.h"
#include "tools/SyntheseSitesDlg.h"
#include "ui/ModalHelper.h"

namespace {

using namespace statstest;

TEST(SyntheseSitesDlg, RanksTheSitesAndCopiesTheLists) {
  CConcList base;
  int32_t ident = 1;
  auto concours = [&](const char* site, int n) {
    for (int i = 0; i < n; ++i) {
      CConcours c;
      c.m_source = 3;
      c.m_ident = ident++;
      c.m_site = site;
      base.AddConcours(c, false);
    }
  };
  concours("b.fr", 4);
  concours("Site", 3);
  concours("site", 5);
  concours("a.fr", 4);  // ties with b.fr and sorts first
  int32_t id = 1;
  for (const char* site : {"b.fr", "b.fr", "Site", "Site", "Site", "a.fr"})
    base.AddLot(Lot(id++, 0, LOT_RECU, "1", "JOU", LOT_INTERNET, site), false);

  CSyntheseSitesDlg dlg(nullptr, base, 2);
  const int code = guitest::RunModal(dlg, [&] {
    EXPECT_EQ(Texte(&dlg, IDC_SYNTHESE_TEXTE1), "site\na.fr\nb.fr\nSite");
    EXPECT_EQ(Texte(&dlg, IDC_SYNTHESE_TEXTE1 + 1), "5\n4\n4\n3");
    EXPECT_EQ(Texte(&dlg, IDC_SYNTHESE_TEXTE1 + 2), "Site\nb.fr\na.fr\nsite");
    EXPECT_EQ(Texte(&dlg, IDC_SYNTHESE_TEXTE1 + 3), "3\n2\n1\n0");
    // "Site" has three contests only; b.fr: 2 prizes / 4 contests / 2 identities.
    EXPECT_EQ(Texte(&dlg, IDC_SYNTHESE_TEXTE1 + 4), "b.fr\na.fr\nsite");
    EXPECT_EQ(Texte(&dlg, IDC_SYNTHESE_TEXTE1 + 5), "25.0%\n12.5%\n0.0%");
    EXPECT_EQ(Texte(&dlg, IDC_SYNTHESE_TITRE1 + 1), "plus nombreux gains :");
    ViderPressePapiers();
    Cliquer(guitest::Find<wxButton>(&dlg, IDC_STATS_COPIER));
    EXPECT_EQ(PressePapiers(),
              "plus gros organisateurs de concours :\r\n\r\nsite \t5\r\na.fr \t4\r\nb.fr \t4\r\nSite \t3\r\n\r\n"
              "plus nombreux gains :\r\n\r\nSite \t3\r\nb.fr \t2\r\na.fr \t1\r\nsite \t0\r\n\r\n"
              "meilleurs taux de r\xE9ussite :\r\n\r\nb.fr \t25.0 %\r\na.fr \t12.5 %\r\nsite \t0.0 %\r\n\r\n");
    EXPECT_TRUE(dlg.IsModal());
    Cliquer(guitest::Find<wxButton>(&dlg, wxID_OK));
  });
  EXPECT_EQ(code, wxID_OK);
}

// A site whose name holds "&" shows it as typed, not as a keyboard mnemonic.
TEST(SyntheseSitesDlg, UnEtCommercialResteAffiche) {
  CConcList base;
  for (int32_t i = 1; i <= 2; ++i) {
    CConcours c;
    c.m_source = 3;
    c.m_ident = i;
    c.m_site = "Nature & D\xE9" "couvertes";
    base.AddConcours(c, false);
  }
  CSyntheseSitesDlg dlg(nullptr, base, 1);
  guitest::RunModal(dlg, [&] {
    auto* noms = guitest::Find<wxStaticText>(&dlg, IDC_SYNTHESE_TEXTE1);
    ASSERT_TRUE(noms);
    EXPECT_EQ(FromWx(noms->GetLabelText()), "Nature & D\xE9" "couvertes");
    Cliquer(guitest::Find<wxButton>(&dlg, wxID_OK));
  });
}

// Two sites: each list shows those two and no nameless place reading "0" or "0.0%"; the rate
// list, where no site has more than three contests, is empty.
TEST(SyntheseSitesDlg, DeuxSitesDeuxLignes) {
  CConcList base;
  int32_t ident = 1;
  for (const char* site : {"a.fr", "a.fr", "b.fr"}) {
    CConcours c;
    c.m_source = 3;
    c.m_ident = ident++;
    c.m_site = site;
    base.AddConcours(c, false);
  }
  base.AddLot(Lot(1, 0, LOT_RECU, "1", "JOU", LOT_INTERNET, "b.fr"), false);
  CSyntheseSitesDlg dlg(nullptr, base, 1);
  guitest::RunModal(dlg, [&] {
    const std::string attendu[6] = {"a.fr\nb.fr", "2\n1", "b.fr\na.fr", "1\n0", "", ""};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Texte(&dlg, IDC_SYNTHESE_TEXTE1 + i), attendu[i]) << i;
    ViderPressePapiers();
    Cliquer(guitest::Find<wxButton>(&dlg, IDC_STATS_COPIER));
    EXPECT_EQ(PressePapiers(),
              "plus gros organisateurs de concours :\r\n\r\na.fr \t2\r\nb.fr \t1\r\n\r\n"
              "plus nombreux gains :\r\n\r\nb.fr \t1\r\na.fr \t0\r\n\r\n"
              "meilleurs taux de r\xE9ussite :\r\n\r\n\r\n");
    guitest::SaveScreenshot("synthese_deux_sites");
    Cliquer(guitest::Find<wxButton>(&dlg, wxID_OK));
  });
}

}  // namespace

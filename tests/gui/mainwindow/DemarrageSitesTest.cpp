// The main window starting on a base of thousands of organiser sites: its site combo
// lists each site once, in the base's order of sites, and the window is there in the
// test's usual bounds (filling the combo item by item took minutes).
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>

#include <wx/ctrlsub.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "mainwindow/ControleTaille.h"
#include "mainwindow/PanneauDetail.h"
#include "support/TempDir.h"
#include "ui/WxText.h"

namespace {

constexpr int kNbSites = 20000;
constexpr int kNbConcours = 40000;

// Site k: its number on five digits, the first word in capitals for odd k, so that byte
// order and the base's order of sites differ.
std::string Site(int k) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s %05d", k % 2 ? "Site" : "site", k);
  return buf;
}

}  // namespace

TEST(DemarrageSites, ThousandsOfSitesFillTheSiteComboOnceEachInTheBasesOrder) {
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_nbaffichmax = 5 * kNbConcours;  // every contest listed, no warning box
  mwtest::EcrireReglages(s.data.Path(), reglages);
  {
    CConcList base;
    base.m_nomFichier = "Rivax.DB";
    const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
    for (int i = 0; i < kNbConcours; ++i) {
      CConcours c;
      c.m_source = 3;
      c.m_ident = i + 1;
      c.m_site = Site((i * 7919) % kNbSites);  // each site twice, stored out of order
      c.m_debut = maintenant - 7 * 86400;
      c.m_fin = maintenant + 86400;
      base.AddConcours(c, false);
    }
    ASSERT_TRUE(base.Write(s.data.Programme() + "/", "", SVG_TOUT));
  }
  // A larger file would bring the size warning over the window a moment after it shows.
  const size_t taille = testsupport::ReadFile(s.Fichier("Rivax.DB")).size();
  ASSERT_FALSE(rivax::BaseTropVolumineuse(static_cast<int64_t>(taille))) << taille << " bytes";

  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  ASSERT_EQ(g_concList.GetNbConcours(), kNbConcours);

  // Read through the items the combo offers, whatever its kind of control.
  auto* sites = guitest::Find<wxItemContainer>(dlg, IDC_SITE);
  ASSERT_NE(sites, nullptr);
  ASSERT_EQ(sites->GetCount(), static_cast<unsigned>(kNbSites));
  for (int k = 0; k < kNbSites; ++k) {
    ASSERT_EQ(FromWx(sites->GetString(static_cast<unsigned>(k))), Site(k)) << "item " << k;
  }
}

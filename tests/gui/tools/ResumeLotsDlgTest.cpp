// The two prize summaries as a user meets them: opening figures, a period or type change,
// "Copier" (and Escape) putting the text on the clipboard, the per-site list's header
// sort that lasts from one opening to the next, and "Fermer".
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listctrl.h>

#include "StatsDlgSupport.h"
#include "platform/Jours.h"
#include "support/Dates.h"
#include "tools/FenetresStats.h"
#include "tools/ResumeLotsDlg.h"
#include "tools/ResumeSitesLotsDlg.h"
#include "ui/ModalHelper.h"

namespace {

using namespace statstest;

// 15 June 2026, 12:00 local.
const int64_t kMaintenant = rivax::HeureLocale(2026, 6, 15, 12);

// 0:00 UTC of a date: the prize shows that day in the list, in every zone.
int64_t DateLot(int annee, int mois, int jour) { return rivax::DebutJourUTC(annee, mois, jour); }

// This month: a prize sold 25 for a value of 20, a pending mail prize worth 10 on its first
// day, an expense of 15. Last month: a kept prize worth 30 on its last day.
CConcList BaseResume() {
  CConcList base;
  base.AddLot(Lot(1, DateLot(2026, 6, 2) + 10 * 3600, LOT_VENDU, "20", "JOU", LOT_INTERNET, "a.fr", "25"), false);
  base.AddLot(Lot(2, DateLot(2026, 6, 1), LOT_EN_ATTENTE, "10", "JOU", LOT_COURRIER), false);
  base.AddLot(Lot(3, DateLot(2026, 6, 3), LOT_EN_ATTENTE, "-15", "FCO"), false);
  base.AddLot(Lot(4, DateLot(2026, 6, 1) - 1, LOT_CONSERVE, "30"), false);
  return base;
}

TEST(ResumeLotsDlg, OpensOnTheMonthThenFollowsPeriodAndType) {
  const CConcList base = BaseResume();
  CResumeLotsDlg dlg(nullptr, base, [] { return kMaintenant; });
  const int code = guitest::RunModal(dlg, [&] {
    EXPECT_EQ(guitest::Find<wxChoice>(&dlg, IDC_STATS_PERIODE)->GetStringSelection(), "sur le mois en cours");
    EXPECT_EQ(guitest::Find<wxChoice>(&dlg, IDC_STATS_PERIODE)->GetCount(), 14u);
    EXPECT_EQ(Texte(&dlg, IDC_STATS_NOMBRES1), "2\n1\n1");
    EXPECT_EQ(Texte(&dlg, IDC_STATS_POURCENTS1), "\n(50 %)\n(50 %)");
    EXPECT_EQ(Texte(&dlg, IDC_STATS_NOMBRES2), "1\n0\n0\n0\n1\n0");
    EXPECT_EQ(Texte(&dlg, IDC_STATS_POURCENTS2), "\n(0 %)\n(0 %)\n(0 %)\n(100 %)\n(0 %)");
    // Balance: -15 spent, 25 from the sale, nothing unsold, 10 pending.
    EXPECT_EQ(Texte(&dlg, IDC_STATS_MONTANTS), "20\n-15\n25\n0\n10");
    // The count leaves the expense out and takes in the archive: the window says so.
    EXPECT_EQ(Texte(&dlg, IDC_STATS_PORTEE), "Lots de la base et de l'archive, hors d\xE9penses.");

    Choisir(&dlg, IDC_STATS_PERIODE, 0);  // every date: the kept prize of May too
    EXPECT_EQ(Texte(&dlg, IDC_STATS_NOMBRES1), "3\n2\n1");
    EXPECT_EQ(Texte(&dlg, IDC_STATS_MONTANTS), "50\n-15\n25\n30\n10");

    Choisir(&dlg, IDC_STATS_TYPE, 2);  // mail only: the pending prize alone
    EXPECT_EQ(Texte(&dlg, IDC_STATS_NOMBRES1), "1\n0\n1");
    EXPECT_EQ(Texte(&dlg, IDC_STATS_NOMBRES2), "aucun");
    EXPECT_EQ(Texte(&dlg, IDC_STATS_POURCENTS2), "");
    EXPECT_EQ(Texte(&dlg, IDC_STATS_MONTANTS), "10\n0\n0\n0\n10");

    Choisir(&dlg, IDC_STATS_PERIODE, 4);  // May 2026: no mail prize
    EXPECT_EQ(Texte(&dlg, IDC_STATS_NOMBRES1), "aucun");
    EXPECT_EQ(Texte(&dlg, IDC_STATS_POURCENTS1), "");
    Cliquer(guitest::Find<wxButton>(&dlg, wxID_OK));
  });
  EXPECT_EQ(code, wxID_OK);
}

// A prize entered in Paris at 00:30 on 1 February 2027 shows 2027.02.01 in every zone, and
// the summary counts it in février there too: in Pago Pago and in Martinique, where it was
// still 31 January, "sur le mois en cours" counts it and "janvier 2027" does not.
TEST(ResumeLotsDlg, APrizeCountsInTheMonthItShowsInEveryZone) {
  int64_t saisi = 0;
  {
    testsupport::FuseauHoraire paris("Europe/Paris");
    saisi = rivax::MomentAffiche(rivax::HeureLocale(2027, 2, 1, 0, 30));  // as the prize manager dates it
  }
  CConcList base;
  base.AddLot(Lot(1, saisi, LOT_RECU, "10"), false);
  for (const char* zone : {"Pacific/Pago_Pago", "America/Martinique"}) {
    testsupport::FuseauHoraire fuseau(zone);
    SCOPED_TRACE(zone);
    const int64_t maintenant = rivax::HeureLocale(2027, 2, 10, 12);
    CResumeLotsDlg dlg(nullptr, base, [&] { return maintenant; });
    const int code = guitest::RunModal(dlg, [&] {
      EXPECT_EQ(guitest::Find<wxChoice>(&dlg, IDC_STATS_PERIODE)->GetStringSelection(), "sur le mois en cours");
      EXPECT_EQ(Texte(&dlg, IDC_STATS_NOMBRES1), "1\n1\n0");
      Choisir(&dlg, IDC_STATS_PERIODE, 4);
      EXPECT_EQ(guitest::Find<wxChoice>(&dlg, IDC_STATS_PERIODE)->GetStringSelection(), "janvier 2027");
      EXPECT_EQ(Texte(&dlg, IDC_STATS_NOMBRES1), "aucun");
      Cliquer(guitest::Find<wxButton>(&dlg, wxID_OK));
    });
    EXPECT_EQ(code, wxID_OK);
  }
}

// "Copier" copies and leaves the window open; Escape closes it, the clipboard as it was.
TEST(ResumeLotsDlg, CopierCopiesTheFiguresAndLeavesTheWindowOpenEscapeCloses) {
  const CConcList base = BaseResume();
  CResumeLotsDlg dlg(nullptr, base, [] { return kMaintenant; });
  const std::string attendu =
      "p\xE9riode : \tsur le mois en cours\r\nconcours : \tInternet, courrier et t\xE9l\xE9phone\r\n\r\n\r\n"
      "nombre de lots gagn\xE9s : \t2\r\n"
      "  -> nombre de lots re\xE7us : \t1 (50 %)\r\n  -> nombre de lots en attente : \t1 (50 %)\r\n"
      "\r\nnombre de lots re\xE7us : \t1\r\n  -> nombre de lots \xE0 traiter : \t0 (0 %)\r\n"
      "  -> nombre de lots conserv\xE9s : \t0 (0 %)\r\n  -> nombre de lots offerts : \t0 (0 %)\r\n"
      "  -> nombre de lots vendus : \t1 (100 %)\r\n  -> nombre de lots perdus : \t0 (0 %)\r\n"
      "\r\nbilan gains/d\xE9penses : \t20 euros\r\n  -> d\xE9penses engag\xE9" "es : \t-15 euros\r\n"
      "  -> valeur des lots non vendus : \t0 euros\r\n  -> valeur des lots vendus : \t25 euros\r\n"
      "  -> valeur des lots en attente : \t10 euros\r\n";
  const int code = guitest::RunModal(dlg, [&] {
    ViderPressePapiers();
    Cliquer(guitest::Find<wxButton>(&dlg, IDC_STATS_COPIER));
    EXPECT_EQ(PressePapiers(), attendu);
    EXPECT_TRUE(dlg.IsShown());
    ViderPressePapiers();
    Touche(WXK_ESCAPE);
    EXPECT_TRUE(guitest::WaitFor([&] { return !dlg.IsModal(); }));
    EXPECT_EQ(PressePapiers(), "vide");
  });
  EXPECT_EQ(code, wxID_OK);
}

// Three sites this year, an expense on one of them, one prize of last year.
CConcList BaseSites() {
  CConcList base;
  int32_t id = 1;
  auto ajouter = [&](const char* site, const char* valeur, int mois, const char* categorie = "JOU") {
    base.AddLot(Lot(id++, rivax::HeureLocale(mois > 12 ? 2025 : 2026, mois > 12 ? 12 : mois, 10), LOT_RECU, valeur,
                    categorie, LOT_INTERNET, site),
                false);
  };
  ajouter("b.fr", "10", 2);
  ajouter("b.fr", "5", 3);
  ajouter("b.fr", "-40", 3, "FDV");
  ajouter("A.fr", "100", 4);
  ajouter("c.fr", "1", 1);
  ajouter("c.fr", "1", 5);
  ajouter("c.fr", "1", 6);
  ajouter("d.fr", "7", 13);  // December 2025
  return base;
}

struct ResumeSites : ::testing::Test {
  void SetUp() override {
    CResumeSitesLotsDlg::s_colonneTri = 1;
    CResumeSitesLotsDlg::s_sensTri = 1;
  }
  static std::vector<std::string> Sites(wxListCtrl* liste) {
    std::vector<std::string> s;
    for (long i = 0; i < liste->GetItemCount(); ++i)
      s.push_back(FromWx(liste->GetItemText(i, 0) + "/" + liste->GetItemText(i, 1) + "/" + liste->GetItemText(i, 2)));
    return s;
  }
  // A real click on a column's header; successive clicks land 30 pixels apart so that two
  // on the same header are not taken for a double click.
  static void CliquerEntete(wxListCtrl* liste, int colonne) {
    static int decalage = -15;
    decalage = -decalage;
    int x = 0;
    for (int c = 0; c < colonne; ++c) x += liste->GetColumnWidth(c);
    const wxRect r = liste->GetScreenRect();
    wxUIActionSimulator sim;
    sim.MouseMove(r.x + x + liste->GetColumnWidth(colonne) / 2 + decalage, r.y + 8);
    guitest::Pump();
    sim.MouseClick();
    guitest::Pump();
  }
};

TEST_F(ResumeSites, OpensOnTheYearSortedByCountThenHeadersSort) {
  const CConcList base = BaseSites();
  CResumeSitesLotsDlg dlg(nullptr, base, [] { return kMaintenant; });
  using V = std::vector<std::string>;
  const int code = guitest::RunModal(dlg, [&] {
    auto* liste = guitest::Find<wxListCtrl>(&dlg, IDC_RESUME_SITES_LISTE);
    ASSERT_TRUE(liste);
    EXPECT_EQ(guitest::Find<wxChoice>(&dlg, IDC_STATS_PERIODE)->GetStringSelection(), ToWx("sur l'ann\xE9" "e en cours"));
    EXPECT_EQ(Sites(liste), (V{"c.fr/3/3", "b.fr/2/15", "A.fr/1/100"}));
    EXPECT_EQ(Texte(&dlg, IDC_RESUME_SITES_VALEURS), "3\n6\n118");
    struct Cas {
      int colonne;
      V attendu;
      const char* quoi;
    } cas[] = {
        {1, {"A.fr/1/100", "b.fr/2/15", "c.fr/3/3"}, "same header again: ascending count"},
        {2, {"A.fr/1/100", "b.fr/2/15", "c.fr/3/3"}, "amount: largest first"},
        {2, {"c.fr/3/3", "b.fr/2/15", "A.fr/1/100"}, "amount again: smallest first"},
        {0, {"A.fr/1/100", "b.fr/2/15", "c.fr/3/3"}, "site: A before b, case ignored"},
    };
    for (const Cas& c : cas) {
      CliquerEntete(liste, c.colonne);
      EXPECT_TRUE(guitest::WaitFor([&] { return Sites(liste) == c.attendu; })) << c.quoi;
    }
    Choisir(&dlg, IDC_STATS_PERIODE, 0);  // every date: d.fr of last year
    EXPECT_EQ(Sites(liste), (V{"A.fr/1/100", "b.fr/2/15", "c.fr/3/3", "d.fr/1/7"}));
    EXPECT_EQ(Texte(&dlg, IDC_RESUME_SITES_VALEURS), "4\n7\n125");
    Choisir(&dlg, IDC_STATS_TYPE, 3);  // telephone only: nothing
    EXPECT_EQ(liste->GetItemCount(), 0);
    EXPECT_EQ(Texte(&dlg, IDC_RESUME_SITES_VALEURS), "aucun");
    Cliquer(guitest::Find<wxButton>(&dlg, wxID_OK));
  });
  EXPECT_EQ(code, wxID_OK);

  // The order chosen lasts into the next opening.
  CResumeSitesLotsDlg encore(nullptr, base, [] { return kMaintenant; });
  guitest::RunModal(encore, [&] {
    EXPECT_EQ(Sites(guitest::Find<wxListCtrl>(&encore, IDC_RESUME_SITES_LISTE)),
              (V{"A.fr/1/100", "b.fr/2/15", "c.fr/3/3"}));
    Cliquer(guitest::Find<wxButton>(&encore, wxID_OK));
  });
}

// One site written three ways by its prizes (a blank after it, capitals): one row, named as
// its first prize writes it, and counted once among the sites.
TEST_F(ResumeSites, OneSiteWrittenSeveralWaysIsOneRow) {
  CConcList base;
  const int64_t mars = rivax::HeureLocale(2026, 3, 10);
  base.AddLot(Lot(1, mars, LOT_RECU, "10", "JOU", LOT_INTERNET, "Jeux.fr"), false);
  base.AddLot(Lot(2, mars, LOT_RECU, "5", "JOU", LOT_INTERNET, "Jeux.fr "), false);
  base.AddLot(Lot(3, mars, LOT_RECU, "2", "JOU", LOT_INTERNET, "JEUX.FR"), false);
  base.AddLot(Lot(4, mars, LOT_RECU, "1", "JOU", LOT_INTERNET, "autre.fr"), false);
  CResumeSitesLotsDlg dlg(nullptr, base, [] { return kMaintenant; });
  guitest::RunModal(dlg, [&] {
    EXPECT_EQ(Sites(guitest::Find<wxListCtrl>(&dlg, IDC_RESUME_SITES_LISTE)),
              (std::vector<std::string>{"Jeux.fr/3/17", "autre.fr/1/1"}));
    EXPECT_EQ(Texte(&dlg, IDC_RESUME_SITES_VALEURS), "2\n4\n18");
    Cliquer(guitest::Find<wxButton>(&dlg, wxID_OK));
  });
}

TEST_F(ResumeSites, CopierWritesTheRowsInTheOrderShown) {
  const CConcList base = BaseSites();
  CResumeSitesLotsDlg dlg(nullptr, base, [] { return kMaintenant; });
  guitest::RunModal(dlg, [&] {
    ViderPressePapiers();
    Cliquer(guitest::Find<wxButton>(&dlg, IDC_STATS_COPIER));
    EXPECT_EQ(PressePapiers(),
              "p\xE9riode : \tsur l'ann\xE9" "e en cours\r\nconcours : \tInternet, courrier et t\xE9l\xE9phone\r\n"
              "\r\n\r\nc.fr\t3\t3 euros\r\nb.fr\t2\t15 euros\r\nA.fr\t1\t100 euros\r\n"
              "\r\n\r\nNombre de sites diff\xE9rents : \t3\r\nNombre de lots sur la p\xE9riode : \t6\r\n"
              "Montant des lots sur la p\xE9riode : \t118 euros");
    EXPECT_TRUE(dlg.IsModal());
    Cliquer(guitest::Find<wxButton>(&dlg, wxID_OK));
  });
}

}  // namespace

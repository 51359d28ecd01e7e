// The contest statistics as a user meets them: the archive and the current base counted
// for the month at opening, a period change (a separator line is no period), prizes from the
// current base only and without the expenses, "Copier" and "Fermer"; and the main window's
// command opening the window.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>

#include "EchapPopups.h"
#include "GestionnaireFenetres.h"
#include "StatsDlgSupport.h"
#include "TouchesX11.h"
#include "database/SauvegardeBase.h"
#include "platform/Jours.h"
#include "support/TempDir.h"
#include "tools/FenetresStats.h"
#include "tools/ResumeConcoursDlg.h"
#include "ui/ModalHelper.h"

namespace {

using namespace statstest;

// 15 June 2026, 12:00 local.
const int64_t kMaintenant = rivax::HeureLocale(2026, 6, 15, 12);

CConcours Concours(int32_t ident, int64_t fin, int32_t flags, std::map<int32_t, int32_t> etats = {}) {
  CConcours c;
  c.m_source = 3;
  c.m_ident = ident;
  c.m_site = "s.fr";
  c.m_fin = fin;
  c.m_flags = flags;
  for (const auto& [id, etat] : etats) c.m_etatsLogins[id] = etat;
  return c;
}

struct ResumeConcours : ::testing::Test {
  testsupport::TempDir dossier;
  CConcList courante;

  void SetUp() override {
    for (int id = 1; id <= 2; ++id) {
      CDonneesLogin l;
      l.m_id = id;
      l.m_login = id == 1 ? "alice" : "bruno";
      courante.AddLogin(l);
    }
    courante.AddConcours(Concours(1, rivax::DebutJourUTC(2026, 6, 10), CONC_FAIT, {{1, 0}, {2, -1}}), false);
    courante.AddConcours(Concours(2, rivax::DebutJourUTC(2026, 6, 20), 0, {{1, 1}, {2, 0}}), false);
    courante.AddConcours(Concours(3, rivax::DebutJourUTC(2026, 6, 5), CONC_IGNORE), false);
    courante.AddLot(Lot(1, rivax::HeureLocale(2026, 6, 2), LOT_RECU, "5"), false);
    courante.AddLot(Lot(2, rivax::HeureLocale(2025, 3, 2), LOT_RECU, "5"), false);
    courante.AddLot(Lot(3, rivax::HeureLocale(2026, 6, 4), LOT_EN_ATTENTE, "-3", "FCO"), false);  // expense

    CConcList archive;
    archive.AddConcours(Concours(10, rivax::DebutJourUTC(2026, 6, 3), 0, {{1, 0}}), false);  // missed
    archive.AddConcours(Concours(11, rivax::DebutJourUTC(2025, 3, 10), CONC_FAIT), false);
    archive.AddLot(Lot(1, rivax::HeureLocale(2025, 3, 11), LOT_RECU, "9"), false);  // not counted
    ASSERT_TRUE(archive.Write(dossier.Programme() + "/", "ArcRivax.DB", SVG_TOUT));
  }
};

TEST_F(ResumeConcours, CountsArchiveAndBaseForThePeriodChosen) {
  CResumeConcoursDlg dlg(nullptr, courante, dossier.Programme() + "/", [] { return kMaintenant; });
  const int code = guitest::RunModal(dlg, [&] {
    EXPECT_EQ(guitest::Find<wxChoice>(&dlg, IDC_STATS_PERIODE)->GetStringSelection(), "sur le mois en cours");
    // Four contests end in June: three ended (one done, one ignored, one missed), one to do.
    EXPECT_EQ(Texte(&dlg, IDC_STATS_NOMBRES1), "4\n3\n1");
    EXPECT_EQ(Texte(&dlg, IDC_STATS_POURCENTS1), "\n(75 %)\n(25 %)");
    EXPECT_EQ(Texte(&dlg, IDC_STATS_NOMBRES2), "4\n1\n1\n1\n1");
    EXPECT_EQ(Texte(&dlg, IDC_STATS_POURCENTS2), "\n(25 %)\n(25 %)\n(25 %)\n(25 %)\n");
    // The prize of June, not the stamps bought that month.
    EXPECT_EQ(Texte(&dlg, IDC_STATS_MONTANTS), "\n4\n1\n4");
    EXPECT_EQ(Texte(&dlg, IDC_STATS_PORTEE), "Lots gagn\xE9s : ceux de la base courante, hors d\xE9penses.");

    struct Cas {
      int periode;
      const char* nombres1;
      const char* participation;
      const char* quoi;
    } cas[] = {
        {11, "1\n1\n0", "\n0\n1\n0", "year 2025: the archive's contest, the current base's prize only"},
        {3, "1\n1\n0", "\n0\n1\n0", "separator: the year 2025 stays chosen"},
        {0, "5\n4\n1", "\n4\n2\n2", "all dates"},
        {13, "aucun", "\n0\n0\n0", "year 2023: nothing ends then"},
    };
    for (const Cas& c : cas) {
      Choisir(&dlg, IDC_STATS_PERIODE, c.periode);
      EXPECT_EQ(Texte(&dlg, IDC_STATS_NOMBRES1), c.nombres1) << c.quoi;
      EXPECT_EQ(Texte(&dlg, IDC_STATS_MONTANTS), c.participation) << c.quoi;
    }
    EXPECT_EQ(Texte(&dlg, IDC_STATS_POURCENTS1), "");
    EXPECT_EQ(Texte(&dlg, IDC_STATS_NOMBRES2), "aucun");

    Choisir(&dlg, IDC_STATS_PERIODE, 0);
    Choisir(&dlg, IDC_STATS_PERIODE, 10);  // the second separator: all dates stay chosen
    EXPECT_EQ(guitest::Find<wxChoice>(&dlg, IDC_STATS_PERIODE)->GetSelection(), 0);
    ViderPressePapiers();
    Cliquer(guitest::Find<wxButton>(&dlg, IDC_STATS_COPIER));
    EXPECT_EQ(PressePapiers(),
              "p\xE9riode : \ttoutes dates confondues"
                  "\r\n\r\n\r\nnombre de concours r\xE9\x66\xE9renc\xE9s : \t5\r\n"
                  "nombre de concours termin\xE9s : \t4 (80 %)\r\nnombre de concours actifs : \t1 (20 %)\r\n"
                  "\r\nnombre de concours r\xE9\x66\xE9renc\xE9s : \t5\r\nnombre de concours manqu\xE9s : \t1 (20 %)\r\n"
                  "nombre de concours ignor\xE9s : \t1 (20 %)\r\nnombre de concours faits : \t2 (40 %)\r\n"
                  "nombre de concours \xE0 faire : \t1 (20 %)\r\n\r\nnombre de participations \xE0 \r\n"
                  "des concours (total de tous logins) : \t4\r\nnombre de lots gagn\xE9s : \t2\r\n"
                  "nombre moyen de participations / lot : \t2\r\n");
    EXPECT_TRUE(dlg.IsModal());
    Cliquer(guitest::Find<wxButton>(&dlg, wxID_OK));
  });
  EXPECT_EQ(code, wxID_OK);
}

TEST_F(ResumeConcours, WithoutArchiveTheCurrentBaseAlone) {
  CResumeConcoursDlg dlg(nullptr, courante, dossier.Programme() + "/absent/", [] { return kMaintenant; });
  guitest::RunModal(dlg, [&] {
    EXPECT_EQ(Texte(&dlg, IDC_STATS_NOMBRES1), "3\n2\n1");
    Cliquer(guitest::Find<wxButton>(&dlg, wxID_OK));
  });
}

// A damaged archive (cut halfway) is not reported: the window opens over the current base
// alone, as with no archive.
TEST_F(ResumeConcours, ACutArchiveCountsTheCurrentBaseAlone) {
  const std::string chemin = dossier.Path() + "/ArcRivax.DB";
  const std::string octets = testsupport::ReadFile(chemin);
  ASSERT_TRUE(testsupport::WriteFile(chemin, octets.substr(0, octets.size() / 2)));
  CResumeConcoursDlg dlg(nullptr, courante, dossier.Programme() + "/", [] { return kMaintenant; });
  guitest::RunModal(dlg, [&] {
    EXPECT_EQ(Texte(&dlg, IDC_STATS_NOMBRES1), "3\n2\n1");
    Cliquer(guitest::Find<wxButton>(&dlg, wxID_OK));
  });
}

// The separator lines of the period combo are no period, as a user meets them under a window
// manager with real keys: the arrow keys on the combo pass over them, and so do the arrow keys
// in its open list; what is counted and copied is the month chosen.
TEST_F(ResumeConcours, TheSeparatorLinesAreNeverThePeriodChosen) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  testsupport::PopupsX11 x;
  ASSERT_TRUE(x.Ok());
  CResumeConcoursDlg dlg(nullptr, courante, dossier.Programme() + "/", [] { return kMaintenant; });
  guitest::RunModal(dlg, [&] {
    auto* combo = guitest::Find<wxChoice>(&dlg, IDC_STATS_PERIODE);
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg.IsActive(); }));
    combo->SetFocus();
    ASSERT_TRUE(guitest::WaitFor([&] { return wxWindow::FindFocus() == combo; }));
    ASSERT_EQ(combo->GetSelection(), 2);  // "sur le mois en cours", the separator below it
    guitest::AppuyerX11(XK_Down);
    EXPECT_TRUE(guitest::WaitFor([&] { return combo->GetSelection() != 2; }));
    EXPECT_EQ(combo->GetSelection(), 4) << "Down chose " << combo->GetStringSelection();
    guitest::AppuyerX11(XK_Up);
    EXPECT_TRUE(guitest::WaitFor([&] { return combo->GetSelection() != 4; }));
    EXPECT_EQ(combo->GetSelection(), 2) << "Up chose " << combo->GetStringSelection();

    // The list opened by a click shows the entry chosen; Down then Enter in it.
    guitest::Cliquer(combo, {.pompe = guitest::Pompe::Aucune});
    ASSERT_TRUE(guitest::WaitFor([&] { return guitest::PopupsOuvertes(x) > 0; }));
    guitest::AppuyerX11(XK_Down);
    guitest::AppuyerX11(XK_Return);
    EXPECT_TRUE(guitest::WaitFor([&] { return guitest::PopupsOuvertes(x) == 0 && combo->GetSelection() != 2; }));
    EXPECT_EQ(combo->GetSelection(), 4) << "the list chose " << combo->GetStringSelection();

    ViderPressePapiers();
    Cliquer(guitest::Find<wxButton>(&dlg, IDC_STATS_COPIER));
    EXPECT_EQ(PressePapiers().substr(0, 20), "p\xE9riode : \tmai 2026\r");
    Cliquer(guitest::Find<wxButton>(&dlg, wxID_OK));
  });
}

}  // namespace

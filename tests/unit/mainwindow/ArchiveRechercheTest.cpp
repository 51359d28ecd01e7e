// The archive brought in for a search: read once, its contests marked and added without
// replacing those of the base, only the last year's for "done within a year"; a refill
// then keeps the archive contests that got a row and drops the others in one pass.
#include <gtest/gtest.h>

#include "ListeTestBase.h"
#include "database/ConcList.h"
#include "mainwindow/ControleurFiltre.h"
#include "mainwindow/FiltreConcours.h"
#include "platform/Jours.h"
#include "support/Dates.h"
#include "support/TempDir.h"

using namespace testliste;

namespace {

void EcrireArchive(const testsupport::TempDir& dossier, const std::vector<CConcours>& concours) {
  CConcList archive;
  for (const CConcours& c : concours) archive.AddConcours(c, false);
  ASSERT_TRUE(archive.Write(dossier.Path() + "/", kNomArchive, SVG_TOUT));
}

}  // namespace

TEST(ArchiveRecherche, ArchiveContestsJoinMarkedWithoutReplacingTheBase) {
  testsupport::TempDir dossier;
  const int64_t maintenant = Aujourdhui();
  CConcours vieux = Concours(1, "Vieux", -400);      // ended more than a year ago
  CConcours recent = Concours(2, "Recent", -30);
  CConcours doublon = Concours(3, "Archive", -30);   // also in the base
  EcrireArchive(dossier, {vieux, recent, doublon});

  CConcList base;
  CConcours enBase = Concours(3, "En base", 5);
  base.AddConcours(enBase, false);
  EXPECT_EQ(AjouterArchive(base, dossier.Path() + "/", false, maintenant), 3);
  EXPECT_EQ(base.GetNbConcours(), 3);
  EXPECT_EQ(base.GetNbConcoursActifs(), 1);
  EXPECT_TRUE(base.GetConcoursCle({16, 1}).m_bSupprime);
  EXPECT_EQ(base.GetConcoursCle({16, 3}).m_site, "En base");
  EXPECT_FALSE(base.GetConcoursCle({16, 3}).m_bSupprime);

  CConcList base1an;
  EXPECT_EQ(AjouterArchive(base1an, dossier.Path() + "/", true, maintenant), 3);
  EXPECT_FALSE(base1an.ExistsConcours({16, 1}));
  EXPECT_TRUE(base1an.ExistsConcours({16, 2}));

  CConcList sansArchive;
  EXPECT_EQ(AjouterArchive(sansArchive, dossier.Path() + "/absent/", false, maintenant), -1);
  EXPECT_EQ(sansArchive.GetNbConcours(), 0);
}

// "Within a year" counts the days the list shows against the user's today, in every zone:
// an end shown 365 days ago is in at any time of that day, one shown 366 days ago is out.
TEST(ArchiveRecherche, TheLastYearIsCountedInDaysShown) {
  for (const char* zone : {"Europe/Paris", "America/Martinique", "Pacific/Kiritimati"}) {
    testsupport::FuseauHoraire fuseau(zone);
    SCOPED_TRACE(zone);
    const rivax::Jour aujourdhui = rivax::JourLocal(Aujourdhui());
    auto finLe = [](int32_t ident, rivax::Jour jour, int64_t seconde) {
      CConcours c = Concours(ident, "Archive", 0);
      c.m_fin = rivax::DebutAffiche(jour) + seconde;
      return c;
    };
    testsupport::TempDir dossier;
    EcrireArchive(dossier, {finLe(1, aujourdhui - 365, 0), finLe(2, aujourdhui - 365, 86399),
                            finLe(3, aujourdhui - 366, 86399), finLe(4, aujourdhui, 0)});
    CConcList base;
    EXPECT_EQ(AjouterArchive(base, dossier.Path() + "/", true, Aujourdhui()), 4);
    EXPECT_TRUE(base.ExistsConcours({16, 1}));
    EXPECT_TRUE(base.ExistsConcours({16, 2}));
    EXPECT_FALSE(base.ExistsConcours({16, 3}));
    EXPECT_TRUE(base.ExistsConcours({16, 4}));
  }
}

TEST(ArchiveRecherche, ARefillKeepsTheArchiveRowsShownAndDropsTheOthers) {
  testsupport::TempDir dossier;
  EcrireArchive(dossier, {Concours(1, "Velo", -30), Concours(2, "Robot", -30), Concours(4, "Velo bis", -50)});
  ModeleDeTest t;
  t.base.AddConcours(Concours(3, "Velo en base", 4), false);
  ASSERT_EQ(AjouterArchive(t.base, dossier.Path() + "/", false, Aujourdhui()), 3);

  CFiltreConcours f;
  f.m_base = &t.base;
  f.m_maintenant = Aujourdhui();
  f.EntreesCombo({});
  f.m_nFiltre = f.PositionRecherche();
  f.m_texteRecherche = "velo";
  f.m_portee = RECH_ARCHIVES;
  t.modele.SetFiltre([&f](int32_t s, const CConcours& c, int64_t j) { return f.AfficherConcours(s, c, j); });
  const CResultatRemplissage r = t.modele.Remplir();
  EXPECT_EQ(r.nbLignes, 3);
  EXPECT_EQ(r.nbArchivesRetires, 1);
  EXPECT_FALSE(t.base.ExistsConcours({16, 2}));
  EXPECT_TRUE(t.base.ExistsConcours({16, 4}));
  // The whole-base scope leaves the archive contests out, and the next refill drops them.
  f.m_portee = RECH_BASE;
  EXPECT_EQ(t.modele.Remplir().nbLignes, 1);
  EXPECT_EQ(t.base.GetNbConcours(), 1);
}

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "database/ConcList.h"
#include "database/ConcoursPeriodiques.h"
#include "fakes/DemandesUtilisateurFake.h"
#include "support/Dates.h"

using testsupport::DemandesUtilisateurFake;

namespace {

constexpr int64_t J = 24 * 3600;  // a day shown lasts 24 hours
constexpr int64_t k10Mars2026 = 1773100800;  // 2026-03-10 00:00 UTC
// Noon of the user's 10 March, in the zone the test runs in: that day's instances are those
// of 10 March as the list shows it, whatever the zone.
const int64_t kMidi = testsupport::Local(2026, 3, 10, 12);
constexpr int64_t kDebutModele = k10Mars2026 - 9 * J + 8 * 3600 + 1800;  // 2026-03-01 08:30 UTC

CConcours Modele(int32_t ident, const std::string& parametres, int64_t debut = kDebutModele,
                 int64_t fin = kDebutModele + 365 * J) {
  CConcours t;
  t.m_source = 3;
  t.m_ident = ident;
  t.m_site = "JeuHebdo";
  t.m_url = "http://jeu.fr/semaine";
  t.m_urlLead = "http://lead";
  t.m_regl = "http://regl";
  t.m_principe = "principe";
  t.m_type = 2;
  t.m_support = 3;
  t.m_rating = 4;
  t.m_lots = "un voyage";
  t.m_reponses = "(1) oui";
  t.m_comm = "mon commentaire";
  t.m_flags = CONC_PERIODIQUE | CONC_QS | CONC_JOURNALIER;
  t.m_periodique = parametres;
  t.m_etatsLogins[1] = 0;
  t.m_debut = debut;
  t.m_fin = fin;
  return t;
}

TEST(ParametresPeriodique, ReadFieldByField) {
  struct Cas {
    const char* texte;
    int32_t duree, periode, confirmer;
    int64_t derniere;
  } cas[] = {
      {"7|7|1|0", 7, 7, 1, 0},
      {" 5| -3|+1|  1772353800", 5, -3, 1, 1772353800},
      {"7|7|1|4102444800", 7, 7, 1, 4102444800LL},  // beyond 32 bits
      {"7|7", 7, 7, 7, 7},                          // a missing separator reads from the start
      {"", 0, 0, 0, 0},
      {"abc|x|y|z", 0, 0, 0, 0},
      {"99999999999|1|0|99999999999999999999", INT32_MAX, 1, 0, INT64_MAX},
      {"7|7|10|123", 7, 7, 10, 123},  // a two-digit field 3 does not shift field 4
  };
  for (const auto& c : cas) {
    const auto p = ParametresPeriodique::Lire(c.texte);
    EXPECT_EQ(p.duree, c.duree) << c.texte;
    EXPECT_EQ(p.periode, c.periode) << c.texte;
    EXPECT_EQ(p.confirmer, c.confirmer) << c.texte;
    EXPECT_EQ(p.derniere, c.derniere) << c.texte;
  }
  ParametresPeriodique p{7, 14, 0, 4102444800LL};
  EXPECT_EQ(p.Ecrire(), "7|14|0|4102444800");
}

TEST(ConcoursPeriodiques, FirstInstanceAfterConfirmationThenNotDueTheSameDay) {
  CConcList base;
  base.AddConcours(Modele(4, "7|7|1|0", k10Mars2026), false);  // starts today at 0:00 UTC
  CConcours autre = Modele(9, "");
  autre.m_flags = 0;
  base.AddConcours(autre, false);
  DemandesUtilisateurFake d;
  d.reponsesQuestions = {true};
  EXPECT_EQ(CConcoursPeriodiques(base, d).InstancierConcoursPeriodiques(kMidi), 1);

  ASSERT_EQ(d.vus.size(), 1u);
  EXPECT_EQ(d.vus[0].texte,
            "Un nouveau concours peut \xEAtre cr\xE9\xE9 selon les param\xE8tres\ndu mod\xE8le de concours p\xE9riodique [4] "
            "organis\xE9 par :\n\nJeuHebdo\n\nConfirmez-vous la cr\xE9\x61tion de ce concours ?");
  ASSERT_TRUE(base.ExistsConcours({3, 10}));
  const CConcours n = base.GetConcoursCle({3, 10});
  EXPECT_EQ(n.m_debut, k10Mars2026);
  EXPECT_EQ(n.m_fin, k10Mars2026 + 6 * J);
  EXPECT_EQ(n.m_site, "JeuHebdo");
  EXPECT_EQ(n.m_url, "http://jeu.fr/semaine");
  EXPECT_EQ(n.m_type, 2);
  EXPECT_EQ(n.m_lots, "un voyage");
  EXPECT_EQ(n.m_reponses, "(1) oui");
  EXPECT_EQ(n.m_comm, "cr\xE9\xE9 \xE0 partir de [4]\r\n----\r\nmon commentaire");
  EXPECT_EQ(n.m_flags, CONC_QS | CONC_JOURNALIER | CONC_NOUVEAU);
  EXPECT_TRUE(n.m_urlLead.empty() && n.m_regl.empty() && n.m_principe.empty() && n.m_periodique.empty());
  EXPECT_TRUE(n.m_etatsLogins.empty());
  EXPECT_EQ(n.m_support, 3);
  EXPECT_FALSE(n.m_bSupprime);
  EXPECT_EQ(base.GetConcoursCle({3, 4}).m_periodique, "7|7|1|" + std::to_string(k10Mars2026));
  EXPECT_EQ(d.appels, (std::vector<std::string>{"AjouterConcours 3/10", "MajCompteurs",
                                                "SelectionnerConcours " + std::to_string(CleListe(3, 10)),
                                                "SetConsultation 0"}));

  DemandesUtilisateurFake d2;
  EXPECT_EQ(CConcoursPeriodiques(base, d2).InstancierConcoursPeriodiques(kMidi + 3600), 0);
  EXPECT_TRUE(d2.vus.empty());
}

TEST(ConcoursPeriodiques, NoLeavesTheTemplateForTheNextStart) {
  CConcList base;
  base.AddConcours(Modele(4, "7|7|1|0"), false);
  DemandesUtilisateurFake d;
  d.reponsesQuestions = {false};
  EXPECT_EQ(CConcoursPeriodiques(base, d).InstancierConcoursPeriodiques(kMidi), 0);
  EXPECT_EQ(base.GetNbConcours(), 1);
  EXPECT_EQ(base.GetConcoursCle({3, 4}).m_periodique, "7|7|1|0");
  d.reponsesQuestions = {false};
  EXPECT_EQ(CConcoursPeriodiques(base, d).InstancierConcoursPeriodiques(kMidi), 0);
  EXPECT_EQ(d.vus.size(), 2u);
}

TEST(ConcoursPeriodiques, OnlyTemplatesInForce) {
  struct Cas {
    const char* quoi;
    int64_t debut, fin;
    bool fait;
  } cas[] = {
      {"ended yesterday", kDebutModele, k10Mars2026 - J, false},
      {"ends today at midnight", kDebutModele, k10Mars2026, true},
      {"starts tomorrow", k10Mars2026 + J, k10Mars2026 + 30 * J, false},
      {"starts today, at 01:00 UTC", k10Mars2026 + 3600, k10Mars2026 + 30 * J, true},
      {"starts today, as a typed start is stored (00:00:01 UTC)", k10Mars2026 + 1, k10Mars2026 + 30 * J, true},
      {"starts at today's UTC midnight", k10Mars2026, k10Mars2026 + 30 * J, true},
      {"ends today at 23:59:59 UTC", kDebutModele, k10Mars2026 + J - 1, true},
  };
  for (const auto& c : cas) {
    CConcList base;
    base.AddConcours(Modele(4, "7|7|0|0", c.debut, c.fin), false);
    DemandesUtilisateurFake d;
    EXPECT_EQ(CConcoursPeriodiques(base, d).InstancierConcoursPeriodiques(kMidi), c.fait ? 1 : 0) << c.quoi;
    EXPECT_TRUE(d.vus.empty()) << "no question with confirmation off";
  }
}

TEST(ConcoursPeriodiques, MissedPeriodsComeOnePerStartAndLengthOneEndsTheSameDay) {
  CConcList base;
  // Started 28 days ago, last instance 21 days ago: the starts of 14, 7 and 0 days ago are missed.
  const int64_t debut = k10Mars2026 - 28 * J - 3 * 3600;
  const int64_t derniere = debut + 7 * J;
  base.AddConcours(Modele(4, "1|7|0|" + std::to_string(derniere), debut), false);
  DemandesUtilisateurFake d;
  CConcoursPeriodiques ops(base, d);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(ops.InstancierConcoursPeriodiques(kMidi + i * 60), 1) << i;
  EXPECT_EQ(ops.InstancierConcoursPeriodiques(kMidi), 0) << "caught up";
  EXPECT_EQ(base.GetNbConcours(), 4);
  for (int i = 1; i <= 3; ++i) {
    const CConcours n = base.GetConcoursCle({3, 4 + i});
    EXPECT_EQ(n.m_debut, derniere + i * 7 * J);
    EXPECT_EQ(n.m_fin, n.m_debut);
  }
}

TEST(ConcoursPeriodiques, SeveralDueTemplatesInIndexOrderLastOneSelected) {
  CConcList base;
  base.AddConcours(Modele(20, "3|7|0|0"), false);
  base.AddConcours(Modele(5, "3|7|0|0"), false);
  DemandesUtilisateurFake d;
  EXPECT_EQ(CConcoursPeriodiques(base, d).InstancierConcoursPeriodiques(kMidi), 2);
  EXPECT_EQ(base.GetConcoursCle({3, 21}).m_comm.substr(0, 23), "cr\xE9\xE9 \xE0 partir de [20]\r\n");
  EXPECT_EQ(base.GetConcoursCle({3, 22}).m_comm.substr(0, 22), "cr\xE9\xE9 \xE0 partir de [5]\r\n");
  ASSERT_GE(d.appels.size(), 2u);
  EXPECT_EQ(d.appels[d.appels.size() - 2], "SelectionnerConcours " + std::to_string(CleListe(3, 22)));
}

// The day of the templates is the user's today, taken as the list shows days: a template
// due from 11 March makes its instance on the user's 11 March, not on the UTC 11 March
// (Kiritimati's morning of the 11th is still the 10th in UTC; Pago Pago's afternoon of the
// 10th is already the 11th).
TEST(ConcoursPeriodiques, DueOnTheUsersDayInEveryZone) {
  struct Cas {
    const char* zone;
    int jour, heure;  // the user's March 2026
    bool fait;
  } const cas[] = {
      {"Europe/Paris", 11, 0, true},       {"Europe/Paris", 10, 23, false},
      {"Pacific/Kiritimati", 11, 9, true}, {"Pacific/Kiritimati", 10, 20, false},
      {"Pacific/Pago_Pago", 10, 14, false}, {"Pacific/Pago_Pago", 11, 1, true},
      {"America/Martinique", 10, 22, false}, {"America/Martinique", 11, 0, true},
  };
  for (const Cas& c : cas) {
    testsupport::FuseauHoraire fuseau(c.zone);
    CConcList base;
    // The last one dated 1 March (08:30 UTC), every 10 days: the next one is due on 11 March,
    // whatever the time of day of the last.
    base.AddConcours(Modele(4, "7|10|0|" + std::to_string(kDebutModele)), false);
    DemandesUtilisateurFake d;
    EXPECT_EQ(CConcoursPeriodiques(base, d).InstancierConcoursPeriodiques(testsupport::Local(2026, 3, c.jour, c.heure, 30)),
              c.fait ? 1 : 0)
        << c.zone << " " << c.jour << " " << c.heure << "h";
  }
}

// A template's start and end typed in the detail panel are stored at 00:00:01 UTC of their
// days. Started several times a day, every day, the program makes the first instance on the
// start day itself, at its first start of that day, then one every period, each dated on
// its day of the schedule: in zones on both sides of UTC and over the nights the clocks
// change (Paris: 28 March and 31 October 2027).
TEST(ConcoursPeriodiques, TypedStartDayThenEveryPeriodInEveryZone) {
  using rivax::Jour;
  auto tape = [](Jour j) { return rivax::DebutAffiche(j) + 1; };  // a day typed in the panel
  struct Cas {
    const char* quoi;
    Jour debut, fin;
    int periode;
    std::vector<Jour> attendus;  // the days instances are made on, each dated on its day
  } const cas[] = {
      {"weekly from 31 January", Jour::Date(2027, 1, 31), Jour::Date(2027, 2, 20), 7,
       {Jour::Date(2027, 1, 31), Jour::Date(2027, 2, 7), Jour::Date(2027, 2, 14)}},
      {"daily over spring's change", Jour::Date(2027, 3, 27), Jour::Date(2027, 3, 29), 1,
       {Jour::Date(2027, 3, 27), Jour::Date(2027, 3, 28), Jour::Date(2027, 3, 29)}},
      {"every other day over autumn's change", Jour::Date(2027, 10, 30), Jour::Date(2027, 11, 3), 2,
       {Jour::Date(2027, 10, 30), Jour::Date(2027, 11, 1), Jour::Date(2027, 11, 3)}},
  };
  // Local hours of the starts of each day: after midnight, in the night of a change, at
  // noon and late in the evening.
  const std::pair<int, int> heures[] = {{0, 30}, {3, 30}, {12, 0}, {23, 30}};
  for (const char* zone : {"Europe/Paris", "America/Martinique", "Pacific/Pago_Pago", "Pacific/Kiritimati"}) {
    testsupport::FuseauHoraire fuseau(zone);
    for (const Cas& m : cas) {
      SCOPED_TRACE(std::string(zone) + ", " + m.quoi);
      CConcList base;
      base.AddConcours(Modele(4, "3|" + std::to_string(m.periode) + "|0|0", tape(m.debut), tape(m.fin)), false);
      DemandesUtilisateurFake d;
      CConcoursPeriodiques ops(base, d);
      std::vector<Jour> faits;
      for (Jour j = m.debut - 2; j <= m.fin + 2; j += 1) {
        for (const auto& [h, mn] : heures) {
          const int64_t maintenant = rivax::MomentLocal(j, h, mn);
          ASSERT_EQ(rivax::JourLocal(maintenant), j);
          const int32_t avant = base.GetNbConcours();
          const int32_t nb = ops.InstancierConcoursPeriodiques(maintenant);
          EXPECT_EQ(nb, base.GetNbConcours() - avant);
          if (base.GetNbConcours() == avant) continue;
          EXPECT_EQ(h, 0) << "made at the day's first start, not later: " << j.Texte();
          faits.push_back(j);
          const CConcours n = base.GetConcoursCle({3, base.GetIdentSuivant(3) - 1});
          EXPECT_EQ(rivax::JourAffiche(n.m_debut), j) << "the instance shows its own day";
          EXPECT_EQ(rivax::JourAffiche(n.m_fin), j + 2);
        }
      }
      std::vector<std::string> vus, attendus;
      for (Jour j : faits) vus.push_back(j.Texte());
      for (Jour j : m.attendus) attendus.push_back(j.Texte());
      EXPECT_EQ(vus, attendus);
    }
  }
}

}  // namespace

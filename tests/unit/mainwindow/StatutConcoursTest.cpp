// Display status of a contest.
#include <gtest/gtest.h>

#include "TempsTest.h"
#include "database/Concours.h"
#include "mainwindow/StatutConcours.h"

using testliste::Local;
using testliste::Utc;

namespace {

constexpr int kSansAjustement = 1000;

struct Cas {
  const char* quoi;
  int joursRestants;  // end day minus today, in calendar days
  int32_t flags;
  int32_t marques;
  int32_t logins;
  int32_t statut;
  // options changed from the defaults
  bool dernierJour = true;
  bool approxDernierJour = false;
  int joursVus = kSansAjustement;  // days left the filters are given, when moved
};

TEST(StatutConcours, TableDesStatuts) {
  const Cas cas[] = {
      {"nothing particular", 10, 0, 0, 2, 0},
      {"ends within the warning days", 3, 0, 0, 2, 1},
      {"just beyond the warning days", 4, 0, 0, 2, 0},
      {"last day, red warning", 0, 0, 0, 2, 2},
      {"last day without the red option", 0, 0, 0, 2, 1, false},
      {"ended yesterday", -1, 0, 0, 2, 3},
      {"done, in its last days, stays done", 1, CONC_FAIT, 0, 2, 4},
      {"ignored, still open", 5, CONC_IGNORE, 0, 2, 5},
      {"ignored and ended", -3, CONC_IGNORE, 0, 2, 6},
      {"done and ended", -1, CONC_FAIT, 0, 2, 6},
      {"ignored wins over done", 5, CONC_FAIT | CONC_IGNORE, 0, 2, 5},
      {"daily, not ending soon", 20, CONC_JOURNALIER, 0, 2, 7},
      {"daily ending soon", 2, CONC_JOURNALIER, 0, 2, 8},
      {"daily on its last day", 0, CONC_JOURNALIER, 0, 2, 9},
      {"daily, all identities marked", 20, CONC_JOURNALIER, 2, 2, 10},
      {"daily, all marked, even ending soon", 1, CONC_JOURNALIER, 2, 2, 10},
      {"daily, one of two marked", 20, CONC_JOURNALIER, 1, 2, 7},
      {"daily but ended", -1, CONC_JOURNALIER, 0, 2, 3},
      {"daily but done", 20, CONC_JOURNALIER | CONC_FAIT, 0, 2, 4},
      {"partly played", 20, 0, 1, 2, 14},
      {"partly played, ending soon, shows the warning", 2, 0, 1, 2, 1},
      {"new", 20, CONC_NOUVEAU, 0, 2, 16},
      {"new and partly played shows new", 20, CONC_NOUVEAU, 1, 2, 16},
      {"new and ended still shows new", -4, CONC_NOUVEAU, 0, 2, 16},
      {"done and new shows done", 20, CONC_NOUVEAU | CONC_FAIT, 0, 2, 4},
      {"periodic template before anything", -10, CONC_PERIODIQUE | CONC_FAIT, 0, 2, 15},
      {"approximate end, ended two days ago, counts as its last day", -2, CONC_DLP_APPROX, 0, 2, 2, true, false, 0},
      {"approximate end, ended four days ago, last day", -4, CONC_DLP_APPROX, 0, 2, 2, true, false, 0},
      {"approximate end, ended five days ago, ended", -5, CONC_DLP_APPROX, 0, 2, 3},
      {"approximate end always last day", 9, CONC_DLP_APPROX, 0, 2, 2, true, true, 0},
      {"approximate template keeps its status", -1, CONC_DLP_APPROX | CONC_PERIODIQUE, 0, 2, 15, true, false, 0},
      {"approximate end always last day, but ended", -6, CONC_DLP_APPROX, 0, 2, 3, true, true},
  };
  const rivax::Jour aujourdhui = rivax::Jour::Date(2026, 6, 10);
  for (const Cas& c : cas) {
    COptionsListe options;
    options.m_warningdernierjour = c.dernierJour;
    options.m_DLPdernierjour = c.approxDernierJour;
    const rivax::Jour jourFin = aujourdhui + c.joursRestants;
    int64_t jours = 99;
    EXPECT_EQ(GetStatutConcours(aujourdhui, jourFin, c.flags, &jours, c.marques, c.logins, options), c.statut)
        << c.quoi;
    const int attendus = c.joursVus == kSansAjustement ? c.joursRestants : c.joursVus;
    EXPECT_EQ(jours, attendus) << c.quoi << ": the days left are those the status was computed with";
    EXPECT_EQ(JoursRestants(aujourdhui, jourFin, c.flags, options), attendus) << c.quoi;
  }
}

// Around the changes of summer time a calendar day lasts 23 or 25 hours: the days left
// still count calendar days, from the user's day of now to the day the end shows as, so a
// contest is not shown ended or on its last day a day early or late.
TEST(StatutConcours, JoursAutourDesChangementsDHeure) {
  const COptionsListe options;
  struct {
    int64_t maintenant, fin;
    int64_t jours;
    int32_t statut;
  } cas[] = {
      {Local(2026, 3, 28, 23, 30), Utc(2026, 3, 29, 23, 59, 59), 1, 1},  // a 23-hour day ahead
      {Local(2026, 3, 30, 0, 30), Utc(2026, 3, 29, 0, 0, 1), -1, 3},     // ended the day before it
      {Local(2026, 10, 24, 23, 30), Utc(2026, 10, 25, 12), 1, 1},        // a 25-hour day ahead
      {Local(2026, 10, 26, 0, 0), Utc(2026, 10, 25, 23, 59, 59), -1, 3},
      {Local(2026, 10, 23, 12), Utc(2026, 10, 26, 22, 59, 59), 3, 1},   // three days, across the change
      {Local(2026, 3, 1), Utc(2026, 4, 1, 12), 31, 0},
  };
  for (const auto& c : cas) {
    int64_t jours = 0;
    EXPECT_EQ(GetStatutConcours(rivax::JourLocal(c.maintenant), rivax::JourAffiche(c.fin), 0, &jours, 0, 1, options),
              c.statut);
    EXPECT_EQ(jours, c.jours);
  }
}

TEST(StatutConcours, StatutsAFaire) {
  for (int s = 0; s <= 21; ++s) {
    const bool attendu = s == 0 || s == 1 || s == 2 || s == 7 || s == 8 || s == 9 || s == 14 || s == 16;
    EXPECT_EQ(EstStatutAFaire(s), attendu) << s;
  }
}

}  // namespace

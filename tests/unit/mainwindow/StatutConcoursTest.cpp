// Display status of a contest, and the calendar days the list works with.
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
  const int64_t aujourdhui = Local(2026, 6, 10);
  for (const Cas& c : cas) {
    COptionsListe options;
    options.m_warningdernierjour = c.dernierJour;
    options.m_DLPdernierjour = c.approxDernierJour;
    const int64_t jourFin = Local(2026, 6, 10 + c.joursRestants);
    int64_t jours = 99;
    EXPECT_EQ(GetStatutConcours(aujourdhui, jourFin, c.flags, &jours, c.marques, c.logins, options), c.statut)
        << c.quoi;
    const int attendus = c.joursVus == kSansAjustement ? c.joursRestants : c.joursVus;
    EXPECT_EQ(jours, attendus) << c.quoi << ": the days left are those the status was computed with";
    EXPECT_EQ(JoursRestants(aujourdhui, jourFin, c.flags, options), attendus) << c.quoi;
  }
}

// Around the changes of summer time a calendar day lasts 23 or 25 hours: the days left
// still count calendar days, so a contest is not shown ended or on its last day a day early.
TEST(StatutConcours, JoursAutourDesChangementsDHeure) {
  const COptionsListe options;
  struct {
    int64_t aujourdhui, fin;
    int64_t jours;
    int32_t statut;
  } cas[] = {
      {Local(2026, 3, 28), Local(2026, 3, 29), 1, 1},   // 23-hour day ahead: not yet the last day
      {Local(2026, 3, 30), Local(2026, 3, 29), -1, 3},  // ended the day before, over a 23-hour day
      {Local(2026, 10, 24), Local(2026, 10, 25), 1, 1},
      {Local(2026, 10, 26), Local(2026, 10, 25), -1, 3},
      {Local(2026, 3, 1), Local(2026, 4, 1), 31, 0},
  };
  for (const auto& c : cas) {
    int64_t jours = 0;
    EXPECT_EQ(GetStatutConcours(c.aujourdhui, c.fin, 0, &jours, 0, 1, options), c.statut);
    EXPECT_EQ(jours, c.jours);
  }
}

TEST(StatutConcours, StatutsAFaire) {
  for (int s = 0; s <= 21; ++s) {
    const bool attendu = s == 0 || s == 1 || s == 2 || s == 7 || s == 8 || s == 9 || s == 14 || s == 16;
    EXPECT_EQ(EstStatutAFaire(s), attendu) << s;
  }
}

TEST(CalendrierListe, DatesUTCEtMinuitsLocaux) {
  CCalendrierListe cal;
  // 23:30 UTC on 31 December is already 1 January in Paris; the list shows the UTC date.
  const int64_t t = Utc(2025, 12, 31, 23, 30);
  EXPECT_EQ(CCalendrierListe::TexteDateUTC(t), "2025.12.31");
  EXPECT_EQ(cal.JourLocalDeDateUTC(t), Local(2025, 12, 31));
  EXPECT_EQ(cal.JourLocalDeDateUTC(t), Local(2025, 12, 31)) << "from the cache";
  EXPECT_EQ(CCalendrierListe::MinuitLocal(t), Local(2026, 1, 1));
  EXPECT_EQ(CCalendrierListe::TexteDateUTC(0), "1970.01.01");
  EXPECT_EQ(CCalendrierListe::TexteDateUTC(-1), "1969.12.31");
  EXPECT_EQ(CCalendrierListe::TexteDateUTC(Utc(2024, 2, 29, 12)), "2024.02.29");
  EXPECT_EQ(CCalendrierListe::TexteDateUTC(Utc(2100, 3, 1)), "2100.03.01");
  EXPECT_EQ(cal.JourLocalDeDateUTC(Utc(2026, 3, 29, 1, 30)), Local(2026, 3, 29));
}

// Days far from the first one asked, before and after, and a day asked twice with
// others between: each gives its own local midnight, summer or winter time.
TEST(CalendrierListe, JoursLointainsEtRedemandes) {
  CCalendrierListe cal;
  const struct {
    int a, m, j;
  } jours[] = {{2026, 6, 10}, {1990, 1, 15}, {2070, 7, 1}, {2026, 10, 25}, {2037, 12, 31},
               {2015, 3, 29}, {1970, 1, 2},  {2026, 6, 10}, {2070, 7, 1}};
  for (const auto& d : jours)
    EXPECT_EQ(cal.JourLocalDeDateUTC(Utc(d.a, d.m, d.j, 12)), Local(d.a, d.m, d.j)) << d.a << "-" << d.m << "-" << d.j;
}

}  // namespace

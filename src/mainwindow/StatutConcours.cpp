#include "mainwindow/StatutConcours.h"

#include <climits>
#include <cstdio>
#include <ctime>

#include "database/Concours.h"
#include "platform/Jours.h"

int64_t JoursRestants(int64_t aujourdhui, int64_t jourFin, int32_t flags, const COptionsListe& options) {
  // Both are local midnights: a day across a change of summer time lasts 23 or 25 hours,
  // so the count is rounded to whole days instead of truncated.
  const int64_t ecart = jourFin - aujourdhui;
  int64_t jours = (ecart >= 0 ? ecart + 43200 : ecart - 43200) / 86400;
  if (flags & CONC_DLP_APPROX) {
    if (-options.m_secuDLPapprox < jours && jours <= 0) jours = 0;
    if (jours >= 0 && options.m_DLPdernierjour) jours = 0;
  }
  return jours;
}

int32_t GetStatutConcours(int64_t aujourdhui, int64_t jourFin, int32_t flags, int64_t* nbJours,
                          int32_t nbMarques, int32_t nbLogins, const COptionsListe& options) {
  const int64_t jours = JoursRestants(aujourdhui, jourFin, flags, options);
  if (nbJours) *nbJours = jours;
  if (flags & CONC_PERIODIQUE) return STATUT_PERIODIQUE;
  int32_t s = STATUT_A_FAIRE;
  if (flags & CONC_IGNORE)
    s = STATUT_IGNORE;
  else if (flags & CONC_FAIT)
    s = STATUT_FAIT;
  if (s == STATUT_A_FAIRE && (flags & CONC_NOUVEAU)) return STATUT_NOUVEAU;
  if (s == STATUT_A_FAIRE && nbMarques > 0) s = STATUT_EN_COURS;
  if (s != STATUT_FAIT && s != STATUT_IGNORE && jours <= options.m_offsetDLP)
    s = (jours == 0 && options.m_warningdernierjour) ? STATUT_DERNIER_JOUR : STATUT_BIENTOT_FINI;
  if (jours < 0) s = (s == STATUT_FAIT || s == STATUT_IGNORE) ? STATUT_TERMINE_FAIT : STATUT_TERMINE;
  if ((flags & CONC_JOURNALIER) && s != STATUT_TERMINE && s != STATUT_FAIT && s != STATUT_IGNORE &&
      s != STATUT_TERMINE_FAIT) {
    if (s == STATUT_DERNIER_JOUR)
      s = STATUT_JOURNALIER_DERNIER;
    else if (s == STATUT_BIENTOT_FINI)
      s = STATUT_JOURNALIER_BIENTOT;
    else
      s = STATUT_JOURNALIER;
    if (nbMarques == nbLogins) s = STATUT_JOURNALIER_FAIT;
  }
  return s;
}

bool EstStatutAFaire(int32_t statut) {
  switch (statut) {
    case 0: case 1: case 2: case 7: case 8: case 9: case 14: case 16:
      return true;
    default:
      return false;
  }
}

int64_t CCalendrierListe::MinuitLocal(int64_t t) { return rivax::MinuitLocal(t); }

int64_t CCalendrierListe::JourUTC(int64_t t) {
  int64_t j = t / 86400;
  if (t % 86400 < 0) --j;
  return j;
}

namespace {
constexpr int64_t kInconnu = INT64_MIN;  // no local midnight is that far back
}  // namespace

int64_t CCalendrierListe::JourLocalDeDateUTC(int64_t t) {
  const int64_t jour = JourUTC(t);
  if (m_table.empty()) {
    m_premierJour = jour - kJoursTable / 2;
    m_table.assign(static_cast<size_t>(kJoursTable), kInconnu);
  }
  const int64_t k = jour - m_premierJour;
  if (k >= 0 && k < kJoursTable) {
    int64_t& minuit = m_table[static_cast<size_t>(k)];
    if (minuit == kInconnu) minuit = rivax::JourFinLocal(jour * 86400);
    return minuit;
  }
  const auto it = m_cache.find(jour);
  if (it != m_cache.end()) return it->second;
  const int64_t minuit = rivax::JourFinLocal(jour * 86400);
  m_cache.emplace(jour, minuit);
  return minuit;
}

namespace {

// Year, month and day of a count of days since 1970-01-01 (proleptic Gregorian), without
// the C library: the list formats many dates per fill.
void DateCivile(int64_t jours, int64_t& a, int& m, int& j) {
  jours += 719468;
  const int64_t ere = (jours >= 0 ? jours : jours - 146096) / 146097;
  const int64_t dde = jours - ere * 146097;
  const int64_t ade = (dde - dde / 1460 + dde / 36524 - dde / 146096) / 365;
  const int64_t jda = dde - (365 * ade + ade / 4 - ade / 100);
  const int64_t mp = (5 * jda + 2) / 153;
  j = static_cast<int>(jda - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  a = ade + ere * 400 + (m <= 2 ? 1 : 0);
}

}  // namespace

std::string CCalendrierListe::TexteDateUTC(int64_t t) {
  int64_t a;
  int m, j;
  DateCivile(JourUTC(t), a, m, j);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%lld.%02d.%02d", static_cast<long long>(a), m, j);
  return buf;
}

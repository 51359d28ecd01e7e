/*
 * Turns a contest's dates, flags and marks into one status code. JoursRestants gives the day
 * count, then GetStatutConcours refines a first status step by step, so later tests override
 * earlier ones and their order matters.
 */
#include "mainwindow/StatutConcours.h"

#include "database/Concours.h"

int64_t JoursRestants(rivax::Jour aujourdhui, rivax::Jour jourFin, int32_t flags, const COptionsListe& options) {
  int64_t jours = jourFin - aujourdhui;
  if (flags & CONC_DLP_APPROX) {
    // With m_secuDLPapprox at 5, -4 becomes 0 but -5 stays -5, and the contest is over.
    if (-options.m_secuDLPapprox < jours && jours <= 0) jours = 0;
    if (jours >= 0 && options.m_DLPdernierjour) jours = 0;
  }
  return jours;
}

int32_t GetStatutConcours(rivax::Jour aujourdhui, rivax::Jour jourFin, int32_t flags, int64_t* nbJours,
                          int32_t nbMarques, int32_t nbLogins, const COptionsListe& options) {
  const int64_t jours = JoursRestants(aujourdhui, jourFin, flags, options);
  if (nbJours) *nbJours = jours;
  if (flags & CONC_PERIODIQUE) return STATUT_PERIODIQUE;
  int32_t s = STATUT_A_FAIRE;
  if (flags & CONC_IGNORE)
    s = STATUT_IGNORE;
  else if (flags & CONC_FAIT)
    s = STATUT_FAIT;
  // Returns before the date tests, so the end date does not alter this status.
  if (s == STATUT_A_FAIRE && (flags & CONC_NOUVEAU)) return STATUT_NOUVEAU;
  if (s == STATUT_A_FAIRE && nbMarques > 0) s = STATUT_EN_COURS;
  // With m_offsetDLP at 3, 3 days left gives STATUT_BIENTOT_FINI, and so does 0 unless
  // m_warningdernierjour is set.
  if (s != STATUT_FAIT && s != STATUT_IGNORE && jours <= options.m_offsetDLP)
    s = (jours == 0 && options.m_warningdernierjour) ? STATUT_DERNIER_JOUR : STATUT_BIENTOT_FINI;
  if (jours < 0) s = (s == STATUT_FAIT || s == STATUT_IGNORE) ? STATUT_TERMINE_FAIT : STATUT_TERMINE;
  if ((flags & CONC_JOURNALIER) && s != STATUT_TERMINE && s != STATUT_FAIT && s != STATUT_IGNORE &&
      s != STATUT_TERMINE_FAIT) {
    // Daily contests swap the status for its daily twin; STATUT_EN_COURS falls into plain
    // STATUT_JOURNALIER.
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

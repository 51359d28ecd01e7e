#pragma once
// Display status of a contest (the main icon of the contest list and the basis of the
// built-in display filters).
#include <cstdint>

#include "mainwindow/OptionsListe.h"
#include "platform/Jours.h"

// Status codes; also the image indexes of the list's status column.
enum StatutConcours : int32_t {
  STATUT_A_FAIRE = 0,
  STATUT_BIENTOT_FINI = 1,
  STATUT_DERNIER_JOUR = 2,
  STATUT_TERMINE = 3,
  STATUT_FAIT = 4,
  STATUT_IGNORE = 5,
  STATUT_TERMINE_FAIT = 6,  // ended, and done or ignored
  STATUT_JOURNALIER = 7,
  STATUT_JOURNALIER_BIENTOT = 8,
  STATUT_JOURNALIER_DERNIER = 9,
  STATUT_JOURNALIER_FAIT = 10,  // every identity of the base marked
  STATUT_EN_COURS = 14,         // partly played
  STATUT_PERIODIQUE = 15,       // periodic template
  STATUT_NOUVEAU = 16,
  STATUT_ARCHIVE = 20,  // brought in from the archive; set by the list, never computed
};

// Whole days from today to the end day (negative once ended), as every rule of the list
// reads them: the status, the display filters, the search scopes and the counters. An
// approximate end date counts as the last day during its days of grace (or always, with
// m_DLPdernierjour), so such a contest is never ended for one rule and open for another.
//  aujourdhui   today, the user's calendar day
//  jourFin      the day the end shows as (rivax::JourAffiche of the end)
int64_t JoursRestants(rivax::Jour aujourdhui, rivax::Jour jourFin, int32_t flags, const COptionsListe& options);

// The status of a contest.
//  nbJours      out: the days left of JoursRestants, the count the filters are given
//  nbMarques    identities already marked on the contest
//  nbLogins     identities of the current base
int32_t GetStatutConcours(rivax::Jour aujourdhui, rivax::Jour jourFin, int32_t flags, int64_t* nbJours,
                          int32_t nbMarques, int32_t nbLogins, const COptionsListe& options);

// The statuses of a contest still to play: 0, 1, 2, 7, 8, 9, 14 and 16.
bool EstStatutAFaire(int32_t statut);

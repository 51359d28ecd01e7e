#pragma once
// Synthetic contest bases for the benchmarks: contests with French texts, answers,
// prizes, identities with their states, site records, dated notes and a notepad,
// drawn from a fixed seed so that every run measures the same base.
#include <cstdint>
#include <string>

#include "database/ConcList.h"

namespace benchgen {

struct Options {
  int32_t nbConcours = 10000;
  int32_t nbLogins = 6;
  int32_t nbLots = -1;    // -1: one prize for 40 contests
  int32_t nbSites = -1;   // -1: one site record for 25 contests, at most 4,000
  // Distinct site names over the contests: 0 for the 24 usual names, else exactly this
  // many ("<usual name> <number>", taken in turn).
  int32_t nbSitesConcours = 0;
  // Distinct site names over the prizes: 0 for the 24 usual names, else drawn among this
  // many of the same "<usual name> <number>" names.
  int32_t nbSitesLots = 0;
  int32_t nbNotes = 300;
  uint32_t graine = 20261214;
  // Start of the first contest (UTC seconds); the others follow every ten minutes.
  int64_t debut = 1700000000;
  // Number of the first contest of each source; an archive beside a base takes others.
  int32_t premierIdent = 1;
};

CConcList GenererBase(const Options& options);

// Fills `dossier` (ending without '/') as the data folder of a user who knows the program:
// a generated base "Rivax.DB" and settings that keep it there, past the first start.
void EcrireDossierDonnees(const std::string& dossier, const Options& options);

}  // namespace benchgen

#pragma once
// Synthetic contest bases for the benchmarks: contests with French texts, answers,
// prizes, identities with their states, site records, dated notes and a notepad,
// drawn from a fixed seed so that every run measures the same base.
//
// The texts look like a listing's: a vocabulary of thousands of distinct words (common
// ones written here, rarer ones made of French syllables), each word drawn with a
// frequency that falls with its rank as in real text, and site names like those of shops,
// brands, magazines and radios. By default the contests run up to the day the base is
// made: its last ones are still open, as in a user's base, so the main window's list
// shows rows at start-up with the settings of a new user.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "database/ConcList.h"

namespace benchgen {

// Options::debut's default: see there.
inline constexpr int64_t kDebutRecent = std::numeric_limits<int64_t>::min();

struct Options {
  int32_t nbConcours = 10000;
  int32_t nbLogins = 6;
  int32_t nbLots = -1;    // -1: one prize for 40 contests
  int32_t nbSites = -1;   // -1: one site record for 25 contests, at most 4,000
  // Distinct site names over the contests: 0 for the 24 usual names, else exactly this
  // many (the 24 usual names first, then made-up ones), a few sites carrying many
  // contests and most of them a few, as in a listing.
  int32_t nbSitesConcours = 0;
  // Distinct site names over the prizes: 0 for the 24 usual names, else drawn among this
  // many of the same names.
  int32_t nbSitesLots = 0;
  int32_t nbNotes = 300;
  uint32_t graine = 20261214;
  // Start of the first contest (UTC seconds); the others follow every ten minutes.
  // kDebutRecent: the last contest starts at the UTC midnight before the base is made, so
  // that the base ends with open contests (the same base all day long).
  int64_t debut = kDebutRecent;
  // Number of the first contest of each source; an archive beside a base takes others.
  int32_t premierIdent = 1;
};

// The start of the first contest that `options` give (kDebutRecent resolved).
int64_t PremierDebut(const Options& options);

CConcList GenererBase(const Options& options);

// The first `nb` site names the generator gives contests (cp1252): the 24 usual names,
// then made-up names of shops, brands, magazines and radios, all distinct.
std::vector<std::string> NomsSites(size_t nb);

// Fills `dossier` (ending without '/') as the data folder of a user who knows the program:
// a generated base "Rivax.DB" and settings that keep it there, past the first start.
void EcrireDossierDonnees(const std::string& dossier, const Options& options);

}  // namespace benchgen

#pragma once
// The daily bulletin: contests ending soon, daily contests and today's dated note, as plain
// text and as styled runs for the formatted view. Texts are shown as typed in both views.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Jours.h"

class CConcList;

struct BulletinRun {
  std::string texte;  // cp1252; line breaks as "\n"
  bool gras = false;
  bool souligne = false;
  bool italique = false;
  bool operator==(const BulletinRun&) const = default;
};

struct BulletinOptions {
  bool dernierJour = false;   // contests ending soon
  bool journaliers = false;   // daily contests
  bool penseBete = false;     // today's dated note
  int32_t offsetDLP = 0;      // days ahead that count as ending soon
};

struct BulletinJour {
  std::string texte;              // plain text, CR LF line breaks
  std::vector<BulletinRun> runs;  // formatted view, consecutive runs of one style merged
};

// The day's name and date: "dimanche 12.11.1972 :".
std::string TitreJourBulletin(rivax::Jour jour);

BulletinJour ConstruireBulletin(const CConcList& base, const BulletinOptions& options, int64_t maintenant);

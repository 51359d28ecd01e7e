#pragma once
// Periodic contest templates: a contest flagged CONC_PERIODIQUE whose start and end dates
// bound the days on which instances are made, and whose parameter text
// "length|period|confirm|last start" says how they are made. At each start of the program
// the templates in force that are due make one instance each.
#include <cstdint>
#include <string>

#include "platform/Jours.h"

class CConcList;
class CDemandesUtilisateur;

// The four fields of a template's parameter text. Each field is read from the character
// after the first '|' found from the start of the previous field (from the start of the
// text when there is none), as a decimal integer with optional blanks and sign; no digit
// reads 0. The last start is read on 64 bits.
struct ParametresPeriodique {
  int32_t duree = 0;    // days an instance lasts: it ends (duree - 1) days after it starts
  int32_t periode = 0;  // days between the starts of two instances
  int32_t confirmer = 0;  // 1: ask before making an instance
  int64_t derniere = 0;   // start of the last instance, 0 when none

  static ParametresPeriodique Lire(const std::string& texte);
  // "%d|%d|%d|%lld" in field order.
  std::string Ecrire() const;
};

// The text of a new template.
inline constexpr const char* kParametresPeriodiqueDefaut = "7|7|1|0";

class CConcoursPeriodiques {
 public:
  CConcoursPeriodiques(CConcList& base, CDemandesUtilisateur& demandes) : m_base(base), m_demandes(demandes) {}

  // Makes, for every template in force and due, its next instance. `maintenant` is the
  // current time. Days are calendar days: the user's today against the days the list shows
  // for the template's start, end and last instance, whatever their time of day, so the
  // first instance comes on the template's start day and the next ones every `periode`
  // days after. Returns the number made.
  int32_t InstancierConcoursPeriodiques(int64_t maintenant);

  // True when the template whose own start is `debutModele` is due on the user's day
  // `aujourdhui`: no instance yet, or `periode` days or more since the day of the last one.
  static bool EstDu(const ParametresPeriodique& p, int64_t debutModele, rivax::Jour aujourdhui);

 private:
  CConcList& m_base;
  CDemandesUtilisateur& m_demandes;
};

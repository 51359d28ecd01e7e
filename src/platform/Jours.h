#pragma once
// Calendar days: the one place that says which day a moment is, and which moments a day
// holds. No other file divides by the length of a day or adds days as seconds.
//
// The program reads two kinds of day on purpose:
//  - the user's day: the local calendar date (today, a day picked in a calendar, an alarm's
//    day). It starts at the local midnight and lasts 23, 24 or 25 hours.
//  - the day shown: a stored date (a contest's start and end, a prize's date) is shown as
//    the UTC calendar date of its time, whatever the zone, so a base reads the same
//    everywhere. Such a day runs from 0:00:00 to 23:59:59 UTC.
// Both are `Jour` values, compared as dates: a contest ends today when the day shown of its
// end is the user's day of now.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace rivax {

// A calendar date, counted in days from 1970-01-01 (proleptic Gregorian calendar). Not a
// moment: the functions below say which moments of it they mean.
class Jour {
 public:
  constexpr Jour() = default;
  constexpr explicit Jour(int64_t numero) : m_numero(numero) {}

  // The date annee-mois-jour; a day or month out of its range rolls over into the next or
  // previous ones (32 January is 1 February, month 13 is January of the next year).
  static constexpr Jour Date(int annee, int mois, int jour) {
    const int64_t m0 = static_cast<int64_t>(mois) - 1;
    const int64_t a = annee + (m0 >= 0 ? m0 / 12 : -((11 - m0) / 12));
    const int64_t m = m0 - (a - annee) * 12 + 1;
    return Jour(NumeroDuPremier(a, static_cast<int>(m)) + (jour - 1));
  }
  // The same date read from outside, which must exist as given: false, and `j` untouched,
  // for a date the calendar lacks (31 February, month 13).
  static bool DateExacte(int annee, int mois, int jour, Jour& j);

  constexpr int64_t Numero() const { return m_numero; }
  int64_t Annee() const;
  int Mois() const;      // 1 to 12
  int JourDuMois() const;  // 1 to 31
  // 0 for Sunday to 6 for Saturday.
  int JourDeLaSemaine() const;
  // "2026.12.24", the separator given ("" for none: "20261224").
  std::string Texte(std::string_view separateur = ".") const;
  // "24.12.2026", the separator given.
  std::string TexteJourMoisAnnee(std::string_view separateur = ".") const;

  constexpr Jour operator+(int64_t n) const { return Jour(m_numero + n); }
  constexpr Jour operator-(int64_t n) const { return Jour(m_numero - n); }
  constexpr int64_t operator-(Jour autre) const { return m_numero - autre.m_numero; }
  Jour& operator+=(int64_t n) { m_numero += n; return *this; }
  friend constexpr auto operator<=>(Jour, Jour) = default;

 private:
  static constexpr int64_t NumeroDuPremier(int64_t annee, int mois) {
    // Days from 1970-01-01 to the first of the month (H. Hinnant's days_from_civil).
    const int64_t a = annee - (mois <= 2 ? 1 : 0);
    const int64_t ere = (a >= 0 ? a : a - 399) / 400;
    const int64_t ade = a - ere * 400;
    const int64_t jda = (153 * (mois + (mois > 2 ? -3 : 9)) + 2) / 5;
    const int64_t jde = ade * 365 + ade / 4 - ade / 100 + jda;
    return ere * 146097 + jde - 719468;
  }
  int64_t m_numero = 0;
};

// ---- the user's day ---------------------------------------------------------------

// The local calendar date of the moment `t` (seconds since 1970); `JourLocal(maintenant)`
// is today.
Jour JourLocal(int64_t t);
// The first moment of the local day: its midnight, or the moment the clocks jumped to where
// the zone skipped that midnight.
int64_t DebutJour(Jour j);
// The last second of the local day (the one before the next day's first moment).
int64_t FinJour(Jour j);
// The local time hh:mm:ss of the day (values beyond their range roll over, 25:00 is 01:00
// of the next day); a time the clocks skipped is read with the offset before the change
// (02:30 on the day summer time starts in Paris is 03:30), a time shown twice is its first
// showing, whatever was asked before. -1 where the system cannot represent it.
int64_t MomentLocal(Jour j, int heure, int minute, int seconde = 0);

// ---- the day shown ----------------------------------------------------------------

// The day a stored date shows as in the list: the UTC calendar date of its time.
Jour JourAffiche(int64_t t);
// The first and last second of the day shown (0:00:00 and 23:59:59 UTC).
constexpr int64_t DebutAffiche(Jour j) { return j.Numero() * 86400; }
constexpr int64_t FinAffiche(Jour j) { return DebutAffiche(j) + 86399; }
// `t` moved the least needed to show as the day `j`: unchanged where it already does.
int64_t DansLeJourAffiche(int64_t t, Jour j);
// A moment that shows as the user's day `n` days after today (today for 0): `maintenant`,
// n times 24 hours later, moved the least needed into that day.
int64_t MomentAffiche(int64_t maintenant, int64_t n = 0);
// The same UTC time `n` days shown after `t`; false, and `r` untouched, where the result
// leaves 64 bits.
bool DecalerJoursAffiches(int64_t t, int64_t n, int64_t& r);

// ---- dated notes ------------------------------------------------------------------

// A dated note is stored under a key that bases have always held: the UTC day, as seconds,
// of its day's first local moment. The key of the user's day `j`:
int64_t CleNote(Jour j);
// The calendar notes may use: the keys of 1 January of year 1 to 31 December 9999.
constexpr int64_t kPremiereCleNote = DebutAffiche(Jour::Date(1, 1, 1));
constexpr int64_t kDerniereCleNote = DebutAffiche(Jour::Date(9999, 12, 31));
// The key a stored moment rounds down to (its UTC day as seconds); a moment outside that
// calendar gives its nearest end.
int64_t CleNoteArrondie(int64_t t);
// True when `t` falls within that calendar.
constexpr bool CleNoteValide(int64_t t) { return t >= kPremiereCleNote && t <= FinAffiche(Jour(kDerniereCleNote / 86400)); }

// ---- local times given as a calendar date -----------------------------------------

// Local time of a calendar moment, read as MomentLocal reads it; days beyond a month's end
// roll over into the next month. -1 when the system cannot represent it.
int64_t HeureLocale(int annee, int mois, int jour, int heure = 0, int minute = 0, int seconde = 0);

// 0:00 UTC of a calendar date.
int64_t DebutJourUTC(int annee, int mois, int jour);

// Local midnight of the local calendar day of `t` (its first moment, see DebutJour).
int64_t MinuitLocal(int64_t t);

// ---- Paris's clock ----------------------------------------------------------------

// The moment nearest to `maintenant` at which Paris's clocks show hh:mm:ss (Central
// European time, with the European Union's summer time), whatever the user's zone.
int64_t InstantHeureDeParis(int heure, int minute, int seconde, int64_t maintenant);

}  // namespace rivax

#include "platform/Jours.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace rivax {
namespace {

constexpr int64_t kSecondesParJour = 86400;

// Floor division: the day of a moment before 1970 is the one before, not the one after.
constexpr int64_t JourDuTempsUTC(int64_t t) {
  return t / kSecondesParJour - ((t % kSecondesParJour) < 0 ? 1 : 0);
}

// Year, month and day of a day number (H. Hinnant's civil_from_days).
struct DateCivile {
  int64_t annee;
  int mois, jour;
};
constexpr DateCivile Civile(int64_t numero) {
  const int64_t z = numero + 719468;
  const int64_t ere = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dde = z - ere * 146097;
  const int64_t ade = (dde - dde / 1460 + dde / 36524 - dde / 146096) / 365;
  const int64_t jda = dde - (365 * ade + ade / 4 - ade / 100);
  const int64_t mp = (5 * jda + 2) / 153;
  const int jour = static_cast<int>(jda - (153 * mp + 2) / 5 + 1);
  const int mois = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {ade + ere * 400 + (mois <= 2 ? 1 : 0), mois, jour};
}

// A calendar moment for mktime, daylight saving left to the system.
std::tm Moment(int64_t annee, int mois, int jour, int heure, int minute, int seconde) {
  std::tm tm{};
  tm.tm_year = static_cast<int>(annee - 1900);
  tm.tm_mon = mois - 1;
  tm.tm_mday = jour;
  tm.tm_hour = heure;
  tm.tm_min = minute;
  tm.tm_sec = seconde;
  tm.tm_isdst = -1;
  return tm;
}

// The local clock's offset from UTC at `t`, in seconds; false where the system cannot say.
bool DecalageLocal(int64_t t, int64_t& decalage) {
  const time_t tt = static_cast<time_t>(t);
  std::tm tm{};
  if (!localtime_r(&tt, &tm)) return false;
  decalage = tm.tm_gmtoff;
  return true;
}

// The years a struct tm holds, with a year to spare for the offsets of every zone.
constexpr int64_t kAnneeMin = int64_t{INT_MIN} + 1901, kAnneeMax = int64_t{INT_MAX} + 1899;

bool AnneeRepresentable(int64_t annee) { return annee >= kAnneeMin && annee <= kAnneeMax; }

// The first local moment of a day. mktime gives the midnight, but with no TZ in the
// environment the C library looks at the zone file again on every call, which a pass over
// a large base pays 100,000 times; so the midnight is found from the day's noon offset
// through localtime_r, and the slow path decides only where that guess is wrong (a change
// of offset between midnight and noon, or a day that has no midnight).
int64_t Debut(Jour j) {
  const DateCivile d = Civile(j.Numero());
  if (!AnneeRepresentable(d.annee)) return -1;
  const time_t tMidi = static_cast<time_t>(DebutAffiche(j) + 12 * 3600);
  std::tm local{};
  if (localtime_r(&tMidi, &local)) {
    const time_t essai = tMidi - 12 * 3600 - local.tm_gmtoff;
    const time_t veille = essai - 1;
    std::tm verif{}, avant{};
    // The guess is 00:00 of that date, and the second before it is still the day before
    // (not a midnight that comes twice when the clocks go back at 01:00).
    if (localtime_r(&essai, &verif) && verif.tm_year + int64_t{1900} == d.annee && verif.tm_mon + 1 == d.mois &&
        verif.tm_mday == d.jour && verif.tm_hour == 0 && verif.tm_min == 0 && verif.tm_sec == 0 &&
        localtime_r(&veille, &avant) && avant.tm_mday != verif.tm_mday)
      return static_cast<int64_t>(essai);
  }
  // mktime's midnight, where it is one: a moment of that date whose second before is
  // on an earlier date.
  auto AvantLeJour = [&](int64_t t) {
    const time_t tt = static_cast<time_t>(t);
    std::tm tm{};
    if (!localtime_r(&tt, &tm)) return false;
    return Jour::Date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) < j;
  };
  std::tm minuit = Moment(d.annee, d.mois, d.jour, 0, 0, 0);
  const time_t selonMktime = std::mktime(&minuit);
  if (selonMktime != static_cast<time_t>(-1) && minuit.tm_year + int64_t{1900} == d.annee &&
      minuit.tm_mon + 1 == d.mois && minuit.tm_mday == d.jour && AvantLeJour(selonMktime - 1))
    return static_cast<int64_t>(selonMktime);
  // Else the zone skipped that midnight and mktime gave a moment of the day before: the
  // day's first moment lies within 17 hours of 0:00 UTC of the date (no zone was ever 16
  // hours from UTC), the first second whose local date is the day.
  int64_t bas = DebutAffiche(j) - 17 * 3600, haut = DebutAffiche(j) + 17 * 3600;
  if (!AvantLeJour(bas)) return selonMktime;
  while (haut - bas > 1) {
    const int64_t milieu = bas + (haut - bas) / 2;
    (AvantLeJour(milieu) ? bas : haut) = milieu;
  }
  return haut;
}

// The offset of Paris's clocks from UTC at `t`: Central European time, one hour, and two
// from the last Sunday of March to the last Sunday of October, both changes at 01:00 UTC
// (the European Union's rule since 1996).
int64_t DecalageParis(int64_t t) {
  const int64_t annee = Civile(JourDuTempsUTC(t)).annee;
  auto DernierDimanche = [&](int mois) {
    const Jour fin = Jour::Date(static_cast<int>(annee), mois + 1, 0);
    return fin - fin.JourDeLaSemaine();
  };
  const int64_t ete = DebutAffiche(DernierDimanche(3)) + 3600;
  const int64_t hiver = DebutAffiche(DernierDimanche(10)) + 3600;
  return t >= ete && t < hiver ? 7200 : 3600;
}

}  // namespace

// ---- Jour -----------------------------------------------------------------------------

bool Jour::DateExacte(int annee, int mois, int jour, Jour& j) {
  if (mois < 1 || mois > 12 || jour < 1 || jour > 31) return false;
  const Jour d = Date(annee, mois, jour);
  if (d.Mois() != mois) return false;  // 31 April is 1 May
  j = d;
  return true;
}

int64_t Jour::Annee() const { return Civile(m_numero).annee; }
int Jour::Mois() const { return Civile(m_numero).mois; }
int Jour::JourDuMois() const { return Civile(m_numero).jour; }

int Jour::JourDeLaSemaine() const {
  // 1970-01-01 was a Thursday.
  const int64_t r = (m_numero + 4) % 7;
  return static_cast<int>(r < 0 ? r + 7 : r);
}

std::string Jour::Texte(std::string_view separateur) const {
  const DateCivile d = Civile(m_numero);
  const int n = static_cast<int>(std::min<size_t>(separateur.size(), 8));
  char texte[64];
  std::snprintf(texte, sizeof texte, "%04lld%.*s%02d%.*s%02d", static_cast<long long>(d.annee), n, separateur.data(),
                d.mois, n, separateur.data(), d.jour);
  return texte;
}

std::string Jour::TexteJourMoisAnnee(std::string_view separateur) const {
  const DateCivile d = Civile(m_numero);
  const int n = static_cast<int>(std::min<size_t>(separateur.size(), 8));
  char texte[64];
  std::snprintf(texte, sizeof texte, "%02d%.*s%02d%.*s%04lld", d.jour, n, separateur.data(), d.mois, n,
                separateur.data(), static_cast<long long>(d.annee));
  return texte;
}

// ---- the user's day -------------------------------------------------------------------

Jour JourLocal(int64_t t) {
  const time_t tt = static_cast<time_t>(t);
  std::tm tm{};
  if (localtime_r(&tt, &tm) == nullptr) return JourAffiche(t);
  return Jour::Date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

int64_t DebutJour(Jour j) { return Debut(j); }

int64_t FinJour(Jour j) {
  const int64_t suivant = Debut(j + 1);
  return suivant == -1 ? -1 : suivant - 1;
}

int64_t MomentLocal(Jour j, int heure, int minute, int seconde) {
  if (!AnneeRepresentable(Civile(j.Numero()).annee)) return -1;
  // Not mktime: for a time shown twice, mktime with the offset left to it picks the
  // showing whose offset its previous call met, so the answer would depend on what was
  // asked before. The clock shows `horloge` at t when t + offset(t) == horloge, and every
  // such t lies within 14 hours of it (no zone is further from UTC); the offsets in force
  // around it are those of that window's ends and middle.
  const int64_t horloge = DebutAffiche(j) + int64_t{heure} * 3600 + int64_t{minute} * 60 + seconde;
  int64_t decalages[3];
  for (int i = 0; i < 3; ++i)
    if (!DecalageLocal(horloge + (i - 1) * 15 * 3600, decalages[i])) return -1;
  int64_t premier = INT64_MAX, decalagePlusGrand = INT64_MIN;
  for (const int64_t decalage : decalages) {
    decalagePlusGrand = std::max(decalagePlusGrand, decalage);
    int64_t verif = 0;
    const int64_t t = horloge - decalage;
    if (DecalageLocal(t, verif) && verif == decalage) premier = std::min(premier, t);
  }
  if (premier != INT64_MAX) return premier;
  // A time the clocks skipped: read with the offset in force before the change, the one
  // of the earliest candidate (clocks skip forward, so the larger offset gives it).
  int64_t avant = 0;
  if (!DecalageLocal(horloge - decalagePlusGrand, avant)) return -1;
  return horloge - avant;
}

// ---- the day shown --------------------------------------------------------------------

Jour JourAffiche(int64_t t) { return Jour(JourDuTempsUTC(t)); }

int64_t DansLeJourAffiche(int64_t t, Jour j) {
  if (t < DebutAffiche(j)) return DebutAffiche(j);
  if (t > FinAffiche(j)) return FinAffiche(j);
  return t;
}

int64_t MomentAffiche(int64_t maintenant, int64_t n) {
  const Jour jour = JourLocal(maintenant) + n;
  int64_t t = 0;
  if (!DecalerJoursAffiches(maintenant, n, t)) return DebutAffiche(jour);
  return DansLeJourAffiche(t, jour);
}

bool DecalerJoursAffiches(int64_t t, int64_t n, int64_t& r) {
  int64_t ecart = 0, resultat = 0;
  if (__builtin_mul_overflow(n, kSecondesParJour, &ecart) || __builtin_add_overflow(t, ecart, &resultat))
    return false;
  r = resultat;
  return true;
}

// ---- dated notes ----------------------------------------------------------------------

static_assert(kPremiereCleNote == -62135596800 && kDerniereCleNote == 253402214400);

int64_t CleNoteArrondie(int64_t t) {
  if (t < kPremiereCleNote) return kPremiereCleNote;
  if (t > kDerniereCleNote) return kDerniereCleNote;
  return DebutAffiche(JourAffiche(t));
}

int64_t CleNote(Jour j) { return CleNoteArrondie(Debut(j)); }

// ---- local times given as a calendar date ---------------------------------------------

int64_t HeureLocale(int annee, int mois, int jour, int heure, int minute, int seconde) {
  return MomentLocal(Jour::Date(annee, mois, jour), heure, minute, seconde);
}

int64_t DebutJourUTC(int annee, int mois, int jour) { return DebutAffiche(Jour::Date(annee, mois, jour)); }

int64_t MinuitLocal(int64_t t) { return Debut(JourLocal(t)); }

// ---- Paris's clock --------------------------------------------------------------------

int64_t InstantHeureDeParis(int heure, int minute, int seconde, int64_t maintenant) {
  const Jour aujourdhui = JourAffiche(maintenant + DecalageParis(maintenant));
  int64_t meilleur = maintenant;
  bool trouve = false;
  for (int64_t d = -1; d <= 1; ++d) {
    const int64_t horloge = DebutAffiche(aujourdhui + d) + heure * 3600 + minute * 60 + seconde;
    // The clock shows that time at the moment whose offset is the one assumed; in the
    // hour the clocks go back both offsets give one, and none in the hour they skip.
    for (const int64_t decalage : {int64_t{3600}, int64_t{7200}}) {
      const int64_t t = horloge - decalage;
      if (DecalageParis(t) != decalage) continue;
      if (!trouve || std::llabs(t - maintenant) < std::llabs(meilleur - maintenant)) meilleur = t;
      trouve = true;
    }
  }
  return meilleur;
}

}  // namespace rivax

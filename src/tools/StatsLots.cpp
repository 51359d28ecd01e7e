/*
 * Turns prizes and contests into statistics, as figures and ready-made texts, and writes prizes
 * out as CSV. The summaries work alike: a position in the list of EntreesPeriode becomes a range
 * of days in BornesPeriode, entries outside it are skipped, the rest are counted, and Format makes
 * columns for display and a text for copying. The archive comes in either as a merged base from
 * BaseArchiveEtCourante or as small contest records from ComptesArchiveEtCourante. The site
 * synthesis takes a whole base, without a period. Nothing is kept between calls.
 */
#include "tools/StatsLots.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <climits>
#include <map>

#include "app/TextUtils.h"
#include "database/ConcList.h"
#include "database/SauvegardeBase.h"
#include "platform/FileIO.h"
#include "platform/Jours.h"

#include <sys/stat.h>

namespace rivax::lots {

namespace {

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Prints into a std::string in one or two passes. vsnprintf returns the full length even when it
// cuts the text, so a long result is printed again into a string of the right size. A text of 511
// bytes still fits petit; one of 512 takes the second pass, as the terminator needs a byte.
std::string Format(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  char petit[512];
  va_list ap2;
  // The first vsnprintf uses up ap, so the second pass needs its own copy, released on both ways
  // out.
  va_copy(ap2, ap);
  int n = std::vsnprintf(petit, sizeof petit, fmt, ap);
  va_end(ap);
  std::string s;
  // A formatting error gives an empty string.
  if (n < 0) {
    va_end(ap2);
    return s;
  }
  if (static_cast<size_t>(n) < sizeof petit) {
    s.assign(petit, static_cast<size_t>(n));
  } else {
    // One byte more for the terminator that vsnprintf writes, dropped again by the last resize.
    s.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(s.data(), s.size(), fmt, ap2);
    s.resize(static_cast<size_t>(n));
  }
  va_end(ap2);
  return s;
}

// Share in percent, 0 when nothing can be divided.
double Part(double n, double total) { return total > 0 ? 100.0 * n / total : 0.0; }

const std::string kTiret39(39, '-');

}  // namespace

// Fills a new base from the archive and then from `courante`, which is left unchanged. For an
// identity found in both, the archive's entry stays. Without `entiere`, the contests of `courante`
// are not added.
CConcList BaseArchiveEtCourante(const CConcList& courante, const std::string& dossier, bool entiere) {
  CConcList base;
  // Set while the base is still empty, ahead of the archive read.
  base.SetLoginsLotsSeuls(!entiere);
  LireBaseAnnexe(base, dossier, "ArcRivax.DB");
  for (const auto& [id, login] : courante.GetLogins())
    if (!base.ExistsLogin(id)) base.AddLogin(login);
  for (int32_t i = 0; i < courante.GetNbLots(); ++i) base.AddLot(courante.GetLot(i), true);
  if (entiere)
    for (int32_t i = 0; i < courante.GetNbConcours(); ++i)
      if (const CConcours* c = courante.GetPtrConcours(i)) base.AddConcours(*c, false);
  return base;
}

// Reads the whole number at the start of a free text: blanks, one sign, then digits up to the
// first other character. "12,50 euros" gives 12, "-30" gives -30, and a text that is empty or
// starts with a letter gives 0.
int64_t LireMontant(const std::string& texte) {
  size_t i = 0;
  while (i < texte.size() && (texte[i] == ' ' || texte[i] == '\t')) ++i;
  bool negatif = false;
  if (i < texte.size() && (texte[i] == '-' || texte[i] == '+')) negatif = texte[i++] == '-';
  int64_t v = 0;
  constexpr int64_t kMax = INT32_MAX;
  for (; i < texte.size() && texte[i] >= '0' && texte[i] <= '9'; ++i) {
    v = v * 10 + (texte[i] - '0');
    // Capped at every digit, so a long run of digits cannot overflow v. The cap is one above
    // INT32_MAX to let a negative text reach -2147483648; a positive one is brought down to
    // 2147483647 at the end.
    if (v > kMax + 1) v = kMax + 1;
  }
  if (negatif) return -v;
  return std::min(v, kMax);
}

// Expenses are stored among the prizes and told apart by the first letter of their category, so
// code that counts prizes has to leave them out with this test.
bool EstDepense(const CLot& lot) { return !lot.m_categorie.empty() && lot.m_categorie[0] == 'F'; }

// January is 1; a number outside 1..12 gives an empty string. December's literal is split because
// the c after \xE9 would be read as a hex digit.
const char* NomMois(int mois) {
  static const char* const kNoms[12] = {"janvier", "f\xE9vrier", "mars",      "avril",   "mai",      "juin",
                                        "juillet", "ao\xFBt",    "septembre", "octobre", "novembre", "d\xE9" "cembre"};
  return mois >= 1 && mois <= 12 ? kNoms[mois - 1] : "";
}

// The position of an entry is its meaning, and BornesPeriode decodes the same numbers: 0 to 2 for
// the fixed entries, 4 to 9 for the six months before this one, 11 to 13 for the three years
// before this one, with separators at 3 and 10. Adding or moving an entry here means changing
// BornesPeriode too.
std::vector<std::string> EntreesPeriode(int64_t maintenant) {
  std::vector<std::string> e = {"toutes dates confondues", "sur l'ann\xE9" "e en cours", "sur le mois en cours", kTiret39};
  const rivax::Jour aujourdhui = rivax::JourLocal(maintenant);
  int annee = static_cast<int>(aujourdhui.Annee()), mois = aujourdhui.Mois();
  // Kept apart because the month loop below may move annee into the year before.
  const int anneeEnCours = annee;
  for (int i = 0; i < 6; ++i) {
    // Steps back before naming, which leaves out the current month. In February 2024 the entries
    // run from January 2024 back to August 2023.
    if (--mois == 0) {
      mois = 12;
      --annee;
    }
    e.push_back(Format("%s %d", NomMois(mois), annee));
  }
  e.push_back(kTiret39);
  for (int i = 1; i <= 3; ++i) e.push_back(Format("ann\xE9" "e %d", anneeEnCours - i));
  return e;
}

std::vector<std::string> EntreesType() {
  return {"Internet, courrier et t\xE9l\xE9phone", "uniquement Internet", "uniquement courrier", "uniquement t\xE9l\xE9phone"};
}

namespace {

// The period as the days shown [debut, fin): a prize's month, and a contest end's, is the
// month of the day the list shows for it, in every zone, as the charts count them.
// Comparing day numbers keeps a recount over a whole archive fast.
struct Bornes {
  // A default Bornes accepts any date; debut and fin matter once this is false.
  bool toutes = true;
  rivax::Jour debut, fin;
  bool Contient(int64_t t) const {
    if (toutes) return true;
    const rivax::Jour j = rivax::JourAffiche(t);
    // fin is the first day after the period, so two periods in a row share no day.
    return j >= debut && j < fin;
  }
};

// The first day of a month; a month out of 1..12 rolls over into the years around.
rivax::Jour DebutMois(int annee, int mois) { return rivax::Jour::Date(annee, mois, 1); }

// Decodes a position of EntreesPeriode. `maintenant` fixes the current year and month, so the same
// position means other days once the month changes.
Bornes BornesPeriode(int position, int64_t maintenant) {
  const rivax::Jour aujourdhui = rivax::JourLocal(maintenant);
  const int an = static_cast<int>(aujourdhui.Annee()), mois = aujourdhui.Mois();
  // The user's month and years: today is the user's day.
  if (position == 1) return {false, DebutMois(an, 1), DebutMois(an + 1, 1)};
  // In December the end is month 13, which DebutMois turns into January of the next year.
  if (position == 2) return {false, DebutMois(an, mois), DebutMois(an, mois + 1)};
  if (position >= 4 && position <= 9) {
    // Counts months from year 0 so that going back crosses years by itself. In January 2024,
    // position 4 gives 2024 * 12 + 0 - 1 = 24287, that is year 2023 and remainder 11, so December
    // 2023; the end, month 13, is January 2024.
    const int total = an * 12 + (mois - 1) - (position - 3);
    return {false, DebutMois(total / 12, total % 12 + 1), DebutMois(total / 12, total % 12 + 2)};
  }
  if (position >= 11 && position <= 13) {
    // Position 11 is last year and 13 three years back: in 2024, 13 gives 2024 - 3 = 2021.
    const int a = an - (position - 10);
    return {false, DebutMois(a, 1), DebutMois(a + 1, 1)};
  }
  // Position 0, the separators and numbers outside the list set no limit.
  return {};
}

}  // namespace

bool DansPeriode(int position, int64_t date, int64_t maintenant) {
  // Computes the bounds again on each call. The summaries below build one Bornes before their loop
  // instead.
  return BornesPeriode(position, maintenant).Contient(date);
}

// ---- prize summary ------------------------------------------------------------------

ResumeLots CalculerResumeLots(const CConcList& base, int periode, int type, int64_t maintenant,
                              const std::string& libellePeriode, const std::string& libelleType) {
  // An entry that passes the filters takes one of three paths: an expense adds to depenses and
  // stops, a waiting prize counts as won with its value set aside, and the others count as won and
  // received. So gagnes is received plus waiting.
  ResumeLots r;
  const Bornes bornes = BornesPeriode(periode, maintenant);
  for (int32_t i = 0; i < base.GetNbLots(); ++i) {
    CLot lot = base.GetLot(i);
    if (!bornes.Contient(lot.m_date)) continue;
    // A type of 0 or less means no filter. As this comes before the expense test, expenses are
    // narrowed by type too.
    if (type > 0 && lot.m_typeConc != type) continue;
    int64_t valeur = LireMontant(lot.m_valeur);
    if (EstDepense(lot)) {
      r.depenses += valeur;
      continue;
    }
    r.gagnes += 1;
    if (lot.m_etat == LOT_EN_ATTENTE) {
      r.valeurAttente += valeur;
      continue;
    }
    r.recus += 1;
    if (lot.m_etat == LOT_CONSERVE) r.conserves += 1;
    if (lot.m_etat == LOT_VENDU) r.vendus += 1;
    if (lot.m_etat == LOT_DONNE) r.offerts += 1;
    if (lot.m_etat == LOT_ABANDONNE) r.perdus += 1;
    if (valeur > 0) r.valeurRecus += valeur;
    if (lot.m_etat == LOT_VENDU) {
      int64_t revente = LireMontant(lot.m_revente);
      // A sale counts at its resale price, or at its estimate when that price reads as 0. The
      // estimate is also kept, to be taken off valeurRecus for the value of unsold prizes: a prize
      // valued 100 and resold at 60 adds 60 to valeurVendus, and 100 - 100 = 0 to the unsold
      // value.
      r.valeurVendus += revente != 0 ? revente : valeur;
      r.estimeVendus += valeur;
    }
  }
  // The received prizes in none of the four states above: 10 received with 4 kept, 2 given, 1 sold
  // and 1 lost leave 2.
  r.aTraiter = r.recus - r.conserves - r.offerts - r.vendus - r.perdus;
  const double W = r.gagnes, R = r.recus;
  if (W > 0) {
    r.comptes1 = Format("%.0lf\n%.0lf\n%.0lf", W, R, W - R);
    // The leading newline keeps the row of the total free, in step with comptes1. The second share
    // is the complement of the first: 1 received out of 3 gives 33 % and 67 %.
    r.pourcents1 = Format("\n(%.0lf %%)\n(%.0lf %%)", Part(R, W), 100.0 - Part(R, W));
  } else {
    r.comptes1 = "aucun";
  }
  if (R > 0) {
    r.comptes2 = Format("%.0lf\n%.0lf\n%.0lf\n%.0lf\n%.0lf\n%.0lf", R, r.aTraiter, r.conserves, r.offerts,
                        r.vendus, r.perdus);
    r.pourcents2 = Format("\n(%.0lf %%)\n(%.0lf %%)\n(%.0lf %%)\n(%.0lf %%)\n(%.0lf %%)", Part(r.aTraiter, R),
                          Part(r.conserves, R), Part(r.offerts, R), Part(r.vendus, R), Part(r.perdus, R));
  } else {
    r.comptes2 = "aucun";
  }
  const double B = static_cast<double>(r.Bilan()), X = static_cast<double>(r.depenses),
               VS = static_cast<double>(r.valeurVendus),
               NV = static_cast<double>(r.valeurRecus - r.estimeVendus), V0 = static_cast<double>(r.valeurAttente);
  r.montants = Format("%.0lf\n%.0lf\n%.0lf\n%.0lf\n%.0lf", B, X, VS, NV, V0);
  // With no prize there is no share to give: the copy writes 0 % rather than dividing by zero.
  const double attente = W > 0 ? 100.0 - Part(R, W) : 0.0;
  // The arguments follow the order of this text, which differs from montants: here the unsold
  // value NV comes before the sold value VS.
  r.copie = Format(
      "p\xE9riode : \t%s\r\nconcours : \t%s\r\n\r\n\r\nnombre de lots gagn\xE9s : \t%.0lf\r\n"
      "  -> nombre de lots re\xE7us : \t%.0lf (%.0lf %%)\r\n  -> nombre de lots en attente : \t%.0lf (%.0lf %%)\r\n"
      "\r\nnombre de lots re\xE7us : \t%.0lf\r\n  -> nombre de lots \xE0 traiter : \t%.0lf (%.0lf %%)\r\n"
      "  -> nombre de lots conserv\xE9s : \t%.0lf (%.0lf %%)\r\n  -> nombre de lots offerts : \t%.0lf (%.0lf %%)\r\n"
      "  -> nombre de lots vendus : \t%.0lf (%.0lf %%)\r\n  -> nombre de lots perdus : \t%.0lf (%.0lf %%)\r\n"
      "\r\nbilan gains/d\xE9penses : \t%.0lf euros\r\n  -> d\xE9penses engag\xE9" "es : \t%.0lf euros\r\n"
      "  -> valeur des lots non vendus : \t%.0lf euros\r\n  -> valeur des lots vendus : \t%.0lf euros\r\n"
      "  -> valeur des lots en attente : \t%.0lf euros\r\n",
      libellePeriode.c_str(), libelleType.c_str(), W, R, Part(R, W), W - R, attente, R, r.aTraiter,
      Part(r.aTraiter, R), r.conserves, Part(r.conserves, R), r.offerts, Part(r.offerts, R), r.vendus,
      Part(r.vendus, R), r.perdus, Part(r.perdus, R), B, X, NV, VS, V0);
  return r;
}

// ---- per-site summary ---------------------------------------------------------------

ResumeSitesLots CalculerResumeSites(const CConcList& base, int periode, int type, int64_t maintenant,
                                    const std::string& libellePeriode, const std::string& libelleType) {
  ResumeSitesLots r;
  // Stays as the text when no prize passes the filters.
  r.valeurs = "aucun";
  // One row per site as the program knows a site (its record's key: case, accents and blanks
  // aside), named as its first prize writes it: "Jeux.fr" and "jeux.fr " are one site.
  std::map<std::string, LigneSiteLots> sites;
  const Bornes bornes = BornesPeriode(periode, maintenant);
  for (int32_t i = 0; i < base.GetNbLots(); ++i) {
    CLot lot = base.GetLot(i);
    if (!bornes.Contient(lot.m_date)) continue;
    if (type > 0 && lot.m_typeConc != type) continue;
    if (EstDepense(lot)) continue;
    r.nbLots += 1;
    const std::string_view nom = SansBlancsAuxBouts(lot.m_site);
    LigneSiteLots& l = sites[CConcList::CleSite(std::string(nom))];
    // A count of 0 marks a row that operator[] has just created, so later prizes do not change the
    // spelling.
    if (l.nombre == 0) l.site = nom;
    l.nombre += 1;
    l.montant += LireMontant(lot.m_valeur);
  }
  r.entete = Format("p\xE9riode : \t%s\r\nconcours : \t%s\r\n\r\n\r\n", libellePeriode.c_str(), libelleType.c_str());
  // Rows come out in the order of their keys; TrierSites can reorder them afterwards.
  for (auto& [cle, l] : sites) {
    r.montant += l.montant;
    r.lignes.push_back(l);
  }
  const long nbSites = static_cast<long>(r.lignes.size());
  if (r.nbLots > 0)
    r.valeurs = Format("%ld\r\n%lld\r\n%lld", nbSites, static_cast<long long>(r.nbLots), static_cast<long long>(r.montant));
  r.pied = Format(
      "\r\n\r\nNombre de sites diff\xE9rents : \t%ld\r\nNombre de lots sur la p\xE9riode : \t%lld\r\n"
      "Montant des lots sur la p\xE9riode : \t%lld euros",
      nbSites, static_cast<long long>(r.nbLots), static_cast<long long>(r.montant));
  return r;
}

namespace {
// Lower case for cp1252 bytes, where accented capitals also lie 32 below their small letters: 0xC9
// becomes 0xE9. 0xD7 is the multiplication sign and is left alone, or it would become the division
// sign.
unsigned char Minuscule(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  return c;
}
int ComparerSansCasse(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned bytes; as plain char, accented letters could be negative and sort
    // before a.
    unsigned char x = Minuscule(static_cast<unsigned char>(a[i])), y = Minuscule(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one name begins the other, the shorter comes first.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
}  // namespace

// Column 0 sorts by name, 2 by amount and any other by number of prizes. With `sens` 1 names go up
// and figures go down; -1 reverses both, and other values count as 1.
void TrierSites(std::vector<LigneSiteLots>& lignes, int colonne, int sens) {
  if (sens != -1) sens = 1;
  std::stable_sort(lignes.begin(), lignes.end(), [&](const LigneSiteLots& a, const LigneSiteLots& b) {
    int c;
    if (colonne == 0) {
      c = ComparerSansCasse(a.site, b.site);
    } else {
      int64_t x = colonne == 2 ? a.montant : a.nombre, y = colonne == 2 ? b.montant : b.nombre;
      c = x == y ? 0 : (x > y ? -1 : 1);  // larger first
    }
    // Strictly below zero, so equal rows compare false both ways, as stable_sort requires, and
    // keep their order. Sorting by name and then by amount leaves equal amounts in name order.
    return c * sens < 0;
  });
}

// Writes the rows as they stand in `r`, so a sort made on r.lignes shows in the copy.
std::string CopieSites(const ResumeSitesLots& r) {
  std::string s = r.entete;
  for (const LigneSiteLots& l : r.lignes)
    s += Format("%s\t%lld\t%lld euros\r\n", l.site.c_str(), static_cast<long long>(l.nombre),
                static_cast<long long>(l.montant));
  return s + r.pied;
}

// ---- contest statistics -------------------------------------------------------------

namespace {
// Counts the identities in `logins` whose state for this contest is 0 or more. `logins` must be in
// ascending order for the binary search; ids that are not in it are ignored.
int32_t Participations(const CConcours& c, const std::vector<int32_t>& logins) {
  int32_t n = 0;
  for (const auto& [id, etat] : c.m_etatsLogins)
    if (etat >= 0 && std::binary_search(logins.begin(), logins.end(), id)) ++n;
  return n;
}
ConcoursCompte Compte(const CConcours& c, const std::vector<int32_t>& logins) {
  return {c.m_fin, c.m_flags, Participations(c, logins)};
}
}  // namespace

std::vector<ConcoursCompte> ComptesArchiveEtCourante(const CConcList& courante, const std::string& dossier) {
  // Participations are counted for the identities of the current base, for archived contests as
  // well.
  const std::vector<int32_t> logins = courante.GetIdsLogins();
  // The archive's records with their keys; on a repeated key the first one read stays.
  struct Lu {
    uint64_t cle;
    ConcoursCompte compte;
  };
  auto cle = [](const CConcours& c) {
    // Source in the upper 32 bits, ident in the lower: 2 and 5 give 0x0000000200000005. The casts
    // to uint32_t stop a negative ident from spreading its sign over the source.
    return (static_cast<uint64_t>(static_cast<uint32_t>(c.m_source)) << 32) | static_cast<uint32_t>(c.m_ident);
  };
  std::vector<Lu> archive;
  if (!ParcourirConcoursBase(dossier, "ArcRivax.DB",
                             [&](const CConcours& c) { archive.push_back({cle(c), Compte(c, logins)}); }))
    archive.clear();  // what a damaged file gave before its error stays out of the figures
  // The sort brings equal keys together for unique, and being stable it leaves the first one read
  // in front, the one unique keeps. dansArchive relies on this order too.
  std::stable_sort(archive.begin(), archive.end(), [](const Lu& a, const Lu& b) { return a.cle < b.cle; });
  archive.erase(std::unique(archive.begin(), archive.end(), [](const Lu& a, const Lu& b) { return a.cle == b.cle; }),
                archive.end());
  std::vector<ConcoursCompte> comptes;
  comptes.reserve(archive.size() + static_cast<size_t>(courante.GetNbConcours()));
  for (const Lu& l : archive) comptes.push_back(l.compte);
  auto dansArchive = [&](uint64_t k) {
    const auto it = std::lower_bound(archive.begin(), archive.end(), k, [](const Lu& a, uint64_t v) { return a.cle < v; });
    return it != archive.end() && it->cle == k;
  };
  // A contest found in both places counts once, with the archive's end, flags and participations.
  for (int32_t i = 0; i < courante.GetNbConcours(); ++i)
    if (const CConcours* c = courante.GetPtrConcours(i); c != nullptr && !dansArchive(cle(*c)))
      comptes.push_back(Compte(*c, logins));
  return comptes;
}

// Same records as ComptesArchiveEtCourante, but from a base already merged, so no key is compared
// here.
std::vector<ConcoursCompte> ComptesConcours(const CConcList& fusion, const CConcList& courante) {
  const std::vector<int32_t> logins = courante.GetIdsLogins();
  std::vector<ConcoursCompte> comptes;
  comptes.reserve(static_cast<size_t>(fusion.GetNbConcours()));
  for (int32_t i = 0; i < fusion.GetNbConcours(); ++i)
    if (const CConcours* c = fusion.GetPtrConcours(i)) comptes.push_back(Compte(*c, logins));
  return comptes;
}

ResumeConcours CalculerResumeConcours(const CConcList& fusion, const CConcList& courante, int periode,
                                      int64_t maintenant, const std::string& libellePeriode) {
  // Reduces the contests to records first, then shares the whole computation with the overload
  // below.
  return CalculerResumeConcours(ComptesConcours(fusion, courante), courante, periode, maintenant, libellePeriode);
}

ResumeConcours CalculerResumeConcours(const std::vector<ConcoursCompte>& concours, const CConcList& courante,
                                      int periode, int64_t maintenant, const std::string& libellePeriode) {
  ResumeConcours r;
  // Ended: the day the end shows as before today.
  const rivax::Jour aujourdhui = rivax::JourLocal(maintenant);
  const Bornes bornes = BornesPeriode(periode, maintenant);
  for (const ConcoursCompte& c : concours) {
    if (!bornes.Contient(c.fin)) continue;
    r.references += 1;
    // A contest that ends today is still active.
    const bool termine = rivax::JourAffiche(c.fin) < aujourdhui;
    (termine ? r.termines : r.actifs) += 1;
    // The order decides where a contest goes: done comes before ignored, and both come before the
    // date. One that was done and has ended counts as done, not missed, so the four counts add up
    // to references.
    if (c.flags & CONC_FAIT)
      r.faits += 1;
    else if (c.flags & CONC_IGNORE)
      r.ignores += 1;
    else if (termine)
      r.manques += 1;
    else
      r.aFaire += 1;
    r.participations += c.participations;
  }
  // Prizes won: the expenses entered beside them are no prize, as in the prize summaries.
  for (int32_t i = 0; i < courante.GetNbLots(); ++i) {
    const CLot& lot = courante.GetLot(i);
    if (!EstDepense(lot) && bornes.Contient(lot.m_date)) ++r.lots;
  }
  const double T = r.references, P = r.participations, N = static_cast<double>(r.lots);
  // Participations per prize won, 0 without a prize: 120 participations for 8 prizes give 15.
  const double moyenne = r.lots > 0 ? P / N : 0.0;
  const double actifsPct = T > 0 ? 100.0 - Part(r.termines, T) : 0.0;
  // The complement of the other three shares, as aFaire is what remains of the total.
  const double aFairePct = T > 0 ? 100.0 - Part(r.manques + r.ignores + r.faits, T) : 0.0;
  if (T > 0) {
    r.comptes1 = Format("%.0lf\n%.0lf\n%.0lf", T, r.termines, r.actifs);
    r.pourcents1 = Format("\n(%.0lf %%)\n(%.0lf %%)", Part(r.termines, T), actifsPct);
    r.comptes2 = Format("%.0lf\n%.0lf\n%.0lf\n%.0lf\n%.0lf", T, r.manques, r.ignores, r.faits, r.aFaire);
    r.pourcents2 = Format("\n(%.0lf %%)\n(%.0lf %%)\n(%.0lf %%)\n(%.0lf %%)\n", Part(r.manques, T),
                          Part(r.ignores, T), Part(r.faits, T), aFairePct);
  } else {
    r.comptes1 = "aucun";
    r.comptes2 = "aucun";
  }
  r.participation = Format("\n%.0lf\n%lld\n%.0lf", P, static_cast<long long>(r.lots), moyenne);
  // The conditional makes a temporary string in both cases, and binding it to this reference keeps
  // it alive to the end of the function.
  const std::string& libelle = libellePeriode.empty() ? std::string("toutes dates confondues") : libellePeriode;
  r.copie = Format(
      "p\xE9riode : \t%s\r\n\r\n\r\nnombre de concours r\xE9\x66\xE9renc\xE9s : \t%.0lf\r\n"
      "nombre de concours termin\xE9s : \t%.0lf (%.0lf %%)\r\nnombre de concours actifs : \t%.0lf (%.0lf %%)\r\n"
      "\r\nnombre de concours r\xE9\x66\xE9renc\xE9s : \t%.0lf\r\nnombre de concours manqu\xE9s : \t%.0lf (%.0lf %%)\r\n"
      "nombre de concours ignor\xE9s : \t%.0lf (%.0lf %%)\r\nnombre de concours faits : \t%.0lf (%.0lf %%)\r\n"
      "nombre de concours \xE0 faire : \t%.0lf (%.0lf %%)\r\n\r\nnombre de participations \xE0 \r\n"
      "des concours (total de tous logins) : \t%.0lf\r\nnombre de lots gagn\xE9s : \t%lld\r\n"
      "nombre moyen de participations / lot : \t%.0lf\r\n",
      libelle.c_str(), T, r.termines, Part(r.termines, T), r.actifs, actifsPct, T, r.manques, Part(r.manques, T),
      r.ignores, Part(r.ignores, T), r.faits, Part(r.faits, T), r.aFaire, aFairePct, P,
      static_cast<long long>(r.lots), moyenne);
  return r;
}

// ---- site synthesis -----------------------------------------------------------------

namespace {
// Top four by descending value; on equal values the earlier site (map order) ranks first.
// The first four of `candidats` by value, ties in the given order; the number of places
// filled (fewer than four when fewer sites compete).
int Classer(std::vector<PlaceSite> candidats, PlaceSite (&places)[4]) {
  std::stable_sort(candidats.begin(), candidats.end(),
                   [](const PlaceSite& a, const PlaceSite& b) { return a.valeur > b.valeur; });
  // Places beyond the candidates are set to an empty PlaceSite; the returned count tells how many
  // are real.
  for (size_t i = 0; i < 4; ++i) places[i] = i < candidats.size() ? candidats[i] : PlaceSite{};
  return static_cast<int>(std::min<size_t>(candidats.size(), 4));
}
}  // namespace

SyntheseSites CalculerSynthese(const CConcList& base, int nbLogins) {
  struct Compte {
    double concours = 0, lots = 0;
  };
  std::map<std::string, Compte> sites;
  for (int32_t i = 0; i < base.GetNbConcours(); ++i)
    if (const CConcours* c = base.GetPtrConcours(i)) sites[c->m_site.str()].concours += 1;
  for (int32_t i = 0; i < base.GetNbLots(); ++i) sites[base.GetLot(i).m_site].lots += 1;

  std::vector<PlaceSite> parConcours, parLots, parTaux;
  for (const auto& [site, c] : sites) {
    parConcours.push_back({site, c.concours});
    parLots.push_back({site, c.lots});
    // A site needs more than three contests to compete on its rate, so one prize in a single
    // contest does not lead with 100 %.
    if (c.concours > 3) parTaux.push_back({site, c.lots / c.concours});
  }
  SyntheseSites s;
  s.places[0] = Classer(parConcours, s.concours);
  s.places[1] = Classer(parLots, s.gains);
  // Ranked on the plain ratio. The division by nbLogins that follows is the same for all sites and
  // cannot change the order: 2 prizes for 5 contests and 2 identities give 100 * 0.4 / 2 = 20.0%.
  s.places[2] = Classer(parTaux, s.taux);
  // With no identity there is nobody to share the rate between: 0.0%.
  for (PlaceSite& p : s.taux) p.valeur = nbLogins > 0 ? 100.0 * p.valeur / nbLogins : 0.0;

  // Only the places a site holds are written: a base of fewer sites has shorter lists.
  auto lignes = [](const PlaceSite (&p)[4], int n, const auto& texte) {
    std::string t;
    // The newline goes between entries and not after the last, so the columns of names and figures
    // stay in step.
    for (int i = 0; i < n; ++i) t += (i > 0 ? "\n" : "") + texte(p[i]);
    return t;
  };
  auto nom = [](const PlaceSite& x) { return x.site; };
  auto entier = [](const PlaceSite& x) { return Format("%ld", static_cast<long>(x.valeur)); };
  auto taux = [](const PlaceSite& x) { return Format("%.1lf%%", x.valeur); };
  s.textes[0] = lignes(s.concours, s.places[0], nom);
  s.textes[1] = lignes(s.concours, s.places[0], entier);
  s.textes[2] = lignes(s.gains, s.places[1], nom);
  s.textes[3] = lignes(s.gains, s.places[1], entier);
  s.textes[4] = lignes(s.taux, s.places[2], nom);
  s.textes[5] = lignes(s.taux, s.places[2], taux);
  auto bloc = [](const char* titre, const PlaceSite (&p)[4], int n) {
    std::string t = std::string(titre) + " :\r\n\r\n";
    for (int i = 0; i < n; ++i) t += Format("%s \t%ld\r\n", p[i].site.c_str(), static_cast<long>(p[i].valeur));
    return t + "\r\n";
  };
  s.copie = bloc("plus gros organisateurs de concours", s.concours, s.places[0]) +
            bloc("plus nombreux gains", s.gains, s.places[1]);
  s.copie += "meilleurs taux de r\xE9ussite :\r\n\r\n";
  for (int i = 0; i < s.places[2]; ++i) s.copie += Format("%s \t%.1lf %%\r\n", s.taux[i].site.c_str(), s.taux[i].valeur);
  s.copie += "\r\n";
  return s;
}

// ---- prize CSV ----------------------------------------------------------------------

const char* const CSV_ENTETE = "date;re\xE7u;type conc;site;type lot;login;valeur;revente;description";

// The local day in year, month, day order, so names sort by date: 5 March 2024 gives
// lots20240305.csv.
std::string NomFichierCSV(int64_t maintenant) {
  const rivax::Jour jour = rivax::JourLocal(maintenant);
  return Format("lots%04d%02d%02d.csv", static_cast<int>(jour.Annee()), jour.Mois(), jour.JourDuMois());
}

namespace {
// Adds a separator and a quoted field, so the line must already hold its first one. The text a"b
// is added as ;"a""b".
void AjouterCite(std::string& ligne, const std::string& texte) {
  ligne += ";\"";
  for (char c : texte) {
    if (c == '"') ligne += '"';  // doubled, so the spreadsheet reads one quote
    ligne += c;
  }
  ligne += '"';
}
}  // namespace

// Builds one line in the column order of CSV_ENTETE. A non-null `login` is written as given;
// otherwise the name is looked up in `base`, and an unknown id leaves the field empty.
std::string LigneCSV(const CLot& lot, const CConcList& base, const std::vector<std::string>& categories,
                     const std::string* login) {
  const rivax::Jour d = rivax::JourAffiche(lot.m_date);
  std::string ligne = Format("%02d/%02d/%04d", d.JourDuMois(), d.Mois(), static_cast<int>(d.Annee()));
  AjouterCite(ligne, lot.EstRecu() ? "X" : "");
  AjouterCite(ligne, lot.m_typeConc == LOT_INTERNET ? "net" : lot.m_typeConc == LOT_COURRIER ? "cour" : "t\xE9l");
  AjouterCite(ligne, lot.m_site);
  int32_t index = base.GetIndexCategorie(lot.m_categorie);
  // The index comes from `base` and the labels from the caller, so it is checked against both
  // ends; without a match the field is empty.
  AjouterCite(ligne, index >= 0 && static_cast<size_t>(index) < categories.size() ? categories[index] : "");
  AjouterCite(ligne, login != nullptr                   ? *login
                     : base.ExistsLogin(lot.m_idLogin) ? base.GetLogin(lot.m_idLogin).m_login
                                                       : std::string());
  AjouterCite(ligne, lot.m_valeur);
  AjouterCite(ligne, lot.m_revente);
  AjouterCite(ligne, lot.m_description);
  if (ligne.size() <= CSV_LONGUEUR_MAX) return ligne;
  // Cut to the limit, and never leave a quoted field open.
  size_t fin = CSV_LONGUEUR_MAX;
  for (;;) {
    // Fields open and close with a quote and inner ones are doubled, so an odd count means the cut
    // falls inside a field. The first turn then gives up one byte. If the field is still open, a
    // closing quote brings the line to exactly the limit; if that byte was a quote, the count is
    // even and the shorter line stands.
    bool ouvert = std::count(ligne.begin(), ligne.begin() + static_cast<std::ptrdiff_t>(fin), '"') % 2 != 0;
    if (!ouvert) break;
    if (fin < CSV_LONGUEUR_MAX) {
      ligne.resize(fin);
      return ligne + '"';
    }
    --fin;
  }
  ligne.resize(fin);
  return ligne;
}

// Builds the whole file in memory, header first, and returns what ReplaceFileSafely reports. With
// no prizes the file holds just the header.
bool EcrireCSV(const std::string& cheminFs, const std::vector<CLot>& lots, const CConcList& base,
               const std::vector<std::string>& categories, const std::vector<std::string>* logins) {
  std::string octets;
  auto ecrire = [&](const std::string& ligne) {
    octets += ligne;
    octets += "\r\n";
  };
  ecrire(CSV_ENTETE);
  // `logins` runs parallel to `lots`; when it is null or too short, LigneCSV looks the name up
  // itself.
  for (size_t i = 0; i < lots.size(); ++i)
    ecrire(LigneCSV(lots[i], base, categories, logins != nullptr && i < logins->size() ? &(*logins)[i] : nullptr));
  // Written beside and renamed over: a full disk leaves the old export whole and no
  // partial one. A file replaced keeps its permissions.
  struct stat st {};
  // The mask drops the file type from st_mode and keeps the permission bits; a file that cannot be
  // read by stat, such as a new one, gets 0644.
  const mode_t mode = ::stat(cheminFs.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  return ReplaceFileSafely(cheminFs, octets, mode);
}

}  // namespace rivax::lots

#pragma once
// Figures of the prizes and contests, without any widget: the prize summaries, the
// per-site list, the contest statistics, the site synthesis and the prize CSV file.
// Texts are cp1252 bytes; the windows only show them.
#include <cstdint>
#include <string>
#include <vector>

#include "database/Lot.h"

class CConcList;

namespace rivax::lots {

// The base the summaries read: the archive "ArcRivax.DB" of `dossier` (its logins and
// prizes only unless `entiere`), then the current base's logins and prizes, renumbered
// where the archive holds the same number so that none is left out, and with `entiere`
// its contests too (deleted ones included; a key the archive holds keeps the archive's).
// A missing or unreadable archive gives the current base's part alone.
CConcList BaseArchiveEtCourante(const CConcList& courante, const std::string& dossier, bool entiere);

// Whole-number reading of an amount text: leading blanks, a sign, then the digits up to the
// first other character ("12,5" reads 12, "abc" reads 0). Clamped to the 32-bit range.
int64_t LireMontant(const std::string& texte);

// An entry whose category code begins with "F" is an expense, not a prize.
bool EstDepense(const CLot& lot);

// French month name, 1..12.
const char* NomMois(int mois);

// Entries of the period combo (14) as of `maintenant`.
std::vector<std::string> EntreesPeriode(int64_t maintenant);
// Entries of the contest-type combo (4).
std::vector<std::string> EntreesType();

// True when the day `date` shows as in the list falls in period `position`, whose months
// are counted from the user's today at `maintenant`; positions 0, 3, 10 and any unknown
// position take every date.
bool DansPeriode(int position, int64_t date, int64_t maintenant);

// ---- "Statistiques sur les lots gagnés" ---------------------------------------------
struct ResumeLots {
  double gagnes = 0, recus = 0, aTraiter = 0, conserves = 0, vendus = 0, offerts = 0, perdus = 0;
  int64_t depenses = 0, valeurVendus = 0, estimeVendus = 0, valeurRecus = 0, valeurAttente = 0;
  std::string comptes1, pourcents1;  // labels 1093, 1092
  std::string comptes2, pourcents2;  // labels 1094, 1095
  std::string montants;              // label 1096
  std::string copie;
  int64_t Bilan() const { return depenses + valeurVendus + (valeurRecus - estimeVendus) + valeurAttente; }
};
ResumeLots CalculerResumeLots(const CConcList& base, int periode, int type, int64_t maintenant,
                              const std::string& libellePeriode, const std::string& libelleType);

// ---- per-site summary ----------------------------------------------------------------
struct LigneSiteLots {
  std::string site;
  int64_t nombre = 0;
  int64_t montant = 0;
};
struct ResumeSitesLots {
  std::vector<LigneSiteLots> lignes;  // one per site (CConcList::CleSite), in key order until sorted
  int64_t nbLots = 0, montant = 0;
  std::string valeurs;  // label 1311
  std::string entete, pied;
};
ResumeSitesLots CalculerResumeSites(const CConcList& base, int periode, int type, int64_t maintenant,
                                    const std::string& libellePeriode, const std::string& libelleType);
// Column 0 by site ignoring case, ascending for sens 1; columns 1 and 2 by number,
// descending for sens 1; sens -1 reverses. Stable.
void TrierSites(std::vector<LigneSiteLots>& lignes, int colonne, int sens);
std::string CopieSites(const ResumeSitesLots& r);

// ---- contest statistics ---------------------------------------------------------------
struct ResumeConcours {
  double references = 0, termines = 0, actifs = 0, manques = 0, ignores = 0, faits = 0, aFaire = 0;
  double participations = 0;
  int64_t lots = 0;
  std::string comptes1, pourcents1, comptes2, pourcents2, participation;  // 1093 1092 1094 1095 1096
  std::string copie;
};
// What the count keeps of one contest: its end, its flags and how many identities of the
// current base played it.
struct ConcoursCompte {
  int64_t fin = 0;
  int32_t flags = 0;
  int32_t participations = 0;
};
// The contests of the archive "ArcRivax.DB" of `dossier` and then those of `courante` whose
// key the archive lacks (deleted ones included), as BaseArchiveEtCourante(..., true) holds
// them, read straight from the file without building a base. A missing or unreadable
// archive gives the current contests alone.
std::vector<ConcoursCompte> ComptesArchiveEtCourante(const CConcList& courante, const std::string& dossier);
// The same records taken from a base holding the archive and the current contests.
std::vector<ConcoursCompte> ComptesConcours(const CConcList& fusion, const CConcList& courante);
// Logins and prizes come from `courante`.
ResumeConcours CalculerResumeConcours(const std::vector<ConcoursCompte>& concours, const CConcList& courante,
                                      int periode, int64_t maintenant, const std::string& libellePeriode);
// `fusion` holds the archive and the current contests.
ResumeConcours CalculerResumeConcours(const CConcList& fusion, const CConcList& courante, int periode,
                                      int64_t maintenant, const std::string& libellePeriode);

// ---- site synthesis -------------------------------------------------------------------
struct PlaceSite {
  std::string site;
  double valeur = 0;
};
struct SyntheseSites {
  PlaceSite concours[4], gains[4], taux[4];  // taux in percent, as shown
  int places[3] = {0, 0, 0};                 // places filled in each list (at most 4)
  std::string textes[6];                     // labels 1047 to 1052
  std::string copie;
};
SyntheseSites CalculerSynthese(const CConcList& base, int nbLogins);

// ---- prize CSV ------------------------------------------------------------------------
constexpr size_t CSV_LONGUEUR_MAX = 2046;
// "lots%Y%m%d.csv" with the local date of `maintenant`.
std::string NomFichierCSV(int64_t maintenant);
// One line (without its end) for a prize; `categories` are the category combo's labels.
// `login` is the login name to write; when null, the name of the prize's login in `base`.
std::string LigneCSV(const CLot& lot, const CConcList& base, const std::vector<std::string>& categories,
                     const std::string* login = nullptr);
// Writes the header and one line per prize; false when the file cannot be created or written.
// `logins`, when given, holds the login name of each prize as its list row shows it (a row
// of the archive names the archive's login).
bool EcrireCSV(const std::string& cheminFs, const std::vector<CLot>& lots, const CConcList& base,
               const std::vector<std::string>& categories, const std::vector<std::string>* logins = nullptr);
extern const char* const CSV_ENTETE;

}  // namespace rivax::lots

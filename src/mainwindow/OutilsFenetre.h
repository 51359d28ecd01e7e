#pragma once
// The work of the main window's tool and contest commands that needs no window: the
// timestamped backup copy, the archive counts and the synthesis base, a copy of a contest,
// the welcome text, the maker site's addresses, and temporary files.
#include <cstdint>
#include <string>

#include "database/ConcList.h"

// The maker site's home page (also the root of its download section). RIVAX_URL_SITE
// replaces it (tests); a trailing '/' is added when missing.
std::string AdresseSiteRivax();
// The download section of the maker site, opened in place of the Windows updater.
std::string AdresseTelechargementRivax();

// "<dossier>Rivax_<version without dots>_<YYYYmmdd-HHMMSS>.DBsvg", local time of `maintenant`.
std::string NomCopieSauvegarde(const std::string& dossier, const std::string& version, int64_t maintenant);
// Copies "<dossier>Rivax.DB" to that name (a copy of the same second replaces it). The
// target in `cible`; false when the copy failed.
bool CopierBaseHorodatee(const std::string& dossier, const std::string& version, int64_t maintenant,
                         std::string* cible = nullptr);

// True when both name the same folder: by its identity on disk when both exist (another
// spelling, a link), else by their text; letters differ by case on this system.
bool MemeDossier(const std::string& a, const std::string& b);

// The path of a new empty file of a unique name in `dossier` (cp1252, ending with its
// separator), created for the user alone; empty on failure.
std::string GetFichierTemporaire(const std::string& dossier);

// "Infos sur les archives": the base's contests not marked deleted, the archive's count
// ("ArcRivax.DB" of `dossier`, read without password; 0 when missing or unreadable).
struct ComptesArchives {
  int32_t base = 0;
  int32_t archives = 0;
};
ComptesArchives CompterArchives(const CConcList& base, const std::string& dossier);
std::string TexteInfosArchives(const ComptesArchives& c);
// The site synthesis's base: the archive, then every contest and prize of `base`.
CConcList BaseSynthese(const CConcList& base, const std::string& dossier);

// A copy of `c` made by the user (source 3, next ident of `base`): not done nor ignored,
// starting today at 00:00:01 UTC, ending a day later when its end is not after that, with
// every disabled identity of `base` at -2 and every other identity free.
CConcours CopieConcours(const CConcours& c, const CConcList& base, int64_t maintenant);

// The welcome text of the detail panel.
std::string TexteModeEmploi(bool premiereFois, bool sansCompte, bool sansLogin, bool sansConcours);

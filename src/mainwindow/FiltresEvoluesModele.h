#pragma once
// What the advanced filters dialog edits, without its widgets: the list of filters, the
// filter shown, and how each criterion goes from the controls to the stored record and
// back. A criterion not used is stored 0 and any value of 0 or less reads as unused, as
// the display filter reads it; a combo criterion stores its position plus one, the
// identity criterion the identity's id (0 for every identity).
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/Filtre.h"

class CConcList;

// The criteria with a box and a combo, in the order of the dialog.
enum class CritereFiltre {
  Type,        // box 1315, combo 1316
  Support,     // box 1317, combo 1318
  Statut,      // box 1319, combo 1320 (and the identity combo 1321)
  Termine,     // box 1322, combo 1323
  Journalier,  // box 1324, combo 1325
  Prioritaire, // box 1326, combo 1327
  Special,     // box 1328, combo 1329
  Automatise,  // box 1337, combo 1338
  Nouveau,     // box 1335, combo 1336
  QS,          // box 1339, combo 1340
  IPSite,      // box 1333, combo 1334
};
constexpr int NB_CRITERES_COMBO = 11;

// What the controls show. A combo holds its selected position (-1 none).
struct ChampsFiltre {
  std::string nom;
  std::array<bool, NB_CRITERES_COMBO> coches{};
  std::array<int32_t, NB_CRITERES_COMBO> combos{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t login = -1;   // position in the identity combo, -1 none
  bool cocheDate = false;
  std::string jours;    // the days edit
  bool cocheTexte = false;
  std::string texte;
  bool archive = false;
  bool exclureIPCourante = false;

  friend bool operator==(const ChampsFiltre&, const ChampsFiltre&) = default;
};

// Texts of a combo's items (cp1252).
const std::vector<std::string>& ItemsCritere(CritereFiltre c);

// A filter using no criterion.
CFiltre FiltreVide(const std::string& nom);

// The identity combo: "(tous pseudos)" for 0, then "pour <login>" for each identity in
// ascending ids; each entry with its id.
std::vector<std::pair<int32_t, std::string>> EntreesLogins(const CConcList& base);

// A filter shown in the controls; `logins` is the identity combo's entries.
ChampsFiltre ChampsDepuisFiltre(const CFiltre& f, const std::vector<std::pair<int32_t, std::string>>& logins);
// The controls stored into `f` (its name, criteria, text and both booleans).
void FiltreDepuisChamps(const ChampsFiltre& champs, const std::vector<std::pair<int32_t, std::string>>& logins,
                        CFiltre& f);
// A ticked criterion whose control shows nothing gets its default: the first item ("non"
// for "concours terminé"), every identity, 15 days.
void CompleterCriteresCoches(ChampsFiltre& champs);

// "<nouveau n>", the number grown until no filter of the list has that name.
std::string NomNouveauFiltre(const std::vector<CFiltre>& filtres, size_t n);

// The list of the dialog and the filter shown.
class CFiltresEvoluesModele {
 public:
  // Search mode: one copy of `recherche` ("<nouveau>" with no criterion when it has no
  // name yet). Filter mode: a copy of `filtres`, or one "<nouveau>" when it is empty.
  CFiltresEvoluesModele(const std::vector<CFiltre>& filtres, bool modeRecherche, const CFiltre& recherche);

  const std::vector<CFiltre>& Filtres() const { return m_filtres; }
  int32_t IndexAffiche() const { return m_index; }
  bool ModeRecherche() const { return m_modeRecherche; }

  // Stores the controls into the filter shown (nothing when none is).
  void Sauver(const ChampsFiltre& champs, const std::vector<std::pair<int32_t, std::string>>& logins);
  // Shows another filter (-1 none).
  void Afficher(int32_t index);
  // Appends a new filter and shows it.
  void Ajouter();
  // Removes the filter shown; the next one (or the last) is shown. False when none was.
  bool Supprimer();

  enum class Renommage { Accepte, Inchange, NomPris, AucunFiltre };
  // The name typed for the filter shown: refused when another filter has it, whatever the case.
  Renommage Renommer(const std::string& nom);

  // The search filter after "Chercher" (search mode): the first of the list.
  CFiltre FiltreRecherche() const;

 private:
  std::vector<CFiltre> m_filtres;
  int32_t m_index = -1;
  bool m_modeRecherche;
};

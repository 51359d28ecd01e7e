#pragma once
// The "Sites" page: the organiser sites the base knows (its site records and the sites its
// contests name), one row per site whatever the spelling, with four filters, and the
// option "tenir compte de l'option \"ignorer ce site \xE0 l'import\"". Site records
// changed from this page are stored in the base at once.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "options/OptPage.h"

// One row of the list, as shown: site, "nb ref", "ign.", "QS", "d\xE9sact", and the
// normalised name (hidden column).
struct CLigneSite {
  std::array<std::string, 6> col;
};

class COptSitesModele : public COptPage {
 public:
  enum Colonne { kSite = 0, kNbRef, kIgnore, kQS, kDesactives, kSignature, kNbColonnes };

  COptSitesModele(CConcList* pConcList, CConfig* pConfig);
  CConfig* Config() const { return m_pConfig; }

  // The headings, alignments (-1 left, 0 centred, 1 right) and widths of the six columns.
  struct DefColonne {
    const char* titre;
    int alignement;
    int largeur;
  };
  static const std::array<DefColonne, kNbColonnes>& Colonnes();

  // Filters: the last fill's, which the check boxes show.
  bool m_recurrents = true, m_configures = false, m_avecQS = false, m_tjsIgnores = false;
  bool m_ignoreAuto = false;

  // Refills the rows from the base with these filters. `attente` gets the progress texts
  // of the wait window.
  void RemplirListe(bool recurrents, bool configures, bool avecQS, bool tjsIgnores,
                    const std::function<void(const std::string&)>& attente = {});

  const std::vector<CLigneSite>& Lignes() const { return m_lignes; }
  // The summary under the list.
  const std::string& Resume() const { return m_strResume; }

  // A new row for a typed site name, placed in the list's order, with empty counts; its
  // index, or -1 when the name has no usable letter (nothing added).
  int AjouterLigne(const std::string& nom);
  // The row of the site a typed name stands for (the same site whatever its spelling),
  // or -1 when the list does not show it.
  int LigneDuSite(const std::string& nom) const;
  // Takes row `index` out of the list (the base is not touched).
  void RetirerLigne(int index);

  // The site-defaults dialog on the site of row `index`: `editer` runs it on the row's
  // name and says whether it ended with "Valider". After it, the row shows the stored
  // record (name, flags, disabled identities); counts stay. False when nothing ran.
  bool Modifier(int index, const std::function<bool(const std::string& site)>& editer);

  void Ecrire() override;

 private:
  void Trier();

  std::vector<CLigneSite> m_lignes;
  std::string m_strResume;
};

// The text of a count for the list: "%ld", or empty when 0 and `videSiZero`.
std::string TexteNombreSite(long n, bool videSiZero);

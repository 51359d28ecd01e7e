#pragma once
// What the import preview shows and decides, without its window: one row per contest of a
// temporary base, each chosen (image 2) or not (image 0 "will be dropped" or 1 "will be
// imported as ignored", the current mode); the count text; the sort of the columns; and what
// confirming does to the temporary base. In the daily-reset mode the rows not chosen are
// always dropped.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/CleConcours.h"

class CConcList;
class CConcours;

class CImportVisuModele {
 public:
  static constexpr int kImageChoisie = 2;
  static constexpr int kNbColonnes = 10;

  struct Ligne {
    CCleConcours cle;
    uint32_t cleListe = 0;  // the list's item data
    int image = kImageChoisie;
    int rating = 0;
    std::array<std::string, kNbColonnes> textes;
  };

  // Rows of every contest of `liste` in its order, then sorted by item data, decreasing.
  CImportVisuModele(const CConcList& liste, bool importIgnores, bool reinitJournaliers);

  const std::vector<Ligne>& Lignes() const { return m_lignes; }
  int Mode() const { return m_mode; }
  bool ReinitJournaliers() const { return m_reinit; }

  // The text of column `colonne` for a contest.
  static std::string TexteColonne(const CConcours& c, int colonne);

  // Double click or space on row `i`: chosen <-> not chosen.
  void Basculer(size_t i);
  // The "all / nothing" button: `toutRien` false chooses every row, true none; then it flips.
  void ToutRien(bool& toutRien);
  // A radio: rows not chosen take the image of the new mode.
  void ChangerMode(int mode);
  // Sorts the rows by column `colonne` (0 to 7; 8 and 9 do not sort); stable.
  void Trier(int colonne);

  int NbChoisies() const;
  std::string TexteCompteur() const;
  bool ConfirmationPossible() const { return NbChoisies() > 0 || m_mode == 1; }

  // Confirmation: the contests not chosen leave `liste` (import mode 0 and daily-reset mode)
  // or stay marked ignored (import mode 1).
  void Appliquer(CConcList& liste) const;

 private:
  std::vector<Ligne> m_lignes;
  int m_mode = 0;
  bool m_reinit = false;
};

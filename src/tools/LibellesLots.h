#pragma once
// The French labels of the prize manager's combos, in their order (cp1252): the contest
// types, the states and the categories (position i is the base's category of index i).
#include <string>
#include <vector>

namespace rivax::lots {

const std::vector<std::string>& LibellesTypes();       // position p is type p + 1
const std::vector<std::string>& LibellesEtats();       // position is the state
const std::vector<std::string>& LibellesCategories();  // 14 prizes, a separator, 3 expenses

constexpr int POSITION_SEPARATEUR = 14;  // first position past the prizes
constexpr int POSITION_DIVERS = 13;      // "(lots divers)"

// True for the positions of the separator and the expenses.
inline bool PositionDepense(int position) { return position >= POSITION_SEPARATEUR; }

// The category a base's category index shows as: the separator line is no category, and a
// prize that holds its code is one of "(lots divers)", as a save of that position stores it.
inline int PositionAffichee(int position) { return position == POSITION_SEPARATEUR ? POSITION_DIVERS : position; }

}  // namespace rivax::lots

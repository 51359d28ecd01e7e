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

}  // namespace rivax::lots

#pragma once
// wxWidgets keeps the ids 4999 to 5999 for itself and refuses menu items numbered 0x7fff
// and above. Command numbers of dynamic menus that reach the first range, and the menu
// command numbers from 0x7fff, are given toolkit ids above wxID_HIGHEST through this one
// table; every other command number is its own toolkit id.

// The toolkit id of a command number, and back. A number of a mapped range beyond its
// size has no id (-1), nor has one from 0x7fff up that no range holds.
int WxIdDeCommande(int nCommande);
int CommandeDeWxId(int nId);

// How many numbers a mapped range starting at `nPremiere` holds; 0 when none starts there.
int TailleIdsDynamiques(int nPremiere);

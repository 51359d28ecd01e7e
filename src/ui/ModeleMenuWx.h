#pragma once
// Turns a menu model into a toolkit menu to pop up. Command numbers become toolkit ids
// through ui/DynamicIds.h (CommandeDeWxId gives them back); menu columns and free
// right-hand texts, which GTK menus lack, are folded as MenuSansColonnes says. The
// default item has no look of its own on GTK.
#include <memory>

#include <wx/menu.h>

#include "ui/ModeleMenu.h"

std::unique_ptr<wxMenu> CreerMenuWx(const ModeleMenu& modele);

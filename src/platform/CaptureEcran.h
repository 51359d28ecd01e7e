#pragma once
// Copy of a rectangle of the X screen (the root window), keeping the display's depth:
// 24 and 32 give 32-bit pixels (masks FF0000, 00FF00, 0000FF, spare byte 0), 15 and 16
// give 16-bit pixels with the visual's masks, 8 gives indices and the colormap's 256 colours.
#include <string>

#include "platform/ImageEcran.h"

// `affichage`: the X display to open (empty: $DISPLAY). False when the display cannot be
// opened, the rectangle is not on the screen or the depth is none of those.
bool CaptureEcran(int x, int y, int largeur, int hauteur, ImageEcran& image, const std::string& affichage = {});

#pragma once
// A size grip in the bottom-right corner of a resizable window's client area, of the scroll
// bars' size, drawn as three ridges. Dragging it resizes the window, also where no window
// manager gives the window a border to pull.
class wxRect;
class wxWindow;

// Draws the grip on `fenetre` and makes it drag the window's size. The corner must be left
// free of controls: the sizer keeps CotePoigneeTaille pixels clear there.
void AjouterPoigneeTaille(wxWindow* fenetre);
// Side of the grip's square, in pixels.
int CotePoigneeTaille(const wxWindow* fenetre);
// The grip's square in the client area.
wxRect RectPoigneeTaille(const wxWindow* fenetre);

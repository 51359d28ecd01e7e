#pragma once
// The page of a notebook shown for its tabs alone (what a tab chooses shows elsewhere, in the
// window): it takes no focus, so that Tab goes from the tabs to the next control instead of
// stopping on a page the user cannot see.
#include <wx/window.h>

class CPageOnglet : public wxWindow {
 public:
  explicit CPageOnglet(wxWindow* onglets) : wxWindow(onglets, wxID_ANY, wxDefaultPosition, wxSize(1, 1)) {
    SetCanFocus(false);
  }
  bool AcceptsFocus() const override { return false; }
};

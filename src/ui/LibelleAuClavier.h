#pragma once
// A label the keyboard reaches: Tab stops on it and its text shows selected meanwhile, so
// that the Menu key or Shift+F10 there asks its window for the label's menu, as a right
// click on it does. Its text can also be selected and copied; a click on it gives it the
// focus.
#include <wx/stattext.h>

class CLibelleAuClavier : public wxStaticText {
 public:
  CLibelleAuClavier(wxWindow* parent, wxWindowID id, const wxString& texte, long style = 0);

  bool AcceptsFocus() const override { return true; }
};

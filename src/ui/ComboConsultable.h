#pragma once
// A drop-down list of entries whose text can also be typed, that can be made read-only
// (SetEditable(false)) instead of disabled: Tab still reaches it, its text can be selected
// and copied and its menu opens from the keyboard, while nothing changes its value: no
// typing, no arrow or page key, no wheel, and its list does not open (the wheel scrolls
// what holds it instead, as over a disabled control).
#include <wx/odcombo.h>

class CComboConsultable : public wxOwnerDrawnComboBox {
 public:
  CComboConsultable(wxWindow* parent, wxWindowID id);

  void OnButtonClick() override;
};

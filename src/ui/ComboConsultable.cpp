#include "ui/ComboConsultable.h"

namespace {

// The keys with which the list's entries are gone through without opening it.
bool ChangeLaValeur(const wxKeyEvent& e) {
  switch (e.GetKeyCode()) {
    case WXK_UP:
    case WXK_DOWN:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_UP:
    case WXK_NUMPAD_DOWN:
    case WXK_NUMPAD_PAGEUP:
    case WXK_NUMPAD_PAGEDOWN:
      return true;
    default:
      return false;
  }
}

}  // namespace

CComboConsultable::CComboConsultable(wxWindow* parent, wxWindowID id)
    : wxOwnerDrawnComboBox(parent, id, {}, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_DROPDOWN) {
  // Seen before the combo's own handling, which would step to another entry.
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    if (IsEditable() || !ChangeLaValeur(e)) e.Skip();
  });
  Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
    if (IsEditable() || !GetParent()) {
      e.Skip();
      return;
    }
    GetParent()->GetEventHandler()->ProcessEvent(e);
  });
}

void CComboConsultable::OnButtonClick() {
  // The button's click, Alt+Down and F4: no list to choose from while read-only.
  if (IsEditable()) wxOwnerDrawnComboBox::OnButtonClick();
}

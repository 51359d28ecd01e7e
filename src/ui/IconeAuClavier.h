#pragma once
// An icon the keyboard reaches: Tab stops on it and a dotted frame shows the focus, so that
// the Menu key or Shift+F10 there asks its window for the icon's menu, as a right click on
// it does. A screen reader reads it by the name it is given. A click on it gives it the
// focus; its right click goes to its window as any other's.
#include <wx/bitmap.h>
#include <wx/window.h>

class CIconeAuClavier : public wxWindow {
 public:
  // The icon drawn in the middle of a square `marge` pixels wider on each side, where the
  // focus shows.
  CIconeAuClavier(wxWindow* parent, wxWindowID id, const wxBitmap& image, const wxString& nom, int marge = 2);

  bool AcceptsFocus() const override { return true; }
  int Marge() const { return m_marge; }

 private:
  void OnPaint(wxPaintEvent&);

  wxBitmap m_image;
  int m_marge;
};

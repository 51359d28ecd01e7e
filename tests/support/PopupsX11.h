#pragma once
// What the X server shows outside any top-level window's frame: the override-redirect
// windows (tooltips, menus) a program maps at the root, seen from outside the program.
// Also moves the real pointer, as a user's mouse does.
#include <vector>

namespace testsupport {

class PopupsX11 {
 public:
  PopupsX11();  // opens $DISPLAY
  ~PopupsX11();
  PopupsX11(const PopupsX11&) = delete;
  PopupsX11& operator=(const PopupsX11&) = delete;

  bool Ok() const { return display_ != nullptr; }

  struct Popup {
    unsigned long id = 0;
    int x = 0, y = 0, w = 0, h = 0;  // root coordinates
    bool infobulle = false;          // typed as a tooltip (_NET_WM_WINDOW_TYPE_TOOLTIP)
    bool menu = false;               // typed as a menu (popup, drop-down or torn-off)
    bool liste = false;              // typed as a drop-down list's own (_NET_WM_WINDOW_TYPE_COMBO)
  };
  // The mapped override-redirect children of the root, bottom first.
  std::vector<Popup> Visibles();
  // The mapped tooltip windows.
  std::vector<Popup> Infobulles();

  // Moves the pointer to a root position through XTest.
  void DeplacerPointeur(int x, int y);

 private:
  void* display_ = nullptr;
};

}  // namespace testsupport

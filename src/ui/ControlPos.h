#pragma once
// Anchoring of a dialog's controls: each registered control has edges that follow the
// change of the dialog's client width or height (whole or half) when the dialog is resized.
// The client size at SetParent is a minimum below which nothing moves further, unless
// negative moves are allowed.
#include <cstdint>
#include <vector>

#include <wx/weakref.h>
#include <wx/window.h>

constexpr uint32_t CTRLPOS_MOVE_X = 0x01;       // left and right edges follow the width change
constexpr uint32_t CTRLPOS_MOVE_Y = 0x02;       // top and bottom edges follow the height change
constexpr uint32_t CTRLPOS_SIZE_X = 0x04;       // the right edge follows the width change
constexpr uint32_t CTRLPOS_SIZE_Y = 0x08;       // the bottom edge follows the height change
constexpr uint32_t CTRLPOS_MOVE_Y_HALF = 0x10;  // top and bottom edges follow half the height change
constexpr uint32_t CTRLPOS_SIZE_Y_HALF = 0x20;  // the bottom edge follows half the height change

namespace ctrlpos {

// A rectangle by its edges (right and bottom exclusive), as the moves are defined on edges.
struct Bords {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Bords&) const = default;
};

// How far one dimension changed between two client sizes. Without negative moves every
// size below the minimum counts as the minimum.
int Changement(int nouveau, int ancien, int minimum, bool negatif);

// Half of that change. Halves are taken of the distance from the minimum and then
// differenced, so that many small steps add up to exactly half the whole change
// (one pixel at a time would otherwise never move anything).
int DemiChangement(int nouveau, int ancien, int minimum, bool negatif);

// Width and height a control lacks because an earlier step would have made it negative.
// Kept per control so that growing back restores the size it would have had.
struct Manque {
  int largeur = 0, hauteur = 0;
};

// Applies the flags to a control's edges. The size never becomes negative.
Bords Appliquer(Bords r, uint32_t flags, int dW, int dH, int dHDemi, Manque& manque);

}  // namespace ctrlpos

class CControlPos {
 public:
  // Users pass nullptr and call SetParent in their initialisation; a parent given here
  // is taken as SetParent would take it.
  explicit CControlPos(wxWindow* pParent = nullptr);
  virtual ~CControlPos();
  CControlPos(const CControlPos&) = delete;
  CControlPos& operator=(const CControlPos&) = delete;

  // The parent's current client size becomes both the minimum and the last size.
  void SetParent(wxWindow* pParent);

  // False when there is no parent or it has no child with that id.
  bool AddControl(int nID, uint32_t dwFlags);
  // False when the window or the parent is missing. A control added twice moves twice.
  bool AddControlWnd(wxWindow* pWnd, uint32_t dwFlags);

  void AllowNegativeMoves(bool bNegativeMoves) { m_bNegativeMoves = bNegativeMoves; }

  // Moves the controls for the parent's current client size; the owner calls it from
  // its size handler. Nothing happens before SetParent.
  virtual void MoveControls();
  // The last size becomes the parent's current client size.
  virtual void StoreParentSize();

  int RemoveAllControls();

  size_t GetCount() const { return m_entries.size(); }

 private:
  struct Entry {
    wxWeakRef<wxWindow> wnd;
    uint32_t flags = 0;
    ctrlpos::Manque manque;
  };

  wxWindow* m_pParent = nullptr;
  int m_nOldWidth = 0, m_nOldHeight = 0;
  int m_nMinWidth = 0, m_nMinHeight = 0;
  bool m_bNegativeMoves = false;
  std::vector<Entry> m_entries;
};

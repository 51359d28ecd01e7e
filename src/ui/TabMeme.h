#pragma once
// A control made of several windows that Tab reaches whatever its state when its window was
// laid out.
//
// GTK moves the focus along chains the toolkit builds, at the first idle time after they are
// made, from each window's children. A control made of several windows (a date picker: a
// combo holding a text field) joins its parent's chain, and its own parts join its own, only
// when a part can take the focus at that moment: a control disabled or hidden then is left out
// for good, and Tab never reaches it once it is enabled or shown (a contest's dates after
// "Modifier"). Here its own chain is made as it is made, while enabled, and it always joins its
// parent's; GTK passes over it while it is disabled or hidden, as over any control.
#include <utility>

template <class Controle>
class CTabMeme : public Controle {
 public:
  template <class... Arguments>
  explicit CTabMeme(Arguments&&... arguments) : Controle(std::forward<Arguments>(arguments)...) {
    // The toolkit's idle work for the control: its chain, made now.
    this->OnInternalIdle();
  }
  bool AcceptsFocusFromKeyboard() const override { return true; }
};

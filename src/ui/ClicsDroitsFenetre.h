#pragma once
// Right clicks a window's controls keep from it. Under GTK a disabled control gets no mouse
// event at all, and a drop-down list's button takes the right button for itself: neither
// tells its window, whose menu for that place never opens. The press is taken here as the
// X server delivers it to the window, before the toolkit hands it to a control.
#include <functional>

#include <wx/gdicmn.h>

class wxTopLevelWindow;

namespace rivax {

// From now on every right-button press on `fenetre` (for as long as it lives) is first
// offered to `surClic`, with the pointer's point on the screen. When it answers true the
// press is its own (a menu it will open; never opened from inside the call) and no control
// gets it; false leaves the press to the controls.
void IntercepterClicsDroits(wxTopLevelWindow* fenetre, std::function<bool(const wxPoint& ecran)> surClic);

}  // namespace rivax

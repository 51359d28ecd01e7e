#pragma once
// A click injected from a window of this program. While one of its windows holds the
// mouse capture (a drag from a quick-form handle), the X server hands every click to
// that window, whatever lies under the pointer: the capture is let go on the GUI thread,
// and the GUI's display connection synchronised, before the sender's click is queued.
#include <functional>
#include <string_view>

#include "platform/EnvoiTouches.h"

// Releases every mouse capture this program's windows hold; GUI thread only.
void LibererCaptureSouris();

// LibererCaptureSouris, then one left click where the pointer is (CliquerSouris).
void CliquerSourisLibre(long x, long y);

// LibererCaptureSouris, then what a drop of a quick-form macro plays: two clicks 200 ms
// apart and the macro typed (ActionsDepot). False when a brace body was too long. `fin`
// is told how the typing ended, on the sender's thread.
bool DeposerMacro(std::string_view macro, std::function<void(rivax::FinJeu)> fin = {});

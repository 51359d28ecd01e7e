#include "ui/LibelleAuClavier.h"

#include "ui/FonctionToolkit.h"

CLibelleAuClavier::CLibelleAuClavier(wxWindow* parent, wxWindowID id, const wxString& texte, long style) {
  // Made here rather than by the base's constructor: the toolkit asks the control whether it
  // takes the focus while making it, and would get the plain label's answer from there.
  Create(parent, id, texte, wxDefaultPosition, wxDefaultSize, style);
#ifdef __WXGTK__
  // GTK gives the focus to a label only when its text can be selected; it then selects the
  // whole text as the focus comes, and keeps it selected once the focus has gone, where it
  // would still look focused.
  using Selectionnable = void (*)(void* label, int oui);
  using Selectionner = void (*)(void* label, int debut, int fin);
  static const auto selectionnable = rivax::FonctionToolkit<Selectionnable>("gtk_label_set_selectable");
  static const auto selectionner = rivax::FonctionToolkit<Selectionner>("gtk_label_select_region");
  if (selectionnable && GetHandle()) selectionnable(GetHandle(), 1);
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    e.Skip();
    if (selectionner && GetHandle()) selectionner(GetHandle(), 0, 0);
  });
#endif
}

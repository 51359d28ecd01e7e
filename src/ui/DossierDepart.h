#pragma once
// Where the file and folder choosers open: among the user's files, never in the folder the
// program happened to be started from (the toolkit's chooser shows that one when given none).
#include <wx/string.h>

namespace rivax {

// `voulu` when it names an existing folder by a full path; else the data folder; else the
// home folder.
wxString DossierDepart(const wxString& voulu = wxString());

// The same for a chooser whose field already names a file: that file's folder first.
wxString DossierDepartFichier(const wxString& fichier);

}  // namespace rivax

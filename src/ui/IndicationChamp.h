#pragma once
// A hint in an empty field: a grey text saying what the field is for, drawn where the typed
// text goes and gone as soon as the field holds any; it is never the field's value.
class wxString;
class wxTextCtrl;

namespace rivax {

// Shows `indication` in `champ` while it is empty (a single-line edit through the toolkit's
// own hint, a multi-line one drawn over its empty text).
void IndicationChamp(wxTextCtrl* champ, const wxString& indication);

}  // namespace rivax

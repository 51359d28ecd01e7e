#pragma once
// The toolkit speaks Unicode; the program keeps cp1252 bytes. These two cross the border.
#include <string>
#include <wx/stattext.h>
#include <wx/string.h>

#include "platform/Cp1252.h"

inline wxString ToWx(const std::string& cp1252) {
  return wxString::FromUTF8(rivax::Cp1252ToUtf8(cp1252));
}

inline std::string FromWx(const wxString& text) {
  return rivax::Utf8ToCp1252(std::string(text.utf8_str()));
}

// `texte` with the space French sets before "!", "?", ":" and ";" made a no-break one, for a
// text the program wraps itself: the sign never starts a line on its own.
inline wxString InsecablesFrancais(wxString texte) {
  for (const char signe : {'!', '?', ':', ';'})
    texte.Replace(wxString(' ') + signe, wxString(wxUniChar(0xA0)) + signe);
  return texte;
}

// Gives `controle` the label `texte` wrapped at `largeur` pixels as wxStaticText::Wrap() does,
// a French "!", "?", ":" or ";" kept on its word's line: where the line breaks depends on the
// user's font.
inline void ReplierEnFrancais(wxStaticText* controle, const wxString& texte, int largeur) {
  controle->SetLabel(InsecablesFrancais(texte));
  controle->Wrap(largeur);
}

// The same with the label `controle` has.
inline void ReplierEnFrancais(wxStaticText* controle, int largeur) {
  ReplierEnFrancais(controle, controle->GetLabel(), largeur);
}

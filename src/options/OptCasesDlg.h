#pragma once
// Small helpers of the option pages' windows: check boxes exchanged with int members
// (0 or 1), long captions folded on several lines, and the tab a page sits in.
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

#include <string>
#include <utility>
#include <vector>

#include "ui/WxText.h"

// A caption folded at blanks so that no line passes `largeur` characters (a word longer
// stays whole); line breaks already in the text stay.
inline wxString ReplierLibelle(const std::string& texte, size_t largeur = 90) {
  std::string out;
  size_t debutLigne = 0, dernierBlanc = std::string::npos;
  for (char c : texte) {
    out += c;
    if (c == '\n') {
      debutLigne = out.size();
      dernierBlanc = std::string::npos;
    } else if (c == ' ') {
      dernierBlanc = out.size() - 1;
    }
    if (out.size() - debutLigne > largeur && dernierBlanc != std::string::npos) {
      out[dernierBlanc] = '\n';
      debutLigne = dernierBlanc + 1;
      dernierBlanc = std::string::npos;
    }
  }
  return ToWx(out);
}

// The check boxes of a page, each tied to its member of the page's model.
class CCasesOptions {
 public:
  wxCheckBox* Ajouter(wxWindow* parent, int id, const std::string& libelle, int& membre) {
    auto* c = new wxCheckBox(parent, id, ReplierLibelle(libelle));
    m_cases.emplace_back(c, &membre);
    return c;
  }
  void Montrer() const {
    for (const auto& [c, m] : m_cases) c->SetValue(*m != 0);
  }
  void Lire() const {
    for (const auto& [c, m] : m_cases) *m = c->GetValue() ? 1 : 0;
  }

 private:
  std::vector<std::pair<wxCheckBox*, int*>> m_cases;
};

// The tabbed control holding `w` and the index of the tab it sits in, or nullptr.
inline wxBookCtrlBase* ClasseurDe(wxWindow* w, int* index) {
  for (wxWindow* enfant = w; enfant && enfant->GetParent(); enfant = enfant->GetParent()) {
    if (auto* classeur = dynamic_cast<wxBookCtrlBase*>(enfant->GetParent())) {
      if (index) *index = classeur->FindPage(enfant);
      return classeur;
    }
  }
  return nullptr;
}

// `w` shifted right by `retrait` pixels, for a control that depends on the one above it.
inline wxSizer* EnRetrait(wxWindow* w, int retrait = 20) {
  auto* s = new wxBoxSizer(wxHORIZONTAL);
  s->AddSpacer(retrait);
  s->Add(w, wxSizerFlags(1).CentreVertical());
  return s;
}
inline wxSizer* EnRetrait(wxSizer* contenu, int retrait = 20) {
  auto* s = new wxBoxSizer(wxHORIZONTAL);
  s->AddSpacer(retrait);
  s->Add(contenu, wxSizerFlags(1).CentreVertical());
  return s;
}

#pragma once
// What the display tests of the statistics windows share: real clicks, a combo choice as
// the user's selection sends it, the clipboard's text in cp1252, and small bases.
#include <string>

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "database/ConcList.h"
#include "ui/WxText.h"

namespace statstest {

using guitest::Cliquer;

inline void Touche(int code) {
  wxUIActionSimulator sim;
  sim.Char(code);
  guitest::Pump();
}

// Selects entry `n` and sends the selection event a user's pick sends.
inline void Choisir(wxWindow* parent, int id, int n) {
  auto* combo = guitest::Find<wxChoice>(parent, id);
  ASSERT_TRUE(combo);
  combo->SetSelection(n);
  wxCommandEvent e(wxEVT_CHOICE, id);
  e.SetEventObject(combo);
  e.SetInt(n);
  combo->ProcessWindowEvent(e);
  guitest::Pump();
}

// A static's text in cp1252.
inline std::string Texte(wxWindow* parent, int id) {
  auto* s = guitest::Find<wxStaticText>(parent, id);
  return s ? FromWx(s->GetLabel()) : std::string("<absent>");
}

inline std::string PressePapiers() { return FromWx(guitest::TextePressePapiers()); }

inline void ViderPressePapiers() { guitest::EcrirePressePapiers("vide"); }

inline CLot Lot(int32_t id, int64_t date, int32_t etat, const std::string& valeur, const std::string& categorie = "JOU",
                int32_t type = LOT_INTERNET, const std::string& site = "a.fr", const std::string& revente = "") {
  CLot l;
  l.m_id = id;
  l.m_date = date;
  l.m_etat = etat;
  l.m_valeur = valeur;
  l.m_revente = revente;
  l.m_categorie = categorie;
  l.m_typeConc = type;
  l.m_site = site;
  return l;
}

}  // namespace statstest

#include "ui/Accessibilite.h"

#include <algorithm>

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/eventfilter.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/toplevel.h>

#include "ui/FonctionToolkit.h"

namespace rivax {

namespace {

#ifdef __WXGTK__
// GTK's and ATK's own calls, taken from the toolkit already loaded: this build has no GTK
// headers.
using Accessible = void* (*)(void* widget);
using NommerAtk = void (*)(void* objet, const char* nom);
using Relier = void (*)(void* libelle, void* champ);
using AjouterRelation = int (*)(void* objet, int relation, void* cible);
using Type = unsigned long (*)();
using EstDe = int (*)(void* instance, unsigned long type);
constexpr int kRelationNomme = 3;     // ATK_RELATION_LABEL_FOR
constexpr int kRelationNommePar = 4;  // ATK_RELATION_LABELLED_BY
constexpr int kRelationMembreDe = 5;  // ATK_RELATION_MEMBER_OF

struct ToolkitAccessible {
  Accessible accessible = FonctionToolkit<Accessible>("gtk_widget_get_accessible");
  NommerAtk nommer = FonctionToolkit<NommerAtk>("atk_object_set_name");
  Relier relier = FonctionToolkit<Relier>("gtk_label_set_mnemonic_widget");
  AjouterRelation ajouterRelation = FonctionToolkit<AjouterRelation>("atk_object_add_relationship");
  Type typeLibelle = FonctionToolkit<Type>("gtk_label_get_type");
  Type typeWidget = FonctionToolkit<Type>("gtk_widget_get_type");
  EstDe estDe = FonctionToolkit<EstDe>("g_type_check_instance_is_a");
  bool Complet() const {
    return accessible && nommer && relier && ajouterRelation && typeLibelle && typeWidget && estDe;
  }
};

const ToolkitAccessible& GtkAccessible() {
  static const ToolkitAccessible t;
  return t;
}

// The GTK widget the keys and the reader meet for a wx control: the text view of a
// multi-line edit, the entry of a combo, the list's own area.
void* WidgetLu(wxWindow* w) {
  if (!w) return nullptr;
  void* widget = w->GetConnectWidget();
  return widget ? widget : w->GetHandle();
}
#endif

// The window a field is reached by: an edit or a list (also inside a control made of
// several, such as a date or an editable combo); null when `w` is no field.
wxWindow* ChampDe(wxWindow* w) {
  if (dynamic_cast<wxTextCtrl*>(w) || dynamic_cast<wxChoice*>(w) || dynamic_cast<wxComboBox*>(w) ||
      dynamic_cast<wxSpinCtrl*>(w) || dynamic_cast<wxSpinCtrlDouble*>(w) || dynamic_cast<wxListBox*>(w))
    return w;
  if (auto* combo = dynamic_cast<wxComboCtrl*>(w)) return combo->GetTextCtrl() ? combo->GetTextCtrl() : w;
  if (dynamic_cast<wxDatePickerCtrl*>(w) || dynamic_cast<wxListCtrl*>(w)) {
    // Made of other windows: the one that takes the keys.
    for (wxWindow* enfant : w->GetChildren())
      if (wxWindow* champ = ChampDe(enfant)) return champ;
    for (wxWindow* enfant : w->GetChildren())
      if (enfant->AcceptsFocus()) return enfant;
    return w;
  }
  return nullptr;
}

// A label: a text of one line, or one with a line that ends with ":" (a paragraph of
// explanation above a field names nothing), or a box or radio button that the field after it
// goes with.
bool EstLibelle(const wxWindow* w) {
  if (dynamic_cast<const wxCheckBox*>(w) || dynamic_cast<const wxRadioButton*>(w)) return true;
  if (!dynamic_cast<const wxStaticText*>(w)) return false;
  const wxString texte = static_cast<const wxStaticText*>(w)->GetLabelText().Strip(wxString::both);
  if (texte.empty() || !texte.Contains("\n")) return !texte.empty();
  for (const wxString& ligne : wxSplit(texte, '\n', '\0'))
    if (ligne.Strip(wxString::both).EndsWith(":")) return true;
  return false;
}

// The sizer that holds `cible` (a window or a sizer) under `racine`, and its place there.
bool Chercher(wxSizer* racine, const wxObject* cible, wxSizer*& trouve, size_t& place) {
  if (!racine) return false;
  const wxSizerItemList& items = racine->GetChildren();
  size_t i = 0;
  for (const wxSizerItem* item : items) {
    if (item->GetWindow() == cible || item->GetSizer() == cible) {
      trouve = racine;
      place = i;
      return true;
    }
    if (Chercher(item->GetSizer(), cible, trouve, place)) return true;
    ++i;
  }
  return false;
}

// The sizer holding `cible` in the layout of `w`'s window or of a window around it.
bool ChercherDansLesFenetres(wxWindow* w, const wxObject* cible, wxSizer*& trouve, size_t& place) {
  for (wxWindow* f = w; f; f = f->IsTopLevel() ? nullptr : f->GetParent())
    if (Chercher(f->GetSizer(), cible, trouve, place)) return true;
  return false;
}

// The label that names the field `w`: the window before it in its row or column of the layout
// (for a field in a row of fields, the label of the row); without a layout, the window made
// just before it. Null when that window is no label.
wxWindow* LibelleDe(wxWindow* w) {
  if (!w->GetContainingSizer()) {
    wxWindow* precedent = nullptr;
    if (w->GetParent())
      for (wxWindow* frere : w->GetParent()->GetChildren()) {
        if (frere == w) break;
        if (!frere->IsTopLevel()) precedent = frere;
      }
    return precedent && EstLibelle(precedent) ? precedent : nullptr;
  }
  const wxObject* cible = w;
  for (int niveau = 0; niveau < 3; ++niveau) {
    wxSizer* s = nullptr;
    size_t place = 0;
    if (!ChercherDansLesFenetres(w, cible, s, place)) return nullptr;
    // In a grid, the cell before it on its line.
    const auto* grille = dynamic_cast<const wxGridSizer*>(s);
    const int colonnes = grille ? std::max(1, grille->GetEffectiveColsCount()) : 0;
    const bool debutDeLigne = place == 0 || (grille && place % static_cast<size_t>(colonnes) == 0);
    wxWindow* precedent = debutDeLigne ? nullptr : s->GetItem(place - 1)->GetWindow();
    if (precedent && EstLibelle(precedent)) return precedent;
    // A field in a row of fields is named by the row's label.
    const auto* ligne = dynamic_cast<const wxBoxSizer*>(s);
    const bool rangee = ligne && ligne->GetOrientation() == wxHORIZONTAL;
    if (!rangee || (precedent && !ChampDe(precedent)) || (!precedent && !debutDeLigne)) return nullptr;
    cible = s;
  }
  return nullptr;
}

void Nommer(wxWindow* w, const wxString& nom) {
#ifdef __WXGTK__
  const ToolkitAccessible& gtk = GtkAccessible();
  if (!gtk.Complet() || !w || !w->GetHandle() || nom.empty()) return;
  if (void* objet = gtk.accessible(w->GetHandle())) gtk.nommer(objet, nom.utf8_str());
#else
  (void)w;
  (void)nom;
#endif
}

void Lier(wxWindow* libelle, wxWindow* champ) {
#ifdef __WXGTK__
  const ToolkitAccessible& gtk = GtkAccessible();
  void* l = libelle ? libelle->GetHandle() : nullptr;
  void* c = WidgetLu(champ);
  if (!gtk.Complet() || !l || !c || !gtk.estDe(c, gtk.typeWidget())) return;
  if (gtk.estDe(l, gtk.typeLibelle())) {
    // GTK's own link: the reader reads the label with the field, and a letter the label
    // underlines goes to the field.
    gtk.relier(l, c);
    return;
  }
  // A box or radio button: the relations themselves.
  void* objetLibelle = gtk.accessible(l);
  void* objetChamp = gtk.accessible(c);
  if (!objetLibelle || !objetChamp) return;
  gtk.ajouterRelation(objetChamp, kRelationNommePar, objetLibelle);
  gtk.ajouterRelation(objetLibelle, kRelationNomme, objetChamp);
#else
  (void)libelle;
  (void)champ;
#endif
}

// GTK reads a radio button's group for the first time as a group that changed, and removes
// the relation of the old one, which it never made: ATK complains of the missing relation.
// The button is given one, which GTK then replaces by the group's.
void AnnoncerGroupe(wxRadioButton* bouton) {
#ifdef __WXGTK__
  const ToolkitAccessible& gtk = GtkAccessible();
  if (!gtk.Complet() || !bouton->GetHandle()) return;
  if (void* objet = gtk.accessible(bouton->GetHandle())) gtk.ajouterRelation(objet, kRelationMembreDe, objet);
#else
  (void)bouton;
#endif
}

wxString TexteBulle(const wxWindow* w) {
  wxString bulle = w->GetToolTipText();
  bulle.Replace("\n", " ");
  return bulle;
}

void Parcourir(wxWindow* w) {
  for (wxWindow* enfant : w->GetChildren()) {
    if (enfant->IsTopLevel()) continue;
    if (SansTexte(enfant)) {
      if (const wxString bulle = TexteBulle(enfant); !bulle.empty()) Nommer(enfant, bulle);
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(enfant)) {
      AnnoncerGroupe(radio);
    }
    if (wxWindow* champ = ChampDe(enfant)) {
      if (wxWindow* libelle = LibelleDe(enfant)) Lier(libelle, champ);
      continue;  // its inner windows are the field itself
    }
    Parcourir(enfant);
  }
}

class CSuiviAccessibilite : public wxEventFilter {
 public:
  int FilterEvent(wxEvent& e) override {
    if (e.GetEventType() == wxEVT_SHOW && static_cast<wxShowEvent&>(e).IsShown())
      if (auto* fenetre = dynamic_cast<wxTopLevelWindow*>(e.GetEventObject())) RendreAccessible(fenetre);
    return Event_Skip;
  }
};

CSuiviAccessibilite* g_suivi = nullptr;

}  // namespace

void SuivreAccessibilite() {
  if (g_suivi) return;
  // Lives as long as the program: the toolkit keeps the filter until it ends.
  g_suivi = new CSuiviAccessibilite;
  wxEvtHandler::AddFilter(g_suivi);
}

void RendreAccessible(wxWindow* fenetre) {
  if (!fenetre) return;
  Parcourir(fenetre);
}

bool SansTexte(const wxWindow* controle) {
  if (dynamic_cast<const wxStaticBitmap*>(controle)) return true;
  const auto* bouton = dynamic_cast<const wxAnyButton*>(controle);
  if (!bouton) return false;
  for (const wxUniChar c : bouton->GetLabelText())
    if (wxIsalnum(c)) return false;
  return true;
}

void NommerPourLecteur(wxWindow* controle, const wxString& nom) {
  wxString texte = nom;
  texte.Replace("\n", " ");
  Nommer(controle, texte);
}

void DecrirePourLecteur(wxWindow* controle, const wxString& description) {
#ifdef __WXGTK__
  using Decrire = void (*)(void* objet, const char* texte);
  static const auto decrire = FonctionToolkit<Decrire>("atk_object_set_description");
  const ToolkitAccessible& gtk = GtkAccessible();
  if (!decrire || !gtk.accessible || !controle || !controle->GetHandle()) return;
  wxString texte = description;
  texte.Replace("\n", " ");
  if (void* objet = gtk.accessible(controle->GetHandle())) decrire(objet, texte.utf8_str());
#else
  (void)controle;
  (void)description;
#endif
}

void RolePourLecteur(wxWindow* controle, const char* role) {
#ifdef __WXGTK__
  using RolePour = int (*)(const char* nom);
  using DefinirRole = void (*)(void* objet, int role);
  static const auto rolePour = FonctionToolkit<RolePour>("atk_role_for_name");
  static const auto definir = FonctionToolkit<DefinirRole>("atk_object_set_role");
  const ToolkitAccessible& gtk = GtkAccessible();
  if (!rolePour || !definir || !gtk.accessible || !controle || !controle->GetHandle()) return;
  const int r = rolePour(role);
  if (r <= 0) return;  // ATK_ROLE_INVALID: no such role
  if (void* objet = gtk.accessible(controle->GetHandle())) definir(objet, r);
#else
  (void)controle;
  (void)role;
#endif
}

}  // namespace rivax

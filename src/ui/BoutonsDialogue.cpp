#include "ui/BoutonsDialogue.h"

#include <algorithm>
#include <memory>

#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "ui/LettresBoutons.h"

namespace rivax {

namespace {

struct Rangee {
  CLettresBoutons lettres;
  // Set for a window's letters alone (LettresBoutons): the window and the tab of it, if any.
  wxWeakRef<wxTopLevelWindow> fenetre;
  wxWeakRef<wxWindow> zone;
};

// The rows of the windows still open, for RenommerBouton; each row lives with the key
// handler of its window.
std::vector<std::weak_ptr<Rangee>>& Rangees() {
  static std::vector<std::weak_ptr<Rangee>> rangees;
  return rangees;
}

bool Contient(const wxWindow* w, const wxWindow* descendant) {
  for (; descendant; descendant = descendant->GetParent())
    if (descendant == w) return true;
  return false;
}

// The letters that the window's other controls underline (a check box, a label that names
// the field after it...): Alt with one of them is theirs. The tabs of a notebook show one at
// a time: only the one holding `zone` counts, each other tab has letters of its own.
void LettresPrises(const wxWindow* w, const std::vector<wxButton*>& rangee, std::vector<wxChar>& prises,
                   const wxWindow* zone = nullptr) {
  const bool onglets = dynamic_cast<const wxBookCtrlBase*>(w) != nullptr;
  for (const wxWindow* enfant : w->GetChildren()) {
    if (enfant->IsTopLevel()) continue;
    if (onglets && !Contient(enfant, zone)) continue;
    const auto* bouton = dynamic_cast<const wxButton*>(enfant);
    if (const auto* c = dynamic_cast<const wxControl*>(enfant);
        c && !(bouton && std::find(rangee.begin(), rangee.end(), bouton) != rangee.end()))
      if (const wxChar lettre = LettreMarquee(c->GetLabel())) prises.push_back(lettre);
    LettresPrises(enfant, rangee, prises, zone);
  }
}

}  // namespace

void RangeeBoutons(wxTopLevelWindow* fenetre, const std::vector<wxButton*>& boutons, wxButton* annuler) {
  auto rangee = std::make_shared<Rangee>();
  std::vector<wxChar> prises;
  LettresPrises(fenetre, boutons, prises);
  rangee->lettres.Attribuer(boutons, prises);
  std::erase_if(Rangees(), [](const std::weak_ptr<Rangee>& r) { return r.expired(); });
  Rangees().push_back(rangee);

  auto* dialogue = dynamic_cast<wxDialog*>(fenetre);
  // The toolkit's dialog presses its escape button for Escape and for the close box, after
  // the window's own key handlers: a window that reads Escape itself keeps its rule.
  if (dialogue) dialogue->SetEscapeId(annuler ? annuler->GetId() : wxID_NONE);
  wxWeakRef<wxButton> bouton(annuler);
  fenetre->Bind(wxEVT_CHAR_HOOK, [rangee, fenetre, dialogue, bouton](wxKeyEvent& e) {
    // A letter alone is typed in the window's fields: only Alt with it presses a button.
    if (rangee->lettres.Repondre(e, false)) return;
    if (e.GetKeyCode() == WXK_ESCAPE && !e.HasAnyModifiers()) {
      if (!bouton && !(dialogue && dialogue->GetEscapeId() != wxID_NONE)) {
        // No cancel button: Escape closes the window as its close box does.
        fenetre->Close();
        return;
      }
      if (bouton && !dialogue && bouton->IsShown() && bouton->IsEnabled()) {
        wxCommandEvent clic(wxEVT_BUTTON, bouton->GetId());
        clic.SetEventObject(bouton.get());
        bouton->GetEventHandler()->ProcessEvent(clic);
        return;
      }
    }
    e.Skip();
  });
}

void LettresBoutons(wxTopLevelWindow* fenetre, const std::vector<wxButton*>& boutons, wxWindow* zone) {
  std::vector<wxChar> prises;
  LettresPrises(fenetre, boutons, prises, zone);
  std::erase_if(Rangees(), [](const std::weak_ptr<Rangee>& r) { return r.expired(); });
  for (const std::weak_ptr<Rangee>& r : Rangees())
    if (const std::shared_ptr<Rangee> rangee = r.lock();
        rangee && rangee->fenetre.get() == fenetre && rangee->zone.get() == zone) {
      rangee->lettres.Attribuer(boutons, prises);
      return;
    }
  auto rangee = std::make_shared<Rangee>();
  rangee->fenetre = fenetre;
  rangee->zone = zone;
  rangee->lettres.Attribuer(boutons, prises);
  Rangees().push_back(rangee);
  fenetre->Bind(wxEVT_CHAR_HOOK, [rangee](wxKeyEvent& e) {
    // Only Alt with a letter presses a button: a letter alone is the window's own (a list's
    // search, a field).
    if (!rangee->lettres.Repondre(e, false)) e.Skip();
  });
}

void RenommerBouton(wxButton* bouton, const wxString& libelle) {
  for (const std::weak_ptr<Rangee>& r : Rangees())
    if (const std::shared_ptr<Rangee> rangee = r.lock(); rangee && rangee->lettres.Renommer(bouton, libelle)) return;
  bouton->SetLabel(libelle);
}

void RangeeValiderAnnuler(wxTopLevelWindow* fenetre) {
  auto* valider = dynamic_cast<wxButton*>(fenetre->FindWindow(wxID_OK));
  auto* annuler = dynamic_cast<wxButton*>(fenetre->FindWindow(wxID_CANCEL));
  std::vector<wxButton*> boutons;
  for (wxButton* b : {valider, annuler})
    if (b) boutons.push_back(b);
  RangeeBoutons(fenetre, boutons, annuler);
}

}  // namespace rivax

#pragma once
// The reminders' month calendar: weeks from Monday, week numbers, six weeks so the ends of
// the neighbouring months show, and the days holding a note in bold in every month shown
// (the toolkit's calendars mark days of the shown month only). A click on a day selects
// it (a neighbouring month's day brings that month), the arrows of the heading and
// Page Up / Page Down change the month, the arrow keys move the selection.
#include <cstdint>
#include <functional>

#include <wx/control.h>

#include "platform/Jours.h"
#include "tools/PenseBeteModele.h"

class CCalendrierPenseBete : public wxControl {
 public:
  CCalendrierPenseBete(wxWindow* parent, wxWindowID id);

  // The selected day.
  rivax::Jour Jour() const;
  // Selects a day, without telling m_surChangement.
  void SetJour(rivax::Jour jour);
  JourGrille JourSelectionne() const { return m_selection; }
  int AnneeAffichee() const { return m_annee; }
  int MoisAffiche() const { return m_mois; }

  // The bits of a month's days holding a note (bit k-1 for day k); asked at each drawing.
  std::function<uint32_t(int annee, int mois)> m_joursGras;
  // Called after the user selected another day, with that day.
  std::function<void(rivax::Jour)> m_surChangement;

  // True when a day of the grid is drawn bold (it holds a note).
  bool EnGras(const JourGrille& j) const;

  // Tests: where a day of the grid, or the heading's arrows, are drawn (client coordinates).
  wxRect RectangleJour(const JourGrille& j) const;
  wxRect RectangleFleche(bool suivant) const;

 protected:
  wxSize DoGetBestClientSize() const override;

 private:
  void Mesurer();
  void OnPaint(wxPaintEvent&);
  void OnClic(wxMouseEvent&);
  void OnTouche(wxKeyEvent&);
  // Selects a day (the month shown follows it) and tells the owner when it changed.
  void Choisir(int annee, int mois, int jour, bool prevenir);
  void DecalerJours(int n);
  void DecalerMois(int n);

  int m_annee = 1970, m_mois = 1;  // month shown
  JourGrille m_selection{1970, 1, 1};
  int m_case = 24, m_hautCase = 20, m_entete = 24;  // sizes in pixels
  wxFont m_police, m_gras;
};

#pragma once
// The program's main window (dialog 102).
#include <wx/dialog.h>

constexpr int IDD_RIVAX_DIALOG = 102;

class CRivaxDlg : public wxDialog {
 public:
  explicit CRivaxDlg(wxWindow* parent);

  // Brings the window to the front, restoring it when minimised (a second start asks for this).
  void MontrerAuPremierPlan();
};

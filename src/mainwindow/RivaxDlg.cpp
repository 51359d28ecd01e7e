#include "mainwindow/RivaxDlg.h"

#include "app/AppTexts.h"
#include "ui/WxText.h"

CRivaxDlg::CRivaxDlg(wxWindow* parent)
    : wxDialog(parent, IDD_RIVAX_DIALOG, ToWx(AppTexts().m_titre2), wxDefaultPosition,
               wxSize(900, 600), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX) {
  SetMinSize(wxSize(640, 400));
  Centre();
}

void CRivaxDlg::MontrerAuPremierPlan() {
  if (IsIconized()) Iconize(false);
  Show();
  Raise();
}

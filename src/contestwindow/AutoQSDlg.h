#pragma once
// "QS automatique": the minimum and the step of an arithmetic progression of tie-breaker
// answers over the logins, with a preview of the first and last values.
#include <cstdint>

#include "ui/DialogueModal.h"

class wxStaticText;
class wxTextCtrl;

class CAutoQSDlg : public CDialogueModal {
 public:
  enum { IDC_QS_MIN = 1367, IDC_QS_PAS = 1368, IDC_PREMIER = 1369, IDC_DERNIER = 1370 };

  CAutoQSDlg(int nLogins, bool bAutofill, wxWindow* parent);

  int32_t Minimum() const;
  int32_t Pas() const;
  void MajApercu();

 private:
  wxTextCtrl* m_min;
  wxTextCtrl* m_pas;
  wxStaticText* m_premier;
  wxStaticText* m_dernier;
  int m_nLogins;
  bool m_bAutofill;
};

// The clipboard part of the shared helpers (the only one that needs the toolkit).
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "ui/Utilitaires.h"
#include "ui/WxText.h"

bool CopierDansPressePapiers(std::string strTexte) {
  if (!wxTheClipboard->Open()) return false;
  // The clipboard proper, not the primary selection of X.
  wxTheClipboard->UsePrimarySelection(false);
  const bool ok = wxTheClipboard->SetData(new wxTextDataObject(ToWx(strTexte)));
  wxTheClipboard->Close();
  return ok;
}

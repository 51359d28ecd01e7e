#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "GuiTest.h"
#include "ui/Utilitaires.h"

namespace {
wxString ClipboardText() {
  wxString out;
  if (wxTheClipboard->Open()) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data)) out = data.GetText();
    wxTheClipboard->Close();
  }
  return out;
}
}  // namespace

TEST(PressePapiers, CopiesTheTextReplacingWhatWasThere) {
  ASSERT_TRUE(CopierDansPressePapiers("ancien"));
  ASSERT_TRUE(CopierDansPressePapiers("R\xE9ponse : 12 345 \x80"));  // cp1252 e-acute and euro
  EXPECT_EQ(ClipboardText(), wxString::FromUTF8("Réponse : 12 345 €"));
  EXPECT_TRUE(CopierDansPressePapiers(""));
  EXPECT_EQ(ClipboardText(), "");
}

/*
 * Copies text to the clipboard and reads it back, checking that each copy replaces the last and
 * cp1252 bytes arrive as Unicode.
 */
#include <gtest/gtest.h>


#include "GuiTest.h"
#include "ui/Utilitaires.h"

using guitest::TextePressePapiers;

TEST(PressePapiers, CopiesTheTextReplacingWhatWasThere) {
  ASSERT_TRUE(CopierDansPressePapiers("ancien"));
  ASSERT_TRUE(CopierDansPressePapiers("R\xE9ponse : 12 345 \x80"));  // cp1252 e-acute and euro
  EXPECT_EQ(TextePressePapiers(), wxString::FromUTF8("Réponse : 12 345 €"));
  EXPECT_TRUE(CopierDansPressePapiers(""));
  EXPECT_EQ(TextePressePapiers(), "");
}

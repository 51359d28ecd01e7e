#include <gtest/gtest.h>

#include <wx/defs.h>

#include "ui/DynamicIds.h"

// The toolkit refuses menu items numbered 0x7fff and above: the windows' menu command
// numbers (32771 and up) get ids below it, and come back as themselves.
TEST(DynamicIds, MenuCommandNumbersBecomeValidMenuIds) {
  for (int c : {0x7fff, 32771, 32820, 32924, 34766}) {
    const int id = WxIdDeCommande(c);
    EXPECT_GT(id, wxID_HIGHEST) << c;
    EXPECT_LT(id, 0x7fff) << c;
    EXPECT_EQ(CommandeDeWxId(id), c);
  }
  // Every mapped id, of every range, belongs to one command only.
  for (int c : {4000, 4100, 5999, 0x7fff, 34766}) {
    for (int d : {4000, 4100, 5999, 0x7fff, 34766}) {
      if (c != d) {
        EXPECT_NE(WxIdDeCommande(c), WxIdDeCommande(d)) << c << " " << d;
      }
    }
  }
  // Numbers past the mapped range have no menu id.
  EXPECT_EQ(WxIdDeCommande(34767), -1);
  EXPECT_EQ(WxIdDeCommande(40000), -1);
  // Small numbers stay themselves.
  for (int c : {1, 13, 1020, 3999, 6000, 32766}) {
    EXPECT_EQ(WxIdDeCommande(c), c);
    EXPECT_EQ(CommandeDeWxId(c), c);
  }
}

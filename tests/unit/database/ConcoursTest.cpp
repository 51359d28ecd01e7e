/*
 * Checks the texts given for type and channel codes; codes outside the vocabulary give empty ones.
 */
#include <gtest/gtest.h>

#include "database/Concours.h"

TEST(ConcoursTexts, KindAndChannelFromTheVocabulary) {
  CConcours c;
  c.m_type = 1;
  c.m_support = 2;
  EXPECT_EQ(c.GetTypeTxt(), "instant gagnant");
  EXPECT_EQ(c.GetTypeCourt(), "IG");
  EXPECT_EQ(c.GetSupportTxt(), "Facebook");
  c.m_type = 5;
  // Split literal: unsplit, the hex escape would swallow the following a.
  EXPECT_EQ(c.GetTypeTxt(), "cr\xE9" "ation");
  for (int32_t code : {7, -1, INT32_MIN, INT32_MAX}) {
    c.m_type = code;
    c.m_support = code;
    EXPECT_EQ(c.GetTypeTxt(), "") << code;
    EXPECT_EQ(c.GetTypeCourt(), "") << code;
    EXPECT_EQ(c.GetSupportTxt(), "") << code;
  }
}

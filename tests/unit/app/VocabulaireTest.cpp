/*
 * Pins the text tables for source sites, entry channels, contest kinds and IP statuses, and the
 * accessors that read them by code. Codes count from 0, and one outside its table gives an empty
 * text. The last two tests cover the functions that turn a site code and a contest number into a
 * reference and a web address, which depend on the shape of those prefixes and addresses.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/Vocabulaire.h"

TEST(Vocabulaire, TableSizes) {
  EXPECT_EQ(SourceSiteNames.size(), 17u);
  EXPECT_EQ(SourceSitePrefixes.size(), 17u);
  EXPECT_EQ(SourceSiteUrls.size(), 17u);
  EXPECT_EQ(EntryChannelNames.size(), 7u);
  EXPECT_EQ(ContestKindNames.size(), 7u);
  EXPECT_EQ(ContestKindShortNames.size(), 7u);
  EXPECT_EQ(IpStatusNames.size(), 4u);
}

TEST(Vocabulaire, FixedTexts) {
  EXPECT_STREQ(EntryChannelName(0), "site");
  EXPECT_STREQ(EntryChannelName(5), "Google+");
  EXPECT_STREQ(EntryChannelName(6), "(autre)");
  EXPECT_STREQ(ContestKindName(2), "instant gagnant + tirage au sort");
  EXPECT_STREQ(ContestKindName(3), "commentaire, partage, etc.");
  EXPECT_STREQ(ContestKindName(4), "jeu \xE0 score");
  EXPECT_STREQ(ContestKindShortName(2), "IG+TaS");
  // The literal is cut in two because a hex escape takes in every hex digit that follows, and the
  // a of "ation" is one.
  EXPECT_STREQ(ContestKindShortName(5), "cr\xE9" "ation");
  EXPECT_STREQ(IpStatusName(2), "warning");
  EXPECT_STREQ(SourceSiteName(16), "Tirelune");
  EXPECT_STREQ(SourceSitePrefix(12), "LDDJ ");
  EXPECT_STREQ(SourceSitePrefix(0), "fichier ");
  EXPECT_STREQ(SourceSitePrefix(4), "fichier ");
  EXPECT_STREQ(SourceSitePrefix(1), "M6 ");
}

TEST(Vocabulaire, CodesOutsideATableGiveTheEmptyText) {
  // Shifting 1 by 40 leaves the low 32 bits at zero: an accessor that narrowed the code would read
  // entry 0 and return "fichier " as the prefix.
  for (int64_t code : {int64_t{-1}, int64_t{17}, int64_t{INT32_MIN}, int64_t{INT32_MAX}, int64_t{1} << 40}) {
    EXPECT_STREQ(SourceSiteName(code), "");
    EXPECT_STREQ(SourceSitePrefix(code), "");
    EXPECT_STREQ(SourceSiteUrl(code), "");
  }
  for (int64_t code : {-1, 7, 1000}) {
    EXPECT_STREQ(EntryChannelName(code), "");
    EXPECT_STREQ(ContestKindName(code), "");
    EXPECT_STREQ(ContestKindShortName(code), "");
  }
  EXPECT_STREQ(IpStatusName(4), "");
  EXPECT_STREQ(IpStatusName(-1), "");
}

TEST(Vocabulaire, PrefixesEndWithOneBlankAndAddressesHaveNoTrailingSlash) {
  for (int s = 0; s < 17; ++s) {
    const std::string prefix = SourceSitePrefixes[s];
    if (!prefix.empty()) {
      EXPECT_EQ(prefix.back(), ' ') << s;
      // The one-character case is tested first, since size() - 2 would wrap round for it.
      EXPECT_TRUE(prefix.size() == 1 || prefix[prefix.size() - 2] != ' ') << s;
    }
    const std::string url = SourceSiteUrls[s];
    if (!url.empty()) {
      EXPECT_EQ(url.rfind("https://", 0), 0u) << s;
      // "/index.php" is appended directly to an address, so a final slash would be doubled.
      EXPECT_NE(url.back(), '/') << s;
      EXPECT_STRNE(SourceSiteNames[s], "") << s;  // a site offered by name
    }
  }
}

TEST(Vocabulaire, ContestReference) {
  EXPECT_EQ(ReferenceConcours(16, 4521), "Tirelune [4521]");
  EXPECT_EQ(ReferenceConcours(3, 7), "[7]");
  // Site 10's prefix is a lone blank, which shows before the bracket; site 3 has none.
  EXPECT_EQ(ReferenceConcours(10, 7), " [7]");
  EXPECT_EQ(ReferenceConcours(0, 12), "fichier [12]");
  EXPECT_EQ(ReferenceConcours(17, 5), "[5]");
  EXPECT_EQ(ReferenceConcours(-1, -5), "[-5]");
}

TEST(Vocabulaire, ContestOnItsSourceSite) {
  for (int s = -1; s <= 18; ++s) {
    const bool offered = s == 5 || (s >= 11 && s <= 16);
    EXPECT_EQ(!AdresseConcoursSurSite(s, 42).empty(), offered) << s;
  }
  const std::string maker = AdresseConcoursSurSite(16, 4521);
  EXPECT_EQ(maker, std::string(SourceSiteUrls[16]) + "/index.php?p=concours&id=4521");
  // Site 12 is offered too, but its link leaves out the contest number and opens the bare site
  // address.
  EXPECT_EQ(AdresseConcoursSurSite(12, 4521), SourceSiteUrls[12]);
}

// Password protection: round trip, a private key file, and values that must not open.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/SecretBox.h"
#include "support/TempDir.h"

using rivax::SecretBox;
using testsupport::TempDir;

TEST(SecretBox, RoundTripUnderAPrivateKeyFile) {
  TempDir d;
  const std::string cle = d.File("conf/secrets.key");
  SecretBox boite(cle);
  const std::string secret = "s\xE9same \x01 ouvre-toi";
  const auto protege = boite.Protect(secret, "pwdTL");
  ASSERT_TRUE(protege);
  EXPECT_TRUE(SecretBox::IsProtected(*protege));
  EXPECT_EQ(protege->find("s\xE9same"), std::string::npos);
  EXPECT_NE(*boite.Protect(secret, "pwdTL"), *protege);  // a fresh nonce each time
  EXPECT_EQ(SecretBox(cle).Unprotect(*protege, "pwdTL"), secret);  // the next start reads it
  EXPECT_EQ(boite.Unprotect(*boite.Protect("", "pwdTL"), "pwdTL"), "");

  struct stat st {};
  ASSERT_EQ(stat(cle.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);
}

TEST(SecretBox, ValuesThatDoNotOpen) {
  TempDir d;
  SecretBox boite(d.File("a.key"));
  const std::string protege = *boite.Protect("secret", "pwdTL");
  std::string abime = protege;
  abime[abime.size() - 3] = abime[abime.size() - 3] == 'A' ? 'B' : 'A';
  struct Cas {
    std::string valeur;
    const char* nom;
    const char* pourquoi;
  } cas[] = {
      {protege, "pwdFTP", "copied under another name"},
      {abime, "pwdTL", "damaged"},
      {"{rvx1}", "pwdTL", "marker alone"},
      {"{rvx1}!!!", "pwdTL", "not Base64"},
      {"secret", "pwdTL", "plain text"},
  };
  for (const auto& c : cas) EXPECT_FALSE(boite.Unprotect(c.valeur, c.nom)) << c.pourquoi;
  // Sealed under another user's key.
  EXPECT_FALSE(SecretBox(d.File("b.key")).Unprotect(protege, "pwdTL"));
  // Reading never makes a key: without one nothing opens and nothing is created.
  SecretBox sansCle(d.File("jamais.key"));
  EXPECT_FALSE(sansCle.Unprotect(protege, "pwdTL"));
  EXPECT_FALSE(testsupport::FileExists(d.File("jamais.key")));
}

TEST(SecretBox, ADamagedKeyFileIsNeverReplaced) {
  TempDir d;
  ASSERT_TRUE(testsupport::WriteFile(d.File("s.key"), "court"));
  SecretBox boite(d.File("s.key"));
  EXPECT_FALSE(boite.Protect("x", "pwdTL"));
  EXPECT_EQ(testsupport::ReadFile(d.File("s.key")), "court");
}

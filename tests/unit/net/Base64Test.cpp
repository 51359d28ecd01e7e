/*
 * Checks the two encoders used to put bytes into text form: Base64 and quoted-printable. Both are
 * driven by tables of input and exact expected output, since a single wrong character or line
 * break would change what a reader decodes. Further tests cover reusing one Base64 encoder and the
 * length limit on quoted-printable lines.
 */
#include "net/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The output string starts non-empty to show that Encode replaces it rather than appending. The
// length is passed separately, so zero bytes are encoded too.
std::string B64(const std::string& octets) {
  CBase64 codeur;
  std::string out = "garbage";
  codeur.Encode(out, reinterpret_cast<const unsigned char*>(octets.data()), static_cast<int>(octets.size()));
  return out;
}

TEST(Base64, EncodesTheStandardVectorsAndZeroBytes) {
  const struct {
    std::string octets, attendu;
  } cas[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string(4, '\0'), "AAAAAA=="},
      {std::string("\0\xff\0", 3), "AP8A"},
      {"\xfb\xff", "+/8="},
      {"0123456789", "MDEyMzQ1Njc4OQ=="},
  };
  for (const auto& c : cas) EXPECT_EQ(B64(c.octets), c.attendu) << c.attendu;
}

// "f" leaves an incomplete group of three bytes, which must not leak into the next call.
TEST(Base64, OneEncoderServesSeveralInputsInTurn) {
  CBase64 codeur;
  std::string out;
  codeur.Encode(out, reinterpret_cast<const unsigned char*>("f"), 1);
  EXPECT_EQ(out, "Zg==");
  codeur.Encode(out, reinterpret_cast<const unsigned char*>("foobar"), 6);
  EXPECT_EQ(out, "Zm9vYmFy");
}

TEST(QuotedPrintable, EncodesWhatTheRulesAskAndKeepsTheRest) {
  // A line holds 75 characters plus the "=" of a soft break. An escape is never split: after 74
  // letters, "=E9" moves whole to the next line.
  const struct {
    std::string texte, attendu;
  } cas[] = {
      {"", ""},
      {"Bonjour", "Bonjour"},
      {"a=b", "a=3Db"},
      {"=", "=3D"},
      {"\xE9t\xE9", "=E9t=E9"},
      {"un deux", "un deux"},
      {"fin \r\nsuite", "fin=20\r\nsuite"},
      {"fin\t\nsuite", "fin=09\r\nsuite"},
      {"fin ", "fin=20"},
      {"ligne\nsuite", "ligne\r\nsuite"},
      {"a\rb", "a=0Db"},
      {"\x01\x7f", "=01=7F"},
      {".", "."},
      {std::string(100, 'a'), std::string(75, 'a') + "=\r\n" + std::string(25, 'a')},
      {std::string(74, 'a') + "\xE9", std::string(74, 'a') + "=\r\n=E9"},
      // A text line "--Rivax--" would close the message's parts early.
      {"--Rivax--\r\n-x a-b", "=2D-Rivax--\r\n=2Dx a-b"},
      {std::string(75, 'a') + "--", std::string(75, 'a') + "=\r\n=2D-"},
  };
  for (const auto& c : cas) EXPECT_EQ(EncodeQuotedPrintable(c.texte), c.attendu) << c.texte;
}

TEST(QuotedPrintable, NoLineExceeds76Characters) {
  std::string texte;
  for (int i = 0; i < 300; ++i) texte += (i % 7 == 0) ? "\xE9" : "= ";
  const std::string out = EncodeQuotedPrintable(texte);
  size_t debut = 0;
  // Using <= also checks the text after the last break; fin + 2 then passes the end and stops the
  // loop.
  while (debut <= out.size()) {
    size_t fin = out.find("\r\n", debut);
    if (fin == std::string::npos) fin = out.size();
    EXPECT_LE(fin - debut, 76u);
    debut = fin + 2;
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "database/TexteXML.h"

namespace {

TEST(TexteXML, EscapedTextHoldsNoMarkupAndOnlyPairedLineEnds) {
  const struct {
    const char* texte;
    const char* attendu;
  } cas[] = {
      {"a & b", "a &amp; b"},
      {"<Comm>x</Comm>", "&lt;Comm&gt;x&lt;/Comm&gt;"},
      {"&amp;", "&amp;amp;"},
      {"un\r\ndeux", "un\r\ndeux"},  // the reader gives CR LF back
      {"un\ndeux", "un&#10;deux"},
      {"un\rdeux", "un&#13;deux"},
      {"\r\r\n", "&#13;\r\n"},
      {"\n\r", "&#10;&#13;"},
      {"\"'\\ \x93\xE6", "\"'\\ \x93\xE6"},
  };
  for (const auto& k : cas) EXPECT_EQ(EchapperTexteXML(k.texte), k.attendu) << k.texte;
}

TEST(TexteXML, DecodingIsOnePass) {
  const struct {
    const char* texte;
    const char* attendu;
  } cas[] = {
      {"&lt;&gt;&amp;&quot;&apos;", "<>&\"'"},
      {"&amp;lt;", "&lt;"},          // what a replacement gives is not read again
      {"&amp;amp;", "&amp;"},
      {"&eacute;t&eacute;", "\xE9t\xE9"},
      {"&#233;&#xE9;&#XE9;", "\xE9\xE9\xE9"},
      {"&#8364; &#8217;", "\x80 '"},   // code points, written as cp1252
      {"&#x2022;", "\xA4 "},          // as the web service's texts read it
      {"&#0; &#x; &#; &#12a; &#x110000;", "&#0; &#x; &#; &#12a; &#x110000;"},
      {"&#x4E2D;", "&#x4E2D;"},         // no cp1252 character
      {"&Eacute; &inconnu; & seul &amp", "&Eacute; &inconnu; & seul &amp"},
      {"&verylongname;", "&verylongname;"},
      {"&&amp;", "&&"},
      {" <br> \\ ", " <br> \\ "},   // only entities, no trimming
  };
  for (const auto& k : cas) EXPECT_EQ(DecoderTexteXML(k.texte), k.attendu) << k.texte;
}

TEST(TexteXML, EveryByteComesBack) {
  std::string tout;
  for (int b = 1; b < 256; ++b) tout += static_cast<char>(b);
  for (const std::string& t : {tout, std::string("\r\n\r\r\n\n\r&#10;&amp;"), std::string()})
    EXPECT_EQ(DecoderTexteXML(EchapperTexteXML(t)), t);
}

}  // namespace

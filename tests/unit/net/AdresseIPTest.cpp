// The public address: the echo page, the maker's service, then the machine's interfaces.
#include <gtest/gtest.h>

#include "net/AdresseIP.h"

namespace {

TEST(AdresseIP, PageEcho) {
  struct Cas {
    const char* page;
    const char* ip;
  } cas[] = {
      {"<tr><th>IP Address</th><td> 82.64.1.20 </td></tr>", "82.64.1.20"},
      {"<tr><th>IP Address</th>\n<td>\n  90.12.3.4</td>", "90.12.3.4"},
      {"<tr><th>Your IP Address</th></tr>", ""},       // no cell
      {"<td>1.2.3.4</td> IP Address", ""},              // the cell must come after the text
      {"IP Address<td>", ""},                            // truncated page
      {"IP Address: <td>abc</td>", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(LireAdresseEchoIP(c.page), c.ip);
  }
}

TEST(AdresseIP, RepliSurLeServicePuisLesInterfaces) {
  auto page = [](std::string texte) {
    return [texte](std::string& p) {
      p = texte;
      return !texte.empty();
    };
  };
  auto service = [](std::string ip) { return [ip] { return ip; }; };
  auto interfaces = [](std::vector<std::string> l) { return [l] { return l; }; };
  struct Cas {
    const char* nom;
    CSourcesAdresseIP sources;
    const char* ip;
  } cas[] = {
      {"page d'echo", {page("IP Address<td>82.64.1.20</td>"), service("1.1.1.1"), interfaces({"10.0.0.2"})},
       "82.64.1.20"},
      // A private address seen by the echo page is dropped: the maker's service is asked.
      {"adresse privee", {page("IP Address<td>192.168.1.20</td>"), service("82.64.1.21"), interfaces({})},
       "82.64.1.21"},
      {"page injoignable", {page(""), service("82.64.1.22"), interfaces({})}, "82.64.1.22"},
      // Both services silent: the machine's own addresses, joined.
      {"interfaces", {page(""), service(""), interfaces({"10.0.0.2", "", "172.16.4.5"})}, "10.0.0.2 / 172.16.4.5"},
      {"reponse trop courte", {page("IP Address<td>1.2.3</td>"), service("1.2"), interfaces({"10.0.0.2"})},
       "10.0.0.2"},
      {"rien", {page(""), service(""), interfaces({})}, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(GetAdresseIP(c.sources), c.ip);
  }
}

TEST(AdresseIP, InterfacesDeLaMachineSansBoucleLocale) {
  for (const std::string& a : AdressesInterfacesLocales()) {
    SCOPED_TRACE(a);
    EXPECT_NE(a.rfind("127.", 0), 0u);
    EXPECT_GE(a.size(), 7u);
    EXPECT_EQ(a.find_first_not_of(".0123456789"), std::string::npos);
  }
}

}  // namespace

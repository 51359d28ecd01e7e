/*
 * Tries the address sources in turn until one gives a usable answer. GetAdresseIP sets the order
 * through callbacks, LireAdresseEchoIP extracts the address from a fetched page, and
 * AdressesInterfacesLocales asks the system; a failure shows as an empty result.
 */
#include "net/AdresseIP.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "app/TextUtils.h"

namespace {

std::string DebutAdresse(std::string_view texte) {
  const size_t fin = texte.find_first_not_of(".0123456789");
  return std::string(texte.substr(0, fin));
}

}  // namespace

std::string LireAdresseEchoIP(std::string_view page) {
  const size_t p = page.find("IP Address");
  if (p == std::string_view::npos || p + 10 > page.size()) return {};
  const size_t td = page.find("<td>", p + 10);
  if (td == std::string_view::npos) return {};
  std::string cellule(page.substr(td + 4, 20));
  // Blanks go first, since a leading one would make DebutAdresse return nothing.
  std::string sansBlancs;
  for (char c : cellule)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') sansBlancs += c;
  return DebutAdresse(HtmlVersTexte(sansBlancs));
}

std::vector<std::string> AdressesInterfacesLocales() {
  std::vector<std::string> adresses;
  ifaddrs* liste = nullptr;
  if (getifaddrs(&liste) != 0) return adresses;
  for (const ifaddrs* i = liste; i; i = i->ifa_next) {
    // An interface may have no address, so the pointer is tested before the family.
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
    if ((i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP)) continue;
    const auto* sin = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
    char texte[INET_ADDRSTRLEN] = {};
    if (!inet_ntop(AF_INET, &sin->sin_addr, texte, sizeof texte)) continue;
    adresses.emplace_back(texte);
  }
  freeifaddrs(liste);
  return adresses;
}

std::string GetAdresseIP(const CSourcesAdresseIP& sources) {
  std::string ip;
  std::string page;
  if (sources.pageEcho && sources.pageEcho(page)) ip = LireAdresseEchoIP(page);
  if (ip.compare(0, 3, "192") == 0) ip.clear();  // a private address seen through a proxy
  if (ip.size() < 7 && sources.serviceEcho) ip = sources.serviceEcho();
  if (ip.size() < 7 && sources.interfaces) {
    // Drops a too-short leftover so that it does not head the joined list.
    ip.clear();
    for (const std::string& a : sources.interfaces()) {
      if (a.empty()) continue;
      if (!ip.empty()) ip += " / ";
      ip += a;
    }
  }
  return ip;
}

#pragma once
// The user's public Internet address: an outside IP-echo page first, the maker's address
// service next, and as a last resort the machine's own non-loopback IPv4 addresses.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The address an IP-echo page shows in the table cell after "IP Address"; empty when the
// page does not hold one.
std::string LireAdresseEchoIP(std::string_view page);

// The IPv4 addresses of the machine's interfaces that are up, loopback left out, in the
// system's order.
std::vector<std::string> AdressesInterfacesLocales();

struct CSourcesAdresseIP {
  // The IP-echo page; false when it could not be read.
  std::function<bool(std::string& page)> pageEcho;
  // The maker's address service; empty when unknown.
  std::function<std::string()> serviceEcho;
  // The machine's own addresses.
  std::function<std::vector<std::string>()> interfaces = AdressesInterfacesLocales;
};

// The first source giving an address of 7 characters or more; a private address
// beginning with "192" from the echo page is dropped. The machine's addresses are joined
// with " / ". Possibly empty.
std::string GetAdresseIP(const CSourcesAdresseIP& sources);

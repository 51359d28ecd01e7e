#pragma once
// Addresses given to a browser: the host a browser reaches for an address, whether an
// address may be opened at all, and the one way a page is opened in a browser.
//
// Every host the program takes from an address (cookie checks, the addresses it opens)
// comes from HoteUrl, which reads an address as a browser does, so that the host the
// program checks is the host the browser opens.
#include <string>
#include <string_view>
#include <vector>

namespace rivax {
class IProcessLauncher;
}

// The host a browser would reach for `url` (cp1252), in lower case, without a trailing
// dot, an IPv6 address in brackets; empty when the address has no host or a browser
// would refuse it. Read as browsers read web addresses: blanks and control characters
// around it dropped, tabs and line breaks inside it ignored, "\" taken as "/" and any
// run of slashes after "http:" or "https:" taken as "//", a user name before "@" and a
// port skipped, a percent-encoded host decoded; without a scheme, "http://" is assumed.
// An accented host ("caf\xE9.fr") is given in the ASCII form browsers look up and store
// cookies under ("xn--caf-dma.fr"); one that has no such form is refused.
std::string HoteUrl(std::string_view url);

// The ASCII form of a host name (UTF-8) as browsers make it: each label that is not ASCII
// in its punycode form ("xn--..."), after the international rules (IDNA2008, then the
// transitional ones of older browsers for what those refuse); lower case. Empty when the
// name has no such form (bytes that are not UTF-8, a label starting with a joining mark or
// a hyphen, a label too long).
std::string HoteAscii(std::string_view hoteUtf8);

// The address given to the transfer library (UTF-8, percent-encoded or not) with its host
// as HoteAscii makes it, so that an accented or percent-encoded host is looked up as a
// browser looks it up; any other address comes back as it is.
std::string UrlHoteAscii(const std::string& url);

// Only web addresses are opened: "http://" or "https://" (any case) with a host, and no
// control character anywhere.
bool AdresseOuvrable(const std::string& adresse);

// The argv that starts a browser entry of the options on an address: the entry is split
// at blanks (double quotes keep blanks inside one argument); "%u" or "%s" in an argument
// is replaced by the address, otherwise the address is added as the last argument.
std::vector<std::string> ArgvNavigateur(const std::string& navigateur, const std::string& url);

// Opens the web address `url` (cp1252) with the browser entry `navigateur` (cp1252, split
// as ArgvNavigateur does, never through a shell; texts handed over in UTF-8). False, with
// a reason in `erreur`, for an address AdresseOuvrable refuses, an empty entry or a
// program that could not be started.
bool LancerNavigateur(const std::string& navigateur, const std::string& url, rivax::IProcessLauncher& lanceur,
                      std::string* erreur);

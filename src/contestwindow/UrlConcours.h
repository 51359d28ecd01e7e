#pragma once
// The address the contest window opens: a template ("[[...]]") is filled with the first
// free login of the list and the window's contest texts, every value percent-encoded so
// that no login field can change the address's meaning. Without a free login (or its
// data) the template is returned as it is.
#include <string>

#include "contestwindow/ModeleLogins.h"

struct TextesConcours {
  std::string site, url, reponses, lots;
};

std::string RemplirUrlConcours(const CModeleLogins& logins, const TextesConcours& concours);

/*
 * Builds the application's shared texts once, at the first call, from the version.
 */
#include "app/AppTexts.h"

std::string g_nomAppli = "Rivax";
const char* const g_version = "v3.4";

CRivaxAppTexts& AppTexts() {
  static CRivaxAppTexts texts{std::string("Rivax ") + g_version, std::string("Rivax ") + g_version, {}, {}};
  return texts;
}

// The French interface set at start: French stock texts, dates and month names, a week from
// Monday, and numbers that keep their decimal point; quiet and still French in its texts on a
// system without a French locale. Each case runs in a child process: the locale is the
// whole process's.
#include <gtest/gtest.h>

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include <wx/datetime.h>
#include <wx/init.h>
#include <wx/stockitem.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

#include "support/TempDir.h"
#include "ui/InterfaceFrancaise.h"

namespace {

bool LocaleExiste(const char* nom) {
  const std::string avant = std::setlocale(LC_ALL, nullptr);
  const bool existe = std::setlocale(LC_ALL, nom) != nullptr;
  std::setlocale(LC_ALL, avant.c_str());
  return existe;
}

// Ends the child with the number of the first check that failed (0: all held), and says
// which on its error output.
#define VERIFIER(n, condition)                                     \
  do {                                                             \
    if (!(condition)) {                                            \
      std::fprintf(stderr, "check %d failed: %s\n", n, #condition); \
      std::_Exit(n);                                               \
    }                                                              \
  } while (0)

std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

void NombresEnC() {
  char texte[32];
  std::snprintf(texte, sizeof texte, "%.2f", 1.5);
  VERIFIER(20, std::string(texte) == "1.50");
  VERIFIER(21, std::strtod("2.25", nullptr) == 2.25);
  VERIFIER(22, std::string(std::setlocale(LC_NUMERIC, nullptr)) == "C");
}

void LibellesFrancais() {
  VERIFIER(30, Utf8(wxGetStockLabel(wxID_CANCEL)) == "&Annuler");
  VERIFIER(31, Utf8(wxGetStockLabel(wxID_YES)) == "&Oui");
  VERIFIER(32, Utf8(wxGetStockLabel(wxID_NO)) == "&Non");
}

}  // namespace

TEST(InterfaceFrancaise, WithTheFrenchLocaleDatesAndCalendarsAreFrenchAndNumbersStayC) {
  if (!LocaleExiste("fr_FR.UTF-8")) GTEST_SKIP() << "locale fr_FR.UTF-8 absente (scripts/install-deps l'installe)";
  EXPECT_EXIT(
      {
        std::setlocale(LC_ALL, "");  // the user's, as the toolkit leaves it at start
        wxInitializer init;
        VERIFIER(1, rivax::InstallerInterfaceFrancaise());
        // The pickers' format and the names a calendar takes when it is made.
        const wxDateTime jour(14, wxDateTime::Dec, 2026);
        VERIFIER(2, Utf8(jour.Format(wxGetUIDateFormat())) == "14/12/2026");
        VERIFIER(3, Utf8(wxDateTime::GetMonthName(wxDateTime::Dec)) == "d\xC3\xA9" "cembre");
        char mois[32];
        std::tm tm{};
        tm.tm_mon = 11;
        std::strftime(mois, sizeof mois, "%OB", &tm);
        VERIFIER(4, std::string(mois) == "d\xC3\xA9" "cembre");
        // Weeks start on Monday (glibc counts from Sunday = 1).
        VERIFIER(5, nl_langinfo(_NL_TIME_FIRST_WEEKDAY)[0] == 2);
        NombresEnC();
        LibellesFrancais();
        // Asked twice, the set-up changes nothing.
        VERIFIER(6, rivax::InstallerInterfaceFrancaise());
        NombresEnC();
        std::fflush(stderr);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "^$");
}

TEST(InterfaceFrancaise, WithoutAFrenchLocaleTheTextsStayFrenchQuietlyAndTheUsersLocaleStays) {
  // A locale folder that holds C.UTF-8 alone: no French there.
  testsupport::TempDir dir;
  const std::filesystem::path c = "/usr/lib/locale/C.utf8";
  if (!std::filesystem::is_directory(c)) GTEST_SKIP() << "no C.utf8 locale folder on this system";
  std::filesystem::create_directory_symlink(c, dir.Path() + "/C.utf8");
  EXPECT_EXIT(
      {
        setenv("LOCPATH", dir.Path().c_str(), 1);
        VERIFIER(1, std::setlocale(LC_ALL, "C.UTF-8") != nullptr);
        VERIFIER(2, std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr);
        wxInitializer init;
        VERIFIER(3, !rivax::InstallerInterfaceFrancaise());
        // Not the bare "C" the toolkit leaves after a failed attempt.
        VERIFIER(4, std::string(std::setlocale(LC_CTYPE, nullptr)) == "C.UTF-8");
        NombresEnC();
        LibellesFrancais();
        std::fflush(stderr);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "^$");
}

// At the program's start the toolkit's catalogue is read on a worker between the two steps:
// the toolkit's texts are French once the second step is done; the toolkit ends cleanly
// while the worker may still be reading; and a catalogue the toolkit did not ask for is freed.
TEST(InterfaceFrancaise, InTwoStepsTheToolkitTakesTheCatalogueReadMeanwhile) {
  EXPECT_EXIT(
      {
        {
          wxInitializer init;
          rivax::CommencerInterfaceFrancaise();
          rivax::TerminerInterfaceFrancaise();
          VERIFIER(1, wxTranslations::Get() && wxTranslations::Get()->IsLoaded("wxstd-3.2"));
          LibellesFrancais();
          // A second call takes nothing more.
          rivax::TerminerInterfaceFrancaise();
          LibellesFrancais();
        }
        std::fflush(stderr);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^$");
  EXPECT_EXIT(
      {
        {
          wxInitializer init;
          rivax::CommencerInterfaceFrancaise();
        }
        // The toolkit has ended under the worker. No leak check here: the worker may still be
        // ending as the process does, with the toolkit's own bookkeeping of its thread.
        std::fflush(stderr);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "^$");
  // The toolkit asks for another language's catalogue: it gets that one, and the French one
  // read meanwhile is freed.
  if (!std::filesystem::exists("/usr/share/locale/de/LC_MESSAGES/wxstd-3.2.mo")) return;
  EXPECT_EXIT(
      {
        {
          wxInitializer init;
          rivax::CommencerInterfaceFrancaise();
          wxTranslations::Get()->SetLanguage("de");
          rivax::TerminerInterfaceFrancaise();
          VERIFIER(1, Utf8(wxGetStockLabel(wxID_CANCEL)) == "Ab&brechen");
        }
        std::fflush(stderr);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^$");
}

/*
 * Checks the display diagnosis without needing a real display: each row pairs an environment with
 * the displays and sockets that would answer, and the verdict must equal the expected text byte
 * for byte. The probes are passed in as callables, so the table decides what answers. A last test
 * calls the system's own probes on targets that should not exist.
 */
#include "platform/Affichage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

const std::string kDebut = "Rivax : impossible d'ouvrir l'affichage";

struct Cas {
  const char* comment;
  rivax::EnvironnementAffichage env;
  std::set<std::string> displaysOuverts;  // X11 displays that answer
  std::set<std::string> socketsOuverts;   // Wayland sockets that answer
  std::string attendu;                    // empty: the display is usable
};

// A null display stands for an unset DISPLAY and "" for one set to nothing; displayDefini keeps
// them apart, since both leave the display text empty and each has its own message.
rivax::EnvironnementAffichage Env(const char* display, const char* wayland = "", const char* backend = "",
                                  const char* runtime = "/run/user/1000") {
  rivax::EnvironnementAffichage e;
  e.displayDefini = display != nullptr;
  e.display = display ? display : "";
  e.wayland = wayland;
  e.gdkBackend = backend;
  e.runtimeDir = runtime;
  return e;
}

}  // namespace

TEST(Affichage, SaysWhyNoDisplayAnswers) {
  // Expected messages hold single Latin-1 bytes, such as \xE9. That literal is split before
  // "finie" because a hex escape would swallow the f as another digit. In the row without a
  // runtime folder, "/wayland-0" does answer, so joining an empty folder to the default name would
  // wrongly give a usable display.
  const Cas cas[] = {
      {"an X11 display that answers", Env(":1"), {":1"}, {}, ""},
      {"no DISPLAY at all (a console, a service)", Env(nullptr), {}, {},
       kDebut + " (la variable DISPLAY n'est pas d\xE9" "finie)."},
      {"DISPLAY set to nothing", Env(""), {}, {}, kDebut + " (la variable DISPLAY est vide)."},
      {"a display that does not answer (server gone)", Env(":5"), {}, {}, kDebut + " \xAB :5 \xBB."},
      {"a Wayland session without X11 is usable by default", Env(nullptr, "wayland-1"), {},
       {"/run/user/1000/wayland-1"}, ""},
      {"GDK_BACKEND=x11 is honoured: a Wayland socket does not count", Env(nullptr, "wayland-1", "x11"), {},
       {"/run/user/1000/wayland-1"}, kDebut + " (la variable DISPLAY n'est pas d\xE9" "finie)."},
      {"neither answers: both are named", Env(":5", "wayland-1"), {}, {},
       kDebut + " \xAB :5 \xBB ni l'affichage Wayland \xAB wayland-1 \xBB."},
      {"Wayland only, default socket name", Env(":1", "", "wayland"), {":1"}, {},
       kDebut + " Wayland \xAB wayland-0 \xBB."},
      {"a list with blanks", Env(":1", "", " wayland , x11 "), {":1"}, {}, ""},
      {"an absolute socket path is used as it is", Env(nullptr, "/tmp/compositeur"), {}, {"/tmp/compositeur"}, ""},
      {"without runtime folder the default socket is not looked for", Env(nullptr, "", "", ""), {},
       {"/wayland-0"}, kDebut + " (la variable DISPLAY n'est pas d\xE9" "finie)."},
      {"a backend we cannot try is left to the toolkit", Env(nullptr, "", "broadway"), {}, {}, ""},
      {"another backend of the list may still answer", Env(":5", "", "x11,broadway"), {}, {}, ""},
      {"a non-ASCII display name comes back in the console's encoding", Env("h\xC3\xB4te:0"), {}, {},
       kDebut + " \xAB h\xF4te:0 \xBB."},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.comment);
    rivax::SondesAffichage sondes;
    // Lookup is by exact string: "wayland-1" counts only once joined to the runtime folder as
    // "/run/user/1000/wayland-1".
    sondes.x11 = [&](const std::string& d) { return k.displaysOuverts.count(d) > 0; };
    sondes.wayland = [&](const std::string& s) { return k.socketsOuverts.count(s) > 0; };
    EXPECT_EQ(rivax::VerifierAffichage(k.env, sondes), k.attendu);
  }
}

TEST(Affichage, TheRealProbesRefuseWhatIsNotThere) {
  const rivax::SondesAffichage sondes = rivax::SondesSysteme();
  // Relies on no X server running as display 4711 on the test machine.
  EXPECT_FALSE(sondes.x11(":4711"));
  EXPECT_FALSE(sondes.wayland("/nonexistent/wayland-0"));
}

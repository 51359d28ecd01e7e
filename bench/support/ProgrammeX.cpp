/*
 * Runs a program as a separate process with an environment built from nothing, and follows it
 * through its standard output and the X server. Attendre alone reads the pipe: it cuts the text
 * into lines and keeps them in m_lues, where Lue searches without reading more. The window
 * functions go by the properties the window manager publishes, so they need one running on the
 * display. AttendreFocus joins both sides by asking X from within Attendre, which keeps emptying
 * the pipe meanwhile.
 */
#include "support/ProgrammeX.h"

#include <X11/Xatom.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "support/ServeurX.h"

namespace benchsupport {

ProgrammeX::ProgrammeX(const std::string& exe, const std::vector<std::string>& args, const std::string& display,
                       const std::string& langue)
    : m_racine(DossierTemporaire("rivax-bench-programme")) {
  for (const char* d : {"/runtime", "/config", "/data"}) mkdir((m_racine + d).c_str(), 0700);
  std::vector<std::string> env = {
      "DISPLAY=" + display,
      "GDK_BACKEND=x11",
      "NO_AT_BRIDGE=1",
      "LANG=" + langue,
      "LC_ALL=" + langue,
      "XDG_RUNTIME_DIR=" + m_racine + "/runtime",
      "XDG_CONFIG_HOME=" + m_racine + "/config",
      "XDG_DATA_HOME=" + m_racine + "/data",
      "RIVAX_CONFIG_HOME=" + m_racine + "/config/Rivax",
      "RIVAX_URL_TL=http://127.0.0.1:9/",  // no outside service: its requests fail at once
      "RIVAX_SIGNAL_IDLE=1",
  };
  for (const char* garde : {"HOME", "TZ", "PATH"})
    if (const char* v = std::getenv(garde)) env.push_back(std::string(garde) + "=" + v);
  // These pointers lead into the strings of env, which must not grow or change until the spawn is
  // done.
  std::vector<char*> cenv;
  for (auto& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);
  std::vector<std::string> argv = {exe};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  int tube[2];
  // Both ends close on exec; the copy made on descriptor 1 does not carry that flag, so the
  // program gets its standard output and no other end of the pipe.
  if (pipe2(tube, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // Taken before the spawn, so Secondes includes the launch itself.
  m_debut = Horloge::now();
  if (posix_spawn(&m_pid, exe.c_str(), &actions, nullptr, cargv.data(), cenv.data()) != 0) m_pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // Were this write end left open here, read would never report the end of the output after the
  // program exits.
  close(tube[1]);
  m_tube = tube[0];
}

ProgrammeX::~ProgrammeX() {
  if (m_pid > 0) {
    kill(m_pid, SIGKILL);
    // Reaps the process, so it has stopped writing in its folders before they are removed.
    waitpid(m_pid, nullptr, 0);
  }
  if (m_tube >= 0) close(m_tube);
  std::error_code ec;
  std::filesystem::remove_all(m_racine, ec);
}

std::optional<std::string> ProgrammeX::Attendre(const char* debut, const std::function<bool()>& voir,
                                                double limiteS) {
  const auto limite = Horloge::now() + std::chrono::duration<double>(limiteS);
  while (m_pid > 0 && Horloge::now() < limite) {
    // Cuts off whole lines only: "abc\nde" gives "abc" and leaves "de" until its end arrives.
    // Lines after the one returned stay in m_sortie for the next call. With a null debut nothing
    // is cut, so the text waits there, unseen by Lue, for a call that looks for a line.
    for (size_t fin; debut && (fin = m_sortie.find('\n')) != std::string::npos;) {
      std::string ligne = m_sortie.substr(0, fin);
      m_sortie.erase(0, fin + 1);
      m_lues.push_back(ligne);
      if (ligne.rfind(debut, 0) == 0) return ligne;
    }
    if (voir && voir()) return std::string();
    pollfd p{m_tube, POLLIN, 0};
    // Waits 2 ms at most, so voir is asked again soon even when the program prints nothing.
    if (poll(&p, 1, 2) > 0) {
      char buf[512];
      const ssize_t n = read(m_tube, buf, sizeof buf);
      if (n <= 0) return std::nullopt;  // the program ended
      m_sortie.append(buf, static_cast<size_t>(n));
    }
  }
  return std::nullopt;
}

std::optional<std::string> ProgrammeX::Lue(const char* debut) const {
  for (const std::string& l : m_lues)
    if (l.rfind(debut, 0) == 0) return l;
  return std::nullopt;
}

long ProgrammeX::Statut(const char* champ) const { return StatutProcessus(m_pid, champ); }

long StatutProcessus(pid_t pid, const char* champ) {
  FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
  if (!f) return -1;
  char ligne[256];
  long valeur = -1;
  const size_t n = std::strlen(champ);
  while (std::fgets(ligne, sizeof ligne, f)) {
    // The colon must follow at once, so "VmR" does not match the VmRSS line. strtol then skips the
    // blanks and stops at the unit: "VmRSS:   5120 kB" gives 5120.
    if (std::strncmp(ligne, champ, n) == 0 && ligne[n] == ':') {
      valeur = std::strtol(ligne + n + 1, nullptr, 10);
      break;
    }
  }
  std::fclose(f);
  return valeur;
}

int Xdotool(const std::string& display, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  std::string d = "DISPLAY=" + display;
  const char* chemin = std::getenv("PATH");
  std::string p = std::string("PATH=") + (chemin ? chemin : "/usr/bin:/bin");
  // xdotool sees these two variables and nothing else of the caller's environment.
  char* env[] = {d.data(), p.data(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, cargv.data(), env) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // An end by a signal has no exit status and counts as -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::pair<::Window, std::string>> FenetresVisibles(Display* d) {
  std::vector<std::pair<::Window, std::string>> vues;
  const Atom liste = XInternAtom(d, "_NET_CLIENT_LIST", False);
  const Atom nomNet = XInternAtom(d, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long nb = 0, reste;
  unsigned char* donnees = nullptr;
  // The length is in 32-bit units, so at most 4096 windows are read.
  if (XGetWindowProperty(d, DefaultRootWindow(d), liste, 0, 4096, False, XA_WINDOW, &type, &format, &nb, &reste,
                         &donnees) != Success || !donnees)
    return vues;
  // Xlib hands 32-bit properties over as an array of longs, the size of ::Window, even where a
  // long has 64 bits.
  const auto* fenetres = reinterpret_cast<const ::Window*>(donnees);
  for (unsigned long i = 0; i < nb; ++i) {
    XWindowAttributes a;
    // The list also holds minimised windows, which are not viewable and are left out.
    if (!XGetWindowAttributes(d, fenetres[i], &a) || a.map_state != IsViewable) continue;
    unsigned char* titre = nullptr;
    unsigned long n = 0;
    std::string t;
    // Reads up to 256 units of 4 bytes, 1024 bytes of title. A window without this property is
    // still listed, with an empty title.
    if (XGetWindowProperty(d, fenetres[i], nomNet, 0, 256, False, utf8, &type, &format, &n, &reste, &titre) ==
            Success && titre) {
      t.assign(reinterpret_cast<const char*>(titre), n);
      XFree(titre);
    }
    vues.emplace_back(fenetres[i], t);
  }
  XFree(donnees);
  return vues;
}

::Window FenetreTitree(Display* d, const char* debut, int largeurMin, int largeurMax) {
  for (const auto& [w, titre] : FenetresVisibles(d)) {
    XWindowAttributes a;
    if (titre.rfind(debut, 0) == 0 && XGetWindowAttributes(d, w, &a) && a.width >= largeurMin &&
        a.width < largeurMax)
      return w;
  }
  return 0;
}

::Window AttendreFocus(ProgrammeX& p, Display* x, const std::function<::Window()>& fenetre) {
  ::Window w = 0;
  const double debut = p.Secondes();
  // No line is looked for, so whatever the program prints meanwhile is kept for the next Attendre.
  p.Attendre(nullptr, [&] {
    w = fenetre();
    ::Window focus = 0;
    int retour = 0;
    XGetInputFocus(x, &focus, &retour);
    return (w != 0 && focus == w) || p.Secondes() - debut > 20;
  });
  return w;
}

}  // namespace benchsupport

#pragma once
// A screen reader beside a display test: its buses and its listener (tests/servers/
// lecteur_ecran.py), and the test program run again as a child with GTK's accessibility
// bridge on, since the bridge is chosen when GTK starts and the tests start without it. The
// child opens its windows step by step; at each step the reader reads them, as a screen
// reader does, and the test checks what it read and what GTK said meanwhile.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "support/Chemins.h"
#include "support/Processus.h"

namespace guitest {

// The variable that tells a test program it is the child run.
constexpr const char* kVariableEnfantAccessible = "RIVAX_ACCESSIBILITE_ENFANT";

inline bool EnfantAccessible() { return std::getenv(kVariableEnfantAccessible) != nullptr; }

// What a process writes on a pipe until `fini` holds for it or the bound passes.
class Sortie {
 public:
  explicit Sortie(int fd) : m_fd(fd) { fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK); }
  ~Sortie() {
    if (m_fd >= 0) close(m_fd);
  }
  Sortie(const Sortie&) = delete;
  Sortie& operator=(const Sortie&) = delete;
  bool Attendre(const std::function<bool(const std::string&)>& fini, int ms) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!fini(m_texte)) {
      if (std::chrono::steady_clock::now() > limite) return false;
      pollfd p{m_fd, POLLIN, 0};
      if (poll(&p, 1, 100) > 0) testsupport::ReadAvailable(m_fd, m_texte);
      if (p.revents & POLLHUP) testsupport::ReadAvailable(m_fd, m_texte);
    }
    return true;
  }
  const std::string& Texte() const { return m_texte; }

 private:
  int m_fd;
  std::string m_texte;
};

// Ends a process by SIGTERM, by SIGKILL after ten seconds; its exit status.
inline int ArreterProcessus(pid_t pid) {
  kill(pid, SIGTERM);
  int etat = 0;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (waitpid(pid, &etat, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > limite) {
      kill(pid, SIGKILL);
      waitpid(pid, &etat, 0);
      return etat;
    }
    usleep(20000);
  }
  return etat;
}

// One object of a window as the reader read it.
struct ObjetLu {
  int profondeur = 0;
  std::string role, nom;
  std::string relations;  // "LABELLED_BY=name|name;MEMBER_OF=..."
  bool montre = false;
};

class CLecteurEcran {
 public:
  CLecteurEcran() {
    const std::string script = std::string(RIVAX_SOURCE_DIR) + "/tests/servers/lecteur_ecran.py";
    int erreurs = -1;
    m_pid = testsupport::SpawnWithPipes("/usr/bin/python3", {script}, nullptr, &m_entree, &erreurs);
    if (m_pid == -1) return;
    m_sortie = std::make_unique<Sortie>(erreurs);
    m_sortie->Attendre([](const std::string& t) { return t.find('\n') != std::string::npos; }, 30000);
    const std::string& t = m_sortie->Texte();
    if (t.rfind("BUS ", 0) == 0) m_adresse = t.substr(4, t.find('\n') - 4);
  }
  ~CLecteurEcran() {
    if (m_entree >= 0) close(m_entree);
    if (m_pid != -1) ArreterProcessus(m_pid);
  }
  CLecteurEcran(const CLecteurEcran&) = delete;
  CLecteurEcran& operator=(const CLecteurEcran&) = delete;

  // Its bus's address; empty when it could not start (at-spi2-core and python3-pyatspi are
  // needed).
  const std::string& Adresse() const { return m_adresse; }
  // What it wrote so far: "EVENT" lines, "LU" lines of the objects that took the focus.
  const std::string& Entendu() {
    if (m_sortie) m_sortie->Attendre([](const std::string&) { return false; }, 0);
    return m_sortie ? m_sortie->Texte() : m_adresse;
  }
  // Lets what it hears arrive for `ms` milliseconds (nothing to wait for: a quiet moment).
  void Ecouter(int ms) {
    if (m_sortie) m_sortie->Attendre([](const std::string&) { return false; }, ms);
  }

  // Every object of the windows of process `pid`, read as a screen reader's review reads them.
  std::vector<ObjetLu> Arbre(pid_t pid) {
    std::vector<ObjetLu> objets;
    if (!m_sortie || m_entree < 0) return objets;
    const size_t debut = m_sortie->Texte().size();
    const std::string commande = "ARBRE " + std::to_string(pid) + "\n";
    if (write(m_entree, commande.data(), commande.size()) != static_cast<ssize_t>(commande.size())) return objets;
    if (!m_sortie->Attendre([debut](const std::string& t) { return t.find("FIN ARBRE\n", debut) != std::string::npos; },
                            Borne(60000)))
      return objets;
    std::istringstream lignes(m_sortie->Texte().substr(debut));
    std::string ligne;
    while (std::getline(lignes, ligne)) {
      if (ligne.rfind("NOEUD ", 0) != 0) continue;
      std::vector<std::string> champs;
      std::istringstream morceaux(ligne.substr(6));
      for (std::string c; std::getline(morceaux, c, '\t');) champs.push_back(c);
      champs.resize(5);
      objets.push_back({std::atoi(champs[0].c_str()), champs[1], champs[2], champs[3], champs[4] == "showing"});
    }
    return objets;
  }

 private:
  pid_t m_pid = -1;
  int m_entree = -1;
  std::unique_ptr<Sortie> m_sortie;
  std::string m_adresse;
};

// This test program run again with the accessibility bridge on the reader's bus, its test
// chosen by `filtre` (a test that does its part when EnfantAccessible()), with the variables
// of `avec` ("NAME=value") in its environment besides.
class CEnfantAccessible {
 public:
  CEnfantAccessible(const CLecteurEcran& lecteur, const std::string& filtre, std::vector<std::string> avec = {}) {
    std::vector<std::string> sans = {"NO_AT_BRIDGE", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                                     kVariableEnfantAccessible};
    for (const std::string& v : avec) sans.push_back(v.substr(0, v.find('=')));
    avec.push_back("DBUS_SESSION_BUS_ADDRESS=" + lecteur.Adresse());
    avec.push_back(std::string(kVariableEnfantAccessible) + "=1");
    const std::vector<std::string> env = testsupport::EnvironmentWith(sans, avec);
    int erreurs = -1;
    m_pid = testsupport::SpawnWithPipes("/proc/self/exe", {"--gtest_filter=" + filtre}, &env, &m_entree, &erreurs);
    if (m_pid != -1) m_sortie = std::make_unique<Sortie>(erreurs);
  }
  ~CEnfantAccessible() {
    if (m_entree >= 0) close(m_entree);
    if (m_pid != -1 && !m_fini) ArreterProcessus(m_pid);
  }
  CEnfantAccessible(const CEnfantAccessible&) = delete;
  CEnfantAccessible& operator=(const CEnfantAccessible&) = delete;

  pid_t Pid() const { return m_pid; }

  // The name of the child's next step (it then waits for Continuer()), or "" when it ended
  // or did not come to one within the bound.
  std::string EtapeSuivante() {
    if (!m_sortie) return {};
    const size_t debut = m_lu;
    const bool vue = m_sortie->Attendre(
        [&](const std::string& t) {
          const size_t e = t.find("ETAPE ", debut);
          return (e != std::string::npos && t.find('\n', e) != std::string::npos) || Fini();
        },
        Borne(120000));
    const std::string& t = m_sortie->Texte();
    const size_t e = t.find("ETAPE ", debut);
    if (!vue || e == std::string::npos || t.find('\n', e) == std::string::npos) return {};
    const size_t fin = t.find('\n', e);
    m_lu = fin + 1;
    return t.substr(e + 6, fin - e - 6);
  }
  // Lets the child go on from its step.
  void Continuer() {
    if (m_entree >= 0 && write(m_entree, "SUITE\n", 6) != 6) {
      close(m_entree);
      m_entree = -1;
    }
  }
  // Waits for the child's end: true when it ended by itself, every test of it passed.
  bool Terminer() {
    if (m_entree >= 0) close(m_entree);
    m_entree = -1;
    if (m_sortie) m_sortie->Attendre([this](const std::string&) { return Fini(); }, Borne(60000));
    if (!Fini()) {
      m_etat = ArreterProcessus(m_pid);
      m_fini = true;
      return false;
    }
    if (m_sortie) m_sortie->Attendre([](const std::string&) { return false; }, 200);
    return WIFEXITED(m_etat) && WEXITSTATUS(m_etat) == 0;
  }
  // What it wrote on its error output (GTK's and ATK's complaints go there).
  const std::string& Erreurs() const {
    static const std::string rien;
    return m_sortie ? m_sortie->Texte() : rien;
  }

 private:
  bool Fini() {
    if (!m_fini && m_pid != -1 && waitpid(m_pid, &m_etat, WNOHANG) == m_pid) m_fini = true;
    return m_fini || m_pid == -1;
  }

  pid_t m_pid = -1;
  int m_entree = -1;
  int m_etat = 0;
  bool m_fini = false;
  size_t m_lu = 0;
  std::unique_ptr<Sortie> m_sortie;
};

// In the child: says that step `nom` stands (its windows open) and waits, the windows
// answering meanwhile, until the test has read them. False when the test never said to go on.
// `sortie`: where the test reads the child (its error output, unless the child captures it).
inline bool EtapeAccessible(const std::string& nom, int sortie = 2) {
  const std::string ligne = "ETAPE " + nom + "\n";
  if (write(sortie, ligne.data(), ligne.size()) != static_cast<ssize_t>(ligne.size())) return false;
  fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
  std::string lu;
  return WaitFor(
      [&lu] {
        char c;
        while (read(0, &c, 1) == 1) {
          if (c != '\n') {
            lu += c;
            continue;
          }
          if (lu == "SUITE") return true;
          lu.clear();
        }
        return false;
      },
      120000);
}

// The objects of `objets` whose role is `role` and whose name is `nom`.
inline std::vector<ObjetLu> ObjetsNommes(const std::vector<ObjetLu>& objets, const std::string& role,
                                         const std::string& nom) {
  std::vector<ObjetLu> trouves;
  for (const ObjetLu& o : objets)
    if (o.role == role && o.nom == nom) trouves.push_back(o);
  return trouves;
}

}  // namespace guitest

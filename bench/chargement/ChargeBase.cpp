// The fresh process the load benchmark measures from outside:
//   rivax-chargebase base FILE    loads the file as the program does, then prepares what the
//                                 contest search needs the way the main window does in idle time,
//                                 then changes one contest and lets it be prepared again.
// Its reference, a bare read of the file's bytes, is rivax-lecture-brute.
// Prints one line of "name=value" pairs: times in seconds (the load's processor time too,
// the system's share included), memory in kB (the resident set at
// each step, and the peak), all taken inside this process.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "database/ConcList.h"
#include "mainwindow/FiltreConcours.h"

namespace {

using Horloge = std::chrono::steady_clock;

double Secondes(Horloge::time_point t0) { return std::chrono::duration<double>(Horloge::now() - t0).count(); }

// Processor time of this thread, the system's share included.
double TempsProcesseur() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A field of /proc/self/status, in kB.
long Statut(const char* champ) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char ligne[256];
  long valeur = -1;
  const size_t n = std::strlen(champ);
  while (std::fgets(ligne, sizeof ligne, f)) {
    if (std::strncmp(ligne, champ, n) == 0 && ligne[n] == ':') {
      valeur = std::strtol(ligne + n + 1, nullptr, 10);
      break;
    }
  }
  std::fclose(f);
  return valeur;
}

// The whole-base search text, as the filter combo's last entry runs it.
void ChoisirRecherche(CFiltreConcours& filtre, CConcList& base) {
  filtre.m_base = &base;
  filtre.EntreesCombo({});
  filtre.m_nFiltre = filtre.PositionRecherche();
  filtre.m_texteRecherche = "robot&&tirage";
}

int Base(const std::string& chemin) {
  const size_t barre = chemin.rfind('/');
  const std::string dossier = barre == std::string::npos ? "./" : chemin.substr(0, barre + 1);
  const std::string nom = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
  auto base = std::make_unique<CConcList>();
  auto filtre = std::make_unique<CFiltreConcours>();
  const long avant = Statut("VmRSS");
  auto t0 = Horloge::now();
  const double cpu0 = TempsProcesseur();
  if (!base->Read(dossier, nom, false)) return 1;
  const double lecture = Secondes(t0);
  const double cpu = TempsProcesseur() - cpu0;
  const long rssLu = Statut("VmRSS");
  const long picLu = Statut("VmHWM");

  // The idle handler's slices until the search is ready, then a search.
  ChoisirRecherche(*filtre, *base);
  t0 = Horloge::now();
  while (!filtre->PreparerEnAttente(std::chrono::milliseconds(4))) {
  }
  const double preparation = Secondes(t0);
  filtre->AvantRemplissage();
  const long rssPrepare = Statut("VmRSS");

  // One contest changed by the user: the search is brought up to date again, in idle
  // time, then by the next search.
  CConcours c = base->GetConcours(base->GetNbConcours() / 2);
  c.m_comm = c.m_comm.empty() ? CTexte("vu") : CTexte();
  base->UpdateConcours(c);
  t0 = Horloge::now();
  while (!filtre->PreparerEnAttente(std::chrono::milliseconds(4))) {
  }
  const double repreparation = Secondes(t0);
  filtre->AvantRemplissage();
  c.m_comm = c.m_comm.empty() ? CTexte("revu") : CTexte();
  base->UpdateConcours(c);
  t0 = Horloge::now();
  filtre->AvantRemplissage();
  const double recherche = Secondes(t0);
  const long rssModifie = Statut("VmRSS");

  std::printf(
      "lecture=%.6f cpu=%.6f preparation=%.6f repreparation=%.6f recherche_apres_modification=%.6f concours=%d rss_avant=%ld "
      "rss_lu=%ld pic_lu=%ld rss_prepare=%ld rss_modifie=%ld pic=%ld\n",
      lecture, cpu, preparation, repreparation, recherche, base->GetNbConcours(), avant, rssLu, picLu, rssPrepare,
      rssModifie, Statut("VmHWM"));
  std::fflush(stdout);
  // The process ends here: what the base holds is given back with it.
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s base FILE\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  if (mode == "base") return Base(argv[2]);
  return 2;
}

// Loading and saving whole bases of 10,000 and 100,000 contests. Beside its time each
// benchmark prints its ratio to reading the same file's bytes into memory in the same
// run (x_lecture_brute); the save also its ratio to a load (x_chargement), and the load
// the heap it takes against the file's size (memoire_sur_fichier). BM_EtapesSauvegarde
// splits a save into its steps.
//
// Those run in one process whose memory is already touched. BM_ChargementProcessusNeuf
// measures what the user has: a fresh process loading a base of 100,000 contests over
// 5,000 sites and preparing what the search needs, as the program does, against a
// fresh process reading the same file's bytes into fresh memory, with the same large-page
// advice and none of the program's code (rivax-lecture-brute).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "database/Archive.h"
#include "database/ConcList.h"
#include "gen/GenerateurBase.h"
#include "platform/FileIO.h"

namespace {

using Horloge = std::chrono::steady_clock;

double Secondes(Horloge::duration d) { return std::chrono::duration<double>(d).count(); }

// A folder holding one generated base per size, removed at exit.
class Bases {
 public:
  ~Bases() {
    std::error_code ec;
    if (!m_dossier.empty()) std::filesystem::remove_all(m_dossier, ec);
  }
  static Bases& Instance() {
    static Bases bases;
    return bases;
  }
  const std::string& Dossier() {
    if (m_dossier.empty()) {
      const char* tmp = std::getenv("TMPDIR");
      std::string modele = std::string(tmp ? tmp : "/tmp") + "/rivax-bench.XXXXXX";
      if (!mkdtemp(modele.data())) std::abort();
      m_dossier = modele + "/";
    }
    return m_dossier;
  }
  // File name of the base of n contests (over `sites` distinct site names, 0 for the
  // generator's usual few), generated and written once.
  std::string Nom(int n, int sites = 0) {
    auto it = m_noms.find({n, sites});
    if (it != m_noms.end()) return it->second;
    benchgen::Options o;
    o.nbConcours = n;
    o.nbSitesConcours = sites;
    CConcList base = benchgen::GenererBase(o);
    const std::string nom = "Base" + std::to_string(n) + "_" + std::to_string(sites) + ".DB";
    if (!base.Write(Dossier(), nom, SVG_TOUT)) std::abort();
    m_noms[{n, sites}] = nom;
    return nom;
  }

 private:
  std::string m_dossier;
  std::map<std::pair<int, int>, std::string> m_noms;
};

std::string LireOctets(const std::string& chemin) {
  std::string s;
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::abort();
  s.resize(static_cast<size_t>(::lseek(fd, 0, SEEK_END)));
  ::lseek(fd, 0, SEEK_SET);
  size_t lu = 0;
  while (lu < s.size()) {
    const ssize_t r = ::read(fd, s.data() + lu, s.size() - lu);
    if (r <= 0) std::abort();
    lu += static_cast<size_t>(r);
  }
  ::close(fd);
  return s;
}

// Best of a few timings, to keep the reference steady.
template <class F>
double Meilleur(int fois, F&& f) {
  double meilleur = 1e30;
  for (int i = 0; i < fois; ++i) {
    const auto t0 = Horloge::now();
    f();
    meilleur = std::min(meilleur, Secondes(Horloge::now() - t0));
  }
  return meilleur;
}

double LectureBrute(const std::string& chemin) {
  return Meilleur(5, [&] { benchmark::DoNotOptimize(LireOctets(chemin)); });
}

// Best time of a load, the freeing of the base left out.
double Chargement(const std::string& dossier, const std::string& nom) {
  double meilleur = 1e30;
  for (int i = 0; i < 3; ++i) {
    auto b = std::make_unique<CConcList>();
    const auto t0 = Horloge::now();
    if (!b->Read(dossier, nom, false)) std::abort();
    meilleur = std::min(meilleur, Secondes(Horloge::now() - t0));
  }
  return meilleur;
}

size_t TasUtilise() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

void BM_LectureOctets(benchmark::State& state) {
  const std::string chemin = Bases::Instance().Dossier() + Bases::Instance().Nom(static_cast<int>(state.range(0)));
  size_t taille = 0;
  for (auto _ : state) {
    const std::string s = LireOctets(chemin);
    taille = s.size();
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * taille));
  state.counters["Mo"] = static_cast<double>(taille) / 1e6;
}

void BM_Chargement(benchmark::State& state) {
  const std::string dossier = Bases::Instance().Dossier();
  const std::string nom = Bases::Instance().Nom(static_cast<int>(state.range(0)));
  const std::string chemin = dossier + nom;
  const double brute = LectureBrute(chemin);
  const double taille = static_cast<double>(std::filesystem::file_size(chemin));
  double total = 0;
  double memoire = 0;
  for (auto _ : state) {
    const size_t avant = TasUtilise();
    const auto t0 = Horloge::now();
    {
      CConcList b;
      if (!b.Read(dossier, nom, false)) state.SkipWithError("lecture impossible");
      total += Secondes(Horloge::now() - t0);
      memoire = static_cast<double>(TasUtilise() - avant);
      state.PauseTiming();  // freeing the base is not part of a load
    }
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(static_cast<double>(state.iterations()) * taille));
  state.counters["x_lecture_brute"] = total / static_cast<double>(state.iterations()) / brute;
  state.counters["memoire_sur_fichier"] = memoire / taille;
}

void BM_Sauvegarde(benchmark::State& state) {
  const std::string dossier = Bases::Instance().Dossier();
  const std::string nom = Bases::Instance().Nom(static_cast<int>(state.range(0)));
  const std::string chemin = dossier + nom;
  const double brute = LectureBrute(chemin);
  const double charge = Chargement(dossier, nom);
  CConcList b;
  if (!b.Read(dossier, nom, false)) std::abort();
  const std::string copie = "Sauvegarde" + nom;
  double total = 0;
  for (auto _ : state) {
    const auto t0 = Horloge::now();
    if (!b.Write(dossier, copie, SVG_TOUT)) state.SkipWithError("sauvegarde impossible");
    total += Secondes(Horloge::now() - t0);
  }
  const double moyenne = total / static_cast<double>(state.iterations());
  state.counters["x_lecture_brute"] = moyenne / brute;
  state.counters["x_chargement"] = moyenne / charge;
}

// The save without the disk: building the file's bytes only.
void BM_SerialisationSeule(benchmark::State& state) {
  const std::string dossier = Bases::Instance().Dossier();
  const std::string nom = Bases::Instance().Nom(static_cast<int>(state.range(0)));
  const double brute = LectureBrute(dossier + nom);
  CConcList b;
  if (!b.Read(dossier, nom, false)) std::abort();
  double total = 0;
  for (auto _ : state) {
    const auto t0 = Horloge::now();
    CArchive ar;
    b.Serialize(ar);
    benchmark::DoNotOptimize(ar.Buffer().data());
    total += Secondes(Horloge::now() - t0);
  }
  state.counters["x_lecture_brute"] = total / static_cast<double>(state.iterations()) / brute;
}

// The steps of a save, as CConcList::Write takes them: the bytes are built a piece at a
// time, and each piece is written to a new file (and started towards the disk) then read
// back against the bytes; the file is synced at the end. Each counter is the mean time of
// its step in milliseconds, the building being what the pieces' writing and reading leave.
void BM_EtapesSauvegarde(benchmark::State& state) {
  const std::string dossier = Bases::Instance().Dossier();
  const std::string nom = Bases::Instance().Nom(static_cast<int>(state.range(0)));
  CConcList b;
  if (!b.Read(dossier, nom, false)) std::abort();
  double serialisation = 0, ecriture = 0, synchro = 0, relecture = 0;
  for (auto _ : state) {
    std::string modele = dossier + "Etapes.XXXXXX";
    rivax::UniqueFd fd(::mkostemp(modele.data(), O_CLOEXEC));
    rivax::TempFileGuard garde(modele);
    rivax::UniqueFd relu(::open(modele.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Ok() || !relu.Ok()) std::abort();
    off_t ecrits = 0;
    double dansMorceaux = 0;
    auto deposer = [&](std::string_view morceau) {
      const auto t0 = Horloge::now();
      const bool ecrit = rivax::WriteAll(fd.Get(), morceau);
      rivax::StartWriteback(fd.Get(), ecrits, morceau.size());
      ecrits += static_cast<off_t>(morceau.size());
      const auto t1 = Horloge::now();
      const bool identique = ecrit && rivax::ReadBackEquals(relu.Get(), morceau);
      const auto t2 = Horloge::now();
      ecriture += Secondes(t1 - t0);
      relecture += Secondes(t2 - t1);
      dansMorceaux += Secondes(t2 - t0);
      return identique;
    };
    const auto debut = Horloge::now();
    CArchive ar(deposer, size_t{1} << 20);
    b.Serialize(ar);
    if (!ar.Flush()) state.SkipWithError("\xE9" "criture ou relecture impossible");
    const auto fin = Horloge::now();
    serialisation += Secondes(fin - debut) - dansMorceaux;
    if (::fsync(fd.Get()) != 0 || !rivax::ReadAtEnd(relu.Get())) state.SkipWithError("fsync impossible");
    synchro += Secondes(Horloge::now() - fin);
  }
  const double n = static_cast<double>(state.iterations()) / 1000.0;
  state.counters["serialisation_ms"] = serialisation / n;
  state.counters["ecriture_ms"] = ecriture / n;
  state.counters["relecture_ms"] = relecture / n;
  state.counters["fsync_ms"] = synchro / n;
}

// One run of a program of the benchmark (its arguments quoted): its "name=value" pairs.
std::map<std::string, double> Processus(const std::string& arguments) {
  const std::string commande = arguments;
  FILE* f = ::popen(commande.c_str(), "r");
  if (!f) return {};
  std::string sortie;
  char tampon[512];
  while (std::fgets(tampon, sizeof tampon, f)) sortie += tampon;
  if (::pclose(f) != 0) return {};
  std::map<std::string, double> valeurs;
  std::istringstream mots(sortie);
  std::string mot;
  while (mots >> mot) {
    const size_t egal = mot.find('=');
    if (egal != std::string::npos) valeurs[mot.substr(0, egal)] = std::strtod(mot.c_str() + egal + 1, nullptr);
  }
  return valeurs;
}

double Mediane(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Fresh processes in turn, the base's load and the bare read, `range(0)` times each (at least
// five). The time is the load's median; the counters are medians too: the load against the bare
// read (x_lecture_brute; x_lecture_brute_cpu for their processor times, which a loaded machine
// spreads less than their durations), the memory each step leaves resident, and the peak, against the file's
// size (the process's own resident set before the load taken away): the base read (lue), with
// the search prepared (gardee), after one contest was changed and the search brought up to
// date again (apres_modification), and the bare read's own (brute). The preparing of the search
// and the search after a change are in milliseconds.
void BM_ChargementProcessusNeuf(benchmark::State& state) {
  const std::string chemin = Bases::Instance().Dossier() + Bases::Instance().Nom(100000, 5000);
  const double taille = static_cast<double>(std::filesystem::file_size(chemin));
  const int fois = std::max<int>(5, static_cast<int>(state.range(0)));
  std::map<std::string, std::vector<double>> mesures;
  auto garder = [&](const std::string& nom, double v) { mesures[nom].push_back(v); };
  for (auto _ : state) {
    for (int i = 0; i < fois; ++i) {
      auto brute = Processus(std::string("'") + RIVAX_LECTURE_BRUTE_EXE + "' '" + chemin + "'");
      auto base = Processus(std::string("'") + RIVAX_CHARGEBASE_EXE + "' base '" + chemin + "'");
      if (brute.empty() || base.empty()) {
        state.SkipWithError("rivax-lecture-brute ou rivax-chargebase sans r\xE9sultat");
        return;
      }
      garder("lecture_brute", brute["lecture"]);
      garder("lecture", base["lecture"]);
      garder("x_lecture_brute", base["lecture"] / brute["lecture"]);
      if (brute["cpu"] > 0) garder("x_lecture_brute_cpu", base["cpu"] / brute["cpu"]);
      const double avant = base["rss_avant"] * 1024.0;
      garder("brute_sur_fichier", (brute["rss_lu"] - brute["rss_avant"]) * 1024.0 / taille);
      garder("lue_sur_fichier", (base["rss_lu"] * 1024.0 - avant) / taille);
      garder("pic_lecture_sur_fichier", (base["pic_lu"] * 1024.0 - avant) / taille);
      garder("gardee_sur_fichier", (base["rss_prepare"] * 1024.0 - avant) / taille);
      garder("apres_modification_sur_fichier", (base["rss_modifie"] * 1024.0 - avant) / taille);
      garder("pic_sur_fichier", (base["pic"] * 1024.0 - avant) / taille);
      garder("preparation_ms", base["preparation"] * 1000.0);
      garder("repreparation_ms", base["repreparation"] * 1000.0);
      garder("recherche_apres_modification_ms", base["recherche_apres_modification"] * 1000.0);
    }
    state.SetIterationTime(Mediane(mesures["lecture"]));
  }
  for (const auto& [nom, valeurs] : mesures)
    if (nom != "lecture") state.counters[nom] = Mediane(valeurs);
  state.counters["Mo"] = taille / 1e6;
}

}  // namespace

BENCHMARK(BM_ChargementProcessusNeuf)->Arg(7)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LectureOctets)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chargement)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sauvegarde)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerialisationSeule)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EtapesSauvegarde)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// Writes a synthetic base:
//   rivax-genbase [--sites-concours K] [--lots L] [--sites-lots S] [--jours-passes D] N FOLDER [NAME] [SEED]
// (--sites-concours: the contests carry K distinct site names instead of 24;
// --lots: L prizes instead of one for 40 contests; --sites-lots: the prizes carry S
// distinct site names instead of 24; --jours-passes: the first contest starts D days
// before now, instead of the last one starting today). By default the contests, ten
// minutes apart, run up to today, the last ones still open. An archive with its prizes is
// the same with NAME "ArcRivax.DB".
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "gen/GenerateurBase.h"

int main(int argc, char** argv) {
  benchgen::Options o;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--sites-concours" && i + 1 < argc) o.nbSitesConcours = std::atoi(argv[++i]);
    else if (a == "--lots" && i + 1 < argc) o.nbLots = std::atoi(argv[++i]);
    else if (a == "--sites-lots" && i + 1 < argc) o.nbSitesLots = std::atoi(argv[++i]);
    else if (a == "--jours-passes" && i + 1 < argc)
      o.debut = static_cast<int64_t>(std::time(nullptr)) - 86400 * static_cast<int64_t>(std::atoi(argv[++i]));
    else args.push_back(a);
  }
  if (args.size() < 2) {
    std::fprintf(stderr,
                 "usage: %s [--sites-concours K] [--lots L] [--sites-lots S] [--jours-passes D] N FOLDER [NAME] [SEED]\n",
                 argv[0]);
    return 2;
  }
  o.nbConcours = std::atoi(args[0].c_str());
  if (args.size() > 3) o.graine = static_cast<uint32_t>(std::strtoul(args[3].c_str(), nullptr, 10));
  std::string dossier = args[1];
  if (dossier.empty() || dossier.back() != '/') dossier += '/';
  CConcList base = benchgen::GenererBase(o);
  base.m_bChargee = 1;
  if (!base.Write(dossier, args.size() > 2 ? args[2] : "", SVG_TOUT)) {
    std::fprintf(stderr, "cannot write the base into %s\n", dossier.c_str());
    return 1;
  }
  return 0;
}

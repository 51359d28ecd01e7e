// Writes a synthetic base: rivax-genbase N FOLDER [NAME] [SEED]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gen/GenerateurBase.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s N FOLDER [NAME] [SEED]\n", argv[0]);
    return 2;
  }
  benchgen::Options o;
  o.nbConcours = std::atoi(argv[1]);
  if (argc > 4) o.graine = static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10));
  std::string dossier = argv[2];
  if (dossier.empty() || dossier.back() != '/') dossier += '/';
  CConcList base = benchgen::GenererBase(o);
  base.m_bChargee = 1;
  if (!base.Write(dossier, argc > 3 ? argv[3] : "", SVG_TOUT)) {
    std::fprintf(stderr, "cannot write the base into %s\n", dossier.c_str());
    return 1;
  }
  return 0;
}

// The fresh process the import benchmark measures the real window against:
//   rivax-fusionimport FOLDER FILE.csv
// loads the base and settings of the data folder FOLDER as the program does, then imports
// the CSV file FILE with the program's own import (its CSV reader, its merge with the
// duplicate search and site checks the settings ask for), with no window: the question
// is answered "Oui" at once, every other box counted and passed.
// Prints one line of "name=value" pairs: "fusion", seconds from the answer to the summary
// (the part the user waits for once the contests are read), the contests added and changed,
// the other boxes the merge showed, and the contests whose comment notes a duplicate.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/Config.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "net/ImportConcours.h"
#include "support/DemandesMuettes.h"

namespace {

using Horloge = std::chrono::steady_clock;

class SansFenetre : public benchsupport::DemandesMuettes {
 public:
  void Message(const std::string&, const std::string& texte, IconeMessage) override {
    if (texte.rfind("L'import a r\xE9ussi", 0) == 0) {
      fin = Horloge::now();
      resume = true;
    } else {
      ++autres;
    }
  }
  bool Question(const std::string&, const std::string&, bool) override {
    ++autres;
    return true;
  }
  ReponseTroisVoies QuestionOuiNonAnnuler(const std::string&, const std::string&) override {
    debut = Horloge::now();
    return ReponseTroisVoies::Oui;
  }
  FinMessageDlg MessageDlg(const std::string&, const std::string&, const std::string&, const std::string&,
                           int) override {
    ++autres;
    return FinMessageDlg::Annule;
  }

  Horloge::time_point debut, fin;
  bool resume = false;
  int autres = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FOLDER FILE.csv\n", argv[0]);
    return 2;
  }
  const std::string dossier = std::string(argv[1]) + "/";
  const std::string fichier = argv[2];
  CConfig config;
  config.ReadIni(dossier + "Rivax.ini");
  auto base = std::make_unique<CConcList>();
  if (!base->Read(dossier, "Rivax.DB", false)) return 1;
  config.m_sourceImport = 4;
  SansFenetre demandes;
  CImportConcours import(config, *base, demandes,
                         SourcesImport(config, demandes, [&fichier](const std::string&) { return fichier; }, nullptr,
                                       nullptr),
                         nullptr);
  import.ImporterConcours();
  if (!demandes.resume) return 1;
  const double fusion = std::chrono::duration<double>(demandes.fin - demandes.debut).count();
  // The contests the duplicate search noted: their comments say so.
  int doublons = 0;
  for (int32_t i = 0, n = base->GetNbConcours(); i < n; ++i)
    if (base->GetPtrConcours(i)->m_comm.Vue().find("doublon possible avec") != std::string_view::npos) ++doublons;
  std::printf("fusion=%.6f ajoutes=%d modifies=%d autres_boites=%d doublons=%d concours=%d\n", fusion,
              import.m_nbAjoutes, import.m_nbModifies, demandes.autres, doublons, base->GetNbConcours());
  std::fflush(stdout);
  // The process ends here: what the base holds is given back with it.
  std::_Exit(0);
}

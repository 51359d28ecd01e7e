#include "net/ImportFichierCSV.h"

#include <cstdio>
#include <exception>
#include <set>
#include <utility>

#include "app/Config.h"
#include "app/TextUtils.h"
#include "database/ConcList.h"
#include "database/Concours.h"
#include "database/DemandesUtilisateur.h"
#include "platform/DataFolder.h"
#include "platform/FileIO.h"
#include "platform/Jours.h"

namespace {

constexpr int kCatLog = 7;
constexpr int kNbChamps = 16;
constexpr int32_t kSourceCSV = 4;
constexpr int64_t kUnJour = 86400;
// Far beyond any contest file; a larger one is refused rather than loaded whole.
constexpr size_t kTailleMax = size_t{1} << 30;
// Refused line numbers quoted in the result text.
constexpr size_t kLignesCitees = 10;

enum Champ { kIdent, kSite, kDebut, kFin, kFait, kIgnore, kJourn, kQS, kPrio, kSpecial, kType, kSupport,
             kUrl, kLots, kReponses, kComm };

struct LigneLue {
  int32_t numero = 0;
  std::vector<std::string> champs;
  bool champsEnTrop = false;
};

// Cuts the bytes into lines. A line ends at LF, at CR LF, at any run of CRs followed by LF
// (a file whose CR LF ends were written once more in text mode) or at lone CRs: no CR is
// left in a line. Lines holding nothing but white space are left out.
std::vector<LigneLue> DecouperLignes(std::string_view octets) {
  std::vector<LigneLue> lignes;
  int32_t numero = 0;
  size_t debut = 0;
  while (debut < octets.size()) {
    size_t fin = debut;
    while (fin < octets.size() && octets[fin] != '\n' && octets[fin] != '\r') ++fin;
    const std::string_view ligne = octets.substr(debut, fin - debut);
    size_t suite = fin;
    while (suite < octets.size() && octets[suite] == '\r') ++suite;
    if (suite < octets.size() && octets[suite] == '\n') ++suite;
    debut = suite;
    ++numero;
    if (SansBlancsAuxBouts(ligne).empty()) continue;
    LigneLue l;
    l.numero = numero;
    l.champs.reserve(kNbChamps);
    size_t pos = 0;
    std::string champ;
    while (CImportFichierCSV::LireChamp(ligne, pos, champ)) {
      if (static_cast<int>(l.champs.size()) < kNbChamps) l.champs.push_back(std::move(champ));
      else if (!SansBlancsAuxBouts(champ).empty()) l.champsEnTrop = true;
      champ.clear();
    }
    l.champs.resize(kNbChamps);
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// The ident a line asks for: 0 for none (empty or not a number), else the number written,
// which may be out of range.
int64_t IdentDemande(const std::string& champ) {
  return LireEntier(champ, INT64_MIN, INT64_MAX);
}

bool IdentValide(int64_t id) { return id >= 1 && id <= CImportFichierCSV::kIdentMax; }

bool Drapeau(const std::string& champ) { return !champ.empty() && champ[0] == 'X'; }

}  // namespace

CImportFichierCSV::CImportFichierCSV(CConfig& options, CConcList& liste, int32_t premierId, ChoixFichier choisir,
                                     CDemandesUtilisateur* demandes)
    : m_config(options), m_liste(liste), m_identSuivant(premierId), m_choisir(std::move(choisir)),
      m_demandes(demandes) {}

std::string CImportFichierCSV::ChoisirFichier(const std::string& cheminInitial) {
  return m_choisir ? m_choisir(cheminInitial) : std::string();
}

bool CImportFichierCSV::LireChamp(std::string_view ligne, size_t& pos, std::string& champ) {
  champ.clear();
  if (pos > ligne.size()) return false;
  for (; pos < ligne.size(); ++pos) {
    const char c = ligne[pos];
    if (c == ';') break;
    if (c != '"') champ.push_back(c);
  }
  ++pos;  // past the ";", or past the end once the last field is read
  return true;
}

bool CImportFichierCSV::LireDate(std::string_view texte, int64_t& t) {
  texte = SansBlancsAuxBouts(texte);
  int nombres[3] = {0, 0, 0};
  size_t i = 0;
  for (int n = 0; n < 3; ++n) {
    if (n > 0) {
      if (i >= texte.size() || (texte[i] != '.' && texte[i] != '-' && texte[i] != '/')) return false;
      ++i;
    }
    const size_t debut = i;
    for (; i < texte.size() && texte[i] >= '0' && texte[i] <= '9'; ++i) {
      if (i - debut >= 4) return false;
      nombres[n] = nombres[n] * 10 + (texte[i] - '0');
    }
    if (i == debut) return false;
  }
  if (i != texte.size()) return false;
  const int annee = nombres[0], mois = nombres[1], jour = nombres[2];
  if (annee < 1970 || annee > 3000 || mois < 1 || mois > 12 || jour < 1 || jour > 31) return false;
  return rivax::HeureLocaleExacte(annee, mois, jour, 0, 0, 0, t);
}

int32_t CImportFichierCSV::LireContenu(std::string_view octets, CConcList& liste) {
  m_lignesRefusees.clear();
  const std::vector<LigneLue> lignes = DecouperLignes(octets);

  // An ident written in the file is never given to a line without one, whichever comes first.
  std::set<int64_t> identsEcrits;
  for (const LigneLue& l : lignes) {
    const int64_t id = IdentDemande(l.champs[kIdent]);
    if (IdentValide(id)) identsEcrits.insert(id);
  }

  int32_t ajoutes = 0;
  for (const LigneLue& l : lignes) {
    const std::vector<std::string>& f = l.champs;
    const long numero = l.numero;
    if (SansBlancsAuxBouts(f[kSite]).empty()) {
      m_config.Log(kCatLog, "import CSV : ligne %ld ignor\xE9" "e, site vide", numero);
      continue;
    }
    auto refuser = [&](const char* quoi, const std::string& valeur) {
      m_config.Log(kCatLog, "import CSV : ligne %ld ignor\xE9" "e, %s incorrect : %s", numero, quoi, valeur.c_str());
      m_lignesRefusees.push_back(l.numero);
    };

    CConcours c;
    c.m_source = kSourceCSV;
    const int64_t demande = IdentDemande(f[kIdent]);
    if (demande != 0 && !IdentValide(demande)) {
      refuser("identifiant", f[kIdent]);
      continue;
    }
    int64_t debut = 0, fin = 0;
    if (!LireDate(f[kDebut], debut)) {
      refuser("d\xE9" "but", f[kDebut]);
      continue;
    }
    if (!LireDate(f[kFin], fin)) {
      refuser("fin", f[kFin]);
      continue;
    }
    const int64_t type = LireEntier(f[kType], INT32_MIN, INT32_MAX);
    if (type < 0 || type > 6) {
      refuser("type", f[kType]);
      continue;
    }
    const int64_t support = LireEntier(f[kSupport], INT32_MIN, INT32_MAX);
    if (support < 0 || support > 6) {
      refuser("support", f[kSupport]);
      continue;
    }
    if (demande != 0) {
      c.m_ident = static_cast<int32_t>(demande);
    } else {
      while (identsEcrits.count(m_identSuivant) != 0) ++m_identSuivant;
      if (!IdentValide(m_identSuivant)) {
        refuser("identifiant (plus aucun de libre)", f[kIdent]);
        continue;
      }
      c.m_ident = m_identSuivant++;
    }
    if (l.champsEnTrop) m_config.Log(kCatLog, "import CSV : ligne %ld, champs en trop ignor\xE9s", numero);

    c.m_site = f[kSite];
    c.m_debut = debut + kUnJour;
    c.m_fin = fin + kUnJour;
    c.m_flags = CONC_NOUVEAU;
    if (Drapeau(f[kFait])) c.m_flags |= CONC_FAIT;
    if (Drapeau(f[kIgnore])) c.m_flags |= CONC_IGNORE;
    if (Drapeau(f[kJourn])) c.m_flags |= CONC_JOURNALIER;
    if (Drapeau(f[kQS])) c.m_flags |= CONC_QS;
    if (Drapeau(f[kPrio])) c.m_flags |= CONC_PRIO;
    if (Drapeau(f[kSpecial])) c.m_flags |= CONC_SPECIAL;
    c.m_type = static_cast<int32_t>(type);
    c.m_support = static_cast<int32_t>(support);
    c.m_url = f[kUrl];
    c.m_lots = f[kLots];
    c.m_reponses = f[kReponses];
    c.m_comm = f[kComm];
    const long ident = c.m_ident;
    if (liste.AddConcours(std::move(c), false)) {
      ++ajoutes;
    } else {
      m_config.Log(kCatLog, "import CSV : ligne %ld ignor\xE9" "e, concours [%ld] d\xE9j\xE0 lu", numero, ident);
    }
  }
  return ajoutes;
}

int32_t CImportFichierCSV::LireFichier(const std::string& chemin, CConcList& liste, bool& ok) {
  ok = true;
  try {
    std::string octets;
    if (rivax::ReadFileBounded(rivax::FsPath(chemin), kTailleMax, octets) != rivax::ReadFileResult::Ok) {
      m_config.Log(kCatLog, "import CSV : fichier illisible : %s", chemin.c_str());
      ok = false;
      return 0;
    }
    return LireContenu(octets, liste);
  } catch (const std::exception& e) {
    m_config.Log(kCatLog, "import CSV : erreur de lecture : %s", e.what());
    ok = false;
    return 0;
  }
}

void CImportFichierCSV::Importer() {
  m_message.clear();
  m_nbConcours = 0;
  m_lignesRefusees.clear();
  const std::string chemin = ChoisirFichier("");
  if (chemin.empty()) return;
  if (m_demandes != nullptr) m_demandes->AfficherAttente("  Traitement des nouveaux concours ...");

  bool ok = false;
  LireFichier(chemin, m_liste, ok);
  m_nbConcours = ok ? m_liste.GetNbConcours() : -1;

  char texte[512];
  if (m_nbConcours < 0) {
    m_message = "Impossible de lire le fichier (format incorrect ?)";
  } else if (m_nbConcours == 0) {
    m_message = "Il semblerait qu'aucun nouveau concours n'ait \xE9t\xE9\naj" "out\xE9 depuis votre dernier import.";
  } else {
    const bool un = m_nbConcours == 1;
    std::snprintf(texte, sizeof texte, "L'import s'est bien d\xE9roul\xE9 et %ld nouveau%s concours\npeu%st \xEAtre import\xE9%s.",
                  static_cast<long>(m_nbConcours), un ? "" : "x", un ? "" : "ven", un ? "" : "s");
    m_message = texte;
  }

  // Lines passed over are named, so that the user can mend the file.
  if (!m_lignesRefusees.empty()) {
    const size_t n = m_lignesRefusees.size();
    if (n == 1) {
      std::snprintf(texte, sizeof texte,
                    "\n\nLa ligne %ld du fichier a \xE9t\xE9 ignor\xE9" "e (identifiant, date, type ou support incorrect).",
                    static_cast<long>(m_lignesRefusees[0]));
      m_message += texte;
    } else {
      std::snprintf(texte, sizeof texte,
                    "\n\n%ld lignes du fichier ont \xE9t\xE9 ignor\xE9" "es (identifiant, date, type ou support incorrect) : ",
                    static_cast<long>(n));
      m_message += texte;
      for (size_t i = 0; i < n && i < kLignesCitees; ++i) {
        if (i > 0) m_message += ", ";
        m_message += std::to_string(m_lignesRefusees[i]);
      }
      m_message += n > kLignesCitees ? ", ..." : ".";
    }
  }

  if (m_nbConcours > 0) {
    std::snprintf(texte, sizeof texte, "\n\nVoulez-vous importer ce%s concours ?", m_nbConcours == 1 ? "" : "s");
    m_message += texte;
  }
  if (m_demandes != nullptr) m_demandes->FermerAttente();
}

#include "net/ImportFichierCSV.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>

#include "app/Config.h"
#include "app/TextUtils.h"
#include "database/ConcList.h"
#include "database/Concours.h"
#include "database/DemandesUtilisateur.h"
#include "net/LimitesImport.h"
#include "platform/Cp1252.h"
#include "platform/DataFolder.h"
#include "platform/FileIO.h"
#include "platform/Jours.h"
#include "platform/TextDecoder.h"

namespace {

constexpr int kCatLog = 7;
constexpr int kNbChamps = 16;
constexpr int32_t kSourceCSV = 4;
// Refused line numbers quoted in the result text.
constexpr size_t kLignesCitees = 10;

enum Champ { kIdent, kSite, kDebut, kFin, kFait, kIgnore, kJourn, kQS, kPrio, kSpecial, kType, kSupport,
             kUrl, kLots, kReponses, kComm };

// Cuts bytes, given in pieces, into lines. A line ends at LF, at CR LF, at any run of CRs
// followed by LF (a file whose CR LF ends were written once more in text mode) or at lone
// CRs: no CR is left in a line. Only the line being read is held.
class CDecoupeurLignes {
 public:
  // `rendre(numero, ligne)` is called for every line, numbered from 1.
  template <class F>
  void Ajouter(std::string_view morceau, F&& rendre) {
    for (const char c : morceau) {
      if (m_apresCR) {
        if (c == '\r') continue;
        m_apresCR = false;
        if (c == '\n') continue;
      }
      if (c == '\n' || c == '\r') {
        rendre(++m_numero, std::string_view(m_ligne));
        m_ligne.clear();
        m_apresCR = c == '\r';
      } else {
        m_ligne.push_back(c);
      }
    }
  }
  // The last line, when the bytes do not end with a line end.
  template <class F>
  void Terminer(F&& rendre) {
    if (!m_ligne.empty()) rendre(++m_numero, std::string_view(m_ligne));
    m_ligne.clear();
  }

 private:
  std::string m_ligne;
  bool m_apresCR = false;
  int32_t m_numero = 0;
};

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

namespace {

// Year, month and day of a date "year.month.day"; false when the text is not written that
// way or names no day of the calendar's range.
bool LireJour(std::string_view texte, int& annee, int& mois, int& jour) {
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
  annee = nombres[0], mois = nombres[1], jour = nombres[2];
  return annee >= 1970 && annee <= 3000 && mois >= 1 && mois <= 12 && jour >= 1 && jour <= 31;
}

// The day a date of the file names; false when the calendar lacks it.
bool LireJourExact(std::string_view texte, rivax::Jour& j) {
  int annee = 0, mois = 0, jour = 0;
  return LireJour(texte, annee, mois, jour) && rivax::Jour::DateExacte(annee, mois, jour, j);
}

// The moment a contest gets for a date of the file: the day's first local moment, a day
// later by the UTC clock, kept within the day written as the list shows days, whatever the
// time zone.
bool LireMoment(std::string_view texte, int64_t& t) {
  rivax::Jour jour;
  int64_t lendemain = 0;
  if (!LireJourExact(texte, jour) || !rivax::DecalerJoursAffiches(rivax::DebutJour(jour), 1, lendemain))
    return false;
  t = rivax::DansLeJourAffiche(lendemain, jour);
  return true;
}

}  // namespace

bool CImportFichierCSV::LireDate(std::string_view texte, int64_t& t) {
  rivax::Jour jour;
  if (!LireJourExact(texte, jour)) return false;
  t = rivax::DebutJour(jour);
  return true;
}

int32_t CImportFichierCSV::LireContenu(std::string_view octets, CConcList& liste) {
  return Lire(
      [octets](const RendreMorceau& rendre) {
        rendre(octets);
        return true;
      },
      liste);
}

int32_t CImportFichierCSV::Lire(const Parcours& parcourir, CConcList& liste) {
  m_lignesRefusees.clear();
  m_nbLignesRefusees = 0;
  m_lignesContest = 0;
  m_lignesLues = 0;
  m_caracteresRemplaces = 0;
  m_octetsInvalides = 0;
  m_encodage.clear();
  m_encodageIllisible = false;

  // One pass over the file's lines in the program's text, as `decodeur` reads the bytes (the
  // file's byte-order mark first, else cp1252 or UTF-8 as it was told).
  const auto passe = [&](rivax::TextDecoder& decodeur, const RendreLigne& rendre) {
    CDecoupeurLignes decoupeur;
    const bool lu =
        parcourir([&](std::string_view morceau) { decoupeur.Ajouter(decodeur.Decode(morceau), rendre); });
    decoupeur.Ajouter(decodeur.Finish(), rendre);
    decoupeur.Terminer(rendre);
    if (!lu) throw std::runtime_error("lecture interrompue");
    if (!decodeur.Readable()) {
      m_encodage = decodeur.Name();
      m_encodageIllisible = true;
      throw std::runtime_error("encodage inconnu : " + m_encodage);
    }
  };

  // An ident written in the file is never given to a line without one, whichever comes
  // first: a first pass marks them, one bit per possible ident. The same pass tells a UTF-8
  // file from a cp1252 one when no mark says which; an ident is ASCII either way.
  std::vector<bool> identsEcrits(static_cast<size_t>(kIdentMax) + 1, false);
  rivax::Utf8Sniffer encodage;
  std::string champ;
  rivax::TextDecoder premier;
  passe(premier, [&](int32_t, std::string_view ligne) {
    if (premier.Unmarked()) encodage.Add(ligne);
    size_t pos = 0;
    LireChamp(ligne, pos, champ);
    const int64_t id = IdentDemande(champ);
    if (IdentValide(id)) identsEcrits[static_cast<size_t>(id)] = true;
  });

  int32_t ajoutes = 0;
  std::vector<std::string> f(kNbChamps);
  auto lireLigne = [&](int32_t numeroLigne, std::string_view ligne) {
    if (SansBlancsAuxBouts(ligne).empty()) return;
    ++m_lignesLues;
    for (std::string& c : f) c.clear();
    bool champsEnTrop = false;
    size_t pos = 0;
    for (size_t n = 0; LireChamp(ligne, pos, champ); ++n) {
      if (n < f.size()) f[n].swap(champ);
      else if (!SansBlancsAuxBouts(champ).empty()) champsEnTrop = true;
    }
    const long numero = numeroLigne;
    if (SansBlancsAuxBouts(f[kSite]).empty()) {
      m_config.Log(kCatLog, "import CSV : ligne %ld ignor\xE9" "e, site vide", numero);
      return;
    }
    auto refuser = [&](const char* quoi, const std::string& valeur) {
      m_config.Log(kCatLog, "import CSV : ligne %ld ignor\xE9" "e, %s incorrect : %s", numero, quoi, valeur.c_str());
      if (m_lignesRefusees.size() < kLignesCitees) m_lignesRefusees.push_back(numeroLigne);
      ++m_nbLignesRefusees;
    };

    CConcours c;
    c.m_source = kSourceCSV;
    const int64_t demande = IdentDemande(f[kIdent]);
    if (demande != 0 && !IdentValide(demande)) {
      refuser("identifiant", f[kIdent]);
      return;
    }
    int64_t debut = 0, fin = 0;
    if (!LireMoment(f[kDebut], debut)) {
      refuser("d\xE9" "but", f[kDebut]);
      return;
    }
    if (!LireMoment(f[kFin], fin)) {
      refuser("fin", f[kFin]);
      return;
    }
    const int64_t type = LireEntier(f[kType], INT32_MIN, INT32_MAX);
    if (type < 0 || type > 6) {
      refuser("type", f[kType]);
      return;
    }
    const int64_t support = LireEntier(f[kSupport], INT32_MIN, INT32_MAX);
    if (support < 0 || support > 6) {
      refuser("support", f[kSupport]);
      return;
    }
    if (demande != 0) {
      c.m_ident = static_cast<int32_t>(demande);
    } else {
      while (IdentValide(m_identSuivant) && identsEcrits[static_cast<size_t>(m_identSuivant)]) ++m_identSuivant;
      if (!IdentValide(m_identSuivant)) {
        refuser("identifiant (plus aucun de libre)", f[kIdent]);
        return;
      }
      c.m_ident = m_identSuivant++;
    }
    if (champsEnTrop) m_config.Log(kCatLog, "import CSV : ligne %ld, champs en trop ignor\xE9s", numero);

    c.m_site = f[kSite];
    c.m_debut = debut;
    c.m_fin = fin;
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
    ++m_lignesContest;
    if (liste.AddConcours(std::move(c), false)) {
      ++ajoutes;
    } else {
      m_config.Log(kCatLog, "import CSV : ligne %ld ignor\xE9" "e, concours [%ld] d\xE9j\xE0 lu", numero, ident);
    }
  };
  rivax::TextDecoder decodeur({}, premier.Unmarked() && encodage.IsUtf8());
  passe(decodeur, lireLigne);
  m_caracteresRemplaces = decodeur.Replaced();
  m_octetsInvalides = decodeur.Invalid();
  m_encodage = decodeur.Name();
  return ajoutes;
}

int32_t CImportFichierCSV::LireFichier(const std::string& chemin, CConcList& liste, bool& ok) {
  ok = true;
  m_tropGros = false;
  m_encodageIllisible = false;
  try {
    // A named pipe chosen by mistake is refused instead of waited on.
    rivax::UniqueFd fd = rivax::OpenRegularFile(rivax::FsPath(chemin));
    struct stat st {};
    if (!fd.Ok() || ::fstat(fd.Get(), &st) != 0) {
      m_config.Log(kCatLog, "import CSV : fichier illisible : %s", chemin.c_str());
      ok = false;
      return 0;
    }
    if (static_cast<uint64_t>(st.st_size) > kTailleMaxFichierImport) {
      m_config.Log(kCatLog, "import CSV : fichier trop volumineux (%lld octets) : %s",
                   static_cast<long long>(st.st_size), chemin.c_str());
      m_tropGros = true;
      ok = false;
      return 0;
    }
    // Read in pieces, twice (the first pass notes the idents written): only one line and
    // the contests made are held, never the whole file.
    const int descripteur = fd.Get();
    const int32_t ajoutes = Lire(
        [descripteur](const RendreMorceau& rendre) {
          if (::lseek(descripteur, 0, SEEK_SET) != 0) return false;
          std::vector<char> tampon(64 * 1024);
          uint64_t total = 0;
          for (;;) {
            const ssize_t n = ::read(descripteur, tampon.data(), tampon.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) break;
            total += static_cast<uint64_t>(n);
            if (total > kTailleMaxFichierImport) return false;  // grew while read
            rendre(std::string_view(tampon.data(), static_cast<size_t>(n)));
          }
          return true;
        },
        liste);
    // A file with lines but not one contest among them is not a contest file: saying that
    // nothing new came would hide it.
    if (m_lignesLues > 0 && m_lignesContest == 0) {
      m_config.Log(kCatLog, "import CSV : aucun concours lisible dans %s", chemin.c_str());
      ok = false;
    }
    return ajoutes;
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
  if (m_tropGros) {
    m_message = MessageFichierTropGros();
  } else if (m_encodageIllisible) {
    m_message = MessageEncodageIllisible(chemin, m_encodage, false);
  } else if (m_nbConcours < 0) {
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
  if (m_nbLignesRefusees > 0 && !m_tropGros && !m_encodageIllisible) {
    const size_t n = m_nbLignesRefusees;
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
    m_message += MessageCaracteresRemplaces(m_caracteresRemplaces, m_encodage);
    m_message += MessageOctetsInvalides(m_octetsInvalides);
    std::snprintf(texte, sizeof texte, "\n\nVoulez-vous importer ce%s concours ?", m_nbConcours == 1 ? "" : "s");
    m_message += texte;
  }
  if (m_demandes != nullptr) m_demandes->FermerAttente();
}

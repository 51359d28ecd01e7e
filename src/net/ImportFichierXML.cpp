#include "net/ImportFichierXML.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include "app/Config.h"
#include "app/TextUtils.h"
#include "app/Vocabulaire.h"
#include "database/ConcList.h"
#include "database/Concours.h"
#include "database/DemandesUtilisateur.h"
#include "database/ExportConcours.h"
#include "database/TexteXML.h"
#include "net/LimitesImport.h"
#include "platform/Cp1252.h"
#include "platform/FileIO.h"
#include "platform/TextDecoder.h"
#include "platform/Jours.h"

namespace {

constexpr int kLogImport = 7;
// Idents a base keeps when it is read again.
constexpr int32_t kIdentMax = 2999999;
// Kind and channel codes.
constexpr int32_t kCodeMax = 6;

constexpr const char* kMessageIllisible = "Impossible de lire le fichier (format incorrect ?)";
constexpr const char* kMessageRienDeNeuf =
    "Il semblerait qu'aucun nouveau concours n'ait \xE9t\xE9\najout\xE9 depuis votre dernier import.";

// Every line end, however many CRs come before its LF, written as `fin`. A CR that no LF
// follows stays: it is part of a value.
std::string FinsDeLigne(std::string_view texte, std::string_view fin) {
  std::string out;
  out.reserve(texte.size() + texte.size() / 32);
  size_t i = 0;
  while (i < texte.size()) {
    const char c = texte[i];
    if (c == '\r') {
      size_t j = i;
      while (j < texte.size() && texte[j] == '\r') ++j;
      if (j < texte.size() && texte[j] == '\n') {
        out += fin;
        i = j + 1;
      } else {
        out.append(texte, i, j - i);
        i = j;
      }
    } else if (c == '\n') {
      out += fin;
      ++i;
    } else {
      if (c != '\0') out += c;  // a NUL ends a text elsewhere in the program
      ++i;
    }
  }
  return out;
}

struct Jour {
  int annee = 0, mois = 0, jour = 0;
};

// The day written, when the calendar has it and it is not before 1970.
bool JourDe(const Jour& j, rivax::Jour& jour) {
  if (j.annee < 1970 || j.annee > 3000) return false;
  return rivax::Jour::DateExacte(j.annee, j.mois, j.jour, jour);
}

Jour JourFlux(std::string_view texte) {
  Jour j;
  j.annee = LireNombre(texte);
  const size_t t1 = texte.find('-');
  if (t1 == std::string_view::npos) return j;
  j.mois = LireNombre(texte.substr(t1 + 1));
  const size_t t2 = texte.find('-', t1 + 1);
  if (t2 == std::string_view::npos) return j;
  j.jour = LireNombre(texte.substr(t2 + 1));
  return j;
}

Jour JourFichier(std::string_view texte) {
  Jour j;
  j.jour = LireNombre(texte.substr(0, 2));
  const size_t s1 = texte.find('/');
  if (s1 == std::string_view::npos) return j;
  const size_t s2 = texte.find('/', s1 + 1);
  if (s2 == std::string_view::npos) return j;
  j.mois = LireNombre(texte.substr(s1 + 1, s2 - s1 - 1));
  j.annee = LireNombre(texte.substr(s2 + 1));
  return j;
}

// The name of the encoding the XML declaration at the start of a file gives, as written;
// empty when there is none. A declaration is looked for in the first bytes only. A file
// without a byte-order mark that starts with "<?" in UTF-16 is UTF-16 in that byte order, as
// XML reads it.
constexpr size_t kLongueurDeclaration = 200;
std::string EncodageDeclare(std::string_view octets) {
  if (octets.substr(0, 4) == std::string_view("<\0?\0", 4)) return "UTF-16LE";
  if (octets.substr(0, 4) == std::string_view("\0<\0?", 4)) return "UTF-16BE";
  if (rivax::StartsWithUtf8Bom(octets)) octets.remove_prefix(rivax::kUtf8Bom.size());
  if (octets.substr(0, 5) != "<?xml") return {};
  const std::string_view declaration = octets.substr(0, std::min(octets.find("?>"), kLongueurDeclaration));
  const size_t e = declaration.find("encoding");
  if (e == std::string_view::npos) return {};
  size_t i = e + 8;
  while (i < declaration.size() && EstBlanc(declaration[i])) ++i;
  if (i >= declaration.size() || declaration[i] != '=') return {};
  ++i;
  while (i < declaration.size() && EstBlanc(declaration[i])) ++i;
  if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) return {};
  const size_t fin = declaration.find(declaration[i], i + 1);
  if (fin == std::string_view::npos) return {};
  return std::string(declaration.substr(i + 1, fin - i - 1));
}

// The import dates a contest from the day after the one written, at its first local moment.
bool Lendemain(const Jour& j, int64_t& t) {
  rivax::Jour jour;
  if (!JourDe(j, jour)) return false;
  const int64_t lendemain = rivax::DebutJour(jour + 1);
  if (lendemain < 0) return false;
  t = lendemain;
  return true;
}

// The day itself, at 0:00:01 UTC.
bool JourExact(const Jour& j, int64_t& t) {
  rivax::Jour jour;
  if (!JourDe(j, jour)) return false;
  t = rivax::DebutAffiche(jour) + 1;
  return true;
}

}  // namespace

CImportFichierXML::CImportFichierXML(CConfig& options, int32_t dernierIdent, bool fluxTV, CConcList& liste,
                                     ChoixFichiers choisirFichiers, ChargeurPage chargerPage)
    : m_config(options),
      m_liste(liste),
      m_identSuivant(dernierIdent < 0 ? 1 : dernierIdent < kIdentMax ? dernierIdent + 1 : kIdentMax + 1),
      m_bFluxTV(fluxTV),
      m_choisirFichiers(std::move(choisirFichiers)),
      m_chargerPage(std::move(chargerPage)) {
  m_liste.Clear();
}

std::string CImportFichierXML::UrlFluxTVParDefaut() {
  if (const char* e = std::getenv("RIVAX_URL_M6"); e && *e) return e;
  return "https://www.m6.fr/api/concours_factory/export/xml.php?type=jeu&action=partenaire";
}

rivax::DecodedText CImportFichierXML::TexteDuFichier(std::string_view octets, bool* dementi) {
  if (dementi) *dementi = false;
  const std::string declare = EncodageDeclare(octets);
  rivax::DecodedText lu = rivax::TextFileToCp1252(octets, declare);
  // A file read in the encoding it declares gives its declaration back; one that does not is
  // not written in that encoding (a UTF-16 name over 8-bit text, say): it is not read at all.
  if (lu.readable && !declare.empty() && lu.text.rfind("<?xml", 0) != 0) {
    lu.readable = false;
    lu.text.clear();
    if (dementi) *dementi = true;
  }
  return lu;
}

namespace {
// The first local moment of the day written.
bool Minuit(const Jour& j, int64_t& t) {
  rivax::Jour jour;
  if (!JourDe(j, jour)) return false;
  t = rivax::DebutJour(jour);
  return true;
}
}  // namespace

bool CImportFichierXML::LireDateFlux(std::string_view texte, int64_t& t) { return Minuit(JourFlux(texte), t); }

bool CImportFichierXML::LireDateFichier(std::string_view texte, int64_t& t) { return Minuit(JourFichier(texte), t); }

void CImportFichierXML::Importer() {
  m_message.clear();
  m_nbConcours = 0;
  m_tropGros = false;
  m_caracteresRemplaces = 0;
  m_octetsInvalides = 0;
  m_encodagesRemplaces.clear();
  m_encodageRefuse.clear();
  m_plusieursFichiers = false;
  bool lu = false;
  std::string texte;
  try {
    if (m_bFluxTV) {
      if (m_attente) m_attente->AfficherAttente("  Chargement des nouveaux concours M6 ...");
      // Off the window's thread, behind the wait window and its "Annuler": a cancelled
      // load ends the import quietly.
      auto charger = [&] { lu = m_chargerPage && m_chargerPage(m_urlFlux, texte); };
      if (m_attente && !m_attente->AttendreReseau("  Chargement des nouveaux concours M6 ...", charger)) {
        m_nbConcours = -1;
        m_attente->FermerAttente();
        return;
      }
      if (!m_attente) charger();
      if (!lu) m_config.Log(kLogImport, "import XML : flux M6 non charg\xE9 (%s)", m_urlFlux.c_str());
    } else {
      const std::vector<std::string> chemins = m_choisirFichiers ? m_choisirFichiers() : std::vector<std::string>{};
      if (chemins.empty()) return;  // cancelled: nothing to say
      lu = ChargerFichiers(chemins, texte);
    }
    m_recordsLus = 0;
    if (lu && !texte.empty()) AnalyserXML(texte, m_liste);
    // Files where not one contest could be read are not contest files: "nothing new" would
    // hide it.
    if (lu && !m_bFluxTV && m_recordsLus == 0) {
      m_config.Log(kLogImport, "import XML : aucun concours lisible dans les fichiers choisis");
      lu = false;
    }
    m_nbConcours = lu ? m_liste.GetNbConcours() : -1;
  } catch (const std::exception& e) {
    m_config.Log(kLogImport, "import XML : erreur (%s)", e.what());
    m_nbConcours = -1;
  }
  if (m_tropGros) {
    m_message = MessageFichierTropGros();
  } else if (!m_encodageRefuse.empty()) {
    m_message = m_encodageRefuse;
  } else if (m_nbConcours < 0) {
    m_message = kMessageIllisible;
  } else if (m_nbConcours == 0) {
    m_message = kMessageRienDeNeuf;
  } else {
    const bool un = m_nbConcours == 1;
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "L'import s'est bien d\xE9roul\xE9 et %ld nouveau%s concours\npeu%st \xEAtre import\xE9%s.",
                  static_cast<long>(m_nbConcours), un ? "" : "x", un ? "" : "ven", un ? "" : "s");
    m_message = buf;
    m_message += MessageCaracteresRemplaces(m_caracteresRemplaces, m_encodagesRemplaces, m_plusieursFichiers);
    m_message += MessageOctetsInvalides(m_octetsInvalides, m_plusieursFichiers);
    m_message += un ? "\n\nVoulez-vous importer ce concours ?" : "\n\nVoulez-vous importer ces concours ?";
  }
  if (m_attente) m_attente->FermerAttente();
}

bool CImportFichierXML::ChargerFichiers(const std::vector<std::string>& chemins, std::string& texte) {
  bool lu = false;
  const long n = static_cast<long>(chemins.size());
  m_plusieursFichiers = n > 1;
  for (long i = 0; i < n; ++i) {
    const std::string& chemin = chemins[static_cast<size_t>(i)];
    if (m_attente) {
      char buf[128];
      std::snprintf(buf, sizeof buf, "  Chargement des nouveaux concours fichier %ld/%ld ...", i + 1, n);
      m_attente->AfficherAttente(buf);
    }
    // A named pipe chosen by mistake is refused instead of waited on.
    rivax::UniqueFd fd = rivax::OpenRegularFile(rivax::Cp1252ToUtf8(chemin));
    struct stat st {};
    if (fd.Ok() && fstat(fd.Get(), &st) == 0 &&
        texte.size() + static_cast<uint64_t>(st.st_size) > kTailleMaxFichierImport) {
      // Refused whole, before anything is read: the files chosen together are one listing.
      m_config.Log(kLogImport, "import XML : fichier trop volumineux (%lld octets) : %s",
                   static_cast<long long>(st.st_size), chemin.c_str());
      m_tropGros = true;
      texte.clear();
      return false;
    }
    std::string octets;
    if (!fd.Ok() || !rivax::ReadAll(fd.Get(), octets) || texte.size() + octets.size() > kTailleMaxFichierImport) {
      m_config.Log(kLogImport, "import XML : fichier illisible : %s", chemin.c_str());
      continue;
    }
    // Each file says its own encoding. One this program cannot read refuses the files chosen
    // together, as one too large does: reading it as another would give wrong contests.
    bool dementi = false;
    const rivax::DecodedText fichier = TexteDuFichier(octets, &dementi);
    if (!fichier.readable) {
      m_config.Log(kLogImport, "import XML : encodage %s \"%s\" : %s", dementi ? "d\xE9menti" : "inconnu",
                   fichier.encoding.c_str(), chemin.c_str());
      m_encodageRefuse = MessageEncodageIllisible(chemin, fichier.encoding, dementi);
      texte.clear();
      return false;
    }
    m_caracteresRemplaces += fichier.replaced;
    m_octetsInvalides += fichier.invalid;
    if (fichier.replaced > 0) AjouterEncodage(m_encodagesRemplaces, fichier.encoding);
    // As a text-mode read gives it: one LF per line end.
    texte += FinsDeLigne(fichier.text, "\n");
    lu = texte.size() > 20;
  }
  return lu;
}

int64_t CImportFichierXML::ExtraireTag(std::string_view texte, std::string_view tag, std::string& valeur,
                                       int64_t debut, int64_t limite) const {
  valeur.clear();
  if (debut < 0 || limite <= debut || static_cast<size_t>(debut) >= texte.size()) return -1;
  // Every search stays before the limit: a record lacking an element costs a look at that
  // record only, and a value left open never runs on into the next record.
  const std::string_view zone = texte.substr(0, std::min(texte.size(), static_cast<size_t>(limite)));
  const std::string ouvrant = "<" + std::string(tag) + ">";
  const size_t p = zone.find(ouvrant, static_cast<size_t>(debut));
  if (p == std::string_view::npos) return -1;
  const size_t v = p + ouvrant.size();
  const size_t q = zone.find("</" + std::string(tag) + ">", v);
  if (q != std::string_view::npos) {
    const std::string_view contenu = zone.substr(v, q - v);
    valeur = m_bFluxTV ? HtmlVersTexte(contenu) : DecoderTexteXML(contenu);
  }
  return static_cast<int64_t>(v);
}

int32_t CImportFichierXML::AnalyserXML(std::string_view source, CConcList& liste) {
  // Own files: every line end as CR LF, so multi-line values carry CR LF however many CRs the
  // file had before its LFs.
  const std::string fichier = m_bFluxTV ? std::string() : FinsDeLigne(source, "\r\n");
  const std::string_view texte = m_bFluxTV ? source : std::string_view(fichier);
  const std::string_view marque = m_bFluxTV ? "<id>" : "<Ident>";
  int32_t ajoutes = 0;
  size_t pos = 0;
  while (pos < texte.size()) {
    const size_t debut = texte.find(marque, pos);
    if (debut == std::string_view::npos) break;
    const size_t suivant = texte.find(marque, debut + 1);
    const size_t fin = suivant == std::string_view::npos ? texte.size() : suivant;
    CConcours c;
    const bool ok = m_bFluxTV ? LireRecordFlux(texte, static_cast<int64_t>(debut), static_cast<int64_t>(fin), c)
                              : LireRecordFichier(texte, static_cast<int64_t>(debut), static_cast<int64_t>(fin), c);
    if (ok) {
      ++m_recordsLus;
      const int32_t ident = c.m_ident;
      if (liste.AddConcours(std::move(c), false)) {
        ++ajoutes;
        if (!m_bFluxTV) ++m_identSuivant;
      } else {
        m_config.Log(kLogImport, "import XML : concours [%ld] d\xE9j\xE0 lu, ignor\xE9", static_cast<long>(ident));
      }
    }
    pos = fin;
  }
  return ajoutes;
}

bool CImportFichierXML::LireRecordFlux(std::string_view texte, int64_t debut, int64_t fin, CConcours& c) const {
  std::string valeur;
  ExtraireTag(texte, "id", valeur, debut, fin);
  // An ident without digits (or 0, or signed) gives 0: the merge numbers such a contest
  // after the base's own. One a base would not keep when read again is left out.
  const int32_t lu = LireNombre(valeur);
  const int32_t ident = lu < 1 ? 0 : lu;
  if (ident > kIdentMax) {
    m_config.Log(kLogImport, "import XML : concours M6 ignor\xE9, identifiant hors limites : \"%s\"", valeur.c_str());
    return false;
  }
  if (ident == 0)
    m_config.Log(kLogImport, "import XML : concours M6 sans identifiant (\"%s\"), num\xE9rot\xE9 \xE0 l'int\xE9gration",
                 valeur.c_str());
  c.m_source = kSourceM6;
  c.m_ident = ident;
  // The feed escapes its site and title twice: they are decoded a second time.
  ExtraireTag(texte, "sites", valeur, debut, fin);
  c.m_site = HtmlVersTexte(valeur);
  ExtraireTag(texte, "title", valeur, debut, fin);
  c.m_lots = HtmlVersTexte(valeur);
  ExtraireTag(texte, "url", valeur, debut, fin);
  c.m_url = valeur;
  ExtraireTag(texte, "reglement", valeur, debut, fin);
  c.m_regl = valeur;
  for (const auto& [tag, date] : {std::pair{"date_publication", &c.m_debut}, std::pair{"date_fin", &c.m_fin}}) {
    ExtraireTag(texte, tag, valeur, debut, fin);
    if (!Lendemain(JourFlux(valeur), *date)) {
      m_config.Log(kLogImport, "import XML : concours M6 [%ld] ignor\xE9, date incorrecte (%s) : \"%s\"",
                   static_cast<long>(ident), tag, valeur.c_str());
      return false;
    }
  }

  // One answer per question element: the answer attribute's value, in double quotes, then a
  // blank and the start attribute. A question where they do not come in that order, or that
  // lacks one, gives no answer.
  const std::string_view record = texte.substr(0, static_cast<size_t>(fin));
  std::string reponses;
  int numero = 0;
  size_t q = record.find("<question", static_cast<size_t>(debut) + 1);
  while (q != std::string_view::npos) {
    const size_t qSuivante = record.find("<question", q + 9);
    const std::string_view question = record.substr(0, qSuivante);
    const size_t r = question.find("reponse", q);
    const size_t d = question.find("debut", q);
    if (r != std::string_view::npos && d != std::string_view::npos && d >= r + 11) {
      char num[16];
      std::snprintf(num, sizeof num, "%d. ", ++numero);
      if (!reponses.empty()) reponses += ", ";
      reponses += num;
      reponses += HtmlVersTexte(question.substr(r + 9, d - 2 - (r + 9)));
    }
    q = qSuivante;
  }
  c.m_reponses = reponses;
  c.m_comm = kCommentaireFlux;
  c.m_flags = CONC_NOUVEAU;
  c.m_rating = 3;
  return true;
}

bool CImportFichierXML::LireRecordFichier(std::string_view texte, int64_t debut, int64_t fin, CConcours& c) {
  if (m_identSuivant > kIdentMax) {
    m_config.Log(kLogImport, "import XML : concours ignor\xE9, plus d'identifiant libre apr\xE8s %ld",
                 static_cast<long>(kIdentMax));
    return false;
  }
  std::string valeur;
  c.m_source = kSourceFichierXml;
  c.m_ident = m_identSuivant;
  ExtraireTag(texte, "Site", valeur, debut, fin);
  c.m_site = valeur;  // as written: the program's own export writes the site as the user named it
  ExtraireTag(texte, "Type", valeur, debut, fin);
  c.m_type = LireNombre(valeur);
  ExtraireTag(texte, "Support", valeur, debut, fin);
  c.m_support = LireNombre(valeur);
  if (c.m_type < 0 || c.m_type > kCodeMax || c.m_support < 0 || c.m_support > kCodeMax) {
    m_config.Log(kLogImport, "import XML : concours [%ld] ignor\xE9, type %ld ou support %ld hors limites",
                 static_cast<long>(c.m_ident), static_cast<long>(c.m_type), static_cast<long>(c.m_support));
    return false;
  }
  ExtraireTag(texte, "Url", valeur, debut, fin);
  c.m_url = valeur;
  ExtraireTag(texte, "Lots", valeur, debut, fin);
  c.m_lots = valeur;
  ExtraireTag(texte, "Reponses", valeur, debut, fin);
  c.m_reponses = valeur;
  ExtraireTag(texte, "Comm", valeur, debut, fin);
  c.m_comm = valeur;
  // The program's own export says when its dates are the days the list showed: they come
  // back as those days, at 0:00:01 UTC as a day picked in the detail panel, in any time zone.
  ExtraireTag(texte, kElementDatesXML, valeur, debut, fin);
  const bool joursExacts = SansBlancsAuxBouts(valeur) == kDatesExactesXML;
  for (const auto& [tag, date] : {std::pair{"Debut", &c.m_debut}, std::pair{"Fin", &c.m_fin}}) {
    ExtraireTag(texte, tag, valeur, debut, fin);
    if (!(joursExacts ? JourExact(JourFichier(valeur), *date) : Lendemain(JourFichier(valeur), *date))) {
      m_config.Log(kLogImport, "import XML : concours [%ld] ignor\xE9, date incorrecte (%s) : \"%s\"",
                   static_cast<long>(c.m_ident), tag, valeur.c_str());
      return false;
    }
  }
  ExtraireTag(texte, "Specif", valeur, debut, fin);
  c.m_flags = CONC_NOUVEAU;
  if (valeur.find('J') != std::string::npos) c.m_flags |= CONC_JOURNALIER;
  if (valeur.find('Q') != std::string::npos) c.m_flags |= CONC_QS;
  return true;
}

#include "database/FichierBase.h"

#include <algorithm>
#include <cassert>
#include <random>
#include <unordered_set>
#include <vector>

#include "app/Config.h"
#include "app/TextUtils.h"
#include "database/Archive.h"
#include "database/ConcList.h"

namespace {

// Substitution of the stored password: x -> 167 x + 89 (mod 256), one to one since 167
// is odd; 23 is the inverse of 167 modulo 256.
constexpr unsigned char Substituer(unsigned char c) { return static_cast<unsigned char>(c * 167u + 89u); }
constexpr unsigned char Retablir(unsigned char c) { return static_cast<unsigned char>((c - 89u) * 23u); }
static_assert(Retablir(Substituer(0)) == 0 && Retablir(Substituer(255)) == 255 &&
              Retablir(Substituer('a')) == 'a');

// Log lines print numbers with "%ld".
long L(int64_t v) { return static_cast<long>(v); }

// The identity flags travel as prefix characters of the login.
std::string LoginAvecPrefixes(const CDonneesLogin& l) {
  std::string s;
  if ((l.m_flags & LOGIN_ACTIF) == 0) s += '#';
  if (l.m_flags & LOGIN_AUTOMATISE) s += '$';
  if (l.m_flags & LOGIN_DESACTIVE_FB) s += '!';
  if (l.m_flags & LOGIN_DESACTIVE_TW) s += '@';
  s += l.m_login;
  return s;
}

void DecoderPrefixes(CDonneesLogin& l, std::string_view reste) {
  auto prefixe = [&reste](char c) {
    if (reste.empty() || reste.front() != c) return false;
    reste.remove_prefix(1);
    return true;
  };
  l.m_flags = prefixe('#') ? 0 : LOGIN_ACTIF;
  if (prefixe('$')) l.m_flags |= LOGIN_AUTOMATISE;
  if (prefixe('!')) l.m_flags |= LOGIN_DESACTIVE_FB;
  if (prefixe('@')) l.m_flags |= LOGIN_DESACTIVE_TW;
  l.m_login.assign(reste.data(), reste.size());
}

// Contests of version 22 and below kept the principle inside the answers and had
// neither kind nor channel.
void ReparerAncienConcours(CConcours& c) {
  const std::string reponsesMin = ToLowerCp1252(c.m_reponses);
  if (c.m_reponses.find("1)") == std::string::npos) {
    c.m_principe = c.m_reponses;
    c.m_reponses = "-";
  }
  c.m_support = c.m_url.find("facebook") != std::string::npos ? 2 : 0;
  c.m_type = reponsesMin.find("instant gagnant") != std::string::npos ? 1 : 0;
}

// One contest record; without `textes` its texts are gone past and left empty.
void LireConcours(int32_t version, CArchive& ar, CConcours& c, bool textes) {
  auto texte = [&](CTexte& t) {
    if (textes)
      ar.ReadTexte(t);
    else
      ar.SauterTexte();
  };
  ar.ReadInt();  // position in the writer's base, not used
  c.m_source = ar.ReadInt();
  c.m_ident = ar.ReadInt();
  texte(c.m_site);
  texte(c.m_url);
  if (version >= 22) texte(c.m_urlLead);
  if (version >= 21) {
    texte(c.m_regl);
    c.m_rating = ar.ReadInt();
  }
  c.m_debut = LireDateArchive(version, ar);
  c.m_fin = LireDateArchive(version, ar);
  texte(c.m_lots);
  if (version >= 23) {
    c.m_type = ar.ReadInt();
    c.m_support = ar.ReadInt();
    texte(c.m_principe);
  } else {
    ar.SauterTexte();  // the former kind text, superseded by m_type
  }
  texte(c.m_reponses);
  texte(c.m_comm);
  texte(c.m_periodique);
  c.m_flags = ar.ReadInt();
  if (version <= 22 && textes) ReparerAncienConcours(c);
  const int32_t nEtats = ar.ReadInt();
  c.m_etatsLogins.clear();
  c.m_etatsLogins.reserve(ar.EntriesThatFit(nEtats, 4 + 4));
  for (int32_t k = 0; k < nEtats; ++k) {
    const int32_t idLogin = ar.ReadInt();
    const int32_t etat = ar.ReadInt();
    c.m_etatsLogins.AjouterEnVrac(idLogin, etat);
  }
  c.m_etatsLogins.Ordonner();  // a repeated id keeps its first state
  c.RecompterLoginsMarques();
}

// The fewest bytes a stored contest takes (LireConcours): three numbers, nine texts of one
// byte at least, the rating, two dates of four bytes at least, kind and channel, flags and
// the count of identity states.
constexpr size_t kOctetsMinConcours = 3 * 4 + 9 + 4 + 2 * 4 + 2 * 4 + 4 + 4;

// Contests with these identifiers are dropped when read.
bool IdentLu(int32_t ident) { return ident != 0 && ident < 3000000; }

// The bytes of a text field, whatever holds them.
template <class T>
std::string_view Vue(const T& s) {
  return {s.data(), s.size()};
}

size_t TailleTexte(const std::string_view s) { return CArchive::StringSize(s.size()); }

// Exact size of one stored contest record.
size_t TailleConcours(const CConcours& c) {
  return 4 * 4 + 8 * 2 + 4 * 2 + 4 * 2 + TailleTexte(Vue(c.m_site)) + TailleTexte(Vue(c.m_url)) +
         TailleTexte(Vue(c.m_urlLead)) + TailleTexte(Vue(c.m_regl)) + TailleTexte(Vue(c.m_lots)) +
         TailleTexte(Vue(c.m_principe)) + TailleTexte(Vue(c.m_reponses)) + TailleTexte(Vue(c.m_comm)) +
         TailleTexte(Vue(c.m_periodique)) + 8 * c.m_etatsLogins.size();
}

// One contest record at `p`, which has TailleConcours(c) bytes of room; returns the byte past it.
char* PoserConcours(char* p, int32_t position, const CConcours& c) {
  p = CArchive::PutInt(p, position);
  p = CArchive::PutInt(p, c.m_source);
  p = CArchive::PutInt(p, c.m_ident);
  p = CArchive::PutString(p, Vue(c.m_site));
  p = CArchive::PutString(p, Vue(c.m_url));
  p = CArchive::PutString(p, Vue(c.m_urlLead));
  p = CArchive::PutString(p, Vue(c.m_regl));
  p = CArchive::PutInt(p, c.m_rating);
  p = CArchive::PutTime(p, c.m_debut);
  p = CArchive::PutTime(p, c.m_fin);
  p = CArchive::PutString(p, Vue(c.m_lots));
  p = CArchive::PutInt(p, c.m_type);
  p = CArchive::PutInt(p, c.m_support);
  p = CArchive::PutString(p, Vue(c.m_principe));
  p = CArchive::PutString(p, Vue(c.m_reponses));
  p = CArchive::PutString(p, Vue(c.m_comm));
  p = CArchive::PutString(p, Vue(c.m_periodique));
  p = CArchive::PutInt(p, c.m_flags & CONC_FLAGS_STOCKES);
  p = CArchive::PutInt(p, static_cast<int32_t>(c.m_etatsLogins.size()));
  for (const auto& [idLogin, etat] : c.m_etatsLogins) {
    p = CArchive::PutInt(p, idLogin);
    p = CArchive::PutInt(p, etat);
  }
  return p;
}

// An upper bound of the bytes of every section but the contests, so the buffer is sized
// once: a string takes at most 15 bytes beyond its text.
size_t TailleHorsConcours(const std::map<int32_t, CDonneesLogin>& logins,
                          const std::map<int32_t, CLot>& lots, const std::map<std::string, CDonneesSite>& sites,
                          const CPenseBetes& penseBete, const std::string& blocNotes, const std::string& password) {
  constexpr size_t kTexte = 15;
  size_t t = 64 + 2 * password.size() + kTexte + blocNotes.size() + kTexte;
  for (const auto& [id, l] : logins) {
    t += 8 + 4 + 12 * kTexte + l.m_login.size() + l.m_nom.size() + l.m_prenom.size() + l.m_adresse.size() +
         l.m_cp.size() + l.m_ville.size() + l.m_email.size() + l.m_datenaiss.size() + l.m_telfixe.size() +
         l.m_telport.size() + l.m_reserve1.size() + l.m_reserve3.size();
    for (const auto& [nom, valeur] : l.m_infosSuppl) t += 2 * kTexte + nom.size() + valeur.size();
  }
  for (const auto& [id, lot] : lots) {
    t += 4 * 4 + 8 + 5 * kTexte + lot.m_site.size() + lot.m_categorie.size() + lot.m_description.size() +
         lot.m_valeur.size() + lot.m_revente.size();
  }
  for (const auto& [cle, site] : sites) {
    t += 5 * 4 + 2 * kTexte + site.m_nom.size() + site.m_notes.size() + 4 * site.m_loginsDesactives.size();
  }
  for (const auto& [jour, texte] : penseBete) t += 8 + kTexte + texte.size();
  return t;
}

}  // namespace

int64_t LireDateArchive(int32_t version, CArchive& ar) {
  if (version >= 24) return ar.ReadInt64();
  return ar.ReadInt();
}

std::string FichierBase::PasswordStocke(std::string_view password) {
  thread_local std::mt19937 alea{std::random_device{}()};
  std::string s;
  s.reserve(password.size() * 2);
  for (char c : password) {
    s += static_cast<char>(Substituer(static_cast<unsigned char>(c)));
    s += static_cast<char>(48 + alea() % 70);
  }
  return s;
}

std::string FichierBase::PasswordDeStocke(std::string_view stocke) {
  std::string s;
  s.reserve(stocke.size() / 2 + 1);
  for (size_t i = 0; i < stocke.size(); i += 2) {
    s += static_cast<char>(Retablir(static_cast<unsigned char>(stocke[i])));
  }
  return s;
}

void CConcList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    FichierBase::Store(*this, ar);
  } else {
    FichierBase::Load(*this, ar);
  }
}

// ---------------------------------------------------------------------------------
// Storing

void FichierBase::Store(const CConcList& b, CArchive& ar) {
  const int32_t sections = b.m_sections;
  const size_t autres =
      ar.HasSink() ? 0 : TailleHorsConcours(b.m_logins, b.m_lots, b.m_sites, b.m_penseBete, b.m_blocNotes, b.m_password);
  ar.WriteInt(VERSION_FICHIER_BASE);
  g_config.Log(10, "sauvegarde de la base - version %ld", L(VERSION_FICHIER_BASE));

  ar.WriteInt(b.m_bProtege);
  if (b.m_bProtege != 0) ar.WriteString(PasswordStocke(b.m_password));

  // Identities, in ascending id; the map is walked, never the id range.
  if (sections & SVG_LOGINS) {
    const auto n = static_cast<int32_t>(b.m_logins.size());
    ar.WriteInt(n);
    g_config.Log(10, "sauvegarde de la base - %ld logins", L(n));
    for (const auto& [id, l] : b.m_logins) {
      g_config.Log(10, "     login %ld", L(id));
      ar.WriteInt(l.m_id);
      ar.WriteString(LoginAvecPrefixes(l));
      for (const std::string* s : {&l.m_nom, &l.m_prenom, &l.m_adresse, &l.m_cp, &l.m_ville, &l.m_email,
                                   &l.m_datenaiss, &l.m_telfixe, &l.m_telport, &l.m_reserve1, &l.m_reserve3}) {
        ar.WriteString(*s);
      }
      ar.WriteInt(static_cast<int32_t>(l.m_infosSuppl.size()));
      for (const auto& [nom, valeur] : l.m_infosSuppl) {
        ar.WriteString(nom);
        ar.WriteString(valeur);
      }
    }
    ar.WriteInt(b.m_idLoginSuivant);
    g_config.Log(10, "sauvegarde de la base - %ld logins OK", L(n));
  } else {
    ar.WriteInt(0);
    ar.WriteInt(-1);
    g_config.Log(10, "pas de sauvegarde des logins");
  }

  // Prizes, in the base's prize order.
  if (sections & SVG_LOTS) {
    std::vector<const CLot*> lots;
    lots.reserve(b.m_ordreLots.size());
    for (int32_t id : b.m_ordreLots) {
      const auto it = b.m_lots.find(id);
      if (it != b.m_lots.end()) lots.push_back(&it->second);
    }
    const auto n = static_cast<int32_t>(lots.size());
    ar.WriteInt(n);
    g_config.Log(10, "sauvegarde de la base - %ld lots", L(n));
    for (const CLot* lot : lots) {
      ar.WriteInt(lot->m_id);
      ar.WriteTime(lot->m_date);
      ar.WriteInt(lot->m_typeConc);
      ar.WriteString(lot->m_site);
      ar.WriteString(lot->m_categorie);
      ar.WriteString(lot->m_description);
      ar.WriteInt(lot->m_idLogin);
      ar.WriteInt(lot->m_etat);
      ar.WriteString(lot->m_valeur);
      ar.WriteString(lot->m_revente);
    }
    g_config.Log(10, "sauvegarde de la base - %ld lots OK", L(n));
  } else {
    ar.WriteInt(0);
    g_config.Log(10, "pas de sauvegarde des lots");
  }

  // Contests in the base's order, archive copies left out but counted in the positions.
  // The walk goes through the base's position cache, which costs no tree search; a first
  // pass counts the stored records (and sizes them, for a buffer that is to hold the whole
  // file, so it is sized once), and each record is then written in one step.
  if (sections & SVG_CONCOURS) {
    const size_t total = b.m_ordreConcours.size();
    const bool tailleUtile = !ar.HasSink();
    int32_t n = 0;
    size_t taille = 0;
    for (size_t i = 0; i < total; ++i) {
      const CConcours* c = b.ConcoursALaPosition(i);
      if (c == nullptr || c->m_bSupprime) continue;
      ++n;
      if (tailleUtile) taille += TailleConcours(*c);
    }
    ar.Reserve(ar.Buffer().size() + 4 + taille + autres);
    ar.WriteInt(n);
    g_config.Log(10, "sauvegarde de la base - %ld concours", L(n));
    for (size_t i = 0; i < total; ++i) {
      const CConcours* c = b.ConcoursALaPosition(i);
      if (c == nullptr || c->m_bSupprime) continue;
      const size_t t = TailleConcours(*c);
      [[maybe_unused]] const char* fin = PoserConcours(ar.Extend(t), static_cast<int32_t>(i), *c);
      assert(fin == ar.Buffer().data() + ar.Buffer().size());
    }
    g_config.Log(10, "sauvegarde de la base - %ld concours OK", L(n));
  } else {
    ar.Reserve(ar.Buffer().size() + 4 + autres);
    ar.WriteInt(0);
    g_config.Log(10, "pas de sauvegarde des concours");
  }

  ar.WriteInt(b.m_dernierIdImport);

  if (sections & SVG_SITES) {
    const auto n = static_cast<int32_t>(b.m_sites.size());
    ar.WriteInt(n);
    g_config.Log(10, "sauvegarde de la base - %ld sites", L(n));
    for (const auto& [cle, site] : b.m_sites) {
      ar.WriteString(site.m_nom);
      ar.WriteString(site.m_notes);
      ar.WriteInt((site.m_bQS ? 1 : 0) | (site.m_bJournalier ? 2 : 0));
      ar.WriteInt((site.m_bIgnorer ? 1 : 0) | (site.m_bQuickform ? 2 : 0));
      ar.WriteInt(site.m_bVerifIP ? 1 : 0);
      ar.WriteInt(site.m_navigateur);
      ar.WriteInt(static_cast<int32_t>(site.m_loginsDesactives.size()));
      for (int32_t id : site.m_loginsDesactives) ar.WriteInt(id);
    }
    g_config.Log(10, "sauvegarde de la base - %ld sites OK", L(n));
  } else {
    ar.WriteInt(0);
    g_config.Log(10, "pas de sauvegarde des infos sites");
  }

  if (sections & SVG_PENSEBETE) {
    // A note left empty (blanks only when read) is not written: the reader would drop it,
    // and two saves of the same base would differ.
    const auto n = static_cast<int32_t>(std::count_if(b.m_penseBete.begin(), b.m_penseBete.end(),
                                                      [](const auto& note) { return !note.second.empty(); }));
    ar.WriteInt(n);
    g_config.Log(10, "sauvegarde de la base - %ld pense-b\xEAte", L(n));
    for (const auto& [jour, texte] : b.m_penseBete) {
      if (texte.empty()) continue;
      ar.WriteTime(jour);
      ar.WriteString(SansBlancsAuxBouts(texte));
    }
    g_config.Log(10, "sauvegarde de la base - %ld pense-b\xEAte OK", L(n));
  } else {
    ar.WriteInt(0);
    g_config.Log(10, "pas de sauvegarde des pense_b\xEAte");
  }

  if (sections & SVG_BLOCNOTES) {
    ar.WriteString(b.m_blocNotes);
    g_config.Log(10, "sauvegarde de la base - bloc-notes OK");
  } else {
    g_config.Log(10, "pas de sauvegarde du bloc-notes");
  }
}

// ---------------------------------------------------------------------------------
// Loading

void FichierBase::Load(CConcList& b, CArchive& ar) {
  int32_t version = ar.ReadInt();
  g_config.Log(1, "chargement de la base - version %ld", L(version));
  // A newer file is read as the newest layout known here.
  version = std::min(version, VERSION_FICHIER_BASE);
  b.m_password.clear();
  b.m_bProtege = 0;

  // The counts are taken as stored and only bound what is reserved: the entries are read
  // until the data runs out, so a damaged file keeps every record before its cut, and
  // the error of the cut still reaches the caller. A negative count reads no entry.
  if (version >= 17) {
    b.m_bProtege = ar.ReadInt();
    if (b.m_bProtege != 0) b.m_password = PasswordDeStocke(ar.ReadString());
  }

  // Identities.
  {
    const int32_t n = ar.ReadInt();
    g_config.Log(1, "chargement de la base - %ld logins", L(n));
    std::unordered_set<std::string> nomsConnus(b.m_infosSuppl.begin(), b.m_infosSuppl.end());
    for (int32_t i = 0; i < n; ++i) {
      CDonneesLogin l;
      l.m_id = ar.ReadInt();
      std::string login = ar.ReadString();
      for (std::string* s : {&l.m_nom, &l.m_prenom, &l.m_adresse, &l.m_cp, &l.m_ville, &l.m_email,
                             &l.m_datenaiss, &l.m_telfixe, &l.m_telport, &l.m_reserve1, &l.m_reserve3}) {
        *s = ar.ReadString();
      }
      DecoderPrefixes(l, login);
      l.m_reserve3.clear();
      const int32_t nInfos = ar.ReadInt();
      for (int32_t k = 0; k < nInfos; ++k) {
        std::string nom = ar.ReadString();
        std::string valeur = ar.ReadString();
        if (valeur.empty()) continue;
        if (nomsConnus.insert(nom).second) b.m_infosSuppl.push_back(nom);
        l.m_infosSuppl.emplace(std::move(nom), std::move(valeur));
      }
      b.AddLogin(l);
    }
    const int32_t suivant = ar.ReadInt();
    if (suivant != -1) b.m_idLoginSuivant = std::max(b.m_idLoginSuivant, suivant);
    g_config.Log(1, "chargement de la base - %ld logins OK", L(n));
  }

  // Prizes.
  {
    const int32_t n = ar.ReadInt();
    g_config.Log(1, "chargement de la base - %ld lots", L(n));
    for (int32_t i = 0; i < n; ++i) {
      CLot lot;
      lot.m_id = ar.ReadInt();
      lot.m_date = LireDateArchive(version, ar);
      lot.m_typeConc = ar.ReadInt();
      lot.m_site = ar.ReadString();
      lot.m_categorie = ar.ReadString();
      lot.m_description = ar.ReadString();
      lot.m_idLogin = ar.ReadInt();
      lot.m_etat = ar.ReadInt();
      lot.m_valeur = ar.ReadString();
      lot.m_revente = ar.ReadString();
      if (lot.m_etat > LOT_ABANDONNE) lot.m_etat = LOT_VENDU;
      b.AddLot(lot, false);
    }
    g_config.Log(1, "chargement de la base - %ld lots OK", L(n));
  }

  if (b.m_bLoginsLotsSeuls) return;

  // Contests.
  {
    const int32_t n = ar.ReadInt();
    g_config.Log(1, "chargement de la base - %ld concours", L(n));
    b.ReserverConcoursLus(ar.EntriesThatFit(n, kOctetsMinConcours));
    CConcList::SuiteLecture suite;
    for (int32_t i = 0; i < n; ++i) {
      CConcours c;
      LireConcours(version, ar, c, true);
      c.m_bSupprime = false;
      if (IdentLu(c.m_ident)) {
        g_config.Log(12, "conc %ld/%ld", L(i), L(c.m_ident));
        b.AjouterConcoursLu(std::move(c), suite);
      } else {
        g_config.Log(12, "conc %ld/%ld : pb sur ident", L(i), L(c.m_ident));
      }
    }
    if (version >= 20) b.m_dernierIdImport = ar.ReadInt();
    g_config.Log(1, "chargement de la base - %ld concours OK", L(n));
  }

  // Site records.
  {
    const int32_t n = ar.ReadInt();
    g_config.Log(1, "chargement de la base - %ld sites", L(n));
    for (int32_t i = 0; i < n; ++i) {
      CDonneesSite site;
      site.m_nom = ar.ReadString();
      site.m_notes = ar.ReadString();
      const int32_t a = ar.ReadInt();
      const int32_t bb = ar.ReadInt();
      site.m_bQS = (a & 1) != 0;
      site.m_bJournalier = (a & 2) != 0;
      site.m_bIgnorer = (bb & 1) != 0;
      site.m_bQuickform = (bb & 2) != 0;
      if (version >= 18) site.m_bVerifIP = ar.ReadInt() == 1;
      if (version >= 19) {
        site.m_navigateur = ar.ReadInt();
        if (site.m_navigateur < 0 || site.m_navigateur > 4) site.m_navigateur = 0;
      }
      if (site.m_bQS && site.m_bIgnorer && site.m_bVerifIP && site.m_bQuickform) {
        site.m_bQS = site.m_bIgnorer = site.m_bVerifIP = site.m_bQuickform = site.m_bJournalier = false;
      }
      const int32_t nDesactives = ar.ReadInt();
      site.m_loginsDesactives.reserve(ar.EntriesThatFit(nDesactives, 4));
      for (int32_t k = 0; k < nDesactives; ++k) site.m_loginsDesactives.push_back(ar.ReadInt());
      // A record that carries nothing beyond a name already in its normalised form is dropped.
      // The decision is made on what the record holds once read, not on the raw flag words,
      // and on its name and notes as the base keeps them (trimmed): a record kept for bits
      // nobody reads, or for blanks, would be written without them and dropped on the next
      // read, so two saves would differ.
      site.m_nom = std::string(SansBlancsAuxBouts(site.m_nom));
      site.m_notes = std::string(SansBlancsAuxBouts(site.m_notes));
      if (site.m_bQS || site.m_bJournalier || site.m_bIgnorer || site.m_bQuickform || site.m_bVerifIP || !site.m_loginsDesactives.empty() || site.m_navigateur > 0 ||
          !site.m_notes.empty() || site.m_nom != CConcList::CleSite(site.m_nom)) {
        b.SetSite(site);
      }
    }
    g_config.Log(1, "chargement de la base - %ld sites OK", L(n));
  }

  // Dated notes.
  {
    const int32_t n = ar.ReadInt();
    g_config.Log(1, "chargement de la base - %ld notes", L(n));
    for (int32_t i = 0; i < n; ++i) {
      const int64_t jour = LireDateArchive(version, ar);
      const std::string texte = ar.ReadString();
      if (texte.empty()) continue;
      if (!rivax::CleNoteValide(jour)) {
        g_config.Log(1, "note %ld : jour %lld hors calendrier, ignor\xE9" "e", L(i), static_cast<long long>(jour));
        continue;
      }
      b.AddPenseBete(jour, texte);
    }
    g_config.Log(1, "chargement de la base - %ld notes OK", L(n));
  }

  if (version >= 16) {
    g_config.Log(1, "chargement de la base - bloc-notes");
    b.m_blocNotes = ar.ReadString();
  }
}

void FichierBase::ParcourirConcours(CArchive& ar, const std::function<void(const CConcours&)>& f) {
  const int32_t version = std::min(ar.ReadInt(), VERSION_FICHIER_BASE);
  if (version >= 17 && ar.ReadInt() != 0) ar.SauterTexte();  // the password

  // Identities and prizes, gone past as Load reads them.
  for (int32_t i = 0, n = ar.ReadInt(); i < n; ++i) {
    ar.ReadInt();
    for (int k = 0; k < 12; ++k) ar.SauterTexte();  // the login and its eleven fields
    for (int32_t k = 0, nInfos = ar.ReadInt(); k < nInfos; ++k) {
      ar.SauterTexte();
      ar.SauterTexte();
    }
  }
  ar.ReadInt();  // next identity id
  for (int32_t i = 0, n = ar.ReadInt(); i < n; ++i) {
    ar.ReadInt();
    LireDateArchive(version, ar);
    ar.ReadInt();
    for (int k = 0; k < 3; ++k) ar.SauterTexte();  // site, category, description
    ar.ReadInt();
    ar.ReadInt();
    ar.SauterTexte();  // value
    ar.SauterTexte();  // resale
  }

  CConcours c;
  for (int32_t i = 0, n = ar.ReadInt(); i < n; ++i) {
    LireConcours(version, ar, c, false);
    if (IdentLu(c.m_ident)) f(c);
  }

  // The rest too, so that a file a load finds damaged is found damaged here.
  if (version >= 20) ar.ReadInt();
  for (int32_t i = 0, n = ar.ReadInt(); i < n; ++i) {
    ar.SauterTexte();
    ar.SauterTexte();
    ar.ReadInt();
    ar.ReadInt();
    if (version >= 18) ar.ReadInt();
    if (version >= 19) ar.ReadInt();
    for (int32_t k = 0, nDesactives = ar.ReadInt(); k < nDesactives; ++k) ar.ReadInt();
  }
  for (int32_t i = 0, n = ar.ReadInt(); i < n; ++i) {
    LireDateArchive(version, ar);
    ar.SauterTexte();
  }
  if (version >= 16) ar.SauterTexte();
}

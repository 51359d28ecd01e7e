#include "net/AnalyseImportTLN.h"

#include <string>

#include "app/Config.h"
#include "app/TextUtils.h"
#include "database/ConcList.h"
#include "net/ReponsesTL.h"
#include "platform/Jours.h"

const char* const kAdresseSiteTL = "https://www.tirelune.fr/";

CSeuilsImportTLN CSeuilsImportTLN::DepuisConfig(const CConfig& config) {
  return {config.m_ratingprioTL, config.m_ratingignosite, config.m_ratingignoblog, config.m_ratingignofb,
          config.m_ratingignotw};
}

namespace {

bool DecouperDate(std::string_view texte, int& a, int& m, int& j) {
  const size_t s1 = texte.find('/');
  if (s1 == std::string_view::npos) return false;
  const size_t s2 = texte.find('/', s1 + 1);
  if (s2 == std::string_view::npos) return false;
  a = LireNombre(texte.substr(0, s1));
  m = LireNombre(texte.substr(s1 + 1, s2 - s1 - 1));
  j = LireNombre(texte.substr(s2 + 1));
  return a >= 1970 && a <= 3000 && m >= 1 && m <= 12 && j >= 1 && j <= 31;
}

// The day a "year/month/day" text names; false (and `jour` untouched) when the calendar
// lacks that date.
bool LireJourTLN(std::string_view texte, rivax::Jour& jour) {
  int a = 0, m = 0, j = 0;
  return DecouperDate(texte, a, m, j) && rivax::Jour::DateExacte(a, m, j, jour);
}

// Kind codes of the service to the program's kinds.
int32_t TypeDepuisTLN(int32_t type) {
  static const int32_t kTypes[] = {0, 1, 4, 5, 3, 2};
  return (type >= 1 && type <= 6) ? kTypes[type - 1] : 0;
}

int32_t SupportDepuisTLN(int32_t support) {
  if (support >= 1 && support <= 6) return support - 1;
  return 6;
}

// Why a record cannot become a contest, or nullptr: a kind or channel the service does not
// define, or a start or end that is not a date.
const char* DefautEnregistrement(const CEnregistrementTLN& e) {
  // The base keeps no contest of ident 0 or from 3,000,000 on: one imported would be lost at
  // the next save.
  if (e.m_id == 0 || e.m_id >= 3000000) return "identifiant invalide";
  const int32_t type = LireNombre(e.m_type);
  if (type < 1 || type > 6) return "type inconnu";
  if (LireNombre(e.m_support) < 1) return "support inconnu";
  rivax::Jour jour;
  if (!LireJourTLN(e.m_debut, jour)) return "date de d\xE9""but invalide";
  if (!LireJourTLN(e.m_fin, jour)) return "date de fin invalide";
  return nullptr;
}

}  // namespace

bool LireDateTLN(std::string_view texte, int64_t& t) {
  rivax::Jour jour;
  if (!LireJourTLN(texte, jour)) return false;
  t = rivax::DebutJour(jour);
  return true;
}

CConcours ConcoursDepuisTLN(const CEnregistrementTLN& e, const CSeuilsImportTLN& seuils) {
  CConcours c;
  c.m_source = 16;
  c.m_ident = e.m_id;
  c.m_site = e.m_site;
  c.m_url = e.m_url;
  c.m_urlLead = e.m_urlLead;
  c.m_regl = e.m_regl;
  c.m_type = TypeDepuisTLN(LireNombre(e.m_type));
  c.m_support = SupportDepuisTLN(LireNombre(e.m_support));

  // A start two hours into the day and an end at its last second, local time, each kept
  // within the day the listing gives as the list shows days, whatever the time zone.
  rivax::Jour jour;
  if (LireJourTLN(e.m_debut, jour)) c.m_debut = rivax::DansLeJourAffiche(rivax::DebutJour(jour) + 2 * 3600, jour);
  if (LireJourTLN(e.m_fin, jour)) c.m_fin = rivax::DansLeJourAffiche(rivax::FinJour(jour), jour);

  c.m_lots = e.m_lot;
  const int32_t nbRep = LireNombre(e.m_nbRep);
  if (nbRep != 0) {
    std::string reponses = e.m_newRep;
    ReplaceAll(reponses, " , ", ", ");
    ReplaceAll(reponses, "  ", " ");
    c.m_reponses = reponses;
  } else {
    c.m_reponses = "-";
  }
  c.m_principe = e.m_newPrinc;
  if (c.m_principe.empty()) c.m_principe = nbRep != 0 ? "R\xE9pondre aux questions" : "Simple inscription";

  const bool approx = e.m_approx == "1";
  c.m_comm = e.m_comm;
  if (!c.m_comm.empty()) c.m_comm += "\r\n----\r\n";
  c.m_comm += kAdresseSiteTL;
  if (approx) c.m_comm += "\r\n(DLP APPROXIMATIVE)";

  c.m_flags = CONC_NOUVEAU;
  if (e.m_part == "2") c.m_flags |= CONC_JOURNALIER;
  if (e.m_qs == "1") c.m_flags |= CONC_QS;
  if (approx) c.m_flags |= CONC_DLP_APPROX;
  c.m_rating = LireNombre(e.m_rating);
  if (seuils.m_ratingprioTL > 0 && c.m_rating >= seuils.m_ratingprioTL + 2) c.m_flags |= CONC_PRIO;
  int32_t seuilIgnore = 0;
  switch (c.m_support) {
    case 0: seuilIgnore = seuils.m_ratingignosite; break;
    case 1: seuilIgnore = seuils.m_ratingignoblog; break;
    case 2: seuilIgnore = seuils.m_ratingignofb; break;
    case 3: seuilIgnore = seuils.m_ratingignotw; break;
    default: break;
  }
  if (seuilIgnore > 0 && c.m_rating <= seuilIgnore) c.m_flags |= CONC_IGNORE;
  return c;
}

int32_t AnalyserReponseTLN(std::string_view reponse, const CSeuilsImportTLN& seuils, bool reimport, int32_t maxId,
                           rivax::Jour aujourdhui, CConcList& liste) {
  int32_t ajoutes = 0;
  for (const CEnregistrementTLN& e : LireImportTLN(reponse)) {
    const int32_t rivaxId = LireNombre(e.m_rivaxId);
    if (const char* defaut = DefautEnregistrement(e)) {
      // Dropped like an ended one: asking for it again would not mend it.
      g_config.Log(7, "concours Tirelune [%d] ignor\xE9 : %s", e.m_id, defaut);
      if (!reimport && rivaxId > liste.m_dernierIdImport) liste.m_dernierIdImport = rivaxId;
      continue;
    }
    CConcours c = ConcoursDepuisTLN(e, seuils);
    if (!reimport && c.m_ident > maxId) continue;
    if (!reimport && rivax::JourAffiche(c.m_fin) < aujourdhui) {
      // An ended contest is not offered, but it was read: asking for it again would keep
      // the new-contest count lit for ever.
      if (rivaxId > liste.m_dernierIdImport) liste.m_dernierIdImport = rivaxId;
      continue;
    }
    if (!liste.AddConcours(std::move(c), false)) continue;
    ++ajoutes;
    if (rivaxId > liste.m_dernierIdImport) liste.m_dernierIdImport = rivaxId;
  }
  return ajoutes;
}

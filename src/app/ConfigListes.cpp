// Reading and writing the lists of the options record: watchers, named addresses,
// function keys, quickbar, quick-form templates, filters, the tab views with the
// window layout, the IP history and the alarms.
//
// Numbered entries that are no longer in use are removed from the mirror whenever the
// settings are written, so that a deleted entry never comes back from it.
#include <algorithm>
#include <string_view>

#include "app/Config.h"
#include "app/TextUtils.h"
#include "platform/KeyStore.h"

namespace {

constexpr int kLogSettings = 2;
// Section names shared by the readers and the writers below. Renaming one cuts the settings
// already saved under the old name off from both.
constexpr const char* kWatchers = "Watchers";
constexpr const char* kDynUrl = "DynUrl";
constexpr const char* kRaccourcis = "Raccourcis";
constexpr const char* kQuickbar = "Quickbar";
constexpr const char* kQuickform = "Quickform";
constexpr const char* kFiltres = "Filtres";
constexpr const char* kAffichage = "Affichage";
constexpr const char* kIP = "IP";
constexpr const char* kAlarmes = "Alarmes";

// Numbered entries count from 1, so the third name is N("nom", 3), which gives "nom3". The vectors
// count from 0, hence the n - 1 in the writers.
std::string N(const char* cle, int n) { return cle + std::to_string(n); }

// A decimal number at the start of `s` (optional sign, at least one digit); advances
// `s` past it. False when there is no digit.
bool PrendreNombre(std::string_view& s, int64_t& valeur) {
  // Works on a local index and touches `s` and `valeur` only once a digit has been found, so a
  // failed call leaves both as they were.
  size_t i = 0;
  bool negatif = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negatif = s[i++] == '-';
  const size_t debut = i;
  int64_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    // Digits past the limit are still consumed but no longer added, which keeps v far from the
    // int64_t limit however long the text is. "123456789012345" stops growing at 12345678901, and
    // Borne32 then brings that down to 2147483647.
    if (v < 10000000000LL) v = v * 10 + (s[i] - '0');
  }
  if (i == debut) return false;
  valeur = negatif ? -v : v;
  s.remove_prefix(i);
  return true;
}

// Clamps instead of letting the cast wrap: 3000000000 becomes 2147483647, not a negative number.
int32_t Borne32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Up to `n` decimal values separated by ";" from the start of the text; a value that
// is missing keeps `defaut`, a value that is not a number reads 0.
template <size_t Taille>
void LireValeurs(const std::string& texte, std::array<int32_t, Taille>& valeurs, int32_t defaut) {
  // Filling first is what gives missing values their default. With four places and a default of
  // -1, "5;;x" gives 5, 0, 0, -1: the empty field and the "x" are present but not numbers, and the
  // fourth is absent. Digits followed by other text count, so "12ab" reads 12.
  valeurs.fill(defaut);
  std::string_view reste(texte);
  for (size_t i = 0; i < Taille && !reste.empty(); ++i) {
    const size_t pv = reste.find(';');
    std::string_view champ = reste.substr(0, pv);
    while (!champ.empty() && (champ.front() == ' ' || champ.front() == '\t')) champ.remove_prefix(1);
    int64_t v = 0;
    valeurs[i] = PrendreNombre(champ, v) ? Borne32(v) : 0;
    if (pv == std::string_view::npos) break;
    // When the text ends in ";" nothing is left after this step and the loop stops, so a final
    // separator adds no extra zero.
    reste.remove_prefix(pv + 1);
  }
}

// Counterpart of LireValeurs: 1, 2, 3 becomes "1;2;3", or "1;2;3;" with the final separator. Both
// forms read back the same.
template <size_t Taille>
std::string Joindre(const std::array<int32_t, Taille>& valeurs, bool pointVirguleFinal) {
  std::string out;
  for (size_t i = 0; i < Taille; ++i) {
    if (i > 0) out += ';';
    out += std::to_string(valeurs[i]);
  }
  if (pointVirguleFinal) out += ';';
  return out;
}

}  // namespace

// ---- reading -----------------------------------------------------------------------------

void CConfig::LireListes() {
  // Each list is emptied before it is filled, so a second read replaces the first. The filters
  // loaded here must be in place before LireAffichage runs, since it checks the views against
  // them.
  m_espions.clear();
  for (int n = 1; n <= kMaxEspions; ++n) {
    CEspion e;
    e.m_nom = GetIniString(kWatchers, N("nom", n), "");
    // A gap in the numbering is skipped and does not end the list, so later watchers are still
    // found. They move up in the vector, and the next save numbers them without the gap.
    if (e.m_nom.empty()) continue;
    e.m_texte = GetIniString(kWatchers, N("text", n), "");
    // Trimming comes before the test for empty, so a watcher whose text is only blanks is dropped
    // as well.
    e.m_texte = std::string(SansBlancsAuxBouts(e.m_texte));
    if (e.m_texte.empty()) continue;
    e.m_url = GetIniString(kWatchers, N("url", n), "");
    e.m_nFois = GetIniLong(kWatchers, N("nboccurr", n), 1);
    e.m_bTrouve = GetIniBool(kWatchers, N("included", n), true);
    e.m_bActif = GetIniBool(kWatchers, N("enabled", n), true);
    m_espions.push_back(std::move(e));
  }

  // The array is indexed by key number minus one: F5 to F8 occupy places 4 to 7. The other places
  // stay at -1, the value that EcrireListes takes as "no command".
  m_raccourciF.fill(-1);
  for (int k = 5; k <= 8; ++k) m_raccourciF[static_cast<size_t>(k - 1)] = GetIniLong(kRaccourcis, N("raccourciF", k), -1);

  m_dynUrls.clear();
  for (int n = 1; n <= kMaxDynUrls; ++n) {
    CDynUrl d;
    d.m_nom = GetIniString(kDynUrl, N("nom", n), "");
    if (d.m_nom.empty()) continue;
    d.m_url = GetIniString(kDynUrl, N("url", n), "");
    // A named address needs both its name and its URL; with either one missing the entry is left
    // out.
    if (d.m_url.empty()) continue;
    m_dynUrls.push_back(std::move(d));
  }

  // Unlike the lists above, empty slots are kept, because the place in the vector is the slot
  // number: slot n is always at n - 1. A slot with nothing stored gets source -1 and idconc 0,
  // which the writer treats as free.
  m_quickbar.clear();
  for (int n = 1; n <= kNbSlotsQuickbar; ++n) {
    QuickbarSlot s;
    s.m_nom = GetIniString(kQuickbar, N("nom", n), "");
    s.m_source = GetIniLong(kQuickbar, N("source", n), -1);
    s.m_idconc = GetIniLong(kQuickbar, N("idconc", n), 0);
    s.m_url = GetIniString(kQuickbar, N("url", n), "");
    s.m_withtips = GetIniBool(kQuickbar, N("withtips", n), false);
    s.m_anticookies = GetIniBool(kQuickbar, N("anticookies", n), false);
    m_quickbar.push_back(std::move(s));
  }
  m_qbstart = GetIniBool(kQuickbar, "qbstart", false);
  m_qbontop = GetIniBool(kQuickbar, "qbontop", false);
  m_qbnoms = GetIniBool(kQuickbar, "qbnoms", false);
  m_qbpos = GetIniLong(kQuickbar, "qbpos", 0);
  m_qbcoord = GetIniString(kQuickbar, "qbcoord", "1;1");

  // The quick form shows at most 9 series; a damaged count must not make the start
  // look up millions of keys.
  m_qfnbseries = std::clamp<int32_t>(GetIniLong(kQuickform, "qfnbseries", 2), 1, kMaxSeriesQuickform);
  m_qfstart = GetIniBool(kQuickform, "qfstart", false);
  m_qfontop = GetIniBool(kQuickform, "qfontop", false);
  m_qfloginactif = GetIniLong(kQuickform, "qfloginactif", 0);
  m_qfcoord = GetIniString(kQuickform, "qfcoord", "1;1");
  m_quickformTemplates.clear();
  // Eight templates per series: with two series the keys run from nom1 to nom16. Unnamed templates
  // are kept too, so that the others stay at their own place.
  for (int n = 1; n <= m_qfnbseries * 8; ++n) {
    QuickformTemplate t;
    t.m_nom = GetIniString(kQuickform, N("nom", n), "");
    t.m_texte = GetIniString(kQuickform, N("templ", n), "");
    m_quickformTemplates.push_back(std::move(t));
  }

  m_filtres.clear();
  for (int n = 1; n <= kMaxFiltres; ++n) {
    CFiltre f;
    f.m_nom = GetIniString(kFiltres, N("nom", n), "");
    // The place in m_filtres matters: a view refers to the filter at index i by the number 19 + i.
    // Skipping a nameless entry therefore shifts the numbers of the filters after it.
    if (f.m_nom.empty()) continue;
    f.m_date = GetIniLong(kFiltres, N("date", n), 0);
    f.m_typeconc = GetIniLong(kFiltres, N("typeconc", n), 0);
    f.m_supportconc = GetIniLong(kFiltres, N("supportconc", n), 0);
    f.m_statut = GetIniLong(kFiltres, N("statut", n), 0);
    f.m_login = GetIniLong(kFiltres, N("login", n), 0);
    f.m_termine = GetIniLong(kFiltres, N("termine", n), 0);
    f.m_journalier = GetIniLong(kFiltres, N("journalier", n), 0);
    f.m_prioritaire = GetIniLong(kFiltres, N("prioritaire", n), 0);
    f.m_special = GetIniLong(kFiltres, N("special", n), 0);
    f.m_automatise = GetIniLong(kFiltres, N("automatise", n), 0);
    f.m_QS = GetIniLong(kFiltres, N("QS", n), 0);
    f.m_nouveau = GetIniLong(kFiltres, N("nouveau", n), 0);
    f.m_ipsite = GetIniLong(kFiltres, N("ipsite", n), 0);
    f.m_texte = GetIniString(kFiltres, N("texte", n), "");
    f.m_archive = GetIniBool(kFiltres, N("archive", n), false);
    // Not a stored setting: EcrireListes does not write it, so it is off after every read.
    f.m_exclureIPCourante = false;
    m_filtres.push_back(std::move(f));
  }
}

void CConfig::LireAffichage() {
  m_configListe = GetIniString(kAffichage, "configListe", "-1;-1;-1;-1");
  const int32_t stocke = GetIniLong(kAffichage, "nbdisplayents", 0);
  // No count: one view, kept in [Affichage] itself by older versions. The main window
  // never keeps more than 10 views.
  const bool vueUnique = stocke <= 0;
  // A stored count of 0 or less gives one view, and a count above kMaxVues is cut to it, which
  // bounds the number of sections read below.
  m_nbdisplayents = vueUnique ? 1 : std::min<int32_t>(stocke, kMaxVues);
  m_chronocoord = GetIniString(kAffichage, "chronocoord", "");
  m_chronoontop = GetIniBool(kAffichage, "chronoontop", false);

  // View filter numbers below 19 do not refer to m_filtres; from 19 on they index it. With 3
  // filters loaded the accepted range is 0 to 21, and 22 falls back to 2.
  const int32_t nbFiltres = static_cast<int32_t>(m_filtres.size());
  m_environnements.clear();
  for (int n = 1; n <= m_nbdisplayents; ++n) {
    const std::string section = vueUnique ? kAffichage : N("Environnement", n);
    CEnvironnement e;
    e.m_nomtab = GetIniString(section, "nomtab", "");
    if (e.m_nomtab.empty()) e.m_nomtab = N("vue ", n);
    e.m_filtre = GetIniLong(section, "filtre", 2);
    // The range test has to come first: it guarantees that the index used in the archive test
    // below exists. A view that points at an archived filter also goes back to 2.
    if (e.m_filtre < 0 || e.m_filtre >= nbFiltres + 19) e.m_filtre = 2;
    else if (e.m_filtre >= 19 && m_filtres[static_cast<size_t>(e.m_filtre - 19)].m_archive) e.m_filtre = 2;
    e.m_colTri = GetIniLong(section, "colTri", 4);
    // The default widths are passed as text, so stored and default values go through the same
    // parsing. Columns missing from a short list get width -1.
    LireValeurs(GetIniString(section, "colListe", Joindre(CEnvironnement::DefaultLargeurs(), false)), e.m_colListe, -1);
    LireValeurs(GetIniString(section, "colListePos", Joindre(CEnvironnement::DefaultOrdre(), false)),
                e.m_colListePos, 0);
    auto& pos = e.m_colListePos;
    // Repairs repeated positions by giving the later column its own index. This mostly serves
    // short lists, whose missing places read 0: with five columns, "0;2;1" is read as 0, 2, 1, 0,
    // 0 and becomes 0, 2, 1, 3, 4, so the stored order survives and the remaining columns follow
    // it.
    for (size_t i = 1; i < pos.size(); ++i) {
      for (size_t j = 0; j < i; ++j) {
        if (pos[i] == pos[j]) pos[i] = static_cast<int32_t>(i);
      }
    }
    // The list control needs an order that names every column once.
    std::array<bool, CEnvironnement::kNbColonnes> vu{};
    bool permutation = true;
    for (int32_t p : pos) {
      // The bounds are tested before `vu` is indexed, so a damaged position cannot reach outside
      // the array.
      if (p < 0 || p >= CEnvironnement::kNbColonnes || vu[static_cast<size_t>(p)]) {
        permutation = false;
        break;
      }
      vu[static_cast<size_t>(p)] = true;
    }
    // The repair above can fail: in 0, 2, 2, 3 the third place is given 2 again and the duplicate
    // remains. The whole order is then replaced by the default one.
    if (!permutation) pos = CEnvironnement::DefaultOrdre();
    m_environnements.push_back(std::move(e));
  }

  m_configLots = GetIniString(kAffichage, "configLots", "-1;-1;-1;-1");
  m_configImport = GetIniString(kAffichage, "configImport", "-1;-1;-1;-1");
  m_fullScreen = GetIniBool(kAffichage, "fullScreen", false);
  m_colLotsTri = GetIniLong(kAffichage, "colLotsTri", 1);
  LireValeurs(GetIniString(kAffichage, "colLots", "-1;-1;-1;-1;-1;-1;-1;-1;-1"), m_colLots, -1);
  LireValeurs(GetIniString(kAffichage, "colImport", "-1;-1;-1;-1;-1;-1;-1;-1;-1;-1"), m_colImport, -1);
}

void CConfig::LireIP() {
  m_mapIP.clear();
  // The stored count only limits how many numbers are looked up. Being clamped, a negative count
  // reads nothing and a huge one stops at kMaxEntreesIP.
  const int32_t nMax = std::clamp<int32_t>(GetIniLong(kIP, "NbConcours", 0), 0, kMaxEntreesIP);
  for (int32_t n = 1; n <= nMax; ++n) {
    const std::string valeur = GetIniString(kIP, std::to_string(n), "");
    Log(kLogSettings, "       %d=%s", static_cast<int>(n), valeur.c_str());
    if (valeur.empty()) continue;
    std::string_view reste(valeur);
    int64_t source = 0, ident = 0;
    // An entry is "source;ident;ip". The first two must be numbers separated by ";", otherwise the
    // entry is skipped. The address is optional: "2;1045" is kept with an empty one.
    if (!PrendreNombre(reste, source) || reste.empty() || reste[0] != ';') continue;
    reste.remove_prefix(1);
    if (!PrendreNombre(reste, ident)) continue;
    std::string ip;
    if (!reste.empty() && reste[0] == ';') {
      reste.remove_prefix(1);
      // Up to the first blank or control character: the writer turns every control
      // character into a blank, so a value reads the same before and after a save.
      const auto fin = std::find_if(reste.begin(), reste.end(),
                                    [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
      ip = std::string(reste.substr(0, static_cast<size_t>(fin - reste.begin())));
      if (ip.size() > kLongueurIP) ip.clear();  // IPv6 texts fit; anything longer is not an address
    }
    // Two entries with the same source and ident end up as one, and the one with the higher number
    // wins.
    m_mapIP[CCleConcours(Borne32(source), Borne32(ident))] = ip;
  }
}

void CConfig::LireAlarmes() {
  m_alarmes.clear();
  const int32_t nMax = std::clamp<int32_t>(GetIniLong(kAlarmes, "NbAlarmes", 0), 0, kMaxAlarmes);
  // Timer numbers are given out in sequence and only to alarms that are kept, so a rejected entry
  // leaves no hole in them.
  int32_t timer = kPremierTimerAlarme;
  for (int32_t n = 1; n <= nMax; ++n) {
    const std::string valeur = GetIniString(kAlarmes, std::to_string(n), "");
    if (valeur.empty()) continue;
    std::string_view reste(valeur);
    // An entry is "heure|journaliere|reserve|texte", and each of the three numbers must be
    // followed by "|". "800|1|0|Rappel" gives 800, true, false and "Rappel". The text is whatever
    // remains, so it may itself contain "|".
    int64_t champs[3] = {};
    bool ok = true;
    for (int64_t& champ : champs) {
      if (!PrendreNombre(reste, champ) || reste.empty() || reste[0] != '|') {
        ok = false;
        break;
      }
      reste.remove_prefix(1);
    }
    // A zero m_heure marks an alarm as unset; EcrireAlarmes leaves such alarms out too.
    if (!ok || champs[0] == 0) continue;
    CAlarme a;
    a.m_heure = Borne32(champs[0]);
    a.m_journaliere = champs[1] != 0;
    a.m_reserve = champs[2] != 0;
    // Cut there, the text may end in blanks or in control characters (a lone CR) that a
    // save turns into blanks and the next read drops: they go now, so that the text reads
    // the same before and after a save.
    std::string_view texte = reste.substr(0, CAlarme::kLongueurTexte);
    // The cast matters where char is signed: without it the bytes of accented letters would be
    // negative, pass for control characters and be cut off the end.
    while (!texte.empty() && (static_cast<unsigned char>(texte.back()) < 0x20 || EstBlanc(texte.back())))
      texte.remove_suffix(1);
    a.m_texte = std::string(texte);
    m_alarmes[timer++] = std::move(a);
  }
}

// ---- writing -----------------------------------------------------------------------------

void CConfig::EcrireListes() {
  // The SetIni calls name no section and go to the one chosen by SetSection, so each block must
  // select its section before its first write.
  if (!m_espions.empty()) {
    SetSection(kWatchers);
    for (int n = 1; n <= kMaxEspions; ++n) {
      // Numbers within the list are written and all the others up to kMaxEspions are deleted. When
      // five watchers become three, 4 and 5 are removed in the same pass.
      if (static_cast<size_t>(n) <= m_espions.size()) {
        const CEspion& e = m_espions[static_cast<size_t>(n - 1)];
        SetIniString(N("nom", n), e.m_nom);
        SetIniString(N("url", n), e.m_url);
        SetIniString(N("text", n), e.m_texte);
        SetIniLong(N("nboccurr", n), e.m_nFois);
        SetIniBool(N("included", n), e.m_bTrouve);
        SetIniBool(N("enabled", n), e.m_bActif);
      } else {
        for (const char* k : {"nom", "url", "text", "nboccurr", "included", "enabled"}) DeleteRegValue(N(k, n));
      }
    }
  } else if (OpenSectionKey(kWatchers)) {
    // The last watcher was deleted: nothing to write, but nothing to bring back either.
    for (int n = 1; n <= kMaxEspions; ++n) {
      for (const char* k : {"nom", "url", "text", "nboccurr", "included", "enabled"}) DeleteRegValue(N(k, n));
    }
  }

  if (!m_dynUrls.empty()) {
    SetSection(kDynUrl);
    for (size_t i = 0; i < m_dynUrls.size(); ++i) {
      SetIniString(N("nom", static_cast<int>(i + 1)), m_dynUrls[i].m_nom);
      SetIniString(N("url", static_cast<int>(i + 1)), m_dynUrls[i].m_url);
    }
  } else {
    OpenSectionKey(kDynUrl);
  }
  // Runs after both branches: with an empty list it starts at 1 and covers every number, otherwise
  // just after the last address written.
  for (int n = static_cast<int>(m_dynUrls.size()) + 1; n <= kMaxDynUrls; ++n) {
    DeleteRegValue(N("nom", n));
    DeleteRegValue(N("url", n));
  }

  SetSection(kRaccourcis);
  for (int k = 5; k <= 8; ++k) {
    const int32_t commande = m_raccourciF[static_cast<size_t>(k - 1)];
    // Deleting the value is equivalent to storing -1, since LireListes uses -1 as the default.
    if (commande != -1) SetIniLong(N("raccourciF", k), commande);
    else DeleteRegValue(N("raccourciF", k));
  }

  SetSection(kQuickbar);
  for (int n = 1; n <= kNbSlotsQuickbar; ++n) {
    const QuickbarSlot* s = static_cast<size_t>(n) <= m_quickbar.size() ? &m_quickbar[static_cast<size_t>(n - 1)] : nullptr;
    // Same rule as for reading: a slot without a valid source or with idconc 0 is free, and its
    // six values are deleted. A slot beyond the end of a short vector counts as free too.
    if (s && s->m_source >= 0 && s->m_idconc != 0) {
      SetIniString(N("nom", n), s->m_nom);
      SetIniLong(N("source", n), s->m_source);
      SetIniLong(N("idconc", n), s->m_idconc);
      SetIniString(N("url", n), s->m_url);
      SetIniBool(N("withtips", n), s->m_withtips);
      SetIniBool(N("anticookies", n), s->m_anticookies);
    } else {
      for (const char* k : {"nom", "source", "idconc", "url", "withtips", "anticookies"}) DeleteRegValue(N(k, n));
    }
  }
  SetIniBool("qbstart", m_qbstart);
  SetIniBool("qbontop", m_qbontop);
  SetIniBool("qbnoms", m_qbnoms);
  SetIniLong("qbpos", m_qbpos);
  SetIniString("qbcoord", m_qbcoord);

  SetSection(kQuickform);
  // Goes through the largest possible number of series, not the current one. When the count drops
  // from 3 to 2, templates 17 to 24 are deleted here instead of reappearing if the count goes up
  // again.
  for (int n = 1; n <= kMaxSeriesQuickform * 8; ++n) {
    const bool utilise = n <= m_qfnbseries * 8 && static_cast<size_t>(n) <= m_quickformTemplates.size() &&
                         !m_quickformTemplates[static_cast<size_t>(n - 1)].m_nom.empty();
    if (utilise) {
      const QuickformTemplate& t = m_quickformTemplates[static_cast<size_t>(n - 1)];
      SetIniString(N("nom", n), t.m_nom);
      SetIniString(N("templ", n), t.m_texte);
    } else {
      DeleteRegValue(N("nom", n));
      DeleteRegValue(N("templ", n));
    }
  }
  SetIniBool("qfstart", m_qfstart);
  SetIniBool("qfontop", m_qfontop);
  SetIniLong("qfloginactif", m_qfloginactif);
  SetIniLong("qfnbseries", m_qfnbseries);
  SetIniString("qfcoord", m_qfcoord);

  SetSection(kFiltres);
  for (size_t i = 0; i < m_filtres.size(); ++i) {
    const CFiltre& f = m_filtres[i];
    const int n = static_cast<int>(i + 1);
    SetIniString(N("nom", n), f.m_nom);
    const std::pair<const char*, int32_t> criteres[] = {
        {"typeconc", f.m_typeconc}, {"supportconc", f.m_supportconc}, {"statut", f.m_statut},
        {"login", f.m_login},       {"termine", f.m_termine},         {"journalier", f.m_journalier},
        {"prioritaire", f.m_prioritaire}, {"automatise", f.m_automatise}, {"QS", f.m_QS},
        {"nouveau", f.m_nouveau},   {"ipsite", f.m_ipsite},           {"special", f.m_special}};
    // Zero is the reader's default, so a zero criterion is deleted rather than stored. As each one
    // is either written or deleted, a filter that takes over an old number inherits nothing from
    // it, and removing just the name is enough for the unused numbers.
    for (const auto& [cle, valeur] : criteres) {
      if (valeur != 0) SetIniLong(N(cle, n), valeur);
      else DeleteRegValue(N(cle, n));
    }
    SetIniLong(N("date", n), f.m_date);
    SetIniString(N("texte", n), f.m_texte);
    SetIniBool(N("archive", n), f.m_archive);
  }
  // Every number the reader looks at, so that no deleted filter comes back.
  for (int k = static_cast<int>(m_filtres.size()) + 1; k <= kMaxFiltres; ++k) DeleteRegValue(N("nom", k));
}

void CConfig::EcrireAffichage() {
  // At least one view is always saved. The stored count is then 1 or more, so the next read uses
  // the numbered sections and not the single view in [Affichage].
  if (m_environnements.empty()) m_environnements.emplace_back();
  if (m_environnements[0].m_nomtab.empty()) m_environnements[0].m_nomtab = "vue 1";
  m_nbdisplayents = static_cast<int32_t>(m_environnements.size());

  SetSection(kAffichage);
  SetIniString("configListe", m_configListe);
  SetIniLong("nbdisplayents", m_nbdisplayents);
  SetIniLong("colLotsTri", m_colLotsTri);
  SetIniString("configLots", m_configLots);
  SetIniString("configImport", m_configImport);
  SetIniString("colLots", Joindre(m_colLots, true));
  SetIniString("colImport", Joindre(m_colImport, true));
  SetIniBool("fullScreen", m_fullScreen);
  SetIniString("chronocoord", m_chronocoord);
  SetIniBool("chronoontop", m_chronoontop);

  for (int n = 1; n <= m_nbdisplayents; ++n) {
    const CEnvironnement& e = m_environnements[static_cast<size_t>(n - 1)];
    // Changes the current section, so everything meant for [Affichage] has to be written before
    // this loop.
    SetSection(N("Environnement", n));
    SetIniLong("filtre", e.m_filtre);
    SetIniLong("colTri", e.m_colTri);
    SetIniString("nomtab", e.m_nomtab);
    SetIniString("colListe", Joindre(e.m_colListe, false));
    SetIniString("colListePos", Joindre(e.m_colListePos, false));
  }
}

void CConfig::EcrireIP() {
  SetSection(kIP);
  SetIniLong("NbConcours", static_cast<int32_t>(m_mapIP.size()));
  SetIniString("LastIP", m_mapIP.empty() ? std::string("0.0.0.0") : m_lastIP);
  int n = 0;
  // Entries are renumbered from 1 in map order at each save; the number has no meaning beyond
  // that. The address comes last, so an empty one still gives a readable "2;1045;".
  for (const auto& [cle, ip] : m_mapIP) {
    ++n;
    SetIniString(std::to_string(n),
                 std::to_string(cle.m_source) + ";" + std::to_string(cle.m_ident) + ";" + ip);
  }
  // Entries beyond the list leave the mirror: only the numbered values it holds are
  // looked at, not every number up to the old limit of 1999.
  if (g_cleRegistre.empty()) return;
  for (const std::string& nom : Miroir().ValueNames(g_cleRegistre)) {
    // Lets through only plain numbers of one to four digits without a leading zero, which are the
    // names written above. NbConcours and LastIP are thus left alone, and std::stoi can neither
    // fail nor overflow.
    if (nom.empty() || nom.size() > 4 || nom[0] == '0' ||
        !std::all_of(nom.begin(), nom.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const int k = std::stoi(nom);
    // With 12 entries in the list, "13" is deleted, while "12" has just been written and stays.
    if (k > n && k <= 1999) DeleteRegValue(nom);
  }
}

void CConfig::EcrireAlarmes() {
  // Holds pointers into m_alarmes, which is valid because nothing here changes the map before they
  // are used.
  std::vector<const CAlarme*> gardees;
  for (const auto& [timer, a] : m_alarmes) {
    // Only daily alarms are saved, so the others last no longer than the session. That is why the
    // second field written below is a constant 1.
    if (a.m_heure != 0 && a.m_journaliere && gardees.size() < static_cast<size_t>(kMaxAlarmes)) gardees.push_back(&a);
  }
  SetSection(kAlarmes);
  // The count names exactly the entries written, so none is looked up in the mirror.
  SetIniLong("NbAlarmes", static_cast<int32_t>(gardees.size()));
  int n = 0;
  for (const CAlarme* a : gardees) {
    ++n;
    SetIniString(std::to_string(n), std::to_string(a->m_heure) + "|1|" + (a->m_reserve ? "1" : "0") + "|" +
                                        a->m_texte.substr(0, CAlarme::kLongueurTexte));
  }
  // Clears the numbers after the last alarm written; with no alarm kept, that means all of them
  // from 1.
  for (int k = n + 1; k <= kMaxAlarmes; ++k) DeleteRegValue(std::to_string(k));
}

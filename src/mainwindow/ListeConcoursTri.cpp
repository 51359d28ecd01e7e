// The sorts of the contest list: by a column, reversed, and the smart sort.
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/Config.h"
#include "app/TextUtils.h"
#include "mainwindow/ListeConcoursModel.h"

namespace {

enum class Comparaison { Cle, Nombre, Icone, Texte, Journaliers };

Comparaison ComparaisonDeColonne(int32_t colonne, bool ratingTexte) {
  switch (colonne) {
    case 1:
      return Comparaison::Cle;
    case 3:
    case 4:
      return Comparaison::Journaliers;
    case 11:
      return Comparaison::Nombre;
    case 12:
    case 13:
    case 14:
      return Comparaison::Icone;
    case 15:
      return ratingTexte ? Comparaison::Texte : Comparaison::Icone;
    default:
      return Comparaison::Texte;
  }
}

int Signe(int64_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

bool EstJournalierAFaire(int32_t statut) { return statut >= 7 && statut <= 9; }

std::string SansBlancs(const std::string& s) {
  const auto debut = s.find_first_not_of(' ');
  if (debut == std::string::npos) return {};
  const auto fin = s.find_last_not_of(' ');
  return s.substr(debut, fin - debut + 1);
}

}  // namespace

// The comparison of one column over the rows, with the texts it needs read once.
struct CListeConcoursModel::Comparateur {
  const CListeConcoursModel& model;
  int32_t colonne;
  int32_t sens;
  bool journaliersPremiers;
  Comparaison comparaison;
  std::vector<std::string> textes;  // column texts without case, when the column compares texts
  // End-date ties: rows with one id show the same site text; the rank orders the site
  // texts without case (equal texts without case share a rank).
  std::vector<int32_t> idsSites;
  std::vector<int32_t> rangsSites;
  std::vector<uint8_t> journaliersAFaire;  // daily contest still to play, when those come first
  std::vector<std::string> ratings;  // rating texts (end-date ties with numeric ratings)
  std::vector<int32_t> images;       // images of the column, or the rating images for ties
  std::vector<int64_t> jours;        // day numbers of the date column

  Comparateur(const CListeConcoursModel& m, int32_t col, int32_t s, bool journaliers)
      : model(m), colonne(col), sens(s), journaliersPremiers(journaliers),
        comparaison(ComparaisonDeColonne(col, m.m_options.m_ratingTXT)) {
    const int32_t n = model.NbLignes();
    const bool texteDate = colonne == 3 || colonne == 4;
    if ((comparaison == Comparaison::Texte || comparaison == Comparaison::Journaliers) && !texteDate) {
      textes.reserve(static_cast<size_t>(n));
      for (int32_t i = 0; i < n; ++i) textes.push_back(ToLowerCp1252(model.Texte(i, colonne)));
    }
    if (texteDate) {
      jours.reserve(static_cast<size_t>(n));
      for (int32_t i = 0; i < n; ++i) {
        const CLigneConcours& l = model.Ligne(i);
        jours.push_back(rivax::JourAffiche(colonne == 3 ? l.m_debut : l.m_fin).Numero());
      }
    }
    if (comparaison == Comparaison::Journaliers && journaliersPremiers) {
      journaliersAFaire.reserve(static_cast<size_t>(n));
      for (int32_t i = 0; i < n; ++i)
        journaliersAFaire.push_back(EstJournalierAFaire(model.Ligne(i).m_statut) ? 1 : 0);
    }
    if (comparaison == Comparaison::Icone) {
      images.reserve(static_cast<size_t>(n));
      for (int32_t i = 0; i < n; ++i) images.push_back(model.Image(i, colonne));
    }
    if (colonne == 4) {
      if (model.m_options.m_triDLPpuisNom) IdentifierSites();
      if (model.m_options.m_ratingTXT) {
        ratings.reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) ratings.push_back(model.Texte(i, 15));
      } else {
        images.reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) images.push_back(model.Image(i, 15));
      }
    }
  }

  // Numbers the distinct site texts of the rows (a follower's indented), then ranks them
  // without case: the ties compare integers instead of one text per row. The rows already
  // share one number per site text; a follower's indented text is another.
  void IdentifierSites() {
    const int32_t n = model.NbLignes();
    std::vector<int32_t> ids;  // by site number times two, plus one for a follower
    std::vector<std::string> textes;
    idsSites.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
      const CLigneConcours& l = model.Ligne(i);
      const size_t cle = 2 * static_cast<size_t>(l.m_site) + (l.m_suiveur ? 1 : 0);
      if (cle >= ids.size()) ids.resize(std::max(cle + 1, 2 * model.m_textesSites.size()), -1);
      if (ids[cle] < 0) {
        ids[cle] = static_cast<int32_t>(textes.size());
        textes.push_back(ToLowerCp1252(model.Texte(i, 0)));
      }
      idsSites.push_back(ids[cle]);
    }
    std::vector<int32_t> ordre(textes.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::sort(ordre.begin(), ordre.end(), [&textes](int32_t a, int32_t b) {
      return textes[static_cast<size_t>(a)] < textes[static_cast<size_t>(b)];
    });
    std::vector<int32_t> rangs(textes.size());
    int32_t rang = 0;
    for (size_t k = 0; k < ordre.size(); ++k) {
      if (k > 0 && textes[static_cast<size_t>(ordre[k])] != textes[static_cast<size_t>(ordre[k - 1])]) ++rang;
      rangs[static_cast<size_t>(ordre[k])] = rang;
    }
    rangsSites.reserve(idsSites.size());
    for (const int32_t id : idsSites) rangsSites.push_back(rangs[static_cast<size_t>(id)]);
  }

  static int ComparerTextes(const std::string& a, const std::string& b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }

  int Texte(int32_t a, int32_t b) const {
    if (colonne == 3 || colonne == 4) {
      // "%Y.%m.%d" texts order as their day numbers.
      const int64_t ja = jours[static_cast<size_t>(a)];
      const int64_t jb = jours[static_cast<size_t>(b)];
      if (ja != jb || colonne == 3) return Signe(ja - jb) * sens;
      if (model.m_options.m_triDLPpuisNom && idsSites[static_cast<size_t>(a)] != idsSites[static_cast<size_t>(b)])
        return Signe(rangsSites[static_cast<size_t>(a)] - rangsSites[static_cast<size_t>(b)]) * sens;
      if (model.m_options.m_ratingTXT)
        return ComparerTextes(ratings[static_cast<size_t>(a)], ratings[static_cast<size_t>(b)]) * sens;
      return Signe(images[static_cast<size_t>(b)] - images[static_cast<size_t>(a)]) * sens;
    }
    return ComparerTextes(textes[static_cast<size_t>(a)], textes[static_cast<size_t>(b)]) * sens;
  }

  int operator()(int32_t a, int32_t b) const {
    switch (comparaison) {
      case Comparaison::Cle:
        return Signe(static_cast<int64_t>(model.Ligne(b).m_cle) - static_cast<int64_t>(model.Ligne(a).m_cle)) * sens;
      case Comparaison::Nombre:
        return Signe(static_cast<int64_t>(model.Ligne(a).m_aFaire) - model.Ligne(b).m_aFaire) * sens;
      case Comparaison::Icone:
        return Signe(images[static_cast<size_t>(b)] - images[static_cast<size_t>(a)]) * sens;
      case Comparaison::Journaliers:
        if (journaliersPremiers) {
          const int da = journaliersAFaire[static_cast<size_t>(a)];
          const int db = journaliersAFaire[static_cast<size_t>(b)];
          if (da != db) return (db - da) * sens;
        }
        return Texte(a, b);
      case Comparaison::Texte:
        return Texte(a, b);
    }
    return 0;
  }
};

void CListeConcoursModel::AppliquerOrdre(std::vector<int32_t>& ordre) {
  // Row i takes the row that was at ordre[i], in place: each cycle of the order is walked
  // once with one row held aside, its places marked done in `ordre`. A copy of the rows
  // would take as much new memory again, which a first large fill pays page by page.
  for (size_t debut = 0; debut < ordre.size(); ++debut) {
    if (ordre[debut] < 0) continue;
    if (static_cast<size_t>(ordre[debut]) == debut) {
      ordre[debut] = -1;
      continue;
    }
    CLigneConcours tenue = std::move(m_lignes[debut]);
    for (size_t i = debut;;) {
      const size_t j = static_cast<size_t>(ordre[i]);
      ordre[i] = -1;
      if (j == debut) {
        m_lignes[i] = std::move(tenue);
        break;
      }
      m_lignes[i] = std::move(m_lignes[j]);
      i = j;
    }
  }
  m_indexValide = false;
  m_cacheValide = false;
}

void CListeConcoursModel::TrierPar(int32_t colonne, int32_t sens, bool journaliersPremiers) {
  const Comparateur cmp(*this, colonne, sens, journaliersPremiers);
  std::vector<int32_t> ordre(m_lignes.size());
  std::iota(ordre.begin(), ordre.end(), 0);
  // Rows that compare equal keep their order: a smart-sort group stays in end-date order.
  std::stable_sort(ordre.begin(), ordre.end(), [&cmp](int32_t a, int32_t b) { return cmp(a, b) < 0; });
  AppliquerOrdre(ordre);
}

void CListeConcoursModel::Trier(int32_t colonne, bool init) {
  g_config.Log(20, "tri colonne %ld - init %s", static_cast<long>(colonne), init ? "true" : "false");
  int32_t sens;
  if (init) {
    sens = colonne < 0 ? -1 : 1;
    colonne = colonne < 0 ? -colonne : colonne;
  } else {
    colonne = colonne < 0 ? -colonne : colonne;
    sens = (colonne == g_nColonneTri) ? -g_nSensTri : 1;
  }
  if (colonne < 0 || colonne > 16) colonne = 0;
  g_nColonneTri = colonne;
  g_nSensTri = sens;
  if (!g_bTriIntelligent) {
    TrierPar(colonne, sens, m_options.m_journPremiersDLP);
    m_colTriVue = sens * colonne;
  } else {
    g_config.Log(20, "smart sort !");
    TriIntelligent();
  }
  g_config.Log(20, "fin tri colonne");
}

void CListeConcoursModel::TriIntelligent() {
  g_nColonneTri = 4;
  g_nSensTri = 1;
  const bool journaliersPremiers = m_options.m_journPremiersF2;
  TrierPar(4, 1, journaliersPremiers);
  // The key of a group is the row of its first contest; column 17 shows it with as many
  // digits as the largest row number, so that the text order stays the row order.
  const int32_t n = NbLignes();
  int largeur = 3;
  for (int32_t m = n - 1; m >= 1000; m /= 10) ++largeur;
  m_chiffresCleTri = largeur;
  // A group gathers the site texts equal without case and surrounding blanks: each site
  // number is looked at once, for its group and its text without blanks.
  struct Site {
    int32_t groupe = -1;
    int32_t sansBlancs = -1;
  };
  std::vector<Site> sites;
  std::unordered_map<std::string, int32_t> groupes;
  std::vector<int32_t> premiers;  // by group, the row of its first contest
  for (int32_t i = 0; i < n; ++i) {
    CLigneConcours& l = m_lignes[static_cast<size_t>(i)];
    if (static_cast<size_t>(l.m_site) >= sites.size()) sites.resize(m_textesSites.size());
    Site& s = sites[static_cast<size_t>(l.m_site)];
    if (s.groupe < 0) {
      const std::string site = SansBlancs(TexteSite(l.m_site));
      s.groupe = groupes.emplace(ToLowerCp1252(site), static_cast<int32_t>(groupes.size())).first->second;
      s.sansBlancs = NumeroSite(site);
      if (static_cast<size_t>(s.groupe) >= premiers.size()) premiers.push_back(-1);
    }
    int32_t& premier = premiers[static_cast<size_t>(s.groupe)];
    if (premier < 0) {
      premier = i;
      const bool avant = journaliersPremiers && EstJournalierAFaire(l.m_statut);
      l.m_cleTri = (static_cast<int64_t>(avant ? 0 : 1) << 32) + i;
    } else {
      l.m_cleTri = m_lignes[static_cast<size_t>(premier)].m_cleTri;
      l.m_site = s.sansBlancs;
      l.m_suiveur = true;
    }
  }
  std::vector<int32_t> ordre(m_lignes.size());
  std::iota(ordre.begin(), ordre.end(), 0);
  std::stable_sort(ordre.begin(), ordre.end(), [this](int32_t a, int32_t b) {
    return m_lignes[static_cast<size_t>(a)].m_cleTri < m_lignes[static_cast<size_t>(b)].m_cleTri;
  });
  AppliquerOrdre(ordre);
}

void CListeConcoursModel::ClicEntete(int32_t colonne) {
  bool init = false;
  if (g_bTriIntelligent) {
    RedresserSites();
    g_bTriIntelligent = false;
    init = true;
  }
  if (colonne >= 0 && colonne < NB_COLONNES_LISTE) Trier(colonne, init);
}

void CListeConcoursModel::BasculerTriIntelligent() {
  g_bTriIntelligent = !g_bTriIntelligent;
  if (!g_bTriIntelligent) RedresserSites();
  Trier(4, true);
}

/*
 * Copies each contest of a base into a display row, then lets toggles, bulk choices, mode changes
 * and sorts work on those rows alone. Appliquer is the one step that writes back to a base, and it
 * finds contests by key, so the order of the rows has no effect on it. A row not chosen carries
 * the current mode as its image; the methods that write images keep to that rule.
 */
#include "ui/ImportVisuModele.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "app/TextUtils.h"
#include "app/Vocabulaire.h"
#include "database/ConcList.h"
#include "platform/Jours.h"

namespace {

std::string DateUtc(int64_t t) { return rivax::JourAffiche(t).Texte(); }

}  // namespace

CImportVisuModele::CImportVisuModele(const CConcList& liste, bool importIgnores, bool reinitJournaliers)
    : m_mode(importIgnores ? 1 : 0), m_reinit(reinitJournaliers) {
  for (int32_t i = 0; i < liste.GetNbConcours(); ++i) {
    const CConcours c = liste.GetConcours(i);
    Ligne l;
    l.cle = c.GetCle();
    l.cleListe = CleListe(l.cle);
    // A contest already flagged special or ignored starts as not chosen.
    l.image = (c.m_flags & (CONC_SPECIAL | CONC_IGNORE)) ? m_mode : kImageChoisie;
    l.rating = c.m_rating;
    for (int col = 0; col < kNbColonnes; ++col) l.textes[static_cast<size_t>(col)] = TexteColonne(c, col);
    m_lignes.push_back(std::move(l));
  }
  Trier(0);
}

std::string CImportVisuModele::TexteColonne(const CConcours& c, int colonne) {
  switch (colonne) {
    case 0: return c.m_ident == 0 ? "-" : std::to_string(c.m_ident);
    case 1: return c.m_site;
    case 2: return c.m_url;
    case 3: return DateUtc(c.m_debut);
    case 4: return DateUtc(c.m_fin);
    case 5: return EntryChannelName(c.m_support);
    case 6: return ContestKindShortName(c.m_type);
    case 7: return c.m_lots;
    case 8: return c.m_reponses;
    case 9: return c.m_comm;
    default: return {};
  }
}

void CImportVisuModele::Basculer(size_t i) {
  if (i >= m_lignes.size()) return;
  // Swaps the two values by arithmetic. In mode 1, a chosen row gives 1 - 2 + 2 = 1 and a row not
  // chosen gives 1 - 1 + 2 = 2. This holds only while a row not chosen has exactly the image
  // m_mode.
  m_lignes[i].image = m_mode - m_lignes[i].image + kImageChoisie;
}

void CImportVisuModele::ToutRien(bool& toutRien) {
  for (auto& l : m_lignes) l.image = toutRien ? m_mode : kImageChoisie;
  toutRien = !toutRien;
}

void CImportVisuModele::ChangerMode(int mode) {
  m_mode = mode == 1 ? 1 : 0;
  for (auto& l : m_lignes)
    if (l.image < kImageChoisie) l.image = m_mode;
}

void CImportVisuModele::Trier(int colonne) {
  // Equal rows keep their previous order, so sorting by column 3 and then by column 1 leaves each
  // site's contests in column 3 order.
  auto par = [&](auto&& avant) { std::stable_sort(m_lignes.begin(), m_lignes.end(), avant); };
  switch (colonne) {
    case 0: par([](const Ligne& a, const Ligne& b) { return a.cleListe > b.cleListe; }); break;
    case 1:
      par([](const Ligne& a, const Ligne& b) { return ToLowerCp1252(a.textes[1]) < ToLowerCp1252(b.textes[1]); });
      break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: {
      const size_t c = static_cast<size_t>(colonne);
      // Byte order of the cp1252 texts, unsigned.
      par([c](const Ligne& a, const Ligne& b) { return a.textes[c] < b.textes[c]; });
      break;
    }
    // This column shows the prizes text but is ordered by the numeric rating, highest first.
    case 7: par([](const Ligne& a, const Ligne& b) { return a.rating > b.rating; }); break;
    default: break;
  }
}

int CImportVisuModele::NbChoisies() const {
  return static_cast<int>(std::count_if(m_lignes.begin(), m_lignes.end(),
                                        [](const Ligne& l) { return l.image == kImageChoisie; }));
}

std::string CImportVisuModele::TexteCompteur() const {
  const long t = static_cast<long>(m_lignes.size());
  const long s = NbChoisies();
  char texte[256];
  if (m_reinit) {
    std::snprintf(texte, sizeof texte, "  %ld concours \xE0 r\xE9initialiser ...", s);
  } else if (m_mode == 0) {
    // With 3 rows and 1 chosen: "3 nouveaux concours disponibles dont 1 sera importé ...". The
    // accents are cp1252 bytes.
    std::snprintf(texte, sizeof texte, "  %ld nouveau%s concours disponible%s dont %ld ser%s import\xE9%s ...", t,
                  t != 1 ? "x" : "", t != 1 ? "s" : "", s, s >= 2 ? "ont" : "a", s >= 2 ? "s" : "");
  } else if (s == t) {
    std::snprintf(texte, sizeof texte, "  %ld nouveau%s concours ser%s import\xE9%s ...", t, t != 1 ? "x" : "",
                  t != 1 ? "ont" : "a", t != 1 ? "s" : "");
  } else {
    // Every row is imported here, so the total leads: 5 rows with 3 chosen end in "3 à faire / 2
    // ignorés".
    std::snprintf(texte, sizeof texte, "  %ld nouveau%s concours ser%s import\xE9%s : %ld \xE0 faire / %ld ignor\xE9%s ...",
                  t, t != 1 ? "x" : "", t != 1 ? "ont" : "a", t != 1 ? "s" : "", s, t - s, t - s >= 2 ? "s" : "");
  }
  return texte;
}

void CImportVisuModele::Appliquer(CConcList& liste) const {
  std::vector<CCleConcours> retires;
  for (const auto& l : m_lignes) {
    if (l.image == kImageChoisie) continue;
    if (m_reinit || m_mode == 0) {
      // Keys are only gathered during the loop; the deletion is made in one call at the end, with
      // an empty list when there is nothing to drop.
      retires.push_back(l.cle);
    } else if (liste.ExistsConcours(l.cle)) {
      CConcours c = liste.GetConcoursCle(l.cle);
      c.m_flags |= CONC_IGNORE;
      liste.UpdateConcours(c);
    }
  }
  liste.DeleteConcoursListe(retires);
}

#pragma once
// A small base for the list tests, and a model over it at a fixed day.
#include <string>

#include "TempsTest.h"
#include "database/ConcList.h"
#include "database/DonneesLogin.h"
#include "mainwindow/ListeConcoursModel.h"

namespace testliste {

// "Today" of the list tests: 10 June 2026, 15:00 in Paris.
inline int64_t Aujourdhui() { return Local(2026, 6, 10, 15); }

// A contest of source 16 ending `jours` days after today (noon UTC).
inline CConcours Concours(int32_t ident, const std::string& site, int jours, int32_t flags = 0) {
  CConcours c;
  c.m_source = 16;
  c.m_ident = ident;
  c.m_site = site;
  c.m_url = "https://" + site + ".example/" + std::to_string(ident);
  c.m_debut = Utc(2026, 6, 1, 12);
  c.m_fin = Utc(2026, 6, 10, 12) + static_cast<int64_t>(jours) * 86400;
  c.m_flags = flags;
  c.m_lots = "lots " + std::to_string(ident);
  c.m_reponses = "-";
  return c;
}

inline void AjouterLogins(CConcList& base, int n) {
  for (int i = 1; i <= n; ++i) {
    CDonneesLogin l;
    l.m_id = i;
    l.m_login = "login" + std::to_string(i);
    base.AddLogin(l);
  }
}

struct ModeleDeTest {
  CConcList base;
  CListeConcoursModel modele;
  ModeleDeTest() {
    AjouterLogins(base, 2);
    modele.SetBase(&base);
    modele.SetMaintenant(Aujourdhui());
    g_nColonneTri = 4;
    g_nSensTri = 1;
    g_bTriIntelligent = false;
    g_bRemplissageEnCours = false;
  }
  std::vector<std::string> Colonne(int col) const {
    std::vector<std::string> v;
    for (int i = 0; i < modele.NbLignes(); ++i) v.push_back(modele.Texte(i, col));
    return v;
  }
};

}  // namespace testliste

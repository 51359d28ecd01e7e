/*
 * Turns the answer cells of the logins model into numbers to propose, preview, write, plot and
 * list answers. AppliquerAutoQS alone changes the model; ApercuAutoQS gives the first and last
 * value of the same progression without touching it. The proposal and the progression are computed
 * in 64 bits, then clamped when brought back to 32.
 */
#include "contestwindow/PropositionsQS.h"

#include <algorithm>
#include <limits>

#include "app/TextUtils.h"
#include "ui/MenuEditModel.h"

namespace {

int32_t Borne(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX)); }

}  // namespace

std::optional<int32_t> ProposerReponseQS(const CModeleLogins& logins, int nModeQS) {
  const auto& lignes = logins.Lignes();
  int64_t n = 0, vmin = 0, vmax = 0;
  int64_t ecartMax = -1, debutEcart = 0;
  for (const LigneLogin& l : lignes) {
    if (l.statut != statut::kAJoue || l.reponse.empty()) continue;
    const int64_t v = LireNombre(l.reponse);
    vmin = n == 0 ? v : std::min(vmin, v);
    vmax = n == 0 ? v : std::max(vmax, v);
    ++n;
    int64_t plusPetit = -1;
    // The next larger value is sought in all rows, whatever their status. The largest value keeps
    // -1 and so never sets the widest gap; on a tie the first row wins.
    for (const LigneLogin& autre : lignes) {
      const int64_t w = LireNombre(autre.reponse);
      if (w > v && (plusPetit < 0 || w - v < plusPetit)) plusPetit = w - v;
    }
    if (plusPetit > ecartMax) {
      ecartMax = plusPetit;
      debutEcart = v;
    }
  }
  // Two different values are needed, as n - 1 divides below. For 100, 200 and 500, mode 1 gives
  // 500 + 400 / 2 = 700; another mode gives 200 + 300 / 2 = 350.
  if (n <= 1 || vmin >= vmax) return std::nullopt;
  if (nModeQS == 1) return Borne(vmax + (vmax - vmin) / (n - 1));
  return Borne(debutEcart + ecartMax / 2);
}

std::pair<std::string, std::string> ApercuAutoQS(int32_t nMin, int32_t nPas, int nLogins, bool bAutofill) {
  if (nPas == 0) return {"...", "..."};
  const int64_t premier = bAutofill ? int64_t{nMin} : int64_t{nMin} + nPas;
  const int64_t dernier = int64_t{nMin} + int64_t{nPas} * (bAutofill ? nLogins - 1 : nLogins);
  return {std::to_string(premier), std::to_string(dernier)};
}

std::vector<std::pair<int, int32_t>> AppliquerAutoQS(CModeleLogins& logins, int32_t nMin, int32_t nPas,
                                                     int nLogins, bool bAutofill) {
  std::vector<std::pair<int, int32_t>> ecrits;
  // With `bAutofill` it starts a step early, because the loop adds before it writes.
  int64_t valeur = bAutofill ? int64_t{nMin} - nPas : int64_t{nMin};
  for (int i = 0; i < nLogins; ++i) {
    valeur += nPas;
    if (i >= logins.NbLignes()) continue;
    const std::string& s = logins.Ligne(i).statut;
    // A skipped row still uses up its value: from 100 by 10 with `bAutofill` and the second row
    // disabled, the third gets 120.
    if (s == statut::kDesactive || s == statut::kAutomatise) continue;
    const int32_t v = static_cast<int32_t>(std::clamp<int64_t>(valeur, INT32_MIN, INT32_MAX));
    logins.SetStatut(i, statut::kAJoue);
    logins.SetReponse(i, std::to_string(v));
    ecrits.emplace_back(i, v);
  }
  return ecrits;
}

Histogramme CalculerHistogramme(const CModeleLogins& logins, int32_t h) {
  Histogramme histo;
  int32_t vmin = 1000000000, vmax = 0;
  bool joue = false;
  for (const LigneLogin& l : logins.Lignes()) {
    if (l.statut != statut::kAJoue) continue;
    joue = true;
    const int32_t v = LireNombre(l.reponse);
    vmin = std::min(vmin, v);
    vmax = std::max(vmax, v);
    histo.points.push_back({v, v == h ? 100 : 80});
  }
  if (vmin == vmax) vmax = vmax == INT32_MAX ? vmax : vmax + 1;
  if (joue) {
    histo.xMin = vmin;
    histo.xMax = vmax;
  }
  return histo;
}

ModeleMenu MenuReponses(const CModeleLogins& logins, std::map<int, std::string>& reponses) {
  reponses.clear();
  ModeleMenu menu;
  std::vector<int32_t> valeurs;  // the answer of each item, for the order
  for (int r = 0; r < logins.NbLignes(); ++r) {
    const LigneLogin& l = logins.Ligne(r);
    if (l.statut != statut::kAJoue) continue;
    const int32_t v = LireNombre(l.reponse);
    const auto pos = std::upper_bound(valeurs.begin(), valeurs.end(), v);
    // The rank is taken before the insertion, which invalidates `pos`. Ids follow the rows, not
    // the order shown: answers 30, 10, 30 give the ids 2202, 2201, 2203.
    const auto rang = pos - valeurs.begin();
    valeurs.insert(pos, v);
    menu.insert(menu.begin() + rang,
                ElementMenu::Commande(kIdMenuReponses + r, LibelleMenu(l.reponse) + "\t" + LibelleMenu(l.nom)));
    reponses[kIdMenuReponses + r] = l.reponse;
  }
  return menu;
}

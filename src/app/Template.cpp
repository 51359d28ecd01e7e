#include "app/Template.h"

#include <cstdio>
#include <ctime>
#include <limits>
#include <vector>

#include "app/TextUtils.h"
#include "database/AnswersTokenizer.h"
#include "database/Concours.h"
#include "database/DonneesLogin.h"
#include "platform/Jours.h"

namespace {

constexpr int kNbChampsReponses = 19;

// Characters of `s` from `debut` (counted from 0) for at most `longueur`; fewer or none
// when the text ends first.
std::string_view Milieu(std::string_view s, std::size_t debut, std::size_t longueur = std::string_view::npos) {
  if (debut >= s.size()) return {};
  return s.substr(debut, longueur);
}

// "JJ/MM/AAAA" of a day.
std::string FormaterJour(rivax::Jour jour) { return jour.TexteJourMoisAnnee("/"); }

// Birth date rebuilt as "JJ/MM/AAAA" and the age in whole years on the day of
// `maintenant`; both empty when the text gives no year.
void NaissanceEtAge(const std::string& datenaiss, int64_t maintenant, std::string& date, std::string& age) {
  date.clear();
  age.clear();
  const int64_t annee = LireNombre(Milieu(datenaiss, 6));
  if (annee == 0) return;
  const int64_t mois = LireNombre(Milieu(datenaiss, 3, 2));
  const int64_t jour = LireNombre(Milieu(datenaiss, 0, 2));
  {
    const rivax::Jour aujourdhui = rivax::JourLocal(maintenant);
    const int64_t moisCourant = aujourdhui.Mois();
    int64_t ans = aujourdhui.Annee() - annee;
    if (mois > moisCourant || (mois == moisCourant && jour > aujourdhui.JourDuMois())) --ans;
    age = std::to_string(ans);
  }
  date.append(Milieu(datenaiss, 0, 2));
  date += '/';
  date.append(Milieu(datenaiss, 3, 2));
  date += '/';
  date.append(Milieu(datenaiss, 6));
}

std::string ChampReponse(int k) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "[[concours.rep%d]]", k);
  return buf;
}

}  // namespace

void RemplacerChamp(std::string& strTexte, std::string_view strCle, std::string_view strValeur) {
  const std::string debutChamp = "[[" + std::string(strCle);
  std::size_t pos = 0;
  for (;;) {
    const std::size_t i = strTexte.find(debutChamp, pos);
    if (i == std::string::npos) return;
    const std::size_t p = i + debutChamp.size();
    const std::size_t fin = strTexte.find("]]", p);
    if (fin == std::string::npos) {
      pos = p;  // unclosed: left as it is
      continue;
    }
    std::string_view valeur = strValeur;
    if (fin > p && strTexte[p] == ':') {
      // Substring form: ":<start>:<length>", start counted from 1.
      const std::string_view queue = std::string_view(strTexte).substr(p, fin - p);
      int64_t debut = LireNombre(queue.substr(1));
      const std::size_t deuxPoints = queue.size() > 2 ? queue.find(':', 2) : std::string_view::npos;
      const int64_t longueur = deuxPoints == std::string_view::npos ? 0 : LireNombre(queue.substr(deuxPoints + 1));
      if (debut < 1) debut = 1;
      if (longueur <= 0 || static_cast<uint64_t>(debut) > strValeur.size())
        valeur = {};
      else
        valeur = strValeur.substr(static_cast<std::size_t>(debut - 1), static_cast<std::size_t>(longueur));
    }
    strTexte.replace(i, fin + 2 - i, valeur);
    pos = i + valeur.size();
  }
}

std::string RemplirTemplate(const CDonneesLogin* pLogin, const CConcours* pConcours,
                            std::string strTemplate, bool bRtf, int64_t maintenant) {
  std::string texte = std::move(strTemplate);
  ReplaceAll(texte, "<|", "[[");
  ReplaceAll(texte, "|>", "]]");

  if (pLogin) {
    std::string dateNaiss, age;
    NaissanceEtAge(pLogin->m_datenaiss, maintenant, dateNaiss, age);
    // Extra fields first, so that one named like a standard field wins.
    for (const auto& [nom, valeur] : pLogin->m_infosSuppl) ReplaceAll(texte, "[[login." + nom + "]]", valeur);
    RemplacerChamp(texte, "login.nom", pLogin->m_nom);
    RemplacerChamp(texte, "login.prenom", pLogin->m_prenom);
    RemplacerChamp(texte, "login.adresse", pLogin->m_adresse);
    RemplacerChamp(texte, "login.cp", pLogin->m_cp);
    RemplacerChamp(texte, "login.ville", pLogin->m_ville);
    RemplacerChamp(texte, "login.email", pLogin->m_email);
    RemplacerChamp(texte, "login.telfixe", pLogin->m_telfixe);
    RemplacerChamp(texte, "login.telport", pLogin->m_telport);
    RemplacerChamp(texte, "login.datenaiss", dateNaiss);
    RemplacerChamp(texte, "login.age", age);
  }

  if (pConcours) {
    const char* saut = bRtf ? "\\par " : "%0D%0A";
    std::string site = pConcours->m_site;
    std::string url = pConcours->m_url;
    std::string reponses = pConcours->m_reponses;
    ReplaceAll(site, "\r\n", saut);
    ReplaceAll(url, "\r\n", saut);
    ReplaceAll(reponses, "\r\n", saut);

    ReplaceAll(texte, "[[concours.nom]]", site);
    // In rich text the address starts a paragraph of its own; in an address it is the
    // address alone.
    ReplaceAll(texte, "[[concours.adresse]]", bRtf ? "\\par " + url : url);
    ReplaceAll(texte, "[[concours.reponses]]", reponses);
    // The end day the list shows, not the local date of the stored time (the day after it
    // for a contest read from a CSV file).
    ReplaceAll(texte, "[[concours.dlp]]", FormaterJour(rivax::JourAffiche(pConcours->m_fin)));

    if (texte.find("[[concours.rep") != std::string::npos) {
      std::vector<std::string> parNumero(kNbChampsReponses + 1);
      const auto liste = ListerReponses(pConcours->m_reponses);
      for (const auto& [numero, reponse] : liste) {
        if (numero >= 1 && numero <= kNbChampsReponses) parNumero[static_cast<std::size_t>(numero)] = reponse;
      }
      if (liste.empty()) parNumero[1] = reponses;  // unnumbered answers: the whole text is answer 1
      for (int k = 1; k <= kNbChampsReponses; ++k) ReplaceAll(texte, ChampReponse(k), parNumero[static_cast<std::size_t>(k)]);
    }
  } else {
    for (int k = 1; k <= kNbChampsReponses; ++k) ReplaceAll(texte, ChampReponse(k), "");
  }

  ReplaceAll(texte, "[[date]]", FormaterJour(rivax::JourLocal(maintenant)));
  return texte;
}

std::string RemplirTemplate(const CDonneesLogin* pLogin, const CConcours* pConcours,
                            std::string strTemplate, bool bRtf) {
  return RemplirTemplate(pLogin, pConcours, std::move(strTemplate), bRtf,
                         static_cast<int64_t>(std::time(nullptr)));
}

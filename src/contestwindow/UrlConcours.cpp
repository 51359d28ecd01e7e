/*
 * Copies the first row whose status is empty, together with the contest texts, into temporary
 * CDonneesLogin and CConcours objects, from which RemplirTemplate expands the address. An address
 * without "[[" returns before any row is looked at.
 */
#include "contestwindow/UrlConcours.h"

#include "app/Template.h"
#include "database/Concours.h"
#include "database/DonneesLogin.h"
#include "net/UrlTexte.h"

std::string RemplirUrlConcours(const CModeleLogins& logins, const TextesConcours& textes) {
  if (textes.url.find("[[") == std::string::npos) return textes.url;
  const InfosLogin* infos = nullptr;
  for (const LigneLogin& l : logins.Lignes()) {
    if (!l.statut.empty()) continue;
    // The search ends at this row even when Infos gives null: no later free row is tried.
    infos = logins.Infos(l.id);
    break;
  }
  if (!infos) return textes.url;
  const InfosLogin& s = *infos;
  CDonneesLogin login;
  // The order is the index in InfosLogin, 0 to 10; index 11 holds the extra fields.
  std::string* champs[] = {&login.m_login, &login.m_nom, &login.m_prenom, &login.m_adresse, &login.m_cp,
                           &login.m_ville, &login.m_datenaiss, &login.m_email, &login.m_telfixe, &login.m_telport,
                           &login.m_reserve2};
  for (std::size_t i = 0; i < std::size(champs); ++i) *champs[i] = EncoderPourUrl(s[i]);
  // Extra fields: "name#value~" pairs read from the left; a name seen before keeps its value.
  std::string reste = s[11];
  // With "a#1~b#2", the first pass stores a=1 and erases through the tilde; the second finds no
  // tilde, stores b=2 and stops.
  for (std::size_t diese; (diese = reste.find('#')) != std::string::npos;) {
    const std::string nom = reste.substr(0, diese);
    const std::size_t tilde = reste.find('~', diese + 1);
    const std::string valeur = reste.substr(diese + 1, tilde == std::string::npos ? std::string::npos : tilde - diese - 1);
    login.m_infosSuppl.emplace(nom, EncoderPourUrl(valeur));
    if (tilde == std::string::npos) break;
    reste.erase(0, tilde + 1);
  }
  CConcours concours;
  concours.m_site = EncoderPourUrl(textes.site);
  concours.m_url = textes.url;
  concours.m_reponses = EncoderPourUrl(textes.reponses);
  concours.m_lots = EncoderPourUrl(textes.lots);
  return RemplirTemplate(&login, &concours, textes.url, false);
}

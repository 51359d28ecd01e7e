/*
 * Turns the text answers of the web service into numbers, lists and strings by searching for fixed
 * tags. Single numbers go through NombreApresTag, while the list readers loop with a position that
 * moves past the item just read, so the loops end with the text. Entre supplies the text between
 * two tags and the position of the closing one, from which the following search can start. The
 * functions share no state and hand back owned copies, so the caller may drop the answer
 * afterwards.
 */
#include "net/ReponsesTL.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/TextUtils.h"

namespace {

constexpr size_t npos = std::string_view::npos;

// `de` must not be empty, since find would then match at every position. The search resumes after
// the inserted text, so a `par` that contains `de` is not replaced again.
void RemplacerTout(std::string& s, std::string_view de, std::string_view par) {
  for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + par.size())) s.replace(p, de.size(), par);
}

// Text between `ouvrant` and the next `fermant` from `debut`; false when either is missing.
bool Entre(std::string_view texte, std::string_view ouvrant, std::string_view fermant, size_t debut,
           std::string_view& valeur, size_t* finValeur = nullptr) {
  const size_t o = texte.find(ouvrant, debut);
  if (o == npos) return false;
  const size_t v = o + ouvrant.size();
  const size_t f = texte.find(fermant, v);
  if (f == npos) return false;
  valeur = texte.substr(v, f - v);
  // This is the position of the closing tag itself; callers add the tag's length when they need to
  // get past it.
  if (finValeur) *finValeur = f;
  return true;
}

}  // namespace

int32_t NombreApresTag(std::string_view texte, std::string_view tag, bool* trouve) {
  const size_t p = tag.empty() ? npos : texte.find(tag);
  const bool ok = p != npos && p > 0;
  if (trouve) *trouve = ok;
  return ok ? LireNombre(texte.substr(p + tag.size())) : 0;
}

CReponseLoginTLN LireReponseLogin(std::string_view reponse) {
  CReponseLoginTLN r;
  r.statut = NombreApresTag(reponse, "<LOGIN>");
  r.id = NombreApresTag(reponse, "<ID>", &r.idTrouve);
  return r;
}

int32_t LireNbNew(std::string_view reponse) { return NombreApresTag(reponse, "<NBNEW>"); }

std::set<int32_t> LireListeNotes(std::string_view reponse) {
  std::set<int32_t> ids;
  for (size_t p = reponse.find("<id>"); p != npos;) {
    const size_t v = p + 4;
    // The number is read from a window of at most 8 characters after the 4-character tag. The end
    // of the text just shortens the window, and the set drops repeated ids.
    ids.insert(LireNombre(reponse.substr(v, 8)));
    p = reponse.find("<id>", v + 5);
  }
  return ids;
}

std::vector<CInfoSiteTLN> LireListeSites(std::string_view reponse) {
  std::vector<CInfoSiteTLN> sites;
  for (size_t s = reponse.find("<S>"); s != npos;) {
    const size_t finS = reponse.find("</S>", s + 3);
    if (finS == npos) break;  // truncated record
    const std::string_view rec = reponse.substr(0, finS);  // nothing of a record reads past its "</S>"
    CInfoSiteTLN site;
    // `s + 7` passes "<S>" and the 4 characters after it: with "<S>" at 20, the id is read from
    // 27, over 6 characters at most.
    if (s + 7 < finS) site.m_idSite = LireNombre(rec.substr(s + 7, 6));
    std::string_view nom;
    size_t finN = 0;
    if (Entre(rec, "<N>", "</N>", s, nom, &finN)) {
      site.m_nom = std::string(nom);
      // The name's closing tag takes 4 characters and 4 more are passed, so the status digit must
      // stand exactly 8 after `finN`. Any other character there leaves the default status.
      const size_t c = finN + 8;
      if (c < finS && reponse[c] >= '1' && reponse[c] <= '3') site.m_statutIP = reponse[c] - '0';
      site.m_bInfos = rec.find("<CM>1</CM>", finN) != npos;
    }
    // A closed record without a name is still listed, with its name left at the default.
    sites.push_back(std::move(site));
    s = reponse.find("<S>", finS + 2);
  }
  return sites;
}

// User "Bob", date "1/2" and text "Hi\nyou" give "[b][u]Bob[/u] -
// 1/2[/b][nl][soul]Hi[nl]you[nl][nl]". A block lacking one of its three elements ends the loop,
// and the comments already converted are kept.
std::string ConvertirCommentaires(std::string_view reponse) {
  std::string resultat;
  bool tousVides = true;
  for (size_t u = reponse.find("<USR>"); u != npos;) {
    std::string_view usr, dth, txt;
    size_t finUsr = 0, finDth = 0, finTxt = 0;
    if (!Entre(reponse, "<USR>", "</USR>", u, usr, &finUsr)) break;
    if (!Entre(reponse, "<DTH>", "</DTH>", finUsr, dth, &finDth)) break;
    if (!Entre(reponse, "<TXT>", "</TXT>", finDth, txt, &finTxt)) break;
    txt = SansBlancsAuxBouts(txt);
    if (!txt.empty()) tousVides = false;
    resultat += "[b][u]";
    resultat += SansBlancsAuxBouts(usr);
    resultat += "[/u] - ";
    resultat += SansBlancsAuxBouts(dth);
    resultat += "[/b][nl][soul]";
    resultat += txt;
    resultat += "[nl][nl]";
    u = reponse.find("<USR>", finTxt);
  }
  if (tousVides) return {};
  RemplacerTout(resultat, "\n", "[nl]");
  return resultat;
}

std::string LireAdresseEcho(std::string_view reponse) {
  std::string bas(reponse);
  for (char& c : bas)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // Both offsets pass the label and three more characters: 8 + 3 for "ip proxy", 9 + 3 for "ip
  // client". The proxy address wins when both labels are present.
  size_t debut;
  if (const size_t p = bas.find("ip proxy"); p != npos)
    debut = p + 11;
  else if (const size_t q = bas.find("ip client"); q != npos)
    debut = q + 12;
  else
    return {};
  // An answer that stops right after the label would make substr throw on a start past the end.
  if (debut >= bas.size()) return {};
  const size_t fin = bas.find_first_not_of(".0123456789", debut);
  return bas.substr(debut, (fin == npos ? bas.size() : fin) - debut);
}

std::array<std::string, kNbExtRef> LireExtRef(std::string_view reponse) {
  std::array<std::string, kNbExtRef> liens;
  for (int i = 0; i < kNbExtRef; ++i) {
    const std::string ouvrant = "<" + std::to_string(i) + ">";
    const std::string fermant = "</" + std::to_string(i) + ">";
    const size_t o = reponse.find(ouvrant);
    const size_t f = reponse.find(fermant);
    // The two tags are searched independently, so a closing tag found before the end of the
    // opening one would give a negative length; that index stays empty.
    if (o == npos || f == npos || f < o + ouvrant.size()) continue;
    const size_t v = o + ouvrant.size();
    liens[static_cast<size_t>(i)] = std::string(reponse.substr(v, f - v));
  }
  return liens;
}

bool LireVersionExe(std::string_view reponse, std::string& version) {
  std::string_view v;
  // The value ends at the first "</", whatever tag it belongs to.
  const bool ok = Entre(reponse, "<versionexe>", "</", 0, v);
  version = ok ? std::string(v) : std::string();
  return ok;
}

std::vector<CInfoRivax> LireInfosRivax(std::string_view reponse) {
  std::vector<CInfoRivax> infos;
  const size_t debutBloc = reponse.find("<infosRivax>");
  if (debutBloc == npos) return infos;
  std::string_view bloc = reponse.substr(debutBloc + 12);
  bloc = bloc.substr(0, bloc.find("</infosRivax>"));  // a truncated block is read to its end
  for (size_t cur = 0;;) {
    std::string_view id, msg;
    size_t finId = 0, finMsg = 0;
    if (!Entre(bloc, "<id>", "</id>", cur, id, &finId)) break;
    if (!Entre(bloc, "<msg>", "</msg>", finId, msg, &finMsg)) break;
    infos.push_back({LireNombre(id), std::string(msg)});
    cur = finMsg + 6;  // the next item starts after this message, whether "</news>" follows or not
  }
  return infos;
}

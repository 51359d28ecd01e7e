#include "net/ElementsTL.h"

#include <algorithm>
#include <array>

#include "app/TextUtils.h"
#include "net/ReponsesTL.h"

namespace {

constexpr size_t npos = std::string_view::npos;

// The sixteen elements read in order, each from the start of the previous value.
struct CElement {
  const char* nom;
  std::string CEnregistrementTLN::*champ;
};
const std::array<CElement, 16> kElements = {{
    {"COMM", &CEnregistrementTLN::m_comm},
    {"RIVAXID", &CEnregistrementTLN::m_rivaxId},
    {"SITE", &CEnregistrementTLN::m_site},
    {"URL", &CEnregistrementTLN::m_url},
    {"URLLEAD", &CEnregistrementTLN::m_urlLead},
    {"TYPE", &CEnregistrementTLN::m_type},
    {"SUPPORT", &CEnregistrementTLN::m_support},
    {"PART", &CEnregistrementTLN::m_part},
    {"RATING", &CEnregistrementTLN::m_rating},
    {"REGL", &CEnregistrementTLN::m_regl},
    {"LOT", &CEnregistrementTLN::m_lot},
    {"NBREP", &CEnregistrementTLN::m_nbRep},
    {"NEWPRINC", &CEnregistrementTLN::m_newPrinc},
    {"NEWREP", &CEnregistrementTLN::m_newRep},
    {"APPROX", &CEnregistrementTLN::m_approx},
    {"QS", &CEnregistrementTLN::m_qs},
}};

}  // namespace

int ExtraireTag(std::string_view texte, std::string_view nom, std::string& valeur, int debut, int limite) {
  valeur.clear();
  if (debut < 0 || static_cast<size_t>(debut) > texte.size()) return -1;
  const size_t fin = limite < 0 ? 0 : std::min(static_cast<size_t>(limite), texte.size());
  // Both tags are searched inside the record only: a search running on to the end of the
  // answer would make reading an answer of many records take time in the square of its size.
  const std::string ouvrant = "<" + std::string(nom) + ">";
  const size_t p = texte.substr(0, fin + ouvrant.size() - 1).find(ouvrant, static_cast<size_t>(debut));
  if (p == npos || p >= fin) return -1;
  const std::string_view record = texte.substr(0, fin);
  const size_t v = p + ouvrant.size();
  const std::string fermant = "</" + std::string(nom) + ">";
  const size_t f = v <= fin ? record.find(fermant, v) : npos;
  if (f != npos) valeur = HtmlVersTexte(texte.substr(v, f - v));  // trimmed there
  return static_cast<int>(v);
}

std::vector<CEnregistrementTLN> LireImportTLN(std::string_view texte) {
  // Records are cut on the answer as sent: an escaped tag inside a value stays text, and
  // each value is decoded once, by the element reader.
  std::vector<CEnregistrementTLN> enregistrements;
  for (size_t p = texte.find("<ID>"); p != npos;) {
    const size_t suivant = texte.find("<ID>", p + 4);
    const size_t fin = suivant == npos ? texte.size() : suivant;
    const int limite = static_cast<int>(fin);
    CEnregistrementTLN e;
    const size_t finId = texte.substr(0, fin).find("</ID>", p + 4);
    e.m_id = LireNombre(texte.substr(p + 4, (finId == npos ? fin : finId) - (p + 4)));
    int pos = static_cast<int>(p);
    // A missing element leaves its own field empty; the next one is searched from the last found.
    for (const CElement& el : kElements) {
      const int v = ExtraireTag(texte, el.nom, e.*el.champ, pos, limite);
      if (v >= 0) pos = v;
    }
    ExtraireTag(texte, "DEBUT", e.m_debut, static_cast<int>(p), limite);
    ExtraireTag(texte, "FIN", e.m_fin, static_cast<int>(p), limite);
    enregistrements.push_back(std::move(e));
    p = suivant;
  }
  return enregistrements;
}

std::string ConvertirInfosSite(std::string_view reponse) {
  if (reponse.size() <= 64) return {};
  std::string texte(reponse.substr(30, reponse.size() - 64));
  ReplaceAll(texte, "<p>", "");
  ReplaceAll(texte, "</p>", "[nl]");
  ReplaceAll(texte, "<br />", "[nl]");
  ReplaceAll(texte, "<strong>", "[b]");
  ReplaceAll(texte, "</strong>", "[/b]");
  ReplaceAll(texte, "<u>", "[u]");
  ReplaceAll(texte, "</u>", "[/u]");
  return HtmlVersTexte(texte);
}

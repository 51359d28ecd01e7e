#include "gen/GenerateurBase.h"

#include <cstdlib>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "app/Config.h"

namespace benchgen {
namespace {

// Texts are cp1252, like every text of a base.
const std::array<const char*, 24> kSites = {
    "Jeux-Concours.fr", "Femme Actuelle", "T\xE9l\xE9 Loisirs", "Carrefour", "Leclerc Voyages",
    "Marie Claire", "Le Parisien", "Ouest-France", "Fnac", "Cultura", "Decathlon", "Nature & D\xE9" "couvertes",
    "Biba", "Elle \xE0 Table", "Cuisine Actuelle", "Radio Nostalgie", "RTL2", "France Bleu", "Picard",
    "Bonne Maman", "Lu", "Ricor\xE9", "Yves Rocher", "Sephora"};

const std::array<const char*, 20> kLots = {
    "un s\xE9jour de 7 nuits pour 2 personnes en Provence", "une tablette tactile 10 pouces",
    "des bons d'achat de 50 \x80", "un robot p\xE2tissier multifonction", "2 places de cin\xE9ma",
    "un an de courses offert", "une trottinette \xE9lectrique", "un coffret de soins visage",
    "un week-end \xE0 Paris en h\xF4tel 4 \xE9toiles", "des livres de cuisine d\xE9" "dicac\xE9s",
    "un abonnement de 12 mois au magazine", "une machine \xE0 caf\xE9 expresso", "un v\xE9lo tout chemin",
    "une montre connect\xE9" "e", "des lots de produits de beaut\xE9", "une croisi\xE8re en M\xE9" "diterran\xE9" "e",
    "un ch\xE8que de 1000 \x80", "une console de jeux et 3 jeux", "un barbecue au gaz", "un panier garni du terroir"};

const std::array<const char*, 16> kPrincipes = {
    "R\xE9pondez aux questions et tentez de gagner", "Inscrivez-vous et validez votre participation",
    "Trouvez la bonne r\xE9ponse parmi les propositions", "Partagez la publication et identifiez deux amis",
    "Jouez chaque jour pour augmenter vos chances", "Tirage au sort parmi les bonnes r\xE9ponses",
    "Instant gagnant : cliquez sur le cadeau", "Remplissez le formulaire avec vos coordonn\xE9" "es",
    "Question subsidiaire : combien de participants", "Aimez la page et commentez avec votre recette pr\xE9" "f\xE9" "r\xE9" "e",
    "Envoyez une photo de votre plus beau jardin", "Jeu r\xE9serv\xE9 aux personnes majeures r\xE9sidant en France",
    "Un gagnant par foyer", "La dotation ne peut \xEAtre \xE9" "chang\xE9" "e contre sa valeur en esp\xE8" "ces",
    "Le r\xE8glement complet est d\xE9pos\xE9 chez huissier", "Les gagnants seront pr\xE9venus par e-mail"};

const std::array<const char*, 16> kReponses = {
    "Paris", "1889", "Gustave Eiffel", "la Loire", "bleu", "Victor Hugo", "12", "Marseille", "le Mont-Blanc",
    "vrai", "faux", "la baguette", "3 fois par jour", "Bretagne", "le camembert", "Jules Verne"};

const std::array<const char*, 8> kComms = {
    "", "", "", "d\xE9j\xE0 jou\xE9 l'an dernier", "r\xE9ponses v\xE9rifi\xE9" "es", "penser \xE0 revenir demain",
    "code promo dans la newsletter", "QS : estimer 15 000"};

class Tirage {
 public:
  explicit Tirage(uint32_t graine) : m_r(graine) {}
  uint32_t operator()(uint32_t n) { return static_cast<uint32_t>(m_r() % n); }
  template <size_t N>
  const char* Parmi(const std::array<const char*, N>& t) {
    return t[(*this)(static_cast<uint32_t>(N))];
  }

 private:
  std::mt19937 m_r;
};

std::string Phrases(Tirage& t, const std::array<const char*, 16>& source, int nb, const char* sep) {
  std::string s;
  for (int i = 0; i < nb; ++i) {
    if (i) s += sep;
    s += t.Parmi(source);
  }
  return s;
}

std::string Slug(const std::string& site) {
  std::string s;
  for (char c : site) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) s += c;
    else if (c >= 'A' && c <= 'Z') s += static_cast<char>(c + 32);
  }
  return s;
}

}  // namespace

CConcList GenererBase(const Options& o) {
  Tirage t(o.graine);
  CConcList b;
  b.m_nomFichier = "Rivax.DB";
  b.m_infosSuppl = {"pointure", "taille", "num\xE9ro client"};

  static const std::array<const char*, 8> prenoms = {"Marie", "Jean", "Sophie", "Luc", "Camille", "Andr\xE9",
                                                     "Elodie", "Fran\xE7ois"};
  for (int32_t id = 1; id <= o.nbLogins; ++id) {
    CDonneesLogin l;
    l.m_id = id;
    l.m_prenom = prenoms[static_cast<size_t>(id - 1) % prenoms.size()];
    l.m_nom = "Durand";
    l.m_login = Slug(l.m_prenom) + std::to_string(70 + id);
    l.m_adresse = std::to_string(id * 3) + " rue des Acacias";
    l.m_cp = "3" + std::to_string(5000 + id);
    l.m_ville = "Rennes";
    l.m_email = l.m_login + "@exemple.fr";
    l.m_datenaiss = "1" + std::to_string(id % 9) + "/0" + std::to_string(1 + id % 9) + "/19" + std::to_string(60 + id);
    l.m_telfixe = "02990000" + std::to_string(10 + id);
    l.m_telport = "06120000" + std::to_string(10 + id);
    l.m_flags = id == o.nbLogins ? LOGIN_AUTOMATISE : LOGIN_ACTIF;
    l.m_infosSuppl = {{"pointure", std::to_string(36 + id)}, {"taille", "M"}};
    b.AddLogin(l);
  }

  const int64_t debutBase = o.debut;
  for (int32_t i = 0; i < o.nbConcours; ++i) {
    CConcours c;
    c.m_source = t(4) == 0 ? 3 : 16;
    c.m_ident = o.premierIdent + i;
    c.m_site = t.Parmi(kSites);
    const std::string slug = Slug(c.m_site);
    if (o.nbSitesConcours > 0) {
      const int32_t k = i % o.nbSitesConcours;
      c.m_site = std::string(kSites[static_cast<size_t>(k) % kSites.size()]) + " " + std::to_string(k);
    }
    c.m_url = "https://www." + slug + ".fr/jeux-concours/" + std::to_string(100000 + t(900000)) +
              "?utm_source=newsletter&utm_medium=email";
    if (c.m_source == 16) c.m_urlLead = "https://www.tirelune.example/lead/" + std::to_string(c.m_ident);
    if (t(2)) c.m_regl = "https://www." + slug + ".fr/reglement.pdf";
    c.m_type = static_cast<int32_t>(t(7));
    c.m_support = static_cast<int32_t>(t(7));
    c.m_debut = debutBase + static_cast<int64_t>(i) * 600;
    c.m_fin = c.m_debut + 86400 * static_cast<int64_t>(3 + t(60));
    c.m_lots = std::string(t.Parmi(kLots)) + ", " + t.Parmi(kLots) + " et " + std::to_string(1 + t(50)) +
               " lots de consolation";
    c.m_principe = Phrases(t, kPrincipes, 1 + static_cast<int>(t(3)), ". ");
    if (t(5) == 0) {
      c.m_reponses = "-";
    } else {
      const int n = 1 + static_cast<int>(t(4));
      for (int k = 1; k <= n; ++k) {
        c.m_reponses += std::to_string(k) + ") " + t.Parmi(kReponses) + (k < n ? " " : "");
      }
    }
    c.m_comm = t.Parmi(kComms);
    c.m_flags = static_cast<int32_t>(t(0x800)) & CONC_FLAGS_STOCKES & ~CONC_PERIODIQUE;
    c.m_rating = static_cast<int32_t>(t(6));
    for (int32_t id = 1; id <= o.nbLogins; ++id) {
      static const int32_t etats[] = {-1, -2, -3, 0, 0, 0};
      if (t(3) == 0) continue;
      int32_t etat = etats[t(6)];
      if (etat == 0 && t(4) == 0) etat = static_cast<int32_t>(t(20000));
      c.m_etatsLogins[id] = etat;
    }
    c.RecompterLoginsMarques();
    b.AddConcours(std::move(c), false);
  }
  b.m_dernierIdImport = o.nbConcours;

  const int32_t nbLots = o.nbLots >= 0 ? o.nbLots : o.nbConcours / 40;
  for (int32_t id = 1; id <= nbLots; ++id) {
    CLot lot;
    lot.m_id = id;
    lot.m_date = debutBase + static_cast<int64_t>(t(400)) * 86400;
    lot.m_typeConc = 1 + static_cast<int32_t>(t(3));
    lot.m_categorie = b.GetCategorie(static_cast<int32_t>(t(18)));
    lot.m_site = t.Parmi(kSites);
    if (o.nbSitesLots > 0) {
      const uint32_t k = t(static_cast<uint32_t>(o.nbSitesLots));
      lot.m_site = std::string(kSites[k % kSites.size()]) + " " + std::to_string(k);
    }
    lot.m_description = t.Parmi(kLots);
    lot.m_idLogin = 1 + static_cast<int32_t>(t(static_cast<uint32_t>(std::max(o.nbLogins, 1))));
    lot.m_etat = static_cast<int32_t>(t(6));
    lot.m_valeur = std::to_string(5 + t(500));
    if (lot.m_etat == LOT_VENDU) lot.m_revente = std::to_string(1 + t(300));
    b.AddLot(lot, false);
  }

  const int32_t nbSites = o.nbSites >= 0 ? o.nbSites : std::min(o.nbConcours / 25, 4000);
  for (int32_t i = 0; i < nbSites; ++i) {
    CDonneesSite s(std::string(t.Parmi(kSites)) + " " + std::to_string(i));
    s.m_bQS = t(4) == 0;
    s.m_bJournalier = t(5) == 0;
    s.m_bIgnorer = t(20) == 0;
    s.m_bVerifIP = t(10) == 0;
    s.m_navigateur = static_cast<int32_t>(t(5));
    if (t(3) == 0) s.m_notes = std::string("Compte cr\xE9\xE9 avec ") + t.Parmi(kReponses) + ", " + t.Parmi(kPrincipes);
    if (o.nbLogins > 0 && t(6) == 0) s.m_loginsDesactives.push_back(1 + static_cast<int32_t>(t(static_cast<uint32_t>(o.nbLogins))));
    b.SetSite(s);
  }

  for (int32_t i = 0; i < o.nbNotes; ++i) {
    b.AddPenseBete(debutBase + static_cast<int64_t>(i) * 86400 * 2, std::string("Rappel : ") + t.Parmi(kLots) +
                                                                         ", " + t.Parmi(kPrincipes));
  }
  std::string bloc;
  for (int p = 0; p < 5; ++p) {
    if (p) bloc += "|#|";
    bloc += "Page " + std::to_string(p + 1) + "|%|" + Phrases(t, kPrincipes, 12, "\r\n");
  }
  b.SetBlocNotes(bloc);
  return b;
}

void EcrireDossierDonnees(const std::string& dossier, const Options& options) {
  CConcList base = GenererBase(options);
  base.m_nomFichier = "Rivax.DB";
  if (!base.Write(dossier + "/", "", SVG_TOUT)) std::abort();
  CConfig c;
  c.ReadIni("/nonexistent/Rivax.ini");
  c.m_nbsvg = 20;
  c.m_firsttime = false;
  c.m_repSvg = dossier + "/";
  c.WriteIni(dossier + "/Rivax.ini");
}

}  // namespace benchgen

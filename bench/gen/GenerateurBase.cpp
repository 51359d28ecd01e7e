/*
 * Builds a whole synthetic contest base in memory from a seed and a set of sizes, and writes it
 * with its settings into a data folder. GenererBase hands one seeded random stream by reference to
 * the helpers that assemble words, prizes and questions, so the order of the draws is part of the
 * result: a draw added, dropped or moved alters what is drawn after it. The vocabulary and the
 * site names draw from streams of their own. Tables and made-up names stay in UTF-8 until C()
 * turns them into cp1252, once per text. The clock counts too, through the contests that have
 * already ended.
 */
#include "gen/GenerateurBase.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/Config.h"
#include "platform/Cp1252.h"

namespace benchgen {
namespace {

// The tables below are written in UTF-8 and turned into cp1252, like every text of a base,
// as they are read (C()).
std::string C(const char* utf8) { return rivax::Utf8ToCp1252(utf8); }

// The first 24 names NomsSites gives out. The size is tied to the t(24) draws in GenererBase and
// to the 24 in its count of names, so change them together. The order matters too: draws by rank
// favour the first entries.
const std::array<const char*, 24> kSites = {
    "Jeux-Concours.fr", "Femme Actuelle", "Télé Loisirs", "Carrefour", "Leclerc Voyages", "Marie Claire",
    "Le Parisien", "Ouest-France", "Fnac", "Cultura", "Decathlon", "Nature & Découvertes", "Biba", "Elle à Table",
    "Cuisine Actuelle", "Radio Nostalgie", "RTL2", "France Bleu", "Picard", "Bonne Maman", "Lu", "Ricoré",
    "Yves Rocher", "Sephora"};

const std::array<const char*, 20> kLots = {
    "un séjour de 7 nuits pour 2 personnes en Provence", "une tablette tactile 10 pouces",
    "des bons d'achat de 50 €", "un robot pâtissier multifonction", "2 places de cinéma", "un an de courses offert",
    "une trottinette électrique", "un coffret de soins visage", "un week-end à Paris en hôtel 4 étoiles",
    "des livres de cuisine dédicacés", "un abonnement de 12 mois au magazine", "une machine à café expresso",
    "un vélo tout chemin", "une montre connectée", "des lots de produits de beauté",
    "une croisière en Méditerranée", "un chèque de 1000 €", "une console de jeux et 3 jeux", "un barbecue au gaz",
    "un panier garni du terroir"};

// Phrases accepts arrays of exactly 16 entries, so another size here no longer compiles without
// changing its parameter.
const std::array<const char*, 16> kPrincipes = {
    "Répondez aux questions et tentez de gagner", "Inscrivez-vous et validez votre participation",
    "Trouvez la bonne réponse parmi les propositions", "Partagez la publication et identifiez deux amis",
    "Jouez chaque jour pour augmenter vos chances", "Tirage au sort parmi les bonnes réponses",
    "Instant gagnant : cliquez sur le cadeau", "Remplissez le formulaire avec vos coordonnées",
    "Question subsidiaire : combien de participants", "Aimez la page et commentez avec votre recette préférée",
    "Envoyez une photo de votre plus beau jardin", "Jeu réservé aux personnes majeures résidant en France",
    "Un gagnant par foyer", "La dotation ne peut être échangée contre sa valeur en espèces",
    "Le règlement complet est déposé chez huissier", "Les gagnants seront prévenus par e-mail"};

const std::array<const char*, 16> kReponses = {
    "Paris", "1889", "Gustave Eiffel", "la Loire", "bleu", "Victor Hugo", "12", "Marseille", "le Mont-Blanc",
    "vrai", "faux", "la baguette", "3 fois par jour", "Bretagne", "le camembert", "Jules Verne"};

// The repeated empty entries are weights: three draws in eight give no comment.
const std::array<const char*, 8> kComms = {
    "", "", "", "déjà joué l'an dernier", "réponses vérifiées", "penser à revenir demain",
    "code promo dans la newsletter", "QS : estimer 15 000"};

// The common words of a listing, most frequent first; the vocabulary goes on with words
// made of syllables, rarer the further they come.
const char* const kMotsCourants[] = {
    "gagner", "jeu", "concours", "lot", "cadeau", "tirage", "sort", "bon", "achat", "valeur", "euros", "offert",
    "chance", "participation", "question", "réponse", "gagnant", "magazine", "boutique", "collection", "coffret",
    "séjour", "voyage", "week-end", "famille", "enfants", "maison", "jardin", "cuisine", "recette", "chocolat",
    "fromage", "vin", "champagne", "beauté", "parfum", "soins", "crème", "maquillage", "mode", "sac", "montre",
    "bijou", "collier", "bracelet", "robe", "chaussures", "livre", "roman", "album", "disque", "concert", "spectacle",
    "cinéma", "théâtre", "festival", "musée", "exposition", "place", "invitation", "abonnement", "carte", "cadeaux",
    "panier", "garni", "produits", "gamme", "nouveauté", "édition", "limitée", "exclusive", "spéciale", "grand",
    "petit", "nouveau", "nouvelle", "beau", "belle", "meilleur", "préféré", "favori", "gourmand", "gourmande",
    "naturel", "bio", "local", "artisanal", "fait", "main", "français", "française", "régional", "terroir", "saison",
    "printemps", "été", "automne", "hiver", "Noël", "Pâques", "rentrée", "vacances", "soldes", "anniversaire",
    "fête", "mères", "pères", "Saint-Valentin", "Halloween", "mer", "montagne", "campagne", "plage", "île", "lac",
    "forêt", "ville", "village", "hôtel", "gîte", "camping", "croisière", "vol", "train", "voiture", "vélo",
    "trottinette", "moto", "ordinateur", "portable", "tablette", "téléphone", "smartphone", "casque", "enceinte",
    "télévision", "écran", "appareil", "photo", "caméra", "console", "manette", "jouet", "peluche", "poupée",
    "puzzle", "jeux", "société", "lego", "robot", "cafetière", "machine", "café", "thé", "tasse", "bol", "assiette",
    "couteau", "poêle", "cocotte", "four", "mixeur", "blender", "aspirateur", "lave-linge", "réfrigérateur",
    "barbecue", "plancha", "salon", "canapé", "fauteuil", "lampe", "bougie", "coussin", "plaid", "linge", "drap",
    "serviette", "peignoir", "spa", "massage", "institut", "coiffure", "bien-être", "sport", "fitness", "yoga",
    "running", "randonnée", "tente", "sac à dos", "gourde", "ballon", "raquette", "maillot", "équipe", "match",
    "billets", "stade", "supporter", "animal", "chien", "chat", "croquettes", "aquarium", "plantes", "graines",
    "fleurs", "rosier", "potager", "outil", "perceuse", "bricolage", "peinture", "décoration", "meuble",
    "rangement", "bureau", "école", "cartable", "stylo", "cahier", "agenda", "calendrier", "affiche", "poster",
    "dessin", "coloriage", "atelier", "stage", "cours", "leçon", "formation", "découverte", "dégustation", "visite",
    "balade", "aventure", "escapade", "évasion", "détente", "plaisir", "saveurs", "goût", "arôme", "épices",
    "miel", "confiture", "biscuits", "gâteau", "tarte", "crêpe", "galette", "pain", "brioche", "croissant",
    "glace", "sorbet", "bonbons", "caramel", "vanille", "fraise", "framboise", "citron", "orange", "pomme",
    "poire", "cerise", "abricot", "pêche", "noisette", "amande", "pistache", "coco", "menthe", "lavande",
    "rose", "jasmin", "ambre", "musc", "bois", "cuir", "lin", "coton", "laine", "soie", "velours", "dentelle",
    "rouge", "bleu", "vert", "jaune", "noir", "blanc", "doré", "argenté", "rose poudré", "marine", "kaki",
    "participez", "jouez", "tentez", "remportez", "découvrez", "profitez", "inscrivez-vous", "répondez",
    "partagez", "commentez", "likez", "suivez", "abonnez-vous", "envoyez", "votez", "trouvez", "cochez",
    "indiquez", "complétez", "validez", "identifiez", "newsletter", "page", "compte", "publication", "story",
    "vidéo", "instagram", "facebook", "site", "application", "code", "ticket", "caisse", "magasin", "rayon",
    "enseigne", "marque", "partenaire", "organisateur", "règlement", "huissier", "dotation", "remise",
    "réduction", "promotion", "offre", "vente", "livraison", "colis", "commande", "client", "fidélité",
    "points", "carte", "semaine", "mois", "jour", "quotidien", "hebdomadaire", "mensuel", "annuel", "minute",
    "heure", "date", "limite", "clôture", "résultats", "annonce", "liste", "gagnants", "tirés", "désignés",
    "prévenus", "courrier", "mail", "adresse", "postal", "coordonnées", "majeur", "résidant", "France",
    "métropolitaine", "Belgique", "Suisse", "foyer", "personne", "unique", "premier", "deuxième", "troisième",
    "quatre", "cinq", "six", "sept", "huit", "neuf", "dix", "vingt", "cent", "mille", "double", "triple"};

// Pieces of the made-up words: an onset, a vowel, and a French ending.
const char* const kAttaques[] = {"b", "bl", "br", "c", "ch", "cl", "cr", "d", "dr", "f", "fl", "fr", "g", "gl",
                                 "gr", "j", "l", "m", "n", "p", "pl", "pr", "r", "s", "t", "tr", "v", "vr"};
const char* const kVoyelles[] = {"a", "e", "i", "o", "u", "é", "ou", "au", "ai", "eu", "an", "on", "in", "oi", "è"};
const char* const kFinales[] = {"ette", "ier", "eau", "ment", "tion", "oire", "elle", "ade", "ance", "ine", "age",
                                "eur", "ise", "on", "ot", "al", "ard", "ois", "ure", "erie", "ille", "ée", "as",
                                "if", "ique", "in", "et", "aine", "ole", "eron"};

// Made-up brand names: syllables and a brand-like ending.
const char* const kFinsMarques[] = {"a", "ia", "o", "ine", "ys", "ex", "is", "al", "elle", "on", "éa", "ane", "or",
                                    "ic", "ea", "y", "ette", "ium", "ane", "ie"};

// What a site is when it is not a bare brand, and where.
const char* const kDomaines[] = {"Voyages", "Cosmétiques", "Mode", "Déco", "Jouets", "Sport", "Bio", "Gourmand",
                                 "Jardin", "Maison", "Beauté", "Cuisine", "Vins", "Optique", "Literie", "Bijoux",
                                 "Chaussures", "Animaux", "High-Tech", "Électroménager", "Bricolage", "Santé",
                                 "Plein Air", "Loisirs", "Éditions", "Distribution", "Saveurs", "Nature"};
const char* const kLieux[] = {
    "Bretagne", "Normandie", "Provence", "Alsace", "Savoie", "Auvergne", "Vendée", "Dordogne", "Corse", "Lorraine",
    "Picardie", "Touraine", "Anjou", "Gascogne", "Berry", "Bourgogne", "Lyon", "Nantes", "Lille", "Rennes",
    "Bordeaux", "Toulouse", "Montpellier", "Grenoble", "Brest", "Quimper", "Vannes", "Lorient", "Angers", "Tours",
    "Dijon", "Reims", "Metz", "Nancy", "Rouen", "Caen", "Cherbourg", "Limoges", "Poitiers", "La Rochelle", "Niort",
    "Pau", "Bayonne", "Biarritz", "Perpignan", "Nîmes", "Avignon", "Arles", "Toulon", "Nice", "Annecy",
    "Chambéry", "Besançon", "Mulhouse", "Colmar", "Strasbourg", "Amiens", "Arras", "Dunkerque", "Calais",
    "Le Mans", "Laval", "Chartres", "Orléans", "Blois", "Bourges", "Clermont", "Vichy", "Saint-Malo", "Dinan"};
const char* const kNomsFamille[] = {
    "Martin", "Bernard", "Dubois", "Durand", "Lefebvre", "Moreau", "Laurent", "Simon", "Michel", "Leroy", "Roux",
    "David", "Bertrand", "Morel", "Fournier", "Girard", "Bonnet", "Dupont", "Lambert", "Fontaine", "Rousseau",
    "Vincent", "Muller", "Lefèvre", "Faure", "André", "Mercier", "Blanc", "Guérin", "Boyer", "Garnier", "Chevalier",
    "Legrand", "Gauthier", "Perrin", "Robin", "Clément", "Morin", "Nicolas", "Henry", "Roussel", "Mathieu"};
const char* const kPrenoms[] = {"Julie", "Léa", "Manon", "Camille", "Chloé", "Sarah", "Emma", "Lucie", "Claire",
                                "Anne", "Marie", "Sophie", "Hugo", "Lucas", "Louis", "Paul", "Jules", "Arthur",
                                "Thomas", "Pierre", "Nina", "Zoé", "Margaux", "Inès"};
const char* const kNomsCommuns[] = {"Nature", "Saveurs", "Délices", "Jardins", "Maisons", "Terroirs", "Trésors",
                                    "Secrets", "Couleurs", "Passions", "Idées", "Recettes", "Envies", "Merveilles",
                                    "Senteurs", "Bulles", "Plaisirs", "Bonheurs", "Astuces", "Histoires"};

// The random stream behind the texts and numbers. Copying one would fork the stream and repeat its
// draws, which is why the helpers take it by reference.
class Tirage {
 public:
  // The standard fixes the output of mt19937 for a given seed, so equal seeds give equal raw
  // draws.
  explicit Tirage(uint32_t graine) : m_r(graine) {}
  // A number in [0, n) by remainder; n must not be 0, hence the guards at the callers whose n
  // comes from the options.
  uint32_t operator()(uint32_t n) { return static_cast<uint32_t>(m_r() % n); }
  template <typename T, size_t N>
  const T& Parmi(const std::array<T, N>& t) {
    return t[(*this)(static_cast<uint32_t>(N))];
  }
  template <typename T, size_t N>
  const T& Parmi(const T (&t)[N]) {
    return t[(*this)(static_cast<uint32_t>(N))];
  }
  // A rank in [0, n), rank r about 1/(r+1) times as likely as the first: the frequencies of
  // words in a text, and of sites in a listing.
  uint32_t Rang(uint32_t n) {
    // u lies in [0, 1), so exp(u * log(n + 1)) lies between 1 and n + 1, and cutting it to an
    // integer less 1 gives 0 to n - 1. With n = 24 and u = 0.6, 25 to the power 0.6 is about 6.9,
    // so rank 5; rank 0 comes up with probability log 2 / log 25, about 0.22.
    const double u = std::uniform_real_distribution<double>(0.0, 1.0)(m_r);
    const auto r = static_cast<uint32_t>(std::exp(u * std::log(static_cast<double>(n) + 1.0))) - 1;
    // Rounding in exp can reach n + 1 when u is close to 1, which would give rank n, one past the
    // end.
    return std::min(r, n - 1);
  }
  bool Sur(uint32_t n) { return (*this)(n) == 0; }  // once in n

 private:
  std::mt19937 m_r;
};

// Capitalises the first letter of a cp1252 word: 0xE9 becomes 0xC9. 0xF7 is the division sign, not
// a letter, and stays. On UTF-8 this works only for an ASCII first letter, which holds for
// NomFabrique since its words open with an entry of kAttaques. An empty word comes back as it is.
std::string Majuscule(std::string mot) {
  if (!mot.empty() && mot[0] >= 'a' && mot[0] <= 'z') mot[0] = static_cast<char>(mot[0] - 32);
  // The cp1252 accented lower-case letters sit 32 above their capitals, like ASCII.
  else if (!mot.empty() && static_cast<unsigned char>(mot[0]) >= 0xE0 && static_cast<unsigned char>(mot[0]) != 0xF7)
    mot[0] = static_cast<char>(static_cast<unsigned char>(mot[0]) - 32);
  return mot;
}

// A made-up word of `syllabes` syllables and an ending from `finales` (UTF-8); an ending
// that starts with a vowel takes a consonant before it.
template <size_t N>
std::string Fabrique(Tirage& t, int syllabes, const char* const (&finales)[N]) {
  static const char* const liaisons[] = {"r", "l", "n", "s", "t", "v", "m", "ss", "ll", "d"};
  std::string m;
  for (int i = 0; i < syllabes; ++i) {
    m += t.Parmi(kAttaques);
    m += t.Parmi(kVoyelles);
  }
  const std::string fin = t.Parmi(finales);
  // 0xC3 is the first UTF-8 byte of "é", so "ée" counts as starting with a vowel. "b" + "an" with
  // "ette" may take "r" and give "banrette", while "ment" is added directly: "banment". No ending
  // may be empty, as its first byte is tested here.
  if (std::string_view("aeiouy\xC3").find(fin[0]) != std::string_view::npos) m += t.Parmi(liaisons);
  return m + fin;
}

// The words of the listing's texts (cp1252), common ones first.
class Vocabulaire {
 public:
  // Duplicates are tracked on the UTF-8 spelling, while the list keeps the cp1252 one. A word
  // listed twice, such as "carte", keeps its first and more frequent place. All common words are
  // kept even when taille is smaller than their number.
  Vocabulaire(uint32_t graine, size_t taille) {
    std::unordered_set<std::string> vus;
    for (const char* m : kMotsCourants)
      if (vus.insert(m).second) m_mots.push_back(C(m));
    // A separate stream, so the number of tries needed to fill the list does not shift the draws
    // of the base itself.
    Tirage t(graine ^ 0x5EEDu);
    // Ends only if enough distinct words can be made. One syllable alone allows 28 × 15 × (28 × 10
    // + 2) = 118,440 combinations, some spelled alike, far above the 8,000 asked for.
    while (m_mots.size() < taille) {
      std::string m = Fabrique(t, 1 + static_cast<int>(t(2)), kFinales);
      if (vus.insert(m).second) m_mots.push_back(C(m.c_str()));
    }
  }
  // The position in the list is the rank, so words near the front come up most. The reference
  // points into the vocabulary and lives no longer than it.
  const std::string& Mot(Tirage& t) const { return m_mots[t.Rang(static_cast<uint32_t>(m_mots.size()))]; }

 private:
  std::vector<std::string> m_mots;
};

constexpr size_t kTailleVocabulaire = 8000;

// "de" before a name, elided before a vowel.
std::string De(const std::string& nom) {
  // Expects UTF-8, where 0xC3 opens accented letters such as "É". "Alsace" gives "d'Alsace" and
  // "Bretagne" gives "de Bretagne"; an h counts as a consonant.
  const bool voyelle = std::string_view("AEIOUYaeiouy\xC3").find(nom[0]) != std::string_view::npos;
  return (voyelle ? "d'" : "de ") + nom;
}

// Makes one site name, still in UTF-8: the pieces come from the tables unconverted, and NomsSites
// converts the finished name. Names can repeat from call to call, so the caller removes
// duplicates.
std::string NomFabrique(Tirage& t) {
  // Drawn before the pattern is chosen, so it uses up draws even for the patterns that leave the
  // brand out.
  const std::string marque = Majuscule(Fabrique(t, 1 + static_cast<int>(t(2)), kFinsMarques));
  // Fourteen equal chances: three for the bare brand, one for each other pattern, the default
  // standing for 13.
  switch (t(14)) {
    case 0: case 1: case 2: return marque;
    case 3: return marque + " " + t.Parmi(kDomaines);
    case 4: return std::string("Maison ") + marque;
    case 5: return std::string(t.Parmi(kLieux)) + " Magazine";
    case 6: return "Le Journal " + De(t.Parmi(kLieux));
    case 7: return std::string("Radio ") + (t.Sur(2) ? marque : std::string(t.Parmi(kLieux)));
    case 8: return std::string(t.Parmi(kNomsCommuns)) + " & " + t.Parmi(kNomsCommuns);
    case 9: return marque + (t.Sur(2) ? ".fr" : " Shop");
    case 10: return std::string("Les ") + t.Parmi(kNomsCommuns) + " " + De(t.Parmi(kPrenoms));
    case 11: return std::string(t.Parmi(kDomaines)) + " " + t.Parmi(kNomsFamille);
    case 12: return std::string(t.Parmi(kNomsCommuns)) + " " + De(t.Parmi(kLieux));
    default: return marque + " " + t.Parmi(kLieux);
  }
}

// Reduces a cp1252 name to ASCII lower-case letters and digits for addresses and logins. Blanks,
// punctuation and accented letters are dropped, not replaced: "Télé Loisirs" gives "tlloisirs".
// Two names can therefore share a slug, and a name with nothing left gives "jeu".
std::string Slug(const std::string& site) {
  std::string s;
  for (char c : site) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) s += c;
    else if (c >= 'A' && c <= 'Z') s += static_cast<char>(c + 32);
  }
  return s.empty() ? "jeu" : s;
}

// Joins nb sentences drawn independently, so one may appear twice. The separator is added without
// conversion and must be plain ASCII; nb of 0 gives an empty text.
std::string Phrases(Tirage& t, const std::array<const char*, 16>& source, int nb, const char* sep) {
  std::string s;
  for (int i = 0; i < nb; ++i) {
    if (i) s += sep;
    s += C(t.Parmi(source));
  }
  return s;
}

// Words from the vocabulary are already cp1252, so C() goes around the literals and the table
// entries alone; converting a finished text again would damage its accents.
std::string Lot(Tirage& t, const Vocabulaire& v) {
  switch (t(4)) {
    case 0: return C("un coffret « ") + v.Mot(t) + " " + v.Mot(t) + C(" »");
    case 1: return "des produits " + v.Mot(t) + " et " + v.Mot(t);
    case 2: return C(t.Parmi(kLots)) + " " + v.Mot(t);
    default: return C(t.Parmi(kLots));
  }
}

// A question of the kind the listings quote, with the site's name in it now and then.
std::string Question(Tirage& t, const Vocabulaire& v, const std::string& site) {
  // The site name arrives in cp1252 like the words, so C() is applied just to the literals that
  // hold accents or guillemets.
  switch (t(5)) {
    case 0: return "Question : quel est le " + v.Mot(t) + " de la marque " + site + " ?";
    case 1: return "Citez trois " + v.Mot(t) + " de la gamme " + Majuscule(v.Mot(t));
    case 2: return C("Complétez le slogan : « ") + Majuscule(v.Mot(t)) + ", " + v.Mot(t) + " et " + v.Mot(t) +
                   C(" »");
    case 3: return "Dites-nous quel " + v.Mot(t) + " vous " + v.Mot(t) + C(" préférez chez ") + site;
    default: return "Quelle est la couleur du " + v.Mot(t) + " " + v.Mot(t) + " ?";
  }
}

}  // namespace

// Returns exactly nb distinct names in cp1252: the fixed ones first, then made-up ones.
std::vector<std::string> NomsSites(size_t nb) {
  std::vector<std::string> noms;
  std::unordered_set<std::string> vus;
  for (const char* s : kSites) {
    if (noms.size() >= nb) break;
    vus.insert(s);
    noms.push_back(C(s));
  }
  // The seed is a constant, not the one in the options, so bases of different seeds share their
  // site names, and a shorter list is the beginning of a longer one.
  Tirage t(0x517E5u);
  while (noms.size() < nb) {
    std::string n = NomFabrique(t);
    if (vus.insert(n).second) noms.push_back(C(n.c_str()));
  }
  return noms;
}

// The start date of the first contest. Without a set date, it is placed so that contests 600
// seconds apart end their run at the last UTC midnight: 100,000 contests begin 60,000,000 seconds,
// about 694 days, before it, and the last one starts ten minutes before it.
int64_t PremierDebut(const Options& o) {
  if (o.debut != kDebutRecent) return o.debut;
  const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
  const int64_t minuit = maintenant - maintenant % 86400;
  return minuit - static_cast<int64_t>(std::max(o.nbConcours, 1)) * 600;
}

CConcList GenererBase(const Options& o) {
  Tirage t(o.graine);
  const Vocabulaire vocabulaire(o.graine, kTailleVocabulaire);
  // The list must cover every range used as an index below: the sites of the contests, those of
  // the lots, the site records, and the 24 names of the t(24) draws. The default count of site
  // records is worked out again further down and has to stay the same formula.
  const std::vector<std::string> noms = NomsSites(static_cast<size_t>(std::max(
      {o.nbSitesConcours, o.nbSitesLots, o.nbSites >= 0 ? o.nbSites : std::min(o.nbConcours / 25, 4000), 24})));
  CConcList b;
  b.m_nomFichier = "Rivax.DB";
  b.m_infosSuppl = {"pointure", "taille", "num\xE9ro client"};

  static const std::array<const char*, 8> prenoms = {"Marie", "Jean", "Sophie", "Luc", "Camille", "Andr\xE9",
                                                     "Elodie", "Fran\xE7ois"};
  // Uses no draws: all values derive from id. Login 1 is "marie71", and first names come round
  // again at login 9, while the number after the name keeps the logins distinct.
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
    // The last login is the automated one; with a single login, that one is it.
    l.m_flags = id == o.nbLogins ? LOGIN_AUTOMATISE : LOGIN_ACTIF;
    l.m_infosSuppl = {{"pointure", std::to_string(36 + id)}, {"taille", "M"}};
    b.AddLogin(l);
  }

  const int64_t debutBase = PremierDebut(o);
  const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
  // Each site name once over the contests, spread over them; the other contests draw their
  // site by rank. The spread visits every contest once when the base's size is prime to it.
  const int64_t pas = o.nbConcours % 7919 != 0 ? 7919 : 1;
  for (int32_t i = 0; i < o.nbConcours; ++i) {
    CConcours c;
    c.m_source = t(4) == 0 ? 3 : 16;
    c.m_ident = o.premierIdent + i;
    std::string site;
    if (o.nbSitesConcours > 0) {
      // Computed in 64 bits, as the product passes the 32-bit range from about 271,000 contests
      // on. With 100,000 contests and 5,000 sites, contest 13 gets 102,947 mod 100,000 = 2,947 and
      // so names site 2,947; contest 1 gets 7,919, beyond the sites, and draws by rank. If there
      // are more sites than contests, the surplus sites go unnamed.
      const int64_t place = (static_cast<int64_t>(i) * pas) % o.nbConcours;
      site = noms[place < o.nbSitesConcours ? static_cast<size_t>(place)
                                            : t.Rang(static_cast<uint32_t>(o.nbSitesConcours))];
    } else {
      site = noms[t(24)];
    }
    const std::string slug = Slug(site);
    c.m_site = site;
    c.m_url = "https://www." + slug + ".fr/jeux-concours/" + std::to_string(100000 + t(900000)) +
              "?utm_source=newsletter&utm_medium=email";
    // Only the contests with source 16, three in four, get this second address, with their own
    // ident in it.
    if (c.m_source == 16) c.m_urlLead = "https://www.tirelune.example/lead/" + std::to_string(c.m_ident);
    if (t(2)) c.m_regl = "https://www." + slug + ".fr/reglement.pdf";
    c.m_type = static_cast<int32_t>(t(7));
    c.m_support = static_cast<int32_t>(t(7));
    // Start dates rise with the index, ten minutes apart; the end falls 3 to 62 days after the
    // start.
    c.m_debut = debutBase + static_cast<int64_t>(i) * 600;
    c.m_fin = c.m_debut + 86400 * static_cast<int64_t>(3 + t(60));
    c.m_lots = Lot(t, vocabulaire) + ", " + Lot(t, vocabulaire) + " et " + std::to_string(1 + t(50)) +
               " lots de consolation";
    c.m_principe = Phrases(t, kPrincipes, 1 + static_cast<int>(t(3)), ". ") + ". " + Question(t, vocabulaire, site);
    // One contest in five gets a lone dash; the others get one to four numbered answers on one
    // line, such as "1) Paris 2) bleu", with no blank after the last.
    if (t(5) == 0) {
      c.m_reponses = "-";
    } else {
      const int n = 1 + static_cast<int>(t(4));
      std::string r;
      for (int k = 1; k <= n; ++k) {
        r += std::to_string(k) + ") " + (t.Sur(2) ? C(t.Parmi(kReponses)) : vocabulaire.Mot(t)) + (k < n ? " " : "");
      }
      c.m_reponses = r;
    }
    // With one comment in six forced to "vu sur", the empty entries of kComms leave about 31 % of
    // the contests without a comment (5/6 × 3/8).
    c.m_comm = t.Sur(6) ? "vu sur " + vocabulaire.Mot(t) : C(t.Parmi(kComms));
    // The marks a player leaves: most ended contests were played or set aside, fewer of
    // those still open; a few contests are daily, have a tie-breaker, and so on.
    const bool termine = c.m_fin < maintenant;
    int32_t flags = 0;
    // A single draw settles both marks, so they exclude each other: 55 % and 20 % of the ended
    // contests, 25 % and 10 % of the open ones. A draw of 60 sets CONC_IGNORE on an ended contest
    // and nothing on an open one. It is made in both cases, so the clock changes the marks but not
    // the draws that follow.
    const uint32_t joue = t(100);
    if (joue < (termine ? 55u : 25u)) flags |= CONC_FAIT;
    else if (joue < (termine ? 75u : 35u)) flags |= CONC_IGNORE;
    if (t.Sur(12)) flags |= CONC_JOURNALIER;
    if (t.Sur(7)) flags |= CONC_QS;
    if (t.Sur(20)) flags |= CONC_PRIO;
    if (t.Sur(30)) flags |= CONC_SPECIAL;
    if (t.Sur(12)) flags |= CONC_DLP_APPROX;
    if (t.Sur(50)) flags |= CONC_AUTOMATISE;
    c.m_flags = flags;
    c.m_rating = static_cast<int32_t>(t(6));
    for (int32_t id = 1; id <= o.nbLogins; ++id) {
      // The repeated zeros are weights: half of the states drawn start as 0, and a quarter of
      // those are then replaced by a number below 20,000.
      static const int32_t etats[] = {-1, -2, -3, 0, 0, 0};
      // A third of the logins get no entry at all for the contest, which differs from an entry
      // holding 0.
      if (t(3) == 0) continue;
      int32_t etat = etats[t(6)];
      if (etat == 0 && t(4) == 0) etat = static_cast<int32_t>(t(20000));
      c.m_etatsLogins[id] = etat;
    }
    // Comes after the last state is written into m_etatsLogins and before the contest is moved
    // into the base; c is not to be read after that move.
    c.RecompterLoginsMarques();
    b.AddConcours(std::move(c), false);
  }
  b.m_dernierIdImport = o.nbConcours;

  // A negative count asks for the default, one lot for 40 contests (2,500 for 100,000); 0 gives
  // none.
  const int32_t nbLots = o.nbLots >= 0 ? o.nbLots : o.nbConcours / 40;
  for (int32_t id = 1; id <= nbLots; ++id) {
    CLot lot;
    lot.m_id = id;
    lot.m_date = debutBase + static_cast<int64_t>(t(400)) * 86400;
    lot.m_typeConc = 1 + static_cast<int32_t>(t(3));
    lot.m_categorie = b.GetCategorie(static_cast<int32_t>(t(18)));
    lot.m_site = o.nbSitesLots > 0 ? noms[t.Rang(static_cast<uint32_t>(o.nbSitesLots))] : noms[t(24)];
    lot.m_description = C(t.Parmi(kLots));
    // The max keeps the remainder from dividing by 0 when the base has no login; the lot then
    // carries login number 1 all the same.
    lot.m_idLogin = 1 + static_cast<int32_t>(t(static_cast<uint32_t>(std::max(o.nbLogins, 1))));
    lot.m_etat = static_cast<int32_t>(t(6));
    lot.m_valeur = std::to_string(5 + t(500));
    // A resale price is drawn for sold lots alone, so the state of a lot shifts the draws of the
    // next ones.
    if (lot.m_etat == LOT_VENDU) lot.m_revente = std::to_string(1 + t(300));
    b.AddLot(lot, false);
  }

  // Site records for the sites the contests name, first the most played.
  const int32_t nbSites = o.nbSites >= 0 ? o.nbSites : std::min(o.nbConcours / 25, 4000);
  // Takes the names from the front of the list, the ones that draws by rank favour; i stays within
  // noms because the same count entered its size.
  for (int32_t i = 0; i < nbSites; ++i) {
    CDonneesSite s(noms[static_cast<size_t>(i)]);
    s.m_bQS = t(4) == 0;
    s.m_bJournalier = t(5) == 0;
    s.m_bIgnorer = t(20) == 0;
    s.m_bVerifIP = t(10) == 0;
    s.m_navigateur = static_cast<int32_t>(t(5));
    if (t(3) == 0)
      s.m_notes = C("Compte créé avec ") + C(t.Parmi(kReponses)) + ", " + C(t.Parmi(kPrincipes));
    // The count of logins is tested first, both to avoid a remainder by 0 and because a base
    // without logins makes no draw here.
    if (o.nbLogins > 0 && t(6) == 0) s.m_loginsDesactives.push_back(1 + static_cast<int32_t>(t(static_cast<uint32_t>(o.nbLogins))));
    b.SetSite(s);
  }

  for (int32_t i = 0; i < o.nbNotes; ++i) {
    b.AddPenseBete(debutBase + static_cast<int64_t>(i) * 86400 * 2,
                   "Rappel : " + C(t.Parmi(kLots)) + ", " + C(t.Parmi(kPrincipes)));
  }
  // Five pages parted by "|#|", each a title and a body parted by "|%|"; the body is twelve
  // sentences on CRLF lines. No separator follows the last page.
  std::string bloc;
  for (int p = 0; p < 5; ++p) {
    if (p) bloc += "|#|";
    bloc += "Page " + std::to_string(p + 1) + "|%|" + Phrases(t, kPrincipes, 12, "\r\n");
  }
  b.SetBlocNotes(bloc);
  return b;
}

// Expects the folder without a final slash, which is added here. It leaves both the base and its
// Rivax.ini there, the pair a program run on that folder reads.
void EcrireDossierDonnees(const std::string& dossier, const Options& options) {
  CConcList base = GenererBase(options);
  base.m_nomFichier = "Rivax.DB";
  // Stops the process when the base cannot be written, so that no figure is taken on a missing or
  // partial file.
  if (!base.Write(dossier + "/", "", SVG_TOUT)) std::abort();
  CConfig c;
  // The path is one not meant to exist, so no real settings file feeds the generated one; the few
  // values the folder needs are then set by hand.
  c.ReadIni("/nonexistent/Rivax.ini");
  c.m_nbsvg = 20;
  c.m_firsttime = false;
  c.m_repSvg = dossier + "/";
  c.WriteIni(dossier + "/Rivax.ini");
}

}  // namespace benchgen

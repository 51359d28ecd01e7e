/*
 * Builds the contest window's menus as plain models from the state passed in, and works out what
 * the window reports when it closes. The menu functions change nothing: an entry carries a command
 * number, and the caller acts on the one chosen. For the login menu, ValeurMenuLogin turns that
 * number back into the text, and MenuLogin uses it too, so what is shown and what is returned stay
 * in step. EtatsRetour produces the free-row count that DemanderFait tests.
 */
#include "contestwindow/MenusConcours.h"

#include "contestwindow/IdsFenetreConcours.h"
#include "ui/MenuEditModel.h"

using namespace idconc;

namespace {

// The label names the action, not the state: an option that is on gets the word for turning it
// off.
std::string Activer(bool b) { return b ? "D\xE9sactiver" : "Activer"; }

}  // namespace

ModeleMenu MenuGeneral(const EtatMenusConcours& e) {
  ModeleMenu m;
  m.push_back(ElementMenu::Commande(kAfficherReponses, "Afficher les r\xE9ponses"));
  m.push_back(ElementMenu::Commande(kAfficherLots, "Afficher les lots"));
  m.push_back(ElementMenu::Separateur());
  m.push_back(ElementMenu::Commande(kBasculerJournalier, Activer(e.bJournalier) + " 'journalier'"));
  m.push_back(ElementMenu::Commande(kBasculerQS, Activer(e.bQS) + " 'question subsidiaire'"));
  m.push_back(ElementMenu::Commande(kBasculerPrio, Activer(e.bPrio) + " 'prioritaire'"));
  // The lock entry needs both the QS flag and the option; with either one off it is left out
  // altogether.
  if (e.bQS && e.bOptionLockQS) {
    m.push_back(ElementMenu::Commande(kVerrouQS, std::string(e.bVerrouQS ? "D\xE9verrouiller" : "Verrouiller") +
                                                     " les QS"));
  }
  m.push_back(ElementMenu::Separateur());
  // The last argument is false just when bQS is set and nModeQS is not 1: with bQS, modes 0 and 2
  // give false and mode 1 gives true; without bQS it is true in any mode.
  m.push_back(ElementMenu::Commande(kLibresJoue, "Marquer tous les libres -> a jou\xE9", !(e.bQS && e.nModeQS != 1)));
  m.push_back(ElementMenu::Commande(kLibresIgnore, std::string("Marquer tous les libres -> ignor\xE9") +
                                                       (e.bJournalier ? " (ajd)" : "")));
  if (e.bJournalier) m.push_back(ElementMenu::Commande(kLibresDesactive, "Marquer tous les libres -> d\xE9sactiv\xE9"));
  m.push_back(ElementMenu::Separateur());
  m.push_back(ElementMenu::Commande(kJoueLibres, "Marquer tous les a jou\xE9 -> libre"));
  m.push_back(ElementMenu::Commande(kIgnoresLibres, "Marquer tous les ignor\xE9s -> libre"));
  if (e.bJournalier) m.push_back(ElementMenu::Commande(kDesactivesLibres, "Marquer tous les d\xE9sactiv\xE9s -> libre"));
  if (e.bQS) {
    m.push_back(ElementMenu::Separateur());
    // The text announces the next step of a cycle: mode 0 offers method 1, mode 1 offers method 2,
    // and any other value offers to switch off.
    const char* texte = e.nModeQS == 0   ? "Activer la saisie semi-auto (m\xE9thode 1)"
                        : e.nModeQS == 1 ? "Activer la saisie semi-auto (m\xE9thode 2)"
                                         : "D\xE9sactiver la saisie semi-auto";
    m.push_back(ElementMenu::Commande(kModeQS, texte));
  }
  return m;
}

ModeleMenu MenuVerdict(bool bJournalier) {
  ModeleMenu m;
  ElementMenu fermer = ElementMenu::Commande(kFermer, "Fermer cette fen\xEAtre");
  fermer.parDefaut = true;
  m.push_back(fermer);
  if (bJournalier) m.push_back(ElementMenu::Commande(kFaitAujourdhui, "Consid\xE9rer comme 'fait' pour aujourd'hui"));
  // The literal is split because a hexadecimal escape takes every hex digit that follows, and the
  // "f" would otherwise become part of it.
  m.push_back(ElementMenu::Commande(kFait, "Consid\xE9rer comme 'fait' d\xE9" "finitivement"));
  m.push_back(ElementMenu::Commande(kIgnore, "Consid\xE9rer comme 'ignor\xE9' d\xE9" "finitivement"));
  return m;
}

ModeleMenu MenuAffichage() {
  return {ElementMenu::Commande(kMinuscules, "Afficher en minuscules"),
          ElementMenu::Commande(kMajuscules, "Afficher en MAJUSCULES"),
          ElementMenu::Commande(kCapitalise, "Afficher en Capitalis\xE9"), ElementMenu::Separateur(),
          ElementMenu::Commande(kCasseDefaut, "Revenir \xE0 l'affichage par d\xE9" "faut")};
}

ModeleMenu MenuNettoyage() {
  return {ElementMenu::Commande(kTransmettre, "Transmettre les modifications \xE0 la base "), ElementMenu::Separateur(),
          ElementMenu::Commande(kCookies, "Supprimer les cookies classiques"),
          ElementMenu::Commande(kFichiersTemp, "Supprimer les fichiers temporaires"),
          ElementMenu::Commande(kToutSupprimer, "Supprimer TOUT (cookies et fichiers)")};
}

std::string ValeurMenuLogin(const InfosLogin& l, int id) {
  switch (id) {
    case kLoginNom: return l[0];
    // This entry joins two fields, so from here on the field index runs one ahead of the command's
    // offset: kLoginAdresse is kLoginNom + 2 but reads l[3]. The record must have fields 0 to 10.
    case kLoginNomPrenom: return l[1] + " " + l[2];
    case kLoginAdresse: return l[3];
    case kLoginCP: return l[4];
    case kLoginVille: return l[5];
    case kLoginNaissance: return l[6];
    case kLoginEmail: return l[7];
    case kLoginFixe: return l[8];
    case kLoginPortable: return l[9];
    case kLoginBloc: return l[10];
    default: return {};
  }
}

ModeleMenu MenuLogin(const InfosLogin& l) {
  ModeleMenu m;
  // An empty name becomes a space so that the default entry does not get an empty label.
  ElementMenu premier = ElementMenu::Commande(kLoginNom, LibelleMenu(l[0].empty() ? " " : l[0]));
  premier.parDefaut = true;
  m.push_back(premier);
  // One table feeds both columns, captions first and values second, so their rows line up; a null
  // text marks a separator. A caption and its value share a command number, so choosing either
  // gives the same result.
  const std::pair<int, const char*> libelles[] = {
      {kLoginNomPrenom, "Nom pr\xE9nom :"}, {kLoginAdresse, "Adresse :"}, {kLoginCP, "Code postal :"},
      {kLoginVille, "Ville :"}, {0, nullptr}, {kLoginNaissance, "Date naissance :"},
      {kLoginEmail, "Adresse email :"}, {kLoginFixe, "T\xE9l. fixe :"}, {kLoginPortable, "T\xE9l. portable :"},
      {0, nullptr}, {kLoginBloc, "Adr. compl\xE8te :"}};
  m.push_back(ElementMenu::Separateur());
  for (const auto& [id, texte] : libelles) {
    m.push_back(texte ? ElementMenu::Commande(id, texte) : ElementMenu::Separateur());
  }
  // An empty entry heads the second column to keep it level with the name, whose command number it
  // repeats.
  ElementMenu colonne = ElementMenu::Commande(kLoginNom, "");
  colonne.nouvelleColonne = true;
  m.push_back(colonne);
  m.push_back(ElementMenu::Separateur());
  // The full address shows as "..." here, while ValeurMenuLogin still returns its whole text.
  for (const auto& [id, texte] : libelles) {
    if (!texte) m.push_back(ElementMenu::Separateur());
    else if (id == kLoginBloc) m.push_back(ElementMenu::Commande(id, "..."));
    else m.push_back(ElementMenu::Commande(id, LibelleMenu(ValeurMenuLogin(l, id))));
  }
  return m;
}

std::vector<std::pair<int32_t, int32_t>> EtatsRetour(const CModeleLogins& logins, int nbLogins, int& nbLibres) {
  std::vector<std::pair<int32_t, int32_t>> etats;
  if (nbLogins < 1) {
    // -1 tells "no logins at all" apart from 0, "no login left free", so DemanderFait does not ask
    // in the first case.
    nbLibres = -1;
    return etats;
  }
  nbLibres = 0;
  for (int r = 0; r < logins.NbLignes(); ++r) {
    const int32_t etat = logins.EtatRetour(r);
    // Free rows are counted and also returned: states -1, 2, -1 give nbLibres 2 and three pairs.
    if (etat == -1) ++nbLibres;
    etats.emplace_back(logins.Ligne(r).id, etat);
  }
  return etats;
}

bool DemanderFait(int nbLibres, bool bNePasOuvrir, bool bJournalier) {
  // Asks only when logins exist and none is free, and neither flag is set; a single free row is
  // enough to prevent the question.
  return nbLibres == 0 && !bNePasOuvrir && !bJournalier;
}

#pragma once
// The contest window's context menus as models, and the texts of its return to the main
// window. The window pops the menus up and sends the texts; the rules are here.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "contestwindow/ModeleLogins.h"
#include "ui/ModeleMenu.h"

struct EtatMenusConcours {
  bool bQS = false;
  bool bJournalier = false;
  bool bPrio = false;
  bool bVerrouQS = false;
  bool bOptionLockQS = false;  // the lockQS option
  int nModeQS = 0;
};

ModeleMenu MenuGeneral(const EtatMenusConcours& etat);
ModeleMenu MenuVerdict(bool bJournalier);
ModeleMenu MenuAffichage();
ModeleMenu MenuNettoyage();
// The login menu: labels in the first column, the login's values in the second.
ModeleMenu MenuLogin(const InfosLogin& login);
// The text a login-menu command copies, empty for another id.
std::string ValeurMenuLogin(const InfosLogin& login, int id);

// The flags letters of a return: "Q" ("q" when the site is to get the tie-breaker
// option), "J", "P".
std::string LettresRetour(bool bQS, bool bQSSite, bool bJournalier, bool bPrio);

struct MessageRetour {
  int commande = 0;  // the main window's command number
  std::string texte;
  bool operator==(const MessageRetour&) const = default;
};

// The states of every row ("%08ld|%012ld" texts of command 3), in list order, and the
// number of free rows; -1 and no state when the window announced no login.
std::pair<std::vector<MessageRetour>, int> EtatsRetour(const CModeleLogins& logins, int nbLogins);

// A whole return: begin, the states, the site notes when the user edited them (unedited
// notes are never sent, so a window cannot write stale notes over newer ones), then the
// closing command with the flags letters.
std::vector<MessageRetour> SequenceRetour(const std::vector<MessageRetour>& etats, const std::string* notesEditees,
                                          int commandeFin, const std::string& lettres);

// The "Fermer" question is asked when no row is free, the launch opened the page and the
// contest is not daily.
bool DemanderFait(int nbLibres, bool bNePasOuvrir, bool bJournalier);

#pragma once
// The contest window's context menus as models, and the texts of its return to the main
// window. The window pops the menus up and sends the return; the rules are here.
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

// The state of every row for a return (login id, state), in list order; `nbLibres` gets
// the number of free rows, or -1 when the window announced no login (no state then: a
// window that showed no identities never wipes the stored ones).
std::vector<std::pair<int32_t, int32_t>> EtatsRetour(const CModeleLogins& logins, int nbLogins, int& nbLibres);

// The "Fermer" question is asked when no row is free, the launch opened the page and the
// contest is not daily.
bool DemanderFait(int nbLibres, bool bNePasOuvrir, bool bJournalier);

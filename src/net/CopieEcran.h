#pragma once
// What the screen copy decides without a window: the check of the dialog's choices, the
// save through the bitmap record, the mail route and the text of the result box.
#include <string>

#include "platform/ImageEcran.h"

namespace copieecran {

struct Choix {
  bool sauver = false;
  std::string fichier;  // kept as typed: the case names another file on Linux
  bool envoyer = false;
  std::string destinataire;
  std::string expediteur;
  std::string objet;
};

// The message that keeps the dialog open (cp1252), or empty when the choices are complete.
// The addresses are lower-cased in place.
std::string Valider(Choix& choix);

// The mail server of the screen copy; RIVAX_SMTP_COPIE replaces the built-in one.
std::string ServeurCopie();

// Builds the BMP (compression allowed) and writes it.
bool Enregistrer(const ImageEcran& image, const std::string& chemin);

// Mails the picture at `chemin` as the one attachment.
bool Envoyer(const std::string& serveur, const Choix& choix, const std::string& chemin);

// Text of the result box; a failed save names the file.
std::string Resultat(bool enregistre, bool temporaire, const std::string& chemin, bool envoye,
                     const std::string& destinataire);

}  // namespace copieecran

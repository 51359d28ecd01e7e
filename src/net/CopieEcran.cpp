/*
 * Checks the choices for a screen copy, writes the picture as a BMP, mails that file and words the
 * outcome. Valider normalises the addresses in place, so it has to run before Envoyer, which uses
 * them as they stand. Envoyer is given a path and no picture, so Enregistrer must have written the
 * file first.
 */
#include "net/CopieEcran.h"

#include <cstdlib>

#include "net/DibData.h"
#include "net/SxSMTPWrapper.h"

namespace copieecran {

namespace {

// Changes only the ASCII letters, whatever the locale; accented cp1252 bytes stay as they are.
std::string Minuscules(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool AdresseValide(const std::string& a) {
  return !a.empty() && a.find('@') != std::string::npos && a.find('.') != std::string::npos &&
         a.find(';') == std::string::npos;
}

}  // namespace

std::string Valider(Choix& choix) {
  if (!choix.sauver && !choix.envoyer) return "Vous devez cocher au minimum une des deux options !";
  choix.destinataire = Minuscules(choix.destinataire);
  choix.expediteur = Minuscules(choix.expediteur);
  if (choix.envoyer && (!AdresseValide(choix.destinataire) || !AdresseValide(choix.expediteur)))
    return "Vous devez saisir des adresses email valides pour le destinataire et l'\xE9metteur !";
  if (choix.envoyer && choix.objet.empty()) return "Vous devez saisir un titre pour le mail !";
  // The lower-cased copy serves the search alone, so "Copie.BMP" passes and keeps its case. The
  // message is split after \xE9 because a hex escape would also take the "c" of "ciser" as a
  // digit.
  if (choix.sauver && Minuscules(choix.fichier).find(".bmp") == std::string::npos)
    return "Vous devez pr\xE9" "ciser le nom du fichier BMP \xE0 cr\xE9" "er !";
  return {};
}

std::string ServeurCopie() {
  // A variable that is set but empty counts as not set.
  if (const char* e = std::getenv("RIVAX_SMTP_COPIE"); e && *e) return e;
  return "smtp.rivax.fr";
}

bool Enregistrer(const ImageEcran& image, const std::string& chemin) {
  CDibData dib;
  return dib.CreateFromImage(image, true) && dib.SaveDIB(chemin);
}

bool Envoyer(const std::string& serveur, const Choix& choix, const std::string& chemin) {
  CSxSMTPWrapper client(serveur);
  client.SetRecipients({choix.destinataire});
  client.SetSender(choix.expediteur);
  CPieceJointe piece;
  piece.m_chemin = chemin;
  client.AddAttachment(piece);
  return client.Send(choix.objet, "envoi d'une copie d'\xE9" "cran par Rivax");
}

// A temporary file that was saved gets no line, and neither does a mail that was not sent, so the
// text can be empty.
std::string Resultat(bool enregistre, bool temporaire, const std::string& chemin, bool envoye,
                     const std::string& destinataire) {
  std::string texte;
  if (enregistre && !temporaire) texte += "le fichier " + chemin + " a \xE9t\xE9 correctement cr\xE9\xE9\r\n";
  if (!enregistre && !temporaire) texte += "le fichier " + chemin + " n'a pas pu \xEAtre cr\xE9\xE9\r\n";
  if (!enregistre && temporaire) texte += "la copie d'\xE9" "cran n'a pas pu \xEAtre enregistr\xE9" "e\r\n";
  if (envoye) texte += "la copie d'\xE9" "cran a \xE9t\xE9 envoy\xE9" "e \xE0 " + destinataire + "\r\n";
  return texte;
}

}  // namespace copieecran

/*
 * Gives the main window's controls their tips in two steps: kBullesFenetre pairs a control with a
 * string id, and TexteBulle turns that id into cp1252 text. The split lets two controls share one
 * text, as IDC_NOTES_SITE and IDC_NOTES_SITE2 do.
 */
#include "mainwindow/BullesFenetre.h"

#include <cstring>

#include "app/Vocabulaire.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxIds.h"

// A hex escape swallows the hex digits that follow it, so a text where an accent comes before a
// letter from a to f must be cut into two literals there. Here a space or another letter ends each
// escape.
std::string TexteBulle(int idChaine) {
  switch (idChaine) {
    case IDS_BULLE_SVG: return "sauvegarde";
    case IDS_BULLE_APROPOS: return "\xE0 propos de Rivax";
    case IDS_BULLE_OPTIONS: return "options";
    case IDS_BULLE_LOTS: return "gestions des lots";
    case IDS_BULLE_OUTILS: return "outils";
    case IDS_BULLE_QUICKBAR: return "quickbar";
    case IDS_BULLE_INFOS_SITE: return "informations Rivax sur le site";
    case IDS_BULLE_IMPORTER: {
      // Room made first: GCC 12 warned, wrongly, of a copy beyond the string's own small buffer.
      const char* const debut = "importe les concours du site ";
      // The site's name comes from the vocabulary, so this tip follows it if the name changes.
      const char* const site = SourceSiteName(kSourceTirelune);
      std::string texte;
      texte.reserve(std::strlen(debut) + std::strlen(site));
      texte.append(debut).append(site);
      return texte;
    }
    case IDS_BULLE_RECHERCHER: return "recherche de concours";
    case IDS_BULLE_FILTRE: return "filtre d'affichage des concours";
    case IDS_BULLE_FERMER: return "fermeture de Rivax";
    case IDS_BULLE_NOTES_SITE: return "notes personnelles sur le site";
    case IDS_BULLE_LANCER: return "lancement du concours";
    case IDS_BULLE_CHANGER_BASE: return "permet de passer de la base principale \xE0 la secondaire et vice-versa";
    case IDS_BULLE_HOP: return "lancer la recherche des concours\ncontenant le texte saisi \xE0 gauche";
    case IDS_BULLE_COMMENTAIRES_SITE: return "commentaires du site";
    case IDS_BULLE_ICONE_IP:
      return "vert : pas de v\xE9rification d'IP\norange : v\xE9rification possible\nrouge : v\xE9rification d'IP "
             "syst\xE9matique";
    // An unknown id gives an empty text rather than an error.
    default: return {};
  }
}

// The size is part of the type declared in the header: a new row needs 18 raised in both places,
// and a count too high would leave rows of zeros at the end.
const std::array<BulleControle, 18> kBullesFenetre = {{
    {IDC_SVG, IDS_BULLE_SVG},
    {IDC_APROPOS, IDS_BULLE_APROPOS},
    {IDC_CHANGER_BASE, IDS_BULLE_CHANGER_BASE},
    {IDC_OPTIONS, IDS_BULLE_OPTIONS},
    {IDC_LOTS, IDS_BULLE_LOTS},
    {IDC_OUTILS, IDS_BULLE_OUTILS},
    {IDC_QUICKBAR, IDS_BULLE_QUICKBAR},
    {IDC_INFOS_SITE, IDS_BULLE_INFOS_SITE},
    {IDC_NOTES_SITE, IDS_BULLE_NOTES_SITE},
    {IDC_NOTES_SITE2, IDS_BULLE_NOTES_SITE},
    {IDC_LANCER, IDS_BULLE_LANCER},
    {IDC_COMMENTAIRES_SITE, IDS_BULLE_COMMENTAIRES_SITE},
    {IDC_IMPORTER, IDS_BULLE_IMPORTER},
    {IDC_RECHERCHER, IDS_BULLE_RECHERCHER},
    {IDC_HOP, IDS_BULLE_HOP},
    {IDC_FILTRE, IDS_BULLE_FILTRE},
    {IDC_FERMER, IDS_BULLE_FERMER},
    {IDC_ICONE_IP, IDS_BULLE_ICONE_IP},
}};

/*
 * Turns the text of a notes file into notes for the sites of a base. PreparerTexteNotesPerso first
 * settles line ends and encoding; ImporterNotesPerso then goes from one block marker to the next
 * and fills the sites whose notes are empty. The marker is matched as cp1252 bytes, so the
 * preparation has to run first.
 */
#include "mainwindow/NotesPerso.h"

#include <ctime>

#include "app/TextUtils.h"
#include "database/ConcList.h"
#include "platform/Cp1252.h"
#include "platform/Jours.h"

namespace {

constexpr std::string_view kDebutBloc = "\xA4 ";
constexpr std::string_view kSeparateur = "----";

// Checks that each lead byte is followed by its number of continuation bytes: 0xE9 needs two, so a
// cp1252 "é" before a plain letter fails. nonAscii is only meaningful when the result is true.
bool Utf8Valide(std::string_view s, bool& nonAscii) {
  nonAscii = false;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    nonAscii = true;
    size_t n = 0;
    if (c >= 0xC2 && c <= 0xDF) n = 1;
    else if (c >= 0xE0 && c <= 0xEF) n = 2;
    else if (c >= 0xF0 && c <= 0xF4) n = 3;
    else return false;
    if (i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

std::string Rogner(std::string_view s) {
  size_t debut = 0, fin = s.size();
  while (debut < fin && s[debut] == ' ') ++debut;
  while (fin > debut && s[fin - 1] == ' ') --fin;
  return std::string(s.substr(debut, fin - debut));
}

}  // namespace

std::string PreparerTexteNotesPerso(std::string_view octets) {
  std::string texte;
  texte.reserve(octets.size());
  for (size_t i = 0; i < octets.size(); ++i) {
    // Only a CR directly before an LF is dropped; a lone CR stays.
    if (octets[i] == '\r' && i + 1 < octets.size() && octets[i + 1] == '\n') continue;
    texte += octets[i];
  }
  bool nonAscii = false;
  // Bytes that are not valid UTF-8 are taken to be cp1252 already; plain ASCII reads the same in
  // both.
  if (Utf8Valide(texte, nonAscii) && nonAscii) return rivax::Utf8ToCp1252(texte);
  return texte;
}

ResultatNotesPerso ImporterNotesPerso(CConcList& base, std::string_view texte) {
  ResultatNotesPerso r;
  size_t pos = texte.find(kDebutBloc);
  while (pos != std::string_view::npos) {
    const size_t debutNom = pos + kDebutBloc.size();
    const size_t tirets = texte.find(kSeparateur, debutNom);
    if (tirets == std::string_view::npos) break;
    std::string nom(texte.substr(debutNom, tirets - debutNom));
    for (char& c : nom)
      if (c == '\n' || c == '\r') c = ' ';
    nom = Rogner(CompacterBlancs(nom));
    const size_t suivant = texte.find(kDebutBloc, tirets + kSeparateur.size());
    // The notes start after the dashes and their line end, and stop before the line end
    // ahead of the next block; a block cut short gives empty notes.
    const size_t debutNotes = tirets + kSeparateur.size() + 1;
    // In "¤ A\n----\nhi\n\n¤ B" the dashes are at 4 and the next marker at 13, so the notes run
    // from 9 up to 11: "hi".
    const size_t finNotes =
        suivant == std::string_view::npos ? texte.size() : (suivant >= 2 ? suivant - 2 : 0);
    const std::string_view notes =
        debutNotes < finNotes ? texte.substr(debutNotes, finNotes - debutNotes) : std::string_view();
    ++r.trouvees;
    CDonneesSite site = base.GetSite(nom);
    if (site.m_nom.empty()) site.m_nom = nom;
    if (site.m_notes.empty()) {
      std::string n = Rogner(notes);
      // Undoes the folding done by the preparation; a CR LF still present here would gain a second
      // CR.
      ReplaceAll(n, "\n", "\r\n");
      site.m_notes = n;
      // A name without any letter or digit has no key: nothing is stored.
      if (!CConcList::CleSite(nom).empty()) {
        base.SetSite(site);
        ++r.conservees;
      }
    }
    pos = suivant;
  }
  return r;
}

std::string NomFichierNotesPerso(int64_t maintenant) {
  return "Rivax impression notes perso " + rivax::JourLocal(maintenant).TexteJourMoisAnnee("-") + ".txt";
}

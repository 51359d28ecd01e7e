#pragma once
// The cookie cleaner as the program runs it: its lists in the settings mirror, the browsers
// of the user's home folder, its questions over a parent window; and the cleaning commands
// of the main window and of the contest windows, which run the built-in cleaner or the
// outside program the options name.
#include <string>

#include "contestwindow/DemandesNettoyage.h"
#include "contestwindow/NettoyeurCookies.h"

namespace rivax {
class IProcessLauncher;
class KeyStore;
}  // namespace rivax

class CAnticookies {
 public:
  // The program's own: the settings mirror, $HOME, the login name.
  explicit CAnticookies(wxWindow* parent);
  // Tests: another list store and home folder.
  CAnticookies(wxWindow* parent, rivax::KeyStore& listes, std::string home, std::string utilisateur);

  CNettoyeurCookies& Nettoyeur() { return m_nettoyeur; }

  // True when the options choose the built-in cleaner (or name no outside program).
  static bool Integre();
  // "The cleaner": the built-in erasing pass, or the outside program started without argument.
  void Lancer(rivax::IProcessLauncher& lanceur);
  // Classic cookies: the built-in analysis, then erasing when it found some; or the outside
  // program. With `message`, an analysis that finds nothing to delete says so.
  void CookiesClassiques(rivax::IProcessLauncher& lanceur, bool message = true);
  // Temporary files: the analysis asks first when `demander`; erased on Yes.
  void FichiersTemporaires(bool demander);
  // Flash cookies: every site folder of the Flash folder; the number removed. With
  // `message`, a box says whether there was nothing, some left, or all gone.
  int CookiesFlash(bool message = false);
  // The checks before a contest page opens: classic then Flash cookies of the address (as
  // the options ask), erased first when they say so; a question when some remain. False
  // when the user answered No.
  bool VerifierAvantOuverture(const std::string& url);
  // Everything at once, without questions: Flash cookies, classic cookies, temporary files.
  void ToutSupprimer(rivax::IProcessLauncher& lanceur);

 private:
  wxWindow* m_parent;
  CDemandesNettoyage m_demandes;
  CNettoyeurCookies m_nettoyeur;
};

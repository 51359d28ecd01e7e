#pragma once
// The in-process directory of the windows that talk by text commands (the main
// window, the contest windows, the quickbar). It stands in for window handles and
// for WM_COPYDATA: a message is delivered by a direct, synchronous call on the GUI
// thread, never across processes. Texts are built and read with CopyDataMessage
// (app/MessagesFenetres.h).
//
// How a contest window takes part:
//   - it registers itself when it is created, before the launch sends anything:
//       m_handle = CRepertoireFenetres::Instance().Enregistrer(
//           this, [this] { return FromWx(GetTitle()); }, this);
//     (`this` is both its IRecepteurMessages and its wxTopLevelWindow), and calls
//     CRepertoireFenetres::Instance().Retirer(m_handle) when it is destroyed;
//   - the launch then sends it the ContestWindowCommand sequence through
//     Envoyer(m_handle, text), each text reaching RecevoirMessage at once;
//   - to send to the main window it uses the title received with CWC_AFFICHER:
//       CRepertoireFenetres::Instance().EnvoyerParTitre(m_strTitrePrincipal,
//           CopyDataMessage::VersPrincipale(cmd, m_cle, text));
//     and a whole return in one go, so that nothing can come between its messages:
//       CRepertoireFenetres::Instance().EnvoyerParTitre(m_strTitrePrincipal,
//           CopyDataMessage::MessagesRetour(retour));
//
// The main window registers with principale = true; FenetrePrincipale() finds it.
// The contest window's code makes the windows through the factory below, which the
// launch calls; it never looks for a new window by its title.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class wxTopLevelWindow;
class wxWindow;

class IRecepteurMessages {
 public:
  virtual ~IRecepteurMessages() = default;
  virtual void RecevoirMessage(const std::string& texte) = 0;
};

class CRepertoireFenetres {
 public:
  using Titre = std::function<std::string()>;  // the window's current title, cp1252

  static CRepertoireFenetres& Instance();

  // Registers a receiver; returns its handle (never 0). `fenetre` may be null (tests).
  int Enregistrer(IRecepteurMessages* recepteur, Titre titre, wxTopLevelWindow* fenetre = nullptr,
                  bool principale = false);
  void Retirer(int handle);
  bool Existe(int handle) const;

  std::optional<int> FenetrePrincipale() const;
  // Windows whose title begins with the first 15 characters of `titre` (the whole
  // title when shorter), letters compared without regard to case; in registration order.
  std::vector<int> ParPrefixeTitre(std::string_view titre) const;
  std::string TitreDe(int handle) const;
  wxTopLevelWindow* FenetreDe(int handle) const;

  // Delivers one text; false when the handle is unknown or the caller is not on the
  // GUI thread.
  bool Envoyer(int handle, const std::string& texte);
  // Delivers texts one after the other to the same window; stops when the window
  // goes away in between. Returns the number delivered.
  size_t Envoyer(int handle, const std::vector<std::string>& textes);
  // To every window found by ParPrefixeTitre; returns how many windows got the text(s).
  size_t EnvoyerParTitre(std::string_view titre, const std::string& texte);
  size_t EnvoyerParTitre(std::string_view titre, const std::vector<std::string>& textes);

  // Tests start each case from an empty directory.
  void ToutRetirer();

 private:
  struct Entree {
    IRecepteurMessages* recepteur = nullptr;
    Titre titre;
    wxTopLevelWindow* fenetre = nullptr;
    bool principale = false;
  };
  std::map<int, Entree> m_entrees;
  int m_prochain = 1;
};

// Makes one contest window, hidden, already registered in the directory, and returns
// its handle; 0 when none could be made. `principale` is the main window (may be null).
// Set once at start-up by the contest window's code; empty until then.
using FabriqueFenetreConcours = std::function<int(wxWindow* principale)>;
void DefinirFabriqueFenetreConcours(FabriqueFenetreConcours fabrique);
const FabriqueFenetreConcours& FabriqueFenetreConcoursActuelle();

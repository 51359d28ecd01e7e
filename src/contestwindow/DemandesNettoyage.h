#pragma once
// The cleaner's questions answered by the program's own windows over a parent: the wait
// window, message boxes with the application's caption, and the cookie manager.
#include "contestwindow/NettoyeurCookies.h"

class wxWindow;

class CDemandesNettoyage : public IDemandesNettoyage {
 public:
  explicit CDemandesNettoyage(wxWindow* parent) : m_parent(parent) {}

  void AfficherAttente(const std::string& texte) override;
  void TexteAttente(const std::string& texte) override;
  void FermerAttente() override;
  bool Question(const std::string& texte, bool ouiNon) override;
  void Avertir(const std::string& texte) override;
  bool Gestionnaire(std::vector<std::string>& conserver, std::vector<std::string>& supprimer,
                    std::vector<std::string>& inconnus, bool gerer) override;

 private:
  wxWindow* m_parent;
};

#pragma once
// How reading a base asks for its password and reports a wrong one, without the
// database needing a display. The windows layer installs a prompt built on its
// dialog at start-up; tests install a scripted one.
//
// The base password is a lock of this program on opening a base, not an encryption
// of the file.
#include <string>

class IPasswordPrompt {
 public:
  virtual ~IPasswordPrompt() = default;
  // The answer typed by the user; "" when the question was closed without an answer.
  virtual std::string DemanderPassword() = 0;
  // Tells the user the answer did not match ("Mot de passe incorrect !").
  virtual void SignalerPasswordIncorrect() = 0;
};

// The prompt CConcList::Read uses when it has to ask; none at first, which makes
// every answer empty.
IPasswordPrompt* GetPasswordPrompt();
void SetPasswordPrompt(IPasswordPrompt* prompt);

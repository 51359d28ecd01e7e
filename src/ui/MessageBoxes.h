#pragma once
// The program's short message boxes and questions, with the program's caption, and the
// hook through which tests answer them (and CMessageDlg) without showing anything.
#include <string>
#include <vector>

#include <wx/defs.h>

class wxWindow;

// Shows `strTexte` (cp1252) in a modal box with the caption AppTexts().m_titre2.
// `style` as wxMessageBox: wxOK, wxYES_NO, wxCANCEL and an icon (wxICON_INFORMATION,
// wxICON_EXCLAMATION, wxICON_QUESTION, wxICON_ERROR). Returns wxOK, wxYES, wxNO or wxCANCEL.
int MessageRivax(const std::string& strTexte, long style = wxOK | wxICON_INFORMATION,
                 wxWindow* parent = nullptr, const std::string& strTitre = {});

// True when the user answers Yes to a Yes/No question; `nonParDefaut` makes No the default.
bool QuestionRivax(const std::string& strTexte, wxWindow* parent = nullptr, bool nonParDefaut = false);

namespace msgtest {

// What a box answers when a test gave the answer beforehand.
enum class Reponse { Ok, Annuler, Oui, Non, Action };

// Tests only: the next boxes (first given, first used) return these answers at once,
// without showing; each box so answered is recorded. Boxes show normally once the
// queue is empty.
void ProchaineReponse(Reponse r);
// Texts (cp1252) of the boxes answered by the hook so far, oldest first.
const std::vector<std::string>& MessagesVus();
// Empties the queue and the record.
void Oublier();

// For the boxes themselves: takes the next answer, recording `texte`. False when none waits.
bool PrendreReponse(const std::string& texte, Reponse* r);

}  // namespace msgtest

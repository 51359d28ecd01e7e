#pragma once
// Dialogs modal to their owner only. wxDialog::ShowModal disables every top-level window
// and takes a toolkit grab, so the floating windows (contest windows, quickbar, quick
// form, chronometer, smileys) would stop answering while the main window asks something.
// A dialog built on CDialogueModal disables only the top-level window that owns it, runs
// a nested loop until it ends, then enables and raises its owner again, the focus back on
// the owner's control that had it; every other window keeps taking clicks and keys. The
// dialog's code still calls ShowModal, EndModal and IsModal, and the toolkit's default and
// Escape buttons end it as usual.
//
// A dialog without owner runs as wxDialog::ShowModal does. A dialog opened from a dialog
// disables that dialog only (the one below it stays disabled by its own run). When the
// owner is destroyed during the run, the dialog leaves it first and ends with wxID_CANCEL.
#include <memory>
#include <optional>

#include <wx/dialog.h>

namespace rivax {

// The run of one dialog over its owner; each dialog object holds one.
class CModaliteProprietaire {
 public:
  CModaliteProprietaire() = default;
  CModaliteProprietaire(const CModaliteProprietaire&) = delete;
  CModaliteProprietaire& operator=(const CModaliteProprietaire&) = delete;
  // A dialog destroyed during its run ends the run with wxID_CANCEL.
  ~CModaliteProprietaire();

  // Shows `dlg` and runs it over its owner; its return code once it ended. Nothing
  // (and nothing shown) when it has no owner to run over.
  std::optional<int> Executer(wxDialog& dlg);
  bool EnCours() const;
  // Ends the run with `code`: the dialog hides and Executer returns `code`.
  void Terminer(wxDialog& dlg, int code);

  struct Etat;

 private:
  std::shared_ptr<Etat> m_etat;
};

// Counts the modal runs under way from now on, the toolkit's own boxes (messages, files)
// included, and has a held window grey at once. Called once at start-up, before the first
// window.
void SuivreDialoguesModaux();
// A modal run is under way. A box that a timer wants to show waits while one is: opened
// under a toolkit box's grab it would take no click, and the box below could not end
// until it did.
bool DialogueModalEnCours();
// A dialog run over its owner shows in its final look at once: its controls do not fade
// from their unfocused look as the focus comes. True while that holds for `w` (for the
// tests): until the user first moves the pointer, clicks or types.
bool DialogueApparaitSansFondu(const wxWindow* w);

}  // namespace rivax

// Any dialog class made modal to its owner only: TDialogueModal<wxTextEntryDialog> for a
// stock dialog, CDialogueModal for the program's own.
template <class Base>
class TDialogueModal : public Base {
 public:
  using Base::Base;

  int ShowModal() override {
    if (const std::optional<int> code = m_modalite.Executer(*this)) return *code;
    return Base::ShowModal();
  }
  void EndModal(int code) override {
    if (m_modalite.EnCours()) m_modalite.Terminer(*this, code);
    else Base::EndModal(code);
  }
  bool IsModal() const override { return m_modalite.EnCours() || Base::IsModal(); }

 private:
  rivax::CModaliteProprietaire m_modalite;
};

using CDialogueModal = TDialogueModal<wxDialog>;

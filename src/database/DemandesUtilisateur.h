#pragma once
// What the base operations (backups, restore, merge, archive, daily reset, periodic
// templates, daily alert, FTP transfer) ask of the user and of the main window.
//
// The main window implements it over its message boxes, dialogs and contest list; tests
// implement it with scripted answers, so the operations run without a display. Texts are
// cp1252. The list services have empty defaults: an operation run without a list (at
// start-up, in a test) simply has nothing to refresh.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CConcList;
class CConcours;

enum class IconeMessage { Information, Attention, Exclamation, Question };

// Answer of a Yes/No/Cancel question.
enum class ReponseTroisVoies { Oui, Non, Annuler };

// How the program's message dialog (link and action button) ended.
enum class FinMessageDlg { Annule, Ok, Action };

class CDemandesUtilisateur {
 public:
  virtual ~CDemandesUtilisateur() = default;

  // ---- questions and messages -------------------------------------------------------------
  // A message box with one OK button and the given caption.
  virtual void Message(const std::string& titre, const std::string& texte, IconeMessage icone) = 0;
  // A Yes/No question; true for Yes.
  virtual bool Question(const std::string& titre, const std::string& texte, bool nonParDefaut) = 0;
  // A Yes/No/Cancel question with the question icon and No as the default button. A
  // stand-in that does not ask answers Cancel, which changes nothing.
  virtual ReponseTroisVoies QuestionOuiNonAnnuler(const std::string& /*titre*/, const std::string& /*texte*/) {
    return ReponseTroisVoies::Annuler;
  }
  // The program's message dialog: `type` 1 information, 2 warning, 3 question, 4 error;
  // empty link or action texts leave those parts out.
  virtual FinMessageDlg MessageDlg(const std::string& texte, const std::string& lien, const std::string& adresse,
                                   const std::string& action, int type) = 0;

  // ---- wait window ----------------------------------------------------------------------------
  virtual void AfficherAttente(const std::string& texte) = 0;
  virtual void FermerAttente() = 0;
  // Runs `travail`, a network request, off the window's thread while the wait window (shown
  // with `texte` when it was not shown yet) offers "Annuler"; the window stays drawn and takes
  // no other input meanwhile. False when the user cancelled: the requests of `travail` were
  // stopped (they fail) and it has returned. A stand-in without windows runs it here.
  virtual bool AttendreReseau(const std::string& /*texte*/, const std::function<void()>& travail) {
    travail();
    return true;
  }
  // From inside `travail` of AttendreReseau, on its thread: the request has passed the point
  // where stopping would do harm and no longer heeds "Annuler"; the wait window shows `texte`
  // and its "Annuler" does nothing more.
  virtual void AttenteSansAnnulation(const std::string& /*texte*/) {}

  // ---- dialogs of the operations ----------------------------------------------------------
  // The FTP account dialog: server and account shown read only, password and folder typed.
  // False when it was not confirmed.
  virtual bool CompteFTP(const std::string& serveur, const std::string& compte, std::string& motDePasse,
                         std::string& dossier) = 0;
  // The preview of the daily reset over a temporary base: true when the user confirmed,
  // the contests left out having been removed from `journaliers`.
  virtual bool ApercuReinitJournaliers(CConcList& journaliers) = 0;
  // Opens the daily bulletin and returns when it is closed.
  virtual void BulletinDuJour() = 0;

  // ---- the main window's contest list -------------------------------------------------------
  virtual void RemplirListe() {}
  virtual void MajCompteurs() {}
  // Rows for contests just added to the base, each at the top in turn (the last one ends
  // first), with one update of the list for them all.
  virtual void AjouterConcours(const std::vector<CConcours>& /*concours*/) {}
  // Rows rewritten for contests just changed in the base (a row the filter now refuses
  // goes), with one update of the list for them all.
  virtual void MettreAJourConcours(const std::vector<CConcours>& /*concours*/) {}
  virtual bool SelectionnerConcours(uint32_t /*cleListe*/) { return false; }
  virtual void SelectionnerLigne(int32_t /*ligne*/) {}
  virtual void SupprimerLigne(uint32_t /*cleListe*/) {}
  virtual void SetConsultation(bool /*consultation*/) {}
  virtual void SetNbNew(int32_t /*n*/) {}
  virtual void QuitterTriIntelligent() {}
  // Stops (false) and resumes (true) the redrawing of the main window around a long change.
  virtual void Redessiner(bool /*actif*/) {}
};

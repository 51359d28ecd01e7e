#pragma once
// The "Tirelune" page's window. The account test runs on a worker thread: the page's
// buttons stay disabled until it ends, and the wait window says what it does.
#include <atomic>
#include <memory>
#include <thread>

#include <wx/timer.h>

#include "options/OptLoginTireluneModele.h"
#include "options/OptPageDlg.h"

#include "net/ReponsesTL.h"

class wxButton;
class wxChoice;
class wxStaticBitmap;
class wxTextCtrl;
class wxTopLevelWindow;

class COptLoginTireluneDlg : public COptPageDlg {
 public:
  COptLoginTireluneDlg(wxWindow* parent, COptLoginTireluneModele& modele);
  ~COptLoginTireluneDlg() override;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  void OnTest();
  void OnReimporter();
  bool TestEnCours() const { return m_worker.joinable(); }

 private:
  void FinRequete(bool requeteFaite, const CReponseLoginTLN& reponse);
  void AfficherResultat();
  void ArreterWorker();

  COptLoginTireluneModele& m_m;
  wxStaticBitmap* m_image = nullptr;
  wxTextCtrl* m_resultat = nullptr;
  wxTextCtrl *m_pseudo = nullptr, *m_password = nullptr;
  wxButton *m_test = nullptr, *m_reimporter = nullptr;
  wxChoice *m_prio = nullptr, *m_site = nullptr, *m_blog = nullptr, *m_fb = nullptr, *m_tw = nullptr;

  // What the worker shares with the page: the stop request, and the page while it lives
  // (read and cleared on the GUI thread only).
  struct Jeton {
    std::atomic<bool> arret{false};
    COptLoginTireluneDlg* page = nullptr;
  };
  std::thread m_worker;
  std::shared_ptr<Jeton> m_jeton;
  wxTimer m_pause;  // the short pause before the result shows
  bool m_requeteFaite = false;
  CReponseLoginTLN m_reponse;
  wxTopLevelWindow* m_attente = nullptr;  // the wait window this page opened
};

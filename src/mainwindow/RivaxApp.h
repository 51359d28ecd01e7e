#pragma once
// The application object: decides the title and the data folder, keeps one running
// copy per title, and shows the main window as an ordinary top-level window in the main
// loop; the process ends when it closes.
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>

#include "app/AppTexts.h"

namespace rivax {
class SingleInstance;
}
class CRivaxDlg;

// The handling of an exception that reached the event loop, called from inside its catch:
// logs it, shows one French message (none while one already shows) and answers true, so
// that the loop goes on.
bool SignalerExceptionBoucle();
// The program cannot go on: the current base, when it holds a read base, is written safely
// (new file, synced, renamed) beside its file under the name + "_secours", never over the
// file itself whose save is in doubt. True when the rescue file was written.
bool SauverBaseDeSecours();

class CRivaxApp : public wxApp {
 public:
  CRivaxApp();
  ~CRivaxApp() override;

  // The toolkit's start: when it cannot reach the display (gone since main checked it), what
  // it reports goes to the error output, never into a box of a toolkit without a display,
  // which stops the program on a trap.
  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override;
  int OnRun() override;
  // An exception escaped an event handler: logged, told once in French, and the program
  // goes on with what it holds.
  bool OnExceptionInMainLoop() override;
  // An exception escaped the run itself: the base is written to its rescue file first.
  void OnUnhandledException() override;

  // The start-up steps before the main window runs. False when another copy runs.
  bool InitInstance(const std::string& programPath, const std::vector<std::string>& args);

  std::string& m_titre;
  std::string& m_titre2;
  std::string& m_dossier;
  std::string& m_cheminExe;

 private:
  // The main window went through its closing: the run ends, whatever window is left.
  void FinDuRun();
  // With RIVAX_SIGNAL_IDLE set, for the benchmarks that drive the real program: once the
  // main window shows, its start-up tasks and checks have run, no box is open and its list
  // has rows, the point of the first row in the window's client area ("rivax: ligne X Y")
  // and the middles of the counters ("rivax: compteurs X Y"), of the import button
  // ("rivax: importer X Y") and of the "Rechercher" button ("rivax: rechercher X Y"), the
  // middle of the search edit once it shows ("rivax: recherche X Y"), then "rivax: idle N"
  // at each first idle moment after the windows on the screen changed, N of them, each
  // title after a tab.
  void SignalerRepos(wxIdleEvent& event);
  std::vector<const wxWindow*> fenetresSignalees_;
  bool ligneSignalee_ = false;
  bool rechercheSignalee_ = false;

  std::unique_ptr<rivax::SingleInstance> instance_;
  CRivaxDlg* mainDlg_ = nullptr;
  bool otherCopyRunning_ = false;
  int exitCode_ = 0;
};


#include <wx/app.h>

#include "app/RivaxApp.h"

int main(int argc, char** argv) {
  wxApp::SetInstance(new CRivaxApp());
  return wxEntry(argc, argv);
}

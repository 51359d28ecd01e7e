#pragma once
// Looks at the top-level windows of the X server from outside the program, the way a
// user or a window manager sees them: titles and stacking order.
#include <string>
#include <vector>

namespace testsupport {

class X11Session {
 public:
  X11Session();  // opens $DISPLAY
  ~X11Session();
  X11Session(const X11Session&) = delete;
  X11Session& operator=(const X11Session&) = delete;

  bool Ok() const { return display_ != nullptr; }

  // Mapped top-level windows (children of the root, or their client child), bottom first.
  struct Window {
    unsigned long id = 0;
    std::string title;  // UTF-8
  };
  std::vector<Window> TopLevels();

  // The first mapped top-level window with exactly this title; 0 when none. Under a window
  // manager, the client window its frame holds.
  unsigned long Find(const std::string& title);
  // The topmost mapped top-level window with this title other than `except` (a question
  // that bears its window's title); 0 when none.
  unsigned long FindOther(const std::string& title, unsigned long except);
  // Index in the stacking order (higher is nearer the top), -1 when absent.
  int StackIndex(unsigned long id);

  // Asks the window to close as a window manager's close button does.
  bool RequestClose(unsigned long id);

  // Gives the window the keyboard focus and presses one key through XTest: `keysym` is an
  // X keysym name ("Return", "Escape", "n"), `modifier` an optional one held meanwhile
  // ("Alt_L"). For answering the program's questions from outside.
  bool PressKey(unsigned long id, const std::string& keysym, const std::string& modifier = {});
  // Moves the pointer to (x, y) in root coordinates and clicks the left button through XTest.
  bool Click(int x, int y);
  // Position and size of a window in root coordinates.
  bool Geometry(unsigned long id, int& x, int& y, int& w, int& h);

  // The whole screen as the X server holds it, as rows of RGB bytes. A plain read of the root
  // window: xwd reads windows of another visual than the root's one by one and shows some
  // of them black.
  bool ReadScreen(int& width, int& height, std::vector<unsigned char>& rgb);

  // A plain window of our own, mapped and raised, to cover others.
  unsigned long CreateCoveringWindow(int x, int y, int w, int h);
  void DestroyWindow(unsigned long id);

 private:
  std::vector<Window> Titled();
  void* display_ = nullptr;
};

}  // namespace testsupport

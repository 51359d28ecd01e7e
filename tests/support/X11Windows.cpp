/*
 * Inspects and drives X windows over a connection of its own: it lists root children with their
 * titles, finds windows by title, sends close requests, keys and clicks, and captures the screen.
 * TopLevels walks the root's stack, Titled swaps untitled frames for the clients ClientOf finds,
 * and Find and FindOther search that result. Calls that send input or change windows end with
 * XSync, so the server has handled them on return, though the target program may not have reacted
 * yet.
 */
#include "support/X11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace testsupport {
namespace {

Display* D(void* d) { return static_cast<Display*>(d); }

// Prefers the UTF-8 _NET_WM_NAME and falls back to the older WM_NAME when the first is absent or
// empty. The limit of 1024 counts 32-bit units, so up to 4096 bytes of title are read.
std::string TitleOf(Display* d, ::Window w) {
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
  Atom type;
  int format;
  unsigned long n, after;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &n, &after, &data) == Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), n);
    XFree(data);
    if (!title.empty()) return title;
  }
  char* name = nullptr;
  if (XFetchName(d, w, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

bool IsMapped(Display* d, ::Window w) {
  XWindowAttributes attrs;
  // IsViewable also requires every ancestor to be mapped, so a mapped window inside an unmapped
  // one does not count.
  return XGetWindowAttributes(d, w, &attrs) && attrs.map_state == IsViewable;
}

// The client window a window manager's frame holds: the first window below `w` with the
// WM_STATE property the manager sets on the windows it manages; 0 when none.
::Window ClientOf(Display* d, ::Window w, int profondeur = 0) {
  // With only_if_exists set to True, the atom is None when nobody on this server has created it,
  // and the search ends at once.
  const Atom etat = XInternAtom(d, "WM_STATE", True);
  // Depth 0 examines the children of the starting window and depth 3 is the last one allowed, so
  // the search reaches four levels down.
  if (etat == None || profondeur > 3) return 0;
  ::Window root, parent, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
  ::Window client = 0;
  for (unsigned int i = 0; i < count && client == 0; ++i) {
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    // A length of 0 asks only whether the property exists: its type comes back, or None when it is
    // absent. Xlib can still allocate data for an empty answer, hence the XFree below.
    if (XGetWindowProperty(d, children[i], etat, 0, 0, False, AnyPropertyType, &type, &format, &n, &after, &data) ==
            Success &&
        type != None)
      client = children[i];
    if (data) XFree(data);
    // Searches below this child before moving to its next sibling; the first match ends the loops
    // at all levels.
    if (client == 0) client = ClientOf(d, children[i], profondeur + 1);
  }
  if (children) XFree(children);
  return client;
}

}  // namespace

X11Session::X11Session() { display_ = XOpenDisplay(nullptr); }

X11Session::~X11Session() {
  if (display_) XCloseDisplay(D(display_));
}

std::vector<X11Session::Window> X11Session::TopLevels() {
  std::vector<Window> out;
  if (!display_) return out;
  Display* d = D(display_);
  ::Window root, parent, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return out;
  for (unsigned int i = 0; i < count; ++i) {
    if (!IsMapped(d, children[i])) continue;
    out.push_back({children[i], TitleOf(d, children[i])});
  }
  if (children) XFree(children);
  return out;
}

// The top-level windows with their titles; under a window manager, a frame (no title of its
// own) stands for the client it holds, which has the title.
std::vector<X11Session::Window> X11Session::Titled() {
  // Without a display the list is empty, so the null d is never used.
  std::vector<Window> out = TopLevels();
  Display* d = D(display_);
  for (Window& w : out) {
    if (!w.title.empty()) continue;
    // The client takes over its frame's place in the list, which keeps the stacking order. An
    // entry without a client stays untitled.
    if (const ::Window client = ClientOf(d, w.id)) w = {client, TitleOf(d, client)};
  }
  return out;
}

// The list runs bottom first, so among windows with equal titles this returns the lowest one.
unsigned long X11Session::Find(const std::string& title) {
  for (const auto& w : Titled()) {
    if (w.title == title) return w.id;
  }
  return 0;
}

unsigned long X11Session::FindOther(const std::string& title, unsigned long except) {
  unsigned long found = 0;
  for (const auto& w : Titled()) {
    // Keeps overwriting found, so the last match, the topmost, wins: with ids 5 and 9 sharing the
    // title and 5 excepted, the result is 9.
    if (w.title == title && w.id != except) found = w.id;
  }
  return found;
}

// Compares against the root's direct children only. The id of a client held inside a frame, as
// Find may return, is not among them and gives -1.
int X11Session::StackIndex(unsigned long id) {
  const auto all = TopLevels();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

bool X11Session::RequestClose(unsigned long id) {
  if (!display_) return false;
  Display* d = D(display_);
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = id;
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  // A true result means the event could be sent, not that the window closed.
  const bool ok = XSendEvent(d, id, False, NoEventMask, &ev) != 0;
  XSync(d, False);
  return ok;
}

bool X11Session::PressKey(unsigned long id, const std::string& keysym, const std::string& modifier) {
  if (!display_) return false;
  Display* d = D(display_);
  const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keysym.c_str()));
  const KeyCode mod = modifier.empty() ? 0 : XKeysymToKeycode(d, XStringToKeysym(modifier.c_str()));
  // An unknown keysym name, or one absent from the keyboard map, has keycode 0. Leaving here means
  // no key has been pressed and the focus has not moved.
  if (code == 0 || (!modifier.empty() && mod == 0)) return false;
  // The window must be viewable, otherwise the server answers with a BadMatch error.
  XSetInputFocus(d, id, RevertToParent, CurrentTime);
  // The modifier goes down first and up last, so that it is held during the key and not left
  // pressed. Only the key's code is sent: "N" presses the same key as "n", and a capital needs a
  // modifier such as "Shift_L".
  if (mod) XTestFakeKeyEvent(d, mod, True, CurrentTime);
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  if (mod) XTestFakeKeyEvent(d, mod, False, CurrentTime);
  XSync(d, False);
  return true;
}

bool X11Session::Click(int x, int y) {
  if (!display_) return false;
  Display* d = D(display_);
  // The motion comes first because a button event takes place wherever the pointer is.
  XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  XSync(d, False);
  return true;
}

bool X11Session::Geometry(unsigned long id, int& x, int& y, int& w, int& h) {
  if (!display_) return false;
  Display* d = D(display_);
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(d, id, &attrs)) return false;
  ::Window child;
  // The attributes' own x and y are relative to the parent, which may be a frame, so the window's
  // origin is translated to the root instead.
  XTranslateCoordinates(d, id, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  w = attrs.width;
  h = attrs.height;
  return true;
}

bool X11Session::ReadScreen(int& width, int& height, std::vector<unsigned char>& rgb) {
  if (!display_) return false;
  Display* d = D(display_);
  width = DisplayWidth(d, DefaultScreen(d));
  height = DisplayHeight(d, DefaultScreen(d));
  XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return false;
  // A channel's value from its mask, scaled to 8 bits.
  auto canal = [](unsigned long pixel, unsigned long masque) -> unsigned char {
    // An empty mask has no set bit, and the search for the lowest one below would not end.
    if (!masque) return 0;
    int decalage = 0;
    while (!((masque >> decalage) & 1)) ++decalage;
    // For mask 0xF800 the shift is 11 and max is 31: a channel value of 31 becomes 255, and 16
    // becomes 16 * 255 / 31 = 131.
    const unsigned long max = masque >> decalage;
    return static_cast<unsigned char>(((pixel & masque) >> decalage) * 255 / max);
  };
  // Three bytes per pixel without row padding: pixel (x, y) starts at 3 * (y * width + x).
  rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  size_t i = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      rgb[i++] = canal(pixel, image->red_mask);
      rgb[i++] = canal(pixel, image->green_mask);
      rgb[i++] = canal(pixel, image->blue_mask);
    }
  XDestroyImage(image);
  return true;
}

unsigned long X11Session::CreateCoveringWindow(int x, int y, int w, int h) {
  if (!display_) return 0;
  Display* d = D(display_);
  XSetWindowAttributes attrs{};
  // Not override-redirect, so a running window manager treats it like any other window and may
  // frame or move it.
  attrs.override_redirect = False;
  const ::Window win = XCreateWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w),
                                     static_cast<unsigned>(h), 0, CopyFromParent, InputOutput,
                                     CopyFromParent, CWOverrideRedirect, &attrs);
  XStoreName(d, win, "cover");
  XMapRaised(d, win);
  XSync(d, False);
  return win;
}

// The id must name an existing window, as Xlib's default handler ends the process on a BadWindow
// error.
void X11Session::DestroyWindow(unsigned long id) {
  if (!display_) return;
  XDestroyWindow(D(display_), id);
  XSync(D(display_), False);
}

}  // namespace testsupport

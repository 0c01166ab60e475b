/*
 * Wraps Xlib and XTest for the display tests. Open connects to the default display and keeps the
 * connection only when XTest is present. Each fake event is followed by XSync, so the server has
 * handled it before the call returns. Pointer reads where the root window has the pointer and
 * which buttons are down. Exported keysym constants spare callers the X headers.
 */
#include "xtest_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace xtest {

struct TConnection {
  Display* Dpy;
};

TConnection* Open() {
  Display* D = XOpenDisplay(nullptr);
  if (!D) return nullptr;
  int Event = 0, Error = 0, Major = 0, Minor = 0;
  if (!XTestQueryExtension(D, &Event, &Error, &Major, &Minor)) {
    XCloseDisplay(D);
    return nullptr;
  }
  return new TConnection{D};
}

void Close(TConnection* C) {
  if (!C) return;
  XCloseDisplay(C->Dpy);
  delete C;
}

void Move(TConnection* C, int X, int Y) {
  // Screen -1 means the pointer's current screen.
  XTestFakeMotionEvent(C->Dpy, -1, X, Y, CurrentTime);
  XSync(C->Dpy, False);
}

void Button(TConnection* C, unsigned Number, bool Down) {
  XTestFakeButtonEvent(C->Dpy, Number, Down, CurrentTime);
  XSync(C->Dpy, False);
}

bool Key(TConnection* C, unsigned long KeySym, bool Down) {
  const KeyCode Code = XKeysymToKeycode(C->Dpy, KeySym);
  // A keysym with no keycode in the current keymap sends nothing and reports false.
  if (!Code) return false;
  XTestFakeKeyEvent(C->Dpy, Code, Down, CurrentTime);
  XSync(C->Dpy, False);
  return true;
}

void Pointer(TConnection* C, int& X, int& Y, unsigned& ButtonMask) {
  Window Root, Child;
  int WX = 0, WY = 0;
  XQueryPointer(C->Dpy, DefaultRootWindow(C->Dpy), &Root, &Child, &X, &Y, &WX, &WY, &ButtonMask);
  // Buttons 1 to 3 as bits 0 to 2.
  ButtonMask = (ButtonMask / Button1Mask) & 7u;
}

unsigned long SymOfLetter(char Lower) {
  // Relies on XK_a to XK_z being consecutive, as the Latin-1 keysyms are.
  return XK_a + (unsigned long)(Lower - 'a');
}

const unsigned long SymEscape = XK_Escape, SymTab = XK_Tab, SymReturn = XK_Return,
                    SymDelete = XK_Delete, SymSpace = XK_space, SymLeft = XK_Left,
                    SymRight = XK_Right, SymUp = XK_Up, SymDown = XK_Down, SymShift = XK_Shift_L,
                    SymControl = XK_Control_L, SymAlt = XK_Alt_L, SymF1 = XK_F1, SymDigit0 = XK_0;

}  // namespace xtest

// The XTest calls the display suite needs, kept apart from Qt: Xlib's macros
// (None, Bool, KeyPress...) clash with Qt's headers.
#pragma once

namespace xtest {

struct TConnection;

// Null when the display cannot be opened or lacks XTest.
TConnection* Open();
void Close(TConnection* C);
// Each returns once the server has handled it.
void Move(TConnection* C, int X, int Y);
void Button(TConnection* C, unsigned Number, bool Down);
// Key symbols are X's own (X11/keysymdef.h); false when no key sends it.
bool Key(TConnection* C, unsigned long KeySym, bool Down);
void Pointer(TConnection* C, int& X, int& Y, unsigned& ButtonMask);

// The key symbols used by the tests.
unsigned long SymOfLetter(char Lower);
extern const unsigned long SymEscape, SymTab, SymReturn, SymDelete, SymSpace, SymLeft, SymRight,
    SymUp, SymDown, SymShift, SymControl, SymAlt, SymF1, SymDigit0;

}  // namespace xtest

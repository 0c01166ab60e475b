// Text from files (component names, file names, reader messages) is shown to
// people on terminals and in message boxes; a name holding an escape sequence
// must not move the cursor, recolour the terminal or split a message line.
#pragma once

#include <string>
#include <string_view>

// Text with its control characters written out visibly: \n, \r, \t, and \xNN
// for the other C0 bytes, DEL and bytes that are not UTF-8; \uNNNN for the C1
// controls, the line and paragraph separators and the bidirectional
// overrides. Everything else, other scripts included, stays as it is.
std::string EscapeForDisplay(std::string_view Text);

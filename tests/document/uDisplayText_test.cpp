// Text from files shown on a terminal or in a message line.
#include "document/uDisplayText.h"

#include <gtest/gtest.h>

TEST(DisplayText, EscapesControlsAndKeepsOrdinaryText) {
  struct TCase {
    std::string In, Out;
  };
  const TCase Cases[] = {
      {"Form1", "Form1"},
      {"", ""},
      {"Привет 表单 ✓", "Привет 表单 ✓"},
      {"a\\x1Bb", "a\\x1Bb"},  // a backslash stays as typed
      // C0 controls: the terminal's escape sequences, bell, line breaks, NUL.
      {"\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
      {"\x1b]0;title\x07", "\\x1B]0;title\\x07"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"one\ntwo\r\tend\x7f", "one\\ntwo\\r\\tend\\x7F"},
      // C1 controls written in UTF-8 (CSI, NEL), line separators, bidi overrides.
      {"\xc2\x9b"
       "2J",
       "\\u009B2J"},
      {"x\xc2\x85y", "x\\u0085y"},
      {"a\xe2\x80\xa8"
       "b\xe2\x80\xa9",
       "a\\u2028b\\u2029"},
      {"evil\xe2\x80\xaegp", "evil\\u202Egp"},
      {"\xe2\x81\xa6x\xe2\x81\xa9", "\\u2066x\\u2069"},
      // Bytes that are not UTF-8: a lone CSI byte, a cut sequence, an overlong slash.
      {"\x9b"
       "2J",
       "\\x9B2J"},
      {"ab\xe4\xbd", "ab\\xE4\\xBD"},
      {"\xc0\xaf", "\\xC0\\xAF"},
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
  };
  for (const TCase& C : Cases) EXPECT_EQ(EscapeForDisplay(C.In), C.Out) << C.Out;
}

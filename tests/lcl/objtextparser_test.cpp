// Text to binary beyond what the reference corpus shows: names the binary form
// cannot hold, where errors point, nesting limits and the stream contract.
#include <gtest/gtest.h>

#include <clocale>
#include <regex>
#include <string>

#include "lcl/streaming/objecttext.h"

using namespace lcl;

namespace {

struct TFailure {
  std::string ClassName;
  std::string Message;
};

// Runs the text-to-binary conversion and returns the class name and message of the thrown
// Exception. If nothing is thrown, it records a non-fatal failure and returns an empty TFailure,
// so the caller's checks on class and message fail as well.
TFailure FailureOf(const std::string& Text) {
  try {
    ObjectTextToBinary(Text);
  } catch (const Exception& E) {
    return {E.ClassName(), E.Message()};
  }
  ADD_FAILURE() << "converted, but should fail:\n" << Text;
  return {};
}

std::string Where(int Line, int Column) {
  return "at line " + std::to_string(Line) + ", column " + std::to_string(Column);
}

// Puts Depth copies of Open before Depth copies of Close; for example, Nested("(", ")", 3) gives
// "((()))".
std::string Nested(const std::string& Open, const std::string& Close, int Depth) {
  std::string S;
  for (int I = 0; I < Depth; ++I) S += Open;
  for (int I = 0; I < Depth; ++I) S += Close;
  return S;
}

}  // namespace

// The reference cuts such names to 255 bytes and so corrupts the design.
TEST(ObjectTextToBinary, NamesOver255BytesAreRefusedWhereTheyStand) {
  struct TCase {
    const char* Kind;
    std::string Before, After;  // the name goes between
    int Line, Column;
    // The dotted cases count "Font." and "Data." as part of the stored name, so Fixed is 5 there:
    // 250 N's bring the name to exactly 255 bytes.
    int Fixed = 0;  // bytes of the name given by the text around it
  };
  const TCase Cases[] = {
      {"object name", "object ", ": TForm\nend\n", 1, 8},
      {"class name", "object Form1: ", "\nend\n", 1, 15},
      {"class without name", "inline ", "\nend\n", 1, 8},
      {"property name", "object F: T\n  ", " = 1\nend\n", 2, 3},
      {"dotted property name", "object F: T\n  Font . ", " = 1\nend\n", 2, 3, 5},
      {"identifier value", "object F: T\n  P = Data.", "\nend\n", 2, 7, 5},
      {"set element", "object F: T\n  S = [a, ", "]\nend\n", 2, 11},
      {"property in a collection item", "object F: T\n  C = <\n    item\n      ",
       " = 1\n    end>\nend\n", 4, 7},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Kind);
    // Builds a name that exactly reaches the 255-byte limit. At least 250 N's are always present,
    // which is the smallest run (255 - 5), so a single search covers every case.
    const std::string Fits = C.Before + std::string(255 - C.Fixed, 'N') + C.After;
    EXPECT_NE(ObjectTextToBinary(Fits).find(std::string(250, 'N')), std::string::npos);

    // One byte over the limit: the error must be an EParserError that mentions 255 and points at
    // the first character of the name.
    const TFailure F = FailureOf(C.Before + std::string(256 - C.Fixed, 'N') + C.After);
    EXPECT_EQ(F.ClassName, "EParserError");
    EXPECT_NE(F.Message.find("255"), std::string::npos) << F.Message;
    EXPECT_NE(F.Message.find(Where(C.Line, C.Column)), std::string::npos) << F.Message;
  }
}

TEST(ObjectTextToBinary, ErrorsNameTheTrueLineAndColumn) {
  struct TCase {
    const char* What;
    std::string Text;
    const char* ClassName;
    int Line, Column;
  };
  // Columns count characters. In the Cyrillic case, "  S = '" is 7 columns, the three letters
  // bring it to 10, the quote to 11 and the space to 12, so the stray ';' is at column 13.
  const TCase Cases[] = {
      {"unterminated string, at its quote", "object F: T\n  Caption = 'abc\nend\n", "EParserError",
       2, 13},
      {"CRLF line ends", "object F: T\r\n  A = 1\r\n  B = ;\r\nend\r\n", "EParserError", 3, 7},
      {"CR line ends", "object F: T\r  A = 1\r  B = ;\rend\r", "EParserError", 3, 7},
      {"columns count characters, not bytes",
       "object F: T\n  S = '\xD0\x9F\xD1\x80\xD0\xB8' ;\nend\n", "EParserError", 2, 13},
      {"a tab is one column", "object F: T\n\tA = ;\nend\n", "EParserError", 2, 6},
      {"byte-order mark is not a column", "\xEF\xBB\xBFobject F: 5\nend\n", "EParserError", 1, 11},
      {"end of text after a line break", "object F: T\n  A = 1\n", "EParserError", 3, 1},
      {"end of text inside a line", "object F: T\n  A = 1", "EParserError", 2, 8},
      {"a NUL byte ends the text", std::string("object F: T\0\nend\n", 17), "EParserError", 1, 12},
      {"hex digit without its pair", "object F: T\n  D = {\n    0A0\n  }\nend\n", "EParserError", 3,
       7},
      {"float without exponent digits", "object F: T\n  X = 1.5e+\nend\n", "EParserError", 2, 7},
      {"integer beyond 64 bits", "object F: T\n  Big = 99999999999999999999\nend\n",
       "EConvertError", 2, 9},
      {"child position not a number", "object F: T\n  object B: TB [x]\n  end\nend\n",
       "EConvertError", 2, 17},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    const TFailure F = FailureOf(C.Text);
    EXPECT_EQ(F.ClassName, C.ClassName) << F.Message;
    // ends_with requires the position to be the very end of the message, not just somewhere in it.
    EXPECT_TRUE(F.Message.ends_with(Where(C.Line, C.Column))) << F.Message;
  }
}

TEST(ObjectTextToBinary, NestingBeyondTheLimitIsRefusedNotCrashed) {
  auto Objects = [](int Depth) { return Nested("object A: T\n", "end\n", Depth); };
  EXPECT_NO_THROW(ObjectTextToBinary(Objects(MaxObjectTextNesting)));
  EXPECT_THROW(ObjectTextToBinary(Objects(MaxObjectTextNesting + 1)), EParserError);

  // The root object is one level, so it leaves room for one list fewer.
  auto Lists = [](int Depth) {
    return "object F: T\n  L = " + Nested("(", ")", Depth) + "\nend\n";
  };
  // The root object uses one level, so MaxObjectTextNesting - 1 lists still convert and one more
  // is refused.
  EXPECT_NO_THROW(ObjectTextToBinary(Lists(MaxObjectTextNesting - 1)));
  EXPECT_THROW(ObjectTextToBinary(Lists(MaxObjectTextNesting)), EParserError);

  // Far deeper than any stack would take, in every nesting form.
  const int Deep = 200000;
  // At depth 200000, each nesting form must end in an EParserError that names the limit, rather
  // than overflowing the stack.
  const std::string Hostile[] = {
      Objects(Deep),
      Lists(Deep),
      "object F: T\n  C = " + Nested("<item C = ", " end>", Deep) + "\nend\n",
      "object F: T\n  M = " + Nested("(<item L = ", " end>)", Deep) + "\nend\n",
  };
  for (const std::string& Text : Hostile) {
    const TFailure F = FailureOf(Text);
    EXPECT_EQ(F.ClassName, "EParserError");
    EXPECT_NE(F.Message.find(std::to_string(MaxObjectTextNesting)), std::string::npos) << F.Message;
  }
}

// Text is read in place when it ends with a line break and copied otherwise;
// both ways must agree, and neither may read past the end.
TEST(ObjectTextToBinary, TextEndingAnyWayConvertsTheSame) {
  const std::string Body = "object F: T\n  S = 'x' + #1234\n  H = {0A}\n  F = 1.5\nend";
  // Body has no final line break, so Want comes from text ending in "\n". Every other ending,
  // including trailing words after "end", must give the same bytes.
  const std::string Want = ObjectTextToBinary(Body + "\n");
  for (const char* Tail : {"", "\r", "\r\n", "  ", "\n\n\t", " trailing words"})
    EXPECT_EQ(ObjectTextToBinary(Body + Tail), Want) << '"' << Tail << '"';

  for (const char* Cut :
       {"object F: T\n  S = 'abc", "object F: T\n  H = {0A", "object F: T\n  H = {0",
        "object F: T\n  X = 1e", "object F: T\n  X = A.", "object F: T\n  X = #12",
        "object F: T\n  X = -", "object F: T\n  X = $", "obj", ""}) {
    // Each Cut stops in the middle of a token. It must throw whether the text ends right there or
    // after "\n" or "\r".
    for (const char* Tail : {"", "\n", "\r"})
      EXPECT_THROW(ObjectTextToBinary(std::string(Cut) + Tail), Exception) << Cut << Tail;
  }
}

TEST(ObjectTextToBinary, StreamsReadFromInputPositionAndWriteAtOutputPosition) {
  const std::string Text = "object F: T\n  Left = 10\nend\n";
  TMemoryStream Input, Output;
  Input.WriteBuffer("ignored" + Text);
  // "ignored" is 7 bytes long, so position 7 is where Text starts and the prefix is never parsed.
  Input.SetPosition(7);
  Output.WriteBuffer("HEAD");
  ObjectTextToBinary(Input, Output);
  EXPECT_EQ(Output.View(), "HEAD" + ObjectTextToBinary(Text));
  // The binary is appended after "HEAD", and the output position is left at the new end.
  EXPECT_EQ(Output.Position(), Output.Size());
}

TEST(ObjectTextToBinary, FailureLeavesOutputUntouched) {
  // Plenty of good content first, so a converter writing as it goes would
  // already have written.
  std::string Text = "object F: T\n  Data = {" + std::string(100000, 'A') + "}\n";
  // A thousand valid children come before the broken one, so any early writing would already have
  // reached Output.
  for (int I = 0; I < 1000; ++I) Text += "  object B" + std::to_string(I) + ": TButton\n  end\n";
  Text += "  object Bad: TButton\n    Caption = 'unterminated\n  end\nend\n";
  TReadOnlyMemoryStream Input(Text);
  TMemoryStream Output;
  Output.WriteBuffer("HEAD");
  EXPECT_THROW(ObjectTextToBinary(Input, Output), EParserError);
  // After the failure, the content and the position of Output stay exactly as they were before the
  // call.
  EXPECT_EQ(Output.View(), "HEAD");
  EXPECT_EQ(Output.Position(), 4);
}

// Qt applications run with the user's locale, where the decimal separator
// may be a comma; literals must still read the same.
TEST(ObjectTextToBinary, FloatsIgnoreTheProcessLocale) {
  const std::string Text = "object F: T\n  X = 1.5\n  Y = 2.5e-3\nend\n";
  const std::string Want = ObjectTextToBinary(Text);
  // Saves the current locale name so it can be restored after the conversion.
  const std::string Old = std::setlocale(LC_ALL, nullptr);
  bool Switched = false;
  // Tries each name in turn and stops at the first locale that setlocale accepts; these locales
  // write decimals with a comma.
  for (const char* Name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
    if (std::setlocale(LC_ALL, Name)) {
      Switched = true;
      break;
    }
  if (!Switched) GTEST_SKIP() << "no locale with a decimal comma installed";
  const std::string Got = ObjectTextToBinary(Text);
  // Restores the locale before the comparison, so the tests that follow run in the original
  // locale.
  std::setlocale(LC_ALL, Old.c_str());
  EXPECT_EQ(Got, Want);
}

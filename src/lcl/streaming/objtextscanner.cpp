/*
 * Tokenizes the text form of component streams over a borrowed buffer. The constructor skips a
 * UTF-8 byte-order mark and sets the cursors. NextToken scans symbols itself and hands every other
 * start to ScanOther, which calls ScanNumber or ScanString. A token is the pointer pair
 * FTokenStart..FTokenEnd, and FPos is where the next scan begins. String tokens overwrite the one
 * shared FString buffer, and the conversion methods reread the current token afterwards. Errors
 * throw exceptions whose line and column Where counts from FBegin.
 */
#include "lcl/streaming/objtextscanner.h"

#include <cstring>

#include "lcl/streaming/extendedfloat.h"
#include "lcl/sysutils.h"

namespace lcl {

using namespace objtext;

namespace {

// Bytes that end the plain run of a quoted part.
constexpr auto QuoteStops = [] {
  std::array<bool, 256> T{};
  // NUL is a stop so a run cannot pass the terminating byte; CR and LF are stops so a quoted part
  // cannot span lines and is reported as unterminated.
  for (int C : {'\'', '\r', '\n', '\0'}) T[C] = true;
  return T;
}();

inline bool IsDigit(char C) {
  // The unsigned subtraction wraps bytes below '0' to huge values, so one comparison tests both
  // bounds: '/' gives 0xFFFFFFFF.
  return unsigned(uint8_t(C) - '0') < 10;
}

// #n reads digits while the value is below 65535; a larger result is 0 and
// the digits left over start the next token.
inline const char* ReadCharCode(const char* P, unsigned& Code) {
  unsigned V = 0;
  while (IsDigit(*P) && V < 65535) V = V * 10 + unsigned(*P++ - '0');
  // "#65536" gives 65536 and so 0. For "#655359" the loop stops at 65535, which is kept, and the
  // '9' is left for the next token.
  Code = V > 65535 ? 0 : V;
  return P;
}

inline void PutUnit(std::string& Out, unsigned U) {
  // Low byte first; ReadCharCode never yields more than 0xFFFF.
  Out.push_back(char(U & 0xFF));
  Out.push_back(char(U >> 8));
}

// UTF-8 to UTF-16LE; each byte that does not start a well-formed sequence
// (overlong, surrogate, beyond U+10FFFF, cut short) becomes '?'.
size_t AppendUtf8AsUtf16(const uint8_t* P, const uint8_t* End, std::string& Out) {
  size_t Units = 0;
  while (P < End) {
    const unsigned B = *P;
    if (B < 0x80) {
      PutUnit(Out, B);
      ++P;
      ++Units;
      continue;
    }
    unsigned Need, Cp, Min;
    // C0, C1 and F5..FF are excluded as lead bytes; they fall to Need = 0 and fail.
    if (B >= 0xC2 && B <= 0xDF)
      Need = 1, Cp = B & 0x1F, Min = 0x80;
    else if (B >= 0xE0 && B <= 0xEF)
      Need = 2, Cp = B & 0x0F, Min = 0x800;
    else if (B >= 0xF0 && B <= 0xF4)
      Need = 3, Cp = B & 0x07, Min = 0x10000;
    else
      Need = 0, Cp = 0, Min = 0;
    // The strict '>' requires the lead byte plus Need continuation bytes to lie before End.
    bool Ok = Need > 0 && size_t(End - P) > Need;
    for (unsigned I = 1; Ok && I <= Need; ++I) {
      if ((P[I] & 0xC0) != 0x80)
        Ok = false;
      else
        Cp = (Cp << 6) | (P[I] & 0x3F);
    }
    // E0 80 80 decodes to 0, below Min 0x800, and is refused; ED A0 80 decodes to the surrogate
    // D800 and is refused too.
    if (Ok && (Cp < Min || Cp > 0x10FFFF || (Cp >= 0xD800 && Cp <= 0xDFFF))) Ok = false;
    // Only the lead byte is consumed, so each following continuation byte is then also turned into
    // its own '?'.
    if (!Ok) {
      PutUnit(Out, '?');
      ++P;
      ++Units;
    } else if (Cp >= 0x10000) {
      // U+1F600 minus 0x10000 is 0xF600, which gives the pair D83D DE00.
      PutUnit(Out, 0xD800 + ((Cp - 0x10000) >> 10));
      PutUnit(Out, 0xDC00 + ((Cp - 0x10000) & 0x3FF));
      P += Need + 1;
      Units += 2;
    } else {
      PutUnit(Out, Cp);
      P += Need + 1;
      ++Units;
    }
  }
  return Units;
}

// The platform's StrToInt64 with its second chance through StrToQWord:
// optional blanks and sign, $/x/0x/%/& base prefixes, at most 255 characters;
// decimals 2^63..2^64-1 wrap to negative, other bases take 64-bit patterns.
bool TextToInt64(std::string_view S, int64_t& Value) {
  // The platform's Val refuses strings longer than a short string.
  if (S.size() > 255) return false;
  size_t I = 0;
  const size_t N = S.size();
  while (I < N && (S[I] == ' ' || S[I] == '\t')) ++I;
  bool Negative = false;
  if (I < N && (S[I] == '-' || S[I] == '+')) Negative = S[I++] == '-';
  unsigned Base = 10;
  if (I < N) {
    switch (S[I]) {
      case '$':
      case 'x':
      case 'X': Base = 16, ++I; break;
      case '%': Base = 2, ++I; break;
      case '&': Base = 8, ++I; break;
      case '0':
        // Only "0x" switches base; a plain leading 0 stays decimal.
        if (I + 1 < N && (S[I + 1] == 'x' || S[I + 1] == 'X')) Base = 16, I += 2;
        break;
    }
  }
  // A sign or prefix with nothing after it, such as "-" or "$", is refused.
  if (I >= N) return false;
  uint64_t Mag = 0;
  for (; I < N; ++I) {
    const unsigned U = HexValue[uint8_t(S[I])];
    if (U >= Base) return false;
    // Checked before the multiply-add so Mag never wraps.
    if (Mag > (UINT64_MAX - U) / Base) return false;
    Mag = Mag * Base + U;
  }
  // Only negative decimals are limited, to 2^63; hex, binary and octal magnitudes up to 2^64-1 are
  // negated and wrapped.
  if (Base == 10 && Negative) {
    if (Mag > uint64_t(INT64_MAX) + 1) return false;
  }
  // The negation is done unsigned and then cast, so "18446744073709551615" yields -1.
  Value = int64_t(Negative ? 0 - Mag : Mag);
  return true;
}

}  // namespace

TObjectTextScanner::TObjectTextScanner(std::string_view Text) {
  const char* P = Text.data();
  // FBegin starts after the mark so that Where counts from the first real character.
  if (Text.size() >= 3 && std::memcmp(P, "\xEF\xBB\xBF", 3) == 0) P += 3;
  FBegin = FPos = FTokenStart = FTokenEnd = P;
  FEnd = Text.data() + Text.size();
}

bool TObjectTextScanner::TokenSymbolIs(std::string_view Lower) const {
  // OR with 0x20 folds A..Z onto a..z, which is enough because Lower is already lower-case.
  if (FToken != TTextToken::Symbol || size_t(FTokenEnd - FTokenStart) != Lower.size()) return false;
  for (size_t I = 0; I < Lower.size(); ++I)
    if ((FTokenStart[I] | 0x20) != Lower[I]) return false;
  return true;
}

void TObjectTextScanner::ScanOther(const char* P) {
  // Reaching FEnd reads as NUL, so the end of text and an embedded NUL both give EndOfText;
  // TokenName tells them apart.
  const char C = P < FEnd ? *P : '\0';
  if (IsDigit(C)) {
    FPos = ScanNumber(P, P);
    return;
  }
  switch (C) {
    case '\0':
      FToken = TTextToken::EndOfText;
      FTokenEnd = FPos = P;
      return;
    case '-':
      // '-' begins a number only when a digit follows directly; otherwise it is a Char token.
      if (IsDigit(P[1])) {
        FPos = ScanNumber(P, P + 1);
        return;
      }
      break;
    case '$': {
      // The token text keeps the '$', which TokenInt passes on to TextToInt64.
      const char* Q = P + 1;
      while (HexValue[uint8_t(*Q)] != 0xFF) ++Q;
      if (Q == P + 1) Error("Invalid integer number: $", P);
      FToken = TTextToken::Integer;
      FTokenEnd = FPos = Q;
      return;
    }
    case '\'':
    case '#': FPos = ScanString(P); return;
  }
  FToken = TTextToken::Char;
  FTokenEnd = FPos = P + 1;
}

const char* TObjectTextScanner::ScanNumber(const char* Start, const char* P) {
  while (IsDigit(*P)) ++P;
  FToken = TTextToken::Integer;
  // "1.2.3" scans as the Float "1.2"; the second '.' stops the loop and becomes the next token.
  if (*P == '.' || (*P | 0x20) == 'e') {
    FToken = TTextToken::Float;
    bool DotAllowed = true, ExpAllowed = true;
    for (;;) {
      const char C = *P;
      if (IsDigit(C)) {
        ++P;
      } else if (C == '.') {
        if (!DotAllowed) break;
        DotAllowed = false;
        ++P;
      } else if ((C | 0x20) == 'e') {
        if (!ExpAllowed) break;
        DotAllowed = ExpAllowed = false;
        ++P;
        if (*P == '+' || *P == '-') ++P;
        // At least one digit must follow the 'e' and its optional sign, so "1e+" is an error.
        if (!IsDigit(*P)) Error("Invalid floating point number: " + std::string(Start, P), Start);
      } else {
        break;
      }
    }
  }
  FTokenStart = Start;
  FTokenEnd = P;
  // The suffix makes the token a Float but lies outside FTokenEnd: "12d" has the text "12", and
  // FPos is after the 'd'.
  switch (*P) {
    case 's':
    case 'S':
    case 'd':
    case 'D':
    case 'c':
    case 'C': FToken = TTextToken::Float; return P + 1;
  }
  return P;
}

const char* TObjectTextScanner::ScanString(const char* P) {
  // Parts join only when adjacent, as in 'a'#13'b'; a blank ends the token.
  FString.clear();
  bool Wide = false;
  for (;;) {
    if (*P == '\'') {
      const char* Open = P++;
      for (;;) {
        const char* Run = P;
        while (!QuoteStops[uint8_t(*P)]) ++P;
        FString.append(Run, P);
        if (*P != '\'') Error("Unterminated string", Open);
        // A doubled quote stands for one quote, and the scan of the run continues after it.
        if (P[1] != '\'') break;
        FString.push_back('\'');
        P += 2;
      }
      ++P;
    } else if (*P == '#') {
      unsigned Code;
      P = ReadCharCode(P + 1, Code);
      // A code above 127 is not stored, so FString holds only part of a WideString's value.
      if (Code > 127)
        Wide = true;
      else
        FString.push_back(char(Code));
    } else {
      break;
    }
  }
  FToken = Wide ? TTextToken::WideString : TTextToken::String;
  FTokenEnd = P;
  return P;
}

size_t TObjectTextScanner::AppendWideChain(const char* From, const char* To,
                                           std::string& Out) const {
  size_t Units = 0;
  const char* P = From;
  while (P < To) {
    if (*P == '\'') {
      // Quoted text is UTF-8; '' stands for one quote.
      const char* Run = ++P;
      // No bound or line check is made here, because the first scan already found each closing
      // quote.
      for (;;) {
        while (*P != '\'') ++P;
        Units += AppendUtf8AsUtf16(reinterpret_cast<const uint8_t*>(Run),
                                   reinterpret_cast<const uint8_t*>(P), Out);
        if (P[1] != '\'') break;
        PutUnit(Out, '\'');
        ++Units;
        P += 2;
        Run = P;
      }
      ++P;
    } else if (*P == '#') {
      unsigned Code;
      P = ReadCharCode(P + 1, Code);
      // Codes are written as raw units, so #55357#56832 forms a surrogate pair.
      PutUnit(Out, Code);
      ++Units;
    } else {
      ++P;  // blanks and '+' between the tokens
    }
  }
  return Units;
}

std::string_view TObjectTextScanner::ExtendDottedIdent() {
  const char* P = FTokenEnd;
  // Each '.' must be followed directly by a letter or '_', so "A.1" is an error.
  while (*P == '.') {
    ++P;
    if (!(ClassOf(*P) & ccAlpha)) Error("Identifier expected after '.'", P);
    do ++P;
    while (ClassOf(*P) & ccIdent);
  }
  FTokenEnd = FPos = P;
  return TokenText();
}

int64_t TObjectTextScanner::TokenInt() const {
  std::string_view Text;
  switch (FToken) {
    case TTextToken::Integer: {
      // Plain decimals of up to 18 digits cannot overflow.
      const char* P = FTokenStart;
      const bool Negative = *P == '-';
      P += Negative;
      // Eighteen digits stay at most 999999999999999999, below INT64_MAX; '$' text and longer
      // numbers go to TextToInt64.
      if (*P != '$' && FTokenEnd - P <= 18) {
        int64_t V = 0;
        for (; P < FTokenEnd; ++P) V = V * 10 + (*P - '0');
        return Negative ? -V : V;
      }
      Text = TokenText();
      break;
    }
    // A String's value is parsed as text, so '12' yields 12.
    case TTextToken::String: Text = FString; break;
    case TTextToken::WideString:
      ErrorInvalidInteger(std::string_view(FTokenStart, size_t(FTokenEnd - FTokenStart)));
    // Symbols, Floats and Chars are parsed from their own text; "1.5" is refused.
    default: Text = TokenText();
  }
  int64_t V;
  if (!TextToInt64(Text, V)) ErrorInvalidInteger(Text);
  return V;
}

void TObjectTextScanner::TokenExtended(uint8_t* Out) const {
  // The platform's Val refuses texts longer than a short string.
  if (FTokenEnd - FTokenStart > 255)
    Error("Invalid floating point number (over 255 characters)", FTokenStart);
  DecimalToExtended(TokenText(), Out);
}

void TObjectTextScanner::ReadHexBlock(std::string& Out) {
  const char* P = FPos;
  for (;;) {
    while (P < FEnd && (ClassOf(*P) & ccSpace)) ++P;
    if (P == FEnd) break;
    // Whole runs of pairs at a time, the common shape of image data.
    const char* Run = P;
    while (HexValue[uint8_t(P[0])] != 0xFF && HexValue[uint8_t(P[1])] != 0xFF) P += 2;
    // The pair loop reads P[1] even at the last byte, which the readable terminator after the text
    // permits.
    if (P != Run) {
      const size_t Old = Out.size();
      const size_t N = size_t(P - Run) / 2;
      Out.resize(Old + N);
      uint8_t* D = reinterpret_cast<uint8_t*>(Out.data() + Old);
      for (size_t I = 0; I < N; ++I, Run += 2)
        D[I] = uint8_t(HexValue[uint8_t(Run[0])] << 4 | HexValue[uint8_t(Run[1])]);
      continue;
    }
    // A non-hex byte ends the block and becomes the current token via NextToken; a single hex
    // digit left without a partner is an error.
    if (HexValue[uint8_t(*P)] == 0xFF) break;
    Error("Unterminated byte value", P);
  }
  FPos = P;
  NextToken();
}

std::string TObjectTextScanner::Where(const char* At) const {
  int Line = 1;
  const char* LineStart = FBegin;
  for (const char* P = FBegin; P < At; ++P) {
    if (*P == '\n' || *P == '\r') {
      // CR LF counts as one line break, and a lone CR or LF counts as one each.
      if (*P == '\r' && P + 1 < At && P[1] == '\n') ++P;
      ++Line;
      LineStart = P + 1;
    }
  }
  long Column = 1;
  // UTF-8 continuation bytes are not counted, so a multibyte character is one column.
  for (const char* P = LineStart; P < At; ++P) Column += (uint8_t(*P) & 0xC0) != 0x80;
  return " at line " + std::to_string(Line) + ", column " + std::to_string(Column);
}

void TObjectTextScanner::Error(std::string_view What, const char* At) const {
  throw EParserError(std::string(What) + Where(At));
}

std::string TObjectTextScanner::TokenName() const {
  switch (FToken) {
    // "#0" marks a NUL inside the text and "EOF" the real end.
    case TTextToken::EndOfText: return FTokenStart < FEnd ? "#0" : "EOF";
    case TTextToken::Symbol: return "Symbol";
    case TTextToken::Integer: return "Integer";
    case TTextToken::Float: return "Float";
    case TTextToken::String: return "String";
    case TTextToken::WideString: return "WideString";
    case TTextToken::Char: break;
  }
  const uint8_t C = uint8_t(*FTokenStart);
  // Printable ASCII is shown as itself and any other byte as its code, so a tab gives "#9".
  if (C > ' ' && C < 127) return std::string(1, char(C));
  std::string Name = "#";
  Name += std::to_string(C);
  return Name;
}

void TObjectTextScanner::ErrorExpected(std::string_view Expected) const {
  Error("Wrong token type: " + std::string(Expected) + " expected but " + TokenName() + " found",
        FTokenStart);
}

void TObjectTextScanner::ErrorExpectedSymbol(std::string_view Expected) const {
  // A token that is not a Symbol is reported as the wrong token type instead.
  if (FToken != TTextToken::Symbol) ErrorExpected("Symbol");
  Error("Wrong token symbol: " + std::string(Expected) + " expected but " +
            std::string(TokenText()) + " found",
        FTokenStart);
}

void TObjectTextScanner::ErrorInvalidInteger(std::string_view Text) const {
  // This throws EConvertError, not EParserError, with the position of the token start.
  throw EConvertError("\"" + std::string(Text) + "\" is an invalid integer" + Where(FTokenStart));
}

}  // namespace lcl

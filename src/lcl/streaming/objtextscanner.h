// Tokenizer of the text form (object Form1: TForm1 ... end), used by the
// text-to-binary converter. Tokens point into the text; nothing is allocated
// per token except string values, which reuse one buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lcl {

enum class TTextToken : uint8_t {
  EndOfText,
  Symbol,      // identifier: letter or _, then letters, digits, _
  Integer,     // [-]digits or $hexdigits
  Float,       // number with ., exponent or a s/S/d/D/c/C suffix
  String,      // quoted and #n parts, every #n below 128
  WideString,  // the same with some #n above 127
  Char,        // any other single byte
};

namespace objtext {

enum : uint8_t { ccSpace = 1, ccAlpha = 2, ccDigit = 4, ccIdent = ccAlpha | ccDigit };

constexpr std::array<uint8_t, 256> MakeCharClasses() {
  std::array<uint8_t, 256> T{};
  for (int C : {' ', '\t', '\r', '\n'}) T[C] = ccSpace;
  for (int C = 'a'; C <= 'z'; ++C) T[C] = T[C - 32] = ccAlpha;
  T['_'] = ccAlpha;
  for (int C = '0'; C <= '9'; ++C) T[C] = ccDigit;
  return T;
}

// 0..15 for hex digits, 0xFF otherwise.
constexpr std::array<uint8_t, 256> MakeHexValues() {
  std::array<uint8_t, 256> T{};
  for (auto& V : T) V = 0xFF;
  for (int C = 0; C < 10; ++C) T['0' + C] = uint8_t(C);
  for (int C = 0; C < 6; ++C) T['a' + C] = T['A' + C] = uint8_t(10 + C);
  return T;
}

inline constexpr std::array<uint8_t, 256> CharClass = MakeCharClasses();
inline constexpr std::array<uint8_t, 256> HexValue = MakeHexValues();

inline uint8_t ClassOf(char C) {
  return CharClass[uint8_t(C)];
}

}  // namespace objtext

class TObjectTextScanner {
 public:
  // Text must end with CR or LF, or be followed by a readable NUL (as in a
  // std::string): every scan but the one over blanks stops at those bytes, so
  // only that one checks the bound. A NUL inside the text ends it.
  explicit TObjectTextScanner(std::string_view Text);

  void NextToken() {
    const char* P = FPos;
    while (P < FEnd && (objtext::ClassOf(*P) & objtext::ccSpace)) ++P;
    FTokenStart = P;
    if (P < FEnd && (objtext::ClassOf(*P) & objtext::ccAlpha)) {
      do ++P;
      while (objtext::ClassOf(*P) & objtext::ccIdent);
      FToken = TTextToken::Symbol;
      FTokenEnd = FPos = P;
      return;
    }
    ScanOther(P);
  }

  TTextToken Token() const { return FToken; }
  bool IsChar(char C) const { return FToken == TTextToken::Char && *FTokenStart == C; }
  const char* TokenStart() const { return FTokenStart; }
  // Symbol or number text (a float's suffix letter excluded).
  std::string_view TokenText() const { return {FTokenStart, size_t(FTokenEnd - FTokenStart)}; }
  // Keyword test without regard to case; Lower is lower-case ASCII.
  bool TokenSymbolIs(std::string_view Lower) const;
  // Bytes of a String token (a WideString's value needs WideStringValue).
  std::string& StringValue() { return FString; }

  // Extends the current Symbol with .Name parts written without spaces
  // (DataModule1.DataSource1) and answers the whole text.
  std::string_view ExtendDottedIdent();

  // The current token read as the platform's StrToInt64 reads its text.
  int64_t TokenInt() const;
  // The current Float as 10 bytes of x87 extended.
  void TokenExtended(uint8_t* Out) const;

  // After a '{' token: appends the decoded bytes to Out, then moves to the
  // token after the one that ended the block (that token is not checked).
  void ReadHexBlock(std::string& Out);

  // Appends, as UTF-16LE, the value of the string tokens between From and To
  // (already scanned once, so known to be well formed); answers the count of
  // code units.
  size_t AppendWideChain(const char* From, const char* To, std::string& Out) const;

  // Errors name the 1-based line and column of At (columns count characters).
  [[noreturn]] void Error(std::string_view What, const char* At) const;
  [[noreturn]] void ErrorExpected(std::string_view Expected) const;
  [[noreturn]] void ErrorExpectedSymbol(std::string_view Expected) const;
  [[noreturn]] void ErrorInvalidInteger(std::string_view Text) const;
  std::string TokenName() const;
  std::string Where(const char* At) const;

 private:
  void ScanOther(const char* P);
  const char* ScanNumber(const char* Start, const char* Digits);
  const char* ScanString(const char* P);

  const char* FBegin;  // after a byte-order mark
  const char* FEnd;
  const char* FPos;  // where the next token starts looking
  const char* FTokenStart;
  const char* FTokenEnd;
  TTextToken FToken = TTextToken::EndOfText;
  std::string FString;
};

}  // namespace lcl

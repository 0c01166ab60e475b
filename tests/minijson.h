// A small JSON reader for tests that check our tables against the platform's
// facts on their own, without trusting the generator that wrote the tables.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace minijson {

// A tagged value in which only the member that matches Kind carries meaning. A default-built value
// is null.
struct TValue {
  enum TKind { jNull, jBool, jInt, jFloat, jString, jArray, jObject } Kind = jNull;
  bool Bool = false;
  int64_t Int = 0;
  double Float = 0;
  std::string Str;
  std::vector<TValue> Items;                           // arrays
  std::vector<std::pair<std::string, TValue>> Fields;  // objects, in file order

  bool IsNull() const { return Kind == jNull; }
  bool IsNumber() const { return Kind == jInt || Kind == jFloat; }
  // An integer is widened to double. For a kind that is not a number this returns Float, which
  // stays 0.
  double Number() const { return Kind == jInt ? double(Int) : Float; }
  // Objects: the field, or nullptr when absent.
  const TValue* Find(std::string_view Name) const {
    // A linear search. When names are duplicated, the first field in file order wins.
    for (const auto& F : Fields)
      if (F.first == Name) return &F.second;
    return nullptr;
  }
  // A missing field throws runtime_error with the field's name, whereas Find returns null.
  const TValue& operator[](std::string_view Name) const {
    if (const TValue* V = Find(Name)) return *V;
    throw std::runtime_error("json: no field " + std::string(Name));
  }
  bool Has(std::string_view Name) const { return Find(Name) != nullptr; }
};

// A recursive-descent parser over a string_view. FPos is the read offset, and the text must
// outlive the parser.
class TParser {
 public:
  explicit TParser(std::string_view Text) : FText(Text) {}

  // The whole text must be one value, optionally surrounded by blanks. Anything after it fails
  // with "trailing text".
  TValue ParseDocument() {
    TValue V = ParseValue();
    SkipBlanks();
    if (FPos != FText.size()) Fail("trailing text");
    return V;
  }

 private:
  std::string_view FText;
  size_t FPos = 0;

  [[noreturn]] void Fail(const std::string& What) {
    throw std::runtime_error("json: " + What + " at offset " + std::to_string(FPos));
  }
  void SkipBlanks() {
    while (FPos < FText.size() && (FText[FPos] == ' ' || FText[FPos] == '\n' ||
                                   FText[FPos] == '\r' || FText[FPos] == '\t'))
      ++FPos;
  }
  // Skips blanks first, so every caller sees a character that is not a blank, or a failure at the
  // end of the text.
  char Peek() {
    SkipBlanks();
    if (FPos >= FText.size()) Fail("unexpected end");
    return FText[FPos];
  }
  void Expect(char C) {
    if (Peek() != C) Fail(std::string("expected ") + C);
    ++FPos;
  }
  // Does not skip blanks itself; ParseValue has already done that through Peek. Only a prefix is
  // compared, so "nullx" reads as null and the "x" then fails at the caller.
  bool Literal(std::string_view Word) {
    if (FText.substr(FPos, Word.size()) != Word) return false;
    FPos += Word.size();
    return true;
  }

  TValue ParseValue() {
    TValue V;
    char C = Peek();
    if (C == '{') {
      V.Kind = TValue::jObject;
      ++FPos;
      // The comma operator steps past '}' and returns an empty object.
      if (Peek() == '}') return ++FPos, V;
      for (;;) {
        std::string Name = ParseString();
        Expect(':');
        // Duplicate names are all kept, in order.
        V.Fields.emplace_back(std::move(Name), ParseValue());
        if (Peek() == ',') {
          ++FPos;
          continue;
        }
        Expect('}');
        return V;
      }
    }
    if (C == '[') {
      V.Kind = TValue::jArray;
      ++FPos;
      if (Peek() == ']') return ++FPos, V;
      for (;;) {
        V.Items.push_back(ParseValue());
        if (Peek() == ',') {
          ++FPos;
          continue;
        }
        Expect(']');
        return V;
      }
    }
    if (C == '"') {
      V.Kind = TValue::jString;
      V.Str = ParseString();
      return V;
    }
    if (Literal("null")) return V;
    if (Literal("true")) return V.Kind = TValue::jBool, V.Bool = true, V;
    if (Literal("false")) return V.Kind = TValue::jBool, V;
    // Anything else must be a number. A stray character such as the ']' after a trailing comma
    // ends up here and fails as "unexpected character".
    return ParseNumber();
  }

  // Takes the longest run of number characters and treats it as a float when it holds '.', 'e' or
  // 'E'. The conversion must consume the whole run, and errno reports overflow. "12" gives the
  // integer 12, "1e3" gives the float 1000, and "1-2" fails because strtoll stops at the '-'.
  TValue ParseNumber() {
    size_t Start = FPos;
    bool IsFloat = false;
    while (FPos < FText.size() &&
           std::string_view("+-0123456789.eE").find(FText[FPos]) != std::string_view::npos) {
      IsFloat |= FText[FPos] == '.' || FText[FPos] == 'e' || FText[FPos] == 'E';
      ++FPos;
    }
    std::string Num(FText.substr(Start, FPos - Start));
    if (Num.empty()) Fail("unexpected character");
    TValue V;
    char* End = nullptr;
    errno = 0;
    if (IsFloat) {
      V.Kind = TValue::jFloat;
      V.Float = std::strtod(Num.c_str(), &End);
    } else {
      V.Kind = TValue::jInt;
      V.Int = std::strtoll(Num.c_str(), &End, 10);
    }
    if (*End != 0 || errno != 0) Fail("bad number " + Num);
    return V;
  }

  // Reads four hex digits, most significant first, in either case. "00e9" gives 0xE9 (233).
  unsigned Hex4() {
    if (FPos + 4 > FText.size()) Fail("short \\u escape");
    unsigned U = 0;
    for (int I = 0; I < 4; ++I) {
      char H = FText[FPos++];
      U <<= 4;
      if (H >= '0' && H <= '9')
        U |= unsigned(H - '0');
      else if (H >= 'a' && H <= 'f')
        U |= unsigned(H - 'a' + 10);
      else if (H >= 'A' && H <= 'F')
        U |= unsigned(H - 'A' + 10);
      else
        Fail("bad \\u escape");
    }
    return U;
  }

  // Writes U as UTF-8 in one to four bytes, chosen by its range. For 0xE9 the bytes are
  // 0xC0|(0xE9>>6) = 0xC3 and 0x80|(0xE9&0x3F) = 0xA9.
  static void PutUtf8(std::string& S, unsigned U) {
    if (U < 0x80) {
      S += char(U);
    } else if (U < 0x800) {
      S += char(0xC0 | (U >> 6));
      S += char(0x80 | (U & 0x3F));
    } else if (U < 0x10000) {
      S += char(0xE0 | (U >> 12));
      S += char(0x80 | ((U >> 6) & 0x3F));
      S += char(0x80 | (U & 0x3F));
    } else {
      S += char(0xF0 | (U >> 18));
      S += char(0x80 | ((U >> 12) & 0x3F));
      S += char(0x80 | ((U >> 6) & 0x3F));
      S += char(0x80 | (U & 0x3F));
    }
  }

  // Called with Peek already at the opening quote. Raw bytes are copied as they are, and only
  // backslash escapes are translated.
  std::string ParseString() {
    Expect('"');
    std::string S;
    for (;;) {
      if (FPos >= FText.size()) Fail("unterminated string");
      char C = FText[FPos++];
      if (C == '"') return S;
      if (C != '\\') {
        S += C;
        continue;
      }
      if (FPos >= FText.size()) Fail("unterminated escape");
      char E = FText[FPos++];
      switch (E) {
        case '"':
        case '\\':
        case '/': S += E; break;
        case 'b': S += '\b'; break;
        case 'f': S += '\f'; break;
        case 'n': S += '\n'; break;
        case 'r': S += '\r'; break;
        case 't': S += '\t'; break;
        case 'u': {
          unsigned U = Hex4();
          if (U >= 0xD800 && U < 0xDC00 && Literal("\\u")) {
            unsigned Low = Hex4();
            U = 0x10000 + ((U - 0xD800) << 10) + (Low - 0xDC00);
          }
          PutUtf8(S, U);
          break;
        }
        default: Fail("bad escape");
      }
    }
  }
};

// Parses a whole document and throws runtime_error on any syntax error.
inline TValue Parse(std::string_view Text) {
  return TParser(Text).ParseDocument();
}

}  // namespace minijson

// Text form to binary component stream, byte for byte as the platform's
// converter writes it, except that names over 255 bytes are refused rather
// than cut short.
#include <cstring>
#include <string>
#include <vector>

#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/objtextscanner.h"
#include "lcl/sysutils.h"

namespace lcl {

namespace {

constexpr char vaOf(TValueType T) {
  return char(T);
}

// Recursive-descent converter. S is always on the current token, and each method consumes the
// tokens of its construct and appends its bytes to FOut. FChain gathers the string parts joined by
// '+'. FDepth counts the open objects, lists and collections against MaxObjectTextNesting.
class TTextToBinary {
 public:
  explicit TTextToBinary(std::string_view Text) : S(Text) { FOut.reserve(Text.size() + 16); }

  // Converts one root object only; text after its end is never read. FOut is moved out, so each
  // instance gives one result.
  std::string Run() {
    FOut.append(FilerSignature, 4);
    S.NextToken();
    Object(true);
    return std::move(FOut);
  }

  // Top-level blocks one after another, each its own stream.
  std::vector<std::string> RunBlocks() {
    std::vector<std::string> Blocks;
    S.NextToken();
    while (S.Token() != TTextToken::EndOfText) {
      const char* At = S.TokenStart();
      // Each block starts a fresh stream with its own signature. An error is rethrown with the
      // block's number (blocks done so far + 1) and its header line taken from At.
      FOut.assign(FilerSignature, 4);
      try {
        Object(true);
      } catch (const EParserError& E) {
        throw EParserError(BlockName(Blocks.size() + 1, At) + E.Message());
      } catch (const EConvertError& E) {
        throw EConvertError(BlockName(Blocks.size() + 1, At) + E.Message());
      }
      Blocks.push_back(FOut);
      // Object(true) leaves the root's end as the current token, so it is consumed here before the
      // loop tests for the next block.
      S.NextToken();
    }
    return Blocks;
  }

 private:
  void Object(bool Root);
  void Property();
  void Value();
  void StringValue();
  void SetValue();
  void ListValue();
  void CollectionValue();
  void BinaryValue();

  // Every Enter is paired with a decrement at the end of the same construct, so FDepth is back to
  // zero after each root.
  void Enter() {
    if (++FDepth > MaxObjectTextNesting)
      S.Error("Objects, lists and collections nested deeper than " +
                  std::to_string(MaxObjectTextNesting) + " levels",
              S.TokenStart());
  }
  void ExpectSymbol() const {
    if (S.Token() != TTextToken::Symbol) S.ErrorExpected("Symbol");
  }
  // end, object, inherited or inline: the property list is over.
  bool AtObjectOrEnd() const;
  void CheckNameLength(size_t Length, const char* At) const {
    if (Length > 255)
      S.Error("Name of " + std::to_string(Length) + " bytes is longer than 255 bytes", At);
  }
  void ShortString(std::string_view Name, const char* At) {
    CheckNameLength(Name.size(), At);
    FOut.push_back(char(Name.size()));
    FOut.append(Name);
  }
  void Integer(int64_t V);
  // "Block 2 (object Button2: TButton): ", from the block's first line.
  static std::string BlockName(size_t Number, const char* At);
  // Fills the 4-byte length field at Pos.
  void PutLength(size_t Pos, size_t N, const char* At);

  TObjectTextScanner S;
  std::string FOut;
  std::string FChain;
  int FDepth = 0;
};

// Only symbols of 3, 6 or 9 bytes can be one of the four keywords, so other lengths skip the
// comparisons.
bool TTextToBinary::AtObjectOrEnd() const {
  if (S.Token() != TTextToken::Symbol) return false;
  switch (S.TokenText().size()) {
    case 3: return S.TokenSymbolIs("end");
    case 6: return S.TokenSymbolIs("object") || S.TokenSymbolIs("inline");
    case 9: return S.TokenSymbolIs("inherited");
  }
  return false;
}

// Picks the narrowest of vaInt8, vaInt16, vaInt32 and vaInt64 that holds V, then writes that many
// low bytes little endian. For example, 300 is outside int8, so it becomes vaInt16 followed by 2C
// 01.
void TTextToBinary::Integer(int64_t V) {
  char B[9];
  size_t N;
  if (V >= INT8_MIN && V <= INT8_MAX)
    B[0] = vaOf(TValueType::vaInt8), N = 1;
  else if (V >= INT16_MIN && V <= INT16_MAX)
    B[0] = vaOf(TValueType::vaInt16), N = 2;
  else if (V >= INT32_MIN && V <= INT32_MAX)
    B[0] = vaOf(TValueType::vaInt32), N = 4;
  else
    B[0] = vaOf(TValueType::vaInt64), N = 8;
  // Shifting the unsigned copy keeps negative values well defined; -1 as vaInt8 writes FF.
  const uint64_t U = uint64_t(V);
  for (size_t I = 0; I < N; ++I) B[1 + I] = char(U >> (8 * I));
  FOut.append(B, N + 1);
}

std::string TTextToBinary::BlockName(size_t Number, const char* At) {
  // Takes at most 80 bytes of the header's first line. When cut at 80 bytes, it steps back over
  // UTF-8 continuation bytes so the cut falls before a lead byte, and trailing blanks are trimmed.
  constexpr size_t MaxHeader = 80;
  size_t N = 0;
  while (N < MaxHeader && At[N] != '\r' && At[N] != '\n' && At[N] != '\0') ++N;
  // Never cut a UTF-8 sequence in two.
  if (N == MaxHeader)
    while (N > 0 && (uint8_t(At[N]) & 0xC0) == 0x80) --N;
  std::string_view Header(At, N);
  while (!Header.empty() && (Header.back() == ' ' || Header.back() == '\t'))
    Header.remove_suffix(1);
  return "Block " + std::to_string(Number) + " (" + std::string(Header) + "): ";
}

// The four zero bytes were reserved before the value was appended. A length above UINT32_MAX
// cannot fit in the field and is refused.
void TTextToBinary::PutLength(size_t Pos, size_t N, const char* At) {
  if (N > UINT32_MAX) S.Error("Value longer than 4 GiB", At);
  for (int I = 0; I < 4; ++I) FOut[Pos + I] = char(N >> (8 * I));
}

// Accepts "object Class", "object Name: Class" and "object Name: Class [n]", with inherited or
// inline in place of object. With no colon, the one symbol is the class and the name is empty.
void TTextToBinary::Object(bool Root) {
  const char* HeaderAt = S.TokenStart();
  uint8_t Flags = 0;
  if (S.TokenSymbolIs("object")) {
  } else if (S.TokenSymbolIs("inherited")) {
    Flags = ffInherited;
  } else if (S.TokenSymbolIs("inline")) {
    Flags = ffInline;
  } else {
    S.ErrorExpectedSymbol("object, inherited or inline");
  }
  Enter();
  S.NextToken();
  ExpectSymbol();
  std::string_view Class = S.TokenText(), Name;
  const char* ClassAt = S.TokenStart();
  const char* NameAt = HeaderAt;
  int64_t ChildPos = 0;
  S.NextToken();
  if (S.IsChar(':')) {
    S.NextToken();
    ExpectSymbol();
    // After a colon the first symbol was the name, so both its text and its position move to Name
    // and NameAt.
    Name = Class, NameAt = ClassAt;
    Class = S.TokenText(), ClassAt = S.TokenStart();
    S.NextToken();
    if (S.IsChar('[')) {
      S.NextToken();
      ChildPos = S.TokenInt();
      S.NextToken();
      if (!S.IsChar(']')) S.ErrorExpected("]");
      S.NextToken();
      Flags |= ffChildPos;
    }
  }
  CheckNameLength(Name.size(), NameAt);
  // The F0|flags prefix byte is written only when some flag is set; a child position follows it as
  // an ordinary integer value.
  if (Flags) {
    FOut.push_back(char(0xF0 | Flags));
    if (Flags & ffChildPos) Integer(ChildPos);
  }
  ShortString(Class, ClassAt);
  ShortString(Name, NameAt);

  while (!AtObjectOrEnd()) Property();
  // A zero ends the property list. Child objects follow until end, and a second zero closes the
  // object.
  FOut.push_back(0);
  while (!S.TokenSymbolIs("end")) Object(false);
  // Text after the root's end is never looked at.
  if (!Root) S.NextToken();
  FOut.push_back(0);
  --FDepth;
}

// Writes a length placeholder, appends the dotted parts ("Font.Name"), then patches in the length.
// The check inside the loop stops at the first part that goes past 255 bytes; the check after the
// loop covers undotted names.
void TTextToBinary::Property() {
  ExpectSymbol();
  const char* At = S.TokenStart();
  const size_t LengthPos = FOut.size();
  FOut.push_back(0);
  FOut.append(S.TokenText());
  for (;;) {
    S.NextToken();
    if (!S.IsChar('.')) break;
    S.NextToken();
    ExpectSymbol();
    FOut.push_back('.');
    FOut.append(S.TokenText());
    CheckNameLength(FOut.size() - LengthPos - 1, At);
  }
  const size_t Length = FOut.size() - LengthPos - 1;
  CheckNameLength(Length, At);
  FOut[LengthPos] = char(Length);
  if (!S.IsChar('=')) S.ErrorExpected("=");
  S.NextToken();
  Value();
}

void TTextToBinary::Value() {
  switch (S.Token()) {
    case TTextToken::Integer:
      Integer(S.TokenInt());
      S.NextToken();
      return;
    case TTextToken::Float: {
      const size_t Pos = FOut.size();
      // Reserves the type byte plus the 10 bytes that TokenExtended fills in place.
      FOut.resize(Pos + 11);
      FOut[Pos] = vaOf(TValueType::vaExtended);
      S.TokenExtended(reinterpret_cast<uint8_t*>(FOut.data() + Pos + 1));
      S.NextToken();
      return;
    }
    case TTextToken::String:
    case TTextToken::WideString: StringValue(); return;
    case TTextToken::Symbol:
      if (S.TokenSymbolIs("true")) {
        FOut.push_back(vaOf(TValueType::vaTrue));
      } else if (S.TokenSymbolIs("false")) {
        FOut.push_back(vaOf(TValueType::vaFalse));
      } else if (S.TokenSymbolIs("nil")) {
        FOut.push_back(vaOf(TValueType::vaNil));
      } else {
        FOut.push_back(vaOf(TValueType::vaIdent));
        ShortString(S.ExtendDottedIdent(), S.TokenStart());
      }
      S.NextToken();
      return;
    case TTextToken::Char:
      // A Char token picks the bracketed form by its first character; any other character falls
      // through to the error below.
      switch (*S.TokenStart()) {
        case '[': SetValue(); return;
        case '(': ListValue(); return;
        case '<': CollectionValue(); return;
        case '{': BinaryValue(); return;
      }
      break;
    case TTextToken::EndOfText: break;
  }
  S.Error("Invalid property value", S.TokenStart());
}

// The parts joined by '+' are concatenated in FChain; the swap takes the first part from the
// scanner's own storage. If any part is wide, the narrow result is not used, and AppendWideChain
// reads the whole span from From to the current token again as UTF-16.
void TTextToBinary::StringValue() {
  const char* From = S.TokenStart();
  bool Wide = S.Token() == TTextToken::WideString;
  FChain.swap(S.StringValue());
  S.NextToken();
  while (S.IsChar('+')) {
    S.NextToken();
    if (S.Token() == TTextToken::String)
      FChain += S.StringValue();
    else if (S.Token() == TTextToken::WideString)
      Wide = true;
    else
      S.ErrorExpected("String");
    S.NextToken();
  }
  if (Wide) {
    // One wide part makes the whole value UTF-16: read the parts again.
    FOut.push_back(vaOf(TValueType::vaWString));
    const size_t LengthPos = FOut.size();
    FOut.append(4, '\0');
    PutLength(LengthPos, S.AppendWideChain(From, S.TokenStart(), FOut), From);
  } else if (FChain.size() <= 255) {
    FOut.push_back(vaOf(TValueType::vaString));
    FOut.push_back(char(FChain.size()));
    FOut.append(FChain);
  } else {
    FOut.push_back(vaOf(TValueType::vaLString));
    const size_t LengthPos = FOut.size();
    FOut.append(4, '\0');
    PutLength(LengthPos, FChain.size(), From);
    FOut.append(FChain);
  }
}

// Elements are short strings, and an empty one (a single zero byte) ends the set, so "[]" is vaSet
// then 0.
void TTextToBinary::SetValue() {
  FOut.push_back(vaOf(TValueType::vaSet));
  S.NextToken();
  if (!S.IsChar(']')) {
    for (;;) {
      ExpectSymbol();
      ShortString(S.TokenText(), S.TokenStart());
      S.NextToken();
      if (S.IsChar(']')) break;
      if (!S.IsChar(',')) S.ErrorExpected(",");
      S.NextToken();
    }
  }
  FOut.push_back(0);
  S.NextToken();
}

// Each element is a full value, so lists nest through Value; the zero byte ends the list.
void TTextToBinary::ListValue() {
  Enter();
  FOut.push_back(vaOf(TValueType::vaList));
  S.NextToken();
  while (!S.IsChar(')')) Value();
  FOut.push_back(0);
  S.NextToken();
  --FDepth;
}

// Each "item ... end" becomes vaList, its properties, then 0, and a final 0 closes the collection.
// Items are written without an index.
void TTextToBinary::CollectionValue() {
  Enter();
  FOut.push_back(vaOf(TValueType::vaCollection));
  S.NextToken();
  while (!S.IsChar('>')) {
    if (!S.TokenSymbolIs("item")) S.ErrorExpectedSymbol("item");
    S.NextToken();
    FOut.push_back(vaOf(TValueType::vaList));
    while (!S.TokenSymbolIs("end")) Property();
    S.NextToken();
    FOut.push_back(0);
  }
  FOut.push_back(0);
  S.NextToken();
  --FDepth;
}

void TTextToBinary::BinaryValue() {
  const char* At = S.TokenStart();
  FOut.push_back(vaOf(TValueType::vaBinary));
  const size_t LengthPos = FOut.size();
  FOut.append(4, '\0');
  S.ReadHexBlock(FOut);
  // The length is the number of bytes ReadHexBlock appended after the 4-byte field.
  PutLength(LengthPos, FOut.size() - LengthPos - 4, At);
  S.NextToken();
}

// Text must end with a line break or be followed by a NUL byte (see
// TObjectTextScanner).
std::string Convert(std::string_view Text) {
  return TTextToBinary(Text).Run();
}

}  // namespace

std::string ObjectTextToBinary(std::string_view Text) {
  // Most files end with a line break and are read in place.
  if (!Text.empty() && (Text.back() == '\n' || Text.back() == '\r')) return Convert(Text);
  // The scanner needs a line break at the end or a NUL byte after the text. A std::string's buffer
  // is NUL-terminated, so text without a final line break is copied.
  const std::string Copy(Text);
  return Convert(Copy);
}

std::vector<std::string> ObjectTextToBinaries(std::string_view Text) {
  if (!Text.empty() && (Text.back() == '\n' || Text.back() == '\r'))
    return TTextToBinary(Text).RunBlocks();
  const std::string Copy(Text);
  return TTextToBinary(Copy).RunBlocks();
}

void ObjectTextToBinary(TStream& Input, TStream& Output) {
  // The whole conversion finishes before Output is written, so a parse error leaves Output
  // untouched. The std::string from ReadRest also carries the terminating NUL the scanner needs.
  const std::string Text = Input.ReadRest();
  const std::string Binary = Convert(Text);
  Output.WriteBuffer(Binary);
}

}  // namespace lcl

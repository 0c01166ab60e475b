// Binary component stream ("TPF0") to its text form, byte for byte as the
// platform's converter prints it. The whole input is parsed from one buffer
// into one growing text buffer, so nothing reaches Output unless it all worked.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include "lcl/streaming/extendedfloat_print.h"
#include "lcl/streaming/objecttext.h"

namespace lcl {

// Payloads are little endian and copied straight into integers.
static_assert(std::endian::native == std::endian::little);

namespace {

// ---- lookup tables ---------------------------------------------------------

struct THexPairs {
  char Chars[512];
  constexpr THexPairs() : Chars() {
    const char* Digits = "0123456789ABCDEF";
    for (int I = 0; I < 256; ++I) {
      Chars[2 * I] = Digits[I >> 4];
      Chars[2 * I + 1] = Digits[I & 15];
    }
  }
};
constexpr THexPairs HexPairs;

// "#n" for every byte value, so escaping a byte is one small copy.
struct TByteCodes {
  char Chars[256][4];
  uint8_t Len[256];
  constexpr TByteCodes() : Chars(), Len() {
    for (int I = 0; I < 256; ++I) {
      int N = 0;
      Chars[I][N++] = '#';
      if (I >= 100) Chars[I][N++] = char('0' + I / 100);
      if (I >= 10) Chars[I][N++] = char('0' + I / 10 % 10);
      Chars[I][N++] = char('0' + I % 10);
      Len[I] = uint8_t(N);
    }
  }
};
constexpr TByteCodes ByteCodes;

// Which bytes of a narrow string may stand inside quotes.
struct TPrintable {
  bool Ascii[256];  // 32..126
  bool Raw[256];    // 32..255: UTF-8 bytes kept as they are
  constexpr TPrintable() : Ascii(), Raw() {
    for (int I = 0; I < 256; ++I) {
      Ascii[I] = I >= 32 && I <= 126;
      Raw[I] = I >= 32;
    }
  }
};
constexpr TPrintable Printable;

const char* TypeName(uint8_t Type) {
  static const char* const Names[] = {
      "vaNull",    "vaList",  "vaInt8",       "vaInt16",   "vaInt32",    "vaExtended",
      "vaString",  "vaIdent", "vaFalse",      "vaTrue",    "vaBinary",   "vaSet",
      "vaLString", "vaNil",   "vaCollection", "vaSingle",  "vaCurrency", "vaDate",
      "vaWString", "vaInt64", "vaUTF8String", "vaUString", "vaQWord"};
  return Type < std::size(Names) ? Names[Type] : "unknown value type";
}

// ---- output ----------------------------------------------------------------

// The text is built straight in the string handed back. Its size runs ahead of
// the text, so appends skip std::string's own checks; it is trimmed once at
// the end, without copying.
class TTextBuffer {
 public:
  explicit TTextBuffer(size_t Hint) { Grow(Hint); }

  char* Room(size_t N) {
    if (FData.size() - FLen < N) Grow(std::max(FData.size() + FData.size() / 2, FLen + N));
    return FData.data() + FLen;
  }
  void Commit(size_t N) { FLen += N; }
  void Put(char C) {
    *Room(1) = C;
    ++FLen;
  }
  void Add(const void* P, size_t N) {
    std::memcpy(Room(N), P, N);
    FLen += N;
  }
  void Add(std::string_view S) { Add(S.data(), S.size()); }
  void Spaces(size_t N) {
    // Usual indents take one fixed-size copy, which compiles to a few stores.
    if (N <= SpaceBlockLen) {
      std::memcpy(Room(SpaceBlockLen), SpaceBlock, SpaceBlockLen);
    } else {
      std::memset(Room(N), ' ', N);
    }
    FLen += N;
  }
  void Int(int64_t V) {
    char* P = Room(24);
    FLen += size_t(std::to_chars(P, P + 24, V).ptr - P);
  }
  std::string Take() {
    FData.resize(FLen);
    return std::move(FData);
  }

 private:
  void Grow(size_t Size) {
    FData.resize(FLen);  // so reallocating copies only the text
    FData.reserve(Size);
#ifdef MADV_HUGEPAGE
    // Fresh memory is faulted in page by page; for big texts huge pages make
    // that a small part of the work instead of most of it.
    if (FData.capacity() >= HugeFrom) {
      constexpr uintptr_t Huge = uintptr_t(2) << 20;
      const auto First = reinterpret_cast<uintptr_t>(FData.data());
      const uintptr_t Begin = (First + Huge - 1) & ~(Huge - 1);
      const uintptr_t End = (First + FData.capacity()) & ~(Huge - 1);
      if (Begin < End) madvise(reinterpret_cast<void*>(Begin), End - Begin, MADV_HUGEPAGE);
    }
#endif
    FData.resize(FData.capacity());
  }

  static constexpr size_t HugeFrom = size_t(8) << 20;
  static constexpr size_t SpaceBlockLen = 64;
  static constexpr char SpaceBlock[SpaceBlockLen + 1] =
      "                                                                ";
  std::string FData;
  size_t FLen = 0;
};

// Quoted runs and #n codes, joined without separators.
class TStringWriter {
 public:
  explicit TStringWriter(TTextBuffer& Out) : FOut(Out) {}

  void Code(uint32_t V) {
    Close();
    char* P = FOut.Room(12);
    *P = '#';
    FOut.Commit(size_t(std::to_chars(P + 1, P + 12, V).ptr - P));
  }
  void ByteCode(uint8_t B) {
    Close();
    FOut.Add(ByteCodes.Chars[B], ByteCodes.Len[B]);
  }
  void Char(char C) {
    Open();
    if (C == '\'') FOut.Put('\'');
    FOut.Put(C);
  }
  // Bytes already known to be printable; quotes inside are doubled.
  void Run(const uint8_t* P, const uint8_t* E) {
    Open();
    while (P < E) {
      const void* Q = std::memchr(P, '\'', size_t(E - P));
      const uint8_t* Stop = Q ? static_cast<const uint8_t*>(Q) + 1 : E;
      FOut.Add(P, size_t(Stop - P));
      if (Q) FOut.Put('\'');
      P = Stop;
    }
  }
  void Finish(bool Empty) {
    if (Empty) FOut.Add("''", 2);
    Close();
  }

 private:
  void Open() {
    if (!FQuoted) FOut.Put('\'');
    FQuoted = true;
  }
  void Close() {
    if (FQuoted) FOut.Put('\'');
    FQuoted = false;
  }
  TTextBuffer& FOut;
  bool FQuoted = false;
};

// ---- the converter ---------------------------------------------------------

class TBinaryToText {
 public:
  TBinaryToText(std::string_view Data, int64_t BaseOffset, TObjectTextEncoding Encoding)
      : FStart(reinterpret_cast<const uint8_t*>(Data.data())),
        FPos(FStart),
        FEnd(FStart + Data.size()),
        FBase(BaseOffset),
        FKeepUtf8(Encoding == TObjectTextEncoding::oteLFM),
        // Typical forms give about 2.1 bytes of text per byte of binary, so a
        // first guess of 2.25 rarely has to grow.
        FOut(Data.size() / 4 * 9 + 256) {}

  // Answers the text; Used is set to the bytes up to the end of the root object.
  std::string Convert(size_t& Used) {
    if (FEnd - FPos < 4) Truncated(4, "the stream signature");
    if (std::memcmp(FPos, FilerSignature, 4) != 0)
      Fail("Illegal stream image: the data does not start with the signature \"TPF0\"");
    FPos += 4;
    ReadObject(0);
    Used = size_t(FPos - FStart);
    return FOut.Take();
  }

 private:
  [[noreturn]] void Fail(const std::string& Message) { throw EReadError(Message); }

  int64_t Offset(const uint8_t* P) const { return FBase + (P - FStart); }

  [[noreturn]] void Truncated(uint64_t Need, const std::string& What) {
    std::string Message =
        "Stream read error: the data ends at byte " + std::to_string(Offset(FEnd));
    const std::string Size = Need > 1 ? " of " + std::to_string(Need) + " bytes" : "";
    if (FPos == FEnd)
      Message += ", where " + What + Size + " should follow";
    else
      Message += ", inside " + What + Size + " that starts at byte " + std::to_string(Offset(FPos));
    Fail(Message);
  }

  // Every length is checked here before anything is read or allocated.
  const uint8_t* Take(uint64_t N, const char* What) {
    if (uint64_t(FEnd - FPos) < N) Truncated(N, What);
    const uint8_t* P = FPos;
    FPos += N;
    return P;
  }
  uint8_t ReadByte(const char* What) { return *Take(1, What); }
  uint8_t PeekByte(const char* What) {
    if (FPos == FEnd) Truncated(1, What);
    return *FPos;
  }
  uint32_t ReadLength(const char* What) {
    uint32_t V;
    std::memcpy(&V, Take(4, What), 4);
    return V;
  }
  std::string_view ReadShortString(const char* What) {
    const uint8_t Len = ReadByte(What);
    return {reinterpret_cast<const char*>(Take(Len, What)), Len};
  }

  template <typename T>
  int64_t ReadFixed(const char* What) {
    T V;
    std::memcpy(&V, Take(sizeof(T), What), sizeof(T));
    return V;
  }
  // Integer payload of Type, or false when Type is no integer type.
  bool ReadInteger(uint8_t Type, int64_t& V) {
    switch (TValueType(Type)) {
      case TValueType::vaInt8: V = ReadFixed<int8_t>("an Int8 value"); return true;
      case TValueType::vaInt16: V = ReadFixed<int16_t>("an Int16 value"); return true;
      case TValueType::vaInt32: V = ReadFixed<int32_t>("an Int32 value"); return true;
      case TValueType::vaInt64: V = ReadFixed<int64_t>("an Int64 value"); return true;
      default: return false;
    }
  }

  void Enter(const char* What) {
    if (++FDepth > MaxObjectTextNesting)
      Fail(std::string(What) + " at byte " + std::to_string(Offset(FPos)) +
           " is nested more than " + std::to_string(MaxObjectTextNesting) + " levels deep");
  }
  void Leave() { --FDepth; }

  void ReadObject(size_t Indent) {
    Enter("An object");
    // Any byte F0..FF is a flag prefix, even when it was meant as the length of
    // a long class name; the platform reads it the same way.
    uint8_t Flags = 0;
    int64_t ChildPos = 0;
    if ((PeekByte("an object header") & 0xF0) == 0xF0) {
      Flags = ReadByte("an object header") & 0x0F;
      if (Flags & ffChildPos) {
        const uint8_t* At = FPos;
        const uint8_t Type = ReadByte("a child position");
        if (!ReadInteger(Type, ChildPos))
          Fail("Invalid child position: value type " + std::to_string(Type) + " (" +
               TypeName(Type) + ") at byte " + std::to_string(Offset(At)) +
               " where an integer was expected (a class name 240 to 255 bytes long is "
               "misread as the flag prefix)");
      }
    }
    const std::string_view ClassName = ReadShortString("a class name");
    const std::string_view Name = ReadShortString("an object name");

    FOut.Spaces(Indent);
    if (Flags & ffInherited)
      FOut.Add("inherited ", 10);
    else if (Flags & ffInline)
      FOut.Add("inline ", 7);
    else
      FOut.Add("object ", 7);
    if (!Name.empty()) {
      FOut.Add(Name);
      FOut.Add(": ", 2);
    }
    FOut.Add(ClassName);
    if (Flags & ffChildPos) {
      FOut.Put('[');
      FOut.Int(ChildPos);
      FOut.Put(']');
    }
    FOut.Put('\n');

    ReadProperties(Indent + 2);
    while (PeekByte("a child object or the end of the children") != 0) ReadObject(Indent + 2);
    ++FPos;
    FOut.Spaces(Indent);
    FOut.Add("end\n", 4);
    Leave();
  }

  void ReadProperties(size_t Indent) {
    while (PeekByte("a property or the end of the properties") != 0) {
      const std::string_view Name = ReadShortString("a property name");
      FOut.Spaces(Indent);
      FOut.Add(Name);
      FOut.Add(" = ", 3);
      ReadValue(Indent);
    }
    ++FPos;
  }

  // Prints one value and its line end; Indent is that of the line it is on.
  void ReadValue(size_t Indent) {
    const uint8_t* At = FPos;
    const uint8_t Type = ReadByte("a value type");
    int64_t Int;
    if (ReadInteger(Type, Int)) {
      FOut.Int(Int);
      FOut.Put('\n');
      return;
    }
    switch (TValueType(Type)) {
      case TValueType::vaList: ReadList(Indent); return;
      case TValueType::vaExtended:
        FormatExtended(Take(10, "a vaExtended value"), FOut.Room(ExtendedTextLen));
        FOut.Commit(ExtendedTextLen);
        break;
      case TValueType::vaString: {
        const uint8_t Len = ReadByte("a string length");
        WriteNarrow(Take(Len, "a string"), Len, FKeepUtf8 ? Printable.Raw : Printable.Ascii);
        break;
      }
      case TValueType::vaLString: {
        const uint32_t Len = ReadLength("a long string length");
        WriteNarrow(Take(Len, "a long string"), Len, FKeepUtf8 ? Printable.Raw : Printable.Ascii);
        break;
      }
      case TValueType::vaUTF8String: {
        const uint32_t Len = ReadLength("a UTF-8 string length");
        const uint8_t* P = Take(Len, "a UTF-8 string");
        if (FKeepUtf8)
          WriteNarrow(P, Len, Printable.Ascii);
        else
          WriteUtf8Decoded(P, Len);
        break;
      }
      case TValueType::vaWString:
      case TValueType::vaUString: {
        const uint32_t Count = ReadLength("a wide string length");
        WriteWide(Take(uint64_t(Count) * 2, "a wide string"), Count);
        break;
      }
      case TValueType::vaIdent: FOut.Add(ReadShortString("an identifier")); break;
      case TValueType::vaFalse: FOut.Add("False", 5); break;
      case TValueType::vaTrue: FOut.Add("True", 4); break;
      case TValueType::vaNil: FOut.Add("nil", 3); break;
      case TValueType::vaBinary: {
        const uint32_t Len = ReadLength("a binary block length");
        WriteBinary(Take(Len, "a binary block"), Len, Indent);
        return;
      }
      case TValueType::vaSet: ReadSet(); break;
      case TValueType::vaCollection: ReadCollection(Indent); return;
      default:
        Fail("Invalid property type from streamed property: " + std::to_string(Type) + " (" +
             TypeName(Type) + " at byte " + std::to_string(Offset(At)) + " has no text form)");
    }
    FOut.Put('\n');
  }

  void ReadList(size_t Indent) {
    Enter("A list");
    FOut.Put('(');
    bool First = true;
    while (PeekByte("a list element or the end of the list") != 0) {
      if (First) FOut.Put('\n');
      First = false;
      FOut.Spaces(Indent + 2);
      ReadValue(Indent + 2);
    }
    ++FPos;
    // An empty list keeps the indentation between its brackets: "(  )".
    FOut.Spaces(Indent);
    FOut.Add(")\n", 2);
    Leave();
  }

  void ReadCollection(size_t Indent) {
    Enter("A collection");
    FOut.Put('<');
    while (PeekByte("a collection item or the end of the collection") != 0) {
      FOut.Spaces(Indent);
      FOut.Put('\n');
      FOut.Spaces(Indent + 2);
      FOut.Add("item", 4);
      // An item starts with vaList or with an index. After an index the
      // platform reads properties at once, so "index 01 props" misaligns.
      const uint8_t* At = FPos;
      const uint8_t Type = ReadByte("a collection item");
      if (Type != uint8_t(TValueType::vaList)) {
        int64_t Index;
        if (!ReadInteger(Type, Index))
          Fail("Invalid collection item: value type " + std::to_string(Type) + " (" +
               TypeName(Type) + ") at byte " + std::to_string(Offset(At)) +
               " where vaList or an integer index was expected");
        FOut.Put('[');
        FOut.Int(Index);
        FOut.Put(']');
      }
      FOut.Put('\n');
      ReadProperties(Indent + 4);
      FOut.Spaces(Indent + 2);
      FOut.Add("end", 3);
    }
    ++FPos;
    FOut.Add(">\n", 2);
    Leave();
  }

  void ReadSet() {
    FOut.Put('[');
    bool First = true;
    for (;;) {
      const std::string_view Element = ReadShortString("a set element");
      if (Element.empty()) break;
      if (!First) FOut.Add(", ", 2);
      First = false;
      FOut.Add(Element);
    }
    FOut.Put(']');
  }

  void WriteBinary(const uint8_t* P, uint32_t Len, size_t Indent) {
    constexpr size_t BytesPerLine = 32;
    const size_t Lines = (Len + BytesPerLine - 1) / BytesPerLine;
    const size_t LineIndent = Indent + 2;
    const size_t Total = 2 + Lines * (LineIndent + 1) + size_t(Len) * 2 + Indent + 2;
    char* O = FOut.Room(Total);
    *O++ = '{';
    *O++ = '\n';
    for (size_t Left = Len; Left > 0;) {
      const size_t N = std::min(Left, BytesPerLine);
      std::memset(O, ' ', LineIndent);
      O += LineIndent;
      for (size_t I = 0; I < N; ++I, O += 2) std::memcpy(O, HexPairs.Chars + 2 * P[I], 2);
      *O++ = '\n';
      P += N;
      Left -= N;
    }
    std::memset(O, ' ', Indent);
    O += Indent;
    *O++ = '}';
    *O++ = '\n';
    FOut.Commit(Total);
  }

  void WriteNarrow(const uint8_t* P, size_t Len, const bool* IsPrintable) {
    TStringWriter W(FOut);
    const uint8_t* E = P + Len;
    while (P < E) {
      if (IsPrintable[*P]) {
        const uint8_t* R = P + 1;
        while (R < E && IsPrintable[*R]) ++R;
        W.Run(P, R);
        P = R;
      } else {
        W.ByteCode(*P++);
      }
    }
    W.Finish(Len == 0);
  }

  void WriteWide(const uint8_t* P, uint32_t Count) {
    TStringWriter W(FOut);
    for (uint32_t I = 0; I < Count; ++I, P += 2) {
      const uint16_t Unit = uint16_t(P[0] | P[1] << 8);
      if (Unit >= 32 && Unit <= 126)
        W.Char(char(Unit));
      else
        W.Code(Unit);
    }
    W.Finish(Count == 0);
  }

  // Code points as the platform decodes them: no check of continuation bytes,
  // and any byte that is neither ASCII nor a 2- or 3-byte lead starts a 4-byte
  // sequence of which 5 lead bits are kept. Two choices of ours:
  // - a valid 4-byte sequence prints as its UTF-16 pair, which parses back to
  //   the same character (the platform's number is wrong and unparseable);
  // - a sequence cut short by the end of the string prints its lead byte as
  //   #byte (its Latin-1 reading) and decoding goes on with the next byte; the
  //   platform would read past the string here.
  void WriteUtf8Decoded(const uint8_t* P, size_t Len) {
    TStringWriter W(FOut);
    const uint8_t* E = P + Len;
    while (P < E) {
      const uint8_t B = *P;
      if (B < 0x80) {
        if (B >= 32 && B <= 126)
          W.Char(char(B));
        else
          W.ByteCode(B);
        ++P;
        continue;
      }
      const size_t Need = (B & 0xE0) == 0xC0 ? 2 : (B & 0xF0) == 0xE0 ? 3 : 4;
      if (size_t(E - P) < Need) {
        W.ByteCode(B);
        ++P;
        continue;
      }
      uint32_t C;
      if (Need == 2) {
        C = uint32_t(B & 0x1F) << 6 | (P[1] & 0x3F);
      } else if (Need == 3) {
        C = uint32_t(B & 0x0F) << 12 | uint32_t(P[1] & 0x3F) << 6 | (P[2] & 0x3F);
      } else {
        const uint32_t Tail =
            uint32_t(P[1] & 0x3F) << 12 | uint32_t(P[2] & 0x3F) << 6 | (P[3] & 0x3F);
        const bool Continued =
            (P[1] & 0xC0) == 0x80 && (P[2] & 0xC0) == 0x80 && (P[3] & 0xC0) == 0x80;
        const uint32_t Valid = uint32_t(B & 0x07) << 18 | Tail;
        if (B >= 0xF0 && B <= 0xF4 && Continued && Valid >= 0x10000 && Valid <= 0x10FFFF) {
          W.Code(0xD800 + ((Valid - 0x10000) >> 10));
          W.Code(0xDC00 + ((Valid - 0x10000) & 0x3FF));
          P += 4;
          continue;
        }
        C = uint32_t(B & 0x1F) << 18 | Tail;
      }
      if (C >= 32 && C <= 126)
        W.Char(char(C));
      else
        W.Code(C);
      P += Need;
    }
    W.Finish(Len == 0);
  }

  const uint8_t* const FStart;
  const uint8_t* FPos;
  const uint8_t* const FEnd;
  const int64_t FBase;
  const bool FKeepUtf8;
  int FDepth = 0;
  TTextBuffer FOut;
};

}  // namespace

void ObjectBinaryToText(TStream& Input, TStream& Output, TObjectTextEncoding Encoding) {
  const int64_t Start = Input.Position();
  size_t Used = 0;
  std::string Text;
  if (auto* Memory = dynamic_cast<TMemoryStream*>(&Input)) {
    // Parse in place; nothing was read, so a failure leaves Input where it was.
    std::string_view Data = Memory->View();
    Data.remove_prefix(size_t(std::clamp<int64_t>(Start, 0, int64_t(Data.size()))));
    Text = TBinaryToText(Data, Start, Encoding).Convert(Used);
  } else {
    const std::string Data = Input.ReadRest();
    try {
      Text = TBinaryToText(Data, Start, Encoding).Convert(Used);
    } catch (...) {
      Input.SetPosition(Start);
      throw;
    }
  }
  Input.SetPosition(Start + int64_t(Used));
  Output.WriteBuffer(Text);
}

std::string ObjectBinaryToText(std::string_view Binary, TObjectTextEncoding Encoding) {
  size_t Used = 0;
  return TBinaryToText(Binary, 0, Encoding).Convert(Used);
}

std::string ObjectBinariesToText(std::span<const std::string> Binaries,
                                 TObjectTextEncoding Encoding) {
  std::string Text;
  for (size_t I = 0; I < Binaries.size(); ++I) {
    try {
      size_t Used = 0;
      Text += TBinaryToText(Binaries[I], 0, Encoding).Convert(Used);
    } catch (const EReadError& E) {
      throw EReadError("Block " + std::to_string(I + 1) + ": " + E.Message());
    }
  }
  return Text;
}

}  // namespace lcl

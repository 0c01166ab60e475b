/*
 * Checks the structure of a binary component stream with a single cursor FPos over borrowed bytes,
 * without interpreting any value. Object reads a header, a property list ended by an empty name,
 * then child objects up to a zero byte; Value skips one value by its type byte and recurses into
 * lists, sets and collections. Every helper answers false on trouble and Fail keeps only the first
 * message, so Error names the first spot that failed. Validate, RootIsFrame and RootClassName each
 * set FPos themselves and can be called in any order.
 */
#include "lcl/streaming/streamscan.h"

#include <cstring>

#include "lcl/streaming/objecttext.h"

namespace lcl {

bool TComponentStreamScanner::Fail(const char* What) {
  // Keeps the first error only, so failures reported while the recursion unwinds cannot hide it;
  // with FPos 37 the message ends "at byte 37".
  if (FError.empty()) FError = std::string(What) + " at byte " + std::to_string(FPos);
  return false;
}

bool TComponentStreamScanner::Take(size_t N) {
  // Written as remaining size against N so a huge N cannot overflow; FPos never passes the data
  // size, so the subtraction cannot wrap.
  if (FData.size() - FPos < N) return Fail("the data ends early");
  FPos += N;
  return true;
}

bool TComponentStreamScanner::ShortString(std::string_view& Out) {
  if (FPos >= FData.size()) return Fail("the data ends early");
  // One length byte, then that many bytes: "\x03Foo" moves the cursor by 4, and Out views "Foo"
  // inside FData.
  size_t N = uint8_t(FData[FPos]);
  if (!Take(1) || !Take(N)) return false;
  Out = FData.substr(FPos - N, N);
  return true;
}

bool TComponentStreamScanner::Header(std::string_view& ClassName, std::string_view& Name) {
  // A byte whose high nibble is all ones is a flags byte, such as the writer's 0xF0 | ffInline;
  // with ffChildPos a position value follows and is skipped.
  if (FPos < FData.size() && (uint8_t(FData[FPos]) & 0xF0) == 0xF0) {
    uint8_t Flags = uint8_t(FData[FPos++]);
    if ((Flags & ffChildPos) && !Value(0)) return false;
  }
  return ShortString(ClassName) && ShortString(Name);
}

bool TComponentStreamScanner::Object(int Depth) {
  // Bounds the recursion so deeply nested data cannot exhaust the stack.
  if (Depth > MaxObjectTextNesting) return Fail("objects nested too deeply");
  std::string_view ClassName, Name, Prop;
  if (!Header(ClassName, Name)) return false;
  for (;;) {
    if (!ShortString(Prop)) return false;
    if (Prop.empty()) break;
    if (!Value(Depth + 1)) return false;
  }
  for (;;) {
    if (FPos >= FData.size()) return Fail("the data ends early");
    // A zero byte ends the children and is consumed.
    if (FData[FPos] == 0) return Take(1);
    if (!Object(Depth + 1)) return false;
  }
}

bool TComponentStreamScanner::Value(int Depth) {
  if (Depth > MaxObjectTextNesting) return Fail("values nested too deeply");
  if (FPos >= FData.size()) return Fail("the data ends early");
  // Reads the four bytes just taken, so it is valid only after Take(4) succeeded; the && order
  // below ensures that.
  auto Le32 = [this] {
    uint32_t V;
    std::memcpy(&V, FData.data() + FPos - 4, 4);
    return size_t(V);
  };
  std::string_view S;
  switch (TValueType(uint8_t(FData[FPos++]))) {
    // A null marker where a value must stand is an error; stepping back makes the message point at
    // that type byte.
    case TValueType::vaNull: --FPos; return Fail("a property has no value");
    case TValueType::vaList:
      for (;;) {
        if (FPos >= FData.size()) return Fail("the data ends early");
        if (FData[FPos] == 0) return Take(1);
        if (!Value(Depth + 1)) return false;
      }
    case TValueType::vaInt8: return Take(1);
    case TValueType::vaInt16: return Take(2);
    case TValueType::vaInt32:
    case TValueType::vaSingle: return Take(4);
    case TValueType::vaExtended: return Take(10);
    case TValueType::vaString:
    case TValueType::vaIdent: return ShortString(S);
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil: return true;
    case TValueType::vaSet:
      for (;;) {
        if (!ShortString(S)) return false;
        if (S.empty()) return true;
      }
    case TValueType::vaBinary:
    case TValueType::vaLString:
    case TValueType::vaUTF8String: return Take(4) && Take(Le32());
    case TValueType::vaWString:
    // The count is in 16-bit units: 5 characters take 10 bytes.
    case TValueType::vaUString: return Take(4) && Take(Le32() * 2);
    case TValueType::vaCurrency:
    case TValueType::vaDate:
    case TValueType::vaInt64:
    case TValueType::vaQWord: return Take(8);
    case TValueType::vaCollection:
      for (;;) {
        if (FPos >= FData.size()) return Fail("the data ends early");
        uint8_t B = uint8_t(FData[FPos]);
        if (B == 0) return Take(1);
        // Each item may start with an order value; then a list marker must follow, and the item's
        // properties run to an empty name.
        if (B != uint8_t(TValueType::vaList) && !Value(Depth + 1)) return false;
        if (FPos >= FData.size() || FData[FPos] != char(TValueType::vaList))
          return Fail("a collection item is malformed");
        ++FPos;
        for (;;) {
          if (!ShortString(S)) return false;
          if (S.empty()) break;
          if (!Value(Depth + 1)) return false;
        }
      }
  }
  // Steps back so the error names the offset of the unknown type byte.
  --FPos;
  return Fail("unknown value type");
}

bool TComponentStreamScanner::Validate() {
  FPos = 0;
  FError.clear();
  if (FData.size() < 4 || std::memcmp(FData.data(), FilerSignature, 4) != 0)
    return Fail("not a component stream (no TPF0 signature)");
  FPos = 4;
  if (!Object(0)) return false;
  // Bytes after the root object are not examined, so data may carry more after it.
  FStreamSize = FPos;
  return true;
}

bool TComponentStreamScanner::RootIsFrame() {
  FPos = 0;
  if (FData.size() < 4 || std::memcmp(FData.data(), FilerSignature, 4) != 0) return false;
  FPos = 4;
  std::string_view ClassName, Name, Prop;
  if (!Header(ClassName, Name)) return false;
  if (ClassName == "TFrame") return true;
  // Looks only at the root's own properties; reaching the empty name that ends them, or any error,
  // means no frame.
  for (;;) {
    if (!ShortString(Prop) || Prop.empty()) return false;
    if (Prop == "DesignLeft" || Prop == "DesignTop") return true;
    // Depth 1 since these values sit inside the root object.
    if (!Value(1)) return false;
  }
}

std::string TComponentStreamScanner::RootClassName() {
  // Needs no prior Validate; data too short or with a malformed header gives an empty name, and
  // the signature itself is not compared here.
  FPos = 4;
  std::string_view ClassName, Name;
  if (FData.size() < 4 || !Header(ClassName, Name)) return {};
  return std::string(ClassName);
}

}  // namespace lcl

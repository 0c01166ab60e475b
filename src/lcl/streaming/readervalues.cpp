// TReader's values: the primitives DefineProperties uses and the structure
// walks that find where a value or an object ends.
#include <algorithm>
#include <cmath>

#include "lcl/streaming/extendedvalue.h"
#include "lcl/streaming/readerimpl.h"
#include "lcl/streaming/utf16.h"

namespace lcl {

namespace {

// These are the types ReadInt64 and ReadFloat accept; ReadInteger accepts only the first three.
bool IsIntegerType(TValueType T) {
  return T == TValueType::vaInt8 || T == TValueType::vaInt16 || T == TValueType::vaInt32 ||
         T == TValueType::vaInt64 || T == TValueType::vaQWord;
}

// Bytes is what the text takes in the stream.
void CheckTextSize(uint64_t Bytes, uint32_t Limit) {
  // Bytes is 64-bit, so a doubled UTF-16 count cannot overflow before the comparison. With
  // DesignTextLimit (1048576), a text of 1048577 bytes is refused. The error is a plain
  // EReadError, not EStreamDamaged, so a property read can report it and skip the value.
  if (Bytes <= Limit) return;
  throw EReadError("a text of " + std::to_string(Bytes) + " bytes was refused: texts are limited to " +
                   std::to_string(Limit) + " bytes, far more than any real design holds");
}

}  // namespace

// { TImpl }

TReader::TImpl::TImpl(TStream& S) : Stream(S), Origin(S.Position()) {
  // In-memory streams are read in place; others are read whole, once.
  if (auto* M = dynamic_cast<TMemoryStream*>(&S)) {
    // Origin is clamped to Size, so a position past the end gives empty data instead of making
    // substr throw.
    Data = M->View().substr(size_t(std::min<int64_t>(Origin, M->Size())));
  } else {
    // The stream is put back at Origin, which is the base the destructor adds Pos to.
    Owned = S.ReadRest();
    S.SetPosition(Origin);
    Data = Owned;
  }
}

// vaQWord's unsigned value is reinterpreted as int64, so values above INT64_MAX come back
// negative. A type that is not an integer fails as a bad value.
int64_t TReader::TImpl::ReadIntegerValue(TValueType T) {
  switch (T) {
    case TValueType::vaInt8: return Fixed<int8_t>();
    case TValueType::vaInt16: return Fixed<int16_t>();
    case TValueType::vaInt32: return Fixed<int32_t>();
    case TValueType::vaInt64: return Fixed<int64_t>();
    case TValueType::vaQWord: return int64_t(Fixed<uint64_t>());
    default: ValueError();
  }
}

// A prefix is present only when the first byte's high nibble is F; the low nibble holds the flags,
// so 0xF2 gives flags 0x2. Any other byte is the class name's length byte and is left in place.
void TReader::TImpl::ReadPrefix(uint8_t& Flags, int32_t& ChildPos) {
  Flags = 0;
  ChildPos = 0;
  if ((PeekByte() & 0xF0) != 0xF0) return;
  Flags = Byte() & 0x0F;
  if (Flags & ffChildPos) {
    auto T = TValueType(Byte());
    // A child position of any other type counts as damage, because nothing would mark where it
    // ends.
    if (T != TValueType::vaInt8 && T != TValueType::vaInt16 && T != TValueType::vaInt32)
      Damaged(SInvalidPropertyValue);
    ChildPos = int32_t(ReadIntegerValue(T));
  }
}

// The walk consumes the type byte and then the payload. A type byte that none of the cases names
// falls through to Damaged.
void TReader::TImpl::SkipValue() {
  auto T = TValueType(Byte());
  switch (T) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil: return;
    case TValueType::vaList: {
      TDepthGuard G(*this);
      while (PeekByte() != 0) SkipValue();
      ++Pos;
      return;
    }
    case TValueType::vaInt8: return void(Bytes(1));
    case TValueType::vaInt16: return void(Bytes(2));
    case TValueType::vaInt32:
    case TValueType::vaSingle: return void(Bytes(4));
    case TValueType::vaInt64:
    case TValueType::vaQWord:
    case TValueType::vaCurrency:
    case TValueType::vaDate: return void(Bytes(8));
    case TValueType::vaExtended: return void(Bytes(10));
    case TValueType::vaString:
    case TValueType::vaIdent: return void(ShortString());
    case TValueType::vaLString:
    case TValueType::vaBinary:
    case TValueType::vaUTF8String: return void(Bytes(Fixed<uint32_t>()));
    case TValueType::vaWString:
    case TValueType::vaUString: {
      uint32_t N = Fixed<uint32_t>();
      // The count is checked against the bytes left before it is doubled, so an impossible count
      // is a read error.
      if (N > Remaining() / 2) ReadError();
      return void(Bytes(size_t(N) * 2));
    }
    case TValueType::vaSet:
      // The element names are consumed until the empty name that ends the set.
      while (!ShortString().empty()) {
      }
      return;
    case TValueType::vaCollection: {
      TDepthGuard G(*this);
      while (PeekByte() != 0) {
        // Each item is an optional 8, 16 or 32-bit index, then vaList, then properties ended by
        // 00. The whole collection ends with another 00.
        if (PeekByte() != uint8_t(TValueType::vaList)) {
          auto IT = TValueType(Byte());
          if (IT != TValueType::vaInt8 && IT != TValueType::vaInt16 && IT != TValueType::vaInt32)
            Damaged(SInvalidPropertyValue);
          ReadIntegerValue(IT);
        }
        if (Byte() != uint8_t(TValueType::vaList)) Damaged(SInvalidPropertyValue);
        while (PeekByte() != 0) SkipProperty();
        ++Pos;
      }
      ++Pos;
      return;
    }
  }
  Damaged("Invalid property type from streamed property: " + std::to_string(int(T)));
}

// SkipHeader is false when ReadComponent has already read the header. Properties and then children
// are skipped, with each child skipped recursively and each list ended by 00.
void TReader::TImpl::SkipComponent(bool SkipHeader) {
  TDepthGuard G(*this);
  if (SkipHeader) {
    uint8_t Flags;
    int32_t ChildPos;
    ReadPrefix(Flags, ChildPos);
    ShortString();
    ShortString();
  }
  while (PeekByte() != 0) SkipProperty();
  ++Pos;
  while (PeekByte() != 0) SkipComponent(true);
  ++Pos;
}

// { TReader primitives }

TValueType TReader::NextValue() {
  // The byte is peeked without being consumed; at the end of the data this is a read error.
  return TValueType(FImpl->PeekByte());
}

TValueType TReader::ReadValue() {
  return TValueType(FImpl->Byte());
}

// The type byte is consumed only when it matches; a mismatch is a bad value, not damage.
void TReader::CheckValue(TValueType Value) {
  if (NextValue() != Value) TImpl::ValueError();
  ++FImpl->Pos;
}

int32_t TReader::ReadInteger() {
  TValueType T = NextValue();
  if (T != TValueType::vaInt8 && T != TValueType::vaInt16 && T != TValueType::vaInt32)
    TImpl::ValueError();
  ++FImpl->Pos;
  return int32_t(FImpl->ReadIntegerValue(T));
}

int64_t TReader::ReadInt64() {
  TValueType T = NextValue();
  if (!IsIntegerType(T)) TImpl::ValueError();
  ++FImpl->Pos;
  return FImpl->ReadIntegerValue(T);
}

bool TReader::ReadBoolean() {
  TValueType T = NextValue();
  if (T != TValueType::vaTrue && T != TValueType::vaFalse) TImpl::ValueError();
  ++FImpl->Pos;
  return T == TValueType::vaTrue;
}

// Integer values are accepted as floats too.
long double TReader::ReadFloat() {
  TValueType T = NextValue();
  switch (T) {
    case TValueType::vaExtended: {
      ++FImpl->Pos;
      auto B = FImpl->Bytes(10);
      return ExtendedToLongDouble(reinterpret_cast<const uint8_t*>(B.data()));
    }
    case TValueType::vaSingle: ++FImpl->Pos; return FImpl->Fixed<float>();
    case TValueType::vaDate: ++FImpl->Pos; return FImpl->Fixed<double>();
    // Currency is fixed point scaled by 10000, so a stored 12345 reads as 1.2345.
    case TValueType::vaCurrency: ++FImpl->Pos; return (long double)FImpl->Fixed<int64_t>() / 10000;
    default:
      if (!IsIntegerType(T)) TImpl::ValueError();
      ++FImpl->Pos;
      return (long double)FImpl->ReadIntegerValue(T);
  }
}

// The unit count is checked first against the data left, then against the text limit. The units
// are assembled little-endian whatever the host.
std::u16string TReader::TImpl::Utf16(uint32_t Limit) {
  uint32_t N = Fixed<uint32_t>();
  if (N > Remaining() / 2) ReadError();
  CheckTextSize(uint64_t(N) * 2, Limit);
  std::string_view B = Bytes(size_t(N) * 2);
  std::u16string W(N, u'\0');
  for (size_t K = 0; K < N; ++K) W[K] = char16_t(uint8_t(B[2 * K]) | (uint8_t(B[2 * K + 1]) << 8));
  return W;
}

std::string TReader::ReadString() {
  TValueType T = NextValue();
  switch (T) {
    // A short string is at most 255 bytes and is not checked against the limit.
    case TValueType::vaString: ++FImpl->Pos; return std::string(FImpl->ShortString());
    case TValueType::vaLString:
    case TValueType::vaUTF8String: {
      ++FImpl->Pos;
      const std::string_view B = FImpl->Bytes(FImpl->Fixed<uint32_t>());
      // Bytes has already checked the length against the data, so a length beyond the data counts
      // as damage before the limit is tested.
      CheckTextSize(B.size(), FTextLimit);
      return std::string(B);
    }
    case TValueType::vaWString:
    case TValueType::vaUString: ++FImpl->Pos; return Utf16ToUtf8(FImpl->Utf16(FTextLimit));
    default: TImpl::ValueError();
  }
}

std::u16string TReader::ReadWideString() {
  TValueType T = NextValue();
  if (T == TValueType::vaWString || T == TValueType::vaUString) {
    ++FImpl->Pos;
    return FImpl->Utf16(FTextLimit);
  }
  // Narrow string kinds are read as UTF-8 and converted.
  return Utf8ToUtf16(ReadString());
}

// False, True, nil and Null are read as identifier names, so enumeration and identifier properties
// accept them.
std::string TReader::ReadIdent() {
  TValueType T = NextValue();
  switch (T) {
    case TValueType::vaIdent: ++FImpl->Pos; return std::string(FImpl->ShortString());
    case TValueType::vaFalse: ++FImpl->Pos; return "False";
    case TValueType::vaTrue: ++FImpl->Pos; return "True";
    case TValueType::vaNil: ++FImpl->Pos; return "nil";
    case TValueType::vaNull: ++FImpl->Pos; return "Null";
    default: TImpl::ValueError();
  }
}

void TReader::ReadListBegin() {
  CheckValue(TValueType::vaList);
}

void TReader::ReadListEnd() {
  CheckValue(TValueType::vaNull);
}

bool TReader::EndOfList() {
  // A 00 byte ends property lists, component lists, lists and collections alike.
  return FImpl->PeekByte() == 0;
}

void TReader::SkipValue() {
  FImpl->SkipValue();
}

void TReader::ReadBinary(TStream& Stream) {
  CheckValue(TValueType::vaBinary);
  std::string_view B = FImpl->Bytes(FImpl->Fixed<uint32_t>());
  Stream.WriteBuffer(B);
}

void TReader::ReadSignature() {
  // A signature cut short is a read error, while four wrong bytes are an invalid image; both are
  // stream damage.
  if (FImpl->Remaining() < 4) TImpl::ReadError();
  if (FImpl->Bytes(4) != std::string_view(FilerSignature, 4)) TImpl::Damaged(SInvalidImage);
}

}  // namespace lcl

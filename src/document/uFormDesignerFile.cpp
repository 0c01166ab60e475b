/*
 * Turns a design file of any accepted kind into one binary component stream. DetectKind classifies
 * the input by its first ten bytes. A container then has its payload XOR-descrambled in place and
 * inflated under a size cap, a binary stream is taken as it is, and a text form goes through
 * ObjectTextToBinary. The result is scanned once for a frame root and then written to Output, only
 * after every conversion step has succeeded.
 */
#include "uFormDesignerFile.h"

#include <zlib.h>

#include <cstring>
#include <memory>
#include <vector>

#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/streamscan.h"

using namespace lcl;

std::string ZLibErrorMessage(int Code) {
  switch (Code) {
    case Z_NEED_DICT: return "need dictionary";
    case Z_STREAM_END: return "stream end";
    case Z_OK: return "";
    case Z_ERRNO: return "file error";
    case Z_STREAM_ERROR: return "stream error";
    case Z_DATA_ERROR: return "data error";
    case Z_MEM_ERROR: return "insufficient memory";
    case Z_BUF_ERROR: return "buffer error";
    case Z_VERSION_ERROR: return "incompatible version";
    default: return "unknown zlib error " + std::to_string(Code);
  }
}

namespace {

constexpr size_t StepSize = 32768;

[[noreturn]] void RaiseZLib(int Code) {
  throw EZDecompressionError(ZLibErrorMessage(Code));
}

// 32 KiB steps in and out, as the container was always read; the inflate state
// is ended on every path.
std::string Inflate(const uint8_t* Data, size_t Size, int64_t Limit) {
  // Zero-initialised so that zalloc, zfree and opaque are null and zlib uses its default
  // allocator.
  z_stream Z{};
  int Rc = inflateInit(&Z);
  if (Rc < 0) RaiseZLib(Rc);
  // TEnd calls inflateEnd when the function returns or any of the throws below leaves it.
  struct TEnd {
    z_stream* S;
    ~TEnd() { inflateEnd(S); }
  } End{&Z};

  std::string Out;
  std::unique_ptr<uint8_t[]> Buf(new uint8_t[StepSize]);
  size_t Offset = 0;
  bool StreamEnd = false;
  while (!StreamEnd) {
    // Input goes in 32 KiB chunks, and LastChunk switches the flush to Z_FINISH once every input
    // byte has been handed over.
    size_t Chunk = std::min(StepSize, Size - Offset);
    Z.next_in = const_cast<uint8_t*>(Data + Offset);
    Z.avail_in = uInt(Chunk);
    Offset += Chunk;
    const bool LastChunk = Offset == Size;
    do {
      Z.next_out = Buf.get();
      Z.avail_out = uInt(StepSize);
      uInt InBefore = Z.avail_in;
      Rc = inflate(&Z, LastChunk ? Z_FINISH : Z_NO_FLUSH);
      // Z_BUF_ERROR only means this call could make no progress; the progress check below decides
      // whether that is fatal.
      if (Rc < 0 && Rc != Z_BUF_ERROR) RaiseZLib(Rc);
      size_t Produced = StepSize - Z.avail_out;
      // The cap is checked before appending, so Out never grows past Limit. With Limit 256 MiB,
      // output that already holds 256 MiB is refused as soon as one more byte is produced.
      if (Out.size() + Produced > size_t(Limit))
        throw EZDecompressionError("the design inflates to more than " + std::to_string(Limit) +
                                   " bytes and is refused");
      Out.append(reinterpret_cast<const char*>(Buf.get()), Produced);
      if (Rc == Z_STREAM_END) {
        // Bytes after the end of the zlib stream are ignored: the content is
        // complete and its checksum verified.
        StreamEnd = true;
        break;
      }
      if (Rc == Z_NEED_DICT) RaiseZLib(Rc);
      // No progress at all means the compressed data ended before the stream
      // did; waiting for more would never end.
      if (Produced == 0 && Z.avail_in == InBefore) {
        // This chunk is used up but more input remains, so the outer loop feeds the next chunk
        // rather than failing.
        if (Z.avail_in == 0 && !LastChunk) break;
        throw EZDecompressionError("unexpected end of compressed data");
      }
    } while (Z.avail_in > 0 || Z.avail_out == 0);
    // All input was given with Z_FINISH and the stream end never came, so the data was truncated.
    if (LastChunk && !StreamEnd) throw EZDecompressionError("unexpected end of compressed data");
  }
  return Out;
}

}  // namespace

// { TFormResFile }

const std::array<uint8_t, 16>& TFormResFile::ScrambleKey() {
  static constexpr std::array<uint8_t, 16> Key = {0x5A, 0xC3, 0x17, 0x9E, 0x62, 0xD4, 0x0B, 0x8F,
                                                  0x31, 0xE6, 0x74, 0x2D, 0xB9, 0x48, 0xF0, 0x1C};
  return Key;
}

void TFormResFile::Scramble(uint8_t* Data, size_t Count) {
  const auto& Key = ScrambleKey();
  for (size_t I = 0; I < Count; ++I) Data[I] ^= Key[I & 15];
}

std::string TFormResFile::InflatePayload(const uint8_t* Data, size_t Size, int64_t Limit) {
  return Inflate(Data, Size, Limit);
}

TDesignFileKind TFormResFile::DetectKind(TStream& Input) {
  Input.SetPosition(0);
  // Anything of 12 bytes or fewer is unknown, whatever it starts with.
  if (Input.Size() <= 12) return TDesignFileKind::dfkUnknown;
  char Head[10];
  Input.ReadBuffer(Head, 10);
  // The kinds are tried in a fixed order: the ten-byte container magic, then the four-byte filer
  // signature, then the word "object". The first match wins.
  if (std::memcmp(Head, ContainerMagic, 10) == 0) return TDesignFileKind::dfkContainer;
  if (std::memcmp(Head, FilerSignature, 4) == 0) return TDesignFileKind::dfkBinary;
  if (std::memcmp(Head, "object", 6) == 0) return TDesignFileKind::dfkText;
  return TDesignFileKind::dfkUnknown;
}

bool TFormResFile::LoadFromStream(TStream& Input, TStream& Output, bool& IsFrame) {
  // A design already in memory is read in place, not copied once more.
  std::string Binary, Held;
  std::string_view Result;
  switch (DetectKind(Input)) {
    case TDesignFileKind::dfkUnknown: return false;
    case TDesignFileKind::dfkContainer: {
      uint8_t Flag[2];
      Input.ReadBuffer(Flag, 2);
      // The two bytes after the magic are read as a little-endian number: bytes 01 00 give 1. A
      // zero flag makes the file count as no design.
      if ((Flag[0] | (Flag[1] << 8)) == 0) return false;
      // The payload is its own copy, so descrambling it in place leaves Input unchanged.
      std::string Payload = Input.ReadRest();
      auto* P = reinterpret_cast<uint8_t*>(Payload.data());
      Scramble(P, Payload.size());
      Binary = InflatePayload(P, Payload.size(), MaxInflatedSize);
      Result = Binary;
      break;
    }
    case TDesignFileKind::dfkBinary:
      Input.SetPosition(0);
      Result = Input.ReadRestInPlace(Held);
      break;
    case TDesignFileKind::dfkText:
      Input.SetPosition(0);
      Binary = ObjectTextToBinary(Input.ReadRestInPlace(Held));
      Result = Binary;
      break;
  }
  // The flag is only ever set here, never cleared, so the caller must reset it beforehand.
  if (TComponentStreamScanner(Result).RootIsFrame()) IsFrame = true;
  Output.SetPosition(0);
  Output.WriteBuffer(Result);
  Output.SetPosition(0);
  return true;
}

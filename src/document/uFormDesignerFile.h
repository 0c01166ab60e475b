// The design-file reader: turns any accepted design file (the old scrambled
// and compressed container, the plain binary component stream, or the text
// form) into the binary component stream the rest of the program works with.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "lcl/streaming/streams.h"
#include "lcl/sysutils.h"

LCL_EXCEPTION(EZLibError, lcl::Exception)
LCL_EXCEPTION(EZDecompressionError, EZLibError)

// The standard zlib message text for a zlib result code.
std::string ZLibErrorMessage(int Code);

enum class TDesignFileKind { dfkUnknown, dfkContainer, dfkBinary, dfkText };

class TFormResFile {
 public:
  // Converts Input (read from its start) into the binary stream in Output,
  // positioned at 0. Answers false, with Output untouched, when the content is
  // not a design file. Sets IsFrame to true when the design's root is a frame;
  // never resets it. Raises EZDecompressionError for a damaged container and
  // the text converter's and stream errors for the other kinds.
  static bool LoadFromStream(lcl::TStream& Input, lcl::TStream& Output, bool& IsFrame);

  // Which kind the first bytes announce (never the file name).
  static TDesignFileKind DetectKind(lcl::TStream& Input);

  // The container's scramble key. Files written with another key cannot be read.
  static const std::array<uint8_t, 16>& ScrambleKey();
  // XORs Data in place with the key, byte i with key byte i mod 16.
  static void Scramble(uint8_t* Data, size_t Count);

  // Inflates a descrambled container payload in 32 KiB steps, refusing
  // output beyond Limit bytes.
  static std::string InflatePayload(const uint8_t* Data, size_t Size, int64_t Limit);

  // A container that inflates past this is refused: no real design comes near,
  // and a small hostile file must not be able to fill the memory.
  static constexpr int64_t MaxInflatedSize = int64_t(256) * 1024 * 1024;
  static constexpr char ContainerMagic[10] = {'P', 'A', 'V', 'E', 'X', 'F', 'O', 'R', 'M', 'Z'};
};

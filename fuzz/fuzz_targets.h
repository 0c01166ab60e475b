// The fuzz targets as plain functions: the libFuzzer entry points in
// fuzz_*.cpp call them, and the regression replay test runs every input kept
// under fuzz/regressions/<target>/ through the same code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pavexfuzz {

// Runs one input. The platform's exceptions are the right answer to bad
// input and are caught here; the answer is empty, or says which rule beyond
// "no crash, no leak" the input broke (a round trip that changed bytes...).
using TTargetFunc = std::string (*)(std::string_view Data);

std::string FormResFile(std::string_view Data);    // any bytes as a design file
std::string TextToBinary(std::string_view Data);   // text form to binary and back
std::string BinaryToText(std::string_view Data);   // binary streams to text
std::string ReadComponent(std::string_view Data);  // binary read into a design, written back
std::string TextBlocks(std::string_view Data);     // clipboard text of several blocks
std::string Paste(std::string_view Data);          // clipboard text pasted into a design
std::string ImageData(std::string_view Data);      // image list data and image file headers

struct TTarget {
  std::string_view Name;  // the executable's name: fuzz_text_to_binary...
  TTargetFunc Run;
};
std::span<const TTarget> Targets();
const TTarget* FindTarget(std::string_view Name);

// For LLVMFuzzerTestOneInput: a broken rule is reported and traps, so
// libFuzzer keeps the input.
int RunOrTrap(TTargetFunc Run, const uint8_t* Data, size_t Size);

}  // namespace pavexfuzz

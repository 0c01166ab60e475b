// A light walk over a binary component stream that interprets no values:
// checks its structure and answers questions about the root, without the
// cost of a full reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lcl {

class TComponentStreamScanner {
 public:
  explicit TComponentStreamScanner(std::string_view Binary) : FData(Binary) {}

  // True when the whole tree is well formed and ends inside the data (every
  // value type the platform reads is accepted). Otherwise Error() says where.
  bool Validate();
  // Bytes the root object occupies, signature included (valid after Validate).
  size_t StreamSize() const { return FStreamSize; }
  const std::string& Error() const { return FError; }

  // The root is a frame: its class is TFrame, or it carries DesignLeft or
  // DesignTop, which the platform writes only for frames.
  bool RootIsFrame();
  std::string RootClassName();

 private:
  bool Header(std::string_view& ClassName, std::string_view& Name);
  bool Object(int Depth);
  bool Value(int Depth);
  bool ShortString(std::string_view& Out);
  bool Take(size_t N);
  bool Fail(const char* What);

  std::string_view FData;
  size_t FPos = 0;
  size_t FStreamSize = 0;
  std::string FError;
};

}  // namespace lcl

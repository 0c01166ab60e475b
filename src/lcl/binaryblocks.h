// Binary defined properties the model does not decode yet (an image list's
// bitmaps, a tree's nodes, a check list's states): kept as the stream had
// them and written back unchanged.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lcl {

class TFiler;

class TBinaryBlocks {
 public:
  // Declares Name as a binary property of the object being filed.
  void Define(TFiler* Filer, std::string_view Name);
  const std::string* Find(std::string_view Name) const;
  void Set(std::string_view Name, std::string Bytes);

 private:
  std::vector<std::pair<std::string, std::string>> FBlocks;
};

}  // namespace lcl

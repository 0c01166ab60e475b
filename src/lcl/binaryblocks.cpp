/*
 * Holds named byte blocks in insertion order and links them to a filer as binary properties,
 * taking a block whole from the stream on read and writing back the bytes held.
 */
#include "binaryblocks.h"

#include "lcl/streaming/filer.h"

namespace lcl {

void TBinaryBlocks::Define(TFiler* Filer, std::string_view Name) {
  const std::string* Have = Find(Name);
  std::string Key(Name);
  // Name is copied into Key because the callbacks outlive the call; only a held, non-empty block
  // is marked as data to write.
  Filer->DefineBinaryProperty(
      Name, [this, Key](TStream& S) { Set(Key, S.ReadRest()); },
      [this, Key](TStream& S) {
        if (const std::string* B = Find(Key)) S.WriteBuffer(*B);
      },
      Have && !Have->empty());
}

const std::string* TBinaryBlocks::Find(std::string_view Name) const {
  for (const auto& B : FBlocks)
    if (B.first == Name) return &B.second;
  return nullptr;
}

void TBinaryBlocks::Set(std::string_view Name, std::string Bytes) {
  for (auto& B : FBlocks)
    if (B.first == Name) {
      B.second = std::move(Bytes);
      return;
    }
  FBlocks.emplace_back(std::string(Name), std::move(Bytes));
}

}  // namespace lcl

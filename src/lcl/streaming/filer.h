// TFiler: what DefineProperties sees of the reader and the writer.
#pragma once

#include <functional>
#include <string_view>

#include "lcl/streaming/streams.h"

namespace lcl {

class TReader;
class TWriter;
class TPersistent;

using TReaderProc = std::function<void(TReader&)>;
using TWriterProc = std::function<void(TWriter&)>;
using TStreamProc = std::function<void(TStream&)>;

class TFiler {
 public:
  virtual ~TFiler() = default;
  // A value streamed with the reader/writer primitives under Name. The writer
  // writes it only when HasData; the reader calls ReadData when Name is met.
  virtual void DefineProperty(std::string_view Name, const TReaderProc& ReadData,
                              const TWriterProc& WriteData, bool HasData) = 0;
  // A binary block (vaBinary) under Name.
  virtual void DefineBinaryProperty(std::string_view Name, const TStreamProc& ReadData,
                                    const TStreamProc& WriteData, bool HasData) = 0;
  // The component being compared against when writing descendants (none here).
  TPersistent* Ancestor() const { return FAncestor; }

 protected:
  TPersistent* FAncestor = nullptr;
};

}  // namespace lcl

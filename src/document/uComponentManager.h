// TComponentManager: the design's two stream operations. Saving, opening,
// repair and preview write a component tree as the binary component stream
// and read such a stream back into an existing root (a design form, the frame
// of a frame document, or a preview form).
#pragma once

#include <functional>
#include <string>

#include "lcl/classes.h"
#include "lcl/streaming/reader.h"
#include "lcl/streaming/streams.h"

class TComponentManager {
 public:
  TComponentManager() = delete;

  // Writes Component as the root of a stream at position 0 of Stream (the
  // caller passes an empty stream) and leaves the position at 0.
  static void WriteComponentToStream(lcl::TComponent* Component, lcl::TStream& Stream);
  // Reads the stream into Root: the stored root name, properties and
  // children. Unknown properties are skipped silently; other errors inside
  // the stream are reported one by one and skipped. A stream too short for
  // the root's header raises EReadError.
  // TextLimit: see TReader::SetTextLimit.
  static void ReadComponentFromStream(lcl::TComponent* Root, lcl::TStream& Stream,
                                      uint32_t TextLimit = UINT32_MAX);
  // The name of the stream's root object; the position is left at 0.
  static std::string ReadRootName(lcl::TStream& Stream);
  static void AttachReaderEvents(lcl::TReader& Reader);
};

// Where read errors are shown ("error:" + message). The default writes to
// standard error; the GUI installs a message box.
void SetComponentManagerErrorReporter(std::function<void(const std::string&)> Reporter);

/*
 * Writes and reads the binary component stream of a design and routes read errors to a reporter
 * that can be replaced, falling back to standard error. Reading first takes the root's name from
 * the stream header itself and sets it on the root. It then hands the stream to a TReader whose
 * events resolve classes through the registry, skip unknown properties, accept every method name
 * and report but continue past other errors.
 */
#include "uComponentManager.h"

#include <cstdio>

#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/writer.h"
#include "palette/uComponents.h"
#include "uDisplayText.h"

using namespace lcl;

namespace {

std::function<void(const std::string&)>& ErrorReporter() {
  // A function-local static lives for the whole program and stays empty until
  // SetComponentManagerErrorReporter sets it.
  static std::function<void(const std::string&)> Reporter;
  return Reporter;
}

void ReportError(const std::string& Text) {
  if (ErrorReporter())
    ErrorReporter()(Text);
  else
    std::fprintf(stderr, "%s\n", EscapeForDisplay(Text).c_str());
}

}  // namespace

void SetComponentManagerErrorReporter(std::function<void(const std::string&)> Reporter) {
  ErrorReporter() = std::move(Reporter);
}

// { TComponentManager }

void TComponentManager::WriteComponentToStream(TComponent* Component, TStream& Stream) {
  Stream.SetPosition(0);
  WriteComponentAsBinaryToStream(Stream, Component);
  Stream.SetPosition(0);
}

std::string TComponentManager::ReadRootName(TStream& Stream) {
  // Skips the first four bytes of the header to the byte after them.
  Stream.SetPosition(4);
  uint8_t N = 0;
  Stream.ReadBuffer(&N, 1);
  // The filer flags (inherited, inline, child position) may come before the
  // class name, as the reader takes them.
  if ((N & 0xF0) == 0xF0) {
    if (N & ffChildPos) {
      uint8_t T = 0;
      Stream.ReadBuffer(&T, 1);
      int Size = T == uint8_t(TValueType::vaInt8)    ? 1
                 : T == uint8_t(TValueType::vaInt16) ? 2
                 : T == uint8_t(TValueType::vaInt32) ? 4
                                                     : 0;
      if (Size == 0) throw EReadError("Invalid value for property");
      Stream.Seek(Size, TSeekOrigin::soCurrent);
    }
    Stream.ReadBuffer(&N, 1);
  }
  // Skips the class name of N bytes; then the root name's length and bytes follow, and a length of
  // 0 yields an empty name.
  Stream.Seek(N, TSeekOrigin::soCurrent);
  uint8_t M = 0;
  Stream.ReadBuffer(&M, 1);
  std::string Name(M, '\0');
  if (M > 0) Stream.ReadBuffer(Name.data(), M);
  Stream.SetPosition(0);
  return Name;
}

void TComponentManager::AttachReaderEvents(TReader& Reader) {
  Reader.OnFindComponentClass = [](TReader&, const std::string& ClassName,
                                   const TClassInfo*& ComponentClass) {
    ComponentClass = GetRegisteredClass(ClassName);
  };
  Reader.OnPropertyNotFound = [](TReader&, TPersistent*, std::string&, bool, bool&, bool& Skip) {
    Skip = true;
  };
  // Every method lookup succeeds, so handler names in the stream never stop a read.
  Reader.OnFindMethod = [](TReader&, const std::string&, TMethod&, bool& Error) { Error = false; };
  Reader.OnError = [](TReader&, const std::string& Message, bool& Handled) {
    ReportError("error:" + Message);
    // Handled tells the reader to go on past the error.
    Handled = true;
  };
  Reader.OnAncestorNotFound = [](TReader&, const std::string&, const TClassInfo*, TComponent*&) {};
  Reader.OnSetName = [](TReader&, TComponent*, std::string&) {};
}

void TComponentManager::ReadComponentFromStream(TComponent* Root, TStream& Stream,
                                                uint32_t TextLimit) {
  Stream.SetPosition(0);
  TReader Reader(Stream);
  Reader.SetTextLimit(TextLimit);
  // The root gets its stored name before any property is read; ReadRootName leaves the position at
  // 0, so the reader still starts at the beginning.
  Root->SetName(ReadRootName(Stream));
  AttachReaderEvents(Reader);
  Reader.ReadRootComponent(Root);
}

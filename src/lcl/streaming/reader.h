// TReader: reads a binary component stream into live components.
//
// Errors come in two kinds. A damaged stream (data ending early, an unknown
// value type, nesting deeper than MaxObjectTextNesting, a bad signature)
// cannot be read past and raises EReadError out of the read. Everything else
// (unknown classes and properties, values of the wrong type, names that do not
// resolve) concerns one component or one property: it is offered to OnError,
// and when handled that component or property is skipped and reading goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lcl/classes.h"
#include "lcl/streaming/filer.h"
#include "lcl/streaming/objecttext.h"

namespace lcl {

class TCollection;

class TReader : public TFiler {
 public:
  // Reads from Stream's position; on destruction the stream stands just after
  // what was read.
  explicit TReader(TStream& Stream);
  ~TReader() override;

  // { events, in the platform's shape (reference parameters are the "var" ones) }
  // Asked first for every class name; when it leaves the class null the
  // catalogue is searched.
  std::function<void(TReader&, const std::string& ClassName, const TClassInfo*& ComponentClass)>
      OnFindComponentClass;
  // Handled with a new PropName: that property is tried instead. Skip: the
  // value is skipped silently.
  std::function<void(TReader&, TPersistent* Instance, std::string& PropName, bool IsPath,
                     bool& Handled, bool& Skip)>
      OnPropertyNotFound;
  // Error starts true; left true, the property fails with "Invalid value for property".
  std::function<void(TReader&, const std::string& MethodName, TMethod& Address, bool& Error)>
      OnFindMethod;
  std::function<void(TReader&, const std::string& Message, bool& Handled)> OnError;
  std::function<void(TReader&, TComponent* Component, std::string& Name)> OnSetName;
  std::function<void(TReader&, const std::string& ComponentName, const TClassInfo* ComponentClass,
                     TComponent*& Component)>
      OnAncestorNotFound;

  // { whole components }
  // Reads the stream's root into Root (a new component of the stream's class
  // when Root is null): its properties, then its children, created with the
  // root as owner and the object they are nested in as parent component. A
  // root in design state keeps its name; otherwise the stored name is given
  // to it through OnSetName.
  TComponent* ReadRootComponent(TComponent* Root);
  // Paste: reads a sequence of streams, each with its own signature, ended
  // by a 00 byte or by the end of the data (the platform's clipboard layout).
  // Every component is created owned by AOwner with AParent as parent
  // component; Proc hears each top-level one as soon as it is read.
  void ReadComponents(TComponent* AOwner, TComponent* AParent,
                      const std::function<void(TComponent*)>& Proc);
  // Clears Collection (unless the stream's list is empty) and adds its items.
  void ReadCollection(TCollection* Collection);

  TComponent* Root() const { return FRoot; }
  TComponent* Owner() const { return FOwner; }
  TComponent* Parent() const { return FParent; }
  // The property DefineProperties is being asked about; a handler that reads
  // it empties it.
  const std::string& PropName() const;

  // { primitives for DefineProperties }
  TValueType NextValue();
  TValueType ReadValue();
  void CheckValue(TValueType Value);
  int32_t ReadInteger();  // vaInt8, vaInt16, vaInt32
  int64_t ReadInt64();    // any integer type
  bool ReadBoolean();
  long double ReadFloat();          // vaExtended, vaSingle, vaDate, vaCurrency, integers
  // Any string kind, as UTF-8 or UTF-16. A text longer than the text limit
  // (in stream bytes: UTF-16 counts two per code unit) is refused with
  // EReadError, which a property's reading reports and skips.
  std::string ReadString();
  std::u16string ReadWideString();
  // No limit unless set. Design files get DesignTextLimit: no real design
  // holds a single text near it (the largest whole design seen is 1.3 MB),
  // and beyond it one caption from a hostile file could cost seconds and
  // hundreds of megabytes wherever it is shown or written. Streams the
  // designer makes itself (undo, preview, paste) keep whatever a user typed.
  static constexpr uint32_t DesignTextLimit = 1024 * 1024;
  void SetTextLimit(uint32_t Bytes) { FTextLimit = Bytes; }
  std::string ReadIdent();          // vaIdent; also False, True, nil and Null
  void ReadListBegin();
  void ReadListEnd();
  bool EndOfList();
  void SkipValue();
  // A vaBinary value: its payload is written to Stream.
  void ReadBinary(TStream& Stream);
  void ReadSignature();

  void DefineProperty(std::string_view Name, const TReaderProc& ReadData,
                      const TWriterProc& WriteData, bool HasData) override;
  void DefineBinaryProperty(std::string_view Name, const TStreamProc& ReadData,
                            const TStreamProc& WriteData, bool HasData) override;

 private:
  struct TImpl;
  TImpl* FImpl;
  TComponent* FRoot = nullptr;
  TComponent* FOwner = nullptr;
  TComponent* FParent = nullptr;
  uint32_t FTextLimit = UINT32_MAX;

  TComponent* ReadComponent();
  void ReadData(TComponent* Instance);
  void ReadProperty(TPersistent* Instance);
  void ReadPropValue(TPersistent* Instance, const TPropInfo* Prop);
  const TClassInfo* FindComponentClass(const std::string& ClassName);
  bool Error(const std::string& Message);
  void FixupReferences();
  void CallLoaded();
};

}  // namespace lcl

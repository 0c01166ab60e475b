// TWriter: writes live components as a binary component stream, byte for
// byte as the platform's writer does when it writes against no ancestor.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "lcl/classes.h"
#include "lcl/streaming/filer.h"
#include "lcl/streaming/objecttext.h"

namespace lcl {

class TCollection;

class TWriter : public TFiler {
 public:
  explicit TWriter(TStream& Stream);
  ~TWriter() override;  // flushes what is buffered

  // Names the handler of an assigned event; events left unnamed are not
  // written (the designer never binds handlers).
  std::function<void(TWriter&, const TMethod& Method, std::string& Name)> OnFindMethodName;

  // The signature, then Root as the root: its properties, then the children
  // its GetChildren hands out, each with its own properties and children.
  void WriteRootComponent(TComponent* Root);
  void WriteComponent(TComponent* Component);
  // Published properties that differ from their defaults, then DefineProperties.
  void WriteProperties(TPersistent* Instance);
  void WriteCollection(TCollection* Value);
  void WriteSignature();

  TComponent* Root() const { return FRoot; }
  TComponent* LookupRoot() const { return FLookupRoot; }
  // Makes Value the root WriteComponent writes against, as the platform's
  // Root property does: references are named as Value names them, and
  // children owned by Value follow their parents.
  void SetRoot(TComponent* Value) { FRoot = FLookupRoot = Value; }
  // Hands what is buffered to the stream.
  void FlushBuffer();

  // { primitives for DefineProperties }
  void WriteValue(TValueType Value);
  void WriteInteger(int64_t Value);  // the smallest integer type that holds it
  void WriteBoolean(bool Value);
  void WriteFloat(long double Value);              // vaExtended
  void WriteString(std::string_view Value);        // vaString / vaLString by byte length
  void WriteUnicodeString(std::string_view Utf8);  // vaUString
  void WriteWideString(std::string_view Utf8);     // vaWString
  // nil, False, True and Null (any case) become their own value types.
  void WriteIdent(std::string_view Ident);
  void WriteListBegin();
  void WriteListEnd();
  void WriteBinary(const void* Data, int64_t Size);

  void DefineProperty(std::string_view Name, const TReaderProc& ReadData,
                      const TWriterProc& WriteData, bool HasData) override;
  void DefineBinaryProperty(std::string_view Name, const TStreamProc& ReadData,
                            const TStreamProc& WriteData, bool HasData) override;

 private:
  struct TImpl;
  TImpl* FImpl;
  TComponent* FRoot = nullptr;
  TComponent* FLookupRoot = nullptr;

  void WriteProperty(TPersistent* Instance, const TPropInfo* Prop);
  void WriteClassProperty(TPersistent* Instance, const TPropInfo* Prop);
  void WriteStr(std::string_view S);  // length byte + at most 255 bytes
  void WritePropName(std::string_view Name);
  std::string ReferenceName(TComponent* Component) const;
};

// The platform's binary writer with Component as root.
void WriteComponentAsBinaryToStream(TStream& Stream, TComponent* Component);

// A selection copied from a design: for each component, a signature and the
// component as Root writes it (properties, references named from Root, the
// children Root owns), one after another, the layout TReader::ReadComponents
// reads. Components not owned by Root, and Root itself, are refused with
// EInvalidOperation before anything is written.
void WriteComponentsToStream(TStream& Stream, std::span<TComponent* const> Components,
                             TComponent* Root);
// What a copied selection puts on the clipboard: each component's stream in
// its UTF-8-keeping text form, the blocks one after another with nothing
// between them. Refuses what WriteComponentsToStream refuses.
std::string ComponentsToText(std::span<TComponent* const> Components, TComponent* Root);

}  // namespace lcl

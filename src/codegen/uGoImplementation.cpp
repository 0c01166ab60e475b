#include "uGoImplementation.h"

#include "lcl/streaming/utf16.h"
#include "uGoNames.h"
#include "uGoText.h"

std::string HandlerHeader(const std::string& RootName, const std::string& GoMethodName) {
  return "func (f *T" + RootName + ") " + GoMethodName;
}

std::string ImplTemplateText(const std::string& RootName) {
  TGoText T;
  T.Line("package main").Line().Line("import (");
  T.Line(ImportLine("    ", "/vcl"));
  T.Line(")").Line().Line("//::private::");
  T.Line("type T" + RootName + "Fields struct {").Line("}").Line();
  T.Line("func (f *T" + RootName + ") OnFormCreate(sender vcl.IObject) {").Line().Line("}");
  return std::move(T.Text());
}

namespace {

using lcl::AppendUtf8;

std::string Utf16ToUtf8(const std::string& Bytes, size_t Start, bool BigEndian) {
  std::string Out;
  auto Unit = [&](size_t I) {
    uint8_t A = uint8_t(Bytes[I]), B = uint8_t(Bytes[I + 1]);
    return BigEndian ? uint32_t(A << 8 | B) : uint32_t(B << 8 | A);
  };
  for (size_t I = Start; I + 1 < Bytes.size(); I += 2) {
    uint32_t U = Unit(I);
    if (U >= 0xD800 && U < 0xDC00 && I + 3 < Bytes.size()) {
      uint32_t L = Unit(I + 2);
      if (L >= 0xDC00 && L < 0xE000) {
        AppendUtf8(Out, 0x10000 + ((U - 0xD800) << 10) + (L - 0xDC00));
        I += 2;
        continue;
      }
    }
    AppendUtf8(Out, (U >= 0xD800 && U < 0xE000) ? 0xFFFD : U);
  }
  return Out;
}

size_t Replace(std::string& S, const std::string& From, const std::string& To, bool All) {
  size_t Count = 0;
  for (size_t P = S.find(From); P != std::string::npos; P = S.find(From, P + To.size())) {
    S.replace(P, From.size(), To);
    ++Count;
    if (!All) break;
  }
  return Count;
}

}  // namespace

std::vector<std::string> ImplFileLines(const std::string& Bytes) {
  std::string Text;
  if (Bytes.size() >= 3 && Bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
    Text = Bytes.substr(3);
  else if (Bytes.size() >= 2 && Bytes[0] == '\xFF' && Bytes[1] == '\xFE')
    Text = Utf16ToUtf8(Bytes, 2, false);
  else if (Bytes.size() >= 2 && Bytes[0] == '\xFE' && Bytes[1] == '\xFF')
    Text = Utf16ToUtf8(Bytes, 2, true);
  else
    Text = Bytes;
  std::vector<std::string> Lines;
  size_t Start = 0;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] != '\r' && Text[I] != '\n') continue;
    Lines.push_back(Text.substr(Start, I - Start));
    if (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
    Start = I + 1;
  }
  if (Start < Text.size()) Lines.push_back(Text.substr(Start));
  return Lines;
}

std::string ImplLinesText(const std::vector<std::string>& Lines) {
  std::string Out;
  for (const auto& L : Lines) {
    Out += L;
    Out += "\r\n";
  }
  return Out;
}

std::string UpdatedImplText(const std::vector<std::string>& Lines, const std::string& RootName,
                            const TPendingEvents& Pending, const TRenameRecord& Rename) {
  std::string Text = ImplLinesText(Lines);
  if (Text.empty()) Text = ImplTemplateText(RootName);
  const std::string Before = Text;
  bool NeedsTypes = false;
  for (const auto& [Header, Params] : Pending) {
    if (Before.find(Header) != std::string::npos) continue;
    TGoText Stub;
    Stub.Line().Line(Header + "(" + Params + ") {").Line().Line("}");
    Text += Stub.Text();
    NeedsTypes |= Params.find("types.") != std::string::npos;
  }
  // A stub with parameters of the types package needs its import, or the
  // program no longer compiles; it goes right after the vcl import.
  const std::string TypesImport = ImportLine("    ", "/vcl/types");
  const std::string VclImport = ImportLine("    ", "/vcl") + "\r\n";
  if (NeedsTypes && Text.find(TypesImport.substr(4)) == std::string::npos) {
    size_t At = Text.find(VclImport);
    if (At != std::string::npos) Text.insert(At + VclImport.size(), TypesImport + "\r\n");
  }
  if (Rename.NameChanged) {
    Replace(Text, "T" + Rename.OldName + "Fields", "T" + Rename.NewName + "Fields", false);
    Replace(Text, "*T" + Rename.OldName + ")", "*T" + Rename.NewName + ")", true);
  }
  return Text;
}

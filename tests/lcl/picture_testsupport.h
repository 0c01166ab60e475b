// Shared by the picture and image list tests: the binary properties of the
// real designs in the shared corpus, and a filer that hands out the stream
// procedures an object defines.
#pragma once

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "lcl/streaming/filer.h"
#include "testdata.h"

namespace picturetest {

// One "Name = { hex }" block of a text design.
struct TBinaryProp {
  std::string File;
  std::string Object;  // class of the object it sits in ("TImageList")
  std::string Name;    // "Picture.Data", "Bitmap" ...
  std::string Bytes;
};

inline int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  C = char(std::toupper(uint8_t(C)));
  return C >= 'A' && C <= 'F' ? C - 'A' + 10 : -1;
}

// Every binary property of the real .lfm files (not the converters'
// outputs); empty when the corpus is absent.
inline std::vector<TBinaryProp> CorpusBinaryProps() {
  std::vector<TBinaryProp> Out;
  std::optional<std::string> Shared = testdata::SharedDir();
  if (!Shared) return Out;
  std::string Dir = *Shared + "/corpus/real";
  std::vector<std::string> Names;
  if (DIR* D = opendir(Dir.c_str())) {
    while (dirent* E = readdir(D)) {
      std::string N = E->d_name;
      if (N.size() > 4 && N.ends_with(".lfm") && N.find(".b2t") == std::string::npos)
        Names.push_back(N);
    }
    closedir(D);
  }
  std::sort(Names.begin(), Names.end());
  for (const std::string& N : Names) {
    std::string Text = testdata::ReadFile(Dir + "/" + N);
    std::vector<std::string> Classes;  // the object nesting, by class
    size_t At = 0;
    while (At < Text.size()) {
      size_t End = Text.find('\n', At);
      if (End == std::string::npos) End = Text.size();
      std::string Line = Text.substr(At, End - At);
      At = End + 1;
      if (!Line.empty() && Line.back() == '\r') Line.pop_back();
      size_t First = Line.find_first_not_of(' ');
      if (First == std::string::npos) continue;
      std::string_view L = std::string_view(Line).substr(First);
      if (L.starts_with("object ") || L.starts_with("inherited ") || L.starts_with("inline ")) {
        size_t Colon = L.rfind(':');
        std::string Class(Colon == std::string_view::npos ? L : L.substr(Colon + 1));
        Class.erase(0, Class.find_first_not_of(' '));
        Classes.push_back(Class.substr(0, Class.find(' ')));
        continue;
      }
      if (L == "item") {  // a collection item closes with "end" too
        Classes.push_back("item");
        continue;
      }
      if (L == "end") {
        if (!Classes.empty()) Classes.pop_back();
        continue;
      }
      size_t Eq = L.find(" = {");
      if (Eq == std::string_view::npos || L.size() != Eq + 4) continue;
      TBinaryProp P{N, Classes.empty() ? "" : Classes.back(), std::string(L.substr(0, Eq)), {}};
      int High = -1;
      while (At < Text.size() && Text[At] != '}') {
        int V = HexDigit(Text[At++]);
        if (V < 0) continue;
        if (High < 0) {
          High = V;
        } else {
          P.Bytes.push_back(char(High * 16 + V));
          High = -1;
        }
      }
      Out.push_back(std::move(P));
    }
  }
  return Out;
}

// Hands out the stream procedures of one binary property.
class TCaptureFiler : public lcl::TFiler {
 public:
  explicit TCaptureFiler(std::string AName) : FName(std::move(AName)) {}
  void DefineProperty(std::string_view, const lcl::TReaderProc&, const lcl::TWriterProc&,
                      bool) override {}
  void DefineBinaryProperty(std::string_view Name, const lcl::TStreamProc& ReadData,
                            const lcl::TStreamProc& WriteData, bool HasData) override {
    if (Name != FName) return;
    Read = ReadData;
    Write = WriteData;
    Has = HasData;
  }
  lcl::TStreamProc Read, Write;
  bool Has = false;

 private:
  std::string FName;
};

// Reads Bytes into Obj's binary property Name and writes it back.
template <class T>
void ReadBinaryProp(T& Obj, const std::string& Name, const std::string& Bytes) {
  TCaptureFiler F(Name);
  Obj.DefineProperties(&F);
  lcl::TReadOnlyMemoryStream S(Bytes);
  F.Read(S);
}

template <class T>
std::string WriteBinaryProp(T& Obj, const std::string& Name, bool* Has = nullptr) {
  TCaptureFiler F(Name);
  Obj.DefineProperties(&F);
  if (Has) *Has = F.Has;
  lcl::TMemoryStream S;
  if (F.Has) F.Write(S);
  return std::string(S.View());
}

}  // namespace picturetest

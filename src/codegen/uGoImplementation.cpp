/*
 * Maintains the hand-written implementation file paired with a generated declaration. Existing
 * bytes are decoded and split into lines. UpdatedImplText starts from that text, or from a fresh
 * template, and applies a root rename to the fields type and the receivers. It renames root
 * methods found by scanning line starts, then appends one empty stub per new handler request and
 * adds the types import when a stub needs it. Headers built by HandlerHeader are the keys that
 * link requests to declarations.
 */
#include "uGoImplementation.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "lcl/streaming/utf16.h"
#include "uGoNames.h"
#include "uGoText.h"

std::string HandlerHeader(const std::string& RootName, const std::string& GoMethodName) {
  // For root Form1 and method Button1Click this gives "func (f *TForm1) Button1Click"; requests
  // are matched against the file by this exact text.
  return "func (f *T" + RootName + ") " + GoMethodName;
}

std::string HandlerHeaderMethod(const std::string& Header) {
  const size_t Close = Header.find(") ");
  return Close == std::string::npos ? std::string() : Header.substr(Close + 2);
}

std::string ImplTemplateText(const std::string& RootName, TGoSourceStyle Style) {
  TGoText T(Style);
  T.Line("package main").Line().Line("import (");
  T.Line(ImportLine("\t", "/vcl"));
  // Go 1.19's gofmt puts a space after the slashes of a doc comment.
  T.Line(")").Line().Line(T.Gofmt() ? "// ::private::" : "//::private::");
  T.Line("type T" + RootName + "Fields struct {").Line("}").Line();
  T.Line("func (f *T" + RootName + ") OnFormCreate(sender vcl.IObject) {").Line().Line("}");
  return std::move(T.Text());
}

namespace {

using lcl::AppendUtf8;

std::string Utf16ToUtf8(const std::string& Bytes, size_t Start, bool BigEndian,
                        bool* Lossy = nullptr) {
  std::string Out;
  // An odd trailing byte cannot form a unit: the loop below skips it, and it only marks the text
  // lossy.
  if (Lossy) *Lossy = (Bytes.size() - Start) % 2 != 0;
  auto Unit = [&](size_t I) {
    uint8_t A = uint8_t(Bytes[I]), B = uint8_t(Bytes[I + 1]);
    return BigEndian ? uint32_t(A << 8 | B) : uint32_t(B << 8 | A);
  };
  for (size_t I = Start; I + 1 < Bytes.size(); I += 2) {
    uint32_t U = Unit(I);
    // A high surrogate followed by a low one is one code point: D83D DE00 gives 0x10000 + (0x3D <<
    // 10) + 0x200 = 0x1F600. The bounds test makes sure the second unit exists.
    if (U >= 0xD800 && U < 0xDC00 && I + 3 < Bytes.size()) {
      uint32_t L = Unit(I + 2);
      if (L >= 0xDC00 && L < 0xE000) {
        AppendUtf8(Out, 0x10000 + ((U - 0xD800) << 10) + (L - 0xDC00));
        I += 2;
        continue;
      }
    }
    // Any surrogate not consumed as a pair becomes U+FFFD and marks the text lossy.
    const bool Unpaired = U >= 0xD800 && U < 0xE000;
    if (Unpaired && Lossy) *Lossy = true;
    AppendUtf8(Out, Unpaired ? 0xFFFD : U);
  }
  return Out;
}

size_t Replace(std::string& S, const std::string& From, const std::string& To, bool All) {
  size_t Count = 0;
  // The search resumes after the inserted text, so a replacement that contains From is not
  // replaced again.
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
  // Strips a UTF-8 byte order mark and decodes UTF-16 marked as little- or big-endian; any other
  // input is taken as it is.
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
    // CR, LF and CRLF each end one line, so "a\r\n\nb" gives "a", "", "b"; a final break adds no
    // empty line.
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
    // Every line, the last included, ends in CRLF, so "a" and "b" give "a\r\nb\r\n".
    Out += "\r\n";
  }
  return Out;
}

TImplFileText DecodeImplFile(const std::string& Bytes) {
  TImplFileText F;
  // The UTF-8 mark is kept in Mark so it can be written back. A UTF-16 mark is not kept, and a
  // leading FE byte means big-endian.
  if (Bytes.starts_with("\xEF\xBB\xBF")) {
    F.Mark = Bytes.substr(0, 3);
    F.Text = Bytes.substr(3);
  } else if (Bytes.starts_with("\xFF\xFE") || Bytes.starts_with("\xFE\xFF")) {
    F.Text = Utf16ToUtf8(Bytes, 2, Bytes[0] == '\xFE', &F.Lossy);
  } else {
    F.Text = Bytes;
  }
  return F;
}

namespace {

bool IsBlank(char C) {
  return C == ' ' || C == '\t';
}
bool IsIdentChar(char C) {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_' ||
         uint8_t(C) >= 0x80;
}

struct TMethodDecl {
  size_t At;  // where the method's name starts
  std::string Name;
};

// Reads "func (<r> *T<Root>) <Name>(" at P; false when the line is no such
// declaration.
bool ReadRootMethod(const std::string& T, size_t P, const std::string& Type, TMethodDecl& D) {
  auto Skip = [&] {
    while (P < T.size() && IsBlank(T[P])) ++P;
  };
  auto Word = [&] {
    const size_t Start = P;
    while (P < T.size() && IsIdentChar(T[P])) ++P;
    return T.substr(Start, P - Start);
  };
  // Only a declaration starting exactly at P matches, and RootMethods sets P to the start of a
  // line.
  if (T.compare(P, 4, "func") != 0) return false;
  P += 4;
  Skip();
  if (P >= T.size() || T[P] != '(') return false;
  ++P;
  Skip();
  std::string Receiver = Word();
  Skip();
  // With a pointer receiver, the receiver variable's name does not matter; only the word after the
  // star is compared with the type.
  if (P < T.size() && T[P] == '*') {
    ++P;
    Skip();
    if (Word() != Type) return false;
  } else if (Receiver != Type) {  // "func (*TForm1) ..." or a value receiver
    return false;
  }
  Skip();
  if (P >= T.size() || T[P] != ')') return false;
  ++P;
  Skip();
  D.At = P;
  D.Name = Word();
  Skip();
  return !D.Name.empty() && P < T.size() && T[P] == '(';
}

std::vector<TMethodDecl> RootMethods(const std::string& Text, const std::string& RootName) {
  const std::string Type = "T" + RootName;
  std::vector<TMethodDecl> Decls;
  for (size_t P = 0; P < Text.size();) {
    TMethodDecl D;
    // The first-character test skips lines that cannot start with func. The scan then jumps past
    // the next CR or LF, so only line starts are examined.
    if (Text[P] == 'f' && ReadRootMethod(Text, P, Type, D)) Decls.push_back(std::move(D));
    P = Text.find_first_of("\r\n", P);
    if (P == std::string::npos) break;
    ++P;
  }
  return Decls;
}

// Renames the declarations of Text whose new name no staying method holds;
// the others are listed in Unrenamed.
void RenameMethods(std::string& Text, const std::string& RootName,
                   const std::vector<TMethodRename>& Methods, std::vector<std::string>& Unrenamed) {
  if (Methods.empty()) return;
  std::vector<TMethodDecl> Decls = RootMethods(Text, RootName);
  std::unordered_map<std::string, std::string> To;
  // Each declared name maps to its new name, where empty means it stays. Only the first rename
  // listed for a declared method is taken; renames of undeclared methods, or to the same name, are
  // ignored.
  for (const TMethodDecl& D : Decls) To.emplace(D.Name, std::string());
  for (const TMethodRename& M : Methods)
    if (auto It = To.find(M.OldName);
        It != To.end() && It->second.empty() && M.NewName != M.OldName)
      It->second = M.NewName;
  // Renames happen together (two components that swapped names swap their
  // handlers); one whose new name another method keeps is dropped, which may
  // keep a further name taken, so until nothing changes.
  for (bool Dropped = true; Dropped;) {
    Dropped = false;
    std::unordered_map<std::string, int> Finally;
    // Counts how many methods would end with each name. Example: A to B and B to C, with C
    // staying. C is counted twice, so B is dropped; the next pass then counts B twice and drops A.
    for (const auto& [Old, New] : To) ++Finally[New.empty() ? Old : New];
    for (const TMethodDecl& D : Decls)
      if (std::string& New = To[D.Name]; !New.empty() && Finally[New] > 1) {
        Unrenamed.push_back(D.Name + " (" + New + " already exists)");
        New.clear();
        Dropped = true;
      }
  }
  // Replaced from the last declaration back, so earlier offsets stay valid when a new name has a
  // different length.
  for (auto D = Decls.rbegin(); D != Decls.rend(); ++D)
    if (const std::string& New = To[D->Name]; !New.empty())
      Text.replace(D->At, D->Name.size(), New);
}

}  // namespace

std::vector<std::string> RootMethodNames(const std::string& Text, const std::string& RootName) {
  std::vector<std::string> Names;
  for (TMethodDecl& D : RootMethods(Text, RootName)) Names.push_back(std::move(D.Name));
  return Names;
}

std::string UpdatedImplText(const std::string& OldText, const std::string& RootName,
                            const TPendingEvents& Pending, const TRenameRecord& Rename,
                            const std::vector<TMethodRename>& Methods, TGoSourceStyle Style,
                            std::vector<std::string>* Unrenamed) {
  std::string Text = OldText.empty() ? ImplTemplateText(RootName, Style) : OldText;
  // Stubs follow the file's own line breaks: CRLF if any appears, else LF, else the style's
  // default.
  const std::string Break = Text.find("\r\n") != std::string::npos ? "\r\n"
                            : Text.find('\n') != std::string::npos ? "\n"
                                                                   : GoLineBreak(Style);
  if (Rename.NameChanged) {
    // Only the first fields type name is renamed, but every receiver is. The closing parenthesis
    // keeps *TForm1) from matching inside *TForm12).
    Replace(Text, "T" + Rename.OldName + "Fields", "T" + Rename.NewName + "Fields", false);
    Replace(Text, "*T" + Rename.OldName + ")", "*T" + Rename.NewName + ")", true);
  }
  std::vector<std::string> Kept;
  RenameMethods(Text, RootName, Methods, Kept);
  if (Unrenamed) *Unrenamed = std::move(Kept);

  // Requests name the root and the component as they were when made.
  std::unordered_map<std::string, std::string> MethodTo;
  for (const TMethodRename& M : Methods) MethodTo.emplace(M.OldName, M.NewName);
  const std::string OldHead =
      Rename.NameChanged ? HandlerHeader(Rename.OldName, "") : std::string();
  const std::string Before = Text;
  std::unordered_set<std::string> Added;
  bool NeedsTypes = false;
  for (const auto& [Requested, Params] : Pending) {
    std::string Header = Requested;
    // A request made before the root rename carries the old type in its header. It is rebuilt for
    // the current root, then mapped through any method rename.
    if (!OldHead.empty() && Header.starts_with(OldHead))
      Header = HandlerHeader(RootName, Header.substr(OldHead.size()));
    if (auto It = MethodTo.find(HandlerHeaderMethod(Header)); It != MethodTo.end())
      Header = HandlerHeader(RootName, It->second);
    // Skipped when the header already appears in the text as it was before any stub was added, or
    // when this batch already added it.
    if (Before.find(Header) != std::string::npos || !Added.insert(Header).second) continue;
    if (!Text.empty() && Text.back() != '\n' && Text.back() != '\r') Text += Break;
    Text += Break + Header + "(" + Params + ") {" + Break + Break + "}" + Break;
    NeedsTypes |= Params.find("types.") != std::string::npos;
  }
  // A stub with parameters of the types package needs its import, or the
  // program no longer compiles; it goes right after the vcl import, indented
  // as that one is.
  const std::string TypesPath = ImportLine("", "/vcl/types");
  const std::string VclPath = ImportLine("", "/vcl");
  if (NeedsTypes && Text.find(TypesPath) == std::string::npos) {
    // A vcl import counts only when blanks alone precede it on its line and a line break or the
    // end of the text follows it; other occurrences are passed over.
    for (size_t At = Text.find(VclPath); At != std::string::npos; At = Text.find(VclPath, At + 1)) {
      const size_t LineStart = Text.find_last_of("\r\n", At) + 1;  // npos + 1 == 0
      const size_t End = At + VclPath.size();
      const std::string Indent = Text.substr(LineStart, At - LineStart);
      if (!std::all_of(Indent.begin(), Indent.end(), IsBlank) ||
          (End < Text.size() && Text[End] != '\r' && Text[End] != '\n'))
        continue;
      // The new import goes after the vcl line's break (one or two characters) and copies its
      // indentation. With no fitting line, nothing is added.
      const size_t Next = Text.compare(End, 2, "\r\n") == 0 ? End + 2 : End + 1;
      Text.insert(std::min(Next, Text.size()), Indent + TypesPath + Break);
      break;
    }
  }
  return Text;
}

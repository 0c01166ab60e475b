/*
 * Writes the project-level Go files and checks, before a design's Go files are written, that they
 * will not clash with other files in the design's folder. main.go and 0.go are created only when
 * absent, so later edits to them are never overwritten; the style's gofmt flag decides their
 * import order and build-constraint lines. The collision checks list the design's directory
 * through std::filesystem, compare names regardless of letter case, and read the first line of
 * existing Go files to tell generated ones from the user's own. GoDeclarationClashProblem also
 * reads the type line of each generated declaration to learn its root, then compares the top-level
 * names both designs would declare.
 */
#include "uGoProject.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "lcl/streaming/streams.h"
#include "uGoNames.h"
#include "uGoText.h"
#include "uSaveFile.h"

// The module root is read on every call, so a SetBindingModuleRoot made earlier shows in all text
// built afterwards; Prefix "\t" and Suffix "/vcl" give a tab and the quoted root followed by
// "/vcl".
std::string ImportLine(std::string_view Prefix, std::string_view Suffix) {
  return std::string(Prefix) + "\"" + BindingModuleRoot() + std::string(Suffix) + "\"";
}

std::string MainGoFileText(const std::vector<std::string>& FormNames, TGoSourceStyle Style) {
  TGoText T(Style);
  T.Line("package main").Line().Line("import (");
  // gofmt sorts the imports by path.
  if (T.Gofmt()) T.Line(ImportLine("\t_ ", "/pkgs/winappres"));
  T.Line(ImportLine("\t", "/vcl"));
  if (!T.Gofmt()) T.Line(ImportLine("\t_ ", "/pkgs/winappres"));
  T.Line(")").Line().Line("func main() {");
  // Without forms the application still runs (an empty body would leave the
  // vcl import unused, and Go refuses to build that).
  std::string Run = "\tvcl.RunApp(";
  // FormNames {"Form1", "Form2"} gives "\tvcl.RunApp(&Form1, &Form2)"; with no forms the call has
  // no arguments.
  for (size_t I = 0; I < FormNames.size(); ++I) {
    if (I) Run += ", ";
    Run += "&" + FormNames[I];
  }
  T.Line(Run + ")");
  T.Line("}");
  return std::move(T.Text());
}

std::string DarwinFileText(TGoSourceStyle Style) {
  TGoText T(Style);
  // Go 1.17 and later read the first line; gofmt keeps the old one beside it.
  if (T.Gofmt()) T.Line("//go:build darwin");
  // The blank line after the constraint is required: Go only reads a build constraint that is
  // followed by a blank line.
  T.Line("// +build darwin").Line().Line("package main").Line();
  T.Line(ImportLine("import _ ", "/pkgs/macapp"));
  return std::move(T.Text());
}

void WriteMainGoFile(const std::string& Folder, const std::vector<std::string>& FormNames,
                     TGoSourceStyle Style) {
  // Folder is joined by plain concatenation, so it must already end in a separator, or be empty
  // for the current directory.
  const std::string Path = Folder + "main.go";
  if (lcl::FileExists(Path)) return;
  SaveFileReplacing(Path, MainGoFileText(FormNames, Style));
}

void WriteDarwinFile(const std::string& Folder, TGoSourceStyle Style) {
  const std::string Path = Folder + "0.go";
  if (lcl::FileExists(Path)) return;
  SaveFileReplacing(Path, DarwinFileText(Style));
}

namespace {

std::string AsciiLower(std::string_view S) {
  std::string R(S);
  for (char& C : R)
    if (C >= 'A' && C <= 'Z') C = char(C + 32);
  return R;
}

// Whether the file's first line is a comment saying it was generated (ours
// say "Automatically generated", Go's convention "Code generated").
bool SaysGenerated(const std::string& Path) {
  std::string Head;
  try {
    lcl::TFileStream S(Path, lcl::fmOpenRead);
    Head.resize(512);
    Head.resize(size_t(S.Read(Head.data(), int64_t(Head.size()))));
  } catch (const lcl::Exception&) {
    return false;
  }
  // A UTF-8 byte-order mark is dropped first so that "//" can be found at the start of the line.
  if (Head.starts_with("\xEF\xBB\xBF")) Head.erase(0, 3);
  Head = AsciiLower(Head.substr(0, Head.find_first_of("\r\n")));
  // "// Code generated by x. DO NOT EDIT." is accepted, as is any first line that starts with "//"
  // and mentions "generated" in any letter case.
  return Head.starts_with("//") && Head.find("generated") != std::string::npos;
}

}  // namespace

// With the design "forms/Main.lfm", GoName is "Main.go", Base "Main" and ImplName "MainImpl.go".
// The reasons returned finish a sentence about the design; empty means no clash.
std::string GoFileCollisionProblem(const std::string& DesignPath) {
  namespace fs = std::filesystem;
  const fs::path Design(DesignPath);
  const fs::path Dir = Design.has_parent_path() ? Design.parent_path() : fs::path(".");
  const std::string GoName = GoFileName(Design.filename().string());
  const std::string Base = GoName.substr(0, GoName.size() - 3);
  const std::string Lower = AsciiLower(Base);
  const std::string ImplName = ImplFileName(GoName);
  // Compared lower-case, because on a case-insensitive file system "Main.go" would overwrite
  // main.go.
  if (Lower == "main" || Lower == "0")
    return "its Go file would be \"" + GoName + "\", which the project keeps as its own " +
           (Lower == "main" ? "main.go" : "0.go") + ".";
  std::error_code Ec;
  // An unreadable or missing directory, or a failed step, ends the scan quietly; the checks on
  // existing files below still run.
  for (fs::directory_iterator It(Dir, Ec), End; !Ec && It != End; It.increment(Ec)) {
    const fs::path& Other = It->path();
    const std::string Ext = AsciiLower(Other.extension().string());
    std::error_code E;
    // The design itself is listed here too; its stem equals Base, so the test below skips it.
    if ((Ext != ".pvd" && Ext != ".lfm") || !It->is_regular_file(E)) continue;
    const std::string OtherName = Other.filename().string();
    const std::string OtherBase = Other.stem().string();
    const std::string OtherLower = AsciiLower(OtherBase);
    if (OtherLower == Lower) {
      // The same design under another extension, or the same file seen
      // through a case-insensitive file system.
      if (OtherBase == Base || fs::equivalent(Other, Design, E)) continue;
      return "it differs only in letter case from the design \"" + OtherName +
             "\"; on Windows and macOS both would write \"" + GoName + "\".";
    }
    // "MainImpl.lfm" beside "Main.lfm": that design's declaration would be our implementation
    // file.
    if (OtherLower == Lower + "impl")
      return "its implementation file \"" + ImplName + "\" is the Go file of the design \"" +
             OtherName + "\".";
    // The reverse case: this design is "MainImpl" and "Main" has a design of its own.
    if (OtherLower + "impl" == Lower)
      return "its Go file \"" + GoName + "\" is the implementation file of the design \"" +
             OtherName + "\".";
  }
  const fs::path Go = Dir / GoName;
  std::error_code E;
  // A missing Go file, or a generated one that will be overwritten, is fine; only a file whose
  // first line does not say it was generated is kept.
  if (fs::is_regular_file(Go, E) && !SaysGenerated(Go.string()))
    return "\"" + GoName +
           "\" exists and was not generated (its first line does not say so); it is kept as "
           "your own file.";
  // A generated file under the implementation's name is some design's
  // declaration: stubs appended to it would be lost on its next save.
  const fs::path Impl = Dir / ImplName;
  if (fs::is_regular_file(Impl, E) && SaysGenerated(Impl.string()))
    return "\"" + ImplName + "\", its implementation file, is a generated file of another design.";
  return {};
}

std::vector<std::string> GoDeclaredNames(const std::string& Root, bool IsFrame) {
  // Root "Main" gives TMain, NewMain, MainBytes and TMainFields, plus the variable Main for a
  // form; a frame declares no variable.
  std::vector<std::string> Names = {"T" + Root, "New" + Root, Root + "Bytes",
                                    "T" + Root + "Fields"};
  if (!IsFrame) Names.push_back(Root);
  return Names;
}

namespace {

// The root a declaration file of ours was generated for, read from its
// first lines; false when the file is not one (or cannot be read).
bool GeneratedDeclarationRoot(const std::string& Path, std::string& Root, bool& IsFrame) {
  // Reads up to 64 KiB and splits it into at most 64 lines, so a type line further down is not
  // found and the file is not taken for a declaration.
  std::string Head;
  try {
    lcl::TFileStream S(Path, lcl::fmOpenRead);
    // The type line comes before the design's bytes, a few lines down.
    Head.resize(64 * 1024);
    Head.resize(size_t(S.Read(Head.data(), int64_t(Head.size()))));
  } catch (const lcl::Exception&) {
    return false;
  }
  std::vector<std::string_view> Lines;
  for (std::string_view Rest(Head); !Rest.empty() && Lines.size() < 64;) {
    const size_t End = Rest.find('\n');
    std::string_view Line = Rest.substr(0, End);
    if (Line.ends_with('\r')) Line.remove_suffix(1);
    Lines.push_back(Line);
    if (End == std::string_view::npos) break;
    Rest.remove_prefix(End + 1);
  }
  // The first line must equal one of the two markers exactly, CR removed; anything else means the
  // file is not ours.
  if (Lines.empty() || (Lines[0] != GofmtGeneratedMarker && Lines[0] != BindingGeneratedMarker))
    return false;
  for (size_t I = 0; I + 1 < Lines.size(); ++I) {
    std::string_view L = Lines[I];
    if (!L.starts_with("type T") || !L.ends_with(" struct {")) continue;
    // Six is the length of "type T" and nine that of " struct {": "type TMain struct {" gives
    // "Main". Only the first such line is read, and "type T struct {" gives an empty root and
    // false.
    Root = std::string(L.substr(6, L.size() - 6 - 9));
    std::string_view Next = Lines[I + 1];
    while (!Next.empty() && (Next.front() == ' ' || Next.front() == '\t')) Next.remove_prefix(1);
    // The line after the type must name the embedded frame type, leading blanks aside, for the
    // file to count as a frame's.
    IsFrame = Next == "*vcl.TFrame";
    return !Root.empty();
  }
  return false;
}

}  // namespace

std::string GoDeclarationClashProblem(const std::string& DeclPath, const std::string& Root,
                                      bool IsFrame) {
  namespace fs = std::filesystem;
  const fs::path Decl(DeclPath);
  const fs::path Dir = Decl.has_parent_path() ? Decl.parent_path() : fs::path(".");
  const std::vector<std::string> Ours = GoDeclaredNames(Root, IsFrame);
  std::error_code Ec;
  for (fs::directory_iterator It(Dir, Ec), End; !Ec && It != End; It.increment(Ec)) {
    const fs::path& Other = It->path();
    std::error_code E;
    // Only an exact ".go" extension counts; the declaration itself is skipped by name and also by
    // equivalence, which catches it under another spelling.
    if (Other.extension() != ".go" || Other.filename() == Decl.filename() ||
        !It->is_regular_file(E) || fs::equivalent(Other, Decl, E))
      continue;
    std::string OtherRoot;
    bool OtherFrame = false;
    if (!GeneratedDeclarationRoot(Other.string(), OtherRoot, OtherFrame)) continue;
    // A clash is found across designs too: ours named "Main" and another named "MainFields" would
    // both declare "TMainFields", one as our fields type and one as its form type.
    for (const std::string& Name : GoDeclaredNames(OtherRoot, OtherFrame))
      if (std::find(Ours.begin(), Ours.end(), Name) != Ours.end())
        return "\"" + Other.filename().string() +
               "\", generated for another design in this folder, already declares " + Name +
               "; two designs of one Go package need different form names";
  }
  return {};
}

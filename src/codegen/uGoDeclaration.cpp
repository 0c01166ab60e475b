/*
 * Generates a design's Go declaration source and writes it with its companion files.
 * BuildGoDeclaration finds the design root and serializes it, unless a stream is given. It then
 * emits the struct, the constructor, the resource (a go:embed directive or an inline byte literal)
 * and the registration line, laid out differently for the binding and gofmt styles.
 * WriteGoDeclarationFile saves that text, then the main and darwin files, and finally the design
 * resource. The registration comment is one process-wide string shared by its getter and setter.
 */
#include "uGoDeclaration.h"

#include <sys/stat.h>

#include <algorithm>
#include <stdexcept>

#include "document/uComponentManager.h"
#include "lcl/controls.h"
#include "lcl/streaming/streams.h"
#include "uGoNames.h"
#include "uGoProject.h"
#include "uGoText.h"
#include "uSaveFile.h"

using namespace lcl;

namespace {

// A function-local static is created on first call, so the getter and setter share one string
// however early either is used.
std::string& RegisterComment() {
  static std::string Text = "// Register Form Resources";
  return Text;
}

}  // namespace

void AppendByteLiteral(std::string& Out, std::string_view Bytes) {
  static const char Hex[] = "0123456789ABCDEF";
  size_t Start = Out.size();
  // Grows the string once by four characters a byte and fills it through a pointer: byte 0xA7
  // becomes the four characters \xA7, and empty input appends nothing.
  Out.resize(Start + Bytes.size() * 4);
  char* P = Out.data() + Start;
  for (unsigned char B : Bytes) {
    P[0] = '\\';
    P[1] = 'x';
    P[2] = Hex[B >> 4];
    P[3] = Hex[B & 15];
    P += 4;
  }
}

const std::string& RegisterCommentText() {
  return RegisterComment();
}
void SetRegisterCommentText(const std::string& Text) {
  RegisterComment() = Text;
}

TComponent* DesignRootOf(TComponent* DesignForm, bool IsFrame) {
  if (!IsFrame) return DesignForm;
  auto* W = dynamic_cast<TWinControl*>(DesignForm);
  // Falls back to the form itself when it is not a container or holds no controls.
  if (!W || W->ControlCount() == 0) return DesignForm;
  return W->Controls(0);
}

TGoDeclaration BuildGoDeclaration(TComponent* DesignForm, const std::string& Path, bool IsFrame,
                                  bool GoEmbed, TGoSourceStyle Style, const std::string* Stream) {
  TComponent* R = DesignRootOf(DesignForm, IsFrame);
  const std::string N = R->Name();
  const std::string B = N + "Bytes";
  const bool Fmt = Style == TGoSourceStyle::Gofmt;
  // The binding's layout pads to the longest name of all; gofmt aligns the
  // field lines only.
  size_t W = 0;
  // Example: with the fields Button1 and Edit1, W is 7, and Edit1 is written as "Edit1  " so the
  // type names line up.
  for (TComponent* C : R->ComponentList())
    if (!Fmt || IsComponentField(C->Name())) W = std::max(W, C->Name().size());

  const size_t Slash = Path.find_last_of("/\\");
  // Q is the directory part with its trailing separator, or empty for a bare file name. E swaps
  // the last three characters of Base for .pvd, so the design file lands beside the declaration.
  const std::string Q = Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1);
  const std::string FileName = Path.substr(Q.size());
  const std::string Base = GoFileName(FileName);
  const std::string E = Base.substr(0, Base.size() - 3) + ".pvd";

  TGoDeclaration D;
  D.DesignFileName = Q + E;
  if (Stream) {
    D.Resource = *Stream;
  } else {
    TMemoryStream S;
    TComponentManager::WriteComponentToStream(R, S);
    D.Resource = std::string(S.View());
  }

  TGoText T(Style);
  // Leaves room for four characters per resource byte plus the rest of the file, so appending the
  // literal does not reallocate.
  T.Text().reserve(D.Resource.size() * 4 + 1024);
  T.Line(Fmt ? GofmtGeneratedMarker : BindingGeneratedMarker);
  T.Line().Line("package main").Line().Line("import (");
  // The two styles place the embed import differently: gofmt puts it before the vcl import,
  // followed by an empty line; the binding style puts it after.
  if (Fmt && GoEmbed) T.Line("\t_ \"embed\"").Line();
  T.Line(ImportLine("\t", "/vcl"));
  if (!Fmt && GoEmbed) T.Line("\t_ \"embed\"");
  T.Line(")").Line();
  T.Line("type T" + N + " struct {");
  T.Line(IsFrame ? "\t*vcl.TFrame" : "\t*vcl.TForm");
  for (TComponent* C : R->ComponentList()) {
    if (!IsComponentField(C->Name())) continue;
    std::string Name = C->Name();
    Name.resize(std::max(W, Name.size()), ' ');
    T.Line("\t" + Name + " *vcl." + std::string(C->ClassName()));
  }
  T.Line().Line("\t// ::private::").Line("\tT" + N + "Fields").Line("}").Line();
  // gofmt keeps one empty line of a run.
  if (!IsFrame) {
    T.Line("var " + N + " *T" + N).Line();
    if (!Fmt) T.Line().Line();
  }
  if (!Fmt) T.Line();
  if (!IsFrame) {
    T.Line("// Loaded in bytes.");
    T.Line("// vcl.Application.CreateForm(&" + N + ")");
    T.Line();
  }
  T.Line("func New" + N + "(owner vcl.IComponent) (root *T" + N + (Fmt ? ") {" : ")  {"));
  T.Line(IsFrame ? "\tvcl.CreateResFrame(owner, &root)" : "\tvcl.CreateResForm(owner, &root)");
  T.Line("\treturn").Line("}").Line();
  if (GoEmbed) {
    T.Line("//go:embed " + GoEmbedPattern(E));
    T.Line("var " + B + " []byte");
  } else {
    // This is checked before any byte is appended. The message rounds down, so 20,000,000 bytes
    // reports 19 MB.
    if (D.Resource.size() > MaxByteLiteralDesign)
      throw std::runtime_error(
          "The design is " + std::to_string(D.Resource.size() / (1024 * 1024)) +
          " MB; designs over 16 MB are saved only with go:embed (the Settings choice, or "
          "pvdgen's --embed), not as bytes in the "
          "Go source, whose file would be four times as large.");
    // Appended straight to the buffer rather than through Line, so the whole literal stays on one
    // line; the line break is added by hand.
    std::string& Out = T.Text();
    Out += "var " + B + " = []byte(\"";
    AppendByteLiteral(Out, D.Resource);
    Out += "\")";
    Out += T.LineBreak();
  }
  T.Line();
  T.Line(RegisterCommentText());
  // A frame has no global variable, so it registers a zero value of its type; a form registers its
  // global variable.
  if (IsFrame)
    T.Line("var _ = vcl.RegisterFormResource(T" + N + "{}, &" + B + ")");
  else
    T.Line("var _ = vcl.RegisterFormResource(" + N + ", &" + B + ")");
  D.Text = std::move(T.Text());
  return D;
}

void WriteGoDeclarationFile(TComponent* DesignForm, const std::string& Path, bool IsFrame,
                            bool GoEmbed, TGoSourceStyle Style) {
  TGoDeclaration D = BuildGoDeclaration(DesignForm, Path, IsFrame, GoEmbed, Style);
  const size_t Slash = Path.find_last_of("/\\");
  const std::string Q = Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1);
  // A failure here is not reported: the write below fails with the reason.
  if (GoEmbed && !Q.empty()) ::mkdir(Q.c_str(), 0777);
  SaveFileIfChanged(GoFileName(Path), D.Text);
  // A frame has no global variable to run: its main file starts no form.
  std::vector<std::string> Forms;
  if (!IsFrame) Forms.push_back(DesignRootOf(DesignForm, IsFrame)->Name());
  WriteMainGoFile(Q, Forms, Style);
  WriteDarwinFile(Q, Style);
  // Last, so it never claims Go files that were not written.
  SaveFileIfChanged(D.DesignFileName, D.Resource);
}

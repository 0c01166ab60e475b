// pvdgen: headless companion of the designer for build pipelines.
//   pvdgen convert IN OUT|- [--text | --binary]
//   pvdgen dump DESIGN
//   pvdgen generate DESIGN [--embed] [--gofmt] [--module ROOT]
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "codegen/uGoNames.h"
#include "codegen/uSaveFile.h"
#include "document/uComponentManager.h"
#include "document/uDesignDocument.h"
#include "document/uDesignForm.h"
#include "document/uDisplayText.h"
#include "document/uOpenDesign.h"
#include "lcl/controls.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/streams.h"
#include "lcl/streaming/streamscan.h"
#include "lcl/streaming/writer.h"

using namespace lcl;
using std::string_view_literals::operator""sv;

namespace {

const char* const Usage =
    "usage: pvdgen convert IN OUT|- [--text | --binary]\n"
    "       pvdgen dump DESIGN\n"
    "       pvdgen generate DESIGN [--embed] [--gofmt] [--module ROOT]\n"
    "  convert  reads any design file (.pvd container, binary stream or text form)\n"
    "           and writes it as the binary stream, or as UTF-8 text when OUT ends\n"
    "           in .lfm or .txt (or --text is given); OUT \"-\" is standard output.\n"
    "           Only a regular file is replaced, never a link, pipe or device\n"
    "  dump     reads a design file into components and prints their tree, each\n"
    "           component with the properties that differ from their defaults\n"
    "  generate writes what the designer's Save writes beside DESIGN: the .pvd\n"
    "           design file, the Go declaration and implementation files, and\n"
    "           main.go and 0.go when they are missing; --embed uses go:embed,\n"
    "           --gofmt writes the files as gofmt would (tabs, LF line breaks,\n"
    "           the declaration file marked as generated code) instead of the\n"
    "           binding's layout, --module sets the binding's Go module path.\n"
    "           Classes and properties the designer does not know are kept in\n"
    "           the design file as read and named on stderr; the Go code has\n"
    "           no fields for them\n";

// Names and messages that come from files or arguments, safe for a terminal.
std::string Shown(std::string_view Text) {
  return EscapeForDisplay(Text);
}

// Any accepted design file as a binary stream; says why on stderr, naming
// the file, when it cannot be read or holds no design.
bool LoadDesign(const std::string& In, TDesignContent& Content) {
  try {
    RecogniseDesignFile(In, Content);
    return true;
  } catch (const EFOpenError& E) {
    // Already names the file: missing, not a regular file, too large.
    std::fprintf(stderr, "pvdgen: %s\n", Shown(E.what()).c_str());
    return false;
  } catch (const std::exception& E) {
    std::fprintf(stderr, "pvdgen: %s: %s\n", Shown(In).c_str(), Shown(E.what()).c_str());
    return false;
  }
}

bool EndsWithNoCase(const std::string& S, const char* Suffix) {
  size_t N = std::strlen(Suffix);
  return S.size() >= N && strcasecmp(S.c_str() + S.size() - N, Suffix) == 0;
}

int Convert(const std::vector<std::string>& Args) {
  std::vector<std::string> Files;
  int Text = -1;
  for (const auto& A : Args) {
    if (A == "--text")
      Text = 1;
    else if (A == "--binary")
      Text = 0;
    else if (A.size() > 1 && A[0] == '-' && A[1] == '-') {
      std::fprintf(stderr, "pvdgen: unknown option %s\n%s", Shown(A).c_str(), Usage);
      return 2;
    } else
      Files.push_back(A);
  }
  if (Files.size() != 2) {
    std::fputs(Usage, stderr);
    return 2;
  }
  const std::string& In = Files[0];
  const std::string& Out = Files[1];
  if (Text < 0) Text = EndsWithNoCase(Out, ".lfm") || EndsWithNoCase(Out, ".txt");

  TDesignContent Content;
  if (!LoadDesign(In, Content)) return 1;
  const TMemoryStream& Binary = Content.Binary;
  std::string Data = Text ? ObjectBinaryToText(Binary.View(), TObjectTextEncoding::oteLFM)
                          : std::string(Binary.View());
  if (!Text) {
    TComponentStreamScanner Scan(Data);
    if (!Scan.Validate()) {
      std::fprintf(stderr, "pvdgen: %s: damaged component stream: %s\n", Shown(In).c_str(),
                   Shown(Scan.Error()).c_str());
      return 1;
    }
  }
  if (Out == "-") {
    // What the user asked for by name: a stream, written as it comes.
    if (std::fwrite(Data.data(), 1, Data.size(), stdout) != Data.size() || std::fflush(stdout)) {
      std::fprintf(stderr, "pvdgen: standard output: %s\n", std::strerror(errno));
      return 1;
    }
    return 0;
  }
  SaveFileReplacing(Out, Data);
  return 0;
}

// { dump }

// The text form of Instance's stored properties, one per line, as the design
// file would hold them.
std::string PropertyLines(TComponent* Instance) {
  TMemoryStream Props;
  {
    TWriter W(Props);
    W.WriteProperties(Instance);
  }
  std::string Bin(FilerSignature, 4);
  Bin += std::string("\x01X\x00", 3);
  Bin += Props.View();
  Bin += std::string(2, '\0');
  std::string Text = ObjectBinaryToText(Bin, TObjectTextEncoding::oteLFM);
  // Drop the "object X" and "end" lines around the properties.
  size_t First = Text.find('\n') + 1;
  size_t Last = Text.rfind("end\n");
  return Text.substr(First, Last - First);
}

struct TDumper {
  std::string Out;
  TComponent* Root;
  int Depth = 0;

  void Component(TComponent* C, std::string_view ClassName) {
    std::string Indent(size_t(Depth) * 2, ' ');
    Out += Indent + (C->Name().empty() ? std::string() : C->Name() + ": ") +
           std::string(ClassName) + "\n";
    std::string Lines = PropertyLines(C);
    for (size_t P = 0; P < Lines.size();) {
      size_t E = Lines.find('\n', P);
      Out += Indent + Lines.substr(P, E + 1 - P);
      P = E + 1;
    }
    ++Depth;
    C->GetChildren(
        [](void* Data, TComponent* Child) {
          auto* D = static_cast<TDumper*>(Data);
          D->Component(Child, Child->ClassName());
        },
        this, Root);
    --Depth;
  }
};

// A root the stream's components can be read into: the stream's own class
// when the catalogue can make it, else a form or a frame.
TComponent* NewRoot(const std::string& StreamClass, bool IsFrame) {
  for (std::string_view Name :
       {std::string_view(StreamClass), IsFrame ? "TFrame"sv : "TForm"sv, "TComponent"sv}) {
    const TClassInfo* C = FindClassInfo(Name);
    if (C && !C->Abstract && C->InheritsFrom("TComponent")) return C->CreateComponent(nullptr);
  }
  throw EClassNotFound("Class TComponent not found");
}

int Dump(const std::vector<std::string>& Args) {
  if (Args.size() != 1 || (Args[0].size() > 1 && Args[0][0] == '-' && Args[0][1] == '-')) {
    std::fputs(Usage, stderr);
    return 2;
  }
  const std::string& In = Args[0];
  TDesignContent Content;
  if (!LoadDesign(In, Content)) return 1;
  TMemoryStream& Binary = Content.Binary;
  std::string StreamClass = TComponentStreamScanner(Binary.View()).RootClassName();
  std::unique_ptr<TComponent, void (*)(TComponent*)> Root(NewRoot(StreamClass, Content.IsFrame),
                                                          [](TComponent* C) { C->Free(); });
  int Errors = 0;
  SetComponentManagerErrorReporter([&](const std::string& Text) {
    std::fprintf(stderr, "pvdgen: %s: %s\n", Shown(In).c_str(), Shown(Text).c_str());
    ++Errors;
  });
  TComponentManager::ReadComponentFromStream(Root.get(), Binary);
  SetComponentManagerErrorReporter(nullptr);
  TDumper D{{}, Root.get()};
  D.Component(Root.get(), StreamClass.empty() ? Root->ClassName() : Shown(StreamClass));
  std::fwrite(D.Out.data(), 1, D.Out.size(), stdout);
  return Errors ? 1 : 0;
}

int Generate(const std::vector<std::string>& Args) {
  std::vector<std::string> Files;
  bool Embed = false;
  TGoSourceStyle Style = TGoSourceStyle::Binding;
  for (size_t I = 0; I < Args.size(); ++I) {
    if (Args[I] == "--embed") {
      Embed = true;
    } else if (Args[I] == "--gofmt") {
      Style = TGoSourceStyle::Gofmt;
    } else if (Args[I] == "--module" && I + 1 < Args.size()) {
      // Written between quotes into import lines: anything else could inject code.
      try {
        SetBindingModuleRoot(Args[++I]);
      } catch (const EArgumentException& E) {
        std::fprintf(stderr, "pvdgen: --module: %s\n", E.what());
        return 2;
      }
    } else if (Args[I].size() > 1 && Args[I][0] == '-' && Args[I][1] == '-') {
      std::fprintf(stderr, "pvdgen: unknown option %s\n%s", Shown(Args[I]).c_str(), Usage);
      return 2;
    } else {
      Files.push_back(Args[I]);
    }
  }
  if (Files.size() != 1) {
    std::fputs(Usage, stderr);
    return 2;
  }
  const std::string& In = Files[0];
  // Refused before anything is read or written.
  TDesignDocument::CheckFileName(In, Embed);
  TDesignContent Content;
  if (!LoadDesign(In, Content)) return 1;
  // The same objects the editor makes: a design form, and for a frame
  // document the frame inside it.
  std::unique_ptr<TDesignForm, void (*)(TDesignForm*)> Form(new TDesignForm(nullptr),
                                                            [](TDesignForm* F) { F->Free(); });
  SetComponentManagerErrorReporter([&](const std::string& Text) {
    std::fprintf(stderr, "pvdgen: %s: warning: %s\n", Shown(In).c_str(), Shown(Text).c_str());
  });
  TDesignLeftOut Left;
  try {
    Left = ReadDesignLeftOut(Form.get(), Content);
  } catch (const std::exception& E) {
    SetComponentManagerErrorReporter(nullptr);
    std::fprintf(stderr, "pvdgen: %s: %s\n", Shown(In).c_str(), Shown(E.what()).c_str());
    return 1;
  }
  SetComponentManagerErrorReporter(nullptr);
  // The platform would not load such a component either: no Go is written
  // for a design that cannot run.
  if (!Left.BadNames.empty()) {
    std::fprintf(stderr,
                 "pvdgen: %s: the component name \"%s\" is not a Go identifier; nothing was "
                 "written. Rename it and generate again.\n",
                 Shown(In).c_str(), Shown(Left.BadNames.front()).c_str());
    return 1;
  }
  TDesignDocument Doc(Form.get(), Content.IsFrame, Form->FrameRoot());
  Doc.FileName = In;
  Doc.CheckOtherDesigns = true;
  if (!Left.Empty()) {
    // Writing the components back would drop what they could not take, so
    // the design is saved as it was read, and the build goes on: the Go
    // side simply has no fields for it.
    for (const std::string& P : Left.Properties)
      std::fprintf(stderr, "pvdgen: %s: warning: unknown property %s\n", Shown(In).c_str(),
                   Shown(P).c_str());
    std::fprintf(stderr,
                 "pvdgen: %s: warning: the design file keeps the design as read; the Go code "
                 "leaves out what the warnings above name\n",
                 Shown(In).c_str());
    Doc.KeepDesignStream(std::string(Content.Binary.View()));
  }
  Doc.SetGoSourceStyle(Style);
  Doc.RootNameSaved();
  Doc.Save(Embed);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> Args(argv + 1, argv + argc);
  if (Args.empty() || Args[0] == "--help" || Args[0] == "-h") {
    std::fputs(Usage, Args.empty() ? stderr : stdout);
    return Args.empty() ? 2 : 0;
  }
  try {
    if (Args[0] == "convert") return Convert({Args.begin() + 1, Args.end()});
    if (Args[0] == "dump") return Dump({Args.begin() + 1, Args.end()});
    if (Args[0] == "generate") return Generate({Args.begin() + 1, Args.end()});
    std::fprintf(stderr, "pvdgen: unknown command \"%s\"\n%s", Shown(Args[0]).c_str(), Usage);
    return 2;
  } catch (const Exception& E) {
    std::fprintf(stderr, "pvdgen: %s\n", Shown(E.FullMessage()).c_str());
  } catch (const std::exception& E) {
    std::fprintf(stderr, "pvdgen: %s\n", Shown(E.what()).c_str());
  }
  return 1;
}

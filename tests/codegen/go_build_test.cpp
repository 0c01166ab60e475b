// Generated Go must compile: a form and a frame, with and without go:embed,
// holding one component of every designable class and a handler stub for
// every event they publish, built and vetted against the stub binding in
// tests/go with the system's Go toolchain; in the gofmt style gofmt has
// nothing to change.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "codegen/uGoNames.h"
#include "document/uDesignDocument.h"
#include "lcl/classes.h"
#include "lcl/controls.h"
#include "palette/uComponents.h"
#include "testdata.h"

using namespace lcl;
namespace fs = std::filesystem;

namespace {

// The stub module sits in the source tree beside the test data.
std::string StubModuleDir() {
  return (fs::path(testdata::DataDir()).parent_path() / "go" / "pavex").string();
}

// Places one component of every registered component class and asks for a
// handler of every event each one publishes.
void Populate(TComponent* Root, TDesignDocument& Doc) {
  std::set<std::string> Seen;
  int N = 0;
  for (const auto& [Name, Class] : RegisteredClasses()) {
    if (!Seen.insert(Name).second || !Class->IsComponent || Class->Abstract) continue;
    TComponent* C = nullptr;
    try {
      C = Class->CreateComponent(Root);
    } catch (const Exception&) {
      continue;  // classes that need a particular parent (tab sheets, tool buttons)
    }
    C->SetName("C" + std::to_string(++N) + std::string(Class->Name.substr(1)));
    for (const TPropInfo& P : Class->Props) {
      std::string Params;
      if (HandlerParams(P.PropType, Params))
        Doc.AddEvent(HandlerMethodName(C->Name() + std::string(P.Name)), Params);
    }
  }
}

// go.mod against the stub binding, then go vet and go build in Dir; the
// files must also parse for gofmt, and in the gofmt style need no change.
void ExpectGoBuilds(const std::string& Go, const std::string& Dir, bool Gofmt = false) {
  testdata::WriteFile(Dir + "/go.mod", "module testapp\n\ngo 1.16\n\nrequire " +
                                           BindingModuleRoot() + " v0.0.0\n\nreplace " +
                                           BindingModuleRoot() + " => " + StubModuleDir() + "\n");
  const std::vector<std::string> Env = {"GOPATH=" + Dir + "/gopath",
                                        "GOCACHE=" + Dir + "/gocache",
                                        "GOFLAGS=-mod=mod",
                                        "GOPROXY=off",
                                        "GO111MODULE=on",
                                        "HOME=" + Dir};
  auto Vet = testdata::RunProcess({Go, "vet", "."}, Dir, Env);
  EXPECT_EQ(Vet.Status, 0) << Vet.Output;
  auto Build = testdata::RunProcess({Go, "build", "-o", Dir + "/app", "."}, Dir, Env);
  EXPECT_EQ(Build.Status, 0) << Build.Output;
  // The binding's style indents with four spaces and keeps its own import
  // order, which gofmt would change; it must still parse.
  const std::string Fmt = testdata::FindProgram("gofmt");
  if (!Fmt.empty()) {
    std::vector<std::string> Args = {Fmt, "-e", "-l"};
    for (const auto& F : fs::directory_iterator(Dir))
      if (F.path().extension() == ".go") Args.push_back(F.path().string());
    auto R = testdata::RunProcess(Args, Dir);
    EXPECT_EQ(R.Status, 0) << R.Output;
    if (Gofmt) EXPECT_EQ(R.Output, "") << "gofmt would change these files";
  }
}

}  // namespace

TEST(GoBuild, GeneratedFormsAndFramesCompile) {
  const std::string Go = testdata::FindProgram("go");
  if (Go.empty())
    GTEST_SKIP() << "no Go toolchain on PATH (Debian package golang-go); compile check skipped";
  ASSERT_TRUE(fs::is_directory(StubModuleDir()));

  for (bool IsFrame : {false, true})
    for (bool Embed : {false, true}) {
      SCOPED_TRACE(std::string(IsFrame ? "frame" : "form") + (Embed ? " embed" : " bytes"));
      const std::string Dir = testdata::TempDir();
      TComponent* Design = ClassInfoOf("TForm").CreateComponent(nullptr);
      Design->SetName("Form1");
      TComponent* Root = Design;
      if (IsFrame) {
        auto* Frame = dynamic_cast<TControl*>(ClassInfoOf("TFrame").CreateComponent(Design));
        Frame->SetName("Frame1");
        Frame->SetParent(dynamic_cast<TWinControl*>(Design));
        Root = Frame;
      }
      TDesignDocument Doc(Design, IsFrame, IsFrame ? Root : nullptr);
      Doc.FileName = Dir + "/" + Root->Name() + ".pvd";
      Populate(Root, Doc);
      ASSERT_GT(Doc.PendingEvents().size(), 500u);
      Doc.Save(Embed);
      Design->Free();

      ExpectGoBuilds(Go, Dir);
    }
}

// Renames between two saves, and a design file name with a space under
// go:embed: the implementation file follows the last names, the user's code
// stays in the renamed handler, and all builds.
TEST(GoBuild, RenamesAndSpacedNamesStillCompile) {
  const std::string Go = testdata::FindProgram("go");
  if (Go.empty()) GTEST_SKIP() << "no Go toolchain on PATH (Debian package golang-go)";
  for (bool Embed : {false, true}) {
    SCOPED_TRACE(Embed ? "embed" : "bytes");
    const std::string Dir = testdata::TempDir();
    TComponent* Design = ClassInfoOf("TForm").CreateComponent(nullptr);
    Design->SetName("Form1");
    TComponent* Button = ClassInfoOf("TButton").CreateComponent(Design);
    Button->SetName("Button1");
    TDesignDocument Doc(Design, false);
    Doc.FileName = Dir + "/my form.pvd";
    Doc.AddEvent("OnButton1Click", "sender vcl.IObject");
    Doc.Save(Embed);
    const std::string ImplPath = Dir + "/my formImpl.go";
    std::string Code = testdata::ReadFile(ImplPath);
    const std::string Empty = "OnButton1Click(sender vcl.IObject) {\r\n\r\n}";
    ASSERT_NE(Code.find(Empty), std::string::npos);
    Code.replace(Code.find(Empty), Empty.size(),
                 "OnButton1Click(sender vcl.IObject) {\r\n    _ = sender // mine\r\n}");
    testdata::WriteFile(ImplPath, Code);
    for (const char* Name : {"A", "B"}) {
      const std::string Old = Design->Name();
      Design->SetName(Name);
      Doc.DesignFormRename(Old, Name);
    }
    Button->SetName("btnSave");
    Doc.AddEvent("OnFormClick", "sender vcl.IObject");
    // main.go is the user's once written and still runs Form1: made anew here.
    fs::remove(Dir + "/main.go");
    Doc.Save(Embed);
    Design->Free();
    const std::string Impl = testdata::ReadFile(ImplPath);
    EXPECT_EQ(Impl.find("TForm1"), std::string::npos) << Impl;
    EXPECT_EQ(Impl.find("TA"), std::string::npos) << Impl;
    EXPECT_EQ(Impl.find("OnButton1Click"), std::string::npos) << Impl;
    EXPECT_NE(Impl.find("type TBFields struct"), std::string::npos) << Impl;
    EXPECT_NE(Impl.find("func (f *TB) OnbtnSaveClick(sender vcl.IObject) {\r\n    _ = sender // "
                        "mine\r\n}"),
              std::string::npos)
        << Impl;
    EXPECT_NE(Impl.find("func (f *TB) OnFormClick"), std::string::npos) << Impl;
    if (Embed) {
      EXPECT_NE(testdata::ReadFile(Dir + "/my form.go").find("//go:embed \"my form.pvd\"\r\n"),
                std::string::npos);
    }
    ExpectGoBuilds(Go, Dir);
  }
}

// The gofmt style over the same designs: a first save writes the template,
// a second one appends every stub and the types import to it.
TEST(GoBuild, GofmtStyleLeavesGofmtNothingToDo) {
  const std::string Go = testdata::FindProgram("go");
  if (Go.empty()) GTEST_SKIP() << "no Go toolchain on PATH (Debian package golang-go)";
  if (testdata::FindProgram("gofmt").empty())
    GTEST_SKIP() << "no gofmt on PATH (it comes with golang-go); gofmt check skipped";
  for (bool IsFrame : {false, true})
    for (bool Embed : {false, true}) {
      SCOPED_TRACE(std::string(IsFrame ? "frame" : "form") + (Embed ? " embed" : " bytes"));
      const std::string Dir = testdata::TempDir();
      TComponent* Design = ClassInfoOf("TForm").CreateComponent(nullptr);
      Design->SetName("Form1");
      TComponent* Root = Design;
      if (IsFrame) {
        auto* Frame = dynamic_cast<TControl*>(ClassInfoOf("TFrame").CreateComponent(Design));
        Frame->SetName("Frame1");
        Frame->SetParent(dynamic_cast<TWinControl*>(Design));
        Root = Frame;
      }
      TDesignDocument Doc(Design, IsFrame, IsFrame ? Root : nullptr);
      Doc.SetGoSourceStyle(TGoSourceStyle::Gofmt);
      Doc.FileName = Dir + "/" + Root->Name() + ".pvd";
      Doc.Save(Embed);
      Populate(Root, Doc);
      // Lower-case names are no fields and do not count for the alignment.
      ClassInfoOf("TButton").CreateComponent(Root)->SetName("aVeryLongLowerCaseButtonName");
      Doc.Save(Embed);
      Design->Free();
      ExpectGoBuilds(Go, Dir, true);
    }
}

// The names a save accepts although they look risky do build: a form named
// like a predeclared value, components named like the form's other
// generated names, a frame named like a keyword beside a component TForm.
TEST(GoBuild, BorderlineNamesTheSaveAcceptsCompile) {
  const std::string Go = testdata::FindProgram("go");
  if (Go.empty()) GTEST_SKIP() << "no Go toolchain on PATH (Debian package golang-go)";
  for (bool IsFrame : {false, true}) {
    SCOPED_TRACE(IsFrame ? "frame" : "form");
    const std::string Dir = testdata::TempDir();
    TComponent* Design = ClassInfoOf("TForm").CreateComponent(nullptr);
    Design->SetName("Form1");
    TComponent* Root = Design;
    if (IsFrame) {
      auto* Frame = dynamic_cast<TControl*>(ClassInfoOf("TFrame").CreateComponent(Design));
      Frame->SetName("type");
      Frame->SetParent(dynamic_cast<TWinControl*>(Design));
      Root = Frame;
    } else {
      Root->SetName("nil");
    }
    const std::string N = Root->Name();
    for (const std::string& Name : {"T" + N, N + "Bytes", "New" + N,
                                    std::string(IsFrame ? "TForm" : "TFrame"), std::string("Vcl")})
      ClassInfoOf("TButton").CreateComponent(Root)->SetName(Name);
    TDesignDocument Doc(Design, IsFrame, IsFrame ? Root : nullptr);
    Doc.FileName = Dir + "/design.pvd";
    Doc.AddEvent("OnKeyPress", "sender vcl.IObject, key *types.Char");
    ASSERT_NO_THROW(Doc.Save(false));
    Design->Free();
    ExpectGoBuilds(Go, Dir);
  }
}

// pvdgen generate over the real corpus: every design whose classes are all in
// the catalogue is generated, and the results compile together as one Go
// module against the stub binding.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "lcl/typinfo.h"
#include "testdata.h"

namespace fs = std::filesystem;

namespace {

// The classes a text-form design names, the root's excepted.
bool ClassesKnown(const std::string& Text) {
  // Group 1 takes the keyword, group 2 an optional "Name:" and group 3 the class, so "  object
  // Button1: TButton" gives M[1] "object" and M[3] "TButton", and "inline TFrame1" gives M[3]
  // "TFrame1".
  static const std::regex Header(R"(^\s*(object|inherited|inline)\s+(\w+\s*:\s*)?(\w+))");
  std::istringstream In(Text);
  std::string Line;
  bool Root = true;
  while (std::getline(In, Line)) {
    std::smatch M;
    if (!std::regex_search(Line, M, Header)) continue;
    // The first header line is the root. Its class is never looked up, because generate declares
    // that type itself.
    if (Root) {
      Root = false;
      if (M[1] != "object") return false;  // the reader opens text forms beginning "object"
      continue;
    }
    const lcl::TClassInfo* C = lcl::FindClassInfo(M[3].str());
    // An unknown class or an abstract one drops the whole design from the corpus run.
    if (!C || C->Abstract) return false;
  }
  // Text with no header line at all is rejected too, since Root is still true.
  return !Root;
}

}  // namespace

TEST(PvdgenGenerate, RealDesignsGenerateAndCompile) {
  auto Shared = testdata::SharedDir();
  if (!Shared) GTEST_SKIP() << "shared corpus folder not found beside the checkout; skipped";
  const std::string Go = testdata::FindProgram("go");
  if (Go.empty()) GTEST_SKIP() << "no Go toolchain on PATH (Debian package golang-go); skipped";

  const std::string Module = testdata::TempDir();
  int Generated = 0;
  for (const auto& Row : testdata::ReadManifest(*Shared + "/corpus/real/manifest.tsv")) {
    // Only text designs whose manifest marks the text-to-binary conversion as ok are used. Other
    // rows, and rows lacking either column, read as empty and are skipped.
    if (Row["kind"] != "text" || Row["t2b"] != "ok") continue;
    const std::string Lfm = *Shared + "/corpus/real/" + Row["name"] + ".lfm";
    const std::string Text = testdata::ReadFile(Lfm);
    if (!ClassesKnown(Text)) continue;
    // Each accepted design gets its own folder p1, p2, … so that each is a separate package of the
    // one module. The counter numbers only designs that passed the filters.
    const std::string Dir = Module + "/p" + std::to_string(++Generated);
    fs::create_directories(Dir);
    testdata::WriteFile(Dir + "/design.lfm", Text);
    auto R = testdata::RunProcess({PVDGEN_EXE, "generate", Dir + "/design.lfm"});
    EXPECT_EQ(R.Status, 0) << Row["name"] << ": " << R.Output;
    for (const char* F : {"/design.pvd", "/design.go", "/designImpl.go", "/main.go", "/0.go"})
      EXPECT_TRUE(fs::exists(Dir + F)) << Row["name"] << F;
  }
  // A floor on the count, so a corpus or filter change that skips nearly every design fails rather
  // than passing on a handful.
  EXPECT_GT(Generated, 50);
  RecordProperty("designs", Generated);

  // The stub binding lives in go/pavex beside the test data folder's parent.
  const std::string Stub = (fs::path(testdata::DataDir()).parent_path() / "go" / "pavex").string();
  // The replace line points the binding's import path at the local stub, so the module resolves
  // without a download.
  testdata::WriteFile(Module + "/go.mod",
                      "module corpusapps\n\ngo 1.16\n\nrequire github.com/pavex-go/pavex v0.0.0\n\n"
                      "replace github.com/pavex-go/pavex => " +
                          Stub + "\n");
  // GOPROXY=off forbids any fetch. GOPATH, GOCACHE and HOME are kept inside the module's temporary
  // folder, and RunProcess lets these entries replace the inherited ones.
  const std::vector<std::string> Env = {"GOPATH=" + Module + "/.gopath",
                                        "GOCACHE=" + Module + "/.gocache",
                                        "GOFLAGS=-mod=mod",
                                        "GOPROXY=off",
                                        "GO111MODULE=on",
                                        "HOME=" + Module};
  auto Build = testdata::RunProcess({Go, "build", "./..."}, Module, Env);
  EXPECT_EQ(Build.Status, 0) << Build.Output.substr(0, 4000);
  auto Vet = testdata::RunProcess({Go, "vet", "./..."}, Module, Env);
  EXPECT_EQ(Vet.Status, 0) << Vet.Output.substr(0, 4000);
}

// pvdgen as build pipelines call it: a real process, real files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "lcl/streaming/objecttext.h"
#include "testdata.h"

namespace {

struct TRun {
  int Status = -1;
  std::string Err;
};

// stdout stays empty in every case here, so the merged output is stderr.
// Under a time limit where the system has one, so a hang fails instead of waiting.
TRun Pvdgen(std::vector<std::string> Args) {
  Args.insert(Args.begin(), PVDGEN_EXE);
  static const std::string Timeout = testdata::FindProgram("timeout");
  if (!Timeout.empty()) Args.insert(Args.begin(), {Timeout, "-s", "KILL", "60"});
  auto R = testdata::RunProcess(Args);
  return {R.Status, R.Output};
}

const std::string Text = "object Form1: TForm1\n  Caption = 'Привет'\n  Tag = 7\nend\n";

}  // namespace

TEST(Pvdgen, ConvertsEitherWayByKindNotByName) {
  const std::string Dir = testdata::TempDir();
  const std::string Bin = lcl::ObjectTextToBinary(Text);
  // A binary stream stored under a .lfm name is still read as binary.
  testdata::WriteFile(Dir + "/in.lfm", Bin);
  ASSERT_EQ(Pvdgen({"convert", Dir + "/in.lfm", Dir + "/out.pvd"}).Status, 0);
  EXPECT_EQ(testdata::ReadFile(Dir + "/out.pvd"), Bin);

  // Text output keeps UTF-8 readable.
  ASSERT_EQ(Pvdgen({"convert", Dir + "/out.pvd", Dir + "/back.lfm"}).Status, 0);
  EXPECT_EQ(testdata::ReadFile(Dir + "/back.lfm"), Text);
  ASSERT_EQ(Pvdgen({"convert", "--text", Dir + "/out.pvd", Dir + "/back.dat"}).Status, 0);
  EXPECT_EQ(testdata::ReadFile(Dir + "/back.dat"), Text);
  ASSERT_EQ(Pvdgen({"convert", "--binary", Dir + "/back.lfm", Dir + "/again.txt"}).Status, 0);
  EXPECT_EQ(testdata::ReadFile(Dir + "/again.txt"), Bin);
}

TEST(Pvdgen, BadInputLeavesOutputAlone) {
  const std::string Dir = testdata::TempDir();
  const std::string Out = Dir + "/out.pvd";
  testdata::WriteFile(Out, "previous");
  testdata::WriteFile(Dir + "/junk", "this is not a design file at all");
  testdata::WriteFile(Dir + "/broken.lfm", "object Form1: TForm1\n  Caption = 'open\nend\n");
  testdata::WriteFile(Dir + "/cut.pvd", lcl::ObjectTextToBinary(Text).substr(0, 20));
  for (const char* In : {"/junk", "/broken.lfm", "/cut.pvd", "/missing.pvd"}) {
    TRun R = Pvdgen({"convert", Dir + In, Out});
    EXPECT_EQ(R.Status, 1) << In;
    ASSERT_FALSE(R.Err.empty()) << In;
    EXPECT_EQ(R.Err.find('\n'), R.Err.size() - 1) << In << ": one line expected: " << R.Err;
    EXPECT_EQ(testdata::ReadFile(Out), "previous") << In;
  }
  EXPECT_EQ(Pvdgen({"convert", Dir + "/junk"}).Status, 2);
  EXPECT_EQ(Pvdgen({"frobnicate"}).Status, 2);
}

// Pipes, devices and huge files are refused at once; names from arguments and
// files reach the terminal with their control characters escaped.
TEST(Pvdgen, RefusesSpecialFilesAndEscapesWhatItEchoes) {
  const std::string Dir = testdata::TempDir();
  const std::string Pipe = Dir + "/pipe.pvd";
  ASSERT_EQ(mkfifo(Pipe.c_str(), 0600), 0);
  const std::string Huge = Dir + "/huge.pvd";
  testdata::WriteFile(Huge, "TPF0");
  ASSERT_EQ(truncate(Huge.c_str(), off_t(2) << 30), 0);
  const std::string Red = Dir + "/\x1b[31mred\x07.pvd";
  testdata::WriteFile(Red, "not a design");
  const std::string Evil = lcl::ObjectTextToBinary("object Form1: TForm1\nend\n");
  // The root's class name carries an escape sequence that clears the screen.
  std::string Bin = Evil;
  Bin.replace(Bin.find("TForm1"), 6, "T\x1b[2J");
  Bin[Bin.find("T\x1b[2J") - 1] = char(5);
  testdata::WriteFile(Dir + "/cls.pvd", Bin);

  struct TCase {
    std::vector<std::string> Args;
    std::string Expected;  // in the one line printed
  };
  const TCase Cases[] = {
      {{"dump", Pipe}, Pipe + "\": it is a named pipe, not a regular file"},
      {{"convert", Pipe, Dir + "/out.pvd"}, "it is a named pipe"},
      {{"dump", Huge}, "it is 2048 MiB; files larger than 256 MiB are refused"},
      {{"dump", Dir}, "it is a folder"},
      {{"dump", Red}, Dir + "/\\x1B[31mred\\x07.pvd: "},
      {{"frobnicate\x1b[2J"}, "unknown command \"frobnicate\\x1B[2J\""},
      {{"convert", "--\x1b[2J", "a", "b"}, "unknown option --\\x1B[2J"},
  };
  for (const TCase& C : Cases) {
    TRun R = Pvdgen(C.Args);
    SCOPED_TRACE(R.Err);
    EXPECT_NE(R.Status, 0);
    EXPECT_NE(R.Status, -1);
    EXPECT_NE(R.Err.find(C.Expected), std::string::npos);
    EXPECT_EQ(R.Err.find('\x1b'), std::string::npos);
    EXPECT_EQ(R.Err.find('\x07'), std::string::npos);
  }
  // A class name read from the file is escaped in the dump as well.
  auto R = testdata::RunProcess({PVDGEN_EXE, "dump", Dir + "/cls.pvd"});
  EXPECT_EQ(R.Output.find('\x1b'), std::string::npos) << R.Output;
  EXPECT_NE(R.Output.find("T\\x1B[2J"), std::string::npos) << R.Output;
}

// generate refuses, before writing anything and with exit 1, what would
// replace a file the design does not own or break the Go build; a module path
// that is none is a usage error.
TEST(Pvdgen, GenerateRefusesWhatItMayNotWrite) {
  struct TCase {
    const char* Design;
    std::vector<std::string> Extra;
    std::vector<std::pair<const char*, const char*>> Present;
    int Status;
    const char* Why;
  };
  const std::string Main = "package main\n\nfunc main() {}\n";
  const TCase Cases[] = {
      {"main.lfm", {}, {{"main.go", Main.c_str()}}, 1, "main.go"},
      {"form1Impl.lfm", {}, {{"form1.pvd", "x"}}, 1, "form1.pvd"},
      {"form1.lfm", {"--module", "example.com/x\"\nfunc init() {}//"}, {}, 2, "module"},
      {"form1.lfm", {"--module", "pavex"}, {}, 2, "dot"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Design);
    const std::string Dir = testdata::TempDir();
    testdata::WriteFile(Dir + "/" + C.Design, Text);
    for (const auto& [Name, Data] : C.Present) testdata::WriteFile(Dir + "/" + Name, Data);
    std::vector<std::string> Args = {"generate", Dir + "/" + C.Design};
    Args.insert(Args.end(), C.Extra.begin(), C.Extra.end());
    TRun R = Pvdgen(Args);
    EXPECT_EQ(R.Status, C.Status) << R.Err;
    EXPECT_NE(R.Err.find(C.Why), std::string::npos) << R.Err;
    size_t Files = 0;
    for ([[maybe_unused]] const auto& E : std::filesystem::directory_iterator(Dir)) ++Files;
    EXPECT_EQ(Files, 1 + C.Present.size()) << "nothing may be written";
  }
  // A generated file made read-only is not replaced by a save that changes it.
  const std::string Dir = testdata::TempDir();
  testdata::WriteFile(Dir + "/form1.lfm", Text);
  ASSERT_EQ(Pvdgen({"generate", Dir + "/form1.lfm"}).Status, 0);
  const std::string Go = testdata::ReadFile(Dir + "/form1.go");
  std::filesystem::permissions(Dir + "/form1.go", std::filesystem::perms::owner_read);
  testdata::WriteFile(Dir + "/form1.lfm", "object Form1: TForm1\n  Tag = 8\nend\n");
  TRun R = Pvdgen({"generate", Dir + "/form1.lfm"});
  EXPECT_EQ(R.Status, 1);
  EXPECT_NE(R.Err.find("read-only"), std::string::npos) << R.Err;
  EXPECT_EQ(testdata::ReadFile(Dir + "/form1.go"), Go);
}

// --gofmt writes what gofmt leaves alone, the declaration marked as
// generated code; without it the binding's layout (CR LF) stays.
TEST(Pvdgen, GenerateInEitherGoSourceStyle) {
  EXPECT_NE(testdata::RunProcess({PVDGEN_EXE, "--help"}).Output.find("--gofmt"), std::string::npos);
  for (bool Gofmt : {false, true}) {
    SCOPED_TRACE(Gofmt ? "gofmt" : "binding");
    const std::string Dir = testdata::TempDir();
    testdata::WriteFile(Dir + "/form1.lfm", Text);
    std::vector<std::string> Args = {"generate", Dir + "/form1.lfm"};
    if (Gofmt) Args.push_back("--gofmt");
    TRun R = Pvdgen(Args);
    ASSERT_EQ(R.Status, 0) << R.Err;
    std::vector<std::string> Files;
    for (const char* Name : {"/form1.go", "/form1Impl.go", "/main.go", "/0.go"}) {
      const std::string Go = testdata::ReadFile(Dir + Name);
      EXPECT_EQ(Go.find("\r\n") == std::string::npos, Gofmt) << Name;
      Files.push_back(Dir + Name);
    }
    EXPECT_EQ(testdata::ReadFile(Dir + "/form1.go").starts_with("// Code generated by "), Gofmt);
    const std::string Fmt = testdata::FindProgram("gofmt");
    if (Gofmt && !Fmt.empty()) {
      Files.insert(Files.begin(), {Fmt, "-l"});
      auto L = testdata::RunProcess(Files);
      EXPECT_EQ(L.Status, 0);
      EXPECT_EQ(L.Output, "") << "gofmt would change these files";
    }
  }
}

namespace {

// Every entry of Dir by name: a regular file's content, or its kind.
std::map<std::string, std::string> Entries(const std::string& Dir) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> Found;
  for (const auto& E : fs::directory_iterator(Dir)) {
    const auto Kind = E.symlink_status().type();
    Found[E.path().filename().string()] = Kind == fs::file_type::regular
                                              ? testdata::ReadFile(E.path().string())
                                              : "<kind " + std::to_string(int(Kind)) + ">";
  }
  return Found;
}

}  // namespace

// What the catalogue does not know (a class, properties) is not dropped: the
// design file keeps the stream as read, the Go resource is that stream, and
// stderr names what the Go side leaves out.
TEST(Pvdgen, GenerateKeepsWhatTheCatalogueDoesNotKnow) {
  const std::string Design =
      "object Form1: TForm1\n"
      "  Frobnicate = 3\n"
      "  object Chart1: TChart\n"
      "    Left = 8\n"
      "  end\n"
      "  object Button1: TButton\n"
      "    Wibble = 'y'\n"
      "  end\n"
      "end\n";
  const std::string Bin = lcl::ObjectTextToBinary(Design);
  for (const char* Name : {"form1.lfm", "form1.pvd"}) {
    SCOPED_TRACE(Name);
    const std::string Dir = testdata::TempDir();
    testdata::WriteFile(Dir + "/" + Name, std::string(Name).ends_with(".lfm") ? Design : Bin);
    TRun R = Pvdgen({"generate", Dir + "/" + Name});
    EXPECT_EQ(R.Status, 0) << R.Err;
    for (const char* Named : {"TChart", "Form1.Frobnicate", "Button1.Wibble", "keeps the design"})
      EXPECT_NE(R.Err.find(Named), std::string::npos) << Named << " in " << R.Err;
    EXPECT_EQ(testdata::ReadFile(Dir + "/form1.pvd"), Bin);
    const std::string Go = testdata::ReadFile(Dir + "/form1.go");
    std::string Literal;
    for (unsigned char C : Bin) {
      static const char Hex[] = "0123456789ABCDEF";
      Literal += std::string("\\x") + Hex[C >> 4] + Hex[C & 15];
    }
    EXPECT_NE(Go.find("[]byte(\"" + Literal + "\")"), std::string::npos);
    EXPECT_NE(Go.find("Button1 *vcl.TButton"), std::string::npos);
    EXPECT_EQ(Go.find("Chart1"), std::string::npos);
  }
}

// Removed as a killed save's leftover: only this program's temporary name, a
// regular file of the user's that no running save holds locked. Everything
// else beside a design stays, whatever its name looks like.
TEST(Pvdgen, GenerateRemovesOnlyLeftoversOfKilledSaves) {
  enum TKind { File, Link, Folder, Locked, Foreign };
  struct TCase {
    const char* Name;
    TKind Kind;
    bool Goes;
  };
  const TCase Cases[] = {
      {".pvdsave-Ab12yZ", File, true},     {".pvdsave-000000", File, true},
      {".main.go.backup", File, false},    {".x.go.keepme", File, false},
      {".form1.go.a1B2c3", File, false},   {".pvdsave-Ab12y", File, false},
      {".pvdsave-Ab12yZ7", File, false},   {".pvdsave-Ab-2yZ", File, false},
      {"pvdsave-Ab12yZ", File, false},     {".pvdsave-link01", Link, false},
      {".pvdsave-dir001", Folder, false},  {".pvdsave-busy01", Locked, false},
      {".pvdsave-them01", Foreign, false},
  };
  const std::string Dir = testdata::TempDir();
  testdata::WriteFile(Dir + "/form1.lfm", Text);
  testdata::WriteFile(Dir + "/target", "linked");
  std::vector<int> Held;
  for (const TCase& C : Cases) {
    const std::string Path = Dir + "/" + C.Name;
    if (C.Kind == Link) {
      ASSERT_EQ(symlink((Dir + "/target").c_str(), Path.c_str()), 0);
    } else if (C.Kind == Folder) {
      std::filesystem::create_directory(Path);
    } else {
      testdata::WriteFile(Path, "half");
    }
    if (C.Kind == Locked) {
      // As a save in progress holds it.
      Held.push_back(open(Path.c_str(), O_RDONLY));
      ASSERT_EQ(flock(Held.back(), LOCK_EX), 0);
    }
    // Someone else's file can be made only by the superuser.
    if (C.Kind == Foreign && (geteuid() != 0 || chown(Path.c_str(), 65534, 65534) != 0))
      std::filesystem::remove(Path);
  }
  ASSERT_EQ(Pvdgen({"generate", Dir + "/form1.lfm"}).Status, 0);
  for (const TCase& C : Cases) {
    if (C.Kind == Foreign && geteuid() != 0) continue;
    const bool Gone = !std::filesystem::exists(std::filesystem::symlink_status(Dir + "/" + C.Name));
    EXPECT_EQ(Gone, C.Goes) << C.Name;
  }
  EXPECT_EQ(testdata::ReadFile(Dir + "/target"), "linked");
  for (int Fd : Held) close(Fd);
}

// An output that is not a regular file (a link, a pipe, a device, a folder)
// is neither replaced nor written through: exit 1 naming it, nothing changed.
// "-" writes to standard output; a name as long as the folder allows works.
TEST(Pvdgen, ConvertWritesOnlyRegularFiles) {
  const std::string Dir = testdata::TempDir();
  const std::string In = Dir + "/in.pvd";
  testdata::WriteFile(In, lcl::ObjectTextToBinary(Text));
  testdata::WriteFile(Dir + "/real.pvd", "previous");
  ASSERT_EQ(symlink((Dir + "/real.pvd").c_str(), (Dir + "/link.pvd").c_str()), 0);
  ASSERT_EQ(symlink((Dir + "/nowhere.pvd").c_str(), (Dir + "/dangling.pvd").c_str()), 0);
  ASSERT_EQ(mkfifo((Dir + "/fifo.pvd").c_str(), 0600), 0);
  std::filesystem::create_directory(Dir + "/folder.pvd");
  // The superuser could replace /dev/null itself: a null device of our own
  // shows the same there.
  std::string Null = "/dev/null";
  if (geteuid() == 0) {
    Null = Dir + "/null";
    ASSERT_EQ(mknod(Null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  }
  struct TCase {
    std::string Out;
    const char* Why;
  };
  const TCase Cases[] = {
      {Dir + "/link.pvd", "symbolic link"}, {Dir + "/dangling.pvd", "symbolic link"},
      {Dir + "/fifo.pvd", "named pipe"},    {Null, "device"},
      {Dir + "/folder.pvd", "folder"},
  };
  const auto Before = Entries(Dir);
  for (const TCase& C : Cases) {
    TRun R = Pvdgen({"convert", In, C.Out});
    EXPECT_EQ(R.Status, 1) << C.Out;
    EXPECT_NE(R.Err.find(C.Why), std::string::npos) << R.Err;
    EXPECT_NE(R.Err.find(C.Out), std::string::npos) << R.Err;
  }
  EXPECT_EQ(Entries(Dir), Before);
  struct stat St {};
  ASSERT_EQ(stat(Null.c_str(), &St), 0);
  EXPECT_TRUE(S_ISCHR(St.st_mode));

  auto Out = testdata::RunProcess({PVDGEN_EXE, "convert", In, "-", "--text"});
  EXPECT_EQ(Out.Status, 0);
  EXPECT_EQ(Out.Output, Text);

  const std::string Long = Dir + "/" + std::string(250, 'n');
  TRun R = Pvdgen({"convert", In, Long});
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(testdata::ReadFile(Long), lcl::ObjectTextToBinary(Text));
}

// A file generate would write that is not a regular file stops it before
// anything is written.
TEST(Pvdgen, GenerateWritesOnlyRegularFiles) {
  for (const char* Target : {"form1.pvd", "form1.go", "form1Impl.go", "0.go"}) {
    SCOPED_TRACE(Target);
    const std::string Dir = testdata::TempDir();
    testdata::WriteFile(Dir + "/form1.lfm", Text);
    // A file a save would replace, were it there instead of the link.
    testdata::WriteFile(Dir + "/generated.go", "// Automatically generated by hand\n");
    const std::string Path = Dir + "/" + Target;
    const std::string T = Target;
    if (T == "form1.pvd")
      ASSERT_EQ(mkfifo(Path.c_str(), 0600), 0);
    else
      ASSERT_EQ(symlink((Dir + (T == "form1.go" ? "/generated.go" : "/missing.go")).c_str(),
                        Path.c_str()),
                0);
    const auto Before = Entries(Dir);
    TRun R = Pvdgen({"generate", Dir + "/form1.lfm"});
    EXPECT_EQ(R.Status, 1) << R.Err;
    EXPECT_NE(R.Err.find(Path + "\": it is a"), std::string::npos) << R.Err;
    EXPECT_EQ(Entries(Dir), Before) << "nothing may be written";
  }
}

// Go files that could not build are not written: a backslash in the design's
// name, a component name Go cannot take, a form type another design of the
// folder already declares.
TEST(Pvdgen, GenerateRefusesGoThatCannotBuild) {
  std::string BadName =
      lcl::ObjectTextToBinary("object Form1: TForm1\n  object Button1: TButton\n  end\nend\n");
  BadName.replace(BadName.find("Button1"), 7, "Butt\non");
  std::string BadRoot = lcl::ObjectTextToBinary(Text);
  BadRoot.replace(BadRoot.find("\x05"
                               "Form1") +
                      1,
                  5, "For\nm");
  const std::string Frame = "object Form1: TFrame\nend\n";
  struct TCase {
    const char* Design;
    std::string Content;
    std::vector<std::pair<const char*, std::string>> Generated;  // before, by pvdgen
    const char* Why;
  };
  const TCase Cases[] = {
      {"a\\b.lfm", Text, {}, "a\\b.lfm\": the file name holds a backslash"},
      {"form1.pvd", BadName, {}, "\"Butt\\non\" is not a Go identifier"},
      {"form1.pvd", BadRoot, {}, "form1.pvd: Component name \"For\\nm\" is not a valid"},
      {"form1.lfm", Text, {{"other.lfm", Text}}, "\"other.go\", generated for another design"},
      {"form1.lfm", Text, {{"frame.lfm", Frame}}, "already declares TForm1"},
      {"form1.lfm",
       Text,
       {{"Form1Bytes.lfm", "object Form1Bytes: TForm1\nend\n"}},
       "already declares Form1Bytes"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Design);
    const std::string Dir = testdata::TempDir();
    for (const auto& [Name, Content] : C.Generated) {
      testdata::WriteFile(Dir + "/" + Name, Content);
      ASSERT_EQ(Pvdgen({"generate", Dir + "/" + Name}).Status, 0);
    }
    testdata::WriteFile(Dir + "/" + C.Design, C.Content);
    const auto Before = Entries(Dir);
    TRun R = Pvdgen({"generate", Dir + "/" + C.Design});
    EXPECT_EQ(R.Status, 1) << R.Err;
    EXPECT_NE(R.Err.find(C.Why), std::string::npos) << R.Err;
    EXPECT_EQ(Entries(Dir), Before) << "nothing may be written";
  }
}

// pvdgen dump: the component tree of a design, as a pipeline sees it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "testdata.h"

namespace {

// Keeps stdout and stderr apart, unlike testdata::RunProcess, which merges them.
struct TDump {
  int Status = -1;
  std::string Out, Err;
};

// Runs through the shell via popen with Args pasted in as is, so Dump("") runs dump with no
// argument. Stderr goes to a file in a fresh folder and is read back after pclose. Status stays -1
// when popen fails or the process ends by a signal.
TDump Dump(const std::string& Args) {
  const std::string ErrFile = testdata::TempDir() + "/stderr";
  std::string Cmd = std::string(PVDGEN_EXE) + " dump " + Args + " 2>" + ErrFile;
  TDump R;
  FILE* P = popen(Cmd.c_str(), "r");
  if (!P) return R;
  char Buf[4096];
  for (size_t N; (N = fread(Buf, 1, sizeof Buf, P)) > 0;) R.Out.append(Buf, N);
  int St = pclose(P);
  R.Status = WIFEXITED(St) ? WEXITSTATUS(St) : -1;
  R.Err = testdata::ReadFile(ErrFile);
  return R;
}

// Writes Text into a fresh folder and returns the path to pass to Dump.
std::string Design(const std::string& Text) {
  std::string File = testdata::TempDir() + "/design.lfm";
  testdata::WriteFile(File, Text);
  return File;
}

}  // namespace

TEST(PvdgenDump, PrintsTheTreeWithChangedProperties) {
  TDump R = Dump(Design(
      "object Form1: TForm1\n  Caption = 'Привет'\n"
      "  object Panel1: TPanel\n    object Button1: TButton\n      Caption = 'OK'\n    end\n  end\n"
      "  object Timer1: TTimer\n    Interval = 250\n  end\nend\n"));
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Err, "");
  // rfind from position 0 matches only at the start, so this checks that the root line opens the
  // output.
  EXPECT_EQ(R.Out.rfind("Form1: TForm1\n", 0), 0u) << R.Out;
  // Each nesting level indents two more spaces, and a property sits one level deeper than its
  // component.
  for (const char* Line :
       {"\n  Caption = 'Привет'\n", "\n  Panel1: TPanel\n", "\n    Button1: TButton\n",
        "\n      Caption = 'OK'\n", "\n  Timer1: TTimer\n", "\n    Interval = 250\n"})
    EXPECT_NE(R.Out.find(Line), std::string::npos) << Line << " in\n" << R.Out;
}

TEST(PvdgenDump, ReportsWhatItSkipsAndFailsOnNonDesigns) {
  TDump R =
      Dump(Design("object Form1: TForm1\n  object X1: TNoSuchThing\n  end\n"
                  "  object Button1: TButton\n  end\nend\n"));
  // An unknown class makes the exit status 1, yet the components after it are still printed.
  EXPECT_EQ(R.Status, 1);
  EXPECT_NE(R.Err.find("error:Class \"TNoSuchThing\" not found"), std::string::npos) << R.Err;
  EXPECT_NE(R.Out.find("\n  Button1: TButton\n"), std::string::npos) << R.Out;

  // Text that is not a design exits 1, and a missing argument is a usage error, exit 2.
  EXPECT_EQ(Dump(Design("hello")).Status, 1);
  EXPECT_EQ(Dump("").Status, 2);
}

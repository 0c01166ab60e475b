// The designer run without a person watching: every mode ends on its own,
// printing what went wrong, naming the file, with control characters escaped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "lcl/streaming/objecttext.h"
#include "testdata.h"

namespace {

// A copy of the program in a folder of its own (its settings live beside it),
// run under a time limit so a modal box that waits fails instead of hanging.
struct TDesignerRun {
  // Each run gets a new temporary folder, so the program's settings beside it are its own.
  std::string Dir = testdata::TempDir();
  std::string Exe = Dir + "/pavex-designer";
  TDesignerRun() {
    testdata::WriteFile(Exe, testdata::ReadFile(PAVEX_DESIGNER_EXE));
    // The copied file needs the execute bit to run.
    chmod(Exe.c_str(), 0755);
  }
  testdata::TProcessResult Run(const std::vector<std::string>& Args) const {
    std::vector<std::string> Argv;
    const std::string Timeout = testdata::FindProgram("timeout");
    // When timeout is found, the program is killed after 120 seconds; without it the run has no
    // limit.
    if (!Timeout.empty()) Argv = {Timeout, "-s", "KILL", "120"};
    Argv.push_back(Exe);
    Argv.insert(Argv.end(), Args.begin(), Args.end());
    // Runs in the copy's folder with the offscreen platform and PAVEX_CONFIG_DIR set empty.
    return testdata::RunProcess(Argv, Dir, {"QT_QPA_PLATFORM=offscreen", "PAVEX_CONFIG_DIR="});
  }
};

}  // namespace

TEST(Headless, EveryModeReportsUnreadableFilesAndEnds) {
  TDesignerRun D;
  const std::string Good = D.Dir + "/good.lfm";
  testdata::WriteFile(Good, "object Form1: TForm\n  Width = 200\n  Height = 100\nend\n");
  const std::string Damaged = D.Dir + "/damaged.pvd";
  // A binary stream that reading rejects with a stream read error, according to the expected
  // output.
  testdata::WriteFile(Damaged, std::string("TPF0\x06TForm1\x05", 12) + "Form1\x09" + "Caption");
  const std::string Unknown = D.Dir + "/unknown.pvd";
  testdata::WriteFile(Unknown, "neither container, stream nor text");
  const std::string Pipe = D.Dir + "/pipe.pvd";
  // A FIFO: opening it for reading would block, so the program must recognise it first and report
  // it as a named pipe.
  ASSERT_EQ(mkfifo(Pipe.c_str(), 0600), 0);
  const std::string Huge = D.Dir + "/huge.lfm";
  testdata::WriteFile(Huge, "TPF0");
  // Extends the file to 2 << 30 bytes, which is 2048 MiB and above the 256 MiB limit named in the
  // report.
  ASSERT_EQ(truncate(Huge.c_str(), off_t(2) << 30), 0);
  // The file name holds control characters. The expected output spells them as \x escapes, and the
  // loop checks that no raw ESC or BEL byte reaches the output.
  const std::string Escaping = D.Dir + "/\x1b[2J\x1b]0;x\x07.pvd";
  testdata::WriteFile(Escaping, "junk junk junk");
  const std::string Png = D.Dir + "/out.png";

  struct TCase {
    std::vector<std::string> Args;
    std::vector<std::string> Expected;  // all in the output
  };
  // Each case checks substrings only. The notes.txt case expects an unsupported file and an
  // unknown option both to be named, and the accepted extensions to be listed.
  const TCase Cases[] = {
      {{"--quit-after-show", Damaged}, {Damaged, "Stream read error"}},
      {{"--quit-after-show", Unknown}, {Unknown, "not a design file"}},
      {{"--quit-after-show", Pipe}, {Pipe, "named pipe"}},
      {{"--quit-after-show", Huge}, {Huge, "2048 MiB", "256 MiB"}},
      {{"--quit-after-show", Good, D.Dir + "/notes.txt", "--frobnicate"},
       {"notes.txt", "--frobnicate", ".pvd, .lfm"}},
      {{"--screenshot", D.Dir + "/shot.png", Damaged}, {Damaged}},
      {{"--quit-after-show", Escaping}, {D.Dir + "/\\x1B[2J\\x1B]0;x\\x07.pvd"}},
      {{"--render", Pipe, Png}, {Pipe, "named pipe"}},
      {{"--dump-layout", Huge}, {Huge, "2048 MiB"}},
      {{"--dump-layout", Escaping}, {"\\x1B[2J\\x1B]0;x\\x07.pvd"}},
  };
  for (const TCase& C : Cases) {
    const auto R = D.Run(C.Args);
    // The trace carries the first and last argument and the whole output of the run.
    SCOPED_TRACE(C.Args.front() + " " + C.Args.back() + "\n" + R.Output);
    // Every unreadable or rejected input must end with status 1.
    EXPECT_EQ(R.Status, 1);
    for (const std::string& E : C.Expected) EXPECT_NE(R.Output.find(E), std::string::npos) << E;
    EXPECT_EQ(R.Output.find('\x1b'), std::string::npos);
    EXPECT_EQ(R.Output.find('\x07'), std::string::npos);
  }

  // Files that open leave the exit status alone.
  auto R = D.Run({"--quit-after-show", Good});
  EXPECT_EQ(R.Status, 0) << R.Output;
  R = D.Run({"--dump-layout", Good});
  EXPECT_EQ(R.Status, 0) << R.Output;
}

TEST(Headless, LayoutDumpFollowsTheMetricsProfile) {
  TDesignerRun D;
  const std::string Design = D.Dir + "/label.lfm";
  // The label's stored size is 1 by 1, so the dumped bounds show what layout computes with the
  // chosen metrics.
  testdata::WriteFile(Design,
                      "object Form1: TForm\n  Width = 200\n  Height = 100\n"
                      "  object Label1: TLabel\n    Left = 8\n    Height = 1\n    Top = 8\n"
                      "    Width = 1\n    Caption = 'Seconds'\n  end\nend\n");
  struct TCase {
    std::vector<std::string> Args;
    std::string Bounds;
  };
  // Without the option, the settings' profile: Windows while app.xml has none.
  const TCase Cases[] = {{{"--dump-layout", "--metrics", "gtk2", Design}, "[8, 8, 54, 17]"},
                         {{"--dump-layout", Design, "--metrics", "windows"}, "[8, 8, 51, 15]"},
                         {{"--dump-layout", Design}, "[8, 8, 51, 15]"}};
  // Bounds for the same caption differ by profile: 54x17 for gtk2 and 51x15 for windows. The
  // option is accepted before or after the file.
  for (const TCase& C : Cases) {
    const auto R = D.Run(C.Args);
    SCOPED_TRACE(R.Output);
    EXPECT_EQ(R.Status, 0);
    EXPECT_NE(R.Output.find("\"bounds\": " + C.Bounds), std::string::npos) << C.Bounds;
  }
  // Two bad uses of the option: an unknown profile name, and the option as the last argument with
  // no value. Both must end with status 2 and print the usage.
  for (const char* Bad : {"mac", "--metrics"}) {
    std::vector<std::string> Args{"--dump-layout", Design, "--metrics"};
    // Nothing is appended for the bare case, so the option ends the argument list.
    if (std::string(Bad) != "--metrics") Args.push_back(Bad);
    const auto R = D.Run(Args);
    EXPECT_EQ(R.Status, 2) << R.Output;
    EXPECT_NE(R.Output.find("--metrics windows|gtk2"), std::string::npos) << R.Output;
  }
}

// pvdgen as build pipelines call it: a real process, real files.
#include <gtest/gtest.h>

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
TRun Pvdgen(std::vector<std::string> Args) {
  Args.insert(Args.begin(), PVDGEN_EXE);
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

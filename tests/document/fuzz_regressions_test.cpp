// Every input kept under fuzz/regressions/<target>/ (what once broke a
// reader, and small seeds of each kind), replayed through the fuzz target of
// that name: no crash, no leak, and no rule of the target broken.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz_targets.h"
#include "testdata.h"

namespace fs = std::filesystem;

TEST(FuzzRegressions, EveryKeptInputReplaysClean) {
  const fs::path Root = PAVEX_FUZZ_REGRESSIONS;
  ASSERT_TRUE(fs::is_directory(Root)) << Root;
  for (const pavexfuzz::TTarget& T : pavexfuzz::Targets())
    EXPECT_TRUE(fs::is_directory(Root / std::string(T.Name))) << T.Name << " keeps no inputs";
  int Count = 0;
  for (const auto& Dir : fs::directory_iterator(Root)) {
    if (!Dir.is_directory()) continue;
    const pavexfuzz::TTarget* T = pavexfuzz::FindTarget(Dir.path().filename().string());
    if (!T) {
      ADD_FAILURE() << Dir.path() << " names no fuzz target";
      continue;
    }
    for (const auto& File : fs::directory_iterator(Dir.path())) {
      SCOPED_TRACE(File.path().string());
      EXPECT_EQ(T->Run(testdata::ReadFile(File.path().string())), "");
      ++Count;
    }
  }
  EXPECT_GT(Count, 0);
  RecordProperty("inputs", Count);
}

// Repairing old design files: the stream as read replaces the file, through
// a file beside it, so no failure can cost the original.
#include "document/uRepairDesign.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "lcl/streaming/objecttext.h"
#include "lcl/sysutils.h"
#include "testdata.h"

namespace fs = std::filesystem;
using namespace lcl;

namespace {

// A frame root with a class this program has never heard of inside: a round
// trip through live components would lose both.
const std::string FrameText =
    "object Frame1: TFrame1\n"
    "  Left = 0\n  Height = 240\n  Top = 0\n  Width = 320\n"
    "  DesignLeft = 100\n  DesignTop = 120\n"
    "  object Gauge1: TVendorGauge\n    Left = 8\n    Needle = 42\n  end\n"
    "end\n";

// Builds a container file from Data: zlib compression at level 9, then optional damage, then
// TFormResFile::Scramble over the compressed bytes, all behind the 10 bytes of
// TFormResFile::ContainerMagic and the two bytes \1 and \0.
std::string Container(const std::string& Data, bool Damaged = false) {
  // compressBound gives the worst-case size for the buffer; compress2 writes the real compressed
  // length back into Len, and the resize below trims the buffer to it.
  uLongf Len = compressBound(uLong(Data.size()));
  std::string Z(Len, '\0');
  compress2(reinterpret_cast<Bytef*>(Z.data()), &Len, reinterpret_cast<const Bytef*>(Data.data()),
            uLong(Data.size()), 9);
  Z.resize(Len);
  // Damage flips the middle byte and drops the last four bytes before scrambling, so the outer
  // layer still unscrambles but the compressed stream inside cannot be inflated.
  if (Damaged) Z[Z.size() / 2] ^= 0x5A, Z.resize(Z.size() - 4);
  TFormResFile::Scramble(reinterpret_cast<uint8_t*>(Z.data()), Z.size());
  return std::string(TFormResFile::ContainerMagic, 10) + std::string("\1\0", 2) + Z;
}

// The names in a folder: a failed repair must leave no temporary file.
std::vector<std::string> Listing(const std::string& Dir) {
  std::vector<std::string> Names;
  // directory_iterator gives no fixed order, so the names are sorted before being compared with an
  // expected vector.
  for (const auto& E : fs::directory_iterator(Dir)) Names.push_back(E.path().filename().string());
  std::sort(Names.begin(), Names.end());
  return Names;
}

}  // namespace

// Each case runs in a fresh folder, so a leftover file from one case cannot show up in the listing
// of another.
TEST(RepairDesign, OldFormsBecomeTheStreamAsRead) {
  const std::string Binary = ObjectTextToBinary(FrameText);
  const struct {
    const char* Name;
    std::string Content;
    TDesignFileKind Kind;
  } Cases[] = {
      {"old.pvd", Container(Binary), TDesignFileKind::dfkContainer},
      {"Unit1.lfm", FrameText, TDesignFileKind::dfkText},
  };
  for (const auto& C : Cases) {
    const std::string Dir = testdata::TempDir();
    const std::string File = Dir + "/" + C.Name;
    testdata::WriteFile(File, C.Content);
    // The uncommon mode 0640 is set first so that the check after the repair shows whether the
    // replacement took over the original's permissions.
    ASSERT_EQ(chmod(File.c_str(), 0640), 0);
    TRepairResult R = RepairDesignFile(File);
    EXPECT_TRUE(R.Rewritten) << C.Name;
    EXPECT_EQ(R.Kind, C.Kind);
    EXPECT_TRUE(R.IsFrame);
    EXPECT_EQ(R.RootClass, "TFrame1");
    // OldSize reports the size of the file as it was before the rewrite.
    EXPECT_EQ(R.OldSize, int64_t(C.Content.size()));
    // Byte for byte: the unknown class, its property and the frame's design
    // position are all still there.
    EXPECT_EQ(testdata::ReadFile(File), Binary) << C.Name;
    // Turning the written binary back into text must give FrameText exactly, including the unknown
    // TVendorGauge and the DesignLeft and DesignTop values.
    EXPECT_EQ(ObjectBinaryToText(testdata::ReadFile(File)), FrameText);
    struct stat St {};
    ASSERT_EQ(stat(File.c_str(), &St), 0);
    EXPECT_EQ(St.st_mode & 0777, 0640u) << "the file keeps its permissions";
    // The folder holds only the repaired file: nothing written beside it remains.
    EXPECT_EQ(Listing(Dir), std::vector<std::string>{C.Name});
  }
}

// A file that already holds a binary stream must not be replaced at all.
TEST(RepairDesign, ABinaryStreamIsLeftAsItIs) {
  const std::string Dir = testdata::TempDir();
  const std::string File = Dir + "/Form1.pvd";
  testdata::WriteFile(File, ObjectTextToBinary(FrameText));
  struct stat Before {
  }, After{};
  ASSERT_EQ(stat(File.c_str(), &Before), 0);
  TRepairResult R = RepairDesignFile(File);
  EXPECT_FALSE(R.Rewritten);
  EXPECT_EQ(R.Kind, TDesignFileKind::dfkBinary);
  ASSERT_EQ(stat(File.c_str(), &After), 0);
  // A replacement through a file beside it would give the path a new inode, so an unchanged inode
  // and modification time show that nothing was written.
  EXPECT_EQ(Before.st_ino, After.st_ino);
  EXPECT_EQ(Before.st_mtim.tv_nsec, After.st_mtim.tv_nsec);
}

// Repairing through a symbolic link must write the link's target and leave the link itself in
// place.
TEST(RepairDesign, ALinkKeepsPointingAtTheRepairedFile) {
  const std::string Dir = testdata::TempDir();
  testdata::WriteFile(Dir + "/real.pvd", Container(ObjectTextToBinary(FrameText)));
  fs::create_symlink("real.pvd", Dir + "/link.pvd");
  EXPECT_TRUE(RepairDesignFile(Dir + "/link.pvd").Rewritten);
  EXPECT_TRUE(fs::is_symlink(Dir + "/link.pvd"));
  EXPECT_EQ(testdata::ReadFile(Dir + "/real.pvd"), ObjectTextToBinary(FrameText));
}

// Each case must throw lcl::Exception and leave the file's bytes and the folder's listing exactly
// as they were.
TEST(RepairDesign, AFailureLeavesTheOriginalIntact) {
  const std::string Good = Container(ObjectTextToBinary(FrameText));
  const struct {
    const char* What;
    std::string Content;
    bool ReadOnlyFile = false, ReadOnlyFolder = false;
  } Cases[] = {
      {"not a design file", "just some notes, nothing to design\n"},
      {"a damaged container", Container(ObjectTextToBinary(FrameText), true)},
      {"a container holding no component stream", Container("TPF0\x07TForm1\x05"
                                                            "Form1\x7f\x7f")},
      {"text that does not parse", "object Form1: TForm1\n  Left = \nend\n"},
      {"a read-only file", Good, true},
      {"a read-only folder", Good, false, true},
  };
  for (const auto& C : Cases) {
    // The read-only folder case is skipped for the superuser, because that case depends on the
    // folder refusing new files.
    if (C.ReadOnlyFolder && geteuid() == 0) {
      // Folder permissions do not bind the superuser.
      std::cout << "[ SKIPPED  ] " << C.What << ": running as root\n";
      continue;
    }
    const std::string Dir = testdata::TempDir();
    const std::string File = Dir + "/design.pvd";
    testdata::WriteFile(File, C.Content);
    if (C.ReadOnlyFile) chmod(File.c_str(), 0444);
    if (C.ReadOnlyFolder) chmod(Dir.c_str(), 0555);
    EXPECT_THROW(RepairDesignFile(File), lcl::Exception) << C.What;
    // Write access is given back to the folder before the checks, so they run in a folder restored
    // to its usual mode; EXPECT_THROW does not leave the loop early, so this line always runs.
    if (C.ReadOnlyFolder) chmod(Dir.c_str(), 0755);
    EXPECT_EQ(testdata::ReadFile(File), C.Content) << C.What;
    EXPECT_EQ(Listing(Dir), std::vector<std::string>{"design.pvd"}) << C.What;
  }
}

// A missing path, a directory and a file with mode 0 must each throw EFOpenError whose message
// contains the full path.
TEST(RepairDesign, AFileThatCannotBeReadIsNamedInTheError) {
  const std::string Dir = testdata::TempDir();
  fs::create_directory(Dir + "/folder.pvd");
  std::vector<std::string> Files{Dir + "/missing.pvd", Dir + "/folder.pvd"};
  if (geteuid() != 0) {  // the superuser reads anything
    testdata::WriteFile(Dir + "/locked.pvd", "object Form1: TForm1\nend\n");
    chmod((Dir + "/locked.pvd").c_str(), 0);
    Files.push_back(Dir + "/locked.pvd");
  }
  for (const std::string& File : Files) {
    try {
      RepairDesignFile(File);
      // Reached only when no exception was thrown, which counts as a failure for that path.
      ADD_FAILURE() << File;
    } catch (const EFOpenError& E) {
      EXPECT_NE(std::string(E.what()).find(File), std::string::npos) << E.what();
    }
  }
  // missing.pvd was never created, so the listing holds one name fewer than Files; any extra name
  // would be a leftover temporary file.
  EXPECT_EQ(Listing(Dir).size(), Files.size() - 1);
}

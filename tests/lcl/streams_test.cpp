/*
 * Checks the stream classes' bookkeeping and failure paths: memory streams growing, overwriting,
 * zero-filling and shrinking, CopyFrom reading the whole source when given a count of zero, file
 * stream errors naming the file, and atomic saves that keep permissions and leave nothing else
 * behind. Each test stands alone and takes its files from testdata's temporary folder.
 */
#include "lcl/streaming/streams.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "testdata.h"

using namespace lcl;

TEST(Streams, MemoryStreamReadsWritesSeeksAndGrows) {
  TMemoryStream M;
  M.WriteBuffer("hello world");
  EXPECT_EQ(M.Size(), 11);
  EXPECT_EQ(M.Position(), 11);
  M.SetPosition(6);
  // At position 6 the six bytes replace "world" and run one byte past the old end, so the size
  // becomes 12.
  M.WriteBuffer("there!");
  EXPECT_EQ(M.View(), "hello there!");
  // Writing past the end fills the gap with zeros.
  M.SetPosition(14);
  M.WriteBuffer("x");
  EXPECT_EQ(M.View(), std::string("hello there!\0\0x", 15));
  M.SetPosition(0);
  char Buf[5];
  EXPECT_EQ(M.Read(Buf, 5), 5);
  EXPECT_EQ(std::string(Buf, 5), "hello");
  M.SetPosition(13);
  // From position 13 only two of the fifteen bytes remain, so ReadBuffer, which needs all five,
  // throws.
  EXPECT_THROW(M.ReadBuffer(Buf, 5), EReadError);
  M.SetSize(5);
  EXPECT_EQ(M.View(), "hello");
  EXPECT_EQ(M.Position(), 5);
  EXPECT_THROW(M.Seek(-1, TSeekOrigin::soBeginning), EStreamError);
  M.Clear();
  EXPECT_EQ(M.Size(), 0);
  EXPECT_EQ(M.Position(), 0);

  std::string Big(1 << 20, 'a');
  for (int I = 0; I < 8; ++I) M.WriteBuffer(Big);
  EXPECT_EQ(M.Size(), 8 << 20);
}

TEST(Streams, CopyFromCountZeroCopiesTheWholeSource) {
  TReadOnlyMemoryStream Src("abcdef");
  Src.SetPosition(4);
  TMemoryStream Dst;
  // A count of zero copies from the start whatever the source position, here 4, and returns all
  // six bytes.
  EXPECT_EQ(Dst.CopyFrom(Src, 0), 6);
  EXPECT_EQ(Dst.View(), "abcdef");
  Src.SetPosition(1);
  // A nonzero count starts at the current position: from 1, two bytes give "bc".
  Dst.CopyFrom(Src, 2);
  EXPECT_EQ(Dst.View(), "abcdefbc");
  EXPECT_THROW(Dst.CopyFrom(Src, 100), EReadError);
  EXPECT_THROW(Src.WriteBuffer("x"), EStreamError);
}

TEST(Streams, FileStreamErrorsNameTheFile) {
  const std::string Dir = testdata::TempDir();
  try {
    TFileStream F(Dir + "/missing.pvd", fmOpenRead);
    FAIL();
  } catch (const EFOpenError& E) {
    EXPECT_NE(E.Message().find("missing.pvd"), std::string::npos);
    EXPECT_NE(E.Message().find("No such file"), std::string::npos);
  }
  // Opening a folder as if it were a file fails with the same open error.
  EXPECT_THROW(TFileStream(Dir, fmOpenRead), EFOpenError);
  EXPECT_THROW(TFileStream(Dir + "/no/such/dir/x", fmCreate), EFCreateError);

  {
    TFileStream F(Dir + "/a.bin", fmCreate);
    F.WriteBuffer("0123456789");
    F.SetSize(4);
    EXPECT_EQ(F.Size(), 4);
  }
  TMemoryStream M;
  M.LoadFromFile(Dir + "/a.bin");
  EXPECT_EQ(M.View(), "0123");
}

TEST(Streams, AtomicSaveReplacesWholeOrNotAtAll) {
  const std::string Dir = testdata::TempDir();
  const std::string F = Dir + "/design.pvd";
  testdata::WriteFile(F, "old");
  // A mode unlike the usual default lets the check below tell kept permissions from fresh ones.
  chmod(F.c_str(), 0640);
  SaveFileAtomically(F, "new content");
  EXPECT_EQ(testdata::ReadFile(F), "new content");
  struct stat St {};
  stat(F.c_str(), &St);
  EXPECT_EQ(St.st_mode & 0777, 0640u) << "permissions of the replaced file are kept";
  EXPECT_THROW(SaveFileAtomically(Dir + "/none/x.pvd", "data"), EFCreateError);
  // Nothing but the target is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir),
                          std::filesystem::directory_iterator()),
            1);
}

// Opening a design file: only regular files within the size cap are read,
// and real designs whose root carries filer flags open.
#include "document/uOpenDesign.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "document/uComponentManager.h"
#include "document/uDesignForm.h"
#include "lcl/streaming/objecttext.h"
#include "testdata.h"

using namespace lcl;
namespace fs = std::filesystem;

namespace {

// A minimal text design whose root name and Tag the checks below look for.
const char* const Design = "object Main_Form: TForm\n  Tag = 3\nend\n";

// A file of Size bytes that begins with Head, its rest a hole: no disk, no memory.
void MakeSparse(const std::string& Path, const std::string& Head, off_t Size) {
  testdata::WriteFile(Path, Head);
  // truncate extends the file past Head to Size, and the added range is a hole.
  ASSERT_EQ(::truncate(Path.c_str(), Size), 0);
}

struct TFormFree {
  void operator()(TDesignForm* F) const { F->Free(); }
};

}  // namespace

TEST(OpenDesign, RefusesWhatIsNotARegularDesignFileBeforeReading) {
  const std::string Dir = testdata::TempDir();
  // A fifo, a link to it, a folder and two oversized sparse files, each of which must be refused
  // before any reading.
  ASSERT_EQ(::mkfifo((Dir + "/pipe.pvd").c_str(), 0600), 0);
  fs::create_symlink(Dir + "/pipe.pvd", Dir + "/link-to-pipe.pvd");
  fs::create_directory(Dir + "/folder.pvd");
  // The 2 GiB file begins with the 4-byte filer signature, so only its size can cause the refusal.
  MakeSparse(Dir + "/huge.pvd", std::string(FilerSignature, 4), off_t(2) << 30);
  // One byte over MaxDesignFileSize. The expected message, 268435457 bytes, shows that the limit
  // is 268435456 bytes, 256 MiB.
  MakeSparse(Dir + "/one-too-many.lfm", "object", off_t(MaxDesignFileSize) + 1);

  struct TCase {
    std::string File;
    const char* Reason;
  };
  // The link to the pipe is reported as a pipe, so the link is followed before the check. The 2
  // GiB file is reported in MiB, the one just over the limit in bytes.
  std::vector<TCase> Cases = {
      {Dir + "/pipe.pvd", "it is a named pipe, not a regular file"},
      {Dir + "/link-to-pipe.pvd", "it is a named pipe, not a regular file"},
      {Dir + "/folder.pvd", "it is a folder"},
      {Dir + "/huge.pvd", "it is 2048 MiB; files larger than 256 MiB are refused"},
      {Dir + "/one-too-many.lfm", "it is 268435457 bytes; files larger than 256 MiB are refused"},
      {Dir + "/missing.pvd", "No such file or directory"},
  };
  // /dev/zero is checked only where it exists.
  if (fs::exists("/dev/zero")) Cases.push_back({"/dev/zero", "it is a device, not a regular file"});
  for (const TCase& C : Cases) {
    TDesignContent Content;
    try {
      RecogniseDesignFile(C.File, Content);
      ADD_FAILURE() << C.File << " was accepted";
    } catch (const EFOpenError& E) {
      EXPECT_EQ(std::string(E.what()), "Unable to open file \"" + C.File + "\": " + C.Reason);
    }
    // Whatever the refusal, nothing has been read into Content.
    EXPECT_EQ(Content.Binary.Size(), 0) << C.File;
  }
}

TEST(OpenDesign, FollowsLinksToRegularFiles) {
  const std::string Dir = testdata::TempDir();
  testdata::WriteFile(Dir + "/real.lfm", Design);
  fs::create_symlink(Dir + "/real.lfm", Dir + "/link.lfm");
  TDesignContent Content;
  RecogniseDesignFile(Dir + "/link.lfm", Content);
  // Reading through the link gives the linked file's text, converted to the binary stream.
  EXPECT_EQ(Content.Binary.View(), ObjectTextToBinary(Design));
}

// Real designs saved from a descendant form carry the inherited flag on their root.
TEST(OpenDesign, RealBinaryDesignsWithFilerFlagsOpen) {
  auto Shared = testdata::SharedDir();
  if (!Shared) GTEST_SKIP() << "the shared corpus folder is not beside the checkout";
  const fs::path Dir = fs::path(*Shared) / "corpus" / "real";
  if (!fs::is_directory(Dir)) GTEST_SKIP() << "no real corpus in " << Dir;
  std::vector<fs::path> Files;
  for (const auto& E : fs::directory_iterator(Dir))
    if (E.path().extension() == ".bin") Files.push_back(E.path());
  std::sort(Files.begin(), Files.end());

  int Flagged = 0;
  for (const fs::path& File : Files) {
    const std::string Bin = testdata::ReadFile(File.string());
    // A filer flags byte has its high four bits set and stands right after the 4-byte signature.
    // Files without one are passed over.
    if (Bin.size() < 5 || (uint8_t(Bin[4]) & 0xF0) != 0xF0) continue;
    ++Flagged;
    SCOPED_TRACE(File.filename().string());
    // The name the text form gives the root: "inherited Name: TClass".
    std::string Expected;
    fs::path Text = File;
    Text.replace_extension(".lfm");
    if (fs::exists(Text)) {
      std::ifstream In(Text);
      std::string Keyword;
      // The .lfm text begins with the keyword and "Name:", so the second token, without its colon,
      // is the root's name. Without a .lfm file, the name is not checked.
      In >> Keyword >> Expected;
      if (!Expected.empty() && Expected.back() == ':') Expected.pop_back();
    }
    // Reported messages are ignored here, and only exceptions fail a file. The reporter is reset
    // after each file.
    SetComponentManagerErrorReporter([](const std::string&) {});
    try {
      TDesignContent Content;
      RecogniseDesignFile(File.string(), Content);
      std::unique_ptr<TDesignForm, TFormFree> Form(new TDesignForm(nullptr));
      ReadDesign(Form.get(), Content);
      TComponent* Root = Form.get();
      // For a frame document, the name is on the frame inside the design form.
      if (Content.IsFrame) Root = Form->FrameRoot();
      ASSERT_TRUE(Root);
      if (!Expected.empty()) {
        EXPECT_EQ(Root->Name(), Expected);
      }
    } catch (const std::exception& E) {
      ADD_FAILURE() << E.what();
    }
    SetComponentManagerErrorReporter(nullptr);
  }
  // Fails if the corpus holds no flagged file, so the test cannot pass without checking anything.
  EXPECT_GT(Flagged, 0);
}

// A design file's text that no real design comes near is left out and said,
// with the limit; the rest of the design is read.
TEST(OpenDesign, ATextBeyondTheDesignLimitIsLeftOutAndSaid) {
  const std::string Path = testdata::TempDir() + "/hugecaption.lfm";
  testdata::WriteFile(Path, "object Main_Form: TForm\n  Caption = '" +
                                std::string(TReader::DesignTextLimit + 1, 'x') +
                                "'\n  Tag = 3\nend\n");
  std::vector<std::string> Said;
  SetComponentManagerErrorReporter([&](const std::string& M) { Said.push_back(M); });
  TDesignContent Content;
  RecogniseDesignFile(Path, Content);
  std::unique_ptr<TDesignForm, TFormFree> Form(new TDesignForm(nullptr));
  ReadDesign(Form.get(), Content);
  SetComponentManagerErrorReporter(nullptr);
  // Exactly one message, naming the property, the refused size and the limit.
  ASSERT_EQ(Said.size(), 1u);
  EXPECT_NE(Said[0].find("Main_Form.Caption: a text of 1048577 bytes was refused: texts are "
                         "limited to 1048576 bytes"),
            std::string::npos)
      << Said[0];
  // Reading went on after the refused text: Tag is set, and the caption is not the huge text.
  EXPECT_EQ(Form->Tag(), 3);
  EXPECT_LT(Form->Caption().size(), 100u);
}

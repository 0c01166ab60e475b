// A design read, laid out and written again without an edit keeps its bytes,
// whatever the metrics profile made of its auto-sized controls; once it is
// edited, the laid-out bounds are what it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "lcl/controls.h"
#include "lcl/layout.h"
#include "lcl/metricsprofile.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/reader.h"
#include "lcl/streaming/streams.h"
#include "lcl/streaming/writer.h"
#include "testdata.h"

using namespace lcl;
namespace fs = std::filesystem;

namespace {

struct TFreeRoot {
  void operator()(TComponent* C) const { C->Free(); }
};
using TRootPtr = std::unique_ptr<TComponent, TFreeRoot>;

TRootPtr Read(const std::string& Binary) {
  TRootPtr Root(ClassInfoOf("TForm").CreateComponent(nullptr));
  TMemoryStream S;
  S.WriteBuffer(Binary);
  S.SetPosition(0);
  TReader R(S);
  R.OnPropertyNotFound = [](TReader&, TPersistent*, std::string&, bool, bool&, bool& Skip) {
    Skip = true;
  };
  R.OnFindMethod = [](TReader&, const std::string&, TMethod&, bool& Error) { Error = false; };
  R.OnError = [](TReader&, const std::string&, bool& Handled) { Handled = true; };
  R.ReadRootComponent(Root.get());
  return Root;
}

std::string Write(TComponent* Root) {
  TMemoryStream S;
  WriteComponentAsBinaryToStream(S, Root);
  return std::string(S.View());
}

class TProfileScope {
 public:
  explicit TProfileScope(TMetricsProfile P) : FSaved(MetricsProfile()) { SetMetricsProfile(P); }
  ~TProfileScope() { SetMetricsProfile(FSaved); }

 private:
  TMetricsProfile FSaved;
};

// A label stored narrower and lower than any profile measures it, a button
// anchored below it, and a panel that sizes to them.
const char* const Design =
    "object Form1: TForm\n"
    "  Left = 10\n  Height = 200\n  Top = 10\n  Width = 300\n"
    "  ClientHeight = 200\n  ClientWidth = 300\n"
    "  object Panel1: TPanel\n"
    "    Left = 4\n    Height = 40\n    Top = 4\n    Width = 50\n"
    "    AutoSize = True\n    ClientHeight = 40\n    ClientWidth = 50\n"
    "    object Label1: TLabel\n"
    "      Left = 1\n      Height = 14\n      Top = 1\n      Width = 20\n"
    "      Caption = 'A rather long caption'\n"
    "    end\n"
    "    object Button1: TButton\n"
    "      AnchorSideTop.Control = Label1\n      AnchorSideTop.Side = asrBottom\n"
    "      Left = 1\n      Height = 24\n      Top = 15\n      Width = 40\n"
    "      AutoSize = True\n      Caption = 'OK'\n"
    "    end\n"
    "  end\n"
    "end\n";

}  // namespace

TEST(StoredBounds, OpenedAndSavedUnderEitherProfileKeepsItsBytes) {
  const std::string Binary = ObjectTextToBinary(Design);
  // The writer adds what the class always writes; layout must add nothing.
  const std::string Unshown = Write(Read(Binary).get());
  for (TMetricsProfile P : {TMetricsProfile::Windows, TMetricsProfile::Gtk2}) {
    SCOPED_TRACE(MetricsProfileName(P));
    TProfileScope Scope(P);
    TRootPtr Root = Read(Binary);
    auto* Form = dynamic_cast<TWinControl*>(Root.get());
    TLayoutEngine::Activate(Form);
    auto* Label = dynamic_cast<TControl*>(Root->FindComponent("Label1"));
    ASSERT_GT(Label->Width(), 20);  // laid out: the stored bounds are not what is shown
    EXPECT_EQ(Write(Root.get()), Unshown);
    // The other profile lays it out anew; the file still says what it said.
    SetMetricsProfile(P == TMetricsProfile::Gtk2 ? TMetricsProfile::Windows
                                                 : TMetricsProfile::Gtk2);
    EXPECT_EQ(Write(Root.get()), Unshown);
  }
}

TEST(StoredBounds, AnEditStoresTheLaidOutBounds) {
  TProfileScope Scope(TMetricsProfile::Gtk2);
  TRootPtr Root = Read(ObjectTextToBinary(Design));
  auto* Form = dynamic_cast<TWinControl*>(Root.get());
  TLayoutEngine::Activate(Form);
  TLayoutEngine::StoreLaidOutBounds(Form);
  const std::string Saved = Write(Root.get());
  // Read back without layout, the file has the bounds that were shown.
  TRootPtr Again = Read(Saved);
  for (const char* Name : {"Panel1", "Label1", "Button1"}) {
    auto* Shown = dynamic_cast<TControl*>(Root->FindComponent(Name));
    auto* Stored = dynamic_cast<TControl*>(Again->FindComponent(Name));
    SCOPED_TRACE(Name);
    EXPECT_EQ(Stored->BoundsRect(), Shown->BoundsRect());
    if (auto* W = dynamic_cast<TWinControl*>(Stored)) {
      EXPECT_EQ(W->ClientWidth(), dynamic_cast<TWinControl*>(Shown)->ClientWidth());
    }
  }
  // Once saved, what was written is what is stored: the same profile lays
  // it out alike, another changes nothing written until the next edit.
  TLayoutEngine::BoundsSaved(Form);
  TLayoutEngine::RelayoutAll();
  EXPECT_EQ(Write(Root.get()), Saved);
  SetMetricsProfile(TMetricsProfile::Windows);
  EXPECT_EQ(Write(Root.get()), Saved);
  SetMetricsProfile(TMetricsProfile::Gtk2);
  EXPECT_EQ(Write(Root.get()), Saved);
  // And a control the user moves is stored where it went, edit or not.
  TRootPtr Moved = Read(ObjectTextToBinary(Design));
  TLayoutEngine::Activate(dynamic_cast<TWinControl*>(Moved.get()));
  dynamic_cast<TControl*>(Moved->FindComponent("Panel1"))->SetLeft(30);
  EXPECT_NE(Write(Moved.get()).find(std::string("\x04Left\x02\x1e", 7)), std::string::npos);
}

// Every real design, shown under the profile it was measured with and saved
// without an edit, is written as it would be had it never been shown.
TEST(StoredBounds, RealDesignsKeepTheirBytesWhenShown) {
  auto Shared = testdata::SharedDir();
  if (!Shared) GTEST_SKIP() << "the shared corpus folder is not beside the checkout";
  const fs::path Dir = fs::path(*Shared) / "corpus" / "real";
  if (!fs::is_directory(Dir)) GTEST_SKIP() << "no real corpus in " << Dir;
  TProfileScope Scope(TMetricsProfile::Gtk2);
  int Checked = 0;
  for (const auto& E : fs::directory_iterator(Dir)) {
    const std::string F = E.path().filename().string();
    if (!F.ends_with(".layout.json")) continue;
    const fs::path Bin = Dir / (F.substr(0, F.size() - 12) + ".bin");
    if (!fs::exists(Bin)) continue;
    const std::string Binary = testdata::ReadFile(Bin.string());
    std::string Unshown;
    TRootPtr Root;
    try {
      Unshown = Write(Read(Binary).get());
      Root = Read(Binary);
    } catch (const std::exception&) {
      continue;  // what cannot be read is another test's business
    }
    auto* Form = dynamic_cast<TWinControl*>(Root.get());
    if (!Form) continue;
    TLayoutEngine::Activate(Form);
    EXPECT_EQ(Write(Root.get()), Unshown) << F;
    ++Checked;
  }
  if (Checked == 0) GTEST_SKIP() << "no real design with layout figures";
}

// The design form's model: its defaults, the rename and resize hooks, and
// the class name a saved design carries.
#include "document/uDesignForm.h"

#include <gtest/gtest.h>

#include <vector>

#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/writer.h"

using namespace lcl;

namespace {

// Components are released through Free, not delete.
struct TFreeLater {
  void operator()(TComponent* C) const { C->Free(); }
};

}  // namespace

TEST(DesignForm, CreateNewMakesA600By400FormAwaitingItsFirstShow) {
  std::unique_ptr<TComponent, TFreeLater> Frame(ClassInfoOf("TComponent").CreateComponent(nullptr));
  // F is never freed on its own here, because Frame is its owner.
  auto* F = new TDesignForm(Frame.get());
  EXPECT_EQ(F->Width(), 600);
  EXPECT_EQ(F->Height(), 400);
  EXPECT_TRUE(F->FirstShowPending());
  // Owned by the editor frame, yet no persistent owner: its name path is its own.
  EXPECT_EQ(F->Owner(), Frame.get());
  EXPECT_EQ(F->GetOwner(), nullptr);
  EXPECT_TRUE(F->InheritsFrom("TForm"));

  // Once the form is designing, its first show clears the pending flag and makes it opaque.
  F->SetDesigning(true);
  F->DoShowWindow();
  EXPECT_FALSE(F->FirstShowPending());
  EXPECT_TRUE(F->HasStyle(csOpaque));
}

TEST(DesignForm, RenameFiresOnEverySetNameAndResizeOnSizeChanges) {
  std::unique_ptr<TDesignForm, TFreeLater> F(new TDesignForm(nullptr));
  std::vector<std::string> Renames;
  int Resizes = 0;
  F->OnRename = [&](TDesignForm& Sender, const std::string& Old, const std::string& New) {
    EXPECT_EQ(&Sender, F.get());
    Renames.push_back(Old + ">" + New);
  };
  F->OnAfterResize = [&](TDesignForm&) { ++Resizes; };
  F->SetName("Form1");
  F->SetName("Form1");  // unchanged, heard all the same
  F->SetName("MainForm");
  // The first rename reports an empty old name, and the caption follows the name.
  EXPECT_EQ(Renames, (std::vector<std::string>{">Form1", "Form1>Form1", "Form1>MainForm"}));
  EXPECT_EQ(F->Caption(), "MainForm");

  F->SetLeft(8);
  // Moving without changing size is not a resize. SetBounds changes the size and fires once, and
  // SetHeight(480) repeats the current height, so it does not fire again.
  EXPECT_EQ(Resizes, 0);
  F->SetBounds(8, 8, 640, 480);
  F->SetHeight(480);
  EXPECT_EQ(Resizes, 1);
}

TEST(DesignForm, ASavedDesignNamesTheDesignFormClass) {
  std::unique_ptr<TDesignForm, TFreeLater> F(new TDesignForm(nullptr));
  F->SetName("Form1");
  TMemoryStream S;
  WriteComponentAsBinaryToStream(S, F.get());
  std::string Text = ObjectBinaryToText(S.View());
  // The saved header names TDesignForm as the class, and the 600 by 400 defaults are written out.
  EXPECT_EQ(Text.rfind("object Form1: TDesignForm\n", 0), 0u) << Text;
  EXPECT_NE(Text.find("  Height = 400\n"), std::string::npos) << Text;
  EXPECT_NE(Text.find("  Width = 600\n"), std::string::npos) << Text;
}

// The command table: every row runs what it names and is enabled when its
// target can; the design session's modified state and disk checks.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "designer/core/uDesignCommands.h"
#include "designer/core/uDesignSession.h"
#include "designer/core/uDesignUndo.h"
#include "designfixture.h"
#include "lcl/shortcuts.h"
#include "testdata.h"

using namespace designtest;

namespace {

// Says which of its commands ran; enabled as its flags say.
class TRecordingTarget : public TDesignCommandTarget {
 public:
  // Returned as the selection, so each case can set what the commands see.
  std::vector<lcl::TPersistent*> Items;
  lcl::TComponent* Root = nullptr;
  // Every Can* query answers with this one flag.
  bool Allowed = true;
  // The name of the last action run, written by Note.
  std::string Ran;

  const std::vector<lcl::TPersistent*>& Selection() const override { return Items; }
  lcl::TComponent* DesignRoot() const override { return Root; }
  bool CanUndo() const override { return Allowed; }
  bool CanRedo() const override { return Allowed; }
  bool Undo() override { return Note("Undo"); }
  bool Redo() override { return Note("Redo"); }
  bool CanCopy() const override { return Allowed; }
  bool CanPaste() const override { return Allowed; }
  bool CanDelete() const override { return Allowed; }
  bool CopySelection() override { return Note("Copy"); }
  bool CutSelection() override { return Note("Cut"); }
  bool PasteHere() override { return Note("Paste"); }
  bool DeleteSelection() override { return Note("Delete"); }
  void SelectAll() override { Note("SelectAll"); }
  // The action is recorded as "Align" plus the enum's integer value, the same string the test's
  // lambda builds.
  bool AlignSelection(TAlignAction A) override { return Note("Align" + std::to_string(int(A))); }
  bool ArrangeSelection(TArrangeAction A) override {
    return Note("Arrange" + std::to_string(int(A)));
  }
  bool BringToFront() override { return Note("Front"); }
  bool SendToBack() override { return Note("Back"); }
  bool EditTabOrder() override { return Note("TabOrder"); }
  bool QuickEditSelection() override { return Note("QuickEdit"); }
  bool CanQuickEdit() const override { return Allowed; }
  bool CanGoToHandler() const override { return Allowed; }
  bool GoToHandler() override { return Note("GoToHandler"); }

 private:
  // Records the name and always reports success.
  bool Note(const std::string& What) {
    Ran = What;
    return true;
  }
};

}  // namespace

TEST(DesignCommands, EachRowRunsWhatItNamesAndIsFoundByItsActionName) {
  using TId = TDesignCommandId;
  struct TCase {
    TId Id;
    const char* Name;
    std::string Runs;
  };
  // Builds the expected strings the same way the target's Align and Arrange overrides do.
  auto A = [](TAlignAction X) { return "Align" + std::to_string(int(X)); };
  auto R = [](TArrangeAction X) { return "Arrange" + std::to_string(int(X)); };
  const TCase Cases[] = {
      {TId::Undo, "actEditUndo", "Undo"},
      {TId::Redo, "actEditRedo", "Redo"},
      {TId::Copy, "actDesiCopy", "Copy"},
      {TId::Cut, "actDesiCut", "Cut"},
      {TId::Paste, "actDesiPaste", "Paste"},
      {TId::Delete, "actDesiDelSel", "Delete"},
      {TId::DeleteDesign, "actDelete2", "Delete"},
      {TId::SelectAll, "actSelectAll", "SelectAll"},
      {TId::AlignLeft, "actAlignLeft", A(TAlignAction::Left)},
      {TId::AlignTop, "actAlignTop", A(TAlignAction::Top)},
      {TId::AlignRight, "actAlignRight", A(TAlignAction::Right)},
      {TId::AlignBottom, "actAlignBottom", A(TAlignAction::Bottom)},
      {TId::MatchHeight, "actAlignVContent", A(TAlignAction::VContent)},
      {TId::MatchWidth, "actAlignHContent", A(TAlignAction::HContent)},
      {TId::SameSize, "actAlignAutoContent", A(TAlignAction::AutoContent)},
      {TId::CenterHorizontally, "actAlignCenterH", R(TArrangeAction::CenterHorizontally)},
      {TId::CenterVertically, "actAlignCenterV", R(TArrangeAction::CenterVertically)},
      {TId::SpaceHorizontally, "actAlignSpaceH", R(TArrangeAction::SpaceHorizontally)},
      {TId::SpaceVertically, "actAlignSpaceV", R(TArrangeAction::SpaceVertically)},
      {TId::SameWidth, "actAlignSameWidth", R(TArrangeAction::SameWidth)},
      {TId::SameHeight, "actAlignSameHeight", R(TArrangeAction::SameHeight)},
      {TId::MirrorHorizontally, "actMirrorH", R(TArrangeAction::MirrorHorizontally)},
      {TId::MirrorVertically, "actMirrorV", R(TArrangeAction::MirrorVertically)},
      {TId::BringToFront, "actControlToFront", "Front"},
      {TId::SendToBack, "actControlToBack", "Back"},
      {TId::TabOrder, "actTabOrder", "TabOrder"},
      {TId::QuickEdit, "miQuickEdit", "QuickEdit"},
      {TId::GoToHandler, "miGoToHandler", "GoToHandler"},
  };
  // The case list must be as long as the command table, so a row added without a case fails here.
  ASSERT_EQ(std::size(Cases), DesignCommands().size()) << "a row without a case";
  TRecordingTarget T;
  std::set<std::string> Names;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TDesignCommand& Row = DesignCommand(C.Id);
    EXPECT_EQ(Row.Id, C.Id);
    EXPECT_STREQ(Row.Name, C.Name);
    // Looking a row up by its action name returns the same row that the id gives.
    EXPECT_EQ(FindDesignCommand(C.Name), &Row);
    // insert reports false on a name seen before, so no two rows may share an action name.
    EXPECT_TRUE(Names.insert(Row.Name).second);
    // The caption must not be empty: its first character is not the terminator.
    EXPECT_TRUE(*Row.Caption);
    for (const char* Key : {Row.ShortCut, Row.ShortCut2})
      if (Key) EXPECT_NE(lcl::TextToShortCut(Key), 0) << Key;
    // Cleared first, so a row that runs nothing leaves an empty string and fails the check.
    T.Ran.clear();
    Row.Run(T);
    // Delete and DeleteDesign both run the target's DeleteSelection; the size and centre rows
    // split between Align and Arrange actions.
    EXPECT_EQ(T.Ran, C.Runs);
  }
  EXPECT_EQ(FindDesignCommand("actNoSuchThing"), nullptr);
}

TEST(DesignCommands, EnabledFromTheTargetAndTheSelection) {
  using TId = TDesignCommandId;
  auto Form = NewDesign();
  auto* B1 = Add(Form.get(), "TButton", "Button1", nullptr, {10, 10, 85, 35});
  auto* B2 = Add(Form.get(), "TButton", "Button2", nullptr, {10, 50, 85, 75});
  TRecordingTarget T;
  T.Root = Form.get();
  T.Allowed = false;
  // With every Can* flag false, these six rows are disabled.
  for (TId Id : {TId::Undo, TId::Redo, TId::Copy, TId::Cut, TId::Paste, TId::Delete})
    EXPECT_FALSE(DesignCommand(Id).CanRun(T)) << DesignCommand(Id).Name;
  struct TCase {
    std::vector<lcl::TPersistent*> Selection;
    // What AlignLeft, BringToFront, CenterHorizontally and SpaceHorizontally should report for the
    // selection.
    bool Align, Order, Center, Space;
  };
  const TCase Cases[] = {
      {{}, false, false, false, false},
      {{Form.get()}, false, false, false, false},  // the surface never moves
      {{B1}, false, true, true, false},
      {{B1, B2}, true, true, true, false},
  };
  for (const TCase& C : Cases) {
    // Allowed stays false here, so whether these four rows are enabled comes from the selection
    // alone.
    T.Items = C.Selection;
    SCOPED_TRACE(C.Selection.size());
    EXPECT_EQ(DesignCommand(TId::AlignLeft).CanRun(T), C.Align);
    EXPECT_EQ(DesignCommand(TId::BringToFront).CanRun(T), C.Order);
    EXPECT_EQ(DesignCommand(TId::CenterHorizontally).CanRun(T), C.Center);
    EXPECT_EQ(DesignCommand(TId::SpaceHorizontally).CanRun(T), C.Space);
  }
}

TEST(DesignSession, ModifiedIsTheHistoryAwayFromItsSavePoint) {
  auto Form = NewDesign();
  TDesignSession S(std::make_unique<TDesignDocument>(Form.get(), false));
  int Heard = 0;
  // The id returned here is what RemoveChangeListener takes.
  const int Id = S.AddChangeListener([&] { ++Heard; });
  EXPECT_FALSE(S.Modified());
  // The undo history the session keeps for this root.
  TDesignUndo& H = S.History(Form.get());
  auto* B = Add(Form.get(), "TButton", "Button1");
  // WillChange comes before SetLeft, and the whole edit sits between BeginAction and EndAction,
  // making one step that Undo and Redo move across.
  H.BeginAction("Move", {});
  H.WillChange(B);
  Ctl(B)->SetLeft(40);
  H.EndAction({});
  EXPECT_TRUE(S.Modified());
  // Marks the current point of the history as saved and stores the saved stream.
  S.MarkSaved("stream");
  EXPECT_FALSE(S.Modified());
  EXPECT_EQ(S.SavedStream(), "stream");
  H.Undo();
  // Undoing the step after the save moves the history away from its save point.
  EXPECT_TRUE(S.Modified()) << "undone past the save";
  H.Redo();
  // Redo brings the history back to the save point, so the design counts as saved again.
  EXPECT_FALSE(S.Modified());
  // MarkModified sets the modified state even at the save point.
  S.MarkModified();
  EXPECT_TRUE(S.Modified()) << "restored work is unsaved";
  // By this point the listener has been called twice.
  EXPECT_EQ(Heard, 2);
  S.RemoveChangeListener(Id);
  // After removal, Changed reaches no listener.
  S.Changed();
  EXPECT_EQ(Heard, 2);
}

// Another program rewrote the file with the same size and time: the content
// tells.
TEST(DesignSession, AFileRewrittenWithTheSameSizeAndTimeIsSeen) {
  namespace fs = std::filesystem;
  auto Form = NewDesign();
  TDesignSession S(std::make_unique<TDesignDocument>(Form.get(), false));
  const std::string File = testdata::TempDir() + "/same.pvd";
  // Written in binary mode, so the four bytes on disk are exactly the text.
  auto Write = [&](const char* Text) { std::ofstream(File, std::ios::binary) << Text; };
  Write("AAAA");
  S.Document().FileName = File;
  S.MarkSaved("AAAA");
  // The time of the first write, restored after the second write so that size and time both match
  // the saved state.
  const auto Time = fs::last_write_time(File);
  EXPECT_FALSE(S.FileChangedOnDisk());
  Write("BBBB");
  fs::last_write_time(File, Time);
  EXPECT_TRUE(S.FileChangedOnDisk());
  // The change is new until it is accepted.
  EXPECT_TRUE(S.DiskChangeIsNew());
  S.AcceptDiskState();
  // Accepting the disk state silences DiskChangeIsNew but not FileChangedOnDisk.
  EXPECT_TRUE(S.FileChangedOnDisk()) << "saving still asks";
  EXPECT_FALSE(S.DiskChangeIsNew());
  fs::remove(File);
  // A file that has been deleted does not count as changed on disk.
  EXPECT_FALSE(S.FileChangedOnDisk()) << "a file that is gone is no outside change";
}

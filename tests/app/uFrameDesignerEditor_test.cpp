// The editor frame: bands, rulers and the rename record.
#include "workspace/uFrameDesignerEditor.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollArea>
#include <QTabWidget>

#include "designer/uDesigner.h"
#include "document/uDesignForm.h"
#include "gui_support.h"
#include "lcl/layout.h"
#include "workspace/uDesignSurface.h"

namespace {

struct TTab {
  QTabWidget Tabs;
  QWidget* Sheet = new QWidget;
  TFrameDesignerEditor* Editor;
  TTab() {
    Tabs.addTab(Sheet, QString());
    Editor = TFrameDesignerEditor::CreateEditor(Sheet, false);
    Tabs.resize(900, 700);
  }
};

// Columns of the top ruler that hold a full-height tick (a label tick).
std::vector<int> LabelTicks(QWidget* Ruler) {
  const QImage Img = Ruler->grab().toImage();
  std::vector<int> Xs;
  for (int x = 0; x < Img.width(); ++x)
    // Row 17 lies below the labels and above the shorter ticks.
    if (qGray(Img.pixel(x, 17)) < 64 && qGray(Img.pixel(x, Img.height() - 2)) < 64) Xs.push_back(x);
  return Xs;
}

}  // namespace

TEST(FrameDesignerEditor, BandsFrameTheSelectedFormOnly) {
  EnsureGuiApp();
  TTab T;
  TFrameDesignerEditor* E = T.Editor;
  EXPECT_EQ(E->DesignForm()->Left(), 8);
  EXPECT_EQ(E->DesignForm()->Top(), 8);
  EXPECT_FALSE(E->IsDesignFormSelected());

  E->Designer()->SelectOnlyThisComponent(E->DesignForm());
  ASSERT_TRUE(E->IsDesignFormSelected());
  E->DesignForm()->SetBounds(8, 8, 300, 200);
  EXPECT_EQ(E->sBoundLineLeft->geometry(), QRect(0, 0, 8, 208));
  EXPECT_EQ(E->sBoundLineTop->geometry(), QRect(0, 0, 308, 8));
  EXPECT_EQ(E->sBoundLineRight->geometry(), QRect(308, 0, 8, 208));
  EXPECT_EQ(E->sBoundLineBottom->geometry(), QRect(0, 208, 316, 8));
  EXPECT_FALSE(E->sBoundLineLeft->isEnabled());
  EXPECT_TRUE(E->sBoundLineRight->isEnabled());

  // Another selection: the bands stay where they were.
  E->Designer()->SelectOnlyThisComponent(nullptr);
  E->DesignForm()->SetBounds(8, 8, 400, 300);
  EXPECT_EQ(E->sBoundLineRight->geometry(), QRect(308, 0, 8, 208));
}

TEST(FrameDesignerEditor, RulersTickUpToTheFormSize) {
  EnsureGuiApp();
  TTab T;
  T.Tabs.show();
  auto* Page = static_cast<TDesignerPage*>(T.Editor->tbsDesigner);
  // 600 wide: labels 0, 50, ..., 550, shifted by the ruler's height (30).
  std::vector<int> Expected;
  for (int v = 0; v <= 550; v += 50) Expected.push_back(v + 30);
  EXPECT_EQ(LabelTicks(Page->pbTop), Expected);
  EXPECT_EQ(Page->pbTop->geometry().topLeft(), QPoint(8, 0));
  EXPECT_EQ(Page->pbLeft->geometry().topLeft(), QPoint(0, 38));
  EXPECT_EQ(T.Editor->sbEditorRoot->geometry().topLeft(), QPoint(30, 30));
}

TEST(FrameDesignerEditor, RenameSetsTheCaptionAndRecordsTheNameAsSaved) {
  EnsureGuiApp();
  TTab T;
  TDesignForm* F = T.Editor->DesignForm();
  F->SetName("Form1");
  EXPECT_EQ(T.Tabs.tabText(0), "Form1");
  EXPECT_FALSE(T.Editor->Document().Rename().NameChanged) << "the first naming is no rename";
  F->SetName("frmMain");
  EXPECT_EQ(T.Tabs.tabText(0), "frmMain");
  F->SetName("frmMain2");
  // The files still say Form1: that is what the next save replaces.
  EXPECT_TRUE(T.Editor->Document().Rename().NameChanged);
  EXPECT_EQ(T.Editor->Document().Rename().OldName, "Form1");
  EXPECT_EQ(T.Editor->Document().Rename().NewName, "frmMain2");
}

// Modified is the history away from its save point: an edit, its undo, a
// save between, and work restored from a crash copy.
TEST(FrameDesignerEditor, ModifiedWhileTheHistoryIsAwayFromItsSavePoint) {
  EnsureGuiApp();
  TTab T;
  T.Editor->DesignForm()->SetName("Form1");
  T.Editor->MarkUnmodified();
  TFormIDesigner* D = T.Editor->Designer();
  EXPECT_FALSE(T.Editor->IsModified());
  EditRoot(T.Editor, [](lcl::TControl* R) { R->SetCaption("Other"); });
  EXPECT_TRUE(T.Editor->IsModified());
  ASSERT_TRUE(D->Undo());
  EXPECT_FALSE(T.Editor->IsModified()) << "back at the save point";
  ASSERT_TRUE(D->Redo());
  EXPECT_TRUE(T.Editor->IsModified());
  T.Editor->MarkUnmodified();
  EXPECT_FALSE(T.Editor->IsModified()) << "saved here";
  ASSERT_TRUE(D->Undo());
  EXPECT_TRUE(T.Editor->IsModified()) << "undone past the save";
  // An edit that changes nothing leaves no step and no mark.
  ASSERT_TRUE(D->Redo());
  EditRoot(T.Editor, [](lcl::TControl* R) { R->SetCaption(R->Caption()); });
  EXPECT_FALSE(T.Editor->IsModified());
  T.Editor->Session().MarkModified();
  EXPECT_TRUE(T.Editor->IsModified()) << "restored work is unsaved";
  T.Editor->MarkUnmodified();
  EXPECT_FALSE(T.Editor->IsModified());
}

TEST(FrameDesignerEditor, ExtremeBoundsKeepTheSurfaceAndBandsInRange) {
  // Values as a file may hold them; every sum is wide and the result a size
  // Qt can take.
  EnsureGuiApp();
  TTab T;
  TFrameDesignerEditor* E = T.Editor;
  E->Designer()->SelectOnlyThisComponent(E->DesignForm());
  ASSERT_TRUE(E->IsDesignFormSelected());
  QWidget* Surface = E->sBoundLineRight->parentWidget();
  constexpr int Shown = lcl::TLayoutEngine::MaxShownExtent;
  struct {
    int32_t Left, Top, Width, Height;
    int BandRight;  // where the right band stands
  } Cases[] = {
      {8, 8, 300, 200, 308},
      {8, 8, INT32_MAX, INT32_MAX, Shown + 8},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, Shown + 8},
      {INT32_MIN, INT32_MIN, INT32_MAX, 10, Shown + 8},
      {0, 0, INT32_MIN, INT32_MIN, 8},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Left << " " << C.Top << " " << C.Width << " " << C.Height);
    TDesignForm* F = E->DesignForm();
    F->SetBounds(8, 8, 100, 100);  // the surface follows a resize
    F->SetBounds(C.Left, C.Top, C.Width, C.Height);
    // The scroll range reaches past the shown form, within what Qt takes.
    auto Reach = [](int64_t Pos, int32_t Extent) {
      return int(std::clamp<int64_t>(
          Pos + std::clamp(Extent, 0, lcl::TLayoutEngine::MaxShownExtent) + 8, 0, 30000));
    };
    EXPECT_EQ(Surface->minimumSize(),
              QSize(Reach(F->Left(), F->Width()), Reach(F->Top(), F->Height())));
    EXPECT_EQ(E->sBoundLineRight->geometry().left(), C.BandRight);
    EXPECT_GE(E->sBoundLineBottom->geometry().width(), 16);
  }
}

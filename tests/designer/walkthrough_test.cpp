// A new user's first form with menus, actions, pages and a tool bar, built
// only with the designer's editors (no text form typed), reordered, undone
// and redone step by step, saved, and read back as saved.
#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "designer/uDesigner.h"
#include "designer_support.h"
#include "editors/uActionListEditor.h"
#include "editors/uMenuEditor.h"
#include "ideintf/componenteditors.h"
#include "ideintf/propedits.h"
#include "inspector/uIDEIntf.h"
#include "lcl/menus.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/typinfo.h"
#include "testdata.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

class WalkthroughGui : public DesignerGui {
 protected:
  void SetUp() override {
    IDEIntfStartup();
    DesignerGui::SetUp();
  }
  void TearDown() override {
    if (TfrmMenuEditor* W = MenuEditor()) W->hide();
    if (TfrmActionListEditor* A = ActionListEditor()) A->hide();
    DesignerGui::TearDown();
    IDEIntfShutdown();
  }
  void Press(QToolBar* Bar, QAction* A) {
    ASSERT_TRUE(A->isEnabled()) << A->objectName().toStdString();
    QTest::mouseClick(Bar->widgetForAction(A), Qt::LeftButton);
    QApplication::processEvents();
  }
  void SelectMenuItem(TfrmMenuEditor* W, const char* Name) {
    QTreeWidgetItem* Node = W->NodeOf(dynamic_cast<lcl::TMenuItem*>(Find(Name)));
    ASSERT_TRUE(Node) << Name;
    W->TreeView1->scrollToItem(Node);
    QTest::mouseClick(W->TreeView1->viewport(), Qt::LeftButton, {},
                      W->TreeView1->visualItemRect(Node).center());
  }
  // A verb from the context menu's component editor, as the designer runs it.
  void Verb(const char* Name, int Index) {
    auto Editor = GetComponentEditor(Find(Name), D);
    ASSERT_TRUE(Editor) << Name;
    Editor->ExecuteVerb(Index);
    QApplication::processEvents();
  }
  void Edit(const char* Name, const char* Prop, const char* Value) {
    lcl::TComponent* C = Find(Name);
    GlobalDesignHook()->ChangeComponents(Prop, {C}, [&] { lcl::SetStrProp(C, Prop, Value); });
  }
  void Record() { Steps.push_back(Stream()); }

  std::vector<std::string> Steps;
};

}  // namespace

TEST_F(WalkthroughGui, MenusActionsPagesAndToolButtonsWithoutTypingAText) {
  Record();
  // A main menu: File and Edit on the bar, File with two items around a separator.
  Place("TMainMenu", {300, 20}, {300, 20});
  Record();
  D->DblClick();
  TfrmMenuEditor* W = MenuEditor();
  ASSERT_TRUE(W && W->isVisible());
  Press(W->ToolBar1, W->actAdd);  // MenuItem1, "<Root>" stays current
  Record();
  Press(W->ToolBar1, W->actAdd);  // MenuItem2 beside it
  Record();
  SelectMenuItem(W, "MenuItem1");
  Press(W->ToolBar1, W->actAdd);  // MenuItem3 .. MenuItem5 under File
  Record();
  Press(W->ToolBar1, W->actAddSp);
  Record();
  Press(W->ToolBar1, W->actAdd);
  Record();
  Edit("MenuItem1", "Caption", "&File");
  Record();
  Edit("MenuItem2", "Caption", "&Edit");
  Record();
  // Reordered: the last item moves above the separator, then Edit goes
  // into File and back out.
  SelectMenuItem(W, "MenuItem5");
  Press(W->ToolBar1, W->actUp);
  Record();
  SelectMenuItem(W, "MenuItem2");
  Press(W->ToolBar1, W->actRight);
  Record();
  Press(W->ToolBar1, W->actLeft);
  Record();
  W->hide();

  // A pop-up menu with one item.
  Place("TPopupMenu", {340, 20}, {340, 20});
  Record();
  D->DblClick();
  W = MenuEditor();
  Press(W->ToolBar1, W->actAdd);
  Record();
  W->hide();

  // An action list with two categories.
  Place("TActionList", {380, 20}, {380, 20});
  Record();
  D->DblClick();
  TfrmActionListEditor* A = ActionListEditor();
  ASSERT_TRUE(A && A->isVisible());
  Press(A->ToolBar1, A->actAdd);
  Record();
  Press(A->ToolBar1, A->actAdd);
  Record();
  Edit("Action1", "Category", "File");
  Record();
  Edit("Action2", "Category", "Edit");
  Record();
  A->hide();

  // Three pages in a page control, then buttons on a tool bar.
  Place("TPageControl", {10, 60}, {250, 200});
  Record();
  for (int I = 0; I < 3; ++I) {
    Verb("PageControl1", 0);
    Record();
  }
  Place("TToolBar", {10, 10}, {10, 10});
  Record();
  for (int Style : {0, 0, 1}) {  // New Button, New Button, New Separator
    Verb("ToolBar1", Style);
    Record();
  }

  const std::string Text = lcl::ObjectBinaryToText(Steps.back());
  for (const char* Want :
       {"Menu = MainMenu1", "Caption = '&File'", "Caption = '-'", "object PopupMenu1: TPopupMenu",
        "Category = 'File'", "Category = 'Edit'", "object TabSheet3: TTabSheet",
        "Style = tbsSeparator", "object ToolButton2: TToolButton"})
    EXPECT_NE(Text.find(Want), std::string::npos) << Want << "\n" << Text;
  // File's items in their new order, and Edit back on the bar after File.
  const size_t Item3 = Text.find("object MenuItem3"), Item5 = Text.find("object MenuItem5"),
               Item4 = Text.find("object MenuItem4"), Item2 = Text.find("object MenuItem2");
  EXPECT_TRUE(Item3 < Item5 && Item5 < Item4 && Item4 < Item2) << Text;

  // Every step undone gives the design before it, and redone the one after.
  for (size_t I = Steps.size() - 1; I > 0; --I) {
    ASSERT_TRUE(Act(*Main, "actEditUndo")->isEnabled()) << I;
    Act(*Main, "actEditUndo")->trigger();
    ASSERT_EQ(Stream(), Steps[I - 1]) << "undo to step " << I - 1;
  }
  for (size_t I = 1; I < Steps.size(); ++I) {
    ASSERT_TRUE(Act(*Main, "actEditRedo")->isEnabled()) << I;
    Act(*Main, "actEditRedo")->trigger();
    ASSERT_EQ(Stream(), Steps[I]) << "redo of step " << I;
  }

  // Saved, and the design file holds exactly what was built.
  const std::string Dir = testdata::TempDir();
  Dialogs.FileAnswers = {QString::fromStdString(Dir + "/walk.pvd")};
  ASSERT_TRUE(Main->SaveDocument(E)) << Dialogs.Errors.join('\n').toStdString();
  EXPECT_EQ(lcl::ObjectBinaryToText(testdata::ReadFile(Dir + "/walk.pvd")), Text);
  auto Built = GoBuildSaved(Dir);
  if (!Built) GTEST_SKIP() << "no Go toolchain: the build was not checked";
  EXPECT_EQ(*Built, "");
}

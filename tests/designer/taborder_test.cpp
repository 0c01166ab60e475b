// The tab order editor, reached from the Edit menu and the containers'
// context menu, changing the design as a user does: each move and each sort
// is one undo step, and the tree follows every change of the design.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "designer/uDesigner.h"
#include "designer_support.h"
#include "document/uDesignForm.h"
#include "editors/uTabOrderEditor.h"
#include "ideintf/componenteditors.h"
#include "ideintf/propedits.h"
#include "inspector/uIDEIntf.h"
#include "lcl/controls.h"
#include "lcl/typinfo.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

class TabOrderGui : public DesignerGui {
 protected:
  void SetUp() override {
    IDEIntfStartup();
    DesignerGui::SetUp();
    // Made in an order that differs from their places.
    Panel = Place("TPanel", {20, 120}, {220, 260});
    ASSERT_TRUE(Panel);
    ASSERT_TRUE(Place("TEdit", {40, 200}, {40, 200}));
    ASSERT_TRUE(Place("TEdit", {40, 140}, {40, 140}));
    ASSERT_TRUE(Place("TButton", {300, 200}, {300, 200}));
    ASSERT_TRUE(Place("TButton", {300, 20}, {300, 20}));
    ASSERT_EQ(Control("Edit1")->Parent(), Panel);
    ASSERT_EQ(Control("Button1")->Parent(), E->DesignForm());
  }
  void TearDown() override {
    DesignerGui::TearDown();
    IDEIntfShutdown();
  }

  void Press(QAction* A) {
    ASSERT_TRUE(A->isEnabled()) << A->objectName().toStdString();
    QTest::mouseClick(Ed()->ToolBar1->widgetForAction(A), Qt::LeftButton);
    QApplication::processEvents();
  }
  void OpenFromEditMenu(lcl::TComponent* Selected) {
    D->SelectOnlyThisComponent(Selected);
    ASSERT_TRUE(Act(*Main, "actTabOrder")->isEnabled());
    Act(*Main, "actTabOrder")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(Ed());
    ASSERT_TRUE(Ed()->isVisible());
  }
  // The tree as "Name (order)" texts, children indented by two spaces.
  QStringList Tree() const {
    QStringList Out;
    for (QTreeWidgetItemIterator It(Ed()->tvControls); *It; ++It) {
      int Depth = 0;
      for (QTreeWidgetItem* P = (*It)->parent(); P; P = P->parent()) ++Depth;
      Out << QString(Depth * 2, QLatin1Char(' ')) + (*It)->text(0);
    }
    return Out;
  }
  QString Current() const {
    QTreeWidgetItem* It = Ed()->tvControls->currentItem();
    return It ? It->text(0) : QString();
  }
  void Undo(bool Redo = false) {
    (Redo ? Act(*Main, "actEditRedo") : Act(*Main, "actEditUndo"))->trigger();
    QApplication::processEvents();
  }
  static TfrmTabOrderEditor* Ed() { return TabOrderEditor(); }

  lcl::TComponent* Panel = nullptr;
};

}  // namespace

TEST_F(TabOrderGui, EditMenuShowsTheContainerAndMovesAsOneStepEach) {
  OpenFromEditMenu(Find("Edit2"));
  EXPECT_EQ(Ed()->Container(), Panel);
  EXPECT_EQ(Tree(), QStringList({"Panel1", "  Edit1 (0)", "  Edit2 (1)"}));
  EXPECT_EQ(Current(), "Edit2 (1)");
  EXPECT_FALSE(Ed()->actMoveDown->isEnabled());

  const std::string Before = Stream();
  Press(Ed()->actMoveUp);
  EXPECT_EQ(static_cast<lcl::TWinControl*>(Find("Edit2"))->TabOrder(), 0);
  EXPECT_EQ(Tree(), QStringList({"Panel1", "  Edit2 (0)", "  Edit1 (1)"}));
  EXPECT_EQ(Current(), "Edit2 (0)");
  EXPECT_TRUE(E->IsModified());
  const std::string After = Stream();
  EXPECT_NE(After, Before);

  Undo();
  EXPECT_EQ(Stream(), Before);
  EXPECT_EQ(Tree(), QStringList({"Panel1", "  Edit1 (0)", "  Edit2 (1)"}));
  Undo(true);
  EXPECT_EQ(Stream(), After);

  // A number typed in the inspector still sets the order, and the tree shows it.
  lcl::TComponent* Edit1 = Find("Edit1");
  GlobalDesignHook()->ChangeComponents("TabOrder", {Edit1},
                                       [&] { lcl::SetOrdProp(Edit1, "TabOrder", 0); });
  QApplication::processEvents();
  EXPECT_EQ(Tree(), QStringList({"Panel1", "  Edit1 (0)", "  Edit2 (1)"}));
  Undo();
  EXPECT_EQ(Stream(), After);
}

TEST_F(TabOrderGui, SortByPositionOrdersEveryContainerInOneStep) {
  OpenFromEditMenu(E->DesignForm());
  const QString Form = QString::fromStdString(E->DesignForm()->Name());
  EXPECT_EQ(Ed()->Container(), E->DesignForm());
  EXPECT_EQ(Tree(), QStringList({Form, "  Panel1 (0)", "    Edit1 (0)", "    Edit2 (1)",
                                 "  Button1 (1)", "  Button2 (2)"}));
  const std::string Before = Stream();
  Press(Ed()->actSortByPosition);
  // Top to bottom; Button2 (top 20) leads, Panel1 (120) before Button1 (200).
  EXPECT_EQ(Tree(), QStringList({Form, "  Button2 (0)", "  Panel1 (1)", "    Edit2 (0)",
                                 "    Edit1 (1)", "  Button1 (2)"}));
  const std::string After = Stream();
  Undo();
  EXPECT_EQ(Stream(), Before);
  EXPECT_EQ(Tree(), QStringList({Form, "  Panel1 (0)", "    Edit1 (0)", "    Edit2 (1)",
                                 "  Button1 (1)", "  Button2 (2)"}));
  Undo(true);
  EXPECT_EQ(Stream(), After);

  // Same top: left to right.
  lcl::SetOrdProp(Find("Button1"), "Top", 20);
  lcl::SetOrdProp(Find("Button1"), "Left", 250);
  Press(Ed()->actSortByPosition);
  EXPECT_EQ(static_cast<lcl::TWinControl*>(Find("Button1"))->TabOrder(), 0);
  EXPECT_EQ(static_cast<lcl::TWinControl*>(Find("Button2"))->TabOrder(), 1);
}

TEST_F(TabOrderGui, ContainersOfferTheVerbAndTheWindowFollowsTheirDeletion) {
  // The verb heads the panel's context menu; a double-click keeps making
  // the click handler.
  std::unique_ptr<TComponentEditor> Editor = GetComponentEditor(Panel, D);
  ASSERT_EQ(Editor->GetVerbCount(), 1);
  EXPECT_EQ(Editor->GetVerb(0), "Tab Order...");
  EXPECT_FALSE(Editor->HasDoubleClickEdit());
  // Other controls get no such verb.
  EXPECT_EQ(GetComponentEditor(Find("Button1"), D)->GetVerbCount(), 0);

  // The form's context menu heads with the verb, which opens the window.
  Click({500, 20}, Qt::NoModifier, Qt::RightButton);
  QMenu* M = D->PopupMenu();
  ASSERT_TRUE(M->isVisible());
  ASSERT_FALSE(M->actions().isEmpty());
  QAction* Verb = M->actions().front();
  EXPECT_EQ(Verb->text(), "Tab Order...");
  M->hide();
  Verb->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(Ed());
  EXPECT_EQ(Ed()->Container(), E->DesignForm());

  Editor->ExecuteVerb(0);
  QApplication::processEvents();
  EXPECT_EQ(Ed()->Container(), Panel);
  EXPECT_EQ(Ed()->windowTitle(), "Tab Order of Panel1");

  // The inspector's TabOrder row keeps its number and gains the button,
  // which opens the one window on the control's container.
  lcl::TComponent* Edit2 = Find("Edit2");
  auto Row = CreatePropertyEditor(GlobalDesignHook(), {{Edit2, Edit2, nullptr}},
                                  lcl::GetPropInfo(Edit2, "TabOrder"));
  ASSERT_TRUE(Row);
  EXPECT_TRUE(Row->GetAttributes() & paDialog);
  EXPECT_EQ(Row->GetValue(), "1");
  Ed()->hide();
  Row->Edit();
  Row->Edit();
  QApplication::processEvents();
  EXPECT_TRUE(Ed()->isVisible());
  EXPECT_EQ(Ed()->Container(), Panel);
  EXPECT_EQ(Current(), "Edit2 (1)");
  EXPECT_EQ(Main->findChildren<TfrmTabOrderEditor*>().size(), 1);

  // Deleting a shown control leaves the tree at once.
  D->SelectOnlyThisComponent(Find("Edit1"));
  ASSERT_TRUE(D->DeleteSelection());
  QApplication::processEvents();
  EXPECT_EQ(Tree(), QStringList({"Panel1", "  Edit2 (0)"}));

  // Deleting the container closes the window, which lets go of it.
  D->SelectOnlyThisComponent(Panel);
  ASSERT_TRUE(D->DeleteSelection());
  QApplication::processEvents();
  EXPECT_FALSE(Ed()->Container());
  EXPECT_FALSE(Ed()->isVisible());
  EXPECT_TRUE(Tree().isEmpty());
}

// The action list editor, driven as a user drives it: the designer's
// double-click opens it, clicks on its lists and tool bar change the design,
// the main window's undo and the inspector's edits come back to it.
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "designer/uDesigner.h"
#include "designer_support.h"
#include "document/uDesignForm.h"
#include "editors/uActionListEditor.h"
#include "ideintf/propedits.h"
#include "inspector/uIDEIntf.h"
#include "lcl/actnlist.h"
#include "lcl/typinfo.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

class ActionListGui : public DesignerGui {
 protected:
  void SetUp() override {
    IDEIntfStartup();
    DesignerGui::SetUp();
    List = static_cast<lcl::TActionList*>(Place("TActionList", {60, 60}, {60, 60}));
    ASSERT_TRUE(List);
    D->DblClick();
    QApplication::processEvents();
    Ed = ActionListEditor();
    ASSERT_TRUE(Ed);
  }
  void TearDown() override {
    DesignerGui::TearDown();
    IDEIntfShutdown();
  }

  void Press(QAction* A) {
    ASSERT_TRUE(A->isEnabled()) << A->objectName().toStdString();
    QTest::mouseClick(Ed->ToolBar1->widgetForAction(A), Qt::LeftButton);
    QApplication::processEvents();
  }
  void ClickRow(QListWidget* L, int Row) {
    QListWidgetItem* It = L->item(Row);
    ASSERT_TRUE(It) << Row;
    QTest::mouseClick(L->viewport(), Qt::LeftButton, {}, L->visualItemRect(It).center());
    QApplication::processEvents();
  }
  static QStringList Rows(const QListWidget* L) {
    QStringList Out;
    for (int I = 0; I < L->count(); ++I) Out << L->item(I)->text();
    return Out;
  }
  QStringList Actions() const {
    QStringList Out;
    for (int I = 0; I < List->ActionCount(); ++I)
      Out << QString::fromStdString(List->Actions(I)->Name());
    return Out;
  }
  // A Category typed in the inspector: one edit of the hook's path.
  void SetCategory(const char* Name, const char* Category) {
    lcl::TComponent* A = Find(Name);
    ASSERT_TRUE(A);
    GlobalDesignHook()->ChangeComponents("Category", {A},
                                         [&] { lcl::SetStrProp(A, "Category", Category); });
    QApplication::processEvents();
  }
  void Undo(bool Redo = false) {
    (Redo ? Act(*Main, "actEditRedo") : Act(*Main, "actEditUndo"))->trigger();
    QApplication::processEvents();
  }

  lcl::TActionList* List = nullptr;
  TfrmActionListEditor* Ed = nullptr;
};

}  // namespace

TEST_F(ActionListGui, AddsByCategoryFiltersAndSelectsInTheDesigner) {
  EXPECT_TRUE(Ed->isVisible());
  EXPECT_EQ(Ed->windowTitle(), QString::fromStdString(E->DesignForm()->Name()) + ".ActionList1");
  EXPECT_EQ(Rows(Ed->lstCategorys), QStringList({"<All>", "<No category>"}));
  EXPECT_EQ(Ed->lstActions->count(), 0);
  EXPECT_FALSE(Ed->actDelete->isEnabled());

  Press(Ed->actAdd);
  ASSERT_EQ(Actions(), QStringList{"Action1"});
  auto* A1 = List->Actions(0);
  EXPECT_EQ(A1->Owner(), E->DesignForm());
  EXPECT_EQ(Rows(Ed->lstActions), QStringList{"Action1"});
  EXPECT_TRUE(Ed->lstActions->item(0)->isSelected());
  EXPECT_EQ(D->Selection(), std::vector<lcl::TPersistent*>{A1});
  EXPECT_TRUE(E->IsModified());

  // The inspector's edit shows in the category list at once.
  SetCategory("Action1", "File");
  EXPECT_EQ(Rows(Ed->lstCategorys), QStringList({"<All>", "<No category>", "File"}));

  // A category row gives new actions its category and shows only them.
  ClickRow(Ed->lstCategorys, 2);
  Press(Ed->actAdd);
  EXPECT_EQ(lcl::GetStrProp(Find("Action2"), "Category"), "File");
  EXPECT_EQ(Rows(Ed->lstActions), QStringList({"Action1", "Action2"}));
  ClickRow(Ed->lstCategorys, 1);
  EXPECT_EQ(Ed->CurrentCategory(), "");
  Press(Ed->actAdd);
  EXPECT_EQ(lcl::GetStrProp(Find("Action3"), "Category"), "");
  EXPECT_EQ(Rows(Ed->lstActions), QStringList{"Action3"});

  // Categories differing in case are listed once; the row shows exact matches.
  SetCategory("Action3", "file");
  EXPECT_EQ(Rows(Ed->lstCategorys), QStringList({"<All>", "<No category>", "File"}));
  ClickRow(Ed->lstCategorys, 2);
  EXPECT_EQ(Rows(Ed->lstActions), QStringList({"Action1", "Action2"}));
  ClickRow(Ed->lstCategorys, 0);
  EXPECT_EQ(Rows(Ed->lstActions), QStringList({"Action1", "Action2", "Action3"}));

  // Saved as the platform writes actions: children of their list, a new
  // action's caption taken from its name.
  const std::string T = Text();
  EXPECT_NE(T.find("  object ActionList1: TActionList\n"
                   "    Left = "),
            std::string::npos)
      << T;
  EXPECT_NE(T.find("    object Action1: TAction\n"
                   "      Category = 'File'\n"
                   "      Caption = 'Action1'\n"
                   "    end\n"
                   "    object Action2: TAction\n"
                   "      Category = 'File'\n"
                   "      Caption = 'Action2'\n"
                   "    end\n"
                   "    object Action3: TAction\n"
                   "      Category = 'file'\n"
                   "      Caption = 'Action3'\n"
                   "    end\n"
                   "  end\n"),
            std::string::npos)
      << T;

  // A click on a row shows the action in the designer and the inspector.
  ClickRow(Ed->lstActions, 1);
  EXPECT_EQ(D->Selection(), std::vector<lcl::TPersistent*>{Find("Action2")});

  // Among a category's actions a move passes over the others, in one step.
  SetCategory("Action2", "Edit");
  SetCategory("Action3", "File");
  ClickRow(Ed->lstCategorys, 2);
  ASSERT_EQ(Rows(Ed->lstActions), QStringList({"Action1", "Action3"}));
  const std::string Before = Stream();
  ClickRow(Ed->lstActions, 1);
  Press(Ed->actMoveUp);
  EXPECT_EQ(Actions(), QStringList({"Action3", "Action1", "Action2"}));
  EXPECT_EQ(Rows(Ed->lstActions), QStringList({"Action3", "Action1"}));
  Undo();
  EXPECT_EQ(Stream(), Before);
  EXPECT_EQ(Rows(Ed->lstActions), QStringList({"Action1", "Action3"}));
}

TEST_F(ActionListGui, MoveAndDeleteAreUndoStepsThatGiveTheStreamBack) {
  std::vector<std::string> Streams{Stream()};
  Press(Ed->actAdd);
  Streams.push_back(Stream());
  Press(Ed->actAdd);
  Streams.push_back(Stream());
  Press(Ed->actAdd);
  Streams.push_back(Stream());

  // Action3 moves above Action2; the list keeps it chosen.
  ASSERT_EQ(Ed->lstActions->currentRow(), 2);
  EXPECT_FALSE(Ed->actMoveDown->isEnabled());
  Press(Ed->actMoveUp);
  EXPECT_EQ(Actions(), QStringList({"Action1", "Action3", "Action2"}));
  EXPECT_EQ(Rows(Ed->lstActions), QStringList({"Action1", "Action3", "Action2"}));
  EXPECT_EQ(Ed->lstActions->currentRow(), 1);
  Streams.push_back(Stream());
  EXPECT_LT(Streams.back().find("Action3"), Streams.back().find("Action2"));

  // Deleting the middle action selects the list, never the dead action.
  Press(Ed->actDelete);
  EXPECT_EQ(Actions(), QStringList({"Action1", "Action2"}));
  EXPECT_EQ(Rows(Ed->lstActions), QStringList({"Action1", "Action2"}));
  EXPECT_EQ(D->Selection(), std::vector<lcl::TPersistent*>{List});
  EXPECT_FALSE(Find("Action3"));
  Streams.push_back(Stream());

  // Every command was one step: undo walks back through each stream, and
  // the editor lists what undo made.
  for (size_t I = Streams.size() - 1; I-- > 0;) {
    Undo();
    EXPECT_EQ(Stream(), Streams[I]) << "after undoing to state " << I;
    EXPECT_EQ(Rows(Ed->lstActions), Actions()) << I;
  }
  for (size_t I = 1; I < Streams.size(); ++I) {
    Undo(true);
    EXPECT_EQ(Stream(), Streams[I]) << "after redoing to state " << I;
  }
  EXPECT_EQ(Rows(Ed->lstActions), QStringList({"Action1", "Action2"}));
  // A row of a re-made action is a live one.
  ClickRow(Ed->lstActions, 1);
  EXPECT_EQ(D->Selection(), std::vector<lcl::TPersistent*>{Find("Action2")});
}

TEST_F(ActionListGui, TheWindowLetsGoOfADeletedListAndAClosedTab) {
  Press(Ed->actAdd);
  // The list deleted on the surface: the window empties and closes.
  D->SelectOnlyThisComponent(List);
  ASSERT_TRUE(D->DeleteSelection());
  QApplication::processEvents();
  EXPECT_FALSE(Ed->ActionList());
  EXPECT_FALSE(Ed->Designer());
  EXPECT_FALSE(Ed->isVisible());
  EXPECT_EQ(Ed->lstActions->count(), 0);
  EXPECT_FALSE(Ed->actAdd->isEnabled());
  // Undo makes a new list; the editor opens on it again by a double-click.
  Undo();
  List = static_cast<lcl::TActionList*>(Find("ActionList1"));
  ASSERT_TRUE(List);
  EXPECT_FALSE(Ed->ActionList());
  D->SelectOnlyThisComponent(List);
  D->DblClick();
  QApplication::processEvents();
  EXPECT_EQ(Ed->ActionList(), List);
  EXPECT_EQ(Rows(Ed->lstActions), QStringList{"Action1"});

  // Closing the tab takes the design with it.
  Dialogs.SaveChoices.push_back(TSaveChoice::scDiscard);
  ASSERT_TRUE(Main->CloseCurrentTab());
  QApplication::processEvents();
  EXPECT_FALSE(Ed->ActionList());
  EXPECT_FALSE(Ed->isVisible());
  // A refresh from the inspector after that touches nothing.
  GlobalDesignHook()->RefreshPropertyValues();
  QApplication::processEvents();
  EXPECT_EQ(Ed->lstActions->count(), 0);
}

TEST_F(ActionListGui, AListOfAnotherTabIsEditedWithoutTakingTheInspector) {
  Press(Ed->actAdd);
  const std::vector<lcl::TPersistent*> Shown = D->Selection();
  TFrameDesignerEditor* Second = Main->NewDocument(false);
  QApplication::processEvents();
  ASSERT_NE(Main->CurrentEditor(), E);
  Press(Ed->actAdd);
  EXPECT_EQ(Actions(), QStringList({"Action1", "Action2"}));
  EXPECT_EQ(D->Selection(), Shown);
  EXPECT_TRUE(Second->Designer()->Selection() ==
              std::vector<lcl::TPersistent*>{Second->DesignRoot()});
  // Its own designer still records the step.
  EXPECT_TRUE(D->CanUndo());
}

TEST_F(ActionListGui, DeletedCategoryStaysUntilTheListReloads) {
  Press(Ed->actAdd);
  SetCategory("Action1", "Edit");
  ClickRow(Ed->lstCategorys, 2);
  ClickRow(Ed->lstActions, 0);
  Press(Ed->actDelete);
  EXPECT_EQ(Ed->lstActions->count(), 0);
  EXPECT_EQ(Rows(Ed->lstCategorys), QStringList({"<All>", "<No category>", "Edit"}));
  Ed->ReloadLists();
  EXPECT_EQ(Rows(Ed->lstCategorys), QStringList({"<All>", "<No category>"}));
}

// The items windows of tree and list views, driven as a user drives them:
// opened by a double-click or the context menu, built with the buttons and
// keys, confirmed as one undo step that the surface shows at once.
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "designer/uDesigner.h"
#include "designer_support.h"
#include "editors/uEditorDialogs.h"
#include "editors/uItemsEditor.h"
#include "ideintf/propedits.h"
#include "inspector/uIDEIntf.h"
#include "lcl/comctrls.h"
#include "lcl/itemdata.h"
#include "lcl/qt/qtwidgetset.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/typinfo.h"

using lcl::TListItemData;
using lcl::TTreeNodeData;

namespace {

// Runs the script on the items window, then OK or Cancel; errors are kept.
struct TScriptedDialogs : TEditorDialogs {
  std::function<void(TfrmItemsEditor*)> Script;
  // True makes the run end with Cancel instead of OK; a test flips it between runs.
  bool Cancel = false;
  // Counts only items windows that reached this point; a window refused before opening leaves it
  // at zero.
  int Runs = 0;
  QStringList Errors;
  // Replaces a modal run: the window is shown without its own event loop, the script runs on it,
  // then the chosen button is clicked so the window's own OK or Cancel handling sets the result
  // returned here.
  int ExecModal(QDialog* Dialog) override {
    auto* E = qobject_cast<TfrmItemsEditor*>(Dialog);
    // Any other dialog is answered Rejected without being shown, scripted or counted.
    if (!E) return QDialog::Rejected;
    ++Runs;
    E->show();
    if (Script) Script(E);
    const auto Button = Cancel ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok;
    // A real mouse click on the button box, so the confirm or cancel path runs exactly as it does
    // for a user.
    QTest::mouseClick(static_cast<QWidget*>(E->btnsOKCancel->button(Button)), Qt::LeftButton);
    return E->result();
  }
  // Error texts are collected rather than shown, so a test can check how many there were and what
  // they said.
  void ShowError(QWidget*, const QString& Text) override { Errors << Text; }
};

// Selecting all first makes the typed text replace the field's contents instead of being appended
// to them.
void Type(QLineEdit* Edit, const QString& Text) {
  Edit->setFocus();
  Edit->selectAll();
  QTest::keyClicks(Edit, Text);
}

class ItemsEditorGui : public DesignerGui {
 protected:
  // The interface is started before the base set-up and shut down after the base teardown, so the
  // designer lives entirely inside it.
  void SetUp() override {
    IDEIntfStartup();
    DesignerGui::SetUp();
    // From here on every items window the designer opens goes through Dialogs.
    SetEditorDialogs(&Dialogs);
  }
  void TearDown() override {
    // Detached before the base teardown, so nothing reaches Dialogs while the designer is torn
    // down.
    SetEditorDialogs(nullptr);
    DesignerGui::TearDown();
    IDEIntfShutdown();
  }
  // P is in form-widget coordinates; the double-click goes to the child under P with P mapped into
  // that child, and pending events are processed so the window has run before this returns.
  void DoubleClick(QPoint P) {
    QWidget* W = FormWidget()->childAt(P);
    ASSERT_NE(W, nullptr);
    QTest::mouseDClick(W, Qt::LeftButton, Qt::NoModifier, W->mapFrom(FormWidget(), P));
    QApplication::processEvents();
  }
  // Right-clicks at P and triggers the popup entry whose text equals Caption, the last one if
  // several match; returns false when none matches, and hides the menu either way.
  bool RunVerb(QPoint P, const QString& Caption) {
    Click(P, Qt::NoModifier, Qt::RightButton);
    QMenu* M = D->PopupMenu();
    QAction* Found = nullptr;
    for (QAction* A : M->actions())
      if (A->text() == Caption) Found = A;
    if (Found) Found->trigger();
    M->hide();
    QApplication::processEvents();
    return Found;
  }
  // The labels the surface's widget shows, depth-first, indented by level.
  static QStringList Shown(lcl::TComponent* C) {
    // Each item becomes its column texts joined by '|', so a report row with two subitems reads
    // "main.go|4 KB|Go"; children are indented two spaces per level, and a control without a tree
    // widget gives the single line "(no widget)".
    auto* Tree = qobject_cast<QTreeWidget*>(lcl::qt::WidgetOf(dynamic_cast<lcl::TControl*>(C)));
    QStringList Out;
    if (!Tree) return {"(no widget)"};
    std::function<void(QTreeWidgetItem*, int)> Walk = [&](QTreeWidgetItem* I, int Level) {
      QStringList Cells;
      for (int Col = 0; Col < I->columnCount(); ++Col) Cells << I->text(Col);
      Out << QString(Level * 2, QLatin1Char(' ')) + Cells.join(QLatin1Char('|'));
      for (int K = 0; K < I->childCount(); ++K) Walk(I->child(K), Level + 1);
    };
    for (int K = 0; K < Tree->topLevelItemCount(); ++K) Walk(Tree->topLevelItem(K), 0);
    return Out;
  }

  TScriptedDialogs Dialogs;
};

}  // namespace

TEST_F(ItemsEditorGui, TreeNodesAreBuiltNestedReorderedAndUndoneAsOneStep) {
  lcl::TComponent* Tree = Place("TTreeView", {10, 10}, {210, 170});
  ASSERT_NE(Tree, nullptr);
  // The stream right after placing, which a single undo must give back exactly.
  const std::string Placed = Stream();
  // Builds Fruit with Pear below it at image index 3, adds Apple as Pear's sibling and moves it
  // above Pear, returns to Fruit, inserts Vegetables, then adds an item and deletes it again.
  Dialogs.Script = [](TfrmItemsEditor* E) {
    // An empty window has nothing current, so Delete starts disabled.
    EXPECT_FALSE(E->btnDelete->isEnabled());
    QTest::mouseClick(E->btnNewItem, Qt::LeftButton);
    Type(E->edtText, "Fruit");
    QTest::mouseClick(E->btnNewSubItem, Qt::LeftButton);
    Type(E->edtText, "Pear");
    E->speImageIndex->setFocus();
    E->speImageIndex->selectAll();
    QTest::keyClicks(E->speImageIndex, "3");
    QTest::mouseClick(E->btnNewItem, Qt::LeftButton);  // a sibling of Pear
    Type(E->edtText, "Apple");
    E->tvItems->setFocus();
    QTest::keyClick(E->tvItems, Qt::Key_Up, Qt::ControlModifier);  // Apple before Pear
    QTest::keyClick(E->tvItems, Qt::Key_Left);                     // to Fruit
    QTest::keyClick(E->tvItems, Qt::Key_Insert);                   // a top-level item
    Type(E->edtText, "Vegetables");
    QTest::mouseClick(E->btnNewItem, Qt::LeftButton);
    QTest::mouseClick(E->btnDelete, Qt::LeftButton);  // gone again: Vegetables is current
    EXPECT_EQ(E->edtText->text(), "Vegetables");
  };
  DoubleClick({110, 90});
  ASSERT_EQ(Dialogs.Runs, 1);
  // Apple before Pear shows that Ctrl+Up took effect; only Pear differs from the defaults, with
  // ImageIndex 3.
  std::vector<TTreeNodeData> Want = {{.Text = "Fruit"}, {.Text = "Vegetables"}};
  Want[0].Children = {{.Text = "Apple"}, {.Text = "Pear", .ImageIndex = 3}};
  EXPECT_EQ(lcl::TreeNodesOf(Tree), Want);
  EXPECT_EQ(Shown(Tree), (QStringList{"Fruit", "  Apple", "  Pear", "Vegetables"}));
  EXPECT_TRUE(Act(*Main, "actEditUndo")->isEnabled());
  const std::string Built = Stream();
  // The built items are stored in a block named Items.Data, visible once the binary stream is
  // turned into text.
  EXPECT_NE(lcl::ObjectBinaryToText(Built).find("Items.Data"), std::string::npos);

  // One undo removes everything built in the window, since confirming it was a single step.
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(Stream(), Placed);
  // The tree view is fetched again by name after undo, and Tree reassigned after redo, rather than
  // relying on the earlier pointer.
  EXPECT_TRUE(Shown(Find("TreeView1")).isEmpty());
  Act(*Main, "actEditRedo")->trigger();
  EXPECT_EQ(Stream(), Built);
  Tree = Find("TreeView1");
  EXPECT_EQ(Shown(Tree), (QStringList{"Fruit", "  Apple", "  Pear", "Vegetables"}));

  // Cancel, and OK without a change, record nothing.
  Dialogs.Script = [](TfrmItemsEditor* E) { QTest::mouseClick(E->btnNewItem, Qt::LeftButton); };
  Dialogs.Cancel = true;
  DoubleClick({110, 90});
  Dialogs.Cancel = false;
  Dialogs.Script = nullptr;
  DoubleClick({110, 90});
  // Both extra runs opened the window, yet the next undo goes straight back to the placed stream,
  // so neither of them pushed a step.
  EXPECT_EQ(Dialogs.Runs, 3);
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(Stream(), Placed);
}

TEST_F(ItemsEditorGui, ListItemsGetCaptionsAndColumnTextsThroughTheContextMenu) {
  lcl::TComponent* List = Place("TListView", {10, 10}, {250, 170});
  ASSERT_NE(List, nullptr);
  // Set first, through the design hook, so the list is in report style before any items are added.
  GlobalDesignHook()->ChangeComponents("ViewStyle", {List},
                                       [&] { lcl::SetOrdProp(List, "ViewStyle", 3); });  // vsReport
  Dialogs.Script = [](TfrmItemsEditor* E) {
    // The selected-index field is not shown when list items are edited.
    EXPECT_FALSE(E->speSelectedIndex->isVisible());
    QTest::mouseClick(E->btnNewItem, Qt::LeftButton);
    Type(E->edtText, "main.go");
    // For a list item, New Subitem adds a column text to the current item rather than a nested
    // item.
    QTest::mouseClick(E->btnNewSubItem, Qt::LeftButton);
    Type(E->edtText, "4 KB");
    QTest::mouseClick(E->btnNewSubItem, Qt::LeftButton);
    Type(E->edtText, "Go");
    QTest::mouseClick(E->btnNewItem, Qt::LeftButton);  // after main.go, not inside it
    Type(E->edtText, "go.mod");
    E->speStateIndex->setFocus();
    E->speStateIndex->selectAll();
    QTest::keyClicks(E->speStateIndex, "1");
  };
  ASSERT_TRUE(RunVerb({130, 90}, "Items Editor..."));
  ASSERT_EQ(Dialogs.Runs, 1);
  // Each subitem also gets an image index of -1, so two subitems give SubItemImages {-1, -1};
  // go.mod has no subitems and state index 1.
  std::vector<TListItemData> Want = {
      {.Caption = "main.go", .SubItems = {"4 KB", "Go"}, .SubItemImages = {-1, -1}},
      {.Caption = "go.mod", .StateIndex = 1}};
  EXPECT_EQ(lcl::ListItemsOf(List), Want);
  EXPECT_EQ(Shown(List), (QStringList{"main.go|4 KB|Go", "go.mod"}));
  const std::string Built = Stream();
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_TRUE(lcl::ListItemsOf(Find("ListView1")).empty());
  Act(*Main, "actEditRedo")->trigger();
  EXPECT_EQ(Stream(), Built);
}

// Items stored in a format we cannot decode are told about and left alone.
TEST_F(ItemsEditorGui, ItemsInAnOlderFormatAreRefusedAndKept) {
  lcl::TComponent* List = Place("TListView", {10, 10}, {250, 170});
  ASSERT_NE(List, nullptr);
  // Writing the Data block straight into the streamed items gives the editor a block it has to
  // decode when it opens.
  auto* Items = dynamic_cast<lcl::TStreamedItems*>(lcl::GetObjectProp(List, "Items"));
  ASSERT_NE(Items, nullptr);
  // An eight-byte block that the editor cannot read; the test only needs it refused.
  Items->SetBlock("Data", std::string("\x1d\0\0\0\x01\0\0\0", 8));
  const std::string Before = Stream();
  ASSERT_TRUE(RunVerb({130, 90}, "Items Editor..."));
  // The window never reached ExecModal, and exactly one error was reported instead.
  EXPECT_EQ(Dialogs.Runs, 0);
  ASSERT_EQ(Dialogs.Errors.size(), 1);
  EXPECT_TRUE(Dialogs.Errors[0].contains("older format"));
  // The stream is unchanged, so the unreadable block is kept as it was.
  EXPECT_EQ(Stream(), Before);
}

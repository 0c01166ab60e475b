// The menu editor window driven with the mouse and keys: building a main
// menu, reordering, deleting, copying and pasting items, each one undo step,
// and the window outliving its menu and its document.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <fstream>
#include <functional>

#include "designer/uDesigner.h"
#include "designer_support.h"
#include "document/uDesignForm.h"
#include "editors/uEditorDialogs.h"
#include "editors/uMenuEditor.h"
#include "ideintf/componenteditors.h"
#include "inspector/uIDEIntf.h"
#include "lcl/forms.h"
#include "lcl/menus.h"
#include "workspace/uDesignRender.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

// "A,B(C,-)": item names, or "-" for a splitter, sub-items in brackets.
std::string Shape(const lcl::TMenuItem* Parent) {
  std::string S;
  for (int I = 0; I < Parent->Count(); ++I) {
    const lcl::TMenuItem* Item = Parent->Items(I);
    if (I) S += ',';
    // A splitter is recognised by its caption "-", not its name, so a splitter named MenuItem4
    // shows as "-"; any item with children is followed by its own shape in brackets.
    S += Item->Caption() == "-" ? std::string("-") : Item->Name();
    if (Item->Count()) S += '(' + Shape(Item) + ')';
  }
  return S;
}

class MenuEditorGui : public DesignerGui {
 protected:
  void SetUp() override {
    IDEIntfStartup();
    DesignerGui::SetUp();
  }
  void TearDown() override {
    // Hidden before the base teardown, so the editor window is not left showing once the designer
    // goes away.
    if (TfrmMenuEditor* W = MenuEditor()) W->hide();
    DesignerGui::TearDown();
    IDEIntfShutdown();
  }

  lcl::TMenu* PlaceMenu(const char* ClassName, QPoint At) {
    auto* M = dynamic_cast<lcl::TMenu*>(Place(ClassName, At, At));
    // Fails the test when the placed component is not a menu, but still returns null so the caller
    // can stop.
    EXPECT_TRUE(M) << ClassName;
    return M;
  }
  // The designer's double-click on a menu runs the first verb.
  TfrmMenuEditor* Open(lcl::TMenu* M) {
    // The menu's component editor must offer exactly one verb; Edit runs it, and the editor window
    // found afterwards must be showing.
    auto Editor = GetComponentEditor(M, D);
    EXPECT_EQ(Editor->GetVerbCount(), 1);
    EXPECT_EQ(Editor->GetVerb(0), "Menu Editor");
    Editor->Edit();
    TfrmMenuEditor* W = MenuEditor();
    EXPECT_TRUE(W && W->isVisible());
    if (W) {
      // Waits until the window is exposed, so item rects and clicks on it are valid.
      EXPECT_TRUE(QTest::qWaitForWindowExposed(W));
    }
    return W;
  }
  // Scrolls first so the item's centre lies inside the viewport, where the click is delivered.
  void ClickNode(TfrmMenuEditor* W, QTreeWidgetItem* Node) {
    ASSERT_TRUE(Node);
    W->TreeView1->scrollToItem(Node);
    QTest::mouseClick(W->TreeView1->viewport(), Qt::LeftButton, {},
                      W->TreeView1->visualItemRect(Node).center());
  }
  void ClickItem(TfrmMenuEditor* W, const char* Name) {
    // Looks up the menu item by component name and then its node; ClickNode fails the test if
    // there is no node.
    ClickNode(W, W->NodeOf(dynamic_cast<lcl::TMenuItem*>(Find(Name))));
  }
  // A tool bar button, pressed as a user presses it.
  void Press(TfrmMenuEditor* W, QAction* A) {
    // Fails when the action has no visible tool bar button, so a hidden or missing button is
    // caught instead of the action being triggered directly.
    QWidget* Button = W->ToolBar1->widgetForAction(A);
    ASSERT_TRUE(Button && Button->isVisible()) << A->objectName().toStdString();
    QTest::mouseClick(Button, Qt::LeftButton, {}, Button->rect().center());
    QApplication::processEvents();
  }
  // The tree read back as the shape of the menu it shows.
  std::string TreeShape(TfrmMenuEditor* W, QTreeWidgetItem* Parent = nullptr) {
    std::string S;
    const int Count = Parent ? Parent->childCount() : W->TreeView1->topLevelItemCount();
    // Top-level index 0 is skipped, so the "<Root>" node never appears in the shape; nested levels
    // read every child.
    for (int I = Parent ? 0 : 1; I < Count; ++I) {
      QTreeWidgetItem* Node = Parent ? Parent->child(I) : W->TreeView1->topLevelItem(I);
      lcl::TMenuItem* Item = W->ItemOf(Node);
      // A node without an item, or with text that differs from its item's caption, ends the walk
      // with a marker string, so the comparison with Shape fails.
      if (!Item) return "dead node";
      if (Node->text(0).toStdString() != Item->Caption()) return "stale text";
      if (!S.empty()) S += ',';
      S += Item->Caption() == "-" ? std::string("-") : Item->Name();
      if (Node->childCount()) S += '(' + TreeShape(W, Node) + ')';
    }
    return S;
  }
  // MenuItem1, MenuItem2 (with MenuItem4, MenuItem5), MenuItem3.
  TfrmMenuEditor* BuildSample(lcl::TMenu*& M) {
    M = PlaceMenu("TMainMenu", {40, 40});
    TfrmMenuEditor* W = Open(M);
    for (int I = 0; I < 3; ++I) Press(W, W->actAdd);
    ClickItem(W, "MenuItem2");
    Press(W, W->actAdd);
    Press(W, W->actAdd);
    EXPECT_EQ(Shape(M->Items()), "MenuItem1,MenuItem2(MenuItem4,MenuItem5),MenuItem3");
    return W;
  }
  // The texts of the form widget's QMenuBar, in order; empty when the form shows no bar.
  QStringList BarTexts() {
    QStringList Texts;
    if (auto* Bar = FormWidget()->findChild<QMenuBar*>())
      for (QAction* A : Bar->actions()) Texts << A->text();
    return Texts;
  }
};

TEST_F(MenuEditorGui, BuildsAMainMenuThatTheFormBarAndTheSavedDesignShow) {
  lcl::TMenu* M = PlaceMenu("TMainMenu", {40, 40});
  // Placing the main menu has already made it the form's Menu, before the editor is opened.
  auto* Form = dynamic_cast<lcl::TCustomForm*>(E->DesignForm());
  ASSERT_TRUE(Form);
  EXPECT_EQ(Form->Menu(), M);
  TfrmMenuEditor* W = Open(M);
  ASSERT_TRUE(W);
  EXPECT_EQ(W->windowTitle(), "MainMenu1.Items");
  ASSERT_EQ(W->TreeView1->topLevelItemCount(), 1);
  EXPECT_EQ(W->RootNode()->text(0), "<Root>");
  EXPECT_FALSE(W->actDelete->isEnabled());
  EXPECT_FALSE(W->actUp->isEnabled());

  // Streams[0] is the state before any step; each Step must change the stream and records the new
  // one, so the undo loop can compare against every earlier state.
  std::vector<std::string> Streams{Stream()};
  auto Step = [&](const std::function<void()>& Fn) {
    Fn();
    Streams.push_back(Stream());
    EXPECT_NE(Streams.back(), Streams[Streams.size() - 2]);
  };
  Step([&] { Press(W, W->actAdd); });
  ASSERT_TRUE(Find("MenuItem1"));
  // The inspector shows what was made; the tree stays on "<Root>".
  EXPECT_EQ(D->Selection(), std::vector<lcl::TPersistent*>{Find("MenuItem1")});
  EXPECT_EQ(W->TreeView1->currentItem(), W->RootNode());
  Step([&] { Press(W, W->actAdd); });
  Step([&] {
    // With MenuItem1 current, Add puts MenuItem3 inside it.
    ClickItem(W, "MenuItem1");
    Press(W, W->actAdd);
  });
  Step([&] {
    // Ctrl+Minus adds a splitter, MenuItem4 with caption "-", inside the current MenuItem1 after
    // MenuItem3.
    QTest::keyClick(W->TreeView1, Qt::Key_Minus, Qt::ControlModifier);
    QApplication::processEvents();
  });
  EXPECT_EQ(Shape(M->Items()), "MenuItem1(MenuItem3,-),MenuItem2");
  EXPECT_EQ(Find("MenuItem4") ? dynamic_cast<lcl::TMenuItem*>(Find("MenuItem4"))->Caption() : "",
            "-");
  EXPECT_EQ(TreeShape(W), Shape(M->Items()));
  EXPECT_TRUE(W->NodeOf(dynamic_cast<lcl::TMenuItem*>(Find("MenuItem1")))->isExpanded());

  // Relabelled in place: F2, the new text, Enter.
  Step([&] {
    ClickItem(W, "MenuItem2");
    QTest::keyClick(W->TreeView1, Qt::Key_F2);
    // F2 opens an in-place line edit that takes the focus, so it is found through the focus
    // widget.
    auto* Line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(Line);
    Line->selectAll();
    QTest::keyClicks(Line, "&Help");
    QTest::keyClick(Line, Qt::Key_Return);
    // The label editor commits, then the change follows once it is closed.
    for (int I = 0; I < 3; ++I) QApplication::processEvents();
  });
  EXPECT_EQ(dynamic_cast<lcl::TMenuItem*>(Find("MenuItem2"))->Caption(), "&Help");
  EXPECT_EQ(TreeShape(W), Shape(M->Items()));
  QApplication::processEvents();
  // The bar shows only the top-level items; MenuItem3 and the splitter belong to MenuItem1's
  // submenu.
  EXPECT_EQ(BarTexts(), (QStringList{"MenuItem1", "&Help"}));

  // A caption changed elsewhere (the inspector) reaches the tree.
  auto* Item1 = dynamic_cast<lcl::TMenuItem*>(Find("MenuItem1"));
  // Set on the item directly, outside the editor, yet the node and the bar must still follow.
  Item1->SetCaption("&File");
  QApplication::processEvents();
  EXPECT_EQ(W->NodeOf(Item1)->text(0), "&File");
  EXPECT_EQ(BarTexts(), (QStringList{"&File", "&Help"}));
  // Put back so that the stream again equals the last entry in Streams before the undo loop.
  Item1->SetCaption("MenuItem1");
  QApplication::processEvents();

  // Every step undoes to the exact stream before it, and redoes.
  for (size_t I = Streams.size() - 1; I > 0; --I) {
    ASSERT_TRUE(D->Undo()) << I;
    QApplication::processEvents();
    EXPECT_EQ(Stream(), Streams[I - 1]) << I;
    EXPECT_EQ(TreeShape(W), Shape(M->Items())) << I;
  }
  for (size_t I = 1; I < Streams.size(); ++I) {
    ASSERT_TRUE(D->Redo()) << I;
    QApplication::processEvents();
    EXPECT_EQ(Stream(), Streams[I]) << I;
  }
  EXPECT_EQ(TreeShape(W), Shape(M->Items()));

  // The saved design reads back in the platform with the same items.
  QTemporaryDir Dir;
  const std::string File = Dir.filePath("menu.lfm").toStdString();
  {
    std::ofstream Out(File, std::ios::binary);
    // The current stream becomes the file's whole content.
    Out << Stream();
  }
  std::string Error;
  // Loaded as a separate design form, apart from the designer's open document.
  TDesignFormPtr Back = LoadDesignForm(File, Error);
  ASSERT_TRUE(Back) << Error;
  auto* BackMenu = dynamic_cast<lcl::TMenu*>(Back->FindComponent("MainMenu1"));
  ASSERT_TRUE(BackMenu);
  EXPECT_EQ(Shape(BackMenu->Items()), "MenuItem1(MenuItem3,-),MenuItem2");
}

// A main menu placed on a form without one becomes its menu, in the same
// undo step; a second one does not take over.
TEST_F(MenuEditorGui, APlacedMainMenuBecomesTheFormsMenuWithUndo) {
  auto* Form = dynamic_cast<lcl::TCustomForm*>(E->DesignForm());
  ASSERT_TRUE(Form);
  const std::string Empty = Stream();
  lcl::TMenu* M = PlaceMenu("TMainMenu", {40, 40});
  EXPECT_EQ(Form->Menu(), M);
  const std::string Placed = Stream();
  // The form's text carries the Menu reference to MainMenu1.
  EXPECT_NE(Text().find("Menu = MainMenu1"), std::string::npos);
  // A second main menu is placed, but the form's Menu stays with the first.
  PlaceMenu("TMainMenu", {80, 40});
  EXPECT_EQ(Form->Menu(), M);
  // Two undos: one removes the second menu, the other removes the first together with the form's
  // Menu link, which was set in the same step.
  Act(*Main, "actEditUndo")->trigger();
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(Stream(), Empty);
  EXPECT_EQ(Form->Menu(), nullptr);
  Act(*Main, "actEditRedo")->trigger();
  EXPECT_EQ(Stream(), Placed);
  // Redo restores both the stream and the Menu link to MainMenu1.
  EXPECT_EQ(Form->Menu(), Find("MainMenu1"));
}

// One table row: the item clicked, the action pressed, and the menu's Shape expected afterwards.
struct TMoveCase {
  const char* Item;
  const char* Action;  // object name of the editor's action
  const char* After;   // empty: the command is disabled there
};

TEST_F(MenuEditorGui, ReordersDeletesCopiesAndPastesAsSingleUndoSteps) {
  // Every applied row is undone before the next one, so each row starts from the BuildSample
  // shape. The first five are disabled: MenuItem1 is first, MenuItem3 and MenuItem5 are last in
  // their level, MenuItem1 is already top level, and MenuItem4 has no earlier sibling to move
  // under.
  const TMoveCase Cases[] = {
      {"MenuItem1", "actUp", ""},
      {"MenuItem3", "actDown", ""},
      {"MenuItem5", "actDown", ""},
      {"MenuItem1", "actLeft", ""},
      {"MenuItem4", "actRight", ""},
      {"MenuItem3", "actUp", "MenuItem1,MenuItem3,MenuItem2(MenuItem4,MenuItem5)"},
      {"MenuItem4", "actDown", "MenuItem1,MenuItem2(MenuItem5,MenuItem4),MenuItem3"},
      {"MenuItem4", "actLeft", "MenuItem1,MenuItem2(MenuItem5),MenuItem3,MenuItem4"},
      {"MenuItem3", "actRight", "MenuItem1,MenuItem2(MenuItem4,MenuItem5,MenuItem3)"},
      {"MenuItem5", "actRight", "MenuItem1,MenuItem2(MenuItem4(MenuItem5)),MenuItem3"},
      {"MenuItem2", "actDelete", "MenuItem1,MenuItem3"},
      {"MenuItem3", "actDelete", "MenuItem1,MenuItem2(MenuItem4,MenuItem5)"},
      {"MenuItem2", "actPaste",
       "MenuItem1,MenuItem2(MenuItem4,MenuItem5),MenuItem6(MenuItem7,MenuItem8),MenuItem3"},
  };
  lcl::TMenu* M = nullptr;
  TfrmMenuEditor* W = BuildSample(M);
  ASSERT_TRUE(W);
  for (const TMoveCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Item) + " " + C.Action);
    ClickItem(W, C.Item);
    auto* A = W->findChild<QAction*>(QString::fromLatin1(C.Action));
    ASSERT_TRUE(A);
    // Copying MenuItem2 puts its text form on the clipboard; UpdateActions then refreshes Paste
    // from the new clipboard.
    if (A == W->actPaste) {
      Press(W, W->actCopy);
      EXPECT_TRUE(QApplication::clipboard()->text().contains("object MenuItem2: TMenuItem"));
      W->UpdateActions();
    }
    const std::string Before = Stream(), ShapeBefore = Shape(M->Items());
    // An empty After means the action must be disabled for that item, and nothing is pressed.
    if (!*C.After) {
      EXPECT_FALSE(A->isEnabled());
      continue;
    }
    ASSERT_TRUE(A->isEnabled());
    Press(W, A);
    EXPECT_EQ(Shape(M->Items()), C.After);
    EXPECT_EQ(TreeShape(W), C.After);
    lcl::TMenuItem* Current = W->CurrentItem();
    if (A == W->actDelete) {
      // The node after the branch, or "<Root>" with the menu in the inspector.
      const std::vector<lcl::TPersistent*> Want{Current ? static_cast<lcl::TPersistent*>(Current)
                                                        : M};
      EXPECT_EQ(D->Selection(), Want);
      // Deleting MenuItem2 leaves MenuItem3 current; deleting MenuItem3, the last top-level item,
      // leaves "<Root>".
      EXPECT_EQ(Current ? Current->Name() : "<Root>",
                std::string(C.Item) == "MenuItem2" ? "MenuItem3" : "<Root>");
    } else if (A == W->actPaste) {
      // The pasted copy gets new names, MenuItem6 with MenuItem7 and MenuItem8, lands after
      // MenuItem2 and becomes current.
      EXPECT_EQ(Current, Find("MenuItem6"));
    } else {
      EXPECT_EQ(Current, Find(C.Item));  // the moved item stays current
    }
    // Undo, redo and undo again must move the stream back to Before, forward to AfterStream and
    // back, leaving the sample intact for the next row.
    const std::string AfterStream = Stream();
    ASSERT_TRUE(D->Undo());
    QApplication::processEvents();
    EXPECT_EQ(Stream(), Before);
    EXPECT_EQ(TreeShape(W), ShapeBefore);
    ASSERT_TRUE(D->Redo());
    QApplication::processEvents();
    EXPECT_EQ(Stream(), AfterStream);
    ASSERT_TRUE(D->Undo());
    QApplication::processEvents();
    EXPECT_EQ(TreeShape(W), ShapeBefore);
  }
  // Keys do what the buttons do.
  ClickItem(W, "MenuItem3");
  // Unlike the table rows, these key presses are not undone, so their results build on each other.
  QTest::keyClick(W->TreeView1, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Shape(M->Items()), "MenuItem1,MenuItem3,MenuItem2(MenuItem4,MenuItem5)");
  QTest::keyClick(W->TreeView1, Qt::Key_Delete);
  EXPECT_EQ(Shape(M->Items()), "MenuItem1,MenuItem2(MenuItem4,MenuItem5)");
}

// Editor windows report through their own dialog seam.
struct TErrorLog : TEditorDialogs {
  // Each error text is kept, so the test can count them.
  QStringList Errors;
  void ShowError(QWidget*, const QString& Text) override { Errors << Text; }
};

TEST_F(MenuEditorGui, PasteRefusesWhatIsNotAMenuItem) {
  TErrorLog Log;
  // Installed before the window opens and removed right after the paste, before Log goes out of
  // scope.
  SetEditorDialogs(&Log);
  lcl::TMenu* M = nullptr;
  TfrmMenuEditor* W = BuildSample(M);
  ASSERT_TRUE(W);
  const std::string Before = Stream();
  // The top object is a TButton that holds a menu item, so the paste is refused as a whole with
  // one error and no button is created.
  QApplication::clipboard()->setText(
      "object Button1: TButton\n  Caption = 'x'\n  object MenuItem9: TMenuItem\n  end\nend\n");
  W->UpdateActions();
  Press(W, W->actPaste);
  SetEditorDialogs(nullptr);
  EXPECT_EQ(Log.Errors.size(), 1);
  EXPECT_EQ(Stream(), Before);
  EXPECT_FALSE(Find("Button1"));
}

TEST_F(MenuEditorGui, FollowsItsMenuAwayAndSwitchesBetweenMenus) {
  // Placed first; its items later continue the numbering after the sample's MenuItem5, starting at
  // MenuItem6.
  lcl::TMenu* Popup = PlaceMenu("TPopupMenu", {120, 40});
  lcl::TMenu* M = nullptr;
  TfrmMenuEditor* W = BuildSample(M);
  ASSERT_TRUE(W && Popup);
  // Another menu: the same window, reloaded.
  EXPECT_EQ(Open(Popup), W);
  EXPECT_EQ(W->windowTitle(), "PopupMenu1.Items");
  // The tree is reloaded for the popup and holds only the root node.
  EXPECT_EQ(W->TreeView1->topLevelItemCount(), 1);
  Press(W, W->actAdd);
  EXPECT_EQ(Shape(Popup->Items()), "MenuItem6");
  // Back on the main menu, the tree is rebuilt from it in the sample shape.
  EXPECT_EQ(Open(M), W);
  EXPECT_EQ(TreeShape(W), "MenuItem1,MenuItem2(MenuItem4,MenuItem5),MenuItem3");

  // The menu deleted on the surface: the window lets go and closes.
  D->SelectOnlyThisComponent(M);
  ASSERT_TRUE(D->DeleteSelection());
  QApplication::processEvents();
  EXPECT_FALSE(W->isVisible());
  // The window has let go of the menu and emptied its tree.
  EXPECT_EQ(W->Menu(), nullptr);
  EXPECT_EQ(W->TreeView1->topLevelItemCount(), 0);
  // Without a menu, AddItem and Paste must push nothing, so the next Undo still reverts the
  // deletion and brings MainMenu1 back.
  W->AddItem("");
  W->Paste();
  ASSERT_TRUE(D->Undo());
  QApplication::processEvents();
  auto* Back = dynamic_cast<lcl::TMenu*>(Find("MainMenu1"));
  ASSERT_TRUE(Back);
  // Undo restores the menu but does not reopen the window.
  EXPECT_FALSE(W->isVisible());

  // The tab closed under an open editor.
  EXPECT_EQ(Open(Back), W);
  EXPECT_EQ(TreeShape(W), "MenuItem1,MenuItem2(MenuItem4,MenuItem5),MenuItem3");
  // Queues a discard answer for the save question that closing the changed tab raises.
  Dialogs.SaveChoices.push_back(TSaveChoice::scDiscard);
  ASSERT_TRUE(Main->CloseCurrentTab());
  QApplication::processEvents();
  EXPECT_FALSE(W->isVisible());
  EXPECT_EQ(W->Menu(), nullptr);
  // With its tab gone the window has no menu: DeleteCurrent must do nothing, and Add is disabled.
  W->DeleteCurrent();
  W->UpdateActions();
  EXPECT_FALSE(W->actAdd->isEnabled());
  // Both pointers belong to the tab that was just closed, so they are cleared and nothing later
  // uses them.
  E = nullptr;
  D = nullptr;
}

}  // namespace

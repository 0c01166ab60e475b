// The designer's main flows driven by mouse and keys on the offscreen main
// window: placing, selecting, moving, sizing, the clipboard, deleting,
// alignment, z-order, undo and redo.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include "designer/core/uDesignMarkers.h"
#include "designer/uDesigner.h"
#include "designer_support.h"
#include "document/uDesignForm.h"
#include "ideintf/componenteditors.h"
#include "inspector/uObjectInspector.h"
#include "lcl/controls.h"
#include "lcl/qt/qtwidgetset.h"
#include "palette/gui/uComponentPalette.h"
#include "testdata.h"
#include "workspace/uFrameDesignerEditor.h"

using lcl::TControl;

namespace {

lcl::TRect Bounds(const TControl* C) {
  return {C->Left(), C->Top(), C->Left() + C->Width(), C->Top() + C->Height()};
}

std::vector<std::string> Names(const std::vector<lcl::TPersistent*>& Items) {
  std::vector<std::string> Out;
  for (lcl::TPersistent* P : Items)
    if (auto* C = dynamic_cast<lcl::TComponent*>(P)) Out.push_back(C->Name());
  return Out;
}

int VisibleDots(TFormIDesigner* D) {
  int N = 0;
  for (int I = 0; I < 8; ++I) N += D->DotManager()->Dot(I)->isVisible();
  return N;
}

}  // namespace

TEST_F(DesignerGui, PlacesByDragAndByClickIntoAPanel) {
  auto* Panel = dynamic_cast<TControl*>(Place("TPanel", {20, 20}, {220, 120}));
  ASSERT_NE(Panel, nullptr);
  EXPECT_EQ(Panel->Name(), "Panel1");
  EXPECT_EQ(Bounds(Panel), (lcl::TRect{20, 20, 220, 120}));
  EXPECT_EQ(ToolSelection().ToolButton(), nullptr) << "the tool returns to the pointer";

  // A click puts the class's own size at the point, in the control under it.
  auto* Button = dynamic_cast<TControl*>(Place("TButton", {40, 50}, {40, 50}));
  ASSERT_NE(Button, nullptr);
  EXPECT_EQ(Button->Parent(), Panel);
  const lcl::TPoint InPanel = Panel->ScreenToClient(E->DesignForm()->ClientToScreen({40, 50}));
  EXPECT_EQ(Button->Left(), InPanel.X);
  EXPECT_EQ(Button->Top(), InPanel.Y);
  EXPECT_EQ(Button->Width(), Button->ClassDefaultWidth());
  EXPECT_EQ(Button->Height(), Button->ClassDefaultHeight());

  // A button takes no children: what lands on it goes onto the form.
  const lcl::TPoint OnButton = E->DesignForm()->ScreenToClient(Button->ClientToScreen({5, 5}));
  auto* Second =
      dynamic_cast<TControl*>(Place("TButton", {OnButton.X, OnButton.Y}, {OnButton.X, OnButton.Y}));
  ASSERT_NE(Second, nullptr);
  EXPECT_EQ(Second->Name(), "Button2");
  EXPECT_EQ(Second->Parent(), E->DesignForm());

  // A non-visual component is a marker where it was clicked.
  lcl::TComponent* Timer = Place("TTimer", {300, 200}, {300, 200});
  ASSERT_NE(Timer, nullptr);
  EXPECT_EQ(Timer->Name(), "Timer1");
  EXPECT_EQ(MarkerPosition(Timer), (lcl::TPoint{300, 200}));
  EXPECT_EQ(D->ComponentAtPos({310, 210}), Timer);
  // Markers drag like controls, and nudge with Ctrl+arrows.
  Drag({310, 210}, {340, 230});
  EXPECT_EQ(MarkerPosition(Timer), (lcl::TPoint{330, 220}));
  Key(Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(MarkerPosition(Timer), (lcl::TPoint{329, 220}));

  // A one-pixel drag sets that extent to one.
  auto* Thin = dynamic_cast<TControl*>(Place("TBevel", {300, 20}, {301, 80}));
  ASSERT_NE(Thin, nullptr);
  EXPECT_EQ(Thin->Width(), 1);
  EXPECT_EQ(Thin->Height(), 60);
  EXPECT_TRUE(E->IsModified());
}

TEST_F(DesignerGui, SelectsWithShiftAndCtrlAndMovesPixelExact) {
  auto* A = dynamic_cast<TControl*>(Place("TButton", {10, 10}, {10, 10}));
  auto* B = dynamic_cast<TControl*>(Place("TButton", {10, 60}, {10, 60}));
  auto* P = dynamic_cast<TControl*>(Place("TPanel", {200, 10}, {400, 150}));
  auto* C = dynamic_cast<TControl*>(Place("TButton", {220, 30}, {220, 30}));
  ASSERT_TRUE(A && B && P && C);
  EXPECT_EQ(VisibleDots(D), 8);

  // A press on the empty form selects it, with only its right and bottom
  // handles; a drag leaves it where it is.
  Drag({500, 300}, {540, 330});
  EXPECT_EQ(D->Selection().front(), E->DesignForm());
  EXPECT_EQ(VisibleDots(D), 3);
  EXPECT_EQ(E->DesignForm()->Left(), 8);
  EXPECT_EQ(E->DesignForm()->Top(), 8);

  // Move one control: the grabbed point stays under the pointer.
  Drag({15, 15}, {32, 24});
  EXPECT_EQ(A->Left(), 10 + 17);
  EXPECT_EQ(A->Top(), 10 + 9);

  // Shift adds and removes; a click on the form with Shift changes nothing.
  Click({15, 65}, Qt::ShiftModifier);
  EXPECT_EQ(Names(D->Selection()), (std::vector<std::string>{"Button1", "Button2"}));
  EXPECT_EQ(VisibleDots(D), 0);
  EXPECT_EQ(D->DotManager()->Marks()->Marks.size(), 8u);
  Click({500, 300}, Qt::ShiftModifier);
  EXPECT_EQ(D->Selection().size(), 2u);
  Click({250, 120}, Qt::ShiftModifier);  // the panel
  Click({250, 120}, Qt::ShiftModifier);
  EXPECT_EQ(Names(D->Selection()), (std::vector<std::string>{"Button1", "Button2"}));

  // Dragging one of several moves them all by the same amount.
  const lcl::TRect Before = Bounds(B);
  Drag({30, 25}, {40, 45});
  EXPECT_EQ(A->Left(), 37);
  EXPECT_EQ(B->Left(), Before.Left + 10);
  EXPECT_EQ(B->Top(), Before.Top + 20);
  EXPECT_EQ(Names(D->Selection()), (std::vector<std::string>{"Button1", "Button2"}))
      << "a press on a member keeps the selection";

  // Ctrl spans a rectangle that adds what it overlaps, never the form; a
  // child moves once, with its selected parent.
  Click({500, 300});
  Drag({190, 5}, {260, 40}, Qt::ControlModifier);
  EXPECT_EQ(Names(D->Selection()), (std::vector<std::string>{"Button3", "Panel1"}));
  const lcl::TRect ChildBefore = Bounds(C), PanelBefore = Bounds(P);
  Drag({390, 140}, {400, 145});
  EXPECT_EQ(Bounds(P).Left, PanelBefore.Left + 10);
  EXPECT_EQ(Bounds(C), ChildBefore) << "the child keeps its place in the panel";
}

TEST_F(DesignerGui, HandlesResizeAndNeverBelowEightPixels) {
  auto* B = dynamic_cast<TControl*>(Place("TButton", {10, 20}, {85, 45}));
  ASSERT_NE(B, nullptr);
  // The handles sit on the corners and edge middles, in surface coordinates.
  const lcl::TRect R = D->DotManager()->ComponentRect(B);
  EXPECT_EQ(D->DotManager()->Dot(0)->geometry(), QRect(R.Left - 4, R.Top - 4, 8, 8));
  EXPECT_EQ(D->DotManager()->Dot(7)->geometry(), QRect(R.Right - 4, R.Bottom - 4, 8, 8));

  // The handle follows its edge while the pointer moves on: positions are
  // the pointer's, read in the handle's place at each step.
  auto DragDot = [&](int Index, QPoint By, int Steps = 4) {
    TDot* Dot = D->DotManager()->Dot(Index);
    const QPoint G0 = Dot->mapToGlobal(Dot->rect().center());
    auto Send = [&](QEvent::Type T, QPoint G, Qt::MouseButton B, Qt::MouseButtons Held) {
      const QPointF L = Dot->mapFromGlobal(QPointF(G));
      QMouseEvent Ev(T, L, L, QPointF(G), B, Held, Qt::NoModifier);
      QApplication::sendEvent(Dot, &Ev);
    };
    Send(QEvent::MouseButtonPress, G0, Qt::LeftButton, Qt::LeftButton);
    for (int I = 1; I <= Steps; ++I)
      Send(QEvent::MouseMove, G0 + By * I / Steps, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, G0 + By, Qt::LeftButton, Qt::NoButton);
  };
  DragDot(7, {20, 10});
  EXPECT_EQ(Bounds(B), (lcl::TRect{10, 20, 105, 55}));
  DragDot(3, {12, 0});
  EXPECT_EQ(Bounds(B), (lcl::TRect{22, 20, 105, 55}));
  // Past the eight-pixel floor the control stops where it last fitted.
  DragDot(3, {200, 0}, 100);
  EXPECT_GE(B->Width(), 8);
  EXPECT_LE(B->Width(), 9);
  EXPECT_EQ(B->Left() + B->Width(), 105);

  // The form resizes from its corner and stays at (8, 8).
  Click({500, 300});
  DragDot(7, {-40, -30});
  EXPECT_EQ(E->DesignForm()->Left(), 8);
  EXPECT_EQ(E->DesignForm()->Top(), 8);
  EXPECT_EQ(E->DesignForm()->Width(), 600 - 40);
  EXPECT_EQ(E->DesignForm()->Height(), 400 - 30);
}

TEST_F(DesignerGui, NudgesWithCtrlAndShiftArrows) {
  auto* B = dynamic_cast<TControl*>(Place("TButton", {10, 20}, {10, 20}));
  ASSERT_NE(B, nullptr);
  Click({15, 25});
  const lcl::TRect R = Bounds(B);
  Key(Qt::Key_Right, Qt::ControlModifier);
  Key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(B->Left(), R.Left + 1);
  EXPECT_EQ(B->Top(), R.Top + 1);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(B->Width(), R.Right - R.Left + 1);
  Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(B->Left(), R.Left + 2) << "Ctrl wins";
  // A run of one kind is one step.
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(B->Left(), R.Left + 1);
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(B->Width(), R.Right - R.Left);
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(Bounds(B), R);
  // With the form selected nothing moves.
  Key(Qt::Key_Escape);
  EXPECT_EQ(D->Selection().front(), E->DesignForm());
  Key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(E->DesignForm()->Left(), 8);
}

TEST_F(DesignerGui, CopyPasteDeleteUndoAndRedoRestoreTheDesignExactly) {
  const std::string Empty = Stream();
  auto* Panel = dynamic_cast<TControl*>(Place("TPanel", {20, 20}, {220, 140}));
  Place("TButton", {30, 30}, {30, 30});
  Place("TButton", {30, 80}, {30, 80});
  ASSERT_NE(Panel, nullptr);
  const std::string Built = Stream();

  // Copy the panel; its buttons come with it.
  Click({200, 130});
  ASSERT_EQ(D->Selection().front(), Panel);
  Key(Qt::Key_C, Qt::ControlModifier);
  const QString Clip = QApplication::clipboard()->text();
  EXPECT_TRUE(Clip.contains(QLatin1String("object Panel1: TPanel")));
  EXPECT_TRUE(Clip.contains(QLatin1String("object Button2: TButton")));

  // Paste with the form selected: beside the original, fresh names.
  Click({500, 300});
  Key(Qt::Key_V, Qt::ControlModifier);
  auto* Panel2 = Control("Panel2");
  ASSERT_NE(Panel2, nullptr);
  EXPECT_EQ(Panel2->Left(), Panel->Left() + 10);
  EXPECT_EQ(Panel2->Top(), Panel->Top() + 10);
  EXPECT_NE(Find("Button3"), nullptr);
  EXPECT_NE(Find("Button4"), nullptr);
  EXPECT_EQ(Control("Button3")->Parent(), Panel2);
  const std::string Pasted = Stream();

  // Delete the pasted panel with its children: one key, one step.
  Key(Qt::Key_Delete);
  EXPECT_EQ(Find("Panel2"), nullptr);
  EXPECT_EQ(Find("Button3"), nullptr);
  EXPECT_EQ(D->Selection().front(), E->DesignForm());
  const std::string Deleted = Stream();

  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(Stream(), Pasted);
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(Stream(), Built);
  while (D->CanUndo()) Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(Stream(), Empty);
  EXPECT_FALSE(E->IsModified()) << "back at the saved state";
  while (D->CanRedo()) Act(*Main, "actEditRedo")->trigger();
  EXPECT_EQ(Stream(), Deleted);
  EXPECT_TRUE(E->IsModified());
}

// Unsaved changes show on the tab and in the title until a save or an undo
// back to it; Undo follows the design's history whatever has the focus,
// while Ctrl+Z in a text field still undoes its typing.
TEST_F(DesignerGui, UnsavedChangesShowAndUndoFollowsTheHistoryWhateverHasTheFocus) {
  QTabWidget* Tabs = DesignTabs(*Main);
  auto TabText = [&] { return Tabs->tabText(Tabs->currentIndex()); };
  const QString Name = E->Title();
  EXPECT_EQ(TabText(), Name);
  EXPECT_FALSE(Main->isWindowModified());
  Place("TButton", {20, 20}, {20, 20});
  EXPECT_EQ(TabText(), Name + "*");
  EXPECT_TRUE(Main->isWindowModified());
  EXPECT_TRUE(Main->windowTitle().startsWith(Name + "[*] - ")) << Main->windowTitle().toStdString();
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Find("Button1"), nullptr);
  EXPECT_EQ(TabText(), Name) << "undone back to the save point";
  EXPECT_FALSE(Main->isWindowModified());
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_NE(Find("Button1"), nullptr);
  EXPECT_EQ(TabText(), Name + "*");

  // A text field has the focus: the commands still offer the design's history.
  Main->ObjectInspector()->FocusFilter();
  auto* Field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(Field, nullptr);
  QTest::keyClicks(Field, "Cap");
  EXPECT_TRUE(Act(*Main, "actEditUndo")->isEnabled());
  EXPECT_FALSE(Act(*Main, "actEditRedo")->isEnabled());
  QTest::keyClick(Field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Field->text(), "") << "Ctrl+Z in the field undoes its typing";
  EXPECT_NE(Find("Button1"), nullptr) << "and leaves the design alone";
  // The menu's Undo (or its tool button) is the design's.
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(Find("Button1"), nullptr);
  EXPECT_TRUE(Act(*Main, "actEditRedo")->isEnabled());
  Act(*Main, "actEditRedo")->trigger();
  EXPECT_EQ(TabText(), Name + "*");

  // Saved: the mark goes, and comes back with the next change.
  Dialogs.FileAnswers = {QString::fromStdString(testdata::TempDir() + "/marked.pvd")};
  Act(*Main, "actFileSave")->trigger();
  EXPECT_EQ(TabText(), Name);
  EXPECT_FALSE(Main->isWindowModified());
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(TabText(), Name + "*") << "undone past the save";
}

TEST_F(DesignerGui, AlignsAndReordersTheSelection) {
  auto* A = dynamic_cast<TControl*>(Place("TButton", {100, 10}, {150, 35}));
  auto* B = dynamic_cast<TControl*>(Place("TButton", {10, 60}, {40, 85}));
  ASSERT_TRUE(A && B);
  Click({110, 20});
  Click({20, 70}, Qt::ShiftModifier);
  ASSERT_EQ(D->Selection().size(), 2u);
  EXPECT_TRUE(Act(*Main, "actAlignRight")->isEnabled());
  Act(*Main, "actAlignRight")->trigger();
  EXPECT_EQ(B->Left(), 120) << "right edge 150 less the width 30";
  Act(*Main, "actAlignAutoContent")->trigger();
  EXPECT_EQ(B->Width(), 50);
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(B->Width(), 30);

  // Bring the first button to the front: the file lists it last.
  Click({500, 300});
  Click({110, 20});
  ASSERT_TRUE(Act(*Main, "actControlToFront")->isEnabled());
  Act(*Main, "actControlToFront")->trigger();
  const std::string T = Text();
  EXPECT_LT(T.find("object Button2"), T.find("object Button1"));
  Act(*Main, "actEditUndo")->trigger();
  const std::string U = Text();
  EXPECT_LT(U.find("object Button1"), U.find("object Button2"));
}

TEST_F(DesignerGui, TheContextMenuOffersTheCommandsForTheSelection) {
  Place("TButton", {10, 10}, {10, 10});
  Click({500, 300}, Qt::NoModifier, Qt::RightButton);
  QMenu* M = D->PopupMenu();
  ASSERT_TRUE(M->isVisible());
  // The main window's own actions: the menu makes none of its own.
  auto Item = [&](const char* Name) -> QAction* {
    for (QAction* A : M->actions())
      if (A->objectName() == QLatin1String(Name)) return A;
    return nullptr;
  };
  ASSERT_NE(Item("miQuickEdit"), nullptr);
  EXPECT_EQ(Item("actDesiCopy"), Act(*Main, "actDesiCopy")) << "the Edit menu's very action";
  // Behind the verbs of the form's component editor, if it has one.
  QAction* First = nullptr;
  for (QAction* A : M->actions())
    if (!First && !A->isSeparator() && !A->objectName().startsWith("contextMenuItem_")) First = A;
  EXPECT_EQ(First, Item("miQuickEdit"));
  EXPECT_FALSE(Item("actDesiCopy")->isEnabled()) << "the form is never copied";
  EXPECT_FALSE(Item("actDesiDelSel")->isEnabled());
  M->hide();

  Click({15, 15}, Qt::NoModifier, Qt::RightButton);
  EXPECT_TRUE(Item("actDesiCopy")->isEnabled());
  EXPECT_TRUE(Item("actDesiDelSel")->isEnabled());
  Item("actDesiCopy")->trigger();
  M->hide();
  // Paste from the menu lands where the menu was opened.
  Click({300, 200}, Qt::NoModifier, Qt::RightButton);
  Item("actDesiPaste")->trigger();
  M->hide();
  auto* Copy = Control("Button2");
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(Copy->Left(), 300);
  EXPECT_EQ(Copy->Top(), 200);
}

namespace {

// A component editor with two verbs, for the context menu and double-click.
class TTwoVerbs : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  static inline std::vector<int> Ran;
  int GetVerbCount() override { return 2; }
  std::string GetVerb(int I) override { return I == 0 ? "First Verb" : "Second Verb"; }
  void ExecuteVerb(int I) override { Ran.push_back(I); }
};

}  // namespace

TEST_F(DesignerGui, EditorVerbsLeadTheContextMenuAndDoubleClickRunsTheFirst) {
  RegisterComponentEditor("TCheckBox", [](lcl::TComponent* C, TComponentEditorDesigner* D) {
    return std::make_unique<TTwoVerbs>(C, D);
  });
  Place("TCheckBox", {10, 10}, {10, 10});
  TTwoVerbs::Ran.clear();
  QWidget* W = FormWidget()->childAt(15, 15);
  ASSERT_NE(W, nullptr);
  QTest::mouseDClick(W, Qt::LeftButton, Qt::NoModifier, W->mapFrom(FormWidget(), QPoint(15, 15)));
  EXPECT_EQ(TTwoVerbs::Ran, (std::vector<int>{0}));

  Click({15, 15}, Qt::NoModifier, Qt::RightButton);
  QMenu* M = D->PopupMenu();
  ASSERT_GE(M->actions().size(), 3);
  EXPECT_EQ(M->actions()[0]->text(), QStringLiteral("First Verb"));
  EXPECT_EQ(M->actions()[1]->text(), QStringLiteral("Second Verb"));
  EXPECT_TRUE(M->actions()[2]->isSeparator());
  M->actions()[1]->trigger();
  M->hide();
  EXPECT_EQ(TTwoVerbs::Ran, (std::vector<int>{0, 1}));
  RegisterComponentEditor("TCheckBox", nullptr);
}

TEST_F(DesignerGui, AFrameDocumentOwnsWhatIsPlacedAndPastedOnIt) {
  E = Main->NewDocument(true);
  D = E->Designer();
  QApplication::processEvents();
  lcl::TComponent* Root = E->DesignRoot();
  ASSERT_NE(Root, E->DesignForm());
  auto* Button = dynamic_cast<TControl*>(Place("TButton", {20, 20}, {20, 20}));
  ASSERT_NE(Button, nullptr);
  EXPECT_EQ(Button->Owner(), Root);
  EXPECT_EQ(Button->Parent(), Root);
  lcl::TComponent* Timer = Place("TTimer", {200, 100}, {200, 100});
  ASSERT_NE(Timer, nullptr);
  EXPECT_EQ(Timer->Owner(), Root);

  // The frame stands for the form: selected by a click on its empty area,
  // never moved, never copied.
  Drag({300, 200}, {320, 230});
  EXPECT_EQ(D->Selection().front(), Root);
  EXPECT_EQ(static_cast<TControl*>(Root)->Left(), 0);
  EXPECT_FALSE(D->CanCopy());

  Click({25, 25});
  Key(Qt::Key_C, Qt::ControlModifier);
  Key(Qt::Key_V, Qt::ControlModifier);
  lcl::TComponent* Copy = Find("Button2");
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(Copy->Owner(), Root);
  const std::string T = Text();
  EXPECT_NE(T.find("object Button2: TButton"), std::string::npos);
  EXPECT_NE(T.find("object Timer1: TTimer"), std::string::npos);
}

TEST_F(DesignerGui, SelectAllTakesEveryComponentAndPlacingFindsAFreeName) {
  Place("TButton", {10, 10}, {10, 10});
  Place("TTimer", {200, 200}, {200, 200});
  Click({500, 300});
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Names(D->Selection()), (std::vector<std::string>{"Button1", "Timer1"}))
      << "every component, never the form";

  // However many names are taken, the first free one is found.
  for (int I = 1; I <= 150; ++I) {
    lcl::TComponent* C = lcl::ClassInfoOf("TLabel").CreateComponent(D->DesignRoot());
    C->SetName("Edit" + std::to_string(I));
  }
  const int Count = D->DesignRoot()->ComponentCount();
  auto* Edit = Place("TEdit", {300, 20}, {300, 20});
  ASSERT_NE(Edit, nullptr);
  EXPECT_EQ(Edit->Name(), "Edit151");
  EXPECT_EQ(D->DesignRoot()->ComponentCount(), Count + 1);
  EXPECT_TRUE(Dialogs.Errors.isEmpty());
  EXPECT_EQ(ToolSelection().ToolButton(), nullptr);
  Dialogs.Errors.clear();
}

TEST_F(DesignerGui, ADragOfManyControlsMovesThemAllAndTheirWidgetsFollow) {
  // More than a drag moves widget by widget: pictures move, widgets follow.
  std::string Text = "object Form1: TForm\n  Left = 0\n  Height = 400\n  Top = 0\n  Width = 600\n";
  for (int I = 0; I < 100; ++I)
    Text += "  object B" + std::to_string(I + 1) +
            ": TButton\n    Left = " + std::to_string(8 + (I % 10) * 56) +
            "\n    Height = 22\n    Top = " + std::to_string(8 + (I / 10) * 30) +
            "\n    Width = 50\n  end\n";
  Text += "end\n";
  const std::string Path = testdata::TempDir() + "/many.lfm";
  testdata::WriteFile(Path, Text);
  ASSERT_TRUE(Main->OpenDesignFile(QString::fromStdString(Path)));
  E = Main->CurrentEditor();
  D = E->Designer();
  QApplication::processEvents();
  Click({590, 390});
  Key(Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(D->Selection().size(), 100u);
  Press({20, 15});
  MoveTo({50, 45});
  EXPECT_FALSE(D->DotManager()->Marks()->DragParts.empty()) << "pictures move";
  EXPECT_EQ(Control("B1")->Left(), 38) << "the model moves live";
  EXPECT_TRUE(lcl::qt::WidgetOf(Control("B1"))->isVisible())
      << "the pressed widget keeps the mouse";
  Release({60, 35});
  EXPECT_TRUE(D->DotManager()->Marks()->DragParts.empty());
  for (const char* Name : {"B1", "B55", "B100"}) {
    TControl* C = Control(Name);
    QWidget* W = lcl::qt::WidgetOf(C);
    ASSERT_NE(W, nullptr);
    EXPECT_TRUE(W->isVisible()) << Name;
    EXPECT_EQ(W->geometry().topLeft(), QPoint(C->Left(), C->Top())) << Name;
  }
  EXPECT_EQ(Control("B1")->Left(), 48);
  EXPECT_EQ(Control("B1")->Top(), 28);
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(Control("B1")->Left(), 8);
  EXPECT_EQ(lcl::qt::WidgetOf(Control("B1"))->geometry().topLeft(), QPoint(8, 8));
}

// What is pasted keeps the bounds it was copied with: right-anchored edits
// on pages neither stretch nor vanish, and sheets keep their client size.
TEST_F(DesignerGui, APastedContainerKeepsItsStoredBounds) {
  const char* Pages =
      "object PageControl1: TPageControl\n"
      "  Left = 10\n  Top = 10\n  Width = 400\n  Height = 300\n"
      "  ActivePage = TabSheet1\n  TabIndex = 0\n"
      "  object TabSheet1: TTabSheet\n    Caption = 'One'\n"
      "    object Edit1: TEdit\n      Left = 8\n      Top = 8\n      Width = 300\n"
      "      Anchors = [akTop, akLeft, akRight]\n    end\n  end\n"
      "  object TabSheet2: TTabSheet\n    Caption = 'Two'\n"
      "    object Edit2: TEdit\n      Left = 8\n      Top = 8\n      Width = 300\n"
      "      Anchors = [akTop, akLeft, akRight]\n    end\n  end\n"
      "end\n";
  auto Widths = [&] { return std::pair(Control("Edit1")->Width(), Control("Edit2")->Width()); };
  QApplication::clipboard()->setText(QString::fromUtf8(Pages));
  Click({590, 390});
  ASSERT_TRUE(D->PasteSelection());
  EXPECT_EQ(Widths(), std::pair(300, 300));
  const std::string First = Text();
  EXPECT_NE(First.find("Width = 300"), std::string::npos) << First;

  // The designer's own copy, pasted into another design.
  D->SelectOnlyThisComponent(Find("PageControl1"));
  ASSERT_TRUE(D->CopySelection());
  const QString Copied = QApplication::clipboard()->text();
  E = Main->NewDocument(false);
  D = E->Designer();
  QApplication::processEvents();
  Click({590, 390});
  ASSERT_TRUE(D->PasteSelection());
  EXPECT_EQ(Widths(), std::pair(300, 300)) << Copied.toStdString();
  D->SelectOnlyThisComponent(Find("PageControl1"));
  ASSERT_TRUE(D->CopySelection());
  // Only the place it was pasted at differs.
  auto Sizes = [](const QString& Text) {
    QStringList Lines;
    for (const QString& L : Text.split(QLatin1Char('\n')))
      if (L.contains(QLatin1String("Width")) || L.contains(QLatin1String("Height")))
        Lines << L.trimmed();
    return Lines.join(QLatin1Char('|')).toStdString();
  };
  EXPECT_EQ(Sizes(QApplication::clipboard()->text()), Sizes(Copied));
}

// The standard component editors' verbs, reached as a user reaches them: a
// double-click on the component or its entry at the top of the context menu.
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "designer/uDesigner.h"
#include "designer_support.h"
#include "editors/uCollectionEditor.h"
#include "editors/uEditorDialogs.h"
#include "editors/uStringsEditor.h"
#include "inspector/uIDEIntf.h"
#include "lcl/comctrls.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/stringlist.h"
#include "lcl/typinfo.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

// Answers the strings dialog with the lines typed and OK, or with Cancel.
struct TTypingDialogs : TEditorDialogs {
  // Lines are separated by '\n', Cancel picks the button to press, and Runs counts how often a
  // dialog was shown.
  QString Typed;
  bool Cancel = false;
  int Runs = 0;
  // Stands in for the modal run: a dialog other than the strings editor is rejected without being
  // shown, and the strings editor is answered by typing and a button click.
  int ExecModal(QDialog* Dialog) override {
    ++Runs;
    auto* S = qobject_cast<TfrmStringsEditor*>(Dialog);
    if (!S) return QDialog::Rejected;
    S->memLines->setFocus();
    // Select-all makes the typed text replace whatever lines the dialog was opened with.
    S->memLines->selectAll();
    const QStringList Lines = Typed.split(QLatin1Char('\n'));
    for (qsizetype I = 0; I < Lines.size(); ++I) {
      // Return goes only between lines, so "alpha\nbeta" becomes two lines with no empty third.
      if (I) QTest::keyClick(S->memLines, Qt::Key_Return);
      QTest::keyClicks(S->memLines, Lines[I]);
    }
    const auto Button = Cancel ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok;
    QTest::mouseClick(static_cast<QWidget*>(S->btnsOKCancel->button(Button)), Qt::LeftButton);
    // The result is the one the clicked button set on the dialog, Accepted for OK and Rejected for
    // Cancel.
    return S->result();
  }
};

class VerbsGui : public DesignerGui {
 protected:
  void SetUp() override {
    IDEIntfStartup();
    DesignerGui::SetUp();
    SetEditorDialogs(&Typing);
  }
  void TearDown() override {
    SetEditorDialogs(nullptr);
    // Any collection editor left open is closed before the base fixture tears down the design.
    CloseCollectionEditors();
    DesignerGui::TearDown();
    IDEIntfShutdown();
  }

  // The verbs the context menu offers at P, in order, up to the separator.
  QStringList Verbs(QPoint P) {
    // Only the leading run of actions named "contextMenuItem_…" is collected, which is the
    // component editor's verbs above the designer's own items.
    Click(P, Qt::NoModifier, Qt::RightButton);
    QMenu* M = D->PopupMenu();
    QStringList Names;
    for (QAction* A : M->actions()) {
      if (!A->objectName().startsWith(QLatin1String("contextMenuItem_"))) break;
      Names << A->text();
    }
    M->hide();
    return Names;
  }
  // Right-clicks at P and chooses the verb Caption; false when absent or off.
  bool RunVerb(QPoint P, const QString& Caption) {
    Click(P, Qt::NoModifier, Qt::RightButton);
    QMenu* M = D->PopupMenu();
    QAction* Found = nullptr;
    for (QAction* A : M->actions())
      if (A->text() == Caption && A->objectName().startsWith(QLatin1String("contextMenuItem_")))
        Found = A;
    const bool Ok = Found && Found->isEnabled();
    if (Ok) Found->trigger();
    M->hide();
    QApplication::processEvents();
    return Ok;
  }
  void DoubleClick(QPoint P) {
    // childAt finds the deepest widget under P in form coordinates, and P is mapped into that
    // widget, so the double-click reaches whatever the user would hit, such as a page once one
    // exists.
    QWidget* W = FormWidget()->childAt(P);
    ASSERT_NE(W, nullptr);
    QTest::mouseDClick(W, Qt::LeftButton, Qt::NoModifier, W->mapFrom(FormWidget(), P));
    QApplication::processEvents();
  }
  // Undoes every step, checking each gives back the stream before it, then
  // redoes them all, checking the stream after each.
  void CheckUndoRedo(const std::vector<std::string>& Streams) {
    for (size_t I = Streams.size() - 1; I > 0; --I) {
      ASSERT_TRUE(Act(*Main, "actEditUndo")->isEnabled()) << I;
      Act(*Main, "actEditUndo")->trigger();
      EXPECT_EQ(Text(), lcl::ObjectBinaryToText(Streams[I - 1])) << "undo to step " << I - 1;
    }
    for (size_t I = 1; I < Streams.size(); ++I) {
      ASSERT_TRUE(Act(*Main, "actEditRedo")->isEnabled()) << I;
      Act(*Main, "actEditRedo")->trigger();
      EXPECT_EQ(Stream(), Streams[I]) << "redo of step " << I;
    }
  }
  std::string ActivePage(lcl::TCustomTabControl* PC) {
    // An empty name stands for no active page.
    return PC->ActivePage() ? PC->ActivePage()->Name() : std::string();
  }

  TTypingDialogs Typing;
};

std::string StyleOf(lcl::TComponent* C) {
  return lcl::GetEnumProp(C, "Style");
}

TEST_F(VerbsGui, PagesAreAddedShownAndDeletedThroughTheVerbsOneUndoStepEach) {
  auto* PC = dynamic_cast<lcl::TPageControl*>(Place("TPageControl", {10, 10}, {310, 210}));
  ASSERT_NE(PC, nullptr);
  const QPoint Inside{150, 120};
  EXPECT_EQ(Verbs(Inside), (QStringList{"New Page", "Next Page", "Previous Page", "Delete Page"}));
  std::vector<std::string> Streams{Stream()};

  // A double-click runs verb 0, New Page; the new page becomes the only selection.
  DoubleClick(Inside);  // verb 0
  ASSERT_EQ(PC->PageCount(), 1);
  EXPECT_EQ(ActivePage(PC), "TabSheet1");
  EXPECT_EQ(D->Selection(), (std::vector<lcl::TPersistent*>{PC->Pages(0)}));
  Streams.push_back(Stream());
  // The page now under the pointer offers the same verbs.
  ASSERT_TRUE(RunVerb(Inside, "New Page"));
  Streams.push_back(Stream());
  ASSERT_TRUE(RunVerb(Inside, "New Page"));
  Streams.push_back(Stream());
  ASSERT_EQ(PC->PageCount(), 3);
  EXPECT_EQ(ActivePage(PC), "TabSheet3");
  // The new page is owned by the design root, not by the page control.
  EXPECT_EQ(PC->Pages(2)->Owner(), E->DesignRoot());
  EXPECT_NE(Text().find("ActivePage = TabSheet3"), std::string::npos) << Text();

  const struct {
    const char* Verb;
    const char* Active;
  } Steps[] = {{"Previous Page", "TabSheet2"},
               {"Next Page", "TabSheet3"},
               {"Next Page", "TabSheet1"},
               {"Previous Page", "TabSheet3"}};
  for (const auto& S : Steps) {
    ASSERT_TRUE(RunVerb(Inside, S.Verb)) << S.Verb;
    EXPECT_EQ(ActivePage(PC), S.Active) << S.Verb;
    Streams.push_back(Stream());
  }
  // Previous from TabSheet3 gives TabSheet2, the page that Delete Page then removes, leaving
  // TabSheet3 active.
  ASSERT_TRUE(RunVerb(Inside, "Previous Page"));  // TabSheet2
  Streams.push_back(Stream());
  ASSERT_TRUE(RunVerb(Inside, "Delete Page"));
  EXPECT_EQ(PC->PageCount(), 2);
  EXPECT_EQ(Find("TabSheet2"), nullptr);
  EXPECT_EQ(ActivePage(PC), "TabSheet3");
  Streams.push_back(Stream());
  CheckUndoRedo(Streams);
}

TEST_F(VerbsGui, PagingVerbsAreOffWhereTheyHaveNothingToDo) {
  Place("TPageControl", {10, 10}, {310, 210});
  Click({150, 120}, Qt::NoModifier, Qt::RightButton);
  QMenu* M = D->PopupMenu();
  ASSERT_GE(M->actions().size(), 4);
  EXPECT_TRUE(M->actions()[0]->isEnabled());
  // With no pages yet, only New Page (entry 0) is enabled; the three paging verbs are off.
  for (int I = 1; I < 4; ++I) EXPECT_FALSE(M->actions()[I]->isEnabled()) << I;
  M->hide();
}

TEST_F(VerbsGui, ToolBarVerbsAddButtonsOfEachStyleAfterTheLast) {
  auto* Bar = dynamic_cast<lcl::TToolBar*>(Place("TToolBar", {10, 10}, {300, 40}));
  ASSERT_NE(Bar, nullptr);
  // The point lies 10 px inside the bar's right edge, halfway down it, so the clicks land on the
  // bar rather than on a button.
  const QPoint OnBar{Bar->Width() - 10, Bar->Top() + Bar->Height() / 2};
  EXPECT_EQ(Verbs(OnBar), (QStringList{"New Button", "New Separator", "New Check Button"}));
  std::vector<std::string> Streams{Stream()};
  // The double-click runs verb 0, New Button.
  DoubleClick(OnBar);
  Streams.push_back(Stream());
  ASSERT_TRUE(RunVerb(OnBar, "New Separator"));
  Streams.push_back(Stream());
  ASSERT_TRUE(RunVerb(OnBar, "New Check Button"));
  Streams.push_back(Stream());

  ASSERT_EQ(Bar->ButtonCount(), 3);
  const char* Names[] = {"ToolButton1", "ToolButton2", "ToolButton3"};
  const char* Styles[] = {"tbsButton", "tbsSeparator", "tbsCheck"};
  // Starting at -1 lets the first button pass at any Left; after that, each button must start at
  // or after the right edge of the one before.
  int32_t Right = -1;
  for (int I = 0; I < 3; ++I) {
    lcl::TControl* B = Control(Names[I]);
    ASSERT_NE(B, nullptr) << Names[I];
    EXPECT_EQ(B->Parent(), Bar);
    EXPECT_EQ(StyleOf(B), Styles[I]);
    EXPECT_GE(B->Left(), Right) << Names[I] << " comes after the one before";
    Right = B->Left() + B->Width();
  }
  // The most recently added button is left as the selection.
  EXPECT_EQ(D->Selection(), (std::vector<lcl::TPersistent*>{Find("ToolButton3")}));
  EXPECT_NE(Text().find("Style = tbsSeparator"), std::string::npos);
  CheckUndoRedo(Streams);
}

TEST_F(VerbsGui, ItemsVerbEditsTheLinesAsOneStepAndCancelLeavesNoStep) {
  // Each class is placed 70 px wide and 90 px to the right of the one before, so the placed
  // components do not overlap.
  const char* Classes[] = {"TListBox", "TComboBox", "TCheckListBox", "TRadioGroup", "TCheckGroup"};
  int X = 10;
  for (const char* ClassName : Classes) {
    SCOPED_TRACE(ClassName);
    lcl::TComponent* C = Place(ClassName, {X, 10}, {X + 70, 90});
    ASSERT_NE(C, nullptr);
    const std::string Name = C->Name();
    const QPoint At{X + 35, 20};
    EXPECT_EQ(Verbs(At), QStringList{"Items..."});
    const std::string Before = Stream();
    Typing.Typed = QStringLiteral("alpha\nbeta");
    Typing.Cancel = true;
    DoubleClick(At);
    EXPECT_EQ(Typing.Runs, 1);
    EXPECT_EQ(Stream(), Before);
    // The dialog was cancelled, so the only step left is the placing; undoing it removes the
    // component, and it is looked up again by name after the redo.
    Act(*Main, "actEditUndo")->trigger();  // the placing, not a step of the dialog
    EXPECT_EQ(Find(Name.c_str()), nullptr);
    Act(*Main, "actEditRedo")->trigger();
    C = Find(Name.c_str());
    ASSERT_NE(C, nullptr);

    Typing.Cancel = false;
    ASSERT_TRUE(RunVerb(At, "Items..."));
    auto* Items = dynamic_cast<lcl::TStrings*>(lcl::GetObjectProp(C, "Items"));
    ASSERT_NE(Items, nullptr);
    // Each line, the last included, ends with a newline in the strings' text.
    EXPECT_EQ(Items->Text(), "alpha\nbeta\n");
    const std::string After = Stream();
    // The same lines again change nothing and record nothing.
    ASSERT_TRUE(RunVerb(At, "Items..."));
    // The second OK with the same lines records nothing, so one undo goes straight back to Before.
    Act(*Main, "actEditUndo")->trigger();
    EXPECT_EQ(Stream(), Before);
    Act(*Main, "actEditRedo")->trigger();
    EXPECT_EQ(Stream(), After);
    // Runs is reset so the next class's count covers only its own dialog.
    Typing.Runs = 0;
    X += 90;
  }
}

TEST_F(VerbsGui, CollectionVerbsOpenTheCollectionEditorOnTheirProperty) {
  const struct {
    const char* ClassName;
    const char* Verb;
    const char* Prop;
  } Cases[] = {{"TStatusBar", "Panels Editor...", "Panels"},
               {"TStringGrid", "Columns Editor...", "Columns"},
               {"TDrawGrid", "Columns Editor...", "Columns"},
               {"TListView", "Columns Editor...", "Columns"},
               {"THeaderControl", "Sections Editor...", "Sections"}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.ClassName);
    auto* C = dynamic_cast<lcl::TControl*>(Place(Case.ClassName, {20, 60}, {220, 160}));
    ASSERT_NE(C, nullptr);
    // The centre of the control is the point used for the context menu and the double-click.
    const QPoint At{C->Left() + C->Width() / 2, C->Top() + C->Height() / 2};
    // A list view's items editor comes second: the double-click opens the columns.
    EXPECT_EQ(Verbs(At).value(0), QString::fromLatin1(Case.Verb));
    DoubleClick(At);
    TfrmCollectionEditor* CE = FindCollectionEditor(C, Case.Prop);
    ASSERT_NE(CE, nullptr);
    const std::string Before = Stream();
    CE->AddItem();
    EXPECT_NE(Stream(), Before);
    Act(*Main, "actEditUndo")->trigger();
    EXPECT_EQ(Stream(), Before);
    // The editors are closed before the placing is undone, so none stays open on the component
    // being removed.
    CloseCollectionEditors();
    Act(*Main, "actEditUndo")->trigger();  // the placing
    QApplication::processEvents();
  }
}

}  // namespace

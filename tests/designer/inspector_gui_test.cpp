// The object inspector in the main window, driven as a user drives it: clicks
// in the tree and the grid, keys typed on rows, the designer's own mouse.
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "app/uConfig.h"
#include "app/uSettings.h"
#include "codegen/uGoNames.h"
#include "designer/core/uDesignUndo.h"
#include "designer/uDesigner.h"
#include "designer_support.h"
#include "document/uDesignForm.h"
#include "editors/uCollectionEditor.h"
#include "editors/uEditorDialogs.h"
#include "editors/uStringsEditor.h"
#include "inspector/uIDEIntf.h"
#include "inspector/uOIComponentTree.h"
#include "inspector/uOIPropertyGrid.h"
#include "inspector/uObjectInspector.h"
#include "lcl/collection.h"
#include "lcl/controls.h"
#include "lcl/graphics.h"
#include "lcl/stringlist.h"
#include "testdata.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

class InspectorGui : public DesignerGui {
 protected:
  void SetUp() override {
    IDEIntfStartup();
    DesignerGui::SetUp();
    OI = Main->ObjectInspector();
    ASSERT_TRUE(OI);
  }
  void TearDown() override {
    DesignerGui::TearDown();
    IDEIntfShutdown();
  }

  TOIPropertyGrid* Grid() const { return OI->PropertyGrid; }
  QTreeWidgetItem* Row(const char* Path, TOIPropertyGrid* G = nullptr) {
    G = G ? G : Grid();
    QTreeWidgetItem* R = G->RowOf(QString::fromLatin1(Path));
    EXPECT_TRUE(R) << Path;
    if (R) G->scrollToItem(R);
    return R;
  }
  QPoint ValueCell(QTreeWidgetItem* R, TOIPropertyGrid* G = nullptr) {
    G = G ? G : Grid();
    return G->visualRect(G->indexFromItem(R, 1)).center();
  }
  // A click on the value, the text typed into the editor that opens, Enter.
  void TypeValue(const char* Path, const QString& Text) {
    QTreeWidgetItem* R = Row(Path);
    ASSERT_TRUE(R);
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, ValueCell(R));
    QWidget* Editor = QApplication::focusWidget();
    ASSERT_TRUE(Editor && Grid()->isAncestorOf(Editor)) << Path;
    if (auto* L = qobject_cast<QLineEdit*>(Editor)) L->selectAll();
    QTest::keyClicks(Editor, Text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The commit, then a refusal's message, each wait for the event loop.
    QApplication::processEvents();
    QApplication::processEvents();
  }
  QString Shown(const char* Path) {
    QTreeWidgetItem* R = Row(Path);
    return R ? R->text(1) : QString();
  }
  void ClickTree(lcl::TPersistent* P, Qt::KeyboardModifiers M = Qt::NoModifier) {
    TComponentTreeView* T = OI->ComponentTree;
    QTreeWidgetItem* Item = T->ItemOf(P);
    ASSERT_TRUE(Item);
    T->scrollToItem(Item);
    QTest::mouseClick(T->viewport(), Qt::LeftButton, M, T->visualItemRect(Item).center());
    QApplication::processEvents();
  }

  TObjectInspectorDlg* OI = nullptr;
};

}  // namespace

// A value longer than a line edit's default limit comes back whole: opening
// the editor and leaving it with Return records nothing.
TEST_F(InspectorGui, AnEditorLeftAloneWritesNothingHoweverLongTheValue) {
  auto* B = static_cast<lcl::TControl*>(Place("TButton", {40, 40}, {40, 40}));
  const std::string Long(40000, 'x');
  E->Designer()->ChangeComponents("Caption", {B}, [&] { B->SetCaption(Long); });
  ClickTree(B);
  const size_t Steps = D->UndoList()->StepCount();
  TypeValue("Caption", QString());
  EXPECT_EQ(B->Caption(), Long);
  EXPECT_EQ(D->UndoList()->StepCount(), Steps) << "nothing changed, nothing recorded";
}

TEST_F(InspectorGui, CaptionTypedShowsOnTheSurfaceAndUndoes) {
  auto* B = static_cast<lcl::TControl*>(Place("TButton", {40, 40}, {40, 40}));
  ASSERT_TRUE(B);
  EXPECT_EQ(Shown("Name"), "Button1");
  TypeValue("Caption", QStringLiteral("Hello"));
  EXPECT_EQ(lcl::GetStrProp(B, "Caption"), "Hello");
  EXPECT_EQ(Shown("Caption"), "Hello");
  EXPECT_TRUE(Grid()->RowOf(QStringLiteral("Caption"))->font(1).bold());
  EXPECT_TRUE(E->IsModified());
  // One step, named after the property; undo brings the old caption back.
  ASSERT_TRUE(D->CanUndo());
  Act(*Main, "actEditUndo")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(lcl::GetStrProp(B, "Caption"), "Button1");
  EXPECT_EQ(Shown("Caption"), "Button1");
}

TEST_F(InspectorGui, RefusedValueSaysWhyAndChangesNothing) {
  auto* B = static_cast<lcl::TControl*>(Place("TButton", {40, 40}, {40, 40}));
  const int Width = B->Width();
  const size_t Steps = D->UndoList()->StepCount();
  TypeValue("Width", QStringLiteral("abc"));
  QApplication::processEvents();
  EXPECT_EQ(B->Width(), Width);
  EXPECT_EQ(D->UndoList()->StepCount(), Steps);
  ASSERT_EQ(Dialogs.Errors.size(), 1);
  EXPECT_TRUE(Dialogs.Errors[0].contains(QLatin1String("Width")))
      << Dialogs.Errors[0].toStdString();
  // A name Go cannot take, and a name the design already has.
  Place("TButton", {40, 100}, {40, 100});
  TypeValue("Name", QStringLiteral("Button1"));
  TypeValue("Name", QStringLiteral("2nd"));
  QApplication::processEvents();
  EXPECT_EQ(Find("Button2")->Name(), "Button2");
  EXPECT_EQ(Dialogs.Errors.size(), 3) << Dialogs.Errors.join('\n').toStdString();
}

TEST_F(InspectorGui, SetElementsColoursAndEnumerations) {
  auto* B = static_cast<lcl::TControl*>(Place("TButton", {40, 40}, {40, 40}));
  const std::string Placed = Stream();
  // Font > Style > fsBold: a check box row.
  Grid()->expandItem(Row("Font"));
  Grid()->expandItem(Row("Font.Style"));
  QTreeWidgetItem* Bold = Row("Font.Style.fsBold");
  ASSERT_TRUE(Bold);
  const QRect Cell = Grid()->visualRect(Grid()->indexFromItem(Bold, 1));
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Cell.topLeft() + QPoint(8, 5));
  QApplication::processEvents();
  EXPECT_EQ(lcl::GetStrProp(B, "Font.Style").size(), 0u);  // a set reads as an ordinal
  EXPECT_EQ(lcl::GetOrdProp(B, "Font.Style"), 1);
  EXPECT_EQ(Shown("Font.Style"), "[fsBold]");
  // A colour by name, and the swatch is drawn.
  TypeValue("Color", QStringLiteral("clRed"));
  EXPECT_EQ(lcl::GetOrdProp(B, "Color"), 0x0000FF);
  EXPECT_FALSE(Row("Color")->icon(1).isNull());
  // An enumeration typed in part completes to its value.
  TypeValue("Align", QStringLiteral("alClient"));
  EXPECT_EQ(lcl::GetEnumProp(B, "Align"), "alClient");
  // Each edit was one step: undoing them all gives back the design as placed.
  for (int I = 0; I < 3; ++I) Act(*Main, "actEditUndo")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Stream(), Placed);
  QApplication::processEvents();
  EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join('\n').toStdString();
}

TEST_F(InspectorGui, TypingOnARowEditsEscapeCancelsTabMovesOn) {
  auto* B = static_cast<lcl::TControl*>(Place("TButton", {40, 40}, {40, 40}));
  // F11: the filter box has the focus; Down moves into the grid.
  Act(*Main, "actViewInspector")->trigger();
  EXPECT_EQ(QApplication::focusWidget(), OI->edtFilter);
  QTest::keyClicks(OI->edtFilter, QStringLiteral("capt"));
  EXPECT_FALSE(Grid()->RowOf(QStringLiteral("Caption"))->isHidden());
  EXPECT_TRUE(Grid()->RowOf(QStringLiteral("Width"))->isHidden());
  QTest::keyClick(OI->edtFilter, Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), Grid());
  EXPECT_EQ(Grid()->currentItem()->text(0), "Caption");
  // The first key opens the editor, which has the focus for the rest.
  QTest::keyClick(Grid(), Qt::Key_O);
  ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("k"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(lcl::GetStrProp(B, "Caption"), "ok");
  // Typing, then Escape: nothing changes.
  QTest::keyClick(Grid(), Qt::Key_N);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ope"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(lcl::GetStrProp(B, "Caption"), "ok");
  // Tab commits and opens the next row.
  OI->edtFilter->clear();
  Grid()->setCurrentItem(Row("Left"));
  Grid()->setFocus();
  QTest::keyClick(Grid(), Qt::Key_1);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(B->Left(), 17);
  EXPECT_EQ(Grid()->currentItem(), Grid()->itemBelow(Row("Left")));
}

TEST_F(InspectorGui, SelectionFollowsBothWays) {
  lcl::TComponent* B1 = Place("TButton", {40, 40}, {40, 40});
  lcl::TComponent* B2 = Place("TButton", {40, 100}, {40, 100});
  const int Rebuilds = OI->ComponentTree->RebuildCount();
  // Designer to inspector.
  Click({45, 45});
  EXPECT_EQ(OI->Selection(), std::vector<lcl::TPersistent*>{B1});
  EXPECT_EQ(Shown("Name"), "Button1");
  // Inspector to designer: one item exactly, the form too.
  ClickTree(B2);
  EXPECT_EQ(D->Selection(), std::vector<lcl::TPersistent*>{B2});
  ClickTree(E->DesignForm());
  EXPECT_EQ(D->Selection(), std::vector<lcl::TPersistent*>{E->DesignForm()});
  // The form with two components: only the components stay, in both.
  ClickTree(B1, Qt::ControlModifier);
  ClickTree(B2, Qt::ControlModifier);
  const std::vector<lcl::TPersistent*> Both{B1, B2};
  EXPECT_EQ(D->Selection(), Both);
  EXPECT_EQ(OI->Selection(), Both);
  EXPECT_EQ(OI->ComponentTree->SelectedPersistents(), Both);
  // Selecting never rebuilt the tree.
  EXPECT_EQ(OI->ComponentTree->RebuildCount(), Rebuilds);
  // Values that differ show empty.
  lcl::SetStrProp(B2, "Caption", "Other");
  OI->RefreshPropertyValues();
  EXPECT_EQ(Shown("Caption"), "");
  // A common property edited once for both, as one step.
  const size_t Steps = D->UndoList()->StepCount();
  TypeValue("Caption", QStringLiteral("Same"));
  EXPECT_EQ(lcl::GetStrProp(B1, "Caption"), "Same");
  EXPECT_EQ(lcl::GetStrProp(B2, "Caption"), "Same");
  EXPECT_EQ(D->UndoList()->StepCount(), Steps + 1);
  EXPECT_EQ(Grid()->RowOf(QStringLiteral("Name")), nullptr);
}

TEST_F(InspectorGui, DeletedComponentLeavesTheInspector) {
  Place("TButton", {40, 40}, {40, 40});
  Key(Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_EQ(Find("Button1"), nullptr);
  EXPECT_EQ(OI->ComponentTree->ItemOf(nullptr), nullptr);
  for (lcl::TPersistent* P : OI->Selection()) EXPECT_TRUE(OI->ComponentTree->Shows(P));
  EXPECT_EQ(OI->ComponentTree->topLevelItem(0)->childCount(), 0);
  // Undo brings it back, and the tree shows it again.
  Act(*Main, "actEditUndo")->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(Find("Button1"));
  EXPECT_TRUE(OI->ComponentTree->ItemOf(Find("Button1")));
}

TEST_F(InspectorGui, LeftColumnGivesTheTreeAThirdPlusTen) {
  for (int H : {760, 900}) {
    Main->resize(1200, H);
    QApplication::processEvents();
    EXPECT_EQ(OI->ComponentPanel->height(),
              Part<QWidget>(*Main, "pnlLeftInspector")->height() / 3 + 10);
  }
}

TEST_F(InspectorGui, HandlersFromTheEventsPageAndADoubleClickBuild) {
  Place("TButton", {40, 40}, {40, 40});
  // The Events page: a double-click on OnClick asks for the handler.
  OI->NoteBook->setCurrentWidget(OI->EventGrid);
  QTreeWidgetItem* OnClick = Row("OnClick", OI->EventGrid);
  ASSERT_TRUE(OnClick);
  QTest::mouseDClick(OI->EventGrid->viewport(), Qt::LeftButton, {},
                     ValueCell(OnClick, OI->EventGrid));
  QApplication::processEvents();
  // Shown as the method the binding calls, as the file will have it.
  EXPECT_EQ(OnClick->text(1), "OnButton1Click");
  // A double-click on a component without verbs: its default event.
  Place("TRadioButton", {40, 100}, {40, 100});
  OI->NoteBook->setCurrentWidget(OI->PropertyGrid);
  QWidget* W = FormWidget()->childAt(45, 105);
  ASSERT_TRUE(W);
  QTest::mouseDClick(W, Qt::LeftButton, {}, W->mapFrom(FormWidget(), QPoint(45, 105)));
  QApplication::processEvents();
  EXPECT_EQ(OI->NoteBook->currentWidget(), OI->EventGrid);
  EXPECT_EQ(Row("OnClick", OI->EventGrid)->text(1), "OnRadioButton1Click");
  // Another click event offers the handlers that fit; a key event does not.
  std::vector<std::string> Fits;
  OI->EventGrid->EditorOf(Row("OnClick", OI->EventGrid))->GetValues(Fits);
  EXPECT_EQ(Fits, (std::vector<std::string>{"OnButton1Click", "OnRadioButton1Click"}));
  Fits.clear();
  OI->EventGrid->EditorOf(Row("OnKeyDown", OI->EventGrid))->GetValues(Fits);
  EXPECT_TRUE(Fits.empty());
  // Saved: both stubs in the implementation file, and the Go builds.
  const std::string Dir = testdata::TempDir();
  Dialogs.FileAnswers = {QString::fromStdString(Dir + "/form1.pvd")};
  ASSERT_TRUE(Main->SaveDocument(E)) << Dialogs.Errors.join('\n').toStdString();
  const std::string Impl = testdata::ReadFile(Dir + "/form1Impl.go");
  const std::string Type = "T" + E->DesignRoot()->Name();
  EXPECT_NE(Impl.find("func (f *" + Type + ") OnButton1Click(sender vcl.IObject) {"),
            std::string::npos)
      << Impl;
  EXPECT_NE(Impl.find("func (f *" + Type + ") OnRadioButton1Click(sender vcl.IObject) {"),
            std::string::npos);
  auto Built = GoBuildSaved(Dir);
  if (!Built) GTEST_SKIP() << "no Go toolchain: the build was not checked";
  EXPECT_EQ(*Built, "");
}

// A double-click on an event that has its handler opens the code in the
// user's editor, at the method: a script stands in for the editor and
// writes down what it was given. Before a save there is no file to open.
TEST_F(InspectorGui, ADoubleClickOnAHandlerOpensItsCodeInTheUsersEditor) {
  const std::string Dir = testdata::TempDir();
  const std::string Script = Dir + "/editor.sh", Got = Dir + "/editor-args.txt";
  testdata::WriteFile(Script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + Got + ".part\"\nmv \"" +
                                  Got + ".part\" \"" + Got + "\"\n");
  ASSERT_EQ(::chmod(Script.c_str(), 0755), 0);
  TfrmSettings Settings;
  Main->SetForms(nullptr, nullptr, &Settings);
  Dialogs.OnExec = [&](QDialog* D) {
    static_cast<TfrmSettings*>(D)->edtEditorCommand->setText(
        QStringLiteral("\"%1\" --goto {file}:{line}:{column}").arg(QString::fromStdString(Script)));
    return int(QDialog::Accepted);
  };
  Act(*Main, "actSetSettings")->trigger();
  Dialogs.OnExec = nullptr;

  Place("TButton", {40, 40}, {40, 40});
  OI->NoteBook->setCurrentWidget(OI->EventGrid);
  auto DoubleClickOnClick = [&] {
    QTreeWidgetItem* OnClick = Row("OnClick", OI->EventGrid);
    ASSERT_TRUE(OnClick);
    QTest::mouseDClick(OI->EventGrid->viewport(), Qt::LeftButton, {},
                       ValueCell(OnClick, OI->EventGrid));
    QApplication::processEvents();
  };
  DoubleClickOnClick();  // makes the handler
  ASSERT_EQ(Row("OnClick", OI->EventGrid)->text(1), "OnButton1Click");
  DoubleClickOnClick();  // the handler is not written yet
  ASSERT_EQ(Dialogs.Errors.size(), 1);
  EXPECT_TRUE(Dialogs.Errors[0].contains("save")) << Dialogs.Errors[0].toStdString();
  Dialogs.Errors.clear();

  Dialogs.FileAnswers = {QString::fromStdString(Dir + "/form1.pvd")};
  ASSERT_TRUE(Main->SaveDocument(E)) << Dialogs.Errors.join('\n').toStdString();
  const std::string Impl = Dir + "/form1Impl.go";
  const std::string Text = testdata::ReadFile(Impl);
  const size_t At = Text.find(") OnButton1Click(");
  ASSERT_NE(At, std::string::npos);
  const int Line = int(std::count(Text.begin(), Text.begin() + At, '\n')) + 1;
  DoubleClickOnClick();
  EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join('\n').toStdString();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return QFileInfo::exists(QString::fromStdString(Got)); }, 5000));
  const std::string Args = testdata::ReadFile(Got);
  const std::string Column = std::to_string(At + 2 - Text.rfind('\n', At));
  EXPECT_EQ(Args, "--goto\n" + Impl + ":" + std::to_string(Line) + ":" + Column + "\n");

  // An editor that is not there says so.
  Dialogs.OnExec = [&](QDialog* D) {
    static_cast<TfrmSettings*>(D)->edtEditorCommand->setText(
        QStringLiteral("no-such-editor-here {file}"));
    return int(QDialog::Accepted);
  };
  Act(*Main, "actSetSettings")->trigger();
  DoubleClickOnClick();
  ASSERT_EQ(Dialogs.Errors.size(), 1);
  EXPECT_TRUE(Dialogs.Errors[0].contains("no-such-editor-here")) << Dialogs.Errors[0].toStdString();
  AppConfig().SetEditorCommand({});
}

// Renaming a component renames its handler in the user's file at the next
// save, code and all; undoing the rename undoes it there too; a new name
// already taken is said, and both methods stay.
TEST_F(InspectorGui, RenamingAComponentRenamesItsHandlerWithTheUsersCode) {
  const std::string Dir = testdata::TempDir();
  auto* Button = Place("TButton", {40, 40}, {40, 40});
  OI->NoteBook->setCurrentWidget(OI->EventGrid);
  QTreeWidgetItem* OnClick = Row("OnClick", OI->EventGrid);
  ASSERT_TRUE(OnClick);
  QTest::mouseDClick(OI->EventGrid->viewport(), Qt::LeftButton, {},
                     ValueCell(OnClick, OI->EventGrid));
  QApplication::processEvents();
  Dialogs.FileAnswers = {QString::fromStdString(Dir + "/form1.pvd")};
  ASSERT_TRUE(Main->SaveDocument(E));
  const std::string Impl = Dir + "/form1Impl.go";
  std::string Text = testdata::ReadFile(Impl);
  const std::string Header = ") OnButton1Click(sender vcl.IObject) {";
  const size_t At = Text.find(Header);
  ASSERT_NE(At, std::string::npos) << Text;
  Text.insert(Text.find('\n', At) + 1, "\tprintln(\"saved by the user\")\r\n");
  testdata::WriteFile(Impl, Text);

  OI->NoteBook->setCurrentWidget(OI->PropertyGrid);
  ClickTree(Button);
  TypeValue("Name", QStringLiteral("BtnSave"));
  ASSERT_TRUE(Main->SaveDocument(E));
  Text = testdata::ReadFile(Impl);
  EXPECT_EQ(Text.find("OnButton1Click"), std::string::npos) << Text;
  const size_t Renamed = Text.find(") OnBtnSaveClick(sender vcl.IObject) {");
  ASSERT_NE(Renamed, std::string::npos) << Text;
  EXPECT_NE(Text.find("println(\"saved by the user\")", Renamed), std::string::npos) << Text;
  EXPECT_TRUE(Dialogs.Infos.isEmpty()) << Dialogs.Infos.join('\n').toStdString();

  // Undone: the file follows at the next save.
  Act(*Main, "actEditUndo")->trigger();
  ASSERT_EQ(Button->Name(), "Button1");
  ASSERT_TRUE(Main->SaveDocument(E));
  Text = testdata::ReadFile(Impl);
  EXPECT_NE(Text.find(") OnButton1Click(sender vcl.IObject) {"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("OnBtnSaveClick"), std::string::npos) << Text;

  // The user already has a method of the new name: told, nothing lost.
  Text +=
      "\r\nfunc (f *T" + E->DesignRoot()->Name() + ") OnBtnOKClick(sender vcl.IObject) {\r\n}\r\n";
  testdata::WriteFile(Impl, Text);
  ClickTree(Button);
  TypeValue("Name", QStringLiteral("BtnOK"));
  ASSERT_TRUE(Main->SaveDocument(E));
  ASSERT_EQ(Dialogs.Infos.size(), 1);
  EXPECT_TRUE(Dialogs.Infos[0].contains("OnButton1Click")) << Dialogs.Infos[0].toStdString();
  Text = testdata::ReadFile(Impl);
  EXPECT_NE(Text.find(") OnButton1Click("), std::string::npos);
  EXPECT_NE(Text.find(") OnBtnOKClick("), std::string::npos);
}

TEST_F(InspectorGui, NamesGoCodeCannotReachAreMarkedWhereTheyAreRead) {
  auto* Button = Place("TButton", {40, 40}, {40, 40});
  ClickTree(Button);
  TypeValue("Name", QStringLiteral("btnOK"));
  QTreeWidgetItem* Item = OI->ComponentTree->ItemOf(Button);
  ASSERT_TRUE(Item);
  EXPECT_EQ(Item->text(0), "btnOK: TButton (private)");
  EXPECT_TRUE(Item->toolTip(0).contains("Go")) << Item->toolTip(0).toStdString();
  QTreeWidgetItem* Name = Row("Name", OI->PropertyGrid);
  ASSERT_TRUE(Name);
  EXPECT_TRUE(Name->font(1).italic());
  EXPECT_TRUE(Name->toolTip(1).contains("Go")) << Name->toolTip(1).toStdString();
  TypeValue("Name", QStringLiteral("BtnOK"));
  Item = OI->ComponentTree->ItemOf(Button);
  EXPECT_EQ(Item->text(0), "BtnOK: TButton");
  EXPECT_FALSE(Row("Name", OI->PropertyGrid)->font(1).italic());
  // After a save, one line names the private ones.
  Place("TEdit", {40, 90}, {40, 90})->SetName("edtName");
  Dialogs.FileAnswers = {QString::fromStdString(testdata::TempDir() + "/private.pvd")};
  ASSERT_TRUE(Main->SaveDocument(E));
  const QString Line = Main->statusBar()->currentMessage();
  EXPECT_TRUE(Line.contains("edtName")) << Line.toStdString();
  EXPECT_FALSE(Line.contains("BtnOK")) << Line.toStdString();
}

namespace {

// Answers the strings editor as a user would: the lines typed, then OK.
struct TTypingDialogs : TEditorDialogs {
  QString Typed;
  int ExecModal(QDialog* Dialog) override {
    auto* S = qobject_cast<TfrmStringsEditor*>(Dialog);
    if (!S) return QDialog::Rejected;
    S->memLines->setFocus();
    S->memLines->selectAll();
    const QStringList Lines = Typed.split(QLatin1Char('\n'));
    for (qsizetype I = 0; I < Lines.size(); ++I) {
      if (I) QTest::keyClick(S->memLines, Qt::Key_Return);
      QTest::keyClicks(S->memLines, Lines[I]);
    }
    QTest::mouseClick(static_cast<QWidget*>(S->btnsOKCancel->button(QDialogButtonBox::Ok)),
                      Qt::LeftButton);
    return S->result();
  }
};

}  // namespace

TEST_F(InspectorGui, ItemsThroughTheStringsDialogAndColumnsInTheCollectionEditor) {
  lcl::TComponent* List = Place("TListBox", {40, 40}, {40, 40});
  ASSERT_TRUE(List);
  TTypingDialogs Typing;
  Typing.Typed = QStringLiteral("one\ntwo\nthree");
  SetEditorDialogs(&Typing);
  QTreeWidgetItem* Items = Row("Items");
  ASSERT_TRUE(Items);
  // As a hand does it: the first click opens the row's editor, so the
  // double-click itself lands in that editor.
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, ValueCell(Items));
  QWidget* InPlace = QApplication::focusWidget();
  ASSERT_TRUE(InPlace && Grid()->isAncestorOf(InPlace));
  QTest::mouseDClick(InPlace, Qt::LeftButton, {}, QPoint(5, 5));
  QApplication::processEvents();
  SetEditorDialogs(nullptr);
  auto* Strings = dynamic_cast<lcl::TStrings*>(lcl::GetObjectProp(List, "Items"));
  ASSERT_TRUE(Strings);
  EXPECT_EQ(Strings->Count(), 3);
  EXPECT_EQ(Strings->Strings(2), "three");
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(Strings->Count(), 0);

  // A grid's Columns: the collection editor adds a column as one step, and
  // the chosen column is what the inspector shows.
  lcl::TComponent* Grid1 = Place("TStringGrid", {200, 40}, {200, 40});
  ASSERT_TRUE(Grid1);
  QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, ValueCell(Row("Columns")));
  QApplication::processEvents();
  TfrmCollectionEditor* CE = FindCollectionEditor(Grid1, "Columns");
  ASSERT_TRUE(CE);
  const size_t Steps = D->UndoList()->StepCount();
  QTest::keyClick(CE->lstItems, Qt::Key_Insert);
  QApplication::processEvents();
  auto* Columns = dynamic_cast<lcl::TCollection*>(lcl::GetObjectProp(Grid1, "Columns"));
  ASSERT_TRUE(Columns);
  EXPECT_EQ(Columns->Count(), 1);
  EXPECT_EQ(D->UndoList()->StepCount(), Steps + 1);
  ASSERT_EQ(OI->Selection().size(), 1u);
  EXPECT_EQ(OI->Selection()[0], Columns->Items(0));
  EXPECT_TRUE(OI->ComponentTree->Shows(Columns->Items(0)));
  // The column's own properties are edited in the grid (the window is
  // closed first: the offscreen platform keeps it active otherwise).
  CE->close();
  QApplication::processEvents();
  Main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
  TypeValue("Width", QStringLiteral("120"));
  EXPECT_EQ(lcl::GetOrdProp(Columns->Items(0), "Width"), 120);
}

TEST_F(InspectorGui, RenamingTheRootRenamesTheDocument) {
  ClickTree(E->DesignForm());
  const std::string Old = E->DesignForm()->Name();
  TypeValue("Name", QStringLiteral("frmMain"));
  EXPECT_EQ(E->DesignForm()->Name(), "frmMain");
  EXPECT_EQ(E->Title(), "frmMain");
  EXPECT_EQ(DesignTabs(*Main)->tabText(DesignTabs(*Main)->currentIndex()), "frmMain*")
      << "renamed and not saved";
  EXPECT_EQ(OI->ComponentTree->topLevelItem(0)->text(0), "frmMain: TForm");
  const TRenameRecord R = E->Document().Rename();
  EXPECT_TRUE(R.NameChanged);
  EXPECT_EQ(R.NewName, "frmMain");
  // A root may not take a Go keyword for a name either.
  TypeValue("Name", QStringLiteral("func"));
  EXPECT_EQ(E->DesignForm()->Name(), "frmMain");
  EXPECT_EQ(Dialogs.Errors.size(), 1);
}

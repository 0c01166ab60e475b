// The main window driven as a user would: start-up files, tabs, naming, drop,
// save, close and the questions on the way.
#include "app/uMain.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>

#include "app/uConfig.h"
#include "app/uSettings.h"
#include "document/uDesignForm.h"
#include "gui_support.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/streams.h"
#include "testdata.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

QString Q(const std::string& S) {
  return QString::fromStdString(S);
}

// The design is written as text, not binary, so these tests also open text designs. Changing the
// caption changes the file's size and content.
std::string DesignText(const std::string& Root, const std::string& Caption = "Hello") {
  return "object " + Root +
         ": TForm\n  Left = 300\n  Height = 240\n  Top = 200\n  Width = 320\n  Caption = '" +
         Caption +
         "'\n  object Button1: TButton\n    Left = 10\n    Height = 25\n    Top = 10\n"
         "    Width = 75\n    Caption = 'OK'\n  end\nend\n";
}

// A design file in a fresh folder.
QString WriteDesign(const std::string& FileName, const std::string& Root) {
  const std::string Path = testdata::TempDir() + "/" + FileName;
  testdata::WriteFile(Path, DesignText(Root));
  return Q(Path);
}

// Tab captions from left to right, so a whole tab row can be compared at once.
QStringList TabNames(const TfrmMain& Main) {
  QStringList Names;
  for (int i = 0; i < DesignTabs(Main)->count(); ++i) Names << DesignTabs(Main)->tabText(i);
  return Names;
}

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override { EnsureGuiApp(); }
  TScriptedDialogs Dialogs;
};

}  // namespace

TEST_F(MainWindow, StartsWithCommandLineFilesThenOneNewDocument) {
  const QString A = WriteDesign("first.pvd", "frmFirst");
  const QString B = WriteDesign("second.LFM", "frmSecond");
  // notes.txt is not a design. It is skipped and reported, and the tabs open in argument order.
  TfrmMain Main({A, QStringLiteral("notes.txt"), B});
  ASSERT_EQ(DesignTabs(Main)->count(), 3);
  // Tabs show root names, not file names. The new Form1 is added after the files and becomes
  // current.
  EXPECT_EQ(TabNames(Main), QStringList({"frmFirst", "frmSecond", "Form1"}));
  EXPECT_EQ(DesignTabs(Main)->currentIndex(), 2);
  EXPECT_EQ(Q(Main.EditorOfPage(DesignTabs(Main)->widget(0))->FileName()), A);
  EXPECT_EQ(Q(Main.EditorOfPage(DesignTabs(Main)->widget(1))->FileName()), B);
  EXPECT_EQ(Main.EditorOfPage(DesignTabs(Main)->widget(0))->DesignForm()->Name(), "frmFirst");
  EXPECT_EQ(Main.CurrentDesignForm(), Main.CurrentEditor()->DesignForm());
  // The stored window position does not move the form off (8, 8).
  EXPECT_EQ(Main.EditorOfPage(DesignTabs(Main)->widget(0))->DesignForm()->Left(), 8);
  // The argument that is no design is reported, not dropped without a word.
  ASSERT_EQ(Dialogs.Errors.size(), 1) << Dialogs.Errors.join('\n').toStdString();
  // Skipped names come after the message text, each on its own line and indented by two spaces.
  EXPECT_TRUE(Dialogs.Errors.front().endsWith(QStringLiteral("\n  notes.txt")));
}

TEST_F(MainWindow, SamePathSwitchesTabAnotherSpellingOpensAgain) {
  const QString A = WriteDesign("same.pvd", "frmSame");
  TfrmMain Main;
  // The start-up tab Form1 is index 0, so the opened file is index 1 and the later new document is
  // index 2.
  ASSERT_TRUE(Main.OpenDesignFile(A));
  Main.NewDocument(false);
  ASSERT_EQ(DesignTabs(Main)->count(), 3);
  // Reopening the same path switches back to its tab and adds no tab.
  EXPECT_TRUE(Main.OpenDesignFile(A));
  EXPECT_EQ(DesignTabs(Main)->count(), 3);
  EXPECT_EQ(DesignTabs(Main)->currentIndex(), 1);
  // The same file spelt with "/./" is not matched with the open tab, so it opens a fourth one.
  const QString Other = QFileInfo(A).path() + QStringLiteral("/./same.pvd");
  EXPECT_TRUE(Main.OpenDesignFile(Other));
  EXPECT_EQ(DesignTabs(Main)->count(), 4);
}

TEST_F(MainWindow, NewDocumentsTakeTheFirstFreeFormName) {
  TfrmMain Main;
  Main.NewDocument(false);
  Main.NewDocument(false);
  EXPECT_EQ(TabNames(Main), QStringList({"Form1", "Form2", "Form3"}));
  DesignTabs(Main)->setCurrentIndex(0);
  ASSERT_TRUE(Main.CloseCurrentTab());
  Main.NewDocument(false);
  // After Form1 is closed, the next new document takes Form1 again, the first free number, and not
  // Form4.
  EXPECT_EQ(TabNames(Main), QStringList({"Form2", "Form3", "Form1"}));
  // Frames are numbered apart from forms: Frame1, although Form1 to Form3 exist.
  EXPECT_EQ(Main.NewDocument(true)->DesignForm()->Name(), "Frame1");
}

TEST_F(MainWindow, DropOpensOnlyTheFirstFileWhenItIsADesign) {
  const QString Upper = WriteDesign("UPPER.PVD", "frmUpper");
  const QString Text = WriteDesign("readme.txt", "frmText");
  const QString Lower = WriteDesign("lower.pvd", "frmLower");
  struct {
    QStringList Files;
    int Tabs;
  } Cases[] = {{{Upper}, 2}, {{Text, Lower}, 1}, {{}, 1}, {{Lower, Text}, 2}};
  for (const auto& C : Cases) {
    TfrmMain Main;
    Main.DropFiles(C.Files);
    EXPECT_EQ(DesignTabs(Main)->count(), C.Tabs) << C.Files.join(' ').toStdString();
  }
}

TEST_F(MainWindow, NotADesignShowsTheReadErrorAndLeavesNoTab) {
  const std::string Path = testdata::TempDir() + "/plain.pvd";
  // Plain words are neither a binary stream nor form text.
  testdata::WriteFile(Path, "just some words\n");
  TfrmMain Main;
  EXPECT_FALSE(Main.OpenDesignFile(Q(Path)));
  // Only the start-up new document is left; the failed open adds no tab.
  EXPECT_EQ(DesignTabs(Main)->count(), 1);
  ASSERT_EQ(Dialogs.Errors.size(), 1);
  EXPECT_TRUE(Dialogs.Errors[0].contains("Stream read error", Qt::CaseInsensitive))
      << Dialogs.Errors[0].toStdString();

  // A file that is not there: said, and nothing else changes.
  EXPECT_FALSE(Main.OpenDesignFile(Q(testdata::TempDir() + "/missing.pvd")));
  EXPECT_EQ(DesignTabs(Main)->count(), 1);
  EXPECT_EQ(Dialogs.Errors.size(), 2);
}

TEST_F(MainWindow, OpenOffersBothFilters) {
  const QString A = WriteDesign("pick.lfm", "frmPick");
  // Answers are used in order: the first Open gets A, and the empty second answer stands for
  // Cancel.
  Dialogs.FileAnswers = {A, QString()};
  TfrmMain Main;
  Act(Main, "actFileOpen")->trigger();
  EXPECT_EQ(DesignTabs(Main)->count(), 2);
  Act(Main, "actFileOpen")->trigger();  // cancelled
  EXPECT_EQ(DesignTabs(Main)->count(), 2);
  ASSERT_FALSE(Dialogs.Filters.isEmpty());
  EXPECT_TRUE(Dialogs.Filters[0].contains("*.pvd"));
  EXPECT_TRUE(Dialogs.Filters[0].contains("*.lfm"));
}

TEST_F(MainWindow, SaveProposesTheRootNameAndCancelWritesNothing) {
  const std::string Dir = testdata::TempDir();
  TfrmMain Main;
  TFrameDesignerEditor* E = Main.CurrentEditor();
  Dialogs.FileAnswers = {QString()};
  Act(Main, "actFileSave")->trigger();
  // The proposed name is the bare root name, with no folder and no extension.
  ASSERT_EQ(Dialogs.ProposedNames, QStringList{"Form1"});
  EXPECT_EQ(E->FileName(), "");
  EXPECT_FALSE(testdata::FileExists(Dir + "/Form1.pvd"));

  // Chosen without an extension: the default one is added; the Go files follow.
  Dialogs.FileAnswers = {Q(Dir + "/Form1")};
  Act(Main, "actFileSave")->trigger();
  EXPECT_EQ(E->FileName(), Dir + "/Form1.pvd");
  EXPECT_TRUE(testdata::FileExists(Dir + "/Form1.pvd"));
  // "TPF0" at the start shows the design was written as a binary stream, not as text.
  EXPECT_EQ(testdata::ReadFile(Dir + "/Form1.pvd").substr(0, 4), "TPF0");
  // Saving also writes a main.go in the same folder.
  EXPECT_TRUE(testdata::FileExists(Dir + "/main.go"));
  EXPECT_FALSE(E->IsModified());

  // Saved again: no dialog while the file is there.
  Act(Main, "actFileSave")->trigger();
  // Still two, from the two earlier saves: a file that is present is saved with no dialog.
  EXPECT_EQ(Dialogs.ProposedNames.size(), 2);

  // Deleted meanwhile: asked again, in the old folder.
  QFile::remove(Q(Dir + "/Form1.pvd"));
  Dialogs.FileAnswers = {Q(Dir + "/Again.pvd")};
  Act(Main, "actFileSave")->trigger();
  ASSERT_EQ(Dialogs.ProposedNames.size(), 3);
  // The dialog proposes the old path without its extension, so the user starts in the old folder.
  EXPECT_EQ(Dialogs.ProposedNames[2], Q(Dir + "/Form1"));
  EXPECT_TRUE(testdata::FileExists(Dir + "/Again.pvd"));

  // A folder that cannot be written: said, and the document stays modified.
  EditRoot(E, [](lcl::TControl* R) { R->SetCaption("Changed"); });
  // The file name is cleared so that the save dialog is asked again.
  E->SetFileName(std::string());
  Dialogs.FileAnswers = {Q(Dir + "/no/such/folder/x.pvd")};
  // The folder does not exist: the save reports one error and returns false.
  EXPECT_FALSE(Main.SaveDocument(E));
  EXPECT_EQ(Dialogs.Errors.size(), 1);
  EXPECT_TRUE(E->IsModified());
}

TEST_F(MainWindow, UnsavedChangesAreAskedAboutBeforeClosing) {
  const std::string Dir = testdata::TempDir();
  TfrmMain Main;
  ASSERT_TRUE(Main.CloseCurrentTab()) << "an untouched new document closes silently";
  EXPECT_TRUE(Dialogs.Questions.isEmpty());

  EditRoot(Main.NewDocument(false), [](lcl::TControl* R) { R->SetCaption("Changed"); });
  ASSERT_TRUE(Main.CurrentEditor()->IsModified());
  Dialogs.SaveChoices = {TSaveChoice::scCancel};
  // Cancel in the save question keeps the tab open.
  EXPECT_FALSE(Main.CloseCurrentTab());
  EXPECT_EQ(DesignTabs(Main)->count(), 1);

  // Save, then the save dialog is cancelled: the tab stays.
  Dialogs.SaveChoices = {TSaveChoice::scSave};
  Dialogs.FileAnswers = {QString()};
  // Choosing Save and then cancelling the file dialog also keeps the tab.
  EXPECT_FALSE(Main.CloseCurrentTab());
  EXPECT_EQ(DesignTabs(Main)->count(), 1);

  Dialogs.SaveChoices = {TSaveChoice::scSave};
  Dialogs.FileAnswers = {Q(Dir + "/kept.pvd")};
  EXPECT_TRUE(Main.CloseCurrentTab());
  EXPECT_TRUE(testdata::FileExists(Dir + "/kept.pvd"));

  EditRoot(Main.NewDocument(false), [](lcl::TControl* R) { R->SetCaption("Lost"); });
  Dialogs.SaveChoices = {TSaveChoice::scDiscard};
  EXPECT_TRUE(Main.CloseCurrentTab());
  // With no document left, Save and Close turn off.
  EXPECT_EQ(DesignTabs(Main)->count(), 0);
  EXPECT_FALSE(Act(Main, "actFileSave")->isEnabled());
  EXPECT_FALSE(Act(Main, "actCloseCurTab")->isEnabled());

  // The window asks too, and Cancel keeps it open.
  EditRoot(Main.NewDocument(false), [](lcl::TControl* R) { R->SetCaption("Again"); });
  Main.show();
  Dialogs.SaveChoices = {TSaveChoice::scCancel};
  // close returns false when the close is refused, here because Cancel was chosen in the save
  // question.
  EXPECT_FALSE(Main.close());
  Dialogs.SaveChoices = {TSaveChoice::scDiscard};
  EXPECT_TRUE(Main.close());
}

TEST_F(MainWindow, AFileChangedOnDiskIsOfferedForReload) {
  const QString A = WriteDesign("watched.pvd", "frmWatched");
  TfrmMain Main({A});
  DesignTabs(Main)->setCurrentIndex(0);
  // The file has not changed since it was opened, so no question is asked.
  Main.CheckDiskChange();
  EXPECT_TRUE(Dialogs.Questions.isEmpty());

  // Another program rewrites it (a later time stamp and another size).
  QThread::msleep(20);
  testdata::WriteFile(A.toStdString(), DesignText("frmWatched", "Rewritten outside"));
  Dialogs.YesNoAnswers = {false};
  Main.CheckDiskChange();
  EXPECT_EQ(Dialogs.Questions.size(), 1);
  // The declined change is remembered, so it is not asked about again.
  Main.CheckDiskChange();  // declined: not asked again for the same change
  EXPECT_EQ(Dialogs.Questions.size(), 1);
  // Saving over it still asks first; No keeps the file as the other program left it.
  Dialogs.YesNoAnswers = {false};
  // Saving over a file changed on disk asks first. No leaves the other program's text in place.
  EXPECT_FALSE(Main.SaveDocument(Main.CurrentEditor()));
  EXPECT_NE(testdata::ReadFile(A.toStdString()).find("Rewritten outside"), std::string::npos);

  QThread::msleep(20);
  testdata::WriteFile(A.toStdString(), DesignText("frmWatched", "Third version"));
  Dialogs.YesNoAnswers = {true};
  Main.CheckDiskChange();
  // Reloading replaces the document in its own tab: the count stays 2 and the tab stays current.
  ASSERT_EQ(DesignTabs(Main)->count(), 2);
  EXPECT_EQ(DesignTabs(Main)->currentIndex(), 0);
  EXPECT_EQ(Main.CurrentEditor()->DesignForm()->Caption(), "Third version");
}

TEST_F(MainWindow, CommandsFollowTheDocuments) {
  TfrmMain Main;
  // A new document has no file yet, but Save is enabled; it will ask for a name.
  EXPECT_TRUE(Act(Main, "actFileSave")->isEnabled());
  EXPECT_TRUE(Act(Main, "actPreview")->isEnabled());
  EXPECT_FALSE(Act(Main, "actOpenInExplorer")->isEnabled()) << "no file yet";
  // Only the design form is selected: nothing to delete or align.
  EXPECT_FALSE(Act(Main, "actDelete2")->isEnabled());
  EXPECT_FALSE(Act(Main, "actAlignLeft")->isEnabled());
  // Save All works whenever a document is open.
  EXPECT_TRUE(Act(Main, "actFileSaveAll")->isEnabled());
  EXPECT_EQ(Act(Main, "actFileClose")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
  EXPECT_EQ(Act(Main, "actNewForm")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
  EXPECT_EQ(Act(Main, "actFileSaveAll")->shortcut(),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  EXPECT_EQ(Act(Main, "actPreview")->shortcut(), QKeySequence(Qt::Key_F9));
  EXPECT_EQ(Act(Main, "actDesiPaste")->statusTip(),
            "Copy components from clipboard to the currently selected container");
  // [*] is Qt's place holder for the modified mark in the window title.
  EXPECT_EQ(Main.windowTitle(), "Form1[*] - Simple Pavex UI Designer");
  EXPECT_EQ(Part<QTabWidget>(Main, "enComponentTabs")->count(), 6);
}

TEST_F(MainWindow, EditCommandsServeAFocusedTextFieldFirst) {
  TfrmMain Main;
  auto* Edit = new QLineEdit(QStringLiteral("value text"), Part<QWidget>(Main, "pnlLeftInspector"));
  Main.show();
  QApplication::setActiveWindow(&Main);
  Edit->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), Edit);
  // The first five characters, "value", are selected.
  Edit->setSelection(0, 5);
  Main.UpdateActions();
  EXPECT_TRUE(Act(Main, "actDesiCopy")->isEnabled());
  EXPECT_TRUE(Act(Main, "actDesiDelSel")->isEnabled());
  // Selected text enables the Edit menu's delete, but not the tool bar's Delete.
  EXPECT_FALSE(Act(Main, "actDelete2")->isEnabled())
      << "the tool bar's Delete is the designer's only";
  Act(Main, "actDesiCopy")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "value");
  Act(Main, "actDesiDelSel")->trigger();
  // Deleting the selection "value" leaves " text".
  EXPECT_EQ(Edit->text(), " text");
  Edit->setReadOnly(true);
  Edit->selectAll();
  Main.UpdateActions();
  // Read-only text may be selected but not cut or deleted.
  EXPECT_FALSE(Act(Main, "actDesiCut")->isEnabled());
  EXPECT_FALSE(Act(Main, "actDesiDelSel")->isEnabled());
}

TEST_F(MainWindow, ColumnWidthsComeBackFromTheSettings) {
  // Splitter sizes are stored as a comma-separated list.
  AppConfig().SetValue(QStringLiteral("Window/Splitter1"), QStringLiteral("300,900"));
  AppConfig().SetValue(QStringLiteral("Window/Splitter3"), QStringLiteral("bad,value"));
  TfrmMain Main;
  Main.show();
  QApplication::processEvents();
  EXPECT_EQ(Part<QSplitter>(Main, "Splitter1")->sizes().value(0), 300);
  // 263 is the first column's width when the stored value cannot be read.
  EXPECT_EQ(Part<QSplitter>(Main, "Splitter3")->sizes().value(0), 263)
      << "an unreadable value keeps the default";
  Part<QSplitter>(Main, "Splitter1")->setSizes({280, 900});
  // setSizes does not emit splitterMoved, so the signal is raised by hand, as a drag would.
  emit Part<QSplitter>(Main, "Splitter1")->splitterMoved(280, 1);  // as the user's drag reports it
  Main.close();
  // On close, the first stored width is the new 280.
  EXPECT_EQ(AppConfig().GetValue(QStringLiteral("Window/Splitter1"), QString()).section(',', 0, 0),
            "280");
  EXPECT_FALSE(AppConfig().GetValue(QStringLiteral("Window/Geometry"), QString()).isEmpty());
  // The settings are shared through AppConfig, so the keys are cleared for later tests.
  for (const char* Key : {"Window/Splitter1", "Window/Splitter3", "Window/Geometry"})
    AppConfig().SetValue(QString::fromLatin1(Key), QString());
}

TEST_F(MainWindow, RightReleaseInTheTabRowPopsTheTabMenu) {
  TfrmMain Main;
  Main.NewDocument(false);
  Main.show();
  QTabBar* Bar = DesignTabs(Main)->tabBar();
  const QPoint InFirst = Bar->tabRect(0).center();
  // A release, not a press, opens the tab menu.
  QMouseEvent Release(QEvent::MouseButtonRelease, InFirst, Bar->mapToGlobal(InFirst),
                      Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Bar, &Release);
  EXPECT_TRUE(Part<QMenu>(Main, "pmFormsTab")->isVisible());
  // Tab 1 was current after NewDocument; the right click makes tab 0, the one under the pointer,
  // current.
  EXPECT_EQ(DesignTabs(Main)->currentIndex(), 0) << "the tab under the pointer";
  Part<QMenu>(Main, "pmFormsTab")->hide();
  // Closing by a tab's own button closes that tab.
  emit DesignTabs(Main)->tabCloseRequested(1);
  EXPECT_EQ(TabNames(Main), QStringList{"Form1"});
}

TEST_F(MainWindow, AnOpenedFormShowsAtTheSurfaceOriginAndSavesItsOwnPlace) {
  TfrmMain Main;
  const QString Path = WriteDesign("placed.lfm", "frmPlaced");
  // A text .lfm form is opened; saving writes a .pvd beside it.
  Main.OpenDesignFile(Path);
  TFrameDesignerEditor* E = Main.CurrentEditor();
  ASSERT_EQ(E->DesignForm()->Name(), "frmPlaced");
  EXPECT_EQ(E->DesignForm()->Left(), 8);
  EXPECT_EQ(E->DesignForm()->Top(), 8);
  EXPECT_FALSE(E->IsModified());

  // An opened text form saves as the design file beside it.
  std::string Saved = Path.toStdString();
  // ".lfm" is swapped for ".pvd", the four-character extension written on save.
  Saved.replace(Saved.size() - 4, 4, ".pvd");
  Act(Main, "actFileSave")->trigger();
  ASSERT_TRUE(testdata::FileExists(Saved));
  // The run-time place stays in the file; the surface keeps the form at (8, 8).
  lcl::TMemoryStream Binary, Text;
  const std::string Bytes = testdata::ReadFile(Saved);
  Binary.WriteBuffer(Bytes);
  Binary.SetPosition(0);
  lcl::ObjectBinaryToText(Binary, Text);
  const std::string Lfm(Text.View());
  // The saved file still holds the run-time place 300, 200, though the surface shows the form at
  // 8, 8.
  EXPECT_NE(Lfm.find("Left = 300"), std::string::npos) << Lfm;
  EXPECT_NE(Lfm.find("Top = 200"), std::string::npos) << Lfm;
  EXPECT_EQ(E->DesignForm()->Left(), 8);
  EXPECT_FALSE(E->IsModified());
}

// The words users read are words, and Settings has one way out that keeps
// and one that discards.
TEST_F(MainWindow, CommandsAndSettingsSayWhatTheyDo) {
  TfrmMain Main;
  const std::pair<QAction*, const char*> Texts[] = {
      {Act(Main, "actControlToFront"), "Bring to Front"},
      {Act(Main, "actControlToBack"), "Send to Back"},
      {Act(Main, "actAssociatedFile"), "Associate Design Files"},
      {Act(Main, "actAlignHContent"), "Match Width of First Selected"},
      {Act(Main, "actAlignVContent"), "Match Height of First Selected"}};
  for (const auto& [A, Text] : Texts) EXPECT_EQ(A->text(), QLatin1String(Text));
  // Every action's text and tool tip is checked for the listed misspellings and for a trailing
  // space.
  for (QAction* A : Main.findChildren<QAction*>())
    for (const QString& S : {A->text(), A->toolTip()})
      EXPECT_FALSE(S.contains(QLatin1String("Wdith")) || S.endsWith(QLatin1Char(' ')) ||
                   S.contains(QLatin1String("Bront")))
          << S.toStdString();
  TfrmSettings Settings;
  auto* Box = Settings.findChild<QDialogButtonBox*>(QStringLiteral("ButtonPanel1"));
  ASSERT_NE(Box, nullptr);
  // Settings offers Ok, Cancel and Help: one way out keeps the changes and one discards them.
  EXPECT_EQ(Box->standardButtons(),
            QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
}

// The everyday file commands: Save As (the design's files under a new name,
// the old ones untouched), Save All, Close on Ctrl+W, and Open Recent kept in
// the configuration file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

#include "app/uConfig.h"
#include "app/uMain.h"
#include "document/uDesignForm.h"
#include "gui_support.h"
#include "lcl/controls.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/reader.h"
#include "testdata.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

QString Q(const std::string& S) {
  return QString::fromStdString(S);
}

const char* const FormText =
    "object frmMain: TDesignForm\n  Left = 300\n  Height = 240\n  Top = 200\n  Width = 320\n"
    "  Caption = 'frmMain'\n  ClientHeight = 240\n  ClientWidth = 320\n  object Button1: TButton\n"
    "    Left = 10\n    Height = 25\n    Top = 10\n    Width = 75\n    Caption = 'OK'\n"
    "    TabOrder = 0\n  end\nend\n";

const char* const ImplText =
    "package main\n\n//::private::\ntype TfrmMainFields struct {\n}\n\n"
    "func (f *TfrmMain) OnButton1Click(sender vcl.IObject) {\n    f.Close()\n}\n";

class MainFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApp();
    Dir = testdata::TempDir();
    FOldConfig = AppConfig().FileName();
    AppConfig().SetFileName(Q(Dir + "/app.xml"));
    AppConfig().SetRecentFiles({});
  }
  void TearDown() override { AppConfig().SetFileName(FOldConfig); }
  // A saved design with a handler in its implementation file.
  std::string SavedDesign(const std::string& Name) {
    testdata::WriteFile(Dir + "/" + Name + ".pvd", lcl::ObjectTextToBinary(FormText));
    testdata::WriteFile(Dir + "/" + Name + "Impl.go", ImplText);
    return Dir + "/" + Name + ".pvd";
  }
  static void Touch(TFrameDesignerEditor* E) {
    auto* B = dynamic_cast<lcl::TControl*>(E->DesignRoot()->FindComponent("Button1"));
    if (B) B->SetLeft(B->Left() + 8);
  }

  TScriptedDialogs Dialogs;
  std::string Dir;

 private:
  QString FOldConfig;
};

}  // namespace

TEST_F(MainFiles, SaveAsWritesANewSetAndLeavesTheOldFilesAlone) {
  const std::string Old = SavedDesign("frmMain");
  const std::string OldDesign = testdata::ReadFile(Old);
  TfrmMain Main;
  ASSERT_TRUE(Main.OpenDesignFile(Q(Old)));
  TFrameDesignerEditor* E = Main.CurrentEditor();
  Touch(E);
  Act(Main, "actFileSave")->trigger();  // the old set is saved once, then left alone
  const std::string OldSaved = testdata::ReadFile(Old);
  const std::string OldDecl = testdata::ReadFile(Dir + "/frmMain.go");
  Touch(E);

  Dialogs.FileAnswers = {Q(Dir + "/dlgOrder")};
  Act(Main, "actFileSaveAs")->trigger();
  ASSERT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join('\n').toStdString();
  EXPECT_EQ(Dialogs.ProposedNames.value(0), Q(Old));
  EXPECT_EQ(E->FileName(), Dir + "/dlgOrder.pvd");
  EXPECT_FALSE(E->IsModified());
  // The root, the tab and the Go type follow the new name; the handler came along.
  EXPECT_EQ(E->DesignRoot()->Name(), "dlgOrder");
  EXPECT_EQ(DesignTabs(Main)->tabText(DesignTabs(Main)->currentIndex()), "dlgOrder");
  const std::string NewImpl = testdata::ReadFile(Dir + "/dlgOrderImpl.go");
  EXPECT_NE(NewImpl.find("func (f *TdlgOrder) OnButton1Click(sender vcl.IObject) {"),
            std::string::npos)
      << NewImpl;
  EXPECT_NE(NewImpl.find("    f.Close()"), std::string::npos);
  EXPECT_EQ(NewImpl.find("TfrmMain"), std::string::npos);
  EXPECT_NE(testdata::ReadFile(Dir + "/dlgOrder.go").find("TdlgOrder"), std::string::npos);
  EXPECT_NE(lcl::ObjectBinaryToText(testdata::ReadFile(Dir + "/dlgOrder.pvd")).find("Left = 26"),
            std::string::npos);
  // The old set is exactly as it was.
  EXPECT_EQ(testdata::ReadFile(Old), OldSaved);
  EXPECT_EQ(testdata::ReadFile(Dir + "/frmMain.go"), OldDecl);
  EXPECT_EQ(testdata::ReadFile(Dir + "/frmMainImpl.go"), ImplText);
  EXPECT_NE(OldSaved, OldDesign);
  EXPECT_EQ(Main.RecentFiles().value(0), Q(Dir + "/dlgOrder.pvd"));

  // Cancelled: nothing moves.
  Dialogs.FileAnswers = {QString()};
  Act(Main, "actFileSaveAs")->trigger();
  EXPECT_EQ(E->FileName(), Dir + "/dlgOrder.pvd");
  // A name the root may not take (a Go keyword) still names the files.
  Dialogs.FileAnswers = {Q(Dir + "/func.pvd")};
  Act(Main, "actFileSaveAs")->trigger();
  EXPECT_EQ(E->DesignRoot()->Name(), "dlgOrder");
  EXPECT_TRUE(testdata::FileExists(Dir + "/func.pvd"));
}

TEST_F(MainFiles, SaveAllSavesEveryChangedDesignAndCloseAsksFirst) {
  const std::string Old = SavedDesign("frmMain");
  TfrmMain Main;
  ASSERT_TRUE(Main.OpenDesignFile(Q(Old)));
  TFrameDesignerEditor* Opened = Main.CurrentEditor();
  Touch(Opened);
  TFrameDesignerEditor* Fresh = Main.NewDocument(false);
  EditRoot(Fresh, [](lcl::TControl* R) { R->SetCaption("changed"); });
  ASSERT_TRUE(Fresh->IsModified());
  Dialogs.FileAnswers = {Q(Dir + "/Form1")};
  Act(Main, "actFileSaveAll")->trigger();
  ASSERT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join('\n').toStdString();
  EXPECT_FALSE(Opened->IsModified());
  EXPECT_FALSE(Fresh->IsModified());
  EXPECT_TRUE(testdata::FileExists(Dir + "/Form1.pvd"));
  EXPECT_TRUE(Dialogs.FileAnswers.empty());

  // Ctrl+W closes the current design, asking first when it has changes.
  Main.show();
  Main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Main));
  const int Tabs = DesignTabs(Main)->count();
  EditRoot(Fresh, [](lcl::TControl* R) { R->SetCaption("again"); });
  DesignTabs(Main)->setCurrentWidget(Fresh->parentWidget());
  Dialogs.SaveChoices = {TSaveChoice::scCancel};
  QTest::keyClick(&Main, Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(DesignTabs(Main)->count(), Tabs);
  Dialogs.SaveChoices = {TSaveChoice::scDiscard};
  QTest::keyClick(&Main, Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(DesignTabs(Main)->count(), Tabs - 1);
  EXPECT_TRUE(Dialogs.SaveChoices.empty());
}

TEST_F(MainFiles, OpenRecentListsNewestFirstAndDropsWhatIsGone) {
  const std::string A = SavedDesign("frmA"), B = SavedDesign("frmB");
  {
    TfrmMain Main;
    ASSERT_TRUE(Main.OpenDesignFile(Q(A)));
    ASSERT_TRUE(Main.OpenDesignFile(Q(B)));
    ASSERT_TRUE(Main.OpenDesignFile(Q(A)));  // shown again: back to the top
    EXPECT_EQ(Main.RecentFiles(), (QStringList{Q(A), Q(B)}));
  }
  // Kept in app.xml for the next start.
  TAppConfig Next;
  Next.SetFileName(Q(Dir + "/app.xml"));
  EXPECT_EQ(Next.RecentFiles(), (QStringList{Q(A), Q(B)}));

  TfrmMain Main;
  const int Tabs = DesignTabs(Main)->count();
  emit Part<QMenu>(Main, "mnuRecent")->aboutToShow();
  QList<QAction*> Entries = Part<QMenu>(Main, "mnuRecent")->actions();
  ASSERT_GE(Entries.size(), 2);
  EXPECT_EQ(Entries[0]->text(), "&1 frmA.pvd");
  EXPECT_EQ(Entries[1]->text(), "&2 frmB.pvd");
  Entries[1]->trigger();
  EXPECT_EQ(DesignTabs(Main)->count(), Tabs + 1);
  EXPECT_EQ(Main.CurrentEditor()->FileName(), B);
  EXPECT_EQ(Main.RecentFiles().value(0), Q(B));

  // A file that went away leaves the list with a message.
  std::remove(A.c_str());
  emit Part<QMenu>(Main, "mnuRecent")->aboutToShow();
  Part<QMenu>(Main, "mnuRecent")->actions()[1]->trigger();
  ASSERT_EQ(Dialogs.Errors.size(), 1);
  EXPECT_TRUE(Dialogs.Errors[0].contains("frmA.pvd")) << Dialogs.Errors[0].toStdString();
  EXPECT_EQ(Main.RecentFiles(), QStringList{Q(B)});
  // Clear history empties it, and at most ten are kept.
  Main.UpdateActions();
  ASSERT_TRUE(Act(Main, "actClearHistory")->isEnabled());
  Act(Main, "actClearHistory")->trigger();
  EXPECT_TRUE(Main.RecentFiles().isEmpty());
  QStringList Many;
  for (int I = 0; I < 12; ++I) Many << Q(Dir + "/f" + std::to_string(I) + ".pvd");
  AppConfig().SetRecentFiles(Many);
  EXPECT_EQ(AppConfig().RecentFiles(), Many.mid(0, 10));
}

// A design read only in part is not saved over its file without asking:
// what was left out would be lost.
TEST_F(MainFiles, ADesignReadInPartIsNotSavedOverItsFileWithoutAsking) {
  const std::string Path = Dir + "/huge.pvd";
  const std::string Bytes = lcl::ObjectTextToBinary(
      "object frmHuge: TForm\n  Caption = '" + std::string(lcl::TReader::DesignTextLimit + 1, 'x') +
      "'\n  Tag = 3\nend\n");
  testdata::WriteFile(Path, Bytes);
  TfrmMain Main;
  ASSERT_TRUE(Main.OpenDesignFile(Q(Path)));
  ASSERT_EQ(Dialogs.Errors.size(), 1);
  TFrameDesignerEditor* E = Main.CurrentEditor();
  Dialogs.YesNoAnswers = {false};
  EXPECT_FALSE(Main.SaveDocument(E));
  EXPECT_EQ(testdata::ReadFile(Path), Bytes) << "left as it was";
  ASSERT_EQ(Dialogs.Questions.size(), 1);
  EXPECT_TRUE(Dialogs.Questions[0].contains("in part")) << Dialogs.Questions[0].toStdString();
  Dialogs.YesNoAnswers = {true};
  EXPECT_TRUE(Main.SaveDocument(E));
  EXPECT_NE(testdata::ReadFile(Path), Bytes);
  // Saved by choice: the file now holds the design; no more asking.
  Dialogs.Questions.clear();
  EXPECT_TRUE(Main.SaveDocument(E));
  EXPECT_TRUE(Dialogs.Questions.isEmpty());
}

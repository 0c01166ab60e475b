// The association and repair commands as the main window runs them.
#include "app/uMaintenance.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "app/uMain.h"
#include "gui_support.h"
#include "lcl/streaming/objecttext.h"
#include "os/uOSServices.h"
#include "testdata.h"

namespace {

// Stands in for the system: says whether the process is elevated and
// records what the commands asked of it.
class TFakeOS : public TOSServices {
 public:
  // The fake installs itself as the services for as long as it lives and clears the registration
  // in its destructor, so nothing run after a test ends can reach a destroyed fixture member.
  TFakeOS() { SetOSServices(this); }
  ~TFakeOS() override { SetOSServices(nullptr); }
  // Decides which branch actAssociatedFile takes: when false the command asks for a second,
  // elevated instance, and when true it toggles the association in this process.
  bool Elevated = false;
  // Every ToggleFileAssociation call returns this as it stands, so a test sets it before
  // triggering the command.
  TAssociationOutcome Outcome;
  std::vector<TAssociationRequest> Toggles;
  std::vector<std::vector<std::string>> Elevations;

  bool IsChineseLocale() const override { return false; }
  void OpenInExplorer(const std::string&) override {}
  void DebugOutput(const std::string&) override {}
  bool StartDetached(const std::vector<std::string>&) override { return true; }
  // Keeps each request so the test can check the executable path, the display name and the menu
  // caption the command built.
  TAssociationOutcome ToggleFileAssociation(const TAssociationRequest& R) override {
    Toggles.push_back(R);
    return Outcome;
  }
  bool IsElevated() const override { return Elevated; }
  // The arguments are kept as one triple, and returning false plays a refused elevation prompt,
  // after which the command must show no message at all.
  bool RunElevated(const std::string& File, const std::string& Params,
                   const std::string& Folder) override {
    Elevations.push_back({File, Params, Folder});
    return false;  // the user said no
  }
};

// Dialogs and OS are fixture members, so they exist before the TfrmMain built in each test body
// and are destroyed only after it.
class Maintenance : public ::testing::Test {
 protected:
  void SetUp() override { EnsureGuiApp(); }
  TScriptedDialogs Dialogs;
  TFakeOS OS;
};

}  // namespace

TEST_F(Maintenance, AssociationTogglesHereOrInAnElevatedInstance) {
  TfrmMain Main;
  // Not elevated: a second instance is asked for; a refusal shows nothing.
  Act(Main, "actAssociatedFile")->trigger();
  ASSERT_EQ(OS.Elevations.size(), 1u);
  // The elevated instance is this program run again with the association switch and an empty
  // folder; the startup test checks that this switch is recognised.
  EXPECT_EQ(OS.Elevations[0],
            (std::vector<std::string>{AssociationRequest().ExePath, "-associatedFile", ""}));
  EXPECT_TRUE(OS.Toggles.empty());
  EXPECT_TRUE(Dialogs.Infos.isEmpty() && Dialogs.Errors.isEmpty());

  // Elevated (or per user): toggled here, and the outcome is told.
  OS.Elevated = true;
  // With Associated set and a previous handler named, the info message must say the files now open
  // here and must quote the replaced handler.
  OS.Outcome.Associated = true;
  OS.Outcome.Replaced = "Other.Document";
  Act(Main, "actAssociatedFile")->trigger();
  ASSERT_EQ(OS.Toggles.size(), 1u);
  EXPECT_EQ(OS.Toggles[0].ExePath, QApplication::applicationFilePath().toStdString());
  EXPECT_EQ(OS.Toggles[0].DisplayName, "Pavex design draft");
  EXPECT_EQ(OS.Toggles[0].OpenCaption, "&Open");
  ASSERT_EQ(Dialogs.Infos.size(), 1);
  EXPECT_TRUE(Dialogs.Infos[0].contains("now open with this program"));
  EXPECT_TRUE(Dialogs.Infos[0].contains("\"Other.Document\""));

  // The outcome is reset first so that Associated and Replaced from the previous step do not carry
  // into the failure case.
  OS.Outcome = {};
  OS.Outcome.Ok = false;
  OS.Outcome.Error = "xdg-mime was not found";
  Act(Main, "actAssociatedFile")->trigger();
  ASSERT_EQ(Dialogs.Errors.size(), 1);
  EXPECT_TRUE(Dialogs.Errors[0].contains("xdg-mime was not found"));
}

TEST_F(Maintenance, RepairRunsFromTheToolsMenuAndReports) {
  TfrmMain Main;
  QMenu* Tools = Main.menuBar()->findChild<QMenu*>(QStringLiteral("mnuTools"));
  ASSERT_TRUE(Tools);
  EXPECT_TRUE(Tools->actions().contains(Act(Main, "actToolsFixPvd")));
  EXPECT_TRUE(Act(Main, "actToolsFixPvd")->isVisible() && Act(Main, "actToolsFixPvd")->isEnabled());

  const std::string Text = "object Form1: TForm1\n  Caption = 'x'\nend\n";
  const std::string Dir = testdata::TempDir();
  testdata::WriteFile(Dir + "/a.lfm", Text);
  testdata::WriteFile(Dir + "/b.pvd", lcl::ObjectTextToBinary(Text));
  testdata::WriteFile(Dir + "/c.pvd", "not a design");
  // The answers are used one per trigger, in order: an empty string cancels the dialog, then come
  // a text-form file, a binary file and a file that is not a design.
  Dialogs.FileAnswers = {QString(), QString::fromStdString(Dir + "/a.lfm"),
                         QString::fromStdString(Dir + "/b.pvd"),
                         QString::fromStdString(Dir + "/c.pvd")};
  Act(Main, "actToolsFixPvd")->trigger();  // cancelled: nothing happens
  EXPECT_TRUE(Dialogs.Infos.isEmpty() && Dialogs.Errors.isEmpty());

  // The text-form file is rewritten in place as its binary stream, and the report names the text
  // form it found.
  Act(Main, "actToolsFixPvd")->trigger();
  ASSERT_EQ(Dialogs.Infos.size(), 1);
  EXPECT_TRUE(Dialogs.Infos[0].startsWith("Pvd file repair is complete, please reopen."));
  EXPECT_TRUE(Dialogs.Infos[0].contains("text form"));
  EXPECT_EQ(testdata::ReadFile(Dir + "/a.lfm"), lcl::ObjectTextToBinary(Text));

  Act(Main, "actToolsFixPvd")->trigger();
  ASSERT_EQ(Dialogs.Infos.size(), 2);
  EXPECT_TRUE(Dialogs.Infos[1].contains("needs no repair"));

  // An unreadable file gives an error that names the stream read error, and its contents stay byte
  // for byte as before.
  Act(Main, "actToolsFixPvd")->trigger();
  ASSERT_EQ(Dialogs.Errors.size(), 1);
  EXPECT_TRUE(Dialogs.Errors[0].contains("left unchanged"));
  EXPECT_TRUE(Dialogs.Errors[0].contains("Stream read error"));
  EXPECT_EQ(testdata::ReadFile(Dir + "/c.pvd"), "not a design");
}

// Start-up pieces: the association switch, the translation, the settings.
#include "app/uStartup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTranslator>
#include <QXmlStreamReader>
#include <cstdlib>
#include <filesystem>

#include "app/uAbout.h"
#include "app/uConfig.h"
#include "app/uHelp.h"
#include "app/uLinkLabel.h"
#include "app/uMain.h"
#include "app/uSettings.h"
#include "gui_support.h"
#include "testdata.h"

// Each case pairs an argument list with whether the switch must be found.
TEST(Startup, AssociationSwitchIsExactAndCaseSensitive) {
  struct {
    QStringList Args;
    bool Switch;
  } Cases[] = {{{"-associatedFile"}, true},
               {{"/associatedFile"}, true},
               {{"a.pvd", "-associatedFile"}, true},
               {{"-AssociatedFile"}, false},
               {{"--associatedFile"}, false},
               {{"associatedFile"}, false},
               {{}, false}};
  // Adding the joined arguments to the failure output shows which case failed.
  for (const auto& C : Cases)
    EXPECT_EQ(HasAssociatedFileSwitch(C.Args), C.Switch) << C.Args.join(' ').toStdString();

  // TakeStartupOptions removes the options it recognises from Args, including the value that
  // follows --screenshot, and leaves the file arguments in their order.
  QStringList Args{"a.pvd", "--quit-after-show", "--screenshot", "x.png", "b.lfm"};
  TStartupOptions O = TakeStartupOptions(Args);
  EXPECT_TRUE(O.QuitAfterShow);
  EXPECT_EQ(O.ScreenshotFile, "x.png");
  EXPECT_EQ(Args, QStringList({"a.pvd", "b.lfm"}));
}

TEST(Startup, ChineseTranslationIsCompleteAndLoads) {
  EnsureGuiApp();
  // Every message of the catalogue carries a finished translation.
  QFile Ts(QStringLiteral(PAVEX_TS_FILE));
  ASSERT_TRUE(Ts.open(QIODevice::ReadOnly));
  QXmlStreamReader Xml(&Ts);
  int Messages = 0;
  while (!Xml.atEnd()) {
    if (Xml.readNext() != QXmlStreamReader::StartElement) continue;
    // Messages is counted at each message element, so a failure reports the number of the message
    // it occurred in.
    if (Xml.name() == QLatin1String("message")) ++Messages;
    if (Xml.name() == QLatin1String("translation")) {
      const QString Type = Xml.attributes().value(QLatin1String("type")).toString();
      const QString Text = Xml.readElementText(QXmlStreamReader::IncludeChildElements);
      EXPECT_TRUE(Type.isEmpty() && !Text.isEmpty()) << "unfinished translation #" << Messages;
    }
  }
  // This lower bound keeps an empty or wrong catalogue from passing because the loop found nothing
  // to check.
  EXPECT_GT(Messages, 100);

  ASSERT_TRUE(InstallChineseTranslation(*qApp));
  EXPECT_EQ(QApplication::translate("TfrmSettings", "Settings"), QString::fromUtf8("设置"));
  TfrmHelp Help;
  EXPECT_NE(Help.windowTitle(), "Help");
  // The installed translators are removed so that later tests in this process see the English
  // texts.
  for (QTranslator* T : qApp->findChildren<QTranslator*>()) QApplication::removeTranslator(T);
}

TEST(Startup, SettingsAreStoredOnlyOnOk) {
  EnsureGuiApp();
  TScriptedDialogs Dialogs;
  // GoEmbed is switched off first, so that the accepted case shows a real change in the setting.
  AppConfig().SetGoEmbed(false);
  TfrmMain Main;
  TfrmAbout About;
  TfrmHelp Help;
  TfrmSettings Settings;
  Main.SetForms(&About, &Help, &Settings);
  // Taller than the original by the rows for layout metrics, Go style and editor.
  EXPECT_EQ(Settings.size(), QSize(520, 320));
  EXPECT_EQ(Settings.chkUseGoEmbed->text(), "Use \"go:embed\" go 1.16+");

  int Shown = 0;
  // Answer prepares the next modal exec: the dialog must open on its first page, the fields are
  // edited as a user would, and the dialog is accepted only when Result asks for it. Result and
  // Module are captured by value because the hook runs after Answer has returned.
  auto Answer = [&](int Result, const QString& Module) {
    Dialogs.OnExec = [&, Result, Module](QDialog* D) {
      ++Shown;
      EXPECT_EQ(Settings.PageControl1->currentIndex(), 0);
      Settings.chkUseGoEmbed->setChecked(true);
      Settings.edtModuleRoot->setText(Module);
      if (Result == QDialog::Accepted) D->accept();
      return Result;
    };
  };
  // Close (a rejection) keeps the old value.
  Answer(QDialog::Rejected, "example.com/x");
  // After a rejection both settings keep their earlier values: GoEmbed stays off and the module
  // root stays the default.
  Act(Main, "actSetSettings")->trigger();
  EXPECT_FALSE(AppConfig().GoEmbed());
  EXPECT_EQ(AppConfig().ModuleRoot(), "github.com/pavex-go/pavex");

  Answer(QDialog::Accepted, "example.com/my/pavex");
  Act(Main, "actSetSettings")->trigger();
  EXPECT_TRUE(AppConfig().GoEmbed());
  EXPECT_EQ(AppConfig().ModuleRoot(), "example.com/my/pavex");
  EXPECT_EQ(Shown, 2);

  // A path that would break the import lines is refused and the dialog stays.
  Settings.setResult(QDialog::Rejected);
  Settings.edtModuleRoot->setText("bad path\"");
  Settings.accept();
  EXPECT_EQ(Settings.result(), QDialog::Rejected);
  EXPECT_EQ(Dialogs.Errors.size(), 1);
  // AppConfig is shared by the whole process, so both settings are put back for the tests that
  // follow.
  AppConfig().SetGoEmbed(false);
  AppConfig().SetModuleRoot(QString());
}

TEST(Startup, AboutAndHelpShowTheirTexts) {
  EnsureGuiApp();
  TfrmAbout About;
  EXPECT_EQ(About.windowTitle(), "About");
  EXPECT_EQ(About.size(), QSize(444, 212));
  EXPECT_EQ(About.libAppVersion->text(), "Version: 1.2.0");
  EXPECT_TRUE(About.lblLzInfo->text().contains("2.2.2.0"));
  EXPECT_TRUE(About.Label1->text().contains(QString::number(QDate::currentDate().year())));
  EXPECT_EQ(About.Label5->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(About.Label5->palette().color(QPalette::WindowText), TLinkLabel::NormalColor());
  // Entering the label turns its text red and leaving it restores the normal link colour; the
  // events are sent directly, so no real pointer is needed.
  QEnterEvent Enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(About.Label5, &Enter);
  EXPECT_EQ(About.Label5->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  QEvent Leave(QEvent::Leave);
  QApplication::sendEvent(About.Label5, &Leave);
  EXPECT_EQ(About.Label5->palette().color(QPalette::WindowText), TLinkLabel::NormalColor());

  TfrmHelp Help;
  EXPECT_EQ(Help.windowTitle(), "Help");
  EXPECT_EQ(Help.size(), QSize(687, 466));
  EXPECT_TRUE(
      Help.HelpText().startsWith("\nMulti-select operation: \n   1, Shift + left mouse button"));
}

TEST(Startup, TheProgramLeavesNoSettingsFileWhenNothingChanged) {
  // A copy of the program in a folder of its own, so "app.xml beside the
  // executable" is a file this test owns.
  const std::string Dir = testdata::TempDir();
  const std::string Exe = Dir + "/pavex-designer";
  testdata::WriteFile(Exe, testdata::ReadFile(PAVEX_DESIGNER_EXE));
  ASSERT_EQ(chmod(Exe.c_str(), 0755), 0);
  // Settings beside the copy, as a program run by hand keeps them.
  const std::vector<std::string> Env{"QT_QPA_PLATFORM=offscreen", "PAVEX_CONFIG_DIR="};

  auto R = testdata::RunProcess({Exe, "--quit-after-show"}, Dir, Env);
  EXPECT_EQ(R.Status, 0) << R.Output;
  EXPECT_FALSE(testdata::FileExists(Dir + "/app.xml"));

  // The association switch toggles and ends, no window and no settings. Its
  // home is a temporary one and xdg-mime a script that keeps the default.
  const std::string Home = Dir + "/home", Bin = Dir + "/bin";
  std::filesystem::create_directories(Bin);
  testdata::WriteFile(Bin + "/xdg-mime",
                      "#!/bin/sh\n"
                      "f=\"$XDG_CONFIG_HOME/default\"\n"
                      "case \"$1\" in\n"
                      "  query) [ -f \"$f\" ] && cat \"$f\"; exit 0 ;;\n"
                      "  default) mkdir -p \"$XDG_CONFIG_HOME\" && echo \"$2\" > \"$f\" ;;\n"
                      "esac\n");
  ASSERT_EQ(chmod((Bin + "/xdg-mime").c_str(), 0755), 0);
  // If PATH is unset, the fallback still lets the fake script's own /bin/sh commands be found.
  const char* Path = std::getenv("PATH");
  const std::vector<std::string> AssocEnv{"QT_QPA_PLATFORM=offscreen",
                                          "PAVEX_CONFIG_DIR=",
                                          "HOME=" + Home,
                                          "XDG_DATA_HOME=" + Home + "/data",
                                          "XDG_CONFIG_HOME=" + Home + "/config",
                                          "PATH=" + Bin + ":" + (Path ? Path : "/usr/bin:/bin")};
  const std::string Entry = Home + "/data/applications/pavex-designer.desktop";
  // The first run has no association to remove, so it creates one: it writes a desktop entry whose
  // Exec line names the copy with a %f file argument.
  R = testdata::RunProcess({Exe, "-associatedFile"}, Dir, AssocEnv);
  EXPECT_EQ(R.Status, 0) << R.Output;
  EXPECT_NE(R.Output.find("now open with this program"), std::string::npos) << R.Output;
  EXPECT_NE(testdata::ReadFile(Entry).find("Exec=" + Exe + " %f"), std::string::npos);
  // The slash form of the switch toggles back: the entry is removed and the output says the files
  // no longer open with this program.
  R = testdata::RunProcess({Exe, "/associatedFile"}, Dir, AssocEnv);
  EXPECT_EQ(R.Status, 0) << R.Output;
  EXPECT_NE(R.Output.find("no longer open"), std::string::npos) << R.Output;
  EXPECT_FALSE(testdata::FileExists(Entry));
  EXPECT_FALSE(testdata::FileExists(Dir + "/app.xml"));
}

#include "uStartup.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>
#include <cfenv>
#include <memory>

#include "codegen/uGoNames.h"
#include "ideintf/propedits.h"
#include "inspector/uIDEIntf.h"
#include "lcl/qt/qtwidgetset.h"
#include "os/uOSServices.h"
#include "uAbout.h"
#include "uConfig.h"
#include "uHelp.h"
#include "uMain.h"
#include "uMaintenance.h"
#include "uRecovery.h"
#include "uSettings.h"
#include "uToolForms.h"
#include "uUserDialogs.h"

bool HasAssociatedFileSwitch(const QStringList& Args) {
  for (const QString& A : Args)
    if (A == QLatin1String("-associatedFile") || A == QLatin1String("/associatedFile")) return true;
  return false;
}

bool InstallChineseTranslation(QApplication& App) {
  auto* Translator = new QTranslator(&App);
  if (!Translator->load(QStringLiteral(":/i18n/pavex_zh_CN.qm"))) {
    delete Translator;
    return false;
  }
  QApplication::installTranslator(Translator);
  return true;
}

TStartupOptions TakeStartupOptions(QStringList& Args) {
  TStartupOptions Options;
  Options.QuitAfterShow = Args.removeAll(QStringLiteral("--quit-after-show")) > 0;
  const int Shot = Args.indexOf(QStringLiteral("--screenshot"));
  if (Shot >= 0 && Shot + 1 < Args.size()) {
    Options.ScreenshotFile = Args.at(Shot + 1);
    Args.remove(Shot, 2);
  }
  return Options;
}

int RunDesigner(QApplication& App, const QStringList& Args, const TStartupOptions& Options) {
  AppConfig().SetFileName(AppConfigFileName());
  OSServices().DebugOutput("uConfig.Init");
  SetBindingModuleRoot(AppConfig().ModuleRoot().toStdString());
  lcl::SetMetricsProfile(AppConfig().MetricsProfile());
  IDEIntfStartup();
  // Hosted components must never trap on a floating-point fault.
#ifdef __GLIBC__
  fedisableexcept(FE_ALL_EXCEPT);
#endif
  if (OSServices().IsChineseLocale()) InstallChineseTranslation(App);
  if (HasAssociatedFileSwitch(Args)) {
    // Only the association toggle runs: no window, no settings written.
    const int Status = RunAssociationSwitch();
    IDEIntfShutdown();
    return Status;
  }
  QApplication::setApplicationName(QStringLiteral("Simple Pavex UI Designer"));
  lcl::qt::InstallWidgetSet();

  int Result = 0;
  // Without a person to answer, a message box would wait for ever.
  const bool Headless = Options.QuitAfterShow || !Options.ScreenshotFile.isEmpty();
  TConsoleUserDialogs Console;
  if (Headless) SetUserDialogs(&Console);
  int OpenErrors = 0;
  {
    // The nine forms, main form first; each lives until the end.
    auto Main = std::make_unique<TfrmMain>(Args);
    QApplication::setApplicationName(TfrmMain::ProgramName());
    auto* About = new TfrmAbout(Main.get());
    CreateQuickEditForm(Main.get());
    CreateMenuEditorForm(Main.get());
    CreateTabOrderEditorForm(Main.get());
    CreateActionListEditorForm(Main.get());
    auto* Settings = new TfrmSettings(Main.get());
    CreateWindowsResEditorForm(Main.get());
    auto* Help = new TfrmHelp(Main.get());
    Main->SetForms(About, Help, Settings);
    Main->show();
    // The files named on the command line that did not open.
    OpenErrors = Console.ErrorCount();
    if (!AppConfig().LoadError().isEmpty()) {
      // Said once; the unreadable file is kept and defaults are used.
      QTimer::singleShot(0, Main.get(), [&Main] {
        UserDialogs().ShowError(
            Main.get(), QApplication::translate("TfrmMain",
                                                "The settings file \"%1\" could not be read (%2). "
                                                "Default settings are used and the file is left "
                                                "unchanged.")
                            .arg(AppConfig().FileName(), AppConfig().LoadError()));
      });
    }
    if (const QString Why = Main->Backups()->Problem(); !Why.isEmpty()) {
      // A folder others can plant files in is never read or written.
      QTimer::singleShot(0, Main.get(), [&Main, Why] {
        UserDialogs().ShowError(
            Main.get(), QApplication::translate("TfrmMain",
                                                "Crash backups are off: the folder \"%1\" is not "
                                                "safe to use (%2).")
                            .arg(Main->Backups()->Folder(), Why));
      });
    }
    // Work a killed or crashed session left: offered once the window is up.
    QTimer::singleShot(0, Main.get(), [&Main] { Main->OfferRecovery(); });
    if (!Options.ScreenshotFile.isEmpty()) {
      // Long enough for the first layout and paint.
      QTimer::singleShot(300, Main.get(), [&Main, &Options] {
        Main->grab().save(Options.ScreenshotFile);
        Main->close();
      });
    } else if (Options.QuitAfterShow) {
      QTimer::singleShot(0, Main.get(), [&Main] { Main->close(); });
    }
    Result = App.exec();
  }
  if (Headless) {
    SetUserDialogs(nullptr);
    if (OpenErrors > 0 && Result == 0) Result = 1;
  }
  // A settings file that cannot be written must not stop the program ending.
  AppConfig().Flush();
  IDEIntfShutdown();
  return Result;
}

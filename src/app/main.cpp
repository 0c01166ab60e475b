// The designer's entry point. The main window grows with the application shell.
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/uConfig.h"
#include "codegen/uGoNames.h"
#include "os/uOSServices.h"
#include "workspace/uDesignRender.h"

namespace {

// Qt aborts when it cannot reach a display; say what to do instead.
bool DisplayAvailable() {
#if defined(Q_OS_LINUX)
  auto Set = [](const char* Name) {
    const char* V = std::getenv(Name);
    return V && *V;
  };
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM");
#else
  return true;
#endif
}

// --render DESIGN OUT.png and --dump-layout DESIGN: no window, offscreen.
int RunOfflineMode(int argc, char** argv) {
  const bool Render = std::strcmp(argv[1], "--render") == 0;
  if (argc != (Render ? 4 : 3)) {
    std::fputs(Render ? "usage: pavex-designer --render DESIGN OUT.png\n"
                      : "usage: pavex-designer --dump-layout DESIGN\n",
               stderr);
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication App(argc, argv);
  std::string Error, Json;
  bool Ok =
      Render ? RenderDesignFile(argv[2], argv[3], Error) : DumpDesignLayout(argv[2], Json, Error);
  if (!Ok) {
    std::fprintf(stderr, "%s\n", Error.c_str());
    return 1;
  }
  if (!Render) std::fwrite(Json.data(), 1, Json.size(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 &&
      (std::strcmp(argv[1], "--render") == 0 || std::strcmp(argv[1], "--dump-layout") == 0))
    return RunOfflineMode(argc, argv);
  if (!DisplayAvailable()) {
    std::fputs(
        "Simple Pavex UI Designer needs a graphical display, and none was found\n"
        "(DISPLAY and WAYLAND_DISPLAY are not set).\n"
        "Start it from a desktop session, or on a machine without a screen run it\n"
        "under a virtual display:  xvfb-run -a build/src/app/pavex-designer\n",
        stderr);
    return 1;
  }
  QApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Simple Pavex UI Designer"));
  AppConfig().SetFileName(AppConfigFileName());
  OSServices().DebugOutput("uConfig.Init");
  SetBindingModuleRoot(AppConfig().ModuleRoot().toStdString());
  QMainWindow Main;
  Main.setWindowTitle(QStringLiteral("Simple Pavex UI Designer"));
  Main.resize(1024, 720);
  Main.statusBar()->showMessage(QObject::tr("Ready"));
  Main.show();
  if (!AppConfig().LoadError().isEmpty()) {
    // Said once; the unreadable file is kept as it is and defaults are used.
    QTimer::singleShot(0, &Main, [&Main] {
      QMessageBox::warning(&Main, QApplication::applicationName(),
                           QObject::tr("The settings file \"%1\" could not be read (%2). "
                                       "Default settings are used and the file is left unchanged.")
                               .arg(AppConfig().FileName(), AppConfig().LoadError()));
    });
  }
  int Result = App.exec();
  // A settings file that cannot be written must not stop the program ending.
  AppConfig().Flush();
  return Result;
}

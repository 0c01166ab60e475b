// The designer's entry point.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/uStartup.h"
#include "document/uDisplayText.h"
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
    std::fprintf(stderr, "%s\n", EscapeForDisplay(Error).c_str());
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
  // The association toggle shows no window and must also run from a console.
  bool Association = false;
  for (int i = 1; i < argc; ++i)
    Association |= std::strcmp(argv[i], "-associatedFile") == 0 ||
                   std::strcmp(argv[i], "/associatedFile") == 0;
  if (Association && !DisplayAvailable()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!DisplayAvailable()) {
    std::fputs(
        "Simple Pavex UI Designer needs a graphical display, and none was found\n"
        "(DISPLAY and WAYLAND_DISPLAY are not set).\n"
        "Start it from a desktop session, or on a machine without a screen run it\n"
        "under a virtual display:  xvfb-run -a build/src/app/pavex-designer\n",
        stderr);
    return 1;
  }
#ifdef PAVEX_HAVE_WEBENGINE
  // The preview's web views: WebEngine shares its GL contexts with the
  // windows, which must be asked for before the application exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
  QApplication App(argc, argv);
  QStringList Args = QApplication::arguments().mid(1);
  const TStartupOptions Options = TakeStartupOptions(Args);
  return RunDesigner(App, Args, Options);
}

// The designer's entry point.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "app/uConfig.h"
#include "app/uStartup.h"
#include "document/uDisplayText.h"
#include "lcl/metricsprofile.h"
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
// --metrics windows|gtk2 anywhere after the mode picks the metrics profile;
// without it the one chosen in the settings applies.
int RunOfflineMode(int argc, char** argv) {
  const bool Render = std::strcmp(argv[1], "--render") == 0;
  std::vector<const char*> Files;
  std::optional<lcl::TMetricsProfile> Profile;
  bool Bad = false;
  for (int I = 2; I < argc; ++I) {
    if (std::strcmp(argv[I], "--metrics") == 0) {
      if (I + 1 < argc) Profile = lcl::MetricsProfileFromName(argv[++I]);
      Bad |= !Profile;
    } else {
      Files.push_back(argv[I]);
    }
  }
  if (Bad || Files.size() != (Render ? 2u : 1u)) {
    std::fputs(Render ? "usage: pavex-designer --render [--metrics windows|gtk2] DESIGN OUT.png\n"
                      : "usage: pavex-designer --dump-layout [--metrics windows|gtk2] DESIGN\n",
               stderr);
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication App(argc, argv);
  if (!Profile) {
    AppConfig().SetFileName(AppConfigFileName());
    Profile = AppConfig().MetricsProfile();
  }
  lcl::SetMetricsProfile(*Profile);
  std::string Error, Json;
  bool Ok = Render ? RenderDesignFile(Files[0], Files[1], Error)
                   : DumpDesignLayout(Files[0], Json, Error);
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

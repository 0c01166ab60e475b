// The extra controls' widget tests run offscreen with a live browser when
// the program has one: WebEngine wants its settings before the application
// object exists, so this binary makes its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>

#include "lcl/qt/qtwidgetset.h"

#if defined(__SANITIZE_ADDRESS__) && defined(PAVEX_HAVE_WEBENGINE)
// The browser engine's own code frees some objects through a base type of
// another size; AddressSanitizer would stop every web view test on it.
// Everything else is still checked.
extern "C" const char* __asan_default_options() {
  return "new_delete_type_mismatch=0";
}
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef PAVEX_HAVE_WEBENGINE
  // Chromium's sandbox refuses to start as root, and an offscreen run has
  // no GPU to use.
  QByteArray Flags = "--disable-gpu";
  if (geteuid() == 0) Flags += " --no-sandbox";
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", Flags);
  qputenv("QT_QUICK_BACKEND", "software");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
  QApplication App(argc, argv);
  lcl::qt::InstallWidgetSet();
  return RUN_ALL_TESTS();
}

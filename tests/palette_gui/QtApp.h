// One QApplication for the whole test executable, offscreen unless told otherwise.
#pragma once

#include <QApplication>

inline QApplication& TestApp() {
  static int Argc = 1;
  static char Arg0[] = "palette_gui_tests";
  static char* Argv[] = {Arg0, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication App(Argc, Argv);
  return App;
}

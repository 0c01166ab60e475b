// What the widgetset tests share: one offscreen QApplication and the Qt
// widgetset installed.
#pragma once

#include <QApplication>

#include "lcl/qt/qtwidgetset.h"

inline void EnsureQtWidgetSet() {
  if (!qApp) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int Argc = 1;
    static char Name[] = "lclqt_tests";
    static char* Argv[] = {Name, nullptr};
    new QApplication(Argc, Argv);
  }
  lcl::qt::InstallWidgetSet();
}

// The designer's start-up and shut-down, in the order the program has always
// followed: configuration, inspector hosting, language, the association
// switch, the nine forms, the message loop.
#pragma once

#include <QStringList>

class QApplication;

// True when some argument is exactly "-associatedFile" or "/associatedFile".
bool HasAssociatedFileSwitch(const QStringList& Args);
// Installs the zh_CN translation of the program; false when none loads.
bool InstallChineseTranslation(QApplication& App);
struct TStartupOptions {
  bool QuitAfterShow = false;  // end once the main window is up (start-up timing)
  QString ScreenshotFile;      // save a picture of the main window, then end
};
// Takes the start-up options out of Args.
TStartupOptions TakeStartupOptions(QStringList& Args);
// Runs the designer; Args are the arguments after the program name.
int RunDesigner(QApplication& App, const QStringList& Args, const TStartupOptions& Options);

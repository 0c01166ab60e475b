// The application's configuration, "app.xml" beside the executable.
#pragma once

#include <QStringList>

#include "lcl/metricsprofile.h"
#include "uXMLConfig.h"

class TAppConfig : public TXMLConfig {
 public:
  // Generated Go embeds the design file with go:embed instead of a byte literal.
  bool GoEmbed() const;
  void SetGoEmbed(bool Value);
  // The Go module path of the binding, used in every generated import line.
  QString ModuleRoot() const;
  void SetModuleRoot(const QString& Value);
  // The design files opened or saved last, newest first, at most MaxRecentFiles.
  static constexpr int MaxRecentFiles = 10;
  QStringList RecentFiles() const;
  void SetRecentFiles(const QStringList& Files);
  // The metrics profile auto-size and layout follow ("windows" or "gtk2");
  // Windows when unset or unknown.
  lcl::TMetricsProfile MetricsProfile() const;
  void SetMetricsProfile(lcl::TMetricsProfile Value);
  // Drags snap to siblings and the parent's edges, with guides; off unless set.
  bool SnapToGuides() const;
  void SetSnapToGuides(bool Value);
  // Generated Go as gofmt writes it (tabs, LF, the generated-code marker)
  // rather than as the binding's tools do; off unless chosen.
  bool GoFmtStyle() const;
  void SetGoFmtStyle(bool Value);
  // The program and arguments that open a handler's code ({file}, {line},
  // {column} stand for the place); empty for the default.
  QStringList EditorCommand() const;
  void SetEditorCommand(const QStringList& Command);
};

// A command's arguments as one line QProcess::splitCommand reads back
// (arguments with blanks or quotes quoted), and back.
QString JoinCommand(const QStringList& Args);

// The one instance, created at start-up before any window.
TAppConfig& AppConfig();
// "app.xml" in the executable's folder.
QString AppConfigFileName();

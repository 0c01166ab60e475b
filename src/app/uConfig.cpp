#include "uConfig.h"

#include <QCoreApplication>
#include <QDir>

#include "codegen/uGoNames.h"

bool TAppConfig::GoEmbed() const {
  return GetValue(QStringLiteral("GO/GoEmbed"), false);
}

void TAppConfig::SetGoEmbed(bool Value) {
  // What the program reads decides: "true" or a missing attribute are no
  // change when they already mean Value.
  if (GoEmbed() == Value) return;
  OpenKey(QStringLiteral("GO"));
  SetValue(QStringLiteral("GoEmbed"), Value);
  CloseKey();
}

QString TAppConfig::ModuleRoot() const {
  const QString Default = QString::fromUtf8(DefaultBindingModuleRoot.data(),
                                            qsizetype(DefaultBindingModuleRoot.size()));
  QString V = GetValue(QStringLiteral("GO/ModuleRoot"), Default).trimmed();
  // A hand-edited setting that is no module path would break every import line.
  return V.isEmpty() || !GoModulePathProblem(V.toStdString()).empty() ? Default : V;
}

void TAppConfig::SetModuleRoot(const QString& Value) {
  if (ModuleRoot() == Value.trimmed()) return;
  SetValue(QStringLiteral("GO/ModuleRoot"), Value.trimmed());
}

TAppConfig& AppConfig() {
  static TAppConfig Config;
  return Config;
}

QString AppConfigFileName() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("app.xml"));
}

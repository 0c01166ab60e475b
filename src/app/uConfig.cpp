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

lcl::TMetricsProfile TAppConfig::MetricsProfile() const {
  const QString V = GetValue(QStringLiteral("Designer/Metrics"), QString()).trimmed();
  return lcl::MetricsProfileFromName(V.toStdString()).value_or(lcl::TMetricsProfile::Windows);
}

void TAppConfig::SetMetricsProfile(lcl::TMetricsProfile Value) {
  if (MetricsProfile() == Value) return;
  const std::string_view Name = lcl::MetricsProfileName(Value);
  SetValue(QStringLiteral("Designer/Metrics"),
           QString::fromLatin1(Name.data(), qsizetype(Name.size())));
}

TAppConfig& AppConfig() {
  static TAppConfig Config;
  return Config;
}

QString AppConfigFileName() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("app.xml"));
}

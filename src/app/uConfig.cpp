/*
 * Typed getters and setters over the XML settings kept by TXMLConfig; each getter reads one key
 * path and turns missing or bad text into a default. Each setter first compares with what its
 * getter returns and writes nothing when they already match, so a value that only means the
 * default is never stored. Some setters write a full path, while others open a section with
 * OpenKey, set a short name and close it again, and these pairs must stay balanced. JoinCommand
 * and AppConfigFileName sit beside the class for the editor command and the file's location.
 */
#include "uConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <algorithm>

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
  // Trimmed before the check, so blanks around a hand-edited path are ignored and never returned.
  QString V = GetValue(QStringLiteral("GO/ModuleRoot"), Default).trimmed();
  // A hand-edited setting that is no module path would break every import line.
  return V.isEmpty() || !GoModulePathProblem(V.toStdString()).empty() ? Default : V;
}

void TAppConfig::SetModuleRoot(const QString& Value) {
  // Compared with what ModuleRoot returns, so setting the default while nothing is stored writes
  // nothing.
  if (ModuleRoot() == Value.trimmed()) return;
  SetValue(QStringLiteral("GO/ModuleRoot"), Value.trimmed());
}

QStringList TAppConfig::RecentFiles() const {
  QStringList Files;
  // A missing or non-numeric count reads as 0, which gives an empty list.
  const int Count = GetValue(QStringLiteral("Recent/Count"), QString()).toInt();
  // Entries past MaxRecentFiles are ignored even when the stored count is larger; empty and
  // repeated entries are skipped, so the list can be shorter than the count.
  for (int I = 1; I <= std::min(Count, MaxRecentFiles); ++I) {
    const QString F = GetValue(QStringLiteral("Recent/File%1").arg(I), QString());
    if (!F.isEmpty() && !Files.contains(F)) Files << F;
  }
  return Files;
}

void TAppConfig::SetRecentFiles(const QStringList& Files) {
  const QStringList Kept = Files.mid(0, MaxRecentFiles);
  if (Kept == RecentFiles()) return;
  const int Before = GetValue(QStringLiteral("Recent/Count"), QString()).toInt();
  SetValue(QStringLiteral("Recent/Count"), QString::number(Kept.size()));
  // Runs on past the new count up to the old one (capped at MaxRecentFiles) and blanks those
  // entries, so going from 5 files to 3 empties File4 and File5.
  for (int I = 1; I <= std::max<int>(Kept.size(), std::min(Before, MaxRecentFiles)); ++I)
    SetValue(QStringLiteral("Recent/File%1").arg(I), I <= Kept.size() ? Kept[I - 1] : QString());
}

lcl::TMetricsProfile TAppConfig::MetricsProfile() const {
  const QString V = GetValue(QStringLiteral("Designer/Metrics"), QString()).trimmed();
  // An empty or unknown name falls back to the Windows profile.
  return lcl::MetricsProfileFromName(V.toStdString()).value_or(lcl::TMetricsProfile::Windows);
}

void TAppConfig::SetMetricsProfile(lcl::TMetricsProfile Value) {
  if (MetricsProfile() == Value) return;
  const std::string_view Name = lcl::MetricsProfileName(Value);
  SetValue(QStringLiteral("Designer/Metrics"),
           QString::fromLatin1(Name.data(), qsizetype(Name.size())));
}

bool TAppConfig::SnapToGuides() const {
  return GetValue(QStringLiteral("Designer/SnapToGuides"), false);
}

void TAppConfig::SetSnapToGuides(bool Value) {
  if (SnapToGuides() == Value) return;
  OpenKey(QStringLiteral("Designer"));
  SetValue(QStringLiteral("SnapToGuides"), Value);
  CloseKey();
}

bool TAppConfig::GoFmtStyle() const {
  // Only the exact text "gofmt" turns this on; "binding", a missing value or anything else reads
  // as off.
  return GetValue(QStringLiteral("GO/GoSourceStyle"), QString()) == QLatin1String("gofmt");
}

void TAppConfig::SetGoFmtStyle(bool Value) {
  if (GoFmtStyle() == Value) return;
  OpenKey(QStringLiteral("GO"));
  SetValue(QStringLiteral("GoSourceStyle"),
           Value ? QStringLiteral("gofmt") : QStringLiteral("binding"));
  CloseKey();
}

QStringList TAppConfig::EditorCommand() const {
  // An empty setting splits into an empty list.
  return QProcess::splitCommand(GetValue(QStringLiteral("Designer/EditorCommand"), QString()));
}

void TAppConfig::SetEditorCommand(const QStringList& Command) {
  if (EditorCommand() == Command) return;
  OpenKey(QStringLiteral("Designer"));
  SetValue(QStringLiteral("EditorCommand"), JoinCommand(Command));
  CloseKey();
}

QString JoinCommand(const QStringList& Args) {
  QStringList Parts;
  // Taken by value because the quoting below edits the string in place.
  for (QString A : Args) {
    // Plain arguments go through as they are; an empty one is quoted, or it would vanish when
    // split back.
    if (!A.isEmpty() && !A.contains(QLatin1Char(' ')) && !A.contains(QLatin1Char('\t')) &&
        !A.contains(QLatin1Char('"'))) {
      Parts << A;
      continue;
    }
    // splitCommand reads three quotes inside quotes as one.
    Parts << QLatin1Char('"') + A.replace(QStringLiteral("\""), QStringLiteral("\"\"\"")) +
                 QLatin1Char('"');
  }
  return Parts.join(QLatin1Char(' '));
}

TAppConfig& AppConfig() {
  // A function-local static: it is made on the first call and is one shared instance for the
  // process.
  static TAppConfig Config;
  return Config;
}

QString AppConfigFileName() {
  // A run that must leave the real settings alone (the tests) names a folder.
  const QString Dir = qEnvironmentVariable("PAVEX_CONFIG_DIR");
  // An unset or empty PAVEX_CONFIG_DIR falls back to the executable's folder.
  return QDir(Dir.isEmpty() ? QCoreApplication::applicationDirPath() : Dir)
      .filePath(QStringLiteral("app.xml"));
}

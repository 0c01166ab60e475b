/*
 * Keeps crash-recovery backups of modified designs in a per-user folder and finds backups left by
 * sessions that did not end normally. Each instance names its session from its pid and its start
 * time in milliseconds. It writes a lock holding the pid and the process start time. After each
 * change it waits 3 s of quiet, then writes every modified editor's stream (.pvd) and JSON index
 * (.json) under a numbered name. Orderly destruction deletes the session's files. Another instance
 * treats the files of sessions whose lock names no live process as orphans, checking ownership and
 * size and filtering the handler requests they carry.
 */
#include "uRecovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <optional>

#include "document/uDesignDocument.h"
#include "lcl/classes.h"
#include "workspace/uFrameDesignerEditor.h"

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace {

// When the process started, so a reused process id is not taken for the
// session that wrote a lock. Empty where the system does not say.
QString ProcessStartTime(qint64 Pid) {
#if defined(Q_OS_LINUX)
  // On Linux, field 22 of /proc/<pid>/stat is the process start time in clock ticks since boot.
  QFile Stat(QStringLiteral("/proc/%1/stat").arg(Pid));
  if (!Stat.open(QIODevice::ReadOnly)) return {};
  const QByteArray Text = Stat.readAll();
  // The command name may hold spaces and parentheses: fields count from the last ')'.
  const int Close = Text.lastIndexOf(')');
  if (Close < 0) return {};
  // mid(Close + 2) skips the ')' and the following space, so Fields[0] is field 3 and Fields[19]
  // is field 22.
  const QList<QByteArray> Fields = Text.mid(Close + 2).split(' ');
  // Field 22 of the whole line, the 20th after the name.
  return Fields.size() > 19 ? QString::fromLatin1(Fields[19]) : QString();
#else
  Q_UNUSED(Pid);
  return {};
#endif
}

bool ProcessRunning(qint64 Pid) {
  if (Pid <= 0) return false;
#if defined(Q_OS_WIN)
  HANDLE H = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(Pid));
  if (!H) return false;
  DWORD Code = 0;
  // A process that can be opened but has an exit code other than STILL_ACTIVE has finished.
  const bool Running = GetExitCodeProcess(H, &Code) && Code == STILL_ACTIVE;
  CloseHandle(H);
  return Running;
#else
  // Signal 0 only tests that the process exists. EPERM means it exists but belongs to another
  // user, so it still counts as running.
  return kill(pid_t(Pid), 0) == 0 || errno == EPERM;
#endif
}

// A session is alive while its lock names a running process that started
// when the lock says.
bool SessionAlive(const QString& LockFile) {
  QFile F(LockFile);
  if (!F.open(QIODevice::ReadOnly)) return false;
  const QList<QByteArray> Lines = F.readAll().split('\n');
  bool Ok = false;
  const qint64 Pid = Lines.value(0).trimmed().toLongLong(&Ok);
  if (!Ok || !ProcessRunning(Pid)) return false;
  const QString Started = QString::fromLatin1(Lines.value(1).trimmed());
  const QString Now = ProcessStartTime(Pid);
  // When either start time is unknown, a running pid is enough. Otherwise the two must match, so a
  // reused pid is not taken for the old session.
  return Started.isEmpty() || Now.isEmpty() || Started == Now;
}

#if !defined(Q_OS_WIN)
// The folder is this user's alone: a real directory (not a link), owned by
// the user, that no one else may write. Made 0700 when missing. Empty when
// it is fit; else why not.
QString FolderProblem(const QString& Folder) {
  const QByteArray Path = QFile::encodeName(Folder);
  struct stat St {};
  // lstat does not follow a link. Errors other than ENOENT report no problem, which leaves the
  // constructor's isDir check and lock write to decide.
  if (::lstat(Path.constData(), &St) != 0) {
    if (errno != ENOENT) return {};
    const QFileInfo Info(Folder);
    // Parents get default permissions; only the folder itself is created 0700, then stat'ed again.
    if (!QDir().mkpath(Info.absolutePath())) return {};
    if (::mkdir(Path.constData(), 0700) != 0 || ::lstat(Path.constData(), &St) != 0) return {};
  }
  if (!S_ISDIR(St.st_mode))
    return QCoreApplication::translate("TDocumentBackups", "it is not a folder of its own");
  if (St.st_uid != ::getuid())
    return QCoreApplication::translate("TDocumentBackups", "it belongs to another user");
  // Group or other write bits make the folder unfit; read bits are allowed.
  if (St.st_mode & (S_IWGRP | S_IWOTH))
    return QCoreApplication::translate("TDocumentBackups", "other users may write into it");
  return {};
}

// Reads a regular file of this user, never through a link; empty when it is
// anything else or larger than Limit.
std::optional<QByteArray> ReadOwnFile(const QString& FileName, qint64 Limit) {
  // O_NOFOLLOW makes open fail on a link. The fstat checks apply to the very file that was opened
  // and is then read.
  const int Fd = ::open(QFile::encodeName(FileName).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (Fd < 0) return std::nullopt;
  struct stat St {};
  QByteArray Data;
  bool Ok = ::fstat(Fd, &St) == 0 && S_ISREG(St.st_mode) && St.st_uid == ::getuid() &&
            St.st_size <= Limit;
  if (Ok) {
    Data.resize(qsizetype(St.st_size));
    qsizetype Got = 0;
    // The read retries after EINTR and stops at end of file or on any other error. Data is cut to
    // the bytes actually read.
    while (Got < Data.size()) {
      const ssize_t N = ::read(Fd, Data.data() + Got, size_t(Data.size() - Got));
      if (N > 0)
        Got += N;
      else if (N == 0 || errno != EINTR)
        break;
    }
    Data.resize(Got);
  }
  ::close(Fd);
  if (!Ok) return std::nullopt;
  return Data;
}

bool IsOwnRegularFile(const QString& FileName) {
  struct stat St {};
  return ::lstat(QFile::encodeName(FileName).constData(), &St) == 0 && S_ISREG(St.st_mode) &&
         St.st_uid == ::getuid();
}
#else
// On Windows the folder is only created; ownership and permissions are not checked.
QString FolderProblem(const QString& Folder) {
  QDir().mkpath(Folder);
  return {};
}

std::optional<QByteArray> ReadOwnFile(const QString& FileName, qint64 Limit) {
  QFile F(FileName);
  if (!F.open(QIODevice::ReadOnly) || F.size() > Limit) return std::nullopt;
  return F.readAll();
}

bool IsOwnRegularFile(const QString& FileName) {
  return QFileInfo(FileName).isFile() && !QFileInfo(FileName).isSymLink();
}
#endif

// What a backup says about handler requests is written into Go code at the
// next save: only a method header and a parameter list of the forms this
// program writes pass.
bool IsHandlerRequest(const std::string& Header, const std::string& Params) {
  // The header must be exactly "func (f *T<ident>) On<ident>". The params are zero or more "name
  // type" pairs joined by ", ". A type may start with '*', '[' or ']' and may carry one package
  // qualifier. "x *pkg.Type, y int" passes. "x int, " fails because the lookahead needs a
  // character after the comma and space. An empty list passes.
  static const QRegularExpression HeaderForm(
      QStringLiteral("^func \\(f \\*T[A-Za-z_][A-Za-z0-9_]*\\) On[A-Za-z0-9_]+$"));
  static const QRegularExpression ParamsForm(QStringLiteral(
      "^(?:[A-Za-z_][A-Za-z0-9_]* [*\\[\\]]*[A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)?"
      "(?:, (?=.)|$))*$"));
  return HeaderForm.match(QString::fromStdString(Header)).hasMatch() &&
         ParamsForm.match(QString::fromStdString(Params)).hasMatch();
}

bool WriteWhole(const QString& FileName, const QByteArray& Data) {
  // QSaveFile writes to a temporary file and renames it on commit, so the target is either the old
  // file or the whole new one. Write errors surface in commit.
  QSaveFile F(FileName);
  if (!F.open(QIODevice::WriteOnly)) return false;
  F.write(Data);
  return F.commit();
}

QString Session(const QString& Id) {
  // Cuts the last "-<number>", so "s42-9000-3" gives "s42-9000".
  return Id.left(Id.lastIndexOf(QLatin1Char('-')));
}

}  // namespace

TDocumentBackups::TDocumentBackups(const QString& Folder, QObject* Parent)
    : QObject(Parent), FFolder(Folder.isEmpty() ? DefaultFolder() : Folder) {
  // The single-shot timer is restarted by every change, so a backup runs 3 s after the last
  // change.
  FTimer.setSingleShot(true);
  FTimer.setInterval(3000);
  connect(&FTimer, &QTimer::timeout, this, &TDocumentBackups::BackUpNow);
  const qint64 Pid = QCoreApplication::applicationPid();
  // Pid 42 started at millisecond 9000 gives "s42-9000". That session's lock is "s42-9000.lock"
  // and its sets are "s42-9000-1.pvd/.json" and so on.
  FSession = QStringLiteral("s%1-%2").arg(Pid).arg(QDateTime::currentMSecsSinceEpoch());
  FProblem = FolderProblem(FFolder);
  // Backups are enabled only when the folder is fit and the lock was written. Only then are
  // changes followed and dead locks cleared.
  if (FProblem.isEmpty() && QFileInfo(FFolder).isDir()) {
    const QByteArray Lock =
        QByteArray::number(Pid) + '\n' + ProcessStartTime(Pid).toLatin1() + '\n';
    FEnabled = WriteWhole(SetPath(0, ".lock"), Lock);
  }
  if (FEnabled) lcl::AddChangeListener(this, nullptr, this);
  if (FEnabled) RemoveDeadLocks();
}

void TDocumentBackups::RemoveDeadLocks() {
  // A killed session that had nothing to back up leaves only its lock.
  const QDir Dir(FFolder);
  for (const QString& Name : Dir.entryList({QStringLiteral("*.lock")}, QDir::Files)) {
    // chopped(5) removes ".lock" to give the session name.
    const QString S = Name.chopped(5);
    if (S == FSession || SessionAlive(Dir.filePath(Name))) continue;
    // A dead session's lock goes only when none of its indexes remain, so its backups can still be
    // offered.
    if (Dir.entryList({S + QStringLiteral("-*.json")}, QDir::Files).isEmpty())
      QFile::remove(Dir.filePath(Name));
  }
}

TDocumentBackups::~TDocumentBackups() {
  lcl::RemoveChangeListeners(this);
  if (!FEnabled) return;
  // Removes each set of this session, then the lock.
  for (auto& [Editor, Entry] : FEntries) {
    QFile::remove(SetPath(Entry.Number, ".json"));
    QFile::remove(SetPath(Entry.Number, ".pvd"));
  }
  // An orderly end: nothing of this session is left to offer.
  QFile::remove(SetPath(0, ".lock"));
}

QString TDocumentBackups::DefaultFolder() {
  // A non-empty PAVEX_BACKUP_DIR replaces the "backups" folder under the application data
  // location.
  const QString Override = qEnvironmentVariable("PAVEX_BACKUP_DIR");
  if (!Override.isEmpty()) return Override;
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QStringLiteral("backups"));
}

QString TDocumentBackups::SetPath(int Number, const char* Suffix) const {
  // Number 0 names the session itself, used for the lock; any other number names one backup set.
  const QString Base =
      Number == 0 ? FSession : FSession + QLatin1Char('-') + QString::number(Number);
  return QDir(FFolder).filePath(Base + QLatin1String(Suffix));
}

void TDocumentBackups::Changed() {
  if (FEnabled) FTimer.start();
}

void TDocumentBackups::BackUpNow() {
  FTimer.stop();
  // Nothing happens while no editor source is set.
  if (!FEnabled || !Editors) return;
  const std::vector<TFrameDesignerEditor*> Open = Editors();
  for (auto It = FEntries.begin(); It != FEntries.end();) {
    if (std::find(Open.begin(), Open.end(), It->first) == Open.end()) {
      // The iterator is advanced before Forget erases the entry, so the loop stays valid.
      TFrameDesignerEditor* Gone = (It++)->first;
      Forget(Gone);
    } else {
      ++It;
    }
  }
  for (TFrameDesignerEditor* E : Open) {
    // An unmodified editor keeps no backup.
    if (!E->IsModified()) {
      Forget(E);
      continue;
    }
    std::string Stream;
    try {
      Stream = E->DesignStream();
    } catch (const std::exception&) {
      continue;  // a design that cannot be written now keeps its last backup
    }
    auto [It, New] = FEntries.try_emplace(E);
    TEntry& Entry = It->second;
    // Numbers come from FNextNumber, which only grows, so a number is never reused within a
    // session.
    if (New) Entry.Number = FNextNumber++;
    const TDesignDocument& Doc = E->Document();
    // The set is rewritten only when the stream, the count of pending events or the saved root
    // name differs from the last successful write. Only the count of events is compared, not their
    // contents.
    if (!New && Entry.Stream == Stream && Entry.Events == Doc.PendingEvents().size() &&
        Entry.SavedRoot == Doc.Rename().OldName)
      continue;
    Write(E, Entry, Stream);
  }
}

void TDocumentBackups::Write(TFrameDesignerEditor* E, TEntry& Entry, const std::string& Stream) {
  TDesignDocument& Doc = E->Document();
  QJsonObject Index;
  Index[QStringLiteral("file")] = QString::fromStdString(E->FileName());
  Index[QStringLiteral("caption")] = CaptionOf ? CaptionOf(E) : QString();
  Index[QStringLiteral("time")] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
  Index[QStringLiteral("frame")] = E->IsFrame();
  Index[QStringLiteral("savedRoot")] = QString::fromStdString(Doc.Rename().OldName);
  QJsonArray Events;
  for (const auto& [Name, Params] : Doc.PendingEvents())
    Events.append(QJsonArray{QString::fromStdString(Name), QString::fromStdString(Params)});
  Index[QStringLiteral("events")] = Events;
  // The stream first: an index always points at a whole stream.
  if (!WriteWhole(SetPath(Entry.Number, ".pvd"), QByteArray::fromStdString(Stream)) ||
      !WriteWhole(SetPath(Entry.Number, ".json"), QJsonDocument(Index).toJson()))
    return;  // tried again after the next change
  // The entry records what was written only after both files are on disk. A failed write therefore
  // leaves a difference for the next pass.
  Entry.Stream = Stream;
  Entry.Events = Doc.PendingEvents().size();
  Entry.SavedRoot = Doc.Rename().OldName;
}

void TDocumentBackups::Forget(TFrameDesignerEditor* Editor) {
  auto It = FEntries.find(Editor);
  if (It == FEntries.end()) return;
  // The index first, so a half-removed set is never offered.
  QFile::remove(SetPath(It->second.Number, ".json"));
  QFile::remove(SetPath(It->second.Number, ".pvd"));
  FEntries.erase(It);
}

QString TDocumentBackups::BackupIndexFile(TFrameDesignerEditor* Editor) const {
  auto It = FEntries.find(Editor);
  // Returns empty when the editor has no entry or nothing has been written for it yet.
  if (It == FEntries.end() || It->second.Stream.empty()) return {};
  return SetPath(It->second.Number, ".json");
}

std::vector<TBackupInfo> TDocumentBackups::OrphanedBackups() const {
  std::vector<TBackupInfo> Result;
  if (!FEnabled) return Result;
  const QDir Dir(FFolder);
  std::map<QString, bool> Alive;
  for (const QFileInfo& Fi : Dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files)) {
    const QString Id = Fi.completeBaseName();
    const QString S = Session(Id);
    if (S.isEmpty() || S == FSession) continue;
    // Each session's lock is checked once and the result is cached for its other indexes.
    auto [It, New] = Alive.try_emplace(S, false);
    if (New) It->second = SessionAlive(Dir.filePath(S + QStringLiteral(".lock")));
    if (It->second) continue;
    // Only this user's own files, never through a link.
    const std::optional<QByteArray> Text = ReadOwnFile(Fi.filePath(), 1 << 20);
    if (!Text) continue;
    const QJsonObject Index = QJsonDocument::fromJson(*Text).object();
    TBackupInfo Info;
    Info.Id = Id;
    Info.StreamFile = Dir.filePath(Id + QStringLiteral(".pvd"));
    // A backup is skipped when its index is not a non-empty JSON object or its stream is not this
    // user's regular file.
    if (Index.isEmpty() || !IsOwnRegularFile(Info.StreamFile)) continue;
    Info.FileName = Index[QStringLiteral("file")].toString();
    Info.Caption = Index[QStringLiteral("caption")].toString();
    Info.Time = QDateTime::fromString(Index[QStringLiteral("time")].toString(), Qt::ISODateWithMs);
    Info.IsFrame = Index[QStringLiteral("frame")].toBool();
    Info.SavedRootName = Index[QStringLiteral("savedRoot")].toString().toStdString();
    // A saved root name is kept only when it is a valid identifier.
    if (!lcl::TComponent::IsValidIdent(Info.SavedRootName)) Info.SavedRootName.clear();
    for (const QJsonValue& V : Index[QStringLiteral("events")].toArray()) {
      const QJsonArray Pair = V.toArray();
      // Event entries that are not two-element arrays, or that fail IsHandlerRequest, are dropped.
      if (Pair.size() != 2) continue;
      std::string Header = Pair[0].toString().toStdString();
      std::string Params = Pair[1].toString().toStdString();
      if (IsHandlerRequest(Header, Params)) Info.Events.emplace_back(Header, Params);
    }
    Result.push_back(std::move(Info));
  }
  // Sorts oldest first; stable_sort keeps directory order for equal times.
  std::stable_sort(Result.begin(), Result.end(),
                   [](const TBackupInfo& A, const TBackupInfo& B) { return A.Time < B.Time; });
  return Result;
}

void TDocumentBackups::RemoveBackup(const TBackupInfo& Info) {
  const QDir Dir(FFolder);
  QFile::remove(Dir.filePath(Info.Id + QStringLiteral(".json")));
  QFile::remove(Dir.filePath(Info.Id + QStringLiteral(".pvd")));
  const QString S = Session(Info.Id);
  // Once the session has no index left, its lock is removed too, by the same rule as
  // RemoveDeadLocks.
  if (Dir.entryList({S + QStringLiteral("-*.json")}, QDir::Files).isEmpty())
    QFile::remove(Dir.filePath(S + QStringLiteral(".lock")));
}

QString DescribeBackup(const TBackupInfo& Info) {
  // A design without a file name is identified by its caption. The time is shown in local time in
  // the short locale format.
  const QString What =
      Info.FileName.isEmpty()
          ? QCoreApplication::translate("TfrmMain", "a new design (\"%1\")").arg(Info.Caption)
          : QStringLiteral("\"%1\"").arg(Info.FileName);
  return QCoreApplication::translate(
             "TfrmMain",
             "Unsaved changes to %1 were kept from a session that did not end normally (%2).")
      .arg(What, QLocale().toString(Info.Time.toLocalTime(), QLocale::ShortFormat));
}

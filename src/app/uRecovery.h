// TDocumentBackups: crash recovery. Each document with unsaved changes is
// copied a few seconds after its last change into a per-user folder (never
// beside the user's files); a later start offers the copies a session left
// behind when it did not end normally.
//
// The folder holds, per running session, "<session>.lock" (the process id
// and its start time) and per document "<session>-<n>.pvd" (the design
// stream) with "<session>-<n>.json" (the index: original file, caption,
// time, kind, pending handler requests and the saved root name). A set
// whose session lock is gone or names a dead process is an orphan.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "codegen/uGoImplementation.h"
#include "lcl/changenotify.h"

class TFrameDesignerEditor;

// One document's backup, as the index describes it.
struct TBackupInfo {
  QString Id;        // "<session>-<n>"
  QString FileName;  // the design file it came from; empty for a new design
  QString Caption;   // the tab's caption when it was written
  QDateTime Time;
  bool IsFrame = false;
  std::string SavedRootName;  // the root's name in the files on disk
  TPendingEvents Events;      // handler requests not saved yet
  QString StreamFile;         // the design stream
};

class TDocumentBackups : public QObject, public lcl::IChangeListener {
  Q_OBJECT
 public:
  // Folder empty: DefaultFolder(). Takes this session's lock; when the folder
  // cannot be made, nothing is backed up (Enabled() is false).
  explicit TDocumentBackups(const QString& Folder = QString(), QObject* Parent = nullptr);
  ~TDocumentBackups() override;

  // PAVEX_BACKUP_DIR when set, else the per-user data folder's "backups".
  static QString DefaultFolder();
  QString Folder() const { return FFolder; }
  bool Enabled() const { return FEnabled; }
  // Why nothing is backed up (a folder others could plant files in); empty
  // when backups work or the folder simply could not be made.
  QString Problem() const { return FProblem; }
  // The quiet time after the last change before backups are written.
  void SetDelay(int Milliseconds) { FTimer.setInterval(Milliseconds); }
  bool Pending() const { return FTimer.isActive(); }

  // The open documents and their captions, asked for when the timer fires.
  std::function<std::vector<TFrameDesignerEditor*>()> Editors;
  std::function<QString(TFrameDesignerEditor*)> CaptionOf;

  // Something may have changed: (re)starts the timer.
  void Changed();
  // Writes the backup of every modified document whose state differs from
  // its last backup, and removes those of documents no longer modified.
  void BackUpNow();
  // The document was saved, discarded or closed: its backup goes.
  void Forget(TFrameDesignerEditor* Editor);
  // The index file of the document's backup; empty when it has none.
  QString BackupIndexFile(TFrameDesignerEditor* Editor) const;

  // The backups of sessions that are no longer running, oldest first.
  std::vector<TBackupInfo> OrphanedBackups() const;
  // Deletes an orphan's files (after a restore or a discard), and its
  // session's lock once the session has nothing left.
  void RemoveBackup(const TBackupInfo& Info);

  void ComponentChanged(lcl::TComponent*, std::string_view) override { Changed(); }

 private:
  struct TEntry {
    int Number = 0;
    std::string Stream;
    size_t Events = 0;
    std::string SavedRoot;
  };
  void Write(TFrameDesignerEditor* Editor, TEntry& Entry, const std::string& Stream);
  QString SetPath(int Number, const char* Suffix) const;
  // Removes the locks of sessions that are gone and left no backups.
  void RemoveDeadLocks();

  QString FFolder;
  QString FSession;
  bool FEnabled = false;
  QString FProblem;
  int FNextNumber = 1;
  QTimer FTimer;
  std::map<TFrameDesignerEditor*, TEntry> FEntries;
};

// The text of the offer for one backup, as the restore question shows it.
QString DescribeBackup(const TBackupInfo& Info);

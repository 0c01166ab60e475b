// Every question and file dialog the shell shows goes through this seam, so
// tests can answer them without a modal loop.
#pragma once

#include <QString>

class QDialog;
class QWidget;

enum class TSaveChoice { scSave, scDiscard, scCancel };
enum class TRestoreChoice { rcRestore, rcDiscard, rcKeep };

class TUserDialogs {
 public:
  virtual ~TUserDialogs() = default;
  // An error or a notice with one OK button.
  virtual void ShowError(QWidget* Parent, const QString& Text) = 0;
  virtual void ShowInfo(QWidget* Parent, const QString& Text) = 0;
  // Yes answers true.
  virtual bool AskYesNo(QWidget* Parent, const QString& Text) = 0;
  virtual TSaveChoice AskSaveChanges(QWidget* Parent, const QString& DocumentName) = 0;
  // A backup left by a session that did not end: restore it, discard it or
  // keep it for a later start. Text describes the backup.
  virtual TRestoreChoice AskRestoreBackup(QWidget* Parent, const QString& Text) = 0;
  // Empty when the user cancels.
  virtual QString GetOpenFileName(QWidget* Parent, const QString& Caption, const QString& Dir,
                                  const QString& Filter) = 0;
  // Proposed is the file name shown at first; the dialog adds DefaultSuffix
  // and asks before an existing file is replaced.
  virtual QString GetSaveFileName(QWidget* Parent, const QString& Caption, const QString& Proposed,
                                  const QString& Filter, const QString& DefaultSuffix) = 0;
  // Runs a dialog modally and answers its result code.
  virtual int ExecModal(QDialog* Dialog) = 0;
};

// The dialogs of a run nobody watches (--quit-after-show, --screenshot): no
// modal loop ever waits. Messages go to stderr, one escaped line each,
// questions answer no, unsaved changes are discarded, backups are kept for a
// later start, file dialogs cancel.
class TConsoleUserDialogs : public TUserDialogs {
 public:
  void ShowError(QWidget* Parent, const QString& Text) override;
  void ShowInfo(QWidget* Parent, const QString& Text) override;
  bool AskYesNo(QWidget* Parent, const QString& Text) override;
  TSaveChoice AskSaveChanges(QWidget* Parent, const QString& DocumentName) override;
  TRestoreChoice AskRestoreBackup(QWidget* Parent, const QString& Text) override;
  QString GetOpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
    return {};
  }
  QString GetSaveFileName(QWidget*, const QString&, const QString&, const QString&,
                          const QString&) override {
    return {};
  }
  int ExecModal(QDialog* Dialog) override;
  int ErrorCount() const { return FErrorCount; }

 private:
  int FErrorCount = 0;
};

TUserDialogs& UserDialogs();
// Replaces the dialogs (tests); nullptr restores the Qt ones.
void SetUserDialogs(TUserDialogs* Dialogs);

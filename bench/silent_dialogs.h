// The benchmarks of the main window answer every dialog at once: any
// message box would stop the measurement, so they are counted instead.
#pragma once

#include "app/uUserDialogs.h"

class TSilentDialogs : public TUserDialogs {
 public:
  int Shown = 0;
  void ShowError(QWidget*, const QString&) override { ++Shown; }
  void ShowInfo(QWidget*, const QString&) override { ++Shown; }
  bool AskYesNo(QWidget*, const QString&) override { return false; }
  TSaveChoice AskSaveChanges(QWidget*, const QString&) override { return TSaveChoice::scDiscard; }
  TRestoreChoice AskRestoreBackup(QWidget*, const QString&) override {
    return TRestoreChoice::rcKeep;
  }
  QString GetOpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
    return {};
  }
  QString GetSaveFileName(QWidget*, const QString&, const QString&, const QString&,
                          const QString&) override {
    return {};
  }
  int ExecModal(QDialog*) override { return 0; }
};

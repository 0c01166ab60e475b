// What the GUI tests share: one offscreen QApplication and dialogs answered
// from a script.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "app/uUserDialogs.h"

// Creates the application object once (offscreen unless a platform is set).
void EnsureGuiApp();

class TScriptedDialogs : public TUserDialogs {
 public:
  TScriptedDialogs() { SetUserDialogs(this); }
  ~TScriptedDialogs() override { SetUserDialogs(nullptr); }

  // Answers, taken in order; a question with no answer left fails the test.
  std::deque<QString> FileAnswers;  // open and save dialogs; empty = cancel
  std::deque<TSaveChoice> SaveChoices;
  std::deque<bool> YesNoAnswers;
  std::deque<TRestoreChoice> RestoreChoices;
  std::function<int(QDialog*)> OnExec;

  // What was shown or asked.
  QStringList Errors, Infos, Questions, ProposedNames, Filters;

  void ShowError(QWidget*, const QString& Text) override { Errors << Text; }
  void ShowInfo(QWidget*, const QString& Text) override { Infos << Text; }
  bool AskYesNo(QWidget*, const QString& Text) override;
  TSaveChoice AskSaveChanges(QWidget*, const QString& DocumentName) override;
  TRestoreChoice AskRestoreBackup(QWidget*, const QString& Text) override;
  QString GetOpenFileName(QWidget*, const QString&, const QString&, const QString& Filter) override;
  QString GetSaveFileName(QWidget*, const QString&, const QString& Proposed, const QString& Filter,
                          const QString&) override;
  int ExecModal(QDialog* Dialog) override;
};

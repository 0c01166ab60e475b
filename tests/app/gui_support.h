// What the GUI tests share: one offscreen QApplication and dialogs answered
// from a script.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "app/uUserDialogs.h"

class QAction;
class QTabWidget;
class TFrameDesignerEditor;
class TfrmMain;
namespace lcl {
class TControl;
}

// Creates the application object once (offscreen unless a platform is set).
void EnsureGuiApp();

// The main window's parts, found by name as a user's tools find them: any
// action (the window's or its design manager's), the document tabs, a part.
QAction* Act(const TfrmMain& Main, const char* Name);
QTabWidget* DesignTabs(const TfrmMain& Main);
QObject* FindPart(const TfrmMain& Main, const char* Name);
// A change of the design's root made as the user's edits are: through the
// designer, one undo step.
void EditRoot(TFrameDesignerEditor* E, const std::function<void(lcl::TControl*)>& Change);

template <typename T>
T* Part(const TfrmMain& Main, const char* Name) {
  return qobject_cast<T*>(FindPart(Main, Name));
}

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

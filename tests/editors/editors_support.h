// What the editor tests share: one offscreen QApplication and the editors'
// questions answered by the test.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QStringList>
#include <deque>
#include <functional>

#include "editors/uEditorDialogs.h"

// Creates the application object once (offscreen unless a platform is set).
void EnsureGuiApp();

class TScriptedEditorDialogs : public TEditorDialogs {
 public:
  TScriptedEditorDialogs() { SetEditorDialogs(this); }
  ~TScriptedEditorDialogs() override { SetEditorDialogs(nullptr); }

  // Runs with the dialog shown and answers its result: Accepted once the
  // script clicked OK, Rejected after Cancel. Without a script: Rejected.
  std::function<void(QDialog*)> OnExec;
  // File dialogs, in order; an empty answer cancels.
  std::deque<QString> FileAnswers;
  QStringList Errors;

  int ExecModal(QDialog* Dialog) override;
  QString GetOpenFileName(QWidget*, const QString&, const QString&) override { return Next(); }
  QString GetSaveFileName(QWidget*, const QString&, const QString&) override { return Next(); }
  void ShowError(QWidget*, const QString& Text) override { Errors << Text; }

 private:
  QString Next();
};

// Clicks the dialog's button box button of that role (OK, Cancel).
void ClickButton(QDialog* Dialog, int StandardButton);

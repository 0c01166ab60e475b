// The questions the property dialogs and editor windows ask beyond
// themselves: running a dialog modally, file names, errors. The shell hands
// its own seam in (so scripted tests answer them); the default is plain Qt.
#pragma once

#include <QString>

class QDialog;
class QWidget;

class TEditorDialogs {
 public:
  virtual ~TEditorDialogs() = default;
  // Runs Dialog modally and answers its result code.
  virtual int ExecModal(QDialog* Dialog);
  // Empty when the user cancels.
  virtual QString GetOpenFileName(QWidget* Parent, const QString& Caption, const QString& Filter);
  virtual QString GetSaveFileName(QWidget* Parent, const QString& Caption, const QString& Filter);
  virtual void ShowError(QWidget* Parent, const QString& Text);
};

TEditorDialogs& EditorDialogs();
// Replaces the seam (not owned); nullptr restores the plain Qt one.
void SetEditorDialogs(TEditorDialogs* Dialogs);

// The multi-line text dialog for captions and hints: the text as it is kept,
// line breaks included.
#pragma once

#include <QDialog>
#include <string>

class QDialogButtonBox;
class QPlainTextEdit;

class TfrmTextEditor : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmTextEditor(QWidget* Parent = nullptr);

  void SetText(const std::string& Value);
  // The edited text with the line breaks the given text used (LF unless it
  // had CRLF); the given text itself, byte for byte, when nothing changed.
  std::string Text() const;

  QPlainTextEdit* memText;
  QDialogButtonBox* btnsOKCancel;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  std::string FOriginal;
  QString FShown;
  bool FCRLF = false;
};

// On OK writes the edited text back and answers true.
bool EditTextDialog(QWidget* Parent, const QString& Title, std::string& Text);

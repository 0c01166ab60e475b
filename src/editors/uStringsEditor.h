// The strings editor: a TStrings property's lines in a plain-text box, with
// a line and character count, Clear, and Save to / Load from a text file.
#pragma once

#include <QDialog>
#include <QStringList>

namespace lcl {
class TStrings;
}

class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TfrmStringsEditor : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmStringsEditor(QWidget* Parent = nullptr);

  void LoadFromStrings(const lcl::TStrings& Strings);
  // Replaces Strings' lines with the box's (one update).
  void SaveToStrings(lcl::TStrings& Strings) const;
  // The lines as the list will hold them: a last line break ends the last
  // line, as in a text file.
  QStringList Lines() const;

  // UTF-8 (a byte-order mark is skipped); false, with the reason in Error,
  // when the file cannot be read or written.
  bool LoadFromFile(const QString& FileName, QString& Error);
  bool SaveToFile(const QString& FileName, QString& Error) const;

  QPlainTextEdit* memLines;
  QLabel* lblCounts;
  QPushButton* btnClear;
  QPushButton* btnLoad;
  QPushButton* btnSave;
  QDialogButtonBox* btnsOKCancel;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void UpdateCounts();
  void LoadClick();
  void SaveClick();
};

// On OK writes the edited lines into Strings and answers true; Strings is
// untouched otherwise.
bool EditStringsDialog(QWidget* Parent, const QString& Title, lcl::TStrings& Strings);

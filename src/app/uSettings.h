// TfrmSettings: the project settings dialog. It only shows and collects the
// values; the main window stores them when the dialog ends with OK.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QTabWidget;

class TfrmSettings : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmSettings(QWidget* Parent = nullptr);
  // Before every showing: first page, values from the configuration.
  void LoadFromConfig();
  // After OK: the values into the configuration.
  void SaveToConfig() const;
  // A Go module path: letters, digits and . _ ~ - / only, no leading or
  // trailing slash, not empty.
  static bool IsValidModulePath(const QString& Path);

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QCheckBox* chkUseGoEmbed;
  QLineEdit* edtModuleRoot;
  QComboBox* cbMetrics;
  QComboBox* cbGoStyle;
  QLineEdit* edtEditorCommand;
  QDialogButtonBox* ButtonPanel1;

 public slots:
  void accept() override;

 private:
  void ShowHelp();
};

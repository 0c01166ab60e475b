// TfrmHelp: the mouse and keyboard help window, shown without blocking.
#pragma once

#include <QDialog>

class QLabel;

class TfrmHelp : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmHelp(QWidget* Parent = nullptr);
  static QString HelpText();
  QLabel* Label1;

 protected:
  void showEvent(QShowEvent* Event) override;
};

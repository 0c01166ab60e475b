// TfrmAbout: the About box.
#pragma once

#include <QDialog>

class QLabel;
class QTabWidget;
class TLinkLabel;

class TfrmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAbout(QWidget* Parent = nullptr);
  // Fixed strings shown in the Version line and in the platform line.
  static QString AppVersion() { return QStringLiteral("1.2.0"); }
  static QString PlatformVersion() { return QStringLiteral("2.2.2.0"); }
  static QString OfficialAddress();
  static QString PavexAddress();

  // All set by the constructor and owned through the dialog's widget tree.
  QTabWidget* PageControl1;
  QLabel* libAppVersion;
  QLabel* lblLzInfo;
  TLinkLabel* Label5;
  TLinkLabel* Label6;
  QLabel* Label1;

 protected:
  void showEvent(QShowEvent* Event) override;
};

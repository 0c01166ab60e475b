#include "uAbout.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "codegen/uGoNames.h"
#include "uLinkLabel.h"

// { TfrmAbout }

QString TfrmAbout::OfficialAddress() {
  return QStringLiteral("https://www.lazarus-ide.org/");
}

// Built from the default binding module root constant, not from the ModuleRoot setting, so
// changing that setting does not change this link.
QString TfrmAbout::PavexAddress() {
  return QStringLiteral("https://") + QString::fromUtf8(DefaultBindingModuleRoot.data(),
                                                        qsizetype(DefaultBindingModuleRoot.size()));
}

TfrmAbout::TfrmAbout(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(tr("About"));
  // Fixed size, and with the fixed-size dialog hint the user cannot resize the window.
  setFixedSize(444, 212);

  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(6, 6, 6, 4);
  PageControl1 = new QTabWidget(this);
  auto* Page = new QWidget;
  PageControl1->addTab(Page, tr("About"));
  Layout->addWidget(PageControl1, 1);

  auto* Grid = new QGridLayout(Page);
  auto* Title = new QLabel(tr("Simple Pavex UI Designer"), Page);
  QFont TitleFont = Title->font();
  TitleFont.setBold(true);
  // The title is 1.3 times the default point size, so a 9 pt font becomes 11.7 pt.
  TitleFont.setPointSizeF(TitleFont.pointSizeF() * 1.3);
  Title->setFont(TitleFont);
  // Title, version and platform rows span both columns; rows 2 and 3 put a caption in column 0 and
  // its link in column 1.
  Grid->addWidget(Title, 0, 0, 1, 2);
  libAppVersion = new QLabel(tr("Version: %1").arg(AppVersion()), Page);
  libAppVersion->setObjectName(QStringLiteral("libAppVersion"));
  Grid->addWidget(libAppVersion, 1, 0, 1, 2);
  Grid->addWidget(new QLabel(tr("Official: "), Page), 2, 0);
  Label5 = new TLinkLabel(OfficialAddress(), Page);
  Label5->setObjectName(QStringLiteral("Label5"));
  Grid->addWidget(Label5, 2, 1);
  Grid->addWidget(new QLabel(tr("Pavex : "), Page), 3, 0);
  Label6 = new TLinkLabel(PavexAddress(), Page);
  Label6->setObjectName(QStringLiteral("Label6"));
  Grid->addWidget(Label6, 3, 1);
  // Row 4 takes the spare height, which pushes the platform line in row 5 to the bottom of the
  // page.
  Grid->setRowStretch(4, 1);
  lblLzInfo = new QLabel(
      tr("Built on the LCL component platform, version %1").arg(PlatformVersion()), Page);
  lblLzInfo->setObjectName(QStringLiteral("lblLzInfo"));
  Grid->addWidget(lblLzInfo, 5, 0, 1, 2);
  // Column 1 takes the spare width, so the links get the room beside their short captions.
  Grid->setColumnStretch(1, 1);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignCenter);
  // The year is read from the clock when the dialog is built and padded with zeros to four digits.
  Label1->setText(tr("Copyright (C) %1 the Simple Pavex UI Designer authors")
                      .arg(QDate::currentDate().year(), 4, 10, QLatin1Char('0')));
  Layout->addWidget(Label1);
}

void TfrmAbout::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // Runs after the base class has shown the dialog and centres it on the available area of its
  // screen; with no screen it stays where Qt put it.
  if (QScreen* S = screen()) move(S->availableGeometry().center() - rect().center());
}

/*
 * Builds the help dialog as one word-wrapped, plain-text label whose text HelpText joins from
 * translated lines, and places the dialog over the centre of its parent window each time it is
 * shown.
 */
#include "uHelp.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

// { TfrmHelp }

TfrmHelp::TfrmHelp(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("frmHelp"));
  setWindowTitle(tr("Help"));
  resize(687, 466);
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(10, 10, 10, 10);
  Label1 = new QLabel(HelpText(), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Plain text, so no help line is read as rich-text markup.
  Label1->setTextFormat(Qt::PlainText);
  Label1->setWordWrap(true);
  Layout->addWidget(Label1);
}

QString TfrmHelp::HelpText() {
  // The empty strings become blank lines between the sections once the list is joined with
  // newlines.
  return QStringList{QString(),
                     tr("Multi-select operation: "),
                     tr("   1, Shift + left mouse button"),
                     tr("   2, Ctrl + left mouse button to select area "),
                     QString(),
                     tr("Adjust the size and position of the control:"),
                     QString(),
                     tr("   1, Shift + arrow keys to adjust the selected control size."),
                     tr("   2, Ctrl + arrow keys to adjust the selected control position.")}
      .join(QLatin1Char('\n'));
}

void TfrmHelp::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // Centred on the parent's frame, title bar included; a dialog with no parent keeps its position.
  if (QWidget* Owner = parentWidget())
    move(Owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

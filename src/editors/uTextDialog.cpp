/*
 * Edits a string in a plain-text box, showing line breaks as LF and giving back the original's
 * style on the way out. SetText records the original bytes, whether they held any CRLF, and the
 * text exactly as the widget shows it. Text compares the widget against that shown text, so an
 * untouched edit returns the original byte for byte. The event filter on the editor turns
 * Ctrl+Enter into accept, and EditTextDialog runs the dialog modally and writes back only on OK.
 */
#include "uTextDialog.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "uEditorDialogs.h"

// { TfrmTextEditor }

TfrmTextEditor::TfrmTextEditor(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("frmTextEditor"));
  setWindowTitle(tr("Text"));
  auto* Layout = new QVBoxLayout(this);
  memText = new QPlainTextEdit(this);
  memText->setObjectName(QStringLiteral("memText"));
  // Tab moves focus out instead of typing a tab character, so the buttons stay reachable from the
  // keyboard.
  memText->setTabChangesFocus(true);
  memText->setLineWrapMode(QPlainTextEdit::NoWrap);
  memText->installEventFilter(this);
  Layout->addWidget(memText, 1);
  auto* Hint = new QLabel(tr("Ctrl+Enter confirms."), this);
  Hint->setEnabled(false);
  Layout->addWidget(Hint);
  btnsOKCancel = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  btnsOKCancel->setObjectName(QStringLiteral("btnsOKCancel"));
  btnsOKCancel->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
  btnsOKCancel->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
  connect(btnsOKCancel, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(btnsOKCancel, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Layout->addWidget(btnsOKCancel);
  resize(480, 300);
}

void TfrmTextEditor::SetText(const std::string& Value) {
  FOriginal = Value;
  FCRLF = Value.find("\r\n") != std::string::npos;
  QString S = QString::fromStdString(Value);
  // CRLF pairs go first so each becomes one LF, then any lone CR: "a\r\nb\rc" shows as "a\nb\nc".
  S.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  S.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  memText->setPlainText(S);
  // Read back from the widget rather than taken from S, so Text compares against the widget's own
  // form of the text.
  FShown = memText->toPlainText();
  memText->selectAll();
}

std::string TfrmTextEditor::Text() const {
  QString S = memText->toPlainText();
  if (S == FShown) return FOriginal;
  // A text that had no CRLF, including one with lone CRs, comes back with plain LF breaks once
  // edited.
  if (FCRLF) S.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return S.toStdString();
}

bool TfrmTextEditor::eventFilter(QObject* Watched, QEvent* Event) {
  // Enter alone starts a new line; with Ctrl it confirms.
  if (Watched == memText && Event->type() == QEvent::KeyPress) {
    auto* K = static_cast<QKeyEvent*>(Event);
    if ((K->key() == Qt::Key_Return || K->key() == Qt::Key_Enter) &&
        (K->modifiers() & Qt::ControlModifier)) {
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(Watched, Event);
}

bool EditTextDialog(QWidget* Parent, const QString& Title, std::string& Text) {
  TfrmTextEditor Dlg(Parent);
  // An empty title keeps the default "Text" set in the constructor.
  if (!Title.isEmpty()) Dlg.setWindowTitle(Title);
  Dlg.SetText(Text);
  if (EditorDialogs().ExecModal(&Dlg) != QDialog::Accepted) return false;
  Text = Dlg.Text();
  return true;
}

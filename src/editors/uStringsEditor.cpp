/*
 * A modal dialog for editing a list of strings as plain text, one entry per line. LoadFromStrings
 * fills the text box, Lines() splits it back by the rule that one final line break ends the last
 * line, and SaveToStrings writes those lines into a TStrings. EditStringsDialog calls them in that
 * order around the modal loop. Loading and saving text files, Clear and the count label all work
 * on the same text box, and file loads and Clear go through the box's undo history.
 */
#include "uStringsEditor.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include "lcl/stringlist.h"
#include "uEditorDialogs.h"

namespace {

// Text files of more than this are not lists anyone types in a designer.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

// The file filter for both Load and Save: text files first, then all files.
QString TextFilter() {
  return TfrmStringsEditor::tr("Text files (*.txt);;All files (*)");
}

}  // namespace

// { TfrmStringsEditor }

TfrmStringsEditor::TfrmStringsEditor(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("frmStringsEditor"));
  setWindowTitle(tr("Strings Editor"));
  auto* Layout = new QVBoxLayout(this);

  lblCounts = new QLabel(this);
  lblCounts->setObjectName(QStringLiteral("lblCounts"));
  Layout->addWidget(lblCounts);

  memLines = new QPlainTextEdit(this);
  memLines->setObjectName(QStringLiteral("memLines"));
  // No wrapping, so each visual row is one list entry.
  memLines->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab moves the focus rather than inserting a tab character into a line.
  memLines->setTabChangesFocus(true);
  // The filter is what lets Ctrl+Enter close the dialog from inside the text box.
  memLines->installEventFilter(this);
  Layout->addWidget(memLines, 1);

  auto* Buttons = new QHBoxLayout;
  btnClear = new QPushButton(tr("Cl&ear"), this);
  btnClear->setObjectName(QStringLiteral("btnClear"));
  btnLoad = new QPushButton(tr("&Load..."), this);
  btnLoad->setObjectName(QStringLiteral("btnLoad"));
  btnSave = new QPushButton(tr("&Save..."), this);
  btnSave->setObjectName(QStringLiteral("btnSave"));
  for (QPushButton* B : {btnClear, btnLoad, btnSave}) {
    // Not auto-default, so a focused Clear, Load or Save button does not become the dialog's
    // default button.
    B->setAutoDefault(false);
    Buttons->addWidget(B);
  }
  Buttons->addStretch(1);
  btnsOKCancel = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  btnsOKCancel->setObjectName(QStringLiteral("btnsOKCancel"));
  // The button texts are set explicitly so they carry this dialog's translations and mnemonics.
  btnsOKCancel->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
  btnsOKCancel->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
  Buttons->addWidget(btnsOKCancel);
  Layout->addLayout(Buttons);

  connect(memLines, &QPlainTextEdit::textChanged, this, &TfrmStringsEditor::UpdateCounts);
  connect(btnClear, &QPushButton::clicked, memLines, [this] {
    // Through the document's undo, so Ctrl+Z brings the lines back.
    memLines->selectAll();
    memLines->textCursor().removeSelectedText();
    memLines->setFocus();
  });
  connect(btnLoad, &QPushButton::clicked, this, &TfrmStringsEditor::LoadClick);
  connect(btnSave, &QPushButton::clicked, this, &TfrmStringsEditor::SaveClick);
  connect(btnsOKCancel, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(btnsOKCancel, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Fills the label once for the empty box; textChanged keeps it current after that.
  UpdateCounts();
  resize(520, 380);
}

void TfrmStringsEditor::LoadFromStrings(const lcl::TStrings& Strings) {
  QStringList L;
  L.reserve(Strings.Count());
  for (int I = 0; I < Strings.Count(); ++I) L << QString::fromStdString(Strings.Get(I));
  // Lines "a" and an empty one join to "a\n". The extra break below makes "a\n\n", which Lines()
  // turns back into "a" and an empty line.
  QString Text = L.join(QLatin1Char('\n'));
  // A last empty line needs a break of its own, or Lines() would drop it.
  if (!L.isEmpty() && L.last().isEmpty()) Text += QLatin1Char('\n');
  memLines->setPlainText(Text);
  memLines->moveCursor(QTextCursor::End);
}

void TfrmStringsEditor::SaveToStrings(lcl::TStrings& Strings) const {
  const QStringList L = Lines();
  Strings.BeginUpdate();
  Strings.Clear();
  for (const QString& S : L) Strings.Add(S.toStdString());
  Strings.EndUpdate();
}

QStringList TfrmStringsEditor::Lines() const {
  QString Text = memLines->toPlainText();
  // An empty box means no lines at all, because splitting it would give one empty line.
  if (Text.isEmpty()) return {};
  // Only one trailing break is removed: "a\nb\n" gives a and b, while "a\n\n" gives a and an empty
  // line.
  if (Text.endsWith(QLatin1Char('\n'))) Text.chop(1);
  return Text.split(QLatin1Char('\n'));
}

bool TfrmStringsEditor::LoadFromFile(const QString& FileName, QString& Error) {
  QFile F(FileName);
  if (!F.open(QIODevice::ReadOnly)) {
    Error = tr("Cannot read \"%1\": %2").arg(FileName, F.errorString());
    return false;
  }
  // The size is checked after opening but before reading, so an oversized file is never read into
  // memory.
  if (F.size() > MaxFileSize) {
    Error = tr("\"%1\" is too large for a list of strings.").arg(FileName);
    return false;
  }
  QByteArray Data = F.readAll();
  if (Data.startsWith("\xEF\xBB\xBF")) Data.remove(0, 3);
  QString Text = QString::fromUtf8(Data);
  // CRLF pairs are turned into LF first. Doing lone CR first would turn each CRLF into two breaks,
  // with an empty line between every pair.
  Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Through the document's undo, like typing.
  QTextCursor C = memLines->textCursor();
  C.select(QTextCursor::Document);
  C.insertText(Text);
  return true;
}

bool TfrmStringsEditor::SaveToFile(const QString& FileName, QString& Error) const {
  QString Text;
  // Every line, the last included, is followed by LF, so reloading the file gives the same lines
  // back.
  for (const QString& S : Lines()) Text += S + QLatin1Char('\n');
  QSaveFile F(FileName);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves an existing file as it was.
  if (!F.open(QIODevice::WriteOnly) || F.write(Text.toUtf8()) < 0 || !F.commit()) {
    Error = tr("Cannot write \"%1\": %2").arg(FileName, F.errorString());
    return false;
  }
  return true;
}

bool TfrmStringsEditor::eventFilter(QObject* Watched, QEvent* Event) {
  // Enter starts a line; Ctrl+Enter confirms, as in the text dialog.
  if (Watched == memLines && Event->type() == QEvent::KeyPress) {
    auto* K = static_cast<QKeyEvent*>(Event);
    if ((K->key() == Qt::Key_Return || K->key() == Qt::Key_Enter) &&
        (K->modifiers() & Qt::ControlModifier)) {
      accept();
      // Returning true consumes the key press, so no line break is inserted; Return or keypad
      // Enter without Ctrl falls through to the text box.
      return true;
    }
  }
  return QDialog::eventFilter(Watched, Event);
}

void TfrmStringsEditor::UpdateCounts() {
  const QStringList L = Lines();
  qsizetype Chars = 0;
  for (const QString& S : L)
    for (QChar Ch : S)
      if (!Ch.isLowSurrogate()) ++Chars;
  // Singular and plural are chosen by hand: 1 gives "1 line", while 0 and 2 give "0 lines" and "2
  // lines".
  const QString Lines = L.size() == 1 ? tr("1 line") : tr("%1 lines").arg(L.size());
  const QString Characters = Chars == 1 ? tr("1 character") : tr("%1 characters").arg(Chars);
  lblCounts->setText(tr("%1, %2").arg(Lines, Characters));
}

void TfrmStringsEditor::LoadClick() {
  const QString Name = EditorDialogs().GetOpenFileName(this, tr("Load Lines"), TextFilter());
  if (Name.isEmpty()) return;
  QString Error;
  // A failed load leaves the text untouched, because LoadFromFile returns before replacing
  // anything.
  if (!LoadFromFile(Name, Error)) EditorDialogs().ShowError(this, Error);
}

void TfrmStringsEditor::SaveClick() {
  const QString Name = EditorDialogs().GetSaveFileName(this, tr("Save Lines"), TextFilter());
  if (Name.isEmpty()) return;
  QString Error;
  if (!SaveToFile(Name, Error)) EditorDialogs().ShowError(this, Error);
}

bool EditStringsDialog(QWidget* Parent, const QString& Title, lcl::TStrings& Strings) {
  // The dialog lives on the stack and is destroyed on return, whatever the result.
  TfrmStringsEditor Dlg(Parent);
  if (!Title.isEmpty()) Dlg.setWindowTitle(Title);
  Dlg.LoadFromStrings(Strings);
  if (EditorDialogs().ExecModal(&Dlg) != QDialog::Accepted) return false;
  Dlg.SaveToStrings(Strings);
  return true;
}

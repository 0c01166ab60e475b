/*
 * Converts between Qt key codes with modifiers and TShortCut values built from a virtual key plus
 * sc* flags, and provides the dialog for editing one shortcut. A shortcut can be entered by
 * pressing it in a QKeySequenceEdit or by ticking modifier boxes and choosing a key from a list.
 * FShortCut is the single value every input handler sets. Each handler then calls ShowShortCut,
 * which pushes the value back into all the widgets with FShowing set, so the change signals those
 * widgets emit are ignored. EditShortCutDialog runs the dialog modally and writes the result back
 * only on OK.
 */
#include "uShortCutDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "lcl/lcltype.h"
#include "uEditorDialogs.h"

using namespace lcl;

namespace {

// One Qt key code and the virtual key it stands for.
struct TKeyPair {
  int Qt;
  uint16_t VK;
};

// Keys whose virtual key does not follow from a range; the first pair of a
// virtual key is the one shown. Shifted punctuation of a US layout maps to
// its unshifted key, as the platform sees it.
constexpr TKeyPair KeyPairs[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
    {Qt::Key_Exclam, VK_1},
    {Qt::Key_At, VK_2},
    {Qt::Key_NumberSign, VK_3},
    {Qt::Key_Dollar, VK_4},
    {Qt::Key_Percent, VK_5},
    {Qt::Key_AsciiCircum, VK_6},
    {Qt::Key_Ampersand, VK_7},
    {Qt::Key_Asterisk, VK_8},
    {Qt::Key_ParenLeft, VK_9},
    {Qt::Key_ParenRight, VK_0},
};

// Consulted only when the keypad modifier is present. Period and comma both give VK_DECIMAL, and
// the reverse lookup shows period.
constexpr TKeyPair KeypadPairs[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},      {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

uint16_t QtKeyToVK(int Key, bool Keypad) {
  if (Keypad) {
    // Keypad digits map by offset, so keypad 5 gives VK_NUMPAD0 + 5.
    if (Key >= Qt::Key_0 && Key <= Qt::Key_9) return uint16_t(VK_NUMPAD0 + (Key - Qt::Key_0));
    for (const TKeyPair& P : KeypadPairs)
      if (P.Qt == Key) return P.VK;
  }
  // Qt letter and digit codes equal their ASCII values, which are the virtual key codes too. The F
  // keys map by offset, so F5 gives VK_F1 + 4.
  if (Key >= Qt::Key_A && Key <= Qt::Key_Z) return uint16_t(Key);
  if (Key >= Qt::Key_0 && Key <= Qt::Key_9) return uint16_t(Key);
  if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24) return uint16_t(VK_F1 + (Key - Qt::Key_F1));
  for (const TKeyPair& P : KeyPairs)
    if (P.Qt == Key) return P.VK;
  // 0 means "no code", for example for a lone modifier key.
  return 0;
}

}  // namespace

TShortCut QtKeyToShortCut(int Key, Qt::KeyboardModifiers Modifiers) {
  const uint16_t VK = QtKeyToVK(Key, Modifiers & Qt::KeypadModifier);
  // A key without a code gives 0, no shortcut, whatever the modifiers are.
  if (VK == 0) return 0;
  // For example, Ctrl+S gives 'S' | scCtrl.
  TShortCut R = VK;
  // Backtab is Tab with Shift, whether or not Qt still reports the Shift.
  if ((Modifiers & Qt::ShiftModifier) || Key == Qt::Key_Backtab) R |= scShift;
  if (Modifiers & Qt::ControlModifier) R |= scCtrl;
  if (Modifiers & Qt::AltModifier) R |= scAlt;
  if (Modifiers & Qt::MetaModifier) R |= scMeta;
  return R;
}

QKeySequence ShortCutToKeySequence(TShortCut ShortCut) {
  // The reverse of QtKeyToShortCut. ShortCutKey takes the key part, and the sc* flags become Qt
  // modifiers.
  const uint16_t VK = ShortCutKey(ShortCut);
  int Key = 0;
  Qt::KeyboardModifiers Mods;
  if ((VK >= VK_A && VK <= VK_Z) || (VK >= VK_0 && VK <= VK_9))
    Key = VK;
  else if (VK >= VK_F1 && VK <= VK_F24)
    Key = Qt::Key_F1 + (VK - VK_F1);
  else if (VK >= VK_NUMPAD0 && VK <= VK_NUMPAD0 + 9) {
    Key = Qt::Key_0 + (VK - VK_NUMPAD0);
    Mods |= Qt::KeypadModifier;
  } else {
    // Keypad operators are checked before the main table, so VK_MULTIPLY gives keypad '*' and not
    // a shifted 8.
    for (const TKeyPair& P : KeypadPairs)
      if (P.VK == VK) {
        Key = P.Qt;
        Mods |= Qt::KeypadModifier;
        break;
      }
    if (!Key)
      for (const TKeyPair& P : KeyPairs)
        if (P.VK == VK) {
          Key = P.Qt;
          break;
        }
  }
  // A key no rule covers gives an empty sequence, and no modifiers are shown.
  if (!Key) return {};
  if (ShortCut & scShift) Mods |= Qt::ShiftModifier;
  if (ShortCut & scCtrl) Mods |= Qt::ControlModifier;
  if (ShortCut & scAlt) Mods |= Qt::AltModifier;
  if (ShortCut & scMeta) Mods |= Qt::MetaModifier;
  return QKeySequence(QKeyCombination(Mods, Qt::Key(Key)));
}

// { TfrmShortCutEditor }

TfrmShortCutEditor::TfrmShortCutEditor(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("frmShortCutEditor"));
  setWindowTitle(tr("Shortcut"));

  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(new QLabel(tr("Press the key combination:"), this));
  kseCapture = new QKeySequenceEdit(this);
  kseCapture->setObjectName(QStringLiteral("kseCapture"));
  kseCapture->setClearButtonEnabled(true);
  // Key presses in the capture field go to eventFilter first.
  kseCapture->installEventFilter(this);
  Layout->addWidget(kseCapture);

  Layout->addWidget(new QLabel(tr("Or choose the keys:"), this));
  auto* Parts = new QHBoxLayout;
  chkShift = new QCheckBox(tr("Shift"), this);
  chkShift->setObjectName(QStringLiteral("chkShift"));
  chkCtrl = new QCheckBox(tr("Ctrl"), this);
  chkCtrl->setObjectName(QStringLiteral("chkCtrl"));
  chkAlt = new QCheckBox(tr("Alt"), this);
  chkAlt->setObjectName(QStringLiteral("chkAlt"));
  chkMeta = new QCheckBox(tr("Meta"), this);
  chkMeta->setObjectName(QStringLiteral("chkMeta"));
  cbKey = new QComboBox(this);
  cbKey->setObjectName(QStringLiteral("cbKey"));
  cbKey->setMaxVisibleItems(20);
  // The "(None)" entry has data 0. Every other entry's data is its virtual key, which ShowShortCut
  // and PartsChanged look up.
  cbKey->addItem(tr("(None)"), 0);
  for (uint16_t K : ShortCutKeys()) cbKey->addItem(QString::fromStdString(KeyName(K)), K);
  for (QCheckBox* C : {chkShift, chkCtrl, chkAlt, chkMeta}) {
    Parts->addWidget(C);
    connect(C, &QCheckBox::toggled, this, &TfrmShortCutEditor::PartsChanged);
  }
  Parts->addWidget(cbKey, 1);
  Layout->addLayout(Parts);

  lblShortCut = new QLabel(this);
  lblShortCut->setObjectName(QStringLiteral("lblShortCut"));
  Layout->addWidget(lblShortCut);

  btnsOKCancel = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  btnsOKCancel->setObjectName(QStringLiteral("btnsOKCancel"));
  btnsOKCancel->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
  btnsOKCancel->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
  // Enter and Esc are keys to capture, not to close with.
  btnsOKCancel->button(QDialogButtonBox::Ok)->setAutoDefault(false);
  btnsOKCancel->button(QDialogButtonBox::Ok)->setDefault(false);
  Layout->addWidget(btnsOKCancel);

  connect(btnsOKCancel, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(btnsOKCancel, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(cbKey, &QComboBox::currentIndexChanged, this, &TfrmShortCutEditor::PartsChanged);
  connect(kseCapture, &QKeySequenceEdit::keySequenceChanged, this,
          &TfrmShortCutEditor::CaptureChanged);
  // Fills all the widgets from the current FShortCut.
  ShowShortCut();
  resize(420, sizeHint().height());
}

void TfrmShortCutEditor::SetShortCut(TShortCut Value) {
  // A value without a key part is stored as 0, so modifiers alone are dropped.
  FShortCut = ShortCutKey(Value) ? Value : 0;
  ShowShortCut();
}

bool TfrmShortCutEditor::eventFilter(QObject* Watched, QEvent* Event) {
  // The field would record up to four chords and tell only when it gives
  // up waiting; a shortcut is one chord, taken as it is pressed. Tab and
  // Esc alone still move on and cancel (the key list has them).
  if (Watched == kseCapture && Event->type() == QEvent::KeyPress) {
    auto* K = static_cast<QKeyEvent*>(Event);
    // Keeps only the four modifiers and the keypad flag. Any other modifier bits are ignored.
    const Qt::KeyboardModifiers Mods =
        K->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                          Qt::MetaModifier | Qt::KeypadModifier);
    // The keypad flag does not count as a modifier. So keypad Enter is not a plain Tab or Esc.
    const bool Plain = (Mods & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Backtab always passes through, so Shift+Tab still moves focus backwards.
    if ((Plain && (K->key() == Qt::Key_Tab || K->key() == Qt::Key_Escape)) ||
        K->key() == Qt::Key_Backtab)
      return false;
    if (const TShortCut S = QtKeyToShortCut(K->key(), Mods)) {
      FShortCut = S;
      ShowShortCut();
    }
    // Lone modifiers and keys without a code change nothing.
    return true;
  }
  return QDialog::eventFilter(Watched, Event);
}

void TfrmShortCutEditor::CaptureChanged(const QKeySequence& Sequence) {
  // Ignores the signal raised by ShowShortCut's own setKeySequence.
  if (FShowing) return;
  if (Sequence.isEmpty()) {
    FShortCut = 0;
  } else {
    // Typed into by other means (the clear button): the latest chord counts.
    const QKeyCombination Last = Sequence[Sequence.count() - 1];
    const TShortCut S = QtKeyToShortCut(Last.key(), Last.keyboardModifiers());
    // A key the platform has no code for leaves the shortcut as it was.
    if (S) FShortCut = S;
  }
  ShowShortCut();
}

void TfrmShortCutEditor::PartsChanged() {
  if (FShowing) return;
  // With the "(None)" key, S is 0 whatever boxes are ticked, which clears the shortcut.
  const uint16_t Key = uint16_t(cbKey->currentData().toUInt());
  TShortCut S = Key;
  if (Key) {
    if (chkShift->isChecked()) S |= scShift;
    if (chkCtrl->isChecked()) S |= scCtrl;
    if (chkAlt->isChecked()) S |= scAlt;
    if (chkMeta->isChecked()) S |= scMeta;
  }
  FShortCut = S;
  ShowShortCut();
}

void TfrmShortCutEditor::ShowShortCut() {
  FShowing = true;
  const QKeySequence Shown = ShortCutToKeySequence(FShortCut);
  // The sequence is set only when it differs, which avoids needlessly resetting the field.
  if (kseCapture->keySequence() != Shown) kseCapture->setKeySequence(Shown);
  const uint16_t Key = ShortCutKey(FShortCut);
  // With no key, the boxes keep their ticks, so modifiers chosen before a key is picked are not
  // lost.
  if (Key) {
    chkShift->setChecked(FShortCut & scShift);
    chkCtrl->setChecked(FShortCut & scCtrl);
    chkAlt->setChecked(FShortCut & scAlt);
    chkMeta->setChecked(FShortCut & scMeta);
  }
  const int Index = cbKey->findData(Key);
  // A key missing from the list shows "(None)".
  cbKey->setCurrentIndex(Index >= 0 ? Index : 0);
  lblShortCut->setText(FShortCut ? QString::fromStdString(ShortCutToText(FShortCut))
                                 : tr("(None)"));
  FShowing = false;
}

bool EditShortCutDialog(QWidget* Parent, const QString& Title, int64_t& ShortCut) {
  TfrmShortCutEditor Dlg(Parent);
  if (!Title.isEmpty()) Dlg.setWindowTitle(Title);
  // Only the low 16 bits are passed to the dialog.
  Dlg.SetShortCut(TShortCut(ShortCut & 0xFFFF));
  // On cancel, ShortCut is left unchanged.
  if (EditorDialogs().ExecModal(&Dlg) != QDialog::Accepted) return false;
  ShortCut = Dlg.ShortCut();
  return true;
}

// Shortcuts: the text form both ways, Qt keys to the platform's codes, and
// the dialog's capture field, check boxes and key list.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QTest>

#include "editors/uShortCutDialog.h"
#include "editors_support.h"
#include "lcl/lcltype.h"
#include "lcl/shortcuts.h"

using namespace lcl;

// One table for every place a shortcut is shown or typed: the key dialog's
// label and the inspector both use this converter, so text one writes the
// other reads.
TEST(ShortCutText, BothWays) {
  // Each case is checked three ways: formatting the value, parsing that text back, and the label
  // the dialog shows for the same value.
  struct TCase {
    TShortCut ShortCut;
    const char* Text;
  };
  // The expected texts fix the modifier order, Shift before Ctrl and Meta before Alt, whatever
  // order the flags are or-ed in. They also fix short key names such as PgDn, Del, BkSp and Print,
  // keep keypad plus ("Num +") apart from the main-row key ("="), and write a code with no name as
  // '#' and its decimal value: 0xE5 gives "#229".
  const TCase Cases[] = {
      {0, ""},
      {TShortCut(scShift | scCtrl | VK_S), "Shift+Ctrl+S"},
      {VK_F5, "F5"},
      {TShortCut(scAlt | VK_F4), "Alt+F4"},
      {TShortCut(scCtrl | VK_NEXT), "Ctrl+PgDn"},
      {TShortCut(scCtrl | VK_ADD), "Ctrl+Num +"},
      {TShortCut(scCtrl | VK_OEM_PLUS), "Ctrl+="},
      {TShortCut(scMeta | scAlt | VK_DELETE), "Meta+Alt+Del"},
      {TShortCut(scCtrl | (VK_NUMPAD0 + 7)), "Ctrl+Num 7"},
      {TShortCut(scShift | 0xE5), "Shift+#229"},
      {VK_SNAPSHOT, "Print"},
      {TShortCut(scAlt | VK_BACK), "Alt+BkSp"},
  };
  // The dialog is a widget, so a GUI application must exist before it is constructed.
  EnsureGuiApp();
  TfrmShortCutEditor Dialog;
  for (const TCase& C : Cases) {
    EXPECT_EQ(ShortCutToText(C.ShortCut), C.Text);
    // Read starts at a nonzero value, so a parse that never writes its output can't pass for the
    // expected 0 of the empty case.
    TShortCut Read = 1;
    EXPECT_TRUE(TryTextToShortCut(C.Text, Read)) << C.Text;
    EXPECT_EQ(Read, C.ShortCut) << C.Text;
    // The zero shortcut is left out of the label check; only nonzero values are compared with the
    // dialog.
    if (C.ShortCut) {
      Dialog.SetShortCut(C.ShortCut);
      EXPECT_EQ(Dialog.lblShortCut->text().toStdString(), C.Text);
    }
  }
  // Valid is what TryTextToShortCut must answer; TextToShortCut is expected to give 0 for every
  // text that is rejected.
  struct TParse {
    const char* Text;
    TShortCut ShortCut;
    bool Valid;
  };
  // Parsing ignores case and surrounding spaces and accepts aliases and older spellings. In
  // "Ctrl++" the second '+' is the key, not a separator. "(None)" is a valid 0, unlike a dangling
  // "Ctrl+", an unknown modifier or key name, code 0, Word(4096) and F25.
  const TParse Parses[] = {
      {" ctrl + shift + s ", TShortCut(scShift | scCtrl | VK_S), true},
      {"Control+Return", TShortCut(scCtrl | VK_RETURN), true},
      {"Ctrl++", TShortCut(scCtrl | VK_OEM_PLUS), true},
      // What other tools (and this one before) wrote.
      {"Ctrl+Num7", TShortCut(scCtrl | (VK_NUMPAD0 + 7)), true},
      {"PrtSc", VK_SNAPSHOT, true},
      {"Shift+Word(229)", TShortCut(scShift | 0xE5), true},
      {"Alt+Meta+Del", TShortCut(scMeta | scAlt | VK_DELETE), true},
      {"(None)", 0, true},
      {"Ctrl+", 0, false},
      {"Hyper+S", 0, false},
      {"Ctrl+NoSuchKey", 0, false},
      {"#0", 0, false},
      {"Word(4096)", 0, false},
      {"F25", 0, false},
  };
  for (const TParse& P : Parses) {
    // The same nonzero start as above, so only a real write can produce the 0 expected for
    // rejected texts.
    TShortCut Read = 1;
    EXPECT_EQ(TryTextToShortCut(P.Text, Read), P.Valid) << P.Text;
    EXPECT_EQ(TextToShortCut(P.Text), P.ShortCut) << P.Text;
  }
}

// Qt key events map to shortcut codes and back through QKeySequence, both for the listed cases and
// for every code the dialog's key list offers.
TEST(ShortCutKeys, QtKeysMapToThePlatformsCodesAndBack) {
  struct TCase {
    int Key;
    Qt::KeyboardModifiers Mods;
    TShortCut Expected;
  };
  // Backtab becomes Shift+Tab, and the keypad modifier selects the numpad codes: Key_5 gives
  // VK_NUMPAD0 + 5 and Key_Plus gives VK_ADD. A shifted symbol maps to its unshifted key's code
  // (Exclam with Shift gives VK_1). A lone modifier key, or a key with no code, gives 0.
  const TCase Cases[] = {
      {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, TShortCut(scCtrl | scShift | VK_S)},
      {Qt::Key_Backtab, Qt::NoModifier, TShortCut(scShift | VK_TAB)},
      {Qt::Key_5, Qt::KeypadModifier, TShortCut(VK_NUMPAD0 + 5)},
      {Qt::Key_Plus, Qt::KeypadModifier | Qt::ControlModifier, TShortCut(scCtrl | VK_ADD)},
      {Qt::Key_Exclam, Qt::ShiftModifier | Qt::AltModifier, TShortCut(scShift | scAlt | VK_1)},
      {Qt::Key_F12, Qt::MetaModifier, TShortCut(scMeta | VK_F12)},
      {Qt::Key_BracketLeft, Qt::ControlModifier, TShortCut(scCtrl | VK_OEM_4)},
      {Qt::Key_Control, Qt::ControlModifier, 0},
      {Qt::Key_VolumeUp, Qt::NoModifier, 0},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(QtKeyToShortCut(C.Key, C.Mods), C.Expected) << std::hex << C.Key;
    // Every code the key list offers comes back through a key sequence.
    if (C.Expected) {
      // The first chord of the sequence is split into key and modifiers and fed back through the
      // same mapping.
      const QKeyCombination K = ShortCutToKeySequence(C.Expected)[0];
      EXPECT_EQ(QtKeyToShortCut(K.key(), K.keyboardModifiers()), C.Expected) << C.Key;
    }
  }
  // Each key from the list, with Ctrl+Alt added, must become a one-chord sequence that maps back
  // to the same value. This keeps the list from offering anything the capture field can't
  // reproduce.
  for (uint16_t Key : ShortCutKeys()) {
    const TShortCut S = TShortCut(scCtrl | scAlt | Key);
    const QKeySequence Seq = ShortCutToKeySequence(S);
    // ASSERT stops at the first key that yields an empty or multi-chord sequence, before Seq[0] is
    // read.
    ASSERT_EQ(Seq.count(), 1) << Key;
    EXPECT_EQ(QtKeyToShortCut(Seq[0].key(), Seq[0].keyboardModifiers()), S) << Key;
  }
  EXPECT_TRUE(ShortCutToKeySequence(0).isEmpty());
}

// The dialog is driven through EditShortCutDialog: a scripted OnExec checks the start state, types
// two chords and confirms.
TEST(ShortCutDialog, CapturesCtrlShiftSAndShowsItBack) {
  EnsureGuiApp();
  TScriptedEditorDialogs Dialogs;
  // Starting from Alt+F4 lets the script check that the check boxes and key list show the incoming
  // value.
  int64_t ShortCut = TShortCut(scAlt | VK_F4);
  bool SawStart = false;
  QString Label;
  Dialogs.OnExec = [&](QDialog* D) {
    // The cast relies on EditShortCutDialog handing the hook a TfrmShortCutEditor.
    auto* Ed = static_cast<TfrmShortCutEditor*>(D);
    SawStart = Ed->chkAlt->isChecked() && !Ed->chkCtrl->isChecked() &&
               Ed->cbKey->currentText() == QStringLiteral("F4");
    // Focus goes to the capture field first so the key clicks below reach it.
    Ed->kseCapture->setFocus();
    // A first chord, then the one meant: the latest one wins.
    QTest::keyClick(Ed->kseCapture, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(Ed->kseCapture, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // The label is read before OK, while the dialog still exists.
    Label = Ed->lblShortCut->text();
    ClickButton(D, QDialogButtonBox::Ok);
  };
  // Returns true on OK and writes the captured value back through the reference.
  ASSERT_TRUE(EditShortCutDialog(nullptr, QStringLiteral("ShortCut"), ShortCut));
  EXPECT_TRUE(SawStart);
  EXPECT_EQ(ShortCut, 0x6053);  // scShift | scCtrl | VK_S
  EXPECT_EQ(Label, QStringLiteral("Shift+Ctrl+S"));

  // And back: the stored value shows in every part of the dialog.
  TfrmShortCutEditor Ed;
  // A fresh dialog fed the stored value: the capture field, check boxes and key list must all
  // agree.
  Ed.SetShortCut(TShortCut(ShortCut));
  // QKeySequence's own text puts Ctrl before Shift, unlike the shortcut text.
  EXPECT_EQ(Ed.kseCapture->keySequence(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
  EXPECT_TRUE(Ed.chkCtrl->isChecked());
  EXPECT_TRUE(Ed.chkShift->isChecked());
  EXPECT_FALSE(Ed.chkAlt->isChecked());
  EXPECT_EQ(Ed.cbKey->currentText(), QStringLiteral("S"));
}

TEST(ShortCutDialog, ChecksAndKeyListBuildOneAndNoneClears) {
  EnsureGuiApp();
  TScriptedEditorDialogs Dialogs;
  int64_t ShortCut = 0;
  QKeySequence Shown;
  Dialogs.OnExec = [&](QDialog* D) {
    auto* Ed = static_cast<TfrmShortCutEditor*>(D);
    // From a zero start, this click turns Ctrl on.
    QTest::mouseClick(Ed->chkCtrl, Qt::LeftButton);
    Ed->cbKey->setFocus();
    QTest::keyClicks(Ed->cbKey, QStringLiteral("F2"));  // typed search in the list
    // Setting the index afterwards pins F2, so the result doesn't depend on where the typed search
    // lands.
    Ed->cbKey->setCurrentIndex(Ed->cbKey->findText(QStringLiteral("F2")));
    // The capture field is expected to follow what the boxes and list built.
    Shown = Ed->kseCapture->keySequence();
    ClickButton(D, QDialogButtonBox::Ok);
  };
  ASSERT_TRUE(EditShortCutDialog(nullptr, QString(), ShortCut));
  EXPECT_EQ(ShortCut, scCtrl | VK_F2);
  EXPECT_EQ(Shown, QKeySequence(Qt::CTRL | Qt::Key_F2));

  // This second run starts from the Ctrl+F2 left by the first.
  Dialogs.OnExec = [&](QDialog* D) {
    auto* Ed = static_cast<TfrmShortCutEditor*>(D);
    // Choosing the none entry clears the value even though Ctrl stays checked, and empties the
    // capture field.
    Ed->cbKey->setCurrentIndex(0);  // (None)
    Shown = Ed->kseCapture->keySequence();
    ClickButton(D, QDialogButtonBox::Ok);
  };
  ASSERT_TRUE(EditShortCutDialog(nullptr, QString(), ShortCut));
  EXPECT_EQ(ShortCut, 0);
  EXPECT_TRUE(Shown.isEmpty());

  // On Cancel the Shift click must not reach ShortCut, and the call returns false.
  ShortCut = VK_A;
  Dialogs.OnExec = [&](QDialog* D) {
    QTest::mouseClick(static_cast<TfrmShortCutEditor*>(D)->chkShift, Qt::LeftButton);
    ClickButton(D, QDialogButtonBox::Cancel);
  };
  EXPECT_FALSE(EditShortCutDialog(nullptr, QString(), ShortCut));
  EXPECT_EQ(ShortCut, VK_A);
}

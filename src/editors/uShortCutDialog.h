// The shortcut dialog: a key-capture field for one key combination, and
// modifier check boxes with a key list for keys a desktop keeps for itself.
#pragma once

#include <QDialog>
#include <QKeySequence>
#include <cstdint>

#include "lcl/shortcuts.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QKeySequenceEdit;
class QLabel;

// The platform's shortcut for a Qt key and modifiers; 0 for keys it has no
// virtual key for and for lone modifier keys.
lcl::TShortCut QtKeyToShortCut(int Key, Qt::KeyboardModifiers Modifiers);
// The other way round; an empty sequence for 0.
QKeySequence ShortCutToKeySequence(lcl::TShortCut ShortCut);

class TfrmShortCutEditor : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmShortCutEditor(QWidget* Parent = nullptr);

  lcl::TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(lcl::TShortCut Value);

  QKeySequenceEdit* kseCapture;
  QCheckBox* chkShift;
  QCheckBox* chkCtrl;
  QCheckBox* chkAlt;
  QCheckBox* chkMeta;
  QComboBox* cbKey;  // "(None)" first, then ShortCutKeys()
  QLabel* lblShortCut;
  QDialogButtonBox* btnsOKCancel;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void CaptureChanged(const QKeySequence& Sequence);
  void PartsChanged();
  void ShowShortCut();

  lcl::TShortCut FShortCut = 0;
  bool FShowing = false;
};

// Shows the dialog for ShortCut (a TShortCut); on OK writes the chosen one
// back and answers true.
bool EditShortCutDialog(QWidget* Parent, const QString& Title, int64_t& ShortCut);

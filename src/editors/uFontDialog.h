// The font dialog for TFont properties: Qt's font chooser with a colour row
// beneath it, since a TFont carries its colour.
#pragma once

#include <QDialog>
#include <QFont>
#include <cstdint>

namespace lcl {
class TFont;
}

class QDialogButtonBox;
class QFontDialog;
class QLabel;
class QPushButton;

class TfrmFontEditor : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmFontEditor(QWidget* Parent = nullptr);

  void LoadFromFont(const lcl::TFont& Font);
  // Writes what the user changed: an untouched family keeps the name
  // "default", an untouched size keeps Height as it was (0 included).
  void SaveToFont(lcl::TFont& Font) const;

  int64_t FontColor() const { return FColor; }
  void SetFontColor(int64_t Value);

  QFontDialog* fdFont;  // embedded, without buttons of its own
  QLabel* lblColor;
  QPushButton* btnColor;
  QPushButton* btnColorDefault;
  QDialogButtonBox* btnsOKCancel;

 private:
  void ColorClick();

  QFont FStart;
  int64_t FColor = 0;
};

// The face of Family closest to the weight and slant asked for, at normal
// width ("Book" for a plain DejaVu Sans, "Bold Oblique" for bold italic).
QString FontStyleName(const QString& Family, bool Bold, bool Italic);

// On OK writes the chosen font back into Font and answers true.
bool EditFontDialog(QWidget* Parent, const QString& Title, lcl::TFont& Font);

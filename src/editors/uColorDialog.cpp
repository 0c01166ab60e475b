/*
 * Converts between TColor values and QColor, and runs Qt's colour dialog for a TColor. It writes
 * the result back only when the user picks a different colour.
 */
#include "uColorDialog.h"

#include <QColorDialog>
#include <QPalette>

#include "lcl/graphics.h"
#include "lcl/qt/qtwidgetset.h"
#include "uEditorDialogs.h"

QColor TColorToQColor(int64_t Color, const QColor& Fallback) {
  return lcl::qt::ColorToQColor(lcl::TColor(uint32_t(Color)), Fallback);
}

int64_t QColorToTColor(const QColor& Color) {
  const QColor C = Color.toRgb();
  // Red fills the low byte, green the next and blue the third: 0x12, 0x34 and 0x56 give 0x563412.
  return int64_t(C.red()) | int64_t(C.green()) << 8 | int64_t(C.blue()) << 16;
}

bool EditColorDialog(QWidget* Parent, const QString& Title, int64_t& Color) {
  const QColor Start = TColorToQColor(Color, lcl::qt::DesignPalette().color(QPalette::Window));
  QColorDialog Dlg(Start, Parent);
  Dlg.setObjectName(QStringLiteral("dlgColor"));
  // Qt's own dialog: the same on every desktop, and it can be driven in tests.
  Dlg.setOption(QColorDialog::DontUseNativeDialog);
  if (!Title.isEmpty()) Dlg.setWindowTitle(Title);
  if (EditorDialogs().ExecModal(&Dlg) != QDialog::Accepted) return false;
  const QColor Chosen = Dlg.currentColor();
  if (!Chosen.isValid()) return false;
  // Only the RGB of what was shown is compared. OK on an untouched start still answers true but
  // leaves Color as it was given.
  if (Chosen.rgb() != Start.rgb()) Color = QColorToTColor(Chosen);
  return true;
}

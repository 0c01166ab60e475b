/*
 * Lets the user edit a TFont through an embedded Qt font chooser with a colour row beneath it.
 * LoadFromFont turns the TFont into a QFont, names a matching face with FontStyleName, hands it to
 * the chooser and keeps what the chooser made of it as FStart. SaveToFont compares the chooser's
 * font with FStart and writes the family and size only when they changed; it always writes the
 * style and colour. EditFontDialog runs the load, the modal run and the save in that order.
 */
#include "uFontDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "lcl/graphics.h"
#include "lcl/qt/qtwidgetset.h"
#include "lcl/typinfo.h"
#include "uColorDialog.h"
#include "uEditorDialogs.h"

namespace {

// What a font of Height 0 shows: the platform's default GUI font is 9 points.
constexpr int DefaultPoints = 9;

// An empty name or "default" in any letter case means the application's font.
bool IsDefaultName(const std::string& Name) {
  return Name.empty() || lcl::SameText(Name, "default");
}

// A 16 by 16 icon with a black outline, filled with Color, for the colour button.
QIcon Swatch(const QColor& Color) {
  QPixmap P(16, 16);
  P.fill(Qt::transparent);
  QPainter Painter(&P);
  Painter.setPen(Qt::black);
  Painter.setBrush(Color);
  Painter.drawRect(0, 0, 15, 15);
  return QIcon(P);
}

}  // namespace

QString FontStyleName(const QString& Family, bool Bold, bool Italic) {
  const int Weight = Bold ? QFont::Bold : QFont::Normal;
  QString Best;
  int BestScore = std::numeric_limits<int>::max();
  for (const QString& Style : QFontDatabase::styles(Family)) {
    const QFont F = QFontDatabase::font(Family, Style, DefaultPoints);
    // Weight distance is the main score. A slant mismatch adds 10000, so any face with the
    // asked-for slant beats every face without it.
    int Score = std::abs(F.weight() - Weight);
    // Oblique faces count as italic; QFontDatabase::italic() says no to them.
    if ((F.style() != QFont::StyleNormal) != Italic) Score += 10000;
    // Normal width before condensed and expanded faces; the database tells
    // widths only by name.
    static const QRegularExpression Width(
        QStringLiteral("condensed|expanded|narrow|wide|compressed|extended"),
        QRegularExpression::CaseInsensitiveOption);
    // A single point only breaks ties, so a condensed face wins only when no normal-width face
    // scores as well.
    if (Style.contains(Width)) Score += 1;
    if (Score < BestScore) {
      BestScore = Score;
      Best = Style;
    }
  }
  // Empty when the database lists no styles for Family.
  return Best;
}

// { TfrmFontEditor }

TfrmFontEditor::TfrmFontEditor(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("frmFontEditor"));
  setWindowTitle(tr("Font"));
  auto* Layout = new QVBoxLayout(this);

  fdFont = new QFontDialog(this);
  fdFont->setObjectName(QStringLiteral("fdFont"));
  // Qt::Widget makes the chooser a child inside this dialog's layout instead of a separate window.
  // Its own buttons are hidden because btnsOKCancel answers for the whole dialog.
  fdFont->setWindowFlags(Qt::Widget);
  fdFont->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  fdFont->setSizeGripEnabled(false);
  Layout->addWidget(fdFont, 1);

  auto* ColorRow = new QHBoxLayout;
  lblColor = new QLabel(tr("&Color:"), this);
  btnColor = new QPushButton(this);
  btnColor->setObjectName(QStringLiteral("btnColor"));
  btnColor->setAutoDefault(false);
  lblColor->setBuddy(btnColor);
  btnColorDefault = new QPushButton(tr("&Default"), this);
  btnColorDefault->setObjectName(QStringLiteral("btnColorDefault"));
  btnColorDefault->setAutoDefault(false);
  btnColorDefault->setToolTip(tr("The colour the control's parent or theme gives (clDefault)"));
  ColorRow->addWidget(lblColor);
  ColorRow->addWidget(btnColor);
  ColorRow->addWidget(btnColorDefault);
  ColorRow->addStretch(1);
  Layout->addLayout(ColorRow);

  btnsOKCancel = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  btnsOKCancel->setObjectName(QStringLiteral("btnsOKCancel"));
  btnsOKCancel->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
  btnsOKCancel->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
  Layout->addWidget(btnsOKCancel);

  connect(btnColor, &QPushButton::clicked, this, &TfrmFontEditor::ColorClick);
  connect(btnColorDefault, &QPushButton::clicked, this, [this] { SetFontColor(lcl::clDefault); });
  connect(btnsOKCancel, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(btnsOKCancel, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Starts at clDefault so the button has a swatch and text before LoadFromFont sets the real
  // colour.
  SetFontColor(lcl::clDefault);
}

void TfrmFontEditor::LoadFromFont(const lcl::TFont& Font) {
  QFont F = QApplication::font();
  if (!IsDefaultName(Font.Name())) F.setFamily(QString::fromStdString(Font.Name()));
  // The chooser lists real families; an alias ("Sans Serif") would find no
  // styles there and lose Bold.
  F.setFamily(QFontInfo(F).family());
  // Height 0 is shown as 9 points. Otherwise the chooser gets the size's magnitude, at least 1,
  // since it takes no negative or zero point sizes.
  F.setPointSize(Font.Height() == 0 ? DefaultPoints : std::max(1, std::abs(Font.Size())));
  const lcl::TFontStyles S = Font.Style();
  F.setBold(S & (1 << lcl::fsBold));
  F.setItalic(S & (1 << lcl::fsItalic));
  F.setUnderline(S & (1 << lcl::fsUnderline));
  F.setStrikeOut(S & (1 << lcl::fsStrikeOut));
  // Named, or the chooser takes the first face it lists (often an oblique
  // one) for a font whose style it cannot name.
  F.setStyleName(FontStyleName(F.family(), F.bold(), F.italic()));
  fdFont->setCurrentFont(F);
  // What the chooser made of it (the nearest family it has), to tell
  // untouched parts from changed ones.
  FStart = fdFont->currentFont();
  SetFontColor(Font.Color());
}

void TfrmFontEditor::SaveToFont(lcl::TFont& Font) const {
  const QFont F = fdFont->currentFont();
  if (F.family() != FStart.family()) Font.SetName(F.family().toStdString());
  // A chooser size of 0 or less is never written back.
  if (F.pointSize() != FStart.pointSize() && F.pointSize() > 0) Font.SetSize(F.pointSize());
  lcl::TFontStyles S = 0;
  if (F.bold()) S |= 1 << lcl::fsBold;
  if (F.italic()) S |= 1 << lcl::fsItalic;
  if (F.underline()) S |= 1 << lcl::fsUnderline;
  if (F.strikeOut()) S |= 1 << lcl::fsStrikeOut;
  Font.SetStyle(S);
  // The stored TColor goes back unchanged, clDefault included.
  Font.SetColor(lcl::TColor(uint32_t(FColor)));
}

void TfrmFontEditor::SetFontColor(int64_t Value) {
  FColor = Value;
  // clDefault and clNone are shown in this dialog's text colour.
  const QColor Shown = TColorToQColor(Value, palette().color(QPalette::WindowText));
  btnColor->setIcon(Swatch(Shown));
  btnColor->setText(QString::fromStdString(lcl::ColorToString(lcl::TColor(uint32_t(Value)))));
  btnColorDefault->setEnabled(Value != lcl::clDefault);
}

void TfrmFontEditor::ColorClick() {
  int64_t C = FColor;
  // Works on a copy, so Cancel in the colour dialog leaves FColor alone.
  if (EditColorDialog(this, tr("Font Color"), C)) SetFontColor(C);
}

bool EditFontDialog(QWidget* Parent, const QString& Title, lcl::TFont& Font) {
  TfrmFontEditor Dlg(Parent);
  if (!Title.isEmpty()) Dlg.setWindowTitle(Title);
  Dlg.LoadFromFont(Font);
  if (EditorDialogs().ExecModal(&Dlg) != QDialog::Accepted) return false;
  Dlg.SaveToFont(Font);
  return true;
}

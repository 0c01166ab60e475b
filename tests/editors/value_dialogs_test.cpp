// The value dialogs: TDateTime both ways and the date/time dialog, the
// colour dialog's start and result, the font dialog's write-back.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QFontDialog>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include "editors/uColorDialog.h"
#include "editors/uDateTimeDialog.h"
#include "editors/uFontDialog.h"
#include "editors_support.h"
#include "lcl/graphics.h"

using namespace lcl;

TEST(DateTime, ConvertsBothWaysToTheMillisecond) {
  struct TCase {
    long double Value;
    QDate Date;
    QTime Time;
  };
  const TCase Cases[] = {
      {0, {1899, 12, 30}, {0, 0}},
      {1.5L, {1899, 12, 31}, {12, 0}},
      {-1.25L, {1899, 12, 29}, {6, 0}},  // the fraction is the time also before day 0
      {-2.75L, {1899, 12, 28}, {18, 0}},
      {2, {1900, 1, 1}, {0, 0}},
      {45000.75L, {2023, 3, 15}, {18, 0}},
      {36526.0L + 45296789.0L / 86400000, {2000, 1, 1}, {12, 34, 56, 789}},
      {2.9999999999L, {1900, 1, 2}, {0, 0}},  // rounds into the next day
      {-693593, {1, 1, 1}, {0, 0}},
  };
  for (const TCase& C : Cases) {
    const QDateTime D = DateTimeToQDateTime(C.Value);
    EXPECT_EQ(D.date(), C.Date) << double(C.Value);
    EXPECT_EQ(D.time(), C.Time) << double(C.Value);
    const long double Back = QDateTimeToDateTime(QDateTime(C.Date, C.Time, Qt::UTC));
    EXPECT_NEAR(double(Back), double(C.Value), 1e-9) << double(C.Value);
    // What the dialog makes of a value it shows comes back to the same instant.
    EXPECT_EQ(DateTimeToQDateTime(Back), D);
  }
  EXPECT_FALSE(DateTimeToQDateTime(std::numeric_limits<long double>::quiet_NaN()).isValid());
}

TEST(DateTime, DialogChangesOnlyWhatItShows) {
  EnsureGuiApp();
  TScriptedEditorDialogs Dialogs;
  // Untouched: the value comes back bit for bit, beyond the millisecond.
  long double Value = 40000.123456789123L;
  const long double Start = Value;
  Dialogs.OnExec = [&](QDialog* D) { ClickButton(D, QDialogButtonBox::Ok); };
  ASSERT_TRUE(EditDateTimeDialog(nullptr, QString(), Value, true, true));
  EXPECT_EQ(Value, Start);

  // A date-only dialog: a day later by keyboard, the time of day kept.
  Value = 1.25L;
  bool TimeShown = true;
  Dialogs.OnExec = [&](QDialog* D) {
    auto* Ed = static_cast<TfrmDateTimeEditor*>(D);
    TimeShown = Ed->tedTime != nullptr;
    auto* View = Ed->calDate->findChild<QAbstractItemView*>();
    View->setFocus();
    QTest::keyClick(View, Qt::Key_Right);
    ClickButton(D, QDialogButtonBox::Ok);
  };
  ASSERT_TRUE(EditDateTimeDialog(nullptr, QString(), Value, true, false));
  EXPECT_FALSE(TimeShown);
  EXPECT_EQ(Value, 2.25L);

  // A time-only dialog before day 0: the date stays, the time is typed.
  Value = -1.25L;
  Dialogs.OnExec = [&](QDialog* D) {
    auto* Ed = static_cast<TfrmDateTimeEditor*>(D);
    EXPECT_EQ(Ed->calDate, nullptr);
    Ed->tedTime->setFocus();
    Ed->tedTime->setCurrentSection(QDateTimeEdit::HourSection);
    for (int I = 0; I < 12; ++I) QTest::keyClick(Ed->tedTime, Qt::Key_Up);
    ClickButton(D, QDialogButtonBox::Ok);
  };
  ASSERT_TRUE(EditDateTimeDialog(nullptr, QString(), Value, false, true));
  EXPECT_EQ(Value, -1.75L);

  Dialogs.OnExec = [&](QDialog* D) {
    static_cast<TfrmDateTimeEditor*>(D)->tedTime->setTime(QTime(1, 0));
    ClickButton(D, QDialogButtonBox::Cancel);
  };
  EXPECT_FALSE(EditDateTimeDialog(nullptr, QString(), Value, false, true));
  EXPECT_EQ(Value, -1.75L);
}

TEST(ColorDialog, StartsAtTheShownColourAndAnswersPlainRGB) {
  EnsureGuiApp();
  TScriptedEditorDialogs Dialogs;
  struct TCase {
    int64_t Given;
    QColor Start;
    QColor Chosen;  // invalid: confirm the start as it is
    int64_t Expected;
  };
  const TCase Cases[] = {
      {clRed, QColor(255, 0, 0), QColor(0x11, 0x22, 0x33), 0x332211},
      {clBtnFace, QColor(0xF0, 0xF0, 0xF0), QColor(Qt::white), 0xFFFFFF},
      {clBtnFace, QColor(0xF0, 0xF0, 0xF0), {}, clBtnFace},  // stays a system colour
      {clNavy, QColor(0, 0, 0x80), QColor(0, 0, 0x80), clNavy},
  };
  for (const TCase& C : Cases) {
    int64_t Color = C.Given;
    QColor Start;
    Dialogs.OnExec = [&](QDialog* D) {
      auto* Dlg = static_cast<QColorDialog*>(D);
      Start = Dlg->currentColor();
      if (C.Chosen.isValid()) Dlg->setCurrentColor(C.Chosen);
      ClickButton(D, QDialogButtonBox::Ok);
    };
    ASSERT_TRUE(EditColorDialog(nullptr, QStringLiteral("Color"), Color));
    EXPECT_EQ(Start, C.Start) << std::hex << C.Given;
    EXPECT_EQ(Color, C.Expected) << std::hex << C.Given;
  }
  int64_t Color = clRed;
  Dialogs.OnExec = [&](QDialog* D) {
    static_cast<QColorDialog*>(D)->setCurrentColor(Qt::blue);
    ClickButton(D, QDialogButtonBox::Cancel);
  };
  EXPECT_FALSE(EditColorDialog(nullptr, QString(), Color));
  EXPECT_EQ(Color, clRed);
}

TEST(FontDialog, WritesBackWhatChangedAndKeepsTheRest) {
  EnsureGuiApp();
  TScriptedEditorDialogs Dialogs;
  TFont Font;  // "default", Height 0, clDefault
  QFont Shown;
  Dialogs.OnExec = [&](QDialog* D) {
    if (auto* Color = qobject_cast<QColorDialog*>(D)) {
      Color->setCurrentColor(QColor(0xFF, 0, 0));
      ClickButton(D, QDialogButtonBox::Ok);
      return;
    }
    auto* Ed = static_cast<TfrmFontEditor*>(D);
    Shown = Ed->fdFont->currentFont();
    QFont F = Shown;
    F.setStyleName(FontStyleName(F.family(), true, false));  // "Bold" in the style list
    F.setPointSize(12);
    Ed->fdFont->setCurrentFont(F);
    QTest::mouseClick(Ed->btnColor, Qt::LeftButton);  // the colour dialog above
    ClickButton(D, QDialogButtonBox::Ok);
  };
  ASSERT_TRUE(EditFontDialog(nullptr, QStringLiteral("Font"), Font));
  EXPECT_EQ(Shown.pointSize(), 9);  // Height 0 shows the default size
  EXPECT_FALSE(Shown.bold() || Shown.italic()) << Shown.toString().toStdString();
  EXPECT_EQ(Font.Name(), "default");
  EXPECT_EQ(Font.Height(), -16);  // 12 points at 96 dpi, stored as the platform stores it
  EXPECT_EQ(Font.Size(), 12);
  EXPECT_EQ(Font.Style(), 1 << fsBold);
  EXPECT_EQ(Font.Color(), clRed);

  // Untouched: the height stays as stored, the colour goes back to default.
  Font.SetHeight(-13);
  Dialogs.OnExec = [&](QDialog* D) {
    auto* Ed = static_cast<TfrmFontEditor*>(D);
    QFont F = Ed->fdFont->currentFont();
    F.setStyleName(FontStyleName(F.family(), false, true));
    Ed->fdFont->setCurrentFont(F);
    QTest::mouseClick(Ed->btnColorDefault, Qt::LeftButton);
    ClickButton(D, QDialogButtonBox::Ok);
  };
  ASSERT_TRUE(EditFontDialog(nullptr, QString(), Font));
  EXPECT_EQ(Font.Height(), -13);
  EXPECT_EQ(Font.Style(), 1 << fsItalic);
  EXPECT_EQ(Font.Color(), clDefault);

  Dialogs.OnExec = [&](QDialog* D) { ClickButton(D, QDialogButtonBox::Cancel); };
  EXPECT_FALSE(EditFontDialog(nullptr, QString(), Font));
  EXPECT_EQ(Font.Style(), 1 << fsItalic);
}

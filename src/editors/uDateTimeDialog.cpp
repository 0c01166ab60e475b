/*
 * Converts TDateTime day counts to and from UTC QDateTime values, and builds a modal dialog with a
 * calendar, a time field or both. SetValue stores the given value and its converted start. Value
 * rebuilds a QDateTime from the shown widgets and converts back only when that differs from the
 * start, so an untouched dialog answers the exact value it was given.
 */
#include "uDateTimeDialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "uEditorDialogs.h"

namespace {

constexpr qint64 MSecsPerDay = 86400000;

QDate Epoch() {
  return QDate(1899, 12, 30);
}

}  // namespace

QDateTime DateTimeToQDateTime(long double Value) {
  if (!std::isfinite(Value)) return {};
  // Beyond the years anyone designs for, and what QDate can hold safely.
  Value = std::clamp(Value, -700000.0L, 3000000.0L);
  long double Days = std::trunc(Value);
  // The fraction's size becomes milliseconds: -1.25 gives Days -1 and 21600000 ms, that is
  // 1899-12-29 06:00.
  qint64 MSecs = std::llround(std::fabs(Value - Days) * MSecsPerDay);
  // Rounding can reach a full day: 2.9999999999 gives 86400000 ms, which carries over to Days 3 at
  // 00:00.
  if (MSecs >= MSecsPerDay) {
    MSecs -= MSecsPerDay;
    Days += 1;
  }
  // UTC: a wall-clock time that a daylight-saving gap skips is still a value.
  return QDateTime(Epoch().addDays(qint64(Days)), QTime::fromMSecsSinceStartOfDay(int(MSecs)),
                   Qt::UTC);
}

long double QDateTimeToDateTime(const QDateTime& Value) {
  const long double Days = Epoch().daysTo(Value.date());
  const long double Frac = (long double)Value.time().msecsSinceStartOfDay() / MSecsPerDay;
  // Before the epoch the time of day is subtracted, mirroring DateTimeToQDateTime: 1899-12-29
  // 06:00 gives -1 - 0.25 = -1.25.
  return Days >= 0 ? Days + Frac : Days - Frac;
}

// { TfrmDateTimeEditor }

TfrmDateTimeEditor::TfrmDateTimeEditor(QWidget* Parent, bool Date, bool Time)
    : QDialog(Parent), calDate(nullptr), tedTime(nullptr) {
  setObjectName(QStringLiteral("frmDateTimeEditor"));
  // Asking for neither part shows both rather than an empty dialog.
  if (!Date && !Time) Date = Time = true;
  setWindowTitle(Date && Time ? tr("Date and Time") : Date ? tr("Date") : tr("Time"));
  auto* Layout = new QVBoxLayout(this);
  if (Date) {
    calDate = new QCalendarWidget(this);
    calDate->setObjectName(QStringLiteral("calDate"));
    calDate->setGridVisible(true);
    calDate->setMinimumDate(QDate(1, 1, 1));
    calDate->setMaximumDate(QDate(9999, 12, 31));
    Layout->addWidget(calDate, 1);
  }
  auto* Row = new QHBoxLayout;
  if (Time) {
    auto* Label = new QLabel(tr("&Time:"), this);
    tedTime = new QTimeEdit(this);
    tedTime->setObjectName(QStringLiteral("tedTime"));
    tedTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    Label->setBuddy(tedTime);
    Row->addWidget(Label);
    Row->addWidget(tedTime);
  }
  btnNow = new QPushButton(Date && !Time ? tr("T&oday") : tr("N&ow"), this);
  btnNow->setObjectName(QStringLiteral("btnNow"));
  // Not auto-default, so Enter in the dialog reaches OK rather than Now.
  btnNow->setAutoDefault(false);
  Row->addWidget(btnNow);
  Row->addStretch(1);
  Layout->addLayout(Row);
  btnsOKCancel = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  btnsOKCancel->setObjectName(QStringLiteral("btnsOKCancel"));
  btnsOKCancel->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
  btnsOKCancel->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
  Layout->addWidget(btnsOKCancel);

  connect(btnNow, &QPushButton::clicked, this, [this] {
    const QDateTime Now = QDateTime::currentDateTime();
    if (calDate) calDate->setSelectedDate(Now.date());
    // Whole seconds: the field shows no milliseconds.
    if (tedTime)
      tedTime->setTime(QTime(Now.time().hour(), Now.time().minute(), Now.time().second()));
  });
  connect(btnsOKCancel, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(btnsOKCancel, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Fills the widgets with day 0 so they hold a valid start before EditDateTimeDialog calls
  // SetValue.
  SetValue(0);
}

void TfrmDateTimeEditor::SetValue(long double Value) {
  FValue = Value;
  FStart = DateTimeToQDateTime(Value);
  // A non-finite value has no date, so the widgets then start at 1899-12-30 00:00.
  if (!FStart.isValid()) FStart = QDateTime(Epoch(), QTime(0, 0), Qt::UTC);
  if (calDate) calDate->setSelectedDate(FStart.date());
  if (tedTime) tedTime->setTime(FStart.time());
}

long double TfrmDateTimeEditor::Value() const {
  const QDate D = calDate ? calDate->selectedDate() : FStart.date();
  const QTime T = tedTime ? tedTime->time() : FStart.time();
  const QDateTime Result(D, T, Qt::UTC);
  // Comparing with FStart keeps FValue's full precision when nothing changed; a hidden part is
  // taken from FStart.
  return Result == FStart ? FValue : QDateTimeToDateTime(Result);
}

bool EditDateTimeDialog(QWidget* Parent, const QString& Title, long double& Value, bool Date,
                        bool Time) {
  TfrmDateTimeEditor Dlg(Parent, Date, Time);
  if (!Title.isEmpty()) Dlg.setWindowTitle(Title);
  Dlg.SetValue(Value);
  if (EditorDialogs().ExecModal(&Dlg) != QDialog::Accepted) return false;
  Value = Dlg.Value();
  return true;
}

// The date and time dialog for TDateTime properties (TDateTimePicker's Date,
// Time, MinDate, MaxDate): a calendar, a time field, or both.
#pragma once

#include <QDateTime>
#include <QDialog>

class QCalendarWidget;
class QDialogButtonBox;
class QPushButton;
class QTimeEdit;

// TDateTime counts days from 1899-12-30; the fraction's size is the time of
// day, also before that day (-1.25 is 1899-12-29 06:00). To the millisecond;
// a time that rounds to midnight belongs to the next day.
QDateTime DateTimeToQDateTime(long double Value);
long double QDateTimeToDateTime(const QDateTime& Value);

class TfrmDateTimeEditor : public QDialog {
  Q_OBJECT

 public:
  // Shows the calendar with Date, the time field with Time (at least one).
  TfrmDateTimeEditor(QWidget* Parent, bool Date, bool Time);

  void SetValue(long double Value);
  // The part not shown is kept; the given value itself when nothing changed.
  long double Value() const;

  QCalendarWidget* calDate;  // null without Date
  QTimeEdit* tedTime;        // null without Time
  QPushButton* btnNow;
  QDialogButtonBox* btnsOKCancel;

 private:
  long double FValue = 0;
  QDateTime FStart;
};

// On OK writes the chosen value back and answers true.
bool EditDateTimeDialog(QWidget* Parent, const QString& Title, long double& Value, bool Date,
                        bool Time);

// Text forms the editors share: dates and times, event handler names.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "lcl/classes.h"
#include "lcl/lcltype.h"
#include "propeditorclasses.h"

using namespace lcl;

// { dates and times }

namespace {

// Strips only the space character, not tabs or line breaks.
std::string_view TrimSpaces(std::string_view S) {
  while (!S.empty() && S.front() == ' ') S.remove_prefix(1);
  while (!S.empty() && S.back() == ' ') S.remove_suffix(1);
  return S;
}

// Days from 1970-01-01 for a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t Y, int64_t M, int64_t D) {
  // Years are counted from March, so a leap day falls at the end of its year; January and February
  // belong to the year before. Traced for 1970-01-01: Y becomes 1969, Era 4, Yoe 369, Doy 306, Doe
  // 135080, and 4 * 146097 + 135080 - 719468 gives 0.
  Y -= M <= 2;
  int64_t Era = (Y >= 0 ? Y : Y - 399) / 400;
  int64_t Yoe = Y - Era * 400;
  int64_t Doy = (153 * (M + (M > 2 ? -3 : 9)) + 2) / 5 + D - 1;
  int64_t Doe = Yoe * 365 + Yoe / 4 - Yoe / 100 + Doy;
  return Era * 146097 + Doe - 719468;
}

void CivilFromDays(int64_t Z, int64_t& Y, int64_t& M, int64_t& D) {
  Z += 719468;
  int64_t Era = (Z >= 0 ? Z : Z - 146096) / 146097;
  int64_t Doe = Z - Era * 146097;
  int64_t Yoe = (Doe - Doe / 1460 + Doe / 36524 - Doe / 146096) / 365;
  int64_t Doy = Doe - (365 * Yoe + Yoe / 4 - Yoe / 100);
  int64_t Mp = (5 * Doy + 2) / 153;
  D = Doy - (153 * Mp + 2) / 5 + 1;
  M = Mp + (Mp < 10 ? 3 : -9);
  Y = Yoe + Era * 400 + (M <= 2);
}

// 1899-12-30, day 0 of TDateTime, from 1970-01-01.
constexpr int64_t DateDelta = -25569;
constexpr int64_t MSecsPerDay = 86400000;

// Accepts exactly N decimal digits, no sign or spaces, so "9" fails where N is 2.
bool Digits(std::string_view S, size_t N, int64_t& V) {
  if (S.size() != N) return false;
  V = 0;
  for (char C : S) {
    if (C < '0' || C > '9') return false;
    V = V * 10 + (C - '0');
  }
  return true;
}

// Only the form YYYY-MM-DD is read; on success Days counts from TDateTime's day 0, e.g. 1970-01-01
// gives 25569 and 1899-12-30 gives 0.
bool ParseDate(std::string_view S, int64_t& Days) {
  int64_t Y = 0, M = 0, D = 0;
  size_t A = S.find('-'), B = A == std::string_view::npos ? A : S.find('-', A + 1);
  if (B == std::string_view::npos || !Digits(S.substr(0, A), 4, Y) ||
      !Digits(S.substr(A + 1, B - A - 1), 2, M) || !Digits(S.substr(B + 1), 2, D))
    return false;
  // This only bounds the fields; day numbers past a month's end are caught by the round trip
  // below.
  if (M < 1 || M > 12 || D < 1 || Y < 1) return false;
  int64_t Y2 = 0, M2 = 0, D2 = 0;
  Days = DaysFromCivil(Y, M, D) - DateDelta;
  CivilFromDays(Days + DateDelta, Y2, M2, D2);
  return D2 == D && M2 == M;  // 2023-02-30 is no date
}

// Reads HH:MM, HH:MM:SS or either with a three-digit .zzz suffix; hours and minutes need two
// digits each, so "9:30" and "12:30:05.5" fail.
bool ParseTime(std::string_view S, int64_t& MSecs) {
  int64_t H = 0, N = 0, Sec = 0, Z = 0;
  size_t Dot = S.find('.');
  if (Dot != std::string_view::npos) {
    if (!Digits(S.substr(Dot + 1), 3, Z)) return false;
    S = S.substr(0, Dot);
  }
  size_t A = S.find(':');
  if (A == std::string_view::npos || !Digits(S.substr(0, A), 2, H)) return false;
  std::string_view Rest = S.substr(A + 1);
  size_t B = Rest.find(':');
  // With no second colon, B is npos and the whole remainder must be the two minute digits.
  if (!Digits(Rest.substr(0, B), 2, N)) return false;
  if (B != std::string_view::npos && !Digits(Rest.substr(B + 1), 2, Sec)) return false;
  if (H > 23 || N > 59 || Sec > 59) return false;
  // Traced for "12:30:05.250": ((12 * 60 + 30) * 60 + 5) * 1000 + 250 = 45005250.
  MSecs = ((H * 60 + N) * 60 + Sec) * 1000 + Z;
  return true;
}

}  // namespace

// A non-finite value yields an empty text.
std::string DateTimeToText(long double Value, bool Date, bool Time) {
  if (!std::isfinite(double(Value))) return {};
  // Milliseconds from day 0, rounded, the date part negative before 1899
  // while the time part still counts forward from midnight.
  long double DayPart = std::trunc(Value);
  long double Frac = std::fabs(Value - DayPart);
  int64_t Days = int64_t(DayPart);
  // Traced for -1.25: DayPart -1, Frac 0.25, MSecs 21600000, so the text is 1899-12-29 06:00:00.
  int64_t MSecs = int64_t(std::llround(double(Frac * MSecsPerDay)));
  // Rounding can reach a full day, e.g. 0.9999999999 gives 86400000; that carries into the next
  // day away from zero, so the text reads 1899-12-31 00:00:00 rather than 24:00:00.
  if (MSecs >= MSecsPerDay) {
    MSecs -= MSecsPerDay;
    Days += Value < 0 ? -1 : 1;
  }
  char Buf[64];
  std::string R;
  if (Date) {
    int64_t Y = 0, M = 0, D = 0;
    CivilFromDays(Days + DateDelta, Y, M, D);
    std::snprintf(Buf, sizeof Buf, "%04lld-%02lld-%02lld", (long long)Y, (long long)M,
                  (long long)D);
    R = Buf;
  }
  if (Time) {
    int64_t S = MSecs / 1000;
    std::snprintf(Buf, sizeof Buf, "%02lld:%02lld:%02lld", (long long)(S / 3600),
                  (long long)(S / 60 % 60), (long long)(S % 60));
    if (!R.empty()) R += ' ';
    R += Buf;
    // Milliseconds are written only when nonzero, matching ParseTime's optional .zzz suffix.
    if (MSecs % 1000) {
      std::snprintf(Buf, sizeof Buf, ".%03lld", (long long)(MSecs % 1000));
      R += Buf;
    }
  }
  return R;
}

// The inverse of DateTimeToText: a text holding a space must carry both a date and a time, which
// is allowed only when Date and Time are both set. Otherwise the date form is tried first, then
// the time form. A lone date gives midnight, and a lone time gives day 0.
bool TextToDateTime(std::string_view Text, bool Date, bool Time, long double& Value) {
  Text = TrimSpaces(Text);
  int64_t Days = 0, MSecs = 0;
  bool HasDate = false, HasTime = false;
  size_t Space = Text.find(' ');
  if (Space != std::string_view::npos) {
    // A combined text is refused when the property holds only a date or only a time.
    if (!Date || !Time) return false;
    HasDate = ParseDate(Text.substr(0, Space), Days);
    // Extra spaces between the date and the time are dropped here, so "2024-01-02   10:00" is
    // read.
    HasTime = ParseTime(TrimSpaces(Text.substr(Space + 1)), MSecs);
    if (!HasDate || !HasTime) return false;
  } else if (Date && ParseDate(Text, Days)) {
    HasDate = true;
  } else if (Time && ParseTime(Text, MSecs)) {
    HasTime = true;
  } else {
    return false;
  }
  long double Frac = (long double)MSecs / MSecsPerDay;
  // Before day 0 the time is subtracted, as TDateTime counts it.
  Value = Days < 0 ? (long double)Days - Frac : (long double)Days + Frac;
  return true;
}

// { event handler names }

std::string DefaultEventName(const TPersistent* Instance) {
  if (!Instance) return {};
  std::string First;
  // Walks the method-typed properties in the class table's order; "OnClick" wins wherever it
  // stands, otherwise the first one found is the answer, and a class with none gives an empty
  // name.
  for (const TPropInfo& P : Instance->ClassType()->Props) {
    if (P.Kind() != TTypeKind::tkMethod) continue;
    if (P.Name == "OnClick") return "OnClick";
    if (First.empty()) First = P.Name;
  }
  return First;
}

std::string ProposedMethodName(TComponent* Root, TPersistent* Instance,
                               std::string_view EventName) {
  // The "On" is matched without regard to case and removed only when something follows it, so
  // "OnClick" becomes "Click" while a bare "On" stays.
  if (EventName.size() > 2 && SameText(EventName.substr(0, 2), "On")) EventName.remove_prefix(2);
  std::string Prefix;
  // The lookup root proposes "FormClick" or, for a frame, "FrameClick", and a named component
  // proposes "Button1Click".
  if (Instance && Instance == Root) {
    Prefix = Root->InheritsFrom("TCustomFrame") ? "Frame" : "Form";
  } else if (auto* C = dynamic_cast<TComponent*>(Instance)) {
    Prefix = C->Name();
  } else if (Instance) {
    // "StringGrid1.Columns[0]" -> "StringGrid1Columns0"
    for (char Ch : Instance->GetNamePath())
      if ((Ch >= 'A' && Ch <= 'Z') || (Ch >= 'a' && Ch <= 'z') || (Ch >= '0' && Ch <= '9') ||
          Ch == '_')
        Prefix += Ch;
  }
  // A null Instance leaves the prefix empty, so only the event's own name is proposed.
  return Prefix + std::string(EventName);
}

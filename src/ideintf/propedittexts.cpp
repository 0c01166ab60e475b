// Text forms the editors share: shortcuts, dates and times, event handler names.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "lcl/classes.h"
#include "lcl/lcltype.h"
#include "propeditorclasses.h"

using namespace lcl;

// { shortcuts }

namespace {

// The platform's modifier bits of a TShortCut.
constexpr int64_t scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scMeta = 0x1000;
constexpr int64_t KeyMask = 0x0FFF;

struct TKeyName {
  uint16_t Key;
  std::string_view Name;
};
constexpr TKeyName KeyNames[] = {{VK_BACK, "BkSp"},   {VK_TAB, "Tab"},     {VK_RETURN, "Enter"},
                                 {VK_ESCAPE, "Esc"},  {VK_SPACE, "Space"}, {VK_PRIOR, "PgUp"},
                                 {VK_NEXT, "PgDn"},   {VK_END, "End"},     {VK_HOME, "Home"},
                                 {VK_LEFT, "Left"},   {VK_UP, "Up"},       {VK_RIGHT, "Right"},
                                 {VK_DOWN, "Down"},   {VK_INSERT, "Ins"},  {VK_DELETE, "Del"},
                                 {VK_PAUSE, "Pause"}, {VK_HELP, "Help"},   {VK_SNAPSHOT, "PrtSc"}};
// Alternative spellings accepted when typed.
constexpr TKeyName KeyAliases[] = {
    {VK_BACK, "Backspace"}, {VK_RETURN, "Return"}, {VK_ESCAPE, "Escape"}, {VK_PRIOR, "PageUp"},
    {VK_NEXT, "PageDown"},  {VK_INSERT, "Insert"}, {VK_DELETE, "Delete"}};
constexpr uint16_t VK_F1 = 0x70, VK_NUMPAD0 = 0x60;

std::string KeyToText(int64_t Key) {
  if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z')) return std::string(1, char(Key));
  if (Key >= VK_F1 && Key < VK_F1 + 24) return "F" + std::to_string(Key - VK_F1 + 1);
  if (Key >= VK_NUMPAD0 && Key < VK_NUMPAD0 + 10) return "Num" + std::to_string(Key - VK_NUMPAD0);
  for (const TKeyName& K : KeyNames)
    if (K.Key == Key) return std::string(K.Name);
  if (Key == 0) return {};
  return "Word(" + std::to_string(Key) + ")";
}

bool TextToKey(std::string_view T, int64_t& Key) {
  if (T.size() == 1) {
    char C = T[0];
    if (C >= 'a' && C <= 'z') C = char(C - 'a' + 'A');
    if ((C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z')) return Key = C, true;
    return false;
  }
  auto Number = [](std::string_view S, int64_t& N) {
    auto [End, Err] = std::from_chars(S.data(), S.data() + S.size(), N);
    return !S.empty() && Err == std::errc() && End == S.data() + S.size();
  };
  int64_t N = 0;
  if ((T[0] == 'F' || T[0] == 'f') && Number(T.substr(1), N) && N >= 1 && N <= 24)
    return Key = VK_F1 + N - 1, true;
  if (T.size() == 4 && SameText(T.substr(0, 3), "Num") && Number(T.substr(3), N))
    return Key = VK_NUMPAD0 + N, true;
  for (const TKeyName& K : KeyNames)
    if (SameText(K.Name, T)) return Key = K.Key, true;
  for (const TKeyName& K : KeyAliases)
    if (SameText(K.Name, T)) return Key = K.Key, true;
  if (T.size() > 6 && SameText(T.substr(0, 5), "Word(") && T.back() == ')' &&
      Number(T.substr(5, T.size() - 6), N) && N > 0 && N <= KeyMask)
    return Key = N, true;
  return false;
}

std::string_view TrimSpaces(std::string_view S) {
  while (!S.empty() && S.front() == ' ') S.remove_prefix(1);
  while (!S.empty() && S.back() == ' ') S.remove_suffix(1);
  return S;
}

}  // namespace

std::string ShortCutToText(int64_t ShortCut) {
  if (ShortCut == 0) return {};
  std::string R;
  if (ShortCut & scShift) R += "Shift+";
  if (ShortCut & scCtrl) R += "Ctrl+";
  if (ShortCut & scMeta) R += "Meta+";
  if (ShortCut & scAlt) R += "Alt+";
  return R + KeyToText(ShortCut & KeyMask);
}

bool TextToShortCut(std::string_view Text, int64_t& ShortCut) {
  Text = TrimSpaces(Text);
  if (Text.empty() || SameText(Text, "(None)")) return ShortCut = 0, true;
  int64_t Mods = 0;
  for (;;) {
    size_t Plus = Text.find('+');
    // A lone "+" as the key: "Ctrl++" is not written by the platform; refuse.
    if (Plus == std::string_view::npos || Plus + 1 >= Text.size()) break;
    std::string_view M = TrimSpaces(Text.substr(0, Plus));
    if (SameText(M, "Shift"))
      Mods |= scShift;
    else if (SameText(M, "Ctrl") || SameText(M, "Control"))
      Mods |= scCtrl;
    else if (SameText(M, "Alt"))
      Mods |= scAlt;
    else if (SameText(M, "Meta") || SameText(M, "Cmd"))
      Mods |= scMeta;
    else
      return false;
    Text = TrimSpaces(Text.substr(Plus + 1));
  }
  int64_t Key = 0;
  if (!TextToKey(Text, Key)) return false;
  ShortCut = Mods | Key;
  return true;
}

// { dates and times }

namespace {

// Days from 1970-01-01 for a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t Y, int64_t M, int64_t D) {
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

bool Digits(std::string_view S, size_t N, int64_t& V) {
  if (S.size() != N) return false;
  V = 0;
  for (char C : S) {
    if (C < '0' || C > '9') return false;
    V = V * 10 + (C - '0');
  }
  return true;
}

bool ParseDate(std::string_view S, int64_t& Days) {
  int64_t Y = 0, M = 0, D = 0;
  size_t A = S.find('-'), B = A == std::string_view::npos ? A : S.find('-', A + 1);
  if (B == std::string_view::npos || !Digits(S.substr(0, A), 4, Y) ||
      !Digits(S.substr(A + 1, B - A - 1), 2, M) || !Digits(S.substr(B + 1), 2, D))
    return false;
  if (M < 1 || M > 12 || D < 1 || Y < 1) return false;
  int64_t Y2 = 0, M2 = 0, D2 = 0;
  Days = DaysFromCivil(Y, M, D) - DateDelta;
  CivilFromDays(Days + DateDelta, Y2, M2, D2);
  return D2 == D && M2 == M;  // 2023-02-30 is no date
}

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
  if (!Digits(Rest.substr(0, B), 2, N)) return false;
  if (B != std::string_view::npos && !Digits(Rest.substr(B + 1), 2, Sec)) return false;
  if (H > 23 || N > 59 || Sec > 59) return false;
  MSecs = ((H * 60 + N) * 60 + Sec) * 1000 + Z;
  return true;
}

}  // namespace

std::string DateTimeToText(long double Value, bool Date, bool Time) {
  if (!std::isfinite(double(Value))) return {};
  // Milliseconds from day 0, rounded, the date part negative before 1899
  // while the time part still counts forward from midnight.
  long double DayPart = std::trunc(Value);
  long double Frac = std::fabs(Value - DayPart);
  int64_t Days = int64_t(DayPart);
  int64_t MSecs = int64_t(std::llround(double(Frac * MSecsPerDay)));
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
    if (MSecs % 1000) {
      std::snprintf(Buf, sizeof Buf, ".%03lld", (long long)(MSecs % 1000));
      R += Buf;
    }
  }
  return R;
}

bool TextToDateTime(std::string_view Text, bool Date, bool Time, long double& Value) {
  Text = TrimSpaces(Text);
  int64_t Days = 0, MSecs = 0;
  bool HasDate = false, HasTime = false;
  size_t Space = Text.find(' ');
  if (Space != std::string_view::npos) {
    if (!Date || !Time) return false;
    HasDate = ParseDate(Text.substr(0, Space), Days);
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
  for (const TPropInfo& P : Instance->ClassType()->Props) {
    if (P.Kind() != TTypeKind::tkMethod) continue;
    if (P.Name == "OnClick") return "OnClick";
    if (First.empty()) First = P.Name;
  }
  return First;
}

std::string ProposedMethodName(TComponent* Root, TPersistent* Instance,
                               std::string_view EventName) {
  if (EventName.size() > 2 && SameText(EventName.substr(0, 2), "On")) EventName.remove_prefix(2);
  std::string Prefix;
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
  return Prefix + std::string(EventName);
}

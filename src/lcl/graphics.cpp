/*
 * Converts colours between numbers and text, and implements fonts, pens and brushes with their
 * property bindings. Colour names come from the identifier map on the type of TFont's Color
 * property, fetched once; without a name, a colour becomes $-prefixed hex text, and text becomes a
 * number from hex or decimal. Each setter assigns and calls Changed only on a real change, and
 * Changed reports to the owner through NotifyOwnerOfChange. A font keeps Height and PixelsPerInch,
 * and its point Size is worked out from the two through a rounding MulDiv.
 */
#include "graphics.h"

#include <cstdlib>

#include "propbind.h"

namespace lcl {

// { TColor }

namespace {

const TIdentMap* ColorIdents() {
  // Built once on first call under the language's thread-safe static initialisation; null when
  // there is no Color property or no map, and then every name conversion fails.
  static const TIdentMap* Map = [] {
    const TPropInfo* P = TFont::StaticClass().FindProp("Color");
    return P ? P->PropType->IdentMap : nullptr;
  }();
  return Map;
}

// Windows' MulDiv: rounds half away from zero.
int32_t MulDiv(int32_t A, int32_t B, int32_t C) {
  // A zero divisor gives -1 instead of dividing.
  if (C == 0) return -1;
  int64_t P = int64_t(A) * B;
  bool Neg = (P < 0) != (C < 0);
  // The product is formed in 64 bits so it cannot overflow; MulDiv(-10, 72, 96) is -720 / 96 =
  // -7.5, so Q = (720 + 48) / 96 = 8 and the result is -8.
  int64_t Q = (std::llabs(P) + std::llabs(int64_t(C)) / 2) / std::llabs(int64_t(C));
  return int32_t(Neg ? -Q : Q);
}

}  // namespace

bool ColorToIdent(TColor Color, std::string& Ident) {
  std::string_view Name;
  const TIdentMap* Map = ColorIdents();
  // Fails when there is no map or the value has no name.
  if (!Map || !Map->IntToIdent(Color, Name)) return false;
  Ident = Name;
  return true;
}

bool IdentToColor(std::string_view Ident, TColor& Color) {
  int64_t V = 0;
  const TIdentMap* Map = ColorIdents();
  if (!Map || !Map->IdentToInt(Ident, V)) return false;
  Color = TColor(V);
  return true;
}

std::string ColorToString(TColor Color) {
  std::string S;
  if (ColorToIdent(Color, S)) return S;
  char Buf[16];
  // Eight uppercase hex digits of the unsigned value: 255 gives $000000FF and -1 gives $FFFFFFFF.
  std::snprintf(Buf, sizeof Buf, "$%08X", uint32_t(Color));
  return Buf;
}

TColor StringToColor(std::string_view S) {
  TColor C = 0;
  if (IdentToColor(S, C)) return C;
  std::string T(S);
  char* End = nullptr;
  long long V = 0;
  // Names are tried first; a leading $ means hex, anything else decimal.
  if (!T.empty() && T[0] == '$')
    V = std::strtoll(T.c_str() + 1, &End, 16);
  else if (!T.empty())
    V = std::strtoll(T.c_str(), &End, 10);
  // A lone $ is rejected here because strtoll on the empty rest parses nothing, leaves End on the
  // terminator and would give 0; trailing characters and values outside INT32_MIN..UINT32_MAX also
  // throw.
  if (T.empty() || T == "$" || *End != '\0' || V < INT32_MIN || V > UINT32_MAX)
    throw EConvertError("\"" + T + "\" is not a valid colour");
  // Negative decimals wrap through the unsigned cast: -1 becomes 0xFFFFFFFF.
  return TColor(uint32_t(V));
}

// { TGraphicsObject }

void TGraphicsObject::Changed() {
  NotifyOwnerOfChange(this);
}

// Setters share one shape: assign, and tell the owner only on a real change.
#define LCL_GRAPHICS_SETTER(Class, Prop, Type, Field) \
  void Class::Set##Prop(Type Value) {                 \
    if (Field == Value) return;                       \
    Field = Value;                                    \
    Changed();                                        \
  }

// { TFont }

void TFont::Assign(const TPersistent* Source) {
  auto* F = dynamic_cast<const TFont*>(Source);
  if (!F) return TPersistent::Assign(Source);
  // Returns without Changed when all fields match, PixelsPerInch included, since IsEqual alone
  // ignores it.
  if (IsEqual(*F) && FPixelsPerInch == F->FPixelsPerInch) return;
  FName = F->FName;
  FHeight = F->FHeight;
  FColor = F->FColor;
  FOrientation = F->FOrientation;
  FPixelsPerInch = F->FPixelsPerInch;
  FCharSet = F->FCharSet;
  FStyle = F->FStyle;
  FPitch = F->FPitch;
  FQuality = F->FQuality;
  Changed();
}

bool TFont::IsEqual(const TFont& O) const {
  return FName == O.FName && FHeight == O.FHeight && FColor == O.FColor &&
         FOrientation == O.FOrientation && FCharSet == O.FCharSet && FStyle == O.FStyle &&
         FPitch == O.FPitch && FQuality == O.FQuality;
}

bool TFont::IsDefault() const {
  // Compared with one default-built font made on first use; PixelsPerInch takes no part.
  static const TFont Fresh;
  return IsEqual(Fresh);
}

void TFont::SetName(const std::string& Value) {
  if (FName == Value) return;
  FName = Value;
  Changed();
}

LCL_GRAPHICS_SETTER(TFont, Height, int32_t, FHeight)
LCL_GRAPHICS_SETTER(TFont, Color, TColor, FColor)
LCL_GRAPHICS_SETTER(TFont, Style, TFontStyles, FStyle)
LCL_GRAPHICS_SETTER(TFont, CharSet, uint8_t, FCharSet)
LCL_GRAPHICS_SETTER(TFont, Pitch, TFontPitch, FPitch)
LCL_GRAPHICS_SETTER(TFont, Quality, TFontQuality, FQuality)
LCL_GRAPHICS_SETTER(TFont, Orientation, int32_t, FOrientation)

int32_t TFont::Size() const {
  // Height -16 at 96 per inch gives -MulDiv(-16, 72, 96) = 12 points; a positive Height gives a
  // negative Size.
  return -MulDiv(FHeight, 72, FPixelsPerInch);
}

void TFont::SetSize(int32_t Value) {
  // SetSize(12) at 96 gives Height -16, so a point size always turns into a negative height.
  SetHeight(-MulDiv(Value, FPixelsPerInch, 72));
}

void TFont::SetPixelsPerInch(int32_t Value) {
  // Keeps the point size, as a font moved to another resolution does.
  if (Value <= 0 || Value == FPixelsPerInch) return;
  // Size is read at the old resolution: Height -16 at 96 is 12 points, and at 144 it becomes
  // -MulDiv(12, 144, 72) = -24; a Height of 0 stays 0.
  int32_t Points = Size();
  FPixelsPerInch = Value;
  if (FHeight != 0) SetSize(Points);
}

// { TPen }

void TPen::Assign(const TPersistent* Source) {
  auto* P = dynamic_cast<const TPen*>(Source);
  if (!P) return TPersistent::Assign(Source);
  FColor = P->FColor;
  FWidth = P->FWidth;
  FStyle = P->FStyle;
  FMode = P->FMode;
  FEndCap = P->FEndCap;
  FJoinStyle = P->FJoinStyle;
  FCosmetic = P->FCosmetic;
  // Unlike the font's Assign, this copies and calls Changed even when nothing differs.
  Changed();
}

LCL_GRAPHICS_SETTER(TPen, Color, TColor, FColor)
LCL_GRAPHICS_SETTER(TPen, Width, int32_t, FWidth)
LCL_GRAPHICS_SETTER(TPen, Style, TPenStyle, FStyle)
LCL_GRAPHICS_SETTER(TPen, Mode, TPenMode, FMode)
LCL_GRAPHICS_SETTER(TPen, EndCap, TPenEndCap, FEndCap)
LCL_GRAPHICS_SETTER(TPen, JoinStyle, TPenJoinStyle, FJoinStyle)
LCL_GRAPHICS_SETTER(TPen, Cosmetic, bool, FCosmetic)

// { TBrush }

void TBrush::Assign(const TPersistent* Source) {
  auto* B = dynamic_cast<const TBrush*>(Source);
  if (!B) return TPersistent::Assign(Source);
  FColor = B->FColor;
  FStyle = B->FStyle;
  Changed();
}

LCL_GRAPHICS_SETTER(TBrush, Color, TColor, FColor)
LCL_GRAPHICS_SETTER(TBrush, Style, TBrushStyle, FStyle)

#undef LCL_GRAPHICS_SETTER

// { registration }

void RegisterGraphics() {
  RegisterPersistentFactory("TFont",
                            [](const TClassInfo* C) -> TPersistent* { return new TFont(C); });
  RegisterPersistentFactory("TPen",
                            [](const TClassInfo* C) -> TPersistent* { return new TPen(C); });
  RegisterPersistentFactory("TBrush",
                            [](const TClassInfo* C) -> TPersistent* { return new TBrush(C); });

  using namespace propbind;
  Bind<&TFont::Name, &TFont::SetName>("TFont", "Name");
  Bind<&TFont::Height, &TFont::SetHeight>("TFont", "Height");
  // Size and Height are both bound, and each writes FHeight.
  Bind<&TFont::Size, &TFont::SetSize>("TFont", "Size");
  Bind<&TFont::Color, &TFont::SetColor>("TFont", "Color");
  Bind<&TFont::Style, &TFont::SetStyle>("TFont", "Style");
  Bind<&TFont::CharSet, &TFont::SetCharSet>("TFont", "CharSet");
  Bind<&TFont::Pitch, &TFont::SetPitch>("TFont", "Pitch");
  Bind<&TFont::Quality, &TFont::SetQuality>("TFont", "Quality");
  Bind<&TFont::Orientation, &TFont::SetOrientation>("TFont", "Orientation");
  RegisterStoredFunc("TFont", "Name", [](const TPersistent* I, const TPropInfo*) {
    // Name is left out of the stream when it is "default", and Height below when it is 0.
    return static_cast<const TFont*>(I)->Name() != "default";
  });
  RegisterStoredFunc("TFont", "Height", [](const TPersistent* I, const TPropInfo*) {
    return static_cast<const TFont*>(I)->Height() != 0;
  });

  Bind<&TPen::Color, &TPen::SetColor>("TPen", "Color");
  Bind<&TPen::Width, &TPen::SetWidth>("TPen", "Width");
  Bind<&TPen::Style, &TPen::SetStyle>("TPen", "Style");
  Bind<&TPen::Mode, &TPen::SetMode>("TPen", "Mode");
  Bind<&TPen::EndCap, &TPen::SetEndCap>("TPen", "EndCap");
  Bind<&TPen::JoinStyle, &TPen::SetJoinStyle>("TPen", "JoinStyle");
  Bind<&TPen::Cosmetic, &TPen::SetCosmetic>("TPen", "Cosmetic");

  Bind<&TBrush::Color, &TBrush::SetColor>("TBrush", "Color");
  Bind<&TBrush::Style, &TBrush::SetStyle>("TBrush", "Style");
}

}  // namespace lcl

// Graphics values of the platform: colours with their cl* identifiers, and
// the font, pen and brush objects that controls own. Images live in picture.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "classes.h"

namespace lcl {

// { TColor }

using TColor = int32_t;
using TGraphicsColor = TColor;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
// System colours: the high bit marks an index into the widgetset's palette.
inline constexpr TColor SysColorBase = TColor(0x80000000u);
inline constexpr TColor clWindow = SysColorBase + 5;
inline constexpr TColor clWindowText = SysColorBase + 8;
inline constexpr TColor clBtnFace = SysColorBase + 15;

// The identifier table of TColor ("clRed" <-> $0000FF), as the reader and the
// writer use it. False when the value has no name / the name is not accepted.
bool ColorToIdent(TColor Color, std::string& Ident);
bool IdentToColor(std::string_view Ident, TColor& Color);
// "clRed" or "$000000FF", the way the inspector shows a colour.
std::string ColorToString(TColor Color);
// Accepts identifiers and numbers ($hex or decimal); EConvertError otherwise.
TColor StringToColor(std::string_view S);

// { TGraphicsObject }

// Font, pen and brush tell their owner when they change, so a control can
// drop ParentFont or repaint.
class TGraphicsObject : public TPersistent {
 public:
  void Changed();

 protected:
  using TPersistent::TPersistent;
};

// { TFont }

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = uint8_t;  // bit set over TFontStyle
enum class TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };
enum class TFontQuality : uint8_t {
  fqDefault,
  fqDraft,
  fqProof,
  fqNonAntialiased,
  fqAntialiased,
  fqCleartype,
  fqCleartypeNatural
};

inline constexpr uint8_t DEFAULT_CHARSET = 1;
inline constexpr int32_t ScreenPixelsPerInch = 96;

class TFont : public TGraphicsObject {
  LCL_DECLARE_CLASS(TFont)

 public:
  explicit TFont(const TClassInfo* Class = &StaticClass()) : TGraphicsObject(Class) {}

  void Assign(const TPersistent* Source) override;
  bool IsEqual(const TFont& Other) const;
  // All published values at their defaults (a parent font need not be copied).
  bool IsDefault() const;

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  // Negative: character height in pixels; 0: the widgetset's default size.
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t Value);
  // In points, derived from Height at PixelsPerInch.
  int32_t Size() const;
  void SetSize(int32_t Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  uint8_t CharSet() const { return FCharSet; }
  void SetCharSet(uint8_t Value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch Value);
  TFontQuality Quality() const { return FQuality; }
  void SetQuality(TFontQuality Value);
  int32_t Orientation() const { return FOrientation; }
  void SetOrientation(int32_t Value);
  int32_t PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int32_t Value);

 private:
  std::string FName = "default";
  int32_t FHeight = 0;
  TColor FColor = clDefault;
  int32_t FOrientation = 0;
  int32_t FPixelsPerInch = ScreenPixelsPerInch;
  uint8_t FCharSet = DEFAULT_CHARSET;
  TFontStyles FStyle = 0;
  TFontPitch FPitch = TFontPitch::fpDefault;
  TFontQuality FQuality = TFontQuality::fqDefault;
};

// { TPen }

enum class TPenStyle : uint8_t {
  psSolid,
  psDash,
  psDot,
  psDashDot,
  psDashDotDot,
  psinsideFrame,
  psPattern,
  psClear
};
enum class TPenMode : uint8_t {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};
enum class TPenEndCap : uint8_t { pecRound, pecSquare, pecFlat };
enum class TPenJoinStyle : uint8_t { pjsRound, pjsBevel, pjsMiter };

class TPen : public TGraphicsObject {
  LCL_DECLARE_CLASS(TPen)

 public:
  explicit TPen(const TClassInfo* Class = &StaticClass()) : TGraphicsObject(Class) {}
  void Assign(const TPersistent* Source) override;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode Value);
  TPenEndCap EndCap() const { return FEndCap; }
  void SetEndCap(TPenEndCap Value);
  TPenJoinStyle JoinStyle() const { return FJoinStyle; }
  void SetJoinStyle(TPenJoinStyle Value);
  bool Cosmetic() const { return FCosmetic; }
  void SetCosmetic(bool Value);

 private:
  TColor FColor = clBlack;
  int32_t FWidth = 1;
  TPenStyle FStyle = TPenStyle::psSolid;
  TPenMode FMode = TPenMode::pmCopy;
  TPenEndCap FEndCap = TPenEndCap::pecRound;
  TPenJoinStyle FJoinStyle = TPenJoinStyle::pjsRound;
  bool FCosmetic = true;
};

// { TBrush }

enum class TBrushStyle : uint8_t {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross,
  bsImage,
  bsPattern
};

class TBrush : public TGraphicsObject {
  LCL_DECLARE_CLASS(TBrush)

 public:
  explicit TBrush(const TClassInfo* Class = &StaticClass()) : TGraphicsObject(Class) {}
  void Assign(const TPersistent* Source) override;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = TBrushStyle::bsSolid;
};

void RegisterGraphics();

}  // namespace lcl

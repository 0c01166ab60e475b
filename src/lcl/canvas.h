// TCanvas: the platform's drawing surface, as controls paint themselves in
// Paint. Standard C++ only; the widgetset supplies the implementation (over
// QPainter) and hands it to TControl::Paint.
//
// Coordinates are pixels in the control's own space, (0,0) at its top left.
// Rectangles are half-open as on the platform: Right and Bottom are one past
// the last pixel. Shapes (Rectangle, Ellipse, Pie, RoundRect, Polygon) are
// outlined with Pen and filled with Brush; bsClear brushes and psClear pens
// draw nothing. Text uses Font; TextOut fills the text's box with Brush
// unless the brush is bsClear. Colours are TColor values, system colours
// (clBtnFace...) and clDefault included.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "controls.h"
#include "graphics.h"
#include "textmetrics.h"

namespace lcl {

class TGraphic;

inline TRect Rect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  return {Left, Top, Right, Bottom};
}
inline TRect Bounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  return {Left, Top, TRect::SatSum(Left, Width), TRect::SatSum(Top, Height)};
}

enum class TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum class TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };
enum class TGradientDirection : uint8_t { gdVertical, gdHorizontal };

// How TextRect places text in its rectangle.
struct TTextStyle {
  TAlignment Alignment = TAlignment::taLeftJustify;
  TTextLayout Layout = TTextLayout::tlTop;
  bool SingleLine = false;  // line breaks are not honoured
  bool Clipping = true;     // nothing is drawn outside the rectangle
  bool ExpandTabs = false;
  bool ShowPrefix = false;  // "&x" underlines x; "&&" shows "&"
  bool Wordbreak = false;   // long lines wrap at word boundaries
  bool Opaque = false;      // the rectangle is filled with Brush first
  bool SystemFont = false;  // the widgetset's default font instead of Font
  bool RightToLeft = false;
  bool EndEllipsis = false;  // text that does not fit ends in "..."
};

class TCanvas {
 public:
  TCanvas();
  virtual ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // { drawing tools: change them freely, they apply to the next call }
  TBrush* Brush() { return &FBrush; }
  TPen* Pen() { return &FPen; }
  TFont* Font() { return &FFont; }
  // Defaults of TextRect when no style is passed.
  TTextStyle TextStyle;

  // Size of the surface.
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  // Area that needs painting; drawing outside is clipped.
  virtual TRect ClipRect() const = 0;

  // { lines }
  TPoint PenPos() const { return FPenPos; }
  void MoveTo(int32_t X, int32_t Y) { FPenPos = {X, Y}; }
  // A line from PenPos to (X, Y), the end point excluded; PenPos moves there.
  void LineTo(int32_t X, int32_t Y);
  void Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  void Line(TPoint P1, TPoint P2) { Line(P1.X, P1.Y, P2.X, P2.Y); }
  // Open path through Points with Pen.
  virtual void Polyline(std::span<const TPoint> Points) = 0;

  // { shapes: outline with Pen, interior with Brush }
  virtual void Rectangle(const TRect& R) = 0;
  void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    Rectangle(Rect(X1, Y1, X2, Y2));
  }
  virtual void RoundRect(const TRect& R, int32_t RX, int32_t RY) = 0;
  virtual void Ellipse(const TRect& R) = 0;
  void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) { Ellipse(Rect(X1, Y1, X2, Y2)); }
  // The slice of the ellipse in R from the ray towards (SX, SY) counter-
  // clockwise to the ray towards (EX, EY).
  virtual void Pie(const TRect& R, int32_t SX, int32_t SY, int32_t EX, int32_t EY) = 0;
  void Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
           int32_t Y4) {
    Pie(Rect(X1, Y1, X2, Y2), X3, Y3, X4, Y4);
  }
  // The arc of the same slice, outline only.
  virtual void Arc(const TRect& R, int32_t SX, int32_t SY, int32_t EX, int32_t EY) = 0;
  // Closed shape through Points.
  virtual void Polygon(std::span<const TPoint> Points) = 0;

  // { areas }
  // Fills R with Brush; no outline.
  virtual void FillRect(const TRect& R) = 0;
  void FillRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) { FillRect(Rect(X1, Y1, X2, Y2)); }
  // One pixel in Color at every Step-th point of R (counted from the
  // canvas origin): a designer's grid. Canvases with a faster way override it.
  virtual void DotGrid(const TRect& R, int32_t Step, TColor Color);
  // A one-pixel border inside R in Brush's colour.
  virtual void FrameRect(const TRect& R) = 0;
  // A 3-D border of Width pixels inside R; R shrinks to the area inside it.
  void Frame3D(TRect& R, TColor TopLeft, TColor BottomRight, int32_t Width);
  virtual void GradientFill(const TRect& R, TColor Start, TColor Stop, TGradientDirection Dir) = 0;

  // { text }
  // Text with its top left at (X, Y); PenPos moves to its end.
  virtual void TextOut(int32_t X, int32_t Y, std::string_view Text) = 0;
  // Text within R starting at (X, Y) for left/top placement; Style decides
  // alignment, wrapping, clipping and the rest.
  virtual void TextRect(const TRect& R, int32_t X, int32_t Y, std::string_view Text,
                        const TTextStyle& Style) = 0;
  void TextRect(const TRect& R, int32_t X, int32_t Y, std::string_view Text) {
    TextRect(R, X, Y, Text, TextStyle);
  }
  virtual TSize TextExtent(std::string_view Text) = 0;
  int32_t TextWidth(std::string_view Text) { return TextExtent(Text).cx; }
  int32_t TextHeight(std::string_view Text) { return TextExtent(Text).cy; }

  // { images }
  // The graphic at its own size with its top left at (X, Y); an empty or
  // undecodable graphic draws nothing.
  virtual void Draw(int32_t X, int32_t Y, const TGraphic* Graphic) = 0;
  // The graphic scaled to fill R.
  virtual void StretchDraw(const TRect& R, const TGraphic* Graphic) = 0;
  // The graphic's size in pixels; {0,0} when empty or undecodable.
  virtual TSize GraphicSize(const TGraphic* Graphic) = 0;

 protected:
  TPoint FPenPos;
  virtual void DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) = 0;

 private:
  TBrush FBrush;
  TPen FPen;
  TFont FFont;
};

// { painters of the catalogue's classes }
// Classes without a C++ class of their own draw through a painter the
// widgetset registers for them; TControl::Paint runs the nearest one.
using TControlPainter = void (*)(TControl& Control, TCanvas& Canvas);
void RegisterControlPainter(std::string_view ClassName, TControlPainter Painter);
TControlPainter FindControlPainter(const TClassInfo* Class);

}  // namespace lcl

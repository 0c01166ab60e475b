/*
 * Implements the canvas operations built on the abstract DrawLine and FillRect, keeping PenPos in
 * step, and holds the registry of control painters looked up by class.
 */
#include "canvas.h"

#include "classregistry.h"

namespace lcl {

// { TCanvas }

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::LineTo(int32_t X, int32_t Y) {
  DrawLine(FPenPos.X, FPenPos.Y, X, Y);
  FPenPos = {X, Y};
}

void TCanvas::Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  DrawLine(X1, Y1, X2, Y2);
  FPenPos = {X2, Y2};
}

// Each pass draws one ring with a one-pixel pen, top and left in TopLeft, right and bottom in
// BottomRight, then shrinks R by one on every side: R (0,0,10,10) with Width 2 ends as (2,2,8,8).
// The loop stops early once R is a pixel or less wide or high.
void TCanvas::Frame3D(TRect& R, TColor TopLeft, TColor BottomRight, int32_t Width) {
  // Drawn with the pen's colour and the brush untouched, as the platform does.
  TColor OldColor = FPen.Color();
  int32_t OldWidth = FPen.Width();
  FPen.SetWidth(1);
  for (int32_t I = 0; I < Width && R.Width() > 1 && R.Height() > 1; ++I) {
    FPen.SetColor(TopLeft);
    DrawLine(R.Left, R.Bottom - 1, R.Left, R.Top);
    DrawLine(R.Left, R.Top, R.Right - 1, R.Top);
    FPen.SetColor(BottomRight);
    DrawLine(R.Right - 1, R.Top, R.Right - 1, R.Bottom - 1);
    // Drawn to R.Left - 1 because the end point is excluded, so the bottom-left pixel is still
    // painted.
    DrawLine(R.Right - 1, R.Bottom - 1, R.Left - 1, R.Bottom - 1);
    R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  }
  FPen.SetColor(OldColor);
  FPen.SetWidth(OldWidth);
}

// { painters }

namespace {
TClassRegistry<TControlPainter>& Painters() {
  static TClassRegistry<TControlPainter> P;
  return P;
}
}  // namespace

void RegisterControlPainter(std::string_view ClassName, TControlPainter Painter) {
  Painters().Register(ClassName, Painter);
}

TControlPainter FindControlPainter(const TClassInfo* Class) {
  return Painters().Find(Class, nullptr);
}

void TCanvas::DotGrid(const TRect& R, int32_t Step, TColor Color) {
  if (Step <= 0) return;
  const TColor Old = Brush()->Color();
  Brush()->SetColor(Color);
  // First multiple of Step at or after Left: Left 13, Step 5 gives 13 + 2 = 15; Left 10 gives 10;
  // Left at or below 0 starts at 0.
  const int32_t X0 = R.Left <= 0 ? 0 : R.Left + (Step - R.Left % Step) % Step;
  const int32_t Y0 = R.Top <= 0 ? 0 : R.Top + (Step - R.Top % Step) % Step;
  for (int32_t Y = Y0; Y < R.Bottom; Y += Step)
    for (int32_t X = X0; X < R.Right; X += Step) FillRect(X, Y, X + 1, Y + 1);
  // Restores the brush so the grid leaves the caller's colour as it was.
  Brush()->SetColor(Old);
}

}  // namespace lcl

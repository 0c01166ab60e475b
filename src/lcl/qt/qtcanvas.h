// TCanvas over a QPainter: what Paint draws on inside the widgetset.
#pragma once

#include <QPainter>

#include "lcl/canvas.h"

namespace lcl::qt {

class TQtCanvas : public TCanvas {
 public:
  // Paints on Painter's device, Width x Height, ClipRect the area to redraw.
  TQtCanvas(QPainter& Painter, int32_t Width, int32_t Height, const QRect& Clip);

  using TCanvas::Ellipse;
  using TCanvas::FillRect;
  using TCanvas::Pie;
  using TCanvas::Rectangle;
  using TCanvas::TextRect;

  // The painter underneath, for painters that draw pixels TCanvas cannot
  // (a back buffer, part of an image).
  QPainter& Painter() { return FPainter; }

  int32_t Width() const override { return FWidth; }
  int32_t Height() const override { return FHeight; }
  TRect ClipRect() const override;

  void Polyline(std::span<const TPoint> Points) override;
  void Rectangle(const TRect& R) override;
  void RoundRect(const TRect& R, int32_t RX, int32_t RY) override;
  void Ellipse(const TRect& R) override;
  void Pie(const TRect& R, int32_t SX, int32_t SY, int32_t EX, int32_t EY) override;
  void Arc(const TRect& R, int32_t SX, int32_t SY, int32_t EX, int32_t EY) override;
  void Polygon(std::span<const TPoint> Points) override;
  void FillRect(const TRect& R) override;
  void DotGrid(const TRect& R, int32_t Step, TColor Color) override;
  void FrameRect(const TRect& R) override;
  void GradientFill(const TRect& R, TColor Start, TColor Stop, TGradientDirection Dir) override;
  void TextOut(int32_t X, int32_t Y, std::string_view Text) override;
  void TextRect(const TRect& R, int32_t X, int32_t Y, std::string_view Text,
                const TTextStyle& Style) override;
  TSize TextExtent(std::string_view Text) override;
  void Draw(int32_t X, int32_t Y, const TGraphic* Graphic) override;
  void StretchDraw(const TRect& R, const TGraphic* Graphic) override;
  TSize GraphicSize(const TGraphic* Graphic) override;

 protected:
  void DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;

 private:
  // Pen and brush of the painter from the canvas's tools; false: nothing to draw.
  void UsePen();
  void UseBrush();
  void UseTools();
  QImage ImageOf(const TGraphic* Graphic);

  QPainter& FPainter;
  int32_t FWidth, FHeight;
  QRect FClip;
};

}  // namespace lcl::qt

/*
 * Carries out the canvas drawing calls on the QPainter given to the constructor, which is held by
 * reference and so must outlive the canvas. Each shape call first copies the current pen, the
 * brush or both onto the painter through UsePen and UseBrush. Text calls set the font and a pen in
 * the font colour, so painter state left by one call is replaced by the next. Rectangle-bounded
 * shapes are inset so their outlines stay inside the rectangle, and curved shapes switch
 * antialiasing on only around their own draw. Images are decoded from the graphic's bytes again on
 * every Draw, StretchDraw or GraphicSize call.
 */
#include "qtcanvas.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

#include "lcl/layout.h"
#include "lcl/picture.h"
#include "qtwidgetset.h"

namespace lcl::qt {

namespace {
// Builds the QRect from the top-left corner plus TRect's Width() and Height(); ClipRect below goes
// the other way and adds 1 because QRect's right() and bottom() are the last pixels inside.
QRect ToQ(const TRect& R) {
  return QRect(R.Left, R.Top, R.Width(), R.Height());
}
QString QText(std::string_view Text) {
  // The text goes through the layout engine's ShownText first and is decoded as UTF-8 with an
  // explicit length, so the view need not end in a null.
  const std::string_view S = TLayoutEngine::ShownText(Text);
  return QString::fromUtf8(S.data(), qsizetype(S.size()));
}
Qt::BrushStyle BrushStyleOf(TBrushStyle S) {
  switch (S) {
    case TBrushStyle::bsClear: return Qt::NoBrush;
    case TBrushStyle::bsHorizontal: return Qt::HorPattern;
    case TBrushStyle::bsVertical: return Qt::VerPattern;
    case TBrushStyle::bsFDiagonal: return Qt::FDiagPattern;
    case TBrushStyle::bsBDiagonal: return Qt::BDiagPattern;
    case TBrushStyle::bsCross: return Qt::CrossPattern;
    case TBrushStyle::bsDiagCross: return Qt::DiagCrossPattern;
    // Every other style, bsSolid included, fills solidly.
    default: return Qt::SolidPattern;
  }
}
Qt::PenStyle PenStyleOf(TPenStyle S) {
  switch (S) {
    case TPenStyle::psDash: return Qt::DashLine;
    case TPenStyle::psDot: return Qt::DotLine;
    case TPenStyle::psDashDot: return Qt::DashDotLine;
    case TPenStyle::psDashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::psClear: return Qt::NoPen;
    // Every other style, psSolid included, draws a solid line.
    default: return Qt::SolidLine;
  }
}
// Degrees (Qt's 1/16ths) of the ray from the centre of R towards (X, Y).
int AngleTo(const QRectF& R, int32_t X, int32_t Y) {
  // Y is negated because Qt angles run counterclockwise while y grows downward; dy is scaled by
  // the width and dx by the height. Example: in a rect 200 wide and 100 tall, a point 100 right of
  // and 50 above the centre gives atan2(50*200, 100*100), which is 45 degrees.
  double A = std::atan2(-(Y - R.center().y()) * R.width(), (X - R.center().x()) * R.height());
  // Radians become degrees and then sixteenths, rounded to the nearest, so 45 degrees returns 720.
  return int(std::lround(A * 180.0 / M_PI * 16.0));
}
}  // namespace

TQtCanvas::TQtCanvas(QPainter& Painter, int32_t Width, int32_t Height, const QRect& Clip)
    : FPainter(Painter), FWidth(Width), FHeight(Height), FClip(Clip) {
  Font()->SetColor(clWindowText);
}

TRect TQtCanvas::ClipRect() const {
  // Adding 1 turns QRect's inclusive right and bottom into the exclusive edges TRect uses.
  return {FClip.left(), FClip.top(), FClip.right() + 1, FClip.bottom() + 1};
}

void TQtCanvas::UsePen() {
  TPen* P = Pen();
  QPen Q(ColorToQColor(P->Color(), Qt::black));
  Q.setStyle(PenStyleOf(P->Style()));
  // A width of 0 or less still draws 1 pixel, and flat caps keep strokes from reaching past their
  // end points.
  Q.setWidth(std::max(1, P->Width()));
  Q.setCapStyle(Qt::FlatCap);
  Q.setJoinStyle(Qt::MiterJoin);
  FPainter.setPen(Q);
}

void TQtCanvas::UseBrush() {
  TBrush* B = Brush();
  FPainter.setBrush(QBrush(ColorToQColor(B->Color(), Qt::white), BrushStyleOf(B->Style())));
}

void TQtCanvas::UseTools() {
  UsePen();
  UseBrush();
}

void TQtCanvas::DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  UsePen();
  // The end point is not drawn, as on the platform.
  int DX = (X2 > X1) - (X2 < X1), DY = (Y2 > Y1) - (Y2 < Y1);
  if (DX == 0 && DY == 0) return;
  if ((DX == 0 || DY == 0) && Pen()->Style() == TPenStyle::psSolid) {
    // Axis-aligned solid lines cover whole pixels, as on the platform.
    int W = std::max(1, Pen()->Width());
    // X2 - DX is the last pixel drawn, one step back from the end. Example: (5,10) to (9,10) at
    // width 1 gives XA 5 and XB 8, so the fill is 4 pixels wide and covers columns 5 to 8.
    int XA = std::min(X1, X2 - DX), XB = std::max(X1, X2 - DX);
    int YA = std::min(Y1, Y2 - DY), YB = std::max(Y1, Y2 - DY);
    // The pen is centred on the line: width 3 shifts up by 1 and covers rows 9 to 11 for Y 10,
    // while width 4 also shifts by 1 and covers rows 9 to 12.
    QRect R = DY == 0 ? QRect(XA, YA - (W - 1) / 2, XB - XA + 1, W)
                      : QRect(XA - (W - 1) / 2, YA, W, YB - YA + 1);
    FPainter.fillRect(R, ColorToQColor(Pen()->Color(), Qt::black));
  } else if (DX == 0 || DY == 0)
    FPainter.drawLine(X1, Y1, X2 - DX, Y2 - DY);
  else
    FPainter.drawLine(QPointF(X1 + 0.5, Y1 + 0.5), QPointF(X2 + 0.5, Y2 + 0.5));
}

void TQtCanvas::Polyline(std::span<const TPoint> Points) {
  if (Points.size() < 2) return;
  UsePen();
  QPolygon P;
  for (const TPoint& Pt : Points) P << QPoint(Pt.X, Pt.Y);
  FPainter.drawPolyline(P);
}

void TQtCanvas::Rectangle(const TRect& R) {
  if (R.Width() <= 0 || R.Height() <= 0) return;
  UseTools();
  // The outline lies inside R: Qt draws a 1-pixel pen on the right/bottom edge.
  int W = Pen()->Style() == TPenStyle::psClear ? 0 : std::max(1, Pen()->Width());
  FPainter.drawRect(QRectF(R.Left + W / 2.0, R.Top + W / 2.0, R.Width() - W, R.Height() - W));
}

void TQtCanvas::RoundRect(const TRect& R, int32_t RX, int32_t RY) {
  if (R.Width() <= 0 || R.Height() <= 0) return;
  UseTools();
  FPainter.setRenderHint(QPainter::Antialiasing, true);
  // Qt takes corner radii, so RX and RY are halved and act as the width and height of the corner
  // ellipse.
  FPainter.drawRoundedRect(QRectF(R.Left + 0.5, R.Top + 0.5, R.Width() - 1, R.Height() - 1),
                           RX / 2.0, RY / 2.0);
  FPainter.setRenderHint(QPainter::Antialiasing, false);
}

void TQtCanvas::Ellipse(const TRect& R) {
  UseTools();
  FPainter.setRenderHint(QPainter::Antialiasing, true);
  FPainter.drawEllipse(QRectF(R.Left + 0.5, R.Top + 0.5, R.Width() - 1, R.Height() - 1));
  FPainter.setRenderHint(QPainter::Antialiasing, false);
}

void TQtCanvas::Pie(const TRect& R, int32_t SX, int32_t SY, int32_t EX, int32_t EY) {
  QRectF Q(R.Left + 0.5, R.Top + 0.5, R.Width() - 1, R.Height() - 1);
  int A1 = AngleTo(Q, SX, SY), A2 = AngleTo(Q, EX, EY);
  int Span = A2 - A1;
  // Adding a full turn makes the arc always run counterclockwise from start to end; equal angles
  // give a full circle. Example: A1 720 and A2 0 give a Span of 5040.
  if (Span <= 0) Span += 360 * 16;
  UseTools();
  FPainter.setRenderHint(QPainter::Antialiasing, true);
  FPainter.drawPie(Q, A1, Span);
  FPainter.setRenderHint(QPainter::Antialiasing, false);
}

void TQtCanvas::Arc(const TRect& R, int32_t SX, int32_t SY, int32_t EX, int32_t EY) {
  QRectF Q(R.Left + 0.5, R.Top + 0.5, R.Width() - 1, R.Height() - 1);
  int A1 = AngleTo(Q, SX, SY), A2 = AngleTo(Q, EX, EY);
  int Span = A2 - A1;
  if (Span <= 0) Span += 360 * 16;
  // An arc only strokes, so the painter's brush is left as it was.
  UsePen();
  FPainter.setRenderHint(QPainter::Antialiasing, true);
  FPainter.drawArc(Q, A1, Span);
  FPainter.setRenderHint(QPainter::Antialiasing, false);
}

void TQtCanvas::Polygon(std::span<const TPoint> Points) {
  if (Points.size() < 2) return;
  UseTools();
  QPolygon P;
  for (const TPoint& Pt : Points) P << QPoint(Pt.X, Pt.Y);
  FPainter.drawPolygon(P);
}

void TQtCanvas::FillRect(const TRect& R) {
  // Fills directly without UseBrush, so the painter's own brush is not changed.
  if (Brush()->Style() == TBrushStyle::bsClear) return;
  FPainter.fillRect(
      ToQ(R), QBrush(ColorToQColor(Brush()->Color(), Qt::white), BrushStyleOf(Brush()->Style())));
}

void TQtCanvas::DotGrid(const TRect& R, int32_t Step, TColor Color) {
  // Step is capped at 256, which bounds the tile's size.
  if (Step <= 0 || Step > 256 || R.Width() <= 0 || R.Height() <= 0) return;
  // One tile with one dot, repeated: a form's grid is thousands of dots.
  QPixmap Tile(Step, Step);
  // A transparent tile lets only the single dot show over what is already drawn.
  Tile.fill(Qt::transparent);
  {
    // The tile's painter sits in its own scope so it ends before the pixmap is used for drawing.
    QPainter P(&Tile);
    P.fillRect(0, 0, 1, 1, ColorToQColor(Color, Qt::black));
  }
  // The offset is brought into 0..Step-1 even for negative coordinates, so dots fall on multiples
  // of Step in canvas coordinates. Example: Left -3 with Step 8 gives offset 5, which places tile
  // pixel 0 at x 0.
  FPainter.drawTiledPixmap(ToQ(R), Tile,
                           QPoint((R.Left % Step + Step) % Step, (R.Top % Step + Step) % Step));
}

void TQtCanvas::FrameRect(const TRect& R) {
  if (R.Width() <= 0 || R.Height() <= 0) return;
  // The frame is 1 pixel wide in the brush colour, drawn with fillRect, so the pen plays no part.
  QColor C = ColorToQColor(Brush()->Color(), Qt::black);
  FPainter.fillRect(R.Left, R.Top, R.Width(), 1, C);
  // Bottom - 1 and Right - 1 are the last row and column inside the exclusive edges.
  FPainter.fillRect(R.Left, R.Bottom - 1, R.Width(), 1, C);
  FPainter.fillRect(R.Left, R.Top, 1, R.Height(), C);
  FPainter.fillRect(R.Right - 1, R.Top, 1, R.Height(), C);
}

void TQtCanvas::GradientFill(const TRect& R, TColor Start, TColor Stop, TGradientDirection Dir) {
  // The gradient runs from the top-left corner to the top-right for horizontal, or to the
  // bottom-left for vertical.
  QLinearGradient G(R.Left, R.Top, Dir == TGradientDirection::gdHorizontal ? R.Right : R.Left,
                    Dir == TGradientDirection::gdVertical ? R.Bottom : R.Top);
  G.setColorAt(0, ColorToQColor(Start, Qt::white));
  G.setColorAt(1, ColorToQColor(Stop, Qt::white));
  FPainter.fillRect(ToQ(R), G);
}

void TQtCanvas::TextOut(int32_t X, int32_t Y, std::string_view Text) {
  QFont F = FontToQFont(Font());
  FPainter.setFont(F);
  QFontMetrics M(F);
  QString S = QText(Text);
  int W = M.horizontalAdvance(S);
  // A non-clear brush first paints the text cell: the text's advance wide and one line high.
  if (Brush()->Style() != TBrushStyle::bsClear)
    FPainter.fillRect(X, Y, W, M.height(), ColorToQColor(Brush()->Color(), Qt::white));
  FPainter.setPen(ColorToQColor(Font()->Color(), Qt::black));
  // drawText places the baseline, so the ascent is added to treat Y as the top of the text.
  FPainter.drawText(X, Y + M.ascent(), S);
  // The pen position moves to the end of the text, on the same top line.
  FPenPos = {X + W, Y};
}

void TQtCanvas::TextRect(const TRect& R, int32_t X, int32_t Y, std::string_view Text,
                         const TTextStyle& Style) {
  // SystemFont passes nullptr in place of the canvas font.
  QFont F = Style.SystemFont ? FontToQFont(nullptr) : FontToQFont(Font());
  FPainter.setFont(F);
  QRect Q = ToQ(R);
  if (Style.Opaque) FPainter.fillRect(Q, ColorToQColor(Brush()->Color(), Qt::white));
  int Flags = 0;
  switch (Style.Alignment) {
    case TAlignment::taLeftJustify: Flags |= Qt::AlignLeft; break;
    case TAlignment::taRightJustify: Flags |= Qt::AlignRight; break;
    case TAlignment::taCenter: Flags |= Qt::AlignHCenter; break;
  }
  switch (Style.Layout) {
    case TTextLayout::tlTop: Flags |= Qt::AlignTop; break;
    case TTextLayout::tlCenter: Flags |= Qt::AlignVCenter; break;
    case TTextLayout::tlBottom: Flags |= Qt::AlignBottom; break;
  }
  if (Style.SingleLine) Flags |= Qt::TextSingleLine;
  if (Style.Wordbreak) Flags |= Qt::TextWordWrap;
  if (Style.ExpandTabs) Flags |= Qt::TextExpandTabs;
  Flags |= Style.ShowPrefix ? Qt::TextShowMnemonic : 0;
  if (!Style.Clipping) Flags |= Qt::TextDontClip;
  QString S = QText(Text);
  // Without ShowPrefix, every & is doubled so Qt shows it literally and not as a mnemonic.
  if (!Style.ShowPrefix) S.replace(QLatin1Char('&'), QLatin1String("&&"));
  // (X, Y) moves the start for left/top placement.
  QRect Box = Q;
  // X only moves the left edge for left alignment, and never further left than R.
  if (Style.Alignment == TAlignment::taLeftJustify) Box.setLeft(std::max(Q.left(), int(X)));
  if (Style.Layout == TTextLayout::tlTop) Box.setTop(std::max(Q.top(), int(Y)));
  if (Style.EndEllipsis && Style.SingleLine) {
    QString Plain = QText(Text);
    // Elision measures the text before any & is doubled, and the doubling is done again on the
    // shortened result.
    S = QFontMetrics(F).elidedText(Plain, Qt::ElideRight, Box.width());
    if (!Style.ShowPrefix) S.replace(QLatin1Char('&'), QLatin1String("&&"));
  }
  // save and restore keep the clip and layout direction set here from reaching later calls.
  FPainter.save();
  // The clip narrows whatever clip the painter already has.
  if (Style.Clipping) FPainter.setClipRect(Q, Qt::IntersectClip);
  if (Style.RightToLeft) FPainter.setLayoutDirection(Qt::RightToLeft);
  FPainter.setPen(ColorToQColor(Font()->Color(), Qt::black));
  FPainter.drawText(Box, Flags, S);
  FPainter.restore();
}

TSize TQtCanvas::TextExtent(std::string_view Text) {
  QFontMetrics M(FontToQFont(Font()));
  return {M.horizontalAdvance(QText(Text)), M.height()};
}

QImage TQtCanvas::ImageOf(const TGraphic* Graphic) {
  // A null or empty graphic yields a null image. If loadFromData cannot decode the bytes, the
  // image also stays null, so Draw and StretchDraw draw nothing and GraphicSize reports 0 x 0.
  if (!Graphic || Graphic->Empty()) return {};
  std::string_view B = Graphic->ImageBytes();
  QImage I;
  I.loadFromData(reinterpret_cast<const uchar*>(B.data()), int(B.size()));
  return I;
}

void TQtCanvas::Draw(int32_t X, int32_t Y, const TGraphic* Graphic) {
  QImage I = ImageOf(Graphic);
  if (!I.isNull()) FPainter.drawImage(X, Y, I);
}

void TQtCanvas::StretchDraw(const TRect& R, const TGraphic* Graphic) {
  QImage I = ImageOf(Graphic);
  // The image is scaled to fill R.
  if (!I.isNull()) FPainter.drawImage(ToQ(R), I);
}

TSize TQtCanvas::GraphicSize(const TGraphic* Graphic) {
  QImage I = ImageOf(Graphic);
  return {I.width(), I.height()};
}

}  // namespace lcl::qt

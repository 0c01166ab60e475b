/*
 * Supplies TLookStyle, a QProxyStyle over Qt's Windows style that serves as the base of the look
 * styles. It zeroes button and tab shifts, sets a minimum slider length, stretches tabs across
 * their row and turns on hover for interactive run-time widgets. Its static helpers hold no state:
 * boxes, triangles, chevrons, the indicator square, progress chunks and tab outlines. Derived
 * looks call them from their drawing overrides.
 */
#include "qtlookstyles.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

#include "lcl/controls.h"
#include "qtwidgetset.h"

namespace lcl::qt {

TLookStyle::TLookStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

int TLookStyle::pixelMetric(PixelMetric Metric, const QStyleOption* Option,
                            const QWidget* Widget) const {
  switch (Metric) {
    // Neither platform draws a separate default-button ring or moves a
    // pressed button's caption.
    case PM_ButtonDefaultIndicator:
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarTabShiftVertical: return 0;
    // A slider no shorter than the platform's: a thumb, not a sliver.
    case PM_ScrollBarSliderMin: return 17;
    default: return QProxyStyle::pixelMetric(Metric, Option, Widget);
  }
}

QSize TLookStyle::sizeFromContents(ContentsType Type, const QStyleOption* Option, const QSize& Size,
                                   const QWidget* Widget) const {
  QSize S = QProxyStyle::sizeFromContents(Type, Option, Size, Widget);
  // Tabs span their row across, so the current one meets the pane whatever
  // height the layout gave the row.
  auto* Tab = qstyleoption_cast<const QStyleOptionTab*>(Option);
  // Only when a widget is known: west and east tabs take the bar's full width, and the others its
  // full height; the length along the row stays as the base computed it.
  if (Type == CT_TabBarTab && Tab && Widget) {
    const bool Vertical =
        Tab->shape == QTabBar::RoundedWest || Tab->shape == QTabBar::RoundedEast ||
        Tab->shape == QTabBar::TriangularWest || Tab->shape == QTabBar::TriangularEast;
    if (Vertical)
      S.setWidth(Widget->width());
    else
      S.setHeight(Widget->height());
  }
  return S;
}

namespace {
// Controls in design mode, and widgets with no control, get no hover, so the designer shows no hot
// states.
bool HoverShown(const QWidget* W) {
  const TControl* C = ControlOf(W);
  if (!C || C->HasState(csDesigning)) return false;
  return W->inherits("QAbstractButton") || W->inherits("QComboBox") ||
         W->inherits("QAbstractSlider") || W->inherits("QAbstractSpinBox") ||
         W->inherits("QTabBar") || W->inherits("QLineEdit");
}
}  // namespace

// WA_Hover makes Qt repaint the widget on mouse enter and leave, which the looks need in order to
// show State_MouseOver.
void TLookStyle::polish(QWidget* Widget) {
  QProxyStyle::polish(Widget);
  if (HoverShown(Widget)) Widget->setAttribute(Qt::WA_Hover, true);
}

void TLookStyle::unpolish(QWidget* Widget) {
  if (HoverShown(Widget)) Widget->setAttribute(Qt::WA_Hover, false);
  QProxyStyle::unpolish(Widget);
}

void TLookStyle::Box(QPainter* P, const QRect& R, const QColor& Border, const QColor& Fill) {
  // Empty rectangles draw nothing, and an invalid Fill leaves the inside untouched. The outline is
  // drawn on R shrunk by one, so its one-pixel stroke covers exactly R's edge pixels.
  if (R.width() <= 0 || R.height() <= 0) return;
  P->save();
  P->setRenderHint(QPainter::Antialiasing, false);
  if (Fill.isValid()) P->fillRect(R, Fill);
  P->setPen(Border);
  P->setBrush(Qt::NoBrush);
  P->drawRect(R.adjusted(0, 0, -1, -1));
  P->restore();
}

void TLookStyle::Triangle(QPainter* P, const QRect& R, TDir Dir, const QColor& Color, int Base) {
  // Base is capped to fit R with a pixel to spare on each side, made odd so the tip has a centre
  // pixel, and kept at least 3. For Base 7 in a 6 by 20 rectangle, min gives 4 and 4 | 1 gives 5.
  // Half is then 2 and Depth 3, so an up triangle spans from one row above the centre to one
  // below.
  Base = std::max(3, std::min({Base, R.width() - 2, R.height() - 2}) | 1);
  const int Half = Base / 2, Depth = Half + 1;
  const QPoint C = R.center();
  QPolygon T;
  switch (Dir) {
    case TDir::Up: {
      const int Y = C.y() - Depth / 2;
      T << QPoint(C.x(), Y) << QPoint(C.x() - Half, Y + Half) << QPoint(C.x() + Half, Y + Half);
      break;
    }
    case TDir::Down: {
      const int Y = C.y() - Depth / 2;
      T << QPoint(C.x() - Half, Y) << QPoint(C.x() + Half, Y) << QPoint(C.x(), Y + Half);
      break;
    }
    case TDir::Left: {
      const int X = C.x() - Depth / 2;
      T << QPoint(X, C.y()) << QPoint(X + Half, C.y() - Half) << QPoint(X + Half, C.y() + Half);
      break;
    }
    case TDir::Right: {
      const int X = C.x() - Depth / 2;
      T << QPoint(X, C.y() - Half) << QPoint(X, C.y() + Half) << QPoint(X + Half, C.y());
      break;
    }
  }
  P->save();
  P->setRenderHint(QPainter::Antialiasing, false);
  P->setPen(Color);
  P->setBrush(Color);
  P->drawPolygon(T);
  P->restore();
}

// The chevron does not scale with R, unlike Triangle: it is an open antialiased stroke, 7 units
// wide and 4 deep, around R's centre.
void TLookStyle::Chevron(QPainter* P, const QRect& R, TDir Dir, const QColor& Color) {
  const QPointF C = QRectF(R).center();
  const qreal W = 3.5, H = 2;
  QPainterPath Path;
  switch (Dir) {
    case TDir::Down:
      Path.moveTo(C.x() - W, C.y() - H);
      Path.lineTo(C.x(), C.y() + H);
      Path.lineTo(C.x() + W, C.y() - H);
      break;
    case TDir::Up:
      Path.moveTo(C.x() - W, C.y() + H);
      Path.lineTo(C.x(), C.y() - H);
      Path.lineTo(C.x() + W, C.y() + H);
      break;
    case TDir::Left:
      Path.moveTo(C.x() + H, C.y() - W);
      Path.lineTo(C.x() - H, C.y());
      Path.lineTo(C.x() + H, C.y() + W);
      break;
    case TDir::Right:
      Path.moveTo(C.x() - H, C.y() - W);
      Path.lineTo(C.x() + H, C.y());
      Path.lineTo(C.x() - H, C.y() + W);
      break;
  }
  P->save();
  P->setRenderHint(QPainter::Antialiasing, true);
  P->setPen(QPen(Color, 1.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  P->setBrush(Qt::NoBrush);
  P->drawPath(Path);
  P->restore();
}

TLookStyle::TDir TLookStyle::ArrowDir(PrimitiveElement Element) {
  switch (Element) {
    case PE_IndicatorArrowUp:
    case PE_IndicatorSpinUp:
    case PE_IndicatorSpinPlus: return TDir::Up;
    case PE_IndicatorArrowLeft: return TDir::Left;
    case PE_IndicatorArrowRight: return TDir::Right;
    // Every other element, including spin down, spin minus and arrow down, points down.
    default: return TDir::Down;
  }
}

QRect TLookStyle::IndicatorRect(const QStyleOption* Option) {
  const QRect& O = Option->rect;
  return QRect(O.left(), O.top() + (O.height() - 13) / 2, 13, 13);
}

QRect TLookStyle::ProgressChunk(const QStyleOption* Option, const QRect& Inside) {
  auto* B = qstyleoption_cast<const QStyleOptionProgressBar*>(Option);
  // A non-progress option or an empty range gives an empty rectangle. The fraction is clamped to 0
  // to 1 and the size truncated: with range 0 to 200, progress 50 and a 100-pixel inside, the
  // chunk is 25 pixels.
  if (!B || B->maximum <= B->minimum) return {};
  const double F =
      std::clamp(double(B->progress - B->minimum) / (B->maximum - B->minimum), 0.0, 1.0);
  const bool Horizontal = B->state & QStyle::State_Horizontal;
  QRect R = Inside;
  if (Horizontal) {
    const int W = int(Inside.width() * F);
    // A horizontal chunk grows from the right when exactly one of inverted appearance and
    // right-to-left holds; a vertical chunk grows from the bottom unless inverted.
    const bool Reverse = B->invertedAppearance != (B->direction == Qt::RightToLeft);
    R.setWidth(W);
    if (Reverse) R.moveRight(Inside.right());
  } else {
    const int H = int(Inside.height() * F);
    R.setHeight(H);
    if (!B->invertedAppearance) R.moveBottom(Inside.bottom());
  }
  return R;
}

QRect TLookStyle::TabOutline(const QStyleOption* Option, Qt::Edge& PaneSide) {
  QRect R = Option->rect;
  const bool Selected = Option->state & QStyle::State_Selected;
  QTabBar::Shape Shape = QTabBar::RoundedNorth;
  if (auto* T = qstyleoption_cast<const QStyleOptionTab*>(Option)) Shape = T->shape;
  // The current tab keeps its full rectangle. Others lose 2 pixels on the side away from the pane
  // and 1 on the pane side, so only the current tab touches the pane.
  const int Back = Selected ? 0 : 2, Edge = Selected ? 0 : 1;
  switch (Shape) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth: PaneSide = Qt::TopEdge; return R.adjusted(0, Edge, 0, -Back);
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest: PaneSide = Qt::RightEdge; return R.adjusted(Back, 0, -Edge, 0);
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast: PaneSide = Qt::LeftEdge; return R.adjusted(Edge, 0, -Back, 0);
    // North shapes, and options that are not tab options, face a pane below them.
    default: PaneSide = Qt::BottomEdge; return R.adjusted(0, Back, 0, -Edge);
  }
}

}  // namespace lcl::qt

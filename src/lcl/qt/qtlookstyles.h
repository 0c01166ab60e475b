// The two looks of designed controls and what they share. Both keep the
// geometry of Qt's plain Windows style (where parts sit inside a widget),
// so a profile switch changes colours, borders, shapes and glyphs only.
#pragma once

#include <QProxyStyle>

class QPainter;

namespace lcl::qt {

class TLookStyle : public QProxyStyle {
 public:
  TLookStyle();
  int pixelMetric(PixelMetric Metric, const QStyleOption* Option = nullptr,
                  const QWidget* Widget = nullptr) const override;
  QSize sizeFromContents(ContentsType Type, const QStyleOption* Option, const QSize& Size,
                         const QWidget* Widget) const override;
  // Controls of a running form light up under the mouse; designed ones
  // never do.
  void polish(QWidget* Widget) override;
  void unpolish(QWidget* Widget) override;
  using QProxyStyle::polish;
  using QProxyStyle::unpolish;

 protected:
  enum class TDir { Up, Down, Left, Right };
  // A rectangle with a one-pixel border inside R; an invalid Fill leaves
  // the inside alone.
  static void Box(QPainter* P, const QRect& R, const QColor& Border, const QColor& Fill = {});
  // A solid triangle of the given base width, centred in R.
  static void Triangle(QPainter* P, const QRect& R, TDir Dir, const QColor& Color, int Base = 7);
  // A thin open arrow head (the drop-down glyph of current Windows).
  static void Chevron(QPainter* P, const QRect& R, TDir Dir, const QColor& Color);
  static TDir ArrowDir(PrimitiveElement Element);
  // The 13-pixel square of a check box or radio button at the start of the
  // place the style gives it (which may be a pixel narrower), centred down.
  static QRect IndicatorRect(const QStyleOption* Option);
  // The part of a progress bar's inside its value covers.
  static QRect ProgressChunk(const QStyleOption* Option, const QRect& Inside);
  // A tab's outline: unselected tabs stand 2 px back from the selected one
  // and leave the pane's edge showing. PaneSide is the edge facing the pane.
  static QRect TabOutline(const QStyleOption* Option, Qt::Edge& PaneSide);
};

QStyle* NewWindowsLookStyle();
QStyle* NewGtk2LookStyle();

}  // namespace lcl::qt

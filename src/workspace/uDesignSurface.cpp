/*
 * Paints the designer page's two rulers and its hatched bands, and lays out the page. Each ruler
 * reads the design form's size when it paints, so its ticks stop at the form's edge, and it draws
 * nothing until SetDesignForm has been called. The page places both rulers and the scroll box on
 * each resize, so sbEditorRoot must be set before a resize for the scroll box to be placed.
 */
#include "uDesignSurface.h"

#include <QPaintEvent>
#include <QPainter>

#include "document/uDesignForm.h"

namespace {

// The numbers line up: the scroll box starts at 30 and a form 8 pixels into it sits at page 38,
// while the top ruler starts at 8 and shifts its ticks by its own height, 30, so its zero is also
// at page 38.
constexpr int RulerSize = 30;
constexpr int RulerInset = 8;

// The LCL's LineTo leaves out the end point; QPainter draws it.
void LineExcludingEnd(QPainter& P, QPoint From, QPoint To) {
  // Step is the sign of each axis: from (29,0) to (5,0) it is (-1,0), so the line ends at (6,0). A
  // zero-length line draws nothing.
  QPoint Step((To.x() > From.x()) - (To.x() < From.x()), (To.y() > From.y()) - (To.y() < From.y()));
  if (From != To) P.drawLine(From, To - Step);
}

}  // namespace

// { TRulerBox }

TRulerBox::TRulerBox(Qt::Orientation Orientation, QWidget* Parent)
    : QWidget(Parent), FOrientation(Orientation) {
  setObjectName(Orientation == Qt::Horizontal ? QStringLiteral("pbTop") : QStringLiteral("pbLeft"));
  QFont F = font();
  F.setPixelSize(10);
  setFont(F);
}

void TRulerBox::paintEvent(QPaintEvent*) {
  if (!FDesignForm) return;
  QPainter P(this);
  P.setPen(Qt::black);
  P.setBrush(Qt::NoBrush);
  const QRect TextBox(0, 0, 200, 40);
  if (FOrientation == Qt::Vertical) {
    const int Wd = width();
    // For a form 240 high, Count is 48 and ticks run from y=0 to y=235, with a label at every
    // multiple of 50.
    const int Count = FDesignForm->Height() / 5;
    for (int i = 0; i < Count; ++i) {
      const int y = 5 * i;
      if (i % 10 == 0) {
        LineExcludingEnd(P, {Wd - 1, y}, {5, y});
        P.drawText(TextBox.translated(1, y + 1), Qt::AlignLeft | Qt::AlignTop, QString::number(y));
      } else if (i % 5 == 0) {
        LineExcludingEnd(P, {Wd - 1, y}, {Wd - 10, y});
      } else {
        LineExcludingEnd(P, {Wd - 1, y}, {Wd - 5, y});
      }
    }
  } else {
    const int Ht = height();
    const int Count = FDesignForm->Width() / 5;
    for (int i = 0; i < Count; ++i) {
      // Shifted by the ruler's own height: the form's left edge lies past the
      // left ruler, which is as wide as this one is high.
      const int x = 5 * i + Ht;
      if (i % 10 == 0) {
        LineExcludingEnd(P, {x, Ht - 1}, {x, 5});
        P.drawText(TextBox.translated(x + 2, 1), Qt::AlignLeft | Qt::AlignTop,
                   QString::number(5 * i));
      } else if (i % 5 == 0) {
        LineExcludingEnd(P, {x, Ht - 1}, {x, Ht - 10});
      } else {
        LineExcludingEnd(P, {x, Ht - 1}, {x, Ht - 5});
      }
    }
  }
}

// { THatchBand }

THatchBand::THatchBand(QWidget* Parent) : QWidget(Parent) {}

void THatchBand::paintEvent(QPaintEvent* Event) {
  QPainter P(this);
  // clMedGray is $A4A0A0 in the platform's blue-green-red order.
  P.fillRect(Event->rect(), QBrush(QColor(0xA0, 0xA0, 0xA4), Qt::DiagCrossPattern));
}

// { TDesignerPage }

TDesignerPage::TDesignerPage(QWidget* Parent)
    : QWidget(Parent),
      pbTop(new TRulerBox(Qt::Horizontal, this)),
      pbLeft(new TRulerBox(Qt::Vertical, this)) {}

void TDesignerPage::resizeEvent(QResizeEvent*) {
  const int W = width(), H = height();
  pbTop->setGeometry(RulerInset, 0, qMax(0, W - RulerInset), RulerSize);
  pbLeft->setGeometry(0, RulerSize + RulerInset, RulerSize, qMax(0, H - RulerSize - RulerInset));
  if (sbEditorRoot)
    sbEditorRoot->setGeometry(RulerSize, RulerSize, qMax(0, W - RulerSize), qMax(0, H - RulerSize));
}

/*
 * Draws the selection on the design surface, the dot parent: eight TDot handle widgets around a
 * single selected item, and for several items four disabled-looking marks at each item's corners.
 * One mouse-transparent TSelectionMarks overlay covers the dot parent and paints, in order, the
 * OnPaintBelow callback, drag-image parts, marks, guide lines and a dotted band. TDotManager reads
 * the selection through a vector pointer it is given and computes each item's rectangle in
 * dot-parent coordinates. Controls are placed from their positions and non-visual components from
 * their markers. Dots pass their mouse events to the manager, and UpdateDots moves dots and marks
 * after the selection or layout changes.
 */
#include "uDotManager.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <iterator>

#include "designer/core/uDesignMarkers.h"
#include "lcl/forms.h"
#include "lcl/layout.h"
#include "lcl/qt/qtwidgetset.h"
#include "uDotManagerParts.h"

namespace {

using namespace dotparts;

// The area to repaint for a set of marks: the rectangles themselves while
// few, their bounds beyond (a region of thousands of rectangles costs more
// to build than the paint it saves).
class TDirtyArea {
 public:
  // Every rectangle grows the bounds, but only the first 64 join the region. For example, 100
  // marks repaint their bounding rectangle.
  void Add(const QRect& R) {
    if (++FCount <= 64) FRegion += R;
    FBounds |= R;
  }
  void UpdateOn(QWidget* W) const {
    // Nothing added means nothing is repainted.
    if (FCount == 0) return;
    if (FCount <= 64)
      W->update(FRegion);
    else
      W->update(FBounds);
  }

 private:
  QRegion FRegion;
  QRect FBounds;
  size_t FCount = 0;
};

// $F0CAA6, $A4A0A0 and $D77800 in the platform's blue-green-red order.
const QColor DotFill(0xA6, 0xCA, 0xF0);
const QColor DotFillDisabled(0xA0, 0xA0, 0xA4);
const QColor DotFrame(0x00, 0x78, 0xD7);
// Apart from the blue of the handles and any usual control colour.
const QColor GuideColor(0xE0, 0x20, 0x80);

QRect LineRect(const QLine& L) {
  // The rectangle spans both end points, in either order, plus one pixel right and below. A line
  // from (5,10) to (20,10) gives 17 by 2 pixels.
  return QRect(L.p1(), L.p2()).normalized().adjusted(0, 0, 1, 1);
}

// The order matches the handle positions in UpdateDots: top-left, top-middle, top-right,
// middle-left, middle-right, bottom-left, bottom-middle, bottom-right.
const Qt::CursorShape DotCursors[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor,  Qt::SizeBDiagCursor,
                                       Qt::SizeHorCursor,   Qt::SizeHorCursor,  Qt::SizeBDiagCursor,
                                       Qt::SizeVerCursor,   Qt::SizeFDiagCursor};

void PaintDot(QPainter& P, const QRect& R, bool Enabled) {
  P.fillRect(R, Enabled ? DotFill : DotFillDisabled);
  P.setPen(DotFrame);
  P.setBrush(Qt::NoBrush);
  // The frame is drawn one pixel in so it stays inside R.
  P.drawRect(R.adjusted(0, 0, -1, -1));
}

}  // namespace

// { TDot }

TDot::TDot(QWidget* Parent, TDotManager* Manager, int Index)
    : QWidget(Parent), FManager(Manager), FIndex(Index) {
  setObjectName(QStringLiteral("Dot%1").arg(Index));
  // Index picks the cursor, so it must lie from 0 to 7.
  setCursor(DotCursors[Index]);
  resize(DotSize, DotSize);
  // Dots stay hidden until ShowDots shows them.
  hide();
}

void TDot::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  update();
}

void TDot::paintEvent(QPaintEvent*) {
  // A transparent dot paints nothing but still receives mouse events.
  if (FTransparent) return;
  QPainter P(this);
  PaintDot(P, rect(), true);
}

void TDot::mousePressEvent(QMouseEvent* Event) {
  // The coordinates are local to the dot.
  if (FManager)
    FManager->DotMouseDown(this, Event->button(), Event->position().toPoint().x(),
                           Event->position().toPoint().y());
}

void TDot::mouseMoveEvent(QMouseEvent* Event) {
  // Snapping applies when SnapToGuides is set and Alt is not held.
  if (FManager)
    FManager->DotMouseMove(this, Event->position().toPoint().x(), Event->position().toPoint().y(),
                           TDotManager::SnapToGuides && !(Event->modifiers() & Qt::AltModifier));
}

void TDot::mouseReleaseEvent(QMouseEvent* Event) {
  if (FManager) FManager->DotMouseUp(this, Event->button());
}

// { TSelectionMarks }

TSelectionMarks::TSelectionMarks(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("SelectionMarks"));
  // Clicks pass through to the controls beneath. No background is painted, so only what paintEvent
  // draws covers them.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void TSelectionMarks::paintEvent(QPaintEvent* Event) {
  QPainter P(this);
  const QRect Dirty = Event->rect();
  // Save and restore keep any translation made by the callback away from the layers painted after
  // it.
  if (OnPaintBelow) {
    P.save();
    OnPaintBelow(P, Dirty);
    P.restore();
  }
  if (!DragImage.isNull()) {
    // Sources are in logical pixels and are scaled into the pixmap's device pixels. With a ratio
    // of 2, the source (10,0) of size 30 by 20 reads (20,0) of size 60 by 40.
    const qreal Dpr = DragImage.devicePixelRatio();
    for (const auto& [Source, At] : DragParts) {
      const QRect Target(At, Source.size());
      if (!Target.intersects(Dirty)) continue;
      P.drawPixmap(
          QRectF(Target), DragImage,
          QRectF(Source.x() * Dpr, Source.y() * Dpr, Source.width() * Dpr, Source.height() * Dpr));
    }
  }
  for (const QRect& R : Marks)
    if (R.intersects(Dirty)) PaintDot(P, R, false);
  if (!FGuides.empty()) {
    P.setPen(QPen(GuideColor, 1));
    for (const QLine& L : FGuides)
      if (LineRect(L).intersects(Dirty)) P.drawLine(L);
  }
  if (!FBand.isEmpty()) {
    P.setBrush(Qt::NoBrush);
    P.setPen(QPen(Qt::black, 1, Qt::DotLine));
    P.drawRect(FBand.adjusted(0, 0, -1, -1));
  }
}

void TSelectionMarks::SetBand(const QRect& Value) {
  if (Value == FBand) return;
  QRegion Dirty;
  // Only the one-pixel edges of the old and new bands are repainted, not their insides.
  for (const QRect& R : {FBand, Value}) {
    if (R.isEmpty()) continue;
    Dirty += QRect(R.left(), R.top(), R.width(), 1);
    Dirty += QRect(R.left(), R.bottom(), R.width(), 1);
    Dirty += QRect(R.left(), R.top(), 1, R.height());
    Dirty += QRect(R.right(), R.top(), 1, R.height());
  }
  FBand = Value;
  update(Dirty);
}

void TSelectionMarks::SetGuides(std::vector<QLine> Value) {
  // Unchanged guides cause no repaint. Otherwise the areas of both the old and the new lines are
  // repainted.
  if (Value == FGuides) return;
  QRegion Dirty;
  for (const auto* List : {&FGuides, &Value})
    for (const QLine& L : *List) Dirty += LineRect(L);
  FGuides = std::move(Value);
  update(Dirty);
}

QRect TSelectionMarks::DragPartsBounds() const {
  QRect B;
  // The result is an empty rectangle when there are no drag parts.
  for (const auto& [Source, At] : DragParts) B |= QRect(At, Source.size());
  return B;
}

// { TDotManager }

TDotManager::TDotManager(QWidget* DotParent, lcl::TCustomForm* Form,
                         std::vector<lcl::TPersistent*>* Selection)
    : FDotParent(DotParent), FForm(Form), FSelection(Selection) {
  // The overlay exists even without a dot parent, but it is only sized and shown with one.
  FMarks = new TSelectionMarks(DotParent);
  if (DotParent) {
    FMarks->setGeometry(DotParent->rect());
    FMarks->show();
  }
  // Created after the overlay, the dots start above it in stacking order.
  for (int I = 0; I < 8; ++I) FDots[size_t(I)] = new TDot(DotParent, this, I);
}

TDotManager::~TDotManager() {
  FImageDrag.reset();
  for (int I = 7; I >= 0; --I) delete FDots[size_t(I)];
  delete FMarks;
}

lcl::TPoint TDotManager::SurfaceOrigin() const {
  // Without a dot parent, the origin is (0,0).
  if (!FDotParent) return {};
  const QPoint G = FDotParent->mapToGlobal(QPoint(0, 0));
  return {G.x(), G.y()};
}

bool TDotManager::IsRoot(const lcl::TPersistent* C) const {
  // DesignRoot is an optional callback and is checked before use.
  return C == FForm || (DesignRoot && C == DesignRoot());
}

lcl::TRect TDotManager::ComponentRect(const lcl::TPersistent* P) const {
  const auto* C = dynamic_cast<const lcl::TComponent*>(P);
  if (!C) return {};
  const lcl::TPoint S = SurfaceOrigin();
  // A child control is placed at its parent's client origin plus Left and Top. A parentless
  // control is placed by its widget's offset within the window, and otherwise by Left and Top
  // alone. Sums are formed in 64 bits before Sat.
  if (auto* Ctl = dynamic_cast<const lcl::TControl*>(C)) {
    int64_t X, Y;
    if (Ctl->Parent()) {
      const lcl::TPoint O = Ctl->Parent()->ClientOrigin();
      X = int64_t(Ctl->Left()) + O.X - S.X;
      Y = int64_t(Ctl->Top()) + O.Y - S.Y;
    } else if (QWidget* W = lcl::qt::WidgetOf(Ctl); W && FDotParent) {
      const QPoint At = W->mapTo(FDotParent->window(), QPoint(0, 0)) -
                        FDotParent->mapTo(FDotParent->window(), QPoint(0, 0));
      X = At.x();
      Y = At.y();
    } else {
      X = Ctl->Left();
      Y = Ctl->Top();
    }
    return {Sat(X), Sat(Y), Sat(X + Ctl->Width()), Sat(Y + Ctl->Height())};
  }
  const lcl::TPoint M = MarkerPosition(C);
  const lcl::TPoint At = FForm->ClientToScreen(M);
  const int64_t X = int64_t(At.X) - S.X, Y = int64_t(At.Y) - S.Y;
  // A non-visual component's box runs from one pixel before its marker point to 24 pixels past it.
  // A marker at surface (100,50) gives (99,49)-(124,74).
  return {Sat(X - 1), Sat(Y - 1), Sat(X + 24), Sat(Y + 24)};
}

std::vector<QRect> TDotManager::MarksOf(const std::vector<lcl::TPersistent*>& Items) const {
  std::vector<QRect> Marks;
  // There are four marks per item, one for each corner.
  Marks.reserve(Items.size() * 4);
  for (lcl::TPersistent* Item : Items) {
    const lcl::TRect R = ComponentRect(Item);
    for (auto [X, Y] : {std::pair{R.Left, R.Top}, std::pair{R.Right, R.Top},
                        std::pair{R.Left, R.Bottom}, std::pair{R.Right, R.Bottom}})
      Marks.emplace_back(OnSurface(int64_t(X) - 4), OnSurface(int64_t(Y) - 4), DotSize, DotSize);
  }
  return Marks;
}

void TDotManager::SetMarks(std::vector<QRect> Marks) {
  // Only marks that come or go are repainted: beneath every mark lies a
  // control, and a selection of thousands keeps most of its marks.
  auto Less = [](const QRect& A, const QRect& B) {
    // Marks are ordered by top and then left, and both sorted lists must use this order for the
    // symmetric difference. Rectangles at the same position count as equal whatever their size.
    return std::pair(A.y(), A.x()) < std::pair(B.y(), B.x());
  };
  // New is a sorted copy, while Marks is stored in its original order.
  std::vector<QRect> Old = std::move(FMarks->Marks), New = Marks;
  std::sort(Old.begin(), Old.end(), Less);
  std::sort(New.begin(), New.end(), Less);
  std::vector<QRect> Changed;
  std::set_symmetric_difference(Old.begin(), Old.end(), New.begin(), New.end(),
                                std::back_inserter(Changed), Less);
  TDirtyArea Dirty;
  for (const QRect& R : Changed) Dirty.Add(R);
  FMarks->Marks = std::move(Marks);
  Dirty.UpdateOn(FMarks);
}

void TDotManager::PreviewMarks(const std::vector<lcl::TPersistent*>& Items) {
  // A single item or none shows no marks.
  SetMarks(Items.size() > 1 ? MarksOf(Items) : std::vector<QRect>());
}

void TDotManager::UpdateDots() {
  if (!FSelection) return;
  // The overlay follows the dot parent's size.
  if (FDotParent && FMarks->geometry() != FDotParent->rect())
    FMarks->setGeometry(FDotParent->rect());
  const bool Multiple = FSelection->size() > 1;
  if (Multiple) {
    // Several selected items turn the marks back on, even after ClearExtraDots.
    FMarksShown = true;
    SetMarks(MarksOf(*FSelection));
  } else {
    SetMarks({});
    if (!FSelection->empty()) {
      const lcl::TRect R = ComponentRect(FSelection->front());
      // The middle is computed in 64 bits. Left 10 and Right 31 give a MidX of 20.
      const int32_t MidX = Sat(R.Left + (int64_t(R.Right) - R.Left) / 2);
      const int32_t MidY = Sat(R.Top + (int64_t(R.Bottom) - R.Top) / 2);
      const int32_t Xs[8] = {R.Left, MidX, R.Right, R.Left, R.Right, R.Left, MidX, R.Right};
      const int32_t Ys[8] = {R.Top, R.Top, R.Top, MidY, MidY, R.Bottom, R.Bottom, R.Bottom};
      for (int I = 0; I < 8; ++I)
        FDots[size_t(I)]->setGeometry(OnSurface(int64_t(Xs[I]) - 4), OnSurface(int64_t(Ys[I]) - 4),
                                      DotSize, DotSize);
    }
  }
  if (!FMarksShown) SetMarks({});
  RaiseDots();
}

void TDotManager::RaiseDots() {
  if (!FDotParent) return;
  // Raising repaints all that lies beneath, the whole form for the marks:
  // only what another widget covers is raised.
  const QObjectList& Kids = FDotParent->children();
  // Children are in stacking order, so later children lie above earlier ones.
  const qsizetype Marks = Kids.indexOf(FMarks);
  bool Covered = false;
  for (qsizetype I = Marks + 1; I < Kids.size() && !Covered; ++I) {
    auto* W = qobject_cast<QWidget*>(Kids[I]);
    // The overlay counts as covered when a later sibling is an ordinary child widget other than a
    // dot.
    Covered = W && !qobject_cast<TDot*>(W) && !W->isWindow();
  }
  if (Covered) FMarks->raise();
  for (TDot* D : FDots)
    if (Covered || Kids.indexOf(D) < Marks) D->raise();
}

void TDotManager::ShowDots(bool Show) {
  if (Show) UpdateDots();
  const lcl::TPersistent* F = FSelection && !FSelection->empty() ? FSelection->front() : nullptr;
  // A single non-control with a parent component (a menu item, an action)
  // has no place on the surface.
  const auto* FC = dynamic_cast<const lcl::TComponent*>(F);
  if (Show && FC && !dynamic_cast<const lcl::TControl*>(FC) && FC->HasParent()) Show = false;
  for (int I = 0; I < 8; ++I) {
    TDot* D = FDots[size_t(I)];
    // For the root, only the middle-right, bottom-middle and bottom-right dots show.
    D->setVisible(Show && (!IsRoot(F) || I == 4 || I == 6 || I == 7));
  }
  RaiseDots();
}

void TDotManager::ClearExtraDots() {
  // The marks stay hidden until an UpdateDots call with several items selected.
  FMarksShown = false;
  SetMarks({});
}

void TDotManager::RemoveExtraDots() {
  // Only recomputes the dots and marks from the current selection.
  UpdateDots();
}

void TDotManager::ShowExtraDots(bool Show) {
  if (Show) {
    FMarksShown = true;
    UpdateDots();
  } else {
    ClearExtraDots();
  }
}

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

namespace {

constexpr int DotSize = 8;

// The area to repaint for a set of marks: the rectangles themselves while
// few, their bounds beyond (a region of thousands of rectangles costs more
// to build than the paint it saves).
class TDirtyArea {
 public:
  void Add(const QRect& R) {
    if (++FCount <= 64) FRegion += R;
    FBounds |= R;
  }
  void UpdateOn(QWidget* W) const {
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
constexpr int FormOffset = 8;  // where the design form stays on the surface

// $F0CAA6, $A4A0A0 and $D77800 in the platform's blue-green-red order.
const QColor DotFill(0xA6, 0xCA, 0xF0);
const QColor DotFillDisabled(0xA0, 0xA0, 0xA4);
const QColor DotFrame(0x00, 0x78, 0xD7);
// Apart from the blue of the handles and any usual control colour.
const QColor GuideColor(0xE0, 0x20, 0x80);

QRect LineRect(const QLine& L) {
  return QRect(L.p1(), L.p2()).normalized().adjusted(0, 0, 1, 1);
}

const Qt::CursorShape DotCursors[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor,  Qt::SizeBDiagCursor,
                                       Qt::SizeHorCursor,   Qt::SizeHorCursor,  Qt::SizeBDiagCursor,
                                       Qt::SizeVerCursor,   Qt::SizeFDiagCursor};

// The edges a handle drags: left, top, right, bottom.
struct TEdges {
  bool L, T, R, B;
};
constexpr TEdges DotEdges[8] = {{1, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}, {1, 0, 0, 0},
                                {0, 0, 1, 0}, {1, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 1, 1}};

int32_t Sat(int64_t V) {
  return int32_t(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX));
}

// Qt keeps widget coordinates within 16 bits; bounds from a file may hold
// anything, and a handle far off the surface is as good as one at its edge.
int OnSurface(int64_t V) {
  return int(std::clamp<int64_t>(V, -30000, 30000));
}

void PaintDot(QPainter& P, const QRect& R, bool Enabled) {
  P.fillRect(R, Enabled ? DotFill : DotFillDisabled);
  P.setPen(DotFrame);
  P.setBrush(Qt::NoBrush);
  P.drawRect(R.adjusted(0, 0, -1, -1));
}

}  // namespace

// { TDot }

TDot::TDot(QWidget* Parent, TDotManager* Manager, int Index)
    : QWidget(Parent), FManager(Manager), FIndex(Index) {
  setObjectName(QStringLiteral("Dot%1").arg(Index));
  setCursor(DotCursors[Index]);
  resize(DotSize, DotSize);
  hide();
}

void TDot::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  update();
}

void TDot::paintEvent(QPaintEvent*) {
  if (FTransparent) return;
  QPainter P(this);
  PaintDot(P, rect(), true);
}

void TDot::mousePressEvent(QMouseEvent* Event) {
  if (FManager)
    FManager->DotMouseDown(this, Event->button(), Event->position().toPoint().x(),
                           Event->position().toPoint().y());
}

void TDot::mouseMoveEvent(QMouseEvent* Event) {
  if (FManager)
    FManager->DotMouseMove(this, Event->position().toPoint().x(), Event->position().toPoint().y(),
                           TDotManager::SnapToGuides && !(Event->modifiers() & Qt::AltModifier));
}

void TDot::mouseReleaseEvent(QMouseEvent* Event) {
  if (FManager) FManager->DotMouseUp(this, Event->button());
}

// { TImageDrag }

class TImageDrag {
 public:
  std::vector<lcl::TControl*> Controls;
  lcl::qt::TGeometryFreeze Freeze;
};

// { TSelectionMarks }

TSelectionMarks::TSelectionMarks(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("SelectionMarks"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void TSelectionMarks::paintEvent(QPaintEvent* Event) {
  QPainter P(this);
  const QRect Dirty = Event->rect();
  if (OnPaintBelow) {
    P.save();
    OnPaintBelow(P, Dirty);
    P.restore();
  }
  if (!DragImage.isNull()) {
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
  if (Value == FGuides) return;
  QRegion Dirty;
  for (const auto* List : {&FGuides, &Value})
    for (const QLine& L : *List) Dirty += LineRect(L);
  FGuides = std::move(Value);
  update(Dirty);
}

QRect TSelectionMarks::DragPartsBounds() const {
  QRect B;
  for (const auto& [Source, At] : DragParts) B |= QRect(At, Source.size());
  return B;
}

// { TDotManager }

TDotManager::TDotManager(QWidget* DotParent, lcl::TCustomForm* Form,
                         std::vector<lcl::TPersistent*>* Selection)
    : FDotParent(DotParent), FForm(Form), FSelection(Selection) {
  FMarks = new TSelectionMarks(DotParent);
  if (DotParent) {
    FMarks->setGeometry(DotParent->rect());
    FMarks->show();
  }
  for (int I = 0; I < 8; ++I) FDots[size_t(I)] = new TDot(DotParent, this, I);
}

TDotManager::~TDotManager() {
  FImageDrag.reset();
  for (int I = 7; I >= 0; --I) delete FDots[size_t(I)];
  delete FMarks;
}

lcl::TPoint TDotManager::SurfaceOrigin() const {
  if (!FDotParent) return {};
  const QPoint G = FDotParent->mapToGlobal(QPoint(0, 0));
  return {G.x(), G.y()};
}

bool TDotManager::IsRoot(const lcl::TPersistent* C) const {
  return C == FForm || (DesignRoot && C == DesignRoot());
}

lcl::TRect TDotManager::ComponentRect(const lcl::TPersistent* P) const {
  const auto* C = dynamic_cast<const lcl::TComponent*>(P);
  if (!C) return {};
  const lcl::TPoint S = SurfaceOrigin();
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
  return {Sat(X - 1), Sat(Y - 1), Sat(X + 24), Sat(Y + 24)};
}

std::vector<QRect> TDotManager::MarksOf(const std::vector<lcl::TPersistent*>& Items) const {
  std::vector<QRect> Marks;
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
    return std::pair(A.y(), A.x()) < std::pair(B.y(), B.x());
  };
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
  SetMarks(Items.size() > 1 ? MarksOf(Items) : std::vector<QRect>());
}

void TDotManager::UpdateDots() {
  if (!FSelection) return;
  if (FDotParent && FMarks->geometry() != FDotParent->rect())
    FMarks->setGeometry(FDotParent->rect());
  const bool Multiple = FSelection->size() > 1;
  if (Multiple) {
    FMarksShown = true;
    SetMarks(MarksOf(*FSelection));
  } else {
    SetMarks({});
    if (!FSelection->empty()) {
      const lcl::TRect R = ComponentRect(FSelection->front());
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
  const qsizetype Marks = Kids.indexOf(FMarks);
  bool Covered = false;
  for (qsizetype I = Marks + 1; I < Kids.size() && !Covered; ++I) {
    auto* W = qobject_cast<QWidget*>(Kids[I]);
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
    D->setVisible(Show && (!IsRoot(F) || I == 4 || I == 6 || I == 7));
  }
  RaiseDots();
}

void TDotManager::ClearExtraDots() {
  FMarksShown = false;
  SetMarks({});
}

void TDotManager::RemoveExtraDots() {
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

// { the move drag }

void TDotManager::BeginMove(lcl::TComponent* C, bool LeftButton) {
  FDragComponent = nullptr;
  if (!FSelection || FSelection->empty() || !LeftButton) return;
  FDragComponent = C;
  const lcl::TPoint Cursor = lcl::Mouse().CursorPos();
  if (auto* Ctl = dynamic_cast<lcl::TControl*>(C)) {
    FGrabOffset = Ctl->ScreenToClient(Cursor);
  } else {
    const lcl::TPoint M = MarkerPosition(C), P = FForm->ScreenToClient(Cursor);
    FGrabOffset = {Sat(int64_t(M.X) - P.X), Sat(int64_t(M.Y) - P.Y)};
  }
  if (FSelection->size() == 1)
    ShowDots(false);
  else
    ShowExtraDots(false);
  FDragging = true;
  FDragStarted = false;
}

void TDotManager::MoveTo(bool Snap) {
  if (!FDragging || !FDragComponent || FResizing) return;
  const lcl::TPoint Cursor = lcl::Mouse().CursorPos();
  int64_t Dx = 0, Dy = 0;
  lcl::TComponent* C = FDragComponent;
  if (auto* Ctl = dynamic_cast<lcl::TControl*>(C)) {
    // The selected form stays where the program shows it; a control that
    // fills its parent has nowhere to go.
    if (IsRoot(Ctl) || Ctl->Align() == lcl::TAlign::alClient) return;
    const lcl::TPoint P = Ctl->ScreenToClient(Cursor);
    Dx = int64_t(P.X) - FGrabOffset.X;
    Dy = int64_t(P.Y) - FGrabOffset.Y;
  } else {
    const lcl::TPoint P = FForm->ScreenToClient(Cursor), M = MarkerPosition(C);
    Dx = int64_t(P.X) + FGrabOffset.X - M.X;
    Dy = int64_t(P.Y) + FGrabOffset.Y - M.Y;
  }
  if (!Snap && Dx == 0 && Dy == 0) return;
  // A control moves once: with its selected ancestor when it has one.
  auto HasSelectedAncestor = [this](const lcl::TControl* Ctl) {
    for (const lcl::TControl* P = Ctl->Parent(); P; P = P->Parent())
      if (std::find(FSelection->begin(), FSelection->end(), P) != FSelection->end()) return true;
    return false;
  };
  std::vector<lcl::TPersistent*> Items = *FSelection;
  if (std::find(Items.begin(), Items.end(), C) == Items.end()) Items.insert(Items.begin(), C);
  std::vector<lcl::TControl*> Moving;
  for (lcl::TPersistent* Item : Items)
    if (auto* Ctl = dynamic_cast<lcl::TControl*>(Item))
      if (!IsRoot(Ctl) && Ctl->Align() != lcl::TAlign::alClient && !HasSelectedAncestor(Ctl))
        Moving.push_back(Ctl);
  if (Snap) {
    SnapMove(dynamic_cast<lcl::TControl*>(C), Moving, Dx, Dy);
    if (Dx == 0 && Dy == 0) return;
  } else {
    FMarks->SetGuides({});
  }
  if (!FDragStarted) {
    FDragStarted = true;
    if (OnDragBegin) OnDragBegin(this);
    if (Moving.size() > LargeDrag) BeginImageDrag(Moving);
  }
  bool MarkersMoved = false;
  {
    lcl::TLayoutEngine::TBatch Batch;
    for (lcl::TControl* Ctl : Moving)
      Ctl->SetBounds(Sat(Ctl->Left() + Dx), Sat(Ctl->Top() + Dy), Ctl->Width(), Ctl->Height());
    for (lcl::TPersistent* Item : Items) {
      if (IsRoot(Item)) continue;
      if (dynamic_cast<lcl::TControl*>(Item)) {
        continue;
      } else if (auto* Comp = dynamic_cast<lcl::TComponent*>(Item)) {
        const lcl::TPoint M = MarkerPosition(Comp);
        SetMarkerPosition(Comp, {Sat(M.X + Dx), Sat(M.Y + Dy)});
        MarkersMoved = true;
      }
    }
  }
  if (FImageDrag) UpdateImageDrag();
  if (MarkersMoved && OnMarkersMoved) OnMarkersMoved(this);
}

void TDotManager::SnapMove(lcl::TControl* Ref, const std::vector<lcl::TControl*>& Moving,
                           int64_t& Dx, int64_t& Dy) {
  lcl::TWinControl* Parent = Ref ? Ref->Parent() : nullptr;
  if (!Parent || Moving.empty()) {
    FMarks->SetGuides({});
    return;
  }
  // The box of the moving controls that share the grabbed one's parent
  // snaps as one; the rest of the selection follows it.
  std::vector<const lcl::TControl*> Sorted(Moving.begin(), Moving.end());
  std::sort(Sorted.begin(), Sorted.end());
  int64_t L = INT64_MAX, T = INT64_MAX, R = INT64_MIN, B = INT64_MIN;
  for (lcl::TControl* Ctl : Moving) {
    if (Ctl->Parent() != Parent) continue;
    L = std::min<int64_t>(L, Ctl->Left());
    T = std::min<int64_t>(T, Ctl->Top());
    R = std::max<int64_t>(R, int64_t(Ctl->Left()) + Ctl->Width());
    B = std::max<int64_t>(B, int64_t(Ctl->Top()) + Ctl->Height());
  }
  if (L == INT64_MAX) {
    FMarks->SetGuides({});
    return;
  }
  std::vector<lcl::TRect> Others;
  Others.reserve(size_t(Parent->ControlCount()));
  for (int I = 0; I < Parent->ControlCount(); ++I) {
    const lcl::TControl* Sib = Parent->Controls(I);
    if (!std::binary_search(Sorted.begin(), Sorted.end(), Sib)) Others.push_back(Sib->BoundsRect());
  }
  const lcl::TRect Box{Sat(L + Dx), Sat(T + Dy), Sat(R + Dx), Sat(B + Dy)};
  const lcl::TRect Client{0, 0, Parent->ClientWidth(), Parent->ClientHeight()};
  const TSnapResult S = SnapRect(Box, Others, Client, TSnapLines::All());
  Dx += S.Dx;
  Dy += S.Dy;
  ShowGuides(S.Guides, Parent);
}

void TDotManager::ShowGuides(const std::vector<TSnapGuide>& Guides,
                             const lcl::TWinControl* Parent) {
  std::vector<QLine> Lines;
  if (Parent && !Guides.empty()) {
    const lcl::TPoint O = Parent->ClientOrigin(), S = SurfaceOrigin();
    const int64_t Ox = int64_t(O.X) - S.X, Oy = int64_t(O.Y) - S.Y;
    for (const TSnapGuide& G : Guides) {
      if (G.Vertical)
        Lines.emplace_back(OnSurface(Ox + G.Pos), OnSurface(Oy + G.From), OnSurface(Ox + G.Pos),
                           OnSurface(Oy + G.To));
      else
        Lines.emplace_back(OnSurface(Ox + G.From), OnSurface(Oy + G.Pos), OnSurface(Ox + G.To),
                           OnSurface(Oy + G.Pos));
    }
  }
  FMarks->SetGuides(std::move(Lines));
}

void TDotManager::BeginImageDrag(const std::vector<lcl::TControl*>& Moving) {
  QWidget* FormW = lcl::qt::WidgetOf(FForm);
  if (!FormW || !FDotParent) return;
  FImageDrag = std::make_unique<TImageDrag>();
  FMarks->DragImage = FormW->grab();
  FMarks->DragParts.clear();
  for (lcl::TControl* Ctl : Moving) {
    QWidget* W = lcl::qt::WidgetOf(Ctl);
    if (!W || !W->isVisible()) continue;
    const QRect Source = QRect(W->mapTo(FormW, QPoint(0, 0)), W->size()) & FormW->rect();
    FImageDrag->Controls.push_back(Ctl);
    FMarks->DragParts.push_back({Source, QPoint()});
  }
  // Not hidden: the widget pressed keeps the mouse only while it is shown.
  for (lcl::TControl* Ctl : FImageDrag->Controls) lcl::qt::SetPaintSuppressed(Ctl, true);
  UpdateImageDrag();
}

void TDotManager::UpdateImageDrag() {
  const QRect Before = FMarks->DragPartsBounds();
  for (size_t I = 0; I < FImageDrag->Controls.size(); ++I) {
    // Where the control's widget will stand: its parent's widget did not move.
    const lcl::TRect R = ComponentRect(FImageDrag->Controls[I]);
    const QRect& Source = FMarks->DragParts[I].first;
    // Parts clipped at the form's edge keep their offset inside the control.
    QWidget* W = lcl::qt::WidgetOf(FImageDrag->Controls[I]);
    const QPoint Clip =
        W ? Source.topLeft() - (W->mapTo(lcl::qt::WidgetOf(FForm), QPoint(0, 0))) : QPoint();
    FMarks->DragParts[I].second = QPoint(OnSurface(R.Left), OnSurface(R.Top)) + Clip;
  }
  FMarks->update(Before | FMarks->DragPartsBounds());
}

void TDotManager::EndImageDrag() {
  if (!FImageDrag) return;
  const QRect Before = FMarks->DragPartsBounds();
  std::vector<lcl::TControl*> Moved = std::move(FImageDrag->Controls);
  FImageDrag.reset();  // the widgets take their controls' places
  for (lcl::TControl* Ctl : Moved) lcl::qt::SetPaintSuppressed(Ctl, false);
  FMarks->DragImage = QPixmap();
  FMarks->DragParts.clear();
  FMarks->update(Before);
}

void TDotManager::EndMove() {
  FDragComponent = nullptr;
  FMarks->SetGuides({});
  EndImageDrag();
  if (!FDragging) return;
  FDragging = false;
  FGrabOffset = {};
  if (FSelection->size() == 1)
    ShowDots(true);
  else if (FSelection->size() > 1)
    ShowExtraDots(true);
  if (FDragStarted) {
    FDragStarted = false;
    if (OnDragEnd) OnDragEnd(this);
  }
}

// { the handle drag }

void TDotManager::DotMouseDown(TDot* Dot, Qt::MouseButton Button, int X, int Y) {
  if (Button != Qt::LeftButton) return;
  FDragging = true;
  FDragStarted = false;
  FGrabOffset = {X, Y};
  ShowDots(false);
  // The handle under the pointer keeps the mouse; it is only drawn empty.
  Dot->show();
  Dot->SetTransparent(true);
  FResizing = true;
  if (OnResizeBegin) OnResizeBegin(this);
}

void TDotManager::DotMouseMove(TDot* Dot, int X, int Y, bool Snap) {
  if (!FSelection || FSelection->size() > 1 || FSelection->empty() || !FDragging || !FResizing)
    return;
  auto* Ctl = dynamic_cast<lcl::TControl*>(FSelection->front());
  if (!Ctl) return;
  const TEdges E = DotEdges[Dot->Index()];
  const int64_t Dx = int64_t(X) - FGrabOffset.X, Dy = int64_t(Y) - FGrabOffset.Y;
  int64_t L = Ctl->Left(), T = Ctl->Top();
  int64_t R = L + Ctl->Width(), B = T + Ctl->Height();
  if (E.L) L += Dx;
  if (E.T) T += Dy;
  if (E.R) R += Dx;
  if (E.B) B += Dy;
  const lcl::TWinControl* Parent = Ctl->Parent();
  if (Snap && Parent && !IsRoot(Ctl)) {
    // Only the edges the handle drags snap; the others stay put.
    TSnapLines Lines;
    Lines.Left = E.L;
    Lines.Top = E.T;
    Lines.Right = E.R;
    Lines.Bottom = E.B;
    std::vector<lcl::TRect> Others;
    Others.reserve(size_t(Parent->ControlCount()));
    for (int I = 0; I < Parent->ControlCount(); ++I)
      if (Parent->Controls(I) != Ctl) Others.push_back(Parent->Controls(I)->BoundsRect());
    const TSnapResult S = SnapRect({Sat(L), Sat(T), Sat(R), Sat(B)}, Others,
                                   {0, 0, Parent->ClientWidth(), Parent->ClientHeight()}, Lines);
    if (E.L) L += S.Dx;
    if (E.R) R += S.Dx;
    if (E.T) T += S.Dy;
    if (E.B) B += S.Dy;
    ShowGuides(S.Guides, Parent);
  } else {
    FMarks->SetGuides({});
  }
  const int64_t W = R - L, H = B - T;
  if (W < DotSize || H < DotSize) return;
  if (W == Ctl->Width() && H == Ctl->Height() && L == Ctl->Left() && T == Ctl->Top()) return;
  if (!FDragStarted) {
    FDragStarted = true;
    if (OnDragBegin) OnDragBegin(this);
  }
  if (Ctl == FForm)
    Ctl->SetBounds(FormOffset, FormOffset, Sat(W), Sat(H));
  else if (IsRoot(Ctl))
    Ctl->SetBounds(Ctl->Left(), Ctl->Top(), Sat(W), Sat(H));
  else
    Ctl->SetBounds(Sat(L), Sat(T), Sat(W), Sat(H));
  UpdateDots();
}

void TDotManager::DotMouseUp(TDot* Dot, Qt::MouseButton Button) {
  FMarks->SetGuides({});
  if (FDragging) {
    Dot->SetTransparent(false);
    FGrabOffset = {};
    FDragging = false;
    ShowDots(true);
  }
  if (FResizing) {
    FResizing = false;
    if (OnResizeEnd) OnResizeEnd(this);
  }
  if (FDragStarted) {
    FDragStarted = false;
    if (OnDragEnd) OnDragEnd(this);
  }
}

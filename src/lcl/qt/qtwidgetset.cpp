#include "qtwidgetset.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "lcl/forms.h"
#include "lcl/layout.h"
#include "lcl/metricsprofile.h"
#include "lcl/stringlist.h"
#include "lcl/textmetrics.h"
#include "qtextrawidgets.h"
#include "qthandle.h"
#include "qtplatformstyle.h"
#include "qtstdwidgets.h"

namespace lcl::qt {

namespace {

std::unordered_map<const TControl*, TQtHandle*>& Handles() {
  static std::unordered_map<const TControl*, TQtHandle*> H;
  return H;
}
std::unordered_map<const TControl*, QPointer<QWidget>>& Hosts() {
  static std::unordered_map<const TControl*, QPointer<QWidget>> H;
  return H;
}
// The handle of each control's own widget. Events and style calls ask for
// the control of a widget many times per widget; a dynamic Qt property
// would search the meta-object's property names on every ask.
std::unordered_map<const QObject*, TQtHandle*>& Attached() {
  static std::unordered_map<const QObject*, TQtHandle*> A;
  return A;
}
// The handle whose widget O is; null for other widgets (inner parts, or a
// widget Qt deleted and whose address came back).
TQtHandle* AttachedHandle(const QObject* O) {
  auto It = Attached().find(O);
  return It != Attached().end() && It->second->Widget() == O ? It->second : nullptr;
}

class TQtWidgetSet : public TWidgetSet {
 public:
  TWSControlHandle* CreateHandle(TControl* AControl) override { return CreateQtHandle(AControl); }
};

// The profile's default face is measured as the platform measures it, the
// same on every machine; faces a design names, with the installed fonts.
class TQtTextMetrics : public TTextMetrics {
 public:
  TSize TextExtent(const TFont* Font, std::string_view Text) override {
    if (IsDefaultFace(Font)) return BuiltInTextMetrics().TextExtent(Font, Text);
    QFontMetrics M(FontToQFont(Font));
    return {M.horizontalAdvance(QString::fromUtf8(Text.data(), qsizetype(Text.size()))),
            M.height()};
  }
};

// While a form runs modally: keys of its window go to the form first when
// it has KeyPreview (so Escape works from any focused child), then to the
// control that has the focus.
class TModalKeys : public QObject {
 public:
  TModalKeys(TCustomForm* Form, QEventLoop* Loop) : FForm(Form), FLoop(Loop) {}
  bool eventFilter(QObject* O, QEvent* E) override {
    if (E->type() == QEvent::Close && O == WidgetOf(FForm)) FLoop->quit();
    if (E->type() == QEvent::Hide && O == WidgetOf(FForm)) FLoop->quit();
    if (E->type() != QEvent::KeyPress || !O->isWidgetType()) return false;
    auto* W = static_cast<QWidget*>(O);
    if (W->window() != WidgetOf(FForm)) return false;
    auto* K = static_cast<QKeyEvent*>(E);
    uint16_t Key = VirtualKey(K->key());
    if (!Key) return false;
    uint32_t Shift = (K->modifiers() & Qt::ShiftModifier ? 1u : 0u) |
                     (K->modifiers() & Qt::AltModifier ? 2u : 0u) |
                     (K->modifiers() & Qt::ControlModifier ? 4u : 0u);
    if (GetBoolProp(FForm, "KeyPreview")) FForm->KeyDown(Key, Shift);
    if (Key && WidgetOf(FForm))
      if (TControl* C = ControlOf(W); C && C != FForm) C->KeyDown(Key, Shift);
    return Key == 0;
  }

 private:
  TCustomForm* FForm;
  QEventLoop* FLoop;
};

}  // namespace

// { installation }

void InstallWidgetSet() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  static TQtWidgetSet WidgetSetImpl;
  static TQtTextMetrics Metrics;
  SetWidgetSet(&WidgetSetImpl);
  SetTextMetrics(&Metrics);
  RegisterPainters();
  RegisterExtraPainters();
  // Another profile: every widget takes the new default font and repaints
  // (the layout engine moves and sizes them).
  AddMetricsProfileListener([] {
    std::vector<TQtHandle*> All;
    All.reserve(Handles().size());
    for (const auto& [Control, Handle] : Handles()) All.push_back(Handle);
    for (TQtHandle* H : All) {
      H->Sync();
      if (QWidget* W = H->Widget()) W->update();
    }
  });
  InstallPlatformLook();
}

const TFont* EffectiveFont(const TControl* AControl) {
  for (const TControl* C = AControl; C; C = C->Parent()) {
    if (const TFont* F = C->FindFont()) return F;
    if (!C->ParentFont()) break;
  }
  static const TFont* Default = new TFont();
  return Default;
}

QFont FontToQFont(const TFont* Font) {
  QFont F = QApplication::font();
  // The metrics profile decides the default face and its size.
  const TDefaultFont Default = DefaultFont();
  if (IsDefaultFace(Font)) F.setFamily(QString::fromLatin1(Default.Family));
  if (!Font) {
    F.setPixelSize(Default.PixelSize);
    return F;
  }
  if (!IsDefaultFace(Font)) F.setFamily(QString::fromStdString(Font->Name()));
  int32_t H = Font->Height();
  int Px = H < 0 ? -H : H > 0 ? std::max(1, int(H * 4 / 5)) : Default.PixelSize;
  F.setPixelSize(std::clamp(Px, 1, 1000));
  TFontStyles S = Font->Style();
  F.setBold(S & (1 << fsBold));
  F.setItalic(S & (1 << fsItalic));
  F.setUnderline(S & (1 << fsUnderline));
  F.setStrikeOut(S & (1 << fsStrikeOut));
  return F;
}

// { handles by control }

TQtHandle* HandleOf(const TControl* C) {
  auto It = Handles().find(C);
  return It == Handles().end() ? nullptr : It->second;
}

QWidget* WidgetOf(const TControl* AControl) {
  TQtHandle* H = HandleOf(AControl);
  return H ? H->Widget() : nullptr;
}

TControl* ControlOf(const QWidget* Widget) {
  for (const QObject* O = Widget; O; O = O->parent())
    if (TQtHandle* H = AttachedHandle(O)) return H->Control();
  return nullptr;
}

bool IsFormHosted(const TControl* C) {
  auto It = Hosts().find(C);
  return It != Hosts().end() && It->second;
}

QWidget* FormHost(const TControl* C) {
  auto It = Hosts().find(C);
  return It == Hosts().end() ? nullptr : It->second.data();
}

// { forms }

namespace {

// While a whole form's widgets are made at once, Qt's zero-interval timers
// (every item view starts some) pile up unfired, and stopping one searches
// all of them: making 100,000 widgets took minutes. Letting them fire every
// few hundred widgets keeps the making linear; the form is not shown yet,
// so nothing is painted meanwhile.
int BulkDepth = 0;

class TBulkCreation {
 public:
  TBulkCreation() { ++BulkDepth; }
  ~TBulkCreation() { --BulkDepth; }
  TBulkCreation(const TBulkCreation&) = delete;
  TBulkCreation& operator=(const TBulkCreation&) = delete;
};

void BulkCreated() {
  static unsigned Count = 0;
  if (BulkDepth > 0 && ++Count % 256 == 0)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

void SendPendingGeometry(QWidget* Root) {
  // Parents before their children, as the picture's own sweep goes. Guarded:
  // what fires meanwhile may free a widget.
  std::vector<QPointer<QWidget>> All;
  for (QWidget* W : Root->findChildren<QWidget*>()) All.emplace_back(W);
  // Showing has started some already.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  unsigned Count = 0;
  for (const QPointer<QWidget>& Guard : All) {
    QWidget* W = Guard.data();
    if (!W) continue;
    const bool Move = W->testAttribute(Qt::WA_PendingMoveEvent);
    const bool Resize = W->testAttribute(Qt::WA_PendingResizeEvent);
    if (!Move && !Resize) continue;
    if (Move) {
      QMoveEvent E(W->pos(), W->pos());
      QCoreApplication::sendEvent(W, &E);
      W->setAttribute(Qt::WA_PendingMoveEvent, false);
    }
    if (Resize) {
      QResizeEvent E(W->size(), QSize());
      QCoreApplication::sendEvent(W, &E);
      W->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    if (++Count % 256 == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QWidget* EmbedForm(TCustomForm* Form, QWidget* Host) {
  if (WidgetSet() == nullptr) InstallWidgetSet();
  if (FormHost(Form) != Host) {
    Hosts()[Form] = Host;
    Form->DestroyHandle();
  }
  // A shown window is laid out, from now on at every change.
  TLayoutEngine::Activate(Form);
  {
    TBulkCreation Bulk;
    Form->HandleNeeded();
  }
  QWidget* W = WidgetOf(Form);
  if (W) {
    W->show();
    Form->DoShowWindow();
  }
  return WidgetOf(Form);
}

namespace {

void CollectTabChain(const TWinControl* Parent, std::vector<QWidget*>& Chain) {
  for (TWinControl* C : Parent->TabList()) {
    QWidget* W = WidgetOf(C);
    if (!W) continue;
    if (W->focusPolicy() & Qt::TabFocus) {
      if (C->TabStop())
        Chain.push_back(W);
      else
        W->setFocusPolicy(Qt::FocusPolicy(W->focusPolicy() & ~Qt::TabFocus));
    }
    CollectTabChain(C, Chain);
  }
}

}  // namespace

QWidget* ApplyTabOrder(TWinControl* Root) {
  std::vector<QWidget*> Chain;
  CollectTabChain(Root, Chain);
  for (size_t I = 1; I < Chain.size(); ++I) QWidget::setTabOrder(Chain[I - 1], Chain[I]);
  // The program starts on its form's ActiveControl, else on the first stop.
  QWidget* First = Chain.empty() ? nullptr : Chain.front();
  if (auto* F = dynamic_cast<TCustomForm*>(Root))
    if (QWidget* A = F->ActiveControl() ? WidgetOf(F->ActiveControl()) : nullptr) First = A;
  return First;
}

void ShowModal(TCustomForm* Form) {
  if (WidgetSet() == nullptr) InstallWidgetSet();
  Hosts().erase(Form);
  TLayoutEngine::Activate(Form);
  Form->HandleNeeded();
  QWidget* W = WidgetOf(Form);
  if (!W) return;
  QPointer<QWidget> First = Form->HasState(csDesigning) ? nullptr : ApplyTabOrder(Form);
  QEventLoop Loop;
  TModalKeys Keys(Form, &Loop);
  qApp->installEventFilter(&Keys);
  W->setWindowModality(Qt::ApplicationModal);
  W->show();
  if (First) First->setFocus(Qt::ActiveWindowFocusReason);
  Form->DoShowWindow();
  if (WidgetOf(Form) && WidgetOf(Form)->isVisible()) Loop.exec();
  qApp->removeEventFilter(&Keys);
  if (QWidget* Now = WidgetOf(Form)) Now->hide();
}

void CloseForm(TCustomForm* Form) {
  if (QWidget* W = WidgetOf(Form)) W->close();
}

// { TQtHandle }

TQtHandle::~TQtHandle() {
  if (FPaintSuppressed) --SuppressedCount();
  auto It = Handles().find(FControl);
  if (It != Handles().end() && It->second == this) Handles().erase(It);
  if (auto A = Attached().find(FAttached); A != Attached().end() && A->second == this)
    Attached().erase(A);
  if (FWidget) {
    FWidget->hide();
    delete FWidget.data();
  }
}

void TQtHandle::BeginDestroy() {
  // A child hidden under a shown parent queues a relayout of the parent,
  // and Qt searches its whole event queue for one to merge with: a shown
  // container of thousands took seconds to free.
  if (FWidget && FWidget->isVisible()) FWidget->hide();
}

void TQtHandle::Init(QWidget* W) {
  FWidget = W;
  Handles()[FControl] = this;
  FAttached = W;
  Attached()[W] = this;
  TQtHandle* ParentH = FControl->Parent() ? HandleOf(FControl->Parent()) : nullptr;
  QWidget* ParentW = ParentH ? ParentH->ClientWidget() : FormHost(FControl);
  if (ParentW)
    W->setParent(ParentW);
  else
    W->setWindowFlag(Qt::Window, true);
  if (QStyle* S = DesignStyle()) {
    W->setStyle(S);
    for (QWidget* Inner : W->findChildren<QWidget*>()) Inner->setStyle(S);
  }
  if (Designing()) GuardInner(W);
  // The design form takes the keyboard when clicked, so keys reach its
  // designer; the controls on it never do.
  if (Designing() && !FControl->Parent()) W->setFocusPolicy(Qt::ClickFocus);
  Sync();
  BoundsChanged();
  // Newly parented, the widget is already the top one among its siblings;
  // raise() would search them all for it, once per widget of a container.
  if (ParentW && ParentW->children().constLast() != W) W->raise();
  BulkCreated();
}

void TQtHandle::GuardInner(QWidget* W) {
  if (!Designing()) return;
  PrepareDesignWidget(W);
  for (QWidget* Inner : W->findChildren<QWidget*>())
    if (!AttachedHandle(Inner)) PrepareDesignWidget(Inner);
}

void TQtHandle::PropertyChanged(std::string_view Name) {
  if (FWriting || !FWidget) return;
  if (Name == "Left" || Name == "Top" || Name == "Width" || Name == "Height")
    return BoundsChanged();
  Sync();
  // Anything, after a read: the bounds too (a root read in place has no
  // parent to place it).
  if (Name.empty()) BoundsChanged();
  PlaceChildren();
}

void TQtHandle::Sync() {
  if (!FWidget) return;
  FSyncing = true;
  QWidget* W = FWidget;
  W->setEnabled(FControl->Enabled());
  W->setFont(FontToQFont(EffectiveFont(FControl)));
  QPalette Pal = DesignPalette();
  TColor C = FControl->Color();
  QColor Back = ColorToQColor(C == clDefault ? DefaultColor() : C, Pal.color(QPalette::Window));
  Pal.setColor(QPalette::Window, Back);
  Pal.setColor(QPalette::Base, Back);
  Pal.setColor(QPalette::Button, Back);
  if (C == clDefault) Pal.setColor(QPalette::Button, Pal.color(QPalette::Window));
  TColor FC = EffectiveFont(FControl)->Color();
  if (FC != clDefault) {
    QColor Fore = ColorToQColor(FC, Qt::black);
    Pal.setColor(QPalette::Active, QPalette::WindowText, Fore);
    Pal.setColor(QPalette::Inactive, QPalette::WindowText, Fore);
    Pal.setColor(QPalette::Active, QPalette::Text, Fore);
    Pal.setColor(QPalette::Inactive, QPalette::Text, Fore);
    Pal.setColor(QPalette::Active, QPalette::ButtonText, Fore);
    Pal.setColor(QPalette::Inactive, QPalette::ButtonText, Fore);
  }
  W->setPalette(Pal);
  // Qt cuts every opaque widget out of what lies beneath before painting,
  // which grows with the square of a container's children: a design with
  // thousands took seconds to repaint. Designed widgets are filled by the
  // design filter instead, just before they paint (DesignFill).
  W->setAutoFillBackground(!Transparent() && !DesignFill());
  W->setToolTip(FControl->ShowHint() ? QStr(FControl->Hint()) : QString());
  try {
    SyncKind();
  } catch (const std::exception&) {
    // A value the widget cannot show leaves the rest of it current.
  }
  if (W->parentWidget() && !W->isWindow()) {
    TQtHandle* ParentH = FControl->Parent() ? HandleOf(FControl->Parent()) : nullptr;
    bool Shown = ParentH ? ParentH->ChildShown(FControl) : (FControl->Visible() || Designing());
    W->setVisible(Shown);
  }
  FSyncing = false;
}

namespace {
// Qt keeps coordinates within 16 bits; the model may hold anything.
int ClipPosition(int64_t V) {
  return int(std::clamp<int64_t>(V, -30000, 30000));
}
}  // namespace

namespace {
int FreezeDepth = 0;
std::vector<TControl*> FrozenMoves;
}  // namespace

int& SuppressedCount() {
  static int Count = 0;
  return Count;
}

void SetPaintSuppressed(TControl* AControl, bool Value) {
  TQtHandle* H = HandleOf(AControl);
  if (!H || H->PaintSuppressed() == Value) return;
  H->SetPaintSuppressed(Value);
  SuppressedCount() += Value ? 1 : -1;
  if (QWidget* W = H->Widget()) W->update();
}

TGeometryFreeze::TGeometryFreeze() {
  ++FreezeDepth;
}

TGeometryFreeze::~TGeometryFreeze() {
  if (--FreezeDepth > 0) return;
  std::vector<TControl*> Moved;
  Moved.swap(FrozenMoves);
  std::sort(Moved.begin(), Moved.end());
  Moved.erase(std::unique(Moved.begin(), Moved.end()), Moved.end());
  for (TControl* C : Moved)
    if (TQtHandle* H = HandleOf(C)) H->BoundsChanged();
}

void TQtHandle::BoundsChanged() {
  if (!FWidget) return;
  if (FreezeDepth > 0) {
    FrozenMoves.push_back(FControl);
    return;
  }
  TQtHandle* ParentH = FControl->Parent() ? HandleOf(FControl->Parent()) : nullptr;
  if (ParentH)
    FWidget->setGeometry(ParentH->ChildGeometry(FControl));
  else if (FWidget->isWindow())
    FWidget->resize(std::max(1, TLayoutEngine::ShownExtent(FControl->Width())),
                    std::max(1, TLayoutEngine::ShownExtent(FControl->Height())));
  else  // a form in its host: never empty, so it can be drawn
    FWidget->setGeometry(ClipPosition(FControl->Left()), ClipPosition(FControl->Top()),
                         std::max(1, TLayoutEngine::ShownExtent(FControl->Width())),
                         std::max(1, TLayoutEngine::ShownExtent(FControl->Height())));
}

QRect TQtHandle::ChildGeometry(const TControl* Child) const {
  QPoint O = ClientOffset();
  if (auto* W = dynamic_cast<const TWinControl*>(FControl)) {
    TRect R = W->GetClientRect();
    O += QPoint(R.Left, R.Top);
  }
  return QRect(
      ClipPosition(int64_t(O.x()) + Child->Left()), ClipPosition(int64_t(O.y()) + Child->Top()),
      TLayoutEngine::ShownExtent(Child->Width()), TLayoutEngine::ShownExtent(Child->Height()));
}

bool TQtHandle::ChildShown(const TControl* Child) const {
  if (Child->Visible()) return true;
  return Child->HasState(csDesigning) && !Child->HasStyle(csNoDesignVisible);
}

void TQtHandle::PlaceChildren() {
  auto* W = dynamic_cast<TWinControl*>(FControl);
  if (!W) return;
  for (TControl* C : W->ControlList())
    if (TQtHandle* H = HandleOf(C)) {
      H->BoundsChanged();
      if (H->Widget()) H->Widget()->setVisible(ChildShown(C));
    }
}

void TQtHandle::ChildOrderChanged() {
  auto* W = dynamic_cast<TWinControl*>(FControl);
  if (!W) return;
  for (TControl* C : W->ControlList())
    if (QWidget* CW = WidgetOf(C)) CW->raise();
}

bool TQtHandle::ScreenOrigin(TPoint& Point) const {
  if (!FWidget) return false;
  const QPoint G = FWidget->mapToGlobal(QPoint(0, 0));
  Point = {G.x(), G.y()};
  return true;
}

void TQtHandle::Invalidate() {
  if (FWidget) FWidget->update();
}

QString QStr(const std::string& S) {
  // Every text a widget shows passes here: a huge value is shown cut.
  const std::string_view V = TLayoutEngine::ShownText(S);
  return QString::fromUtf8(V.data(), qsizetype(V.size()));
}

}  // namespace lcl::qt

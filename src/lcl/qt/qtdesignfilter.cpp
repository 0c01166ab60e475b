// The widgetset's one event filter on design-time widgets: Qt events become
// the platform's messages and go to the designer of the control's form
// (TControl::WndProc, TIDesigner::IsDesignMsg). Designed controls never act
// on input themselves, whether or not a designer consumes it.
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "lcl/forms.h"
#include "qtcanvas.h"
#include "qthandle.h"
#include "qtwidgetset.h"

namespace lcl::qt {

namespace {

TPoint ScreenPoint(const QPointF& Global) {
  auto Round = [](qreal V) {
    return int32_t(std::clamp<qreal>(std::round(V), INT32_MIN, INT32_MAX));
  };
  return {Round(Global.x()), Round(Global.y())};
}

TShiftState ModifierShift(Qt::KeyboardModifiers M) {
  TShiftState S = 0;
  if (M & Qt::ShiftModifier) S |= ShiftBit(ssShift);
  if (M & Qt::ControlModifier) S |= ShiftBit(ssCtrl);
  if (M & Qt::AltModifier) S |= ShiftBit(ssAlt);
  if (M & Qt::MetaModifier) S |= ShiftBit(ssMeta);
  return S;
}

uintptr_t MouseKeys(const QMouseEvent* E) {
  uintptr_t Keys = ShiftStateToKeys(ModifierShift(E->modifiers()) & ~ShiftBit(ssMeta));
  const Qt::MouseButtons B = E->buttons();
  if (B & Qt::LeftButton) Keys |= MK_LBUTTON;
  if (B & Qt::RightButton) Keys |= MK_RBUTTON;
  if (B & Qt::MiddleButton) Keys |= MK_MBUTTON;
  if (B & Qt::BackButton) Keys |= MK_XBUTTON1;
  if (B & Qt::ForwardButton) Keys |= MK_XBUTTON2;
  if (E->type() == QEvent::MouseButtonDblClick) Keys |= MK_DOUBLECLICK;
  return Keys;
}

// The message of a mouse event; LM_NULL for buttons the platform has none for.
uint32_t MouseMsg(const QMouseEvent* E) {
  if (E->type() == QEvent::MouseMove) return LM_MOUSEMOVE;
  const int Kind = E->type() == QEvent::MouseButtonPress     ? 0
                   : E->type() == QEvent::MouseButtonRelease ? 1
                                                             : 2;
  switch (E->button()) {
    case Qt::LeftButton: return LM_LBUTTONDOWN + Kind;
    case Qt::RightButton: return LM_RBUTTONDOWN + Kind;
    case Qt::MiddleButton: return LM_MBUTTONDOWN + Kind;
    case Qt::BackButton:
    case Qt::ForwardButton: return LM_XBUTTONDOWN + Kind;
    default: return LM_NULL;
  }
}

// The key data the platform gives: repeat count, scan code, Alt in bit 29,
// auto-repeat in bit 30, release in bit 31, and the other modifiers above.
int64_t KeyData(const QKeyEvent* E) {
  int64_t Data = 1 | (int64_t(E->nativeScanCode() & 0xFF) << 16);
  if (E->isAutoRepeat()) Data |= int64_t(1) << 30;
  if (E->type() == QEvent::KeyRelease) Data |= int64_t(1) << 31;
  return Data | ShiftStateToKeyData(ModifierShift(E->modifiers()));
}

// The events the filter acts on. Each widget gets dozens of others while it
// is made, shown and freed (polish, show, style and font changes...); those
// pass without looking up the control.
// Keep in step with the cases of eventFilter below.
bool Handled(QEvent::Type T) {
  switch (T) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Paint:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Shortcut:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    default: return false;
  }
}

class TDesignEventFilter : public QObject {
 public:
  bool eventFilter(QObject* O, QEvent* E) override {
    if (!O->isWidgetType() || !Handled(E->type())) return false;
    auto* W = static_cast<QWidget*>(O);
    TControl* C = ControlOf(W);
    const bool Own = C && WidgetOf(C) == W;  // the control's widget, not an inner part
    switch (E->type()) {
      // Pointer input: the designer reads the pointer from Mouse, so it is
      // made current first; the event never reaches the widget.
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: {
        auto* M = static_cast<QMouseEvent*>(E);
        const TPoint Screen = ScreenPoint(M->globalPosition());
        Mouse().SetCursorPos(Screen);
        const uint32_t Msg = MouseMsg(M);
        if (C && Msg != LM_NULL) {
          const TPoint P = C->ScreenToClient(Screen);
          TLMessage Message = TLMMouse::Make(Msg, MouseKeys(M), P.X, P.Y);
          C->DoDesignMsg(Message);
        }
        return true;
      }
      case QEvent::Wheel: {
        auto* M = static_cast<QWheelEvent*>(E);
        const TPoint Screen = ScreenPoint(M->globalPosition());
        Mouse().SetCursorPos(Screen);
        if (C) {
          uintptr_t Keys = ShiftStateToKeys(ModifierShift(M->modifiers()) & ~ShiftBit(ssMeta));
          if (M->buttons() & Qt::LeftButton) Keys |= MK_LBUTTON;
          if (M->buttons() & Qt::RightButton) Keys |= MK_RBUTTON;
          if (M->buttons() & Qt::MiddleButton) Keys |= MK_MBUTTON;
          TLMessage Message = TLMMouseWheel::Make(Keys, M->angleDelta().y(), Screen.X, Screen.Y);
          C->DoDesignMsg(Message);
        }
        return true;
      }
      // Keys: down (with Alt the system form, as the platform sends it),
      // then the typed text, then each character; auto-repeat sends downs
      // only, as the platform does. Never typed into the widget.
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* K = static_cast<QKeyEvent*>(E);
        if (!C) return true;
        const bool Alt = K->modifiers() & Qt::AltModifier;
        const bool Down = E->type() == QEvent::KeyPress;
        if (!Down && K->isAutoRepeat()) return true;
        if (const uint16_t Key = VirtualKey(K->key())) {
          const uint32_t Msg =
              Down ? (Alt ? LM_SYSKEYDOWN : LM_KEYDOWN) : (Alt ? LM_SYSKEYUP : LM_KEYUP);
          TLMessage Message = TLMKey::Make(Msg, Key, KeyData(K));
          C->DoDesignMsg(Message);
        }
        if (Down && !K->text().isEmpty() && C->HasState(csDesigning)) {
          if (TIDesigner* D = FindRootDesigner(C)) {
            std::string Utf8 = K->text().toStdString();
            D->UTF8KeyPress(Utf8);
          }
          for (QChar Ch : K->text()) {
            TLMessage Message = TLMKey::Make(Alt ? LM_SYSCHAR : LM_CHAR, Ch.unicode(), KeyData(K));
            C->DoDesignMsg(Message);
          }
        }
        return true;
      }
      case QEvent::ContextMenu: {
        auto* M = static_cast<QContextMenuEvent*>(E);
        const TPoint Screen = ScreenPoint(M->globalPos());
        if (M->reason() == QContextMenuEvent::Mouse) Mouse().SetCursorPos(Screen);
        if (C) {
          TLMessage Message = M->reason() == QContextMenuEvent::Mouse
                                  ? TLMContextMenu::Make(0, Screen.X, Screen.Y)
                                  : TLMContextMenu::Make(0, -1, -1);
          C->DoDesignMsg(Message);
        }
        return true;
      }
      // The pointer entering or leaving a control (not its inner parts, so a
      // control is entered once); eaten only when the designer takes it.
      case QEvent::Enter:
      case QEvent::Leave: {
        if (!Own) return false;
        TLMessage Message{E->type() == QEvent::Enter ? CM_MOUSEENTER : CM_MOUSELEAVE, 0, 0, 0};
        return C->DoDesignMsg(Message);
      }
      // Paint: Qt asks the filter before the widget paints, but the designer
      // draws over the control (markers), so the widget paints first here,
      // then a form draws its own part (the grid, through its designer),
      // then LM_PAINT carries a canvas on the same widget. Painting is still
      // allowed because the paint event is in progress; the event is done.
      case QEvent::Paint: {
        if (SuppressedCount() > 0)
          for (const TControl* X = C; X; X = X->Parent())
            if (TQtHandle* H = HandleOf(X); H && H->PaintSuppressed()) return true;
        if (!Own) return false;
        auto* P = static_cast<QPaintEvent*>(E);
        if (TQtHandle* H = HandleOf(C); H && H->DesignFill()) {
          QPainter Fill(W);
          Fill.fillRect(P->rect(), W->palette().brush(W->backgroundRole()));
        }
        static_cast<QObject*>(W)->event(E);
        QPainter Painter(W);
        TQtCanvas Canvas(Painter, W->width(), W->height(), P->rect());
        const QRect Q = P->rect();
        const TRect Area{Q.left(), Q.top(), Q.left() + Q.width(), Q.top() + Q.height()};
        try {
          if (dynamic_cast<TCustomForm*>(C)) C->PaintTo(Canvas);
          TLMessage Message = TLMPaint::Make(&Canvas, &Area);
          C->DoDesignMsg(Message);
        } catch (const std::exception&) {
          // A failing designer paint must not take the program down.
        }
        return true;
      }
      // Moves and resizes come from the model; the designer may rewrite
      // the place in the message (a design form stays where its host wants
      // it), and the control then takes that place. Qt still handles them.
      case QEvent::Move: {
        if (!Own) return false;
        TLMessage Message = TLMMove::Make(C->Left(), C->Top());
        C->WndProc(Message);
        return false;
      }
      case QEvent::Resize: {
        if (!Own) return false;
        TWindowPos Pos{0, 0, C->Left(), C->Top(), C->Width(), C->Height(), 0};
        TLMessage Message = TLMWindowPosChanged::Make(&Pos);
        C->WndProc(Message);
        return false;
      }
      // The rest of what the user does never reaches a designed control.
      case QEvent::Shortcut:
      case QEvent::HoverEnter:
      case QEvent::HoverMove:
      case QEvent::HoverLeave:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop: return true;
      default: return false;
    }
  }
};

TDesignEventFilter* DesignFilter() {
  static TDesignEventFilter* F = new TDesignEventFilter;
  return F;
}

}  // namespace

void PrepareDesignWidget(QWidget* W) {
  W->setFocusPolicy(Qt::NoFocus);
  // Moves without a button pressed are messages too.
  W->setMouseTracking(true);
  W->installEventFilter(DesignFilter());
}

uint16_t VirtualKey(int Key) {
  if (Key >= Qt::Key_A && Key <= Qt::Key_Z) return uint16_t(Key);
  if (Key >= Qt::Key_0 && Key <= Qt::Key_9) return uint16_t(Key);
  if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24) return uint16_t(VK_F1 + Key - Qt::Key_F1);
  switch (Key) {
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Meta: return VK_LWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    default: return VK_UNKNOWN;
  }
}

}  // namespace lcl::qt

// Designed controls as Windows 10/11 draws themed programs: flat faces with
// one-pixel borders, white fields, thin scroll bars, flat tabs.
#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <utility>

#include "qtlookstyles.h"

namespace lcl::qt {

namespace {

// The themed common controls' colours.
const QColor Face(0xE1, 0xE1, 0xE1), FaceBorder(0xAD, 0xAD, 0xAD);
const QColor HotFace(0xE5, 0xF1, 0xFB), Accent(0x00, 0x78, 0xD7);
const QColor DownFace(0xCC, 0xE4, 0xF7), DownBorder(0x00, 0x54, 0x99);
const QColor OffFace(0xCC, 0xCC, 0xCC), OffBorder(0xBF, 0xBF, 0xBF);
const QColor EditBorder(0x7A, 0x7A, 0x7A), ListBorder(0x82, 0x87, 0x90);
const QColor CheckBorder(0x33, 0x33, 0x33), Glyph(0x60, 0x60, 0x60);
const QColor TabBorder(0xD9, 0xD9, 0xD9), TabFace(0xF0, 0xF0, 0xF0);
const QColor Track(0xF0, 0xF0, 0xF0), Thumb(0xCD, 0xCD, 0xCD), HotThumb(0xA6, 0xA6, 0xA6);
const QColor GroupLine(0xDC, 0xDC, 0xDC), HeaderLine(0xE5, 0xE5, 0xE5);
const QColor BarTrack(0xE6, 0xE6, 0xE6), BarBorder(0xBC, 0xBC, 0xBC), BarFill(0x06, 0xB0, 0x25);
const QColor SliderTrack(0xE7, 0xEA, 0xEA), SliderBorder(0xD6, 0xD6, 0xD6);
const QColor Tick(0xC4, 0xC4, 0xC4);

// True when flag F is set in the option's state; every state test in this file goes through it.
bool On(const QStyleOption* O, QStyle::StateFlag F) {
  return O->state & F;
}

// A TLookStyle that repaints only the elements its three switches list, in the colours above, and
// hands every other primitive, control and complex control to TLookStyle. Within this file,
// NewWindowsLookStyle is the only place it is constructed.
class TWindowsLook : public TLookStyle {
 public:
  // Buttons and fields go to the private helpers. Frames that this look draws as part of a face,
  // or not at all, return without painting. Anything unlisted falls through to the base style.
  void drawPrimitive(PrimitiveElement E, const QStyleOption* O, QPainter* P,
                     const QWidget* W) const override {
    const bool Enabled = On(O, State_Enabled);
    switch (E) {
      case PE_PanelButtonCommand:
      case PE_PanelButtonBevel: return Button(O, P, O->rect);
      // Tool buttons stay flat at rest. A face is drawn only when the button is raised, pressed,
      // checked or hovered.
      case PE_PanelButtonTool:
        if (On(O, State_Raised) || On(O, State_Sunken) || On(O, State_On) || On(O, State_MouseOver))
          Button(O, P, O->rect);
        return;
      // These frames paint nothing. Button faces already carry their own border, and tab bar bases
      // and status bar items get no frame in this look.
      case PE_FrameDefaultButton:
      case PE_FrameButtonBevel:
      case PE_FrameButtonTool:
      case PE_FrameTabBarBase:
      case PE_FrameStatusBarItem: return;
      case PE_IndicatorCheckBox:
      case PE_IndicatorItemViewItemCheck: return Check(O, P);
      case PE_IndicatorRadioButton: return Radio(O, P);
      // Line edits are filled with the palette's base brush. A frame follows only when the frame
      // option asks for a positive width, so a frameless edit stays a plain field.
      case PE_PanelLineEdit: {
        P->fillRect(O->rect, O->palette.brush(QPalette::Base));
        auto* F = qstyleoption_cast<const QStyleOptionFrame*>(O);
        // This goes to PE_FrameLineEdit below, which is Field with EditBorder.
        if (F && F->lineWidth > 0) drawPrimitive(PE_FrameLineEdit, O, P, W);
        return;
      }
      case PE_FrameLineEdit: return Field(O, P, O->rect, EditBorder);
      case PE_Frame: {
        // Scroll areas get a field frame, and item views get the list border. Any other framed
        // widget, or a call without a widget, takes the pane branch.
        if (!W || !W->inherits("QAbstractScrollArea")) {
          // The pane of a page control: white under a light border.
          Box(P, O->rect, TabBorder, Qt::white);
          return;
        }
        return Field(O, P, O->rect,
                     qobject_cast<const QAbstractItemView*>(W) ? ListBorder : EditBorder);
      }
      case PE_FrameGroupBox: return Box(P, O->rect, GroupLine);
      case PE_PanelScrollAreaCorner: P->fillRect(O->rect, Track); return;
      case PE_PanelMenuBar: P->fillRect(O->rect, Qt::white); return;
      // Arrow indicators are chevrons and spin indicators are size-5 triangles. ArrowDir turns the
      // element into a direction, and both turn OffBorder when disabled.
      case PE_IndicatorArrowUp:
      case PE_IndicatorArrowDown:
      case PE_IndicatorArrowLeft:
      case PE_IndicatorArrowRight:
        return Chevron(P, O->rect, ArrowDir(E), Enabled ? Glyph : OffBorder);
      case PE_IndicatorSpinUp:
      case PE_IndicatorSpinDown:
      case PE_IndicatorSpinPlus:
      case PE_IndicatorSpinMinus:
        return Triangle(P, O->rect, ArrowDir(E), Enabled ? Glyph : OffBorder, 5);
      default: return TLookStyle::drawPrimitive(E, O, P, W);
    }
  }

  void drawControl(ControlElement E, const QStyleOption* O, QPainter* P,
                   const QWidget* W) const override {
    switch (E) {
      case CE_PushButtonBevel: {
        // Flat push buttons draw no bevel unless they are pressed or checked, so their face
        // appears only while held or toggled.
        auto* B = qstyleoption_cast<const QStyleOptionButton*>(O);
        if (B && (B->features & QStyleOptionButton::Flat) && !On(O, State_Sunken) &&
            !On(O, State_On))
          return;
        return Button(O, P, O->rect);
      }
      case CE_TabBarTabShape: return Tab(O, P);
      case CE_ProgressBarGroove: return Box(P, O->rect, BarBorder, BarTrack);
      case CE_ProgressBarContents:
        // The fill is the chunk ProgressChunk gives for the groove shrunk by one pixel on every
        // side, which keeps the groove's one-pixel border visible around it.
        P->fillRect(ProgressChunk(O, O->rect.adjusted(1, 1, -1, -1)), BarFill);
        return;
      case CE_HeaderSection: {
        // White sections divided by thin light lines.
        P->fillRect(O->rect, Qt::white);
        // A one-pixel column on the section's last pixel. For a section at x 0 with width 80,
        // right() is 79, so the divider stays inside the section.
        P->fillRect(QRect(O->rect.right(), O->rect.top(), 1, O->rect.height()), HeaderLine);
        return;
      }
      case CE_HeaderEmptyArea: P->fillRect(O->rect, Qt::white); return;
      case CE_MenuBarEmptyArea: P->fillRect(O->rect, Qt::white); return;
      // Every item gets the same white background and centred text with mnemonics shown. The
      // item's state changes only whether the text draws enabled.
      case CE_MenuBarItem: {
        P->fillRect(O->rect, Qt::white);
        if (auto* M = qstyleoption_cast<const QStyleOptionMenuItem*>(O))
          drawItemText(
              P, M->rect,
              Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine,
              M->palette, On(O, State_Enabled), M->text, QPalette::WindowText);
        return;
      }
      default: return TLookStyle::drawControl(E, O, P, W);
    }
  }

  void drawComplexControl(ComplexControl C, const QStyleOptionComplex* O, QPainter* P,
                          const QWidget* W) const override {
    switch (C) {
      // A failed option cast inside these helpers paints nothing.
      case CC_ComboBox: return Combo(O, P, W);
      case CC_SpinBox: return Spin(O, P, W);
      case CC_ScrollBar: return ScrollBar(O, P, W);
      case CC_Slider: return Slider(O, P, W);
      default: return TLookStyle::drawComplexControl(C, O, P, W);
    }
  }

 private:
  // Border and face are chosen by precedence: disabled beats pressed or checked, which beats
  // hover. For example, a hovered disabled button still draws OffBorder on OffFace. At rest, a
  // default or focused button gets the accent border on the normal face.
  static void Button(const QStyleOption* O, QPainter* P, const QRect& R) {
    const bool Default = [&] {
      auto* B = qstyleoption_cast<const QStyleOptionButton*>(O);
      return B && (B->features & QStyleOptionButton::DefaultButton);
    }();
    if (!On(O, State_Enabled))
      Box(P, R, OffBorder, OffFace);
    else if (On(O, State_Sunken) || On(O, State_On))
      Box(P, R, DownBorder, DownFace);
    else if (On(O, State_MouseOver))
      Box(P, R, Accent, HotFace);
    else
      Box(P, R, Default || On(O, State_HasFocus) ? Accent : FaceBorder, Face);
  }

  // An entry field: the base colour inside a one-pixel border (the frame's
  // second pixel, where the style reserves two, is part of the field).
  static void Field(const QStyleOption* O, QPainter* P, const QRect& R, const QColor& Border) {
    const bool Enabled = On(O, State_Enabled);
    P->save();
    P->setPen(O->palette.color(QPalette::Base));
    P->setBrush(Qt::NoBrush);
    // With a one-pixel pen, drawRect strokes a rectangle one pixel larger than its size. For R at
    // (0,0) sized 100×24, the base-coloured ring covers x 1..98 and y 1..22, just inside R's outer
    // pixels.
    P->drawRect(R.adjusted(1, 1, -2, -2));
    P->restore();
    // The border colour goes by precedence: disabled, then focus (accent), then hover
    // (near-black), then the caller's Border (EditBorder or ListBorder).
    Box(P, R,
        !Enabled                 ? OffFace
        : On(O, State_HasFocus)  ? Accent
        : On(O, State_MouseOver) ? QColor(0x17, 0x17, 0x17)
                                 : Border);
  }

  static void Check(const QStyleOption* O, QPainter* P) {
    const QRect R = IndicatorRect(O);
    const bool Enabled = On(O, State_Enabled);
    const QColor Ink = Enabled ? CheckBorder : OffFace;
    // The outline turns to the accent on hover only when enabled. A pressed box fills with
    // DownFace and otherwise with white.
    Box(P, R,
        !Enabled                 ? OffFace
        : On(O, State_MouseOver) ? Accent
                                 : CheckBorder,
        On(O, State_Sunken) ? DownFace : QColor(Qt::white));
    // A tristate box is tested first, so NoChange wins over On and draws a solid square inset by 3
    // pixels.
    if (On(O, State_NoChange)) {
      P->fillRect(R.adjusted(3, 3, -3, -3), Ink);
    } else if (On(O, State_On)) {
      QPainterPath Mark;
      // The tick's points are fixed offsets from the indicator's top-left and do not scale with
      // its size. For an indicator at (10,20), the path runs (12.5,26.5), (15,29), (20.5,23.5).
      Mark.moveTo(R.left() + 2.5, R.top() + 6.5);
      Mark.lineTo(R.left() + 5.0, R.top() + 9.0);
      Mark.lineTo(R.left() + 10.5, R.top() + 3.5);
      P->save();
      P->setRenderHint(QPainter::Antialiasing, true);
      P->setPen(QPen(Enabled ? QColor(Qt::black) : OffFace, 1.4));
      P->drawPath(Mark);
      P->restore();
    }
  }

  static void Radio(const QStyleOption* O, QPainter* P) {
    const QRectF R = IndicatorRect(O);
    const bool Enabled = On(O, State_Enabled);
    const QColor Ink = Enabled ? CheckBorder : OffFace;
    P->save();
    P->setRenderHint(QPainter::Antialiasing, true);
    P->setPen(QPen(Enabled && On(O, State_MouseOver) ? Accent : Ink, 1));
    P->setBrush(Qt::white);
    // Insetting by half a pixel keeps the antialiased one-pixel pen inside R. A checked button
    // then gets a dot of radius 3.2 at R's centre in the same ink.
    P->drawEllipse(R.adjusted(0.5, 0.5, -0.5, -0.5));
    if (On(O, State_On)) {
      P->setPen(Qt::NoPen);
      P->setBrush(Ink);
      P->drawEllipse(R.center(), 3.2, 3.2);
    }
    P->restore();
  }

  static void Tab(const QStyleOption* O, QPainter* P) {
    Qt::Edge Pane;
    // TabOutline gives the tab's rectangle and reports, through Pane, the edge that faces the
    // page. Selected tabs are white like the pane that PE_Frame draws, and others use TabFace.
    const QRect R = TabOutline(O, Pane);
    const bool Selected = On(O, State_Selected);
    P->fillRect(R, Selected ? QColor(Qt::white) : TabFace);
    P->save();
    P->setPen(TabBorder);
    const QPoint TL = R.topLeft(), TR = R.topRight(), BL = R.bottomLeft(), BR = R.bottomRight();
    // Three sides; the side facing the pane stays open.
    if (Pane != Qt::TopEdge) P->drawLine(TL, TR);
    if (Pane != Qt::BottomEdge) P->drawLine(BL, BR);
    if (Pane != Qt::LeftEdge) P->drawLine(TL, BL);
    if (Pane != Qt::RightEdge) P->drawLine(TR, BR);
    P->restore();
  }

  void Combo(const QStyleOptionComplex* O, QPainter* P, const QWidget* W) const {
    auto* C = qstyleoption_cast<const QStyleOptionComboBox*>(O);
    if (!C) return;
    const bool Enabled = On(O, State_Enabled);
    // Editable combos look like a field, with a base fill and a border only when framed.
    // Drop-down-only combos draw as a button and so get its hover and pressed faces. Both get a
    // chevron in the arrow rectangle this style computes.
    if (C->editable) {
      P->fillRect(O->rect, O->palette.brush(QPalette::Base));
      if (C->frame) Box(P, O->rect, Enabled ? EditBorder : OffFace);
    } else {
      Button(O, P, O->rect);
    }
    const QRect Arrow = subControlRect(CC_ComboBox, C, SC_ComboBoxArrow, W);
    Chevron(P, Arrow, TDir::Down, Enabled ? Glyph : OffBorder);
  }

  void Spin(const QStyleOptionComplex* O, QPainter* P, const QWidget* W) const {
    auto* S = qstyleoption_cast<const QStyleOptionSpinBox*>(O);
    if (!S) return;
    const bool Enabled = On(O, State_Enabled);
    P->fillRect(O->rect, O->palette.brush(QPalette::Base));
    if (S->frame) Box(P, O->rect, Enabled ? EditBorder : OffFace);
    for (auto [Part, Dir] :
         {std::pair{SC_SpinBoxUp, TDir::Up}, std::pair{SC_SpinBoxDown, TDir::Down}}) {
      const QRect R = subControlRect(CC_SpinBox, S, Part, W);
      // A step button looks pressed only when it is the active subcontrol and the whole control is
      // sunken. Holding the up button therefore leaves the down button at rest.
      const bool Down = (S->activeSubControls & Part) && On(O, State_Sunken);
      Box(P, R, Down ? DownBorder : FaceBorder, Down ? DownFace : Face);
      Triangle(P, R, Dir, Enabled ? Glyph : OffBorder, 5);
    }
  }

  void ScrollBar(const QStyleOptionComplex* O, QPainter* P, const QWidget* W) const {
    auto* S = qstyleoption_cast<const QStyleOptionSlider*>(O);
    if (!S) return;
    // A bar with no range, for example minimum 0 and maximum 0, draws as disabled: grey arrows and
    // no thumb.
    const bool Enabled = On(O, State_Enabled) && S->maximum > S->minimum;
    const bool Horizontal = S->orientation == Qt::Horizontal;
    P->fillRect(O->rect, Track);
    struct TPart {
      SubControl Control;
      TDir Dir;
    };
    const TPart Arrows[] = {{SC_ScrollBarSubLine, Horizontal ? TDir::Left : TDir::Up},
                            {SC_ScrollBarAddLine, Horizontal ? TDir::Right : TDir::Down}};
    for (const TPart& A : Arrows) {
      const QRect R = subControlRect(CC_ScrollBar, S, A.Control, W);
      const bool Down = (S->activeSubControls & A.Control) && On(O, State_Sunken);
      if (Down) P->fillRect(R, QColor(0xDA, 0xDA, 0xDA));
      Triangle(P, R, A.Dir, Enabled ? Glyph : OffBorder, 7);
    }
    if (!Enabled) return;
    QRect Slider = subControlRect(CC_ScrollBar, S, SC_ScrollBarSlider, W);
    // The thumb is narrowed by 2 pixels on each side across the bar, leaving track showing around
    // it.
    Slider = Horizontal ? Slider.adjusted(0, 2, 0, -2) : Slider.adjusted(2, 0, -2, 0);
    const bool Active = S->activeSubControls & SC_ScrollBarSlider;
    // Pressed is darkest and hovered is HotThumb. Both require the thumb to be the active
    // subcontrol, because the state flags cover the whole bar.
    P->fillRect(Slider, Active && On(O, State_Sunken)      ? Glyph
                        : Active && On(O, State_MouseOver) ? HotThumb
                                                           : Thumb);
  }

  void Slider(const QStyleOptionComplex* O, QPainter* P, const QWidget* W) const {
    auto* S = qstyleoption_cast<const QStyleOptionSlider*>(O);
    if (!S) return;
    const bool Horizontal = S->orientation == Qt::Horizontal;
    const QRect Groove = subControlRect(CC_Slider, S, SC_SliderGroove, W);
    const QRect Handle = subControlRect(CC_Slider, S, SC_SliderHandle, W);
    // The base style draws the tick marks from a copy reduced to the tick subcontrol, with both
    // text colours set to Tick. Only the ticks are painted, and they come out in that colour.
    if (S->subControls & SC_SliderTickmarks) {
      QStyleOptionSlider Ticks(*S);
      Ticks.subControls = SC_SliderTickmarks;
      Ticks.palette.setColor(QPalette::WindowText, Tick);
      Ticks.palette.setColor(QPalette::Text, Tick);
      TLookStyle::drawComplexControl(CC_Slider, &Ticks, P, W);
    }
    // A thin track through the middle and a solid accent thumb pointing at
    // the ticks.
    QRect T = Horizontal ? QRect(Groove.left(), Handle.center().y() - 2, Groove.width(), 4)
                         : QRect(Handle.center().x() - 2, Groove.top(), 4, Groove.height());
    // The track is 4 pixels thick and centred on the handle's centre line across the groove's
    // length. For a handle centred at y 10, it covers rows 8..11.
    Box(P, T, SliderBorder, SliderTrack);
    const QColor Fill = On(O, State_Enabled) ? Accent : OffFace;
    QRect H = Handle.adjusted(1, 1, -1, -1);
    QPolygon Shape;
    const bool Below = S->tickPosition == QSlider::TicksBelow;
    const bool Above = S->tickPosition == QSlider::TicksAbove;
    // With ticks on one side, the handle becomes a pentagon pointing at them, and the point's
    // depth is half the handle's width or height. For an inset handle 10 wide with ticks below,
    // the side corners sit 5 pixels above the bottom and the tip is at the bottom centre. Ticks on
    // both sides, or none, keep a rectangle.
    if (Horizontal && (Below || Above)) {
      const int Tip = H.width() / 2;
      if (Below)
        Shape << H.topLeft() << H.topRight() << QPoint(H.right(), H.bottom() - Tip)
              << QPoint(H.center().x(), H.bottom()) << QPoint(H.left(), H.bottom() - Tip);
      else
        Shape << QPoint(H.center().x(), H.top()) << QPoint(H.right(), H.top() + Tip)
              << H.bottomRight() << H.bottomLeft() << QPoint(H.left(), H.top() + Tip);
    } else if (!Horizontal && (Below || Above)) {
      const int Tip = H.height() / 2;
      if (Below)
        Shape << H.topLeft() << QPoint(H.right() - Tip, H.top())
              << QPoint(H.right(), H.center().y()) << QPoint(H.right() - Tip, H.bottom())
              << H.bottomLeft();
      else
        Shape << QPoint(H.left(), H.center().y()) << QPoint(H.left() + Tip, H.top()) << H.topRight()
              << H.bottomRight() << QPoint(H.left() + Tip, H.bottom());
    } else {
      Shape = QPolygon(H);
    }
    P->save();
    P->setRenderHint(QPainter::Antialiasing, true);
    P->setPen(Fill);
    P->setBrush(Fill);
    P->drawPolygon(Shape);
    P->restore();
  }
};

}  // namespace

// Each call returns a separate new instance, and the pointer goes to the caller.
QStyle* NewWindowsLookStyle() {
  return new TWindowsLook;
}

}  // namespace lcl::qt

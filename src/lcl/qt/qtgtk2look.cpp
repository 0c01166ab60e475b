// Designed controls as GTK 2's default theme draws them: a warm grey face
// with two-pixel bevels (light and face above, dark and black below),
// sunken white fields, tabs and scroll bars in the same 3-D shading.
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <tuple>

#include "qtlookstyles.h"

namespace lcl::qt {

namespace {

// Most bevels below take their edge colours from TShades(Face) rather than from the palette, so a
// control's own colour changes the fill but not the shading around it.
const QColor Face(0xDC, 0xDA, 0xD5);      // bg[NORMAL]
const QColor Active(0xC4, 0xC2, 0xBD);    // bg[ACTIVE]: troughs, pressed, back tabs
const QColor Prelight(0xEE, 0xEB, 0xE7);  // bg[PRELIGHT]: under the mouse
const QColor Selected(0x4B, 0x69, 0x83);  // bg[SELECTED]
const QColor OffText(0x75, 0x75, 0x75);

bool On(const QStyleOption* O, QStyle::StateFlag F) {
  return O->state & F;
}

// The theme derives its edge colours from a face by scaling lightness and
// saturation: light by 1.3, dark by 0.7, mid between them.
QColor ShadeOf(const QColor& C, double K) {
  // Hue is kept while saturation and lightness both scale. Qt reports hue -1 for greys, which is
  // mapped to 0 because fromHslF accepts only 0 to 1, and both products are capped at 1. For a
  // lightness of 0.8, K 1.3 gives 1.0 (capped from 1.04) and K 0.7 gives 0.56.
  const QColor H = C.toHsl();
  return QColor::fromHslF(H.hslHueF() < 0 ? 0 : H.hslHueF(), std::min(1.0, H.hslSaturationF() * K),
                          std::min(1.0, H.lightnessF() * K));
}

// Mid is the per-channel RGB average of Light and Dark. It reads them in the initialiser list,
// which works because the members are declared in the order Bg, Light, Dark, Mid.
struct TShades {
  explicit TShades(const QColor& Bg)
      : Bg(Bg),
        Light(ShadeOf(Bg, 1.3)),
        Dark(ShadeOf(Bg, 0.7)),
        Mid((Light.red() + Dark.red()) / 2, (Light.green() + Dark.green()) / 2,
            (Light.blue() + Dark.blue()) / 2) {}
  QColor Bg, Light, Dark, Mid;
};

enum class TShadow { In, Out, EtchedIn };

// Both ends are inclusive, since a QRect built from two points covers both corners: HLine(P, C, 0,
// 9, Y) paints ten pixels. fillRect keeps the pen and antialiasing out of the result.
void HLine(QPainter* P, const QColor& C, int X1, int X2, int Y) {
  P->fillRect(QRect(QPoint(X1, Y), QPoint(X2, Y)), C);
}
void VLine(QPainter* P, const QColor& C, int X, int Y1, int Y2) {
  P->fillRect(QRect(QPoint(X, Y1), QPoint(X, Y2)), C);
}

// The two-pixel bevel of the theme's boxes, fields and frames.
void Shadow(QPainter* P, const QRect& R, TShadow Kind, const TShades& S, int Thickness = 2) {
  // Rectangles under 2 by 2 pixels get nothing. R's right() and bottom() are its last pixels, so
  // every line stays inside R.
  if (R.width() < 2 || R.height() < 2) return;
  const int L = R.left(), T = R.top(), Rt = R.right(), B = R.bottom();
  // A one-pixel pen's drawRect covers one pixel past right() and bottom(). So the light frame
  // reaches R's right and bottom edges, while the dark one stops a pixel short and wins where they
  // overlap, because it is drawn second.
  if (Kind == TShadow::EtchedIn) {
    P->save();
    P->setBrush(Qt::NoBrush);
    P->setPen(S.Light);
    P->drawRect(R.adjusted(1, 1, -1, -1));
    P->setPen(S.Dark);
    P->drawRect(R.adjusted(0, 0, -2, -2));
    P->restore();
    return;
  }
  const bool In = Kind == TShadow::In;
  // For Out the outer ring is light above and black below, with face and dark inside it; In swaps
  // the sides, giving dark and black above and light and face below.
  const QColor OuterTL = In ? S.Dark : S.Light, InnerTL = In ? QColor(Qt::black) : S.Bg;
  const QColor OuterBR = In ? S.Light : QColor(Qt::black), InnerBR = In ? S.Bg : S.Dark;
  // Bottom and right go first, and top and left stop a pixel short, so the top-right and
  // bottom-left corners take the lower colour. On a 10 by 10 Out box at the origin, row 9 and
  // column 9 are black; row 0 and column 0 are light from 0 to 8; dark fills row 8 and column 8
  // from 1; face fills row 1 and column 1 from 1 to 7.
  HLine(P, OuterBR, L, Rt, B);
  VLine(P, OuterBR, Rt, T, B);
  HLine(P, OuterTL, L, Rt - 1, T);
  VLine(P, OuterTL, L, T, B - 1);
  // Thickness 1, or a box under 4 pixels, keeps only the outer ring.
  if (Thickness < 2 || R.width() < 4 || R.height() < 4) return;
  HLine(P, InnerBR, L + 1, Rt - 1, B - 1);
  VLine(P, InnerBR, Rt - 1, T + 1, B - 1);
  HLine(P, InnerTL, L + 1, Rt - 2, T + 1);
  VLine(P, InnerTL, L + 1, T + 1, B - 2);
}

// A raised (or, pressed, sunken) box filled with its state's face.
void RaisedBox(QPainter* P, const QRect& R, const QColor& Bg, bool Down, bool Hot = false) {
  // Down takes precedence over Hot. The bevel is shaded from the fill actually used, so a pressed
  // box's edges derive from Active and a hovered one's from Prelight.
  const QColor Fill = Down ? Active : Hot ? Prelight : Bg;
  P->fillRect(R, Fill);
  Shadow(P, R, Down ? TShadow::In : TShadow::Out, TShades(Fill));
}

// Draws the GTK 2 look for the elements it handles; every switch passes the other elements to
// TLookStyle, and so on to its proxied base style.
class TGtk2Look : public TLookStyle {
 public:
  void drawPrimitive(PrimitiveElement E, const QStyleOption* O, QPainter* P,
                     const QWidget* W) const override {
    const bool Enabled = On(O, State_Enabled);
    const QColor Bg = O->palette.color(QPalette::Window);
    switch (E) {
      // Sunken (pressed) and On (a checked toggle) both draw the box sunken. The QPushButton test
      // goes by class name, and a null widget falls back to Face.
      case PE_PanelButtonCommand:
      case PE_PanelButtonBevel:
        // A button takes its control's colour; other buttons (inside
        // edits, tab rows) the theme's face.
        return RaisedBox(
            P, O->rect, W && W->inherits("QPushButton") ? O->palette.color(QPalette::Button) : Face,
            On(O, State_Sunken) || On(O, State_On), On(O, State_MouseOver));
      case PE_PanelButtonTool:
        // An idle tool button draws no panel and shows its parent's background; only a raised,
        // pressed, checked or hovered one gets a box.
        if (On(O, State_Raised) || On(O, State_Sunken) || On(O, State_On) || On(O, State_MouseOver))
          RaisedBox(P, O->rect, Face, On(O, State_Sunken) || On(O, State_On),
                    On(O, State_MouseOver));
        return;
      // Returning without drawing keeps the base style's frames off these elements; the panels
      // above carry their own bevel.
      case PE_FrameDefaultButton:
      case PE_FrameButtonBevel:
      case PE_FrameButtonTool:
      case PE_FrameTabBarBase: return;
      case PE_IndicatorCheckBox:
      case PE_IndicatorItemViewItemCheck: return Check(O, P);
      case PE_IndicatorRadioButton: return Radio(O, P);
      // The field is filled with Base before the frame goes over it. The frame comes only for a
      // QStyleOptionFrame with a positive lineWidth, so a frameless edit is a flat field.
      case PE_PanelLineEdit: {
        P->fillRect(O->rect, O->palette.brush(QPalette::Base));
        auto* F = qstyleoption_cast<const QStyleOptionFrame*>(O);
        if (F && F->lineWidth > 0) drawPrimitive(PE_FrameLineEdit, O, P, W);
        return;
      }
      case PE_FrameLineEdit: return Shadow(P, O->rect, TShadow::In, TShades(Face));
      // A null widget takes the pane branch too. The fill is inset 2 pixels so that it stays
      // inside the two-pixel bevel drawn after it.
      case PE_Frame:
        if (!W || !W->inherits("QAbstractScrollArea")) {
          // A notebook's pane: a raised box.
          P->fillRect(O->rect.adjusted(2, 2, -2, -2), Bg);
          return Shadow(P, O->rect, TShadow::Out, TShades(Face));
        }
        return Shadow(P, O->rect, TShadow::In, TShades(Face));
      case PE_FrameStatusBarItem: return Shadow(P, O->rect, TShadow::In, TShades(Face), 1);
      case PE_FrameGroupBox: return Shadow(P, O->rect, TShadow::EtchedIn, TShades(Face));
      case PE_PanelScrollAreaCorner: P->fillRect(O->rect, Bg); return;
      case PE_PanelMenuBar:
        P->fillRect(O->rect, Bg);
        return Shadow(P, O->rect, TShadow::Out, TShades(Face));
      case PE_IndicatorArrowUp:
      case PE_IndicatorArrowDown:
      case PE_IndicatorArrowLeft:
      case PE_IndicatorArrowRight:
      case PE_IndicatorSpinUp:
      case PE_IndicatorSpinDown:
      case PE_IndicatorSpinPlus:
      case PE_IndicatorSpinMinus:
        // ArrowDir maps spin plus to an up triangle and spin minus to a down one; Triangle shrinks
        // the 7-pixel base to fit small rectangles.
        return Triangle(P, O->rect, ArrowDir(E), Enabled ? QColor(Qt::black) : OffText, 7);
      default: return TLookStyle::drawPrimitive(E, O, P, W);
    }
  }

  void drawControl(ControlElement E, const QStyleOption* O, QPainter* P,
                   const QWidget* W) const override {
    const QColor Bg = O->palette.color(QPalette::Window);
    switch (E) {
      // A flat button at rest draws no bevel; pressed or checked, it gets the same panel as any
      // other button.
      case CE_PushButtonBevel: {
        auto* B = qstyleoption_cast<const QStyleOptionButton*>(O);
        if (B && (B->features & QStyleOptionButton::Flat) && !On(O, State_Sunken) &&
            !On(O, State_On))
          return;
        return drawPrimitive(PE_PanelButtonCommand, O, P, W);
      }
      case CE_TabBarTabShape: return Tab(O, P);
      case CE_ProgressBarGroove:
        P->fillRect(O->rect, Active);
        return Shadow(P, O->rect, TShadow::In, TShades(Face));
      case CE_ProgressBarContents: {
        // The chunk lies inside the groove's 2-pixel bevel. ProgressChunk gives an empty rectangle
        // for zero progress or an empty range, which is skipped. The chunk's own raised bevel is
        // shaded from Selected.
        const QRect R = ProgressChunk(O, O->rect.adjusted(2, 2, -2, -2));
        if (R.isEmpty()) return;
        P->fillRect(R, Selected);
        return Shadow(P, R, TShadow::Out, TShades(Selected));
      }
      case CE_HeaderSection: return RaisedBox(P, O->rect, Face, On(O, State_Sunken));
      case CE_HeaderEmptyArea: return RaisedBox(P, O->rect, Face, false);
      case CE_MenuBarEmptyArea: P->fillRect(O->rect, Bg); return;
      // Menu bar items show no highlight: each is the Window colour with its text centred, and
      // disabled items take drawItemText's disabled colours.
      case CE_MenuBarItem: {
        P->fillRect(O->rect, Bg);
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
      case CC_ComboBox: return Combo(O, P, W);
      case CC_SpinBox: return Spin(O, P, W);
      case CC_ScrollBar: return ScrollBar(O, P, W);
      case CC_Slider: return Slider(O, P, W);
      default: return TLookStyle::drawComplexControl(C, O, P, W);
    }
  }

 private:
  // A sunken white square: dark and black above, light and mid below.
  static void Check(const QStyleOption* O, QPainter* P) {
    // IndicatorRect gives a 13-pixel square at the left, centred vertically; the bar and tick
    // coordinates below assume that size, and a disabled box is filled with the face.
    const QRect R = IndicatorRect(O);
    const bool Enabled = On(O, State_Enabled);
    const TShades S(Face);
    P->fillRect(R, Enabled ? O->palette.color(QPalette::Base) : Face);
    const int L = R.left(), T = R.top(), Rt = R.right(), B = R.bottom();
    HLine(P, S.Dark, L, Rt - 1, T);
    VLine(P, S.Dark, L, T, B - 1);
    HLine(P, Qt::black, L + 1, Rt - 2, T + 1);
    VLine(P, Qt::black, L + 1, T + 1, B - 2);
    HLine(P, S.Light, L, Rt, B);
    VLine(P, S.Light, Rt, T, B);
    HLine(P, S.Mid, L + 1, Rt - 1, B - 1);
    VLine(P, S.Mid, Rt - 1, T + 1, B - 1);
    const QColor Ink = Enabled ? O->palette.color(QPalette::Text) : OffText;
    // NoChange is tested first, so a partly checked box shows the bar even if On is also set. In a
    // 13-pixel box the bar is 7 pixels wide, on rows 5 and 6.
    if (On(O, State_NoChange)) {
      P->fillRect(QRect(L + 3, T + 5, R.width() - 6, 2), Ink);
    } else if (On(O, State_On)) {
      // The tick is an antialiased two-pixel stroke in the box's own coordinates: a short leg
      // down-right, then a long leg up-right.
      QPainterPath Mark;
      Mark.moveTo(L + 3.5, T + 6.5);
      Mark.lineTo(L + 5.5, T + 9.0);
      Mark.lineTo(L + 9.5, T + 3.5);
      P->save();
      P->setRenderHint(QPainter::Antialiasing, true);
      P->setPen(QPen(Ink, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      P->drawPath(Mark);
      P->restore();
    }
  }

  static void Radio(const QStyleOption* O, QPainter* P) {
    const QRectF R = IndicatorRect(O);
    const bool Enabled = On(O, State_Enabled);
    const TShades S(Face);
    P->save();
    P->setRenderHint(QPainter::Antialiasing, true);
    P->setPen(Qt::NoPen);
    P->setBrush(Enabled ? O->palette.color(QPalette::Base) : Face);
    P->drawEllipse(R.adjusted(1, 1, -1, -1));
    P->setBrush(Qt::NoBrush);
    // Upper left half dark (outside) and black (inside), lower right light
    // and mid, as the theme's sunken circle.
    const QRectF Outer = R.adjusted(0.5, 0.5, -0.5, -0.5), Inner = R.adjusted(1.5, 1.5, -1.5, -1.5);
    P->setPen(QPen(S.Dark, 1));
    // Angles are in sixteenths of a degree: 45 to 225 degrees is the upper-left half, and 225 to
    // 405 is the lower-right half.
    P->drawArc(Outer, 45 * 16, 180 * 16);
    P->setPen(QPen(S.Light, 1));
    P->drawArc(Outer, 225 * 16, 180 * 16);
    P->setPen(QPen(Qt::black, 1));
    P->drawArc(Inner, 45 * 16, 180 * 16);
    P->setPen(QPen(S.Mid, 1));
    P->drawArc(Inner, 225 * 16, 180 * 16);
    if (On(O, State_On)) {
      P->setPen(Qt::NoPen);
      P->setBrush(Enabled ? O->palette.color(QPalette::Text) : OffText);
      P->drawEllipse(R.center(), 2.5, 2.5);
    }
    P->restore();
  }

  // Tabs in the theme's shading with their outer corners cut; the tabs
  // behind the current one are darker.
  static void Tab(const QStyleOption* O, QPainter* P) {
    Qt::Edge Pane;
    // TabOutline sets Pane to the side facing the page and shrinks the tabs that are not current;
    // those are filled with Active, and the current one with the Window colour.
    const QRect R = TabOutline(O, Pane);
    const bool Sel = On(O, State_Selected);
    const QColor Bg = O->palette.color(QPalette::Window);
    const QColor Fill = Sel ? Bg : Active;
    const TShades S(Fill);
    // The two corners away from the pane are cut by a pixel.
    const int L = R.left(), T = R.top(), Rt = R.right(), B = R.bottom();
    QRegion Area(R);
    // Removes a corner pixel and its two neighbours along the edges, leaving a three-pixel
    // diagonal notch: Cut(L, T, 1, 1) takes (L,T), (L+1,T) and (L,T+1).
    auto Cut = [&](int X, int Y, int DX, int DY) {
      Area -= QRegion(X, Y, 1, 1);
      Area -= QRegion(X + DX, Y, 1, 1);
      Area -= QRegion(X, Y + DY, 1, 1);
    };
    // Only the two corners away from Pane are cut; with the pane below, that is the top-left and
    // the top-right.
    if (Pane != Qt::TopEdge && Pane != Qt::LeftEdge) Cut(L, T, 1, 1);
    if (Pane != Qt::TopEdge && Pane != Qt::RightEdge) Cut(Rt, T, -1, 1);
    if (Pane != Qt::BottomEdge && Pane != Qt::LeftEdge) Cut(L, B, 1, -1);
    if (Pane != Qt::BottomEdge && Pane != Qt::RightEdge) Cut(Rt, B, -1, -1);
    for (const QRect& Part : Area) P->fillRect(Part, Fill);
    // No edge is drawn along the pane side, so the tab runs into the page. The single pixels
    // filled beside a cut carry the edge line around its diagonal.
    switch (Pane) {
      case Qt::BottomEdge:
        HLine(P, S.Light, L + 2, Rt - 2, T);
        VLine(P, S.Light, L, T + 2, B);
        P->fillRect(L + 1, T + 1, 1, 1, S.Light);
        VLine(P, Qt::black, Rt, T + 2, B);
        P->fillRect(Rt - 1, T + 1, 1, 1, Qt::black);
        VLine(P, S.Dark, Rt - 1, T + 2, B);
        break;
      case Qt::TopEdge:
        HLine(P, Qt::black, L + 2, Rt - 2, B);
        HLine(P, S.Dark, L + 2, Rt - 2, B - 1);
        VLine(P, S.Light, L, T, B - 2);
        P->fillRect(L + 1, B - 1, 1, 1, S.Light);
        VLine(P, Qt::black, Rt, T, B - 2);
        VLine(P, S.Dark, Rt - 1, T, B - 2);
        break;
      case Qt::RightEdge:
        VLine(P, S.Light, L, T + 2, B - 2);
        HLine(P, S.Light, L + 2, Rt, T);
        P->fillRect(L + 1, T + 1, 1, 1, S.Light);
        HLine(P, Qt::black, L + 2, Rt, B);
        HLine(P, S.Dark, L + 2, Rt, B - 1);
        break;
      case Qt::LeftEdge:
        VLine(P, Qt::black, Rt, T + 2, B - 2);
        VLine(P, S.Dark, Rt - 1, T + 2, B - 2);
        HLine(P, S.Light, L, Rt - 2, T);
        HLine(P, Qt::black, L, Rt - 2, B);
        HLine(P, S.Dark, L, Rt - 2, B - 1);
        break;
    }
  }

  void Combo(const QStyleOptionComplex* O, QPainter* P, const QWidget* W) const {
    auto* C = qstyleoption_cast<const QStyleOptionComboBox*>(O);
    if (!C) return;
    const bool Enabled = On(O, State_Enabled);
    const QRect Arrow = subControlRect(CC_ComboBox, C, SC_ComboBoxArrow, W);
    // The box sinks only while its arrow is the active subcontrol and pressed.
    const bool Down = (C->activeSubControls & SC_ComboBoxArrow) && On(O, State_Sunken);
    const QColor Ink = Enabled ? QColor(Qt::black) : OffText;
    // An editable combo's entry ends a pixel left of the arrow's rectangle. Its button spans from
    // there to the right edge over the full height, not just the arrow rectangle's height.
    if (C->editable) {
      // An entry with a button beside it.
      QRect Entry = O->rect;
      Entry.setRight(Arrow.left() - 1);
      P->fillRect(Entry, O->palette.brush(QPalette::Base));
      if (C->frame) Shadow(P, Entry, TShadow::In, TShades(Face));
      const QRect Button(Arrow.left(), O->rect.top(), O->rect.right() - Arrow.left() + 1,
                         O->rect.height());
      RaisedBox(P, Button, Face, Down);
      Triangle(P, Button, TDir::Down, Ink, 7);
      return;
    }
    // A whole button: text, an etched separator, the arrow.
    RaisedBox(P, O->rect, Face, Down);
    const TShades S(Face);
    // The separator is a dark line just left of the arrow and a light line on its first column,
    // inset 4 pixels top and bottom. The triangle moves 2 pixels right to clear it.
    const int X = Arrow.left() - 1;
    VLine(P, S.Dark, X, O->rect.top() + 4, O->rect.bottom() - 4);
    VLine(P, S.Light, X + 1, O->rect.top() + 4, O->rect.bottom() - 4);
    Triangle(P, Arrow.adjusted(2, 0, 0, 0), TDir::Down, Ink, 7);
  }

  void Spin(const QStyleOptionComplex* O, QPainter* P, const QWidget* W) const {
    auto* S = qstyleoption_cast<const QStyleOptionSpinBox*>(O);
    if (!S) return;
    const bool Enabled = On(O, State_Enabled);
    const QRect Up = subControlRect(CC_SpinBox, S, SC_SpinBoxUp, W);
    const QRect Dn = subControlRect(CC_SpinBox, S, SC_SpinBoxDown, W);
    P->fillRect(O->rect, O->palette.brush(QPalette::Base));
    if (S->frame) Shadow(P, O->rect, TShadow::In, TShades(Face));
    // The buttons fill the field's right end from edge to edge.
    const int X = std::min(Up.left(), Dn.left()), R = O->rect.right() - 2;
    // Splitting at Mid leaves no shared row and no gap between the boxes. With Up ending at row 10
    // and Down starting at row 11, Mid is 10, so the up box ends at 10 and the down box starts at
    // 11.
    const int Mid = (Up.bottom() + Dn.top()) / 2;
    const QRect UpBox(QPoint(X, O->rect.top() + 2), QPoint(R, Mid));
    const QRect DnBox(QPoint(X, Mid + 1), QPoint(R, O->rect.bottom() - 2));
    for (auto [Part, Area, Dir] : {std::tuple{SC_SpinBoxUp, UpBox, TDir::Up},
                                   std::tuple{SC_SpinBoxDown, DnBox, TDir::Down}}) {
      const bool Down = (S->activeSubControls & Part) && On(O, State_Sunken);
      RaisedBox(P, Area, Face, Down);
      Triangle(P, Area, Dir, Enabled ? QColor(Qt::black) : OffText, 5);
    }
  }

  void ScrollBar(const QStyleOptionComplex* O, QPainter* P, const QWidget* W) const {
    auto* S = qstyleoption_cast<const QStyleOptionSlider*>(O);
    if (!S) return;
    // A scroll bar with nothing to scroll (maximum not above minimum) counts as disabled: its
    // arrows are grey and it has no slider.
    const bool Enabled = On(O, State_Enabled) && S->maximum > S->minimum;
    const bool Horizontal = S->orientation == Qt::Horizontal;
    // A sunken trough; steppers and the slider are raised boxes inside it.
    P->fillRect(O->rect, Active);
    Shadow(P, O->rect, TShadow::In, TShades(Face), 1);
    struct TPart {
      SubControl Control;
      TDir Dir;
    };
    const TPart Arrows[] = {{SC_ScrollBarSubLine, Horizontal ? TDir::Left : TDir::Up},
                            {SC_ScrollBarAddLine, Horizontal ? TDir::Right : TDir::Down}};
    for (const TPart& A : Arrows) {
      const QRect R = subControlRect(CC_ScrollBar, S, A.Control, W).adjusted(1, 1, -1, -1);
      const bool Down = (S->activeSubControls & A.Control) && On(O, State_Sunken);
      RaisedBox(P, R, Face, Down);
      Triangle(P, R, A.Dir, Enabled ? QColor(Qt::black) : OffText, 7);
    }
    if (!Enabled) return;
    QRect Slider = subControlRect(CC_ScrollBar, S, SC_ScrollBarSlider, W);
    // The slider is inset a pixel only across the bar, so its length along the bar stays as the
    // base style laid it out; it is never drawn pressed.
    Slider = Horizontal ? Slider.adjusted(0, 1, 0, -1) : Slider.adjusted(1, 0, -1, 0);
    const bool Hot = (S->activeSubControls & SC_ScrollBarSlider) && On(O, State_MouseOver);
    RaisedBox(P, Slider, Face, false, Hot);
  }

  void Slider(const QStyleOptionComplex* O, QPainter* P, const QWidget* W) const {
    auto* S = qstyleoption_cast<const QStyleOptionSlider*>(O);
    if (!S) return;
    const bool Horizontal = S->orientation == Qt::Horizontal;
    const QRect Groove = subControlRect(CC_Slider, S, SC_SliderGroove, W);
    const QRect Handle = subControlRect(CC_Slider, S, SC_SliderHandle, W);
    if (S->subControls & SC_SliderTickmarks) {
      // Tick marks come from the base style, on a copy whose subControls hold only
      // SC_SliderTickmarks, so the base paints neither its groove nor its handle.
      QStyleOptionSlider Ticks(*S);
      Ticks.subControls = SC_SliderTickmarks;
      TLookStyle::drawComplexControl(CC_Slider, &Ticks, P, W);
    }
    // A sunken trough as thick as the slider box riding in it.
    const int Thick = 14;
    // The trough is centred across the bar on the handle's centre and runs the groove's length.
    // With the handle's centre at y 10, the trough covers rows 3 to 16, and the 12-pixel box
    // covers rows 4 to 15.
    const QRect T =
        Horizontal ? QRect(Groove.left(), Handle.center().y() - Thick / 2, Groove.width(), Thick)
                   : QRect(Handle.center().x() - Thick / 2, Groove.top(), Thick, Groove.height());
    P->fillRect(T, Active);
    Shadow(P, T, TShadow::In, TShades(Face));
    const QRect Box = Horizontal ? QRect(Handle.left(), T.top() + 1, Handle.width(), Thick - 2)
                                 : QRect(T.left() + 1, Handle.top(), Thick - 2, Handle.height());
    RaisedBox(P, Box, Face, false, On(O, State_MouseOver));
  }
};

}  // namespace

// Each call makes a new style; nothing here keeps the pointer, so the receiver owns it.
QStyle* NewGtk2LookStyle() {
  return new TGtk2Look;
}

}  // namespace lcl::qt

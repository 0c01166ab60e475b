// How the extra controls draw: link label, web view (design time and the
// placeholder), XButton, image button and gauge. Each paints through
// TCanvas; the XButton's back buffer and the image button's cells need the
// painter underneath.
#include <QImage>
#include <cmath>

#include "controls/ImageButton.h"
#include "controls/uGauge.h"
#include "controls/uLinkLabel.h"
#include "controls/uMiniWebview.h"
#include "controls/xButton.h"
#include "lcl/picture.h"
#include "qtcanvas.h"
#include "qtextrawidgets.h"
#include "qtwidgetset.h"

namespace lcl::qt {

namespace {

constexpr TColor clGray = 0x808080;

// The default is passed to GetOrdProp as well, and a stored clDefault also becomes it, so a
// BackColor left at clDefault paints as clBtnFace in DrawXButton.
TColor ColorProp(const TControl& C, std::string_view Prop, TColor Default) {
  const TColor V = TColor(GetOrdProp(&C, Prop, Default));
  return V == clDefault ? Default : V;
}

// Painters work in the canvas's own coordinates, with the origin at its top left, not in the
// control's bounds on its parent.
TRect ClientOf(TCanvas& Cv) {
  return Rect(0, 0, Cv.Width(), Cv.Height());
}

// The brush is made solid first because other steps leave it bsClear, which would make FillRect
// paint nothing.
void Fill(TCanvas& Cv, const TRect& R, TColor Color) {
  Cv.Brush()->SetStyle(TBrushStyle::bsSolid);
  Cv.Brush()->SetColor(Color);
  Cv.FillRect(R);
}

// An outline from the top left to width - 1, height - 1, not filled.
void Outline(TCanvas& Cv, TPenStyle Style) {
  // The brush is left clear afterwards, and only the pen style is put back to solid.
  Cv.Pen()->SetColor(clBlack);
  Cv.Pen()->SetWidth(1);
  Cv.Pen()->SetStyle(Style);
  Cv.Brush()->SetStyle(TBrushStyle::bsClear);
  Cv.Rectangle(0, 0, Cv.Width() - 1, Cv.Height() - 1);
  Cv.Pen()->SetStyle(TPenStyle::psSolid);
}

// Wrap chooses between word-broken text and one line; both are centred horizontally and
// vertically.
TTextStyle Centred(bool Wrap) {
  TTextStyle S;
  S.Alignment = TAlignment::taCenter;
  S.Layout = TTextLayout::tlCenter;
  S.Wordbreak = Wrap;
  S.SingleLine = !Wrap;
  return S;
}

// A missing graphic, an empty one or bytes Qt cannot decode all give a null QImage, which callers
// check with isNull.
QImage Decode(const TGraphic* G) {
  QImage I;
  if (!G || G->Empty()) return I;
  const std::string_view B = G->ImageBytes();
  I.loadFromData(reinterpret_cast<const uchar*>(B.data()), int(B.size()));
  return I;
}

// { link label }

void PaintLinkLabel(TControl& C, TCanvas& Cv) {
  // Any control that is not a TLinkLabel is left undrawn.
  auto* L = dynamic_cast<TLinkLabel*>(&C);
  if (!L) return;
  const TColor Back = C.Color();
  // With clNone or clDefault nothing is filled, so whatever lies behind the label shows through.
  if (Back != clNone && Back != clDefault) Fill(Cv, ClientOf(Cv), Back);
  std::string A = GetEnumProp(&C, "Alignment");
  TTextStyle S;
  // The Alignment property is read by its enum name, and any name other than these two falls back
  // to left.
  S.Alignment = A == "taRightJustify" ? TAlignment::taRightJustify
                : A == "taCenter"     ? TAlignment::taCenter
                                      : TAlignment::taLeftJustify;
  S.SingleLine = true;
  // With ShowPrefix an ampersand in the text marks the accelerator rather than being drawn.
  S.ShowPrefix = true;
  if (!C.Enabled()) Cv.Font()->SetColor(SysColorBase + 17);
  Cv.TextRect(ClientOf(Cv), 0, 0, L->GetLabelText(), S);
}

// { web view }

void PaintWebview(TControl& C, TCanvas& Cv) {
  const TRect R = ClientOf(Cv);
  Fill(Cv, R, clWhite);
  // At design time the web view is only a white area.
  if (C.HasState(csDesigning)) return;
  // Outside design mode a live browser covers this; it is seen only when
  // the program was built without one.
  Cv.Brush()->SetColor(SysColorBase + 16);
  Cv.FrameRect(R);
  Cv.Font()->SetColor(SysColorBase + 17);
  const QString Text = WebBrowserUnavailableReason();
  // The reason text is inset four pixels on each side and wrapped inside that area.
  Cv.TextRect(Rect(4, 4, R.Right - 4, R.Bottom - 4), 4, 4, Text.toStdString(), Centred(true));
}

// { XButton }

void DrawXButton(TXButton& B, TCanvas& Cv) {
  const TRect R = ClientOf(Cv);
  // The normal state uses BackColor and NormalFontColor; hover and down states replace both
  // colours with their own properties.
  TColor Back = ColorProp(B, "BackColor", clBtnFace), Fore = ColorProp(B, "NormalFontColor", 0);
  if (B.State() == TButtonState::bsHover) {
    Back = ColorProp(B, "HoverColor", 0);
    Fore = ColorProp(B, "HoverFontColor", 0);
  } else if (B.State() == TButtonState::bsDown) {
    Back = ColorProp(B, "DownColor", 0);
    Fore = ColorProp(B, "DownFontColor", 0);
  }
  Fill(Cv, R, Back);
  // The picture is drawn after the fill and before the border and caption, so those two lie on top
  // of it.
  auto* P = dynamic_cast<TPicture*>(GetObjectProp(&B, "Picture"));
  if (const TGraphic* G = P ? P->Graphic() : nullptr; G && !G->Empty()) {
    const TSize S = Cv.GraphicSize(G);
    switch (B.DrawMode()) {
      case TDrawImageMode::dimNormal: Cv.Draw(0, 0, G); break;
      case TDrawImageMode::dimCenter:
        // For example, a 60x20 image on a 100x40 button goes to (20,10); an image larger than the
        // button gets a negative offset and is cut at the edges.
        Cv.Draw((R.Width() - S.cx) / 2, (R.Height() - S.cy) / 2, G);
        break;
      case TDrawImageMode::dimStretch: Cv.StretchDraw(R, G); break;
    }
  }
  // The border width is capped at 1000 before it is narrowed to the pen's int width.
  if (const int64_t BW = GetOrdProp(&B, "BorderWidth"); BW > 0) {
    Cv.Pen()->SetStyle(TPenStyle::psSolid);
    Cv.Pen()->SetWidth(int(std::min<int64_t>(BW, 1000)));
    Cv.Pen()->SetColor(ColorProp(B, "BorderColor", 0));
    Cv.Brush()->SetStyle(TBrushStyle::bsClear);
    Cv.Rectangle(R);
  }
  // ShowCaption defaults to true when the property gives nothing.
  if (GetBoolProp(&B, "ShowCaption", true) && !B.Caption().empty()) {
    Cv.Brush()->SetStyle(TBrushStyle::bsClear);
    Cv.Font()->SetColor(Fore);
    // The canvas's current text style is copied and only its placement is overridden; Opaque false
    // keeps the text from painting a box over the picture.
    TTextStyle S = Cv.TextStyle;
    S.Alignment = TAlignment::taCenter;
    S.Layout = TTextLayout::tlCenter;
    S.Opaque = false;
    Cv.TextRect(R, 0, 0, B.Caption(), S);
  }
}

void PaintXButton(TControl& C, TCanvas& Cv) {
  auto* B = dynamic_cast<TXButton*>(&C);
  if (!B) return;
  const bool Designing = C.HasState(csDesigning);
  auto* Q = dynamic_cast<TQtCanvas*>(&Cv);
  const int W = Cv.Width(), H = Cv.Height();
  // A canvas that is not a Qt canvas, or a zero-sized one, is drawn on directly, without the
  // buffer and without greying.
  if (!Q || W <= 0 || H <= 0) return DrawXButton(*B, Cv);
  // The back buffer, 24 bits a pixel, as large as the button.
  QImage Buffer(W, H, QImage::Format_RGB888);
  {
    // BP lives in its own block so painting on the buffer ends before its pixels are read and
    // drawn.
    QPainter BP(&Buffer);
    TQtCanvas BC(BP, W, H, QRect(0, 0, W, H));
    BC.Font()->Assign(Cv.Font());
    DrawXButton(*B, BC);
  }
  // For a disabled button each pixel, three bytes in RGB888, takes one grey from XButtonGrey of
  // its channels; rows are reached through scanLine, which steps over any row padding.
  if (!C.Enabled()) {
    for (int Y = 0; Y < H; ++Y) {
      uchar* Px = Buffer.scanLine(Y);
      for (int X = 0; X < W; ++X, Px += 3) Px[0] = Px[1] = Px[2] = XButtonGrey(Px[0], Px[1], Px[2]);
    }
  }
  // In design mode the image is shifted one pixel right and down, and the dotted outline drawn
  // afterwards lies on top of it.
  const int At = Designing ? 1 : 0;
  Q->Painter().drawImage(At, At, Buffer);
  if (Designing) Outline(Cv, TPenStyle::psDot);
}

// { image button }

void PaintImageButton(TControl& C, TCanvas& Cv) {
  auto* B = dynamic_cast<TImageButton*>(&C);
  if (!B) return;
  const TRect R = ClientOf(Cv);
  // The dashed outline is drawn before the image cell.
  if (C.HasState(csDesigning)) Outline(Cv, TPenStyle::psDash);
  const int Cell = B->CellIndex();
  int CW = 0, CH = 0;
  auto* Q = dynamic_cast<TQtCanvas*>(&Cv);
  // A negative cell index, a non-Qt canvas or a false CellSize means no image is drawn. A
  // horizontal strip with CW 32 and cell 2, for example, takes x 64 to 96.
  if (Cell >= 0 && Q && B->CellSize(CW, CH)) {
    const QImage Img = Decode(B->Picture()->Graphic());
    const bool Horz = B->Orientation() == TImageOrientation::ioHorizontal;
    const QRect Source = Horz ? QRect(Cell * CW, 0, CW, CH) : QRect(0, Cell * CH, CW, CH);
    // The chosen cell is scaled to the whole client area.
    if (!Img.isNull()) Q->Painter().drawImage(QRect(0, 0, R.Right, R.Bottom), Img, Source);
  }
  if (GetBoolProp(&C, "ShowCaption")) {
    Cv.Brush()->SetStyle(TBrushStyle::bsClear);
    // Word breaking follows the property named Wordwarp.
    Cv.TextRect(R, 0, 0, C.Caption(), Centred(GetBoolProp(&C, "Wordwarp")));
  }
}

// { gauge }

TPoint OnEllipse(const TRect& R, double Degrees) {
  // The angle runs counter-clockwise from three o'clock, and y is subtracted because screen y
  // grows downward. On Rect(0,0,100,50), 90 degrees gives (50,0).
  const double A = Degrees * M_PI / 180, RX = R.Width() / 2.0, RY = R.Height() / 2.0;
  return {int(std::lround(R.Left + RX + RX * std::cos(A))),
          int(std::lround(R.Top + RY - RY * std::sin(A)))};
}

// The slice of R's ellipse from From degrees counter-clockwise by Sweep.
void Slice(TCanvas& Cv, const TRect& R, double From, double Sweep) {
  // A sweep of zero or less draws nothing; 360 or more draws the whole ellipse.
  if (Sweep <= 0) return;
  if (Sweep >= 360) return Cv.Ellipse(R);
  const TPoint S = OnEllipse(R, From), E = OnEllipse(R, From + Sweep);
  Cv.Pie(R, S.X, S.Y, E.X, E.Y);
}

void PaintGauge(TControl& C, TCanvas& Cv) {
  auto* G = dynamic_cast<TGauge*>(&C);
  if (!G) return;
  const TRect R = ClientOf(Cv);
  const int W = R.Width(), H = R.Height();
  // ForeColor defaults to black and BackColor to white.
  const TColor Fore = ColorProp(C, "ForeColor", clBlack), Back = ColorProp(C, "BackColor", clWhite);
  const TColor Face = C.Color() == clDefault || C.Color() == clNone ? clBtnFace : C.Color();
  const double F = G->Fraction();
  // Any BorderStyle other than bsNone gets a one-pixel inset and a frame.
  const bool Border = GetEnumProp(&C, "BorderStyle") != "bsNone";
  const TGaugeKind Kind = G->Kind();
  const bool Round =
      Kind == TGaugeKind::gkPie || Kind == TGaugeKind::gkNeedle || Kind == TGaugeKind::gkHalfPie;
  // Round kinds fill the whole client with the face colour, which shows in the corners outside the
  // ellipse; text and bar kinds fill with Back.
  Fill(Cv, R, Round ? Face : Back);
  TRect Filled{};  // the part in the fill colour, for inverted text
  Cv.Pen()->SetColor(clGray);
  Cv.Pen()->SetStyle(TPenStyle::psSolid);
  Cv.Pen()->SetWidth(1);
  const TRect In = Border ? Rect(1, 1, W - 1, H - 1) : R;
  switch (Kind) {
    case TGaugeKind::gkText: break;
    case TGaugeKind::gkHorizontalBar:
      // With a border and W 102, In.Width() is 100, so F 0.25 fills 25 pixels from the left.
      Filled = Rect(In.Left, In.Top, In.Left + int(std::lround(In.Width() * F)), In.Bottom);
      Fill(Cv, Filled, Fore);
      break;
    case TGaugeKind::gkVerticalBar:
      // The vertical bar fills from the bottom up.
      Filled = Rect(In.Left, In.Bottom - int(std::lround(In.Height() * F)), In.Right, In.Bottom);
      Fill(Cv, Filled, Fore);
      break;
    case TGaugeKind::gkPie: {
      const TRect E = Rect(In.Left + 1, In.Top + 1, In.Right - 1, In.Bottom - 1);
      Cv.Brush()->SetStyle(TBrushStyle::bsSolid);
      Cv.Brush()->SetColor(Back);
      Cv.Ellipse(E);
      Cv.Brush()->SetColor(Fore);
      // Clockwise from twelve o'clock.
      Slice(Cv, E, 90 - 360 * F, 360 * F);
      break;
    }
    case TGaugeKind::gkHalfPie:
    case TGaugeKind::gkNeedle: {
      // The upper half of an ellipse standing on the bottom edge.
      const TRect E = Rect(In.Left + 1, In.Top + 1, In.Right - 1, In.Bottom + In.Height() - 3);
      Cv.Brush()->SetStyle(TBrushStyle::bsSolid);
      Cv.Brush()->SetColor(Back);
      Slice(Cv, E, 0, 180);
      if (Kind == TGaugeKind::gkHalfPie) {
        Cv.Brush()->SetColor(Fore);
        // With F 0.25 the slice starts at 135 degrees and sweeps 45, filling from the left end
        // toward the top.
        Slice(Cv, E, 180 - 180 * F, 180 * F);
      } else {
        const TRect Needle = Rect(E.Left + 4, E.Top + 4, E.Right - 4, E.Bottom - 4);
        // The needle's tip lies four pixels inside E: F 0 points left, 0.5 points up and 1 points
        // right.
        const TPoint Tip = OnEllipse(Needle, 180 - 180 * F);
        Cv.Pen()->SetColor(Fore);
        Cv.Pen()->SetWidth(3);
        Cv.Line((E.Left + E.Right) / 2, (E.Top + E.Bottom) / 2, Tip.X, Tip.Y);
        // The pen width goes back to 1 so the later border is not drawn three pixels wide.
        Cv.Pen()->SetWidth(1);
      }
      break;
    }
  }
  if (GetBoolProp(&C, "ShowText", true)) {
    const std::string Text = G->PercentText();
    Cv.Brush()->SetStyle(TBrushStyle::bsClear);
    const bool Inverted = GetBoolProp(&C, "ShowTextInverted");
    // Without inversion the text keeps the canvas's current font colour.
    if (Inverted) Cv.Font()->SetColor(Fore);
    Cv.TextRect(R, 0, 0, Text, Centred(false));
    // Inverted text takes the background colour where it lies on the fill.
    if (Inverted && Filled.Width() > 0 && Filled.Height() > 0) {
      Cv.Font()->SetColor(Back);
      TTextStyle S = Centred(false);
      auto* Q = dynamic_cast<TQtCanvas*>(&Cv);
      if (Q) {
        // The clip is intersected with the filled part and undone by restore; on a canvas that is
        // not a Qt canvas only the first pass is drawn.
        Q->Painter().save();
        Q->Painter().setClipRect(QRect(Filled.Left, Filled.Top, Filled.Width(), Filled.Height()),
                                 Qt::IntersectClip);
        Cv.TextRect(R, 0, 0, Text, S);
        Q->Painter().restore();
      }
    }
  }
  // The border is drawn last, and FrameRect takes its colour from the gray brush.
  if (Border) {
    Cv.Brush()->SetStyle(TBrushStyle::bsSolid);
    Cv.Brush()->SetColor(clGray);
    Cv.FrameRect(R);
  }
}

}  // namespace

// Each painter is registered under its control's class name, and each returns early for a control
// of another type.
void RegisterExtraPainters() {
  RegisterControlPainter("TLinkLabel", PaintLinkLabel);
  RegisterControlPainter("TMiniWebview", PaintWebview);
  RegisterControlPainter("TXButton", PaintXButton);
  RegisterControlPainter("TImageButton", PaintImageButton);
  RegisterControlPainter("TGauge", PaintGauge);
}

}  // namespace lcl::qt

// Controls drawn through TCanvas: the paint handle runs TControl::Paint,
// and the catalogue's drawn classes (labels, panels, shapes, bevels, images,
// speed buttons, grids, status bars...) get their painters here, written
// against the canvas alone.
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "lcl/canvas.h"
#include "lcl/collection.h"
#include "lcl/grids.h"
#include "lcl/picture.h"
#include "qtcanvas.h"
#include "qthandle.h"
#include "qtlookpaint.h"
#include "qtstdwidgets.h"
#include "qtwidgetset.h"

namespace lcl::qt {

namespace {

// What a drawn control shows while its Color is clDefault.
TColor DefaultFace(const TControl& C) {
  // Pages take the face PageFace() returns; every other drawn control takes system colour
  // clBtnFace.
  return C.InheritsFrom("TCustomPage") ? PageFace() : clBtnFace;
}

// The Qt widget behind a drawn control. Each paint event builds a TQtCanvas over the damaged
// rectangle, gives it the control's font and face, and hands it to the control's PaintTo.
class TPaintWidget : public QWidget {
 public:
  explicit TPaintWidget(TControl* C) : FControl(C) {}

 protected:
  void paintEvent(QPaintEvent* E) override {
    // A paint event can arrive once the control no longer has a handle; it then draws nothing.
    if (!HandleOf(FControl)) return;
    QPainter P(this);
    TQtCanvas Canvas(P, width(), height(), E->rect());
    // The font comes from EffectiveFont, and a clDefault font colour becomes clWindowText, so
    // painters can draw text without setting a colour.
    Canvas.Font()->Assign(EffectiveFont(FControl));
    if (Canvas.Font()->Color() == clDefault) Canvas.Font()->SetColor(clWindowText);
    TColor C = FControl->Color();
    // The brush starts as the control's own Color, or as DefaultFace when Color is clDefault or
    // clNone.
    Canvas.Brush()->SetColor(C == clDefault || C == clNone ? DefaultFace(*FControl) : C);
    try {
      FControl->PaintTo(Canvas);
    } catch (const std::exception&) {
      // A painter that fails leaves the control blank rather than the program.
    }
  }

 private:
  TControl* FControl;
};

// The handle kind for controls drawn through a canvas. Create must run once, right after
// construction, because it makes the widget and passes it to Init.
class TPaintHandle : public TQtHandle {
 public:
  using TQtHandle::TQtHandle;
  void Create() { Init(new TPaintWidget(FControl)); }

 protected:
  // Any control that is not a TWinControl counts as transparent.
  bool Transparent() const override {
    // Graphic controls draw on their parent's background.
    return !dynamic_cast<TWinControl*>(FControl);
  }
  TColor DefaultColor() const override { return DefaultFace(*FControl); }
  // A drawn control keeps no state in its widget, so syncing from the model only schedules a
  // repaint.
  void SyncKind() override { FWidget->update(); }
};

// { helpers }

TColor Col(const TControl& C, std::string_view Prop, TColor Default) {
  // Reads an ordinal property as a colour. A missing property gives Default through GetOrdProp,
  // and a stored clDefault maps to Default as well.
  TColor V = TColor(GetOrdProp(&C, Prop, Default));
  return V == clDefault ? Default : V;
}

TColor BackColor(const TControl& C, TColor Default = clBtnFace) {
  // Both clDefault and clNone mean "no colour of its own" here, so either one falls back to
  // Default.
  TColor V = C.Color();
  return V == clDefault || V == clNone ? Default : V;
}

void Fill(TCanvas& Cv, const TRect& R, TColor Color) {
  Cv.Brush()->SetStyle(TBrushStyle::bsSolid);
  Cv.Brush()->SetColor(Color);
  Cv.FillRect(R);
}

// The canvas spans the whole widget, so painters work in client coordinates from (0,0).
TRect ClientOf(TCanvas& Cv) {
  return Rect(0, 0, Cv.Width(), Cv.Height());
}

TAlignment AlignOf(const TControl& C, TAlignment Default = TAlignment::taLeftJustify) {
  // An Alignment value that is missing or unknown gives Default; panels pass taCenter as their
  // Default.
  std::string A = GetEnumProp(&C, "Alignment");
  if (A == "taRightJustify") return TAlignment::taRightJustify;
  if (A == "taCenter") return TAlignment::taCenter;
  if (A == "taLeftJustify") return TAlignment::taLeftJustify;
  return Default;
}

// A dashed outline that shows where an otherwise invisible control is at
// design time, as the platform's designer draws it.
void DesignFrame(TControl& C, TCanvas& Cv) {
  // At run time this draws nothing.
  if (!C.HasState(csDesigning)) return;
  Cv.Pen()->SetColor(clBlack);
  Cv.Pen()->SetStyle(TPenStyle::psDash);
  Cv.Brush()->SetStyle(TBrushStyle::bsClear);
  Cv.Rectangle(ClientOf(Cv));
  // Only the pen style is reset, so callers that draw after this still find the brush clear.
  Cv.Pen()->SetStyle(TPenStyle::psSolid);
}

void ButtonFace(TCanvas& Cv, TRect R, bool Down, bool Flat, TColor Face) {
  PaintButtonFace(Cv, R, Down, Flat, Face);
}

// Draws the control's Caption inside R. Word wrap and single-line are always opposites.
void Caption(TControl& C, TCanvas& Cv, TRect R, TAlignment A, TTextLayout L, bool Wrap) {
  TTextStyle S;
  S.Alignment = A;
  S.Layout = L;
  S.Wordbreak = Wrap;
  S.SingleLine = !Wrap;
  // ShowAccelChar counts as true when the property is absent.
  S.ShowPrefix = GetBoolProp(&C, "ShowAccelChar", true);
  // A disabled control's text takes system colour 17, overriding the colour the paint event set.
  if (!C.Enabled()) Cv.Font()->SetColor(SysColorBase + 17);
  Cv.TextRect(R, R.Left, R.Top, C.Caption(), S);
}

// { painters }

void PaintLabel(TControl& C, TCanvas& Cv) {
  TColor Back = C.Color();
  // The background is painted only when the label has a real colour of its own and Transparent is
  // false; otherwise the parent's surface shows through.
  if (Back != clNone && Back != clDefault && !GetBoolProp(&C, "Transparent", false))
    Fill(Cv, ClientOf(Cv), Back);
  std::string L = GetEnumProp(&C, "Layout");
  // Any Layout other than tlCenter or tlBottom, including an empty one, draws from the top.
  TTextLayout Lay = L == "tlCenter"   ? TTextLayout::tlCenter
                    : L == "tlBottom" ? TTextLayout::tlBottom
                                      : TTextLayout::tlTop;
  Caption(C, Cv, ClientOf(Cv), AlignOf(C), Lay, GetBoolProp(&C, "WordWrap"));
}

void PaintStaticText(TControl& C, TCanvas& Cv) {
  TRect R = ClientOf(Cv);
  Fill(Cv, R, BackColor(C));
  std::string B = GetEnumProp(&C, "BorderStyle");
  if (B == "sbsSingle") {
    Cv.Brush()->SetColor(clBlack);
    Cv.FrameRect(R);
    // The caption is kept inside the one-pixel frame. With sbsSunken, R is passed to Frame3D by
    // reference instead.
    R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  } else if (B == "sbsSunken") {
    Cv.Frame3D(R, SysColorBase + 16, clWhite, 1);
  }
  Caption(C, Cv, R, AlignOf(C), TTextLayout::tlTop, true);
}

// Draws one bevel ring Width pixels thick. bvSpace draws nothing but still reserves Width pixels
// on each side; any other Kind, such as bvNone, leaves R as it is.
void Bevel(TCanvas& Cv, TRect& R, const std::string& Kind, int Width) {
  if (Kind == "bvRaised")
    Cv.Frame3D(R, clWhite, SysColorBase + 16, Width);
  else if (Kind == "bvLowered")
    Cv.Frame3D(R, SysColorBase + 16, clWhite, Width);
  else if (Kind == "bvSpace")
    R = {R.Left + Width, R.Top + Width, R.Right - Width, R.Bottom - Width};
}

// Layers are drawn from the outside in: face fill, optional single border, outer bevel, a
// BorderWidth gap, inner bevel, then the caption centred in what remains.
void PaintPanel(TControl& C, TCanvas& Cv) {
  TRect R = ClientOf(Cv);
  Fill(Cv, R, BackColor(C));
  if (GetEnumProp(&C, "BorderStyle") == "bsSingle") {
    Cv.Brush()->SetColor(SysColorBase + 6);
    Cv.FrameRect(R);
    R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  }
  // Widths are clamped to 0..100, so a huge or negative stored value cannot turn the rectangle
  // inside out.
  int BW = int(std::clamp<int64_t>(GetOrdProp(&C, "BevelWidth", 1), 0, 100));
  std::string Outer = GetEnumProp(&C, "BevelOuter");
  // A panel that has no BevelOuter value is drawn raised.
  if (Outer.empty()) Outer = "bvRaised";
  Bevel(Cv, R, Outer, BW);
  int Border = int(std::clamp<int64_t>(GetOrdProp(&C, "BorderWidth"), 0, 100));
  R = {R.Left + Border, R.Top + Border, R.Right - Border, R.Bottom - Border};
  Bevel(Cv, R, GetEnumProp(&C, "BevelInner"), BW);
  // The dashed design frame appears only on a panel with no bevels and no child controls, since
  // either of those already shows where it is.
  if (Outer == "bvNone" && GetEnumProp(&C, "BevelInner") == "bvNone" &&
      !(dynamic_cast<TWinControl*>(&C) && static_cast<TWinControl&>(C).ControlCount() > 0))
    DesignFrame(C, Cv);
  Caption(C, Cv, R, AlignOf(C, TAlignment::taCenter), TTextLayout::tlCenter,
          GetBoolProp(&C, "Wordwrap"));
}

void PaintShape(TControl& C, TCanvas& Cv) {
  // The canvas takes over the shape's own Pen and Brush when they are present; otherwise it keeps
  // what the paint event set.
  if (auto* P = dynamic_cast<TPen*>(GetObjectProp(&C, "Pen"))) Cv.Pen()->Assign(P);
  if (auto* B = dynamic_cast<TBrush*>(GetObjectProp(&C, "Brush"))) Cv.Brush()->Assign(B);
  int W = Cv.Width(), H = Cv.Height();
  int PW = std::clamp(Cv.Pen()->Width(), 1, 1000);
  // The pen is centred on the outline, so the rectangle is inset by half the pen width. For PW=3
  // that gives (1,1,W-1,H-1); for PW=4 it gives (2,2,W-1,H-1).
  TRect R = Rect(PW / 2, PW / 2, W - (PW - 1) / 2, H - (PW - 1) / 2);
  std::string S = GetEnumProp(&C, "Shape");
  // The square variants use the largest centred square. For a 100x60 client with PW=1, D=60 and R
  // becomes (20,0,80,60).
  if (S == "stSquare" || S == "stRoundSquare" || S == "stCircle" || S == "stSquaredDiamond") {
    int D = std::min(R.Width(), R.Height());
    R = Bounds(R.Left + (R.Width() - D) / 2, R.Top + (R.Height() - D) / 2, D, D);
  }
  int MX = (R.Left + R.Right) / 2, MY = (R.Top + R.Bottom) / 2;
  if (S == "stRoundRect" || S == "stRoundSquare") {
    // The corner radius is a quarter of the shorter side.
    int Rad = std::min(R.Width(), R.Height()) / 4;
    Cv.RoundRect(R, Rad, Rad);
  } else if (S == "stEllipse" || S == "stCircle") {
    Cv.Ellipse(R);
  } else if (S == "stDiamond" || S == "stSquaredDiamond") {
    // Polygon vertices use Right-1 and Bottom-1 because Right and Bottom are exclusive.
    TPoint P[] = {{MX, R.Top}, {R.Right - 1, MY}, {MX, R.Bottom - 1}, {R.Left, MY}};
    Cv.Polygon(P);
  } else if (S == "stTriangle") {
    TPoint P[] = {{MX, R.Top}, {R.Right - 1, R.Bottom - 1}, {R.Left, R.Bottom - 1}};
    Cv.Polygon(P);
  } else if (S == "stTriangleDown") {
    TPoint P[] = {{R.Left, R.Top}, {R.Right - 1, R.Top}, {MX, R.Bottom - 1}};
    Cv.Polygon(P);
  } else if (S == "stTriangleLeft") {
    TPoint P[] = {{R.Left, MY}, {R.Right - 1, R.Top}, {R.Right - 1, R.Bottom - 1}};
    Cv.Polygon(P);
  } else if (S == "stTriangleRight") {
    TPoint P[] = {{R.Left, R.Top}, {R.Right - 1, MY}, {R.Left, R.Bottom - 1}};
    Cv.Polygon(P);
  } else if (S == "stStar" || S == "stStarDown") {
    // Ten vertices alternate between the outer radius and 0.38 of it, 36 degrees apart. stStar
    // starts at -90 degrees (the top, since y grows downward); stStarDown starts at +90 degrees,
    // so its point is at the bottom.
    TPoint P[10];
    double RX = R.Width() / 2.0, RY = R.Height() / 2.0;
    for (int I = 0; I < 10; ++I) {
      double A = M_PI / 5 * I + (S == "stStar" ? -M_PI / 2 : M_PI / 2);
      double F = I % 2 ? 0.38 : 1.0;
      P[I] = {int(std::lround(MX + RX * F * std::cos(A))),
              int(std::lround(MY + RY * F * std::sin(A)))};
    }
    Cv.Polygon(P);
  } else {
    Cv.Rectangle(R);
  }
}

void PaintBevel(TControl& C, TCanvas& Cv) {
  std::string Shape = GetEnumProp(&C, "Shape"), Style = GetEnumProp(&C, "Style");
  bool Raised = Style == "bsRaised";
  // A is the upper or left colour and B the lower or right one. Raised uses white over system
  // colour 16; any other Style swaps them.
  TColor A = Raised ? clWhite : SysColorBase + 16, B = Raised ? SysColorBase + 16 : clWhite;
  int W = Cv.Width(), H = Cv.Height();
  // Each line is two pixels thick, A on top and B below, so a bottom line starts at H-2 to stay
  // inside.
  auto HLine = [&](int Y) {
    Cv.Pen()->SetColor(A);
    Cv.Line(0, Y, W, Y);
    Cv.Pen()->SetColor(B);
    Cv.Line(0, Y + 1, W, Y + 1);
  };
  auto VLine = [&](int X) {
    Cv.Pen()->SetColor(A);
    Cv.Line(X, 0, X, H);
    Cv.Pen()->SetColor(B);
    Cv.Line(X + 1, 0, X + 1, H);
  };
  TRect R = ClientOf(Cv);
  if (Shape == "bsTopLine")
    HLine(0);
  else if (Shape == "bsBottomLine")
    HLine(H - 2);
  else if (Shape == "bsLeftLine")
    VLine(0);
  else if (Shape == "bsRightLine")
    VLine(W - 2);
  else if (Shape == "bsFrame") {
    // The frame is drawn on a copy so R keeps the full client. The colours are swapped on the
    // second call to give an etched double edge.
    TRect O = R;
    Cv.Frame3D(O, A, B, 1);
    Cv.Frame3D(O, B, A, 1);
  } else if (Shape == "bsSpacer") {
    DesignFrame(C, Cv);
  } else {
    Cv.Frame3D(R, A, B, 1);
  }
}

void PaintImage(TControl& C, TCanvas& Cv) {
  auto* P = dynamic_cast<TPicture*>(GetObjectProp(&C, "Picture"));
  TGraphic* G = P ? P->Graphic() : nullptr;
  TSize S = G ? Cv.GraphicSize(G) : TSize{};
  // When there is no picture, or the graphic is empty, only the design-time outline shows.
  if (S.cx <= 0 || S.cy <= 0) return DesignFrame(C, Cv);
  int W = Cv.Width(), H = Cv.Height();
  TRect R = Bounds(0, 0, S.cx, S.cy);
  bool Stretch = GetBoolProp(&C, "Stretch"), Prop = GetBoolProp(&C, "Proportional");
  // Stretch always scales. Proportional alone scales only down, when the image is bigger than the
  // client; a smaller image keeps its natural size.
  if (Stretch || (Prop && (S.cx > W || S.cy > H))) {
    if (Prop) {
      // The image is scaled by the smaller ratio so it fits both ways. A 200x100 image in a
      // 100x100 client gives F=0.5 and a 100x50 rectangle; with Center, DY=25.
      double F = std::min(double(W) / S.cx, double(H) / S.cy);
      R = Bounds(0, 0, int(S.cx * F), int(S.cy * F));
    } else {
      R = Rect(0, 0, W, H);
    }
  }
  if (GetBoolProp(&C, "Center")) {
    int DX = (W - R.Width()) / 2, DY = (H - R.Height()) / 2;
    R = {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
  }
  Cv.StretchDraw(R, G);
}

void PaintSpeedButton(TControl& C, TCanvas& Cv) {
  TRect R = ClientOf(Cv);
  bool Down = GetBoolProp(&C, "Down"), Flat = GetBoolProp(&C, "Flat");
  // Tool buttons share this painter. Separators and dividers draw only a centred vertical line,
  // and every other tool button is drawn flat.
  if (C.InheritsFrom("TToolButton")) {
    std::string Style = GetEnumProp(&C, "Style");
    if (Style == "tbsSeparator" || Style == "tbsDivider") {
      Cv.Pen()->SetColor(SysColorBase + 16);
      int X = Cv.Width() / 2;
      Cv.Line(X, 2, X, Cv.Height() - 2);
      return;
    }
    Flat = true;
  }
  ButtonFace(Cv, R, Down, Flat, BackColor(C));
  // A flat button that is not down has no visible edge at design time, so it gets the dashed
  // outline.
  if (Flat && C.HasState(csDesigning) && !Down) DesignFrame(C, Cv);
  if (C.InheritsFrom("TColorButton")) {
    Cv.Brush()->SetColor(Col(C, "ButtonColor", clBlack));
    Cv.Pen()->SetColor(clBlack);
    // A colour button shows its ButtonColor as a black-edged swatch inset 5 pixels, and no glyph
    // or caption.
    Cv.Rectangle(R.Left + 5, R.Top + 5, R.Right - 5, R.Bottom - 5);
    return;
  }
  int TextLeft = R.Left;
  if (auto* P = dynamic_cast<TPicture*>(GetObjectProp(&C, "Glyph"))) {
    TSize S = P->Graphic() ? Cv.GraphicSize(P->Graphic()) : TSize{};
    if (S.cx > 0) {
      // A glyph strip holds NumGlyphs frames side by side, and each frame is S.cx/N wide; values
      // below 1 count as 1.
      int N = std::max<int>(1, int(GetOrdProp(&C, "NumGlyphs", 1)));
      int GW = S.cx / N, Y = (Cv.Height() - S.cy) / 2;
      // Without a caption the glyph is centred. With one, it sits 4 px from the left and the
      // caption starts 2 px after one frame: for S.cx=64 and N=4, GW=16 and TextLeft=22.
      int X = C.Caption().empty() ? (Cv.Width() - GW) / 2 : 4;
      Cv.StretchDraw(Bounds(X, Y, S.cx, S.cy), P->Graphic());
      TextLeft = X + GW + 2;
    }
  }
  if (GetBoolProp(&C, "ShowCaption", true))
    Caption(C, Cv, Rect(TextLeft, R.Top, R.Right, R.Bottom), TAlignment::taCenter,
            TTextLayout::tlCenter, false);
}

void PaintPaintBox(TControl& C, TCanvas& Cv) {
  DesignFrame(C, Cv);
}

void PaintSplitter(TControl& C, TCanvas& Cv) {
  Fill(Cv, ClientOf(Cv), BackColor(C));
}

void PaintContainer(TControl& C, TCanvas& Cv) {
  TRect R = ClientOf(Cv);
  Fill(Cv, R, BackColor(C, DefaultFace(C)));
  // Registered for every TWinControl, so this is the fallback face for containers. Only scroll
  // boxes get the sunken container border, and only frames placed inside a parent get the design
  // outline.
  if (C.InheritsFrom("TScrollBox") && GetEnumProp(&C, "BorderStyle") != "bsNone")
    PaintContainerBorder(Cv, R);
  if (C.InheritsFrom("TCustomFrame") && C.Parent()) DesignFrame(C, Cv);
}

void PaintStatusBar(TControl& C, TCanvas& Cv) {
  TRect R = ClientOf(Cv);
  Fill(Cv, R, BackColor(C));
  // SimplePanel replaces all panels with one line of SimpleText, indented 3 px.
  if (GetBoolProp(&C, "SimplePanel")) {
    Cv.TextRect(Rect(3, 0, R.Right, R.Bottom), 3, 0, GetStrProp(&C, "SimpleText"),
                TTextStyle{.Layout = TTextLayout::tlCenter, .SingleLine = true});
    return;
  }
  auto* Panels = dynamic_cast<TCollection*>(GetObjectProp(&C, "Panels"));
  int X = 0;
  for (int I = 0; Panels && I < Panels->Count(); ++I) {
    TPersistent* P = Panels->Items(I);
    int W = int(std::clamp<int64_t>(GetOrdProp(P, "Width", 50), 0, 10000));
    // The last panel stretches to the right edge. With a 300 px bar and widths 100 and 50, the
    // second panel becomes 200 wide.
    if (I == Panels->Count() - 1) W = std::max(W, R.Right - X);
    // Each panel stops 2 px short of its share, leaving a gap before the next one. It starts at
    // y=1.
    TRect PR = Rect(X, 1, X + W - 2, R.Bottom);
    // A panel whose Bevel is pbNone keeps the bar's plain face but still shows its text.
    if (GetEnumProp(P, "Bevel") != "pbNone") PaintStatusPanel(Cv, PR);
    std::string A = GetEnumProp(P, "Alignment");
    TTextStyle S{.Alignment = A == "taCenter"         ? TAlignment::taCenter
                              : A == "taRightJustify" ? TAlignment::taRightJustify
                                                      : TAlignment::taLeftJustify,
                 .Layout = TTextLayout::tlCenter,
                 .SingleLine = true};
    Cv.TextRect(Rect(PR.Left + 2, PR.Top, PR.Right - 2, PR.Bottom), PR.Left + 2, PR.Top,
                GetStrProp(P, "Text"), S);
    X += W;
  }
}

void PaintHeader(TControl& C, TCanvas& Cv) {
  TRect R = ClientOf(Cv);
  // The background and section faces come from the look painter, not from the control's Color.
  Fill(Cv, R, HeaderBackground());
  auto* Sections = dynamic_cast<TCollection*>(GetObjectProp(&C, "Sections"));
  int X = 0;
  for (int I = 0; Sections && I < Sections->Count(); ++I) {
    TPersistent* S = Sections->Items(I);
    // Sections run left to right at their Width (default 50, clamped to 0..10000), with text inset
    // 4 px on both sides.
    int W = int(std::clamp<int64_t>(GetOrdProp(S, "Width", 50), 0, 10000));
    PaintHeaderSection(Cv, Rect(X, 0, X + W, R.Bottom));
    Cv.TextRect(Rect(X + 4, 0, X + W - 4, R.Bottom), X + 4, 0, GetStrProp(S, "Text"),
                TTextStyle{.Layout = TTextLayout::tlCenter, .SingleLine = true});
    X += W;
  }
}

void PaintGrid(TControl& C, TCanvas& Cv) {
  auto* G = dynamic_cast<TCustomGrid*>(&C);
  TRect R = ClientOf(Cv);
  Fill(Cv, R, BackColor(C, clWindow));
  // A control registered here that does not cast to TCustomGrid still gets its window-coloured
  // background.
  if (!G) return;
  // Counts are capped at 1000, and the loops below also stop once a row or column starts past the
  // client edge, so huge grids cost only what is visible.
  int Cols = int(std::clamp(G->ColCount(), 0, 1000)),
      Rows = int(std::clamp(G->RowCount(), 0, 1000));
  int FixedCols = int(GetOrdProp(&C, "FixedCols", 1)),
      FixedRows = int(GetOrdProp(&C, "FixedRows", 1));
  TColor Fixed = Col(C, "FixedColor", clBtnFace);
  auto* SG = dynamic_cast<TCustomStringGrid*>(&C);
  bool Values = C.InheritsFrom("TValueListEditor");
  // Cells start one pixel in from the top-left so the outer frame drawn at the end does not cover
  // them.
  int Y = 1;
  for (int Row = 0; Row < Rows && Y < R.Bottom; ++Row) {
    int H = std::clamp(G->RowHeights(Row), 0, 10000), X = 1;
    for (int Col = 0; Col < Cols && X < R.Right; ++Col) {
      int W = std::clamp(G->ColWidths(Col), 0, 10000);
      TRect Cell = Rect(X, Y, X + W, Y + H);
      // A cell is fixed if it lies in any of the first FixedCols columns or the first FixedRows
      // rows. Fixed cells take FixedColor and system colour 16 grid lines; others use system
      // colour 22.
      bool IsFixed = Col < FixedCols || Row < FixedRows;
      Fill(Cv, Cell, IsFixed ? Fixed : BackColor(C, clWindow));
      Cv.Pen()->SetColor(IsFixed ? SysColorBase + 16 : SysColorBase + 22);
      // Only the right and bottom edges are drawn per cell. Neighbouring cells then share one
      // line, and the top and left come from the outer frame.
      Cv.Line(Cell.Right - 1, Cell.Top, Cell.Right - 1, Cell.Bottom);
      Cv.Line(Cell.Left, Cell.Bottom - 1, Cell.Right, Cell.Bottom - 1);
      // Only string grids have text; other grids draw empty cells.
      std::string Text = SG ? SG->Cells(Col, Row) : std::string();
      // A value list editor whose first row is empty shows "Key" and "Value" as headings.
      if (Values && Row == 0 && Text.empty()) Text = Col == 0 ? "Key" : "Value";
      if (!Text.empty())
        Cv.TextRect(Cell, Cell.Left + 2, Cell.Top, Text,
                    TTextStyle{.Layout = TTextLayout::tlCenter, .SingleLine = true});
      X += W;
    }
    Y += H;
  }
  if (GetEnumProp(&C, "BorderStyle") != "bsNone") {
    Cv.Brush()->SetColor(SysColorBase + 16);
    Cv.FrameRect(R);
  }
}

void PaintUpDown(TControl& C, TCanvas& Cv) {
  TRect R = ClientOf(Cv);
  bool Horz = GetEnumProp(&C, "Orientation") == "udHorizontal";
  // A is the up or left half and B the down or right half. An odd size leaves the extra pixel to
  // B.
  TRect A = Horz ? Rect(0, 0, R.Right / 2, R.Bottom) : Rect(0, 0, R.Right, R.Bottom / 2);
  TRect B =
      Horz ? Rect(R.Right / 2, 0, R.Right, R.Bottom) : Rect(0, R.Bottom / 2, R.Right, R.Bottom);
  ButtonFace(Cv, A, false, false, clBtnFace);
  ButtonFace(Cv, B, false, false, clBtnFace);
  // Brush and pen share one colour so the polygons below come out as solid arrows.
  Cv.Brush()->SetColor(GlyphColor(C.Enabled()));
  Cv.Pen()->SetColor(GlyphColor(C.Enabled()));
  int AX = (A.Left + A.Right) / 2, AY = (A.Top + A.Bottom) / 2;
  int BX = (B.Left + B.Right) / 2, BY = (B.Top + B.Bottom) / 2;
  if (Horz) {
    // Small triangles around each half's centre. In the horizontal case A points left and B right;
    // in the vertical case A points up and B down.
    TPoint L[] = {{AX + 1, AY - 3}, {AX + 1, AY + 3}, {AX - 2, AY}};
    TPoint Rt[] = {{BX - 1, BY - 3}, {BX - 1, BY + 3}, {BX + 2, BY}};
    Cv.Polygon(L);
    Cv.Polygon(Rt);
  } else {
    TPoint U[] = {{AX - 3, AY + 1}, {AX + 3, AY + 1}, {AX, AY - 2}};
    TPoint D[] = {{BX - 3, BY - 1}, {BX + 3, BY - 1}, {BX, BY + 2}};
    Cv.Polygon(U);
    Cv.Polygon(D);
  }
}

}  // namespace

// The caller owns the returned handle. Create runs before returning so the widget exists.
TQtHandle* CreatePaintHandle(TControl* C) {
  auto* H = new TPaintHandle(C);
  H->Create();
  return H;
}

// Each name maps a catalogue class to its painter. TToolButton reuses the speed-button painter,
// which checks the class itself.
void RegisterPainters() {
  RegisterControlPainter("TCustomLabel", PaintLabel);
  RegisterControlPainter("TCustomStaticText", PaintStaticText);
  RegisterControlPainter("TCustomPanel", PaintPanel);
  RegisterControlPainter("TShape", PaintShape);
  RegisterControlPainter("TBevel", PaintBevel);
  RegisterControlPainter("TCustomImage", PaintImage);
  RegisterControlPainter("TCustomSpeedButton", PaintSpeedButton);
  RegisterControlPainter("TToolButton", PaintSpeedButton);
  RegisterControlPainter("TPaintBox", PaintPaintBox);
  RegisterControlPainter("TCustomSplitter", PaintSplitter);
  RegisterControlPainter("TWinControl", PaintContainer);
  RegisterControlPainter("TStatusBar", PaintStatusBar);
  RegisterControlPainter("TCustomHeaderControl", PaintHeader);
  RegisterControlPainter("TCustomGrid", PaintGrid);
  RegisterControlPainter("TCustomUpDown", PaintUpDown);
}

}  // namespace lcl::qt

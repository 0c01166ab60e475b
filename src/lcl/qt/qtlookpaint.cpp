/*
 * Paints canvas-drawn parts of controls in one of two looks, chosen on every call by whether the
 * metrics profile is GTK 2. The GTK 2 look is bevels built from two nested Frame3D rings in system
 * colours; the other is flat fills with one-pixel borders in fixed RGB colours. The functions
 * share no state and only read the profile, so a change of profile shows at the next paint.
 */
#include "qtlookpaint.h"

#include "lcl/metricsprofile.h"

namespace lcl::qt {

namespace {

// Packs red into the low byte and blue into the third, so Rgb(0x11, 0x22, 0x33) is the TColor
// 0x332211.
constexpr TColor Rgb(uint32_t R, uint32_t G, uint32_t B) {
  return TColor(R | (G << 8) | (B << 16));
}

bool Gtk2() {
  return MetricsProfile() == TMetricsProfile::Gtk2;
}

constexpr TColor clBtnShadow = SysColorBase + 16;
constexpr TColor clBtnHighlight = SysColorBase + 20;
constexpr TColor cl3DDkShadow = SysColorBase + 21;

void Fill(TCanvas& Cv, const TRect& R, TColor C) {
  Cv.Brush()->SetStyle(TBrushStyle::bsSolid);
  Cv.Brush()->SetColor(C);
  Cv.FillRect(R);
}

void Border(TCanvas& Cv, const TRect& R, TColor C) {
  Cv.Brush()->SetStyle(TBrushStyle::bsSolid);
  Cv.Brush()->SetColor(C);
  Cv.FrameRect(R);
}

}  // namespace

void PaintButtonFace(TCanvas& Cv, const TRect& R, bool Down, bool Flat, TColor Face) {
  if (Gtk2()) {
    // Raised: light and face above, black and dark below; pressed, the
    // reverse on the darker pressed face.
    Fill(Cv, R, Down && Face == clBtnFace ? Rgb(0xC4, 0xC2, 0xBD) : Face);
    if (Flat && !Down) return;
    TRect E = R;
    // Each Frame3D call shrinks E by one pixel, so the second ring lies just inside the first;
    // pressed puts the shadow colours above and the highlight below.
    if (Down) {
      Cv.Frame3D(E, clBtnShadow, clBtnHighlight, 1);
      Cv.Frame3D(E, cl3DDkShadow, Face, 1);
    } else {
      Cv.Frame3D(E, clBtnHighlight, cl3DDkShadow, 1);
      Cv.Frame3D(E, Face, clBtnShadow, 1);
    }
    return;
  }
  // Own decides only the unpressed fill; a flat button at rest shows Face, whatever it is, with no
  // border.
  const bool Own = Face != clBtnFace;
  if (Flat && !Down) {
    Fill(Cv, R, Face);
    return;
  }
  Fill(Cv, R, Down ? Rgb(0xCC, 0xE4, 0xF7) : Own ? Face : Rgb(0xE1, 0xE1, 0xE1));
  Border(Cv, R, Down ? Rgb(0x00, 0x54, 0x99) : Rgb(0xAD, 0xAD, 0xAD));
}

void PaintHeaderSection(TCanvas& Cv, const TRect& R) {
  if (Gtk2()) return PaintButtonFace(Cv, R, false, false, clBtnFace);
  // White sections divided by a thin light line.
  Fill(Cv, R, clWhite);
  Fill(Cv, Rect(R.Right - 1, R.Top, R.Right, R.Bottom), Rgb(0xE5, 0xE5, 0xE5));
}

TColor HeaderBackground() {
  return Gtk2() ? clBtnFace : clWhite;
}

void PaintStatusPanel(TCanvas& Cv, const TRect& R) {
  if (Gtk2()) {
    TRect E = R;
    Cv.Frame3D(E, clBtnShadow, clBtnHighlight, 1);
    return;
  }
  // Current Windows separates panels by a faint line at their right end.
  Fill(Cv, Rect(R.Right - 1, R.Top + 2, R.Right, R.Bottom - 2), Rgb(0xD7, 0xD7, 0xD7));
}

// Under GTK 2 the two rings shrink R by 2 pixels on each side; otherwise the border is one pixel
// wide and R is moved in by 1 to match.
void PaintContainerBorder(TCanvas& Cv, TRect& R) {
  if (Gtk2()) {
    Cv.Frame3D(R, clBtnShadow, clBtnHighlight, 1);
    Cv.Frame3D(R, cl3DDkShadow, clBtnFace, 1);
    return;
  }
  Border(Cv, R, Rgb(0x82, 0x87, 0x90));
  R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
}

TColor GlyphColor(bool Enabled) {
  if (Gtk2()) return Enabled ? clBlack : Rgb(0x75, 0x75, 0x75);
  return Enabled ? Rgb(0x60, 0x60, 0x60) : Rgb(0xBF, 0xBF, 0xBF);
}

TColor PageFace() {
  // The themed tab pane of current Windows is white.
  return Gtk2() ? clBtnFace : clWindow;
}

}  // namespace lcl::qt

// The platform look for controls drawn through the canvas (speed buttons,
// headers, up-downs, status bars, pages...), following the metrics profile
// as the Qt styles of qtplatformstyle.h do for native widgets.
#pragma once

#include "lcl/canvas.h"

namespace lcl::qt {

// A push button's face over R: under Windows flat with a one-pixel border
// (Face replaces the themed grey only when it is a colour of the control's
// own), under GTK 2 bevelled in the theme's shading. A flat button shows
// its face alone until pressed.
void PaintButtonFace(TCanvas& Cv, const TRect& R, bool Down, bool Flat, TColor Face);
// One section of a header row.
void PaintHeaderSection(TCanvas& Cv, const TRect& R);
// What the row of a header shows beyond its sections.
TColor HeaderBackground();
// The edge of a status bar panel that has a bevel.
void PaintStatusPanel(TCanvas& Cv, const TRect& R);
// A bordered container's edge (scroll boxes); R shrinks to inside it.
void PaintContainerBorder(TCanvas& Cv, TRect& R);
// Arrow glyphs on small buttons.
TColor GlyphColor(bool Enabled);
// What a page of a page control shows while its Color is clDefault.
TColor PageFace();

}  // namespace lcl::qt

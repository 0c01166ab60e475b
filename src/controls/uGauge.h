// TGauge: a progress gauge over a range, drawn as text, a bar, a pie, a
// needle or a half pie. Each gauge keeps its own ForeColor, BackColor and
// Font: the platform's gauges share one theme record, so setting a colour
// on one (or placing a new one) repaints every other; a designer must not
// let one component's edit rewrite the stored values of others.
#pragma once

#include "lcl/controls.h"

namespace lcl {

enum class TGaugeKind : uint8_t {
  gkText,
  gkHorizontalBar,
  gkVerticalBar,
  gkPie,
  gkNeedle,
  gkHalfPie
};

class TGauge : public TGraphicControl {
  LCL_DECLARE_CLASS(TGauge)

 public:
  TGauge(TComponent* AOwner, const TClassInfo* Class);

  TGaugeKind Kind() const;
  // Progress within MinValue..MaxValue as a fraction from 0 to 1 (0 for
  // an empty range).
  double Fraction() const;
  // The text a gauge shows: the percentage, rounded.
  std::string PercentText() const;
};

}  // namespace lcl

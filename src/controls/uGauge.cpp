/*
 * Reads Kind, MinValue, MaxValue and Progress through published properties, with defaults for
 * unset ones, and derives the fraction and percentage text.
 */
#include "uGauge.h"

#include <algorithm>
#include <cmath>

namespace lcl {

// { TGauge }

TGauge::TGauge(TComponent* AOwner, const TClassInfo* Class) : TGraphicControl(AOwner, Class) {
  SetColor(clBtnFace);
}

TGaugeKind TGauge::Kind() const {
  const int64_t K = GetOrdProp(this, "Kind", 1);
  // A stored kind outside 0..5 falls back to the horizontal bar.
  return K >= 0 && K <= 5 ? TGaugeKind(K) : TGaugeKind::gkHorizontalBar;
}

double TGauge::Fraction() const {
  const int64_t Min = GetOrdProp(this, "MinValue"), Max = GetOrdProp(this, "MaxValue", 100);
  const int64_t Pos = GetOrdProp(this, "Progress");
  if (Max <= Min) return 0;
  // Example: Min 0, Max 200 and Progress 50 give 0.25, shown as "25%". Progress past Max clamps to
  // 1.
  return std::clamp(double(Pos - Min) / double(Max - Min), 0.0, 1.0);
}

std::string TGauge::PercentText() const {
  return std::to_string(int(std::lround(Fraction() * 100))) + "%";
}

}  // namespace lcl

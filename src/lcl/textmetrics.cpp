#include "textmetrics.h"

namespace lcl {

namespace {

class TApproximateMetrics : public TTextMetrics {
 public:
  TSize TextExtent(const TFont*, std::string_view Text) override {
    int32_t Chars = 0;
    for (unsigned char C : Text)
      if ((C & 0xC0) != 0x80) ++Chars;
    return {Chars * 7, 15};
  }
};

TApproximateMetrics Approximate;
TTextMetrics* Installed = nullptr;

}  // namespace

TTextMetrics& TextMetrics() { return Installed ? *Installed : Approximate; }

void SetTextMetrics(TTextMetrics* Metrics) { Installed = Metrics; }

}  // namespace lcl

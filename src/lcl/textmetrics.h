// How wide and high a text is in a font. The layout engine sizes auto-sized
// controls with it; the widgetset installs the real font metrics, and a
// built-in approximation serves when no widgetset is running (pvdgen, tests).
#pragma once

#include <cstdint>
#include <string_view>

namespace lcl {

class TFont;

struct TSize {
  int32_t cx = 0, cy = 0;
  bool operator==(const TSize&) const = default;
};

class TTextMetrics {
 public:
  virtual ~TTextMetrics() = default;
  // Extent of one line of UTF-8 text.
  virtual TSize TextExtent(const TFont* Font, std::string_view Text) = 0;
};

// The installed metrics; the built-in approximation until one is set.
TTextMetrics& TextMetrics();
// Installs Metrics (not owned); null restores the built-in approximation.
void SetTextMetrics(TTextMetrics* Metrics);

}  // namespace lcl

// How wide and high a text is in a font. The layout engine sizes auto-sized
// controls with it. The built-in measure knows the sans-serif face the
// platforms' default font resolves to, at the size the metrics profile gives
// it, so a design lays out alike on every machine; the widgetset installs one
// that measures the faces a design names with the real fonts and hands the
// default face to the built-in measure.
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

// The installed metrics; the built-in measure until one is set.
TTextMetrics& TextMetrics();
// Installs Metrics (not owned); null restores the built-in measure.
void SetTextMetrics(TTextMetrics* Metrics);
// The built-in measure, whatever is installed.
TTextMetrics& BuiltInTextMetrics();

// The default font of the current metrics profile: the face a control
// without a font of its own draws with, and its size in pixels at 96 dpi
// (a 9-point face on Windows, DejaVu Sans at 10 points under gtk2).
struct TDefaultFont {
  const char* Family;
  int32_t PixelSize;  // whole pixels, for drawing
  double Em;          // the exact em the platform measures with
};
TDefaultFont DefaultFont();
// Whether Font is the profile's default face: no font, or one naming no face
// or the platform's "default".
bool IsDefaultFace(const TFont* Font);

}  // namespace lcl

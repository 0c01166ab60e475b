#include "textmetrics.h"

#include <cmath>

#include "graphics.h"
#include "metricsprofile.h"
#include "typinfo.h"

namespace lcl {

namespace {

// Advance widths (units per em 2048) of the printable ASCII range in the
// sans-serif face the platform's default font resolves to on Linux desktops,
// regular and bold; the line height uses the same face's ascent and descent.
constexpr int16_t RegularAdvance[95] = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799,  690,  799,  1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253,
    1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716};
constexpr int16_t BoldAdvance[95] = {
    713,  934,  1067, 1716, 1425, 2052, 1786, 627,  936,  936,  1071, 1716, 778,  850,  778,  748,
    1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 819,  819,  1716, 1716, 1716, 1188,
    2048, 1585, 1561, 1503, 1700, 1399, 1399, 1681, 1714, 762,  762,  1587, 1305, 2038, 1714, 1741,
    1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579, 1483, 1485, 936,  748,  936,  1716, 1024,
    1024, 1382, 1466, 1214, 1466, 1389, 891,  1466, 1458, 702,  702,  1362, 702,  2134, 1458, 1407,
    1466, 1466, 1010, 1219, 979,  1458, 1335, 1892, 1321, 1335, 1192, 1458, 748,  1458, 1716};
constexpr int32_t UnitsPerEm = 2048, Ascent = 1901, Descent = 483;

int32_t PixelSize(const TFont* Font) {
  if (!Font || Font->Height() == 0) return DefaultFont().PixelSize;
  int32_t H = Font->Height();
  // A positive height includes the internal leading; the em is about 86% of it.
  int32_t Px = H < 0 ? -H : (H * UnitsPerEm + (Ascent + Descent) / 2) / (Ascent + Descent);
  return Px < 1 ? 1 : (Px > 2000 ? 2000 : Px);
}

// UTF-8 lead byte to code point; malformed input counts as one unit each byte.
uint32_t NextCodePoint(std::string_view S, size_t& I) {
  unsigned char C = static_cast<unsigned char>(S[I++]);
  int Extra = C >= 0xF0 ? 3 : C >= 0xE0 ? 2 : C >= 0xC0 ? 1 : 0;
  uint32_t Cp = Extra == 3 ? C & 0x07 : Extra == 2 ? C & 0x0F : Extra == 1 ? C & 0x1F : C;
  for (; Extra > 0 && I < S.size(); --Extra) {
    unsigned char N = static_cast<unsigned char>(S[I]);
    if ((N & 0xC0) != 0x80) break;
    Cp = (Cp << 6) | (N & 0x3F);
    ++I;
  }
  return Cp;
}

int32_t AdvanceUnits(uint32_t Cp, bool Bold) {
  const int16_t* Table = Bold ? BoldAdvance : RegularAdvance;
  if (Cp >= 32 && Cp < 127) return Table[Cp - 32];
  if (Cp < 32) return 0;
  // Wide scripts (CJK, Hangul, full-width forms) take a full em.
  if ((Cp >= 0x1100 && Cp <= 0x115F) || (Cp >= 0x2E80 && Cp <= 0xA4CF) ||
      (Cp >= 0xAC00 && Cp <= 0xD7A3) || (Cp >= 0xF900 && Cp <= 0xFAFF) ||
      (Cp >= 0xFF00 && Cp <= 0xFF60) || (Cp >= 0x20000 && Cp <= 0x3FFFD))
    return UnitsPerEm;
  // Other letters (Latin-1, Cyrillic, Greek) are about a lower-case 'n'.
  return Bold ? 1430 : 1290;
}

class TApproximateMetrics : public TTextMetrics {
 public:
  TSize TextExtent(const TFont* Font, std::string_view Text) override {
    const int32_t Px = PixelSize(Font);
    const bool Bold = Font && (Font->Style() & (1u << fsBold));
    // Hinted glyphs advance by whole pixels each.
    int64_t Width = 0;
    for (size_t I = 0; I < Text.size();)
      Width +=
          (int64_t(AdvanceUnits(NextCodePoint(Text, I), Bold)) * Px + UnitsPerEm / 2) / UnitsPerEm;
    // Hinting rounds ascent and descent up to whole pixels each.
    int32_t Height =
        (Ascent * Px + UnitsPerEm - 1) / UnitsPerEm + (Descent * Px + UnitsPerEm - 1) / UnitsPerEm;
    return {int32_t(Width > 1000000 ? 1000000 : Width), Height};
  }
};

TApproximateMetrics Approximate;
TTextMetrics* Installed = nullptr;

}  // namespace

TTextMetrics& TextMetrics() {
  return Installed ? *Installed : Approximate;
}

TTextMetrics& BuiltInTextMetrics() {
  return Approximate;
}

TDefaultFont DefaultFont() {
  // Windows has no free clone of its UI face; the sans face it falls back to
  // here takes the 9-point size, so heights match and widths come close.
  if (MetricsProfile() == TMetricsProfile::Gtk2) return {"DejaVu Sans", 13};
  return {"DejaVu Sans", 12};
}

bool IsDefaultFace(const TFont* Font) {
  return !Font || Font->Name().empty() || SameText(Font->Name(), "default");
}

void SetTextMetrics(TTextMetrics* Metrics) {
  Installed = Metrics;
}

}  // namespace lcl

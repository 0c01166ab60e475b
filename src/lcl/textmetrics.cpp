#include "textmetrics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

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
// The same face's Latin-1 supplement and Latin extended-A (U+00A0 to
// U+017F) and its basic Cyrillic (U+0400 to U+045F).
constexpr int16_t LatinRegular[224] = {
    651,  821,  1303, 1303, 1303, 1303, 690,  1024, 1024, 2048, 965,  1253, 1716, 739,  2048, 1024,
    1024, 1716, 821,  821,  1024, 1303, 1303, 651,  1024, 821,  965,  1253, 1985, 1985, 1985, 1087,
    1401, 1401, 1401, 1401, 1401, 1401, 1995, 1430, 1294, 1294, 1294, 1294, 604,  604,  604,  604,
    1587, 1532, 1612, 1612, 1612, 1612, 1612, 1716, 1612, 1499, 1499, 1499, 1499, 1251, 1239, 1290,
    1255, 1255, 1255, 1255, 1255, 1255, 2011, 1126, 1260, 1260, 1260, 1260, 569,  569,  569,  569,
    1253, 1298, 1253, 1253, 1253, 1253, 1253, 1716, 1253, 1298, 1298, 1298, 1298, 1212, 1300, 1212,
    1401, 1255, 1401, 1255, 1401, 1255, 1430, 1126, 1430, 1126, 1430, 1126, 1430, 1126, 1577, 1300,
    1587, 1300, 1294, 1260, 1294, 1260, 1294, 1260, 1294, 1260, 1294, 1260, 1587, 1300, 1587, 1300,
    1587, 1300, 1587, 1300, 1540, 1298, 1876, 1423, 604,  569,  604,  569,  604,  569,  604,  569,
    604,  569,  1208, 1138, 604,  569,  1343, 1186, 1186, 1141, 569,  1141, 569,  1141, 768,  1141,
    700,  1151, 582,  1532, 1298, 1532, 1298, 1532, 1298, 1666, 1532, 1298, 1612, 1253, 1612, 1253,
    1612, 1253, 2191, 2095, 1423, 842,  1423, 842,  1423, 842,  1300, 1067, 1300, 1067, 1300, 1067,
    1300, 1067, 1251, 803,  1251, 803,  1251, 803,  1499, 1298, 1499, 1298, 1499, 1298, 1499, 1298,
    1499, 1298, 1499, 1298, 2025, 1675, 1251, 1212, 1251, 1403, 1075, 1403, 1075, 1403, 1075, 721,
};
constexpr int16_t LatinBold[224] = {
    713,  934,  1425, 1425, 1303, 1425, 748,  1024, 1024, 2048, 1155, 1323, 1716, 850,  2048, 1024,
    1024, 1716, 897,  897,  1024, 1507, 1303, 778,  1024, 897,  1155, 1323, 2120, 2120, 2120, 1188,
    1585, 1585, 1585, 1585, 1585, 1585, 2222, 1503, 1399, 1399, 1399, 1399, 762,  762,  762,  762,
    1716, 1714, 1741, 1741, 1741, 1741, 1741, 1716, 1741, 1663, 1663, 1663, 1663, 1483, 1511, 1473,
    1382, 1382, 1382, 1382, 1382, 1382, 2146, 1214, 1389, 1389, 1389, 1389, 702,  702,  702,  702,
    1407, 1458, 1407, 1407, 1407, 1407, 1407, 1716, 1407, 1458, 1458, 1458, 1458, 1335, 1466, 1335,
    1585, 1382, 1585, 1382, 1585, 1382, 1503, 1214, 1503, 1214, 1503, 1214, 1503, 1214, 1700, 1466,
    1716, 1466, 1399, 1389, 1399, 1389, 1399, 1389, 1399, 1389, 1399, 1389, 1681, 1466, 1681, 1466,
    1681, 1466, 1681, 1466, 1714, 1458, 1994, 1618, 762,  702,  762,  702,  762,  702,  762,  702,
    762,  702,  1524, 1404, 762,  702,  1587, 1362, 1362, 1305, 702,  1305, 702,  1305, 982,  1305,
    1140, 1315, 760,  1714, 1458, 1714, 1458, 1714, 1458, 2013, 1714, 1458, 1741, 1407, 1741, 1407,
    1741, 1407, 2390, 2241, 1577, 1010, 1577, 1010, 1577, 1010, 1475, 1219, 1475, 1219, 1475, 1219,
    1475, 1219, 1397, 979,  1397, 979,  1397, 979,  1663, 1458, 1663, 1458, 1663, 1458, 1663, 1458,
    1663, 1458, 1663, 1458, 2259, 1892, 1483, 1335, 1483, 1485, 1192, 1485, 1192, 1485, 1192, 891,
};
// Greek and Coptic (U+0370 to U+03FF); code points the face lacks take the
// fallback below.
constexpr int16_t GreekRegular[144] = {
    1340, 1163, 1765, 1326, 570,  570,  1532, 1331, 1290, 1290, 1024, 1125, 1126, 1125, 690,  604,
    1290, 1290, 1290, 1290, 1024, 1024, 1418, 651,  1528, 1784, 836,  1290, 1664, 1290, 1689, 1691,
    693,  1401, 1405, 1141, 1401, 1294, 1403, 1540, 1612, 604,  1343, 1401, 1767, 1532, 1294, 1612,
    1540, 1235, 1290, 1294, 1251, 1251, 1612, 1403, 1612, 1565, 604,  1251, 1350, 1107, 1298, 693,
    1185, 1350, 1307, 1212, 1253, 1107, 1114, 1298, 1253, 693,  1207, 1212, 1303, 1144, 1142, 1253,
    1233, 1300, 1202, 1298, 1233, 1185, 1351, 1183, 1351, 1715, 693,  1185, 1253, 1185, 1715, 1343,
    1258, 1268, 1431, 1725, 1431, 1351, 1715, 1359, 1612, 1253, 1328, 1202, 1178, 939,  1351, 1351,
    1772, 1285, 1912, 1715, 1553, 1350, 1621, 1259, 1406, 1243, 1572, 1280, 1432, 1253, 1251, 1098,
    1359, 1300, 1126, 569,  1612, 1260, 1260, 1239, 1300, 1430, 1767, 1333, 1300, 1440, 1430, 1440,
};
constexpr int16_t GreekBold[144] = {
    1429, 1157, 2093, 1712, 618,  618,  1714, 1435, 1430, 1430, 1024, 1214, 1126, 1125, 819,  762,
    1430, 1430, 1430, 1430, 904,  1024, 1633, 778,  1732, 2066, 1154, 1430, 1824, 1430, 2007, 1831,
    798,  1585, 1561, 1305, 1585, 1399, 1485, 1714, 1741, 762,  1587, 1585, 2038, 1714, 1294, 1741,
    1714, 1501, 1430, 1399, 1397, 1483, 1741, 1579, 1740, 1741, 762,  1483, 1407, 1140, 1458, 798,
    1383, 1407, 1466, 1395, 1407, 1140, 1210, 1458, 1407, 798,  1455, 1296, 1507, 1395, 1210, 1407,
    1620, 1466, 1214, 1595, 1307, 1383, 1602, 1321, 1626, 1780, 798,  1383, 1407, 1383, 1780, 1587,
    1333, 1353, 1528, 2010, 1528, 1631, 1780, 1523, 1741, 1407, 1503, 1214, 1399, 1011, 1438, 1351,
    1882, 1284, 2238, 1715, 1704, 1466, 1900, 1523, 1502, 1332, 1615, 1374, 1540, 1466, 1397, 1208,
    1523, 1466, 1214, 702,  1741, 1320, 1319, 1511, 1466, 1503, 2038, 1499, 1466, 1430, 1503, 1430,
};
constexpr int16_t CyrillicRegular[96] = {
    1294, 1294, 1610, 1249, 1430, 1300, 604,  604,  604,  2240, 2140, 1610, 1454, 1532, 1248, 1540,
    1401, 1405, 1405, 1249, 1600, 1294, 2206, 1313, 1532, 1532, 1454, 1540, 1767, 1540, 1612, 1540,
    1235, 1430, 1251, 1248, 1763, 1403, 1590, 1404, 2190, 2240, 1705, 1807, 1405, 1430, 2211, 1423,
    1255, 1263, 1207, 1076, 1416, 1260, 1845, 1089, 1331, 1331, 1237, 1309, 1545, 1339, 1253, 1339,
    1300, 1126, 1193, 1212, 1751, 1212, 1394, 1210, 1874, 1929, 1447, 1617, 1207, 1124, 1724, 1232,
    1260, 1260, 1280, 1076, 1124, 1067, 569,  569,  569,  1848, 1840, 1335, 1237, 1331, 1212, 1339,
};
constexpr int16_t CyrillicBold[96] = {
    1399, 1399, 1799, 1305, 1503, 1475, 762,  762,  762,  2364, 2314, 1799, 1674, 1714, 1579, 1714,
    1585, 1561, 1561, 1305, 1824, 1399, 2507, 1455, 1714, 1714, 1674, 1701, 2038, 1714, 1741, 1714,
    1501, 1503, 1397, 1579, 2031, 1579, 1900, 1655, 2530, 2715, 1924, 2122, 1561, 1503, 2404, 1577,
    1382, 1430, 1296, 1070, 1654, 1389, 2038, 1190, 1435, 1435, 1390, 1500, 1674, 1415, 1407, 1415,
    1466, 1214, 1187, 1335, 2032, 1321, 1518, 1406, 2175, 2264, 1539, 1852, 1295, 1214, 1991, 1315,
    1389, 1389, 1462, 1070, 1214, 1219, 702,  702,  702,  2030, 1958, 1504, 1390, 1435, 1335, 1415,
};
constexpr int32_t UnitsPerEm = 2048, Ascent = 1901, Descent = 483;

struct TKerningPair {
  uint16_t Left, Right;
  int16_t Units;
};
#include "generated/dejavukerning.inc"

// The em in thirds of a pixel: 10 points are 13 1/3 pixels at 96 dpi, and
// whole thirds keep the rounding exact in integers.
int64_t EmThirds(const TFont* Font) {
  if (!Font || Font->Height() == 0) return std::llround(DefaultFont().Em * 3);
  const int64_t H = Font->Height();
  // A positive height includes the internal leading, the em is about 86% of
  // it; gtk2 takes either sign as the em's pixel size.
  const bool Em = H < 0 || MetricsProfile() == TMetricsProfile::Gtk2;
  const int64_t Thirds =
      Em ? 3 * std::abs(H) : (3 * H * UnitsPerEm + (Ascent + Descent) / 2) / (Ascent + Descent);
  return std::clamp<int64_t>(Thirds, 3, 6000);
}

// Units of the em scaled to pixels, rounded to the nearest (half away from 0).
int64_t ToPixels(int64_t Units, int64_t Thirds) {
  const int64_t Den = 3 * UnitsPerEm, Num = Units * Thirds;
  return Num >= 0 ? (2 * Num + Den) / (2 * Den) : -((-2 * Num + Den) / (2 * Den));
}

int64_t CeilPixels(int64_t Units, int64_t Thirds) {
  const int64_t Den = 3 * UnitsPerEm;
  return (Units * Thirds + Den - 1) / Den;
}

// Kerning among printable ASCII in a square table, which nearly every text
// stays within; the other pairs are searched for.
struct TAsciiKerning {
  std::array<std::array<int16_t, 95>, 95> Regular{}, Bold{};
  TAsciiKerning() {
    for (const TKerningPair& P : RegularKerning)
      if (P.Left >= 32 && P.Left < 127 && P.Right >= 32 && P.Right < 127)
        Regular[P.Left - 32][P.Right - 32] = P.Units;
    for (const TKerningPair& P : BoldKerning)
      if (P.Left >= 32 && P.Left < 127 && P.Right >= 32 && P.Right < 127)
        Bold[P.Left - 32][P.Right - 32] = P.Units;
  }
};

const TAsciiKerning Ascii;

int32_t Kerning(uint32_t Left, uint32_t Right, bool Bold) {
  if (Left - 32 < 95 && Right - 32 < 95)
    return (Bold ? Ascii.Bold : Ascii.Regular)[Left - 32][Right - 32];
  // No pair outside Latin-1 and Cyrillic is kerned.
  if ((Left < 0xA0 && Right < 0xA0) || Left >= 0x460 || Right >= 0x460) return 0;
  const std::span<const TKerningPair> Pairs = Bold ? std::span<const TKerningPair>(BoldKerning)
                                                   : std::span<const TKerningPair>(RegularKerning);
  auto It = std::lower_bound(Pairs.begin(), Pairs.end(), std::pair(Left, Right),
                             [](const TKerningPair& P, std::pair<uint32_t, uint32_t> K) {
                               return std::pair<uint32_t, uint32_t>(P.Left, P.Right) < K;
                             });
  return It != Pairs.end() && It->Left == Left && It->Right == Right ? It->Units : 0;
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

// Wide scripts (CJK, Hangul, full-width forms) come from the fallback face
// the desktop picks for them: wider than an em, and a line of them is taller
// than one of the sans face.
bool IsWide(uint32_t Cp) {
  return (Cp >= 0x1100 && Cp <= 0x115F) || (Cp >= 0x2E80 && Cp <= 0xA4CF) ||
         (Cp >= 0xAC00 && Cp <= 0xD7A3) || (Cp >= 0xF900 && Cp <= 0xFAFF) ||
         (Cp >= 0xFF00 && Cp <= 0xFF60) || (Cp >= 0x20000 && Cp <= 0x3FFFD);
}
constexpr int32_t WideAdvance = 2611, WideAscent = 2400, WideDescent = 700;

int32_t AdvanceUnits(uint32_t Cp, bool Bold) {
  const int16_t* Table = Bold ? BoldAdvance : RegularAdvance;
  if (Cp >= 32 && Cp < 127) return Table[Cp - 32];
  if (Cp < 32) return 0;
  if (Cp >= 0xA0 && Cp < 0x180) return (Bold ? LatinBold : LatinRegular)[Cp - 0xA0];
  if (Cp >= 0x370 && Cp < 0x400) return (Bold ? GreekBold : GreekRegular)[Cp - 0x370];
  if (Cp >= 0x400 && Cp < 0x460) return (Bold ? CyrillicBold : CyrillicRegular)[Cp - 0x400];
  // The f-ligatures the shaper forms (ff, fi, fl, ffi, ffl).
  if (Cp >= 0xFB00 && Cp <= 0xFB04) {
    static constexpr int16_t Regular[5] = {1411, 1290, 1290, 1980, 1980};
    static constexpr int16_t BoldLig[5] = {1659, 1518, 1518, 2284, 2286};
    return (Bold ? BoldLig : Regular)[Cp - 0xFB00];
  }
  if (IsWide(Cp)) return WideAdvance;
  // Other letters (Latin extended-B, Armenian...) are about a lower-case 'n'.
  return Bold ? 1430 : 1290;
}

struct TTextHash {
  using is_transparent = void;
  size_t operator()(std::string_view S) const { return std::hash<std::string_view>()(S); }
};

class TApproximateMetrics : public TTextMetrics {
 public:
  TSize TextExtent(const TFont* Font, std::string_view Text) override {
    const int64_t Thirds = EmThirds(Font);
    const bool Bold = Font && (Font->Style() & (1u << fsBold));
    // The printable ASCII advances in pixels for the few sizes a design
    // uses, kept once worked out.
    TScale* Scale = nullptr;
    // Per thread: the measure may be asked from more than one.
    thread_local std::array<TScale, 8> Scales;
    thread_local size_t NextScale = 0;
    for (TScale& S : Scales)
      if (S.Thirds == Thirds && S.Bold == Bold) Scale = &S;
    if (!Scale) {
      Scale = &Scales[NextScale];
      NextScale = (NextScale + 1) % Scales.size();
      Scale->Thirds = Thirds;
      Scale->Bold = Bold;
      Scale->Widths.clear();
      for (uint32_t C = 32; C < 127; ++C)
        Scale->Ascii[C - 32] = int32_t(ToPixels(AdvanceUnits(C, Bold), Thirds));
      Scale->Height = int32_t(CeilPixels(Ascent, Thirds) + CeilPixels(Descent, Thirds));
      Scale->WideHeight = int32_t(CeilPixels(WideAscent, Thirds) + CeilPixels(WideDescent, Thirds));
    }
    // Layout measures the same captions pass after pass.
    if (auto It = Scale->Widths.find(Text); It != Scale->Widths.end()) return It->second;
    bool Wide = false;
    // Hinted glyphs advance by whole pixels each, kerned towards the next:
    // a glyph is added once the one after it is known.
    auto Glyph = [&](uint32_t Cp, int32_t Kern) -> int64_t {
      if (Kern == 0 && Cp >= 32 && Cp < 127) return Scale->Ascii[Cp - 32];
      return ToPixels(AdvanceUnits(Cp, Bold) + Kern, Thirds);
    };
    int64_t Width = 0;
    uint32_t Prev = 0;
    bool Pending = false;
    for (size_t I = 0; I < Text.size();) {
      const unsigned char B = static_cast<unsigned char>(Text[I]);
      uint32_t Cp = B;
      if (B < 0x80)
        ++I;
      else
        Cp = NextCodePoint(Text, I);
      // The shaper draws f-pairs as one glyph, which rounds once, not twice.
      if (Cp == 'f' && I < Text.size()) {
        const char N1 = Text[I], N2 = I + 1 < Text.size() ? Text[I + 1] : '\0';
        if (N1 == 'f' && (N2 == 'i' || N2 == 'l'))
          Cp = N2 == 'i' ? 0xFB03 : 0xFB04, I += 2;
        else if (N1 == 'f')
          Cp = 0xFB00, ++I;
        else if (N1 == 'i' || N1 == 'l')
          Cp = N1 == 'i' ? 0xFB01 : 0xFB02, ++I;
      }
      Wide = Wide || (Cp >= 0x1100 && IsWide(Cp));
      if (Pending) Width += Glyph(Prev, Kerning(Prev, Cp, Bold));
      Prev = Cp;
      Pending = true;
    }
    if (Pending) Width += Glyph(Prev, 0);
    const TSize Result{int32_t(std::clamp<int64_t>(Width, 0, 1000000)),
                       Wide ? Scale->WideHeight : Scale->Height};
    if (Text.size() <= 256) {
      if (Scale->Widths.size() >= 4096) Scale->Widths.clear();
      Scale->Widths.emplace(std::string(Text), Result);
    }
    return Result;
  }

 private:
  struct TScale {
    int64_t Thirds = -1;
    bool Bold = false;
    std::array<int32_t, 95> Ascii{};
    // Hinting rounds ascent and descent up to whole pixels each.
    int32_t Height = 0, WideHeight = 0;
    std::unordered_map<std::string, TSize, TTextHash, std::equal_to<>> Widths;
  };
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
  if (MetricsProfile() == TMetricsProfile::Gtk2) return {"DejaVu Sans", 13, 40.0 / 3};
  return {"DejaVu Sans", 12, 12.0};
}

bool IsDefaultFace(const TFont* Font) {
  return !Font || Font->Name().empty() || SameText(Font->Name(), "default");
}

void SetTextMetrics(TTextMetrics* Metrics) {
  Installed = Metrics;
}

}  // namespace lcl

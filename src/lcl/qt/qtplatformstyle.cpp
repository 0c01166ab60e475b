/*
 * Keeps one Qt style, one palette and one system-colour table per metrics profile (Windows and GTK
 * 2), and chooses among them by the current profile. Styles are made on first request, parented to
 * the application and then reused; palettes are built once from the colour tables through
 * PlatformSystemColor. InstallPlatformLook hooks ApplyLook onto profile changes. ApplyLook moves
 * every widget wearing either look style over to the current one, then re-syncs each handle's
 * widget. ColorToQColor routes system colours through the same table, so canvas painters and
 * styled widgets agree.
 */
#include "qtplatformstyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QWidget>
#include <array>

#include "qthandle.h"
#include "qtlookstyles.h"
#include "qtwidgetset.h"

namespace lcl::qt {

namespace {

constexpr size_t ProfileCount = 2;

size_t IndexOf(TMetricsProfile Profile) {
  // Every profile other than Gtk2 uses slot 0, the Windows look.
  return Profile == TMetricsProfile::Gtk2 ? 1 : 0;
}

// The system colours by COLOR_* index: Windows 10's, and what the GTK 2
// widgetset reads from the default theme (face, its light and dark shades,
// the selection colour, the tooltip colour). Indices past the table (the
// platform's clForm and friends) are the face.
constexpr std::array<uint32_t, 31> WindowsColors = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0xB5B5B5, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0};
constexpr std::array<uint32_t, 31> Gtk2Colors = {
    0xC4C2BD, 0x000000, 0x4B6983, 0xDCDAD5, 0xDCDAD5, 0xFFFFFF, 0x000000, 0x000000,
    0x000000, 0xFFFFFF, 0xDCDAD5, 0xDCDAD5, 0xDCDAD5, 0x4B6983, 0xFFFFFF, 0xDCDAD5,
    0x9E9A91, 0x757575, 0x000000, 0x000000, 0xFFFFFF, 0x000000, 0xDCDAD5, 0x000000,
    0xEEE1B3, 0xB5B5B5, 0x4B6983, 0x4B6983, 0xDCDAD5, 0x4B6983, 0xDCDAD5};

QPalette MakePalette(TMetricsProfile Profile) {
  // Every role reads its colour by system-colour index from the profile's table. Only
  // AlternateBase, and Mid under GTK 2, are fixed colours outside the tables.
  auto C = [Profile](uint32_t Index) { return PlatformSystemColor(Profile, Index); };
  const QColor Face = C(15), GrayText = C(17);
  QPalette Pal;
  Pal.setColor(QPalette::Window, Face);
  Pal.setColor(QPalette::Button, Face);
  Pal.setColor(QPalette::Base, C(5));
  Pal.setColor(QPalette::AlternateBase, Profile == TMetricsProfile::Gtk2
                                            ? QColor(0xED, 0xEC, 0xEB)
                                            : QColor(0xF7, 0xF7, 0xF7));
  Pal.setColor(QPalette::WindowText, C(8));
  Pal.setColor(QPalette::Text, C(8));
  Pal.setColor(QPalette::ButtonText, C(18));
  Pal.setColor(QPalette::Highlight, C(13));
  Pal.setColor(QPalette::HighlightedText, C(14));
  Pal.setColor(QPalette::Light, C(20));
  Pal.setColor(QPalette::Midlight, C(22));
  Pal.setColor(QPalette::Mid, Profile == TMetricsProfile::Gtk2 ? QColor(0xCF, 0xCD, 0xC8) : C(16));
  Pal.setColor(QPalette::Dark, C(16));
  Pal.setColor(QPalette::Shadow, C(21));
  Pal.setColor(QPalette::ToolTipBase, C(24));
  Pal.setColor(QPalette::ToolTipText, C(23));
  Pal.setColor(QPalette::PlaceholderText, GrayText);
  // In the disabled group, all three text roles use the gray-text colour and Base takes the face
  // colour.
  Pal.setColor(QPalette::Disabled, QPalette::WindowText, GrayText);
  Pal.setColor(QPalette::Disabled, QPalette::Text, GrayText);
  Pal.setColor(QPalette::Disabled, QPalette::ButtonText, GrayText);
  Pal.setColor(QPalette::Disabled, QPalette::Base, Face);
  return Pal;
}

bool IsLookStyle(const QStyle* S) {
  // Asking PlatformStyle for each profile creates that style if it does not exist yet.
  for (TMetricsProfile P : {TMetricsProfile::Windows, TMetricsProfile::Gtk2})
    if (S == PlatformStyle(P)) return true;
  return false;
}

// Every widget that wears a look takes the new one; every handle reads its
// colours again (system colours changed) and repaints.
void ApplyLook() {
  // Without a QApplication there are no widgets to restyle.
  if (!qApp) return;
  QStyle* Now = DesignStyle();
  const QWidgetList All = QApplication::allWidgets();
  for (QWidget* W : All)
    if (W->style() != Now && IsLookStyle(W->style())) W->setStyle(Now);
  for (QWidget* W : All) {
    TQtHandle* H = HandleOf(ControlOf(W));
    // Inner child widgets, such as the line edit inside a composite edit, map to a handle whose
    // own widget is a different one. They are skipped, so each handle syncs once.
    if (!H || H->Widget() != W) continue;
    H->Sync();
    W->update();
  }
}

}  // namespace

QStyle* PlatformStyle(TMetricsProfile Profile) {
  // One slot per profile, filled on first use. Parenting to qApp makes the application delete the
  // style when it goes away.
  static std::array<QStyle*, ProfileCount> Styles{};
  QStyle*& S = Styles[IndexOf(Profile)];
  if (!S) {
    S = Profile == TMetricsProfile::Gtk2 ? NewGtk2LookStyle() : NewWindowsLookStyle();
    S->setParent(qApp);
  }
  return S;
}

const QPalette& PlatformPalette(TMetricsProfile Profile) {
  // Both palettes are built together on the first call and then returned by reference for the life
  // of the program.
  static const std::array<QPalette, ProfileCount> Palettes = {MakePalette(TMetricsProfile::Windows),
                                                              MakePalette(TMetricsProfile::Gtk2)};
  return Palettes[IndexOf(Profile)];
}

QColor PlatformSystemColor(TMetricsProfile Profile, uint32_t Index) {
  const auto& Table = Profile == TMetricsProfile::Gtk2 ? Gtk2Colors : WindowsColors;
  // Indices past the 31-entry table fall back to entry 15, the face.
  return QColor(QRgb(Index < Table.size() ? Table[Index] : Table[15]));
}

void InstallPlatformLook() {
  static bool Done = false;
  if (Done) return;
  // Setting Done first makes repeated calls register the listener only once.
  Done = true;
  AddMetricsProfileListener(ApplyLook);
}

QStyle* DesignStyle() {
  return PlatformStyle(MetricsProfile());
}

const QPalette& DesignPalette() {
  return PlatformPalette(MetricsProfile());
}

QColor ColorToQColor(TColor Color, const QColor& Default) {
  if (Color == clDefault || Color == clNone) return Default;
  // A colour with the SysColorBase bit set is a system colour whose index is its low byte; for
  // SysColorBase + 16 that is index 16 of the current profile's table.
  if (Color & SysColorBase) return PlatformSystemColor(MetricsProfile(), uint32_t(Color) & 0xFF);
  // TColor is $00BBGGRR.
  return QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

}  // namespace lcl::qt

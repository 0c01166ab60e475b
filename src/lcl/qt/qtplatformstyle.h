// The look of designed controls follows the metrics profile: under Windows
// the themed common controls of Windows 10/11, under GTK 2 its default
// theme. One Qt style per profile draws the native-widget controls; the
// system colours, the design palette and the canvas painters' faces follow
// the same profile. The designer's own windows never use these styles.
#pragma once

#include <QColor>

#include "lcl/graphics.h"
#include "lcl/metricsprofile.h"

class QPalette;
class QStyle;

namespace lcl::qt {

// The style drawing designed controls under Profile; made once, kept.
QStyle* PlatformStyle(TMetricsProfile Profile);
const QPalette& PlatformPalette(TMetricsProfile Profile);
// The colour of system colour Index (COLOR_* numbering) under Profile.
QColor PlatformSystemColor(TMetricsProfile Profile, uint32_t Index);

// Once, at start-up: a profile switch restyles, re-colours and repaints
// every live control (designs and previews alike).
void InstallPlatformLook();

}  // namespace lcl::qt

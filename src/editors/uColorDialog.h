// The colour dialog for TColor properties.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

class QWidget;

// The colour a TColor shows: system colours as the designed forms paint
// them; clDefault and clNone as Fallback.
QColor TColorToQColor(int64_t Color, const QColor& Fallback);
// A plain RGB TColor ($00BBGGRR).
int64_t QColorToTColor(const QColor& Color);

// Starts at Color; on OK writes the chosen colour back as plain RGB and
// answers true. Confirming the start colour unchanged keeps Color as it was
// (a system colour stays a system colour).
bool EditColorDialog(QWidget* Parent, const QString& Title, int64_t& Color);

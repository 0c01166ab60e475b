// The non-visual components of a design (those with no parent component: a
// timer, a main menu, an action list) and how the surface shows them: a 24 x
// 24 marker whose top-left corner is kept in the component's DesignInfo, so
// it is saved with the design. Also the surface's hit tests and the naming
// rule for new components. No window needed: coordinates are the surface
// root control's client coordinates.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "lcl/canvas.h"
#include "lcl/controls.h"

inline constexpr int32_t MarkerSize = 24;

// Root's children that are not controls, in the order Root writes them.
std::vector<lcl::TComponent*> NonVisualComponents(lcl::TComponent* Root);
// The non-visual component whose marker holds P (left/top inclusive); of
// overlapping markers the one listed last wins. Null when none.
lcl::TComponent* FindNonVisualAt(lcl::TComponent* Root, lcl::TPoint P);

// DesignInfo unpacked: x in the low 16 bits, y in the high ones, both signed.
lcl::TPoint MarkerPosition(const lcl::TComponent* C);
// Values past the 16-bit range are clamped, never refused: a drag or paste
// near the edge must not fail.
void SetMarkerPosition(lcl::TComponent* C, lcl::TPoint P);
lcl::TRect MarkerRect(const lcl::TComponent* C);

// Where a control lies in Form's client coordinates, through the screen
// positions of its parent's and Form's client origins.
lcl::TRect ControlBoundsInForm(const lcl::TControl* C, const lcl::TWinControl* Form);

// The component under P: a marker first when ShowNonVisual, then the owned
// controls of Root from last made to first (creation order, not stacking)
// that are visible and have a parent; Form when nothing else is there.
lcl::TComponent* ComponentAtPos(lcl::TComponent* Root, lcl::TWinControl* Form, lcl::TPoint P,
                                bool ShowNonVisual);

// Adds to Selection what R overlaps (touching edges do not count) and is not
// there yet; Root and Form never stay in it. Answers whether Selection holds
// anything afterwards.
bool SelectComponentsInRect(lcl::TComponent* Root, lcl::TWinControl* Form, lcl::TRect R,
                            std::vector<lcl::TPersistent*>& Selection);

// The class name without its first character followed by the first number
// from 1 that Root does not use as a name, nor Reserved when given (names
// still to come, lower case).
std::string CreateUniqueComponentName(const lcl::TComponent* Root, std::string_view ClassName,
                                      const std::unordered_set<std::string>* Reserved = nullptr);

// Draws the markers, last listed first so the first ends on top: a white
// square framed in black one pixel outside the icon, the 24-pixel icon, and
// the name centred two pixels below (not while Resizing, when the labels
// would trail the drag). Icon24("") is the fallback icon; a component with
// neither is not drawn.
void DrawNonVisualMarkers(
    lcl::TCanvas& Canvas, lcl::TComponent* Root,
    const std::function<const lcl::TGraphic*(std::string_view ClassName)>& Icon24, bool Resizing);

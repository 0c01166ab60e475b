// The platform's layout rules over the control model: Align (top, bottom,
// left, right, client, custom, in that order), Anchors with the distances the
// user gave, anchor sides to siblings and the parent, BorderSpacing,
// Constraints, AutoSize of controls that size to their content and ChildSizing
// cell layouts. Client areas and content sizes follow what the platform gives
// at 96 dpi on Windows or on Linux (gtk2), as the metrics profile says, so
// designs look as the programs will.
//
// As on the platform, layout waits until a window is shown: a control tree is
// laid out once its top-level control is activated (the widgetset does so
// when it shows a window; offline tools call Activate themselves), and from
// then on whenever a child or a container changes, except while it is being
// read. Until then bounds stay exactly as set or read, so a design read and
// written back without being shown keeps its bytes. Every loop is bounded:
// anchor cycles and contradicting constraints settle instead of hanging.
#pragma once

#include <cstdint>
#include <string_view>

#include "controls.h"
#include "textmetrics.h"

namespace lcl {

class TLayoutEngine {
 public:
  TLayoutEngine() = delete;

  // { per class (layoutclasses.cpp) }
  // The client area of W in its own coordinates (a group box's frame and
  // caption, a page control's tabs, a scroll box's border stay outside).
  static TRect ClientRect(const TWinControl* W);
  // The height of the menu bar a form shows above its client area; 0 without
  // a main menu that has items.
  static int32_t MenuBarHeight(const TWinControl* W);
  static int32_t MainMenuBarHeight();
  // The breadth of a scroll bar a scroll box shows when its content overflows.
  static int32_t ScrollBarWidth();
  // What one value may cost to show. Widths and heights are drawn at most
  // this large (a 4K screen; a picture this size stays within Qt's default
  // image allocation limit) while the stored values stay as read; texts are
  // drawn and measured up to this many bytes.
  static constexpr int32_t MaxShownExtent = 4096;
  static constexpr size_t MaxShownText = 64 * 1024;
  static int32_t ShownExtent(int64_t V) {
    return int32_t(V < 0 ? 0 : V > MaxShownExtent ? MaxShownExtent : V);
  }
  // The part of S that is shown: cut at a character boundary.
  static std::string_view ShownText(std::string_view S);
  // Where aligned children go, in child coordinates: the client area less
  // what the class keeps for itself inside it (a panel's bevels and border).
  static TRect AdjustedClientRect(const TWinControl* W);
  // The size C takes when it sizes to its content; false when C does not.
  // The dimension the content does not decide keeps its current value.
  static bool PreferredSize(TControl* C, int32_t& Width, int32_t& Height);
  // The size a widget measures for itself whether or not it auto-sizes, as
  // a cell layout asks for it; false for containers and plain controls.
  static bool WidgetSize(TControl* C, int32_t& Width, int32_t& Height);
  // The font C draws its text with (its own, or the one it inherits).
  static const TFont* EffectiveFont(const TControl* C);

  // { the engine (layout.cpp) }
  // Starts (or stops) layout for the tree under the top-level control Root
  // and lays all of it out.
  static void Activate(TWinControl* Root, bool Value = true);
  // The design under W was edited: from now on its controls are written
  // with the bounds layout gave them (until then, as read).
  static void StoreLaidOutBounds(TWinControl* W, int Depth = 0);
  // The controls under W (not W itself) were just saved: the bounds
  // written become the stored ones, so another profile changes nothing
  // written until the next edit.
  static void BoundsSaved(TWinControl* W, int Depth = 0);
  // Lays every activated tree out again (the metrics profile changed).
  static void RelayoutAll();
  // Whether C's tree is laid out: its top-level control was activated.
  static bool IsActive(const TControl* C);
  // Whether C and every container above it are visible (at design time
  // hidden controls count as shown).
  static bool IsShowing(const TControl* C);
  // Lays out P's children (and, through their resizing, theirs).
  static void AlignControls(TWinControl* P);
  // While a batch lives, containers whose children change are laid out
  // once, when the outermost batch ends, not once per change: a group of
  // controls moved together costs one pass per container instead of one per
  // control. A container destroyed meanwhile is simply not laid out.
  class TBatch {
   public:
    TBatch();
    ~TBatch();
    TBatch(const TBatch&) = delete;
    TBatch& operator=(const TBatch&) = delete;
  };
  static void ForgetPending(TWinControl* P);
  // C's content changed (caption, font...): it takes its new size.
  static void AdjustSize(TControl* C);
  // C was shown or hidden.
  static void VisibleChanged(TControl* C);
  // C was read; containers lay out what they hold.
  static void Loaded(TControl* C);
  // The parent client size that anchored children measure their distances
  // against (while P is read: the client size the stream gave).
  static TSize ParentSizeForBase(const TWinControl* P);

  // { state the layout units keep on the controls }
  static uint8_t& Mark(TControl* C) { return C->FLayoutMark; }
  static int32_t BaseParentWidth(const TControl* C) { return C->FBaseParentWidth; }
  static int64_t BaseLeft(const TControl* C) { return C->FBaseLeft; }
  static int64_t BaseTop(const TControl* C) { return C->FBaseTop; }
  static int64_t BaseWidth(const TControl* C) { return C->FBaseWidth; }
  static int64_t BaseHeight(const TControl* C) { return C->FBaseHeight; }
  static int32_t BaseParentHeight(const TControl* C) { return C->FBaseParentHeight; }

 private:
  static void DoAlign(TWinControl* P);
  static void LayoutTree(TWinControl* W, int Depth);
  static void ApplyOwnAutoSize(TWinControl* P);
  // Tells every control of a tree just activated that it is laid out.
  static void NotifyShown(TWinControl* W, int Depth);
};

}  // namespace lcl

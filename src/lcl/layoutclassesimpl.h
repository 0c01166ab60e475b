#pragma once

// Shared by the layout engine's files (its class rules, content measuring,
// anchor-chain sizing and placing); not part of the engine's interface.

#include <cstdint>
#include <string>
#include <string_view>

#include "controls.h"
#include "imglist.h"
#include "typinfo.h"

namespace lcl::layoutimpl {

enum class TClientKind : uint8_t { Plain, Root, GroupBox, TabControl, ScrollBox, Panel, ToolBar };
enum class TContentKind : uint8_t {
  None,
  Label,
  CheckBox,
  Button,
  SpeedButton,
  Edit,
  ComboBox,
  DatePicker,
  StatusBar,
  TrackBar,
  ScrollBar,
  Image,
  Container
};

struct TClassLayout {
  TClientKind Client = TClientKind::Plain;
  TContentKind Content = TContentKind::None;
  const TPropInfo* BevelOuter = nullptr;
  const TPropInfo* BevelInner = nullptr;
  const TPropInfo* BevelWidth = nullptr;
  const TPropInfo* BorderWidth = nullptr;
  const TPropInfo* BorderStyle = nullptr;
  const TPropInfo* TabPosition = nullptr;
  const TPropInfo* ShowTabs = nullptr;
  const TPropInfo* EdgeBorders = nullptr;
  const TPropInfo* WordWrap = nullptr;
  const TPropInfo* ShowAccelChar = nullptr;
  const TPropInfo* Style = nullptr;
  const TPropInfo* Picture = nullptr;
  const TPropInfo* Kind = nullptr;
  const TPropInfo* AutoScroll = nullptr;
  const TPropInfo* Glyph = nullptr;
  const TPropInfo* NumGlyphs = nullptr;
  const TPropInfo* Spacing = nullptr;
  const TPropInfo* GlyphLayout = nullptr;
  const TPropInfo* Orientation = nullptr;
  const TPropInfo* Items = nullptr;
  const TPropInfo* ShowCaption = nullptr;
  const TPropInfo* Columns = nullptr;
  const TPropInfo* Margin = nullptr;
  const TPropInfo* HideDateTimeParts = nullptr;
  const TPropInfo* TimeDisplay = nullptr;
  const TPropInfo* ButtonColorSize = nullptr;
  const TPropInfo* Images = nullptr;
  const TPropInfo* ImageIndex = nullptr;
  const TPropInfo* ImageWidth = nullptr;
};

// What the platform's widgets add around their text, in pixels at 96 dpi.
struct TWidgetMetrics {
  int32_t GroupBoxFrame;   // each side but the caption's
  int32_t TabExtra;        // a tab is its text's height plus this
  int32_t NotebookFrame;   // around a page
  int32_t SingleBorder;    // bsSingle's sunken frame
  int32_t EdgeBorder;      // a tool bar's edge
  int32_t CheckIndicator;  // box or circle and the gap to the text
  int32_t CheckMinHeight;  // a check box is at least this high
  int32_t CheckPaddingY;   // and its text's height plus this
  int32_t ButtonPaddingX, ButtonPaddingY;
  int32_t SpeedButtonPaddingX, SpeedButtonPaddingY;  // the frame the LCL paints
  int32_t EditPaddingY;
  int32_t SpinEditWidth;  // what a spin edit asks a cell for; 0: nothing
  int32_t EditWidth;      // and a plain edit
  // A combo box without an entry measures its rows: an empty list leaves
  // room for a blank row of the theme's, higher than a row of text.
  int32_t ComboEntryPaddingY, ComboEmptyPaddingY, ComboRowsPaddingY;
  int32_t ComboMinHeight;  // with an entry, however small its font; 0: none
  int32_t PickerPaddingY, StatusPaddingY;
  int32_t TrackBarBreadth;   // across the slider whatever was stored; 0: as stored
  int32_t ScrollBarBreadth;  // across a scroll bar control, the same way
  int32_t MenuBar;           // a main menu's bar
  int32_t EmptyMenuBar;      // the bar of a main menu whose items are all hidden
  int32_t ScrollBar;         // a scroll box's bar
  int32_t StockGlyph;        // a bit button's glyph for its Kind
  int32_t GroupBoxCaptionX;  // a group box is its caption's width plus this
};

// The rules a control's class follows, found once per class.
const TClassLayout& LayoutOf(const TControl* C);
int64_t Ord(const TControl* C, const TPropInfo* P, int64_t Fallback);
// Frames, bevels and borders are a few pixels; stored nonsense is capped.
int32_t Small(int64_t V);
// The present metrics profile's figures.
const TWidgetMetrics& Metrics();
int32_t LineHeight(const TControl* C);
std::string Drawn(const std::string& Caption, bool Accel);
std::string ShownCaption(const TControl* C);
TSize MeasureText(const TControl* C, std::string_view Text, bool Wrap, int32_t WrapWidth);
int32_t InnerBorder(const TControl* C);
const TCustomImageList* ListImage(const TControl* C, const TClassLayout& L);
void ButtonGlyph(const TControl* C, const TClassLayout& L, TSize& Text);
bool ComboHasEntry(const TControl* C, const TClassLayout& L);
bool ComboHasRows(const TControl* C, const TClassLayout& L);
// Drops what was found out about which panels have a window yet.
void ForgetWindows();

// An aligned control's place in its side's stack, counted from that side's
// edge inwards: measuring and placing stack in the same order.
inline int64_t AlignOrder(const TControl* C, TAlign A) {
  switch (A) {
    case TAlign::alTop: return C->Top();
    case TAlign::alBottom: return -(int64_t(C->Top()) + C->Height());
    case TAlign::alLeft: return C->Left();
    case TAlign::alRight: return -(int64_t(C->Left()) + C->Width());
    default: return 0;
  }
}

}  // namespace lcl::layoutimpl

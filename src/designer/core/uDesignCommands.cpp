/*
 * Builds the designer's command table, one TDesignCommand row per TDesignCommandId. Each row pairs
 * what a view shows with a CanRun check and a Run action. Both are plain function pointers, filled
 * by captureless lambdas, the small helpers here, or template instances for each align and arrange
 * action. DesignCommand indexes Rows by id, and FindDesignCommand searches them by action name, so
 * the views reach the same rows either way. Every Run drops the bool that the target's method
 * returns, because the row's Run signature is void.
 */
#include "uDesignCommands.h"

#include <algorithm>

#include "lcl/controls.h"

namespace {

using D = TDesignCommandTarget;
using TId = TDesignCommandId;

// Short names keep the rows readable; in the table only Copy, Cut, Paste, Delete and SelectAll
// carry Text, and DeleteDesign shares Delete's caption and shortcut but stays Plain.
constexpr TTextRouting Plain = TTextRouting::None;
constexpr TTextRouting Text = TTextRouting::Text;

// CanRun for Select All and Tab Order, which are enabled whatever the selection; EditTabOrder's
// false result, when the designer has no window to offer, is lost through Run's void signature.
bool Always(const D&) {
  return true;
}

// Counts every selected persistent, controls or not: a selection of {Button1} gives false,
// {Button1, Timer1} gives true, and the align action itself then decides what to do with the
// items.
bool SeveralSelected(const D& Designer) {
  return Designer.Selection().size() > 1;
}

// One instance per TAlignAction value, so each fits TDesignCommand::Run as a plain function
// pointer without a capture; the alignment rows give these instances as their Run.
template <TAlignAction A>
void Align(D& Designer) {
  Designer.AlignSelection(A);
}

// The selection's fitness for an arrange action is judged by CanArrangeSelection from the align
// unit, not by counting here, so each action can set its own needs.
template <TArrangeAction A>
bool CanArrange(const D& Designer) {
  return CanArrangeSelection(A, Designer.Selection());
}

// Run side of the arrange rows, instanced like Align; ArrangeSelection's result is discarded.
template <TArrangeAction A>
void Arrange(D& Designer) {
  Designer.ArrangeSelection(A);
}

// clang-format off
const std::vector<TDesignCommand> Rows = {
    {TId::Undo, "actEditUndo", QT_TRANSLATE_NOOP("TfrmMain", "&Undo"),
     QT_TRANSLATE_NOOP("TfrmMain", "Undo the last change of the design"), "act_undo",
     "Ctrl+Z", nullptr, false, Plain,
     [](const D& X) { return X.CanUndo(); }, [](D& X) { X.Undo(); }},
    {TId::Redo, "actEditRedo", QT_TRANSLATE_NOOP("TfrmMain", "&Redo"),
     QT_TRANSLATE_NOOP("TfrmMain", "Redo the change undone last"), "act_redo",
     // Ctrl+Y as well, as Windows programs have it.
     "Shift+Ctrl+Z", "Ctrl+Y", false, Plain,
     [](const D& X) { return X.CanRedo(); }, [](D& X) { X.Redo(); }},
    {TId::Copy, "actDesiCopy", QT_TRANSLATE_NOOP("TfrmMain", "&Copy"),
     QT_TRANSLATE_NOOP("TfrmMain", "Copy the currently selected component"), "act_copy",
     "Ctrl+C", nullptr, false, Text,
     [](const D& X) { return X.CanCopy(); }, [](D& X) { X.CopySelection(); }},
    {TId::Cut, "actDesiCut", QT_TRANSLATE_NOOP("TfrmMain", "&Cut"),
     QT_TRANSLATE_NOOP("TfrmMain", "Cut the currently selected component"), "act_cut",
     "Ctrl+X", nullptr, false, Text,
     [](const D& X) { return X.CanDelete(); }, [](D& X) { X.CutSelection(); }},
    {TId::Paste, "actDesiPaste", QT_TRANSLATE_NOOP("TfrmMain", "&Paste"),
     QT_TRANSLATE_NOOP("TfrmMain",
                       "Copy components from clipboard to the currently selected container"),
     "act_paste", "Ctrl+V", nullptr, false, Text,
     [](const D& X) { return X.CanPaste(); }, [](D& X) { X.PasteHere(); }},
    {TId::Delete, "actDesiDelSel", QT_TRANSLATE_NOOP("TfrmMain", "&Delete"),
     QT_TRANSLATE_NOOP("TfrmMain", "Delete the currently selected component"), "act_delete",
     "Del", nullptr, false, Text,
     [](const D& X) { return X.CanDelete(); }, [](D& X) { X.DeleteSelection(); }},
    {TId::DeleteDesign, "actDelete2", QT_TRANSLATE_NOOP("TfrmMain", "&Delete"),
     QT_TRANSLATE_NOOP("TfrmMain", "Delete the currently selected component"), "act_delete",
     "Del", nullptr, true, Plain,
     [](const D& X) { return X.CanDelete(); }, [](D& X) { X.DeleteSelection(); }},
    {TId::SelectAll, "actSelectAll", QT_TRANSLATE_NOOP("TfrmMain", "Select &All"),
     QT_TRANSLATE_NOOP("TfrmMain", "Select every component of the design"), nullptr,
     "Ctrl+A", nullptr, false, Text,
     Always, [](D& X) { X.SelectAll(); }},
    {TId::AlignLeft, "actAlignLeft", QT_TRANSLATE_NOOP("TfrmMain", "Align Left Edges"), "",
     "act_align_left", nullptr, nullptr, false, Plain,
     SeveralSelected, Align<TAlignAction::Left>},
    {TId::AlignTop, "actAlignTop", QT_TRANSLATE_NOOP("TfrmMain", "Align Top Edges"), "",
     "act_align_top", nullptr, nullptr, false, Plain,
     SeveralSelected, Align<TAlignAction::Top>},
    {TId::AlignRight, "actAlignRight", QT_TRANSLATE_NOOP("TfrmMain", "Align Right Edges"), "",
     "act_align_right", nullptr, nullptr, false, Plain,
     SeveralSelected, Align<TAlignAction::Right>},
    {TId::AlignBottom, "actAlignBottom", QT_TRANSLATE_NOOP("TfrmMain", "Align Bottom Edges"), "",
     "act_align_bottom", nullptr, nullptr, false, Plain,
     SeveralSelected, Align<TAlignAction::Bottom>},
    {TId::MatchHeight, "actAlignVContent",
     QT_TRANSLATE_NOOP("TfrmMain", "Match Height of First Selected"),
     QT_TRANSLATE_NOOP("TfrmMain", "Give the selected controls the height of the first selected one"),
     "act_grow_height", nullptr, nullptr, false, Plain,
     SeveralSelected, Align<TAlignAction::VContent>},
    {TId::MatchWidth, "actAlignHContent",
     QT_TRANSLATE_NOOP("TfrmMain", "Match Width of First Selected"),
     QT_TRANSLATE_NOOP("TfrmMain", "Give the selected controls the width of the first selected one"),
     "act_grow_width", nullptr, nullptr, false, Plain,
     SeveralSelected, Align<TAlignAction::HContent>},
    {TId::SameSize, "actAlignAutoContent", QT_TRANSLATE_NOOP("TfrmMain", "Make same size"),
     QT_TRANSLATE_NOOP("TfrmMain", "Make same size to first selected Control"), "act_same_size",
     nullptr, nullptr, false, Plain,
     SeveralSelected, Align<TAlignAction::AutoContent>},
    {TId::CenterHorizontally, "actAlignCenterH",
     QT_TRANSLATE_NOOP("TfrmMain", "Center Horizontally in Parent"),
     QT_TRANSLATE_NOOP("TfrmMain", "Center the selected controls horizontally in their parent"),
     "act_center_h", nullptr, nullptr, false, Plain,
     CanArrange<TArrangeAction::CenterHorizontally>, Arrange<TArrangeAction::CenterHorizontally>},
    {TId::CenterVertically, "actAlignCenterV",
     QT_TRANSLATE_NOOP("TfrmMain", "Center Vertically in Parent"),
     QT_TRANSLATE_NOOP("TfrmMain", "Center the selected controls vertically in their parent"),
     "act_center_v", nullptr, nullptr, false, Plain,
     CanArrange<TArrangeAction::CenterVertically>, Arrange<TArrangeAction::CenterVertically>},
    {TId::SpaceHorizontally, "actAlignSpaceH",
     QT_TRANSLATE_NOOP("TfrmMain", "Space Equally Horizontally"),
     QT_TRANSLATE_NOOP("TfrmMain", "Give three or more selected controls equal gaps from left to right"),
     "act_space_h", nullptr, nullptr, false, Plain,
     CanArrange<TArrangeAction::SpaceHorizontally>, Arrange<TArrangeAction::SpaceHorizontally>},
    {TId::SpaceVertically, "actAlignSpaceV",
     QT_TRANSLATE_NOOP("TfrmMain", "Space Equally Vertically"),
     QT_TRANSLATE_NOOP("TfrmMain", "Give three or more selected controls equal gaps from top to bottom"),
     "act_space_v", nullptr, nullptr, false, Plain,
     CanArrange<TArrangeAction::SpaceVertically>, Arrange<TArrangeAction::SpaceVertically>},
    {TId::SameWidth, "actAlignSameWidth", QT_TRANSLATE_NOOP("TfrmMain", "Same Width"),
     QT_TRANSLATE_NOOP("TfrmMain", "Make the selected controls as wide as the widest of them"),
     "act_same_width", nullptr, nullptr, false, Plain,
     CanArrange<TArrangeAction::SameWidth>, Arrange<TArrangeAction::SameWidth>},
    {TId::SameHeight, "actAlignSameHeight", QT_TRANSLATE_NOOP("TfrmMain", "Same Height"),
     QT_TRANSLATE_NOOP("TfrmMain", "Make the selected controls as tall as the tallest of them"),
     "act_same_height", nullptr, nullptr, false, Plain,
     CanArrange<TArrangeAction::SameHeight>, Arrange<TArrangeAction::SameHeight>},
    {TId::MirrorHorizontally, "actMirrorH", QT_TRANSLATE_NOOP("TfrmMain", "Mirror Horizontally"),
     QT_TRANSLATE_NOOP("TfrmMain", "Swap the selected controls' places from left to right"),
     nullptr, nullptr, nullptr, false, Plain,
     CanArrange<TArrangeAction::MirrorHorizontally>, Arrange<TArrangeAction::MirrorHorizontally>},
    {TId::MirrorVertically, "actMirrorV", QT_TRANSLATE_NOOP("TfrmMain", "Mirror Vertically"),
     QT_TRANSLATE_NOOP("TfrmMain", "Swap the selected controls' places from top to bottom"),
     nullptr, nullptr, nullptr, false, Plain,
     CanArrange<TArrangeAction::MirrorVertically>, Arrange<TArrangeAction::MirrorVertically>},
    {TId::BringToFront, "actControlToFront", QT_TRANSLATE_NOOP("TfrmMain", "Bring to Front"),
     QT_TRANSLATE_NOOP("TfrmMain", "Put the selected controls in front of their siblings"),
     nullptr, nullptr, nullptr, false, Plain,
     SelectionHasPlacedControl, [](D& X) { X.BringToFront(); }},
    {TId::SendToBack, "actControlToBack", QT_TRANSLATE_NOOP("TfrmMain", "Send to Back"),
     QT_TRANSLATE_NOOP("TfrmMain", "Put the selected controls behind their siblings"),
     nullptr, nullptr, nullptr, false, Plain,
     SelectionHasPlacedControl, [](D& X) { X.SendToBack(); }},
    {TId::TabOrder, "actTabOrder", QT_TRANSLATE_NOOP("TfrmMain", "&Tab Order..."),
     QT_TRANSLATE_NOOP("TfrmMain", "Edit the tab order of the selected control's container"),
     nullptr, nullptr, nullptr, false, Plain,
     Always, [](D& X) { X.EditTabOrder(); }},
    // The context menu's entry; the main window's inert actQuickEdit is another.
    {TId::QuickEdit, "miQuickEdit", QT_TRANSLATE_NOOP("TfrmMain", "Quick Edit"),
     QT_TRANSLATE_NOOP("TfrmMain", "Edit the first selected component's most used properties"),
     nullptr, nullptr, nullptr, false, Plain,
     [](const D& X) { return X.CanQuickEdit() && !X.Selection().empty(); },
     [](D& X) { X.QuickEditSelection(); }},
    {TId::GoToHandler, "miGoToHandler", QT_TRANSLATE_NOOP("TfrmMain", "Go to Handler"),
     QT_TRANSLATE_NOOP("TfrmMain", "Open the code of the selected component's default event handler"),
     nullptr, nullptr, nullptr, false, Plain,
     [](const D& X) { return X.CanGoToHandler(); }, [](D& X) { X.GoToHandler(); }},
};
// clang-format on

}  // namespace

// The table is a namespace-scope static, so the returned reference and pointers into it stay valid
// while the program runs.
const std::vector<TDesignCommand>& DesignCommands() {
  return Rows;
}

// No lookup and no bounds check: the row at the id's position is returned, so a new enum value
// needs its row at the same place. For example, SelectAll is value 7, and Rows[7] is the SelectAll
// row; a row inserted out of order would hand back a neighbour's command.
const TDesignCommand& DesignCommand(TDesignCommandId Id) {
  // Rows are listed in the order of their ids.
  return Rows[static_cast<size_t>(Id)];
}

// Linear, case-sensitive scan over object names, where the first match wins. "actQuickEdit" finds
// nothing and returns null, since the table holds only the context menu's "miQuickEdit".
const TDesignCommand* FindDesignCommand(std::string_view Name) {
  for (const TDesignCommand& R : Rows)
    if (Name == R.Name) return &R;
  return nullptr;
}

// CanRun for Bring to Front and Send to Back. It needs one selected control that is not the design
// root and has a parent. Non-visual components fail the cast and never count, so {Form1} or
// {Timer1} gives false, while {Form1, Button1} gives true when Button1 sits in a parent.
bool SelectionHasPlacedControl(const TDesignCommandTarget& Designer) {
  // The design form has no parent; a frame document's frame is the root.
  return std::any_of(Designer.Selection().begin(), Designer.Selection().end(),
                     [&](lcl::TPersistent* P) {
                       auto* C = dynamic_cast<lcl::TControl*>(P);
                       return C && C != Designer.DesignRoot() && C->Parent();
                     });
}

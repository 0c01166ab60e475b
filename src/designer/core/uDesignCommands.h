// The designer's commands as one table: a row per command with what the
// views need to show it (the action's name, caption, hint, image and
// shortcut) and what the command does (CanRun, Run) to the designer of the
// active design. Menus, tool bars and the context menu are built from it,
// and one place enables them all. A new command is a row here and the core
// function it runs.
#pragma once

#include <string_view>
#include <vector>

#include "uDesignAlign.h"

namespace lcl {
class TComponent;
class TPersistent;
}  // namespace lcl

// Marks texts for the translator without Qt; the views translate them in
// the main window's context, where their translations have always been.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(Scope, Text) Text
#endif

enum class TDesignCommandId {
  Undo,
  Redo,
  Copy,
  Cut,
  Paste,
  Delete,        // the Edit menu's: a focused text field first
  DeleteDesign,  // the tool bar's: always the design's selection
  SelectAll,
  AlignLeft,
  AlignTop,
  AlignRight,
  AlignBottom,
  MatchHeight,
  MatchWidth,
  SameSize,
  CenterHorizontally,
  CenterVertically,
  SpaceHorizontally,
  SpaceVertically,
  SameWidth,
  SameHeight,
  MirrorHorizontally,
  MirrorVertically,
  BringToFront,
  SendToBack,
  TabOrder,
  QuickEdit,
  GoToHandler,
};

// What the commands act on: the designer of one design.
class TDesignCommandTarget {
 public:
  virtual ~TDesignCommandTarget() = default;
  virtual const std::vector<lcl::TPersistent*>& Selection() const = 0;
  virtual lcl::TComponent* DesignRoot() const = 0;
  virtual bool CanUndo() const = 0;
  virtual bool CanRedo() const = 0;
  virtual bool Undo() = 0;
  virtual bool Redo() = 0;
  virtual bool CanCopy() const = 0;
  virtual bool CanPaste() const = 0;
  virtual bool CanDelete() const = 0;
  virtual bool CopySelection() = 0;
  virtual bool CutSelection() = 0;
  // Where the context menu was opened, when it was; else beside the copy.
  virtual bool PasteHere() = 0;
  virtual bool DeleteSelection() = 0;
  virtual void SelectAll() = 0;
  virtual bool AlignSelection(TAlignAction Action) = 0;
  virtual bool ArrangeSelection(TArrangeAction Action) = 0;
  virtual bool BringToFront() = 0;
  virtual bool SendToBack() = 0;
  // The windows a command opens: false when the designer has none to offer.
  virtual bool EditTabOrder() = 0;
  virtual bool QuickEditSelection() = 0;
  virtual bool CanQuickEdit() const = 0;
  // The code of the first selected component's default event handler.
  virtual bool CanGoToHandler() const = 0;
  virtual bool GoToHandler() = 0;
};

// How a command meets a focused text field (the inspector's editor, a
// filter): the clipboard commands act on the field's text first.
enum class TTextRouting { None, Text };

struct TDesignCommand {
  TDesignCommandId Id;
  const char* Name;     // the action's object name
  const char* Caption;  // untranslated, with its & mnemonic
  const char* Hint;     // untranslated; empty: the caption
  const char* Image;    // icon name, or null
  // In lcl::TextToShortCut's form; ShortCut2 a second key for the same
  // command. A shortcut that is ShownOnly is written in the menu but left
  // to another command's action (one key cannot run two).
  const char* ShortCut;
  const char* ShortCut2;
  bool ShownOnly;
  TTextRouting Routing;
  bool (*CanRun)(const TDesignCommandTarget& Designer);
  void (*Run)(TDesignCommandTarget& Designer);
};

// Every row, in the order the commands are listed.
const std::vector<TDesignCommand>& DesignCommands();
const TDesignCommand& DesignCommand(TDesignCommandId Id);
// The row whose action has this object name, or none.
const TDesignCommand* FindDesignCommand(std::string_view Name);
// Whether any selected control may be moved in z-order (not the surface).
bool SelectionHasPlacedControl(const TDesignCommandTarget& Designer);

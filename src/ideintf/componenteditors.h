// Component editors: what a component offers beyond its properties (the
// verbs at the top of the designer's context menu, the double-click action).
// Editors register per class; a component gets the editor of its nearest
// registered ancestor, or the default one, which has no verbs.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lcl/classes.h"
#include "lcl/forms.h"

// The designer as component editors see it. TIDesigner already answers the
// root (LookupRoot), Modified, SelectOnlyThisComponent and UniqueName.
class TComponentEditorDesigner : public lcl::TIDesigner {
 public:
  // Components of the design are about to be destroyed or re-read by an
  // editor: the designer drops them from its selection and grab handles.
  virtual void ClearSelection() = 0;

  // { one undo step for an editor's change }
  // Between BeginEditorAction and EndEditorAction everything recorded is one
  // step (nested pairs join the outer one). Say WillChange before changing a
  // component's properties, Created once a new component is complete (named,
  // parented), WillDestroy right before freeing one. Answers nothing: a
  // designer without undo simply records nothing.
  virtual void BeginEditorAction(const std::string& Caption) {}
  virtual void EditorWillChange(lcl::TComponent* AComponent) {}
  virtual void EditorCreated(lcl::TComponent* AComponent) {}
  virtual void EditorWillDestroy(lcl::TComponent* AComponent) {}
  // Ends the step and tells the design it changed (surface, inspector).
  virtual void EndEditorAction() {}
  // Puts the design back as it was when the step began (a change that failed
  // half-way) and records nothing.
  virtual void RevertEditorAction() {}
  // Selects the given objects in the designer and the inspector (a menu
  // item, an action, a page).
  virtual void SelectPersistents(const std::vector<lcl::TPersistent*>& Items) {}
};

// One editor change as one undo step: Begin on construction, End on
// destruction, or Revert when the scope is left by an exception.
class TEditorUndoStep {
 public:
  TEditorUndoStep(TComponentEditorDesigner* ADesigner, const std::string& Caption)
      : FDesigner(ADesigner), FExceptions(std::uncaught_exceptions()) {
    if (FDesigner) FDesigner->BeginEditorAction(Caption);
  }
  ~TEditorUndoStep() {
    if (!FDesigner) return;
    if (std::uncaught_exceptions() > FExceptions)
      FDesigner->RevertEditorAction();
    else
      FDesigner->EndEditorAction();
  }
  TEditorUndoStep(const TEditorUndoStep&) = delete;
  TEditorUndoStep& operator=(const TEditorUndoStep&) = delete;

 private:
  TComponentEditorDesigner* FDesigner;
  int FExceptions;
};

// A context-menu entry as an editor may adjust it before it is shown;
// toolkit-free, the designer turns it into its own menu item.
struct TComponentEditorMenuItem {
  std::string Caption;
  std::string Hint;
  bool Enabled = true;
  bool Checked = false;
  bool Visible = true;
  // Entries below this one, for a verb that opens a submenu.
  std::vector<TComponentEditorMenuItem> Items;
};

class TComponentEditor {
 public:
  TComponentEditor(lcl::TComponent* AComponent, TComponentEditorDesigner* ADesigner)
      : FComponent(AComponent), FDesigner(ADesigner) {}
  virtual ~TComponentEditor() = default;
  TComponentEditor(const TComponentEditor&) = delete;
  TComponentEditor& operator=(const TComponentEditor&) = delete;

  virtual int GetVerbCount() { return 0; }
  virtual std::string GetVerb(int Index) { return {}; }
  virtual void ExecuteVerb(int Index) {}
  // Called with the entry made for verb Index (its caption already set).
  virtual void PrepareItem(int Index, TComponentEditorMenuItem& Item) {}
  // The double-click: the first verb when there is one.
  virtual void Edit() {
    if (GetVerbCount() > 0) ExecuteVerb(0);
  }
  // Whether a double-click runs Edit; otherwise the designer makes the
  // handler of the component's default event.
  virtual bool HasDoubleClickEdit() { return GetVerbCount() > 0; }

  lcl::TComponent* Component() const { return FComponent; }
  TComponentEditorDesigner* Designer() const { return FDesigner; }

 private:
  lcl::TComponent* FComponent;
  TComponentEditorDesigner* FDesigner;
};

using TComponentEditorFactory =
    std::function<std::unique_ptr<TComponentEditor>(lcl::TComponent*, TComponentEditorDesigner*)>;

// A later registration for the same class replaces the earlier one.
void RegisterComponentEditor(std::string_view ClassName, TComponentEditorFactory Factory);
// A new editor for AComponent (one per request, the caller owns it): that of
// its class's nearest registered ancestor, else the default editor. Null only
// for a null component.
std::unique_ptr<TComponentEditor> GetComponentEditor(lcl::TComponent* AComponent,
                                                     TComponentEditorDesigner* ADesigner);

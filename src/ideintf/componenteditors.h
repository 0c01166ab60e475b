// Component editors: what a component offers beyond its properties (the
// verbs at the top of the designer's context menu, the double-click action).
// Editors register per class; a component gets the editor of its nearest
// registered ancestor, or the default one, which has no verbs.
#pragma once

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

/*
 * Component editors for page controls, tool bars, collection-holding controls and item-list
 * controls, plus the registration that ties each editor to class names. Each editor gets its
 * component and designer from the base class. GetVerb names the verbs, PrepareItem (page control
 * only) enables them, and ExecuteVerb runs one inside RunVerb, so a thrown std::exception becomes
 * an error dialog. Page, button and item changes sit inside a TEditorUndoStep and are announced to
 * the designer with EditorWillChange, EditorCreated or EditorWillDestroy before the component is
 * touched; afterwards the result is selected. Designer calls are skipped when Designer() is null.
 */
#include "uStdComponentEditors.h"

#include <QApplication>
#include <algorithm>
#include <exception>

#include "ideintf/propedits.h"
#include "lcl/comctrls.h"
#include "lcl/stringlist.h"
#include "lcl/typinfo.h"
#include "uCollectionEditor.h"
#include "uEditorDialogs.h"
#include "uStringsEditor.h"

namespace {

// Looks Text up in the application's translators under Context and hands the result back as a
// UTF-8 std::string.
std::string Tr(const char* Context, const char* Text) {
  return QApplication::translate(Context, Text).toStdString();
}

// The window the user is in, used as parent of error and editor dialogs; QApplication returns null
// when none of the application's windows is active.
QWidget* DialogParent() {
  return QApplication::activeWindow();
}

// A verb runs from a menu or a double-click: a refusal is told, never thrown
// through the event loop (the undo step has already put the design back).
template <typename F>
void RunVerb(F&& Fn) {
  // Only std::exception is caught, and its what() text is read as UTF-8.
  try {
    Fn();
  } catch (const std::exception& E) {
    EditorDialogs().ShowError(DialogParent(), QString::fromUtf8(E.what()));
  }
}

// A new component of ClassName owned as Sibling is, named by the design's
// rule; freed again when naming fails.
lcl::TControl* NewControl(TComponentEditorDesigner* D, const char* ClassName,
                          const lcl::TComponent* Sibling) {
  // Returns null without creating anything when no class is registered under ClassName.
  const lcl::TClassInfo* Class = lcl::FindClassInfo(ClassName);
  if (!Class) return nullptr;
  lcl::TComponent* Owner = Sibling->Owner();
  // The owner is the sibling's owner, so the new control joins the same owner as the page control
  // or tool bar it is made for.
  lcl::TComponent* C = Class->CreateComponent(Owner);
  try {
    // Without a designer no unique name can be asked for. If SetName throws, the component is
    // freed before the exception goes on, so nothing half-made stays owned.
    C->SetName(D ? D->UniqueName(ClassName) : std::string());
  } catch (...) {
    C->Free();
    throw;
  }
  return dynamic_cast<lcl::TControl*>(C);
}

}  // namespace

// { TPageControlComponentEditor }

std::string TPageControlComponentEditor::GetVerb(int Index) {
  // Index follows the verb enum; an index outside it gets an empty caption.
  switch (Index) {
    case verbNewPage: return Tr("TPageControlComponentEditor", "New Page");
    case verbNextPage: return Tr("TPageControlComponentEditor", "Next Page");
    case verbPrevPage: return Tr("TPageControlComponentEditor", "Previous Page");
    case verbDeletePage: return Tr("TPageControlComponentEditor", "Delete Page");
  }
  return {};
}

// Enables each menu item from the current state: New Page needs a page control, Next and Previous
// need at least two pages, and Delete needs an active page. Other indexes leave Item as it is.
void TPageControlComponentEditor::PrepareItem(int Index, TComponentEditorMenuItem& Item) {
  lcl::TCustomTabControl* PC = PageControl();
  const int Count = PC ? PC->PageCount() : 0;
  switch (Index) {
    case verbNewPage: Item.Enabled = PC != nullptr; break;
    case verbNextPage:
    case verbPrevPage: Item.Enabled = Count > 1; break;
    case verbDeletePage: Item.Enabled = PC && PC->ActivePage(); break;
  }
}

void TPageControlComponentEditor::ExecuteVerb(int Index) {
  // RunVerb runs the lambda at once, so capturing Index by reference sees the argument.
  RunVerb([&] {
    switch (Index) {
      case verbNewPage: NewPage(); break;
      case verbNextPage: ShowPage(+1); break;
      case verbPrevPage: ShowPage(-1); break;
      case verbDeletePage: DeletePage(); break;
    }
  });
}

// The component's own cast is tried first, so a page control is never looked up through a page.
lcl::TCustomTabControl* TPageControlComponentEditor::PageControl() const {
  if (auto* PC = dynamic_cast<lcl::TCustomTabControl*>(Component())) return PC;
  if (auto* Page = dynamic_cast<lcl::TCustomPage*>(Component())) return Page->PageControl();
  return nullptr;
}

void TPageControlComponentEditor::NewPage() {
  lcl::TCustomTabControl* PC = PageControl();
  if (!PC) return;
  TComponentEditorDesigner* D = Designer();
  // The step is declared before any change, so the creation and everything after it fall inside
  // it; it ends when the method returns or throws.
  TEditorUndoStep Step(D, "New Page");
  lcl::TControl* Page = NewControl(D, "TTabSheet", PC);
  if (!Page) return;
  try {
    // Parenting can throw. The page is then freed before the exception leaves, so the undo step
    // ends with no stray page.
    Page->SetParent(PC);
  } catch (...) {
    Page->Free();
    throw;
  }
  if (D) D->EditorCreated(Page);
  // Made active after it exists, so a redo finds the page it names.
  if (D) D->EditorWillChange(PC);
  PC->SetActivePage(static_cast<lcl::TCustomPage*>(Page));
  // The selection ends on the new page rather than on the page control.
  if (D) D->SelectOnlyThisComponent(Page);
}

void TPageControlComponentEditor::ShowPage(int Delta) {
  lcl::TCustomTabControl* PC = PageControl();
  if (!PC || PC->PageCount() < 2) return;
  const int N = PC->PageCount();
  // TabIndex can be -1 when no page is active; clamping it to 0 makes Next land on page 1 and
  // Previous on the last page.
  const int From = std::max(PC->TabIndex(), 0);
  // In C++, % keeps the sign of a negative left side, so N is added and the remainder taken again.
  // From 0, Delta -1, N 3 gives (-1 % 3 + 3) % 3 = 2, the last page; From 2, Delta +1 gives 0.
  lcl::TCustomPage* Page = PC->Pages(((From + Delta) % N + N) % N);
  TComponentEditorDesigner* D = Designer();
  TEditorUndoStep Step(D, Delta > 0 ? "Next Page" : "Previous Page");
  if (D) D->EditorWillChange(PC);
  PC->SetActivePage(Page);
  if (D) D->SelectOnlyThisComponent(Page);
}

void TPageControlComponentEditor::DeletePage() {
  lcl::TCustomTabControl* PC = PageControl();
  lcl::TCustomPage* Page = PC ? PC->ActivePage() : nullptr;
  if (!Page) return;
  TComponentEditorDesigner* D = Designer();
  TEditorUndoStep Step(D, "Delete Page");
  // The neighbour takes over first, so an undo re-creates the page before
  // the page control names it again.
  const int I = PC->IndexOfPage(Page);
  lcl::TCustomPage* Next = nullptr;
  // The page to the right takes over, or the one to the left when the active page is last. With
  // pages 0..2, deleting 2 activates 1 and deleting 0 activates 1. With a single page Next stays
  // null and no page is active afterwards.
  if (PC->PageCount() > 1) Next = PC->Pages(I + 1 < PC->PageCount() ? I + 1 : I - 1);
  if (D) D->EditorWillChange(PC);
  PC->SetActivePage(Next);
  if (D) D->EditorWillDestroy(Page);
  Page->Free();
  // With no neighbour left, the page control itself is selected, since the deleted page no longer
  // exists.
  if (D) D->SelectOnlyThisComponent(Next ? static_cast<lcl::TComponent*>(Next) : PC);
}

// { TToolBarComponentEditor }

std::string TToolBarComponentEditor::GetVerb(int Index) {
  switch (Index) {
    case verbNewButton: return Tr("TToolBarComponentEditor", "New Button");
    case verbNewSeparator: return Tr("TToolBarComponentEditor", "New Separator");
    case verbNewCheckButton: return Tr("TToolBarComponentEditor", "New Check Button");
  }
  return {};
}

void TToolBarComponentEditor::ExecuteVerb(int Index) {
  RunVerb([&] {
    switch (Index) {
      // Each verb passes the TToolButtonStyle name that NewButton looks up through RTTI.
      case verbNewButton: NewButton("tbsButton"); break;
      case verbNewSeparator: NewButton("tbsSeparator"); break;
      case verbNewCheckButton: NewButton("tbsCheck"); break;
    }
  });
}

lcl::TToolBar* TToolBarComponentEditor::ToolBar() const {
  // Null when the component is not a tool bar, which makes NewButton do nothing.
  return dynamic_cast<lcl::TToolBar*>(Component());
}

lcl::TToolButton* TToolBarComponentEditor::NewButton(const std::string& Style) {
  lcl::TToolBar* Bar = ToolBar();
  if (!Bar) return nullptr;
  TComponentEditorDesigner* D = Designer();
  TEditorUndoStep Step(D, "New Button");
  // The bar lines its buttons up by position: one placed past the far edge
  // of the last lands after it. The others may shift when the bar wraps.
  const bool Vertical = Bar->IsVertical();
  // Far ends as the largest right edge, or bottom edge on a vertical bar, among the buttons.
  // Buttons at Left 0 and 23, each 23 wide, give 46; with no buttons Far stays 0.
  int32_t Far = 0;
  for (int I = 0, N = Bar->ButtonCount(); I < N; ++I) {
    lcl::TToolButton* B = Bar->Buttons(I);
    Far = std::max(Far, Vertical ? B->Top() + B->Height() : B->Left() + B->Width());
    // Every existing button is announced before anything changes, since the bar may move it once
    // the new one is parented.
    if (D) D->EditorWillChange(B);
  }
  auto* Button = static_cast<lcl::TToolButton*>(NewControl(D, "TToolButton", Bar));
  if (!Button) return nullptr;
  try {
    const lcl::TPropInfo* P = Button->ClassType()->FindProp("Style");
    // Style is set through RTTI by name. A missing property or an unknown name gives -1, and both
    // -1 and 0 leave the style the button was created with.
    const int64_t Value = P ? P->PropType->EnumValue(Style) : -1;
    if (Value > 0) lcl::SetOrdProp(Button, P, Value);
    if (Vertical)
      Button->SetTop(Far);
    else
      Button->SetLeft(Far);
    // Parent is set last, after Style and position, so the bar lines the button up from its final
    // position.
    Button->SetParent(Bar);
  } catch (...) {
    Button->Free();
    throw;
  }
  // EditorCreated and selection happen only when every step above succeeded; a throw frees the
  // button first.
  if (D) {
    D->EditorCreated(Button);
    D->SelectOnlyThisComponent(Button);
  }
  return Button;
}

// { TCollectionComponentEditor }

std::string TCollectionComponentEditor::GetVerb(int) {
  // The caption was translated when the editor was made; Index is not checked because there is a
  // single verb.
  return FVerb;
}

void TCollectionComponentEditor::ExecuteVerb(int) {
  // The collection is read by property name through RTTI; a null value ends the verb without a
  // dialog.
  lcl::TPersistent* Collection = lcl::GetObjectProp(Component(), FPropName);
  if (!Collection) return;
  // When PropertyEditorDialogs() supplies a dialog service, it opens the collection; otherwise the
  // built-in collection editor opens over the active window.
  if (TPropertyEditorDialogs* Dialogs = PropertyEditorDialogs())
    Dialogs->EditCollection(GlobalDesignHook(), Component(), Collection, FPropName);
  else
    ShowCollectionEditor(DialogParent(), GlobalDesignHook(), Component(), Collection, FPropName);
}

// { TStringsComponentEditor }

std::string TStringsComponentEditor::GetVerb(int) {
  return Tr("TStringsComponentEditor", "Items...");
}

void TStringsComponentEditor::ExecuteVerb(int) {
  // Items must be a TStrings. Any other type, or a missing value, gives null and nothing opens.
  auto* Items = dynamic_cast<lcl::TStrings*>(lcl::GetObjectProp(Component(), "Items"));
  if (!Items) return;
  // The dialog edits a copy, so Cancel leaves Items untouched and no undo step is made.
  lcl::TStringList Copy;
  Copy.Assign(Items);
  // The title is the component name plus ".Items", e.g. ListBox1.Items.
  const QString Title = QString::fromStdString(Component()->Name() + ".Items");
  if (!EditStringsDialog(DialogParent(), Title, Copy) || Copy.Equals(*Items)) return;
  // Only the write goes through RunVerb; the dialog itself runs outside any undo step.
  RunVerb([&] {
    TEditorUndoStep Step(Designer(), "Items");
    if (Designer()) Designer()->EditorWillChange(Component());
    Items->Assign(&Copy);
  });
}

// { registration }

void RegisterStdComponentEditors() {
  // One factory serves both the page control and its tab sheet, whose verbs reach the sheet's page
  // control.
  auto Pages = [](lcl::TComponent* C, TComponentEditorDesigner* D) {
    return std::make_unique<TPageControlComponentEditor>(C, D);
  };
  RegisterComponentEditor("TPageControl", Pages);
  RegisterComponentEditor("TTabSheet", Pages);
  RegisterComponentEditor("TToolBar", [](lcl::TComponent* C, TComponentEditorDesigner* D) {
    return std::make_unique<TToolBarComponentEditor>(C, D);
  });
  struct TCollectionVerb {
    const char* ClassName;
    const char* Verb;
    const char* PropName;
  };
  // QT_TRANSLATE_NOOP only marks each caption for extraction. The text is translated under the
  // same context each time an editor is created.
  static const TCollectionVerb CollectionVerbs[] = {
      {"TStatusBar", QT_TRANSLATE_NOOP("TCollectionComponentEditor", "Panels Editor..."), "Panels"},
      {"TStringGrid", QT_TRANSLATE_NOOP("TCollectionComponentEditor", "Columns Editor..."),
       "Columns"},
      {"TDrawGrid", QT_TRANSLATE_NOOP("TCollectionComponentEditor", "Columns Editor..."),
       "Columns"},
      {"THeaderControl", QT_TRANSLATE_NOOP("TCollectionComponentEditor", "Sections Editor..."),
       "Sections"},
  };
  for (const TCollectionVerb& V : CollectionVerbs)
    RegisterComponentEditor(V.ClassName, [V](lcl::TComponent* C, TComponentEditorDesigner* D) {
      return std::make_unique<TCollectionComponentEditor>(
          C, D, Tr("TCollectionComponentEditor", V.Verb), V.PropName);
    });
  // The five item-list controls share TStringsComponentEditor, which edits their Items property.
  for (const char* ClassName :
       {"TListBox", "TComboBox", "TCheckListBox", "TRadioGroup", "TCheckGroup"})
    RegisterComponentEditor(ClassName, [](lcl::TComponent* C, TComponentEditorDesigner* D) {
      return std::make_unique<TStringsComponentEditor>(C, D);
    });
}

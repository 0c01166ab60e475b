// The IDE interface's property editing: the property-editor hook (the lookup
// root the inspector shows, the refresh notification, the one path every
// edit takes, the event-handler requests) and the property editors, one per
// property kind and per special property, that turn values into the texts,
// lists and dialogs the object inspector shows.
// Standard C++ only: the inspector view, designers, editors and headless
// tests share it; dialogs are reached through TPropertyEditorDialogs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lcl/sysutils.h"
#include "lcl/typinfo.h"

namespace lcl {
class TComponent;
class TCustomImageList;
}  // namespace lcl

class TPropertyEditor;
using TPropertyEditorList = std::vector<std::unique_ptr<TPropertyEditor>>;

// A value the property refuses; what() is the message the user reads.
LCL_EXCEPTION(EPropertyEditorError, lcl::Exception)

// { TPropertyEditorHook }

class TPropertyEditorHook {
 public:
  using TRefreshHandler = std::function<void()>;
  // The one path every edit takes: the handler records one undo step for the
  // named components (Caption names it), runs Change, and tells the design
  // it changed. Change may raise; the handler then leaves the design as it
  // was before and lets the error through.
  using TChangeHandler = std::function<void(const std::string& Caption,
                                            const std::vector<lcl::TComponent*>& Components,
                                            const std::function<void()>& Change)>;
  // An event handler is asked for (a double-click on an event, a typed or
  // chosen name): Name is the proposed method name ("Button1Click"), Event
  // the event's method type. Answers whether a handler was recorded.
  using TCreateMethodHandler =
      std::function<bool(const std::string& Name, const lcl::TTypeInfo* Event,
                         lcl::TPersistent* Instance, const std::string& PropPath)>;
  // The handlers the design already has (written or requested) whose
  // parameters fit Event, by proposed name ("Button1Click").
  using TGetMethodsHandler =
      std::function<void(const lcl::TTypeInfo* Event, std::vector<std::string>& Names)>;
  // Whether the design has a handler of that proposed name.
  using TMethodExistsHandler = std::function<bool(const std::string& Name)>;
  using TSelectionHandler = std::function<void(const std::vector<lcl::TPersistent*>& Selection)>;

  lcl::TComponent* LookupRoot() const { return FLookupRoot; }
  void SetLookupRoot(lcl::TComponent* Value) { FLookupRoot = Value; }

  void RefreshPropertyValues();
  // Owner tells the handlers apart for removal.
  void AddHandlerRefreshPropertyValues(const void* Owner, TRefreshHandler Handler);
  // Every handler Owner added or set.
  void RemoveAllHandlersForObject(const void* Owner);

  // { selection }
  // An editor window asks the inspector (and through it the designer) to
  // show these objects (a collection item chosen in the collection editor).
  void SetSelection(const std::vector<lcl::TPersistent*>& Selection);
  void AddHandlerSetSelection(const void* Owner, TSelectionHandler Handler);

  // { the edit path }
  // Runs Change as one recorded edit of Components (see TChangeHandler);
  // without a handler Change simply runs. Refreshes property values after.
  void ChangeComponents(const std::string& Caption, const std::vector<lcl::TComponent*>& Components,
                        const std::function<void()>& Change);
  void SetChangeHandler(const void* Owner, TChangeHandler Handler);

  // { event handlers }
  bool CreateMethod(const std::string& Name, const lcl::TTypeInfo* Event,
                    lcl::TPersistent* Instance, const std::string& PropPath);
  void GetCompatibleMethods(const lcl::TTypeInfo* Event, std::vector<std::string>& Names) const;
  bool MethodExists(const std::string& Name) const;
  void SetMethodHandlers(const void* Owner, TCreateMethodHandler Create, TGetMethodsHandler Get,
                         TMethodExistsHandler Exists);
  // A handler that exists is asked to be shown (its code in an editor).
  using TShowMethodHandler = std::function<void(const std::string& Name)>;
  void ShowMethod(const std::string& Name);
  void SetShowMethodHandler(const void* Owner, TShowMethodHandler Handler);
  // How a handler's name is shown where the user reads and types it (the
  // name the program calls, "OnButton1Click") and back to the proposed
  // name; both plain without a naming set.
  using TMethodNameMap = std::function<std::string(const std::string& Name)>;
  void SetMethodNaming(const void* Owner, TMethodNameMap Shown, TMethodNameMap FromShown);
  std::string ShownMethodName(const std::string& Name) const;
  std::string MethodNameOfShown(const std::string& Text) const;

 private:
  lcl::TComponent* FLookupRoot = nullptr;
  std::vector<std::pair<const void*, TRefreshHandler>> FRefreshHandlers;
  std::vector<std::pair<const void*, TSelectionHandler>> FSelectionHandlers;
  const void* FChangeOwner = nullptr;
  TChangeHandler FChange;
  const void* FMethodOwner = nullptr;
  TCreateMethodHandler FCreateMethod;
  TGetMethodsHandler FGetMethods;
  TMethodExistsHandler FMethodExists;
  const void* FShowOwner = nullptr;
  TShowMethodHandler FShowMethod;
  const void* FNamingOwner = nullptr;
  TMethodNameMap FShownName, FNameOfShown;
};

// The process-wide hook: made at start-up before any form, freed after the
// last one; null outside that span.
TPropertyEditorHook* GlobalDesignHook();
void CreateGlobalDesignHook();
void FreeGlobalDesignHook();

// { dialogs }

// What the property editors ask of the windowing layer. The inspector's view
// installs the real one; without one, Edit does nothing. Each dialog works on
// a copy and answers whether the user confirmed; the editor then writes the
// copy back through the edit path.
class TPropertyEditorDialogs {
 public:
  virtual ~TPropertyEditorDialogs() = default;
  virtual bool EditText(const std::string& Title, std::string& Text) = 0;             // multi-line
  virtual bool EditStrings(const std::string& Title, lcl::TPersistent& Strings) = 0;  // TStrings
  virtual bool EditColor(const std::string& Title, int64_t& Color) = 0;
  virtual bool EditFont(const std::string& Title, lcl::TPersistent& Font) = 0;  // TFont
  // TPicture, TBitmap or TIcon: load from a file with a preview, clear, save.
  virtual bool EditGraphic(const std::string& Title, lcl::TPersistent& Graphic) = 0;
  virtual bool EditShortCut(const std::string& Title, int64_t& ShortCut) = 0;
  virtual bool EditDateTime(const std::string& Title, long double& Value, bool Date, bool Time) = 0;
  // Modeless windows working on the live design through the hook.
  virtual void EditCollection(TPropertyEditorHook* Hook, lcl::TComponent* Owner,
                              lcl::TPersistent* Collection, const std::string& PropPath) = 0;
  virtual void EditImageList(TPropertyEditorHook* Hook, lcl::TCustomImageList* List) = 0;
};
TPropertyEditorDialogs* PropertyEditorDialogs();
void SetPropertyEditorDialogs(TPropertyEditorDialogs* Dialogs);  // not owned

// { property editors }

enum TPropertyAttribute : uint32_t {
  paValueList = 1u << 0,      // GetValues offers the values (a drop-down)
  paPickList = 1u << 1,       // with paValueList: any other text may be typed too
  paSortList = 1u << 2,       // the values are shown sorted
  paSubProperties = 1u << 3,  // expands into GetProperties
  paDialog = 1u << 4,         // a "..." button (and a double-click) runs Edit
  paMultiSelect = 1u << 5,    // shown when several persistents are selected
  paReadOnly = 1u << 6,       // the text cannot be typed (a list or dialog may still change it)
  paRevertable = 1u << 7,     // Revert resets it to the default
  paCheckBox = 1u << 8,       // a boolean drawn and toggled as a check box
  paColorSwatch = 1u << 9,    // GetSwatchColor gives a colour to draw beside the text
  paImagePreview = 1u << 10,  // GetImage gives a picture for the value and for each listed value
  paKeyCapture = 1u << 11,    // the editor may capture a key combination (shortcuts)
  paMultiLine = 1u << 12,     // the value may hold line breaks (Edit shows them all)
};

// One selected object as an editor reaches it: Instance holds the property
// (the component, or a sub-object such as its Font or a collection item);
// Component is the design component whose undo step covers the change.
struct TPropTarget {
  lcl::TPersistent* Instance = nullptr;
  lcl::TComponent* Component = nullptr;
  // The selected object the editor's path starts from (the component or
  // collection item); null: Instance itself. Defaults are read there.
  lcl::TPersistent* Root = nullptr;
};

class TPropertyEditor {
 public:
  TPropertyEditor(TPropertyEditorHook* Hook, std::vector<TPropTarget> Targets,
                  const lcl::TPropInfo* Prop, std::string ParentPath = {});
  virtual ~TPropertyEditor();
  TPropertyEditor(const TPropertyEditor&) = delete;
  TPropertyEditor& operator=(const TPropertyEditor&) = delete;

  TPropertyEditorHook* Hook() const { return FHook; }
  const lcl::TPropInfo* PropInfo() const { return FProp; }
  const std::vector<TPropTarget>& Targets() const { return FTargets; }
  // The row's caption ("Style"); sub-rows of a set carry the element name.
  virtual std::string GetName() const;
  // From the component: "Font.Style", "BorderSpacing.Left".
  const std::string& GetPath() const { return FPath; }

  virtual uint32_t GetAttributes() const;
  // The value of the first target as text; empty when !AllEqual().
  virtual std::string GetValue() const;
  virtual bool AllEqual() const;
  virtual void GetValues(std::vector<std::string>& Values) const;
  // The one way a typed or chosen value comes in: EPropertyEditorError with a
  // clear message, nothing changed, when the property refuses Text.
  virtual void SetValue(const std::string& Text);
  virtual void GetProperties(TPropertyEditorList& Result) const;
  // Differs from the class's default: the view shows it bold.
  virtual bool IsNotDefault() const;
  // Sets the default on every target (one undo step).
  virtual void Revert();
  // The dialog (paDialog), or the default action of a double-click.
  virtual void Edit();
  // paColorSwatch: the colour to draw (a TColor), for the value or a listed one.
  virtual int64_t GetSwatchColor(const std::string& Value) const;
  // paImagePreview: the image list and index to draw for a value (List null: none).
  virtual std::pair<const lcl::TCustomImageList*, int> GetImage(const std::string& Value) const;

 protected:
  // Writes Value to the property of every target through the hook's edit
  // path, as one step named after the property.
  void SetPropValueAll(const lcl::TPropValue& Value);
  // The components whose undo covers the targets, without repeats.
  std::vector<lcl::TComponent*> Components() const;
  // Runs Body through the hook's edit path as one step named after the
  // property; what a setter raises comes out as EPropertyEditorError.
  void Change(const std::function<void()>& Body);
  // The property as target Index's own class declares it (a selection of
  // several classes shares the name and type, not the descriptor).
  const lcl::TPropInfo* PropOf(size_t Index) const { return FTargetProps[Index]; }
  // The value a fresh object of the target's class holds at this path.
  lcl::TPropValue DefaultValue(size_t Index) const;
  // The sub-object a fresh object holds at this path (class-typed only).
  lcl::TPersistent* FreshObject(size_t Index) const;

 private:
  TPropertyEditorHook* FHook;
  std::vector<TPropTarget> FTargets;
  std::vector<const lcl::TPropInfo*> FTargetProps;
  const lcl::TPropInfo* FProp;
  std::string FPath;
};

// The editors for the properties (or, with Events, the events) common to
// every persistent of Selection, in the class table's order; a property is
// common when every object publishes one of that name and type. With more
// than one object only editors with paMultiSelect are given.
TPropertyEditorList GetPersistentProperties(const std::vector<lcl::TPersistent*>& Selection,
                                            TPropertyEditorHook* Hook, bool Events);

// { the registry }

using TPropertyEditorFactory = std::function<std::unique_ptr<TPropertyEditor>(
    TPropertyEditorHook* Hook, std::vector<TPropTarget> Targets, const lcl::TPropInfo* Prop,
    std::string ParentPath)>;

// An editor for properties of type TypeName (a type name such as "TColor", or
// a class name for class-typed properties, matching descendants); narrowed to
// properties of objects of PersistentClass (and descendants) and to one
// property name when those are given. The most specific registration wins:
// name over class over type, nearer classes over farther ones, later over
// earlier.
void RegisterPropertyEditor(std::string_view TypeName, std::string_view PersistentClass,
                            std::string_view PropName, TPropertyEditorFactory Factory);
// The editor the registry and the type kinds give for Prop on Targets.
std::unique_ptr<TPropertyEditor> CreatePropertyEditor(TPropertyEditorHook* Hook,
                                                      std::vector<TPropTarget> Targets,
                                                      const lcl::TPropInfo* Prop,
                                                      std::string ParentPath = {});

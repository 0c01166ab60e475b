// The form-editing service as editors and a replacement inspector reach it,
// and the IDE's directory and file dialogs as hooks the windowing layer sets.
// Standard C++ only; unset hooks answer empty and do nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lcl {
class TComponent;
class TPersistent;
class TStream;
}  // namespace lcl

class TAbstractFormEditor {
 public:
  virtual ~TAbstractFormEditor() = default;

  // The inspector window in use (a toolkit object the caller knows), or null.
  virtual void* GetCurrentObjectInspector() = 0;

  // The classes a designed root may descend from: the form and the frame.
  virtual int StandardDesignerBaseClassesCount() const { return 2; }
  virtual std::string StandardDesignerBaseClasses(int Index) const;
  virtual void SetStandardDesignerBaseClasses(int Index, std::string ClassName);

  // The designs and their components; the model answers none by default.
  virtual lcl::TComponent* FindComponentByName(std::string_view Name) { return nullptr; }
  virtual lcl::TComponent* GetDesignerForm(lcl::TPersistent* Persistent) { return nullptr; }
  virtual lcl::TComponent* CreateComponent(lcl::TComponent* ParentComponent,
                                           std::string_view ClassName, int X, int Y, int W, int H) {
    return nullptr;
  }
  virtual bool SaveSelectionToStream(lcl::TStream& Dest) { return false; }
  virtual bool InsertFromStream(lcl::TStream& Source, lcl::TComponent* Parent) { return false; }
  virtual bool ClearSelection() { return false; }
  virtual bool DeleteComponent(lcl::TComponent* Component) { return false; }
  virtual int DesignerCount() const { return 0; }
  virtual int IndexOfDesigner(lcl::TComponent* Root) const { return -1; }
  virtual std::string GetDefaultComponentParent(std::string_view ClassName) const { return {}; }

 private:
  std::string FBaseClasses[2] = {"TForm", "TFrame"};
};

TAbstractFormEditor* FormEditingHook();
void SetFormEditingHook(TAbstractFormEditor* Hook);  // not owned

// { IDE dialogs }

struct TIDEFileDialog {
  std::string Title, InitialDir, FileName, Filter;
};

// A directory chosen by the user; empty when cancelled or unset.
extern std::function<std::string(const std::string& Title, const std::string& InitialDir)>
    LazIDESelectDirectory;
// Before a file dialog shows: the last directory and file used for its title.
extern std::function<void(TIDEFileDialog& Dialog)> InitIDEFileDialog;
// After it closed: remembers its directory and file for next time.
extern std::function<void(TIDEFileDialog& Dialog)> StoreIDEFileDialog;

// Calls a hook when set: the empty answer / nothing otherwise.
std::string SelectIDEDirectory(const std::string& Title, const std::string& InitialDir);
void InitIDEFileDialogIfSet(TIDEFileDialog& Dialog);
void StoreIDEFileDialogIfSet(TIDEFileDialog& Dialog);

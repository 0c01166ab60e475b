/*
 * Holds the process-wide form-editor hook and the IDE dialog hooks. SetFormEditingHook stores a
 * pointer that FormEditingHook hands back unowned; it stays null until set. The base-class
 * accessors allow only index 0 or 1 and throw EListError on anything else. The dialog hooks are
 * std::function globals, and the wrappers call them only when assigned.
 */
#include "formeditingintf.h"

#include "lcl/sysutils.h"

namespace {

TAbstractFormEditor* GFormEditor = nullptr;

}  // namespace

std::string TAbstractFormEditor::StandardDesignerBaseClasses(int Index) const {
  // For example, index 2 throws with the message ending "(2)".
  if (Index < 0 || Index >= 2)
    throw lcl::EListError("Designer base class index out of bounds (" + std::to_string(Index) +
                          ")");
  return FBaseClasses[Index];
}

void TAbstractFormEditor::SetStandardDesignerBaseClasses(int Index, std::string ClassName) {
  if (Index < 0 || Index >= 2)
    throw lcl::EListError("Designer base class index out of bounds (" + std::to_string(Index) +
                          ")");
  FBaseClasses[Index] = std::move(ClassName);
}

TAbstractFormEditor* FormEditingHook() {
  return GFormEditor;
}

void SetFormEditingHook(TAbstractFormEditor* Hook) {
  GFormEditor = Hook;
}

std::function<std::string(const std::string&, const std::string&)> LazIDESelectDirectory;
std::function<void(TIDEFileDialog&)> InitIDEFileDialog;
std::function<void(TIDEFileDialog&)> StoreIDEFileDialog;

std::string SelectIDEDirectory(const std::string& Title, const std::string& InitialDir) {
  // An unset hook answers the empty string, the same answer as a cancelled choice.
  return LazIDESelectDirectory ? LazIDESelectDirectory(Title, InitialDir) : std::string();
}

void InitIDEFileDialogIfSet(TIDEFileDialog& Dialog) {
  if (InitIDEFileDialog) InitIDEFileDialog(Dialog);
}

void StoreIDEFileDialogIfSet(TIDEFileDialog& Dialog) {
  if (StoreIDEFileDialog) StoreIDEFileDialog(Dialog);
}

/*
 * Starts and stops the IDE-side services the inspector relies on. Start-up creates the global
 * hook, the inert form editor and the dialog hooks, then installs the property-editor dialogs.
 * Shut-down undoes these in reverse, freeing the hook last.
 */
#include "uIDEIntf.h"

#include <QApplication>
#include <QFileDialog>
#include <memory>

#include "ideintf/propedits.h"
#include "uPropertyDialogs.h"

namespace {

std::unique_ptr<TFakeFormEditor> GFakeFormEditor;

}  // namespace

std::string TMiniIDE::SelectDirectory(const std::string& Title, const std::string& InitialDir) {
  return QFileDialog::getExistingDirectory(QApplication::activeWindow(),
                                           QString::fromStdString(Title),
                                           QString::fromStdString(InitialDir))
      .toStdString();
}

TFakeFormEditor* FakeFormEditor() {
  return GFakeFormEditor.get();
}

void IDEIntfStartup() {
  CreateGlobalDesignHook();
  if (!GFakeFormEditor) GFakeFormEditor = std::make_unique<TFakeFormEditor>();
  SetFormEditingHook(GFakeFormEditor.get());
  LazIDESelectDirectory = &TMiniIDE::SelectDirectory;
  InitIDEFileDialog = &TMiniIDE::InitFileDialog;
  StoreIDEFileDialog = &TMiniIDE::StoreFileDialog;
  InstallPropertyEditorDialogs();
}

// The dialogs go first and the lookup root is cleared while the hook still exists; the form editor
// is unset before it is freed.
void IDEIntfShutdown() {
  RemovePropertyEditorDialogs();
  if (TPropertyEditorHook* Hook = GlobalDesignHook()) Hook->SetLookupRoot(nullptr);
  LazIDESelectDirectory = nullptr;
  InitIDEFileDialog = nullptr;
  StoreIDEFileDialog = nullptr;
  SetFormEditingHook(nullptr);
  GFakeFormEditor.reset();
  FreeGlobalDesignHook();
}

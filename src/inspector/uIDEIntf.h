// The smallest set of IDE objects the inspector and the editors need in this
// program: the global property-editor hook, the form-editing service (inert
// but for the inspector it hands out) and the IDE's dialog hooks.
#pragma once

#include "ideintf/formeditingintf.h"

class TObjectInspectorDlg;

class TFakeFormEditor : public TAbstractFormEditor {
 public:
  void* GetCurrentObjectInspector() override { return FInspector; }
  TObjectInspectorDlg* FInspector = nullptr;  // not owned
};

// Never instantiated: its operations are installed as the IDE's dialog hooks.
class TMiniIDE {
 public:
  // The folder selection dialog; empty when cancelled.
  static std::string SelectDirectory(const std::string& Title, const std::string& InitialDir);
  static void InitFileDialog(TIDEFileDialog&) {}
  static void StoreFileDialog(TIDEFileDialog&) {}
};

TFakeFormEditor* FakeFormEditor();

// Start-up, before any form: the global hook, the form-editing service and
// the dialog hooks. Shut-down, after the last form went.
void IDEIntfStartup();
void IDEIntfShutdown();

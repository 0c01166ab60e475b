/*
 * Implements the property editors' dialog requests by forwarding each one to the matching editor
 * window, parented to the application's active window. One file-scope instance of the dialogs
 * class is installed as the global one. Requests for a typed persistent (strings, font) first
 * check its real class and return false without opening anything when it does not match.
 * Installation also registers a component editor for TCustomImageList and the other editor units'
 * component editors. Removal closes open collection editors and unsets the dialogs only if this
 * instance is still the one installed.
 */
#include "uPropertyDialogs.h"

#include <QApplication>
#include <QWidget>

#include "editors/uActionListEditor.h"
#include "editors/uCollectionEditor.h"
#include "editors/uColorDialog.h"
#include "editors/uDateTimeDialog.h"
#include "editors/uFontDialog.h"
#include "editors/uGraphicEditor.h"
#include "editors/uImageListEditor.h"
#include "editors/uMenuEditor.h"
#include "editors/uShortCutDialog.h"
#include "editors/uStdComponentEditors.h"
#include "editors/uStringsEditor.h"
#include "editors/uItemsEditor.h"
#include "editors/uTabOrderEditor.h"
#include "editors/uTextDialog.h"
#include "ideintf/componenteditors.h"
#include "lcl/graphics.h"
#include "lcl/imglist.h"
#include "lcl/stringlist.h"

namespace {

// Returns null when no window of the application is active.
QWidget* Parent() {
  return QApplication::activeWindow();
}

// Converts titles from std::string, read as UTF-8, for the Qt dialogs.
QString Q(const std::string& S) {
  return QString::fromStdString(S);
}

// The image list's images, from a double-click or the context menu.
class TImageListComponentEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  // There is only one verb, so GetVerb and ExecuteVerb ignore the index they are given.
  int GetVerbCount() override { return 1; }
  std::string GetVerb(int) override {
    return QApplication::translate("TImageListComponentEditor", "Edit Images...").toStdString();
  }
  // Does nothing when no dialogs are installed; the static cast relies on this editor being
  // registered only for TCustomImageList.
  void ExecuteVerb(int) override {
    if (TPropertyEditorDialogs* D = PropertyEditorDialogs())
      D->EditImageList(GlobalDesignHook(), static_cast<lcl::TCustomImageList*>(Component()));
  }
};

// The single instance whose address InstallPropertyEditorDialogs hands to the property editors.
TQtPropertyEditorDialogs GDialogs;

}  // namespace

bool TQtPropertyEditorDialogs::EditText(const std::string& Title, std::string& Text) {
  return EditTextDialog(Parent(), Q(Title), Text);
}

bool TQtPropertyEditorDialogs::EditStrings(const std::string& Title, lcl::TPersistent& Strings) {
  // A persistent that is not a TStrings gives false and no dialog; EditFont checks for TFont the
  // same way.
  auto* S = dynamic_cast<lcl::TStrings*>(&Strings);
  return S && EditStringsDialog(Parent(), Q(Title), *S);
}

bool TQtPropertyEditorDialogs::EditColor(const std::string& Title, int64_t& Color) {
  return EditColorDialog(Parent(), Q(Title), Color);
}

bool TQtPropertyEditorDialogs::EditFont(const std::string& Title, lcl::TPersistent& Font) {
  auto* F = dynamic_cast<lcl::TFont*>(&Font);
  return F && EditFontDialog(Parent(), Q(Title), *F);
}

bool TQtPropertyEditorDialogs::EditGraphic(const std::string& Title, lcl::TPersistent& Graphic) {
  return EditGraphicDialog(Parent(), Q(Title), Graphic);
}

bool TQtPropertyEditorDialogs::EditShortCut(const std::string& Title, int64_t& ShortCut) {
  return EditShortCutDialog(Parent(), Q(Title), ShortCut);
}

bool TQtPropertyEditorDialogs::EditDateTime(const std::string& Title, long double& Value, bool Date,
                                            bool Time) {
  return EditDateTimeDialog(Parent(), Q(Title), Value, Date, Time);
}

void TQtPropertyEditorDialogs::EditCollection(TPropertyEditorHook* Hook, lcl::TComponent* Owner,
                                              lcl::TPersistent* Collection,
                                              const std::string& PropPath) {
  ShowCollectionEditor(Parent(), Hook, Owner, Collection, PropPath);
}

void TQtPropertyEditorDialogs::EditImageList(TPropertyEditorHook* Hook,
                                             lcl::TCustomImageList* List) {
  // A null list opens nothing.
  if (!List) return;
  // The dialog passes each edit as a callable: with a hook it runs through ChangeComponents,
  // labelled "Images", for the list; without one it is simply applied.
  EditImageListDialog(Parent(), List, [Hook, List](const std::function<void()>& Change) {
    if (Hook)
      Hook->ChangeComponents("Images", {List}, Change);
    else
      Change();
  });
}

void InstallPropertyEditorDialogs() {
  SetPropertyEditorDialogs(&GDialogs);
  RegisterComponentEditor("TCustomImageList", [](lcl::TComponent* C, TComponentEditorDesigner* D) {
    return std::make_unique<TImageListComponentEditor>(C, D);
  });
  RegisterStdComponentEditors();
  RegisterActionListEditors();
  RegisterTabOrderEditors();
  RegisterItemsEditors();
  RegisterMenuEditors();
}

void RemovePropertyEditorDialogs() {
  CloseCollectionEditors();
  // The global pointer is cleared only while it still points here, so a dialogs object installed
  // since then stays in place.
  if (PropertyEditorDialogs() == &GDialogs) SetPropertyEditorDialogs(nullptr);
}

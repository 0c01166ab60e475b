// The property editors' dialogs on Qt: each request opens the editor window
// that serves it, over the active window.
#pragma once

#include "ideintf/propedits.h"

class TQtPropertyEditorDialogs : public TPropertyEditorDialogs {
 public:
  bool EditText(const std::string& Title, std::string& Text) override;
  bool EditStrings(const std::string& Title, lcl::TPersistent& Strings) override;
  bool EditColor(const std::string& Title, int64_t& Color) override;
  bool EditFont(const std::string& Title, lcl::TPersistent& Font) override;
  bool EditGraphic(const std::string& Title, lcl::TPersistent& Graphic) override;
  bool EditShortCut(const std::string& Title, int64_t& ShortCut) override;
  bool EditDateTime(const std::string& Title, long double& Value, bool Date, bool Time) override;
  void EditCollection(TPropertyEditorHook* Hook, lcl::TComponent* Owner,
                      lcl::TPersistent* Collection, const std::string& PropPath) override;
  void EditImageList(TPropertyEditorHook* Hook, lcl::TCustomImageList* List) override;
};

// The one instance, installed as the property editors' dialogs, and the
// component editors whose windows live here (the image list's).
void InstallPropertyEditorDialogs();
void RemovePropertyEditorDialogs();

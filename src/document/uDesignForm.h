// TDesignForm: the form that holds a design (the model part; the Qt host
// that embeds it as a borderless sheet comes with the workspace).
#pragma once

#include <functional>
#include <string>

#include "lcl/forms.h"

class TDesignForm : public lcl::TForm {
 public:
  // The platform's class data of TForm under the name TDesignForm, which a
  // saved design carries as its root class.
  static const lcl::TClassInfo& StaticClass();

  // CreateNew: a 600 x 400 form, first show still to come.
  explicit TDesignForm(lcl::TComponent* AOwner);

  // A frame document's root: a TFrame owned by the form, its first child
  // control, at the client origin and as large as the client area. It is not
  // aligned (an alignment would be saved with it): the form follows the
  // frame's size and the frame the form's. Made once; FrameRoot is null for
  // a form document.
  lcl::TFrame* CreateFrameRoot();
  lcl::TFrame* FrameRoot() const { return FFrameRoot; }

  bool FirstShowPending() const { return FFirstShowPending; }
  // The widgetset calls this whenever the window is shown; the first time a
  // designed form becomes opaque and its handle is made for good.
  void DoShowWindow() override;
  // A design form ignores its ParentBackground setting.
  void SetParentBackground(bool) {}

  // Sender, old name, new name; fired on every SetName, even with the same name.
  std::function<void(TDesignForm& Sender, const std::string& OldName, const std::string& NewName)>
      OnRename;
  // After every change of the form's size.
  std::function<void(TDesignForm& Sender)> OnAfterResize;

  // The design form has no persistent owner, though the editor frame owns it.
  lcl::TPersistent* GetOwner() const override { return nullptr; }
  void SetName(const std::string& NewName) override;
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void Notification(lcl::TComponent* AComponent, lcl::TOperation Operation) override;
  void ChildBoundsChanged(lcl::TControl* Child) override;
  void DoLayout() override;

 private:
  lcl::TFrame* FFrameRoot = nullptr;
  bool FFittingFrame = false;
  bool FFirstShowPending = true;
};

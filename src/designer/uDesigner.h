// TFormIDesigner: the designer controller of one design form, as far as the
// editor frame and the main window need it today. The selection, placing and
// grab-handle work replaces the bodies here; the members are the ones the
// frame and the commands already call.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lcl/forms.h"

class QWidget;
class TDesignForm;

// The grab handles of the selection.
class TDotManager {
 public:
  // True while one of the handles is being dragged.
  bool IsDragging() const { return FDragging; }
  // Places the handles around the selection again.
  void Reposition() {}

 protected:
  bool FDragging = false;
};

// Registers itself as its form's Designer for as long as it lives, so the
// widgetset hands it every message of the designed controls.
class TFormIDesigner : public lcl::TIDesigner {
 public:
  using TNotifyEvent = std::function<void(TFormIDesigner* Sender)>;
  using TSelectionEvent =
      std::function<void(TFormIDesigner* Sender, const std::vector<lcl::TPersistent*>& Selection)>;

  // Puts the form and everything it owns into design state; DotParent is the
  // scroll box the form sits in, where the grab handles live.
  TFormIDesigner(TDesignForm* Form, QWidget* DotParent);
  ~TFormIDesigner() override;
  TFormIDesigner(const TFormIDesigner&) = delete;
  TFormIDesigner& operator=(const TFormIDesigner&) = delete;

  TDesignForm* Form() const { return FForm; }
  QWidget* DotParent() const { return FDotParent; }
  TDotManager* DotManager() { return &FDotManager; }
  // In the order the components were selected.
  const std::vector<lcl::TPersistent*>& Selection() const { return FSelection; }

  bool ModifiedFlag = false;
  // Marks the design changed.
  void Modified() override { ModifiedFlag = true; }

  TNotifyEvent OnResizeBegin;  // a grab-handle drag starts
  TNotifyEvent OnResizeEnd;    // and ends
  TSelectionEvent OnSelectionChanged;
  // The main window's object inspector; may be none.
  void* Inspector = nullptr;

  // { TIDesigner }
  bool IsDesignMsg(lcl::TControl* Sender, lcl::TLMessage& Message) override;
  void UTF8KeyPress(std::string&) override {}
  void Notification(lcl::TComponent*, lcl::TOperation) override {}
  void PaintGrid() override {}
  // Every rename is accepted here; the component still checks the name.
  void ValidateRename(lcl::TComponent*, const std::string&, const std::string&) override {}
  lcl::TShiftState GetShiftState() override { return 0; }
  void SelectOnlyThisComponent(lcl::TComponent* AComponent) override;
  // BaseName without its first character, numbered from 1 up to the first
  // name the form does not hold (at most 150 tries).
  std::string UniqueName(const std::string& BaseName) override;
  void PrepareFreeDesigner(bool) override {}
  virtual bool CanCopy() const { return false; }
  virtual bool CanPaste() const { return false; }
  virtual bool CopySelection() { return false; }
  virtual bool CutSelection() { return false; }
  virtual bool PasteSelection() { return false; }
  virtual bool DeleteSelection() { return false; }

 protected:
  TDesignForm* FForm;
  QWidget* FDotParent;
  TDotManager FDotManager;
  std::vector<lcl::TPersistent*> FSelection;
};

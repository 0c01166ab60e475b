// Component editors of the standard controls: the verbs a page control, a
// tool bar and the controls with item lists or collections offer at the top
// of the designer's context menu (verb 0 on a double-click). Each verb is
// one undo step of the designer.
#pragma once

#include <string>

#include "ideintf/componenteditors.h"

namespace lcl {
class TCustomTabControl;
class TToolBar;
class TToolButton;
}  // namespace lcl

// { TPageControlComponentEditor }
// Also serves a page: its verbs then work on the page's page control.
class TPageControlComponentEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  enum { verbNewPage, verbNextPage, verbPrevPage, verbDeletePage, verbCount };

  int GetVerbCount() override { return verbCount; }
  std::string GetVerb(int Index) override;
  void ExecuteVerb(int Index) override;
  void PrepareItem(int Index, TComponentEditorMenuItem& Item) override;

  // The page control worked on; null for a page outside one.
  lcl::TCustomTabControl* PageControl() const;
  void NewPage();
  // Cycles through the pages; nothing with fewer than two.
  void ShowPage(int Delta);
  void DeletePage();
};

// { TToolBarComponentEditor }
// New tool buttons go after the last button, along the bar's direction.
class TToolBarComponentEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  enum { verbNewButton, verbNewSeparator, verbNewCheckButton, verbCount };

  int GetVerbCount() override { return verbCount; }
  std::string GetVerb(int Index) override;
  void ExecuteVerb(int Index) override;

  lcl::TToolBar* ToolBar() const;
  // Style is the TToolButtonStyle value's name ("tbsButton").
  lcl::TToolButton* NewButton(const std::string& Style);
};

// { TCollectionComponentEditor }
// One verb opening the collection editor on a collection property.
class TCollectionComponentEditor : public TComponentEditor {
 public:
  TCollectionComponentEditor(lcl::TComponent* AComponent, TComponentEditorDesigner* ADesigner,
                             std::string Verb, std::string PropName)
      : TComponentEditor(AComponent, ADesigner),
        FVerb(std::move(Verb)),
        FPropName(std::move(PropName)) {}
  int GetVerbCount() override { return 1; }
  std::string GetVerb(int Index) override;
  void ExecuteVerb(int Index) override;

 private:
  std::string FVerb, FPropName;
};

// { TStringsComponentEditor }
// "Items...": the strings dialog on a copy of Items; OK applies the lines as
// one undo step, and only when they changed.
class TStringsComponentEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  int GetVerbCount() override { return 1; }
  std::string GetVerb(int Index) override;
  void ExecuteVerb(int Index) override;
};

void RegisterStdComponentEditors();

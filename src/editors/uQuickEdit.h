// Quick edit: a small tool window at the mouse pointer for the properties
// changed most often — Name, a control's Caption or Text, Align,
// BorderSpacing and Color. Confirming writes only the values that differ
// from the component's, as one undo step of the design's edit path.
#pragma once

#include <QDialog>
#include <cstdint>

namespace lcl {
class TComponent;
}

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

class TfrmQuickEdit : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmQuickEdit(QWidget* Parent = nullptr);
  ~TfrmQuickEdit() override;

  // Loads AComponent and shows the window with its top-left corner at the
  // mouse pointer.
  void ShowQuickEdit(lcl::TComponent* AComponent);
  // Null once the component is gone (deleted, or re-made by an undo).
  lcl::TComponent* Component() const { return FComponent; }

  // Writes what changed and closes; a refused value (a bad name) is told
  // and the window stays. Answers whether it closed.
  bool Apply();
  // Shows one of the pages (nullptr: none) and fits the window to it.
  void ShowPage(QWidget* Page);
  // The colour chosen in the colour box.
  int64_t SelectedColor() const;
  // Selects Color in the colour box, adding it when it is not a listed one.
  void SelectColor(int64_t Color);

  QWidget* Panel1;
  QLabel* lblName;
  QLineEdit* edtName;
  QToolButton* btnOk;
  QToolButton* SpeedButton2;
  QWidget* pnlCaption;
  QLabel* lbl_TextProp;
  QLineEdit* edtCaption;
  QWidget* Panel3;
  QToolButton *btnAlign, *btnLayout, *btnColor;
  QWidget* pnlAlign;
  QToolButton *btnAlignNone, *btnAlignTop, *btnAlignBottom, *btnAlignLeft, *btnAlignRight,
      *btnAlignClient, *btnAlignCustom;
  QWidget* pnlLayout;
  QLineEdit *edtMarginsTop, *edtMarginsLeft, *edtMarginsRight, *edtMarginsBottom;
  QWidget* pnlColor;
  QComboBox* cbbColor;
  QFrame* pnlColorPreview;

 protected:
  bool event(QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  class TWatch;
  void Watch(lcl::TComponent* AComponent);
  void ComponentGone();
  void PageButtonClicked(QToolButton* Button);
  void ColorChosen(int Index);
  void LayoutRows();
  int RowsHeight() const;

  lcl::TComponent* FComponent = nullptr;
  TWatch* FWatch = nullptr;
  QButtonGroup* FAlignGroup;
  // A message box or the colour dialog of our own takes the activation
  // without meaning "the user clicked elsewhere".
  bool FBusy = false;
};

// The application's quick edit window (made on first use when start-up did
// not make it) showing AComponent.
void ShowQuickEdit(lcl::TComponent* AComponent);
// The one instance, or null before it is made.
TfrmQuickEdit* QuickEditForm();

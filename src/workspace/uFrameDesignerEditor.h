// TFrameDesignerEditor: what one document tab shows and owns: the design
// form on its ruled, scrolling surface, the form's designer and the save-side
// document state.
#pragma once

#include <QDateTime>
#include <QWidget>
#include <memory>
#include <string>

#include "codegen/uDesignDocument.h"

class QScrollArea;
class QStatusBar;
class QTabWidget;
class TDesignForm;
class TDesignerPage;
class TFormIDesigner;
class THatchBand;

namespace lcl {
class TControl;
class TFrame;
class TStream;
}  // namespace lcl

class TFrameDesignerEditor : public QWidget {
  Q_OBJECT
 public:
  // Creates an editor inside Sheet (a page of the document notebook), with a
  // fresh design form and its designer.
  static TFrameDesignerEditor* CreateEditor(QWidget* Sheet, bool IsFrame);
  ~TFrameDesignerEditor() override;

  TDesignForm* DesignForm() const { return FDesignForm; }
  lcl::TFrame* FrameRoot() const;
  lcl::TComponent* DesignRoot() const;
  bool IsFrame() const { return FDocument->IsFrame(); }
  TFormIDesigner* Designer() const { return FDesigner.get(); }
  TDesignDocument& Document() { return *FDocument; }
  const std::string& FileName() const { return FDocument->FileName; }
  void SetFileName(const std::string& Value) { FDocument->FileName = Value; }

  // The designer's selection starts with the design form (or the frame of a
  // frame document).
  bool IsDesignFormSelected() const;
  // After a design was read into the form: back to (8, 8), unmodified, the
  // root's name and place as the file has them.
  void DesignLoaded();
  // The design as saving writes it (the root at its stored place); with
  // WholeForm the design form itself, frame and all, as the preview shows it.
  void WriteDesign(lcl::TStream& Stream, bool WholeForm = false) const;
  // Places the bands around the form and repaints the rulers.
  void DesignFormResize();

  // { saving }
  // GoEmbed: embed the design with go:embed rather than as a byte literal.
  void SaveGoFile(const std::string& Path, bool GoEmbed);
  void SaveImplFile();
  void AddEvent(const std::string& MethodName, const std::string& Params);
  void ClearModified();
  // SaveGoFile(FileName), SaveImplFile, ClearModified; raises on failure.
  void Save(bool GoEmbed);

  // { changes }
  // True after any change since the last MarkUnmodified: the designer's flag,
  // or a design stream that differs from the one remembered.
  bool IsModified() const;
  // The design stream as saving would write it (cheap enough to take after
  // each pause in editing: the crash backups use it).
  std::string DesignStream() const;
  // Remembers the design as it is now as the unmodified state, and the file's
  // time stamp on disk when there is a file.
  void MarkUnmodified();
  // The file on disk changed since it was read or written here.
  bool FileChangedOnDisk() const;
  // Changed on disk, and not a change the user already declined to reload.
  bool DiskChangeIsNew() const;
  // Stop offering to reload the change seen now (saving still asks).
  void AcceptDiskState() { FDeclinedStamp = CurrentDiskStamp(); }

  QTabWidget* ExtendedNotebook1;
  QWidget* tbsDesigner;
  QScrollArea* sbEditorRoot;
  THatchBand* sBoundLineLeft;
  THatchBand* sBoundLineTop;
  THatchBand* sBoundLineRight;
  THatchBand* sBoundLineBottom;
  QStatusBar* StatusBar1;

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  explicit TFrameDesignerEditor(QWidget* Parent);
  void AfterConstruction();
  void DesignFormRename(const std::string& OldName, const std::string& NewName);
  void DesignerResizeBegin();
  void DesignerResizeEnd();
  void SetBandsVisible(bool Visible);
  void UpdateSurfaceSize();
  lcl::TControl* RootControl() const;
  QString CurrentDiskStamp() const;

  TDesignerPage* FPage = nullptr;
  QWidget* FSurface = nullptr;  // the scroll box's content
  QWidget* FFormWidget = nullptr;
  TDesignForm* FDesignForm = nullptr;
  std::unique_ptr<TFormIDesigner> FDesigner;
  std::unique_ptr<TDesignDocument> FDocument;
  std::string FSavedStream;
  // Where the design root stands at run time, kept while the surface shows
  // it elsewhere and put back whenever the design is written.
  int32_t FStoredLeft = 8, FStoredTop = 8;
  QString FDiskStamp;
  QString FDeclinedStamp;
};

// The one place an editor gets its designer, so the full controller drops in here.
std::unique_ptr<TFormIDesigner> CreateFormDesigner(TDesignForm* Form, QWidget* DotParent);

// TFrameDesignerEditor: what one document tab shows and owns: the design
// form on its ruled, scrolling surface, the form's designer and the design's
// session (document, history, saved state).
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "designer/core/uDesignSession.h"
#include "document/uDesignDocument.h"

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
  bool IsFrame() const { return FSession->Document().IsFrame(); }
  TFormIDesigner* Designer() const { return FDesigner.get(); }
  TDesignSession& Session() const { return *FSession; }
  TDesignDocument& Document() { return FSession->Document(); }
  const std::string& FileName() const { return FSession->FileName(); }
  void SetFileName(const std::string& Value) { FSession->Document().FileName = Value; }
  // The name the tab shows, without the mark of unsaved changes.
  QString Title() const { return FTitle; }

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
  // SaveGoFile(FileName), SaveImplFile, MarkUnmodified; raises on failure.
  void Save(bool GoEmbed);

  // { changes }
  // The session's history is not at its save point (or restored work).
  bool IsModified() const { return FSession->Modified(); }
  // The design stream as saving would write it (cheap enough to take after
  // each pause in editing: the crash backups use it).
  std::string DesignStream() const;
  // The design as it is now is the saved one; the file on disk is
  // remembered as it is now.
  void MarkUnmodified();
  bool FileChangedOnDisk() const { return FSession->FileChangedOnDisk(); }
  bool DiskChangeIsNew() const { return FSession->DiskChangeIsNew(); }
  void AcceptDiskState() { FSession->AcceptDiskState(); }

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
  // The tab's text: the title, and a mark while there are unsaved changes.
  void UpdateTabText();
  QTabWidget* Tabs() const;

  TDesignerPage* FPage = nullptr;
  QWidget* FSurface = nullptr;  // the scroll box's content
  QWidget* FFormWidget = nullptr;
  TDesignForm* FDesignForm = nullptr;
  std::unique_ptr<TDesignSession> FSession;
  std::unique_ptr<TFormIDesigner> FDesigner;
  QString FTitle;
  // Where the design root stands at run time, kept while the surface shows
  // it elsewhere and put back whenever the design is written.
  int32_t FStoredLeft = 8, FStoredTop = 8;
};

// The one place an editor gets its designer, so the full controller drops in here.
std::unique_ptr<TFormIDesigner> CreateFormDesigner(TDesignForm* Form, QWidget* DotParent,
                                                   TDesignSession* Session);

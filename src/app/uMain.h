// TfrmMain: the main window. Palette, inspector column, design tool bar and
// the notebook of open documents; the files, the recent list and crash
// recovery. The designer's commands, the inspector's wiring and the open
// designs' state belong to its design manager; it builds its menus and tool
// bars from the manager's actions.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "designer/core/uDesignCommands.h"

class QAction;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;
class TDesignForm;
class TDesignManager;
class TDocumentBackups;
struct TBackupInfo;
class TFrameDesignerEditor;
class TfrmAbout;
class TfrmHelp;
class TfrmSettings;
class TObjectInspectorDlg;

namespace lcl {
class TComponent;
class TPersistent;
}  // namespace lcl

class TfrmMain : public QMainWindow {
  Q_OBJECT
 public:
  // Files: the command-line arguments; the design files among them are
  // opened in order, then one new empty document is added.
  explicit TfrmMain(const QStringList& Files = {}, QWidget* Parent = nullptr);
  ~TfrmMain() override;

  // The windows created after the main form, reached by its commands.
  void SetForms(TfrmAbout* About, TfrmHelp* Help, TfrmSettings* Settings);

  TFrameDesignerEditor* NewDocument(bool IsFrame);
  // Opens a design file in a new tab, or shows the tab that already has
  // exactly this file name. False when nothing was opened.
  bool OpenDesignFile(const QString& FileName);
  TFrameDesignerEditor* CurrentEditor() const;
  TFrameDesignerEditor* EditorOfPage(QWidget* Sheet) const;
  void UpdateInspector();
  // The current document's design form, or none (the inspector's lookup).
  TDesignForm* CurrentDesignForm() const;
  // The enabled state of every command, as the platform's idle update sets it.
  void UpdateActions();
  // The program's name, which the window title ends with.
  static QString ProgramName();

  // Extension .pvd or .lfm, ignoring case.
  static bool IsDesignFileName(const QString& FileName);
  // Only the first file counts; opened when it is a design file.
  bool DropFiles(const QStringList& Files);
  // The Save command on one document; false when cancelled or failed.
  bool SaveDocument(TFrameDesignerEditor* Editor);
  // Save As: the design and its Go files under a new name, the old files
  // left as they are; the root takes the new file's name when it can.
  bool SaveDocumentAs(TFrameDesignerEditor* Editor);
  // Saves every document with unsaved changes; stops at the first one
  // cancelled or failed.
  bool SaveAll();
  // File > Open Recent: newest first; a file that is gone leaves the list.
  QStringList RecentFiles() const;
  void OpenRecentFile(const QString& FileName);
  // Closes the active tab, asking about unsaved changes first; false when
  // the user kept it.
  bool CloseCurrentTab();
  // Offers to reload the current document when its file changed on disk.
  void CheckDiskChange();

  TObjectInspectorDlg* ObjectInspector() const { return FObjectInspector; }

  // { crash recovery }
  TDocumentBackups* Backups() const { return FBackups; }
  // Offers, one by one, the backups sessions that did not end left behind:
  // restore, discard or keep for later. Answers how many were restored.
  int OfferRecovery();
  // Opens a backup in a new tab, modified, with its file name, pending
  // handler requests and rename record; none when it cannot be read.
  TFrameDesignerEditor* RestoreBackup(const TBackupInfo& Info);

  // Any action of the window or its design manager, by object name.
  QAction* FindAction(const QString& Name) const;

 protected:
  void closeEvent(QCloseEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void moveEvent(QMoveEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QWidget* pnlTop;
  QWidget* pnlTopBar;
  QSplitter* Splitter3;
  QTabWidget* enComponentTabs;
  QSplitter* Splitter1;
  QWidget* pnlLeftInspector;
  QWidget* pnlDesignContent;
  QWidget* pnlToolbar;
  QWidget* pnlDesign;
  QTabWidget* enDesignerTabs;
  QToolBar* ToolBar1;
  QToolBar* ToolBar2;
  QMenu* pmFormsTab;
  QObject* ActionList1;

  QAction *actNewForm, *actFileOpen, *actFileSave, *actFileExit;
  QAction* actSnapToGuides;  // checkable, kept in app.xml
  QAction *actPreview, *actCloseCurTab, *actOpenInExplorer;
  QAction *actSetSettings, *actAboutHelp, *actAssociatedFile, *actAbout;
  QAction *actToolsWindowsResEditor, *actToolsFixPvd;
  QAction *actFileSaveAs, *actFileSaveAll, *actFileSaveProject, *actFileClose;
  QAction *actClearHistory, *actQuickCopyName;
  // Named by the platform's main window and kept inert: no command yet.
  QAction *actQuickEdit, *actQuickAddLabel, *actQuickAddEdit, *actQuickAddButton;
  QAction *actQuickAddPanel, *actQuickAddImageList, *actQuickAddMainMenu;
  QAction *actQuickAddPopupMenu, *actQuickAddActionList;
  QAction* actViewInspector;
  QMenu* mnuRecent;

  void CreateActions();
  void CreateRegions();
  void CreateMenus();
  void CreateToolBars();
  QAction* MakeAction(const char* Name, const QString& Caption, const QString& Hint,
                      const char* Image = nullptr, const QKeySequence& Shortcut = {});
  TFrameDesignerEditor* LoadDesignFile(const QString& FileName);
  void RemovePage(QWidget* Sheet);
  QAction* Command(TDesignCommandId Id) const;
  void FileOpen();
  void FileSave();
  void AddRecentFile(const QString& FileName);
  void FillRecentMenu();
  void Preview();
  void OpenInExplorer();
  void ShowSettings();
  void ShowAbout();
  void ShowHelp();
  void PaletteClick(QToolButton* Sender);
  void RestoreLayout();
  void StoreLayout();
  // After a save: the components Go code cannot reach, named in the status bar.
  void ReportSaved(TFrameDesignerEditor* E);
  // The tab's mark and the window title follow the design's saved state.
  void UpdateTitle();

  // { the object inspector }
  void CreateObjectInspector();
  void LeftColumnResized();

  TfrmAbout* FAbout = nullptr;
  TfrmHelp* FHelp = nullptr;
  TfrmSettings* FSettings = nullptr;
  TObjectInspectorDlg* FObjectInspector = nullptr;
  TDocumentBackups* FBackups = nullptr;
  TDesignManager* FManager = nullptr;
  bool FCheckingDisk = false;
  bool FLayoutTouched = false;  // the user moved, sized or split the window
};

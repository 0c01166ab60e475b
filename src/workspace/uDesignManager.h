// TDesignManager: the open designs and the one that is active, and the
// designer's commands as actions. It makes one QAction per row of the
// command table (named as the table names it), enables all of them in one
// place, and wires the designers to the object inspector, the design hook
// and the palette's choice. Windows build their menus, tool bars and the
// context menu from these actions; none makes its own.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <string>
#include <vector>

#include "designer/core/uDesignCommands.h"

class QAction;
class QWidget;
class TFrameDesignerEditor;
class TObjectInspectorDlg;

namespace lcl {
class TComponent;
class TPersistent;
struct TClassInfo;
}  // namespace lcl

class TDesignManager : public QObject {
  Q_OBJECT
 public:
  // Window: where the actions' shortcuts work (the main window).
  explicit TDesignManager(QWidget* Window);
  ~TDesignManager() override;

  QAction* Action(TDesignCommandId Id) const;

  // { sessions }
  // An editor frame joins when its tab is made and leaves before it goes.
  void AddEditor(TFrameDesignerEditor* Editor);
  void RemoveEditor(TFrameDesignerEditor* Editor);
  const std::vector<TFrameDesignerEditor*>& Editors() const { return FEditors; }
  // The design the commands, the inspector and the hook act on.
  void SetActiveEditor(TFrameDesignerEditor* Editor);
  TFrameDesignerEditor* ActiveEditor() const { return FActive; }

  // { the inspector and the hook }
  void SetInspector(TObjectInspectorDlg* Inspector);
  // Shows the active design in the inspector, its root selected.
  void UpdateInspector();

  // { the palette }
  // The class the next press on a design places; none for the pointer.
  void SetPlacingClass(const lcl::TClassInfo* Class);
  const lcl::TClassInfo* PlacingClass() const { return FPlacingClass; }

  // The enabled state of every command, from the active design, the
  // focused text field and the clipboard.
  void UpdateActions();
  // { the user's editor }
  // The command that opens a handler's code: a program and its arguments,
  // where {file}, {line} and {column} stand for the place; empty for the
  // default (DefaultEditorCommand).
  void SetEditorCommand(const QStringList& Command) { FEditorCommand = Command; }
  // $VISUAL or $EDITOR (with +{line} {file}), else VS Code when it is on the
  // PATH; empty: the desktop's opener for the file.
  static QStringList DefaultEditorCommand();
  // Opens the implementation file of Editor's design at GoMethod; what
  // cannot be done is said through Error.
  void GoToHandler(TFrameDesignerEditor* Editor, const std::string& GoMethod);

  // Why a component whose name starts with a small letter or "_" cannot be
  // reached from Go, and the names of such components in a design.
  static QString PrivateNameNote();
  static QStringList PrivateComponentNames(const TFrameDesignerEditor* Editor);

  // The text field with the keyboard focus (also inside a spin or combo
  // box): the clipboard commands serve it first.
  static QWidget* FocusedEdit();

 signals:
  // Any change of a design, its handler requests included (the crash
  // backups listen).
  void DesignChanged(TFrameDesignerEditor* Editor);
  // A design's modified state may have changed.
  void ModifiedChanged(TFrameDesignerEditor* Editor);
  // A component was placed: the palette goes back to the pointer.
  void PlacingEnded();
  void Error(const QString& Message);

 private:
  void CreateActions(QWidget* Window);
  void Run(const TDesignCommand& Command);
  void RunOnText(const TDesignCommand& Command, QWidget* Edit);
  void InstallHookHandlers();
  void DesignerSelectionChanged(const std::vector<lcl::TPersistent*>& Selection);
  void InspectorSelectionChanged(const std::vector<lcl::TPersistent*>& Selection);
  void CreateDefaultHandler(lcl::TComponent* Component);
  void EditTabOrder(TFrameDesignerEditor* Editor);
  void WatchEditSelection(QWidget* Edit);
  // The Go name of C's default event handler when the design has it.
  std::string DefaultHandler(TFrameDesignerEditor* Editor, lcl::TComponent* C) const;

  std::vector<QAction*> FActions;  // by command id
  std::vector<TFrameDesignerEditor*> FEditors;
  TFrameDesignerEditor* FActive = nullptr;
  QPointer<TObjectInspectorDlg> FInspector;
  const lcl::TClassInfo* FPlacingClass = nullptr;
  bool FSyncingSelection = false;
  QStringList FEditorCommand;
  QMetaObject::Connection FSelectionWatch;
};

/*
 * Helpers shared by the GUI tests. Lookups of actions and named child objects record a test
 * failure when a name is missing. EnsureGuiApp creates one offscreen QApplication.
 * TScriptedDialogs answers each dialog from its queue, in order, and records what was asked. A
 * dialog whose queue is empty adds a gtest failure and returns a cancelling answer, so the code
 * under test keeps running.
 */
#include "gui_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <cstdlib>

#include "app/uMain.h"
#include "designer/uDesigner.h"
#include "lcl/controls.h"
#include "testdata.h"
#include "workspace/uFrameDesignerEditor.h"

QAction* Act(const TfrmMain& Main, const char* Name) {
  QAction* A = Main.FindAction(QString::fromLatin1(Name));
  // EXPECT rather than ASSERT: the test goes on and the caller gets the null pointer.
  EXPECT_NE(A, nullptr) << Name;
  return A;
}

QTabWidget* DesignTabs(const TfrmMain& Main) {
  return Part<QTabWidget>(Main, "enDesignerTabs");
}

void EditRoot(TFrameDesignerEditor* E, const std::function<void(lcl::TControl*)>& Change) {
  auto* Root = static_cast<lcl::TControl*>(E->DesignRoot());
  // Change runs inside the designer's ChangeComponents callback, with the root as the only listed
  // component.
  E->Designer()->ChangeComponents("Edit", {Root}, [&] { Change(Root); });
}

QObject* FindPart(const TfrmMain& Main, const char* Name) {
  QObject* P = Main.findChild<QObject*>(QString::fromLatin1(Name));
  EXPECT_NE(P, nullptr) << Name;
  return P;
}

void EnsureGuiApp() {
  if (QApplication::instance()) return;
  // Set only when unset, so a platform chosen by the caller wins.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Settings and backups live in the process's own folders (testdata.cpp).
  static int Argc = 1;
  // Static because QApplication keeps references to argc and argv for its whole lifetime.
  static char Name[] = "app_tests";
  static char* Argv[] = {Name, nullptr};
  // Never deleted; the check at the top makes every later call do nothing.
  new QApplication(Argc, Argv);
}

bool TScriptedDialogs::AskYesNo(QWidget*, const QString& Text) {
  Questions << Text;
  if (YesNoAnswers.empty()) {
    ADD_FAILURE() << "unexpected question: " << Text.toStdString();
    // An unscripted question counts as a "No".
    return false;
  }
  bool A = YesNoAnswers.front();
  YesNoAnswers.pop_front();
  return A;
}

TSaveChoice TScriptedDialogs::AskSaveChanges(QWidget*, const QString& DocumentName) {
  Questions << DocumentName;
  if (SaveChoices.empty()) {
    ADD_FAILURE() << "unexpected save question for " << DocumentName.toStdString();
    // An unscripted save question cancels.
    return TSaveChoice::scCancel;
  }
  TSaveChoice C = SaveChoices.front();
  SaveChoices.pop_front();
  return C;
}

TRestoreChoice TScriptedDialogs::AskRestoreBackup(QWidget*, const QString& Text) {
  Questions << Text;
  if (RestoreChoices.empty()) {
    ADD_FAILURE() << "unexpected restore question: " << Text.toStdString();
    // An unscripted restore question keeps.
    return TRestoreChoice::rcKeep;
  }
  TRestoreChoice C = RestoreChoices.front();
  RestoreChoices.pop_front();
  return C;
}

QString TScriptedDialogs::GetOpenFileName(QWidget*, const QString&, const QString&,
                                          const QString& Filter) {
  Filters << Filter;
  if (FileAnswers.empty()) {
    ADD_FAILURE() << "unexpected open dialog";
    // An empty string, which callers take as a cancelled dialog.
    return {};
  }
  QString A = FileAnswers.front();
  FileAnswers.pop_front();
  return A;
}

QString TScriptedDialogs::GetSaveFileName(QWidget*, const QString&, const QString& Proposed,
                                          const QString& Filter, const QString&) {
  // The proposal and filter are recorded before the queue is checked, so they are kept even when
  // the dialog was unexpected.
  ProposedNames << Proposed;
  Filters << Filter;
  if (FileAnswers.empty()) {
    ADD_FAILURE() << "unexpected save dialog";
    return {};
  }
  QString A = FileAnswers.front();
  FileAnswers.pop_front();
  return A;
}

int TScriptedDialogs::ExecModal(QDialog* Dialog) {
  // Without OnExec every modal dialog ends as if the user had closed it.
  return OnExec ? OnExec(Dialog) : QDialog::Rejected;
}

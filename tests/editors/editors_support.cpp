/*
 * Support for the editor tests: one QApplication for the whole run, and TScriptedEditorDialogs,
 * which shows each modal dialog, lets the test's OnExec drive it, and returns whatever result it
 * was left with, while file dialogs take their answers from FileAnswers in order.
 */
#include "editors_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

void EnsureGuiApp() {
  if (QApplication::instance()) return;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The statics outlive the QApplication, which keeps a reference to the argument count.
  static int Argc = 1;
  static char Name[] = "editors_tests";
  static char* Argv[] = {Name, nullptr};
  new QApplication(Argc, Argv);
}

int TScriptedEditorDialogs::ExecModal(QDialog* Dialog) {
  // Rejected is set before the script runs, so a dialog that nobody closes reports Rejected.
  Dialog->setResult(QDialog::Rejected);
  Dialog->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(Dialog));
  if (OnExec) OnExec(Dialog);
  const int Result = Dialog->result();
  Dialog->hide();
  return Result;
}

QString TScriptedEditorDialogs::Next() {
  if (FileAnswers.empty()) {
    ADD_FAILURE() << "unexpected file dialog";
    return {};
  }
  QString A = FileAnswers.front();
  FileAnswers.pop_front();
  return A;
}

void ClickButton(QDialog* Dialog, int StandardButton) {
  // Ours are named; a Qt dialog's is its only one.
  auto* Box = Dialog->findChild<QDialogButtonBox*>(QStringLiteral("btnsOKCancel"));
  if (!Box) Box = Dialog->findChild<QDialogButtonBox*>();
  ASSERT_NE(Box, nullptr);
  QPushButton* B = Box->button(QDialogButtonBox::StandardButton(StandardButton));
  ASSERT_NE(B, nullptr);
  QTest::mouseClick(B, Qt::LeftButton);
}

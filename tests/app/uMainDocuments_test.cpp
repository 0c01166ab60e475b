// Opening and saving must not change what the user did not change: the
// implementation file, a frame's bounds, the form's run-time place; and the
// edit commands follow whatever the user does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "app/uMain.h"
#include "document/uDesignForm.h"
#include "gui_support.h"
#include "lcl/forms.h"
#include "lcl/qt/qtwidgetset.h"
#include "lcl/streaming/objecttext.h"
#include "testdata.h"
#include "workspace/uDesignSurface.h"
#include "workspace/uFrameDesignerEditor.h"
#include "workspace/uPreviewForm.h"

namespace {

QString Q(const std::string& S) {
  return QString::fromStdString(S);
}

class MainDocuments : public ::testing::Test {
 protected:
  void SetUp() override { EnsureGuiApp(); }
  TScriptedDialogs Dialogs;
};

const char* const FormText =
    "object frmMain: TDesignForm\n  Left = 300\n  Height = 240\n  Top = 200\n  Width = 320\n"
    "  Caption = 'Main'\n  ClientHeight = 240\n  ClientWidth = 320\n  object Button1: TButton\n    "
    "Left = 10\n    Height = 25\n"
    "    Top = 10\n    Width = 75\n    Caption = 'OK'\n    TabOrder = 0\n  end\nend\n";

}  // namespace

// Runs once with CR LF and once with LF line breaks, so the implementation file has to come back
// byte for byte whichever break it uses, and never be normalised to the other.
TEST_F(MainDocuments, OpenAndSaveLeaveTheImplementationFileAsItWas) {
  for (const char* Break : {"\r\n", "\n"}) {
    SCOPED_TRACE(Break[0] == '\r' ? "CR LF" : "LF");
    const std::string Dir = testdata::TempDir();
    testdata::WriteFile(Dir + "/frmMain.pvd", lcl::ObjectTextToBinary(FormText));
    std::string Impl;
    // The last function names TForm1, the type a root named Form1 would have. The expected file is
    // the same text, so opening and saving frmMain must rewrite none of it.
    for (const char* Line :
         {"package main", "", "//::private::", "type TfrmMainFields struct {", "}", "",
          "func (f *TfrmMain) OnButton1Click(sender vcl.IObject) {", "    f.Close()", "}", "",
          "// Another form's type, named as the new tab was before the file named it.",
          "func show(f *TForm1) {", "}"})
      Impl += std::string(Line) + Break;
    // The implementation file sits beside the design and is named after its root plus "Impl.go".
    testdata::WriteFile(Dir + "/frmMainImpl.go", Impl);

    TfrmMain Main;
    ASSERT_TRUE(Main.OpenDesignFile(Q(Dir + "/frmMain.pvd")));
    TFrameDesignerEditor* E = Main.CurrentEditor();
    // Loading the root name frmMain from the file must not count as renaming it. A rename is the
    // step that would rewrite type names in the Go files.
    EXPECT_FALSE(E->Document().Rename().NameChanged) << "opening is no rename";
    Act(Main, "actFileSave")->trigger();
    EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join('\n').toStdString();
    // Both files are compared with exactly what was written. The .pvd must equal a fresh
    // conversion of FormText, so the surface's own placement of the form never reaches the file.
    EXPECT_EQ(testdata::ReadFile(Dir + "/frmMainImpl.go"), Impl);
    EXPECT_EQ(testdata::ReadFile(Dir + "/frmMain.pvd"), lcl::ObjectTextToBinary(FormText));
  }
}

TEST_F(MainDocuments, AFrameOpensAtItsSizeAndSavesUnchanged) {
  // At its parent's origin, and elsewhere: that place is the frame's own.
  for (const char* Place :
       {"  Left = 0\n  Height = 98\n  Top = 0\n", "  Left = 12\n  Height = 98\n  Top = 34\n"}) {
    SCOPED_TRACE(Place);
    // A 470 by 98 frame whose only child is a client-aligned panel filling it. The two passes
    // differ only in the frame's own Left and Top.
    const std::string Text =
        std::string("object Frame1: TFrame\n") + Place +
        "  Width = 470\n  Anchors = [akTop, akLeft, akRight]\n  ClientHeight = 98\n"
        "  ClientWidth = 470\n  TabOrder = 0\n  DesignLeft = 730\n  DesignTop = 220\n"
        "  object Panel1: TPanel\n    Left = 0\n    Height = 98\n    Top = 0\n"
        "    Width = 470\n    Align = alClient\n    TabOrder = 0\n  end\nend\n";
    const std::string Dir = testdata::TempDir();
    // Kept so the saved file can be compared with what was first written.
    const std::string Binary = lcl::ObjectTextToBinary(Text);
    testdata::WriteFile(Dir + "/frame1.pvd", Binary);
    TfrmMain Main;
    Main.show();
    ASSERT_TRUE(Main.OpenDesignFile(Q(Dir + "/frame1.pvd")));
    TFrameDesignerEditor* E = Main.CurrentEditor();
    // A TFrame root opens as a frame. FrameRoot is the frame hosted inside the design form.
    ASSERT_TRUE(E->IsFrame());
    lcl::TFrame* Frame = E->FrameRoot();
    // On the surface: at the form's client origin, the form as large as the frame.
    EXPECT_EQ(Frame->Left(), 0);
    EXPECT_EQ(Frame->Top(), 0);
    EXPECT_EQ(Frame->Width(), 470);
    // The design form's client area takes the frame's size, 470 by 98, whatever Left and Top the
    // file gave the frame.
    EXPECT_EQ(E->DesignForm()->ClientWidth(), 470);
    EXPECT_EQ(E->DesignForm()->ClientHeight(), 98);
    // The frame is not aligned to the form. Form and frame are tied by size, as the end of this
    // test checks.
    EXPECT_EQ(Frame->Align(), lcl::TAlign::alNone);
    // 478 is 8 + 470 and 106 is 8 + 98: the right band's place follows the frame's size.
    EXPECT_EQ(E->sBoundLineRight->geometry(), QRect(478, 0, 8, 106)) << "bands frame it";
    // Placing and sizing the frame on open must not mark the document modified.
    EXPECT_FALSE(E->IsModified());
    // The surface shows the frame and its panel at their model bounds.
    auto* Panel = static_cast<lcl::TControl*>(Frame->FindComponent("Panel1"));
    ASSERT_TRUE(Panel);
    // For the frame and its panel alike, the Qt widget's geometry must equal the model's Left,
    // Top, Width and Height.
    for (lcl::TControl* C : {static_cast<lcl::TControl*>(Frame), Panel}) {
      QWidget* W = lcl::qt::WidgetOf(C);
      ASSERT_TRUE(W) << C->Name();
      EXPECT_EQ(W->geometry(), QRect(C->Left(), C->Top(), C->Width(), C->Height())) << C->Name();
    }
    Act(Main, "actFileSave")->trigger();
    // Compared as LFM text, with both sides converted the same way. The saved frame keeps its own
    // Left and Top (0, 0 or 12, 34), although on the surface it sits at 0, 0.
    EXPECT_EQ(lcl::ObjectBinaryToText(testdata::ReadFile(Dir + "/frame1.pvd"),
                                      lcl::TObjectTextEncoding::oteLFM),
              lcl::ObjectBinaryToText(Binary, lcl::TObjectTextEncoding::oteLFM));

    // Sizing the form sizes the frame, and the other way round.
    E->DesignForm()->SetBounds(8, 8, 500, 120);
    // Setting the form's bounds to 500 by 120 resizes the frame to the same 500 by 120.
    EXPECT_EQ(Frame->Width(), 500);
    EXPECT_EQ(Frame->Height(), 120);
    // In the other direction, the frame's new 300 by 90 becomes the form's client size.
    Frame->SetBounds(0, 0, 300, 90);
    EXPECT_EQ(E->DesignForm()->ClientWidth(), 300);
    EXPECT_EQ(E->DesignForm()->ClientHeight(), 90);
  }
}

TEST_F(MainDocuments, EditCommandsFollowSelectionClipboardAndMenus) {
  TfrmMain Main;
  // The editors are placed inside the main window, so its actions can see them when they take
  // focus.
  auto* Edit = new QLineEdit(QStringLiteral("value text"), Part<QWidget>(Main, "pnlLeftInspector"));
  auto* Spin = new QSpinBox(Part<QWidget>(Main, "pnlLeftInspector"));
  // A QSpinBox ranges from 0 to 99 by default, so without this 12345 would be clamped to 99.
  Spin->setRange(0, 99999);
  Spin->setValue(12345);
  auto* Combo = new QComboBox(Part<QWidget>(Main, "pnlLeftInspector"));
  Combo->setEditable(true);
  Combo->setEditText(QStringLiteral("combo"));
  Main.show();
  // The window is made active so that setFocus and the simulated keys reach the editors.
  QApplication::setActiveWindow(&Main);

  // A selection made with the keys enables Copy at once.
  Edit->setFocus();
  Edit->setCursorPosition(0);
  // The clipboard is emptied so that Paste starts disabled below.
  QApplication::clipboard()->clear();
  Main.UpdateActions();
  EXPECT_FALSE(Act(Main, "actDesiCopy")->isEnabled());
  // No UpdateActions call follows this key. The selection made by Shift+Right alone has to enable
  // Copy.
  QTest::keyClick(Edit, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_TRUE(Act(Main, "actDesiCopy")->isEnabled());
  // Right without Shift drops the one-character selection, so Copy turns off again.
  QTest::keyClick(Edit, Qt::Key_Right);
  EXPECT_FALSE(Act(Main, "actDesiCopy")->isEnabled());

  // The clipboard gaining text enables Paste at once.
  EXPECT_FALSE(Act(Main, "actDesiPaste")->isEnabled());
  // Setting the clipboard text, with no other call, must enable Paste.
  QApplication::clipboard()->setText(QStringLiteral("x"));
  EXPECT_TRUE(Act(Main, "actDesiPaste")->isEnabled());

  // Spin boxes and editable combo boxes are text editors: Copy copies text.
  for (QWidget* Box : {static_cast<QWidget*>(Spin), static_cast<QWidget*>(Combo)}) {
    Box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Box);
    // Ctrl+A selects the whole text of the box. Copy then has to put "12345" or "combo" on the
    // clipboard.
    QTest::keyClick(Box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(Act(Main, "actDesiCopy")->isEnabled());
    Act(Main, "actDesiCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), Box == Spin ? "12345" : "combo");
  }

  // A state changed behind the window's back is put right as a menu opens.
  Act(Main, "actDesiCopy")->setEnabled(false);
  QMenu* EditMenu = nullptr;
  // Looks up the menu bar menu that holds Copy, without depending on that menu's name.
  for (QAction* A : Main.menuBar()->actions())
    if (A->menu() && A->menu()->actions().contains(Act(Main, "actDesiCopy"))) EditMenu = A->menu();
  ASSERT_TRUE(EditMenu);
  // Emitting aboutToShow stands for the menu being opened. The actions must be recomputed from the
  // focused combo box.
  emit EditMenu->aboutToShow();
  EXPECT_TRUE(Act(Main, "actDesiCopy")->isEnabled());
}

TEST_F(MainDocuments, PreviewOpensWhereTheProgramWould) {
  const std::string Dir = testdata::TempDir();
  testdata::WriteFile(Dir + "/main.pvd", lcl::ObjectTextToBinary(FormText));
  TfrmMain Main;
  ASSERT_TRUE(Main.OpenDesignFile(Q(Dir + "/main.pvd")));
  // On the surface, the form sits at 8, not at the Left = 300 stored in FormText.
  EXPECT_EQ(Main.CurrentEditor()->DesignForm()->Left(), 8) << "the surface's place";
  QPoint Seen(-1, -1);
  // The preview is modal, so trigger does not return until it closes. The 50 ms timer fires inside
  // the preview's event loop, records its position and closes it. If no modal widget exists by
  // then, Seen stays (-1, -1).
  QTimer::singleShot(50, [&] {
    if (QWidget* W = QApplication::activeModalWidget()) {
      Seen = W->pos();
      W->close();
    }
  });
  Act(Main, "actPreview")->trigger();
  // (300, 200) are the Left and Top from FormText, the run-time place.
  EXPECT_EQ(Seen, QPoint(300, 200));
  EXPECT_EQ(Main.CurrentEditor()->DesignForm()->Left(), 8);
  // Showing the preview moves neither the surface form nor the modified flag.
  EXPECT_FALSE(Main.CurrentEditor()->IsModified());
}

TEST(PreviewPlace, FollowsThePositionProperty) {
  // The arrays read as left, top, width, height. The form is 200 by 150 and stands at 300, 200.
  // Screen centring gives (1000 - 200) / 2 = 400 and (800 - 150) / 2 = 325. Centring on the owner
  // gives 100 + (400 - 200) / 2 = 200 and 100 + (300 - 150) / 2 = 175.
  const std::array<int, 4> Screen{0, 0, 1000, 800}, Owner{100, 100, 400, 300}, NoOwner{0, 0, 0, 0};
  struct TCase {
    int Position;
    // Held by reference to the arrays above, which outlive Cases.
    const std::array<int, 4>& Owner;
    // nullopt means the function leaves the place to the window manager.
    std::optional<std::pair<int, int>> Expected;
  };
  const TCase Cases[] = {
      {0, Owner, std::pair(300, 200)},    // poDesigned
      {1, Owner, std::nullopt},           // poDefault: the window manager's
      {2, Owner, std::nullopt},           // poDefaultPosOnly
      {3, Owner, std::pair(300, 200)},    // poDefaultSizeOnly keeps the place
      {4, Owner, std::pair(400, 325)},    // poScreenCenter
      {6, Owner, std::pair(200, 175)},    // poMainFormCenter
      {7, NoOwner, std::pair(400, 325)},  // poOwnerFormCenter without owner
      {8, Owner, std::pair(400, 325)},    // poWorkAreaCenter
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(PreviewTopLeft(C.Position, 300, 200, {200, 150}, Screen, C.Owner), C.Expected)
        << "Position " << C.Position;
}

// Every refusal names the file and the reason on one line, with the control
// characters of names and messages made visible; no tab is left behind.
TEST_F(MainDocuments, OpenRefusalsNameTheFileAndTheReason) {
  const std::string Dir = testdata::TempDir();
  // A named pipe has to be refused by its file type, and the message must say so.
  ASSERT_EQ(mkfifo((Dir + "/pipe.pvd").c_str(), 0600), 0);
  testdata::WriteFile(Dir + "/huge.pvd", "TPF0");
  // Extends the file to 2 << 30 bytes, that is 2048 MiB, behind a TPF0 start. That is above the
  // 256 MiB limit the message names.
  ASSERT_EQ(truncate((Dir + "/huge.pvd").c_str(), off_t(2) << 30), 0);
  testdata::WriteFile(Dir + "/\x1b[2Jjunk.pvd", "neither container, stream nor text");
  // A root name holding an escape sequence: the platform refuses it as a name.
  std::string Bin = lcl::ObjectTextToBinary("object Form1: TForm\nend\n");
  // The new name has the same five-byte length as "Form1", so the stream keeps its layout apart
  // from the name.
  Bin.replace(Bin.find("Form1"), 5, "F\x1b[2J");
  // The byte before the name is set to 5, the new name's length, so reading gets as far as the
  // check on the name.
  Bin[Bin.find("F\x1b[2J") - 1] = char(5);
  testdata::WriteFile(Dir + "/badname.pvd", Bin);
  // Each Expected is only a part of the message. Control bytes appear written out as the text
  // \x1B.
  const struct {
    std::string File, Expected;
  } Cases[] = {
      {Dir + "/pipe.pvd", "Cannot open file \"" + Dir + "/pipe.pvd\": it is a named pipe"},
      {Dir + "/huge.pvd", "\": it is 2048 MiB; files larger than 256 MiB are refused"},
      {Dir + "/missing.pvd", "missing.pvd\": No such file or directory"},
      {Dir + "/\x1b[2Jjunk.pvd", "\"" + Dir + "/\\x1B[2Jjunk.pvd\" cannot be opened: "},
      {Dir + "/badname.pvd", "F\\x1B[2J"},
  };
  TfrmMain Main;
  // Tab count before any refusal: none of them may add a tab.
  const int Tabs = DesignTabs(Main)->count();
  for (const auto& C : Cases) {
    // Cleared for each case, so exactly one error has to come from each refusal.
    Dialogs.Errors.clear();
    EXPECT_FALSE(Main.OpenDesignFile(Q(C.File))) << C.File;
    ASSERT_EQ(Dialogs.Errors.size(), 1) << C.File;
    const std::string Shown = Dialogs.Errors.front().toStdString();
    EXPECT_NE(Shown.find(C.Expected), std::string::npos) << Shown;
    // No raw escape byte and no line break: the whole message stays on one line.
    EXPECT_EQ(Shown.find_first_of("\x1b\n"), std::string::npos) << Shown;
    EXPECT_EQ(DesignTabs(Main)->count(), Tabs);
  }
}

TEST_F(MainDocuments, SkippedCommandLineArgumentsAreReportedOnce) {
  const std::string Dir = testdata::TempDir();
  testdata::WriteFile(Dir + "/a.lfm", "object Form1: TForm\nend\n");
  // One unknown extension, one design, one option-like word and one name holding an escape byte.
  // Only a.lfm is a design.
  TfrmMain Main({Q(Dir + "/notes.txt"), Q(Dir + "/a.lfm"), Q("--frobnicate"), Q("x\x1b[2J.go")});
  // All skipped arguments are gathered into a single message, not one dialog each.
  ASSERT_EQ(Dialogs.Errors.size(), 1) << Dialogs.Errors.join("|").toStdString();
  const QString Shown = Dialogs.Errors.front();
  // The message names every skipped argument, shows the escape byte as text, and lists the
  // accepted extensions.
  for (const char* Part : {"notes.txt", "--frobnicate", "x\\x1B[2J.go", ".pvd, .lfm"})
    EXPECT_TRUE(Shown.contains(QString::fromUtf8(Part))) << Part << Shown.toStdString();
  EXPECT_FALSE(Shown.contains(QString::fromUtf8("a.lfm")));
  EXPECT_EQ(DesignTabs(Main)->count(), 2);  // the opened design and the new one
}

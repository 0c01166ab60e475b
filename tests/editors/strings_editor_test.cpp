// The strings editor and the text dialog, driven by keys and clicks: edits
// reach the list only on OK, lines survive the box both ways, files are
// UTF-8, line breaks of a caption stay as they were given.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "editors/uStringsEditor.h"
#include "editors/uTextDialog.h"
#include "editors_support.h"
#include "lcl/stringlist.h"

using namespace lcl;

namespace {

// Copies a TStrings into a vector so whole lists compare in one EXPECT_EQ.
std::vector<std::string> LinesOf(const TStrings& S) {
  std::vector<std::string> R;
  for (int I = 0; I < S.Count(); ++I) R.push_back(S.Get(I));
  return R;
}

void Fill(TStrings& S, const std::vector<std::string>& Lines) {
  // Clearing first lets the fixture's list be refilled case after case.
  S.Clear();
  for (const std::string& L : Lines) S.Add(L);
}

// Replaces the box's text the way a user does: select all, type.
void TypeInto(QPlainTextEdit* Edit, const QString& Text) {
  Edit->setFocus();
  // Ctrl+A selects everything so the typing below replaces the text instead of inserting into it.
  QTest::keyClick(Edit, Qt::Key_A, Qt::ControlModifier);
  // Each '\n' becomes a Return press, so an empty piece between two newlines types an empty line.
  const QStringList Lines = Text.split(QLatin1Char('\n'));
  for (int I = 0; I < Lines.size(); ++I) {
    if (I > 0) QTest::keyClick(Edit, Qt::Key_Return);
    for (QChar Ch : Lines[I]) {
      // Qt Test types only ASCII by character; others go as key and text.
      if (Ch.unicode() < 128)
        QTest::keyClick(Edit, char(Ch.unicode()));
      else
        QTest::sendKeyEvent(QTest::Click, Edit, Qt::Key(Ch.toUpper().unicode()), QString(Ch),
                            Qt::NoModifier);
    }
  }
}

// Each test gets its own scripted dialogs and list.
struct StringsEditor : ::testing::Test {
  StringsEditor() { EnsureGuiApp(); }
  TScriptedEditorDialogs Dialogs;
  TStringList List;
};

}  // namespace

TEST_F(StringsEditor, TypedLinesReachTheListOnOKAndNeverOnCancel) {
  Fill(List, {"one", "Key=Value"});
  QString ShownAtStart, Counts;
  Dialogs.OnExec = [&](QDialog* D) {
    auto* Ed = static_cast<TfrmStringsEditor*>(D);
    ShownAtStart = Ed->memLines->toPlainText();
    // Four lines, one of them empty and one with a non-ASCII letter, replace the two shown at
    // start.
    TypeInto(Ed->memLines, QStringLiteral("alpha\nName=Välue\n\nlast"));
    Counts = Ed->lblCounts->text();
    // Ctrl+Return confirms the dialog just as OK does.
    QTest::keyClick(Ed->memLines, Qt::Key_Return, Qt::ControlModifier);
  };
  ASSERT_TRUE(EditStringsDialog(nullptr, QStringLiteral("ListBox1.Items"), List));
  EXPECT_EQ(ShownAtStart, QStringLiteral("one\nKey=Value"));
  // The non-ASCII letter reaches the list as a multi-byte string, and Values still finds the Name=
  // line.
  EXPECT_EQ(LinesOf(List), (std::vector<std::string>{"alpha", "Name=V\xC3\xA4lue", "", "last"}));
  EXPECT_EQ(List.Values("Name"), "V\xC3\xA4lue");
  // 19 = 5 ("alpha") + 10 ("Name=Välue") + 0 + 4 ("last"): line breaks are not counted and the
  // non-ASCII letter counts once.
  EXPECT_EQ(Counts, QStringLiteral("4 lines, 19 characters"));

  Dialogs.OnExec = [&](QDialog* D) {
    auto* Ed = static_cast<TfrmStringsEditor*>(D);
    TypeInto(Ed->memLines, QStringLiteral("thrown away"));
    ClickButton(D, QDialogButtonBox::Cancel);
  };
  EXPECT_FALSE(EditStringsDialog(nullptr, QString(), List));
  // Cancel leaves the four lines from the OK run.
  EXPECT_EQ(LinesOf(List).size(), 4u);
  // Esc cancels too.
  Dialogs.OnExec = [&](QDialog* D) {
    auto* Ed = static_cast<TfrmStringsEditor*>(D);
    TypeInto(Ed->memLines, QStringLiteral("thrown away"));
    QTest::keyClick(Ed->memLines, Qt::Key_Escape);
  };
  EXPECT_FALSE(EditStringsDialog(nullptr, QString(), List));
  EXPECT_EQ(LinesOf(List).front(), "alpha");
}

// Load and save round-trip every list unchanged, including the empty list, empty lines at either
// end, leading spaces and tabs.
TEST_F(StringsEditor, EveryListSurvivesTheBoxUnchanged) {
  const std::vector<std::vector<std::string>> Cases = {
      {}, {""}, {"", ""}, {"a", ""}, {"", "b"}, {"a", "", "c"}, {"  indented", "tab\there"}};
  for (const auto& Lines : Cases) {
    Fill(List, Lines);
    TfrmStringsEditor Ed;
    Ed.LoadFromStrings(List);
    TStringList Out;
    // The "stale" line shows that SaveToStrings replaces the target's content rather than
    // appending to it.
    Out.Add("stale");
    Ed.SaveToStrings(Out);
    EXPECT_EQ(LinesOf(Out), Lines) << Lines.size() << " lines";
  }
}

TEST_F(StringsEditor, ClearSaveAndLoadWorkThroughTheButtons) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const QString Saved = Dir.filePath(QStringLiteral("saved.txt"));
  const QString Windows = Dir.filePath(QStringLiteral("windows.txt"));
  {
    QFile F(Windows);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    // The file is written with three leading bytes before the text and CRLF line endings.
    F.write("\xEF\xBB\xBFz\xC3\xBCrich\r\nsecond\r\n");
  }
  Fill(List, {"a", "b"});
  QByteArray SavedBytes;
  QString AfterClear;
  // Answers are taken in order: the save gets Saved, the first load the missing file, the second
  // load windows.txt. The empty check at the end proves all three were asked for.
  Dialogs.FileAnswers = {Saved, Dir.filePath(QStringLiteral("missing.txt")), Windows};
  Dialogs.OnExec = [&](QDialog* D) {
    auto* Ed = static_cast<TfrmStringsEditor*>(D);
    QTest::mouseClick(Ed->btnSave, Qt::LeftButton);
    QFile F(Saved);
    if (F.open(QIODevice::ReadOnly)) SavedBytes = F.readAll();
    QTest::mouseClick(Ed->btnClear, Qt::LeftButton);
    AfterClear = Ed->memLines->toPlainText();
    QTest::mouseClick(Ed->btnLoad, Qt::LeftButton);  // missing: an error, box as it was
    QTest::mouseClick(Ed->btnLoad, Qt::LeftButton);
    ClickButton(D, QDialogButtonBox::Ok);
  };
  ASSERT_TRUE(EditStringsDialog(nullptr, QString(), List));
  // Saving writes LF endings with a newline after every line, the last one included.
  EXPECT_EQ(SavedBytes, QByteArray("a\nb\n"));
  EXPECT_TRUE(AfterClear.isEmpty());
  // Exactly one error, from the missing file; the successful load reports none.
  ASSERT_EQ(Dialogs.Errors.size(), 1);
  EXPECT_TRUE(Dialogs.Errors[0].contains(QStringLiteral("missing.txt")));
  // Neither the leading bytes nor the CRs reach the list.
  EXPECT_EQ(LinesOf(List), (std::vector<std::string>{"z\xC3\xBCrich", "second"}));
  EXPECT_TRUE(Dialogs.FileAnswers.empty());
}

TEST_F(StringsEditor, TextDialogKeepsLineBreaksAndConfirmsWithCtrlEnter) {
  struct TCase {
    std::string Given;
    QString Typed;  // empty: left as it is
    std::string Expected;
  };
  // When the given text uses CRLF, typed LF breaks come back as CRLF. Text left untouched comes
  // back byte for byte, even with a lone CR.
  const TCase Cases[] = {
      {"first", "top\nbottom", "top\nbottom"},
      {"a\r\nb", "x\ny", "x\r\ny"},  // CRLF text stays CRLF
      {"a\rb\r\n", {}, "a\rb\r\n"},  // untouched: byte for byte
      {"", "one", "one"},
  };
  for (const TCase& C : Cases) {
    std::string Text = C.Given;
    Dialogs.OnExec = [&](QDialog* D) {
      auto* Ed = static_cast<TfrmTextEditor*>(D);
      // isNull tells the untouched case ({}) apart from typed text.
      if (!C.Typed.isNull()) TypeInto(Ed->memText, C.Typed);
      QTest::keyClick(Ed->memText, Qt::Key_Return, Qt::ControlModifier);
    };
    // Returns true on confirm and writes the edited text back through the reference.
    ASSERT_TRUE(EditTextDialog(nullptr, QStringLiteral("Caption"), Text)) << C.Given;
    EXPECT_EQ(Text, C.Expected) << C.Given;
  }
  std::string Kept = "kept";
  Dialogs.OnExec = [&](QDialog* D) {
    TypeInto(static_cast<TfrmTextEditor*>(D)->memText, QStringLiteral("lost"));
    ClickButton(D, QDialogButtonBox::Cancel);
  };
  EXPECT_FALSE(EditTextDialog(nullptr, QString(), Kept));
  EXPECT_EQ(Kept, "kept");
}

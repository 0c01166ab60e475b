// The picture / bitmap / icon dialog driven by real clicks on the offscreen
// platform; file names come through the editor's hooks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <deque>

#include "editors/uGraphicEditor.h"
#include "testdata.h"

namespace {

// Creates the application object once; the arguments are static because QApplication keeps
// referring to them for as long as it exists.
void EnsureApp() {
  static int Argc = 1;
  static char Name[] = "editors_tests";
  static char* Argv[] = {Name, nullptr};
  if (!QApplication::instance()) new QApplication(Argc, Argv);
}

QString Image(const char* Name) {
  return QString::fromStdString(testdata::DataDir() + "/images/" + Name);
}

// Answers file dialogs from a list, records errors, and runs each modal
// dialog through OnExec (shown, so clicks reach it).
struct TScript {
  // Each open dialog takes the front list of Opens, and each save dialog takes the front name of
  // Saves.
  std::deque<QStringList> Opens;
  std::deque<QString> Saves;
  QStringList Errors;
  std::function<void(QDialog*)> OnExec;

  TScript() {
    EnsureApp();
    auto& H = GraphicEditorHooks();
    // An open dialog with no answer left is recorded as a failure and returns an empty list, the
    // same as a cancelled dialog.
    H.OpenFileNames = [this](QWidget*, const QString&, const QString&, bool) {
      EXPECT_FALSE(Opens.empty()) << "an open dialog nobody answers";
      if (Opens.empty()) return QStringList();
      QStringList A = Opens.front();
      Opens.pop_front();
      return A;
    };
    H.SaveFileName = [this](QWidget*, const QString&, const QString&, const QString&) {
      EXPECT_FALSE(Saves.empty()) << "a save dialog nobody answers";
      if (Saves.empty()) return QString();
      QString A = Saves.front();
      Saves.pop_front();
      return A;
    };
    H.ShowError = [this](QWidget*, const QString& Text) { Errors << Text; };
    // The dialog is shown rather than executed so that QTest clicks reach its buttons; the value
    // returned is the result that OK or Cancel left on it.
    H.ExecModal = [this](QDialog* D) {
      D->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(D));
      if (OnExec) OnExec(D);
      D->hide();
      return D->result();
    };
  }
  // Resets the hooks, because the installed lambdas capture this and must not run after the script
  // is gone.
  ~TScript() { ResetGraphicEditorHooks(); }
};

TGraphicEditorDialog* Dlg(QDialog* D) {
  return qobject_cast<TGraphicEditorDialog*>(D);
}

// Asserts the button is enabled first: a click on a disabled button does nothing, and the test
// would only fail later and less clearly.
void Click(QPushButton* B) {
  ASSERT_TRUE(B->isEnabled()) << B->text().toStdString();
  QTest::mouseClick(B, Qt::LeftButton);
}

}  // namespace

// The first run loads a file and then cancels, so the picture stays empty; the second run loads
// the same file and confirms with OK.
TEST(GraphicEditor, LoadThenOkWritesThePictureCancelLeavesIt) {
  TScript S;
  lcl::TPicture Picture;
  S.Opens = {{Image("tiny.png")}};
  S.OnExec = [](QDialog* D) {
    EXPECT_EQ(Dlg(D)->lblSize->text(), "(none)");
    EXPECT_FALSE(Dlg(D)->btnSave->isEnabled());
    Click(Dlg(D)->btnLoad);
    EXPECT_EQ(Dlg(D)->lblSize->text(), QString("2 × 2, PNG"));
    Click(Dlg(D)->btnCancel);
  };
  EXPECT_FALSE(EditGraphicDialog(nullptr, "Image1.Picture", Picture));
  EXPECT_FALSE(Picture.Graphic());

  // Opens is filled again because the first run used up its answer.
  S.Opens = {{Image("tiny.png")}};
  S.OnExec = [](QDialog* D) {
    Click(Dlg(D)->btnLoad);
    Click(Dlg(D)->btnOK);
  };
  EXPECT_TRUE(EditGraphicDialog(nullptr, "Image1.Picture", Picture));
  ASSERT_TRUE(Picture.Graphic());
  EXPECT_EQ(Picture.Graphic()->StreamClassName(), "TPngImage");
  EXPECT_EQ(Picture.Graphic()->ImageBytes(), testdata::ReadFile(Image("tiny.png").toStdString()));

  // Save writes the file the picture holds; Clear then OK empties it.
  const QString Saved = QString::fromStdString(testdata::TempDir() + "/out.png");
  S.Saves = {Saved};
  // The third run saves the held image, then clears it and confirms, so the picture ends up empty
  // while the saved file keeps the PNG bytes.
  S.OnExec = [](QDialog* D) {
    EXPECT_EQ(Dlg(D)->lblSize->text(), QString("2 × 2, PNG"));
    Click(Dlg(D)->btnSave);
    Click(Dlg(D)->btnClear);
    EXPECT_FALSE(Dlg(D)->btnClear->isEnabled());
    Click(Dlg(D)->btnOK);
  };
  EXPECT_TRUE(EditGraphicDialog(nullptr, "Image1.Picture", Picture));
  EXPECT_FALSE(Picture.Graphic());
  EXPECT_EQ(testdata::ReadFile(Saved.toStdString()),
            testdata::ReadFile(Image("tiny.png").toStdString()));
  EXPECT_TRUE(S.Errors.isEmpty()) << S.Errors.join("\n").toStdString();
}

// What each kind of property ends up holding for each kind of file.
TEST(GraphicEditor, EachPropertyKindKeepsOrConvertsTheFile) {
  // Each case loads a file through LoadFile and writes it into the target with WriteTo, without
  // showing the dialog.
  TScript S;
  struct TCase {
    const char* Property;  // TPicture, TBitmap, TIcon
    const char* File;
    const char* Class;  // of the graphic held after OK
    lcl::TGraphicFormat Format;
    bool Verbatim;  // the file's own bytes
  } Cases[] = {
      {"TPicture", "tiny.jpg", "TJpegImage", lcl::TGraphicFormat::gfJpeg, true},
      {"TPicture", "tiny.gif", "TGIFImage", lcl::TGraphicFormat::gfGif, true},
      {"TPicture", "tiny.ico", "TIcon", lcl::TGraphicFormat::gfIco, true},
      {"TPicture", "tiny.xpm", "TPixmap", lcl::TGraphicFormat::gfXpm, true},
      {"TPicture", "tiny.cur", "TCursorImage", lcl::TGraphicFormat::gfCur, true},
      {"TBitmap", "tiny.bmp", "TBitmap", lcl::TGraphicFormat::gfBmp, true},
      {"TBitmap", "tiny.png", "TBitmap", lcl::TGraphicFormat::gfBmp, false},
      {"TIcon", "tiny.ico", "TIcon", lcl::TGraphicFormat::gfIco, true},
      {"TIcon", "tiny.png", "TIcon", lcl::TGraphicFormat::gfIco, false},
  };
  const QImage Png = DecodeGraphicImage(testdata::ReadFile(Image("tiny.png").toStdString()));
  ASSERT_FALSE(Png.isNull());
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Property) + " " + C.File);
    std::unique_ptr<lcl::TPersistent> Target;
    // A TPicture is created directly; a bitmap or icon is created by its class name through
    // CreateGraphic.
    if (C.Property == std::string("TPicture"))
      Target = std::make_unique<lcl::TPicture>();
    else
      Target = lcl::CreateGraphic(C.Property);
    TGraphicEditorDialog D(nullptr, "Edit", *Target);
    QString Error;
    ASSERT_TRUE(D.LoadFile(Image(C.File), Error)) << Error.toStdString();
    D.WriteTo(*Target);
    auto* Picture = dynamic_cast<lcl::TPicture*>(Target.get());
    // For a picture, the graphic it holds is checked; otherwise the target is itself the graphic.
    const lcl::TGraphic* G =
        Picture ? Picture->Graphic() : dynamic_cast<lcl::TGraphic*>(Target.get());
    ASSERT_TRUE(G);
    EXPECT_EQ(G->StreamClassName(), C.Class);
    EXPECT_EQ(G->Format(), C.Format);
    const std::string File = testdata::ReadFile(Image(C.File).toStdString());
    // Verbatim cases keep the file's own bytes; converted cases must hold different bytes that
    // still decode to a 2 × 2 image.
    EXPECT_EQ(G->ImageBytes() == File, C.Verbatim);
    QImage Shown = DecodeGraphicImage(G->ImageBytes());
    ASSERT_FALSE(Shown.isNull());
    EXPECT_EQ(Shown.size(), QSize(2, 2));
    // Alpha is compared for every pixel, but colour only where alpha is not zero, since a fully
    // transparent pixel's colour need not survive conversion.
    if (!C.Verbatim) {
      // Converted images keep every pixel, alpha included.
      for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 2; ++X) {
          QRgb A = Png.pixel(X, Y), B = Shown.pixel(X, Y);
          EXPECT_EQ(qAlpha(A), qAlpha(B));
          if (qAlpha(A)) {
            EXPECT_EQ(A, B) << X << "," << Y;
          }
        }
    }
  }
}

// Four loads are made: a file that is not an image, a cut PNG, a missing file, and an empty answer
// that cancels; only the first three produce errors.
TEST(GraphicEditor, RefusedFilesLeaveTheGraphicAndSayWhy) {
  TScript S;
  lcl::TBitmap Glyph;
  Glyph.LoadFromBytes(testdata::ReadFile(Image("tiny.bmp").toStdString()));
  const std::string Before = Glyph.Data();
  S.Opens = {{Image("notimage.png")}, {Image("cut.png")}, {Image("missing.png")}, {}};
  S.OnExec = [](QDialog* D) {
    for (int I = 0; I < 4; ++I) Click(Dlg(D)->btnLoad);  // the last is cancelled
    EXPECT_EQ(Dlg(D)->lblSize->text(), QString("2 × 2, BMP"));
    Click(Dlg(D)->btnOK);
  };
  EXPECT_TRUE(EditGraphicDialog(nullptr, "BitBtn1.Glyph", Glyph));
  // After OK the glyph still holds its original bitmap data, because every load was refused or
  // cancelled.
  EXPECT_EQ(Glyph.Data(), Before);
  ASSERT_EQ(S.Errors.size(), 3);
  EXPECT_TRUE(S.Errors[0].contains("not an image")) << S.Errors[0].toStdString();
  EXPECT_TRUE(S.Errors[1].contains("not a valid PNG")) << S.Errors[1].toStdString();
  EXPECT_TRUE(S.Errors[2].contains("missing.png")) << S.Errors[2].toStdString();
}

// Two files are dropped in turn; both drag-enter events are accepted, but only the icon loads,
// while the second drop is refused and records one error.
TEST(GraphicEditor, ADroppedFileLoadsLikeLoad) {
  TScript S;
  lcl::TIcon Icon;
  TGraphicEditorDialog D(nullptr, "Form1.Icon", Icon);
  for (const char* File : {"tiny.ico", "notimage.png"}) {
    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile(Image(File))});
    QDragEnterEvent Enter(QPoint(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(&D, &Enter);
    EXPECT_TRUE(Enter.isAccepted());
    QDropEvent Drop(QPointF(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(&D, &Drop);
  }
  EXPECT_EQ(D.lblSize->text(), QString("2 × 2, ICO"));  // the refused drop changed nothing
  ASSERT_EQ(S.Errors.size(), 1);
  // WriteTo stores the dropped icon file's own bytes in the icon.
  D.WriteTo(Icon);
  EXPECT_EQ(Icon.ImageBytes(), testdata::ReadFile(Image("tiny.ico").toStdString()));
}

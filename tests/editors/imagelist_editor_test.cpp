// The image list editor driven by real clicks on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <deque>

#include "editors/uGraphicEditor.h"
#include "editors/uImageListEditor.h"
#include "lcl/typinfo.h"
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

// The image list is released through Free, not delete.
struct TListDeleter {
  void operator()(lcl::TCustomImageList* L) const { L->Free(); }
};
using TListPtr = std::unique_ptr<lcl::TCustomImageList, TListDeleter>;

// Creates an unowned image list with the TImageList class info, named ImageList1.
TListPtr NewList() {
  TListPtr L(new lcl::TCustomImageList(nullptr, &lcl::ClassInfoOf("TImageList")));
  L->SetName("ImageList1");
  return L;
}

struct TScript {
  std::deque<QStringList> Opens;
  std::deque<QString> Saves;
  QStringList Errors;
  std::function<void(TImageListEditorDialog*)> OnExec;

  TScript() {
    EnsureApp();
    auto& H = GraphicEditorHooks();
    // An open dialog with no answer left is recorded as a failure and returns an empty list, which
    // the editor sees as cancelled.
    H.OpenFileNames = [this](QWidget*, const QString&, const QString&, bool) {
      EXPECT_FALSE(Opens.empty());
      QStringList A = Opens.empty() ? QStringList() : Opens.front();
      if (!Opens.empty()) Opens.pop_front();
      return A;
    };
    H.SaveFileName = [this](QWidget*, const QString&, const QString&, const QString&) {
      EXPECT_FALSE(Saves.empty());
      QString A = Saves.empty() ? QString() : Saves.front();
      if (!Saves.empty()) Saves.pop_front();
      return A;
    };
    H.ShowError = [this](QWidget*, const QString& Text) { Errors << Text; };
    H.ExecModal = [this](QDialog* D) {
      D->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(D));
      // OnExec receives the dialog as a TImageListEditorDialog; the cast yields null for any other
      // dialog class.
      if (OnExec) OnExec(qobject_cast<TImageListEditorDialog*>(D));
      D->hide();
      return D->result();
    };
  }
  ~TScript() { ResetGraphicEditorHooks(); }
};

void Click(QPushButton* B) {
  ASSERT_TRUE(B->isEnabled()) << B->text().toStdString();
  QTest::mouseClick(B, Qt::LeftButton);
}

void ClickItem(QListWidget* L, int Row) {
  QRect R = L->visualItemRect(L->item(Row));
  QTest::mouseClick(L->viewport(), Qt::LeftButton, {}, R.center());
}

// The first pixel's colour of every image, as letters: red R, green G, blue B.
QString Colours(const lcl::TCustomImageList& L) {
  QString S;
  for (int I = 0; I < L.Count(); ++I) {
    // Samples pixel (8, 8), the centre of a 16 × 16 image, and checks red, then green, then blue
    // against 200; for example 0xFF00FF00 has red 0 and green 255, so it gives 'G'.
    QRgb P = ImageListPixmap(&L, I).toImage().pixel(8, 8);
    S += qRed(P) > 200 ? 'R' : qGreen(P) > 200 ? 'G' : qBlue(P) > 200 ? 'B' : '?';
  }
  return S;
}

}  // namespace

TEST(ImageListEditor, AddSplitsStripsScalesOthersAndOkAppliesOnce) {
  TScript S;
  TListPtr List = NewList();
  // A strip of three, a 2 x 2 image that is scaled, and a file that is refused.
  S.Opens = {{Image("strip3x16.png"), Image("tiny.png"), Image("notimage.png")}};
  S.OnExec = [](TImageListEditorDialog* D) {
    EXPECT_EQ(D->lblSize->text(), QString("Width: 16    Height: 16"));
    EXPECT_FALSE(D->btnDelete->isEnabled());
    Click(D->btnAdd);
    ASSERT_EQ(D->lvImages->count(), 4);
    EXPECT_EQ(D->lvImages->item(3)->text(), "3");
    EXPECT_EQ(D->lblStatus->text(), QString("Added 4 images: strip3x16.png (48 × 16) cut into 3; "
                                            "tiny.png (2 × 2) scaled to 16 × 16"));
    ClickItem(D->lvImages, 0);
    EXPECT_EQ(D->Selected(), 0);
    EXPECT_FALSE(D->btnMoveLeft->isEnabled());
    // The selection moves with the item, from row 0 to row 1.
    Click(D->btnMoveRight);  // R G B x -> G R B x
    EXPECT_EQ(D->Selected(), 1);
    ClickItem(D->lvImages, 3);
    // Deleting the last row selects the new last row, index 2.
    Click(D->btnDelete);  // the scaled image goes
    EXPECT_EQ(D->lvImages->count(), 3);
    EXPECT_EQ(D->Selected(), 2);
    Click(D->btnOK);
  };
  int Applied = 0;
  // The change callback runs once, after the dialog closes, and the list is still empty before
  // Change runs, so the edits were made on the dialog's own copy.
  EXPECT_TRUE(EditImageListDialog(nullptr, List.get(), [&](const std::function<void()>& Change) {
    ++Applied;
    EXPECT_EQ(List->Count(), 0);  // nothing touched before the change runs
    Change();
  }));
  EXPECT_EQ(Applied, 1);
  EXPECT_EQ(Colours(*List), "GRB");
  ASSERT_EQ(S.Errors.size(), 1);
  EXPECT_TRUE(S.Errors[0].contains("notimage.png"));

  // Cancel, or OK without a change, applies nothing.
  S.OnExec = [](TImageListEditorDialog* D) {
    Click(D->btnClear);
    Click(D->btnCancel);
  };
  // Cancel returns false without calling the change callback, and OK with no edits does the same.
  EXPECT_FALSE(EditImageListDialog(nullptr, List.get(), [&](auto&) { ++Applied; }));
  S.OnExec = [](TImageListEditorDialog* D) { Click(D->btnOK); };
  EXPECT_FALSE(EditImageListDialog(nullptr, List.get(), [&](auto&) { ++Applied; }));
  EXPECT_EQ(Applied, 1);
  EXPECT_EQ(Colours(*List), "GRB");
}

TEST(ImageListEditor, ReplaceAndSaveWorkOnTheSelectedImage) {
  TScript S;
  TListPtr List = NewList();
  // Each vector holds 256 ARGB pixels, one 16 × 16 image.
  std::vector<uint32_t> Red(256, 0xFFFF0000), Blue(256, 0xFF0000FF);
  List->Add(Red);
  List->Add(Red);
  const QString Saved = QString::fromStdString(testdata::TempDir() + "/one.png");
  S.Opens = {{Image("strip3x16.png")}};  // replacing takes the strip's first image
  S.Saves = {Saved};
  S.OnExec = [](TImageListEditorDialog* D) {
    ClickItem(D->lvImages, 1);
    Click(D->btnReplace);
    EXPECT_TRUE(
        D->lblStatus->text().startsWith("Image 1 replaced by strip3x16.png (48 × 16) cut into 3"))
        << D->lblStatus->text().toStdString();
    EXPECT_EQ(Colours(D->List()), "RR");  // the strip's first image is red too
    Click(D->btnSave);
    Click(D->btnOK);
  };
  // Returns false because the replacement leaves the pixels the same, so no change is reported;
  // the save still wrote the selected image to disk.
  EXPECT_FALSE(EditImageListDialog(nullptr, List.get(), [](auto& C) { C(); }));  // same pixels
  QImage Back(Saved);
  ASSERT_FALSE(Back.isNull());
  EXPECT_EQ(Back.size(), QSize(16, 16));
  EXPECT_EQ(Back.pixel(0, 0), 0xFFFF0000u);

  // The dialog copies the list when it is built, so replacing image 0 in the list afterwards
  // leaves the dialog's images red and the dialog unmodified.
  TImageListEditorDialog D(nullptr, *List);
  D.Select(0);
  List->Replace(0, Blue, 16, 16);  // the dialog works on its own copy
  EXPECT_EQ(Colours(D.List()), "RR");
  EXPECT_FALSE(D.Modified());
  QString Error;
  // A cut PNG cannot replace the selected image; ReplaceFile returns false and fills Error.
  EXPECT_FALSE(D.ReplaceFile(Image("cut.png"), Error));
  EXPECT_FALSE(Error.isEmpty());
}

TEST(ImageListEditor, UnreadableImagesAreShownReadOnly) {
  TScript S;
  TListPtr List = NewList();
  // This data is in a format the dialog cannot read, so it shows the list read-only and only Clear
  // stays enabled.
  const std::string Delphi = "IL" + std::string(40, '\1');
  List->SetImageData(Delphi, {});
  TImageListEditorDialog D(nullptr, *List);
  EXPECT_TRUE(D.lblStatus->text().contains("Delphi")) << D.lblStatus->text().toStdString();
  for (QPushButton* B :
       {D.btnAdd, D.btnReplace, D.btnDelete, D.btnMoveLeft, D.btnMoveRight, D.btnSave})
    EXPECT_FALSE(B->isEnabled()) << B->text().toStdString();
  EXPECT_TRUE(D.btnClear->isEnabled());  // dropping them is still possible
  QStringList Errors;
  // AddFiles adds nothing while the images are unreadable, and the original list keeps no readable
  // image at index 0.
  EXPECT_EQ(D.AddFiles({Image("tiny.png")}, Errors), 0);
  EXPECT_FALSE(D.Modified());
  EXPECT_TRUE(ImageListPixmap(List.get(), 0).isNull());
}

// The list holds one red image at 16 and at 32 pixels; adding the three-image strip must grow both
// sizes in step.
TEST(ImageListEditor, ListsOfSeveralSizesShowThemAndGrowInStep) {
  TScript S;
  TListPtr List = NewList();
  std::vector<lcl::TImageListResolution> Sizes(2);
  Sizes[0] = {16, 16, {std::vector<uint32_t>(256, 0xFFFF0000)}};
  Sizes[1] = {32, 32, {std::vector<uint32_t>(1024, 0xFFFF0000)}};
  std::string Bitmap, Adv;
  lcl::EncodeImageListData(Sizes, Bitmap, Adv);
  List->SetImageData(Bitmap, Adv);
  TImageListEditorDialog D(nullptr, *List);
  EXPECT_EQ(D.lblSize->text(), QString("Width: 16    Height: 16    Also kept at: 32 × 32"));
  QStringList Errors;
  EXPECT_EQ(D.AddFiles({Image("strip3x16.png")}, Errors), 3);
  ASSERT_EQ(D.List().Resolutions().size(), 2u);
  EXPECT_EQ(D.List().Resolutions()[1].Images.size(), 4u);
  // Index 2 in the 32-pixel set is the strip's second image, green, scaled up from 16 to 32.
  EXPECT_EQ(D.List().Resolutions()[1].Images[2].front(), 0xFF00FF00u);  // green, grown to 32
}

// A drop of two files adds four images, three cut from the strip and one scaled, and marks the
// dialog modified.
TEST(ImageListEditor, DroppedFilesAreAdded) {
  TScript S;
  TListPtr List = NewList();
  TImageListEditorDialog D(nullptr, *List);
  QMimeData Data;
  Data.setUrls(
      {QUrl::fromLocalFile(Image("strip3x16.png")), QUrl::fromLocalFile(Image("tiny.png"))});
  QDragEnterEvent Enter(QPoint(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, {});
  QApplication::sendEvent(&D, &Enter);
  EXPECT_TRUE(Enter.isAccepted());
  QDropEvent Drop(QPointF(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, {});
  QApplication::sendEvent(&D, &Drop);
  EXPECT_EQ(D.lvImages->count(), 4);
  EXPECT_TRUE(D.Modified());
}

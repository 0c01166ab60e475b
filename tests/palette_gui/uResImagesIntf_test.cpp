/*
 * Tests the resource image store, which keeps one image list each for 16, 24 and 32 pixels and
 * looks names up without regard to case. An image is loaded into a list on its first request and
 * reused after that. Icons carry renderings for 100, 150 and 200 percent screens. Every listed
 * name and palette class must have a non-blank image of its own. Straight edges must fall on the
 * pixel grid, which is checked by a detector of evenly half-covered pixel runs.
 */
#include "palette/gui/uResImagesIntf.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "QtApp.h"
#include "palette/uComponents.h"

namespace {

class ResImagesTest : public ::testing::Test {
 protected:
  // Pixmaps and icons need the one shared QApplication to exist first.
  void SetUp() override { TestApp(); }
};

QString Q(std::string_view S) {
  return QString::fromUtf8(S.data(), S.size());
}

// Pixels an image actually paints (alpha above zero).
int PaintedPixels(const QImage& Image) {
  // Converting gives one known pixel format, whatever format the source image has.
  const QImage I = Image.convertToFormat(QImage::Format_ARGB32);
  int N = 0;
  for (int Y = 0; Y < I.height(); ++Y)
    for (int X = 0; X < I.width(); ++X) N += qAlpha(I.pixel(X, Y)) > 0;
  return N;
}

}  // namespace

TEST_F(ResImagesTest, LookupRules) {
  TResImages Images;
  struct {
    const char* Name;
    int Size;
    bool Found;
  } Cases[] = {
      {"TButton", 24, true},  {"TButton", 16, true},   {"TButton", 32, true},
      {"tbutton", 24, true},  {"TBUTTON", 16, true},   {"TButton", 20, false},
      {"TButton", 0, false},  {"TButton", -24, false}, {"", 24, false},
      {"TNoSuch", 24, false}, {"Default", 24, true},   {"TMouse", 24, true},
      {"laz_copy", 16, true}, {"LAZ_Cut", 16, true},   {"TButton.svg", 24, false},
  };
  // Sizes other than 16, 24 and 32 fail, and so do an extension or an empty name, while case never
  // matters.
  for (const auto& C : Cases) {
    const int Index = Images.GetImageIndex(QString::fromUtf8(C.Name), C.Size);
    EXPECT_EQ(Index >= 0, C.Found) << C.Name << " at " << C.Size;
  }
  // There is no list for size 20.
  EXPECT_EQ(Images.GetImageList(20), nullptr);
  EXPECT_EQ(Images.GetImageList(24)->Size(), 24);
  // A negative or too large index, or a size with no list, gives a null icon.
  EXPECT_TRUE(Images.Icon(-1, 24).isNull());
  EXPECT_TRUE(Images.Icon(0, 20).isNull());
  EXPECT_TRUE(Images.Icon(1000, 24).isNull());
  EXPECT_FALSE(Images.IconByName(QStringLiteral("act_open"), 16).isNull());
  EXPECT_TRUE(Images.IconByName(QStringLiteral("act_open"), 20).isNull());
  EXPECT_TRUE(Images.IconByName(QStringLiteral("act_nothing"), 16).isNull());
}

TEST_F(ResImagesTest, LoadsOnFirstUseOnceWhateverTheCase) {
  TResImages Images;
  TResImageList* List = Images.GetImageList(24);
  // A list starts empty, and the first lookup loads exactly one image into it.
  EXPECT_EQ(List->Count(), 0);
  const int Index = Images.GetImageIndex(QStringLiteral("TMemo"), 24);
  EXPECT_EQ(List->Count(), 1);
  // A lookup in another case finds the same entry without loading it again.
  EXPECT_EQ(Images.GetImageIndex(QStringLiteral("tmemo"), 24), Index);
  EXPECT_EQ(Images.GetImageIndex(QStringLiteral("TMemo"), 24), Index);
  EXPECT_EQ(List->Count(), 1);
  // A miss returns -1 and adds nothing to the list.
  EXPECT_EQ(Images.GetImageIndex(QStringLiteral("TNoSuch"), 24), -1);
  EXPECT_EQ(List->Count(), 1);
  EXPECT_EQ(Images.GetImageList(16)->Count(), 0);  // the lists fill independently
  // Default and pointer are loaded on request as well: after TMemo took index 0 they take 1 and 2,
  // and asking again returns the same index.
  EXPECT_EQ(Images.GetDefaultImageIndex(24), 1);
  EXPECT_EQ(Images.GetPointerImageIndex(24), 2);
  EXPECT_EQ(Images.GetDefaultImageIndex(24), 1);
}

TEST_F(ResImagesTest, EachListRendersAtItsSizeAndForHighDensityScreens) {
  TResImages Images;
  for (int Size : {16, 24, 32}) {
    const int Index = Images.GetImageIndex(QStringLiteral("TCheckBox"), Size);
    ASSERT_GE(Index, 0);
    const QList<QSize> Sizes = Images.Icon(Index, Size).availableSizes();
    // Size * Scale / 100 gives 24, 36 and 48 for the 24-pixel list.
    for (int Scale : {100, 150, 200})
      EXPECT_TRUE(Sizes.contains(QSize(Size * Scale / 100, Size * Scale / 100)))
          << Size << " at " << Scale << "%";
    TResImageList* List = Images.GetImageList(Size);
    for (qreal Dpr : {1.0, 1.5, 2.0}) {
      const QPixmap P = List->Pixmap(Index, Dpr);
      // For example, the 16-pixel list at a ratio of 1.5 gives qRound(24.0) = 24 pixels.
      EXPECT_EQ(P.width(), qRound(Size * Dpr)) << Size << " dpr " << Dpr;
      EXPECT_GT(PaintedPixels(P.toImage()), 0);
    }
  }
}

TEST_F(ResImagesTest, EveryNamedImageExists) {
  QStringList Wanted = {
      "Default",        "TMouse",        "laz_copy",        "laz_cut",          "laz_paste",
      "laz_cancel",     "laz_add",       "laz_delete",      "add_sep_below",    "arrow_up",
      "arrow_down",     "arrow_left",    "arrow_right",     "oi_form",          "oi_comp",
      "oi_control",     "oi_box",        "oi_collection",   "oi_item",          "act_new_form",
      "act_open",       "act_save",      "act_save_all",    "act_save_project", "act_delete",
      "act_align_left", "act_align_top", "act_align_right", "act_align_bottom", "act_grow_height",
      "act_grow_width", "act_same_size", "act_preview",     "act_copy",         "act_cut",
      "act_paste",      "act_close",     "act_settings",    "act_help",         "act_about",
      "act_explorer",   "act_exit"};
  // The palette class names are added to the fixed list of names.
  for (const TPalettePage& Page : PalettePages())
    for (std::string_view C : Page.ClassNames) Wanted.append(Q(C));
  TResImages Images;
  for (const QString& Name : Wanted)
    for (int Size : {16, 24, 32}) {
      const int Index = Images.GetImageIndex(Name, Size);
      ASSERT_GE(Index, 0) << Name.toStdString() << " at " << Size;
      // Requiring more painted pixels than the side length fails an empty or nearly empty image,
      // for example one line of 24 pixels at size 24.
      EXPECT_GT(PaintedPixels(Images.GetImageList(Size)->Pixmap(Index).toImage()), Size)
          << Name.toStdString() << " at " << Size << " is (nearly) blank";
    }
}

// Every palette class has a picture of its own, not the fall-back.
TEST_F(ResImagesTest, PaletteClassesHaveTheirOwnImages) {
  TResImages Images;
  const int Default = Images.GetDefaultImageIndex(24);
  ASSERT_GE(Default, 0);
  QHash<QByteArray, QString> Seen;  // identical artwork under two names is a slip
  for (const TPalettePage& Page : PalettePages())
    for (std::string_view C : Page.ClassNames) {
      const int Index = Images.GetImageIndex(Q(C), 24);
      // An index equal to Default means the class fell back to the shared picture.
      EXPECT_NE(Index, Default) << C;
      const QImage I = Images.GetImageList(24)->Pixmap(Index).toImage();
      // The raw bytes of the 24-pixel image are the key, so two classes with byte-identical
      // pictures are caught.
      const QByteArray Bits(reinterpret_cast<const char*>(I.constBits()), I.sizeInBytes());
      EXPECT_FALSE(Seen.contains(Bits)) << C << " looks like " << Seen[Bits].toStdString();
      Seen.insert(Bits, Q(C));
    }
}

// Straight edges lie on the pixel grid: no image shows, at its nominal size, a
// run of evenly half-covered pixels, the smear of a line drawn between two
// pixel rows or columns. Curves and slants fade unevenly and pass.
int SmearedRuns(const QImage& Image) {
  const QImage I = Image.convertToFormat(QImage::Format_ARGB32);
  const auto Soft = [&](int X, int Y) {
    const int A = qAlpha(I.pixel(X, Y));
    // Only alpha from 40 to 215 counts as partly covered, and any other pixel returns -1, which
    // ends a run.
    return A >= 40 && A <= 215 ? A : -1;
  };
  int Runs = 0;
  // The first pass walks rows and the second walks columns, with the coordinates passed to Soft
  // swapped.
  for (bool Rows : {true, false})
    for (int Line = 0; Line < I.height(); ++Line) {
      int Length = 0, First = -1;
      // Pos runs one step past the end so that a run reaching the edge is still closed and
      // counted.
      for (int Pos = 0; Pos <= I.width(); ++Pos) {
        const int A = Pos < I.width() ? (Rows ? Soft(Pos, Line) : Soft(Line, Pos)) : -1;
        // A pixel extends the run while its alpha stays within 12 of the run's first alpha, so 128
        // and 115 both join a run begun at 120.
        if (A >= 0 && (Length == 0 || std::abs(A - First) <= 12)) {
          if (Length++ == 0) First = A;
          continue;
        }
        // A run of five or more even pixels counts as one smear, and the breaking pixel starts a
        // new run only if it is soft itself.
        Runs += Length >= 5;
        Length = A >= 0 ? 1 : 0;
        First = A;
      }
    }
  return Runs;
}

// Checked at 100 % and 150 % (the "_150" drawings); 200 % doubles every
// coordinate and cannot smear what 100 % does not.
TEST_F(ResImagesTest, StraightEdgesOnThePixelGrid) {
  TResImages Images;
  for (const QString& Name : ResImageNames()) {
    // Class images and Default are checked at 24 pixels, and all other names at 16.
    const int Size = Name.startsWith(u'T') || Name == u"Default" ? 24 : 16;
    const int Index = Images.GetImageIndex(Name, Size);
    for (qreal Dpr : {1.0, 1.5})
      EXPECT_EQ(SmearedRuns(Images.GetImageList(Size)->Pixmap(Index, Dpr).toImage()), 0)
          << Name.toStdString() << " at " << Dpr * 100 << " %";
  }
  // The check itself sees a frame drawn off the grid.
  QImage Off(24, 24, QImage::Format_ARGB32_Premultiplied);
  Off.fill(Qt::transparent);
  QPainter P(&Off);
  P.setRenderHint(QPainter::Antialiasing);
  // Edges at whole coordinates with the default one-pixel pen straddle two pixel rows, so
  // antialiasing leaves even half-alpha runs along them.
  P.drawRect(QRectF(2, 2, 20, 20));
  P.end();
  EXPECT_GT(SmearedRuns(Off), 0);
}

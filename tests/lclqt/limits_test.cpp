// Hostile values in a design: what is drawn and laid out stays screen-sized
// and the stored values are written back as they were read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <climits>

#include "lcl/layout.h"
#include "lcl/qt/qthandle.h"
#include "lcl/qt/qtwidgetset.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/streams.h"
#include "lcl/streaming/writer.h"
#include "lclqt_support.h"
#include "testdata.h"
#include "workspace/uDesignRender.h"

using namespace lcl;

namespace {

// Loads designs with extreme sizes, coordinates and caption lengths from a file, embeds and
// renders them, and checks that every Qt widget and the rendered picture stay within the layout
// engine's limits while the stored text of the component is unchanged. A second test checks that
// shown text is cut on UTF-8 character boundaries and that extents are clamped. The suite only
// sets up the shared Qt widgetset; TextOf and Design build the compared text and the design
// source.
class Limits : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureQtWidgetSet(); }
};

// Writes the component to binary and converts that to text, so any stored property that changes
// shows up as a different string.
std::string TextOf(TComponent* C) {
  TMemoryStream S;
  WriteComponentAsBinaryToStream(S, C);
  return ObjectBinaryToText(S.View());
}

// A form with a button taking the given property lines and a fixed label; each line passed in must
// bring its own indent and newline.
std::string Design(const std::string& FormProps, const std::string& ButtonProps) {
  return "object Form1: TForm1\n" + FormProps + "  object Button1: TButton\n" + ButtonProps +
         "  end\n"
         "  object Label1: TLabel\n    Left = 8\n    Top = 8\n    Caption = 'x'\n  end\n"
         "end\n";
}

TEST_F(Limits, HostileExtentsAreDrawnScreenSizedAndStoredAsRead) {
  constexpr int Max = TLayoutEngine::MaxShownExtent;
  const std::string Big(TLayoutEngine::MaxShownText * 4, 'W');
  struct TCase {
    const char* Name;
    std::string Form, Button;
    int PictureW, PictureH;
  } Cases[] = {
      {"huge form", "  Width = 30000\n  Height = 30000\n", "  Width = 30000\n  Height = 30000\n",
       Max, Max},
      {"int32 bounds",
       "  Left = -2147483648\n  Top = 2147483647\n  Width = 2147483647\n"
       "  Height = 2147483647\n",
       "  Left = 2147483647\n  Top = -2147483648\n  Width = 2147483647\n  Height = -2147483648\n",
       Max, Max},
      {"negative form", "  Width = -2147483648\n  Height = -5\n",
       "  Left = -2147483648\n  Width = -1\n", 1, 1},
      {"huge caption", "  Width = 300\n  Height = 200\n",
       "  AutoSize = True\n  Caption = '" + Big + "'\n", 300, 200},
  };
  // Each case writes its design to a file because both LoadDesignForm and RenderDesignFile take a
  // path.
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const std::string Dir = testdata::TempDir();
    testdata::WriteFile(Dir + "/f.lfm", Design(C.Form, C.Button));
    std::string Error;
    TDesignFormPtr F = LoadDesignForm(Dir + "/f.lfm", Error);
    ASSERT_TRUE(F) << Error;
    // Taken before embedding and drawing, so the last check catches any value those steps write
    // back.
    const std::string Before = TextOf(F.get());

    // Laid out and shown: every widget within what a screen holds.
    QWidget Host;
    QWidget* W = lcl::qt::EmbedForm(F.get(), &Host);
    ASSERT_TRUE(W);
    for (QWidget* Child : W->findChildren<QWidget*>()) {
      EXPECT_LE(Child->width(), Max);
      EXPECT_LE(Child->height(), Max);
    }
    EXPECT_LE(W->width(), Max);
    EXPECT_LE(W->height(), Max);
    F->DestroyHandle();

    std::string Png = Dir + "/f.png";
    ASSERT_TRUE(RenderDesignFile(Dir + "/f.lfm", Png, Error)) << Error;
    const QImage Image(QString::fromStdString(Png));
    // The picture is the form clamped: 30000 and the int32 extremes give MaxShownExtent, negative
    // sizes give 1 by 1, and the 300 by 200 form keeps its size despite its huge caption.
    EXPECT_EQ(Image.width(), C.PictureW);
    EXPECT_EQ(Image.height(), C.PictureH);

    // The stored values are untouched by layout and drawing.
    EXPECT_EQ(TextOf(F.get()), Before);
  }
}

TEST_F(Limits, ShownTextIsCutAtACharacterBoundary) {
  constexpr size_t Cap = TLayoutEngine::MaxShownText;
  struct {
    std::string Text;
    size_t Shown;
  } Cases[] = {
      {"", 0},
      {std::string(Cap, 'a'), Cap},
      {std::string(Cap + 1, 'a'), Cap},
      // A two-byte character straddling the cap is left out whole.
      {std::string(Cap - 1, 'a') + "\xC3\xA9" + "b", Cap - 1},
      // A four-byte one likewise.
      {std::string(Cap - 2, 'a') + "\xF0\x9F\x98\x80", Cap - 2},
  };
  for (const auto& C : Cases) {
    // ShownText and QStr must cut alike, to at most Cap bytes of whole characters, so a multi-byte
    // character crossing the cap is dropped rather than split.
    EXPECT_EQ(TLayoutEngine::ShownText(C.Text).size(), C.Shown);
    EXPECT_EQ(lcl::qt::QStr(C.Text).toUtf8().size(), qsizetype(C.Shown));
  }
  // ShownExtent takes 64-bit values: negatives and zero give 0, values up to the limit pass
  // unchanged, and anything above gives MaxShownExtent.
  const int64_t Extents[][2] = {{INT64_MIN, 0},
                                {INT32_MIN, 0},
                                {-1, 0},
                                {0, 0},
                                {640, 640},
                                {TLayoutEngine::MaxShownExtent + 1, TLayoutEngine::MaxShownExtent},
                                {INT32_MAX, TLayoutEngine::MaxShownExtent}};
  for (const auto& E : Extents) EXPECT_EQ(TLayoutEngine::ShownExtent(E[0]), E[1]) << E[0];
}

}  // namespace

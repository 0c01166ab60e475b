// The look of designed controls follows the metrics profile: the themed
// look of current Windows (flat faces, one-pixel borders, white fields) or
// GTK 2's default theme (bevelled 3-D in warm grey), switched live on an
// open design without touching the design or the program's own widgets.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QWidget>

#include "lcl/metricsprofile.h"
#include "lcl/qt/qtplatformstyle.h"
#include "lcl/qt/qtwidgetset.h"
#include "lcl/streaming/streams.h"
#include "lcl/streaming/writer.h"
#include "lclqt_support.h"
#include "testdata.h"
#include "workspace/uDesignRender.h"
#include "workspace/uPreviewForm.h"

using namespace lcl;

namespace {

// Checks the colours of a few pixels on designed controls of the all-classes fixture, which differ
// between the Windows and GTK 2 metrics profiles, both on a live embedded design and in a rendered
// picture. A live switch must leave the design's stream, the style of the program's own widgets
// and the hover setting as they were. Shot grabs one control's widget, Coord turns a table
// position into a pixel, and ExpectLook checks every fact for one profile.
constexpr int Mid = 10000;  // the middle of the widget on that axis

// Colours are 0xRRGGBB values, and QColor built from them is opaque, so only red, green and blue
// are compared.
struct TFact {
  const char* Control;
  int X, Y;  // negative: from the far edge
  QRgb Windows, Gtk2;
  const char* What;
};

// A few pixels that tell the two looks apart, on controls of the
// all-classes fixture.
const TFact Facts[] = {
    {"Button1", 0, Mid, 0xADADAD, 0xFFFFFF, "button's left edge: thin grey / light bevel"},
    {"Button1", -1, Mid, 0xADADAD, 0x000000, "button's right edge: thin grey / black bevel"},
    {"Button1", 3, Mid, 0xE1E1E1, 0xDCDAD5, "button face"},
    {"Edit1", 0, Mid, 0x7A7A7A, 0x9E9A91, "edit's outer border"},
    {"Edit1", 1, Mid, 0xFFFFFF, 0x000000, "inside the edit's border: field / black inner shadow"},
    {"CheckBox1", 0, Mid, 0x333333, 0x9E9A91, "check box square's left side"},
    {"ScrollBar1", -30, Mid, 0xF0F0F0, 0xC4C2BD, "scroll bar track / trough"},
    {"SpeedButton1", 0, Mid, 0xADADAD, 0xFFFFFF, "drawn speed button's edge"},
    {"TabSheet1", Mid, Mid, 0xFFFFFF, 0xDCDAD5, "tab sheet: white pane / face"},
};

// Grabs the control's own widget, so facts are in the control's coordinates; a missing control or
// widget gives a null image, which ExpectLook fails on.
QImage Shot(TComponent* Root, const char* Name) {
  auto* C = dynamic_cast<TControl*>(Root->FindComponent(Name));
  QWidget* W = C ? lcl::qt::WidgetOf(C) : nullptr;
  return W ? W->grab().toImage() : QImage();
}

// Mid gives half the extent and a negative counts back from the far edge, e.g. on an 80-pixel
// button -1 is x 79 and -30 is x 50.
int Coord(int V, int Extent) {
  return V == Mid ? Extent / 2 : V < 0 ? Extent + V : V;
}

void ExpectLook(TComponent* Root, TMetricsProfile Profile) {
  const bool Gtk = Profile == TMetricsProfile::Gtk2;
  for (const TFact& F : Facts) {
    SCOPED_TRACE(std::string(F.Control) + ": " + F.What);
    const QImage I = Shot(Root, F.Control);
    ASSERT_FALSE(I.isNull());
    const QColor Seen = I.pixelColor(Coord(F.X, I.width()), Coord(F.Y, I.height()));
    // Compared as #rrggbb names, so a failure prints readable colours.
    EXPECT_EQ(Seen.name().toStdString(), QColor(Gtk ? F.Gtk2 : F.Windows).name().toStdString());
  }
}

// The raw binary stream, compared across switches to show the design was not touched.
std::string StreamOf(TComponent* C) {
  TMemoryStream S;
  WriteComponentAsBinaryToStream(S, C);
  return std::string(S.View());
}

class PlatformLook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureQtWidgetSet(); }
  // The profile stays set after a test ends, so it is reset to Windows for the tests that follow.
  void TearDown() override { SetMetricsProfile(TMetricsProfile::Windows); }

  QWidget Host;
};

TEST_F(PlatformLook, ProfilesSwitchTheLookLiveOnAnOpenDesign) {
  std::string Error;
  TDesignFormPtr F = LoadDesignForm(testdata::DataDir() + "/widgetset/allclasses.lfm", Error);
  ASSERT_TRUE(F) << Error;
  ASSERT_TRUE(lcl::qt::EmbedForm(F.get(), &Host));
  // A plain Qt button outside the design, whose style must survive the switch.
  QPushButton Chrome(QStringLiteral("the program's own"));
  QStyle* ChromeStyle = Chrome.style();
  auto* Button = dynamic_cast<TControl*>(F->FindComponent("Button1"));
  const std::string Before = StreamOf(F.get());

  ExpectLook(F.get(), TMetricsProfile::Windows);
  // The button face colour follows the profile as well, read back through ColorToQColor.
  EXPECT_EQ(lcl::qt::ColorToQColor(clBtnFace), QColor(0xF0, 0xF0, 0xF0));

  SetMetricsProfile(TMetricsProfile::Gtk2);
  {
    SCOPED_TRACE("switched to GTK 2");
    ExpectLook(F.get(), TMetricsProfile::Gtk2);
  }
  EXPECT_EQ(lcl::qt::ColorToQColor(clBtnFace), QColor(0xDC, 0xDA, 0xD5));
  // The design untouched, the program's own widgets in their own style.
  ASSERT_TRUE(lcl::qt::WidgetOf(Button));
  // Under GTK 2 the designed button uses that profile's platform style.
  EXPECT_EQ(lcl::qt::WidgetOf(Button)->style(), lcl::qt::PlatformStyle(TMetricsProfile::Gtk2));
  EXPECT_EQ(Chrome.style(), ChromeStyle);
  EXPECT_EQ(StreamOf(F.get()), Before);

  SetMetricsProfile(TMetricsProfile::Windows);
  {
    SCOPED_TRACE("back to Windows");
    ExpectLook(F.get(), TMetricsProfile::Windows);
  }
  EXPECT_EQ(StreamOf(F.get()), Before);
}

TEST_F(PlatformLook, RenderedFixtureFollowsTheProfile) {
  const std::string Design = testdata::DataDir() + "/widgetset/allclasses.lfm";
  QImage Images[2];
  for (TMetricsProfile P : {TMetricsProfile::Windows, TMetricsProfile::Gtk2}) {
    SetMetricsProfile(P);
    const std::string Png =
        testdata::TempDir() + "/look-" + std::string(MetricsProfileName(P)) + ".png";
    std::string Error;
    ASSERT_TRUE(RenderDesignFile(Design, Png, Error)) << Error;
    // Index 0 holds the Windows picture and 1 the GTK 2 one, so they can be compared after the
    // loop.
    QImage& I = Images[P == TMetricsProfile::Gtk2];
    I.load(QString::fromStdString(Png));
    ASSERT_FALSE(I.isNull());
    // Button1's left edge, at the button's place on the form.
    TDesignFormPtr F = LoadDesignForm(Design, Error);
    auto* B = dynamic_cast<TControl*>(F->FindComponent("Button1"));
    // Button1's Left and Top are used directly as picture coordinates, half way down its height.
    const QColor Edge = I.pixelColor(B->Left(), B->Top() + B->Height() / 2);
    EXPECT_EQ(Edge.name().toStdString(),
              QColor(P == TMetricsProfile::Gtk2 ? 0xFFFFFF : 0xADADAD).name().toStdString())
        << MetricsProfileName(P);
  }
  // The two renders must differ somewhere.
  EXPECT_NE(Images[0], Images[1]);
}

TEST_F(PlatformLook, OnlyRunningControlsLightUpUnderTheMouse) {
  auto AddButton = [](TWinControl* Parent) {
    auto* B = dynamic_cast<TControl*>(ClassInfoOf("TButton").CreateComponent(Parent));
    B->SetBounds(8, 8, 80, 25);
    B->SetParent(Parent);
    return B;
  };
  // A running preview form and a design form each get a button made the same way, so only running
  // or designing tells them apart.
  TPreviewForm Running(nullptr);
  TControl* Live = AddButton(&Running);
  Running.HandleNeeded();
  TDesignFormPtr Designed(new TDesignForm(nullptr));
  Designed->SetDesigning(true);
  TControl* Placed = AddButton(Designed.get());
  lcl::qt::EmbedForm(Designed.get(), &Host);
  ASSERT_TRUE(lcl::qt::WidgetOf(Live) && lcl::qt::WidgetOf(Placed));
  // Only the running button asks Qt for hover events, so placed controls never light up under the
  // mouse.
  EXPECT_TRUE(lcl::qt::WidgetOf(Live)->testAttribute(Qt::WA_Hover));
  EXPECT_FALSE(lcl::qt::WidgetOf(Placed)->testAttribute(Qt::WA_Hover));
  // Still so after a switch restyled them.
  SetMetricsProfile(TMetricsProfile::Gtk2);
  EXPECT_TRUE(lcl::qt::WidgetOf(Live)->testAttribute(Qt::WA_Hover));
  EXPECT_FALSE(lcl::qt::WidgetOf(Placed)->testAttribute(Qt::WA_Hover));
  Running.DestroyHandle();
}

}  // namespace

// Freeing and rendering many widgets stays linear: nothing is hidden one by
// one under a shown parent (each such hide queues a relayout that Qt merges
// by searching its whole event queue), and the render mode shows no widget
// with updates on (a shown window lists each such widget for a repaint that
// never comes, and every later hide searches that list).
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <fstream>
#include <string>
#include <vector>

#include "lcl/qt/qtwidgetset.h"
#include "lclqt_support.h"
#include "testdata.h"
#include "workspace/uDesignRender.h"

using namespace lcl;

namespace {

// Records the widgets hidden while their parent was on screen, and counts
// those shown with updates on.
class TVisibilityLog : public QObject {
 public:
  TVisibilityLog() { qApp->installEventFilter(this); }
  ~TVisibilityLog() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* O, QEvent* E) override {
    if (!O->isWidgetType()) return false;
    auto* W = static_cast<QWidget*>(O);
    if (E->type() == QEvent::Show && W->updatesEnabled()) ++ShownWithUpdates;
    if (E->type() == QEvent::Hide && W->parentWidget() && W->parentWidget()->isVisible())
      HiddenUnderShownParent.push_back(W);
    return false;
  }
  int ShownWithUpdates = 0;
  std::vector<const QWidget*> HiddenUnderShownParent;
};

// A form with two panels of a dozen controls each, the second holding a
// group box with controls of its own.
std::string Design() {
  std::string S = "object Form1: TForm\n  Left = 0\n  Top = 0\n  Width = 640\n  Height = 480\n";
  for (int P = 1; P <= 2; ++P) {
    S += "  object Panel" + std::to_string(P) +
         ": TPanel\n    Left = " + std::to_string(P * 300 - 290) +
         "\n    Top = 8\n    Width = 280\n    Height = 460\n";
    for (int I = 0; I < 12; ++I)
      S += "    object Edit" + std::to_string(P * 100 + I) +
           ": TEdit\n      Left = 4\n      Top = " + std::to_string(4 + I * 30) +
           "\n      Width = 120\n      Height = 24\n    end\n";
    if (P == 2)
      S += "    object Group1: TGroupBox\n      Left = 130\n      Top = 4\n      Width = 140\n"
           "      Height = 200\n      object Check1: TCheckBox\n        Left = 4\n        Top = 4\n"
           "        Width = 100\n        Height = 20\n      end\n      object Button1: TButton\n"
           "        Left = 4\n        Top = 40\n        Width = 100\n        Height = 24\n      "
           "end\n"
           "    end\n";
    S += "  end\n";
  }
  return S + "end\n";
}

class Teardown : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureQtWidgetSet(); }
  void SetUp() override {
    Path = testdata::TempDir() + "/teardown.lfm";
    std::ofstream(Path) << Design();
  }
  std::string Path;
};

TEST_F(Teardown, ControlsOfAShownFormLeaveUnseen) {
  std::string Error;
  TDesignFormPtr F = LoadDesignForm(Path, Error);
  ASSERT_TRUE(F) << Error;
  QWidget Host;
  Host.resize(640, 480);
  Host.show();
  QWidget* W = lcl::qt::EmbedForm(F.get(), &Host);
  ASSERT_TRUE(W);
  auto* Panel2 = dynamic_cast<TWinControl*>(F->FindComponent("Panel2"));
  ASSERT_TRUE(Panel2 && lcl::qt::WidgetOf(Panel2) && lcl::qt::WidgetOf(Panel2)->isVisible());
  QWidget* PanelWidget = lcl::qt::WidgetOf(Panel2);
  {
    // A container alone (its children and grandchildren with it), then the
    // whole form: only the widget at the top leaves a shown parent.
    TVisibilityLog Log;
    Panel2->DestroyHandle();
    EXPECT_EQ(Log.HiddenUnderShownParent, std::vector<const QWidget*>{PanelWidget});
    EXPECT_TRUE(lcl::qt::WidgetOf(dynamic_cast<TControl*>(F->FindComponent("Panel1"))));
  }
  {
    TVisibilityLog Log;
    F->DestroyHandle();
    EXPECT_EQ(Log.HiddenUnderShownParent, std::vector<const QWidget*>{W});
  }
  EXPECT_FALSE(lcl::qt::WidgetOf(F.get()));
}

TEST_F(Teardown, RenderingShowsNothingToRepaint) {
  const std::string Png = testdata::TempDir() + "/teardown.png";
  std::string Error;
  TVisibilityLog Log;
  ASSERT_TRUE(RenderDesignFile(Path, Png, Error)) << Error;
  EXPECT_EQ(Log.ShownWithUpdates, 0);
  EXPECT_TRUE(Log.HiddenUnderShownParent.empty());
  // The children are painted all the same: an edit's white field inside
  // each panel.
  const QImage Image(QString::fromStdString(Png));
  ASSERT_EQ(Image.size(), QSize(640, 480));
  EXPECT_EQ(Image.pixelColor(10 + 4 + 60, 8 + 4 + 12), QColor(Qt::white));
  EXPECT_EQ(Image.pixelColor(310 + 4 + 60, 8 + 4 + 12), QColor(Qt::white));
  EXPECT_NE(Image.pixelColor(10 + 200, 8 + 400), QColor(Qt::white));
}

// Item views start zero-interval timers as they are shown and resized; no
// event loop runs in the render mode, so they stay listed, and each restart
// searches all of them. Hidden widgets (a page not shown, a view's unneeded
// scroll bars) only get their geometry when the picture is taken, which
// restarted every view's timers in one sweep. Settled beforehand, nothing
// is left pending and taking the picture starts no timer.
TEST_F(Teardown, ThePictureFindsNothingPendingAndStartsNoTimer) {
  std::string S = "object Form1: TForm\n  Width = 640\n  Height = 480\n"
                  "  object Pages: TPageControl\n    Width = 600\n    Height = 440\n"
                  "    ActivePage = Sheet1\n";
  for (int P = 1; P <= 2; ++P) {
    S += "    object Sheet" + std::to_string(P) + ": TTabSheet\n      Caption = 'Page'\n";
    for (int I = 0; I < 6; ++I)
      S += "      object List" + std::to_string(P * 10 + I) +
           ": TListView\n        Left = 4\n        Top = " + std::to_string(4 + I * 60) +
           "\n        Width = 200\n        Height = 50\n        ViewStyle = vsReport\n      end\n";
    S += "    end\n";
  }
  S += "  end\nend\n";
  const std::string Views = testdata::TempDir() + "/views.lfm";
  std::ofstream(Views) << S;
  std::string Error;
  TDesignFormPtr F = LoadDesignForm(Views, Error);
  ASSERT_TRUE(F) << Error;
  auto Timers = [](QWidget& Root) {
    int N = 0;
    for (QObject* O : Root.findChildren<QObject*>())
      N += int(QAbstractEventDispatcher::instance()->registeredTimers(O).size());
    return N;
  };
  auto Pending = [](QWidget& Root) {
    int N = 0;
    for (QWidget* W : Root.findChildren<QWidget*>())
      N += W->testAttribute(Qt::WA_PendingResizeEvent) || W->testAttribute(Qt::WA_PendingMoveEvent);
    return N;
  };
  QWidget Host;
  Host.resize(640, 480);
  QWidget* W = lcl::qt::EmbedForm(F.get(), &Host);
  ASSERT_TRUE(W);
  Host.setUpdatesEnabled(false);
  Host.show();
  // The fixture is only worth something while it shows the fault.
  ASSERT_GT(Pending(Host), 0);
  ASSERT_GT(Timers(Host), 0);
  lcl::qt::SendPendingGeometry(&Host);
  EXPECT_EQ(Pending(Host), 0);
  EXPECT_EQ(Timers(Host), 0);
  Host.setUpdatesEnabled(true);
  const QImage Image = W->grab().toImage();
  EXPECT_FALSE(Image.isNull());
  EXPECT_EQ(Timers(Host), 0);
  Host.hide();
  F->DestroyHandle();
}

}  // namespace

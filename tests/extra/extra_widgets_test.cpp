// The extra controls on screen, offscreen: what each draws at design time
// and at run time (checked on the pixels that matter), the link label
// opening its link, the image button ending a modal run, the rich edit's
// text and the web view's live browser with its script bridge.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <map>

#include "controls/ImageButton.h"
#include "controls/uGauge.h"
#include "controls/uLinkLabel.h"
#include "controls/uMiniWebview.h"
#include "controls/uRichEdit.h"
#include "controls/xButton.h"
#include "lcl/forms.h"
#include "lcl/picture.h"
#include "lcl/qt/qtextrawidgets.h"
#include "lcl/qt/qtwidgetset.h"
#include "lcl/streaming/writer.h"
#include "lcl/stringlist.h"
#include "workspace/uPreviewForm.h"

using namespace lcl;

namespace {

// Deleter for the fixture's form: it releases it through the component's own Free.
struct TFreeLater {
  void operator()(TComponent* C) const { C->Free(); }
};

// Fixture: a 640 x 480 form named Form1 and a 700 x 520 host widget that the form is embedded into
// when Show runs.
class ExtraWidgets : public ::testing::Test {
 protected:
  std::unique_ptr<TForm, TFreeLater> Root{new TForm(nullptr)};
  // A plain pointer for convenience; ownership stays with Root.
  TForm* Form = Root.get();
  QWidget Host;

  void SetUp() override {
    Form->SetName("Form1");
    Form->SetBounds(0, 0, 640, 480);
    Host.resize(700, 520);
  }

  template <class T>
  T* Add(const char* ClassName, const char* Name, int X, int Y) {
    // Creates the control by its registered class name with the form as owner, parents it to the
    // form and moves it to X, Y at its default size.
    TComponent* C = ClassInfoOf(ClassName).CreateComponent(Form);
    C->SetName(Name);
    auto* Ctl = dynamic_cast<T*>(C);
    Ctl->SetParent(Form);
    Ctl->SetBounds(X, Y, Ctl->Width(), Ctl->Height());
    return Ctl;
  }

  void Show(bool Designing) {
    // Design mode is only ever switched on, never off.
    if (Designing) Form->SetDesigning(true);
    ASSERT_TRUE(lcl::qt::EmbedForm(Form, &Host));
    Host.show();
    // Processing events lets the first paint happen before any grab.
    QCoreApplication::processEvents();
  }

  // What the control shows, painted over its parent as on screen.
  static QImage Shot(const TControl* C) {
    QWidget* W = lcl::qt::WidgetOf(C);
    // A control without a widget gives an empty image.
    if (!W) return {};
    QWidget* Top = W->window();
    // Grabbing from the top-level window at the control's position includes what the parent paints
    // under and around the control.
    return Top->grab(QRect(W->mapTo(Top, QPoint(0, 0)), W->size())).toImage();
  }
};

QRgb Rgb(int R, int G, int B) {
  // Alpha is masked off so colours compare as plain RGB.
  return qRgb(R, G, B) & 0xFFFFFF;
}

QRgb At(const QImage& I, int X, int Y) {
  return I.pixel(X, Y) & 0xFFFFFF;
}

int Count(const QImage& I, const std::function<bool(QRgb)>& Pred, QRect R = {}) {
  // A null rectangle means the whole image; bottom and right are inclusive, as QRect's are.
  if (R.isNull()) R = I.rect();
  int N = 0;
  for (int Y = R.top(); Y <= R.bottom(); ++Y)
    for (int X = R.left(); X <= R.right(); ++X) N += Pred(I.pixel(X, Y) & 0xFFFFFF);
  return N;
}

bool Bluish(QRgb C) {
  // Loose thresholds let antialiased text pixels still count.
  return qBlue(C) > 160 && qRed(C) < 100 && qGreen(C) < 100;
}
bool Reddish(QRgb C) {
  return qRed(C) > 160 && qBlue(C) < 100 && qGreen(C) < 100;
}

void SendEnter(QWidget* W) {
  // Synthesised enter and leave events make hover states independent of where the offscreen
  // pointer happens to be.
  QEnterEvent E(QPointF(2, 2), QPointF(2, 2), W->mapToGlobal(QPointF(2, 2)));
  QCoreApplication::sendEvent(W, &E);
}
void SendLeave(QWidget* W) {
  QEvent E(QEvent::Leave);
  QCoreApplication::sendEvent(W, &E);
}

// Three cells of 30 x 30 side by side: red, green, blue.
std::unique_ptr<TGraphic> ThreeCells() {
  // An opaque 90 x 30 strip: columns 0-29 red, 30-59 green, 60-89 blue.
  std::vector<uint32_t> Px(90 * 30);
  for (int Y = 0; Y < 30; ++Y)
    for (int X = 0; X < 90; ++X)
      Px[size_t(Y * 90 + X)] = X < 30 ? 0xFFFF0000 : X < 60 ? 0xFF00FF00 : 0xFF0000FF;
  auto G = CreateGraphic("TBitmap");
  G->LoadFromBytes(EncodeBitmapFile(90, 30, Px));
  return G;
}

// Polls with event processing until Done holds or Ms passes, then returns Done's final answer, so
// a success on the last round still counts.
bool WaitFor(const std::function<bool()>& Done, int Ms) {
  QElapsedTimer T;
  T.start();
  while (!Done() && T.elapsed() < Ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QTest::qWait(20);
  }
  return Done();
}

// { design time }

TEST_F(ExtraWidgets, DesignedControlsDrawAsPlaced) {
  auto* L = Add<TLinkLabel>("TLinkLabel", "LinkLabel1", 8, 8);
  auto* X = Add<TXButton>("TXButton", "XButton1", 8, 40);
  auto* I = Add<TImageButton>("TImageButton", "ImageButton1", 100, 40);
  auto* G = Add<TGauge>("TGauge", "Gauge1", 200, 40);
  auto* V = Add<TMiniWebview>("TMiniWebview", "MiniWebview1", 8, 120);
  Show(true);

  // The link label shows the anchor's text, not its markup, in blue.
  const QImage LI = Shot(L);
  // Under 80 pixels means the label was sized to its shown text; the failure message names the
  // other case.
  EXPECT_LT(L->Width(), 80) << "sized to the markup";
  EXPECT_GT(Count(LI, Bluish), 10);
  EXPECT_EQ(Count(LI, Reddish), 0);

  // The XButton: a dotted frame, its face in clBtnFace, no frame of its own.
  const QImage XI = Shot(X);
  // Black pixels on the top row: between a quarter of the width and width minus 4 means a broken
  // line, neither missing nor solid.
  const int Dots = Count(
      XI, [](QRgb C) { return C == 0; }, QRect(0, 0, XI.width(), 1));
  EXPECT_GT(Dots, XI.width() / 4);
  EXPECT_LT(Dots, XI.width() - 4);
  // Points 3 pixels in from two opposite corners must be the face colour, so no frame of its own
  // is drawn there.
  EXPECT_EQ(At(XI, 3, 3), Rgb(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(At(XI, XI.width() - 3, XI.height() - 3), Rgb(0xF0, 0xF0, 0xF0));

  // The image button without a picture: a dashed outline and no caption.
  const QImage II = Shot(I);
  EXPECT_GT(Count(
                II, [](QRgb C) { return C == 0; }, QRect(0, 0, II.width(), 1)),
            10);
  // Insetting 2 pixels skips the outline, so any black pixel left would be a caption.
  EXPECT_EQ(Count(
                II, [](QRgb C) { return C == 0; }, QRect(2, 2, II.width() - 4, II.height() - 4)),
            0)
      << "a caption was drawn";

  // The gauge: an empty white bar in a grey frame, "0%" in the middle.
  const QImage GI = Shot(G);
  // Inside the bar at (5, 5) is white and the corner (0, 0) is the grey frame; the dark pixels
  // counted next are the "0%" text.
  EXPECT_EQ(At(GI, 5, 5), Rgb(255, 255, 255));
  EXPECT_EQ(At(GI, 0, 0), Rgb(0x80, 0x80, 0x80));
  EXPECT_GT(Count(GI, [](QRgb C) { return qRed(C) < 100 && qGreen(C) < 100; }), 5);

  // The web view: a white area and no browser.
  const QImage VI = Shot(V);
  // The default size is 300 x 200, and every pixel is white.
  EXPECT_EQ(VI.size(), QSize(300, 200));
  EXPECT_EQ(Count(VI, [](QRgb C) { return C != 0xFFFFFF; }), 0);
  EXPECT_EQ(V->Browser(), nullptr);
}

TEST_F(ExtraWidgets, GaugeKindsAndProgressDrawDifferently) {
  auto* G = Add<TGauge>("TGauge", "Gauge1", 8, 8);
  SetOrdProp(G, "Progress", 50);
  SetOrdProp(G, "ShowText", 0);
  Show(true);
  QImage Bar = Shot(G);
  // At 50% the horizontal bar is black at x 20 and still white at x 130.
  EXPECT_EQ(At(Bar, 20, 25), Rgb(0, 0, 0));
  EXPECT_EQ(At(Bar, 130, 25), Rgb(255, 255, 255));
  std::vector<QImage> Kinds;
  // Kinds 0 to 5 are shot in turn, and each must differ from every other.
  for (int K = 0; K <= 5; ++K) {
    SetOrdProp(G, "Kind", K);
    QCoreApplication::processEvents();
    Kinds.push_back(Shot(G));
  }
  for (size_t A = 0; A < Kinds.size(); ++A)
    for (size_t B = A + 1; B < Kinds.size(); ++B)
      EXPECT_NE(Kinds[A], Kinds[B]) << "kinds " << A << " and " << B << " look alike";
  // Kind 2 fills from the bottom: black at y 45, white at y 5.
  SetOrdProp(G, "Kind", 2);  // vertical: filled from the bottom
  QImage V = Shot(G);
  EXPECT_EQ(At(V, 75, 45), Rgb(0, 0, 0));
  EXPECT_EQ(At(V, 75, 5), Rgb(255, 255, 255));
  // A gauge's own colours, not a shared theme's.
  auto* H = Add<TGauge>("TGauge", "Gauge2", 8, 100);
  SetOrdProp(H, "ForeColor", clRed);
  SetOrdProp(H, "Progress", 50);
  QCoreApplication::processEvents();
  EXPECT_EQ(At(Shot(G), 75, 45), Rgb(0, 0, 0));
  EXPECT_EQ(At(Shot(H), 20, 25), Rgb(255, 0, 0));
}

// { run time }

TEST_F(ExtraWidgets, XButtonColoursFollowTheStateAndGreyWhenDisabled) {
  auto* X = Add<TXButton>("TXButton", "XButton1", 8, 8);
  X->SetCaption("");
  SetOrdProp(X, "BorderColor", clRed);
  Show(false);
  QWidget* W = lcl::qt::WidgetOf(X);
  ASSERT_TRUE(W);
  SendLeave(W);  // wherever the offscreen pointer was
  QImage N = Shot(X);
  // The red border colour doesn't show at the corner while BorderWidth is 0.
  EXPECT_EQ(At(N, 0, 0), Rgb(0xF0, 0xF0, 0xF0)) << "a frame with BorderWidth 0";
  // Default colours: hovering paints black until HoverColor is set.
  SendEnter(W);
  EXPECT_EQ(X->State(), TButtonState::bsHover);
  // The middle point (40, 20) is where the face colour is sampled.
  EXPECT_EQ(At(Shot(X), 40, 20), Rgb(0, 0, 0));
  SetOrdProp(X, "HoverColor", clBlue);
  SetOrdProp(X, "BorderWidth", 2);
  QImage H = Shot(X);
  EXPECT_EQ(At(H, 40, 20), Rgb(0, 0, 255));
  // With BorderWidth 2 the red border shows at the corner.
  EXPECT_EQ(At(H, 0, 0), Rgb(255, 0, 0));
  SendLeave(W);
  // Disabled: the normal drawing in grey.
  SetOrdProp(X, "BackColor", clRed);
  X->SetEnabled(false);
  // Disabled, the red BackColor is drawn as this grey; enabling it again brings the red back.
  EXPECT_EQ(At(Shot(X), 40, 20), Rgb(76, 76, 76));
  X->SetEnabled(true);
  EXPECT_EQ(At(Shot(X), 40, 20), Rgb(255, 0, 0));
}

TEST_F(ExtraWidgets, ImageButtonShowsTheCellOfItsState) {
  auto* I = Add<TImageButton>("TImageButton", "ImageButton1", 8, 8);
  I->Picture()->SetGraphic(ThreeCells());
  Show(false);
  QWidget* W = lcl::qt::WidgetOf(I);
  ASSERT_TRUE(W);
  SendLeave(W);  // wherever the offscreen pointer was
  // Cell order: normal shows the first cell, hover the second, pressed the third. Disabled also
  // shows the third.
  EXPECT_EQ(At(Shot(I), 40, 12), Rgb(255, 0, 0));
  SendEnter(W);
  EXPECT_EQ(At(Shot(I), 40, 12), Rgb(0, 255, 0));
  QTest::mousePress(W, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(At(Shot(I), 40, 12), Rgb(0, 0, 255));
  QTest::mouseRelease(W, Qt::LeftButton, {}, QPoint(5, 5));
  SendLeave(W);
  I->SetEnabled(false);
  EXPECT_EQ(At(Shot(I), 40, 12), Rgb(0, 0, 255));
  I->SetEnabled(true);
  // A caption over the picture when asked for.
  SetOrdProp(I, "ShowCaption", 1);
  I->SetCaption("WWWW");
  // Dark pixels appear only once the caption is drawn over the picture.
  EXPECT_GT(Count(Shot(I), [](QRgb C) { return qRed(C) < 80 && qGreen(C) < 80; }), 5);
}

TEST_F(ExtraWidgets, ImageButtonModalResultEndsTheModalRun) {
  auto* I = Add<TImageButton>("TImageButton", "ImageButton1", 8, 8);
  SetOrdProp(I, "ModalResult", 1);
  bool Clicked = false, TimedOut = false;
  // The click waits 100 ms for the modal form's widget to exist. The 10 s timer closes the form so
  // a button that never ends the run can't hang the test, and TimedOut records it.
  QTimer::singleShot(100, [&] {
    if (QWidget* W = lcl::qt::WidgetOf(I)) {
      Clicked = true;
      QTest::mouseClick(W, Qt::LeftButton, {}, QPoint(5, 5));
    }
  });
  QTimer::singleShot(10000, [&] {
    TimedOut = true;
    lcl::qt::CloseForm(Form);
  });
  // Returns once the click's ModalResult ends the modal run.
  lcl::qt::ShowModal(Form);
  EXPECT_TRUE(Clicked);
  EXPECT_FALSE(TimedOut);
}

TEST_F(ExtraWidgets, LinkLabelHoversAndOpensItsLinkAtRunTime) {
  auto* L = Add<TLinkLabel>("TLinkLabel", "LinkLabel1", 8, 8);
  std::vector<QUrl> Opened;
  // Replacing the opener records the URL instead of launching anything; it is reset at the end.
  lcl::qt::SetUrlOpener([&](const QUrl& U) {
    Opened.push_back(U);
    return true;
  });
  Show(false);
  QWidget* W = lcl::qt::WidgetOf(L);
  ASSERT_TRUE(W);
  SendEnter(W);
  // Hovering turns the font red and the cursor into a pointing hand; leaving turns it blue again.
  EXPECT_EQ(L->Font()->Color(), clRed);
  EXPECT_EQ(W->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_GT(Count(Shot(L), Reddish), 10);
  QTest::mouseClick(W, Qt::LeftButton, {}, QPoint(3, 3));
  SendLeave(W);
  EXPECT_EQ(L->Font()->Color(), clBlue);
  ASSERT_EQ(Opened.size(), 1u);
  EXPECT_EQ(Opened[0], QUrl("https://www.example.com"));
  // A link that is no address opens nothing.
  L->SetCaption("<a href=\"not an address\">x</a>");
  QTest::mouseClick(W, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(Opened.size(), 1u);
  lcl::qt::SetUrlOpener(nullptr);
}

TEST_F(ExtraWidgets, RichEditShowsRichTextAndKeepsIt) {
  auto* R = Add<TRichEdit>("TRichEdit", "RichEdit1", 8, 8);
  const std::string Rtf = "{\\rtf1\\ansi \\b Bold\\b0  plain\\par}";
  SetStrProp(R, "Rtf", Rtf);
  auto* P = Add<TRichEdit>("TRichEdit", "RichEdit2", 200, 8);
  P->Lines()->SetText("one\ntwo\n");
  Show(false);
  auto* E = qobject_cast<QTextEdit*>(lcl::qt::WidgetOf(R));
  ASSERT_TRUE(E);
  // The RTF shows as formatted plain text, and position 2 lies inside the bold word.
  EXPECT_EQ(E->toPlainText().trimmed(), "Bold plain");
  QTextCursor C(E->document());
  C.setPosition(2);
  EXPECT_EQ(C.charFormat().fontWeight(), QFont::Bold);
  QTest::keyClicks(E, "typed");
  // Typing into the box leaves the Rtf property as it was set.
  EXPECT_EQ(R->Rtf(), Rtf);
  auto* PE = qobject_cast<QTextEdit*>(lcl::qt::WidgetOf(P));
  ASSERT_TRUE(PE);
  EXPECT_EQ(PE->toPlainText(), "one\ntwo");
  PE->moveCursor(QTextCursor::End);
  QTest::keyClicks(PE, "!");
  // Typing syncs back to Lines, whose text keeps the trailing newline that the widget doesn't
  // show.
  EXPECT_EQ(P->Lines()->Text(), "one\ntwo!\n");
}

TEST_F(ExtraWidgets, WebViewBridgeCarriesAScriptCallToTheHandler) {
  if (!lcl::qt::WebEngineAvailable()) GTEST_SKIP() << "built without Qt WebEngine";
  auto* V = Add<TMiniWebview>("TMiniWebview", "MiniWebview1", 8, 8);
  std::vector<std::string> Titles, Calls;
  V->OnTitleChange = [&](TMiniWebview*, const std::string& T) { Titles.push_back(T); };
  V->OnJSExternal = [&](TMiniWebview*, const std::string& F, const std::string& A,
                        std::string& Ret) {
    Calls.push_back(F + "(" + A + ")");
    Ret = "got " + A;
  };
  Show(false);
  ASSERT_NE(V->Browser(), nullptr);
  // The script calls the bridge with a name and an argument string, then sets the title to the
  // promise's result. A title of "got 1,2" therefore proves the handler's Ret made the round trip.
  const QByteArray Page =
      "<html><head><title>start</title></head><body><script>"
      "window.external.JSExternal('sum', '1,2').then(function (r) { document.title = r; });"
      "</script></body></html>";
  // The page goes in as a percent-encoded data URL.
  V->Navigate("data:text/html;charset=utf-8," + Page.toPercentEncoding().toStdString());
  const bool Done = WaitFor(
      [&] { return std::find(Titles.begin(), Titles.end(), "got 1,2") != Titles.end(); }, 60000);
  EXPECT_TRUE(Done) << "titles seen: " << Titles.size();
  EXPECT_EQ(Calls, std::vector<std::string>{"sum(1,2)"});
}

TEST_F(ExtraWidgets, WebViewAsRootWithTheSandboxOnShowsANoteInstead) {
  if (!lcl::qt::WebEngineAvailable() || geteuid() != 0)
    GTEST_SKIP() << "only a root run with a browser ends the process here";
  const QByteArray Flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  // These flags hold only for this test; the old value is restored at the end.
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  auto* V = Add<TMiniWebview>("TMiniWebview", "MiniWebview1", 8, 8);
  Show(false);
  EXPECT_EQ(V->Browser(), nullptr);
  // No browser, and a note drawn in its place, shown by the darker pixels.
  EXPECT_GT(Count(Shot(V), [](QRgb C) { return qRed(C) < 160; }), 20) << "no note drawn";
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", Flags);
}

TEST_F(ExtraWidgets, PreviewRunsEveryExtraControl) {
  Add<TLinkLabel>("TLinkLabel", "LinkLabel1", 8, 8);
  Add<TXButton>("TXButton", "XButton1", 8, 40);
  Add<TImageButton>("TImageButton", "ImageButton1", 100, 40);
  Add<TGauge>("TGauge", "Gauge1", 200, 40);
  Add<TMiniWebview>("TMiniWebview", "MiniWebview1", 8, 120);
  SetStrProp(Add<TRichEdit>("TRichEdit", "RichEdit1", 320, 120), "Rtf", "{\\rtf1 \\b rich}");
  TMemoryStream Design;
  // The preview rebuilds the form from this binary stream, not from the live form.
  WriteComponentAsBinaryToStream(Design, Form);
  std::vector<std::string> Messages;
  // Any message the preview would show goes into Messages, and none is expected.
  SetPreviewMessageBox([&](const std::string& M) { Messages.push_back(M); });
  std::map<std::string, QWidget*> Shown;  // valid while the preview runs
  bool RichText = false, Browser = false;
  bool Hovered = false;
  // After 100 ms the active modal window is inspected. A widget is recorded only when it is its
  // control's main widget, so inner children are skipped.
  QTimer::singleShot(100, [&] {
    QWidget* Window = QApplication::activeModalWidget();
    if (!Window) return;
    for (QWidget* W : Window->findChildren<QWidget*>())
      if (TControl* C = lcl::qt::ControlOf(W); C && lcl::qt::WidgetOf(C) == W)
        Shown[std::string(C->ClassName())] = W;
    if (Shown.count("TLinkLabel")) {
      SendEnter(Shown["TLinkLabel"]);
      auto* L = dynamic_cast<TLinkLabel*>(lcl::qt::ControlOf(Shown["TLinkLabel"]));
      Hovered = L && L->Font()->Color() == clRed;
    }
    // The rich edit must be a QTextEdit; the web view must be a browser view.
    RichText = Shown.count("TRichEdit") && Shown["TRichEdit"]->inherits("QTextEdit");
    Browser = Shown.count("TMiniWebview") && Shown["TMiniWebview"]->inherits("QWebEngineView");
    // Esc ends the preview once the checks are done.
    QKeyEvent Esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(Window, &Esc);
  });
  QTimer Guard;
  Guard.setSingleShot(true);
  // The guard closes any modal window left open after 10 s so a stuck preview can't hang the test.
  QObject::connect(&Guard, &QTimer::timeout, [] {
    if (QWidget* W = QApplication::activeModalWidget()) W->close();
  });
  Guard.start(10000);
  TPreviewForm::ShowPreview(Design);
  SetPreviewMessageBox(nullptr);
  EXPECT_TRUE(Messages.empty());
  for (const char* Class :
       {"TLinkLabel", "TXButton", "TImageButton", "TGauge", "TMiniWebview", "TRichEdit"})
    EXPECT_TRUE(Shown.count(Class)) << Class << " not shown";
  EXPECT_TRUE(Hovered);
  EXPECT_TRUE(RichText);
  // A browser is expected exactly when no unavailability reason is reported.
  EXPECT_EQ(Browser, lcl::qt::WebBrowserUnavailableReason().isEmpty());
}

}  // namespace

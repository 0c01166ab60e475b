// The Qt widgetset offscreen: every palette class gets a widget, model
// changes reach widgets at once, run-time widgets write back, design-time
// widgets take no input, the design form stays embedded, the preview runs
// modally and closes on Escape, and random property values never crash.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <random>

#include "lcl/canvas.h"
#include "lcl/collection.h"
#include "lcl/menus.h"
#include "lcl/qt/qtcanvas.h"
#include "lcl/qt/qtwidgetset.h"
#include "lcl/stringlist.h"
#include "lcl/textmetrics.h"
#include "lclqt_support.h"
#include "palette/uComponents.h"
#include "testdata.h"
#include "workspace/uDesignRender.h"
#include "workspace/uPreviewForm.h"

using namespace lcl;

namespace {

// Every test gets its own fixture, so each one starts with a fresh, unshown Host that embedded
// design forms are parented to.
class Widgetset : public ::testing::Test {
 protected:
  // Runs once, before the first fixture of the suite is constructed, so EnsureQtWidgetSet has been
  // called before any Host widget exists.
  static void SetUpTestSuite() { EnsureQtWidgetSet(); }

  // Loads a form from the widgetset folder of the test data. A failed load is recorded as a
  // nonfatal failure that carries the loader's error text, and a null pointer is returned, so
  // callers still stop with ASSERT_TRUE.
  TDesignFormPtr Load(const std::string& Name) {
    std::string Error;
    TDesignFormPtr F = LoadDesignForm(testdata::DataDir() + "/widgetset/" + Name, Error);
    EXPECT_TRUE(F) << Error;
    return F;
  }

  // Creates a control of the registered class named by Class and returns it as T, so T must match
  // that class. It is sized 100x40 at (X, Y) and then given Parent.
  template <class T>
  T* Add(TWinControl* Parent, const char* Class, int X = 8, int Y = 8) {
    // The owner is the parent's owner when there is one. A form passed as Parent has none and owns
    // the control itself, so the control is freed with the form.
    auto* C = dynamic_cast<T*>(
        ClassInfoOf(Class).CreateComponent(Parent->Owner() ? Parent->Owner() : Parent));
    C->SetBounds(X, Y, 100, 40);
    C->SetParent(Parent);
    return C;
  }

  QWidget Host;
};

// Returns null when the property holds an object that is not a TStrings.
TStrings* ListOf(TControl* C, const char* Prop) {
  return dynamic_cast<TStrings*>(GetObjectProp(C, Prop));
}

// Depth-first, each control before its own descendants, with Root itself left out. For a form
// holding Panel1 {Edit1} and Button1 the result is Panel1, Edit1, Button1.
std::vector<TControl*> AllControls(TWinControl* Root) {
  std::vector<TControl*> Out;
  for (TControl* C : Root->ControlList()) {
    Out.push_back(C);
    if (auto* W = dynamic_cast<TWinControl*>(C)) {
      auto Sub = AllControls(W);
      Out.insert(Out.end(), Sub.begin(), Sub.end());
    }
  }
  return Out;
}

// Checks in both directions: every control loaded from the file has a widget, and every control
// class on the palette is among the classes that got one.
TEST_F(Widgetset, EveryPaletteControlClassGetsAWidget) {
  TDesignFormPtr F = Load("allclasses.lfm");
  ASSERT_TRUE(F);
  QWidget* W = lcl::qt::EmbedForm(F.get(), &Host);
  ASSERT_TRUE(W);
  // std::less<> allows heterogeneous lookup, so Shown.count(Class) takes the palette's string_view
  // without building a std::string.
  std::set<std::string, std::less<>> Shown;
  for (TControl* C : AllControls(F.get())) {
    EXPECT_TRUE(lcl::qt::WidgetOf(C)) << C->Name();
    if (lcl::qt::WidgetOf(C)) Shown.insert(std::string(C->ClassName()));
  }
  int Controls = 0;
  for (const TPalettePage& Page : PalettePages())
    for (std::string_view Class : Page.ClassNames) {
      const TClassInfo* Info = GetRegisteredClass(Class);
      ASSERT_TRUE(Info) << Class;
      if (!Info->IsControl) continue;
      ++Controls;
      EXPECT_TRUE(Shown.count(Class)) << Class << " has no widget";
    }
  // A lower bound on palette control classes, so the loop above cannot pass with only a handful of
  // classes checked.
  EXPECT_GE(Controls, 55);
  // grab() renders the embedded form, and the picture must match the model's Width and Height.
  QImage Image = W->grab().toImage();
  EXPECT_EQ(Image.width(), F->Width());
  EXPECT_EQ(Image.height(), F->Height());
}

TEST_F(Widgetset, RenderAndDumpModes) {
  std::string Png = testdata::TempDir() + "/all.png", Error, Json;
  ASSERT_TRUE(RenderDesignFile(testdata::DataDir() + "/widgetset/allclasses.lfm", Png, Error))
      << Error;
  QImage Image(QString::fromStdString(Png));
  // The picture takes the size of the form in allclasses.lfm.
  EXPECT_EQ(Image.size(), QSize(1240, 520));
  ASSERT_TRUE(DumpDesignLayout(testdata::DataDir() + "/widgetset/allclasses.lfm", Json, Error));
  // The fragment is matched as exact text, so the field order, spacing and bounds format of the
  // dump all matter. On failure the first 400 characters are printed.
  EXPECT_NE(Json.find("\"name\": \"Button1\", \"class\": \"TButton\", \"parent\": "
                      "\"AllClassesForm\", \"bounds\": [8, 8, 116, 56]"),
            std::string::npos)
      << Json.substr(0, 400);
  // A file that does not exist makes the render fail and fills Error.
  EXPECT_FALSE(RenderDesignFile(testdata::DataDir() + "/widgetset/missing.lfm", Png, Error));
  EXPECT_FALSE(Error.empty());
}

TEST_F(Widgetset, EachClassGetsTheWidgetOfItsNearestRegisteredKind) {
  struct TCase {
    const char* ClassName;
    const char* QtClass;  // what the control's widget is (or holds, for composites)
    bool Checkable = false;
  };
  // Each row names a palette class, the Qt class its widget must inherit, and whether a button
  // widget is checkable.
  const TCase Cases[] = {
      {"TToggleBox", "QPushButton", true},  // a check box to the platform
      {"TButton", "QPushButton"},
      {"TBitBtn", "QPushButton"},
      {"TCheckBox", "QCheckBox", true},
      {"TRadioButton", "QRadioButton", true},
      {"TEdit", "QLineEdit"},
      {"TMemo", "QPlainTextEdit"},
      {"TSpinEdit", "QSpinBox"},
      {"TFloatSpinEdit", "QDoubleSpinBox"},
      {"TComboBox", "QComboBox"},
      {"TCheckComboBox", "QComboBox"},
      {"TGroupBox", "QGroupBox"},
      {"TRadioGroup", "QGroupBox"},
      {"TTrackBar", "QSlider"},
  };
  TDesignFormPtr F(new TDesignForm(nullptr));
  F->SetDesigning(true);
  std::vector<TControl*> Made;
  for (const TCase& C : Cases) Made.push_back(Add<TControl>(F.get(), C.ClassName));
  auto* Speed = Add<TControl>(F.get(), "TSpeedButton");
  auto* Frame = Add<TControl>(F.get(), "TFrame");
  // All widgets are created here in one go, after the whole model has been built.
  lcl::qt::EmbedForm(F.get(), &Host);
  for (size_t I = 0; I < Made.size(); ++I) {
    SCOPED_TRACE(Cases[I].ClassName);
    QWidget* W = lcl::qt::WidgetOf(Made[I]);
    ASSERT_TRUE(W);
    EXPECT_TRUE(W->inherits(Cases[I].QtClass)) << W->metaObject()->className();
    // Checkability is compared only for button widgets. For the other rows the Checkable flag is
    // never read.
    if (auto* B = qobject_cast<QAbstractButton*>(W)) {
      EXPECT_EQ(B->isCheckable(), Cases[I].Checkable);
    }
  }
  // Drawn classes get a plain widget that paints the model.
  for (TControl* C : {Speed, Frame}) {
    SCOPED_TRACE(C->ClassName());
    ASSERT_TRUE(lcl::qt::WidgetOf(C));
    // The drawn classes must not be mapped to a native button or group box.
    EXPECT_FALSE(lcl::qt::WidgetOf(C)->inherits("QAbstractButton"));
    EXPECT_FALSE(lcl::qt::WidgetOf(C)->inherits("QGroupBox"));
  }
}

TEST_F(Widgetset, ModelChangesReachTheWidgetAtOnce) {
  TDesignFormPtr F(new TDesignForm(nullptr));
  F->SetDesigning(true);
  auto* Edit = Add<TControl>(F.get(), "TEdit");
  auto* Memo = Add<TWinControl>(F.get(), "TMemo", 8, 60);
  auto* List = Add<TWinControl>(F.get(), "TListBox", 8, 120);
  lcl::qt::EmbedForm(F.get(), &Host);
  auto* QEdit = qobject_cast<QLineEdit*>(lcl::qt::WidgetOf(Edit));
  ASSERT_TRUE(QEdit);

  Edit->SetText("typed setter");
  EXPECT_EQ(QEdit->text(), "typed setter");
  // A change through the generic property path must reach the widget just as a change through the
  // typed setter does.
  SetStrProp(Edit, GetPropInfo(Edit, "Text"), "generic setter");
  EXPECT_EQ(QEdit->text(), "generic setter");
  // Boolean properties are written as ordinals, so 1 stands for true.
  SetOrdProp(Edit, GetPropInfo(Edit, "ReadOnly"), 1);
  EXPECT_TRUE(QEdit->isReadOnly());
  Edit->SetEnabled(false);
  EXPECT_FALSE(QEdit->isEnabled());
  // A height of -20 shows up as a pixel size of 20 on the Qt font.
  Edit->Font()->SetHeight(-20);
  EXPECT_EQ(QEdit->font().pixelSize(), 20);
  Edit->SetColor(clRed);
  // The control's color becomes the Base role of the palette, which fills the text field.
  EXPECT_EQ(QEdit->palette().color(QPalette::Base), QColor(Qt::red));
  // An edit sizes its height to its font; the widget shows what layout gives.
  Edit->SetBounds(30, 40, 150, 25);
  // The widget takes the height that the model settled on, not the 25 that was requested.
  EXPECT_EQ(QEdit->geometry(), QRect(30, 40, 150, Edit->Height()));
  EXPECT_GT(Edit->Height(), 25);

  // Sub-objects: the lines of a memo, the items of a list.
  ListOf(Memo, "Lines")->Add("first line");
  // A line added to the memo's Lines appears at once as the editor's plain text.
  EXPECT_EQ(qobject_cast<QPlainTextEdit*>(lcl::qt::WidgetOf(Memo))->toPlainText(), "first line");
  ListOf(List, "Items")->Add("a");
  ListOf(List, "Items")->Add("b");
  // Two items added to the list's Items must give the Qt list exactly two entries.
  EXPECT_EQ(qobject_cast<QListWidget*>(lcl::qt::WidgetOf(List))->count(), 2);

  // Invisible controls still show at design time; freed ones lose their widget.
  Edit->SetVisible(false);
  // isVisibleTo(&Host) is used because Host is never shown in this test, so isVisible() would be
  // false either way.
  EXPECT_TRUE(QEdit->isVisibleTo(&Host));
  // A QPointer turns null when its object is deleted. A null Gone therefore proves that Free
  // destroyed the widget, not just that it hid it.
  QPointer<QWidget> Gone = lcl::qt::WidgetOf(List);
  List->Free();
  EXPECT_FALSE(Gone);
}

TEST_F(Widgetset, MenuEditsReachTheFormsMenuBarAtOnce) {
  TDesignFormPtr F(new TDesignForm(nullptr));
  F->SetDesigning(true);
  // Make creates a component owned by the form and names it. Captions lists the text of each
  // action of a widget and gives an empty list for null.
  auto Make = [&](const char* Class, const char* Name) {
    TComponent* C = ClassInfoOf(Class).CreateComponent(F.get());
    C->SetName(Name);
    return C;
  };
  auto* Menu = static_cast<TMainMenu*>(Make("TMainMenu", "MainMenu1"));
  auto* File = static_cast<TMenuItem*>(Make("TMenuItem", "File1"));
  auto* Edit = static_cast<TMenuItem*>(Make("TMenuItem", "Edit1"));
  Menu->Items()->Add(File);
  lcl::qt::EmbedForm(F.get(), &Host);
  // The bar is looked up again on every call because it is removed and recreated as items come and
  // go.
  auto Bar = [&] { return lcl::qt::WidgetOf(F.get())->findChild<QMenuBar*>(); };
  auto Captions = [&](QWidget* W) {
    QStringList Out;
    if (W)
      for (QAction* A : W->actions()) Out << A->text();
    return Out;
  };
  ASSERT_TRUE(Bar());
  // No caption has been set yet, so the item shows its name.
  EXPECT_EQ(Captions(Bar()), QStringList{"File1"});

  File->SetCaption("&File");
  EXPECT_EQ(Captions(Bar()), QStringList{"&File"});
  Menu->Items()->Insert(0, Edit);
  // Insert at index 0 puts Edit1 ahead of the existing item.
  EXPECT_EQ(Captions(Bar()), (QStringList{"Edit1", "&File"}));
  SetStrProp(Edit, GetPropInfo(Edit, "Caption"), "&Edit");
  // Index 1 moves Edit1 after File1, and the bar follows.
  Edit->SetMenuIndex(1);
  EXPECT_EQ(Captions(Bar()), (QStringList{"&File", "&Edit"}));
  // A sub-item turns its item into a drop-down.
  auto* Open = static_cast<TMenuItem*>(Make("TMenuItem", "Open1"));
  File->Add(Open);
  // value(0) yields null on an empty list, so this assertion fails instead of indexing past the
  // end.
  ASSERT_TRUE(Bar()->actions().value(0) && Bar()->actions()[0]->menu());
  EXPECT_EQ(Captions(Bar()->actions()[0]->menu()), QStringList{"Open1"});
  // Freeing an item takes its action off the bar.
  Edit->Free();
  EXPECT_EQ(Captions(Bar()), QStringList{"&File"});
  // The last item gone, the bar goes, and with the menu itself too.
  Menu->Items()->Remove(File);
  EXPECT_FALSE(Bar());
  Menu->Items()->Add(File);
  ASSERT_TRUE(Bar());
  Menu->Free();
  EXPECT_FALSE(Bar());
}

TEST_F(Widgetset, DesignWidgetsTakeNoInput) {
  TDesignFormPtr F(new TDesignForm(nullptr));
  F->SetDesigning(true);
  auto* Button = Add<TControl>(F.get(), "TButton");
  lcl::qt::EmbedForm(F.get(), &Host);
  auto* B = qobject_cast<QPushButton*>(lcl::qt::WidgetOf(Button));
  ASSERT_TRUE(B);
  // A design-time widget never takes keyboard focus.
  EXPECT_EQ(B->focusPolicy(), Qt::NoFocus);
  // A left press is sent straight to the button. The button must not go down.
  QMouseEvent Press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(B, &Press);
  EXPECT_FALSE(B->isDown());
  // ControlOf maps the widget back to the control it was made for.
  EXPECT_EQ(lcl::qt::ControlOf(B), Button);
}

TEST_F(Widgetset, RunTimeWidgetsWriteBack) {
  // A preview form is not put in designing mode, so its widgets are the interactive run-time kind.
  // HandleNeeded creates them without EmbedForm.
  TPreviewForm Form(nullptr);
  auto* Edit = Add<TControl>(&Form, "TEdit");
  auto* Check = Add<TControl>(&Form, "TCheckBox", 8, 60);
  Form.HandleNeeded();
  auto* QEdit = qobject_cast<QLineEdit*>(lcl::qt::WidgetOf(Edit));
  auto* QCheck = qobject_cast<QCheckBox*>(lcl::qt::WidgetOf(Check));
  ASSERT_TRUE(QEdit && QCheck);
  // Run-time widgets accept focus, unlike the design-time ones checked above.
  EXPECT_NE(QEdit->focusPolicy(), Qt::NoFocus);
  QEdit->setText("user text");
  // Qt's setText does not emit textEdited, which is only sent for user edits, so the test emits it
  // by hand to play the user typing.
  emit QEdit->textEdited("user text");
  EXPECT_EQ(Edit->Text(), "user text");
  // setChecked emits Qt's change signals, and the model's Checked property must follow.
  QCheck->setChecked(true);
  EXPECT_TRUE(GetOrdProp(Check, GetPropInfo(Check, "Checked")));
  Form.DestroyHandle();
}

TEST_F(Widgetset, DesignFormStaysEmbedded) {
  TDesignFormPtr F(new TDesignForm(nullptr));
  F->SetDesigning(true);
  F->SetBounds(8, 8, 600, 400);
  // The flag is set before embedding and is cleared by EmbedForm.
  EXPECT_TRUE(F->FirstShowPending());
  QWidget* W = lcl::qt::EmbedForm(F.get(), &Host);
  ASSERT_TRUE(W);
  EXPECT_FALSE(W->isWindow());
  EXPECT_EQ(W->parentWidget(), &Host);
  EXPECT_EQ(W->geometry(), QRect(8, 8, 600, 400));
  EXPECT_FALSE(F->FirstShowPending());
  EXPECT_TRUE(F->HasStyle(csOpaque));
  // Each window-level property is flipped: 0 becomes 1 and any other value becomes 0. The widget
  // is fetched again after every change, and it must still be a child of Host with the same
  // geometry.
  for (const char* Prop : {"BorderStyle", "BorderIcons", "FormStyle"}) {
    const TPropInfo* P = GetPropInfo(F.get(), Prop);
    ASSERT_TRUE(P) << Prop;
    SetOrdProp(F.get(), P, GetOrdProp(F.get(), P) == 0 ? 1 : 0);
    QWidget* Now = lcl::qt::WidgetOf(F.get());
    ASSERT_TRUE(Now) << Prop;
    EXPECT_FALSE(Now->isWindow()) << Prop;
    EXPECT_EQ(Now->parentWidget(), &Host) << Prop;
    EXPECT_EQ(Now->geometry(), QRect(8, 8, 600, 400)) << Prop;
  }
}

TEST_F(Widgetset, PreviewClosesOnEscapeFromAFocusedChild) {
  TDesignFormPtr F = Load("allclasses.lfm");
  ASSERT_TRUE(F);
  std::vector<std::string> Messages;
  // The hook collects messages instead of showing a box. At the end the list must be empty.
  SetPreviewMessageBox([&](const std::string& M) { Messages.push_back(M); });
  bool SawPreview = false;
  // The timer fires inside the modal loop that ShowPreview runs. It sends Escape to a line edit of
  // the preview when there is one, otherwise to the window itself.
  QTimer::singleShot(50, [&] {
    QWidget* Window = QApplication::activeModalWidget();
    SawPreview = Window && Window->windowTitle() == "All palette classes";
    QLineEdit* Child = Window ? Window->findChild<QLineEdit*>() : nullptr;
    QWidget* Target = Child ? static_cast<QWidget*>(Child) : Window;
    // With no modal window, nothing is sent and SawPreview stays false.
    if (!Target) return;
    QKeyEvent Esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(Target, &Esc);
  });
  // A second timer makes sure a failing test does not hang.
  QTimer Guard;
  Guard.setSingleShot(true);
  QObject::connect(&Guard, &QTimer::timeout, [] {
    // After five seconds this closes whatever modal window is still open, so ShowPreview returns.
    if (QWidget* W = QApplication::activeModalWidget()) W->close();
  });
  Guard.start(5000);
  TPreviewForm::ShowPreview(F.get());
  EXPECT_TRUE(SawPreview);
  // A guard that is still running means ShowPreview returned within five seconds, so the Escape
  // key closed the preview.
  EXPECT_TRUE(Guard.isActive()) << "Escape did not close the preview";
  EXPECT_TRUE(Messages.empty());
  // The hook is reset so that later tests see the default message box.
  SetPreviewMessageBox(nullptr);
}

TEST_F(Widgetset, CanvasDrawsWithTheToolsOfTheModel) {
  QImage Image(40, 30, QImage::Format_RGB32);
  Image.fill(Qt::white);
  {
    // The painter lives only inside this block, so it has finished before the pixels are read
    // below.
    QPainter P(&Image);
    lcl::qt::TQtCanvas Canvas(P, 40, 30, Image.rect());
    Canvas.Brush()->SetColor(clRed);
    Canvas.Pen()->SetColor(clBlue);
    // The pen draws the outline and the brush fills the inside. The rectangle covers columns 0 to
    // 19, so column 20 stays white.
    Canvas.Rectangle(0, 0, 20, 20);
    Canvas.Brush()->SetColor(clLime);
    // FillRect uses only the brush. clLime is read back as Qt::green.
    Canvas.FillRect(Rect(25, 0, 40, 10));
    Canvas.Pen()->SetColor(clBlack);
    Canvas.MoveTo(0, 25);
    // LineTo leaves out its end point: (9, 25) turns black and (10, 25) stays white. The pen
    // position moves to the end point.
    Canvas.LineTo(10, 25);
    EXPECT_EQ(Canvas.PenPos(), (TPoint{10, 25}));
    EXPECT_GT(Canvas.TextWidth("WWW"), Canvas.TextWidth("iii"));
    EXPECT_GT(Canvas.TextHeight("W"), 0);
  }
  EXPECT_EQ(Image.pixelColor(10, 10), QColor(Qt::red));  // interior: brush
  EXPECT_EQ(Image.pixelColor(0, 10), QColor(Qt::blue));  // outline: pen, inside the rect
  EXPECT_EQ(Image.pixelColor(19, 10), QColor(Qt::blue));
  EXPECT_EQ(Image.pixelColor(20, 10), QColor(Qt::white));  // right edge excluded
  EXPECT_EQ(Image.pixelColor(30, 5), QColor(Qt::green));
  EXPECT_EQ(Image.pixelColor(9, 25), QColor(Qt::black));
  EXPECT_EQ(Image.pixelColor(10, 25), QColor(Qt::white));  // end point not drawn
}

TEST_F(Widgetset, RealFontMetricsAreInstalled) {
  // The default face measures as the profile says, the same on any machine.
  TFont Font;
  // With the default face, the installed metrics must give the same extent as the built-in ones.
  EXPECT_EQ(TextMetrics().TextExtent(&Font, "Seconds"),
            BuiltInTextMetrics().TextExtent(&Font, "Seconds"));
  // A face the design names is measured with the installed font: in a
  // monospaced one W and i are alike, which the built-in measure never says.
  Font.SetName("DejaVu Sans Mono");
  TSize Wide = TextMetrics().TextExtent(&Font, "WWWW");
  TSize Narrow = TextMetrics().TextExtent(&Font, "iiii");
  // Both measurements come first. QFontInfo reports the family that was actually matched, and when
  // another font stood in for this one the test is skipped.
  if (QFontInfo(qt::FontToQFont(&Font)).family() != QStringLiteral("DejaVu Sans Mono"))
    GTEST_SKIP() << "DejaVu Sans Mono is not installed";
  EXPECT_EQ(Wide.cx, Narrow.cx);
  EXPECT_GT(Wide.cy, 0);
}

// Random values for random published properties of random controls of a
// shown form: nothing may crash or hang.
TEST_F(Widgetset, RandomPropertyValuesNeverCrash) {
  TDesignFormPtr F = Load("allclasses.lfm");
  ASSERT_TRUE(F);
  lcl::qt::EmbedForm(F.get(), &Host);
  Host.show();
  std::vector<TControl*> Controls = AllControls(F.get());
  // A fixed seed makes every run try the same sequence of properties and values.
  std::mt19937 Rng(20261216);
  // The values include extremes, negatives and numbers far outside any normal range.
  const int64_t Ords[] = {0, 1, -1, 2, 3, 7, 100, -100000, 100000, INT32_MAX, INT32_MIN};
  const char* Strs[] = {"", "x", "&Hello", "line1\nline2", "\xE2\x82\xAC", "-"};
  for (int Step = 0; Step < 3000; ++Step) {
    TControl* C = Controls[Rng() % Controls.size()];
    auto Props = GetPropList(C);
    const TPropInfo& P = Props[Rng() % Props.size()];
    // Name and read-only properties are passed over. The step still counts toward the 3000.
    if (P.Name == "Name" || !P.Writable) continue;
    try {
      switch (P.Kind()) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkInt64:
        case TTypeKind::tkBool:
        case TTypeKind::tkChar:
        case TTypeKind::tkWChar:
        case TTypeKind::tkSet: SetOrdProp(C, &P, Ords[Rng() % std::size(Ords)]); break;
        case TTypeKind::tkEnumeration:
          // Enumerations get an ordinal inside their list of names. The max of 1 keeps the modulo
          // away from zero when that list is empty.
          SetOrdProp(C, &P, int64_t(Rng() % std::max<size_t>(1, P.PropType->Names.size())));
          break;
        case TTypeKind::tkFloat:
          // This gives values from -1000/7 to 999/7, about -142.86 to 142.71, most of them
          // fractional.
          SetFloatProp(C, &P, (long double)(int(Rng() % 2000) - 1000) / 7);
          break;
        case TTypeKind::tkAString:
        case TTypeKind::tkUString:
        case TTypeKind::tkLString:
        case TTypeKind::tkWString:
        case TTypeKind::tkSString: SetStrProp(C, &P, Strs[Rng() % std::size(Strs)]); break;
        case TTypeKind::tkClass:
          // String lists get one more line. Collections get one more item only while they hold
          // fewer than 20, so repeated hits cannot grow them without limit.
          if (auto* S = dynamic_cast<TStrings*>(GetObjectProp(C, &P))) S->Add(Strs[Rng() % 6]);
          if (auto* Col = dynamic_cast<TCollection*>(GetObjectProp(C, &P));
              Col && Col->Count() < 20)
            Col->Add();
          break;
        default: break;
      }
    } catch (const lcl::Exception&) {
      // Values the model refuses are fine; the widget must just survive.
    }
    // Every hundred steps the queued events are processed, so deferred widget work runs during the
    // loop and not only at the end.
    if (Step % 100 == 0) QApplication::processEvents();
  }
  QApplication::processEvents();
  // After all the changes, the form must still render to a picture that is not null.
  EXPECT_FALSE(lcl::qt::WidgetOf(F.get())->grab().isNull());
}

}  // namespace

// The extra controls' own behaviour, without widgets: the link label's
// anchor parsing, click and pointer feedback; the XButton's and the image
// button's states, cells and sizing; each gauge's own colours; the rich
// edit's verbatim rich text and its display form; the web view's events.
#include <gtest/gtest.h>

#include "controls/ImageButton.h"
#include "controls/uGauge.h"
#include "controls/uLinkLabel.h"
#include "controls/uMiniWebview.h"
#include "controls/uRichEdit.h"
#include "controls/xButton.h"
#include "lcl/forms.h"
#include "lcl/picture.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/reader.h"
#include "lcl/streaming/writer.h"
#include "lcl/stringlist.h"

using namespace lcl;

namespace {

// A unique_ptr deleter that ends a component with Free instead of delete, so the root form is
// released the way components are.
struct TFreeLater {
  void operator()(TComponent* C) const { C->Free(); }
};

struct ExtraControls : ::testing::Test {
  // Root is declared before Form, so it is built first; Form's initialiser reads Root.get() and
  // depends on that order.
  std::unique_ptr<TForm, TFreeLater> Root{new TForm(nullptr)};
  TForm* Form = Root.get();

  // Each test starts from a fresh form named Form1, and every component made by Add is owned by
  // it.
  void SetUp() override { Form->SetName("Form1"); }

  // Creates a component of the registered class by name, owned by the form, and names it. Only
  // controls get the form as parent, so a plain component is owned but not placed. If the class is
  // not a T, the test fails with the class name and null is returned.
  template <class T>
  T* Add(const char* ClassName, const char* Name) {
    TComponent* C = ClassInfoOf(ClassName).CreateComponent(Form);
    C->SetName(Name);
    if (auto* Ctl = dynamic_cast<TControl*>(C)) Ctl->SetParent(Form);
    auto* Typed = dynamic_cast<T*>(C);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(Typed) << ClassName;
    return Typed;
  }
  // Streams the whole form in binary form and turns it into readable object text. Tests then
  // search that text for "Name = Value" lines.
  std::string Text() {
    TMemoryStream S;
    WriteComponentAsBinaryToStream(S, Form);
    return ObjectBinaryToText(S.View());
  }
};

// Delivers the message at once through Perform, with wParam 0 and the pointer position packed into
// lParam. The default point (1, 1) lies inside every control these tests send to.
void Send(TControl* C, uint32_t Msg, int X = 1, int Y = 1) {
  C->Perform(Msg, 0, PointToLParam(X, Y));
}

// A black bitmap of Width x Height.
std::unique_ptr<TGraphic> Strip(int Width, int Height) {
  // The count is multiplied as size_t, so large sizes cannot overflow int.
  std::vector<uint32_t> Pixels(size_t(Width) * size_t(Height), 0xFF000000);
  auto G = CreateGraphic("TBitmap");
  // Encodes the pixels as a bitmap file and loads those bytes, so the graphic goes through the
  // same loader a file would.
  G->LoadFromBytes(EncodeBitmapFile(Width, Height, Pixels));
  return G;
}

// { link label }

TEST(LinkCaption, ParsesTheFirstAnchor) {
  // Each case gives a caption and the text and link the parser should return. Only the first
  // anchor counts. With no anchor, both come back empty. An unterminated anchor or a stray "</a>"
  // still yields the href but no text. An anchor without href yields its text and an empty link.
  struct {
    const char* Caption;
    const char* Text;
    const char* Link;
  } Cases[] = {
      {"<a href=\"https://x.org\">LinkLabel</a>", "LinkLabel", "https://x.org"},
      {"Visit <a href=\"x\">site</a> now", "site", "x"},
      {"no markup at all", "", ""},
      {"<a href=\"x\">unterminated", "", "x"},
      {"</a> before <a href=\"x\">text", "", "x"},  // "</a>" ahead of the tag's end
      {"<a target=\"t\">no href</a>", "no href", ""},
      {"<a href=\"\">empty</a>", "empty", ""},
      {"\">", "", ""},
      {"", "", ""},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Caption);
    // Both outputs start as "stale", so each case also proves the parser overwrites them, even
    // with empty strings.
    std::string Text = "stale", Link = "stale";
    ParseLinkCaption(C.Caption, Text, Link);
    EXPECT_EQ(Text, C.Text);
    EXPECT_EQ(Link, C.Link);
  }
}

TEST_F(ExtraControls, FreshLinkLabelShowsItsTextInBlueAndStreamsItsFont) {
  auto* L = Add<TLinkLabel>("TLinkLabel", "LinkLabel1");
  // LinkText and the label text show only the anchor's text, while the caption (see the streamed
  // text below) keeps the whole anchor.
  EXPECT_EQ(L->LinkText(), "LinkLabel");
  EXPECT_EQ(L->GetLabelText(), "LinkLabel");
  EXPECT_EQ(L->Font()->Color(), clBlue);
  EXPECT_EQ(L->Font()->Style(), 0);
  EXPECT_FALSE(L->ParentFont());
  EXPECT_EQ(L->Width(), 53);
  EXPECT_EQ(L->Height(), 17);
  // A fresh label streams its default anchor caption and its own font. ParentFont is False, so the
  // blue colour is written out rather than inherited.
  const std::string T = Text();
  EXPECT_NE(T.find("Caption = '<a href=\"https://www.example.com\">LinkLabel</a>'"),
            std::string::npos)
      << T;
  EXPECT_NE(T.find("Font.Color = clBlue"), std::string::npos) << T;
  EXPECT_NE(T.find("ParentFont = False"), std::string::npos) << T;
}

TEST_F(ExtraControls, LinkLabelClickReportsItsLinkAsUrl) {
  auto* L = Add<TLinkLabel>("TLinkLabel", "LinkLabel1");
  L->SetCaption("Visit <a href=\"x\">site</a> now");
  std::vector<std::pair<std::string, TSysLinkType>> Clicks;
  // Records every click and checks that the label itself is the sender.
  L->OnLinkClick = [&](TLinkLabel* Sender, const std::string& Link, TSysLinkType Type) {
    EXPECT_EQ(Sender, L);
    Clicks.emplace_back(Link, Type);
  };
  Send(L, LM_LBUTTONDOWN);
  Send(L, LM_LBUTTONUP);
  // Released outside: no click.
  Send(L, LM_LBUTTONDOWN);
  // The release at x = 500 is far outside the label, so this press and release give no click.
  Send(L, LM_LBUTTONUP, 500, 1);
  // A caption without an anchor still reports a click, with an empty link.
  L->SetCaption("no anchor");
  Send(L, LM_LBUTTONDOWN);
  Send(L, LM_LBUTTONUP);
  // Two clicks: the first press and release, and the one on "no anchor". The release outside adds
  // none.
  ASSERT_EQ(Clicks.size(), 2u);
  EXPECT_EQ(Clicks[0].first, "x");
  EXPECT_EQ(Clicks[0].second, TSysLinkType::sltURL);
  EXPECT_EQ(Clicks[1].first, "");
  EXPECT_EQ(Clicks[1].second, TSysLinkType::sltURL);
}

TEST_F(ExtraControls, LinkLabelHoverRecoloursAtRunTimeOnly) {
  auto* L = Add<TLinkLabel>("TLinkLabel", "LinkLabel1");
  L->Font()->SetColor(clGreen);
  L->Font()->SetStyle(1 << fsBold);
  // Entering recolours to red and underline and shows the hand cursor, replacing the green bold
  // the user set.
  Send(L, CM_MOUSEENTER);
  EXPECT_EQ(L->Font()->Color(), clRed);
  EXPECT_EQ(L->Font()->Style(), 1 << fsUnderline);
  EXPECT_EQ(GetOrdProp(L, "Cursor"), -21);  // crHandPoint
  // Leaving restores the fresh label's blue, plain font and cursor 0, not the green bold set
  // before the hover.
  Send(L, CM_MOUSELEAVE);
  EXPECT_EQ(L->Font()->Color(), clBlue);
  EXPECT_EQ(L->Font()->Style(), 0);
  EXPECT_EQ(GetOrdProp(L, "Cursor"), 0);

  // A designed label keeps the font the user gave it.
  L->Font()->SetColor(clGreen);
  L->Font()->SetStyle(1 << fsBold);
  // While the form is designed, entering and leaving change nothing.
  Form->SetDesigning(true);
  Send(L, CM_MOUSEENTER);
  Send(L, CM_MOUSELEAVE);
  EXPECT_EQ(L->Font()->Color(), clGreen);
  EXPECT_EQ(L->Font()->Style(), 1 << fsBold);
}

// { XButton }

TEST(XButtonGrey, RoundsLuminanceHalvesToEven) {
  // The extremes map to themselves, and a grey with equal channels keeps its value.
  EXPECT_EQ(XButtonGrey(0, 0, 0), 0);
  EXPECT_EQ(XButtonGrey(255, 255, 255), 255);
  EXPECT_EQ(XButtonGrey(0xF0, 0xF0, 0xF0), 240);
  // 0.299 * 5 + 0.1 = 1.595 -> 2; 0.587 * 4 + 0.1 = 2.448 -> 2
  EXPECT_EQ(XButtonGrey(5, 0, 0), 2);
  EXPECT_EQ(XButtonGrey(0, 4, 0), 2);
  // 0.114 * 25 + 0.1 = 2.95 -> 3
  EXPECT_EQ(XButtonGrey(0, 0, 25), 3);
}

TEST_F(ExtraControls, FreshXButtonStreamsItsOwnPropertiesAlways) {
  auto* B = Add<TXButton>("TXButton", "XButton1");
  EXPECT_EQ(B->Width(), 80);
  EXPECT_EQ(B->Height(), 40);
  EXPECT_EQ(B->DrawMode(), TDrawImageMode::dimCenter);
  EXPECT_EQ(GetOrdProp(B, "BackColor"), clBtnFace);
  EXPECT_TRUE(GetBoolProp(B, "ShowCaption"));
  const std::string T = Text();
  // Every one of these appears in the streamed text, although the test sets none of them on the
  // fresh button.
  for (const char* P :
       {"ShowCaption = True", "BackColor = clBtnFace", "HoverColor = clBlack",
        "DownColor = clBlack", "BorderWidth = 0", "BorderColor = clBlack", "DrawMode = dimCenter",
        "NormalFontColor = clBlack", "DownFontColor = clBlack", "HoverFontColor = clBlack"})
    EXPECT_NE(T.find(P), std::string::npos) << P << "\n" << T;
}

TEST_F(ExtraControls, XButtonStatesFollowThePointerAtRunTime) {
  auto* B = Add<TXButton>("TXButton", "XButton1");
  using S = TButtonState;
  // Each step sends one message and names the state that must follow. A left press while hovering
  // goes down; a release goes back to hover. Leaving while pressed goes to normal, and a later
  // release stays normal.
  struct {
    uint32_t Msg;
    S After;
  } Steps[] = {
      {CM_MOUSEENTER, S::bsHover},  {LM_LBUTTONDOWN, S::bsDown},  {LM_LBUTTONUP, S::bsHover},
      {LM_RBUTTONDOWN, S::bsHover},  // other buttons change nothing
      {LM_LBUTTONDOWN, S::bsDown},  {CM_MOUSELEAVE, S::bsNormal}, {LM_LBUTTONUP, S::bsNormal},
  };
  for (const auto& Step : Steps) {
    Send(B, Step.Msg);
    EXPECT_EQ(B->State(), Step.After) << Step.Msg;
  }
  // Disabling forces bsDisabled, and pointer messages no longer change it.
  B->SetEnabled(false);
  EXPECT_EQ(B->State(), S::bsDisabled);
  Send(B, CM_MOUSEENTER);
  EXPECT_EQ(B->State(), S::bsDisabled);
  // Re-enabling gives bsNormal, not hover, even though the pointer entered last.
  B->SetEnabled(true);
  EXPECT_EQ(B->State(), S::bsNormal);

  // While designed, the pointer leaves the button in its normal state.
  Form->SetDesigning(true);
  Send(B, CM_MOUSEENTER);
  Send(B, LM_LBUTTONDOWN);
  EXPECT_EQ(B->State(), S::bsNormal);
}

// { image button }

TEST(ImageButtonCells, StateToCellByCellCount) {
  using S = TButtonState;
  const S States[] = {S::bsNormal, S::bsHover, S::bsDown, S::bsDisabled};
  // There is one row per cell count from 0 to 6, and one column per state in the order of States.
  // A count of 0 or 6 gives -1, meaning no cell. With fewer cells than states, the later states
  // share the last cell: 3 cells put bsDisabled on cell 2. With 4 or 5 cells, each state has its
  // own cell.
  const int Expected[7][4] = {{-1, -1, -1, -1}, {0, 0, 0, 0}, {0, 1, 1, 1},    {0, 1, 2, 2},
                              {0, 1, 2, 3},     {0, 1, 2, 3}, {-1, -1, -1, -1}};
  for (int Cells = 0; Cells <= 6; ++Cells)
    for (int I = 0; I < 4; ++I)
      EXPECT_EQ(TImageButton::CellIndexFor(Cells, States[I]), Expected[Cells][I])
          << Cells << " cells, state " << I;
}

TEST_F(ExtraControls, ImageButtonCountIsClampedAndAutoSizeFollowsOneCell) {
  auto* B = Add<TImageButton>("TImageButton", "ImageButton1");
  EXPECT_EQ(B->ImageCount(), 3);
  EXPECT_FALSE(GetBoolProp(B, "ShowCaption"));
  // ImageCount is kept within 1 to 5: 0 and -4 become 1, 9 becomes 5, and 2 stays.
  for (auto [Given, Kept] : {std::pair{0, 1}, {9, 5}, {-4, 1}, {2, 2}}) {
    SetOrdProp(B, "ImageCount", Given);
    EXPECT_EQ(GetOrdProp(B, "ImageCount"), Kept) << Given;
  }
  SetOrdProp(B, "ImageCount", 3);
  // A 90 x 30 picture split into 3 cells side by side gives 30 x 30 cells.
  B->Picture()->SetGraphic(Strip(90, 30));
  int W, H;
  ASSERT_TRUE(B->CellSize(W, H));
  EXPECT_EQ(W, 30);
  EXPECT_EQ(H, 30);
  EXPECT_EQ(B->CellCount(), 3);
  EXPECT_EQ(B->Width(), 80);  // AutoSize is off

  // AutoSize sizes the control to one cell, not to the whole picture.
  B->SetAutoSize(true);
  EXPECT_EQ(B->Width(), 30);
  EXPECT_EQ(B->Height(), 30);

  // Stacked cells of a 90 x 30 picture are 90 x 10.
  SetOrdProp(B, "Orientation", 1);
  EXPECT_EQ(B->Width(), 90);
  EXPECT_EQ(B->Height(), 10);
  SetOrdProp(B, "Orientation", 0);

  // Aligned to the top, the width comes from the alignment. With 2 cells of 45 x 30, only the
  // height follows the cell.
  B->SetAlign(TAlign::alTop);
  B->SetHeight(50);
  SetOrdProp(B, "ImageCount", 2);  // cells 45 x 30: only the height follows
  EXPECT_EQ(B->Height(), 30);
  EXPECT_NE(B->Width(), 45);

  // Aligned to the client, neither size follows a change of cells.
  B->SetAlign(TAlign::alClient);
  const int32_t CW = B->Width(), CH = B->Height();
  SetOrdProp(B, "ImageCount", 3);
  EXPECT_EQ(B->Width(), CW);
  EXPECT_EQ(B->Height(), CH);
}

TEST_F(ExtraControls, ImageButtonStatesAndModalResult) {
  auto* B = Add<TImageButton>("TImageButton", "ImageButton1");
  SetOrdProp(B, "ModalResult", 1);
  std::vector<std::pair<TCustomForm*, int64_t>> Results;
  // The sink lambda captures nothing, so it reaches Results through this static pointer.
  static std::vector<std::pair<TCustomForm*, int64_t>>* Sink = nullptr;
  Sink = &Results;
  // The previous sink is kept so it can be restored at the end of the test.
  const TModalResultSink Old = ModalResultSink();
  SetModalResultSink([](TCustomForm* F, int64_t R) { Sink->emplace_back(F, R); });

  using S = TButtonState;
  Send(B, CM_MOUSEENTER);
  EXPECT_EQ(B->State(), S::bsHover);
  Send(B, LM_LBUTTONDOWN);
  EXPECT_EQ(B->State(), S::bsDown);
  // Moving while pressed keeps the button down.
  Send(B, LM_MOUSEMOVE);
  EXPECT_EQ(B->State(), S::bsDown);
  // Releasing over the button is a click. It reports the owning form and the ModalResult 1 to the
  // sink, and the button returns to hover.
  Send(B, LM_LBUTTONUP);
  EXPECT_EQ(B->State(), S::bsHover);
  ASSERT_EQ(Results.size(), 1u);
  EXPECT_EQ(Results[0].first, Form);
  EXPECT_EQ(Results[0].second, 1);

  // Pressed, then left: released outside, no click.
  Send(B, LM_LBUTTONDOWN);
  Send(B, CM_MOUSELEAVE);
  // After leaving while pressed, the release gives neither a click nor hover.
  Send(B, LM_LBUTTONUP);
  EXPECT_EQ(B->State(), S::bsNormal);
  EXPECT_EQ(Results.size(), 1u);

  B->SetEnabled(false);
  EXPECT_EQ(B->State(), S::bsDisabled);
  SetModalResultSink(Old);
}

// { gauge }

TEST_F(ExtraControls, EachGaugeKeepsItsOwnColours) {
  auto* A = Add<TGauge>("TGauge", "Gauge1");
  EXPECT_EQ(A->Kind(), TGaugeKind::gkHorizontalBar);
  EXPECT_EQ(A->Color(), clBtnFace);
  EXPECT_FALSE(A->ParentColor());
  EXPECT_EQ(GetOrdProp(A, "ForeColor"), clBlack);
  EXPECT_EQ(GetOrdProp(A, "BackColor"), clWhite);
  EXPECT_EQ(A->Width(), 150);
  EXPECT_EQ(A->Height(), 50);
  // A's back colour and font are changed before B exists. B still starts with white and its own
  // font colour, so the gauges share no colour state.
  SetOrdProp(A, "BackColor", clRed);
  A->Font()->SetColor(clGreen);
  auto* B = Add<TGauge>("TGauge", "Gauge2");
  EXPECT_EQ(GetOrdProp(A, "BackColor"), clRed);
  EXPECT_EQ(GetOrdProp(B, "BackColor"), clWhite);
  EXPECT_NE(B->Font()->Color(), clGreen);
  // Both gauges' back colours appear in the stream, each with its own value.
  const std::string T = Text();
  EXPECT_NE(T.find("BackColor = clRed"), std::string::npos) << T;
  EXPECT_NE(T.find("BackColor = clWhite"), std::string::npos) << T;
}

TEST_F(ExtraControls, GaugeFractionAndText) {
  auto* G = Add<TGauge>("TGauge", "Gauge1");
  // The expected percent is the progress relative to the range, clamped to 0 to 100. For example,
  // 15 in 10..20 gives 50%, and 1 in 0..3 shows 33%. Progress above the maximum shows 100%, and
  // below the minimum 0%. An empty range (5..5) shows 0%.
  struct {
    int Min, Max, Pos;
    const char* Text;
  } Cases[] = {{0, 100, 0, "0%"}, {0, 100, 50, "50%"}, {0, 100, 150, "100%"}, {10, 20, 15, "50%"},
               {0, 3, 1, "33%"},  {5, 5, 5, "0%"},     {0, 100, -5, "0%"}};
  for (const auto& C : Cases) {
    SetOrdProp(G, "MinValue", C.Min);
    SetOrdProp(G, "MaxValue", C.Max);
    SetOrdProp(G, "Progress", C.Pos);
    EXPECT_EQ(G->PercentText(), C.Text) << C.Min << ".." << C.Max << " at " << C.Pos;
  }
}

// { rich edit }

TEST_F(ExtraControls, RichEditKeepsRichTextAndLinesVerbatimThroughASaveAndLoad) {
  auto* R = Add<TRichEdit>("TRichEdit", "RichEdit1");
  // All three attribute objects exist on a fresh edit, and the paragraph object points back to its
  // edit.
  ASSERT_TRUE(R->DefAttributes() && R->Paragraph() && R->SelAttributes());
  EXPECT_EQ(R->DefAttributes()->Kind(), 1);
  EXPECT_EQ(R->SelAttributes()->Kind(), 0);
  EXPECT_EQ(R->Paragraph()->RichEdit(), R);
  // Attribute objects take no values, as a plain persistent object.
  EXPECT_THROW(R->DefAttributes()->Assign(R->SelAttributes()), Exception);

  const std::string Rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\b Bold\\b0  and \\'e9\\par\r\n}";
  // The Rtf text and the Lines are set separately, so the stream must keep both as given,
  // including the CR LF, spaces and UTF-8 bytes.
  SetStrProp(R, "Rtf", Rtf);
  R->Lines()->SetText("Bold and \xC3\xA9\n  spaced  \n");
  TMemoryStream First;
  WriteComponentAsBinaryToStream(First, Form);
  const std::string Shown = ObjectBinaryToText(First.View());
  // No attribute object is written into the stream.
  EXPECT_EQ(Shown.find("Attributes"), std::string::npos) << Shown;

  std::unique_ptr<TForm, TFreeLater> Copy(new TForm(nullptr));
  First.SetPosition(0);
  // Reads the binary stream back into a new form. The rich edit is found there by name.
  TReader(First).ReadRootComponent(Copy.get());
  auto* Read = dynamic_cast<TRichEdit*>(Copy->FindComponent("RichEdit1"));
  ASSERT_TRUE(Read);
  EXPECT_EQ(Read->Rtf(), Rtf);
  TMemoryStream Second;
  WriteComponentAsBinaryToStream(Second, Copy.get());
  // Writing the copy again gives the same bytes, so nothing is lost or reordered in the round
  // trip.
  EXPECT_EQ(std::string(First.View()), std::string(Second.View()));
}

TEST(RtfToHtml, ShowsTextAndStylesAndSurvivesJunk) {
  struct {
    const char* Rtf;
    std::vector<const char*> Has;
    std::vector<const char*> HasNot;
  } Cases[] = {
      {"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\b Bold\\b0  plain}",
       {"<span style=\"font-weight:bold;\">Bold</span>", "plain"},
       {"Arial"}},
      {"{\\rtf1 one\\par two}", {"one", "</p><p", "two"}, {}},
      {"{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\cf1 red\\cf0  x}",
       {"color:#ff0000;\">red</span>"},
       {"colortbl"}},
      {"{\\rtf1 caf\\'e9 \\u8364?x \\{b\\} a<b}",
       {"caf\xC3\xA9",
        "\xE2\x82\xAC"
        "x",
        "{b}", "a&lt;b"},
       {"?x"}},
      {"{\\rtf1{\\*\\generator Riched20;}\\i it\\i0}", {"font-style:italic;\">it"}, {"Riched"}},
      {"plain text, no rich text", {"plain text, no rich text"}, {}},
      {"{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{"
       "{{"
       "{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{"
       "{{{"
       "{{{{{{{{{{{{{{{{{{{{{{{{{{{{ deep",
       {"</p>"},
       {}},
      {"{\\rtf1 \\fs", {"</p>"}, {}},
      {"\\", {"</p>"}, {}},
  };
  for (const auto& C : Cases) {
    const std::string H = RtfToHtml(C.Rtf);
    for (const char* S : C.Has) EXPECT_NE(H.find(S), std::string::npos) << S << " in " << H;
    for (const char* S : C.HasNot) EXPECT_EQ(H.find(S), std::string::npos) << S << " in " << H;
  }
}

// { web view }

struct TRecordingBrowser : IWebBrowserView {
  // Records every address the view asks it to open, in order.
  std::vector<std::string> Visited;
  void Navigate(const std::string& URL) override { Visited.push_back(URL); }
};

TEST_F(ExtraControls, WebViewNavigatesItsBrowserAndAnswersThePage) {
  auto* V = Add<TMiniWebview>("TMiniWebview", "MiniWebview1");
  EXPECT_EQ(V->Width(), 300);
  EXPECT_EQ(V->Height(), 200);
  EXPECT_FALSE(V->HasStyle(csAcceptsControls));
  EXPECT_FALSE(V->HasStyle(csSetCaption));

  // No browser is set yet, so this address is only remembered. SetBrowser then navigates the new
  // browser to it.
  V->Navigate("https://a.example/");
  TRecordingBrowser B;
  V->SetBrowser(&B);  // a browser made later goes to the last address
  V->Navigate("https://b.example/");
  EXPECT_EQ(B.Visited, (std::vector<std::string>{"https://a.example/", "https://b.example/"}));
  // B is a local variable, and the view lives on in the form after the test body ends. Detaching
  // keeps the view from holding B after it is gone.
  V->SetBrowser(nullptr);

  EXPECT_EQ(V->DoJSExternal("f", "a"), "");  // no handler: empty answer
  V->OnJSExternal = [](TMiniWebview*, const std::string& F, const std::string& A,
                       std::string& Ret) { Ret = F + ":" + A; };
  EXPECT_EQ(V->DoJSExternal("sum", "1,2"), "sum:1,2");

  // The result is the cancel flag: false when no handler is set, true once the handler sets
  // Cancel.
  EXPECT_FALSE(V->DoWindowClosing(false));
  V->OnWindowClosing = [](TMiniWebview*, bool, bool& Cancel) { Cancel = true; };
  EXPECT_TRUE(V->DoWindowClosing(false));
}

}  // namespace

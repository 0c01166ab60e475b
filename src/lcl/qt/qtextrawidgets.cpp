/*
 * Supplies the Qt handles for the extra controls. Link labels, XButtons, image buttons and gauges
 * share a widget that paints through the control's PaintTo and, outside design mode, turns pointer
 * events into messages sent with Perform. Rich edits get a QTextEdit kept in step with either the
 * Rtf property or Lines, and web views get a live browser handle when one can be made, otherwise
 * the painted placeholder. Link clicks that no handler takes go to OpenLinkUrl, which passes only
 * absolute URLs to an opener that SetUrlOpener can replace.
 */
#include "qtextrawidgets.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTextEdit>

#include "controls/uExtraControls.h"
#include "controls/uLinkLabel.h"
#include "controls/uMiniWebview.h"
#include "controls/uRichEdit.h"
#include "lcl/forms.h"
#include "lcl/stringlist.h"
#include "qtcanvas.h"
#include "qthandle.h"
#include "qtwidgetset.h"

namespace lcl::qt {

namespace {

// Being function-local and static, the opener exists from its first use; SetUrlOpener assigns
// through this same reference.
TUrlOpener& UrlOpener() {
  static TUrlOpener Opener = [](const QUrl& Url) { return QDesktopServices::openUrl(Url); };
  return Opener;
}

// { painted controls that answer the pointer }

class TExtraPaintWidget : public QWidget {
 public:
  // Mouse tracking makes moves without a pressed button send LM_MOUSEMOVE too.
  explicit TExtraPaintWidget(TControl* C) : FControl(C) { setMouseTracking(true); }

 protected:
  void paintEvent(QPaintEvent* E) override {
    // Nothing is painted while the control has no handle.
    if (!HandleOf(FControl)) return;
    QPainter P(this);
    TQtCanvas Canvas(P, width(), height(), E->rect());
    // A font colour of clDefault becomes clWindowText, and the brush starts as the control's
    // colour, or clBtnFace, for painters that fill with the current brush.
    Canvas.Font()->Assign(EffectiveFont(FControl));
    if (Canvas.Font()->Color() == clDefault) Canvas.Font()->SetColor(clWindowText);
    const TColor C = FControl->Color();
    Canvas.Brush()->SetColor(C == clDefault || C == clNone ? clBtnFace : C);
    // An exception from the painter is swallowed here.
    try {
      FControl->PaintTo(Canvas);
    } catch (const std::exception&) {
      // A painter that fails leaves the control blank rather than the program.
    }
  }
  void enterEvent(QEnterEvent*) override { Send(CM_MOUSEENTER, 0, 0); }
  void leaveEvent(QEvent*) override { Send(CM_MOUSELEAVE, 0, 0); }
  void mouseMoveEvent(QMouseEvent* E) override { Send(LM_MOUSEMOVE, E); }
  // Any button that is neither right nor middle, a back button for example, is reported as left.
  void mousePressEvent(QMouseEvent* E) override {
    Send(E->button() == Qt::RightButton    ? LM_RBUTTONDOWN
         : E->button() == Qt::MiddleButton ? LM_MBUTTONDOWN
                                           : LM_LBUTTONDOWN,
         E);
  }
  void mouseReleaseEvent(QMouseEvent* E) override {
    Send(E->button() == Qt::RightButton    ? LM_RBUTTONUP
         : E->button() == Qt::MiddleButton ? LM_MBUTTONUP
                                           : LM_LBUTTONUP,
         E);
  }

 private:
  void Send(uint32_t Msg, QMouseEvent* E) {
    // The position is relative to the widget and packed into LParam; WParam is 0, so no key or
    // button flags are passed.
    const QPoint P = E->position().toPoint();
    Send(Msg, 0, PointToLParam(P.x(), P.y()));
  }
  // Run time only: a designed control's input belongs to its designer.
  void Send(uint32_t Msg, uintptr_t WParam, intptr_t LParam) {
    // A designed control is never sent these messages from here.
    if (!HandleOf(FControl) || FControl->HasState(csDesigning)) return;
    FControl->Perform(Msg, WParam, LParam);
  }

  // The control is not owned by the widget.
  TControl* FControl;
};

class TExtraPaintHandle : public TQtHandle {
 public:
  using TQtHandle::TQtHandle;
  // The default link handler is installed only at run time and only when OnLinkClick is empty, so
  // a user's handler is never replaced.
  void Create() {
    Init(new TExtraPaintWidget(FControl));
    // A click on a link label that nothing else handles opens the link.
    if (auto* L = dynamic_cast<TLinkLabel*>(FControl); L && !Designing() && !L->OnLinkClick)
      L->OnLinkClick = [](TLinkLabel*, const std::string& Link, TSysLinkType) {
        OpenLinkUrl(Link);
      };
  }

 protected:
  // Graphic controls draw on their parent's background.
  bool Transparent() const override { return !dynamic_cast<TWinControl*>(FControl); }
  void SyncKind() override {
    if (!Designing()) {
      // The platform's crHandPoint.
      if (GetOrdProp(FControl, "Cursor") == -21)
        FWidget->setCursor(Qt::PointingHandCursor);
      else
        FWidget->unsetCursor();
    }
    // The widget is repainted on every sync so property changes show at once.
    FWidget->update();
  }
};

// { rich edit }

class TRichEditHandle : public TQtHandle {
 public:
  using TQtHandle::TQtHandle;
  void Create() {
    FEdit = new QTextEdit;
    // With rich text refused, pasted text arrives as plain text.
    FEdit->setAcceptRichText(false);
    QObject::connect(FEdit, &QTextEdit::textChanged, FEdit, [this] {
      // Rich text stays as it was read; only plain lines follow the user.
      if (!GetStrProp(FControl, "Rtf").empty()) return;
      // The edited plain text replaces Lines.
      WriteBack([&] {
        if (auto* L = dynamic_cast<TStrings*>(GetObjectProp(FControl, "Lines")))
          L->SetText(FEdit->toPlainText().toStdString());
      });
    });
    Init(FEdit);
  }

 protected:
  TColor DefaultColor() const override { return clWindow; }
  void SyncKind() override {
    const std::string Rtf = GetStrProp(FControl, "Rtf");
    // The r and p prefixes keep a rich source and a plain source with the same text distinct, and
    // FShown's initial "-" matches neither, so the first sync always loads.
    std::string Source = "r" + Rtf;
    if (Rtf.empty()) {
      auto* L = dynamic_cast<TStrings*>(GetObjectProp(FControl, "Lines"));
      Source = "p" + (L ? L->Text() : std::string());
    }
    if (Source != FShown) {
      FShown = Source;
      if (Rtf.empty()) {
        QString T = QStr(Source.substr(1));
        // The trailing newline that Text adds is dropped, and setPlainText runs only when the text
        // differs, so the write-back echo does not reset the edit.
        if (T.endsWith(QLatin1Char('\n'))) T.chop(1);
        if (FEdit->toPlainText() != T) FEdit->setPlainText(T);
      } else {
        FEdit->setHtml(QString::fromStdString(RtfToHtml(Rtf)));
      }
    }
    // The edit is read-only in design mode, whatever ReadOnly says.
    FEdit->setReadOnly(Designing() || GetBoolProp(FControl, "ReadOnly"));
    FEdit->setLineWrapMode(GetBoolProp(FControl, "WordWrap", true) ? QTextEdit::WidgetWidth
                                                                   : QTextEdit::NoWrap);
    const std::string SB = GetEnumProp(FControl, "ScrollBars");
    // ss names map to always-on bars, while ssAuto names map to as-needed bars; any other name
    // hides the bar.
    const bool H = SB == "ssHorizontal" || SB == "ssBoth", V = SB == "ssVertical" || SB == "ssBoth";
    const bool AH = SB == "ssAutoHorizontal" || SB == "ssAutoBoth";
    const bool AV = SB == "ssAutoVertical" || SB == "ssAutoBoth";
    FEdit->setHorizontalScrollBarPolicy(H    ? Qt::ScrollBarAlwaysOn
                                        : AH ? Qt::ScrollBarAsNeeded
                                             : Qt::ScrollBarAlwaysOff);
    FEdit->setVerticalScrollBarPolicy(V    ? Qt::ScrollBarAlwaysOn
                                      : AV ? Qt::ScrollBarAsNeeded
                                           : Qt::ScrollBarAlwaysOff);
    FEdit->setFrameShape(GetEnumProp(FControl, "BorderStyle") == "bsNone" ? QFrame::NoFrame
                                                                          : QFrame::StyledPanel);
  }

 private:
  QTextEdit* FEdit = nullptr;
  std::string FShown = "-";
};

TQtHandle* MakeWebView(TControl* C) {
  auto* V = dynamic_cast<TMiniWebview*>(C);
  // In design mode, or when no browser handle is made, the web view gets the painted handle.
  if (V && !C->HasState(csDesigning))
    if (TQtHandle* H = CreateWebViewHandle(V)) return H;
  return Make<TExtraPaintHandle>(C);
}

}  // namespace

void SetUrlOpener(TUrlOpener Opener) {
  // Passing an empty opener puts the desktop default back.
  UrlOpener() =
      Opener ? std::move(Opener) : [](const QUrl& Url) { return QDesktopServices::openUrl(Url); };
}

bool OpenLinkUrl(const std::string& Link) {
  // Only an absolute address goes to the desktop: a bare word or a broken
  // link does nothing rather than something unexpected.
  const QUrl Url(QString::fromStdString(Link), QUrl::StrictMode);
  // A bare word such as "example" parses as relative and returns false.
  if (!Url.isValid() || Url.isRelative()) return false;
  return UrlOpener()(Url);
}

void RegisterExtraHandles(THandleKinds& Kinds) {
  for (const char* N : {"TLinkLabel", "TXButton", "TImageButton", "TGauge"})
    Kinds.Register(N, Make<TExtraPaintHandle>);
  Kinds.Register("TRichEdit", Make<TRichEditHandle>);
  Kinds.Register("TMiniWebview", MakeWebView);
  // An image button's ModalResult ends the modal run of its form.
  SetModalResultSink([](TCustomForm* Form, int64_t Result) {
    // A result of zero leaves the form open.
    if (Result != 0) CloseForm(Form);
  });
}

}  // namespace lcl::qt

// The web view's live browser: Qt WebEngine when the program was built with
// it. Pages reach the control through window.external.JSExternal(func,
// args), which a web channel carries to OnJSExternal; the call answers with
// a promise of the handler's text, as a page cannot wait on the host.
#include <QCoreApplication>
#include <QObject>
#include <QString>

#include "controls/uMiniWebview.h"
#include "qtextrawidgets.h"
#include "qthandle.h"

#ifdef PAVEX_HAVE_WEBENGINE
#include <unistd.h>

#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#endif

namespace lcl::qt {

// The object a page's window.external talks to.
class TJsExternal : public QObject {
  Q_OBJECT

 public:
  explicit TJsExternal(TMiniWebview* View, QObject* Parent) : QObject(Parent), FView(View) {}
  Q_INVOKABLE QString JSExternal(const QString& Func, const QString& Args) {
    return QString::fromStdString(FView->DoJSExternal(Func.toStdString(), Args.toStdString()));
  }

 private:
  TMiniWebview* FView;
};

#ifdef PAVEX_HAVE_WEBENGINE

namespace {

// Script errors stay silent, as the platform's browser runs with Silent.
class TSilentPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                const QString&) override {}
};

QString BridgeScript() {
  QFile F(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  QString Channel = F.open(QIODevice::ReadOnly) ? QString::fromUtf8(F.readAll()) : QString();
  return Channel + QStringLiteral(R"JS(
(function () {
  var bridge = null, waiting = [];
  if (typeof QWebChannel === "function" && window.qt && qt.webChannelTransport)
    new QWebChannel(qt.webChannelTransport, function (channel) {
      bridge = channel.objects.pavexExternal;
      waiting.forEach(function (go) { go(); });
      waiting = [];
    });
  var external = {
    JSExternal: function (func, args) {
      return new Promise(function (resolve) {
        var go = function () { bridge.JSExternal(String(func), String(args), resolve); };
        if (bridge) go(); else waiting.push(go);
      });
    }
  };
  try { window.external = external; } catch (e) {}
  if (window.external !== external)
    Object.defineProperty(window, "external", { value: external, configurable: true });
})();
)JS");
}

class TWebViewHandle : public TQtHandle, public IWebBrowserView {
 public:
  explicit TWebViewHandle(TMiniWebview* View) : TQtHandle(View), FView(View) {}
  ~TWebViewHandle() override {
    if (FView->Browser() == this) FView->SetBrowser(nullptr);
  }

  void Create() {
    auto* V = new QWebEngineView;
    auto* Page = new TSilentPage(V);
    V->setPage(Page);
    auto* Channel = new QWebChannel(Page);
    Channel->registerObject(QStringLiteral("pavexExternal"), new TJsExternal(FView, Channel));
    Page->setWebChannel(Channel);
    QWebEngineScript Bridge;
    Bridge.setName(QStringLiteral("pavexExternal"));
    Bridge.setSourceCode(BridgeScript());
    Bridge.setInjectionPoint(QWebEngineScript::DocumentCreation);
    Bridge.setWorldId(QWebEngineScript::MainWorld);
    Bridge.setRunsOnSubFrames(false);
    Page->scripts().insert(Bridge);
    TMiniWebview* View = FView;
    QObject::connect(Page, &QWebEnginePage::titleChanged, V,
                     [View](const QString& T) { View->DoTitleChange(T.toStdString()); });
    // The status line of a browser shows the address under the pointer.
    QObject::connect(Page, &QWebEnginePage::linkHovered, V,
                     [View](const QString& U) { View->DoStatusTextChange(U.toStdString()); });
    QObject::connect(Page, &QWebEnginePage::windowCloseRequested, V, [View, Page] {
      if (!View->DoWindowClosing(false)) Page->setUrl(QUrl(QStringLiteral("about:blank")));
    });
    FBrowserWidget = V;
    Init(V);
    FView->SetBrowser(this);
  }

  void Navigate(const std::string& URL) override {
    if (FBrowserWidget) FBrowserWidget->setUrl(QUrl::fromUserInput(QString::fromStdString(URL)));
  }

 protected:
  void SyncKind() override {}

 private:
  TMiniWebview* FView;
  QPointer<QWebEngineView> FBrowserWidget;
};

}  // namespace

bool WebEngineAvailable() {
  return true;
}

QString WebBrowserUnavailableReason() {
#ifdef Q_OS_UNIX
  // Chromium ends the whole process when it starts as root with its sandbox
  // on; the user must turn the sandbox off knowingly.
  if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") &&
      !qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
    return QCoreApplication::translate(
        "TMiniWebview",
        "Web view unavailable: the browser does not run as root unless "
        "QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox is set.");
#endif
  return {};
}

TQtHandle* CreateWebViewHandle(TMiniWebview* View) {
  if (!WebBrowserUnavailableReason().isEmpty()) return nullptr;
  auto* H = new TWebViewHandle(View);
  H->Create();
  return H;
}

#else

bool WebEngineAvailable() {
  return false;
}

QString WebBrowserUnavailableReason() {
  return QCoreApplication::translate(
      "TMiniWebview", "Web view unavailable: this program was built without Qt WebEngine.");
}

TQtHandle* CreateWebViewHandle(TMiniWebview*) {
  return nullptr;
}

#endif

}  // namespace lcl::qt

#include "qtwebview.moc"

// The widgetset's side of the extra controls: their painters, their kinds
// of handle (a painted widget that feeds pointer messages back at run time,
// a rich-text view, a live browser) and the seams tests replace.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

#include "qtstdwidgets.h"

namespace lcl {
class TMiniWebview;
}

namespace lcl::qt {

void RegisterExtraPainters();
void RegisterExtraHandles(THandleKinds& Kinds);

// Opens a link label's link at run time when no handler took the click;
// the default hands it to the desktop's URL handler (never to a shell).
// Returns whether the link was handed on.
using TUrlOpener = std::function<bool(const QUrl& Url)>;
void SetUrlOpener(TUrlOpener Opener);
bool OpenLinkUrl(const std::string& Link);

// Whether the program was built with a live browser (Qt WebEngine).
bool WebEngineAvailable();
// Why a web view cannot have a live browser here (built without one, or
// run as root with Chromium's sandbox on, which would end the program);
// empty when it can.
QString WebBrowserUnavailableReason();
// The live browser's handle for a web view outside design mode; null when
// there is no browser, so the painted placeholder serves.
TQtHandle* CreateWebViewHandle(TMiniWebview* View);

}  // namespace lcl::qt

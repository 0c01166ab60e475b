/*
 * Keeps the last URL and an optional browser view, so a view attached later by SetBrowser still
 * opens that URL. Each Do method forwards a browser event to its handler and answers with a
 * default, not cancelled or an empty result, when no handler is set.
 */
#include "uMiniWebview.h"

namespace lcl {

// { TMiniWebview }

TMiniWebview::TMiniWebview(TComponent* AOwner, const TClassInfo* Class)
    : TCustomControl(AOwner, Class) {
  // No child controls and no caption taken from the name.
  SetControlStyle(ControlStyle() & ~(csAcceptsControls | csSetCaption));
}

TMiniWebview::~TMiniWebview() = default;

void TMiniWebview::Navigate(const std::string& URL) {
  FURL = URL;
  if (FBrowser) FBrowser->Navigate(URL);
}

// Passing null detaches the view and keeps the URL for the next one.
void TMiniWebview::SetBrowser(IWebBrowserView* Browser) {
  FBrowser = Browser;
  if (FBrowser && !FURL.empty()) FBrowser->Navigate(FURL);
}

void TMiniWebview::DoStatusTextChange(const std::string& Text) {
  if (OnStatusTextChange) OnStatusTextChange(this, Text);
}

void TMiniWebview::DoTitleChange(const std::string& Text) {
  if (OnTitleChange) OnTitleChange(this, Text);
}

// Answers what the handler left in Cancel, or false without a handler.
bool TMiniWebview::DoWindowClosing(bool IsChildWindow) {
  bool Cancel = false;
  if (OnWindowClosing) OnWindowClosing(this, IsChildWindow, Cancel);
  return Cancel;
}

std::string TMiniWebview::DoJSExternal(const std::string& Func, const std::string& Args) {
  std::string Ret;
  if (OnJSExternal) OnJSExternal(this, Func, Args, Ret);
  return Ret;
}

}  // namespace lcl

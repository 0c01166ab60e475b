// TMiniWebview: a windowed control hosting a browser. The model keeps the
// address and the events; the widgetset lends it a live browser outside
// design mode (none at design time, where it shows a white area).
#pragma once

#include <functional>
#include <string>

#include "lcl/controls.h"

namespace lcl {

// The live browser behind a web view, made by the widgetset.
class IWebBrowserView {
 public:
  virtual ~IWebBrowserView() = default;
  virtual void Navigate(const std::string& URL) = 0;
};

class TMiniWebview : public TCustomControl {
  LCL_DECLARE_CLASS(TMiniWebview)

 public:
  TMiniWebview(TComponent* AOwner, const TClassInfo* Class);
  ~TMiniWebview() override;

  // Remembers the address and shows it once a browser is there.
  void Navigate(const std::string& URL);
  const std::string& URL() const { return FURL; }

  // The widgetset's browser (null when it goes); a new one is sent to the
  // last address.
  void SetBrowser(IWebBrowserView* Browser);
  IWebBrowserView* Browser() const { return FBrowser; }

  std::function<void(TMiniWebview* Sender, const std::string& Text)> OnStatusTextChange;
  std::function<void(TMiniWebview* Sender, const std::string& Text)> OnTitleChange;
  std::function<void(TMiniWebview* Sender, bool IsChildWindow, bool& Cancel)> OnWindowClosing;
  std::function<void(TMiniWebview* Sender, const std::string& Func, const std::string& Args,
                     std::string& Retval)>
      OnJSExternal;

  // What the browser reports.
  void DoStatusTextChange(const std::string& Text);
  void DoTitleChange(const std::string& Text);
  // True when a handler cancelled the closing.
  bool DoWindowClosing(bool IsChildWindow);
  // A page's window.external.JSExternal(func, args): the handler's answer,
  // empty without a handler.
  std::string DoJSExternal(const std::string& Func, const std::string& Args);

 private:
  std::string FURL;
  IWebBrowserView* FBrowser = nullptr;
};

}  // namespace lcl

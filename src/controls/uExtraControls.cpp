/*
 * Keeps the process-wide modal result sink and registers a factory for each extra control under
 * its catalogue class name.
 */
#include "uExtraControls.h"

#include "ImageButton.h"
#include "lcl/forms.h"
#include "uGauge.h"
#include "uLinkLabel.h"
#include "uMiniWebview.h"
#include "uRichEdit.h"
#include "xButton.h"

namespace lcl {

namespace {
// Null until SetModalResultSink is called; the image button checks for that.
TModalResultSink GModalResultSink = nullptr;

// Registers a constructor of T taking the owner and class info.
template <class T>
void Factory(std::string_view ClassName) {
  RegisterComponentFactory(
      ClassName, [](TComponent* O, const TClassInfo* C) -> TComponent* { return new T(O, C); });
}
}  // namespace

void SetModalResultSink(TModalResultSink Sink) {
  GModalResultSink = Sink;
}

TModalResultSink ModalResultSink() {
  return GModalResultSink;
}

void RegisterExtraControls() {
  Factory<TLinkLabel>("TLinkLabel");
  Factory<TMiniWebview>("TMiniWebview");
  Factory<TRichEdit>("TRichEdit");
  Factory<TXButton>("TXButton");
  Factory<TImageButton>("TImageButton");
  Factory<TGauge>("TGauge");
}

}  // namespace lcl

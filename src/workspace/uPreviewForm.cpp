#include "uPreviewForm.h"

#include <QApplication>
#include <QMessageBox>

#include "document/uComponentManager.h"
#include "document/uDesignForm.h"
#include "lcl/qt/qtwidgetset.h"
#include "lcl/streams.h"

using namespace lcl;

namespace {

std::function<void(const std::string&)>& MessageBoxSeam() {
  static std::function<void(const std::string&)> Show;
  return Show;
}

void ShowError(const std::string& Message) {
  if (MessageBoxSeam()) return MessageBoxSeam()(Message);
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(),
                        QString::fromStdString(Message));
}

}  // namespace

void SetPreviewMessageBox(std::function<void(const std::string&)> Show) {
  MessageBoxSeam() = std::move(Show);
}

// { TPreviewForm }

TPreviewForm::TPreviewForm(TComponent* AOwner) : TForm(AOwner) {
  if (const TPropInfo* P = GetPropInfo(this, "KeyPreview")) SetOrdProp(this, P, 1);
}

void TPreviewForm::KeyDown(uint16_t& Key, uint32_t Shift) {
  TForm::KeyDown(Key, Shift);
  if (Key == 27) {
    Key = 0;
    lcl::qt::CloseForm(this);
  }
}

void TPreviewForm::ShowPreview(TDesignForm* Form) {
  TPreviewForm* Preview = nullptr;
  try {
    Preview = new TPreviewForm(nullptr);
    TMemoryStream Stream;
    TComponentManager::WriteComponentToStream(Form, Stream);
    TComponentManager::ReadComponentFromStream(Preview, Stream);
    lcl::qt::ShowModal(Preview);
  } catch (const std::exception& E) {
    ShowError(E.what());
  }
  if (Preview) Preview->Free();
}

#include "qtwidgetset.h"

#include <QWidget>

#include "lcl/forms.h"

namespace lcl::qt {

void InstallWidgetSet() {}

QWidget* EmbedForm(TCustomForm* Form, QWidget* Host) {
  auto* W = new QWidget(Host);
  W->setGeometry(Form->Left(), Form->Top(), Form->Width(), Form->Height());
  W->setAutoFillBackground(true);
  W->show();
  return W;
}

QWidget* WidgetOf(const TControl*) {
  return nullptr;
}

}  // namespace lcl::qt

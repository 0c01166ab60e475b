#include "uDesignRender.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include "document/uOpenDesign.h"
#include "lcl/controls.h"
#include "lcl/layout.h"
#include "lcl/layoutdump.h"
#include "lcl/qt/qtwidgetset.h"

using namespace lcl;

TDesignFormPtr LoadDesignForm(const std::string& Design, std::string& Error) {
  try {
    TDesignContent Content;
    RecogniseDesignFile(Design, Content);
    TDesignFormPtr Form(new TDesignForm(nullptr));
    Form->SetDesigning(true);
    ReadDesign(Form.get(), Content);
    TLayoutEngine::Activate(Form.get());
    return Form;
  } catch (const EFOpenError& E) {
    Error = E.what();  // already names the file
    return nullptr;
  } catch (const std::exception& E) {
    Error = Design + ": " + E.what();
    return nullptr;
  }
}

std::string DesignLayoutJson(TDesignForm* Form) {
  TComponent* Root = Form->FrameRoot();
  return LayoutToJson(Root ? Root : static_cast<TComponent*>(Form));
}

void ShowForPicture(QWidget& Host) {
  // Shown with updates off, so nothing is listed for a repaint: a shown
  // window lists each widget that asks for one, the repaint never comes (no
  // event loop runs), and every later hide or deletion searches that whole
  // list, which made teardown grow with the square of the widgets. The
  // flags are then cleared without asking for repaints, so the picture is
  // taken while everything is shown (some widgets paint parts only when
  // those are visible).
  Host.setUpdatesEnabled(false);
  Host.show();
  // Their first geometry and the timers views start with it come before the
  // picture, as an event loop would have them (an auto scroll bar a memo
  // does not need is gone by then).
  lcl::qt::SendPendingGeometry(&Host);
  Host.setAttribute(Qt::WA_UpdatesDisabled, false);
  for (QWidget* Child : Host.findChildren<QWidget*>())
    Child->setAttribute(Qt::WA_UpdatesDisabled, false);
}

bool RenderDesignFile(const std::string& Design, const std::string& OutPng, std::string& Error) {
  lcl::qt::InstallWidgetSet();
  TDesignFormPtr Form = LoadDesignForm(Design, Error);
  if (!Form) return false;
  QWidget Host;
  // The picture is no larger than a screen, whatever the form claims.
  Host.resize(std::max(1, TLayoutEngine::ShownExtent(Form->Width())),
              std::max(1, TLayoutEngine::ShownExtent(Form->Height())));
  Form->SetBounds(0, 0, Form->Width(), Form->Height());
  QWidget* W = lcl::qt::EmbedForm(Form.get(), &Host);
  if (!W) {
    Error = "the form could not be shown";
    return false;
  }
  ShowForPicture(Host);
  QImage Image = W->grab().toImage();
  // Hidden from the top before teardown.
  Host.hide();
  // Teardown must not search Qt's event queue once per widget: what the
  // widgets posted (polish and layout requests...) is delivered at once.
  QCoreApplication::sendPostedEvents();
  Form->DestroyHandle();
  if (!Image.save(QString::fromStdString(OutPng), "PNG")) {
    Error = OutPng + ": the picture could not be written";
    return false;
  }
  return true;
}

bool DumpDesignLayout(const std::string& Design, std::string& Json, std::string& Error) {
  lcl::qt::InstallWidgetSet();
  TDesignFormPtr Form = LoadDesignForm(Design, Error);
  if (!Form) return false;
  Json = DesignLayoutJson(Form.get());
  return true;
}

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
  Host.show();
  QImage Image = W->grab().toImage();
  // Teardown must not search Qt's event queue once per widget: every new
  // widget has a polish request queued (no event loop ran to deliver them),
  // and a child hidden under a visible parent queues a layout request.
  // Delivered at once and hidden from the top, it stays linear.
  QCoreApplication::sendPostedEvents();
  Host.hide();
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

#include "uDesignRender.h"

#include <QImage>
#include <QWidget>
#include <cstdio>

#include "document/uComponentManager.h"
#include "document/uFormDesignerFile.h"
#include "lcl/controls.h"
#include "lcl/qt/qtwidgetset.h"

using namespace lcl;

namespace {

void JsonString(std::string& Out, const std::string& S) {
  Out += '"';
  for (unsigned char C : S) {
    if (C == '"' || C == '\\') {
      Out += '\\';
      Out += char(C);
    } else if (C < 0x20) {
      char Buf[8];
      std::snprintf(Buf, sizeof Buf, "\\u%04x", C);
      Out += Buf;
    } else {
      Out += char(C);
    }
  }
  Out += '"';
}

void Bounds(std::string& Out, const TControl* C) {
  Out += "[" + std::to_string(C->Left()) + ", " + std::to_string(C->Top()) + ", " +
         std::to_string(C->Width()) + ", " + std::to_string(C->Height()) + "]";
}

void DumpChildren(std::string& Out, const TWinControl* Parent, bool& First) {
  for (const TControl* C : Parent->ControlList()) {
    Out += First ? "\n  {" : ",\n  {";
    First = false;
    Out += "\"name\": ";
    JsonString(Out, C->Name());
    Out += ", \"class\": ";
    JsonString(Out, std::string(C->ClassName()));
    Out += ", \"parent\": ";
    JsonString(Out, Parent->Name());
    Out += ", \"bounds\": ";
    Bounds(Out, C);
    Out += ", \"client\": [" + std::to_string(C->ClientWidth()) + ", " +
           std::to_string(C->ClientHeight()) + "]";
    Out += std::string(", \"visible\": ") + (C->Visible() ? "true" : "false") + "}";
    if (auto* W = dynamic_cast<const TWinControl*>(C)) DumpChildren(Out, W, First);
  }
}

}  // namespace

TDesignFormPtr LoadDesignForm(const std::string& Design, std::string& Error) {
  try {
    TFileStream Input(Design, fmOpenRead);
    TMemoryStream Binary;
    bool IsFrame = false;
    if (!TFormResFile::LoadFromStream(Input, Binary, IsFrame)) {
      Error = Design + ": not a design file";
      return nullptr;
    }
    TDesignFormPtr Form(new TDesignForm(nullptr));
    Form->SetDesigning(true);
    TComponent* Root = Form.get();
    if (IsFrame) {
      auto* Frame = dynamic_cast<TControl*>(ClassInfoOf("TFrame").CreateComponent(Form.get()));
      Frame->SetDesigning(true);
      Frame->SetParent(Form.get());
      Frame->SetAlign(TAlign::alClient);
      Root = Frame;
    }
    Binary.SetPosition(0);
    TComponentManager::ReadComponentFromStream(Root, Binary);
    Form->DoLayout();
    return Form;
  } catch (const std::exception& E) {
    Error = Design + ": " + E.what();
    return nullptr;
  }
}

std::string DesignLayoutJson(TDesignForm* Form) {
  std::string Out = "{\n \"root\": {\"name\": ";
  JsonString(Out, Form->Name());
  Out += ", \"class\": ";
  JsonString(Out, std::string(Form->ClassName()));
  Out += ", \"bounds\": ";
  Bounds(Out, Form);
  Out += ", \"client\": [" + std::to_string(Form->ClientWidth()) + ", " +
         std::to_string(Form->ClientHeight()) + "]},\n \"components\": [";
  bool First = true;
  DumpChildren(Out, Form, First);
  Out += "\n ]\n}\n";
  return Out;
}

bool RenderDesignFile(const std::string& Design, const std::string& OutPng, std::string& Error) {
  lcl::qt::InstallWidgetSet();
  TDesignFormPtr Form = LoadDesignForm(Design, Error);
  if (!Form) return false;
  QWidget Host;
  Host.resize(std::max(1, Form->Width()), std::max(1, Form->Height()));
  Form->SetBounds(0, 0, Form->Width(), Form->Height());
  QWidget* W = lcl::qt::EmbedForm(Form.get(), &Host);
  if (!W) {
    Error = "the form could not be shown";
    return false;
  }
  Host.show();
  QImage Image = W->grab().toImage();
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

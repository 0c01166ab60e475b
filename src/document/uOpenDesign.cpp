#include "uOpenDesign.h"

#include "uComponentManager.h"
#include "uDesignForm.h"
#include "uFormDesignerFile.h"

using namespace lcl;

void RecogniseDesign(TStream& Input, TDesignContent& Content) {
  Content.IsFrame = false;
  if (!TFormResFile::LoadFromStream(Input, Content.Binary, Content.IsFrame))
    throw EReadError(
        "Stream read error: not a design file (neither a design container, a binary component "
        "stream nor text beginning with \"object\")");
  Content.Binary.SetPosition(0);
}

void RecogniseDesignFile(const std::string& FileName, TDesignContent& Content) {
  const std::string Bytes = ReadRegularFile(FileName, MaxDesignFileSize);
  TReadOnlyMemoryStream Input(Bytes);
  RecogniseDesign(Input, Content);
}

void ReadDesign(TDesignForm* Form, TDesignContent& Content) {
  TComponent* Root = Form;
  if (Content.IsFrame) Root = Form->CreateFrameRoot();
  Content.Binary.SetPosition(0);
  TComponentManager::ReadComponentFromStream(Root, Content.Binary, TReader::DesignTextLimit);
}

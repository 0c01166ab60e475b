/*
 * Recognising and reading are two steps that share a TDesignContent. RecogniseDesign fills its
 * binary stream and frame flag. ReadDesign or ReadDesignLeftOut then reads that stream into the
 * form, or into the frame root the form makes once.
 */
#include "uOpenDesign.h"

#include "uComponentManager.h"
#include "uDesignForm.h"
#include "uFormDesignerFile.h"

using namespace lcl;

void RecogniseDesign(TStream& Input, TDesignContent& Content) {
  // Reset here because LoadFromStream only ever sets the flag to true, and a reused Content could
  // otherwise keep a stale true.
  Content.IsFrame = false;
  if (!TFormResFile::LoadFromStream(Input, Content.Binary, Content.IsFrame))
    throw EReadError(
        "Stream read error: not a design file (neither a design container, a binary component "
        "stream nor text beginning with \"object\")");
  Content.Binary.SetPosition(0);
}

void RecogniseDesignFile(const std::string& FileName, TDesignContent& Content) {
  // The whole file is held in memory, bounded by MaxDesignFileSize, before it is recognised.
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

TDesignLeftOut ReadDesignLeftOut(TDesignForm* Form, TDesignContent& Content) {
  TComponent* Root = Form;
  if (Content.IsFrame) Root = Form->CreateFrameRoot();
  // As TComponentManager::ReadComponentFromStream, with three events heard.
  TStream& Stream = Content.Binary;
  Stream.SetPosition(0);
  TReader Reader(Stream);
  Reader.SetTextLimit(TReader::DesignTextLimit);
  // The root takes the name the stream gives it before any component is read.
  Root->SetName(TComponentManager::ReadRootName(Stream));
  TComponentManager::AttachReaderEvents(Reader);
  TDesignLeftOut Left;
  Reader.OnPropertyNotFound = [&Left](TReader&, TPersistent* Instance, std::string& Name, bool,
                                      bool&, bool& Skip) {
    // Skip makes the reader pass over the unknown value. The entry is named after the component,
    // or after its class when it has no name.
    Skip = true;
    auto* C = dynamic_cast<TComponent*>(Instance);
    Left.Properties.push_back(
        (C && !C->Name().empty() ? C->Name() : std::string(Instance->ClassName())) + "." + Name);
  };
  Reader.OnSetName = [&Left](TReader&, TComponent*, std::string& Name) {
    if (!Name.empty() && !TComponent::IsValidIdent(Name)) Left.BadNames.push_back(Name);
  };
  // The handler set before this one is captured by value and still called, so the messages also
  // reach the reporter as they do in ReadDesign.
  Reader.OnError = [&Left, Report = Reader.OnError](TReader& R, const std::string& Message,
                                                    bool& Handled) {
    Left.Errors.push_back(Message);
    Report(R, Message, Handled);
  };
  Reader.ReadRootComponent(Root);
  return Left;
}

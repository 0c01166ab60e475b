#include "fuzz_targets.h"

#include <cstdio>
#include <vector>

#include "designer/core/uDesignClipboard.h"
#include "designer/core/uDesignMarkers.h"
#include "document/uComponentManager.h"
#include "document/uDesignForm.h"
#include "document/uFormDesignerFile.h"
#include "lcl/imglist.h"
#include "lcl/itemdata.h"
#include "lcl/picture.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/streamscan.h"

namespace pavexfuzz {

using namespace lcl;

namespace {

// Text the printer writes but the parser has no literal for: names of
// 240..255 bytes collide with the object prefix byte, and infinities and NaNs
// print as words. Such round trips are not checked.
bool PrintsUnreadably(const std::string& Printed) {
  return Printed.find("Inf\n") != std::string::npos || Printed.find("Nan\n") != std::string::npos;
}

}  // namespace

std::string FormResFile(std::string_view Data) {
  TReadOnlyMemoryStream In(Data);
  TMemoryStream Out;
  bool IsFrame = false;
  try {
    TFormResFile::LoadFromStream(In, Out, IsFrame);
  } catch (const Exception&) {
  }
  return {};
}

std::string TextToBinary(std::string_view Data) {
  std::string Bin, Printed;
  try {
    Bin = ObjectTextToBinary(Data);
  } catch (const Exception&) {
    return {};
  }
  try {
    Printed = ObjectBinaryToText(Bin, TObjectTextEncoding::oteLFM);
  } catch (const Exception&) {
    return {};  // see PrintsUnreadably: only long names fail here
  }
  if (PrintsUnreadably(Printed)) return {};
  std::string Again;
  try {
    Again = ObjectTextToBinary(Printed);
  } catch (const Exception& E) {
    return std::string("printed text does not parse back: ") + E.what();
  }
  if (Again != Bin) return "round trip changed the bytes";
  return {};
}

std::string BinaryToText(std::string_view Data) {
  for (auto Enc : {TObjectTextEncoding::oteDFM, TObjectTextEncoding::oteLFM}) {
    try {
      ObjectBinaryToText(Data, Enc);
    } catch (const Exception&) {
    }
  }
  TComponentStreamScanner Scan(Data);
  Scan.Validate();
  Scan.RootIsFrame();
  return {};
}

std::string ReadComponent(std::string_view Data) {
  static const bool Quiet = [] {
    SetComponentManagerErrorReporter([](const std::string&) {});
    return true;
  }();
  (void)Quiet;
  TComponent* Root = ClassInfoOf("TForm").CreateComponent(nullptr);
  Root->SetDesigning(true);
  try {
    TReadOnlyMemoryStream In(Data);
    TComponentManager::ReadComponentFromStream(Root, In);
    TMemoryStream Out;
    TComponentManager::WriteComponentToStream(Root, Out);
  } catch (const Exception&) {
  }
  Root->Free();
  return {};
}

std::string TextBlocks(std::string_view Data) {
  std::vector<std::string> Bins;
  try {
    Bins = ObjectTextToBinaries(Data);
  } catch (const Exception&) {
    return {};
  }
  // The first block is what the one-block converter reads of the same text.
  if (!Bins.empty()) {
    try {
      if (ObjectTextToBinary(Data) != Bins.front()) return "first block differs from the text's";
    } catch (const Exception& E) {
      return std::string("one-block converter refuses the first block: ") + E.what();
    }
  }
  std::string Printed;
  try {
    Printed = ObjectBinariesToText(Bins);
  } catch (const Exception&) {
    return {};
  }
  if (PrintsUnreadably(Printed)) return {};
  try {
    if (ObjectTextToBinaries(Printed) != Bins) return "blocks changed on the way back";
  } catch (const Exception& E) {
    return std::string("printed blocks do not parse back: ") + E.what();
  }
  return {};
}

// What reading a saved design back changed, or nothing when the change is
// one the platform makes too: a paste can leave tab orders with gaps, or
// controls whose place in the tab order is not stored (splitters), and each
// load renumbers them as the platform's own load would. A splitter's place
// can take a stored one, so one load may not be enough: the renumbering must
// settle within a few round trips, and nothing but tab orders may change.
std::string ReloadChange(std::string_view Saved, std::string_view Resaved) {
  auto WithoutTabOrders = [](std::string_view Bin) {
    std::string Text = ObjectBinaryToText(Bin, TObjectTextEncoding::oteLFM), Out;
    size_t Pos = 0;
    while (Pos < Text.size()) {
      size_t End = Text.find('\n', Pos);
      if (End == std::string::npos) End = Text.size();
      const std::string_view Line(Text.data() + Pos, End - Pos);
      if (Line.find_first_not_of(' ') == std::string_view::npos ||
          Line.substr(Line.find_first_not_of(' ')).rfind("TabOrder = ", 0) != 0)
        Out.append(Line).push_back('\n');
      Pos = End + 1;
    }
    return Out;
  };
  const std::string Shape = WithoutTabOrders(Saved);
  if (Shape != WithoutTabOrders(Resaved)) return "saved design changed when read back";
  std::string Last(Resaved);
  for (int Round = 0; Round < 8; ++Round) {
    auto* Next = new TDesignForm(nullptr);
    Next->SetDesigning(true);
    std::string Broken, Bytes;
    try {
      TReadOnlyMemoryStream In(Last);
      TComponentManager::ReadComponentFromStream(Next, In);
      TMemoryStream Again;
      TComponentManager::WriteComponentToStream(Next, Again);
      Bytes.assign(Again.View());
    } catch (const Exception& E) {
      Broken = std::string("saved design does not read back again: ") + E.what();
    }
    Next->Free();
    if (!Broken.empty()) return Broken;
    if (Bytes == Last) return {};
    if (WithoutTabOrders(Bytes) != Shape) return "saved design changed when read back again";
    Last = std::move(Bytes);
  }
  return "tab orders never settle over round trips";
}

std::string Paste(std::string_view Data) {
  static const bool Quiet = [] {
    SetComponentManagerErrorReporter([](const std::string&) {});
    return true;
  }();
  (void)Quiet;
  // A small design with something to collide with, a container to paste
  // into and references to follow.
  auto* Form = new TDesignForm(nullptr);
  Form->SetName("Form1");
  Form->SetDesigning(true);
  auto Add = [&](const char* Class, const char* Name, TWinControl* Parent) {
    TComponent* C = ClassInfoOf(Class).CreateComponent(Form);
    C->SetName(Name);
    if (auto* Ctl = dynamic_cast<TControl*>(C)) Ctl->SetParent(Parent);
    return C;
  };
  auto* Panel = dynamic_cast<TWinControl*>(Add("TPanel", "Panel1", Form));
  auto* Button = dynamic_cast<TControl*>(Add("TButton", "Button1", Panel));
  TComponent* Menu = Add("TPopupMenu", "PopupMenu1", nullptr);
  Add("TTimer", "Timer1", nullptr);
  Button->SetPopupMenu(Menu);

  std::string Broken;
  const auto Unique = [&](const std::string& ClassName) {
    return CreateUniqueComponentName(Form, ClassName);
  };
  const std::vector<TPersistent*> Selection{Button};
  const TPasteResult R =
      PasteText(Form, ChoosePasteParent(Form, Selection), Data, Unique,
                Data.size() % 2 ? std::optional<TPoint>(TPoint{3, 4}) : std::nullopt);
  for (TComponent* C : R.Components)
    if (C->HasState(csLoading)) Broken = "pasted component left loading: " + C->Name();

  // What was pasted saves, and the saved design reads back to the same bytes.
  if (Broken.empty()) {
    try {
      TMemoryStream Saved;
      TComponentManager::WriteComponentToStream(Form, Saved);
      auto* Again = new TDesignForm(nullptr);
      Again->SetDesigning(true);
      try {
        TComponentManager::ReadComponentFromStream(Again, Saved);
        TMemoryStream Resaved;
        TComponentManager::WriteComponentToStream(Again, Resaved);
        if (Resaved.View() != Saved.View()) Broken = ReloadChange(Saved.View(), Resaved.View());
      } catch (const Exception& E) {
        Broken = std::string("saved design does not read back: ") + E.what();
      }
      Again->Free();
    } catch (const Exception& E) {
      Broken = std::string("design with pasted components does not save: ") + E.what();
    }
  }
  // Deleting everything pasted, nested parts listed too, leaves the design
  // as it was.
  if (Broken.empty() && !R.Components.empty()) {
    std::vector<TPersistent*> All(R.Components.rbegin(), R.Components.rend());
    DeleteComponents(Form, All);
    if (Form->ComponentCount() != 4) Broken = "deleting what was pasted left components behind";
  }
  Form->Free();
  return Broken;
}

std::string ImageData(std::string_view Data) {
  // An image list's Bitmap, then after a "|BitmapAdv|" marker its BitmapAdv.
  const std::string_view Marker = "|BitmapAdv|";
  const size_t Cut = Data.find(Marker);
  std::string_view Bitmap = Data.substr(0, Cut);
  std::string_view Adv = Cut == std::string_view::npos ? "" : Data.substr(Cut + Marker.size());
  std::vector<TImageListResolution> Images, Again;
  std::string Error;
  if (DecodeImageListData(Bitmap, Adv, Images, Error)) {
    std::string B, A;
    EncodeImageListData(Images, B, A);
    if (!DecodeImageListData(B, A, Again, Error))
      return "encoded image data does not decode: " + Error;
    if (!Images.empty() && !Images.front().Images.empty()) {
      if (Again.size() != Images.size()) return "encoding lost an image size";
      for (size_t I = 0; I < Images.size(); ++I)
        if (Again[I].Images != Images[I].Images) return "encoding changed the images";
    }
  }
  int W = 0, H = 0;
  if (GraphicImageSize(Data, W, H) && (W <= 0 || H <= 0)) return "a header gave a size of none";
  // The same bytes as a picture's data: read, then written back unchanged.
  TPicture Picture;
  try {
    TReadOnlyMemoryStream In(Data);
    struct TFiler : lcl::TFiler {
      TStreamProc Read, Write;
      void DefineProperty(std::string_view, const TReaderProc&, const TWriterProc&, bool) override {
      }
      void DefineBinaryProperty(std::string_view, const TStreamProc& R, const TStreamProc& W,
                                bool) override {
        Read = R;
        Write = W;
      }
    } F;
    Picture.DefineProperties(&F);
    F.Read(In);
    TMemoryStream Out;
    Picture.DefineProperties(&F);
    F.Write(Out);
    if (Out.View() != Data) return "picture data changed on the way back";
  } catch (const Exception&) {
  }
  // The same bytes as a tree's nodes and a list view's items: what decodes
  // encodes to data that decodes alike.
  try {
    auto Nodes = DecodeTreeNodes(Data);
    if (DecodeTreeNodes(EncodeTreeNodes(Nodes)) != Nodes)
      return "tree nodes changed on the way back";
  } catch (const Exception&) {
  }
  try {
    auto Items = DecodeListItems(Data);
    if (DecodeListItems(EncodeListItems(Items)) != Items)
      return "list items changed on the way back";
  } catch (const Exception&) {
  }
  return {};
}

std::span<const TTarget> Targets() {
  static const TTarget List[] = {
      {"fuzz_formresfile", FormResFile},     {"fuzz_text_to_binary", TextToBinary},
      {"fuzz_binary_to_text", BinaryToText}, {"fuzz_read_component", ReadComponent},
      {"fuzz_text_blocks", TextBlocks},      {"fuzz_paste", Paste},
      {"fuzz_image_data", ImageData},
  };
  return List;
}

const TTarget* FindTarget(std::string_view Name) {
  for (const TTarget& T : Targets())
    if (T.Name == Name) return &T;
  return nullptr;
}

int RunOrTrap(TTargetFunc Run, const uint8_t* Data, size_t Size) {
  const std::string Broken = Run(std::string_view(reinterpret_cast<const char*>(Data), Size));
  if (!Broken.empty()) {
    std::fprintf(stderr, "%s\n", Broken.c_str());
    __builtin_trap();
  }
  return 0;
}

}  // namespace pavexfuzz

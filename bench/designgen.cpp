/*
 * Builds synthetic designs for the benchmarks. A seeded linear congruential generator in TGen
 * drives text output, so the same count always yields the same text. GenerateDesignText writes a
 * form header, then panels of up to 20 random leaf controls each. MakeContainer compresses and
 * scrambles a binary stream behind a fixed header, and LoadShownDesign converts generated text to
 * binary, reads it into a fresh form, and lays it out.
 */
#include "designgen.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

#include "document/uFormDesignerFile.h"
#include "lcl/controls.h"
#include "lcl/layout.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/reader.h"
#include "lcl/streaming/streams.h"

namespace benchdata {

namespace {

// Values already in the text format's quoting; there are eight entries, matching the Rand() % 8
// pick in Leaf.
const char* const Captions[] = {
    "'OK'",
    "'Cancel'",
    "'&File name:'",
    "'Привет, мир'",
    "'中文标题'",
    "'Größe ändern'",
    "'Value '#39'quoted'#39''",
    "'日本語のラベル'",
};

struct TGen {
  std::string Out;
  int Count = 0;
  uint32_t Seed = 12345;

  // The unsigned arithmetic wraps modulo 2^32. Dropping the low 8 bits, which cycle quickly in
  // such a generator, leaves 24-bit results.
  uint32_t Rand() {
    Seed = Seed * 1664525u + 1013904223u;
    return Seed >> 8;
  }
  void Indent(int Depth) { Out.append(size_t(Depth) * 2, ' '); }
  void Prop(int Depth, const char* Name, const std::string& Value) {
    Indent(Depth);
    Out += Name;
    Out += " = ";
    Out += Value;
    Out += '\n';
  }
  void Bounds(int Depth) {
    Prop(Depth, "Left", std::to_string(Rand() % 600));
    Prop(Depth, "Height", std::to_string(20 + Rand() % 40));
    Prop(Depth, "Top", std::to_string(Rand() % 400));
    Prop(Depth, "Width", std::to_string(60 + Rand() % 200));
  }
  // Writes a binary property as hex text with up to 32 bytes (64 digits) per row; the last row may
  // be shorter.
  void Hex(int Depth, int Bytes) {
    Indent(Depth);
    Out += "Picture.Data = {\n";
    static const char Digits[] = "0123456789ABCDEF";
    // As the platform stores a picture: graphic class name, image size, image.
    std::string Data = std::string("\x17TPortableNetworkGraphic");
    // The image size is written as four bytes, low byte first; for example, 200 gives C8 00 00 00.
    for (int K = 0; K < 4; ++K) Data += char((uint32_t(Bytes) >> (8 * K)) & 0xFF);
    for (int K = 0; K < Bytes; ++K) Data += char(Rand() & 0xFF);
    for (size_t I = 0; I < Data.size(); I += 32) {
      Indent(Depth + 1);
      for (size_t J = I; J < I + 32 && J < Data.size(); ++J) {
        uint32_t B = uint8_t(Data[J]);
        Out += Digits[B >> 4];
        Out += Digits[B & 15];
      }
      Out += '\n';
    }
    Indent(Depth);
    Out += "}\n";
  }
  // The component is named after its class without the leading T; for example, K = 0 and N = 7
  // write "object Button7: TButton".
  void Leaf(int Depth, int N) {
    static const char* const Kinds[] = {"TButton", "TLabel", "TEdit",     "TCheckBox",
                                        "TMemo",   "TImage", "TListView", "TFloatSpinEdit"};
    uint32_t K = Rand() % 8;
    std::string Name = Kinds[K] + 1;
    Name += std::to_string(N);
    Indent(Depth);
    Out += "object " + Name + ": " + Kinds[K] + "\n";
    Bounds(Depth + 1);
    Prop(Depth + 1, "Caption", Captions[Rand() % 8]);
    Prop(Depth + 1, "TabOrder", std::to_string(N % 50));
    // Each kind gets properties of a different family: an event, sets, a string list, binary data
    // of 96 to 255 bytes, a collection, and floats.
    switch (K) {
      case 0:
        Prop(Depth + 1, "OnClick", "Button" + std::to_string(N) + "Click");
        Prop(Depth + 1, "Default", "True");
        break;
      case 1:
        Prop(Depth + 1, "Font.Style", "[fsBold, fsItalic]");
        Prop(Depth + 1, "Font.Color", "clHighlight");
        break;
      case 2:
        Prop(Depth + 1, "Anchors", "[akTop, akLeft, akRight]");
        Prop(Depth + 1, "Text", "'edit text " + std::to_string(N) + "'");
        break;
      case 3: Prop(Depth + 1, "Checked", "True"); break;
      case 4:
        Indent(Depth + 1);
        Out += "Lines.Strings = (\n";
        for (int I = 0; I < 4; ++I) {
          Indent(Depth + 2);
          Out += I == 1 ? "'Строка текста'\n"
                        : "'line of memo text number " + std::to_string(I) + "'\n";
        }
        Indent(Depth + 1);
        Out += ")\n";
        break;
      case 5: Hex(Depth + 1, 96 + int(Rand() % 160)); break;
      case 6:
        Indent(Depth + 1);
        Out += "Columns = <\n";
        for (int I = 0; I < 3; ++I) {
          Indent(Depth + 2);
          Out += "item\n";
          Prop(Depth + 3, "Caption", "'Column " + std::to_string(I) + "'");
          Prop(Depth + 3, "Width", std::to_string(80 + I * 10));
          Indent(Depth + 2);
          Out += "end";
          // A collection closes with '>' right after its last item's end.
          Out += I == 2 ? ">\n" : "\n";
        }
        break;
      case 7:
        Prop(Depth + 1, "Increment", "1.25E+0001");
        Prop(Depth + 1, "Value", "-" + std::to_string(Rand() % 100000));
        break;
    }
    Indent(Depth);
    Out += "end\n";
  }
};

}  // namespace

// The form itself is not counted. With a count of 45, panels 1 and 2 take 21 components each and
// panel 3 takes the last 3, so N ends at exactly 45.
std::string GenerateDesignText(int ComponentCount) {
  TGen G;
  // This is about 230 bytes of text per component, an estimate to avoid regrowth.
  G.Out.reserve(size_t(ComponentCount) * 230);
  G.Out += "object Form1: TForm1\n";
  G.Bounds(1);
  G.Prop(1, "Caption", "'Generated design'");
  G.Prop(1, "ClientHeight", "600");
  G.Prop(1, "Font.Height", "-12");
  G.Prop(1, "LCLVersion", "'2.2.6.0'");
  int N = 0, Panel = 0;
  while (N < ComponentCount) {
    ++Panel;
    G.Out += "  object Panel" + std::to_string(Panel) + ": TPanel\n";
    G.Bounds(2);
    G.Prop(2, "Align", "alTop");
    G.Prop(2, "BevelOuter", "bvNone");
    ++N;
    for (int I = 0; I < 20 && N < ComponentCount; ++I) G.Leaf(2, ++N);
    G.Out += "  end\n";
  }
  G.Out += "end\n";
  return G.Out;
}

std::string MakeContainer(const std::string& Binary) {
  // compressBound gives the worst-case size, and compress2 then sets Len to the bytes actually
  // written.
  uLongf Len = compressBound(uLong(Binary.size()));
  std::string Z(Len, '\0');
  if (compress2(reinterpret_cast<Bytef*>(Z.data()), &Len,
                reinterpret_cast<const Bytef*>(Binary.data()), uLong(Binary.size()), 6) != Z_OK)
    throw std::runtime_error("compress failed");
  Z.resize(Len);
  TFormResFile::Scramble(reinterpret_cast<uint8_t*>(Z.data()), Z.size());
  // The output is the 10-byte magic, the two bytes 01 00, then the scrambled compressed data.
  return std::string(TFormResFile::ContainerMagic, 10) + std::string("\x01\x00", 2) + Z;
}

// Lets the unique_ptr release a root through Free instead of delete.
void TFreeRoot::operator()(lcl::TComponent* C) const {
  C->Free();
}

TShownRoot LoadShownDesign(int Count, bool Designing) {
  using namespace lcl;
  TMemoryStream S;
  S.WriteBuffer(ObjectTextToBinary(GenerateDesignText(Count)));
  // Rewinds the stream, since the write leaves its position at the end.
  S.SetPosition(0);
  TShownRoot Root(dynamic_cast<TWinControl*>(ClassInfoOf("TForm").CreateComponent(nullptr)));
  // Design state is set before reading, so the components load as designed ones.
  if (Designing) Root->SetDesigning(true);
  TReader R(S);
  // These handlers skip unknown properties, accept unresolved events, and mark errors handled, so
  // the read goes on to the end.
  R.OnPropertyNotFound = [](TReader&, TPersistent*, std::string&, bool, bool&, bool& Skip) {
    Skip = true;
  };
  R.OnFindMethod = [](TReader&, const std::string&, TMethod&, bool& Error) { Error = false; };
  R.OnError = [](TReader&, const std::string&, bool& Handled) { Handled = true; };
  R.ReadRootComponent(Root.get());
  // Layout runs only after the whole tree is read.
  TLayoutEngine::Activate(Root.get());
  return Root;
}

}  // namespace benchdata

/*
 * Builds the JSON text by appending to one string. Quote escapes each name, Numbers writes integer
 * arrays, and Client writes a container's client width and height. LayoutToJson writes the root
 * object first, then one object per component in the order ComponentList yields them.
 */
#include "layoutdump.h"

#include <cstdio>

#include "controls.h"

namespace lcl {

namespace {

void Quote(std::string& Out, const std::string& S) {
  Out += '"';
  for (unsigned char C : S) {
    switch (C) {
      case '"': Out += "\\\""; break;
      case '\\': Out += "\\\\"; break;
      case '\n': Out += "\\n"; break;
      case '\r': Out += "\\r"; break;
      case '\t': Out += "\\t"; break;
      default:
        if (C < 0x20) {
          char Buf[8];
          std::snprintf(Buf, sizeof Buf, "\\u%04x", C);
          Out += Buf;
        } else {
          Out += char(C);
        }
    }
  }
  Out += '"';
}

void Numbers(std::string& Out, std::initializer_list<int32_t> Values) {
  Out += '[';
  bool First = true;
  for (int32_t V : Values) {
    if (!First) Out += ", ";
    First = false;
    Out += std::to_string(V);
  }
  Out += ']';
}

void Client(std::string& Out, const TWinControl* W) {
  TRect R = W->GetClientRect();
  Numbers(Out, {R.Width(), R.Height()});
}

}  // namespace

std::string LayoutToJson(TComponent* Root) {
  std::string Out = "{\n \"root\": {\"name\": ";
  Quote(Out, Root->Name());
  if (auto* R = dynamic_cast<TControl*>(Root)) {
    Out += ", \"bounds\": ";
    Numbers(Out, {R->Left(), R->Top(), R->Width(), R->Height()});
    if (auto* W = dynamic_cast<TWinControl*>(R)) {
      Out += ", \"client\": ";
      Client(Out, W);
    }
  }
  Out += "},\n \"components\": [";
  bool First = true;
  for (TComponent* C : Root->ComponentList()) {
    // Every object after the first is preceded by a comma, so the array stays valid JSON.
    Out += First ? "\n  {" : ",\n  {";
    First = false;
    Out += "\"name\": ";
    Quote(Out, C->Name());
    Out += ", \"class\": ";
    Quote(Out, std::string(C->ClassName()));
    if (auto* Ctl = dynamic_cast<TControl*>(C)) {
      Out += ", \"parent\": ";
      if (Ctl->Parent())
        Quote(Out, Ctl->Parent()->Name());
      else
        Out += "null";
      Out += ", \"bounds\": ";
      Numbers(Out, {Ctl->Left(), Ctl->Top(), Ctl->Width(), Ctl->Height()});
      if (auto* W = dynamic_cast<TWinControl*>(Ctl)) {
        Out += ", \"client\": ";
        Client(Out, W);
      }
      Out += Ctl->Visible() ? ", \"visible\": true" : ", \"visible\": false";
    }
    Out += '}';
  }
  // An empty list closes as [] on the same line; otherwise the closing bracket goes on its own
  // line.
  Out += First ? "]\n}\n" : "\n ]\n}\n";
  return Out;
}

}  // namespace lcl

// Generated Go text: UTF-8 without byte-order mark, every line ended by CR LF.
#pragma once

#include <string>
#include <string_view>

class TGoText {
 public:
  TGoText& Line(std::string_view S = {}) {
    FText.append(S);
    FText.append("\r\n");
    return *this;
  }
  std::string& Text() { return FText; }

 private:
  std::string FText;
};

// "    \"<root><suffix>\"" - an import line.
std::string ImportLine(std::string_view Prefix, std::string_view Suffix);

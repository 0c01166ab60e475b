#include "uDesignRender.h"

bool RenderDesignFile(const std::string&, const std::string&, std::string& Error) {
  Error = "not available";
  return false;
}

bool DumpDesignLayout(const std::string&, std::string&, std::string& Error) {
  Error = "not available";
  return false;
}

// The project files beside a design: main.go and the macOS support file 0.go,
// written once and then left to the user.
#pragma once

#include <string>
#include <vector>

// Text of main.go; RunApp names the forms in order.
std::string MainGoFileText(const std::vector<std::string>& FormNames);
std::string DarwinFileText();
// Folder ends with a path delimiter. Nothing is written when the file exists.
void WriteMainGoFile(const std::string& Folder, const std::vector<std::string>& FormNames);
void WriteDarwinFile(const std::string& Folder);

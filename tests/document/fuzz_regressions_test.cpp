// Every input a fuzzer once broke us with, replayed through the same reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "document/uComponentManager.h"
#include "document/uFormDesignerFile.h"
#include "lcl/objecttext.h"
#include "testdata.h"

using namespace lcl;
namespace fs = std::filesystem;

namespace {

void Replay(const std::string& Target, const std::string& Data) {
  std::string_view View(Data);
  if (Target == "fuzz_formresfile") {
    TReadOnlyMemoryStream In(View);
    TMemoryStream Out;
    bool IsFrame = false;
    TFormResFile::LoadFromStream(In, Out, IsFrame);
  } else if (Target == "fuzz_text_to_binary") {
    ObjectBinaryToText(ObjectTextToBinary(View), TObjectTextEncoding::oteLFM);
  } else if (Target == "fuzz_binary_to_text") {
    ObjectBinaryToText(View, TObjectTextEncoding::oteDFM);
    ObjectBinaryToText(View, TObjectTextEncoding::oteLFM);
  } else if (Target == "fuzz_read_component") {
    std::unique_ptr<TComponent, void (*)(TComponent*)> Root(
        ClassInfoOf("TForm").CreateComponent(nullptr), [](TComponent* C) { C->Free(); });
    Root->SetDesigning(true);
    SetComponentManagerErrorReporter([](const std::string&) {});
    TReadOnlyMemoryStream In(View);
    try {
      TComponentManager::ReadComponentFromStream(Root.get(), In);
      TMemoryStream Out;
      TComponentManager::WriteComponentToStream(Root.get(), Out);
    } catch (...) {
      SetComponentManagerErrorReporter(nullptr);
      throw;
    }
    SetComponentManagerErrorReporter(nullptr);
  }
}

}  // namespace

TEST(FuzzRegressions, ReplayWithoutCrashing) {
  const fs::path Root = PAVEX_FUZZ_REGRESSIONS;
  if (!fs::is_directory(Root)) GTEST_SKIP() << "no regression folder";
  int Count = 0;
  for (const auto& Dir : fs::directory_iterator(Root)) {
    if (!Dir.is_directory()) continue;
    for (const auto& File : fs::directory_iterator(Dir.path())) {
      SCOPED_TRACE(File.path().string());
      try {
        Replay(Dir.path().filename().string(), testdata::ReadFile(File.path().string()));
      } catch (const Exception&) {
        // A clear error is the right answer to bad input.
      }
      ++Count;
    }
  }
  RecordProperty("inputs", Count);
}

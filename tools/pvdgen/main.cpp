// pvdgen: headless companion of the designer for build pipelines.
//   pvdgen convert IN OUT [--text | --binary]
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "document/uFormDesignerFile.h"
#include "lcl/objecttext.h"
#include "lcl/streams.h"
#include "lcl/streamscan.h"

using namespace lcl;

namespace {

const char* const Usage =
    "usage: pvdgen convert IN OUT [--text | --binary]\n"
    "  convert  reads any design file (.pvd container, binary stream or text form)\n"
    "           and writes it as the binary stream, or as UTF-8 text when OUT ends\n"
    "           in .lfm or .txt (or --text is given)\n";

bool EndsWithNoCase(const std::string& S, const char* Suffix) {
  size_t N = std::strlen(Suffix);
  return S.size() >= N && strcasecmp(S.c_str() + S.size() - N, Suffix) == 0;
}

int Convert(const std::vector<std::string>& Args) {
  std::vector<std::string> Files;
  int Text = -1;
  for (const auto& A : Args) {
    if (A == "--text") Text = 1;
    else if (A == "--binary") Text = 0;
    else if (A.size() > 1 && A[0] == '-' && A[1] == '-') {
      std::fprintf(stderr, "pvdgen: unknown option %s\n%s", A.c_str(), Usage);
      return 2;
    } else Files.push_back(A);
  }
  if (Files.size() != 2) {
    std::fputs(Usage, stderr);
    return 2;
  }
  const std::string& In = Files[0];
  const std::string& Out = Files[1];
  if (Text < 0) Text = EndsWithNoCase(Out, ".lfm") || EndsWithNoCase(Out, ".txt");

  TMemoryStream Binary;
  bool IsFrame = false;
  {
    TFileStream Input(In, fmOpenRead);
    if (!TFormResFile::LoadFromStream(Input, Binary, IsFrame)) {
      std::fprintf(stderr, "pvdgen: %s: not a design file (neither a container, a binary stream nor text beginning with \"object\")\n",
                   In.c_str());
      return 1;
    }
  }
  std::string Data = Text ? ObjectBinaryToText(Binary.View(), TObjectTextEncoding::oteLFM)
                          : std::string(Binary.View());
  if (!Text) {
    TComponentStreamScanner Scan(Data);
    if (!Scan.Validate()) {
      std::fprintf(stderr, "pvdgen: %s: damaged component stream: %s\n", In.c_str(), Scan.Error().c_str());
      return 1;
    }
  }
  SaveFileAtomically(Out, Data);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> Args(argv + 1, argv + argc);
  if (Args.empty() || Args[0] == "--help" || Args[0] == "-h") {
    std::fputs(Usage, Args.empty() ? stderr : stdout);
    return Args.empty() ? 2 : 0;
  }
  try {
    if (Args[0] == "convert") return Convert({Args.begin() + 1, Args.end()});
    std::fprintf(stderr, "pvdgen: unknown command \"%s\"\n%s", Args[0].c_str(), Usage);
    return 2;
  } catch (const Exception& E) {
    std::fprintf(stderr, "pvdgen: %s\n", E.FullMessage().c_str());
  } catch (const std::exception& E) {
    std::fprintf(stderr, "pvdgen: %s\n", E.what());
  }
  return 1;
}

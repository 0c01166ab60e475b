// Opening a design: one sequence for the main window, the offline render
// and layout modes, pvdgen and the tests. The file's kind (container,
// binary stream or text form) is recognised, its content turned into the
// binary component stream, and that stream read into a design form, into
// the frame inside it for a frame design.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lcl/streaming/streams.h"

class TDesignForm;

struct TDesignContent {
  lcl::TMemoryStream Binary;  // the binary component stream, at position 0
  bool IsFrame = false;       // the stream's root is a frame
};

// Raises when Input holds no design: EReadError for content of no known
// kind, the reader's error for a damaged container or text.
void RecogniseDesign(lcl::TStream& Input, TDesignContent& Content);
// A design file larger than this is refused before it is read. It equals the
// cap on a container's inflated content, so any binary stream a container may
// carry can also be stored plainly and opened again; real designs stay far
// below (the largest seen is about 1.3 MB).
constexpr int64_t MaxDesignFileSize = int64_t(256) * 1024 * 1024;
// The same for a file, read in bounded steps. Only a regular file (links
// followed) up to MaxDesignFileSize is read; anything else, a missing or
// unreadable file, raises EFOpenError naming the file and the reason.
void RecogniseDesignFile(const std::string& FileName, TDesignContent& Content);
// Reads the content into Form, or into its frame root (made when missing)
// for a frame design. Errors inside the stream go to the component
// manager's reporter; a stream too short for its root raises.
void ReadDesign(TDesignForm* Form, TDesignContent& Content);
// What reading a design into components left out.
struct TDesignLeftOut {
  // Properties the catalogue does not know, as "Button1.Wibble" (or
  // "<class>.<name>" on an object without a name), in stream order.
  std::vector<std::string> Properties;
  // The reader's messages (unknown classes, bad values), as reported.
  std::vector<std::string> Errors;
  // Component names that are no identifiers (their components were not
  // made; the platform would not make them either).
  std::vector<std::string> BadNames;
  bool Empty() const { return Properties.empty() && Errors.empty(); }
};
// ReadDesign that also answers what the components could not take; the
// messages still go to the component manager's reporter.
TDesignLeftOut ReadDesignLeftOut(TDesignForm* Form, TDesignContent& Content);

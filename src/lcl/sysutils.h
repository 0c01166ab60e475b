// Exception kinds of the platform, as C++ exceptions. The class names are kept
// because users and logs know them ("EReadError: Stream read error").
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace lcl {

// Root of every exception kind below. what() returns the stored message, so plain std::exception
// handlers also see the text.
class Exception : public std::exception {
public:
  explicit Exception(std::string AMessage) : FMessage(std::move(AMessage)) {}
  const std::string& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }
  // Each kind made by LCL_EXCEPTION overrides this with its own name, which FullMessage then uses.
  virtual const char* ClassName() const noexcept { return "Exception"; }
  // "EClass: message", the form error reports and tests use.
  std::string FullMessage() const { return std::string(ClassName()) + ": " + FMessage; }

private:
  std::string FMessage;
};

// Inherits the base constructors and returns the stringized name: LCL_EXCEPTION(EReadError,
// EFilerError) gives ClassName "EReadError", and the exception can be caught as EFilerError,
// EStreamError or Exception.
#define LCL_EXCEPTION(Name, Base)                                             \
  class Name : public Base {                                                  \
    using TInherited = Base;                                                  \
                                                                              \
  public:                                                                     \
    using TInherited::TInherited;                                             \
    const char* ClassName() const noexcept override { return #Name; }         \
  };

// The base arguments form the hierarchy, so catching a base catches its family (ERangeError is
// caught by an EIntError handler). EStringListError("List index (5) out of bounds").FullMessage()
// gives "EStringListError: List index (5) out of bounds".
LCL_EXCEPTION(EAbort, Exception)
LCL_EXCEPTION(EConvertError, Exception)
LCL_EXCEPTION(EOutOfMemory, Exception)
LCL_EXCEPTION(EInOutError, Exception)
LCL_EXCEPTION(EIntError, Exception)
LCL_EXCEPTION(ERangeError, EIntError)
LCL_EXCEPTION(EInvalidOperation, Exception)
LCL_EXCEPTION(EInvalidCast, Exception)
LCL_EXCEPTION(EArgumentException, Exception)

// Streaming family (unit Classes).
LCL_EXCEPTION(EStreamError, Exception)
LCL_EXCEPTION(EFCreateError, EStreamError)
LCL_EXCEPTION(EFOpenError, EStreamError)
LCL_EXCEPTION(EFilerError, EStreamError)
LCL_EXCEPTION(EReadError, EFilerError)
LCL_EXCEPTION(EWriteError, EFilerError)
LCL_EXCEPTION(EClassNotFound, EFilerError)
LCL_EXCEPTION(EMethodNotFound, EFilerError)
LCL_EXCEPTION(EInvalidImage, EFilerError)
LCL_EXCEPTION(EParserError, Exception)
LCL_EXCEPTION(EListError, Exception)
LCL_EXCEPTION(EStringListError, Exception)
LCL_EXCEPTION(EComponentError, Exception)
LCL_EXCEPTION(EPropertyError, Exception)

}  // namespace lcl

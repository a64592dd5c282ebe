#pragma once
// Exception classes of the platform layer. Every failure in this code base is an
// exception that carries only its message; the classes tell the kind apart.

#include <exception>
#include <string>

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }

 private:
  std::string message_;
};

#define VARKEL_DECLARE_EXCEPTION(Name, Base) \
  class Name : public Base {                 \
   public:                                   \
    using Base::Base;                        \
  }

VARKEL_DECLARE_EXCEPTION(EStreamError, Exception);
VARKEL_DECLARE_EXCEPTION(EReadError, EStreamError);
VARKEL_DECLARE_EXCEPTION(EWriteError, EStreamError);
VARKEL_DECLARE_EXCEPTION(EFileStreamError, EStreamError);
VARKEL_DECLARE_EXCEPTION(EFOpenError, EFileStreamError);
VARKEL_DECLARE_EXCEPTION(EFCreateError, EFileStreamError);
VARKEL_DECLARE_EXCEPTION(EOutOfMemory, Exception);
VARKEL_DECLARE_EXCEPTION(EInvalidPointer, Exception);
VARKEL_DECLARE_EXCEPTION(ERangeError, Exception);
VARKEL_DECLARE_EXCEPTION(EInvalidGraphic, Exception);
VARKEL_DECLARE_EXCEPTION(EConvertError, Exception);
VARKEL_DECLARE_EXCEPTION(EInOutError, Exception);

#undef VARKEL_DECLARE_EXCEPTION

// Standard messages of the stream layer.
inline constexpr const char* kReadError = "Stream read error";
inline constexpr const char* kWriteError = "Stream write error";
inline constexpr const char* kOutOfMemory = "Out of memory";

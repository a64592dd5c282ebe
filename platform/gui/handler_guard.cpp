#include "platform/gui/handler_guard.h"

#include <new>

#include "platform/gui/error_texts.h"
#include "platform/os/exceptions.h"

namespace {

std::string MessageOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(std::move(error));
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "Unknown error";
  }
}

}  // namespace

TErrorBox ErrorBoxFor(std::exception_ptr error, const std::string& fileInWork) {
  return TErrorBox{ErrorBoxTitle(), ErrorBoxText(MessageOf(std::move(error)), fileInWork)};
}

void THandlerGuard::Report(std::exception_ptr error, const TFileInWork& fileInWork) const noexcept {
  try {
    const TErrorBox box = ErrorBoxFor(error, fileInWork ? fileInWork() : std::string());
    if (show_) show_(box.Title, box.Text);
  } catch (...) {
    // Not even the box could be made (no memory left for its text): the handler's error ends
    // here all the same, and the window goes on.
  }
}

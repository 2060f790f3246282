/*
 * Rethrows the held exception to read its text, because an exception_ptr gives no direct access to
 * it.
 */
#include "framework/core/future.h"

#include <string>

namespace Orvex {

std::string ErrorMessage(const std::exception_ptr& error) {
  if (!error) return "";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace Orvex

#pragma once
// Opening a web address with the platform's browser. Only absolute http and https addresses
// without spaces or control characters are opened; anything else is refused (logged), so text
// from outside can never run a program or open a local file. The address is passed to the opener
// as one argument, never through a shell.

#include <functional>
#include <string>

namespace url_opener {

// Whether the address may be opened.
bool IsOpenable(const std::string& url);
// True when the address was handed to the platform.
bool Open(const std::string& url);
// Tests replace the platform's opener; an empty function restores it.
void SetOpenerForTesting(std::function<bool(const std::string&)> opener);

}  // namespace url_opener

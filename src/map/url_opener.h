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
// True when the address was handed to the platform's opener; it returns at once, whatever the
// opener does after.
bool Open(const std::string& url);
// Tests replace the platform's opener; an empty function restores it.
void SetOpenerForTesting(std::function<bool(const std::string&)> opener);
// Tests run another program in place of xdg-open (it gets the address as its one argument); an
// empty name restores xdg-open.
void SetOpenerProgramForTesting(const std::string& program);

}  // namespace url_opener

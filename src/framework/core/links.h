#pragma once
// Web links the framework opens (store pages, terms, privacy policy). The game installs the
// platform's opener at start-up; only absolute https links are handed to it, so a setting can
// never open a local file or run a program.

#include <functional>
#include <string>

namespace Orvex::Links {

using Opener = std::function<bool(const std::string& url)>;

// True when the link was handed to the opener.
bool Open(const std::string& url);
void SetOpener(Opener opener);
// "a b&c" -> "a%20b%26c": a text safe inside a link's query.
std::string EncodeQueryValue(const std::string& text);

}  // namespace Orvex::Links

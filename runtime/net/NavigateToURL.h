#pragma once
// Opening an address outside the game (the system browser). Always traced ("url"); only
// http and https addresses are ever handed on, and only when the setting is on, so the tests
// and the headless runner never start anything. Failures are ignored, as on the platform.
#include <functional>
#include <string>
#include <vector>

namespace rt {

void navigateToURL(const std::string& url);

// Off by default; the desktop front end turns it on.
void setOpenUrlsExternally(bool open);
bool openUrlsExternally();

// What starts the opener: gets the argument vector ("xdg-open", url) and runs it without a
// shell. Replaceable so tests can see what would run; an empty function restores the default.
using UrlOpener = std::function<void(const std::vector<std::string>& argv)>;
void setUrlOpener(UrlOpener opener);

}  // namespace rt

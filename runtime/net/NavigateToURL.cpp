#include "net/NavigateToURL.h"

#include <curl/curl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "net/URLLoader.h"
#include "trace/Trace.h"

extern char** environ;

namespace rt {

namespace {

bool g_openExternally = false;

void spawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return;
    // Reaped in the background so no zombie stays behind; the opener usually ends at once.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

UrlOpener& opener() {
    static UrlOpener fn = spawnDetached;
    return fn;
}

// An absolute http(s) address in the form libcurl writes it back, or "" when it is not one.
// Control characters and spaces never reach the opener.
std::string webAddress(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return "";
    CURLU* u = curl_url();
    if (!u) return "";
    std::string out;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* full = nullptr;
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(u, CURLUPART_URL, &full, 0);
        std::string s = scheme ? scheme : "";
        if ((s == "http" || s == "https") && full) out = full;
        curl_free(scheme);
        curl_free(full);
    }
    curl_url_cleanup(u);
    return out;
}

}  // namespace

void setOpenUrlsExternally(bool open) { g_openExternally = open; }
bool openUrlsExternally() { return g_openExternally; }

void setUrlOpener(UrlOpener fn) { opener() = fn ? std::move(fn) : UrlOpener(spawnDetached); }

void navigateToURL(const std::string& url) {
    trace("url", {{"url", URLLoader::traceUrl(url)}});
    if (!g_openExternally) return;
    std::string address = webAddress(url);
    if (address.empty()) return;
    try {
        opener()({"xdg-open", address});
    } catch (const std::exception&) {
        // the game carries on whether or not a browser came up
    }
}

}  // namespace rt

#pragma once
// The install report: tells the service host that the app is installed. The application
// object sends it at every start while the store key "install" is 0; only a reply with HTTP
// status 200 counts, and then "install" becomes 1 and the store is flushed.
#include <memory>
#include <string>

namespace rt {
class URLLoader;
}
class MySqlLite;

class MyDB {
public:
    static constexpr const char* INSTALL_KEY = "install";
    static constexpr int OS_IOS = 1;
    static constexpr int OS_OTHER = 2;

    MyDB();
    ~MyDB();
    MyDB(const MyDB&) = delete;
    MyDB& operator=(const MyDB&) = delete;

    // `host` is the service host; `os` 1 on iOS, 2 elsewhere. No time-out, no retry.
    void _install(const std::string& host, const std::string& prefix, std::shared_ptr<MySqlLite> store, int os);

    // The address of the report (without its query).
    static std::string installUrl(const std::string& host, const std::string& prefix);

private:
    void detach();

    std::shared_ptr<MySqlLite> so;
    std::shared_ptr<rt::URLLoader> myLoader;
    int lastStatus_ = 0;
};

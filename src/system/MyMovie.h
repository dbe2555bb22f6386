#pragma once
// Loads the address of a video, as text, from the service host. Nothing in the game asks it
// to load yet.
#include <memory>
#include <string>

namespace rt {
class URLLoader;
}

class MyMovie {
public:
    static constexpr const char* PATH = "/api_v1/get_movie_urlstall.php";

    MyMovie();
    ~MyMovie();
    MyMovie(const MyMovie&) = delete;
    MyMovie& operator=(const MyMovie&) = delete;

    // `host` is the service host. One GET; no time-out, no retry.
    void _get_movie_url(const std::string& host, int appID);

    // The reply of the last successful load, exactly as received; "" until then.
    std::string movie_url;

private:
    void detach();

    std::shared_ptr<rt::URLLoader> myLoader;
};

/*
 * Requests a video address from the service host and keeps the reply text in movie_url once the
 * load completes. A new request abandons the one under way, and a failed one leaves movie_url as
 * it was.
 */
#include "system/MyMovie.h"

#include "common/MyUtil.h"
#include "net/ErrorEvent.h"
#include "net/URLLoader.h"
#include "net/URLRequest.h"
#include "system/AdServerSettings.h"

MyMovie::MyMovie() : myLoader(std::make_shared<rt::URLLoader>()) {}

MyMovie::~MyMovie() { detach(); }

void MyMovie::_get_movie_url(const std::string& host, int appID) {
    detach();
    myLoader->addEventListener(rt::Event::COMPLETE, this, [this](rt::Event&) {
        // Copied before detach() closes the loader, so the text does not depend on what closing
        // does to it.
        std::string reply = myLoader->data();
        detach();
        movie_url = reply;
    });
    auto failed = [this](rt::Event&) { detach(); };
    myLoader->addEventListener(rt::ErrorEvent::IO_ERROR, this, failed);
    myLoader->addEventListener(rt::ErrorEvent::SECURITY_ERROR, this, failed);

    rt::URLRequest request;
    request.url = AdServerSettings::serviceAddress(host) + PATH;
    request.data.set("ram", MyUtil::xGetRandom(1, 99999));
    request.data.set("app_id", appID);
    myLoader->load(request);
}

void MyMovie::detach() {
    myLoader->removeEventListenersOf(this);
    myLoader->close();
}

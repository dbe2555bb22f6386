/*
 * Sends the install report as one request and, on an accepted reply, marks the store. _install
 * returns once the load is started; the outcome arrives through the listeners, and both completion
 * and failure end in detach().
 */
#include "system/MyDB.h"

#include "common/MyUtil.h"
#include "net/ErrorEvent.h"
#include "net/HTTPStatusEvent.h"
#include "net/URLLoader.h"
#include "net/URLRequest.h"
#include "net/UrlEncoding.h"
#include "common/GameSettings.h"
#include "system/AdServerSettings.h"
#include "system/MySqlLite.h"

MyDB::MyDB() : myLoader(std::make_shared<rt::URLLoader>()) {}

MyDB::~MyDB() { detach(); }

std::string MyDB::installUrl(const std::string& host, const std::string& prefix) {
    // Encoding the prefix keeps characters such as "/" or "?" from altering the path; "abc" gives
    // "/install/abc_install.php".
    return AdServerSettings::serviceAddress(host) + "/install/" + rt::encodeQueryComponent(prefix) + "_install.php";
}

void MyDB::_install(const std::string& host, const std::string& prefix, std::shared_ptr<MySqlLite> store, int os) {
    // A call during a running report abandons that report, so its listeners cannot act on the new
    // store.
    detach();
    so = std::move(store);
    lastStatus_ = 0;
    myLoader->addEventListener(rt::HTTPStatusEvent::HTTP_STATUS, this, [this](rt::Event& e) {
        lastStatus_ = static_cast<rt::HTTPStatusEvent&>(e).status();
    });
    // Only the server's plain "OK" counts as reported: any other success status may come from
    // something in between that never reached the report.
    myLoader->addEventListener(rt::Event::COMPLETE, this, [this](rt::Event&) {
        bool reported = lastStatus_ == 200;
        detach();
        if (!reported) {
            GameSettings::debug("install report: HTTP " + std::to_string(lastStatus_) + ", not counted");
            return;
        }
        if (so) {
            so->data.set(INSTALL_KEY, 1);
            so->flush();
        }
    });
    // The store is left untouched on failure, so the report still counts as unsent.
    auto failed = [this](rt::Event&) { detach(); };
    myLoader->addEventListener(rt::ErrorEvent::IO_ERROR, this, failed);
    myLoader->addEventListener(rt::ErrorEvent::SECURITY_ERROR, this, failed);

    rt::URLRequest request;
    request.url = installUrl(host, prefix);
    request.data.set("ram", MyUtil::xGetRandom(1, 99999));
    request.data.set("os", os);
    myLoader->load(request);
}

void MyDB::detach() {
    // The listeners capture `this`, so they must be gone before the object is; removing them first
    // also keeps close() from reaching them.
    myLoader->removeEventListenersOf(this);
    myLoader->close();
}

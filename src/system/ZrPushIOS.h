#pragma once
// The push registrar: reads the push environment from the application descriptor, subscribes
// to remote notifications and sends the device token, with the app's push ids and the
// environment, to the push host. The scene controller makes one per registration (never on
// Android) and lets go of it; a registrar that has subscribed keeps itself alive for the
// run, so that a token delivered at any later point still goes out.
//
// Diagnostic lines go to the game's diagnostic log and to `log` when one is set; the token
// never appears in them in the clear.
#include <memory>
#include <string>
#include <vector>

#include "display/Sprite.h"

namespace rt {
class Event;
class RemoteNotifier;
class TextField;
class URLLoader;
}  // namespace rt

class ZrPushIOS : public rt::Sprite {
public:
    static constexpr const char* PATH = "/APN/regist.php";
    static constexpr int REGIST_INTERVAL_SEC = 60;

    // `domain` is the push host.
    ZrPushIOS(const std::string& app_id, const std::string& client_id, const std::string& domain);
    ~ZrPushIOS() override;

    // Subscribes, at most once a minute per registrar, when the platform supports any style.
    void _regist();
    // Subscribes like _regist without the minute's wait (nothing registers it).
    void activateHandler(rt::Event& event);

    // "production", "development", or "" when the descriptor names neither (then inert).
    static std::string environmentOf(const std::string& descriptorText);
    // The registration address for a token.
    std::string registUrl(const std::string& token) const;

    std::string app_id;
    std::string client_id;
    std::string domain;
    std::string apn_div;
    // Unix seconds of this registrar's last subscription.
    double regDate = 0;
    // Optional diagnostic field; nothing sets it in the game.
    std::shared_ptr<rt::TextField> log;

    bool inert() const { return !notifier_; }
    const std::shared_ptr<rt::RemoteNotifier>& notifier() const { return notifier_; }

    // Lets go of every registrar kept alive (tests, the end of a run).
    static void releaseAll();

private:
    void subscribe();
    void onToken(const std::string& token);
    void writeLog(const std::string& line);
    void keepAlive();

    std::shared_ptr<rt::RemoteNotifier> notifier_;
    std::vector<std::shared_ptr<rt::URLLoader>> loaders_;
};

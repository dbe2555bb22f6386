/*
 * Connects callers to the native side of an extension. Creation gets an ExtensionSide from the
 * registry and ties it to a shared context; call() traces and forwards to that side, while status
 * reports return through the platform queue as events. side_ doubles as the alive flag: once
 * dispose() clears it, calls throw and late statuses are dropped.
 */
#include "device/ExtensionContext.h"

#include <algorithm>

#include <stdexcept>

#include "core/Json.h"
#include "core/PlatformQueue.h"
#include "device/ExtensionRegistry.h"
#include "device/ExtensionSide.h"
#include "device/StatusEvent.h"
#include "trace/Trace.h"

namespace rt {

namespace {

// Byte arrays (a PNG for sharing) would flood the trace; their length says enough.
Json argForTrace(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Bytes: return v.length();
        case ValueKind::Array: {
            Json out = Json::array();
            // Recursion also shortens byte arrays nested in arrays and objects; valueToJson would
            // list every byte.
            for (const auto& item : v.array().items) out.push_back(argForTrace(item));
            return out;
        }
        case ValueKind::Object: {
            Json out = Json::object();
            for (const auto& [k, m] : v.object().members)
                if (!m.isUndefined()) out[k] = argForTrace(m);
            return out;
        }
        default: return valueToJson(v);
    }
}

}  // namespace

std::shared_ptr<ExtensionContext> ExtensionContext::createExtensionContext(const std::string& id,
                                                                           const std::string& contextType) {
    std::unique_ptr<ExtensionSide> side = ExtensionRegistry::create(id, contextType);
    if (!side) return nullptr;
    ExtensionSide* raw = side.get();
    auto context = std::make_shared<ExtensionContext>(id, contextType, std::move(side));
    // Attaching has to wait until the shared pointer exists. The raw pointer stays valid because
    // the context now owns the side.
    raw->attach(context);
    return context;
}

ExtensionContext::ExtensionContext(std::string id, std::string contextType, std::unique_ptr<ExtensionSide> side)
    : id_(std::move(id)), type_(std::move(contextType)), side_(std::move(side)) {}

ExtensionContext::~ExtensionContext() { dispose(); }

namespace {
std::vector<std::string>& secretFunctions() {
    static std::vector<std::string> names = {"startWithConfigure"};
    return names;
}
}  // namespace

// Replaces the whole list, so the default name must be passed again to stay masked.
void ExtensionContext::setSecretFunctions(std::vector<std::string> names) { secretFunctions() = std::move(names); }

Value ExtensionContext::call(const std::string& fn, const std::vector<Value>& args) {
    if (!side_) throw std::logic_error("call \"" + fn + "\" on a disposed extension context " + id_);
    const auto& secret = secretFunctions();
    bool masked = std::find(secret.begin(), secret.end(), fn) != secret.end();
    Json traced = Json::array();
    for (const auto& a : args) traced.push_back(masked ? Json(Trace::mask(a.toString())) : argForTrace(a));
    // Traced before forwarding, so a call that throws is still recorded.
    trace("native", {{"ext", id_}, {"fn", fn}, {"args", traced}});
    return side_->call(fn, args);
}

void ExtensionContext::dispose() {
    if (!side_) return;
    // Must come before the reset, while the pointer still refers to a live object.
    ExtensionRegistry::forget(side_.get());
    side_.reset();
}

void ExtensionContext::postStatus(const std::weak_ptr<ExtensionContext>& context, std::string code,
                                  std::string level) {
    postPlatformEvent([context, code = std::move(code), level = std::move(level)] {
        // The queued callback holds only a weak reference, so a pending status neither keeps the
        // context alive nor touches a destroyed one.
        if (auto self = context.lock()) self->deliverStatus(code, level);
    });
}

void ExtensionContext::deliverStatus(const std::string& code, const std::string& level) {
    // The context may have been disposed between posting and delivery.
    if (!side_) return;
    StatusEvent e(code, level);
    dispatchEvent(e);
}

}  // namespace rt

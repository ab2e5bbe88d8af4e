/*
 * Rewrites a link if the linked switch is on, logs the result and hands it to the platform. With
 * no switch linked, the address stays as it is.
 */
#include "services/OpenURL.hpp"

#include "engine/core/log.hpp"
#include "engine/webview/platform.hpp"
#include "services/IsStaging.hpp"

ENGINE_DEFINE_TYPE(OpenURL, "OpenURL") {
    t.field("staging", &OpenURL::staging);
    t.method("openURL", &OpenURL::openURL);
}

std::string OpenURL::stagedAddress(const std::string& url, bool staging) {
    if (!staging) return url;
    std::string out;
    for (size_t at = 0;;) {
        size_t hit = url.find("www", at);
        if (hit == std::string::npos) {
            out += url.substr(at);
            return out;
        }
        // Copies the text before the hit and continues after it, so "www/a/www" becomes
        // "staging/a/staging" and inserted text is not searched again.
        out += url.substr(at, hit - at) + "staging";
        at = hit + 3;
    }
}

void OpenURL::openURL(const std::string& url) {
    const IsStaging* s = staging.get();
    const std::string address = stagedAddress(url, s && s->staging);
    engine::logInfo("OpenURL: " + address);
    engine::Platform::openUrl(address);
}

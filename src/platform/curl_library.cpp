#include "platform/curl_library.h"

#include <QLibrary>
#include <optional>

namespace {

std::optional<CurlLibrary> load_curl_library() {
    // Never unloaded: its functions are used until the program ends.
    QLibrary library(QStringLiteral("curl"), 4);
    if (!library.load()) return std::nullopt;
    CurlLibrary curl;
    bool complete = true;
    const auto resolve = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        complete = complete && function;
    };
    resolve(curl.easy_init, "curl_easy_init");
    resolve(curl.easy_reset, "curl_easy_reset");
    resolve(curl.easy_cleanup, "curl_easy_cleanup");
    resolve(curl.easy_setopt, "curl_easy_setopt");
    resolve(curl.multi_init, "curl_multi_init");
    resolve(curl.multi_cleanup, "curl_multi_cleanup");
    resolve(curl.multi_add_handle, "curl_multi_add_handle");
    resolve(curl.multi_remove_handle, "curl_multi_remove_handle");
    resolve(curl.multi_perform, "curl_multi_perform");
    resolve(curl.multi_poll, "curl_multi_poll");
    resolve(curl.multi_info_read, "curl_multi_info_read");
    resolve(curl.slist_append, "curl_slist_append");
    resolve(curl.slist_free_all, "curl_slist_free_all");
    if (!complete) return std::nullopt;
    return curl;
}

}  // namespace

const CurlLibrary* curl_library() {
    static const std::optional<CurlLibrary> library = load_curl_library();
    return library ? &*library : nullptr;
}

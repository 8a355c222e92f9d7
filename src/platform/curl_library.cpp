/*
 * Loads libcurl at run time the first time it is needed and fills a table with its functions. The
 * result of that one attempt is kept in a function-local static, so every caller gets the same
 * table or nullptr.
 */
#include "platform/curl_library.h"

#include <QLibrary>
#include <optional>
#include <type_traits>

namespace {

std::optional<CurlLibrary> load_curl_library() {
    // Never unloaded: its functions are used until the program ends.
    QLibrary library(QStringLiteral("curl"), 4);
    if (!library.load()) return std::nullopt;
    CurlLibrary curl;
    bool complete = true;
    const auto resolve = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        // A single missing name makes the whole table unusable: the later lookups still run, but
        // the loaded table is then dropped.
        complete = complete && function;
    };
#define PLANORA_CURL_RESOLVE(name) resolve(curl.name, "curl_" #name);
    PLANORA_CURL_FUNCTIONS(PLANORA_CURL_RESOLVE)
#undef PLANORA_CURL_RESOLVE
    if (!complete) return std::nullopt;
    return curl;
}

}  // namespace

const CurlLibrary* curl_library() {
    static const std::optional<CurlLibrary> library = load_curl_library();
    return library ? &*library : nullptr;
}

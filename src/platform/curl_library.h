#pragma once

#include <curl/curl.h>

// The functions of libcurl that the FTP client calls, loaded the first time
// an upload needs them. The program does not link libcurl: loaded with the
// program, it and the two dozen libraries it needs (TLS, Kerberos, LDAP, ...)
// would lengthen every start for the few users who upload.

// Each function by its C name without "curl_".
#define PLANORA_CURL_FUNCTIONS(F)                                                                                \
    F(easy_init) F(easy_reset) F(easy_cleanup) F(easy_setopt) F(multi_init) F(multi_cleanup) F(multi_add_handle) \
    F(multi_remove_handle) F(multi_perform) F(multi_poll) F(multi_info_read) F(slist_append) F(slist_free_all)

struct CurlLibrary {
#define PLANORA_CURL_POINTER(name) decltype(&::curl_##name) name = nullptr;
    PLANORA_CURL_FUNCTIONS(PLANORA_CURL_POINTER)
#undef PLANORA_CURL_POINTER
};

// libcurl, loaded on the first call and kept for the run; nullptr when the
// library or one of its functions cannot be found.
const CurlLibrary* curl_library();

/*
 * Runs libcurl's global setup once, even when several threads ask together.
 */
#include "platform/net/curl_global.h"

#include <curl/curl.h>

#include <mutex>

namespace vorn::net {

void curlGlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace vorn::net

#pragma once
// One libcurl initialisation for the whole program, before the first handle.

namespace vorn::net {

void curlGlobalInit();

} // namespace vorn::net

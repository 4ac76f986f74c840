#pragma once
// A map on text keys looked up by std::string_view without making a string.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vorn {

struct Hash_testo
{
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class T> using Per_testo = std::unordered_map<std::string, T, Hash_testo, std::equal_to<>>;

} // namespace vorn

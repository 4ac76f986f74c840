#pragma once

#include <QString>

#include <filesystem>

namespace vorn::demo {

// A path as the program's routines take it.
inline QString q(const std::filesystem::path &p)
{
    return QString::fromStdString(p.string());
}

} // namespace vorn::demo

#pragma once
// Small helpers shared by the schema reader, the catalogue and the
// installation writer.

#include <QString>

#include <filesystem>

namespace vorn::schema_testi {

inline QString fileText(const std::filesystem::path &p)
{
    return QString::fromStdString(p.string());
}

// Sets *error (when given) and returns false.
inline bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace vorn::schema_testi

#pragma once
// XSLT 1.0 transformation of an XML file by a style sheet (libxslt).

#include <QString>

#include <filesystem>

namespace vorn::xml {

// The result serialised as the style sheet's output method asks. False with
// the parser's or the processor's text on an unreadable file or a failure.
bool transformFile(const std::filesystem::path &xmlFile, const std::filesystem::path &styleSheet, QString &result,
                   QString *error = nullptr);

} // namespace vorn::xml

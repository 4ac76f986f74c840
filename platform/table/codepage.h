#pragma once
// Single-byte code pages of the data files: CP850 with the euro sign at 0xD5
// (as CP858 has it) for DBF text, Windows-1252 for exported text files.

#include <QString>
#include <string>
#include <string_view>

namespace vorn {

enum class CodePage { Cp850, Cp1252 };

// Unicode code point of byte b in the code page.
char16_t codePageToUnicode(CodePage cp, unsigned char b);
// Byte for a Unicode character; '?' when the code page has none.
unsigned char unicodeToCodePage(CodePage cp, char16_t u);

QString decodeCodePage(CodePage cp, std::string_view bytes);
std::string encodeCodePage(CodePage cp, const QString &text);

inline QString fromOem(std::string_view bytes)
{
    return decodeCodePage(CodePage::Cp850, bytes);
}
inline std::string toOem(const QString &text)
{
    return encodeCodePage(CodePage::Cp850, text);
}

} // namespace vorn

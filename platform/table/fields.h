#pragma once
// Fields of a table as the engine declares them, and the one reading and
// writing of each field type's bytes (public: the program's own modules and
// the SQL module use them on record images).

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vorn {

// Field as defined by a caller creating a table.
struct DbfFieldDef
{
    std::string name; // up to 10 characters, stored upper-case
    char type = 'C';  // C N D L M
    int width = 1;
    int decimals = 0;
};

// Field as found in the file.
struct DbfField
{
    std::string name; // upper-case
    char type = 'C';
    uint16_t width = 0;
    uint8_t decimals = 0;
    uint32_t offset = 0; // inside the record buffer (byte 0 is the delete mark)
};

// Progress of long operations: percent 0..100; return false to interrupt.
using ProgressFn = std::function<bool(int percent)>;

// The one reading of each field type's bytes, shared by the table API, the
// expression evaluator (fields and VAL()) and the SQL module.
//
// Numbers (N fields; VAL() of any text):
//  1. Leading blanks (space, tab, NUL) are skipped.
//  2. One sign, '+' or '-', may follow; blanks after it are skipped too
//     ("  -  12.50" is -12.5).
//  3. Then digits with at most one decimal point. The first other character
//     ends the number: an inner blank ("1 2" is 1), a second point, an
//     exponent ("1e3" is 1), a comma ("12,50" is 12) and any trailing text.
//  4. Without a digit the text reads 0: blanks, a lone sign or point, and
//     the asterisks of an overflowed field ("*****").
//  5. Any number of digits and decimals is read correctly rounded to the
//     nearest double; a value beyond the range of a double reads 0; -0 is 0.
// commaDecimal is for texts typed by users (Replace of a text value, copies
// from C into N fields): there a comma is the decimal point when the text
// has no '.' ("12,50" is 12.5).
double readNumber(std::string_view text, bool commaDecimal = false);
// Dates: "yyyymmdd" of a real day (years 1..9999) in the first 8 bytes; any
// other text (blanks, zeros, a partial or impossible date) is the empty
// date. Julian day number, 0 = empty.
int32_t readDateJulian(std::string_view text);
// Logicals: T t Y y in the first byte are true, anything else false.
bool readLogical(std::string_view text);
// Memo block numbers: blanks, then decimal digits up to the first other byte.
uint32_t readMemoBlock(std::string_view text);

// Field codecs over a record buffer. Text is CP850 on disk; trailing blanks
// are kept by getText (the trimmed variants are the caller's).
std::string_view fieldBytes(const char *record, const DbfField &f);
bool fieldIsBlank(const char *record, const DbfField &f);
QString fieldText(const char *record, const DbfField &f);
double fieldNumber(const char *record, const DbfField &f); // blank = 0
QDate fieldDate(const char *record, const DbfField &f);    // blank = null date
bool fieldLogical(const char *record, const DbfField &f);  // T t Y y = true
uint32_t fieldMemoBlock(const char *record, const DbfField &f);

void putText(char *record, const DbfField &f, const QString &value);    // cut / padded
void putBytes(char *record, const DbfField &f, std::string_view cp850); // cut / padded
void putNumber(char *record, const DbfField &f, double value);          // half away from zero; overflow = '*'
void putDate(char *record, const DbfField &f, const QDate &value);      // null = blanks
void putLogical(char *record, const DbfField &f, bool value);
void putMemoBlock(char *record, const DbfField &f, uint32_t block); // 0 = blanks
void putBlank(char *record, const DbfField &f);

} // namespace vorn

// Token-level adapter from the program's SQL dialect to SQLite: quote-aware,
// it only edits tokens and never parses expressions beyond parentheses.

#include "platform/sql/sql_internal.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace vorn::sqlint {
namespace {

// Quoted covers both "x" and `x`, while Bracket is [x] and String is 'x'. Temp is a name with a
// leading '#', Param is ? or a name after ':', '@' or '$', and Punct holds one- or two-character
// operators.
enum class K { Space, Comment, Ident, Quoted, Bracket, String, Number, Temp, Param, Punct };

// Rewrites edit t in place or clear it and never remove a token, so the indices held elsewhere
// stay valid. A cleared token emits nothing and matches no keyword or punctuation, but it keeps
// its kind and depth.
struct Tok
{
    K k;
    std::string t; // text as emitted
    int depth = 0; // parenthesis depth (a '(' or ')' has the outer depth)
};

// Bytes from 0x80 up count as letters, so a UTF-8 name such as "città" stays one identifier. The
// unsigned parameter matters because isalpha is undefined for negative values.
bool identStart(unsigned char c)
{
    return std::isalpha(c) || c == '_' || c >= 0x80;
}
bool identChar(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80;
}

// The tokens cover every byte of the input in order, so joining them unedited gives the same text
// back. Nothing is rejected here: an unterminated comment, quote or bracket runs to the end of the
// text. Depths are filled in by a second pass once all tokens exist.
std::vector<Tok> tokenize(std::string_view s)
{
    std::vector<Tok> out;
    size_t i = 0;
    const size_t n = s.size();
    auto push = [&](K k, size_t from, size_t to) { out.push_back({k, std::string(s.substr(from, to - from)), 0}); };
    while (i < n) {
        const unsigned char c = uint8_t(s[i]);
        const size_t b = i;
        if (std::isspace(c)) {
            while (i < n && std::isspace(uint8_t(s[i])))
                ++i;
            push(K::Space, b, i);
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n')
                ++i;
            push(K::Comment, b, i);
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const size_t e = s.find("*/", i + 2);
            i = e == std::string_view::npos ? n : e + 2;
            push(K::Comment, b, i);
        } else if (c == '\'' || c == '"' || c == '`') {
            ++i;
            while (i < n) {
                if (uint8_t(s[i]) == c) {
                    // A doubled quote is an escaped quote and not the end, so 'l''anno' is one
                    // String token, and both quotes stay in its text.
                    if (i + 1 < n && uint8_t(s[i + 1]) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(c == '\'' ? K::String : K::Quoted, b, i);
        } else if (c == '[') {
            const size_t e = s.find(']', i);
            i = e == std::string_view::npos ? n : e + 1;
            push(K::Bracket, b, i);
        } else if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(uint8_t(s[i + 1])))) {
            while (i < n && (std::isdigit(uint8_t(s[i])) || s[i] == '.'))
                ++i;
            // The exponent is taken only if a digit follows the 'e' and its optional sign. "1e5"
            // is one Number, while "2em" gives the Number "2" and then the identifier "em".
            if (i < n && (s[i] == 'e' || s[i] == 'E')) {
                size_t j = i + 1;
                if (j < n && (s[j] == '+' || s[j] == '-'))
                    ++j;
                if (j < n && std::isdigit(uint8_t(s[j]))) {
                    i = j;
                    while (i < n && std::isdigit(uint8_t(s[i])))
                        ++i;
                }
            }
            push(K::Number, b, i);
        } else if (identStart(c)) {
            while (i < n && identChar(uint8_t(s[i])))
                ++i;
            push(K::Ident, b, i);
        } else if (c == '#' && i + 1 < n && identChar(uint8_t(s[i + 1]))) {
            ++i;
            while (i < n && identChar(uint8_t(s[i])))
                ++i;
            push(K::Temp, b, i);
        } else if ((c == '?') || ((c == ':' || c == '@' || c == '$') && i + 1 < n && identChar(uint8_t(s[i + 1])))) {
            ++i;
            while (i < n && identChar(uint8_t(s[i])))
                ++i;
            push(K::Param, b, i);
        } else {
            // Two-character operators must be tried before falling back to one character.
            // Otherwise "<=" would become two tokens, and the rewrites that look for a lone "="
            // would match inside it.
            static const char *two[] = {"<=", ">=", "<>", "!=", "||", "==", "<<", ">>"};
            size_t len = 1;
            for (const char *t : two)
                if (s.substr(i, 2) == t)
                    len = 2;
            i += len;
            push(K::Punct, b, i);
        }
    }
    int depth = 0;
    // A ')' lowers the depth before it is stored and a '(' raises it afterwards, so both ends of a
    // pair carry the same number: in f(a) the parentheses have 0 and a has 1. Later searches find
    // the matching parenthesis by that equality. The clamp keeps a surplus ')' at 0.
    for (Tok &t : out) {
        if (t.k == K::Punct && t.t == ")")
            depth = std::max(0, depth - 1);
        t.depth = depth;
        if (t.k == K::Punct && t.t == "(")
            ++depth;
    }
    return out;
}

std::string upper(std::string_view s)
{
    std::string r(s);
    for (char &c : r)
        c = char(std::toupper(uint8_t(c)));
    return r;
}

// Patterns are matched on significant indices, positions in sig that skip spaces and comments,
// while output is joined from raw token indices, so spacing and comments survive. Most helpers
// here take significant indices; join takes raw ones, and raw converts between them.
struct Contesto_sql
{
    std::vector<Tok> toks;
    std::vector<int> sig; // indices of significant tokens

    const Tok &at(size_t si) const { return toks[size_t(sig[si])]; }
    Tok &at(size_t si) { return toks[size_t(sig[si])]; }
    // The word must be given in upper case, since only the token is folded. An index out of range
    // answers false, so callers can look ahead past the end without a check of their own; punct
    // works the same way.
    bool kw(size_t si, const char *word) const
    {
        return si < sig.size() && at(si).k == K::Ident && upper(at(si).t) == word;
    }
    bool punct(size_t si, const char *p) const { return si < sig.size() && at(si).k == K::Punct && at(si).t == p; }
    // Text of raw tokens [from, to).
    std::string join(size_t from, size_t to) const
    {
        std::string r;
        for (size_t i = from; i < to && i < toks.size(); ++i)
            r += toks[i].t;
        return r;
    }
    // An index past the end, SIZE_MAX included, maps to the end of the token list, so a range
    // built from a failed search simply runs to the end of the statement.
    size_t raw(size_t si) const { return si < sig.size() ? size_t(sig[si]) : toks.size(); }
    // First significant index >= from at depth 0 holding the keyword.
    size_t findKw(size_t from, const char *word, size_t to = SIZE_MAX) const
    {
        for (size_t i = from; i < sig.size() && i < to; ++i)
            if (at(i).depth == 0 && kw(i, word))
                return i;
        // SIZE_MAX is larger than every real index, so callers can compare results or take the
        // minimum of several searches without treating "not found" apart.
        return SIZE_MAX;
    }
};

// Expects upper case. These words cannot be a bare column, table or alias for the code below;
// without the test, "FROM clienti WHERE" would take WHERE as the alias of clienti.
bool isReserved(const std::string &u)
{
    static const char *words[] = {
        "AND",   "OR",    "NOT",     "WHERE",   "ON",       "WHEN",      "THEN",  "ELSE",   "CASE", "SELECT", "IN",
        "IS",    "LIKE",  "BETWEEN", "FROM",    "BY",       "HAVING",    "END",   "SET",    "JOIN", "LEFT",   "OUTER",
        "INNER", "AS",    "UNION",   "ALL",     "DISTINCT", "ORDER",     "GROUP", "EXISTS", "INTO", "LIMIT",  "RIGHT",
        "FULL",  "CROSS", "USING",   "NATURAL", "EXCEPT",   "INTERSECT", "NULL",  "VALUES"};
    for (const char *w : words)
        if (u == w)
            return true;
    return false;
}

// Any identifier passes, keywords included, so a caller that needs a real operand must also ask
// isReserved.
bool isOperand(const Tok &t)
{
    return t.k == K::Ident || t.k == K::Quoted || t.k == K::Bracket || t.k == K::Temp || t.k == K::String ||
           t.k == K::Number || t.k == K::Param;
}

// 'dd.mm.yyyy' -> 'yyyy-mm-dd'; '00.00.0000' and '  .  .    ' -> NULL.
void rewriteDateLiteral(Tok &t)
{
    // Ten characters plus the two quotes; any other length cannot be a date literal and stays as
    // it is.
    if (t.t.size() != 12)
        return;
    const std::string body = t.t.substr(1, 10);
    if (body == "  .  .    " || body == "00.00.0000") {
        t.t = "NULL";
        return;
    }
    if (body[2] != '.' || body[5] != '.')
        return;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!std::isdigit(uint8_t(body[size_t(i)])))
            return;
    // '31.12.2024' becomes '2024-12-31', which sorts and compares as text in calendar order. The
    // decision rests on the shape alone: digits in eight places and dots in two.
    t.t = "'" + body.substr(6, 4) + "-" + body.substr(3, 2) + "-" + body.substr(0, 2) + "'";
}

// Temp names are handled in both states: adaptSql puts quotes around their text but leaves the
// kind as Temp, so #tmp and "#tmp" both give #tmp.
std::string unquoteName(const Tok &t)
{
    if (t.k == K::Bracket || t.k == K::Quoted || (t.k == K::Temp && !t.t.empty() && t.t[0] == '"'))
        return t.t.substr(1, t.t.size() >= 2 ? t.t.size() - 2 : 0);
    return t.t;
}

// Column reference ending at significant index at ("X" or "A.X"): its first
// index in q. False for keywords, function names, literals.
bool columnRefAt(const Contesto_sql &c, size_t at, size_t &q)
{
    if (at >= c.sig.size())
        return false;
    const Tok &t = c.at(at);
    if (!((t.k == K::Ident && !isReserved(upper(t.t))) || t.k == K::Quoted || t.k == K::Bracket))
        return false;
    // A following "(" makes the name a function, and a following "." makes it only a qualifier, so
    // at must be the last part of the reference.
    if (c.punct(at + 1, "(") || c.punct(at + 1, "."))
        return false;
    // For a bare X, q equals at; for A.X with at on X, q is the index of A. Callers compare q with
    // an expected start to prove that nothing else stands in between.
    q = at;
    if (at >= 2 && c.punct(at - 1, ".") &&
        (c.at(at - 2).k == K::Ident || c.at(at - 2).k == K::Quoted || c.at(at - 2).k == K::Bracket))
        q = at - 2;
    return true;
}

// The tables a statement names, with their aliases.
struct Tabelle_sql
{
    enum class Tipo { Dbf, Temp, Derivata };
    // One table or subquery of a FROM, JOIN or UPDATE. A derived table has an empty nome, and also
    // an empty alias when the statement gives none.
    struct Voce
    {
        std::string alias; // upper-case
        std::string nome;  // as written, unquoted
        Tipo tipo;
    };
    std::vector<Voce> voci;
    // Not owned and may be null; dbfColumn inside it may be unset too. Both cases count as having
    // no schema.
    const AdaptSchema *schema = nullptr;

    // Type of the DBF field a column reference names, '?' when a DBF field
    // of unknown type (no schema), 0 when not a DBF field.
    char dbfField(const Contesto_sql &c, size_t at) const
    {
        size_t q = 0;
        if (!columnRefAt(c, at, q))
            return 0;
        const std::string col = unquoteName(c.at(at));
        auto typeIn = [&](const Voce &v) -> char {
            if (v.tipo != Tipo::Dbf)
                return 0;
            if (!schema || !schema->dbfColumn)
                return '?';
            return schema->dbfColumn(v.nome, col);
        };
        // With a qualifier, the first entry of that alias decides, so a column of a temporary or
        // derived table answers 0 here even if a DBF table has a field of the same name.
        if (q != at) {
            const std::string alias = upper(unquoteName(c.at(q)));
            for (const Voce &v : voci)
                if (v.alias == alias)
                    return typeIn(v);
        }
        // For a bare name the DBF tables are asked in statement order and the first known type
        // wins. Entries of other kinds are only noted, because without a schema they might own the
        // column and the answer must then be 0.
        bool others = false;
        for (const Voce &v : voci) {
            if (v.tipo != Tipo::Dbf) {
                others = true;
                continue;
            }
            const char t = typeIn(v);
            if (t && t != '?')
                return t;
        }
        // No schema: a bare name counts as a field when only DBF tables are read.
        if (!schema || !schema->dbfColumn)
            return (!others && !voci.empty()) ? '?' : 0;
        return 0;
    }
};

// The alias a table has when none is written: folder and extension are dropped, so
// "dati/clienti.dbf" gives CLIENTI. A dot in first position is not taken as the start of an
// extension.
std::string defaultAlias(const std::string &name)
{
    std::string n = name;
    const size_t slash = n.find_last_of("/\\");
    if (slash != std::string::npos)
        n = n.substr(slash + 1);
    const size_t dot = n.rfind('.');
    if (dot != std::string::npos && dot > 0)
        n = n.substr(0, dot);
    return upper(n);
}

// Scans the whole statement at every depth, so tables of subqueries land in the same flat list as
// the outer ones. UPDATE counts only as the first word, where a table name follows it.
Tabelle_sql collectTables(const Contesto_sql &c, const AdaptSchema *schema)
{
    Tabelle_sql tab;
    tab.schema = schema;
    // Records the table starting at i and returns the index after it and its alias. If no table
    // starts there, nothing is recorded and i comes back unchanged.
    auto item = [&](size_t i) -> size_t {
        if (i >= c.sig.size())
            return i;
        Tabelle_sql::Voce v;
        const Tok &t = c.at(i);
        if (c.punct(i, "(")) {
            const int d = t.depth;
            size_t j = i + 1;
            // Skips to the ")" of the same depth. The subquery's own tables are not lost: the
            // outer loop goes on token by token and meets the inner FROM later.
            while (j < c.sig.size() && !(c.punct(j, ")") && c.at(j).depth == d))
                ++j;
            v.tipo = Tabelle_sql::Tipo::Derivata;
            i = j + 1;
        } else if (t.k == K::Temp || t.k == K::Bracket || t.k == K::Quoted ||
                   (t.k == K::Ident && !isReserved(upper(t.t)))) {
            v.nome = unquoteName(t);
            v.tipo = (t.k == K::Temp || (!v.nome.empty() && v.nome[0] == '#')) ? Tabelle_sql::Tipo::Temp
                                                                               : Tabelle_sql::Tipo::Dbf;
            v.alias = defaultAlias(v.nome);
            ++i;
        } else {
            return i;
        }
        if (c.kw(i, "AS"))
            ++i;
        if (i < c.sig.size() && (c.at(i).k == K::Ident || c.at(i).k == K::Quoted) && !isReserved(upper(c.at(i).t)) &&
            !c.kw(i, "SET")) {
            v.alias = upper(unquoteName(c.at(i)));
            ++i;
        }
        tab.voci.push_back(v);
        return i;
    };
    for (size_t i = 0; i < c.sig.size(); ++i) {
        if (!(c.kw(i, "FROM") || c.kw(i, "JOIN") || (i == 0 && c.kw(i, "UPDATE"))))
            continue;
        const bool list = c.kw(i, "FROM");
        size_t j = item(i + 1);
        // Only FROM takes a comma-separated list; a comma after a JOIN or UPDATE table does not
        // start another one here.
        while (list && c.punct(j, ",") && c.at(j).depth == c.at(i).depth)
            j = item(j + 1);
    }
    return tab;
}
// x IS [NOT] NULL -> EMPTY(x) / (NOT EMPTY(x)) where x is a DBF field (or
// a case or trim function of one); SQL's own test elsewhere.
void rewriteIsNull(Contesto_sql &c, const Tabelle_sql &tab)
{
    for (size_t i = 1; i + 1 < c.sig.size(); ++i) {
        if (!c.kw(i, "IS"))
            continue;
        const bool neg = c.kw(i + 1, "NOT");
        const size_t nullAt = neg ? i + 2 : i + 1;
        if (!c.kw(nullAt, "NULL"))
            continue;
        // start and end will delimit x, the operand left of IS. It is found by walking backwards,
        // either over a parenthesised group or over a dotted name.
        size_t end = i - 1;
        size_t start = end;
        bool dbf = false;
        if (c.punct(end, ")")) {
            const int d = c.at(end).depth;
            size_t j = end;
            while (j > 0 && !(c.punct(j, "(") && c.at(j).depth == d))
                --j;
            if (!c.punct(j, "("))
                continue;
            start = j;
            std::string fn;
            if (j > 0 && c.at(j - 1).k == K::Ident && !isReserved(upper(c.at(j - 1).t))) {
                start = j - 1;
                fn = upper(c.at(j - 1).t);
            }
            // Accepted are plain parentheses and functions that leave a blank text blank, so
            // testing their result for emptiness agrees with testing the field. With any other
            // function the SQL test stays.
            const bool keeps =
                fn.empty() || fn == "UPPER" || fn == "LOWER" || fn == "TRIM" || fn == "LTRIM" || fn == "RTRIM";
            size_t q = 0;
            // q == j + 1 requires the parentheses to hold exactly one column reference.
            // UPPER(a.nome) passes; in TRIM(a || b) the reference found is b, which does not start
            // right after the "(", so it is left alone.
            if (keeps && end > j + 1 && columnRefAt(c, end - 1, q) && q == j + 1)
                dbf = tab.dbfField(c, end - 1) != 0;
        } else if (isOperand(c.at(end))) {
            if (c.at(end).k == K::Ident && isReserved(upper(c.at(end).t)))
                continue;
            while (start >= 2 && c.punct(start - 1, ".") && isOperand(c.at(start - 2)))
                start -= 2;
            size_t q = 0;
            dbf = c.at(end).k != K::String && c.at(end).k != K::Number && c.at(end).k != K::Param &&
                  columnRefAt(c, end, q) && tab.dbfField(c, end) != 0;
        } else {
            continue;
        }
        if (!dbf)
            continue;
        // The new text is glued onto the first and last token of x, which may be the same one, so
        // no token has to be inserted. "a.nome IS NOT NULL" becomes "(NOT EMPTY(a.nome))", with
        // the words IS NOT NULL cleared.
        c.at(start).t = (neg ? "(NOT EMPTY(" : "EMPTY(") + c.at(start).t;
        c.at(end).t += neg ? "))" : ")";
        for (size_t k = i; k <= nullAt; ++k)
            c.at(k).t.clear();
    }
}

// UPPER(field) compared with "=" on a DBF text field -> its hidden
// upper-case column, which the dbf table answers from a hash index.
void rewriteUpperEquality(Contesto_sql &c, const Tabelle_sql &tab)
{
    for (size_t i = 0; i + 3 < c.sig.size(); ++i) {
        if (!c.kw(i, "UPPER") || !c.punct(i + 1, "("))
            continue;
        // The shapes accepted are UPPER(X), with ")" at i + 3, and UPPER(A.X), with "." at i + 3
        // and ")" at i + 5.
        size_t close = i + 3;
        if (c.punct(i + 3, "."))
            close = i + 5;
        if (close >= c.sig.size() || !c.punct(close, ")") || c.at(close).depth != c.at(i + 1).depth)
            continue;
        size_t q = 0;
        if (!columnRefAt(c, close - 1, q) || q != i + 2)
            continue;
        // The "=" must touch the call on one side. Other comparisons keep UPPER, and so does a
        // field whose type is only '?', so without a schema this rewrite does nothing.
        const bool compared = (i > 0 && c.punct(i - 1, "=")) || c.punct(close + 1, "=");
        if (!compared || tab.dbfField(c, close - 1) != 'C')
            continue;
        Tok &field = c.at(close - 1);
        // Only the column token is replaced, so a qualifier in front of it stays: UPPER(c.nome)
        // turns into c. followed by the quoted hidden name. The function name and both parentheses
        // are cleared.
        field.t = quoteIdent(upperColumnName(unquoteName(field)));
        c.at(i).t.clear();
        c.at(i + 1).t.clear();
        c.at(close).t.clear();
    }
}

bool isTextFunction(const std::string &u)
{
    static const char *names[] = {"TRIM",   "LTRIM", "RTRIM",     "UPPER",    "LOWER",    "SPACE", "PADR",
                                  "LEFT",   "RIGHT", "SUBSTRING", "SUBSTR",   "REPLACE",  "CHAR",  "PRINTF",
                                  "FORMAT", "QUOTE", "HEX",       "\"LEFT\"", "\"RIGHT\""};
    for (const char *n : names)
        if (u == n)
            return true;
    return false;
}

// Whether the call whose "(" is at significant index open gives text.
bool textCall(const Contesto_sql &c, size_t nameAt, size_t open)
{
    const std::string fn = upper(c.at(nameAt).t);
    if (isTextFunction(fn))
        return true;
    // The type of a conversion is read from the last token before its closing parenthesis: CAST(x
    // AS VARCHAR) contains CHAR and counts as text, CAST(x AS INTEGER) does not.
    if (fn != "CONVERT" && fn != "CAST")
        return false;
    const int d = c.at(open).depth;
    for (size_t j = open + 1; j < c.sig.size(); ++j) {
        if (c.punct(j, ")") && c.at(j).depth == d) {
            const std::string last = upper(unquoteName(c.at(j - 1)));
            return last.find("CHAR") != std::string::npos || last == "TEXT";
        }
    }
    return false;
}

// A '+' with text on one side: the operand nearest to it on that side is a
// literal, a text function, or (with a schema) a DBF text or date field.
size_t findStringPlus(const Contesto_sql &c, const Tabelle_sql *tab)
{
    for (size_t i = 1; i + 1 < c.sig.size(); ++i) {
        if (!c.punct(i, "+"))
            continue;
        const Tok &prev = c.at(i - 1);
        // A plus is binary only after an operand or a ")". After a keyword, a comma or an operator
        // it is a sign, as in "SELECT +1", and is skipped.
        const bool binary = (isOperand(prev) && !(prev.k == K::Ident && isReserved(upper(prev.t)))) ||
                            (prev.k == K::Punct && prev.t == ")");
        if (!binary)
            continue;
        auto textField = [&](size_t at) {
            size_t q = 0;
            // Without the table list no field can be typed, so only literals and text functions
            // count. A field of unknown type '?' is not reported either.
            if (!tab || !columnRefAt(c, at, q))
                return false;
            const char t = tab->dbfField(c, at);
            return t == 'C' || t == 'M' || t == 'D';
        };
        bool text = prev.k == K::String;
        if (!text && c.punct(i - 1, ")")) {
            const int d = prev.depth;
            size_t j = i - 1;
            // Walks back to the matching "(" to see whether the left operand is a function call;
            // the identifier before it is then judged by textCall.
            while (j > 0 && !(c.punct(j, "(") && c.at(j).depth == d))
                --j;
            text = j > 0 && c.punct(j, "(") && c.at(j - 1).k == K::Ident && textCall(c, j - 1, j);
        } else if (!text && (prev.k == K::Ident || prev.k == K::Bracket || prev.k == K::Quoted)) {
            text = textField(i - 1);
        }
        const Tok &next = c.at(i + 1);
        if (!text && next.k == K::String)
            text = true;
        if (!text && next.k == K::Ident && c.punct(i + 2, "("))
            text = textCall(c, i + 1, i + 2);
        else if (!text && (next.k == K::Ident || next.k == K::Quoted)) {
            // For A.X on the right the type belongs to X, two tokens further on; columnRefAt would
            // refuse the qualifier itself.
            size_t at = i + 1;
            if (c.punct(i + 2, ".") && i + 3 < c.sig.size())
                at = i + 3;
            text = textField(at);
        }
        if (text)
            return i;
    }
    return SIZE_MAX;
}

// Returns up to three significant tokens on each side of the plus, with the spacing between them,
// for use in an error message. Line breaks and tabs become spaces so that the message stays on one
// line.
std::string plusContext(const Contesto_sql &c, size_t i)
{
    const size_t from = c.raw(i >= 3 ? i - 3 : 0);
    const size_t to = c.raw(std::min(c.sig.size(), i + 4));
    std::string r = c.join(from, to);
    for (char &ch : r)
        if (ch == '\n' || ch == '\r' || ch == '\t')
            ch = ' ';
    return r;
}

// Types fixed by the text of a select item.
bool literalType(const Contesto_sql &c, const std::vector<size_t> &expr, SqlColumnHint &h)
{
    // expr lists the significant indices of one select item with its alias already removed. A
    // false result means the text alone does not fix the type, and the caller then records no
    // hint.
    if (expr.empty())
        return false;
    const Tok &f = c.at(expr.front());
    auto numberHint = [&](const Tok &t) {
        const size_t dot = t.t.find('.');
        h.type = 'N';
        // Decimals are counted after the dot: 12.50 gives 2 decimals and width 20, while 7 gives
        // none and width 11.
        h.decimals = dot == std::string::npos ? 0 : int(t.t.size() - dot - 1);
        h.width = h.decimals ? 20 : 11;
        return true;
    };
    if (expr.size() == 1) {
        if (f.k == K::Number)
            return numberHint(f);
        if (f.k == K::Ident && (upper(f.t) == "TRUE" || upper(f.t) == "FALSE")) {
            h.type = 'L';
            h.width = 1;
            return true;
        }
        if (f.k == K::String) {
            h.type = 'C';
            size_t n = 0;
            // The loop leaves out the quotes and skips UTF-8 continuation bytes, so width counts
            // characters: 'città' gives 5, not 6. An empty literal still gets width 1.
            for (size_t i = 1; i + 1 < f.t.size(); ++i)
                n += (uint8_t(f.t[i]) & 0xC0) != 0x80;
            h.width = int(std::max<size_t>(1, n));
            return true;
        }
        return false;
    }
    if (expr.size() == 2 && f.k == K::Punct && f.t == "-" && c.at(expr[1]).k == K::Number)
        return numberHint(c.at(expr[1]));
    // SPACE(30) is exactly four tokens and gives width 30; SPACE(0) is raised to 1.
    if (expr.size() == 4 && f.k == K::Ident && upper(f.t) == "SPACE" && c.at(expr[2]).k == K::Number) {
        h.type = 'C';
        h.width = std::max(1, std::atoi(c.at(expr[2]).t.c_str()));
        return true;
    }
    if (expr.size() >= 6 && f.k == K::Ident && upper(f.t) == "IIF") {
        // The branches are read from the end, so the condition may have any length: in IIF(a > 0,
        // TRUE, FALSE) the last token is ")", n - 2 is FALSE, n - 3 the comma and n - 4 TRUE.
        const size_t n = expr.size();
        auto isBool = [&](size_t k) {
            const std::string u = upper(c.at(expr[k]).t);
            return c.at(expr[k]).k == K::Ident && (u == "TRUE" || u == "FALSE");
        };
        if (isBool(n - 2) && isBool(n - 4) && c.at(expr[n - 3]).t == ",") {
            h.type = 'L';
            h.width = 1;
            return true;
        }
    }
    return false;
}

void collectLiteralTypes(const Contesto_sql &c, size_t from, size_t to, std::vector<SqlColumnHint> &out)
{
    std::vector<size_t> item;
    auto flush = [&] {
        if (item.empty())
            return;
        std::vector<size_t> expr = item;
        std::string name;
        // The column name is the word after AS, or else a trailing identifier not preceded by a
        // dot, so "0 saldo" is named saldo while "a.saldo" has no alias. Items without an alias
        // give no hint.
        if (expr.size() >= 3 && c.kw(expr[expr.size() - 2], "AS")) {
            name = unquoteName(c.at(expr.back()));
            expr.resize(expr.size() - 2);
        } else if (expr.size() >= 2 && (c.at(expr.back()).k == K::Ident || c.at(expr.back()).k == K::Quoted) &&
                   !c.punct(expr[expr.size() - 2], ".")) {
            name = unquoteName(c.at(expr.back()));
            expr.pop_back();
        }
        SqlColumnHint h;
        if (!name.empty() && literalType(c, expr, h)) {
            h.name = name;
            out.push_back(h);
        }
        item.clear();
    };
    for (size_t i = from; i < to && i < c.sig.size(); ++i) {
        // Tokens cleared by earlier rewrites are left out, because literalType recognises items by
        // their token count.
        if (c.at(i).t.empty())
            continue;
        // Only commas at depth 0 separate items; those inside a call such as IIF(a, b, c) belong
        // to the item.
        if (c.at(i).depth == 0 && c.punct(i, ",")) {
            flush();
            continue;
        }
        item.push_back(i);
    }
    flush();
}

// ORDER BY terms from significant index `from` to `to`: each gets COLLATE XB;
// qualifiers are dropped when the ORDER BY moves onto a wrapped union.
std::string orderTerms(Contesto_sql &c, size_t from, size_t to, bool stripQualifiers)
{
    // Once the union is wrapped in a subquery, its inner table aliases are no longer visible
    // outside, so a.nome has to become nome.
    if (stripQualifiers) {
        for (size_t i = from; i + 2 < to; ++i)
            if ((c.at(i).k == K::Ident || c.at(i).k == K::Bracket || c.at(i).k == K::Quoted) && c.punct(i + 1, ".") &&
                isOperand(c.at(i + 2))) {
                c.at(i).t.clear();
                c.at(i + 1).t.clear();
            }
    }
    std::vector<std::pair<size_t, size_t>> terms; // [first, last] significant indices
    size_t start = from;
    for (size_t i = from; i <= to; ++i) {
        // The pass with i == to closes the last term, which has no comma after it. It is tested
        // first so that the token at to, which may not exist, is not read.
        if (i == to || (c.at(i).depth == 0 && c.punct(i, ","))) {
            if (i > start)
                terms.push_back({start, i - 1});
            start = i + 1;
        }
    }
    for (auto [a, b] : terms) {
        bool hasCollate = false;
        for (size_t i = a; i <= b; ++i)
            if (c.kw(i, "COLLATE") || c.kw(i, "NULLS"))
                hasCollate = true;
        // A term with its own COLLATE or a NULLS clause is kept exactly as written.
        if (hasCollate)
            continue;
        // SQLite wants COLLATE before the direction, so it goes in front of ASC or DESC: "nome
        // DESC" becomes "nome COLLATE ... DESC". Without a direction it goes at the end of the
        // term.
        if (b > a && (c.kw(b, "ASC") || c.kw(b, "DESC")))
            c.at(b).t = std::string("COLLATE ") + kCollation + " " + c.at(b).t;
        else
            c.at(b).t += std::string(" COLLATE ") + kCollation;
    }
    return c.join(c.raw(from), c.raw(to));
}

// The caller fills sql with the joined tokens beforehand, so an early return of true leaves that
// text as the result. False means error has been set.
bool rewriteUpdate(Contesto_sql &c, std::string &sql, std::string &error)
{
    // UPDATE name SET a.x=..., ... [FROM ref alias [LEFT [OUTER] JOIN item ON cond]] [WHERE w]
    if (c.sig.size() < 4 || !c.kw(2, "SET"))
        return true;
    const size_t n = c.sig.size();
    const size_t fromAt = c.findKw(3, "FROM");
    const size_t whereAt = c.findKw(3, "WHERE");
    // The assignments end at FROM, at WHERE or at the end of the statement, whichever comes first;
    // a clause that is absent counts as SIZE_MAX and drops out.
    const size_t setEnd = std::min({fromAt, whereAt, n});
    bool atStart = true;
    for (size_t i = 3; i < setEnd; ++i) {
        if (c.at(i).depth == 0 && c.punct(i, ",")) {
            atStart = true;
            continue;
        }
        // SQLite takes only bare column names on the left of SET, so a.x = b.y becomes x = b.y.
        // atStart limits this to the first token of each assignment, and qualifiers on the right
        // side stay.
        if (atStart && i + 3 < setEnd && c.punct(i + 1, ".") && c.punct(i + 3, "=")) {
            c.at(i).t.clear();
            c.at(i + 1).t.clear();
        }
        atStart = false;
    }
    if (fromAt == SIZE_MAX || (whereAt != SIZE_MAX && whereAt < fromAt)) {
        sql = c.join(0, c.toks.size());
        return true;
    }
    size_t i = fromAt + 1;
    if (i >= n)
        return true;
    const size_t refAt = i++;
    if (c.kw(i, "AS"))
        ++i;
    size_t aliasAt = refAt;
    if (i < n && (c.at(i).k == K::Ident || c.at(i).k == K::Quoted) && !isReserved(upper(c.at(i).t)))
        aliasAt = i++;
    const std::string target = upper(unquoteName(c.at(1)));
    // The form "UPDATE a ... FROM tab a" names its target through the alias in FROM. If the first
    // FROM item is not that target, the statement needs no reshaping.
    if (upper(unquoteName(c.at(aliasAt))) != target) {
        sql = c.join(0, c.toks.size()); // SQLite's own UPDATE ... FROM
        return true;
    }
    // "UPDATE a SET a.x = b.y FROM tab a JOIN b ON a.id = b.id WHERE a.z = 1" becomes, apart from
    // spacing, UPDATE tab AS "a" SET x = b.y FROM b WHERE (a.id = b.id) AND (a.z = 1). The target
    // moves to the front because SQLite's FROM lists only the other tables.
    std::string out = "UPDATE " + c.at(refAt).t + " AS " + quoteIdent(unquoteName(c.at(aliasAt))) + " " +
                      c.join(c.raw(2), c.raw(fromAt));
    const std::string where = whereAt != SIZE_MAX ? c.join(c.raw(whereAt + 1), c.toks.size()) : std::string();
    // With no join the FROM served only to define the alias, so it disappears and just the WHERE
    // is carried over.
    if (i >= n || i == whereAt) {
        if (!where.empty())
            out += " WHERE " + where;
        sql = out;
        return true;
    }
    if (c.kw(i, "LEFT") || c.kw(i, "INNER"))
        ++i;
    if (c.kw(i, "OUTER"))
        ++i;
    if (!c.kw(i, "JOIN")) {
        error = "UPDATE: forma della clausola FROM non gestita";
        return false;
    }
    const size_t itemAt = i + 1;
    const size_t onAt = c.findKw(itemAt, "ON");
    if (onAt == SIZE_MAX || (whereAt != SIZE_MAX && onAt > whereAt)) {
        error = "UPDATE: JOIN senza ON";
        return false;
    }
    const size_t condEnd = whereAt != SIZE_MAX ? c.raw(whereAt) : c.toks.size();
    // Each condition gets its own parentheses, since an OR inside either of them would otherwise
    // bind more loosely than the AND that joins them.
    out += " FROM " + c.join(c.raw(itemAt), c.raw(onAt)) + " WHERE (" + c.join(c.raw(onAt + 1), condEnd) + ")";
    if (!where.empty())
        out += " AND (" + where + ")";
    sql = out;
    return true;
}

} // namespace

// Inner double quotes are doubled, so a"b becomes "a""b" and the name cannot end early.
std::string quoteIdent(std::string_view name)
{
    std::string r = "\"";
    for (char ch : name) {
        if (ch == '"')
            r += '"';
        r += ch;
    }
    return r + "\"";
}

// Runs the same text-plus search on SQL of its own, with no table list. It returns the words
// around the first such plus, or an empty string if there is none.
std::string stringPlus(std::string_view text)
{
    Contesto_sql c;
    c.toks = tokenize(text);
    for (size_t i = 0; i < c.toks.size(); ++i)
        if (c.toks[i].k != K::Space && c.toks[i].k != K::Comment)
            c.sig.push_back(int(i));
    const size_t at = findStringPlus(c, nullptr);
    return at == SIZE_MAX ? std::string() : plusContext(c, at);
}

// The steps depend on their order: tables are collected and the plus check is made on the text as
// written, then tokens are edited, and only then are clauses cut or moved. On false, error holds
// the message and out may be partly filled.
bool adaptSql(std::string_view text, Adapted &out, std::string &error, const AdaptSchema *schema)
{
    Contesto_sql c;
    c.toks = tokenize(text);
    for (size_t i = 0; i < c.toks.size(); ++i)
        if (c.toks[i].k != K::Space && c.toks[i].k != K::Comment)
            c.sig.push_back(int(i));
    out = Adapted();
    if (c.sig.empty()) {
        error = "Istruzione SQL vuota";
        return false;
    }
    // A statement that starts with something other than a word, such as "(", keeps that token as
    // its keyword and so takes the path for other statements.
    out.keyword = c.at(0).k == K::Ident ? upper(c.at(0).t) : c.at(0).t;
    const Tabelle_sql tab = collectTables(c, schema);
    if (const size_t plus = findStringPlus(c, &tab); plus != SIZE_MAX) {
        error = "l'operatore + non unisce testi, si usa || (" + plusContext(c, plus) + ")";
        return false;
    }

    // Token edits.
    for (size_t i = 0; i < c.sig.size(); ++i) {
        Tok &t = c.at(i);
        // Only the text changes and the kind stays, so later code still sees a quoted #tmp as
        // Temp. A name starting with SQL_ after a comma, as in CONVERT(x, SQL_CHAR), becomes the
        // string 'SQL_CHAR', because SQLite would read the bare word as a column.
        if (t.k == K::Temp)
            t.t = quoteIdent(t.t);
        else if (t.k == K::String)
            rewriteDateLiteral(t);
        else if (t.k == K::Ident && i > 0 && c.punct(i - 1, ",") && upper(t.t).rfind("SQL_", 0) == 0)
            t.t = "'" + upper(t.t) + "'";
        else if (t.k == K::Ident && c.punct(i + 1, "(") && (upper(t.t) == "LEFT" || upper(t.t) == "RIGHT"))
            t.t = quoteIdent(upper(t.t)); // join keywords in SQLite: called as quoted names
    }
    rewriteIsNull(c, tab);
    rewriteUpperEquality(c, tab);

    if (out.keyword == "UPDATE") {
        out.sql = c.join(0, c.toks.size());
        return rewriteUpdate(c, out.sql, error);
    }
    if (out.keyword != "SELECT") {
        out.sql = c.join(0, c.toks.size());
        return true;
    }

    // SELECT ... INTO target: cut out, the caller writes the result there.
    const size_t intoAt = c.findKw(1, "INTO");
    if (intoAt != SIZE_MAX && intoAt + 1 < c.sig.size()) {
        const Tok &t = c.at(intoAt + 1);
        // A temporary target may come as #tmp or as a quoted "#tmp"; both give the name #tmp. The
        // other names are DBF tables.
        if (t.k == K::Temp || (t.k == K::Quoted && t.t.size() > 2 && t.t[1] == '#')) {
            out.into = Adapted::Into::Temp;
            out.intoName = unquoteName(t);
        } else if (t.k == K::Bracket || t.k == K::Ident || t.k == K::Quoted) {
            out.into = Adapted::Into::Dbf;
            out.intoName = unquoteName(t);
        } else {
            error = "INTO senza tabella di destinazione";
            return false;
        }
        // Clearing both tokens leaves a plain SELECT, since SQLite has no SELECT ... INTO.
        c.at(intoAt).t.clear();
        c.at(intoAt + 1).t.clear();
    }

    // Types fixed by the first branch's select list.
    {
        size_t from = 1;
        while (c.kw(from, "DISTINCT") || c.kw(from, "ALL"))
            ++from;
        // The select list ends at the first FROM or INTO at depth 0, or at the end of the
        // statement, so in a union only the first branch is read.
        size_t to = c.findKw(from, "FROM");
        if (intoAt != SIZE_MAX && intoAt < to)
            to = intoAt;
        if (to == SIZE_MAX)
            to = c.sig.size();
        collectLiteralTypes(c, from, to, out.literalTypes);
    }

    // ORDER BY at the end: program collation; after a union, by expressions too.
    size_t orderAt = SIZE_MAX;
    // The last ORDER BY at depth 0 wins; one inside a subquery or a window clause is deeper and
    // stays untouched.
    for (size_t i = 0; i + 1 < c.sig.size(); ++i)
        if (c.at(i).depth == 0 && c.kw(i, "ORDER") && c.kw(i + 1, "BY"))
            orderAt = i;
    bool compound = false;
    for (size_t i = 0; i < c.sig.size() && i < orderAt; ++i)
        if (c.at(i).depth == 0 && (c.kw(i, "UNION") || c.kw(i, "EXCEPT") || c.kw(i, "INTERSECT")))
            compound = true;
    if (orderAt == SIZE_MAX) {
        out.sql = c.join(0, c.toks.size());
        return true;
    }
    size_t orderEnd = c.findKw(orderAt + 2, "LIMIT");
    if (orderEnd == SIZE_MAX) {
        orderEnd = c.sig.size();
        // Trailing semicolons go to the tail; otherwise the last sort term would take in the ";"
        // and COLLATE would land after it.
        while (orderEnd > orderAt + 2 && c.punct(orderEnd - 1, ";"))
            --orderEnd;
    }
    const std::string head = c.join(0, c.raw(orderAt));
    const std::string terms = orderTerms(c, orderAt + 2, orderEnd, compound);
    const std::string tail = c.join(c.raw(orderEnd), c.toks.size());
    // SQLite lets a compound select be ordered only by its result columns. Wrapped as a subquery
    // it can be ordered by expressions too, while a LIMIT stays in the tail and applies to the
    // whole union.
    if (compound)
        out.sql = "SELECT * FROM (" + head + ") ORDER BY " + terms + " " + tail;
    else
        out.sql = head + "ORDER BY " + terms + " " + tail;
    return true;
}

} // namespace vorn::sqlint

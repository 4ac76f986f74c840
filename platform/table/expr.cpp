// The xBase expression evaluator: text -> syntax tree -> typed tree with
// static widths and constant folding -> evaluation on a raw record buffer.
//
// Character values are appended into caller-owned strings or viewed in
// place (field bytes, literals), and temporaries come from a per-thread
// pool, so the usual key and filter shapes evaluate without allocating.
// Expressions with parameters (?1 .. ?n) are typed per set of parameter
// types at their first evaluation.

#include "platform/table/expr.h"

#include "platform/table/dbf.h"
#include "platform/table/table_error.h"
#include "platform/table/xbase_detail.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>

namespace vorn {

namespace {

enum class K : uint8_t {
    Const,
    Field,
    Param,
    Recno,
    Deleted,
    Today,
    Neg,
    Not,
    And,
    Or,
    Add,
    Sub,
    Mul,
    Div,
    Mod,
    Pow,
    Eq,
    ExactEq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    Contains,
    Call,
};

enum class Fn : uint8_t {
    Str,
    Strzero,
    Dtos,
    Dtoc,
    Ctod,
    Upper,
    Lower,
    Empty,
    Transform,
    Substr,
    Left,
    Right,
    Trim,
    Ltrim,
    Alltrim,
    Val,
    Len,
    Iif,
    Year,
    Month,
    Day,
    Abs,
    Int,
    Round,
    Space,
    Replicate,
    Padr,
    Padl,
    Padc,
    At,
};

struct FnInfo
{
    const char *name;
    Fn fn;
    int minArgs;
    int maxArgs;
};

const FnInfo kFunctions[] = {
    {"STR", Fn::Str, 1, 3},
    {"STRZERO", Fn::Strzero, 1, 3},
    {"DTOS", Fn::Dtos, 1, 1},
    {"DTOC", Fn::Dtoc, 1, 1},
    {"CTOD", Fn::Ctod, 1, 1},
    {"UPPER", Fn::Upper, 1, 1},
    {"LOWER", Fn::Lower, 1, 1},
    {"EMPTY", Fn::Empty, 1, 1},
    {"TRANSFORM", Fn::Transform, 2, 2},
    {"SUBSTR", Fn::Substr, 2, 3},
    {"SUBSTRING", Fn::Substr, 2, 3},
    {"LEFT", Fn::Left, 2, 2},
    {"RIGHT", Fn::Right, 2, 2},
    {"TRIM", Fn::Trim, 1, 1},
    {"RTRIM", Fn::Trim, 1, 1},
    {"LTRIM", Fn::Ltrim, 1, 1},
    {"ALLTRIM", Fn::Alltrim, 1, 1},
    {"VAL", Fn::Val, 1, 1},
    {"LEN", Fn::Len, 1, 1},
    {"IIF", Fn::Iif, 3, 3},
    {"IF", Fn::Iif, 3, 3},
    {"YEAR", Fn::Year, 1, 1},
    {"MONTH", Fn::Month, 1, 1},
    {"DAY", Fn::Day, 1, 1},
    {"ABS", Fn::Abs, 1, 1},
    {"INT", Fn::Int, 1, 1},
    {"ROUND", Fn::Round, 2, 2},
    {"SPACE", Fn::Space, 1, 1},
    {"REPLICATE", Fn::Replicate, 2, 2},
    {"PADR", Fn::Padr, 2, 3},
    {"PADL", Fn::Padl, 2, 3},
    {"PADC", Fn::Padc, 2, 3},
    {"AT", Fn::At, 2, 2},
};

constexpr int kMaxText = 65535;    // longest character value an expression builds
constexpr int kMaxExprDepth = 200; // nesting limit of the parser

struct Node
{
    K kind = K::Const;
    Fn fn = Fn::Str;
    char type = 'U';
    int len = 0;
    int dec = 0;
    int param = 0; // ?n, 1-based
    uint32_t off = 0;
    uint16_t width = 0;
    char ftype = 'C';
    std::string name; // as written: messages
    XValue value;
    std::vector<std::unique_ptr<Node>> kids;
};

std::unique_ptr<Node> clone(const Node &n)
{
    auto c = std::make_unique<Node>();
    c->kind = n.kind;
    c->fn = n.fn;
    c->type = n.type;
    c->len = n.len;
    c->dec = n.dec;
    c->param = n.param;
    c->off = n.off;
    c->width = n.width;
    c->ftype = n.ftype;
    c->name = n.name;
    c->value = n.value;
    for (const auto &k : n.kids)
        c->kids.push_back(clone(*k));
    return c;
}

[[noreturn]] void fail(std::string_view text, const std::string &reason)
{
    std::string msg = "Espressione errata: ";
    msg.append(text);
    msg += " (";
    msg += reason;
    msg += ')';
    throw TableError(TableError::Kind::BadExpression, "", msg);
}

char exprUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

char exprLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

bool exprSameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (exprUpper(a[i]) != exprUpper(b[i]))
            return false;
    }
    return true;
}

int numWidth(int dec)
{
    return 10 + (dec > 0 ? dec + 1 : 0);
}

// Decimals shown for a number that carries none of its own.
int naturalDecimals(double v)
{
    return v == std::floor(v) ? 0 : 2;
}

// ------------------------------------------------------------------ lexer

enum class T : uint8_t {
    End,
    Num,
    Str,
    Ident,
    Param,
    LParen,
    RParen,
    Comma,
    Arrow,
    Plus,
    Minus,
    Star,
    Slash,
    Percent,
    Pow,
    Eq,
    EqEq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    Dollar,
    And,
    Or,
    Not,
    True,
    False,
};

struct Token
{
    T t = T::End;
    size_t pos = 0;
    std::string_view text;
    double num = 0;
    int dec = 0;
    int param = 0;
};

class Parser
{
public:
    Parser(std::string_view text, const std::vector<DbfField> &fields) : text_(text), fields_(fields) {}

    std::unique_ptr<Node> parse()
    {
        next();
        if (tok_.t == T::End)
            fail(text_, "espressione vuota");
        auto n = parseOr();
        if (tok_.t == T::RParen)
            fail(text_, "parentesi non bilanciate");
        if (tok_.t != T::End)
            fail(text_, "simbolo inatteso '" + std::string(tok_.text) + "'");
        return n;
    }

    int maxParam = 0;

private:
    std::string_view text_;
    const std::vector<DbfField> &fields_;
    size_t p_ = 0;
    Token tok_;
    int depth_ = 0;

    static bool isIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    void next()
    {
        const std::string_view s = text_;
        while (p_ < s.size() && (s[p_] == ' ' || s[p_] == '\t' || s[p_] == '\r' || s[p_] == '\n'))
            ++p_;
        tok_ = Token();
        tok_.pos = p_;
        if (p_ >= s.size()) {
            tok_.t = T::End;
            return;
        }
        const size_t start = p_;
        const char c = s[p_];
        auto one = [&](T t, size_t n = 1) {
            tok_.t = t;
            p_ += n;
            tok_.text = s.substr(start, n);
        };
        auto at = [&](size_t i) { return p_ + i < s.size() ? s[p_ + i] : '\0'; };

        if (isDigit(c) || (c == '.' && isDigit(at(1)))) {
            size_t i = p_;
            while (i < s.size() && isDigit(s[i]))
                ++i;
            int dec = 0;
            if (i < s.size() && s[i] == '.' && i + 1 < s.size() && isDigit(s[i + 1])) {
                ++i;
                while (i < s.size() && isDigit(s[i])) {
                    ++i;
                    ++dec;
                }
            }
            tok_.t = T::Num;
            tok_.text = s.substr(start, i - start);
            tok_.num = readNumber(tok_.text);
            tok_.dec = dec;
            p_ = i;
            return;
        }
        if (c == '"' || c == '\'' || c == '[') {
            const char close = c == '[' ? ']' : c;
            const size_t end = s.find(close, p_ + 1);
            if (end == std::string_view::npos)
                fail(text_, "stringa non terminata");
            tok_.t = T::Str;
            tok_.text = s.substr(p_ + 1, end - p_ - 1);
            p_ = end + 1;
            return;
        }
        if (isIdentStart(c)) {
            size_t i = p_;
            while (i < s.size() && (isIdentStart(s[i]) || isDigit(s[i])))
                ++i;
            tok_.text = s.substr(start, i - start);
            p_ = i;
            if (exprSameName(tok_.text, "AND"))
                tok_.t = T::And;
            else if (exprSameName(tok_.text, "OR"))
                tok_.t = T::Or;
            else if (exprSameName(tok_.text, "NOT"))
                tok_.t = T::Not;
            else
                tok_.t = T::Ident;
            return;
        }
        if (c == '.') {
            size_t i = p_ + 1;
            while (i < s.size() && isIdentStart(s[i]))
                ++i;
            if (i < s.size() && s[i] == '.') {
                const std::string_view w = s.substr(p_ + 1, i - p_ - 1);
                T t = T::End;
                if (exprSameName(w, "T") || exprSameName(w, "Y"))
                    t = T::True;
                else if (exprSameName(w, "F") || exprSameName(w, "N"))
                    t = T::False;
                else if (exprSameName(w, "AND"))
                    t = T::And;
                else if (exprSameName(w, "OR"))
                    t = T::Or;
                else if (exprSameName(w, "NOT"))
                    t = T::Not;
                if (t != T::End) {
                    one(t, i + 1 - p_);
                    return;
                }
            }
            fail(text_, "simbolo non valido '" + std::string(s.substr(p_, i - p_ + 1)) + "'");
        }
        if (c == '?') {
            size_t i = p_ + 1;
            int n = 0;
            while (i < s.size() && isDigit(s[i]) && n < 1000)
                n = n * 10 + (s[i++] - '0');
            if (n < 1)
                fail(text_, "parametro non valido");
            tok_.t = T::Param;
            tok_.param = n;
            tok_.text = s.substr(start, i - start);
            p_ = i;
            maxParam = std::max(maxParam, n);
            return;
        }
        switch (c) {
        case '(':
            return one(T::LParen);
        case ')':
            return one(T::RParen);
        case ',':
            return one(T::Comma);
        case '+':
            return one(T::Plus);
        case '-':
            return at(1) == '>' ? one(T::Arrow, 2) : one(T::Minus);
        case '*':
            return at(1) == '*' ? one(T::Pow, 2) : one(T::Star);
        case '^':
            return one(T::Pow);
        case '/':
            return one(T::Slash);
        case '%':
            return one(T::Percent);
        case '=':
            return at(1) == '=' ? one(T::EqEq, 2) : one(T::Eq);
        case '#':
            return one(T::Ne);
        case '$':
            return one(T::Dollar);
        case '!':
            return at(1) == '=' ? one(T::Ne, 2) : one(T::Not);
        case '<':
            if (at(1) == '=')
                return one(T::Le, 2);
            if (at(1) == '>')
                return one(T::Ne, 2);
            return one(T::Lt);
        case '>':
            return at(1) == '=' ? one(T::Ge, 2) : one(T::Gt);
        default:
            break;
        }
        fail(text_, "carattere non valido '" + std::string(1, c) + "'");
    }

    std::unique_ptr<Node> make(K kind, std::unique_ptr<Node> a, std::unique_ptr<Node> b = {})
    {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->kids.push_back(std::move(a));
        if (b)
            n->kids.push_back(std::move(b));
        return n;
    }

    struct Depth
    {
        Parser &p;
        explicit Depth(Parser &pp) : p(pp)
        {
            if (++p.depth_ > kMaxExprDepth)
                fail(p.text_, "espressione troppo complessa");
        }
        ~Depth() { --p.depth_; }
    };

    std::unique_ptr<Node> parseOr()
    {
        Depth guard(*this);
        auto n = parseAnd();
        while (tok_.t == T::Or) {
            next();
            n = make(K::Or, std::move(n), parseAnd());
        }
        return n;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto n = parseNot();
        while (tok_.t == T::And) {
            next();
            n = make(K::And, std::move(n), parseNot());
        }
        return n;
    }

    std::unique_ptr<Node> parseNot()
    {
        Depth guard(*this);
        if (tok_.t == T::Not) {
            next();
            return make(K::Not, parseNot());
        }
        return parseRel();
    }

    std::unique_ptr<Node> parseRel()
    {
        auto n = parseAdd();
        for (;;) {
            K k;
            switch (tok_.t) {
            case T::Eq:
                k = K::Eq;
                break;
            case T::EqEq:
                k = K::ExactEq;
                break;
            case T::Ne:
                k = K::Ne;
                break;
            case T::Lt:
                k = K::Lt;
                break;
            case T::Gt:
                k = K::Gt;
                break;
            case T::Le:
                k = K::Le;
                break;
            case T::Ge:
                k = K::Ge;
                break;
            case T::Dollar:
                k = K::Contains;
                break;
            default:
                return n;
            }
            next();
            n = make(k, std::move(n), parseAdd());
        }
    }

    std::unique_ptr<Node> parseAdd()
    {
        auto n = parseMul();
        while (tok_.t == T::Plus || tok_.t == T::Minus) {
            const K k = tok_.t == T::Plus ? K::Add : K::Sub;
            next();
            n = make(k, std::move(n), parseMul());
        }
        return n;
    }

    std::unique_ptr<Node> parseMul()
    {
        auto n = parsePow();
        while (tok_.t == T::Star || tok_.t == T::Slash || tok_.t == T::Percent) {
            const K k = tok_.t == T::Star ? K::Mul : tok_.t == T::Slash ? K::Div : K::Mod;
            next();
            n = make(k, std::move(n), parsePow());
        }
        return n;
    }

    std::unique_ptr<Node> parsePow()
    {
        auto n = parseSign();
        while (tok_.t == T::Pow) {
            next();
            n = make(K::Pow, std::move(n), parseSign());
        }
        return n;
    }

    std::unique_ptr<Node> parseSign()
    {
        Depth guard(*this);
        if (tok_.t == T::Minus) {
            next();
            return make(K::Neg, parseSign());
        }
        if (tok_.t == T::Plus) {
            next();
            return parseSign();
        }
        return parsePrimary();
    }

    std::unique_ptr<Node> parsePrimary()
    {
        auto n = std::make_unique<Node>();
        n->name = std::string(tok_.text);
        switch (tok_.t) {
        case T::Num:
            n->value = XValue::number(tok_.num);
            n->type = 'N';
            n->dec = tok_.dec;
            n->len = std::max(numWidth(tok_.dec), int(tok_.text.size()));
            next();
            return n;
        case T::Str:
            n->value = XValue::text(std::string(tok_.text));
            n->type = 'C';
            n->len = int(tok_.text.size());
            next();
            return n;
        case T::True:
        case T::False:
            n->value = XValue::logical(tok_.t == T::True);
            n->type = 'L';
            n->len = 1;
            next();
            return n;
        case T::Param:
            n->kind = K::Param;
            n->param = tok_.param;
            next();
            return n;
        case T::LParen: {
            next();
            auto inner = parseOr();
            if (tok_.t != T::RParen)
                fail(text_, "parentesi non bilanciate");
            next();
            return inner;
        }
        case T::Ident:
            break;
        case T::End:
            fail(text_, "espressione incompleta");
        case T::RParen:
            fail(text_, "parentesi non bilanciate");
        default:
            fail(text_, "simbolo inatteso '" + std::string(tok_.text) + "'");
        }

        std::string_view name = tok_.text;
        next();
        if (tok_.t == T::LParen)
            return parseCall(name);
        if (tok_.t == T::Arrow) { // ALIAS->FIELD: the alias is this table
            next();
            if (tok_.t != T::Ident)
                fail(text_, "nome di campo atteso dopo ->");
            name = tok_.text;
            next();
        }
        for (const DbfField &f : fields_) {
            if (!exprSameName(f.name, name))
                continue;
            n->kind = K::Field;
            n->name = std::string(name);
            n->off = f.offset;
            n->width = f.width;
            n->ftype = f.type;
            n->dec = 0;
            switch (f.type) {
            case 'N':
            case 'F':
                n->type = 'N';
                n->len = f.width;
                n->dec = f.decimals;
                n->ftype = 'N';
                break;
            case 'D':
                n->type = 'D';
                n->len = 8;
                break;
            case 'L':
                n->type = 'L';
                n->len = 1;
                break;
            case 'M':
                n->type = 'C';
                n->len = 10;
                break;
            default:
                n->type = 'C';
                n->len = f.width;
                n->ftype = 'C';
                break;
            }
            return n;
        }
        fail(text_, "campo inesistente " + std::string(name));
    }

    std::unique_ptr<Node> parseCall(std::string_view name)
    {
        Depth guard(*this);
        next(); // '('
        std::vector<std::unique_ptr<Node>> args;
        if (tok_.t != T::RParen) {
            for (;;) {
                args.push_back(parseOr());
                if (tok_.t == T::Comma) {
                    next();
                    continue;
                }
                break;
            }
        }
        if (tok_.t != T::RParen)
            fail(text_, "parentesi non bilanciate");
        next();

        auto n = std::make_unique<Node>();
        n->name = std::string(name);
        auto noArgs = [&](K kind) {
            if (!args.empty())
                fail(text_, "numero di argomenti errato per " + n->name);
            n->kind = kind;
            return std::move(n);
        };
        if (exprSameName(name, "RECNO")) {
            n->type = 'N';
            n->len = 10;
            return noArgs(K::Recno);
        }
        if (exprSameName(name, "DELETED")) {
            n->type = 'L';
            n->len = 1;
            return noArgs(K::Deleted);
        }
        if (exprSameName(name, "DATE")) {
            n->type = 'D';
            n->len = 8;
            return noArgs(K::Today);
        }
        for (const FnInfo &f : kFunctions) {
            if (!exprSameName(f.name, name))
                continue;
            if (int(args.size()) < f.minArgs || int(args.size()) > f.maxArgs)
                fail(text_, "numero di argomenti errato per " + n->name);
            n->kind = K::Call;
            n->fn = f.fn;
            n->kids = std::move(args);
            return n;
        }
        fail(text_, "funzione sconosciuta " + std::string(name));
    }
};

// ------------------------------------------------------------ evaluation

struct Scratch
{
    std::deque<std::string> pool;
    size_t top = 0;
};

thread_local Scratch tlsScratch;

// A temporary string from the per-thread pool (keeps its capacity).
class Tmp
{
public:
    Tmp()
    {
        Scratch &s = tlsScratch;
        if (s.top == s.pool.size())
            s.pool.emplace_back();
        str_ = &s.pool[s.top++];
        str_->clear();
    }
    ~Tmp() { --tlsScratch.top; }
    Tmp(const Tmp &) = delete;
    Tmp &operator=(const Tmp &) = delete;
    std::string &str() { return *str_; }

private:
    std::string *str_;
};

std::string_view blanks(size_t n)
{
    static const std::string b(size_t(kMaxText), ' ');
    return std::string_view(b).substr(0, std::min(n, b.size()));
}

struct Ctx
{
    const ExprRecord &rec;
    const std::vector<XValue> *params;
};

const XValue &paramOf(const Node &n, const Ctx &c)
{
    // Typing already checked the parameter against this list.
    return (*c.params)[size_t(n.param - 1)];
}

std::string_view fieldView(const Node &n, const Ctx &c)
{
    if (!c.rec.record)
        return blanks(n.width);
    return std::string_view(c.rec.record + n.off, n.width);
}

int clampInt(double v, int lo, int hi)
{
    if (!(v >= lo))
        return lo;
    if (v > hi)
        return hi;
    return int(v);
}

bool isBlank(std::string_view s)
{
    for (char ch : s) {
        if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n')
            return false;
    }
    return true;
}

// SET EXACT off: the left operand is compared up to the right one's length.
int compareInexact(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    const int r = n ? std::memcmp(a.data(), b.data(), n) : 0;
    if (r)
        return r < 0 ? -1 : 1;
    return b.size() > a.size() ? -1 : 0;
}

double roundHalfAway(double x, int decimals)
{
    if (decimals < 0) {
        const double scale = std::pow(10.0, -decimals);
        return roundHalfAway(x / scale, 0) * scale;
    }
    xbase::Digits d;
    if (!xbase::roundDigits(x, decimals, d))
        return x;
    char buf[sizeof d.buf + 2];
    int n = 0;
    if (d.negative)
        buf[n++] = '-';
    std::memcpy(buf + n, d.buf, size_t(d.intLen));
    n += d.intLen;
    if (d.fracLen) {
        buf[n++] = '.';
        std::memcpy(buf + n, d.buf + d.intLen, size_t(d.fracLen));
        n += d.fracLen;
    }
    return readNumber(std::string_view(buf, size_t(n)));
}

std::string transformText(std::string_view v, std::string_view picture)
{
    std::string_view functions, tpl = picture;
    if (!picture.empty() && picture[0] == '@') {
        const size_t sp = picture.find(' ');
        functions = picture.substr(1, sp == std::string_view::npos ? std::string_view::npos : sp - 1);
        tpl = sp == std::string_view::npos ? std::string_view() : picture.substr(sp + 1);
    }
    const bool upper = functions.find('!') != std::string_view::npos;
    std::string out;
    if (tpl.empty()) {
        out.assign(v);
    } else {
        size_t j = 0;
        for (char t : tpl) {
            switch (t) {
            case 'A':
            case 'N':
            case 'X':
            case '9':
            case '#':
            case 'L':
            case 'Y':
                out += j < v.size() ? v[j] : ' ';
                ++j;
                break;
            case '!':
                out += j < v.size() ? exprUpper(v[j]) : ' ';
                ++j;
                break;
            default:
                out += t;
                break;
            }
        }
    }
    if (upper) {
        for (char &ch : out)
            ch = exprUpper(ch);
    }
    return out;
}

double num(const Node &n, const Ctx &c);
int32_t date(const Node &n, const Ctx &c);
bool logic(const Node &n, const Ctx &c);
void str(const Node &n, const Ctx &c, std::string &out);

// The character value of n: in place for fields and literals, else built in tmp.
std::string_view view(const Node &n, const Ctx &c, std::string &tmp)
{
    if (n.kind == K::Const)
        return n.value.s;
    if (n.kind == K::Field && n.ftype == 'C')
        return fieldView(n, c);
    if (n.kind == K::Param)
        return paramOf(n, c).s;
    tmp.clear();
    str(n, c, tmp);
    return tmp;
}

// Text of any value as PAD functions use it.
std::string_view anyText(const Node &n, const Ctx &c, std::string &tmp)
{
    switch (n.type) {
    case 'C':
        return view(n, c, tmp);
    case 'N': {
        const double v = num(n, c);
        const int dec = n.dec;
        tmp = xbaseStr(v, numWidth(dec) + 10, dec);
        const size_t b = tmp.find_first_not_of(' ');
        return std::string_view(tmp).substr(b == std::string::npos ? tmp.size() : b);
    }
    case 'D':
        tmp.resize(10);
        xbase::formatDtoc(tmp.data(), date(n, c));
        return tmp;
    default:
        tmp = logic(n, c) ? "T" : "F";
        return tmp;
    }
}

// STR of a numeric field at the field's own width and decimals: the field's
// bytes when they are already what STR writes (blanks, then digits with no
// leading zero, the decimals in place; no sign). Widths up to 15 keep every
// digit exact through the number, so the result is the same.
// Null when they are not.
const char *directStrBytes(const Node &n, const Ctx &c)
{
    const Node &f = *n.kids[0];
    if (f.kind != K::Field || f.ftype != 'N' || !c.rec.record || n.len != f.width || n.dec != f.dec || f.width > 15)
        return nullptr;
    if ((n.kids.size() > 1 && n.kids[1]->kind != K::Const) || (n.kids.size() > 2 && n.kids[2]->kind != K::Const))
        return nullptr;
    const char *p = c.rec.record + f.off;
    const int w = f.width, dec = n.dec;
    const int intEnd = dec > 0 ? w - dec - 1 : w;
    if (intEnd < 1)
        return nullptr;
    int i = 0;
    while (i < intEnd && p[i] == ' ')
        ++i;
    if (i == intEnd || (p[i] == '0' && i + 1 < intEnd))
        return nullptr;
    for (; i < intEnd; ++i)
        if (p[i] < '0' || p[i] > '9')
            return nullptr;
    if (dec > 0) {
        if (p[intEnd] != '.')
            return nullptr;
        for (i = intEnd + 1; i < w; ++i)
            if (p[i] < '0' || p[i] > '9')
                return nullptr;
    }
    return p;
}

bool directStr(const Node &n, const Ctx &c, std::string &out)
{
    const char *p = directStrBytes(n, c);
    if (!p)
        return false;
    out.append(p, size_t(n.len));
    return true;
}

// DTOS of a date field: its bytes when they are a plain valid date or blank.
bool directDtos(const Node &f, const Ctx &c, char *out)
{
    if (f.kind != K::Field || f.width != 8 || !c.rec.record)
        return false;
    const char *p = c.rec.record + f.off;
    if (std::memcmp(p, "        ", 8) == 0) {
        std::memcpy(out, p, 8);
        return true;
    }
    for (int i = 0; i < 8; ++i)
        if (p[i] < '0' || p[i] > '9')
            return false;
    const int y = (p[0] - '0') * 1000 + (p[1] - '0') * 100 + (p[2] - '0') * 10 + (p[3] - '0');
    const int m = (p[4] - '0') * 10 + (p[5] - '0');
    const int d = (p[6] - '0') * 10 + (p[7] - '0');
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > 28) // other days go the long way
        return false;
    std::memcpy(out, p, 8);
    return true;
}

void appendStr(const Node &n, const Ctx &c, std::string &out, bool zeros)
{
    if (!zeros && directStr(n, c, out))
        return;
    const double v = num(*n.kids[0], c);
    int width = n.len;
    int dec = n.dec;
    if (n.kids.size() > 1 && n.kids[1]->kind != K::Const) {
        width = clampInt(num(*n.kids[1], c), 0, 255);
        if (width < 1)
            width = 10;
        dec = 0;
    }
    if (n.kids.size() > 2 && n.kids[2]->kind != K::Const)
        dec = clampInt(num(*n.kids[2], c), 0, 30);
    char buf[256];
    xbase::formatStr(buf, v, width, dec);
    if (zeros && buf[0] != '*') {
        int i = 0;
        while (i < width && buf[i] == ' ')
            buf[i++] = '0';
        if (i < width && buf[i] == '-' && i > 0) {
            buf[i] = '0';
            buf[0] = '-';
        }
    }
    out.append(buf, size_t(width));
}

void callStr(const Node &n, const Ctx &c, std::string &out)
{
    const auto &k = n.kids;
    switch (n.fn) {
    case Fn::Str:
        return appendStr(n, c, out, false);
    case Fn::Strzero:
        return appendStr(n, c, out, true);
    case Fn::Dtos: {
        char b[8];
        if (!directDtos(*k[0], c, b))
            xbase::formatDtos(b, date(*k[0], c));
        out.append(b, 8);
        return;
    }
    case Fn::Dtoc: {
        char b[10];
        xbase::formatDtoc(b, date(*k[0], c));
        out.append(b, 10);
        return;
    }
    case Fn::Upper:
    case Fn::Lower: {
        const size_t start = out.size();
        str(*k[0], c, out);
        char *p = out.data();
        if (n.fn == Fn::Upper) {
            for (size_t i = start; i < out.size(); ++i)
                p[i] = exprUpper(p[i]);
        } else {
            for (size_t i = start; i < out.size(); ++i)
                p[i] = exprLower(p[i]);
        }
        return;
    }
    case Fn::Transform: {
        Tmp tp;
        const std::string_view pic = view(*k[1], c, tp.str());
        switch (k[0]->type) {
        case 'N':
            out += xbaseTransform(num(*k[0], c), pic);
            return;
        case 'C': {
            Tmp tv;
            out += transformText(view(*k[0], c, tv.str()), pic);
            return;
        }
        case 'D': {
            char b[10];
            xbase::formatDtoc(b, date(*k[0], c));
            out.append(b, 10);
            return;
        }
        default:
            out += logic(*k[0], c) ? 'T' : 'F';
            return;
        }
    }
    case Fn::Substr:
    case Fn::Left:
    case Fn::Right: {
        Tmp t;
        const std::string_view s = view(*k[0], c, t.str());
        const long size = long(s.size());
        long from = 0, count = 0;
        if (n.fn == Fn::Substr) {
            long start = long(clampInt(num(*k[1], c), -kMaxText, kMaxText));
            if (start < 0)
                start = std::max(1L, size + start + 1);
            else if (start == 0)
                start = 1;
            from = start - 1;
            count = k.size() > 2 ? long(clampInt(num(*k[2], c), 0, kMaxText)) : size;
        } else {
            count = long(clampInt(num(*k[1], c), 0, kMaxText));
            from = n.fn == Fn::Left ? 0 : std::max(0L, size - count);
        }
        if (from < size && count > 0)
            out.append(s.substr(size_t(from), size_t(std::min(count, size - from))));
        return;
    }
    case Fn::Trim:
    case Fn::Ltrim:
    case Fn::Alltrim: {
        Tmp t;
        std::string_view s = view(*k[0], c, t.str());
        if (n.fn != Fn::Trim) {
            size_t b = 0;
            while (b < s.size() && s[b] == ' ')
                ++b;
            s.remove_prefix(b);
        }
        if (n.fn != Fn::Ltrim) {
            size_t e = s.size();
            while (e > 0 && s[e - 1] == ' ')
                --e;
            s = s.substr(0, e);
        }
        out.append(s);
        return;
    }
    case Fn::Iif: { // padded to the wider branch: later key parts keep their place
        const size_t start = out.size();
        str(logic(*k[0], c) ? *k[1] : *k[2], c, out);
        if (out.size() - start < size_t(n.len))
            out.resize(start + size_t(n.len), ' ');
        return;
    }
    case Fn::Space:
        out.append(size_t(clampInt(num(*k[0], c), 0, kMaxText)), ' ');
        return;
    case Fn::Replicate: {
        Tmp t;
        const std::string_view s = view(*k[0], c, t.str());
        int times = clampInt(num(*k[1], c), 0, kMaxText);
        if (!s.empty())
            times = std::min<int>(times, kMaxText / int(s.size()));
        for (int i = 0; i < times; ++i)
            out.append(s);
        return;
    }
    case Fn::Padr:
    case Fn::Padl:
    case Fn::Padc: {
        Tmp t, tf;
        const std::string_view s = anyText(*k[0], c, t.str());
        const size_t width = size_t(clampInt(num(*k[1], c), 0, kMaxText));
        char fill = ' ';
        if (k.size() > 2) {
            const std::string_view f = view(*k[2], c, tf.str());
            if (!f.empty())
                fill = f[0];
        }
        if (s.size() >= width) {
            out.append(s.substr(0, width));
            return;
        }
        const size_t pad = width - s.size();
        const size_t before = n.fn == Fn::Padr ? 0 : n.fn == Fn::Padl ? pad : pad / 2;
        out.append(before, fill);
        out.append(s);
        out.append(pad - before, fill);
        return;
    }
    default:
        break;
    }
}

void str(const Node &n, const Ctx &c, std::string &out)
{
    switch (n.kind) {
    case K::Const:
        out += n.value.s;
        return;
    case K::Param:
        out += paramOf(n, c).s;
        return;
    case K::Field:
        if (n.ftype == 'M') {
            if (c.rec.record && c.rec.readMemo) {
                const std::string_view f = fieldView(n, c);
                const uint32_t block = readMemoBlock(f);
                if (block > 0)
                    out += c.rec.readMemo(c.rec.memoCtx, block);
            }
            return;
        }
        out.append(fieldView(n, c));
        return;
    case K::Add:
        str(*n.kids[0], c, out);
        str(*n.kids[1], c, out);
        return;
    case K::Sub: { // trailing blanks of the left operand move to the end
        const size_t start = out.size();
        str(*n.kids[0], c, out);
        size_t end = out.size();
        while (end > start && out[end - 1] == ' ')
            --end;
        const size_t moved = out.size() - end;
        out.resize(end);
        str(*n.kids[1], c, out);
        out.append(moved, ' ');
        return;
    }
    case K::Call:
        return callStr(n, c, out);
    default:
        return;
    }
}

double callNum(const Node &n, const Ctx &c)
{
    const auto &k = n.kids;
    switch (n.fn) {
    case Fn::Val: {
        Tmp t;
        return readNumber(view(*k[0], c, t.str()));
    }
    case Fn::Len: {
        if (k[0]->kind == K::Field && k[0]->ftype == 'C')
            return k[0]->width;
        Tmp t;
        return double(view(*k[0], c, t.str()).size());
    }
    case Fn::Year:
    case Fn::Month:
    case Fn::Day: {
        int y, m, d;
        ymdFromJulian(date(*k[0], c), y, m, d);
        return n.fn == Fn::Year ? y : n.fn == Fn::Month ? m : d;
    }
    case Fn::Abs:
        return std::fabs(num(*k[0], c));
    case Fn::Int:
        return std::trunc(num(*k[0], c));
    case Fn::Round:
        return roundHalfAway(num(*k[0], c), clampInt(num(*k[1], c), -30, 30));
    case Fn::Iif:
        return logic(*k[0], c) ? num(*k[1], c) : num(*k[2], c);
    case Fn::At: {
        Tmp ta, tb;
        const std::string_view a = view(*k[0], c, ta.str());
        const std::string_view b = view(*k[1], c, tb.str());
        if (a.empty())
            return 0;
        const size_t p = b.find(a);
        return p == std::string_view::npos ? 0 : double(p + 1);
    }
    default:
        return 0;
    }
}

double num(const Node &n, const Ctx &c)
{
    switch (n.kind) {
    case K::Const:
        return n.value.n;
    case K::Param:
        return paramOf(n, c).n;
    case K::Field: {
        return readNumber(fieldView(n, c));
    }
    case K::Recno:
        return c.rec.recno;
    case K::Neg:
        return -num(*n.kids[0], c);
    case K::Add:
        return num(*n.kids[0], c) + num(*n.kids[1], c);
    case K::Sub:
        if (n.kids[0]->type == 'D')
            return double(date(*n.kids[0], c)) - double(date(*n.kids[1], c));
        return num(*n.kids[0], c) - num(*n.kids[1], c);
    case K::Mul:
        return num(*n.kids[0], c) * num(*n.kids[1], c);
    case K::Div: {
        const double a = num(*n.kids[0], c), b = num(*n.kids[1], c);
        return b == 0 ? 0 : a / b;
    }
    case K::Mod: {
        const double a = num(*n.kids[0], c), b = num(*n.kids[1], c);
        return b == 0 ? 0 : std::fmod(a, b);
    }
    case K::Pow: {
        const double r = std::pow(num(*n.kids[0], c), num(*n.kids[1], c));
        return std::isfinite(r) ? r : 0;
    }
    case K::Call:
        return callNum(n, c);
    default:
        return 0;
    }
}

int32_t addDays(int32_t d, double days)
{
    if (d == 0)
        return 0; // an empty date stays empty
    const double r = double(d) + std::trunc(days);
    return r > 0 && r < 5373484 ? int32_t(r) : 0; // 5373484 = 10000-01-01
}

int32_t date(const Node &n, const Ctx &c)
{
    switch (n.kind) {
    case K::Const:
        return n.value.d;
    case K::Param:
        return paramOf(n, c).d;
    case K::Field:
        return readDateJulian(fieldView(n, c));
    case K::Today:
        return int32_t(QDate::currentDate().toJulianDay());
    case K::Add:
        if (n.kids[0]->type == 'D')
            return addDays(date(*n.kids[0], c), num(*n.kids[1], c));
        return addDays(date(*n.kids[1], c), num(*n.kids[0], c));
    case K::Sub:
        return addDays(date(*n.kids[0], c), -num(*n.kids[1], c));
    case K::Call:
        if (n.fn == Fn::Ctod) {
            Tmp t;
            return ctodJulian(view(*n.kids[0], c, t.str()));
        }
        if (n.fn == Fn::Iif)
            return logic(*n.kids[0], c) ? date(*n.kids[1], c) : date(*n.kids[2], c);
        return 0;
    default:
        return 0;
    }
}

int compare(const Node &n, const Ctx &c)
{
    const Node &a = *n.kids[0];
    const Node &b = *n.kids[1];
    switch (a.type) {
    case 'C': {
        Tmp ta, tb;
        const std::string_view x = view(a, c, ta.str());
        const std::string_view y = view(b, c, tb.str());
        if (n.kind == K::ExactEq)
            return x == y ? 0 : 1;
        return compareInexact(x, y);
    }
    case 'N': {
        const double x = num(a, c), y = num(b, c);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case 'D': {
        const int32_t x = date(a, c), y = date(b, c);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    default: {
        const int x = logic(a, c), y = logic(b, c);
        return x - y;
    }
    }
}

bool empty(const Node &n, const Ctx &c)
{
    switch (n.type) {
    case 'C': {
        Tmp t;
        return isBlank(view(n, c, t.str()));
    }
    case 'N':
        return num(n, c) == 0;
    case 'D':
        return date(n, c) == 0;
    default:
        return !logic(n, c);
    }
}

bool logic(const Node &n, const Ctx &c)
{
    switch (n.kind) {
    case K::Const:
        return n.value.l;
    case K::Param:
        return paramOf(n, c).l;
    case K::Field: {
        if (!c.rec.record)
            return false;
        return readLogical(fieldView(n, c));
    }
    case K::Deleted:
        return c.rec.deleted;
    case K::Not:
        return !logic(*n.kids[0], c);
    case K::And:
        return logic(*n.kids[0], c) && logic(*n.kids[1], c);
    case K::Or:
        return logic(*n.kids[0], c) || logic(*n.kids[1], c);
    case K::Eq:
    case K::ExactEq:
        return compare(n, c) == 0;
    case K::Ne:
        return compare(n, c) != 0;
    case K::Lt:
        return compare(n, c) < 0;
    case K::Gt:
        return compare(n, c) > 0;
    case K::Le:
        return compare(n, c) <= 0;
    case K::Ge:
        return compare(n, c) >= 0;
    case K::Contains: {
        Tmp ta, tb;
        const std::string_view a = view(*n.kids[0], c, ta.str());
        const std::string_view b = view(*n.kids[1], c, tb.str());
        return !a.empty() && b.find(a) != std::string_view::npos;
    }
    case K::Call:
        if (n.fn == Fn::Empty)
            return empty(*n.kids[0], c);
        if (n.fn == Fn::Iif)
            return logic(*n.kids[0], c) ? logic(*n.kids[1], c) : logic(*n.kids[2], c);
        return false;
    default:
        return false;
    }
}

XValue valueOf(const Node &n, const Ctx &c)
{
    switch (n.type) {
    case 'C': {
        std::string s;
        str(n, c, s);
        return XValue::text(std::move(s));
    }
    case 'N':
        return XValue::number(num(n, c));
    case 'D':
        return XValue::date(date(n, c));
    default:
        return XValue::logical(logic(n, c));
    }
}

// ----------------------------------------------------------------- typing

const char *opName(K k)
{
    switch (k) {
    case K::Neg:
        return "-";
    case K::Not:
        return ".NOT.";
    case K::And:
        return ".AND.";
    case K::Or:
        return ".OR.";
    case K::Add:
        return "+";
    case K::Sub:
        return "-";
    case K::Mul:
        return "*";
    case K::Div:
        return "/";
    case K::Mod:
        return "%";
    case K::Pow:
        return "**";
    case K::Eq:
        return "=";
    case K::ExactEq:
        return "==";
    case K::Ne:
        return "<>";
    case K::Lt:
        return "<";
    case K::Gt:
        return ">";
    case K::Le:
        return "<=";
    case K::Ge:
        return ">=";
    case K::Contains:
        return "$";
    default:
        return "?";
    }
}

class Typer
{
public:
    Typer(std::string_view text, const std::vector<XValue> *params) : text_(text), params_(params) {}

    void type(Node &n)
    {
        for (auto &k : n.kids)
            type(*k);
        switch (n.kind) {
        case K::Const:
        case K::Field:
        case K::Recno:
        case K::Deleted:
        case K::Today:
            return;
        case K::Param:
            return typeParam(n);
        case K::Call:
            typeCall(n);
            break;
        default:
            typeOperator(n);
            break;
        }
        fold(n);
    }

private:
    std::string_view text_;
    const std::vector<XValue> *params_;

    [[noreturn]] void badOperands(const Node &n)
    {
        fail(text_, std::string("tipi non compatibili per l'operatore ") + opName(n.kind));
    }
    [[noreturn]] void badArgs(const Node &n) { fail(text_, "argomenti errati per " + n.name); }

    void typeParam(Node &n)
    {
        if (!params_ || size_t(n.param) > params_->size())
            fail(text_, "parametro ?" + std::to_string(n.param) + " mancante");
        const XValue &v = (*params_)[size_t(n.param - 1)];
        n.type = v.type;
        switch (v.type) {
        case XValue::Char:
            n.len = int(std::min<size_t>(v.s.size(), kMaxText));
            break;
        case XValue::Num:
            n.dec = naturalDecimals(v.n);
            n.len = numWidth(n.dec);
            break;
        case XValue::Date:
            n.len = 8;
            break;
        case XValue::Logic:
            n.len = 1;
            break;
        default:
            fail(text_, "parametro ?" + std::to_string(n.param) + " senza valore");
        }
    }

    void setType(Node &n, char type, int len, int dec = 0)
    {
        n.type = type;
        n.len = std::min(len, kMaxText);
        n.dec = dec;
    }

    void typeOperator(Node &n)
    {
        const Node &a = *n.kids[0];
        const char ta = a.type;
        const char tb = n.kids.size() > 1 ? n.kids[1]->type : 'U';
        const Node *b = n.kids.size() > 1 ? n.kids[1].get() : nullptr;
        switch (n.kind) {
        case K::Neg:
            if (ta != 'N')
                badOperands(n);
            return setType(n, 'N', a.len, a.dec);
        case K::Not:
            if (ta != 'L')
                badOperands(n);
            return setType(n, 'L', 1);
        case K::And:
        case K::Or:
            if (ta != 'L' || tb != 'L')
                badOperands(n);
            return setType(n, 'L', 1);
        case K::Add:
            if (ta == 'C' && tb == 'C')
                return setType(n, 'C', a.len + b->len);
            if (ta == 'N' && tb == 'N')
                return setType(n, 'N', numWidth(std::max(a.dec, b->dec)), std::max(a.dec, b->dec));
            if ((ta == 'D' && tb == 'N') || (ta == 'N' && tb == 'D'))
                return setType(n, 'D', 8);
            badOperands(n);
        case K::Sub:
            if (ta == 'C' && tb == 'C')
                return setType(n, 'C', a.len + b->len);
            if (ta == 'N' && tb == 'N')
                return setType(n, 'N', numWidth(std::max(a.dec, b->dec)), std::max(a.dec, b->dec));
            if (ta == 'D' && tb == 'N')
                return setType(n, 'D', 8);
            if (ta == 'D' && tb == 'D')
                return setType(n, 'N', 10);
            badOperands(n);
        case K::Mul:
        case K::Div:
        case K::Mod:
        case K::Pow: {
            if (ta != 'N' || tb != 'N')
                badOperands(n);
            int dec = std::max(a.dec, b->dec);
            if (n.kind == K::Mul)
                dec = std::min(a.dec + b->dec, 9);
            else if (n.kind == K::Div)
                dec = std::max(dec, 2);
            return setType(n, 'N', numWidth(dec), dec);
        }
        case K::Contains:
            if (ta != 'C' || tb != 'C')
                badOperands(n);
            return setType(n, 'L', 1);
        default: // comparisons
            if (ta != tb || ta == 'U')
                badOperands(n);
            return setType(n, 'L', 1);
        }
    }

    static bool isConst(const Node &n) { return n.kind == K::Const; }
    static int constInt(const Node &n) { return clampInt(n.value.n, -kMaxText, kMaxText); }

    void need(const Node &n, size_t i, char type)
    {
        if (n.kids[i]->type != type)
            badArgs(n);
    }

    void typeCall(Node &n)
    {
        auto &k = n.kids;
        const Node &a = *k[0];
        switch (n.fn) {
        case Fn::Str:
        case Fn::Strzero: {
            need(n, 0, 'N');
            for (size_t i = 1; i < k.size(); ++i)
                need(n, i, 'N');
            int width = numWidth(a.dec), dec = a.dec;
            if (k.size() > 1) {
                width = isConst(*k[1]) ? constInt(*k[1]) : 10;
                if (width < 1)
                    width = 10;
                width = std::min(width, 255);
                dec = 0;
                if (k.size() > 2)
                    dec = isConst(*k[2]) ? std::clamp(constInt(*k[2]), 0, 30) : 0;
            }
            if (width <= 1)
                dec = 0;
            return setType(n, 'C', width, dec);
        }
        case Fn::Dtos:
            need(n, 0, 'D');
            return setType(n, 'C', 8);
        case Fn::Dtoc:
            need(n, 0, 'D');
            return setType(n, 'C', 10);
        case Fn::Ctod:
            need(n, 0, 'C');
            return setType(n, 'D', 8);
        case Fn::Upper:
        case Fn::Lower:
        case Fn::Trim:
        case Fn::Ltrim:
        case Fn::Alltrim:
            need(n, 0, 'C');
            return setType(n, 'C', a.len);
        case Fn::Empty:
            return setType(n, 'L', 1);
        case Fn::Transform: {
            need(n, 1, 'C');
            int len = std::max(a.len, 10);
            if (isConst(*k[1])) {
                std::string_view pic = k[1]->value.s;
                std::string_view tpl = pic;
                if (!pic.empty() && pic[0] == '@') {
                    const size_t sp = pic.find(' ');
                    tpl = sp == std::string_view::npos ? std::string_view() : pic.substr(sp + 1);
                }
                if (!tpl.empty())
                    len = int(tpl.size());
                else
                    len = a.type == 'N' ? numWidth(a.dec ? 2 : 0) : a.type == 'D' ? 10 : a.type == 'L' ? 1 : a.len;
            }
            return setType(n, 'C', len);
        }
        case Fn::Substr: {
            need(n, 0, 'C');
            need(n, 1, 'N');
            int avail = a.len;
            if (isConst(*k[1]) && constInt(*k[1]) > 0)
                avail = std::max(0, a.len - constInt(*k[1]) + 1);
            if (k.size() > 2) {
                need(n, 2, 'N');
                if (isConst(*k[2]))
                    avail = std::clamp(constInt(*k[2]), 0, avail);
            }
            return setType(n, 'C', avail);
        }
        case Fn::Left:
        case Fn::Right:
            need(n, 0, 'C');
            need(n, 1, 'N');
            return setType(n, 'C', isConst(*k[1]) ? std::clamp(constInt(*k[1]), 0, a.len) : a.len);
        case Fn::Val:
            need(n, 0, 'C');
            return setType(n, 'N', 10);
        case Fn::Len:
            need(n, 0, 'C');
            return setType(n, 'N', 10);
        case Fn::Iif: {
            need(n, 0, 'L');
            const Node &x = *k[1], &y = *k[2];
            if (x.type != y.type)
                badArgs(n);
            return setType(n, x.type, std::max(x.len, y.len), std::max(x.dec, y.dec));
        }
        case Fn::Year:
        case Fn::Month:
        case Fn::Day:
            need(n, 0, 'D');
            return setType(n, 'N', 10);
        case Fn::Abs:
            need(n, 0, 'N');
            return setType(n, 'N', a.len, a.dec);
        case Fn::Int:
            need(n, 0, 'N');
            return setType(n, 'N', 10);
        case Fn::Round: {
            need(n, 0, 'N');
            need(n, 1, 'N');
            const int dec = isConst(*k[1]) ? std::clamp(constInt(*k[1]), 0, 30) : a.dec;
            return setType(n, 'N', numWidth(dec), dec);
        }
        case Fn::Space:
            need(n, 0, 'N');
            return setType(n, 'C', isConst(a) ? std::max(0, constInt(a)) : 10);
        case Fn::Replicate:
            need(n, 0, 'C');
            need(n, 1, 'N');
            return setType(n, 'C', isConst(*k[1]) ? std::max(0, constInt(*k[1])) * a.len : a.len);
        case Fn::Padr:
        case Fn::Padl:
        case Fn::Padc:
            need(n, 1, 'N');
            if (k.size() > 2)
                need(n, 2, 'C');
            return setType(n, 'C', isConst(*k[1]) ? std::max(0, constInt(*k[1])) : std::max(a.len, 10));
        case Fn::At:
            need(n, 0, 'C');
            need(n, 1, 'C');
            return setType(n, 'N', 10);
        }
    }

    // A node whose operands are all constants becomes a constant.
    void fold(Node &n)
    {
        if (n.kids.empty())
            return;
        for (const auto &k : n.kids) {
            if (k->kind != K::Const)
                return;
        }
        static const ExprRecord none;
        const Ctx c{none, nullptr};
        XValue v = valueOf(n, c);
        n.kind = K::Const;
        n.value = std::move(v);
        n.kids.clear();
    }
};

struct Variant
{
    std::string signature;
    std::unique_ptr<Node> root;
};

void signatureOf(const std::vector<XValue> &params, int count, std::string &sig)
{
    sig.clear();
    for (int i = 0; i < count && size_t(i) < params.size(); ++i) {
        const XValue &v = params[size_t(i)];
        sig += char(v.type);
        if (v.type == XValue::Num)
            sig += naturalDecimals(v.n) ? '.' : '0';
    }
}

} // namespace

struct Expr::Impl
{
    std::string text;
    int paramCount = 0;
    std::unique_ptr<Node> ast;  // untyped; kept for expressions with parameters
    std::unique_ptr<Node> root; // typed; expressions without parameters
    char type = 'U';
    int len = 0;
    int dec = 0;

    mutable std::mutex mutex;
    mutable std::vector<std::shared_ptr<const Variant>> variants; // most recent first

    std::shared_ptr<const Variant> variantFor(const std::vector<XValue> *params) const
    {
        if (!params || params->size() < size_t(paramCount))
            fail(text, "parametro ?" + std::to_string(params ? params->size() + 1 : 1) + " mancante");
        thread_local std::string sig;
        signatureOf(*params, paramCount, sig);
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (size_t i = 0; i < variants.size(); ++i) {
                if (variants[i]->signature == sig) {
                    auto v = variants[i];
                    if (i > 0)
                        std::rotate(variants.begin(), variants.begin() + long(i), variants.begin() + long(i) + 1);
                    return v;
                }
            }
        }
        auto v = std::make_shared<Variant>();
        v->signature = sig;
        v->root = clone(*ast);
        Typer(text, params).type(*v->root);
        std::lock_guard<std::mutex> lock(mutex);
        variants.insert(variants.begin(), v);
        if (variants.size() > 16)
            variants.pop_back();
        return v;
    }
};

Expr::Expr() : d(std::make_unique<Impl>()) {}
Expr::~Expr() = default;

std::shared_ptr<const Expr> Expr::compile(std::string_view text, const std::vector<DbfField> &fields)
{
    std::shared_ptr<Expr> e(new Expr());
    Impl &d = *e->d;
    d.text = std::string(text);
    Parser parser(d.text, fields);
    auto ast = parser.parse();
    d.paramCount = parser.maxParam;
    if (d.paramCount == 0) {
        Typer(d.text, nullptr).type(*ast);
        d.type = ast->type;
        d.len = ast->len;
        d.dec = ast->type == 'N' ? ast->dec : 0;
        d.root = std::move(ast);
    } else {
        d.ast = std::move(ast);
    }
    return e;
}

std::shared_ptr<const Expr> Expr::compile(std::string_view text)
{
    static const std::vector<DbfField> none;
    return compile(text, none);
}

const std::string &Expr::text() const
{
    return d->text;
}

char Expr::type() const
{
    return d->type;
}

int Expr::length() const
{
    return d->len;
}

int Expr::decimals() const
{
    return d->dec;
}

XValue Expr::eval(const ExprRecord &rec, const std::vector<XValue> *params) const
{
    if (d->paramCount == 0)
        return valueOf(*d->root, Ctx{rec, params});
    const auto v = d->variantFor(params);
    return valueOf(*v->root, Ctx{rec, params});
}

bool Expr::evalLogical(const ExprRecord &rec, const std::vector<XValue> *params) const
{
    const Node *root = d->root.get();
    std::shared_ptr<const Variant> hold;
    if (d->paramCount > 0) {
        hold = d->variantFor(params);
        root = hold->root.get();
    }
    if (root->type != 'L')
        fail(d->text, "risultato non logico");
    return logic(*root, Ctx{rec, params});
}

namespace {
bool collectBytes(const Node &n, std::vector<std::pair<uint32_t, uint32_t>> &out)
{
    switch (n.kind) {
    case K::Field:
        if (n.ftype == 'M')
            return false;
        out.emplace_back(n.off, n.width);
        break;
    case K::Deleted:
        out.emplace_back(0, 1);
        break;
    case K::Today:
    case K::Param:
        return false;
    default:
        break;
    }
    for (const auto &k : n.kids)
        if (!collectBytes(*k, out))
            return false;
    return true;
}
} // namespace

bool Expr::recordBytes(std::vector<std::pair<uint32_t, uint32_t>> &out) const
{
    out.clear();
    if (d->paramCount > 0 || !d->root || !collectBytes(*d->root, out)) {
        out.clear();
        return false;
    }
    return true;
}

namespace {
// The bytes of a character key still to compare: key[at, limit).
struct KeyMatch
{
    std::string_view key;
    size_t at, limit;
    bool take(const char *p, size_t len)
    {
        const size_t n = std::min(len, limit - at);
        if (n > 0 && std::memcmp(p, key.data() + at, n) != 0)
            return false;
        at += n;
        return true;
    }
};

// Compares the bytes str() would append for n with the key's next bytes,
// in place where n is a field, a literal, or STR/DTOS of a field in its
// stored form; built in a scratch string otherwise.
bool matchKey(const Node &n, const Ctx &c, KeyMatch &m)
{
    if (m.at >= m.limit)
        return true;
    switch (n.kind) {
    case K::Const:
        return m.take(n.value.s.data(), n.value.s.size());
    case K::Field:
        if (n.ftype != 'M') {
            const std::string_view v = fieldView(n, c);
            return m.take(v.data(), v.size());
        }
        break;
    case K::Add:
        return matchKey(*n.kids[0], c, m) && matchKey(*n.kids[1], c, m);
    case K::Call:
        if (n.fn == Fn::Str) {
            if (const char *p = directStrBytes(n, c))
                return m.take(p, size_t(n.len));
        } else if (n.fn == Fn::Dtos) {
            char b[8];
            if (directDtos(*n.kids[0], c, b))
                return m.take(b, 8);
        }
        break;
    default:
        break;
    }
    Tmp t;
    str(n, c, t.str());
    return m.take(t.str().data(), t.str().size());
}
} // namespace

bool Expr::keyEquals(const ExprRecord &rec, std::string_view key) const
{
    if (d->paramCount > 0)
        fail(d->text, "parametri non ammessi in una chiave");
    const Node &root = *d->root;
    if (root.type != 'C') {
        Tmp t;
        evalKey(rec, t.str());
        t.str().resize(key.size(), ' ');
        return t.str() == key;
    }
    KeyMatch m{key, 0, std::min(size_t(std::max(root.len, 0)), key.size())};
    if (!matchKey(root, Ctx{rec, nullptr}, m))
        return false;
    // Short of its length the value is padded with blanks, as is the key
    // past it.
    for (size_t i = m.at; i < key.size(); ++i)
        if (key[i] != ' ')
            return false;
    return true;
}

void Expr::evalKey(const ExprRecord &rec, std::string &out) const
{
    if (d->paramCount > 0)
        fail(d->text, "parametri non ammessi in una chiave");
    const Node &root = *d->root;
    const Ctx c{rec, nullptr};
    out.clear();
    switch (root.type) {
    case 'C':
        out.reserve(size_t(root.len));
        str(root, c, out);
        out.resize(size_t(root.len), ' ');
        return;
    case 'N': {
        const int width = std::clamp(root.len, 1, 255);
        out.resize(size_t(width));
        xbase::formatNumericKey(out.data(), num(root, c), width, root.dec);
        return;
    }
    case 'D':
        out.resize(8);
        if (!directDtos(root, c, out.data()))
            xbase::formatDtos(out.data(), date(root, c));
        return;
    default:
        out.assign(1, logic(root, c) ? 'T' : 'F');
        return;
    }
}

} // namespace vorn

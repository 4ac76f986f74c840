// xBase expressions over a record and without one, and TRANSFORM pictures.
// The first part of the input is the expression, the rest a picture.
#include "fuzz/fuzz_target.h"

#include "platform/table/expr.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"

// Evaluates the input's text as string, number and logical against a sample record, then without a
// table and as a query, and formats four numbers with the picture. Results are ignored; a
// TableError is an accepted refusal.
VORN_FUZZ_TARGET(expr)
{
    namespace fs = std::filesystem;
    const fs::path folder = vorn::fuzz::workFolder() / "expr";
    // Built on the first input and kept for the whole process, since later inputs only read it.
    static vorn::Table *table = [&] {
        fs::create_directories(folder);
        vorn::fuzz::makeSampleTable(folder);
        auto *t = new vorn::Table;
        t->Open(folder / "ARTICOLI.DBF", {folder / "ARTCOD.NTX"}, vorn::fuzz::readOnly());
        return t;
    }();
    const auto [exprBytes, picture] = vorn::fuzz::splitInput(data, size);
    const QString text = QString::fromLatin1(exprBytes.data(), qsizetype(exprBytes.size()));
    const std::vector<vorn::XValue> params = {vorn::XValue::text(QStringLiteral("A100")), vorn::XValue::number(2.5),
                                              vorn::XValue::date(QDate(2024, 2, 29)), vorn::XValue::logical(true)};
    // Each input starts from record 2, wherever the previous one left the table.
    table->Go(2);
    double n = 1234.567;
    try {
        (void)table->EvalString(text, &params);
    } catch (const vorn::TableError &) {
    }
    // Separate try blocks let a text refused as one type still be tried as the next. If this one
    // throws, n keeps 1234.567.
    try {
        n = table->EvalNumeric(text, &params);
    } catch (const vorn::TableError &) {
    }
    try {
        (void)table->EvalLogical(text, &params);
    } catch (const vorn::TableError &) {
    }
    try {
        (void)vorn::evalStringFree(text, &params);
    } catch (const vorn::TableError &) {
    }
    try {
        (void)table->Query(text);
        (void)table->Query(QString());
    } catch (const vorn::TableError &) {
    }
    // -123456789.125 is exact in binary and lies halfway between two cents, so it exercises
    // rounding as well as width.
    for (double x : {n, -0.005, 1e15, -123456789.125})
        (void)vorn::xbaseTransform(x, picture);
    return 0;
}

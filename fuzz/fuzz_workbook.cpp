// Worksheet readers: the first byte picks .xlsx, .xls or CSV, the rest is
// the file. Any file ends in a block or a message.
#include "fuzz/fuzz_target.h"

#include "platform/xlsx/sheet_reader.h"

VORN_FUZZ_TARGET(workbook)
{
    namespace fs = std::filesystem;
    // Without a first byte there is nothing to pick the format with, and size - 1 below would wrap
    // round to a huge length.
    if (size < 1)
        return 0;
    const fs::path folder = vorn::fuzz::workFolder() / "workbook";
    fs::create_directories(folder);
    static const char *const names[] = {"PROVA.xlsx", "PROVA.xls", "PROVA.csv"};
    // The choice reaches the reader only through the file's extension: byte 0 gives .xlsx, 4 gives
    // .xls, and 80 gives .csv (80 % 3 = 2).
    const fs::path file = folder / names[data[0] % 3];
    vorn::fuzz::writeFile(file, std::string_view(reinterpret_cast<const char *>(data + 1), size - 1));
    vorn::xlsx::SheetBlock block;
    QString error;
    const QString path = QString::fromStdString(file.string());
    if (vorn::xlsx::readSheet(path, block, &error)) {
        if (block.rows < 0 || block.cols < 0 || block.cols > vorn::xlsx::kMaxSheetCols * 64)
            vorn::fuzz::fail("impossible size");
        for (const auto &c : block.cells) {
            // Rows and columns count from 1, and the block's sizes are themselves valid positions.
            if (c.row < 1 || c.col < 1 || c.row > block.rows || c.col > block.cols)
                vorn::fuzz::fail("a cell outside the block");
            // Compares addresses, not values: at() must return this very cell, so two cells stored
            // at one position would fail too.
            if (&block.at(c.row, c.col) != &c.value)
                vorn::fuzz::fail("a cell not found where it is");
            (void)c.value.asText();
            (void)c.value.asNumber();
        }
        (void)block.at(block.rows, block.cols);
    } else if (error.isEmpty()) {
        vorn::fuzz::fail("a failure without a message");
    }
    (void)vorn::xlsx::readXlsx(path, block, &error, QStringLiteral("Foglio2"));
    return 0;
}

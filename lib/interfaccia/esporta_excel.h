#pragma once
// Export of a grid, as the user sees it, to an Excel workbook: band and
// column headings, group rows with their totals, the footer, colours and
// widths. The saved workbook is opened for the user.

#include <QString>

namespace vorn::ui {
class DataGrid;
class StatusBar;
} // namespace vorn::ui

namespace vorn {

// Empty title: no file is asked; the workbook goes to a temporary file in
// AREA COMUNE 2 and is opened.
void Esporta_griglia_excel(const QString &titolo, ui::DataGrid &griglia, ui::StatusBar *barra);
void Esporta_griglia_excel_semplice(ui::DataGrid &griglia, ui::StatusBar *barra);

// File last written by an export (tests, callers that attach it).
QString Ultimo_file_excel();

} // namespace vorn

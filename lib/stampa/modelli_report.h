#pragma once
// Report templates of the models area, document print models and PDF output.

#include <QString>

namespace vorn::report {
class Report;
}

namespace vorn {

// Element kinds of Imposta_elemento_report.
enum Tipo_elemento_report : int { Elemento_label = 1, Elemento_immagine = 2 };

// The file of a template in Area_modelli, its case aside, "PER_" + nome
// first with personale; "" when none.
QString File_modello_report(const QString &nome, bool personale = true);
// Loads "PER_" + nome from Area_modelli when present (and personale), else
// nome; false without a message when neither exists.
bool Carica_modello_report(report::Report &report, const QString &nome, bool personale = true);
// False for a name that cannot be a model file's name in AREA COMUNE 2
// (empty, path separators, a leading dot or blank, characters outside
// letters, digits, blank, "-" and "_"): a name from the data never leaves
// the folder.
bool Nome_modello_valido(const QString &nome);
// Loads the template of a print model (<modello>.ini in Area_comune_2) and
// applies its printer, copies, device and dialog settings; false for a
// name Nome_modello_valido refuses.
bool Prepara_stampa_documento(report::Report &report, const QString &modello, bool alternativo);
// Sets the caption (kind 1) or the picture file (kind 2) of every element
// of the layout with that user name; true when one was found.
bool Imposta_elemento_report(report::Report &report, const QString &nome_utente, const QString &valore, int tipo);
// Prints into a file ("PDF" when the device is empty) without dialogs and
// puts the report's settings back afterwards; errore: the engine's text.
bool Report_in_pdf(report::Report &report, const QString &file, const QString &device = {}, QString *errore = nullptr);

// The workstation's report margins (Margine_alto ...) over the
// template's, each one only when set.
void Margini_postazione(report::Report &rep);

// The report expression of the company's VAT number line: "P.IVA " and the
// number, empty without one.
QString Espressione_partita_iva_ditta();

} // namespace vorn

#pragma once
// What the document prints fill and keep the same way: the LBS_ labels of
// the VAT summary and totals a template reads, and the PDF copy of a print
// in the documents archive, written through an exchange copy in the
// workstation's work area.

#include <QString>

#include <array>

namespace vorn {

struct Riepilogo_iva;
class Tabella;
namespace report {
class Report;
}

// An amount as the labels show it: "@ZE" picture, 2 decimals, blank for 0.
QString Importo_etichetta(double valore);

struct Totali_etichette
{
    const Riepilogo_iva &riepilogo;
    double tmer = 0, tsco = 0, tspe = 0, tnet = 0, timp = 0, tiva = 0, tgen = 0;
    double iva_non_detraibile = 0;
    // The environmental contribution of each slot and in all (LBS_TECO1..6
    // and, with con_eco, LBS_TECO); the documents that keep none print 0.
    double teco = 0;
    std::array<double, 6> eco{};
    bool con_eco = false;
    bool rifila = false; // the amounts without their leading blanks
    // LBS_TSPE1..6 without the slots' "++" amounts (the charges alone).
    bool spese_senza_marcate = false;
};
// LBS_TMER1..6 ... LBS_ALI1..6, LBS_SCONTI, LBS_IVANONDET and the document
// totals; a label the template lacks is skipped.
void Etichette_totali_documento(report::Report &rep, const Totali_etichette &t);
// A label set only when the template has it.
void Imposta_etichetta(report::Report &rep, const QString &nome, const QString &valore);

// How the PDF copy's failures are worded: what is lost without it.
enum class Avvisi_pdf {
    email,    // a list: the older copy no longer reliable, the e-mail lost
    xml,      // the same list, also the XML file's attachment
    brevi,    // the plain sentence about the e-mail (the supplier documents)
    xml_breve // the plain sentence about the XML file (the counter sale)
};

// Writes the report as <cartella>/<nome> through <Area_comune_2>/<nome>,
// replacing an older copy; every failure is told (the retry question for
// the PDF itself) and leaves no file. The archive path, "" when none.
QString Copia_pdf_documento(report::Report &rep, const QString &cartella, const QString &nome,
                            Avvisi_pdf avvisi = Avvisi_pdf::email);
// The counter sale's labels of a document paid in full: LBS_TECO1..6,
// LBS_TECO and LBS_BOLLI 0, LBS_TOTGEN and LBS_ACCONTO the total, no
// withholding, instalments, agent or job, and the pictures folder.
void Etichette_pagato_banco(report::Report &rep, double totale);
// The signature on the template's picture LBS_IMGFIRMA (cleared first): when
// the template has it, the document folder is known, the pad is enabled and
// firma (the form's option) is on, the user is asked and signs. True when a
// signature was captured.
bool Firma_documento(report::Report &rep, const QString &cartella, bool firma);

// The rows a customer document prints under its lines (ARTICOLO, QTAINI,
// QTACAR, QTASCA, QTAATT, DESCART, QTAIMB), appended to riepilogo:
// - the customer's stock held at the customer: CLIDEPAR rows still held
//   whose article keeps that stock (ATTMAGCLI 1);
// - the customer's returnable-packaging balance, which replaces them: the
//   IMBCLI codes held, padded to an even count (the templates print pairs);
//   on a reprint (nuovo false) the question (with nota after it) decides,
//   No empties them.
// Rows written.
// Creates and opens that work table (in Area_comune_2). False: shown.
bool Apri_riepilogo_cliente(Tabella &riepilogo, const QString &file);
int Riepilogo_giacenze_cliente(Tabella &riepilogo, Tabella &clidepar, Tabella &articoli, int mmcc, int ssss);
int Riepilogo_imballi_cliente(Tabella &riepilogo, Tabella &imbcli, Tabella &imballi, int mmcc, int ssss, bool nuovo,
                              const QString &nota = {});

} // namespace vorn

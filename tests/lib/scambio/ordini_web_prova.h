/*
 * Builds small DBF tables with their NTX indexes in a folder the caller names, to stand for the
 * order files that a test hands to the import. One generic writer takes a column layout, rows of
 * QVariant and a key expression; the other table helpers only feed it layouts and data, so values
 * and columns must agree by position. The spreadsheet settings take another path: they are saved
 * to an INI file in the current session's area, so a session must exist before they are written.
 */
#pragma once
// Web order files of the agents' order-taking application for the tests,
// all of agent ag, dated 02.04.2025:
//   501 MARIO BIANCHI (known by VAT number): A1 4, a note line, A2 1;
//   502 and 503 the new NUOVA EDILIZIA: A1 2; A2 3;
//   504 an unknown article; 505 no VAT number;
//   400 already imported (purged with its note); a WEBCLI customer of nobody.

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "platform/ini/ini_file.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QVariant>

#include <filesystem>
#include <vector>

namespace vorn::test {

// The callers fill this by position in nested braces, so the order of the members is part of its
// use.
struct Campo_web_prova
{
    const char *nome;
    char tipo;
    int larghezza, decimali;
};

// Creates the table, opens it by name, appends the rows and indexes the finished records last. A
// failed ASSERT leaves only this function: the caller goes on, with the failure noted by gtest.
inline void file_web_prova(const QString &cartella, const char *nome, const std::vector<Campo_web_prova> &campi,
                           const std::vector<std::vector<QVariant>> &righe, const char *chiave)
{
    Tabella t;
    Nuova_tabella_lavoro n;
    n.cartella = cartella;
    n.file = QString::fromLatin1(nome) + QStringLiteral(".DBF");
    // The four lists run in parallel: entry i of each describes column i.
    for (const Campo_web_prova &c : campi) {
        n.nomi << QString::fromLatin1(c.nome);
        n.tipi.push_back(c.tipo);
        n.larghezze.push_back(c.larghezza);
        n.decimali.push_back(c.decimali);
    }
    ASSERT_TRUE(Crea_tabella_lavoro(t, n));
    ASSERT_TRUE(Apri_file_tabella(t, true, n.file, QString(), cartella, true));
    for (const auto &r : righe) {
        t.AppendBlank();
        for (size_t i = 0; i < campi.size() && i < r.size(); ++i) {
            // The column's letter picks the conversion, not the kind of the QVariant. A value that
            // cannot be converted becomes 0, an empty text or an invalid date without failing the
            // test.
            if (campi[i].tipo == 'D')
                t.ReplaceDate(campi[i].nome, r[i].toDate());
            else if (campi[i].tipo == 'N')
                t.ReplaceDouble(campi[i].nome, r[i].toDouble());
            else if (campi[i].tipo == 'M')
                t.ReplaceMemo(campi[i].nome, r[i].toString());
            else
                t.ReplaceString(campi[i].nome, r[i].toString());
        }
        t.Commit();
    }
    t.Index(std::filesystem::path(cartella.toStdString()) / (std::string(nome) + ".NTX"), QString::fromLatin1(chiave));
}

inline const QDate kWeb(2025, 4, 2);

// WEBORD of agents' lines: number, date, agent, VAT number, code,
// description, quantity, imported mark.
inline void Webord_prova(const QString &cartella, const std::vector<std::vector<QVariant>> &righe)
{
    // The key is 6 + 8 + 4 + 11 characters wide, as in "   501" "20250402" "   1" "01234567897"
    // for agent 1. The lines of one order share it, so the key is not unique and keeps them side
    // by side.
    file_web_prova(cartella, "WEBORD",
                   {{"NUMERO", 'N', 6, 0},
                    {"DATA", 'D', 8, 0},
                    {"CODAGE", 'N', 4, 0},
                    {"COD_PARTIV", 'C', 11, 0},
                    {"CODICE", 'C', 20, 0},
                    {"DESC", 'C', 90, 0},
                    {"QTAORD", 'N', 13, 3},
                    {"IMPORTATO", 'N', 1, 0}},
                   righe, "STR(NUMERO,6)+DTOS(DATA)+STR(CODAGE,4)+COD_PARTIV");
}

inline void Scrivi_file_web_prova(const QString &cartella, int ag)
{
    // Only order 400 carries the imported mark 1. The article a2 of order 501 is in lower case on
    // purpose of the data: the list at the top counts it as A2.
    Webord_prova(cartella, {{400, kWeb, ag, "01234567897", "A1", "VITE", 9, 1},
                            {501, kWeb, ag, "01234567897", "A1", "VITE", 4, 0},
                            {501, kWeb, ag, "01234567897", ".3", "CONSEGNA AL MATTINO", 0, 0},
                            {501, kWeb, ag, "01234567897", "a2", "BULLONE", 1, 0},
                            {502, kWeb, ag, "09876543217", "A1", "VITE", 2, 0},
                            {503, kWeb, ag, "09876543217", "A2", "BULLONE", 3, 0},
                            {504, kWeb, ag, "01234567897", "ZZZ", "MOLLA", 1, 0},
                            {505, kWeb, ag, "", "A1", "VITE", 1, 0}});
    // The memo's width of 10 is that of the block number kept in the DBF record, not a limit on
    // the text.
    file_web_prova(cartella, "WEBNOT", {{"NUMERO", 'N', 6, 0}, {"NOTE", 'M', 10, 0}},
                   {{400, "vecchia"}, {501, "Citofonare Bianchi"}}, "STR(NUMERO,6)");
    // COD_PARTIV is 16 wide here but 11 in WEBORD, so the same number has five more trailing
    // blanks. The first party's number is that of orders 502 and 503; the second's is in no order.
    file_web_prova(cartella, "WEBCLI",
                   {{"RAG_SOC", 'C', 30, 0},
                    {"COD_PARTIV", 'C', 16, 0},
                    {"COD_FISCAL", 'C', 16, 0},
                    {"INDIRIZZO", 'C', 40, 0},
                    {"LOCALITA", 'C', 40, 0},
                    {"TELEFONO", 'C', 15, 0},
                    {"IMPORTATO", 'N', 1, 0}},
                   {{"NUOVA EDILIZIA", "09876543217", "", "VIA PO 3", "PADOVA", "049 111", 0},
                    {"NESSUNO SRL", "11111111111", "", "", "", "", 0}},
                   "UPPER(COD_PARTIV)");
}

// Empty web files of the spreadsheet modes: WEBORD with the account-code
// and gift fields, WEBCLI with the delivery fields; one old line in WEBORD
// that a refused file must leave in place.
inline void file_web_vuoti(const QString &cartella)
{
    // The fourteen values follow the fourteen columns. The old line has quantity 1 and imported
    // mark 0, so it looks like an order still to be imported.
    file_web_prova(cartella, "WEBORD",
                   {{"NUMERO", 'N', 6, 0},
                    {"DATA", 'D', 8, 0},
                    {"CODAGE", 'N', 4, 0},
                    {"COD_PARTIV", 'C', 11, 0},
                    {"MMCC", 'N', 4, 0},
                    {"SSSS", 'N', 4, 0},
                    {"CODICE", 'C', 20, 0},
                    {"DESC", 'C', 90, 0},
                    {"QTAORD", 'N', 13, 3},
                    {"QTAOMA", 'N', 13, 3},
                    {"SEOMAGGIO", 'N', 1, 0},
                    {"NOTEAGG", 'C', 180, 0},
                    {"RAG_SOC", 'C', 30, 0},
                    {"IMPORTATO", 'N', 1, 0}},
                   {{999, kWeb, 0, "", 0, 0, "VECCHIA", "", 1, 0, 0, "", "", 0}},
                   "STR(NUMERO,6)+DTOS(DATA)+STR(CODAGE,4)+COD_PARTIV");
    // With no rows the table and its index are still created, both empty.
    file_web_prova(cartella, "WEBCLI",
                   {{"RAG_SOC", 'C', 30, 0},
                    {"DE_AGG1", 'C', 30, 0},
                    {"DE_AGG2", 'C', 30, 0},
                    {"COD_PARTIV", 'C', 16, 0},
                    {"COD_FISCAL", 'C', 16, 0},
                    {"INDIRIZZO", 'C', 40, 0},
                    {"LOCALITA", 'C', 40, 0},
                    {"PROVINCIA", 'C', 2, 0},
                    {"CAP", 'C', 5, 0},
                    {"IBAN", 'C', 27, 0},
                    {"CAPLO_CONS", 'C', 60, 0},
                    {"IMPORTATO", 'N', 1, 0}},
                   {}, "UPPER(COD_PARTIV)");
}

// Columns of the CSV files of the tests, heading on row 1.
inline void configura_foglio(int excel)
{
    IniFile ini(std::filesystem::path(Sessione_corrente().Area_1.toStdString()) / "AREAORDINIAGENTI.ini");
    const QString s = QStringLiteral("IMPORT");
    ini.writeString(s, QStringLiteral("EXCEL"), QString::number(excel));
    // Data starts on row 2 because the heading takes row 1.
    ini.writeString(s, QStringLiteral("RIGA"), QStringLiteral("2"));
    const char *const chiavi[] = {"COL_CODICE", "COL_QTA",    "COL_NUMERO", "COL_DATA", "COL_NOTE",
                                  "COL_MMCC",   "COL_SSSS",   "COL_CRAG",   "COL_CPIV", "COL_CCFI",
                                  "COL_CIND",   "COL_CCIT",   "COL_CCAP",   "COL_CPRO", "COL_CIBA",
                                  "COL_CAGE",   "COL_SCOOMA", "COL_CDCA",   "COL_CDCI", "COL_CDPR"};
    int n = 0;
    // The column number is the key's place in the array, from 1: COL_CODICE 1, COL_QTA 2, up to
    // COL_CDPR 20. A key put in the middle shifts those after it, and the CSV files of the tests
    // must shift with them.
    for (const char *k : chiavi)
        ini.writeString(s, QString::fromLatin1(k), QString::number(++n));
    EXPECT_TRUE(ini.save());
}

} // namespace vorn::test

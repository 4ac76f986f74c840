/*
 * Writes a password-protected ZIP with the order heads, order lines and parties that an agent
 * sends back, plus two empty side tables. The tables are made in a temporary folder that vanishes
 * at the end, so only the archive stays in the caller's area. One list of order numbers filters
 * both heads and lines: an added line whose order is not in that list is dropped. Each table
 * object lives only inside the generic writer, so its life is over before the files are packed.
 */
#pragma once
// A return package of the agents' program for the tests: agent 1, three
// orders of 05.03.2025 (chosen by number), under the package password
// "Pk7x2qzA":
//   order 11: the known MARIO BIANCHI (by VAT number): A1 5 + 1 gift at
//             10.00 less 10 %, A2 2 at 20.00, an unknown code XYZ 1 at 5.00;
//   order 12: a new party " Nuovi Spa ": A1 only 2 gifts;
//   order 13: the same party: A2 1 at 20.00.

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "platform/zip/zip_archive.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace vorn::test {

struct Campo_ritorno_prova
{
    const char *nome;
    char tipo;
    int larghezza, decimali;
};

// Works like a plain DBF writer with an optional index. Letters other than D and N are stored as
// text, so a memo column would need a branch of its own.
inline void Tabella_ritorno_prova(const QString &cartella, const char *nome,
                                  const std::vector<Campo_ritorno_prova> &campi,
                                  const std::vector<std::vector<QVariant>> &righe, const char *chiave = nullptr)
{
    Tabella t;
    Nuova_tabella_lavoro n;
    n.cartella = cartella;
    n.file = QString::fromLatin1(nome) + QStringLiteral(".DBF");
    for (const Campo_ritorno_prova &c : campi) {
        n.nomi << QString::fromLatin1(c.nome);
        n.tipi.push_back(c.tipo);
        n.larghezze.push_back(c.larghezza);
        n.decimali.push_back(c.decimali);
    }
    ASSERT_TRUE(Crea_tabella_lavoro(t, n));
    ASSERT_TRUE(Apri_file_tabella(t, true, n.file, QString(), cartella, true));
    for (const auto &r : righe) {
        t.AppendBlank();
        // A row may be shorter than the layout. The head of order 12 gives 7 values for 24
        // columns, so from DATACON on its fields keep what AppendBlank left, totals included.
        for (size_t i = 0; i < campi.size() && i < r.size(); ++i) {
            if (campi[i].tipo == 'D')
                t.ReplaceDate(campi[i].nome, r[i].toDate());
            else if (campi[i].tipo == 'N')
                t.ReplaceDouble(campi[i].nome, r[i].toDouble());
            else
                t.ReplaceString(campi[i].nome, r[i].toString());
        }
        t.Commit();
    }
    // A_ORDINI is written without a key and so gets no index file.
    if (chiave)
        t.Index(std::filesystem::path(cartella.toStdString()) / (std::string(nome) + ".NTX"),
                QString::fromLatin1(chiave));
}

inline const QDate kGiorno(2025, 3, 5);
// The third group of the name is kGiorno as ddmmyyyy, so the two must change together.
inline const char *const kPacchetto = "0001-rossil-05032025-093000.ZIP";

struct Riga_ritorno_prova
{
    int numero;
    const char *articolo, *desc, *iva;
    double qta, omaggi, prezzo, sconto1;
    // Rows built from eight values get this type; an added line can name another as its ninth.
    const char *tipo = "A";
};

// altre: lines added after the package's own ones.
inline void Scrivi_pacchetto_ritorno_prova(const QString &area_ordini, const std::vector<int> &ordini = {11, 12, 13},
                                           const std::vector<Riga_ritorno_prova> &altre = {})
{
    // The folder is deleted when this object goes, so it must live until the archive is closed.
    QTemporaryDir d;
    const QString c = d.path();
    // The agent's totals: order 11 45.00 + 40.00 + 5.00 = 90.00, VAT 9.90 +
    // 4.00 + 1.10 = 15.00, 105.00, commission of its lines at 3 % 2.70;
    // order 13 20.00, VAT 2.00, 22.00, commission 0.60.
    const std::vector<std::vector<QVariant>> testate = {
        {11,
         kGiorno,
         "AG",
         1,
         1,
         1,
         1,
         QDate(2025, 3, 20),
         "CONSEGNA AL MATTINO",
         "MAGAZZINO BIANCHI",
         "VIA DEL PORTO 8",
         "20121 MILANO",
         0,
         0,
         0,
         0,
         90,
         0,
         90,
         0,
         90,
         15,
         105,
         2.7},
        {12, kGiorno, "AG", 1, 2, 1, 1},
        {13, kGiorno, "AG", 1, 2, 1, 1, QDate(), "", "", "", "", 0, 0, 0, 0, 20, 0, 20, 0, 20, 2, 22, 0.6},
    };
    // The heads keep the order of the table above, whatever the order of the numbers asked for. A
    // number that has no head here adds none.
    std::vector<std::vector<QVariant>> scelte;
    for (const auto &t : testate)
        if (std::find(ordini.begin(), ordini.end(), t[0].toInt()) != ordini.end())
            scelte.push_back(t);
    Tabella_ritorno_prova(
        c, "A_ORDINI",
        {{"NUMERO", 'N', 6, 0},  {"DATA", 'D', 8, 0},        {"SIGLA_ORD", 'C', 3, 0},   {"MMCC", 'N', 4, 0},
         {"SSSS", 'N', 4, 0},    {"PAGAMENTO", 'N', 4, 0},   {"LISTINO", 'N', 2, 0},     {"DATACON", 'D', 8, 0},
         {"NOTE", 'C', 60, 0},   {"DESTI_CONS", 'C', 30, 0}, {"INDIR_CONS", 'C', 40, 0}, {"CAPLO_CONS", 'C', 40, 0},
         {"SCONTO1", 'N', 5, 2}, {"SCONTO2", 'N', 5, 2},     {"SCONTOPAG", 'N', 5, 2},   {"PROVAGE", 'N', 5, 2},
         {"TMER", 'N', 15, 2},   {"TSCO", 'N', 15, 2},       {"TNET", 'N', 15, 2},       {"TSPE", 'N', 15, 2},
         {"TIMP", 'N', 15, 2},   {"TIVA", 'N', 15, 2},       {"TGEN", 'N', 15, 2},       {"TPROV", 'N', 15, 2}},
        scelte);
    std::vector<std::vector<QVariant>> righe;
    // The unknown code is in lower case here, though the list of orders at the top writes it XYZ.
    std::vector<Riga_ritorno_prova> tutte{{11, "A1", "VITE", "22", 5, 1, 10, 10},
                                          {11, "A2", "BULLONE", "10", 2, 0, 20, 0},
                                          {11, "xyz", "MOLLA", "22", 1, 0, 5, 0},
                                          {12, "A1", "VITE", "22", 0, 2, 10, 0},
                                          {13, "A2", "BULLONE", "10", 1, 0, 20, 0}};
    tutte.insert(tutte.end(), altre.begin(), altre.end());
    // The stable sort puts an added line after the package's own lines of the same order: one for
    // order 11 becomes its fourth, before the line of order 12. The numbers thus rise through the
    // file, as in the index.
    std::stable_sort(tutte.begin(), tutte.end(),
                     [](const Riga_ritorno_prova &a, const Riga_ritorno_prova &b) { return a.numero < b.numero; });
    // The fixed values are second discount 0, commission 3 %, list discount 0 and amount 0. The
    // lines carry no amount, then; the totals stand in the heads alone.
    for (const Riga_ritorno_prova &r : tutte)
        if (std::find(ordini.begin(), ordini.end(), r.numero) != ordini.end())
            righe.push_back({r.numero, kGiorno, r.articolo, r.desc, "", r.iva, r.qta, r.omaggi, r.prezzo, r.sconto1, 0,
                             3, 0, 0, r.tipo});
    Tabella_ritorno_prova(c, "A_ORDMOV",
                          {{"NUMERO", 'N', 6, 0},
                           {"DATA", 'D', 8, 0},
                           {"ARTICOLO", 'C', 20, 0},
                           {"DESC", 'C', 90, 0},
                           {"UM", 'C', 2, 0},
                           {"IVA", 'C', 4, 0},
                           {"QTAORD", 'N', 13, 3},
                           {"OMAGGI", 'N', 13, 3},
                           {"PREZZO", 'N', 15, 4},
                           {"SCONTO1", 'N', 5, 2},
                           {"SCONTO2", 'N', 5, 2},
                           {"PROVV", 'N', 5, 2},
                           {"SCONTOLIST", 'N', 5, 2},
                           {"IMPORTO", 'N', 15, 2},
                           {"TIPO", 'C', 1, 0}},
                          righe, "STR(NUMERO,6)+DTOS(DATA)");
    // Orders 12 and 13 point to the second party through MMCC 1 and SSSS 2. Its name starts with a
    // blank, which a DBF field keeps, while the last one is lost among the padding. It has no CAP
    // or PROVINCIA, since its row stops at COD_PAG.
    Tabella_ritorno_prova(c, "A_CLIENT",
                          {{"MMCC", 'N', 4, 0},
                           {"SSSS", 'N', 4, 0},
                           {"RAG_SOC", 'C', 30, 0},
                           {"COD_PARTIV", 'C', 11, 0},
                           {"COD_FISCAL", 'C', 16, 0},
                           {"INDIRIZZO", 'C', 40, 0},
                           {"LOCALITA", 'C', 40, 0},
                           {"COD_PAG", 'N', 4, 0},
                           {"CAP", 'C', 5, 0},
                           {"PROVINCIA", 'C', 2, 0}},
                          {{1, 1, "MARIO BIANCHI", "01234567897", "", "VIA VERDI 3", "MILANO", 1, "20121", "MI"},
                           {1, 2, " Nuovi Spa ", "09876543217", "", "VIA ROMA 1", "VERONA", 1}},
                          "STR(MMCC,4)+STR(SSSS,4)");
    // These two have only the key fields and no records.
    for (const char *t : {"A_CLIDES", "A_CLINOT"})
        Tabella_ritorno_prova(c, t, {{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}}, {}, "STR(MMCC,4)+STR(SSSS,4)");
    zip::ZipWriter w;
    ASSERT_TRUE(w.create((area_ordini + QLatin1Char('/') + QLatin1String(kPacchetto)).toStdString()));
    w.setPassword("Pk7x2qzA");
    // The mask takes tables and indexes alike. It rests on the A_ prefix of the names above: a
    // table named otherwise would stay out of the package.
    ASSERT_TRUE(w.addFiles(c.toStdString(), {QStringLiteral("A_*.*")}, false));
    ASSERT_TRUE(w.close());
}

} // namespace vorn::test

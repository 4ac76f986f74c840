#pragma once
// The customer turnover lists' fixture: two year areas (2024, 2025) with
// causals, five customers, agents, articles with and without cost, vehicle
// frames, miscellaneous codes; documenti() adds invoices, a credit note,
// retail sales and receipts; helpers that press the keys, read the grid's
// rows and footers and read a workbook back with openpyxl.

#include "statistics/fatturati/lista_clienti_fatturato.h"

#include "selezioni/lista_selezione.h"

#include "area_statistica.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "righe_griglia.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

namespace vorn::test {

namespace {
enum : int { FAT = 1, NOTA, BANCO, RESO, RIC };

struct Ambiente_liste : Area_statistica
{
    // An invoice (or credit note) header and its lines: kind, code, frame, quantity, net amount, amount.
    struct Riga
    {
        const char *tipo, *articolo, *telaio;
        double qta, netto, importo;
    };
    static void fattura(const QString &c, int numero, QDate d, int causale, int mmcc, int agente,
                        std::initializer_list<Riga> righe)
    {
        Tabella t(QStringLiteral("FATTURE")), m(QStringLiteral("FATMOV"));
        apri(t, c);
        apri(m, c);
        double totale = 0;
        for (const Riga &r : righe) {
            totale += r.netto;
            aggiungi(m, {{"NUMERO", numero},
                         {"DATA", d},
                         {"CODCAUSA", causale},
                         {"MMCC", mmcc},
                         {"SSSS", 1},
                         {"TIPO", r.tipo},
                         {"ARTICOLO", r.articolo},
                         {"TELAIO", r.telaio},
                         {"QTA", r.qta},
                         {"IMPXFAT", r.netto},
                         {"IMPORTO", r.importo}});
        }
        aggiungi(t, {{"NUMERO", numero},
                     {"DATA", d},
                     {"CODCAUSA", causale},
                     {"MMCC", mmcc},
                     {"SSSS", 1},
                     {"SIGLA", "fa"},
                     {"CODAGE", agente},
                     {"TNET", totale},
                     {"TIMP", totale}});
    }

    explicit Ambiente_liste(bool ivati = true)
    {
        Sessione_corrente().Anno_lavoro = 2025;
        Sessione_corrente().Area_modelli = cartella.path();
        Sessione_corrente().Cartella_programma = cartella.path();
        Sessione_corrente().Amministratore = true;
        a24 = AreaDiLavoro::q(area.anni.at(0));
        a25 = AreaDiLavoro::q(area.anni.at(1));
        Tabella clienti, articoli, tab_cls, tab_iva, mezzi, artvar;
        primoRecord(QStringLiteral("DITTA"), {{"DI_ANNOLAV", 2025}, {"DI_RAGIONE", "ROSSI SRL"}});
        primoRecord(QStringLiteral("TAB_MAG"), {{"SCORPORO", ivati ? "S" : "N"}});
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        const char *nomi[] = {"Rossi", "Verdi", "Bianchi", "Neri", "Gialli"};
        for (int i = 0; i < 5; ++i)
            aggiungi(clienti, {{"MMCC", i + 1},
                               {"SSSS", 1},
                               {"RAG_SOC", nomi[i]},
                               {"INDIRIZZO", "Via Roma 1"},
                               {"CAP", "20100"},
                               {"LOCALITA", "Milano"},
                               {"PROVINCIA", "MI"},
                               {"TELEFONO", "02 123"},
                               {"STATUS", i < 2 ? "A1" : "B2"}});
        Tabella agenti;
        apriTabella(agenti, QStringLiteral("AGENTI"));
        for (int i = 1; i <= 7; ++i)
            aggiungi(agenti,
                     {{"CODICE", i}, {"NOMINATIVO", i == 7 ? QStringLiteral("Bruni") : QStringLiteral("Agente")}});
        // A1 last cost 50; A2 only list price 100 at VAT 22 with class
        // discount 10 (73.77 with VAT-inclusive prices, 90 without); A3 no cost.
        apriTabella(tab_cls, QStringLiteral("TAB_CLS"));
        aggiungi(tab_cls, {{"CODICE", "C1"}, {"SCONTOA_M", 10}});
        apriTabella(tab_iva, QStringLiteral("TAB_IVA"));
        aggiungi(tab_iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}});
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", "A1"}, {"COSTO_ULT", 50}});
        aggiungi(articoli, {{"CODICE", "A2"}, {"PREZZO_1", 100}, {"CLASCONTI", "C1"}, {"ALIQUOTA", "22"}});
        aggiungi(articoli, {{"CODICE", "A3"}});
        // The frame T1 costs 8000; T2 is sold on consignment: no cost.
        apriTabella(mezzi, QStringLiteral("MEZZITEL"));
        aggiungi(mezzi, {{"CODICE", "M1"}, {"TELAIO", "T1"}, {"COSTO", 8000}, {"CVEND", 0}});
        aggiungi(mezzi, {{"CODICE", "M1"}, {"TELAIO", "T2"}, {"COSTO", 5000}, {"CVEND", 1}});
        apriTabella(artvar, QStringLiteral("ARTVAR"));
        aggiungi(artvar, {{"CODICE", "VARIO"}, {"TIPOCODICE", 0}});
        aggiungi(artvar, {{"CODICE", "TRASP"}, {"TIPOCODICE", 1}});
        causali_vendita(a25);
        causali_vendita(a24);
    }
    // The documents of the comparison and of the code types.
    void documenti()
    {
        // 2025. Rossi (agent 7): A1 x2 for 120, cost 100. Verdi: A1 x2.4
        // for 100, cost 120. Bianchi: A3 80 without cost, the charge ".4"
        // 10, VARIO 30 less a credit note of 5, a transport (type 1) of 15,
        // and a receipt A1 40 (a cancelled one of 99 left out). Neri: frame
        // T1 10000 (cost 8000), T2 5000 without cost. Gialli: A2 100.
        fattura(a25, 1, {2025, 2, 5}, FAT, 1, 7, {{"A", "A1", "", 2, 120, 120}});
        fattura(a25, 2, {2025, 3, 5}, FAT, 2, 0, {{"A", "A1", "", 2.4, 100, 100}});
        fattura(a25, 3, {2025, 4, 5}, FAT, 3, 0,
                {{"A", "A3", "", 1, 80, 80},
                 {"V", ".4", "", 1, 10, 10},
                 {"V", "VARIO", "", 1, 30, 30},
                 {"V", "TRASP", "", 1, 15, 15},
                 {"V", ".3", "", 0, 0, 0}});
        fattura(a25, 4, {2025, 4, 20}, NOTA, 3, 0, {{"V", "VARIO", "", 1, 5, 5}});
        fattura(a25, 5, {2025, 5, 5}, FAT, 4, 0,
                {{"M", "M1", "T1", 1, 10000, 10000}, {"M", "M1", "T2", 1, 5000, 5000}});
        fattura(a25, 6, {2025, 6, 5}, FAT, 5, 0, {{"A", "A2", "", 1, 100, 100}});
        // Retail without customer: a sale of 70 and a return of 20.
        Tabella movdet(QStringLiteral("MOVDET"));
        apri(movdet, a25);
        aggiungi(movdet, {{"DATA_REG", QDate(2025, 6, 1)},
                          {"CAUSALE", BANCO},
                          {"TIPO", "A"},
                          {"TIPOMOV", "V"},
                          {"ARTICOLO", "A1"},
                          {"QTA", 1},
                          {"IMPORTONET", 70},
                          {"IMPORTO", 70}});
        aggiungi(movdet, {{"DATA_REG", QDate(2025, 6, 2)},
                          {"CAUSALE", RESO},
                          {"TIPO", "A"},
                          {"TIPOMOV", "J"},
                          {"ARTICOLO", "A1"},
                          {"QTA", 1},
                          {"IMPORTONET", 20},
                          {"IMPORTO", 20}});
        Tabella ricevute(QStringLiteral("RICEVUTE")), ricmov(QStringLiteral("RICMOV"));
        apri(ricevute, a25);
        apri(ricmov, a25);
        for (int n = 1; n <= 2; ++n) {
            aggiungi(ricevute, {{"NUMERO", n},
                                {"DATA", QDate(2025, 7, 10)},
                                {"CODCAUSA", RIC},
                                {"MMCC", 3},
                                {"SSSS", 1},
                                {"STATO", n - 1}});
            aggiungi(ricmov, {{"NUMERO", n},
                              {"DATA", QDate(2025, 7, 10)},
                              {"CODCAUSA", RIC},
                              {"MMCC", 3},
                              {"SSSS", 1},
                              {"TIPO", "A"},
                              {"ARTICOLO", "A1"},
                              {"QTA", 1},
                              {"IMPXFAT", n == 1 ? 40 : 99},
                              {"IMPORTO", n == 1 ? 40 : 99}});
        }
        // 2024: Rossi A1 x1 60, Verdi A1 x1 40.
        fattura(a24, 1, {2024, 5, 5}, FAT, 1, 0, {{"A", "A1", "", 1, 60, 60}});
        fattura(a24, 2, {2024, 6, 5}, FAT, 2, 0, {{"A", "A1", "", 1, 40, 40}});
    }
    ~Ambiente_liste()
    {
        Sessione_corrente().Anno_lavoro = 0;
        Sessione_corrente().Amministratore = false;
        Sessione_corrente().Data_inizio_esercizio.clear();
        Sessione_corrente().Data_fine_esercizio.clear();
    }

    static QStringList Righe(Lista_clienti_fatturato &f, const std::vector<const char *> &campi)
    {
        return Righe_griglia(f, campi);
    }
    static std::string Testo(const QStringList &l) { return l.join(u'\n').toStdString(); }
    static QString Piede(Lista_clienti_fatturato &f, const char *campo) { return Piede_griglia(f, campo); }
    // The cells of a workbook's first page, one line per row, "|" between
    // the non-empty cells.
    static QStringList Cartella(const QString &file)
    {
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import openpyxl,sys\n"
                                 "b=openpyxl.load_workbook(sys.argv[1])\n"
                                 "print(','.join(b.sheetnames))\n"
                                 "s=b['Pagina 1']\n"
                                 "for r in s.iter_rows(min_row=1,values_only=True):\n"
                                 " v=[str(x) for x in r if x is not None and str(x).strip()]\n"
                                 " print('|'.join(v))\n"),
                  file});
        py.waitForFinished(30000);
        return QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    // The non-empty cells of a workbook's first page by their address
    // ("F10"), their formats ("F10#fmt") and alignments ("F10#al"), and its
    // merged ranges ("F13:G13") under "merge".
    static std::map<QString, QString> Celle(const QString &file)
    {
        return Coppie_python(QStringLiteral("import openpyxl,sys\n"
                                            "s=openpyxl.load_workbook(sys.argv[1])['Pagina 1']\n"
                                            "for r in s.iter_rows():\n"
                                            " for c in r:\n"
                                            "  if c.value is not None and str(c.value).strip():\n"
                                            "   print(c.coordinate+'\\t'+str(c.value).replace('\\n','|'))\n"
                                            "   print(c.coordinate+'#fmt\\t'+c.number_format)\n"
                                            "   print(c.coordinate+'#al\\t'+str(c.alignment.horizontal))\n"
                                            "print('merge\\t'+' '.join(sorted(str(m) for m in "
                                            "s.merged_cells.ranges)))\n"),
                             {file});
    }
    // The page orientation of a workbook's first page ("landscape").
    QString Orientamento(const QString &nome) const
    {
        const std::map<QString, QString> o = Coppie_python(
            QStringLiteral(
                "import openpyxl,sys\n"
                "print('o\\t'+str(openpyxl.load_workbook(sys.argv[1])['Pagina 1'].page_setup.orientation))\n"),
            {QDir(cartella.path()).filePath(nome)});
        return o.count(QStringLiteral("o")) ? o.at(QStringLiteral("o")) : QString();
    }
    // The "key<tab>value" lines a python script prints, by key.
    static std::map<QString, QString> Coppie_python(const QString &script, const QStringList &argomenti)
    {
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + argomenti);
        py.waitForFinished(30000);
        std::map<QString, QString> celle;
        for (const QString &r : QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            const qsizetype t = r.indexOf(u'\t');
            celle[r.left(t)] = r.mid(t + 1);
        }
        return celle;
    }
    QString Esporta_file(Lista_clienti_fatturato &f, const QString &nome)
    {
        const QString file = QDir(cartella.path()).filePath(nome);
        servizi.prompts.answers = {Si};
        servizi.files.answers = {file};
        f.TB_EXCEL->click();
        pump();
        EXPECT_EQ(ultimo().toStdString(), "ATTENZIONE ! Export dei dati in Excel terminato.");
        return file;
    }
    QStringList Esporta(Lista_clienti_fatturato &f, const QString &nome) { return Cartella(Esporta_file(f, nome)); }
};
} // namespace

} // namespace vorn::test

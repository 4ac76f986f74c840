// An agents' return package as the orders' import opens it: the input is
// A_ORDINI.DBF, then A_ORDMOV.DBF and A_CLIENT.DBF (length-prefixed parts),
// packed with their indexes and the empty destinations and notes into a
// package of the orders area, which is unpacked and checked into W_ORDCLI
// against the firm's CLIENTI and ORDCLI. Whatever the package, the session's
// unpacking folder is gone once the package is closed.
#include "fuzz/fuzz_target.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/scambio/ritorni_agenti.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"
#include "platform/zip/zip_archive.h"

#include <QDir>

namespace {

namespace fs = std::filesystem;

// A field of a table to be created. There is no place for decimals, so the numeric fields made
// from it are declared by width alone.
struct Campo
{
    const char *nome;
    char tipo;
    int larghezza;
};

// Makes an empty table: the fields are declared between CreateNew and CreateExec.
void crea(const fs::path &dbf, std::initializer_list<Campo> campi)
{
    vorn::Table t;
    t.CreateNew(dbf);
    for (const Campo &c : campi)
        t.CreateField(QString::fromLatin1(c.nome), c.tipo, c.larghezza);
    t.CreateExec();
}

// The NTX of a package table; none when its fields do not allow the key.
void indice(const fs::path &dbf, const fs::path &ntx, const char *chiave)
{
    // The table can be any bytes of the input, so opening or indexing it may throw. The package
    // then simply goes on without that index, which is a case worth trying in itself.
    try {
        vorn::Table t;
        vorn::TableOpenOptions esclusiva;
        esclusiva.exclusive = true;
        t.Open(dbf, {}, esclusiva);
        t.Index(ntx, QString::fromLatin1(chiave));
    } catch (const vorn::TableError &) {
    }
}

// Everything that does not depend on the input: the folders, the session, the firm's two tables
// with one record each and their indexes, and the two side tables of the package.
struct Ambiente
{
    fs::path cartella, pacchetto, ordini;
    vorn::Sessione sessione;
    vorn::Tabella clienti, ordcli;

    Ambiente()
    {
        cartella = vorn::fuzz::workFolder() / "agents_return";
        pacchetto = cartella / "pacchetto";
        ordini = cartella / "ordini";
        const fs::path ditta = cartella / "ditta";
        for (const fs::path &p : {pacchetto, ordini, ditta})
            fs::create_directories(p);
        sessione.Cartella_programma = QString::fromStdString(cartella.string());
        // The firm's customers and orders, with the orders the checks seek.
        crea(ditta / "CLIENTI.DBF", {{"MMCC", 'N', 4},
                                     {"SSSS", 'N', 4},
                                     {"RAG_SOC", 'C', 30},
                                     {"COD_PARTIV", 'C', 11},
                                     {"COD_FISCAL", 'C', 16}});
        crea(ditta / "ORDCLI.DBF", {{"NUMERO", 'N', 6},
                                    {"DATA", 'D', 8},
                                    {"MMCC", 'N', 4},
                                    {"SSSS", 'N', 4},
                                    {"NUMRFOR", 'N', 6},
                                    {"DATRFOR", 'D', 8}});
        const QString d = QString::fromStdString(ditta.string());
        vorn::Sessione_in_uso uso(sessione);
        vorn::ui::ScriptedServices servizi;
        if (!vorn::Apri_file_tabella(clienti, true, QStringLiteral("CLIENTI.DBF"), QString(), d, false) ||
            !vorn::Apri_file_tabella(ordcli, true, QStringLiteral("ORDCLI.DBF"), QString(), d, false))
            vorn::fuzz::fail("the firm's tables");
        // One customer, 1/20, and below it one order of the same customer, so an input that uses
        // these numbers can get past a lookup that finds nothing.
        clienti.AppendBlank();
        clienti.ReplaceLong("MMCC", 1);
        clienti.ReplaceLong("SSSS", 20);
        clienti.ReplaceString("RAG_SOC", QStringLiteral("EDILNORD SRL"));
        clienti.ReplaceString("COD_PARTIV", QStringLiteral("01234567890"));
        clienti.Commit();
        ordcli.AppendBlank();
        ordcli.ReplaceLong("NUMERO", 55);
        ordcli.ReplaceLong("MMCC", 1);
        ordcli.ReplaceLong("SSSS", 20);
        ordcli.ReplaceLong("NUMRFOR", 3);
        ordcli.Commit();
        // The third key takes the VAT number or, when that is empty, the fiscal code. PADR brings
        // both to 16 characters: the 11 digits above are followed by 5 blanks.
        const char *const chiavi_clienti[] = {"STR(MMCC,4)+STR(SSSS,4)", "UPPER(RAG_SOC)",
                                              "PADR(UPPER(IIF(EMPTY(COD_PARTIV),COD_FISCAL,COD_PARTIV)),16)"};
        for (int i = 0; i < 3; ++i)
            clienti.Index(ditta / ("CLI" + std::to_string(i + 1) + ".NTX"), QString::fromLatin1(chiavi_clienti[i]));
        // The order above has no DATRFOR, so its fourth key is 3 padded to 6 places, 8 blanks for
        // the date, then 1 and 20 padded to 4 places each: 22 characters.
        const char *const chiavi_ordini[] = {"STR(NUMERO,6)+DTOS(DATA)", "DTOS(DATA)", "STR(MMCC,4)+STR(SSSS,4)",
                                             "STR(NUMRFOR,6)+DTOS(DATRFOR)+STR(MMCC,4)+STR(SSSS,4)"};
        for (int i = 0; i < 4; ++i)
            ordcli.Index(ditta / ("ORD" + std::to_string(i + 1) + ".NTX"), QString::fromLatin1(chiavi_ordini[i]));
        // Destinations and notes: required, not read.
        for (const char *t : {"A_CLIDES", "A_CLINOT"}) {
            const fs::path dbf = pacchetto / (std::string(t) + ".DBF");
            crea(dbf, {{"MMCC", 'N', 4}, {"SSSS", 'N', 4}});
            indice(dbf, pacchetto / (std::string(t) + ".NTX"), "STR(MMCC,4)+STR(SSSS,4)");
        }
    }
};

} // namespace

VORN_FUZZ_TARGET(agents_return)
{
    // Built at the first input and kept for the later ones, so changes a run makes to the tables
    // or folders are still there in the next.
    static Ambiente a;
    // Two cuts give three tables: the first separates the orders from the rest, the second divides
    // the rest into order rows and customers.
    const auto [ordini, resto] = vorn::fuzz::splitInput(data, size);
    const auto [righe, clienti] = vorn::fuzz::splitInput(reinterpret_cast<const uint8_t *>(resto.data()), resto.size());
    // The indexes of the previous input have to go: if the new table cannot be indexed, an old NTX
    // would be packed beside it. The error code absorbs the case of no such file, as on the first
    // run.
    for (const char *f : {"A_ORDMOV.NTX", "A_CLIENT.NTX"}) {
        std::error_code ec;
        fs::remove(a.pacchetto / f, ec);
    }
    vorn::fuzz::writeFile(a.pacchetto / "A_ORDINI.DBF", ordini);
    vorn::fuzz::writeFile(a.pacchetto / "A_ORDMOV.DBF", righe);
    vorn::fuzz::writeFile(a.pacchetto / "A_CLIENT.DBF", clienti);
    indice(a.pacchetto / "A_ORDMOV.DBF", a.pacchetto / "A_ORDMOV.NTX", "STR(NUMERO,6)+DTOS(DATA)");
    indice(a.pacchetto / "A_CLIENT.DBF", a.pacchetto / "A_CLIENT.NTX", "STR(MMCC,4)+STR(SSSS,4)");

    vorn::Pacchetto_ritorno p;
    // The name is the same on each run, and its leading 0001 agrees with the agent number set
    // below.
    p.file = QStringLiteral("0001-ABCDEF-05032024-093000.ZIP");
    p.agente = 1;
    p.agente_testo = QStringLiteral("0001-agente");
    {
        // The writer lives in this block only, so the package is finished before it is opened for
        // reading.
        vorn::zip::ZipWriter zip;
        if (!zip.create(a.ordini / p.file.toStdString()))
            vorn::fuzz::fail("the package cannot be made");
        // Files are stored under their bare names, without folders, including whichever indexes
        // could be made.
        for (const auto &e : fs::directory_iterator(a.pacchetto))
            zip.addFile(e.path(), e.path().filename().string());
        if (!zip.close())
            vorn::fuzz::fail("the package cannot be written");
    }

    vorn::Sessione_in_uso uso(a.sessione);
    vorn::ui::ScriptedServices servizi;
    const QString area = QString::fromStdString(a.ordini.string());
    const QString dati = vorn::Cartella_dati_ritorni(area);
    // A refusal is a normal outcome for arbitrary input and is not reported. An accepted package
    // must have produced its order list.
    if (vorn::Apri_ritorno_agente(area, p, a.clienti, a.ordcli)) {
        if (!QFile::exists(dati + QStringLiteral("/W_ORDCLI.DBF")))
            vorn::fuzz::fail("an opened package without its order list");
        vorn::Elimina_file_ritorno(dati);
    }
    // Checked on both paths: after an accepted package the folder is removed by the call above,
    // after a refused one Apri_ritorno_agente must have left none behind.
    if (QDir(dati).exists())
        vorn::fuzz::fail("the unpacking folder left behind");
    return 0;
}

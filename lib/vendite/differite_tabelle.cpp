/*
 * Creates, opens, empties and closes the eight work tables of a deferred run. Four have their
 * whole structure listed here, the other four take the structure of a shared invoice or document
 * table and add fields to it. All eight files are created before the first is opened with its
 * indexes, and a failure while opening closes them all again. Emptying keeps files and indexes but
 * first removes the scopes, and it leaves the tables in natural order, so code that needs a key
 * must select its order again.
 */
#include "lib/vendite/differite_tabelle.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <QDir>

#include <initializer_list>

namespace vorn {
namespace {

// One index to build: its file name and its key expression. The pointers are not owned; they are
// given string literals, which live as long as the program.
struct Indice_differite
{
    const char *file, *chiave;
};

// Opens exclusively and builds the indexes, the first one current.
void apriDifferite(Tabella &t, const QString &file, std::initializer_list<Indice_differite> indici)
{
    // Tables and indexes must be in this same folder, the one the files are created in. The
    // exclusive opening is also what Zap needs later.
    const QString cartella = Sessione_corrente().Area_comune_2;
    t.Apri_in(cartella, file, {}, true, false);
    // The place in the list becomes the order number other code selects, so a new index belongs at
    // the end: the print relies on _FATTURX.NTX being order 2.
    for (const Indice_differite &i : indici)
        t.Index(QDir(cartella).filePath(QString::fromLatin1(i.file)).toStdString(), QString::fromLatin1(i.chiave));
    // A table without indexes has no order 1 to select and stays in natural order.
    if (indici.size() > 0)
        t.SetOrder(1);
}

// Line fields the runs write that an older FATMOV may lack: the line at the
// base price list, the points value and the weight.
const std::initializer_list<Campo_lavoro> campiRigaFattura = {
    {"LP_PREZZO", 'N', 15, 4},  {"LP_SCONTO1", 'N', 5, 2},  {"LP_SCONTO2", 'N', 5, 2}, {"LP_SCONTOL", 'N', 5, 2},
    {"LP_IMPORTO", 'N', 15, 2}, {"LP_IMPOFAT", 'N', 15, 2}, {"IMPPUNTO", 'N', 15, 4},  {"PESO", 'N', 11, 3},
};

Nuova_tabella_lavoro righeFattura(const QString &file, const Table &fatmov)
{
    // FieldNum gives 0 for a missing field, and just those are added, because a name already in
    // FATMOV would otherwise appear twice in the new structure. A FATMOV with the seven other
    // fields but no PESO gets PESO alone.
    Nuova_tabella_lavoro n = Tabella_lavoro_campi(file, {});
    for (const Campo_lavoro &c : campiRigaFattura)
        if (fatmov.FieldNum(c.nome) == 0)
            Aggiungi_campi_lavoro(n, {c});
    return n;
}

// Shared by _FATDET, _FATMOV and _BOLMOV: a field added here lands in all three, so it must not
// already be in their own lists or in the source tables.
const std::initializer_list<Campo_lavoro> campiDettaglio = {
    {"RECART", 'N', 6, 0},     {"GRUPPO", 'C', 10, 0}, {"CLASSE", 'C', 10, 0},  {"RECTEL", 'N', 6, 0},
    {"TIPOCODICE", 'N', 1, 0}, {"TIPOINP", 'N', 1, 0}, {"DESCSTA", 'C', 90, 0},
};

} // namespace

// Only the table objects are made here; no file is touched until Crea. The names given are not
// always the file names: _FATMOV is stored in _FATFTR.DBF and _BOLMOV in _BOLMOF.DBF.
Tabelle_differite::Tabelle_differite()
    : bolftr(std::make_unique<Tabella>(QStringLiteral("_BOLFTR"))),
      clidafr(std::make_unique<Tabella>(QStringLiteral("_CLIDAFR"))),
      clisel(std::make_unique<Tabella>(QStringLiteral("_CLISEL"))),
      clifat(std::make_unique<Tabella>(QStringLiteral("_CLIFAT"))),
      fatture(std::make_unique<Tabella>(QStringLiteral("_FATTURE"))),
      fatdet(std::make_unique<Tabella>(QStringLiteral("_FATDET"))),
      fatmov(std::make_unique<Tabella>(QStringLiteral("_FATMOV"))),
      bolmov(std::make_unique<Tabella>(QStringLiteral("_BOLMOV")))
{
}

// Defaulted here rather than in the class because unique_ptr needs the complete Tabella to delete
// it.
Tabelle_differite::~Tabelle_differite() = default;

bool Tabelle_differite::Crea(const Table &fatture_dati, const Table &fatmov_dati, const Table &bolmov_dati)
{
    // A second run finds the tables still open exclusively from the first, and their files could
    // not be created anew before they are closed.
    Chiudi();
    // The && chain stops at the first table that fails. Each file name here is repeated in the
    // opening below and both must change together. In _CLISEL, the logical fields INVIATAEMA and
    // SELEZIONA are the ones the print menu's choice reads.
    const bool create =
        Crea_tabella_lavoro(
            *bolftr,
            Tabella_lavoro_campi(QStringLiteral("_BOLFTR.DBF"),
                                 {{"NUMERO", 'N', 6, 0},      {"DATA", 'D', 8, 0},        {"PERIODO", 'C', 6, 0},
                                  {"MMCC", 'N', 4, 0},        {"SSSS", 'N', 4, 0},        {"PAGAMENTO", 'N', 3, 0},
                                  {"SCONTO1", 'N', 5, 2},     {"SCONTO2", 'N', 5, 2},     {"SCONTOPAG", 'N', 5, 2},
                                  {"CODAGE", 'N', 4, 0},      {"PROVAGE", 'N', 5, 2},     {"COMMESSA", 'N', 7, 0},
                                  {"CHIAVE", 'C', 150, 0},    {"CLIENTE", 'C', 40, 0},    {"IRB", 'N', 1, 0},
                                  {"FATTURA", 'N', 6, 0},     {"SELEZIONE", 'L', 1, 0},   {"PUNTA", 'N', 6, 0},
                                  {"RECCLI", 'N', 6, 0},      {"ACCONTO", 'N', 15, 2},    {"PUNTAALT", 'N', 6, 0},
                                  {"IVA1", 'C', 4, 0},        {"IVA2", 'C', 4, 0},        {"IVA3", 'C', 4, 0},
                                  {"IVA4", 'C', 4, 0},        {"IVA5", 'C', 4, 0},        {"IVA6", 'C', 4, 0},
                                  {"CODCAUSA", 'N', 3, 0},    {"SEACCONTO", 'N', 1, 0},   {"ESEIVA", 'C', 4, 0},
                                  {"NOMINATIVO", 'C', 30, 0}, {"DESCPAG", 'C', 60, 0},    {"IVA17TER", 'C', 1, 0},
                                  {"CLI_EDI", 'L', 1, 0},     {"EDI_FID", 'C', 17, 0},    {"EDI_FTI", 'C', 3, 0},
                                  {"EDI_CID", 'C', 35, 0},    {"EDI_CTI", 'C', 4, 0},     {"EDI_INT", 'C', 17, 0},
                                  {"EDI_ITI", 'C', 3, 0},     {"EDI_PDE", 'N', 6, 0},     {"DESTI_CONS", 'C', 60, 0},
                                  {"INDIR_CONS", 'C', 60, 0}, {"CAPLO_CONS", 'C', 60, 0}, {"DICINT", 'C', 35, 0},
                                  {"CODISO", 'C', 2, 0},      {"INDICEPA", 'C', 7, 0},    {"PUNTADES", 'N', 6, 0}})) &&
        Crea_tabella_lavoro(*clidafr, Tabella_lavoro_campi(QStringLiteral("_CLIDAFR.DBF"), {{"ARTICOLO", 'C', 20, 0},
                                                                                            {"QTAINI", 'N', 13, 3},
                                                                                            {"QTACAR", 'N', 13, 3},
                                                                                            {"QTASCA", 'N', 13, 3},
                                                                                            {"QTAATT", 'N', 13, 3},
                                                                                            {"DESCART", 'C', 90, 0},
                                                                                            {"QTAIMB", 'N', 9, 0}})) &&
        Crea_tabella_lavoro(*clisel, Tabella_lavoro_campi(QStringLiteral("_CLISELR.DBF"), {{"MMCC", 'N', 4, 0},
                                                                                           {"SSSS", 'N', 4, 0},
                                                                                           {"RAG_SOC", 'C', 90, 0},
                                                                                           {"PIUDIUNA", 'N', 1, 0},
                                                                                           {"EMAIL_1", 'C', 100, 0},
                                                                                           {"CORTESE", 'C', 30, 0},
                                                                                           {"EMAIL_PEC", 'C', 100, 0},
                                                                                           {"EMAIL_SDI", 'C', 100, 0},
                                                                                           {"SELEZIONA", 'L', 1, 0},
                                                                                           {"FILEOK", 'L', 1, 0},
                                                                                           {"OKFAT", 'L', 1, 0},
                                                                                           {"INVIATAEMA", 'L', 1, 0},
                                                                                           {"INVIATAPEC", 'L', 1, 0},
                                                                                           {"PUNTACLI", 'N', 6, 0},
                                                                                           {"ERREMA", 'L', 1, 0},
                                                                                           {"ERRPEC", 'L', 1, 0}})) &&
        Crea_tabella_lavoro(
            *clifat,
            Tabella_lavoro_campi(QStringLiteral("_CLIFATR.DBF"),
                                 {{"MMCC", 'N', 4, 0},        {"SSSS", 'N', 4, 0},        {"FATTURA", 'N', 6, 0},
                                  {"SCONTO1", 'N', 5, 2},     {"SCONTO2", 'N', 5, 2},     {"SCONTOPAG", 'N', 5, 2},
                                  {"PAGAMENTO", 'N', 3, 0},   {"DESCPAG", 'C', 60, 0},    {"CODAGE", 'N', 4, 0},
                                  {"PROVAGE", 'N', 5, 2},     {"NOMINATIVO", 'C', 30, 0}, {"COMMESSA", 'N', 7, 0},
                                  {"ACCONTO", 'N', 15, 2},    {"IVA17TER", 'C', 1, 0},    {"DESTI_CONS", 'C', 60, 0},
                                  {"INDIR_CONS", 'C', 60, 0}, {"CAPLO_CONS", 'C', 60, 0}, {"ESEIVA", 'C', 4, 0},
                                  {"DICINT", 'C', 35, 0},     {"SECIG", 'C', 1, 0}}));
    if (!create)
        return false;
    // Only the additions to the invoice header are listed; NUMERO, used by both index keys, comes
    // from fatture_dati. SELSTAMPA is one digit wide, which fits the STR(SELSTAMPA,1) at the start
    // of those keys.
    Nuova_tabella_lavoro nf = Tabella_lavoro_campi(QStringLiteral("_FATTURE.DBF"), {{"PUNTACLI", 'N', 6, 0},
                                                                                    {"SELSTAMPA", 'N', 1, 0},
                                                                                    {"CLIENTE", 'C', 30, 0},
                                                                                    {"PUNTAFAT", 'N', 6, 0},
                                                                                    {"INVIATAEMA", 'L', 1, 0},
                                                                                    {"INVIATAPEC", 'L', 1, 0},
                                                                                    {"PUNTAALT", 'N', 6, 0},
                                                                                    {"BOLLO_VIR", 'N', 1, 0},
                                                                                    {"BOLLO_IMP", 'N', 15, 2},
                                                                                    {"ORD_ID", 'C', 20, 0},
                                                                                    {"ORD_DATA", 'D', 10, 0},
                                                                                    {"ORD_CUP", 'C', 15, 0},
                                                                                    {"ORD_CIG", 'C', 15, 0},
                                                                                    {"ORD_COM", 'C', 30, 0},
                                                                                    {"TIPODOC_ID", 'N', 1, 0},
                                                                                    {"NOTECAU1", 'C', 100, 0},
                                                                                    {"NOTECAU2", 'C', 100, 0},
                                                                                    {"NOTECAU3", 'C', 100, 0},
                                                                                    {"PUNTADES", 'N', 6, 0}});
    // Two tables start from the same invoice line and differ in their last additions, so a line
    // field needed in both must be added to both lists or to a shared one.
    Nuova_tabella_lavoro nd = righeFattura(QStringLiteral("_FATDET.DBF"), fatmov_dati);
    Aggiungi_campi_lavoro(nd, campiDettaglio);
    Aggiungi_campi_lavoro(nd, {{"TARGA", 'C', 10, 0}, {"IMMAGINE", 'C', 30, 0}, {"CLIART", 'C', 20, 0}});
    Nuova_tabella_lavoro nm = righeFattura(QStringLiteral("_FATFTR.DBF"), fatmov_dati);
    Aggiungi_campi_lavoro(nm, campiDettaglio);
    Aggiungi_campi_lavoro(nm, {{"TARGA", 'C', 10, 0},
                               {"CODICEBAR", 'C', 20, 0},
                               {"CODXEDI", 'C', 4, 0},
                               {"ALIIVA", 'N', 7, 3},
                               {"NDDT", 'N', 6, 0},
                               {"DDDT", 'D', 8, 0},
                               {"EDI_PDE", 'N', 6, 0},
                               {"CLIART", 'C', 20, 0}});
    // Built on the document line instead of the invoice line, so righeFattura is not used: the LP_
    // fields are present here only if BOLMOV itself has them.
    Nuova_tabella_lavoro nb = Tabella_lavoro_campi(QStringLiteral("_BOLMOF.DBF"), campiDettaglio);
    Aggiungi_campi_lavoro(nb, {{"QTABOL", 'N', 13, 3},
                               {"CODICEBAR", 'C', 20, 0},
                               {"CODXEDI", 'C', 4, 0},
                               {"ALIIVA", 'N', 7, 3},
                               {"NDDT", 'N', 6, 0},
                               {"DDDT", 'D', 8, 0},
                               {"CLIART", 'C', 20, 0}});
    // The source table must match the list built for it: nd and nm were checked against
    // fatmov_dati, and another source could lack fields or have them twice.
    if (!Crea_tabella_lavoro_punta(fatture_dati, *fatture, nf) ||
        !Crea_tabella_lavoro_punta(fatmov_dati, *fatdet, nd) || !Crea_tabella_lavoro_punta(fatmov_dati, *fatmov, nm) ||
        !Crea_tabella_lavoro_punta(bolmov_dati, *bolmov, nb))
        return false;
    // Opening and indexing report failure by exception. The handler closes the tables already
    // opened, so a false result from here leaves none of them held.
    try {
        // Both keys start with the mark, so a scope on "1" isolates the chosen rows in either
        // order: the first then sorts by customer and number, the second by number and customer.
        apriDifferite(*fatture, QStringLiteral("_FATTURE.DBF"),
                      {{"_FATTURE.NTX", "STR(SELSTAMPA,1)+STR(PUNTACLI,6)+STR(NUMERO,6)"},
                       {"_FATTURX.NTX", "STR(SELSTAMPA,1)+STR(NUMERO,6)+STR(PUNTACLI,6)"}});
        // Number, date and causal together tell documents apart, since a number alone can recur.
        // The lines of one document therefore sit next to each other.
        apriDifferite(*fatdet, QStringLiteral("_FATDET.DBF"),
                      {{"_FATDET.NTX", "STR(NUMERO,6)+DTOS(DATA)+STR(CODCAUSA,3)"}});
        // Lines equal in type, article, unit, VAT code, price, discounts, commission, goods
        // account and lot get the same key and so become neighbours; a difference in just one of
        // these, such as the lot, separates them. The fixed STR widths keep each part at the same
        // position in the key.
        apriDifferite(
            *fatmov, QStringLiteral("_FATFTR.DBF"),
            {{"_FATFTR.NTX", "UPPER(TIPO)+UPPER(ARTICOLO)+UPPER(UM)+UPPER(IVA)+STR(PREZZO,15,4)+STR(SCONTO1,5,2)+"
                             "STR(SCONTO2,5,2)+STR(SCONTOLIST,5,2)+STR(PROVV,5,2)+STR(MMCC_MERCI,4)+"
                             "STR(SSSS_MERCI,4)+UPPER(NLOTTO)"}});
        apriDifferite(*bolmov, QStringLiteral("_BOLMOF.DBF"),
                      {{"_BOLMOF.NTX", "STR(NUMERO,6)+DTOS(DATA)+STR(CODCAUSA,3)"}});
        // The first order follows the grouping key exactly as stored, without UPPER, so a
        // difference in case separates two documents. The second gives a customer's documents by
        // invoice number.
        apriDifferite(*bolftr, QStringLiteral("_BOLFTR.DBF"),
                      {{"_BOLFTR.NTX", "CHIAVE"}, {"_BOLFTRC.NTX", "STR(MMCC,4)+STR(SSSS,4)+STR(FATTURA,6)"}});
        apriDifferite(*clisel, QStringLiteral("_CLISELR.DBF"), {{"_CLISELR.NTX", "UPPER(RAG_SOC)"}});
        // The STR widths make codes sort as numbers: 12 and 345 give "  12 345". A search must
        // build its key with the same widths.
        apriDifferite(*clifat, QStringLiteral("_CLIFATR.DBF"), {{"_CLIFATR.NTX", "STR(MMCC,4)+STR(SSSS,4)"}});
        apriDifferite(*clidafr, QStringLiteral("_CLIDAFR.DBF"), {});
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        Chiudi();
        return false;
    }
    return true;
}

void Tabelle_differite::Senza_limiti()
{
    // Closed tables are skipped, so this can be called before Crea or after a failed one.
    for (Tabella *t : {bolftr.get(), clidafr.get(), clisel.get(), clifat.get(), fatture.get(), fatdet.get(),
                       fatmov.get(), bolmov.get()})
        if (t->IsOpen()) {
            // Each order keeps a scope of its own and ClearScope acts on the current one, so every
            // order has to be selected in turn. For _FATTURE that means 2, then 1.
            for (int o = t->IndexCount(); o >= 1; --o) {
                t->SetOrder(o);
                t->ClearScope();
            }
            // Natural order is left current, not the order 1 that the opening had set.
            t->SetOrder(0);
        }
}

bool Tabelle_differite::Svuota()
{
    try {
        // No scope left on any order (the review sets them).
        Senza_limiti();
        // Zap removes the rows at once and cannot be undone. If one table fails, those before it
        // in the list are already empty and those after it keep their rows, so after a false
        // result the set must not be used as a fresh one.
        for (Tabella *t : {bolftr.get(), clidafr.get(), clisel.get(), clifat.get(), fatture.get(), fatdet.get(),
                           fatmov.get(), bolmov.get()})
            if (t->IsOpen())
                t->Zap();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

void Tabelle_differite::Chiudi()
{
    // Crea calls this even before any table was opened, so there is no test on IsOpen. The objects
    // remain, and Crea can be called again on them.
    for (Tabella *t : {bolftr.get(), clidafr.get(), clisel.get(), clifat.get(), fatture.get(), fatdet.get(),
                       fatmov.get(), bolmov.get()})
        t->Close();
}

} // namespace vorn

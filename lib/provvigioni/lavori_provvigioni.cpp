/*
 * Moves the computed commission statement into the workstation's work tables and reads an agent's
 * period figures back from them. Apri has to succeed first, because it creates the tables and the
 * single index on each that the writers select as order 1. Scrivi empties the five tables, overdue
 * items included, and refills the other four, so Scrivi_scaduto must run after it or its rows are
 * lost. The sixteen amounts travel through one list of field names matched by position to the
 * struct's members, for writing and for reading alike.
 */
#include "lib/provvigioni/lavori_provvigioni.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <QDir>

namespace vorn {

namespace {

// The position is the contract: name i here and pointer i in importiPeriodo must be the same
// figure, sixteen in both. A name inserted in one list alone would shift the following amounts
// into the wrong fields with no error, and the loops' bound of 16 has to move with them.
const char *const kImporti[] = {"TDOC",   "TNET", "TPRO", "TPRM", "TPRS", "TNES",   "TPMS", "TG_PRO",
                                "TG_PME", "TRPR", "TGEN", "TSCA", "TSSP", "TG_PRN", "TPAG", "TRES"};

// Gives the address of the i-th amount inside p, so one accessor serves both reading and writing.
// The pointer is good only while p lives, and i must stay within 0..15, as nothing checks it.
double *importiPeriodo(Periodo_provvigioni &p, int i)
{
    double *v[] = {&p.tdoc,   &p.tnet, &p.tpro, &p.tprm, &p.tprs, &p.tnes,   &p.tpms, &p.tg_pro,
                   &p.tg_pme, &p.trpr, &p.tgen, &p.tsca, &p.tssp, &p.tg_prn, &p.tpag, &p.tres};
    return v[i];
}

// Fills the current row and neither appends nor commits: the caller does AppendBlank before and
// Commit after, adding its own fields in between.
void scriviPeriodoLavoro(Tabella &t, const Periodo_provvigioni &p)
{
    t.ReplaceDouble("AGENTE", p.agente);
    t.ReplaceDouble("ANNO", p.anno);
    t.ReplaceDouble("MESE", p.mese);
    t.ReplaceDouble("NDOC", p.ndoc);
    // A copy is needed because importiPeriodo hands out writable pointers and p is const.
    Periodo_provvigioni c = p;
    for (int i = 0; i < 16; ++i)
        t.ReplaceDouble(kImporti[i], Arrotonda(2, *importiPeriodo(c, i)));
}

// Builds the index file in Area_comune_2 and makes it the active order. A table error is shown
// here, so the caller just returns false without a second message.
bool indiceLavoro(Tabella &t, const char *file, const char *chiave)
{
    try {
        t.Index(QDir(Sessione_corrente().Area_comune_2).filePath(QString::fromLatin1(file)).toStdString(),
                QString::fromLatin1(chiave));
        t.SetOrder(1);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

} // namespace

// The cut matters as much as the padding: a name of 45 characters is reduced to its first 40, the
// width of the NOMINATIVO and NOMECODI fields, while "Rossi" becomes ROSSI followed by 35 spaces.
// Without both, the text could not match a full-width index key.
QString Chiave_agente_provvigioni(const QString &nomecodi)
{
    return nomecodi.toUpper().leftJustified(40, u' ', true);
}

// The first failure returns at once and leaves the tables already opened as they are; Chiudi tests
// each one, so it can be called after a partial opening.
bool Lavori_provvigioni::Apri(const Tabella &agetot)
{
    if (!Apri_tabella_lavoro(dettaglio, QStringLiteral("__AGESOK"),
                             {{"NOMINATIVO", 'C', 40, 0}, {"CODICE", 'N', 4, 0},   {"TGEN", 'N', 15, 2},
                              {"TNET", 'N', 15, 2},       {"TPROV", 'N', 15, 2},   {"PERPROV", 'N', 12, 4},
                              {"NUMERO", 'N', 6, 0},      {"DATA", 'D', 8, 0},     {"LISTINO", 'N', 2, 0},
                              {"DLISTINO", 'C', 25, 0},   {"MMCCFAT", 'N', 4, 0},  {"SSSSFAT", 'N', 4, 0},
                              {"CODCAUSA", 'N', 3, 0},    {"RAG_SOC", 'C', 62, 0}, {"TIPO_CAUSA", 'C', 1, 0},
                              {"RECFAT", 'N', 9, 0},      {"DATAPAG", 'D', 8, 0},  {"ANNOFAT", 'N', 1, 0},
                              {"FATPRO", 'N', 15, 2},     {"FATCAL", 'N', 15, 2},  {"PROCAL", 'N', 15, 2},
                              {"PERCAL", 'N', 12, 4},     {"OKSCA", 'N', 1, 0},    {"NTOTNC", 'N', 1, 0},
                              {"NTOTFT", 'N', 1, 0},      {"PROXNC", 'N', 15, 2},  {"PROXFT", 'N', 15, 2},
                              {"PROXTOT", 'N', 15, 2},    {"T_TRPR", 'N', 15, 2},  {"T_TGEN", 'N', 15, 3},
                              {"T_TSCA", 'N', 15, 2},     {"T_TSSP", 'N', 15, 2},  {"T_TG_PRN", 'N', 15, 2},
                              {"T_TPAG", 'N', 15, 2},     {"T_TRES", 'N', 15, 2},  {"OKREPORT", 'L', 1, 0}}) ||
        !indiceLavoro(dettaglio, "__AGESOK.NTX", "NOMINATIVO"))
        return false;
    // Here the listed fields are added to AGETOT's own structure, which is where AGENTE, ANNO,
    // MESE, NDOC and the sixteen amounts written by scriviPeriodoLavoro come from. The detail
    // table above has no such base and declares each of its fields.
    if (!Apri_buffer_righe(agetot, agenti, QStringLiteral("_TOTAGE.DBF"),
                           {{"CODICE", 'N', 4, 0},
                            {"NOMINATIVO", 'C', 40, 0},
                            {"NOMECODI", 'C', 40, 0},
                            {"SELEZIONA", 'L', 1, 0},
                            {"PAGATO", 'L', 1, 0},
                            {"OKREPORT", 'N', 1, 0},
                            {"PUNTAAGE", 'N', 6, 0},
                            {"EMAIL", 'C', 100, 0}}) ||
        !indiceLavoro(agenti, "_TOTAGE.NTX", "UPPER(NOMECODI)"))
        return false;
    // Two tables with the same structure that differ in file and index: one groups the months by
    // agent, the other lists the agents within each year and month.
    for (Tabella *t : {&mesi, &riepilogo}) {
        const bool riep = t == &riepilogo;
        if (!Apri_buffer_righe(agetot, *t, riep ? QStringLiteral("_TOTRIE.DBF") : QStringLiteral("_TOTAME.DBF"),
                               {{"CODICE", 'N', 4, 0},
                                {"NOMINATIVO", 'C', 40, 0},
                                {"NUMMESE", 'C', 15, 0},
                                {"DESCMESE", 'C', 10, 0}}) ||
            !indiceLavoro(*t, riep ? "_TOTRIE.NTX" : "_TOTAME.NTX",
                          riep ? "STR(ANNO,4)+NUMMESE+UPPER(NOMINATIVO)" : "UPPER(NOMINATIVO)"))
            return false;
    }
    // DTOS turns a date into yyyymmdd text, so within an agent and group the items sort by due
    // date and then by document date.
    if (!Apri_tabella_lavoro(scaduto, QStringLiteral("_AGESCA.DBF"),
                             {{"SCADENZA", 'D', 8, 0},
                              {"CAUSALE", 'C', 50, 0},
                              {"NUMDOC", 'N', 6, 0},
                              {"DATADOC", 'D', 8, 0},
                              {"SCADUTO", 'N', 15, 2},
                              {"PARTITA", 'N', 8, 0},
                              {"GRUPPO", 'C', 80, 0},
                              {"NOMINATIVO", 'C', 40, 0},
                              {"CAUSALEALT", 'C', 50, 0}}) ||
        !indiceLavoro(scaduto, "_AGESCA.NTX", "NOMINATIVO+GRUPPO+DTOS(SCADENZA)+DTOS(DATADOC)"))
        return false;
    return true;
}

// Replaces the previous overdue items; an empty vector simply leaves the table empty. The index
// stays open during the appends, unlike the detail rows in Scrivi.
void Lavori_provvigioni::Scrivi_scaduto(const std::vector<Scaduto_agente> &righe)
{
    scaduto.ClearScope();
    scaduto.Zap();
    for (const Scaduto_agente &r : righe) {
        scaduto.AppendBlank();
        scaduto.ReplaceDate("SCADENZA", r.scadenza);
        scaduto.ReplaceString("CAUSALE", r.causale);
        scaduto.ReplaceDouble("NUMDOC", r.numdoc);
        scaduto.ReplaceDate("DATADOC", r.datadoc);
        scaduto.ReplaceDouble("SCADUTO", r.scaduto);
        scaduto.ReplaceDouble("PARTITA", r.partita);
        scaduto.ReplaceString("GRUPPO", r.gruppo);
        scaduto.ReplaceString("NOMINATIVO", r.nominativo);
        scaduto.Commit();
    }
    scaduto.SetOrder(1);
    scaduto.GoTop();
}

void Lavori_provvigioni::Chiudi()
{
    for (Tabella *t : {&dettaglio, &agenti, &mesi, &riepilogo, &scaduto})
        if (t->IsOpen())
            t->Close();
}

// Any scope left by a reader is dropped before the zap, and order 1 is selected again so that
// later reads follow the index. Tables not open are skipped.
void Lavori_provvigioni::Svuota()
{
    for (Tabella *t : {&dettaglio, &agenti, &mesi, &riepilogo, &scaduto})
        if (t->IsOpen()) {
            t->ClearScope();
            t->Zap();
            t->SetOrder(1);
        }
}

// Documents go first because the agents' rows need the record numbers that the documents receive.
void Lavori_provvigioni::Scrivi(const Risultato_provvigioni &r)
{
    Svuota();
    // Holds the record number of each detail row at the document's position in r.documenti, so
    // that an agent's primo_documento can be turned into a table record.
    std::vector<uint32_t> righe;
    righe.reserve(r.documenti.size());
    Tabella &d = dettaglio;
    // The detail rows go in without their index, built once at the end.
    const QString file_indice = d.IndexCount() > 0 ? d.IndexFile(1) : QString();
    // File and key are read before CloseIndexes, since the rebuild below needs them; an empty file
    // name then means there was no index to rebuild.
    const QString chiave_indice = d.IndexCount() > 0 ? d.IndexKey(1) : QString();
    d.CloseIndexes();
    for (const Documento_provvigione &x : r.documenti) {
        d.AppendBlank();
        d.ReplaceString("NOMINATIVO", x.nominativo);
        d.ReplaceDouble("CODICE", x.codice);
        d.ReplaceDouble("TGEN", x.tgen);
        d.ReplaceDouble("TNET", x.tnet);
        d.ReplaceDouble("TPROV", x.tprov);
        d.ReplaceDouble("PERPROV", x.perprov);
        d.ReplaceDouble("NUMERO", x.numero);
        d.ReplaceDate("DATA", x.data);
        d.ReplaceDouble("LISTINO", x.listino);
        d.ReplaceString("DLISTINO", x.dlistino);
        d.ReplaceDouble("MMCCFAT", x.mmcc);
        d.ReplaceDouble("SSSSFAT", x.ssss);
        d.ReplaceDouble("CODCAUSA", x.codcausa);
        d.ReplaceString("RAG_SOC", x.rag_soc);
        d.ReplaceString("TIPO_CAUSA", x.tipo_causa);
        d.ReplaceDouble("RECFAT", x.record);
        d.ReplaceDate("DATAPAG", x.datapag);
        // A row with neither number nor record gets year 0; a row with number 0 but a record, say
        // 512, keeps its annofat.
        d.ReplaceDouble("ANNOFAT", x.numero == 0 && x.record == 0 ? 0 : x.annofat);
        d.ReplaceDouble("FATPRO", x.fatpro);
        d.ReplaceDouble("FATCAL", x.fatcal);
        d.ReplaceDouble("PROCAL", x.procal);
        d.ReplaceDouble("PERCAL", x.percal);
        d.ReplaceDouble("OKSCA", x.oksca);
        d.ReplaceDouble("NTOTNC", x.ntotnc);
        d.ReplaceDouble("NTOTFT", x.ntotft);
        d.ReplaceDouble("PROXNC", x.proxnc);
        d.ReplaceDouble("PROXFT", x.proxft);
        d.ReplaceDouble("PROXTOT", x.proxtot);
        d.ReplaceDouble("T_TRPR", x.t_trpr);
        d.ReplaceDouble("T_TGEN", x.t_tgen);
        d.ReplaceDouble("T_TSCA", x.t_tsca);
        d.ReplaceDouble("T_TSSP", x.t_tssp);
        d.ReplaceDouble("T_TG_PRN", x.t_tg_prn);
        d.ReplaceDouble("T_TPAG", x.t_tpag);
        d.ReplaceDouble("T_TRES", x.t_tres);
        d.Commit();
        righe.push_back(d.RecNo());
    }
    if (!file_indice.isEmpty()) {
        // The error is caught here so that the agents and months are still written.
        try {
            d.Index(file_indice.toStdString(), chiave_indice);
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
    }
    for (const Agente_provvigioni &a : r.agenti) {
        agenti.AppendBlank();
        scriviPeriodoLavoro(agenti, a);
        agenti.ReplaceDouble("CODICE", a.agente);
        agenti.ReplaceString("NOMINATIVO", a.nominativo);
        agenti.ReplaceString("NOMECODI", a.nomecodi);
        agenti.ReplaceString("EMAIL", a.email);
        // Points to the agent's first detail row. With primo_documento 3 it takes righe[3], which
        // is record 4 in the freshly emptied table; a negative index means no documents and gives
        // 0.
        agenti.ReplaceDouble("PUNTAAGE", a.primo_documento >= 0 ? righe[size_t(a.primo_documento)] : 0);
        agenti.Commit();
    }
    for (const Mese_consolidato &m : r.mesi)
        for (Tabella *t : {&mesi, &riepilogo}) {
            t->AppendBlank();
            scriviPeriodoLavoro(*t, m);
            t->ReplaceDouble("CODICE", m.agente);
            t->ReplaceString("NOMINATIVO", m.nominativo);
            t->ReplaceString("DESCMESE", Nome_mese(m.mese));
            // The two-digit month in front makes the text sort by calendar: 02 comes before 10,
            // which the bare month name or an unpadded 2 would not ensure.
            t->ReplaceString("NUMMESE", Numero_con_zeri(m.mese, 2) + QStringLiteral(" - ") + Nome_mese(m.mese));
            t->ReplaceDouble("PUNTA", m.record);
            t->Commit();
        }
    // Appending leaves each table on its last row, so the four just filled are put back on the
    // first row of their index. The overdue table is left out because nothing was written to it
    // here.
    for (Tabella *t : {&dettaglio, &agenti, &mesi, &riepilogo}) {
        t->SetOrder(1);
        t->GoTop();
    }
}

// The reverse of scriviPeriodoLavoro, taken from the row t stands on. The amounts come back as
// stored, rounded to two decimals, so they can differ slightly from the figures first computed.
Periodo_provvigioni Periodo_da_riga(const Tabella &t)
{
    Periodo_provvigioni p;
    p.agente = t.GetInteger("AGENTE");
    p.anno = t.GetInteger("ANNO");
    p.mese = t.GetInteger("MESE");
    p.ndoc = t.GetInteger("NDOC");
    for (int i = 0; i < 16; ++i)
        *importiPeriodo(p, i) = t.GetDouble(kImporti[i]);
    return p;
}

} // namespace vorn

/*
 * Copies groups of header fields between a document's struct and its database record, and prepares
 * and walks the table of its lines. The readers and writers work on the record the table stands
 * on, moving nothing and taking no lock, so the caller must have placed it and, for writing, made
 * it writable. The line helpers go together: the lines are placed on a document's key, each one is
 * tested for still belonging to that document, and its article code is then read.
 */
#include "lib/documenti/campi_testata.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"

namespace vorn {

// The struct is const but its members are references, so these assignments land in the header the
// struct was built from.
void Leggi_consegna(Tabella &m, const Campi_consegna &c)
{
    c.mmcc = m.GetInteger("MMCC");
    c.ssss = m.GetInteger("SSSS");
    c.sigla = m.GetTrimString("SIGLA");
    c.rifeord = m.GetTrimString("RIFEORD");
    c.destinatar = m.GetTrimString("DESTINATAR");
    c.cons_indir = m.GetTrimString("CONS_INDIR");
    c.cons_local = m.GetTrimString("CONS_LOCAL");
}

void Scrivi_consegna(Tabella &m, const Campi_consegna &c)
{
    m.ReplaceDouble("MMCC", c.mmcc);
    m.ReplaceDouble("SSSS", c.ssss);
    m.ReplaceString("SIGLA", c.sigla);
    m.ReplaceString("RIFEORD", c.rifeord);
    m.ReplaceString("DESTINATAR", c.destinatar);
    m.ReplaceString("CONS_INDIR", c.cons_indir);
    m.ReplaceString("CONS_LOCAL", c.cons_local);
}

void Leggi_vettore(Tabella &m, const Campi_vettore &c)
{
    c.codvet = m.GetInteger("CODVET");
    c.vettore = m.GetTrimString("VETTORE");
    c.vet_indir = m.GetTrimString("VET_INDIR");
    c.vet_local = m.GetTrimString("VET_LOCAL");
    c.vet_provi = m.GetTrimString("VET_PROVI");
    c.vet_cap = m.GetTrimString("VET_CAP");
}

// The carrier is not written here: the template of the same name in the header calls this one and
// then Scrivi_vettore. CAUSALE takes the header's causale_trasporto.
void Scrivi_trasporto(Tabella &testata, const Campi_trasporto &c)
{
    testata.ReplaceString("CONSEGNA", c.consegna);
    testata.ReplaceString("CAUSALE", c.causale);
    testata.ReplaceString("ASPETTO", c.aspetto);
    testata.ReplaceString("PORTO", c.porto);
    testata.ReplaceString("NOTE", c.note);
    testata.ReplaceLong("COLLI", c.colli);
    testata.ReplaceDouble("PESO", c.peso);
    testata.ReplaceString("ORAINIZIO", c.orainizio);
    testata.ReplaceDate("DATAINIZIO", c.datainizio);
    testata.ReplaceString("ORARITIRO", c.oraritiro);
    testata.ReplaceDate("DATARITIRO", c.dataritiro);
}

void Leggi_trasporto(Tabella &testata, const Campi_trasporto_letti &c)
{
    c.consegna = testata.GetTrimString("CONSEGNA");
    c.causale = testata.GetTrimString("CAUSALE");
    c.aspetto = testata.GetTrimString("ASPETTO");
    c.porto = testata.GetTrimString("PORTO");
    c.note = testata.GetTrimString("NOTE");
    c.colli = testata.GetLong("COLLI");
    c.peso = testata.GetDouble("PESO");
    c.orainizio = testata.GetTrimString("ORAINIZIO");
    c.datainizio = testata.GetDate("DATAINIZIO");
    c.oraritiro = testata.GetTrimString("ORARITIRO");
    c.dataritiro = testata.GetDate("DATARITIRO");
}

void Scrivi_vettore(Tabella &m, const Campi_vettore &c)
{
    m.ReplaceDouble("CODVET", c.codvet);
    m.ReplaceString("VETTORE", c.vettore);
    m.ReplaceString("VET_INDIR", c.vet_indir);
    m.ReplaceString("VET_LOCAL", c.vet_local);
    m.ReplaceString("VET_PROVI", c.vet_provi);
    m.ReplaceString("VET_CAP", c.vet_cap);
}

// notecau points at the first of three strings in a row, so index 0 goes with NOTECAU1 and index 2
// with NOTECAU3. A shorter array would be read past its end.
void Leggi_ordine_pa(Tabella &a, const Campi_ordine_pa &c)
{
    c.tipodoc_id = a.GetInteger("TIPODOC_ID");
    c.ord_id = a.GetTrimString("ORD_ID");
    c.ord_data = a.GetDate("ORD_DATA");
    c.ord_cup = a.GetTrimString("ORD_CUP");
    c.ord_cig = a.GetTrimString("ORD_CIG");
    c.ord_com = a.GetTrimString("ORD_COM");
    c.notecau[0] = a.GetTrimString("NOTECAU1");
    c.notecau[1] = a.GetTrimString("NOTECAU2");
    c.notecau[2] = a.GetTrimString("NOTECAU3");
}

void Scrivi_ordine_pa(Tabella &a, const Campi_ordine_pa &c)
{
    a.ReplaceString("ORD_ID", c.ord_id);
    a.ReplaceDate("ORD_DATA", c.ord_data);
    a.ReplaceString("ORD_CUP", c.ord_cup);
    a.ReplaceString("ORD_CIG", c.ord_cig);
    a.ReplaceString("ORD_COM", c.ord_com);
    a.ReplaceDouble("TIPODOC_ID", c.tipodoc_id);
    a.ReplaceString("NOTECAU1", c.notecau[0]);
    a.ReplaceString("NOTECAU2", c.notecau[1]);
    a.ReplaceString("NOTECAU3", c.notecau[2]);
}

// One list of work fields is the two-list form with an empty second list.
bool Apri_archivi_e_buffer_righe(Archivi_documento &a, Tabella &righe, std::initializer_list<Campo_lavoro> campi,
                                 const std::function<bool()> &altre)
{
    return Apri_archivi_e_buffer_righe(a, righe, campi, {}, altre);
}

bool Apri_archivi_e_buffer_righe(Archivi_documento &a, Tabella &righe, std::initializer_list<Campo_lavoro> comuni,
                                 std::initializer_list<Campo_lavoro> propri, const std::function<bool()> &altre)
{
    a.Chiudi_tabelle();
    // The order counts: the buffer's file name comes from a.buffer, and altre runs only once the
    // archives and the buffer are open. An empty altre is skipped and counts as success.
    if (!a.Apri_archivi_documento() ||
        !Apri_buffer_righe(righe, a.buffer, a.buffer.Nome() + QStringLiteral(".DBF"), comuni, propri) ||
        (altre && !altre())) {
        a.Chiudi_tabelle();
        return false;
    }
    // Set only after every step has succeeded; a failure closes whatever the earlier steps had
    // opened.
    a.aperto = true;
    return true;
}

// Each entry is name, type, width and decimals. The width includes the point and the decimals, so
// QTAPRE with 13 and 3 leaves nine digits before the point.
const std::initializer_list<Campo_lavoro> Campi_buffer_righe_cliente = {
    {"RECART", 'N', 6, 0},   {"RECTEL", 'N', 6, 0},   {"RECOCF", 'N', 6, 0},      {"TIPOCODICE", 'N', 1, 0},
    {"TIPOINP", 'N', 1, 0},  {"DETTANEW", 'N', 4, 0}, {"DEPART", 'N', 6, 0},      {"QTAPRE", 'N', 13, 3},
    {"GRUPPO", 'C', 10, 0},  {"CLASSE", 'C', 10, 0},  {"MCCOLLO", 'N', 11, 3},    {"PESOCOLLO", 'N', 11, 3},
    {"DESCSTA", 'C', 90, 0}, {"CLIART", 'C', 20, 0},  {"UBICAZIONE", 'C', 20, 0},
};

void Posiziona_righe_documento(Tabella &righe, const QString &chiave)
{
    righe.SetOrder(1);
    // With soft seek a key that has no exact match leaves the table on the next higher one, or at
    // the end. It is switched off afterwards so that later seeks on this table ask for an exact
    // match again.
    righe.SetSoftSeek(true);
    righe.Seek(chiave);
    righe.SetSoftSeek(false);
}

// Needed after Posiziona_righe_documento, which may stop on another document's line, and after
// each skip. The end of the table is tested before the fields are read. All three values must
// agree, since a number alone does not identify a document.
bool Riga_del_documento(Tabella &righe, int numero, const QDate &data, int causale)
{
    return !righe.Eof() && righe.GetLong("NUMERO") == numero && righe.GetDate("DATA") == data &&
           righe.GetInteger("CODCAUSA") == causale;
}

Codice_riga_letta Leggi_codice_riga(Tabella &righe)
{
    // The special code is worked out from the upper-case code, so the case typed in the line makes
    // no difference. The table does not move, and the record number lets a caller return to the
    // line.
    const QString codice = righe.GetTrimString("ARTICOLO").toUpper();
    return {righe.RecNo(), codice, Codice_riga_speciale(codice)};
}

} // namespace vorn

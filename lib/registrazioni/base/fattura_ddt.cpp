/*
 * Takes the lines of a transport document into the open invoice and reports which documents the
 * invoice's lines still name. Preleva_ddt_fattura makes its refusals before the first append, so a
 * refused document leaves the buffer as it was; then it writes a heading line, the copied lines
 * and, last, the entry in ddt_prelevati. Each copied line carries N_BOL and D_BOL, and these two
 * fields are what Ddt_collegati_fattura and Righe_da_ddt read back later. Both walk the buffer
 * under a Riga_buffer, so the caller's current line survives the search.
 */
#include "lib/registrazioni/base/fattura_ddt.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/base/ddt_fatturati.h"
#include "lib/registrazioni/base/fattura_documento.h"

namespace vorn {

namespace {

// A numeric field that only some line tables have: 0 where missing.
int campoRigaDdt(const Tabella &b, const char *campo)
{
    return b.FieldNum(campo) > 0 ? b.GetInteger(campo) : 0;
}

// A line taken out (ELIMINATO 1, a field of the line buffers only) or deleted.
bool rigaTolta(const Tabella &b)
{
    return b.IsDeleted() || campoRigaDdt(b, "ELIMINATO") == 1;
}

// Needs a code and a line not taken out, then excludes the listed special codes and the
// amount-only code (TIPOCODICE 1 with TIPOINP 1). ".2" is not in the list, so such a line counts
// as goods and is enough to make a document invoiceable.
bool rigaMerceDdt(const Tabella &b)
{
    if (rigaTolta(b) || b.GetTrimString("ARTICOLO").isEmpty())
        return false;
    const QString s = Codice_riga_speciale(b.GetTrimString("ARTICOLO").toUpper());
    return s != u".1" && s != u".3" && s != u".4" && s != u".5" && s != u".6" && s != u".7" && s != u".8" &&
           s != u".9" && !(campoRigaDdt(b, "TIPOCODICE") == 1 && campoRigaDdt(b, "TIPOINP") == 1);
}

// Each buffer line restored afterwards: the record the caller stood on.
struct Riga_buffer
{
    Tabella &b;
    uint32_t riga;
    explicit Riga_buffer(Tabella &t) : b(t), riga(t.RecNo()) {}
    ~Riga_buffer()
    {
        // A position outside 1..RecCount, as an empty buffer can give, is not restored.
        if (riga >= 1 && riga <= b.RecCount())
            b.Go(riga);
    }
};

} // namespace

bool Righe_da_ddt(Tabella &buffer)
{
    Riga_buffer torna(buffer);
    for (uint32_t r = 1; r <= buffer.RecCount(); ++r) {
        buffer.Go(r);
        if (rigaMerceDdt(buffer) && buffer.GetLong("N_BOL") > 0 && buffer.GetDate("D_BOL").isValid())
            return true;
    }
    return false;
}

std::vector<Ddt_atteso> Ddt_collegati_fattura(Documento_fattura &doc)
{
    std::vector<Ddt_atteso> v;
    Tabella &b = doc.Buffer();
    Riga_buffer torna(b);
    // The outer loop follows ddt_prelevati, so the result keeps the order in which the documents
    // were taken, and the break enters a document once however many lines name it.
    for (const Ddt_atteso &a : doc.ddt_prelevati)
        for (uint32_t r = 1; r <= b.RecCount(); ++r) {
            b.Go(r);
            if (rigaMerceDdt(b) && b.GetLong("N_BOL") == a.numero && b.GetDate("D_BOL") == a.data) {
                v.push_back(a);
                break;
            }
        }
    return v;
}

bool Preleva_ddt_fattura(Documento_fattura &doc, Tabella &bolle, Tabella &bolmov, uint32_t record,
                         const QString &descrizione_ddt)
{
    bolle.Refresh();
    if (record == 0 || record > bolle.RecCount()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDDT inesistente."));
        return false;
    }
    bolle.Go(record);
    const QString nome = QStringLiteral("ATTENZIONE !\n\nIl DDT n° ") + Nome_ddt(bolle);
    if (bolle.IsDeleted()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDDT inesistente."));
        return false;
    }
    // Either sign is enough, the invoice number or the state "F". Tested before the "E" check
    // below, which would also refuse an "F" document but with the less exact message.
    if (bolle.GetLong("NUMFAT") > 0 || bolle.GetTrimString("STATO").toUpper() == u"F") {
        Mostra_messaggio(nome + QStringLiteral(" è già stato fatturato."));
        return false;
    }
    if (bolle.GetTrimString("STATO").toUpper() != u"E") {
        Mostra_messaggio(nome + QStringLiteral(" non è da fatturare."));
        return false;
    }
    if (bolle.GetInteger("MMCC") != doc.testata.mmcc || bolle.GetInteger("SSSS") != doc.testata.ssss) {
        Mostra_messaggio(nome + QStringLiteral(" è intestato ad altro cliente."));
        return false;
    }
    const Ddt_atteso ddt = Ddt_corrente(bolle);
    for (const Ddt_atteso &a : doc.ddt_prelevati)
        if (a.record == record) {
            Mostra_messaggio(nome + QStringLiteral(" è già stato prelevato nel Documento."));
            return false;
        }
    const QString chiave = Numero_con_spazi(ddt.numero, 6) + Data_chiave(ddt.data) + Numero_con_spazi(ddt.causale, 3);
    auto della_bolla = [&] {
        return !bolmov.Eof() && bolmov.GetLong("NUMERO") == ddt.numero && bolmov.GetDate("DATA") == ddt.data &&
               bolmov.GetInteger("CODCAUSA") == ddt.causale;
    };
    bolmov.Refresh();
    bolmov.SetOrder(1);
    // This first walk stops at one goods line and writes nothing, so a document without goods is
    // refused while the buffer is still untouched.
    bool merce = false;
    if (bolmov.Seek(chiave))
        for (; della_bolla() && !merce; bolmov.Skip())
            merce = rigaMerceDdt(bolmov);
    if (!merce) {
        Mostra_messaggio(nome + QStringLiteral(" non ha righe da fatturare."));
        return false;
    }
    Tabella &b = doc.Buffer();
    b.AppendBlank();
    b.ReplaceString("TIPO", QStringLiteral("V"));
    b.ReplaceString("ARTICOLO", QStringLiteral(".3"));
    b.ReplaceString("DESC", descrizione_ddt + QStringLiteral(" ") + QString::number(ddt.numero) +
                                QStringLiteral(" DEL ") + Data_testo(ddt.data));
    b.Commit();
    doc.Importo_dettaglio('+', false);
    // The walk above moved bolmov, so the document's first row is sought again.
    bolmov.Seek(chiave);
    for (; della_bolla(); bolmov.Skip()) {
        if (rigaTolta(bolmov))
            continue;
        const QString s = Codice_riga_speciale(bolmov.GetTrimString("ARTICOLO").toUpper());
        if (s == u".4" || s == u".6" || s == u".7" || s == u".8" || s == u".9")
            continue;
        // A new line of the invoice: the document made the stock, order and
        // packaging effects.
        Accoda_riga_nuova_fattura(b, bolmov);
        if (s == u".1" || s == u".3" || s == u".5" ||
            (campoRigaDdt(bolmov, "TIPOCODICE") == 1 && campoRigaDdt(bolmov, "TIPOINP") == 1))
            b.ReplaceDouble("PREZZO", 0);
        b.ReplaceLong("N_BOL", ddt.numero);
        b.ReplaceDate("D_BOL", ddt.data);
        // Looks up RECART and RECTEL again from the codes before Importo_dettaglio computes the
        // line.
        doc.Riferimenti_articolo_riga();
        b.Commit();
        doc.Importo_dettaglio('+', false);
    }
    // Entered once the lines are in; from here on the loop above refuses the same record.
    doc.ddt_prelevati.push_back(ddt);
    return true;
}

void Accoda_riga_nuova_fattura(Tabella &buffer, Tabella &riga)
{
    buffer.AppendBlank();
    Copia_record(buffer, riga);
    // ELIMINATO is cleared with the links because a line holding 1 there is left out of the
    // totals.
    for (const char *campo : {"PUNTA", "ELIMINATO", "RECOCF", "ORDINE", "DETTANEW", "DETTAGLIO", "QTAIMBVUO1",
                              "QTAIMBVUO2", "PIMB1", "PIMB2", "CIMB1", "CIMB2"})
        if (buffer.FieldNum(campo) > 0)
            buffer.ReplaceDouble(campo, 0);
    for (const char *campo : {"IMBVUO_1", "IMBVUO_2", "NLOTTO"})
        if (buffer.FieldNum(campo) > 0)
            buffer.ReplaceString(campo, QString());
}

} // namespace vorn

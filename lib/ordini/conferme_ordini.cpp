/*
 * Reprints order confirmations from what the archives hold: it checks an order, finds where its
 * confirmation goes, copies its lines into a print table and has its totals computed. The two
 * checks differ in shape, the customer's filling a result for the list's row and the supplier's
 * giving back the first refusal as text. Both kinds of order then pass through one copying
 * routine, which asks a lookup function, one per kind, for what the archives add to each line, and
 * finishes with the pictures. Writes to the list go through a lock and a posting bracket. The
 * tables are shared with the caller, and these routines move their position and change their
 * active order.
 */
#include "lib/ordini/conferme_ordini.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/documento_cliente.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/segno_sotto_blocco.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/liste/conti.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/stampa/modelli_report.h"
#include "platform/ini/ini_file.h"

#include <QDir>

namespace vorn {

namespace {

// The key of a document's lines: number right-aligned in 6, "yyyymmdd".
QString chiaveOrdine(int numero, const QDate &data)
{
    // Number 123 of 5 March 2024 gives "   12320240305". The blanks on the left keep the key
    // aligned with the index, so a number without them would not be found.
    return Numero_con_spazi(numero, 6) + Data_chiave(data);
}

// Record of code in t's first order when the found key is the code itself
// (padded to larghezza), else 0; t stays where the seek ended.
uint32_t recordCodice(Tabella &t, const QString &codice, int larghezza)
{
    // A non-zero answer also leaves t on the record found, and callers go on to read other fields
    // from it. The code is compared again after the seek, ignoring case and outer blanks, so a
    // longer code that merely begins the same way gives 0.
    t.SetOrder(1);
    if (!t.Seek(codice.leftJustified(larghezza, u' ')) || t.Eof())
        return 0;
    return t.GetTrimString("CODICE").toUpper() == codice.trimmed().toUpper() ? t.RecNo() : 0;
}

bool fra(const QString &codice, const char *elenco)
{
    // The bars around the code make the match whole: ".1" is searched as "|.1|", so a lone "." or
    // "1" does not match part of an entry. An empty code is refused first.
    return !codice.isEmpty() &&
           QString::fromLatin1(elenco).contains(QLatin1Char('|') + codice + QLatin1Char('|'), Qt::CaseSensitive);
}

} // namespace

void Totali_righe_fornitore(Tabella &righe, Tabella &tab_iva, const Testata_totali_fornitore &t, Regole_totali regole,
                            bool conferma, Totali_ordine &totali, int *stato,
                            const std::function<void(int, const QString &)> &errore_iva)
{
    // The supplier's totals come from the customer routine, switched to supplier rules by
    // regole_fornitore. Fields not set here keep the defaults of Dati_totali_cliente, so a new
    // field there needs a look here too. split_muto is the opposite of messaggi.
    Dati_totali_cliente d;
    d.campo_qta = t.campo_qta;
    d.scontopag = t.scontopag;
    d.data = t.data;
    d.esenzione = t.esenzione.trimmed().toUpper();
    d.natura = false;
    d.split_muto = !t.messaggi;
    d.regole_fornitore = true;
    d.regole = regole;
    d.errore_iva = errore_iva;
    Calcola_totali_cliente(righe, tab_iva, d, conferma, totali, stato);
}

Opzioni_ordini_web Leggi_opzioni_ordini_web()
{
    Opzioni_ordini_web o;
    const QString file = QDir(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")))
                             .filePath(QStringLiteral("ORDINIWEB.ini"));
    IniFile ini;
    // A file that is absent or cannot be loaded leaves selcli at 0, which turns off the REFERENTE
    // address in Controlla_ordine_cliente.
    if (!QFileInfo::exists(file) || !ini.load(file.toStdString()))
        return o;
    const QString s = QStringLiteral("DATI");
    o.selcli = ini.readInteger(s, QStringLiteral("SELCLI"), 0);
    o.mmcc = ini.readInteger(s, QStringLiteral("MMCC"), 0);
    o.ssss = ini.readInteger(s, QStringLiteral("SSSS"), 0);
    return o;
}

Recapito_conferma Recapito_cliente(const Tabella &c)
{
    // The sequence is the priority, and each address travels with its own courtesy name. With
    // EMAILFT blank and both EMAIL and EMAILEC filled, EMAIL wins and the courtesy name is empty,
    // even if CORTESEEC has one.
    const std::pair<const char *, const char *> ordine[] = {
        {"EMAILFT", "CORTESEFT"}, {"EMAIL", nullptr}, {"EMAILEC", "CORTESEEC"}, {"EMAILPR", "CORTESEPR"}};
    for (const auto &[campo, cortese] : ordine) {
        const QString email = c.GetTrimString(campo).trimmed().toLower();
        if (!email.isEmpty())
            return {email, cortese ? c.GetTrimString(cortese).trimmed() : QString()};
    }
    return {};
}

std::array<Recapito_conferma, 4> Indirizzi_cliente(const Tabella &c)
{
    const auto campo = [&c](const char *nome) { return c.GetTrimString(nome).trimmed(); };
    return {{{campo("EMAIL"), campo("RESPONSABI")},
             {campo("EMAILFT"), campo("CORTESEFT")},
             {campo("EMAILEC"), campo("CORTESEEC")},
             {campo("EMAILPR"), campo("CORTESEPR")}}};
}

Esito_ordine_conferma Controlla_ordine_cliente(const Tabella &lista, Tabella &clienti, Tabella &condpag,
                                               Tabella &ordmovc, const Opzioni_ordini_web &web)
{
    // No check ends the routine early, so the customer's name and address are filled in even for
    // an order that is refused, and errore keeps the last refusal met. An order with an unknown
    // customer and no lines ends with "ordine senza dettagli", provided its print model is in
    // order.
    Esito_ordine_conferma e;
    const int mmcc = lista.GetInteger("MMCC"), ssss = lista.GetInteger("SSSS");
    Conto_cercato conto{.clienti = &clienti, .mmcc = mmcc, .ssss = ssss, .tipo = QStringLiteral("C")};
    const int reccli = Trova_conto(conto);
    if (reccli > 0) {
        e.reccli = uint32_t(reccli);
        // The description and the recipient are read from the record clienti stands on, so the
        // move must come before both.
        clienti.Go(e.reccli);
        e.desccli = (clienti.GetTrimString("RAG_SOC") + QLatin1Char(' ') + clienti.GetTrimString("DE_AGG1") +
                     QLatin1Char(' ') + clienti.GetTrimString("DE_AGG2"))
                        .trimmed();
        const Recapito_conferma r = Recapito_cliente(clienti);
        e.email = r.email;
        e.cortese = r.cortese;
        const QString referente = lista.GetTrimString("REFERENTE");
        // For the web shop's occasional account the address is on the order, as one customer
        // record serves many buyers. Only the address is replaced: the courtesy name stays that of
        // the customer record, and an empty REFERENTE leaves the customer's own address.
        if (web.selcli == 1 && mmcc == web.mmcc && ssss == web.ssss && !referente.isEmpty())
            e.email = referente;
    } else {
        e.errore = QStringLiteral("cliente inesistente.");
    }
    Numero_cercato pagamento{.numero = lista.GetInteger("PAGAMENTO"), .tabella = &condpag};
    if (Cerca_pagamento(pagamento) <= 0)
        e.errore = QStringLiteral("tipo di pagamento inesistente.");
    const int numero = lista.GetInteger("NUMERO");
    const QDate data = lista.GetDate("DATA");
    ordmovc.Refresh();
    ordmovc.SetOrder(1);
    // The key holds only number and date, so the soft seek stops at the first line not below it,
    // which may belong to another order; the fields are compared for that reason. Soft seek is a
    // setting of the table and is turned off at once, so that later exact seeks on it do not
    // inherit it.
    ordmovc.SetSoftSeek(true);
    ordmovc.Seek(chiaveOrdine(numero, data));
    ordmovc.SetSoftSeek(false);
    if (ordmovc.Eof() || ordmovc.GetInteger("NUMERO") != numero || ordmovc.GetDate("DATA") != data)
        e.errore = QStringLiteral("ordine senza dettagli");
    if (!Nome_modello_valido(lista.GetTrimString("MODULOSTA")) || lista.GetTrimString("NOMEMOD").isEmpty())
        e.errore = QStringLiteral("modello di stampa non presente in causale o inesistente");
    return e;
}

QString Controlla_ordine_fornitore(const Tabella &o, Tabella &fornitor, Tabella &condpag, Tabella &tab_iva,
                                   Tabella &ordmovf)
{
    const int numero = o.GetInteger("NUMERO"), mmcc = o.GetInteger("MMCC"), ssss = o.GetInteger("SSSS");
    const QDate data = o.GetDate("DATA");
    const QString verifica = QStringLiteral("\n\nVerificare l' Ordine n° ") + QString::number(numero) +
                             QStringLiteral(" del ") + Data_testo(data);
    fornitor.Refresh();
    fornitor.SetOrder(1);
    // Account 40/12 is searched as "  40  12", each part right-aligned in 4. The fields are
    // compared as well, so a seek that ended on another account is refused.
    if (!fornitor.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) || fornitor.GetInteger("MMCC") != mmcc ||
        fornitor.GetInteger("SSSS") != ssss)
        return QStringLiteral("ATTENZIONE ! Fornitore ") + QString::number(mmcc) + QLatin1Char('/') +
               QString::number(ssss) + QStringLiteral(" inesistente. Impossibile proseguire.") + verifica;
    const int pagamento = o.GetInteger("PAGAMENTO");
    condpag.Refresh();
    // The payment code is itself a record number of condpag. The range is tested before Go through
    // the short circuit, so 0, a negative or a number beyond the last record does not move the
    // table; a deleted record counts as missing.
    if (pagamento <= 0 || uint32_t(pagamento) > condpag.RecCount() ||
        (condpag.Go(uint32_t(pagamento)), condpag.Eof()) || condpag.IsDeleted())
        return QStringLiteral("ATTENZIONE ! Tipo di Pagamento ") + QString::number(pagamento) +
               QStringLiteral(" inesistente. Impossibile proseguire.") + verifica;
    const QString esenzione = o.GetTrimString("ESENZIONE").toUpper();
    // A blank exemption is normal and skips the lookup; a filled one must exist in TAB_IVA, padded
    // to 4.
    if (!esenzione.isEmpty()) {
        tab_iva.Refresh();
        if (recordCodice(tab_iva, esenzione, 4) == 0)
            return QStringLiteral("ATTENZIONE ! Esenzione \"") + esenzione.leftJustified(4, u' ') +
                   QStringLiteral("\" inesistente. Impossibile proseguire.") + verifica;
    }
    ordmovf.Refresh();
    ordmovf.SetOrder(1);
    ordmovf.SetSoftSeek(true);
    // As for the customer's lines, the soft seek may stop on another order, and one matching line
    // is enough to pass.
    ordmovf.Seek(chiaveOrdine(numero, data));
    ordmovf.SetSoftSeek(false);
    if (ordmovf.Eof() || ordmovf.GetInteger("NUMERO") != numero || ordmovf.GetDate("DATA") != data)
        return QStringLiteral("ATTENZIONE ! Dettagli inesistenti. Impossibile proseguire.") + verifica;
    return {};
}

QString Testo_logico(bool v)
{
    return v ? QStringLiteral("T") : QStringLiteral("F");
}

Risultato_segno Scrivi_riga_lista(Tabella &lista, const Scrittura_lista &s, bool messaggi)
{
    // The number and date travel as identita in the same form as the stored fields, the date as
    // "yyyymmdd", so the row can be recognised again under its lock even if the list has changed
    // since it was shown.
    const Richiesta_segno r{.tabella = &lista,
                            .record = s.record,
                            .campo = s.campo,
                            .mostrato = s.mostrato,
                            .identita = {{"NUMERO", QString::number(s.numero)}, {"DATA", Data_chiave(s.data)}},
                            .documento = QStringLiteral("Conferma dell'ordine n° ") + QString::number(s.numero) +
                                         QStringLiteral(" del ") + Data_testo(s.data),
                            .cartella = Sessione_corrente().Area_comune_2,
                            .scrivi = s.scrivi};
    return Cambia_segno_sotto_blocco(r, messaggi);
}

bool Scrivi_righe_lista(Tabella &lista, const std::vector<Scrittura_lista> &righe, const QString &documento,
                        bool messaggi)
{
    if (righe.empty())
        return true;
    // Only the locks taken by this call are collected here, and rilascia gives back just those.
    std::vector<uint32_t> prese;
    const auto rilascia = [&] {
        for (uint32_t r : prese)
            lista.Unlock(r);
    };
    bool ok = true;
    {
        // The inner block makes the bracket object end before rilascia runs, so the rows are still
        // locked while the bracket is closed or undone. If the bracket cannot start, no lock has
        // been taken yet and the routine can return directly.
        Registrazione reg;
        if (!reg.Inizia(documento, Sessione_corrente().Area_comune_2))
            return false;
        for (const Scrittura_lista &s : righe) {
            // A row the caller had already locked is not added to prese, so it is still locked
            // when the routine returns. The test has to come before the write, which may take the
            // lock itself.
            const bool tenuto = lista.Locked(s.record);
            const Risultato_segno e = Scrivi_riga_lista(lista, s, messaggi);
            if (!tenuto && lista.Locked(s.record))
                prese.push_back(s.record);
            // Only these two outcomes stop the loop and undo the rows written before. Any other
            // outcome, such as a row no longer as shown, lets the remaining rows go on.
            if (e.esito == Esito_segno::Errore || e.esito == Esito_segno::Abbandonato) {
                ok = false;
                break;
            }
        }
        if (ok)
            ok = reg.Termina();
        else
            reg.Annulla(false);
    }
    rilascia();
    return ok;
}

bool Riga_senza_archivio_cliente(const QString &articolo)
{
    // ".7" is not in the list, so such a line is still looked up by its type like an ordinary
    // code.
    return fra(Codice_riga_speciale(articolo), "|.1|.2|.3|.4|.5|.6|.8|.9|");
}

bool Riga_senza_archivio_fornitore(const QString &articolo)
{
    // Only the first two characters count here: ".1ABC" is taken as ".1", while a lone "." becomes
    // ". " and matches nothing. Unlike the customer's list, ".8" is absent and goes through the
    // lookup.
    return fra(articolo.trimmed().left(2).leftJustified(2, u' '), "|.1|.2|.3|.4|.5|.6|.9|");
}

namespace {

// What a print's line takes from the archives beside the stored line.
struct Dati_riga_conferma
{
    uint32_t recart = 0, recgru = 0;
    int tipocodice = 0, tipoinp = 0;
    QString descsta, nota, cliart;
};

// The lines numero/data of sorgente (first order) copied into righe
// (emptied first), each with what dati finds for its kind and code; the
// fields righe lacks are left out. The lines copied.
int copiaRighe(Tabella &sorgente, Tabella &righe, int numero, const QDate &data,
               const std::function<Dati_riga_conferma(const QString &tipo, const QString &articolo)> &dati)
{
    righe.Zap();
    int n = 0;
    sorgente.Refresh();
    sorgente.SetOrder(1);
    sorgente.SetSoftSeek(true);
    sorgente.Seek(chiaveOrdine(numero, data));
    sorgente.SetSoftSeek(false);
    // The lines of one order are adjacent in the first order, so the first line with another
    // number or date ends the copy. dati runs inside this loop and must leave sorgente on its
    // record, since the copy and the Skip both start from there.
    for (; !sorgente.Eof() && sorgente.GetInteger("NUMERO") == numero && sorgente.GetDate("DATA") == data;
         sorgente.Skip(1)) {
        const QString tipo = sorgente.GetTrimString("TIPO").toUpper();
        const QString articolo = sorgente.GetTrimString("ARTICOLO").toUpper();
        // A line without a code takes zeros and empty texts and calls no lookup, but is still
        // copied and counted.
        const Dati_riga_conferma k = articolo.isEmpty() ? Dati_riga_conferma{} : dati(tipo, articolo);
        righe.AppendBlank();
        // The whole record is copied first and the single fields afterwards; in the reverse order
        // the copy could overwrite the upper-case type and code and the looked-up values.
        Copia_record(righe, sorgente, false);
        righe.ReplaceString("TIPO", tipo);
        righe.ReplaceString("ARTICOLO", articolo);
        const std::pair<const char *, double> numeri[] = {
            {"RECART", k.recart}, {"RECGRU", k.recgru}, {"TIPOCODICE", k.tipocodice}, {"TIPOINP", k.tipoinp}};
        for (const auto &[campo, v] : numeri)
            if (righe.FieldNum(campo) > 0)
                righe.ReplaceDouble(campo, v);
        for (const auto &[campo, v] : {std::pair<const char *, QString>{"DESCSTA", k.descsta}, {"CLIART", k.cliart}})
            if (righe.FieldNum(campo) > 0)
                righe.ReplaceString(campo, v);
        if (righe.FieldNum("NOTE") > 0)
            righe.ReplaceMemo("NOTE", k.nota);
        righe.Commit();
        ++n;
    }
    // The pictures need RECART, so they come once all lines are written. The call moves righe
    // through its records, and callers cannot count on its position afterwards.
    Immagini_righe(righe);
    return n;
}

} // namespace

int Righe_conferma_cliente(Tabelle_righe_cliente &t, Tabella &righe, int numero, const QDate &data, int mmcc, int ssss)
{
    const QString chiave = chiaveOrdine(numero, data);
    return copiaRighe(t.ordmovc, righe, numero, data, [&](const QString &tipo, const QString &articolo) {
        Dati_riga_conferma k;
        if (Riga_senza_archivio_cliente(articolo))
            return k;
        if (tipo == u"A") {
            k.recart = recordCodice(t.articoli, articolo, 20);
            // CODICESTAM is read before the next lookup, because that one moves articoli to the
            // print article. descsta then comes from the other record, while recart keeps the
            // line's own.
            const QString stam = k.recart > 0 ? t.articoli.GetTrimString("CODICESTAM").toUpper() : QString();
            if (!stam.isEmpty() && recordCodice(t.articoli, stam, 20) > 0)
                k.descsta = t.articoli.GetTrimString("DESC");
            Condizioni_lette cv;
            if (k.recart > 0 && Trova_condizioni_vendita(mmcc, ssss, articolo, cv, &t.condvend, true) > 0)
                k.cliart = cv.codice_cliente;
            t.ordnotc.Refresh();
            t.ordnotc.SetOrder(1);
            // The line number is read from ordmovc itself, which copiaRighe is holding on the line
            // being copied.
            const int dettaglio = t.ordmovc.GetInteger("DETTAGLIO");
            if (t.ordnotc.Seek(chiave + Numero_con_spazi(dettaglio, 4)) && t.ordnotc.GetInteger("NUMERO") == numero &&
                t.ordnotc.GetDate("DATA") == data && t.ordnotc.GetInteger("DETTAGLIO") == dettaglio)
                k.nota = t.ordnotc.GetMemo("NOTE");
        } else if (tipo == u"M") {
            k.recart = recordCodice(t.mezzi, articolo, 20);
        } else if (tipo == u"V") {
            k.recart = recordCodice(t.artvar, articolo, 20);
            if (k.recart > 0) {
                k.tipocodice = t.artvar.GetInteger("TIPOCODICE");
                k.tipoinp = t.artvar.GetInteger("TIPOINP");
            }
        }
        return k;
    });
}

int Righe_conferma_fornitore(Tabelle_righe_fornitore &t, Tabella &righe, int numero, const QDate &data)
{
    return copiaRighe(t.ordmovf, righe, numero, data, [&](const QString &tipo, const QString &articolo) {
        Dati_riga_conferma k;
        if (Riga_senza_archivio_fornitore(articolo))
            return k;
        // An unknown type leaves arch null and recart 0. The group is read through arch only when
        // recart is above 0, which cannot happen with a null arch.
        Tabella *arch = tipo == u"A" ? &t.articoli : tipo == u"M" ? &t.mezzi : tipo == u"V" ? &t.artvar : nullptr;
        if (arch)
            k.recart = recordCodice(*arch, articolo, 20);
        QString gruppo;
        // Miscellaneous codes bring their type fields and no group; articles and vehicles bring
        // the group, whose record is looked up below by a code padded to 10.
        if (k.recart > 0 && tipo == u"V") {
            k.tipocodice = t.artvar.GetInteger("TIPOCODICE");
            k.tipoinp = t.artvar.GetInteger("TIPOINP");
        } else if (k.recart > 0) {
            gruppo = arch->GetTrimString("GRUPPO").toUpper();
        }
        if (!gruppo.isEmpty()) {
            t.gruppi.Refresh();
            t.gruppi.SetOrder(1);
            if (t.gruppi.Seek(gruppo.leftJustified(10, u' ')) && t.gruppi.GetTrimString("CODICE").toUpper() == gruppo)
                k.recgru = t.gruppi.RecNo();
        }
        return k;
    });
}

void Immagini_righe(Tabella &righe)
{
    // The rows are walked by record number, so the active order has no effect. A row needs type A
    // and a RECART above 0, and one without a picture keeps its IMMAGINE as it was.
    for (uint32_t i = 1; i <= righe.RecCount(); ++i) {
        righe.Go(i);
        if (righe.GetTrimString("TIPO").toUpper() != u"A" || righe.GetInteger("RECART") <= 0)
            continue;
        const QString immagine = Immagine_articolo(righe.GetTrimString("ARTICOLO"), false);
        if (!immagine.isEmpty()) {
            righe.ReplaceString("IMMAGINE", immagine);
            righe.Commit();
        }
    }
}

} // namespace vorn

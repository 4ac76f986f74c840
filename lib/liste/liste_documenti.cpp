/*
 * Opens the document lists: parametri fills a request, the header table is refreshed, ordered and
 * put on its last document, and mostra passes the request to the hook of its kind. Plain lists go
 * through apri; lists limited to one customer or party kind go through apri_in_ambito, which sets
 * a scope and calls back to undo it. The openers return a record number, 0 for no pick or a caught
 * table error. The remaining functions check a picked quote, hand a document to its form or look
 * up a campaign.
 */
#include "lib/liste/liste_documenti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabella_richiesta.h"
#include "lib/controlli/conversioni.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace vorn {

namespace {

// Shows the list of the kind over the header as it stands; the chosen
// record, or 0.
int mostra(Parametri_lista_documenti &p)
{
    // Read after the callers have set the order and gone to the bottom, so the list starts on the
    // last document of that order; 0 when there is none.
    p.record_iniziale = p.testate->Eof() ? 0 : p.testate->RecNo();
    const auto &gancio = Ganci_lib().liste_documenti[p.tipo];
    int scelto = 0;
    if (gancio)
        scelto = gancio(p);
    // The hook's number serves only as yes or no; the record comes from the table, which the form
    // must leave on its choice.
    return scelto <= 0 ? 0 : int(p.testate->RecNo());
}

// The common steps: refresh, the order, the last document, the list. After
// Esc the table stays where the list left it (in that order, on no record).
// A caller's after-scroll handler hangs on its own grid, not on the table,
// so it cannot run while the list moves the table: none to put aside.
int apri(Parametri_lista_documenti p, int ordine)
{
    // The request is a copy, so the order and starting record written into it do not reach the
    // caller's own pack.
    p.ordine = ordine;
    if (!Ganci_lib().liste_documenti[p.tipo])
        return 0; // no list to show: the table is not touched
    Tabella &t = *p.testate;
    try {
        t.Refresh();
        t.SetOrder(ordine);
        t.GoBottom();
        return mostra(p);
    } catch (const TableError &e) {
        // A lock gives 0 without a message, just like Esc; other errors are shown first.
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
    }
    return 0;
}

// The request of a kind: its lookup tables in the kind's order.
Parametri_lista_documenti parametri(Lista_documenti tipo, Tabella &testate, std::initializer_list<Tabella *> tabelle,
                                    bool ricerca = true, const QString &xbase = {}, const QString &sql = {})
{
    Parametri_lista_documenti p;
    p.tipo = tipo;
    p.testate = &testate;
    p.ricerca = ricerca;
    p.condizione_xbase = xbase;
    p.condizione_sql = sql;
    // Each kind has its own sequence of member pointers, and the tables are matched to it by
    // position. A caller must list them in that sequence and pass no more than the kind has; a
    // null table is stored as null.
    const auto &campi = Anagrafiche_lista_documenti(tipo);
    size_t k = 0;
    for (Tabella *tabella : tabelle)
        p.*campi[k++] = tabella;
    return p;
}

// The list over the scope chiave of order ordine, the table unscoped and
// refreshed first; rimetti puts it back after the list (scelto, the record
// before, the order before).
template <typename Rimetti>
int apri_in_ambito(Parametri_lista_documenti p, int ordine, const QString &chiave, Rimetti rimetti)
{
    Tabella &t = *p.testate;
    const int ordine_prima = t.IndexOrd();
    int scelto = 0;
    try {
        t.ClearScope();
        t.Refresh();
        // Taken once the old scope is gone and before the new scope and GoBottom move the table,
        // so rimetti can return to it.
        const uint32_t prima = t.Eof() ? 0 : t.RecNo();
        t.SetOrder(ordine);
        // Follows SetOrder because the scope applies to the order in use. The same key at both
        // ends keeps just the records with that key.
        t.SetScope(chiave, chiave);
        t.GoBottom();
        scelto = mostra(p);
        // Inside the try on purpose of the result: an error while putting the table back also ends
        // in 0, even after a pick.
        rimetti(scelto, prima, ordine_prima);
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        t.ClearScope();
        return 0;
    }
    return scelto > 0 ? scelto : 0;
}

} // namespace

int Apri_lista_documenti(Lista_documenti tipo, Tabella &testate, Tabella *anagrafica, int ordine, bool ricerca,
                         const QString &xbase, const QString &sql)
{
    return apri(parametri(tipo, testate, {anagrafica}, ricerca, xbase, sql), ordine);
}

int Lista_tagliandi(Tabella &tagliand, Tabella *clienti)
{
    return Apri_lista_tagliandi(tagliand, clienti, 1, true, QString(), QString());
}

int Apri_lista_schede_aperte(Tabella &officina, Tabella *clienti)
{
    // The condition exists in two forms: the xBase one filters the table here, and both go to the
    // list. A change to what counts as open must reach both, and the scope below.
    const QString xbase = QStringLiteral("EMPTY(STATO) .OR. UPPER(STATO)=\"A\"");
    const QString sql = QStringLiteral("(A.STATO IS NULL) OR (UPPER(A.STATO)='A')");
    Tabella &t = officina;
    const int ordine_prima = t.IndexOrd();
    // Undoes the restriction. The scope was set on order 5 while the list runs in order 9, so
    // order 5 is selected again before ClearScope; the caller's order comes last.
    auto libera = [&t, ordine_prima] {
        t.Query(QString());
        t.SetOrder(5);
        t.ClearScope();
        t.SetOrder(ordine_prima);
    };
    int scelto = 0;
    try {
        t.Refresh();
        t.SetOrder(5);
        // The range alone is too wide: a state such as "1" sorts between blank and "A". The filter
        // that follows removes those.
        t.SetScope(QStringLiteral(" "), QStringLiteral("A"));
        // When the filter cannot be set, the list is not shown and the restriction is undone.
        if (!t.Query(xbase)) {
            libera();
            return 0;
        }
        scelto = Apri_lista_schede_officina(t, clienti, 9, true, xbase, sql);
        libera();
        // Comes after libera, since dropping the filter and changing orders can move the table off
        // the chosen sheet.
        if (scelto > 0)
            t.Go(uint32_t(scelto));
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked}))
            Mostra_errore_tabella(e);
        // The error may have struck while the scope or filter was on, so the release is tried here
        // too; a second failure is handled on the spot so that it does not escape.
        try {
            libera();
        } catch (const TableError &e2) {
            if (!e2.is({TableError::Kind::Locked}))
                Mostra_errore_tabella(e2);
        }
        return 0;
    }
    return std::max(scelto, 0);
}

int Apri_lista_ddt(Parametri_lista_documenti richiesta)
{
    // The header table is dereferenced in apri, so a request without one ends here.
    if (!richiesta.testate)
        return 0;
    richiesta.tipo = Lista_documenti::Ddt;
    return apri(richiesta, richiesta.ordine);
}

int Apri_lista_fatture(Tabella &testate, Tabella *clienti, Tabella *agenti, Tabella *commesse, Tabella *causali,
                       int ordine)
{
    return apri(parametri(Lista_documenti::Fatture, testate, {clienti, agenti, commesse, causali}), ordine);
}

int Apri_lista_ricevute(Tabella &testate, Tabella *clienti, Tabella *causali, int ordine)
{
    return apri(parametri(Lista_documenti::Ricevute, testate, {clienti, causali}), ordine);
}

int Apri_lista_movimenti(Tabella &testate, Tabella *clienti, Tabella *fornitori, Tabella *commesse, Tabella *causali,
                         int ordine)
{
    return apri(parametri(Lista_documenti::Movimenti, testate, {clienti, fornitori, commesse, causali}), ordine);
}

int Apri_lista_incassi(Tabella &testate, Tabella *clienti, Tabella *tipi_pagamento, Tabella *causali, int ordine)
{
    return apri(parametri(Lista_documenti::Incassi, testate, {clienti, tipi_pagamento, causali}), ordine);
}

int Apri_lista_ricevute_cliente(Tabella &testate, Tabella *clienti, Tabella *causali, int mmcc, int ssss)
{
    if (mmcc <= 0 || ssss <= 0)
        return Apri_lista_ricevute(testate, clienti, causali, 1);
    // The customer limit also travels in the request, in both dialects: account 12, 345 gives
    // "MMCC=12 .AND. SSSS=345" and "(A.MMCC=12) AND (A.SSSS=345)".
    auto p = parametri(Lista_documenti::Ricevute, testate, {clienti, causali}, true,
                       QStringLiteral("MMCC=%1 .AND. SSSS=%2").arg(mmcc).arg(ssss),
                       QStringLiteral("(A.MMCC=%1) AND (A.SSSS=%2)").arg(mmcc).arg(ssss));
    // apri_in_ambito sets the table's order but does not write it into the request.
    p.ordine = 3;
    const QString chiave = Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
    return apri_in_ambito(p, 3, chiave, [&testate](int scelto, uint32_t prima, int ordine_prima) {
        // Read before the scope and order change, which can move the table. After a pick the table
        // returns to this record, otherwise to the one it had on entry, if any.
        const uint32_t dopo = testate.Eof() ? 0 : testate.RecNo();
        testate.ClearScope();
        testate.SetOrder(ordine_prima);
        if (scelto > 0)
            testate.Go(dopo);
        else if (prima > 0)
            testate.Go(prima);
    });
}

int Apri_lista_assegni(Tabella &assegni, Tabella *clienti_fornitori, int ordine, const QString &tipo_parte)
{
    auto p = parametri(Lista_documenti::Assegni, assegni, {clienti_fornitori});
    p.tipo_parte = tipo_parte;
    // The pick is not left under the table: the caller gets it only as the returned number and has
    // to go to it.
    return apri_in_ambito(p, ordine, tipo_parte, [&assegni](int, uint32_t prima, int) {
        assegni.ClearScope();
        assegni.Refresh();
        if (prima > 0)
            assegni.Go(prima);
        else
            assegni.GoBottom();
    });
}

uint32_t Preventivo_scelto(Tabella &testate, int scelto)
{
    // Cleared before SetOrder, while the order that carries the scope is still the current one.
    testate.ClearScope();
    testate.SetOrder(1);
    try {
        testate.Query(QString());
    } catch (const TableError &e) {
        // The error is shown and the work goes on, so the pick is still checked below.
        Mostra_errore_tabella(e);
    }
    if (scelto <= 0)
        return 0;
    testate.Go(uint32_t(scelto));
    if (testate.Eof() || testate.IsDeleted() || testate.GetLong("NUMERO") <= 0)
        return 0;
    return uint32_t(scelto);
}

bool Apri_documento_in_modifica(Lista_documenti tipo, uint32_t record)
{
    const auto &gancio = Ganci_lib().apri_documento;
    // Record 0 and an absent hook stop the chain before any call; otherwise the hook's own answer
    // is returned.
    return record > 0 && gancio && gancio(tipo, record);
}

int Trova_campagna(int numero, Tabella *campagne)
{
    if (numero <= 0)
        return 0;
    Tabella_richiesta t(campagne, QStringLiteral("CAMPAGNE"));
    if (!t)
        return 0;
    try {
        t->Refresh();
        t->SetOrder(1);
        // The number is read back because a seek with soft seek on can stop on a neighbour: a miss
        // on 12 could stand on 13.
        if (t->Seek(Numero_con_spazi(numero, 6)) && t->GetInteger("NUMERO") == numero)
            return int(t->RecNo());
    } catch (const TableError &e) {
        // A lookup: not found; anything else is shown.
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
    }
    return 0;
}

} // namespace vorn

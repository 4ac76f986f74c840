#pragma once
// The documents of one agent on an order whose key begins with the agent
// code (4, right-aligned) and the date (yyyymmdd): one soft seek, then the
// walk until another agent or the first document past the end.

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/liste/selezione_agenti.h"

#include <QDate>
#include <QString>

namespace vorn {

// "yyyymmdd", empty for no date: dates compared as the keys hold them.
inline QString Giorno_chiave(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

inline QString Data_testo_documento(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// " N° 12 del 01.02.2025" of the document the table stands on.
inline QString Numero_e_data(const Tabella &t)
{
    return QStringLiteral(" N° ") + QString::number(t.GetInteger("NUMERO")) + QStringLiteral(" del ") +
           Data_testo_documento(t.GetDate("DATA"));
}

// fai(data) for each document from da (every one of the agent when da is
// invalid) to a (no end when invalid); false from fai stops the walk and
// is returned.
template <class F>
bool Per_documenti_agente(Tabella &t, int ordine, int codage, const QDate &da, const QDate &a, F &&fai)
{
    const QString fine = Giorno_chiave(a);
    t.SetOrder(ordine);
    const SkipRun corsa(t);
    t.SetSoftSeek(true);
    t.Seek(Numero_con_spazi(codage, 4) + Giorno_chiave(da));
    t.SetSoftSeek(false);
    for (; !t.Eof() && t.GetInteger("CODAGE") == codage; t.Skip()) {
        const QDate data = t.GetDate("DATA");
        if (!fine.isEmpty() && Giorno_chiave(data) > fine)
            break;
        if (!fai(data))
            return false;
    }
    return true;
}

// fai(codice, nome in upper case) for each agent of the selection, in name
// order, the name shown in panel 0 and Esc polled at every agent; false
// (from Esc or from fai) stops the walk and is returned.
template <class F>
bool Per_agenti_selezionati(Tabella &agenti, const Valori_selezione_agenti &v, Operazione_lunga &op, F &&fai)
{
    agenti.SetOrder(1);
    const SkipRun corsa(agenti);
    for (agenti.GoTop(); !agenti.Eof(); agenti.Skip()) {
        const QString nome = agenti.GetTrimString("NOMINATIVO").toUpper();
        op.mostra(QStringLiteral(" Agente ") + nome, 0);
        op.mostra(QString(), 1);
        if (op.abbandonato())
            return false;
        if (!Agente_selezionato(agenti, v))
            continue;
        const uint32_t rec = agenti.RecNo();
        if (!fai(int(rec), nome))
            return false;
        agenti.Go(rec);
    }
    return true;
}

} // namespace vorn

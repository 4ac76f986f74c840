/*
 * Looks a hotel up by code or name, through a list the user picks from or silently. Both ways trim
 * and upper-case the text, pad it to the key width of the order and seek with soft seek off, so
 * only a full key counts as a hit. The list way puts order and record back when nothing is chosen;
 * the silent one leaves the table where its seek ended.
 */
#include "lib/anagrafiche/alberghi.h"

#include "lib/archivi/archivi.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"

#include <QDebug>

#include <memory>

namespace vorn {

namespace {

// The last argument also cuts, so the key has exactly 4 or 60 characters: in order 1 "AB" gains
// two blanks and "ABCDE" becomes "ABCD".
QString Chiave_albergo(const QString &testo, int ordine)
{
    return testo.leftJustified(ordine == 2 ? 60 : 4, QLatin1Char(' '), true);
}

} // namespace

int Apri_lista_alberghi(Tabella &alberghi, const QString &testo_dato, int ordine, bool sempre_lista)
{
    const uint32_t record = alberghi.Eof() ? 0 : alberghi.RecNo();
    const int ordine_prima = alberghi.IndexOrd();
    const QString testo = testo_dato.trimmed().toUpper();
    const bool soft = alberghi.SoftSeek();
    bool trovato = false;
    try {
        alberghi.Refresh();
        alberghi.SetOrder(ordine);
        alberghi.GoTop();
        alberghi.SetSoftSeek(false);
        trovato = !testo.isEmpty() && alberghi.Seek(Chiave_albergo(testo, ordine));
        if (sempre_lista || !trovato) {
            // A text that begins no key opens the list on the first record.
            alberghi.SetSoftSeek(true);
            alberghi.Seek(testo);
            if (alberghi.Eof() || !alberghi.Found())
                alberghi.GoTop();
            alberghi.SetSoftSeek(soft);
            Parametri_lista_alberghi p;
            const auto &gancio = Ganci_lib().liste.alberghi;
            if (!gancio)
                qWarning("Lista non registrata");
            // The hook answers only whether a choice was made. The record number is read from the
            // table afterwards, so the hook must leave the table on the chosen row.
            trovato = gancio && gancio(alberghi, p) > 0;
        }
        alberghi.SetSoftSeek(soft);
        if (trovato && !alberghi.Eof())
            return int(alberghi.RecNo());
        alberghi.Refresh();
        if (ordine_prima > 0)
            alberghi.SetOrder(ordine_prima);
        alberghi.Go(record);
    } catch (const TableError &e) {
        alberghi.SetSoftSeek(soft);
        Errore_tabella(alberghi, e);
    }
    return 0;
}

int Trova_albergo(const QString &testo_dato, QString &nome, QString &codice, int ordine, Tabella *alberghi,
                  bool imposta_ordine)
{
    nome.clear();
    codice.clear();
    const QString testo = testo_dato.trimmed().toUpper();
    if (testo.isEmpty())
        return 0;
    if (ordine < 1 || ordine > 2)
        ordine = 1;
    std::unique_ptr<Tabella> propria;
    if (!alberghi) {
        propria = std::make_unique<Tabella>(QStringLiteral("TRU_ALBE"));
        Tabella catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {propria.get()}, {}, catalogo, true))
            return 0;
        alberghi = propria.get();
    }
    Tabella &t = *alberghi;
    try {
        if (imposta_ordine) {
            t.Refresh();
            t.SetOrder(ordine);
        }
        const bool soft = t.SoftSeek();
        t.SetSoftSeek(false);
        const bool trovato = t.Seek(Chiave_albergo(testo, ordine));
        t.SetSoftSeek(soft);
        // A text longer than the key was cut before the seek, so the whole field is compared
        // again: "ABCDE" finds the hotel "ABCD" in order 1 and is refused here.
        if (!trovato || t.GetTrimString(ordine == 2 ? "NOME" : "CODICE").trimmed().toUpper() != testo)
            return 0;
        nome = t.GetTrimString("NOME");
        codice = t.GetTrimString("CODICE").trimmed().toUpper();
        return int(t.RecNo());
    } catch (const TableError &e) {
        Errore_tabella(t, e);
        return 0;
    }
}

} // namespace vorn

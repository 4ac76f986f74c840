/*
 * Looks up vehicle models and frames in the caller's tables and hands back a record number, with 0
 * standing for no result. The lists are reached through the hooks of Ganci_lib(), so a hook that
 * is not registered leaves a warning in the log and counts as no choice. A direct search pads the
 * text to the full key length and needs a hit on a whole key; the list of models is merely placed
 * near the text. Soft seek, order and scope are state of the table shared with the caller, which
 * is why the steps that change them run in a fixed sequence. Table errors caught here are reported
 * through Errore_tabella and turned into 0.
 */
#include "lib/documenti/base/mezzi.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/base/telai.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"

#include <QDebug>

#include <memory>

namespace vorn {

namespace {

QString Pulito(const QString &s)
{
    return s.trimmed().toUpper();
}

} // namespace

bool Mezzo_selezionabile(Tabella &mezzi, bool tutti_i_messaggi)
{
    bool ok = true;
    if (Pulito(mezzi.GetTrimString("STATUSD")) == QLatin1String("BL")) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Mezzo non selezionabile"));
        ok = false;
        // Without tutti_i_messaggi a model that is both blocked and deactivated shows one message;
        // with it, both are shown.
        if (!tutti_i_messaggi)
            return false;
    }
    if (mezzi.GetInteger("ATTIVO") == 1) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Mezzo disattivato"));
        ok = false;
    }
    return ok;
}

int Apri_lista_mezzi(Tabella &mezzi, Tabella *fornitori, const QString &testo, int ordine, bool sempre_lista,
                     bool senza_controlli)
{
    // Soft seek belongs to the caller's table, so the normal exit and the catch both put this
    // value back.
    const bool soft = mezzi.SoftSeek();
    try {
        mezzi.Refresh();
        mezzi.SetOrder(ordine);
        mezzi.GoTop();
        mezzi.SetSoftSeek(false);
        // The text "AB12" in order 1 becomes a key of 20 characters, so a longer code that begins
        // with AB12 is no direct hit. Text beyond the key length is cut.
        bool trovato =
            !testo.isEmpty() && mezzi.Seek(testo.leftJustified(ordine == 2 ? 90 : 20, QLatin1Char(' '), true));
        if (sempre_lista || !trovato) {
            mezzi.SetSoftSeek(true);
            // A text that begins no key opens the list on the first record.
            mezzi.Seek(testo.trimmed());
            if (mezzi.Eof() || !mezzi.Found())
                mezzi.GoTop();
            // Put back before the hook runs, so that the list works under the caller's own
            // setting.
            mezzi.SetSoftSeek(soft);
            Parametri_lista_mezzi p;
            p.fornitori = fornitori;
            p.senza_controlli = senza_controlli;
            const auto &gancio = Ganci_lib().liste.mezzi;
            if (!gancio)
                qWarning("Lista non registrata");
            trovato = gancio && gancio(mezzi, p) > 0;
        }
        mezzi.SetSoftSeek(soft);
        // A direct hit and a choice from the list both pass here, so typing the code does not get
        // round the refusal.
        if (trovato && !senza_controlli && !mezzi.Eof())
            trovato = Mezzo_selezionabile(mezzi, true);
        return trovato && !mezzi.Eof() ? int(mezzi.RecNo()) : 0;
    } catch (const TableError &e) {
        mezzi.SetSoftSeek(soft);
        Errore_tabella(mezzi, e);
        return 0;
    }
}

int Trova_mezzo(Mezzo_cercato &c)
{
    c.descrizione.clear();
    c.codice.clear();
    const QString testo = Pulito(c.testo);
    const int ordine = c.ordine;
    Tabella *mezzi = c.mezzi;
    // Local copies, because a table opened here overrides both flags.
    bool ripristina = c.ripristina, imposta_ordine = c.imposta_ordine;
    if (testo.isEmpty())
        return 0;
    std::unique_ptr<Tabella> propria;
    if (!mezzi) {
        propria = std::make_unique<Tabella>(QStringLiteral("MEZZI"));
        Tabella catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {propria.get()}, {}, catalogo, true))
            return 0;
        mezzi = propria.get();
        // A table just opened has no position of the caller's to go back to, but it still needs
        // its order set before the seek.
        imposta_ordine = true;
        ripristina = false;
    }
    Tabella &t = *mezzi;
    const uint32_t record = t.Eof() ? 0 : t.RecNo();
    const int ordine_prima = t.IndexOrd();
    int risultato = 0;
    try {
        if (imposta_ordine) {
            t.Refresh();
            t.SetOrder(ordine == 1 || ordine == 2 ? ordine : 0);
        }
        if (ordine == 1 || ordine == 2) {
            const bool soft = t.SoftSeek();
            t.SetSoftSeek(false);
            const bool trovato = t.Seek(testo.leftJustified(ordine == 2 ? 90 : 20, QLatin1Char(' '), true));
            t.SetSoftSeek(soft);
            // The seek key is cut to 20 or 90 characters, so a text of 25 could hit a code on its
            // first 20 alone. Comparing the whole field with the whole text rejects that.
            if (trovato && Pulito(t.GetTrimString(ordine == 2 ? "DESC" : "CODICE")) == testo) {
                risultato = int(t.RecNo());
                c.descrizione = t.GetTrimString("DESC");
                c.codice = Pulito(t.GetTrimString("CODICE"));
            }
        }
        if (ripristina) {
            t.SetOrder(ordine_prima);
            t.Go(record);
        }
    } catch (const TableError &e) {
        Errore_tabella(t, e);
        risultato = 0;
    }
    return risultato;
}

QString Filtro_telai_disponibili(const QString &codice_mezzo, const QString &segno, QStringList &parametri)
{
    // The list is replaced, not extended. The code travels as a bound value, so a quote inside it
    // cannot break the condition.
    parametri = {Pulito(codice_mezzo)};
    const QString modello = QStringLiteral("CODICE=?2");
    if (segno.trimmed() == QLatin1String("+"))
        return modello + QStringLiteral(" AND GIACENZA IS NULL");
    // A sign other than "+", even an empty one, is treated as an unload: the frame must be in
    // stock and have both commitment columns null.
    return modello + QStringLiteral(" AND GIACENZA=1 AND IMPEGNATO IS NULL AND IMPECONTR IS NULL");
}

int Apri_lista_telai_disponibili(Tabella &mezzitel, Parametri_telai_disponibili p)
{
    p.codice_mezzo = Pulito(p.codice_mezzo);
    p.segno = p.segno.trimmed();
    p.iva_margine_vendita = Pulito(p.iva_margine_vendita);
    p.iva_margine_acquisto = Pulito(p.iva_margine_acquisto);
    p.filtro_sql = Filtro_telai_disponibili(p.codice_mezzo, p.segno, p.parametri_sql);
    try {
        mezzitel.Refresh();
        mezzitel.SetOrder(4);
        // For the model "AB12" a load gives AB12, 16 blanks and "0". Using the same key as both
        // bounds confines the table to that model and digit; the commitment columns are tested in
        // the SQL filter alone.
        const QString chiave = p.codice_mezzo.leftJustified(20, QLatin1Char(' '), true) +
                               (p.segno == QLatin1String("+") ? QStringLiteral("0") : QStringLiteral("1"));
        mezzitel.SetScope(chiave, chiave);
        mezzitel.GoTop();
    } catch (const TableError &e) {
        Errore_tabella(mezzitel, e);
        return 0;
    }
    const auto &gancio = Ganci_lib().liste.telai_disponibili;
    if (!gancio)
        qWarning("Lista non registrata");
    const int scelto = gancio ? gancio(mezzitel, p) : 0;
    // The record comes from where the hook left the table; the value it returned just tells
    // whether something was chosen.
    return scelto > 0 && !mezzitel.Eof() ? int(mezzitel.RecNo()) : 0;
}

} // namespace vorn

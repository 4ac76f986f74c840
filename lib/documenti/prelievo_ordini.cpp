/*
 * Brings the open lines of one order into a stock movement in two passes over a work buffer.
 * Riempi_buffer_ordine walks the order's lines by number and date, puts a heading row before them
 * and marks the rows that start selected. Preleva_righe_ordine reads the buffer again, once
 * quantities and selections may have changed, and appends movement rows for those it accepts. The
 * two passes meet in the buffer's fields: QTA proposes the quantity, PUNTA holds the order line's
 * record, RECART and RECTEL the archive records found.
 */
#include "lib/documenti/prelievo_ordini.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/globali.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/disponibilita.h"
#include "lib/documenti/importi.h"
#include "lib/documenti/movimenti_magazzino.h"
#include "lib/documenti/ordini_movimento.h"
#include "lib/documenti/prelievi_movimento.h"
#include "lib/documenti/righe_prelievo.h"
#include "platform/table/table_error.h"

#include <QDate>

namespace vorn {

namespace {

// With an empty segno no stock check is made; with an empty tipi no order line can start selected.
struct Causale_prelievo
{
    QString segno, tipi, tipo, cli_for;
    bool usato = false;
};

// The causal's code is used as a record number in CAUSAMAG. A code of 0 or past the last record
// leaves segno and tipi empty and usato false, while tipo and cli_for still come from the
// movement.
Causale_prelievo causale(Movimento_magazzino &m)
{
    Causale_prelievo c;
    c.tipo = m.causale.tipo;
    c.cli_for = m.causale.cli_for;
    Tabella &t = m.Tabella_di(QStringLiteral("CAUSAMAG"));
    if (m.causale.codice > 0 && uint32_t(m.causale.codice) <= t.RecCount()) {
        t.Go(uint32_t(m.causale.codice));
        c.segno = t.GetTrimString("GIACENZA");
        c.tipi = Tipi_righe_causale(t.GetString("SELARTICO"));
        c.usato = t.GetTrimString("USATO").toUpper() == u"S";
    }
    return c;
}

} // namespace

// The buffer is emptied before the header is checked, so a record number of 0 or past the end
// returns zeros and an empty buffer. The header's number and date are the key that finds the
// lines. The heading row is not counted in the result.
Esito_riempimento Riempi_buffer_ordine(Movimento_magazzino &m, Tabelle_ordine &t, Tabella &ordmag,
                                       uint32_t record_testata, const Stato_prelievo &s)
{
    Esito_riempimento esito;
    ordmag.Zap();
    t.testate.Refresh();
    if (record_testata == 0 || record_testata > t.testate.RecCount())
        return esito;
    t.testate.Go(record_testata);
    const int numero = t.testate.GetInteger("NUMERO");
    const QDate data = t.testate.GetDate("DATA");
    const QString sigla = t.testate.GetTrimString("SIGLA_ORD");
    const Causale_prelievo c = causale(m);
    Tabella &articoli = m.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &mezzi = m.Tabella_di(QStringLiteral("MEZZI"));
    Tabella &mezzitel = m.Tabella_di(QStringLiteral("MEZZITEL"));
    Tabella &artvar = m.Tabella_di(QStringLiteral("ARTVAR"));
    Tabella &tab_iva = m.Tabella_di(QStringLiteral("TAB_IVA"));
    Tabella &tab_mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    tab_mag.Refresh();
    tab_mag.GoTop();
    const QString carusa = tab_mag.Eof() ? QString() : tab_mag.GetTrimString("ESECARUSA").toUpper();
    const QString escausa = tab_mag.Eof() ? QString() : tab_mag.GetTrimString("ESESCAUSA").toUpper();
    const QString data_testo = s.data.isValid() ? s.data.toString(QStringLiteral("dd.MM.yyyy")) : QString();

    Tabella &righe = t.righe;
    Prima_riga_documento(righe, numero, data);
    for (; !righe.Eof() && righe.GetInteger("NUMERO") == numero && righe.GetDate("DATA") == data; righe.Skip(1)) {
        const QString tipo = righe.GetTrimString("TIPO").toUpper();
        const QString codice = righe.GetTrimString("ARTICOLO").toUpper();
        const QString speciale = Codice_riga_speciale(codice);
        const QString um = Unita_prelievo(righe.GetString("UM"));
        const QString telaio = righe.FieldNum("TELAIO") > 0 ? righe.GetTrimString("TELAIO").toUpper() : QString();
        // Rounded to three decimals so that a binary remainder does not pass for an open quantity:
        // 10 ordered and 4 delivered leave 6.
        const double residuo = Arrotonda(3, righe.GetDouble("QTAORD") - righe.GetDouble("QTACONS"));
        // Taken before any line is skipped, so delivered lines count too and their numbers are not
        // given out again.
        esito.dettaglio_massimo = std::max(esito.dettaglio_massimo, righe.GetInteger("DETTAGLIO"));
        uint32_t rec = 0, rec_tel = 0;
        int tipocodice = 0, tipoinp = 0;
        if (!codice.isEmpty() && !Speciale_tra(speciale, "|.1|.2|.3|.5|")) {
            if (tipo == u"A") {
                rec = Cerca_codice_prelievo(articoli, codice);
            } else if (tipo == u"M") {
                rec = Cerca_codice_prelievo(mezzi, codice);
                if (!telaio.isEmpty()) {
                    mezzitel.Refresh();
                    mezzitel.SetOrder(1);
                    if (mezzitel.Seek(codice.leftJustified(20, QLatin1Char(' ')) + telaio))
                        rec_tel = mezzitel.RecNo();
                }
            } else if (tipo == u"V") {
                rec = Cerca_codice_prelievo(artvar, codice);
                if (rec) {
                    tipocodice = artvar.GetInteger("TIPOCODICE");
                    tipoinp = artvar.GetInteger("TIPOINP");
                }
            }
        }
        // Rows that count by amount and not by quantity: codes .1, .3 and .5, and ARTVAR articles
        // with TIPOCODICE and TIPOINP both 1. They enter even with no quantity left.
        const bool solo_importo = Speciale_tra(speciale, "|.1|.3|.5|") || (tipocodice == 1 && tipoinp == 1);
        if (!(residuo > 0) && !solo_importo)
            continue;
        // The heading waits for the first line that enters, so an order with nothing open leaves
        // the buffer empty and Preleva_righe_ordine returns 0. Its TIPO stays blank, which the
        // second pass accepts with code .3 alone.
        if (esito.righe == 0) {
            ordmag.AppendBlank();
            ordmag.ReplaceDouble("NUMERO", numero);
            ordmag.ReplaceString("SIGLA", sigla);
            ordmag.ReplaceDate("DATA", data);
            ordmag.ReplaceString("ARTICOLO", QStringLiteral(".3"));
            ordmag.ReplaceString("DESC", QStringLiteral("Ordine N. ") + QString::number(numero) +
                                             (sigla.isEmpty() ? QString() : QLatin1Char('/') + sigla) +
                                             QStringLiteral(" del ") + data.toString(QStringLiteral("dd.MM.yyyy")));
            ordmag.ReplaceDouble("PUNORD", record_testata);
            ordmag.ReplaceLogical("SELEZIONE", true);
            ordmag.Commit();
        }
        bool selezionabile = !solo_importo;
        // Goods that leave the stock are checked for the whole residual; with another sign
        // availability is not asked for.
        if (tipo == u"A" && c.segno == u"-") {
            double conf = 0, peso = 0;
            if (!rec || !Controllo_disponibilita(rec, c.segno, c.tipo, residuo, data_testo, s.controllo_giacenza, false,
                                                 articoli, tab_mag, conf, peso, nullptr, true, false, false, s.deposito,
                                                 &m.Tabella_di(QStringLiteral("DEPOSITI"))))
                selezionabile = false;
        } else if (tipo == u"M" && c.segno == u"-") {
            // A vehicle can leave only with its frame: without a MEZZITEL record for code and
            // TELAIO the row stays unselected, even when the model exists.
            if (!rec || !rec_tel ||
                !Controllo_telaio_selezionabile(rec_tel, c.segno, righe.GetTrimString("IVA"), escausa, c.usato, false,
                                                true, mezzitel, tab_iva))
                selezionabile = false;
        }
        // A blank kind is looked up as "?", because an empty string is contained in every string
        // and would pass the test.
        if (!c.tipi.contains(tipo.isEmpty() ? QStringLiteral("?") : tipo))
            selezionabile = false;
        // Priced on the residual, not on the ordered quantity: 10 ordered and 4 delivered at 5.00
        // without discounts give 30.00. Amount-only rows keep the order's stored amount.
        const double importo =
            solo_importo ? righe.GetDouble("IMPORTO")
                         : Importo_riga(1, codice, residuo, righe.GetDouble("PREZZO"), righe.GetDouble("SCONTO1"),
                                        righe.GetDouble("SCONTO2"), righe.GetDouble("SCONTOLIST"), 0, 0, 0);
        ordmag.AppendBlank();
        ordmag.Commit();
        Copia_record(ordmag, righe);
        ordmag.ReplaceString("SIGLA", sigla);
        ordmag.ReplaceDouble("PUNTA", righe.RecNo());
        ordmag.ReplaceDouble("PUNORD", record_testata);
        ordmag.ReplaceDouble("RECART", rec);
        ordmag.ReplaceDouble("RECTEL", rec_tel);
        // A line delivered beyond the order, say 5 of 3, enters if it is amount-only and then
        // proposes 0, not -2.
        ordmag.ReplaceDouble("QTA", residuo > 0 ? residuo : 0);
        ordmag.ReplaceDouble("TIPOCODICE", tipocodice);
        ordmag.ReplaceDouble("TIPOINP", tipoinp);
        ordmag.ReplaceLogical("SELEZIONE", selezionabile);
        ordmag.ReplaceDouble("IMPORTO", importo);
        ordmag.Commit();
        ++esito.righe;
        if (um != u"SM" && um != u"OM")
            esito.residuo = Arrotonda(2, esito.residuo + importo);
    }
    ordmag.GoTop();
    return esito;
}

// The heading data come from the buffer's first row, so an empty buffer returns 0 before any row
// is written. A row that cannot be completed is left out without stopping the others, and the
// returned count includes heading and text rows.
int Preleva_righe_ordine(Movimento_magazzino &m, Tabella &ordmag, const Stato_prelievo &s, int &dettaglio_massimo,
                         QString &ordini_presi, bool lotto_da_ordine)
{
    (void)s;
    Tabella &b = m.Buffer();
    Tabella &tab_mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    tab_mag.Refresh();
    tab_mag.GoTop();
    const QString carusa = tab_mag.Eof() ? QString() : tab_mag.GetTrimString("ESECARUSA").toUpper();
    const QString escausa = tab_mag.Eof() ? QString() : tab_mag.GetTrimString("ESESCAUSA").toUpper();
    const Causale_prelievo c = causale(m);
    ordmag.GoTop();
    if (ordmag.Eof())
        return 0;
    const int numero = ordmag.GetInteger("NUMERO");
    const QString sigla = ordmag.GetTrimString("SIGLA");
    const QDate data = ordmag.GetDate("DATA");
    const uint32_t testata = uint32_t(ordmag.GetInteger("PUNORD"));

    int scritte = 0;
    bool preso = false;
    for (ordmag.GoTop(); !ordmag.Eof(); ordmag.Skip(1)) {
        if (!ordmag.GetLogical("SELEZIONE"))
            continue;
        const QString tipo = ordmag.GetTrimString("TIPO").toUpper();
        const QString codice = ordmag.GetTrimString("ARTICOLO").toUpper();
        const QString speciale = Codice_riga_speciale(codice);
        const double residuo = Arrotonda(3, ordmag.GetDouble("QTAORD") - ordmag.GetDouble("QTACONS"));
        const double qta = ordmag.GetDouble("QTA");
        const bool eliminato = ordmag.GetInteger("ELIMINATO") == 1;
        const int tipocodice = ordmag.GetInteger("TIPOCODICE"), tipoinp = ordmag.GetInteger("TIPOINP");
        const bool solo_importo = Speciale_tra(speciale, "|.1|.3|.5|") || (tipocodice == 1 && tipoinp == 1);
        if (eliminato && qta >= residuo)
            continue;
        if (!(tipo == u"A" || tipo == u"M" || tipo == u"V" || (tipo.isEmpty() && speciale == u".3")))
            continue;
        if (!(qta > 0) && !solo_importo)
            continue;
        // With residual 6 and QTA 4, QTAPRE is 6, or 4 when ELIMINATO is 1; an ELIMINATO row with
        // QTA 6 was skipped above. The residual comes from QTAORD and QTACONS because QTA may have
        // been changed since the fill.
        const double qtapre = eliminato ? qta : Arrotonda(2, residuo);
        const QString um = Unita_prelievo(ordmag.GetString("UM"));
        QString iva = ordmag.GetTrimString("IVA").toUpper();
        if ((tipo == u"A" || tipo == u"V") && (iva == carusa || iva == escausa))
            iva.clear();
        // Articles and V rows have just lost this code, so the exchange is left to vehicle and
        // text rows. iva must be final before Valore_ivato uses it.
        if ((c.tipo == u"C" || c.tipo == u"M") && !iva.isEmpty() && iva == escausa)
            iva = carusa;
        const double prezzo = ordmag.GetDouble("PREZZO");
        const double preiva = Valore_ivato(m, prezzo, iva);
        const bool per_importo = (tipocodice == 1 && tipoinp == 1) || !speciale.isEmpty();
        const double importo = per_importo ? ordmag.GetDouble("IMPORTO") : 0;
        const double impiva = per_importo ? Valore_ivato(m, importo, iva) : 0;
        const uint32_t rec = uint32_t(ordmag.GetInteger("RECART"));
        const uint32_t punta = uint32_t(ordmag.GetInteger("PUNTA"));
        auto riferimenti = [&] {
            b.ReplaceDouble("DETTAGLIO", ordmag.GetDouble("DETTAGLIO"));
            b.ReplaceDouble("ORDINE", numero);
            b.ReplaceString("SIGLAORD", sigla);
            b.ReplaceDate("DATAORD", data);
            b.ReplaceDouble("RECOCF", punta);
            b.ReplaceString("NOTE", ordmag.GetTrimString("NOTE"));
        };
        auto valori = [&] {
            b.ReplaceString("DESC", ordmag.GetTrimString("DESC"));
            b.ReplaceString("UM", um.trimmed());
            b.ReplaceString("IVA", iva);
            b.ReplaceDouble("PREZZO", prezzo);
            b.ReplaceDouble("PREIVA", preiva);
            for (const char *f : {"SCONTO1", "SCONTO2", "SCONTOLIST"})
                b.ReplaceDouble(f, ordmag.GetDouble(f));
        };
        // Kind and code are committed first, because Dati_articolo_riga completes the row the
        // buffer stands on. If that fails the row is deleted again, so no half-filled row remains.
        // valori must run afterwards, so that the order's own price and description win.
        auto nuova = [&](const QString &t) {
            b.AppendBlank();
            b.ReplaceString("TIPO", t);
            b.ReplaceString("ARTICOLO", codice);
            b.Commit();
            if (m.Dati_articolo_riga(false))
                return true;
            b.Delete();
            b.Commit();
            return false;
        };
        int righe_scritte = 0;
        if (tipo == u"A" && rec) {
            if (!nuova(QStringLiteral("A")))
                continue;
            valori();
            b.ReplaceDouble("QTA", qta);
            for (const char *f : {"COLORE", "TAGLIA"})
                b.ReplaceDouble(f, ordmag.GetDouble(f));
            riferimenti();
            b.ReplaceDouble("QTAPRE", qtapre);
            if (lotto_da_ordine)
                b.ReplaceString("NLOTTO", ordmag.GetTrimString("NLOTTO"));
            b.Commit();
            m.Calcola_importo_riga();
            m.Importo_dettaglio('+');
            righe_scritte = 1;
        } else if (tipo == u"M" && rec) {
            // One movement row for each vehicle, with QTA 1: a QTA of 3 gives three rows, and 0.4
            // rounds to none. A row that fails ends the loop but keeps those already written.
            const int n = int(std::lround(qta));
            const QString telaio = ordmag.GetTrimString("TELAIO");
            for (int i = 0; i < n; ++i) {
                if (!nuova(QStringLiteral("M")))
                    break;
                valori();
                b.ReplaceDouble("QTA", 1);
                riferimenti();
                b.ReplaceDouble("RECTEL", ordmag.GetDouble("RECTEL"));
                b.ReplaceString("TELAIO", telaio);
                // Without a frame each vehicle gets a new line number: from a maximum of 7, three
                // rows take 8, 9 and 10. The reference hands the raised maximum back to the
                // caller.
                if (telaio.isEmpty())
                    b.ReplaceDouble("DETTANEW", ++dettaglio_massimo);
                b.Commit();
                m.Calcola_importo_riga();
                m.Importo_dettaglio('+');
                ++righe_scritte;
            }
        } else if (tipo == u"V" && rec && !Speciale_tra(speciale, "|.1|.2|.3|.4|.5|.6|.7|.8|.9|")) {
            if (!nuova(QStringLiteral("V")))
                continue;
            valori();
            b.ReplaceDouble("QTA", qta);
            b.ReplaceDouble("IMPORTO", importo);
            b.ReplaceDouble("IMPIVA", impiva);
            riferimenti();
            b.ReplaceDouble("QTAPRE", qtapre);
            b.Commit();
            // For an amount row the figures just written stand; the others have theirs worked out
            // now, before the total takes them.
            if (!per_importo)
                m.Calcola_importo_riga();
            m.Importo_dettaglio('+');
            righe_scritte = 1;
        } else if ((tipo == u"V" || tipo.isEmpty()) && !rec && speciale == u".3") {
            // Takes the heading as well as the order's text lines. They carry no amount, so the
            // running totals are left alone.
            b.AppendBlank();
            b.ReplaceString("TIPO", QStringLiteral("V"));
            b.ReplaceString("ARTICOLO", QStringLiteral(".3"));
            b.ReplaceString("DESC", ordmag.GetTrimString("DESC"));
            riferimenti();
            b.Commit();
            righe_scritte = 1;
        } else if (tipo == u"V" && !rec && (speciale == u".1" || speciale == u".5")) {
            b.AppendBlank();
            b.ReplaceString("TIPO", tipo);
            b.ReplaceString("ARTICOLO", codice);
            b.ReplaceString("DESC", ordmag.GetTrimString("DESC"));
            b.ReplaceString("IVA", iva);
            b.ReplaceDouble("IMPORTO", importo);
            b.ReplaceDouble("IMPIVA", impiva);
            riferimenti();
            b.Commit();
            m.Importo_dettaglio('+');
            righe_scritte = 1;
        }
        // The order enters the list once, at its first row written; an order whose rows all fail
        // is not listed.
        if (righe_scritte > 0 && !preso) {
            preso = true;
            ordini_presi += Voce_ordine_preso(numero, data, testata);
        }
        scritte += righe_scritte;
    }
    return scritte;
}

} // namespace vorn

/*
 * Carries the open part of an order into a stock movement, or into another document that
 * implements Documento_prelievo_ordini. A work table is created, filled with a heading row and the
 * order rows still open, optionally sorted or marked, and its selected rows then become document
 * lines. Between filling and taking, the row's SELEZIONE, QTA and ELIMINATO decide what happens to
 * it, while PUNTA and PUNORD keep the record numbers of the order row and of the order header.
 * Lines written to the document carry the order's number and date, and the string ordini_presi
 * gets an entry for the order; removing an order later relies on both.
 */
#include "lib/registrazioni/prelievo_ordini.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/residui_ordini.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/righe_caricamento.h"
#include "lib/registrazioni/righe_prelievo.h"
#include "platform/table/table_error.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>

#include <filesystem>

namespace vorn {

namespace {

// Lets the shared order code work on a Movimento_magazzino. Most calls are passed straight on; the
// causal, the VAT code and the VAT-inclusive values are worked out here. It keeps only a
// reference, so the movement must outlive it.
class Prelievo_in_movimento final : public Documento_prelievo_ordini
{
public:
    explicit Prelievo_in_movimento(Movimento_magazzino &m) : m(m) {}
    Tabella &Buffer() override { return m.Buffer(); }
    // True has two effects below: availability is checked only for a causal whose sign is "-", and
    // units go through Unita_prelievo instead of plain padding.
    bool Regole_movimento() const override { return true; }
    Tabella &Tabella_di(const QString &nome) override { return m.Tabella_di(nome); }
    bool Dati_articolo_riga(bool messaggio) override { return m.Dati_articolo_riga(messaggio); }
    void Calcola_importo_riga() override { m.Calcola_importo_riga(); }
    void Importo_dettaglio(char segno) override { m.Importo_dettaglio(segno); }
    Causale_prelievo Causale() override
    {
        Causale_prelievo c;
        c.tipo = m.causale.tipo;
        c.cli_for = m.causale.cli_for;
        Tabella &t = m.Tabella_di(QStringLiteral("CAUSAMAG"));
        // The causal's code is used as the record number in CAUSAMAG. With a code of 0 or beyond
        // the last record, segno, tipi and usato keep their defaults and only tipo and cli_for are
        // filled.
        if (m.causale.codice > 0 && uint32_t(m.causale.codice) <= t.RecCount()) {
            t.Go(uint32_t(m.causale.codice));
            c.segno = t.GetTrimString("GIACENZA");
            c.tipi = Tipi_righe_causale(t.GetString("SELARTICO"));
            c.usato = t.GetTrimString("USATO").toUpper() == u"S";
        }
        return c;
    }
    QString Iva_riga(const QString &iva) override
    {
        // A sale of used goods keeps the purchase regime's code.
        Tabella &tab_mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
        tab_mag.GoTop();
        const QString carusa = tab_mag.Eof() ? QString() : tab_mag.GetTrimString("ESECARUSA").toUpper();
        const QString escausa = tab_mag.Eof() ? QString() : tab_mag.GetTrimString("ESESCAUSA").toUpper();
        // The test for an empty code matters: with ESESCAUSA blank in TAB_MAG, a line without a
        // VAT code would otherwise compare equal and receive ESECARUSA.
        if ((m.causale.tipo == u"C" || m.causale.tipo == u"M") && !iva.isEmpty() && iva == escausa)
            return carusa;
        return iva;
    }
    void Completa_riga(Tabella &ordini, const QString &tipo, double importo, const QString &iva) override
    {
        Tabella &b = m.Buffer();
        // Works on the buffer's current line, so the caller must have the new line in place.
        // PREIVA comes from the order's price and the code already passed through Iva_riga.
        b.ReplaceDouble("PREIVA", Valore_ivato(m, ordini.GetDouble("PREZZO"), iva));
        // Article and vehicle lines get no IMPIVA here; the callers pass them an importo of 0 and
        // run Calcola_importo_riga afterwards.
        if (tipo != u"A" && tipo != u"M")
            b.ReplaceDouble("IMPIVA", importo != 0 ? Valore_ivato(m, importo, iva) : 0);
    }

private:
    Movimento_magazzino &m;
};

// An order line's unit, upper case and padded to 2.
QString Unita_righe_ordine(const Documento_prelievo_ordini &m, const QString &um)
{
    // The fixed width lets units be compared as two-character codes: " m" becomes "M ", and a
    // longer text is cut to its first two characters.
    return m.Regole_movimento() ? Unita_prelievo(um)
                                : um.trimmed().toUpper().leftJustified(2, QLatin1Char(' ')).left(2);
}
} // namespace

// The result refers to m without owning it, so it must be dropped before the movement is
// destroyed.
std::unique_ptr<Documento_prelievo_ordini> Prelievo_movimento(Movimento_magazzino &m)
{
    return std::make_unique<Prelievo_in_movimento>(m);
}

bool Crea_buffer_ordini(Tabella &buffer, const QString &nome, bool con_note)
{
    // The same Tabella object may still hold the buffer of an earlier order, so it is closed
    // before the file is created again.
    if (buffer.IsOpen())
        buffer.Close();
    const std::initializer_list<Campo_lavoro> campi{
        {"NUMERO", 'N', 6, 0},   {"SIGLA", 'C', 3, 0},     {"DATA", 'D', 8, 0},       {"ARTICOLO", 'C', 20, 0},
        {"DESC", 'C', 90, 0},    {"UM", 'C', 2, 0},        {"IVA", 'C', 4, 0},        {"QTAORD", 'N', 13, 3},
        {"PREZZO", 'N', 15, 4},  {"SCONTO1", 'N', 5, 2},   {"SCONTO2", 'N', 5, 2},    {"PROVV", 'N', 5, 2},
        {"QTACONS", 'N', 13, 3}, {"DETTAGLIO", 'N', 4, 0}, {"SCONTOLIST", 'N', 5, 2}, {"COLORE", 'N', 2, 0},
        {"TAGLIA", 'N', 2, 0},   {"IMPORTO", 'N', 15, 2},  {"RECART", 'N', 6, 0},     {"RECTEL", 'N', 6, 0},
        {"TELAIO", 'C', 20, 0},  {"TIPO", 'C', 1, 0},      {"PUNTA", 'N', 6, 0},      {"SELEZIONE", 'L', 1, 0},
        {"QTA", 'N', 13, 3},     {"PUNORD", 'N', 6, 0},    {"TIPOCODICE", 'N', 1, 0}, {"TIPOINP", 'N', 1, 0},
        {"GRUPPO", 'C', 10, 0}};
    const QString file = nome + QStringLiteral(".DBF");
    // ELIMINATO and NLOTTO exist in both layouts; only NOTE depends on con_note.
    // Preleva_righe_ordine looks for NOTE with FieldNum, so it copes with either layout.
    if (!(con_note ? Apri_tabella_lavoro(buffer, file, campi,
                                         {{"NOTE", 'C', 20, 0}, {"NLOTTO", 'C', 10, 0}, {"ELIMINATO", 'N', 1, 0}})
                   : Apri_tabella_lavoro(buffer, file, campi, {{"ELIMINATO", 'N', 1, 0}, {"NLOTTO", 'C', 10, 0}})))
        return false;
    // A buffer without its index is not handed out: on an error the message is shown, the table is
    // closed and the caller gets false.
    try {
        buffer.Index(std::filesystem::path(
                         QDir(Sessione_corrente().Area_comune_2).filePath(nome + QStringLiteral(".NTX")).toStdString()),
                     QStringLiteral("TIPO+ARTICOLO"));
        // Natural order keeps the heading at record 1, followed by the rows in the sequence in
        // which they were appended.
        buffer.SetOrder(0); // natural order until a sort asks for the index
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        buffer.Close();
        return false;
    }
    return true;
}

Esito_riempimento Riempi_buffer_ordine(Documento_prelievo_ordini &m, Tabelle_ordine &t, Tabella &ordmag,
                                       uint32_t record_testata, const Stato_prelievo &s)
{
    Esito_riempimento esito;
    // Emptied before the header is checked, so an invalid record_testata leaves an empty buffer
    // and a default result, not the rows of the previous order.
    ordmag.Zap();
    t.testate.Refresh();
    if (record_testata == 0 || record_testata > t.testate.RecCount())
        return esito;
    t.testate.Go(record_testata);
    const int numero = t.testate.GetInteger("NUMERO");
    const QDate data = t.testate.GetDate("DATA");
    const QString sigla = t.testate.GetTrimString("SIGLA_ORD");
    const Causale_prelievo c = m.Causale();
    const bool ricevuta = m.Proposta_ricevuta();
    Tabella &articoli = m.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &mezzi = m.Tabella_di(QStringLiteral("MEZZI"));
    Tabella &mezzitel = m.Tabella_di(QStringLiteral("MEZZITEL"));
    Tabella &artvar = m.Tabella_di(QStringLiteral("ARTVAR"));
    Tabella &tab_iva = m.Tabella_di(QStringLiteral("TAB_IVA"));
    Tabella &tab_mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    tab_mag.Refresh();
    tab_mag.GoTop();
    const QString escausa = tab_mag.Eof() ? QString() : tab_mag.GetTrimString("ESESCAUSA").toUpper();
    const QString data_testo = s.data.isValid() ? s.data.toString(QStringLiteral("dd.MM.yyyy")) : QString();

    Tabella &righe = t.righe;
    Prima_riga_documento(righe, numero, data);
    // Stops at the first row with another number or date, so it depends on Prima_riga_documento
    // having placed righe on the order's first row, in an order that keeps the rows of one
    // document together.
    for (; !righe.Eof() && righe.GetInteger("NUMERO") == numero && righe.GetDate("DATA") == data; righe.Skip(1)) {
        const QString tipo = righe.GetTrimString("TIPO").toUpper();
        const QString codice = righe.GetTrimString("ARTICOLO").toUpper();
        const QString speciale = Codice_riga_speciale(codice);
        const QString um = Unita_righe_ordine(m, righe.GetString("UM"));
        const QString telaio = righe.FieldNum("TELAIO") > 0 ? righe.GetTrimString("TELAIO").toUpper() : QString();
        // For a received proposal QTACONS itself is the quantity to take. Otherwise it is the
        // difference, rounded to 3 decimals to drop binary residue: 10 ordered and 4 delivered
        // give 6.
        const double residuo = ricevuta ? righe.GetDouble("QTACONS")
                                        : Arrotonda(3, righe.GetDouble("QTAORD") - righe.GetDouble("QTACONS"));
        // Taken before any row is skipped, so that rows already delivered count too.
        // Preleva_righe_ordine numbers new details upwards from this maximum and would otherwise
        // reuse a number present in the order.
        esito.dettaglio_massimo = std::max(esito.dettaglio_massimo, righe.GetInteger("DETTAGLIO"));
        uint32_t rec = 0, rec_tel = 0;
        int tipocodice = 0, tipoinp = 0;
        // Charges and descriptions with these codes have no master record, so rec stays 0;
        // Preleva_righe_ordine relies on that 0 to choose their branch.
        if (!codice.isEmpty() && !Speciale_tra(speciale, "|.1|.2|.3|.5|")) {
            if (tipo == u"A") {
                rec = Cerca_codice_prelievo(articoli, codice);
            } else if (tipo == u"M") {
                rec = Cerca_codice_prelievo(mezzi, codice);
                rec_tel = Cerca_telaio_prelievo(mezzitel, codice, telaio);
            } else if (tipo == u"V") {
                rec = Cerca_vario_prelievo(artvar, codice, tipocodice, tipoinp);
            }
        }
        // Rows that count by amount and not by quantity. They stay in the buffer even with nothing
        // left to deliver, which for other rows is the reason to be skipped.
        const bool solo_importo = Speciale_tra(speciale, "|.1|.3|.5|") || (tipocodice == 1 && tipoinp == 1);
        if (!(residuo > 0) && !solo_importo)
            continue;
        // The heading is written only when a first row qualifies, so an order with nothing open
        // leaves the buffer empty. It becomes record 1, has a blank TIPO and is not counted in
        // esito.righe.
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
        // Amount-only rows start unselected. For the others the checks below can only take the
        // selection away; a refused row still enters the buffer.
        bool selezionabile = !solo_importo;
        const bool controlla = c.segno == u"-" || !m.Regole_movimento();
        if (tipo == u"A" && controlla) {
            // The whole residual is tested at the form's date and deposit. Messages are off
            // because a refusal here only leaves the row unselected.
            Parametri_disponibilita p{.record_articolo = rec,
                                      .segno = c.segno,
                                      .tipo_documento = c.tipo,
                                      .quantita = residuo,
                                      .data = data_testo,
                                      .controllo = s.controllo_giacenza,
                                      .messaggi = false,
                                      .rigido = true,
                                      .deposito = s.deposito,
                                      .depositi = &m.Tabella_di(QStringLiteral("DEPOSITI"))};
            // An article not found in ARTICOLI has rec 0, and the short circuit keeps that 0 from
            // reaching the availability check.
            if (!rec || !Controllo_disponibilita(articoli, tab_mag, p))
                selezionabile = false;
        } else if (tipo == u"M" && controlla) {
            // Both the vehicle and its chassis record must have been found before the chassis can
            // be checked. The order's own commitment is ignored, since this order is the one being
            // taken.
            if (!rec || !rec_tel ||
                !Controllo_telaio_selezionabile(mezzitel, tab_iva,
                                                {.record_telaio = rec_tel,
                                                 .segno = c.segno,
                                                 .iva_predefinita = righe.GetTrimString("IVA"),
                                                 .iva_margine = escausa,
                                                 .documento_margine = c.usato,
                                                 .messaggi = false,
                                                 .ignora_impegno_ordine = true}))
                selezionabile = false;
        }
        // A row without a type is looked up as "?", which is in none of the kinds AV, MV and AMV,
        // so it is never preselected.
        if (!c.tipi.contains(tipo.isEmpty() ? QStringLiteral("?") : tipo))
            selezionabile = false;
        const double importo =
            solo_importo ? righe.GetDouble("IMPORTO") : Importo_riga_record(righe, 1, codice, residuo);
        ordmag.AppendBlank();
        ordmag.Commit();
        // The copy comes before the single fields, so that the values worked out here are the ones
        // that remain, for example in QTA and IMPORTO.
        Copia_record(ordmag, righe);
        ordmag.ReplaceString("SIGLA", sigla);
        // PUNTA is the order row's record number and ends up in RECOCF of the document line, tying
        // that line to the exact row it came from.
        ordmag.ReplaceDouble("PUNTA", righe.RecNo());
        ordmag.ReplaceDouble("PUNORD", record_testata);
        ordmag.ReplaceDouble("RECART", rec);
        ordmag.ReplaceDouble("RECTEL", rec_tel);
        // An amount-only row may be over-delivered: 5 ordered and 7 delivered give -2, stored as
        // 0.
        ordmag.ReplaceDouble("QTA", residuo > 0 ? residuo : 0);
        ordmag.ReplaceDouble("TIPOCODICE", tipocodice);
        ordmag.ReplaceDouble("TIPOINP", tipoinp);
        ordmag.ReplaceLogical("SELEZIONE", selezionabile);
        ordmag.ReplaceDouble("IMPORTO", importo);
        ordmag.Commit();
        ++esito.righe;
        // Rows with these units are shown but left out of the order's residual value. The
        // comparison works because um is already in upper case and two characters wide.
        if (um != u"SM" && um != u"OM" && um != u"IM")
            esito.residuo = Arrotonda(2, esito.residuo + importo);
    }
    ordmag.GoTop();
    return esito;
}

Esito_riempimento Riempi_buffer_ordine(Movimento_magazzino &m, Tabelle_ordine &t, Tabella &ordini,
                                       uint32_t record_testata, const Stato_prelievo &s)
{
    Prelievo_in_movimento p(m);
    return Riempi_buffer_ordine(p, t, ordini, record_testata, s);
}

// Writes one document line for each selected row, or one per unit for vehicles, and returns how
// many were written. dettaglio_massimo and ordini_presi are updated in place, so the caller must
// pass the same variables on when it takes several orders into one document.
int Preleva_righe_ordine(Documento_prelievo_ordini &m, Tabella &ordmag, const Stato_prelievo &s, int &dettaglio_massimo,
                         QString &ordini_presi, bool lotto_da_ordine)
{
    (void)s;
    Tabella &b = m.Buffer();
    Tabella &tab_mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    const auto [carusa, escausa] = Leggi_iva_margine(tab_mag);
    const Causale_prelievo c = m.Causale();
    // Revenue accounts of charges and goods lines.
    int conto_merci[2] = {0, 0};
    if (!tab_mag.Eof() && tab_mag.FieldNum("MMCC_VEN2") > 0) {
        conto_merci[0] = tab_mag.GetInteger("MMCC_VEN2");
        conto_merci[1] = tab_mag.GetInteger("SSSS_VEN2");
    }
    ordmag.GoTop();
    if (ordmag.Eof())
        return 0;
    // Number, suffix, date and header record are read once from the first row and applied to every
    // line, so the buffer must hold a single order.
    const int numero = ordmag.GetInteger("NUMERO");
    const QString sigla = ordmag.GetTrimString("SIGLA");
    const QDate data = ordmag.GetDate("DATA");
    const uint32_t testata = uint32_t(ordmag.GetInteger("PUNORD"));
    const bool ha_conto = b.FieldNum("MMCC_MERCI") > 0;
    const bool ha_note = b.FieldNum("NOTE") > 0 && ordmag.FieldNum("NOTE") > 0;

    Righe_caricamento righe(
        b, [&m] { return m.Dati_articolo_riga(false); }, [&m](char segno) { m.Importo_dettaglio(segno); });
    int scritte = 0;
    bool preso = false;
    for (ordmag.GoTop(); !ordmag.Eof(); ordmag.Skip(1)) {
        // Keeps the windows repainting during a long load while holding back clicks and keys, so
        // the user cannot change the buffer halfway through the loop.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!ordmag.GetLogical("SELEZIONE"))
            continue;
        const QString tipo = ordmag.GetTrimString("TIPO").toUpper();
        const QString codice = ordmag.GetTrimString("ARTICOLO").toUpper();
        const QString speciale = Codice_riga_speciale(codice);
        const double residuo = Arrotonda(2, ordmag.GetDouble("QTAORD") - ordmag.GetDouble("QTACONS"));
        const double qta = ordmag.GetDouble("QTA");
        const bool eliminato = ordmag.GetInteger("ELIMINATO") == 1;
        const int tipocodice = ordmag.GetInteger("TIPOCODICE"), tipoinp = ordmag.GetInteger("TIPOINP");
        const bool solo_importo = Speciale_tra(speciale, "|.1|.3|.5|") || (tipocodice == 1 && tipoinp == 1);
        // A row marked for elimination is taken only in part. With a residual of 6, a QTA of 4
        // goes through, while a QTA of 6 is skipped.
        if (eliminato && qta >= residuo)
            continue;
        if (!(tipo == u"A" || tipo == u"M" || tipo == u"V" || (tipo.isEmpty() && speciale == u".3")))
            continue;
        if (!(qta > 0) && !solo_importo)
            continue;
        // The order is taken at its first row past the checks, whatever it writes.
        if (!preso) {
            preso = true;
            ordini_presi += Voce_ordine_preso(numero, data, testata);
        }
        // Without the mark QTAPRE is the full residual, with it only the quantity taken. For 10
        // ordered, 4 delivered and 2 picked it is 6, or 2 if the rest is to be eliminated.
        const double qtapre = eliminato ? qta : residuo;
        const QString um = Unita_righe_ordine(m, ordmag.GetString("UM"));
        QString iva = ordmag.GetTrimString("IVA").toUpper();
        // Articles and various items drop either of the two margin codes before Iva_riga sees
        // them. Vehicles keep theirs, which is what lets Iva_riga exchange it on a sale.
        if ((tipo == u"A" || tipo == u"V") && (iva == carusa || iva == escausa))
            iva.clear();
        iva = m.Iva_riga(iva);
        const double prezzo = ordmag.GetDouble("PREZZO");
        const bool per_importo = (tipocodice == 1 && tipoinp == 1) || !speciale.isEmpty();
        const double importo = per_importo ? ordmag.GetDouble("IMPORTO") : 0;
        const uint32_t rec = uint32_t(ordmag.GetInteger("RECART"));
        const uint32_t punta = uint32_t(ordmag.GetInteger("PUNTA"));
        // Links the line to its order. Togli_ordine_buffer finds lines by ORDINE and DATAORD, so a
        // line written without this step would stay behind when the order is removed.
        auto riferimenti = [&] {
            b.ReplaceDouble("DETTAGLIO", ordmag.GetDouble("DETTAGLIO"));
            b.ReplaceDouble("ORDINE", numero);
            b.ReplaceString("SIGLAORD", sigla);
            b.ReplaceDate("DATAORD", data);
            b.ReplaceDouble("RECOCF", punta);
            if (ha_note)
                b.ReplaceString("NOTE", ordmag.GetTrimString("NOTE"));
        };
        // Called after Nuova, so that the description, unit, VAT code, price and discounts agreed
        // in the order are the ones left on the line.
        auto valori = [&] {
            b.ReplaceString("DESC", ordmag.GetTrimString("DESC"));
            b.ReplaceString("UM", um.trimmed());
            b.ReplaceString("IVA", iva);
            b.ReplaceDouble("PREZZO", prezzo);
            for (const char *f : {"SCONTO1", "SCONTO2", "SCONTOLIST"})
                b.ReplaceDouble(f, ordmag.GetDouble(f));
        };
        auto conto = [&](const int(&cc)[2]) {
            if (!ha_conto)
                return;
            b.ReplaceDouble("MMCC_MERCI", cc[0]);
            b.ReplaceDouble("SSSS_MERCI", cc[1]);
        };
        int righe_scritte = 0;
        if (tipo == u"A" && rec) {
            // When the line cannot be opened the row is passed over and not counted, but the order
            // already has its entry in ordini_presi.
            if (!righe.Nuova(QStringLiteral("A"), codice))
                continue;
            valori();
            b.ReplaceDouble("QTA", qta);
            for (const char *f : {"COLORE", "TAGLIA"})
                b.ReplaceDouble(f, ordmag.GetDouble(f));
            riferimenti();
            b.ReplaceDouble("QTAPRE", qtapre);
            if (lotto_da_ordine)
                b.ReplaceString("NLOTTO", ordmag.GetTrimString("NLOTTO"));
            m.Completa_riga(ordmag, tipo, 0, iva);
            b.Commit();
            // Needs quantity, price and discounts already on the line, and must run before
            // Registra, which completes the line.
            m.Calcola_importo_riga();
            righe.Registra();
            righe_scritte = 1;
        } else if (tipo == u"M" && rec) {
            // One line per unit; rounded, so that a stored 2,999.. is 3.
            const int n = int(std::lround(qta));
            const QString telaio = ordmag.GetTrimString("TELAIO");
            for (int i = 0; i < n; ++i) {
                // Leaves only the loop over the units: those already written stay in the document
                // and are counted.
                if (!righe.Nuova(QStringLiteral("M"), codice))
                    break;
                valori();
                b.ReplaceDouble("QTA", 1);
                riferimenti();
                b.ReplaceDouble("RECTEL", ordmag.GetDouble("RECTEL"));
                b.ReplaceString("TELAIO", telaio);
                // A unit without a chassis gets a detail number of its own. With a maximum of 7
                // and a quantity of 3, the units receive 8, 9 and 10, and the next order goes on
                // from there.
                if (telaio.isEmpty())
                    b.ReplaceDouble("DETTANEW", ++dettaglio_massimo);
                m.Completa_riga(ordmag, tipo, 0, iva);
                b.Commit();
                m.Calcola_importo_riga();
                righe.Registra();
                ++righe_scritte;
            }
        } else if (tipo == u"V" && rec && !Speciale_tra(speciale, "|.1|.2|.3|.4|.5|.6|.7|.8|.9|")) {
            if (!righe.Nuova(QStringLiteral("V"), codice))
                continue;
            valori();
            b.ReplaceDouble("QTA", qta);
            b.ReplaceDouble("IMPORTO", importo);
            riferimenti();
            b.ReplaceDouble("QTAPRE", qtapre);
            m.Completa_riga(ordmag, tipo, importo, iva);
            b.Commit();
            // An item entered by amount keeps the IMPORTO copied from the order; the calculation
            // is run only for items that count by quantity and price.
            if (!per_importo)
                m.Calcola_importo_riga();
            righe.Registra();
            righe_scritte = 1;
        } else if ((tipo == u"V" || tipo.isEmpty()) && !rec && speciale == u".3") {
            // Also the branch of the order's heading row, whose TIPO is blank. A description has
            // no value, hence the registration without an amount.
            righe.Semplice(QStringLiteral("V"), QStringLiteral(".3"));
            b.ReplaceString("DESC", ordmag.GetTrimString("DESC"));
            riferimenti();
            righe.Registra_senza_importo();
            righe_scritte = 1;
        } else if (tipo == u"V" && !rec && speciale == u".2" && m.Righe_merce()) {
            // Charges by quantity are taken only if the document accepts them through Righe_merce.
            // Their account is the one read from TAB_MAG, or 0, 0 when that field is absent.
            righe.Semplice(tipo, codice);
            valori();
            b.ReplaceDouble("QTA", qta);
            riferimenti();
            b.ReplaceDouble("QTAPRE", qtapre);
            conto(conto_merci);
            b.Commit();
            m.Calcola_importo_riga();
            righe.Registra();
            righe_scritte = 1;
        } else if (tipo == u"V" && !rec && (speciale == u".1" || speciale == u".5")) {
            // The amount comes from the order as it stands and no calculation follows. The account
            // depends on whether the causal is for customers or suppliers, and on the charge's
            // code.
            righe.Semplice(tipo, codice);
            b.ReplaceString("DESC", ordmag.GetTrimString("DESC"));
            b.ReplaceString("IVA", iva);
            b.ReplaceDouble("IMPORTO", importo);
            riferimenti();
            const auto [mmcc, ssss] = Conto_spesa_prelievo(c.cli_for, speciale);
            const int spesa[2] = {mmcc, ssss};
            conto(spesa);
            m.Completa_riga(ordmag, tipo, importo, iva);
            righe.Registra();
            righe_scritte = 1;
        }
        scritte += righe_scritte;
    }
    return scritte;
}

int Preleva_righe_ordine(Movimento_magazzino &m, Tabella &ordini, const Stato_prelievo &s, int &dettaglio_massimo,
                         QString &ordini_presi, bool lotto_da_ordine)
{
    Prelievo_in_movimento p(m);
    return Preleva_righe_ordine(p, ordini, s, dettaglio_massimo, ordini_presi, lotto_da_ordine);
}

Contenuto_prelievo Esamina_buffer_ordini(Tabella &ordini)
{
    Contenuto_prelievo c;
    // Starts at 2 because record 1 is the heading, which is always selected and would make every
    // buffer look as if it had something to take. Go works by record number, so a sort in force
    // does not matter.
    for (uint32_t r = 2; r <= ordini.RecCount(); ++r) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        ordini.Go(r);
        // Descriptions do not count either: an order with only ".3" rows selected has nothing to
        // take.
        if (ordini.GetLogical("SELEZIONE") && Codice_riga_speciale(ordini.GetTrimString("ARTICOLO")) != u".3")
            c.da_prendere = true;
        if (ordini.GetInteger("ELIMINATO") == 1)
            c.da_eliminare = true;
    }
    return c;
}

bool Ordine_con_acconti(int numero, const QDate &data)
{
    Tabella acconti(QStringLiteral("ORDACCC"));
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&acconti}, {QStringLiteral("ORDACCC")}, catalogo, true))
        return false;
    acconti.SetOrder(1);
    // The key is the number padded to 6 characters followed by the date as 8 digits. Number and
    // date are compared again on the record found, so that a neighbouring key is not accepted.
    const bool trovato = acconti.Seek(Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd"))) &&
                         acconti.GetInteger("NUMERO") == numero && acconti.GetDate("DATA") == data;
    acconti.Close();
    catalogo.Close();
    return trovato;
}

// Switches the elimination mark of one buffer row and returns true only when the row was changed.
// Orders with deposits, the heading, rows with no ordered quantity and vehicles are refused
// without a message.
bool Segna_residuo_ordine(Tabella &ordini, uint32_t riga, bool con_acconti)
{
    if (con_acconti || riga < 2 || riga > ordini.RecCount())
        return false;
    ordini.Go(riga);
    if (!(ordini.GetDouble("QTAORD") > 0) || ordini.GetTrimString("TIPO").toUpper() == u"M")
        return false;
    const double residuo = Arrotonda(2, ordini.GetDouble("QTAORD") - ordini.GetDouble("QTACONS"));
    // A row selected for its whole residual leaves nothing to eliminate. With a residual of 6,
    // selecting 6 brings up the message, while selecting 4 lets the remaining 2 be marked.
    if (ordini.GetLogical("SELEZIONE") && !(ordini.GetDouble("QTA") < residuo)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nE' possibile eliminare dall'ordine solo codici non "
                                        "selezionati\noppure codici con qtà selezionata inferiore al residuo"));
        return false;
    }
    ordini.ReplaceDouble("ELIMINATO", ordini.GetInteger("ELIMINATO") == 1 ? 0 : 1);
    ordini.Commit();
    return true;
}

void Ordina_buffer_ordini(Tabella &ordini, const QString &nome, int ordinamento)
{
    // The index file is written again under the same name, so it has to be released first. With
    // any ordinamento other than 1 or 2 this alone restores the natural order.
    ordini.CloseIndexes();
    if (ordinamento == 1 || ordinamento == 2) {
        try {
            // A blank TIPO sorts before A, M and V, so the heading stays above the rows of those
            // types in both sorts.
            ordini.Index(
                std::filesystem::path(
                    QDir(Sessione_corrente().Area_comune_2).filePath(nome + QStringLiteral(".NTX")).toStdString()),
                ordinamento == 1 ? QStringLiteral("TIPO+ARTICOLO") : QStringLiteral("TIPO+UPPER(DESC)"));
        } catch (const TableError &) {
            // A failed sort is not reported; the rows are simply shown in natural order.
            ordini.CloseIndexes();
        }
    }
    ordini.GoTop();
}

bool Elimina_residui_buffer(Documento_prelievo_ordini &d, Tabelle_ordine &t, Tabella &ordini, const QString &esenzione)
{
    // In natural order the first row is the heading, from which number, date and header record are
    // read.
    ordini.SetOrder(0);
    ordini.GoTop();
    if (ordini.Eof())
        return false;
    const int numero = ordini.GetInteger("NUMERO");
    const QDate data = ordini.GetDate("DATA");
    const uint32_t testata = uint32_t(ordini.GetInteger("PUNORD"));
    // Both tables are only declared here and handed over closed; whatever the elimination opens is
    // closed below, whether it succeeded or not. The notes table is passed for customer orders
    // only.
    Tabella note(QStringLiteral("ORDNOTC"));
    Tabella catalogo(QStringLiteral("TABM2"));
    const bool ok = Elimina_residui_ordini({.testate = &t.testate,
                                            .righe = &t.righe,
                                            .lavoro = &ordini,
                                            .note = t.cliente ? &note : nullptr,
                                            .articoli = &d.Tabella_di(QStringLiteral("ARTICOLI")),
                                            .artvar = &d.Tabella_di(QStringLiteral("ARTVAR")),
                                            .tab_iva = &d.Tabella_di(QStringLiteral("TAB_IVA")),
                                            .tabm2 = &catalogo,
                                            .record_testata = testata,
                                            .numero = numero,
                                            .data = data.toString(QStringLiteral("dd.MM.yyyy")),
                                            .esenzione = t.cliente ? esenzione : QString(),
                                            .cliente = t.cliente});
    if (note.IsOpen())
        note.Close();
    catalogo.Close();
    return ok;
}

bool Togli_righe_ordine(Documento_prelievo_ordini &d, QString &ordini_presi, bool caricato, bool elimina)
{
    Tabella &b = d.Buffer();
    const QString tabella = d.Causale().cli_for == u"C" ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR");
    return Togli_ordine_buffer(
        b, ordini_presi,
        [&](uint32_t i) {
            // A line already marked ELIMINATO was taken out of the totals when it was marked;
            // subtracting it again would count it twice.
            if (b.GetInteger("ELIMINATO") != 1) {
                d.Importo_dettaglio('-');
                // Goes back to the line because Importo_dettaglio may have moved the buffer, and
                // the mark or deletion must fall on line i.
                b.Go(i);
                // Without elimina the line stays in the buffer and is only marked; with it the
                // record is deleted, even if it had been marked earlier.
                if (!elimina)
                    b.ReplaceDouble("ELIMINATO", 1);
            }
            if (elimina)
                b.Delete();
            b.Commit();
        },
        // A new document lets its header go.
        [&](uint32_t testata) {
            if (!caricato && testata > 0)
                d.Tabella_di(tabella).Unlock(testata);
        });
}

// Removes the order to which the buffer's current line belongs. The two callbacks decide what
// removing a line and letting go of a header mean, so different documents can share the search and
// the handling of ordini_presi.
bool Togli_ordine_buffer(Tabella &b, QString &ordini_presi, const std::function<void(uint32_t i)> &togli,
                         const std::function<void(uint32_t testata)> &lascia)
{
    if (b.Eof() || b.IsDeleted())
        return false;
    const int ordine = b.GetInteger("ORDINE");
    // A line with ORDINE 0 was not taken from an order, so there is nothing to remove and no
    // question is asked.
    if (ordine <= 0)
        return false;
    const QDate data = b.GetDate("DATAORD");
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vogliono eliminare dal corpo del Documento tutte le "
                                       "righe\nriferite all'ordine ") +
                            QString::number(ordine) + QStringLiteral(" del ") + Data_testo(data) + QStringLiteral(" ?"),
                        QStringLiteral(" Ordini "), 292) != Si)
        return false;
    // Goes by record number, so the position in which togli leaves the buffer has no effect on the
    // next step.
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        b.Go(i);
        if (b.Eof() || b.IsDeleted() || b.GetInteger("ORDINE") != ordine || b.GetDate("DATAORD") != data)
            continue;
        togli(i);
    }
    // Every entry of the order goes.
    const QString chiave = Numero_con_spazi(ordine, 6) + Data_chiave(data) + u'R';
    // Each entry is 22 characters long: 6 for the number, 8 for the date, the letter R, 6 for the
    // header record from offset 15, and one more. Only an entry that does not match moves the
    // position on; after a removal the next one has slid into its place.
    for (qsizetype at = 0; at + 22 <= ordini_presi.size();) {
        if (ordini_presi.mid(at, chiave.size()) != chiave) {
            at += 22;
            continue;
        }
        // A record number that cannot be read or is negative becomes 0, which Togli_righe_ordine
        // ignores instead of unlocking.
        const uint32_t testata = uint32_t(std::max(0, Stringa_in_intero(ordini_presi.mid(at + 15, 6))));
        ordini_presi.remove(at, 22);
        lascia(testata);
    }
    b.GoTop();
    return true;
}

} // namespace vorn

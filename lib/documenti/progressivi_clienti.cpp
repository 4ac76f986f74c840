/*
 * Posts document effects onto running totals kept per customer, article lot and packaging item,
 * and looks up the rows those postings need. The posting functions share one path: they check the
 * input, turn the apply or reverse flag into a sign, get a row by record number or by padded key,
 * then add the amounts through a Riga_progressivi that is opened, summed and closed. Returning
 * true also covers input that calls for no posting, so false means that a row could not be
 * obtained or opened. Keys are built from fixed-width pieces, and the code compares the row's own
 * fields as well as the key.
 */
#include "lib/documenti/progressivi_clienti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/depositi_clienti.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "platform/table/table_error.h"

#include <QDate>

#include <memory>
#include <string>

namespace vorn {

namespace {

// The month's and the total's field of each series.
const char *const kMesi_progressivi[2][12] = {
    {"GEN_1", "FEB_1", "MAR_1", "APR_1", "MAG_1", "GIU_1", "LUG_1", "AGO_1", "SET_1", "OTT_1", "NOV_1", "DIC_1"},
    {"GEN_2", "FEB_2", "MAR_2", "APR_2", "MAG_2", "GIU_2", "LUG_2", "AGO_2", "SET_2", "OTT_2", "NOV_2", "DIC_2"}};
// Indexed by serie - 1, like the month table above, so serie 2 in March writes MAR_2 and TOT_2
// together.
const char *const kTotali_progressivi[2] = {"TOT_1", "TOT_2"};

// "dd.MM.yyyy" read directly in its usual form; anything else goes
// through the full parser.
QDate dataDa(const QString &testo)
{
    // Returns an invalid QDate for empty or unreadable text, so callers test isValid().
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return {};
    if (t.size() == 10 && t[2] == u'.' && t[5] == u'.') {
        int v[8];
        int n = 0;
        for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                break;
            v[n++] = c - u'0';
        }
        // The year counts only when all eight digits were read; a stray character leaves n below
        // 8, gives 0 and sends the text to the full parser. "05.03.2024" fills v with
        // 0,5,0,3,2,0,2,4 and yields 5 March 2024.
        const int anno = n == 8 ? v[4] * 1000 + v[5] * 100 + v[6] * 10 + v[7] : 0;
        // QDate itself rejects impossible days: "31.02.2024" passes the digit test but comes back
        // invalid.
        if (anno > 0)
            return QDate(anno, v[2] * 10 + v[3], v[0] * 10 + v[1]);
    }
    return QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
}

// Builds one fixed-width key piece: upper case, padded with spaces on the right and, through the
// final true, cut when longer than larghezza. Without the fixed width the pieces that follow in
// the key would shift.
QString codice(const QString &c, int larghezza)
{
    return c.trimmed().toUpper().leftJustified(larghezza, QLatin1Char(' '), true);
}

// Gets the row for one customer and year. The first lambda tells whether a row really is the
// wanted one, the second fills the identifying fields of an appended row. Callers treat a result
// of 0 as failure.
uint32_t rigaFatturato(Tabella &t, int mmcc, int ssss, int anno, Riga_progressivi &riga)
{
    return Trova_o_accoda_riga(
        t, Chiave_conto(mmcc, ssss) + Numero_con_spazi(anno, 4),
        [&] { return t.GetInteger("MMCC") == mmcc && t.GetInteger("SSSS") == ssss && t.GetInteger("ANNO") == anno; },
        [&] {
            t.ReplaceLong("MMCC", mmcc);
            t.ReplaceLong("SSSS", ssss);
            t.ReplaceLong("ANNO", anno);
        },
        &riga);
}

// Adds q to the four quantities of one article, deposit and lot. The last four arguments are sign
// texts, one per field, which Effetto_segno combines with q, so one call can raise one figure and
// leave or lower another. art and lotto must arrive trimmed and in upper case, because the match
// compares them with upper-cased fields.
bool postaLotto(Tabella &t, const QString &art, int dep, const QString &lotto, double q, const QString &giac,
                const QString &car, const QString &sca, const QString &ini)
{
    Riga_progressivi r;
    const uint32_t rec = Trova_o_accoda_riga(
        t, codice(art, 20) + Numero_con_spazi(dep, 2) + codice(lotto, 10),
        [&] {
            return t.GetTrimString("CODICE").toUpper() == art && t.GetInteger("DEPOSITO") == dep &&
                   t.GetTrimString("LOTTO").toUpper() == lotto;
        },
        [&] {
            t.ReplaceString("CODICE", art);
            t.ReplaceLong("DEPOSITO", dep);
            t.ReplaceString("LOTTO", lotto);
            // An appended row starts from explicit zeros, so the sums below have a number to add
            // to.
            for (const char *f : {"GIAINI", "QTACAR", "QTASCA", "GIAATT"})
                t.ReplaceDouble(f, 0);
        },
        &r);
    if (!rec)
        return false;
    if (!r.Apri(t, rec))
        return false;
    r.Somma("QTACAR", Effetto_segno(car, q), 3);
    r.Somma("QTASCA", Effetto_segno(sca, q), 3);
    r.Somma("GIAATT", Effetto_segno(giac, q), 3);
    r.Somma("GIAINI", Effetto_segno(ini, q), 3);
    r.Chiudi();
    return true;
}

} // namespace

// Works out what a document adds to the customer's year without touching a table; conta stays
// unset when nothing is to be posted. Type F dated 15.03.2024, serie 1, importo 100 gives anno
// 2024, MAR_1 and TOT_1 with +100; type N gives -100, and reversing that N gives +100.
Effetto_fatturato Effetto_fatturato_cliente(const Parametri_fatturato_cliente &p)
{
    Effetto_fatturato e;
    const QString d = p.data_documento.trimmed();
    // Month and year are cut at fixed positions, so the date must have two-digit day and month.
    // "5.3.2024" yields ".2" as month, which converts to 0 and is refused below.
    const int mese = d.mid(3, 2).toInt();
    const int anno = d.mid(6, 4).toInt();
    const QString k = p.tipo_documento.trimmed().toUpper();
    if (anno <= 0 || p.mmcc <= 0 || p.ssss <= 0 || mese < 1 || mese > 12)
        return e;
    if (p.importo == 0 && p.punti == 0 && p.totale == 0 && p.incassato == 0)
        return e;
    // The length test matters because contains() looks for substrings: an empty type or a pair
    // such as "FR" would otherwise be accepted.
    if ((p.serie != 1 && p.serie != 2) || k.size() != 1 || !QStringLiteral("AFRDHKXWNZD").contains(k))
        return e;
    // Each figure is rounded before it is added, so a reversal subtracts
    // exactly what the posting added.
    double s = p.applica ? 1.0 : -1.0;
    // Types N and Z count against the customer, so their sign is opposite in both directions,
    // applying and reversing.
    if (k == QLatin1String("N") || k == QLatin1String("Z"))
        s = -s;
    e.conta = true;
    e.anno = anno;
    e.mese = kMesi_progressivi[p.serie - 1][mese - 1];
    e.totale_serie = kTotali_progressivi[p.serie - 1];
    e.importo = s * Arrotonda(2, p.importo);
    e.punti = s * Arrotonda(4, p.punti);
    e.totale = s * Arrotonda(2, p.totale);
    e.incassato = s * Arrotonda(2, p.incassato);
    // Only applying carries a last invoice date; a reversal leaves the stored one alone. A missing
    // or unreadable invoice date falls back on the document's own date.
    if (p.applica) {
        e.ultima_fattura = dataDa(p.data_ultima_fattura);
        if (!e.ultima_fattura.isValid())
            e.ultima_fattura = dataDa(d);
    }
    return e;
}

// Posts the computed effect on the row of the document's year. The same importo goes to the month
// and to the series total, which keeps the two in step.
bool Aggiorna_fatturato_cliente(Tabella &t, const Parametri_fatturato_cliente &p)
{
    const Effetto_fatturato e = Effetto_fatturato_cliente(p);
    if (!e.conta)
        return true;
    Riga_progressivi r;
    const uint32_t rec = rigaFatturato(t, p.mmcc, p.ssss, e.anno, r);
    if (!rec)
        return false;
    if (!r.Apri(t, rec))
        return false;
    r.Somma(e.mese, e.importo, 2);
    r.Somma(e.totale_serie, e.importo, 2);
    r.Somma("TOTPUNTI", e.punti, 4);
    r.Somma("TOTGEN", e.totale, 2);
    r.Somma("TOTINC", e.incassato, 2);
    const QDate stored = t.GetDate("DATA_U_FAT");
    // The date only moves forward, so posting an older document late does not overwrite a newer
    // one.
    if (e.ultima_fattura.isValid() && (!stored.isValid() || e.ultima_fattura > stored))
        r.Scrivi_data("DATA_U_FAT", e.ultima_fattura);
    r.Chiudi();
    return true;
}

// Records the latest order date, on the given record or, when record is 0, on the row of the
// order's year, appended if needed. A given record is used as it is, so the caller must pass one
// belonging to this customer and year.
bool Aggiorna_data_ultimo_ordine(Tabella &t, int mmcc, int ssss, const QString &data_ordine, uint32_t record)
{
    const QDate d = dataDa(data_ordine);
    // An unusable date or customer counts as nothing to do and returns true, before any row could
    // be appended for it.
    if (mmcc <= 0 || ssss <= 0 || !d.isValid() || d.year() <= 0 || !Controllo_data(data_ordine, false, true))
        return true;
    Riga_progressivi r;
    uint32_t rec = record;
    if (rec == 0)
        rec = rigaFatturato(t, mmcc, ssss, d.year(), r);
    if (!rec)
        return false;
    if (!r.Apri(t, rec))
        return false;
    const QDate stored = t.GetDate("DATA_U_ORD");
    if (!stored.isValid() || d > stored)
        r.Scrivi_data("DATA_U_ORD", d);
    r.Chiudi();
    return true;
}

// Moves the stock held at a customer by the quantity of one document line. With diretto set the
// article row is not consulted; otherwise the article must exist and have ATTMAGCLI equal to 1.
bool Aggiorna_giacenza_presso_cliente(const Table &causale, Tabella &clidepar, Tabella &articoli, bool diretto,
                                      const Movimento_riga &riga)
{
    const int mmcc = riga.mmcc, ssss = riga.ssss;
    const uint32_t record_articolo = riga.record_articolo;
    double quantita = riga.quantita;
    const QString art = riga.articolo.trimmed().toUpper();
    if (quantita == 0 || mmcc <= 0 || ssss <= 0 || art.isEmpty() || record_articolo == 0)
        return true;
    if (!diretto) {
        // A posting that holds the article's lock and stands on it (its
        // progressives were just written) has the row as it stands.
        const bool tenuto = !articoli.Eof() && articoli.RecNo() == record_articolo && articoli.Locked(record_articolo);
        // Checked before Go: a record number past the end of the table means no posting, and is
        // not reported as a failure.
        if (!tenuto && record_articolo > articoli.RecCount())
            return true;
        if (!tenuto)
            articoli.Go(record_articolo);
        if (articoli.Eof() || articoli.IsDeleted() || articoli.GetInteger("ATTMAGCLI") != 1)
            return true;
    }
    // The sign is turned before the causale is evaluated, so a reversal follows the same rules as
    // the posting with the opposite quantity.
    if (!riga.applica)
        quantita = -quantita;
    const Movimento_deposito m = Movimento_deposito_causale(causale, diretto, quantita);
    if (!m.conta)
        return true;
    // The movement goes to either the load or the unload argument, and the other one is 0.
    return Somma_deposito_cliente(clidepar, mmcc, ssss, art, m.carico ? m.quantita : 0, m.carico ? 0 : m.quantita);
}

bool Aggiorna_giacenza_lotto(const Table &causale, Tabella &artlot, bool depositi, const Movimento_riga &riga)
{
    const QString art = riga.articolo.trimmed().toUpper(), lot = riga.lotto.trimmed().toUpper();
    double quantita = riga.quantita;
    if (quantita == 0 || art.isEmpty())
        return true;
    const int entrata = riga.deposito_entrata, uscita = riga.deposito_uscita;
    // Deposit numbers outside 1 to 32 become 0, which stands for no deposit.
    const int de = (entrata >= 1 && entrata <= 32) ? entrata : 0;
    const int du = (uscita >= 1 && uscita <= 32) ? uscita : 0;
    if (!riga.applica)
        quantita = -quantita;
    const QString giac = causale.GetTrimString("GIACENZA"), car = causale.GetTrimString("CAR_QTA"),
                  sca = causale.GetTrimString("SCA_QTA"), ini = causale.GetTrimString("GIACENZAIN");
    // Without deposits there is a single posting on the row of deposit 0, with the signs taken
    // straight from the causale.
    if (!depositi || (de == 0 && du == 0))
        return postaLotto(artlot, art, 0, lot, quantita, giac, car, sca, ini);
    // A transfer loads the incoming deposit and unloads the outgoing one.
    const Depositi_riga m = Depositi_mossi(giac, de, du);
    const QString piu = QStringLiteral("+"), meno = QStringLiteral("-");
    // In a transfer fixed signs replace those of the causale: the incoming row gets plus on GIAATT
    // and QTACAR, the outgoing row minus on GIAATT and plus on QTASCA. Neither passes a sign for
    // GIAINI. Outside a transfer the causale's own signs apply to whichever deposit moves.
    if (m.carico && !(m.trasferimento ? postaLotto(artlot, art, m.carico, lot, quantita, piu, piu, {}, {})
                                      : postaLotto(artlot, art, m.carico, lot, quantita, giac, car, sca, ini)))
        return false;
    if (m.scarico && !(m.trasferimento ? postaLotto(artlot, art, m.scarico, lot, quantita, meno, {}, piu, {})
                                       : postaLotto(artlot, art, m.scarico, lot, quantita, giac, car, sca, ini)))
        return false;
    return true;
}

// Finds the first lot, in index order, that alone holds the wanted quantity; lots are not added
// together. For 10 wanted and lots holding 4, 12 and 30 it returns the second. On false lotto is
// empty, and on true t stands on the row found.
bool Primo_lotto_disponibile(const QString &articolo, int deposito, QString &lotto, double quantita, Tabella &t)
{
    // A quantity of 0 is read as 1, so a lot with no stock is not offered.
    if (quantita == 0)
        quantita = 1;
    if (deposito < 1 || deposito > 32)
        deposito = 0;
    lotto.clear();
    const QString art = articolo.trimmed().toUpper();
    if (art.isEmpty())
        return false;
    if (t.IndexOrd() != 1)
        t.SetOrder(1);
    // The key leaves out the lot, so the seek must be allowed to land on the next higher key. The
    // caller's setting is put back at once, before the loop.
    const bool soft = t.SoftSeek();
    t.SetSoftSeek(true);
    t.Seek(codice(art, 20) + Numero_con_spazi(deposito, 2));
    t.SetSoftSeek(soft);
    for (; !t.Eof(); t.Skip(1)) {
        // Index order keeps an article's lots in one deposit together, so the first row that
        // differs ends the search.
        if (t.GetTrimString("CODICE").toUpper() != art || t.GetInteger("DEPOSITO") != deposito)
            break;
        if (t.GetDouble("GIAATT") >= quantita) {
            lotto = t.GetTrimString("LOTTO").toUpper();
            return true;
        }
    }
    return false;
}

// Returns the record of a customer's packaging row, or 0. Unless rileggi is set, the caller must
// already have selected the index that this key belongs to.
uint32_t Trova_imballo_cliente(int mmcc, int ssss, const QString &imballo, Tabella &t, bool rileggi)
{
    const QString c = imballo.trimmed().toUpper();
    if (mmcc <= 0 || ssss <= 0 || c.isEmpty())
        return 0;
    if (rileggi) {
        t.Refresh();
        t.SetOrder(1);
    }
    // The key holds only three characters of the code, so the fields are compared too: "ABCD"
    // seeks "ABC", but a row holding "ABC" is then refused.
    if (t.Seek(Chiave_conto(mmcc, ssss) + codice(c, 3)) && t.GetInteger("MMCC") == mmcc &&
        t.GetInteger("SSSS") == ssss && t.GetTrimString("IMBALLO").toUpper() == c)
        return t.RecNo();
    return 0;
}

// Returns the record number of a packaging movement, or 0. With a causale it searches by the
// document's number and date (NUMDOC, DATDOC), otherwise by the movement's own (NUMERO, DATA). The
// caller's table is left on the index chosen here.
uint32_t Trova_movimento_imballi(int numero, int causale_documento, const QString &data, Tabella *imbmov,
                                 bool messaggio)
{
    const QDate d = dataDa(data);
    if (numero <= 0 || !d.isValid())
        return 0;
    std::unique_ptr<Tabella> propria;
    // Without a table from the caller, one is opened for this search alone and closed before
    // returning; only the record number outlives it. If opening fails, the result is 0 without the
    // not-found message.
    if (!imbmov) {
        propria = std::make_unique<Tabella>(QStringLiteral("IMBMOV"));
        Tabella catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {propria.get()}, {}, catalogo, true))
            return 0;
        imbmov = propria.get();
    }
    Tabella &t = *imbmov;
    const QString ds = d.toString(QStringLiteral("yyyyMMdd"));
    uint32_t rec = 0;
    if (causale_documento > 0) {
        t.SetOrder(4);
        if (t.Seek(Numero_con_spazi(numero, 6) + ds + Numero_con_spazi(causale_documento, 3)) &&
            t.GetInteger("NUMDOC") == numero && t.GetInteger("CAUDOC") == causale_documento && t.GetDate("DATDOC") == d)
            rec = t.RecNo();
    } else {
        t.SetOrder(1);
        if (t.Seek(Numero_con_spazi(numero, 6) + ds) && t.GetInteger("NUMERO") == numero && t.GetDate("DATA") == d)
            rec = t.RecNo();
    }
    if (!rec && messaggio)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nMovimento Imballi n° ") + QString::number(numero) +
                         QStringLiteral(" del ") + data.trimmed() +
                         QStringLiteral("\n\nRiferimento non presente nella Tabella."));
    if (propria)
        propria->Close();
    return rec;
}

// Gives +1 for E, F, B and I, -1 for U, V and N, and 0 for anything else. The single-character
// test keeps an empty text or a run such as "EF" from matching as a substring.
int Segno_movimento_imballi(const QString &tipo)
{
    const QString k = tipo.trimmed().toUpper();
    if (k.size() != 1)
        return 0;
    return QStringLiteral("EFBI").contains(k) ? 1 : QStringLiteral("UVN").contains(k) ? -1 : 0;
}

// Adds a movement to the packaging item's stock, then to the customer's. Type U with quantity 3
// adds -3 to both, and its reversal +3. Both record numbers are used without checking them against
// the code or customer, so the caller must pass matching ones.
bool Aggiorna_imballi_cliente(Tabella &imballi, Tabella &imbcli, const Parametri_imballi_cliente &p)
{
    const bool applica = p.applica;
    const int quantita = p.quantita, mmcc = p.mmcc, ssss = p.ssss;
    const uint32_t record_imballo = p.record_imballo, record_cliente = p.record_cliente;
    const QString c = p.imballo.trimmed().toUpper(), k = p.tipo_movimento.trimmed().toUpper();
    const int segno = Segno_movimento_imballi(k);
    if (quantita == 0 || c.isEmpty() || segno == 0 || record_imballo == 0 || mmcc <= 0 || ssss <= 0)
        return true;
    double q = segno * quantita;
    if (!applica)
        q = -q;
    const bool iniziale = k == QLatin1String("I");
    {
        // The block ends this row object's life before the customer's row is handled. Table errors
        // raised here lie outside the try below and reach the caller.
        Riga_progressivi r;
        if (!r.Apri(imballi, record_imballo))
            return false;
        r.Somma("GIACENZA", q, 0);
        if (iniziale)
            r.Somma("GIAINI", q, 0);
        r.Chiudi();
    }
    // A reversal with no known customer row ends here, so that undoing a movement never appends a
    // row.
    if (record_cliente == 0 && !applica)
        return true;
    try {
        Riga_progressivi r;
        uint32_t rec = record_cliente;
        if (rec == 0) {
            rec = Trova_o_accoda_riga(
                imbcli, Chiave_conto(mmcc, ssss) + codice(c, 3),
                [&] {
                    return imbcli.GetInteger("MMCC") == mmcc && imbcli.GetInteger("SSSS") == ssss &&
                           imbcli.GetTrimString("IMBALLO").toUpper() == c;
                },
                [&] {
                    imbcli.ReplaceLong("MMCC", mmcc);
                    imbcli.ReplaceLong("SSSS", ssss);
                    imbcli.ReplaceString("IMBALLO", c);
                },
                &r);
        }
        if (rec == 0 || !r.Apri(imbcli, rec)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Imballi Clienti non aggiornati."));
            return false;
        }
        r.Somma("GIACENZA", q, 0);
        if (iniziale)
            r.Somma("GIAINI", q, 0);
        r.Chiudi();
    } catch (const TableError &e) {
        // Locked, Corrupt and Io errors show only the general message; other kinds show their own
        // details first. Either way the exception stops here and becomes false.
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Imballi Clienti non aggiornati."));
        return false;
    }
    return true;
}

} // namespace vorn

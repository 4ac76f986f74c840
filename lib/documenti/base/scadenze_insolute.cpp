/*
 * Works out what is still open on customer and supplier accounts from the rows of the instalment
 * table: the balance of one partita or of a whole account, and the overdue amount of a customer.
 * Searches seek a key built by chiave under order 1, then walk forward while the side, account and
 * partita stay the same. Each row gives its amount, its debit or credit side and a status letter;
 * statoAperto decides whether a row with status S counts. Helpers called in the middle of a walk
 * move the same table cursor, so they must put the record back before the walk goes on.
 */
#include "lib/documenti/base/scadenze_insolute.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"

#include <QCoreApplication>
#include <QDate>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vorn {

namespace {

// The key without a partita reaches the first row of an account. Parts have fixed widths of 4 and
// 4, plus 8 for the partita in the overload below, and the seeks that use them run under order 1.
QString chiave(const QString &soggetto, int mmcc, int ssss)
{
    return soggetto + Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
}

QString chiave(const QString &soggetto, int mmcc, int ssss, int partita)
{
    return chiave(soggetto, mmcc, ssss) + Numero_con_spazi(partita, 8);
}

// With soft seek a miss leaves the table on the next higher key, which is how a key without a
// partita finds the account's first row. The callers ignore the result and test the row they land
// on. The setting is switched off again so that it does not affect other seeks on the table.
bool seekInsoluti(Tabella &t, const QString &k)
{
    t.SetSoftSeek(true);
    const bool f = t.Seek(k);
    t.SetSoftSeek(false);
    return f;
}

// A blank status gives an empty string, which is why contiene checks the length.
QString stato(const Tabella &t)
{
    return t.GetTrimString("STATUS").toUpper().left(1);
}

// Customer side: "Z" on the credit side reads as "H"; supplier side: "Z"
// on the debit side reads as "G".
QString statoCliente(const Tabella &t)
{
    const QString s = stato(t);
    return s == u"Z" && t.GetInteger("D_A") == 1 ? QStringLiteral("H") : s;
}

QString statoFornitore(const Tabella &t)
{
    const QString s = stato(t);
    return s == u"Z" && t.GetInteger("D_A") != 1 ? QStringLiteral("G") : s;
}

// The length test is needed because QString::contains is true for an empty string: a row without a
// status would otherwise match every list of letters.
bool contiene(const char *lettere, const QString &s)
{
    return s.size() == 1 && QString::fromLatin1(lettere).contains(s);
}

bool dataValidaInsoluti(const QString &d)
{
    return Controllo_data(d, false, true);
}

// The walks stop on this test. soggetto must come in trimmed and in upper case, since only the
// table's side of the comparison is normalised here.
bool stessaPartita(const Tabella &t, const QString &soggetto, int mmcc, int ssss, int partita)
{
    return !t.Eof() && t.GetInteger("MMCC") == mmcc && t.GetInteger("SSSS") == ssss &&
           t.GetInteger("PARTITA") == partita && t.GetTrimString("SOGGETTO").toUpper() == soggetto;
}

// One row of a walk over a partita: the windows' pending events are
// served (repaints, timers); input stays queued for the caller's loop.
void rigaLettaInsoluti()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

double saldoArrotondato(double dare, double avere)
{
    const double s = Arrotonda(2, dare - avere);
    return std::abs(s) <= 0.02 + 1e-9 ? 0.0 : s;
}

// Keeps the order and record of a table for the life of the object.
class Posizione_insoluti
{
public:
    // At end of file there is no record to return to, so 0 is stored and the destructor then
    // restores just the order.
    explicit Posizione_insoluti(Tabella &t) : m_t(t), m_ordine(t.IndexOrd()), m_record(t.Eof() ? 0 : t.RecNo()) {}
    ~Posizione_insoluti()
    {
        // The order goes back first and the record last, so the final position is the saved record
        // whatever the change of order does to it.
        if (m_t.IndexOrd() != m_ordine)
            m_t.SetOrder(m_ordine);
        if (m_record)
            m_t.Go(m_record);
    }
    // A copy would restore the position a second time, at a moment the caller does not expect.
    Posizione_insoluti(const Posizione_insoluti &) = delete;
    Posizione_insoluti &operator=(const Posizione_insoluti &) = delete;

private:
    Tabella &m_t;
    int m_ordine;
    uint32_t m_record;
};

// The status of the current row after the open-item mark: "X" when an item
// with status S still counts.
QString statoAperto(Tabella &t, const QString &soggetto, bool forza, const QString &riferimento)
{
    const int mmcc = t.GetInteger("MMCC"), ssss = t.GetInteger("SSSS"), partita = t.GetInteger("PARTITA");
    const int tipo = t.GetInteger("TIPO_SCAD");
    const QString scad = t.GetTrimString("DATA_SCAD");
    Richiesta_scadenza r{.scadenze = &t,
                         .mmcc = mmcc,
                         .ssss = ssss,
                         .partita = partita,
                         .tipo_pagamento = tipo,
                         .data_scadenza = scad,
                         .soggetto = soggetto,
                         .stato = stato(t),
                         .insoluta = t.GetTrimString("INSOLUTA").toUpper(),
                         .pagato = t.GetTrimString("PAGATO").toUpper(),
                         .forza = forza,
                         .data_riferimento = riferimento};
    if (Controllo_scadenza_effetto(r))
        r.stato = QStringLiteral("X");
    if (Controllo_scadenza_pagata(r))
        r.stato = QStringLiteral("X");
    return r.stato;
}

// D_A is 0 for debit and 1 for credit; a row with another value adds to neither side. Rounding
// after each addition stops binary fractions from building up over a long partita.
void somma(const Tabella &t, double &dare, double &avere)
{
    const int da = t.GetInteger("D_A");
    if (da == 0)
        dare = Arrotonda(2, dare + t.GetDouble("IMPORTO"));
    else if (da == 1)
        avere = Arrotonda(2, avere + t.GetDouble("IMPORTO"));
}

// Sums the partita from the current row on with the open-item mark; the
// table ends on the first row after it. False when stopped by Esc.
bool sommaPartita(Tabella &t, const QString &soggetto, bool forza, const QString &riferimento, double &dare,
                  double &avere, Operazione_lunga *op)
{
    // The partita is taken from the row the table stands on, so the caller must place it there.
    // After a stop, dare and avere hold a partial sum and the table stays on the row it had
    // reached.
    const int mmcc = t.GetInteger("MMCC"), ssss = t.GetInteger("SSSS"), partita = t.GetInteger("PARTITA");
    for (; stessaPartita(t, soggetto, mmcc, ssss, partita); t.Skip(1)) {
        if (op && op->abbandonato())
            return false;
        if (statoAperto(t, soggetto, forza, riferimento) != u"S")
            somma(t, dare, avere);
    }
    return true;
}

} // namespace

Saldi_scadenze Saldo_partita(const Richiesta_saldo_partita &r)
{
    Saldi_scadenze s;
    const int mmcc = r.mmcc, ssss = r.ssss, partita = r.partita;
    if (mmcc <= 0 || ssss <= 0 || partita <= 0)
        return s;
    Tabella &t = *r.scadenze;
    Posizione_insoluti pos(t);
    t.Refresh();
    t.SetOrder(1);
    const QString sog = r.soggetto.trimmed().toUpper();
    seekInsoluti(t, chiave(sog, mmcc, ssss, partita));
    if (stessaPartita(t, sog, mmcc, ssss, partita))
        sommaPartita(t, sog, false, {}, s.dare, s.avere, nullptr);
    s.saldo = saldoArrotondato(s.dare, s.avere);
    return s;
}

// Tells whether an instalment of kind 3 or 4 with status S is to be counted. The table must stand
// on that instalment, because the walk starts there and goes forward over rows with the same due
// date. Order and record are restored at the end.
bool Controllo_scadenza_effetto(const Richiesta_scadenza &r)
{
    if (r.stato.trimmed().toUpper() != u"S" || (r.tipo_pagamento != 3 && r.tipo_pagamento != 4))
        return false;
    Tabella &t = *r.scadenze;
    const int mmcc = r.mmcc, ssss = r.ssss, partita = r.partita;
    const QString sog = r.soggetto.trimmed().toUpper();
    const QString scad = r.data_scadenza.trimmed();
    const uint32_t record = t.RecNo();
    const int ordine = t.IndexOrd();
    // After changing the order the record is selected again, so that the walk starts from the
    // caller's row in order 1.
    if (ordine != 1) {
        t.SetOrder(1);
        t.Go(record);
    }
    auto riga = [&] { return stessaPartita(t, sog, mmcc, ssss, partita) && t.GetTrimString("DATA_SCAD") == scad; };
    bool esito = false;
    if (sog == u"F") {
        // On the supplier side the INSOLUTA mark P is required, and a row with A, B, N or G on the
        // same due date cancels it. statoFornitore makes a Z on the debit side count as G.
        esito = r.insoluta.trimmed().toUpper() == u"P";
        for (; riga(); t.Skip(1))
            if (contiene("ABNG", statoFornitore(t))) {
                esito = false;
                break;
            }
    } else {
        bool insolutoTrovato = false;
        for (; riga(); t.Skip(1))
            if (stato(t) == u"I") {
                insolutoTrovato = true;
                break;
            }
        if (insolutoTrovato || r.insoluta.trimmed().toUpper() == u"P")
            esito = true;
        else if (r.forza)
            esito = true;
        else if (dataValidaInsoluti(r.data_riferimento.trimmed()))
            esito = Data_in_aaaammgg(scad) <= Data_in_aaaammgg(r.data_riferimento.trimmed());
    }
    if (ordine != 1)
        t.SetOrder(ordine);
    t.Go(record);
    return esito;
}

// The counterpart of Controllo_scadenza_effetto for the remaining kinds: a row with status S and
// PAGATO P counts unless another row of the same due date bears one of the letters in vietate. It
// does not set the order itself, so the caller must already be in order 1, as the walks that use
// statoAperto are.
bool Controllo_scadenza_pagata(const Richiesta_scadenza &r)
{
    if (r.stato.trimmed().toUpper() != u"S" || r.pagato.trimmed().toUpper() != u"P" || r.tipo_pagamento == 3 ||
        r.tipo_pagamento == 4)
        return false;
    Tabella &t = *r.scadenze;
    const int mmcc = r.mmcc, ssss = r.ssss, partita = r.partita;
    const QString sog = r.soggetto.trimmed().toUpper();
    const QString scad = r.data_scadenza.trimmed();
    const char *vietate = sog == u"C" ? "ABNH" : "ABNG";
    const bool fornitore = sog == u"F";
    const uint32_t record = t.RecNo();
    auto riga = [&] { return stessaPartita(t, sog, mmcc, ssss, partita) && t.GetTrimString("DATA_SCAD") == scad; };
    bool vietata = false;
    for (; !vietata && riga(); t.Skip(1))
        vietata = contiene(vietate, fornitore ? statoFornitore(t) : statoCliente(t));
    // Rows of the same due date can lie on both sides of the starting record, so the search
    // returns there and goes backwards. The Bof test ends it at the top of the table, where
    // Skip(-1) has no earlier row to reach.
    if (!vietata) {
        t.Go(record);
        for (; !vietata && !t.Bof() && riga(); t.Skip(-1)) {
            vietata = contiene(vietate, fornitore ? statoFornitore(t) : statoCliente(t));
        }
    }
    t.Go(record);
    return !vietata;
}

// Looks for a row of the partita with the document's date and number and a status letter allowed
// for its side. The order is put back but the record is not: the table stays on the row found, or
// where the walk ended.
bool Partita_documento(const Richiesta_partita_documento &r)
{
    Tabella &t = *r.scadenze;
    const int mmcc = r.mmcc, ssss = r.ssss, partita = r.partita;
    const QString sog = r.soggetto.trimmed().toUpper();
    const char *lettere = sog == u"C" ? "FZGU" : "FZH";
    const int ordine = t.IndexOrd();
    t.Refresh();
    t.SetOrder(1);
    seekInsoluti(t, chiave(sog, mmcc, ssss, partita));
    bool trovato = false;
    for (; stessaPartita(t, sog, mmcc, ssss, partita); t.Skip(1))
        if (t.GetDate("DATA_DOC") == r.data && t.GetInteger("NUM_DOC") == r.numero && contiene(lettere, stato(t))) {
            trovato = true;
            break;
        }
    if (ordine != 1)
        t.SetOrder(ordine);
    return trovato;
}

// Finds the document and sums the partita in one walk. An empty result means the document is not
// in the partita, which differs from a balance of 0. On return the table is in order 1, at the end
// of the walk.
std::optional<Saldi_scadenze> Saldo_partita_documento(const Richiesta_partita_documento &r)
{
    Tabella &t = *r.scadenze;
    const int mmcc = r.mmcc, ssss = r.ssss, partita = r.partita;
    if (mmcc <= 0 || ssss <= 0 || partita <= 0)
        return std::nullopt;
    const QString sog = r.soggetto.trimmed().toUpper();
    const char *lettere = sog == u"C" ? "FZGU" : "FZH";
    t.Refresh();
    t.SetOrder(1);
    seekInsoluti(t, chiave(sog, mmcc, ssss, partita));
    bool trovato = false;
    Saldi_scadenze s;
    // There is no early exit on a match: the balance covers the whole partita, including rows
    // before and after the document.
    for (; stessaPartita(t, sog, mmcc, ssss, partita); t.Skip(1)) {
        if (!trovato && t.GetDate("DATA_DOC") == r.data && t.GetInteger("NUM_DOC") == r.numero &&
            contiene(lettere, stato(t)))
            trovato = true;
        if (statoAperto(t, sog, false, {}) != u"S")
            somma(t, s.dare, s.avere);
    }
    if (!trovato)
        return std::nullopt;
    s.saldo = saldoArrotondato(s.dare, s.avere);
    return s;
}

// Searches all the account's rows, since the partita is what is wanted, and returns that of the
// first match, or 0 when there is none. Letters passed in replace the default list for the side.
// The order is restored, the record is not.
int Partita_documento_numero(int mmcc, int ssss, int numero, const QDate &data, const QString &soggetto, Tabella &t,
                             const QString &lettere)
{
    const QString sog = soggetto.trimmed().toUpper();
    const QString ammesse = !lettere.trimmed().isEmpty() ? lettere.trimmed().toUpper()
                            : sog == u"C"                ? QStringLiteral("FZGU")
                                                         : QStringLiteral("FZH");
    const int ordine = t.IndexOrd();
    t.Refresh();
    t.SetOrder(1);
    seekInsoluti(t, chiave(sog, mmcc, ssss));
    int partita = 0;
    for (; !t.Eof() && t.GetInteger("MMCC") == mmcc && t.GetInteger("SSSS") == ssss &&
           t.GetTrimString("SOGGETTO").toUpper() == sog;
         t.Skip(1)) {
        const QString s = stato(t);
        if (t.GetDate("DATA_DOC") == data && t.GetInteger("NUM_DOC") == numero && s.size() == 1 &&
            ammesse.contains(s)) {
            partita = t.GetInteger("PARTITA");
            break;
        }
    }
    if (ordine != 1)
        t.SetOrder(ordine);
    return partita;
}

// True when no other row of the same partita and due date bears one of the letters in the list.
// The overdue calculation uses it to find credits that have nothing to be set against on their
// date. A missing record or account number gives false, while partita 0 is accepted.
bool Controllo_stato_partita(const Richiesta_stato_partita &r)
{
    const int mmcc = r.mmcc, ssss = r.ssss, partita = r.partita;
    const uint32_t record = r.record;
    if (record < 1 || mmcc < 1 || ssss < 1)
        return false;
    Tabella &t = *r.scadenze;
    Posizione_insoluti pos(t);
    const QString sog = r.soggetto.trimmed().toUpper();
    // A customer's Z on the credit side is read as H and a supplier's Z on the debit side as G.
    // Neither letter is in its side's list, so those rows do not hit, while the opposite Z rows
    // do.
    const char *lettere = sog == u"C" ? "IFGSZU" : "FHSZU";
    const bool fornitore = sog == u"F";
    const QString scad = r.data_scadenza.trimmed();
    t.SetOrder(1);
    t.Go(record);
    auto colpisce = [&] {
        rigaLettaInsoluti();
        // The starting record is passed in both directions and must not match itself.
        return t.RecNo() != record && t.GetTrimString("DATA_SCAD") == scad &&
               contiene(lettere, fornitore ? statoFornitore(t) : statoCliente(t));
    };
    bool colpito = false;
    for (; !colpito && stessaPartita(t, sog, mmcc, ssss, partita); t.Skip(1))
        colpito = colpisce();
    if (!colpito) {
        t.Go(record);
        for (; !colpito && !t.Bof() && stessaPartita(t, sog, mmcc, ssss, partita); t.Skip(-1))
            colpito = colpisce();
    }
    return !colpito;
}

// True when another row of the partita has status S, whatever its due date. Amounts play no part,
// so this does not say that the balance is zero. It searches forward and then backward from the
// given record, and restores order and record.
bool Partita_saldata(Tabella &t, int mmcc, int ssss, int partita, uint32_t record, const QString &soggetto)
{
    if (record < 1 || mmcc < 1 || ssss < 1)
        return false;
    Posizione_insoluti pos(t);
    const QString sog = soggetto.trimmed().toUpper();
    t.SetOrder(1);
    t.Go(record);
    auto colpisce = [&] { return t.RecNo() != record && stato(t) == u"S"; };
    bool saldata = false;
    for (; !saldata && stessaPartita(t, sog, mmcc, ssss, partita); t.Skip(1))
        saldata = colpisce();
    if (!saldata) {
        t.Go(record);
        for (; !saldata && !t.Bof() && stessaPartita(t, sog, mmcc, ssss, partita); t.Skip(-1))
            saldata = colpisce();
    }
    return saldata;
}

// Starts from the amount passed in, placed on the debit side for a customer and on the credit side
// for a supplier, and offsets the partita's other rows against it. A customer's 100.00 with a
// credit of 40.00 gives importo 60.00, dare 100.00 and avere 40.00. Without a first record,
// account or partita the starting amount comes back alone.
Importo_aperto Importo_aperto_partita(const Richiesta_importo_aperto &r, QString &usati)
{
    const int mmcc = r.mmcc, ssss = r.ssss, partita = r.partita;
    const QString sog = r.soggetto.trimmed().toUpper();
    const bool cliente = sog == u"C";
    Importo_aperto a{.importo = r.importo, .dare = cliente ? r.importo : 0, .avere = cliente ? 0 : r.importo};
    if (r.primo_record < 1 || mmcc < 1 || ssss < 1 || partita < 1)
        return a;
    Tabella &t = *r.scadenze;
    // Read before the table moves: the caller must stand on the row whose amount it passes, and
    // that row is skipped below so as not to be added twice.
    const uint32_t corrente = t.RecNo();
    Posizione_insoluti pos(t);
    const QString scad = r.data_scadenza.trimmed();
    t.SetOrder(1);
    t.Go(r.primo_record);
    for (; stessaPartita(t, sog, mmcc, ssss, partita); t.Skip(1)) {
        rigaLettaInsoluti();
        if (!r.tutte_le_scadenze && t.GetTrimString("DATA_SCAD") != scad)
            continue;
        if (t.RecNo() == corrente || stato(t) == u"S")
            continue;
        // usati carries the records already offset from one call to the next, so a payment taken
        // by one instalment does not reduce another. The fixed width and the bar keep record 12
        // from matching the tail of record 112.
        const QString voce = Numero_con_spazi(t.RecNo(), 6);
        if (usati.contains(voce + QLatin1Char('|')))
            continue;
        const double imp = t.GetDouble("IMPORTO");
        const int da = t.GetInteger("D_A");
        // Money: to the cent after each addition, so a settled instalment is 0.
        if (da == 0) {
            a.importo = Arrotonda(2, a.importo + (cliente ? imp : -imp));
            a.dare = Arrotonda(2, a.dare + imp);
        } else if (da == 1) {
            a.importo = Arrotonda(2, a.importo + (cliente ? -imp : imp));
            a.avere = Arrotonda(2, a.avere + imp);
        } else {
            continue;
        }
        usati += voce + QLatin1Char('|');
    }
    return a;
}

// Adds up the open partite of one account. A side other than C or F is treated as C, and an
// invalid account gives zero balances.
Saldi_scadenze Saldo_scadenze_conto(const Richiesta_saldo_conto &r)
{
    Saldi_scadenze s;
    const int mmcc = r.mmcc, ssss = r.ssss;
    QString soggetto = r.soggetto.trimmed().toUpper();
    if (soggetto != u"C" && soggetto != u"F")
        soggetto = QStringLiteral("C");
    if (mmcc <= 0 || ssss <= 0)
        return s;
    // Progress 1 shows a fixed waiting text and 2 shows the account; with another value, or no
    // window to show it in, nothing appears.
    const bool mostra = r.avanzamento && (r.progresso == 1 || r.progresso == 2);
    Operazione_lunga op(mostra ? r.avanzamento : nullptr, QStringLiteral(" Scadenze "), mostra);
    Stato_barra barra(mostra ? r.avanzamento : nullptr);
    if (mostra) {
        const QString testo =
            r.progresso == 1
                ? QStringLiteral(" Elaborazione in corso. Attendere ...")
                : (soggetto == u"C" ? QStringLiteral(" Cliente : ") : QStringLiteral(" Fornitore : ")) +
                      QString::number(mmcc) + QLatin1Char('/') + QString::number(ssss) + QLatin1Char(' ') + r.nome;
        barra.mostra(testo, {}, testo);
    }
    Tabella &t = *r.scadenze;
    Posizione_insoluti pos(t);
    t.Refresh();
    t.SetOrder(1);
    seekInsoluti(t, chiave(soggetto, mmcc, ssss));
    // There is no Skip here: sommaPartita consumes at least the current row and leaves the table
    // on the next partita, which moves the loop on. After an Esc the interrupted partita is left
    // out and the totals cover those already completed.
    while (!t.Eof() && t.GetInteger("MMCC") == mmcc && t.GetInteger("SSSS") == ssss &&
           t.GetTrimString("SOGGETTO").toUpper() == soggetto) {
        double d = 0, a = 0;
        const bool finito = sommaPartita(t, soggetto, r.forza, r.data_riferimento, d, a, &op);
        if (!finito)
            break;
        // Partite settled within two cents stay out of both totals, so their small differences do
        // not pile up in the account's balance.
        if (saldoArrotondato(d, a) != 0) {
            s.dare = Arrotonda(2, s.dare + d);
            s.avere = Arrotonda(2, s.avere + a);
        }
    }
    s.saldo = Arrotonda(2, s.dare - s.avere);
    return s;
}

// Gives the amount overdue at r.data, or the customer's whole open balance when modo is T. It
// opens its own table, so a table the caller has open keeps its position. An empty result means an
// invalid account, or archives that are missing or cannot be opened.
std::optional<double> Calcola_scaduto_cliente(const Richiesta_scaduto &r)
{
    const int mmcc = r.mmcc, ssss = r.ssss, massimo_aperte = r.massimo_aperte;
    const QString modo = r.modo;
    if (mmcc <= 0 || ssss <= 0 || Cerca_cartella_file(QStringLiteral("SCADENZE.DBF")).isEmpty() ||
        Cerca_cartella_file(QStringLiteral("TAB2.DBF")).isEmpty())
        return std::nullopt;
    std::unique_ptr<Tabella> scadenze, tab2;
    if (!Crea_tabella_dinamica(scadenze, QStringLiteral("SCADENZE")) ||
        !Crea_tabella_dinamica(tab2, QStringLiteral("TAB2")))
        return std::nullopt;
    // TAB2 is needed just for this call and is closed whether or not the opening worked.
    const bool aperta = Apri_archivi(false, {scadenze.get()}, {}, *tab2, true);
    tab2->Close();
    if (!aperta)
        return std::nullopt;

    double importo = 0;
    int aperte = 0;
    const int giorni = std::max(0, r.giorni_tolleranza);
    const QString riferimento = Data_in_aaaammgg(r.data.trimmed());
    const QString oggi = Oggi().toString(QStringLiteral("yyyyMMdd"));
    bool fermato = false;
    Tabella &t = *scadenze;

    Clessidra clessidra;
    Stato_barra barra(r.avanzamento);
    barra.mostra({}, QStringLiteral("Elaborazione Scaduto in corso ..."),
                 QStringLiteral("Elaborazione Scaduto in corso ..."));
    // In mode T the row by row walk is still needed when there is a limit on open invoices, since
    // it is what counts them; its amount is then replaced by the balance.
    if (modo.trimmed().toUpper() != u"T" || massimo_aperte > 0) {
        // Lives inside this block, so it has ended before Saldo_scadenze_conto starts its own long
        // operation.
        Operazione_lunga op(r.avanzamento, QStringLiteral(" Calcolo Scaduto "));
        op.domanda(QStringLiteral("ATTENZIONE ! Abbandonare il calcolo ?"));
        const QString sog = QStringLiteral("C");
        QString fatture; // "nnnnnnyyyymmdd|" of the open invoices counted
        t.Refresh();
        t.SetOrder(1);
        seekInsoluti(t, chiave(sog, mmcc, ssss));
        while (!fermato && !t.Eof() && t.GetInteger("MMCC") == mmcc && t.GetInteger("SSSS") == ssss &&
               t.GetTrimString("SOGGETTO").toUpper() == sog) {
            // Each partita is read twice: first for its balance, its number of invoices n and the
            // presence of an S row, then from primo again to value the single rows, which depends
            // on those three results.
            const uint32_t primo = t.RecNo();
            const int partita = t.GetInteger("PARTITA");
            double dare = 0, avere = 0;
            int n = 0;
            bool s = false;
            for (; stessaPartita(t, sog, mmcc, ssss, partita); t.Skip(1)) {
                if (op.abbandonato()) {
                    fermato = true;
                    break;
                }
                const QString letto = stato(t);
                if (contiene("FGU", letto) || (letto == u"Z" && t.GetInteger("D_A") == 0))
                    ++n;
                if (letto == u"S")
                    s = true;
                if (statoAperto(t, sog, false, {}) != u"S")
                    somma(t, dare, avere);
            }
            if (fermato)
                break;
            // A settled partita is skipped. The table is already on the first row after it, so
            // continue does not repeat it.
            if (saldoArrotondato(dare, avere) == 0)
                continue;
            // The second reading moves the table, so the start of the next partita is noted now,
            // with 0 standing for end of file.
            const uint32_t dopo = t.Eof() ? 0 : t.RecNo();
            QString usati;
            for (t.Go(primo); stessaPartita(t, sog, mmcc, ssss, partita); t.Skip(1)) {
                if (op.abbandonato()) {
                    fermato = true;
                    break;
                }
                const uint32_t rec = t.RecNo();
                const QString scad = t.GetTrimString("DATA_SCAD");
                const bool scadValida = dataValidaInsoluti(scad);
                const int da = t.GetInteger("D_A");
                // From here the letter is rewritten step by step and the order matters: Z and U
                // are first reduced to H and F, which later tests look for. X means that the row
                // adds nothing, K a credit with no counterpart on its due date, W an invoice
                // without a valid due date in a partita with no S row.
                QString st = statoAperto(t, sog, false, {});
                if (st == u"Z" && da == 1)
                    st = QStringLiteral("H");
                if (st == u"U")
                    st = QStringLiteral("F");
                // The three checks called on these rows restore the record, so the fields read
                // afterwards still belong to the row being valued.
                if (contiene("NABH", st) && Controllo_stato_partita({.scadenze = &t,
                                                                     .mmcc = mmcc,
                                                                     .ssss = ssss,
                                                                     .partita = partita,
                                                                     .record = rec,
                                                                     .data_scadenza = scad,
                                                                     .soggetto = sog}))
                    st = QStringLiteral("K");
                if (st == u"F" && scadValida && Partita_saldata(t, mmcc, ssss, partita, rec, sog))
                    st = QStringLiteral("X");
                if ((st == u"G" || st == u"Z") && Partita_saldata(t, mmcc, ssss, partita, rec, sog))
                    st = QStringLiteral("X");
                if (contiene("FGZ", st) && !scadValida && !s)
                    st = QStringLiteral("W");
                // With one invoice and no S row the invoice already absorbs the credits of every
                // due date. An invoice of 100.00 and a payment of 40.00 on another date give
                // 60.00; keeping the K would take off 40.00 again.
                if (st == u"K" && (s || n == 1))
                    st = QStringLiteral("X");

                double valore = 0;
                // Unmatched credits lower the overdue amount, and so do A and H rows that belong
                // to no partita.
                if (st == u"K" || ((st == u"A" || st == u"H") && partita == 0)) {
                    valore = -t.GetDouble("IMPORTO");
                } else if (contiene("SGW", st) || (contiene("FZI", st) && scadValida && partita > 0)) {
                    // Offsetting starts at primo, because credits can come before the invoice in
                    // the partita. With tutte_le_scadenze the due dates are ignored, which fits a
                    // partita holding a single invoice.
                    valore = Importo_aperto_partita({.scadenze = &t,
                                                     .mmcc = mmcc,
                                                     .ssss = ssss,
                                                     .partita = partita,
                                                     .primo_record = primo,
                                                     .importo = t.GetDouble("IMPORTO"),
                                                     .data_scadenza = scad,
                                                     .soggetto = sog,
                                                     .tutte_le_scadenze = n == 1 && !s},
                                                    usati)
                                 .importo;
                }
                if (valore == 0)
                    continue;
                // Without a valid due date the document date is used, and failing that today's
                // date.
                QDate quando =
                    scadValida ? QDate::fromString(scad, QStringLiteral("dd.MM.yyyy")) : t.GetDate("DATA_DOC");
                const int tipo = t.GetInteger("TIPO_SCAD");
                // The tolerance applies to kinds 3 and 4 alone. With 10 days, a due date of
                // 31.01.2024 becomes 10.02.2024.
                if ((tipo == 3 || tipo == 4) && giorni > 0 && quando.isValid())
                    quando = quando.addDays(giorni);
                const QString chiaveData = quando.isValid() ? quando.toString(QStringLiteral("yyyyMMdd")) : oggi;
                // Strictly earlier: an instalment falling due on the reference date itself is not
                // yet overdue.
                if (chiaveData < riferimento) {
                    importo = Arrotonda(2, importo + valore);
                    // An invoice is counted once, however many of its instalments are overdue,
                    // because its number and date are looked up in fatture first. Credits do not
                    // count as invoices.
                    if (massimo_aperte > 0 && valore > 0) {
                        const QDate dd = t.GetDate("DATA_DOC");
                        const QString voce = Numero_con_spazi(t.GetInteger("NUM_DOC"), 6) +
                                             (dd.isValid() ? dd.toString(QStringLiteral("yyyyMMdd")) : QString()) +
                                             QLatin1Char('|');
                        if (!fatture.contains(voce)) {
                            fatture += voce;
                            ++aperte;
                        }
                    }
                }
            }
            if (fermato)
                break;
            // Returns to the partita noted before the second reading. With none left, the record
            // after the last one puts the table at end of file and ends the outer loop.
            if (dopo)
                t.Go(dopo);
            else
                t.Go(t.RecCount() + 1);
        }
    }

    if (!fermato && modo.trimmed().toUpper() == u"T") {
        importo = Saldo_scadenze_conto({.scadenze = &t,
                                        .mmcc = mmcc,
                                        .ssss = ssss,
                                        .soggetto = QStringLiteral("C"),
                                        .avanzamento = r.avanzamento,
                                        .progresso = 1})
                      .saldo;
    }
    // A stopped calculation gives 0 and no warning, instead of a partial amount that could be
    // taken for the full one.
    if (fermato) {
        importo = 0;
        aperte = 0;
    }
    // A limit of 0 means no check. Reaching the limit is enough for the message, which informs the
    // user and does not change the amount returned.
    if (massimo_aperte > 0 && aperte > 0 && aperte >= massimo_aperte)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCliente con un numero di fatture aperte maggiore o uguale al "
                                        "consentito.\n\nN° Fatture aperte consentito : ") +
                         QString::number(massimo_aperte) + QStringLiteral("\n") +
                         QStringLiteral("N° Fatture aperte da incassare : ") + QString::number(aperte));
    return importo;
}

} // namespace vorn

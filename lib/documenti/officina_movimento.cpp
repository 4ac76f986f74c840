/*
 * Turns a stored workshop sheet or coupon into the header and lines of a stock movement, and moves
 * the articles' IMPE_PROD for the same documents. Both loaders open their tables through one local
 * bundle, fill the movement's header, then walk the detail lines: each code is resolved to a
 * record, a revenue account is chosen and the line is copied into the movement's buffer. Once the
 * header has been touched, a refusal calls Nuovo, so no half-loaded movement stays behind. The
 * commitment functions walk the lines again with the same exclusion rule, so the records listed
 * for locking and the records changed come from one list.
 */
#include "lib/documenti/officina_movimento.h"

#include <algorithm>

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/disponibilita.h"
#include "lib/documenti/importi.h"
#include "lib/documenti/movimenti_magazzino.h"
#include "lib/documenti/prelievi_movimento.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_prelievo.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"

#include <QDate>

namespace vorn {

namespace {

// Tells whether a line's special code has no master record to look up. Wrapping the code in bars
// forces a whole match: ".1" looks for "|.1|" and is found, while ".10" would look for "|.10|" and
// is not. The coupon list also holds ".8"; ".7" is in neither list, so such a line is looked up
// like an ordinary code.
bool speciale_escluso(const QString &speciale, bool tagliando)
{
    if (speciale.isEmpty())
        return false;
    const QString elenco =
        tagliando ? QStringLiteral("|.1|.2|.3|.4|.5|.6|.8|.9|") : QStringLiteral("|.1|.2|.3|.4|.5|.6|.9|");
    return elenco.contains(QLatin1Char('|') + speciale + QLatin1Char('|'));
}

// An account pair that counts as filled only when both numbers are above zero: {50, 0} is treated
// like no account and the search moves on to the next candidate.
struct Conto_officina
{
    int mmcc = 0, ssss = 0;
    bool pieno() const { return mmcc > 0 && ssss > 0; }
};

// Reads a pair from the table's current record. An empty table or a layout without one of the
// fields gives the zero pair, so a caller can list it as a candidate without testing first.
Conto_officina campo(Tabella &t, const char *m, const char *s)
{
    if (t.Eof() || t.FieldNum(m) <= 0 || t.FieldNum(s) <= 0)
        return {};
    return {t.GetInteger(m), t.GetInteger(s)};
}

// Keeps the line table, the header table and TAB_AGG together for one load; they live exactly as
// long as this object, whichever return the loader takes. Check ok before using any of them.
struct Apertura
{
    Tabella righe, testate, agg;
    bool ok = false;
    Apertura(const char *nome_righe, const char *nome_testate)
        : righe(QString::fromLatin1(nome_righe)), testate(QString::fromLatin1(nome_testate)),
          agg(QStringLiteral("TAB_AGG"))
    {
        Tabella catalogo(QStringLiteral("TABM2"));
        ok = Apri_archivi(false, {&righe, &testate, &agg}, {}, catalogo, true);
    }
};

// Revenue account of a copied line.
Conto_officina conto_ricavi(Movimento_magazzino &m, Tabella &agg, const QString &tipo, const QString &speciale,
                            uint32_t rec_articolo, uint32_t rec_vario, bool cliente_valido)
{
    // Special codes decide alone and return their pair even when it is empty. For other lines the
    // candidates are gathered in order of precedence and the first filled one wins: an "A" line
    // with no MMCCOFF pair falls to its article, then to the customer, then to the MMCC_VEND pair
    // of TAB_MAG.
    Tabella &tab_mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    tab_mag.GoTop();
    agg.GoTop();
    // A ".3" line gets the zero account on purpose of this rule, with no fallback to the general
    // one.
    if (speciale == u".3")
        return {};
    if (speciale == u".1")
        return campo(agg, "TA_MCSPEVA", "TA_SSSPEVA");
    if (speciale == u".2")
        return campo(tab_mag, "MMCC_VEN2", "SSSS_VEN2");
    if (speciale == u".5")
        return campo(agg, "TA_MCSPALT", "TA_SSSPALT");
    std::vector<Conto_officina> candidati;
    if (tipo == u"A")
        candidati.push_back(campo(tab_mag, "MMCCOFF", "SSSSOFF"));
    if (rec_articolo) {
        Tabella &a = m.Tabella_di(QStringLiteral("ARTICOLI"));
        a.Go(rec_articolo);
        candidati.push_back(campo(a, "MMCC_RICAV", "SSSS_RICAV"));
    }
    // A "V" line that was found looks at its ARTVAR record only. If that pair is not filled the
    // result is the zero pair, because the customer and general accounts belong to the other
    // branch.
    if (rec_vario) {
        Tabella &v = m.Tabella_di(QStringLiteral("ARTVAR"));
        v.Go(rec_vario);
        candidati.push_back(campo(v, "MMCC_RICAV", "SSSS_RICAV"));
    } else {
        if (cliente_valido) {
            Tabella &c = m.Tabella_di(QStringLiteral("CLIENTI"));
            c.SetOrder(1);
            // The customer key is the two account numbers side by side, each formatted to four
            // places. A customer that is not found simply adds no candidate.
            if (c.Seek(Numero_con_spazi(m.testata.mmcc, 4) + Numero_con_spazi(m.testata.ssss, 4)))
                candidati.push_back(campo(c, "MMCC_RICAV", "SSSS_RICAV"));
        }
        candidati.push_back(campo(tab_mag, "MMCC_VEND", "SSSS_VEND"));
    }
    for (const Conto_officina &c : candidati)
        if (c.pieno())
            return c;
    return {};
}

// One line of a sheet or coupon into the buffer, into the totals.
void copia_riga(Movimento_magazzino &m, Tabella &riga, uint32_t rec_articolo, uint32_t rec_vario,
                const Conto_officina &conto, bool ubicazione)
{
    // The stored record is copied first and the fields below are written over it, so their order
    // matters: a later Copia_record would wipe the record number, account and tax-included
    // amounts.
    Tabella &b = m.Buffer();
    b.AppendBlank();
    b.Commit();
    Copia_record(b, riga);
    const QString iva = b.GetTrimString("IVA");
    // A negative rate is raised to 0, which leaves PREIVA and IMPIVA equal to the net figures
    // instead of lowering them.
    const double aliquota = std::max(0.0, Aliquota_iva(m.Tabella_di(QStringLiteral("TAB_IVA")), iva));
    // The line type lets at most one of the two record numbers be non-zero, so one field can hold
    // either; with neither found it becomes 0. TIPO tells which table the number belongs to.
    b.ReplaceDouble("RECART", rec_articolo ? rec_articolo : rec_vario);
    if (rec_articolo) {
        Tabella &a = m.Tabella_di(QStringLiteral("ARTICOLI"));
        a.Go(rec_articolo);
        b.ReplaceString("GRUPPO", a.GetTrimString("GRUPPO").toUpper());
        b.ReplaceString("CLASSE", a.GetTrimString("CLASSE").toUpper());
        if (ubicazione)
            b.ReplaceString("UBICAZIONE", a.GetTrimString("UBICAZIONE"));
    }
    if (rec_vario) {
        Tabella &v = m.Tabella_di(QStringLiteral("ARTVAR"));
        v.Go(rec_vario);
        b.ReplaceDouble("TIPOCODICE", v.GetInteger("TIPOCODICE"));
        b.ReplaceDouble("TIPOINP", v.GetInteger("TIPOINP"));
    }
    b.ReplaceDouble("MMCC_MERCI", conto.mmcc);
    b.ReplaceDouble("SSSS_MERCI", conto.ssss);
    // Derives the tax-included price and amount from the net ones, rounded to two decimals. With a
    // rate of 22, PREZZO 10 gives PREIVA 12.20 and IMPORTO 30 gives IMPIVA 36.60.
    for (const auto &[da, a] : {std::pair{"PREZZO", "PREIVA"}, std::pair{"IMPORTO", "IMPIVA"}}) {
        const double v = b.GetDouble(da);
        b.ReplaceDouble(a, Arrotonda(2, v + Calcola_percentuale(2, v, aliquota)));
    }
    b.Commit();
    // Adds the line just committed to the movement's totals, so the buffer must still stand on it
    // here.
    m.Importo_dettaglio('+');
}

} // namespace

// The tests on tables, record range and state come before the movement is touched and just return
// 0. From the header copy on, each refusal has to go through Nuovo.
int Carica_dati_officina(Movimento_magazzino &m, uint32_t record, const Stato_prelievo &s)
{
    Apertura t("OFFMOV", "OFFICINA");
    if (!t.ok)
        return 0;
    Tabella &o = t.testate;
    if (record == 0 || record > o.RecCount())
        return 0;
    o.Go(record);
    // A deleted sheet gets the same message as one in state "F".
    if (o.IsDeleted() || o.GetTrimString("STATO").toUpper() == u"F") {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Scheda officina già scaricata da un altro movimento."));
        return 0;
    }
    // Number, date and causal together identify the sheet's lines, so they are kept in locals for
    // the walk below.
    const int numero = o.GetInteger("NUMERO");
    const QDate data = o.GetDate("DATA");
    const int causale = o.GetInteger("CODCAUSA");
    Testata_movimento &h = m.testata;
    h.n_lavoffic = numero;
    h.record_scheda = record;
    h.mmcc = o.GetInteger("MMCC");
    h.ssss = o.GetInteger("SSSS");
    h.listino = o.GetInteger("LISTINO");
    h.sconto1 = o.GetDouble("SCONTO1");
    h.sconto2 = o.GetDouble("SCONTO2");
    h.scontopag = o.GetDouble("SCONTOPAG");
    Tabella &tab_mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    tab_mag.Refresh();
    tab_mag.GoTop();
    // The outgoing deposit is taken only when TAB_MAG has deposits switched on; otherwise dep_esce
    // keeps the value it had.
    if (!tab_mag.Eof() && tab_mag.GetTrimString("DEPOSITI").toUpper() == u"S")
        h.dep_esce = o.GetInteger("DEPUSCITA");
    Tabella &clienti = m.Tabella_di(QStringLiteral("CLIENTI"));
    clienti.Refresh();
    clienti.SetOrder(1);
    if (!clienti.Seek(Numero_con_spazi(h.mmcc, 4) + Numero_con_spazi(h.ssss, 4))) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nCliente inesistente.\n\nImpossibile selezionare la Scheda Officina."));
        // Partner, price list and discounts are already in the header at this point, so the
        // movement is reset.
        m.Nuovo();
        return 0;
    }
    Tabella &causali = m.Tabella_di(QStringLiteral("CAUSAMAG"));
    QString segno;
    // A causal code is also its record number in CAUSAMAG: causal 7 is record 7. The range test
    // keeps Go inside the table, and outside it segno stays empty.
    if (m.causale.codice > 0 && uint32_t(m.causale.codice) <= causali.RecCount()) {
        causali.Go(uint32_t(m.causale.codice));
        segno = causali.GetTrimString("GIACENZA");
    }
    Tabella &articoli = m.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &artvar = m.Tabella_di(QStringLiteral("ARTVAR"));
    int righe = 0;
    Tabella &r = t.righe;
    Prima_riga_documento(r, numero, data);
    for (; !r.Eof() && r.GetInteger("NUMERO") == numero && r.GetDate("DATA") == data; r.Skip(1)) {
        // Sheets with another causal can share number and date, so a foreign line is skipped
        // rather than ending the walk.
        if (r.GetInteger("CODCAUSA") != causale)
            continue;
        const QString tipo = r.GetTrimString("TIPO").toUpper();
        const QString codice = r.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(codice);
        uint32_t rec_a = 0, rec_v = 0;
        if (!codice.isEmpty() && !speciale_escluso(speciale, false)) {
            if (tipo == u"A") {
                rec_a = Cerca_codice_prelievo(articoli, codice);
                if (rec_a) {
                    const double qta = r.GetDouble("QTA");
                    // The check's own messages are switched off because the loader words the
                    // refusal itself, with the code, description and quantity. The date goes in as
                    // text, empty when the state holds no valid one.
                    Parametri_disponibilita p{.record_articolo = rec_a,
                                              .segno = segno,
                                              .tipo_documento = m.causale.tipo,
                                              .quantita = qta,
                                              .data = s.data.isValid() ? s.data.toString(QStringLiteral("dd.MM.yyyy"))
                                                                       : QString(),
                                              .controllo = s.controllo_giacenza,
                                              .messaggi = false,
                                              .deposito = s.deposito,
                                              .depositi = &m.Tabella_di(QStringLiteral("DEPOSITI"))};
                    if (!Controllo_disponibilita(articoli, tab_mag, p)) {
                        // DESC is read from the current record, so the article is selected again
                        // in case the check moved the table.
                        articoli.Go(rec_a);
                        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArticolo : ") + codice + QLatin1Char('/') +
                                         articoli.GetTrimString("DESC") + QStringLiteral(".\n\nQtà selezionata : ") +
                                         Arrotonda_testo(3, qta) + QStringLiteral("\n\nQtà non disponibile."));
                    }
                }
            } else if (tipo == u"V") {
                rec_v = Cerca_codice_prelievo(artvar, codice);
            }
        }
        // The customer was found before the walk began, so the account search may use it without a
        // further condition.
        const Conto_officina conto = conto_ricavi(m, t.agg, tipo, speciale, rec_a, rec_v, true);
        copia_riga(m, r, rec_a, rec_v, conto, true);
        ++righe;
    }
    if (righe == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Scheda Officina senza dettagli"));
        m.Nuovo();
    }
    return righe;
}

// The coupon table belongs to the caller, so a lock taken here outlasts the function. Every
// refusal after the lock must therefore unlock the record; only the successful return leaves it
// held.
int Carica_dati_tagliando(Movimento_magazzino &m, Tabella &g, uint32_t record, const Stato_prelievo &s)
{
    Apertura t("TAGLIDET", "TAGLIAND");
    if (!t.ok)
        return 0;
    g.Refresh();
    if (record == 0 || record > g.RecCount())
        return 0;
    g.Go(record);
    // The first letter of STATO must be one of I, T, P or L. The separate empty test is needed
    // because QString::contains gives true for an empty string, which would let a coupon without a
    // state through.
    if (!QStringLiteral("ITPL").contains(g.GetTrimString("STATO").toUpper().left(1)) ||
        g.GetTrimString("STATO").isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare tagliandi già Ritirati o Annullati."));
        return 0;
    }
    // A lock already held through this table is accepted as it is; Rlock is tried only when there
    // is none.
    if (!g.Locked(record) && !g.Rlock(record)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tagliando bloccato da altro utente. Impossibile selezionarlo."));
        return 0;
    }
    const int numero = g.GetInteger("NUMERO");
    Testata_movimento &h = m.testata;
    h.n_lavoffic = numero;
    const int listino = g.GetInteger("LISTINO");
    // A price list outside 1 to 30 becomes 1: 0 and 31 both give 1, while 12 stays 12.
    h.listino = listino >= 1 && listino <= 30 ? listino : 1;
    const int ssss = g.GetInteger("SSSS");
    if (m.causale.cli_for == u"C") {
        h.mmcc = g.GetInteger("MMCC");
        h.ssss = ssss;
    }
    // Coupons may have no customer. With SSSS 0 the existence test is skipped, and the account
    // search below is told not to look for a customer.
    if (ssss > 0) {
        Tabella &clienti = m.Tabella_di(QStringLiteral("CLIENTI"));
        clienti.Refresh();
        clienti.SetOrder(1);
        if (!clienti.Seek(Numero_con_spazi(g.GetInteger("MMCC"), 4) + Numero_con_spazi(ssss, 4))) {
            g.Unlock(record);
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE !\n\nCliente inesistente.\n\nImpossibile selezionare il Tagliando."));
            m.Nuovo();
            return 0;
        }
    }
    Tabella &causali = m.Tabella_di(QStringLiteral("CAUSAMAG"));
    QString segno;
    if (m.causale.codice > 0 && uint32_t(m.causale.codice) <= causali.RecCount()) {
        causali.Go(uint32_t(m.causale.codice));
        segno = causali.GetTrimString("GIACENZA");
    }
    Tabella &tab_mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    tab_mag.Refresh();
    tab_mag.GoTop();
    // Three conditions switch the stock test on: a settings record, an "O" within CHEKGIACEN and
    // the caller's own flag.
    const bool controlla = !tab_mag.Eof() && tab_mag.GetTrimString("CHEKGIACEN").toUpper().contains(QLatin1Char('O')) &&
                           s.controllo_giacenza;
    Tabella &articoli = m.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &artvar = m.Tabella_di(QStringLiteral("ARTVAR"));
    Tabella &r = t.righe;
    int righe = 0;
    // Coupon lines are found by number alone, hence the empty date and a loop that compares only
    // NUMERO.
    Prima_riga_documento(r, numero, QDate());
    for (; !r.Eof() && r.GetInteger("NUMERO") == numero; r.Skip(1)) {
        const QString tipo = r.GetTrimString("TIPO").toUpper();
        const QString codice = r.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(codice);
        uint32_t rec_a = 0, rec_v = 0;
        if (!codice.isEmpty() && !speciale_escluso(speciale, true)) {
            if (tipo == u"A") {
                rec_a = Cerca_codice_prelievo(articoli, codice);
                const double qta = r.GetDouble("QTA");
                // A line takes goods out when sign and quantity agree on it: "-" with 5 or "+"
                // with -5. A "-" line with -5 brings goods back and is not tested.
                const bool scarica = (segno == u"-" && qta > 0) || (segno == u"+" && qta < 0);
                // Compares the size of the quantity, so -5 needs 5 in stock. With GIACENZA 5 it
                // passes, with 4 the whole coupon is refused and the lines already copied are
                // dropped by Nuovo.
                if (rec_a && scarica && controlla && std::fabs(qta) > articoli.GetDouble("GIACENZA")) {
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArticolo : ") + codice + QLatin1Char('/') +
                                     articoli.GetTrimString("DESC") + QStringLiteral(".\n\nGiacenza : ") +
                                     Arrotonda_testo(3, articoli.GetDouble("GIACENZA")) +
                                     QStringLiteral("\nQtà selezionata : ") + Arrotonda_testo(3, qta) +
                                     QStringLiteral("\n\nQtà non disponibile. Impossibile Scaricare la Scheda."));
                    g.Unlock(record);
                    m.Nuovo();
                    return 0;
                }
            } else if (tipo == u"V") {
                rec_v = Cerca_codice_prelievo(artvar, codice);
            }
        }
        const Conto_officina conto = conto_ricavi(m, t.agg, tipo, speciale, rec_a, rec_v, ssss >= 1);
        copia_riga(m, r, rec_a, rec_v, conto, false);
        ++righe;
    }
    if (righe == 0) {
        g.Unlock(record);
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tagliando senza dettagli"));
        m.Nuovo();
        return 0;
    }
    return righe;
}

namespace {

// The article parts of a sheet (OFFMOV, number + date + causal) or coupon
// (TAGLIDET, number): record in ARTICOLI and quantity.
std::vector<std::pair<uint32_t, double>> parti_officina(Tabella &articoli, Tabella &righe, bool tagliando, int numero,
                                                        const QDate &data, int causale)
{
    // Gathers record and quantity pairs in line order, skipping lines that are not articles,
    // excluded special codes and codes not found. Repeated articles stay separate entries, so
    // lines of 2 and 3 pieces later move the commitment twice, by 5 in all.
    Prima_riga_documento(righe, numero, tagliando ? QDate() : data);
    std::vector<std::pair<uint32_t, double>> parti;
    for (; !righe.Eof() && righe.GetInteger("NUMERO") == numero && (tagliando || righe.GetDate("DATA") == data);
         righe.Skip(1)) {
        if (!tagliando && righe.GetInteger("CODCAUSA") != causale)
            continue;
        const QString codice = righe.GetTrimString("ARTICOLO");
        if (righe.GetTrimString("TIPO").toUpper() != u"A" || codice.isEmpty() ||
            speciale_escluso(Codice_riga_speciale(codice), tagliando))
            continue;
        if (const uint32_t rec = Cerca_codice_prelievo(articoli, codice))
            parti.emplace_back(rec, righe.GetDouble("QTA"));
    }
    return parti;
}

} // namespace

std::vector<uint32_t> Articoli_impegno_officina(Tabella &articoli, Tabella &righe, bool tagliando, int numero,
                                                const QDate &data, int causale)
{
    // Keeps the first appearance of each record, so an article on three lines is listed and locked
    // once.
    std::vector<uint32_t> record;
    for (const auto &[rec, qta] : parti_officina(articoli, righe, tagliando, numero, data, causale))
        if (std::find(record.begin(), record.end(), rec) == record.end())
            record.push_back(rec);
    return record;
}

bool Aggiorna_impegno_officina(Tabella &articoli, Tabella &righe, bool tagliando, int numero, const QDate &data,
                               int causale, Impegno_officina modo)
{
    // The parts are collected before any article is changed, so writing to ARTICOLI cannot disturb
    // the walk that searches it.
    const auto parti = parti_officina(articoli, righe, tagliando, numero, data, causale);
    for (const auto &[rec, qta] : parti) {
        if (modo == Impegno_officina::Blocca) {
            // Tries the cheapest way first: a lock already held, then one immediate attempt, then
            // the waiting window. Giving up there ends the call, with the earlier articles still
            // locked.
            if (!articoli.Locked(rec) && !articoli.Rlock(rec) && !Blocca_record(articoli, rec))
                return false;
            continue;
        }
        Riga_progressivi r;
        if (!r.Apri(articoli, rec))
            return false;
        // Togli with quantity 2.5 adds -2.5 to IMPE_PROD and Rimetti adds 2.5, both kept to three
        // decimals. A later Apri that fails returns false after earlier parts were already moved,
        // so false does not mean that nothing changed.
        r.Somma("IMPE_PROD", modo == Impegno_officina::Togli ? -qta : qta, 3);
        r.Chiudi();
        if (Sessione_corrente().Modo_scrittura_ditta == 1)
            articoli.Go(rec);
    }
    return true;
}

} // namespace vorn

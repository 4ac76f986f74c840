/*
 * Turns the lines of a workshop sheet (OFFICINA, OFFMOV) or a coupon (TAGLIAND, TAGLIDET) into
 * document lines, and keeps the IMPE_PROD quantity of their articles up to date. Two readers check
 * the source header, pass it to a header callback, then pass each line with its article record and
 * revenue account to a line callback. The two Carica_dati functions supply callbacks that fill the
 * header and line buffer of a stock movement, and empty the movement again when the reading fails
 * after the header was taken. The commitment functions at the end walk the same line tables by
 * themselves, and they depend on the caller for the bracket and for undoing a partial update.
 */
#include "lib/registrazioni/officina_movimento.h"

#include <algorithm>

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/righe_prelievo.h"

#include <QDate>

namespace vorn {

namespace {

// True for the special codes that are not looked up as articles. The flag adds ".8" to the list;
// besides coupons, sheets read with senza_8 set use it too. The bars on both sides force a whole
// match: ".1" is found as "|.1|", while ".10" is not in the list.
bool speciale_escluso(const QString &speciale, bool tagliando)
{
    if (speciale.isEmpty())
        return false;
    const QString elenco =
        tagliando ? QStringLiteral("|.1|.2|.3|.4|.5|.6|.8|.9|") : QStringLiteral("|.1|.2|.3|.4|.5|.6|.9|");
    return elenco.contains(QLatin1Char('|') + speciale + QLatin1Char('|'));
}

// An account counts as filled in only when both parts are above zero, so 58/0 is passed over in
// the search for a revenue account just as 0/0 is.
struct Conto_officina
{
    int mmcc = 0, ssss = 0;
    bool pieno() const { return mmcc > 0 && ssss > 0; }
};

// An empty table or a field absent from its structure gives 0/0, which lets the search go on to
// the next candidate instead of failing.
Conto_officina campo(Tabella &t, const char *m, const char *s)
{
    if (t.Eof() || t.FieldNum(m) <= 0 || t.FieldNum(s) <= 0)
        return {};
    return {t.GetInteger(m), t.GetInteger(s)};
}

// The tables are members, so the references the readers take to them are good only while this
// object lives. Callers must test ok before touching any of them.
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
Conto_officina conto_ricavi(Documento_base &m, Tabella &agg, const QString &tipo, const QString &speciale,
                            uint32_t rec_articolo, uint32_t rec_vario, bool cliente_valido, int mmcc, int ssss)
{
    // This search moves the cursors of TAB_MAG, TAB_AGG and, depending on the line, ARTICOLI,
    // ARTVAR or CLIENTI. A caller that needs one of those records afterwards has to position it
    // again, as copia_riga does.
    Tabella &tab_mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    tab_mag.GoTop();
    agg.GoTop();
    // These four codes decide the account alone: what they give is returned even when it is 0/0,
    // with no fallback to the accounts below.
    if (speciale == u".3")
        return {};
    if (speciale == u".1")
        return campo(agg, "TA_MCSPEVA", "TA_SSSPEVA");
    if (speciale == u".2")
        return campo(tab_mag, "MMCC_VEN2", "SSSS_VEN2");
    if (speciale == u".5")
        return campo(agg, "TA_MCSPALT", "TA_SSSPALT");
    // The order of insertion is the priority. For an article line the TAB_MAG account
    // MMCCOFF/SSSSOFF comes first, then the article's own, the customer's and the general
    // MMCC_VEND. With MMCCOFF/SSSSOFF at 0/0 and the article at 58/12, the result is 58/12 and the
    // customer's account is not used.
    std::vector<Conto_officina> candidati;
    if (tipo == u"A")
        candidati.push_back(campo(tab_mag, "MMCCOFF", "SSSSOFF"));
    if (rec_articolo) {
        Tabella &a = m.Tabella_di(QStringLiteral("ARTICOLI"));
        a.Go(rec_articolo);
        candidati.push_back(campo(a, "MMCC_RICAV", "SSSS_RICAV"));
    }
    // A line found in ARTVAR never falls back on the customer's or the general account: if its own
    // is incomplete, the line gets 0/0.
    if (rec_vario) {
        Tabella &v = m.Tabella_di(QStringLiteral("ARTVAR"));
        v.Go(rec_vario);
        candidati.push_back(campo(v, "MMCC_RICAV", "SSSS_RICAV"));
    } else {
        if (cliente_valido) {
            Tabella &c = m.Tabella_di(QStringLiteral("CLIENTI"));
            c.SetOrder(1);
            if (c.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)))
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
    // The new buffer record becomes the current one and takes the source fields first; the
    // assignments below then overwrite or complete them, so the copy must stay ahead of them.
    Tabella &b = m.Buffer();
    b.AppendBlank();
    b.Commit();
    Copia_record(b, riga);
    const QString iva = b.GetTrimString("IVA");
    // A negative rate is taken as 0, so the VAT-inclusive values below then equal the net ones.
    const double aliquota = std::max(0.0, Aliquota_iva(m.Tabella_di(QStringLiteral("TAB_IVA")), iva));
    // The record number belongs to ARTICOLI or to ARTVAR according to the line's kind; it is 0 for
    // a special line or a code that was not found.
    b.ReplaceDouble("RECART", rec_articolo ? rec_articolo : rec_vario);
    if (rec_articolo) {
        Tabella &a = m.Tabella_di(QStringLiteral("ARTICOLI"));
        a.Go(rec_articolo);
        b.ReplaceString("GRUPPO", a.GetTrimString("GRUPPO").toUpper());
        b.ReplaceString("CLASSE", a.GetTrimString("CLASSE").toUpper());
        if (ubicazione)
            b.ReplaceString("UBICAZIONE", a.GetTrimString("UBICAZIONE"));
        Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
        mag.GoTop();
        // An empty TAB_MAG or a field it does not have counts as "no".
        const auto si = [&](const char *campo) {
            return !mag.Eof() && mag.FieldNum(campo) > 0 && mag.GetTrimString(campo).toUpper() == u"S";
        };
        // A deposit is looked up only when deposits, colours or sizes are in use; a negative
        // result of the search is stored as 0.
        if (si("DEPOSITI") || si("COLORI") || si("TAGLIE"))
            b.ReplaceDouble("DEPART", std::max(0, Trova_deposito(QStringLiteral("A"), b.GetTrimString("ARTICOLO"),
                                                                 &m.Tabella_di(QStringLiteral("DEPOSITI")))));
    }
    if (rec_vario) {
        Tabella &v = m.Tabella_di(QStringLiteral("ARTVAR"));
        v.Go(rec_vario);
        b.ReplaceDouble("TIPOCODICE", v.GetInteger("TIPOCODICE"));
        b.ReplaceDouble("TIPOINP", v.GetInteger("TIPOINP"));
    }
    b.ReplaceDouble("MMCC_MERCI", conto.mmcc);
    b.ReplaceDouble("SSSS_MERCI", conto.ssss);
    // The VAT-inclusive price and amount are worked out from the net ones copied above: a PREZZO
    // of 100 at a rate of 22 gives a PREIVA of 122.
    for (const auto &[da, a] : {std::pair{"PREZZO", "PREIVA"}, std::pair{"IMPORTO", "IMPIVA"}}) {
        const double v = b.GetDouble(da);
        b.ReplaceDouble(a, Arrotonda(2, v + Calcola_percentuale(2, v, aliquota)));
    }
    b.Commit();
    // Works on the current buffer line, so it must follow the last field written and the commit:
    // it works out the amounts again and adds them to the running totals.
    m.Importo_dettaglio('+');
}

// The sheet line riga is on, its code (upper case) given, before its
// records are looked up.
Riga_scheda_presa rigaPresaOfficina(Tabella &r, const QString &codice)
{
    // The result refers to the open line table and holds no copy of its fields. A line callback
    // must read what it needs during the call, because the next Skip changes the record underneath
    // it.
    return {.riga = r,
            .tipo = r.GetTrimString("TIPO").toUpper(),
            .codice = codice,
            .speciale = Codice_riga_speciale(codice),
            .articolo = 0,
            .vario = 0,
            .mmcc_ricavi = 0,
            .ssss_ricavi = 0};
}

} // namespace

// Returns the number of lines passed on, 0 for a sheet without lines and -1 for a refusal. The
// header callback runs before the customer is checked, so -1 can also come after the caller has
// already taken the header; the caller must then undo what it stored.
int Righe_scheda_officina(Documento_base &m, uint32_t record, const QString &gia_chiusa,
                          const Parametri_disponibilita &disponibilita,
                          const std::function<bool(const Testata_scheda_presa &)> &testata,
                          const std::function<void(const Riga_scheda_presa &)> &riga, bool senza_8)
{
    Apertura t("OFFMOV", "OFFICINA");
    if (!t.ok)
        return -1;
    Tabella &o = t.testate;
    if (record == 0 || record > o.RecCount())
        return -1;
    o.Go(record);
    if (o.IsDeleted() || o.GetTrimString("STATO").toUpper() == u"F") {
        Mostra_messaggio(gia_chiusa);
        return -1;
    }
    Testata_scheda_presa h;
    h.numero = o.GetInteger("NUMERO");
    h.data = o.GetDate("DATA");
    h.causale = o.GetInteger("CODCAUSA");
    h.mmcc = o.GetInteger("MMCC");
    h.ssss = o.GetInteger("SSSS");
    h.listino = o.GetInteger("LISTINO");
    h.sconto1 = o.GetDouble("SCONTO1");
    h.sconto2 = o.GetDouble("SCONTO2");
    h.scontopag = o.GetDouble("SCONTOPAG");
    h.sigla = o.GetTrimString("SIGLA");
    h.telaio = o.GetTrimString("TELAIO");
    h.targa = o.GetTrimString("TARGA");
    Tabella &tab_mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    tab_mag.Refresh();
    tab_mag.GoTop();
    // The deposit is filled in only when TAB_MAG works with deposits; con_deposito tells the
    // callback whether the value means anything.
    h.con_deposito = !tab_mag.Eof() && tab_mag.GetTrimString("DEPOSITI").toUpper() == u"S";
    if (h.con_deposito)
        h.deposito = o.GetInteger("DEPUSCITA");
    if (!testata(h))
        return -1;
    Tabella &clienti = m.Tabella_di(QStringLiteral("CLIENTI"));
    clienti.Refresh();
    clienti.SetOrder(1);
    if (!clienti.Seek(Numero_con_spazi(h.mmcc, 4) + Numero_con_spazi(h.ssss, 4))) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nCliente inesistente.\n\nImpossibile selezionare la Scheda Officina."));
        return -1;
    }
    Tabella &articoli = m.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &artvar = m.Tabella_di(QStringLiteral("ARTVAR"));
    int righe = 0;
    Tabella &r = t.righe;
    Prima_riga_documento(r, h.numero, h.data);
    // The walk depends on lines of one number and date standing together in the order set by
    // Prima_riga_documento. Lines of another causal may lie among them, so they are skipped and do
    // not end the loop.
    for (; !r.Eof() && r.GetInteger("NUMERO") == h.numero && r.GetDate("DATA") == h.data; r.Skip(1)) {
        if (r.GetInteger("CODCAUSA") != h.causale)
            continue;
        const QString codice = r.GetTrimString("ARTICOLO").toUpper();
        Riga_scheda_presa l = rigaPresaOfficina(r, codice);
        // An excluded or empty code only skips the lookup. The line is still passed on, with
        // record 0, so descriptions and expenses reach the document too.
        if (!l.codice.isEmpty() && !speciale_escluso(l.speciale, senza_8)) {
            if (l.tipo == u"A") {
                l.articolo = Cerca_codice_prelievo(articoli, l.codice);
                if (l.articolo) {
                    const double qta = r.GetDouble("QTA");
                    Parametri_disponibilita p = disponibilita;
                    p.record_articolo = l.articolo;
                    p.quantita = qta;
                    p.messaggi = false;
                    // A shortage only warns here: the line is taken anyway, unlike in
                    // Righe_tagliando. The check's own messages are switched off because this one
                    // names the article and the quantity. The article record is positioned again
                    // before its description is read, since the check worked on the same table.
                    if (!Controllo_disponibilita(articoli, tab_mag, p)) {
                        articoli.Go(l.articolo);
                        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArticolo : ") + l.codice + QLatin1Char('/') +
                                         articoli.GetTrimString("DESC") + QStringLiteral(".\n\nQtà selezionata : ") +
                                         Arrotonda_testo(3, qta) + QStringLiteral("\n\nQtà non disponibile."));
                    }
                }
            } else if (l.tipo == u"V") {
                l.vario = Cerca_codice_prelievo(artvar, l.codice);
            }
        }
        // The customer is passed as valid because the search above has already found it; otherwise
        // the function would have returned.
        const Conto_officina conto =
            conto_ricavi(m, t.agg, l.tipo, l.speciale, l.articolo, l.vario, true, h.mmcc, h.ssss);
        l.mmcc_ricavi = conto.mmcc;
        l.ssss_ricavi = conto.ssss;
        riga(l);
        ++righe;
    }
    if (righe == 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Scheda Officina senza dettagli"));
    return righe;
}

int Carica_dati_officina(Movimento_magazzino &m, uint32_t record, const Stato_prelievo &s)
{
    Tabella &causali = m.Tabella_di(QStringLiteral("CAUSAMAG"));
    QString segno;
    // The causal code is also its record number in CAUSAMAG. Without a code in range the stock
    // sign stays empty.
    if (m.causale.codice > 0 && uint32_t(m.causale.codice) <= causali.RecCount()) {
        causali.Go(uint32_t(m.causale.codice));
        segno = causali.GetTrimString("GIACENZA");
    }
    const Parametri_disponibilita p{.segno = segno,
                                    .tipo_documento = m.causale.tipo,
                                    .data =
                                        s.data.isValid() ? s.data.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                                    .controllo = s.controllo_giacenza,
                                    .messaggi = false,
                                    .deposito = s.deposito,
                                    .depositi = &m.Tabella_di(QStringLiteral("DEPOSITI"))};
    // Records that the header callback ran, which is what separates a refusal before the movement
    // was touched from one after it.
    bool letta = false;
    const auto testata = [&m, &letta, record](const Testata_scheda_presa &t) {
        letta = true;
        Testata_movimento &h = m.testata;
        h.n_lavoffic = t.numero;
        h.record_scheda = record;
        h.mmcc = t.mmcc;
        h.ssss = t.ssss;
        h.listino = t.listino;
        h.sconto1 = t.sconto1;
        h.sconto2 = t.sconto2;
        h.scontopag = t.scontopag;
        if (t.con_deposito)
            h.dep_esce = t.deposito;
        return true;
    };
    const int righe = Righe_scheda_officina(
        m, record, QStringLiteral("ATTENZIONE ! Scheda officina già scaricata da un altro movimento."), p, testata,
        [&m](const Riga_scheda_presa &l) {
            copia_riga(m, l.riga, l.articolo, l.vario, {l.mmcc_ricavi, l.ssss_ricavi}, true);
        });
    // A closed sheet gives -1 with letta false, and the movement on screen is left as it was. An
    // unknown customer gives -1 with letta true: the header has been overwritten by then, so the
    // movement is emptied. A sheet without lines is treated the same way.
    if (righe == 0 || (righe < 0 && letta))
        m.Nuovo();
    return std::max(0, righe);
}

// Here every refusal returns 0, not -1. On success the coupon record stays locked in g, the
// caller's table, and the caller has to release it; each return of 0 after the lock is taken
// unlocks it first.
int Righe_tagliando(Documento_base &m, Tabella &g, uint32_t record, const QString &segno, bool controllo,
                    const QString &fine, const std::function<bool(Testata_scheda_presa &)> &testata,
                    const std::function<void(const Riga_scheda_presa &)> &riga)
{
    Apertura t("TAGLIDET", "TAGLIAND");
    if (!t.ok)
        return 0;
    g.Refresh();
    if (record == 0 || record > g.RecCount())
        return 0;
    g.Go(record);
    // Only states beginning with I, T, P or L are accepted. The separate test for an empty state
    // is needed because contains() is true for an empty string, so a blank STATO would otherwise
    // pass.
    if (!QStringLiteral("ITPL").contains(g.GetTrimString("STATO").toUpper().left(1)) ||
        g.GetTrimString("STATO").isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare tagliandi già Ritirati o Annullati."));
        return 0;
    }
    if (!g.Locked(record) && !g.Rlock(record)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tagliando bloccato da altro utente. Impossibile selezionarlo."));
        return 0;
    }
    Testata_scheda_presa h;
    h.numero = g.GetInteger("NUMERO");
    h.data = g.GetDate("DATA");
    h.mmcc = g.GetInteger("MMCC");
    h.ssss = g.GetInteger("SSSS");
    h.listino = g.GetInteger("LISTINO");
    h.oggetto = g.GetTrimString("OGGETTO");
    // The coupon's own party is kept aside because the callback may replace the one in h. The
    // customer check uses these copies, while the revenue account search uses whatever the
    // callback left in h.
    const int mmcc = h.mmcc, ssss = h.ssss;
    if (!testata(h)) {
        g.Unlock(record);
        return 0;
    }
    // A coupon without a party (ssss 0) is accepted with no customer check, and the customer's
    // account is then left out of the search for the revenue account.
    if (ssss > 0) {
        Tabella &clienti = m.Tabella_di(QStringLiteral("CLIENTI"));
        clienti.Refresh();
        clienti.SetOrder(1);
        if (!clienti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4))) {
            g.Unlock(record);
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE !\n\nCliente inesistente.\n\nImpossibile selezionare il Tagliando."));
            return 0;
        }
    }
    Tabella &tab_mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    tab_mag.Refresh();
    tab_mag.GoTop();
    // The stock check needs both the caller's consent and the letter O in the CHEKGIACEN setting.
    const bool controlla =
        !tab_mag.Eof() && tab_mag.GetTrimString("CHEKGIACEN").toUpper().contains(QLatin1Char('O')) && controllo;
    Tabella &articoli = m.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &artvar = m.Tabella_di(QStringLiteral("ARTVAR"));
    Tabella &r = t.righe;
    int righe = 0;
    // Coupon lines are found by number alone, hence the empty date here and no date test in the
    // loop.
    Prima_riga_documento(r, h.numero, QDate());
    for (; !r.Eof() && r.GetInteger("NUMERO") == h.numero; r.Skip(1)) {
        const QString codice = r.GetTrimString("ARTICOLO").toUpper();
        Riga_scheda_presa l = rigaPresaOfficina(r, codice);
        if (!codice.isEmpty() && !speciale_escluso(l.speciale, true)) {
            if (l.tipo == u"A") {
                l.articolo = Cerca_codice_prelievo(articoli, codice);
                const double qta = r.GetDouble("QTA");
                const bool scarica = Effetto_segno(segno, qta) < 0;
                // Only a line that takes goods out is checked, by the size of its quantity: 3
                // pieces against a stock of 2 stop the whole coupon, 2 against 2 pass. Earlier
                // lines have already gone to the callback by then, so a caller receiving 0 must
                // discard them. Each line is compared by itself, not added to others of the same
                // article.
                if (l.articolo && scarica && controlla && std::fabs(qta) > articoli.GetDouble("GIACENZA")) {
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArticolo : ") + codice + QLatin1Char('/') +
                                     articoli.GetTrimString("DESC") + QStringLiteral(".\n\nGiacenza : ") +
                                     Arrotonda_testo(3, articoli.GetDouble("GIACENZA")) +
                                     QStringLiteral("\nQtà selezionata : ") + Arrotonda_testo(3, qta) +
                                     QStringLiteral("\n\nQtà non disponibile. ") + fine);
                    g.Unlock(record);
                    return 0;
                }
            } else if (l.tipo == u"V") {
                l.vario = Cerca_codice_prelievo(artvar, codice);
            }
        }
        const Conto_officina conto =
            conto_ricavi(m, t.agg, l.tipo, l.speciale, l.articolo, l.vario, ssss >= 1, h.mmcc, h.ssss);
        l.mmcc_ricavi = conto.mmcc;
        l.ssss_ricavi = conto.ssss;
        riga(l);
        ++righe;
    }
    if (righe == 0) {
        g.Unlock(record);
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tagliando senza dettagli"));
    }
    return righe;
}

// The coupon's lock passes on to the caller when the result is above 0. preso runs once the coupon
// is locked and before the movement's header is changed, so it is the place for work that must
// wait until the coupon is secured.
int Carica_dati_tagliando(Movimento_magazzino &m, Tabella &g, uint32_t record, const Stato_prelievo &s,
                          const std::function<void()> &preso)
{
    Tabella &causali = m.Tabella_di(QStringLiteral("CAUSAMAG"));
    QString segno;
    if (m.causale.codice > 0 && uint32_t(m.causale.codice) <= causali.RecCount()) {
        causali.Go(uint32_t(m.causale.codice));
        segno = causali.GetTrimString("GIACENZA");
    }
    bool letta = false;
    const auto testata = [&m, &letta, &preso](Testata_scheda_presa &t) {
        letta = true;
        if (preso)
            preso();
        Testata_movimento &h = m.testata;
        h.n_lavoffic = t.numero;
        // A list outside 1 to 30 becomes 1: both 0 and 31 end as list 1.
        h.listino = t.listino >= 1 && t.listino <= 30 ? t.listino : 1;
        // The coupon's party is taken over only for a customer causal; for other kinds the
        // movement keeps its own.
        if (m.causale.cli_for == u"C") {
            h.mmcc = t.mmcc;
            h.ssss = t.ssss;
        }
        // The revenue accounts follow the movement's partner.
        t.mmcc = h.mmcc;
        t.ssss = h.ssss;
        return true;
    };
    const int righe =
        Righe_tagliando(m, g, record, segno, s.controllo_giacenza, QStringLiteral("Impossibile Scaricare la Scheda."),
                        testata, [&m](const Riga_scheda_presa &l) {
                            copia_riga(m, l.riga, l.articolo, l.vario, {l.mmcc_ricavi, l.ssss_ricavi}, false);
                        });
    // If the header was taken but no line was accepted, or a line was refused halfway, the
    // movement is emptied of whatever had been copied. When the callback was not reached, it is
    // left alone.
    if (righe <= 0 && letta)
        m.Nuovo();
    return righe;
}

namespace {

// The article parts of a sheet (OFFMOV, number + date + causal) or coupon
// (TAGLIDET, number): record in ARTICOLI and quantity.
std::vector<std::pair<uint32_t, double>> parti_officina(Tabella &articoli, Tabella &righe, bool tagliando, int numero,
                                                        const QDate &data, int causale, bool senza_8)
{
    // Number, date and causal identify the lines of a sheet, while the number is enough for a
    // coupon, whose date and causal arguments are ignored.
    Prima_riga_documento(righe, numero, tagliando ? QDate() : data);
    std::vector<std::pair<uint32_t, double>> parti;
    for (; !righe.Eof() && righe.GetInteger("NUMERO") == numero && (tagliando || righe.GetDate("DATA") == data);
         righe.Skip(1)) {
        if (!tagliando && righe.GetInteger("CODCAUSA") != causale)
            continue;
        const QString codice = righe.GetTrimString("ARTICOLO");
        if (righe.GetTrimString("TIPO").toUpper() != u"A" || codice.isEmpty() ||
            speciale_escluso(Codice_riga_speciale(codice), tagliando || senza_8))
            continue;
        // A code no longer found in ARTICOLI is left out silently. An article on several lines
        // appears once per line, each time with that line's quantity.
        if (const uint32_t rec = Cerca_codice_prelievo(articoli, codice))
            parti.emplace_back(rec, righe.GetDouble("QTA"));
    }
    return parti;
}

} // namespace

// Gives each article once, in order of first appearance, so that a caller can take its record
// locks without repeats: lines on records 7, 9 and 7 give 7 and 9.
std::vector<uint32_t> Articoli_impegno_officina(Tabella &articoli, Tabella &righe, bool tagliando, int numero,
                                                const QDate &data, int causale, bool senza_8)
{
    std::vector<uint32_t> record;
    for (const auto &[rec, qta] : parti_officina(articoli, righe, tagliando, numero, data, causale, senza_8))
        if (std::find(record.begin(), record.end(), rec) == record.end())
            record.push_back(rec);
    return record;
}

// Blocca only takes the locks, Togli subtracts the quantities from IMPE_PROD and the remaining
// mode adds them. With IMPE_PROD at 5 and a line of 2, Togli leaves 3 and adding gives 7. Pass the
// same senza_8 when locking and when updating, or the two calls may cover different articles.
bool Aggiorna_impegno_officina(Tabella &articoli, Tabella &righe, bool tagliando, int numero, const QDate &data,
                               int causale, Impegno_officina modo, bool senza_8)
{
    const auto parti = parti_officina(articoli, righe, tagliando, numero, data, causale, senza_8);
    for (const auto &[rec, qta] : parti) {
        if (modo == Impegno_officina::Blocca) {
            // The attempts run in order and stop at the first success, so a record already locked,
            // for instance by an earlier line with the same article, is not requested again. On
            // failure the locks taken so far stay held for the caller to release.
            if (!articoli.Locked(rec) && !articoli.Rlock(rec) && !Blocca_record(articoli, rec))
                return false;
            continue;
        }
        Riga_progressivi r;
        // A failure here leaves the earlier articles already updated; nothing is put back in this
        // function, so the caller must undo the whole posting.
        if (!r.Apri(articoli, rec))
            return false;
        r.Somma("IMPE_PROD", modo == Impegno_officina::Togli ? -qta : qta, 3);
        r.Chiudi();
        if (Sessione_corrente().Modo_scrittura_ditta == 1)
            articoli.Go(rec);
    }
    return true;
}

} // namespace vorn

/*
 * Builds the sales counter's product panels, a grid of groups and positions kept in memory, and
 * turns a product code into a priced sale line. Apri has to succeed first, because the table-based
 * methods reach their tables by index in the list it opens. Costruisci then reads groups and
 * positions from disk and prices them: goods and miscellaneous codes go through Prezzo_listino and
 * Riga_prodotto, boards through prezzoLavagna. Salva_gruppo writes a group under locks and
 * rebuilds it from disk. The methods share table cursors and the m_rifiutata flag, so both must be
 * read before the next call changes them. A free function at the end reads the payment panels.
 */
#include "lib/vendite/pannelli_banco.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/ricerche.h"
#include "lib/registrazioni/vendita_banco.h"

#include <vector>

namespace vorn {

namespace {

// The order matters: t(i) and d->t(i) use the position in this list, from 0 for BANCOTIP to 18 for
// CAUSAMAG. A new table goes at the end, or the numbers used in the methods below must change with
// it.
const char *const kTabellePannelli[] = {
    "BANCOTIP", "BANCOART", "ARTICOLI", "ARTVAR",   "LAVAGNA", "LAVADET", "TAB_IVA", "TAB_MAG", "LISTINI", "MEZZI",
    "CLIENTI",  "CLIDESTI", "AGENTI",   "CONDVEND", "CONDGRU", "TAB_CLS", "FASCEOR", "FASCEPR", "CAUSAMAG"};

// A seek on the code that lands on that code, not on a longer one it begins.
bool codiceEsatto(Tabella &t, const QString &codice)
{
    // The code passed in must already be in upper case, since the table's side alone is converted.
    // On success the table stays on the record found, and callers read their fields from there.
    return t.Seek(codice) && t.GetTrimString("CODICE").toUpper() == codice;
}

} // namespace

struct Pannelli_banco::Impl
{
    // Owned here and filled by Apri in the order of kTabellePannelli.
    std::vector<std::unique_ptr<Tabella>> tabelle;
    // at() throws on an index past the tables created so far, so a call before Apri fails at once.
    Tabella &t(int i) { return *tabelle.at(size_t(i)); }
    bool scorporo = false; // list prices include VAT

    // Gives a list price with VAT, to the cent. When list prices already include VAT it is just
    // rounded; otherwise 10.00 at 22% becomes 12.20. A negative result from the rate lookup counts
    // as 0%.
    double conIva(double netto, const QString &codice)
    {
        if (scorporo)
            return Arrotonda(2, netto);
        const double aliquota = std::max(0.0, Aliquota_iva(t(6), codice));
        return Arrotonda(2, netto + Calcola_percentuale(4, netto, aliquota));
    }
    double prezzoLavagna(const QString &codice);
};

// A line's unit: "OM" and "IM" give none.
static QString unitaBanco(const QString &unita)
{
    const QString u = unita.trimmed().toUpper();
    return u == u"OM" || u == u"IM" ? QString() : u;
}

// The rate of a line's VAT code; the code missing or in split payment: the
// message of the article (vario: of the miscellaneous code), -1.
static double aliquotaRigaBanco(Tabella &tab_iva, const QString &articolo, const QString &desc, const QString &iva,
                                bool vario)
{
    // An empty code is not looked up and counts as missing. After a match the table is on the
    // code's record, which the two reads below depend on.
    const bool trovato = !iva.isEmpty() && Cerca_codice_iva(iva, &tab_iva) > 0;
    if (trovato && tab_iva.GetInteger("IVANO") != 1)
        return std::max(0.0, tab_iva.GetDouble("ALIQUOTA"));
    const QString chi = vario ? QStringLiteral("\" del Codice VARI ") : QStringLiteral("\" dell'Articolo ");
    Mostra_messaggio(
        QStringLiteral("ATTENZIONE !\n\nARTICOLO : ") + articolo + QStringLiteral("\nDESCRIZIONE : ") + desc +
        QStringLiteral("\n\nIl Codice IVA \"") + iva + chi +
        (trovato ? QStringLiteral("è soggetto a Split Payment.") : QStringLiteral("è errato o inesistente.")) +
        QStringLiteral("\n\nImpossibile da selezionare."));
    // Rates returned above are held at 0 or more, so a valid 0% code cannot be mistaken for this
    // refusal; callers test for less than 0.
    return -1;
}

// A board's price on its panel: what the board import adds for all its
// rows without writing a line, each row with its own quantity, price and
// discounts (kept, as a board panel takes them): the VAT-inclusive amounts,
// rounded at each step. The rows are read from LAVADET itself, so the
// workstation's _LAVDET (an import waiting there) is left as it is. A row
// that cannot be priced is told and left out; the other rows still count.
double Pannelli_banco::Impl::prezzoLavagna(const QString &codice)
{
    Tabella &articoli = t(2), &artvar = t(3), &lavadet = t(5), &tab_iva = t(6);
    // The record numbers are gathered first, so the pricing loop goes straight to its rows and
    // does not depend on the index walk keeping its place.
    std::vector<uint32_t> righe;
    // A board without rows must fail the seek, not land on the next code.
    lavadet.SetSoftSeek(false);
    // The walk needs the index that keeps a board's rows together, and it stops at the first row
    // of another code. No order is set here: Costruisci selects it before calling.
    for (bool ok = lavadet.Seek(codice); ok && !lavadet.Eof() && lavadet.GetTrimString("CODICE").toUpper() == codice;
         lavadet.Skip(1))
        righe.push_back(lavadet.RecNo());
    double totale = 0;
    for (const uint32_t r : righe) {
        lavadet.Go(r);
        const QString tipo = lavadet.GetTrimString("TIPO").toUpper();
        const QString articolo = lavadet.GetTrimString("ARTICOLO").toUpper();
        // Descriptions and the special codes add nothing to a price.
        if (articolo.isEmpty() || articolo.startsWith(QLatin1Char('.')))
            continue;
        double prezzo = lavadet.GetDouble("PREZZO");
        QString iva, desc = lavadet.GetTrimString("DESC");
        bool vario = false;
        if (tipo == u"A") {
            if (!codiceEsatto(articoli, articolo)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nARTICOLO : ") + articolo + QStringLiteral(" / ") +
                                 desc +
                                 QStringLiteral("\n\nCodice inesistente in archivio Articoli.\nCodice non importato."));
                continue;
            }
            desc = articoli.GetTrimString("DESC");
            iva = lavadet.GetTrimString("IVA").toUpper();
            // The row's own VAT code wins; the article's stands in when the row has none.
            if (iva.isEmpty())
                iva = articoli.GetTrimString("ALIQUOTA").toUpper();
        } else if (tipo == u"V") {
            if (!codiceEsatto(artvar, articolo))
                continue;
            vario = true;
            desc = artvar.GetTrimString("DESC");
            iva = artvar.GetTrimString("ALIQUOTA").toUpper();
            const double importo = lavadet.GetDouble("IMPORTO");
            // A row with an amount but no unit price uses the amount as its price, which the
            // quantity then multiplies.
            if (prezzo == 0 && importo != 0)
                prezzo = importo;
        } else {
            continue;
        }
        const double aliquota = aliquotaRigaBanco(tab_iva, articolo, desc, iva, vario);
        if (aliquota < 0)
            continue;
        // A quantity of zero or less is priced as one unit.
        const double qta = lavadet.GetDouble("QTA") > 0 ? lavadet.GetDouble("QTA") : 1;
        // VAT goes on the unit price, rounded to the cent, before the quantity is applied. Three
        // units at 1.99 net and 22% make 2.43 each and 7.29 together, while VAT on the net total
        // would give 7.28.
        const double preiva = Arrotonda(2, prezzo + Calcola_percentuale(2, prezzo, aliquota));
        const double impiva = Importo_riga({.modo = 1,
                                            .articolo = QStringLiteral("AA"),
                                            .quantita = qta,
                                            .prezzo = preiva,
                                            .sconto1 = lavadet.GetDouble("SCONTO1"),
                                            .sconto2 = lavadet.GetDouble("SCONTO2"),
                                            .sconto3 = lavadet.GetDouble("SCONTO3")});
        // Rounding the running sum at each row keeps binary fractions from building up in the
        // total.
        totale = Arrotonda(2, totale + impiva);
    }
    return totale;
}

QString Codice_gruppo_banco(int gruppo)
{
    // Group 3 gives "G03" and group 12 gives "G12", the form compared with BANCOTIP's CODICE and
    // written to BANCOART's TIPOPRO.
    return QStringLiteral("G%1").arg(gruppo, 2, 10, QLatin1Char('0'));
}

Pannelli_banco::Pannelli_banco() : d(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr can destroy Impl just where its full type is known.
Pannelli_banco::~Pannelli_banco() = default;

// Creates the tables in list order, opens them in a single call and reads the VAT setting. After a
// false return the table list may be partly filled, so the methods that use it must not be called.
bool Pannelli_banco::Apri()
{
    std::unique_ptr<Tabella> catalogo;
    if (!Crea_tabella_dinamica(catalogo, QStringLiteral("TABM2")))
        return false;
    std::vector<Tabella *> p;
    // A repeated call starts again from index 0; without this the new tables would be added after
    // the old ones and the indexes would still reach the old.
    d->tabelle.clear();
    for (const char *nome : kTabellePannelli) {
        std::unique_ptr<Tabella> t;
        if (!Crea_tabella_dinamica(t, QString::fromLatin1(nome)))
            return false;
        // The plain pointer is taken before ownership moves into the vector. It stays valid, as
        // moving a unique_ptr does not move the table it points to.
        p.push_back(t.get());
        d->tabelle.push_back(std::move(t));
    }
    if (!Apri_archivi(false, p, {}, *catalogo, true))
        return false;
    Tabella &mag = d->t(7);
    mag.GoTop();
    // Read once, from the first record of TAB_MAG, so a later change to the setting counts after
    // the next Apri. With the table empty, prices are treated as net.
    d->scorporo = !mag.Eof() && mag.GetTrimString("SCORPORO").toUpper() == u"S";
    return true;
}

// The group of a BANCOART TIPOPRO: the number in its characters 2 and 3, 0
// when it is none of 1..12.
static int gruppoPosizione(const QString &tipopro)
{
    bool ok = false;
    // "G07" gives 7, while "G13" or text that is not a number gives 0. Callers can drop the 0 with
    // their range test, as groups start at 1.
    const int g = tipopro.mid(1, 2).trimmed().toInt(&ok);
    return ok && g >= 1 && g <= Gruppi_banco ? g : 0;
}

// The entries are kept in memory, one per group and position (the group's
// forty in a row), instead of a work table on disk: the same lookups by
// group and position, nothing left behind by a form closed abruptly.
void Pannelli_banco::Costruisci(int gruppo, int listino_base, int listino_supplemento)
{
    Tabella &tip = d->t(0), &art = d->t(1), &articoli = d->t(2), &artvar = d->t(3), &lavagna = d->t(4),
            &lavadet = d->t(5);
    for (Tabella *t : {&tip, &art, &articoli, &artvar, &lavagna, &lavadet})
        t->Refresh();
    // A group number out of range means the whole grid. A valid one rebuilds that group alone and
    // leaves the others as they were.
    const bool tutti = gruppo < 1 || gruppo > Gruppi_banco;
    const int da = tutti ? 1 : gruppo, a = tutti ? Gruppi_banco : gruppo;
    // A base list outside 1..30 falls back to list 1, while an invalid supplement list becomes 0,
    // meaning no second price for an article.
    const int base = listino_base >= 1 && listino_base <= 30 ? listino_base : 1;
    const int supplemento = listino_supplemento >= 1 && listino_supplemento <= 30 ? listino_supplemento : 0;
    for (int g = da; g <= a; ++g) {
        // Cleared before reading, so a caption or product whose record has gone does not linger on
        // the screen.
        m_gruppi[size_t(g - 1)].clear();
        m_presenti[size_t(g - 1)] = false;
        for (int p = 0; p < Posizioni_banco; ++p)
            m_pannelli[size_t((g - 1) * Posizioni_banco + p)] = {};
    }
    // BANCOTIP from its first record: the captions, and the group of the
    // first record of a group the one shown at the start.
    if (tutti)
        m_gruppo_iniziale = 0;
    tip.SetOrder(0);
    for (tip.GoTop(); !tip.Eof(); tip.Skip(1)) {
        if (tip.IsDeleted())
            continue;
        const QString codice = tip.GetTrimString("CODICE").toUpper();
        for (int g = da; g <= a; ++g)
            if (codice == Codice_gruppo_banco(g)) {
                m_gruppi[size_t(g - 1)] = tip.GetTrimString("DESC");
                m_presenti[size_t(g - 1)] = true;
                // The first match in record order is kept, whereas the caption above is
                // overwritten by a later record of the same group.
                if (tutti && m_gruppo_iniziale == 0)
                    m_gruppo_iniziale = g;
            }
    }
    // With no group found in BANCOTIP the form still has one to show.
    if (m_gruppo_iniziale == 0)
        m_gruppo_iniziale = 1;
    // codiceEsatto and prezzoLavagna seek by code without choosing an order themselves, so the
    // code index must be set on these four tables before the loop.
    articoli.SetOrder(1);
    artvar.SetOrder(1);
    lavagna.SetOrder(1);
    lavadet.SetOrder(1);
    // BANCOART in record order: of two records of one position the later wins.
    art.SetOrder(0);
    for (art.GoTop(); !art.Eof(); art.Skip(1)) {
        const int g = gruppoPosizione(art.GetString("TIPOPRO"));
        if (art.IsDeleted() || g < da || g > a)
            continue;
        const int pos = art.GetInteger("NPOS");
        Pannello_banco x;
        x.tipo = art.GetTrimString("TIPO").toUpper();
        x.articolo = art.GetTrimString("ARTICOLO");
        // The position must be checked before it becomes an array index at the end of the loop.
        if (pos < 1 || pos > Posizioni_banco || x.articolo.isEmpty())
            continue;
        x.colore = art.GetTrimString("COLORE");
        // A missing or zero default quantity becomes 1 here; Posizioni returns the stored value
        // instead.
        x.qtadef = art.GetDouble("QTADEF") > 0 ? art.GetDouble("QTADEF") : 1;
        const QString menu = art.GetTrimString("DESCMENU");
        const QString codice = x.articolo.toUpper();
        // A product no longer there leaves its position blank.
        if (x.tipo == u"A" && codiceEsatto(articoli, codice)) {
            x.recart = articoli.RecNo();
            x.desc = articoli.GetTrimString("DESC");
        } else if (x.tipo == u"V" && codiceEsatto(artvar, codice)) {
            x.recart = artvar.RecNo();
            x.desc = artvar.GetTrimString("DESC");
        } else if (x.tipo == u"L" && codiceEsatto(lavagna, codice)) {
            x.recart = lavagna.RecNo();
            x.desc = lavagna.GetTrimString("DESCRIZION");
        } else {
            continue;
        }
        x.descmenu = menu.isEmpty() ? x.desc : menu;
        if (x.tipo == u"L") {
            // A board's price comes from its own rows and no price list enters into it, so both
            // prices are the same.
            x.prezzo1 = x.prezzo2 = d->prezzoLavagna(codice);
        } else {
            // Priced as a sale line of one unit; a VAT code or revenue
            // account refused is told once and gives no price.
            x.prezzo1 = Prezzo_listino(x, base);
            // The flag belongs to the call just made and is reset by the next one, so it is tested
            // before the supplement price is asked for. A refused product keeps its panel, with
            // price 0.
            if (m_rifiutata)
                x.prezzo1 = 0;
            else if (x.tipo == u"V")
                x.prezzo2 = x.prezzo1;
            else if (supplemento > 0)
                x.prezzo2 = Prezzo_listino(x, supplemento);
        }
        // Groups and positions count from 1 and the array from 0: with forty positions, group 2
        // position 3 is element 42.
        m_pannelli[size_t((g - 1) * Posizioni_banco + pos - 1)] = x;
    }
}

// Fills a sale line for a code; a type other than "V" is handled as an article. On false,
// m_rifiutata separates a product refused with a message already shown (true) from a code not
// found or not priced (false). The line may be partly filled by then, so it is to be used after
// true alone.
bool Pannelli_banco::Riga_prodotto(const QString &tipo, const QString &codice, double qta, int listino,
                                   const Codici_bilancia &bilancia, Riga_banco &riga, int mmcc, int ssss)
{
    Tabella &articoli = d->t(2), &artvar = d->t(3);
    const QString c = codice.trimmed().toUpper();
    m_rifiutata = false;
    if (c.isEmpty())
        return false;
    riga = {};
    riga.qta = qta;
    if (tipo == u"V") {
        artvar.Refresh();
        artvar.SetOrder(1);
        if (!artvar.Seek(c))
            return false;
        riga.tipo = QStringLiteral("V");
        riga.articolo = artvar.GetTrimString("CODICE");
        riga.desc = artvar.GetTrimString("DESC");
        riga.iva = artvar.GetTrimString("ALIQUOTA");
        riga.tipocodice = artvar.GetInteger("TIPOCODICE");
        riga.tipoinp = artvar.GetInteger("TIPOINP");
        // The VAT code must exist and not be in split payment.
        if (aliquotaRigaBanco(d->t(6), riga.articolo, riga.desc, riga.iva.trimmed().toUpper(), true) < 0) {
            m_rifiutata = true;
            return false;
        }
        // The code's own revenue account, when it has one, must be in the chart.
        const int mm = artvar.GetInteger("MMCC_RICAV"), ss = artvar.GetInteger("SSSS_RICAV");
        // Goods (TIPOCODICE 0) have their account checked when both halves are set; other codes
        // when either half is. An account of 0/5 is thus looked up for a fee and ignored for
        // goods.
        if (((mm != 0 && ss != 0) || riga.tipocodice != 0) && (mm > 0 || ss > 0)) {
            Conto_cercato conto{.mmcc = mm, .ssss = ss, .tipo = QStringLiteral("P")};
            if (Trova_conto(conto) <= 0) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nARTICOLO : ") + riga.articolo +
                                 QStringLiteral("\nDESCRIZIONE : ") + riga.desc +
                                 QStringLiteral("\n\nIl Codice Ricavo \"") + Numero_con_zeri(mm, 4) + u'/' +
                                 Numero_con_zeri(ss, 4) +
                                 QStringLiteral("\" del Codice VARI è errato o inesistente.\n\nImpossibile da "
                                                "selezionare."));
                m_rifiutata = true;
                return false;
            }
        }
        // A code of goods has its discounts; goods or a code by quantity its unit.
        if (riga.tipocodice == 0) {
            riga.sconto1 = artvar.GetDouble("SCONTO1");
            riga.sconto2 = artvar.GetDouble("SCONTO2");
            riga.scontolist = artvar.GetDouble("SCONTO3");
        }
        if (riga.tipocodice == 0 || riga.tipoinp == 0)
            riga.um = unitaBanco(artvar.GetTrimString("UNITA_MISU"));
        riga.aliquota = std::max(0.0, Aliquota_iva(d->t(6), riga.iva));
        const double netto = artvar.GetDouble("PREZZO");
        // A code charged by amount carries its value in importo and impiva and gets no unit price;
        // Prezzo_listino looks at impiva first for this reason.
        if (Spesa_a_importo(riga)) {
            riga.importo = Arrotonda(2, netto);
            riga.impiva = d->conIva(netto, riga.iva);
            riga.importoiva = riga.impiva;
        } else {
            riga.preiva = riga.prezzoiva = d->conIva(netto, riga.iva);
            // The net price is worked back from the rounded VAT-inclusive one, so the two agree:
            // 1.99 at 22% becomes 2.43, and the net 1.9918.
            riga.prezzo = Scorporo_iva(4, riga.preiva, riga.aliquota, 0);
        }
        return true;
    }
    articoli.Refresh();
    double prezzo_bilancia = 0;
    QString cercato = c;
    // A code read as a scale label counts as one if it holds a positive amount, its article exists
    // and that article's barcode passes the check. Otherwise the code is searched for as it was
    // entered.
    if (const auto letto = Leggi_codice_bilancia(bilancia, c)) {
        const int trovato = letto->importo > 0 ? Trova_articolo(letto->articolo, articoli) : 0;
        if (trovato > 0 && Barcode_articolo_bilancia(bilancia, articoli.GetTrimString("CODICEBAR"))) {
            prezzo_bilancia = letto->importo;
            cercato = letto->articolo;
        }
    }
    // This search runs even when the label's article was found above, so that both paths leave
    // ARTICOLI on the article read below.
    if (Trova_articolo(cercato, articoli) <= 0)
        return false;
    riga.tipo = QStringLiteral("A");
    riga.articolo = articoli.GetTrimString("CODICE");
    riga.desc = articoli.GetTrimString("DESC");
    riga.um = unitaBanco(articoli.GetTrimString("UNITA_MISU"));
    riga.iva = articoli.GetTrimString("ALIQUOTA");
    riga.codicebar = articoli.GetTrimString("CODICEBAR");
    if (aliquotaRigaBanco(d->t(6), riga.articolo, riga.desc, riga.iva.trimmed().toUpper(), false) < 0) {
        m_rifiutata = true;
        return false;
    }
    riga.aliquota = std::max(0.0, Aliquota_iva(d->t(6), riga.iva));
    // The label's amount is already the VAT-inclusive price of the whole line. The quantity is
    // therefore forced to 1, whatever the caller passed, and price lists, customer conditions and
    // discounts are skipped.
    if (prezzo_bilancia > 0) {
        riga.modalita = 9;
        riga.qta = 1;
        riga.preiva = riga.prezzoiva = prezzo_bilancia;
        riga.prezzo = Scorporo_iva(4, riga.preiva, riga.aliquota, 0);
        riga.lp_prezzo = riga.prezzo;
        return true;
    }
    // The list, the customer's conditions of sale and group conditions, the
    // discount class: the one pricing of the customer documents.
    const uint32_t rec = articoli.RecNo();
    Tabella &clienti = d->t(10);
    Prezzi_ordine prezzi({articoli, d->t(8), d->t(9), artvar, clienti, d->t(11), d->t(12), d->t(13), d->t(14), d->t(15),
                          d->t(16), d->t(17), d->t(6), d->t(7)});
    Contesto_prezzi &x = prezzi.contesto;
    x.mmcc = mmcc;
    x.ssss = ssss;
    x.listino = listino;
    x.domande = false;
    x.prezzo_minimo = false;
    x.differenza_prezzi_non_nulli = true;
    x.differenza_con_articolo = true;
    // Without a complete customer account the line is priced with no customer record or customer
    // VAT data.
    if (mmcc > 0 && ssss > 0) {
        clienti.Refresh();
        clienti.SetOrder(1);
        // The key is the two numbers, each right-aligned in four characters: 12 and 345 give "  12
        // 345".
        if (clienti.Seek(QStringLiteral("%1%2").arg(mmcc, 4).arg(ssss, 4))) {
            x.record_cliente = clienti.RecNo();
            x.iva_cliente = clienti.GetTrimString("IVA_AGE");
            x.split_payment = clienti.GetInteger("SPLITPAY");
        }
    }
    Prezzo_riga p;
    if (!prezzi.Articolo(true, p))
        return false;
    articoli.Go(rec);
    riga.prezzo = p.prezzo;
    riga.sconto1 = p.sconto1;
    riga.sconto2 = p.sconto2;
    riga.scontolist = p.scontolist;
    // VAT is added to the price before discounts; these stay in their own fields, to be applied
    // when the line's amount is worked out.
    riga.preiva = riga.prezzoiva = Arrotonda(2, p.prezzo + Calcola_percentuale(4, p.prezzo, riga.aliquota));
    riga.lp_prezzo = riga.prezzo;
    return true;
}

// Writes the group's caption and a record for each of its positions. Clearing a panel blanks its
// record instead of deleting it.
bool Pannelli_banco::Salva_gruppo(int gruppo, const QString &descrizione,
                                  const std::array<Posizione_gruppo, Posizioni_banco> &posizioni, int listino_base,
                                  int listino_supplemento)
{
    if (gruppo < 1 || gruppo > Gruppi_banco)
        return false;
    // Checked before anything is locked or written, so a bad quantity leaves the group untouched.
    for (const Posizione_gruppo &x : posizioni)
        if (x.qtadef < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire un valore minore di zero"));
            return false;
        }
    Tabella &tip = d->t(0), &art = d->t(1);
    const QString codice = Codice_gruppo_banco(gruppo);
    Passi_registrazione passi;
    passi.documento = QStringLiteral("Pannelli del gruppo ") + codice;
    passi.blocchi = [&](Blocchi_documento &b) {
        // Both tables are locked whole because the writing step searches for records and appends
        // the ones it does not find; two saves at once could otherwise append the same position
        // twice.
        b.Tabella_intera(tip);
        b.Tabella_intera(art);
    };
    passi.scrivi = [&](Registrazione &reg) {
        // The records of the group's positions as they are now, read under the locks.
        std::array<uint32_t, Posizioni_banco> record{};
        art.Refresh();
        art.SetOrder(0);
        for (art.GoTop(); !art.Eof(); art.Skip(1)) {
            const int n = art.GetInteger("NPOS");
            if (!art.IsDeleted() && art.GetTrimString("TIPOPRO").toUpper() == codice && n >= 1 &&
                n <= Posizioni_banco && record[size_t(n - 1)] == 0)
                record[size_t(n - 1)] = art.RecNo();
        }
        for (int n = 1; n <= Posizioni_banco; ++n) {
            const Posizione_gruppo &x = posizioni[size_t(n - 1)];
            if (record[size_t(n - 1)] > 0) {
                art.Go(record[size_t(n - 1)]);
                // This has to come before the first field is replaced, while the record still
                // holds its old values.
                reg.Prima_di_modificare(art);
            } else {
                reg.Accoda(art);
            }
            const bool vuota = x.articolo.trimmed().isEmpty();
            art.ReplaceString("TIPOPRO", codice);
            art.ReplaceDouble("NPOS", n);
            // An emptied position loses its type too, so no type is left without a product.
            art.ReplaceString("TIPO", vuota ? QString() : x.tipo.trimmed().toUpper());
            art.ReplaceString("ARTICOLO", x.articolo.trimmed().toUpper());
            art.ReplaceString("DESCMENU", x.descmenu.trimmed());
            art.ReplaceString("COLORE", x.colore.trimmed().toUpper());
            art.ReplaceDouble("QTADEF", x.qtadef);
            art.Commit();
        }
        tip.Refresh();
        tip.SetOrder(0);
        uint32_t trovato = 0;
        for (tip.GoTop(); !tip.Eof() && trovato == 0; tip.Skip(1))
            if (!tip.IsDeleted() && tip.GetTrimString("CODICE").toUpper() == codice)
                trovato = tip.RecNo();
        if (trovato > 0) {
            // The loop has already skipped past the match by the time it ends, so the table must
            // be brought back to it.
            tip.Go(trovato);
            reg.Prima_di_modificare(tip);
        } else {
            reg.Accoda(tip);
            tip.ReplaceString("CODICE", codice);
        }
        tip.ReplaceString("DESC", descrizione.trimmed());
        tip.Commit();
        return true;
    };
    const bool ok = Esegui_registrazione(passi);
    // Run whether or not the save succeeded, and before the rebuild, so the tables are not kept
    // locked while prices are worked out.
    tip.Unlock(0);
    art.Unlock(0);
    // After a failure the panels in memory stay as they were.
    if (ok)
        Costruisci(gruppo, listino_base, listino_supplemento);
    return ok;
}

// Reads a group's positions straight from the tables, without prices and without touching the grid
// in memory. A position with no record, an unknown type or a product no longer there comes back
// blank with quantity 0.
std::array<Pannello_banco, Posizioni_banco> Pannelli_banco::Posizioni(int gruppo)
{
    std::array<Pannello_banco, Posizioni_banco> righe{};
    for (Pannello_banco &x : righe)
        x.qtadef = 0;
    if (gruppo < 1 || gruppo > Gruppi_banco)
        return righe;
    Tabella &art = d->t(1), &articoli = d->t(2), &artvar = d->t(3), &lavagna = d->t(4);
    for (Tabella *t : {&art, &articoli, &artvar, &lavagna}) {
        t->Refresh();
        t->SetOrder(1);
    }
    // The group code is padded to five characters and followed by the position in two: group 3
    // position 7 is sought as "G03   7".
    const QString chiave = Codice_gruppo_banco(gruppo).leftJustified(5, QLatin1Char(' '));
    art.SetSoftSeek(false);
    for (int p = 1; p <= Posizioni_banco; ++p) {
        if (!art.Seek(chiave + QStringLiteral("%1").arg(p, 2)) || art.GetInteger("NPOS") != p)
            continue;
        const QString tipo = art.GetTrimString("TIPO").toUpper();
        const QString codice = art.GetTrimString("ARTICOLO").toUpper();
        // An unknown type gives no table and leaves the position blank. The seek on the next line
        // also places the chosen table on the product whose description is read below.
        Tabella *fonte = tipo == u"A" ? &articoli : tipo == u"V" ? &artvar : tipo == u"L" ? &lavagna : nullptr;
        if (codice.isEmpty() || !fonte || !codiceEsatto(*fonte, codice))
            continue;
        Pannello_banco &x = righe[size_t(p - 1)];
        x.tipo = tipo;
        x.articolo = art.GetTrimString("ARTICOLO");
        x.colore = art.GetTrimString("COLORE");
        x.qtadef = art.GetDouble("QTADEF");
        x.recart = fonte->RecNo();
        x.desc = fonte->GetTrimString(tipo == u"L" ? "DESCRIZION" : "DESC");
        const QString menu = art.GetTrimString("DESCMENU");
        x.descmenu = menu.isEmpty() ? x.desc : menu;
    }
    return righe;
}

// The VAT-inclusive price of one unit on a list, with no customer and no scale label. Boards,
// blank panels and products that give no line return 0.
double Pannelli_banco::Prezzo_listino(const Pannello_banco &x, int listino)
{
    Riga_banco r;
    // Reset here as well, since a board or blank panel never reaches Riga_prodotto and would
    // otherwise leave an earlier refusal standing.
    m_rifiutata = false;
    if ((x.tipo != u"A" && x.tipo != u"V") || x.Vuoto() ||
        !Riga_prodotto(x.tipo, x.articolo, 1, listino, Codici_bilancia{}, r))
        return 0;
    if (r.impiva != 0)
        return r.impiva;
    // The discounts still have to come off the unit price: 12.20 with a single 10% discount gives
    // 10.98.
    return Importo_riga({.modo = 1,
                         .articolo = QStringLiteral("AA"),
                         .quantita = 1,
                         .prezzo = r.preiva,
                         .sconto1 = r.sconto1,
                         .sconto2 = r.sconto2,
                         .sconto3 = r.scontolist});
}

// Lends an open table by name, matched exactly as spelled in the list. The table stays owned here,
// and moving it moves the cursor the other methods use.
Tabella &Pannelli_banco::Tabella_pannelli(const QString &nome)
{
    for (size_t i = 0; i < std::size(kTabellePannelli); ++i)
        if (nome == QLatin1String(kTabellePannelli[i]))
            return d->t(int(i));
    // An unknown name is a programming error: it stops a debug build, while a release build goes
    // on with BANCOTIP.
    Q_ASSERT_X(false, "Tabella_pannelli", "tabella sconosciuta");
    return d->t(0);
}

QString Pannelli_banco::Modulo_causale(int causale)
{
    Tabella &c = d->t(18);
    c.Refresh();
    // The causal's number is its record number in CAUSAMAG, so it must lie within the table before
    // the jump.
    if (causale <= 0 || uint32_t(causale) > c.RecCount())
        return {};
    c.Go(uint32_t(causale));
    return c.IsDeleted() ? QString() : c.GetTrimString("MODULO");
}

const Pannello_banco &Pannelli_banco::Pannello(int gruppo, int posizione) const
{
    // Both numbers count from 1 and the caller must keep them in range. at() checks the combined
    // index alone: position 41 of group 1 would return position 1 of group 2.
    return m_pannelli.at(size_t((gruppo - 1) * Posizioni_banco + posizione - 1));
}

bool Pannelli_banco::Gruppo_presente(int gruppo) const
{
    return gruppo >= 1 && gruppo <= Gruppi_banco && m_presenti[size_t(gruppo - 1)];
}

QString Pannelli_banco::Descrizione_gruppo(int gruppo) const
{
    return gruppo >= 1 && gruppo <= Gruppi_banco ? m_gruppi[size_t(gruppo - 1)] : QString();
}

// Reads the payment types in record order and places each at its N_POS. A type needs a code, a
// description, a valid position and a "V" in GESTOK; of two with the same position the later
// replaces the earlier.
Pagamenti_banco Leggi_pagamenti_banco(Tabella &tab_tpa, const std::function<bool(int, int)> &conto_esiste)
{
    Pagamenti_banco p;
    tab_tpa.Refresh();
    for (uint32_t r = 1; r <= tab_tpa.RecCount(); ++r) {
        tab_tpa.Go(r);
        if (tab_tpa.IsDeleted())
            continue;
        const QString codice = tab_tpa.GetTrimString("CODICE"), desc = tab_tpa.GetTrimString("DESC");
        const int pos = tab_tpa.GetInteger("N_POS");
        if (codice.isEmpty() || desc.isEmpty() || pos < 1 || pos > Pannelli_pagamento_banco ||
            !tab_tpa.GetTrimString("GESTOK").toUpper().contains(u'V'))
            continue;
        Pagamento_banco &k = p.pannelli[size_t(pos - 1)];
        k.record = r;
        k.codice = codice.toUpper();
        k.descrizione = desc;
        k.mmcc = tab_tpa.GetInteger("MMCC");
        k.ssss = tab_tpa.GetInteger("SSSS");
        const int c = tab_tpa.GetInteger("SCONTRIN_C");
        // A cash register number outside 1..5 becomes 1.
        k.registratore = c >= 1 && c <= 5 ? c : 1;
        // A payment without an account can be used. One with an account needs conto_esiste to
        // confirm it, so with no function given it is unusable.
        k.usabile = (k.mmcc == 0 && k.ssss == 0) || (conto_esiste && conto_esiste(k.mmcc, k.ssss));
    }
    // The default is the first usable payment by position, not by record, and is counted from 1; 0
    // means there is none.
    for (int i = 0; i < Pannelli_pagamento_banco && p.predefinito == 0; ++i)
        if (p.pannelli[size_t(i)].record && p.pannelli[size_t(i)].usabile)
            p.predefinito = i + 1;
    return p;
}

} // namespace vorn

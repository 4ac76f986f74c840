/*
 * Brings a sheet order into an order being entered, in stages joined by two plain structures. The
 * ini file fills the layout, the layout tells the reader which cells to take, and the reader
 * produces header texts and rows without touching a table. The customer search, the texts for a
 * new customer and the line import then work from that data. A faulty layout ends the work at
 * once, while a row with an unreadable cell travels on with a flag and is reported by the import.
 */
#include "lib/ordini/import_excel_ordini.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "platform/ini/ini_file.h"
#include "platform/xlsx/sheet_reader.h"

#include <array>

namespace vorn {

namespace {

QString configurazione(const char *sezione, const char *testo)
{
    return QStringLiteral("ATTENZIONE \n\nImpostazione M_GESORC.ini.\n\n[") + QString::fromLatin1(sezione) +
           QStringLiteral("]\n") + QString::fromUtf8(testo) + QStringLiteral("\n\nFine Lavoro");
}

} // namespace

// An incomplete second block is left out without a message and the first is read alone. It needs a
// real end row, so both 40 to 0 and 40 to 40 turn it off.
bool Impostazioni_import_excel::due_blocchi() const
{
    const Blocco &b = blocchi[1];
    return colonne >= 2 && b.riga_i >= 1 && b.riga_f > b.riga_i && b.col_codice >= 1 && b.col_qta >= 1;
}

bool Leggi_impostazioni_import_excel(const QString &file_ini, Impostazioni_import_excel &imp)
{
    IniFile ini;
    if (file_ini.isEmpty() || !ini.load(file_ini.toStdString())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE \n\nFile di impostazione Ordini Clienti non configurato.\n\nFine "
                                        "Lavoro."));
        return false;
    }
    const QString s = QStringLiteral("IMPORT");
    imp = {};
    // Capped at 2 because blocchi has two elements: 5 becomes 2, while 0 and negative values pass
    // through to be refused below.
    imp.colonne = std::min(2, ini.readInteger(s, QStringLiteral("COLONNE IMPORT")));
    imp.area_file = ini.readString(s, QStringLiteral("AREA FILE")).trimmed();
    imp.omaggi = ini.readInteger(s, QStringLiteral("OMAGGI")) == 0;
    for (int n = 1; n <= 21; ++n) {
        imp.r[size_t(n)] = ini.readInteger(s, QStringLiteral("R_%1").arg(n));
        imp.c[size_t(n)] = ini.readInteger(s, QStringLiteral("C_%1").arg(n));
    }
    for (int k = 0; k < 2; ++k) {
        const QString sb = QStringLiteral("IMPORT %1").arg(k + 1);
        Impostazioni_import_excel::Blocco &b = imp.blocchi[size_t(k)];
        b.riga_i = ini.readInteger(sb, QStringLiteral("RIGA_I"));
        b.riga_f = ini.readInteger(sb, QStringLiteral("RIGA_F"));
        b.col_codice = ini.readInteger(sb, QStringLiteral("COL_CODICE"));
        b.col_qta = ini.readInteger(sb, QStringLiteral("COL_QTA"));
    }
    QString errore;
    const Impostazioni_import_excel::Blocco &b1 = imp.blocchi[0];
    // The first fault found is the one shown. Cells 4 to 21 may be missing, since the reader skips
    // them. In the first block an end row of 0 means down to the last row of the sheet: 12 to 0
    // passes, 12 to 12 is refused.
    if (imp.colonne < 1)
        errore = configurazione("IMPORT", "COLONNE IMPORT - non configurato");
    else if (imp.r[1] < 1 || imp.c[1] < 1)
        errore = configurazione("IMPORT", "R_1 e C_1 - non configurato (riga e colonna Ragione Sociale)");
    else if (imp.r[2] < 1 || imp.c[2] < 1)
        errore = configurazione("IMPORT", "R_2 e C_2 - non configurato (riga e colonna Partita IVA)");
    else if (imp.r[3] < 1 || imp.c[3] < 1)
        errore = configurazione("IMPORT", "R_3 e C_3 - non configurato (riga e colonna Codice Fiscale)");
    else if (b1.riga_i < 1 || (b1.riga_f != 0 && b1.riga_f <= b1.riga_i))
        errore = configurazione("IMPORT 1", "RIGA_I - non configurato o maggiore di RIGA_F");
    else if (b1.col_codice < 1 || b1.col_qta < 1)
        errore = configurazione("IMPORT 1", "COL_CODICE e COL_QTA - non configurati");
    if (!errore.isEmpty()) {
        Mostra_messaggio(errore);
        return false;
    }
    return true;
}

bool Riga_foglio_valida(const Riga_foglio &r)
{
    // The gift does not count here: a row with quantity 0 and gift 5 is refused.
    return !r.codice.isEmpty() && r.codice.size() <= 20 && r.qta > 0;
}

Dati_foglio_ordine Leggi_foglio_ordine(const xlsx::SheetBlock &foglio, const Impostazioni_import_excel &imp)
{
    Dati_foglio_ordine d;
    // The sheet is read as the block from A1 to its last used cell: a cell
    // outside it fails, and the cells after it stay empty.
    auto dentro = [&](int r, int c) { return r <= foglio.rows && c <= foglio.cols; };
    std::array<QString, 22> celle;
    for (int n = 1; n <= 21; ++n) {
        const int r = imp.r[size_t(n)], c = imp.c[size_t(n)];
        if (r < 1 || c < 1)
            continue;
        // The line rows are read even after this break. With cell 5 placed on row 60 of a 50-row
        // sheet, cells 1 to 4 keep their texts and 5 to 21 stay empty.
        if (!dentro(r, c)) {
            Mostra_messaggio(QStringLiteral("Errore nella lettura della riga 4 - Dati Cliente."));
            break;
        }
        celle[size_t(n)] = foglio.at(r, c).asText().trimmed();
    }
    auto cella = [&](int n) { return celle[size_t(n)]; };
    const QString nome = cella(1);
    d.cliente = nome;
    // A 70-character name gives parts of 30, 30 and 10; a blank falling on a cut is trimmed away.
    d.nome = nome.mid(0, 30).trimmed();
    d.nome_agg1 = nome.mid(30, 30).trimmed();
    d.nome_agg2 = nome.mid(60, 30).trimmed();
    // A spreadsheet drops the leading zeros of a number.
    d.partita_iva = cella(2).left(11).trimmed().toUpper();
    // 1234567890 becomes 01234567890. An empty number must stay empty, or eleven zeros would serve
    // as the search key in place of the fiscal code.
    if (!d.partita_iva.isEmpty() && d.partita_iva.size() < 11)
        d.partita_iva = d.partita_iva.rightJustified(11, u'0');
    d.codice_fiscale = cella(3).left(16).trimmed().toUpper();
    d.localita = cella(4).left(40);
    d.cap = cella(5).left(5);
    d.provincia = cella(6).left(2);
    d.note = cella(7).left(50).trimmed();
    d.email = cella(8).left(60);
    d.indirizzo = cella(9).left(40);
    d.teluff = cella(10).left(15);
    d.iban = cella(11).left(34);
    d.agente_testo = cella(13);
    d.agente = Stringa_in_intero(d.agente_testo);
    d.intestazione = cella(14);
    d.fax = cella(15).left(15);
    d.cellulare = cella(16).left(15);
    const QString destinatario = cella(12), indirizzo = cella(19), localita = cella(20);
    // With neither address nor town cell filled, cell 12 holds the whole destination: 150
    // characters give 60 for desti_cons and 90 for indir_cons, and caplo_cons stays empty.
    if (!indirizzo.isEmpty() || !localita.isEmpty()) {
        d.desti_cons = destinatario.left(60);
        d.indir_cons = indirizzo.left(60);
        d.caplo_cons = localita.left(60);
    } else {
        d.desti_cons = destinatario.left(60).trimmed();
        d.indir_cons = destinatario.mid(60, 120).trimmed();
    }
    d.referente = cella(21).left(80);

    const int blocchi = imp.due_blocchi() ? 2 : 1;
    for (int k = 0; k < blocchi; ++k) {
        const Impostazioni_import_excel::Blocco &b = imp.blocchi[size_t(k)];
        // An end row beyond the sheet is not shortened: RIGA_F 50 on a sheet of 45 rows gives five
        // flagged rows, 46 to 50.
        const int fine = k == 0 && b.riga_f == 0 ? foglio.rows : b.riga_f;
        for (int i = b.riga_i; i <= fine; ++i) {
            Riga_foglio r;
            r.riga = i;
            // Each cell in turn; a failed one keeps what was read before.
            r.errore_lettura = !dentro(i, b.col_codice);
            if (!r.errore_lettura)
                r.codice = foglio.at(i, b.col_codice).asText().trimmed().toUpper();
            r.errore_lettura = r.errore_lettura || !dentro(i, b.col_qta);
            if (!r.errore_lettura)
                r.qta = foglio.at(i, b.col_qta).asNumber();
            // The gift stands in the column after the quantity. If just this cell is outside the
            // sheet, code and quantity are kept, so the import reports the row and still adds it
            // without a gift. A missing quantity leaves 0, and the row is reported and dropped.
            if (imp.omaggi && !r.errore_lettura) {
                r.errore_lettura = !dentro(i, b.col_qta + 1);
                if (!r.errore_lettura)
                    r.omaggio = foglio.at(i, b.col_qta + 1).asNumber();
            }
            // Rows without a usable code or quantity disappear silently; flagged ones stay so that
            // the import can name their row.
            if (!r.errore_lettura && !Riga_foglio_valida(r))
                continue;
            d.righe.push_back(r);
        }
    }
    return d;
}

QStringList Dati_nuovo_cliente_foglio(const Dati_foglio_ordine &d)
{
    return {d.nome,      d.nome_agg1, d.nome_agg2, d.partita_iva, d.codice_fiscale,
            d.indirizzo, d.cap,       d.localita,  d.provincia,   d.teluff,
            d.cellulare, d.fax,       d.email,     d.iban,        d.agente_testo};
}

uint32_t Cerca_cliente_foglio(Tabella &clienti, const Dati_foglio_ordine &d)
{
    // The fiscal code is the key only when the sheet has no VAT number. A VAT number that is not
    // found is not followed by a second search.
    const QString chiave = d.partita_iva.isEmpty() ? d.codice_fiscale : d.partita_iva;
    if (chiave.isEmpty())
        return 0;
    clienti.Refresh();
    clienti.SetOrder(3);
    const bool trovato = clienti.Seek(chiave.leftJustified(16, u' ', true));
    const uint32_t record = trovato ? clienti.RecNo() : 0;
    clienti.SetOrder(1);
    if (record == 0)
        return 0;
    clienti.Go(record);
    // The record found counts only if one of its own fields equals the sheet's text in full. Empty
    // texts are ruled out first, since two blank fields would match.
    const bool piva = !d.partita_iva.isEmpty() && clienti.GetTrimString("COD_PARTIV").toUpper() == d.partita_iva;
    const bool cf = !d.codice_fiscale.isEmpty() && clienti.GetTrimString("COD_FISCAL").toUpper() == d.codice_fiscale;
    return piva || cf ? record : 0;
}

// The rows go into the order's own buffer, and the item tables are the order's too. componenti is
// called without a test, so it must be set when componenti_attivi is true; abbandona may be empty.
int Importa_righe_foglio(Ordine_cliente &o, const Dati_foglio_ordine &d, bool componenti_attivi,
                         const std::function<bool(const QString &, const QString &)> &componenti,
                         const std::function<bool()> &abbandona)
{
    Tabella &articoli = o.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &artcom = o.Tabella_di(QStringLiteral("ARTCOM"));
    Tabella &b = o.Buffer();
    articoli.Refresh();
    artcom.Refresh();
    artcom.SetOrder(1);
    bool prima = true;
    int aggiunte = 0;
    for (const Riga_foglio &r : d.righe) {
        if (abbandona && abbandona())
            break;
        if (r.errore_lettura)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nella lettura dati della riga ") +
                             QString::number(r.riga) + QStringLiteral(" dal Foglio Excel."));
        if (!Riga_foglio_valida(r))
            continue;
        if (Trova_articolo(r.codice, articoli) <= 0) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE !\n\nFoglio Excel riga ") + QString::number(r.riga) +
                QStringLiteral("\n\nCodice Articolo : ") + r.codice +
                QStringLiteral("\n\nCodice Articolo non presente in archivio.\n\nCodice non considerato."));
            continue;
        }
        const QString articolo = articoli.GetTrimString("CODICE").toUpper();
        // Its kit is sought by the code as typed on the sheet.
        const QString codice = r.codice;
        const QString descrizione = articoli.GetTrimString("DESC");
        // The heading waits for the first code found in the archive, so a sheet of unknown codes
        // leaves the order unchanged. 120 characters give lines of 90 and 30; a blank part gives
        // none.
        if (prima) {
            prima = false;
            for (const QString &parte : {d.intestazione.left(90), d.intestazione.mid(90, 90)}) {
                if (parte.trimmed().isEmpty())
                    continue;
                b.AppendBlank();
                b.ReplaceString("TIPO", QStringLiteral("V"));
                b.ReplaceString("ARTICOLO", QStringLiteral(".3"));
                b.ReplaceString("DESC", parte.trimmed());
                b.Commit();
                ++aggiunte;
            }
        }
        Nuova_riga_ordine riga;
        riga.tipo = QStringLiteral("A");
        riga.articolo = articolo;
        riga.qta = r.qta + r.omaggio;
        if (!o.Aggiungi_riga(riga))
            continue;
        ++aggiunte;
        if (r.omaggio > 0) {
            // The free share becomes one discount.
            o.Importo_dettaglio('-');
            // With 10 ordered and 2 free the line holds 12 and the share is 2 / 12 * 100, rounded
            // to 16.67. SCONTO1 takes in the other two discounts, which are then set to 0 so that
            // they do not count twice. The '-' call must come before this change and the '+' call
            // after it, so that the amount taken off is the one with the old discounts.
            const double quota = Arrotonda(2, r.omaggio / (r.qta + r.omaggio) * 100);
            b.ReplaceDouble("SCONTO1", Sconto_equivalente(b.GetDouble("SCONTO1"), b.GetDouble("SCONTO2"),
                                                          b.GetDouble("SCONTOLIST"), quota));
            b.ReplaceDouble("SCONTO2", 0);
            b.ReplaceDouble("SCONTOLIST", 0);
            b.Commit();
            o.Importo_dettaglio('+');
        }
        if (!componenti_attivi)
            continue;
        // A soft seek can stop on another code when this one has no components, hence the
        // comparison of CODICEPRO below. That comparison comes before the question, which is asked
        // once per row.
        artcom.SetSoftSeek(true);
        artcom.Seek(codice.leftJustified(20, u' ', true));
        artcom.SetSoftSeek(false);
        if (artcom.Eof() || artcom.GetTrimString("CODICEPRO").toUpper() != codice || !componenti(codice, descrizione))
            continue;
        for (; !artcom.Eof() && artcom.GetTrimString("CODICEPRO").toUpper() == codice; artcom.Skip(1)) {
            const QString componente = artcom.GetTrimString("CODICECOM").toUpper();
            // A factor of 0 counts as 1. With 12 on the item's line, gifts included, a factor of 3
            // gives 36 of the component.
            const double fattore = artcom.GetDouble("QTACOM") == 0 ? 1 : artcom.GetDouble("QTACOM");
            if (Trova_articolo(componente, articoli) <= 0)
                continue;
            Nuova_riga_ordine c;
            c.tipo = QStringLiteral("A");
            c.articolo = articoli.GetTrimString("CODICE");
            c.qta = (r.qta + r.omaggio) * fattore;
            // Aggiungi_riga works on the order that owns artcom and may move it; without the
            // return to pos the Skip could miss or repeat components.
            const uint32_t pos = artcom.RecNo();
            if (o.Aggiungi_riga(c))
                ++aggiunte;
            artcom.Go(pos);
        }
    }
    return aggiunte;
}

} // namespace vorn

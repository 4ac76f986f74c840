/*
 * Splits the selection table into groups of record numbers, builds the lines of one invoice from a
 * group, and checks beforehand the numbers that the groups would take. The line builder and the
 * number check walk the same lists and pass over rows whose SELEZIONE is off, so both see the same
 * documents. All functions work through the current record and the active order of shared tables
 * and leave them moved, so a caller cannot count on a position it had before. The price list
 * reader in particular expects the article record to be already in place.
 */
#include "lib/vendite/differite_generazione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/numerazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/vendite/differite_tabelle.h"

#include <QStringList>

namespace vorn {
namespace {

// For these unit codes the line builder keeps the amount stored in the document line instead of
// computing it, and gives no points.
bool unitaOmaggioDifferite(const QString &um)
{
    const QString u = um.trimmed().toUpper();
    return u == u"SM" || u == u"OM" || u == u"IM";
}

// Fixed-width key sought in order 1 of the lines table, so fields, widths and decimals have to
// agree with that index. A price of 12.5 becomes "12.5000" with eight spaces in front. Texts
// longer than their width are cut.
QString chiaveUnione(const Tabella &m, double prezzo)
{
    auto testo = [&m](const char *campo, int larghezza) {
        return m.GetTrimString(campo).toUpper().leftJustified(larghezza, u' ', true);
    };
    auto decimale = [](double x, int larghezza, int decimali) {
        return QString::number(Arrotonda(decimali, x), 'f', decimali).rightJustified(larghezza, u' ');
    };
    return testo("TIPO", 1) + testo("ARTICOLO", 20) + testo("UM", 2) + testo("IVA", 4) + decimale(prezzo, 15, 4) +
           decimale(m.GetDouble("SCONTO1"), 5, 2) + decimale(m.GetDouble("SCONTO2"), 5, 2) +
           decimale(m.GetDouble("SCONTOLIST"), 5, 2) + decimale(m.GetDouble("PROVV"), 5, 2) +
           Numero_con_spazi(m.GetInteger("MMCC_MERCI"), 4) + Numero_con_spazi(m.GetInteger("SSSS_MERCI"), 4) +
           testo("NLOTTO", 10);
}

// The found invoice line is the same as the document line.
bool stessaRiga(const Tabella &f, const Tabella &b)
{
    for (const char *campo : {"TIPO", "ARTICOLO", "UM", "IVA", "NLOTTO"})
        if (f.GetTrimString(campo).toUpper() != b.GetTrimString(campo).toUpper())
            return false;
    // Compared as stored, while the key rounds to four decimals: prices 1.00001 and 1.00002 give
    // the same key but are kept as two lines.
    for (const char *campo : {"PREZZO", "SCONTO1", "SCONTO2", "SCONTOLIST", "PROVV"})
        if (f.GetDouble(campo) != b.GetDouble(campo))
            return false;
    return f.GetInteger("MMCC_MERCI") == b.GetInteger("MMCC_MERCI") &&
           f.GetInteger("SSSS_MERCI") == b.GetInteger("SSSS_MERCI");
}

// Appends a text-only line; quantity, price and amount stay blank. Being appended, it takes its
// place in natural order right after the lines written so far.
void rigaDescrittiva(Tabella &f, const QString &testo)
{
    f.AppendBlank();
    f.ReplaceString("TIPO", QStringLiteral("V"));
    f.ReplaceString("ARTICOLO", QStringLiteral(".3"));
    f.ReplaceString("DESC", testo);
    f.Commit();
}

// Seek key for order 1 of the document lines. It holds the same three values that della_bolla
// tests, so the seek and the loop that follows agree on where a document begins and ends.
QString chiaveRigheDdt(int numero, const QDate &data, int causale)
{
    return Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(causale, 3);
}

} // namespace

std::vector<std::vector<uint32_t>> Gruppi_fatture_differite(Tabella &bolftr)
{
    std::vector<std::vector<uint32_t>> gruppi;
    bolftr.SetOrder(1);
    QString cliente;
    int fattura = -1;
    for (bolftr.GoTop(); !bolftr.Eof(); bolftr.Skip()) {
        const QString c = bolftr.GetString("CLIENTE").toUpper();
        const int f = bolftr.GetInteger("FATTURA");
        // Only neighbouring rows are joined, so the result depends on order 1 set above. Rows A/1,
        // A/1, A/2, B/2 give three groups of 2, 1 and 1 records. Unticked rows are included too;
        // whoever reads the groups must test the tick.
        if (gruppi.empty() || c != cliente || f != fattura)
            gruppi.emplace_back();
        cliente = c;
        fattura = f;
        gruppi.back().push_back(bolftr.RecNo());
    }
    return gruppi;
}

Listino_base Calcola_listino_base(Tabella &articoli, Tabella &listini, int listino)
{
    Listino_base l;
    const int n = listino >= 1 && listino <= 30 ? listino : 1;
    // Lists 1 to 7 are fields of the article record itself; lists 8 to 30 have a table of their
    // own, found by article code.
    if (n <= 7) {
        l.prezzo = articoli.GetDouble(("PREZZO_" + std::to_string(n)).c_str());
        l.sconto_listino = articoli.GetDouble(("SCONTOL_" + std::to_string(n)).c_str());
    } else {
        const QString codice = articoli.GetTrimString("CODICE").toUpper();
        listini.SetOrder(1);
        // Leaves before the two article discounts are read, so a missing row gives zeros
        // throughout and not discounts without a price.
        if (!listini.Seek(codice.leftJustified(20, u' ', true)) || listini.GetTrimString("CODICE").toUpper() != codice)
            return l;
        l.prezzo = listini.GetDouble(("PREZZO_" + std::to_string(n)).c_str());
        l.sconto_listino = listini.GetDouble(("SCONTOL_" + std::to_string(n)).c_str());
    }
    l.sconto1 = articoli.GetDouble("SCONTO_1");
    l.sconto2 = articoli.GetDouble("SCONTO_2");
    return l;
}

std::vector<QString> Righe_riferimenti_ddt(const QString &numeri)
{
    std::vector<QString> righe;
    QString resto = numeri;
    while (!resto.isEmpty()) {
        // A dash found in the first 90 characters is at index 89 at most, hence lines of up to 89.
        // With five-digit numbers, fifteen of them and their dashes fill exactly 90: the cut falls
        // on the fifteenth dash and the sixteenth number opens the next line. The text should end
        // with a dash: "12-15-" gives one line "12-15", but "12-15" would give "12" and "15".
        const int taglio = int(resto.left(90).lastIndexOf(u'-'));
        // Without a dash the text is cut at 89 regardless, which also guarantees that the loop
        // ends.
        if (taglio < 0) {
            righe.push_back(resto.left(89));
            resto = resto.mid(89);
            continue;
        }
        righe.push_back(resto.left(taglio));
        resto = resto.mid(taglio + 1);
    }
    return righe;
}

bool Righe_fattura_differita(const Righe_differite &r, const std::vector<uint32_t> &gruppo,
                             std::vector<uint32_t> &da_segnare)
{
    Tabella &t = *r.lavoro.bolftr;
    Tabella &b = *r.lavoro.bolmov;
    Tabella &f = *r.lavoro.fatmov;
    if (gruppo.empty())
        return false;
    // The first row decides the mode for the whole group, even when that row is not ticked.
    t.Go(gruppo.front());
    const bool riepilogo = t.GetInteger("IRB") == 1;
    f.Zap();
    // The search for a line to merge needs the key order; the other mode never searches.
    f.SetOrder(riepilogo ? 1 : 0);
    b.SetOrder(1);
    QString numeri;
    bool con_righe = false;
    for (uint32_t riga : gruppo) {
        t.Go(riga);
        if (!t.GetLogical("SELEZIONE"))
            continue;
        const int numero = t.GetLong("NUMERO");
        const QDate data = t.GetDate("DATA");
        const int causale = t.GetInteger("CODCAUSA");
        const int edi_pde = t.GetLong("EDI_PDE");
        const uint32_t punta = uint32_t(t.GetLong("PUNTA"));
        // Collected before the lines are looked at, so a document that adds nothing to the invoice
        // is still in the list.
        da_segnare.push_back(punta);
        QString sigla;
        if (punta > 0 && punta <= r.bolle.RecCount()) {
            r.bolle.Go(punta);
            sigla = r.bolle.GetTrimString("SIGLA");
        }
        const QString chiave = chiaveRigheDdt(numero, data, causale);
        auto della_bolla = [&] {
            return !b.Eof() && b.GetLong("NUMERO") == numero && b.GetDate("DATA") == data &&
                   b.GetInteger("CODCAUSA") == causale;
        };
        // First pass over the document: unless one line counts as goods, neither a reference nor
        // lines are written for it. A document holding only ".3" texts is dropped here.
        bool merce = false;
        if (b.Seek(chiave))
            for (; della_bolla(); b.Skip()) {
                const QString s = Codice_riga_speciale(b.GetTrimString("ARTICOLO").toUpper());
                if (b.GetInteger("ELIMINATO") != 1 && s != u".1" && s != u".3" && s != u".5" && s != u".6" &&
                    s != u".7" && s != u".8" && s != u".9" &&
                    !(b.GetInteger("TIPOCODICE") == 1 && b.GetInteger("TIPOINP") == 1))
                    merce = true;
            }
        if (!merce)
            continue;
        // A summary gathers the numbers for its closing lines; otherwise the reference goes in
        // ahead of the document's lines. With the series shown it reads "DDT N. 125 / A DEL
        // 03.02.2024".
        if (riepilogo)
            numeri += QString::number(numero) + u'-';
        else
            rigaDescrittiva(f, r.descrizione_ddt + u' ' + QString::number(numero) +
                                   (r.riporto_sigla && !sigla.isEmpty() ? QStringLiteral(" / ") + sigla : QString()) +
                                   QStringLiteral(" DEL ") + Data_testo(data));
        // The first pass left the table beyond the document's last line.
        b.Seek(chiave);
        for (; della_bolla(); b.Skip()) {
            const QString s = Codice_riga_speciale(b.GetTrimString("ARTICOLO").toUpper());
            if (b.GetInteger("ELIMINATO") == 1 || s == u".4" || s == u".6" || s == u".7" || s == u".8" || s == u".9")
                continue;
            const QString tipo = b.GetTrimString("TIPO").toUpper();
            const uint32_t recart = uint32_t(b.GetLong("RECART"));
            Listino_base lp;
            double imppunto = 0, punti = 0;
            QString gruppo_art, classe;
            // Other kinds of line, or those with no record number, keep a blank group and class
            // and a zero base price.
            if (tipo == u"A" && recart > 0) {
                r.articoli.Go(recart);
                gruppo_art = r.articoli.GetTrimString("GRUPPO").toUpper();
                classe = r.articoli.GetTrimString("CLASSE").toUpper();
                imppunto = r.articoli.GetDouble("IMPPUNTO");
                lp = Calcola_listino_base(r.articoli, r.listini, r.listino_base);
            } else if (tipo == u"M" && recart > 0) {
                r.mezzi.Go(recart);
                gruppo_art = r.mezzi.GetTrimString("GRUPPO").toUpper();
                classe = r.mezzi.GetTrimString("CLASSE").toUpper();
            }
            const QString codice = b.GetTrimString("ARTICOLO");
            double qta = b.GetDouble("QTA");
            const double prezzo = b.GetDouble("PREZZO");
            bool unita = false;
            double importo_trovato = 0;
            // The order of the tests matters: the seek runs only for plain article lines of a
            // summary. On a match the table stays on the found line, which is overwritten below,
            // so nothing may move it in between.
            if (riepilogo && tipo == u"A" && recart > 0 && s.isEmpty() && f.Seek(chiaveUnione(b, prezzo)) &&
                stessaRiga(f, b)) {
                unita = true;
                qta += f.GetDouble("QTA");
                importo_trovato = f.GetDouble("IMPORTO");
            }
            const bool omaggio = unitaOmaggioDifferite(b.GetString("UM"));
            const int tipocodice = b.GetInteger("TIPOCODICE"), tipoinp = b.GetInteger("TIPOINP");
            double importo = b.GetDouble("IMPORTO");
            // Computed on the merged quantity, not summed: lines of 3 and 5 pieces are priced once
            // as 8, with a single rounding. Lines outside this case keep the document's amount.
            if (!omaggio && s != u".1" && s != u".3" && s != u".5" && tipocodice != 1)
                importo = Importo_riga({.modo = 1,
                                        .articolo = codice,
                                        .quantita = qta,
                                        .prezzo = prezzo,
                                        .sconto1 = b.GetDouble("SCONTO1"),
                                        .sconto2 = b.GetDouble("SCONTO2"),
                                        .sconto3 = b.GetDouble("SCONTOLIST")});
            else if (unita)
                importo += importo_trovato; // a merged line keeps both amounts
            double lp_importo = 0;
            // Same merged quantity at the base list, so that both amounts of the line stay
            // comparable.
            if (tipo == u"A") {
                lp_importo = Importo_riga({.modo = 1,
                                           .articolo = codice,
                                           .quantita = qta,
                                           .prezzo = lp.prezzo,
                                           .sconto1 = lp.sconto1,
                                           .sconto2 = lp.sconto2,
                                           .sconto3 = lp.sconto_listino});
                // The test on imppunto also prevents a division by zero. An amount of 100 with 30
                // per point gives 3.3333.
                if (!omaggio && imppunto > 0 && importo != 0)
                    punti = Arrotonda(4, importo / imppunto);
            }
            if (!unita)
                f.AppendBlank();
            // Must come before the replacements: it brings in the single document line's values,
            // and the totals then go over them. In a merged line the fields not totalled are those
            // of the last document.
            Copia_record(f, b);
            if (s == u".1" || s == u".3" || s == u".5" || (tipocodice == 1 && tipoinp == 1))
                f.ReplaceDouble("PREZZO", 0);
            f.ReplaceDouble("QTA", qta);
            f.ReplaceDouble("IMPORTO", importo);
            f.ReplaceString("GRUPPO", gruppo_art);
            f.ReplaceString("CLASSE", classe);
            f.ReplaceLong("RECART", recart);
            f.ReplaceLong("RECTEL", b.GetLong("RECTEL"));
            f.ReplaceLong("TIPOCODICE", tipocodice);
            f.ReplaceLong("TIPOINP", tipoinp);
            f.ReplaceString("DESCSTA", b.GetString("DESCSTA"));
            f.ReplaceDouble("LP_PREZZO", lp.prezzo);
            f.ReplaceDouble("LP_SCONTO1", lp.sconto1);
            f.ReplaceDouble("LP_SCONTO2", lp.sconto2);
            f.ReplaceDouble("LP_SCONTOL", lp.sconto_listino);
            f.ReplaceDouble("LP_IMPORTO", lp_importo);
            f.ReplaceDouble("IMPPUNTO", imppunto);
            f.ReplaceDouble("PUNTI", punti);
            f.ReplaceLong("EDI_PDE", edi_pde);
            // A merged line can come from several documents, so a summary names none on its lines.
            f.ReplaceLong("N_BOL", riepilogo ? 0 : numero);
            f.ReplaceDate("D_BOL", riepilogo ? QDate() : data);
            f.Commit();
            // Set here only: reference lines alone do not make an invoice with lines.
            con_righe = true;
        }
    }
    f.SetOrder(0);
    if (riepilogo && !numeri.isEmpty()) {
        rigaDescrittiva(f, QStringLiteral("RIFERIMENTI N. DDT :"));
        for (const QString &testo : Righe_riferimenti_ddt(numeri))
            rigaDescrittiva(f, testo);
    }
    return con_righe;
}

bool Verifica_numeri_differite(const Numeri_differite &n, const std::vector<std::vector<uint32_t>> &gruppi,
                               bool &nessuno)
{
    const QString fine = QStringLiteral("Nessuna Fattura è stata generata. Impossibile proseguire.");
    nessuno = true;
    // Raised before use: with primo 124 and three groups, the second without ticks, the numbers
    // checked are 125 and 126.
    int numero = n.primo;
    n.fatture.SetOrder(1);
    n.fatture.Refresh();
    n.causamag.Refresh();
    for (const std::vector<uint32_t> &g : gruppi) {
        bool spuntato = false;
        // Goes on after the first tick, so that the abandon request is polled at each row.
        for (uint32_t r : g) {
            if (n.abbandona && n.abbandona()) {
                // Cleared so that the caller does not take an abandoned check for an empty
                // selection.
                nessuno = false;
                return false;
            }
            n.bolftr.Go(r);
            spuntato = spuntato || n.bolftr.GetLogical("SELEZIONE");
        }
        if (!spuntato)
            continue;
        nessuno = false;
        ++numero;
        if (numero > 999999) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSuperato il limite numerazione dei documenti per il "
                                            "contatore n° ") +
                             QString::number(n.contatore) + QStringLiteral(".\n") + fine);
            return false;
        }
        // A soft seek stops at the next higher key when the number is absent; the loop's own test
        // on NUMERO then ends it at once. The setting is switched back off straight after.
        n.fatture.SetSoftSeek(true);
        n.fatture.Seek(Numero_con_spazi(numero, 6));
        n.fatture.SetSoftSeek(false);
        // One number may occur several times, in other years or series, so each occurrence is
        // examined.
        for (; !n.fatture.Eof() && n.fatture.GetLong("NUMERO") == numero; n.fatture.Skip()) {
            const int causale = n.fatture.GetInteger("CODCAUSA");
            int serie = 0;
            QString descrizione;
            // The causal is used as a record number. Out of range, the series stays 0, which
            // matches none of 1 to 30, and only an equal causal can then collide.
            if (causale >= 1 && uint32_t(causale) <= n.causamag.RecCount()) {
                n.causamag.Go(uint32_t(causale));
                serie = n.causamag.GetInteger("CONTA_DC");
                descrizione = n.causamag.GetTrimString("DESC");
            }
            // Number 125 dated 2023 does not block 125 dated 2024, nor does one of the same year
            // with another causal and another series.
            if ((causale == n.causale || serie == n.contatore) && n.fatture.GetDate("DATA").year() == n.data.year()) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl numero fattura ") + QString::number(numero) +
                                 QStringLiteral(" assegnato automaticamente\nè già presente in archivio.\n\n"
                                                "Controllare il n° ") +
                                 QString::number(numero) + QStringLiteral(" del ") + n.fatture.GetDateString("DATA") +
                                 QStringLiteral("\nCausale n° ") + QString::number(causale) + u'/' + descrizione +
                                 QStringLiteral("\n\n") + fine);
                return false;
            }
        }
        if (!Controllo_numero_data_fattura(numero, n.contatore, Data_testo(n.data))) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + fine);
            return false;
        }
    }
    if (nessuno) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno un DDT, prima di generare nuove fatture."));
        return false;
    }
    return true;
}

} // namespace vorn

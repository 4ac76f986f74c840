/*
 * Finds the articles invoiced to a customer and carries the chosen quantities into an order.
 * Prodotti_cliente sums the invoice lines with SQL and matches them to ARTICOLI,
 * Crea_prodotti_cliente puts the result in a work table, Leggi_prodotti_cliente reads it back with
 * the quantities entered there, and Preleva_prodotti_cliente adds the positive ones to the order.
 * Controlla_qta_prodotto judges one quantity at a time. The ARTICOLI record number in punta
 * travels through all these steps, so records must not be renumbered in between.
 */
#include "lib/ordini/prodotti_cliente.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <map>

namespace vorn {

namespace {

// "[folder/NAME]" as the SQL adapter reads a table by path.
QString percorso(const QString &cartella, const char *nome)
{
    // cleanPath drops a trailing slash, so "dati/" and "dati" both give [dati/FATMOV].
    return QLatin1Char('[') + QDir::cleanPath(cartella) + QLatin1Char('/') + QString::fromLatin1(nome) +
           QLatin1Char(']');
}

// One year's invoiced quantities per article; the partner is bound as data.
bool somme(SqlConnection &sql, const QString &fatmov, const QString &causamag, int mmcc, int ssss,
           std::map<QString, double> &totali)
{
    // The causal's TIPO gives the sign: 10 pieces under "F" and 3 under "N" sum to 7. Other types
    // count 0, and the outer join keeps lines whose causal is not found, also as 0, so such an
    // article can still appear with nothing invoiced.
    const std::vector<QString> istruzione{
        QStringLiteral("SELECT F.ARTICOLO,SUM(IIF(C.TIPO='N',-F.QTA,IIF(C.TIPO IN ('F','A','R','D'),F.QTA,0))) AS "
                       "QTAFAT "),
        QStringLiteral("FROM ") + percorso(fatmov, "FATMOV") + QStringLiteral(" F "),
        QStringLiteral("LEFT OUTER JOIN ") + percorso(causamag, "CAUSAMAG") +
            QStringLiteral(" C ON F.CODCAUSA=C.CODICE "),
        QStringLiteral("WHERE (F.TIPO='A') AND (F.MMCC=?) AND (F.SSSS=?) "), QStringLiteral("GROUP BY 1 ")};
    SqlRowSet rs;
    if (!sql.open(istruzione, rs, {SqlValue::integer(mmcc), SqlValue::integer(ssss)})) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n") + sql.lastError());
        return false;
    }
    // Adds instead of assigning: a second call for another year accumulates on the first, and
    // codes that differ only in padding share one total.
    for (bool ok = rs.first(); ok; ok = rs.next())
        totali[rs.getString("ARTICOLO").trimmed()] += rs.getDouble("QTAFAT");
    return true;
}

} // namespace

// False means either an SQL error, already shown, or a stop by the user, which only abbandonato
// tells apart. True with righe empty means that nothing was found.
bool Prodotti_cliente(Tabella &articoli, int mmcc, int ssss, bool due_anni, std::vector<Prodotto_cliente> &righe,
                      const std::function<bool(int, int)> &avanzamento, bool *abbandonato)
{
    righe.clear();
    if (abbandonato)
        *abbandonato = false;
    // Restores the table environment on every return path. Being declared before the connection,
    // it is destroyed after it, so the restoring happens once the SQL side is gone.
    struct Ripristino
    {
        ~Ripristino() { Ripristina_ambiente_tabelle(); }
    } ripristino;
    const QString fatmov = Cerca_cartella_file(QStringLiteral("FATMOV.DBF"));
    const QString causamag = Cerca_cartella_file(QStringLiteral("CAUSAMAG.DBF"));
    SqlConnection sql;
    sql.setReadOnly(true);
    sql.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
    if (!sql.connect()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n") + sql.lastError());
        return false;
    }
    std::map<QString, double> totali;
    if (fatmov.isEmpty() || causamag.isEmpty())
        return true; // no invoices in this area
    if (!somme(sql, fatmov, causamag, mmcc, ssss, totali))
        return false;
    if (due_anni) {
        QString anno;
        if (Area_anno(Sessione_corrente().Anno_lavoro - 1, anno, nullptr, false)) {
            const QString precedente = Cerca_file_percorso(QStringLiteral("FATMOV.DBF"), anno);
            // The folders are compared because a search that ends in the current year's folder
            // would count the same invoices twice, turning 10 into 20. The causals come from the
            // same CAUSAMAG for both years.
            if (!precedente.isEmpty() && QDir(precedente) != QDir(fatmov) &&
                !somme(sql, precedente, causamag, mmcc, ssss, totali))
                return false;
        }
    }
    articoli.Refresh();
    int fatti = 0;
    for (const auto &[codice, qta] : totali) {
        // The callback gets the count already done, from 0 up to the total less one. When it
        // returns false the partial list is emptied, so no caller works on half a result.
        if (avanzamento && !avanzamento(fatti++, int(totali.size()))) {
            righe.clear();
            if (abbandonato)
                *abbandonato = true;
            return false;
        }
        const int rec = Trova_articolo(codice, articoli);
        // Totals without a code or without an article record are dropped. The reads below rely on
        // ARTICOLI standing on the record just found. As the map is sorted, the rows come out in
        // code order.
        if (codice.isEmpty() || rec <= 0)
            continue;
        Prodotto_cliente p;
        p.codice = codice;
        p.descrizione = articoli.GetTrimString("DESC");
        p.qtafat = Arrotonda(3, qta);
        p.giacenza = articoli.GetDouble("GIACENZA");
        p.ordinato = articoli.GetDouble("ORDINATO");
        p.impegnato = articoli.GetDouble("IMPEGNATO");
        p.punta = uint32_t(rec);
        righe.push_back(p);
    }
    return true;
}

// False means the quantity is refused. The pack messages further down only inform, and the
// quantity still passes.
bool Controlla_qta_prodotto(Tabella &articoli, Tabella &tab_mag, uint32_t punta, double qta, bool pezzi_minimi)
{
    if (qta > 100000 &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nQuantità superiore a 100.000\n\nSi è sicuri del valore "
                                       "inserito ?"),
                        QStringLiteral(" Verifica "), 292) != Si)
        return false;
    if (qta < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
        return false;
    }
    tab_mag.Refresh();
    tab_mag.GoTop();
    // With "N" a quantity of 2.5 is refused and 3 passes. If TAB_MAG is empty, neither this rule
    // nor the pack rule applies.
    if (!tab_mag.Eof() && Campo_maiuscolo(tab_mag, "MOD_CON2") == u"N" && qta != 0 && qta != std::floor(qta)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
        return false;
    }
    if (punta > 0 && punta <= articoli.RecCount()) {
        articoli.Go(punta);
        const double p = articoli.GetDouble("PEZZIXCONF");
        if (p > 0 && qta > 0 && std::floor(qta / p) < 1000000 && !tab_mag.Eof() &&
            Campo_maiuscolo(tab_mag, "TIPOVORN") == u"S" && qta / p != std::floor(qta / p)) {
            // Suggests the whole packs on either side: with 12 per pack and 30 typed, 30 / 12 is
            // 2.5, n is 2 and the message offers 24 - 36.
            const double n = std::floor(qta / p);
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Qtà Ordinata errata. DIGITARE : ") +
                             Arrotonda_testo(0, p * n) + QStringLiteral(" - ") + Arrotonda_testo(0, p * (n + 1)));
        }
        // Independent of the pack setting above: 5 typed against a pack of 12 reports 12 as the
        // minimum, provided the caller asked for this check.
        if (pezzi_minimi && p > qta && qta > 0)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nQtà minima ordinabile : ") + Arrotonda_testo(0, p));
    }
    return true;
}

// Returns -1 when no row has a positive quantity, before the order is touched; otherwise the
// number of lines the order accepted, which can be 0. A refused line doesn't stop the following
// ones.
int Preleva_prodotti_cliente(Ordine_cliente &o, const std::vector<Prodotto_cliente> &righe,
                             const std::function<void(int, int)> &avanzamento)
{
    if (std::none_of(righe.begin(), righe.end(), [](const Prodotto_cliente &p) { return p.qta > 0; })) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare almeno una qtà da importare nel Documento."));
        return -1;
    }
    int n = 0;
    Tabella &articoli = o.Tabella_di(QStringLiteral("ARTICOLI"));
    int fatti = 0;
    for (const Prodotto_cliente &p : righe) {
        if (avanzamento)
            avanzamento(fatti++, int(righe.size()));
        if (p.qta <= 0)
            continue;
        Nuova_riga_ordine r;
        r.tipo = QStringLiteral("A");
        // The article's own code: the invoice may carry an alternative one.
        r.articolo = p.codice;
        // Record numbers start at 1, so 0 means unknown; a number outside the table leaves the
        // code from the row in place.
        if (p.punta > 0 && p.punta <= articoli.RecCount()) {
            articoli.Go(p.punta);
            r.articolo = articoli.GetTrimString("CODICE");
        }
        r.qta = p.qta;
        if (o.Aggiungi_riga(r))
            ++n;
    }
    return n;
}

bool Crea_prodotti_cliente(Tabella &caf, const std::vector<Prodotto_cliente> &righe)
{
    const QString file = QStringLiteral("__O_CAF.DBF");
    // The work file is about to be created again under the same name, so a table still open from
    // an earlier round is closed first.
    if (caf.IsOpen())
        caf.Close();
    caf.Imposta_nome(QStringLiteral("__O_CAF"));
    if (!Crea_tabella_lavoro(caf,
                             {.cartella = Sessione_corrente().Area_comune_2,
                              .file = file,
                              .nomi = {QStringLiteral("CODICE"), QStringLiteral("DESCART"), QStringLiteral("QTA"),
                                       QStringLiteral("QTAFAT"), QStringLiteral("GIACENZA"), QStringLiteral("ORDINATO"),
                                       QStringLiteral("IMPEGNATO"), QStringLiteral("PUNTA")},
                              .tipi = {'C', 'C', 'N', 'N', 'N', 'N', 'N', 'N'},
                              .larghezze = {20, 90, 13, 13, 13, 13, 13, 6},
                              .decimali = {0, 0, 3, 3, 3, 3, 3, 0}}))
        return false;
    try {
        caf.Apri_in(Sessione_corrente().Area_comune_2, file, {}, true, false);
        for (const Prodotto_cliente &p : righe) {
            caf.AppendBlank();
            caf.ReplaceString("CODICE", p.codice);
            caf.ReplaceString("DESCART", p.descrizione);
            // Starts at 0 whatever p.qta holds: only quantities entered in the table afterwards
            // are picked up.
            caf.ReplaceDouble("QTA", 0);
            caf.ReplaceDouble("QTAFAT", p.qtafat);
            caf.ReplaceDouble("GIACENZA", p.giacenza);
            caf.ReplaceDouble("ORDINATO", p.ordinato);
            caf.ReplaceDouble("IMPEGNATO", p.impegnato);
            caf.ReplaceDouble("PUNTA", p.punta);
            caf.Commit();
        }
        // Built after the rows are in, so one pass covers them all; the table is then left open on
        // the first row by description.
        caf.Index(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("__O_CAFD.NTX")).toStdString(),
                  QStringLiteral("DESCART"));
        caf.SetOrder(1);
        caf.GoTop();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        // A failure midway leaves no half-filled table open for the caller.
        if (caf.IsOpen())
            caf.Close();
        return false;
    }
    return true;
}

std::vector<Prodotto_cliente> Leggi_prodotti_cliente(Tabella &caf)
{
    std::vector<Prodotto_cliente> righe;
    if (!caf.IsOpen())
        return righe;
    // Writes out an edit still pending on the current row, which would otherwise be at risk once
    // the loop moves to other records.
    caf.Commit();
    // Goes by record number, so the rows return in the order they were appended, not in the
    // DESCART order of the index.
    for (uint32_t r = 1; r <= caf.RecCount(); ++r) {
        caf.Go(r);
        if (caf.IsDeleted())
            continue;
        Prodotto_cliente p;
        p.codice = caf.GetTrimString("CODICE");
        p.descrizione = caf.GetTrimString("DESCART");
        p.qta = caf.GetDouble("QTA");
        p.qtafat = caf.GetDouble("QTAFAT");
        p.giacenza = caf.GetDouble("GIACENZA");
        p.ordinato = caf.GetDouble("ORDINATO");
        p.impegnato = caf.GetDouble("IMPEGNATO");
        // Converting a negative double to an unsigned type is undefined in C++, so it is raised to
        // 0 first, which Preleva_prodotti_cliente treats as no record.
        p.punta = uint32_t(std::max(0.0, caf.GetDouble("PUNTA")));
        righe.push_back(p);
    }
    return righe;
}

} // namespace vorn

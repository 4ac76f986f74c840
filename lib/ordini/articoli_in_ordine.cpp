/*
 * Lists the undelivered lines of one party's orders in a work table, then turns the rows that
 * carry a quantity into document lines. Elenca_articoli_in_ordine reads the order lines through
 * SQL, locks the header of every order it can use and notes those locks in the bloccati string.
 * Preleva_articoli_in_ordine runs afterwards on the same work table, whose QTAORD must have been
 * filled in between. An order it takes moves from bloccati to ordini_presi and stays locked; the
 * headers still in bloccati are then released by Rilascia_ordini_bloccati, which also serves when
 * nothing is taken.
 */
#include "lib/ordini/articoli_in_ordine.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/giacenze.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/registrazioni/righe_prelievo.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"

#include <QDate>
#include <QDir>

#include <filesystem>
#include <vector>

namespace vorn {

namespace {

// Builds the work table from four parallel lists, so a column added to one needs its entry at the
// same position in the other three. False means the table could not be created, opened or indexed.
bool crea(Tabella &artxor, const QString &nome)
{
    QStringList nomi{"CODICE", "DESCART", "NUMERO", "DATA", "PUNTA", "GIACENZA", "IMPEGNATO", "ORDINATO", "IMPE_PROD"};
    std::vector<char> tipi{'C', 'C', 'N', 'D', 'N', 'N', 'N', 'N', 'N'};
    std::vector<int> lung{20, 92, 6, 8, 6, 13, 13, 13, 13}, dec{0, 0, 0, 0, 0, 3, 3, 3, 3};
    for (int i = 1; i <= 7; ++i) {
        nomi << QStringLiteral("QD%1").arg(i);
        tipi.push_back('N');
        lung.push_back(13);
        dec.push_back(3);
    }
    // QTAORD is left blank by the listing and is the quantity to take; RESIDUO is what the order
    // still has open, GIADEP the stock the row is compared with.
    for (const char *n : {"QTAORD", "RESIDUO", "GIADEP"}) {
        nomi << QString::fromLatin1(n);
        tipi.push_back('N');
        lung.push_back(13);
        dec.push_back(3);
    }
    nomi << "PUNTAART"
         << "PUNTAORD"
         << "TIPO"
         << "TIPOCODICE"
         << "TIPOINP"
         << "NLOTTO";
    for (char t : {'N', 'N', 'C', 'N', 'N', 'C'})
        tipi.push_back(t);
    for (int l : {6, 6, 1, 1, 1, 10})
        lung.push_back(l);
    for (int i = 0; i < 6; ++i)
        dec.push_back(0);
    artxor.Imposta_nome(QStringLiteral("_ARTXORD"));
    const QString file = nome + QStringLiteral(".DBF");
    // The same Tabella object serves list after list, so a table still open from the previous one
    // is closed before its file is created again.
    if (artxor.IsOpen())
        artxor.Close();
    if (!Crea_tabella_lavoro(artxor, {.cartella = Sessione_corrente().Area_comune_2,
                                      .file = file,
                                      .nomi = nomi,
                                      .tipi = tipi,
                                      .larghezze = lung,
                                      .decimali = dec}))
        return false;
    try {
        artxor.Apri_in(Sessione_corrente().Area_comune_2, file, {}, true, false);
        artxor.Index(QDir(Sessione_corrente().Area_comune_2).filePath(nome + QStringLiteral(".NTX")).toStdString(),
                     QStringLiteral("CODICE+DTOS(DATA)+STR(NUMERO,6)"));
        // Rows are appended and later read in record order, which is the date and number order of
        // the query. The index just built sorts by article first and would scatter the rows of one
        // order.
        artxor.SetOrder(0);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

// One entry of bloccati, such as "000123|" for header record 123. The fixed width matters because
// entries are removed by text search: without the zeros, "23|" would also match the tail of
// "123|".
QString voceBloccato(uint32_t record)
{
    return Numero_con_zeri(record, 6) + QLatin1Char('|');
}

} // namespace

// False comes back only when the work table cannot be made. A failed query returns true with righe
// 0 and artxor closed, so righe must be looked at before the table is used. After a stop by the
// user righe is 0 too, but artxor stays open and bloccati still names the headers locked so far.
bool Elenca_articoli_in_ordine(Documento_prelievo_ordini &m, Tabelle_ordine &t, Tabella &artxor,
                               const Stato_prelievo &s, Parametri_articoli_in_ordine &o)
{
    QString &bloccati = o.bloccati;
    int &righe = o.righe;
    righe = 0;
    // Clearing forgets the record numbers without unlocking them, so the locks of an earlier list
    // must have been released before this call.
    bloccati.clear();
    if (!crea(artxor, o.file))
        return false;
    // The table engine's settings go back after the SQL use, however it ends.
    struct Ripristino
    {
        // The object is declared before the connection, so it is destroyed after it: the settings
        // are restored once the connection is gone, on the early return as well.
        ~Ripristino() { Ripristina_ambiente_tabelle(); }
    } ripristino;
    const std::filesystem::path file = t.righe.FilePath();
    SqlConnection sql;
    sql.setReadOnly(true);
    sql.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
    // The folder goes in as a bracketed path the adapter reads as one
    // name; the partner is bound as data.
    const QString tabella = QLatin1Char('[') + QDir::cleanPath(QString::fromStdString(file.parent_path().string())) +
                            QLatin1Char('/') + QString::fromStdString(file.stem().string()) + QLatin1Char(']');
    // DESC is bracketed because it is an SQL keyword. Customer orders also give their "V" lines,
    // the others only articles. The sort keeps the lines of one order together, which the header
    // check in the loop relies on. The two markers are bound in the order MMCC, SSSS.
    const std::vector<QString> istruzione{
        QStringLiteral("SELECT ROWID,TIPO,ARTICOLO,[DESC],DATA,NUMERO "),
        QStringLiteral("FROM ") + tabella + QLatin1Char(' '),
        t.cliente ? QStringLiteral("WHERE ((TIPO='A') OR (TIPO='V')) AND (QTAORD>QTACONS) AND (QTAORD>0) ")
                  : QStringLiteral("WHERE (TIPO='A') AND (QTAORD>QTACONS) AND (QTAORD>0) "),
        QStringLiteral(" AND MMCC=? AND SSSS=? "), QStringLiteral("ORDER BY DATA,NUMERO,ARTICOLO ")};
    SqlRowSet rs;
    if (!sql.connect() || !sql.open(istruzione, rs, {SqlValue::integer(o.mmcc), SqlValue::integer(o.ssss)})) {
        // The text shows the party's numbers where the statement binds them.
        QString testo;
        for (QString r : istruzione) {
            if (r.contains(u'?'))
                r = QStringLiteral(" AND MMCC=") + QString::number(o.mmcc) + QStringLiteral(" AND SSSS=") +
                    QString::number(o.ssss) + QLatin1Char(' ');
            testo += r + QLatin1Char('\n');
        }
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n") + testo +
                         QStringLiteral("\n\n") + sql.lastError());
        // Then the run ends as a list without rows.
        artxor.Close();
        return true;
    }

    Tabella &articoli = m.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &artvar = m.Tabella_di(QStringLiteral("ARTVAR"));
    Tabella &tab_mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    tab_mag.Refresh();
    tab_mag.GoTop();
    // Quantities per warehouse need both the caller's depositi and the setting "S" in TAB_MAG;
    // otherwise QD1 to QD7 stay blank and GIADEP is the article's whole stock.
    const bool con_depositi = o.depositi && !tab_mag.Eof() && tab_mag.GetTrimString("DEPOSITI").toUpper() == u"S";
    Tabella &linee = t.righe;
    linee.Refresh();
    // Supplier order lines carry no lot.
    const bool con_lotto = linee.FieldNum("NLOTTO") > 0;
    // No order has number -1, so the first row always counts as a new order and gets its header
    // looked up.
    int numero_corrente = -1;
    QDate data_corrente;
    bool utilizzabile = false;
    uint32_t testata = 0;
    if (o.avvio)
        o.avvio(int(rs.recordCount()));
    for (bool ok = rs.first(); ok; ok = rs.next()) {
        // A true result from passo is the user's stop: the rows already written do not count,
        // hence righe back to 0.
        if (o.passo && o.passo()) {
            righe = 0;
            break;
        }
        const int numero = int(rs.getDouble("NUMERO"));
        const QDate data = rs.getDate("DATA");
        // The header is sought and locked once per order, at its first line. The outcome stays in
        // utilizzabile for the lines that follow, so a lock held elsewhere is reported once and
        // not for every line.
        if (numero != numero_corrente || data != data_corrente) {
            numero_corrente = numero;
            data_corrente = data;
            utilizzabile = false;
            testata = 0;
            t.testate.Refresh();
            t.testate.SetOrder(1);
            // The key is the number right-aligned in six characters followed by the date as
            // yyyyMMdd, the layout order 1 of the headers must have. An order missing there or
            // already in ordini_presi is passed over without a message.
            if (t.testate.Seek(Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd"))) &&
                !Ordine_preso(o.ordini_presi, numero, data)) {
                testata = t.testate.RecNo();
                if (t.testate.Rlock(testata)) {
                    bloccati += voceBloccato(testata);
                    utilizzabile = true;
                } else {
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nOrdine N° ") + QString::number(numero) +
                                     QStringLiteral(" del ") + data.toString(QStringLiteral("dd.MM.yyyy")) +
                                     QStringLiteral("\n\nOrdine bloccato da altro utente.\n\nI dati dell'ordine non "
                                                    "verranno considerati."));
                }
            }
        }
        if (!utilizzabile)
            continue;
        // The row id leads back to the table record, and the quantities are read from that record
        // instead of from the query's row.
        const uint32_t punta = uint32_t(Record_da_rowid(rs.getString("ROWID")));
        const QString tipo = rs.getString("TIPO").trimmed().toUpper();
        const QString codice = rs.getString("ARTICOLO").trimmed();
        const QString speciale = Codice_riga_speciale(codice);
        linee.Go(punta);
        // Rounding to three decimals removes binary residue: 0.3 ordered less 0.1 delivered gives
        // 0.2, not 0.19999999999999998.
        const double residuo = Arrotonda(3, linee.GetDouble("QTAORD") - linee.GetDouble("QTACONS"));
        if (tipo == u"A") {
            const uint32_t rec = Cerca_codice_prelievo(articoli, codice);
            if (!rec)
                continue;
            artxor.AppendBlank();
            artxor.ReplaceString("CODICE", codice);
            artxor.ReplaceString("DESCART", articoli.GetTrimString("DESC"));
            if (con_lotto)
                artxor.ReplaceString("NLOTTO", linee.GetTrimString("NLOTTO"));
            for (const char *f : {"GIACENZA", "IMPEGNATO", "ORDINATO", "IMPE_PROD"})
                artxor.ReplaceDouble(f, articoli.GetDouble(f));
            double giadep = articoli.GetDouble("GIACENZA");
            if (con_depositi) {
                giadep = 0;
                double q[32];
                Quantita_depositi(QStringLiteral("A"), codice, *o.depositi, q, true);
                double altri = 0;
                // The first six warehouses have a column each and the other 26 are summed into
                // QD7, rounded at every step so that the sum stays at three decimals.
                for (int i = 6; i < 32; ++i)
                    altri = Arrotonda(3, altri + q[i]);
                for (int i = 0; i < 6; ++i)
                    artxor.ReplaceDouble(QStringLiteral("QD%1").arg(i + 1).toLatin1().constData(), q[i]);
                artxor.ReplaceDouble("QD7", altri);
                // Warehouses count from 1 and the array from 0: warehouse 3 reads q[2], the value
                // shown in QD3. With a number outside 1 to 32 GIADEP stays 0.
                if (s.deposito >= 1 && s.deposito <= 32)
                    giadep = q[s.deposito - 1];
            }
            artxor.ReplaceDouble("GIADEP", giadep);
            artxor.ReplaceDouble("PUNTAART", rec);
            artxor.ReplaceString("TIPO", QStringLiteral("A"));
        } else if (tipo == u"V" && speciale.isEmpty()) {
            const uint32_t rec = Cerca_codice_prelievo(artvar, codice);
            if (!rec)
                continue;
            artxor.AppendBlank();
            artxor.ReplaceString("CODICE", codice);
            artxor.ReplaceString("DESCART", artvar.GetTrimString("DESC"));
            artxor.ReplaceDouble("PUNTAART", rec);
            artxor.ReplaceString("TIPO", QStringLiteral("V"));
            artxor.ReplaceDouble("TIPOCODICE", artvar.GetInteger("TIPOCODICE"));
            artxor.ReplaceDouble("TIPOINP", artvar.GetInteger("TIPOINP"));
        } else if (tipo == u"V" && speciale == u".2") {
            artxor.AppendBlank();
            artxor.ReplaceString("CODICE", QStringLiteral(".2"));
            artxor.ReplaceString("DESCART", linee.GetTrimString("DESC"));
            artxor.ReplaceString("TIPO", QStringLiteral("V"));
        } else {
            continue;
        }
        artxor.ReplaceDouble("NUMERO", numero);
        artxor.ReplaceDate("DATA", data);
        // PUNTA is the record of the order line and PUNTAORD that of its header; the taking step
        // finds both through them without another search.
        artxor.ReplaceDouble("PUNTA", punta);
        artxor.ReplaceDouble("RESIDUO", residuo);
        artxor.ReplaceDouble("PUNTAORD", testata);
        artxor.Commit();
        ++righe;
    }
    sql.disconnect();
    artxor.GoTop();
    return true;
}

// Returns the number of lines added to the buffer, order titles included: two rows accepted from
// one order give 3. On return artxor is emptied and closed, so another taking needs a new list.
int Preleva_articoli_in_ordine(Documento_prelievo_ordini &m, Tabelle_ordine &t, Tabella &artxor, QString &ordini_presi,
                               QString &bloccati, bool lotto_da_ordine, const std::function<void()> &passo)
{
    Tabella &b = m.Buffer();
    Tabella &linee = t.righe;
    Tabella &tab_mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    tab_mag.Refresh();
    tab_mag.GoTop();
    const QString carusa = tab_mag.Eof() ? QString() : tab_mag.GetTrimString("ESECARUSA").toUpper();
    const QString escausa = tab_mag.Eof() ? QString() : tab_mag.GetTrimString("ESESCAUSA").toUpper();
    // A settings table without the field, or without a record, gives 0 for the account.
    const int mmcc2 = tab_mag.Eof() || tab_mag.FieldNum("MMCC_VEN2") <= 0 ? 0 : tab_mag.GetInteger("MMCC_VEN2");
    const int ssss2 = tab_mag.Eof() || tab_mag.FieldNum("SSSS_VEN2") <= 0 ? 0 : tab_mag.GetInteger("SSSS_VEN2");
    const bool ha_conto = b.FieldNum("MMCC_MERCI") > 0;
    // Only supplier order lines have a note.
    const bool con_note = linee.FieldNum("NOTE") > 0 && b.FieldNum("NOTE") > 0;
    linee.Refresh();
    const int ordine = artxor.IndexOrd();
    // Titles are written at each change of order, so the rows must come in the order they were
    // listed; sorted by article, one order would get several titles.
    artxor.SetOrder(0);
    int scritte = 0;
    int numero_corrente = -1;
    QDate data_corrente;
    bool intestato = false, preso = false;
    uint32_t titolo = 0; // the order's title row while none of its rows is in
    for (artxor.GoTop(); !artxor.Eof(); artxor.Skip(1)) {
        if (passo)
            passo();
        const int numero = artxor.GetInteger("NUMERO");
        const QDate data = artxor.GetDate("DATA");
        if (numero != numero_corrente || data != data_corrente) {
            numero_corrente = numero;
            data_corrente = data;
            intestato = false;
            preso = false;
            titolo = 0;
        }
        const uint32_t punta = uint32_t(artxor.GetInteger("PUNTA"));
        const double qta = artxor.GetDouble("QTAORD");
        // Rows without a quantity are passed over before the title is written, so an order from
        // which nothing is asked leaves no trace in the document. The negated test also refuses a
        // value that is not a number.
        if (punta == 0 || !(qta > 0))
            continue;
        const uint32_t riga_lista = artxor.RecNo();
        linee.Go(punta);
        const QString tipo = artxor.GetTrimString("TIPO");
        const QString codice = artxor.GetTrimString("CODICE");
        const QString speciale = Codice_riga_speciale(codice);
        const QString sigla = linee.GetTrimString("SIGLA_ORD");
        QString iva = linee.GetTrimString("IVA").toUpper();
        // A line carrying either of these two VAT codes from the settings loses it here, and
        // Iva_riga then decides from an empty code.
        if (iva == carusa || iva == escausa)
            iva.clear();
        iva = m.Iva_riga(iva);
        const int tipocodice = artxor.GetInteger("TIPOCODICE"), tipoinp = artxor.GetInteger("TIPOINP");
        // Amount-only codes keep the order's amount; a ".2" goods line is
        // valued on the quantity taken.
        const bool per_importo = (tipocodice == 1 && tipoinp == 1) || (!speciale.isEmpty() && speciale != u".2");
        const double importo = per_importo ? linee.GetDouble("IMPORTO") : 0;
        const uint32_t testata = uint32_t(artxor.GetInteger("PUNTAORD"));
        if (!intestato) {
            intestato = true;
            b.AppendBlank();
            titolo = b.RecNo();
            b.ReplaceString("TIPO", QStringLiteral("V"));
            b.ReplaceString("ARTICOLO", QStringLiteral(".3"));
            b.ReplaceString("DESC", QStringLiteral("Ordine N. ") + QString::number(numero) +
                                        (sigla.isEmpty() ? QString() : QLatin1Char('/') + sigla) +
                                        QStringLiteral(" del ") + data.toString(QStringLiteral("dd.MM.yyyy")));
            b.ReplaceDouble("ORDINE", numero);
            b.ReplaceString("SIGLAORD", sigla);
            b.ReplaceDate("DATAORD", data);
            b.Commit();
            ++scritte;
        }
        b.AppendBlank();
        b.ReplaceString("TIPO", tipo);
        b.ReplaceString("ARTICOLO", codice);
        b.Commit();
        // The lookup works on the current buffer line, so type and code are stored first and a
        // refused line has to be deleted again. Special codes have no archive entry and skip it.
        if (speciale.isEmpty() && !m.Dati_articolo_riga(false)) {
            b.Delete();
            b.Commit();
            // The order's title goes with its first row refused; the order
            // is taken only with a row of its own.
            if (!preso && titolo > 0) {
                b.Go(titolo);
                b.Delete();
                b.Commit();
                --scritte;
                titolo = 0;
                // With the flag down again, the next row of the same order writes a new title, so
                // a refused first row does not leave later ones without a heading.
                intestato = false;
            }
            continue;
        }
        // The order counts as taken at its first accepted row. Dropping its entry from bloccati
        // keeps the release at the end from unlocking a header the document now depends on.
        if (!preso) {
            preso = true;
            ordini_presi += Voce_ordine_preso(numero, data, testata);
            bloccati.remove(voceBloccato(testata));
        }
        // Both tables are positioned again because the calls on the document may have moved them,
        // and the fields below are read from their current records.
        artxor.Go(riga_lista);
        linee.Go(punta);
        b.ReplaceString("DESC", tipo == u"A" ? artxor.GetTrimString("DESCART") : linee.GetTrimString("DESC"));
        b.ReplaceString("UM", linee.GetTrimString("UM"));
        b.ReplaceString("IVA", iva);
        b.ReplaceDouble("QTA", qta);
        b.ReplaceDouble("PREZZO", linee.GetDouble("PREZZO"));
        for (const char *f : {"SCONTO1", "SCONTO2", "SCONTOLIST", "DETTAGLIO", "COLORE", "TAGLIA"})
            b.ReplaceDouble(f, linee.GetDouble(f));
        b.ReplaceDouble("ORDINE", numero);
        b.ReplaceString("SIGLAORD", sigla);
        b.ReplaceDate("DATAORD", data);
        // RECOCF ties the document line to its order line, and QTAPRE keeps what was open when the
        // list was made: taking 4 of 10 stores QTA 4 and QTAPRE 10.
        b.ReplaceDouble("RECOCF", punta);
        b.ReplaceDouble("QTAPRE", artxor.GetDouble("RESIDUO"));
        if (tipo == u"A" && lotto_da_ordine)
            b.ReplaceString("NLOTTO", artxor.GetTrimString("NLOTTO"));
        if (tipo == u"A" && con_note)
            b.ReplaceString("NOTE", linee.GetTrimString("NOTE"));
        if (speciale == u".2" && ha_conto) {
            b.ReplaceDouble("MMCC_MERCI", mmcc2);
            b.ReplaceDouble("SSSS_MERCI", ssss2);
        }
        if (per_importo)
            b.ReplaceDouble("IMPORTO", importo);
        m.Completa_riga(linee, tipo, importo, iva);
        b.Commit();
        // The calculated amount needs quantity, price and discounts already in the line.
        // Importo_dettaglio follows on both paths, once IMPORTO is settled.
        if (!per_importo)
            m.Calcola_importo_riga();
        m.Importo_dettaglio('+');
        // The loop's Skip starts from the current record, so the list goes back to this row first.
        artxor.Go(riga_lista);
        ++scritte;
    }
    artxor.SetOrder(ordine);
    artxor.Zap();
    // By now bloccati holds only the orders from which no row was accepted.
    Rilascia_ordini_bloccati(t, bloccati);
    artxor.Close();
    return scritte;
}

// Entries that do not give a positive record number are ignored. The string is emptied at the end,
// so a second call unlocks nothing.
void Rilascia_ordini_bloccati(Tabelle_ordine &t, QString &bloccati)
{
    for (const QString &voce : bloccati.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const int r = Stringa_in_intero(voce);
        if (r > 0)
            t.testate.Unlock(uint32_t(r));
    }
    bloccati.clear();
}

} // namespace vorn

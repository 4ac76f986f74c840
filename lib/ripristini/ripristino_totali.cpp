/*
 * Zeroes or rebuilds one running total on a master table, driven by a descriptor that names the
 * field, the SQL statement and the way a row finds its record. Ripristina_totale locks the
 * masters, turns the statement's rows into a map from record number to new value, has
 * Scrittura_calcolata compare that map with the stored figures, and hands the differences to
 * Scrivi_ripristino. Values are tied to records by number, so the tables must stay held from the
 * lookups until the write ends. With ripristina false the map stays empty and the same comparison
 * does the zeroing.
 */
#include "lib/ripristini/ripristino_totali.h"

#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/documenti/base/telai.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/ripristini/scrittura_calcolata.h"
#include "platform/sql/sql_connection.h"

#include <QDate>

#include <cmath>
#include <map>
#include <memory>

namespace vorn {

// The descriptor is built on the first call and lives until the program ends, so a caller may keep
// the reference. A line with 10 ordered and 4 delivered adds 6; a line fully delivered or
// over-delivered is left out by QTAORD>QTACONS, so it can't lower the sum. Ripristina_totale reads
// the columns by the aliases CODICE and TOTALE, which must therefore stay.
const Totale_ripristino &Impegnato_articoli()
{
    static const Totale_ripristino m{
        .tabella = QStringLiteral("ARTICOLI"),
        .campo = QStringLiteral("IMPEGNATO"),
        .titolo = QStringLiteral(" Ripristino Impegnato "),
        .pulizia = QStringLiteral(" Pulizia Impegnato Articoli in corso ..."),
        .selezione = QStringLiteral(" Selezione dati da Ordini in corso ..."),
        .istruzione = QStringLiteral("SELECT ARTICOLO AS CODICE, SUM(QTAORD-QTACONS) AS TOTALE FROM ORDMOVC "
                                     "WHERE (TIPO='A') AND (QTAORD>QTACONS) AND (QTAORD>0) GROUP BY 1 ORDER BY 1")};
    return m;
}

// Delivered lines stay in here: 10 ordered and 12 delivered adds -2, and MAX(DATA) also sees the
// dates of closed lines. Because campo_data is set, Ripristina_totale reads DATA and lets negative
// totals through, as well as a total of 0 that comes with a date.
const Totale_ripristino &Ordinato_articoli()
{
    static const Totale_ripristino m{
        .tabella = QStringLiteral("ARTICOLI"),
        .campo = QStringLiteral("ORDINATO"),
        .titolo = QStringLiteral(" Ripristino Ordinato "),
        .pulizia = QStringLiteral(" Pulizia Ordinato Articoli in corso ..."),
        .selezione = QStringLiteral(" Selezione dati da Ordini in corso ..."),
        .istruzione = QStringLiteral("SELECT ARTICOLO AS CODICE, SUM(QTAORD-QTACONS) AS TOTALE, MAX(DATA) AS DATA "
                                     "FROM ORDMOVF WHERE (TIPO='A') AND (QTAORD>0) GROUP BY 1 ORDER BY 1"),
        .campo_data = QStringLiteral("DATA_C_ORD")};
    return m;
}

// UNION ALL keeps both rows of an article found in the two sources, even when they are equal: 2
// and 2 must give 4, while a plain UNION would merge them into one row of 2. The adding itself is
// done in memory, hence somma. A line without a matching header has a null STATO, so the WHERE
// drops it despite the outer join.
const Totale_ripristino &Impegnato_officina()
{
    static const Totale_ripristino m{
        .tabella = QStringLiteral("ARTICOLI"),
        .campo = QStringLiteral("IMPE_PROD"),
        .titolo = QStringLiteral(" Ripristino Impegnato "),
        .pulizia = QStringLiteral(" Pulizia Impegnato Articoli in corso ..."),
        .selezione = QStringLiteral(" Selezione dati da Schede Officina e Tagliandi in corso ..."),
        .istruzione = QStringLiteral(
            "SELECT M.ARTICOLO AS CODICE, SUM(M.QTA) AS TOTALE FROM OFFMOV M "
            "LEFT OUTER JOIN OFFICINA O ON ((M.NUMERO=O.NUMERO) AND (M.DATA=O.DATA) AND (M.CODCAUSA=O.CODCAUSA)) "
            "WHERE (M.TIPO='A') AND (M.QTA<>0) AND (O.STATO='A') GROUP BY 1 "
            "UNION ALL "
            "SELECT M.ARTICOLO AS CODICE, SUM(M.QTA) AS TOTALE FROM TAGLIDET M "
            "LEFT OUTER JOIN TAGLIAND O ON ((M.NUMERO=O.NUMERO) AND (M.DATA=O.DATA)) "
            "WHERE (M.TIPO='A') AND (M.QTA<>0) "
            "AND ((O.STATO='I') OR (O.STATO='L') OR (O.STATO='T') OR (O.STATO='P')) GROUP BY 1"),
        .somma = true};
    return m;
}

// Grouping by model and frame gives several rows per model, so somma is needed. Rows of 1 for one
// frame and 2 for another leave 3 on the model in MEZZI, and 1 and 2 on their frames in MEZZITEL.
const Totale_ripristino &Impegnato_mezzi()
{
    static const Totale_ripristino m{
        .tabella = QStringLiteral("MEZZI"),
        .campo = QStringLiteral("IMPEGNATO"),
        .titolo = QStringLiteral(" Ripristino Impegnato "),
        .pulizia = QStringLiteral(" Pulizia Impegnato Mezzi in corso ..."),
        .selezione = QStringLiteral(" Selezione dati da Ordini in corso ..."),
        .istruzione = QStringLiteral("SELECT ARTICOLO AS CODICE, TELAIO, SUM(QTAORD-QTACONS) AS TOTALE FROM ORDMOVC "
                                     "WHERE (TIPO='M') AND (QTAORD>QTACONS) AND (QTAORD>0) GROUP BY 1,2 ORDER BY 1,2"),
        .somma = true,
        .ricerca = Ricerca_ripristino::Mezzo,
        .tabella_telai = QStringLiteral("MEZZITEL")};
    return m;
}

// Over-delivered lines are filtered out here, so 10 ordered and 12 delivered counts as nothing
// instead of -2. With one row per model, the row's total stands as it is and somma stays false.
const Totale_ripristino &Ordinato_mezzi()
{
    static const Totale_ripristino m{
        .tabella = QStringLiteral("MEZZI"),
        .campo = QStringLiteral("ORDINATO"),
        .titolo = QStringLiteral(" Ripristino Ordinato "),
        .pulizia = QStringLiteral(" Pulizia Ordinato Mezzi in corso ..."),
        .selezione = QStringLiteral(" Selezione dati da Ordini in corso ..."),
        .istruzione = QStringLiteral("SELECT ARTICOLO AS CODICE, SUM(QTAORD-QTACONS) AS TOTALE FROM ORDMOVF "
                                     "WHERE (TIPO='M') AND (QTAORD>QTACONS) AND (QTAORD>0) GROUP BY 1 ORDER BY 1"),
        .ricerca = Ricerca_ripristino::Mezzo};
    return m;
}

// The total is a mark, not a quantity: the constant 1 is grouped by model and frame, so two open
// contracts on the same frame still give 1. CODICE carries the model, which the frame lookup needs
// beside TELAIO.
const Totale_ripristino &Impegnato_telai()
{
    static const Totale_ripristino m{.tabella = QStringLiteral("MEZZITEL"),
                                     .campo = QStringLiteral("IMPECONTR"),
                                     .titolo = QStringLiteral(" Ripristino Impegnato "),
                                     .pulizia = QStringLiteral(" Pulizia Impegnato Telai in corso ..."),
                                     .selezione = QStringLiteral(" Selezione dati da Contratti in corso ..."),
                                     .istruzione =
                                         QStringLiteral("SELECT MEZZO AS CODICE, TELAIO, 1 AS TOTALE FROM CONTRATT "
                                                        "WHERE (TELAIO IS NOT NULL) AND (STATO<>'F') AND (STATO<>'A') "
                                                        "GROUP BY 1,2 ORDER BY 1,2"),
                                     .ricerca = Ricerca_ripristino::Telaio};
    return m;
}

namespace {

const QString kRipristino = QStringLiteral(" Ripristino in corso. Attendere ... ");

// The master record of a row's code: the exact code on the first index.
uint32_t recordTotale(Tabella &master, const QString &codice)
{
    Articolo_cercato c{
        .testo = codice, .ordine = ART_CODICE, .articoli = &master, .altre_chiavi = false, .scegli_aggiuntivi = false};
    const int r = Trova_articolo(c);
    // Both 0 and a negative result become 0, which Ripristina_totale takes as no record found: the
    // row is then skipped and the run goes on.
    return r > 0 ? uint32_t(r) : 0;
}

uint32_t recordMezzo(Tabella &mezzi, const QString &codice)
{
    Mezzo_cercato c{.testo = codice, .ordine = 1, .mezzi = &mezzi};
    const int r = Trova_mezzo(c);
    return r > 0 ? uint32_t(r) : 0;
}

uint32_t recordTelaio(Tabella &mezzitel, const QString &telaio, const QString &modello)
{
    // An order line may name no frame; without this test a blank text would go to the lookup.
    if (telaio.trimmed().isEmpty())
        return 0;
    Telaio_cercato c{.telaio = telaio, .modello = modello, .mezzitel = &mezzitel};
    const int r = Trova_telaio(c);
    return r > 0 ? uint32_t(r) : 0;
}

} // namespace

// Translates the writer's outcome into the flags of esito, raising one of them on failure and none
// on success. The error text goes straight into testo_errore, so it is filled only when the writer
// supplies one.
bool Scrivi_ripristino(Scrittura_calcolata &scrittura, const QString &documento, Operazione_lunga &op,
                       Esito_ripristino &esito)
{
    switch (scrittura.Scrivi(documento, op, &esito.testo_errore)) {
    case Scrittura_calcolata::Esito::Scritto:
        return true;
    case Scrittura_calcolata::Esito::Abbandonato:
        esito.abbandonato = true;
        break;
    case Scrittura_calcolata::Esito::Bloccato:
        esito.bloccato = true;
        break;
    case Scrittura_calcolata::Esito::Errore:
        esito.errore = true;
        break;
    }
    return false;
}

Esito_ripristino Ripristina_totale(const Totale_ripristino &m, bool ripristina, Avanzamento *avanzamento)
{
    Esito_ripristino esito;
    Operazione_lunga op(avanzamento, m.titolo, false);
    Tabella catalogo(QStringLiteral("TABM2"));
    // The masters in the order they are zeroed: the table, then its frames.
    std::vector<std::unique_ptr<Tabella>> master;
    // The first master takes the main total and the optional second one the frames. These
    // positions are the indexes used for nuovi and for the comparison, so all of them must keep
    // the same order.
    master.push_back(std::make_unique<Tabella>(m.tabella));
    if (!m.tabella_telai.isEmpty())
        master.push_back(std::make_unique<Tabella>(m.tabella_telai));
    std::vector<Tabella *> da_aprire;
    for (auto &t : master)
        da_aprire.push_back(t.get());
    // Must live to the end of the function, since the locks have to cover both the lookups and the
    // write. Declared after the tables, it is also destroyed before them.
    Blocchi_documento blocco;
    // Tables that don't open count as an error, without a text; a lock not obtained counts as
    // blocked. Either way no figure has been read yet.
    if (const Tabelle_prese presa = Prendi_tabelle_intere(catalogo, da_aprire, blocco); presa != Tabelle_prese::Prese) {
        (presa == Tabelle_prese::Non_aperte ? esito.errore : esito.bloccato) = true;
        return esito;
    }
    const std::string campo = m.campo.toStdString(), campo_data = m.campo_data.toStdString();
    const bool con_data = !campo_data.empty();
    struct Valore
    {
        double totale = 0;
        QDate data;
    };

    // The new totals, by master and record; nothing is written yet.
    std::vector<std::map<uint32_t, Valore>> nuovi(master.size());
    bool scritto = false;
    // Adds one statement row to the new value of a record. A new entry starts at 0, so with somma
    // rows of 2 and 3 give 5; without it the second row replaces the first and 3 stands. The date
    // is that of the last row in both cases.
    auto somma = [&](size_t quale, uint32_t r, double totale, const QDate &data) {
        Valore &v = nuovi[quale][r];
        v.totale = m.somma ? v.totale + totale : totale;
        v.data = data;
        scritto = true;
    };
    if (ripristina) {
        op.mostra(m.selezione);
        SqlConnection sql;
        Prepara_connessione_archivi(sql);
        SqlRowSet righe;
        // A failed connection or statement must end the run here. Going on with an empty map would
        // zero the totals as if no document were open.
        if (!sql.connect() || !sql.open(m.istruzione, righe)) {
            esito.errore = true;
            esito.testo_errore = sql.lastError();
            return esito;
        }
        esito.righe = righe.recordCount();
        if (esito.righe > 0)
            op.mostra(kRipristino);
        for (auto &t : master)
            t->SetOrder(1);
        const bool con_telaio = m.ricerca != Ricerca_ripristino::Articolo;
        const bool finito = Scorri_righe(righe, op, [&] {
            const double totale = righe.getDouble("TOTALE");
            const QDate data = con_data ? righe.getDate("DATA") : QDate();
            // With a date, a row is dropped only when its total is 0 and its date is not valid, so
            // -2 passes. Without one, 0 and negative totals are dropped, and the record is zeroed
            // later unless another row gives it a value.
            if (con_data ? totale == 0 && !data.isValid() : totale <= 0)
                return;
            const QString codice = righe.getString("CODICE");
            const QString telaio = con_telaio ? righe.getString("TELAIO") : QString();
            switch (m.ricerca) {
            case Ricerca_ripristino::Articolo:
                if (const uint32_t r = recordTotale(*master[0], codice))
                    somma(0, r, totale, data);
                break;
            case Ricerca_ripristino::Mezzo:
                if (const uint32_t r = recordMezzo(*master[0], codice)) {
                    somma(0, r, totale, data);
                    // The frame is sought only after its model was found. A frame that isn't found
                    // leaves the model's total counted all the same.
                    if (master.size() > 1)
                        if (const uint32_t rt = recordTelaio(*master[1], telaio, codice))
                            somma(1, rt, totale, data);
                }
                break;
            case Ricerca_ripristino::Telaio:
                if (const uint32_t r = recordTelaio(*master[0], telaio, codice))
                    somma(0, r, totale, data);
                break;
            }
        });
        // An interrupted walk leaves a partial map, which must not reach the comparison: records
        // not yet met would be zeroed.
        if (!finito) {
            esito.abbandonato = true;
            return esito;
        }
    }

    // Every record whose total changes: the zeroed ones and the rebuilt ones,
    // one progress over every master.
    op.mostra(m.pulizia);
    std::vector<Tabella_calcolata> calcolate;
    int totale_record = 0;
    for (size_t q = 0; q < master.size(); ++q) {
        master[q]->Refresh();
        // Counts the records of all the masters, so that n can run through them without
        // restarting: 500 models and 1200 frames end at 1700.
        totale_record += int(master[q]->RecCount());
        // The date belongs to the first master only. Numbers are written with 3 decimals, and the
        // table pointers stay owned by master, which outlives the writer.
        calcolate.push_back(
            {.tabella = master[q].get(),
             .numeri = {campo},
             .decimali = {3},
             .date = con_data && q == 0 ? std::vector<std::string>{campo_data} : std::vector<std::string>{}});
    }
    Scrittura_calcolata scrittura(std::move(calcolate));
    int n = 0;
    for (size_t q = 0; q < master.size(); ++q) {
        const bool data_qui = con_data && q == 0;
        std::map<uint32_t, Figure> figure;
        for (const auto &[r, v] : nuovi[q])
            figure[r] = Figure{{v.totale}, data_qui ? std::vector<QDate>{v.data} : std::vector<QDate>{}};
        // A total zeroed takes its date with it; a total already at 0 keeps it.
        const auto vuoto = [&](const Figure &vecchie) {
            // When rebuilding, scritto is set by the rows that found a record; here it is set only
            // in a zero-only run, by a total that was not 0.
            if (!ripristina && vecchie.numeri[0] != 0)
                scritto = true;
            return vecchie.numeri[0] != 0 ? Figure{{0.0}, std::vector<QDate>(vecchie.date.size())} : vecchie;
        };
        if (!scrittura.Confronta(q, figure, op, n, totale_record, vuoto)) {
            esito.abbandonato = true;
            return esito;
        }
    }
    // Nothing differs, so no bracket is opened. A rebuild that found the totals already right
    // still reports scritto true, with modificati 0.
    if (scrittura.Cambi() == 0) {
        esito.scritto = scritto;
        return esito;
    }

    // Zeroed and written in one bracket.
    op.mostra(ripristina ? kRipristino : m.pulizia);
    // On failure the result goes back with scritto false and modificati 0, because the bracket was
    // not completed.
    if (!Scrivi_ripristino(scrittura, m.titolo.trimmed(), op, esito))
        return esito;
    esito.scritto = scritto;
    esito.modificati = int(scrittura.Cambi());
    return esito;
}

} // namespace vorn

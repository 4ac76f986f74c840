#include "lib/ripristini/ripristino_totali.h"

#include "lib/anagrafiche/anni_ditta.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/blocchi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"

#include <QDate>

#include <cmath>
#include <map>

namespace vorn {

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

namespace {

const QString kRipristino = QStringLiteral(" Ripristino in corso. Attendere ... ");

// The master record of a row's code: the exact code on the first index.
uint32_t recordTotale(Tabella &master, const QString &codice)
{
    Articolo_cercato c{
        .testo = codice, .ordine = ART_CODICE, .articoli = &master, .altre_chiavi = false, .scegli_aggiuntivi = false};
    const int r = Trova_articolo(c);
    return r > 0 ? uint32_t(r) : 0;
}

} // namespace

Esito_ripristino Ripristina_totale(const Totale_ripristino &m, bool ripristina, Avanzamento *avanzamento)
{
    Esito_ripristino esito;
    Operazione_lunga op(avanzamento, m.titolo, false);
    Tabella catalogo(QStringLiteral("TABM2")), master(m.tabella);
    if (!Apri_archivi(false, {&master}, {}, catalogo, true)) {
        esito.errore = true;
        return esito;
    }
    Blocchi_documento blocco;
    blocco.Tabella_intera(master);
    if (!blocco.Prendi()) {
        esito.bloccato = true;
        return esito;
    }
    const std::string campo = m.campo.toStdString(), campo_data = m.campo_data.toStdString();
    const bool con_data = !campo_data.empty();
    struct Valore
    {
        double totale = 0;
        QDate data;
    };

    // The new totals, by record; nothing is written yet.
    std::map<uint32_t, Valore> nuovi;
    bool scritto = false;
    if (ripristina) {
        op.mostra(m.selezione);
        SqlConnection sql;
        Prepara_connessione_archivi(sql);
        SqlRowSet righe;
        if (!sql.connect() || !sql.open(m.istruzione, righe)) {
            esito.errore = true;
            esito.testo_errore = sql.lastError();
            return esito;
        }
        esito.righe = righe.recordCount();
        if (esito.righe > 0)
            op.mostra(kRipristino);
        int n = 0;
        master.SetOrder(1);
        for (bool ok = righe.first(); ok && !righe.eof(); ok = righe.next()) {
            if (op.abbandonato()) {
                esito.abbandonato = true;
                return esito;
            }
            op.progresso(++n, esito.righe);
            const double totale = righe.getDouble("TOTALE");
            const QDate data = con_data ? righe.getDate("DATA") : QDate();
            if (con_data ? totale == 0 && !data.isValid() : totale <= 0)
                continue;
            const uint32_t r = recordTotale(master, righe.getString("CODICE"));
            if (r == 0)
                continue;
            Valore &v = nuovi[r];
            v.totale = m.somma ? v.totale + totale : totale;
            v.data = data;
            scritto = true;
        }
    }

    // Every record whose total changes: the zeroed ones and the rebuilt ones.
    op.mostra(m.pulizia);
    std::vector<std::pair<uint32_t, Valore>> cambi;
    master.Refresh();
    master.SetOrder(0);
    const int totale_record = int(master.RecCount());
    int n = 0;
    for (master.GoTop(); !master.Eof(); master.Skip(1)) {
        if (op.abbandonato()) {
            esito.abbandonato = true;
            return esito;
        }
        op.progresso(++n, totale_record);
        const Valore vecchio{master.GetDouble(campo), con_data ? master.GetDate(campo_data) : QDate()};
        auto it = nuovi.find(master.RecNo());
        // A total zeroed takes its date with it; a total already at 0 keeps it.
        const Valore nuovo = it != nuovi.end() ? it->second : vecchio.totale != 0 ? Valore{} : vecchio;
        if (!ripristina && vecchio.totale != 0)
            scritto = true;
        if (std::fabs(nuovo.totale - vecchio.totale) > 1e-9 || nuovo.data != vecchio.data)
            cambi.emplace_back(master.RecNo(), nuovo);
    }
    if (cambi.empty()) {
        esito.scritto = scritto;
        return esito;
    }

    // Zeroed and written in one bracket.
    op.mostra(ripristina ? kRipristino : m.pulizia);
    Registrazione reg;
    if (!reg.Inizia(m.titolo.trimmed(), Sessione_corrente().Area_1)) {
        esito.errore = true;
        return esito;
    }
    try {
        n = 0;
        for (const auto &[record, nuovo] : cambi) {
            if (op.abbandonato()) {
                reg.Annulla(false);
                esito.abbandonato = true;
                return esito;
            }
            op.progresso(++n, int(cambi.size()));
            Riga_progressivi riga;
            if (!riga.Apri(master, record)) {
                reg.Annulla(false);
                esito.bloccato = true;
                return esito;
            }
            riga.Somma(campo, nuovo.totale - riga.Leggi(campo), 3);
            if (con_data)
                riga.Scrivi_data(campo_data, nuovo.data);
            riga.Chiudi();
        }
    } catch (const TableError &e) {
        reg.Annulla(false);
        esito.errore = true;
        esito.testo_errore = QString::fromStdString(e.what());
        return esito;
    }
    if (!reg.Termina()) {
        esito.errore = true;
        return esito;
    }
    esito.scritto = scritto;
    esito.modificati = int(cambi.size());
    return esito;
}

} // namespace vorn

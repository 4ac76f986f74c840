/*
 * Shares customer records between shops through the CLINEG table on a web database.
 * Importa_cliente_web looks one customer up by VAT number among the other shops' rows;
 * Esporta_clienti_web deletes this shop's rows and sends CLIENTI again in batches within a
 * transaction. The export builds its SQL from the columns the server reports, then gives
 * Invia_tabella_web one callback that adds a row and one that sends the batch, both working on the
 * same parameter list. ok is set only once the work has succeeded.
 */
#include "masterdata/clienti_fornitori/clienti_web.h"

#include "lib/anagrafiche/giacenze_negozi.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "masterdata/comune/invio_web.h"
#include "platform/ini/ini_file.h"
#include "platform/webdb/webdb.h"

#include <QDir>
#include <QRegularExpression>

#include <vector>

namespace vorn {

namespace {

QString Impostazione(const char *chiave)
{
    const QString file =
        QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/ORDINIWEB.ini"));
    return IniFile::read(file.toStdString(), QStringLiteral("DATI"), QString::fromLatin1(chiave));
}

void Mostra(const Stato_clienti_web &stato, const char *testo, int pannello = 0)
{
    if (stato)
        stato(QString::fromUtf8(testo), pannello);
}

bool Collega(const Impostazioni_ordini_web &imp, webdb::Connection &c, QString &messaggio,
             const Stato_clienti_web &stato)
{
    Mostra(stato, " VERIFICA COLLEGAMENTO in corso. Attendere ...");
    QString errore;
    if (c.open(Impostazioni_connessione_web(imp), &errore))
        return true;
    messaggio = QStringLiteral("ATTENZIONE !\n\nERRORE DI COLLEGAMENTO AL SERVER.\n\nspecifiche :\n\n") + errore;
    return false;
}

} // namespace

int Clienti_per_invio()
{
    // toInt yields 0 for a missing or non-numeric setting, so that falls back to 250 just as a
    // negative number does, while 40 stays 40.
    const int n = Impostazione("CONTAAGG").toInt();
    return n < 1 ? 250 : n;
}

bool Clienti_web_attivi(const Impostazioni_ordini_web &imp)
{
    // The shop number must be positive because it is what marks this shop's rows in CLINEG.
    return Impostazione("IMPCLI").trimmed().toInt() == 1 && imp.negozio > 0;
}

Esito_clienti_web Importa_cliente_web(const Impostazioni_ordini_web &imp, const QString &partita_iva,
                                      const Stato_clienti_web &stato)
{
    Esito_clienti_web esito;
    webdb::Connection c;
    if (!Collega(imp, c, esito.messaggio, stato))
        return esito;
    Mostra(stato, " VERIFICA DATI in corso. Attendere ...");
    webdb::Result r;
    QString errore;
    // MySQL sorts NULL first, so a row without a shop comes before the numbered ones. With shop 3
    // asking and rows of shops 1 and 5 present, shop 1's is taken.
    if (!c.exec(QStringLiteral("SELECT * FROM CLINEG WHERE COD_PARTIV = ? AND (NEGOZIO <> ? OR NEGOZIO IS NULL) "
                               "ORDER BY NEGOZIO"),
                {partita_iva, imp.negozio}, r, &errore)) {
        esito.messaggio =
            QStringLiteral("ATTENZIONE !\n\nERRORE PRELEVAMENTO DATI CLIENTE.\n\nspecifiche :\n\n") + errore;
        return esito;
    }
    // Only the first row is used. No match still ends with ok true but colonne empty, which tells
    // an unknown customer from a failed query. Keys are in upper case whatever the server's
    // spelling.
    if (!r.rows.empty())
        for (int i = 0; i < r.columns.size(); ++i)
            esito.colonne[r.columns.at(i).toUpper()] = r.rows[0][size_t(i)];
    esito.ok = true;
    return esito;
}

Esito_clienti_web Esporta_clienti_web(const Impostazioni_ordini_web &imp, Tabella &clienti, int per_invio,
                                      const std::function<bool(uint32_t, uint32_t)> &abbandona,
                                      const Stato_clienti_web &stato)
{
    Esito_clienti_web esito;
    if (per_invio < 1)
        per_invio = 250;
    webdb::Connection c;
    Mostra(stato, "", 1);
    if (!Collega(imp, c, esito.messaggio, stato))
        return esito;
    QString errore;
    const QString aggiorna =
        QStringLiteral("ATTENZIONE !\n\nERRORE IN AGGIORNAMENTO \"CLIENTI X NEGOZI\".\n\nspecifiche :\n\n");
    Mostra(stato, " RIPRISTINO DATI in corso. Attendere ...");
    // The deletion belongs to the same transaction as the inserts, so a rollback brings the old
    // rows back. ROLLBACK is sent without errore, which keeps the first failure's text for the
    // message.
    if (!c.exec(QStringLiteral("START TRANSACTION"), {}, &errore) ||
        !c.exec(QStringLiteral("DELETE FROM CLINEG WHERE NEGOZIO = ?"), {imp.negozio}, &errore)) {
        c.exec(QStringLiteral("ROLLBACK"));
        esito.messaggio =
            QStringLiteral("ATTENZIONE !\n\nERRORE RIPPRISTINO DATI CLIENTE.\n\nspecifiche :\n\n") + errore;
        return esito;
    }
    Mostra(stato, " Apertura tabella in corso. Attendere ...");
    Mostra(stato, " CLIENTI X NEGOZI", 1);
    // The columns in table order, from the server.
    webdb::Result meta;
    if (!c.exec(QStringLiteral("SELECT * FROM CLINEG WHERE 1 = 0"), {}, meta, &errore)) {
        esito.messaggio =
            QStringLiteral("ATTENZIONE !\n\nERRORE APERTURA TABELLA \"CLIENTI X NEGOZI\".\n\nspecifiche :\n\n") +
            errore;
        c.exec(QStringLiteral("ROLLBACK"));
        return esito;
    }
    // Column names are pasted into the statement, since a placeholder can stand only for a value;
    // each must therefore match this pattern.
    static const QRegularExpression kNome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // A column with campo 0 stays in the INSERT but is sent as NULL, except NEGOZIO, which takes
    // the shop number from imp.
    struct Colonna
    {
        QString nome;
        int campo = 0; // field of CLIENTI, 0 none
        char tipo = 0;
        int decimali = 0;
    };
    std::vector<Colonna> colonne;
    QStringList nomi, aggiornate;
    for (const QString &n : std::as_const(meta.columns)) {
        if (!kNome.match(n).hasMatch()) {
            esito.messaggio = aggiorna + QStringLiteral("Nome di colonna non ammesso: ") + n;
            c.exec(QStringLiteral("ROLLBACK"));
            return esito;
        }
        Colonna col{n.toUpper()};
        if (col.nome != u"NEGOZIO") {
            col.campo = clienti.FieldNum(col.nome.toStdString());
            if (col.campo > 0) {
                col.tipo = clienti.FieldType(col.campo);
                col.decimali = clienti.FieldDecimals(col.campo);
                if (col.tipo != 'C' && col.tipo != 'N')
                    col.campo = 0; // dates, logicals and memos are not carried
            }
        }
        // Governs a row that meets an existing unique key: columns fed from CLIENTI take the new
        // value, while COD_PARTIV, NEGOZIO and those sent as NULL keep the stored one.
        if (col.campo > 0 && col.nome != u"COD_PARTIV")
            aggiornate << QLatin1Char('`') + n + QStringLiteral("` = VALUES(`") + n + QStringLiteral("`)");
        nomi << QLatin1Char('`') + n + QLatin1Char('`');
        colonne.push_back(col);
    }
    // Three columns give (?,?,?), and a batch of two rows becomes (?,?,?),(?,?,?).
    const QString segnaposti =
        QLatin1Char('(') + QStringList(int(colonne.size()), QStringLiteral("?")).join(',') + QLatin1Char(')');
    const QString testa = QStringLiteral("INSERT INTO CLINEG (") + nomi.join(',') + QStringLiteral(") VALUES ");
    const QString coda =
        aggiornate.isEmpty() ? QString() : QStringLiteral(" ON DUPLICATE KEY UPDATE ") + aggiornate.join(',');

    Mostra(stato, " Allineamento dati in corso. Attendere ...");
    std::vector<QVariant> parametri;
    int righe = 0;
    // parametri must hold righe times the number of columns, row after row, so both are reset
    // together after a successful send. An empty batch succeeds without a request.
    auto invia = [&]() {
        if (righe == 0)
            return true;
        QStringList gruppi;
        for (int i = 0; i < righe; ++i)
            gruppi << segnaposti;
        if (!c.exec(testa + gruppi.join(',') + coda, parametri, &errore))
            return false;
        ++esito.richieste;
        parametri.clear();
        righe = 0;
        return true;
    };
    // The tests come before the first value is added, so a refused row leaves parametri and righe
    // untouched. A row needs a COD_PARTIV of 1 to 11 characters and both codes above 0.
    const auto riga = [&]() {
        const QString partita = clienti.GetTrimString("COD_PARTIV").toUpper();
        if (partita.isEmpty() || partita.size() > 11 || clienti.GetLong("MMCC") <= 0 || clienti.GetLong("SSSS") <= 0)
            return false;
        for (const Colonna &col : colonne) {
            if (col.nome == u"NEGOZIO")
                parametri.emplace_back(imp.negozio);
            else if (col.campo == 0)
                parametri.emplace_back(QVariant());
            else if (col.tipo == 'C')
                parametri.emplace_back(
                    clienti.GetTrimString(col.nome.toStdString()).replace(QLatin1Char('\\'), QLatin1Char('/')));
            else if (col.decimali == 0)
                parametri.emplace_back(qlonglong(clienti.GetLong(col.nome.toStdString())));
            else
                parametri.emplace_back(Arrotonda(col.decimali, clienti.GetDouble(col.nome.toStdString())));
        }
        ++righe;
        return true;
    };
    if (!Invia_tabella_web({.connessione = c,
                            .tabella = clienti,
                            .per_invio = per_invio,
                            .abbandona = abbandona,
                            .riga = riga,
                            .invia = invia},
                           esito.inviati, errore)) {
        esito.messaggio = aggiorna + errore;
        return esito;
    }
    // After the commit: it would end the transaction.
    webdb::Result ottimizzata;
    // The outcome is not examined, as the rows are already committed and a failure here does not
    // change ok. OPTIMIZE TABLE answers with rows, hence the result object.
    c.exec(QStringLiteral("OPTIMIZE TABLE CLINEG"), {}, ottimizzata);
    esito.ok = true;
    return esito;
}

} // namespace vorn

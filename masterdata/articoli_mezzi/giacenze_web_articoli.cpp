/*
 * Reads the other shops' web stock of one article, and replaces this shop's stock column in the
 * web table ARTICOLI with the local figures. Both jobs share one connection, opened on demand by
 * Collega_giacenze_web, and hand error texts back in their result instead of showing them. The
 * transfer starts a transaction and zeroes the column, then gives Invia_tabella_web two lambdas
 * over a shared batch: riga adds an article, invia turns the batch into one UPDATE.
 */
#include "masterdata/articoli_mezzi/giacenze_web_articoli.h"

#include "lib/anagrafiche/giacenze_negozi.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "masterdata/comune/invio_web.h"
#include "platform/ini/ini_file.h"
#include "platform/webdb/webdb.h"

#include <QDir>
#include <QVariant>

#include <vector>

namespace vorn {

QString Colonna_giacenza_negozio(int negozio)
{
    // Numbers below 1 fall on the plain column too, so the transfer checks its range first. Shop 3
    // gives GIACENZA_2.
    return negozio <= 1 ? QStringLiteral("GIACENZA") : QStringLiteral("GIACENZA_") + QString::number(negozio - 1);
}

int Articoli_per_invio()
{
    const QString file =
        QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/ORDINIWEB.ini"));
    const int n = IniFile::read(file.toStdString(), QStringLiteral("DATI"), QStringLiteral("CONTAART")).toInt();
    // Text that is not a number converts to 0 and so gives 1000 as well.
    return n < 1 ? 1000 : n;
}

namespace {
const QString kErroreAggiornamentoWeb =
    QStringLiteral("ATTENZIONE !\n\nERRORE IN AGGIORNAMENTO \"ARTICOLI\".\n\nspecifiche :\n\n");

void Stato_web(const Stato_giacenze_web &stato, const QString &testo)
{
    // The callback is optional, and calling an empty std::function would throw.
    if (stato)
        stato(testo);
}
} // namespace

bool Collega_giacenze_web(const Impostazioni_ordini_web &imp, const Stato_giacenze_web &stato, QString &messaggio)
{
    // A connection already open is reused as it is: imp is not looked at and no status is told.
    if (Connessione_ordini_web().isOpen())
        return true;
    Stato_web(stato, QStringLiteral(" VERIFICA COLLEGAMENTO in corso. Attendere ..."));
    QString errore;
    if (Collega_ordini_web(imp, false, &errore))
        return true;
    messaggio = QStringLiteral("ATTENZIONE !\n\nERRORE DI COLLEGAMENTO AL SERVER.\n\nspecifiche :\n\n") + errore;
    return false;
}

Lettura_giacenze_web Leggi_giacenze_web_articolo(const Impostazioni_ordini_web &imp, const QString &codice,
                                                 const Stato_giacenze_web &stato)
{
    Lettura_giacenze_web l;
    // With Negozio_lista at 0 nothing is connected and messaggio stays empty. The connection comes
    // before the blank code check, so a blank code can still return a connection error.
    if (Negozio_lista(imp) == 0 || !Collega_giacenze_web(imp, stato, l.messaggio))
        return l;
    Stato_web(stato, QStringLiteral(" Prelevamento Giacenze in corso. Attendere ..."));
    const QString k = codice.trimmed();
    if (k.isEmpty())
        return l;
    QString errore;
    const Giacenze_negozi g = Leggi_giacenze_negozi(imp, {k}, &errore);
    if (!errore.isEmpty())
        l.messaggio = kErroreAggiornamentoWeb + errore;
    // The result is looked up by upper-case code: "ab1" is queried as typed but found under "AB1".
    const auto it = g.find(k.toUpper());
    if (it != g.end()) {
        l.trovata = true;
        l.valori = it.value();
    }
    return l;
}

Esito_trasferimento Trasferisci_giacenze_web(const Impostazioni_ordini_web &imp, Tabella &articoli, int per_invio,
                                             const std::function<bool(uint32_t, uint32_t)> &abbandona,
                                             const Stato_giacenze_web &stato)
{
    Esito_trasferimento esito;
    // A shop outside the range returns ok false with an empty message, before any connection.
    if (imp.negozio < 2 || imp.negozio > 6)
        return esito;
    if (per_invio < 1)
        per_invio = 1000;
    if (!Collega_giacenze_web(imp, stato, esito.messaggio))
        return esito;
    QString errore;
    webdb::Connection &c = Connessione_ordini_web();
    // The column name comes from the shop number, never from user text.
    const QString colonna = Colonna_giacenza_negozio(imp.negozio);
    const QString &aggiorna_errore = kErroreAggiornamentoWeb;
    Stato_web(stato, QStringLiteral(" Verifica in corso. Attendere ..."));
    // The zeroing covers every row because riga skips articles without stock: one that sold out
    // gets its 0 only here.
    if (!c.exec(QStringLiteral("START TRANSACTION"), {}, &errore) ||
        !c.exec(QStringLiteral("UPDATE ARTICOLI SET ") + colonna + QStringLiteral(" = 0"), {}, &errore)) {
        // Run without &errore, so the text of the first failure survives for the message.
        c.exec(QStringLiteral("ROLLBACK"));
        esito.messaggio =
            QStringLiteral("ATTENZIONE !\n\nERRORE INIZIALE IN AGGIORNAMENTO \"ARTICOLI\".\n\nspecifiche :\n\n") +
            errore;
        return esito;
    }
    std::vector<std::pair<QString, QString>> gruppo;
    auto invia = [&]() {
        if (gruppo.empty())
            return true;
        // One statement per batch: the stock of each code by CASE, codes bound.
        QString sql = QStringLiteral("UPDATE ARTICOLI SET ") + colonna + QStringLiteral(" = CASE CODICE");
        std::vector<QVariant> parametri;
        QString in;
        // Two records with the same code in one batch give two WHEN branches, and SQL takes the
        // first.
        for (const auto &[codice, valore] : gruppo) {
            sql += QStringLiteral(" WHEN ? THEN ?");
            parametri.emplace_back(codice);
            parametri.emplace_back(valore);
        }
        // Placeholders are bound by position, so the IN codes must follow all the pairs: A=5 and
        // B=2 bind A, 5, B, 2, A, B.
        for (const auto &g : gruppo) {
            in += in.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
            parametri.emplace_back(g.first);
        }
        sql += QStringLiteral(" ELSE ") + colonna + QStringLiteral(" END WHERE CODICE IN (") + in + QLatin1Char(')');
        if (!c.exec(sql, parametri, &errore))
            return false;
        ++esito.richieste;
        gruppo.clear();
        return true;
    };
    const auto riga = [&]() {
        const QString codice = articoli.GetTrimString("CODICE");
        const double giacenza = articoli.GetDouble("GIACENZA");
        if (codice.isEmpty() || giacenza <= 0)
            return false;
        // Dots go before the comma becomes the decimal point, or that point would be removed too:
        // "1.234,500" becomes "1234.500".
        gruppo.emplace_back(codice, Arrotonda_testo(3, giacenza).remove(QLatin1Char('.')).replace(',', '.'));
        return true;
    };
    Invio_tabella_web invio{.connessione = c,
                            .tabella = articoli,
                            .per_invio = per_invio,
                            .abbandona = abbandona,
                            .riga = riga,
                            .invia = invia};
    Stato_web(stato, QStringLiteral(" Allineamento dati in corso. Attendere ..."));
    if (!Invia_tabella_web(invio, esito.inviati, errore)) {
        esito.messaggio = aggiorna_errore + errore;
        return esito;
    }
    // Set only here, so each earlier return reports failure.
    esito.ok = true;
    return esito;
}

} // namespace vorn

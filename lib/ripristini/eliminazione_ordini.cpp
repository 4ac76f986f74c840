/*
 * Deletes customer or supplier orders in stages that each depend on the one before: find and open
 * the tables, copy their files, reindex, total the lines per order, delete inside one
 * Registrazione, then pack. Customers and suppliers share the code and differ by a table of names
 * and messages. The quantities to give back are gathered while lines are deleted and written to
 * ARTICOLI and MEZZI just before the bracket closes. A return before that point leaves the state
 * at Fermato, and a cancelled bracket also brings the count of deleted orders to 0.
 */
#include "lib/ripristini/eliminazione_ordini.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <map>
#include <memory>

namespace vorn {

namespace {

// The order of the entries carries meaning: Elimina_ordini takes entry 0 as the headers and entry
// 1 as the lines, and gives back quantities only from entry 1. A new table goes after these two.
struct Tabella_eliminazione
{
    const char *nome;
    const char *reindex, *reindex_errore, *pack, *pack_errore;
};

const Tabella_eliminazione kEliminazione_clienti[] = {
    {"ORDCLI", " Reindex Ordini in corso ...", "ATTENZIONE ! Reindex Ordini Clienti non eseguito. Fine lavoro.",
     " Compressione Ordini in corso ...", "ATTENZIONE ! Compressione Ordini Clienti non eseguita."},
    {"ORDMOVC", " Reindex Ordini Dettagli in corso ...",
     "ATTENZIONE ! Reindex Ordini Dettagli non eseguito. Fine lavoro.", " Compressione Ordini Dettagli in corso ...",
     "ATTENZIONE ! Compressione Ordini Clienti Dettagli non eseguita."},
    {"ORDACCC", " Reindex Ordini Acconti in corso ...",
     "ATTENZIONE ! Reindex Ordini Acconti non eseguito. Fine lavoro.", " Compressione Ordini Acconti in corso ...",
     "ATTENZIONE ! Compressione Ordini Clienti Acconti non eseguita."},
    {"ORDNOTC", " Reindex Ordini Dettagli Note in corso ...",
     "ATTENZIONE ! Reindex Ordini Dettagli Note non eseguito. Fine lavoro.",
     " Compressione Ordini Dettagli Note in corso ...",
     "ATTENZIONE ! Compressione Ordini Clienti Dettagli Note non eseguita."},
};
const Tabella_eliminazione kEliminazione_fornitori[] = {
    {"ORDFOR", " Reindex Ordini in corso ...", "ATTENZIONE ! Reindex Ordini Fornitori non eseguito. Fine lavoro.",
     " Compressione Ordini in corso ...", "ATTENZIONE ! Compressione Ordini Fornitori non eseguita."},
    {"ORDMOVF", " Reindex Ordini Dettagli in corso ...",
     "ATTENZIONE ! Reindex Ordini Dettagli non eseguito. Fine lavoro.", " Compressione Ordini Dettagli in corso ...",
     "ATTENZIONE ! Compressione Ordini Fornitori Dettagli non eseguita."},
};

QString chiaveOrdineEliminato(int numero, const QDate &data)
{
    // The number is padded on the left to 6 places and the date follows: order 42 of 5 March 2024
    // gives "    4220240305". The same text serves the headers and their detail tables on their
    // first order.
    return QString::number(numero).rightJustified(6, QLatin1Char(' ')) + data.toString(QStringLiteral("yyyyMMdd"));
}

// The backup files of a table set, number n, in the folder.
QString fileCopiaOrdini(const QString &cartella, const QString &file, int n)
{
    // ORDCLI.DBF with n 3 becomes _Z_ORDCLI3.DBF in the folder; the suffix is kept, so ORDNOTC.DBF
    // and ORDNOTC.DBT get distinct copies.
    const QFileInfo f(file);
    return QDir(cartella).filePath(QStringLiteral("_Z_") + f.completeBaseName() + QString::number(n) +
                                   QLatin1Char('.') + f.suffix());
}

} // namespace

bool Ordine_da_eliminare(bool fornitori, int stato, double ordinato, double consegnato)
{
    // An order with 10 ordered is evaso at exactly 10 delivered and parziale at 4; at 12 it is
    // parziale too, as the test is for a difference. With 0 ordered and 0 delivered it is evaso
    // and also passes the default case.
    const bool evaso = consegnato == ordinato, parziale = consegnato != ordinato && consegnato != 0;
    // Supplier choices skip the combined one, so 1 becomes 2 (parziale) and 2 becomes 3 (nothing
    // delivered).
    if (fornitori)
        stato = stato == 0 ? 0 : stato + 1; // no combined choice
    switch (stato) {
    case 0:
        return evaso;
    case 1:
        return evaso || parziale;
    case 2:
        return parziale;
    default:
        return consegnato == 0;
    }
}

Esito_eliminazione Elimina_ordini(const Selezione_eliminazione &s, Avanzamento *avanzamento,
                                  const Manutenzione_ordini &manutenzione)
{
    Esito_eliminazione e;
    e.stato = Esito_eliminazione::Stato::Fermato;
    Operazione_lunga op(avanzamento, QStringLiteral(" Eliminazione Ordini "), true);
    const QString chi = s.fornitori ? QStringLiteral("Fornitori") : QStringLiteral("Clienti");
    const auto *descr = s.fornitori ? kEliminazione_fornitori : kEliminazione_clienti;
    const size_t n_tabelle = s.fornitori ? std::size(kEliminazione_fornitori) : std::size(kEliminazione_clienti);

    // The files, each where the areas hold it.
    std::vector<QString> file;
    for (size_t i = 0; i < n_tabelle; ++i)
        file.push_back(QLatin1String(descr[i].nome) + QStringLiteral(".DBF"));
    // The memo file of the notes has no entry in descr; it is added last, so file[i] and descr[i]
    // still name the same table for i below n_tabelle.
    if (!s.fornitori)
        file.push_back(QStringLiteral("ORDNOTC.DBT"));
    std::vector<QString> percorsi;
    for (const QString &f : file) {
        const QString c = Cerca_cartella_file(f);
        if (c.isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Files per gli Ordini ") + chi +
                             QStringLiteral(" inesistenti. Impossibile Proseguire."));
            return e;
        }
        percorsi.push_back(QDir(c).filePath(f));
    }

    // Held exclusive from here on: nobody writes an order while it is
    // copied, selected and deleted.
    Tabella catalogo(QStringLiteral("TABM2"));
    std::vector<std::unique_ptr<Tabella>> tabelle;
    std::vector<Tabella *> aperte;
    for (size_t i = 0; i < n_tabelle; ++i) {
        tabelle.push_back(std::make_unique<Tabella>(QLatin1String(descr[i].nome)));
        aperte.push_back(tabelle.back().get());
    }
    if (!Apri_archivi(true, aperte, {}, catalogo, true))
        return e;
    Tabella articoli(QStringLiteral("ARTICOLI")), mezzi(QStringLiteral("MEZZI"));
    if (!Apri_archivi(false, {&articoli, &mezzi}, {}, catalogo, true))
        return e;
    Tabella &testate = *aperte[0], &righe = *aperte[1];

    // The backup: the smallest number none of whose header, line and
    // down-payment copies exists, when the free space holds them.
    op.mostra(QStringLiteral(" Copia di Salvataggio in corso ..."));
    const QString comune = Sessione_corrente().Area_comune_2;
    int n = 1;
    for (;; ++n) {
        bool libero = true;
        // Number 1 is tried first; if _Z_ORDCLI1.DBF is there, and _Z_ORDMOVC2.DBF too, the copy
        // gets 3. The notes are not among the names tested.
        for (size_t i = 0; i < std::min<size_t>(3, n_tabelle); ++i)
            libero = libero && !QFileInfo::exists(fileCopiaOrdini(comune, file[i], n));
        if (libero)
            break;
    }
    qint64 totale = 0;
    for (const QString &p : percorsi)
        totale += QFileInfo(p).size();
    bool copiato = QStorageInfo(comune).bytesAvailable() >= totale;
    for (size_t i = 0; copiato && i < percorsi.size(); ++i) {
        const QString a = fileCopiaOrdini(comune, file[i], n);
        // QFile::copy does not overwrite, so a leftover notes copy with this number has to go
        // first.
        QFile::remove(a);
        if (!QFile::copy(percorsi[i], a)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Copia dei files per gli Ordini ") + chi +
                             QStringLiteral(" non riuscita"));
            copiato = false;
        }
    }
    op.mostra({});
    if (!copiato) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNon è stato possibile effettuare una copia di salvataggio "
                                        "dei files per gli Ordini ") +
                         chi + QStringLiteral(".\n\nImpossibile continuare."));
        return e;
    }
    e.copia = n;
    // Without a gauge the engine works alone.
    const auto mantieni = [&manutenzione](Tabella &t, bool pack, const QString &stato) {
        // An empty std::function converts to false; the engine is then called directly, and a
        // TableError becomes the same false that a failed gauge call returns, so the callers test
        // one result.
        if (manutenzione)
            return manutenzione(t, pack, stato);
        try {
            pack ? t.Pack() : t.Reindex();
        } catch (const TableError &) {
            return false;
        }
        return true;
    };

    // The seeks below depend on the indexes, so a failed reindex stops the work before a record is
    // deleted.
    for (size_t i = 0; i < n_tabelle; ++i) {
        if (!mantieni(*aperte[i], false, QLatin1String(descr[i].reindex))) {
            Mostra_messaggio(QLatin1String(descr[i].reindex_errore));
            return e;
        }
    }

    // The orders with lines in the ranges, with the totals of their lines.
    op.mostra(QStringLiteral(" Selezione Ordini in corso ..."));
    std::map<std::pair<int, QDate>, std::pair<double, double>> ordini;
    const QString sigla = s.sigla.trimmed().toUpper();
    // Order 0 reads the lines in record order; the map does the grouping, so the lines of one
    // order need not be adjacent.
    righe.SetOrder(0);
    for (righe.GoTop(); !righe.Eof(); righe.Skip(1)) {
        const int numero = righe.GetInteger("NUMERO");
        const QDate data = righe.GetDate("DATA");
        if (numero < s.numero_da || numero > s.numero_a || !data.isValid() || data < s.data_da || data > s.data_a)
            continue;
        if (!sigla.isEmpty() && righe.GetTrimString("SIGLA_ORD").toUpper() != sigla)
            continue;
        // The key is number and date together: number 5 of two different dates makes two orders.
        // The map also fixes the order of deletion, by number and then by date.
        auto &t = ordini[{numero, data}];
        t.first += righe.GetDouble("QTAORD");
        t.second += righe.GetDouble("QTACONS");
    }
    op.mostra({});
    if (ordini.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate."));
        return e;
    }

    // What each line still commits (customers) or orders (suppliers) goes
    // back with it.
    Blocchi_documento blocco;
    // Unlike the order tables, these two are locked whole only here, before the bracket opens:
    // which of their records the releases touch is known only after the lines are read.
    blocco.Tabella_intera(articoli);
    blocco.Tabella_intera(mezzi);
    if (!blocco.Prendi())
        return e;
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Eliminazione Ordini ") + chi, Sessione_corrente().Area_1))
        return e;
    // One sum per article or model record: lines that share an article end as one write.
    std::map<std::pair<Tabella *, uint32_t>, double> rilasci;
    const char *campo = s.fornitori ? "ORDINATO" : "IMPEGNATO";
    const auto rilascia = [&](const Tabella &r) {
        const double ord = r.GetDouble("QTAORD"), cons = r.GetDouble("QTACONS");
        const QString tipo = r.GetTrimString("TIPO").toUpper();
        // As the restores count them: an over-delivered line commits
        // nothing, and orders nothing of a vehicle model; a supplier's
        // article line counts its (negative) balance too.
        if (ord <= 0 || ((!s.fornitori || tipo == u"M") && ord <= cons))
            return;
        Tabella *m = tipo == u"A" ? &articoli : tipo == u"M" ? &mezzi : nullptr;
        const QString codice = r.GetTrimString("ARTICOLO").toUpper();
        if (!m || codice.isEmpty())
            return;
        m->SetOrder(1);
        m->SetSoftSeek(false);
        // A customer line with 10 ordered and 4 delivered puts -6 on IMPEGNATO; a supplier's
        // article line with 10 ordered and 12 delivered puts +2 on ORDINATO. The code is compared
        // after the seek, so the release goes to that code or to none.
        if (m->Seek(codice) && m->GetTrimString("CODICE").toUpper() == codice)
            rilasci[{m, m->RecNo()}] -= ord - cons;
    };
    // Marks deleted the records of key k in t (the table on its first order).
    const auto cancella = [&](Tabella &t, const QString &k, int numero, const QDate &data, bool con_rilascio) {
        t.SetOrder(1);
        // The soft seek stops at the first key not below k; if the order has no rows here, the
        // loop condition fails at once. The setting is put back because later seeks expect an
        // exact find.
        t.SetSoftSeek(true);
        t.Seek(k);
        t.SetSoftSeek(false);
        for (; !t.Eof() && t.GetInteger("NUMERO") == numero && t.GetDate("DATA") == data; t.Skip(1)) {
            // Quantities are read before Delete; rilascia moves only ARTICOLI and MEZZI, so the
            // walk through t keeps its place.
            if (con_rilascio)
                rilascia(t);
            reg.Prima_di_modificare(t);
            t.Delete();
            t.Commit();
        }
    };
    bool abbandonato = false;
    try {
        int passo = 0;
        for (const auto &[chiave, totali] : ordini) {
            // Esc keeps the orders deleted before it (and packs them away).
            if (op.abbandonato()) {
                abbandonato = true;
                break;
            }
            op.progresso(++passo, int(ordini.size()));
            const auto &[numero, data] = chiave;
            op.mostra(QStringLiteral(" Eliminazione in corso ...  Numero ") + QString::number(numero) +
                      QStringLiteral(" del ") + data.toString(QStringLiteral("dd.MM.yyyy")));
            if (!Ordine_da_eliminare(s.fornitori, s.stato, totali.first, totali.second))
                continue;
            const QString k = chiaveOrdineEliminato(numero, data);
            testate.SetOrder(1);
            testate.SetSoftSeek(false);
            if (!testate.Seek(k) || testate.GetInteger("NUMERO") != numero || testate.GetDate("DATA") != data)
                continue; // an order without its header is not touched
            for (size_t i = 1; i < n_tabelle; ++i)
                cancella(*aperte[i], k, numero, data, i == 1);
            testate.Seek(k);
            reg.Prima_di_modificare(testate);
            testate.Delete();
            testate.Commit();
            ++e.eliminati;
        }
        op.progresso(int(ordini.size()), int(ordini.size()));
        // After Esc this still runs, so the releases match the orders already deleted. A table
        // without the field is skipped; a record that cannot be opened cancels the deletions too.
        for (const auto &[dove, q] : rilasci) {
            Riga_progressivi r;
            if (!dove.first->FieldNum(campo))
                continue;
            if (!r.Apri(*dove.first, dove.second)) {
                reg.Annulla(false);
                e.eliminati = 0;
                return e;
            }
            r.Somma(campo, q, 3);
            r.Chiudi();
        }
    } catch (const TableError &x) {
        reg.Annulla(false);
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore esecuzione.\nFine Lavoro.\n\n") +
                         QString::fromStdString(x.what()));
        e.eliminati = 0;
        return e;
    }
    if (!reg.Termina()) {
        e.eliminati = 0;
        return e;
    }
    // The bracket is closed, so other stations need not wait on articles and models during the
    // pack.
    blocco.Rilascia();
    if (e.eliminati == 0) {
        e.stato = abbandonato ? Esito_eliminazione::Stato::Abbandonato : Esito_eliminazione::Stato::Nessuno;
        return e;
    }
    // A failed pack only shows its message: the records are already deleted and the outcome does
    // not change.
    for (size_t i = 0; i < n_tabelle; ++i)
        if (!mantieni(*aperte[i], true, QLatin1String(descr[i].pack)))
            Mostra_messaggio(QLatin1String(descr[i].pack_errore));
    e.stato = abbandonato ? Esito_eliminazione::Stato::Parziale : Esito_eliminazione::Stato::Eliminato;
    return e;
}

} // namespace vorn

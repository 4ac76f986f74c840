/*
 * Rebuilds or resets the customers' article deposits kept in CLIDEPAR. Both jobs work in two
 * passes: they walk the chosen customers and only collect, sums by customer and article in one,
 * record numbers in the other, then write inside one Registrazione bracket. Before that, prepara
 * opens the tables, checks that deposits are in use and secures CLIDEPAR. Esc while collecting
 * keeps what was gathered and still writes it; Esc while writing cancels the bracket.
 * Rifiuto_area_depositi stands apart and checks the folder of another CLIDEPAR.
 */
#include "lib/ripristini/ripristino_depositi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/liste/conti.h"
#include "lib/liste/ricerche.h"
#include "platform/table/table_error.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace vorn {

namespace {

const QString kTitolo_aggiornamento = QStringLiteral(" Aggiornamento Deposito Articoli ");
const QString kTitolo_azzeramento = QStringLiteral(" Azzeramento Deposito Articoli ");

// Rounds to three decimals, which also removes the residue of binary sums: 0.1 + 0.2 - 0.3 is not
// exactly 0 as a double but becomes 0 here, so results can be compared with zero.
double tre(double v)
{
    return std::round(v * 1000) / 1000;
}

QString testoFonte(Fonte_deposito f, int numero, const QDate &data)
{
    const QString d = data.toString(QStringLiteral("dd.MM.yyyy"));
    switch (f) {
    case Fonte_deposito::Movimento:
        return QStringLiteral("N° Reg. %1 del %2").arg(numero).arg(d);
    case Fonte_deposito::Fattura:
        return QStringLiteral("N° Doc. %1 del %2").arg(numero).arg(d);
    case Fonte_deposito::Ddt:
        // Leaves the switch for the return below it, which builds the DDT text.
        break;
    }
    return QStringLiteral("N° DDT %1 del %2").arg(numero).arg(d);
}

using Chiave = std::tuple<int, int, QString>;
// The three amounts of one customer and article, kept apart because the write takes them
// separately. They add up unrounded and are rounded once, when written.
struct Somme
{
    double carico = 0, scarico = 0, iniziale = 0;
};

bool gestito(Tabella &articoli, const QString &art, bool diretto)
{
    // The order of the tests matters: ATTMAGCLI is read from the record on which the search left
    // articoli, so it is looked at only after a successful search. With diretto set, any article
    // found is accepted.
    return Trova_articolo(art, articoli) > 0 && (diretto || articoli.GetInteger("ATTMAGCLI") == 1);
}

// The job's tables opened shared, the deposit setting read and CLIDEPAR
// held whole (already owned when the caller opened it exclusive); false
// with the reason in esito.
bool prepara(const std::vector<Tabella *> &tabelle, Tabella &tab_mag, Tabella &clidepar, Tabella &catalogo,
             Blocchi_documento &blocco, Gestione_depositi &g, Esito_depositi &esito)
{
    if (!Apri_archivi(false, tabelle, {}, catalogo, true)) {
        esito.bloccato = true;
        return false;
    }
    // The setting is read from tab_mag, so it has to come after the opening; it comes before the
    // lock, so that a company without deposits does not hold CLIDEPAR.
    g = Leggi_gestione_depositi(tab_mag);
    if (!g.attiva) {
        esito.non_attiva = true;
        return false;
    }
    if (clidepar.Exclusive())
        return true;
    // The lock belongs to the caller's blocco and lasts beyond this function, through both passes.
    blocco.Tabella_intera(clidepar);
    if (!blocco.Prendi()) {
        esito.bloccato = true;
        return false;
    }
    return true;
}

} // namespace

QString Rifiuto_area_depositi(const QString &cartella, QString &trovata)
{
    // Cleared first, so that a refusal never leaves a folder from an earlier call. An empty return
    // value means accepted.
    trovata.clear();
    // Brings both paths to one form before they are compared: with case ignored too, C:/DATI/ and
    // c:/dati count as the same area. The size test keeps a lone slash from becoming empty.
    const auto senza = [](QString c) {
        c = QDir::cleanPath(c.trimmed());
        while (c.size() > 1 && (c.endsWith(u'/') || c.endsWith(u'\\')))
            c.chop(1);
        return c;
    };
    if (cartella.trimmed().isEmpty())
        return QStringLiteral("ATTENZIONE ! Selezionare l'area di prelevamento.");
    if (senza(cartella).compare(senza(Sessione_corrente().Area_1), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ATTENZIONE !\n\nArea di prelevamento uguale all'area corrente.\n\nImpossibile "
                              "Proseguire.");
    const QString dove = Cerca_file_percorso(QStringLiteral("CLIDEPAR.DBF"), cartella);
    // The index must lie beside the table: the rows of a customer are found by key, not by reading
    // the whole file.
    if (dove.isEmpty() || !QFileInfo::exists(QDir(dove).filePath(QStringLiteral("CLIDEPAR.NTX"))))
        return QStringLiteral("ATTENZIONE !\n\nFile Clienti Deposito Articoli inesistente in area ") + cartella +
               QStringLiteral("\n\nImpossibile Proseguire.");
    trovata = dove;
    return {};
}

Esito_depositi Aggiorna_depositi_clienti(const Selezione_clienti_deposito &s, Parte_depositi parte, Tabella *precedente,
                                         const Risposta_negativo &negativo, Avanzamento *avanzamento)
{
    Esito_depositi esito;
    Operazione_lunga op(avanzamento, kTitolo_aggiornamento, true);
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella articoli(QStringLiteral("ARTICOLI")), bolmov(QStringLiteral("BOLMOV")),
        causamag(QStringLiteral("CAUSAMAG")), clidepar(QStringLiteral("CLIDEPAR")), clienti(QStringLiteral("CLIENTI")),
        fatmov(QStringLiteral("FATMOV")), movdet(QStringLiteral("MOVDET")), tab_mag(QStringLiteral("TAB_MAG"));
    Gestione_depositi g;
    Blocchi_documento blocco;
    if (!prepara({&articoli, &bolmov, &causamag, &clidepar, &clienti, &fatmov, &movdet, &tab_mag}, tab_mag, clidepar,
                 catalogo, blocco, g, esito))
        return esito;
    // Iniziale turns off the movements and Movimenti turns off the initial quantities; any other
    // value does both.
    const bool movimenti = parte != Parte_depositi::Iniziale, iniziali = parte != Parte_depositi::Movimenti;
    Tabelle_depositi t{
        .movdet = &movdet, .fatmov = &fatmov, .bolmov = &bolmov, .causamag = &causamag, .articoli = &articoli};
    std::map<Chiave, Somme> somme;
    int risposta_tutti = -1; // 2 or 3 once given
    // A false from this function stops the walk over the customers and makes completo false, which
    // is read below as Esc.
    const bool completo = Per_ogni_cliente_deposito(clienti, s, [&] {
        const int mmcc = clienti.GetInteger("MMCC"), ssss = clienti.GetInteger("SSSS");
        const QString nome = clienti.GetTrimString("RAG_SOC");
        op.mostra(QStringLiteral(" Cliente : ") + nome, 0);
        op.mostra({}, 1);
        if (op.abbandonato())
            return false;
        if (movimenti && !Righe_deposito_cliente(
                             t, g.diretto, mmcc, ssss,
                             [&](const Riga_deposito &r) {
                                 // The first row of a customer and article creates its sums at
                                 // zero, the others add to them. righe counts the rows read, not
                                 // the keys, so it can be larger than the number of writes.
                                 Somme &v = somme[{mmcc, ssss, r.articolo}];
                                 (r.carico ? v.carico : v.scarico) += r.quantita;
                                 ++esito.righe;
                                 return true;
                             },
                             [&](Fonte_deposito f, int numero, const QDate &data) {
                                 // Called with the source document, it shows where the reading is
                                 // and gives Esc a chance within a customer who has many
                                 // movements.
                                 op.mostra(testoFonte(f, numero, data), 1);
                                 return !op.abbandonato();
                             }))
            return false;
        // precedente belongs to the caller and must already be open; when it is null, the initial
        // quantities are left out without an error.
        if (iniziali && precedente) {
            precedente->SetOrder(1);
            // The key holds only the customer, so soft seek is needed to land on the first of that
            // customer's rows. It is turned off at once, and a customer without rows fails the
            // first test of the loop.
            precedente->SetSoftSeek(true);
            precedente->Seek(Chiave_conto(mmcc, ssss));
            precedente->SetSoftSeek(false);
            for (;
                 !precedente->Eof() && precedente->GetInteger("MMCC") == mmcc && precedente->GetInteger("SSSS") == ssss;
                 precedente->Skip(1)) {
                if (op.abbandonato())
                    return false;
                const QString art = precedente->GetTrimString("ARTICOLO").toUpper();
                // The closing balance of the other table becomes the initial quantity here: 10
                // initial, 5 loaded and 12 unloaded give 3, while 18 unloaded give -3 and lead to
                // the question below.
                double q = tre(precedente->GetDouble("QTAINI") + precedente->GetDouble("QTACAR") -
                               precedente->GetDouble("QTASCA"));
                if (q == 0 || art.isEmpty() || !gestito(articoli, art, g.diretto))
                    continue;
                if (q < 0) {
                    int r = risposta_tutti;
                    if (r < 0) {
                        // The answers are 0 to take this row, 1 to skip it, 2 to take and 3 to
                        // skip this and the later negative ones. Without a callback negative
                        // balances are taken.
                        r = negativo ? negativo(nome, art) : 0;
                        if (r == 2 || r == 3)
                            risposta_tutti = r;
                    }
                    if (r == 1 || r == 3)
                        continue;
                }
                // Added rather than assigned, because article codes are upper-cased and several
                // rows can fall on one key.
                somme[{mmcc, ssss, art}].iniziale += q;
                ++esito.righe;
            }
        }
        return true;
    });
    // Esc keeps what was read before it: written to the end.
    if (!completo) {
        // This flag can stand beside scritto: both true means that a part was written, abbandonato
        // without scritto that nothing was.
        esito.abbandonato = true;
        op.senza_abbandono();
    }
    if (somme.empty())
        return esito;

    Registrazione reg;
    // From here each way out must close the bracket, with Termina on success and Annulla on Esc,
    // on a refused row and on a table error.
    if (!reg.Inizia(kTitolo_aggiornamento.trimmed(), Sessione_corrente().Area_1)) {
        esito.errore = true;
        return esito;
    }
    try {
        int n = 0;
        for (const auto &[k, v] : somme) {
            if (op.abbandonato()) {
                reg.Annulla(false);
                esito.abbandonato = true;
                // Set back to zero because the rows counted while reading were not written in the
                // end.
                esito.righe = 0;
                return esito;
            }
            op.progresso(++n, int(somme.size()));
            if (!Somma_deposito_cliente(clidepar, std::get<0>(k), std::get<1>(k), std::get<2>(k), tre(v.carico),
                                        tre(v.scarico), tre(v.iniziale))) {
                reg.Annulla(false);
                esito.bloccato = true;
                esito.righe = 0;
                return esito;
            }
        }
    } catch (const TableError &e) {
        reg.Annulla(false);
        esito.errore = true;
        esito.testo_errore = QString::fromStdString(e.what());
        esito.righe = 0;
        return esito;
    }
    if (!reg.Termina()) {
        esito.errore = true;
        esito.righe = 0;
        return esito;
    }
    esito.scritto = true;
    return esito;
}

Esito_depositi Azzera_depositi_clienti(const Selezione_clienti_deposito &s, Parte_depositi parte,
                                       Avanzamento *avanzamento, Tabella *esclusiva)
{
    Esito_depositi esito;
    Operazione_lunga op(avanzamento, kTitolo_azzeramento, true);
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella articoli(QStringLiteral("ARTICOLI")), clienti(QStringLiteral("CLIENTI")),
        tab_mag(QStringLiteral("TAB_MAG"));
    Tabella propria(QStringLiteral("CLIDEPAR"));
    // Works on the caller's exclusive table when there is one, otherwise on its own. Only its own
    // goes into the list to open, as the caller's is open already.
    Tabella &clidepar = esclusiva ? *esclusiva : propria;
    std::vector<Tabella *> tabelle{&articoli, &clienti, &tab_mag};
    if (!esclusiva)
        tabelle.push_back(&clidepar);
    Gestione_depositi g;
    Blocchi_documento blocco;
    if (!prepara(tabelle, tab_mag, clidepar, catalogo, blocco, g, esito))
        return esito;
    // One row to change: deleted when elimina is true, otherwise set to zero.
    struct Cambio
    {
        uint32_t record;
        bool elimina;
    };
    // Record numbers are enough for the second pass, since the table is held throughout and the
    // pack comes only after the last use of them.
    std::vector<Cambio> cambi;
    articoli.SetOrder(1);
    clidepar.SetOrder(1);
    // The reset takes every customer of the range, also one without account.
    Selezione_clienti_deposito scelta = s;
    scelta.conto_positivo = false;
    const bool completo = Per_ogni_cliente_deposito(clienti, scelta, [&] {
        const int mmcc = clienti.GetInteger("MMCC"), ssss = clienti.GetInteger("SSSS");
        op.mostra(QStringLiteral(" Azzeramento in corso ...    Cliente : ") + clienti.GetTrimString("RAG_SOC"));
        // As in the update, soft seek finds the first row of the customer from a key without the
        // article.
        clidepar.SetSoftSeek(true);
        clidepar.Seek(Chiave_conto(mmcc, ssss));
        clidepar.SetSoftSeek(false);
        for (; !clidepar.Eof() && clidepar.GetInteger("MMCC") == mmcc && clidepar.GetInteger("SSSS") == ssss;
             clidepar.Skip(1)) {
            if (op.abbandonato())
                return false;
            ++esito.righe;
            // A row is marked for deletion when its article is missing or is not managed in
            // deposit. This does not depend on parte: such a row goes even when only one kind of
            // quantity is being reset.
            cambi.push_back(
                {clidepar.RecNo(), !gestito(articoli, clidepar.GetTrimString("ARTICOLO").toUpper(), g.diretto)});
        }
        return !op.abbandonato();
    });
    // Esc keeps the rows taken before it: written to the end.
    if (!completo) {
        esito.abbandonato = true;
        op.senza_abbandono();
    }
    if (cambi.empty())
        return esito;
    const bool movimenti = parte != Parte_depositi::Iniziale, iniziali = parte != Parte_depositi::Movimenti;
    Registrazione reg;
    if (!reg.Inizia(kTitolo_azzeramento.trimmed(), Sessione_corrente().Area_1)) {
        esito.errore = true;
        return esito;
    }
    try {
        int n = 0;
        for (const Cambio &c : cambi) {
            // Esc at this point gives up the whole reset, unlike Esc while the rows were being
            // collected.
            if (op.abbandonato()) {
                reg.Annulla(false);
                esito.abbandonato = true;
                return esito;
            }
            op.progresso(++n, int(cambi.size()));
            clidepar.Go(c.record);
            if (c.elimina) {
                // Given to the bracket while still unchanged, before the deletion, so that Annulla
                // has the former row to go back to.
                reg.Prima_di_modificare(clidepar);
                clidepar.Delete();
                clidepar.Commit();
                continue;
            }
            Riga_progressivi r;
            // One row that cannot be taken cancels the whole reset, including the rows already set
            // to zero.
            if (!r.Apri(clidepar, c.record)) {
                reg.Annulla(false);
                esito.bloccato = true;
                return esito;
            }
            // The field is brought to zero by adding its own negative: 12.5 gets -12.5. Fields
            // already at zero are left alone, and the columns of the part not asked for keep their
            // values.
            for (const char *f : {"QTACAR", "QTASCA"})
                if (movimenti && r.Leggi(f) != 0)
                    r.Somma(f, -r.Leggi(f), 3);
            if (iniziali && r.Leggi("QTAINI") != 0)
                r.Somma("QTAINI", -r.Leggi("QTAINI"), 3);
            r.Chiudi();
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
    // Set before the pack, so a failed pack leaves a successful reset: testo_errore is then filled
    // while errore stays false.
    esito.scritto = true;
    // The deleted rows go once the bracket is closed: on the caller's
    // exclusive table, or when no other workstation has the table open
    // (otherwise they stay hidden).
    if (std::any_of(cambi.begin(), cambi.end(), [](const Cambio &c) { return c.elimina; })) {
        try {
            if (!esclusiva) {
                // The lock and the shared opening are given up before the table is opened again as
                // exclusive. The folder is read while it is still open, and the index is opened
                // with it so that the pack covers both.
                blocco.Rilascia();
                const QString cartella = QString::fromStdString(clidepar.FilePath().parent_path().string());
                clidepar.Close();
                clidepar.Apri_in(cartella, QStringLiteral("CLIDEPAR.DBF"), {QStringLiteral("CLIDEPAR.NTX")}, true,
                                 false);
            }
            clidepar.Pack();
            esito.compresso = true;
        } catch (const TableError &e) {
            // Held by another workstation (or unreadable): the deleted rows
            // stay hidden until a later pack; the reset itself is done.
            esito.testo_errore = QString::fromStdString(e.what());
        }
    }
    return esito;
}

} // namespace vorn

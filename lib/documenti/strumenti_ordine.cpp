/*
 * Works on the lines of a customer order held in its buffer table: it adds the components of the
 * ordered articles, totals the lines by group and prints the picking list. All three functions
 * move the buffer's record pointer; only the first tries to put it back, so callers of the others
 * must position it again. The picking list also puts a temporary index on the buffer, which has to
 * be closed before the function returns. Problems met on the way are told to the user by message,
 * and the two bool results say whether lines were added or the list was printed.
 */
#include "lib/documenti/strumenti_ordine.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/globali.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <utility>

namespace vorn {

namespace {

// A line can be out of the order in two ways, by the table's own deletion mark or by ELIMINATO set
// to 1, and both are tested.
bool rigaViva(const Table &b)
{
    return !b.IsDeleted() && b.GetInteger("ELIMINATO") != 1;
}

} // namespace

// Works in two passes: first the needs of all the lines are summed, then the new lines are added.
// Nothing is written until each component has been found and none is already in the order, so a
// refusal leaves the document as it was. The result is true when at least one line was really
// added.
bool Aggiungi_componenti_ordine(Ordine_cliente &o)
{
    Tabella &b = o.Buffer();
    Tabella &articoli = o.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &artcom = o.Tabella_di(QStringLiteral("ARTCOM"));
    articoli.Refresh();
    articoli.SetOrder(1);
    artcom.Refresh();
    artcom.SetOrder(1);
    const uint32_t corrente = b.RecNo();
    std::vector<std::pair<uint32_t, double>> totali; // ARTICOLI record, quantity
    bool fallito = false;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (!rigaViva(b) || b.GetTrimString("TIPO").toUpper() != u"A" || b.GetInteger("RECART") < 1 ||
            b.GetDouble("QTAORD") <= 0)
            continue;
        const QString codice = b.GetTrimString("ARTICOLO").toUpper();
        const double qtaord = b.GetDouble("QTAORD");
        // Soft seek stops on the first key not below the product code, and the loop then checks
        // CODICEPRO itself. The setting is switched off at once so that it does not affect later
        // searches on ARTCOM.
        artcom.SetSoftSeek(true);
        artcom.Seek(codice.leftJustified(20, u' ', true));
        artcom.SetSoftSeek(false);
        for (; !artcom.Eof() && artcom.GetTrimString("CODICEPRO").toUpper() == codice; artcom.Skip(1)) {
            const QString componente = artcom.GetTrimString("CODICECOM").toUpper();
            const double qtacom = artcom.GetDouble("QTACOM");
            // A QTACOM of 0 counts as 1: 5 ordered need 5 of the component, while a QTACOM of 2
            // makes it 10.
            const double serve = qtaord * (qtacom == 0 ? 1 : qtacom);
            // The code is compared again after the search because the key is cut at 20 characters,
            // and a longer code could otherwise match on its beginning alone.
            if (!articoli.Seek(componente.leftJustified(20, u' ', true)) ||
                articoli.GetTrimString("CODICE").toUpper() != componente) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nComponente \"") + componente +
                                 QStringLiteral("\", presente nel codice \"") + codice +
                                 QStringLiteral("\"\nma inesistente nella Tabella Articoli. Impossibile Proseguire."));
                fallito = true;
                // Leaves only the components of this product. The following lines are still
                // examined and may give their own message, but fallito already rules out any
                // addition.
                break;
            }
            const uint32_t rec = articoli.RecNo();
            // One entry per article record, however many products use it: 3 products taking 2 each
            // and 1 product taking 4 give a single line of 10.
            auto it = std::find_if(totali.begin(), totali.end(), [rec](const auto &t) { return t.first == rec; });
            if (it == totali.end())
                totali.emplace_back(rec, serve);
            else
                it->second += serve;
        }
    }
    bool aggiunti = false;
    if (!fallito && totali.empty()) {
        Mostra_messaggio(QStringLiteral("Componenti su Articoli inesistenti."));
    } else if (!fallito) {
        // A single component found on a live line, even one typed by hand, stops the whole
        // addition, so a second run cannot double the quantities.
        bool presenti = false;
        for (uint32_t i = 1; i <= b.RecCount() && !presenti; ++i) {
            b.Go(i);
            const uint32_t rec = uint32_t(std::max(0, b.GetInteger("RECART")));
            presenti = rigaViva(b) && b.GetTrimString("TIPO").toUpper() == u"A" &&
                       std::any_of(totali.begin(), totali.end(), [rec](const auto &t) { return t.first == rec; });
        }
        if (presenti) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nComponenti già presenti nel Documento. Non è possibile "
                                            "aggiungere nuovi componenti.\n\nPer effettuare nuovamente il calcolo "
                                            "eliminare le righe relative ai componenti."));
        } else {
            for (const auto &[rec, qta] : totali) {
                articoli.Go(rec);
                Nuova_riga_ordine r;
                r.tipo = QStringLiteral("A");
                r.articolo = articoli.GetTrimString("CODICE");
                r.qta = qta;
                if (o.Aggiungi_riga(r))
                    aggiunti = true;
            }
            Mostra_messaggio(QStringLiteral("Calcolo Componenti effettuato."));
        }
    }
    // The starting position may lie past the last record, as with an empty buffer, so it is
    // restored only when it is a real record.
    if (corrente > 0 && corrente <= b.RecCount())
        b.Go(corrente);
    return aggiunti;
}

// Groups come out in the order in which their first line is met. Lines with a blank or unknown
// group are gathered under "***", so their amounts still enter the summary.
std::vector<Riga_gruppo> Riepilogo_gruppi_ordine(Ordine_cliente &o)
{
    std::vector<Riga_gruppo> righe;
    Tabella &b = o.Buffer();
    Tabella &gruppi = o.Tabella_di(QStringLiteral("GRUPPI"));
    gruppi.Refresh();
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        if (b.GetInteger("ELIMINATO") == 1 || (tipo != u"A" && tipo != u"M"))
            continue;
        const QString gruppo = b.GetTrimString("GRUPPO").toUpper();
        QString descrizione, trovato;
        Riga_gruppo g{QStringLiteral("***"), QStringLiteral(" *** INESISTENTE ***")};
        if (!gruppo.isEmpty() && Cerca_gruppo(gruppo, descrizione, trovato, false, &gruppi, 1) > 0) {
            // The code found in the table is preferred to the one on the line, and the lookup
            // below compares this resolved code.
            g.codice = trovato.trimmed().isEmpty() ? gruppo : trovato.trimmed();
            g.descrizione = descrizione;
        }
        auto it = std::find_if(righe.begin(), righe.end(), [&](const Riga_gruppo &r) { return r.codice == g.codice; });
        if (it == righe.end())
            it = righe.insert(righe.end(), g);
        it->qta += b.GetDouble("QTAORD");
        // Rounded at each step, so binary fractions do not pile up: 10.10 and 5.05 stay 15.15.
        it->importo = Arrotonda(2, it->importo + b.GetDouble("IMPORTO"));
    }
    return righe;
}

// Returns false when the template cannot be prepared, when nothing is left to pick and when the
// print fails.
bool Stampa_lista_prelievo(Ordine_cliente &o, const Lista_prelievo &l)
{
    report::Report rep;
    if (!Prepara_stampa_documento(rep, QStringLiteral("PRELORDC"), false))
        return false;
    Tabella &b = o.Buffer();
    Tabella &articoli = o.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &ditta = o.Tabella_di(QStringLiteral("DITTA"));
    const QString indice = QDir(Area_comune_2).filePath(QStringLiteral("_ORDMOVC1.NTX"));
    // The condition keeps article lines with something still to deliver: 10 ordered and 4
    // delivered is listed, 10 and 10 is not.
    b.Index(indice.toStdString(), l.per_codice ? QStringLiteral("ARTICOLO") : QStringLiteral("UBICAZIONE+ARTICOLO"),
            QStringLiteral("QTAORD>QTACONS .AND. ELIMINATO<>1 .AND. TIPO=\"A\""));
    // Goes to the first line that passes the index condition, so end of file here means an empty
    // list.
    b.GoTop();
    bool stampata = false;
    if (b.Eof()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati da prelevare inesistenti."));
    } else {
        ditta.GoTop();
        auto pp_stampa = report::tablePipeline(QStringLiteral("PP_STAMPA"), b);
        auto pp_articoli = report::tablePipeline(QStringLiteral("PP_ARTICOLI"), articoli, true);
        auto pp_ditta = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
        pp_stampa->traversal = [&](report::Pipeline &) {
            const uint32_t rec = uint32_t(std::max(0, b.GetInteger("RECART")));
            // A line without an article record prints with the article pipeline off; negative
            // values were brought to 0 before the unsigned conversion.
            pp_articoli->enabled = rec > 0;
            if (rec > 0)
                articoli.Go(rec);
        };
        for (report::Pipeline *p : {pp_stampa.get(), pp_articoli.get(), pp_ditta.get()})
            rep.attach(p);
        QString indirizzo = l.indirizzo;
        // The destination is added only when both its name and its address are filled in.
        if (!l.desti_cons.trimmed().isEmpty() && !l.indir_cons.trimmed().isEmpty()) {
            indirizzo += QStringLiteral(" - Destinatario : ");
            for (const QString &parte : {l.desti_cons, l.indir_cons, l.caplo_cons})
                indirizzo += parte.trimmed() + QStringLiteral(" - ");
        }
        const Testata_ordine &t = o.testata;
        Imposta_etichetta(rep, QStringLiteral("LBS_P_INTETIPO"), l.cliente);
        Imposta_etichetta(rep, QStringLiteral("LBS_UTENTE"), Codice_utente + QStringLiteral(" - ") + Nome_utente);
        Imposta_etichetta(rep, QStringLiteral("LBS_DESCCOM"), l.descrizione_commessa);
        Imposta_etichetta(rep, QStringLiteral("LBS_P_INDIRIZZO"), indirizzo);
        Imposta_etichetta(
            rep, QStringLiteral("LBS_P_LISTA"),
            QStringLiteral("LISTA PRELIEVO - ") +
                (o.Caricato() ? QStringLiteral("Ordine n. ") + QString::number(t.numero) : QStringLiteral("Ordine ")) +
                QStringLiteral(" del ") + Data_testo(t.data));
        Imposta_etichetta(rep, QStringLiteral("LBS_P_ORDINAMENTO"),
                          QStringLiteral("in ordine di ") + (l.per_codice ? QStringLiteral("Codice Articolo")
                                                                          : QStringLiteral("Ubicazione Articolo")));
        QString errore;
        stampata = rep.print(&errore);
        // rep outlives this block while the pipelines do not, so they are detached before it ends.
        for (report::Pipeline *p : {pp_stampa.get(), pp_articoli.get(), pp_ditta.get()})
            rep.detach(p);
    }
    // Reached also when there was nothing to pick. The index is closed before its file is removed,
    // since an open file may refuse deletion, and the buffer goes back to physical order.
    b.CloseIndexes();
    QFile::remove(indice);
    b.SetOrder(0);
    return stampata;
}

} // namespace vorn

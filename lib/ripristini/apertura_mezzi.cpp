/*
 * Opens the year's vehicle stock frame by frame. It reads the previous frames with stock above
 * zero, prices them from their own row or from their model, and keeps those whose model and frame
 * both exist in the current area. The kept lines are grouped into movements and written through
 * the helpers of the article opening, inside the bracket that Scrittura_calcolata opens. Reading
 * can be interrupted and writing cannot, so op.senza_abbandono() stands between the two. Nothing
 * is written before the locks are held, and a failed write clears the counts in the result.
 */
#include "lib/ripristini/apertura_mezzi.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/movimenti_automatici.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/ripristini/apertura_giacenze.h"
#include "lib/ripristini/scrittura_calcolata.h"
#include "platform/table/table_error.h"

#include <algorithm>
#include <map>
#include <vector>

namespace vorn {

namespace {

// Pads or cuts to the given width, so that several parts can be joined into one key at fixed
// positions.
QString Chiave_mezzo(const QString &codice, int larghezza)
{
    return codice.leftJustified(larghezza, u' ', true);
}

// A frame in stock in the previous area.
struct Telaio_precedente
{
    QString codice, telaio, descrizione;
    int deposito = 0;
    double costo = 0;
};

// A frame to open: its line and the current records it posts to.
struct Telaio_aperto
{
    Riga_movimento_generato riga;
    int deposito = 0;
};

// The live record of t whose first order finds chiave and whose trimmed
// upper-case fields equal the values, 0 when missing.
uint32_t Record_apertura_mezzo(Tabella &t, const QString &chiave,
                               std::initializer_list<std::pair<const char *, QString>> uguali)
{
    // Seeking moves t to another row, so the caller goes to the returned record before reading it.
    // The field comparison rejects a row found through a key that was cut to its width.
    t.SetOrder(1);
    if (!t.Seek(chiave) || t.IsDeleted())
        return 0;
    for (const auto &[campo, valore] : uguali)
        if (t.GetTrimString(campo).toUpper() != valore)
            return 0;
    return t.RecNo();
}

const QString kDomanda_mezzi =
    QStringLiteral("ATTENZIONE ! Operazione non completata. Si vuole abbandonare lo stesso ?");

} // namespace

// Telaio and Ultimo share the field name COSTO but not the table: with Telaio the cost is read
// from the frame's own row, with Ultimo from its model's.
const char *Campo_costo_mezzo(Costo_mezzo costo)
{
    switch (costo) {
    case Costo_mezzo::Medio:
        return "COSTOMEDIO";
    case Costo_mezzo::Vecchio:
        return "COSTO_OLD";
    case Costo_mezzo::Ordinato:
        return "COSTO_ORD";
    case Costo_mezzo::Telaio:
    case Costo_mezzo::Ultimo:
        break;
    }
    return "COSTO";
}

Esito_apertura_mezzi Genera_apertura_mezzi(const Tabelle_apertura_mezzi &t, const Parametri_apertura_mezzi &p,
                                           Operazione_lunga &op)
{
    using Stato = Esito_apertura_mezzi::Stato;
    Esito_apertura_mezzi esito;
    op.domanda(kDomanda_mezzi);
    const char *campo_costo = Campo_costo_mezzo(p.costo);
    // True when the cost comes from the model; the map below is filled only then.
    const bool del_modello = p.costo != Costo_mezzo::Telaio;

    // Worked out first: the previous frames in stock by model and frame,
    // then the lines of those the current area has. Esc there keeps the
    // frames read before it; the writes then run to their end.
    std::vector<Telaio_aperto> aperti;
    bool lasciato = false;
    try {
        for (Tabella *x : {&t.mezzi, &t.mezzitel, &t.gruppi, &t.tab_mag, &t.tab_iva, &t.causali, &t.movmag, &t.movdet,
                           &t.depositi, &t.telpre})
            x->Refresh();
        if (t.mezpre)
            t.mezpre->Refresh();
        op.mostra(QStringLiteral(" Selezione Mezzi in corso ..."));
        // The previous models' cost, read in record order (the first live
        // row of a code), so the previous area needs no index.
        std::map<QString, double> costi_modello;
        // emplace does not replace an existing key, which is how the first live row of a code wins
        // over later ones. Without a previous model table the map stays empty and the frames open
        // at cost 0.
        if (del_modello && t.mezpre) {
            Tabella &m = *t.mezpre;
            m.SetOrder(0);
            for (m.GoTop(); !m.Eof(); m.Skip(1))
                if (!m.IsDeleted())
                    costi_modello.emplace(m.GetTrimString("CODICE").toUpper(), m.GetDouble(campo_costo));
        }
        std::vector<Telaio_precedente> precedenti;
        Tabella &pre = t.telpre;
        pre.SetOrder(0);
        for (pre.GoTop(); !pre.Eof(); pre.Skip(1)) {
            if (pre.IsDeleted() || pre.GetDouble("GIACENZA") <= 0)
                continue;
            Telaio_precedente f;
            f.codice = pre.GetTrimString("CODICE").toUpper();
            f.telaio = pre.GetTrimString("TELAIO").toUpper();
            f.descrizione = pre.GetTrimString("DESC");
            f.deposito = pre.GetInteger("DEPOSITO");
            // A frame whose model has no entry in the map keeps the cost of 0 it was created with.
            if (!del_modello)
                f.costo = pre.GetDouble("COSTO");
            else if (const auto c = costi_modello.find(f.codice); c != costi_modello.end() && !f.codice.isEmpty())
                f.costo = c->second;
            precedenti.push_back(f);
        }
        // Sorted by model and then frame, so the order of the lines and movements does not depend
        // on record order. It also decides which frames are kept when the user stops halfway.
        std::stable_sort(precedenti.begin(), precedenti.end(),
                         [](const Telaio_precedente &a, const Telaio_precedente &b) {
                             return a.codice != b.codice ? a.codice < b.codice : a.telaio < b.telaio;
                         });
        int passo = 0;
        for (const Telaio_precedente &f : precedenti) {
            op.mostra(QStringLiteral(" Telaio aggiornato : ") + f.telaio);
            op.progresso(++passo, int(precedenti.size()));
            // Tested before the frame is worked on, so the one shown at that moment is left out
            // and those before it stay in aperti.
            if (op.abbandonato()) {
                lasciato = true;
                break;
            }
            if (f.codice.isEmpty() || f.telaio.isEmpty())
                continue;
            // Both the model and the frame must be live in the current area, since the line
            // carries their two record numbers. A frame missing either is passed over without a
            // message.
            const uint32_t modello = Record_apertura_mezzo(t.mezzi, Chiave_mezzo(f.codice, 20), {{"CODICE", f.codice}});
            if (modello == 0)
                continue;
            const uint32_t telaio =
                Record_apertura_mezzo(t.mezzitel, Chiave_mezzo(f.codice, 20) + Chiave_mezzo(f.telaio, 20),
                                      {{"CODICE", f.codice}, {"TELAIO", f.telaio}});
            if (telaio == 0)
                continue;
            Telaio_aperto a;
            Riga_movimento_generato &l = a.riga;
            Tabella &m = t.mezzi;
            m.Go(modello);
            l.tipo = QStringLiteral("M");
            l.articolo = m.GetTrimString("CODICE");
            l.telaio = f.telaio;
            l.descrizione = f.descrizione.isEmpty() ? m.GetTrimString("DESC") : f.descrizione;
            l.um = m.GetTrimString("UNITA_MISU");
            l.iva = m.GetTrimString("ALIQUOTA").toUpper().leftJustified(4, u' ', true);
            // The group goes on the line only when the current area has it; otherwise the line's
            // group is left unset.
            const QString gruppo = m.GetTrimString("GRUPPO").toUpper();
            if (!gruppo.isEmpty() &&
                Record_apertura_mezzo(t.gruppi, Chiave_mezzo(gruppo, 10), {{"CODICE", gruppo}}) > 0)
                l.gruppo = gruppo;
            // A frame loads one piece, whatever its stock above zero.
            l.quantita = 1;
            l.prezzo = l.costo = f.costo;
            // The price keeps its decimals and only the amount is rounded: 1234.567 becomes
            // 1234.57.
            l.importo = l.netto = Arrotonda(2, f.costo);
            l.record_articolo = modello;
            l.record_telaio = telaio;
            l.ultimo_costo = true;
            // Without deposits the previous deposit is dropped, so the single movement carries 0.
            a.deposito = p.depositi ? f.deposito : 0;
            aperti.push_back(a);
        }
    } catch (const TableError &e) {
        esito.stato = Stato::Errore;
        esito.messaggio = QString::fromUtf8(e.what());
        return esito;
    }
    if (aperti.empty()) {
        // Stopping counts as abandoned only when no frame had been kept. With at least one, the
        // run goes on and writes what it has.
        if (lasciato)
            esito.stato = Stato::Abbandonato;
        return esito;
    }
    op.senza_abbandono();

    // The writes, in one bracket under the locks of every table written.
    const Tabelle_movimento_generato tm{.movmag = t.movmag,
                                        .movdet = t.movdet,
                                        .causali = t.causali,
                                        .articoli = t.mezzi, // the lines are all vehicles
                                        .depositi = t.depositi,
                                        .tab_mag = t.tab_mag,
                                        .areedit = &t.areedit,
                                        .precedente = t.movpre,
                                        .ditta = &t.ditta,
                                        .mezzi = &t.mezzi,
                                        .telai = &t.mezzitel};
    Blocchi_documento blocchi;
    Blocchi_movimento_generato(blocchi, tm);
    blocchi.Tabella_intera(t.mezzi);
    blocchi.Tabella_intera(t.mezzitel);
    blocchi.Tabella_intera(t.depositi);
    if (!blocchi.Prendi()) {
        esito.stato = Stato::Bloccato;
        return esito;
    }
    // Without deposits one movement of all frames, with deposits one each.
    std::vector<std::vector<Telaio_aperto>> movimenti;
    // Three frames give three movements of one line with deposits, or one movement of three lines
    // without. A group is created only when a frame is about to enter it, so none is empty and
    // front() and back() below are valid.
    for (const Telaio_aperto &a : aperti) {
        if (p.depositi || movimenti.empty())
            movimenti.emplace_back();
        movimenti.back().push_back(a);
    }
    // There are no computed figures to change here: the object is used for its bracket and for the
    // callback run inside it.
    Scrittura_calcolata scrittura({});
    QString errore, rifiuto;
    const auto scritto = scrittura.Scrivi(
        QStringLiteral("Apertura giacenze mezzi del ") + Data_testo(p.data), op, &errore, [&]() -> bool {
            int n = 0;
            for (const std::vector<Telaio_aperto> &mov : movimenti) {
                Testata_movimento_generato h;
                h.data = p.data;
                h.causale = p.causale;
                h.tipo = QStringLiteral("M");
                h.tipo_movimento = QStringLiteral("C");
                // Right for the whole movement: with deposits it holds a single frame, without
                // them every deposito is 0.
                h.deposito_entrata = mov.front().deposito;
                Riepilogo_iva riepilogo;
                riepilogo.limite = Riepilogo_iva::kCapienza;
                std::vector<Riga_movimento_generato> linee;
                for (const Telaio_aperto &a : mov) {
                    // Matters when all the frames share one movement, where their VAT codes can
                    // outnumber the slots; a movement of one frame uses a single code. Returning
                    // false gives up the movements written before it too.
                    if (!Iva_riga_apertura(t.tab_iva, riepilogo, a.riga.iva, a.riga.importo)) {
                        rifiuto = Rifiuto_iva_apertura(a.riga.articolo, a.riga.iva);
                        return false;
                    }
                    linee.push_back(a.riga);
                }
                if (!Scrivi_movimento_apertura(tm, riepilogo, h, linee, esito.primo, esito.ultimo, esito.movimenti))
                    return false;
                esito.telai += int(linee.size());
                // The bar starts again here and counts movements, where the reading phase counted
                // frames.
                op.progresso(++n, int(movimenti.size()));
                op.mostra(QStringLiteral(" Telaio aggiornato : ") + mov.back().riga.telaio);
            }
            return true;
        });
    blocchi.Rilascia();
    if (scritto != Scrittura_calcolata::Esito::Scritto) {
        // Movements written before the failure had already raised the counters, so the result
        // starts afresh. Bloccato is reported only when Scrivi itself says so and there was no VAT
        // refusal, whose text takes precedence over errore.
        esito = {};
        esito.stato =
            rifiuto.isEmpty() && scritto == Scrittura_calcolata::Esito::Bloccato ? Stato::Bloccato : Stato::Errore;
        esito.messaggio = !rifiuto.isEmpty() ? rifiuto : errore;
        return esito;
    }
    esito.stato = Stato::Scritto;
    return esito;
}

} // namespace vorn

#include "lib/distinta/movimenti_fabbisogno.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/distinta/sviluppo_distinta.h"
#include "lib/documenti/blocchi_documento.h"
#include "lib/documenti/costi.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/riepilogo_iva.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <vector>

namespace vorn {

namespace {

enum class Passo_fabbisogno { Scarico, Carico, Trasferimento };

struct Movimento_fabbisogno
{
    Passo_fabbisogno passo;
    int causale;
    int dep_esce, dep_entra;
    std::vector<int> righe; // indices into the development, in position order
    Somme_riepilogo_iva totali;
};

// The rows a pass takes, in position order.
std::vector<int> righePasso(const Sviluppo_distinta &s, Passo_fabbisogno p)
{
    std::vector<int> out;
    for (int i : Ordine_posizioni(s)) {
        const Riga_sviluppo &r = s.righe[size_t(i)];
        if (r.qta_totale <= 0)
            continue;
        const bool prende = p == Passo_fabbisogno::Carico ? (r.padre < 0 || r.composto) : r.padre >= 0;
        if (prende)
            out.push_back(i);
    }
    return out;
}

const char *tipoPasso(Passo_fabbisogno p)
{
    return p == Passo_fabbisogno::Scarico ? "S" : p == Passo_fabbisogno::Carico ? "C" : "M";
}

} // namespace

bool Genera_movimenti_fabbisogno(const Richiesta_movimenti_fabbisogno &r, Esito_movimenti_fabbisogno &esito)
{
    esito = {};
    const Sviluppo_distinta &s = r.sviluppo;
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella movmag(QStringLiteral("MOVMAG")), movdet(QStringLiteral("MOVDET")), tab_mag(QStringLiteral("TAB_MAG")),
        articoli(QStringLiteral("ARTICOLI")), causamag(QStringLiteral("CAUSAMAG")),
        depositi(QStringLiteral("DEPOSITI")), tab_iva(QStringLiteral("TAB_IVA")), areedit(QStringLiteral("AREEDIT")),
        ditta(QStringLiteral("DITTA"));
    Tabella movpre(QStringLiteral("MOVPRE"));
    if (!Apri_archivi(false, {&movmag, &movdet, &tab_mag, &articoli, &causamag, &depositi, &tab_iva, &areedit, &ditta},
                      {}, catalogo, true))
        return false;
    try {
        tab_mag.Refresh();
        tab_mag.GoTop();
        if (tab_mag.Eof()) {
            esito.errore = QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO");
            Mostra_messaggio(esito.errore);
            return false;
        }
        const bool con_depositi = tab_mag.GetTrimString("DEPOSITI").toUpper() == u"S";
        auto deposito = [con_depositi](int d) { return con_depositi && d >= 1 && d <= 32 ? d : 0; };

        std::vector<Movimento_fabbisogno> movimenti;
        if (r.causale_trasferimento > 0) {
            movimenti.push_back({Passo_fabbisogno::Trasferimento,
                                 r.causale_trasferimento,
                                 deposito(r.deposito_uscita),
                                 deposito(r.deposito_entrata),
                                 righePasso(s, Passo_fabbisogno::Trasferimento),
                                 {}});
        } else {
            if (r.causale_scarico > 0)
                movimenti.push_back({Passo_fabbisogno::Scarico,
                                     r.causale_scarico,
                                     deposito(r.deposito_scarico),
                                     0,
                                     righePasso(s, Passo_fabbisogno::Scarico),
                                     {}});
            if (r.causale_carico > 0)
                movimenti.push_back({Passo_fabbisogno::Carico,
                                     r.causale_carico,
                                     0,
                                     deposito(r.deposito_carico),
                                     righePasso(s, Passo_fabbisogno::Carico),
                                     {}});
        }

        // The VAT summaries first: a seventh code refuses before any write;
        // a code missing from TAB_IVA is told and its lines stay out of the
        // totals.
        for (Movimento_fabbisogno &m : movimenti) {
            Riepilogo_iva riepilogo;
            for (int i : m.righe) {
                const Riga_sviluppo &riga = s.righe[size_t(i)];
                Parametri_ripartizione_iva p{
                    .codice_riga = riga.aliquota, .importo_prima = riga.totale, .importo_dopo = riga.totale};
                Ripartizione_iva_riga(tab_iva, riepilogo, p);
                if (p.stato == IVA_TROPPI_CODICI) {
                    esito.errore = QStringLiteral("ATTENZIONE ! Superato il numero massimo di ripartizione IVA. "
                                                  "Impossibile confermare il documento");
                    return false;
                }
            }
            m.totali = Somma_riepilogo_iva(riepilogo);
        }

        Blocchi_documento blocchi;
        blocchi.Tabella_intera(movmag);
        blocchi.Tabella_intera(movdet);
        blocchi.Record(tab_mag, tab_mag.RecNo());
        if (con_depositi)
            blocchi.Tabella_intera(depositi);
        for (const Movimento_fabbisogno &m : movimenti)
            for (int i : m.righe)
                blocchi.Record(articoli, s.righe[size_t(i)].record_articolo);
        if (!blocchi.Prendi())
            return false;

        Registrazione reg;
        if (!reg.Inizia(QStringLiteral("Movimenti calcolo fabbisogni del ") + Data_testo(r.data),
                        Sessione_corrente().Area_1))
            return false;
        const uint32_t record_contatori = tab_mag.RecNo();
        const QString data_testo = Data_testo(r.data);
        movmag.SetOrder(1);
        for (const Movimento_fabbisogno &m : movimenti) {
            if (m.righe.empty())
                continue;
            // The next number not in MOVMAG, read again under the lock.
            tab_mag.Go(record_contatori);
            int64_t numero = int64_t(tab_mag.GetLong("N_REGISTRA"));
            for (;;) {
                ++numero;
                movmag.SetSoftSeek(true);
                movmag.Seek(Numero_con_spazi(numero, 6));
                movmag.SetSoftSeek(false);
                if (movmag.Eof() || movmag.GetLong("N_REGISTRA") != numero)
                    break;
            }
            if (numero >= 1000000) {
                reg.Annulla(false);
                esito = {};
                esito.errore = QStringLiteral("ATTENZIONE !\n\nSuperato il limite numerazione dei Movimenti.\n\n"
                                              "Impossibile generare il Movimento.");
                Mostra_messaggio(esito.errore);
                return false;
            }
            if (!Scrivi_contatore(tab_mag, record_contatori, "N_REGISTRA", double(numero))) {
                reg.Annulla();
                esito = {};
                return false;
            }
            if (esito.primo == 0)
                esito.primo = int(numero);
            esito.ultimo = int(numero);

            for (int i : m.righe) {
                const Riga_sviluppo &riga = s.righe[size_t(i)];
                reg.Accoda(movdet);
                movdet.ReplaceLong("N_REGISTRA", numero);
                movdet.ReplaceDate("DATA_REG", r.data);
                movdet.ReplaceDouble("CAUSALE", m.causale);
                movdet.ReplaceString("ARTICOLO", riga.codice);
                movdet.ReplaceString("DESC", riga.descrizione);
                movdet.ReplaceString("UM", riga.um);
                movdet.ReplaceString("IVA", riga.aliquota);
                movdet.ReplaceDouble("QTA", riga.qta_totale);
                movdet.ReplaceDouble("PREZZO", riga.costo);
                movdet.ReplaceDouble("IMPORTO", riga.totale);
                movdet.ReplaceString("GRUPPO", riga.gruppo);
                movdet.ReplaceString("CLASSE", riga.classe);
                movdet.ReplaceString("TIPO", QStringLiteral("A"));
                movdet.ReplaceString("TIPOMOV",
                                     m.passo == Passo_fabbisogno::Scarico ? QStringLiteral("S") : QStringLiteral("C"));
                movdet.ReplaceDouble("IMPORTONET", riga.totale);
                if (m.passo == Passo_fabbisogno::Carico) {
                    movdet.ReplaceDate("DATACOS", r.data);
                    movdet.ReplaceDouble("COSTONET", riga.costo);
                }
                movdet.Commit();
                Rileggi_dopo_commit(movdet);
                if (riga.record_articolo == 0)
                    continue;
                Riga_magazzino rm;
                rm.quantita = riga.qta_totale;
                rm.valore = riga.totale;
                rm.record_articolo = riga.record_articolo;
                rm.data_movimento = data_testo;
                rm.depositi = con_depositi;
                rm.deposito_entrata = m.dep_entra;
                rm.deposito_uscita = m.dep_esce;
                rm.tabella_depositi = &depositi;
                causamag.Go(uint32_t(m.causale));
                bool ok = Aggiorna_progressivi(true, causamag, articoli, rm);
                if (ok && m.passo == Passo_fabbisogno::Carico)
                    ok = Aggiorna_ultimo_costo(movdet, causamag, articoli,
                                               {.record_articolo = riga.record_articolo,
                                                .tipo = QStringLiteral("A"),
                                                .mantieni = true,
                                                .areedit = &areedit,
                                                .precedente = &movpre,
                                                .ditta = &ditta});
                if (!ok) {
                    reg.Annulla();
                    esito = {};
                    return false;
                }
            }

            reg.Accoda(movmag);
            movmag.ReplaceLong("N_REGISTRA", numero);
            movmag.ReplaceDate("DATA_REG", r.data);
            movmag.ReplaceDouble("CAUSALE", m.causale);
            movmag.ReplaceString("TIPO", QString::fromLatin1(tipoPasso(m.passo)));
            movmag.ReplaceDouble("DEP_ESCE", m.dep_esce);
            movmag.ReplaceDouble("DEP_ENTRA", m.dep_entra);
            movmag.ReplaceLong("COMMESSA", r.commessa);
            movmag.ReplaceDouble("TMER", m.totali.merce);
            movmag.ReplaceDouble("TSCO", m.totali.sconto);
            movmag.ReplaceDouble("TSPE", m.totali.spese);
            movmag.ReplaceDouble("TNET", m.totali.netto);
            movmag.ReplaceDouble("TIMP", m.totali.imponibile);
            movmag.ReplaceDouble("TIVA", m.totali.iva);
            movmag.ReplaceDouble("TGEN", Arrotonda(2, m.totali.imponibile + m.totali.iva));
            movmag.Commit();
            Rileggi_dopo_commit(movmag);
        }
        if (!reg.Termina()) {
            reg.Annulla();
            esito = {};
            return false;
        }
        blocchi.Rilascia();
        return esito.primo > 0;
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        esito = {};
        return false;
    }
}

} // namespace vorn

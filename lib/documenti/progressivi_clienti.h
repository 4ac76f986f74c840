#pragma once
// Postings beside the article progressives: a customer's turnover per year
// and month, the stock held at a customer on consignment, the stock per lot
// and deposit and the returnable packaging per customer. Each applies with
// applica on and undoes with it off, appending the row it needs.

#include <QString>

#include <cstdint>

namespace vorn {

class Table;
class Tabella;

// dati: "dd.mm.yyyy". False only when a record lock was given up.
bool Aggiorna_fatturato_cliente(Tabella &clstofat, bool applica, int mmcc, int ssss, const QString &data_documento,
                                const QString &tipo_documento, int serie, double importo, double punti, double totale,
                                double incassato, const QString &data_ultima_fattura);
bool Aggiorna_data_ultimo_ordine(Tabella &clstofat, int mmcc, int ssss, const QString &data_ordine, uint32_t record);

bool Aggiorna_giacenza_presso_cliente(bool applica, bool diretto, const Table &causale, Tabella &clidepar,
                                      Tabella &articoli, int mmcc, int ssss, const QString &articolo, double quantita,
                                      uint32_t record_articolo);

bool Aggiorna_giacenza_lotto(bool applica, const Table &causale, Tabella &artlot, const QString &articolo,
                             const QString &lotto, bool depositi, int deposito_entrata, int deposito_uscita,
                             double quantita);
// True when a lot was found (its code in lotto).
bool Primo_lotto_disponibile(const QString &articolo, int deposito, QString &lotto, double quantita, Tabella &artlot);

uint32_t Trova_imballo_cliente(int mmcc, int ssss, const QString &imballo, Tabella &imbcli, bool rileggi);
// imbmov: null opens IMBMOV through the catalogue.
uint32_t Trova_movimento_imballi(int numero, int causale_documento, const QString &data, Tabella *imbmov,
                                 bool messaggio);
// False when a row could not be updated (a lock given up, the balance row
// not written: "Imballi Clienti non aggiornati." shown); the open posting
// bracket must then be undone.
bool Aggiorna_imballi_cliente(bool applica, const QString &imballo, const QString &tipo_movimento, int quantita,
                              uint32_t record_imballo, uint32_t record_cliente, int mmcc, int ssss, Tabella &imballi,
                              Tabella &imbcli);

} // namespace vorn

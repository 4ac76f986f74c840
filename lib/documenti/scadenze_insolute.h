#pragma once
// Readers of the accounting program's due items (SCADENZE, only read): the
// balance of one partita, whether an item with status S still counts, the
// partita of a document, the open balance of an account and the overdue
// amount of a customer used by the credit check.

#include <QString>

class QDate;

#include <cstdint>

namespace vorn {

class Tabella;
namespace ui {
class StatusBar;
}

// Debit minus credit of the partita's open items (0 within 0.02).
double Saldo_partita(Tabella &scadenze, int mmcc, int ssss, int partita, const QString &soggetto, double &dare,
                     double &avere);
// A bill (payment kind 3 or 4) with status S that still counts.
bool Controllo_scadenza_effetto(Tabella &scadenze, int mmcc, int ssss, int partita, int tipo_pagamento,
                                const QString &data_scadenza, const QString &soggetto, const QString &stato,
                                const QString &insoluta, bool forza, const QString &data_riferimento);
// A paid item (not a bill) with status S that still counts.
bool Controllo_scadenza_pagata(Tabella &scadenze, int mmcc, int ssss, int partita, int tipo_pagamento,
                               const QString &data_scadenza, const QString &soggetto, const QString &stato,
                               const QString &pagato);
bool Partita_documento(int mmcc, int ssss, int partita, int numero, const QDate &data, const QString &soggetto,
                       Tabella &scadenze);
// Partita of the document, 0 when none; lettere empty = the usual statuses.
int Partita_documento_numero(int mmcc, int ssss, int numero, const QDate &data, const QString &soggetto,
                             Tabella &scadenze, const QString &lettere = {});
bool Controllo_stato_partita(Tabella &scadenze, int mmcc, int ssss, int partita, uint32_t record,
                             const QString &data_scadenza, const QString &soggetto);
bool Partita_saldata(Tabella &scadenze, int mmcc, int ssss, int partita, uint32_t record, const QString &soggetto);
// usati: "rrrrrr|" per record already counted (in and out).
double Importo_aperto_partita(Tabella &scadenze, int mmcc, int ssss, int partita, uint32_t primo_record, double importo,
                              const QString &data_scadenza, const QString &soggetto, double &dare, double &avere,
                              QString &usati, bool tutte_le_scadenze);
// progresso: 1 generic text, 2 the account and its name.
void Saldo_scadenze_conto(Tabella &scadenze, int mmcc, int ssss, QString soggetto, double &saldo, double &dare,
                          double &avere, const QString &nome, ui::StatusBar *barra, int progresso, bool forza,
                          const QString &data_riferimento);
// Overdue amount of a customer at the reference date ("dd.mm.yyyy"); modo
// "T" takes the whole open balance. Leaves importo alone when the tables
// are missing.
void Calcola_scaduto_cliente(int mmcc, int ssss, int giorni_tolleranza, int massimo_aperte, const QString &data,
                             double &importo, ui::StatusBar *barra, const QString &modo);

} // namespace vorn

#pragma once
// The promotions a vehicle model may take at a contract date: PROMOMEZ (in
// its model order) names the promotions of the model, PROMOZIO holds each
// one's period. Widget-free; nothing is written to a stored table.

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Tabella;

// The period rule: the dates compared as "yyyymmdd" texts, an empty date as
// blanks. Outside the period and at least one real date: not offered. So no
// dates: always; both: inside, ends included; only the end: up to it; only
// the start: never.
bool Promozione_alla_data(const QDate &data, const QDate &inizio, const QDate &fine);

struct Promozione_offerta
{
    QString codice, descrizione, descrizione1;
    uint32_t record = 0; // PROMOZIO record
};

// The promotions of the model valid at the date, in PROMOMEZ order; passo
// runs once per PROMOMEZ record read (the form drops the pending input
// there). The tables' orders are left as found.
std::vector<Promozione_offerta> Promozioni_del_modello(Tabella &promomez, Tabella &promozio, const QString &modello,
                                                       const QDate &data, const std::function<void()> &passo = {});

} // namespace vorn

namespace vorn {

// A promotion or scrappage row of page F7 from its ARTVAR code: VAT code,
// amount without and with VAT. A blank code gives an empty row; a code
// missing, or with a VAT code without rate, gives an empty row (code
// cleared too) and the message to show.
struct Riga_promozione
{
    QString codice, iva;
    double importo = 0, importo_ivato = 0;
    QString messaggio;
};

Riga_promozione Prezzo_riga_promozione(Tabella &artvar, Tabella &tab_iva, Tabella &tab_mag, const QString &codice,
                                       const QString &iva_agevolata, bool rottamazione);

} // namespace vorn

#include <QStringList>

namespace vorn {

class Contratto_vendita;

// The accessories of a promotion (PROMOACC, consecutive records of its
// code) replace every accessory line of the contract: one article line
// each, priced without VAT (Prezzo_scorporato), with the concessional code
// over a taxable one, the revenue account of the article, else of the
// customer, else TAB_MAG MMCC_VEND/SSSS_VEND, and its group. An accessory
// with a VAT code without rate, a blank, unknown, blocked ("BL") or
// deactivated article is left out with its message. False when the
// promotion has no accessories: the lines are left as they are.
bool Accessori_promozione(Contratto_vendita &c, Tabella &promoacc, const QString &promozione,
                          const QString &iva_agevolata, uint32_t record_cliente, QStringList &messaggi);

} // namespace vorn

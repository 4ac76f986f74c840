#pragma once
// The paid mark of the statement's invoices: FATTURE.DCONTRA stamped with
// the payment date (or emptied by the restore) on every document of the
// statement, the working year's and the earlier years' (ANNOFAT n is the
// year anno_lavoro - n + 1). Each year's invoices are locked record by
// record in the one lock order and written in one posting bracket; an
// invoice whose record no longer holds the document (another number or
// date) or that stays locked by another workstation is not written and is
// named in the result.

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Tabella;

struct Documento_da_segnare
{
    int annofat = 1;
    uint32_t record = 0;
    int numero = 0;
    QDate data{};
    double tprov = 0; // a correction: the commission as stored (positive for credit notes too)
};

struct Esito_segnatura
{
    int scritti = 0;
    QStringList non_aggiornati{}; // "ATTENZIONE ! Fattura n° ... non aggiornata."
    std::vector<bool> scritto{};  // per document given
};

Esito_segnatura Segna_pagamento_documenti(const std::vector<Documento_da_segnare> &documenti, int anno_lavoro,
                                          const QDate &pagamento);

// The commission corrections: FATTURE.TPROV = tprov on each document, in the
// same way; a document whose stored commission already is tprov is left
// (neither written nor named).
Esito_segnatura Correggi_provvigioni_documenti(const std::vector<Documento_da_segnare> &documenti, int anno_lavoro);

// The walk both share: serve says whether the re-read record needs the
// write, scrivi makes it.
Esito_segnatura
Aggiorna_documenti_provvigioni(const std::vector<Documento_da_segnare> &documenti, int anno_lavoro,
                               const QString &descrizione,
                               const std::function<bool(const Tabella &fattura, const Documento_da_segnare &d)> &serve,
                               const std::function<void(Tabella &fattura, const Documento_da_segnare &d)> &scrivi);

} // namespace vorn

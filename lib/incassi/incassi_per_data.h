#pragma once
// The figures of the list of documents by collection date: the days from a
// document to its collection and the commission percentage of a document,
// of a group and of the whole list (the ratio of the sums, never the
// average of the rows).

#include <QDate>
#include <QString>

#include <vector>

namespace vorn {

class Avanzamento;

// Days from the document date to the collection date; 0 when either is
// empty.
int Giorni_incasso(const QDate &data, const QDate &data_incasso);

// Commission percentage of one document: tprov x 100 / tmera, negated for a
// credit note, plus 0.005 and truncated to two decimals (12.345 -> 12.35,
// -12.345 -> -12.34); 0 when either amount is 0.
double Provvigione_media_documento(double tprov, double tmera, bool nota_di_credito);

// Percentage of a footer from its sums, rounded to two decimals; 0 (shown
// blank) when either sum is 0.
double Provvigione_media_somme(double somma_tprov, double somma_tmera);

// The selection of the list of documents by collection date: the fully
// collected documents (TGEN = |INCASSO| > 0) of the working year and of up
// to seven earlier years.
struct Criteri_incassi_data
{
    QDate dal{}, al{}; // collection dates; a last date alone takes the empty ones too
    int mmcc = 0, ssss = 0;
    int agente = 0;
    int tipo_lista = 0; // 0 by collection date, 1 agent first, 2 customer first
};

struct Riga_incasso_data
{
    int anno = 0;
    int numero = 0;
    QDate data{}, data_incasso{};
    int mmcc = 0, ssss = 0, codage = 0;
    QString tipo_causa{};
    int giorni = 0;                                   // DIFDATE
    double tgen = 0, tmera = 0, tprov = 0, media = 0; // signed: a credit note negative
    QString rag_soc{}, nominativo{};                  // "NAME mmcc/ssss", "NAME / code"
};

struct Esito_incassi_data
{
    enum Stato { Fatto, Archivio_mancante, Errore } stato = Fatto;
    QString messaggio{}; // the text to show (not shown here)
};

// The rows in the list's order. The earlier years come from AREEDIT; a year
// whose FATTURE is not in its own folder, or without CLIENTI or AGENTI,
// stops the run (Archivio_mancante).
Esito_incassi_data Seleziona_incassi_per_data(const Criteri_incassi_data &c, int anno_lavoro,
                                              std::vector<Riga_incasso_data> &righe,
                                              Avanzamento *avanzamento = nullptr);

} // namespace vorn

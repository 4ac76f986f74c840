#pragma once
// The collections of the accounting program's open items (SCADENZE), month
// by month, matched with the sales documents of every year of the company
// by number, date and customer account. Read only.
//
// A collection row is STATUS "A", "B" or "H", or "S" with PAGATO "P",
// TIPO_SCAD 3 or 4 and INSOLUTA "P"; its amount counts with D_A 1 and is
// subtracted otherwise. Rows are summed per payment year and month, open
// item (PARTITA) and document: two equal collections of one document and
// month under different open items are both counted.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorn {

class Avanzamento;

struct Criteri_incassi_scadenze
{
    QDate dal{}, al{};            // payment dates (DATA_PAG)
    bool senza_data = false;      // collections without a payment date taken too
    int mmcc = 0, ssss = 0;       // customer, both above 0
    int agente = 0;               // the document's agent, above 0
    QString stati{}, categorie{}; // "CODE |CODE |" lists; "" every customer; "NULLO" an empty value
};

struct Riga_incasso_scadenze
{
    int anno = 0, mese = 0; // of the payment; 0 without a payment date
    QString mese_testo{};   // "(03) Marzo 2025", "********"
    int numero = 0;
    QDate data{};
    int mmcc = 0, ssss = 0;
    QString rag_soc{};
    double tgen = 0, tnet = 0; // negated for a credit note
    double saldo = 0, maturato = 0;
};

struct Esito_incassi_scadenze
{
    enum Stato { Fatto, Errore, Nessun_anno, Abbandonato } stato = Fatto;
    QString messaggio{};
};

// "(01) Gennaio 2025" ... ; "********" without a month.
QString Mese_incasso(int anno, int mese);

// The matured net share of a collection from the stored totals of its
// document: the whole net when the collection is the total, else the net's
// share of it truncated to the cent; 0 unless total, net and collection are
// all set (total and net above 0).
double Maturato_incasso(double tgen, double tnet, double saldo);

// The codes of a chooser's text ("CO   |AB   |" -> CO, AB).
QStringList Codici_scelti(const QString &testo);

// The rows ordered by year, month, document date and number. Years are
// walked back from anno_lavoro while AREEDIT gives a folder; a year without
// its own FATTURE or without CLIENTI is skipped.
Esito_incassi_scadenze Seleziona_incassi_scadenze(const Criteri_incassi_scadenze &c, int anno_lavoro,
                                                  std::vector<Riga_incasso_scadenze> &righe,
                                                  Avanzamento *avanzamento = nullptr);

} // namespace vorn

#pragma once
// A frame's life across every working year of the company: workshop job
// sheets on it as a vehicle of the dealer's own stock, stock movements,
// invoices, DDTs, customer orders and sale contracts naming it, in date
// order; every sale row weighed against the frame's total cost. Also the
// usage test that guards a frame's deletion, over the same years.

#include <QDate>
#include <QString>

#include <vector>

namespace vorn {

class Tabella;

struct Richiesta_storia_telaio
{
    QString telaio, modello; // upper case
    double costo = 0, costo_altro = 0;
    QString codice_sconto;       // TAB_CON.CODICESCOM: the discount line of sale invoices
    Tabella *causamag = nullptr; // descriptions (code = record number); optional
    Tabella *clienti = nullptr;  // names; optional
    Tabella *fornitor = nullptr; // names; optional
    Tabella *fatmov = nullptr;   // discount lines (order 1) of a year without its own FATMOV; optional
};

struct Riga_storia_telaio
{
    int n_reg = 0;
    QDate d_reg;
    int causale = 0;
    QString desccau;
    int n_doc = 0;
    QDate d_doc;
    double importo = 0;
    int mmcc = 0, ssss = 0;
    QString clifor;
    QString tipo;
    bool vendita = false; // the amounts below are set only for sales
    double impsconto = 0, netto = 0, costo = 0, costoalt = 0, costooff = 0, costotot = 0, ricavo = 0, margine = 0;
};

enum class Esito_storia { Trovata, Aree_assenti, Errore_sql, Non_movimentato };

// errore: the SQL error text when Errore_sql.
Esito_storia Storia_telaio(const Richiesta_storia_telaio &r, std::vector<Riga_storia_telaio> &righe, QString &errore);

// Margin % of a sale: on the proceeds when they exceed the cost, else the
// loss on the cost with a minus; 0 unless both are above 0.
double Margine_vendita(double netto, double costo_totale);

// Sum of the workshop job sheets of the company and year in use done on the
// frame as a vehicle of the dealer's own stock. False with errore set when
// the query fails.
bool Costo_officina_telaio(const QString &telaio, double &costo, QString &errore);

// Whether a document of any working year names the frame of the model
// (DDT, invoice, customer-order and movement lines, contracts as the sold or
// traded-in vehicle). False with errore set when a query fails.
bool Telaio_movimentato(const QString &telaio, const QString &modello, bool &usato, QString &errore);

} // namespace vorn

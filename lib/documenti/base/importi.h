#pragma once
// Money rules of document lines: amounts with discount cascades, percentages,
// VAT extraction, markups, equivalent discounts, VAT rates and the choice of
// a line's VAT code. Plain functions; amounts keep the sign of their input.

#include "lib/documenti/base/codici_iva_noti.h"

#include <QString>

#include <functional>

namespace vorn {

class Table;
class Tabella;

// ".1" .. ".9" (trimmed) for the special line codes, else "".
QString Codice_riga_speciale(const QString &codice);
// An amount as the messages show it: "1.234,50", blank for 0.
QString Importo_testo(double v, const QString &picture = QStringLiteral("@ZE 999.999.999.999,99"));
// The amount cell of a line that is not valued ("Garanzia", "Sconto merce",
// "Omaggio solo IVA", "Omaggio a costo"); a null string otherwise.
QString Testo_importo_riga(const QString &garanzia, const QString &um);
// Units of a gift line: "SM", "OM", "IM" (blanks and case aside).
bool Unita_omaggio(const QString &um);

// What Enter in column c of a line grid goes by: the current line's special
// code, kind (upper case) and whether it has a VAT code; iva is the grid's
// VAT column. The moves answer -1 for the next column, 0 for the next line.
struct Invio_riga
{
    static constexpr int Prossima = -1, Fine = 0;
    Invio_riga(Tabella &b, int c, int iva);
    QString speciale, tipo;
    bool con_iva = false;
    int c = 0, colonna_iva = 0;
    bool tra(int da, int a) const { return c >= da && c <= a; }
    // Code, description and unit lead to the VAT column, or to dopo_iva
    // (from up to fino) once the line has one; else Prossima.
    int testa(int dopo_iva, int fino) const;
};

struct Parametri_importo_riga
{
    int modo = 1;
    QString articolo{}; // the line's code: the special lines ".1", ".3", ".5"
    double quantita = 0, prezzo = 0;
    double sconto1 = 0, sconto2 = 0, sconto3 = 0;             // the line's
    double sconto_doc1 = 0, sconto_doc2 = 0, sconto_doc3 = 0; // the document's (mode 2)
};
// Mode 1: line discounts; mode 2: line then document discounts; mode 3 and
// above: 0 (the price for ".1" and ".5" lines, as in every mode).
double Importo_riga(const Parametri_importo_riga &p);

// The document's discounts on its lines (the header's SCONTO1, SCONTO2 and
// SCONTOPAG).
struct Sconti_documento
{
    double s1 = 0, s2 = 0, sp = 0;
};
// The amount of a line record: its PREZZO, SCONTO1, SCONTO2 and SCONTOLIST
// over the quantity given, in a mode of Importo_riga (mode 2 with the
// document's discounts).
double Importo_riga_record(const Table &riga, int modo, const QString &articolo, double quantita,
                           const Sconti_documento &documento = {});

// Three percentages in turn, each step rounded to 4 decimals: subtracted for
// "-", added otherwise.
double Applica_percentuali(const QString &segno, int decimali, double valore, double p1, double p2, double p3);
// As above, but an added percentage is a margin on the selling price. A
// margin of 100 % or more has no selling price: the value stays unchanged.
double Applica_percentuali_su_vendita(const QString &segno, int decimali, double valore, double p1, double p2,
                                      double p3);
double Calcola_percentuale(int decimali, double importo, double percentuale);
double Scorporo_iva(int decimali, double lordo, double aliquota, double correzione);
double Prezzo_scorporato(Tabella &tab_iva, Tabella &tab_mag, const QString &codice_iva, double prezzo, bool forza);
// -1 for a blank or unknown code.
double Aliquota_iva(Tabella &tab_iva, const QString &codice_iva);
// Rate of the code chosen for a line; codice_riga receives the code (cleared
// when refused). split_payment 1 = the customer is under split payment.
// noti: the codes found before, each read again by its record and checked
// (another workstation's change is seen), sought when that fails.
double Codice_iva_riga(Tabella &tab_iva, int split_payment, const QString &codice_cliente, QString &codice_riga,
                       Codici_iva_noti *noti = nullptr);

double Percentuale_differenza_prezzi(int decimali, double primo, double secondo);
double Sconto_equivalente(double s1, double s2 = 0, double s3 = 0, double s4 = 0, double s5 = 0, double s6 = 0);
double Percentuale_ricarico(int decimali, double prezzo, double costo);

// An amount typed on the current line of a buffer (QTA, PREZZO, SCONTO1,
// SCONTO2, SCONTOLIST, IMPORTO, IVA, TIPOCODICE, TIPOINP), written with the
// price or discount that gives it: ".1"/".5" and amount-only codes keep it
// as typed; a line priced above 0 takes a two-decimal SCONTO1 when that
// gives the amount exactly, else a derived price; an unpriced line derives
// its price through its discounts (refused with a 100 % discount). ivato
// asks whether the amount includes VAT (lines with a price and a rate).
// False: refused (shown), nothing written.
bool Importo_digitato_riga(Tabella &buffer, Tabella &tab_iva, double valore, const std::function<bool()> &ivato = {});

} // namespace vorn

#pragma once
// The coupled rules of the document rule tables, free of widgets: the VAT
// code invariants (rate, side, exemption, nature, accounting flags), the
// share total of a payment term and the kind / e-invoice type / counter
// rules of a movement causal. Each check returns the first rule broken:
// its message and the name of the control to focus; an empty message
// means the record may be written.
//
// Invariants the checks keep in the tables (readers rely on them):
//  1. TAB_IVA: a rate above 0 has no nature, no exemption text, both sides,
//     no annual-list flag; rate 0 has a nature, one side, at most one of
//     ACC1..ACC3, plafond only on purchases, virtual stamp only on sales.
//  2. CONDPAG: the sixteen shares add up to 0 (equal parts) or 200 (100 %
//     of the taxable amount and 100 % of the VAT).
//  3. CAUSAMAG: CONTA_DC lies in 0..30, so AU_NUM<CONTA_DC> always exists;
//     the e-invoice type agrees with the kind.

#include <QString>
#include <QStringList>

namespace vorn {

struct Esito_regola
{
    QString messaggio; // empty: accepted
    QString controllo; // control to focus
    bool ok() const { return messaggio.isEmpty(); }
};

// --- VAT codes -----------------------------------------------------------

// FatturaPA "Natura" codes in the standard's order (24) and the combo items
// ("N2.2 - non soggette - altri casi").
const QStringList &Nature_iva();
QStringList Voci_nature_iva();
// Natures the exchange system no longer accepts without a sub-code.
bool Natura_senza_sottocodice(const QString &natura);
// AssoSoftware nature codes (95) and their combo items.
const QStringList &Codici_assosoftware();
QStringList Voci_assosoftware();

enum class Lato_iva { Entrambi = 0, Acquisti = 1, Vendite = 2 };

struct Dati_codice_iva
{
    double aliquota = 0;
    QString esenzione;
    Lato_iva lato = Lato_iva::Entrambi;
    double indetraibile = 0;
    QString codice_detraibile;
    bool ventilazione = false; // the "No" item chosen
    bool plafond = false, non_imponibile = false, esente = false, non_esposta = false, misti_74ter = false,
         bollo_virtuale = false;
    QString natura; // trimmed, "" for none
    // The nature stored before (existing codes): a withdrawn nature may stay
    // on a code that already had it.
    bool nuovo = true;
    QString natura_memorizzata;
};
Esito_regola Controllo_codice_iva(const Dati_codice_iva &d);

// --- payment terms ---------------------------------------------------------

// PER_IMP1, PER_IVA1, PER_IMP2 ... PER_IVA8 added in this order, the running
// sum rounded to 2 decimals at each step.
double Totale_ripartizione(const double per_imp[8], const double per_iva[8]);
bool Ripartizione_valida(double totale);

// --- movement causals ----------------------------------------------------

// The 18 kind letters in the order of the form's list.
inline constexpr char kTipi_causale[] = "FARDHKNLIBMCSVJOTQ";
const QStringList &Voci_tipi_causale();
// E-invoice document types offered ("TD01 - fattura" ...), without the
// blank first item.
const QStringList &Voci_tipi_xml();
// Types a kind admits; empty list = the kind is not checked.
QStringList Tipi_xml_ammessi(QChar tipo);
inline constexpr int kMassimo_contatore_documenti = 30;

struct Dati_causale
{
    QString descrizione;
    QChar tipo;       // null: no kind chosen
    QString tipo_xml; // "TD01", "XXXX" or ""
    int contatore = 0;
    int causale_contabile = 0;
    bool controllo_merci = false;
    bool ritenuta = false, imballi = false, scontrino = false, card = false;
    QChar cli_for;  // ' ' / null, 'C', 'F'
    QChar tipo_ddt; // ' ' / null, 'I', 'E', 'F', 'N'
    int contatore_ddt = 0;
    QChar giacenza; // stock sign: null, '+', '-'
};
Esito_regola Controllo_causale(const Dati_causale &d);

} // namespace vorn

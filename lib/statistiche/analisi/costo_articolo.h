#pragma once
// The unit cost of an article in the turnover statistics: the CASE of the
// article selections (aliases A = ARTICOLI, T = TAB_CLS, I = TAB_IVA) and
// its C++ twin, the vehicle cost of MEZZITEL, and the cost of the article
// analyses read record by record.

#include <QString>

#include <vector>

namespace vorn {

// The cost choices of the forms, in the order of their lists.
enum class Scelta_costo { Nessuno, Ultimo_o_medio, Medio_o_ultimo, Ultimo, Medio };
// The extra cost added to every chosen cost ("Altro costo").
enum class Altro_costo { Nessuno, Lavorazione, Altro, Entrambi };

// "CASE ", the WHEN lines, "ELSE 0 ", "END AS COSTO "; empty for Nessuno.
// With prezzi_ivati the list price is taken net of VAT (I.ALIQUOTA).
std::vector<QString> Costo_articolo_sql(Scelta_costo scelta, bool prezzi_ivati,
                                        Altro_costo altro = Altro_costo::Nessuno);
// The joins the CASE reads: TAB_CLS as T, with prezzi_ivati TAB_IVA as I;
// the table names as the statement writes them.
std::vector<QString> Join_costo_articolo_sql(bool prezzi_ivati, const QString &tab_cls = QStringLiteral("TAB_CLS"),
                                             const QString &tab_iva = QStringLiteral("TAB_IVA"));
// "CASE WHEN (A.CVEND<>1) AND (A.COSTO>0) THEN A.COSTO ELSE 0 END AS COSTO ".
std::vector<QString> Costo_mezzo_sql();

// What the CASE reads of one article (0 for a missing class or VAT code).
struct Dati_costo_articolo
{
    double costo_ult = 0, cos_med_po = 0;
    double prezzo_1 = 0;
    double sconto_classe = 0; // TAB_CLS.SCONTOA_M
    double aliquota = 0;      // TAB_IVA.ALIQUOTA
    double costo_lav = 0, costo_alt = 0;
};
// The value the CASE gives for that article.
double Costo_articolo_statistica(const Dati_costo_articolo &a, Scelta_costo scelta, bool prezzi_ivati,
                                 Altro_costo altro = Altro_costo::Nessuno);
double Costo_mezzo(int cvend, double costo);

// The article analyses' cost, record by record: the chosen cost (plus the
// working cost when asked and the cost is above 0), else list price 1 less
// the discount class's purchase discounts (net of VAT first with scorporo),
// more than three discounts folded into one; never negative.
struct Articolo_costo_analisi
{
    double costo_ult = 0, cos_med_po = 0, costo_lav = 0;
    double prezzo_1 = 0;
    QString clasconti{};
    double aliquota = 0;          // rate of the article's VAT code, 0 when none or not found
    bool classe_trovata = false;  // the class is in TAB_CLS
    bool classe_attiva = true;    // its ATTIVA is not "N"
    double sconti_classe[6] = {}; // SCONTOA_1 .. SCONTOA_6
};
double Costo_articolo_analisi(const Articolo_costo_analisi &a, Scelta_costo scelta, bool scorporo_listino,
                              bool con_lavorazione = false);
// The class-discount fallback of a missing cost: the price (already net of
// VAT) less the non-zero purchase discounts of a class found and active, more
// than three folded into one; 0 when the class gives no discount.
double Prezzo_sconti_classe(double prezzo, bool classe_trovata, bool classe_attiva, const double (&sconti_classe)[6]);

} // namespace vorn

/*
 * Two variants of one quotation list, for suppliers and for customers, differ here in nothing but
 * the settings they hand to Lista_preventivi. Neither class adds state or methods beyond its
 * constructor, so a change of behaviour belongs in the base and reaches both lists, while a change
 * of table, label or state letter belongs in one settings block.
 */
#include "reports/per_numero/u_ssprenum.h"

namespace vorn {

TFM_SSPRENUM *FM_SSPRENUM = nullptr;
TFM_SSPRECLINUM *FM_SSPRECLINUM = nullptr;

// The supplier side marks an open quotation with the letter D and reads its taxable amount from
// TOTIMPO, where the customer side uses A and TIMP. The designated fields must stay in the order
// the settings structure declares them, or the code does not compile.
TFM_SSPRENUM::TFM_SSPRENUM(QWidget *owner)
    : Lista_preventivi(owner, {.cliente = false,
                               .nome = QStringLiteral("FM_SSPRENUM"),
                               .titolo = QStringLiteral(" Preventivi Fornitori - Lista per Numero"),
                               .testate = QStringLiteral("OFFFOR"),
                               .righe = QStringLiteral("OFFFMOV"),
                               .conti = QStringLiteral("FORNITOR"),
                               .pagamenti = QStringLiteral("_PAGXOFF.DBF"),
                               .modello = QStringLiteral("Offerte Fornitori - Lista per numero.RTM"),
                               .titolo_excel = QStringLiteral("Lista Preventivi Fornitori"),
                               .stato_aperto = QStringLiteral("D"),
                               .testo_aperto = QStringLiteral("Da confermare"),
                               .stati = {QStringLiteral("Tutte"), QStringLiteral("Da confermare"),
                                         QStringLiteral("Confermate"), QStringLiteral("Sospese")},
                               .imponibile = QStringLiteral("TOTIMPO")})
{
}

// The open state needs two wordings here: "Aperta" for a single quotation and "Aperte" in the list
// of choices, whereas the supplier list uses "Da confermare" for both.
TFM_SSPRECLINUM::TFM_SSPRECLINUM(QWidget *owner)
    : Lista_preventivi(owner, {.cliente = true,
                               .nome = QStringLiteral("FM_SSPRECLINUM"),
                               .titolo = QStringLiteral(" Preventivi Clienti - Lista per Numero"),
                               .testate = QStringLiteral("PREVENTI"),
                               .righe = QStringLiteral("PREVEMOV"),
                               .conti = QStringLiteral("CLIENTI"),
                               .pagamenti = QStringLiteral("_PAGXPRE.DBF"),
                               .modello = QStringLiteral("Offerte Clienti - Lista per numero.RTM"),
                               .titolo_excel = QStringLiteral("Lista Preventivi Clienti"),
                               .stato_aperto = QStringLiteral("A"),
                               .testo_aperto = QStringLiteral("Aperta"),
                               .stati = {QStringLiteral("Tutte"), QStringLiteral("Aperte"),
                                         QStringLiteral("Confermate"), QStringLiteral("Sospese")},
                               .imponibile = QStringLiteral("TIMP")})
{
}

} // namespace vorn

/*
 * Sets up the document list of acceptance coupons on top of Lista_documenti_base. The constructor
 * passes the form's name, title, settings file and hints; the overrides supply the columns, the
 * words for a state letter and the SQL sort clause. The free function at the end hands the global
 * form pointer and the caller's parameters to the shared routine that shows the list.
 */
#include "lists/u_listadoctagli.h"

#include "lists/colonne_liste.h"

#include <QHash>

namespace vorn {

TFM_LISTADOCTAGLI *FM_LISTADOCTAGLI = nullptr;

TFM_LISTADOCTAGLI::TFM_LISTADOCTAGLI(QWidget *owner)
    : Lista_documenti_base(owner, {{QStringLiteral("TFM_LISTADOCTAGLI"), QStringLiteral(" Tagliandi di Accettazione"),
                                    QStringLiteral("_DBTAGLI.INI"), QStringLiteral("Seleziona il tagliando ed esce"),
                                    QStringLiteral(" [Invio] Conferma - [Esc] Abbandona  - [CTRL+S] Ricerca avanzata")},
                                   false,
                                   {}})
{
}

std::vector<ui::GridColumn> TFM_LISTADOCTAGLI::Colonne() const
{
    // The copy is not const because two captions are replaced below. The code relies on at least
    // three columns coming back, as it reads indexes 0 to 2.
    std::vector<ui::GridColumn> conto = Colonne_conto(2, "CLIENTI", "cliente", 300);
    conto[0].caption = QStringLiteral("mmcc");
    conto[1].caption = QStringLiteral("ssss");
    return {Colonna_numero(70),
            Colonna_data(3),
            Colonna_lista("STATO", "S", 20),
            Colonna_totale("TGEN", "totale generale", 110),
            conto[0],
            conto[1],
            conto[2],
            Colonna_lista("NOMINATIVO", "nominativo", 300, 1, "04+UPPER(\"\u00B0\")"),
            Colonna_lista("ADDETTO", "addetto", 150),
            Colonna_lista("OGGETTO", "oggetto", 300, 1, "05+UPPER(\"\u00B0\")"),
            Colonna_lista("DESCSTATO", "tipo stato", 120, 3),
            Colonna_totale("TIVA", "totale IVA", 120),
            Colonna_totale("TIMP", "totale imponibile", 120)};
}

QString TFM_LISTADOCTAGLI::Descrizione_stato(const QString &stato) const
{
    static const QHash<QString, QString> kStati{
        {QStringLiteral("I"), QStringLiteral("inserito")},  {QStringLiteral("P"), QStringLiteral("preventivo")},
        {QStringLiteral("T"), QStringLiteral("in attesa")}, {QStringLiteral("L"), QStringLiteral("lavorato")},
        {QStringLiteral("R"), QStringLiteral("ritirato")},  {QStringLiteral("A"), QStringLiteral("annullato")},
        {QStringLiteral("S"), QStringLiteral("smaltito")}};
    // The match is exact, so "L" gives "lavorato", while a lower-case or unknown letter gives an
    // empty text.
    return kStati.value(stato);
}

QString TFM_LISTADOCTAGLI::Ordine_ricerca(int ordine) const
{
    // Orders 4 and 5 agree with the "04+" and "05+" seek keys set in Colonne. Rows with the same
    // name or subject then follow by date and number.
    switch (ordine) {
    case 1:
        return QStringLiteral("ORDER BY A.NUMERO ");
    case 4:
        return QStringLiteral("ORDER BY A.NOMINATIVO,A.DATA,A.NUMERO ");
    case 5:
        return QStringLiteral("ORDER BY A.OGGETTO,A.DATA,A.NUMERO ");
    default:
        return Ordine_comune(ordine, 0, 2, 3);
    }
}

int Mostra_lista_tagliandi(Parametri_lista_documenti &p)
{
    return Mostra_lista_documenti(FM_LISTADOCTAGLI, p);
}

} // namespace vorn

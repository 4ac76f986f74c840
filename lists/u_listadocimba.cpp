/*
 * Shows the packaging movements and returns the choice through the shared document list, without a
 * line detail. The one cell it works out itself is the description of the movement's kind,
 * translated from the letter in TIPO by a fixed table.
 */
#include "lists/u_listadocimba.h"

#include "lib/archivi/archivi.h"
#include "lists/colonne_liste.h"

#include <QHash>

namespace vorn {

TFM_LISTADOCIMBA *FM_LISTADOCIMBA = nullptr;

TFM_LISTADOCIMBA::TFM_LISTADOCIMBA(QWidget *owner)
    : Lista_documenti_base(owner, {{QStringLiteral("TFM_LISTADOCIMBA"), QStringLiteral(" Imballi Movimenti"),
                                    QStringLiteral("_DBIMBMOV.INI"), QStringLiteral("Seleziona il movimento ed esce"),
                                    QStringLiteral(" [Invio] Conferma - [Esc] Abbandona  - [CTRL+S] Ricerca avanzata")},
                                   false,
                                   {}})
{
    // The chooser's splitter takes every size it is dragged to, as any list's.
}

std::vector<ui::GridColumn> TFM_LISTADOCIMBA::Colonne() const
{
    ui::GridColumn numero = Colonna_numero(70);
    QFont arial(QStringLiteral("Arial"));
    // A size in pixels does not follow the screen's resolution as a size in points would.
    arial.setPixelSize(12);
    numero.font = arial;
    // The list copies numero, so its font must be set before this line.
    std::vector<ui::GridColumn> c{numero, Colonna_data(2), Colonna_maiuscola("TIPO", "tipo", 40, 0, "", true),
                                  Colonna_lista("DESCTIPO", "descrizione", 200, 3)};
    for (ui::GridColumn &x : Colonne_conto(3, "CLIENTI", "cliente", 300))
        c.push_back(x);
    c.push_back(Colonna_picture_lista("NUMDOC", "n\u00B0 documento", 100, "@ZE 999999"));
    c.push_back(Colonna_data_lista("DATDOC", "data documento", 111));
    c.push_back(Colonna_maiuscola("NOTE", "note", 400));
    return c;
}

QVariant TFM_LISTADOCIMBA::Testo_colonna(const QString &campo, const Campo_riga &riga) const
{
    if (campo != QLatin1String("DESCTIPO"))
        return Lista_documenti_base::Testo_colonna(campo, riga);
    // Built once, at the first call, and shared by all later cells. A new kind of movement needs
    // its entry here.
    static const QHash<QString, QString> kTipi{{QStringLiteral("E"), QStringLiteral("Carico Cliente")},
                                               {QStringLiteral("U"), QStringLiteral("Scarico Cliente")},
                                               {QStringLiteral("V"), QStringLiteral("Vendita")},
                                               {QStringLiteral("I"), QStringLiteral("Iniziale")},
                                               {QStringLiteral("F"), QStringLiteral("Fattura")},
                                               {QStringLiteral("N"), QStringLiteral("Nota di Credito")},
                                               {QStringLiteral("B"), QStringLiteral("DDT")}};
    // The letter comes from TIPO, not from the column asked for. Blanks and case do not matter: "
    // e" becomes "E" and shows "Carico Cliente".
    const QString tipo = riga(QStringLiteral("TIPO")).toString().trimmed().toUpper();
    // A blank kind is told apart from an unknown one: blank gives an empty cell, while "X" gives
    // "** ERRORE **".
    if (tipo.isEmpty())
        return QString();
    return kTipi.value(tipo, QStringLiteral("** ERRORE **"));
}

int Mostra_lista_movimenti_imballi(Parametri_lista_documenti &p)
{
    return Mostra_lista_documenti(FM_LISTADOCIMBA, p);
}

} // namespace vorn

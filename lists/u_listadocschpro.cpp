/*
 * Defines the production sheet list and works out two cells that are not plain fields of the
 * sheet: the quantity still available and the product description. Colonne declares them as QTADIF
 * and DESC, and Testo_colonna recognises them by those names, leaving other fields to the base.
 * The description is looked up in the ARTICOLI table at the moment it is asked for, which changes
 * that table's order and position. The constructor then restyles grids that the base has already
 * created.
 */
#include "lists/u_listadocschpro.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lists/colonne_liste.h"
#include "platform/table/table_error.h"
#include "platform/ui/grid.h"

#include <QTreeWidget>

namespace vorn {

TFM_LISTADOCSCHPRO *FM_LISTADOCSCHPRO = nullptr;

namespace {

// One picture serves the stored quantities and the calculated difference, so the three columns are
// written alike.
const QString kQuantita = QStringLiteral("@ZE 999.999.999,999");

} // namespace

TFM_LISTADOCSCHPRO::TFM_LISTADOCSCHPRO(QWidget *owner)
    : Lista_documenti_base(owner, {{QStringLiteral("TFM_LISTADOCSCHPRO"), QStringLiteral(" Schede Produzione"),
                                    QStringLiteral("_DBSCHPRO.INI"), QStringLiteral("Seleziona la scheda ed esce"),
                                    QStringLiteral(" [Invio] Conferma - [Esc] Abbandona  - [CTRL+S] Ricerca avanzata")},
                                   false,
                                   {}})
{
    // This list keeps the grid's own look: Arial, 12 pixels, its colours.
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    DBG_LIS->setFont(f);
    DBG_SQL->setFont(f);
    Aspetto_lista(DBG_LIS, false);
    TTLC_GRIGLIA->setHeaderLabels({QStringLiteral("Colonna"), QStringLiteral("Visibile")});
    resize(732, 505);
}

std::vector<ui::GridColumn> TFM_LISTADOCSCHPRO::Colonne() const
{
    ui::GridColumn numero = Colonna_numero(60);
    // The helpers bring their own captions, so number and date are built as separate variables and
    // renamed before they enter the list.
    numero.caption = QStringLiteral("Numero");
    ui::GridColumn data = Colonna_data(0, 70);
    data.caption = QStringLiteral("Data");
    ui::GridColumn desc = Colonna_lista("DESC", "Descrizione prodotto", 176, 2, "02+UPPER(\"\u00B0\")");
    desc.sourceTable = QStringLiteral("ARTICOLI");
    ui::GridColumn chiusa = Colonna_lista("CHIUSA", "C", 20);
    chiusa.alignment = Qt::AlignCenter;
    // Only a value of 1 shows an "X"; zero, null or any other number leaves the cell blank.
    chiusa.getText = [](const QVariant &v) { return v.toInt() == 1 ? QStringLiteral("X") : QString(); };
    // The available quantity is no field: the produced less the packed.
    ui::GridColumn differenza = Colonna_lista("QTADIF", "Qt\u00E0 disponibile", 83);
    differenza.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The order in this list is the order of the columns; the ones needing extra settings were
    // prepared above.
    return {numero,
            data,
            Colonna_lista("PRODOTTO", "Prodotto", 130, 1, "02+UPPER(\"\u00B0\")"),
            desc,
            Colonna_picture(Colonna_lista("QTA", "Qt\u00E0 prodotta", 83), kQuantita, 3, true),
            Colonna_picture(Colonna_lista("QTAUTI", "Qt\u00E0 confezion.", 83), kQuantita, 3, true),
            differenza,
            chiusa,
            Colonna_maiuscola("SIGLA", "Sigla", 40),
            Colonna_picture_lista("NREGCAR", "N\u00B0 Mov. Carico", 80, "@ZE 999999"),
            Colonna_picture_lista("NREGSCA", "N\u00B0 Mov. Scarico", 85, "@ZE 999999")};
}

QVariant TFM_LISTADOCSCHPRO::Testo_colonna(const QString &campo, const Campo_riga &riga) const
{
    // With 100 produced and 37.5 packed the cell shows 62.5. Nothing limits the result at zero, so
    // packing more than was produced gives a negative figure.
    if (campo == QLatin1String("QTADIF"))
        return Formatta_picture(riga(QStringLiteral("QTA")).toDouble() - riga(QStringLiteral("QTAUTI")).toDouble(),
                                {.picture = kQuantita, .decimali = 3, .strip = true});
    if (campo != QLatin1String("DESC"))
        return Lista_documenti_base::Testo_colonna(campo, riga);
    Tabella *articoli = Tabella_lookup(QStringLiteral("ARTICOLI"));
    const QString prodotto = riga(QStringLiteral("PRODOTTO")).toString().trimmed();
    // These tests come before any table access, so a hidden description column or a sheet without
    // a product costs no seek. The name joins the grid name DBG_LIS and the field DESC.
    if (Conversioni_sospese() || !articoli || !Colonna_visibile(QStringLiteral("DBG_LISDESC")) || prodotto.isEmpty())
        return QString();
    try {
        articoli->Refresh();
        articoli->SetOrder(1);
        // The code is padded with spaces to the 20 characters of the key, so "AB12" is followed by
        // sixteen spaces; a longer code is not cut. Comparing the trimmed CODICE afterwards makes
        // sure that the description belongs to this very product.
        if (articoli->Seek(prodotto.leftJustified(20, QLatin1Char(' '))) &&
            articoli->GetTrimString("CODICE") == prodotto)
            return articoli->GetTrimString("DESC");
    } catch (const TableError &e) {
        // Locked, corrupt and I/O errors are passed over without a message, while other kinds are
        // reported; both then reach the empty text below, as does an article not found.
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
    }
    return QString();
}

int Mostra_lista_schede_produzione(Parametri_lista_documenti &p)
{
    return Mostra_lista_documenti(FM_LISTADOCSCHPRO, p);
}

} // namespace vorn

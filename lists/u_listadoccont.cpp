/*
 * Shows the contracts and returns the user's choice through the shared document list. The class
 * supplies what differs from other documents: window texts, columns, the wording of the state, and
 * two cells read from the vehicle archives. Those two are found by seeking with the row's MEZZO
 * and TELAIO codes; the other cells are left to the base class.
 */
#include "lists/u_listadoccont.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "lists/colonne_liste.h"
#include "platform/table/table_error.h"

namespace vorn {

TFM_LISTADOCCONT *FM_LISTADOCCONT = nullptr;

TFM_LISTADOCCONT::TFM_LISTADOCCONT(QWidget *owner)
    : Lista_documenti_base(owner,
                           {{QStringLiteral("TFM_LISTADOCCONT"), QStringLiteral(" Contratti"),
                             QStringLiteral("_DBCONTRATTI.INI"), QStringLiteral("Seleziona il contratto ed esce"),
                             QStringLiteral(" [Invio] Conferma - [Esc] Abbandona  - [CTRL+S] Ricerca avanzata")},
                            false,
                            {}})
{
    resize(800, 600);
}

std::vector<ui::GridColumn> TFM_LISTADOCCONT::Colonne() const
{
    std::vector<ui::GridColumn> c{Colonna_numero(70), Colonna_data(0)};
    for (ui::GridColumn &x : Colonne_conto(4, "CLIENTI", "cliente", 300))
        c.push_back(x);
    c.push_back(Colonna_lista("MEZZO", "mezzo", 200));
    c.push_back(Colonna_lista("DESCMEZZO", "descrizione mezzo", 300, 3));
    // back() is the column just added, so each sourceTable line must directly follow its
    // push_back. The names are the archives Testo_colonna reads for these columns.
    c.back().sourceTable = QStringLiteral("MEZZI");
    c.push_back(Colonna_lista("TELAIO", "telaio", 200, 1, "03+UPPER(\"\u00B0\")"));
    c.push_back(Colonna_lista("TARGA", "targa", 90, 3));
    c.back().sourceTable = QStringLiteral("MEZZITEL");
    c.push_back(Colonna_maiuscola("STATO", "stato", 40, 1, "02+UPPER(\"\u00B0\")", true));
    c.push_back(Colonna_lista("DESCSTATO", "descrizione stato", 150, 3));
    c.push_back(Colonna_totale("TIMPTOT", "totale contratto", 100));
    c.push_back(Colonna_picture_lista("NUMFAT", "n\u00B0 fattura", 80, "@ZE 999999"));
    c.push_back(Colonna_data_lista("DATFAT", "data fattura", 100));
    return c;
}

// DESCMEZZO is sought in MEZZI by model alone, TARGA in MEZZITEL by model and frame. Whatever
// cannot be found shows as an empty cell.
QVariant TFM_LISTADOCCONT::Testo_colonna(const QString &campo, const Campo_riga &riga) const
{
    const bool descrizione = campo == QLatin1String("DESCMEZZO");
    if (!descrizione && campo != QLatin1String("TARGA"))
        return Lista_documenti_base::Testo_colonna(campo, riga);
    Tabella *t = Tabella_lookup(descrizione ? QStringLiteral("MEZZI") : QStringLiteral("MEZZITEL"));
    // A hidden column returns here, before any seek is spent on it.
    if (!t || !Colonna_visibile(QStringLiteral("DBG_LIS") + campo))
        return QString();
    const QString mezzo = riga(QStringLiteral("MEZZO")).toString().trimmed().toUpper();
    const QString telaio = riga(QStringLiteral("TELAIO")).toString().trimmed().toUpper();
    if (mezzo.isEmpty() || (!descrizione && telaio.isEmpty()))
        return QString();
    try {
        t->Refresh();
        t->SetOrder(1);
        // Each part is padded to 20 characters: model "ab12" becomes "AB12" plus 16 blanks. For
        // the plate the frame follows, padded likewise, which makes 40. The order and widths must
        // agree with the index on which Seek runs.
        const QString chiave =
            mezzo.leftJustified(20, u' ') + (descrizione ? QString() : telaio.leftJustified(20, u' '));
        // The found record is compared again with the trimmed upper-case codes, so a hit on
        // another model or frame yields an empty cell and not a wrong text.
        if (!t->Seek(chiave) || t->GetTrimString("CODICE").toUpper() != mezzo ||
            (!descrizione && t->GetTrimString("TELAIO").toUpper() != telaio))
            return QString();
        return t->GetTrimString(descrizione ? "DESC" : "TARGA");
    } catch (const TableError &e) {
        // Locked, corrupt and input/output errors pass quietly and leave the cell empty; other
        // kinds are shown to the user.
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
        return QString();
    }
}

// Only "F" and "A" are told apart. Everything else, a blank state included, reads as open, so a
// new state letter needs its own case here.
QString TFM_LISTADOCCONT::Descrizione_stato(const QString &stato) const
{
    if (stato == QLatin1String("F"))
        return QStringLiteral("Fatturato");
    if (stato == QLatin1String("A"))
        return QStringLiteral("Annullato");
    return QStringLiteral("Aperto");
}

int Mostra_lista_contratti(Parametri_lista_documenti &p)
{
    return Mostra_lista_documenti(FM_LISTADOCCONT, p);
}

} // namespace vorn

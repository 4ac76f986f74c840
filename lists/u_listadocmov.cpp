/*
 * Shows the stock movements with their lines and returns the choice through the shared document
 * list. These records keep number and date in N_REGISTRA and DATA_REG, so the class brings its own
 * columns, sort clauses and detail key where the other lists lean on common ones. The causal of
 * each row gives both its description and the archive in which the party's name is found. Text
 * typed on a date column is completed and checked before the base class seeks it.
 */
#include "lists/u_listadocmov.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lists/colonne_liste.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

namespace vorn {

TFM_LISTADOCMOV *FM_LISTADOCMOV = nullptr;

TFM_LISTADOCMOV::TFM_LISTADOCMOV(QWidget *owner)
    : Lista_documenti_base(owner, {{QStringLiteral("TFM_LISTADOCMOV"), QStringLiteral(" Movimenti di Magazzino"),
                                    QStringLiteral("_DBMOV.INI"),
                                    QStringLiteral("Seleziona il codice o i codici multipli evidenziati ed esce"),
                                    QStringLiteral(" Selezionare il documento e premere INVIO")},
                                   true,
                                   {QStringLiteral("MOVDET")}})
{
}

std::vector<ui::GridColumn> TFM_LISTADOCMOV::Colonne() const
{
    // No column holds NUMERO or DATA: every one can be hidden.
    ui::GridColumn numero = Colonna_picture_lista("N_REGISTRA", "numero", 65, "@ZE 999999");
    numero.tag = 1;
    // The digits before the plus agree with the order numbers in Ordine_ricerca: 01 sorts by
    // N_REGISTRA, 02 by N_DOCUMENT, 03 by DATA_REG. Change one side and the other must follow.
    numero.seekKey = QStringLiteral("01+STR(\u00B0,6)");
    ui::GridColumn data = Colonna_data_lista("DATA_REG", "data", 100);
    data.tag = 1;
    data.seekKey = QStringLiteral("03+DTOS(CTOD(\"\u00B0\"))");
    std::vector<ui::GridColumn> c{numero, data};
    c.push_back(Colonna_picture_lista("CAUSALE", "cs", 35, "@ZE 999"));
    c.push_back(Colonna_lista("DCAUSALE", "descrizione causale", 150));
    c.back().sourceTable = QStringLiteral("CAUSAMAG");
    ui::GridColumn documento = Colonna_picture_lista("N_DOCUMENT", "n\u00B0 documento", 90, "@ZE 999999");
    documento.tag = 1;
    documento.seekKey = QStringLiteral("02+STR(\u00B0,6)");
    c.push_back(documento);
    c.push_back(Colonna_data_lista("DATA_DOC", "data documento", 100));
    for (ui::GridColumn &x : Colonne_conto(4, "CLIENTI", "cliente o fornitore", 300))
        c.push_back(x);
    Aggiungi_commessa(c);
    Aggiungi_totali(c, 105);
    c.push_back(Colonna_picture_lista("N_LAVOFFIC", "n\u00B0 scheda o tagliando", 130, "@ZE 999999"));
    c.push_back(Colonna_picture_lista("NUMFAT", "n\u00B0 altro riferimento", 114, "@ZE 999999"));
    c.push_back(Colonna_data_lista("DATFAT", "data altro riferimento", 130));
    c.push_back(Colonna_lista("TIPO", "tipo", 30));
    return c;
}

// A movement's party may be a customer or a supplier, so the name column depends on both archives,
// though it is built with CLIENTI.
QStringList TFM_LISTADOCMOV::Tabelle_colonna(const ui::GridColumn &c) const
{
    if (c.field == QLatin1String("RAG_SOC"))
        return {QStringLiteral("CLIENTI"), QStringLiteral("FORNITOR")};
    return Lista_documenti_base::Tabelle_colonna(c);
}

// One seek can look in one archive only, so for the name the user is asked which.
QString TFM_LISTADOCMOV::Tabella_nome(const ui::GridColumn &c) const
{
    if (c.field != QLatin1String("RAG_SOC"))
        return Lista_documenti_base::Tabella_nome(c);
    return Chiedi_clienti_fornitori();
}

// Handles the party's name and the causal's description; both start from the row's causal, and the
// other columns go to the base class.
QVariant TFM_LISTADOCMOV::Testo_colonna(const QString &campo, const Campo_riga &riga) const
{
    const bool nome = campo == QLatin1String("RAG_SOC");
    if (!nome && campo != QLatin1String("DCAUSALE"))
        return Lista_documenti_base::Testo_colonna(campo, riga);
    // The column's name is put together from the grid's and the field's, as in "DBG_LISDCAUSALE".
    // Hidden or suspended cells return before any archive is read.
    if (Conversioni_sospese() || !Colonna_visibile(QStringLiteral("DBG_LIS") + campo))
        return QString();
    // The causal is a record number of CAUSAMAG; a missing or deleted one
    // leaves both its cells empty.
    const int causale = riga(QStringLiteral("CAUSALE")).toInt();
    if (!nome)
        return Campo_per_record(QStringLiteral("CAUSAMAG"), causale, "DESC");
    QString parte;
    // No fallback to a customer here, unlike the transport documents: a causal that cannot be read
    // leaves the name empty.
    if (!Parte_causale(causale, parte))
        return QString();
    const int mmcc = riga(QStringLiteral("MMCC")).toInt();
    const int ssss = riga(QStringLiteral("SSSS")).toInt();
    if (parte == QLatin1String("C"))
        return Nome_cliente(QStringLiteral("CLIENTI"), mmcc, ssss);
    if (parte == QLatin1String("F"))
        return Nome_cliente(QStringLiteral("FORNITOR"), mmcc, ssss);
    return QString();
}

// The later fields settle ties: in order 2, two movements with document number 12 are sorted by
// document date, then by registration date. The fields carry the prefix A, so the query using the
// clause must give the movements table that alias. Any other order number yields an empty string.
QString TFM_LISTADOCMOV::Ordine_ricerca(int ordine) const
{
    switch (ordine) {
    case 1:
        return QStringLiteral("ORDER BY A.N_REGISTRA,A.DATA_REG ");
    case 2:
        return QStringLiteral("ORDER BY A.N_DOCUMENT,A.DATA_DOC,A.DATA_REG ");
    case 3:
        return QStringLiteral("ORDER BY A.DATA_REG,A.N_REGISTRA ");
    case 4:
        return QStringLiteral("ORDER BY A.MMCC,A.SSSS,A.DATA_REG,A.N_REGISTRA ");
    default:
        return {};
    }
}

// A date typed in part is completed; one that does not exist is said so and
// sought as the empty date.
bool TFM_LISTADOCMOV::Cerca_digitato(const ui::SeekRequest &r, QString *errore)
{
    const int colonna = DBG_LIS->focusedColumn();
    // The test for a negative index must come first, since it keeps the vector from being read
    // when no column has the focus. Columns that are not dates are sought as typed.
    if (colonna < 0 || Colonne_lista()[size_t(colonna)].type != 'D')
        return Lista_documenti_base::Cerca_digitato(r, errore);
    // The request is const, so the completed date goes into a copy and the other fields of the
    // request travel on unchanged.
    ui::SeekRequest data = r;
    data.typed = Completa_data(r.typed);
    if (!Controllo_data(data.typed, true, false))
        data.typed = ui::DateEdit::kEmpty;
    return Lista_documenti_base::Cerca_digitato(data, errore);
}

// There is no separate "%" band as in the invoice and transport lists, so the lot is number 3 here
// and the notes are number 4.
std::vector<ui::GridBand> TFM_LISTADOCMOV::Bande_dettaglio() const
{
    return {{QStringLiteral("codice"), true},
            {QStringLiteral("dettaglio")},
            {QStringLiteral("% sconti")},
            {QStringLiteral("lotto")},
            {QStringLiteral("note")}};
}

std::vector<ui::GridColumn> TFM_LISTADOCMOV::Colonne_dettaglio() const
{
    std::vector<ui::GridColumn> c = Colonne_riga(false);
    c.push_back(Colonna_quantita("QTA", "qt\u00E0", 1));
    Aggiungi_prezzo_importo(c, 1);
    // The -1 stands where the other lists pass the number of their "%" band, which is missing
    // here.
    Aggiungi_sconti(c, 2, -1);
    c.push_back(Colonna_dettaglio("NLOTTO", "numero", 100, 3));
    c.push_back(Colonna_dettaglio("NOTE", "descrizione", 300, 4));
    // Takes the width of a freshly made column, so it follows the grid's default if that changes.
    c.push_back(Colonna_dettaglio("GARANZIA", "garanzia", ui::GridColumn{}.width, 4));
    c.back().visible = false;
    return c;
}

// The base key is not used, because number and date have other field names here. Nor is the causal
// added: number and date alone pick the lines.
QString TFM_LISTADOCMOV::Chiave_dettaglio(const Campo_riga &doc) const
{
    return Chiave_documento(doc(QStringLiteral("N_REGISTRA")), doc(QStringLiteral("DATA_REG")));
}

// The amount is computed from the line with both flags true, as for invoices; other fields take
// the base class's value.
QVariant TFM_LISTADOCMOV::Valore_dettaglio(const QString &campo, Tabella &righe) const
{
    if (campo == QLatin1String("IMPORTO"))
        return Importo_dettaglio(righe, true, true);
    return Lista_documenti_base::Valore_dettaglio(campo, righe);
}

int Mostra_lista_movimenti(Parametri_lista_documenti &p)
{
    return Mostra_lista_documenti(FM_LISTADOCMOV, p);
}

} // namespace vorn

/*
 * Adapts the shared Residui_base to supplier orders by adding two date windows, one on the planned
 * delivery of a line and one on the effective date of the order. The base does the selection and
 * the list; the methods here supply the fields, the tests on order and line, the value added to
 * the work row, the heading text, the extra columns and the SQL fields.
 */
#include "reports/ordini/u_ssordfres.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/ordini/residui_righe.h"
#include "platform/ui/controls.h"

namespace vorn {

TFM_SSORDFRES *FM_SSORDFRES = nullptr;

TFM_SSORDFRES::TFM_SSORDFRES(QWidget *owner)
    : Residui_base(owner,
                   {.nome = QStringLiteral("FM_SSORDFRES"),
                    .titolo = QStringLiteral(" Ordini Fornitori - Residuo "),
                    .esegui = QStringLiteral(" F10 - Visualizza")},
                   {.modello = QStringLiteral("Ordini Fornitori - Residui.RTM"),
                    .personale = false,
                    .stampa = QStringLiteral(" F9 - Stampa"),
                    .attesa = QStringLiteral(" Selezione Ordini in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate."),
                    .errore_esclusivo = true,
                    .titolo_excel = QStringLiteral("Ordini Fornitori - Residuo"),
                    .margini = true,
                    .interno = &TFM_SSORDFRES::Layout_interno,
                    .gruppi = {0, 1}},
                   {.cliente = false,
                    .lavoro = QStringLiteral("_ORDXRFO"),
                    .tabella = &Tabella_residui_fornitori,
                    .filtri = {QStringLiteral("ED_CODISO"), QStringLiteral("ED_STATUS")},
                    .voce_lista = QStringLiteral("Salto pagina tra fornitori")})
{
    TB_EXCEL->setText(QStringLiteral(" Excel"));
    TB_EXCEL->setToolTip(QStringLiteral("Esporta i dati in excel"));
    // Called from this constructor and not from the base one: while the base is being built,
    // virtual calls do not yet reach the overrides of this class.
    Costruisci();
}

TFM_SSORDFRES::~TFM_SSORDFRES() = default;

void TFM_SSORDFRES::Campi_propri()
{
    ME_DATACONINI = Data("ME_DATACONINI");
    ME_DATACONFIN = Data("ME_DATACONFIN");
    Riga_coppia(QStringLiteral("Da data consegna"), ME_DATACONINI, QStringLiteral("A data consegna"), ME_DATACONFIN);
    ME_DATAEFFINI = Data("ME_DATAEFFINI");
    ME_DATAEFFFIN = Data("ME_DATAEFFFIN");
    Riga_coppia(QStringLiteral("Da data consegna effettiva"), ME_DATAEFFINI,
                QStringLiteral("A data consegna effettiva"), ME_DATAEFFFIN);
}

// DATAEFF is on the order header, so a date outside the window drops the order with all its lines.
// The shared checks run first and can refuse it before the date is read.
bool TFM_SSORDFRES::Ordine_ok(Tabella &t) const
{
    return Residui_base::Ordine_ok(t) &&
           Data_in_intervallo(t.GetDate("DATAEFF"), ME_DATAEFFINI->date(), ME_DATAEFFFIN->date());
}

// The planned date belongs to the line, so one order can have some lines kept and others left out.
bool TFM_SSORDFRES::Riga_ok(Tabella &, Tabella &riga) const
{
    return Data_in_intervallo(riga.GetDate("CONSEGNA"), ME_DATACONINI->date(), ME_DATACONFIN->date());
}

// Copies the header date onto the work row, so the lines of one order show the same value in the
// DATAEFF column.
void TFM_SSORDFRES::Completa_riga(Tabella &lavoro, Tabella &testata, Tabella &) const
{
    lavoro.ReplaceDate("DATAEFF", testata.GetDate("DATAEFF"));
}

// The planned and effective windows are worded separately and joined in that order.
QString TFM_SSORDFRES::Testo_date_proprie() const
{
    return Testo_date(QStringLiteral("Da consegna prevista "), QStringLiteral(" a consegna prevista "),
                      QStringLiteral("Per consegna prevista fino al "), ME_DATACONINI, ME_DATACONFIN) +
           Testo_date(QStringLiteral("Da consegna effettiva "), QStringLiteral(" a consegna effettiva "),
                      QStringLiteral("Per consegna effettiva fino al "), ME_DATAEFFINI, ME_DATAEFFFIN);
}

// The second argument is the field each column shows, so it must match a field name of the work
// table.
std::vector<ui::GridColumn> TFM_SSORDFRES::Colonne_proprie() const
{
    const QString g = QStringLiteral("DBG_LIS");
    return {Colonna_lista(g, "NOTE", QStringLiteral("Note"), 3, 'C', 200),
            Colonna_lista(g, "CONSEGNA", QStringLiteral("Data consegna"), 3, 'D', 80),
            Colonna_lista(g, "DATAEFF", QStringLiteral("Data effettiva"), 3, 'D', 80)};
}

// The prefix P stands for the partner table here and O for the order in Campi_ordine. Neither list
// begins or ends with a comma, so whoever joins them into a SELECT must add the separators.
QString TFM_SSORDFRES::Campi_partner() const
{
    return QStringLiteral("P.INDIRIZZO, P.CAP, P.LOCALITA, P.PROVINCIA, P.TELEFONO, P.TELEFAX, P.CELLULARE, "
                          "P.TELRES, P.STATUS, P.RESPONSABI");
}

QString TFM_SSORDFRES::Campi_ordine() const
{
    return QStringLiteral("O.STATO, O.DATAULT, O.PAGAMENTO");
}

} // namespace vorn

/*
 * Lists the instalments of MATURATO still to be collected for a range of agents and due dates,
 * either direct remittances or unpaid items. The constructor sets up the fields, the grid and the
 * options of the base class, which also gets the built-in layout. Controlli checks the dates,
 * Istruzione builds the statement, Dopo_risultato renames a band of the grid and Etichette fills
 * the labels of the print. The index of CB_SCADENZE steers these last three, so its two entries
 * must keep their order.
 */
#include "reports/agenti/u_ssageiri.h"

#include "selezioni/intervallo_nominativi.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace vorn {

TFM_SSAGEIRI *FM_SSAGEIRI = nullptr;

TFM_SSAGEIRI::TFM_SSAGEIRI(QWidget *owner)
    : Lista_agenti(owner,
                   {.nome = QStringLiteral("FM_SSAGEIRI"),
                    .titolo = QStringLiteral(" Agenti - Lista Insoluti/Rimesse Dirette da incassare"),
                    .esegui = QStringLiteral(" F10 - Conferma la visualizzazione"),
                    .pannelli = false,
                    .una_pagina = true},
                   {.modello = QStringLiteral("Agenti - Insoluti e Rimesse da incassare.RTM"),
                    .personale = false,
                    .stampa = QStringLiteral(" F9 - Conferma la stampa"),
                    .attesa = QStringLiteral(" Selezione Agenti in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Agenti inesistenti con le selezioni impostate."),
                    .errore_esclusivo = true,
                    .margini = true,
                    .interno = &TFM_SSAGEIRI::Layout_interno,
                    .gruppi = {0}})
{
    ME_DATASCAINI = Data("ME_DATASCAINI");
    Riga(QStringLiteral("Da data scadenza"), {ME_DATASCAINI});
    ME_DATASCAFIN = Data("ME_DATASCAFIN");
    Riga(QStringLiteral("A data scadenza"), {ME_DATASCAFIN});
    CB_SCADENZE = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_SCADENZE"));
    Tag_da(CB_SCADENZE);
    CB_SCADENZE->addItems({QStringLiteral("Rimesse dirette"), QStringLiteral("Insoluti")});
    Riga(QStringLiteral("Tipo scadenze"), {CB_SCADENZE});

    const QString g = QStringLiteral("DBG_LIS");
    const QString importo = QStringLiteral("@ZE 999.999.999,99");
    // The fourth argument is the band of the column. The lines after the list go by position: 0 is
    // the name the rows are grouped on, 2 and 3 are the amounts of the instalment.
    std::vector<ui::GridColumn> c{
        Colonna_lista(g, "NOMINATIVO", QStringLiteral("Nominativo"), 0, 'C', 200),
        Colonna_lista(g, "SCADENZA", QStringLiteral("Scadenza"), 0, 'D', 80),
        Colonna_lista(g, "T_RATA", QStringLiteral("Importo rata"), 0, 'N', 100, importo),
        Colonna_lista(g, "T_PROVRATA", QStringLiteral("Importo Provv."), 0, 'N', 100, importo),
        Colonna_lista(g, "NUMERO", QStringLiteral("Numero"), 1, 'N', 60, QStringLiteral("@ZE 999999")),
        Colonna_lista(g, "DATA", QStringLiteral("Data"), 1, 'D', 80),
        Colonna_lista(g, "T_PROV", QStringLiteral("Provvigione"), 2, 'N', 100, importo),
        Colonna_lista(g, "T_FATTURA", QStringLiteral("Documento"), 2, 'N', 100, importo),
        Colonna_lista(g, "MMCC_CLI", QStringLiteral("MMCC"), 3, 'N', 45, QStringLiteral("@ZE 9999")),
        Colonna_lista(g, "SSSS_CLI", QStringLiteral("SSSS"), 3, 'N', 45, QStringLiteral("@ZE 9999")),
        Colonna_lista(g, "RAG_SOC", QStringLiteral("Cliente"), 3, 'C', 240)};
    c[0].visible = false;
    // Amounts of the instalment are summed, those of the document are not: T_FATTURA and T_PROV
    // repeat on each instalment, so a document of 300 in three parts would count 900.
    Piede_somma_con_zero(c[2]);
    Piede_somma_con_zero(c[3]);
    QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    // The due dates' band must stay first, as Dopo_risultato renames the front one.
    auto lista = std::make_unique<Lista_selezione>(v->parentWidget(), g, std::move(c),
                                                   std::vector<ui::GridBand>{{QStringLiteral(" SCADENZA"), true},
                                                                             {QStringLiteral(" Documento")},
                                                                             {QStringLiteral(" TOTALE")},
                                                                             {QStringLiteral(" Cliente")}});
    v->addWidget(lista->griglia);
    Imposta_griglia(std::move(lista), v->parentWidget());
}

TFM_SSAGEIRI::~TFM_SSAGEIRI() = default;

QByteArray TFM_SSAGEIRI::Layout_interno()
{
    Layout_stampa l;
    l.titolo = QStringLiteral("AGENTI - SCADENZE DA INCASSARE");
    // The agent's code keeps namesakes in separate groups; the statement orders by name and then
    // code, so each group's rows come together.
    l.gruppo = QStringLiteral("PP_STAMPA.AGENTE");
    l.colonne_gruppo = {{QStringLiteral("Agente"), QStringLiteral("NOMINATIVO"), 100}};
    // The bands cover the columns in turn: 2 + 3 + 2 + 4 = 11, the length of the list below. A
    // column added there needs its band widened too.
    l.bande = {{QStringLiteral("Documento"), 2},
               {QStringLiteral("Cliente"), 3},
               {QStringLiteral("TOTALE"), 2},
               {QStringLiteral("SCADENZA"), 4}};
    l.data = true;
    const QString somma = QStringLiteral("#,0.00;-#,0.00; ");
    // Two columns are titled Provvig.: T_PROV belongs to the whole document, T_PROVRATA to the
    // instalment. INCASSO is not in the grid and comes with the M.* of the statement.
    l.colonne = {{QStringLiteral("numero"), QStringLiteral("NUMERO"), 12, QStringLiteral("@ZE 999999"), true},
                 {QStringLiteral("data"), QStringLiteral("DATA"), 17},
                 {QStringLiteral("mmcc"), QStringLiteral("MMCC_CLI"), 9, QStringLiteral("@ZE 9999"), true},
                 {QStringLiteral("ssss"), QStringLiteral("SSSS_CLI"), 9, QStringLiteral("@ZE 9999"), true},
                 {QStringLiteral("ragione sociale"), QStringLiteral("RAG_SOC"), 27},
                 {QStringLiteral("Fattura"), QStringLiteral("T_FATTURA"), 20, somma, true},
                 {QStringLiteral("Provvig."), QStringLiteral("T_PROV"), 16, somma, true},
                 {QStringLiteral("Data"), QStringLiteral("SCADENZA"), 17},
                 {QStringLiteral("Importo"), QStringLiteral("T_RATA"), 20, somma, true},
                 {QStringLiteral("Provvig."), QStringLiteral("T_PROVRATA"), 16, somma, true},
                 {QStringLiteral("Incasso al"), QStringLiteral("INCASSO"), 17}};
    l.somme_colonne = {QStringLiteral("T_RATA"), QStringLiteral("T_PROVRATA")};
    l.titolo_somme_gruppo = QStringLiteral("Totale");
    l.gruppo_pagina = true;
    return Layout_stampa_xml(l);
}

void TFM_SSAGEIRI::Azzera_variabili()
{
    Lista_agenti::Azzera_variabili();
    CB_SCADENZE->setCurrentIndex(0);
    Agenti->ED_CODICEINI->setFocus();
}

bool TFM_SSAGEIRI::Controlli()
{
    // The bounds compared once normalised: a start without an end runs to
    // the last date.
    if (!Date_in_ordine(ME_DATASCAINI, ME_DATASCAFIN))
        return false;
    // The previous year's work area is looked up for its warnings only: the
    // list reads this year's instalments.
    QString precedente;
    // The result does not count: the list goes ahead whatever the look-up finds.
    Area_anno(Sessione_corrente().Anno_lavoro - 1, precedente, nullptr, true);
    return true;
}

void TFM_SSAGEIRI::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    // The test on A.NOMINATIVO further down drops instalments without a matching agent; those
    // without a matching customer stay, with an empty RAG_SOC.
    sql = QStringLiteral("SELECT M.*, C.RAG_SOC, A.NOMINATIVO FROM MATURATO M "
                         "LEFT OUTER JOIN CLIENTI C ON ((M.MMCC_CLI = C.MMCC) AND (M.SSSS_CLI = C.SSSS)) "
                         "LEFT OUTER JOIN AGENTI A ON (M.AGENTE = A.CODICE) ");
    // Without a start the undated instalments are taken too. The brackets are needed: the
    // conditions added next are joined with AND, which binds tighter than OR.
    sql += ME_DATASCAINI->date().isValid() ? QStringLiteral("WHERE (M.SCADENZA BETWEEN ?3 AND ?4) ")
                                           : QStringLiteral("WHERE ((M.SCADENZA <= ?4) OR (M.SCADENZA IS NULL)) ");
    // COALESCE keeps the rows with a null PAGATA: NOT applied to a null comparison is null again,
    // and the row would be dropped.
    sql += QStringLiteral("AND (M.STAMPARE IS NOT NULL) AND NOT (UPPER(TRIM(COALESCE(M.PAGATA, ''))) = 'S') ");
    // The two kinds can overlap: the first choice does not look at INSOLUTO, so an unpaid
    // instalment of type 2 is in both lists.
    sql += CB_SCADENZE->currentIndex() == 1 ? QStringLiteral("AND (UPPER(TRIM(COALESCE(M.INSOLUTO, ''))) = 'S') ")
                                            : QStringLiteral("AND (M.TIPOSCAD = 2) ");
    sql += QStringLiteral("AND (UPPER(A.NOMINATIVO) >= ?1) AND (UPPER(A.NOMINATIVO) <= ?2) ");
    if (Solo_attivi())
        sql += QStringLiteral("AND (A.ATTIVO <> 1) ");
    // Two agents of one name stay apart, each its own group of the print.
    sql += QStringLiteral("ORDER BY UPPER(A.NOMINATIVO), M.AGENTE, M.SCADENZA, M.NUMERO");
    const QDate a = ME_DATASCAFIN->date().isValid() ? ME_DATASCAFIN->date() : QDate(2099, 12, 31);
    // The placeholders are numbered, so the four values stay in place even when ?3 is absent from
    // the text; the start is then an empty text that the statement does not use.
    valori = {SqlValue::text(Agenti->Da().toUpper().toStdString()), SqlValue::text(Agenti->A().toUpper().toStdString()),
              SqlValue::text(ME_DATASCAINI->date().toString(QStringLiteral("yyyy-MM-dd")).toStdString()),
              SqlValue::text(a.toString(QStringLiteral("yyyy-MM-dd")).toStdString())};
}

void TFM_SSAGEIRI::Dopo_risultato()
{
    // The due dates' band names the kind listed.
    std::vector<ui::GridBand> b = Lista()->griglia->bands();
    if (!b.empty()) {
        b.front().caption =
            CB_SCADENZE->currentIndex() == 1 ? QStringLiteral("INSOLUTI") : QStringLiteral("RIMESSE DIRETTE");
        // b is a copy of the grid's bands, so the new caption takes effect when it is set back.
        Lista()->griglia->setBands(std::move(b));
    }
}

std::vector<std::pair<QString, QString>> TFM_SSAGEIRI::Etichette() const
{
    const QDate da = ME_DATASCAINI->date(), a = ME_DATASCAFIN->date();
    // The same default as in the statement, so a start alone prints a period ending on the last
    // day of 2099. An end alone reads "fino al", and no dates at all read COMPLETO.
    const QString fine = Data_testo(a.isValid() ? a : QDate(2099, 12, 31));
    QString periodo = da.isValid()
                          ? QStringLiteral("Periodo elaborato : ") + Data_testo(da) + QStringLiteral(" - ") + fine
                      : a.isValid() ? QStringLiteral("Periodo elaborato fino al ") + fine
                                    : QStringLiteral("Periodo elaborato : COMPLETO");
    const QString titolo = CB_SCADENZE->currentIndex() == 1 ? QStringLiteral("INSOLUTI DA INCASSARE")
                                                            : QStringLiteral("RIMESSE DIRETTE DA INCASSARE");
    return {{QStringLiteral("LBS_INTE2"), periodo},
            {QStringLiteral("LBS_INTESTAZIONE"), titolo},
            {QStringLiteral("LBS_DATAELAB"), Data_testo(ME_DATAELAB->date())},
            {QStringLiteral("LBS_LISTA"), titolo}};
}

} // namespace vorn

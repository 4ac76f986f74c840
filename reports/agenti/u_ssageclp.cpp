/*
 * Lists the customers of a range of agents with the totals of their commissioned documents, read
 * by one SQL statement and shown in a grid, a print and an Excel export. The constructor hands the
 * base class the texts, the template name and the built-in layout, then adds the period fields and
 * the grid. The overrides give the statement with its values, the labels of the print and the
 * page-break layout. Statement, grid columns and layout meet through field names, so a field
 * renamed in one has to be renamed in the others.
 */
#include "reports/agenti/u_ssageclp.h"

#include "selezioni/intervallo_nominativi.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace vorn {

TFM_SSAGECLP *FM_SSAGECLP = nullptr;

// The built-in layout is passed through a lambda because Layout_interno takes a parameter: a
// default argument is not part of a function pointer's type. Group 0 is the first grid column, the
// agent's name.
TFM_SSAGECLP::TFM_SSAGECLP(QWidget *owner)
    : Lista_agenti(owner,
                   {.nome = QStringLiteral("FM_SSAGECLP"),
                    .titolo = QStringLiteral(" Agenti - Clienti Provvigioni"),
                    .esegui = QStringLiteral(" F10 - Conferma"),
                    .pannelli = false,
                    .una_pagina = true},
                   {.modello = QStringLiteral("Agenti - Clienti provvigioni.RTM"),
                    .personale = false,
                    .attesa = QStringLiteral(" Selezione Agenti in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Agenti inesistenti con le selezioni impostate."),
                    .errore_esclusivo = true,
                    .titolo_excel = QStringLiteral("Agenti - Clienti Provvigioni"),
                    .interno = [] { return Layout_interno(); },
                    .gruppi = {0}})
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la visualizzazione"));
    TB_EXCEL->setText(QStringLiteral(" Esporta i dati in Excel"));
    TB_EXCEL->setToolTip(QStringLiteral("Esporta i dati in Excel"));
    // Inactive agents are not in the list; typed, they are told so.
    Agenti->Filtro_lista(QStringLiteral("ATTIVO<>1"));
    Agenti->Trovato([](const Tabella &t) {
        if (t.GetInteger("ATTIVO") == 1)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nAgente non attivo."));
    });
    ME_DATAINI = Data("ME_DATAINI");
    Riga(QStringLiteral("Data iniziale"), {ME_DATAINI});
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data finale"), {ME_DATAFIN});
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    Tag_da(CB_TIPOLISTA);
    CB_TIPOLISTA->addItems({QStringLiteral("Normale"), QStringLiteral("Salto pagina tra agenti")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});

    const QString g = QStringLiteral("DBG_LIS");
    // The fourth argument is the band: 0 falls under Cliente, 1 under TOTALE. The lines below
    // address columns by position, so a column added in the middle shifts them: 4, 5 and 6 are
    // TPROV, TGEN and TNET, 0 is the name the rows are grouped on and the last is the agent's
    // code.
    std::vector<ui::GridColumn> c{
        Colonna_lista(g, "NOMINATIVO", QStringLiteral("Nominativo"), 0, 'C', 200),
        Colonna_lista(g, "MMCC", QStringLiteral("mmcc"), 0, 'N', 45, QStringLiteral("@ZE 9999")),
        Colonna_lista(g, "SSSS", QStringLiteral("ssss"), 0, 'N', 45, QStringLiteral("@ZE 9999")),
        Colonna_lista(g, "RAG_SOC", QStringLiteral("Cliente"), 0, 'C', 260),
        Colonna_lista(g, "TPROV", QStringLiteral("Provvigione"), 1, 'N', 100, QStringLiteral("@ZE 999.999.999,99")),
        Colonna_lista(g, "TGEN", QStringLiteral("Documento"), 1, 'N', 100, QStringLiteral("@ZE 999.999.999,99")),
        Colonna_lista(g, "TNET", QStringLiteral("Netto Merce"), 1, 'N', 100, QStringLiteral("@ZE 999.999.999,99")),
        Colonna_lista(g, "CODICE", QStringLiteral("Codice"), 0, 'N', 40)};
    c[0].visible = false;
    c.back().visible = false;
    for (int i : {4, 5, 6})
        Piede_somma_con_zero(c[size_t(i)]);
    QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    auto lista = std::make_unique<Lista_selezione>(
        v->parentWidget(), g, std::move(c),
        std::vector<ui::GridBand>{{QStringLiteral(" Cliente"), true}, {QStringLiteral(" TOTALE")}});
    v->addWidget(lista->griglia);
    Imposta_griglia(std::move(lista), v->parentWidget());
}

TFM_SSAGECLP::~TFM_SSAGECLP() = default;

QByteArray TFM_SSAGECLP::Layout_interno(bool salto)
{
    Layout_stampa l;
    l.titolo = QStringLiteral("AGENTI - LISTA CLIENTI PROVVIGIONI");
    l.orizzontale = true;
    // Grouped on the code, not the name, so that namesakes are not merged. This needs the rows of
    // one code next to each other, which the statement's ordering by name and then code gives.
    l.gruppo = QStringLiteral("PP_STAMPA.CODICE");
    l.colonne_gruppo = {{QStringLiteral("Cod."), QStringLiteral("CODICE"), 12, QStringLiteral("#0"), true},
                        {QStringLiteral("Nominativo"), QStringLiteral("NOMINATIVO"), 80}};
    // Each band spans the next columns in turn: 3 + 3 + 1 covers the seven columns below.
    l.bande = {{QStringLiteral("Cliente"), 3}, {QStringLiteral("TOTALE"), 3}, {QStringLiteral("% Prov."), 1}};
    l.data = true;
    l.colonne = {{QStringLiteral("mmcc"), QStringLiteral("MMCC"), 12, QStringLiteral("@ZE 9999"), true},
                 {QStringLiteral("ssss"), QStringLiteral("SSSS"), 12, QStringLiteral("@ZE 9999"), true},
                 {QStringLiteral("ragione sociale"), QStringLiteral("RAG_SOC"), 90},
                 {QStringLiteral("Provvigione"), QStringLiteral("TPROV"), 30, QStringLiteral("#,0.00;-#,0.00; "), true},
                 {QStringLiteral("Documento"), QStringLiteral("TGEN"), 30, QStringLiteral("#,0.00;-#,0.00; "), true},
                 {QStringLiteral("Netto Merce"), QStringLiteral("TNET"), 30, QStringLiteral("#,0.00;-#,0.00; "), true},
                 {QStringLiteral("media"), QStringLiteral("PERPROV"), 18, QStringLiteral("#,0.##"), true}};
    // PERPROV has no sum: percentages do not add up, and 5% and 10% on two customers would read as
    // 15%.
    l.somme_colonne = {QStringLiteral("TPROV"), QStringLiteral("TGEN"), QStringLiteral("TNET")};
    l.titolo_somme_gruppo = QStringLiteral("Totale Agente");
    if (salto) {
        l.gruppo_pagina = true;
        l.senza_etichette = {QStringLiteral("LBS_INTE1")};
    } else {
        l.titolo_somme = QStringLiteral("Totale Generale");
    }
    return Layout_stampa_xml(l);
}

// An empty template name means the built-in layout is in use, and that is when it is replaced; a
// template file keeps its own page rules whatever the combo says.
void TFM_SSAGECLP::Prepara_stampa(report::Report &r)
{
    // "Salto pagina tra agenti" on the built-in print.
    if (r.templateFileName.isEmpty() && CB_TIPOLISTA->currentIndex() == 1)
        r.loadFromXml(Layout_interno(true));
}

void TFM_SSAGECLP::Azzera_variabili()
{
    Lista_agenti::Azzera_variabili();
    CB_TIPOLISTA->setCurrentIndex(0);
    Agenti->ED_CODICEINI->setFocus();
}

void TFM_SSAGECLP::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    // Template for a signed amount, %1 being the field: causes of type N or Z subtract. An invoice
    // of 100 and a credit of 30 give 70. A null type fails the test and counts as positive.
    const QString segno = QStringLiteral("IIF(UPPER(TRIM(F.TIPO_CAUSA)) IN ('N','Z'), -F.%1, F.%1)");
    // The conditions on F and S turn the outer joins on documents and causes into inner ones: an
    // agent without commissioned documents gets no row. A document whose customer is missing
    // stays, with an empty name. PERPROV is commission over net goods: 50 on 1000 gives 50 * 100 /
    // 1000 = 5, and the test for zero keeps the division defined.
    sql = QStringLiteral("SELECT A.NOMINATIVO, A.CODICE, F.MMCC, F.SSSS, C.RAG_SOC, SUM(") + segno.arg(u"TGEN") +
          QStringLiteral(") AS TGEN, SUM(") + segno.arg(u"TMERA") + QStringLiteral(") AS TNET, SUM(") +
          segno.arg(u"TPROV") + QStringLiteral(") AS TPROV, SUM(") + segno.arg(u"TMERA") +
          QStringLiteral(") AS TMERA, ") +
          // The commission on the net goods, 0 when either is 0.
          QStringLiteral("IIF((SUM(%1) <> 0) AND (SUM(%2) <> 0), SUM(%2) * 100 / SUM(%1), 0) AS PERPROV")
              .arg(segno.arg(u"TMERA"), segno.arg(u"TPROV")) +
          QStringLiteral(" FROM AGENTI A LEFT OUTER JOIN FATTURE F ON (A.CODICE = F.CODAGE) "
                         "LEFT OUTER JOIN CLIENTI C ON ((F.MMCC = C.MMCC) AND (F.SSSS = C.SSSS)) "
                         "LEFT OUTER JOIN CAUSAMAG S ON (S.CODICE = F.CODCAUSA) "
                         "WHERE (UPPER(A.NOMINATIVO) >= ?1) AND (UPPER(A.NOMINATIVO) <= ?2) AND (F.TPROV <> 0) "
                         "AND ((S.FATTURATO1 = 'S') OR (S.FATTURATO2 = 'S'))");
    if (Solo_attivi())
        sql += QStringLiteral(" AND (A.ATTIVO <> 1)");
    // The end defaults to the last date; without a start the undated
    // documents count too.
    sql += ME_DATAINI->date().isValid() ? QStringLiteral(" AND (F.DATA BETWEEN ?3 AND ?4)")
                                        : QStringLiteral(" AND ((F.DATA <= ?4) OR (F.DATA IS NULL))");
    // Two agents of one name stay apart, each its own group of the print.
    sql += QStringLiteral(" GROUP BY 1, 2, 3, 4, 5 ORDER BY UPPER(A.NOMINATIVO), A.CODICE, UPPER(C.RAG_SOC)");
    // Four values in both cases: the placeholders are numbered, so ?4 stays the end date even when
    // the text has no ?3, and the empty text of a missing start goes unused. The names are
    // upper-cased to match UPPER() in the statement.
    valori = {SqlValue::text(Agenti->Da().toUpper().toStdString()), SqlValue::text(Agenti->A().toUpper().toStdString()),
              SqlValue::text(ME_DATAINI->date().toString(QStringLiteral("yyyy-MM-dd")).toStdString()),
              SqlValue::text((ME_DATAFIN->date().isValid() ? ME_DATAFIN->date() : QDate(2099, 12, 31))
                                 .toString(QStringLiteral("yyyy-MM-dd"))
                                 .toStdString())};
}

// The period shows the text of the date fields, not the far end date put in the statement when the
// field is empty.
std::vector<std::pair<QString, QString>> TFM_SSAGECLP::Etichette() const
{
    return {{QStringLiteral("LBS_INTE1"),
             QStringLiteral("Agente iniziale : ") + Agenti->Da() + QStringLiteral(" - Agente Finale : ") + Agenti->A()},
            {QStringLiteral("LBS_INTE2"), QStringLiteral("Periodo elaborato dal ") + ME_DATAINI->dateText() +
                                              QStringLiteral(" - ") + ME_DATAFIN->dateText()},
            {QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->dateText()}};
}

} // namespace vorn

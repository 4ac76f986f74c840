// The three-year order statistics of the customer orders by number: per
// agent and customer the orders of the three configured abbreviations in
// the working year and the two before, the customer's turnover of the same
// years, grouped by region and agent.

#include "reports/per_numero/u_ssordcnum.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/ini/ini_file.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorn {

namespace {

// The count columns: abbreviation k (F, A, V) of year index y (1..3).
QString Colonna_conteggio(int sigla, int anno)
{
    // The index runs 0 to 2 and is not checked here; the callers loop over exactly that range.
    static const char *const kLettere[] = {"F", "A", "V"};
    // Index 1 with year 3 gives "A_3". The same name serves as SQL alias, type hint and grid
    // field, so a change here reaches all three together, while the order of the letters must keep
    // matching the order of m_sigle.
    return QStringLiteral("%1_%2").arg(QLatin1String(kLettere[sigla])).arg(anno);
}

// Rounds to a whole number and writes it the Italian way: 1234.6 becomes "1.235" with migliaia and
// "1235" without, where the dots are taken out again.
QString Testo_intero(double x, bool migliaia)
{
    // An exact zero is shown as an empty cell, which keeps the sparse count columns readable.
    if (x == 0)
        return QString();
    return QLocale(QLocale::Italian)
        .toString(qint64(std::llround(x)))
        .remove(migliaia ? QString() : QStringLiteral("."));
}

} // namespace

// Fills m_sigle and decides m_statistica_attiva, the switch that TB_STATISTICAClick checks before
// doing anything.
void TFM_SSORDCNUM::Leggi_opzioni_statistica()
{
    // Off first, so that a missing or unreadable option file leaves the statistics disabled even
    // after an earlier successful read.
    m_statistica_attiva = false;
    const QString file =
        QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/SSORDCNUM.ini"));
    IniFile ini;
    if (!ini.load(file.toStdString()) || !ini.found())
        return;
    const QString s = QStringLiteral("ATTIVA");
    // The keys are SIGLA1 to SIGLA3 for indexes 0 to 2. Trimming matters twice: a blank value
    // counts as empty below, and the text is later compared with TRIM(SIGLA_ORD).
    for (int i = 0; i < 3; ++i)
        m_sigle[i] = ini.readString(s, QStringLiteral("SIGLA%1").arg(i + 1)).trimmed();
    // STATISTICA must be exactly 1 and all three abbreviations filled in; one empty abbreviation
    // is enough to keep the function off.
    m_statistica_attiva = ini.readInteger(s, QStringLiteral("STATISTICA")) == 1 && !m_sigle[0].isEmpty() &&
                          !m_sigle[1].isEmpty() && !m_sigle[2].isEmpty();
}

// Builds the command, the page and an empty grid once. The captions that depend on the
// abbreviations and on the working year are only placeholders here and are set by
// TB_STATISTICAClick at each run.
void TFM_SSORDCNUM::Costruisci_statistica()
{
    TB_STATISTICA = Comando_selezione("TB_STATISTICA", QStringLiteral(" Statistica ultimi 3 anni"),
                                      QStringLiteral("Statistica degli ultimi 3 anni per sigla"));
    QObject::connect(TB_STATISTICA, &QToolButton::clicked, this, [this] { TB_STATISTICAClick(); });
    Mostra_comando(TB_STATISTICA, false);
    QVBoxLayout *v = Pagina("dxTS_STATISTICA", QStringLiteral("Statistica"));
    // The page is the widget that owns the returned layout. It has to be stored before the buttons
    // are made, since the helper below uses it as their parent.
    dxTS_STATISTICA = v->parentWidget();
    auto *barra = new QHBoxLayout;
    auto bottone = [this, barra](const char *nome, const char *testo, const char *suggerimento) {
        auto *b = new ui::ToolButton(QString::fromUtf8(testo), dxTS_STATISTICA, QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(suggerimento));
        barra->addWidget(b);
        return b;
    };
    TB_ESPANDI = bottone("TB_ESPANDI", " Espandi", "Espande la lista");
    TB_RAGGRUPPA = bottone("TB_RAGGRUPPA", " Raggruppa", "Raggruppa la lista");
    TB_EXPEXC = bottone("TB_EXPEXC", " Esporta in Excel", "Esporta i dati in Excel");
    barra->addStretch(1);
    v->addLayout(barra);
    QObject::connect(TB_ESPANDI, &QToolButton::clicked, this, [this] { Espandi_statistica(true); });
    QObject::connect(TB_RAGGRUPPA, &QToolButton::clicked, this, [this] { Espandi_statistica(false); });
    // m_statistica does not exist yet at this point; it is created further down and is read only
    // when the button is clicked.
    QObject::connect(TB_EXPEXC, &QToolButton::clicked, this, [this] {
        Esporta_griglia_excel(QStringLiteral("Statistica Ordini Clienti ultimi 3 anni per sigla"),
                              *m_statistica->griglia, SB_INFO);
    });

    const QString g = QStringLiteral("DBG_STA");
    auto col = [&g](const char *campo, const char *titolo, int banda, char tipo, int larghezza) {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, tipo, larghezza);
    };
    std::vector<ui::GridColumn> c{col("REGIONE", "regione", 0, 'C', 120), col("NOMINATIVO", "agente", 0, 'C', 160),
                                  col("CLIENTE", "cliente", 0, 'C', 260), col("INDIRIZZO", "indirizzo", 1, 'C', 180),
                                  col("CAP", "cap", 1, 'C', 50),          col("LOCALITA", "locallità", 1, 'C', 140),
                                  col("PROVINCIA", "prov.", 1, 'C', 40),  col("CELLULARE", "cellulare", 1, 'C', 110),
                                  col("EMAIL", "email", 1, 'C', 180)};
    for (int anno = 1; anno <= 3; ++anno) {
        for (int s = 0; s < 3; ++s) {
            // A named byte array, because constData() points into it and must stay valid for the
            // call on the next line.
            const QByteArray campo = Colonna_conteggio(s, anno).toLatin1();
            // Year n has its counts on band 2n and its turnover on band 2n+1: year 1 uses 2 and 3,
            // year 3 uses 6 and 7. The field name stands as caption until the abbreviations are
            // put in.
            ui::GridColumn x = col(campo.constData(), campo.constData(), 2 * anno, 'N', 55);
            x.getText = [](const QVariant &v) { return Testo_intero(v.toDouble(), false); };
            x.footerSummary = x.groupSummary = ui::Summary::Sum;
            // The group sums with thousands, the grid's foot without.
            x.summaryText = [](double v) { return Testo_intero(v, true); };
            x.footerText = [](double v) { return Testo_intero(v, false); };
            x.footerBold = x.groupBold = true;
            c.push_back(x);
        }
        const QByteArray campo = QStringLiteral("TF_%1").arg(anno).toLatin1();
        ui::GridColumn t = col(campo.constData(), "fatturato", 2 * anno + 1, 'N', 95);
        t.getText = [](const QVariant &v) { return Testo_intero(v.toDouble(), true); };
        t.footerSummary = t.groupSummary = ui::Summary::Sum;
        t.summaryText = [](double v) { return Testo_intero(v, true); };
        t.footerBold = t.groupBold = true;
        c.push_back(t);
    }
    c.push_back(col("D_MAX", "ultimo ordine", 8, 'D', 85));
    // Region and agent are the grouping levels passed to Carica, so they are hidden as columns.
    // The indexes rely on these two being first in the list above.
    c[0].visible = c[1].visible = false;
    // Grouping is allowed on these four fields only; names, addresses, counts and amounts are
    // excluded.
    for (ui::GridColumn &x : c)
        x.canGroup = x.field == u"REGIONE" || x.field == u"NOMINATIVO" || x.field == u"CAP" || x.field == u"PROVINCIA";
    // Nine bands: 0 and 1 for the customer's data, 2 to 7 for the three year pairs, 8 for the last
    // order date. A further year would move the date band and this size.
    std::vector<ui::GridBand> bande(9);
    bande[8].caption = QStringLiteral("DATA");
    m_statistica = std::make_unique<Lista_selezione>(dxTS_STATISTICA, g, std::move(c), std::move(bande));
    v->addWidget(m_statistica->griglia, 1);
}

void TFM_SSORDCNUM::Espandi_statistica(bool espandi)
{
    // Override cursors are stacked, so each set needs its own restore on the way out.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (espandi)
        m_statistica->griglia->expandAll();
    else
        m_statistica->griglia->collapseAll();
    QApplication::restoreOverrideCursor();
}

// Works in three SQL steps: order counts into _ORAF1, turnover into _FAAF1, then both joined to
// the customers for the grid. The later steps read the tables written by the earlier ones, so
// their order is fixed. On an error or an empty result the form is reset through Azzera_variabili
// and the pages stay as they are.
void TFM_SSORDCNUM::TB_STATISTICAClick()
{
    if (!m_statistica_attiva)
        return;
    const Sessione &s = Sessione_corrente();
    const int y = s.Anno_lavoro;
    const int agente = Agente();
    const QString comune = s.Area_comune_2;
    const auto tabella = [&s](const char *nome) {
        const QString n = QString::fromLatin1(nome);
        return Tabella_anno_sql(n, s.Area_1);
    };
    // Work tables left by a previous run are deleted before the SELECT INTO steps create them
    // again. Both spellings of the extension are tried because file names may be case sensitive.
    for (const char *f : {"_ORAF1", "_FAAF1"})
        for (const char *e : {".DBF", ".dbf"})
            QFile::remove(QDir(comune).filePath(QString::fromLatin1(f) + QString::fromLatin1(e)));
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, QStringLiteral(" Selezione Ordini in corso ..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // The orders of each abbreviation and year, per agent and customer (the
    // years are the program's own numbers, written as such: a bound number
    // does not compare with YEAR()).
    std::vector<SqlValue> valori;
    // Three separate parameter lists, one for each part of the statement, are joined later in the
    // order in which the parts appear in the SQL text.
    Parametri_sql p;
    QStringList somme, conteggi;
    // Names and sizes of the columns that the first INTO creates; they have to match the aliases
    // in the SELECT.
    Colonne_into tipi;
    tipi.Numero(QStringLiteral("CODAGE"), 4, 0)
        .Numero(QStringLiteral("MMCC"), 4, 0)
        .Numero(QStringLiteral("SSSS"), 4, 0);
    tipi.Data(QStringLiteral("D_MAX"));
    for (int anno = 1; anno <= 3; ++anno)
        for (int k = 0; k < 3; ++k) {
            // Adds 1 for each order with this abbreviation and year. Year index 1 is the working
            // year itself: with 2024, indexes 1, 2 and 3 give 2024, 2023 and 2022.
            const QString somma = QStringLiteral("SUM(IIF((TRIM(SIGLA_ORD)=%1) AND (YEAR(DATA)=%2),1,0))")
                                      .arg(p.Testo(m_sigle[k]), QString::number(y - anno + 1));
            somme << somma + QStringLiteral(" AS ") + Colonna_conteggio(k, anno);
            conteggi << somma;
            tipi.Numero(Colonna_conteggio(k, anno), 6, 0);
        }
    // HAVING repeats the sums: their values again, in the same order.
    Parametri_sql h;
    QStringList avere;
    for (int anno = 1; anno <= 3; ++anno)
        for (int k = 0; k < 3; ++k) {
            // Joined with OR, so an agent and customer pair stays when at least one of the nine
            // counts is above zero.
            avere << QStringLiteral("SUM(IIF((TRIM(SIGLA_ORD)=%1) AND (YEAR(DATA)=%2),1,0))>0")
                         .arg(h.Testo(m_sigle[k]), QString::number(y - anno + 1));
        }
    Parametri_sql w;
    QString dove = QStringLiteral(" WHERE (NUMERO>0) AND (MMCC>0) AND (SSSS>0) ");
    // Zero or a negative number means no restriction, hence the orders of all agents.
    if (agente > 0)
        dove += QStringLiteral("AND (CODAGE=%1) ").arg(w.Intero(agente));
    // D_MAX is taken over every order that passes the WHERE, whatever its abbreviation or year,
    // since those two are tested only inside the sums.
    const QString passo1 = QStringLiteral("SELECT CODAGE,MMCC,SSSS,MAX(DATA) AS D_MAX,") + somme.join(u',') +
                           QStringLiteral(" INTO ") + Percorso_tabella_sql(comune, QStringLiteral("_ORAF1")) +
                           QStringLiteral(" FROM ") + tabella("ORDCLI") + dove +
                           QStringLiteral("GROUP BY CODAGE,MMCC,SSSS HAVING ") + avere.join(QStringLiteral(" OR "));
    // The values go in the order SELECT, WHERE, HAVING, although the WHERE list was filled last.
    // With an agent chosen that is 9 + 1 + 9 = 19 values, otherwise 18.
    valori = p.Valori();
    valori.insert(valori.end(), w.Valori().begin(), w.Valori().end());
    valori.insert(valori.end(), h.Valori().begin(), h.Valori().end());

    QStringList fatturati, fatt_avere;
    for (int anno = 1; anno <= 3; ++anno)
        fatturati << QStringLiteral("SUM(IIF(ANNO=%1,TOT_1+TOT_2,0)) AS TF_%2").arg(y - anno + 1).arg(anno);
    for (int anno = 1; anno <= 3; ++anno)
        fatt_avere << QStringLiteral("SUM(IIF(ANNO=%1,TOT_1+TOT_2,0))>0").arg(y - anno + 1);
    // One row per customer with a column for each year, kept if at least one of the three years
    // has turnover. The years are written into the text, so this step has no values to bind.
    const QString passo2 = QStringLiteral("SELECT MMCC,SSSS,") + fatturati.join(u',') + QStringLiteral(" INTO ") +
                           Percorso_tabella_sql(comune, QStringLiteral("_FAAF1")) + QStringLiteral(" FROM ") +
                           tabella("CLSTOFAT") +
                           QStringLiteral(" WHERE (ANNO>0) AND (MMCC>0) AND (SSSS>0) AND ((TOT_1+TOT_2)>0) "
                                          "GROUP BY MMCC,SSSS HAVING ") +
                           fatt_avere.join(QStringLiteral(" OR "));
    Colonne_into tipi_f;
    tipi_f.Numero(QStringLiteral("MMCC"), 4, 0).Numero(QStringLiteral("SSSS"), 4, 0);
    for (int anno = 1; anno <= 3; ++anno)
        tipi_f.Numero(QStringLiteral("TF_%1").arg(anno), 15, 2);

    // Name and additions in lower case, followed by the two codes: "BAR SPORT" with 12 and 345
    // becomes "bar sport - 12/345". The outer TRIM drops the blanks left by empty additions.
    QStringList campi{QStringLiteral("LOWER(TRIM(TRIM(C.RAG_SOC)||' '||TRIM(C.DE_AGG1)||' '||TRIM(C.DE_AGG2)))||' - '||"
                                     "CAST(C.MMCC AS INTEGER)||'/'||CAST(C.SSSS AS INTEGER) AS CLIENTE"),
                      QStringLiteral("C.INDIRIZZO,C.LOCALITA,C.PROVINCIA,C.CAP,C.CELLULARE,C.EMAIL")};
    QStringList positivi;
    for (int anno = 1; anno <= 3; ++anno)
        for (int k = 0; k < 3; ++k) {
            campi << QStringLiteral("O.") + Colonna_conteggio(k, anno);
            positivi << QStringLiteral("(O.") + Colonna_conteggio(k, anno) + QStringLiteral(">0)");
        }
    campi << QStringLiteral("O.D_MAX,F.TF_1,F.TF_2,F.TF_3")
          << QStringLiteral("LOWER(A.NOMINATIVO)||' - '||CAST(O.CODAGE AS INTEGER) AS NOMINATIVO")
          << QStringLiteral("LOWER(P.REGIONE) AS REGIONE");
    // The condition on the O columns drops customers without a matching order row, because a NULL
    // count is not above zero. Turnover, agent and province may be missing without losing the row.
    // The sort follows the grouping: region, agent, then province and postal code.
    const QString passo3 =
        QStringLiteral("SELECT ") + campi.join(u',') + QStringLiteral(" FROM ") + tabella("CLIENTI") +
        QStringLiteral(" C LEFT OUTER JOIN ") + Percorso_tabella_sql(comune, QStringLiteral("_ORAF1")) +
        QStringLiteral(" O ON ((C.MMCC=O.MMCC) AND (C.SSSS=O.SSSS)) LEFT OUTER JOIN ") +
        Percorso_tabella_sql(comune, QStringLiteral("_FAAF1")) +
        QStringLiteral(" F ON ((C.MMCC=F.MMCC) AND (C.SSSS=F.SSSS)) LEFT OUTER JOIN ") + tabella("AGENTI") +
        QStringLiteral(" A ON (O.CODAGE=A.CODICE) LEFT OUTER JOIN ") + tabella("TAB_PRV") +
        QStringLiteral(" P ON (UPPER(C.PROVINCIA)=P.PROV) WHERE ") + positivi.join(QStringLiteral(" OR ")) +
        QStringLiteral(" ORDER BY UPPER(P.REGIONE),NOMINATIVO,UPPER(C.PROVINCIA),C.CAP");

    SqlConnection sql;
    sql.setConnectPath(comune.toStdString());
    sql.setReadOnly(true);
    SqlRowSet righe;
    QString errore;
    // Zero means success; 1 covers the connection and the order counts, 2 the turnover and the
    // final join. The number appears in the error message.
    int fase = 0;
    if (!sql.connect()) {
        errore = sql.lastError();
        fase = 1;
    } else {
        sql.setIntoHints(tipi.Elenco());
        if (!sql.open(passo1, righe, valori)) {
            errore = sql.lastError();
            fase = 1;
        } else {
            // The hints of the first step describe other columns and must be replaced before the
            // second INTO runs.
            sql.setIntoHints(tipi_f.Elenco());
            if (!sql.open(passo2, righe) || !sql.open(passo3, righe)) {
                errore = sql.lastError();
                fase = 2;
            }
        }
    }
    // Status text and cursor are put back before any message, so this holds for success, error and
    // empty result alike.
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, QString());
    QApplication::restoreOverrideCursor();
    if (fase > 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL %1.\nFine Lavoro.\n\n").arg(fase) +
                         errore);
        Azzera_variabili();
        return;
    }
    if (righe.recordCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate."));
        Azzera_variabili();
        return;
    }
    // The counts under their abbreviations, the years on the bands.
    for (int anno = 1; anno <= 3; ++anno) {
        // Columns are looked up by field name, and k is captured by value because each caption
        // needs its own index.
        for (int k = 0; k < 3; ++k)
            m_statistica->Modifica_colonna(m_statistica->Colonna(Colonna_conteggio(k, anno)),
                                           [this, k](ui::GridColumn &c) { c.caption = m_sigle[k]; });
    }
    // The bands are changed on a copy and handed back whole. With 2024 as working year, bands 4
    // and 5 become "ORDINI - SIGLA 2023" and "ANNO 2023".
    std::vector<ui::GridBand> bande = m_statistica->griglia->bands();
    for (int anno = 1; anno <= 3; ++anno) {
        bande[size_t(2 * anno)].caption = QStringLiteral("ORDINI - SIGLA ") + QString::number(y - anno + 1);
        bande[size_t(2 * anno + 1)].caption = QStringLiteral("ANNO ") + QString::number(y - anno + 1);
    }
    m_statistica->griglia->setBands(std::move(bande));
    m_statistica->Carica(
        righe, {m_statistica->Colonna(QStringLiteral("REGIONE")), m_statistica->Colonna(QStringLiteral("NOMINATIVO"))});
    m_statistica->griglia->setOwnGroupPanelHint(
        QStringLiteral("Trascina le colonne con la freccia per raggruppare i dati"));
    // From here on the form shows only the statistics: the page is brought up first, then the list
    // pages and the list's commands are taken away. This is reached only with at least one row
    // loaded.
    Mostra_risultato(dxTS_STATISTICA);
    Togli_pagina(Pagina_griglie());
    Togli_pagina(dxTS_ACCONTI);
    DX_DOCUMENTO->setTabVisible(0, false);
    for (ui::ToolButton *b : {TB_PRINT, TB_EXCEL, TB_SU, TB_GIU, TB_RIP, TB_MODIFICA})
        Mostra_comando(b, false);
    m_statistica->griglia->expandAll();
    m_statistica->griglia->setFocus();
}

} // namespace vorn

/*
 * Prints, for the selected products, either a detailed sheet of components with cost and weight or
 * a one-row summary comparing the last cost with the calculated one. Conferma runs a chain of
 * statements on one connection: #APPART holds the products, #APPCOM their components, #APPTOT the
 * total costs and, when a variation range is set, #APPGEN the rows still to be filtered. Each step
 * reads tables filled by earlier ones, so their order is fixed. Printing and the designer both go
 * through Scegli_modello, which keeps the layout in line with the list type.
 */
#include "production/u_ssdbscpr.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "production/layout_lista_scheda_prodotto.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace vorn {

namespace {

// The template name stays empty because it depends on the list type and is picked in
// Scegli_modello. Conferma shows errore_sql for a failed connection or statement, and vuoto when
// no row is left.
Descrizione_report_distinta descrizioneScheda()
{
    return {.nome_form = QStringLiteral("FM_SSDBSCPR"),
            .titolo = QStringLiteral(" Distinta Base - Lista Scheda Prodotto"),
            .modello = {},
            .errore_sql =
                QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire"),
            .vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."),
            .tabelle = {QStringLiteral("ARTCOM"), QStringLiteral("ARTDBASE"), QStringLiteral("ARTICOLI"),
                        QStringLiteral("DITTA"), QStringLiteral("FORNITOR"), QStringLiteral("GRUPPI"),
                        QStringLiteral("TIPOPROD"), QStringLiteral("TIPOSTMA")}};
}

QByteArray layoutDettagliato()
{
    return QByteArray(kLayout_lista_scheda_prodotto);
}

} // namespace

// The combos are read by index elsewhere, so the order of their items matters: 0 in CB_COSTO is
// the last cost, 1 in CB_TIPOLISTA is the summary. The detailed layout loaded at the end is the
// one held until Scegli_modello replaces it.
TFM_SSDBSCPR::TFM_SSDBSCPR(QWidget *owner) : Report_distinta(owner, descrizioneScheda())
{
    CB_COSTO = new ui::ComboBox(this, QStringLiteral("CB_COSTO"));
    CB_COSTO->addItems({QStringLiteral("Costo ultimo"), QStringLiteral("Costo ordinato")});
    Pannello()->addRow(QStringLiteral("Valorizzazione"), CB_COSTO);
    CB_TIPOLISTA = new ui::ComboBox(this, QStringLiteral("CB_TIPOLISTA"));
    CB_TIPOLISTA->addItems({QStringLiteral("Dettagliata"), QStringLiteral("Riepilogativa")});
    Pannello()->addRow(QStringLiteral("Tipo lista"), CB_TIPOLISTA);
    // Both bounds are percentages with three decimals, compared with MARGINE in Conferma; a field
    // left at 0 sets no bound.
    auto variazione = [this](const char *nome, int lunghezza) {
        auto *e = new ui::AlignEdit(this, QString::fromLatin1(nome));
        e->setMaxLength(lunghezza);
        e->setNumDec(3);
        return e;
    };
    AE_VARIAINI = variazione("AE_VARIAINI", 9);
    AE_VARIAFIN = variazione("AE_VARIAFIN", 11);
    Riga_distinta(Pannello(), QStringLiteral("Da variazione"),
                  {AE_VARIAINI, new QLabel(QStringLiteral("a variazione"), this), AE_VARIAFIN});
    Chiudi_pannello();
    Report().loadFromXml(layoutDettagliato());
}

// Takes the text shown in the combo, so rewording an item there changes the printed heading too.
QString TFM_SSDBSCPR::Coda_intestazione() const
{
    return QStringLiteral("Valorizzazione : ") + CB_COSTO->currentText() + QStringLiteral("  ");
}

// Fills #APPART, which the later steps of Conferma join. COSTOPRO is taken from COSTO_ULT whatever
// CB_COSTO says, since it is the figure the calculated cost is compared with; a null or negative
// cost becomes 0. A product with no ARTDBASE row gets a null FATTORE, which the next step treats
// as no divisor.
bool TFM_SSDBSCPR::Istruzione(QString &sql, Parametri_sql &p, QString &)
{
    // Step 1: one row a selected product (the range on the code as stored).
    QStringList mezzi;
    // These twelve columns take positions 4 to 15 of the select, and COSTOPRO and DATA_U_COS are
    // 16 and 17. GROUP BY lists those 17 by number and leaves out the sum, so adding or removing a
    // column means changing that list as well.
    for (int i = 1; i <= 12; ++i)
        mezzi << QStringLiteral("ARTDBASE.MEZZO%1 AS MEZZO%1").arg(i);
    sql = QStringLiteral("SELECT ARTCOM.CODICEPRO AS CODICEPRO, UPPER(ARTICOLI.DESC) AS DESCART, ARTDBASE.FATTORE AS "
                         "FATTORE, ") +
          mezzi.join(QStringLiteral(", ")) +
          QStringLiteral(", CASE WHEN ARTICOLI.COSTO_ULT > 0 THEN ARTICOLI.COSTO_ULT ELSE 0 END AS COSTOPRO, "
                         "ARTICOLI.DATA_U_COS AS DATA_U_COS, SUM(ARTCOM.QTACOM) AS TOTQTA INTO #APPART FROM ARTCOM "
                         "ARTCOM LEFT JOIN ARTICOLI ARTICOLI ON ARTCOM.CODICEPRO = ARTICOLI.CODICE LEFT JOIN ARTDBASE "
                         "ARTDBASE ON ARTCOM.CODICEPRO = ARTDBASE.CODICE WHERE ") +
          Condizioni(QStringLiteral("ARTICOLI"), QStringLiteral("ARTCOM.CODICEPRO"), p, false) +
          QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17");
    return true;
}

// Tries the template file of the chosen list first and falls back on a built-in layout.
// m_tipo_layout remembers which list the held layout belongs to, so that a layout already right is
// not reloaded.
void TFM_SSDBSCPR::Scegli_modello()
{
    const int tipo = CB_TIPOLISTA->currentIndex();
    const bool riepilogo = tipo == 1;
    const QString nome = riepilogo ? QStringLiteral("Distinta - Lista Scheda Prodotto RP.rtm")
                                   : QStringLiteral("Distinta - Lista Scheda Prodotto.rtm");
    QString errore;
    bool manca = false;
    // manca singles out the missing file: that outcome alone goes on to the built-in layouts
    // below, while the others leave here with the type recorded.
    if (Carica_modello(nome, true, errore, manca) || !manca) {
        m_tipo_layout = tipo;
        return;
    }
    // No file: the layout held stays when it is of this list; the other
    // list's gives way to this one's built-in layout (the held detailed
    // layout would print the summary rows on the wrong fields).
    if (m_tipo_layout == tipo)
        return;
    m_tipo_layout = tipo;
    // The field names in the columns must match the aliases of the summary select in Conferma,
    // such as COSTODIF and MARGINE; renaming one side means renaming the other.
    if (riepilogo)
        Report().loadFromXml(
            Layout_stampa_xml({.titolo = QStringLiteral("SCHEDA PRODOTTO - Riepilogo Costi e Variazioni"),
                               .colonne = {{QStringLiteral("PRODOTTO"), QStringLiteral("CODICEPRO"), 30},
                                           {QStringLiteral("DESCRIZIONE"), QStringLiteral("DESCART"), 80},
                                           {QStringLiteral("Costo Ultimo"), QStringLiteral("COSTOPRO"), 26,
                                            QStringLiteral("#,0.0000"), true, true},
                                           {QStringLiteral("Costo calcolato"), QStringLiteral("COSTOTOT"), 26,
                                            QStringLiteral("#,0.0000"), true, true},
                                           {QStringLiteral("Differenza"), QStringLiteral("COSTODIF"), 26,
                                            QStringLiteral("#,0.0000"), true, true},
                                           {QStringLiteral("Variazione %"), QStringLiteral("MARGINE"), 24,
                                            QStringLiteral("#,0.###"), true}},
                               .orizzontale = true}));
    else
        Report().loadFromXml(layoutDettagliato());
    // The layout now held came from no file, so the name of a template loaded earlier must not
    // stay attached to it.
    Report().templateFileName.clear();
}

// The layout has to match the list type before the base class opens the designer on it.
void TFM_SSDBSCPR::Disegna()
{
    Scegli_modello();
    Report_distinta::Disegna();
    Pulizia();
}

// Returns true when the print succeeded. A failed statement, an empty result and a finished print
// each end with Pulizia, so the selections are reset in every case.
bool TFM_SSDBSCPR::Conferma()
{
    Stacca_disegno();
    const Descrizione_report_distinta &d = Descrizione();
    SqlConnection sql;
    Prepara_connessione_archivi(sql);
    // Declared outside the block below because the print reads the rows after the busy cursor is
    // gone.
    SqlRowSet righe;
    // Clears the status text, reports and resets, then returns false so that a failing step can
    // leave with a single return.
    auto fallita = [this, &d]() {
        SB_INFO->setSimpleText({});
        Mostra_messaggio(d.errore_sql);
        Pulizia();
        return false;
    };
    {
        ui::BusyCursor clessidra;
        if (!sql.connect())
            return fallita();
        // The chosen cost is tried first and the other one stands in when it is not above 0. With
        // "Costo ultimo", a COSTO_ULT of 0 and a COSTO_ORD of 2.5 give a cost of 2.5 and TIPOCOS
        // 'O'; with neither above 0 the cost is 0 and the letter empty.
        const bool costo_ultimo = CB_COSTO->currentIndex() == 0;
        const QString primo = costo_ultimo ? QStringLiteral("COSTO_ULT") : QStringLiteral("COSTO_ORD");
        const QString secondo = costo_ultimo ? QStringLiteral("COSTO_ORD") : QStringLiteral("COSTO_ULT");
        const QString lettera1 = costo_ultimo ? QStringLiteral("'U'") : QStringLiteral("'O'");
        const QString lettera2 = costo_ultimo ? QStringLiteral("'O'") : QStringLiteral("'U'");
        const QString c1 = QStringLiteral("C.") + primo, c2 = QStringLiteral("C.") + secondo;
        const QString costo = QStringLiteral("(CASE WHEN %1 > 0 THEN %1 WHEN %2 > 0 THEN %2 ELSE 0 END)").arg(c1, c2);
        const bool per_desc = Ordine() == 2;
        const QString ordine = per_desc ? QStringLiteral(" ORDER BY DESCART, LIVELLOCOM")
                                        : QStringLiteral(" ORDER BY CODICEPRO, LIVELLOCOM");
        // Percentage by which the calculated cost exceeds the last cost, or 0 when either is 0.
        // Adding 0.000049 before cutting to four decimals rounds a positive value: costs of 5
        // against 3 give 66.66666..., then 66.666715, then 66.6667.
        const QString margine = QStringLiteral(
            "TRUNCATE((CASE WHEN T.COSTOTOT <> 0 AND A.COSTOPRO <> 0 THEN (T.COSTOTOT - A.COSTOPRO) / A.COSTOPRO * "
            "100 ELSE 0 END) + 0.000049, 4) AS MARGINE");
        QStringList mezzi;
        for (int i = 1; i <= 12; ++i)
            mezzi << QStringLiteral("A.MEZZO%1").arg(i);
        const double da = AE_VARIAINI->value(), a = AE_VARIAFIN->value();
        // With a range set, the final select writes to #APPGEN instead of being the result,
        // because MARGINE is computed there and can be filtered by name only in a further select.
        const bool limiti = da != 0 || a != 0;
        const bool riepilogo = CB_TIPOLISTA->currentIndex() == 1;
        // The summary needs just the totals and the products, one row each. The detailed list has
        // one row for a component, with the product's columns repeated on it; its left join on
        // ARTDBASE keeps components that have no sheet of their own.
        const QString finale =
            riepilogo
                ? QStringLiteral("SELECT DISTINCT T.CODICEPRO AS CODICEPRO, A.DESCART AS DESCART, A.COSTOPRO AS "
                                 "COSTOPRO, A.DATA_U_COS AS DATA_U_COS, T.COSTOTOT AS COSTOTOT, T.COSTOTOT - "
                                 "A.COSTOPRO AS COSTODIF, ") +
                      margine + (limiti ? QStringLiteral(" INTO #APPGEN") : QString()) +
                      QStringLiteral(" FROM #APPTOT T JOIN #APPART A ON T.CODICEPRO = A.CODICEPRO") +
                      (per_desc ? QStringLiteral(" ORDER BY DESCART") : QStringLiteral(" ORDER BY CODICEPRO"))
                : QStringLiteral("SELECT DISTINCT C.CODICECOM AS CODICECOM, C.LIVELLOCOM AS LIVELLOCOM, C.CODICEPRO AS "
                                 "CODICEPRO, C.DESCCOM AS DESCCOM, C.COSTO AS COSTO, C.COSTOART AS COSTOART, "
                                 "C.TIPOCOS AS TIPOCOS, C.PESO AS PESO, A.DESCART AS DESCART, A.FATTORE AS FATTORE, ") +
                      mezzi.join(QStringLiteral(", ")) +
                      QStringLiteral(", A.COSTOPRO AS COSTOPRO, A.DATA_U_COS AS DATA_U_COS, A.TOTQTA AS TOTQTA, "
                                     "S.SIMBOLI AS SIMBOLI, S.FRASI AS FRASI, S.CONSIGLI AS CONSIGLI, S.NOMECH1 AS "
                                     "NOMECH1, S.NOMECH2 AS NOMECH2, S.NUMEROCASS AS NUMEROCASS, S.NUMEROCEE AS "
                                     "NUMEROCEE, T.COSTOTOT AS COSTOTOT, ") +
                      margine + (limiti ? QStringLiteral(" INTO #APPGEN") : QString()) +
                      QStringLiteral(" FROM #APPCOM C JOIN #APPART A ON C.CODICEPRO = A.CODICEPRO JOIN #APPTOT T ON "
                                     "C.CODICEPRO = T.CODICEPRO LEFT JOIN ARTDBASE S ON C.CODICECOM = S.CODICE") +
                      (per_desc ? QStringLiteral(" ORDER BY A.DESCART, C.LIVELLOCOM")
                                : QStringLiteral(" ORDER BY C.CODICEPRO, C.LIVELLOCOM"));
        struct Passo
        {
            const char *stato;
            QString istruzione;
        };
        Parametri_sql p1;
        QString primo_passo, errore;
        // Must run before the list of steps is built, which copies the text, and it fills p1 with
        // the values for that text.
        Istruzione(primo_passo, p1, errore);
        // COSTO is the unit cost times the quantity over FATTORE, cut to four decimals: cost 2.5,
        // quantity 3 and FATTORE 4 give 1.875. With a TOTQTA of 12 the same row has a PESO of 25.
        // COSTOTOT then adds up these already truncated costs, so it agrees with the rows printed.
        const std::vector<Passo> passi{
            {" Selezione Articoli in corso ...", primo_passo},
            // DESCART rides along for the order by description.
            {" Selezione Fase 1/2 in corso ...",
             QStringLiteral("SELECT DISTINCT ARTCOM.CODICECOM AS CODICECOM, ARTCOM.LIVELLOCOM AS LIVELLOCOM, "
                            "ARTCOM.CODICEPRO AS CODICEPRO, UPPER(C.DESC) AS DESCCOM, A.DESCART AS DESCART, "
                            "TRUNCATE(%1 * (CASE WHEN A.FATTORE <> 0 THEN ARTCOM.QTACOM / A.FATTORE ELSE "
                            "ARTCOM.QTACOM END), 4) AS COSTO, %1 AS COSTOART, CASE WHEN %2 > 0 THEN %4 WHEN %3 > 0 "
                            "THEN %5 ELSE '' END AS TIPOCOS, CASE WHEN A.TOTQTA = 0 THEN 0 ELSE ARTCOM.QTACOM / "
                            "A.TOTQTA * 100 END AS PESO INTO #APPCOM FROM ARTCOM ARTCOM JOIN #APPART A ON "
                            "ARTCOM.CODICEPRO = A.CODICEPRO LEFT JOIN ARTICOLI C ON ARTCOM.CODICECOM = C.CODICE")
                     .arg(costo, c1, c2, lettera1, lettera2) +
                 ordine},
            {" Selezione Fase 2/2 in corso ...",
             QStringLiteral("SELECT CODICEPRO, SUM(COSTO) AS COSTOTOT INTO #APPTOT FROM #APPCOM GROUP BY CODICEPRO "
                            "ORDER BY CODICEPRO")},
            {" Riepilogo Finale in corso ...", finale}};
        for (size_t i = 0; i < passi.size(); ++i) {
            SB_INFO->setSimpleText(QString::fromLatin1(passi[i].stato));
            // Painted at once, since the statement that follows holds up the interface until it
            // ends.
            SB_INFO->repaintNow();
            static const Parametri_sql nessuno;
            // The first statement alone carries parameters; the others work on the temporary
            // tables and get an empty list. Every step reuses righe, so after the loop it holds
            // the outcome of the last one.
            if (!sql.open(passi[i].istruzione, righe, i == 0 ? p1.Valori() : nessuno.Valori()))
                return fallita();
        }
        // A range of 5 to 0 becomes MARGINE >= 5 with no upper bound. At least one bound is not 0
        // here, so the WHERE is not left empty, and the rows read replace those in righe.
        if (limiti) {
            // The variation range, bounds that are 0 not counting.
            Parametri_sql p;
            QStringList dove;
            if (da != 0)
                dove << QStringLiteral("MARGINE >= ") + p.Reale(da);
            if (a != 0)
                dove << QStringLiteral("MARGINE <= ") + p.Reale(a);
            if (!sql.open(QStringLiteral("SELECT * FROM #APPGEN WHERE ") + dove.join(QStringLiteral(" AND ")), righe,
                          p.Valori()))
                return fallita();
        }
        SB_INFO->setSimpleText({});
    }
    if (righe.recordCount() == 0) {
        Mostra_messaggio(d.vuoto);
        Pulizia();
        return false;
    }
    // Comes before the headings and before the tag is read below, because it may replace the
    // layout held.
    Scegli_modello();
    Intestazioni();
    std::unique_ptr<report::Pipeline> sorgente = report::rowsetPipeline(QStringLiteral("PP_STAMPA"), righe);
    QString errore;
    // The Tag is not set by this list.
    const bool ok = Stampa_righe(*sorgente, Report().layout().tag, errore);
    // A print that fails with no error text ends without a message; the caller still gets false.
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + errore);
    Pulizia();
    return ok;
}

} // namespace vorn

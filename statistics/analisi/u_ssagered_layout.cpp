// The built-in layout of the agents' productivity statement: A4 portrait,
// one agent a page numbered from 1; headings and separators in bold across
// the page without a value, the other rows with their value (a percentage
// on sections 4 to 7) and a line to write the evaluation on.

#include "statistics/analisi/u_ssagered.h"

#include "platform/report/report_model.h"
#include "statistics/comune/layout_analisi.h"

namespace vorn {

// Builds the statement's template in memory and returns it as UTF-8 XML; being static, it reads no
// field of the form. The pipelines are declared first, then come the page heading, the group on
// the agent and a single detail band. The rows are read from PP_STAMPA, and the detail band lays
// five elements over one row: their visibility rules, derived from one heading test, decide which
// of them print.
QByteArray TFM_SSAGERED::Layout_interno()
{
    using report::Align;
    using report::Band;
    using report::BandKind;
    using report::Element;
    using report::ReportTemplate;
    using namespace layout_analisi;
    const QString righe = QStringLiteral("PP_STAMPA");
    // True for a heading or separator: a description that is blank, or that starts with "--" once
    // the leading spaces are dropped, so "  -- Totali" counts too. The outer brackets matter,
    // since the rules below put .NOT. in front and .AND. behind; without them the negation would
    // reach the first test alone.
    const QString titolo_riga =
        QStringLiteral("(EMPTY(TRIM(PP_STAMPA.DESCTIPO)) .OR. LEFT(LTRIM(PP_STAMPA.DESCTIPO),2)=\"--\")");
    ReportTemplate r;
    r.title = QStringLiteral("Agenti - Resoconto");
    r.landscape = false;
    r.pipeline = righe;
    r.pipelines.push_back(
        {righe,
         {QStringLiteral("NOMINATIVO"), QStringLiteral("TIPO"), QStringLiteral("VALORE"), QStringLiteral("DESCTIPO")}});
    r.pipelines.push_back(Pipeline_ditta());
    Band testata;
    testata.kind = BandKind::PageHeader;
    testata.height = 36;
    Ditta_testata(testata);
    testata.elements.push_back(Etichetta(QStringLiteral("LBS_TITOLO"), 70, 0, 90, 6,
                                         QStringLiteral("AGENTI - RESOCONTO PRODUTTIVITA'"), 11, true, Align::Center));
    testata.elements.push_back(Etichetta(QStringLiteral("LBS_DATAELAB"), 160, 0, 30, 4, {}, 8, false, Align::Right));
    testata.elements.push_back(Numero_pagina(QStringLiteral("SV_PAGINA"), 150, 5, 40));
    testata.elements.push_back(Etichetta(QStringLiteral("LBS_INTE1"), 0, 20, 190, 4, {}, 8));
    Element agente =
        Campo(QStringLiteral("DB_NOMINATIVO"), 0, 25, 150, righe, QStringLiteral("NOMINATIVO"), {}, false, Align::Left);
    agente.font.bold = true;
    agente.font.size = 9;
    testata.elements.push_back(agente);
    testata.elements.push_back(Linea(QStringLiteral("LN_TESTATA1"), 30, 190));
    testata.elements.push_back(
        Etichetta(QStringLiteral("LB_DESCRIZIONE"), 0, 31, 87, kRiga, QStringLiteral("Descrizione"), kCorpo, true));
    testata.elements.push_back(Etichetta(QStringLiteral("LB_VALORE"), 88, 31, 25, kRiga, QStringLiteral("Valore"),
                                         kCorpo, true, Align::Right));
    testata.elements.push_back(
        Etichetta(QStringLiteral("LB_VALUTAZIONI"), 116, 31, 74, kRiga, QStringLiteral("Valutazioni"), kCorpo, true));
    r.bands.push_back(testata);
    // The break is on the name, so the rows of an agent must arrive together: a name coming back
    // later would open another page, again numbered from 1.
    r.groups.push_back({.name = QStringLiteral("GR_AGENTE"),
                        .breakOn = QStringLiteral("PP_STAMPA.NOMINATIVO"),
                        .newPage = true,
                        .resetPageNo = true});

    Band dettaglio;
    dettaglio.kind = BandKind::Detail;
    dettaglio.height = kRiga + 1;
    Element titolo =
        Campo(QStringLiteral("DB_DESCTITOLO"), 0, 0.5, 180, righe, QStringLiteral("DESCTIPO"), {}, false, Align::Left);
    // The two fields carry their fonts themselves (fonts are given by rule,
    // not through hidden style labels).
    titolo.font.bold = true;
    titolo.visibleRule = titolo_riga;
    dettaglio.elements.push_back(titolo);
    Element descrizione =
        Campo(QStringLiteral("DB_DESCTIPO"), 0, 0.5, 87.313, righe, QStringLiteral("DESCTIPO"), {}, false, Align::Left);
    descrizione.visibleRule = QStringLiteral(".NOT. ") + titolo_riga;
    dettaglio.elements.push_back(descrizione);
    Element percentuale = Campo(QStringLiteral("DB_PERCENTUALE"), 88, 0.5, 25, righe, QStringLiteral("VALORE"),
                                QStringLiteral("#0.00%"), false, Align::Right);
    // This field and DB_VALORE sit on the same spot and show the same VALORE, so their TIPO ranges
    // must stay complementary. TIPO 4 and 7 print here as a percentage, TIPO 3 and 8 print there
    // as an amount; an overlap would print one figure over the other.
    percentuale.visibleRule =
        QStringLiteral(".NOT. ") + titolo_riga + QStringLiteral(" .AND. PP_STAMPA.TIPO>3 .AND. PP_STAMPA.TIPO<8");
    dettaglio.elements.push_back(percentuale);
    Element valore =
        Campo(QStringLiteral("DB_VALORE"), 88, 0.5, 25, righe, QStringLiteral("VALORE"), kImporto, false, Align::Right);
    valore.visibleRule =
        QStringLiteral(".NOT. ") + titolo_riga + QStringLiteral(" .AND. (PP_STAMPA.TIPO<=3 .OR. PP_STAMPA.TIPO>=8)");
    dettaglio.elements.push_back(valore);
    Element linea = Linea(QStringLiteral("LN_VALUTAZIONI"), kRiga, 74);
    // Starts the line under the "Valutazioni" caption: 116 plus its length of 74 ends at 190, like
    // the heading's rule.
    linea.x = 116;
    linea.visibleRule = QStringLiteral(".NOT. ") + titolo_riga;
    dettaglio.elements.push_back(linea);
    r.bands.push_back(dettaglio);
    return report::toXml(r).toUtf8();
}

} // namespace vorn

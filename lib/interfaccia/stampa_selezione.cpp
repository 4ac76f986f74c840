/*
 * Turns a Layout_stampa into the XML of a report template, and gives the selection forms a common
 * base that loads a template, fills its labels, runs the query and prints. The base methods all
 * work on one report, m_report, which outlives each run. A template has to be in it before
 * Metti_etichetta can find any label, and the labels have to be filled before Stampa_righe prints.
 * Rows and company record are attached only while printing or designing, then detached, because
 * their owners are shorter-lived than the report.
 */
#include "lib/interfaccia/stampa_selezione.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"

#include <QDir>
#include <QKeyEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vorn {

namespace {

// Escapes <, >, & and the double quote, so that a value fits both in element text and in an
// attribute written between double quotes. Apostrophes are left alone, so the result does not suit
// a single-quoted attribute that may contain one.
QString attributo(const QString &v)
{
    return v.toHtmlEscaped();
}

// The titles over the columns (a title over that many), named prefisso + the
// first column's index, at height y.
QString titoliColonne(const std::vector<std::pair<QString, int>> &titoli, const std::vector<Colonna_layout> &colonne,
                      const char *prefisso, double y, double altezza)
{
    QString x;
    double pos = 0;
    size_t prima = 0;
    for (const auto &[titolo, quante] : titoli) {
        double w = 0;
        // Each column takes its width plus a 1 mm gap, as in the caption row. Columns 20 and 30
        // wide give w = 52: the title is 51 wide, without the last gap, and the next one starts at
        // 52. The min stops a title that claims more columns than are left.
        for (size_t i = prima; i < std::min(colonne.size(), prima + size_t(quante)); ++i)
            w += colonne[i].larghezza + 1;
        // The title goes in last because arg fills the lowest-numbered marker still in the string:
        // a title holding "%3", put in earlier, would be taken for a marker.
        x += QStringLiteral("  <label name=\"%1%2\" x=\"%3\" y=\"%4\" w=\"%5\" h=\"%6\" bold=\"1\" "
                            "align=\"center\"><text>%7</text></label>\n")
                 .arg(QString::fromLatin1(prefisso))
                 .arg(prima)
                 .arg(pos)
                 .arg(y)
                 .arg(w - 1)
                 .arg(altezza)
                 .arg(attributo(titolo));
        pos += w;
        prima += size_t(quante);
    }
    return x;
}

} // namespace

// Writes the template from top to bottom: pipelines, groups, page header, group headers, detail,
// then sums. The detail loop records where the summed columns stand, so the footers can only be
// written after it. All measures are millimetres.
QByteArray Layout_stampa_xml(const Layout_stampa &l)
{
    // The printable width: 297 or 210 less the two side margins of 10 declared in the page element
    // below.
    const double larghezza = l.orizzontale ? 277 : 190;
    // The pipeline must declare the fields that the bands read. The group sums may name fields
    // that are not columns, so those are added here, unless a column has already brought them in.
    QStringList campi;
    for (const Colonna_layout &c : l.colonne_gruppo)
        campi << c.campo;
    for (const Colonna_layout &c : l.colonne)
        campi << c.campo;
    for (const Layout_stampa::Somma &c : l.somme_gruppo)
        if (!campi.contains(c.campo))
            campi << c.campo;
    QString x;
    x += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report version=\"1\" title=\"%1\" "
                        "pipeline=\"%2\">\n")
             .arg(attributo(l.titolo), l.pipeline);
    x += QStringLiteral(" <page width=\"210\" height=\"297\" orientation=\"%1\" left=\"10\" top=\"10\" "
                        "right=\"10\" bottom=\"10\"/>\n")
             .arg(l.orizzontale ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    x += QStringLiteral(" <pipeline name=\"PP_DITTA\" fields=\"DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA\"/>\n");
    x += QStringLiteral(" <pipeline name=\"%1\" fields=\"%2\"/>\n").arg(l.pipeline, campi.join(u','));
    if (!l.gruppo_esterno.isEmpty())
        x += QStringLiteral(" <group name=\"GR_ESTERNO\" breakOn=\"%1\"/>\n").arg(attributo(l.gruppo_esterno));
    // With gruppo_pagina each group opens a new page and its page numbers start again.
    if (!l.gruppo.isEmpty())
        x += QStringLiteral(" <group name=\"GR_LAYOUT\" breakOn=\"%1\"%2/>\n")
                 .arg(attributo(l.gruppo),
                      l.gruppo_pagina ? QStringLiteral(" newPage=\"1\" resetPageNo=\"1\"") : QString());
    // The four heading labels end at 43; the band titles, when there are,
    // above the column captions.
    const double y_bande = 43.5, y_colonne = l.bande.empty() ? 43.5 : 48, y_linea = y_colonne + 4.5;
    // The header ends 0.5 below its closing line. Without band titles the captions are at 43.5,
    // the line at 48 and the height is 48.5; with them 48, 52.5 and 53.
    x += QStringLiteral(" <band kind=\"pageHeader\" height=\"%1\">\n").arg(y_linea + 0.5);
    x += QStringLiteral("  <field name=\"DB_DI_RAGIONE\" x=\"0\" y=\"0\" w=\"120\" h=\"6\" size=\"11\" bold=\"1\" "
                        "pipeline=\"PP_DITTA\" field=\"DI_RAGIONE\"/>\n");
    x += QStringLiteral("  <field name=\"DB_DI_INDIRIZ\" x=\"0\" y=\"6\" w=\"120\" h=\"4.5\" pipeline=\"PP_DITTA\" "
                        "field=\"DI_INDIRIZ\"/>\n");
    x += QStringLiteral("  <field name=\"DB_DI_CAPCITT\" x=\"0\" y=\"10.5\" w=\"120\" h=\"4.5\" pipeline=\"PP_DITTA\" "
                        "field=\"DI_CAPCITT\"/>\n");
    // This attribute is in single quotes because the expression itself contains a string in double
    // quotes.
    x += QStringLiteral("  <field name=\"DB_DI_PARTITA\" x=\"0\" y=\"15\" w=\"120\" h=\"4.5\" "
                        "expression='\"P.IVA \" + PP_DITTA.DI_PARTITA'/>\n");
    x += QStringLiteral("  <sysvar name=\"SV_PAGINA\" x=\"%1\" y=\"0\" w=\"50\" h=\"5\" "
                        "align=\"right\"><text>pageofpages</text></sysvar>\n")
             .arg(larghezza - 50);
    // Both dates take the same place under the page number, so data wins when both are set.
    // LBS_DATAELAB is written empty, for the form to fill by name.
    if (l.data)
        x += QStringLiteral("  <sysvar name=\"SV_DATA\" x=\"%1\" y=\"5\" w=\"50\" h=\"5\" "
                            "align=\"right\"><text>date</text></sysvar>\n")
                 .arg(larghezza - 50);
    else if (l.data_elaborazione)
        x += QStringLiteral("  <label name=\"LBS_DATAELAB\" x=\"%1\" y=\"5\" w=\"50\" h=\"5\" "
                            "align=\"right\"><text></text></label>\n")
                 .arg(larghezza - 50);
    x += QStringLiteral("  <label name=\"LBS_TITOLO\" x=\"0\" y=\"20\" w=\"%1\" h=\"7\" size=\"12\" bold=\"1\" "
                        "align=\"center\"><text>%2</text></label>\n")
             .arg(larghezza)
             .arg(attributo(l.titolo));
    // Each label has a fixed slot, 27 + 4 * i: 27, 31, 35 and 39. One left out through
    // senza_etichette leaves its slot blank and the following ones do not move up. Names after the
    // fourth are ignored, as the captions start just below. The texts are empty until the form
    // sets them with Metti_etichetta.
    for (qsizetype i = 0; i < std::min<qsizetype>(l.etichette.size(), 4); ++i)
        if (!l.senza_etichette.contains(l.etichette[i]))
            x += QStringLiteral("  <label name=\"%1\" x=\"0\" y=\"%2\" w=\"%3\" h=\"4\"><text></text></label>\n")
                     .arg(l.etichette[i])
                     .arg(27 + 4 * i)
                     .arg(larghezza);
    // On the row of the fourth heading label, in the last 90 mm of the width.
    if (!l.legenda.isEmpty())
        x += QStringLiteral("  <label name=\"LBS_LEGENDA\" x=\"%1\" y=\"39\" w=\"90\" h=\"4\" bold=\"1\" "
                            "align=\"right\"><text>%2</text></label>\n")
                 .arg(larghezza - 90)
                 .arg(attributo(l.legenda));
    x += titoliColonne(l.bande, l.colonne, "LBB_", y_bande, 4.5);
    // The row counter takes 8 mm and a gap of 1. It needs at least one column, because it counts
    // the rows through the first column's field.
    const double inizio = l.contatore && !l.colonne.empty() ? 9 : 0;
    double pos = inizio;
    // The captions start at inizio and advance by width + 1, exactly as the detail loop does
    // further down. Change both together, or captions and values no longer line up.
    for (const Colonna_layout &c : l.colonne) {
        x += QStringLiteral("  <label name=\"LBS_%1\" x=\"%2\" y=\"%6\" w=\"%3\" h=\"4.5\" bold=\"1\"%4><text>%5</text>"
                            "</label>\n")
                 .arg(c.campo)
                 .arg(pos)
                 .arg(c.larghezza)
                 .arg(c.destra ? QStringLiteral(" align=\"right\"") : QString())
                 .arg(attributo(c.didascalia))
                 .arg(y_colonne);
        pos += c.larghezza + 1;
    }
    x +=
        QStringLiteral("  <line name=\"LN_TESTA\" x=\"0\" y=\"%2\" w=\"%1\" h=\"0.3\"/>\n").arg(larghezza).arg(y_linea);
    // The exact opposite of the rule on the group header: where the header is suppressed, the page
    // heading shows the group instead. With no rule the field is visible on every page.
    if (!l.gruppo_in_pagina.isEmpty())
        x += QStringLiteral("  <field name=\"DB_GRUPPO_PAGINA\" x=\"%1\" y=\"39\" w=\"100\" h=\"4\" bold=\"1\" "
                            "align=\"right\" expression=\"%2\" visibleRule=\"%3\"/>\n")
                 .arg(larghezza - 100)
                 .arg(attributo(l.gruppo_in_pagina),
                      attributo(l.regola_testa_gruppo.isEmpty()
                                    ? QStringLiteral(".T.")
                                    : QStringLiteral(".NOT. (") + l.regola_testa_gruppo + QStringLiteral(")")));
    x += QStringLiteral(" </band>\n");
    // A heading line of a group, an expression over the row.
    const auto testa = [&](const char *gruppo, const QString &espressione) {
        // The group's name also forms the field's name, so the two headings are DBG_GR_ESTERNO and
        // DBG_GR_LAYOUT.
        x += QStringLiteral(" <band kind=\"groupHeader\" group=\"%1\" height=\"7\">\n  <field name=\"DBG_%1\" "
                            "x=\"0\" y=\"1.5\" w=\"%2\" h=\"5\" bold=\"1\" expression=\"%3\"/>\n </band>\n")
                 .arg(QString::fromLatin1(gruppo))
                 .arg(larghezza)
                 .arg(attributo(espressione));
    };
    if (!l.gruppo_esterno.isEmpty())
        testa("GR_ESTERNO", l.testa_esterno);
    // A heading line replaces the group's columns altogether: colonne_gruppo, bande_gruppo and the
    // header's visibility rule are then not written. It is tested without looking at gruppo, but
    // GR_LAYOUT is declared only when gruppo is set, so a layout with testa_gruppo must set both.
    if (!l.testa_gruppo.isEmpty())
        testa("GR_LAYOUT", l.testa_gruppo);
    else if (!l.gruppo.isEmpty()) {
        // The titles, when there are, above the captions.
        const double y_titoli = l.bande_gruppo.empty() ? 0 : 4.5;
        // Captions at 1.5 and values at 6 end at 10.5 in a height of 12. With titles over them
        // everything moves down by 4.5: captions at 6, values at 10.5, height 16.5.
        x += QStringLiteral(" <band kind=\"groupHeader\" group=\"GR_LAYOUT\" height=\"%1\"%2>\n")
                 .arg(12 + y_titoli)
                 .arg(l.regola_testa_gruppo.isEmpty()
                          ? QString()
                          : QStringLiteral(" visibleRule=\"%1\"").arg(attributo(l.regola_testa_gruppo)));
        // The titles are laid over colonne_gruppo from 0, the same start and step as the loop
        // below.
        x += titoliColonne(l.bande_gruppo, l.colonne_gruppo, "LBGB_", 1.5, 4);
        double p = 0;
        for (const Colonna_layout &c : l.colonne_gruppo) {
            const QString destra = c.destra ? QStringLiteral(" align=\"right\"") : QString();
            x += QStringLiteral("  <label name=\"LBG_%1\" x=\"%2\" y=\"%6\" w=\"%3\" h=\"4\" bold=\"1\"%4>"
                                "<text>%5</text></label>\n")
                     .arg(c.campo)
                     .arg(p)
                     .arg(c.larghezza)
                     .arg(destra, attributo(c.didascalia))
                     .arg(1.5 + y_titoli);
            // The value stands under its caption, with the same x, width and alignment.
            x += QStringLiteral("  <field name=\"DBG_%1\" x=\"%2\" y=\"%7\" w=\"%3\" h=\"4.5\" pipeline=\"%4\" "
                                "field=\"%1\"%5%6/>\n")
                     .arg(c.campo)
                     .arg(p)
                     .arg(c.larghezza)
                     .arg(l.pipeline,
                          c.formato.isEmpty() ? QString() : QStringLiteral(" format=\"%1\"").arg(attributo(c.formato)),
                          destra)
                     .arg(6 + y_titoli);
            p += c.larghezza + 1;
        }
        x += QStringLiteral(" </band>\n");
    }
    const bool immagini =
        std::any_of(l.colonne.begin(), l.colonne.end(), [](const Colonna_layout &c) { return c.immagine; });
    // An explicit altezza_dettaglio wins over both defaults. A picture is 14 high from 0.5, so a
    // height given for a layout with pictures must be at least 14.5 to hold it.
    x += QStringLiteral(" <band kind=\"detail\" height=\"%1\">\n")
             .arg(l.altezza_dettaglio > 0 ? l.altezza_dettaglio
                  : immagini              ? 15
                                          : 5);
    // inizio is above 0 only when there is a column, which makes front() valid here.
    if (inizio > 0)
        x += QStringLiteral("  <calc name=\"DBC_RIGA\" x=\"0\" y=\"0.5\" w=\"8\" h=\"4.5\" align=\"right\" "
                            "calc=\"count\" pipeline=\"%1\" field=\"%2\" format=\"#0\"/>\n")
                 .arg(l.pipeline, l.colonne.front().campo);
    pos = inizio;
    // -1 means that no column has been found to print the total under; the last two branches of
    // the sums test it.
    double pos_totale = -1, w_totale = 0;
    QString formato_totale;
    struct Sotto
    {
        QString campo, formato;
        double x, w;
    };
    // Position, width and format of each summed column, kept so that the footers can print the
    // sums right under the values.
    std::vector<Sotto> sotto;
    for (const Colonna_layout &c : l.colonne) {
        if (c.immagine) {
            x += QStringLiteral("  <image name=\"IM_%1\" x=\"%2\" y=\"0.5\" w=\"%3\" h=\"14\" pipeline=\"%4\" "
                                "field=\"%1\"/>\n")
                     .arg(c.campo)
                     .arg(pos)
                     .arg(c.larghezza)
                     .arg(l.pipeline);
            // A picture column still has to move the position on. The continue then skips the
            // lines on sums, so such a column can carry neither a sum nor the total.
            pos += c.larghezza + 1;
            continue;
        }
        x += QStringLiteral(
                 "  <field name=\"DB_%1\" x=\"%2\" y=\"0.5\" w=\"%3\" h=\"4.5\" pipeline=\"%4\" field=\"%1\"%5%6%7/>\n")
                 .arg(c.campo)
                 .arg(pos)
                 .arg(c.larghezza)
                 .arg(l.pipeline)
                 .arg(c.formato.isEmpty() ? QString() : QStringLiteral(" format=\"%1\"").arg(attributo(c.formato)))
                 .arg(c.destra ? QStringLiteral(" align=\"right\"") : QString())
                 .arg(c.zero_vuoto ? QStringLiteral(" blankWhenZero=\"1\"") : QString());
        if (l.somme_colonne.contains(c.campo))
            sotto.push_back({c.campo, c.formato, pos, c.larghezza});
        // The column the total is printed under, which may differ from the field being summed.
        // With totale "A" and sotto_colonna "B" the sum of A takes the place, width and format of
        // column B.
        if (c.campo == (l.sotto_colonna.isEmpty() ? l.totale : l.sotto_colonna)) {
            pos_totale = pos;
            w_totale = c.larghezza;
            formato_totale = c.formato;
        }
        pos += c.larghezza + 1;
    }
    x += QStringLiteral(" </band>\n");
    // The sums under their columns: the group's, then the report's.
    const auto somme = [&](const QString &banda, const QString &nome, const QString &titolo, const QString &reset,
                           bool espressione = false) {
        // Only the report's summary carries the lines of piede.
        const bool fondo = banda == u"summary";
        // The band is 8 high, plus 5 for each line of piede in the summary: two lines give 18,
        // with their labels at 8 and 13.
        x += QStringLiteral(" <band kind=\"%1\" height=\"%4\">\n  <line name=\"LN_%2\" x=\"0\" y=\"0.5\" w=\"%3\" "
                            "h=\"0.3\"/>\n")
                 .arg(banda, nome)
                 .arg(larghezza)
                 .arg(8 + (fondo ? 5 * double(l.piede.size()) : 0));
        if (fondo)
            for (size_t i = 0; i < l.piede.size(); ++i)
                x += QStringLiteral("  <label name=\"%1\" x=\"0\" y=\"%2\" w=\"%3\" h=\"4.5\"><text>%4</text>"
                                    "</label>\n")
                         .arg(l.piede[i].first)
                         .arg(8 + 5 * double(i))
                         .arg(larghezza)
                         .arg(attributo(l.piede[i].second));
        // The outer group's title is an expression over the row, so it needs a field; the other
        // titles are fixed text in a label.
        x += espressione ? QStringLiteral("  <field name=\"LBS_%1\" x=\"0\" y=\"1.5\" w=\"40\" h=\"5\" bold=\"1\" "
                                          "expression=\"%2\"/>\n")
                               .arg(nome, attributo(titolo))
                         : QStringLiteral("  <label name=\"LBS_%1\" x=\"0\" y=\"1.5\" w=\"40\" h=\"5\" bold=\"1\">"
                                          "<text>%2</text></label>\n")
                               .arg(nome, attributo(titolo));
        // Without a reset group the sum runs over the whole report. The footer's name is part of
        // each element's name, so the same field can be summed in several footers without two
        // elements sharing a name.
        for (const Sotto &c : sotto)
            x += QStringLiteral("  <calc name=\"DBC_%1_%2\" x=\"%3\" y=\"1.5\" w=\"%4\" h=\"5\" bold=\"1\" "
                                "align=\"right\" calc=\"sum\"%5 pipeline=\"%6\" field=\"%2\" format=\"%7\"/>\n")
                     .arg(nome, c.campo)
                     .arg(c.x)
                     .arg(c.w)
                     .arg(reset.isEmpty() ? QString() : QStringLiteral(" reset=\"%1\"").arg(reset), l.pipeline,
                          attributo(c.formato));
        x += QStringLiteral(" </band>\n");
    };
    // One kind of sum is written, the first that applies: sums under the columns, captioned sums
    // per group, the single total per group, the single total of the report. Once a column of
    // somme_colonne is found the others are not tried, even if no title or group lets a footer be
    // written.
    if (!sotto.empty()) {
        // The band argument closes the kind attribute and opens the group one: put into kind="%1"
        // it gives kind="groupFooter" group="GR_LAYOUT". For that reason it must not pass through
        // attributo, which would escape the quotes.
        if (!l.gruppo.isEmpty())
            somme(QStringLiteral("groupFooter\" group=\"GR_LAYOUT"), QStringLiteral("GRUPPO"), l.titolo_somme_gruppo,
                  QStringLiteral("GR_LAYOUT"));
        if (!l.gruppo_esterno.isEmpty())
            somme(QStringLiteral("groupFooter\" group=\"GR_ESTERNO"), QStringLiteral("ESTERNO"), l.piede_esterno,
                  QStringLiteral("GR_ESTERNO"), true);
        // The piede lines are written with this band, so they too need titolo_somme.
        if (!l.titolo_somme.isEmpty())
            somme(QStringLiteral("summary"), QStringLiteral("GENERALE"), l.titolo_somme, QString());
    } else if (!l.somme_gruppo.empty() && !l.gruppo.isEmpty()) {
        x += QStringLiteral(" <band kind=\"groupFooter\" group=\"GR_LAYOUT\" height=\"8\">\n  <line name=\"LN_GRUPPO\" "
                            "x=\"0\" y=\"0.5\" w=\"%1\" h=\"0.3\"/>\n  <label name=\"LBS_TOTALE\" x=\"0\" y=\"1.5\" "
                            "w=\"40\" h=\"5\" bold=\"1\"><text>%2</text></label>\n")
                 .arg(larghezza)
                 .arg(attributo(l.titolo_somme_gruppo));
        // Caption and sum side by side, in equal whole millimetres of the
        // rest; each sum 22 wide.
        const double passo = std::floor((larghezza - 42) / double(l.somme_gruppo.size()));
        for (size_t i = 0; i < l.somme_gruppo.size(); ++i) {
            const Layout_stampa::Somma &c = l.somme_gruppo[i];
            const double at = 42 + passo * double(i);
            x += QStringLiteral("  <label name=\"LBS_TOT_%1\" x=\"%2\" y=\"1.5\" w=\"%3\" h=\"5\" bold=\"1\">"
                                "<text>%4</text></label>\n")
                     .arg(c.campo)
                     .arg(at)
                     .arg(passo - 24)
                     .arg(attributo(c.didascalia));
            x +=
                QStringLiteral("  <calc name=\"DBC_%1\" x=\"%2\" y=\"1.5\" w=\"22\" h=\"5\" bold=\"1\" align=\"right\" "
                               "calc=\"sum\" reset=\"GR_LAYOUT\" pipeline=\"%3\" field=\"%1\" format=\"%4\"/>\n")
                    .arg(c.campo)
                    .arg(at + passo - 24)
                    .arg(l.pipeline, attributo(c.formato));
        }
        x += QStringLiteral(" </band>\n");
    } else if (pos_totale >= 0 && l.totale_gruppo && !l.gruppo.isEmpty()) {
        // The total of each group. With totale_gruppo set but no gruppo the branch below prints a
        // single total for the report instead.
        x += QStringLiteral(" <band kind=\"groupFooter\" group=\"GR_LAYOUT\" height=\"8\">\n  <line name=\"LN_GRUPPO\" "
                            "x=\"0\" y=\"0.5\" w=\"%1\" h=\"0.3\"/>\n  <label name=\"LBS_TOTALE\" x=\"0\" y=\"1.5\" "
                            "w=\"30\" h=\"5\" bold=\"1\"><text>Totale</text></label>\n")
                 .arg(larghezza);
        // The count sits between "Totale" and the sum, from 32 to 92. It counts over the totale
        // field and starts again with each group.
        if (!l.conteggio_gruppo.isEmpty())
            x += QStringLiteral("  <calc name=\"DBC_CONTEGGIO\" x=\"32\" y=\"1.5\" w=\"60\" h=\"5\" bold=\"1\" "
                                "calc=\"count\" reset=\"GR_LAYOUT\" pipeline=\"%1\" field=\"%2\" format=\"%3\"/>\n")
                     .arg(l.pipeline, l.totale, attributo(l.conteggio_gruppo));
        x += QStringLiteral("  <calc name=\"DBC_TOTALE\" x=\"%1\" y=\"1.5\" w=\"%2\" h=\"5\" bold=\"1\" "
                            "align=\"right\" calc=\"sum\" reset=\"GR_LAYOUT\" pipeline=\"%3\" field=\"%4\" "
                            "format=\"%5\"/>\n </band>\n")
                 .arg(pos_totale)
                 .arg(w_totale)
                 .arg(l.pipeline, l.totale, attributo(formato_totale));
    } else if (pos_totale >= 0)
        x += QStringLiteral(
                 " <band kind=\"summary\" height=\"7\">\n  <label name=\"LBS_TOTALE\" x=\"0\" y=\"1\" w=\"30\" "
                 "h=\"5\" bold=\"1\"><text>Totale</text></label>\n  <calc name=\"DBC_TOTALE\" x=\"%1\" "
                 "y=\"1\" w=\"%2\" h=\"5\" bold=\"1\" align=\"right\" calc=\"sum\" pipeline=\"%3\" "
                 "field=\"%4\" format=\"%5\"/>\n </band>\n")
                 .arg(pos_totale)
                 .arg(w_totale)
                 .arg(l.pipeline, l.totale, attributo(formato_totale));
    x += QStringLiteral("</report>\n");
    // UTF-8, as the XML declaration at the top says.
    return x.toUtf8();
}

QString File_modello_stampa(const QString &nome, bool personale)
{
    return File_modello_report(nome, personale);
}

// Builds only the top of the window. The derived form adds its panel to Corpo() and then calls
// Chiudi_corpo, so that the status bar ends up below it.
Stampa_selezione::Stampa_selezione(QWidget *owner, const QString &nome_form, const QString &titolo)
    : ui::FunctionForm(owner, nome_form), m_report(std::make_unique<report::Report>())
{
    setWindowTitle(titolo);
    m_corpo = new QVBoxLayout(this);
    auto *barra = new QToolBar(this);
    TB_EXIT = new ui::ToolButton(QStringLiteral(" Uscita"), barra, QStringLiteral("TB_EXIT"));
    TB_PULIZIA = new ui::ToolButton(QStringLiteral(" F4 - Pulizia"), barra, QStringLiteral("TB_PULIZIA"));
    TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
    TB_CONF = new ui::ToolButton(QStringLiteral(" F10 - Conferma"), barra, QStringLiteral("TB_CONF"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la stampa"));
    for (auto *b : {TB_EXIT, TB_PULIZIA, TB_CONF})
        barra->addWidget(b);
    QObject::connect(TB_EXIT, &QToolButton::clicked, this, [this] { close(); });
    // Pulizia and Conferma are virtual and called only on a click, when the derived form is
    // complete; calling them from this constructor would not reach its versions.
    QObject::connect(TB_PULIZIA, &QToolButton::clicked, this, [this] { Pulizia(); });
    QObject::connect(TB_CONF, &QToolButton::clicked, this, [this] { Conferma(); });
    m_corpo->addWidget(barra);
}

// Defined here, not in the header, because unique_ptr needs the full type of report::Report to
// delete it and the header only declares the name.
Stampa_selezione::~Stampa_selezione() = default;

void Stampa_selezione::Chiudi_corpo()
{
    // SB_INFO is null until this point, so a form must not write to the status bar before calling
    // Chiudi_corpo.
    SB_INFO = new ui::StatusBar(this);
    m_corpo->addWidget(SB_INFO);
}

// Returns true for the two keys it handles, whatever Conferma answered, and false for the rest.
bool Stampa_selezione::inputKeyDown(QWidget *, QKeyEvent *e)
{
    if (e->key() == Qt::Key_F4) {
        Pulizia();
        return true;
    }
    if (e->key() == Qt::Key_F10) {
        Conferma();
        return true;
    }
    return false;
}

// Three outcomes: true when the template is in the report; false with manca when there is no file,
// with errore left untouched; false without manca when loading failed, with the reason in errore.
// A caller has to look at manca before it shows an error.
bool Stampa_selezione::Carica_modello(const QString &nome, bool personale, QString &errore, bool &manca)
{
    manca = false;
    const QString file = File_modello_stampa(nome, personale);
    if (file.isEmpty()) {
        manca = true;
        return false;
    }
    // The same file as last time is not read again. Label texts set in an earlier run are
    // therefore still in the layout, and the form has to set them anew for each print.
    if (m_report->templateFileName == file)
        return true;
    // Recorded only once loaded: a file that fails is tried (and fails) again.
    if (!m_report->loadFromFile(file, &errore)) {
        // Also drops the name of the template loaded before. Were it kept, asking for that one
        // again would match above and skip the load, although the failed attempt came in between.
        m_report->templateFileName.clear();
        return false;
    }
    m_report->templateFileName = file;
    return true;
}

void Stampa_selezione::Metti_etichetta(const char *nome, const QString &testo)
{
    // The name may occur on several labels, or on none, in which case nothing happens; a form that
    // must know first asks Ha_etichetta.
    for (report::Element *e : m_report->elements(QString::fromLatin1(nome), report::ElementKind::Label))
        e->text = testo;
}

bool Stampa_selezione::Ha_etichetta(const char *nome)
{
    return !m_report->elements(QString::fromLatin1(nome), report::ElementKind::Label).empty();
}

bool Stampa_selezione::Interroga(const QString &sql, const Parametri_sql &p, SqlRowSet &righe, QString &errore)
{
    // The values travel apart from the statement's text, as bound parameters.
    return Interroga_archivi(sql, p.Valori(), righe, errore);
}

namespace {

// The company record as PP_DITTA, attached to the report; none when DITTA
// cannot be opened.
std::unique_ptr<report::Pipeline> Collega_ditta(report::Report &r, Tabella &ditta, Tabella &catalogo)
{
    // A failure here does not stop the print: the caller gets a null pointer and goes on without
    // the company record.
    if (!Apri_archivi(false, {&ditta}, {}, catalogo, false))
        return {};
    ditta.GoTop();
    // The pipeline is built over ditta, so the caller must keep the table alive for as long as the
    // pipeline is in use.
    auto azienda = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
    r.attach(azienda.get());
    return azienda;
}

} // namespace

void Stampa_selezione::Disegna_righe(report::Pipeline *righe)
{
    // The tables are declared before azienda, so they are destroyed after the pipeline built on
    // them.
    Tabella ditta(QStringLiteral("DITTA")), catalogo(QStringLiteral("TABM2"));
    const std::unique_ptr<report::Pipeline> azienda = Collega_ditta(*m_report, ditta, catalogo);
    if (righe)
        m_report->attach(righe);
    m_report->parentWidget = this;
    // Modal, so the rows and the tables stay valid until the designer closes.
    m_report->showDesigner(true);
    // m_report lives on after this call, while the rows belong to the caller and azienda ends with
    // the function. Both must be detached before returning, or the report would keep pointers to
    // destroyed objects.
    if (righe)
        m_report->detach(righe);
    if (azienda)
        m_report->detach(azienda.get());
}

bool Stampa_selezione::Stampa_righe(report::Pipeline &righe, int tag, QString &errore)
{
    Tabella ditta(QStringLiteral("DITTA")), catalogo(QStringLiteral("TABM2"));
    const std::unique_ptr<report::Pipeline> azienda = Collega_ditta(*m_report, ditta, catalogo);
    // Margins and tag are set again at each print, because Carica_modello may have put another
    // layout into the report since the last one.
    Margini_postazione(*m_report);
    m_report->layout().tag = tag;
    m_report->attach(&righe);
    m_report->documentName = windowTitle().trimmed();
    // The result is kept instead of returned at once, so that rows and company record are detached
    // after a failed print too.
    const bool ok = m_report->print(&errore);
    m_report->detach(&righe);
    if (azienda)
        m_report->detach(azienda.get());
    return ok;
}

} // namespace vorn

/*
 * Lists sales contracts in a grid and prints them, in full or reduced form. The form's fields
 * become one SQL statement in Istruzione, which also computes the columns that the grid footers
 * and the print summaries add up. Column names therefore tie three places together: the statement,
 * the grid columns set up in the constructor and the pipelines written by layout_contratti. The
 * list type drives the rest: index 1 opens the contract lines, index 2 switches to the reduced
 * print template. The lines of a contract are found through a key of number, date and CODCAUSA,
 * built once for the grid and once for the print.
 */
#include "reports/per_numero/u_ssconxnum.h"

#include "reports/per_numero/lista_numero.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_documenti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QHash>

namespace vorn {

// Null until something assigns it: the constructor does not set it and the destructor does not
// clear it.
TFM_SSCONXNUM *FM_SSCONXNUM = nullptr;

namespace {

// Amounts show two decimals, while the vehicle price shows four; PREZZO is the column that takes
// the second picture.
const QString kImporto_contratti = QStringLiteral("@ZE 9.999.999.999,99");
const QString kPrezzo_contratti = QStringLiteral("@ZE 999.999.999,9999");

// The " TOTALI" band: caption, field; each summed without the cancelled
// contracts.
const std::pair<const char *, const char *> kTotali[] = {
    {"Contratto", "TIMPTOT"},   {"Versato", "TIMPVER"},         {"a Saldo", "TIMPSAL"},
    {"Imm./Lib.", "TOTIMMLIB"}, {"Targetta", "TOTTAR"},         {"Passaggio", "TOTPAS"},
    {"Promozione", "TOTPRO"},   {"Rottamazione", "TOTROT"},     {"Chiavi in Mano", "TIMPCHI"},
    {"Accessori", "TIMPACC"},   {"Spese", "TIMPSPE"},           {"IVA", "TIMPIVA"},
    {"Permuta", "TIMPPER"},     {"Assicurazione", "IMPORTO_A"}, {"Finanziamento", "IMPORTO_F"}};

// The two summary blocks of the prints: the invoiced contracts (F) and those
// still to invoice (state empty); caption, value of a row ("" counts it).
struct Voce_riepilogo
{
    // campo goes through espressione_totale, so it may be a real column or one of the TOT names. A
    // non-empty tipo limits the entry to contracts whose TIPO equals that letter.
    const char *didascalia, *campo, *tipo;
};
// The position of an entry is its identity: entry i becomes the columns F_i and D_i in Istruzione,
// in the pipeline fields and in the printed blocks. The reduced print takes the first four
// entries, so inserting one among them changes what it shows. Entries 4 and 5 read the same amount
// and differ only by TIPO.
const Voce_riepilogo kRiepilogo[] = {{"Numero :", "", ""},
                                     {"Contratti :", "TIMPTOT", ""},
                                     {"Versamenti :", "TIMPVER", ""},
                                     {"a Saldo :", "TIMPSAL", ""},
                                     {"Immatricolazioni :", "TOTIMMLIB", "I"},
                                     {"Libretti :", "TOTIMMLIB", "L"},
                                     {"Targhette :", "TOTTAR", ""},
                                     {"Passaggi :", "TOTPAS", ""},
                                     {"Promozioni :", "TOTPRO", ""},
                                     {"Rottamazioni :", "TOTROT", ""},
                                     {"Accessori :", "TIMPACC", ""},
                                     {"Spese :", "TIMPSPE", ""},
                                     {"Iva :", "TIMPIVA", ""},
                                     {"Permute :", "TIMPPER", ""},
                                     {"Assicurazioni :", "IMPORTO_A", ""},
                                     {"Finanziamenti :", "IMPORTO_F", ""}};

// Turns a total's name into the SQL that yields it. TOTTAR becomes the sum of IMPTAR and IMPTARE,
// while TIMPTOT, which is not in the table, becomes simply CONTRATT.TIMPTOT.
QString espressione_totale(const char *campo)
{
    // Built once, on the first call. The keys all start with TOT, and Istruzione relies on that
    // prefix to know which totals need an alias; a computed total with another prefix would not
    // get its own column.
    static const QHash<QString, QString> somme{
        {QStringLiteral("TOTIMMLIB"), QStringLiteral("(CONTRATT.IMPIMMLIB+CONTRATT.IMPIMMLIBE)")},
        {QStringLiteral("TOTTAR"), QStringLiteral("(CONTRATT.IMPTAR+CONTRATT.IMPTARE)")},
        {QStringLiteral("TOTPRO"),
         QStringLiteral("(CONTRATT.IMPPRO1+CONTRATT.IMPPRO2+CONTRATT.IMPPRO3+CONTRATT.IMPPRO4)")},
        {QStringLiteral("TOTROT"), QStringLiteral("(CONTRATT.IMPROT1+CONTRATT.IMPROT2+CONTRATT.IMPROT3)")},
        {QStringLiteral("TOTPAS"), QStringLiteral("(CONTRATT.IMPPAS+CONTRATT.IMPPASE)")}};
    const QString c = QString::fromLatin1(campo);
    // A name missing from the table is taken as a column of CONTRATT without any check, so a
    // misspelt one shows up only when the statement runs.
    return somme.value(c, QStringLiteral("CONTRATT.") + c);
}

// The summary blocks as XML from y, with the fields F_n and D_n the
// statement gives.
QString blocchi_riepilogo(double y, bool ridotto)
{
    // Both blocks are written by the same loop, side by side. Labels start at the block's column
    // and are 60 wide, values start 62 further on and are 40 wide: the first block spans 0 to 102,
    // the second 140 to 242.
    QString x;
    const struct
    {
        // The prefix selects the columns of the statement: F_ holds values for invoiced contracts
        // only, D_ for those with an empty state. Its first letter also names the title label.
        const char *prefisso, *titolo;
        double colonna;
    } blocchi[] = {{"F_", ridotto ? "N. Contratti Fatturati :" : "RIEPILOGO CONTRATTI FATTURATI", 0},
                   {"D_", ridotto ? "N. Contratti da Fatturare :" : "RIEPILOGO CONTRATTI DA FATTURARE", 140}};
    for (const auto &b : blocchi) {
        // The reduced summary gives its count under the block's caption.
        if (!ridotto)
            x += QStringLiteral("  <label name=\"LBR_%1\" x=\"%2\" y=\"%3\" w=\"120\" h=\"5\" bold=\"1\">"
                                "<text>%4</text></label>\n")
                     .arg(QLatin1String(b.prefisso).left(1))
                     .arg(b.colonna)
                     .arg(y)
                     .arg(QString::fromLatin1(b.titolo));
        // The first row sits 6 below y in both forms, which leaves room for the title label of the
        // full form.
        double riga = y + 6;
        // Must agree with the count used in layout_contratti, which declares the same F_ and D_
        // names as pipeline fields.
        const int voci = ridotto ? 4 : int(std::size(kRiepilogo));
        for (int i = 0; i < voci; ++i) {
            const QString campo = QLatin1String(b.prefisso) + QString::number(i);
            // In the reduced form row 0 takes the block's title as its caption and row 1 a longer
            // one chosen by the block's column; rows 2 and 3 keep the captions of the table, as do
            // all the rows of the full form.
            const QString didascalia = ridotto && i == 1
                                           ? (b.colonna == 0 ? QStringLiteral("Totale Contratti Fatturati :")
                                                             : QStringLiteral("Totale Contratti da Fatturare :"))
                                       : ridotto && i == 0 ? QString::fromLatin1(b.titolo)
                                                           : QString::fromLatin1(kRiepilogo[i].didascalia);
            // Each value is a sum over the printed rows. The count works the same way because
            // Istruzione puts 1 or 0 in F_0 and D_0: with three invoiced contracts and two without
            // state, F_0 adds up to 3 and D_0 to 2. That is why row 0 has a format without
            // decimals.
            x += QStringLiteral("  <label name=\"LBR_%1\" x=\"%2\" y=\"%3\" w=\"60\" h=\"4.5\"><text>%4</text>"
                                "</label>\n  <calc name=\"CR_%1\" x=\"%5\" y=\"%3\" w=\"40\" h=\"4.5\" align=\"right\" "
                                "pipeline=\"PP_STAMPA\" field=\"%1\" calc=\"sum\" format=\"%6\"/>\n")
                     .arg(campo)
                     .arg(b.colonna)
                     .arg(riga)
                     .arg(didascalia)
                     .arg(b.colonna + 62)
                     .arg(i == 0 ? QStringLiteral("#0") : QStringLiteral("#,0.00"));
            riga += 4.5;
        }
    }
    return x;
}

// Writes the report template as XML text. The two forms differ in their detail band, column
// headings and fields; the page frame comes from Layout_lista_numero, and its result is then
// adjusted by text replacement.
QByteArray layout_contratti(bool ridotto)
{
    // Suffix for the names of the heading labels in the reduced form, applied at the end of the
    // function.
    const QString r = ridotto ? QStringLiteral("R") : QString();
    // Fields used by both forms. Each name must be a column of the statement built by Istruzione,
    // either from CONTRATT.* or through an alias such as STATOCON or DESCMEZZO.
    QStringList campi{QStringLiteral("NUMERO"),   QStringLiteral("DATA"),    QStringLiteral("SIGLA"),
                      QStringLiteral("MMCC"),     QStringLiteral("SSSS"),    QStringLiteral("RAG_SOC"),
                      QStringLiteral("COMMESSA"), QStringLiteral("TIMPTOT"), QStringLiteral("STATOCON"),
                      QStringLiteral("MEZZO"),    QStringLiteral("TELAIO"),  QStringLiteral("DESCMEZZO"),
                      QStringLiteral("TIMPVER"),  QStringLiteral("TIMPSAL")};
    const int voci = ridotto ? 4 : int(std::size(kRiepilogo));
    // Adds F_0 to F_3 and D_0 to D_3 for the reduced form, F_0 to F_15 and D_0 to D_15 for the
    // full one.
    for (const char *p : {"F_", "D_"})
        for (int i = 0; i < voci; ++i)
            campi << QLatin1String(p) + QString::number(i);
    // Writes one field element of the detail band. A non-empty format marks a number and also
    // aligns it to the right; texts and dates pass none and stay on the left.
    const auto campo = [](const char *nome, double x, double y, double w, const char *f, const char *formato = "") {
        // The last arg call passes three strings together, so they are put in at once and a
        // percent sign inside a format would not be read as another placeholder.
        return QStringLiteral("  <field name=\"%1\" x=\"%2\" y=\"%3\" w=\"%4\" h=\"4.5\"%5 pipeline=\"PP_STAMPA\" "
                              "field=\"%6\"%7/>\n")
            .arg(QString::fromLatin1(nome))
            .arg(x)
            .arg(y)
            .arg(w)
            .arg(*formato ? QStringLiteral(" align=\"right\"") : QString(), QString::fromLatin1(f),
                 *formato ? QStringLiteral(" format=\"%1\"").arg(QString::fromLatin1(formato)) : QString());
    };
    using T = Lista_numero::Testa_colonna;
    // pipeline_linee stays empty in the reduced form, which has no accessory lines and so declares
    // no second pipeline.
    QString dettaglio, testa, pipeline_linee;
    if (ridotto) {
        // One line a contract.
        dettaglio = QStringLiteral(" <band kind=\"detail\" height=\"5\">\n") +
                    campo("DB_NUMERO", 0, 0, 12, "NUMERO", "#0") + campo("DB_DATA", 13, 0, 19, "DATA") +
                    campo("DB_MMCC", 33, 0, 8, "MMCC", "#0;-#0; ") + campo("DB_SSSS", 42, 0, 8, "SSSS", "#0;-#0; ") +
                    campo("DB_RAG_SOC", 51, 0, 55, "RAG_SOC") + campo("DB_TIMPTOT", 107, 0, 24, "TIMPTOT", "#,0.00") +
                    campo("DB_STATOCON", 132, 0, 16, "STATOCON") + campo("DB_MEZZO", 149, 0, 24, "MEZZO") +
                    campo("DB_TELAIO", 174, 0, 26, "TELAIO") + campo("DB_DESCMEZZO", 201, 0, 26, "DESCMEZZO") +
                    campo("DB_TIMPVER", 228, 0, 24, "TIMPVER", "#,0.00") +
                    campo("DB_TIMPSAL", 253, 0, 24, "TIMPSAL", "#,0.00");
        // The headings repeat the x and width of the fields above, so a column moved in one place
        // must be moved in the other too. The final true is set on the columns whose values are
        // right-aligned.
        testa = Lista_numero::Intestazione_colonne(
            {T{"CONTRATTO", 0, 0, 50}, T{"Totale", 107, 0, 24, true}, T{"Mezzo", 149, 0, 78},
             T{"Versamento", 228, 0, 24, true}, T{"a Saldo", 253, 0, 24, true}, T{"numero", 0, 4, 12, true},
             T{"data", 13, 4, 19}, T{"mmcc", 33, 4, 8, true}, T{"ssss", 42, 4, 8, true},
             T{"ragione sociale", 51, 4, 55}, T{"stato", 132, 4, 16}, T{"Codice", 149, 4, 24}, T{"Telaio", 174, 4, 26},
             T{"Descrizione", 201, 4, 26}},
            8.5);
    } else {
        // The full form needs these besides the common ones. The lists below add theirs as they
        // are written, so campi is complete only after this branch.
        for (const char *f : {"MODELLO", "COLORE", "CILINDRATA", "ANNO", "PREZZO", "IMPSCO"})
            campi << QString::fromLatin1(f);
        // The band is 29 high and is filled in layers: two rows of fields at 0 and 5, the amounts
        // with captions at 10 and values at 14, the other data at 19 and 23, and the accessory
        // lines from 28.5.
        dettaglio =
            QStringLiteral(" <band kind=\"detail\" height=\"29\">\n") + campo("DB_NUMERO", 0, 0, 12, "NUMERO", "#0") +
            campo("DB_DATA", 13, 0, 19, "DATA") + campo("DB_SIGLA", 33, 0, 8, "SIGLA") +
            campo("DB_MMCC", 42, 0, 8, "MMCC", "#0;-#0; ") + campo("DB_SSSS", 51, 0, 8, "SSSS", "#0;-#0; ") +
            campo("DB_RAG_SOC", 60, 0, 60, "RAG_SOC") + campo("DB_COMMESSA", 121, 0, 14, "COMMESSA", "#0;-#0; ") +
            campo("DB_TIMPTOT", 136, 0, 26, "TIMPTOT", "#,0.00") + campo("DB_STATOCON", 163, 0, 20, "STATOCON") +
            campo("DB_MEZZO", 184, 0, 30, "MEZZO") + campo("DB_TELAIO", 215, 0, 35, "TELAIO") +
            campo("DB_DESCMEZZO", 60, 5, 60, "DESCMEZZO") + campo("DB_MODELLO", 121, 5, 30, "MODELLO") +
            campo("DB_COLORE", 152, 5, 20, "COLORE") + campo("DB_CILINDRATA", 173, 5, 10, "CILINDRATA", "#0;-#0; ") +
            campo("DB_ANNO", 184, 5, 10, "ANNO", "#0;-#0; ") + campo("DB_PREZZO", 195, 5, 26, "PREZZO", "#,0.00") +
            campo("DB_IMPSCO", 222, 5, 26, "IMPSCO", "#,0.00");
        testa = Lista_numero::Intestazione_colonne(
            {T{"CONTRATTO", 0, 0, 59}, T{"numero", 0, 4, 12, true}, T{"data", 13, 4, 19}, T{"sigla", 33, 4, 8},
             T{"mmcc", 42, 4, 8, true}, T{"ssss", 51, 4, 8, true}, T{"Cliente", 60, 4, 60},
             T{"commessa", 121, 4, 14, true}, T{"Totale", 136, 4, 26, true}, T{"stato", 163, 4, 20},
             T{"Mezzo", 184, 4, 30}, T{"Telaio", 215, 4, 35}, T{"Descrizione", 60, 8, 60}, T{"Modello", 121, 8, 30},
             T{"Colore", 152, 8, 20}, T{"Cil.", 173, 8, 10, true}, T{"Anno", 184, 8, 10, true},
             T{"Prezzo", 195, 8, 26, true}, T{"Imp. sconto", 222, 8, 26, true}},
            12.5);
        // The amounts of the contract under their report captions.
        static const std::pair<const char *, const char *> importi[] = {{"Versamento", "TIMPVER"},
                                                                        {"a Saldo", "TIMPSAL"},
                                                                        {"Imm./Lib.", "TOTIMMLIB"},
                                                                        {"Targhetta", "TOTTAR"},
                                                                        {"Passaggio", "TOTPAS"},
                                                                        {"Promozione", "TOTPRO"},
                                                                        {"Rottamazione", "TOTROT"},
                                                                        {"Chiavi in mano", "TIMPCHI"},
                                                                        {"Accessori", "TIMPACC"},
                                                                        {"Spese", "TIMPSPE"},
                                                                        {"IVA", "TIMPIVA"},
                                                                        {"Permuta", "TIMPPER"},
                                                                        {"Assicurazione", "IMPORTO_A"},
                                                                        {"Finanziamento", "IMPORTO_F"}};
        // Fourteen amounts in steps of 19.5, each 18.5 wide: the last starts at 253.5 and ends at
        // 272.
        double x = 0;
        for (const auto &[titolo, f] : importi) {
            // TIMPVER and TIMPSAL are already among the common fields; the test keeps them from
            // being declared twice in the pipeline.
            if (!campi.contains(QString::fromLatin1(f)))
                campi << QString::fromLatin1(f);
            dettaglio += QStringLiteral("  <label name=\"LBD_%1\" x=\"%2\" y=\"10\" w=\"18.5\" h=\"4\" size=\"7\">"
                                        "<text>%3</text></label>\n")
                             .arg(QString::fromLatin1(f))
                             .arg(x)
                             .arg(QString::fromLatin1(titolo));
            // The temporary string lives until the end of the statement, and campo copies its
            // characters into the XML before returning, so the pointer it receives stays valid for
            // as long as it is used.
            dettaglio += campo((std::string("DB_") + f).c_str(), x, 14, 18.5, f, "#,0.00");
            x += 19.5;
        }
        // The trade-in, the invoice and the financing.
        const struct
        {
            // Each entry carries its own width, and the next one starts 1 after it. The thirteen
            // widths add up to 268, so with twelve gaps the row ends at 280; widening one entry
            // pushes all those after it.
            const char *titolo, *campo;
            double w;
            const char *formato;
        } altri[] = {{"Mezzo Permuta", "CODICE_P", 26, ""},
                     {"Telaio", "TELAIO_P", 26, ""},
                     {"Descrizione", "DESC_P", 36, ""},
                     {"Modello", "MODELLO_P", 18, ""},
                     {"Marca", "MARCA_P", 18, ""},
                     {"Cil.", "CILIN_P", 9, "#0;-#0; "},
                     {"Data fattura", "DATFAT", 18, ""},
                     {"N. fattura", "NUMFAT", 13, "#0;-#0; "},
                     {"Note", "NOTE", 30, ""},
                     {"Azienda finanziaria", "AZIENDA_F", 30, ""},
                     {"Importo rata", "IMPRATA_F", 18, "#,0.00"},
                     {"N. rate", "NRATE_F", 9, "#0;-#0; "},
                     {"Polizza", "POLIZZA_F", 17, ""}};
        x = 0;
        for (const auto &a : altri) {
            // No test for duplicates here, since none of these names is among the fields gathered
            // so far.
            campi << QString::fromLatin1(a.campo);
            dettaglio += QStringLiteral("  <label name=\"LBD_%1\" x=\"%2\" y=\"19\" w=\"%3\" h=\"4\" size=\"7\">"
                                        "<text>%4</text></label>\n")
                             .arg(QString::fromLatin1(a.campo))
                             .arg(x)
                             .arg(a.w)
                             .arg(QString::fromLatin1(a.titolo));
            dettaglio += campo((std::string("DB_") + a.campo).c_str(), x, 23, a.w, a.campo, a.formato);
            x += a.w + 1;
        }
        // The accessory lines under their captions; a line's amount reads
        // "Sconto merce" for unit SM, "Omaggio" for OM and IM.
        const QString importo =
            Lista_numero::Regola_importo(QStringLiteral("PP_CONTRAAC"), {}, QStringLiteral("Sconto merce"),
                                         {QStringLiteral("OM"), QStringLiteral("IM")});
        static const struct
        {
            // As in the campo helper, a non-empty format marks a numeric column: it decides the
            // alignment of both caption and value.
            const char *testo, *campo;
            double x, w;
            const char *formato;
        } linee[] = {{"Codice", "ARTICOLO", 0, 30, ""},
                     {"Descrizione", "DESC", 31, 70, ""},
                     {"Um", "UM", 102, 8, ""},
                     {"Iva", "IVA", 111, 8, ""},
                     {"Qta' ", "QTA", 120, 18, "#0.000"},
                     {"Prezzo", "PREZZO", 139, 24, "#,0.0000"},
                     {"Importo", "IMPORTO", 164, 24, "#,0.00"},
                     {"% Sc.1", "SCONTO1", 189, 10, "#0.00"},
                     {"% Sc.2", "SCONTO2", 200, 10, "#0.00"},
                     {"% Sc.L", "SCONTOLIST", 211, 10, "#0.00"},
                     {"Col.", "COLORE", 222, 8, "#0;-#0; "},
                     {"Tag.", "TAGLIA", 231, 8, "#0;-#0; "}};
        QString titoli, righe;
        QStringList campi_linee;
        for (const auto &l : linee) {
            const bool cifre = *l.formato;
            const QString destra = cifre ? QStringLiteral(" align=\"right\"") : QString();
            // The caption is escaped because it becomes XML text, where an ampersand or an angle
            // bracket would break the template.
            titoli += QStringLiteral("     <label name=\"LBS_M_%1\" x=\"%2\" y=\"0\" w=\"%3\" h=\"4\" size=\"7\" "
                                     "bold=\"1\"%4><text>%5</text></label>\n")
                          .arg(QString::fromLatin1(l.campo))
                          .arg(l.x)
                          .arg(l.w)
                          .arg(destra, QString::fromLatin1(l.testo).toHtmlEscaped());
            // Only the amount column carries the rule that can replace its number with a wording.
            const QString regola = QString::fromLatin1(l.campo) == u"IMPORTO"
                                       ? QStringLiteral(" textRule=\"") + importo + QLatin1Char('"')
                                       : QString();
            // The description is a memo with stretch, so a long text can take more than one row;
            // the detail band below has stretch as well to follow it. The other columns are plain
            // fields. The last four strings go in through a single arg call, so the text of the
            // rule is not scanned for placeholders.
            righe +=
                QStringLiteral("     <%1 name=\"DB_M_%2\" x=\"%3\" y=\"0\" w=\"%4\" h=\"4.5\"%5%6 "
                               "pipeline=\"PP_CONTRAAC\" field=\"%2\"%7%8/>\n")
                    .arg(QString::fromLatin1(l.campo) == u"DESC" ? QStringLiteral("memo") : QStringLiteral("field"),
                         QString::fromLatin1(l.campo))
                    .arg(l.x)
                    .arg(l.w)
                    .arg(QString::fromLatin1(l.campo) == u"DESC" ? QStringLiteral(" stretch=\"1\"") : QString(), destra,
                         cifre ? QStringLiteral(" format=\"%1\"").arg(QString::fromLatin1(l.formato)) : QString(),
                         regola);
            campi_linee << QString::fromLatin1(l.campo);
        }
        // The names PSR_CONTRAAC and PP_CONTRAAC are repeated in the constructor's call to
        // Imposta_dettaglio_stampa, which ties the lines' table to this subreport; they have to
        // change together. The subreport occupies the last 0.5 of the 29 high band.
        dettaglio += QStringLiteral("  <subreport name=\"PSR_CONTRAAC\" x=\"10\" y=\"28.5\" w=\"260\" h=\"0.5\">\n"
                                    "   <subreport-template pipeline=\"PP_CONTRAAC\">\n"
                                    "    <band kind=\"title\" height=\"4.5\">\n") +
                     titoli + QStringLiteral("    </band>\n    <band kind=\"detail\" height=\"5\" stretch=\"1\">\n") +
                     righe + QStringLiteral("    </band>\n   </subreport-template>\n  </subreport>\n");
        pipeline_linee =
            QStringLiteral(" <pipeline name=\"PP_CONTRAAC\" fields=\"%1\"/>\n").arg(campi_linee.join(u','));
    }
    // Closes the detail band that either branch has opened.
    dettaglio += QStringLiteral(" </band>\n");
    // Built only now because the full form keeps adding to campi while it writes its fields;
    // joined earlier, the pipeline would miss them.
    const QString pipeline =
        QStringLiteral(" <pipeline name=\"PP_STAMPA\" fields=\"%1\"/>\n").arg(campi.join(u',')) + pipeline_linee;
    QString x = QString::fromUtf8(Lista_numero::Layout_lista_numero({.titolo = QStringLiteral("LISTA CONTRATTI"),
                                                                     .pipeline = pipeline,
                                                                     .dettaglio = dettaglio,
                                                                     .totali = {},
                                                                     .x = {0, 0, 0, 0},
                                                                     .intestazione = testa,
                                                                     .altezza_intestazione = ridotto ? 10.0 : 14.0,
                                                                     .riepilogo = blocchi_riepilogo(8, ridotto)}));
    // Makes room for the summary blocks, which start at y 8 with their first row at 14. Sixteen
    // rows of 4.5 end at 86, within 90; four rows end at 32, within 35. The search needs exactly
    // this text in the returned layout: if the band is written differently there, replace changes
    // nothing and reports nothing.
    x.replace(QStringLiteral("<band kind=\"summary\" height=\"8\">"),
              QStringLiteral("<band kind=\"summary\" height=\"%1\">").arg(ridotto ? 35 : 90));
    // The reduced form uses LBS_INTE1R, LBS_INTE2R and LBS_DATAELABR, the names Etichette fills
    // beside the plain ones. The closing quote is part of the search, so only the whole name
    // matches.
    if (ridotto)
        for (const char *l : {"LBS_INTE1", "LBS_INTE2", "LBS_DATAELAB"})
            x.replace(QStringLiteral("name=\"%1\"").arg(QString::fromLatin1(l)),
                      QStringLiteral("name=\"%1%2\"").arg(QString::fromLatin1(l), r));
    return x.toUtf8();
}

} // namespace

// The archives the form works on, kept for its whole life. Other parts hold pointers to them (the
// customer fields, the print detail, the archive list), so the tables must not be replaced once
// the constructor has handed them out.
struct TFM_SSCONXNUM::Tabelle
{
    Tabella catalogo{QStringLiteral("TABM2")}, articoli{QStringLiteral("ARTICOLI")}, clienti{QStringLiteral("CLIENTI")},
        contraac{QStringLiteral("CONTRAAC")}, contratt{QStringLiteral("CONTRATT")}, desccom{QStringLiteral("DESCCOM")},
        mezzi{QStringLiteral("MEZZI")}, mezzitel{QStringLiteral("MEZZITEL")};
};

// Builds the form in dependent steps: the tables first, in the initializer list, because the body
// passes their addresses on; then the selection fields, the two grids and the link between
// contracts and lines for the print.
TFM_SSCONXNUM::TFM_SSCONXNUM(QWidget *owner)
    : Lista_griglie(owner,
                    {.nome = QStringLiteral("FM_SSCONXNUM"),
                     .titolo = QStringLiteral(" Contratti - Lista per Numero"),
                     .esegui = QStringLiteral(" F10 - Visualizza")},
                    {.modello = QStringLiteral("Contratti - Lista per numero.RTM"),
                     .personale = false,
                     .stampa = QStringLiteral(" F9 - Stampa"),
                     .attesa = QStringLiteral(" Selezione Documenti in corso ..."),
                     .vuoto = QStringLiteral("ATTENZIONE ! Contratti inesistenti con le selezioni impostate."),
                     .errore_esclusivo = true,
                     .margini = true,
                     .interno = &TFM_SSCONXNUM::Layout_interno,
                     // The designer left open beside the form, the selection kept.
                     .designer_aperto = true,
                     .designer_azzera = false},
                    {.genere = Genere::Pannello,
                     .raggruppa = QStringLiteral("i contratti"),
                     .senza_dettagli = QStringLiteral("ATTENZIONE ! Contratto senza dettagli")}),
      m_t(std::make_unique<Tabelle>())
{
    TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la Visualizzazione"));
    TB_STAMPA->setToolTip(QStringLiteral("F9 - Conferma la stampa"));
    TB_PRINT->setText(QStringLiteral(" Esegue la stampa"));
    const auto codice = [this](const char *nome, int n) {
        return new ui::CodeEdit(dxTS_DATI, QString::fromLatin1(nome), n);
    };
    // The items are added before anything is connected to the combo, so filling it does not set
    // off Scegli_modello.
    const auto combo = [this](const char *nome, const QString &titolo, const QStringList &voci) {
        auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
        c->addItems(voci);
        Riga(titolo, {c});
        return c;
    };
    ED_SIGLA = codice("ED_SIGLA", 3);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA});
    // The document selection creates its own fields but places them through this form's Riga, so
    // they join the same page, between Sigla and Stato.
    m_documenti = std::make_unique<Selezione_documenti>(
        dxTS_DATI, [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); });
    // Istruzione reads this by position: 0 adds no condition, 1 to 3 select open, invoiced and
    // cancelled contracts. Reordering the items means reordering that switch.
    CB_STATO = combo(
        "CB_STATO", QStringLiteral("Stato"),
        {QStringLiteral("Tutti"), QStringLiteral("Aperti"), QStringLiteral("Fatturati"), QStringLiteral("Annullati")});
    // Read by position too: 1 opens the contract lines (Dettaglio_aperto) and 2 selects the
    // reduced template (Scegli_modello).
    CB_TIPOLISTA = combo("CB_TIPOLISTA", QStringLiteral("Tipo lista"),
                         {QStringLiteral("Riepilogativa"), QStringLiteral("Dettagliata"), QStringLiteral("Ridotta")});
    // The nine items stand in the same order as the nine clauses of ordini in Istruzione, and the
    // index is the only link between them.
    CB_ORDINAMENTO =
        combo("CB_ORDINAMENTO", QStringLiteral("Tipo ordinamento"),
              {QStringLiteral("Numero e Data"), QStringLiteral("Data e Numero"), QStringLiteral("Sigla, Numero e Data"),
               QStringLiteral("Cliente, Numero e Data"), QStringLiteral("Commessa, Numero e Data"),
               QStringLiteral("Mezzo, Numero e Data"), QStringLiteral("Mezzo, Telaio"),
               QStringLiteral("Totale contratto ascendente"), QStringLiteral("Totale contratto discendente")});
    connect(CB_TIPOLISTA, &QComboBox::currentIndexChanged, this, [this] { Scegli_modello(); });
    Campi_cliente(&m_t->clienti);
    Riga_commessa(AE_COMMESSA, BTR_COMMESSA, LB_D_COMMESSA);
    // The length of 20 matches the padding that Cerca_mezzo gives the code before looking it up;
    // the same holds for the chassis field and Cerca_telaio.
    ED_MEZZO = codice("ED_MEZZO", 20);
    BTR_MEZZO = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_MEZZO"));
    BTR_MEZZO->setToolTip(QStringLiteral("Ricerca il mezzo"));
    LB_D_MEZZO = Descrizione("LB_D_MEZZO");
    connect(BTR_MEZZO, &QToolButton::clicked, this, [this] { Cerca_mezzo(true); });
    Riga(QStringLiteral("Mezzo"), {ED_MEZZO, BTR_MEZZO, LB_D_MEZZO});
    ED_TELAIO = codice("ED_TELAIO", 20);
    BTR_TELAIO = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_TELAIO"));
    BTR_TELAIO->setToolTip(QStringLiteral("Ricerca il telaio"));
    LB_D_TELAIO = Descrizione("LB_D_TELAIO");
    connect(BTR_TELAIO, &QToolButton::clicked, this, [this] { Cerca_telaio(true); });
    Riga(QStringLiteral("Telaio"), {ED_TELAIO, BTR_TELAIO, LB_D_TELAIO, Image4});

    const QString g = QStringLiteral("DBG_LIS");
    const auto col = [&g](const char *campo, const char *titolo, int banda, char tipo, int larghezza,
                          const QString &picture = {}) {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, tipo, larghezza, picture);
    };
    // The number after the title is the index of the band in the list given to Imposta_griglie
    // below. The field names must be columns of the statement, and NUMERO, DATA and CODCAUSA are
    // also needed by Righe_dettaglio to build the key of the lines.
    std::vector<ui::GridColumn> lis{col("NUMERO", "Numero", 0, 'N', 60, QStringLiteral("@ZE 999999")),
                                    col("DATA", "Data", 0, 'D', 80),
                                    col("STATOCON", "Stato", 1, 'C', 80),
                                    col("MMCC", "MMCC", 1, 'N', 45, QStringLiteral("@ZE 9999")),
                                    col("SSSS", "SSSS", 1, 'N', 45, QStringLiteral("@ZE 9999")),
                                    col("COMMESSA", "Commessa", 1, 'N', 70, QStringLiteral("@ZE 9999999")),
                                    col("SIGLA", "Sigla", 1, 'C', 45),
                                    col("RAG_SOC", "Cliente", 1, 'C', 220),
                                    col("CODCAUSA", "CODCAUSA", 1, 'N', 40),
                                    col("MEZZO", "Mezzo", 2, 'C', 140),
                                    col("PREZZO", "Prezzo Mezzo", 2, 'N', 110, kPrezzo_contratti),
                                    col("IMPSCO", "Importo sconto", 2, 'N', 110, kImporto_contratti),
                                    col("TELAIO", "Telaio", 2, 'C', 140),
                                    col("DESCMEZZO", "Descrizione", 2, 'C', 220),
                                    col("MODELLO", "Modello", 2, 'C', 100),
                                    col("COLORE", "Colore", 2, 'C', 80),
                                    col("CILINDRATA", "Cilindrata", 2, 'N', 70, QStringLiteral("@ZE 9999")),
                                    col("ANNO", "Anno", 2, 'N', 45, QStringLiteral("@ZE 9999"))};
    // These two lines go by position: 0 is NUMERO, whose footer counts the contracts, and 8 is
    // CODCAUSA. A column inserted before them shifts both.
    lis[0].footerSummary = ui::Summary::Count;
    // Hidden but not removable: Righe_dettaglio reads CODCAUSA from the grid row.
    lis[8].visible = false;
    std::vector<ui::GridColumn> validi;
    // Each total gives two columns: the visible one with the contract's amount, and a hidden V_
    // twin that is 0 for a cancelled contract.
    for (const auto &[titolo, campo] : kTotali) {
        ui::GridColumn c = col(campo, titolo, 3, 'N', 110, kImporto_contratti);
        // The sum of the column's value on the contracts not cancelled.
        c.footerSummary = ui::Summary::Computed;
        // The footer adds the V_ twin, not the column shown. With a contract of 1000 and a
        // cancelled one of 500, the cells read 1000 and 500 while the footer reads 1000.
        c.summaryFields = {QStringLiteral("V_") + QString::fromLatin1(campo)};
        // One field is declared, so its sum is the first element; an empty vector gives 0.
        c.summaryFromFieldSums = [](const std::vector<double> &s) { return QVariant(s.empty() ? 0.0 : s[0]); };
        c.summaryText = [](double x) { return Testo_somma(x); };
        c.footerColor = Colore_piede_somma();
        lis.push_back(std::move(c));
        // The twins are kept aside and appended after all the visible columns, so they do not come
        // between them.
        validi.push_back(col((std::string("V_") + campo).c_str(), titolo, 8, 'N', 10, kImporto_contratti));
        validi.back().visible = false;
    }
    // The first element is written as a tuple to fix the type of the list, and the others convert
    // to it. An empty picture means that the column has none. Bands 4 to 7 are the trade-in, the
    // financing, the insurance and the references.
    for (auto [campo, titolo, banda, tipo, larghezza, picture] :
         {std::tuple{"CODICE_P", "Codice", 4, 'C', 140, ""},
          {"DESC_P", "Descrizione", 4, 'C', 200, ""},
          {"TELAIO_P", "Telaio", 4, 'C', 140, ""},
          {"MODELLO_P", "Modello", 4, 'C', 100, ""},
          {"MARCA_P", "Marca", 4, 'C', 100, ""},
          {"CILIN_P", "Cilindrata", 4, 'N', 70, "@ZE 9999"},
          {"AZIENDA_F", "Azienda", 5, 'C', 160, ""},
          {"TABELLA_F", "Tabella", 5, 'C', 100, ""},
          {"NRATE_F", "N° rate", 5, 'N', 50, "@ZE 99"},
          {"IMPRATA_F", "Importo rata", 5, 'N', 110, "@ZE 9.999.999.999,99"},
          {"POLIZZA_F", "Polizza", 5, 'C', 100, ""},
          {"SCHEDA_A", "Scheda", 6, 'C', 100, ""},
          {"NOTE_A", "Note", 6, 'C', 200, ""},
          {"NOTE", "Note", 7, 'C', 200, ""},
          {"NUMFAT", "N° fattura", 7, 'N', 70, "@ZE 999999"},
          {"DATFAT", "Data fattura", 7, 'D', 80, ""},
          {"ORA_R", "Ora ritiro", 7, 'C', 60, ""},
          {"DATA_R", "Data ritiro", 7, 'D', 80, ""}})
        lis.push_back(col(campo, titolo, banda, tipo, larghezza, QString::fromLatin1(picture)));
    for (ui::GridColumn &c : validi)
        lis.push_back(std::move(c));
    const QString d = QStringLiteral("DBG_DET");
    std::vector<ui::GridColumn> det = Colonne_righe(d, QStringLiteral("@ZE 999999999,999"));
    // Columns that only these lines need, added after the common ones that Colonne_righe returns.
    for (ui::GridColumn &c : std::vector<ui::GridColumn>{
             Colonna_senza_zeri(d, "SCONTO1", QStringLiteral("% Sconto 1"), 1, 70, QStringLiteral("@ZE 99,99")),
             Colonna_senza_zeri(d, "SCONTO2", QStringLiteral("% Sconto 2"), 1, 70, QStringLiteral("@ZE 99,99")),
             Colonna_senza_zeri(d, "SCONTOLIST", QStringLiteral("% Sconto Listino"), 1, 100,
                                QStringLiteral("@ZE 99,99")),
             Colonna_lista(d, "COLORE", QStringLiteral("Colore"), 1, 'N', 50, QStringLiteral("@ZE 99")),
             Colonna_lista(d, "TAGLIA", QStringLiteral("Taglia"), 1, 'N', 50, QStringLiteral("@ZE 99"))})
        det.push_back(std::move(c));
    // Offers the values 0 to 10 as a choice. The index counts the columns of Colonne_righe first
    // and then the five just added, so a change in either moves the column it refers to.
    for (int i = 0; i <= 10; ++i)
        det[11].pickItems << QString::number(i);
    // The bands are listed in the order of the indexes used by the columns: 0 is the contract, 3
    // the totals, 7 the references. The untitled band at 8 holds the hidden V_ columns.
    Imposta_griglie(
        std::make_unique<Lista_selezione>(Pagina_griglie(), g, std::move(lis),
                                          std::vector<ui::GridBand>{{QStringLiteral(" Contratto"), true},
                                                                    {QStringLiteral(" Altri dati")},
                                                                    {QStringLiteral(" Mezzo")},
                                                                    {QStringLiteral(" TOTALI")},
                                                                    {QStringLiteral(" Permuta")},
                                                                    {QStringLiteral(" Finanziamento")},
                                                                    {QStringLiteral(" Assicurazione")},
                                                                    {QStringLiteral(" Riferimenti")},
                                                                    {QString(), false, false}}),
        std::make_unique<Lista_selezione>(Pagina_griglie(), d, std::move(det),
                                          std::vector<ui::GridBand>{{QStringLiteral("Codici di magazzino"), true},
                                                                    {QStringLiteral("Premere quì per ritornare alla "
                                                                                    "lista contratti")}}));
    // Tells the print how to find the lines of each contract. The key is the one Righe_dettaglio
    // builds for the grid: number and date, then CODCAUSA with width 3. Were the two to differ,
    // grid and paper could show different lines for the same contract.
    Imposta_dettaglio_stampa({.tabella = &m_t->contraac,
                              .pipeline = QStringLiteral("PP_CONTRAAC"),
                              .chiave =
                                  [](const SqlRowSet &r) {
                                      return Lista_numero::Chiave_numero_data(r) +
                                             Numero_con_spazi(r.getInteger("CODCAUSA"), 3);
                                  },
                              .sottoreport = QStringLiteral("PSR_CONTRAAC"),
                              .conti = &m_t->clienti,
                              .pipeline_conti = QStringLiteral("PP_CLIENTI"),
                              .articoli = &m_t->articoli,
                              .pipeline_articoli = QStringLiteral("PP_ARTICOLI")});
    resize(1100, 660);
    Archivi_mostra({&Ditta(), &m_t->articoli, &m_t->clienti, &m_t->contraac, &m_t->contratt, &m_t->desccom, &m_t->mezzi,
                    &m_t->mezzitel},
                   m_t->catalogo);
}

// Defined here, where Tabelle is complete: the unique_ptr that holds it needs the full type to
// delete it.
TFM_SSCONXNUM::~TFM_SSCONXNUM() = default;

// Static, so that its address can be passed to the base class and to Cambia_modello as the
// built-in layout.
QByteArray TFM_SSCONXNUM::Layout_interno()
{
    return layout_contratti(false);
}

QByteArray TFM_SSCONXNUM::Layout_ridotto()
{
    return layout_contratti(true);
}

// Changes the template's file name and its built-in layout together. Types 0 and 1 share the full
// template, since what sets them apart is whether the lines are opened. Runs at each change of the
// list type and at every reset.
void TFM_SSCONXNUM::Scegli_modello()
{
    if (CB_TIPOLISTA->currentIndex() == 2)
        Cambia_modello(QStringLiteral("Contratti - Lista per numero - Ridotta.RTM"), &TFM_SSCONXNUM::Layout_ridotto,
                       {});
    else
        Cambia_modello(QStringLiteral("Contratti - Lista per numero.RTM"), &TFM_SSCONXNUM::Layout_interno, {});
}

void TFM_SSCONXNUM::Azzera_variabili()
{
    {
        // While the base class resets the form, the three combos stay silent, so the template is
        // not switched halfway through. The inner braces end the block before the rest of the
        // reset.
        const QSignalBlocker b1(CB_TIPOLISTA), b2(CB_ORDINAMENTO), b3(CB_STATO);
        Lista_griglie::Azzera_variabili();
    }
    // The scope and the document selection are reset only on tables already open; while CONTRATT
    // is closed, the fields of the document selection are left as they are.
    if (m_t->contraac.IsOpen())
        m_t->contraac.ClearScope();
    if (m_t->contratt.IsOpen())
        m_documenti->Azzera(m_t->contratt);
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{ED_SIGLA, ED_MEZZO, ED_TELAIO, AE_COMMESSA})
        e->clear();
    // Clearing a code does not touch the description beside it, which is written only by the
    // lookups, so the labels are emptied on their own.
    for (ui::DescLabel *l : {LB_D_MEZZO, LB_D_TELAIO, LB_D_COMMESSA})
        l->setText(QString());
    for (QComboBox *c : {CB_STATO, CB_TIPOLISTA, CB_ORDINAMENTO})
        c->setCurrentIndex(0);
    // Needed even after the combos go back to 0: a combo already at 0 sends no signal, for
    // instance when the base class has reset it while signals were blocked, and the reduced
    // template would then stay selected.
    Scegli_modello();
    ME_DATAELAB->setDate(Oggi());
    ME_DATAELAB->setFocus();
}

// Works in two ways. With lista false, on leaving the field, an empty code clears the description
// and an exact one fills it in, both without a window; an unknown code falls through to the list.
// With lista true, from the button, the list opens at once.
void TFM_SSCONXNUM::Cerca_mezzo(bool lista)
{
    Tabella &m = m_t->mezzi;
    const QString t = ED_MEZZO->text().trimmed().toUpper();
    m.Refresh();
    // The code's order, the same number given to the CODICE column of the list below.
    m.SetOrder(1);
    if (!lista) {
        if (t.isEmpty()) {
            LB_D_MEZZO->setText(QString());
            return;
        }
        // The key is padded to 20 characters for the search, then the record found is compared
        // again, trimmed and in capitals, so that only a full match is accepted. Typing AB does
        // not accept a vehicle coded AB1.
        if (m.Seek(t.leftJustified(20)) && m.GetTrimString("CODICE").toUpper() == t) {
            LB_D_MEZZO->setText(m.GetTrimString("DESC"));
            return;
        }
    }
    // A soft seek does not need an exact match: it places the table near the typed text, where the
    // list can start. It is switched off straight afterwards because the same table serves the
    // exact search above at the next call.
    m.SetSoftSeek(true);
    m.Seek(t);
    m.SetSoftSeek(false);
    // After a choice the table stands on the chosen record, and the code and description are read
    // from there. If the list is left without choosing, both are emptied, so an unknown code does
    // not remain in the field as a filter.
    if (Apri_lista(m, {.titolo = QStringLiteral("Mezzi"),
                       .colonne = {
                           {QStringLiteral("CODICE"), QStringLiteral("Codice"), 150, 1, QStringLiteral("UPPER(\"°\")")},
                           {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 300, 2,
                            QStringLiteral("UPPER(\"°\")")}}})) {
        ED_MEZZO->setText(m.GetTrimString("CODICE").toUpper());
        LB_D_MEZZO->setText(m.GetTrimString("DESC"));
    } else {
        ED_MEZZO->clear();
        LB_D_MEZZO->setText(QString());
    }
    // Reached only after the list; with an exact match the method has already returned, and the
    // focus is left where the user was going.
    ED_MEZZO->setFocus();
}

// The same steps as Cerca_mezzo, but on MEZZITEL and by chassis, which is order 2 there. The list
// can also be sorted by number plate, order 3.
void TFM_SSCONXNUM::Cerca_telaio(bool lista)
{
    Tabella &m = m_t->mezzitel;
    const QString t = ED_TELAIO->text().trimmed().toUpper();
    m.Refresh();
    m.SetOrder(2);
    if (!lista) {
        if (t.isEmpty()) {
            LB_D_TELAIO->setText(QString());
            return;
        }
        // Again an exact comparison after the search, so that the beginning of a chassis number is
        // not taken for the whole.
        if (m.Seek(t.leftJustified(20)) && m.GetTrimString("TELAIO").toUpper() == t) {
            LB_D_TELAIO->setText(m.GetTrimString("DESC"));
            return;
        }
    }
    // Only for positioning the list, and off again before the next exact search.
    m.SetSoftSeek(true);
    m.Seek(t);
    m.SetSoftSeek(false);
    if (Apri_lista(m,
                   {.titolo = QStringLiteral("Telai"),
                    .colonne = {
                        {QStringLiteral("TELAIO"), QStringLiteral("Telaio"), 200, 2, QStringLiteral("UPPER(\"°\")")},
                        {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 300},
                        {QStringLiteral("TARGA"), QStringLiteral("Targa"), 150, 3, QStringLiteral("UPPER(\"°\")")}}})) {
        ED_TELAIO->setText(m.GetTrimString("TELAIO").toUpper());
        LB_D_TELAIO->setText(m.GetTrimString("DESC"));
    } else {
        // Leaving the list without a choice empties the field, even when it held a chassis already
        // confirmed.
        ED_TELAIO->clear();
        LB_D_TELAIO->setText(QString());
    }
    ED_TELAIO->setFocus();
}

// Looks up a code only if it was changed, so that moving through the fields does not search again
// or open a list. The lookups run with lista false: a window appears only when a vehicle or
// chassis typed is not found.
void TFM_SSCONXNUM::Uscita_campo(QWidget *w, bool cambiato)
{
    if (!cambiato)
        return;
    if (w == AE_COMMESSA)
        Cerca_commessa_campo(AE_COMMESSA, LB_D_COMMESSA, false);
    else if (w == ED_MEZZO)
        Cerca_mezzo(false);
    else if (w == ED_TELAIO)
        Cerca_telaio(false);
}

// Only the document selection is checked before running; the codes have had their lookup on
// leaving the field.
bool TFM_SSCONXNUM::Controlli()
{
    return m_documenti->Controlli();
}

// Puts the statement together in two parallel parts: c gathers the conditions while p gathers the
// values they refer to. What the user types for sigla, vehicle and chassis goes into p, while the
// columns and the order are made of fixed texts.
void TFM_SSCONXNUM::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    Parametri_sql p;
    Condizioni_sql c(p);
    m_documenti->Condizioni(c, QStringLiteral("CONTRATT"));
    if (const QString s = ED_SIGLA->text().trimmed().toUpper(); !s.isEmpty())
        c.Fissa(QStringLiteral("UPPER(CONTRATT.SIGLA)=") + p.Testo(s));
    // The state in comparable form: NULL, empty and blank all become an empty string, and a small
    // f becomes F. Without COALESCE a contract with a NULL state would fail the <> tests below,
    // because comparing with NULL is not true in SQL, and it would drop out of the open ones.
    const QString stato = QStringLiteral("UPPER(TRIM(COALESCE(CONTRATT.STATO,'')))");
    // Open means neither A nor F, so any other letter counts as open, as it does for STATOCON. The
    // D_ columns are stricter and want an empty state.
    switch (CB_STATO->currentIndex()) {
    case 1:
        c.Fissa(stato + QStringLiteral("<>'A' AND ") + stato + QStringLiteral("<>'F'"));
        break;
    case 2:
        c.Fissa(stato + QStringLiteral("='F'"));
        break;
    case 3:
        c.Fissa(stato + QStringLiteral("='A'"));
        break;
    default:
        break;
    }
    // The customer filters only when both parts are given; one alone is ignored, here as in the
    // heading written by Etichette.
    if (Mmcc() > 0 && Ssss() > 0) {
        c.Uguale_intero(QStringLiteral("CONTRATT.MMCC"), Mmcc());
        c.Uguale_intero(QStringLiteral("CONTRATT.SSSS"), Ssss());
    }
    // Only a positive number filters; an order number of 0 or less selects all contracts.
    if (const int k = Stringa_in_intero(AE_COMMESSA->text()); k > 0)
        c.Uguale_intero(QStringLiteral("CONTRATT.COMMESSA"), k);
    // Capitals on both sides make the comparison ignore case. The column name comes from the two
    // literals of the list, and only the value comes from the field.
    for (auto [campo, e] : {std::pair{"MEZZO", ED_MEZZO}, {"TELAIO", ED_TELAIO}})
        if (const QString t = e->text().trimmed().toUpper(); !t.isEmpty())
            c.Fissa(QStringLiteral("UPPER(CONTRATT.%1)=").arg(QLatin1String(campo)) + p.Testo(t));
    QString colonne;
    for (const auto &[titolo, campo] : kTotali) {
        const QString e = espressione_totale(campo);
        // The TOT names are sums that CONTRATT does not hold, so they need an alias to reach the
        // grid and the print. The others, such as TIMPTOT or IMPORTO_A, already arrive with
        // CONTRATT.*.
        if (QString::fromLatin1(campo).startsWith(u"TOT"))
            colonne += e + QStringLiteral(" AS ") + QString::fromLatin1(campo) + QStringLiteral(", ");
        // The value the grid sums: none for a cancelled contract.
        colonne +=
            QStringLiteral("CASE WHEN %1='A' THEN 0 ELSE %2 END AS V_%3, ").arg(stato, e, QString::fromLatin1(campo));
    }
    // The print's two summary blocks: invoiced ("F") and still to invoice
    // (no state).
    for (auto [prefisso, quando] : {std::pair{"F_", "='F'"}, {"D_", "=''"}})
        for (int i = 0; i < int(std::size(kRiepilogo)); ++i) {
            // Sixteen entries for two prefixes give 32 columns, numbered by their place in
            // kRiepilogo.
            const Voce_riepilogo &v = kRiepilogo[i];
            QString condizione = stato + QLatin1String(quando);
            // Entries with a type letter count only for contracts of that type, on top of the
            // state.
            if (*v.tipo)
                condizione += QStringLiteral(" AND UPPER(CONTRATT.TIPO)='%1'").arg(QLatin1String(v.tipo));
            colonne += QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END AS %3%4, ")
                           .arg(condizione, *v.campo ? espressione_totale(v.campo) : QStringLiteral("1"),
                                QLatin1String(prefisso))
                           .arg(i);
        }
    // The outer joins keep contracts whose customer or vehicle is not in the archive; their
    // RAG_SOC or DESCMEZZO is NULL. Each contract should match at most one row on either side, or
    // it would be listed and added up twice. DESC is in brackets because it is an SQL keyword. The
    // arg call applies to the last literal alone, so the text in colonne is not scanned.
    sql = QStringLiteral("SELECT CONTRATT.*, ") + colonne +
          QStringLiteral("UPPER(CLIENTI.RAG_SOC) AS RAG_SOC, MEZZI.[DESC] AS DESCMEZZO, "
                         "CASE WHEN %1='A' THEN 'Annulato' WHEN %1='F' THEN 'Fatturato' ELSE 'Aperto' END AS STATOCON "
                         "FROM CONTRATT CONTRATT "
                         "LEFT OUTER JOIN CLIENTI CLIENTI ON ((CONTRATT.MMCC=CLIENTI.MMCC) AND "
                         "(CONTRATT.SSSS=CLIENTI.SSSS)) "
                         "LEFT OUTER JOIN MEZZI MEZZI ON (UPPER(CONTRATT.MEZZO)=UPPER(MEZZI.CODICE)) ")
              .arg(stato) +
          c.Where();
    // In the order of the items of CB_ORDINAMENTO. RAG_SOC and DESCMEZZO are aliases of the
    // SELECT, so sorting by vehicle follows its description, not its code.
    static const char *const ordini[] = {"CONTRATT.NUMERO,CONTRATT.DATA",
                                         "CONTRATT.DATA,CONTRATT.NUMERO",
                                         "CONTRATT.SIGLA,CONTRATT.NUMERO,CONTRATT.DATA",
                                         "RAG_SOC,CONTRATT.NUMERO,CONTRATT.DATA",
                                         "CONTRATT.COMMESSA,CONTRATT.NUMERO,CONTRATT.DATA",
                                         "DESCMEZZO,CONTRATT.NUMERO,CONTRATT.DATA",
                                         "DESCMEZZO,CONTRATT.TELAIO",
                                         "CONTRATT.TIMPTOT ASC",
                                         "CONTRATT.TIMPTOT DESC"};
    // A combo without a selection returns -1, which the clamp turns into 0, number and date. The
    // upper limit of 8 is the last clause.
    sql += QStringLiteral(" ORDER BY ") + QString::fromLatin1(ordini[std::clamp(CB_ORDINAMENTO->currentIndex(), 0, 8)]);
    // Taken at the end, when every condition has added its value.
    valori = p.Valori();
}

// Describes the selection in the print's heading: documents, sigla, order, state and sorting on
// the first line; customer, vehicle and chassis on the second. A filter is named only when it is
// set, with the same tests Istruzione uses for order and customer.
std::vector<std::pair<QString, QString>> TFM_SSCONXNUM::Etichette() const
{
    QString uno = m_documenti->Testo_intestazione() + QStringLiteral("     ");
    if (const QString s = ED_SIGLA->text().trimmed(); !s.isEmpty())
        uno += QStringLiteral("Sigla : ") + s + QStringLiteral("    ");
    if (Stringa_in_intero(AE_COMMESSA->text()) > 0)
        uno += QStringLiteral("Commessa : ") + AE_COMMESSA->text().trimmed() + QStringLiteral("    ");
    uno += QStringLiteral("Stato : ") + CB_STATO->currentText() + QStringLiteral("   ") +
           QStringLiteral("Tipo ordinamento : ") + CB_ORDINAMENTO->currentText();
    QString due;
    if (Mmcc() > 0 && Ssss() > 0)
        due += QStringLiteral("Cliente : ") + LB_D_CLIENTE->text() + QStringLiteral("  ");
    if (const QString m = ED_MEZZO->text().trimmed(); !m.isEmpty())
        due += QStringLiteral("Mezzo : ") + m + u'/' + LB_D_MEZZO->text() + QStringLiteral("   ");
    if (const QString t = ED_TELAIO->text().trimmed(); !t.isEmpty())
        due += QStringLiteral("Telaio : ") + t + u'/' + LB_D_TELAIO->text();
    const QString data = ME_DATAELAB->dateText();
    // Each text is given under two names, the plain one for the full template and the one ending
    // in R for the reduced, so this method need not know which is in use.
    return {{QStringLiteral("LBS_INTE1"), uno},     {QStringLiteral("LBS_INTE2"), due},
            {QStringLiteral("LBS_DATAELAB"), data}, {QStringLiteral("LBS_INTE1R"), uno},
            {QStringLiteral("LBS_INTE2R"), due},    {QStringLiteral("LBS_DATAELABR"), data}};
}

// Only the detailed list, index 1, opens the lines; the summary and the reduced one keep them
// closed.
bool TFM_SSCONXNUM::Dettaglio_aperto() const
{
    return CB_TIPOLISTA->currentIndex() == 1;
}

// Finds the accessory lines of the contract on a grid row. The key is made of number, date and
// CODCAUSA, so two contracts with the same number stay apart if either of the others differs.
std::vector<ui::RowsetModel::Row> TFM_SSCONXNUM::Righe_dettaglio(const ui::RowsetModel::Row &riga)
{
    const auto valore = [this, &riga](const char *campo) {
        // The value is found through the column's name, so moving columns in the grid does no
        // harm, but the three names asked for below must exist there: the index is used without a
        // check.
        return riga.values[size_t(Lista()->Colonna(QString::fromLatin1(campo)))];
    };
    // Refreshes the table before the search, ahead of reading the lines.
    m_t->contraac.Refresh();
    // The parts must keep this order and form, number with width 6, date as eight digits with the
    // year first, CODCAUSA with width 3, because the lines are searched by the joined text.
    return Righe_per_chiave(m_t->contraac, Numero_con_spazi(valore("NUMERO").toInt(), 6) +
                                               valore("DATA").toDate().toString(QStringLiteral("yyyyMMdd")) +
                                               Numero_con_spazi(valore("CODCAUSA").toInt(), 3));
}

} // namespace vorn

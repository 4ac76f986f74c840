// The built-in layout of the filling sheet: one page over the sheet's
// record, the batches, the five pack lines with the columns filled in by
// hand, the protection means and the attendants.
#include "production/u_gesscr.h"

#include "lib/stampa/elementi_report.h"

#include <tuple>

namespace vorn {

namespace {

using report::Align;
using report::Element;
using report::ElementKind;

// Base of the other two helpers. Size comes before bold here, while Elemento_report is passed bold
// before size; double and bool convert into each other silently, so swapped arguments would still
// compile.
Element elScheda(ElementKind tipo, const QString &nome, double x, double y, double w, double h, double dimensione = 10,
                 bool grassetto = false, Align allineamento = Align::Left)
{
    Element e = Elemento_report(tipo, nome, x, y, w, h, grassetto, dimensione);
    e.align = allineamento;
    return e;
}

// Fixed text, not tied to a pipeline. An empty testo gives a label that holds only its place, font
// and name.
Element etScheda(const QString &nome, const QString &testo, double x, double y, double w, double h,
                 double dimensione = 10, bool grassetto = false, Align allineamento = Align::Left)
{
    Element e = elScheda(ElementKind::Label, nome, x, y, w, h, dimensione, grassetto, allineamento);
    e.text = testo;
    return e;
}

// Binds the element to a column of PP_RIEMPIME. campo serves both as the bound field and, after
// "DB_", as the element's name, so it has to be spelled as in the list that Layout_interno
// declares for that pipeline.
Element cmScheda(const QString &campo, double x, double y, double w, double h, double dimensione = 10,
                 const QString &formato = {}, Align allineamento = Align::Left)
{
    Element e =
        elScheda(ElementKind::Field, QStringLiteral("DB_") + campo, x, y, w, h, dimensione, false, allineamento);
    e.pipeline = QStringLiteral("PP_RIEMPIME");
    e.field = campo;
    e.format = formato;
    // The format decides whether a zero is printed: a QTADIS2 or TOTCON4 of 0 leaves its place
    // blank, while TOTALEKG, though also "#0.000", shows its zero. The comparison is exact, so a
    // field given another format, say "#0.00", would print zeros.
    e.blankWhenZero = formato == u"#0" || (formato == u"#0.000" && !campo.startsWith(u"TOTALE"));
    return e;
}

} // namespace

// Builds the whole template in memory and returns it as XML. It reads no form state, so the result
// is the same at each call.
QByteArray TFM_GESSCR::Layout_interno()
{
    report::ReportTemplate t;
    t.title = QStringLiteral("SCHEDA DI RIEMPIMENTO");
    t.pipeline = QStringLiteral("PP_RIEMPIME");
    QStringList campi{QStringLiteral("NUMERO"), QStringLiteral("DATA"), QStringLiteral("PRODOTTO")};
    // Suffixes of the three batches: the first has none, giving NUMPAR, NUMPAR2, NUMPAR3. The same
    // array names the fields declared here and those placed on the page below, which keeps the two
    // in step.
    const QString lotti[] = {QString(), QStringLiteral("2"), QStringLiteral("3")};
    for (const QString &k : lotti)
        campi << QStringLiteral("NUMPAR") + k << QStringLiteral("DATAPAR") + k;
    for (const QString &k : lotti)
        campi << QStringLiteral("QTADIS") + k;
    campi << QStringLiteral("TOTALEKG") << QStringLiteral("ADDPRO") << QStringLiteral("ADDSIC")
          << QStringLiteral("ADDCON");
    for (int i = 1; i <= 3; ++i)
        campi << QStringLiteral("NOTE%1").arg(i);
    for (int n = 1; n <= 5; ++n)
        campi << QStringLiteral("CODICE%1").arg(n) << QStringLiteral("TOTCON%1").arg(n)
              << QStringLiteral("IMBALLO%1").arg(n) << QStringLiteral("IMBALLO%1").arg(n) + QLatin1Char('1')
              << QStringLiteral("TOTIMB%1").arg(n);
    for (int i = 1; i <= 12; ++i)
        campi << QStringLiteral("MEZZO%1").arg(i);
    t.pipelines = {{QStringLiteral("PP_DITTA"),
                    {QStringLiteral("DI_RAGIONE"), QStringLiteral("DI_INDIRIZ"), QStringLiteral("DI_CAPCITT"),
                     QStringLiteral("DI_PARTITA")}},
                   {QStringLiteral("PP_RIEMPIME"), campi}};

    report::Band b;
    b.kind = report::BandKind::Detail;
    // Has to cover the lowest element: the third note starts at 209 and ends at 214.
    b.height = 215;
    auto &e = b.elements;
    // The company, the page, the title with the sheet's number and date.
    const char *const ditta[] = {"DI_RAGIONE", "DI_INDIRIZ", "DI_CAPCITT", "DI_PARTITA"};
    for (int i = 0; i < 4; ++i) {
        const QString campo = QString::fromLatin1(ditta[i]);
        // The first line is taller and bold, from 0 to 6; the others follow without gaps at 6,
        // 10.5 and 15, ending at 19.5, above the title at 21.
        Element d = elScheda(ElementKind::Field, QStringLiteral("DB_") + campo, 0, i == 0 ? 0 : 1.5 + 4.5 * i, 120,
                             i == 0 ? 6 : 4.5, i == 0 ? 11 : 10, i == 0);
        // The last line needs a prefix before the value, so it uses an expression that names
        // pipeline and field itself, in place of the plain binding.
        if (i == 3) {
            d.expression = QStringLiteral("\"P.IVA \" + PP_DITTA.DI_PARTITA");
        } else {
            d.pipeline = QStringLiteral("PP_DITTA");
            d.field = campo;
        }
        e.push_back(d);
    }
    Element pagina =
        etScheda(QStringLiteral("SV_PAGINA"), QStringLiteral("pageofpages"), 140, 0, 50, 5, 10, false, Align::Right);
    // Built as a label for its geometry, then turned into a system variable: the text
    // "pageofpages" is then the variable's name, no longer words to print.
    pagina.kind = ElementKind::SysVar;
    e.push_back(pagina);
    e.push_back(
        etScheda(QStringLiteral("LT_TITOLO"), QStringLiteral("SCHEDA DI RIEMPIMENTO"), 0, 21, 150, 8, 14, true));
    Element numero = cmScheda(QStringLiteral("NUMERO"), 150, 21, 40, 8, 14, QStringLiteral("#0"), Align::Right);
    numero.font.bold = true;
    // The "#0" format made cmScheda blank a zero; the sheet's number is the exception and shows
    // it.
    numero.blankWhenZero = false;
    e.push_back(numero);
    e.push_back(cmScheda(QStringLiteral("DATA"), 150, 29, 40, 5, 10, {}, Align::Right));
    // The product and the batches.
    e.push_back(etScheda(QStringLiteral("LT_PRODOTTO"), QStringLiteral("PRODOTTO"), 0, 35, 25, 5, 10, true));
    Element prodotto = cmScheda(QStringLiteral("PRODOTTO"), 26, 35, 40, 5);
    prodotto.font.bold = true;
    e.push_back(prodotto);
    // No text and no matching entry in the field list: the name is what identifies this label to
    // whoever fills it. The LBS_ labels of the pack lines work the same way.
    e.push_back(etScheda(QStringLiteral("LBS_PRODOTTO"), {}, 67, 35, 123, 5, 10, true));
    e.push_back(etScheda(QStringLiteral("LT_LOTTO"), QStringLiteral("LOTTO (numero e data)"), 0, 42, 60, 5, 10, true));
    e.push_back(etScheda(QStringLiteral("LT_ESISTENZA"), QStringLiteral("Esistenza Kg."), 100, 42, 40, 5, 10, true,
                         Align::Right));
    for (int i = 0; i < 3; ++i) {
        const double y = 47 + 5 * i;
        e.push_back(cmScheda(QStringLiteral("NUMPAR") + lotti[i], 0, y, 20, 5, 10, QStringLiteral("#0"), Align::Right));
        e.push_back(cmScheda(QStringLiteral("DATAPAR") + lotti[i], 22, y, 30, 5));
        e.push_back(
            cmScheda(QStringLiteral("QTADIS") + lotti[i], 100, y, 40, 5, 10, QStringLiteral("#0.000"), Align::Right));
    }
    // The packs: article, unit, packs, packagings, and three boxes a line
    // filled in by hand.
    e.push_back(etScheda(QStringLiteral("LT_CONFEZIONI"), QStringLiteral("CONFEZIONI"), 0, 64, 190, 5, 10, true));
    // Each entry is name, text, x, width, size and alignment. The positions are repeated by hand
    // in the loop over the five lines, so a column has to be moved in both places.
    const std::tuple<const char *, const char *, double, double, double, Align> titoli[] = {
        {"LT_CODICE", "Codice", 0, 25, 8, Align::Left},
        {"LT_DESC", "Descrizione", 26, 50, 8, Align::Left},
        {"LT_UM", "Um", 77, 8, 8, Align::Left},
        {"LT_TOTCON", "Conf.", 86, 14, 8, Align::Right},
        {"LT_IMBALLO", "Imballo", 102, 40, 8, Align::Left},
        {"LT_RICHIESTE", "RICHIESTE", 144, 15, 7, Align::Center},
        {"LT_CLIENTE", "CLIENTE", 160, 15, 7, Align::Center},
        {"LT_EVASE", "EVASE", 176, 14, 7, Align::Center}};
    for (const auto &[nome, testo, x, w, dimensione, allineamento] : titoli)
        e.push_back(etScheda(QString::fromLatin1(nome), QString::fromLatin1(testo), x, 70, w, 4.5, dimensione, true,
                             allineamento));
    e.push_back(elScheda(ElementKind::Line, QStringLiteral("LN_CONF"), 0, 75, 190, 0.3));
    for (int n = 1; n <= 5; ++n) {
        const double y = 76 + 10 * (n - 1), y2 = y + 4.5;
        const QString k = QString::number(n);
        e.push_back(cmScheda(QStringLiteral("CODICE") + k, 0, y, 25, 4.5, 8));
        e.push_back(etScheda(QStringLiteral("LBS_DESC") + k, {}, 26, y, 50, 4.5, 8));
        e.push_back(etScheda(QStringLiteral("LBS_UM") + k, {}, 77, y, 8, 4.5, 8));
        e.push_back(cmScheda(QStringLiteral("TOTCON") + k, 86, y, 14, 4.5, 8, QStringLiteral("#0"), Align::Right));
        e.push_back(cmScheda(QStringLiteral("IMBALLO") + k, 102, y, 18, 4.5, 8));
        e.push_back(etScheda(QStringLiteral("LBS_DESCIMB") + k, {}, 121, y, 22, 4.5, 8));
        e.push_back(cmScheda(QStringLiteral("IMBALLO") + k + QLatin1Char('1'), 102, y2, 18, 4.5, 8));
        // Narrower than the description above it (16 against 22) to make room for TOTIMB at 137;
        // both rows still end at 143.
        e.push_back(etScheda(QStringLiteral("LBS_DESCIMB") + k + QLatin1Char('1'), {}, 121, y2, 16, 4.5, 8));
        e.push_back(cmScheda(QStringLiteral("TOTIMB") + k, 137, y2, 6, 4.5, 8, QStringLiteral("#0"), Align::Right));
        // The widths are written 15.0 and 14.0 because the tuples in the braces must all have one
        // type; a plain 14 would not compile. A box is 9 high, covering both rows and leaving 1
        // before the next line.
        for (const auto &[nome, x, w] : {std::tuple{"SH_RICHIESTE", 144.0, 15.0}, std::tuple{"SH_CLIENTE", 160.0, 15.0},
                                         std::tuple{"SH_EVASE", 176.0, 14.0}})
            e.push_back(elScheda(ElementKind::Shape, QString::fromLatin1(nome) + k, x, y, w, 9));
    }
    e.push_back(
        etScheda(QStringLiteral("LT_TOTALEKG"), QStringLiteral("Totale Kg."), 100, 128, 40, 5, 10, true, Align::Right));
    Element totale = cmScheda(QStringLiteral("TOTALEKG"), 141, 128, 30, 5, 10, QStringLiteral("#0.000"), Align::Right);
    totale.font.bold = true;
    e.push_back(totale);
    e.push_back(etScheda(QStringLiteral("LT_NOTEMANO"), QStringLiteral("NOTE"), 0, 135, 190, 5, 10, true));
    e.push_back(elScheda(ElementKind::Shape, QStringLiteral("SH_NOTEMANO"), 0, 140, 190, 14));
    // The protection means in three rows of four, the attendants, the notes.
    e.push_back(etScheda(QStringLiteral("LT_MEZZI"),
                         QStringLiteral("MEZZI DI PROTEZIONE INDIVIDUALI CHE L'OPERATORE DEVE OBBLIGATORIAMENTE "
                                        "INDOSSARE"),
                         0, 158, 190, 5, 10, true));
    // The column is i % 4 and the row i / 4 in integer division: i = 5 is MEZZO6, second column of
    // the second row, at 47.5 and 169.
    for (int i = 0; i < 12; ++i)
        e.push_back(cmScheda(QStringLiteral("MEZZO%1").arg(i + 1), 47.5 * (i % 4), 164 + 5 * (i / 4), 47, 4.5));
    const std::pair<const char *, const char *> addetti[] = {{"ADDPRO", "ADDETTO ALLA PRODUZIONE"},
                                                             {"ADDSIC", "ADDETTO ALLA SICUREZZA"},
                                                             {"ADDCON", "ADDETTO AL CONTROLLO"}};
    // The field's name also gives the label its name, LT_ADDPRO beside DB_ADDPRO. The rows start
    // at 181, 187 and 193, and the last ends at 198, just before the notes.
    for (int i = 0; i < 3; ++i) {
        const QString campo = QString::fromLatin1(addetti[i].first);
        e.push_back(etScheda(QStringLiteral("LT_") + campo, QString::fromLatin1(addetti[i].second), 0, 181 + 6 * i, 60,
                             5, 10, true));
        e.push_back(cmScheda(campo, 61, 181 + 6 * i, 129, 5));
    }
    e.push_back(etScheda(QStringLiteral("LT_NOTE"), QStringLiteral("NOTE"), 0, 199, 20, 5, 10, true));
    for (int i = 0; i < 3; ++i)
        e.push_back(cmScheda(QStringLiteral("NOTE%1").arg(i + 1), 21, 199 + 5 * i, 169, 5));
    // The band is copied here, and e still refers to the local one: an element added after this
    // line would not reach the template.
    t.bands.push_back(b);
    return report::toXml(t).toUtf8();
}

} // namespace vorn

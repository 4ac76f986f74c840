/*
 * Builds the printed forms of the sales statistics and fits them to one selection. A layout is
 * assembled in memory from small element builders, turned into XML and loaded when
 * Carica_modello_report gives the report no bands; Applica_contratto_stampa then writes level
 * counts, years, labels and visibility into it, finding elements by name. While printing, the
 * PP_STAMPA pipeline wraps the result rows and adds the level texts. Names and tags are the shared
 * state: group rules read PP_STAMPA.TAG, so it must be set before printing, and the contract must
 * be applied after the layout is loaded.
 */
#include "lib/statistiche/piattaforma/stampa_statistica.h"

#include "lib/archivi/archivi.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/report/report_rule.h"
#include "platform/table/expr.h"
#include "platform/table/table.h"

#include <algorithm>
#include <functional>
#include <map>

namespace vorn {

namespace {

using report::Align;
using report::Band;
using report::BandKind;
using report::Element;
using report::ElementKind;
using report::ReportTemplate;

const QString kPipeStampaStat = QStringLiteral("PP_STAMPA");
const QString kPipeDittaStat = QStringLiteral("PP_DITTA");
// Three sections, for positive, negative and zero: the last is a blank, so an amount of 0 prints
// nothing. Layouts that want the zero shown use a plain "#,0" instead.
const QString kFormatoImportiStat = QStringLiteral("#,0.00;-#,0.00; ");
const QString kFormatoUnitaStat = QStringLiteral("#,0;-#,0; ");

// Blank or space-only text becomes three asterisks, so a level without a value still shows a line
// in the list; other text loses its outer spaces.
QString testoLivelloStampa(const QString &v)
{
    const QString t = v.trimmed();
    return t.isEmpty() ? QStringLiteral("***") : t;
}

// Passes row movement and stored fields through to the wrapped rowset pipeline and computes four
// extra fields on request: TESTO_GR1 to TESTO_GR3, the group headings, and LIVELLOC, the text of
// the detail line. Nothing is cached, so these follow the row the inner pipeline stands on, after
// save and restore too.
class PipelineStatistica : public report::Pipeline
{
public:
    PipelineStatistica(const QString &nome, SqlRowSet &righe, const Contratto_stampa_statistica &c)
        : Pipeline(nome), m_righe(report::rowsetPipeline(nome, righe)), m_livelli(c.livelli)
    {
        // Keeps one to four levels, the range of the GR1 to GR4 fields. With no level given, a
        // default one is added, so LIVELLOC reads GR1 and the size used in value() is never 0.
        if (m_livelli.empty())
            m_livelli.push_back({});
        if (m_livelli.size() > 4)
            m_livelli.resize(4);
    }

    bool first() override { return m_righe->first(); }
    bool next() override { return m_righe->next(); }
    bool eof() const override { return m_righe->eof(); }
    QStringList fieldNames() const override
    {
        return m_righe->fieldNames() + QStringList{QStringLiteral("TESTO_GR1"), QStringLiteral("TESTO_GR2"),
                                                   QStringLiteral("TESTO_GR3"), QStringLiteral("LIVELLOC")};
    }
    void save() override { m_righe->save(); }
    void restore() override { m_righe->restore(); }

    XValue value(const QString &field) const override
    {
        const QString f = field.toUpper();
        // The detail line is the innermost level: with three levels LIVELLOC is the text of level
        // 3, without prefix, while levels 1 and 2 appear as group headings.
        if (f == QLatin1String("LIVELLOC"))
            return XValue::text(testoLivello(int(m_livelli.size()), false));
        // The name before the digit has eight characters, so a length of nine leaves exactly one
        // character, at index 8, for the level number. Digits other than 1 to 3 fall through to
        // the stored fields.
        if (f.startsWith(QLatin1String("TESTO_GR")) && f.size() == 9) {
            const int k = f.at(8).digitValue();
            if (k >= 1 && k <= 3)
                return XValue::text(testoLivello(k, true));
        }
        XValue v = m_righe->value(field);
        // A result of fewer levels reads its missing level fields as blank.
        if (v.type == XValue::Undef && f.size() == 3 && f.startsWith(QLatin1String("GR")) &&
            f.at(2) >= QLatin1Char('1') && f.at(2) <= QLatin1Char('4'))
            return XValue::text(QString());
        return v;
    }

private:
    QString testo(const char *campo) const { return report::valueText(m_righe->value(QString::fromLatin1(campo))); }

    QString testoLivello(int k, bool gruppo) const
    {
        // A level past the end of the list takes a default-built Livello_stampa, so asking for
        // TESTO_GR3 with two levels stays within the vector.
        const Livello_stampa livello = k <= int(m_livelli.size()) ? m_livelli[size_t(k - 1)] : Livello_stampa{};
        // A customer level ignores its GR field and its prefix: the text is composed from the C_
        // columns of the row, in several lines, and is the same for a group heading and for the
        // detail.
        if (livello.cliente)
            return Righe_cliente_stampa(testo("C_RAG"), testo("C_IND"), testo("C_CAP"), testo("C_LOC"), testo("C_PRO"),
                                        testo("C_TEL"), testo("C_UFF"), testo("C_FAX"), testo("C_CEL"));
        const QString v = testoLivelloStampa(report::valueText(m_righe->value(QStringLiteral("GR%1").arg(k))));
        return gruppo ? livello.prefisso + v : v;
    }

    std::unique_ptr<report::Pipeline> m_righe;
    std::vector<Livello_stampa> m_livelli;
};

// Elements of the built-in layouts.
Element elStatEtichetta(const QString &nome, const QString &testo, double x, double y, double w, double h = 4.5,
                        bool grassetto = false, double dimensione = 8, Align allineamento = Align::Left)
{
    // Base of the label-like elements. Many are made with empty text and serve as named slots:
    // Applica_contratto_stampa looks labels up by name and fills them in, so the name matters more
    // than the text given here.
    Element e;
    e.kind = ElementKind::Label;
    e.name = nome;
    e.text = testo;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = h;
    e.font.bold = grassetto;
    e.font.size = dimensione;
    e.align = allineamento;
    return e;
}

Element elStatCampo(const QString &nome, const QString &pipeline, const QString &nome_campo, double x, double y,
                    double w, double h = 4.5, const QString &formato = {}, double dimensione = 8)
{
    Element e;
    e.kind = ElementKind::Field;
    e.name = nome;
    e.pipeline = pipeline;
    e.field = nome_campo;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = h;
    e.font.size = dimensione;
    e.format = formato;
    if (!formato.isEmpty())
        e.align = Align::Right;
    return e;
}

// Starts from a plain PP_STAMPA field and turns it into a memo that wraps and grows, which the
// customer text needs with its two or three lines.
Element elStatMemo(const QString &nome, const QString &nome_campo, double x, double y, double w, bool grassetto)
{
    Element e = elStatCampo(nome, kPipeStampaStat, nome_campo, x, y, w);
    e.kind = ElementKind::Memo;
    e.stretch = true;
    e.wordWrap = true;
    e.font.bold = grassetto;
    return e;
}

// A running sum of one field, cleared where azzera says: a group's name for that group's footer,
// "report" for the grand total. Its name matters as well, since deviations and averages in
// Layout_colonne read the result as name.VALUE.
Element elStatSomma(const QString &nome, const QString &nome_campo, const QString &azzera, double x, double y, double w,
                    const QString &formato = kFormatoImportiStat)
{
    Element e = elStatCampo(nome, kPipeStampaStat, nome_campo, x, y, w, 4.5, formato);
    e.kind = ElementKind::Calc;
    e.calc = report::CalcKind::Sum;
    e.reset = azzera;
    e.font.bold = true;
    return e;
}

Element elStatEspressione(const QString &nome, const QString &testo, double x, double y, double w, double h = 4.5,
                          double dimensione = 8)
{
    Element e;
    e.kind = ElementKind::Field;
    e.name = nome;
    e.expression = testo;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = h;
    e.font.size = dimensione;
    return e;
}

Element elStatSysvar(const QString &nome, const QString &variabile, double x, double y, double w)
{
    Element e = elStatEtichetta(nome, variabile, x, y, w, 4.5, false, 8, Align::Right);
    e.kind = ElementKind::SysVar;
    return e;
}

Element elStatLinea(const QString &nome, double y, double w)
{
    Element e;
    e.kind = ElementKind::Line;
    e.name = nome;
    e.y = y;
    e.w = w;
    e.h = 0.3;
    return e;
}

// Fills the top left with the company's data, down to y 19, and the top right with date and page.
// Elements are stored by value, so the bold, italic and size of the first are set before it is
// added. The lists place their own title from y 20 down, the customer card from 21.
void intestazioneDittaStatistica(Band &b, double larghezza)
{
    Element r =
        elStatCampo(QStringLiteral("DB_DI_RAGIONE"), kPipeDittaStat, QStringLiteral("DI_RAGIONE"), 0, 0, 120, 5.5);
    r.font.bold = true;
    r.font.italic = true;
    r.font.size = 11;
    b.elements.push_back(r);
    b.elements.push_back(
        elStatCampo(QStringLiteral("DB_DI_INDIRIZ"), kPipeDittaStat, QStringLiteral("DI_INDIRIZ"), 0, 5.5, 120));
    b.elements.push_back(
        elStatCampo(QStringLiteral("DB_DI_CAPCITT"), kPipeDittaStat, QStringLiteral("DI_CAPCITT"), 0, 10, 120));
    b.elements.push_back(elStatEspressione(QStringLiteral("DB_DI_PARTITA"),
                                           QStringLiteral("\"P.IVA \" + PP_DITTA.DI_PARTITA"), 0, 14.5, 120));
    b.elements.push_back(elStatSysvar(QStringLiteral("SV_DATA"), QStringLiteral("date"), larghezza - 50, 0, 50));
    b.elements.push_back(
        elStatSysvar(QStringLiteral("SV_PAGINA"), QStringLiteral("pageofpages"), larghezza - 50, 4.5, 50));
}

// The heading of the lists by levels: the company, the title, the labels
// of the selection and the name of the detail column.
Band testaListaStatistica(double larghezza, const QString &titolo, const QString &descrizione, double xImporti)
{
    // The empty labels are slots to be filled by name through the contract. The name of the detail
    // column stops 5 short of xImporti to stay clear of the first amount heading, which callers
    // put on the same line, y 45.
    Band testa;
    testa.kind = BandKind::PageHeader;
    testa.height = 52;
    intestazioneDittaStatistica(testa, larghezza);
    testa.elements.push_back(
        elStatEtichetta(QStringLiteral("LBS_TITOLO"), titolo, 0, 20, larghezza, 6, true, 12, Align::Center));
    testa.elements.push_back(
        elStatEtichetta(QStringLiteral("LBS_INTESTAZIONE"), {}, 0, 26, larghezza, 4.5, true, 9, Align::Center));
    testa.elements.push_back(elStatEtichetta(QStringLiteral("LBS_INTE1"), {}, 0, 30.5, larghezza / 2, 4));
    testa.elements.push_back(elStatEtichetta(QStringLiteral("LBS_INTE2"), {}, 0, 34.5, larghezza / 2, 4));
    testa.elements.push_back(elStatEtichetta(QStringLiteral("LBS_PERIODO"), {}, larghezza / 2, 30.5, larghezza / 2, 4));
    testa.elements.push_back(
        elStatEtichetta(QStringLiteral("LBS_PERIODOPRE"), {}, larghezza / 2, 34.5, larghezza / 2, 4));
    testa.elements.push_back(
        elStatEtichetta(QStringLiteral("LBS_DATAELAB"), {}, larghezza - 50, 9, 50, 4, false, 8, Align::Right));
    testa.elements.push_back(
        elStatEtichetta(QStringLiteral("LBS_DESCRIZIONE"), descrizione, 0, 45, xImporti - 5, 4.5, true));
    return testa;
}

// Groups 1-3 over GR1..GR3, each breaking and shown only while the levels
// are more than its number, with its heading memo.
void gruppiListaStatistica(ReportTemplate &t, double xImporti)
{
    // The innermost level prints as the detail line, so a group is active only for the levels
    // above it. With two levels TAG is 2: group 1 is on since 2 > 1, group 2 off since 2 > 2
    // fails. A group that is off breaks on a constant empty text, which does not change from row
    // to row.
    for (int g = 1; g <= 3; ++g) {
        const QString nome = QStringLiteral("GR%1").arg(g);
        const QString attivo = QStringLiteral("PP_STAMPA.TAG > %1").arg(g);
        t.groups.push_back({nome, QStringLiteral("IIF(%1, PP_STAMPA.GR%2, \"\")").arg(attivo).arg(g)});
        Band h;
        h.kind = BandKind::GroupHeader;
        h.group = nome;
        h.height = 6;
        h.stretch = true;
        h.visibleRule = attivo;
        // Each heading is indented 4 more than the one outside it and narrowed by the same amount,
        // so all three end at xImporti - 5.
        h.elements.push_back(elStatMemo(QStringLiteral("GRUPPO%1").arg(g), QStringLiteral("TESTO_GR%1").arg(g),
                                        (g - 1) * 4, 1, xImporti - 5 - (g - 1) * 4, true));
        t.bands.push_back(h);
    }
}

Band piedeGruppoStatistica(int g)
{
    Band f;
    f.kind = BandKind::GroupFooter;
    f.group = QStringLiteral("GR%1").arg(g);
    f.height = 7;
    f.visibleRule = QStringLiteral("PP_STAMPA.TAG > %1").arg(g);
    f.elements.push_back(
        elStatEtichetta(QStringLiteral("LBS_TOTGR%1").arg(g), QStringLiteral("Totale"), (g - 1) * 4, 1, 40, 4.5, true));
    return f;
}

// Turnover by years: up to three groups over GR1..GR3, the detail memo and
// the six yearly amounts (and quantities), sums in every group footer and
// of the amounts at the end. per_agente: group 1 (the agent) closed by
// "TOTALI" in place of the grand totals, the amounts "#,0" with zero shown.
ReportTemplate layoutFatturatiAnni(const QString &titolo, const QString &descrizione, bool quantita,
                                   bool orizzontale = true, bool per_agente = false)
{
    ReportTemplate t;
    t.title = titolo;
    t.landscape = orizzontale;
    t.pipeline = kPipeStampaStat;
    QStringList campi{QStringLiteral("GR1"),       QStringLiteral("GR2"),       QStringLiteral("GR3"),
                      QStringLiteral("GR4"),       QStringLiteral("C_RAG"),     QStringLiteral("C_IND"),
                      QStringLiteral("C_CAP"),     QStringLiteral("C_LOC"),     QStringLiteral("C_PRO"),
                      QStringLiteral("C_TEL"),     QStringLiteral("C_UFF"),     QStringLiteral("C_FAX"),
                      QStringLiteral("C_CEL"),     QStringLiteral("TESTO_GR1"), QStringLiteral("TESTO_GR2"),
                      QStringLiteral("TESTO_GR3"), QStringLiteral("LIVELLOC")};
    for (int n = 1; n <= 6; ++n)
        campi << QStringLiteral("IMPFAT%1").arg(n);
    if (quantita)
        for (int n = 1; n <= 6; ++n)
            campi << QStringLiteral("QTAFAT%1").arg(n);
    t.pipelines = {{kPipeStampaStat, campi},
                   {kPipeDittaStat,
                    {QStringLiteral("DI_RAGIONE"), QStringLiteral("DI_INDIRIZ"), QStringLiteral("DI_CAPCITT"),
                     QStringLiteral("DI_PARTITA")}}};
    const double larghezza = t.printableWidth();
    // The space right of the text column is shared equally by 6 amounts, or by 6 amounts and 6
    // quantities. With quantities the text column shrinks from 95 to 70 and the type from 8 to 7,
    // since twelve narrower columns have to fit.
    const double xImporti = quantita ? 70 : 95, wImporto = (larghezza - xImporti) / (quantita ? 12 : 6);
    const double xQuantita = xImporti + 6 * wImporto;
    const double corpo = quantita ? 7 : 8;
    // Amounts in whole units; with the articles also the quantities, zero
    // printed ("#,0").
    const QString formato_importi = quantita || per_agente ? QStringLiteral("#,0") : kFormatoUnitaStat;
    const QString formato_quantita = QStringLiteral("#,0");

    Band testa = testaListaStatistica(larghezza, titolo, descrizione, xImporti);
    testa.elements.push_back(elStatEtichetta(QStringLiteral("LBS_IMPORTO"), QStringLiteral("IMPORTO"), xImporti, 40.5,
                                             6 * wImporto, 4.5, true, 8, Align::Center));
    for (int n = 1; n <= 6; ++n)
        testa.elements.push_back(elStatEtichetta(QStringLiteral("LBS_ANNO_%1").arg(n), {},
                                                 xImporti + (n - 1) * wImporto, 45, wImporto, 4.5, true, corpo,
                                                 Align::Right));
    if (quantita) {
        testa.elements.push_back(elStatEtichetta(QStringLiteral("LBS_QUANTITA"), QStringLiteral("QUANTITA'"), xQuantita,
                                                 40.5, 6 * wImporto, 4.5, true, 8, Align::Center));
        for (int n = 1; n <= 6; ++n)
            testa.elements.push_back(elStatEtichetta(QStringLiteral("LBS_ANNO_Q%1").arg(n), {},
                                                     xQuantita + (n - 1) * wImporto, 45, wImporto, 4.5, true, corpo,
                                                     Align::Right));
        testa.elements.push_back(elStatEtichetta(QStringLiteral("LBS_LISTA"), {}, 0, 40.5, 20, 4));
    }
    testa.elements.push_back(elStatLinea(QStringLiteral("LN_TESTA"), 50.5, larghezza));
    t.bands.push_back(testa);

    gruppiListaStatistica(t, xImporti);
    // Footers go from group 3 outwards to 1, the order in which nested groups close.
    for (int g = 3; g >= 1; --g) {
        const QString nome = QStringLiteral("GR%1").arg(g);
        Band f = piedeGruppoStatistica(g);
        // Must come before the sums are added: back() is the "Totale" label only while it is the
        // last element.
        if (per_agente && g == 1)
            f.elements.back().text = QStringLiteral("TOTALI");
        for (int n = 1; n <= 6; ++n) {
            f.elements.push_back(elStatSomma(QStringLiteral("DBC_GR%1_%2").arg(g).arg(n),
                                             QStringLiteral("IMPFAT%1").arg(n), nome, xImporti + (n - 1) * wImporto, 1,
                                             wImporto, formato_importi));
            if (quantita)
                f.elements.push_back(elStatSomma(QStringLiteral("DBC_GR%1_Q%2").arg(g).arg(n),
                                                 QStringLiteral("QTAFAT%1").arg(n), nome,
                                                 xQuantita + (n - 1) * wImporto, 1, wImporto, formato_quantita));
        }
        for (Element &e : f.elements)
            e.font.size = std::min(e.font.size, corpo);
        t.bands.push_back(f);
    }

    Band d;
    d.kind = BandKind::Detail;
    d.height = 5;
    d.stretch = true;
    d.elements.push_back(
        elStatMemo(QStringLiteral("LIVELLOC"), QStringLiteral("LIVELLOC"), 12, 0.5, xImporti - 13, false));
    for (int n = 1; n <= 6; ++n) {
        d.elements.push_back(elStatCampo(QStringLiteral("DB_IMPFAT%1").arg(n), kPipeStampaStat,
                                         QStringLiteral("IMPFAT%1").arg(n), xImporti + (n - 1) * wImporto, 0.5,
                                         wImporto, 4.5, formato_importi, corpo));
        if (quantita)
            d.elements.push_back(elStatCampo(QStringLiteral("DB_QTAFAT%1").arg(n), kPipeStampaStat,
                                             QStringLiteral("QTAFAT%1").arg(n), xQuantita + (n - 1) * wImporto, 0.5,
                                             wImporto, 4.5, formato_quantita, corpo));
    }
    t.bands.push_back(d);
    // By agent there is no summary band, so the total of group 1 is the last one printed.
    if (per_agente)
        return t;

    Band s;
    s.kind = BandKind::Summary;
    s.height = 9;
    s.elements.push_back(elStatLinea(QStringLiteral("LN_TOTALE"), 0.5, larghezza));
    s.elements.push_back(elStatEtichetta(QStringLiteral("LBS_TOTALE"), QStringLiteral("TOTALI"), 0, 2, 60, 4.5, true));
    for (int n = 1; n <= 6; ++n) {
        s.elements.push_back(elStatSomma(QStringLiteral("DBC_TOT_%1").arg(n), QStringLiteral("IMPFAT%1").arg(n),
                                         QStringLiteral("report"), xImporti + (n - 1) * wImporto, 2, wImporto,
                                         formato_importi));
        s.elements.back().font.size = corpo;
    }
    t.bands.push_back(s);
    return t;
}

// The customer card: one page per customer, the six years by month.
ReportTemplate layoutSchedaFatturati()
{
    ReportTemplate t;
    t.title = QStringLiteral("Clienti - Scheda Fatturati");
    t.pipeline = kPipeStampaStat;
    // ROWID is not printed: Collega_clienti_scheda reads it from the current row to find the
    // customer's record.
    QStringList campi{QStringLiteral("MMCC"), QStringLiteral("SSSS"), QStringLiteral("RAG_SOC"),
                      QStringLiteral("ROWID")};
    // Six years by twelve months make 72 cells, the year number first and the month after the
    // underscore: IMPFAT2_3 is March of the second year. The yearly total IMPFAT2 and the average
    // MED_2 come as fields too, so the report sums nothing itself.
    for (int n = 1; n <= 6; ++n)
        for (int m = 1; m <= 12; ++m)
            campi << QStringLiteral("IMPFAT%1_%2").arg(n).arg(m);
    for (int n = 1; n <= 6; ++n)
        campi << QStringLiteral("IMPFAT%1").arg(n) << QStringLiteral("MED_%1").arg(n);
    const QString clienti = QStringLiteral("PP_CLIENTI");
    t.pipelines = {
        {kPipeStampaStat, campi},
        {clienti,
         {QStringLiteral("RAG_SOC"), QStringLiteral("DE_AGG1"), QStringLiteral("DE_AGG2"), QStringLiteral("COD_PARTIV"),
          QStringLiteral("COD_FISCAL"), QStringLiteral("TELUFF"), QStringLiteral("TELEFONO"),
          QStringLiteral("CELLULARE"), QStringLiteral("TELEFAX"), QStringLiteral("EMAIL"), QStringLiteral("INDIRIZZO"),
          QStringLiteral("CAP"), QStringLiteral("LOCALITA"), QStringLiteral("PROVINCIA")}},
        {kPipeDittaStat,
         {QStringLiteral("DI_RAGIONE"), QStringLiteral("DI_INDIRIZ"), QStringLiteral("DI_CAPCITT"),
          QStringLiteral("DI_PARTITA")}}};
    const double larghezza = t.printableWidth();

    Band testa;
    testa.kind = BandKind::PageHeader;
    testa.height = 32;
    intestazioneDittaStatistica(testa, larghezza);
    testa.elements.push_back(elStatEtichetta(QStringLiteral("LBS_TITOLO"), QStringLiteral("SCHEDA FATTURATO CLIENTE"),
                                             0, 21, larghezza, 6, true, 12, Align::Center));
    testa.elements.push_back(
        elStatEtichetta(QStringLiteral("LBS_DATAELAB"), {}, larghezza - 50, 9, 50, 4, false, 8, Align::Right));
    testa.elements.push_back(elStatLinea(QStringLiteral("LN_TESTA"), 29, larghezza));
    t.bands.push_back(testa);

    Band d;
    d.kind = BandKind::Detail;
    d.height = 230;
    Element nome = elStatCampo(QStringLiteral("DB_RAG_SOC"), clienti, QStringLiteral("RAG_SOC"), 0, 0, 130, 6, {}, 11);
    nome.font.bold = true;
    d.elements.push_back(nome);
    // STR pads the first part with spaces to 4 places and STRZERO the second with zeros to 5: 12
    // and 345 give "Codice   12/00345".
    d.elements.push_back(elStatEspressione(QStringLiteral("DB_CODICE"),
                                           QStringLiteral("\"Codice \" + STR(PP_STAMPA.MMCC, 4) + \"/\" + "
                                                          "STRZERO(PP_STAMPA.SSSS, 5)"),
                                           135, 0, 55, 6, 9));
    d.elements.push_back(elStatCampo(QStringLiteral("DB_DE_AGG1"), clienti, QStringLiteral("DE_AGG1"), 0, 6, 130));
    d.elements.push_back(elStatCampo(QStringLiteral("DB_DE_AGG2"), clienti, QStringLiteral("DE_AGG2"), 0, 10.5, 130));
    const std::pair<const char *, const char *> dati[] = {
        {"Partita Iva", "COD_PARTIV"},
        {"Cod. Fiscale", "COD_FISCAL"},
        {"Tel. Ufficio", "TELUFF"},
        {"Tel. Casa", "TELEFONO"},
        {"Cellulare", "CELLULARE"},
        {"Fax", "TELEFAX"},
        {"Email", "EMAIL"},
        {"Indirizzo", "INDIRIZZO"},
        {"C.a.p.", "CAP"},
        {"Località", "LOCALITA"},
        {"Provincia", "PROVINCIA"},
    };
    // Two columns of label and value, filled row by row. The division i / 2 is on integers before
    // the conversion, so each pair shares a line: items 2 and 3 both get y 22, at x 0 and 95. The
    // eleventh sits alone at y 42 and ends above the month headings, which start at 48.
    for (size_t i = 0; i < std::size(dati); ++i) {
        const double x = (i % 2) * 95, y = 17 + double(i / 2) * 5;
        d.elements.push_back(elStatEtichetta(QStringLiteral("LBS_C_%1").arg(QLatin1String(dati[i].second)),
                                             QString::fromUtf8(dati[i].first), x, y, 25, 4.5, true));
        d.elements.push_back(elStatCampo(QStringLiteral("DB_C_%1").arg(QLatin1String(dati[i].second)), clienti,
                                         QLatin1String(dati[i].second), x + 26, y, 68));
    }
    const double y0 = 50, xValori = 13, wValore = (larghezza - xValori) / 14;
    const char *const mesi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    for (int m = 0; m < 14; ++m) {
        const QString testo = m < 12    ? QString::fromLatin1(mesi[m])
                              : m == 12 ? QStringLiteral("TOTALE")
                                        : QStringLiteral("media mensile");
        Element e = elStatEtichetta(QStringLiteral("LBS_MESE_%1").arg(m + 1), testo, xValori + m * wValore, y0 - 2,
                                    wValore, 6, true, 6, Align::Right);
        e.wordWrap = true;
        d.elements.push_back(e);
    }
    for (int n = 1; n <= 6; ++n) {
        const double y = y0 + 6 + (n - 1) * 6;
        d.elements.push_back(elStatEtichetta(QStringLiteral("LBS_ANNO_%1").arg(n), {}, 0, y, xValori, 4.5, true, 8));
        for (int m = 1; m <= 14; ++m) {
            const QString f = m <= 12   ? QStringLiteral("IMPFAT%1_%2").arg(n).arg(m)
                              : m == 13 ? QStringLiteral("IMPFAT%1").arg(n)
                                        : QStringLiteral("MED_%1").arg(n);
            d.elements.push_back(elStatCampo(QStringLiteral("DB_%1").arg(f), kPipeStampaStat, f,
                                             xValori + (m - 1) * wValore, y, wValore, 4.5, QStringLiteral("#,0.00"),
                                             6));
        }
    }
    Element riquadro;
    riquadro.kind = ElementKind::Shape;
    riquadro.name = QStringLiteral("SH_NOTE");
    riquadro.y = y0 + 45;
    riquadro.w = larghezza;
    riquadro.h = 60;
    d.elements.push_back(riquadro);
    d.elements.push_back(
        elStatEtichetta(QStringLiteral("LBS_NOTE"), QStringLiteral("NOTE"), 2, y0 + 46, 30, 4.5, true, 9));
    t.bands.push_back(d);
    return t;
}

// The rolling year on one landscape page: the two years by month, the
// progressive and rolling totals, the chart of the monthly and rolling values.
ReportTemplate layoutAnnoMobile()
{
    ReportTemplate t;
    t.title = QStringLiteral("Fatturati Anni a confronto - Anno Mobile");
    t.landscape = true;
    t.pipeline = kPipeStampaStat;
    // PP_STAMPA declares no fields here: the figures are empty labels to be filled by name before
    // printing, so the rows themselves contribute no values.
    t.pipelines = {{kPipeStampaStat, {}}, {kPipeDittaStat, {QStringLiteral("DI_RAGIONE")}}};
    const double larghezza = t.printableWidth();
    Band d;
    d.kind = BandKind::Detail;
    d.height = 175;
    d.elements.push_back(elStatEtichetta(QStringLiteral("LBS_TITOLO"),
                                         QStringLiteral("ANDAMENTO FATTURATO MENSILE e ANNO MOBILE"), 0, 0, larghezza,
                                         7, true, 13, Align::Center));
    d.elements.push_back(elStatEtichetta(QStringLiteral("LBS_INTE1"), {}, 0, 8, larghezza, 4.5, false, 7));
    d.elements.push_back(elStatEtichetta(QStringLiteral("LBS_INTE2"), {}, 0, 12.5, larghezza, 4.5, false, 7));
    const double xMesi = 34, wMese = (larghezza - xMesi) / 12;
    const char *const mesi[] = {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
    for (int m = 0; m < 12; ++m)
        d.elements.push_back(elStatEtichetta(QStringLiteral("LBS_MESE_%1").arg(m + 1), QString::fromLatin1(mesi[m]),
                                             xMesi + m * wMese, 19, wMese, 4.5, true, 8, Align::Right));
    d.elements.push_back(elStatLinea(QStringLiteral("LN_MESI"), 24, larghezza));
    for (int anno = 1; anno <= 2; ++anno) {
        const double y = 26 + (anno - 1) * 12;
        d.elements.push_back(elStatEtichetta(QStringLiteral("LBS_ANNO%1").arg(anno), {}, 0, y, 14, 4.5, true, 9));
        d.elements.push_back(elStatEtichetta(QStringLiteral("LBS_MENSILE%1").arg(anno), QStringLiteral("mensile"), 14,
                                             y, 20, 4.5, false, 8));
        d.elements.push_back(elStatEtichetta(QStringLiteral("LBS_MOBILE%1").arg(anno), QStringLiteral("anno mobile"),
                                             14, y + 5, 20, 4.5, false, 8));
        for (int m = 1; m <= 12; ++m) {
            // Label names join year number and two-digit month: March of year 1 is LBS_103 for the
            // monthly figure and LBS_A_103 for the rolling one. The code that fills them must use
            // the same padding, as Applica_contratto_stampa passes over a name it does not find
            // without a message.
            const QString nn = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
            d.elements.push_back(elStatEtichetta(QStringLiteral("LBS_%1").arg(anno) + nn, {}, xMesi + (m - 1) * wMese,
                                                 y, wMese, 4.5, false, 8, Align::Right));
            d.elements.push_back(elStatEtichetta(QStringLiteral("LBS_A_%1").arg(anno) + nn, {}, xMesi + (m - 1) * wMese,
                                                 y + 5, wMese, 4.5, true, 8, Align::Right));
        }
    }
    d.elements.push_back(elStatLinea(QStringLiteral("LN_ANNI"), 49, larghezza));
    Element g;
    g.kind = ElementKind::Chart;
    g.name = QStringLiteral("ppTC_MOBILE");
    g.y = 52;
    g.w = larghezza;
    g.h = 120;
    g.chartType = QStringLiteral("line");
    g.chartTitle = QStringLiteral("Fatturato");
    g.legend = true;
    g.series = {{QStringLiteral("Mensile"), QStringLiteral("#ff0000"), {}, {}},
                {QStringLiteral("Anno Mobile"), QStringLiteral("#008000"), {}, {}}};
    d.elements.push_back(g);
    t.bands.push_back(d);
    Band piede;
    piede.kind = BandKind::PageFooter;
    piede.height = 6;
    piede.elements.push_back(
        elStatCampo(QStringLiteral("DB_DI_RAGIONE"), kPipeDittaStat, QStringLiteral("DI_RAGIONE"), 0, 1, 120));
    piede.elements.push_back(
        elStatEtichetta(QStringLiteral("LBS_DATAELAB"), {}, larghezza / 2 - 20, 1, 40, 4.5, false, 8, Align::Center));
    piede.elements.push_back(elStatSysvar(QStringLiteral("SV_PAGINA"), QStringLiteral("PAGE"), larghezza - 30, 1, 30));
    t.bands.push_back(piede);
    return t;
}

// The agents' letter: the message, the greeting, the company.
ReportTemplate layoutLetteraAgenti()
{
    ReportTemplate t;
    t.title = QStringLiteral("Agenti - invio lettera");
    t.pipeline = kPipeDittaStat;
    t.pipelines = {{kPipeDittaStat, {QStringLiteral("DI_RAGIONE")}},
                   {QStringLiteral("PP_AGENTI"), {QStringLiteral("NOMINATIVO"), QStringLiteral("EMAIL")}}};
    const double larghezza = t.printableWidth();
    Band d;
    d.kind = BandKind::Detail;
    d.height = 40;
    d.stretch = true;
    Element m = elStatEtichetta(QStringLiteral("LRT_MESSAGGIO"), {}, 0, 0, larghezza, 10, false, 10);
    m.wordWrap = true;
    m.stretch = true;
    d.elements.push_back(m);
    d.elements.push_back(
        elStatEtichetta(QStringLiteral("LBS_SALUTI"), QStringLiteral("Cordiali Saluti"), 0, 20, 80, 5, false, 10));
    d.elements.push_back(
        elStatCampo(QStringLiteral("DB_DI_RAGIONE"), kPipeDittaStat, QStringLiteral("DI_RAGIONE"), 0, 27, 120, 5));
    t.bands.push_back(d);
    return t;
}

// The map holds builders, not finished layouts, so a form is put together only when it is asked
// for. The keys are template names as Nomi_layout_statistica lists them; Layout_statistica
// compares them without regard to case, so ".RTM" and ".rtm" can stand side by side.
const std::map<QString, std::function<ReportTemplate()>> &registroLayoutStatistica()
{
    static const std::map<QString, std::function<ReportTemplate()>> r{
        {QStringLiteral("Fatturati Anni a confronto - Clienti.rtm"),
         [] {
             // The customers' six amounts fit an upright page.
             return layoutFatturatiAnni(QStringLiteral("FATTURATI - Anni a Confronto - Clienti"),
                                        QStringLiteral("Cliente"), false, false);
         }},
        {QStringLiteral("Fatturati Anni a confronto - Articoli.rtm"),
         [] {
             return layoutFatturatiAnni(QStringLiteral("FATTURATO - Anni a Confronto - Articoli"),
                                        QStringLiteral("Codice e Descrizione"), true);
         }},
        {QStringLiteral("Fatturati Anni a confronto - Clienti e Articoli.rtm"),
         [] {
             ReportTemplate t = layoutFatturatiAnni(QStringLiteral("FATTURATI - Anni a Confronto - Clienti e Articoli"),
                                                    QStringLiteral("Cliente"), true);
             // The title carries the article level as its tag; the carry-up
             // of the quantities travels as a hidden label's tag.
             for (Band &b : t.bands)
                 if (b.kind == BandKind::PageHeader) {
                     // The order matters: the separate LBS_LISTA label goes first, then the title
                     // takes over its name. Renaming before erasing would remove the title. From
                     // then on a text set for LBS_TITOLO finds nothing in this layout, while the
                     // tag set on LBS_LISTA lands on the title.
                     std::erase_if(b.elements, [](const Element &e) { return e.name == u"LBS_LISTA"; });
                     for (Element &e : b.elements)
                         if (e.name == u"LBS_TITOLO")
                             e.name = QStringLiteral("LBS_LISTA");
                     Element e = elStatEtichetta(QStringLiteral("LBS_RIPORTOQTA"),
                                                 QStringLiteral("non eliminare RIPORTOQTA"), 0, 0, 30);
                     e.visible = false;
                     b.elements.push_back(e);
                     break;
                 }
             return t;
         }},
        {QStringLiteral("Clienti - Scheda Fatturati.rtm"), [] { return layoutSchedaFatturati(); }},
        {QStringLiteral("Fatturati Anni a confronto - Agenti e Clienti.rtm"),
         [] {
             return layoutFatturatiAnni(QStringLiteral("FATTURATI - Anni a Confronto - Agenti e Clienti"),
                                        QStringLiteral("Cliente"), false, true, true);
         }},
        {QStringLiteral("Fatturati Anni a confronto - Anno Mobile.rtm"), [] { return layoutAnnoMobile(); }},
        {QStringLiteral("Agenti - invio lettera.RTM"), [] { return layoutLetteraAgenti(); }},
    };
    return r;
}

} // namespace

// Fits a loaded layout to one selection: tags for the rules, texts for the labels, visibility for
// the quantities. Elements are looked up by name and kind, and one that is not in the layout is
// passed over, so the same call serves forms of different content. It edits what the report holds
// now, hence it comes after loading.
void Applica_contratto_stampa(report::Report &report, const Contratto_stampa_statistica &c)
{
    const int livelli = std::clamp(int(c.livelli.size()), 1, 4);
    if (report::Pipeline *p = report.pipeline(kPipeStampaStat))
        p->tag = livelli;
    // PP_DITTA carries the type of the innermost level used, the one printed as detail. The test
    // for an empty list is needed because livelli is at least 1 and would otherwise index an entry
    // that is not there.
    if (report::Pipeline *p = report.pipeline(kPipeDittaStat))
        p->tag = c.livelli.empty() ? 0 : c.livelli[size_t(livelli - 1)].tipo;
    report.layout().tag = c.anno;
    // The layout's own declarations get the same tags as the attached pipelines, so the values are
    // there even where report.pipeline() found nothing.
    for (auto &d : report.layout().pipelines) {
        if (d.name.compare(kPipeStampaStat, Qt::CaseInsensitive) == 0)
            d.tag = livelli;
        else if (d.name.compare(kPipeDittaStat, Qt::CaseInsensitive) == 0)
            d.tag = c.livelli.empty() ? 0 : c.livelli[size_t(livelli - 1)].tipo;
    }
    for (int g = 1; g <= 3; ++g) {
        const int tipo = g <= int(c.livelli.size()) ? c.livelli[size_t(g - 1)].tipo : 0;
        if (report::Group *gr = report.group(QStringLiteral("GR%1").arg(g)))
            gr->tag = tipo;
        for (report::Element *e : report.elements(QStringLiteral("GRUPPO%1").arg(g), ElementKind::Memo))
            e->tag = tipo;
    }
    auto imposta = [&report](const QString &nome, const QString &testo) {
        for (report::Element *e : report.elements(nome, ElementKind::Label))
            e->text = testo;
    };
    // Year labels count backwards: with anno 2024, LBS_ANNO_1 reads 2024 and LBS_ANNO_6 reads
    // 2019, matching IMPFAT1 to IMPFAT6.
    for (int n = 1; n <= 6; ++n) {
        imposta(QStringLiteral("LBS_ANNO_%1").arg(n), QString::number(c.anno - (n - 1)));
        imposta(QStringLiteral("LBS_ANNO_Q%1").arg(n), QString::number(c.anno - (n - 1)));
    }
    // Turnover by years: quantities only where the rows do not mix
    // articles: in the detail with an article level, in the footer of
    // group g when that level is g or above.
    for (report::Element *e : report.elements(QStringLiteral("LBS_LISTA"), ElementKind::Label))
        e->tag = c.livello_articolo;
    for (report::Element *e : report.elements(QStringLiteral("LBS_RIPORTOQTA"), ElementKind::Label))
        e->tag = c.riporto_quantita ? 1 : 0;
    const int t = c.livello_articolo;
    const bool r = c.riporto_quantita;
    // quantita_per_livello sits in the loop condition, so without it no visibility changes and the
    // layout's own setting stands. With the article at level 2, group 1 mixes articles and hides
    // its quantities, groups 2 and 3 show them, and so does the detail. riporto_quantita shows
    // them in all of these places.
    for (int n = 1; c.quantita_per_livello && n <= 6; ++n) {
        for (report::Element *e : report.elements(QStringLiteral("DB_QTAFAT%1").arg(n), ElementKind::Field))
            e->visible = (t >= 1 && t <= 4) || r;
        for (int g = 1; g <= 3; ++g)
            for (report::Element *e : report.elements(QStringLiteral("DBC_GR%1_Q%2").arg(g).arg(n), ElementKind::Calc))
                e->visible = (t >= 1 && t <= g) || r;
    }
    if (!c.descrizione.isEmpty())
        imposta(QStringLiteral("LBS_DESCRIZIONE"), c.descrizione);
    // Applied last, so a text in etichette wins over the years and the description set above.
    for (const auto &[nome, testo] : c.etichette)
        imposta(nome, testo);
}

// Gives two lines, or three when at least one number is filled: the name in capitals, the address
// in small letters, then the numbers. Mind the parameter order, fax before cellulare, both plain
// strings the compiler cannot tell apart, whereas the printed order is telephone, office, mobile,
// fax.
QString Righe_cliente_stampa(const QString &ragione, const QString &indirizzo, const QString &cap,
                             const QString &localita, const QString &provincia, const QString &telefono,
                             const QString &ufficio, const QString &fax, const QString &cellulare)
{
    QString capSenzaSpazi = cap;
    while (capSenzaSpazi.startsWith(QLatin1Char(' ')))
        capSenzaSpazi.remove(0, 1);
    // Name, address and province as stored; the town trimmed.
    QString righe = ragione.toUpper() + QLatin1Char('\n') +
                    (indirizzo + QStringLiteral(" - ") + capSenzaSpazi + QLatin1Char(' ') + localita.trimmed() +
                     QLatin1Char(' ') + provincia)
                        .toLower();
    QString numeri;
    const std::pair<const char *, const QString *> voci[] = {
        {" Tel. ", &telefono}, {" Tel.Uff. ", &ufficio}, {" Cell. ", &cellulare}, {" Fax ", &fax}};
    // Empty or blank numbers are skipped with their prefix. Each prefix starts with a space that
    // separates it from the number before; the trim below takes off the first.
    for (const auto &[prefisso, valore] : voci)
        if (!valore->trimmed().isEmpty())
            numeri += QLatin1String(prefisso) + valore->trimmed();
    if (!numeri.isEmpty())
        righe += QLatin1Char('\n') + numeri.trimmed().toLower();
    return righe;
}

// The levels are copied from the contract. The tag repeats the clamp of Applica_contratto_stampa,
// 1 to 4, and both must give the same count for the group rules to agree with the texts.
std::unique_ptr<report::Pipeline> Pipeline_stampa_statistica(const QString &nome, SqlRowSet &righe,
                                                             const Contratto_stampa_statistica &contratto)
{
    auto p = std::make_unique<PipelineStatistica>(nome, righe, contratto);
    // The contract's tag travels with the pipeline, whenever it is attached.
    p->tag = std::clamp(int(contratto.livelli.size()), 1, 4);
    return p;
}

// Keeps the customer table on the record of the row being printed, so the PP_CLIENTI fields show
// that customer. The callback holds references to the table and the second pipeline, so both must
// outlive the traversal of stampa.
void Collega_clienti_scheda(report::Pipeline &stampa, Table &clienti, report::Pipeline &pp_clienti)
{
    stampa.traversal = [&clienti, &pp_clienti](report::Pipeline &riga) {
        const int record = Record_da_rowid(report::valueText(riga.value(QStringLiteral("ROWID"))));
        // Record numbers run from 1 to RecCount(). Anything else disables the customer pipeline
        // for this row and leaves the table where it was; without that the card could carry the
        // data of the customer before. The flag is set anew for each row, so a later good row
        // enables it again. The test for record > 0 comes before the cast, which would turn a
        // negative into a large number.
        pp_clienti.enabled = record > 0 && uint32_t(record) <= clienti.RecCount();
        if (pp_clienti.enabled)
            clienti.Go(uint32_t(record));
    };
}

// tipo is used directly as the index, so the first two entries are fillers: 0 is no level and 1 is
// the customer, who gets no prefix. Values outside 2 to 14 give an empty text.
QString Prefisso_livello_fatturati(int tipo)
{
    static const char *const prefissi[] = {
        "",          "",        "Codice ISO : ", "Regione : ", "Regione : ", "Provincia : ",       "C.a.p. : ",
        "Status : ", "Zona : ", "Gruppo : ",     "Categoria ", "Listino : ", "Sigla Documento : ", "Agente : ",
        "Mese : "};
    return tipo >= 2 && tipo <= 14 ? QString::fromLatin1(prefissi[tipo]) : QString();
}

// Here the index is tipo - 1, unlike in the prefixes: 5 picks the fifth name, "Provincia", which
// is also the prefix of type 5. Everything outside 1 to 13 is read as the month, so an unknown
// type does not come back empty.
QString Descrizione_livello_fatturati(int tipo)
{
    static const char *const nomi[] = {"Cliente", "Codice ISO",      "Regione", "Regione", "Provincia",
                                       "C.a.p.",  "Status",          "Zona",    "Gruppo",  "Categoria",
                                       "Listino", "Sigla Documento", "Agente"};
    return tipo >= 1 && tipo <= 13 ? QString::fromLatin1(nomi[tipo - 1]) : QStringLiteral("Mese");
}

// Numbering of the article levels, separate from that of the customers: type 9 is the category
// here and the group there. Outside 1 to 13 the text is empty.
QString Descrizione_livello_articoli(int tipo)
{
    static const char *const nomi[] = {"Codice e Descrizione",
                                       "Descrizione e Codice",
                                       "Tipo Prodotto",
                                       "Status",
                                       "Status A",
                                       "Status B",
                                       "Status C",
                                       "Status D",
                                       "Categoria",
                                       "Gruppo",
                                       "Classe",
                                       "Classe di sconto",
                                       "Mese documento"};
    return tipo >= 1 && tipo <= 13 ? QString::fromLatin1(nomi[tipo - 1]) : QString();
}

// Types 1 and 2 are the same article with code and description swapped, so they share one prefix;
// the others reuse their description, so 9 gives "Categoria : ".
QString Prefisso_livello_articoli(int tipo)
{
    if (tipo == 1 || tipo == 2)
        return QStringLiteral("Articolo : ");
    return tipo >= 3 && tipo <= 13 ? Descrizione_livello_articoli(tipo) + QStringLiteral(" : ") : QString();
}

// Created on first use, so layouts can be registered while other static objects are still being
// initialised, whatever the order of the source files.
std::map<QString, std::function<QByteArray()>> &registroLayoutForm()
{
    static std::map<QString, std::function<QByteArray()>> r;
    return r;
}

// Trimmed, upper-case names make the lookup independent of case. Registering a name again replaces
// the earlier builder, and the builder runs at each request, not here.
void Registra_layout_statistica(const QString &nome, std::function<QByteArray()> layout)
{
    registroLayoutForm()[nome.trimmed().toUpper()] = std::move(layout);
}

// A registered layout comes before a built-in one of the same name, even when its builder returns
// nothing. The built-in keys keep their mixed case, so they are compared one by one instead of
// through find(). An unknown name gives empty bytes, which Carica_layout_statistica takes as
// failure.
QByteArray Layout_statistica(const QString &nome)
{
    const auto proprio = registroLayoutForm().find(nome.trimmed().toUpper());
    if (proprio != registroLayoutForm().end())
        return proprio->second();
    for (const auto &[chiave, costruisci] : registroLayoutStatistica())
        if (chiave.compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
            return report::toXml(costruisci()).toUtf8();
    return {};
}

QStringList Nomi_layout_statistica()
{
    QStringList r;
    for (const auto &voce : registroLayoutStatistica())
        r << voce.first;
    return r;
}

// Tries the stored model first and falls back on the built-in layout only while the report has no
// bands. If the model call returns false yet bands are present, the report keeps them and the
// result is true.
bool Carica_layout_statistica(report::Report &report, const QString &nome)
{
    if (Carica_modello_report(report, nome))
        return true;
    if (report.layout().bands.empty()) {
        const QByteArray interno = Layout_statistica(nome);
        if (interno.isEmpty() || !report.loadFromXml(interno))
            return false;
        // The layout now comes from memory, so the report must not go on naming a template file.
        report.templateFileName.clear();
    }
    return !report.layout().bands.empty();
}

// Writes the expression for the percentage between a and b, taken on the larger one and negative
// when a is smaller: 200 against 150 gives 100 - 75 = 25, and 150 against 200 gives -(100 - 75) =
// -25. The opening test returns 0 for equal values and keeps a zero from becoming a divisor.
QString Scostamento_report(const QString &a, const QString &b)
{
    return QStringLiteral("IIF(%1 == 0 .OR. %2 == 0 .OR. %1 == %2, 0, IIF(%1 > %2, 100 - %2 / (%1) * 100, "
                          "-(100 - (%1) / %2 * 100)))")
        .arg(a, b);
}

// The numbering is one ahead of the customer level types from the ISO code on: 3 is "Codici ISO"
// here and 2 there. 1 and 2 both give the customers, and whatever lies outside 1 to 13 gives the
// agents.
QString Plurale_livello_clienti(int voce)
{
    const char *const nomi[] = {"Clienti", "Clienti", "Codici ISO", "Regioni",   "Regioni", "Province",       "C.a.p.",
                                "Status",  "Zone",    "Gruppi",     "Categorie", "Listini", "Sigle Documento"};
    return voce >= 1 && voce <= 13 ? QString::fromLatin1(nomi[voce - 1]) : QStringLiteral("Agenti");
}

QString Plurale_livello_report(const QString &tag)
{
    QString r = QStringLiteral("\"Agenti\"");
    // Wraps from the inside out: the agents are the innermost fallback and the test for 1 ends up
    // outermost. The choice is made by the report when it evaluates tag, so one layout can serve
    // different levels.
    for (int n = 13; n >= 1; --n)
        r = QStringLiteral("IIF(%1 == %2, \"%3\", %4)").arg(tag).arg(n).arg(Plurale_livello_clienti(n), r);
    return QStringLiteral("TRIM(%1)").arg(r);
}

// Builds a list layout from a description of its columns: heading, group headings and footers,
// detail, summary with optional rows and chart, returned as XML. The group headings are completed
// after gruppiListaStatistica has added them. Element names follow fixed prefixes (DB_ detail, DBG
// group heading, DBC_ sums, DBT_ totals), and the footer expressions find their sums through them.
QByteArray Layout_colonne(const Layout_colonne_statistica &l)
{
    ReportTemplate t;
    t.title = l.titolo;
    t.landscape = l.orizzontale;
    t.pipeline = kPipeStampaStat;
    QStringList campi{QStringLiteral("GR1"),       QStringLiteral("GR2"),       QStringLiteral("GR3"),
                      QStringLiteral("GR4"),       QStringLiteral("TESTO_GR1"), QStringLiteral("TESTO_GR2"),
                      QStringLiteral("TESTO_GR3"), QStringLiteral("LIVELLOC")};
    bool due_righe = false;
    for (const Colonna_layout_statistica &c : l.colonne) {
        campi << c.campo;
        if (!c.campo_sotto.isEmpty()) {
            campi << c.campo_sotto;
            due_righe = true;
        }
        // A source with a parenthesis is an expression, not a field, so it is not declared;
        // valore() below makes the same distinction. Fields already listed are not repeated.
        for (const QString &g : c.gruppi)
            if (!g.isEmpty() && !g.contains(u'(') && !campi.contains(g))
                campi << g;
        if (!c.totale.isEmpty() && !c.totale.contains(u'(') && !campi.contains(c.totale))
            campi << c.totale;
    }
    t.pipelines = {{kPipeStampaStat, campi},
                   {kPipeDittaStat,
                    {QStringLiteral("DI_RAGIONE"), QStringLiteral("DI_INDIRIZ"), QStringLiteral("DI_CAPCITT"),
                     QStringLiteral("DI_PARTITA")}}};
    const double larghezza = t.printableWidth();
    // The minimum of 1 keeps the division below valid when there are no columns. Above ten columns
    // the text area shrinks from 90 to 60 and the type from 8 to 6.
    const int n = std::max(1, int(l.colonne.size()));
    const double xImporti = n > 10 ? 60 : 90, wImporto = (larghezza - xImporti) / n;
    const double corpo = n > 10 ? 6 : 8;
    // sotto is the height of a second line and is 0 when no column has one, so adding it
    // throughout changes nothing for one-line layouts.
    const double riga = 4.5, sotto = due_righe ? riga : 0;
    auto xc = [&](int i) {
        // A position of 0 is a real one, so only a negative x asks for the even spacing; a width
        // of 0 or less does the same for the width.
        const Colonna_layout_statistica &c = l.colonne[size_t(i)];
        return c.x >= 0 ? c.x : xImporti + i * wImporto;
    };
    auto wc = [&](int i) {
        const Colonna_layout_statistica &c = l.colonne[size_t(i)];
        return c.larghezza > 0 ? c.larghezza : wImporto;
    };
    auto xt = [&](int i) {
        // The heading may start left of its column; its width is then measured to the column's
        // right edge, so heading and figures still end together.
        const Colonna_layout_statistica &c = l.colonne[size_t(i)];
        return c.x_titolo >= 0 ? c.x_titolo : xc(i);
    };
    auto x_di = [&](const QString &campo) {
        for (int i = 0; i < int(l.colonne.size()); ++i)
            if (l.colonne[size_t(i)].campo == campo)
                return xc(i);
        return xImporti;
    };

    Band testa = testaListaStatistica(larghezza, l.titolo, l.descrizione, xImporti);
    if (l.x_descrizione >= 0)
        for (Element &e : testa.elements)
            if (e.name == u"LBS_DESCRIZIONE")
                e.x = l.x_descrizione;
    // Band headings and the general heading both stand at y 40.5, so one band is enough to leave
    // the general one out.
    const bool fasce = std::any_of(l.colonne.begin(), l.colonne.end(),
                                   [](const Colonna_layout_statistica &c) { return !c.fascia.isEmpty(); });
    if (!l.intestazione.isEmpty() && !fasce)
        testa.elements.push_back(elStatEtichetta(QStringLiteral("LBS_IMPORTO"), l.intestazione, xImporti, 40.5,
                                                 n * wImporto, 4.5, true, 8, Align::Center));
    // One heading over each run of columns of the same band.
    for (int i = 0, k = 0; fasce && i < int(l.colonne.size());) {
        // j runs to the last neighbour with the same band text. Columns with bands A, A, empty, B
        // give LBS_FASCIA1 over the first two and LBS_FASCIA2 over the fourth: an unbanded run
        // uses no number.
        int j = i;
        const QString &f = l.colonne[size_t(i)].fascia;
        while (j + 1 < int(l.colonne.size()) && l.colonne[size_t(j + 1)].fascia == f)
            ++j;
        if (!f.isEmpty())
            testa.elements.push_back(elStatEtichetta(QStringLiteral("LBS_FASCIA%1").arg(++k), f, xt(i), 40.5,
                                                     xc(j) + wc(j) - xt(i), 4.5, true, 8, Align::Center));
        i = j + 1;
    }
    for (int i = 0; i < int(l.colonne.size()); ++i) {
        const Colonna_layout_statistica &c = l.colonne[size_t(i)];
        // A heading of several lines grows upwards, its last line where a
        // one-line heading stands.
        const double righe_titolo = 3.4 * double(c.titolo.count(u'\n'));
        // Two line breaks in the title give 6.8: the label starts at 38.2 instead of 45 and is
        // 11.3 high, so its bottom stays at 49.5.
        Element e =
            elStatEtichetta(c.etichetta.isEmpty() ? QStringLiteral("LBS_") + c.campo : c.etichetta, c.titolo, xt(i),
                            45 - righe_titolo, xc(i) + wc(i) - xt(i), 4.5 + righe_titolo, true, corpo, Align::Right);
        e.wordWrap = true;
        e.visibleRule = c.visibile;
        testa.elements.push_back(e);
        if (!c.campo_sotto.isEmpty())
            testa.elements.push_back(elStatEtichetta(QStringLiteral("LBS_") + c.campo_sotto, {}, xt(i), 45 + sotto,
                                                     xc(i) + wc(i) - xt(i), 4.5, false, corpo, Align::Right));
    }
    testa.elements.push_back(elStatLinea(QStringLiteral("LN_TESTA"), 50.5 + sotto, larghezza));
    testa.height += sotto;
    t.bands.push_back(testa);

    // The sums of a footer, the deviations from them, the second line under them.
    auto somme = [&](Band &b, const QString &prefisso, const QString &azzera, double y0) {
        // Only the summary passes "report" as its reset point, and with it averages and the
        // columns without in_riepilogo are left out.
        const bool fine = azzera == u"report";
        for (int i = 0; i < int(l.colonne.size()); ++i) {
            const Colonna_layout_statistica &c = l.colonne[size_t(i)];
            const double x = xc(i), w = wc(i);
            if (!c.scostamento_di.isEmpty()) {
                // Percentages cannot be added up, so the footer works the deviation out again from
                // its own two sums, read by element name. The columns named by scostamento_di and
                // scostamento_su therefore need a sum in the same band, under the same prefix.
                const QString v = Scostamento_report(prefisso + c.scostamento_di + QStringLiteral(".VALUE"),
                                                     prefisso + c.scostamento_su + QStringLiteral(".VALUE"));
                Element e = elStatEspressione(prefisso + c.campo, v, x, y0, w, 4.5, corpo);
                e.format = c.formato;
                e.align = Align::Right;
                e.font.bold = true;
                e.colourRule =
                    QStringLiteral("IIF(%1, \"#ff0000\", \"#000000\")")
                        .arg(c.rosso_su_maggiore ? prefisso + c.scostamento_su + QStringLiteral(".VALUE > ") +
                                                       prefisso + c.scostamento_di + QStringLiteral(".VALUE")
                                                 : v + QStringLiteral(" < 0"));
                b.elements.push_back(e);
                continue;
            }
            if (!c.media_di.isEmpty()) {
                if (fine)
                    continue;
                // Likewise an average of the two sums rather than a sum of averages; a zero on
                // either side gives 0, which the format prints as blank.
                const QString di = prefisso + c.media_di + QStringLiteral(".VALUE"),
                              su = prefisso + c.media_su + QStringLiteral(".VALUE");
                Element e = elStatEspressione(prefisso + c.campo,
                                              QStringLiteral("IIF(%1 == 0 .OR. %2 == 0, 0, %1 / %2)").arg(di, su), x,
                                              y0, w, 4.5, corpo);
                e.format = QStringLiteral("#,0.##;-#,0.##; ");
                e.align = Align::Right;
                b.elements.push_back(e);
                continue;
            }
            for (const QString &campo : {c.campo, c.campo_sotto}) {
                if (!c.somma || campo.isEmpty() || (fine && !c.in_riepilogo))
                    continue;
                Element e =
                    elStatSomma(prefisso + campo, campo, azzera, x, campo == c.campo ? y0 : y0 + sotto, w, c.formato);
                e.font.size = corpo;
                b.elements.push_back(e);
            }
        }
    };
    // A group's or the totals' value of column i: a field of the rows or an
    // expression, bold; a mark red and centred.
    auto valore = [&](const QString &nome, const Colonna_layout_statistica &c, int i, const QString &sorgente,
                      double y0, const QString &formato) {
        // An expression element receives no format when built, so the format is set afterwards for
        // both kinds. Without a format the value is treated as text and aligned left, unless the
        // column is a mark.
        Element e = sorgente.contains(u'(')
                        ? elStatEspressione(nome, sorgente, xc(i), y0, wc(i), 4.5, corpo)
                        : elStatCampo(nome, kPipeStampaStat, sorgente, xc(i), y0, wc(i), 4.5, formato, corpo);
        e.format = formato;
        e.align = formato.isEmpty() ? Align::Left : Align::Right;
        e.font.bold = true;
        if (c.segno) {
            e.colour = QStringLiteral("#ff0000");
            e.align = Align::Center;
        }
        return e;
    };
    gruppiListaStatistica(t, xImporti);
    // The group headings just made, GR1 .. GR3: the groups' own fields.
    for (int g = 1; g <= 3; ++g) {
        // gruppiListaStatistica has just added three bands at the end, so group 1 is third from
        // last, at size - 3. The reference holds only while no band is added to t, which this loop
        // does not do.
        Band &h = t.bands[t.bands.size() - size_t(4 - g)];
        for (int i = 0; i < int(l.colonne.size()); ++i) {
            const Colonna_layout_statistica &c = l.colonne[size_t(i)];
            if (c.gruppi[size_t(g - 1)].isEmpty())
                continue;
            h.elements.push_back(valore(QStringLiteral("DBG%1_%2").arg(g).arg(c.campo), c, i, c.gruppi[size_t(g - 1)],
                                        1, c.formato_gruppi.isEmpty() ? c.formato : c.formato_gruppi));
        }
    }
    for (int g = 3; g >= 1 && l.piedi_gruppi; --g) {
        const QString nome = QStringLiteral("GR%1").arg(g);
        Band f = piedeGruppoStatistica(g);
        f.height += sotto;
        somme(f, QStringLiteral("DBC_GR%1_").arg(g), nome, 1);
        t.bands.push_back(f);
    }
    Band d;
    d.kind = BandKind::Detail;
    d.height = 5 + sotto;
    d.stretch = true;
    d.elements.push_back(elStatMemo(QStringLiteral("LIVELLOC"), QStringLiteral("LIVELLOC"),
                                    l.x_livello >= 0 ? l.x_livello : 12, 0.5,
                                    l.larghezza_livello > 0 ? l.larghezza_livello : xImporti - 13, false));
    for (int i = 0; i < int(l.colonne.size()); ++i) {
        const Colonna_layout_statistica &c = l.colonne[size_t(i)];
        const QString formato = c.formato_dettaglio.isEmpty() ? c.formato : c.formato_dettaglio;
        Element e = elStatCampo(QStringLiteral("DB_%1").arg(c.campo), kPipeStampaStat, c.campo, xc(i), 0.5, wc(i), 4.5,
                                formato, corpo);
        if (!c.scostamento_di.isEmpty())
            e.colourRule = c.rosso_su_maggiore
                               ? QStringLiteral("IIF(PP_STAMPA.%1 > PP_STAMPA.%2, \"#ff0000\", \"#000000\")")
                                     .arg(c.scostamento_su, c.scostamento_di)
                               : QStringLiteral("IIF(PP_STAMPA.%1 < 0, \"#ff0000\", \"#000000\")").arg(c.campo);
        if (!c.scostamento_di.isEmpty() && c.rosso_grassetto)
            e.boldRule = c.rosso_su_maggiore
                             ? QStringLiteral("PP_STAMPA.%1 > PP_STAMPA.%2").arg(c.scostamento_su, c.scostamento_di)
                             : QStringLiteral("PP_STAMPA.%1 < 0").arg(c.campo);
        e.blankWhenZero = l.zero_vuoto && !formato.isEmpty();
        e.align = Align::Right; // under its heading, a date too
        e.visibleRule = c.visibile;
        if (c.segno) {
            e.colour = QStringLiteral("#ff0000");
            e.font.bold = true;
            e.align = Align::Center;
        }
        d.elements.push_back(e);
        if (!c.campo_sotto.isEmpty())
            d.elements.push_back(elStatCampo(QStringLiteral("DB_%1").arg(c.campo_sotto), kPipeStampaStat, c.campo_sotto,
                                             xc(i), 0.5 + sotto, wc(i), 4.5, c.formato, corpo));
    }
    t.bands.push_back(d);
    Band s;
    s.kind = BandKind::Summary;
    s.height = 9 + sotto;
    s.elements.push_back(elStatLinea(QStringLiteral("LN_TOTALE"), 0.5, larghezza));
    s.elements.push_back(elStatEtichetta(QStringLiteral("LBS_TOTALE"), QStringLiteral("TOTALI"), 0, 2, 60, 4.5, true));
    somme(s, QStringLiteral("DBC_TOT_"), QStringLiteral("report"), 2);
    for (int i = 0; i < int(l.colonne.size()); ++i) {
        const Colonna_layout_statistica &c = l.colonne[size_t(i)];
        // A summed column gets its total from somme() at this same height, so only columns without
        // a sum take their own totale.
        if (c.totale.isEmpty() || c.somma)
            continue;
        s.elements.push_back(valore(QStringLiteral("DBT_%1").arg(c.campo), c, i, c.totale, 2, c.formato));
    }
    // From here y is the running top of the next row below the totals; each block moves it on, and
    // the band's height is taken from it at the end.
    double y = 8 + sotto;
    for (const QString &r : l.righe_finali) {
        // The entry is the label's name, not its text: the line stays empty until set by name.
        s.elements.push_back(elStatEtichetta(r, {}, 0, y, larghezza, 4.5, true));
        y += 5;
    }
    for (const Riga_riepilogo_statistica &r : l.riepilogo) {
        Element e = elStatEtichetta(r.nome, r.testo, 0, y, xImporti - 2, 4.5, false, corpo + 1, Align::Right);
        e.textRule = r.regola_testo;
        e.visibleRule = r.visibile;
        s.elements.push_back(e);
        for (const Valore_riepilogo_statistica &v : r.valori) {
            // A value is either computed by an expression or summed over the whole report. x_di
            // places it under the column it names; its width is the even one, not the column's
            // own.
            Element c = v.somma.isEmpty()
                            ? elStatEspressione(v.nome, v.espressione, x_di(v.colonna), y, wImporto, 4.5, corpo)
                            : elStatSomma(v.nome, {}, QStringLiteral("report"), x_di(v.colonna), y, wImporto);
            // elStatSomma ties the sum to a PP_STAMPA field; clearing pipeline and field leaves
            // the expression as what is added up.
            if (!v.somma.isEmpty()) {
                c.pipeline.clear();
                c.field.clear();
                c.expression = v.somma;
                c.font.size = corpo;
            }
            c.format = v.formato;
            c.align = Align::Right;
            c.visibleRule = r.visibile;
            s.elements.push_back(c);
        }
        y += 5;
    }
    if (!l.grafico.isEmpty()) {
        // The chart takes 2 of space above, 100 of height and 2 below, which makes the 104 added
        // to y. Its two series are given only their colours here.
        Element g;
        g.kind = ElementKind::Chart;
        g.name = l.grafico;
        g.y = y + 2;
        g.w = larghezza;
        g.h = 100;
        g.chartType = QStringLiteral("line");
        g.legend = true;
        g.series = {{{}, QStringLiteral("#ff0000"), {}, {}}, {{}, QStringLiteral("#0000c0"), {}, {}}};
        s.elements.push_back(g);
        y += 104;
    }
    // Never below the initial 9 + sotto. With no extra rows y + 1 equals it; with two rows y is 18
    // + sotto and the band becomes 19 + sotto high.
    s.height = std::max(s.height, y + 1);
    t.bands.push_back(s);
    return report::toXml(t).toUtf8();
}

} // namespace vorn

/*
 * Runs a document list for one year and lets the user carry the same selection to neighbouring
 * years. The year picked on the page lives in m_selezione and m_area_selezione, the year shown in
 * m_lista and m_area_lista; an ordinary run copies the first pair onto the second, a year move
 * changes the second alone. CBX_ANNOChange reopens the year's archives and refills the page, then
 * Esegui fills the causal and payment work tables before the base class runs the list. While
 * m_spostamento is set, checks, clearing and the empty-list text behave differently. The static
 * functions assemble the report templates as XML text.
 */
#include "reports/per_numero/lista_numero.h"

#include "selezioni/griglia_causali.h"
#include "selezioni/lista_selezione.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/anno_lista.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

#include <optional>
#include <set>
#include <utility>

namespace vorn {

namespace {

// Joins type and description, trimmed and in upper case, so that a causal can be recognised in
// another year under a different code: type "v" with "Vendita " gives "V|VENDITA". The bar keeps
// the two parts from running into each other.
QString chiaveCausale(const QString &tipo, const QString &descrizione)
{
    return tipo.trimmed().toUpper() + QLatin1Char('|') + descrizione.trimmed().toUpper();
}

} // namespace

// Both work tables are named after their file up to the first dot. They read m_num while being
// initialised, and members are initialised in declaration order, so m_num has to stay declared
// before them in the class. Without a payments file m_tab_pagamenti is null, and that null is the
// test used everywhere else for "no payments".
Lista_numero::Lista_numero(QWidget *owner, const Impostazioni &imp, Impostazioni_lista lista,
                           Impostazioni_griglie griglie, Impostazioni_numero numero)
    : Lista_griglie(owner, imp, std::move(lista), std::move(griglie)), m_num(std::move(numero)),
      m_tab_causali(std::make_unique<Tabella>(m_num.file_causali.section(QLatin1Char('.'), 0, 0))),
      m_tab_pagamenti(m_num.file_pagamenti.isEmpty()
                          ? nullptr
                          : std::make_unique<Tabella>(m_num.file_pagamenti.section(QLatin1Char('.'), 0, 0)))
{
    // Exactly one of the two year controls is made. The other methods tell which by testing
    // dxSE_ANNO or CBX_ANNO for null, and both controls lead to CBX_ANNOChange.
    if (m_num.spin_anno) {
        dxSE_ANNO = Spin_anno(dxTS_DATI);
        QObject::connect(dxSE_ANNO, &QSpinBox::valueChanged, this, [this] { CBX_ANNOChange(); });
    } else {
        CBX_ANNO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CBX_ANNO"));
        CBX_ANNO->setMinimumWidth(90);
        QObject::connect(CBX_ANNO, &QComboBox::currentIndexChanged, this, [this] { CBX_ANNOChange(); });
    }
    // value() gives an empty caption where colonne_causali has fewer than four entries. The grid
    // is made even when the list uses no causals, since CBX_ANNOChange and Campi_lista use it
    // without a null test; Campi_lista then hides it.
    m_causali = std::make_unique<Griglia_causali>(
        dxTS_DATI, Griglia_causali::Didascalie{.banda = QStringLiteral("Selezione Causali da Considerare"),
                                               .seleziona = m_num.colonne_causali.value(0),
                                               .numero = m_num.colonne_causali.value(1),
                                               .descrizione = m_num.colonne_causali.value(2),
                                               .tipo = m_num.colonne_causali.value(3)});
    TB_SU =
        Comando("TB_SU", QStringLiteral(" Anno"),
                QStringLiteral(" Seleziona i ") + m_num.nome_documenti + QStringLiteral(" dell'esercizio successivo"));
    TB_GIU =
        Comando("TB_GIU", QStringLiteral(" Anno"),
                QStringLiteral(" Seleziona i ") + m_num.nome_documenti + QStringLiteral(" dell'esercizio precedente"));
    TB_RIP = Comando("TB_RIP", QStringLiteral(" Anno"), QStringLiteral(" Ripristina l'anno di selezione"));
    TB_MODIFICA = Comando("TB_MODIFICA", QStringLiteral(" Modifica Documento"),
                          QStringLiteral("Richiama il Documento in modifica"));
    // The lambdas read m_lista and m_selezione at the click, not now, so each button aims at a
    // year relative to the one shown at that moment.
    QObject::connect(TB_SU, &QToolButton::clicked, this, [this] { TB_SUEGIUClick(m_lista + 1); });
    QObject::connect(TB_GIU, &QToolButton::clicked, this, [this] { TB_SUEGIUClick(m_lista - 1); });
    QObject::connect(TB_RIP, &QToolButton::clicked, this, [this] { TB_SUEGIUClick(m_selezione); });
    QObject::connect(TB_MODIFICA, &QToolButton::clicked, this, [this] { TB_MODIFICAClick(); });
    // The packing list command exists only when rows are configured for it, so every use of
    // TB_PLIST has to test the pointer.
    if (!m_num.packing.righe.isEmpty()) {
        TB_PLIST = Comando("TB_PLIST", QStringLiteral(" Packing List"), m_num.packing.suggerimento);
        QObject::connect(TB_PLIST, &QToolButton::clicked, this, [this] { TB_PLISTClick(); });
    }
}

Lista_numero::~Lista_numero() = default;

// Keeps addresses, not copies: the tables have to outlive their use here. condpag may be null, and
// then the payments table is emptied but not filled.
void Lista_numero::Tabelle_lista(Tabella &testate, Tabella &causamag, Tabella *condpag)
{
    m_testate = &testate;
    m_causamag = &causamag;
    m_condpag = condpag;
}

// Builds the whole template: page, company pipeline, the caller's pipeline, heading band, detail
// and summary. The caller's pieces are joined after the arg() calls, so percent signs in them are
// not taken for placeholders; they must already be valid XML, as only the titles and the totals
// label are escaped here.
QByteArray Lista_numero::Layout_lista_numero(const Layout_numero &l)
{
    const auto n = [](double v) { return QString::number(v); };
    // The page counter needs a literal "%1" and "%2" in the finished XML. Placeholders %2 and %3
    // are therefore filled with those very texts, and the five values go through one arg() call,
    // which replaces them in a single pass; chained calls would substitute into the inserted "%1".
    // The heading band takes 27 plus the height of the column heads, so heads of height 5 give a
    // band of 32.
    QString x = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="%1" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
)")
                    .arg(l.titolo.toHtmlEscaped()) +
                l.pipeline +
                QStringLiteral(R"( <band kind="%4" height="%5">
  <label name="LBS_TITOLO" x="0" y="0" w="80" h="6" size="12" bold="1"><text>%1</text></label>
  <label name="LBS_PERNUM" x="0" y="6" w="40" h="5"><text>per numero</text></label>
  <field name="DB_RAGIONE" x="120" y="0" w="100" h="5" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_INDIRIZ" x="120" y="5" w="100" h="4" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_CAPCITT" x="120" y="9" w="100" h="4" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <label name="LBS_PIVA" x="120" y="13" w="12" h="4"><text>P.IVA </text></label>
  <field name="DB_PARTITA" x="132" y="13" w="88" h="4" pipeline="PP_DITTA" field="DI_PARTITA"/>
  <label name="LBS_INTE1" x="0" y="17" w="270" h="4"><text></text></label>
  <label name="LBS_INTE2" x="0" y="21" w="270" h="4"><text></text></label>
  <label name="LBS_DATAELAB" x="230" y="0" w="40" h="5"><text></text></label>
  <label name="LBS_ANNO" x="230" y="5" w="40" h="5"><text></text></label>
  <sysvar name="SV_PAGINA" x="230" y="10" w="40" h="5" format="Pagina %2 di %3"><text>pageofpages</text></sysvar>
)")
                    .arg(l.titolo.toHtmlEscaped(), QStringLiteral("%1"), QStringLiteral("%2"),
                         l.intestazione.isEmpty() ? QStringLiteral("title") : QStringLiteral("pageHeader"),
                         n(27 + l.altezza_intestazione)) +
                l.intestazione + QStringLiteral(" </band>\n") + l.dettaglio +
                QStringLiteral(" <band kind=\"summary\" height=\"%1\">\n").arg(n(l.altezza_riepilogo)) +
                QStringLiteral("  <label name=\"LBS_TOTALI\" x=\"%1\" y=\"1\" w=\"30\" h=\"5\" bold=\"1\">"
                               "<text>%2</text></label>\n")
                    .arg(n(l.x[0]), l.totale.toHtmlEscaped());
    // At most three sums. x[0] belongs to the totals label, so sum i stands at x[i + 1] with width
    // larghezze[i]: the first sum uses x[1] and larghezze[0].
    for (int i = 0; i < 3 && i < l.totali.size(); ++i)
        x += QStringLiteral("  <calc name=\"CT_%1\" x=\"%2\" y=\"1\" w=\"%3\" h=\"5\" align=\"right\" "
                            "pipeline=\"PP_STAMPA\" field=\"%1\" calc=\"sum\" format=\"#,0.00\"/>\n")
                 .arg(l.totali[i], n(l.x[size_t(i) + 1]), n(l.larghezze[size_t(i)]));
    x += l.riepilogo + QStringLiteral(" </band>\n</report>\n");
    return x.toUtf8();
}

// Builds the detail band of one document: its header fields on the first line, an optional second
// line, then a subreport with the document's rows. The options in Riga_layout add or drop columns
// at fixed positions, so a missing column leaves a gap instead of shifting the others.
QString Lista_numero::Dettaglio_documento(const Riga_layout &r)
{
    // A non-empty resto does two things: it adds its attributes and it aligns the field to the
    // right. Passing any extra attribute to a text field would therefore move it to the right as
    // well.
    const auto campo = [](const char *nome, const char *x, const char *w, const QString &f, const char *resto = "") {
        return QStringLiteral("  <field name=\"%1\" x=\"%2\" y=\"0\" w=\"%3\" h=\"5\"%4 pipeline=\"PP_STAMPA\" "
                              "field=\"%5\"%6/>\n")
            .arg(QString::fromLatin1(nome), QString::fromLatin1(x), QString::fromLatin1(w),
                 *resto ? QStringLiteral(" align=\"right\"") : QString(), f, QString::fromLatin1(resto));
    };
    // The band is 11 high with a second line and 6 without. The subreport below starts at 10 with
    // height 1, or at 5.5 with height 0.5, so in both cases it ends exactly on the band's edge;
    // change these numbers together.
    QString x =
        QStringLiteral(" <band kind=\"detail\" height=\"%1\">\n").arg(r.causale || r.due_righe ? 11 : 6) +
        campo("DB_NUMERO", "0", "15", QStringLiteral("NUMERO")) + campo("DB_DATA", "16", "20", QStringLiteral("DATA")) +
        campo("DB_SIGLA", "37", "10", QStringLiteral("SIGLA")) + campo("DB_MMCC", "48", "10", QStringLiteral("MMCC")) +
        campo("DB_SSSS", "59", "10", QStringLiteral("SSSS")) +
        campo("DB_RAG_SOC", "70", "60", QStringLiteral("RAG_SOC")) + r.centro +
        campo("DB_TIMP", "172", "28", r.totali.value(0), " format=\"#,0.00\"") +
        campo("DB_TIVA", "201", "25", r.totali.value(1), " format=\"#,0.00\"") +
        campo("DB_TGEN", "227", "28", r.totali.value(2), " format=\"#,0.00\"");
    if (r.causale)
        x += campo("DB_CODCAUSA", "256", "8", QStringLiteral("CODCAUSA")) +
             QStringLiteral("  <field name=\"DB_DESCCAUSALE\" x=\"0\" y=\"5\" w=\"80\" h=\"4\" pipeline=\"PP_STAMPA\" "
                            "field=\"DESCCAUSALE\"/>\n");
    // The same convention as campo, for the rows' own pipeline. The DB_M_ prefix keeps names such
    // as the row amount apart from the header fields.
    const auto riga = [&r](const char *campo, const char *x, const char *w, const char *resto = "") {
        return QStringLiteral("     <field name=\"DB_M_%1\" x=\"%2\" y=\"0\" w=\"%3\" h=\"4.5\"%4 pipeline=\"%5\" "
                              "field=\"%1\"%6/>\n")
            .arg(QString::fromLatin1(campo), QString::fromLatin1(x), QString::fromLatin1(w),
                 *resto ? QStringLiteral(" align=\"right\"") : QString(), r.righe, QString::fromLatin1(resto));
    };
    // The warranty condition is written against the rows' pipeline and left empty when the layout
    // has no warranty, which makes Regola_importo skip that case.
    const QString parole =
        Regola_importo(r.righe, r.garanzia ? QStringLiteral("UPPER(%1.GARANZIA)=\"S\"").arg(r.righe) : QString(),
                       r.sconto_merce, r.omaggi);
    // With no rule the amount keeps its plain number format and no textRule attribute is written
    // at all.
    const QString importo = QStringLiteral(" format=\"#,0.00\"") +
                            (parole.isEmpty() ? QString() : QStringLiteral(" textRule=\"") + parole + QLatin1Char('"'));
    // With a frame number the description may take a second line, so it becomes a stretching memo,
    // and the subreport's band below is made to stretch under the same condition. A plain field of
    // the same width does otherwise.
    const QString descrizione =
        r.telaio ? QStringLiteral("     <memo name=\"DB_M_DESC\" x=\"31\" y=\"0\" w=\"70\" h=\"4.5\" stretch=\"1\" "
                                  "pipeline=\"%1\" field=\"DESC\" textRule=\"%2\"/>\n")
                       .arg(r.righe, Regola_descrizione(r.righe))
                 : riga("DESC", "31", "70");
    x += QStringLiteral("  <subreport name=\"PSR_DETTAGLIO\" x=\"10\" y=\"%1\" w=\"260\" h=\"%2\">\n"
                        "   <subreport-template pipeline=\"%3\">\n    <band kind=\"detail\" height=\"5\"%4>\n")
             .arg(r.causale || r.due_righe ? QStringLiteral("10") : QStringLiteral("5.5"),
                  r.causale || r.due_righe ? QStringLiteral("1") : QStringLiteral("0.5"), r.righe,
                  r.telaio ? QStringLiteral(" stretch=\"1\"") : QString()) +
         riga("ARTICOLO", "0", "30") + descrizione + riga("UM", "102", "8") +
         (r.iva ? riga("IVA", "111", "8") : QString()) + riga("QTA", "120", "16", " format=\"#,0.###\"") +
         (r.colli ? riga("COLLI", "137", "12", " format=\"#0\" blankWhenZero=\"1\"") : QString()) +
         riga("PREZZO", "150", "22", " format=\"#,0.####\"") +
         (r.sconti ? riga("SCONTO1", "173", "10", " format=\"#0.##\" blankWhenZero=\"1\"") +
                         riga("SCONTO2", "184", "10", " format=\"#0.##\" blankWhenZero=\"1\"") +
                         riga("SCONTOLIST", "195", "10", " format=\"#0.##\" blankWhenZero=\"1\"")
                   : QString()) +
         (r.provvigione ? riga("PROVV", "206", "10", " format=\"#0.##\" blankWhenZero=\"1\"") : QString()) +
         riga("IMPORTO", "217", "26", importo.toUtf8().constData()) +
         (r.ordine ? riga("ORDINE", "244", "16", " format=\"#0\" blankWhenZero=\"1\"") : QString()) +
         QStringLiteral("    </band>\n   </subreport-template>\n  </subreport>\n </band>\n");
    return x;
}

// Builds the expression that prints a word instead of the amount. It grows from the inside out, so
// the last condition wrapped is tested first: warranty, then unit "SM", then the gift units, and
// finally the formatted number. With rows "R" and gift unit "OM" alone it gives
// IIF(UPPER(R.UM)="OM","Omaggio",TRANSFORM(...)). The units in omaggi have to be in upper case,
// because they are compared with UPPER of the field.
QString Lista_numero::Regola_importo(const QString &righe, const QString &garanzia, const QString &sconto_merce,
                                     const QStringList &omaggi)
{
    const QString p = righe + QLatin1Char('.');
    const QString cifre = QStringLiteral("TRANSFORM(%1IMPORTO,\"@E 999.999.999,99\")").arg(p);
    QString parole = cifre;
    if (!omaggi.isEmpty()) {
        QStringList unita;
        for (const QString &u : omaggi)
            unita << QStringLiteral("UPPER(%1UM)=\"%2\"").arg(p, u);
        parole = QStringLiteral("IIF(%1,\"Omaggio\",%2)").arg(unita.join(QStringLiteral(" .OR. ")), parole);
    }
    if (!sconto_merce.isEmpty())
        parole = QStringLiteral("IIF(UPPER(%1UM)=\"SM\",\"%2\",%3)").arg(p, sconto_merce, parole);
    if (!garanzia.isEmpty())
        parole = QStringLiteral("IIF(%1,\"Garanzia\",%2)").arg(garanzia, parole);
    // If no condition was added the result is empty, which tells the caller to write no rule.
    // Otherwise the quotes are escaped, since the text goes inside an XML attribute.
    return parole == cifre ? QString() : parole.toHtmlEscaped();
}

// Names the labels prefisso plus a counter from 1, so two sets of heads in one template need
// different prefixes to keep their names distinct. Each column's own y is added to the common one,
// which allows heads on two lines.
QString Lista_numero::Etichette_colonne(std::initializer_list<Testa_colonna> colonne, double y, const char *prefisso)
{
    const auto n = [](double v) { return QString::number(v); };
    QString x;
    int i = 0;
    for (const Testa_colonna &c : colonne)
        x += QStringLiteral("  <label name=\"%1%2\" x=\"%3\" y=\"%4\" w=\"%5\" h=\"4\" size=\"7\" "
                            "bold=\"1\"%6><text>%7</text></label>\n")
                 .arg(QString::fromLatin1(prefisso), QString::number(++i), n(c.x), n(y + c.y), n(c.w),
                      c.destra ? QStringLiteral(" align=\"right\"") : QString(),
                      QString::fromUtf8(c.testo).toHtmlEscaped());
    return x;
}

// Starts at 27, right below the heading that Layout_lista_numero draws, and closes with a rule at
// 27 + altezza. The band is high enough only if the layout's altezza_intestazione is at least
// altezza. The rule's 277 is the landscape width 297 less the two margins of 10.
QString Lista_numero::Intestazione_colonne(std::initializer_list<Testa_colonna> colonne, double altezza)
{
    return Etichette_colonne(colonne, 27, "LBS_TESTA") +
           QStringLiteral("  <line name=\"LN_TESTA\" x=\"0\" y=\"%1\" w=\"277\" h=\"0\"/>\n")
               .arg(QString::number(27 + altezza));
}

QString Lista_numero::Testa_righe_documento(double y)
{
    return Etichette_colonne({{"Codice", 0, 0, 32},
                              {"Descrizione", 33, 0, 80},
                              {"Um", 114, 0, 8},
                              {"Iva", 123, 0, 8},
                              {"Qta'", 132, 0, 20, true},
                              {"Prezzo", 153, 0, 24, true},
                              {"Importo", 178, 0, 26, true},
                              {"% Sc.1", 205, 0, 10, true},
                              {"% Sc.2", 216, 0, 10, true},
                              {"% Sc.L", 227, 0, 10, true}},
                             y, "LBS_M_TESTA");
}

// Prints the description alone when the frame number is empty, otherwise adds a second line
// "Telaio : " with the number. A condition in solo is put in front with .OR., so when it holds the
// description stays alone even if a frame number is present.
QString Lista_numero::Regola_descrizione(const QString &righe, const QString &solo)
{
    const QString p = righe + QLatin1Char('.');
    QString vuoto = QStringLiteral("EMPTY(%1TELAIO)").arg(p);
    if (!solo.isEmpty())
        vuoto = solo + QStringLiteral(" .OR. ") + vuoto;
    const QString regola =
        QStringLiteral("IIF(%1,%2DESC,ALLTRIM(%2DESC)+\"\nTelaio : \"+ALLTRIM(%2TELAIO))").arg(vuoto, p);
    // The line break is turned into a character reference after the escaping: done before, its
    // ampersand would be escaped too, and a raw break inside an attribute would be read by an XML
    // parser as a space.
    return regola.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("&#10;"));
}

// Number at width 6 followed by the date as eight digits, so 5 March 2024 ends the key with
// 20240305. An invalid date adds nothing and leaves the key shorter.
QString Lista_numero::Chiave_numero_data(const SqlRowSet &r)
{
    return Numero_con_spazi(int(r.getInteger("NUMERO")), 6) + r.getDate("DATA").toString(QStringLiteral("yyyyMMdd"));
}

QWidget *Lista_numero::Controllo_anno() const
{
    return dxSE_ANNO ? static_cast<QWidget *>(dxSE_ANNO) : CBX_ANNO;
}

// An empty or non-numeric combo text gives 0, which CBX_ANNOChange replaces with the working year.
int Lista_numero::Anno_scelto() const
{
    return dxSE_ANNO ? dxSE_ANNO->value() : CBX_ANNO->currentText().toInt();
}

// Signals are blocked because this is also called from inside a clearing or a year change, and
// must not start another one. For the combo it relies on Anni_lista putting the working year
// first.
void Lista_numero::Anno_al_lavoro()
{
    const QSignalBlocker b(Controllo_anno());
    if (dxSE_ANNO)
        dxSE_ANNO->setValue(Sessione_corrente().Anno_lavoro);
    else
        CBX_ANNO->setCurrentIndex(0);
}

// This key and the one Righe_per_chiave builds from a grid row must have the same layout: number
// at width 6, date as yyyyMMdd, causal at width 3. If one of them changes alone, the detail finds
// no rows.
QString Lista_numero::Chiave_righe(const SqlRowSet &r)
{
    return Numero_con_spazi(int(r.getInteger("NUMERO")), 6) + r.getDate("DATA").toString(QStringLiteral("yyyyMMdd")) +
           Numero_con_spazi(int(r.getInteger("CODCAUSA")), 3);
}

// Prepares the work tables first, then the year range and its control, and last the working year's
// archives. Any false ends the opening. m_tab_causali exists even for a list without causals, so
// the test is on the file name and not on the pointer.
bool Lista_numero::Apertura()
{
    const Sessione &s = Sessione_corrente();
    const QString area = s.Area_comune_2;
    if ((!m_num.file_causali.isEmpty() &&
         !Crea_tabella_lavoro(*m_tab_causali,
                              {.cartella = area,
                               .file = m_num.file_causali,
                               .nomi = {"CODICE", "DESCCAU", "SELEZIONA", "SELARTICO", "TIPO", "CLI_FOR"},
                               .tipi = {'N', 'C', 'L', 'C', 'C', 'C'},
                               .larghezze = {3, 30, 1, 1, 1, 1},
                               .decimali = {0, 0, 0, 0, 0, 0}})) ||
        (m_tab_pagamenti &&
         !Crea_tabella_lavoro(*m_tab_pagamenti, Tabella_lavoro_pagamenti(area, m_num.file_pagamenti))))
        return false;
    // The packing list file is looked for here and the answer kept; Comandi_anno uses the stored
    // value and does not look again.
    m_packing_ini = TB_PLIST && QFileInfo(File_packing_list()).isFile();
    m_minimo = vorn::Anno_minimo(s.Anno_lavoro);
    m_selezione = m_lista = s.Anno_lavoro;
    m_area_selezione = m_area_lista = s.Area_1;
    // Setting a range can move the spin box's value and emit valueChanged, and refilling the combo
    // changes its index. The blockers keep CBX_ANNOChange from running before the archives below
    // are open. With a single year available the spin box is disabled.
    if (dxSE_ANNO) {
        const QSignalBlocker b(dxSE_ANNO);
        dxSE_ANNO->setRange(m_minimo, s.Anno_lavoro);
        dxSE_ANNO->setValue(s.Anno_lavoro);
        dxSE_ANNO->setEnabled(m_minimo != s.Anno_lavoro);
    } else {
        const QSignalBlocker b(CBX_ANNO);
        CBX_ANNO->clear();
        CBX_ANNO->addItems(Anni_lista(s.Anno_lavoro, m_minimo));
    }
    return Apri_anno(s.Area_1);
}

// Success depends on the year's main tables alone. The lookup tables are tried afterwards and a
// missing one does not stop the list, because Se_aperta reports it as null.
bool Lista_numero::Apri_anno(const QString &cartella)
{
    std::vector<Tabella *> t = Tabelle_anno();
    if (!Apri_tabelle_anno(cartella, t))
        return false;
    Apri_ricerche_anno(cartella);
    return true;
}

// Reopens the three lookup tables from the given year's folder. Each is made at the first call and
// closed before its file is searched, so a year without that file leaves it closed instead of
// still reading the previous year's.
void Lista_numero::Apri_ricerche_anno(const QString &cartella)
{
    if (!m_num.ricerche_anno)
        return;
    Tabella catalogo(QStringLiteral("TABM2"));
    for (auto [t, nome] : {std::pair{&m_vettori_anno, "VETTORI"}, std::pair{&m_tipostat_anno, "TIPOSTAT"},
                           std::pair{&m_desccom_anno, "DESCCOM"}}) {
        if (!*t)
            *t = std::make_unique<Tabella>(QString::fromLatin1(nome));
        (*t)->Close();
        const QString dove = Cerca_file_percorso(QString::fromLatin1(nome) + QStringLiteral(".DBF"), cartella);
        if (dove.isEmpty())
            continue;
        if (Apri_archivi(false, {t->get()}, {}, catalogo, true, dove))
            (*t)->SetOrder(1); // the lookups seek on the code
        else
            (*t)->Close();
    }
}

// Gives null both for a table never made and for one left closed, so callers have one test to
// choose a fallback.
Tabella *Lista_numero::Se_aperta(const std::unique_ptr<Tabella> &t)
{
    return t && t->IsOpen() ? t.get() : nullptr;
}

// Empties and refills the work tables that the list's statement joins. It has to run before each
// run of the list, year moves included, because Codici_causali also reads the causals of the year
// shown from here.
bool Lista_numero::Riempi_tabelle_lavoro()
{
    const QString area = Sessione_corrente().Area_comune_2;
    // A list of documents without causals keeps no causal table.
    const bool causali = !m_num.file_causali.isEmpty();
    if (!causali && !m_tab_pagamenti)
        return true;
    try {
        if ((causali && !Apri_file_tabella(*m_tab_causali, true, m_num.file_causali, {}, area, true)) ||
            (m_tab_pagamenti && !Apri_file_tabella(*m_tab_pagamenti, true, m_num.file_pagamenti, {}, area, true)))
            return false;
        if (m_tab_pagamenti)
            m_tab_pagamenti->Zap();
        if (causali) {
            Tabella &c = Causamag();
            m_tab_causali->Zap();
            c.Refresh();
            // Order 0 reads the records in their physical sequence, without an index.
            c.SetOrder(0);
            for (c.GoTop(); !c.Eof(); c.Skip(1)) {
                // A causal without a type is skipped explicitly, before the allowed types are
                // asked. Types are compared in upper case.
                const QString tipo = c.GetTrimString("TIPO").toUpper();
                if (tipo.isEmpty() || !m_num.tipi_causali.contains(tipo))
                    continue;
                m_tab_causali->AppendBlank();
                // The causal's code is its record number, not a field: the seventh record of the
                // archive is code 7. The same causal may thus have another code in another year's
                // archive.
                m_tab_causali->ReplaceDouble("CODICE", c.RecNo());
                m_tab_causali->ReplaceString("DESCCAU", c.GetTrimString("DESC"));
                // Every causal is marked as selected here; the user's actual choice stays in the
                // page's grid and is read by Codici_causali.
                m_tab_causali->ReplaceLogical("SELEZIONA", true);
                m_tab_causali->ReplaceString("SELARTICO", c.GetTrimString("SELARTICO").toUpper());
                m_tab_causali->ReplaceString("TIPO", tipo);
                m_tab_causali->ReplaceString("CLI_FOR", c.GetTrimString("CLI_FOR").toUpper());
                m_tab_causali->Commit();
            }
        }
        if (Tabella *p = m_tab_pagamenti ? Condpag() : nullptr)
            Copia_pagamenti(*m_tab_pagamenti, *p);
    } catch (const TableError &e) {
        // Both tables are closed before the message, so a failure halfway does not leave the work
        // files open for the next run.
        m_tab_causali->Close();
        if (m_tab_pagamenti)
            m_tab_pagamenti->Close();
        Mostra_errore_tabella(e);
        return false;
    }
    // The statement reads their files.
    m_tab_causali->Close();
    if (m_tab_pagamenti)
        m_tab_pagamenti->Close();
    return true;
}

// Called when a run finds nothing. During a move it just records the fact, and Esegui then empties
// and disables the grids; otherwise the base class handles it.
void Lista_numero::Senza_risultato()
{
    // A year move keeps the selections, the list page and the year buttons;
    // its grids go off.
    if (m_spostamento) {
        m_anno_vuoto = true;
        return;
    }
    Lista_griglie::Senza_risultato();
}

// Full reset of the page, ending with the working year chosen and its archives reopened. During a
// year move it does none of that, because the selections must survive to try further years.
void Lista_numero::Azzera_variabili()
{
    if (m_spostamento) {
        // A year move that found nothing keeps the list page, grids off.
        m_anno_vuoto = true;
        return;
    }
    {
        // The base clearing and the new range may both touch the year control. Blocking its
        // signals avoids several reopenings of the archives; CBX_ANNOChange is called once by hand
        // below, after everything is reset.
        const QSignalBlocker b(Controllo_anno());
        Lista_griglie::Azzera_variabili();
        if (dxSE_ANNO) {
            // The spin box takes the years AREEDIT holds at every clearing.
            const int lavoro = Sessione_corrente().Anno_lavoro;
            m_minimo = vorn::Anno_minimo(lavoro);
            dxSE_ANNO->setRange(m_minimo, lavoro);
            dxSE_ANNO->setEnabled(m_minimo != lavoro);
        }
        Anno_al_lavoro();
    }
    for (ui::ToolButton *b : {TB_SU, TB_GIU, TB_RIP, TB_MODIFICA, TB_PLIST})
        if (b)
            Mostra_comando(b, false);
    Comandi_lista();
    // The grids may have been disabled by a move to an empty year, so they are enabled again here.
    if (Lista())
        Lista()->griglia->setEnabled(true);
    if (Dettaglio())
        Dettaglio()->griglia->setEnabled(true);
    m_non_aperte = false;
    CBX_ANNOChange();
    if (QWidget *w = Primo_campo())
        w->setFocus();
}

// Takes the year on the page, finds its folder, reopens the archives and refills the fields that
// depend on them. The m_in_scelta flag stops a nested call while the page is being rewritten.
// Selection and shown year become equal again here.
void Lista_numero::CBX_ANNOChange()
{
    if (m_in_scelta)
        return;
    m_in_scelta = true;
    const Sessione &s = Sessione_corrente();
    // The processing date is on the page that Pulisci_form clears, so it is saved first and put
    // back at the end.
    const QString data = ME_DATAELAB ? ME_DATAELAB->text() : QString();
    int anno = Anno_scelto();
    if (anno <= 0)
        anno = s.Anno_lavoro;
    QString cartella = Cartella_anno_lista(anno, m_num.file_anno, m_num.oggetto);
    // With no folder for the year asked, both the control and the state fall back to the working
    // year, so they never disagree about what is open.
    if (cartella.isEmpty()) {
        Anno_al_lavoro();
        anno = s.Anno_lavoro;
        cartella = s.Area_1;
    }
    m_selezione = m_lista = anno;
    m_area_selezione = m_area_lista = cartella;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A failed opening is remembered, not reported here: the causal grid is emptied and Controlli
    // refuses the run with a message.
    m_non_aperte = !Apri_anno(cartella);
    QApplication::restoreOverrideCursor();
    {
        const QSignalBlocker b(Controllo_anno());
        // The cleared page would lose the year as well. The combo is restored by its index, the
        // spin box by the year actually opened, both with signals blocked.
        const int indice = CBX_ANNO ? CBX_ANNO->currentIndex() : 0;
        Pulisci_form(dxTS_DATI);
        if (CBX_ANNO)
            CBX_ANNO->setCurrentIndex(indice);
        else
            dxSE_ANNO->setValue(anno);
    }
    if (m_non_aperte) {
        m_causali->Svuota();
    } else {
        // Needs the tables just opened, and comes after the page is cleared because it writes the
        // ranges of numbers and dates into the fields.
        Dopo_scelta_anno();
        if (m_num.griglia_causali)
            m_causali->Carica(Causamag(), m_num.tipi_causali);
        Dopo_carica_causali();
    }
    if (ME_DATAELAB)
        ME_DATAELAB->setText(data);
    // The year chosen shows in the status bar only with a list.
    m_in_scelta = false;
}

// A year move passes without checks: its selection was already accepted by the run that produced
// the list on the page.
bool Lista_numero::Controlli()
{
    if (m_spostamento)
        return true;
    if (m_non_aperte) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tabelle dati non selezionate."));
        if (ME_DATAELAB)
            ME_DATAELAB->setFocus();
        return false;
    }
    return Controlli_selezione();
}

QString Lista_numero::Testo_vuoto() const
{
    if (m_spostamento)
        return QStringLiteral("ATTENZIONE !\n\nAnno : ") + QString::number(m_lista) + QStringLiteral("\n\n") +
               m_num.anno_vuoto;
    return Lista_griglie::Testo_vuoto();
}

QString Lista_numero::Testo_attesa() const
{
    if (!m_num.attesa_anno)
        return Lista_griglie::Testo_attesa();
    return m_num.selezione + QString::number(m_lista) + QStringLiteral(" in corso ...");
}

// Resolves the table in the folder of the year shown, so the same statement text follows a year
// move without changes.
QString Lista_numero::Tabella_sql(const QString &nome) const
{
    return Tabella_anno_sql(nome, m_area_lista);
}

// The path of the work table by name, without the file's extension; the statement can read it
// because Riempi_tabelle_lavoro has closed it.
QString Lista_numero::Causali_sql() const
{
    return Percorso_tabella_sql(Sessione_corrente().Area_comune_2, m_num.file_causali.section(QLatin1Char('.'), 0, 0));
}

QString Lista_numero::Pagamenti_sql() const
{
    return Percorso_tabella_sql(Sessione_corrente().Area_comune_2,
                                m_num.file_pagamenti.section(QLatin1Char('.'), 0, 0));
}

// For the chosen year the grid's own codes are returned. For another year they are translated by
// type and description: if code 3 is "V|VENDITA" in the chosen year and the work table holds the
// same pair under code 5, the result is 5. Riempi_tabelle_lavoro must have refilled the work table
// for the year shown before this is called.
std::vector<int64_t> Lista_numero::Codici_causali() const
{
    if (!m_num.griglia_causali)
        return {};
    const std::vector<Causale_griglia> righe = m_causali->Righe();
    std::vector<int64_t> codici = Codici_causali_selezionate(righe);
    if (codici.empty() || m_lista == m_selezione)
        return codici;
    // Another year: its own causals of the same kind and description.
    std::set<QString> scelte;
    for (const Causale_griglia &r : righe)
        if (r.seleziona && r.codice > 0)
            scelte.insert(chiaveCausale(r.tipo, r.descrizione));
    Tabella lavoro(m_tab_causali->Nome());
    std::vector<int64_t> anno;
    // If the table can't be read the answer is -1, which matches no causal since codes are record
    // numbers from 1 up. An empty list would not do, as that is what a list without a causal grid
    // returns.
    if (!Apri_file_tabella(lavoro, false, m_num.file_causali, {}, Sessione_corrente().Area_comune_2, true))
        return {-1};
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1))
        if (scelte.count(chiaveCausale(lavoro.GetTrimString("TIPO"), lavoro.GetTrimString("DESCCAU"))))
            anno.push_back(lavoro.GetInteger("CODICE"));
    lavoro.Close();
    // Nothing of that year matches: no causal of that year is taken.
    if (anno.empty())
        anno.push_back(-1);
    return anno;
}

// Narrows the chosen codes to those whose type occurs in tipi, a string of types: "VR" keeps
// causals of type V and of type R. The result follows the order of the work table, not that of the
// grid.
std::vector<int64_t> Lista_numero::Codici_causali(const QString &tipi) const
{
    const std::vector<int64_t> tutti = Codici_causali();
    if (tutti.empty())
        return {};
    std::set<int64_t> scelti(tutti.begin(), tutti.end());
    std::vector<int64_t> codici;
    Tabella lavoro(m_tab_causali->Nome());
    if (!Apri_file_tabella(lavoro, false, m_num.file_causali, {}, Sessione_corrente().Area_comune_2, true))
        return {};
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1)) {
        const int64_t c = lavoro.GetInteger("CODICE");
        const QString tipo = lavoro.GetTrimString("TIPO");
        // The test for an empty type is needed because every string contains the empty one, so a
        // causal without a type would pass for any tipi.
        if (scelti.count(c) && !tipo.isEmpty() && tipi.contains(tipo))
            codici.push_back(c);
    }
    lavoro.Close();
    return codici;
}

// Runs the list for the year chosen, or, during a move, for the year TB_SUEGIUClick has already
// put in m_lista. The work tables come first because the statement reads them; then the base class
// runs, and the grids, caption, commands and status bar are brought in line with the result.
void Lista_numero::Esegui()
{
    if (!m_spostamento) {
        if (!Controlli())
            return;
        m_lista = m_selezione;
        m_area_lista = m_area_selezione;
    }
    if (!Riempi_tabelle_lavoro()) {
        // On an ordinary run a failure resets the page; on a move the page is left alone and the
        // caller deals with it.
        if (!m_spostamento)
            Azzera_variabili();
        return;
    }
    // Cleared before the run because Senza_risultato and Azzera_variabili set it from inside the
    // base class when the year has nothing.
    m_anno_vuoto = false;
    Lista_griglie::Esegui();
    // An empty year is not treated as a failed run: the grids are emptied and disabled, but the
    // code goes on to update the commands, so the user can still step to another year.
    if (m_spostamento && m_anno_vuoto) {
        Lista()->Svuota();
        Dettaglio()->Svuota();
        Lista()->griglia->setEnabled(false);
        Dettaglio()->griglia->setEnabled(false);
    } else if (!Risultato()) {
        return;
    } else {
        Lista()->griglia->setEnabled(true);
        Dettaglio()->griglia->setEnabled(true);
    }
    ui::DataGrid *g = Lista()->griglia;
    // The bands are taken out, changed and set again; only the first caption changes, with the
    // year added when the list allows a choice of year.
    std::vector<ui::GridBand> bande = g->bands();
    if (!bande.empty()) {
        bande[0].caption = m_num.banda + (m_num.scelta_anno ? QString::number(m_lista) : QString());
        g->setBands(std::move(bande));
    }
    Comandi_anno();
    if (SB_INFO->panelCount() > 1) {
        SB_INFO->setPanelText(0, QString());
        SB_INFO->setPanelText(1, QStringLiteral("  ANNO ") + QString::number(m_lista));
    }
    if (g->isEnabled())
        g->setFocus();
}

// Shows the year commands that have a target. With working and chosen year 2024, minimum 2020 and
// 2022 shown, the buttons offer 2023, 2021 and 2024. With 2023 shown the return button is hidden,
// because the next-year button already leads to 2024; hence the distance of at least 2.
void Lista_numero::Comandi_anno()
{
    const int lavoro = Sessione_corrente().Anno_lavoro;
    const bool piu_anni = m_num.scelta_anno && m_minimo != lavoro;
    Mostra_comando(TB_SU, piu_anni && m_lista + 1 <= lavoro);
    Mostra_comando(TB_GIU, piu_anni && m_lista - 1 >= m_minimo);
    Mostra_comando(TB_RIP, piu_anni && m_selezione >= m_lista + 2);
    const ui::RowsetModel::Row *riga = Riga_focalizzata();
    // Editing is offered for the working year alone. With no focused row the command is still
    // shown, and TB_MODIFICAClick does nothing until there is one.
    Mostra_comando(TB_MODIFICA, m_lista == lavoro && (!riga || Consegnabile(*riga)));
    if (TB_PLIST)
        Mostra_comando(TB_PLIST, m_packing_ini && Risultato());
    // Comes after the common commands so that a member's own choices prevail over them.
    Comandi_lista();
    TB_SU->setText(QStringLiteral(" Anno ") + QString::number(m_lista + 1));
    TB_GIU->setText(QStringLiteral(" Anno ") + QString::number(m_lista - 1));
    TB_RIP->setText(QStringLiteral(" Anno ") + QString::number(m_selezione));
}

// Moves the list to another year without touching the selection page. It needs a result on screen
// and a different year between m_minimo and the working year; other requests are ignored.
void Lista_numero::TB_SUEGIUClick(int anno)
{
    const Sessione &s = Sessione_corrente();
    if (!Risultato() || anno < m_minimo || anno > s.Anno_lavoro || anno == m_lista)
        return;
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, m_num.selezione + QString::number(anno) + QStringLiteral(" in corso ..."));
    // The chosen year's folder is already known and is not searched again. For other years
    // oggetto_anni replaces oggetto when it is given.
    const QString cartella =
        anno == m_selezione ? m_area_selezione
                            : Cartella_anno_lista(anno, m_num.file_anno,
                                                  m_num.oggetto_anni.isEmpty() ? m_num.oggetto : m_num.oggetto_anni);
    if (cartella.isEmpty() || !Apri_anno(cartella)) {
        // The year shown stays, with its own tables (the list on the page is
        // that year's, not the selection's).
        if (!cartella.isEmpty())
            Apri_anno(m_area_lista);
        if (SB_INFO->panelCount() > 0)
            SB_INFO->setPanelText(0, QString());
        return;
    }
    const int prima = m_lista;
    // Year and folder are set before the run because the statement, the causal codes and the
    // messages all read them. m_spostamento is set just around Esegui, so that later runs from the
    // page are checked and cleared normally.
    m_lista = anno;
    m_area_lista = cartella;
    m_spostamento = true;
    Esegui();
    m_spostamento = false;
    if (!Risultato()) {
        // The run failed before the grid (work tables): back to the year shown.
        m_lista = prima;
    }
}

// Finds the data row under the cursor by its record number, not by its position, so it holds when
// the grid displays rows in another order. Null means no result, a disabled grid or a position
// without a record, such as a group row. The pointer refers to the grid's own rows and must not be
// kept across a reload.
const ui::RowsetModel::Row *Lista_numero::Riga_focalizzata() const
{
    if (!Lista() || !Risultato())
        return nullptr;
    ui::DataGrid *g = Lista()->griglia;
    if (!g->isEnabled() || !g->gridModel())
        return nullptr;
    const uint32_t n = g->gridModel()->recNoAt(g->currentIndex());
    if (n == 0)
        return nullptr;
    for (const auto &r : Lista()->Righe().rows())
        if (r.recno == n)
            return &r;
    return nullptr;
}

// Puts the cursor on the first row and refreshes what depends on it by calling DBG_LISChangeNode
// directly. A disabled or empty grid is left as it is.
void Lista_numero::Prima_riga()
{
    ui::DataGrid *g = Lista() ? Lista()->griglia : nullptr;
    if (!g || !g->isEnabled() || !g->gridModel() || g->gridModel()->rowCount() == 0)
        return;
    g->setCurrentIndex(g->gridModel()->index(0, 0));
    DBG_LISChangeNode();
}

void Lista_numero::Fine_stampa()
{
    Lista_griglie::Fine_stampa();
    Prima_riga();
}

// Gets the archive record from the row's ROWID column. 0 means there is none, whether the row, the
// column or a valid number is missing; callers treat it as nothing to open.
uint32_t Lista_numero::Record_corrente() const
{
    const ui::RowsetModel::Row *r = Riga_focalizzata();
    const int c = Lista() ? Lista()->Colonna(QStringLiteral("ROWID")) : -1;
    if (!r || c < 0 || size_t(c) >= r->values.size())
        return 0;
    const int rec = Record_da_rowid(r->values[size_t(c)].toString());
    return rec > 0 ? uint32_t(rec) : 0;
}

void Lista_numero::Riga_cambiata(const ui::RowsetModel::Row *riga)
{
    // A group row leaves the command as the last data row set it; a member
    // without a document form hides it again in its own commands.
    if (riga) {
        Mostra_comando(TB_MODIFICA, m_lista == Sessione_corrente().Anno_lavoro && Consegnabile(*riga));
        Comandi_lista();
    }
}

// Repeats the tests behind the button's visibility, since the button can be visible with no row
// focused.
void Lista_numero::TB_MODIFICAClick()
{
    if (m_lista != Sessione_corrente().Anno_lavoro)
        return;
    const ui::RowsetModel::Row *riga = Riga_focalizzata();
    if (!riga || !Consegnabile(*riga))
        return;
    if (const uint32_t record = Record_corrente())
        Apri_documento_in_modifica(m_num.documento, record);
}

ui::ComboBox *Lista_numero::Combo(const char *nome, const QStringList &voci)
{
    auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
    c->addItems(voci);
    return c;
}

void Lista_numero::Campi_intervalli(const QString &numero_iniziale, const QString &numero_finale)
{
    Righe_intervalli(ME_DATAINI, ME_DATAFIN, AE_NUMEROINI, AE_NUMEROFIN, numero_iniziale, numero_finale);
}

void Lista_numero::Campi_sigla_stato(const QStringList &stati)
{
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    CB_STATO = Combo("CB_STATO", stati);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA, new QLabel(QStringLiteral("Stato"), dxTS_DATI), CB_STATO});
}

// Builds the common group of code field, search button and description, handing button and label
// back through b and d. The button takes no focus, so using it does not count as leaving the
// field. Cerca_codice tells the fields apart by their pointers, so the caller must store e in its
// member before the button can be used.
void Lista_numero::Campo_codice(QLineEdit *e, const char *pulsante, const char *etichetta, ui::LookupButton *&b,
                                ui::DescLabel *&d, const QString &titolo)
{
    b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(pulsante));
    b->setFocusPolicy(Qt::NoFocus);
    d = Descrizione(etichetta);
    QObject::connect(b, &QToolButton::clicked, this, [this, e] { Cerca_codice(e, true); });
    Riga(titolo, {e, b, d});
}

void Lista_numero::Campo_status()
{
    ED_STATUS = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_STATUS"), 2);
    Campo_codice(ED_STATUS, "BTR_STATUS", "LB_D_STATUS", BTR_STATUS, LB_D_STATUS, QStringLiteral("Status"));
}

void Lista_numero::Campo_categoria()
{
    ED_CATEGORIA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_CATEGORIA"), 2);
    Campo_codice(ED_CATEGORIA, "BTR_CATEGORIA", "LB_D_CATEGORIA", BTR_CATEGORIA, LB_D_CATEGORIA,
                 QStringLiteral("Categoria"));
}

// The table given here is the fallback for carrier searches when the year has no carriers table of
// its own open.
void Lista_numero::Campi_vettore_commessa(Tabella *vettori)
{
    m_vettori = vettori;
    AE_CODVET = Numero("AE_CODVET", 3);
    Campo_codice(AE_CODVET, "BTR_VETTORE", "LB_D_VETTO", BTR_VETTORE, LB_D_VETTO, QStringLiteral("Vettore"));
    Campo_commessa();
}

void Lista_numero::Campo_commessa(std::vector<Colonna_lista_generica> colonne)
{
    m_colonne_commessa = std::move(colonne);
    AE_COMMESSA = Numero("AE_COMMESSA", 7);
    Campo_codice(AE_COMMESSA, "BTR_COMMESSA", "LB_D_COMME", BTR_COMMESSA, LB_D_COMME, QStringLiteral("Commessa"));
    BTR_COMMESSA->setToolTip(QStringLiteral("Ricerca la commessa"));
}

// Dettaglio_aperto relies on the order of these two entries: index 1 is the detailed list.
void Lista_numero::Campi_lista(const QStringList &ordini)
{
    CB_TIPOLISTA = Combo("CB_TIPOLISTA", {QStringLiteral("Riepilogativa"), QStringLiteral("Dettagliata")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    CB_ORDINAMENTO = Combo("CB_ORDINAMENTO", ordini);
    Riga(QStringLiteral("Tipo ordinamento"), {CB_ORDINAMENTO});
    // Without causals the grid made by the constructor is hidden and gets no row on the page; the
    // tab order and the Enter rule below concern lists that show it.
    if (!m_num.griglia_causali) {
        m_causali->DBG_CAU->hide();
        return;
    }
    m_causali->DBG_CAU->setMinimumHeight(150);
    Riga(QString(), {m_causali->DBG_CAU});
    // The grid was made first: it comes last in the tab order.
    QWidget::setTabOrder(CB_ORDINAMENTO, m_causali->DBG_CAU);
    // Enter on the ordering goes back to the first field (the grid keeps
    // its own Enter).
    Ultimo_campo_da(CB_ORDINAMENTO);
}

// Adds the page's filters to the statement; d is the alias of the documents, conti that of the
// accounts. The optional fields are tested for null because a list need not make them, whereas
// ED_SIGLA has to exist, and the four range fields too when Intervalli() is true.
void Lista_numero::Condizioni_selezione(Condizioni_sql &c, const QString &d, const QString &conti, bool categoria) const
{
    if (Intervalli()) {
        // Numbers 0 and 50 select 1 to 50, numbers 10 and 0 select from 10 with no upper end, and
        // two zeros add no limit.
        const int ni = Stringa_in_intero(AE_NUMEROINI->text()), nf = Stringa_in_intero(AE_NUMEROFIN->text());
        // An end alone lists from number 1.
        c.Intervallo_interi(d + QStringLiteral(".NUMERO"),
                            ni > 0   ? std::optional<int64_t>(ni)
                            : nf > 0 ? std::optional<int64_t>(1)
                                     : std::nullopt,
                            nf > 0 ? std::optional<int64_t>(nf) : std::nullopt);
        c.Intervallo_date(d + QStringLiteral(".DATA"), ME_DATAINI->date(), ME_DATAFIN->date());
    }
    c.Uguale_testo(d + QStringLiteral(".SIGLA"), ED_SIGLA->text().trimmed(), true);
    c.In_interi(d + QStringLiteral(".CODCAUSA"), Codici_causali());
    // The account counts only with both its parts; one alone is ignored.
    if (Mmcc() > 0 && Ssss() > 0) {
        c.Uguale_intero(d + QStringLiteral(".MMCC"), Mmcc());
        c.Uguale_intero(d + QStringLiteral(".SSSS"), Ssss());
    }
    if (ED_STATUS)
        c.Uguale_testo(conti + QStringLiteral(".STATUS"), ED_STATUS->text().trimmed(), true);
    if (categoria && ED_CATEGORIA)
        c.Uguale_testo(conti + QStringLiteral(".CATEGORIA"), ED_CATEGORIA->text().trimmed(), true);
    if (Agente() > 0)
        c.Uguale_intero(d + QStringLiteral(".CODAGE"), Agente());
    if (const int v = AE_CODVET ? Stringa_in_intero(AE_CODVET->text()) : 0; v > 0)
        c.Uguale_intero(d + QStringLiteral(".CODVET"), v);
    if (const int j = AE_COMMESSA ? Stringa_in_intero(AE_COMMESSA->text()) : 0; j > 0)
        c.Uguale_intero(d + QStringLiteral(".COMMESSA"), j);
}

// Rebuilds from the grid row the key described at Chiave_righe. The list must carry the columns
// NUMERO, DATA and CODCAUSA, because their positions are used without a test.
std::vector<ui::RowsetModel::Row> Lista_numero::Righe_per_chiave(Tabella &t, const ui::RowsetModel::Row &riga)
{
    const int cn = Lista()->Colonna(QStringLiteral("NUMERO")), cd = Lista()->Colonna(QStringLiteral("DATA")),
              cc = Lista()->Colonna(QStringLiteral("CODCAUSA"));
    return Righe_per_chiave(t, Numero_con_spazi(riga.values[size_t(cn)].toInt(), 6) +
                                   riga.values[size_t(cd)].toDate().toString(QStringLiteral("yyyyMMdd")) +
                                   Numero_con_spazi(riga.values[size_t(cc)].toInt(), 3));
}

// The footer is coloured in every case, the cells only when cella is true.
void Lista_numero::Colori_totale(ui::GridColumn &c, bool cella)
{
    if (cella)
        c.color = QColor(0xF0, 0xCA, 0xA6);
    c.footerColor = QColor(0xFF, 0xFB, 0xF0);
    c.footerBold = true;
}

// A list that has set no rows table shows an empty detail. The frame column is adjusted first, for
// the row whose detail is about to appear.
std::vector<ui::RowsetModel::Row> Lista_numero::Righe_dettaglio(const ui::RowsetModel::Row &riga)
{
    if (!m_righe)
        return {};
    Colonna_telaio(riga);
    return Righe_per_chiave(*m_righe, riga);
}

// The frame number column is shown only for documents whose SELARTICO is E or M, in either case of
// letter. If the list has no SELARTICO column the value reads empty and the column is hidden.
void Lista_numero::Colonna_telaio(const ui::RowsetModel::Row &riga)
{
    const int c = Lista()->Colonna(QStringLiteral("SELARTICO")), t = Dettaglio()->Colonna(QStringLiteral("TELAIO"));
    if (t < 0)
        return;
    const QString s =
        c >= 0 && size_t(c) < riga.values.size() ? riga.values[size_t(c)].toString().trimmed().toUpper() : QString();
    Dettaglio()->griglia->setColumnVisible(t, s == u"E" || s == u"M");
}

// Checks a code or opens its list, according to lista. A silent check with an empty code just
// clears the description; one that finds nothing calls the method again with the list open. For
// carriers and jobs that second call cannot repeat itself, because with lista true a missing
// choice clears the field instead.
void Lista_numero::Cerca_codice(QWidget *w, bool lista)
{
    QString descrizione, trovato;
    if (w == ED_STATUS || w == ED_CATEGORIA) {
        auto *e = static_cast<QLineEdit *>(w);
        ui::DescLabel *l = w == ED_STATUS ? LB_D_STATUS : LB_D_CATEGORIA;
        const QString codice = e->text().trimmed();
        if (!lista && codice.isEmpty()) {
            l->clear();
            return;
        }
        const int r = Cerca_status_clifor(codice, descrizione, trovato, lista, Se_aperta(m_tipostat_anno));
        if (!Mostra_codice_cercato(r, lista, e, l, trovato.trimmed(), descrizione))
            Cerca_codice(w, true);
        return;
    }
    // The cast takes for granted that w is the carrier or the job field; Uscita_campo and the
    // buttons pass no other numeric field.
    auto *e = static_cast<ui::AlignEdit *>(w);
    ui::DescLabel *l = w == AE_CODVET ? LB_D_VETTO : LB_D_COMME;
    const int codice = Stringa_in_intero(e->text());
    if (!lista && codice == 0) {
        l->clear();
        return;
    }
    int numero = 0;
    // The carriers of the chosen year come first, and the table given by Campi_vettore_commessa
    // serves when that year's is not open.
    Tabella *vettori = Se_aperta(m_vettori_anno) ? Se_aperta(m_vettori_anno) : m_vettori;
    const int r = w == AE_CODVET ? Cerca_vettore(codice, descrizione, numero, lista, vettori, true)
                                 : Cerca_commessa(codice, descrizione, numero, lista, Se_aperta(m_desccom_anno),
                                                  m_colonne_commessa.empty() ? nullptr : &m_colonne_commessa);
    if (r > 0) {
        e->setText(numero > 0 ? QString::number(numero) : QString());
        l->setText(descrizione);
    } else if (!lista) {
        Cerca_codice(w, true);
        return;
    } else {
        // Left without a choice: the field empty.
        e->clear();
        l->clear();
    }
    // A list leaves the focus on its field; a silent check lets it go on.
    if (lista)
        e->setFocus();
}

// The two text codes are looked up again only after a change, the two numeric ones at every exit.
void Lista_numero::Uscita_campo(QWidget *w, bool cambiato)
{
    if ((w == ED_STATUS || w == ED_CATEGORIA) && cambiato)
        Cerca_codice(w, false);
    else if (w == AE_CODVET || w == AE_COMMESSA)
        Cerca_codice(w, false);
}

// Describes the date and number ranges for the heading. An empty date or a number of 0 is passed
// as an empty end, so Testo_intervallo sees it as not given.
QString Lista_numero::Testo_periodo_numeri() const
{
    QString uno;
    if (Intervalli() && ME_DATAINI) {
        const QString da = ME_DATAINI->isEmptyDate() ? QString() : ME_DATAINI->text(),
                      a = ME_DATAFIN->isEmptyDate() ? QString() : ME_DATAFIN->text();
        const QString p = Testo_intervallo(QStringLiteral("Periodo"), da, a);
        if (!p.isEmpty())
            uno += p + QStringLiteral(" -  ");
        const int ni = Stringa_in_intero(AE_NUMEROINI->text()), nf = Stringa_in_intero(AE_NUMEROFIN->text());
        const QString n = Testo_intervallo(QStringLiteral("Numero"), ni > 0 ? QString::number(ni) : QString(),
                                           nf > 0 ? QString::number(nf) : QString());
        if (!n.isEmpty())
            uno += n + QStringLiteral(" -  ");
    }
    return uno;
}

// Pairs each template label's name with its text: the first line holds ranges and general filters,
// the second the account and the codes with their descriptions. Only filters in use appear, apart
// from state and ordering, which are printed whenever their fields exist. The names must match
// those in Layout_lista_numero.
std::vector<std::pair<QString, QString>> Lista_numero::Etichette() const
{
    // A field the member has not made reads empty.
    const auto testo = [](const QLineEdit *e) { return e ? e->text() : QString(); };
    const auto etichetta = [](const QLabel *l) { return l ? l->text() : QString(); };
    QString uno = Testo_periodo_numeri();
    if (!testo(ED_SIGLA).trimmed().isEmpty())
        uno += QStringLiteral("Sigla : ") + testo(ED_SIGLA) + QStringLiteral("    ");
    if (Stringa_in_intero(testo(AE_COMMESSA)) > 0)
        uno += QStringLiteral("Commessa : ") + testo(AE_COMMESSA) + QStringLiteral("    ");
    if (CB_STATO)
        uno += QStringLiteral("Stato : ") + CB_STATO->currentText() + QStringLiteral("   ");
    if (CB_ORDINAMENTO)
        uno += QStringLiteral("Tipo ordinamento : ") + CB_ORDINAMENTO->currentText();
    QString due;
    if (Mmcc() > 0 && Ssss() > 0)
        due += (Lato_fornitore() ? QStringLiteral("Fornitore : ") : QStringLiteral("Cliente : ")) +
               etichetta(LB_D_CLIENTE) + QStringLiteral("  ");
    if (!testo(ED_STATUS).trimmed().isEmpty())
        due += QStringLiteral("Status : ") + testo(ED_STATUS) + QLatin1Char('/') + etichetta(LB_D_STATUS) +
               QStringLiteral("    ");
    // The category is printed for customers only, even if the field holds something on the
    // supplier side.
    if (!Lato_fornitore() && !testo(ED_CATEGORIA).trimmed().isEmpty())
        due += QStringLiteral("Categoria : ") + testo(ED_CATEGORIA) + QLatin1Char('/') + etichetta(LB_D_CATEGORIA) +
               QStringLiteral("    ");
    if (Agente() > 0)
        due += QStringLiteral("Agente : ") + testo(AE_COD_AGE) + QLatin1Char('/') + etichetta(LB_D_COD_AGE) +
               QStringLiteral("    ");
    if (Stringa_in_intero(testo(AE_CODVET)) > 0)
        due += QStringLiteral("Vettore : ") + testo(AE_CODVET) + QLatin1Char('/') + etichetta(LB_D_VETTO);
    // The year under either name a template gives its label.
    const QString anno = QStringLiteral("Anno ") + QString::number(Anno_lista());
    if (!m_num.scelta_anno)
        return {{QStringLiteral("LBS_INTE1"), uno}, {QStringLiteral("LBS_INTE2"), due}};
    return {{QStringLiteral("LBS_INTE1"), uno},
            {QStringLiteral("LBS_INTE2"), due},
            {QStringLiteral("LBS_ANNO"), anno},
            {QStringLiteral("LBS_ANNOSEL"), anno}};
}

int Lista_numero::Tag() const
{
    return Anno_lista();
}

bool Lista_numero::Dettaglio_aperto() const
{
    return CB_TIPOLISTA->currentIndex() == 1;
}

// Proposes the year's whole extent as the initial selection: lowest and highest number through
// order 1, then first and last date through the order given by ordine_data. In an empty archive
// both dates are left empty.
void Lista_numero::Dopo_scelta_anno()
{
    Tabella &f = Testate();
    Estremi(f, 1, "NUMERO", AE_NUMEROINI, AE_NUMEROFIN, true);
    f.SetOrder(m_num.ordine_data);
    f.GoTop();
    ME_DATAINI->setDate(f.Eof() ? QDate() : f.GetDate("DATA"));
    f.GoBottom();
    ME_DATAFIN->setDate(f.Eof() ? QDate() : f.GetDate("DATA"));
}

bool Lista_numero::Controlli_selezione()
{
    // Each range is compared only when both ends are given: an open end
    // is a valid range.
    return Date_in_ordine(ME_DATAINI, ME_DATAFIN) && Numeri_in_ordine(AE_NUMEROINI, AE_NUMEROFIN);
}

// The causal grid gets the key first, and what it does not use goes on to the base class.
// m_causali is tested because it is null until the constructor has made the grid.
bool Lista_numero::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (m_causali && w == m_causali->DBG_CAU && m_causali->DBG_CAUKeyDown(e))
        return true;
    return Lista_griglie::inputKeyDown(w, e);
}

} // namespace vorn

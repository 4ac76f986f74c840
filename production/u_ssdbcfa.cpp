/*
 * Expands the bill of materials of one product for a given quantity, prints what is needed, in
 * stock, short and spent, and, if causals are given, generates the stock movements. The form's
 * show step creates the work table and loads the templates, then resets the fields. Each field's
 * exit check stores the accepted code or causal in a member, and the confirmation compares the
 * fields with those members before it starts. The expansion stays in memory: it is costed, written
 * to the table, printed from the table in position order, and then handed from memory to the
 * movement generator. The reset ends each confirmed run.
 */
#include "production/u_ssdbcfa.h"

#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/distinta/movimenti_fabbisogno.h"
#include "lib/interfaccia/elenchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_model.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_hook.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "production/report_distinta.h"
#include "production/u_gesscp_movimenti.h"

#include <QComboBox>

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <tuple>

namespace vorn {

namespace {

// The causal filters of the three fields, xBase and SQL.
const char *const kFiltro_causale[3] = {"(UPPER(TIPO)=\"S\") .AND. EMPTY(CLI_FOR)",
                                        "(UPPER(TIPO)=\"C\") .AND. EMPTY(CLI_FOR)",
                                        "(UPPER(TIPO)=\"M\") .AND. EMPTY(CLI_FOR) .AND. EMPTY(GIACENZA)"};
// Must select the same causals as the xBase filters, index by index: 0 unload, 1 load, 2 transfer.
// The list receives both forms, but the chosen record is then tested with the xBase one, so a row
// admitted only by this form could be picked and would leave the field empty without a message.
const char *const kFiltro_causale_sql[3] = {"(UPPER(TIPO)='S') AND (CLI_FOR IS NULL)",
                                            "(UPPER(TIPO)='C') AND (CLI_FOR IS NULL)",
                                            "(UPPER(TIPO)='M') AND (CLI_FOR IS NULL) AND (GIACENZA IS NULL)"};

// Callers that need a number from zero up wrap this in std::max(0, ...), since nothing is clamped
// here.
int numeroCampo(const QLineEdit *e)
{
    return Stringa_in_intero(e->text().trimmed());
}

// The built-in print of the calculation: the code indented by its level,
// the root and composite rows in bold without the unit, available and
// shortage quantities, and "COMPONENTI" between two rules after the root.
void Rifinisci_layout_calcolo(report::ReportTemplate &t)
{
    // Without a detail band the function leaves at once, so the group and its header are not added
    // either.
    report::Band *dettaglio = t.band(report::BandKind::Detail);
    if (!dettaglio)
        return;
    // The new elements are collected apart and appended after the loop: adding to the band's
    // vector while the loop walks it would invalidate the iterator and the reference e.
    std::vector<report::Element> nuovi;
    for (report::Element &e : dettaglio->elements) {
        if (e.kind != report::ElementKind::Field)
            continue;
        const QString f = e.field;
        if (f == u"QTAOCCO" || f == u"QTADISP" || f == u"DIFFERE") {
            // COMPOSTO is 1 for the root too, so these three columns appear on the leaf components
            // only, where the row carries real values instead of the zeros put in by
            // Stampa_calcolo.
            e.visibleRule = QStringLiteral("PP_STAMPA.COMPOSTO = 0");
        } else if (f == u"CODICE") {
            // The indent cannot vary within one element, so the code is replaced by sixteen
            // copies, eight levels by two weights. Their visibility rules exclude each other, so
            // one copy prints on each row. The element they come from is hidden at the end.
            const report::Element base = e;
            for (int livello = 0; livello <= 7; ++livello) {
                // Level 0 starts at the margin, level 1 at 2.91, level 2 at 4.41 and level 7 at
                // 2.91 + 1.5 * 6 = 11.91. The last rule is ">= 7", so deeper rows share that
                // indent instead of vanishing.
                const double rientro = livello == 0 ? 0 : 2.91 + 1.5 * (livello - 1);
                const QString regola_livello = livello == 7 ? QStringLiteral("PP_STAMPA.LIVELLO >= 7")
                                                            : QStringLiteral("PP_STAMPA.LIVELLO = %1").arg(livello);
                for (int composto = 0; composto <= 1; ++composto) {
                    report::Element c = base;
                    c.name = base.name + QStringLiteral("_%1%2").arg(livello).arg(composto);
                    c.x = base.x + rientro;
                    // The copy loses on the left what the indent takes, so its right edge stays
                    // put and does not run into the description: a width of 30 becomes 18.09 at
                    // level 7. The floor of 5 keeps a narrow column from reaching zero or less.
                    c.w = std::max(5.0, base.w - rientro);
                    c.font.bold = composto == 1;
                    c.visibleRule = QStringLiteral("PP_STAMPA.COMPOSTO = %1 .AND. ").arg(composto) + regola_livello;
                    nuovi.push_back(std::move(c));
                }
            }
            e.visible = false;
        } else if (f == u"DESC" || f == u"QTATOT" || f == u"PREZZO" || f == u"TOTALE") {
            // Copied before e gets its own rule, and then the two rules split the rows: the bold
            // copy for composites, the original for leaves. Both are needed because the weight
            // belongs to the element and not to the row.
            report::Element c = e;
            c.name = e.name + QStringLiteral("_C");
            c.font.bold = true;
            c.visibleRule = QStringLiteral("PP_STAMPA.COMPOSTO = 1");
            e.visibleRule = QStringLiteral("PP_STAMPA.COMPOSTO = 0");
            nuovi.push_back(std::move(c));
        }
    }
    dettaglio->elements.insert(dettaglio->elements.end(), nuovi.begin(), nuovi.end());

    // RADICE is 1 on the root row and 0 on the others, so the group breaks twice, at the root and
    // at the first component. The header's rule hides it the first time, which leaves one
    // "COMPONENTI" heading between the root and the rest. This works only while the root is the
    // first row of the pipeline.
    report::Group gruppo;
    gruppo.name = QStringLiteral("COMPONENTI");
    gruppo.breakOn = QStringLiteral("PP_STAMPA.RADICE");
    t.groups.push_back(gruppo);
    report::Band testa{.kind = report::BandKind::GroupHeader,
                       .group = QStringLiteral("COMPONENTI"),
                       .height = 8,
                       .visibleRule = QStringLiteral("PP_STAMPA.RADICE = 0"),
                       .elements = {}};
    const double larghezza = t.printableWidth();
    report::Element sopra;
    sopra.kind = report::ElementKind::Line;
    sopra.name = QStringLiteral("LN_COMPONENTI1");
    sopra.x = 0;
    sopra.y = 0.5;
    sopra.w = larghezza;
    sopra.h = 0.3;
    report::Element sotto = sopra;
    sotto.name = QStringLiteral("LN_COMPONENTI2");
    sotto.y = 7;
    report::Element didascalia;
    didascalia.kind = report::ElementKind::Label;
    didascalia.name = QStringLiteral("LBS_COMPONENTI");
    didascalia.x = 0;
    didascalia.y = 1.8;
    didascalia.w = larghezza;
    didascalia.h = 4.5;
    didascalia.font.bold = true;
    didascalia.align = report::Align::Center;
    didascalia.text = QStringLiteral("COMPONENTI");
    testa.elements = {sopra, didascalia, sotto};
    t.bands.push_back(std::move(testa));
}

} // namespace

// Object names given here are used by the code: Pulizia finds the fields to empty by the prefixes
// AE_ and ED_. A new input field without one of them would keep its text after a reset.
TFM_SSDBCFA::TFM_SSDBCFA(QWidget *owner)
    : Stampa_selezione(owner, QStringLiteral("FM_SSDBCFA"), QStringLiteral(" Distinta Base - Calcolo Fabbisogni"))
{
    auto *form = new QFormLayout();
    Corpo()->addLayout(form);
    auto riga = [form](const QString &titolo, std::initializer_list<QWidget *> w) { Riga_distinta(form, titolo, w); };
    // Refuses negative input, and takes the length and decimals of the field: the quantity has 13
    // characters with 3 decimals, the causals 3 characters with none.
    auto numero = [this](const char *nome, int lunghezza, int decimali) {
        auto *e = new ui::AlignEdit(this, QString::fromLatin1(nome));
        e->setMaxLength(lunghezza);
        e->setNumDec(decimali);
        e->setNegativo(false);
        return e;
    };
    auto pulsante = [this](const char *nome, std::function<void()> azione) {
        auto *b = new ui::ToolButton(QStringLiteral("..."), this, QString::fromLatin1(nome));
        // Without a focus policy the button does not take the focus when clicked, so the click
        // alone does not make the user leave the field beside it, whose exit check may open the
        // same list.
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, this, std::move(azione));
        return b;
    };
    ED_CODICE = new ui::CodeEdit(this, QStringLiteral("ED_CODICE"), 20);
    LB_D_CODICE = new ui::DescLabel(this, QStringLiteral("LB_D_CODICE"));
    riga(QStringLiteral("Articolo"), {ED_CODICE, pulsante("BTR_CODICE", [this] { BTR_CODICEClick(); }), LB_D_CODICE});
    CB_COSTO = Riga_valorizzazione(this, form);
    ME_DATA = new ui::DateEdit(this, QStringLiteral("ME_DATA"));
    riga(QStringLiteral("Data elaborazione"), {ME_DATA});
    AE_QTA = numero("AE_QTA", 13, 3);
    riga(QStringLiteral("Quantità da sviluppare"), {AE_QTA});
    AE_LIVELLO = numero("AE_LIVELLO", 4, 0);
    riga(QStringLiteral("Livelli di sviluppo"), {AE_LIVELLO});
    AE_CODCAUSAS = numero("AE_CODCAUSAS", 3, 0);
    LB_D_CAUSALES = new ui::DescLabel(this, QStringLiteral("LB_D_CAUSALES"));
    riga(QStringLiteral("Causale di scarico"),
         {AE_CODCAUSAS, pulsante("BTR_CAUSALES", [this] { BTR_CAUSALEClick(0); }), LB_D_CAUSALES});
    AE_CODCAUSAC = numero("AE_CODCAUSAC", 3, 0);
    LB_D_CAUSALEC = new ui::DescLabel(this, QStringLiteral("LB_D_CAUSALEC"));
    riga(QStringLiteral("Causale di carico"),
         {AE_CODCAUSAC, pulsante("BTR_CAUSALEC", [this] { BTR_CAUSALEClick(1); }), LB_D_CAUSALEC});
    AE_COMMESSA = numero("AE_COMMESSA", 7, 0);
    LB_D_COMMESSA = new ui::DescLabel(this, QStringLiteral("LB_D_COMMESSA"));
    riga(QStringLiteral("Commessa"),
         {AE_COMMESSA, pulsante("BTR_COMMESSA", [this] { BTR_COMMESSAClick(); }), LB_D_COMMESSA});
    CB_DEPUSCITA = new ui::ComboBox(this, QStringLiteral("CB_DEPUSCITA"));
    riga(QStringLiteral("Deposito di scarico"), {CB_DEPUSCITA});
    CB_DEPENTRATA = new ui::ComboBox(this, QStringLiteral("CB_DEPENTRATA"));
    riga(QStringLiteral("Deposito di carico"), {CB_DEPENTRATA});

    // The transfer has its own causal and pair of deposits. Pulizia enables the whole box only
    // when deposits are managed, and Conferma refuses a transfer together with a load or an
    // unload.
    GB_TRASFERIMENTO =
        new QGroupBox(QStringLiteral(" Trasferimento tra Depositi dei soli componenti scaricati "), this);
    GB_TRASFERIMENTO->setObjectName(QStringLiteral("GB_TRASFERIMENTO"));
    auto *ft = new QFormLayout(GB_TRASFERIMENTO);
    AE_CODCAUSAT = numero("AE_CODCAUSAT", 3, 0);
    LB_D_CAUSALET = new ui::DescLabel(this, QStringLiteral("LB_D_CAUSALET"));
    auto *ht = new QHBoxLayout();
    for (QWidget *w : {static_cast<QWidget *>(AE_CODCAUSAT),
                       static_cast<QWidget *>(pulsante("BTR_CAUSALET", [this] { BTR_CAUSALEClick(2); })),
                       static_cast<QWidget *>(LB_D_CAUSALET)})
        ht->addWidget(w);
    ht->addStretch();
    ft->addRow(QStringLiteral("Causale"), ht);
    CB_ENTRATA = new ui::ComboBox(this, QStringLiteral("CB_ENTRATA"));
    ft->addRow(QStringLiteral("Deposito di entrata"), CB_ENTRATA);
    CB_USCITA = new ui::ComboBox(this, QStringLiteral("CB_USCITA"));
    ft->addRow(QStringLiteral("Deposito di uscita"), CB_USCITA);
    // The two pictures: the designers of the calculation's and the
    // movements' templates.
    for (auto [campo, nome, movimenti] : {std::tuple{static_cast<QWidget *>(ME_DATA), "IM_CALCOLO", false},
                                          std::tuple{static_cast<QWidget *>(AE_QTA), "IM_MOVIMENTI", true}}) {
        auto *l = new QLabel(QStringLiteral("\u270E"), campo->parentWidget());
        l->setObjectName(QString::fromLatin1(nome));
        l->setToolTip(QStringLiteral("Doppio Click per modificare la stampa"));
        ui::placeBeside(campo, l);
        ui::onEvent(l, QEvent::MouseButtonDblClick, [this, movimenti] { Disegna(movimenti); });
    }
    Corpo()->addWidget(GB_TRASFERIMENTO);
    Corpo()->addStretch();
    Chiudi_corpo();
}

TFM_SSDBCFA::~TFM_SSDBCFA()
{
    // Called while this class is still whole: once its destructor has ended, the work table and
    // the reports are gone and virtual calls no longer reach its overrides.
    finishClose();
}

bool TFM_SSDBCFA::formShow()
{
    // Comes first because Pulizia, at the end, empties this table, and a form without it can
    // neither write nor print a calculation.
    if (!Crea_calcolo())
        return false;
    QString errore;
    bool manca = false;
    // The movements have a report of their own, apart from the one of the base class that prints
    // the calculation, so each keeps its own template.
    m_movimenti = std::make_unique<report::Report>();
    m_modello_movimenti = Carica_modello_movimenti_scheda(
        *m_movimenti, QStringLiteral("Distinta - Calcolo fabbisogni movimenti.RTM"), false);
    m_modello_calcolo = Carica_modello(QStringLiteral("Distinta - Calcolo fabbisogni.RTM"), false, errore, manca);
    // If no template is loaded, the layout is built here and then refined. The flag stays false,
    // which also keeps Disegna from opening the designer on this built-in layout.
    if (!m_modello_calcolo) {
        Report().loadFromXml(Layout_stampa_xml(
            {.titolo = QStringLiteral("CALCOLO FABBISOGNI"),
             .colonne =
                 {{QStringLiteral("CODICE"), QStringLiteral("CODICE"), 30},
                  {QStringLiteral("DESCRIZIONE"), QStringLiteral("DESC"), 70},
                  {QStringLiteral("Unitaria"), QStringLiteral("QTAOCCO"), 22, QStringLiteral("#0.000"), true, true},
                  {QStringLiteral("Totale"), QStringLiteral("QTATOT"), 22, QStringLiteral("#0.000"), true, true},
                  {QStringLiteral("Disponibile"), QStringLiteral("QTADISP"), 22, QStringLiteral("#0.000"), true, true},
                  {QStringLiteral("Differenza"), QStringLiteral("DIFFERE"), 22, QStringLiteral("#0.000"), true, true},
                  {QStringLiteral("Costo"), QStringLiteral("PREZZO"), 25, QStringLiteral("#,0.0000"), true, true},
                  {QStringLiteral("Totale"), QStringLiteral("TOTALE"), 25, QStringLiteral("#,0.00"), true, true}},
             .orizzontale = true,
             .totale = QStringLiteral("TOTFOGLIE"),
             .sotto_colonna = QStringLiteral("TOTALE"),
             .bande = {{QString(), 2}, {QStringLiteral("Quantita'"), 2}}}));
        Rifinisci_layout_calcolo(Report().layout());
    }
    Pulizia();
    return true;
}

// Creates the work table of the calculation and opens it with its two indexes. Returns false if
// the creation or the opening fails; a table error is also shown.
bool TFM_SSDBCFA::Crea_calcolo()
{
    m_calcolo = std::make_unique<Tabella>(QStringLiteral("_CALCOLO"));
    const QString cartella = Sessione_corrente().Area_comune_2;
    // The four lists run in parallel, seventeen entries each, so a field added to one must be
    // added at the same place in the others. ORDPOS_ uses two characters for each level, so its
    // 100 characters hold 50 levels. QTAOCCO keeps five decimals, the other quantities three.
    const bool ok = Crea_tabella_lavoro(
        *m_calcolo, {.cartella = cartella,
                     .file = QStringLiteral("_CALCOLO.DBF"),
                     .nomi = {"ORDPOS_", "CODICE", "DESC", "QTAOCCO", "QTADISP", "QTATOT", "DIFFERE", "PREZZO",
                              "TOTALE", "PRIMARIO", "PRIMO", "RECART", "RECGRU", "GRUPPO", "ALIQUOTA", "UM", "CLASSE"},
                     .tipi = {'C', 'C', 'C', 'N', 'N', 'N', 'N', 'N', 'N', 'C', 'C', 'N', 'N', 'C', 'C', 'C', 'C'},
                     .larghezze = {100, 20, 90, 13, 13, 13, 13, 15, 15, 1, 1, 6, 6, 10, 4, 2, 10},
                     .decimali = {0, 0, 0, 5, 3, 3, 3, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0}});
    if (!ok)
        return false;
    try {
        m_calcolo->Apri_in(cartella, QStringLiteral("_CALCOLO.DBF"), {}, true, false);
        // The index on the position is made first so that it is order 1, the one that puts each
        // component under its parent. The writing and the printing both select it by that number.
        m_calcolo->Index(QDir(cartella).filePath(QStringLiteral("_CALCA.NTX")).toStdString(),
                         QStringLiteral("ORDPOS_"));
        m_calcolo->Index(QDir(cartella).filePath(QStringLiteral("_CALCB.NTX")).toStdString(), QStringLiteral("CODICE"));
        m_calcolo->SetOrder(1);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

// Brings the form back to its starting state, both when it is shown and after each run that was
// confirmed. It also fills in the defaults and the deposits, so it reads the archives again each
// time and picks up changed settings.
void TFM_SSDBCFA::Pulizia()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (e->objectName().startsWith(u"AE_") || e->objectName().startsWith(u"ED_"))
            e->clear();
    for (ui::DescLabel *l : findChildren<ui::DescLabel *>())
        l->clear();
    CB_COSTO->setCurrentIndex(0);
    // Cleared along with the text, because the exit checks and Conferma compare the fields with
    // these members. An old value left here would no longer match what the user sees.
    m_prodotto.clear();
    for (int &c : m_causale)
        c = 0;
    m_primo = m_ultimo = 0;
    // The table may not exist or be open, so both are tested before it is emptied.
    if (m_calcolo && m_calcolo->IsOpen())
        m_calcolo->Zap();
    SB_INFO->setSimpleText({});

    Tabella tab_mag(QStringLiteral("TAB_MAG")), tab_dep(QStringLiteral("TAB_DEP")), catalogo(QStringLiteral("TABM2"));
    // Stays false if the archives do not open, and the four deposit lists and the transfer box are
    // then disabled as if deposits were not managed.
    m_depositi = false;
    QStringList depositi, nomi;
    if (Apri_archivi(false, {&tab_mag, &tab_dep}, {}, catalogo, false)) {
        tab_mag.GoTop();
        if (!tab_mag.Eof()) {
            m_depositi = tab_mag.GetTrimString("DEPOSITI").toUpper() == u"S";
            // The default causals, kept only where valid for their field.
            const struct
            {
                const char *campo;
                int quale;
                QLineEdit *e;
                QLabel *l;
            } predefinite[] = {{"CAUSASCAR", 0, AE_CODCAUSAS, LB_D_CAUSALES},
                               {"CAUSACARP", 1, AE_CODCAUSAC, LB_D_CAUSALEC}};
            for (const auto &p : predefinite) {
                if (tab_mag.FieldNum(p.campo) <= 0)
                    continue; // an area made before the field
                const int n = tab_mag.GetInteger(p.campo);
                QString desc;
                // A default that has been deleted or no longer passes the filter of its field is
                // dropped without a message: the field stays empty and the member stays 0.
                // Otherwise member, text and description are set together, so Conferma accepts the
                // default without the user having to visit the field.
                if (n > 0 && Causale_valida(n, p.quale, &desc)) {
                    m_causale[p.quale] = n;
                    p.e->setText(QString::number(n));
                    p.l->setText(desc);
                }
            }
        }
        tab_dep.GoTop();
        // The blank first entry makes the position in the list equal to the deposit number, and
        // these positions are later passed on as the deposits. If DESC3 is "Centro", the entry "3
        // Centro" has position 3, while its name stands at nomi[2]. A position of 0 means that
        // nothing is chosen.
        depositi << QStringLiteral(" ");
        for (int n = 1; n <= 32; ++n) {
            nomi << (tab_dep.Eof() ? QString() : tab_dep.GetTrimString("DESC" + std::to_string(n)));
            depositi << QString::number(n) + QLatin1Char(' ') + nomi.back();
        }
    }
    for (QComboBox *c : {CB_DEPUSCITA, CB_DEPENTRATA, CB_ENTRATA, CB_USCITA}) {
        // Needed because the reset runs many times and would otherwise append the same entries
        // again. Without deposit management the list stays empty and its current index is -1,
        // which is why the later tests use <= 0 and not == 0.
        c->clear();
        if (m_depositi) {
            c->addItems(depositi);
            // As every deposit list: unnamed deposits keep their index, hidden.
            Solo_depositi_con_nome(c, nomi);
        }
        c->setEnabled(m_depositi);
    }
    GB_TRASFERIMENTO->setEnabled(m_depositi);
    // The date is not reached by the clearing loop, which looks for other prefixes, so it is set
    // here to today.
    ME_DATA->setDate(Oggi());
    ME_DATA->setFocus(Qt::OtherFocusReason);
}

// The number of a causal is its record number in CAUSAMAG. It holds if that record exists, is not
// deleted and passes the filter of the field given by quale. The function opens its own table, so
// a caller that has the same archive open keeps its position. The description is written only on
// success, and the pointer may be null.
bool TFM_SSDBCFA::Causale_valida(int numero, int quale, QString *descrizione) const
{
    Tabella causali(QStringLiteral("CAUSAMAG")), catalogo(QStringLiteral("TABM2"));
    if (numero <= 0 || !Apri_archivi(false, {&causali}, {}, catalogo, false))
        return false;
    // Tested before the move, so that a number beyond the last record is refused without going
    // there: with 40 causals, 41 ends here.
    if (uint32_t(numero) > causali.RecCount())
        return false;
    causali.Go(uint32_t(numero));
    if (causali.Eof() || causali.IsDeleted() || !causali.EvalLogical(QString::fromLatin1(kFiltro_causale[quale])))
        return false;
    if (descrizione)
        *descrizione = causali.GetTrimString("DESC");
    return true;
}

// Accepts a code only if it is an article and also a product with at least one row in ARTCOM, that
// is, a composite. It sets m_prodotto and the description only on success and leaves them alone on
// failure, so callers clear them beforehand.
bool TFM_SSDBCFA::Prodotto_valido(const QString &codice)
{
    Tabella articoli(QStringLiteral("ARTICOLI")), artcom(QStringLiteral("ARTCOM")), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&articoli, &artcom}, {}, catalogo, true))
        return false;
    const QString c = codice.trimmed().toUpper();
    articoli.SetOrder(1);
    // The key is padded to the 20 characters of the code. The code found is compared again in
    // full, so a mere partial match is not accepted.
    if (c.isEmpty() || !articoli.Seek(c.leftJustified(20)) || articoli.GetTrimString("CODICE").toUpper() != c)
        return false;
    artcom.SetOrder(1);
    // A soft seek stops at the next higher key when there is no match. Looking for AB1 where only
    // AB2 exists lands on AB2, and the comparison below then refuses it.
    artcom.SetSoftSeek(true);
    artcom.Seek(c.leftJustified(20));
    if (artcom.Eof() || artcom.GetTrimString("CODICEPRO").toUpper() != c)
        return false;
    m_prodotto = c;
    LB_D_CODICE->setText(articoli.GetTrimString("DESC"));
    return true;
}

// Checks a field as the user leaves it. A code or number that is not found opens the matching
// list, so the field ends up with a chosen value or empty.
void TFM_SSDBCFA::exitEdit(QWidget *w)
{
    if (w == ME_DATA) {
        // Completed; an invalid date goes back to the empty mask and keeps
        // the focus.
        const QString c = Completa_data(ME_DATA->dateText());
        // An empty date may be left as it is, so the user can move about the form; Conferma is
        // what insists on a valid one.
        if (!ME_DATA->isEmptyDate() && !Controllo_data(c, false, false)) {
            ME_DATA->setDateText(ui::DateEdit::kEmpty);
            ME_DATA->setFocus(Qt::OtherFocusReason);
        } else {
            ME_DATA->setDateText(c);
        }
    } else if (w == ED_CODICE) {
        const QString c = ED_CODICE->text().trimmed().toUpper();
        // An unchanged code has already been checked, so the archives are not read again. This
        // also covers a code just picked from the list, since the lookup has stored it in
        // m_prodotto.
        if (c == m_prodotto)
            return;
        m_prodotto.clear();
        LB_D_CODICE->clear();
        if (!c.isEmpty() && !Prodotto_valido(c))
            BTR_CODICEClick();
    } else if (w == AE_CODCAUSAS) {
        Esci_causale(0);
    } else if (w == AE_CODCAUSAC) {
        Esci_causale(1);
    } else if (w == AE_CODCAUSAT) {
        Esci_causale(2);
    } else if (w == AE_COMMESSA) {
        const int n = numeroCampo(AE_COMMESSA);
        LB_D_COMMESSA->clear();
        if (n <= 0)
            return;
        Tabella desccom(QStringLiteral("DESCCOM")), catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {&desccom}, {}, catalogo, true))
            return;
        desccom.SetOrder(1);
        // The key is the number in seven characters with leading spaces, the same form the list
        // shows with STR(°,7). The number 42 is sought as five spaces and "42".
        if (desccom.Seek(Numero_con_spazi(n, 7)))
            LB_D_COMMESSA->setText(desccom.GetTrimString("DESCRIZION"));
        else
            BTR_COMMESSAClick();
    }
}

// Checks one of the three causals, with quale as the index of the field, the label, the member and
// the filter alike; the arrays must keep the same order.
void TFM_SSDBCFA::Esci_causale(int quale)
{
    QLineEdit *e[3] = {AE_CODCAUSAS, AE_CODCAUSAC, AE_CODCAUSAT};
    QLabel *l[3] = {LB_D_CAUSALES, LB_D_CAUSALEC, LB_D_CAUSALET};
    const int n = numeroCampo(e[quale]);
    // Nothing is done if the number is the one already stored and it is either zero or has its
    // description showing. A stored number with an empty label is checked again.
    if (n == m_causale[quale] && (n <= 0 || !l[quale]->text().isEmpty()))
        return;
    // Stored before the check, because the lookup opened on failure sets the member again, to 0 or
    // to the causal chosen. Member and field therefore agree in either case.
    m_causale[quale] = n;
    l[quale]->clear();
    if (n <= 0)
        return;
    QString desc;
    if (Causale_valida(n, quale, &desc))
        l[quale]->setText(desc);
    else
        BTR_CAUSALEClick(quale);
}

// Opens the article list near the typed code. Leaving the list without a choice, or choosing an
// article that is not a composite, empties the field and the stored product.
void TFM_SSDBCFA::BTR_CODICEClick()
{
    Tabella articoli(QStringLiteral("ARTICOLI")), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&articoli}, {}, catalogo, true))
        return;
    articoli.SetOrder(1);
    // Lets a partial code open the list at the first article from there on. It is switched off
    // again before the list uses the table.
    articoli.SetSoftSeek(true);
    articoli.Seek(ED_CODICE->text().trimmed().toUpper());
    articoli.SetSoftSeek(false);
    const bool scelto = Lista_articoli_distinta(articoli, false);
    m_prodotto.clear();
    LB_D_CODICE->clear();
    if (!scelto) {
        ED_CODICE->clear();
        return;
    }
    const QString c = articoli.GetTrimString("CODICE").toUpper();
    if (!Prodotto_valido(c)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! L'articolo selezionato non è un codice composto"));
        ED_CODICE->clear();
        return;
    }
    ED_CODICE->setText(c);
}

// Field, label and member are emptied first, so every early return leaves them empty together and
// never a number without its member.
void TFM_SSDBCFA::BTR_CAUSALEClick(int quale)
{
    QLineEdit *e[3] = {AE_CODCAUSAS, AE_CODCAUSAC, AE_CODCAUSAT};
    QLabel *l[3] = {LB_D_CAUSALES, LB_D_CAUSALEC, LB_D_CAUSALET};
    Tabella causali(QStringLiteral("CAUSAMAG")), catalogo(QStringLiteral("TABM2"));
    e[quale]->clear();
    l[quale]->clear();
    m_causale[quale] = 0;
    if (!Apri_archivi(false, {&causali}, {}, catalogo, true))
        return;
    // Order 0 is the physical order of the records. As the code of a causal is its record number,
    // the list comes out sorted by code.
    causali.SetOrder(0);
    causali.GoTop();
    if (!Apri_lista(causali, {.titolo = QStringLiteral("Causali"),
                              .colonne = {{QStringLiteral("RECORD"), QStringLiteral("Codice"), 70, -1},
                                          {QStringLiteral("DESC"), QStringLiteral("Descrizione"), 300}},
                              .filtro_seek = QString::fromLatin1(kFiltro_causale[quale]),
                              .filtro_sql = QString::fromLatin1(kFiltro_causale_sql[quale])}))
        return;
    const int n = int(causali.RecNo());
    QString desc;
    if (!Causale_valida(n, quale, &desc))
        return;
    m_causale[quale] = n;
    e[quale]->setText(QString::number(n));
    l[quale]->setText(desc);
}

void TFM_SSDBCFA::BTR_COMMESSAClick()
{
    Tabella desccom(QStringLiteral("DESCCOM")), catalogo(QStringLiteral("TABM2"));
    // Read before the field is cleared in the next statement, since it decides where the list
    // opens.
    const int digitato = std::max(0, numeroCampo(AE_COMMESSA));
    AE_COMMESSA->clear();
    LB_D_COMMESSA->clear();
    if (!Apri_archivi(false, {&desccom}, {}, catalogo, true))
        return;
    // The list opens where the typed number would stand.
    desccom.SetOrder(1);
    // With orders 10, 20 and 30, a typed 15 opens the list on 20. A typed 99 runs past the end,
    // and the list then starts from the top.
    desccom.SetSoftSeek(true);
    desccom.Seek(Numero_con_spazi(digitato, 7));
    desccom.SetSoftSeek(false);
    if (desccom.Eof())
        desccom.GoTop();
    if (!Apri_lista(desccom, {.titolo = QStringLiteral("Descrizioni Commesse"),
                              .colonne = {{QStringLiteral("COMMESSA"), QStringLiteral("Numero"), 70, 1,
                                           QStringLiteral("STR(°,7)")},
                                          {QStringLiteral("DESCRIZION"), QStringLiteral("Descrizione"), 200}}}))
        return;
    AE_COMMESSA->setText(QString::number(desccom.GetInteger("COMMESSA")));
    LB_D_COMMESSA->setText(desccom.GetTrimString("DESCRIZION"));
}

// Checks the whole form, asks for confirmation and runs the calculation. A refused check returns
// false and leaves the fields as typed, with the focus on the one to correct. After the
// confirmation every outcome goes through Pulizia.
bool TFM_SSDBCFA::Conferma()
{
    auto ferma = [](const QString &testo, QWidget *fuoco) {
        Mostra_messaggio(testo);
        fuoco->setFocus(Qt::OtherFocusReason);
        return false;
    };
    const QDate data = ME_DATA->date();
    if (!data.isValid())
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare la data"), ME_DATA);
    // The text must still be the code accepted by Prodotto_valido. A code typed and confirmed
    // before its exit check has run differs from m_prodotto and is refused.
    if (ED_CODICE->text().trimmed().toUpper() != m_prodotto || m_prodotto.isEmpty())
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare l'articolo da elaborare"), ED_CODICE);
    const double qta = AE_QTA->value();
    if (qta <= 0)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare la quantità da sviluppare"), AE_QTA);
    const struct
    {
        QLineEdit *e;
        const char *testo;
    } causali[] = {{AE_CODCAUSAS, "ATTENZIONE ! Selezionare la causale di scarico"},
                   {AE_CODCAUSAC, "ATTENZIONE ! Selezionare la causale di carico"},
                   {AE_CODCAUSAT, "ATTENZIONE ! Selezionare la causale di trasferimento depositi"}};
    // An empty field counts as 0 and matches a member of 0, so all three causals are optional. A
    // number must equal the stored one and is checked again in the archive, as the causal may have
    // changed since it was entered.
    for (int i = 0; i < 3; ++i) {
        const int n = std::max(0, numeroCampo(causali[i].e));
        if (n != m_causale[i] || (n > 0 && !Causale_valida(n, i, nullptr)))
            return ferma(QString::fromUtf8(causali[i].testo), causali[i].e);
    }
    const int scarico = m_causale[0], carico = m_causale[1], trasferimento = m_causale[2];
    // With deposits managed, each causal given needs its deposit. A transfer also needs two
    // different ones and excludes load and unload. Deposits chosen for a transfer without its
    // causal are refused as well, so a forgotten causal does not pass unnoticed.
    if (m_depositi) {
        if (scarico > 0 && CB_DEPUSCITA->currentIndex() <= 0)
            return ferma(QStringLiteral("ATTENZIONE ! Selezionare il deposito di scarico"), CB_DEPUSCITA);
        if (carico > 0 && CB_DEPENTRATA->currentIndex() <= 0)
            return ferma(QStringLiteral("ATTENZIONE ! Selezionare il deposito di carico"), CB_DEPENTRATA);
        if (trasferimento > 0 && (scarico > 0 || carico > 0))
            return ferma(QStringLiteral("ATTENZIONE !\n\nImpossibile sviluppare nella stessa operazione movimenti di "
                                        "carico\ne/o scarico e movimenti di trasferimento tra depositi."),
                         AE_CODCAUSAT);
        if (trasferimento > 0) {
            if (CB_ENTRATA->currentIndex() <= 0)
                return ferma(QStringLiteral("ATTENZIONE ! Selezionare il deposito di entrata"), CB_ENTRATA);
            if (CB_USCITA->currentIndex() <= 0)
                return ferma(QStringLiteral("ATTENZIONE ! Selezionare il deposito di uscita"), CB_USCITA);
            if (CB_ENTRATA->currentIndex() == CB_USCITA->currentIndex())
                return ferma(QStringLiteral("ATTENZIONE ! Impossibile che il Deposito di Entrata sia uguale al "
                                            "Deposito di uscita"),
                             CB_ENTRATA);
        } else if (CB_ENTRATA->currentIndex() > 0 || CB_USCITA->currentIndex() > 0) {
            return ferma(QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare un deposito di entrata/uscita se non "
                                        "è specificata\nla causale di trasferimento tra depositi."),
                         CB_ENTRATA);
        }
    } else if (trasferimento > 0) {
        // Without deposit management a transfer moves nothing: refused.
        return ferma(QStringLiteral("ATTENZIONE !\n\nImpossibile sviluppare nella stessa operazione movimenti di "
                                    "carico\ne/o scarico e movimenti di trasferimento tra depositi."),
                     AE_CODCAUSAT);
    }
    if (Chiedi_conferma(QStringLiteral("Calcolo Fabbisogni. Confermi ?"), QStringLiteral(" Sviluppo "), 292) != Si)
        return false;

    SB_INFO->setSimpleText(QStringLiteral(" Sviluppo in corso. Attendere ..."));
    Tabella articoli(QStringLiteral("ARTICOLI")), artcom(QStringLiteral("ARTCOM")),
        artdbase(QStringLiteral("ARTDBASE")), gruppi(QStringLiteral("GRUPPI")), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&articoli, &artcom, &artdbase, &gruppi}, {}, catalogo, true)) {
        Pulizia();
        return false;
    }
    Sviluppo_distinta s;
    {
        // The inner block ends the busy cursor before any message or question appears; s is
        // declared outside because it is used to the end of the run.
        ui::BusyCursor clessidra;
        // The position in the cost list is converted straight to Base_costo, so the entries must
        // follow the order of that enumeration. With no current entry the index is -1 and becomes
        // 0.
        s = Sviluppa_distinta({.articoli = articoli,
                               .artcom = artcom,
                               .artdbase = artdbase,
                               .gruppi = &gruppi,
                               .prodotto = m_prodotto,
                               .quantita = qta,
                               .base = Base_costo(std::max(0, CB_COSTO->currentIndex())),
                               .livelli = std::max(0, numeroCampo(AE_LIVELLO))});
    }
    if (s.esito != Esito_sviluppo::Ok) {
        SB_INFO->setSimpleText({});
        Mostra_messaggio(Messaggio_sviluppo_fabbisogno(s));
        Pulizia();
        return false;
    }
    // The product itself takes one row, so fewer than two rows means there is no component to
    // print or move.
    if (s.righe.size() < 2) {
        SB_INFO->setSimpleText({});
        Mostra_messaggio(QStringLiteral("Dati da sviluppare inesistenti. Fine Lavoro"));
        Pulizia();
        return false;
    }
    // The costs are recalculated before the table is written, because the print reads the table
    // and sees only what is stored there.
    Ricalcola_costi_fabbisogno(s);
    Scrivi_calcolo(s);
    SB_INFO->setSimpleText({});
    Stampa_calcolo();
    Genera_movimenti(s);
    // Pulizia sets both numbers to 0, so they are kept aside and put back: after the reset the
    // form still knows the range of movements it holds.
    const int primo = m_primo, ultimo = m_ultimo;
    Pulizia();
    m_primo = primo;
    m_ultimo = ultimo;
    return true;
}

// Replaces the contents of the work table with the rows of the expansion. The rows may come in any
// order, since the index on ORDPOS_ arranges them for the print.
void TFM_SSDBCFA::Scrivi_calcolo(const Sviluppo_distinta &s)
{
    Tabella &c = *m_calcolo;
    c.Zap();
    for (const Riga_sviluppo &r : s.righe) {
        c.AppendBlank();
        c.ReplaceString("ORDPOS_", r.posizione);
        c.ReplaceString("CODICE", r.codice);
        c.ReplaceString("DESC", r.descrizione);
        c.ReplaceDouble("QTAOCCO", r.qta_unitaria);
        c.ReplaceDouble("QTADISP", r.giacenza);
        c.ReplaceDouble("QTATOT", r.qta_totale);
        // Only a shortage is written: 10 needed with 4 in stock gives 6, while 10 needed with 12
        // in stock leaves the field blank, which is read back as 0.
        if (r.qta_totale > r.giacenza)
            c.ReplaceDouble("DIFFERE", r.qta_totale - r.giacenza);
        c.ReplaceDouble("PREZZO", r.costo);
        c.ReplaceDouble("TOTALE", r.totale);
        c.ReplaceString("PRIMARIO", r.composto ? QStringLiteral("*") : QString());
        // A row without a parent is the root. The print treats it as a composite even if PRIMARIO
        // is blank.
        c.ReplaceString("PRIMO", r.padre < 0 ? QStringLiteral("S") : QString());
        c.ReplaceDouble("RECART", r.record_articolo);
        c.ReplaceDouble("RECGRU", r.record_gruppo);
        c.ReplaceString("GRUPPO", r.gruppo);
        c.ReplaceString("ALIQUOTA", r.aliquota);
        c.ReplaceString("UM", r.um);
        c.ReplaceString("CLASSE", r.classe);
        c.Commit();
    }
    c.SetOrder(1);
}

// Prints the work table through rows held in memory, adding four computed columns that the layout
// uses for the indent, the total, the bold rows and the heading.
void TFM_SSDBCFA::Stampa_calcolo()
{
    Tabella &c = *m_calcolo;
    // The values in addRow are matched to these names by position, so both lists must change
    // together. The order differs from that of the table: here QTATOT comes before QTADISP. The
    // name PP_STAMPA is the one used in the layout's rules.
    const QStringList colonne{QStringLiteral("ORDPOS_"),   QStringLiteral("CODICE"),   QStringLiteral("DESC"),
                              QStringLiteral("QTAOCCO"),   QStringLiteral("QTATOT"),   QStringLiteral("QTADISP"),
                              QStringLiteral("DIFFERE"),   QStringLiteral("PREZZO"),   QStringLiteral("TOTALE"),
                              QStringLiteral("PRIMARIO"),  QStringLiteral("PRIMO"),    QStringLiteral("LIVELLO"),
                              QStringLiteral("TOTFOGLIE"), QStringLiteral("COMPOSTO"), QStringLiteral("RADICE")};
    report::MemoryPipeline righe(QStringLiteral("PP_STAMPA"), colonne);
    c.SetOrder(1);
    for (c.GoTop(); !c.Eof(); c.Skip()) {
        const bool composto = !c.GetTrimString("PRIMARIO").isEmpty() || !c.GetTrimString("PRIMO").isEmpty();
        // Two characters stand for one level: "0102" has four and gives level 2. The root has an
        // empty position, which gives level 0 and sets RADICE to 1. TOTFOGLIE repeats the total on
        // leaves only, so the final sum counts no cost twice: a composite of 30 made of leaves of
        // 10 and 20 adds up to 30 and not to 60.
        const QString pos = c.GetTrimString("ORDPOS_");
        // Composite rows show only their total quantity, cost and total.
        righe.addRow({XValue::text(pos), XValue::text(c.GetTrimString("CODICE")), XValue::text(c.GetTrimString("DESC")),
                      XValue::number(composto ? 0 : c.GetDouble("QTAOCCO")), XValue::number(c.GetDouble("QTATOT")),
                      XValue::number(composto ? 0 : c.GetDouble("QTADISP")),
                      XValue::number(composto ? 0 : c.GetDouble("DIFFERE")), XValue::number(c.GetDouble("PREZZO")),
                      XValue::number(c.GetDouble("TOTALE")), XValue::text(c.GetTrimString("PRIMARIO")),
                      XValue::text(c.GetTrimString("PRIMO")), XValue::number(double(pos.size() / 2)),
                      XValue::number(composto ? 0 : c.GetDouble("TOTALE")), XValue::number(composto ? 1 : 0),
                      XValue::number(pos.isEmpty() ? 1 : 0)});
    }
    // These two captions are set only if the layout in use has them, since a loaded template may
    // do without.
    if (Ha_etichetta("LBS_INTE1"))
        Metti_etichetta("LBS_INTE1", QStringLiteral("Valorizzazione per : ") + CB_COSTO->currentText());
    if (Ha_etichetta("LBS_INTE2"))
        Metti_etichetta("LBS_INTE2", QStringLiteral("Livello di sviluppo : ") + AE_LIVELLO->text());
    Metti_etichetta("LBS_DATA", ME_DATA->dateText());
    QString errore;
    // A failure without a text returns silently; a message appears only when there is a reason to
    // show.
    if (!Stampa_righe(righe, 0, errore) && !errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + errore);
}

// Asks for a confirmation worded for the kind of movement, generates the movements and offers to
// print them. With no causal it does nothing, so the run ends with the calculation alone. It needs
// the fields still filled, which is why Conferma calls it before the reset.
void TFM_SSDBCFA::Genera_movimenti(const Sviluppo_distinta &s)
{
    const int scarico = m_causale[0], carico = m_causale[1], trasferimento = m_causale[2];
    if (scarico <= 0 && carico <= 0 && trasferimento <= 0)
        return;
    QString domanda;
    if (trasferimento > 0) {
        QString desc;
        Causale_valida(trasferimento, 2, &desc);
        domanda = QStringLiteral("ATTENZIONE !\n\nCausale ") + QString::number(trasferimento) + QStringLiteral(" / ") +
                  desc + QStringLiteral("\nDeposito di Entrata : ") + CB_ENTRATA->currentText() +
                  QStringLiteral("\nDeposito di Uscita : ") + CB_USCITA->currentText() +
                  QStringLiteral("\n\nGenerazione movimenti di magazzino tra depositi per il solo\nscarico dei "
                                 "componenti.\n\nConfermi ?");
    } else if (scarico > 0 && carico > 0) {
        domanda = QStringLiteral("ATTENZIONE !\n\nGenerazione movimenti di magazzino per il carico del prodotto "
                                 "finito\ne lo scarico dei componenti.\n\nConfermi ?");
    } else if (scarico > 0) {
        domanda = QStringLiteral(
            "ATTENZIONE !\n\nGenerazione movimenti di magazzino per il solo scarico dei componenti.\n\nConfermi ?");
    } else {
        domanda = QStringLiteral(
            "ATTENZIONE !\n\nGenerazione movimenti di magazzino per il solo carico del prodotto finito.\n\nConfermi ?");
    }
    if (Chiedi_conferma(domanda, QStringLiteral(" Sviluppo "), 292) != Si)
        return;
    SB_INFO->setSimpleText(QStringLiteral(" Sviluppo in corso. Attendere ..."));
    Esito_movimenti_fabbisogno esito;
    // The positions in the deposit lists are passed as deposit numbers. A list with nothing chosen
    // gives 0, or -1 when deposits are not managed.
    const bool ok = Genera_movimenti_fabbisogno({.sviluppo = s,
                                                 .data = ME_DATA->date(),
                                                 .causale_scarico = scarico,
                                                 .causale_carico = carico,
                                                 .causale_trasferimento = trasferimento,
                                                 .deposito_scarico = CB_DEPUSCITA->currentIndex(),
                                                 .deposito_carico = CB_DEPENTRATA->currentIndex(),
                                                 .deposito_entrata = CB_ENTRATA->currentIndex(),
                                                 .deposito_uscita = CB_USCITA->currentIndex(),
                                                 .commessa = std::max(0, numeroCampo(AE_COMMESSA))},
                                                esito);
    if (!ok) {
        SB_INFO->setSimpleText({});
        // Refusals were told as they arose; without the settings the work ends.
        if (esito.fine_lavoro)
            close();
        return;
    }
    // Stored before the question, because Stampa_movimenti takes its range from these members and
    // not from a parameter.
    m_primo = esito.primo;
    m_ultimo = esito.ultimo;
    if (Chiedi_conferma(QStringLiteral("Si vuole effettuare la stampa dei Movimenti generati ?"),
                        QStringLiteral(" Sviluppo "), 292) == Si)
        Stampa_movimenti();
    SB_INFO->setSimpleText({});
}

void TFM_SSDBCFA::Stampa_movimenti()
{
    // Each generated movement with its causal and totals, its lines below.
    std::vector<int64_t> numeri;
    // Both ends are included: 120 and 122 give three movements. A first number of 0 means none
    // were generated, and the condition n > 0 then leaves the list empty.
    for (int n = m_primo; n > 0 && n <= m_ultimo; ++n)
        numeri.push_back(n);
    // Uses the date still in the field, so it has to run before Pulizia puts today's date there.
    Stampa_movimenti_scheda(*m_movimenti, numeri, ME_DATA->date(), QStringLiteral("Lista movimenti"));
}

// Opens the designer on one of the two templates, and does nothing if that template was not loaded
// from its file.
void TFM_SSDBCFA::Disegna(bool movimenti)
{
    if (movimenti) {
        if (m_movimenti && m_modello_movimenti)
            Disegna_movimenti_scheda(*m_movimenti, this, false);
        return;
    }
    if (!m_modello_calcolo)
        return;
    Report().parentWidget = this;
    Report().showDesigner(false);
}

} // namespace vorn

/*
 * Lets the user pick a kind of account list, a range, filters and up to four grouping levels,
 * turns the choices into one SQL query and prints the rows through a report template. One form
 * serves customers and suppliers: m_d supplies table, wording, list kinds, groupings and
 * templates, and its switches riga_cliente and filtri_completi turn on the parts that differ.
 * TB_CONFClick drives the print: it checks the levels, loads the template, runs the query, copies
 * the rows to a memory pipeline or the notes work table, and prints. Combo indexes are positions
 * in m_d's lists, so both must keep the same order.
 */
#include "lists/stampa_conti.h"

#include "selezioni/riga_modulo.h"
#include "selezioni/selezione_conti.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/intervallo_conti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/stampa/modelli_report.h"
#include "lib/statistiche/piattaforma/livelli_statistica.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>

namespace vorn {

namespace {

// There is no default branch, so a compiler that checks enum switches can point out a kind without
// a text. A value outside the enum falls through to the empty string at the end.
QString Tipo_testo(Tipo_lista t)
{
    switch (t) {
    case Tipo_lista::Completa:
        return QStringLiteral("Completa");
    case Tipo_lista::Ridotta:
        return QStringLiteral("Ridotta");
    case Tipo_lista::Note:
        return QStringLiteral("Note");
    case Tipo_lista::Indirizzi:
        return QStringLiteral("Indirizzi");
    case Tipo_lista::Etichette:
        return QStringLiteral("Etichette");
    case Tipo_lista::Riepilogo_iva:
        return QStringLiteral("Riepilogo dati IVA");
    }
    return {};
}

// The text is picked by the enumerator's numeric value, so the array must follow the order of
// Raggruppamento exactly. An enumerator inserted in the middle needs its text at the same place,
// or every later grouping shows its neighbour's name.
QString Raggruppamento_testo(Raggruppamento r)
{
    static const char *const testi[] = {"Disattivato", "Codice Iso", "Regione",   "Regione da Provincia",
                                        "Provincia",   "C.a.p.",     "Agente",    "Status",
                                        "Zona",        "Gruppo",     "Categoria", "Listino"};
    return QString::fromLatin1(testi[int(r)]);
}

// The account lists' grouping kinds in the shared level table, on the
// account table T.
const Alias_livelli kAlias_conti{.cliente = QStringLiteral("T")};

// Translates the form's grouping into the shared level that the SQL expression, the joins and the
// level check all work on. Agente becomes Agente_cliente, while the other groupings keep their
// name. A value outside the enum counts as a level switched off.
Livello Livello_conti(Raggruppamento r)
{
    switch (r) {
    case Raggruppamento::Disattivato:
        return Livello::Disattivato;
    case Raggruppamento::Codice_iso:
        return Livello::Codice_iso;
    case Raggruppamento::Regione:
        return Livello::Regione;
    case Raggruppamento::Regione_provincia:
        return Livello::Regione_provincia;
    case Raggruppamento::Provincia:
        return Livello::Provincia;
    case Raggruppamento::Cap:
        return Livello::Cap;
    case Raggruppamento::Agente:
        return Livello::Agente_cliente;
    case Raggruppamento::Status:
        return Livello::Status;
    case Raggruppamento::Zona:
        return Livello::Zona;
    case Raggruppamento::Gruppo:
        return Livello::Gruppo;
    case Raggruppamento::Categoria:
        return Livello::Categoria;
    case Raggruppamento::Listino:
        return Livello::Listino;
    }
    return Livello::Disattivato;
}

} // namespace

// Bases are initialised before members, so the form name and title are read from d before m_d
// takes its contents over. From the body on only m_d may be used. The widgets get object names
// because the other methods find most of them again by name.
TFM_STAMPA_CONTI::TFM_STAMPA_CONTI(QWidget *owner, Descrizione_stampa_conti d)
    : Stampa_selezione(owner, d.nome_form, d.titolo), m_d(std::move(d)), m_filtri(std::make_unique<Filtri_conti>(this))
{
    auto *v = Corpo();
    auto *form = new QFormLayout();
    v->addLayout(form);
    auto combo = [this](const char *nome, const QStringList &voci) {
        auto *c = new ui::ComboBox(this, QString::fromLatin1(nome));
        c->addItems(voci);
        return c;
    };
    // Each input made here also enters m_campi, the list Azzera clears; an input created any other
    // way would keep its text after a reset. The width is the maximum number of characters, and
    // maiuscolo false gives a plain line edit in place of a CodeEdit.
    auto testo = [this](const QString &nome, int larghezza, bool maiuscolo = true) {
        QLineEdit *e = maiuscolo ? new ui::CodeEdit(this, nome, larghezza) : new QLineEdit(this);
        e->setObjectName(nome);
        e->setMaxLength(larghezza);
        m_campi.push_back(e);
        return e;
    };
    auto riga = [form](const QString &titolo, std::initializer_list<QWidget *> w) { Riga_modulo(form, titolo, w); };
    // Filled in the order of m_d.tipi, because Tipo() and Carica_modello use the combo's index as
    // a position in m_d's lists.
    QStringList tipi;
    for (Tipo_lista t : m_d.tipi)
        tipi << Tipo_testo(t);
    CB_TIPOLISTA = combo("CB_TIPOLISTA", tipi);
    CB_TIPOORD = combo("CB_TIPOORD", {QStringLiteral("per codice contabile"), QStringLiteral("per ragione sociale")});
    riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    // The small pictures that open the report designer.
    auto disegno = [this](const char *nome) {
        auto *b = new ui::ToolButton(QStringLiteral("..."), this, QString::fromLatin1(nome));
        b->setToolTip(QStringLiteral("Modifica il modello di stampa"));
        // Without a focus policy the button does not take the focus when clicked, so the input
        // being edited keeps it.
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, this, [this] { Apri_designer(); });
        return b;
    };
    auto pulsante = [this](const char *nome, const char *suggerimento, std::function<void()> azione) {
        auto *b = new ui::ToolButton(QStringLiteral("..."), this, QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(suggerimento));
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, this, std::move(azione));
        return b;
    };
    riga(QStringLiteral("Tipo ordinamento"), {CB_TIPOORD, disegno("IM_DISEGNA1")});
    // The name input's object name depends on the description: with campo_nome "X" it is ED_DAX
    // here and ED_AX in the row below. Whoever needs these inputs must build the name in the same
    // way.
    riga(QStringLiteral("Codice iniziale"),
         {testo(QStringLiteral("AE_DAMMCC"), 4), testo(QStringLiteral("AE_DASSSS"), 4),
          testo(QStringLiteral("ED_DA") + m_d.campo_nome, 30),
          pulsante("BTR_DAMCSS", "Ricerca il codice contabile", [this] { Lista_conti(true); })});
    riga(QStringLiteral("Codice finale"),
         {testo(QStringLiteral("AE_AMMCC"), 4), testo(QStringLiteral("AE_ASSSS"), 4),
          testo(QStringLiteral("ED_A") + m_d.campo_nome, 30),
          pulsante("BTR_AMCSS", "Ricerca il codice contabile", [this] { Lista_conti(false); })});
    // Has to follow the two rows above: Campo and findChild return null for an input that has not
    // been created yet, and Intervallo_conti receives the pointers here once for all.
    m_intervallo = std::make_unique<Intervallo_conti>(
        Campi_intervallo_conti{.da_mmcc = Campo("AE_DAMMCC"),
                               .da_ssss = Campo("AE_DASSSS"),
                               .da_nome = findChild<QLineEdit *>(QStringLiteral("ED_DA") + m_d.campo_nome),
                               .a_mmcc = Campo("AE_AMMCC"),
                               .a_ssss = Campo("AE_ASSSS"),
                               .a_nome = findChild<QLineEdit *>(QStringLiteral("ED_A") + m_d.campo_nome)},
        m_d.tabella, m_d.plurale);
    // The temporary byte array lives until the end of this statement, and combo turns the pointer
    // into a QString before that, so nothing is left pointing into it.
    CB_SELEZIONE = combo(m_d.selezione.toLatin1().constData(), m_d.voci_selezione);
    riga(QStringLiteral("Selezione"), {CB_SELEZIONE});
    // A filter: its input, the lookup button and the description beside.
    auto filtro = [&](const QString &titolo, const char *campo, int larghezza) {
        // The field name must be one Filtri_conti knows, since its entry provides the button's
        // name and hint. The label's name drops the three-character prefix: AE_COD_AGE gets
        // LB_D_COD_AGE. Azzera finds these labels by the LB_D_ prefix and Intestazioni by the full
        // name, so the pattern must stay the same in all three places.
        const Filtri_conti::Filtro *f = Filtri_conti::Cerca_filtro(QString::fromLatin1(campo));
        const QString nome = QString::fromLatin1(campo);
        auto *desc = new ui::DescLabel(this, QStringLiteral("LB_D_") + nome.mid(3));
        desc->setMinimumWidth(220);
        riga(titolo, {testo(nome, larghezza),
                      pulsante(f->pulsante, f->suggerimento, [this, nome] { Lista_filtro(nome); }), desc});
    };
    // Costruisci_query and Intestazioni branch on the same switch. A filter moved from one set to
    // the other has to be moved there too, or it would be shown without acting on the rows or
    // appearing in the headings.
    if (m_d.filtri_completi) {
        filtro(QStringLiteral("Codice Iso"), "ED_CODISO", 2);
        filtro(QStringLiteral("Agente"), "AE_COD_AGE", 4);
        filtro(QStringLiteral("Status"), "ED_STATUS", 2);
        filtro(QStringLiteral("Zona"), "AE_COD_ZON", 4);
        filtro(QStringLiteral("Categoria"), "ED_CATEGORIA", 2);
        filtro(QStringLiteral("Regione"), "AE_COD_REG", 4);
        riga(QStringLiteral("Gruppo"), {testo(QStringLiteral("ED_GRUPPO"), 12)});
    } else {
        filtro(QStringLiteral("Status"), "ED_STATUS", 2);
        filtro(QStringLiteral("Codice Iso"), "ED_CODISO", 2);
    }
    filtro(QStringLiteral("Provincia"), "ED_PROV", 2);
    riga(QStringLiteral("C.a.p. iniziale"), {testo(QStringLiteral("ED_DACAP"), 5, false)});
    riga(QStringLiteral("C.a.p. finale"), {testo(QStringLiteral("ED_ACAP"), 5, false)});

    auto *gruppi = new QGroupBox(m_d.titolo_gruppi, this);
    gruppi->setObjectName(QStringLiteral("GB_RAGGRUPPAMENTI"));
    auto *fg = new QFormLayout(gruppi);
    ui::markStacked(fg);
    QStringList voci;
    for (Raggruppamento r : m_d.raggruppamenti)
        voci << Raggruppamento_testo(r);
    // The four combos share one list of choices in the order of m_d.raggruppamenti, so an index
    // read from any of them selects the grouping from that vector. Their names run from CB_RAG1 to
    // CB_RAG4 while the array starts at 0.
    for (int i = 0; i < 4; ++i) {
        CB_RAG[i] = combo(QStringLiteral("CB_RAG%1").arg(i + 1).toLatin1().constData(), voci);
        fg->addRow(QStringLiteral("%1° Livello").arg(i + 1), CB_RAG[i]);
    }
    v->addWidget(gruppi);
    auto *etichette = new QGroupBox(QStringLiteral(" per le etichette      "), this);
    etichette->setObjectName(QStringLiteral("GB_ETICHETTE"));
    auto *fe = new QFormLayout(etichette);
    CB_ETICHETTE = combo("CB_ETICHETTE", {QStringLiteral("selezione"), QStringLiteral("c.a.p.")});
    auto accanto = [](std::initializer_list<QWidget *> w) {
        auto *h = new QHBoxLayout();
        for (QWidget *x : w)
            h->addWidget(x);
        h->addStretch();
        return h;
    };
    fe->addRow(QStringLiteral("Ordina per"), accanto({CB_ETICHETTE, disegno("IM_DISEGNA2")}));
    fe->addRow(QStringLiteral("Etichetta iniziale"),
               accanto({testo(QStringLiteral("AE_INIZIO"), 2), disegno("IM_DISEGNA3")}));
    // Read-only because the name can come only from BTR_MODULOClick, which accepts label models
    // for this kind of account and tries to load the one chosen. It is still in m_campi, so a
    // reset empties it.
    auto *modulo = testo(QStringLiteral("ED_MODULO"), 10);
    modulo->setReadOnly(true);
    fe->addRow(QStringLiteral("Modulo di stampa"),
               accanto({modulo, pulsante("BTR_MODULO", "Ricerca il modello", [this] { BTR_MODULOClick(); })}));
    v->addWidget(etichette);
    Chiudi_corpo();

    // Connected last: adding the first item to an empty combo moves its index from -1 to 0 and
    // emits this signal, and the two slots need the group boxes and the range object, which exist
    // only by now.
    QObject::connect(CB_TIPOLISTA, &QComboBox::currentIndexChanged, this, [this] { Cambia_tipo(); });
    QObject::connect(CB_TIPOORD, &QComboBox::currentIndexChanged, this, [this] { Cambia_ordine(); });
}

TFM_STAMPA_CONTI::~TFM_STAMPA_CONTI()
{
    // Called here while this class's members still exist; when the base destructor runs they have
    // already been destroyed.
    finishClose();
}

bool TFM_STAMPA_CONTI::formShow()
{
    Azzera();
    return true;
}

// Null when this form has no such input, as with the agent filter on a form without
// filtri_completi.
QLineEdit *TFM_STAMPA_CONTI::Campo(const char *nome) const
{
    return findChild<QLineEdit *>(QString::fromLatin1(nome));
}

// An input that is not on the form reads as empty text, the same as one left blank, so callers
// need not know which filters this description shows.
QString TFM_STAMPA_CONTI::Testo(const char *nome) const
{
    const QLineEdit *e = Campo(nome);
    return e ? e->text().trimmed() : QString();
}

// An index of -1 (nothing selected) or one beyond the kinds counts as Completa, so callers always
// get a usable kind.
Tipo_lista TFM_STAMPA_CONTI::Tipo() const
{
    const int i = CB_TIPOLISTA->currentIndex();
    return i >= 0 && i < int(m_d.tipi.size()) ? m_d.tipi[size_t(i)] : Tipo_lista::Completa;
}

// Brings the form back to its first choices. It runs when the form is shown, after the designer,
// and at the end of a print that got as far as the query, whether or not that succeeded.
void TFM_STAMPA_CONTI::Azzera()
{
    for (QLineEdit *e : m_campi)
        e->clear();
    // Only the description labels beside the filters carry this prefix; the captions are labels
    // too and must keep their text.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->objectName().startsWith(u"LB_D_"))
            l->clear();
    for (QComboBox *c :
         {CB_TIPOLISTA, CB_TIPOORD, CB_SELEZIONE, CB_ETICHETTE, CB_RAG[0], CB_RAG[1], CB_RAG[2], CB_RAG[3]})
        c->setCurrentIndex(0);
    SB_INFO->setSimpleText({});
    Report().reset();
    Ripristina_ambiente_tabelle();
    // setCurrentIndex emits nothing when the index is already 0, so both steps are called
    // directly. Cambia_ordine has to come after the inputs are cleared, because it sets the full
    // range again and an earlier call would be wiped out.
    Cambia_tipo();
    Cambia_ordine();
    CB_TIPOORD->setFocus(Qt::OtherFocusReason);
}

void TFM_STAMPA_CONTI::Cambia_tipo()
{
    const Tipo_lista t = Tipo();
    // Labels print without groups, and so do the customers' notes, whose work table has no group
    // columns. The levels are set back to 0 before the box is disabled, because a disabled combo
    // still has an index and the query and the level check would go on reading it.
    const bool senza_gruppi = t == Tipo_lista::Etichette || (t == Tipo_lista::Note && m_d.riga_cliente);
    if (senza_gruppi)
        for (QComboBox *c : CB_RAG)
            c->setCurrentIndex(0);
    findChild<QWidget *>(QStringLiteral("GB_RAGGRUPPAMENTI"))->setEnabled(!senza_gruppi);
    findChild<QWidget *>(QStringLiteral("GB_ETICHETTE"))->setEnabled(t == Tipo_lista::Etichette);
}

// The range from the first to the last account in the chosen order.
void TFM_STAMPA_CONTI::Cambia_ordine()
{
    // The order is set first because the first and the last account depend on it: by name and by
    // code they are usually different accounts.
    m_intervallo->Imposta_per_nome(CB_TIPOORD->currentIndex() == 1);
    m_intervallo->Tutti();
}

// --- the range and the filters --------------------------------------------

void TFM_STAMPA_CONTI::enterEdit(QWidget *w)
{
    // One remembered text is enough for the whole form, since only one input has the focus at a
    // time. exitEdit compares it with the text on leaving to tell a real change from a mere
    // passage.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        m_testo_entrata = e->text();
}

void TFM_STAMPA_CONTI::exitEdit(QWidget *w)
{
    auto *e = qobject_cast<QLineEdit *>(w);
    if (!e)
        return;
    const bool cambiato = e->text() != m_testo_entrata;
    // The range is asked first, and the filters see the input only if the range did not take it.
    // Both are told whether the text changed.
    if (!m_intervallo->Uscita(e, cambiato))
        m_filtri->Uscita(e, cambiato);
}

void TFM_STAMPA_CONTI::Lista_conti(bool da)
{
    m_intervallo->Lista(da);
}

void TFM_STAMPA_CONTI::Lista_filtro(const QString &campo)
{
    m_filtri->Lista(campo);
}

// The label models of this list: those whose description names both the
// labels and the accounts' kind. Only such a model can be taken.
void TFM_STAMPA_CONTI::BTR_MODULOClick()
{
    QLineEdit *modulo = Campo("ED_MODULO");
    // Emptied before the choice, so leaving the list without choosing returns to the standard
    // label template: Carica_modello uses the name only when it is not empty.
    modulo->clear();
    Tabella t(QStringLiteral("MODELLI")), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&t}, {}, catalogo, true))
        return;
    const QString parte = m_d.plurale.toUpper(); // CLIENTI / FORNITORI, never typed
    // Compares in upper case, so "Etichette clienti 3x8" suits the customers and "Etichette
    // fornitori" does not, while a description with just one of the two words suits neither.
    auto adatto = [&t, &parte] {
        const QString d = t.GetTrimString("DESC").toUpper();
        return d.contains(QStringLiteral("ETICHETTE")) && d.contains(parte);
    };
    try {
        t.SetOrder(1);
        t.GoTop();
        // Walks in order 1 to the first suitable model so that the list opens on it; with none it
        // opens on the first record.
        while (!t.Eof() && !adatto())
            t.Skip(1);
        if (t.Eof())
            t.GoTop();
        // The same test as adatto, written as an xBase condition for the list's seeks and below in
        // SQL for its searches. The three have to change together, or the list would offer models
        // that are then refused.
        const QString seek =
            QStringLiteral("\"ETICHETTE\" $ UPPER(DESC) .AND. \"") + parte + QStringLiteral("\" $ UPPER(DESC)");
        const QString sql =
            QStringLiteral("UPPER(A.DESC) LIKE '%ETICHETTE%' AND UPPER(A.DESC) LIKE '%") + parte + QStringLiteral("%'");
        // The choice is read from the table's current record. adatto is evaluated only after the
        // list was confirmed, and it checks that record once more before its name is taken.
        if (Apri_lista(t, {.titolo = QStringLiteral("Modelli"),
                           .colonne = {{.campo = QStringLiteral("NOME"),
                                        .didascalia = QStringLiteral("Modello"),
                                        .larghezza = 150,
                                        .ordine = 1,
                                        .chiave = QStringLiteral("UPPER(\"\u00B0\")")},
                                       {.campo = QStringLiteral("DESC"),
                                        .didascalia = QStringLiteral("Descrizione"),
                                        .larghezza = 350}},
                           .filtro_seek = seek,
                           .filtro_sql = sql}) &&
            adatto())
            modulo->setText(t.GetTrimString("NOME").toUpper());
    } catch (const TableError &e) {
        Errore_tabella(t, e);
    }
    // The model is loaded at once as a trial; if that fails its name is removed again, and the
    // print falls back to the standard label template.
    if (!modulo->text().isEmpty() && !Prepara_stampa_documento(Report(), modulo->text(), false))
        modulo->clear();
}

// The designer on the template of the list kind, over the company and the
// live accounts; the form is reset afterwards.
bool TFM_STAMPA_CONTI::Apri_designer()
{
    QString errore;
    bool manca = false;
    // Loads the template of the kind now selected, or the chosen label model. On failure the
    // method leaves before any reset, so the user's choices stay as they were.
    if (!Carica_modello(errore, manca)) {
        Messaggio_modello(manca, errore);
        return false;
    }
    // The tables are declared before the pipelines that read them: locals are destroyed in reverse
    // order, so no pipeline outlives its table.
    Tabella ditta(QStringLiteral("DITTA")), conti(m_d.tabella), catalogo(QStringLiteral("TABM2")),
        note(QStringLiteral("_CLINOT"));
    std::unique_ptr<report::Pipeline> azienda, lista, cliente;
    if (Apri_archivi(false, {&ditta}, {}, catalogo, false)) {
        ditta.GoTop();
        azienda = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
        Report().attach(azienda.get());
    }
    // Without riga_cliente, or when the accounts cannot be opened, the designer still starts, but
    // with no account data to show.
    if (m_d.riga_cliente && Apri_archivi(false, {&conti}, {}, catalogo, true)) {
        conti.GoTop();
        cliente = report::tablePipeline(QStringLiteral("PP_") + m_d.tabella, conti, true);
        Report().attach(cliente.get());
        // The notes list prints from its work table.
        if (Tipo() == Tipo_lista::Note && Apri_note(note))
            lista = report::tablePipeline(QStringLiteral("PP_LISTA"), note);
        else
            lista = report::tablePipeline(QStringLiteral("PP_LISTA"), conti);
        Report().attach(lista.get());
    }
    Report().showDesigner(true);
    // The report was given raw pointers to pipelines that this method owns, so they must be
    // detached before the method ends. The work table is closed only after the pipeline reading it
    // has been detached.
    if (lista)
        Report().detach(lista.get());
    if (cliente)
        Report().detach(cliente.get());
    note.Close();
    if (azienda)
        Report().detach(azienda.get());
    Azzera();
    return true;
}

// With manca true the message is fixed and errore is not shown; otherwise errore is appended as
// the cause.
void TFM_STAMPA_CONTI::Messaggio_modello(bool manca, const QString &errore)
{
    Mostra_messaggio(manca ? QStringLiteral("ATTENZIONE !\n\nIl modello di stampa del tipo lista selezionato è "
                                            "inesistente.\n\nImpossibile proseguire.")
                           : QStringLiteral("ATTENZIONE !\n\nErrore di caricamento del modello di stampa.\nFine "
                                            "Lavoro.\n\n") +
                                 errore);
}

// --- the query -------------------------------------------------------------

QString TFM_STAMPA_CONTI::Espressione_gruppo(Raggruppamento r) const
{
    return Espressione_cliente(Livello_conti(r), kAlias_conti);
}

// Assembles columns, tables, conditions and order one after the other and joins them at the end.
// sql is filled even when a table is missing, so the caller must look at the result before running
// it. errore has to come in empty, since the result is true only if it still is at the end.
bool TFM_STAMPA_CONTI::Costruisci_query(QString &sql, Parametri_sql &parametri, QString &errore) const
{
    // Tables by bare name: the SQL layer finds their folders.
    auto tabella = [&errore](const QString &nome) {
        // A missing file does not stop the building; it only leaves a message in errore, and with
        // several missing tables the last one is named. Testo_join receives this function too, for
        // the tables the levels bring in.
        if (Cerca_cartella_file(nome + QStringLiteral(".DBF")).isEmpty())
            errore = QStringLiteral("Tabella ") + nome + QStringLiteral(" inesistente.");
        return nome;
    };
    auto numero = [&parametri](int64_t v) { return parametri.Intero(v); };
    const Tipo_lista tipo = Tipo();
    const bool iva = tipo == Tipo_lista::Riepilogo_iva;
    std::vector<Raggruppamento> livelli;
    // An index of -1 is raised to 0, the first grouping of the description, so the vector is not
    // read before its start.
    for (QComboBox *c : CB_RAG)
        livelli.push_back(m_d.raggruppamenti[size_t(std::max(0, c->currentIndex()))]);

    // The customers' rows carry their record; the suppliers' only their fields.
    QStringList colonne;
    if (m_d.riga_cliente)
        colonne << QStringLiteral("T.ROWID AS ROWID_");
    colonne << QStringLiteral("T.*");
    if (iva)
        for (const char *c : {"FATTURE", "IMPONIBILE", "IMPOSTA", "NONIMPONI", "ESENTE"})
            colonne << QStringLiteral("PF.") + QString::fromLatin1(c) + QStringLiteral(" AS ") + QString::fromLatin1(c);
    // The four aliases are present whatever levels are chosen, because the ORDER BY below names
    // them and TB_CONFClick looks for the report fields bound to them.
    for (int i = 0; i < 4; ++i)
        colonne << Espressione_gruppo(livelli[size_t(i)]) + QStringLiteral(" AS GRUPPO_%1").arg(i + 1);
    QString from = tabella(m_d.tabella) + QStringLiteral(" T");
    // The year stands in the ON clause, so the join itself keeps accounts without a row for that
    // year; the condition on the amounts further down then removes them.
    if (iva)
        from += QStringLiteral(" LEFT JOIN ") + tabella(QStringLiteral("PROCFIVA")) +
                QStringLiteral(" PF ON PF.MMCC = T.MMCC AND PF.SSSS = T.SSSS AND PF.ANNO = ") +
                numero(Sessione_corrente().Anno_lavoro);
    // Regions and zones are coded by record number.
    std::vector<Livello> tipi;
    for (Raggruppamento r : livelli)
        tipi.push_back(Livello_conti(r));
    from += Testo_join(Join_livelli(tipi, kAlias_conti), tabella);

    Condizioni_sql condizioni(parametri);
    const QString da = QStringLiteral("ED_DA") + m_d.campo_nome, a = QStringLiteral("ED_A") + m_d.campo_nome;
    // The range follows the chosen order: on the name when sorting by name, otherwise on the
    // account code. The inputs of the other kind are then not used as limits.
    if (CB_TIPOORD->currentIndex() == 1) {
        condizioni.Intervallo_testi(QStringLiteral("TRIM(T.RAG_SOC)"), findChild<QLineEdit *>(da)->text().trimmed(),
                                    findChild<QLineEdit *>(a)->text().trimmed(), true);
    } else {
        // The account as one number; an end without its account is open.
        auto conto = [this](const char *mastro, const char *sotto) -> std::optional<int64_t> {
            if (Testo(mastro).isEmpty() && Testo(sotto).isEmpty())
                return std::nullopt;
            // Account and sub-account become one comparable number, in the same form as the column
            // expression below: 102 and 7 give 102 * 10000 + 7 = 1020007. The factor leaves room
            // for the four digits a sub-account input can hold, so sub-accounts never run into the
            // next account.
            return Stringa_in_intero(Testo(mastro)) * 10000LL + Stringa_in_intero(Testo(sotto));
        };
        condizioni.Intervallo_interi(QStringLiteral("T.MMCC * 10000 + T.SSSS"), conto("AE_DAMMCC", "AE_DASSSS"),
                                     conto("AE_AMMCC", "AE_ASSSS"));
    }
    auto uguale = [&](const char *campo, const char *controllo) {
        condizioni.Uguale_testo(QStringLiteral("TRIM(T.%1)").arg(QLatin1String(campo)), Testo(controllo), true);
    };
    auto uguale_numero = [&](const char *campo, const char *controllo) {
        // Zero stands for "no filter", so an empty input adds no condition and accounts whose code
        // is 0 cannot be asked for separately.
        if (const int v = Stringa_in_intero(Testo(controllo)); v != 0)
            condizioni.Uguale_intero(QStringLiteral("T.%1").arg(QLatin1String(campo)), v);
    };
    uguale("STATUS", "ED_STATUS");
    uguale("CODISO", "ED_CODISO");
    if (m_d.filtri_completi) {
        uguale("GRUPPO", "ED_GRUPPO");
        uguale_numero("COD_AGE", "AE_COD_AGE");
        uguale("CATEGORIA", "ED_CATEGORIA");
    }
    uguale("PROVINCIA", "ED_PROV");
    if (m_d.filtri_completi) {
        uguale_numero("COD_ZON", "AE_COD_ZON");
        uguale_numero("COD_REG", "AE_COD_REG");
    }
    condizioni.Intervallo_testi(QStringLiteral("T.CAP"), Testo("ED_DACAP"), Testo("ED_ACAP"));
    // The conditions added from here on are fixed SQL without any typed text, so they are appended
    // as plain strings.
    QStringList dove = condizioni.Elenco();
    // Kind of account from the first characters of the tax codes.
    const QString partita_cifra = QStringLiteral("COALESCE(SUBSTR(LTRIM(T.COD_PARTIV), 1, 1), '') BETWEEN '0' AND '9'");
    // In both tests COALESCE replaces NULL, so their NOT below is true for a missing code; NOT
    // NULL would be NULL, and the account would drop out of the choices that need it. 65 to 122
    // runs from "A" to "z": a code starting with R gives 82 and passes, one starting with a digit
    // gives 48 to 57 and does not.
    const QString fiscale_lettera =
        QStringLiteral("COALESCE(UNICODE(SUBSTR(LTRIM(T.COD_FISCAL), 1, 1)), 0) BETWEEN 65 AND 122");
    const int selezione = CB_SELEZIONE->currentIndex();
    // The number of choices decides their meaning. With more than three, entries 1 to 3 split the
    // accounts without overlap: an account whose VAT number starts with a digit falls under 2 even
    // when its tax code starts with a letter. With three or fewer, only the VAT number counts.
    // Entry 0 adds no condition.
    if (m_d.voci_selezione.size() > 3) {
        if (selezione == 1)
            dove << fiscale_lettera + QStringLiteral(" AND NOT (") + partita_cifra + QLatin1Char(')');
        else if (selezione == 2)
            dove << partita_cifra;
        else if (selezione == 3)
            dove << QStringLiteral("NOT (") + partita_cifra + QStringLiteral(") AND NOT (") + fiscale_lettera +
                        QLatin1Char(')');
    } else if (selezione == 1) {
        dove << partita_cifra;
    } else if (selezione == 2) {
        dove << QStringLiteral("NOT (") + partita_cifra + QLatin1Char(')');
    }
    // COALESCE turns the missing row of an account without figures into four zeros, which fail the
    // test. An account with only an exempt amount of 50 stays in.
    if (iva)
        dove << QStringLiteral("(COALESCE(PF.IMPONIBILE, 0) <> 0 OR COALESCE(PF.IMPOSTA, 0) <> 0 OR "
                               "COALESCE(PF.NONIMPONI, 0) <> 0 OR COALESCE(PF.ESENTE, 0) <> 0)");

    QStringList ordine;
    // The notes are sorted by name whatever order is chosen, because Lista_note adds blank rows at
    // each change of initial and needs the accounts of one letter together.
    if (tipo == Tipo_lista::Note) {
        ordine << QStringLiteral("UPPER(T.RAG_SOC)");
    } else {
        // The groups come before every other key, so that the rows of one group follow each other
        // and the report does not meet the same group twice.
        ordine << QStringLiteral("GRUPPO_1") << QStringLiteral("GRUPPO_2") << QStringLiteral("GRUPPO_3")
               << QStringLiteral("GRUPPO_4");
        if (CB_ETICHETTE->currentIndex() == 1)
            ordine << QStringLiteral("T.CAP");
        if (CB_TIPOORD->currentIndex() == 1)
            ordine << QStringLiteral("UPPER(T.RAG_SOC)");
        else
            ordine << QStringLiteral("T.MMCC") << QStringLiteral("T.SSSS");
    }
    sql = QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from +
          (dove.isEmpty() ? QString() : QStringLiteral(" WHERE ") + dove.join(QStringLiteral(" AND "))) +
          QStringLiteral(" ORDER BY ") + ordine.join(QStringLiteral(", "));
    return errore.isEmpty();
}

// --- the print ---------------------------------------------------------------

bool TFM_STAMPA_CONTI::Carica_modello(QString &errore, bool &manca)
{
    manca = false;
    const int i = CB_TIPOLISTA->currentIndex();
    // Only labels can replace the standard template with the chosen model. manca stays false on
    // this path, so a failure is reported as a loading error.
    if (Tipo() == Tipo_lista::Etichette && !Testo("ED_MODULO").isEmpty())
        return Prepara_stampa_documento(Report(), Testo("ED_MODULO"), false);
    // m_d.modelli runs parallel to m_d.tipi: the template is found by the combo's position, not by
    // the kind's value.
    return Stampa_selezione::Carica_modello(m_d.modelli.value(i), true, errore, manca);
}

void TFM_STAMPA_CONTI::Intestazioni()
{
    auto metti = [this](const char *nome, const QString &testo) { Metti_etichetta(nome, testo); };
    const QString da = QStringLiteral("ED_DA") + m_d.campo_nome, a = QStringLiteral("ED_A") + m_d.campo_nome;
    // Sorted by name the heading shows just the two names; sorted by code it shows account,
    // sub-account and name at each end.
    if (CB_TIPOORD->currentIndex() == 1)
        metti("LBS_INTE1", QStringLiteral("Da ") + m_d.singolare + QStringLiteral(" : ") +
                               findChild<QLineEdit *>(da)->text().trimmed() + QStringLiteral(" - a ") + m_d.singolare +
                               QStringLiteral(" : ") + findChild<QLineEdit *>(a)->text().trimmed());
    else
        metti("LBS_INTE1", QStringLiteral("Da codice : ") + Testo("AE_DAMMCC") + QLatin1Char('/') + Testo("AE_DASSSS") +
                               QLatin1Char(' ') + findChild<QLineEdit *>(da)->text().trimmed() +
                               QStringLiteral(" - a codice : ") + Testo("AE_AMMCC") + QLatin1Char('/') +
                               Testo("AE_ASSSS") + QLatin1Char(' ') + findChild<QLineEdit *>(a)->text().trimmed());
    // Each filter set: its code, "/" and the description shown beside it.
    auto descrizione = [this](const char *controllo) {
        const auto *l = findChild<QLabel *>(QStringLiteral("LB_D_") + QString::fromLatin1(controllo).mid(3));
        return l ? l->text().trimmed() : QString();
    };
    auto voce = [&](QString &dove, const char *controllo, const char *titolo, const char *fine) {
        QString v = Testo(controllo);
        // The first letter of the control's name tells the type: the AE_ inputs hold numbers. They
        // are printed without leading zeros, 0012 as 12, and left out when 0, just as the query
        // ignores them then.
        if (controllo[0] == 'A') // the numeric codes count when not 0
            v = Stringa_in_intero(v) != 0 ? QString::number(Stringa_in_intero(v)) : QString();
        // A status A described as "Attivo" adds "Status : A/Attivo - " to the line; an empty
        // filter adds nothing, not even its title.
        if (!v.isEmpty())
            dove +=
                QString::fromUtf8(titolo) + v + QLatin1Char('/') + descrizione(controllo) + QString::fromLatin1(fine);
    };
    const char *const trattino = " - ";
    QString due, tre;
    if (CB_SELEZIONE->currentIndex() > 0)
        due += m_d.plurale + QStringLiteral(" : ") + CB_SELEZIONE->currentText() + QString::fromLatin1(trattino);
    voce(due, "ED_STATUS", "Status : ", trattino);
    if (!m_d.filtri_completi) {
        // Suppliers: one line, the province last.
        voce(due, "ED_PROV", "Prov. : ", "  ");
        metti("LBS_INTE2", due);
        return;
    }
    voce(due, "ED_CATEGORIA", "Categoria : ", trattino);
    voce(due, "ED_CODISO", "Codice Iso : ", trattino);
    if (const QString g = Testo("ED_GRUPPO"); !g.isEmpty())
        due += QStringLiteral("Gruppo : ") + g + QString::fromLatin1(trattino);
    voce(tre, "AE_COD_ZON", "Zona : ", trattino);
    voce(tre, "AE_COD_REG", "Regione : ", trattino);
    voce(tre, "AE_COD_AGE", "Agente : ", trattino);
    voce(tre, "ED_PROV", "Prov. : ", "  ");
    metti("LBS_INTE2", due);
    metti("LBS_INTE3", tre);
}

// The notes list's work table, created empty and opened exclusively.
bool TFM_STAMPA_CONTI::Apri_note(Tabella &note)
{
    // PUNTA is the link back to the live account: Lista_note writes the record number there, up to
    // six digits, and leaves it unset on the blank rows. TB_CONFClick reads it while printing to
    // place the account table.
    static const Campo_tracciato campi[] = {
        {"RAG_SOC", 'C', 30, 0}, {"INDIRIZZO", 'C', 40, 0},  {"LOCALITA", 'C', 40, 0}, {"PROVINCIA", 'C', 2, 0},
        {"CAP", 'C', 5, 0},      {"TELEFONO", 'C', 40, 0},   {"TELEFAX", 'C', 40, 0},  {"CELLULARE", 'C', 40, 0},
        {"TELUFF", 'C', 40, 0},  {"RESPONSABI", 'C', 30, 0}, {"PUNTA", 'N', 6, 0}};
    const QString cartella = Sessione_corrente().Area_comune_2;
    Tabella nuova;
    // The opening is tried only if the creation succeeded, so a false result can come from either
    // step.
    return Crea_tabella_lavoro(nuova,
                               Tracciato_lavoro(cartella, QStringLiteral("_CLINOT.DBF"), campi, std::size(campi))) &&
           Apri_file_tabella(note, true, QStringLiteral("_CLINOT.DBF"), {}, cartella, true);
}

// The notes list: each customer of the rows with the record it came from
// (PUNTA), five blank rows after each initial and after the last.
bool TFM_STAMPA_CONTI::Lista_note(SqlRowSet &righe, Tabella &conti, Tabella &note)
{
    if (!Apri_note(note))
        return false;
    try {
        auto vuote = [&note](int n) {
            for (int i = 0; i < n; ++i) {
                note.AppendBlank();
                note.Commit();
            }
        };
        QString iniziale;
        for (bool c = righe.first(); c; c = righe.next()) {
            // ROWID_ is selected only with riga_cliente, so this list needs a description with
            // that switch on. A row whose record number cannot be derived is skipped.
            const int record = Record_da_rowid(righe.getString("ROWID_"));
            if (record <= 0)
                continue;
            conti.Go(uint32_t(record));
            const QString lettera = conti.GetTrimString("RAG_SOC").toUpper().left(1);
            // The test on an empty iniziale avoids blank rows before the first account. Alfa,
            // Ambra and Beta give two rows, five blanks, one row and five blanks, 13 in all.
            if (!iniziale.isEmpty() && lettera != iniziale)
                vuote(5);
            iniziale = lettera;
            note.AppendBlank();
            Copia_record(note, conti);
            note.ReplaceLong("PUNTA", record);
            note.Commit();
        }
        vuote(5);
        // Appending leaves the table on its last row, so it is taken back to the top for the
        // report.
        note.GoTop();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

// Failures up to the loading of the template leave the choices in place so that the user can
// correct them. From the query on, each way out goes through Azzera, which also resets the report.
bool TFM_STAMPA_CONTI::TB_CONFClick()
{
    const Tipo_lista tipo = Tipo();
    if (tipo == Tipo_lista::Riepilogo_iva && Cerca_cartella_file(QStringLiteral("PROCFIVA.DBF")).isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNon è possibile eseguire la lista dei dati IVA perchè non\nè "
                                        "installata la procedura di Contabilità Generale."));
        return false;
    }
    std::array<Livello, 4> livelli{};
    for (int i = 0; i < 4; ++i)
        livelli[size_t(i)] = Livello_conti(m_d.raggruppamenti[size_t(std::max(0, CB_RAG[i]->currentIndex()))]);
    // The four levels are checked together before any work starts; on a refused combination the
    // focus goes to the first level.
    if (const Esito_livelli e = Controlla_livelli(livelli, {}); !e.ok()) {
        Mostra_messaggio(e.messaggio);
        CB_RAG[0]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    QString errore;
    bool manca = false;
    // Loaded before the query, so a missing template is reported without running it, and before
    // the field tags and headings below, which are set on the loaded report.
    if (!Carica_modello(errore, manca)) {
        Messaggio_modello(manca, errore);
        return false;
    }

    SqlRowSet righe;
    {
        ui::BusyCursor clessidra;
        SB_INFO->setSimpleText(QStringLiteral(" Selezione ") + m_d.plurale + QStringLiteral(" in corso ..."));
        SB_INFO->repaintNow();
        QString sql;
        Parametri_sql parametri;
        const bool costruita = Costruisci_query(sql, parametri, errore);
        // A statement that could not be completed is not run; in both cases errore holds the
        // reason shown in the message.
        if (!costruita || !Interroga(sql, parametri, righe, errore)) {
            SB_INFO->setSimpleText({});
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n") + errore);
            Azzera();
            return false;
        }
        SB_INFO->setSimpleText({});
    }
    if (righe.recordCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! ") + m_d.plurale +
                         QStringLiteral(" inesistenti con le selezioni impostate."));
        Azzera();
        return false;
    }

    // The rows as the report walks them; labels begin at the chosen position.
    std::unique_ptr<report::Pipeline> sorgente = report::rowsetPipeline(QStringLiteral("PP_LISTA"), righe);
    // The names are taken in the row set's own order and used again below to copy the values, so
    // each value lands under its own column.
    QStringList colonne;
    for (const SqlColumn &c : righe.columns())
        colonne << QString::fromStdString(c.name);
    report::MemoryPipeline lista(QStringLiteral("PP_LISTA"), colonne);
    const int inizio = Stringa_in_intero(Testo("AE_INIZIO"));
    // The live customers beside the rows: on the first customer, for the
    // notes list on each row's own (none on a blank row).
    Tabella conti(m_d.tabella), catalogo(QStringLiteral("TABM2")), note(QStringLiteral("_CLINOT"));
    // Declared after the tables they read, so they are destroyed first.
    std::unique_ptr<report::Pipeline> pipe_conti, pipe_note;
    report::Pipeline *stampate = &lista;
    if (m_d.riga_cliente) {
        if (!Apri_archivi(false, {&conti}, {}, catalogo, true)) {
            Azzera();
            return false;
        }
        catalogo.Close();
        conti.GoTop();
        pipe_conti = report::tablePipeline(QStringLiteral("PP_") + m_d.tabella, conti, true);
    }
    if (tipo == Tipo_lista::Note) {
        SB_INFO->setSimpleText(QStringLiteral(" Elaborazione finale in corso ..."));
        SB_INFO->repaintNow();
        if (!Lista_note(righe, conti, note)) {
            Azzera();
            return false;
        }
        pipe_note = report::tablePipeline(QStringLiteral("PP_LISTA"), note);
        // The function holds references to local tables and a raw pointer to pipe_conti, which is
        // null when the accounts are not attached. It may be called only while this method is
        // running.
        pipe_note->traversal = [&note, &conti, c = pipe_conti.get()](report::Pipeline &) {
            const int64_t punta = note.Eof() ? 0 : note.GetLong("PUNTA");
            bool su_conto = false;
            try {
                if (punta > 0) {
                    conti.Go(uint32_t(punta));
                    su_conto = !conti.Eof();
                }
            } catch (const TableError &e) {
                // A locked record raises no message in the middle of the print; su_conto stays
                // false and the row is treated like one without an account.
                if (!e.is({TableError::Kind::Locked}))
                    Mostra_errore_tabella(e);
            }
            // Switches the account pipeline off on blank rows, so they do not repeat the data of
            // the last account reached.
            if (c)
                c->enabled = su_conto;
        };
        stampate = pipe_note.get();
    } else {
        auto vuote = [&lista, &colonne](int n) {
            for (int i = 0; i < n; ++i)
                lista.addRow(std::vector<XValue>(size_t(colonne.size()), XValue::text(QString())));
        };
        // Blank rows take up the labels already used on the sheet: starting at position 5 puts
        // four of them first, while 1 or an empty input puts none.
        if (tipo == Tipo_lista::Etichette && inizio > 1)
            vuote(inizio - 1);
        for (bool c = sorgente->first(); c; c = sorgente->next()) {
            std::vector<XValue> riga;
            for (const QString &n : colonne)
                riga.push_back(sorgente->value(n));
            lista.addRow(std::move(riga));
        }
    }
    stampate->tag = inizio;

    // Every template field bound to GRUPPO_1 to GRUPPO_4 is tagged with the numeric value of the
    // grouping chosen at that level. A template may hold several such fields or none.
    for (int i = 0; i < 4; ++i)
        for (report::Element *e : Report().elements(QStringLiteral("GRUPPO_%1").arg(i + 1), report::ElementKind::Field))
            e->tag = int(m_d.raggruppamenti[size_t(std::max(0, CB_RAG[i]->currentIndex()))]);
    // Has to run before Azzera, since the headings are read from the inputs and the description
    // labels.
    Intestazioni();
    if (pipe_conti)
        Report().attach(pipe_conti.get());
    const bool ok = Stampa_righe(*stampate, Sessione_corrente().Anno_lavoro, errore);
    // Detached whether or not the print worked, because pipe_conti is destroyed when this method
    // ends; the tables are closed only after that.
    if (pipe_conti)
        Report().detach(pipe_conti.get());
    note.Close();
    conti.Close();
    // A false result without a text is returned to the caller with no message.
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + errore);
    Azzera();
    return ok;
}

} // namespace vorn

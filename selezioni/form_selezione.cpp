/*
 * Builds and runs a selection form: a tool bar, a first tab with rows of criteria, result pages
 * that join the tabs after a run, and a status bar. Members add rows through Riga and the Campi_
 * methods, which also record in m_propri the edits that the frame checks by itself. inputKeyDown
 * marks an Enter in m_invio and exitEdit consumes it when the field is left; there a typed code is
 * tried first and a list opens if it is not found. Azzera_variabili restores the selection state,
 * Mostra_risultato enters the result state, and m_risultato tells F10 which one holds.
 */
#include "selezioni/form_selezione.h"
#include "selezioni/coppia_conto.h"
#include "selezioni/geometria_risultato.h"
#include "selezioni/selezione_partner.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/tabella_richiesta.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/window_frame.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

Form_selezione::Form_selezione(QWidget *owner, const Impostazioni &imp) : ui::FunctionForm(owner, imp.nome)
{
    setWindowTitle(imp.titolo);
    setStayOnTop(true);
    m_giro = imp.giro;
    m_una_pagina = imp.una_pagina;
    auto *v = new QVBoxLayout(this);
    auto *barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("TB_TASTI"));
    TB_EXIT = new ui::ToolButton(QStringLiteral(" Uscita"), barra, QStringLiteral("TB_EXIT"));
    TB_EXIT->setToolTip(QStringLiteral("Uscita"));
    TB_PULIZIA = new ui::ToolButton(QStringLiteral(" F4 - Pulizia"), barra, QStringLiteral("TB_PULIZIA"));
    TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
    TB_CONF = new ui::ToolButton(imp.esegui, barra, QStringLiteral("TB_CONF"));
    for (auto *b : {TB_EXIT, TB_PULIZIA, TB_CONF}) {
        // A button without focus policy leaves the focus in the edit when clicked, so the click by
        // itself does not make the user leave the field.
        b->setFocusPolicy(Qt::NoFocus);
        // The action returned by addWidget is kept because Mostra_comando switches the button
        // through it.
        m_azioni[b] = barra->addWidget(b);
    }
    QObject::connect(TB_EXIT, &QToolButton::clicked, this, [this] { close(); });
    QObject::connect(TB_PULIZIA, &QToolButton::clicked, this, [this] { Azzera_variabili(); });
    QObject::connect(TB_CONF, &QToolButton::clicked, this, [this] { Esegui(); });
    ui::markToolBar(barra);
    v->addWidget(barra);

    DX_DOCUMENTO = new QTabWidget(this);
    DX_DOCUMENTO->setObjectName(QStringLiteral("DX_DOCUMENTO"));
    dxTS_DATI = new QWidget(DX_DOCUMENTO);
    dxTS_DATI->setObjectName(QStringLiteral("dxTS_DATI"));
    m_selezione = new QVBoxLayout(dxTS_DATI);
    m_campi = new QFormLayout();
    m_selezione->addLayout(m_campi);
    // The stretch takes the spare height, which keeps the rows together at the top of the page.
    m_selezione->addStretch();
    DX_DOCUMENTO->addTab(dxTS_DATI, QStringLiteral("Selezioni"));
    v->addWidget(DX_DOCUMENTO, 1);

    // Without this option ME_DATAELAB stays null, so code that uses the date must test it, as
    // Azzera_variabili and Data_elaborazione_dopo do.
    if (imp.data_elaborazione) {
        ME_DATAELAB = Data("ME_DATAELAB");
        Riga(imp.etichetta_data, {ME_DATAELAB});
    }

    SB_INFO = new ui::StatusBar(this);
    if (imp.pannelli)
        SB_INFO->setPanels(imp.larghezze_pannelli);
    v->addWidget(SB_INFO);
    m_barra = std::make_unique<Avanzamento_barra>(SB_INFO);
}

Form_selezione::~Form_selezione() = default;

Avanzamento *Form_selezione::Barra()
{
    return m_barra.get();
}

void Form_selezione::Barra_progresso(QProgressBar *barra)
{
    // Kept here as well as in m_barra, because Azzera_variabili sets the bar back to 0 directly.
    m_progresso = barra;
    m_barra->Imposta_progresso(barra);
}

QProgressBar *Form_selezione::Riga_progresso()
{
    auto *barra = new QProgressBar(dxTS_DATI);
    barra->setObjectName(QStringLiteral("ProgressBar"));
    barra->setRange(0, 100);
    barra->setValue(0);
    Riga(QString(), {barra});
    Barra_progresso(barra);
    return barra;
}

void Form_selezione::Riga(const QString &titolo, std::initializer_list<QWidget *> controlli)
{
    Riga(titolo, std::vector<QWidget *>(controlli));
}

void Form_selezione::Riga(const QString &titolo, const std::vector<QWidget *> &controlli)
{
    // A row of "..." buttons alone says what they do: their hint is its caption.
    if (titolo.isEmpty() && !controlli.empty() && std::all_of(controlli.begin(), controlli.end(), [](const QWidget *c) {
            const auto *b = qobject_cast<const QAbstractButton *>(c);
            return b && b->text().trimmed() == QLatin1String("...") && !b->toolTip().isEmpty();
        })) {
        // The second call has a title that is not empty, so it cannot come back to this branch.
        // The hint of the first button captions the row even when the others have different ones.
        Riga(controlli.front()->toolTip(), controlli);
        return;
    }
    m_campi->addRow(titolo, Fila(controlli));
}

void Form_selezione::Riga_coppia(const QString &titolo_da, QWidget *da, const QString &titolo_a, QWidget *a)
{
    Riga(titolo_da, {da, new QLabel(titolo_a, dxTS_DATI), a});
}

// The constructor adds the date row before a member can add its own, so it starts at the top. This
// takes it out and appends it as the last row present at the time of the call; rows added later
// fall below it. The argument dopo settles the Tab order and not the position, so call this after
// the last row has been added.
void Form_selezione::Data_elaborazione_dopo(QWidget *dopo)
{
    if (!ME_DATAELAB)
        return;
    for (int i = 0; i < m_campi->rowCount(); ++i) {
        QLayoutItem *f = m_campi->itemAt(i, QFormLayout::FieldRole);
        if (!f || !f->layout() || f->layout()->indexOf(ME_DATAELAB) < 0)
            continue;
        const QFormLayout::TakeRowResult riga = m_campi->takeRow(i);
        // A layout is its own layout item, so the field item goes back into the form as it is and
        // must not be deleted. The label's item is a mere wrapper: its widget is reused and the
        // wrapper is freed below.
        m_campi->addRow(riga.labelItem ? riga.labelItem->widget() : nullptr, riga.fieldItem->layout());
        delete riga.labelItem;
        break;
    }
    QWidget::setTabOrder(dopo, ME_DATAELAB);
}

QWidget *Form_selezione::Blocco()
{
    auto *b = new QWidget(dxTS_DATI);
    // The number is the count of rows already on the page: after 3 rows the block is called
    // PN_BLOCCO3. The block itself takes its row later, in Righe_blocco.
    b->setObjectName(QStringLiteral("PN_BLOCCO%1").arg(m_campi->rowCount()));
    return b;
}

// The block gets a form layout of its own and enters the page as one row across both columns, so
// its captions align among themselves and the whole group can be shown or hidden through one
// widget. Accanto and Sposta_riga look for box layouts directly in the page's rows and therefore
// do not find controls placed inside a block.
void Form_selezione::Righe_blocco(QWidget *blocco, const QString &titolo,
                                  const std::vector<std::pair<QString, std::vector<QWidget *>>> &righe)
{
    auto *f = new QFormLayout(blocco);
    f->setContentsMargins(0, 0, 0, 0);
    ui::markStacked(f);
    if (!titolo.isEmpty())
        f->addRow(new QLabel(titolo, blocco));
    for (const auto &[didascalia, controlli] : righe)
        f->addRow(didascalia, Fila(controlli));
    m_campi->addRow(blocco);
}

QHBoxLayout *Form_selezione::Fila(const std::vector<QWidget *> &controlli)
{
    auto *h = new QHBoxLayout();
    for (QWidget *c : controlli) {
        h->addWidget(c);
        // m_ultimo ends up as the last control built that can take the focus and is not a label;
        // inputKeyDown treats it as the end of the page. A Riga_coppia of two edits leaves the
        // second one here. It follows the order of building, not the position: moving a row
        // afterwards does not change it.
        if (c->focusPolicy() != Qt::NoFocus && !qobject_cast<QLabel *>(c))
            m_ultimo = c;
    }
    h->addStretch();
    return h;
}

void Form_selezione::Accanto(QWidget *campo, QWidget *w)
{
    for (int r = 0; r < m_campi->rowCount(); ++r) {
        QLayoutItem *riga = m_campi->itemAt(r, QFormLayout::FieldRole);
        auto *h = riga ? qobject_cast<QBoxLayout *>(riga->layout()) : nullptr;
        const int i = h ? h->indexOf(campo) : -1;
        // The first row whose box holds campo gets w just after it, ahead of the closing stretch.
        // If no row holds campo, nothing is inserted. m_ultimo is not touched, so w does not
        // become the end of the Enter walk this way.
        if (i >= 0) {
            h->insertWidget(i + 1, w);
            return;
        }
    }
}

ui::AlignEdit *Form_selezione::Numero(const char *nome, int cifre)
{
    auto *e = new ui::AlignEdit(dxTS_DATI, QString::fromLatin1(nome));
    e->setMaxLength(cifre);
    e->setNegativo(false);
    return e;
}

ui::LookupButton *Form_selezione::Pulsante_ricerca(const char *nome, const QString &suggerimento,
                                                   std::function<void()> azione)
{
    auto *b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(nome));
    b->setToolTip(suggerimento);
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QToolButton::clicked, this, std::move(azione));
    return b;
}

std::unique_ptr<Selezione_partner> Form_selezione::Pannello_partner(bool cliente, const QStringList &filtri,
                                                                    QWidget *extra)
{
    return Pannello_partner(cliente, filtri, extra, Aspetto_partner{});
}

std::unique_ptr<Selezione_partner> Form_selezione::Pannello_partner(bool cliente, const QStringList &filtri,
                                                                    QWidget *extra, const Aspetto_partner &aspetto)
{
    // The panel is given the form's own builders, so a row it makes through them goes through Fila
    // and counts for m_ultimo like the others. The lambdas hold this: they must not be called once
    // the form is gone.
    return std::make_unique<Selezione_partner>(
        dxTS_DATI, this, cliente, filtri,
        Selezione_partner::Costruttori{
            .riga = [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); },
            .numero = [this](const char *n, int cifre) { return Numero(n, cifre); },
            .descrizione = [this](const char *n) { return Descrizione(n); }},
        extra, aspetto);
}

ui::DateEdit *Form_selezione::Data(const char *nome)
{
    auto *d = new ui::DateEdit(dxTS_DATI, QString::fromLatin1(nome));
    d->setCalendarTitle(QStringLiteral("Selezionare la data"));
    return d;
}

// Fills the caller's two pointers and gives each edit a row of its own. With the title "Data" the
// captions are "Data iniziale" and "Data finale"; the title is joined as it stands, so it needs no
// trailing space.
void Form_selezione::Righe_date(const QString &titolo, ui::DateEdit *&da, const char *nome_da, ui::DateEdit *&a,
                                const char *nome_a)
{
    da = Data(nome_da);
    Riga(titolo + QStringLiteral(" iniziale"), {da});
    a = Data(nome_a);
    Riga(titolo + QStringLiteral(" finale"), {a});
}

void Form_selezione::Righe_numeri(const QString &titolo, int cifre, ui::AlignEdit *&da, const char *nome_da,
                                  ui::AlignEdit *&a, const char *nome_a)
{
    da = Numero(nome_da, cifre);
    Riga(titolo + QStringLiteral(" iniziale"), {da});
    a = Numero(nome_a, cifre);
    Riga(titolo + QStringLiteral(" finale"), {a});
}

// The object names are fixed here, unlike in Righe_date and Righe_numeri. Ordine_campi and
// Sposta_riga find fields by name, so use this once per page.
void Form_selezione::Righe_intervalli(ui::DateEdit *&data_ini, ui::DateEdit *&data_fin, ui::AlignEdit *&numero_ini,
                                      ui::AlignEdit *&numero_fin, const QString &numero_iniziale,
                                      const QString &numero_finale)
{
    data_ini = Data("ME_DATAINI");
    data_fin = Data("ME_DATAFIN");
    Riga_coppia(QStringLiteral("Data iniziale"), data_ini, QStringLiteral("Data finale"), data_fin);
    numero_ini = Numero("AE_NUMEROINI", 6);
    numero_fin = Numero("AE_NUMEROFIN", 6);
    Riga_coppia(numero_iniziale, numero_ini, numero_finale, numero_fin);
}

void Form_selezione::Riga_commessa(ui::AlignEdit *&commessa, ui::LookupButton *&cerca, ui::DescLabel *&descrizione)
{
    commessa = Numero("AE_COMMESSA", 7);
    cerca = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_COMMESSA"));
    cerca->setToolTip(QStringLiteral("Ricerca la commessa"));
    cerca->setFocusPolicy(Qt::NoFocus);
    descrizione = Descrizione("LB_D_COMMESSA");
    // The pointers are copied into the lambda: the parameters are references that may not outlive
    // this call. For the same reason both controls must be created before the connection, or null
    // pointers would be copied.
    QObject::connect(cerca, &QToolButton::clicked, this,
                     [e = commessa, l = descrizione] { Cerca_commessa_campo(e, l, true); });
    Riga(QStringLiteral("Commessa"), {commessa, cerca, descrizione});
}

ui::DescLabel *Form_selezione::Descrizione(const char *nome)
{
    auto *d = new ui::DescLabel(dxTS_DATI, QString::fromLatin1(nome));
    d->setMinimumWidth(240);
    return d;
}

ui::ToolButton *Form_selezione::Comando(const char *nome, const QString &testo, const QString &suggerimento)
{
    // The tool bar is not kept in a member; it is reached as the parent of TB_CONF. The cast below
    // holds as long as TB_CONF sits on a QToolBar.
    auto *barra = TB_CONF->parentWidget();
    auto *b = new ui::ToolButton(testo, barra, QString::fromLatin1(nome));
    b->setToolTip(suggerimento);
    b->setFocusPolicy(Qt::NoFocus);
    m_azioni[b] = static_cast<QToolBar *>(barra)->addWidget(b);
    // Buttons in this list belong to the result state: Azzera_variabili hides them and
    // Mostra_risultato shows them. Nothing is hidden here, so the first reset is what sets their
    // starting state.
    m_comandi.push_back(b);
    return b;
}

ui::ToolButton *Form_selezione::Comando_selezione(const char *nome, const QString &testo, const QString &suggerimento)
{
    ui::ToolButton *b = Comando(nome, testo, suggerimento);
    // Comando has just pushed this button at the back, so pop_back removes exactly that one. In
    // the other list it is shown and hidden together with TB_CONF.
    m_comandi.pop_back();
    m_comandi_selezione.push_back(b);
    return b;
}

QVBoxLayout *Form_selezione::Pagina(const char *nome, const QString &titolo)
{
    auto *p = new QWidget(DX_DOCUMENTO);
    p->setObjectName(QString::fromLatin1(nome));
    // The page is not a tab yet. Its caption waits in this property until Mostra_risultato adds
    // the page.
    p->setProperty("titolo", titolo);
    m_pagine.push_back(p);
    return new QVBoxLayout(p);
}

void Form_selezione::Campi_cliente(Tabella *clienti, const QString &titolo)
{
    m_clienti = clienti;
    AE_MMCC = Numero("AE_MMCC", 4);
    AE_SSSS = Numero("AE_SSSS", 4);
    // Entering the edits in m_propri is what makes exitEdit check them; the names alone have no
    // effect.
    m_propri.mmcc = AE_MMCC;
    m_propri.ssss = AE_SSSS;
    BTR_CLIENTE = Pulsante_ricerca("BTR_CLIENTE", QStringLiteral("Ricerca il cliente"), [this] { BTR_CLIENTEClick(); });
    LB_D_CLIENTE = Descrizione("LB_D_CLIENTE");
    m_titolo_cliente = titolo;
    Riga(titolo, {AE_MMCC, AE_SSSS, BTR_CLIENTE, LB_D_CLIENTE});
    // QFormLayout created the caption label itself, so it is fetched from the row just added.
    // Lato_fornitori needs it to change the caption; with an empty title there is no label and the
    // pointer stays as it was.
    if (QLayoutItem *d = m_campi->itemAt(m_campi->rowCount() - 1, QFormLayout::LabelRole))
        m_didascalia_cliente = qobject_cast<QLabel *>(d->widget());
}

// The supplier has edits and kept numbers of its own (m_mmcc_for, m_ssss_for), separate from the
// customer's, so one page can hold both.
void Form_selezione::Campi_fornitore(Tabella *fornitori)
{
    m_tab_fornitori = fornitori;
    AE_MMCC_FOR = Numero("AE_MMCC_FOR", 4);
    AE_SSSS_FOR = Numero("AE_SSSS_FOR", 4);
    m_propri.mmcc_for = AE_MMCC_FOR;
    m_propri.ssss_for = AE_SSSS_FOR;
    BTR_FORNITORE =
        Pulsante_ricerca("BTR_FORNITORE", QStringLiteral("Ricerca il fornitore"), [this] { Cerca_fornitore(true); });
    LB_D_FORNITORE = Descrizione("LB_D_FORNITORE");
    Riga(QStringLiteral("Fornitore"), {AE_MMCC_FOR, AE_SSSS_FOR, BTR_FORNITORE, LB_D_FORNITORE});
}

void Form_selezione::Cerca_fornitore(bool lista)
{
    const int mmcc = Stringa_in_intero(AE_MMCC_FOR->text()), ssss = Stringa_in_intero(AE_SSSS_FOR->text());
    // Leaving the sub-account comes here with lista false; the button passes true and goes
    // straight to the list. Ledger code 12 with an empty sub-account may equal the kept 12 and 0,
    // yet one number is positive and the other is not, so it is still looked up. When Trova_conto
    // fails, control falls through to the list.
    if (!lista) {
        // The pair already resolved (or both empty): nothing to look up.
        if (mmcc == m_mmcc_for && ssss == m_ssss_for && (mmcc > 0) == (ssss > 0)) {
            if (mmcc == 0)
                LB_D_FORNITORE->clear();
            return;
        }
        Conto_cercato c;
        c.fornitor = m_tab_fornitori;
        c.mmcc = mmcc;
        c.ssss = ssss;
        c.tipo = QStringLiteral("F");
        if (Trova_conto(c) > 0) {
            m_mmcc_for = mmcc;
            m_ssss_for = ssss;
            LB_D_FORNITORE->setText(c.nome.trimmed());
            return;
        }
    }
    // If the table cannot be had, the edits and the kept pair stay as they are.
    Tabella_richiesta fornitori(m_tab_fornitori, QStringLiteral("FORNITOR"));
    if (!fornitori)
        return;
    Tabella &t = *fornitori.tabella();
    const int r = Apri_lista_fornitori(t, QString(), mmcc, m_liste_per_nome ? 2 : 1, ssss);
    if (r > 0) {
        t.Go(uint32_t(r));
        m_mmcc_for = t.GetInteger("MMCC");
        m_ssss_for = t.GetInteger("SSSS");
        AE_MMCC_FOR->setText(QString::number(m_mmcc_for));
        AE_SSSS_FOR->setText(QString::number(m_ssss_for));
        LB_D_FORNITORE->setText(t.GetTrimString("RAG_SOC"));
        // The kept pair now equals what the edits show, so leaving the sub-account again unchanged
        // takes the early return above and does not reopen the list.
        AE_SSSS_FOR->setFocus();
    } else {
        m_mmcc_for = m_ssss_for = 0;
        AE_MMCC_FOR->clear();
        AE_SSSS_FOR->clear();
        LB_D_FORNITORE->clear();
        AE_MMCC_FOR->setFocus();
    }
}

void Form_selezione::Campo_persona()
{
    AE_CODPER = Numero("AE_CODPER", 6);
    m_propri.persona = AE_CODPER;
    BTR_PERSONA =
        Pulsante_ricerca("BTR_PERSONA", QStringLiteral("Ricerca il personale"), [this] { Cerca_persona(true); });
    LB_D_PERSONA = Descrizione("LB_D_PERSONA");
    Riga(QStringLiteral("Personale"), {AE_CODPER, BTR_PERSONA, LB_D_PERSONA});
}

// No resolved code is kept for this field, unlike the supplier's pair, so leaving it with a code
// above 0 looks the code up again even when it has not changed.
void Form_selezione::Cerca_persona(bool lista)
{
    Cerca_codice_numerico(AE_CODPER, LB_D_PERSONA, lista, [](int codice, QString &nome, int &trovato, bool elenco) {
        return Cerca_personale(codice, nome, trovato, elenco, nullptr);
    });
}

void Form_selezione::Campi_agente(Tabella *agenti, bool solo_attivi, const QString &titolo)
{
    m_agenti = agenti;
    // The flag governs both ways of choosing: the check on leaving the field and the list behind
    // the button.
    m_agenti_attivi = solo_attivi;
    // One pair of names for every form that has the agent (AE_COD_AGE,
    // LB_D_COD_AGE), whatever a single form might call them.
    AE_COD_AGE = Numero("AE_COD_AGE", 4);
    m_propri.agente = AE_COD_AGE;
    BTR_AGENTE = Pulsante_ricerca("BTR_AGENTE", QStringLiteral("Ricerca l'agente"), [this] { BTR_AGENTEClick(); });
    LB_D_COD_AGE = Descrizione("LB_D_COD_AGE");
    Riga(titolo, {AE_COD_AGE, BTR_AGENTE, LB_D_COD_AGE});
}

int Form_selezione::Agente() const
{
    // A form that never called Campi_agente gets 0, so callers need not test for the field. Mmcc
    // and Ssss follow the same rule.
    return AE_COD_AGE ? Stringa_in_intero(AE_COD_AGE->text()) : 0;
}

void Form_selezione::BTR_AGENTEClick()
{
    Tabella_richiesta agenti(m_agenti, QStringLiteral("AGENTI"));
    if (!agenti)
        return;
    Tabella &t = *agenti.tabella();
    const int n = Agente();
    // With this flag the list is left to Cerca_agente, whose positive result is the code to show.
    // A result of 0 or less empties both the edit and the name.
    if (m_agenti_attivi) {
        Agente_cercato c{.numero = n, .lista = true, .tabella = &t, .solo_attivi = true};
        const int r = Cerca_agente(c);
        AE_COD_AGE->setText(r > 0 ? QString::number(r) : QString());
        LB_D_COD_AGE->setText(r > 0 ? c.nome : QString());
        AE_COD_AGE->setFocus();
        return;
    }
    // On the typed agent while it is live, else on the first.
    if (n > 0 && uint32_t(n) <= t.RecCount())
        t.Go(uint32_t(n));
    // The number is tested before the table moves. With 200 records and 250 typed, Go is skipped
    // and the list starts at the top; the same happens for a deleted record or when the table did
    // not land on n. Testing n <= 0 first matters too, since a negative number cast to unsigned
    // would look like a huge record.
    if (n <= 0 || uint32_t(n) > t.RecCount() || t.Eof() || t.RecNo() != uint32_t(n) || t.IsDeleted())
        t.GoTop();
    // An agent's code is its record number: "Codice" shows RECORD.
    std::vector<Colonna_lista_generica> colonne = Colonne_nominativi();
    // Codice_nome keeps the standard columns. The other settings replace them with the name alone,
    // and Nome_codice then adds the code after it.
    if (m_lista_agenti != Lista_agenti::Codice_nome) {
        colonne = {{.campo = QStringLiteral("NOMINATIVO"),
                    .didascalia = QStringLiteral("Agente"),
                    .larghezza = 300,
                    .ordine = 1,
                    .chiave = QStringLiteral("UPPER(\"°\")")}};
        if (m_lista_agenti == Lista_agenti::Nome_codice)
            colonne.push_back({.campo = QStringLiteral("CODICE"),
                               .didascalia = QStringLiteral("Codice"),
                               .larghezza = 70,
                               .ordine = -1});
    }
    // The choice is read from the record the table is left on, so its record number becomes the
    // code. A confirmed list standing at the end of the table or on a deleted record counts as no
    // choice.
    if (Apri_lista(t, {.titolo = QStringLiteral("Agenti"), .colonne = colonne}) && !t.Eof() && !t.IsDeleted()) {
        AE_COD_AGE->setText(QString::number(t.RecNo()));
        LB_D_COD_AGE->setText(t.GetTrimString("NOMINATIVO"));
    } else {
        AE_COD_AGE->clear();
        LB_D_COD_AGE->clear();
    }
    AE_COD_AGE->setFocus();
}

void Form_selezione::Uscita_agente()
{
    const int n = Agente();
    if (n <= 0) {
        LB_D_COD_AGE->clear();
        return;
    }
    // Uses the same filter as the list. A code not found opens that list, which replaces or clears
    // the code if the table can be had, so an unknown number is not left beside an old name.
    Agente_cercato c{.numero = n, .tabella = m_agenti, .solo_attivi = m_agenti_attivi};
    if (Cerca_agente(c) > 0)
        LB_D_COD_AGE->setText(c.nome);
    else
        BTR_AGENTEClick();
}

int Form_selezione::Mmcc() const
{
    return AE_MMCC ? Stringa_in_intero(AE_MMCC->text()) : 0;
}

int Form_selezione::Ssss() const
{
    return AE_SSSS ? Stringa_in_intero(AE_SSSS->text()) : 0;
}

// Buttons missing from m_azioni, such as one placed on the page, have no action there; value()
// gives null and the widget itself is switched.
void Form_selezione::Mostra_comando(ui::ToolButton *b, bool visibile)
{
    // A button of a tool bar is shown and hidden through its action.
    if (QAction *a = m_azioni.value(b))
        a->setVisible(visibile);
    else
        b->setVisible(visibile);
}

void Form_selezione::Testo_stato(const QString &testo)
{
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, testo);
    else
        SB_INFO->setSimpleText(testo);
}

void Form_selezione::Ripristino_griglia(QWidget *griglia)
{
    const QString testo = QStringLiteral(" Ripristino griglia in corso ...");
    const bool pannelli = SB_INFO->panelCount() > 0;
    {
        // Clessidra lives inside these braces, while the text is shown and the focus moves; it is
        // gone before the status bar is cleared.
        Clessidra clessidra;
        if (pannelli)
            SB_INFO->setPanelText(0, testo);
        else
            SB_INFO->setSimpleText(testo);
        if (griglia)
            griglia->setFocus();
    }
    if (pannelli)
        SB_INFO->setPanelText(0, QString());
    else
        SB_INFO->setSimpleText(QString());
}

// Giving a catalogue is what makes formShow open the tables and reset the form. The catalogue is
// kept by address and the tables as pointers, so they must still exist when the form is shown.
void Form_selezione::Archivi_mostra(std::vector<Tabella *> tabelle, Tabella &catalogo)
{
    m_tabelle_mostra = std::move(tabelle);
    m_catalogo_mostra = &catalogo;
}

bool Form_selezione::formShow()
{
    // Without a catalogue there is nothing to open, and the reset is left to the member as well.
    if (!m_catalogo_mostra)
        return true;
    // A failed opening returns before the reset, which would otherwise work on tables that are not
    // open.
    if (!Apri_archivi(false, m_tabelle_mostra, {}, *m_catalogo_mostra, true))
        return false;
    Azzera_variabili();
    return true;
}

QWidget *Form_selezione::Primo_campo() const
{
    // May be null when the form has neither a first field of its own nor the date; both callers
    // here test for it.
    return m_primo_campo ? m_primo_campo : ME_DATAELAB;
}

void Form_selezione::Azzera_variabili()
{
    // Leaving a field because of the reset checks nothing (F4 in a field
    // holding a code not found clears the form without a lookup).
    const bool prima = m_azzeramento;
    // The earlier value is put back at the end instead of false, so a reset called from within
    // another does not switch off the outer one's guard.
    m_azzeramento = true;
    // Takes off one override cursor, such as one left by a run that went no further. Qt ignores
    // the call when none is set.
    QApplication::restoreOverrideCursor();
    // Removing a tab does not delete its page: the widget stays in m_pagine for the next run. The
    // selection page has index 0, so index 1 is removed until that one is left.
    while (DX_DOCUMENTO->count() > 1)
        DX_DOCUMENTO->removeTab(1);
    // The pages are children of the tab widget from the start. Outside a tab they must be hidden
    // explicitly, or they would show on top of it.
    for (QWidget *p : m_pagine)
        p->hide();
    // Mostra_risultato may have hidden this tab, so it is made visible before it becomes the
    // current one.
    DX_DOCUMENTO->setTabVisible(0, true);
    DX_DOCUMENTO->setCurrentWidget(dxTS_DATI);
    Ripristina_ambiente_tabelle();
    Pulisci_form(this);
    SB_INFO->setSimpleText(QString());
    for (int i = 0; i < SB_INFO->panelCount(); ++i)
        SB_INFO->setPanelText(i, QString());
    if (m_progresso)
        m_progresso->setValue(0);
    Mostra_comando(TB_CONF, true);
    for (ui::ToolButton *b : m_comandi_selezione)
        Mostra_comando(b, true);
    for (ui::ToolButton *b : m_comandi)
        Mostra_comando(b, false);
    m_risultato = false;
    // The kept pairs go back to 0 along with the edits; otherwise the next account typed would be
    // compared with one no longer on the page.
    m_mmcc = m_ssss = 0;
    m_mmcc_for = m_ssss_for = 0;
    // Done after Pulisci_form, so the reset ends with today's date in the field.
    if (ME_DATAELAB)
        ME_DATAELAB->setDate(Oggi());
    if (QWidget *w = Primo_campo())
        w->setFocus();
    // An Enter still pending is dropped here, so it does not count for the first field left after
    // the reset.
    m_invio = false;
    m_azzeramento = prima;
}

// Reverses the command visibility set by Azzera_variabili: the commands of the selection go and
// those of the result appear. Call it once the run has succeeded, since from here on F10 no longer
// starts Esegui until the form is reset.
void Form_selezione::Mostra_risultato(QWidget *pagina)
{
    Mostra_comando(TB_CONF, false);
    for (ui::ToolButton *b : m_comandi_selezione)
        Mostra_comando(b, false);
    for (ui::ToolButton *b : m_comandi)
        Mostra_comando(b, true);
    // Tabs appear in the order of the Pagina calls. A page already present is skipped, so calling
    // this twice does not add it again.
    for (QWidget *p : m_pagine)
        if (DX_DOCUMENTO->indexOf(p) < 0)
            DX_DOCUMENTO->addTab(p, p->property("titolo").toString());
    if (pagina)
        DX_DOCUMENTO->setCurrentWidget(pagina);
    // Hidden after the result page has become current, so the tab that disappears is not the one
    // on display. With no page given, the selection tab stays, or there might be nothing to look
    // at.
    if (m_una_pagina && pagina)
        DX_DOCUMENTO->setTabVisible(0, false);
    m_risultato = true;
    QApplication::restoreOverrideCursor();
    SB_INFO->setSimpleText(QString());
    for (int i = 0; i < SB_INFO->panelCount(); ++i)
        SB_INFO->setPanelText(i, QString());
    // Once the member has filled the page.
    QTimer::singleShot(0, this, [this, p = QPointer<QWidget>(pagina)] { Adatta_alla_griglia(p); });
}

// The window was sized for the selection page: for a result page it grows
// (never shrinks) until its grids show their rows, as far as the screen
// allows, and moves up as far as it would pass the screen's bottom.
void Form_selezione::Adatta_alla_griglia(QWidget *pagina)
{
    // The page arrives through a QPointer and is null if it was destroyed before the timer fired.
    // A maximized or full-screen window, or a form embedded in another widget, has no size of its
    // own to change.
    if (!pagina || !isWindow() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    // Pending layout work is carried out first; otherwise the viewport heights read below could be
    // those from before the page was shown.
    if (layout())
        layout()->activate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    int manca = 0;
    for (QAbstractItemView *g : pagina->findChildren<QAbstractItemView *>()) {
        if (!g->isVisibleTo(pagina) || !g->model() || g->model()->rowCount() == 0)
            continue;
        // The first row stands for the height of the others. The floor of 1 covers the -1 that Qt
        // gives when it has no hint.
        const int alta = std::max(1, g->sizeHintForRow(0));
        // Counts the pixels a grid lacks: 40 rows of 20 against a viewport of 500 lack 300. The
        // largest shortfall is taken, not the sum, so grids side by side are not counted twice.
        manca = std::max(manca, g->model()->rowCount() * alta - g->viewport()->height());
    }
    const QScreen *schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    if (manca <= 0 || !schermo)
        return;
    // The frame drawn round the window, or the one it will get.
    const QMargins cornice = ui::frameMargins(this);
    const QRect g =
        Geometria_risultato(geometry(), cornice.top(), cornice.bottom(), manca, schermo->availableGeometry());
    // No growth was possible within the screen, so the window is neither resized nor moved.
    if (g.height() <= height())
        return;
    resize(width(), g.height());
    // pos() includes the window frame while geometry() does not, so the change of top is applied
    // as a difference: a new top of 120 against 200 moves the window up by 80.
    move(pos().x(), pos().y() + g.top() - geometry().top());
}

// Works on plain rectangles, so it can be traced without a window. Take top 300, height 400, frame
// 30 above and 10 below, area from 0 with height 1080, shortfall 500: the height becomes 900 and
// the bottom 1199, which with the frame passes 1079 by 130, so the top moves to 170. With a
// shortfall of 800 the height is capped at 1040 and the top ends at 30, just under the frame.
QRect Geometria_risultato(const QRect &finestra, int cornice_sopra, int cornice_sotto, int manca, const QRect &area)
{
    QRect g = finestra;
    // A negative shortfall counts as 0, so the result is never smaller than the window passed in;
    // the early return below also covers a window already taller than the area.
    const int altezza = std::min(finestra.height() + std::max(0, manca), area.height() - cornice_sopra - cornice_sotto);
    if (altezza <= finestra.height())
        return g;
    g.setHeight(altezza);
    const int oltre = g.bottom() + cornice_sotto - area.bottom();
    if (oltre > 0)
        g.moveTop(std::max(area.top() + cornice_sopra, g.top() - oltre));
    return g;
}

bool Form_selezione::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F4:
        Azzera_variabili();
        return true;
    case Qt::Key_F10:
        // After a run the key is still consumed but does nothing, so a second F10 does not repeat
        // the work over an open result.
        if (!m_risultato)
            Esegui();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A grid's Enter is the grid's own (its moves, its ticks).
        for (QWidget *p = w; p && p != this; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView *>(p))
                return false;
        // Set before the focus moves, because exitEdit reads and clears it for the field being
        // left.
        m_invio = true;
        QWidget *ultimo = m_ultimo;
        // Where m_ultimi has entries, its first enabled one replaces m_ultimo as the end of the
        // page, so a form can name alternatives for fields that get disabled. Its entries must not
        // be null, as they are used without a test.
        if (const auto u = std::find_if(m_ultimi.begin(), m_ultimi.end(), [](QWidget *c) { return c->isEnabled(); });
            u != m_ultimi.end())
            ultimo = *u;
        // With m_giro on, Enter in the last field goes back to m_giro_campo, or to the first field
        // when that is not set. This is tested before the member's own walk, so it wins for a
        // field that is in both.
        if (QWidget *primo = m_giro_campo ? m_giro_campo : Primo_campo(); m_giro && w == ultimo && primo) {
            primo->setFocus();
            return true;
        }
        // A member's own Enter walk, where it departs from the page's order
        // (Tab keeps the page's).
        if (const auto at = std::find(m_giro_invio.begin(), m_giro_invio.end(), w); at != m_giro_invio.end()) {
            // Null, hidden and disabled entries are passed over: with A, B, C and B disabled,
            // Enter in A goes to C. From C nothing follows, so the page's own order takes over
            // below.
            for (auto next = at + 1; next != m_giro_invio.end(); ++next)
                if (*next && (*next)->isVisible() && (*next)->isEnabled()) {
                    (*next)->setFocus(Qt::TabFocusReason);
                    return true;
                }
        }
        focusNextChild();
        return true;
    }
    case Qt::Key_Tab:
        // The focus moves as usual; the field left is checked as by Enter.
        if (m_invio_tab)
            m_invio = true;
        return false;
    default:
        return false;
    }
}

// Links each field to the next with setTabOrder. Nulls are skipped without breaking the chain, so
// optional fields may be listed: a, null, c links a to c.
void Form_selezione::Ordine_campi(const std::vector<QWidget *> &campi)
{
    QWidget *prima = nullptr;
    for (QWidget *w : campi) {
        if (!w)
            continue;
        if (prima)
            QWidget::setTabOrder(prima, w);
        prima = w;
    }
}

void Form_selezione::Ordine_campi(std::initializer_list<const char *> nomi)
{
    std::vector<QWidget *> campi;
    // findChild gives null for a name that is not on the page, and the other overload skips it.
    for (const char *n : nomi)
        campi.push_back(dxTS_DATI->findChild<QWidget *>(QString::fromLatin1(n)));
    Ordine_campi(campi);
}

void Form_selezione::Sposta_riga(const char *campo, const char *dopo)
{
    const auto riga = [this](const char *nome) {
        QWidget *w = dxTS_DATI->findChild<QWidget *>(QString::fromLatin1(nome));
        for (int r = 0; w && r < m_campi->rowCount(); ++r) {
            QLayoutItem *i = m_campi->itemAt(r, QFormLayout::FieldRole);
            auto *h = i ? qobject_cast<QBoxLayout *>(i->layout()) : nullptr;
            if (h && h->indexOf(w) >= 0)
                return r;
        }
        return -1;
    };
    const int da = riga(campo), a = riga(dopo);
    // Either field missing, or not directly in a row of the page, leaves the order as it is; so
    // does a pair already sharing one row.
    if (da < 0 || a < 0 || da == a)
        return;
    QFormLayout::TakeRowResult t = m_campi->takeRow(da);
    QWidget *didascalia = t.labelItem ? t.labelItem->widget() : nullptr;
    delete t.labelItem;
    QLayout *fila = t.fieldItem ? t.fieldItem->layout() : nullptr;
    if (!fila)
        return;
    // Taking a row out shifts those after it up by one. Moving row 1 below row 3 leaves the target
    // at 2, so the insertion is at 3, which is a; moving row 3 below row 1 does not shift the
    // target, so it is at 2, which is a + 1.
    const int dove = da < a ? a : a + 1;
    if (didascalia)
        m_campi->insertRow(dove, didascalia, fila);
    else
        m_campi->insertRow(dove, fila);
}

void Form_selezione::enterEdit(QWidget *w)
{
    Colora_campo(w, false);
    // exitEdit compares with this text to tell whether the field has changed.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        m_testo_entrata = e->text();
}

void Form_selezione::exitEdit(QWidget *w)
{
    Colora_campo(w, true);
    const bool invio = m_invio;
    // Cleared before the checks, so neither an early return nor a list that moves the focus can
    // leave it set for another field.
    m_invio = false;
    auto *e = qobject_cast<QLineEdit *>(w);
    // Widgets that are not line edits stop here, so Uscita_campo does not hear of combo boxes.
    // With m_solo_invio, leaving by mouse does nothing either, and Tab counts as Enter if
    // m_invio_tab is set.
    if (!e || m_azzeramento || (m_solo_invio && !invio))
        return;
    // Left through Enter: the codes are checked even unchanged.
    const bool cambiato = e->text() != m_testo_entrata || (m_solo_invio && !dynamic_cast<ui::DateEdit *>(w));
    if (auto *d = dynamic_cast<ui::DateEdit *>(w)) {
        if (cambiato && !d->isEmptyDate()) {
            // A short date is completed before it is checked. One that fails is emptied and takes
            // the focus back, and the return skips Uscita_campo, so a member does not see a
            // rejected date.
            d->setDateText(Completa_data(d->dateText()));
            if (!Controllo_data(d->dateText(), true, false)) {
                d->setDateText(ui::DateEdit::kEmpty);
                d->setFocus();
                return;
            }
        }
    } else if (w == m_propri.mmcc) {
        // Only the same ledger code above 0 keeps the sub-account: a
        // sub-account and its name belong to one ledger code.
        if (!m_mastro_libero && (Mmcc() != m_mmcc || Mmcc() <= 0)) {
            // With 12 and 34 kept, typing 13 drops 34 and its name at once. Zeroing m_ssss matters
            // as well: Uscita_cliente would otherwise compare the next sub-account with one from
            // the old ledger code. With m_mastro_libero the sub-account stays until it is checked
            // itself.
            m_mmcc = Mmcc();
            m_ssss = 0;
            AE_SSSS->clear();
            LB_D_CLIENTE->clear();
        }
    } else if (w == m_propri.agente) {
        if (cambiato)
            Uscita_agente();
    } else if (w == m_propri.ssss) {
        // An empty sub-account with a ledger code is checked too.
        Uscita_cliente(cambiato || (Mmcc() != 0 && AE_SSSS->text().trimmed().isEmpty()));
    } else if (w == m_propri.mmcc_for) {
        // As the customer's ledger code: another one drops the sub-account.
        const int mmcc = Stringa_in_intero(AE_MMCC_FOR->text());
        if (mmcc != m_mmcc_for || mmcc <= 0) {
            m_mmcc_for = mmcc;
            m_ssss_for = 0;
            AE_SSSS_FOR->clear();
            LB_D_FORNITORE->clear();
        }
    } else if (w == m_propri.ssss_for) {
        // Called even when the text is unchanged; Cerca_fornitore has its own test for a pair
        // already resolved.
        Cerca_fornitore(false);
    } else if (w == m_propri.persona) {
        Cerca_persona(false);
    }
    // The frame's own checks come first, so a member finds names and kept numbers already updated
    // here.
    Uscita_campo(w, cambiato);
}

void Form_selezione::Uscita_cliente(bool cambiato)
{
    const int mmcc = Mmcc(), ssss = Ssss();
    // Both empty means no account was asked for: the kept pair is dropped without a lookup, and
    // Cliente_cercato is not called.
    if (mmcc == 0 && ssss == 0) {
        m_mmcc = m_ssss = 0;
        LB_D_CLIENTE->clear();
        return;
    }
    // The name must be present too. After a new ledger code has cleared it, equal numbers are not
    // proof of a resolved account.
    if (!cambiato && mmcc == m_mmcc && ssss == m_ssss && !LB_D_CLIENTE->text().isEmpty())
        return;
    Conto_cercato c;
    // A supplier table set by Lato_fornitori turns the same two edits to suppliers; the type below
    // must agree with the table chosen here.
    if (m_fornitori)
        c.fornitor = m_fornitori;
    else
        c.clienti = m_clienti;
    c.mmcc = mmcc;
    c.ssss = ssss;
    c.tipo = m_fornitori ? QStringLiteral("F") : QStringLiteral("C");
    // The braces bind m_mmcc and m_ssss by reference, so Conto_trovato updates the form's own
    // members. On failure BTR_CLIENTEClick reports the outcome through Cliente_cercato itself,
    // which is why it is called here just on success.
    if (!Conto_trovato({AE_MMCC, AE_SSSS, LB_D_CLIENTE, m_mmcc, m_ssss}, c))
        BTR_CLIENTEClick();
    else
        Cliente_cercato(true);
}

// A null table turns the pair back to customers. The edits are emptied on each change of side,
// because the same numbers would name a different account in the other table.
void Form_selezione::Lato_fornitori(Tabella *fornitori, const QString &didascalia)
{
    m_fornitori = fornitori;
    m_mmcc = m_ssss = 0;
    // The side may be set before Campi_cliente has made the fields; there is then nothing to
    // clear.
    if (!AE_MMCC)
        return;
    AE_MMCC->clear();
    AE_SSSS->clear();
    LB_D_CLIENTE->clear();
    // The row's caption names the side.
    if (m_didascalia_cliente)
        m_didascalia_cliente->setText(fornitori ? didascalia : m_titolo_cliente);
}

// Reuses the customer fields for a page that deals with suppliers. Campi_cliente must come first,
// since the following lines clear and rename what it creates. Members and click handler stay the
// customer's, while a search by object name has to use the supplier names for the button and the
// description.
void Form_selezione::Campi_cliente_fornitore(Tabella *fornitori)
{
    Campi_cliente(fornitori, QStringLiteral("Fornitore"));
    Lato_fornitori(fornitori);
    BTR_CLIENTE->setObjectName(QStringLiteral("BTR_FORNITORE"));
    BTR_CLIENTE->setToolTip(QStringLiteral("Ricerca il fornitore"));
    LB_D_CLIENTE->setObjectName(QStringLiteral("LB_D_FORNITORE"));
}

void Form_selezione::BTR_CLIENTEClick()
{
    Tabella *data = m_fornitori ? m_fornitori : m_clienti;
    // The table's own name is preferred; the fixed names serve when there is no table or it has no
    // name.
    const QString nome = data && !data->Nome().isEmpty() ? data->Nome()
                         : m_fornitori                   ? QStringLiteral("FORNITOR")
                                                         : QStringLiteral("CLIENTI");
    Tabella_richiesta conti(data, nome);
    if (!conti)
        return;
    Tabella &t = *conti.tabella();
    // Lista_clienti reads the typed pair as its starting point before Conto_scelto overwrites the
    // edits. A result of 0 clears them and zeroes the kept pair.
    Conto_scelto({AE_MMCC, AE_SSSS, LB_D_CLIENTE, m_mmcc, m_ssss}, t, Lista_clienti(t));
    // The kept pair tells whether an account was chosen, because Conto_scelto sets both numbers or
    // zeroes both.
    Cliente_cercato(m_mmcc > 0 && m_ssss > 0);
}

// In name order the pair is no starting key: with no name typed the list
// opens on its first record.
int Form_selezione::Lista_clienti(Tabella &t)
{
    const int ordine = m_liste_per_nome ? 2 : 1;
    return m_fornitori ? Apri_lista_fornitori(t, QString(), Mmcc(), ordine, Ssss())
                       : Apri_lista_clienti(t, QString(), Mmcc(), ordine, Ssss());
}

bool Form_selezione::Date_in_ordine(ui::DateEdit *da, ui::DateEdit *a, const QString &messaggio, bool vuoto_minimo)
{
    const QDate d = da->date(), f = a->date();
    // An empty start passes and equal dates pass. A start with an empty end passes by default but
    // is refused with vuoto_minimo, where an empty end counts as earlier than any date.
    if (d.isValid() && (f.isValid() || vuoto_minimo) && (!f.isValid() || d > f)) {
        Mostra_messaggio(messaggio);
        da->setFocus();
        return false;
    }
    return true;
}

bool Form_selezione::Numeri_in_ordine(QLineEdit *da, QLineEdit *a, bool vuoto_minimo)
{
    const int d = Stringa_in_intero(da->text()), f = Stringa_in_intero(a->text());
    // The same rule for numbers: 50 to 20 is refused, 50 to 0 is refused just with vuoto_minimo,
    // and a start of 0 passes whatever the end is.
    if (d > 0 && (f > 0 || vuoto_minimo) && f < d) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione numeri errata."));
        da->setFocus();
        return false;
    }
    return true;
}

bool Form_selezione::Date_specificate(ui::DateEdit *iniziale, ui::DateEdit *finale)
{
    // The start is tested first, so with both missing the user sees one message and lands on the
    // start.
    for (const auto &[e, testo] : {std::pair{iniziale, QStringLiteral("ATTENZIONE ! Specificare la data iniziale")},
                                   std::pair{finale, QStringLiteral("ATTENZIONE ! Specificare la data finale")}})
        if (e->isEmptyDate() || !Controllo_data(e->dateText(), false, true)) {
            Mostra_messaggio(testo);
            e->setFocus();
            return false;
        }
    return true;
}

// On leaving the field (lista false) an empty code merely clears the name. A code not found calls
// this again with lista true, and that call cannot repeat itself since it has no further fallback:
// it fills the field or empties it.
void Cerca_sigla_campo(QLineEdit *e, ui::DescLabel *l, bool lista, Tabella *artcasf)
{
    const QString codice = e->text().trimmed();
    if (!lista && codice.isEmpty()) {
        l->clear();
        return;
    }
    QString fornitore, sigla;
    if (Cerca_sigla_fornitore(codice, fornitore, sigla, lista, artcasf) > 0) {
        e->setText(sigla);
        l->setText(fornitore);
    } else if (!lista) {
        Cerca_sigla_campo(e, l, true, artcasf);
        return;
    } else {
        e->clear();
        l->clear();
    }
    // Reached for a code accepted as typed as well as after the list, unlike in
    // Cerca_codice_numerico, which gives the focus back just after a list.
    e->setFocus();
}

// Shared by the fields with a single numeric code; cerca does the lookup, or opens its list when
// the last argument is true, and fills the name and the code found. Nothing is remembered between
// calls.
void Cerca_codice_numerico(ui::AlignEdit *e, ui::DescLabel *l, bool lista, const Ricerca_numero &cerca)
{
    const int codice = Stringa_in_intero(e->text());
    if (!lista && codice <= 0) {
        l->clear();
        return;
    }
    QString descrizione;
    int trovato = 0;
    if (cerca(codice, descrizione, trovato, lista) > 0) {
        // A positive result may come with trovato at 0; the field is then left empty instead of
        // showing a 0.
        e->setText(trovato > 0 ? QString::number(trovato) : QString());
        l->setText(descrizione);
    } else if (!lista) {
        // The second call runs with lista true, so it ends in a choice or in cleared fields and
        // goes no deeper.
        Cerca_codice_numerico(e, l, true, cerca);
        return;
    } else {
        e->clear();
        l->clear();
    }
    // A code accepted as typed lets Enter go on; after the list the field
    // keeps the focus.
    if (lista)
        e->setFocus();
}

void Cerca_commessa_campo(ui::AlignEdit *e, ui::DescLabel *l, bool lista)
{
    Cerca_codice_numerico(e, l, lista, [](int codice, QString &descrizione, int &trovato, bool elenco) {
        return Cerca_commessa(codice, descrizione, trovato, elenco, nullptr);
    });
}

} // namespace vorn
